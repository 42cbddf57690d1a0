// Consignment intake and outbound documents: the three templates, sequences with the sales
// lines' documents, the refusals, items, their import and the balance repair.
#include "ConsignmentTestSupport.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "stock/rpt寄庫入庫明細表.h"
#include "stock/rpt寄庫出庫明細表.h"
#include "stock/rpt寄庫庫存明細表.h"
#include "stock/ConsignmentItems.h"
#include "stock/ConsignmentPosting.h"
#include "stock/ConsignmentMovement.h"
#include "stock/Forms.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "Ui.h"
#include <QLineEdit>
#include <QTest>

namespace {

// The tests keep these references, and also take the address of what they refer to, well after the
// call has returned, so ConsignmentDocument must hand back an object that outlives the call and
// not a temporary.
const DocumentType& intake() { return ConsignmentDocument(ConsignmentDirection::Intake); }
const DocumentType& outbound() { return ConsignmentDocument(ConsignmentDirection::Withdrawal); }

// Builds the case that the shared templates run for one direction. New documents, the edit, the
// balances and the invariants are the same for both directions; only the preparation differs,
// because a new withdrawal is refused unless the customer already holds the quantity.
test::DocumentCase consignmentCase(ConsignmentDirection d)
{
    test::DocumentCase k;
    // The case stores only the pointer, so it stays usable after this function returns just as
    // long as the document type itself lives.
    k.type = &ConsignmentDocument(d);
    // The direction is captured by value: the lambda leaves with the returned case and runs when
    // this function's parameter is long gone.
    k.prepare = [d](db::Connection& c) {
        cs::prepare(c);
        if (d == ConsignmentDirection::Intake) return;
        // Enough held for every withdrawal of the templates.
        for (const char* customer : {"C01", "C02"})
            for (const char* product : {"P01", "P03"}) SaveDocument(c, intake(), cs::document(c, S(customer), S(product), 500, 0));
    };
    // Spreads the documents over both customers and three quantities. Document 0 is 1 ream 250
    // sheets for C02 (1.5 reams of P01), document 1 is 2.5 reams for C01, document 2 is 3.5 reams
    // for C02. The largest is small against the 500 reams brought in for a withdrawal case.
    k.newDocument = [](int i) {
        // The connection is asked for at each call and not captured, so the case itself is tied to
        // no connection.
        auto& c = db::conn();
        return cs::document(c, i % 2 ? S("C01") : S("C02"), S("P01"), 1 + i % 3, 250);
    };
    // Changes the quantity in both of its fields, so a reversal using the new figures in place of
    // the stored ones would show. A document of 1 ream 250 sheets becomes 3 reams 0 sheets: 1.5
    // must be taken back and 3 posted.
    k.edit = [](DocumentModel& d) {
        d.header[S("令")] = d.amount(S("令")) + 2;
        d.header[S("張")] = 0;
        d.header[S("備註")] = S("改過");
    };
    k.balances = cs::balances;
    k.invariants = cs::invariants();
    return k;
}

// Has no set-up of its own, unlike ConsignmentTest below: the starting data comes from the prepare
// step inside the case handed to each template.
class ConsignmentTemplateTest : public test::DbTest {};

TEST_F(ConsignmentTemplateTest, IntakeEveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(consignmentCase(ConsignmentDirection::Intake)); }
TEST_F(ConsignmentTemplateTest, IntakeTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(consignmentCase(ConsignmentDirection::Intake)); }
TEST_F(ConsignmentTemplateTest, IntakeEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(consignmentCase(ConsignmentDirection::Intake)); }
TEST_F(ConsignmentTemplateTest, IntakeSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(consignmentCase(ConsignmentDirection::Intake)); }
// The withdrawal runs rest on the 500 reams that the preparation brings in for each customer.
// Without them the saves would be refused for want of stock.
TEST_F(ConsignmentTemplateTest, OutboundEveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(consignmentCase(ConsignmentDirection::Withdrawal)); }
TEST_F(ConsignmentTemplateTest, OutboundTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(consignmentCase(ConsignmentDirection::Withdrawal)); }
TEST_F(ConsignmentTemplateTest, OutboundEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(consignmentCase(ConsignmentDirection::Withdrawal)); }
TEST_F(ConsignmentTemplateTest, OutboundSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(consignmentCase(ConsignmentDirection::Withdrawal)); }

// Fixture for the tests that need documents and items but not the templates. It adds the seed data
// and short ways to save, load and read back one balance.
class ConsignmentTest : public test::DbTest {
protected:
    // The base set-up has to come first, since the seed data is written through the fixture's
    // connection.
    void SetUp() override
    {
        test::DbTest::SetUp();
        cs::prepare(c());
    }
    // Returns the number the document is stored under. A new document gets its number during the
    // save, so tests must keep this result to load, edit or remove the document later.
    QString save(const DocumentType& t, const DocumentModel& d) { return SaveDocument(c(), t, d); }
    // The result is dereferenced without a check, so the number must belong to a stored document
    // of that same type.
    DocumentModel load(const DocumentType& t, const QString& number) { return *LoadDocument(c(), t, number); }
    // Reads the stored balance and does not work it out from the documents, so a wrong posting
    // shows here. The tests also use it for an item the customer holds none of and expect 0.
    double balance(const char* customer, const char* product)
    {
        return db::jetVal(c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"), {S(customer), S(product)}));
    }
};


// The quantity in the item's unit: 令 and 磅 count sheets as 1/500 ream, others add them.
TEST_F(ConsignmentTest, AnIntakeAddsItsQuantityInTheItemsUnit)
{
    // P01 and P02 count sheets in reams: 2 reams 250 sheets give 2 + 250/500 = 2.5, and a single
    // sheet gives 0.002. P03 adds the two fields as they are: 2 and 3 give 5. The empty QVariant
    // stands for a ream field left blank, which counts as nothing.
    const struct {
        const char* product;
        QVariant reams, sheets;
        double expected;
    } cases[] = {{"P01", 2, 250, 2.5}, {"P01", QVariant(), 1, 0.002}, {"P02", 1, 500, 2}, {"P03", 0, 300, 300}, {"P03", 2, 3, 5}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.product);
        // The cases share one database and P01 and P03 come up twice, so the test compares the
        // change and not the balance. The second P01 case already starts from 2.5.
        const double before = balance("C01", k.product);
        save(intake(), cs::document(c(), S("C01"), S(k.product), k.reams, k.sheets));
        // The tolerance is needed because 2.502 less 2.5 is not exactly 0.002 in binary.
        EXPECT_NEAR(balance("C01", k.product) - before, k.expected, 1e-9);
    }
}

// Sales lines' documents (written by the sales save through ConsignmentPosting) and the
// windows' documents, saved, edited and deleted in any order: each balance stays what the
// documents give, and no warehouse stock moves.
TEST_F(ConsignmentTest, AnySequenceKeepsEveryBalanceEqualToItsDocuments)
{
    // Carries one sequence: its connection and the numbers of the documents saved so far. The
    // steps know a document by a short label, since its real number exists only once it has been
    // saved.
    struct Runner {
        db::Connection& c;
        std::map<std::string, QString> numbers;
        void in(const char* name, const char* customer, const char* product, double reams)
        {
            numbers[name] = SaveDocument(c, intake(), cs::document(c, S(customer), S(product), reams, 0));
        }
        void out(const char* name, const char* customer, const char* product, double reams)
        {
            numbers[name] = SaveDocument(c, outbound(), cs::document(c, S(customer), S(product), reams, 0));
        }
        // Loads the document anew, so the edit starts from whatever earlier steps left stored, and
        // changes the reams alone. The label must already be in the map and the type must be the
        // one it was saved under, because the loaded document is dereferenced unchecked.
        void edit(const char* name, const DocumentType& t, double reams)
        {
            DocumentModel d = *LoadDocument(c, t, numbers[name]);
            d.header[S("令")] = reams;
            SaveDocument(c, t, d);
        }
        // The label stays in the map after the removal, so no later step may load through it.
        void remove(const char* name, const DocumentType& t) { RemoveDocument(c, t, numbers[name]); }
        // The sales save of one document with consignment lines: (direction, line, customer, product, reams).
        void sale(const char* number, std::vector<std::tuple<ConsignmentDirection, int, const char*, const char*, double>> lines)
        {
            // Reversal, postings and removals belong to one save and are committed together. If a
            // step throws, no half-posted sale may remain in the balances.
            db::Transaction tx(c);
            // What the sale posted before is taken back first, or its old quantity would count
            // beside the new one. In the second case below the sale's document was raised from 5
            // to 7 in the window; saving the sale at 8 must end at 8, not at 15.
            ReverseSalesConsignment(c, S(number));
            // Remembers which lines the sale still has. The direction is part of the key, so an
            // intake and a withdrawal are told apart even under one line number.
            std::set<std::pair<ConsignmentDirection, int>> keep;
            for (const auto& [d, line, customer, product, reams] : lines) {
                SalesLineConsignment l;
                l.direction = d;
                l.salesNumber = S(number);
                l.line = line;
                l.customer = S(customer);
                l.customerName = cs::customerName(S(customer));
                l.product = S(product);
                l.productName = cs::productName(c, S(product));
                // The quantity travels as text. QString::number keeps six significant digits by
                // default, which is enough for the small whole numbers used in these cases.
                l.reams = QString::number(reams);
                PostSalesLineConsignment(c, l);
                keep.insert({d, line});
            }
            RemoveSalesConsignment(c, S(number), keep);
            tx.commit();
        }
    };
    using In = ConsignmentDirection;
    using Steps = std::vector<std::function<void(Runner&)>>;
    // The expected map names only balances that are not zero. In the case that moves documents,
    // C01's P01 goes from 10 to 0 and is therefore left out.
    const struct Case {
        const char* name;
        Steps steps;
        test::Balances expected;
    } cases[] = {
        {"intake, withdrawal, edit, delete",
         {[](Runner& r) { r.in("A", "C01", "P01", 10); }, [](Runner& r) { r.out("B", "C01", "P01", 4); },
          [](Runner& r) { r.edit("A", intake(), 12); }, [](Runner& r) { r.remove("B", outbound()); }},
         {{S("寄 C01 P01"), 12}}},
        {"a sale's intake edited in the window, then the sale edited",
         {[](Runner& r) { r.sale("S1", {{In::Intake, 1, "C01", "P01", 5}}); },
          [](Runner& r) { r.numbers["S"] = ConsignmentDocumentOfSalesLine(r.c, In::Intake, S("S1"), 1); },
          [](Runner& r) { r.edit("S", intake(), 7); },
          [](Runner& r) { r.sale("S1", {{In::Intake, 1, "C01", "P01", 8}}); }},
         {{S("寄 C01 P01"), 8}}},
        {"a sale takes out what a window's intake brought in, then loses the line",
         {[](Runner& r) { r.in("A", "C02", "P03", 600); },
          [](Runner& r) { r.sale("S2", {{In::Withdrawal, 1, "C02", "P03", 200}, {In::Intake, 2, "C01", "P01", 1}}); },
          [](Runner& r) { r.sale("S2", {{In::Intake, 2, "C01", "P01", 3}}); }},
         {{S("寄 C02 P03"), 600}, {S("寄 C01 P01"), 3}}},
        {"an intake moved to another customer and item, a withdrawal to another item",
         {[](Runner& r) { r.in("A", "C01", "P01", 10); }, [](Runner& r) { r.in("B", "C02", "P01", 3); },
          [](Runner& r) { r.out("W", "C02", "P01", 2); },
          [](Runner& r) {
              // Customer, item and quantity change in one save: 10 must come off C01's P01 and 4
              // go onto C02's P02. The name fields are changed with the codes, since a document
              // that gives the item another name is refused.
              DocumentModel d = *LoadDocument(r.c, intake(), r.numbers["A"]);
              d.header[S("客戶代號")] = S("C02");
              d.header[S("客戶簡稱")] = cs::customerName(S("C02"));
              d.header[S("紙品代號")] = S("P02");
              d.header[S("紙品名稱")] = cs::productName(r.c, S("P02"));
              d.header[S("令")] = 4;
              SaveDocument(r.c, intake(), d);
          },
          [](Runner& r) {
              // Only the item changes here. The 2 reams return to C02's P01 (1 becomes 3) and come
              // off the P02 brought in by the step before (4 becomes 2), so that step has to run
              // first.
              DocumentModel d = *LoadDocument(r.c, outbound(), r.numbers["W"]);
              d.header[S("紙品代號")] = S("P02");
              d.header[S("紙品名稱")] = cs::productName(r.c, S("P02"));
              SaveDocument(r.c, outbound(), d);
          }},
         {{S("寄 C02 P01"), 3}, {S("寄 C02 P02"), 2}}},
        {"a sale's withdrawal deleted in the window",
         {[](Runner& r) { r.in("A", "C01", "P02", 9); },
          [](Runner& r) { r.sale("S3", {{In::Withdrawal, 2, "C01", "P02", 4}}); },
          [](Runner& r) { r.numbers["W"] = ConsignmentDocumentOfSalesLine(r.c, In::Withdrawal, S("S3"), 2); },
          [](Runner& r) { r.remove("W", outbound()); }},
         {{S("寄 C01 P02"), 9}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every sequence gets a database of its own, because the expected map covers the balances
        // of the whole database and leftovers of an earlier case would show up in it.
        const db::ConnectionInfo fresh = test::freshDatabase();
        {
            // Lives in the inner block so that the connection is closed before the database is
            // dropped below.
            auto conn = db::open(fresh);
            cs::prepare(*conn);
            Runner r{*conn, {}};
            int step = 0;
            for (const auto& s : k.steps) {
                ++step;
                s(r);
                // The invariants are checked after every step and not just at the end, so a
                // failure names the step that caused it and a later step cannot cancel it out
                // unseen.
                for (const auto& invariant : cs::invariants()) {
                    const QString broken = invariant(*conn);
                    EXPECT_TRUE(broken.isEmpty()) << "after step " << step << ": " << broken.toStdString();
                }
            }
            EXPECT_EQ(cs::balances(*conn), k.expected);
        }
        // Comes after the block that owned the connection: a server does not normally drop a
        // database that is still in use.
        test::dropDatabase(fresh);
    }
}

TEST_F(ConsignmentTest, AnEditKeepsTheSalesLineLink)
{
    DocumentModel d = cs::document(c(), S("C01"), S("P01"), 2, 0);
    d.header[S("銷貨單號")] = S("1131205001");
    d.header[S("銷貨序")] = 3;
    const QString number = save(intake(), d);
    DocumentModel stored = load(intake(), number);
    stored.header[S("令")] = 4;
    stored.header[S("銷貨單號")] = QString();
    stored.header[S("銷貨序")] = 0;
    save(intake(), stored);
    // Looks the document up from the sales line's side, by the link as it was first saved.
    EXPECT_EQ(ConsignmentDocumentOfSalesLine(c(), ConsignmentDirection::Intake, S("1131205001"), 3), number);
    // The balance is 4 and not 6: the edit replaces the 2 reams saved first.
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 4);
}

// Two converted documents of one sales line: the sales line opens the first by number on both
// engines, after the server has moved its row on an edit.
TEST_F(ConsignmentTest, ASalesLineOfTwoDocumentsOpensTheFirstByNumber)
{
    const QString first = save(intake(), cs::document(c(), S("C01"), S("P01"), 2, 0, S("1131201")));
    const QString second = save(intake(), cs::document(c(), S("C01"), S("P01"), 1, 0, S("1131201")));
    ASSERT_LT(first, second);
    // Has no WHERE because the table holds just these two documents; both end up linked to the
    // same sales line.
    c().exec(S("UPDATE 寄庫入庫資料 SET 銷貨單號 = '1131205001', 銷貨序 = 3"));
    // The date is changed and then put back, so the data ends as it began and only the place of
    // the row in the table may differ. A lookup that relied on the order in which rows happen to
    // come could now return the second document.
    c().exec(S("UPDATE 寄庫入庫資料 SET 日期 = '1131202' WHERE 單號 = ?"), {first});
    c().exec(S("UPDATE 寄庫入庫資料 SET 日期 = '1131201' WHERE 單號 = ?"), {first});
    EXPECT_EQ(ConsignmentDocumentOfSalesLine(c(), ConsignmentDirection::Intake, S("1131205001"), 3), first);
}

TEST_F(ConsignmentTest, RefusalsLeaveBalancesAndDocumentsAsTheyWere)
{
    // The two saves leave C01 with 5 - 3 = 2 reams of P01. The first refusal asks for 2 reams 1
    // sheet, which is 2.002 and so a single sheet too many.
    save(intake(), cs::document(c(), S("C01"), S("P01"), 5, 0));
    save(outbound(), cs::document(c(), S("C01"), S("P01"), 3, 0));
    // Every action must fail with exactly the text given. The withdrawal for C02 asks for a
    // quantity of 0 and is still refused, since that customer holds nothing of the item.
    const struct Case {
        const char* name;
        std::function<void(db::Connection&)> act;
        const char* refusal;
    } cases[] = {
        {"a withdrawal beyond the balance",
         [](db::Connection& c) { SaveDocument(c, outbound(), cs::document(c, S("C01"), S("P01"), 2, 1)); }, "庫存不足,無法儲存!"},
        {"a withdrawal by a customer holding nothing",
         [](db::Connection& c) { SaveDocument(c, outbound(), cs::document(c, S("C02"), S("P01"), 0, 0)); }, "庫存不足,無法儲存!"},
        {"an item under another name",
         [](db::Connection& c) {
             // The document is right in everything but the name, so the refusal can come from
             // nothing else.
             DocumentModel d = cs::document(c, S("C01"), S("P01"), 1, 0);
             d.header[S("紙品名稱")] = S("別名");
             SaveDocument(c, intake(), d);
         },
         "寄庫庫存中無符合的資料, 請先新增寄庫資料!"},
        {"an empty date",
         [](db::Connection& c) { SaveDocument(c, intake(), cs::document(c, S("C01"), S("P01"), 1, 0, QString())); },
         "「入庫日期」日期輸入錯誤!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The dump is taken anew for each case and compared after the refusal, so a write to any
        // dumped table shows, not just a changed balance.
        const QString before = test::DumpDatabase(c());
        EXPECT_EQ(test::RefusalOf([&] { k.act(c()); }), S(k.refusal));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
    // Down to exactly zero is allowed.
    save(outbound(), cs::document(c(), S("C01"), S("P01"), 2, 0));
    // The refused saves took nothing: 5 - 3 - 2 is exactly 0.
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 0);
}

// Only a new withdrawal is held to the balance: an edit or a delete of either document is posted
// whatever balance it leaves, below zero too, and the moved quantity is all that changes.
TEST_F(ConsignmentTest, EditsAndDeletesArePostedWhateverBalanceTheyLeave)
{
    const QString held = save(intake(), cs::document(c(), S("C01"), S("P01"), 2, 0));
    const QString taken = save(outbound(), cs::document(c(), S("C01"), S("P01"), 1, 0));
    ASSERT_DOUBLE_EQ(balance("C01", "P01"), 1);
    // Loads the stored document each time, since earlier cases have changed it, and overwrites
    // only the fields given. A document kept from the start would bring old quantities back.
    auto resave = [&](const DocumentType& t, const QString& number, const DocumentValues& values) {
        DocumentModel d = *LoadDocument(c(), t, number);
        for (auto it = values.begin(); it != values.end(); ++it) d.header[it.key()] = it.value();
        SaveDocument(c(), t, d);
    };
    // The cases build on one another and cannot be reordered. P01 starts at 1, then 1 + 1 - 5 =
    // -3, then -3 - 1 = -4. Moving the withdrawal to P02 gives 5 back, so P01 is 1 and P02 is -5.
    // Deleting the intake, by then cut to 1, leaves P01 at 0.
    const struct Case {
        const char* name;
        std::function<void()> act;
        double p01, p02;
    } cases[] = {
        {"a withdrawal of 1 raised to 5", [&] { resave(outbound(), taken, {{S("令"), 5}}); }, 1 + 1 - 5, 0},
        {"an intake of 2 cut to 1", [&] { resave(intake(), held, {{S("令"), 1}}); }, -3 - 1, 0},
        {"the withdrawal moved to an item the customer holds none of",
         [&] { resave(outbound(), taken, {{S("紙品代號"), S("P02")}, {S("紙品名稱"), cs::productName(c(), S("P02"))}}); }, -4 + 5, -5},
        {"the intake deleted", [&] { RemoveDocument(c(), intake(), held); }, 1 - 1, -5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // An empty text means that nothing was refused.
        EXPECT_EQ(test::RefusalOf(k.act), QString());
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), k.p01);
        EXPECT_DOUBLE_EQ(balance("C01", "P02"), k.p02);
    }
    // A balance below zero breaks no invariant as long as it equals what the documents add up to.
    for (const auto& invariant : cs::invariants()) EXPECT_EQ(invariant(c()), QString());
}

// The check's reads of the item and the balance serve the posting (a new document's go with its
// number): under the write lock no other workstation moves the balance in between, so withdrawals
// saved at once from one balance take it to zero and no further; each refused one writes nothing.
TEST_F(ConsignmentTest, WithdrawalsSavedAtOnceStopAtAnEmptyBalance)
{
    save(intake(), cs::document(c(), S("C01"), S("P01"), 4, 0));
    // Eight workstations each try to take 1 ream of the 4 held. The status tells a saved
    // withdrawal (0) from one refused for want of stock (1) and from any other refusal (3), so a
    // failure of another kind cannot pass as the expected one.
    const std::vector<int> statuses = test::RunWorkstations(8, [](db::Connection& c, int) {
        const QString refusal = test::RefusalOf([&] { SaveDocument(c, outbound(), cs::document(c, S("C01"), S("P01"), 1, 0)); });
        return refusal.isEmpty() ? 0 : refusal == S("庫存不足,無法儲存!") ? 1 : 3;
    });
    // Four saved and four refused make up all eight workstations, which leaves no room for another
    // outcome.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), 4);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 4);
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 0);
    // Counts the stored documents as well, since a refused withdrawal could leave the balance
    // right and still have written its row.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 寄庫出庫資料"))), 4);
    for (const auto& invariant : cs::invariants()) EXPECT_EQ(invariant(c()), QString());
}

// A new document's save reads its item and balance once, with its number; an edit's check reads
// them after the stored document is taken back, and the posting moves the balance from there.
TEST_F(ConsignmentTest, TheItemAndTheBalanceAreReadOnceASave)
{
    save(intake(), cs::document(c(), S("C01"), S("P01"), 5, 0));
    const QString taken = save(outbound(), cs::document(c(), S("C01"), S("P01"), 1, 0));
    // Counts the statements that begin with SELECT and read directly from the given table. The
    // texts searched for below end in WHERE, so a rewording of those queries has to be followed
    // there.
    auto reads = [&](const QStringList& sent, const char* from) {
        return std::count_if(sent.begin(), sent.end(), [&](const QString& sql) { return sql.startsWith(S("SELECT")) && sql.contains(S(from)); });
    };
    // Loaded before the loop at 1 ream and raised to 2 in memory only. The cases before it save
    // other documents, so this copy still matches the stored one when its turn comes.
    DocumentModel edited = load(outbound(), taken);
    edited.header[S("令")] = 2;
    // The balances run on from 5 - 1 = 4: the intake of 2 makes 6, the withdrawal of 3 leaves 3,
    // and raising the stored withdrawal from 1 to 2 leaves 2.
    const struct {
        const char* name;
        const DocumentType& type;
        DocumentModel doc;
        long balanceReads;   // an edit's reversal reads the balance it takes back to
        double balance;
    } cases[] = {
        {"a new intake", intake(), cs::document(c(), S("C01"), S("P01"), 2, 0), 1, 6},
        {"a new withdrawal", outbound(), cs::document(c(), S("C01"), S("P01"), 3, 0), 1, 3},
        {"an edited withdrawal", outbound(), edited, 2, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList sent = test::StatementsSent(c(), [&] { save(k.type, k.doc); });
        EXPECT_EQ(reads(sent, "FROM 寄庫庫存資料 WHERE"), 1);
        EXPECT_EQ(reads(sent, "FROM 寄庫客戶庫存明細 WHERE"), k.balanceReads);
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), k.balance);
    }
}

// A new document is numbered in the month of the day it is saved, whatever its date: documents of
// earlier and later months saved in December take December's serials, and January starts anew.
TEST_F(ConsignmentTest, NumbersAreMonthlySerialsOfTheDayOfTheSave)
{
    // A number is the ROC year, the month and a four-digit serial: 2024 is year 113, so the first
    // save of December 2024 gets 113 12 0001. The outbound documents have a series of their own
    // and start at 114010001 although an intake already bears that number. The four intakes must
    // come first, as they bring in what the two withdrawals take.
    const struct {
        QDate saved;
        const DocumentType* type;
        const char* date;
        const char* number;
    } cases[] = {
        {QDate(2024, 12, 5), &intake(), "1131205", "113120001"},
        {QDate(2024, 12, 5), &intake(), "1131130", "113120002"},
        {QDate(2024, 12, 31), &intake(), "1140105", "113120003"},
        {QDate(2025, 1, 2), &intake(), "1131231", "114010001"},
        {QDate(2025, 1, 2), &outbound(), "1131205", "114010001"},
        {QDate(2025, 1, 2), &outbound(), "1131101", "114010002"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        // Sets the day for this pass only; the next pass puts its own in place.
        ScopedToday today(k.saved);
        EXPECT_EQ(save(*k.type, cs::document(c(), S("C01"), S("P01"), 1, 0, S(k.date))), S(k.number));
        EXPECT_EQ(load(*k.type, S(k.number)).text(S("日期")), S(k.date)) << "the document keeps its own date";
    }
}

TEST_F(ConsignmentTest, TheListingsKeepToTheirFilters)
{
    save(intake(), cs::document(c(), S("C01"), S("P03"), 1, 0, S("1131101")));
    save(intake(), cs::document(c(), S("C02"), S("P01"), 1, 0, S("1131201")));
    save(intake(), cs::document(c(), S("C01"), S("P02"), 1, 0, S("1131215")));
    // Needs the intake just before it: C01 holds no other P02 to take out.
    save(outbound(), cs::document(c(), S("C01"), S("P02"), 1, 0, S("1131216")));
    // Filters that are not named keep their defaults and do not narrow the list. The expected
    // order shows the sorting: customer comes before date, so C01's P02 of the 15th stands ahead
    // of C02's P01 of the 1st.
    const struct {
        const char* name;
        PrintRequest request;
        QStringList products;
    } cases[] = {
        {"December by customer", {.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")}, {S("P02"), S("P01")}},
        {"no end date", {.rptDateFrom = S("1131101")}, {S("P03"), S("P02"), S("P01")}},
        {"a product prefix as the end", {.rptDateTo = S("1131231"), .rptFilter2 = S("P02"), .rptFilter3 = S("P03")}, {S("P03"), S("P02")}},
        {"a part of the name", {.rptFilter4 = S("版")}, {S("P02")}},
        {"a customer by its short name", {.rptFilter5 = S("中華")}, {S("P01")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rpt寄庫入庫明細表 listing(k.request);
        EXPECT_EQ(listing.run().texts(S("txt產品代號")), k.products);
    }
    // The outbound listing uses the same control names as the intake listing, so its title and the
    // heading of its number column are checked to tell the two apart.
    rpt寄庫出庫明細表 out(PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
    const report::Document o = out.run();
    EXPECT_EQ(o.texts(S("txt產品代號")), QStringList{S("P02")});
    EXPECT_EQ(o.texts(S("Lbl表名")), QStringList{S("寄庫出庫明細")});
    EXPECT_EQ(o.texts(S("Label20")), QStringList{S("出庫單號")});
}

// A document converted without its customer is listed first, and the older movement report shows a
// movement without its date first among its item's, on either engine as the embedded one sorts a null.
TEST_F(ConsignmentTest, ADocumentWithoutItsCustomerOrDateSortsFirstOnBothEngines)
{
    save(intake(), cs::document(c(), S("C01"), S("P01"), 1, 0, S("1131201")));
    const QString bare = save(intake(), cs::document(c(), S("C02"), S("P03"), 1, 0, S("1131202")));
    // The document is saved complete and stripped afterwards by SQL. It has both the later date
    // and the later number, so it can come first only through its missing customer.
    c().exec(S("UPDATE 寄庫入庫資料 SET 客戶代號 = NULL, 客戶簡稱 = NULL WHERE 單號 = ?"), {bare});
    // Runs the listing's own statement and not the printed report, so the order seen is the one
    // the database gives.
    const db::Command listing = ConsignmentDocumentListingSelection(ConsignmentDirection::Intake, PrintRequest{.rptDateTo = S("1131231")});
    QStringList products;
    for (const db::Row& r : c().query(listing.sql, listing.params)) products << r.text(S("紙品代號")).trimmed();
    EXPECT_EQ(products, (QStringList{S("P03"), S("P01")}));

    const QString undated = save(intake(), cs::document(c(), S("C01"), S("P01"), 2, 0, S("1131203")));
    // The date too has to be removed by SQL, because a save with an empty date is refused.
    c().exec(S("UPDATE 寄庫入庫資料 SET 日期 = NULL WHERE 單號 = ?"), {undated});
    // Asks for P01 alone, so the P03 document above stays out and two rows remain. The undated one
    // must also get past the end date, which a plain comparison with NULL would not let through.
    const ConsignmentMovementStatement history = ConsignmentHistoryRows({QString(), S("1131231"), S("P01")});
    QStringList numbers;
    for (const db::Row& r : c().query(history.sql, history.params)) numbers << r.text(S("單號")).trimmed();
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers.front(), undated);
}

// Each customer on pages of its own, numbered from 1, its short name in the heading and its count
// at its end; quantities as they read, an empty one empty.
TEST_F(ConsignmentTest, TheDocumentListingsPrintEachCustomerOnPagesOfItsOwn)
{
    // The first document has 1234 reams to show the thousands separator; the other 39 have no
    // reams at all, to show that an empty quantity is not printed as 0.
    for (int i = 0; i < 40; ++i) save(intake(), cs::document(c(), S("C01"), S("P01"), i == 0 ? QVariant(1234) : QVariant(), 250));
    save(intake(), cs::document(c(), S("C02"), S("P03"), 12.5, 0));
    rpt寄庫入庫明細表 listing(PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
    const report::Document d = listing.run();
    // Needs at least two pages for C01 and one for C02. With fewer, neither the running on of the
    // page number nor its restart would be tested.
    ASSERT_GE(d.pageCount(), 3);
    EXPECT_EQ(d.texts(S("Lbl表名")).value(0), S("寄庫入庫明細"));
    QStringList pages, customers;
    for (const report::Page& p : d.pages) {
        pages << p.text(S("txt頁次"));
        customers << p.text(S("Field2"));
    }
    // All pages but the last belong to the first customer. With three pages in all the numbers
    // expected are 1, 2, 1.
    QStringList expectedPages, expectedCustomers;
    for (int i = 1; i < d.pageCount(); ++i) {
        expectedPages << QString::number(i);
        expectedCustomers << S("大同");
    }
    EXPECT_EQ(pages, expectedPages + QStringList{S("1")});
    EXPECT_EQ(customers, expectedCustomers + QStringList{S("中華")});
    EXPECT_EQ(d.texts(S("txt筆數")), (QStringList{S("40"), S("1")}));
    EXPECT_EQ(d.texts(S("Txt令")), (QStringList{S("1,234"), S("12.5")})) << "an empty quantity prints nothing";
    // All 41 documents print a sheet count, the one with 0 sheets included: a zero is printed, an
    // empty value is not.
    EXPECT_EQ(d.texts(S("Txt張")).size(), 41);
    EXPECT_EQ(d.texts(S("Field3")).value(0), S("113/12/05"));
    EXPECT_EQ(d.texts(S("Field4")).value(0), S("31"));
    EXPECT_EQ(d.texts(S("Field6")).value(0), S("台尺"));
    // No text may be too long for its field; the message lists any that were cut.
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
}

// However many documents a customer has, its pages are numbered 1, 2, 3 … to the page its count
// falls on, also when the count falls on a page of its own (the outbound listing is laid out alike).
TEST_F(ConsignmentTest, ACustomersCountOnAPageOfItsOwnKeepsTheCustomersPageNumber)
{
    int spilled = 0;
    // Each pass adds one document and prints the listing again, so the count line moves down the
    // page step by step until it no longer fits below the last document.
    for (int i = 1; i <= 45; ++i) {
        save(intake(), cs::document(c(), S("C01"), S("P01"), 1, 0));
        rpt寄庫入庫明細表 listing(PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
        const report::Document d = listing.run();
        SCOPED_TRACE(i);
        QStringList pages, expected;
        for (const report::Page& p : d.pages) {
            pages << p.text(S("txt頁次"));
            // With a single customer the number within the customer must equal the page's number
            // in the whole document.
            expected << QString::number(p.number);
        }
        EXPECT_EQ(pages, expected);
        // A last page without a sheet count holds no document, only the customer's count. The
        // counter goes up for every such listing, but just the first one is exported.
        if (d.pages.back().find(S("Txt張")).empty() && !spilled++) ExpectPdfExport(listing, S("rpt寄庫入庫明細表_合計頁"));
    }
    // Keeps the test from passing for nothing: if a new layout never pushed the count onto its own
    // page within 45 documents, the case in question would go untested.
    EXPECT_GT(spilled, 0) << "some count puts the count on a page of its own";
}

// ---- items ----------------------------------------------------------------------------------------

TEST_F(ConsignmentTest, AnItemWithDocumentsCannotBeChangedOrDeleted)
{
    // The first half shows the opposite of the test's name: an item without documents may be
    // renamed and given balances. Its own stock is then the sum of its customers', 2.5 + 1 = 3.5.
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P01"));
    item.set(S("紙品名稱"), S("新名"));
    WriteConsignmentItem(c(), item, S("P01"), {{S("C01"), S("大同"), 2.5}, {S("C02"), S("中華"), 1}});
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 2.5);
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P01'"))), 3.5);
    item.set(S("紙品名稱"), S("道林紙"));
    // Sets the item back to a balance of 0 while it still has no documents. The intake that
    // follows is what locks it.
    WriteConsignmentItem(c(), item, S("P01"), {{S("C01"), S("大同"), 0}});
    save(intake(), cs::document(c(), S("C01"), S("P01"), 1, 0));
    const QString before = test::DumpDatabase(c());
    EXPECT_EQ(test::RefusalOf([&] { WriteConsignmentItem(c(), item, S("P01"), {}); }), S("此筆資料有出、入庫資料, 故無法修改資料!"));
    EXPECT_EQ(test::RefusalOf([&] { RemoveConsignmentItem(c(), S("P01")); }), S("此筆資料有出、入庫資料, 故無法刪除資料!"));
    // Nor may another item take over its code.
    Record other = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    // The record carries the new code, while the last but one argument of the write gives the code
    // the item is stored under. P04 has no documents itself; the refusal comes from those of P01.
    other.set(S("紙品代號"), S("P01"));
    EXPECT_EQ(test::RefusalOf([&] { WriteConsignmentItem(c(), other, S("P04"), {}); }), S("此筆資料有出、入庫資料, 故無法修改資料!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The stock listing: a heading on every page numbered from 1, the total line after the last line
// only; balances without trailing zeros and with thousands separators; an item without balances on
// one line with 0; the weight never printed.
TEST_F(ConsignmentTest, TheStockListingNumbersItsPagesAndPrintsItsFiguresInTheAmountFormat)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P01"));
    std::vector<ConsignmentBalance> many;
    // The codes are padded to two digits, K00 to K39, so that they sort as text in the order of
    // their numbers. Forty lines are there to push the listing past its first page.
    for (int i = 0; i < 40; ++i) many.push_back({S("K%1").arg(i, 2, 10, QLatin1Char('0')), S("客"), 1});
    WriteConsignmentItem(c(), item, S("P01"), many);
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 客戶簡稱, 紙品代號, 令數) VALUES "
               "('C01', '大同', 'P02', 0), ('C02', '中華', 'P02', 1234.5), ('C01', '大同', 'P03', 12.500)"));
    // Gives P04 a weight other than zero, so that its absence from the listing means something.
    c().exec(S("UPDATE 寄庫庫存資料 SET 重量 = 0.0344 WHERE 紙品代號 = 'P04'"));
    // P04 is left without a balance and must still get a line. The listing then has 40 lines for
    // P01, 2 for P02, 1 for P03 and 1 for P04, which makes the 44 expected below.
    c().exec(S("DELETE FROM 寄庫客戶庫存明細 WHERE 紙品代號 = 'P04'"));
    db::Params params;
    // The call fills the parameters while it builds the statement, so it stands on a line of its
    // own ahead of the report. Inside the constructor call the order in which the arguments are
    // evaluated would not be certain.
    const QString sql = ConsignmentStockSql({}, params);
    const report::Document doc = rpt寄庫庫存明細表(sql, params).run();
    ASSERT_GE(doc.pageCount(), 2);
    QStringList pages;
    for (const report::Page& p : doc.pages) {
        pages << p.text(S("txt頁次"));
        EXPECT_EQ(p.texts(S("Label1")), QStringList{S("寄庫庫存明細表")});
        EXPECT_EQ(p.texts(S("Label21")), QStringList{S("客    戶")});
    }
    QStringList numbered;
    for (int i = 1; i <= doc.pageCount(); ++i) numbered << QString::number(i);
    EXPECT_EQ(pages, numbered);
    // Goes up to the last page but one, where the total must not appear yet.
    for (int i = 0; i + 1 < doc.pageCount(); ++i) EXPECT_TRUE(doc.pages[size_t(i)].texts(S("Label7")).isEmpty()) << i;
    EXPECT_EQ(doc.pages.back().texts(S("Label7")), QStringList{S("合　　計：")});
    EXPECT_EQ(doc.pages.back().text(S("txt筆數")), S("44"));
    const QStringList stock = doc.texts(S("txt庫存數量"));
    ASSERT_EQ(stock.size(), 44) << stock.join(S(",")).toStdString();
    // Skips the 40 lines of P01. What follows is P02 with 0 and 1,234.5, then P03, whose 12.500
    // loses its zeros, then P04, which has no balance and shows 0.
    EXPECT_EQ(stock.mid(40), QStringList({S("0"), S("1,234.5"), S("12.5"), S("0")}));
    EXPECT_EQ(doc.texts(S("txt產品代號")).size(), 44);
    EXPECT_TRUE(doc.texts(S("txt重量")).isEmpty());
}

TEST_F(ConsignmentTest, ARenamedItemTakesItsBalancesAlong)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 4}});
    item.set(S("紙品代號"), S("P09"));
    // The balances are read under the old code, because they still stand there until this write
    // has renamed the item. Read under P09 there would be none to pass on.
    WriteConsignmentItem(c(), item, S("P04"), ReadConsignmentBalances(c(), S("P04")));
    EXPECT_FALSE(ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04")));
    EXPECT_DOUBLE_EQ(balance("C01", "P09"), 4);
    // Nothing may stay behind under the old code, or the same 4 reams would be held twice.
    EXPECT_TRUE(ReadConsignmentBalances(c(), S("P04")).empty());
}

TEST_F(ConsignmentTest, TheImportAddsMissingItemsOnly)
{
    // Gives P02 a customer and a balance that an import overwriting existing items would lose, and
    // removes P03 so that exactly one item is missing.
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    item.set(S("客戶代號"), S("C01"));
    item.set(S("客戶簡稱"), S("大同"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 7}});
    RemoveConsignmentItem(c(), S("P03"));
    const QString before = test::DumpDatabase(c());
    EXPECT_EQ(ImportProductsAsConsignmentItems(c()), 1);
    EXPECT_TRUE(ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P03")));
    const Record kept = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    EXPECT_EQ(kept.text(S("客戶代號")), S("C01"));
    EXPECT_DOUBLE_EQ(kept.number(S("庫存數量")), 7);
    EXPECT_DOUBLE_EQ(balance("C01", "P02"), 7);
    // A second import finds nothing missing and adds nothing.
    EXPECT_EQ(ImportProductsAsConsignmentItems(c()), 0);
    EXPECT_NE(test::DumpDatabase(c()), before);
}

TEST_F(ConsignmentTest, TheRepairSetsBalancesToTheirDocumentsAndKeepsTypedOnes)
{
    // The documents give C01 3 + 250/500 = 3.5 reams of P01 and C02 40 - 15 = 25 of P03. The two
    // updates below then spoil both balances, one with a wrong figure and one with a NULL.
    save(intake(), cs::document(c(), S("C01"), S("P01"), 3, 250));
    save(intake(), cs::document(c(), S("C02"), S("P03"), 0, 40));
    save(outbound(), cs::document(c(), S("C02"), S("P03"), 0, 15));
    c().exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = 3 WHERE 客戶代號 = 'C01'"));
    c().exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = NULL WHERE 客戶代號 = 'C02'"));
    // A balance typed in the item window for an item without documents.
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 6}});
    // The result is the number of balances corrected. The typed balance of P04 is not among them,
    // since no document speaks for or against it.
    EXPECT_EQ(RepairConsignmentBalances(c()), 2);
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 3.5);
    EXPECT_DOUBLE_EQ(balance("C02", "P03"), 25);
    EXPECT_DOUBLE_EQ(balance("C01", "P04"), 6);
    EXPECT_EQ(RepairConsignmentBalances(c()), 0);
}

// A typed sheet count whose reams are half-way at three decimals (2.25 sheets = 0.0045 reams, below
// the half in binary) is rounded alike by the save, the views and the repair on both engines.
TEST_F(ConsignmentTest, HalfWaySheetsCountAlikeInTheSaveTheViewsAndTheRepair)
{
    // Shows that a half goes up, not to the nearest even digit: 0.25 sheets are 0.0005 reams and
    // count 0.001, 1.25 are 0.0025 and count 0.003, 1001.25 are 2.0025 and count 2.003. Rounding
    // to even would give 0, 0.002 and 2.002.
    const struct {
        double sheets, reams;
    } cases[] = {{0.25, 0.001}, {1.25, 0.003}, {2.25, 0.005}, {2.75, 0.006}, {4.75, 0.01}, {1001.25, 2.003}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sheets);
        // Documents and balances are cleared together, so each case starts from nothing and the
        // two still agree. Clearing only one would leave a difference for the repair to find.
        c().exec(S("DELETE FROM 寄庫入庫資料"));
        c().exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = 0"));
        const QString number = save(intake(), cs::document(c(), S("C01"), S("P01"), QVariant(), k.sheets));
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), k.reams) << "the save";
        // The stocktaking view works the quantity out from the document in SQL, apart from the
        // save, and must come to the same three decimals.
        EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 數量 FROM 盤點記錄表_寄庫入庫 WHERE 單號 = ?"), {number})), k.reams);
        EXPECT_EQ(cs::balancesMatchDocuments(c()), QString());
        // Zero corrections means that the repair rounds as the save did; otherwise it would change
        // the balance just posted.
        EXPECT_EQ(RepairConsignmentBalances(c()), 0);
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), k.reams) << "the repair";
    }
}

// The repair looks again after any writer changed what a balance depends on: the balance itself, a
// document's customer, item or quantity, a document added or removed, the item's unit.
TEST_F(ConsignmentTest, TheRepairLooksAgainAfterEveryWriteThatCanBreakABalance)
{
    save(intake(), cs::document(c(), S("C01"), S("P01"), 3, 250));
    save(intake(), cs::document(c(), S("C02"), S("P03"), 0, 40));
    save(outbound(), cs::document(c(), S("C02"), S("P03"), 0, 15));
    // Brings the repair to a state with nothing left to do, so that every correction counted below
    // is owed to the write just before it.
    RepairConsignmentBalances(c());
    // The writes add up, so their order matters. C01's P01 goes from 3.5 to 3 + 500/500 = 4, to 5
    // with X1, and back to 4 when X1 moves to P03. C02's P03 is 40 once the withdrawal is gone,
    // and 40/500 = 0.08 when the item's unit becomes 令.
    const struct {
        const char* write;
        const char *customer, *product;
        double balance;
    } cases[] = {
        {"UPDATE 寄庫客戶庫存明細 SET 令數 = 9 WHERE 客戶代號 = 'C01'", "C01", "P01", 3.5},
        {"UPDATE 寄庫入庫資料 SET 張 = 500 WHERE 客戶代號 = 'C01'", "C01", "P01", 4},
        {"INSERT INTO 寄庫入庫資料 (單號, 客戶代號, 紙品代號, 令, 張) VALUES ('X1', 'C01', 'P01', 1, 0)", "C01", "P01", 5},
        {"DELETE FROM 寄庫出庫資料", "C02", "P03", 40},
        {"UPDATE 寄庫庫存資料 SET 計價單位 = '令' WHERE 紙品代號 = 'P03'", "C02", "P03", 0.08},
        {"UPDATE 寄庫入庫資料 SET 紙品代號 = 'P03' WHERE 單號 = 'X1'", "C01", "P01", 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.write);
        c().exec(S(k.write));
        EXPECT_EQ(RepairConsignmentBalances(c()), 1);
        EXPECT_DOUBLE_EQ(balance(k.customer, k.product), k.balance);
        // The second run finds nothing, so the first one has both corrected the balance and
        // settled the change that caused it.
        EXPECT_EQ(RepairConsignmentBalances(c()), 0);
    }
}

TEST_F(ConsignmentTest, TheLookupMatchesCodePrefixOrNamePart)
{
    // The code is matched from its start, so 01 does not find P01, while a name is matched
    // anywhere. A percent sign finds nothing: it is taken as typed and not as a wildcard. An empty
    // text lists every item.
    const struct {
        const char* text;
        QStringList codes;
    } cases[] = {{"", {S("P01"), S("P02"), S("P03"), S("P04")}}, {"P0", {S("P01"), S("P02"), S("P03"), S("P04")}},
                 {"01", {}}, {"版", {S("P02")}}, {"%", {}}};
    for (const auto& k : cases) {
        QStringList got;
        for (const db::Row& r : ReadConsignmentItemLookup(c(), S(k.text))) got << r.text(0).trimmed();
        EXPECT_EQ(got, k.codes) << k.text;
    }
}

// The lookup window narrows as the filter is typed and keeps its row where the list still reaches
// it (else its last row); the right button takes the highlighted row with its hidden unit; Enter on
// an empty list hands back nothing.
TEST_F(ConsignmentTest, TheLookupWindowNarrowsAsTypedAndHandsBackTheUnit)
{
    // The lookup is opened by its form name below, so the forms must be registered beforehand.
    registerStockForms();
    QStringList first, narrowed;
    int rowKept = 0, rowLast = 0;
    QString filter;
    // Has to be set up before RunLookup, which does not return until the window is closed; the
    // function runs while the window is open. Capturing by reference is sound here because the
    // variables outlive that call.
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        auto* box = ui::find<QLineEdit>(w, S("txt篩選"));
        filter = box->text();
        // Rows of textMatrix count from 1, below the heading.
        for (int r = 1; r <= list->dataRows(); ++r) first << list->textMatrix(r, 0);
        list->setRow(3);
        box->setText(S("P0"));   // every item still: the row stays
        rowKept = list->row();
        // One item is left, so row 3 no longer exists and the highlight must fall on the last row
        // there is, row 1.
        box->setText(S("P02"));
        rowLast = list->row();
        for (int r = 1; r <= list->dataRows(); ++r) narrowed << list->textMatrix(r, 0);
        // The model counts its rows from 0, so this index is the first data row, called row 1
        // above. The click goes to the viewport, since that is the widget in which an item view
        // receives its mouse events.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    });
    const auto chosen = RunLookup(S("frm紙品輔助視窗_寄庫"), S("P"));
    EXPECT_EQ(filter, S("P"));
    EXPECT_EQ(first, (QStringList{S("P01"), S("P02"), S("P03"), S("P04")}));
    EXPECT_EQ(rowKept, 3);
    EXPECT_EQ(narrowed, QStringList{S("P02")});
    EXPECT_EQ(rowLast, 1);
    // Stops the test here if nothing was chosen, because the lines below dereference the result.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code(), S("P02"));
    // Column 7 is the hidden unit. It is compared with the item's stored unit and then checked not
    // to be empty, since two empty texts would also be equal.
    EXPECT_EQ(chosen->text(7), c().scalar(S("SELECT 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P02'")).toString().trimmed());
    EXPECT_FALSE(chosen->text(7).isEmpty());

    // A fresh handler for the second window. Its filter X9 matches no item, so Enter meets an
    // empty list and the lookup must return no choice.
    ui::whenModal([](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_FALSE(RunLookup(S("frm紙品輔助視窗_寄庫"), S("X9")));
}

// A document without a customer (converted) lists first, as the embedded engine sorts a missing
// code, on either engine.
TEST_F(ConsignmentTest, TheListingTakesADocumentWithoutACustomerFirst)
{
    save(intake(), cs::document(c(), S("C01"), S("P03"), 1, 0, S("1131201")));
    save(intake(), cs::document(c(), S("C02"), S("P01"), 1, 0, S("1131202")));
    // Picks the document by its item, since only the second one is for P01. It has the later date
    // and number, so without the rule on missing customers it would be listed last.
    c().exec(S("UPDATE 寄庫入庫資料 SET 客戶代號 = NULL WHERE 紙品代號 = 'P01'"));
    const db::Command st = ConsignmentDocumentListingSelection(ConsignmentDirection::Intake, PrintRequest{.rptDateFrom = S("1131201"), .rptDateTo = S("1131231")});
    QStringList products;
    for (const db::Row& r : c().query(st.sql, st.params)) products << r.text(S("紙品代號"));
    EXPECT_EQ(products, (QStringList{S("P01"), S("P03")}));
}

} // namespace

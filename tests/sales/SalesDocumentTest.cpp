// The sales document and its one save: the document templates, scripted runs that check every
// balance after every step, refusals that leave nothing behind, numbering and renumbering.
#include "SalesTestSupport.h"
#include "support/DocumentEdits.h"
#include "support/EditLogin.h"
#include "common/core/Numbering.h"
#include "common/core/RuleViolation.h"
#include "master/Products.h"
#include "master/StockPosting.h"
#include "support/Invariants.h"
#include "stock/StockAdjustment.h"
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The i-th document of the templates: a sale (one line split over two warehouses), an intake into
// the customer's consigned stock, a return, in turn.
DocumentModel templateDocument(int i)
{
    static const char* const kinds[] = {"銷貨", "寄入", "銷退"};
    DocumentModel d = st::sale(kinds[i % 3], {{"P01", 1.25 * (i + 1)}, {"P02", 3}, {"P03", 2, 250}}, i % 2 ? "C02" : "C01");
    if (i % 3 != 1) st::split(*d.line(d.lines()[1].number), {{"A", 1}, {"B", 2}});
    return d;
}

test::DocumentCase salesCase()
{
    test::DocumentCase k;
    k.type = &SalesDocument();
    k.prepare = st::prepare;
    k.newDocument = templateDocument;
    k.edit = [](DocumentModel& d) {
        d.header[S("備註1")] = S("改過");
        DocumentLine* first = d.line(d.lines().front().number);
        first->values[S("令數")] = first->amount(S("令數")) + 2.5;
        first->values[S("令")] = first->amount(S("令")) + 2.5;
        d.removeLine(d.lines().back().number);
        d.addLine(st::lineValues({"P01", 4}));
    };
    k.balances = st::balances;
    k.invariants = st::invariants();
    return k;
}

class SalesDocumentTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("1");
            s.user.name = S("王小明");
        });
    }
};

TEST_F(SalesDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(salesCase()); }
TEST_F(SalesDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(salesCase()); }
TEST_F(SalesDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(salesCase()); }
TEST_F(SalesDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(salesCase()); }
// Every workstation prices into the customer's one billing document of the month.
TEST_F(SalesDocumentTest, TenWorkstationsPriceIntoOneBillingDocument)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricingAccumulate = S("1"); });
    test::ExpectConcurrentSavesKeepInvariants(salesCase());
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫資料"))), 2);   // one per customer
}

// ---- scripted runs ----------------------------------------------------------------------------------

class Runner {
public:
    explicit Runner(db::Connection& c) : m_c(c) {}
    void save(const char* label, const DocumentModel& d) { m_docs[label] = SaveDocument(m_c, SalesDocument(), d); }
    void edit(const char* label, const std::function<void(DocumentModel&)>& change)
    {
        DocumentModel d = *LoadDocument(m_c, SalesDocument(), m_docs.at(label));
        change(d);
        m_docs[label] = SaveDocument(m_c, SalesDocument(), d);
    }
    void remove(const char* label)
    {
        RemoveDocument(m_c, SalesDocument(), m_docs.at(label));
        m_docs.erase(label);
    }
    QString number(const char* label) const { return m_docs.at(label); }

private:
    db::Connection& m_c;
    std::map<std::string, QString> m_docs;
};

double billed(db::Connection& c, const char* customer)
{
    return db::jetVal(c.scalar(S("SELECT SUM(總計) FROM 銷貨出庫資料 WHERE 客戶代號 = ?"), {S(customer)}));
}

TEST_F(SalesDocumentTest, EveryStepKeepsStockConsignmentAndBillingInStep)
{
    using Step = std::function<void(Runner&)>;
    struct Expect {
        const char* name;
        double value;
    };
    const struct {
        const char* what;
        Step step;
        std::vector<Expect> expected;   // balances of st::balances (absent = 0), and "billed C01" (Σ 總計)
    } steps[] = {
        {"a sale of P01 and P02 from A",
         [](Runner& r) { r.save("S", st::sale("銷貨", {{"P01", 10}, {"P02", 5}})); },
         {{"倉 P01 A", -10}, {"倉 P02 A", -5}, {"總 P01", -10}, {"billed C01", 10 * 900 + 5 * 190}}},
        {"a return of 3 reams into A",
         [](Runner& r) { r.save("R", st::sale("銷退", {{"P01", 3}})); },
         {{"倉 P01 A", -7}, {"倉 P02 A", -5}, {"billed C01", 9000 + 950 - 2700}}},
        {"2 reams 250 sheets into C01's consigned stock",
         [](Runner& r) { r.save("K", st::sale("寄入", {{"P01", 2, 250}})); },
         {{"倉 P01 A", -7}, {"倉 P02 A", -5}, {"寄 C01 P01", 2.5}, {"billed C01", 9000 + 950 - 2700 + 2250}}},
        {"2 reams out of C01's consigned stock",
         [](Runner& r) { r.save("W", st::sale("寄出", {{"P01", 2}})); },
         {{"倉 P01 A", -7}, {"倉 P02 A", -5}, {"寄 C01 P01", 0.5}, {"billed C01", 9000 + 950 - 2700 + 2250}}},
        {"the sale edited: 12 reams of P01, P02 removed, P03 added",
         [](Runner& r) {
             r.edit("S", [](DocumentModel& d) {
                 test::SetReams(test::LineOfProduct(d, "P01"), 12);
                 d.removeLine(test::LineOfProduct(d, "P02").number);
                 d.addLine(st::lineValues({"P03", 0, 250, 2}));
             });
         },
         {{"倉 P01 A", -9}, {"倉 P03 A", -0.5}, {"寄 C01 P01", 0.5}, {"billed C01", 10800 - 2700 + 2250 + 1}}},
        {"the withdrawal raised to 2.5 reams",
         [](Runner& r) { r.edit("W", [](DocumentModel& d) { test::SetReams(*d.line(d.lines().front().number), 2.5); }); },
         {{"倉 P01 A", -9}, {"倉 P03 A", -0.5}, {"寄 C01 P01", 0}, {"billed C01", 10800 - 2700 + 2250 + 1}}},
        {"the sale moved to warehouse B with its P01 split over A and B",
         [](Runner& r) {
             r.edit("S", [](DocumentModel& d) {
                 d.header[S("倉別")] = S("B");
                 st::split(test::LineOfProduct(d, "P01"), {{"A", 4}, {"B", 8}});
             });
         },
         {{"倉 P01 A", -1}, {"倉 P01 B", -8}, {"倉 P03 B", -0.5}, {"billed C01", 10800 - 2700 + 2250 + 1}}},
        {"the withdrawal deleted",
         [](Runner& r) { r.remove("W"); },
         {{"倉 P01 A", -1}, {"倉 P01 B", -8}, {"倉 P03 B", -0.5}, {"寄 C01 P01", 2.5}, {"billed C01", 10800 - 2700 + 2250 + 1}}},
        {"the intake deleted",
         [](Runner& r) { r.remove("K"); },
         {{"倉 P01 A", -1}, {"倉 P01 B", -8}, {"倉 P03 B", -0.5}, {"billed C01", 10800 - 2700 + 1}}},
        {"the sale deleted", [](Runner& r) { r.remove("S"); }, {{"倉 P01 A", 3}, {"billed C01", -2700}}},
        {"the return deleted", [](Runner& r) { r.remove("R"); }, {}},
    };
    st::prepare(c());
    Runner run(c());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step(run);
        const QStringList broken = st::broken(c());
        EXPECT_TRUE(broken.isEmpty()) << broken.join(S("\n")).toStdString();
        test::Balances b = st::balances(c());
        for (const Expect& e : s.expected) {
            const QString name = S(e.name);
            const double actual = name == S("billed C01") ? billed(c(), "C01") : (b.count(name) ? b.at(name) : 0.0);
            EXPECT_NEAR(actual, e.value, 1e-6) << e.name;
            b.erase(name);
        }
        for (const auto& [name, value] : b)
            if (name.startsWith(S("倉")) || name.startsWith(S("寄")))
                EXPECT_NEAR(value, 0, 1e-6) << name.toStdString() << " moved unexpectedly";
    }
    // Nothing of the documents is left.
    for (const char* table : {"銷貨資料", "銷貨明細", "銷貨扣庫存記錄", "記錄_銷貨", "寄庫入庫資料", "寄庫出庫資料", "銷貨出庫資料",
                              "銷貨出庫明細", "轉帳傳票作業", "轉帳傳票作業明細"})
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table)))), 0) << table;
}

// Under 無庫存不可出貨 a new sale locks its stock before its number. A new return, which shares its
// number series, does so too: while it waits for stock another save holds, it holds no number of
// the day, so a sale holding that stock takes its number (were it the other way round, each would
// wait for the other).
TEST_F(SalesDocumentTest, OnTheServerUnderNoShipWithoutStockANewReturnWaitsForItsStockBeforeItsNumber)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    EditLogin([](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    st::prepare(c());
    DocumentModel doc = st::sale("銷退", {{"P01", 2}, {"P02", 1}});
    doc.header[S("不批價")] = 1;
    const double before = test::StockBalances(c())[S("總 P01")];

    auto holder = db::open(info);
    db::Transaction held(*holder, db::Writes::Declared);
    LockStock(*holder, {S("P01")});
    holder->query(S("SELECT 1"));   // what it locks is sent with its next statement
    const pid_t saver = fork();
    if (saver == 0) {
        int rc = 2;
        try {
            auto own = db::open(info);
            SaveDocument(*own, SalesDocument(), doc);
            rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "the return: %s\n", e.what());
        }
        _exit(rc);
    }
    ASSERT_GT(saver, 0);
    const int was = db::writeLockWait();
    db::setWriteLockWait(300);
    auto prober = db::open(info);
    db::setWriteLockWait(was);
    bool waiting = false;
    for (int i = 0; i < 400 && !waiting; ++i) {
        waiting = db::jetVal(prober->scalar(S("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'"))) > 0;
        if (!waiting) QThread::msleep(25);
    }
    EXPECT_TRUE(waiting) << "the return never waited for the stock held";
    QString refused;
    try {
        db::Transaction sale(*prober, db::Writes::Declared);
        LockSerialNumbers(*prober, S("銷貨資料"), S("銷貨單號"), SalesDocument().numberSeries(), {doc.text(S("銷貨日期"))});
        prober->query(S("SELECT 1"));
        sale.rollback();
    } catch (const db::Error& e) {
        refused = QString::fromStdString(e.what());
    }
    held.rollback();
    int status = 0;
    waitpid(saver, &status, 0);
    EXPECT_EQ(refused, QString()) << "the waiting return held the day's number series";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(test::StockBalances(c())[S("總 P01")], before + 2);
}

// Consignment documents and priced lines naming a number before any sale holds it are taken back
// by the new sale that gets the number, as by an edit of a sale of that number; those of other
// numbers stay.
TEST_F(SalesDocumentTest, ANewSaleTakesBackTheRowsNamingItsNumberAndNoOthers)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S(""); });
    st::prepare(c());
    const struct {
        const char* what;
        const char* day;
        int before;               // sales of the day saved first
        const char* kind;
        const char* named[3];     // the numbers rows 1 .. 3 name
        QStringList left;         // the rows left after the save
        const char* typed = "";   // a sale of the day stored first under a number of another form
    } cases[] = {
        {"the day's first sale", "1131202", 0, "銷貨", {"1131202001", "1131202002", "1131201001"}, {S("2"), S("3")}},
        {"a return after two sales", "1131203", 2, "銷退", {"1131203004", "1131203003", "1131203001"}, {S("1"), S("3")}},
        {"nothing naming the number", "1131204", 1, "銷貨", {"1131204003", "1131205002", "113120400"}, {S("1"), S("2"), S("3")}},
        {"an intake into consigned stock", "1131206", 1, "寄入", {"1131206003", "1131206002", "1131206001"}, {S("1"), S("3")}},
        {"the day's first withdrawal", "1131207", 0, "寄出", {"1131207002", "1131207001", "1131208001"}, {S("1"), S("3")}},
        {"the day's highest of another form", "1131209", 0, "銷貨", {"11312090A1", "1131209001", "1131209002"}, {S("1"), S("3")}, "11312090A1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const auto sale = [&](const char* kind, std::vector<st::Line> lines) {
            DocumentModel d = st::sale(kind, lines);
            d.header[S("銷貨日期")] = S(k.day);
            d.header[S("不批價")] = 1;
            return d;
        };
        for (int i = 0; i < k.before; ++i) SaveDocument(c(), SalesDocument(), sale("銷貨", {{"P01", 1}}));
        if (*k.typed)
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 單別, 客戶代號) VALUES (?, ?, '銷貨', 'C01')"), {S(k.typed), S(k.day)});
        const QString tag = S(k.day);
        int n = 0;
        for (const char* number : k.named) {
            ++n;
            for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"})
                c().exec(S("INSERT INTO %1 (單號, 銷貨單號, 銷貨序) VALUES (?, ?, 99)").arg(S(table)), {tag + QString::number(n), S(number)});
            c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 令數) VALUES (?, ?, ?, 99, 1)"), {tag, n, S(number)});
        }
        const QString number = SaveDocument(c(), SalesDocument(), sale(k.kind, {{"P01", 2}, {"P02", 1}}));
        EXPECT_EQ(number, tag + QString::number(k.before + 1).rightJustified(3, QLatin1Char('0')));
        QStringList left;
        for (const QString& r : k.left) left << tag + r;
        for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"})
            EXPECT_EQ(test::RowTexts(c().query(S("SELECT 單號 FROM %1 WHERE 單號 LIKE ? ORDER BY 單號").arg(S(table)), {tag + S("%")})), left) << table;
        EXPECT_EQ(test::RowTexts(c().query(S("SELECT 序 FROM 銷貨出庫明細 WHERE 出庫單號 = ? ORDER BY 序"), {tag})), k.left);
    }
}

// A sale reads the rows naming its number before it waits for the day's series; when the highest
// number of the day goes meanwhile (that sale deleted), it gets that number and still takes back
// what names it.
TEST_F(SalesDocumentTest, OnTheServerANewSaleNumberedBelowWhatItReadAheadTakesBackTheRowsNamingIt)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's writers take the file's lock in turn";
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S(""); });
    st::prepare(c());
    const auto sale = [](std::vector<st::Line> lines) {
        DocumentModel d = st::sale("銷貨", lines);
        d.header[S("不批價")] = 1;
        return d;
    };
    // The sale deleted moves another product than the one waiting, which holds its stock.
    SaveDocument(c(), SalesDocument(), sale({{"P01", 1}, {"P02", 1}}));
    const QString highest = SaveDocument(c(), SalesDocument(), sale({{"P03", 1}, {"P03", 2}}));
    auto holder = db::open(info);
    db::Transaction held(*holder, db::Writes::Declared);
    LockSerialNumbers(*holder, S("銷貨資料"), S("銷貨單號"), SalesDocument().numberSeries(), {st::kDate});
    holder->query(S("SELECT 1"));
    const pid_t saver = fork();
    if (saver == 0) {
        int rc = 2;
        try {
            auto own = db::open(info);
            rc = SaveDocument(*own, SalesDocument(), sale({{"P01", 2}, {"P02", 1}})) == highest ? 0 : 3;
        } catch (const std::exception& e) {
            fprintf(stderr, "the sale: %s\n", e.what());
        }
        _exit(rc);
    }
    ASSERT_GT(saver, 0);
    bool waiting = false;
    for (int i = 0; i < 400 && !waiting; ++i) {
        waiting = db::jetVal(c().scalar(S("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event = 'advisory'"))) > 0;
        if (!waiting) QThread::msleep(25);
    }
    EXPECT_TRUE(waiting) << "the sale never waited for the day's series";
    RemoveDocument(c(), SalesDocument(), highest);
    c().exec(S("INSERT INTO 寄庫入庫資料 (單號, 銷貨單號, 銷貨序) VALUES ('R1', ?, 99)"), {highest});
    held.rollback();
    int status = 0;
    waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the sale did not get the number that went";
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 單號 FROM 寄庫入庫資料 WHERE 單號 = 'R1'"))), QStringList());
}

// A new sale's read ahead of its number, sent on every save of every day, is planned by the server
// for its first runs alone: then one plan is kept for all days.
TEST_F(SalesDocumentTest, OnTheServerTheReadAheadOfANewSaleKeepsOnePlanForEveryDay)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine plans a statement once per connection";
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S(""); });
    st::prepare(c());
    // Priced lines of other numbers enough that a day's range looks cheaper planned for its values.
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 令數) SELECT 'X' || i, 1, "
               "'1120' || lpad(CAST(i % 1000 AS TEXT), 3, '0') || lpad(CAST(i / 1000 AS TEXT), 3, '0'), 1, 1 "
               "FROM generate_series(1, 20000) i"));
    c().exec(S("ANALYZE"));
    for (int day = 1; day <= 12; ++day) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}, {"P02", 1}});
        d.header[S("銷貨日期")] = S("11312") + QString::number(day).rightJustified(2, QLatin1Char('0'));
        d.header[S("不批價")] = 1;
        SaveDocument(c(), SalesDocument(), d);
    }
    const db::Rows plans = c().query(S("SELECT custom_plans, generic_plans FROM pg_prepared_statements "
                                       "WHERE statement LIKE '%FROM series_top%' AND statement NOT LIKE '%pg_prepared_statements%'"));
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.front().number(0), 5) << "planned for its values";
    EXPECT_EQ(plans.front().number(1), 7) << "on the plan kept";
}

// The day's number series, which every sale and return of the day waits for, is held from the
// round trip that reads the number for one more: the writes and the commit. The day's highest
// number is read by one statement ahead of the series (with the rows naming the numbers above it)
// and by one under it; an intake, which moves no stock, reads it under the series alone (and writes
// its consignment documents one by one).
TEST_F(SalesDocumentTest, OnTheServerANewSaleHoldsItsNumberForTheWritesAlone)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine's round trips cost nothing";
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S(""); });
    st::prepare(c());
    const struct {
        const char* kind;
        const char* shipTo;
        bool noShipWithoutStock;
        quint64 highestReads = 2;
        bool writesInOneTrip = true;
    } cases[] = {{"銷貨", "", false}, {"銷退", "", false}, {"銷貨", "S", false}, {"銷貨", "", true}, {"寄入", "", false, 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.shipTo + (k.noShipWithoutStock ? " 無庫存不可出貨" : ""));
        EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = k.noShipWithoutStock ? S("1") : S(""); });
        DocumentModel doc = st::sale(k.kind, {{"P01", 2}, {"P02", 1}});
        if (k.noShipWithoutStock)
            for (const char* product : {"P01", "P02"}) PostStock(c(), S(product), S("A"), 10);
        for (int round = 0; round < 2; ++round) {   // the second with its statements prepared
            // A ship-to code new to the customer each time.
            if (*k.shipTo) doc.header[S("廠商代號")] = S(k.shipTo) + QString::number(round);
            quint64 numbered = 0, committed = 0, highestReads = 0;
            db::setStatementLog(c(), [&](const QString& sql) {
                if (sql.contains(S("FROM 銷貨資料 WHERE 銷貨單號 >= ?"))) {
                    numbered = db::traffic(c()).roundTrips;
                    ++highestReads;
                }
                if (sql == S("COMMIT")) committed = db::traffic(c()).roundTrips;
            });
            SaveDocument(c(), SalesDocument(), doc);
            db::setStatementLog(c(), {});
            ASSERT_GT(numbered, 0u);
            EXPECT_EQ(highestReads, k.highestReads);
            if (round == 1 && k.writesInOneTrip) EXPECT_EQ(committed - numbered, 1u);
        }
    }
}

// A product renamed after a sale took it into a customer's consigned stock: the consignment
// documents, item and balance keep the item's code together, so that an edit and a delete of the
// sale give back to the balance they took it from.
TEST_F(SalesDocumentTest, AConsignedProductRenamedLeavesTheBalanceWithItsDocuments)
{
    db::Connection& c = this->c();
    st::prepare(c);
    const QString intake = SaveDocument(c, SalesDocument(), st::sale("寄入", {{"P01", 10}}));
    const QString other = SaveDocument(c, SalesDocument(), st::sale("寄入", {{"P01", 2}}));
    Record p = *ReadProduct(c, S("P01"));
    p.set(S("紙品代號"), S("P09"));
    WriteProduct(c, p, S("P01"), p.text(S("計價單位")));
    const auto balances = [&] { return test::RowTexts(c.query(S("SELECT 客戶代號, 紙品代號, 令數 FROM 寄庫客戶庫存明細 ORDER BY 紙品代號"))); };
    EXPECT_EQ(balances(), QStringList{S("C01|P01|12")});
    test::InvariantChecks consignment;
    consignment.consignment = true;
    EXPECT_EQ(test::CheckInvariants(c, consignment), QStringList());

    // The edit posts the line's stock item, now P09, afresh.
    DocumentModel d = *LoadDocument(c, SalesDocument(), other);
    test::SetReams(test::LineOfProduct(d, "P09"), 3);
    SaveDocument(c, SalesDocument(), d);
    EXPECT_EQ(balances(), (QStringList{S("C01|P01|10"), S("C01|P09|3")}));
    RemoveDocument(c, SalesDocument(), intake);
    EXPECT_EQ(balances(), (QStringList{S("C01|P01|0"), S("C01|P09|3")}));
    EXPECT_EQ(test::CheckInvariants(c, consignment), QStringList());
}

// A remark written on a line's consignment document in the consignment windows stays through the
// sale's later saves, which rewrite the document's party, item and quantities: the clerk's note is
// not the sale's to wipe. The document keeps its number and date.
TEST_F(SalesDocumentTest, ASaleSavedAgainKeepsTheRemarkOfItsConsignmentDocument)
{
    db::Connection& c = this->c();
    st::prepare(c);
    const QString sale = SaveDocument(c, SalesDocument(), st::sale("寄入", {{"P01", 2, 250}}));
    const auto document = [&] {
        return test::RowTexts(c.query(S("SELECT 單號, 日期, 令, 張, 備註 FROM 寄庫入庫資料 WHERE 銷貨單號 = ?"), {sale}));
    };
    const QStringList first = document();
    ASSERT_EQ(first.size(), 1);
    c.exec(S("UPDATE 寄庫入庫資料 SET 備註 = '請點收' WHERE 銷貨單號 = ?"), {sale});
    DocumentModel d = *LoadDocument(c, SalesDocument(), sale);
    test::SetReams(test::LineOfProduct(d, "P01"), 3);
    SaveDocument(c, SalesDocument(), d);
    const QString number = first.front().section(QLatin1Char('|'), 0, 1);
    EXPECT_EQ(document(), QStringList{number + S("|3|250|請點收")});
    EXPECT_DOUBLE_EQ(db::jetVal(c.scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'"))), 3.5);
}

} // namespace


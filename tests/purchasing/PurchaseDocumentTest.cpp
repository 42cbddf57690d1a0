// The purchase document and its one save: the document templates, a scripted run per kind that
// checks every balance after every step, and a return taken over from a purchase.
#include "PurchaseTestSupport.h"
#include "support/DocumentEdits.h"
#include "support/EditLogin.h"
#include "common/core/RuleViolation.h"
#include "master/Products.h"

namespace {

// The i-th document of the templates: a purchase, a deposit, a return, in turn.
DocumentModel templateDocument(int i)
{
    static const char* const kinds[] = {"進貨", "寄存", "退貨"};
    return pt::purchase(kinds[i % 3], {{"P01", 1.25 * (i + 1)}, {"P02", 3}, {"P03", 0, 250, 2}}, i % 2 ? "V02" : "V01",
                        i % 4 == 3 ? "B" : "A");
}

test::DocumentCase purchaseCase()
{
    test::DocumentCase k;
    k.type = &PurchaseDocument();
    k.prepare = pt::prepare;
    k.newDocument = templateDocument;
    k.edit = [](DocumentModel& d) {
        d.header[S("備註1")] = S("改過");
        DocumentLine* first = d.line(d.lines().front().number);
        first->values[S("令數")] = first->amount(S("令數")) + 2.5;
        first->values[S("令")] = first->amount(S("令")) + 2.5;
        d.removeLine(d.lines().back().number);
        d.addLine(pt::lineValues({"P01", 4}));
    };
    k.balances = pt::balances;
    k.invariants = pt::invariants();
    return k;
}

class PurchaseDocumentTest : public test::DbTest {
public:
    const char* kind = "進貨";
    void SetUp() override
    {
        test::DbTest::SetUp();
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("1");
            s.user.name = S("王小明");
        });
    }
    QString save(const DocumentModel& d) { return SaveDocument(c(), PurchaseDocument(), d); }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), PurchaseDocument(), number); }
    void remove(const QString& number) { RemoveDocument(c(), PurchaseDocument(), number); }
    void expectSound()
    {
        const QStringList b = pt::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }
    double stock(const char* product, const char* warehouse = "A")
    {
        const test::Balances b = test::StockBalances(c());
        const auto it = b.find(S("倉 %1 %2").arg(S(product), S(warehouse)));
        return it == b.end() ? 0.0 : it->second;
    }
    double owed(const char* vendor)
    {
        return db::jetVal(c().scalar(S("SELECT SUM(總計) FROM 進料入庫資料 WHERE 廠商代號 = ?"), {S(vendor)}));
    }
};

TEST_F(PurchaseDocumentTest, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(purchaseCase()); }
TEST_F(PurchaseDocumentTest, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(purchaseCase()); }
TEST_F(PurchaseDocumentTest, EditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(purchaseCase()); }
TEST_F(PurchaseDocumentTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(purchaseCase()); }
// Every workstation prices into the vendor's one intake document of the month and kind.
TEST_F(PurchaseDocumentTest, TenWorkstationsPriceIntoOneIntakeDocumentPerVendorAndKind)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricingAccumulate = S("1"); });
    test::ExpectConcurrentSavesKeepInvariants(purchaseCase());
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM (SELECT DISTINCT 廠商代號, 單別 FROM 進料入庫資料) x"))),
              db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進料入庫資料"))));
}

// Add, edit 10 -> 4, remove a line, delete: for each kind the stock moves by its sign, equals the
// recount after every step, and what the vendor is owed follows the lines.
TEST_F(PurchaseDocumentTest, EveryStepKeepsStockAndIntakeInStepForEachKind)
{
    struct Step {
        const char* what;
        std::function<void(PurchaseDocumentTest&, QString&)> act;
        double p01, p02, owed;   // for a purchase; a return moves and owes the opposite
    };
    const Step steps[] = {
        {"add 10 reams of P01 and 5 of P02",
         [](PurchaseDocumentTest& t, QString& n) { n = t.save(pt::purchase(t.kind, {{"P01", 10}, {"P02", 5}})); }, 10, 5,
         10 * 900 + 5 * 170},
        {"P01 edited to 4 reams",
         [](PurchaseDocumentTest& t, QString& n) {
             DocumentModel d = t.load(n);
             DocumentLine& l = *d.line(d.lines().front().number);
             l.values[S("令")] = 4;
             l.values[S("令數")] = 4;
             n = t.save(d);
         },
         4, 5, 4 * 900 + 5 * 170},
        {"P02 removed",
         [](PurchaseDocumentTest& t, QString& n) {
             DocumentModel d = t.load(n);
             d.removeLine(d.lines().back().number);
             n = t.save(d);
         },
         4, 0, 4 * 900},
        {"deleted", [](PurchaseDocumentTest& t, QString& n) { t.remove(n); }, 0, 0, 0},
    };
    pt::prepare(c());
    for (const char* kind : {"進貨", "退貨", "寄存"}) {
        SCOPED_TRACE(kind);
        this->kind = kind;
        const double sign = S(kind) == S("退貨") ? -1 : 1;
        QString number;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*this, number);
            expectSound();
            EXPECT_NEAR(stock("P01"), sign * s.p01, 1e-9);
            EXPECT_NEAR(stock("P02"), sign * s.p02, 1e-9);
            EXPECT_NEAR(owed("V01"), sign * s.owed, 1e-9);
        }
        for (const char* table : {"進貨資料", "進貨明細", "進貨加庫存記錄", "記錄_進貨", "進料入庫資料", "進料入庫明細", "轉帳傳票作業",
                                  "轉帳傳票作業明細"})
            EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table)))), 0) << table;
    }
}

// A return taken over from a purchase arrives with the purchase's line numbers and quantities as
// shown; it still takes out its whole quantity, and its delete brings it back.
// An edit rewrites a stored line's stock log row with its new quantity only: the row keeps the date,
// time, unit and position of its first save, also when the document's date changes and a line above
// it goes; a line added is logged at the document's date and its place in the document.
TEST_F(PurchaseDocumentTest, AnEditKeepsWhenEachStoredLinesStockLogRowWasWritten)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("0"); });
    pt::prepare(c());
    const QString number = save(pt::purchase("進貨", {{"P01", 10}, {"P02", 5}, {"P03", 0, 250}}));
    c().exec(S("UPDATE 進貨加庫存記錄 SET 時間 = '99:00:00', 單位 = '舊'"));
    DocumentModel d = load(number);
    d.header[S("進貨日期")] = S("1131205");
    d.removeLine(test::LineOfProduct(d, "P01").number);
    test::SetReams(test::LineOfProduct(d, "P02"), 4);
    d.addLine(pt::lineValues({"P01", 2}));
    save(d);
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 紙品代號, 進貨序, 日期, 時間, 單位, 序, 數量 FROM 進貨加庫存記錄 WHERE 進貨序 < 4 "
                                         "ORDER BY 進貨序"))),
              (QStringList{S("P02|2|1131202|99:00:00|舊|2|4"), S("P03|3|1131202|99:00:00|舊|3|250")}));
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 紙品代號, 日期, 單位, 序, 數量, CASE WHEN 時間 LIKE '__:__:__' AND 時間 <> '99:00:00' "
                                         "THEN 'now' END FROM 進貨加庫存記錄 WHERE 進貨序 = 4"))),
              QStringList{S("P01|1131205|令|3|2|now")});
    expectSound();
}

// A delete takes back every stock record of a line, one per warehouse; a record whose warehouse has
// lost its balance row moves no balance and makes none, and the product's total is the sum of the
// balances left.
TEST_F(PurchaseDocumentTest, ADeleteTakesBackEachWarehousesRecordAndSkipsAMissingBalance)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("0"); });
    pt::prepare(c());
    save(pt::purchase("進貨", {{"P01", 3}}, "V01", "B"));
    const QString number = save(pt::purchase("進貨", {{"P01", 10}}, "V01", "A"));
    // Part of the line went into B.
    c().exec(S("INSERT INTO 進貨加庫存記錄 (日期, 紙品代號, 單位, 令, 張, 數量, 倉別, 時間, 單別, 進貨序, 進貨單號, 紙品名稱, 入庫單號, 序) "
               "SELECT 日期, 紙品代號, 單位, 4, 0, 4, 'B', 時間, 單別, 進貨序, 進貨單號, 紙品名稱, 入庫單號, 序 + 1 FROM 進貨加庫存記錄 "
               "WHERE 進貨單號 = ?"),
             {number});
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 7 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"));
    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 99 WHERE 紙品代號 = 'P01'"));
    remove(number);
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"))), 3);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P01'"))), 3);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number}).toInt(), 0);
}

TEST_F(PurchaseDocumentTest, AReturnTakenOverTakesOutItsFullQuantity)
{
    pt::prepare(c());
    const QString original = save(pt::purchase("進貨", {{"P01", 10}, {"P03", 0, 300, 2}}));
    EXPECT_EQ(stock("P01"), 10);
    EXPECT_EQ(stock("P03"), 300);
    DocumentModel taken = test::AsNewDocument(load(original));
    taken.header.remove(S("進貨單號"));
    taken.header[S("單別")] = S("退貨");
    taken.header[S("原進貨單號")] = original;
    for (const DocumentLine& l : taken.lines()) {
        DocumentLine& x = *taken.line(l.number);
        x.values[S("原令")] = l.amount(S("令"));
        x.values[S("原張")] = l.amount(S("張"));
        x.values[S("原令數")] = l.amount(S("令數"));
    }
    const QString returned = save(taken);
    EXPECT_EQ(stock("P01"), 0);
    EXPECT_EQ(stock("P03"), 0);
    expectSound();
    // Priced into an intake document of its own kind, counted negative.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 總計 FROM 進料入庫資料 WHERE 單別 = '退貨'"))), -(9000 + 600));
    RemoveDocument(c(), PurchaseDocument(), returned);
    EXPECT_EQ(stock("P01"), 10);
    EXPECT_EQ(stock("P03"), 300);
    expectSound();
}


// A line's stock item is a product of its own: the product master renames it on the line along with
// its balances and stock log, and refuses to delete it, so that the purchase stays editable and its
// stock stays where the line put it.
TEST_F(PurchaseDocumentTest, ALinesStockItemIsRenamedWithItsStockAndCannotBeDeleted)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("0"); });
    pt::prepare(c());
    DocumentModel d = pt::purchase("進貨", {{"P01", 10}});
    DocumentLine& l = *d.line(d.lines().front().number);
    l.values[S("紙品代號1")] = S("P04");
    l.values[S("紙品名稱1")] = S("紙管");
    const QString number = save(d);
    EXPECT_EQ(stock("P04"), 10);

    EXPECT_THROW(RemoveProduct(c(), S("P04")), RuleViolation);
    EXPECT_EQ(stock("P04"), 10);

    Record p = *ReadProduct(c(), S("P04"));
    p.set(S("紙品代號"), S("P05"));
    p.set(S("紙品名稱"), S("紙管二"));
    WriteProduct(c(), p, S("P04"), S("支"));
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 紙品代號, 紙品代號1, 紙品名稱1 FROM 進貨明細 WHERE 進貨單號 = ?"), {number})),
              QStringList{S("P01|P05|紙管二")});
    EXPECT_EQ(stock("P05"), 10);

    DocumentModel edited = load(number);
    test::SetReams(test::LineOfProduct(edited, "P01"), 12);
    EXPECT_NO_THROW(save(edited));
    EXPECT_EQ(stock("P05"), 12);
    EXPECT_EQ(stock("P04"), 0);
    expectSound();
    remove(number);
    EXPECT_EQ(stock("P05"), 0);
    expectSound();
}

} // namespace

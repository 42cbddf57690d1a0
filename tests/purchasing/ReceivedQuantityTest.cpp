// The received quantity each purchase line keeps (進貨明細.已入數量): intake saves, edits and deletes
// and the purchase save's own pricing keep it equal to the intake lines, and the vendors with lines
// to price read it instead of summing the intake lines of every purchase line.
#include "IntakeTestSupport.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/IntakeLookups.h"
#include "purchasing/PutAway.h"
#include "support/EditLogin.h"
#include "support/Invariants.h"

namespace {

// The vendor lists as they were read before the kept quantity: from the saved query, which sums the
// intake lines of each purchase line.
const char* const kUnpricedVendorsFromView =
    "SELECT DISTINCT 廠商代號, 廠商簡稱, 付款年月, 電話1 AS 聯絡電話, 發票稅率, 付款天數 FROM 進貨批價查詢 "
    "WHERE ROUND(COALESCE(jet_val(令數), 0) * 1000) <> ROUND(COALESCE(jet_val(已入數量), 0) * 1000) "
    "AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!' OR 索引簡碼 = ?) ORDER BY 廠商代號, 付款年月";
const char* const kOpenVendorsFromView =
    "SELECT q.廠商代號, MAX(q.廠商簡稱), q.付款年月, MAX(q.電話1), MAX(q.發票稅率), MAX(q.付款天數) FROM 進貨批價查詢 q "
    "WHERE (q.廠商代號 = ? OR q.廠商簡稱 = ? OR q.索引簡碼 = ?) AND ABS(COALESCE(q.令數, 0) - COALESCE(q.已入數量, 0)) >= 0.0005 "
    "GROUP BY q.廠商代號, q.付款年月 ORDER BY q.廠商代號, q.付款年月";

class ReceivedQuantityTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        it::prepare(c());
        EditLogin([](LoginSettings& s) {
            s.switches.autoPricing = S("0");
            s.switches.autoPricingAccumulate = S("0");
        });
    }
    QString purchase(const char* kind, const std::vector<pt::Line>& lines, const char* vendor = "V01", const char* month = "11312")
    {
        DocumentModel d = pt::purchase(kind, lines, vendor);
        d.header[S("付款年月")] = S(month);
        return SaveDocument(c(), PurchaseDocument(), d);
    }
    // An intake line pricing purchase line `line` of `number` for `quantity`.
    static DocumentValues pricing(const QString& number, int line, double quantity, const char* kind = "進貨")
    {
        DocumentValues v = it::lineValues({"P01", quantity, 900, kind}, line);
        v[S("進貨單號")] = number;
        return v;
    }
    QString saveIntake(DocumentModel d) { return SaveDocument(c(), IntakeDocument(), d); }
    DocumentModel intakeOf(const std::vector<DocumentValues>& lines, const char* vendor = "V01")
    {
        DocumentModel d = it::intake({}, vendor);
        for (const DocumentValues& v : lines) d.addLine(v);
        return d;
    }
    DocumentModel load(const QString& number) { return *LoadDocument(c(), IntakeDocument(), number); }
    double received(const QString& number, int line)
    {
        return db::jetVal(c().scalar(S("SELECT COALESCE(已入數量, 0) FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = ?"), {number, line}));
    }
    // The kept quantities agree with the documents, with the data repair's source and with the view.
    void expectKept()
    {
        const QStringList b = it::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
        test::InvariantChecks only;
        only.orphanLines = only.vouchers = only.cashTotals = only.uniqueNumbers = only.invoiceNumbers = false;
        only.receivedQuantities = true;
        EXPECT_EQ(test::CheckInvariants(c(), only), QStringList{});
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 m LEFT JOIN 進料修正2 q ON q.進貨單號 = m.進貨單號 AND q.序 = m.序 "
                                          "WHERE ABS(COALESCE(m.已入數量, 0) - COALESCE(q.令數, 0)) >= 0.0005"))),
                  0)
            << "the data repair would write other quantities";
        expectSameVendors();
    }
    void expectSameVendors()
    {
        for (const char* key : {"", "V0", "V01", "乙", "甲紙廠", "IDX", "%", "!"}) {
            SCOPED_TRACE(key);
            const QString k = S(key), like = S("%") + LikeEscaped(k) + S("%");
            EXPECT_EQ(test::RowTexts(ReadUnpricedVendors(c(), k)), test::RowTexts(c().query(S(kUnpricedVendorsFromView), {like, like, k})));
            EXPECT_EQ(test::RowTexts(FindOpenVendors(c(), k)), test::RowTexts(c().query(S(kOpenVendorsFromView), {k, k, k})));
        }
    }
};

// One purchase line after another through intake saves, edits and deletes: partly, fully and over
// received, a line moved to another purchase line, a line removed, a return, the documents deleted.
TEST_F(ReceivedQuantityTest, IntakeSavesEditsAndDeletesKeepTheReceivedQuantity)
{
    c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = 'IDX', 電話1 = '02-1234' WHERE 廠商代號 = 'V02'"));
    const QString a = purchase("進貨", {{"P01", 5}, {"P04", 0, 10}});
    const QString r = purchase("退貨", {{"P01", 2}});
    const QString b = purchase("進貨", {{"P01", 3}}, "V02", "11401");
    expectKept();

    const QString x1 = saveIntake(intakeOf({pricing(a, 1, 2), pricing(a, 2, 10)}));
    EXPECT_EQ(received(a, 1), 2) << "partly received";
    EXPECT_EQ(received(a, 2), 10);
    expectKept();
    const QString x2 = saveIntake(intakeOf({pricing(a, 1, 3)}));
    EXPECT_EQ(received(a, 1), 5) << "two documents add up";
    expectKept();

    struct Step {
        const char* what;
        std::function<void(DocumentModel&)> edit;
        std::vector<std::tuple<QString, int, double>> expected;
    };
    const Step steps[] = {
        {"quantity raised past the order",
         [&](DocumentModel& d) { d.line(d.lines().front().number)->values[S("令數")] = 4.5; },
         {{a, 1, 7.5}, {a, 2, 10}, {r, 1, 0}}},
        {"line moved to the return's line",
         [&](DocumentModel& d) { d.line(d.lines().front().number)->values = pricing(r, 1, 1.25, "退貨"); },
         {{a, 1, 3}, {a, 2, 10}, {r, 1, 1.25}}},
        {"line removed",
         [&](DocumentModel& d) { d.removeLine(d.lines().back().number); },
         {{a, 1, 3}, {a, 2, 0}, {r, 1, 1.25}}},
        {"another vendor's line added",
         [&](DocumentModel& d) { d.addLine(pricing(b, 1, 3)); },
         {{a, 1, 3}, {r, 1, 1.25}, {b, 1, 3}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        DocumentModel d = load(x1);
        s.edit(d);
        saveIntake(d);
        for (const auto& [number, line, quantity] : s.expected) EXPECT_DOUBLE_EQ(received(number, line), quantity) << number.toStdString();
        expectKept();
    }

    // Renumbered: the same lines under another number.
    DocumentModel d = load(x1);
    d.header[S("入庫單號")] = S("1131202999");
    const QString renumbered = saveIntake(d);
    EXPECT_DOUBLE_EQ(received(r, 1), 1.25);
    expectKept();

    RemoveDocument(c(), IntakeDocument(), x2);
    EXPECT_EQ(received(a, 1), 0);
    expectKept();
    RemoveDocument(c(), IntakeDocument(), renumbered);
    for (const auto& [number, line] : {std::pair{a, 1}, {a, 2}, {r, 1}, {b, 1}}) EXPECT_EQ(received(number, line), 0);
    expectKept();
}

// A save that fails after the lines are written leaves the kept quantities as they were.
TEST_F(ReceivedQuantityTest, AFailedIntakeSaveKeepsNothing)
{
    const QString a = purchase("進貨", {{"P01", 5}});
    const QString x = saveIntake(intakeOf({pricing(a, 1, 2)}));
    DocumentModel d = load(x);
    d.line(d.lines().front().number)->values[S("令數")] = 4;
    d.addLine(pricing(a, 1, 1));   // the same purchase line twice: refused
    EXPECT_THROW(saveIntake(d), RuleViolation);
    EXPECT_EQ(received(a, 1), 2);
    expectKept();
}

// The purchase save prices its open lines (automatic pricing) and carries a changed quantity into
// its priced line: both keep the received quantity, and an edit of the purchase leaves it.
TEST_F(ReceivedQuantityTest, ThePurchaseSavesPricingKeepsTheReceivedQuantity)
{
    const QString a = purchase("進貨", {{"P01", 5}, {"P01", 2}});
    const QString x = saveIntake(intakeOf({pricing(a, 1, 2)}));
    DocumentModel p = *LoadDocument(c(), PurchaseDocument(), a);
    p.header[S("備註1")] = S("改過");
    SaveDocument(c(), PurchaseDocument(), p);
    EXPECT_EQ(received(a, 1), 2) << "the purchase save leaves what intake keeps";
    expectKept();

    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    p = *LoadDocument(c(), PurchaseDocument(), a);
    p.line(p.lines().front().number)->values[S("令數")] = 6;
    p.line(p.lines().front().number)->values[S("令")] = 6;
    SaveDocument(c(), PurchaseDocument(), p);
    EXPECT_EQ(received(a, 1), 6) << "the open rest priced, and the quantity change carried";
    EXPECT_EQ(received(a, 2), 2);
    expectKept();
    RemoveDocument(c(), IntakeDocument(), x);
    expectKept();
}

// A put-away stands in place of the purchase line's own stock row, of any total: it is not taken for
// the line's quantity before the next purchase save, which leaves the priced line as it was.
TEST_F(ReceivedQuantityTest, APutAwayOfAnotherTotalLeavesThePricedLineAtThePurchasesNextSave)
{
    const QString a = purchase("進貨", {{"P01", 5}});
    const QString x = saveIntake(intakeOf({pricing(a, 1, 2)}));
    SavePutAway(c(), {x, a, 1, S("P01"), S("道林紙"), S("進貨")}, {{S("1131202"), S("P01"), S("令"), 3, 0, 3, S("A"), S("")}});
    SaveDocument(c(), PurchaseDocument(), *LoadDocument(c(), PurchaseDocument(), a));
    EXPECT_EQ(c().scalar(S("SELECT 令數 FROM 進料入庫明細 WHERE 入庫單號 = ?"), {x}).toDouble(), 2);
    EXPECT_EQ(received(a, 1), 2);
    expectKept();
}

// A purchase taken in whole is marked so (the vendors' list walks past it) by the intake save; a
// purchase save that leaves a line to take in, an intake edit or delete and the data repair mark it
// again as they leave it (the data repair: DataRepairTest).
TEST_F(ReceivedQuantityTest, APurchaseTakenInWholeIsMarkedUntilALineIsLeftToTakeIn)
{
    const QString a = purchase("進貨", {{"P01", 2}});
    const auto marked = [&] { return c().scalar(S("SELECT COALESCE(已入庫, 0) FROM 進貨資料 WHERE 進貨單號 = ?"), {a}).toInt(); };
    const auto listed = [&] { return test::RowTexts(ReadUnpricedVendors(c(), {})).size(); };
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(listed(), 1);
    const QString x = saveIntake(intakeOf({pricing(a, 1, 2)}));
    EXPECT_EQ(marked(), 1) << "taken in whole";
    EXPECT_EQ(listed(), 0);
    expectKept();
    struct Step {
        const char* what;
        std::function<void()> act;
        int marked;
    };
    const Step steps[] = {
        {"the intake line lowered",
         [&] {
             DocumentModel d = load(x);
             d.line(d.lines().front().number)->values[S("令數")] = 1.5;
             saveIntake(d);
         },
         0},
        {"raised again",
         [&] {
             DocumentModel d = load(x);
             d.line(d.lines().front().number)->values[S("令數")] = 2;
             saveIntake(d);
         },
         1},
        {"a line added to the purchase",
         [&] {
             DocumentModel p = *LoadDocument(c(), PurchaseDocument(), a);
             p.addLine(pt::lineValues({"P01", 1}));
             SaveDocument(c(), PurchaseDocument(), p);
         },
         0},
        {"that line removed",
         [&] {
             DocumentModel p = *LoadDocument(c(), PurchaseDocument(), a);
             p.removeLine(p.lines().back().number);
             SaveDocument(c(), PurchaseDocument(), p);
         },
         1},
        {"the intake deleted", [&] { RemoveDocument(c(), IntakeDocument(), x); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(marked(), s.marked);
        EXPECT_EQ(listed(), s.marked ? 0u : 1u);
        expectKept();
    }
}

// The vendors with lines to price, read from the kept quantity, are those of the view: a vendor once
// per payment month, a return, an over-received line, a vendor with nothing open, the search kinds.
TEST_F(ReceivedQuantityTest, VendorsToPriceAreThoseOfTheSavedQuery)
{
    c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = 'IDX', 電話1 = '02-1234', 付款天數 = 30 WHERE 廠商代號 = 'V02'"));
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES ('V03', '丙紙%業', 5)"));
    const QString full = purchase("進貨", {{"P01", 2}});
    const QString over = purchase("進貨", {{"P01", 1}}, "V01", "11401");
    const QString part = purchase("退貨", {{"P01", 4}}, "V02");
    purchase("進貨", {{"P01", 1}}, "V02", "11402");
    const QString closed = purchase("進貨", {{"P01", 1}}, "V03");
    saveIntake(intakeOf({pricing(full, 1, 2), pricing(over, 1, 1.5)}));
    saveIntake(intakeOf({pricing(part, 1, 1, "退貨")}, "V02"));
    saveIntake(intakeOf({pricing(closed, 1, 1)}, "V03"));
    EXPECT_EQ(test::RowTexts(ReadUnpricedVendors(c(), {})).size(), 3);
    expectKept();
}

} // namespace

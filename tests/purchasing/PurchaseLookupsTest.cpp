// The lookups around purchases: the vendor's purchase history, its delivery points, the purchase
// lines still to be priced, the intake product list and the vendors with lines to price.
#include "FormTest.h"
#include "PurchaseTestSupport.h"
#include "common/DatePanel.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/IntakeDocument.h"
#include "common/core/Text.h"
#include "purchasing/Forms.h"
#include "purchasing/IntakeLookups.h"
#include "purchasing/PurchaseQueries.h"
#include "purchasing/PurchaseEntry.h"
#include "purchasing/frm已採購未到貨.h"
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include "purchasing/frm客戶輔助視窗5.h"
#include "purchasing/frm紙品輔助視窗_進貨.h"
#include "../master/LookupFixture.h"
#include "LookupAnswer.h"
#include "common/ResultGrid.h"
#include "purchasing/Forms.h"
#include <QLineEdit>
#include <QTest>
#include <QRegularExpression>
#include "common/core/ListQuery.h"
#include "db/Batch.h"

namespace {

class PurchaseLookupsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        pt::prepare(c());
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 庫存數量) VALUES ('XP01', '特P01紙', '令', 0)"));
    }
    QString store(const char* kind, const std::vector<pt::Line>& lines, const char* vendor = "V01", const char* date = "1131202")
    {
        DocumentModel d = pt::purchase(kind, lines, vendor);
        d.header[S("進貨日期")] = S(date);
        return SaveDocument(c(), PurchaseDocument(), d);
    }
    static QStringList column(const db::Rows& rows, int i)
    {
        QStringList out;
        for (const db::Row& r : rows) out << r.text(i).trimmed();
        return out;
    }
};

TEST_F(PurchaseLookupsTest, HistoryListsTheVendorsPurchasesNewestFirstAndFallsBackToAll)
{
    store("進貨", {{"P01", 1}, {"P03", 0, 5}}, "V01", "1131101");
    store("進貨", {{"P02", 1}}, "V01", "1131120");
    store("退貨", {{"P04", 1}}, "V01", "1131120");
    store("寄存", {{"P04", 1}}, "V01", "1131120");
    store("進貨", {{"P04", 1}}, "V02", "1131120");
    store("進貨", {{"P04", 1}}, "V01", "1130101");   // before the range
    const struct {
        const char* filter;
        QStringList codes;
    } cases[] = {
        {"", {S("P02"), S("P01"), S("P03")}},
        {"P0", {S("P02"), S("P01"), S("P03")}},
        {"銅版", {S("P02")}},
        {"01", {S("P02"), S("P01"), S("P03")}} ,   // no code begins with 01 and no name holds it: everything
        {"XP", {S("P02"), S("P01"), S("P03")}},    // XP01 was never bought from V01
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.filter);
        const db::Rows rows = ReadPurchaseHistory(c(), S("V01"), S("1131001"), S("1131231"), S(k.filter));
        EXPECT_EQ(column(rows, 1), k.codes);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.columns().size(), 33);
        EXPECT_EQ(rows.front().text(0), S("1131120"));
    }
    EXPECT_TRUE(ReadPurchaseHistory(c(), S("V01"), S("1131231"), S("1131001"), {}).empty());
}

// The filter takes codes from their start and names anywhere, letters in either case on both engines.
TEST_F(PurchaseLookupsTest, HistoryFilterIsACodesStartOrAPartOfTheName)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 庫存數量) VALUES ('A401', '道林', '令', 0), "
               "('XA4', '模造', '令', 0), ('Z9', '特A4紙', '令', 0)"));
    store("進貨", {{"A401", 1}, {"XA4", 1}, {"Z9", 1}, {"P01", 1}}, "V01", "1131101");
    for (const char* filter : {"A4", "a4"}) {
        SCOPED_TRACE(filter);
        EXPECT_EQ(column(ReadPurchaseHistory(c(), S("V01"), S("1131001"), S("1131231"), S(filter)), 1), (QStringList{S("A401"), S("Z9")}));
    }
}

// The stock column shows the quantity as the product lookups do, and hands it back as shown.
TEST_F(PurchaseLookupsTest, HistoryShowsTheStockWithABlankBeforeAPositiveNumber)
{
    registerPurchasingForms();
    store("進貨", {{"P01", 1}, {"P02", 1}, {"P03", 1}}, "V01", "1131101");
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 100 WHERE 紙品代號 = 'P01'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = -2.5 WHERE 紙品代號 = 'P02'"));
    QStringList shown;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        ui::find<QLineEdit>(w, S("txt日期_起"))->setText(S("1131001"));
        ui::find<QLineEdit>(w, S("txt日期_末"))->setText(S("1131231"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        shown = lk::listed(w, 21);
        lk::gridOf(w)->setRow(1);
        ui::key(lk::gridOf(w), Qt::Key_Return);
    });
    const auto chosen = RunLookup(S("frm紙品輔助視窗_進貨"), LookupRequest{.partyCode = S("V01")});
    EXPECT_EQ(shown, (QStringList{S(" 100"), S("-2.5"), S(" 0")}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->values.value(21), S(" 100"));
}

// The history says what it lists once its first list is in, and still after the filter reads again;
// the intake product lookup goes back to the hint how to choose.
TEST_F(PurchaseLookupsTest, TheStatusLineSaysWhatTheFirstListHolds)
{
    registerPurchasingForms();
    const QByteArray today = TodayRocDate().toUtf8();
    store("進貨", {{"P01", 1}}, "V01", today.constData());
    const struct {
        const char* window;
        const char* status;
    } cases[] = {{"frm紙品輔助視窗_進貨", "查採購歷史資料!"}, {"frm紙品輔助視窗_進料入庫", "選取時請按[ENTER]或滑鼠右鍵一下!!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        QStringList shown;
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            auto* status = ui::find<QStatusBar>(w, S("StatusBar1"));
            shown << status->currentMessage();
            ui::find<QLineEdit>(w, S("txt篩選"))->setText(S("P"));
            ui::settle();
            shown << status->currentMessage();
            ui::key(lk::gridOf(w), Qt::Key_Escape);
        });
        EXPECT_FALSE(RunLookup(S(k.window), LookupRequest{.partyCode = S("V01")}));
        EXPECT_EQ(shown, (QStringList{S(k.status), S(k.status)}));
    }
}

TEST_F(PurchaseLookupsTest, DeliveryPointsAreTheVendorsCustomers)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 送貨地址1, 客戶, 廠商) VALUES ('C01', '大華印刷', '02-1', '台北市', 1, 0), "
               "('C02', '小林書局', '02-2', '新北市', 1, 0)"));
    c().exec(S("INSERT INTO 廠商送貨地點 (代號, 簡稱, 區域, 廠商代號) VALUES ('C02', '', '', 'V01'), ('C01', '', '', 'V01'), "
               "('C01', '', '', 'V02'), ('C09', '', '', 'V01')"));
    const db::Rows rows = ReadVendorDeliveryCustomers(c(), S("V01"));
    EXPECT_EQ(column(rows, 0), (QStringList{S("C01"), S("C02")})) << "by customer code; a point without a customer is left out";
    EXPECT_EQ(rows.front().text(S("送貨地址")), S("台北市"));
    EXPECT_EQ(column(ReadVendorDeliveryCustomers(c(), {}), 0), (QStringList{S("C01"), S("C01"), S("C02")}));
}

// The list is the vendor's delivery points alone: a customer whose search code happens to spell the
// vendor's code, a delivery point of another vendor only, is not offered for this vendor's goods.
TEST_F(PurchaseLookupsTest, ACustomersSearchCodeDoesNotMakeItTheVendorsDeliveryPoint)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 客戶, 廠商) VALUES ('C01', '大華印刷', '', 1, 0), "
               "('C03', '東光紙業', 'V01', 1, 0)"));
    c().exec(S("INSERT INTO 廠商送貨地點 (代號, 簡稱, 區域, 廠商代號) VALUES ('C01', '', '', 'V01'), ('C03', '', '', 'V02')"));
    EXPECT_EQ(column(ReadVendorDeliveryCustomers(c(), S("V01")), 0), QStringList{S("C01")});
    EXPECT_EQ(column(ReadVendorDeliveryCustomers(c(), S("V02")), 0), QStringList{S("C03")});
}

// With nothing to list, Enter, a double-click or the right button on the list closes the lookup
// without a choice, as Esc would; the caller changes nothing.
TEST_F(PurchaseLookupsTest, AnEmptyListClosesOnEveryWayOfChoosing)
{
    registerPurchasingForms();
    const struct {
        const char* window;
        LookupRequest request;
        bool doubleClickChooses = true;
    } windows[] = {{"frm客戶輔助視窗5", {.partyCode = S("V99")}},
                   {"frm未入庫查詢", {}},
                   {"frm紙品輔助視窗_進貨", {.partyCode = S("V99")}, false},
                   {"frm進貨輔助視窗_進料", {.partyCode = S("V99"), .kind = S("進貨")}, false},
                   {"frm紙品輔助視窗_進料入庫", {.key = S("ZZZ")}, false}};
    const struct {
        const char* way;
        std::function<void(ResultGrid*)> act;
    } ways[] = {{"Enter", [](ResultGrid* g) { ui::key(g, Qt::Key_Return); }},
                {"double-click", [](ResultGrid* g) { ui::doubleClick(g->viewport(), QPoint(20, 5)); }},
                {"right button", [](ResultGrid* g) { ui::click(g->viewport(), Qt::RightButton, QPoint(20, 5)); }}};
    for (const auto& w : windows)
        for (const auto& k : ways) {
            SCOPED_TRACE(std::string(w.window) + " " + k.way);
            int rows = -1;
            bool closed = false;
            ui::whenModal([&](QWidget* m) {
                ui::settle();
                auto* grid = ui::find<ResultGrid>(m, S("MSHFlexGrid1"));
                rows = grid->dataRows();
                k.act(grid);
                ui::settle();
                closed = !m->isVisible();
                if (!closed) ui::key(grid, Qt::Key_Escape);
            });
            EXPECT_FALSE(RunLookup(S(w.window), w.request, nullptr));
            EXPECT_EQ(rows, 0);
            EXPECT_EQ(closed, w.doubleClickChooses || std::string(k.way) != "double-click");
        }
}

TEST_F(PurchaseLookupsTest, OpenLinesAreTheVendorsLinesStillToPriceOfTheKind)
{
    const QString a = store("進貨", {{"P01", 2}, {"P02", 3}});
    const QString r = store("退貨", {{"P01", 1}});
    store("進貨", {{"P01", 1}}, "V02");
    // The first line of the purchase is priced in full.
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X1', 1, ?, 1, '進貨', 2)"), {a});
    const struct {
        const char* kind;
        QStringList exclude;
        const char* search;
        QStringList keys;
    } cases[] = {
        {"", {}, "", {a + S("/2"), r + S("/1")}},
        {"進貨", {}, "", {a + S("/2")}},
        {"退貨", {}, "", {r + S("/1")}},
        {"", {a + S("2")}, "", {r + S("/1")}},
        {"", {}, "002", {r + S("/1")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + "/" + k.search);
        QStringList keys;
        for (const db::Row& row : ReadOpenPurchaseLines(c(), S("V01"), S(k.kind), k.exclude, S(k.search)))
            keys << row.text(2).trimmed() + S("/") + row.text(3).trimmed();
        EXPECT_EQ(keys, k.keys);
    }
}

// The bulk add's lines: the open quantity of a partly priced line, none of a line priced in full
// or of another vendor; the tax whole, a half up, 0 with no rate; an empty vendor has none. A line
// counted in sheets is charged for its sheets still open, not for every sheet it holds.
TEST_F(PurchaseLookupsTest, TheBulkAddTakesTheOpenQuantityAndTaxesItWhole)
{
    const QString a = store("進貨", {{"P01", 5}, {"P01", 3}, {"P04", 0, 1010, 1}, {"P03", 0, 300, 2}});
    store("進貨", {{"P01", 1}}, "V02");
    c().exec(S("UPDATE 進貨明細 SET 單位1 = '張' WHERE 進貨單號 = ? AND 序 = 4"), {a});
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X1', 1, ?, 1, '進貨', 2), ('X1', 2, ?, 2, '進貨', 3), "
               "('X1', 3, ?, 4, '進貨', 100)"),
             {a, a, a});
    const auto lines = [&](const char* vendor, double rate) {
        QStringList out;
        for (const DocumentValues& l : OpenPurchaseLinesForIntake(c(), S(vendor), {}, rate, {}))
            out << S("%1:%2 %3+%4=%5")
                       .arg(l.value(S("進貨序")).toInt())
                       .arg(NumberToText(l.value(S("令數")).toDouble()), NumberToText(l.value(S("小計")).toDouble()),
                            NumberToText(l.value(S("稅額")).toDouble()), NumberToText(l.value(S("合計")).toDouble()));
        return out;
    };
    // V01's ream price of P01 is 900.
    EXPECT_EQ(lines("V01", 5), (QStringList{S("1:3 2700+135=2835"), S("3:1010 1010+51=1061"), S("4:200 400+20=420")}));
    EXPECT_EQ(lines("V01", 0), (QStringList{S("1:3 2700+0=2700"), S("3:1010 1010+0=1010"), S("4:200 400+0=400")}));
    EXPECT_TRUE(lines("", 5).isEmpty());
}

// A line is open while its quantity and what its intake lines hold differ at three places, on both
// engines alike: half a thousandth apart is a thousandth, the binary noise of a sum is nothing.
TEST_F(PurchaseLookupsTest, AnOpenLineDiffersFromItsIntakeAtThreePlacesOnEitherEngine)
{
    const struct {
        double ordered;
        std::vector<double> received;
        bool open;
    } cases[] = {{0.0005, {0.001}, true}, {0.0025, {0.002}, true}, {0.0025, {0.003}, true},
                 {1.1, {0.7, 0.4}, false}, {2.001, {2}, true}, {3, {3}, false}};
    const QString a = store("進貨", std::vector<pt::Line>(std::size(cases), pt::Line{"P01", 1}));
    QStringList open;
    int line = 0, intake = 0;
    for (const auto& k : cases) {
        ++line;
        c().exec(S("UPDATE 進貨明細 SET 令數 = ? WHERE 進貨單號 = ? AND 序 = ?"), {k.ordered, a, line});
        for (double q : k.received)
            c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X1', ?, ?, ?, '進貨', ?)"),
                     {++intake, a, line, q});
        if (k.open) open << a + S("/") + QString::number(line);
    }
    QStringList keys;
    for (const db::Row& row : ReadOpenPurchaseLines(c(), S("V01"), S("進貨"), {}, {}))
        keys << row.text(2).trimmed() + S("/") + row.text(3).trimmed();
    EXPECT_EQ(keys, open);
}

TEST_F(PurchaseLookupsTest, IntakeProductsMatchTheCodesBeginningAndTheNameAnywhere)
{
    EXPECT_EQ(column(ReadIntakeProducts(c(), S("P0")), 0), (QStringList{S("P01"), S("P02"), S("P03"), S("P04"), S("XP01")}));
    EXPECT_EQ(column(ReadIntakeProducts(c(), S("2")), 0), QStringList{}) << "a code matches from its start only";
    EXPECT_EQ(column(ReadIntakeProducts(c(), S("P01")), 0), (QStringList{S("P01"), S("XP01")})) << "the name holds P01";
    const db::Rows all = ReadIntakeProducts(c(), {});
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.columns().size(), 22);
    for (int i = 16; i < 20; ++i) EXPECT_TRUE(all.front().text(i).isEmpty());
}

// Each letter typed reads the list again and the row number that was current stays, or the last row
// when the list became shorter; an empty key lists every product by code.
TEST_F(PurchaseLookupsTest, IntakeProductsReadAgainOnEachLetterKeepingTheRowNumber)
{
    registerPurchasingForms();
    QStringList first, typed;
    QList<int> rows;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        first = lk::listed(w);
        lk::gridOf(w)->setRow(5);
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        filter->setFocus();
        ui::settle();
        for (const char* letter : {"P", "0", "1"}) {
            QTest::keyClicks(filter, S(letter));
            ui::settle();
            rows << lk::gridOf(w)->dataRows() << lk::gridOf(w)->row();
            typed << filter->text();
        }
        ui::key(lk::gridOf(w), Qt::Key_Escape);
    });
    EXPECT_FALSE(RunLookup(S("frm紙品輔助視窗_進料入庫"), LookupRequest{}));
    EXPECT_EQ(first, (QStringList{S("P01"), S("P02"), S("P03"), S("P04"), S("XP01")}));
    EXPECT_EQ(typed, (QStringList{S("P"), S("P0"), S("P01")}));
    EXPECT_EQ(rows, (QList<int>{5, 5, 5, 5, 2, 2}));
}

TEST_F(PurchaseLookupsTest, UnpricedVendorsAreListedOncePerPaymentMonth)
{
    const QString a = store("進貨", {{"P01", 2}});
    DocumentModel later = pt::purchase("進貨", {{"P01", 1}});
    later.header[S("付款年月")] = S("11401");
    SaveDocument(c(), PurchaseDocument(), later);
    store("進貨", {{"P01", 1}}, "V02");
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X1', 1, ?, 1, '進貨', 2)"), {a});
    KeepReceivedQuantities(c(), {a});
    const db::Rows rows = ReadUnpricedVendors(c(), {});
    QStringList got;
    for (const db::Row& r : rows) got << r.text(0).trimmed() + S("/") + r.text(2).trimmed();
    EXPECT_EQ(got, (QStringList{S("V01/11401"), S("V02/11312")})) << "V01's first document is priced in full";
    EXPECT_EQ(column(ReadUnpricedVendors(c(), S("乙紙")), 0), QStringList{S("V02")});
    // A purchase without a payment month (converted data) comes before the vendor's months, as the
    // embedded engine sorts it, on both engines.
    const QString undated = store("進貨", {{"P01", 1}});
    c().exec(S("UPDATE 進貨資料 SET 付款年月 = NULL WHERE 進貨單號 = ?"), {undated});
    got.clear();
    for (const db::Row& r : ReadUnpricedVendors(c(), {})) got << r.text(0).trimmed() + S("/") + r.text(2).trimmed();
    EXPECT_EQ(got, (QStringList{S("V01/"), S("V01/11401"), S("V02/11312")}));
    // The index code is matched whole, the code and the short name in part.
    c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = 'IDX' WHERE 廠商代號 = 'V02'"));
    EXPECT_EQ(column(ReadUnpricedVendors(c(), S("IDX")), 0), QStringList{S("V02")});
    EXPECT_EQ(column(ReadUnpricedVendors(c(), S("ID")), 0), QStringList{});
    // A vendor priced in full is not listed, not even by its exact code.
    const QString v2 = c().scalar(S("SELECT 進貨單號 FROM 進貨資料 WHERE 廠商代號 = 'V02'")).toString();
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數) VALUES ('X2', 1, ?, 1, '進貨', 1)"), {v2});
    KeepReceivedQuantities(c(), {v2});
    EXPECT_EQ(column(ReadUnpricedVendors(c(), S("V02")), 0), QStringList{});
}

// The vendors' list as it was read before the walk: every purchase with a line to take in, each
// vendor and month (and short name) once.
db::Rows unpricedVendorsDistinct(db::Connection& c, const QString& search)
{
    const QString like = S("%") + LikeEscaped(search) + S("%");
    return c.query(S("SELECT DISTINCT h.廠商代號, COALESCE(v.廠商簡稱, h.廠商簡稱) AS 廠商簡稱, h.付款年月, v.電話1 AS 聯絡電話, v.發票稅率, v.付款天數 ") +
                       UnreceivedPurchasesFrom() +
                       S(" AND (h.廠商代號 LIKE ? ESCAPE '!' OR COALESCE(v.廠商簡稱, h.廠商簡稱) LIKE ? ESCAPE '!' OR v.索引簡碼 = ?) ORDER BY ") +
                       db::nullsAsEmbedded({S("h.廠商代號"), S("h.付款年月")}),
                   {like, like, search});
}

// A row's vendor and month, the order the list promises; and its text.
QStringList orderOf(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) out << (r.isNull(0) ? S("-") : r.text(0)) + S("/") + (r.isNull(2) ? S("-") : r.text(2));
    return out;
}

QStringList sortedTexts(const db::Rows& rows)
{
    QStringList out = test::RowTexts(rows);
    out.sort();
    return out;
}

// Vendors on file, without a short name (one row per name their purchases carry) and not on file,
// empty and missing months and names, deposits, purchases taken in whole (marked or not).
void storeOpenPurchasesOfEveryKind(db::Connection& c)
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 電話1, 發票稅率, 付款天數) VALUES ('V03', NULL, '03-1', 5, 30), ('V04', '', NULL, 0, NULL)"));
    c.exec(S("UPDATE 廠商資料 SET 索引簡碼 = 'IDX', 電話1 = '02-1234', 付款天數 = 60 WHERE 廠商代號 = 'V02'"));
    struct Purchase {
        const char* number; const char* vendor; const char* month; const char* kind; const char* name; double ordered, received;
        std::optional<int> marked = std::nullopt;
    };
    const Purchase purchases[] = {
        {"A1", "V01", "11312", "進貨", "x", 2, 0},       {"A2", "V01", "11312", "退貨", "y", 1, 0.5},
        {"A3", "V01", nullptr, "進貨", "x", 1, 0},       {"A4", "V01", "", "進貨", nullptr, 1, 0},
        {"A5", "V01", "11401", "寄存", "x", 1, 0},       {"A6", "V01", "11402", "進貨", "x", 1, 1},
        {"A7", "V01", "11403", "進貨", "x", 1, 1, 0},    {"A8", "V01", "11404", "進貨", "x", 1, 0, 0},
        {"B1", "V03", "11312", "進貨", "丙一", 1, 0},    {"B2", "V03", "11312", "進貨", "丙二", 1, 0},
        {"B3", "V03", "11312", "進貨", nullptr, 1, 0},   {"B4", "V03", "11312", "進貨", "丙四", 1, 1},
        {"B5", "V03", "11401", "進貨", "丙一", 1, 0},    {"B6", "V03", nullptr, "進貨", "丙一", 1, 0},
        {"C1", "V09", nullptr, "進貨", "外", 1, 0},      {"C2", "V09", "11312", "進貨", "外", 1, 0},
        {"C3", "V09", "11312", "進貨", "外二", 1, 0},    {"C4", "V09", "11312", "退貨", "外", 1, 0},
        {"D1", "V02", "11312", "進貨", "乙", 3, 1},      {"D2", "V02", "11401", "進貨", "乙", 2, 2},
        {"E1", "V04", "11312", "進貨", "丁", 1, 0},      {"E2", "V04", "11312", "進貨", "戊", 1, 0},
    };
    for (const Purchase& p : purchases) {
        const auto text = [](const char* t) { return t ? QVariant(S(t)) : QVariant(); };
        c.exec(S("INSERT INTO 進貨資料 (進貨單號, 付款年月, 單別, 廠商代號, 廠商簡稱, 倉別, 已入庫) VALUES (?, ?, ?, ?, ?, 'A', ?)"),
                 {S(p.number), text(p.month), S(p.kind), S(p.vendor), text(p.name), p.marked ? QVariant(*p.marked) : QVariant()});
        c.exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數, 已入數量) VALUES (?, 1, 'P01', ?, ?)"), {S(p.number), p.ordered, p.received});
    }
}

// The walk lists what the whole read did, in its order, and each later page goes on after the row
// before it (storeOpenPurchasesOfEveryKind).
TEST_F(PurchaseLookupsTest, UnpricedVendorsWalkListsWhatTheWholeReadListed)
{
    storeOpenPurchasesOfEveryKind(c());
    const db::Engine engine = c().engine();
    for (const char* key : {"", "V0", "V01", "V03", "丙", "丙二", "外二", "乙", "IDX", "ID", "%", "!", "x"}) {
        SCOPED_TRACE(key);
        const db::Rows whole = unpricedVendorsDistinct(c(), S(key));
        const db::Rows walked = ReadUnpricedVendors(c(), S(key));
        EXPECT_EQ(orderOf(walked), orderOf(whole));
        EXPECT_EQ(sortedTexts(walked), sortedTexts(whole));
        // Each row's page after it holds the rows after it.
        const QStringList texts = test::RowTexts(walked);
        for (int i = 0; i < int(walked.size()); ++i) {
            const db::Row& r = walked[size_t(i)];
            const db::Command rest = UnpricedVendorsRead(engine, S(key), {r[0], r[2], r[1]});
            EXPECT_EQ(test::RowTexts(c().query(rest.sql, rest.params)), texts.mid(i + 1)) << "after row " << i;
        }
    }
    EXPECT_EQ(orderOf(ReadUnpricedVendors(c(), {})),
              (QStringList{S("V01/-"), S("V01/"), S("V01/11312"), S("V01/11404"), S("V02/11312"), S("V03/-"), S("V03/11312"),
                           S("V03/11312"), S("V03/11312"), S("V03/11401"), S("V04/11312"), S("V09/-"), S("V09/11312"), S("V09/11312")}));
}

// The window's first screenful costs the same whatever the backlog: a vendor's month of a thousand
// purchases to take in costs what one of thirty does, read in one statement.
TEST_F(PurchaseLookupsTest, TheUnpricedVendorsFirstScreenfulCostsTheSameWhateverTheBacklog)
{
    for (int k = 10; k < 60; ++k)
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES (?, ?, 5)"), {S("W%1").arg(k), S("廠%1").arg(k)});
    int made = 0;
    auto add = [&](const QString& vendor, const QString& month) {
        const QString n = S("B%1").arg(made++, 6, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 付款年月, 單別, 廠商代號, 倉別) VALUES (?, ?, '進貨', ?, 'A')"), {n, month, vendor});
        c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數, 已入數量) VALUES (?, 1, 'P01', 1, 0)"), {n});
    };
    // `count` more purchases to take in in V01's month 11312 (the first listed); two months of every other vendor.
    auto backlog = [&](int count) {
        db::Transaction tx(c());
        for (int i = 0; i < count; ++i) add(S("V01"), S("11312"));
        tx.commit();
    };
    for (int k = 10; k < 60; ++k)
        for (const char* month : {"11311", "11312"}) add(S("W%1").arg(k), S(month));
    backlog(30);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 進貨資料; ANALYZE 進貨明細; ANALYZE 廠商資料"));
    const quint64 few = test::FirstScreenfulWork(c(), UnpricedVendorListQuery({}), 40);
    backlog(1000);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 進貨資料; ANALYZE 進貨明細"));
    const quint64 many = test::FirstScreenfulWork(c(), UnpricedVendorListQuery({}), 40);
    EXPECT_GT(few, 0u);
    EXPECT_LE(many, few + few / 10) << few << " with 30 purchases, " << many << " with 1030";
    // The window opens on one statement, its first rows those of the whole read.
    registerPurchasingForms();
    QStringList shown;
    const QStringList sent = test::StatementsSent(c(), [&] {
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            ResultGrid* grid = lk::gridOf(w);
            for (int i = 1; i <= std::min(grid->dataRows(), 40); ++i) shown << grid->textMatrix(i, 0) + S("/") + grid->textMatrix(i, 2);
            ui::key(grid, Qt::Key_Escape);
        });
        RunLookup(S("frm未入庫查詢"), LookupRequest{});
    });
    EXPECT_EQ(sent.size(), 1) << sent.join(S("\n")).toStdString();
    QStringList expected = orderOf(unpricedVendorsDistinct(c(), {})).mid(0, 40);
    EXPECT_EQ(shown, expected);
}

// Lines to take in added since the server last counted them (none then) cost the first screenful
// nothing either: each purchase of a month walked seeks its own lines, never reads through every
// line to take in. V01's month: 50 purchases taken in whole but left unmarked (as a writer that
// knows nothing of the mark leaves them); V02's: 20, then 5000 purchases with a line to take in.
TEST_F(PurchaseLookupsTest, TheUnpricedVendorsFirstScreenfulSeeksEachPurchasesLinesWhateverTheStatistics)
{
    int made = 0;
    auto add = [&](const char* vendor, int count, double received) {
        db::Transaction tx(c());
        for (int i = 0; i < count; ++i) {
            const QString n = S("B%1").arg(made++, 6, 10, QLatin1Char('0'));
            c().exec(S("INSERT INTO 進貨資料 (進貨單號, 付款年月, 單別, 廠商代號, 倉別) VALUES (?, '11312', '進貨', ?, 'A')"), {n, S(vendor)});
            c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數, 已入數量) VALUES (?, 1, 'P01', 1, ?)"), {n, received});
        }
        tx.commit();
    };
    add("V01", 50, 1);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 進貨資料; ANALYZE 進貨明細; ANALYZE 廠商資料"));
    add("V02", 20, 0);
    const quint64 few = test::FirstScreenfulWork(c(), UnpricedVendorListQuery({}), 40);
    add("V02", 4980, 0);
    const quint64 many = test::FirstScreenfulWork(c(), UnpricedVendorListQuery({}), 40);
    EXPECT_GT(few, 0u);
    EXPECT_LE(many, few + few / 10) << few << " with 20 purchases to take in, " << many << " with 5000";
    EXPECT_EQ(orderOf(ReadUnpricedVendors(c(), {})), QStringList{S("V02/11312")});
}

// The intake window's typed vendor as it was read before: every purchase with a line to take in,
// grouped by vendor and month.
db::Rows openVendorsGrouped(db::Connection& c, const QString& key)
{
    return c.query(S("SELECT h.廠商代號, MAX(COALESCE(v.廠商簡稱, h.廠商簡稱)), h.付款年月, MAX(v.電話1), MAX(v.發票稅率), MAX(v.付款天數) ") +
                       UnreceivedPurchasesFrom() +
                       S(" AND (h.廠商代號 = ? OR COALESCE(v.廠商簡稱, h.廠商簡稱) = ? OR v.索引簡碼 = ?) "
                         "GROUP BY h.廠商代號, h.付款年月 ORDER BY h.廠商代號, h.付款年月"),
                   {key, key, key});
}

// The typed vendor, found from its candidates, lists what the grouped read did, in its order: by
// code, short name on file or on the purchases, index code; purchases without a vendor code.
TEST_F(PurchaseLookupsTest, TheTypedVendorListsWhatTheGroupedReadListed)
{
    storeOpenPurchasesOfEveryKind(c());
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 電話1, 發票稅率, 付款天數) VALUES ('V05', '外', '05-1', 5, 15)"));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 付款年月, 單別, 廠商代號, 廠商簡稱, 倉別) VALUES "
               "('F1', '11312', '進貨', 'V05', NULL, 'A'), ('F2', '11312', '進貨', NULL, '外', 'A'), ('F3', NULL, '退貨', NULL, '外', 'A'), "
               "('F4', '11401', '進貨', NULL, '外', 'A'), ('F5', '11312', '進貨', NULL, '無', 'A')"));
    c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數, 已入數量) VALUES ('F1', 1, 'P01', 1, 0), ('F2', 1, 'P01', 1, 0), "
               "('F3', 1, 'P01', 1, 0), ('F4', 1, 'P01', 1, 1), ('F5', 1, 'P01', 2, 0)"));
    for (const char* key : {"", "V01", "V02", "V03", "V04", "V05", "V09", "甲紙廠", "乙紙業", "乙", "丙一", "丙二", "丙四", "外", "外二",
                            "無", "丁", "x", "y", "IDX", "ID", "%", "V0", "none"}) {
        SCOPED_TRACE(key);
        const db::Rows grouped = openVendorsGrouped(c(), S(key));
        const db::Rows found = FindOpenVendors(c(), S(key));
        EXPECT_EQ(orderOf(found), orderOf(grouped));
        EXPECT_EQ(test::RowTexts(found), test::RowTexts(grouped));
    }
    // The empty month comes first on the embedded engine, last on the server, as the grouped read had it.
    QStringList names = column(FindOpenVendors(c(), S(" V09 ")), 1);
    names.sort();
    EXPECT_EQ(names, (QStringList{S("外"), S("外二")})) << "the month's greatest name";
    EXPECT_EQ(column(FindOpenVendors(c(), S("IDX")), 0), QStringList{S("V02")});
    EXPECT_EQ(column(FindOpenVendors(c(), S("IDX")), 3), QStringList{S("02-1234")});
}

// The typed vendor costs the same whatever its backlog: by code, by the short name on file and by
// the name its purchases carry while none is on file, a thousand more purchases to take in cost
// nothing more.
TEST_F(PurchaseLookupsTest, TheTypedVendorCostsTheSameWhateverTheBacklog)
{
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES ('V03', NULL, 5)"));
    for (int k = 10; k < 40; ++k)
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率) VALUES (?, ?, 5)"), {S("W%1").arg(k), S("廠%1").arg(k)});
    int made = 0;
    auto add = [&](const QString& vendor, const QString& name, const QString& month) {
        const QString n = S("B%1").arg(made++, 6, 10, QLatin1Char('0'));
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 付款年月, 單別, 廠商代號, 廠商簡稱, 倉別) VALUES (?, ?, '進貨', ?, ?, 'A')"), {n, month, vendor, name});
        c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數, 已入數量) VALUES (?, 1, 'P01', 1, 0)"), {n});
    };
    auto backlog = [&](int count) {
        db::Transaction tx(c());
        for (int i = 0; i < count; ++i) {
            add(S("V01"), S("甲紙廠"), S("11312"));
            add(S("V03"), S("丙"), S("11312"));
        }
        tx.commit();
    };
    for (int k = 10; k < 40; ++k)
        for (const char* month : {"11311", "11312"}) add(S("W%1").arg(k), S("廠%1").arg(k), S(month));
    for (const char* month : {"11310", "11311"}) {
        add(S("V01"), S("甲紙廠"), S(month));
        add(S("V03"), S("丙"), S(month));
    }
    const auto analyze = [&] {
        if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 進貨資料; ANALYZE 進貨明細; ANALYZE 廠商資料"));
    };
    const QStringList keys{S("V01"), S("甲紙廠"), S("丙"), S("W20")};
    const auto work = [&](const QString& key) {
        const db::Command read = OpenVendorsRead(c().engine(), key);
        return test::StatementWork(c(), read.sql, read.params);
    };
    backlog(30);
    analyze();
    std::vector<quint64> few;
    for (const QString& k : keys) few.push_back(work(k));
    backlog(1000);
    analyze();
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        const quint64 many = work(keys[i]);
        EXPECT_GT(few[size_t(i)], 0u);
        EXPECT_LE(many, few[size_t(i)] + few[size_t(i)] / 10) << few[size_t(i)] << " with 30 purchases, " << many << " with 1030";
        EXPECT_EQ(test::RowTexts(FindOpenVendors(c(), keys[i])), test::RowTexts(openVendorsGrouped(c(), keys[i])));
    }
}

// Payment months whose unpaid amounts cancel out leave nothing unpaid, whatever residue the sum of
// their binary fractions leaves; a cent unpaid counts.
TEST_F(PurchaseLookupsTest, PaymentMonthsThatCancelOutLeaveNothingUnpaid)
{
    EXPECT_EQ(CheckVendorUnpaid(c(), S("V01")), 0);   // no month at all
    c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 付款年月, 單別, 稅後金額, 審核) VALUES "
               "('1131010001', '1131010', 'V01', '11310', '進貨', 0.1, 0), ('1131110001', '1131110', 'V01', '11311', '進貨', 0.2, 0), "
               "('1131210001', '1131210', 'V01', '11312', '退貨', -0.3, 0)"));
    ASSERT_NE(db::jetVal(c().scalar(S("SELECT SUM(未付金額) FROM 每月付款 WHERE 廠商代號 = 'V01'"))), 0.0);
    EXPECT_EQ(CheckVendorUnpaid(c(), S("V01")), 0);
    c().exec(S("UPDATE 進料入庫資料 SET 稅後金額 = -0.29 WHERE 入庫單號 = '1131210001'"));
    EXPECT_EQ(CheckVendorUnpaid(c(), S("V01")), 1);
    c().exec(S("UPDATE 進料入庫資料 SET 稅後金額 = -0.31 WHERE 入庫單號 = '1131210001'"));
    EXPECT_EQ(CheckVendorUnpaid(c(), S("V01")), 1);   // paid beyond: still a balance
}

TEST_F(PurchaseLookupsTest, PriceHistoryListsThePricedLinesNewestFirst)
{
    const QString first = store("進貨", {{"P01", 2, 0, 90}, {"P01", 1, 0, 95}}, "V01", "1131101");
    const QString later = store("退貨", {{"P01", 3, 0, 80}}, "V01", "1131120");
    const QString unpriced = store("進貨", {{"P01", 4, 0, 70}}, "V01", "1131125");
    store("進貨", {{"P01", 5, 0, 60}}, "V02", "1131125");
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y' WHERE 進貨單號 <> ?"), {unpriced});
    QStringList got;
    for (const db::Row& r : ReadPurchasePriceHistory(c(), S("V01"), S("P01")))
        got << S("%1 %2 %3").arg(r.text(1).trimmed()).arg(r.number(2)).arg(r.number(3));
    EXPECT_EQ(got, (QStringList{later + S(" 3 80"), first + S(" 2 90"), first + S(" 1 95")}));
    EXPECT_TRUE(ReadPurchasePriceHistory(c(), {}, {}).empty());
    // A converted purchase without a date: after the dated ones, on both engines.
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y' WHERE 進貨單號 = ?"), {unpriced});
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = NULL WHERE 進貨單號 = ?"), {unpriced});
    got.clear();
    for (const db::Row& r : ReadPurchasePriceHistory(c(), S("V01"), S("P01"))) got << r.text(1).trimmed();
    EXPECT_EQ(got, (QStringList{later, first, first, unpriced}));
}

class NotArrivedWindowTest : public test::FormTest<frm已採購未到貨> {
protected:
    void SetUp() override
    {
        test::FormTest<frm已採購未到貨>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 12));
        pt::prepare(c());
    }
    void TearDown() override
    {
        test::FormTest<frm已採購未到貨>::TearDown();
        today.reset();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(NotArrivedWindowTest, ListsTheLinesNotArrivedByExpectedDateWithTheirDays)
{
    const auto store = [this](const char* kind, const char* due, const char* arrived, std::vector<pt::Line> lines) {
        DocumentModel d = pt::purchase(kind, lines);
        d.header[S("預定日期")] = S(due);
        d.header[S("確認日期")] = S(arrived);
        return SaveDocument(c(), PurchaseDocument(), d);
    };
    const QString late = store("進貨", "1131210", "", {{"P01", 2}, {"P03", 0, 500}});
    const QString early = store("進貨", "1131205", "", {{"P02", 1}});
    store("進貨", "1131201", "1131203", {{"P01", 1}});   // arrived
    store("退貨", "1131201", "", {{"P01", 1}});           // a return
    c().exec(S("UPDATE 進貨明細 SET 基重 = 80 WHERE 紙品代號 = 'P03'"));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    // The status bar: 目前筆數, the rows found (總筆數 until the first query), an empty panel, 系統日期
    // and the date.
    const auto panels = [&] {
        QStringList out;
        for (QLabel* l : ui::find<QStatusBar>(form, S("StatusBar1"))->findChildren<QLabel*>()) out << l->text();
        return out;
    };
    EXPECT_EQ(panels(), (QStringList{S("目前筆數"), S("總筆數"), QString(), S("系統日期"), StatusBarDate()}));
    const auto listed = [&] {
        QStringList out;
        for (int r = 1; r <= grid->lineCount(); ++r) out << grid->textRC(r, 1) + S("/") + grid->textRC(r, 6) + S("/") + grid->textRC(r, 14);
        return out;
    };
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(listed(), (QStringList{early + S("/P02/7"), late + S("/P01/2"), late + S("/P03/2")}));
    EXPECT_EQ(panels()[1], S("3"));
    EXPECT_EQ(grid->rows(), 3) << "as many rows as lines";
    ui::retype(edit("txt基重"), S("80"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(listed(), QStringList{late + S("/P03/2")});
    EXPECT_EQ(grid->rows(), 1);
    ui::retype(edit("txt基重"), {});
    ui::retype(edit("txt紙品代號"), S("p02"));
    EXPECT_EQ(edit("txt紙品代號")->text(), S("p02")) << "the code box keeps its letters as typed";
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(listed(), QStringList{early + S("/P02/7")});
    // Nothing found: one empty row; then the whole list again after the grid had shrunk.
    ui::retype(edit("txt紙品代號"), S("ZZ"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(panels()[1], S("0"));
    ui::retype(edit("txt紙品代號"), {});
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(listed(), (QStringList{early + S("/P02/7"), late + S("/P01/2"), late + S("/P03/2")}));
}

// 天數 counts from the expected date to today: past days positive, days to come negative, a date
// that is no day (month 13, day 32) leaves it empty.
TEST_F(NotArrivedWindowTest, TheDaysCountFromTheExpectedDateToToday)
{
    const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const struct {
        const char* due;
        const char* days;
    } cases[] = {{"1131209", "3"}, {"1131219", "-7"}, {"1131212", "0"}, {"1131301", ""}, {"1131232", ""}, {"0991123", "5133"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.due);
        c().exec(S("UPDATE 進貨資料 SET 預定日期 = ? WHERE 進貨單號 = ?"), {S(k.due), number});
        ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
        ASSERT_EQ(grid->lineCount(), 1);
        EXPECT_EQ(grid->textRC(1, 14), S(k.days));
    }
}

TEST_F(NotArrivedWindowTest, APurchaseWithoutAnExpectedDateComesFirstAndLinesKeepTheirOrderOnBothEngines)
{
    const auto store = [this](QVariant due, std::vector<pt::Line> lines) {
        const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", lines));
        c().exec(S("UPDATE 進貨資料 SET 預定日期 = ? WHERE 進貨單號 = ?"), {due, number});
        return number;
    };
    const QString dated = store(S("1131205"), {{"P03", 1}, {"P01", 1}, {"P02", 1}});
    const QString blank = store(S(""), {{"P02", 1}});
    const QString missing = store(QVariant(), {{"P02", 1}, {"P01", 1}});
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    QStringList listed;
    for (int r = 1; r <= grid->lineCount(); ++r) listed << grid->textRC(r, 1) + S("/") + grid->textRC(r, 6);
    EXPECT_EQ(listed, (QStringList{missing + S("/P02"), missing + S("/P01"), blank + S("/P02"), dated + S("/P03"),
                                   dated + S("/P01"), dated + S("/P02")}));
    // Lines written out of their order still come in it.
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 預定日期, 單別) VALUES ('X9', '1131201', '1131231', '進貨')"));
    for (const auto& [seq, code] : {std::pair{2, "P01"}, {1, "P03"}})
        c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 令數) VALUES ('X9', ?, ?, 1)"), {seq, S(code)});
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    listed.clear();
    for (int r = 1; r <= grid->lineCount(); ++r) listed << grid->textRC(r, 1) + S("/") + grid->textRC(r, 6);
    EXPECT_EQ(listed.mid(6), (QStringList{S("X9/P03"), S("X9/P01")}));
}

// 查詢1 lists by vendor: a purchase without a vendor (converted data) first, as the embedded engine
// sorts a missing code, on both engines.
TEST_F(PurchaseLookupsTest, TheListingByVendorTakesAPurchaseWithoutAVendorFirst)
{
    const QString v2 = store("進貨", {{"P01", 1}}, "V02");
    const QString v1 = store("進貨", {{"P01", 1}}, "V01");
    const QString none = store("進貨", {{"P01", 1}}, "V01");
    c().exec(S("UPDATE 進貨資料 SET 廠商代號 = NULL WHERE 進貨單號 = ?"), {none});
    PurchaseListingFilter f;
    f.from = S("1131201");
    f.to = S("1131231");
    f.byVendor = true;
    const PurchaseListing l = PurchaseListingStatement(f);
    EXPECT_EQ(column(c().query(l.sql, l.params), 18), (QStringList{none, v1, v2}));
    // The first purchases' lines, read on their own, are the list's first rows.
    ASSERT_FALSE(l.firstSql.isEmpty());
    EXPECT_EQ(column(c().query(l.firstSql, l.params), 18), (QStringList{none, v1, v2}));
}

// The list's first rows read on their own are its first 100, those of its first purchases in its
// order (one without lines giving one), by vendor or by number; a search of the lines reads the list alone.
TEST_F(PurchaseLookupsTest, TheFirstRowsAreThoseOfTheFirstHundredPurchases)
{
    db::Transaction tx(c());
    for (int i = 0; i < 103; ++i) {
        const QString number = S("X%1").arg(i, 3, 10, QLatin1Char('0'));
        test::InsertRow(c(), S("進貨資料"), {S("進貨單號"), S("進貨日期"), S("廠商代號"), S("單別")},
                        {number, S("1131201"), i % 5 == 0 ? QVariant() : QVariant(S("V%1").arg(i % 3)), S("進貨")});
        for (int line = i % 3; line >= 1; --line)
            test::InsertRow(c(), S("進貨明細"), {S("進貨單號"), S("序"), S("紙品代號")}, {number, line, S("P01")});
    }
    tx.commit();
    const auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) out << r.text(18) + S("/") + r.text(3);
        return out;
    };
    for (const bool byVendor : {true, false}) {
        PurchaseListingFilter f;
        f.from = S("1131201");
        f.to = S("1131231");
        f.byVendor = byVendor;
        const PurchaseListing l = PurchaseListingStatement(f);
        ASSERT_FALSE(l.firstSql.isEmpty()) << byVendor;
        const QStringList whole = rows(l.sql, l.params), first = rows(l.firstSql, l.params);
        EXPECT_GT(whole.size(), 100) << byVendor;
        EXPECT_EQ(first, whole.mid(0, 100)) << byVendor;
    }
    PurchaseListingFilter byProduct;
    byProduct.condition = 2;
    byProduct.text = S("P01");
    EXPECT_TRUE(PurchaseListingStatement(byProduct).firstSql.isEmpty());
}

// The 議 mark: "Y" on a line with a negotiated price or note, empty on one without; a purchase
// without lines is listed once, its missing line marked "Y", and the 議價 filter leaves it out.
TEST_F(PurchaseLookupsTest, TheListingMarksALinelessPurchaseAsNegotiatedAndItsFilterDropsIt)
{
    const QString plain = store("進貨", {{"P01", 1}});
    const QString asked = store("進貨", {{"P01", 1}});
    c().exec(S("UPDATE 進貨明細 SET 議價說明 = '再議' WHERE 進貨單號 = ?"), {asked});
    const QString empty = store("進貨", {});
    ASSERT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 進貨單號 = ?"), {empty}).toInt(), 0);
    PurchaseListingFilter f;
    f.from = S("1131201");
    f.to = S("1131231");
    for (const bool negotiatedOnly : {false, true}) {
        f.negotiatedOnly = negotiatedOnly;
        const PurchaseListing l = PurchaseListingStatement(f);
        const db::Rows rows = c().query(l.sql, l.params);
        QStringList marks;
        for (const db::Row& r : rows) marks << r.text(18).trimmed() + S(":") + r.text(16).trimmed();
        if (negotiatedOnly) EXPECT_EQ(marks, QStringList{asked + S(":Y")});
        else EXPECT_EQ(marks, (QStringList{empty + S(":Y"), asked + S(":Y"), plain + S(":")}));
    }
}

// A condition box left empty adds no condition: a purchase without an invoice number or clerk, or a
// line without a name, is listed; a purchase without lines only under the conditions on the header.
// What is typed still narrows, and only the invoice number is sought outside the dates.
TEST_F(PurchaseLookupsTest, AnEmptyConditionBoxListsAPurchaseWithoutTheSearchedValue)
{
    const QString lined = store("進貨", {{"P01", 1}});
    const QString empty = store("進貨", {});
    const QString old = store("進貨", {{"P01", 1}}, "V01", "1120105");
    c().exec(S("UPDATE 進貨資料 SET 發票號碼 = NULL, 鍵機人員代號 = NULL, 鍵機人員 = NULL WHERE 進貨單號 = ?"), {empty});
    c().exec(S("UPDATE 進貨資料 SET 發票號碼 = 'AB00000001' WHERE 進貨單號 = ?"), {lined});
    c().exec(S("UPDATE 進貨明細 SET 紙品名稱 = NULL WHERE 進貨單號 = ?"), {lined});
    const struct Case {
        int condition;
        const char *text, *product;
        QStringList listed;
    } cases[] = {
        {1, "", "", {lined}},
        {1, "V0", "", {lined}},
        {1, "", "P01", {lined}},
        {2, "", "", {lined}},
        {2, "P0", "", {lined}},
        {3, "", "", {lined}},
        {3, "P", "", {}},
        {4, "", "", {empty, lined, old}},
        {4, "AB", "", {lined}},
        {5, "", "", {empty, lined}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.condition) + " " + k.text + " " + k.product);
        PurchaseListingFilter f;
        f.condition = k.condition;
        f.text = S(k.text);
        f.product = S(k.product);
        f.from = S("1131201");
        f.to = S("1131231");
        const PurchaseListing l = PurchaseListingStatement(f);
        QStringList listed = column(c().query(l.sql, l.params), 18);
        listed.sort();
        QStringList want = k.listed;
        want.sort();
        EXPECT_EQ(listed, want);
    }
}

// A header option with nothing typed adds no condition: a purchase missing that column is listed;
// with a text it is not.
TEST_F(PurchaseLookupsTest, AnEmptyTextOnAHeaderOptionListsAPurchaseMissingTheColumn)
{
    const QString typedIn = store("進貨", {{"P01", 1}});
    const QString missing = store("進貨", {{"P01", 1}});
    c().exec(S("UPDATE 進貨資料 SET 發票號碼 = 'AB1', 鍵機人員代號 = 'K1', 鍵機人員 = '甲', 廠商簡稱 = '甲紙' WHERE 進貨單號 = ?"), {typedIn});
    c().exec(S("UPDATE 進貨資料 SET 發票號碼 = NULL, 鍵機人員代號 = NULL, 鍵機人員 = NULL, 廠商代號 = NULL, 廠商簡稱 = NULL "
               "WHERE 進貨單號 = ?"),
             {missing});
    const struct {
        int condition;
        const char* text;
        QStringList listed;
    } cases[] = {
        {1, "", {missing, typedIn}}, {4, "", {missing, typedIn}}, {5, "", {missing, typedIn}},
        {1, "甲", {typedIn}},        {4, "AB", {typedIn}},        {5, "K", {typedIn}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.condition) + " " + k.text);
        PurchaseListingFilter f;
        f.from = S("1131201");
        f.to = S("1131231");
        f.condition = k.condition;
        f.text = S(k.text);
        const PurchaseListing l = PurchaseListingStatement(f);
        QStringList got = column(c().query(l.sql, l.params), 18);
        got.sort();
        QStringList want = k.listed;
        want.sort();
        EXPECT_EQ(got, want);
    }
}

} // namespace

namespace {

// The vendors with lines to price show code, short name, payment month and telephone under the
// view's column names, the tax rate and payment days hidden but handed back; no filter box; the
// right button takes the current row wherever the pointer is.
TEST_F(PurchaseLookupsTest, UnpricedVendorsHandBackTheHiddenColumnsToo)
{
    registerPurchasingForms();
    store("進貨", {{"P01", 2}});
    store("進貨", {{"P01", 1}}, "V02");
    c().exec(S("UPDATE 廠商資料 SET 電話1 = '02-123', 發票稅率 = 5, 付款天數 = 30 WHERE 廠商代號 = 'V02'"));
    QStringList headings, widths;
    QString status;
    bool filterBox = true;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        ResultGrid* g = lk::gridOf(w);
        for (int col = 0; col < g->cols(); ++col) {
            headings << g->heading(col);
            widths << (g->colWidthTwips(col) == 0 ? S("0") : S("+"));
        }
        status = ui::find<QStatusBar>(w, S("StatusBar1"))->currentMessage();
        filterBox = w->findChild<QLineEdit*>(S("txt篩選")) != nullptr;
        g->setRow(2);
        ui::click(g->viewport(), Qt::RightButton, QPoint(20, 5));
    });
    const auto chosen = RunLookup(S("frm未入庫查詢"), LookupRequest{}, nullptr);
    EXPECT_EQ(headings, (QStringList{S("廠商代號"), S("廠商簡稱"), S("付款年月"), S("聯絡電話"), S("發票稅率"), S("付款天數")}));
    EXPECT_EQ(widths, (QStringList{S("+"), S("+"), S("+"), S("+"), S("0"), S("0")}));
    EXPECT_EQ(status, S("選取時請按[ENTER]或滑鼠右鍵一下!!"));
    EXPECT_FALSE(filterBox);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code(), S("V02"));
    EXPECT_EQ(chosen->text(3), S("02-123"));
    EXPECT_EQ(chosen->text(4), S("5"));
    EXPECT_EQ(chosen->text(5), S("30"));
}

} // namespace

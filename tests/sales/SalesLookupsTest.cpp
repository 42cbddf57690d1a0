// The lookups of sales entry and sales pricing: customers, ship-to parties, customers with unpriced
// sales, a customer's sales history and the sales-line picker.
#include "SalesDialogTestSupport.h"
#include "common/core/globals.h"
#include "common/core/RocDate.h"
#include "sales/SalesDialogs.h"
#include <QLineEdit>
#include <QStatusBar>

using namespace sdt;

namespace {

// Runs the lookup windows against a test database that each test fills first. runLookup opens a
// window by name with a request and hands it to a callback, which reads the grid into locals and
// then presses a key; the row chosen comes back as an optional, empty when nothing was picked.
// What a window showed is therefore read before the key that closes it and checked after runLookup
// has returned. The history tests share one set of sales, laid out so that customer, dates,
// document type and billing each decide what is listed or shown.
class SalesLookups : public DialogTest {
protected:
    // The codes listed for `key` and the values handed back for the first row (Enter).
    std::pair<QStringList, QStringList> listAndChoose(const char* name, const LookupRequest& r)
    {
        // Filled inside the callback, before Enter is pressed, because Enter ends the window. When
        // no row is chosen the second list is empty, so callers check its size before they index
        // it.
        QStringList codes;
        const auto chosen = runLookup(name, r, [&](QWidget* w) {
            codes = listed(w);
            ui::key(gridOf(w), Qt::Key_Return);
        });
        return {codes, chosen ? chosen->values : QStringList{}};
    }
};

TEST_F(SalesLookups, CustomersThatMayBeShippedToAreOfferedByRoleAndGrade)
{
    struct Party {
        const char* code;
        QVariant customer, vendor;
        QVariant grade;
    };
    // One party for each combination that matters: C2 is a vendor only, C4 is neither customer nor
    // vendor, and C5 carries the grade 不可出貨. C2 and C5 are the two left out. C3, C4 and C6 have a
    // NULL grade and must stay: a bare SQL comparison of NULL with 不可出貨 is not true and would drop
    // them.
    for (const Party& p : {Party{"C1", 1, 0, S("A")}, Party{"C2", 0, 1, {}}, Party{"C3", 1, 1, {}}, Party{"C4", 0, 0, {}},
                           Party{"C5", 1, 0, S("不可出貨")}, Party{"C6", 1, 0, {}}}) {
        lk::addCustomer(c(), S(p.code), S(p.code) + S("紙行"), S(p.code) == S("C3") ? S("AB") : QString(), p.customer, p.vendor);
        c().exec(S("UPDATE 客戶資料 SET 等級 = ?, 經驗傳承 = 'x' WHERE 客戶代號 = ?"), {p.grade, S(p.code)});
    }
    struct Case {
        const char* key;
        QStringList listed;
    };
    // A key that matches no offered party lists them all instead of nothing. AB is the index code
    // of C3 and lists it alone; A is just the beginning of AB, so it matches nothing and gives all
    // four. C5 exists but may not be shipped to, so its code falls back in the same way and C5
    // itself stays out.
    for (const Case& k : {Case{"", {S("C1"), S("C3"), S("C4"), S("C6")}}, Case{"AB", {S("C3")}},
                          Case{"A", {S("C1"), S("C3"), S("C4"), S("C6")}},   // index codes are matched whole
                          Case{"ZZ", {S("C1"), S("C3"), S("C4"), S("C6")}}, Case{"C5", {S("C1"), S("C3"), S("C4"), S("C6")}}}) {
        const auto [codes, values] = listAndChoose("frm客戶輔助視窗3", LookupRequest{.key = S(k.key)});
        EXPECT_EQ(codes, k.listed) << k.key;
        // Stops the test here if no row came back, since the lines below index the list directly.
        ASSERT_EQ(values.size(), 19) << k.key;
        EXPECT_EQ(values[0], k.listed[0]);
        // Each party was given 經驗傳承 'x', so this holds whichever row comes first and pins that
        // column to position 17.
        EXPECT_EQ(values[17], S("x"));
    }
    // Only those holding consigned stock; the fallback keeps that condition.
    lk::addConsigned(c(), S("C3"), S("P1"), 2);
    lk::addConsigned(c(), S("C2"), S("P1"), 5);   // a vendor only: never offered
    lk::addConsigned(c(), S("C4"), S("P1"), 0);   // nothing held
    // C1 may be shipped to but holds nothing, so its code matches no holder and the list falls
    // back to the holders: C3 with 2.
    for (const char* key : {"", "C1"}) EXPECT_EQ(listAndChoose("frm客戶輔助視窗7", {.key = S(key)}).first, QStringList{S("C3")}) << key;
}

TEST_F(SalesLookups, ShipToPartiesAreTheCustomersDeliveryPointsOrTheDesignatedParties)
{
    lk::addCustomer(c(), S("C01"), S("甲"));
    lk::addCustomer(c(), S("C011"), S("乙"));
    // The delivery points are parties of their own, entered with customer 0 and vendor 1; that
    // does not keep them out of this window, as it does C2 in the customer lookup.
    for (const char* p : {"D1", "D2", "D3"}) lk::addCustomer(c(), S(p), S(p) + S("印刷"), {}, 0, 1);
    // D3 belongs to both C011 and C02. C02 has no customer record, yet its delivery point is
    // listed when no customer is given, which is why D3 comes twice in that case.
    c().exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號) VALUES ('C01', 'D1'), ('C01', 'D2'), ('C011', 'D3'), ('C02', 'D3')"));
    struct Case {
        const char *customer, *filter;
        QStringList listed;
    };
    // The customer code is matched as part of the stored one: C01 takes D1 and D2 of its own and
    // D3 of C011, but not the D3 of C02. The filter then narrows that list, and a filter matching
    // nothing leaves it empty; there is no falling back to the whole list here.
    for (const Case& k : {Case{"C01", "", {S("D1"), S("D2"), S("D3")}},   // a code that is part of a longer one
                          Case{"C011", "", {S("D3")}}, Case{"", "", {S("D1"), S("D2"), S("D3"), S("D3")}},
                          Case{"C01", "D2", {S("D2")}}, Case{"C01", "ZZ", {}}}) {
        QStringList codes;
        QStringList got;
        const auto chosen = runLookup("frm客戶輔助視窗4", {.partyCode = S(k.customer)}, [&](QWidget* w) {
            auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
            filter->setText(S(k.filter));
            // Enter in the filter box lists again, while Enter in the grid below picks the row.
            // The codes are read between the two.
            ui::key(filter, Qt::Key_Return);
            codes = listed(w);
            ui::key(gridOf(w), Qt::Key_Return);
        });
        EXPECT_EQ(codes, k.listed) << k.customer << k.filter;
        if (!k.listed.isEmpty()) {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->values.size(), 11);
            EXPECT_EQ(chosen->text(8), S("台北市") + chosen->text(1)) << "送貨地址 is 送貨地址1";
        } else {
            EXPECT_FALSE(chosen);
        }
    }
    c().exec(S("INSERT INTO 指送客戶資料 (客戶代號, 客戶簡稱, 送貨地址1, 索引簡碼) VALUES ('Z1', '指送一', '高雄', 'ZY'), ('Z2', '指送二', '台中', '')"));
    // ZY finds Z1 by its index code and Z2 is found by its own code, one row each. The text none
    // matches neither, so both parties are listed and the first, Z1, is picked.
    for (auto [key, first] : {std::pair{"ZY", "Z1"}, std::pair{"none", "Z1"}, std::pair{"Z2", "Z2"}}) {
        QStringList codes;
        const auto chosen = runLookup("frm客戶輔助視窗6", {}, [&](QWidget* w) {
            auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
            filter->setText(S(key));
            ui::click(ui::find<QPushButton>(w, S("scmd確定")));
            codes = listed(w);
            ui::key(gridOf(w), Qt::Key_Return);
        });
        ASSERT_TRUE(chosen) << key;
        EXPECT_EQ(chosen->code(), S(first)) << key;
        EXPECT_EQ(chosen->text(5), S("0")) << "designated parties carry no tax rate";
        EXPECT_EQ(codes.size(), S(key) == S("Z2") ? 1 : (S(key) == S("ZY") ? 1 : 2)) << key;
    }
}

TEST_F(SalesLookups, CustomersWithUnpricedSalesAreListedPerBillingMonth)
{
    lk::addCustomer(c(), S("C01"), S("甲紙行"), S("JA"));
    lk::addCustomer(c(), S("C02"), S("乙印刷"), {}, 0, 1);
    lk::addCustomer(c(), S("C03"), S("丙"));
    // C02 is a vendor only and graded 不可出貨, either of which keeps a party out of the customer
    // lookup. It has a return still to be priced, so it must be listed here all the same.
    c().exec(S("UPDATE 客戶資料 SET 等級 = '不可出貨' WHERE 客戶代號 = 'C02'"));
    addSale(c(), S("S1"), S("C01"), S("1131202"), S("銷貨"), S("11312"));
    addSale(c(), S("S2"), S("C01"), S("1131105"), S("銷貨"), S("11311"));
    addSale(c(), S("S3"), S("C02"), S("1131203"), S("銷退"), S("11312"));
    addSale(c(), S("S4"), S("C03"), S("1131203"), S("寄出"), S("11312"));   // never priced
    for (const char* s : {"S1", "S2", "S3", "S4"}) addSaleLine(c(), S(s), 1, S("P1"), 1);
    // A second line on S1, in the same billing month: C01 11312 must still come once, because the
    // list has a row for each customer and month, not for each sale line.
    addSaleLine(c(), S("S1"), 2, S("P2"), 1);
    struct Case {
        const char* key;
        QStringList rows;
    };
    // C01 has sales in two billing months and gives two rows, the earlier month first. JA is found
    // as an index code and 乙 as part of a name. C03 has only the 寄出 document, so its code gives an
    // empty list, without falling back to the other customers.
    for (const Case& k : {Case{"", {S("C01 11311"), S("C01 11312"), S("C02 11312")}}, Case{"JA", {S("C01 11311"), S("C01 11312")}},
                          Case{"C03", {}}, Case{"乙", {S("C02 11312")}}}) {
        QStringList rows;
        const auto chosen = runLookup("frm未批價查詢", {.key = S(k.key)}, [&](QWidget* w) {
            for (int r = 1; r <= gridOf(w)->dataRows(); ++r)
                rows << gridOf(w)->textMatrix(r, 0) + S(" ") + gridOf(w)->textMatrix(r, 2);
            // Moves to the last row before Enter, so that the choice is shown to follow the
            // current row and not simply the first. With an empty key that is C02 11312. An empty
            // list has 0 data rows, and Enter then picks nothing.
            gridOf(w)->setRow(gridOf(w)->dataRows());
            ui::key(gridOf(w), Qt::Key_Return);
        });
        EXPECT_EQ(rows, k.rows) << k.key;
        EXPECT_EQ(bool(chosen), !k.rows.isEmpty()) << k.key;
        if (chosen) {
            EXPECT_EQ(chosen->values.size(), 7);
            EXPECT_EQ(chosen->code() + S(" ") + chosen->text(2), k.rows.last());
        }
    }
}

// Five sales that differ by one condition each. For C01 between 1131101 and 1131231 only S1 and S2
// are listed: S3 is a return, S4 is too early and S5 belongs to C02. Tests that add rows to these
// must keep the expected lists of the others in mind only within their own run of SetUp.
class SalesHistory : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        lk::addCustomer(c(), S("C01"), S("甲"));
        lk::addProduct(c(), S("A100"), S("道林紙"), 12.5);
        lk::addProduct(c(), S("B200"), S("銅版紙"), 3);
        lk::addProduct(c(), S("XA1"), S("牛皮紙"), 0);
        lk::addConsigned(c(), S("C01"), S("A100"), 4);
        lk::addConsigned(c(), S("C02"), S("B200"), 9);   // another customer's balance
        addSale(c(), S("S1"), S("C01"), S("1131105"));
        addSale(c(), S("S2"), S("C01"), S("1131202"));
        addSale(c(), S("S3"), S("C01"), S("1131203"), S("銷退"));
        addSale(c(), S("S4"), S("C01"), S("1130101"));   // before the range
        addSale(c(), S("S5"), S("C02"), S("1131202"));
        addSaleLine(c(), S("S1"), 1, S("A100"), 2);
        // The lines of S2 are numbered B200, A100, XA1 but are expected as A100, B200, XA1: within
        // one day the history is ordered by product code, not by line number.
        addSaleLine(c(), S("S2"), 1, S("B200"), 1);
        addSaleLine(c(), S("S2"), 2, S("A100"), 3);
        addSaleLine(c(), S("S2"), 3, S("XA1"), 1);
        addSaleLine(c(), S("S3"), 1, S("A100"), 1);
        addSaleLine(c(), S("S4"), 1, S("A100"), 1);
        addSaleLine(c(), S("S5"), 1, S("B200"), 1);
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單價, 小計) VALUES ('B1', 1, 'S1', 1, 950, 1900)"));
    }
    // Keeps six of the 37 columns: date, product code, stock, consigned balance, unit price and
    // subtotal. Row 0 of the grid is the heading, so data rows run from 1 to dataRows() inclusive.
    QStringList rowsOf(QWidget* w)
    {
        QStringList out;
        ResultGrid* g = gridOf(w);
        for (int r = 1; r <= g->dataRows(); ++r)
            out << QStringList{g->textMatrix(r, 0), g->textMatrix(r, 1), g->textMatrix(r, 21), g->textMatrix(r, 34),
                               g->textMatrix(r, 35), g->textMatrix(r, 36)}
                       .join(S("|"));
        return out;
    }
};

TEST_F(SalesHistory, ListsTheCustomersSalesNewestFirstWithStockConsignmentAndBilledPrice)
{
    QStringList first, filtered, byName, narrowed, status;
    QString fromShown, toShown, filterShown;
    const auto chosen = runLookup("frm紙品輔助視窗_銷貨", {.key = S(""), .partyCode = S("C01")}, [&](QWidget* w) {
        status << ui::find<QStatusBar>(w, S("StatusBar1"))->currentMessage();
        auto* from = ui::find<QLineEdit>(w, S("txt日期_起"));
        auto* to = ui::find<QLineEdit>(w, S("txt日期_末"));
        // Setting the dates does not list by itself; the button does. The filter box is different:
        // each change of its text lists again, whether typed or set.
        from->setText(S("1131101"));
        to->setText(S("1131231"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        first = rowsOf(w);
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        ui::type(filter, S("A"));   // every change lists again
        filtered = rowsOf(w);
        filter->setText(S("銅版"));
        byName = rowsOf(w);
        from->setText(S("1131201"));   // dates alone list nothing new
        narrowed = rowsOf(w);
        // Clearing the filter is a change too, so the list is full again before row 1 is chosen.
        // That row is A100 of 1131202, the newest day and the lowest code, which is what the
        // picked values are checked against.
        filter->clear();
        gridOf(w)->setRow(1);
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_EQ(status, QStringList{S("查銷貨歷史資料!")});
    EXPECT_EQ(first, (QStringList{S("1131202|A100|12.5|4|0|0"), S("1131202|B200|3|0|0|0"), S("1131202|XA1|0|0|0|0"),
                                  S("1131105|A100|12.5|4|950|1900")}));
    EXPECT_EQ(filtered, (QStringList{S("1131202|A100|12.5|4|0|0"), S("1131105|A100|12.5|4|950|1900")}))
        << "codes that begin with the text; XA1 holds it further in";
    EXPECT_EQ(byName, QStringList{S("1131202|B200|3|0|0|0")});
    EXPECT_EQ(narrowed, byName);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->values.size(), 37);
    EXPECT_EQ(chosen->text(0), S("1131202"));
    EXPECT_EQ(chosen->text(3), S("道林紙"));
}

// A line billed on two documents comes once for each, by the billing document's number.
TEST_F(SalesHistory, ALineBilledTwiceComesInItsBillingDocumentsOrder)
{
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單價, 小計) VALUES ('B0', 1, 'S1', 1, 800, 1600)"));
    QStringList prices;
    // November holds S1 alone for this customer, so both prices come from its one line. B0 was
    // inserted after B1 but sorts before it, hence 800 before 950.
    for (const db::Row& r : ReadSalesHistoryLookup(c(), S("C01"), S("1131101"), S("1131130"), QString())) prices << r.text(S("單價"));
    EXPECT_EQ(prices, (QStringList{S("800"), S("950")}));
}

// Enter and the right button pick a product from the history; a double-click picks nothing.
TEST_F(SalesHistory, ADoubleClickPicksNothing)
{
    bool openAfterDoubleClick = false;
    QString current;
    const auto chosen = runLookup("frm紙品輔助視窗_銷貨", {.key = S(""), .partyCode = S("C01")}, [&](QWidget* w) {
        ui::find<QLineEdit>(w, S("txt日期_起"))->setText(S("1131101"));
        ui::find<QLineEdit>(w, S("txt日期_末"))->setText(S("1131231"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        // Makes sure that index(1, 1) exists. A failed ASSERT leaves only this lambda, not the
        // test, so the checks after runLookup still run.
        ASSERT_GT(gridOf(w)->dataRows(), 1);
        ui::doubleClick(gridOf(w)->viewport(), gridOf(w)->visualRect(gridOf(w)->model()->index(1, 1)).center());
        openAfterDoubleClick = w->isVisible();
        // Read after the double-click, which may have moved the current row; Enter must pick the
        // row that is current now.
        current = gridOf(w)->textMatrix(gridOf(w)->row(), 1);
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterDoubleClick);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->text(1), current);   // the row Enter was pressed on
}

TEST_F(SalesHistory, TheDefaultRangeRunsFromTheMonthHalfAYearBackToThisMonthsEnd)
{
    // Dates are text of a three-digit year counted from 1911, then month and day: 2010 is 099.
    // From 23 November 2010 the range begins on 1 May and ends on 30 November.
    EXPECT_EQ(SalesHistoryDefaultRange(QDate(2010, 11, 23)), std::pair(S("0990501"), S("0991130")));
    EXPECT_EQ(SalesHistoryDefaultRange(QDate(2011, 3, 5)), std::pair(S("0990901"), S("1000331")));
    // The window's boxes follow the program's today across the turn of the year and short months.
    const struct {
        QDate today;
        const char *from, *to;
    } days[] = {{QDate(2026, 12, 31), "1150701", "1151231"}, {QDate(2027, 1, 1), "1150701", "1160131"},
                {QDate(2024, 2, 29), "1120901", "1130229"}, {QDate(2023, 2, 28), "1110901", "1120228"},
                {QDate(2026, 4, 30), "1141101", "1150430"}};
    // The start is not always six calendar months back. The dates fit 180 days back and then the
    // first of that month: from 30 April 2026 that is 1 November 2025, 1141101, and from 1 January
    // 2027 it is 5 July 2026, so 1150701. The end is the last day of the current month, 29
    // February in the leap year.
    for (const auto& d : days) {
        // Must be in place before the window opens, since the boxes already hold their dates when
        // the callback reads them. It lasts for one round of the loop.
        ScopedToday today(d.today);
        QString from, to, filter;
        runLookup("frm紙品輔助視窗_銷貨", {.key = S("B2"), .partyCode = S("C01")}, [&](QWidget* w) {
            from = ui::find<QLineEdit>(w, S("txt日期_起"))->text();
            to = ui::find<QLineEdit>(w, S("txt日期_末"))->text();
            filter = ui::find<QLineEdit>(w, S("txt篩選"))->text();
            ui::key(gridOf(w), Qt::Key_Escape);
        });
        EXPECT_EQ(from, S(d.from)) << d.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(to, S(d.to)) << d.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(filter, S("B2"));
    }
}

TEST_F(SalesLookups, TheLinePickerFindsNumbersContainingTheTextAndIgnoresDoubleClicks)
{
    lk::addCustomer(c(), S("C01"), S("甲紙行"));
    addSale(c(), S("0991123001"), S("C01"), S("0991123"));
    // Holds 0991 in the middle of its number, so it must be found beside the one that begins with
    // it; 1001201001 does not hold it and is left out.
    addSale(c(), S("1000991002"), S("C01"), S("1000101"));
    addSale(c(), S("1001201001"), S("C01"), S("1001201"));
    addSaleLine(c(), S("0991123001"), 2, S("P2"), 1.5);
    addSaleLine(c(), S("0991123001"), 1, S("P1"), 2);
    addSaleLine(c(), S("1000991002"), 1, S("P3"), 3);
    addSaleLine(c(), S("1001201001"), 1, S("P4"), 4);
    QStringList keys;
    bool openAfterDoubleClick = false;
    const auto chosen = runLookup("frm銷貨輔助視窗_檢驗", {.key = S("0991")}, [&](QWidget* w) {
        for (int r = 1; r <= gridOf(w)->dataRows(); ++r) keys << gridOf(w)->textMatrix(r, 0) + S("-") + gridOf(w)->textMatrix(r, 4);
        ui::doubleClick(gridOf(w)->viewport(), gridOf(w)->visualRect(gridOf(w)->model()->index(1, 0)).center());
        openAfterDoubleClick = w->isVisible();
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_EQ(keys, (QStringList{S("0991123001-P1"), S("0991123001-P2"), S("1000991002-P3")}));
    EXPECT_TRUE(openAfterDoubleClick);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->values, (QStringList{S("0991123001"), S("銷貨"), S("0991123"), S("甲紙行"), S("P1"), S("P1名"), S("2")}));
    // No number contains this text and the list stays empty, with no falling back to all sales;
    // Enter then picks nothing.
    const auto none = runLookup("frm銷貨輔助視窗_檢驗", {.key = S("none")}, [&](QWidget* w) { ui::key(gridOf(w), Qt::Key_Return); });
    EXPECT_FALSE(none);
}

TEST_F(SalesLookups, EachLookupShowsItsCaptionAndColumnsAndReportsAFailedLoadUnderItsTitle)
{
    lk::addCustomer(c(), S("C01"), S("甲紙行"));
    struct Case {
        // The column count includes hidden columns and equals the number of values handed back for
        // a row; shown names the visible headings in order. A null table means that the failed
        // load is not tried for that window.
        const char *window, *caption;
        int columns;
        QStringList shown;
        const char *table, *title;
    };
    const QStringList party{S("客戶代號"), S("客戶簡稱"), S("聯絡電話")};
    const Case cases[] = {
        {"frm客戶輔助視窗3", "客戶輔助視窗", 19, party, "客戶資料", "取得所有客戶資料錯誤"},
        {"frm客戶輔助視窗7", "客戶輔助視窗", 19, party, "客戶資料", "取得所有客戶資料錯誤"},
        {"frm客戶輔助視窗4", "客戶輔助視窗", 11, party + QStringList{S("聯絡人"), S("送貨地址")}, "客戶資料", "取得所有客戶資料錯誤"},
        {"frm客戶輔助視窗6", "客戶輔助視窗", 11, party + QStringList{S("聯絡人"), S("送貨地址")}, "指送客戶資料", "取得所有客戶資料錯誤"},
        {"frm未批價查詢", "未批價查詢", 7, {S("客戶代號"), S("客戶簡稱"), S("請款年月"), S("聯絡電話")}, "客戶資料", "取得所有客戶資料錯誤"},
        {"frm紙品輔助視窗_銷貨", "紙品輔助視窗", 37,
         {S("銷貨日"), S("紙品代號"), S("紙品名稱"), S("長"), S("寬"), S("廠牌"), S("計價單位"), S("基重"), S("令重"), S("目前庫存"),
          S("寄庫數"), S("單價"), S("小計")},
         "紙品資料", "取得所有紙品資料錯誤"},
        {"frm銷貨輔助視窗_檢驗", "銷貨輔助視窗", 7,
         {S("銷貨單號"), S("單別"), S("銷貨日期"), S("客戶"), S("紙品代號"), S("紙品名稱"), S("令數")}, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        QString caption;
        int columns = 0;
        QStringList shown;
        runLookup(k.window, {.partyCode = S("C01")}, [&](QWidget* w) {
            caption = w->windowTitle();
            ResultGrid* g = gridOf(w);
            columns = g->cols();
            // A column counts as shown only if it is neither hidden nor of zero width, as either
            // keeps its value out of sight while still handing it back.
            for (int col = 0; col < g->cols(); ++col)
                if (!g->isColumnHidden(col) && g->columnWidth(col) > 0) shown << g->heading(col);
            ui::key(g, Qt::Key_Escape);
        });
        EXPECT_EQ(caption, S(k.caption)) << k.window;
        EXPECT_EQ(columns, k.columns) << k.window;
        EXPECT_EQ(shown, k.shown) << k.window;
        if (!k.table) continue;
        const QString table = S(k.table), gone = table + S("_gone");
        // With the table renamed the window's query fails. The name is put back before the checks,
        // because a failing ASSERT leaves the test at once.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(table, gone));
        rec.clear();
        bool open = false;
        const auto chosen = runLookup(k.window, {.partyCode = S("C01")}, [&](QWidget* w) {
            // After the message the window must still be open and usable, so that the user can
            // close it; Escape then ends it without a choice.
            open = w->isVisible() && w->isEnabled();
            ui::key(gridOf(w), Qt::Key_Escape);
        });
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
        EXPECT_FALSE(chosen) << k.window;
        EXPECT_TRUE(open) << k.window;
        // The recorder was cleared just before the window opened, so this counts the messages of
        // one failed load. It is an ASSERT because last() below needs an entry.
        ASSERT_EQ(rec.count(), 1) << k.window;
        EXPECT_EQ(rec.last().title, S(k.title)) << k.window;
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical) << k.window;
    }
}

} // namespace

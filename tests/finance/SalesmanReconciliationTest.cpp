// The salesman reconciliation: the quantity texts, the selection, and the report on its page model
// from the dialog and from the billing window's name.
#include "FormTest.h"
#include "LookupAnswer.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"
#include "common/core/RocDate.h"
#include "finance/Forms.h"
#include "finance/frm業務對帳明細.h"
#include "finance/Receivables.h"
#include "finance/rpt業務員對帳明細.h"
#include "master/Forms.h"
#include "master/PaperUnits.h"
#include "sales/Forms.h"
#include <QToolButton>
#include <QPushButton>
#include <QRegularExpression>

namespace {

TEST(SalesmanReconciliationText, QuantitiesAndSubtotals)
{
    struct Line {
        const char* unit;
        double reams, sheets;
        bool isReturn;
        const char* text;
    };
    for (const Line& k : {Line{"令", 10, 0, false, "10令0張"}, Line{"令", 12, 250, false, "12令250張"}, Line{"張", 0, 300, false, "300張"},
                          Line{"令", 0, 1500, false, "1,500張"}, Line{"捲", 0, 1500, false, "1,500捲"}, Line{"令", 2, 100, true, "-2令100張"},
                          Line{"令", 3, 0, false, "3令0張"}, Line{"令", 1e15, 250, false, "1000000000000000令250張"}})
        EXPECT_EQ(ReconciliationQuantityText(S(k.unit), k.reams, k.sheets, k.isReturn), S(k.text)) << k.text;
    struct Sum {
        const char* unit;
        double quantity;
        const char* text;
    };
    for (const Sum& k : {Sum{"令", 12.5, "12令250張"}, Sum{"令", 0.3, "150張"}, Sum{"張", 0.002, "1張"}, Sum{"令", 7, "7令0張"},
                         Sum{"捲", 2500, "2,500捲"}, Sum{"令", -2.2, "-2令100張"}, Sum{"張", -0.6, "-300張"},
                         Sum{"令", 2e15, "2000000000000000令0張"}})
        EXPECT_EQ(ReconciliationSubtotalText(S(k.unit), k.quantity), S(k.text)) << k.text;
}

// Salesmen E01 (customers C01 with three lines, C02 with one) and E02 (C03); C04 has no salesman.
class SalesmanReconciliation : public test::FormTest<frm業務對帳明細> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        if (!hasForm(S("rpt業務員對帳明細"))) registerFinanceForms();
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 業務員名稱) VALUES ('C01', '甲紙行', 'E01', '張三'), "
                   "('C02', '乙印刷', 'E01', '張三'), ('C03', '丙商行', 'E02', '李四'), ('C04', '丁書局', NULL, NULL)"));
        struct Line {
            const char *doc, *customer, *sale, *date;
            int seq;
            const char *kind, *unit, *priceUnit;
            double reams, sheets, price, amount, pound, discount;
            double agreed;   // 0: no negotiated price
        };
        const Line lines[] = {
            {"B1", "C01", "S1", "1131105", 1, "銷貨", "令", "令", 12, 250, 900, 11025, 0, 85, 950},
            {"B1", "C01", "S1", "1131105", 2, "銷退", "令", "令", 2, 100, 900, -1980, 0, 100, 0},
            {"B2", "C01", "S2", "1131110", 1, "銷貨", "張", "磅", 0, 300, 2, 600, 0, 0, 0},
            {"B3", "C02", "S3", "1131111", 1, "銷貨", "捲", "捲", 0, 1500, 1, 1500, 0, 0, 0},
            {"B4", "C03", "S4", "1131112", 1, "銷貨", "令", "磅", 1, 0, 1000, 1000, 3.5, 0, 0},
            {"B5", "C04", "S5", "1131112", 1, "銷貨", "令", "令", 1, 0, 1000, 1000, 0, 0, 0},
        };
        for (const Line& l : lines) {
            if (c().query(S("SELECT 1 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {S(l.doc)}).empty()) {
                c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) VALUES (?, ?, '11311')"), {S(l.doc), S(l.customer)});
                c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES (?, ?, ?)"), {S(l.sale), S(l.date), S(l.customer)});
            }
            c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品名稱, 基重, 長, 寬, 規格單位, 單位, 令, 張, 令數, "
                       "計價單位, 單價, 小計, 磅價, 折扣, 議價, 令重) VALUES (?, ?, ?, ?, ?, '超級特級雪銅紙加厚版', '80', 31, 43, '英吋', ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, 20)"),
                     {S(l.doc), l.seq, S(l.sale), l.seq, S(l.kind), S(l.unit), l.reams, l.sheets, ReamCount(l.reams, l.sheets, S(l.unit)), S(l.priceUnit),
                      l.price, l.amount, l.pound, l.discount, l.agreed ? QVariant(l.agreed) : QVariant()});
        }
    }
    MessageRecorder rec;
};

// A customer whose lines run over pages prints its name on its first line only, not again on the
// next page, which repeats the salesman's heading; the pages number on through the salesmen, and
// each salesman's total line prints once, on his last page.
TEST_F(SalesmanReconciliation, ACustomerOverSeveralPagesKeepsItsNameOnItsFirstLine)
{
    {
        db::Transaction tx(c());
        for (int seq = 3; seq <= 90; ++seq)
            c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品名稱, 基重, 長, 寬, 規格單位, 單位, 令, 張, 令數, 計價單位, "
                       "單價, 小計, 磅價, 折扣, 令重) VALUES ('B1', ?, 'S1', ?, '銷貨', '道林', '80', 31, 43, '英吋', '令', 1, 0, 1, '令', 100, 100, 0, 100, 20)"),
                     {seq, seq});
        tx.commit();
    }
    open();
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S(""));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    ASSERT_GE(d.pageCount(), 5);
    QStringList salesmen, names, totals, expectedSalesmen, expectedNames, expectedTotals;
    const int last = d.pageCount();
    for (const report::Page& p : d.pages) {
        EXPECT_EQ(p.texts(S("txt頁次")), QStringList{QString::number(p.number)});
        salesmen << p.text(S("txt業務員名稱"));
        names << p.texts(S("txt客戶簡稱")).filter(QRegularExpression(S("."))).join(S(","));
        totals << p.texts(S("txt筆數")).join(S(","));
        const bool first = p.number == 1, e02 = p.number == last, e01Last = p.number == last - 1;
        expectedSalesmen << (first ? S("") : e02 ? S("李四") : S("張三"));
        expectedNames << (first ? S("丁書局") : p.number == 2 ? S("甲紙行") : e01Last ? S("乙印刷") : e02 ? S("丙商行") : QString());
        expectedTotals << (first ? S("1") : e01Last ? S("92") : e02 ? S("1") : QString());
    }
    EXPECT_EQ(salesmen, expectedSalesmen);
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(totals, expectedTotals);
}

TEST_F(SalesmanReconciliation, EachSalesmanOnItsOwnPagesWithCustomerSubtotals)
{
    c().exec(S("UPDATE 銷貨資料 SET 廠商簡稱 = '大華紙廠' WHERE 銷貨單號 = 'S1'"));
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), TodayRocDate().left(5) + S("01"));
    EXPECT_EQ(edit("txt日期_末")->text(), TodayRocDate());
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S(""));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    // The customer without a salesman first, then E01 and E02, each on pages of its own.
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.pages[0].texts(S("txt客戶簡稱")), QStringList{S("丁書局")});
    EXPECT_EQ(d.pages[1].text(S("txt業務員名稱")), S("張三"));
    EXPECT_EQ(d.pages[2].text(S("txt業務員名稱")), S("李四"));
    EXPECT_EQ(d.pages[2].text(S("txt頁次")), S("3"));
    EXPECT_EQ(d.pages[1].text(S("txt日期_末")), S("999/99/99"));
    const report::Page& e01 = d.pages[1];
    EXPECT_EQ(e01.texts(S("txt客戶簡稱")), QStringList({S("甲紙行"), S("乙印刷")}));
    EXPECT_EQ(e01.texts(S("txt數量")), QStringList({S("12令250張"), S("-2令100張"), S("300張"), S("1,500捲")}));
    EXPECT_EQ(e01.texts(S("txt磅折")), QStringList({S("85％")}));
    EXPECT_EQ(d.pages[2].texts(S("txt磅折")), QStringList({S("3.5")}));
    EXPECT_EQ(e01.texts(S("txt銷貨日期")), QStringList({S("11/05"), S("11/05"), S("11/10"), S("11/11")}));
    EXPECT_EQ(e01.text(S("txt紙品名稱")), S("超級特級雪銅"));
    EXPECT_EQ(e01.text(S("txt規格單位")), S("吋"));
    EXPECT_EQ(e01.texts(S("lbl議價")).size(), 1);
    // 地點: the first two characters of the sale's ship-to party.
    EXPECT_EQ(e01.texts(S("txt廠商簡稱")), QStringList({S("大華"), S("大華")}));
    // The amount stands under its heading, right of the negotiated-price mark.
    EXPECT_EQ(e01.find(S("txt小計")).front()->rect.left() - e01.find(S("txt客戶簡稱")).front()->rect.left(), 8175 - 90);
    // C01: 12.5 reams less the 2.2 returned, and a line of 300 sheets (its 令數 holds the sheets), 0.6 of
    // a ream, written in the unit of its last line (張).
    EXPECT_EQ(e01.texts(S("txt數量小計")), QStringList({S("10令450張"), S("1,500捲")}));
    EXPECT_EQ(e01.texts(S("txt小計小計")), QStringList({S("9,645"), S("1,500")}));
    EXPECT_EQ(e01.texts(S("txt筆數")), QStringList{S("4")});
    EXPECT_EQ(e01.texts(S("txt合計")), QStringList{S("11,145")});
    EXPECT_EQ(d.pages[2].texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

// A sale of older data without a date prints no month and day.
TEST_F(SalesmanReconciliation, ALineWithoutADatePrintsNoDate)
{
    c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = '' WHERE 銷貨單號 = 'S2'"));
    rpt業務員對帳明細 r(SalesmanReconciliationRequest{.dateFrom = S(""), .dateTo = S("9999999"), .salesman = S("E01")});
    const report::Document d = r.run();
    EXPECT_EQ(d.texts(S("txt銷貨日期")), QStringList({S("11/05"), S("11/05"), S("11/11")}));
    EXPECT_EQ(d.texts(S("txt數量")).size(), 4);
}

// A customer's lines of 1令67張, 5令57張, 5令292張 and 1令84張 make 13 reams, though their ream counts
// add up to just below 13 in binary.
TEST_F(SalesmanReconciliation, ASubtotalOfWholeReamsPrintsThemWhole)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 業務員代號, 業務員名稱) VALUES ('C05', '戊紙業', 'E05', '王五')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) VALUES ('B9', 'C05', '11311')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S9', '1131113', 'C05')"));
    const struct {
        int reams, sheets;
        double count, amount;
    } lines[] = {{1, 67, 1.134, 0.1}, {5, 57, 5.114, 0.2}, {5, 292, 5.584, 0.005}, {1, 84, 1.168, 0.005}};
    int seq = 0;
    for (const auto& l : lines) {
        ++seq;
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品名稱, 單位, 令, 張, 令數, 計價單位, 小計) "
                   "VALUES ('B9', ?, 'S9', ?, '銷貨', '道林', '令', ?, ?, ?, '令', ?)"),
                 {seq, seq, l.reams, l.sheets, l.count, l.amount});
    }
    open();
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S("1131130"));
    ui::retype(edit("txt業務員"), S("E05"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("txt數量")), QStringList({S("1令67張"), S("5令57張"), S("5令292張"), S("1令84張")}));
    EXPECT_EQ(d.texts(S("txt數量小計")), QStringList{S("13令0張")});
    EXPECT_EQ(d.texts(S("txt小計小計")), QStringList{S("0.31")});
}

TEST_F(SalesmanReconciliation, TheSalesmanTextAndTheDatesNarrowTheLinesOrAreRefused)
{
    open();
    ui::retype(edit("txt日期_起"), S("991101"));
    ui::retype(edit("txt日期_末"), S("1131131"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「銷貨日期」輸入錯誤!")});
    EXPECT_EQ(edit("txt日期_起")->text(), S("0991101"));
    rec.clear();
    ui::retype(edit("txt日期_末"), S("1131231"));
    ui::retype(edit("txt業務員"), S("E02"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt客戶簡稱")), QStringList{S("丙商行")});
    edit("txt業務員")->setText(S("王"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The sale dates as typed (keys, then Tab), previewed: the lines listed by their dates (the one
// without a salesman first) and the heading's ends, or the message; open ends, a start after the end,
// a year end, one day, a year-99 date beside later ones, a month as the start.
TEST_F(SalesmanReconciliation, PreviewsTheTypedSaleDates)
{
    for (const auto& [doc, sale, date] : {std::tuple{"B6", "S6", "0991231"}, {"B7", "S7", "1140105"}}) {
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) VALUES (?, 'C03', '11311')"), {S(doc)});
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES (?, ?, 'C03')"), {S(sale), S(date)});
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 單位, 令, 張, 令數, 計價單位, 單價, 小計) "
                   "VALUES (?, 1, ?, 1, '銷貨', '令', 1, 0, 1, '令', 1000, 1000)"),
                 {S(doc), S(sale)});
    }
    open();
    const struct {
        const char *from, *to;
        const char* dates;   // of the lines, by salesman, customer and date; none: nothing to print
        const char *shownFrom, *shownTo;
    } cases[] = {
        {"1131111", "", "11/12,11/11,11/12,01/05", "113/11/11", "999/99/99"},
        {"", "1131110", "11/05,11/05,11/10,12/31", "", "113/11/10"},
        {"", "", "11/12,11/05,11/05,11/10,11/11,12/31,11/12,01/05", "", "999/99/99"},
        {"1131111", "1131110", "", "", ""},
        {"1131225", "1140105", "01/05", "113/12/25", "114/01/05"},
        {"1131105", "1131105", "11/05,11/05", "113/11/05", "113/11/05"},
        {"991231", "1131105", "11/05,11/05,12/31", "99/12/31", "113/11/05"},
        {"11311", "1131110", "11/05,11/05,11/10", "1/13/11", "113/11/10"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt日期_起"), S(k.from));
        ui::key(edit("txt日期_起"), Qt::Key_Tab);
        ui::retype(edit("txt日期_末"), S(k.to));
        ui::key(edit("txt日期_末"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (!*k.dates) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        const report::Document& d = cap.last().doc;
        EXPECT_EQ(d.texts(S("txt銷貨日期")).join(S(",")), S(k.dates));
        EXPECT_EQ((QStringList{d.pages[0].text(S("txt日期_起")), d.pages[0].text(S("txt日期_末"))}), (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

// The staff lookup opens on no text whatever the box holds; the chosen member's name fills the box,
// and the box has the focus after the lookup either way.
TEST_F(SalesmanReconciliation, TheStaffLookupOffersEveryoneAndGivesTheName)
{
    if (!hasForm(S("frm人員輔助視窗"))) registerMasterForms();
    open();
    for (const QStringList& chosen : {QStringList{}, QStringList{S("E01"), S("張三")}}) {
        SCOPED_TRACE(chosen.join(S(",")).toStdString());
        edit("txt業務員")->setText(S("李"));
        edit("txt日期_起")->setFocus();
        QString name, key = S("unset");
        ui::whenModal([&](QWidget* w) {
            name = w->objectName();
            key = test::lookupKey(w);
            test::answerLookup(w, chosen);
        });
        ui::click(ui::find<QPushButton>(form, S("scmd業務員")));
        EXPECT_EQ(name, S("frm人員輔助視窗"));
        EXPECT_EQ(key, QString());
        EXPECT_EQ(edit("txt業務員")->text(), chosen.isEmpty() ? S("李") : S("張三"));
        EXPECT_EQ(form->focusWidget(), edit("txt業務員"));
    }
}

// The selection against the billed lines of the saved query 請款明細 whose sales fall in the dates,
// cell by cell and in order, on lines at the edges: sales on the range's ends and the days outside
// it, a sale without a date, a line whose sale is not on file, a customer not on file (the
// shipment's name, no salesman), a sale's line shipped in two parts, the brand of the sale's line
// or else the product's, and the salesman filter.
TEST_F(SalesmanReconciliation, TheLinesAreTheSavedQuerysOfTheSalesInTheDates)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 廠牌) VALUES ('P1', '永豐')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 客戶簡稱, 請款年月) VALUES ('B6', 'C09', '散客', '11311'), "
               "('B7', 'C01', '', '11311'), ('B8', 'C02', '', '11312')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 廠商簡稱) VALUES ('S6', '1131101', 'C09', '大廠'), "
               "('S7', '1131130', 'C01', NULL), ('S8', '1131031', 'C01', NULL), ('S9', '1131201', 'C02', NULL), ('S10', NULL, 'C01', NULL)"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 廠牌) VALUES ('S6', 1, 'P1', NULL), ('S7', 1, 'P1', '華紙')"));
    const struct {
        const char *doc, *sale;
        int seq, saleSeq;
        const char* product;
    } lines[] = {{"B6", "S6", 1, 1, "P1"}, {"B7", "S7", 2, 1, "P1"}, {"B7", "S7", 1, 1, "P1"}, {"B8", "S7", 1, 1, "P1"},
                 {"B7", "S8", 3, 1, "P1"}, {"B8", "S9", 2, 1, "P1"}, {"B8", "S10", 3, 1, "P1"}, {"B8", "S99", 4, 1, "P1"}};
    for (const auto& l : lines)
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 紙品名稱, 令數, 小計, 說明) "
                   "VALUES (?, ?, ?, ?, '銷貨', ?, '道林', 1, 100, ?)"),
                 {S(l.doc), l.seq, S(l.sale), l.saleSeq, S(l.product), S(l.doc) + QString::number(l.seq)});
    const QString columns = S("業務員代號, 業務員名稱, 客戶代號, 客戶簡稱, 銷貨日期, 銷貨單號, 銷貨序, 單別, 廠牌, 紙品名稱, 基重, 長, 寬, "
                              "規格單位, 令重, 令, 張, 令數, 單位, 計價單位, 單價, 磅價, 折扣, 議價, 小計, 廠商簡稱, 說明");
    const struct {
        const char *from, *to, *salesman;
        int rows;
    } cases[] = {{"1131101", "1131130", "", 10}, {"1131101", "", "", 11}, {"1131130", "1131130", "", 3},
                 {"1131101", "1131130", "張", 7}, {"1131101", "1131130", "E02", 1}, {"1131201", "1131231", "", 1}};
    for (const auto& k : cases) {
        const std::string label = std::string(k.from) + "-" + k.to + " " + k.salesman;
        const ReceivableStatement st = SalesmanReconciliationStatement({S(k.from), S(k.to), S(k.salesman)});
        const QString to = QString(k.to).isEmpty() ? S("9999999") : S(k.to);
        QString saved = S("SELECT ") + columns + S(" FROM 請款明細 WHERE 銷貨日期 >= ? AND 銷貨日期 <= ?");
        db::Params params{S(k.from), to};
        if (*k.salesman) {
            saved += S(" AND (業務員代號 LIKE ? OR 業務員名稱 LIKE ?)");
            params.insert(params.end(), {S("%") + S(k.salesman) + S("%"), S("%") + S(k.salesman) + S("%")});
        }
        saved += S(" ORDER BY COALESCE(業務員代號, ''), 客戶代號, 銷貨日期, 銷貨單號, 銷貨序, 出庫單號, 序");
        const db::Rows want = c().query(saved, params);
        const db::Rows got = c().query(st.sql, st.params);
        EXPECT_EQ(want.size(), k.rows) << label;
        EXPECT_EQ(got.columns(), want.columns()) << label;
        ASSERT_EQ(got.size(), want.size()) << label;
        for (int i = 0; i < want.size(); ++i)
            for (int j = 0; j < want[i].size(); ++j) {
                SCOPED_TRACE(label + " " + want.columns()[j].toStdString() + " of row " + std::to_string(i + 1));
                EXPECT_EQ(got[i].isNull(j), want[i].isNull(j));
                EXPECT_EQ(got[i][j].typeId(), want[i][j].typeId());
                EXPECT_EQ(got[i][j], want[i][j]);
            }
    }
}

// A billing document without a customer (converted data) first among the lines without a
// salesman, as the embedded engine sorts a missing code, on both engines.
TEST_F(SalesmanReconciliation, ADocumentWithoutACustomerComesFirstAmongTheLinesWithoutASalesman)
{
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月) VALUES ('B6', 'C09', '11311'), ('B9', NULL, '11311')"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S6', '1131101', 'C09')"));
    for (const char* doc : {"B6", "B9"})
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 紙品代號, 令數, 小計, 說明) "
                   "VALUES (?, 1, 'S6', 1, '銷貨', 'P1', 1, 100, ?)"),
                 {S(doc), S(doc)});
    const ReceivableStatement st = SalesmanReconciliationStatement({S("1131101"), S("1131101"), {}});
    QStringList got;
    for (const db::Row& r : c().query(st.sql, st.params)) got << r.text(S("說明"));
    EXPECT_EQ(got, (QStringList{S("B9"), S("B6")}));
}

// The billing window opens the report by name on the sale dates and the salesman text, to preview
// it or to print it.
TEST_F(SalesmanReconciliation, OpenedByNameItPreviewsOrPrintsTheLinesAsked)
{
    for (const bool toPrinter : {false, true}) {
        ReportCapture cap;
        ShowNamedFormModal(S("rpt業務員對帳明細"), nullptr, OpenRequest{S("1131110"), S("1131112"), S("李"), nullptr, toPrinter});
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().output, toPrinter ? report::Output::Print : report::Output::Preview);
        EXPECT_EQ(cap.last().doc.texts(S("txt客戶簡稱")), QStringList{S("丙商行")});
        EXPECT_TRUE(rec.empty());
    }
}

// A failed read is reported under "印表錯誤": with the information icon from the billing window,
// the critical one from the listing's own dialog.
TEST_F(SalesmanReconciliation, AFailedReadIsReportedWithEachWaysIcon)
{
    c().exec(S("ALTER TABLE 銷貨出庫明細 RENAME TO 銷貨出庫明細_其它"));
    ReportCapture cap;
    ShowNamedFormModal(S("rpt業務員對帳明細"), nullptr, OpenRequest{S("1131110"), S("1131112"), S(""), nullptr, false});
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    rec.clear();
    open();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(cap.empty());
    c().exec(S("ALTER TABLE 銷貨出庫明細_其它 RENAME TO 銷貨出庫明細"));
}

// The billing window's print page previews or prints the listing of its sale dates and salesman.
TEST_F(SalesmanReconciliation, TheBillingWindowsPrintPagePreviewsOrPrintsIt)
{
    if (!hasForm(S("frm銷貨出庫作業"))) registerSalesForms();
    std::unique_ptr<QWidget> billing(createForm(S("frm銷貨出庫作業")));
    billing->show();
    billing->activateWindow();
    QApplication::setActiveWindow(billing.get());
    ui::settle();
    ui::click(ui::find<QToolButton>(billing.get(), S("print")));
    const char* const boxes[] = {"1131110", "1131112", "李"};
    for (int i = 0; i < 3; ++i) ui::find<QLineEdit>(billing.get(), S("txt列印範圍(%1)").arg(i))->setText(S(boxes[i]));
    for (const auto& [button, output] : {std::pair{"ssc列印", report::Output::Print}, std::pair{"ssc預覽列印", report::Output::Preview}}) {
        ReportCapture cap;
        rec.clear();
        ui::click(ui::find<QPushButton>(billing.get(), S(button)));
        ASSERT_EQ(cap.count(), 1) << button;
        EXPECT_EQ(cap.last().output, output) << button;
        EXPECT_EQ(cap.last().doc.texts(S("txt客戶簡稱")), QStringList{S("丙商行")}) << button;
        EXPECT_TRUE(rec.empty()) << button;
    }
}

} // namespace

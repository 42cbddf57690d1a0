// The monthly billing summary: the dialog's defaults, checks and choices, and the four layouts on
// their page model (groups, page numbers per group, group totals) over the receivables fixture.
#include "FormTest.h"
#include "LookupAnswer.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "ReceivablesFixture.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "finance/Forms.h"
#include "finance/MonthlyBillingLayouts.h"
#include "finance/Receivables.h"
#include "finance/frm每月請款總表.h"
#include "master/Forms.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace monthly_billing_summary_test {
using namespace bt;

namespace {

class MonthlyBillingSummary : public ReceivablesFormTest<frm每月請款總表> {
protected:
    QRadioButton* radio(const char* name) { return ui::find<QRadioButton>(form, S(name)); }
    const report::Document& preview(const char* from, const char* to)
    {
        ui::retype(edit("txt年月_起"), S(from));
        ui::retype(edit("txt年月_末"), S(to));
        m_cap.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        EXPECT_EQ(m_cap.count(), 1) << rec.texts().join('\n').toStdString();
        return m_cap.last().doc;
    }
    static QStringList pageTexts(const report::Document& d, const char* name)
    {
        QStringList out;
        for (const report::Page& p : d.pages) out << p.texts(S(name)).join(S(","));
        return out;
    }
    MessageRecorder rec;
    ReportCapture m_cap;
};

TEST_F(MonthlyBillingSummary, ByMonthOnePageGroupPerMonthWithItsTotals)
{
    open();
    EXPECT_EQ(edit("txt年月_起")->text(), TodayRocDate().left(5));
    EXPECT_EQ(edit("txt年月_末")->text(), TodayRocDate().left(5));
    EXPECT_TRUE(radio("sopt合計算法(0)")->isChecked());
    const report::Document& d = preview("11310", "11312");
    EXPECT_EQ(d.name, S("rpt每月請款總表"));
    EXPECT_EQ(pageTexts(d, "fld請款年月"), QStringList({S("113 年 10 月"), S("113 年 11 月"), S("113 年 12 月")}));
    EXPECT_EQ(pageTexts(d, "txt頁次"), QStringList({S("1"), S("1"), S("1")}));
    EXPECT_EQ(pageTexts(d, "txt客戶代號"), QStringList({S("C02"), S("C01"), S("C01,C02,C03")}));
    EXPECT_EQ(pageTexts(d, "sum總計"), QStringList({S("1,050"), S("2,100"), S("4,200")}));
    EXPECT_EQ(pageTexts(d, "sum折讓"), QStringList({S("0"), S("100"), S("0")}));
    EXPECT_EQ(pageTexts(d, "sum實收金額"), QStringList({S("1,050"), S("1,995"), S("4,200")}));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

TEST_F(MonthlyBillingSummary, SalesmenByPageSumEachCustomerOverTheMonths)
{
    open();
    ui::click(radio("sopt選擇報表(1)"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶"))->text(), S("業 務 員:"));
    auto* paged = ui::find<QCheckBox>(form, S("chk依客戶跳頁"));
    EXPECT_EQ(paged->text(), S("依業務員跳頁"));
    ui::clickBox(paged);
    const report::Document& d = preview("", "");
    EXPECT_EQ(d.name, S("rpt每月請款總表3"));
    // The customer without a salesman first; an empty filter keeps it.
    EXPECT_EQ(pageTexts(d, "Field6"), QStringList({S(""), S("張三"), S("李四")}));
    EXPECT_EQ(pageTexts(d, "txt客戶代號"), QStringList({S("C03"), S("C01"), S("C02")}));
    EXPECT_EQ(pageTexts(d, "txt總計"), QStringList({S("1,050"), S("4,200"), S("2,100")}));
    EXPECT_EQ(d.pages[0].text(S("txt日期_末")), S("99999/99"));
    ExpectPdfExport(*CreateMonthlyBillingLayout({S("11310"), S("11312"), {}, false, 3}), S("rpt每月請款總表3"));

    edit("txt客戶代號")->setText(S("李"));
    const report::Document& one = preview("11301", "11312");
    EXPECT_EQ(pageTexts(one, "txt客戶代號"), QStringList({S("C02")}));
    ui::click(radio("sopt選擇報表(0)"));
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(ui::find<QCheckBox>(form, S("chk依客戶跳頁"))->text(), S("依客戶跳頁"));
    const report::Document& byCustomer = preview("11301", "11312");
    EXPECT_EQ(byCustomer.name, S("rpt每月請款總表1"));
    EXPECT_EQ(pageTexts(byCustomer, "txt請款年月"), QStringList({S("113/11,113/12"), S("113/10,113/12"), S("113/12")}));
}

// The months as typed (keys, then Tab), previewed by month and by salesman with its heading's range:
// open ends, a start after the end, a year end, one month, a year-99 month beside later ones.
TEST_F(MonthlyBillingSummary, PreviewsTheTypedRangeOfMonths)
{
    bill(c(), "C03", "11401", "S6", {{"銷貨", "P01", 1, 1000, 5, "令", S("S6"), 1}});
    bill(c(), "C02", "09912", "S7", {{"銷貨", "P01", 1, 1000, 5, "令", S("S7"), 1}});
    open();
    const QStringList all{S("99 年 12 月"), S("113 年 10 月"), S("113 年 11 月"), S("113 年 12 月"), S("114 年 1 月")};
    const struct {
        const char *from, *to;
        QStringList months;   // by month: one page group a month; none: nothing to print
        const char *shownFrom, *shownTo;
        const char* message = nullptr;
    } cases[] = {
        {"11312", "", {S("113 年 12 月"), S("114 年 1 月")}, "113/12", "99999/99"},
        {"", "11310", {S("99 年 12 月"), S("113 年 10 月")}, "", "113/10"},
        {"", "", all, "", "99999/99"},
        {"11312", "11311", {}, "", "", "查無任何資料!"},
        {"11312", "11401", {S("113 年 12 月"), S("114 年 1 月")}, "113/12", "114/01"},
        {"11311", "11311", {S("113 年 11 月")}, "113/11", "113/11"},
        {"9912", "11310", {S("99 年 12 月"), S("113 年 10 月")}, "99/12", "113/10"},
        {"11301", "11300", {}, "", "", "「請款年月」輸入錯誤!"},
    };
    for (const bool bySalesman : {false, true}) {
        ui::click(radio(bySalesman ? "sopt選擇報表(1)" : "sopt選擇報表(0)"));
        if (bySalesman) ui::clickBox(ui::find<QCheckBox>(form, S("chk依客戶跳頁")));
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(bySalesman ? "by salesman " : "by month ") + k.from + "～" + k.to);
            ui::retype(edit("txt年月_起"), S(k.from));
            ui::key(edit("txt年月_起"), Qt::Key_Tab);
            ui::retype(edit("txt年月_末"), S(k.to));
            ui::key(edit("txt年月_末"), Qt::Key_Tab);
            m_cap.clear();
            rec.clear();
            ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
            if (k.message) {
                EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
                EXPECT_TRUE(m_cap.empty());
                continue;
            }
            EXPECT_EQ(rec.texts(), QStringList());
            ASSERT_EQ(m_cap.count(), 1);
            const report::Document& d = m_cap.last().doc;
            if (!bySalesman) {
                EXPECT_EQ(pageTexts(d, "fld請款年月"), k.months);
                continue;
            }
            EXPECT_EQ(d.name, S("rpt每月請款總表3"));
            EXPECT_EQ((QStringList{d.pages[0].text(S("txt日期_起")), d.pages[0].text(S("txt日期_末"))}),
                      (QStringList{S(k.shownFrom), S(k.shownTo)}));
        }
    }
}

// A month whose customers fill three pages prints its heading on each with 頁次 1, 2, 3 and its
// totals once, under its last customer; the next month starts a page of its own at 1.
TEST_F(MonthlyBillingSummary, AMonthOverThreePagesNumbersThemAndTheNextMonthStartsAtOne)
{
    const int customers = 60;
    for (int i = 1; i <= customers; ++i) {
        const QString code = S("M%1").arg(i, 2, 10, QChar('0'));
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES (?, ?, 5)"), {code, S("客戶") + code});
        bill(c(), code.toUtf8().constData(), "11309", "SM", {{"銷貨", "P01", 1, 100, 5, "令", S("SM%1").arg(i), 1}});
    }
    open();
    const report::Document& d = preview("11309", "11310");
    ASSERT_EQ(d.name, S("rpt每月請款總表"));
    ASSERT_GE(d.pageCount(), 4);
    const int monthPages = d.pageCount() - 1;
    ASSERT_GE(monthPages, 3);
    QStringList numbers;
    for (int p = 1; p <= monthPages; ++p) numbers << QString::number(p);
    numbers << S("1");
    EXPECT_EQ(pageTexts(d, "txt頁次"), numbers);
    QStringList months, totals;
    for (int p = 0; p < monthPages; ++p) {
        months << S("113 年 9 月");
        totals << (p + 1 < monthPages ? QString() : S("6,300"));
    }
    EXPECT_EQ(pageTexts(d, "fld請款年月"), months << S("113 年 10 月"));
    EXPECT_EQ(pageTexts(d, "sum總計"), totals << S("1,050"));
    EXPECT_EQ(d.texts(S("txt客戶代號")).size(), customers + 1);
    EXPECT_EQ(d.pages.back().texts(S("txt客戶代號")), QStringList({S("C02")}));
}

// By customer: a customer of one month first, one whose months run onto a second page, and one of
// one month without a salesman last: each customer's pages numbered from 1 under its code, its
// totals on its last page only; one customer's one month prints and exports on one page.
TEST_F(MonthlyBillingSummary, ByCustomerEachCustomersPagesNumberFromOneAndTotalOnItsLast)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率) VALUES ('C00', '甲商行', 5)"));
    bill(c(), "C00", "11309", "SX", {{"銷貨", "P01", 1, 1000, 5, "令", S("SX"), 1}});
    for (int i = 0; i < 40; ++i) {
        const QString month = S("1%1%2").arg(10 + i / 12).arg(i % 12 + 1, 2, 10, QChar('0'));
        bill(c(), "C01", month.toUtf8().constData(), "SY", {{"銷貨", "P01", 1, 1000, 5, "令", S("SY%1").arg(i), 1}});
    }
    const report::Document d = CreateMonthlyBillingLayout({.monthFrom = S("11001"), .monthTo = S("11312"), .layout = 1})->run();
    ASSERT_EQ(d.name, S("rpt每月請款總表1"));
    ASSERT_EQ(d.pageCount(), 5);
    EXPECT_EQ(pageTexts(d, "txt客戶代號"), QStringList({S("C00"), S("C01"), S("C01"), S("C02"), S("C03")}));
    EXPECT_EQ(pageTexts(d, "txt頁次"), QStringList({S("1"), S("1"), S("2"), S("1"), S("1")}));
    EXPECT_EQ(pageTexts(d, "sum總計"), QStringList({S("1,050"), QString(), S("46,200"), S("2,100"), S("1,050")}));
    EXPECT_EQ(d.pages[1].texts(S("txt請款年月")).size() + d.pages[2].texts(S("txt請款年月")).size(), 42);
    EXPECT_EQ(d.pages[2].texts(S("txt請款年月")).back(), S("113/12"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();

    auto one = CreateMonthlyBillingLayout({.monthFrom = S("11312"), .monthTo = S("11312"), .filter = S("丙"), .layout = 1});
    const report::Document single = one->run();
    ASSERT_EQ(single.pageCount(), 1);
    EXPECT_EQ(single.texts(S("txt請款年月")), QStringList{S("113/12")});
    EXPECT_EQ(single.pages[0].text(S("txt頁次")), S("1"));
    EXPECT_EQ(single.texts(S("sum總計")), QStringList{S("1,050")});
    ExpectPdfExport(*one, S("rpt每月請款總表1"));
}

// The customers with receivables: code and short name matched on any part, the index code only
// whole; a text that matches none lists them all, and a customer without receivables never shows.
TEST_F(MonthlyBillingSummary, TheReceivableCustomersLookupMatchesTheIndexCodeOnlyWhole)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = '甲紙' WHERE 客戶代號 = 'C02'"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼) VALUES ('C09', '甲紙業', '甲')"));
    const auto codes = [&](const char* key) {
        QStringList out;
        for (const db::Row& r : ReceivableCustomerLookup(c(), S(key))) out << r.text(0);
        return out;
    };
    const QStringList all{S("C01"), S("C02"), S("C03")};
    EXPECT_EQ(codes(""), all);
    EXPECT_EQ(codes("甲紙"), QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(codes("甲"), QStringList{S("C01")});
    EXPECT_EQ(codes("0"), all);
    EXPECT_EQ(codes("無此客戶"), all);
}

// The filter's lookup follows the report: the customers with receivables or the staff, opened on the
// box's text; the chosen row's name fills the box, and a lookup left without a choice keeps it.
TEST_F(MonthlyBillingSummary, TheFilterLookupFollowsTheReportAndFillsTheName)
{
    if (!hasForm(S("frm人員輔助視窗"))) registerMasterForms();
    open();
    struct Case {
        const char* report;
        const char* lookup;
        QStringList chosen;
        const char* shown;
    };
    for (const Case& k : {Case{"sopt選擇報表(0)", "frm客戶輔助視窗_有帳", {S("C01"), S("甲紙行")}, "甲紙行"},
                          Case{"sopt選擇報表(1)", "frm人員輔助視窗", {S("E01"), S("張三")}, "張三"}}) {
        SCOPED_TRACE(k.lookup);
        ui::click(radio(k.report));
        edit("txt客戶代號")->setText(S("X"));
        edit("txt年月_起")->setFocus();
        QString name, key;
        ui::whenModal([&](QWidget* w) {
            name = w->objectName();
            key = test::lookupKey(w);
            test::answerLookup(w, {});
        });
        ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
        EXPECT_EQ(name, S(k.lookup));
        EXPECT_EQ(key, S("X"));
        EXPECT_EQ(edit("txt客戶代號")->text(), S("X"));
        ui::whenModal([&](QWidget* w) { test::answerLookup(w, k.chosen); });
        ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
        EXPECT_EQ(edit("txt客戶代號")->text(), S(k.shown));
        EXPECT_EQ(form->focusWidget(), edit("txt客戶代號"));
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
    }
    // Another report empties the filter: a salesman's name never filters the customers.
    ui::click(radio("sopt選擇報表(0)"));
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
}

TEST_F(MonthlyBillingSummary, MonthsAreCheckedAndTheMultiplicationMethodIsTheSettingsDefault)
{
    EditLogin([](LoginSettings& s) { s.switches.billTotalByMultiply = S("1"); });
    open();
    EXPECT_TRUE(radio("sopt合計算法(1)")->isChecked());
    EXPECT_FALSE(ui::find<QWidget>(form, S("Picture2(1)"))->isVisible());
    for (const char* bad : {"113", "11313", "1-312"}) {
        rec.clear();
        ui::retype(edit("txt年月_起"), S(bad));
        ui::click(ui::find<QPushButton>(form, S("ssc列印")));
        EXPECT_EQ(rec.texts(), QStringList{S("「請款年月」輸入錯誤!")}) << bad;
        EXPECT_TRUE(m_cap.empty());
    }
    rec.clear();
    ui::retype(edit("txt年月_起"), S("9912"));
    ui::retype(edit("txt年月_末"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(edit("txt年月_起")->text(), S("09912"));
    ASSERT_EQ(m_cap.count(), 1) << rec.texts().join('\n').toStdString();
    // Read from 每月請款_用乘: customers without a tax rate type are totalled without tax.
    EXPECT_EQ(m_cap.last().doc.pages.back().texts(S("txt總計")), QStringList({S("2,000"), S("1,000"), S("1,000")}));
    ui::retype(edit("txt年月_起"), S("11401"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
}

// The aging detail: each month on pages of its own, the customer's contact data, a month's totals
// in a band of their own height.
TEST_F(MonthlyBillingSummary, TheAgingDetailListsEachMonthWithTheCustomersContact)
{
    c().exec(S("UPDATE 客戶資料 SET 聯絡人 = '陳小姐', 收款日期 = '10', 月數 = '2' WHERE 客戶代號 = 'C02'"));
    MonthlyBillingLayout layout({S("11310"), S("11312"), S("2"), false, 4});   // codes C02 and the like
    EXPECT_EQ(layout.groupFooter(1).height, 585) << "the month's totals band is deeper than the billing summaries'";
    const report::Document d = layout.run();
    EXPECT_EQ(d.name, S("rpt應收款明細表"));
    EXPECT_EQ(pageTexts(d, "fld請款年月"), QStringList({S("113 年 10 月"), S("113 年 12 月")}));
    EXPECT_EQ(pageTexts(d, "txt聯絡人"), QStringList({S("陳小姐"), S("陳小姐")}));
    EXPECT_EQ(pageTexts(d, "txt月數"), QStringList({S("2"), S("2")}));
    EXPECT_EQ(pageTexts(d, "sum合計"), QStringList({S("1,000"), S("1,000")}));
    EXPECT_EQ(pageTexts(d, "sum總計"), QStringList({S("1,050"), S("1,050")}));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
}

// The salesman summary sums the cost of the billed goods as the view does; the other layouts and
// the aging leave it out (it is never printed) and keep every other column.
TEST_F(MonthlyBillingSummary, OnlyTheSalesmanSummaryReadsTheCostAndEveryOtherColumnIsTheViews)
{
    c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = '12.5'"));
    const auto rows = [&](const ReceivableStatement& s) { return c().query(s.sql, s.params); };
    const db::Rows bySalesman = rows(MonthlyBillingStatement({S("11301"), S("11312"), {}, false, 3}));
    const db::Rows viewCost = c().query(S("SELECT 客戶代號, SUM(成本) FROM 每月請款 WHERE 請款年月 >= '11301' AND 請款年月 <= '11312' "
                                          "GROUP BY 客戶代號 ORDER BY 客戶代號"));
    ASSERT_EQ(bySalesman.size(), viewCost.size());
    double costs = 0;
    for (const db::Row& v : viewCost) {
        costs += std::abs(v.number(1));
        for (const db::Row& s : bySalesman)
            if (s.text(S("客戶代號")) == v.text(0)) EXPECT_DOUBLE_EQ(s.number(S("成本")), v.number(1)) << v.text(0).toStdString();
    }
    EXPECT_GT(costs, 0);

    const db::Rows byMonth = rows(MonthlyBillingStatement({S("11301"), S("11312"), {}, false, 0}));
    const db::Rows view = c().query(S("SELECT * FROM 每月請款 WHERE 請款年月 >= '11301' AND 請款年月 <= '11312' ORDER BY 請款年月, 客戶代號"));
    ASSERT_EQ(byMonth.size(), view.size());
    for (size_t i = 0; i < view.size(); ++i) {
        EXPECT_EQ(byMonth[i].text(S("客戶代號")) + byMonth[i].text(S("請款年月")), view[i].text(S("客戶代號")) + view[i].text(S("請款年月")));
        for (const char* col : {"合計", "稅額", "總計", "折讓", "實收金額", "已收金額", "未收金額"})
            EXPECT_DOUBLE_EQ(byMonth[i].number(S(col)), view[i].number(S(col))) << col;
    }
}

// The salesman summary sums each customer's documents, write-offs and goods' cost over the months
// at once: its lines are the saved query's months summed per salesman and customer, column by
// column, with a document without a customer, a customer not on file, a line priced by the pound
// and one of a product not on file, documents and write-offs before, on and after the range's ends,
// and the salesman filter.
TEST_F(MonthlyBillingSummary, TheSalesmanSummaryIsTheSavedQuerysMonthsSummed)
{
    c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = '12.5'"));
    const struct {
        const char *doc, *customer, *month;
        double total, tax;
    } docs[] = {{"X1", nullptr, "11312", 300, 15}, {"X2", "C09", "11311", 400, 20}, {"X3", "C01", "11401", 800, 40},
                {"X4", "C03", "11301", 200, 10}, {"X5", "C02", "11212", 100, 5}};
    for (const auto& d : docs)
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES (?, ?, ?, ?, ?, ?)"),
                 {S(d.doc), d.customer ? QVariant(S(d.customer)) : QVariant(), S(d.month), d.total, d.tax, d.total + d.tax});
    const struct {
        const char *doc, *kind, *product, *priceUnit;
        int seq;
        double reams, weight;
    } lines[] = {{"X2", "銷貨", "P01", "磅", 1, 2, 30}, {"X2", "銷退", "ZZ", "令", 2, 1, 0}, {"X2", "銷退", "P01", "令", 3, 0.5, 0},
                 {"X3", "銷貨", "P01", "令", 1, 4, 0},  {"X4", "銷貨", "P01", "令", 1, 1.5, 0}, {"X1", "銷貨", "P01", "令", 1, 8, 0}};
    for (const auto& l : lines)
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 單別, 紙品代號, 計價單位, 令數, 令重) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {S(l.doc), l.seq, S(l.kind), S(l.product), S(l.priceUnit), l.reams, l.weight});
    const struct {
        const char* doc;
        int seq;
        double paid, allowance, tax;
    } writeOffs[] = {{"X2", 1, 150, 25, 1.25}, {"X2", 2, 50, 0, 0}, {"X3", 1, 800, 0, 0}, {"X4", 1, 100, 10, 0.5}, {"X5", 1, 105, 0, 0}};
    for (const auto& w : writeOffs)
        c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 出庫單號, 本次沖帳, 折讓金額, 折讓稅額) VALUES ('R9', ?, ?, ?, ?, ?)"),
                 {w.seq + 10 * int(&w - writeOffs), S(w.doc), w.paid, w.allowance, w.tax});
    const struct {
        const char *from, *to, *filter;
        int rows;
    } cases[] = {{"11301", "11312", "", 4}, {"", "", "", 4}, {"11311", "11311", "張", 1}, {"11312", "11401", "E0", 2}, {"11301", "11312", "無", 0}};
    const QStringList sums = {S("合計"), S("稅額"), S("總計"), S("成本"), S("折讓"), S("折讓稅額"), S("實收金額"), S("已收金額"), S("未收金額")};
    for (const auto& k : cases) {
        const std::string label = std::string(k.from) + "-" + k.to + " " + k.filter;
        const ReceivableStatement st = MonthlyBillingStatement({S(k.from), S(k.to), S(k.filter), false, 3});
        const db::Rows got = c().query(st.sql, st.params);
        QString saved = S("SELECT 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱");
        for (const QString& col : sums) saved += S(", SUM(%1) AS %1").arg(col);
        saved += S(" FROM 每月請款 WHERE 請款年月 >= ? AND 請款年月 <= ?");
        db::Params params{S(k.from), QString(k.to).isEmpty() ? S("9999999") : S(k.to)};
        if (*k.filter) {
            saved += S(" AND (業務員代號 LIKE ? OR 業務員名稱 LIKE ?)");
            params.insert(params.end(), {S("%") + S(k.filter) + S("%"), S("%") + S(k.filter) + S("%")});
        }
        saved += S(" GROUP BY 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱 ORDER BY COALESCE(業務員代號, ''), 客戶代號");
        const db::Rows want = c().query(saved, params);
        EXPECT_EQ(want.size(), k.rows) << label;
        ASSERT_EQ(got.size(), want.size()) << label;
        for (int i = 0; i < want.size(); ++i) {
            for (const char* col : {"業務員代號", "業務員名稱", "客戶代號", "客戶簡稱"}) {
                EXPECT_EQ(got[i].isNull(S(col)), want[i].isNull(S(col))) << label << " " << col << " of row " << i;
                EXPECT_EQ(got[i].text(S(col)), want[i].text(S(col))) << label << " " << col << " of row " << i;
            }
            for (const QString& col : sums)
                EXPECT_DOUBLE_EQ(got[i].number(col), want[i].number(col)) << label << " " << col.toStdString() << " of row " << i;
        }
    }
}

// The multiplication method reads the documents of the months as the other method does: every
// layout's rows and columns equal 每月請款_用乘's, for each tax rate type and month range.
TEST_F(MonthlyBillingSummary, TheMultiplicationMethodEqualsItsViewOnEveryLayout)
{
    c().exec(S("UPDATE 紙品資料 SET 進貨牌價 = '12.5'"));
    c().exec(S("UPDATE 客戶資料 SET 稅率別 = '外稅' WHERE 客戶代號 = 'C01'"));
    c().exec(S("UPDATE 客戶資料 SET 稅率別 = '內稅', 發票稅率 = 5 WHERE 客戶代號 = 'C02'"));
    const struct {
        const char *from, *to;
        int layout;
        const char* order;
    } cases[] = {{"11301", "11312", 0, "請款年月, 客戶代號"},
                 {"11311", "11312", 1, "客戶代號, 請款年月"},
                 {"11310", "", 2, "請款年月, COALESCE(業務員代號, ''), 客戶代號"},
                 {"11312", "11312", 0, "請款年月, 客戶代號"}};
    for (const auto& k : cases) {
        const ReceivableStatement s = MonthlyBillingStatement({S(k.from), S(k.to), {}, true, k.layout});
        const db::Rows got = c().query(s.sql, s.params);
        const db::Rows view = c().query(S("SELECT * FROM 每月請款_用乘 WHERE 請款年月 >= ? AND 請款年月 <= ? ORDER BY ") + S(k.order),
                                        {S(k.from), QString(k.to).isEmpty() ? S("9999999") : S(k.to)});
        ASSERT_EQ(got.size(), view.size()) << k.from << k.layout;
        ASSERT_GT(view.size(), 0);
        for (int i = 0; i < view.size(); ++i)
            for (const QString& col : view.columns()) {
                if (col == S("成本")) continue;   // summed by the salesman summary only
                if (view[i].value(col).typeId() == QMetaType::QString)
                    EXPECT_EQ(got[i].text(col), view[i].text(col)) << col.toStdString() << " " << k.from << k.layout;
                else
                    EXPECT_DOUBLE_EQ(got[i].number(col), view[i].number(col)) << col.toStdString() << " " << k.from << k.layout;
            }
    }
    const ReceivableStatement s = MonthlyBillingStatement({S("11301"), S("11312"), {}, true, 3});
    const db::Rows bySalesman = c().query(s.sql, s.params);
    const db::Rows view = c().query(S("SELECT 客戶代號, SUM(總計), SUM(稅額), SUM(成本) FROM 每月請款_用乘 "
                                      "WHERE 請款年月 >= '11301' AND 請款年月 <= '11312' GROUP BY 客戶代號 ORDER BY 客戶代號"));
    ASSERT_EQ(bySalesman.size(), view.size());
    for (const db::Row& v : view)
        for (const db::Row& g : bySalesman)
            if (g.text(S("客戶代號")) == v.text(0)) {
                EXPECT_DOUBLE_EQ(g.number(S("總計")), v.number(1)) << v.text(0).toStdString();
                EXPECT_DOUBLE_EQ(g.number(S("稅額")), v.number(2)) << v.text(0).toStdString();
                EXPECT_DOUBLE_EQ(g.number(S("成本")), v.number(3)) << v.text(0).toStdString();
            }
}

// A tax included at -100% divides by nothing: that customer's months have no amount before tax,
// all of it tax, and the summary of every customer still prints, on either engine.
TEST_F(MonthlyBillingSummary, ATaxIncludedAtMinusAHundredPercentLeavesNothingBeforeTax)
{
    c().exec(S("UPDATE 客戶資料 SET 稅率別 = '內稅', 發票稅率 = -100 WHERE 客戶代號 = 'C02'"));
    open();
    ui::click(radio("sopt合計算法(1)"));
    const report::Document& d = preview("11310", "11310");
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
    EXPECT_EQ(pageTexts(d, "txt客戶代號"), QStringList({S("C02")}));
    const ReceivableStatement s = MonthlyBillingStatement({S("11310"), S("11310"), {}, true, 0});
    for (const db::Rows& rows : {c().query(s.sql, s.params), c().query(S("SELECT * FROM 每月請款_用乘 WHERE 請款年月 = '11310'"))}) {
        ASSERT_EQ(rows.size(), 1);
        EXPECT_DOUBLE_EQ(rows[0].number(S("合計")), 0);
        EXPECT_DOUBLE_EQ(rows[0].number(S("稅額")), 1000);
        EXPECT_DOUBLE_EQ(rows[0].number(S("總計")), 1000);
    }
}

// The twelve months of a year read one by one print what the year prints: on every layout and by
// either total method, each amount column's lines and group sums over the months add up to the
// year's (the salesman summary's customer lines sum their months).
TEST_F(MonthlyBillingSummary, TheTwelveMonthsReadAloneAddUpToTheYear)
{
    const auto figures = [](const report::Document& d) {
        std::map<QString, double> out;
        for (const char* column : {"合計", "稅額", "總計", "折讓", "折讓稅額", "實收金額"})
            for (const char* prefix : {"txt", "sum"})
                for (const QString& t : d.texts(S(prefix) + S(column)))
                    out[S(prefix) + S(column)] += db::jetVal(QString(t).remove(QLatin1Char(',')));
        return out;
    };
    for (const bool multiply : {false, true})
        for (const int layout : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(layout) + (multiply ? " multiplied" : " added"));
            const std::map<QString, double> year = figures(CreateMonthlyBillingLayout({S("11301"), S("11312"), {}, multiply, layout})->run());
            ASSERT_GT(year.at(S("sum總計")), 0);
            std::map<QString, double> months;
            for (int m = 1; m <= 12; ++m) {
                const QString month = S("113%1").arg(m, 2, 10, QLatin1Char('0'));
                for (const auto& [name, value] : figures(CreateMonthlyBillingLayout({month, month, {}, multiply, layout})->run()))
                    months[name] += value;
            }
            for (const auto& [name, value] : year) EXPECT_NEAR(months[name], value, 1e-6) << name.toStdString();
        }
}

} // namespace

} // namespace monthly_billing_summary_test

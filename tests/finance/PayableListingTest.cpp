// The receivable and payable listings: the unpaid receivables listing and the vendor payables
// detail, their selections, their page models against the monthly queries, and their dialogs.
#include "DbFixture.h"
#include "FormTest.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Table.h"
#include "finance/Forms.h"
#include "report/LayoutRegistry.h"
#include "finance/PayableListings.h"
#include "finance/Receivables.h"
#include "finance/frm廠商應付明細.h"
#include "finance/frm未收款明細表.h"
#include "finance/frm應付帳齡分析.h"
#include "finance/frm每月付款總表.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Takes the table name as a UTF-8 literal and turns it into a QString with S(), so the seeding
// code below can write table and column names as plain literals.
void row(db::Connection& c, const char* table, const Values& values) { test::InsertRow(c, S(table), values); }

// Billed lines of two customers, one paid in full, one in part.
void prepareBilledLines(db::Connection& c)
{
    // C02's short name contains C01's whole short name. A search for that piece must therefore
    // find both customers, while a search for the code C02 finds one.
    row(c, "客戶資料", {{"客戶代號", S("C01")}, {"客戶簡稱", S("大同")}});
    row(c, "客戶資料", {{"客戶代號", S("C02")}, {"客戶簡稱", S("中華大同")}});
    // Amounts include tax. The second line is received in full (2100 of 2100) and the third in
    // part (200 of 525), so three lines stay open with 1050 + 325 + 4200 = 5575. The tests below
    // count on these figures, so a change here moves their expected totals.
    const struct {
        const char* billing;
        int seq;
        const char* sale;
        int saleSeq;
        double amount, received, weight;
    } lines[] = {{"1130131001", 1, "1130105001", 1, 1050, 0, 80},
                 {"1130131001", 2, "1130105001", 2, 2100, 2100, 80},
                 {"1130131001", 3, "1130106001", 1, 525, 200, 0},
                 {"1130228001", 1, "1130205001", 1, 4200, 0, 120}};
    // The stored subtotal and tax are worked back from the gross amount at five per cent: 1050
    // becomes 1000 and 50. A weight of 0 is stored as null, not as zero, which gives the listing
    // one line whose weight is missing.
    for (const auto& l : lines)
        row(c, "銷貨出庫明細", {{"出庫單號", S(l.billing)}, {"序", l.seq}, {"銷貨單號", S(l.sale)}, {"銷貨序", l.saleSeq},
                                {"單別", S("銷貨")}, {"紙品代號", S("P1")}, {"紙品名稱", S("道林紙")},
                                {"基重", l.weight ? QVariant(l.weight) : QVariant()}, {"小計", l.amount / 1.05},
                                {"稅額", l.amount - l.amount / 1.05}, {"合計", l.amount}, {"已收金額", l.received}});
    // The sale date is the first seven characters of the sale number, so 1130105001 is dated
    // 1130105. The selection by sales date relies on these rows, since the billing lines carry no
    // date themselves.
    for (const char* sale : {"1130105001", "1130106001", "1130205001"})
        row(c, "銷貨資料", {{"銷貨單號", S(sale)}, {"銷貨日期", S(sale).left(7)}});
    // Customer and billing month are set on the document, not on its lines: C01's three lines fall
    // in 11301 and C02's one line in 11302.
    row(c, "銷貨出庫資料", {{"出庫單號", S("1130131001")}, {"客戶代號", S("C01")}, {"請款年月", S("11301")}});
    row(c, "銷貨出庫資料", {{"出庫單號", S("1130228001")}, {"客戶代號", S("C02")}, {"請款年月", S("11302")}});
}

// One intake document with its lines. The month may be empty, which stands for an intake not yet
// given a payment month, and the line amounts are positive for returns as well.
struct Intake {
    const char *number, *date, *vendor, *month;
    std::vector<std::tuple<int, const char*, double, double>> lines;   // 序, 單別, 小計, 稅額
};

// Intake pricing of two vendors over two payment months, a return, a payment with an allowance.
void preparePayables(db::Connection& c)
{
    // The two vendors have a short name and a longer full name. The selection searches by the
    // short one here, while the detail listing's heading prints the full one after the code.
    row(c, "廠商資料", {{"廠商代號", S("V01")}, {"廠商簡稱", S("正隆")}, {"廠商全銜", S("正隆紙業股份有限公司")}});
    row(c, "廠商資料", {{"廠商代號", S("V02")}, {"廠商簡稱", S("永豐")}, {"廠商全銜", S("永豐餘")}});
    // V01 has two intakes in 11301 and one in 11302, V02 has one in 11301 and one with no month.
    // That makes three vendor months in all. The half in 12345.5 is there to show rounding in the
    // printed whole amounts.
    const Intake intakes[] = {
        {"1130110001", "1130110", "V01", "11301", {{1, "進貨", 1000, 50}, {2, "退貨", 200, 10}}},
        {"1130115001", "1130115", "V01", "11301", {{1, "進貨", 12345.5, 617}}},
        {"1130210001", "1130210", "V01", "11302", {{1, "進貨", 3000, 150}}},
        {"1130112001", "1130112", "V02", "11301", {{1, "進貨", 500, 25}}},
        {"1130113001", "1130113", "V02", "", {{1, "進貨", 70, 0}}},
    };
    // Each intake's lines are written first and summed on the way, so the document row after them
    // can hold totals that agree with its lines.
    for (const Intake& in : intakes) {
        double net = 0, tax = 0;
        for (const auto& [seq, kind, amount, lineTax] : in.lines) {
            // A return counts against the document. For 1130110001 this gives a net of 1000 - 200
            // = 800 and a tax of 50 - 10 = 40, hence 840 after tax.
            const double sign = QString::fromUtf8(kind) == S("退貨") ? -1 : 1;
            net += sign * amount;
            tax += sign * lineTax;
            // The line keeps its amounts unsigned, also for a return; only the kind tells that it
            // is one. The minus sign on the printed listing must therefore come from the listing
            // itself.
            row(c, "進料入庫明細", {{"入庫單號", S(in.number)}, {"序", seq}, {"進貨序", seq}, {"單別", S(kind)},
                                    {"紙品代號", S("P1")}, {"紙品名稱", S("道林紙")}, {"基重", 80.0}, {"令數", 12.5},
                                    {"單價", 1234.0}, {"小計", amount}, {"稅額", lineTax}, {"合計", amount + lineTax}});
        }
        // The document row holds the signed sums. The line rows alone would leave the vendor, the
        // date and the payment month unknown, as these are stored here.
        row(c, "進料入庫資料", {{"入庫單號", S(in.number)}, {"入庫日期", S(in.date)}, {"廠商代號", S(in.vendor)},
                                {"付款年月", S(in.month)}, {"總計", net}, {"稅額", tax}, {"稅後金額", net + tax}});
    }
    // Settles part of V01's first intake: 500 paid, with an allowance of 100 and 5 of allowance
    // tax. The allowance lowers the amount payable for January by 105, which the monthly payments
    // test checks.
    row(c, "付款銷帳明細", {{"付款單號", S("1130301001")}, {"序", 1}, {"入庫單號", S("1130110001")},
                            {"原本次沖帳", 500.0}, {"原折讓金額", 100.0}, {"原折讓稅額", 5.0}});
}

// Fixture for the listings' statements, their page models and the dialogs that are created by
// name. Each test seeds the rows it needs, since SetUp puts in none.
class PayableListingTest : public test::DbTest {
protected:
    // The base set-up runs first. The finance forms and layouts are then registered only if a
    // layout known to come with them cannot be created yet, so tests sharing one process do not
    // register them again.
    void SetUp() override
    {
        test::DbTest::SetUp();
        if (!report::createLayout(S("rpt大宗郵件明細"))) registerFinanceForms();
    }
};

// Every listing dialog's one tool button: 離開 padded as designed, with its tool tip.
TEST_F(PayableListingTest, EachListingDialogsExitButtonCarriesItsToolTip)
{
    // Pairs each dialog with its expected tool tip. The receivables aging is the one dialog here
    // whose tip does not name the ESC key, so the tips cannot be checked against one common text.
    const std::pair<const char*, const char*> dialogs[] = {
        {"frm請款明細表", "離開(ESC)"},  {"frm未收款明細表", "離開(ESC)"}, {"frm廠商應付明細", "離開(ESC)"},
        {"frm每月付款總表", "離開(ESC)"}, {"frm應付帳齡分析", "離開(ESC)"}, {"frm每月請款總表", "離開(ESC)"},
        {"frm應收帳齡分析", "離開"},      {"frm應收款明細表", "離開(ESC)"}, {"frm應付帳款排行榜", "離開(ESC)"},
        {"frm業務對帳明細", "離開(ESC)"}};
    for (const auto& [name, tip] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> w(createForm(S(name)));
        ASSERT_TRUE(w);
        // The action is looked up by its object name, which is thus part of what every listed
        // dialog must keep. The assertion after it guards the two dereferences that follow.
        auto* exit = w->findChild<QAction*>(S("exit"));
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->text(), S("   離開   "));
        EXPECT_EQ(exit->toolTip(), S(tip));
    }
}

// Runs the statement alone, without layout or dialog, so a wrong selection shows up here apart
// from any printing. Each case narrows one condition and leaves the others open.
TEST_F(PayableListingTest, UnpaidListingSelectsByBasisNumberAndCustomerText)
{
    prepareBilledLines(c());
    // The filter's fields are, in order: the basis (false for billing months, true for sales
    // dates), the start and end on that basis, the customer text, and the first and last sales
    // number. An empty field sets no limit.
    const struct {
        const char* name;
        UnpaidListingFilter filter;
        QStringList lines;   // 銷貨單號-銷貨序
    } cases[] = {
        {"billing months, paid lines left out", {false, S("11301"), S("11302"), {}, {}, {}},
         {S("1130105001-1"), S("1130106001-1"), S("1130205001-1")}},
        {"an empty end is open", {false, S("11302"), {}, {}, {}, {}}, {S("1130205001-1")}},
        {"sales dates", {true, S("1130106"), S("1130131"), {}, {}, {}}, {S("1130106001-1")}},
        {"customer by code", {false, {}, {}, S("C02"), {}, {}}, {S("1130205001-1")}},
        {"customer by a piece of the short name", {false, {}, {}, S("大同"), {}, {}},
         {S("1130105001-1"), S("1130106001-1"), S("1130205001-1")}},
        {"sales numbers", {false, {}, {}, {}, S("1130106001"), S("1130106001")}, {S("1130106001-1")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const PartyListingStatement st = UnpaidListingStatement(k.filter);
        QStringList got;
        // Sale number and line number together identify a line. The number alone would not do,
        // because 1130105001 has both an open and a paid line.
        for (const db::Row& r : c().query(st.sql, st.params))
            got << r.text(S("銷貨單號")) + S("-") + r.text(S("銷貨序"));
        EXPECT_EQ(got, k.lines);
    }
}

// Checks the printed figures against the seeded lines and then against the stored open items, so
// the listing and the monthly billing cannot drift apart unnoticed.
TEST_F(PayableListingTest, UnpaidListingCountsAndTotalsItsLines)
{
    prepareBilledLines(c());
    // The start is January and the end is left open, so the February line belongs to the listing
    // too.
    rpt未收款明細表1 r({false, S("11301"), {}, {}, {}, {}});
    const report::Document d = r.run();
    EXPECT_EQ(d.texts(S("txt銷貨單號")), (QStringList{S("1130105001"), S("1130106001"), S("1130205001")}));
    // The middle line has no weight stored and prints 0.00, not an empty box.
    EXPECT_EQ(d.texts(S("txt基重")), (QStringList{S("80.00"), S("0.00"), S("120.00")}));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("3")});
    // 1050 + 525 + 4200 = 5775. The paid line's 2100 would bring it to 7875, so this figure also
    // shows that the line is left out of the sums and not just out of the rows.
    EXPECT_EQ(d.texts(S("txt應收總計合計")), QStringList{S("5,775")});
    EXPECT_EQ(d.texts(S("txt已收金額合計")), QStringList{S("200")});
    // The receivable total less what was received on the listed lines: 5775 - 200 = 5575. The 2100
    // received on the unlisted line must not enter either side.
    EXPECT_EQ(d.texts(S("txt未收金額合計")), QStringList{S("5,575")});
    EXPECT_EQ(d.texts(S("txt日期_起")).value(0), S("113/01"));
    // An open end is printed as the limit that stands for it: seven nines, split like a month
    // before the last two digits, give 99999/99.
    EXPECT_EQ(d.texts(S("txt日期_末")).value(0), S("99999/99"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    // The listed open amounts are what the monthly billing has open, less the unbilled rest.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT SUM(未收金額) FROM 銷貨未銷明細")).toDouble(), 5575);
}

// Three vendor months must give three pages: V01 in 11301, V01 in 11302 and V02 in 11301. The
// expected totals are read from the monthly query instead of being written out, so the two sources
// are held to each other.
TEST_F(PayableListingTest, VendorPayablesPrintEachVendorMonthOnItsOwnPagesWithTheMonthlyTotals)
{
    preparePayables(c());
    rpt廠商應付明細 r({S("11301"), S("11302"), {}});
    const report::Document d = r.run();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.setup.orientation, report::Orientation::Landscape);
    // The ordering by vendor and then month is what lets row i be compared with page i. Intakes
    // with an empty month are shut out here because the detail listing does not print them.
    const db::Rows months = c().query(S("SELECT 廠商代號, 付款年月, 合計, 稅額, 總計 FROM 每月付款 "
                                        "WHERE 付款年月 <> '' ORDER BY 廠商代號, 付款年月"));
    ASSERT_EQ(months.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Each vendor month fits on one page in this data, so the page index is also the index of
        // the month row, and the page number printed in each section is 1.
        const report::Page& p = d.pages[size_t(i)];
        SCOPED_TRACE(months[i].text(0).toStdString() + " " + months[i].text(1).toStdString());
        EXPECT_TRUE(p.text(S("txt廠商名稱")).startsWith(months[i].text(0) + S("　")));
        EXPECT_EQ(p.text(S("fld頁次")), S("1"));
        EXPECT_EQ(p.text(S("txt合計")), FormatGrouped(months[i].number(2), 0));
        EXPECT_EQ(p.text(S("txt稅額")), FormatGrouped(months[i].number(3), 0));
        EXPECT_EQ(p.text(S("txt總計")), FormatGrouped(months[i].number(4), 0));
    }
    const report::Page& first = d.pages[0];
    EXPECT_EQ(first.text(S("txt廠商名稱")), S("V01　正隆紙業股份有限公司"));
    EXPECT_EQ(first.text(S("fld請款年月")), S("113 年 1 月"));
    // The return is stored as 200 and printed as -200, and 12345.5 is printed as 12,346. Both are
    // changes made for printing; the stored lines stay unsigned and unrounded.
    EXPECT_EQ(first.texts(S("txt金額")), (QStringList{S("1,000"), S("-200"), S("12,346")}));
    EXPECT_EQ(first.texts(S("txt進貨日期")).value(0), S("113/01/10"));
    EXPECT_EQ(first.texts(S("txt數量")).value(0), S("12.5"));
    EXPECT_EQ(first.texts(S("txt單價")).value(0), S("1,234"));
    // The last page is V02's only one. It is the page on which the intake without a month would
    // appear if the listing let it through, since that intake is V02's.
    EXPECT_FALSE(d.pages[2].containsText(S("1130113001"))) << "a line without payment month is never printed";
    // The month, the lines' dates and amounts and the sums at the listing's 11 points, the sums under their columns.
    const report::Item& total = *first.find(S("txt合計")).front();
    // The first amount line stands for its whole column. Left edges are compared with each other,
    // so the check does not depend on where the page margin lies.
    const report::Item& amount = *first.find(S("txt金額")).front();
    EXPECT_EQ(total.rect.left(), amount.rect.left());
    EXPECT_EQ(total.rect.width(), 915);
    for (const char* name : {"fld請款年月", "txt進貨日期", "txt金額", "Field4", "txt合計", "txt稅額", "txt總計"})
        EXPECT_EQ(first.find(S(name)).front()->font.size, 11) << name;
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(r, S("rpt廠商應付明細"));
}

// A vendor month of two pages counts its pages from 1, the next vendor again from 1; an intake
// without a date prints none, a zero amount prints 0 and halves round away from zero.
TEST_F(PayableListingTest, VendorPayablesCountEachSectionsPagesAndPrintItsEdgeFigures)
{
    // Two vendors of their own keep this test's figures apart from the shared payables data, which
    // it does not load.
    row(c(), "廠商資料", {{"廠商代號", S("V03")}, {"廠商簡稱", S("華紙")}, {"廠商全銜", S("華紙公司")}});
    row(c(), "廠商資料", {{"廠商代號", S("V04")}, {"廠商簡稱", S("榮成")}, {"廠商全銜", S("榮成紙業")}});
    // V03's third intake line is 2.5 and its return 1.5, both exact halves in binary, so the
    // rounding tested is that of the listing and not of a value that merely comes close to a half.
    const struct {
        const char *number, *vendor;
        QVariant date;
        int seq;
        const char* kind;
        double amount;
    } lines[] = {{"1130120001", "V03", QVariant(), 1, "進貨", 100},   // no date: first, and printed without one
                 {"1130121001", "V03", S("1130121"), 1, "進貨", 0},
                 {"1130121001", "V03", S("1130121"), 2, "進貨", 2.5},
                 {"1130121001", "V03", S("1130121"), 3, "退貨", 1.5},
                 {"1130125001", "V04", S("1130125"), 1, "進貨", 700}};
    // Holds each intake's net and also serves as the record of which intakes already have their
    // document row.
    std::map<QString, double> nets;
    // Adds one line and, with the first line of a number, its document row. The payment month is
    // fixed at 11301, so all lines of a vendor end up in one section.
    auto addLine = [&](const QString& number, const QString& vendor, const QVariant& date, int seq, const QString& kind, double amount) {
        row(c(), "進料入庫明細", {{"入庫單號", number}, {"序", seq}, {"進貨序", seq}, {"單別", kind}, {"紙品代號", S("P1")},
                                  {"紙品名稱", S("道林紙")}, {"令數", 1.0}, {"單價", 1.0}, {"小計", amount}, {"稅額", 0.0},
                                  {"合計", amount}});
        // This check has to come before the addition below it. The map's operator[] creates the
        // entry, so in the reverse order the count would never be zero and no document row would
        // be written.
        if (!nets.count(number))
            row(c(), "進料入庫資料", {{"入庫單號", number}, {"入庫日期", date}, {"廠商代號", vendor}, {"付款年月", S("11301")}});
        // Returns are subtracted here, as the line itself was stored with a positive amount.
        nets[number] += kind == S("退貨") ? -amount : amount;
    };
    for (const auto& l : lines) addLine(S(l.number), S(l.vendor), l.date, l.seq, S(l.kind), l.amount);
    // Enough further lines of the same vendor and month for a second page.
    for (int seq = 1; seq <= 40; ++seq) addLine(S("1130131001"), S("V03"), S("1130131"), seq, S("進貨"), 10);
    // The totals are written last, once all lines are known. Tax is zero throughout, so the amount
    // before and after tax is the same net figure.
    for (const auto& [number, net] : nets)
        c().exec(S("UPDATE 進料入庫資料 SET 總計 = ?, 稅額 = 0, 稅後金額 = ? WHERE 入庫單號 = ?"), {net, net, number});

    rpt廠商應付明細 r({S("11301"), S("11301"), {}});
    const report::Document d = r.run();
    // V03 has 4 + 40 lines and needs two pages, V04 has one line and needs one. The assertion
    // stops the test before the pages are indexed.
    ASSERT_EQ(d.pageCount(), 3);
    const struct {
        const char* vendor;
        const char* page;
    } pages[] = {{"V03　華紙公司", "1"}, {"V03　華紙公司", "2"}, {"V04　榮成紙業", "1"}};
    // The second page must repeat vendor and month and carry number 2, and the page after it must
    // start again at 1 although it is the third of the document.
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.pages[i].text(S("txt廠商名稱")), S(pages[i].vendor));
        EXPECT_EQ(d.pages[i].text(S("fld頁次")), S(pages[i].page));
        EXPECT_EQ(d.pages[i].text(S("fld請款年月")), S("113 年 1 月"));
    }
    const report::Page& first = d.pages[0];
    const QStringList numbers = first.texts(S("txt進貨單號"));
    // At least four lines must stand on the first page before its first four are compared. How the
    // remaining forty are spread over the two pages is left open.
    ASSERT_GE(numbers.size(), 4);
    EXPECT_EQ(numbers.mid(0, 4), (QStringList{S("1130120001"), S("1130121001"), S("1130121001"), S("1130121001")}));
    // An empty date yields no text at all, so the list of dates is one shorter than the list of
    // numbers, and its first entry belongs to the second line.
    const QStringList dates = first.texts(S("txt進貨日期"));
    // The first line's date prints nothing: the dates begin with the second line's.
    EXPECT_EQ(dates.size(), numbers.size() - 1);
    EXPECT_EQ(dates.value(0), S("113/01/21"));
    const QStringList amounts = first.texts(S("txt金額"));
    // 2.5 prints 3 and -1.5 prints -2. Rounding halves to the even digit would give 2 for the
    // first, and rounding them upward would give -1 for the second, so the pair allows only
    // rounding away from zero.
    EXPECT_EQ(amounts.mid(0, 4), (QStringList{S("100"), S("0"), S("3"), S("-2")}));
    // The sums close each section once, on its last page, over its own lines.
    EXPECT_TRUE(first.find(S("txt合計")).empty());
    // 100 + 0 + 2.5 - 1.5 + 40 times 10 = 501. Summing the printed, rounded amounts would give 100
    // + 0 + 3 - 2 + 400 = 501 as well, so this figure shows which lines are covered, not the order
    // of rounding and adding.
    EXPECT_EQ(d.pages[1].text(S("txt合計")), S("501"));
    EXPECT_EQ(d.pages[2].text(S("txt合計")), S("700"));
    // The 4 + 40 lines of V03 are all there across its two pages: none is lost or printed twice at
    // the page break.
    EXPECT_EQ(d.pages[0].texts(S("txt金額")).size() + d.pages[1].texts(S("txt金額")).size(), 44);
}

// However many lines a vendor month has, its pages are numbered 1, 2, 3 … to the page its sums fall
// on, also when the sums are carried onto a page of their own.
TEST_F(PayableListingTest, VendorPayablesSumsOnAPageOfTheirOwnKeepTheSectionsPageNumber)
{
    row(c(), "廠商資料", {{"廠商代號", S("V03")}, {"廠商簡稱", S("華紙")}, {"廠商全銜", S("華紙公司")}});
    row(c(), "進料入庫資料", {{"入庫單號", S("1130131001")}, {"入庫日期", S("1130131")}, {"廠商代號", S("V03")}, {"付款年月", S("11301")}});
    // Counts the runs in which the sums had a page to themselves. The check at the end needs it,
    // since otherwise the test could pass without ever having met that case.
    int spilled = 0;
    // The intake grows by one line per round and the listing is run after each. This finds the
    // line count at which the page overflows without writing that count into the test, so a
    // changed row height does not break it.
    for (int seq = 1; seq <= 45; ++seq) {
        row(c(), "進料入庫明細", {{"入庫單號", S("1130131001")}, {"序", seq}, {"進貨序", seq}, {"單別", S("進貨")}, {"紙品代號", S("P1")},
                                  {"紙品名稱", S("道林紙")}, {"令數", 1.0}, {"單價", 10.0}, {"小計", 10.0}, {"稅額", 0.0}, {"合計", 10.0}});
        // Keeps the document's total in step with its lines: after the line numbered seq it is 10
        // times seq, for example 450 after the last.
        c().exec(S("UPDATE 進料入庫資料 SET 總計 = ?, 稅額 = 0, 稅後金額 = ? WHERE 入庫單號 = '1130131001'"), {10.0 * seq, 10.0 * seq});
        const report::Document d = rpt廠商應付明細({S("11301"), S("11301"), {}}).run();
        SCOPED_TRACE(seq);
        // There is a single vendor month, so the page number within the section must equal the
        // page's number within the document on every page, including one that holds only the sums.
        QStringList pages, expected;
        for (const report::Page& p : d.pages) {
            pages << p.text(S("fld頁次"));
            expected << QString::number(p.number);
        }
        EXPECT_EQ(pages, expected);
        // Needed before the last page is taken below, as back() on an empty list is undefined.
        ASSERT_FALSE(d.pages.empty());
        // Adds 1 when the last page has no amount line, which means that the sums were carried
        // over alone.
        spilled += d.pages.back().find(S("txt金額")).empty();
    }
    EXPECT_GT(spilled, 0) << "some count of lines puts the sums on a page of their own";
}

// The column headings of the payables listings, each with its rule under it, over its column.
TEST_F(PayableListingTest, PayablesListingsHeadTheirColumnsUnderTheirOwnNames)
{
    preparePayables(c());
    // Names the four items that make up one column: the heading's label and caption, the rule
    // under it and the field that prints the column's values.
    struct Heading {
        const char *label, *caption, *rule, *field;
    };
    // Some columns are fed by fields with generic names such as Field2 or Field4. The pairing
    // given here is what ties each of them to its heading, so it has to follow any renaming in the
    // layout.
    const std::vector<Heading> vendorPayables = {
        {"Label44", "入庫日期", "Line28", "txt進貨日期"},   {"Label31", "入庫單號", "Line18", "txt進貨單號"},
        {"Label47", "單別", "Line31", "Field2"},           {"Label46", "序", "Line30", "Field3"},
        {"Label40", "紙  品  代  號", "Line24", "txt紙品代號"}, {"Label4", "紙　品　名　稱", "Line10", "txt紙品名稱"},
        {"Label48", "基 重", "Line32", "txt基重"},         {"Label3", "令  數", "Line14", "txt數量"},
        {"Label9", "單   價", "Line16", "txt單價"},        {"Label37", "小    計", "Line22", "txt金額"},
        {"Label49", "稅    額", "Line33", "Field4"},       {"Label50", "稅後金額", "Line34", "Field5"},
        {"Label51", "發票號碼", "Line35", "Field1"},       {"Label45", "說     明", "Line29", "Field6"}};
    const std::vector<Heading> monthlyByVendor = {
        {"Label10", "付款年月", "Line8", "txt付款年月"}, {"Label5", "合　　計", "Line11", "txt合計"},
        {"Label12", "稅　　額", "Line12", "txt稅額"},     {"Label13", "總　　計", "Line13", "txt總計"},
        {"Label20", "折　　讓", "Line14", "txt折讓"},     {"Label23", "折讓稅額", "Line15", "txt折讓稅額"},
        {"Label21", "實付金額", "Line16", "txt實付金額"}};
    rpt廠商應付明細 payables({S("11301"), S("11302"), {}});
    rpt每月付款總表1 monthly({{}, {}, {}});
    // Both layouts go through the same checks by way of their common base. The table stores plain
    // pointers, so the two layouts and the two heading lists above must outlive the loop, which
    // they do as locals of this test.
    const std::pair<report::Layout*, const std::vector<Heading>*> cases[] = {{&payables, &vendorPayables},
                                                                              {&monthly, &monthlyByVendor}};
    for (const auto& [layout, headings] : cases) {
        const report::Document d = layout->run();
        SCOPED_TRACE(d.name.toStdString());
        ASSERT_FALSE(d.pages.empty());
        const report::Page& p = d.pages[0];
        for (const Heading& k : *headings) {
            SCOPED_TRACE(k.label);
            // Exactly one label of that name may stand on the page. A second would mean a heading
            // printed twice, and with none the front() below would have nothing to return.
            ASSERT_EQ(p.find(S(k.label)).size(), 1u);
            const report::Item& label = *p.find(S(k.label)).front();
            EXPECT_EQ(label.text, S(k.caption));
            ASSERT_EQ(p.find(S(k.rule)).size(), 1u) << k.rule;
            const QRectF rule = p.find(S(k.rule)).front()->rect;
            // The rule must begin and end exactly with its label, so widening one without the
            // other fails here.
            EXPECT_EQ(std::pair(rule.left(), rule.right()), std::pair(label.rect.left(), label.rect.right()));
            // Each printed row's field is compared, not just the first, so the column has to keep
            // its left edge all the way down the page.
            for (const report::Item* field : p.find(S(k.field))) EXPECT_EQ(field->rect.left(), label.rect.left());
        }
    }
}

// Counts the lines selected by the two forms of the statement. The form used for printing leaves
// out lines without a payment month, and the one used for the dialog's check keeps them when no
// start is given.
TEST_F(PayableListingTest, VendorPayablesSelectByMonthsAndVendorText)
{
    preparePayables(c());
    // January has V01's two lines and one more, plus V02's one, hence 4. The piece \"01\" finds
    // V01 by its code and all four of its lines. V02 has one line with a month and one without, so
    // it counts 1 for printing and 2 for the check.
    const struct {
        const char* name;
        PayablesFilter filter;
        bool printed;
        int rows;
    } cases[] = {{"one month", {S("11301"), S("11301"), {}}, true, 4},
                 {"open end", {S("11302"), {}, {}}, true, 1},
                 {"vendor by name", {{}, {}, S("永豐")}, true, 1},
                 {"vendor by code piece", {{}, {}, S("01")}, true, 4},
                 {"the dialog's check also counts lines without a month", {{}, {}, S("V02")}, false, 2},
                 {"a start after the end", {S("11302"), S("11301"), {}}, false, 0}};
    // The size alone is compared, as order and content of the rows are covered by the page tests.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const PartyListingStatement st = VendorPayablesStatement(k.filter, k.printed);
        EXPECT_EQ(c().query(st.sql, st.params).size(), k.rows);
    }
}

// A billing document without a customer (converted data) comes first, as the embedded engine sorts
// a missing code, on both engines.
TEST_F(PayableListingTest, UnpaidListingTakesADocumentWithoutACustomerFirst)
{
    // The added document is numbered after the other January billing, and its sale lies after both
    // other January sales. By number it would come last in the month, so its first place can only
    // come from the missing customer.
    prepareBilledLines(c());
    row(c(), "銷貨資料", {{"銷貨單號", S("1130107001")}, {"銷貨日期", S("1130107")}});
    row(c(), "銷貨出庫明細", {{"出庫單號", S("1130131002")}, {"序", 1}, {"銷貨單號", S("1130107001")}, {"銷貨序", 1}, {"單別", S("銷貨")},
                              {"紙品代號", S("P1")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}, {"已收金額", 0.0}});
    // The customer column is left out on purpose, so the row has no code at all.
    row(c(), "銷貨出庫資料", {{"出庫單號", S("1130131002")}, {"請款年月", S("11301")}});
    const PartyListingStatement st = UnpaidListingStatement({false, S("11301"), S("11302"), {}, {}, {}});
    QStringList got;
    for (const db::Row& r : c().query(st.sql, st.params)) got << r.text(S("銷貨單號"));
    EXPECT_EQ(got, (QStringList{S("1130107001"), S("1130105001"), S("1130106001"), S("1130205001")}));
}

// Two lines of one billing document without their sale list by product, also after the first was
// rewritten (to the end of the server's table).
TEST_F(PayableListingTest, UnpaidLinesWithoutTheirSaleListByProduct)
{
    prepareBilledLines(c());
    row(c(), "銷貨出庫資料", {{"出庫單號", S("1130131003")}, {"請款年月", S("11301")}, {"客戶代號", S("C01")}});
    for (const auto& [line, code] : {std::pair{1, "P1"}, {2, "P2"}})
        row(c(), "銷貨出庫明細", {{"出庫單號", S("1130131003")}, {"序", line}, {"銷貨單號", S("")}, {"銷貨序", 0}, {"單別", S("銷貨")},
                                  {"紙品代號", S(code)}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}, {"已收金額", 0.0}});
    // The first line's code is changed to Q and then back to P1. Its content ends as it began, but
    // the row may now lie after the second one in storage, so a statement that did not sort by
    // product could return them the wrong way round.
    for (const char* code : {"Q", "P1"})
        c().exec(S("UPDATE 銷貨出庫明細 SET 紙品代號 = ? WHERE 出庫單號 = '1130131003' AND 序 = 1"), {S(code)});
    const PartyListingStatement st = UnpaidListingStatement({false, S("11301"), S("11302"), {}, {}, {}});
    QStringList got;
    // The other open lines come back as well; only the document under test is of interest here.
    for (const db::Row& r : c().query(st.sql, st.params))
        if (r.text(S("出庫單號")) == S("1130131003")) got << r.text(S("紙品代號"));
    EXPECT_EQ(got, (QStringList{S("P1"), S("P2")}));
}

// A line stored without its sale's number (converted) is listed and counted as one whose number is
// empty: the sales-number range left open keeps it, one starting past the empty text leaves it out.
TEST_F(PayableListingTest, AnUnpaidLineWithoutItsSaleNumberIsListedAsOneWithAnEmptyNumber)
{
    // The shared data gives three open lines from January to February, and the one added below
    // makes four.
    prepareBilledLines(c());
    row(c(), "銷貨出庫資料", {{"出庫單號", S("1130131003")}, {"請款年月", S("11301")}, {"客戶代號", S("C01")}});
    // Both the sale number and the sale line are null here, unlike the empty text and zero that
    // the test before this one stores.
    row(c(), "銷貨出庫明細", {{"出庫單號", S("1130131003")}, {"序", 1}, {"銷貨單號", QVariant()}, {"銷貨序", QVariant()}, {"單別", S("銷貨")},
                              {"紙品代號", S("P1")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}, {"已收金額", 0.0}});
    // The second case has the upper limit that the dialog fills in by default, and the null number
    // must pass it as an empty text would. In the third the start \"1\" sorts after the empty
    // text, so the added line drops out and the three numbers beginning with 113 remain.
    const struct {
        const char *numberFrom, *numberTo;
        int lines;
    } cases[] = {{"", "", 4}, {"", "zzzzzzzzzz", 4}, {"1", "", 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.numberFrom);
        SCOPED_TRACE(k.numberTo);
        const UnpaidListingFilter f{false, S("11301"), S("11302"), {}, S(k.numberFrom), S(k.numberTo)};
        const PartyListingStatement st = UnpaidListingStatement(f);
        EXPECT_EQ(int(c().query(st.sql, st.params).size()), k.lines);
        rpt未收款明細表1 r(f);
        // The printed count must agree with the statement's own rows, so the report cannot drop or
        // add lines between the query and the page.
        EXPECT_EQ(r.run().texts(S("txt筆數")), QStringList{QString::number(k.lines)});
    }
}

// A line stored without its sale's number or line stands first among its customer's lines of the
// month, as the embedded engine sorts a missing value, on both engines.
TEST_F(PayableListingTest, AnUnpaidLineWithoutItsSaleNumberComesFirstInItsMonth)
{
    // The added line gets product P9 while the others have P1, which makes its place visible in
    // the printed product column.
    prepareBilledLines(c());
    row(c(), "銷貨出庫資料", {{"出庫單號", S("1130131003")}, {"請款年月", S("11301")}, {"客戶代號", S("C01")}});
    row(c(), "銷貨出庫明細", {{"出庫單號", S("1130131003")}, {"序", 1}, {"銷貨單號", QVariant()}, {"銷貨序", QVariant()}, {"單別", S("銷貨")},
                              {"紙品代號", S("P9")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}, {"已收金額", 0.0}});
    const UnpaidListingFilter f{false, S("11301"), S("11302"), {}, {}, {}};
    const report::Document doc = rpt未收款明細表1(f).run();
    // P9 comes ahead of C01's other lines in 11301, although its billing document has the higher
    // number.
    EXPECT_EQ(doc.texts(S("txt產品代號")), (QStringList{S("P9"), S("P1"), S("P1"), S("P1")}));
    EXPECT_EQ(doc.texts(S("txt出庫單號")).first(), S("1130131003"));
}

// An intake without a vendor (converted data) sorts as the embedded engine sorts a missing code,
// before every vendor, on both engines; by month, first within its month.
TEST_F(PayableListingTest, AnIntakeWithoutAVendorComesFirstInEveryOrderOfVendors)
{
    // The added intake has no vendor and is dated after some of V01's January intakes, so its
    // number and date would not bring it to the front.
    preparePayables(c());
    row(c(), "進料入庫明細", {{"入庫單號", S("1130120001")}, {"序", 1}, {"進貨序", 1}, {"單別", S("進貨")}, {"紙品代號", S("P1")},
                              {"小計", 10.0}, {"稅額", 0.0}, {"合計", 10.0}});
    row(c(), "進料入庫資料", {{"入庫單號", S("1130120001")}, {"入庫日期", S("1130120")}, {"付款年月", S("11301")}, {"總計", 10.0},
                              {"稅額", 0.0}, {"稅後金額", 10.0}});
    // Reduces a result to its vendors in the order they first appear, with \"-\" for a missing
    // code. Repeats are removed because a vendor can have many rows. When a month is given, only
    // that month's rows are read; a null month takes them all.
    const auto vendors = [&](const QString& sql, const db::Params& params, const char* month) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params))
            if (!month || r.text(S("付款年月")) == S(month)) out << (r.isNull(S("廠商代號")) ? S("-") : r.text(S("廠商代號")));
        out.removeDuplicates();
        return out;
    };
    const PartyListingStatement detail = VendorPayablesStatement({}, false);
    EXPECT_EQ(vendors(detail.sql, detail.params, nullptr), (QStringList{S("-"), S("V01"), S("V02")}));
    // Sorted by vendor, the whole result shows the order of vendors. Sorted by month, the vendors
    // begin again in every month, so the order is read within 11301, where all three of them have
    // rows.
    for (const bool byVendor : {true, false}) {
        const PartyListingStatement monthly = MonthlyPaymentsStatement({}, byVendor);
        EXPECT_EQ(vendors(monthly.sql, monthly.params, byVendor ? nullptr : "11301"), (QStringList{S("-"), S("V01"), S("V02")})) << byVendor;
        // Only the sort order is set; the rest of the filter keeps its default values, so no month
        // or vendor narrows the result.
        const ReceivableStatement aging = PayableAgingStatement({.byVendor = byVendor});
        EXPECT_EQ(vendors(aging.sql, aging.params, byVendor ? nullptr : "11301"), (QStringList{S("-"), S("V01"), S("V02")})) << byVendor;
    }
}

using UnpaidDialogTest = test::FormTest<frm未收款明細表>;

// What is pressed while the listing is made (預覽列印 again, 回前畫面) is dropped: one report, and the
// dialog stays open.
TEST_F(UnpaidDialogTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    prepareBilledLines(c());
    // The dialog fills its boxes from the current date. Fixing the day in January 2024, year 113
    // of the calendar used here, makes the default month 11301, for which there are lines to list.
    ScopedToday today(QDate(2024, 1, 20));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    // Each case posts one further click: a second preview, which would give a second report, or
    // the button for going back, which would close the dialog.
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"回前畫面", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc回前畫面_列印"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case opens a dialog of its own and has its own capture, so a report counted for one
        // case cannot satisfy the next.
        open();
        ReportCapture capture;
        // The extra click is queued before the real one is made. It is thus already waiting when
        // the listing starts, as if the user had pressed while the listing was being made.
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        // Gives a click that was merely put off time to arrive. Without the wait the count could
        // be read too early and still be 1.
        ui::settle(20);
        // The pointer is tested before use, as a dialog that had been closed might no longer
        // exist.
        ASSERT_TRUE(form && form->isVisible()) << "the dialog stays open";
        EXPECT_EQ(capture.count(), 1);
        // Deletes this dialog and lets pending events run out before the next case opens its own.
        delete form.data();
        ui::settle();
    }
}

// Follows one dialog through its default values, a listing by month, a refusal by date and a
// selection that finds nothing. The capture runs through all the steps, so its count shows which
// of them made a report.
TEST_F(UnpaidDialogTest, ChecksTheChosenBasisAndPreviewsTheListing)
{
    prepareBilledLines(c());
    ScopedToday today(QDate(2024, 1, 20));
    open();
    // With the day fixed at 20 January, the month box starts at 113/01 and the end date at the
    // last day of that month, not at today. The last sales number starts at a text that sorts
    // after every number made of digits.
    EXPECT_EQ(edit("txt年月_起")->text(), S("11301"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1130131"));
    EXPECT_EQ(edit("txt銷貨單號_末")->text(), S("zzzzzzzzzz"));
    // Day 32 is no date, but the basis is still the billing month. The preview must go through in
    // spite of it.
    edit("txt日期_起")->setText(S("1130132"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1) << "the sales-date boxes count only on their basis";
    EXPECT_EQ(capture.last().doc.name, S("rpt未收款明細表1"));
    // January has two open lines; the February line lies outside the default month.
    EXPECT_EQ(capture.last().doc.texts(S("txt銷貨單號")).size(), 2);
    // Nothing else is changed but the basis, and the same wrong start date is now refused. No
    // report is made, which the unchanged count at the end confirms.
    ui::click(ui::find<QRadioButton>(form, S("sopt日期(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("「銷貨日期」日期輸入錯誤!"));
    // The start is valid now and the end open, so the input passes. There is no customer C09, and
    // the message changes from wrong input to no data.
    edit("txt日期_起")->setText(S("1130201"));
    edit("txt日期_末")->clear();
    edit("txt客戶代號")->setText(S("C09"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(capture.count(), 1);
}

// Four digits are a month with its leading zero missing, never a date; each refusal is an error
// message with the exclamation icon, and the box it names takes the focus.
TEST_F(UnpaidDialogTest, FourDigitsPadAMonthButAreNoDate)
{
    prepareBilledLines(c());
    ScopedToday today(QDate(2024, 1, 20));
    open();
    ReportCapture capture;
    // 1301 becomes 01301, January of year 13: a valid month for which no lines exist. The answer
    // is therefore the message that nothing was found, not one about wrong input.
    edit("txt年月_起")->setText(S("1301"));
    edit("txt年月_末")->setText(S("1301"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    // The padded value is written back into the boxes, so the user sees the month that was really
    // searched.
    EXPECT_EQ(edit("txt年月_起")->text(), S("01301"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("01301"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, S("查無任何資料!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    ui::click(ui::find<QRadioButton>(form, S("sopt日期(1)")));
    // The same four digits in a date box stay as typed and are refused, since padding them could
    // not make a seven-digit date.
    edit("txt日期_末")->setText(S("1301"));
    // The messages recorded so far are dropped, so the count of one below belongs to this press
    // alone.
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1301"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, S("「銷貨日期」日期輸入錯誤!"));
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
    // Back to the month basis, where the date left in the other box no longer matters and the
    // month 13 is what is refused.
    ui::click(ui::find<QRadioButton>(form, S("sopt日期(0)")));
    edit("txt年月_起")->setText(S("11313"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.last().text, S("「請款年月」日期輸入錯誤!"));
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt年月_起"));
    // None of the three presses got as far as a report.
    EXPECT_EQ(capture.count(), 0);
}

// Enter walks the boxes in their order to the lookup button, and from the check boxes to the preview
// button; 列印 follows it.
TEST_F(UnpaidDialogTest, EnterWalksTheConditionsToThePreviewButtonFirst)
{
    open();
    // Presses Return from box to box and notes each name on the way. It stops at the first push
    // button, so Return is not sent to the button itself. The limit of 12 steps ends the walk if
    // the focus should go round in a circle.
    const auto walkFrom = [this](const char* first) {
        QStringList walk;
        ui::focus(form->findChild<QWidget*>(S(first)));
        for (int i = 0; i < 12; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at) break;
            // The name is noted before the test for a button, so the button that ends the walk is
            // the last entry of the list.
            walk << at->objectName();
            if (qobject_cast<QPushButton*>(at)) break;
            ui::key(at, Qt::Key_Return);
        }
        return walk;
    };
    // The unchosen sales-date option is passed by.
    EXPECT_EQ(walkFrom("txt年月_起"), (QStringList{S("txt年月_起"), S("txt年月_末"), S("txt日期_起"), S("txt日期_末"),
                                                S("txt銷貨單號_起"), S("txt銷貨單號_末"), S("txt客戶代號"),
                                                S("scmd客戶代號")}));
    EXPECT_EQ(walkFrom("chk列印明細"), (QStringList{S("chk列印明細"), S("chk列印"), S("ssc預覽列印")}));
    // Depends on the walk just before it, which left the focus on the preview button. Another walk
    // put in between would change the starting point of the checks below.
    QWidget* preview = QApplication::focusWidget();
    ASSERT_TRUE(preview);
    // The buttons after it are read from the focus chain, since sending Return to the preview
    // button would not serve to move on.
    EXPECT_EQ(preview->nextInFocusChain()->objectName(), S("ssc列印"));
    EXPECT_EQ(preview->nextInFocusChain()->nextInFocusChain()->objectName(), S("ssc回前畫面_列印"));
}

using VendorPayablesDialogTest = test::FormTest<frm廠商應付明細>;

TEST_F(VendorPayablesDialogTest, PadsTheMonthsAndPreviewsTheListing)
{
    preparePayables(c());
    // A day in February 2024 makes both month boxes start at 11302.
    ScopedToday today(QDate(2024, 2, 5));
    open();
    EXPECT_EQ(edit("txt年月_起")->text(), S("11302"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("11302"));
    // Month 13 in an otherwise well-formed value: refused as wrong input, before any search.
    edit("txt年月_起")->setText(S("11313"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("「付款年月」輸入錯誤!"));
    edit("txt年月_起")->setText(S("11301"));
    edit("txt廠商代號")->setText(S("正隆"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.name, S("rpt廠商應付明細"));
    // The name finds V01, which has lines in 11301 and in 11302, the end left from the default.
    // Each month has a page of its own, hence two.
    EXPECT_EQ(capture.last().doc.pageCount(), 2);
    // Start and end are both valid months but in reverse. The dialog does not call this wrong
    // input; the range is simply searched and found empty.
    edit("txt年月_末")->setText(S("11301"));
    edit("txt年月_起")->setText(S("11302"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    // Four digits get their leading zero when printing; three are no month, nor is month 13.
    edit("txt年月_起")->setText(S("9911"));
    edit("txt年月_末")->setText(S("9911"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(edit("txt年月_起")->text(), S("09911"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    // Three digits get no padding and are no month. 09913 has the full length but a month 13. Both
    // must give the message about input and not the one about missing data.
    for (const char* bad : {"991", "09913"}) {
        edit("txt年月_起")->setText(S(bad));
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc列印")));
        EXPECT_EQ(rec.texts(), QStringList{S("「付款年月」輸入錯誤!")}) << bad;
    }
    // Of all the presses in this test, only the one with valid months and a known vendor made a
    // report.
    EXPECT_EQ(capture.count(), 1);
}

// The months as typed (keys, then Tab), previewed: each vendor month's section by its heading, or the
// message. An empty start takes in the lines without a month for the check alone: they never print.
TEST_F(VendorPayablesDialogTest, PreviewsTheTypedRangeOfPaymentMonths)
{
    // Two older intakes are added to the shared ones. The month of year 99 is stored with its
    // leading zero: as text 09912 sorts before 11212, while 9912 would sort after it.
    preparePayables(c());
    row(c(), "進料入庫明細", {{"入庫單號", S("1121226001")}, {"序", 1}, {"單別", S("進貨")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}});
    row(c(), "進料入庫資料", {{"入庫單號", S("1121226001")}, {"入庫日期", S("1121226")}, {"廠商代號", S("V02")}, {"付款年月", S("11212")}});
    row(c(), "進料入庫明細", {{"入庫單號", S("0991231001")}, {"序", 1}, {"單別", S("進貨")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}});
    row(c(), "進料入庫資料", {{"入庫單號", S("0991231001")}, {"入庫日期", S("0991231")}, {"廠商代號", S("V01")}, {"付款年月", S("09912")}});
    ScopedToday today(QDate(2024, 2, 5));
    open();
    const QString v01 = S("V01　正隆紙業股份有限公司"), v02 = S("V02　永豐餘");
    // Builds the same text that is put together from each page's heading below, so a section is
    // recognised by its vendor and month together.
    const auto section = [](const QString& vendor, const char* month) { return vendor + S(" ") + S(month); };
    // A null message means that a preview is expected with exactly these sections. They are listed
    // by vendor first and then by month, so V01's months all come before V02's even where they are
    // later.
    const struct {
        const char *from, *to;
        QStringList sections;
        const char* message = nullptr;
    } cases[] = {
        {"11302", "", {section(v01, "113 年 2 月")}},
        {"", "11212", {section(v01, "99 年 12 月"), section(v02, "112 年 12 月")}},
        {"", "",
         {section(v01, "99 年 12 月"), section(v01, "113 年 1 月"), section(v01, "113 年 2 月"), section(v02, "112 年 12 月"),
          section(v02, "113 年 1 月")}},
        {"11302", "11301", {}, "查無任何資料!"},
        {"11212", "11301", {section(v01, "113 年 1 月"), section(v02, "112 年 12 月"), section(v02, "113 年 1 月")}},
        {"11212", "11212", {section(v02, "112 年 12 月")}},
        {"9912", "11212", {section(v01, "99 年 12 月"), section(v02, "112 年 12 月")}},
        {"", "09911", {}},   // only the line without a month: a preview without a section
        {"11301", "11313", {}, "「付款年月」輸入錯誤!"},
        {"991", "11301", {}, "「付款年月」輸入錯誤!"},
    };
    // One dialog serves all cases, so both boxes are typed anew each time and nothing of the case
    // before remains in them.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt年月_起"), S(k.from));
        // Leaving the box with Tab lets whatever the dialog does on leaving take place, which
        // setting the text directly would pass over.
        ui::key(edit("txt年月_起"), Qt::Key_Tab);
        ui::retype(edit("txt年月_末"), S(k.to));
        ui::key(edit("txt年月_末"), Qt::Key_Tab);
        ReportCapture capture;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        // A refusal or an empty result gives one message and no report; the checks on the sections
        // do not apply then.
        if (k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_TRUE(capture.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(capture.count(), 1);
        QStringList sections;
        // A page without a vendor name is skipped. The case ending at 09911 gives such a preview:
        // the check finds the intake without a month, the print form does not, and no section
        // results.
        for (const report::Page& p : capture.last().doc.pages)
            if (!p.text(S("txt廠商名稱")).isEmpty()) sections << p.text(S("txt廠商名稱")) + S(" ") + p.text(S("fld請款年月"));
        // A section that runs over several pages repeats its heading, and it is to count once.
        sections.removeDuplicates();
        EXPECT_EQ(sections, k.sections);
    }
}

} // namespace

namespace {

// Inserts three rows out of order and checks the list that is made from them, down to where the
// rules are drawn.
TEST_F(PayableListingTest, BulkMailListNumbersItsLinesAndCountsThem)
{
    // The mailing table may be set up as one per session. The rows must then go in as work rows,
    // so that the report reads them from the place where it looks for them.
    const bool perSession = db::table(S("大宗郵件")).perSession;
    // The stored sequence numbers are 7, 1 and 3. The list must sort by them but print its own
    // running numbers 1, 2 and 3, so gaps left in the work table do not show.
    const struct {
        int seq;
        const char *code, *name, *address;
    } rows[] = {{7, "C03", "丙", "高雄市"}, {1, "C01", "甲", "台北市"}, {3, "C02", "乙", "台中市"}};
    for (const auto& r : rows) {
        const std::vector<std::pair<QString, QVariant>> values{{S("序"), r.seq}, {S("客戶代號"), S(r.code)},
                                                              {S("客戶簡稱"), S(r.name)}, {S("客戶全銜"), S(r.name) + S("公司")},
                                                              {S("地址"), S(r.address)}};
        if (perSession) InsertWorkRow(c(), S("大宗郵件"), values);
        else test::InsertRow(c(), S("大宗郵件"), values);
    }
    // The sender's name and address on the list come from this row.
    row(c(), "公司基本資料", {{"公司名稱", S("測試紙業")}, {"公司地址", S("新北市")}, {"電話", S("02-1")}});
    const std::unique_ptr<report::Layout> r = report::createLayout(S("rpt大宗郵件明細"));
    ASSERT_TRUE(r) << "the bulk-mail window opens the list by its name";
    const report::Document d = r->run();
    EXPECT_EQ(d.texts(S("txt序號")), (QStringList{S("1"), S("2"), S("3")}));
    EXPECT_EQ(d.texts(S("txt客戶簡稱")), (QStringList{S("甲"), S("乙"), S("丙")}));
    EXPECT_EQ(d.texts(S("txt送貨地址")).value(0), S("台北市"));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("3")});
    EXPECT_EQ(d.texts(S("txt公司地址")), QStringList{S("新北市")});
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList{S("1")});
    // The captions at the list's 11 points; the rules under the headings where the form draws them.
    for (const char* name : {"Label16", "Label14", "Label15", "Label6", "Label17", "Label18"})
        EXPECT_EQ(d.pages[0].find(S(name)).front()->font.size, 11) << name;
    // The positions of the rules are measured from this heading, so the page margin drops out of
    // the comparison.
    const report::Item& heading = *d.pages[0].find(S("Label2")).front();
    // Start and end of each rule in the coordinates of the design, where the heading begins at 75.
    // Line10, for example, must start 735 - 75 = 660 to the right of the heading.
    const struct {
        const char* rule;
        int from, to;
    } rules[] = {{"Line3", 75, 645},     {"Line10", 735, 1620},    {"Line8", 1710, 2880},   {"Line13", 2970, 8100},   {"Line11", 8190, 8760},
                 {"Line12", 8835, 9330}, {"Line14", 9405, 10215}, {"Line15", 10290, 10785}, {"Line16", 10860, 11430}};
    for (const auto& k : rules) {
        ASSERT_EQ(d.pages[0].find(S(k.rule)).size(), 1u) << k.rule;
        const report::Item& line = *d.pages[0].find(S(k.rule)).front();
        EXPECT_DOUBLE_EQ(line.line.x1() - heading.rect.left(), k.from - 75) << k.rule;
        EXPECT_DOUBLE_EQ(line.line.x2() - heading.rect.left(), k.to - 75) << k.rule;
    }
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
}

// A list over three pages repeats the heading, sender and column headings on each with 頁次 1, 2,
// 3; the line numbers run on across the pages and the count prints once, after the last line.
TEST_F(PayableListingTest, ALongBulkMailListRepeatsItsHeadingAndCountsOnce)
{
    const bool perSession = db::table(S("大宗郵件")).perSession;
    // Enough rows for at least three pages, so there is a middle page that is neither the first
    // nor the last.
    const int lines = 75;
    for (int i = 1; i <= lines; ++i) {
        const std::vector<std::pair<QString, QVariant>> values{{S("序"), i}, {S("客戶代號"), S("C%1").arg(i, 3, 10, QChar('0'))},
                                                              {S("客戶簡稱"), S("客%1").arg(i)}, {S("地址"), S("台北市")}};
        if (perSession) InsertWorkRow(c(), S("大宗郵件"), values);
        else test::InsertRow(c(), S("大宗郵件"), values);
    }
    row(c(), "公司基本資料", {{"公司名稱", S("測試紙業")}, {"公司地址", S("新北市")}, {"電話", S("02-1")}});
    const std::unique_ptr<report::Layout> r = report::createLayout(S("rpt大宗郵件明細"));
    const report::Document d = r->run();
    ASSERT_GE(d.pageCount(), 3);
    for (const report::Page& p : d.pages) {
        EXPECT_EQ(p.texts(S("txt頁次")), QStringList{QString::number(p.number)});
        EXPECT_EQ(p.texts(S("txt公司名稱")), QStringList{S("測試紙業")}) << p.number;
        EXPECT_EQ(p.texts(S("Label13")).size(), 1) << p.number;
        // The count belongs after the last line, so only the last page may carry it.
        EXPECT_EQ(p.texts(S("txt筆數")).size(), p.number == d.pageCount() ? 1 : 0) << p.number;
    }
    // The second page goes on from the number of lines on the first, whatever that number is, so
    // the test does not fix how many rows fit on a page.
    EXPECT_EQ(d.pages[1].texts(S("txt序號")).value(0), QString::number(d.pages[0].texts(S("txt序號")).size() + 1));
    EXPECT_EQ(d.texts(S("txt序號")).last(), QString::number(lines));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{QString::number(lines)});
}

} // namespace

namespace {

// Compares each vendor's sums on the page with the same sums taken from the monthly query.
TEST_F(PayableListingTest, MonthlyPaymentsByVendorPrintEachVendorWithItsTotals)
{
    preparePayables(c());
    rpt每月付款總表1 r({{}, {}, {}});
    const report::Document d = r.run();
    ASSERT_EQ(d.pageCount(), 2) << "each vendor on pages of its own";
    // No condition on the month, unlike the query for the detail listing: with the filter left
    // open, this report also takes in V02's intake that has no payment month.
    const db::Rows vendors = c().query(S("SELECT 廠商代號, SUM(合計), SUM(總計), SUM(實付金額) FROM 每月付款 "
                                         "GROUP BY 廠商代號 ORDER BY 廠商代號"));
    // Both sides are sorted by vendor code and each vendor fits on one page, so page and row share
    // the index.
    for (int i = 0; i < 2; ++i) {
        const report::Page& p = d.pages[size_t(i)];
        EXPECT_EQ(p.text(S("txt廠商代號")), vendors[i].text(0));
        EXPECT_EQ(p.text(S("Field2")), FormatGrouped(vendors[i].number(1), 0));
        EXPECT_EQ(p.text(S("txt總金額")), FormatGrouped(vendors[i].number(2), 0));
        EXPECT_EQ(p.text(S("Field4")), FormatGrouped(vendors[i].number(3), 0));
        EXPECT_EQ(p.text(S("txt頁次")), S("1"));
    }
    EXPECT_EQ(d.pages[0].texts(S("txt付款年月")), (QStringList{S("113/01"), S("113/02")}));
    // January's total after tax is 840 + 12962.5 = 13802.5. Less the allowance of 100 and its tax
    // of 5 that is 13697.5, printed as 13,698. The 500 already paid is not taken off here.
    EXPECT_EQ(d.pages[0].texts(S("txt實付金額")).value(0), S("13,698")) << "the allowance of January is off";
    // Each sum stands under its column, as wide; the vendor code at the heading's 12 points.
    for (const auto& [sum, column] : {std::pair{"Field2", "txt合計"}, {"txt總金額", "txt總計"}, {"Field4", "txt實付金額"}}) {
        const QRectF a = d.pages[0].find(S(sum)).front()->rect, b = d.pages[0].find(S(column)).front()->rect;
        EXPECT_EQ(a.left(), b.left()) << sum;
        EXPECT_EQ(a.width(), b.width()) << sum;
    }
    EXPECT_EQ(d.pages[0].find(S("txt廠商代號")).front()->font.size, 12);
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    // The second argument chooses the order by month instead of by vendor. One month and one
    // vendor leave a single row.
    const PartyListingStatement byMonth = MonthlyPaymentsStatement({S("11301"), S("11301"), S("永豐")}, false);
    EXPECT_EQ(c().query(byMonth.sql, byMonth.params).size(), 1);
}

// A vendor whose months run over several pages repeats its heading on each with 頁次 1, 2, ...; the
// next vendor starts again at 1. The title stands in its box under the company's name.
TEST_F(PayableListingTest, MonthlyPaymentsByVendorCountEachVendorsPages)
{
    preparePayables(c());
    // Gives V01 38 further months in a row: m = 3 is 11104, m = 12 is 11201 and m = 40 is 11405.
    // Adding 1 after the remainder keeps the month between 01 and 12.
    for (int m = 3; m <= 40; ++m) {
        const QString month = S("%1%2").arg(111 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
        const QString number = S("%1%2001").arg(month).arg(10);
        row(c(), "進料入庫明細", {{"入庫單號", number}, {"序", 1}, {"進貨序", 1}, {"單別", S("進貨")}, {"紙品代號", S("P1")},
                                  {"紙品名稱", S("道林紙")}, {"基重", 80.0}, {"令數", 1.0}, {"單價", 100.0}, {"小計", 100.0},
                                  {"稅額", 5.0}, {"合計", 105.0}});
        row(c(), "進料入庫資料", {{"入庫單號", number}, {"入庫日期", month + S("10")}, {"廠商代號", S("V01")},
                                  {"付款年月", month}, {"總計", 100.0}, {"稅額", 5.0}, {"稅後金額", 105.0}});
    }
    rpt每月付款總表1 r({{}, {}, {}});
    const report::Document d = r.run();
    QStringList pages;
    // Vendor and page number are joined, so a number carried on from one vendor to the next would
    // be seen at once.
    for (const report::Page& p : d.pages) pages << p.text(S("txt廠商代號")) + S(":") + p.text(S("txt頁次"));
    ASSERT_GE(d.pageCount(), 3);
    EXPECT_EQ(pages.front(), S("V01:1"));
    EXPECT_EQ(pages.value(1), S("V01:2"));
    // V02 has few rows, so its first page is also the last of the document, and its number must be
    // 1 again.
    EXPECT_EQ(pages.back(), S("V02:1"));
    for (const report::Page& p : d.pages) EXPECT_EQ(p.text(S("Label1")), S("每月付款總表"));
    ASSERT_EQ(d.pages[0].find(S("Label1")).size(), 1u);
    ASSERT_EQ(d.pages[0].find(S("Label19")).size(), 1u);
    const report::Item& title = *d.pages[0].find(S("Label1")).front();
    const report::Item& page = *d.pages[0].find(S("Label19")).front();
    // The page label starts 540 below the top of the title, which is just the title's height: the
    // title's box ends where the next line begins, without overlap.
    EXPECT_EQ(page.rect.top() - title.rect.top(), 540);
    EXPECT_EQ(title.rect.height(), 540);
    EXPECT_EQ(title.rect.width(), 2700);
}

} // namespace

// Fixture for the summary dialogs. It holds whichever dialog a test opens as a plain widget, so
// one test can open dialogs of different classes one after the other. The dialogs are created
// directly, so no registration by name is needed.
class PayableSummaryDialogTest : public test::DbTest {
protected:
    // The payables are stored before any dialog is opened, for every test of this fixture.
    void SetUp() override
    {
        test::DbTest::SetUp();
        preparePayables(c());
    }
    // The dialog goes first and pending events are run before the base class clears up, so nothing
    // of the dialog is still at work when the base is taken down. If a test has already deleted
    // it, the pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete form.data();
        ui::settle();
        test::DbTest::TearDown();
    }
    // Takes over the dialog, which TearDown deletes. The window is made the active one because
    // focus and key presses depend on it. A dialog still open has to be deleted by the test first,
    // or the pointer to it is lost here.
    void open(QWidget* w)
    {
        form = w;
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ui::settle();
    }
    QLineEdit* edit(const char* name) { return ui::find<QLineEdit>(form, S(name)); }
    void press(const char* name) { ui::click(ui::find<QPushButton>(form, S(name))); }
    // Becomes null by itself when the dialog is destroyed, whoever destroys it, so deleting it
    // twice is ruled out.
    QPointer<QWidget> form;
};

TEST_F(PayableSummaryDialogTest, MonthlyPaymentsChooseTheLayoutByThePageBreakOption)
{
    ScopedToday today(QDate(2024, 2, 5));
    open(new frm每月付款總表);
    EXPECT_EQ(edit("txt年月_起")->text(), S("11302"));
    // From January on with an open end, so the selection covers all intakes that have a payment
    // month.
    edit("txt年月_起")->setText(S("11301"));
    edit("txt年月_末")->clear();
    ReportCapture capture;
    press("ssc預覽列印");
    ASSERT_EQ(capture.count(), 1);
    // With the box for a page break per vendor left unticked the listing by month is printed;
    // ticking it below chooses the layout by vendor for the same range.
    EXPECT_EQ(capture.last().doc.name, S("rpt每月付款總表"));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk依廠商跳頁")));
    press("ssc預覽列印");
    ASSERT_EQ(capture.count(), 2);
    EXPECT_EQ(capture.last().doc.name, S("rpt每月付款總表1"));
    // Month 00 is refused just as month 13 is, and no third report is made.
    edit("txt年月_末")->setText(S("11300"));
    press("ssc列印");
    EXPECT_EQ(rec.lastText(), S("「付款年月」輸入錯誤!"));
    EXPECT_EQ(capture.count(), 2);
}

TEST_F(PayableSummaryDialogTest, PayablesAgingPrintsByVendorOrByMonth)
{
    ScopedToday today(QDate(2024, 2, 5));
    open(new frm應付帳齡分析);
    // Unlike the monthly payments, the aging starts with the previous month as its first and the
    // current one as its last. The choice by vendor is already made when it opens.
    EXPECT_EQ(edit("txt年月_起")->text(), S("11301"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("11302"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇(1)"))->isChecked());
    ReportCapture capture;
    press("ssc預覽列印");
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.name, S("rpt應付帳齡分析1"));
    // The other choice prints by month, through a layout of its own.
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇(0)")));
    press("ssc預覽列印");
    EXPECT_EQ(capture.last().doc.name, S("rpt應付帳齡分析"));
    // A vendor text with a quote and SQL words in it is searched for as it stands. It matches no
    // vendor, so the usual message appears and no report is made.
    edit("txt廠商代號")->setText(S("'; DROP TABLE 廠商資料; --"));
    press("ssc預覽列印");
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(capture.count(), 2);

    // An open end prints as the seven nines it stands for, in both orders.
    edit("txt廠商代號")->clear();
    edit("txt年月_末")->clear();
    // Both layouts are asked in turn, as each prints the limits of its range by itself.
    for (const char* order : {"sopt選擇(0)", "sopt選擇(1)"}) {
        SCOPED_TRACE(order);
        ui::click(ui::find<QRadioButton>(form, S(order)));
        press("ssc預覽列印");
        ASSERT_FALSE(capture.last().doc.pages.empty());
        EXPECT_EQ(capture.last().doc.pages[0].text(S("txt請款年月_起")), S("113/01"));
        EXPECT_EQ(capture.last().doc.pages[0].text(S("txt請款年月_末")), S("99999/99"));
    }
    // The two reports from before and one for each order here; the search that found nothing added
    // none.
    EXPECT_EQ(capture.count(), 4);
}

// The months as typed (keys, then Tab) on the payables aging by month and the monthly payments,
// previewed: the months listed (the aging's heading with its ends), or the message; open ends, a
// start after the end, a year end, one month, a year-99 month, a month 13.
TEST_F(PayableSummaryDialogTest, PreviewsTheTypedMonths)
{
    // Besides the shared intakes, V02 gets one in 112/12 and V01 one in 99/12. Their document
    // totals are filled in too, as the summaries here print sums by month.
    row(c(), "進料入庫明細", {{"入庫單號", S("1121226001")}, {"序", 1}, {"單別", S("進貨")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}});
    row(c(), "進料入庫資料", {{"入庫單號", S("1121226001")}, {"入庫日期", S("1121226")}, {"廠商代號", S("V02")}, {"付款年月", S("11212")},
                              {"總計", 100.0}, {"稅額", 5.0}, {"稅後金額", 105.0}});
    row(c(), "進料入庫明細", {{"入庫單號", S("0991231001")}, {"序", 1}, {"單別", S("進貨")}, {"小計", 100.0}, {"稅額", 5.0}, {"合計", 105.0}});
    row(c(), "進料入庫資料", {{"入庫單號", S("0991231001")}, {"入庫日期", S("0991231")}, {"廠商代號", S("V01")}, {"付款年月", S("09912")},
                              {"總計", 100.0}, {"稅額", 5.0}, {"稅後金額", 105.0}});
    ScopedToday today(QDate(2024, 2, 5));
    // Each case is run on both dialogs, with one list of expected months for each. The aging has a
    // line per vendor, so 113/01 stands twice where V01 and V02 both have intakes; the payments'
    // groups are counted once each.
    const struct {
        const char *from, *to;
        QStringList months;   // the aging's lines by month, one a vendor
        QStringList groups;   // the payments' month groups
        const char *shownFrom, *shownTo;
        const char* message = nullptr;
    } cases[] = {
        {"11302", "", {S("113/02")}, {S("113 年 2 月")}, "113/02", "99999/99"},
        // The payments take in the intake without a month, as the empty start bounds it.
        {"", "11212", {S("99/12"), S("112/12")}, {S("0 年 0 月"), S("99 年 12 月"), S("112 年 12 月")}, "", "112/12"},
        {"11302", "11301", {}, {}, "", "", "查無任何資料!"},
        {"11212", "11301", {S("112/12"), S("113/01"), S("113/01")}, {S("112 年 12 月"), S("113 年 1 月")}, "112/12", "113/01"},
        {"11212", "11212", {S("112/12")}, {S("112 年 12 月")}, "112/12", "112/12"},
        {"9912", "11212", {S("99/12"), S("112/12")}, {S("99 年 12 月"), S("112 年 12 月")}, "99/12", "112/12"},
        {"11301", "11313", {}, {}, "", "", "「付款年月」輸入錯誤!"},
    };
    for (const bool aging : {true, false}) {
        // The cast gives both branches a common type. Two pointers to different dialog classes
        // have none, and the expression would not compile without it.
        open(aging ? static_cast<QWidget*>(new frm應付帳齡分析) : new frm每月付款總表);
        // The aging opens with the choice by vendor, but the expected list is in order of months.
        if (aging) ui::click(ui::find<QRadioButton>(form, S("sopt選擇(0)")));
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(aging ? "aging " : "payments ") + k.from + "～" + k.to);
            ui::retype(edit("txt年月_起"), S(k.from));
            ui::key(edit("txt年月_起"), Qt::Key_Tab);
            ui::retype(edit("txt年月_末"), S(k.to));
            ui::key(edit("txt年月_末"), Qt::Key_Tab);
            // Created anew for each case, so the count of 1 below refers to the one press made in
            // it.
            ReportCapture capture;
            rec.clear();
            press("ssc預覽列印");
            if (k.message) {
                EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
                EXPECT_TRUE(capture.empty());
                continue;
            }
            EXPECT_EQ(rec.texts(), QStringList());
            ASSERT_EQ(capture.count(), 1);
            const report::Document& d = capture.last().doc;
            if (!aging) {
                // A month's heading can come more than once, so repeats are removed before
                // comparing. For the aging below they are kept, since there each repeat is a
                // vendor's line.
                QStringList groups = d.texts(S("fld請款年月"));
                groups.removeDuplicates();
                EXPECT_EQ(groups, k.groups);
                continue;
            }
            EXPECT_EQ(d.texts(S("txt請款年月")), k.months);
            // The start prints as nothing when left open, while an open end prints its nines; the
            // two ends are not treated alike.
            EXPECT_EQ((QStringList{d.pages[0].text(S("txt請款年月_起")), d.pages[0].text(S("txt請款年月_末"))}),
                      (QStringList{S(k.shownFrom), S(k.shownTo)}));
        }
        // The first dialog must be gone before the second is opened into the same pointer. After
        // the last round the pointer is null, and TearDown has nothing left to delete.
        delete form.data();
        ui::settle();
    }
}

// The month dialogs whose boxes pad nothing as they are left: a short month stays as typed and
// gains its leading zero when it is printed.
TEST_F(PayableListingTest, AShortMonthKeepsWhatWasTypedUntilItIsPrinted)
{
    // The six dialogs name their month boxes and preview button alike, which is what lets one test
    // serve them all.
    for (const char* name : {"frm每月請款總表", "frm應收款明細表", "frm應付帳款排行榜", "frm應付帳齡分析", "frm每月付款總表", "frm廠商應付明細"}) {
        SCOPED_TRACE(name);
        // Recorder and capture belong to one round, so messages and reports of one dialog are not
        // counted for the next.
        MessageRecorder rec;
        ReportCapture capture;
        std::unique_ptr<QWidget> w(createForm(S(name)));
        ASSERT_TRUE(w);
        w->show();
        ui::settle();
        auto* from = ui::find<QLineEdit>(w.get(), S("txt年月_起"));
        auto* to = ui::find<QLineEdit>(w.get(), S("txt年月_末"));
        ui::focus(from);
        // The box opens with a default month in it. Selecting it all makes the keys replace it,
        // not add to it.
        from->selectAll();
        QTest::keyClicks(from, S("9912"));
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), to);
        // Leaving the box by Tab does not pad the month; the zero comes with the press of the
        // preview button below.
        EXPECT_EQ(from->text(), S("9912"));
        to->setText(S("9912"));
        ui::click(ui::find<QPushButton>(w.get(), S("ssc預覽列印")));
        EXPECT_EQ(from->text(), S("09912"));
        EXPECT_EQ(to->text(), S("09912"));
        // Both months are padded before the first is refused.
        rec.clear();
        // The start is refused for its month 13, yet the end must come out as 09911. A dialog that
        // checked the start before padding the end would leave 9911 standing.
        ui::retype(from, S("11313"));
        ui::retype(to, S("9911"));
        // Whether the first preview made a report or found no data is not fixed here. The count is
        // therefore taken now and only has to stay the same through the two refusals.
        const int shown = capture.count();
        ui::click(ui::find<QPushButton>(w.get(), S("ssc預覽列印")));
        EXPECT_EQ(capture.count(), shown);
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_TRUE(rec.last().text.endsWith(S("輸入錯誤!"))) << rec.last().text.toStdString();
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(to->text(), S("09911"));
        // The focus goes to the box that was refused, although it was the button that was pressed
        // last.
        EXPECT_EQ(QApplication::focusWidget(), from);
        // A good first month and a month 00 at the end: the end month is refused and focused.
        rec.clear();
        // Now the start is good, so the refusal and the focus must pass on to the end box.
        ui::retype(from, S("11301"));
        ui::retype(to, S("11300"));
        ui::click(ui::find<QPushButton>(w.get(), S("ssc預覽列印")));
        EXPECT_EQ(capture.count(), shown);
        ASSERT_EQ(rec.texts().size(), 1);
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), to);
    }
}

// The register of a period's invoice numbers: the fill, its range totals, the filing layout and
// its window.
#include "InvoiceTest.h"
#include "ReportCapture.h"
#include "invoicing/InvoiceListLayouts.h"
#include "invoicing/PeriodRegister.h"
#include "invoicing/frm統一發票明細.h"
#include "invoicing/rpt統一發票明細.h"
#include <QPushButton>

using namespace it;

namespace {

void addIssued(db::Connection& c, const QString& number, const QString& kind, double net, const QString& voided = S("N"),
               const QString& period = S("1131112"), const QString& customer = S("C01"))
{
    c.exec(S("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 發票月份, 客戶代號, 課稅別, 作廢, 合計, 稅額, 總計) VALUES (?, '113-11-05', ?, ?, ?, ?, ?, ?, ?)"),
           {number, period, customer, kind, voided, net, kind == S("應稅") ? net * 0.05 : 0.0, kind == S("應稅") ? net * 1.05 : net});
}

TEST(NextInvoiceNumber, CountsOnWithoutWrapping)
{
    for (const auto& [from, to] : {std::pair{"AB12345678", "AB12345679"}, {"AB12345699", "AB12345700"}, {"AB00000009", "AB00000010"},
                                  {"ZZ99999999", "ZZ100000000"}})
        EXPECT_EQ(NextInvoiceNumber(S(from)), S(to)) << from;
}

class PeriodRegisterFill : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        addCustomer(c(), S("C01"), S("東信"), S("外稅"), {}, {}, S("11111111"));
        addBooklet(c(), S("1131112"), S("AB00000251"));
        addBooklet(c(), S("1131112"), S("AB00000001"));
        addIssued(c(), S("AB00000001"), S("應稅"), 1234.6);
        addIssued(c(), S("AB00000002"), S("應稅"), 10.4);
        addIssued(c(), S("AB00000003"), S("零稅率"), 500);
        addIssued(c(), S("AB00000004"), S("免稅"), 300);
        addIssued(c(), S("AB00000005"), S("應稅"), 900, S("Y"));
        addIssued(c(), S("AB00000006"), S("應稅"), 700, S(""));          // neither valid nor void
        addIssued(c(), S("AB00000007"), S("應稅"), 800, S("N"), S("1130910"));   // another period
        addIssued(c(), S("AB00000008"), S("應稅"), 100, S("N"), S("1131112"), S("X99"));   // no customer record
        addIssued(c(), S("AB00000260"), S("應稅"), 2000);
        addIssued(c(), S("AB00000600"), S("應稅"), 5000);                // outside every range
    }
};

TEST_F(PeriodRegisterFill, TwoRangesOf250NumbersWithTheirTotals)
{
    const std::vector<RangeUsage> u = FillPeriodRegister(c(), S("1131112"));
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].taxableCount, 4);   // 1, 2, 7 (copied with its own period), 8
    EXPECT_EQ(u[0].taxableNet, 1235 + 10 + 800 + 100);
    EXPECT_EQ(u[0].zeroRatedCount, 1);
    EXPECT_EQ(u[0].zeroRatedNet, 500);
    EXPECT_EQ(u[0].exemptCount, 1);
    EXPECT_EQ(u[0].voidCount, 1);
    EXPECT_EQ(u[0].blankCount, 242);
    EXPECT_EQ(u[1].taxableCount, 1);
    EXPECT_EQ(u[1].taxableTotal, 2100);
    EXPECT_EQ(u[1].blankCount, 249);
    const report::Array2D rows = ReadPeriodRegister(c(), S("1131112"));
    ASSERT_EQ(rows[0].size(), 499u);   // AB00000007 belongs to another period
    EXPECT_EQ(rows[0].front().toString(), S("AB00000001"));
    EXPECT_EQ(rows[0].back().toString(), S("AB00000500"));
    EXPECT_EQ(rows[2].front().toString(), S("11111111"));
    EXPECT_EQ(rows[2][7].toString(), QString());   // AB00000008: no customer, no tax id
    EXPECT_EQ(rows[8][8].toString(), S("9999999"));
    EXPECT_EQ(scalarText(c(), "SELECT 月份 FROM 發票明細表"), S("11-12"));
    // A period without ranges fills nothing; another workstation's register is its own.
    EXPECT_TRUE(FillPeriodRegister(c(), S("1130102")).empty());
    EXPECT_EQ(ReadPeriodRegister(c(), S("1131112"))[0].size(), 0u);
}

// A range's totals against the listing by number of its numbers and days: the listing shows the
// void invoice without adding it, as the range counts it apart; its net is the range's valid net
// less an invoice whose customer is not on file (the listing leaves it out) and with one whose void
// flag is empty (the range counts it nowhere). The range adds each invoice's tax rounded, the
// listing rounds the sum of the taxes: 61.73 and 0.52 are 62 and 1 in the range, 62.25 in the listing.
TEST_F(PeriodRegisterFill, TheRangesTotalsAgainstTheListingOfItsNumbers)
{
    const std::vector<RangeUsage> u = FillPeriodRegister(c(), S("1131112"));
    ASSERT_EQ(u.size(), 2u);
    const report::Document d =
        rpt依單號排發票明細({InvoiceListRequest::By::Number, S("AB00000001"), S("AB00000250"), S("113-11-01"), S("113-11-30")}).run();
    EXPECT_EQ(d.texts(S("txt發票號碼")), QStringList({S("AB00000007"), S("AB00000001"), S("AB00000002"), S("AB00000003"),
                                                   S("AB00000004"), S("AB00000005"), S("AB00000006")}));
    EXPECT_EQ(d.texts(S("txt作廢")).count(S("Y")), int(u[0].voidCount));
    const double validNet = u[0].taxableNet + u[0].zeroRatedNet + u[0].exemptNet;
    EXPECT_EQ(validNet, 2945);
    EXPECT_EQ(d.texts(S("txt合計_S")), QStringList{FormatGrouped(validNet - 100 + 700, 0)});
    EXPECT_EQ(u[0].taxableTax, 62 + 1 + 40 + 5);
    EXPECT_EQ(d.texts(S("txt稅額_S")), QStringList{S("137")});   // 61.73 + 0.52 + 40 + 35
}

// Converted ranges that are no invoice number are passed over, as the numbering passes them over:
// a letter among the digits, lower-case letters, too short, empty.
TEST_F(PeriodRegisterFill, PassesOverRangesThatAreNoInvoiceNumber)
{
    for (const char* odd : {"AB0000050X", "ab00000501", "AB1234", "AB00000 01", ""}) addBooklet(c(), S("1131112"), S(odd));
    const std::vector<RangeUsage> u = FillPeriodRegister(c(), S("1131112"));
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].blankCount, 242);
    EXPECT_EQ(u[1].taxableTotal, 2100);
    const report::Array2D rows = ReadPeriodRegister(c(), S("1131112"));
    ASSERT_EQ(rows[0].size(), 499u);
    EXPECT_EQ(rows[0].front().toString(), S("AB00000001"));
    EXPECT_EQ(rows[0].back().toString(), S("AB00000500"));
}

TEST_F(PeriodRegisterFill, TheFilingLayoutPrintsTenSheetsARange)
{
    const std::vector<RangeUsage> u = FillPeriodRegister(c(), S("1131112"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱, 統一編號, 稅籍號碼) VALUES ('中興紙業', '87654321', '123456789')"));
    rpt統一發票明細 r(ReadRegisterCompany(c()), u);
    r.取得欲列印陣列資料(ReadPeriodRegister(c(), S("1131112")));
    ScopedToday today(QDate(2011, 1, 5));
    const report::Document d = r.run();
    ASSERT_EQ(d.pageCount(), 20);
    const report::Page& p1 = d.pages[0];
    EXPECT_EQ(p1.texts(S("fld發票號碼")).size(), 25);
    EXPECT_EQ(p1.text(S("fld印表日期")), S("100年1月5日"));
    EXPECT_EQ(p1.text(S("fld年")), S("113"));
    EXPECT_EQ(p1.text(S("fld月份")), S("11-12"));
    EXPECT_EQ(p1.text(S("fld營業人名稱")), S("中興紙業"));
    // Empty texts are not on the page: void and blank lines show no amount.
    EXPECT_EQ(p1.texts(S("fld銷售額")), QStringList({S("1,235"), S("10"), S("500"), S("300"), S("700"), S("100")}));
    EXPECT_EQ(p1.texts(S("fld備註")).front(), S("作廢"));
    EXPECT_EQ(p1.texts(S("fld備註")).count(S("空白")), 18);
    EXPECT_EQ(p1.texts(S("fld應稅")), QStringList({S("V"), S("V"), S("V"), S("V")}));
    EXPECT_EQ(p1.texts(S("fld零稅率")), QStringList{S("V")});
    // The sheet: taxable 1, 2, 6 (作廢 empty) and 8 with exact sums; the range: rounded, valid only.
    EXPECT_EQ(p1.text(S("fld應稅_本表")), S("4"));
    EXPECT_EQ(p1.text(S("fld銷售額_本表")), S("2,045"));   // 1234.6 + 10.4 + 700 + 100
    EXPECT_EQ(p1.text(S("fld空白_本表")), S("18"));
    EXPECT_EQ(p1.text(S("fld應稅_本月")), S("4"));
    EXPECT_EQ(p1.text(S("fld空白_本月")), S("242"));
    EXPECT_EQ(p1.text(S("fld頁數")), S("1"));
    EXPECT_EQ(d.pages[9].text(S("fld頁數")), S("10"));
    EXPECT_EQ(d.pages[10].text(S("fld頁數")), S("1"));
    EXPECT_EQ(d.pages[10].text(S("fld發票總金額_本月")), S("2,100"));
    EXPECT_EQ(d.pages[10].text(S("fld空白_本表")), S("24"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(r, S("rpt統一發票明細"));
}

// The filing form's fields where the tax office's form has them: the totals' figures on their rows
// of the summary block, the line fields 90 below the line's rule; the formula captions at 9 points,
// every other text at 10.
TEST_F(PeriodRegisterFill, TheFilingFormPlacesItsFiguresOnTheirRows)
{
    const std::vector<RangeUsage> u = FillPeriodRegister(c(), S("1131112"));
    rpt統一發票明細 r(ReadRegisterCompany(c()), u);
    r.取得欲列印陣列資料(ReadPeriodRegister(c(), S("1131112")));
    const report::Document d = r.run();
    ASSERT_FALSE(d.pages.empty());
    const report::Page& p = d.pages[0];
    // The first line's rule and the 25th's: the corners its fields and the summary block are measured from.
    const auto rules = p.find(S("lin明細"));
    ASSERT_EQ(rules.size(), 25u);
    const QPointF first(rules.front()->line.x1() - 90, rules.front()->line.y1());
    const QPointF last(rules.back()->line.x1() - 90, rules.back()->line.y1());
    struct Case {
        const char* name;
        int left, top, width;
        double size;
    };
    const Case cases[] = {
        {"fld發票號碼", 270, 90, 1350, 10},       {"fld銷售額", 3780, 90, 1620, 10},
        {"fld稅額", 7380, 90, 1350, 10},          {"fld應稅_本表", 2970, 1980, 630, 10},
        {"fld空白_本表", 4950, 1980, 450, 10},    {"fld發票總金額_本表", 5400, 1980, 1080, 10},
        {"fld銷售額_本表", 6570, 1980, 1080, 10}, {"fld稅額_本表", 7740, 1980, 810, 10},
        {"fld零稅率銷售額_本表", 8640, 1980, 990, 10}, {"fld免稅銷售額_本表", 9720, 1980, 990, 10},
        {"fld應稅_本月", 2970, 2520, 630, 10},    {"fld發票總金額_本月", 5400, 2520, 1080, 10},
        {"fld稅額_本月", 7740, 2520, 810, 10},    {"fld免稅銷售額_本月", 9720, 2520, 990, 10},
        {"lbl公式1", 6570, 1450, 1170, 9},        {"lbl申報日期", 360, 2520, 2070, 10},
        {"fld頁數", 9090, 2880, 630, 10},
    };
    for (const Case& c : cases) {
        const auto items = p.find(S(c.name));
        ASSERT_FALSE(items.empty()) << c.name;
        // The first line holds an amount; the summary block is the 25th's.
        const bool onFirst = c.top == 90;
        const report::Item& it = onFirst ? *items.front() : *items.back();
        const QPointF corner = onFirst ? first : last;
        EXPECT_DOUBLE_EQ(it.rect.left() - corner.x(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(it.rect.top() - corner.y(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(it.rect.width(), c.width) << c.name;
        EXPECT_EQ(it.font.size, c.size) << c.name;
    }
    for (const char* heading : {"lbl銷售額", "lbl課稅別", "lbl稅額", "lbl備註", "lbl買受人", "lbl中華民國"})
        EXPECT_EQ(p.find(S(heading)).front()->font.size, 10) << heading;
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
}

// The fill against the number-by-number reading it replaced: every number of every range looked up
// on its own, on ranges that run past eight digits, a range entered twice and an invoice whose
// texts and amounts are empty.
TEST_F(PeriodRegisterFill, WritesWhatLookingUpEachNumberFinds)
{
    addBooklet(c(), S("1131112"), S("AB00000251"));
    addBooklet(c(), S("1131112"), S("ZZ99999900"));
    addIssued(c(), S("ZZ99999999"), S("免稅"), 70);
    addIssued(c(), S("ZZ100000000"), S("零稅率"), 80.5);
    addIssued(c(), S("ZZ100000149"), S("應稅"), 90, S("Y"));
    addIssued(c(), S("ZZ10000015"), S("應稅"), 60);   // not a number of the range
    c().exec(S("INSERT INTO 發票列印作業 (發票號碼) VALUES ('AB00000300')"));
    const std::vector<RangeUsage> usage = FillPeriodRegister(c(), S("1131112"));

    QStringList expected;
    std::vector<RangeUsage> expectedUsage;
    const auto cell = [](const QVariant& v) { return v.isNull() ? S("-") : QString::number(v.toDouble()); };
    for (const db::Row& range : c().query(S("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = '1131112' ORDER BY 發票號碼"))) {
        RangeUsage u;
        QString n = range.text(0).trimmed();
        for (int i = 0; i < 250; ++i, n = NextInvoiceNumber(n)) {
            const db::Rows found = c().query(S("SELECT 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, 課稅別, 合計, 稅額, 總計 FROM 發票列印作業 "
                                              "WHERE 發票號碼 = ?"),
                                            {n});
            if (found.empty()) {
                expected << QStringList{n, S("9999999"), {}, S("1131112"), {}, {}, {}, S("-"), S("-"), S("-")}.join('|');
                ++u.blankCount;
                continue;
            }
            const db::Row& r = found.front();
            QStringList row{n};
            for (int col = 0; col < 6; ++col) row << r.text(col).trimmed();
            for (int col = 6; col < 9; ++col) row << QString::number(r.number(col));
            expected << row.join('|');
            const QString voided = r.text(4).trimmed(), kind = r.text(5).trimmed();
            if (voided == S("Y")) ++u.voidCount;
            if (voided != S("N")) continue;
            const double net = std::round(r.number(6)), tax = std::round(r.number(7)), total = std::round(r.number(8));
            if (kind == S("應稅")) {
                ++u.taxableCount;
                u.taxableTotal += total;
                u.taxableNet += net;
                u.taxableTax += tax;
            } else if (kind == S("零稅率")) {
                ++u.zeroRatedCount;
                u.zeroRatedNet += net;
            } else if (kind == S("免稅")) {
                ++u.exemptCount;
                u.exemptNet += net;
            }
        }
        expectedUsage.push_back(u);
    }
    QStringList written;
    for (const db::Row& r : c().query(S("SELECT 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, 課稅別, 合計, 稅額, 總計 FROM 發票列印作業報表"))) {
        QStringList row;
        for (int col = 0; col < 7; ++col) row << r.text(col);
        for (int col = 7; col < 10; ++col) row << cell(r[col]);
        written << row.join('|');
    }
    expected.sort();
    written.sort();
    ASSERT_EQ(written.size(), 1000);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(written.contains(S("ZZ100000000|113-11-05||1131112|C01|N|零稅率|80.5|0|80.5")));
    EXPECT_TRUE(written.contains(S("AB00000300|||||||0|0|0")));
    ASSERT_EQ(usage.size(), expectedUsage.size());
    for (size_t i = 0; i < usage.size(); ++i) {
        const RangeUsage &a = usage[i], &b = expectedUsage[i];
        EXPECT_EQ(std::vector({a.taxableCount, a.zeroRatedCount, a.exemptCount, a.voidCount, a.blankCount, a.taxableTotal, a.taxableNet,
                               a.taxableTax, a.zeroRatedNet, a.exemptNet}),
                  std::vector({b.taxableCount, b.zeroRatedCount, b.exemptCount, b.voidCount, b.blankCount, b.taxableTotal, b.taxableNet,
                               b.taxableTax, b.zeroRatedNet, b.exemptNet}))
            << "range " << i;
    }
    EXPECT_EQ(usage[3].zeroRatedNet, 81);
    EXPECT_EQ(usage[3].blankCount, 247);
}

class RegisterWindow : public it::FormTest<frm統一發票明細> {};

TEST_F(RegisterWindow, PreviewsThePeriodOrSaysThereIsNone)
{
    addBooklet(c(), S("1131112"), S("AB00000001"));
    open();
    EXPECT_EQ(edit("txt發票月份")->text(), S("1131112"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.pageCount(), 10);
    ui::retype(edit("txt發票月份"), S("131112"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(edit("txt發票月份")->text(), S("0131112"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何符合資料!")});
    EXPECT_EQ(cap.count(), 1);
}

} // namespace

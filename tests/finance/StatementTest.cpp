// Billing statements: which lines a run selects, the texts of a line, the footer totals, the
// statements on the page model against the monthly billing query, and the dialog.
#include "DbFixture.h"
#include "EditLogin.h"
#include "FormTest.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "Ui.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/BillingStatement.h"
#include "finance/BillingStatementReport.h"
#include "finance/frm請款明細表.h"
#include "finance/Forms.h"
#include "LookupAnswer.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "master/Forms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <limits>
#include <map>

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

void put(db::Connection& c, const char* table, const Values& values)
{
    test::InsertRow(c, S(table), values);
}

struct Line {
    const char* billing;
    int seq;
    const char* sale;
    const char* kind;
    double net, tax;
    double received = 0;
};

// A billing document of `customer` for `month` with its lines; the header carries the re-total.
void bill(db::Connection& c, const char* number, const char* date, const char* customer, const char* month,
          const std::vector<Line>& lines)
{
    double net = 0, tax = 0;
    for (const Line& l : lines) {
        const double sign = QString::fromUtf8(l.kind) == S("銷退") ? -1 : 1;
        net += sign * l.net;
        tax += sign * l.tax;
        put(c, "銷貨出庫明細",
            {{"出庫單號", S(number)}, {"序", l.seq}, {"銷貨單號", S(l.sale)}, {"銷貨序", l.seq}, {"單別", S(l.kind)},
             {"紙品代號", S("P1")}, {"紙品名稱", S("道林紙")}, {"基重", 80.0}, {"長", 31.0}, {"寬", 43.0}, {"令", 2.0},
             {"張", 250.0}, {"單位", S("令")}, {"計價單位", S("令")}, {"單價", 400.0}, {"小計", l.net}, {"稅額", l.tax},
             {"合計", l.net + l.tax}, {"已收金額", l.received}});
    }
    put(c, "銷貨出庫資料",
        {{"出庫單號", S(number)}, {"出庫日期", S(date)}, {"客戶代號", S(customer)}, {"請款年月", S(month)}, {"總計", net},
         {"稅額", tax}, {"稅後金額", net + tax}});
}

void sale(db::Connection& c, const char* number, const char* date, const char* customer)
{
    put(c, "銷貨資料", {{"銷貨單號", S(number)}, {"銷貨日期", S(date)}, {"客戶代號", S(customer)}, {"廠商簡稱", S("北倉")}});
}

// A write-off on line `line` of a billing document; the line's 已收金額 must carry it as a receipt's save does.
void receipt(db::Connection& c, int seq, const char* billing, int line, double paid, double allowance, double allowanceTax)
{
    put(c, "收款銷帳明細", {{"銷帳單號", S("1130301001")}, {"序", seq}, {"單號", S(billing)}, {"出庫單號", S(billing)},
                            {"銷貨序", line}, {"本次沖帳", paid}, {"折讓金額", allowance}, {"折讓稅額", allowanceTax},
                            {"原本次沖帳", paid}, {"原折讓金額", allowance}, {"原折讓稅額", allowanceTax}});
}

// Three customers over two billing months: returns, a receipt with an allowance on a line it pays in
// part, a zero line, a customer without salesman or address.
void prepareStatements(db::Connection& c)
{
    put(c, "客戶資料", {{"客戶代號", S("A001")}, {"客戶簡稱", S("大同")}, {"客戶全銜", S("大同紙業股份有限公司")},
                        {"業務員代號", S("S01")}, {"業務員名稱", S("張三")}, {"通訊地址", S("台北市中山路1號")},
                        {"結帳日", S("25")}, {"稅率別", S("外稅")}, {"發票稅率", 5.0}, {"收款方式", S("月結")}});
    put(c, "客戶資料", {{"客戶代號", S("A0010")}, {"客戶簡稱", S("中華")}, {"業務員代號", S("S02")},
                        {"業務員名稱", S("李四")}, {"通訊地址", S("台中市")}, {"結帳日", S("20")}, {"稅率別", S("外稅")},
                        {"發票稅率", 5.0}, {"現金折扣", S("2")}});
    put(c, "客戶資料", {{"客戶代號", S("B001")}, {"客戶簡稱", S("無名")}, {"稅率別", S("內稅")}, {"發票稅率", 5.0}});
    put(c, "公司基本資料", {{"公司名稱", S("測試紙業")}, {"公司地址", S("新北市")}, {"電話", S("02-1")}, {"傳真", S("02-2")}});
    sale(c, "1130105001", "1130105", "A001");
    sale(c, "1130106001", "1130106", "A001");
    sale(c, "1130110001", "1130110", "A001");
    sale(c, "1130205001", "1130205", "A001");
    sale(c, "1130107001", "1130107", "A0010");
    sale(c, "1130108001", "1130108", "B001");
    bill(c, "1130131001", "1130131", "A001", "11301",
         {{"1130131001", 1, "1130105001", "銷貨", 1000, 50}, {"1130131001", 2, "1130105001", "銷貨", 2000, 100, 1105},
          {"1130131001", 3, "1130106001", "銷退", 500, 25}, {"1130131001", 4, "1130110001", "銷貨", 0, 0}});
    bill(c, "1130228001", "1130228", "A001", "11302", {{"1130228001", 1, "1130205001", "銷貨", 4000, 200}});
    bill(c, "1130131002", "1130131", "A0010", "11301", {{"1130131002", 1, "1130107001", "銷貨", 10000, 500}});
    bill(c, "1130131003", "1130131", "B001", "11301", {{"1130131003", 1, "1130108001", "銷貨", 1050, 0}});
    receipt(c, 1, "1130131001", 2, 1000, 100, 5);
    put(c, "客戶發票資料", {{"客戶代號", S("A001")}, {"請款年月", S("11302")}, {"發票號碼", S("AB12345678")},
                            {"說明", S("二月")}});
}

QStringList keysOf(const db::Rows& rows)
{
    QStringList keys;
    for (const db::Row& r : rows) keys << r.text(S("出庫單號")).right(1) + S("-") + r.text(S("序"));
    return keys;
}

class StatementTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareStatements(c());
    }
    BillingStatementFilter all() const
    {
        BillingStatementFilter f;
        f.from = S("11301");
        f.to = S("11302");
        return f;
    }
    report::Document run(BillingStatementOptions o, const BillingStatementFilter& f)
    {
        o.sheet = ReadStatementSheet(c());
        BillingStatementReport r(o, BillingStatementSelection(c(), f));
        return r.run();
    }
};

TEST_F(StatementTest, SelectsTheLinesOfTheRangeAndFiltersInStatementOrder)
{
    auto with = [this](auto edit) {
        BillingStatementFilter f = all();
        edit(f);
        return f;
    };
    const struct {
        const char* name;
        BillingStatementFilter filter;
        QStringList lines;
    } cases[] = {
        {"every line, by customer, month, date, sale and line", all(),
         {S("1-1"), S("1-2"), S("1-3"), S("1-4"), S("1-1"), S("2-1"), S("3-1")}},
        {"an empty end month is open", with([](auto& f) { f.from = S("11302"), f.to.clear(); }), {S("1-1")}},
        {"one customer is that code only", with([](auto& f) { f.customerFrom = f.customerTo = S("A001"); }),
         {S("1-1"), S("1-2"), S("1-3"), S("1-4"), S("1-1")}},
        {"salesman by a piece of the name", with([](auto& f) { f.salesman = S("李"); }), {S("2-1")}},
        {"salesman by a piece of the code", with([](auto& f) { f.salesman = S("01"); }),
         {S("1-1"), S("1-2"), S("1-3"), S("1-4"), S("1-1")}},
        {"a typed % is taken literally", with([](auto& f) { f.salesman = S("%"); }), {}},
        {"area by a piece of the address", with([](auto& f) { f.address = S("中山"); }),
         {S("1-1"), S("1-2"), S("1-3"), S("1-4"), S("1-1")}},
        {"only unpaid lines", with([](auto& f) { f.unpaidOnly = true; }),
         {S("1-1"), S("1-3"), S("1-4"), S("1-1"), S("2-1"), S("3-1")}},
        {"without zero amounts", with([](auto& f) { f.zeroAmounts = false; }),
         {S("1-1"), S("1-2"), S("1-3"), S("1-1"), S("2-1"), S("3-1")}},
        {"closing day", with([](auto& f) { f.closingDay = S("20"); }), {S("2-1")}},
        {"sales dates of early January",
         with([](auto& f) { f.bySalesDate = true, f.from = S("1130105"), f.to = S("1130107"); }),
         {S("1-1"), S("1-2"), S("1-3"), S("2-1")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(keysOf(BillingStatementSelection(c(), k.filter)), k.lines);
    }
    // The lines carry the query's values under the query's names (the layouts read them by name).
    const db::Rows rows = BillingStatementSelection(c(), all());
    const db::Rows whole = c().query(S("SELECT * FROM 請款明細 ORDER BY 客戶代號, 請款年月, 出庫日期, 銷貨單號, 序, 出庫單號"));
    ASSERT_EQ(rows.size(), whole.size());
    for (const QString& column : rows.columns()) {
        ASSERT_TRUE(whole.columns().contains(column)) << column.toStdString();
        for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].value(column), whole[i].value(column)) << column.toStdString();
    }
}

// A billed line without a sale, and a document without its date, come first among their
// customer's month, as the embedded engine sorts a missing key, on either engine.
TEST_F(StatementTest, ALineWithoutASaleOrDateComesFirstInItsMonth)
{
    put(c(), "銷貨出庫明細", {{"出庫單號", S("1130131001")}, {"序", 5}, {"單別", S("銷貨")}, {"紙品代號", S("P1")}, {"小計", 10.0}});
    put(c(), "銷貨出庫資料", {{"出庫單號", S("1130131004")}, {"客戶代號", S("A001")}, {"請款年月", S("11301")}});
    put(c(), "銷貨出庫明細", {{"出庫單號", S("1130131004")}, {"序", 1}, {"銷貨單號", S("1130110001")}, {"銷貨序", 2}, {"單別", S("銷貨")},
                              {"紙品代號", S("P1")}, {"小計", 10.0}});
    EXPECT_EQ(keysOf(BillingStatementSelection(c(), all())),
              (QStringList{S("4-1"), S("1-5"), S("1-1"), S("1-2"), S("1-3"), S("1-4"), S("1-1"), S("2-1"), S("3-1")}));
}

TEST_F(StatementTest, RangeCheckRefusesBadMonthsAndMonthsInSalesDateMode)
{
    const struct {
        bool bySalesDate;
        const char *from, *to;
        int faulty;
    } cases[] = {{false, "11301", "11312", -1}, {false, "", "", -1},       {false, "11301", "11313", 1},
                 {false, "1130", "11301", 0},   {true, "1130101", "1130131", -1}, {true, "11301", "1130131", 0},
                 {true, "1130101", "11301", 1}, {true, "1130230", "", 0},   {true, "", "", -1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + k.to);
        EXPECT_EQ(CheckStatementRange(k.bySalesDate, S(k.from), S(k.to)), k.faulty);
    }
}

// A stored number is rounded as its text reads, whether the text is at hand or not: numbers whose
// text keeps every digit, numbers of more than fifteen digits (their text is rounded first), halves,
// a negative zero and numbers written with an exponent.
TEST(StatementLineText, RoundsAStoredNumberAsItsText)
{
    for (const double d : {2.675, 0.145, 0.1 + 0.045, 1.005, 1.015 * 3, -2.675, -0.0, 0.0, 0.00001234, 1e15, 123456789012.345,
                           0.30000000000000004, 80.5, 31.0, -0.004999999999999999, 12345678901234567.0, -70.0,
                           999999999999999.0, 1234567890123456.0, 9007199254740992.0, 9007199254740994.0})
        for (const int decimals : {0, 1, 2, 3}) {
            const QVariant stored(d);
            EXPECT_EQ(StatementFixedText(stored, decimals), StatementFixedText(VariantText(stored), decimals))
                << VariantText(stored).toStdString() << " " << decimals;
        }
}

// The price, amount, size and weight texts read a stored number as its text does without building
// that text: the same as the texts read back, for numbers of more digits than a text keeps, halves,
// zeros, numbers with an exponent, stored texts, whole numbers and nulls.
TEST(StatementLineText, NumbersPrintAsTheirTextsRead)
{
    const QVariant cells[] = {400.0, 2.25, 0.15, 2.675, -1234.55, 999999.95, 1e-5, 1.5e-7, 0.1 + 0.2, 1e15 + 0.3,
                              123456789012345678.0, 1e20, -0.0, 0.0, 0.004999999999999999, -0.005, 75.126,
                              std::nextafter(0.25, 0.0), std::nextafter(0.125, 0.0), std::nextafter(2.5, 3.0),
                              std::numeric_limits<double>::infinity(), QVariant(), S(""), S("  12.5 "), S("abc"),
                              S("1,234.5"), S("12abc"), S("-0"), qlonglong(7), qlonglong(-3), true, -70.0,
                              999999999999999.0, 1234567890123456.0, 9007199254740992.0, 9007199254740994.0};
    const auto cols = std::make_shared<QStringList>(QStringList{S("v")});
    for (const QVariant& cell : cells) {
        SCOPED_TRACE(VariantText(cell).toStdString());
        // As the line read them: the row's text of the cell, and the stored value's text.
        const QString rowText = db::Row(cols, {cell}).text(0).trimmed();
        EXPECT_EQ(StatementPriceText(cell), rowText.isEmpty() ? QString() : FormatGrouped(db::jetVal(rowText), 1));
        EXPECT_EQ(StatementAmountText(cell), FormatAmountAuto(VariantText(cell).trimmed()));
        for (const QVariant& other : {QVariant(43.0), QVariant(0.125), cell})
            EXPECT_EQ(StatementSizeText(cell, other), StatementFixedText(cell, 2) + S("*") + StatementFixedText(other, 2));
        const struct {
            const char* format;
            int decimals;
        } weights[] = {{"0", 0}, {"0.0", 1}, {"0.00", 2}};
        for (const auto& w : weights) {
            const QString weight = StatementFixedText(cell, w.decimals);
            EXPECT_EQ(StatementWeightOrListPrice(S("磅"), cell, QVariant(), S(w.format)), db::jetVal(weight) == 0 ? QString() : weight)
                << w.format;
        }
    }
}

TEST(StatementLineText, BuildsQuantitySizePriceAndRemarkTexts)
{
    const struct {
        const char *unit, *reams, *sheets;
        bool inReams;
        const char* text;
    } quantities[] = {{"令", "3", "250", false, "3令250張"}, {"令", "3", "250", true, "3.5令"},
                      {"張", "0", "333", false, "333張"},    {"張", "0", "333", true, "0.666令"},
                      {"令", "1200", "0", false, "1200令0張"}, {"令", "1200", "0", true, "1,200令"},
                      {"包", "0", "1200", true, "1,200包"},  {"", "0", "12", false, "12"},
                      // 2.25 sheets are 0.0045 reams, rounded up to three decimals as written.
                      {"張", "0", "2.25", true, "0.005令"},   {"令", "3", "2.25", true, "3.005令"}};
    for (const auto& q : quantities)
        EXPECT_EQ(StatementQuantityText(S(q.unit), S(q.reams), S(q.sheets), q.inReams), S(q.text)) << q.text;
    EXPECT_EQ(StatementSizeText(31.0, 43.0), S("31.00*43.00"));
    EXPECT_EQ(StatementSizeText(QVariant(), QVariant()), S("*"));
    EXPECT_EQ(StatementDocumentLabel(S("0991123001"), false), S("099-001 銷"));
    EXPECT_EQ(StatementDocumentLabel(S("0991123001"), true), S("099-001 退"));
    EXPECT_EQ(StatementDateText(S("0991123")), S("11/23"));
    EXPECT_EQ(StatementRemarkText(S("直絲"), S("5"), S(""), S("急件")), S("(直裁)急件"));
    EXPECT_EQ(StatementRemarkText(S(""), S(""), S("0"), S("急件")), S("(裁)急件"));
    EXPECT_EQ(StatementRemarkText(S("橫絲"), S(""), S(""), S("急件")), S("(橫)急件"));
    EXPECT_EQ(StatementRemarkText(S(""), S(""), S(""), S("急件")), S("急件"));
    EXPECT_EQ(StatementPoundOrDiscount(S("磅"), 1234.5, 90.0), S("1,234.5"));
    EXPECT_EQ(StatementPoundOrDiscount(S("磅"), 0.0, 90.0), QString());
    EXPECT_EQ(StatementPoundOrDiscount(S("令"), 12.0, 95.0), S("95 ％"));
    EXPECT_EQ(StatementPoundOrDiscount(S("令"), 12.0, 0.0), QString());
    EXPECT_EQ(StatementPoundOrDiscount(S("包"), 12.0, 95.0), QString());
    EXPECT_EQ(StatementWeightOrListPrice(S("磅"), 75.126, 10.0, S("0.0")), S("75.1"));
    EXPECT_EQ(StatementWeightOrListPrice(S("磅"), 0.0, 10.0, S("0.0")), QString());
    EXPECT_EQ(StatementWeightOrListPrice(S("張"), 75.0, 1234.5, S("0.0")), S("1234.50"));
    EXPECT_EQ(StatementWeightOrListPrice(S("令"), 75.0, 0.0, S("0.0")), QString());
    EXPECT_EQ(StatementLayoutName(0, false, false), S("rpt請款明細表"));
    EXPECT_EQ(StatementLayoutName(1, false, true), S("rpt請款明細表1_1"));
    EXPECT_EQ(StatementLayoutName(2, true, true), S("rpt請款明細表2_3"));
}

// Reams and sheets print as their own texts read, whether whole or not: zeros (a negative one
// included), whole numbers about the largest of fifteen digits, fractions and stored texts.
TEST(StatementLineText, ReamsAndSheetsPrintAsTheirTexts)
{
    const QVariant counts[] = {3.0, 250.0, 0.0, -0.0, -3.0, 2.5, 0.125, 999999999999999.0, 1e15, 1234567890123456.0,
                               9007199254740994.0, S("12"), S(" 7 "), qlonglong(40), QVariant()};
    for (const char* unit : {"令", "張"})
        for (const QVariant& reams : counts)
            for (const QVariant& sheets : counts) {
                const double r = db::jetVal(reams), s = db::jetVal(sheets);
                if (r == 0) continue;
                SCOPED_TRACE(VariantText(reams).toStdString() + " " + VariantText(sheets).toStdString());
                EXPECT_EQ(StatementQuantityText(S(unit), reams, sheets, false), NumberToText(r) + S("令") + NumberToText(s) + S("張"));
            }
}

TEST(StatementTotalsRule, AddsOrMultipliesAndPrintsADiscountOnlyWhereItCounts)
{
    const struct {
        const char* name;
        double net, tax, gross;
        const char *discount, *kind, *rate;
        bool byMultiply;
        bool shown;
        double discountAmount, preTax, taxOut, period;
    } cases[] = {
        {"adding keeps the lines' sums", 10000, 500, 10500, "", "外稅", "5", false, false, 0, 10000, 500, 10500},
        {"adding leaves a discount out", 10000, 500, 10500, "2", "外稅", "5", false, false, 0, 10000, 500, 10500},
        {"multiplying takes the discount off before tax", 10000, 500, 10500, "2", "外稅", "5", true, true, 200, 9800, 490,
         10290},
        {"tax added rounds halves up", 1010, 0, 0, "", "外稅", "5", true, false, 0, 1010, 51, 1061},
        {"tax included", 10500, 0, 0, "", "內稅", "5", true, false, 0, 10000, 500, 10500},
        {"other tax kind", 800, 40, 840, "", "零稅", "5", true, false, 0, 800, 0, 800},
        {"a discount of 0 prints", 500, 25, 525, "0", "外稅", "5", true, true, 0, 500, 25, 525},
        {"returns outweigh sales", -1000, -50, -1050, "", "外稅", "5", true, false, 0, -1000, -50, -1050},
        {"a discount at a half rounds up", 1050, 0, 0, "3", "外稅", "5", true, true, 32, 1018, 51, 1069},
        {"a negative tax at a half rounds away from zero", -1010, 0, 0, "", "外稅", "5", true, false, 0, -1010, -51, -1061},
        {"a half-way discount rounds away from zero", 10025, 0, 0, "2", "外稅", "5", true, true, 201, 9824, 491, 10315},
        {"tax included at -100% leaves nothing before tax", 1050, 0, 0, "", "內稅", "-100", true, false, 0, 0, 1050, 1050},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const StatementTotals t =
            ComputeStatementTotals(k.net, k.tax, k.gross, S(k.discount), S(k.kind), S(k.rate), k.byMultiply);
        EXPECT_DOUBLE_EQ(t.sales, k.net);
        EXPECT_EQ(t.discountShown, k.shown);
        EXPECT_DOUBLE_EQ(t.discount, k.discountAmount);
        EXPECT_DOUBLE_EQ(t.net, k.preTax);
        EXPECT_DOUBLE_EQ(t.tax, k.taxOut);
        EXPECT_DOUBLE_EQ(t.gross, k.period);
    }
    EXPECT_EQ(ComputeStatementTotals(10000, 0, 0, S("2"), S("外稅"), S("5"), true).discountRate, S("(2 ％)"));
}

// Each statement's period total is the month's billed total of 每月請款, and its total due the
// customer's open amount up to and including the month.
TEST_F(StatementTest, StatementTotalsAgreeWithTheMonthlyBilling)
{
    BillingStatementOptions o;
    const report::Document d = run(o, all());
    EXPECT_EQ(d.name, S("rpt請款明細表2_3"));
    ASSERT_EQ(d.pageCount(), 4) << "each customer and month on pages of its own";
    const db::Rows months = c().query(S("SELECT 客戶代號, 請款年月, 總計, 未收金額 FROM 每月請款 ORDER BY 客戶代號, 請款年月"));
    ASSERT_EQ(months.size(), 4);
    double prior = 0;
    QString customer;
    for (int i = 0; i < months.size(); ++i) {
        const report::Page& page = d.pages[size_t(i)];
        SCOPED_TRACE(page.text(S("txt客戶代號")).toStdString());
        if (months[i].text(0) != customer) prior = 0;
        customer = months[i].text(0);
        const double billed = months[i].number(2);
        EXPECT_EQ(page.text(S("txt客戶代號")), customer);
        EXPECT_EQ(page.text(S("txt總計")), FormatGrouped(billed, 0));
        EXPECT_EQ(page.text(S("Txt前期未收")), FormatGrouped(prior, 0));
        EXPECT_EQ(page.text(S("Txt應收總計")), FormatGrouped(prior + billed, 0));
        prior += months[i].number(3);
    }
    // A month without receipts: the total due is the open amount of every month up to it.
    EXPECT_EQ(d.pages[1].text(S("Txt應收總計")), S("5,720"));
    EXPECT_EQ(d.pages[1].text(S("Txt前期未收")), S("1,520"));
    // The later month run alone: the earlier months still count towards what is due.
    BillingStatementFilter later = all();
    later.from = S("11302");
    const report::Document alone = run(o, later);
    ASSERT_EQ(alone.pageCount(), 1);
    EXPECT_EQ(alone.pages[0].text(S("Txt前期未收")), S("1,520"));
    EXPECT_EQ(alone.pages[0].text(S("Txt應收總計")), S("5,720"));
}

// Multiplied, each statement's tax and period total are the month's of the multiplied monthly
// billing, for tax added, tax included and no tax; a customer's cash discount lowers the
// statement's amount before its tax is taken, which the monthly billing does not know.
TEST_F(StatementTest, MultipliedStatementTotalsAgreeWithTheMultipliedMonthlyBilling)
{
    BillingStatementOptions o;
    o.byMultiply = true;
    const report::Document d = run(o, all());
    const db::Rows months = c().query(S("SELECT 客戶代號, 請款年月, 合計, 稅額, 總計 FROM 每月請款_用乘 ORDER BY 客戶代號, 請款年月"));
    ASSERT_EQ(d.pageCount(), months.size());
    for (int i = 0; i < months.size(); ++i) {
        const report::Page& page = d.pages[size_t(i)];
        SCOPED_TRACE((months[i].text(0) + months[i].text(1)).toStdString());
        EXPECT_EQ(page.text(S("txt客戶代號")), months[i].text(0));
        if (months[i].text(0) == S("A0010")) {   // 2 % of 10,000 off before the tax
            EXPECT_EQ(months[i].number(4), 10500);
            EXPECT_EQ(page.text(S("txt總計")), S("10,290"));
            continue;
        }
        EXPECT_EQ(page.text(S("txt稅額")), FormatGrouped(months[i].number(3), 0));
        EXPECT_EQ(page.text(S("txt總計")), FormatGrouped(months[i].number(4), 0));
    }
}

// The invoices and the earlier months' open amounts that cannot be read end the run: the statements
// do not go out with an empty invoice line and a total due short of the earlier months.
TEST_F(StatementTest, AStatementWhoseInvoicesCannotBeReadIsNotPrinted)
{
    BillingStatementOptions o;
    ASSERT_GT(run(o, all()).pageCount(), 0);
    c().exec(S("DROP TABLE 客戶發票資料"));
    EXPECT_ANY_THROW(run(o, all()));
}

TEST_F(StatementTest, PrintsLinesFooterAndHeaderOfEachStatement)
{
    BillingStatementOptions o;
    o.family = 0;
    o.wide = o.compact = false;
    put(c(), "請款備註預設", {{"備註", S("請於月底前付款")}});
    const report::Document d = run(o, all());
    EXPECT_EQ(d.name, S("rpt請款明細表"));
    const report::Page& first = d.pages[0];
    EXPECT_EQ(first.text(S("txt公司名稱")), S("測試紙業"));
    EXPECT_EQ(first.text(S("txt公司地址")), S("新北市　TEL：02-1　FAX：02-2"));
    EXPECT_EQ(first.text(S("txt請款月")), S("113年1月"));
    EXPECT_EQ(first.text(S("txt頁次")), S("1"));
    EXPECT_EQ(first.text(S("txt客戶全銜")), S("大同紙業股份有限公司"));
    // The number and date print on the first line of each sales document only.
    EXPECT_EQ(first.texts(S("txt銷貨單號")), (QStringList{S("113-001 銷"), S("113-001 退"), S("113-001 銷")}));
    EXPECT_EQ(first.texts(S("txt銷貨日期")), (QStringList{S("01/05"), S("01/06"), S("01/10")}));
    EXPECT_EQ(first.texts(S("txt金額")), (QStringList{S("1,000"), S("2,000"), S("-500"), S("0")}));
    EXPECT_EQ(first.texts(S("txt單價")).value(2), S("-400.0"));
    EXPECT_EQ(first.texts(S("txt數量")).value(0), S("2令250張"));
    EXPECT_EQ(first.texts(S("txt規格")).value(0), S("31.00*43.00"));
    EXPECT_EQ(first.texts(S("txt基重")).value(0), S("80.00"));
    EXPECT_EQ(first.texts(S("Field3")).value(0), S("北倉"));
    EXPECT_EQ(first.text(S("txt合計")), S("2,500"));
    EXPECT_EQ(first.text(S("txt稅額")), S("125"));
    EXPECT_EQ(first.text(S("txt總計")), S("2,625"));
    EXPECT_EQ(first.text(S("txt收款方式")), S("月結"));
    EXPECT_EQ(first.text(S("txt表尾1")), S("請於月底前付款"));
    EXPECT_TRUE(first.find(S("lbl現金折扣")).empty()) << "no discount: no discount row";
    EXPECT_EQ(d.pages[1].text(S("txt發票號碼")), S("AB12345678  二月"));
    EXPECT_EQ(first.text(S("txt發票號碼")), QString());
    // The row without a discount moves up by the discount row; blank remarks at the bottom give their room.
    const report::Item* tax = first.find(S("lbl稅額")).front();
    const report::Item* sales = first.find(S("Label19")).front();
    EXPECT_DOUBLE_EQ(tax->rect.top() - sales->rect.top(), 0);
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    o.sheet = ReadStatementSheet(c());
    BillingStatementReport r(o, BillingStatementSelection(c(), all()));
    ExpectPdfExport(r, S("rpt請款明細表"));
}

// A customer code or a month stored with trailing blanks (converted data) still finds its invoice
// text, also for the last customer of the run.
TEST_F(StatementTest, InvoiceTextsStoredWithBlanksPrint)
{
    put(c(), "客戶發票資料", {{"客戶代號", S("B001 ")}, {"請款年月", S("11301")}, {"發票號碼", S("CD87654321")}, {"說明", S("一月")}});
    put(c(), "客戶發票資料", {{"客戶代號", S("A0010")}, {"請款年月", S("11301 ")}, {"發票號碼", S("EF11112222")}, {"說明", S("")}});
    const report::Document d = run(BillingStatementOptions{}, all());
    EXPECT_EQ(d.texts(S("txt發票號碼")), (QStringList{S("AB12345678  二月"), S("EF11112222  "), S("CD87654321  一月")}));
}

// Of a customer's month's several invoice texts the first prints, the same on either engine: one
// without a number before the numbered ones, and of two rows of one number the first by its text.
TEST_F(StatementTest, AMonthsFirstInvoiceTextPrintsOnEitherEngine)
{
    c().exec(S("DELETE FROM 客戶發票資料"));
    put(c(), "客戶發票資料", {{"客戶代號", S("A001")}, {"請款年月", S("11302")}, {"發票號碼", S("AB12345678")}, {"說明", S("乙")}});
    put(c(), "客戶發票資料", {{"客戶代號", S("A001")}, {"請款年月", S("11302")}, {"發票號碼", S("AB12345678")}, {"說明", S("甲")}});
    EXPECT_EQ(StatementInvoices::Read(c(), S("A001"), S("A001"), S("11302"), S("11302")).text(S("A001"), S("11302")), S("AB12345678  乙"));
    put(c(), "客戶發票資料", {{"客戶代號", S("A001")}, {"請款年月", S("11302")}, {"說明", S("未開")}});
    EXPECT_EQ(StatementInvoices::Read(c(), S("A001"), S("A001"), S("11302"), S("11302")).text(S("A001"), S("11302")), S("  未開"));
}

// A statement of one line of a customer who has nothing but a code, the line its keys and amount
// alone: one page numbered 1, the line's empty figures as zeros in their formats, no discount row,
// no tax on a customer without a tax kind, the totals its amount; on every layout of each family.
TEST_F(StatementTest, AStatementOfOneBareLinePrintsItsZerosAndTotalsOnOnePage)
{
    put(c(), "客戶資料", {{"客戶代號", S("Z01")}});
    put(c(), "銷貨出庫資料", {{"出庫單號", S("1130331009")}, {"客戶代號", S("Z01")}, {"請款年月", S("11303")}});
    put(c(), "銷貨出庫明細", {{"出庫單號", S("1130331009")}, {"序", 1}, {"單別", S("銷貨")}, {"小計", 100.0}});
    BillingStatementFilter f;
    f.from = f.to = S("11303");
    for (int family : {0, 1, 2})
        for (bool wide : {false, true})
            for (bool multiply : {false, true}) {
                SCOPED_TRACE(QString::number(family).toStdString() + (wide ? " wide" : "") + (multiply ? " 用＊" : " 用＋"));
                BillingStatementOptions o;
                o.family = family;
                o.wide = o.compact = wide;
                o.byMultiply = multiply;
                const report::Document d = run(o, f);
                ASSERT_EQ(d.pageCount(), 1);
                const report::Page& p = d.pages[0];
                EXPECT_EQ(p.text(S("txt客戶代號")), S("Z01"));
                EXPECT_EQ(p.text(S("txt頁次")), S("1"));
                EXPECT_EQ(p.text(S("txt請款月")), S("113年3月"));
                EXPECT_EQ(p.texts(S("txt金額")), QStringList{S("100")});
                // An empty figure prints as its format gives an empty text: nothing, or the size's "*" alone.
                const std::pair<const char*, const char*> empties[] = {{"txt單價", ""}, {"txt基重", ""}, {"txt規格", "*"},
                                                                       {"txt銷貨單號", "- 銷"}, {"txt銷貨日期", ""}, {"txt磅_折", ""},
                                                                       {"txt銷貨說明", ""}};
                for (const auto& [field, text] : empties) EXPECT_EQ(p.text(S(field)), S(text)) << field;
                EXPECT_EQ(p.texts(S("txt數量")), QStringList{S("0")});
                EXPECT_TRUE(p.find(S("lbl現金折扣")).empty());
                EXPECT_EQ(p.text(S("txt合計")), S("100"));
                // Added up, the period total is the line's empty gross amount; multiplied, its net without tax.
                EXPECT_EQ(p.text(S("txt稅額")), S("0"));
                EXPECT_EQ(p.text(S("txt總計")), multiply ? S("100") : S("0"));
                EXPECT_EQ(p.text(S("Txt前期未收")), S("0"));
                EXPECT_EQ(p.text(S("Txt應收總計")), multiply ? S("100") : S("0"));
                EXPECT_EQ(p.find(S("Line24")).size(), 1u) << "the one document's closing rule";
                EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
            }
}

// Blank remark lines at the bottom of the footer give up their room; a blank line above a filled one
// keeps it. The statement of A0010, multiplied, prints its cash discount: its footer's design height is 2415.
TEST_F(StatementTest, BlankRemarksAtTheBottomShortenTheFooter)
{
    BillingStatementFilter f = all();
    f.customerFrom = f.customerTo = S("A0010");
    const struct {
        const char *remark1, *remark2, *remark3;
        int height;
    } cases[] = {{"", "", "", 1605}, {"付款", "", "", 1875}, {"", "", "謝謝", 2415}, {"付款", "匯款", "謝謝", 2415}, {"", "匯款", "", 2145}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.remark1) + "|" + k.remark2 + "|" + k.remark3);
        BillingStatementOptions o;
        o.byMultiply = true;
        o.sheet = ReadStatementSheet(c());
        o.sheet.remark1 = S(k.remark1);
        o.sheet.remark2 = S(k.remark2);
        o.sheet.remark3 = S(k.remark3);
        BillingStatementReport r(o, BillingStatementSelection(c(), f));
        const report::Document d = r.run();
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(r.groupFooter(2).height, k.height);
        EXPECT_EQ(d.pages[0].text(S("txt表尾3")), S(k.remark3));
    }
}

TEST_F(StatementTest, ADiscountPrintsOnlyAgainstTheTotalsItChanges)
{
    BillingStatementFilter f = all();
    f.customerFrom = f.customerTo = S("A0010");
    BillingStatementOptions o;
    const report::Document adding = run(o, f);
    EXPECT_TRUE(adding.pages[0].find(S("lbl現金折扣")).empty());
    EXPECT_EQ(adding.pages[0].text(S("txt總計")), S("10,500"));
    o.byMultiply = true;
    const report::Document multiplying = run(o, f);
    const report::Page& p = multiplying.pages[0];
    EXPECT_EQ(p.text(S("txt現金折扣1")), S("200"));
    EXPECT_EQ(p.text(S("txt現金折扣2")), S("(2 ％)"));
    EXPECT_EQ(p.text(S("txt合計1")), S("9,800"));
    EXPECT_EQ(p.text(S("txt稅額")), S("490"));
    EXPECT_EQ(p.text(S("txt總計")), S("10,290"));
    EXPECT_EQ(p.text(S("Txt應收總計")), S("10,290"));
    EXPECT_GT(p.find(S("lbl稅額")).front()->rect.top(), p.find(S("Label19")).front()->rect.top());
}

TEST_F(StatementTest, EveryLayoutFitsItsTextsAndSalesDateModeHidesTheMonth)
{
    for (int family = 0; family < 3; ++family)
        for (int variant = 0; variant < 4; ++variant) {
            BillingStatementOptions o;
            o.family = family;
            o.wide = variant & 2;
            o.compact = variant & 1;
            o.halfSheet = family == 1;
            o.inReams = true;
            const report::Document d = run(o, all());
            SCOPED_TRACE(d.name.toStdString());
            EXPECT_EQ(d.name, StatementLayoutName(family, o.wide, o.compact));
            EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
            EXPECT_EQ(d.texts(S("txt數量")).value(0), S("2.5令"));
            // Each line column has its heading and the rule under it, over the column: the first family's
            // named after the column, the 令重 families' by their own names.
            const std::map<QString, std::pair<const char*, const char*>> weightNames = {
                {S("txt銷貨日期"), {"Label44", "Line25"}}, {S("txt銷貨單號"), {"Label7", "Line9"}},
                {S("Field2"), {"Label42", "Line11"}},      {S("txt紙品名稱"), {"Label5", "Line22"}},
                {S("txt基重"), {"Label45", "Line26"}},     {S("txt規格"), {"Label46", "Line27"}},
                {S("txt數量"), {"Label3", "Line20"}},      {S("txt單價"), {"Label8", "Line15"}},
                {S("txt金額"), {"Label35", "Line16"}},     {S("txt令重1"), {"Label53", "Line31"}},
                {S("txt磅_折"), {"Label52", "Line30"}},    {S("txt銷貨說明"), {"Label48", "Line29"}},
                {S("Field3"), {"Label54", "Line32"}}};
            for (const report::Item& line : d.pages[0].items) {
                if (line.section != S("Detail") || family != 0) continue;
                EXPECT_EQ(d.pages[0].find(S("lbl") + line.name.mid(3)).size(), 1u) << line.name.toStdString();
                EXPECT_EQ(d.pages[0].find(S("ln") + line.name.mid(3)).size(), 1u) << line.name.toStdString();
            }
            if (family == 0) continue;
            for (const auto& [field, names] : weightNames) {
                if (family == 1 && field == S("txt令重1")) continue;
                SCOPED_TRACE(names.first);
                const auto labels = d.pages[0].find(S(names.first)), rules = d.pages[0].find(S(names.second));
                ASSERT_EQ(labels.size(), 1u);
                ASSERT_EQ(rules.size(), 1u);
                EXPECT_EQ(rules[0]->rect.left(), labels[0]->rect.left());
                for (const report::Item* line : d.pages[0].find(field)) EXPECT_EQ(line->rect.left(), labels[0]->rect.left());
            }
            EXPECT_TRUE(d.pages[0].find(S("lbl銷貨日期")).empty());
        }
    BillingStatementFilter f = all();
    f.bySalesDate = true;
    f.from = S("1130101");
    f.to = S("1130131");
    BillingStatementOptions o;
    o.bySalesDate = true;
    o.priorUnpaid = false;
    const report::Document d = run(o, f);
    EXPECT_TRUE(d.texts(S("txt請款月")).isEmpty());
    EXPECT_TRUE(d.texts(S("lbl請款年月")).isEmpty());
    EXPECT_TRUE(d.texts(S("Txt應收總計")).isEmpty());
    EXPECT_EQ(d.pageCount(), 3) << "still one statement per customer and billing month";
}

// Where each layout stands the right-hand captions, the middle column, the title and the address,
// and where its footer's rules end.
TEST_F(StatementTest, EachLayoutsHeaderAndFooterStandWhereDesigned)
{
    struct Case {
        int family;
        bool wide, compact;
        int rightCaption, rightField, middleCaption, middleField, title, captionWidth, addressWidth, footerEdge;
    };
    const Case cases[] = {
        {0, false, false, 8715, 9780, 5850, 6930, 4350, 1170, 4680, 11055},
        {0, true, true, 8985, 10050, 6120, 7200, 4500, 1170, 4950, 11250},
        {1, false, false, 8715, 9780, 5850, 6930, 4350, 1170, 4680, 11055},
        {1, false, true, 8715, 9780, 5850, 6930, 4350, 1110, 4680, 11055},
        {1, true, false, 8985, 10050, 6120, 7200, 4500, 1110, 4950, 11055},
        {1, true, true, 8985, 10050, 6120, 7200, 4500, 1110, 4680, 11055},
        {2, false, false, 8910, 9975, 6015, 7095, 4455, 1170, 4680, 11250},
        {2, false, true, 8910, 9975, 6015, 7095, 4455, 1170, 4680, 11250},
        {2, true, false, 8985, 10050, 6120, 7200, 4500, 1170, 4950, 11250},
        {2, true, true, 8985, 10050, 6120, 7200, 4500, 1170, 4950, 11250}};
    for (const Case& k : cases) {
        BillingStatementOptions o;
        o.family = k.family;
        o.wide = k.wide;
        o.compact = k.compact;
        o.sheet = ReadStatementSheet(c());
        BillingStatementReport r(o, BillingStatementSelection(c(), all()));
        SCOPED_TRACE(r.name().toStdString());
        report::Section& h = r.groupHeader(2);
        for (const char* caption : {"lbl請款年月", "Label29", "Label49"}) EXPECT_EQ(h.control(S(caption)).left, k.rightCaption) << caption;
        for (const char* field : {"txt請款月", "txt頁次", "txt業務員名稱"}) EXPECT_EQ(h.control(S(field)).left, k.rightField) << field;
        for (const char* caption : {"Label16", "Label23"}) EXPECT_EQ(h.control(S(caption)).left, k.middleCaption) << caption;
        for (const char* field : {"txt傳真號碼", "txt統一編號"}) EXPECT_EQ(h.control(S(field)).left, k.middleField) << field;
        EXPECT_EQ(h.control(S("Label1")).left, k.title);
        EXPECT_EQ(h.find(S("Shape1")) != nullptr, k.family == 0) << "only the first family boxes its title";
        // Boxed or not, the title stands where the box does.
        EXPECT_EQ(std::pair(h.control(S("Label1")).top, h.control(S("Label1")).height), std::pair(900, 540));
        for (const char* caption : {"lbl請款年月", "Label15", "Label16", "Label23", "Label29", "Label49"})
            EXPECT_EQ(h.control(S(caption)).width, k.captionWidth) << caption;
        EXPECT_EQ(h.control(S("Label14")).width, 1170);
        EXPECT_EQ(h.control(S("txt通訊地址")).width, k.addressWidth);
        for (const char* rule : {"Line8", "lne底線"}) {
            const report::Control& line = r.groupFooter(2).control(S(rule));
            EXPECT_EQ(line.left + line.width, k.footerEdge) << rule;
        }
        if (k.family == 2 && !k.wide && !k.compact) ExpectPdfExport(r, S("rpt請款明細表2"));
    }
}

// The first family prints its customer block in 11 points (the full name 14), its column headings
// and every field of its lines in 10, the amount among them.
TEST_F(StatementTest, TheFirstFamilyPrintsItsHeaderAndLinesInTheirSizes)
{
    const struct {
        const char* name;
        double size;
    } sizes[] = {{"txt公司名稱", 22}, {"Label1", 18}, {"txt客戶代號", 11}, {"txt客戶全銜", 14}, {"Label10", 11},
                 {"txt頁次", 11}, {"lbl銷貨日期", 10}, {"lbl金額", 10}, {"lblld3", 10}, {"txt銷貨日期", 10},
                 {"txt銷貨單號", 10}, {"txt數量", 10}, {"txt單價", 10}, {"txt金額", 10}, {"txt規格", 10},
                 {"txt合計", 12}, {"Label19", 11}};
    for (const bool wideAndCompact : {false, true}) {
        BillingStatementOptions o;
        o.family = 0;
        o.wide = o.compact = wideAndCompact;
        const report::Document doc = run(o, all());
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_FALSE(doc.pages.empty());
        for (const auto& k : sizes) {
            SCOPED_TRACE(k.name);
            std::vector<const report::Item*> items;
            for (const report::Page& p : doc.pages)
                for (const report::Item* i : p.find(S(k.name))) items.push_back(i);
            ASSERT_FALSE(items.empty());
            for (const report::Item* i : items) EXPECT_EQ(i->font.size, k.size);
        }
    }
}

TEST_F(StatementTest, ALongStatementNumbersItsPagesAndTheNextStartsAtOne)
{
    std::vector<Line> many;
    for (int i = 1; i <= 45; ++i) many.push_back({"1130331001", i, "1130305001", "銷貨", 100, 5});
    sale(c(), "1130305001", "1130305", "A001");
    bill(c(), "1130331001", "1130331", "A001", "11303", many);
    bill(c(), "1130331002", "1130331", "A0010", "11303", {{"1130331002", 1, "1130305001", "銷貨", 100, 5}});
    BillingStatementFilter f;
    f.from = f.to = S("11303");
    BillingStatementOptions o;
    o.halfSheet = true;
    const report::Document d = run(o, f);
    ASSERT_GE(d.pageCount(), 3);
    QStringList pages;
    for (const report::Page& p : d.pages) pages << p.text(S("txt頁次"));
    EXPECT_EQ(pages.last(), S("1"));
    EXPECT_EQ(pages.first(), S("1"));
    EXPECT_EQ(pages[pages.size() - 2], QString::number(pages.size() - 1));
    EXPECT_EQ(d.texts(S("txt銷貨單號")).size(), 2) << "the number prints once per sales document, not per page";
    // The header on every page of a statement, its footer under its last line only.
    for (const report::Page& p : d.pages) {
        const bool lastOfStatement = p.number >= d.pageCount() - 1;
        EXPECT_EQ(p.find(S("txt總計")).size(), lastOfStatement ? 1u : 0u) << p.number;
        EXPECT_EQ(p.find(S("Txt應收總計")).size(), lastOfStatement ? 1u : 0u) << p.number;
        EXPECT_FALSE(p.texts(S("txt紙品名稱")).isEmpty()) << p.number;
    }
    EXPECT_EQ(d.texts(S("txt客戶代號")).size(), d.pageCount());
    BillingStatementReport r(o, BillingStatementSelection(c(), f));
    ExpectPdfExport(r, S("rpt請款明細表2_3"));
}

// However many lines a statement has, its pages are numbered 1, 2, 3 … under its header to the page
// its footer falls on, also when the footer falls on a half sheet of its own; the next starts at 1.
TEST_F(StatementTest, AStatementsFooterOnAPageOfItsOwnKeepsTheStatementsPageNumber)
{
    sale(c(), "1130305001", "1130305", "A001");
    BillingStatementFilter f;
    f.from = f.to = S("11303");
    BillingStatementOptions o;
    o.halfSheet = true;
    int spilled = 0;
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        c().exec(S("DELETE FROM 銷貨出庫明細"));
        c().exec(S("DELETE FROM 銷貨出庫資料"));
        std::vector<Line> lines;
        for (int i = 1; i <= n; ++i) lines.push_back({"1130331001", i, "1130305001", "銷貨", 100, 5});
        bill(c(), "1130331001", "1130331", "A001", "11303", lines);
        bill(c(), "1130331002", "1130331", "A0010", "11303", {{"1130331002", 1, "1130305001", "銷貨", 100, 5}});
        const report::Document d = run(o, f);
        QStringList pages, expected;
        for (const report::Page& p : d.pages) pages << p.text(S("txt頁次"));
        for (int i = 1; i < d.pageCount(); ++i) expected << QString::number(i);
        EXPECT_EQ(pages, expected + QStringList{S("1")});
        EXPECT_EQ(d.texts(S("txt總計")).size(), 2);
        if (d.pageCount() >= 3 && d.pages[d.pages.size() - 2].find(S("txt紙品名稱")).empty()) ++spilled;
    }
    EXPECT_GT(spilled, 0) << "some count puts a footer on a page of its own";
}

// A half sheet is 12240 by 7920 twips, a full one a Letter sheet, both upright with the same margins.
TEST_F(StatementTest, AHalfSheetIsHalfALetterSheetWithTheSameMargins)
{
    for (const bool half : {true, false}) {
        SCOPED_TRACE(half);
        BillingStatementOptions o;
        o.halfSheet = half;
        const report::Document d = run(o, all());
        ASSERT_FALSE(d.pages.empty());
        EXPECT_EQ(d.setup.paper, half ? report::Paper::Custom : report::Paper::Letter);
        if (half) EXPECT_EQ(d.setup.paperSize(), QSizeF(12240, 7920));
        EXPECT_EQ(d.setup.orientation, report::Orientation::Portrait);
        EXPECT_EQ((std::vector{d.setup.marginTop, d.setup.marginBottom, d.setup.marginLeft, d.setup.marginRight}),
                  (std::vector{400, 1400, 400, 400}));
    }
}

using StatementDialogTest = test::FormTest<frm請款明細表>;

TEST_F(StatementDialogTest, OpensOnTheMonthAndCustomersAndPreviewsTheChosenLayout)
{
    prepareStatements(c());
    ScopedToday today(QDate(2024, 2, 23));
    EditLogin([](LoginSettings& s) { s.switches.billTotalByMultiply = S("1"); });
    open();
    EXPECT_EQ(edit("txt年月_起")->text(), S("11302"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("11302"));
    EXPECT_EQ(edit("txt客戶代號(0)")->text(), S("A001"));
    EXPECT_EQ(edit("txt客戶代號(1)")->text(), S("B001"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(1)"))->text(), S("無名"));
    // Both option groups of the options panel show their choice.
    const std::pair<const char*, bool> options[] = {{"sopt選擇1(0)", false}, {"sopt選擇1(1)", false}, {"sopt選擇1(2)", true},
                                                    {"sopt合計算法(0)", false}, {"sopt合計算法(1)", true}};
    for (const auto& [name, checked] : options) EXPECT_EQ(ui::find<QRadioButton>(form, S(name))->isChecked(), checked) << name;
    EXPECT_EQ(combo("cbo結帳日")->count(), 13);

    ui::click(ui::find<QRadioButton>(form, S("sopt選擇(1)")));
    EXPECT_EQ(edit("txt年月_起")->text(), S("1130201"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("1130229"));
    EXPECT_EQ(ui::find<QLabel>(form, S("Lbl類別"))->text(), S("銷貨日期:"));
    edit("txt年月_起")->setText(S("11301"));
    ReportCapture capture;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("「請款年月」輸入錯誤!")) << "a month is no bound of sales dates";
    EXPECT_TRUE(capture.empty());
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇(0)")));
    EXPECT_EQ(edit("txt年月_起")->text(), S("11302"));
    EXPECT_EQ(edit("txt年月_起")->maxLength(), 5);

    edit("txt年月_起")->setText(S("11301"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.name, S("rpt請款明細表2_3"));
    EXPECT_EQ(capture.last().doc.pageCount(), 4);
    EXPECT_EQ(capture.last().doc.pages[2].text(S("txt總計")), S("10,290")) << "用＊ with the customer's discount";

    ui::clickBox(ui::find<QCheckBox>(form, S("schk選項")));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇1(0)")));
    ui::clickBox(ui::find<QCheckBox>(form, S("schk說明加大")));
    ui::clickBox(ui::find<QCheckBox>(form, S("schk縮小行距")));
    combo("cbo結帳日")->setCurrentText(S("25"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(capture.count(), 2);
    EXPECT_EQ(capture.last().doc.name, S("rpt請款明細表"));
    EXPECT_EQ(capture.last().doc.pageCount(), 2) << "closing day 25: only A001";

    edit("txt業務員")->setText(S("王"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(capture.count(), 2);
}

TEST_F(StatementDialogTest, EnterOnAStartCustomerSelectsThatCustomerAlone)
{
    prepareStatements(c());
    open();
    QLineEdit* start = edit("txt客戶代號(0)");
    start->setFocus();
    start->setText(S("a0010"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(0)"))->text(), S("大同")) << "set text is no typing";
    start->clear();
    QTest::keyClicks(start, S("a0010"));
    EXPECT_EQ(start->text(), S("A0010"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(0)"))->text(), QString()) << "typing empties the name";
    ui::key(start, Qt::Key_Return);
    EXPECT_EQ(edit("txt客戶代號(1)")->text(), S("A0010"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱(1)"))->text(), S("中華"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號(1)"));
}

// A code the receivables do not list opens their lookup on it, and closed without a choice empties
// the range and its names; Enter on the end code changes the end alone, on an empty box it lists
// every customer. The range boxes take five characters a month, seven a date, pad a date as they
// are left and a month as the print starts; a bad end month takes the focus; Esc closes from a box.
TEST_F(StatementDialogTest, TheRangeAndCodeBoxesTakeWhatTheirModeAndLookupGive)
{
    prepareStatements(c());
    if (!hasForm(S("frm客戶輔助視窗_有帳"))) registerFinanceForms();
    ScopedToday today(QDate(2010, 11, 23));
    open();
    QLineEdit* start = edit("txt客戶代號(0)");
    QLineEdit* end = edit("txt客戶代號(1)");
    QLabel* startName = ui::find<QLabel>(form, S("lbl客戶簡稱(0)"));
    QLabel* endName = ui::find<QLabel>(form, S("lbl客戶簡稱(1)"));
    // The end alone.
    ui::retype(end, S("a0010"));
    ui::key(end, Qt::Key_Return);
    EXPECT_EQ((QStringList{start->text(), end->text(), endName->text()}), (QStringList{S("A001"), S("A0010"), S("中華")}));
    EXPECT_FALSE(startName->text().isEmpty());
    // Not listed: the lookup on the text; closed without a choice, both ends empty.
    QString searched = S("unset");
    ui::whenModal([&](QWidget* w) {
        searched = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    ui::retype(start, S("Z9"));
    ui::key(start, Qt::Key_Return);
    EXPECT_EQ(searched, S("Z9"));
    EXPECT_EQ((QStringList{start->text(), startName->text(), end->text(), endName->text()}), QStringList(4, QString()));
    // An empty box: the lookup with nothing typed, which lists every customer with receivables.
    int listed = -1;
    ui::whenModal([&](QWidget* w) {
        searched = test::lookupKey(w);
        ui::settle();
        if (auto* lookup = dynamic_cast<LookupWindow*>(w)) listed = lookup->grid()->dataRows();
        test::answerLookup(w, {});
    });
    ui::focus(end);
    ui::key(end, Qt::Key_Return);
    EXPECT_EQ(searched, QString());
    EXPECT_EQ(listed, 3);

    // The range boxes.
    QLineEdit* from = edit("txt年月_起");
    QLineEdit* to = edit("txt年月_末");
    ui::retype(from, S("0991101"));
    EXPECT_EQ(from->text(), S("09911"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇(1)")));
    EXPECT_EQ((QStringList{from->text(), to->text()}), (QStringList{S("0991101"), S("0991130")}));
    ui::retype(from, S("099110199"));
    EXPECT_EQ(from->text(), S("0991101"));
    ui::retype(from, S("991105"));
    ui::focus(to);
    EXPECT_EQ(from->text(), S("0991105"));
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇(0)")));
    EXPECT_EQ((QStringList{from->text(), to->text()}), (QStringList{S("09911"), S("09911")}));
    ui::retype(from, S("9911"));
    ui::retype(to, S("09913"));
    ReportCapture capture;
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(from->text(), S("09911"));
    EXPECT_EQ(rec.texts(), QStringList{S("「請款年月」輸入錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_TRUE(capture.empty());
    QPointer<QWidget> window = form.data();
    QTest::keyClick(to, Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!window || !window->isVisible());
}

// The staff lookup hands over the member's name; Enter walks from the area box to the buttons, preview first.
TEST_F(StatementDialogTest, TheSalesmanLookupGivesTheNameAndTheAreaLeadsToThePreviewButton)
{
    prepareStatements(c());
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名) VALUES ('S01', '張三')"));
    if (!hasForm(S("frm人員輔助視窗"))) registerMasterForms();
    open();
    ui::whenModal([](QWidget* w) {
        if (auto* lookup = dynamic_cast<LookupWindow*>(w)) lookup->TakeLookupRow();
    });
    ui::click(ui::find<QPushButton>(form, S("scmd業務員")));
    EXPECT_EQ(edit("txt業務員")->text(), S("張三"));
    EXPECT_EQ(form->focusWidget(), edit("txt區域"));
    ui::focus(edit("txt區域"));
    ui::key(edit("txt區域"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ui::find<QPushButton>(form, S("ssc預覽列印")));
    QWidget* w = QApplication::focusWidget();
    QStringList after;
    for (int i = 0; i < 3; ++i) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        after << w->objectName();
    }
    EXPECT_EQ(after, (QStringList{S("ssc列印"), S("ssc回前畫面_列印"), S("schk印半張")}));
}

// The range as typed (keys, then Tab), previewed: the statements' lines by sale date, or the message.
// Billing months and sales dates across a year end, a year-99 month and date beside later ones, a
// start later than the end, an open end or start, one day; a month is no bound of the sales dates.
TEST_F(StatementDialogTest, PreviewsTheTypedRangeOfMonthsOrSalesDates)
{
    prepareStatements(c());
    sale(c(), "1121226001", "1121226", "A001");
    bill(c(), "1121231001", "1121231", "A001", "11212", {{"1121231001", 1, "1121226001", "銷貨", 300, 15}});
    sale(c(), "0991231001", "0991231", "A0010");
    bill(c(), "0991231002", "0991231", "A0010", "09912", {{"0991231002", 1, "0991231001", "銷貨", 200, 10}});
    ScopedToday today(QDate(2024, 2, 23));
    open();
    // A sale's lines print its date once.
    const QStringList januaryA001{S("01/05"), S("01/06"), S("01/10")}, januaryOthers{S("01/07"), S("01/08")};
    const struct {
        bool bySalesDate;
        const char *from, *to;
        QStringList dates;
        const char* message = nullptr;
        const char* firstMonth = nullptr;   // the first statement's month heading
    } cases[] = {
        {false, "11302", "", {S("02/05")}, nullptr, "113年2月"},
        {false, "", "11212", {S("12/26"), S("12/31")}, nullptr, "112年12月"},
        {false, "", "", QStringList{S("12/26")} + januaryA001 + QStringList{S("02/05"), S("12/31")} + januaryOthers},
        {false, "11302", "11301", {}, "查無任何資料!"},
        {false, "11212", "11301", QStringList{S("12/26")} + januaryA001 + januaryOthers},
        {false, "11212", "11212", {S("12/26")}},
        {false, "9912", "11212", {S("12/26"), S("12/31")}, nullptr, "112年12月"},
        {false, "", "09912", {S("12/31")}, nullptr, "99年12月"},
        {false, "11301", "11313", {}, "「請款年月」輸入錯誤!"},
        {true, "1121225", "1130105", {S("12/26"), S("01/05")}},
        {true, "1130205", "", {S("02/05")}},
        {true, "", "991231", {S("12/31")}},
        {true, "1130106", "1130105", {}, "查無任何資料!"},
        {true, "1130105", "1130105", {S("01/05")}},
        {true, "991231", "1121226", {S("12/26"), S("12/31")}},
        {true, "11301", "1130131", {}, "「請款年月」輸入錯誤!"},
        {true, "1130101", "1130132", {}, "「請款年月」輸入錯誤!"},
    };
    QLineEdit* from = edit("txt年月_起");
    QLineEdit* to = edit("txt年月_末");
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.bySalesDate ? "dates " : "months ") + k.from + "～" + k.to);
        ui::click(ui::find<QRadioButton>(form, S(k.bySalesDate ? "sopt選擇(1)" : "sopt選擇(0)")));
        ui::retype(from, S(k.from));
        ui::key(from, Qt::Key_Tab);
        ui::retype(to, S(k.to));
        ui::key(to, Qt::Key_Tab);
        ReportCapture capture;
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_TRUE(capture.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(capture.count(), 1);
        EXPECT_EQ(capture.last().doc.texts(S("txt銷貨日期")), k.dates);
        if (k.firstMonth) EXPECT_EQ(capture.last().doc.pages[0].text(S("txt請款月")), S(k.firstMonth));
    }
}

TEST_F(StatementDialogTest, SaysSoWhenNoCustomerHasReceivables)
{
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("請先新增「客戶資料」或無任何應收帳款!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(edit("txt客戶代號(0)")->text(), QString());
    // Activated again later: nothing more is said.
    ui::activateAwayAndBack(form);
    EXPECT_EQ(rec.count(), 1);
}

} // namespace

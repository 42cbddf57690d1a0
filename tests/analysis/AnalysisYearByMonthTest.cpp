// The sales analyses of a year against the same analyses run one month at a time: each customer's,
// salesman's, category's and product's figure of the year is the sum of its twelve monthly figures,
// and the year's total the sum of the months' totals, on the printed pages. The year has returns,
// a document on each edge of the year and just outside it, a document without its amount, two
// salesmen and two categories.
#include "DbFixture.h"
#include "analysis/TurnoverShareLayouts.h"
#include "analysis/TurnoverShares.h"
#include "analysis/rpt客戶比重分析.h"
#include "common/core/RocDate.h"
#include "support/EditLogin.h"
#include <map>

namespace year_by_month {
namespace {

// Works on a copy, since remove() changes the string in place. Without thousands commas and the
// full-width percent sign, "1,500" is read as 1500.
double printed(const QString& text) { return db::jetVal(QString(text).remove(QLatin1Char(',')).remove(S("％")).trimmed()); }

using Figures = std::map<QString, double>;

// The figures a page model prints: per key (the texts of `keys` joined by "/") the sum of `amount`.
Figures figuresOf(const report::Document& d, const QStringList& keys, const QString& amount)
{
    // Texts are matched by position alone: the i-th amount belongs with the i-th text of each key
    // field, so every key field must be printed exactly as often as the amount.
    const QStringList amounts = d.texts(amount);
    std::vector<QStringList> columns;
    for (const QString& k : keys) {
        columns.push_back(d.texts(k));
        EXPECT_EQ(columns.back().size(), amounts.size()) << k.toStdString();
    }
    Figures out;
    for (int i = 0; i < amounts.size(); ++i) {
        QStringList key;
        // A key column that came out short has already failed the size check above; the empty text
        // here only keeps the loop from reading past its end.
        for (const QStringList& col : columns) key << (i < col.size() ? col[i] : QString());
        // A new key starts at 0, and a key printed on several rows adds up instead of overwriting.
        out[key.join(S("/"))] += printed(amounts[i]);
    }
    return out;
}

double totalOf(const report::Document& d, const QString& field)
{
    const QStringList t = d.texts(field);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A total missing
    // from the page fails here and then counts as 0.
    EXPECT_EQ(t.size(), 1) << field.toStdString();
    return t.isEmpty() ? 0 : printed(t.front());
}

// Compares in both directions, so a key found on one side only still passes if its figure is zero,
// as when a sale and its return cancel out. The tolerance absorbs the binary noise of adding
// doubles.
void expectSame(const Figures& year, const Figures& months, const char* what)
{
    SCOPED_TRACE(what);
    for (const auto& [key, amount] : year) {
        const auto m = months.find(key);
        EXPECT_NEAR(m == months.end() ? 0 : m->second, amount, 1e-6) << key.toStdString();
    }
    for (const auto& [key, amount] : months)
        if (!year.count(key)) EXPECT_NEAR(amount, 0, 1e-6) << key.toStdString() << " printed in a month only";
}

class AnalysisYearByMonth : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業"); });
        for (const auto& [code, name] : {std::pair{"A", "模造紙"}, {"B", "銅版紙"}})
            c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {S(code), S(name)});
        // The product carries its category by name, not by the code inserted above.
        for (const auto& [code, category] : {std::pair{"P1", "模造紙"}, {"P2", "銅版紙"}})
            c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 類別) VALUES (?, ?, ?)"), {S(code), S(code) + S("紙"), S(category)});
        for (const auto& [code, name, salesman, salesmanName] :
             {std::tuple{"C1", "東信", "E1", "王大明"}, {"C2", "大同", "E2", "李四"}, {"C3", "新光", "E2", "李四"}})
            c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 業務員代號, 業務員名稱) VALUES (?, ?, '02-1', ?, ?)"),
                     {S(code), S(name), S(salesman), S(salesmanName)});
        // Billing, in whole amounts as the pages print them: C1 every month, C2 every other month with a return in March, C3 in the last month only;
        // a document without its amount; one month before and after the year.
        int n = 0;
        // Numbers run O001, O002 and so on across all calls. The 28th exists in every month, so
        // month "11303" gives the date "1130328". The amount is a QVariant so that a document can
        // be stored with a null total.
        auto billed = [&](const char* customer, const QString& month, const QVariant& amount) {
            c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月, 總計) VALUES (?, ?, ?, ?, ?)"),
                     {S("O%1").arg(++n, 3, 10, QLatin1Char('0')), month + S("28"), S(customer), month, amount});
        };
        for (int m = 1; m <= 12; ++m) {
            const QString month = S("113%1").arg(m, 2, 10, QLatin1Char('0'));
            billed("C1", month, QString::number(1000 + m * 10));
            // Even months only: 1400 in February up to 8400 in December, 700 * 42 in all.
            if (m % 2 == 0) billed("C2", month, QString::number(700 * m));
        }
        // March is odd, so this return is all C2 has in that month and its monthly figure is
        // negative.
        billed("C2", S("11303"), S("-350"));
        billed("C3", S("11312"), S("2500"));
        billed("C3", S("11306"), QVariant());
        // These two fall in the months either side of the year. At 9000 each, either one slipping
        // into the range would clearly upset the expected total.
        billed("C1", S("11212"), S("9000"));
        billed("C2", S("11401"), S("9000"));
        // Sales lines: both categories, both edges of the year, returns, a line without an amount.
        auto sale = [&](const char* no, const char* date, const char* customer, const std::vector<std::tuple<const char*, double, double, QVariant>>& lines) {
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES (?, ?, ?)"), {S(no), S(date), S(customer)});
            int seq = 0;
            for (const auto& [product, weight, reams, amount] : lines)
                c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES (?, ?, ?, ?, ?, ?)"),
                         {S(no), ++seq, S(product), weight, reams, amount});
        };
        sale("S01", "1130101", "C1", {{"P1", 80, 10, 3000}, {"P2", 120, 2, 1000}});
        sale("S02", "1130131", "C2", {{"P1", 80, 4, 1200}});
        sale("S03", "1130201", "C2", {{"P1", 80, -1, -300}, {"P2", 120, 1, QVariant()}});
        sale("S04", "1130615", "C3", {{"P2", 120, 3, 1500.5}});
        // The two lines cancel out and are September's only sale, so that month contributes 0
        // however its rows are grouped.
        sale("S05", "1130930", "C1", {{"P1", 70, 2, 700}, {"P1", 70, -2, -700}});
        sale("S06", "1131231", "C1", {{"P2", 120, 5, 2500}, {"P1", 80, 1, 300}});
        // One day before the year and one day after it, next to S01 and S06, which sit on its
        // first and last days.
        sale("S07", "1121231", "C1", {{"P1", 80, 9, 9000}});
        sale("S08", "1140101", "C2", {{"P2", 120, 9, 9000}});
    }
    // Year 113 is 2024, and the month is padded to two digits: month(3) is "11303".
    static QString month(int m) { return S("113%1").arg(m, 2, 10, QLatin1Char('0')); }
    // Steps to the first of the next month and back one day, which handles the leap year: for
    // February, 2024-03-01 less a day is 2024-02-29.
    static QString lastDay(int m) { return RocDateOf(QDate(2024, m, 1).addMonths(1).addDays(-1)); }
    // As a member it is set up when the fixture is constructed, before SetUp runs, and lasts until
    // the test is over.
    ScopedToday today{QDate(2025, 1, 5)};
};

TEST_F(AnalysisYearByMonth, TheTurnoverOfEachCustomerAndSalesmanIsItsMonthsTurnover)
{
    const TurnoverShareRequest year{S("11301"), S("11312")};
    const TurnoverShares yearShares = ReadCustomerTurnoverShares(c(), year);
    const report::Document y = rpt營業額比重分析(year, yearShares).run();
    const QStringList keys{S("txt客戶代號"), S("txt業務員名稱")};
    Figures months, salesmenMonths;
    double monthsTotal = 0;
    for (int m = 1; m <= 12; ++m) {
        const TurnoverShareRequest r{month(m), month(m)};
        const TurnoverShares shares = ReadCustomerTurnoverShares(c(), r);
        // Skipped before the page is built, because totalOf expects exactly one printed total.
        if (shares.lines.empty()) continue;
        const report::Document d = rpt營業額比重分析(r, shares).run();
        for (const auto& [key, amount] : figuresOf(d, keys, S("txt合計"))) months[key] += amount;
        monthsTotal += totalOf(d, S("txt合計1"));
        // Salesmen are compared on the lines read, not on a printed page. E2 has both C2 and C3,
        // so the year should give 12,780 for E1 and 31,550 for E2.
        for (const TurnoverShareLine& l : ReadSalesmanTurnoverShares(c(), r).lines) salesmenMonths[l.salesmanCode] += l.amount;
    }
    expectSame(figuresOf(y, keys, S("txt合計")), months, "per customer");
    EXPECT_NEAR(totalOf(y, S("txt合計1")), monthsTotal, 1e-6);
    // Checks against the seeded amounts as well, since year and months could agree and both be
    // wrong: 12,780 for C1, 29,400 - 350 for C2 and 2,500 for C3 make 44,330. The document without
    // an amount adds nothing.
    EXPECT_NEAR(totalOf(y, S("txt合計1")), 12 * 1000 + 10 * 78 + 700 * 42 - 350 + 2500, 1e-6);
    Figures salesmenYear;
    for (const TurnoverShareLine& l : ReadSalesmanTurnoverShares(c(), year).lines) salesmenYear[l.salesmanCode] += l.amount;
    expectSame(salesmenYear, salesmenMonths, "per salesman");
}

TEST_F(AnalysisYearByMonth, TheSalesOfEachCustomerCategoryAndProductAreTheirMonthsSales)
{
    const CustomerShareRequest year{S("1130101"), S("1131231")};
    struct Case {
        ShareLayout layout;
        QStringList keys;
    };
    const Case cases[] = {{ShareLayout::CustomerFirst, {S("Field1"), S("txt類別")}},
                          {ShareLayout::CategoryFirst, {S("Field1"), S("txt類別")}},
                          {ShareLayout::Product, {S("txt類別"), S("txt筆數")}}};
    // Shares are read for the same layout that picks the page model, so the two must be kept in
    // step when a layout is added.
    auto run = [&](const CustomerShareRequest& r, ShareLayout layout) {
        const CustomerShares shares = ReadCustomerShares(c(), r, layout);
        if (layout == ShareLayout::CustomerFirst) return rpt客戶比重分析(r, shares).run();
        if (layout == ShareLayout::CategoryFirst) return rpt客戶比重分析1(r, shares).run();
        return rpt紙品比重分析(r, shares).run();
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.layout));
        const report::Document y = run(year, k.layout);
        Figures months;
        double monthsTotal = 0;
        for (int m = 1; m <= 12; ++m) {
            const CustomerShareRequest r{month(m) + S("01"), lastDay(m)};
            // Only January, February, June, September and December have sales slips; the other
            // months are passed over here. run() reads the shares again for the months that
            // remain.
            if (ReadCustomerShares(c(), r, k.layout).rows.empty()) continue;
            const report::Document d = run(r, k.layout);
            for (const auto& [key, amount] : figuresOf(d, k.keys, S("txt小計"))) months[key] += amount;
            monthsTotal += totalOf(d, S("txt小計_S"));
        }
        expectSame(figuresOf(y, k.keys, S("txt小計")), months, "per group");
        EXPECT_NEAR(totalOf(y, S("txt小計_S")), monthsTotal, 1e-6);
        // Comes to 9,200.5. The cancelling September pair and the line without an amount are left
        // out of the sum, and the half from S04 has to survive printing for this to hold.
        EXPECT_NEAR(totalOf(y, S("txt小計_S")), 3000 + 1000 + 1200 - 300 + 1500.5 + 2500 + 300, 1e-6);
    }
}

} // namespace
} // namespace year_by_month

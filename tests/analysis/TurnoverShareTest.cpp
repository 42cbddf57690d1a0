// The billed turnover per customer and per salesman: shares, ranks, filters, the bar chart on the
// page model, and the two windows.
#include "DbFixture.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/TurnoverShareLayouts.h"
#include "analysis/TurnoverShares.h"
#include "analysis/frm營業額比重分析.h"
#include "common/core/RocDate.h"
#include "finance/MonthlyBillingLayouts.h"
#include "PrintedParties.h"
#include "report/BarChart.h"
#include "support/EditLogin.h"
#include <QPushButton>
#include <QTest>

namespace {

void customer(db::Connection& c, const char* code, const char* name, const char* salesman, const char* salesmanName)
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 業務員代號, 業務員名稱) VALUES (?, ?, '02-1234567', ?, ?)"),
           {S(code), S(name), salesman ? QVariant(S(salesman)) : QVariant(), salesmanName ? QVariant(S(salesmanName)) : QVariant()});
}

void billed(db::Connection& c, const char* number, const char* code, const char* month, double amount)
{
    c.exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月, 總計) VALUES (?, '1131105', ?, ?, ?)"),
           {S(number), S(code), S(month), QString::number(amount)});
}

class TurnoverShareTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        report::installFontSubstitutions();
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
        customer(c(), "C1", "東信", "E1", "王大明");
        customer(c(), "C2", "大同", "E2", "王小華");
        customer(c(), "C3", "新光", "E2", "王小華");
        customer(c(), "C4", "遠東", "E3", "李四");
        customer(c(), "C5", "台塑", "E3", "李四");
        customer(c(), "C6", "無業務", nullptr, nullptr);
        billed(c(), "O1", "C1", "11311", 3000);
        billed(c(), "O2", "C2", "11311", 1500);
        billed(c(), "O3", "C2", "11312", 500);
        billed(c(), "O4", "C3", "11312", 2000);
        billed(c(), "O5", "C4", "11311", -500);
        billed(c(), "O6", "C5", "11311", 700);
        billed(c(), "O7", "C5", "11312", -700);
        billed(c(), "O8", "C6", "11311", 1000);
        billed(c(), "O9", "C1", "11401", 9000);   // after the range
    }
    // Documents of a customer missing from 客戶資料 (one netting to 0), of none, and of a null amount.
    void addOddDocuments()
    {
        billed(c(), "OB", "C9", "11311", 250.5);   // not in 客戶資料
        billed(c(), "OC", "C9", "11312", 1749.5);   // 2,000 as C2 and C3
        billed(c(), "OD", "C8", "11311", 0);   // not in 客戶資料, nets to 0
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計) VALUES ('OE', NULL, '11311', 800)"));
        c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計) VALUES ('OF', 'C6', '11312', NULL)"));
    }
    struct FilterCase {
        const char *from, *to, *customer, *salesman, *customerLike, *salesmanLike;
    };
    // Under each filter, the customers' or salesmen's lines (their texts and amount to cents, joined
    // by "|") are the rows of the former statement `former`: its texts, then its amount.
    void expectTheFormerLines(const QString& former, bool perSalesman, const std::vector<FilterCase>& cases)
    {
        for (const FilterCase& k : cases) {
            const std::string label = std::string(k.from) + "-" + k.to + " " + k.customer + "/" + k.salesman;
            QStringList want, got;
            for (const db::Row& w : c().query(former, {S(k.from), S(k.to), S(k.customerLike), S(k.customerLike), S(k.salesmanLike),
                                                       S(k.salesmanLike), S(k.salesmanLike)})) {
                QStringList fields;
                for (int i = 0; i + 1 < w.size(); ++i) fields << w.text(i);
                want << (fields << QString::number(w.number(w.size() - 1), 'f', 2)).join(S("|"));
            }
            const TurnoverShareRequest r{S(k.from), S(k.to), S(k.customer), S(k.salesman)};
            for (const TurnoverShareLine& l : (perSalesman ? ReadSalesmanTurnoverShares(c(), r) : ReadCustomerTurnoverShares(c(), r)).lines)
                got << (perSalesman ? QStringList{l.salesmanCode, l.salesmanName}
                                    : QStringList{l.customerCode, l.customerName, l.phone, l.salesmanCode, l.salesmanName})
                               .join(S("|")) + S("|") + QString::number(l.amount, 'f', 2);
            EXPECT_FALSE(want.isEmpty()) << label;
            EXPECT_EQ(got, want) << label;
        }
    }
    static QStringList codes(const TurnoverShares& s, bool salesman = false)
    {
        QStringList out;
        for (const TurnoverShareLine& l : s.lines) out << (salesman ? l.salesmanCode : l.customerCode);
        return out;
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

// Amounts cancelling out total 0 whatever their decimals leave: every share reads "0", per
// customer and per salesman (E2's two customers' -0.1 and -0.2 against E1's 0.3); a party whose
// own documents cancel out is left out as one netting to 0 is (C1 and its salesman E1 in March).
TEST_F(TurnoverShareTest, AmountsCancellingOutShareNothing)
{
    billed(c(), "OB", "C1", "11402", 0.3);
    billed(c(), "OC", "C2", "11402", -0.1);
    billed(c(), "OD", "C3", "11402", -0.2);
    billed(c(), "OE", "C1", "11403", 0.3);
    billed(c(), "OF", "C1", "11403", -0.1);
    billed(c(), "OG", "C1", "11403", -0.2);
    billed(c(), "OH", "C4", "11403", 100);
    const struct {
        const char* month;
        bool perSalesman;
        QStringList listed;
        QStringList shares;
    } cases[] = {{"11402", false, {S("C1"), S("C2"), S("C3")}, {S("0"), S("0"), S("0")}},
                 {"11402", true, {S("E1"), S("E2")}, {S("0"), S("0")}},
                 {"11403", false, {S("C4")}, {S("100.00")}},
                 {"11403", true, {S("E3")}, {S("100.00")}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.month) + (k.perSalesman ? " per salesman" : " per customer"));
        const TurnoverShareRequest month{S(k.month), S(k.month)};
        const TurnoverShares s = k.perSalesman ? ReadSalesmanTurnoverShares(c(), month) : ReadCustomerTurnoverShares(c(), month);
        EXPECT_EQ(codes(s, k.perSalesman), k.listed);
        QStringList shares;
        for (const TurnoverShareLine& l : s.lines) shares << l.share;
        EXPECT_EQ(shares, k.shares);
    }
}

// On the server each customer's sum is rounded once: the test leaving out those netting to 0 stays
// on the sums, not moved into the grouping where it would round every sum a second time.
TEST_F(TurnoverShareTest, TheServerRoundsEachCustomersSumOnce)
{
    if (test::engineUnderTest() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine keeps the test on the sums";
    const TurnoverShareRequest year{S("11301"), S("11312")};
    const QStringList sent = test::StatementsSent(c(), [&] { ReadCustomerTurnoverShares(c(), year); });
    ASSERT_EQ(sent.size(), 1);
    const QString plan = test::QueryPlan(c(), sent[0], {year.monthFrom, year.monthTo});
    for (const QString& line : plan.split(QLatin1Char('\n')))
        if (line.contains(S("Filter:"))) EXPECT_FALSE(line.contains(S("sum("), Qt::CaseInsensitive)) << line.toStdString();
    EXPECT_TRUE(plan.contains(S("Filter:"))) << plan.toStdString();
}

TEST_F(TurnoverShareTest, CustomersRankedWithSharedRanksForEqualAmounts)
{
    const TurnoverShares s = ReadCustomerTurnoverShares(c(), {S("11311"), S("11312")});
    EXPECT_DOUBLE_EQ(s.total, 7500);
    // C5 nets 0 and is left out; C6 has no salesman and stays with an empty salesman filter.
    EXPECT_EQ(codes(s), QStringList({S("C1"), S("C2"), S("C3"), S("C6"), S("C4")}));
    QList<int> ranks;
    QStringList shares;
    for (const TurnoverShareLine& l : s.lines) ranks << l.rank, shares << l.share;
    EXPECT_EQ(ranks, QList<int>({1, 2, 2, 3, 4}));
    EXPECT_EQ(shares, QStringList({S("40.00"), S("26.67"), S("26.67"), S("13.33"), S("-6.67")}));
    struct Case {
        TurnoverShareRequest r;
        QStringList codes;
    };
    for (const Case& k : {Case{{S("11311"), S("11311"), S("大")}, {S("C2")}}, Case{{S("11311"), S("11312"), S(""), S("小華")}, {S("C2"), S("C3")}},
                          Case{{S("11312"), S("11311")}, {}}, Case{{S("11311"), S("11312"), S("%")}, {}}})
        EXPECT_EQ(codes(ReadCustomerTurnoverShares(c(), k.r)), k.codes) << k.r.customer.toStdString() << k.r.salesman.toStdString();
    billed(c(), "OA", "C4", "11312", 500);   // C4 to 0, C5 at 0: the total still counts every row
    // Rounded halves away from zero, no "-0.00", a share past a thousand percent not grouped.
    const struct {
        double amount, total;
        const char* text;
    } texts[] = {{0, 0, "0"}, {1, 3, "33.33"}, {2, 3, "66.67"}, {-1, 200000, "0.00"}, {-1, 3, "-33.33"}, {1, 8000, "0.01"}, {1, 800, "0.13"},
                 {3, 8000, "0.04"}, {1, 1, "100.00"}, {99999, 10000, "999.99"}, {-12345, 1000, "-1234.50"}, {2000000, 100, "2000000.00"}};
    for (const auto& t : texts) EXPECT_EQ(TurnoverShareText(t.amount, t.total), S(t.text)) << t.amount << " / " << t.total;
}

// The customers' shares over pages: the heading and the page number on each, the count and the total
// once under the last line; one customer alone prints and exports on one page at 100 percent.
TEST_F(TurnoverShareTest, TheCustomerSharesRunOverPagesAndOneCustomerPrintsAlone)
{
    for (int i = 1; i <= 60; ++i) {
        const QByteArray code = S("M%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        customer(c(), code.constData(), "客", "E1", "王大明");
        billed(c(), ("OM" + code).constData(), code.constData(), "11311", 100);
    }
    const TurnoverShareRequest all{S("11311"), S("11312")};
    const report::Document d = rpt營業額比重分析(all, ReadCustomerTurnoverShares(c(), all)).run();
    ASSERT_GE(d.pageCount(), 2);
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_EQ(p.text(S("lbl標題")), S("營業額比重分析"));
        EXPECT_FALSE(p.texts(S("txt客戶代號")).isEmpty());
        EXPECT_EQ(p.find(S("txt合計1")).size(), p.number == d.pageCount() ? 1u : 0u);
    }
    EXPECT_EQ(d.texts(S("txt客戶代號")).size(), 65);
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("65")});
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{S("13,500")});

    const TurnoverShareRequest one{S("11311"), S("11312"), S("東信")};
    rpt營業額比重分析 layout(one, ReadCustomerTurnoverShares(c(), one));
    const report::Document single = layout.run();
    ASSERT_EQ(single.pageCount(), 1);
    EXPECT_EQ(single.texts(S("txt客戶代號")), QStringList{S("C1")});
    EXPECT_EQ(single.texts(S("txt名次")), QStringList{S("1")});
    EXPECT_EQ(single.texts(S("txt比重")), QStringList{S("100.00")});
    EXPECT_EQ(single.texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(single.texts(S("txt合計1")), QStringList{S("3,000")});
    ExpectPdfExport(layout, S("rpt營業額比重分析"));
}

TEST_F(TurnoverShareTest, SalesmenNumberedInOrderAndMatchedByTheirBeginning)
{
    billed(c(), "OA", "C1", "11312", 1000);   // 王大明 4,000 as 王小華
    struct Case {
        QString salesman;
        QStringList codes;
    };
    // Customers without a salesman make a line of their own when no salesman is asked for.
    for (const Case& k : {Case{S(""), {S("E1"), S("E2"), S(""), S("E3")}}, Case{S("王"), {S("E1"), S("E2")}}, Case{S("大明"), {}},
                          Case{S("E3"), {S("E3")}}}) {
        const TurnoverShares s = ReadSalesmanTurnoverShares(c(), {S("11311"), S("11312"), S(""), k.salesman});
        EXPECT_EQ(codes(s, true), k.codes) << k.salesman.toStdString();
        for (size_t i = 0; i < s.lines.size(); ++i) EXPECT_EQ(s.lines[i].rank, int(i) + 1);
    }
}

// Salesmen with equal sums come by code, then name, a missing salesman (customers without one)
// first, alike on both engines.
TEST_F(TurnoverShareTest, SalesmenWithEqualSumsComeByCodeThenName)
{
    customer(c(), "C7", "長春", "E4", "林一");
    customer(c(), "C8", "長榮", "E4", "林二");
    customer(c(), "C9", "南亞", "E0", "張三");
    billed(c(), "OX", "C7", "11311", 1000);
    billed(c(), "OY", "C8", "11311", 1000);
    billed(c(), "OZ", "C9", "11311", 1000);
    const TurnoverShares s = ReadSalesmanTurnoverShares(c(), {S("11311"), S("11311")});
    QStringList got;
    for (const TurnoverShareLine& l : s.lines) got << l.salesmanCode + S("/") + l.salesmanName + S(" ") + QString::number(l.rank);
    // E1 3,000, E2 1,500, then 1,000 each: none (C6), E0, E4 as 林一 and as 林二; E3 200.
    EXPECT_EQ(got, QStringList({S("E1/王大明 1"), S("E2/王小華 2"), S("/ 3"), S("E0/張三 4"), S("E4/林一 5"), S("E4/林二 6"), S("E3/李四 7")}));
}

// The total taken from the lines read against the former sum over every selected document, on
// documents of a customer missing from 客戶資料, one without a customer, amounts netting to 0 and
// amounts kept as text, under filters with a literal %.
TEST_F(TurnoverShareTest, TheTotalIsTheSumOverEverySelectedDocument)
{
    billed(c(), "OB", "C9", "11311", 250.5);   // not in 客戶資料
    billed(c(), "OC", "C9", "11312", -250.5);
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計) VALUES ('OD', NULL, '11311', '800')"));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計) VALUES ('OE', 'C2', '11312', NULL)"));
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '10%紙' WHERE 客戶代號 = 'C3'"));
    const QString former = S("SELECT SUM(jet_val(o.總計)) FROM 銷貨出庫資料 o LEFT JOIN 客戶資料 c ON c.客戶代號 = o.客戶代號 "
                             "WHERE o.請款年月 BETWEEN ? AND ? AND o.客戶代號 IS NOT NULL "
                             "AND (o.客戶代號 LIKE ? OR c.客戶簡稱 LIKE ?) AND (COALESCE(c.業務員代號, '') LIKE ? OR COALESCE(c.業務員名稱, '') LIKE ?)");
    struct Case {
        const char *from, *to, *customer, *salesman;
        const char *customerLike, *salesmanLike;
    };
    for (const Case& k : {Case{"11311", "11312", "", "", "%", "%"}, Case{"11311", "11311", "C", "", "%C%", "%"},
                          Case{"11311", "11312", "%", "", "%!%%", "%"}, Case{"11311", "11312", "", "王", "%", "王%"},
                          Case{"11312", "11312", "9", "", "%9%", "%"}, Case{"11401", "11402", "", "", "%", "%"}}) {
        const TurnoverShareRequest r{S(k.from), S(k.to), S(k.customer), S(k.salesman)};
        const QString escaped = S(" ESCAPE '!'");
        QString sql = former;
        sql.replace(S("LIKE ?"), S("LIKE ?") + escaped);
        const db::Params params{r.monthFrom, r.monthTo, S(k.customerLike), S(k.customerLike), S(k.salesmanLike), S(k.salesmanLike)};
        const double want = c().scalar(sql, params).toDouble();
        const std::string label = std::string(k.from) + "-" + k.to + " " + k.customer + "/" + k.salesman;
        for (const TurnoverShares& got : {ReadCustomerTurnoverShares(c(), r), ReadSalesmanTurnoverShares(c(), r)}) {
            EXPECT_NEAR(got.total, want, 1e-6) << label;
            double sum = 0;
            for (const TurnoverShareLine& l : got.lines) {
                EXPECT_NE(l.amount, 0) << label;
                EXPECT_EQ(l.share, TurnoverShareText(l.amount, want)) << label;
                sum += l.amount;
            }
            EXPECT_NEAR(sum, want, 1e-6) << label;
        }
    }
}

// The customers' lines, summed by code before the customers are joined, against the former
// grouping of every document with its customer's columns: the same lines in the same order, on
// a customer missing from 客戶資料, one without a customer, a null amount, sums netting to 0 and
// equal sums, under each filter.
TEST_F(TurnoverShareTest, CustomerLinesAreTheFormerGroupingsLines)
{
    addOddDocuments();
    const QString former = S("SELECT o.客戶代號, c.客戶簡稱, c.電話1, c.業務員代號, c.業務員名稱, SUM(jet_val(o.總計)) FROM 銷貨出庫資料 o "
                             "LEFT JOIN 客戶資料 c ON c.客戶代號 = o.客戶代號 WHERE o.請款年月 BETWEEN ? AND ? AND o.客戶代號 IS NOT NULL "
                             "AND (o.客戶代號 LIKE ? ESCAPE '!' OR c.客戶簡稱 LIKE ? ESCAPE '!') "
                             "AND (c.業務員代號 LIKE ? ESCAPE '!' OR c.業務員名稱 LIKE ? ESCAPE '!' OR ? = '%') "
                             "GROUP BY o.客戶代號, c.客戶簡稱, c.電話1, c.業務員代號, c.業務員名稱 "
                             "HAVING SUM(jet_val(o.總計)) <> 0 ORDER BY SUM(jet_val(o.總計)) DESC, o.客戶代號");
    expectTheFormerLines(former, false,
                         {{"11311", "11312", "", "", "%", "%"}, {"11311", "11311", "", "", "%", "%"}, {"11311", "11312", "C", "", "%C%", "%"},
                          {"11311", "11312", "9", "", "%9%", "%"}, {"11311", "11312", "", "王", "%", "%王%"},
                          {"11311", "11312", "大", "小華", "%大%", "%小華%"}});
}

// The salesmen's lines, summed from the customers' sums, against the former grouping of every
// document with its customer's salesman: the same lines, sums and order, where the customers
// without a salesman or missing from 客戶資料 tie with a salesman (3,000 as E1), under each filter
// (a salesman matched by his beginning).
TEST_F(TurnoverShareTest, SalesmanLinesAreTheFormerGroupingsLines)
{
    addOddDocuments();
    const QString order = db::nullsAsEmbedded({S("c.業務員代號"), S("c.業務員名稱")}, c().engine());
    const QString former = S("SELECT c.業務員代號, c.業務員名稱, SUM(jet_val(o.總計)) FROM 銷貨出庫資料 o "
                             "LEFT JOIN 客戶資料 c ON c.客戶代號 = o.客戶代號 WHERE o.請款年月 BETWEEN ? AND ? AND o.客戶代號 IS NOT NULL "
                             "AND (o.客戶代號 LIKE ? ESCAPE '!' OR c.客戶簡稱 LIKE ? ESCAPE '!') "
                             "AND (c.業務員代號 LIKE ? ESCAPE '!' OR c.業務員名稱 LIKE ? ESCAPE '!' OR ? = '%') "
                             "GROUP BY c.業務員代號, c.業務員名稱 HAVING SUM(jet_val(o.總計)) <> 0 ORDER BY SUM(jet_val(o.總計)) DESC, ") + order;
    expectTheFormerLines(former, true,
                         {{"11311", "11312", "", "", "%", "%"}, {"11311", "11311", "", "", "%", "%"}, {"11311", "11312", "C", "", "%C%", "%"},
                          {"11311", "11312", "9", "", "%9%", "%"}, {"11311", "11312", "", "王", "%", "王%"},
                          {"11311", "11312", "大", "E", "%大%", "E%"}});
}

TEST(BarScale, RoundStepsCoveringZeroAndEveryValue)
{
    struct Case {
        std::vector<report::BarSeries> series;
        double low, high;
        int steps;
    };
    for (const Case& k : {Case{{{S("a"), 4000}, {S("b"), 3000}}, 0, 4000, 8}, Case{{{S("a"), 4000}, {S("b"), -500}}, -500, 4000, 9},
                          Case{{{S("a"), 87}}, 0, 90, 9}, Case{{}, 0, 1, 1}, Case{{{S("a"), 123456}}, 0, 140000, 7}}) {
        const report::BarScale s = report::BarScaleFor(k.series);
        EXPECT_DOUBLE_EQ(s.low, k.low);
        EXPECT_DOUBLE_EQ(s.high, k.high);
        EXPECT_EQ(s.steps, k.steps);
    }
}

TEST_F(TurnoverShareTest, TheChartDrawsABarPerSalesmanInTheColourOfItsLine)
{
    const TurnoverShareRequest r{S("11311"), S("11312")};
    rpt業績統計長條圖 layout(r, ReadSalesmanTurnoverShares(c(), r));
    const report::Document d = layout.run();
    ASSERT_EQ(d.pageCount(), 1);
    const report::Page& p = d.pages[0];
    EXPECT_EQ(d.texts(S("txt業務員代號")), QStringList({S("E2"), S("E1"), S("E3")}));   // and one without a salesman
    EXPECT_EQ(d.texts(S("txt名次")), QStringList({S("1"), S("2"), S("3"), S("4")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("53.33"), S("40.00"), S("13.33"), S("-6.67")}));
    EXPECT_EQ(d.texts(S("txt營業額_S")), QStringList{S("7,500")});
    EXPECT_EQ(p.text(S("txt日期_起")), S("113/11"));
    EXPECT_EQ(p.text(S("MSChart1_category")), S("營    業    額"));
    EXPECT_EQ(p.texts(S("MSChart1_label2")), QStringList{S("王大明")});
    // Bars stand on the zero line, heights in proportion; a negative one hangs below it.
    const QRectF b1 = p.find(S("MSChart1_bar1")).front()->rect, b2 = p.find(S("MSChart1_bar2")).front()->rect,
                 b4 = p.find(S("MSChart1_bar4")).front()->rect;
    EXPECT_NEAR(b2.height() / b1.height(), 0.75, 0.01);
    EXPECT_NEAR(b1.bottom(), b2.bottom(), 1);
    EXPECT_NEAR(b4.height() / b1.height(), 500.0 / 4000, 0.01);
    EXPECT_NEAR(b4.top(), b1.bottom(), 1);
    EXPECT_LT(b1.right(), b2.left());
    EXPECT_EQ(p.texts(S("MSChart1_tick0")), QStringList{S("-500")});
    const auto swatches = p.find(S("lbl顏色"));
    ASSERT_EQ(swatches.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(swatches[size_t(i)]->backColor, report::BarColor(i));
        EXPECT_EQ(p.find(S("MSChart1_bar%1").arg(i + 1)).front()->backColor, report::BarColor(i));
    }
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ExpectPdfExport(layout, S("rpt業績統計長條圖"));
}

// The shares per customer and per salesman against the billing documents of the months: each
// customer's and salesman's turnover is the sum of its documents' 總計 (the returns' negative ones
// among them) and the total of the monthly billing summary by customer and by salesman; a party
// netting to 0 is in the summary at 0 and not among the shares; the printed total is the documents'
// by hand, and the printed shares, each rounded for itself, add up to 100 within half a cent a line.
TEST_F(TurnoverShareTest, EachPartysTurnoverIsItsBilledDocumentsAndTheSharesAddUpTo100)
{
    const TurnoverShareRequest r{S("11311"), S("11312")};
    const report::Document customers = rpt營業額比重分析(r, ReadCustomerTurnoverShares(c(), r)).run();
    const report::Document salesmen = rpt業績統計長條圖(r, ReadSalesmanTurnoverShares(c(), r)).run();
    const test::PartyFigures byCustomer{{S("C1"), {3000}}, {S("C2"), {2000}}, {S("C3"), {2000}}, {S("C4"), {-500}}, {S("C6"), {1000}}};
    const test::PartyFigures bySalesman{{S("王大明"), {3000}}, {S("王小華"), {4000}}, {S("李四"), {-500}}, {QString(), {1000}}};
    EXPECT_EQ(test::PrintedPerParty(customers, S("txt客戶代號"), {S("txt合計")}), byCustomer);
    EXPECT_EQ(test::PrintedPerParty(salesmen, S("txt業務員名稱"), {S("txt合計")}, S("lbl顏色")), bySalesman);
    EXPECT_EQ(customers.texts(S("txt合計1")), QStringList{S("7,500")});
    EXPECT_EQ(salesmen.texts(S("txt營業額_S")), QStringList{S("7,500")});
    test::PartyFigures summaryCustomers =
        test::PrintedPerParty(CreateMonthlyBillingLayout({r.monthFrom, r.monthTo, QString(), false, 1})->run(), S("txt客戶代號"), {S("sum合計")}, S("lbl客戶"));
    EXPECT_EQ(summaryCustomers[S("C5")], std::vector<double>{0});
    summaryCustomers.erase(S("C5"));
    EXPECT_EQ(summaryCustomers, byCustomer);
    EXPECT_EQ(test::PrintedPerParty(CreateMonthlyBillingLayout({r.monthFrom, r.monthTo, QString(), false, 3})->run(), S("Field6"), {S("sum合計")}, S("lbl業務員")),
              bySalesman);
    for (const report::Document* d : {&customers, &salesmen}) {
        const QStringList shares = d->texts(S("txt比重"));
        double sum = 0;
        for (const QString& t : shares) sum += db::jetVal(t);
        EXPECT_NEAR(sum, 100, 0.005 * shares.size()) << shares.join(S(" ")).toStdString();
    }
}

// Billed amounts half-way at the printed place, summed by either engine: a customer's 1.25 and
// 1.25 print 3 and a return's -2.5 prints -3, their 0.125 percent of the 2,000 0.13 and -0.13,
// away from zero, per customer and per salesman alike.
TEST_F(TurnoverShareTest, HalfWayAmountsAndSharesRoundAwayFromZeroOnEitherEngine)
{
    customer(c(), "H1", "半甲", "E7", "甲");
    customer(c(), "H2", "半乙", "E8", "乙");
    customer(c(), "H3", "半丙", "E9", "丙");
    billed(c(), "OH1", "H1", "11404", 1.25);
    billed(c(), "OH2", "H1", "11404", 1.25);
    billed(c(), "OH3", "H2", "11404", -2.5);
    billed(c(), "OH4", "H3", "11404", 2000);
    const TurnoverShareRequest r{S("11404"), S("11404")};
    const report::Document customers = rpt營業額比重分析(r, ReadCustomerTurnoverShares(c(), r)).run();
    EXPECT_EQ(customers.texts(S("txt客戶代號")), QStringList({S("H3"), S("H1"), S("H2")}));
    EXPECT_EQ(customers.texts(S("txt合計")), QStringList({S("2,000"), S("3"), S("-3")}));
    EXPECT_EQ(customers.texts(S("txt比重")), QStringList({S("100.00"), S("0.13"), S("-0.13")}));
    EXPECT_EQ(customers.texts(S("txt合計1")), QStringList{S("2,000")});
    const report::Document salesmen = rpt業績統計長條圖(r, ReadSalesmanTurnoverShares(c(), r)).run();
    EXPECT_EQ(salesmen.texts(S("txt業務員代號")), QStringList({S("E9"), S("E7"), S("E8")}));
    EXPECT_EQ(salesmen.texts(S("txt合計")), QStringList({S("2,000"), S("3"), S("-3")}));
    EXPECT_EQ(salesmen.texts(S("txt比重")), QStringList({S("100.00"), S("0.13"), S("-0.13")}));
}

class ShareWindow : public test::FormTest<frm營業額比重分析> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        customer(c(), "C1", "東信", "E1", "王大明");
        customer(c(), "C2", "大同", "E2", "王小華");
        billed(c(), "O1", "C1", "11312", 3000);
        billed(c(), "O2", "C2", "11312", 3000);
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    }
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(ShareWindow, ChecksTheMonthsThenPreviewsTheShares)
{
    open();
    EXPECT_EQ(edit("txt日期_起")->text(), S("11312"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("11312"));
    ReportCapture cap;
    ui::retype(edit("txt日期_末"), S("11313"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「請款年月」日期輸入錯誤!")});
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
    // Both months are padded before the first is refused.
    rec.clear();
    ui::retype(edit("txt日期_起"), S("11313"));
    ui::retype(edit("txt日期_末"), S("9912"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「請款年月」日期輸入錯誤!")});
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_起"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("09912"));
    EXPECT_TRUE(cap.empty());
    ui::retype(edit("txt日期_起"), S("11312"));
    ui::retype(edit("txt日期_末"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.name, S("rpt營業額比重分析"));
    EXPECT_EQ(d.texts(S("txt客戶代號")), QStringList({S("C1"), S("C2")}));
    EXPECT_EQ(d.texts(S("txt名次")), QStringList({S("1"), S("1")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("50.00"), S("50.00")}));
    EXPECT_EQ(d.texts(S("txt合計1")), QStringList{S("6,000")});
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("2")});
    EXPECT_EQ(d.texts(S("txt公司名稱")), QStringList{S("中興紙業")});
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    ui::retype(edit("txt客戶代號"), S("ZZ"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(cap.count(), 1);
}

// The month boxes take digits and "-"; a four-digit month stays as typed when the box is left and
// gains its leading zero when it is printed.
TEST_F(ShareWindow, AShortMonthKeepsWhatWasTypedUntilItIsPrinted)
{
    billed(c(), "O3", "C1", "09912", 500);
    open();
    ReportCapture cap;
    QLineEdit* from = edit("txt日期_起");
    ui::focus(from);
    from->selectAll();
    QTest::keyClicks(from, S("99a.12"));
    EXPECT_EQ(from->text(), S("9912"));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期_末"));
    EXPECT_EQ(from->text(), S("9912"));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(from->text(), S("09912"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt合計1")), QStringList{S("6,500")});
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt日期_起")), S("99/12"));   // the year without its leading zero
}

class ChartWindow : public test::FormTest<frm業績統計長條圖> {
protected:
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(ChartWindow, PrintsTheChartOfTheMonth)
{
    customer(c(), "C1", "東信", "E1", "王大明");
    billed(c(), "O1", "C1", "11312", 3000);
    open();
    EXPECT_THROW(ui::find<QWidget>(form, S("txt客戶代號")), std::runtime_error);
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt比重")), QStringList{S("100.00")});
    EXPECT_EQ(cap.last().doc.pages[0].find(S("MSChart1_bar1")).size(), 1u);
    // Its months, too, stay as typed when left.
    ui::retype(edit("txt日期_末"), S("9912"));
    QTest::keyClick(edit("txt日期_末"), Qt::Key_Tab);
    EXPECT_EQ(edit("txt日期_末")->text(), S("9912"));
}

// Salesmen of one turnover in code order, the line of customers without one first, as the embedded
// engine sorts a missing code, and one code under two names in the names' order.
TEST_F(TurnoverShareTest, SalesmenOfOneTurnoverInCodeAndNameOrder)
{
    billed(c(), "OA", "C1", "11312", 1000);   // 王大明 4,000 as 王小華
    billed(c(), "OB", "C6", "11312", 3000);   // no salesman 4,000
    customer(c(), "C7", "華新", "E1", "王大明二");
    billed(c(), "OC", "C7", "11311", 4000);
    QStringList lines;
    for (const TurnoverShareLine& l : ReadSalesmanTurnoverShares(c(), {S("11311"), S("11312"), S(""), S("")}).lines)
        lines << l.salesmanCode + '|' + l.salesmanName;
    EXPECT_EQ(lines, (QStringList{S("|"), S("E1|王大明"), S("E1|王大明二"), S("E2|王小華"), S("E3|李四")}));
}

} // namespace

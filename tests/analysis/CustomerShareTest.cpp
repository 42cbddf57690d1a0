// What each customer bought per category and basis weight, with the share of the amount: the
// selection, both layouts and the window.
#include "FormTest.h"
#include "ReportCapture.h"
#include "analysis/frm客戶比重分析.h"
#include "analysis/rpt客戶比重分析.h"
#include "common/core/RocDate.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The tests share a small set of sales. November 113 (2024) holds 9000 in three groups: C1 with
// 4000 and 1000, C2 with 4000, beside a group of C2 that nets to 0. November 112 holds another
// 9000. A test adds its own rows where it needs them, then reads the groups through
// ReadCustomerShares, prints them through a report, or works the window itself.
class CustomerShares : public test::FormTest<frm客戶比重分析> {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it has to be called by hand before the rows go
        // in. The window is not opened here: a test that wants it calls open() once its own rows
        // are stored.
        FormTest::SetUp();
        report::installFontSubstitutions();
        c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
        for (const auto& [code, name] : {std::pair{"A", "模造紙"}, {"B", "銅版紙"}})
            c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {S(code), S(name)});
        for (const auto& [code, category] : {std::pair{"P1", "模造紙"}, {"P2", "銅版紙"}})
            c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別) VALUES (?, ?)"), {S(code), S(category)});
        for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}})
            c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(name)});
        // Each line gives product, basis weight, reams and amount. The two lines of P1 at 80 must
        // merge into one group of 15 reams and 4000, which is why they do not stand next to each
        // other.
        sale("S1", "1131105", "C1", {{"P1", 80, 10, 3000}, {"P2", 120, 2, 1000}, {"P1", 80, 5, 1000}});
        sale("S2", "1131110", "C2", {{"P1", 180, 4, 4000}, {"P2", 68, 1, 1000}, {"P2", 68, -1, -1000}});
        sale("S3", "1121110", "C2", {{"P1", 80, 4, 9000}});   // a year earlier
    }
    // Plain doubles leave no room for a missing weight, quantity or amount, so tests that need a
    // null write those lines with their own INSERT.
    struct Line {
        const char* product;
        double basisWeight, reams, amount;
    };
    // Stores the header and then its lines, numbered from 1 in the order given. Neither the
    // customer nor the product is looked up, so tests can pass codes without a master record, such
    // as C9 and PX.
    void sale(const char* no, const char* date, const char* customer, const std::vector<Line>& lines)
    {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES (?, ?, ?)"), {S(no), S(date), S(customer)});
        int seq = 0;
        for (const Line& l : lines)
            c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES (?, ?, ?, ?, ?, ?)"),
                     {S(no), ++seq, S(l.product), l.basisWeight, l.reams, l.amount});
    }
    // As a member it is constructed before SetUp and lives as long as the test, so a window opened
    // in the test already sees 5 December 2024 (1131205) when it fills in its dates.
    ScopedToday today{QDate(2024, 12, 5)};
};

TEST_F(CustomerShares, SelectionAndBothLayouts)
{
    const CustomerShareRequest all{S("1131101"), S("1131130")};
    // 4000 + 1000 for C1 and 4000 for C2 make 9000. The sale of 1121110 is outside the range, and
    // the 68 lines add 1000 and take it away again.
    EXPECT_DOUBLE_EQ(ReadCustomerShares(c(), all, ShareLayout::CustomerFirst).total, 9000);
    rpt客戶比重分析 byCustomer(all, ReadCustomerShares(c(), all, ShareLayout::CustomerFirst));
    const report::Document d = byCustomer.run();
    // C2's 68 lines net to 0 and are left out.
    EXPECT_EQ(d.texts(S("Field1")), QStringList({S("東信"), S("東信"), S("大同")}));
    EXPECT_EQ(d.texts(S("txt類別")), QStringList({S("模造紙"), S("銅版紙"), S("模造紙")}));
    EXPECT_EQ(d.texts(S("txt令數")), QStringList({S("15"), S("2"), S("4")}));
    // Each share is the group's amount over the whole 9000: 4000 / 9000 is 44.44 and 1000 / 9000
    // is 11.11. The printed shares add up to 99.99, as each is rounded by itself.
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("44.44 ％"), S("11.11 ％"), S("44.44 ％")}));
    EXPECT_EQ(d.texts(S("txt小計_S")), QStringList{S("9000")});
    EXPECT_EQ(d.pages[0].text(S("txt日期_起")), S("113/11/01"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    rpt客戶比重分析1 byCategory(all, ReadCustomerShares(c(), all, ShareLayout::CategoryFirst));
    // The same three groups, now sorted by category first: 模造紙 80 of 東信, 模造紙 180 of 大同, then 銅版紙
    // 120 of 東信. The customer therefore appears twice with another one in between.
    EXPECT_EQ(byCategory.run().texts(S("Field1")), QStringList({S("東信"), S("大同"), S("東信")}));
    struct Case {
        CustomerShareRequest r;
        double total;
    };
    // Each case sets one filter, which matches part of the text. The weight "8" takes 80 and 180
    // at 4000 each and also 68, which nets to 0, so the total is 8000 while 120 stays out. The
    // open range up to 9999999 adds the older 9000 to reach 18000.
    for (const Case& k : {Case{{S("1131101"), S("1131130"), S("大")}, 4000}, Case{{S("1131101"), S("1131130"), S(""), S("銅版")}, 1000},
                          Case{{S("1131101"), S("1131130"), S(""), S(""), S("8")}, 8000}, Case{{S(""), S("9999999")}, 18000},
                          // A basis weight reads as its figures show it, 80 without decimals, on both engines.
                          Case{{S("1131101"), S("1131130"), S(""), S(""), S("80.0")}, 0}, Case{{S("1131101"), S("1131130"), S(""), S(""), S(".")}, 0}})
        for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product})
            EXPECT_DOUBLE_EQ(ReadCustomerShares(c(), k.r, layout).total, k.total) << k.r.customer.toStdString() << k.r.basisWeight.toStdString();
}

// Half-way figures on either engine: a group of 1.25 and 1.25 prints its 2.5 and its half reams as
// they add up, its 0.125 percent of the 2,000 as 0.13 ％ and a group of -2.5 as -0.13 ％, away from
// zero.
TEST_F(CustomerShares, HalfWayAmountsAndSharesOnEitherEngine)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('H1', '半甲'), ('H2', '半乙'), ('H3', '半丙')"));
    // 2.5 of 2000 is 0.125 percent, which a double holds exactly. It is a true half, so rounding
    // half to even would print 0.12 and show up here.
    sale("SH1", "1131201", "H1", {{"P1", 80, 0.25, 1.25}, {"P1", 80, 0.25, 1.25}});
    // This return cancels the 2.5 of H1, which leaves the total at exactly 2000. Without it the
    // base would be 2002.5 and the share would no longer fall on the half.
    sale("SH2", "1131202", "H2", {{"P1", 80, -0.5, -2.5}});
    sale("SH3", "1131203", "H3", {{"P1", 80, 2.5, 2000}});
    const CustomerShareRequest december{S("1131201"), S("1131231")};
    const report::Document d = rpt客戶比重分析(december, ReadCustomerShares(c(), december, ShareLayout::CustomerFirst)).run();
    EXPECT_EQ(d.texts(S("Field1")), QStringList({S("半甲"), S("半乙"), S("半丙")}));
    EXPECT_EQ(d.texts(S("txt小計")), QStringList({S("2.5"), S("-2.5"), S("2000")}));
    EXPECT_EQ(d.texts(S("txt令數")), QStringList({S("0.5"), S("-0.5"), S("2.5")}));
    EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("0.13 ％"), S("-0.13 ％"), S("100.00 ％")}));
    EXPECT_EQ(d.texts(S("txt小計_S")), QStringList{S("2000")});
    EXPECT_EQ(d.texts(S("txt令數_S")), QStringList{S("2.5")});
}

// The total taken from the groups read against the former sum over the lines, on a customer
// missing from 客戶資料, a product without a record, lines netting to 0 and filters with a literal %.
TEST_F(CustomerShares, TheTotalIsTheSumOverEverySelectedLine)
{
    // The percent sign becomes part of a customer's name, so a filter of "%" must find this
    // customer alone and not act as a wildcard that matches everybody.
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '5%紙行' WHERE 客戶代號 = 'C2'"));
    // The two PX lines cancel out. They test that leaving a zero group out of the rows does not
    // change the total, and the weight filter "7" selects just these two and expects 0.
    sale("S4", "1131120", "C9", {{"P1", 80, 1, 700}, {"PX", 70, 3, 450.5}, {"PX", 70, -3, -450.5}});
    sale("S5", "1131121", "C1", {{"PX", 55, 2, 333.25}});
    struct Case {
        // The first three are what a user would type; the last three are the same filters as LIKE
        // patterns for the reference query. They are written by hand so that the escaping is not
        // taken from the code under test: "%!%%" means any text, a literal percent sign, any text.
        const char *customer, *category, *weight, *customerLike, *categoryLike, *weightLike;
    };
    for (const bool recognised : {false, true}) {
        for (const Case& k : {Case{"", "", "", "%", "%", "%"}, Case{"%", "", "", "%!%%", "%", "%"}, Case{"C9", "", "", "%C9%", "%", "%"},
                              Case{"", "銅", "", "%", "%銅%", "%"}, Case{"", "", "7", "%", "%", "%7%"}}) {
            const CustomerShareRequest r{S("1131101"), S("1131130"), S(k.customer), S(k.category), S(k.weight), recognised};
            const QString category = recognised ? S("認定類別") : S("類別");
            // COALESCE turns a missing value into an empty text, which the pattern "%" still
            // matches. Without it an empty filter would drop the lines of C9, who has no name on
            // file. The category is put in with arg because a column name cannot be bound as a
            // parameter.
            const QString sql = S("SELECT SUM(小計) FROM 銷貨批價查詢 WHERE 銷貨日期 BETWEEN ? AND ? "
                                  "AND (COALESCE(客戶代號, '') LIKE ? ESCAPE '!' OR COALESCE(客戶簡稱, '') LIKE ? ESCAPE '!') "
                                  "AND COALESCE(%1, '') LIKE ? ESCAPE '!' AND COALESCE(jet_mid(基重, 1), '') LIKE ? ESCAPE '!'")
                                    .arg(category);
            const double want = c().scalar(sql, {r.dateFrom, r.dateTo, S(k.customerLike), S(k.customerLike), S(k.categoryLike), S(k.weightLike)}).toDouble();
            for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product}) {
                // The leading :: is needed: inside the test the plain name means the fixture
                // class, while the result type of the same name lives in the global namespace.
                const ::CustomerShares got = ReadCustomerShares(c(), r, layout);
                // The database and the reader may add the amounts in a different order, so the
                // doubles are compared with a tolerance.
                EXPECT_NEAR(got.total, want, 1e-6) << k.customer << k.category << k.weight << recognised;
                for (const db::Row& row : got.rows) EXPECT_NE(row.number(S("小計")), 0);
            }
        }
    }
}

// The shares against the former grouped reading of 銷貨批價查詢, group by group and in order, on the
// lines at the edges: a sale without a date, a customer and a product no longer on file, a product
// without a category and one with an empty category, returns, 令數 0 and null, a line without a
// basis weight, lines on the range's first and last day and just outside it, groups netting to 0
// and of equal amounts; a sale without a customer, one with an empty customer code and a line
// without a product; codes and categories whose order differs by case and between UTF-8 and UTF-16
// (a fullwidth letter against a character beyond the basic plane); each filter alone and together.
TEST_F(CustomerShares, TheSameGroupsAsTheGroupedReadingOfThePricedLines)
{
    // Just P1 gets a value here, so grouping by 認定類別 puts products together that 類別 keeps apart.
    c().exec(S("UPDATE 紙品資料 SET 認定類別 = '文化紙' WHERE 紙品代號 = 'P1'"));
    c().exec(S("INSERT INTO 紙品資料 (紙品代號) VALUES ('P3')"));
    // Ａ is U+FF21 and 𠀀 is U+20000. By UTF-8 bytes Ａ comes first (EF before F0), by UTF-16 units 𠀀
    // does (D840 before FF21), so sorting the rows with a plain QString comparison would swap them
    // against a database that orders by bytes.
    for (const auto& [code, category] : {std::pair{"P4", ""}, {"P5", "𠀀紙"}, {"P6", "Ａ紙"}, {"P7", "a紙"}})
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別, 認定類別) VALUES (?, ?, ?)"), {S(code), S(category), S(category)});
    // Differs from C1 by case alone. The two customers must stay separate groups and keep the
    // place the database gives them.
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('c1', '小東')"));
    sale("S4", "1131101", "C9", {{"P1", 80, 1, 700}, {"PX", 70, 3, 450.5}, {"PX", 70, -3, -450.5}, {"P3", 70, 0, 300}});
    sale("S5", "1131130", "C1", {{"PX", 55, 2, 333.25}, {"P2", 120, 0, 0}, {"P2", 68, -2, -500}, {"P3", 70, 1, 700}});
    // One day before the range, and S7 one day after it. Both carry 999, an amount used nowhere
    // else, so a wrong bound changes the figures.
    sale("S6", "1131031", "C1", {{"P1", 80, 6, 999}});
    sale("S7", "1131201", "C2", {{"P1", 80, 6, 999}});
    // The date column is left out and so null. BETWEEN is not true for a null, so this sale's 100
    // must not appear.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 客戶代號) VALUES ('S8', 'C1')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES ('S8', 1, 'P1', 80, 1, 100)"));
    // sale numbered the lines of S5 from 1 to 4, so these go on at 5 and 6. They form one group
    // without a basis weight: SUM skips the null quantity, which gives 1 ream and an amount of
    // 500.
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令數, 小計) VALUES ('S5', 5, 'P2', 1, 250), ('S5', 6, 'P2', NULL, 250)"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S9', '1131115', 'C2')"));
    // The second line is the only one of C2 at P1 and 80 inside the range. Its SUM is null, and
    // null <> 0 is not true, so HAVING drops the group; the reader has to drop it too.
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES ('S9', 1, 'P2', 120, 2, 1000), ('S9', 2, 'P1', 80, 1, NULL)"));
    // P4's empty category at 70 ties P3's missing one (1000 each), Ａ紙 ties 𠀀紙.
    sale("S10", "1131112", "c1", {{"P4", 70, 1, 1000}, {"P5", 80, 1, 400}, {"P6", 80, 1, 400}, {"P7", 80, 1, 400}, {"P1", 80, 2, 800}});
    sale("S11", "1131113", "", {{"P7", 80, 2, 250}, {"P6", 120, 1, 90}});
    // Here the customer is null, where S11 has an empty code. GROUP BY keeps null and empty text
    // apart, so the two sales must not be merged.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期) VALUES ('S12', '1131114')"));
    // The line without a product has no quantity either. A SUM over nothing but nulls is null and
    // not 0, and the isNull comparison below tells the two apart.
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES ('S12', 1, NULL, 80, NULL, 120), ('S12', 2, 'P5', 80, 1, 60), "
               "('S12', 3, 'P1', 80, 1, 80)"));
    struct Filter {
        const char *customer, *category, *weight;
    };
    for (const bool recognised : {false, true}) {
        for (const Filter& f : {Filter{"", "", ""}, Filter{"C", "", ""}, Filter{"東", "", ""}, Filter{"", "紙", ""}, Filter{"", "", "8"}, Filter{"C", "紙", "8"}}) {
            const CustomerShareRequest r{S("1131101"), S("1131130"), S(f.customer), S(f.category), S(f.weight), recognised};
            for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product}) {
                const QString k = recognised ? S("認定類別") : S("類別");
                db::Params params{r.dateFrom, r.dateTo};
                QString where = S(" FROM 銷貨批價查詢 WHERE 銷貨日期 BETWEEN ? AND ?");
                // Adds a condition and its parameters together, so the calls must stay in the
                // order of the marks in the text. An empty filter adds nothing and keeps lines
                // with a missing value; a set filter drops them, as LIKE on null is not true.
                auto contains = [&](const char* text, const QString& condition, int marks) {
                    if (!*text) return;
                    where += condition;
                    for (int i = 0; i < marks; ++i) params.push_back(S("%") + S(text) + S("%"));
                };
                contains(f.customer, S(" AND (客戶代號 LIKE ? OR 客戶簡稱 LIKE ?)"), 2);
                contains(f.category, S(" AND %1 LIKE ?").arg(k), 1);
                contains(f.weight, S(" AND jet_mid(基重, 1) LIKE ?"), 1);
                // A missing value first, on both engines.
                const auto keys = [](const QStringList& columns) {
                    QStringList out;
                    // Engines differ in where they sort nulls by default. Sorting by "IS NOT NULL"
                    // first settles it, as false comes before true.
                    for (const QString& col : columns) out << col + S(" IS NOT NULL") << col;
                    return out.join(S(", "));
                };
                // The customer layouts show and group by 類別 even when the request asks for 認定類別,
                // which then acts in the filter alone. In the product layout the chosen column is
                // also the one grouped by. The plain HAVING <> 0 works here because the amounts
                // are whole numbers or quarters, which cancel exactly in binary.
                const QString former =
                    layout == ShareLayout::Product
                        ? S("SELECT %1 AS 類別, 基重, SUM(令數) AS 令數, SUM(小計) AS 小計").arg(k) + where +
                              S(" GROUP BY %1, 基重 HAVING SUM(小計) <> 0 ORDER BY SUM(小計) DESC, %2").arg(k, keys({k, S("基重")}))
                        : S("SELECT 客戶代號, 客戶簡稱, 類別, 基重, SUM(令數) AS 令數, SUM(小計) AS 小計") + where +
                              S(" GROUP BY 客戶代號, 客戶簡稱, 類別, 基重 HAVING SUM(小計) <> 0 ORDER BY ") +
                              (layout == ShareLayout::CategoryFirst ? keys({S("類別"), S("基重"), S("客戶代號")}) : keys({S("客戶代號"), S("類別"), S("基重")})) +
                              S(", SUM(小計) DESC");
                const db::Rows want = c().query(former, params);
                const ::CustomerShares got = ReadCustomerShares(c(), r, layout);
                const std::string what = std::to_string(int(layout)) + (recognised ? " recognised " : " ") + f.customer + "/" + f.category + "/" + f.weight;
                // A fatal check, because the loop below uses the same index on both results.
                ASSERT_EQ(got.rows.size(), want.size()) << what;
                ASSERT_EQ(got.rows.columns(), want.columns()) << what;
                // Two empty results would agree without proving anything, so each filter must
                // select at least one group.
                EXPECT_FALSE(want.empty()) << what;
                double total = 0;
                for (int i = 0; i < want.size(); ++i) {
                    for (int col = 0; col < want.columns().size(); ++col) {
                        const QVariant &w = want[i][col], &g = got.rows[i][col];
                        EXPECT_EQ(g.isNull(), w.isNull()) << what << " row " << i << " col " << col;
                        // The last three columns are 基重, 令數 and 小計 in every layout and are
                        // compared as numbers, since their text could differ in the last decimals.
                        // Keys, and values that are null, are compared as text.
                        if (col >= want.columns().size() - 3 && !w.isNull()) EXPECT_NEAR(g.toDouble(), w.toDouble(), 1e-9) << what << " row " << i;
                        else EXPECT_EQ(g.toString(), w.toString()) << what << " row " << i << " col " << col;
                    }
                    total += want[i].number(S("小計"));
                }
                EXPECT_NEAR(got.total, total, 1e-9) << what;
            }
        }
    }
}

TEST_F(CustomerShares, TheWindowPrintsTheChosenLayout)
{
    open();
    // The window opens on the three months that end today: 6 September to 5 December 113.
    EXPECT_EQ(edit("txt日期_起")->text(), S("1130906"));
    EXPECT_EQ(edit("txt日期_末")->text(), S("1131205"));
    // One entry for each of the two categories that SetUp stored.
    EXPECT_EQ(ui::find<QComboBox>(form, S("cbo類別"))->count(), 2);
    auto* table2 = ui::find<QRadioButton>(form, S("sopt選擇報表(1)"));
    ui::click(table2, Qt::LeftButton, QPoint(8, table2->height() / 2));   // on its circle
    ASSERT_TRUE(table2->isChecked());
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    // last() needs a captured report, so the test stops here if none was printed.
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt客戶比重分析1"));
    // Month 13 does not exist. The other button is used this time, so both are seen to go through
    // the window's checks, and this must be the one message of the whole test.
    ui::retype(edit("txt日期_末"), S("1131301"));
    ui::click(ui::find<QPushButton>(form, S("ssc列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("「日期」日期輸入錯誤!")});
}

// Lines of 0.1, 0.2 and -0.3 net to 0, though their binary sum is not 0 in the order read (and the
// server sums in its own order): the group is left out in every layout, and equal amounts tie.
TEST_F(CustomerShares, AGroupNettingToNoCentsIsLeftOutAndEqualAmountsTie)
{
    // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17. A test for exactly 0 would keep the group
    // and print an extra line of 銅版紙 90 for 東信.
    sale("S4", "1131115", "C1", {{"P2", 90, 1, 0.1}, {"P2", 90, 1, 0.2}, {"P2", 90, 1, -0.3}});
    // 0.1 + 0.2 gives 0.30000000000000004, a trace more than the plain 0.3 of 模造紙. Unrounded, 銅版紙
    // would sort ahead of it in the product layout.
    sale("S5", "1131116", "C2", {{"P2", 55, 1, 0.1}, {"P2", 55, 1, 0.2}, {"P1", 55, 1, 0.3}});
    open();
    ui::retype(edit("txt日期_起"), S("1131101"));
    ui::retype(edit("txt日期_末"), S("1131130"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.texts(S("Field1")), QStringList({S("東信"), S("東信"), S("大同"), S("大同"), S("大同")}));
    // txt筆數 holds the basis weight in these reports, not a count. The missing 90 shows that the
    // cancelled group is gone.
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList({S("80"), S("120"), S("55"), S("180"), S("55")}));
    const CustomerShareRequest all{S("1131101"), S("1131130")};
    rpt紙品比重分析 products(all, ReadCustomerShares(c(), all, ShareLayout::Product));
    // 0.3 of 銅版紙 55 and 0.3 of 模造紙 55 tie, and come in the keys' order.
    EXPECT_EQ(products.run().texts(S("txt筆數")), QStringList({S("80"), S("180"), S("120"), S("55"), S("55")}));
    EXPECT_EQ(products.run().texts(S("txt類別")).mid(3), QStringList({S("模造紙"), S("銅版紙")}));
}

TEST_F(CustomerShares, ProductSharesLargestFirstByEitherCategory)
{
    // Both products get the same 認定類別, yet they stay three lines, because the basis weight is part
    // of the group.
    c().exec(S("UPDATE 紙品資料 SET 認定類別 = '文化紙'"));
    CustomerShareRequest r{S("1131101"), S("1131130")};
    struct Case {
        bool recognised;
        QString category;
        QStringList categories, weights;
        const char* caption;
    };
    // The category filter follows the chosen column: 文化 finds all three groups by 認定類別 and none by
    // 類別. That last case checks that a report without rows still runs, with a total of 0 to divide
    // by.
    for (const Case& k : {Case{false, S(""), {S("模造紙"), S("模造紙"), S("銅版紙")}, {S("80"), S("180"), S("120")}, "類                  別"},
                          Case{true, S("文化"), {S("文化紙"), S("文化紙"), S("文化紙")}, {S("80"), S("180"), S("120")}, "認     定     類     別"},
                          Case{false, S("文化"), {}, {}, ""}}) {
        r.recognised = k.recognised;
        r.category = k.category;
        rpt紙品比重分析 layout(r, ReadCustomerShares(c(), r, ShareLayout::Product));
        const report::Document d = layout.run();
        EXPECT_EQ(d.texts(S("txt類別")), k.categories) << k.recognised;
        // Without rows there are no weights or shares to compare, so the remaining checks are
        // skipped.
        if (k.categories.isEmpty()) continue;
        EXPECT_EQ(d.texts(S("txt筆數")), k.weights);
        EXPECT_EQ(d.texts(S("txt比重")), QStringList({S("44.44 ％"), S("44.44 ％"), S("11.11 ％")}));
        EXPECT_EQ(d.pages[0].text(S("lbl類別")), S(k.caption));
        EXPECT_EQ(d.pages[0].text(S("lbl標題")), S("紙品比重分析"));
        EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
        if (k.recognised) ExpectPdfExport(layout, S("rpt紙品比重分析"));
    }
}

// A fixture of its own, as FormTest is tied to one window type. None of the sales above exist
// here, so the test stores the single one it needs.
class ProductShareWindow : public test::FormTest<frm紙品比重分析> {};

TEST_F(ProductShareWindow, PrintsByTheChosenCategory)
{
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別, 認定類別) VALUES ('P1', '模造紙', '文化紙')"));
    // Dated today so that it falls into the window's default range, whatever day the test runs. C1
    // has no customer record, which the shares by product must not depend on.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES ('S1', ?, 'C1')"), {TodayRocDate()});
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 基重, 令數, 小計) VALUES ('S1', 1, 'P1', 80, 2, 400)"));
    open();
    auto* second = ui::find<QRadioButton>(form, S("opt選擇(1)"));
    ui::click(second, Qt::LeftButton, QPoint(8, second->height() / 2));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.name, S("rpt紙品比重分析"));
    // The second option has to switch the reading to 認定類別; by 類別 this line would say 模造紙.
    EXPECT_EQ(cap.last().doc.texts(S("txt類別")), QStringList{S("文化紙")});
    EXPECT_EQ(cap.last().doc.texts(S("txt比重")), QStringList{S("100.00 ％")});
}

// Groups whose amounts cancel out total 0 whatever their decimals leave: every share reads 0, in
// every layout, instead of a share of the noise.
TEST_F(CustomerShares, GroupsCancellingOutShareNothing)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 類別) VALUES ('P3', '道林紙')"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C3', '丙')"));
    // 0.3 - 0.1 - 0.2 leaves about -2.8e-17 in doubles. Divided by that, the share of 0.3 would
    // become an enormous number.
    sale("S7", "1140105", "C1", {{"P1", 80, 1, 0.3}});
    sale("S8", "1140105", "C2", {{"P2", 90, 1, -0.1}});
    sale("S9", "1140105", "C3", {{"P3", 100, 1, -0.2}});
    const CustomerShareRequest january{S("1140101"), S("1140131")};
    for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product}) {
        const auto shares = ReadCustomerShares(c(), january, layout);
        // Compared exactly and without a tolerance, because the reader must deliver a true 0 for
        // the report to recognise.
        EXPECT_EQ(shares.total, 0) << int(layout);
        // The total is 0 but no single group is, so all three rows must remain.
        ASSERT_EQ(int(shares.rows.size()), 3) << int(layout);
        if (layout != ShareLayout::CustomerFirst) continue;
        rpt客戶比重分析 r(january, shares);
        EXPECT_EQ(r.run().texts(S("txt比重")), QStringList({S("0 ％"), S("0 ％"), S("0 ％")}));
    }
}

} // namespace

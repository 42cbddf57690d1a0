// The sales still to price: the mark (銷貨資料.已批價) the sales and billing saves keep, its backfill,
// the invariant that watches it, and the lookup of customers with unpriced sales read through it,
// compared with the statement over the unpriced-lines view that it replaces.
#include "BillingTestSupport.h"
#include "SalesDialogTestSupport.h"
#include "db/schema/areas.h"
#include "sales/BillingLines.h"
#include "sales/SalesBilling.h"
#include "sales/SalesDialogs.h"
#include "common/core/ListQuery.h"
#include "db/Batch.h"
#include <QRegularExpression>

using namespace bt;

namespace {

// The lookup's rows as the view gave them before the mark existed.
db::Rows viewRows(db::Connection& c, const QString& key)
{
    QString sql = S("SELECT c.客戶代號 AS 客戶代號, c.客戶簡稱 AS 客戶簡稱, q.請款年月 AS 請款年月, c.電話1 AS 聯絡電話, "
                    "c.發票稅率 AS 發票稅率, c.結帳日 AS 結帳日, c.月數 AS 月數 "
                    "FROM 銷貨明細查詢 q JOIN 客戶資料 c ON c.客戶代號 = q.客戶代號");
    db::Params params;
    if (!key.isEmpty()) {
        const QString pattern = S("%") + LikeEscaped(key) + S("%");
        sql += S(" WHERE (UPPER(c.客戶代號) LIKE UPPER(?) ESCAPE '!' OR UPPER(c.客戶簡稱) LIKE UPPER(?) ESCAPE '!' "
                 "OR UPPER(c.索引簡碼) = UPPER(?))");
        params = {pattern, pattern, key};
    }
    return c.query(sql + S(" GROUP BY c.客戶代號, c.客戶簡稱, q.請款年月, c.電話1, c.發票稅率, c.結帳日, c.月數 "
                           "ORDER BY c.客戶代號, q.請款年月 IS NULL DESC, q.請款年月"),
                   params);
}

// The resolver's row as the view gave it: one customer and month matching exactly, else nothing.
std::optional<QStringList> viewResolved(db::Connection& c, const QString& key)
{
    const db::Rows rows = c.query(S("SELECT k.客戶代號, k.客戶簡稱, q.請款年月 FROM 銷貨明細查詢 q JOIN 客戶資料 k ON k.客戶代號 = q.客戶代號 "
                                    "WHERE k.客戶代號 = ? OR k.客戶簡稱 = ? OR k.索引簡碼 = ? "
                                    "GROUP BY k.客戶代號, k.客戶簡稱, q.請款年月 ORDER BY k.客戶代號, q.請款年月 LIMIT 2"),
                                  {key, key, key});
    if (rows.size() != 1) return std::nullopt;
    return QStringList{rows[0].text(0).trimmed(), rows[0].text(1).trimmed(), rows[0].text(2).trimmed()};
}

class UnpricedSalesTest : public sdt::DialogTest {
protected:
    void SetUp() override
    {
        sdt::DialogTest::SetUp();
        billingSwitches(false);
        st::prepare(c());
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 發票稅率, 電話1, 月數) VALUES ('C03', '丙紙業', 'BB', 5, '02-1', 2)"));
        c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'JA' WHERE 客戶代號 = 'C01'"));
    }
    QString sell(const char* kind, int lines, const char* customer = "C01", const char* month = "11312")
    {
        std::vector<st::Line> l;
        for (int i = 0; i < lines; ++i) l.push_back({"P01", double(i + 1)});
        DocumentModel d = st::sale(kind, l, customer);
        d.header[S("請款年月")] = S(month);
        return SaveDocument(c(), SalesDocument(), d);
    }
    QString price(const char* customer, const std::vector<std::pair<QString, int>>& lines)
    {
        std::vector<Priced> p;
        for (const auto& [sale, line] : lines) p.push_back({"銷貨", "P01", 1, 100, 5, "令", sale, line});
        return SaveDocument(c(), BillingDocument(), billing(customer, p));
    }
    QVariant mark(const QString& sale) { return c().scalar(S("SELECT 已批價 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {sale}); }
    QStringList markViolations()
    {
        const QString v = st::pricedMarksMatch(c());
        return v.isEmpty() ? QStringList{} : v.split(S("; "));
    }
    // The lookup's rows and the resolver's answer equal the view's for every key.
    void expectLookupAsTheView(const char* step)
    {
        for (const char* key : {"", "C0", "c01", "甲", "JA", "BB", "丙紙業", "C02", "乙印刷", "zz", "%"}) {
            EXPECT_EQ(test::RowTexts(ReadUnpricedCustomerLookup(c(), S(key))), test::RowTexts(viewRows(c(), S(key)))) << step << " " << key;
            const std::optional<QStringList> found = FindCustomerWithUnpricedSales(c(), S(key));
            EXPECT_EQ(found ? std::optional(found->mid(0, 3)) : std::nullopt, viewResolved(c(), S(key))) << step << " " << key;
        }
    }
};

// Each save and delete leaves every sale's mark saying whether all its lines stand on billing lines.
TEST_F(UnpricedSalesTest, TheSavesKeepEachSalesMark)
{
    const QString s1 = sell("銷貨", 2), s2 = sell("銷貨", 1), r = sell("銷退", 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        int s1, s2, r;   // the marks after the step
    };
    QString b;
    const std::vector<Step> steps = {
        {"sales saved", [] {}, 0, 0, 0},
        {"one of two lines priced", [&] { b = price("C01", {{s1, 1}}); }, 0, 0, 0},
        {"the other added in an edit", [&] {
             DocumentModel d = *LoadDocument(c(), BillingDocument(), b);
             d.addLine(pricedLine({"銷貨", "P01", 2, 100, 5, "令", s1, 2}));
             SaveDocument(c(), BillingDocument(), d);
         }, 1, 0, 0},
        {"the return priced on a document of its own", [&] { price("C01", {{r, 1}}); }, 1, 0, 1},
        {"a line removed in an edit", [&] {
             DocumentModel d = *LoadDocument(c(), BillingDocument(), b);
             d.removeLine(d.lines().back().number);
             SaveDocument(c(), BillingDocument(), d);
         }, 0, 0, 1},
        {"a line pointed at another sale", [&] {
             DocumentModel d = *LoadDocument(c(), BillingDocument(), b);
             DocumentLine& l = *d.line(d.lines().front().number);
             l.values[S("銷貨單號")] = s2;
             l.values[S("銷貨序")] = 1;
             SaveDocument(c(), BillingDocument(), d);
         }, 0, 1, 1},
        {"both lines of the first sale on the document, renumbered", [&] {
             DocumentModel d = *LoadDocument(c(), BillingDocument(), b);
             d.addLine(pricedLine({"銷貨", "P01", 1, 100, 5, "令", s1, 1}));
             d.addLine(pricedLine({"銷貨", "P01", 2, 100, 5, "令", s1, 2}));
             d.header[S("出庫單號")] = S("1131231099");
             b = SaveDocument(c(), BillingDocument(), d);
         }, 1, 1, 1},
        {"a line added to the priced sale", [&] {
             DocumentModel d = *LoadDocument(c(), SalesDocument(), s1);
             d.addLine(st::lineValues({"P01", 3}));
             SaveDocument(c(), SalesDocument(), d);
         }, 0, 1, 1},
        {"that line removed again", [&] {
             DocumentModel d = *LoadDocument(c(), SalesDocument(), s1);
             d.removeLine(d.lines().back().number);
             SaveDocument(c(), SalesDocument(), d);
         }, 1, 1, 1},
        {"a priced line removed from the sale", [&] {
             DocumentModel d = *LoadDocument(c(), SalesDocument(), s1);
             d.removeLine(d.lines().front().number);
             SaveDocument(c(), SalesDocument(), d);
         }, 1, 1, 1},
        {"the billing document deleted", [&] { RemoveDocument(c(), BillingDocument(), b); }, 0, 0, 1},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(mark(s1).toInt(), s.s1) << s.what;
        EXPECT_EQ(mark(s2).toInt(), s.s2) << s.what;
        EXPECT_EQ(mark(r).toInt(), s.r) << s.what;
        EXPECT_EQ(markViolations(), QStringList{}) << s.what;
        expectLookupAsTheView(s.what);
    }
}

// Automatic pricing in the sales save prices the whole sale; 不批價 and a consignment withdrawal are
// never priced, so neither is listed whatever its mark.
TEST_F(UnpricedSalesTest, AutomaticPricingMarksTheSalePriced)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    const QString priced = sell("銷貨", 2);
    EXPECT_EQ(mark(priced).toInt(), 1);
    DocumentModel kept = st::sale("銷貨", {{"P01", 1}});
    kept.header[S("不批價")] = 1;
    const QString notPriced = SaveDocument(c(), SalesDocument(), kept);
    EXPECT_EQ(mark(notPriced).toInt(), 0);
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S(""); });
    sell("銷貨", 1, "C03", "11311");
    EXPECT_EQ(markViolations(), QStringList{});
    expectLookupAsTheView("automatic pricing");
    const db::Rows rows = ReadUnpricedCustomerLookup(c(), {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0).trimmed() + S(" ") + rows[0].text(2).trimmed(), S("C03 11311"));
}

// Marks left empty (a sale written without its save) or stale at 0 only make the lookup look
// closer; it lists exactly what the view lists. A mark of 1 on an unpriced sale is what the
// invariant reports, and so is a 0 on a sale with every line priced.
TEST_F(UnpricedSalesTest, TheLookupListsWhatTheViewListsWhateverTheEmptyOrOpenMarks)
{
    const QString a = sell("銷貨", 2), d = sell("銷退", 1, "C02", "11311");
    sell("銷貨", 1, "C01", "11311");
    const QString other = sell("銷貨", 1, "C03", "11310");
    price("C01", {{a, 1}, {a, 2}});
    price("C02", {{d, 1}});
    // Written by hand with an empty mark: a sale of a customer not on file, a consignment
    // withdrawal, and a sale with one of two lines priced.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES "
               "('X1', '1131201', '11312', '銷貨', 'C99', 'A', NULL), ('X2', '1131201', '11309', '銷貨', 'C03', 'A', NULL), "
               "('X3', '1131201', '11312', '寄出', 'C03', 'A', NULL)"));
    for (const char* s : {"X1", "X2", "X3"}) sdt::addSaleLine(c(), S(s), 1, S("P01"), 1);
    sdt::addSaleLine(c(), S("X2"), 2, S("P01"), 1);
    price("C03", {{S("X2"), 1}});
    EXPECT_TRUE(mark(S("X1")).isNull());
    EXPECT_EQ(mark(S("X2")).toInt(), 0);
    EXPECT_EQ(markViolations(), QStringList{});
    expectLookupAsTheView("saved");
    c().exec(S("UPDATE 銷貨資料 SET 已批價 = NULL WHERE 銷貨單號 = ?"), {a});
    c().exec(S("UPDATE 銷貨資料 SET 已批價 = 0 WHERE 銷貨單號 IN ('X1', 'X3')"));
    expectLookupAsTheView("marks emptied");
    EXPECT_EQ(markViolations(), QStringList{});

    // Planted: a sale marked priced with a line left out, and one marked open with all priced.
    c().exec(S("UPDATE 銷貨資料 SET 已批價 = 1 WHERE 銷貨單號 = ?"), {other});
    c().exec(S("UPDATE 銷貨資料 SET 已批價 = 0 WHERE 銷貨單號 = ?"), {d});
    const QStringList v = markViolations();
    ASSERT_EQ(v.size(), 2) << v.join(S("\n")).toStdString();
    EXPECT_TRUE(v.join(S("\n")).contains(other) && v.join(S("\n")).contains(d)) << v.join(S("\n")).toStdString();
}

// A month left empty (no 請款年月, or an empty text) is a month of its own, listed where the engine
// sorts it among the customer's months, as the view's grouping lists it.
TEST_F(UnpricedSalesTest, EmptyBillingMonthsAreListedWhereTheViewListsThem)
{
    sell("銷貨", 1, "C01", "11311");
    sell("銷貨", 1, "C03", "11312");
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES "
               "('X1', '1131201', NULL, '銷貨', 'C01', 'A', 0), ('X2', '1131201', '', '銷貨', 'C01', 'A', 0), "
               "('X3', '1131201', NULL, '銷貨', 'C03', 'A', 0), ('X4', '1131201', NULL, '銷貨', 'C02', 'A', 0)"));
    for (const char* s : {"X1", "X2", "X3", "X4"}) sdt::addSaleLine(c(), S(s), 1, S("P01"), 1);
    ASSERT_EQ(viewRows(c(), {}).size(), 6u);
    expectLookupAsTheView("empty months");
    price("C03", {{S("X3"), 1}});
    expectLookupAsTheView("C03's empty month priced");
}

// The lookup read in pages, its first page of each size from one row to all of them: every page goes
// on after the last row of the one before, through empty months (none and an empty text), a
// customer's last month and a search; a sale without a customer is never listed.
TEST_F(UnpricedSalesTest, EachPageGoesOnAfterTheRowBefore)
{
    sell("銷貨", 1, "C01", "11311");
    sell("銷貨", 1, "C01", "11312");
    sell("銷貨", 1, "C03", "11312");
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES "
               "('X1', '1131201', NULL, '銷貨', 'C01', 'A', 0), ('X2', '1131201', '', '銷貨', 'C01', 'A', 0), "
               "('X3', '1131201', NULL, '銷貨', 'C03', 'A', 0), ('X4', '1131201', '11309', '銷貨', 'C02', 'A', 0), "
               "('X5', '1131201', '11310', '銷貨', 'C03', 'A', 0), ('X6', '1131201', '11310', '銷貨', NULL, 'A', 0)"));
    for (const char* s : {"X1", "X2", "X3", "X4", "X5", "X6"}) sdt::addSaleLine(c(), S(s), 1, S("P01"), 1);
    for (const char* key : {"", "C0", "丙"}) {
        const QStringList whole = test::RowTexts(viewRows(c(), S(key)));
        ASSERT_FALSE(whole.isEmpty()) << key;
        for (int first = 1; first <= whole.size() + 1; ++first) {
            ListCursor cur(c(), UnpricedCustomerLookupQuery(S(key)), first);
            std::optional<db::RowsBuilder> read;
            while (cur.next()) {
                if (!read) read.emplace(cur.columns());
                read->add(cur.row());
            }
            EXPECT_EQ(read ? test::RowTexts(read->take()) : QStringList{}, whole) << "'" << key << "' first page " << first;
        }
    }
}

// A list of more than a page opened and scrolled to its end: while the window shows its first
// screenful the connection serves other work, and the rows past it are those of the moment they
// are read (a month priced meanwhile is gone, one added is there), each one once.
TEST_F(UnpricedSalesTest, ScrolledToTheEndTheWindowListsEveryRowOnce)
{
    // 60 customers with 18 months each.
    {
        db::Transaction tx(c());
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 69) "
                   "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 月數) SELECT 'C' || CAST(i AS TEXT), '客' || CAST(i AS TEXT), 5, 1 FROM n"));
        c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1079) "
                   "INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) "
                   "SELECT 'M' || CAST(10000 + i AS TEXT), '1131201', CAST(11201 + (i % 18) / 12 * 100 + (i % 18) % 12 AS TEXT), "
                   "'銷貨', 'C' || CAST(10 + i / 18 AS TEXT), 'A', 0 FROM n"));
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 紙品代號1, 令, 張, 令數, 單位, 單價, 小計, 批價) "
                   "SELECT 銷貨單號, 1, 'P01', 'P01名', 'P01', 1, 0, 1, '令', 0, 0, 'N' FROM 銷貨資料 WHERE 銷貨單號 LIKE 'M%'"));
        tx.commit();
    }
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 銷貨資料; ANALYZE 銷貨明細; ANALYZE 客戶資料"));
    ASSERT_EQ(viewRows(c(), {}).size(), 1080u);
    int first = 0;
    QStringList shown;
    runLookup("frm未批價查詢", {}, [&](QWidget* w) {
        ResultGrid* grid = lk::gridOf(w);
        first = grid->dataRows();
        db::Transaction tx(c());
        c().exec(S("DELETE FROM 銷貨明細 WHERE 銷貨單號 = 'M10500'"));
        c().exec(S("DELETE FROM 銷貨資料 WHERE 銷貨單號 = 'M10500'"));
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) "
                   "VALUES ('N1', '1131201', '11307', '銷貨', 'C40', 'A', 0)"));
        sdt::addSaleLine(c(), S("N1"), 1, S("P01"), 1);
        tx.commit();
        ui::key(grid, Qt::Key_End, Qt::ControlModifier);
        for (int i = 1; i <= grid->dataRows(); ++i) shown << grid->textMatrix(i, 0) + S(" ") + grid->textMatrix(i, 2);
        ui::key(grid, Qt::Key_Escape);
    });
    EXPECT_EQ(first, 40);
    QStringList expected;
    for (const db::Row& r : viewRows(c(), {})) expected << r.text(0).trimmed() + S(" ") + r.text(2).trimmed();
    EXPECT_EQ(expected.size(), 1080);
    EXPECT_TRUE(expected.contains(S("C40 11307")) && !expected.contains(S("C37 11303")));
    EXPECT_EQ(shown, expected);
}

// The window's first screenful costs the same whatever the backlog: a customer's month of a thousand
// sales to price costs what one of thirty does, read in one statement.
TEST_F(UnpricedSalesTest, TheFirstScreenfulCostsTheSameWhateverTheBacklog)
{
    for (int k = 10; k < 60; ++k)
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 發票稅率, 月數) VALUES (?, ?, 5, 1)"), {S("C%1").arg(k), S("客%1").arg(k)});
    // `count` more sales to price in C01's month 11312 (the first listed), one line each; and two
    // months of every other customer.
    int made = 0;
    auto backlog = [&](int count) {
        db::Transaction tx(c());
        for (int i = 0; i < count; ++i, ++made) {
            const QString n = S("B%1").arg(made, 6, 10, QLatin1Char('0'));
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES (?, '1131201', '11312', '銷貨', 'C01', 'A', 0)"), {n});
            sdt::addSaleLine(c(), n, 1, S("P01"), 1);
        }
        tx.commit();
    };
    for (int k = 10; k < 60; ++k)
        for (const char* month : {"11311", "11312"}) {
            const QString n = S("M%1%2").arg(k).arg(S(month));
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES (?, '1131201', ?, '銷貨', ?, 'A', 0)"),
                     {n, S(month), S("C%1").arg(k)});
            sdt::addSaleLine(c(), n, 1, S("P01"), 1);
        }
    backlog(30);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 銷貨資料; ANALYZE 銷貨明細; ANALYZE 客戶資料"));
    const quint64 few = test::FirstScreenfulWork(c(), UnpricedCustomerLookupQuery({}), 40);
    backlog(1000);
    if (c().engine() == db::Engine::Postgres) c().execScript(S("ANALYZE 銷貨資料; ANALYZE 銷貨明細"));
    const quint64 many = test::FirstScreenfulWork(c(), UnpricedCustomerLookupQuery({}), 40);
    EXPECT_GT(few, 0u);
    EXPECT_LE(many, few + few / 10) << few << " with 30 sales, " << many << " with 1030";
    // The window opens on one statement, its first rows as the view's.
    QStringList shown;
    const QStringList sent = test::StatementsSent(c(), [&] {
        runLookup("frm未批價查詢", {}, [&](QWidget* w) {
            ResultGrid* grid = lk::gridOf(w);
            for (int i = 1; i <= std::min(grid->dataRows(), 40); ++i) shown << grid->textMatrix(i, 0) + S(" ") + grid->textMatrix(i, 2);
            ui::key(grid, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(sent.size(), 1) << sent.join(S("\n")).toStdString();
    QStringList expected;
    for (const db::Row& r : viewRows(c(), {})) {
        if (expected.size() == 40) break;
        expected << r.text(0).trimmed() + S(" ") + r.text(2).trimmed();
    }
    EXPECT_EQ(shown, expected);
}

// The backfill, on sales that all took the column's default, clears the mark of those with a line
// no billing line prices.
TEST_F(UnpricedSalesTest, TheBackfillMarksEverySaleFromItsLines)
{
    const QString a = sell("銷貨", 2), b = sell("銷貨", 2), r = sell("銷退", 1);
    price("C01", {{a, 1}, {a, 2}, {b, 2}, {r, 1}});
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別) VALUES ('X1', '1131201', '11312', '銷貨', 'C01', 'A')"));
    c().exec(S("UPDATE 銷貨資料 SET 已批價 = 1"));
    for (const db::Migration& m : db::schema::sales())
        if (m.number == 7) m.code(c());
    const QStringList marks = test::RowTexts(c().query(S("SELECT 銷貨單號, 已批價 FROM 銷貨資料 ORDER BY 銷貨單號")));
    EXPECT_EQ(marks, (QStringList{a + S("|1"), b + S("|0"), r + S("|1"), S("X1|1")}));
    EXPECT_EQ(markViolations(), QStringList{});
}

// The window lists each customer and month still to price; after the pricing save its row is gone.
TEST_F(UnpricedSalesTest, TheWindowDropsAMonthOncePriced)
{
    const QString a = sell("銷貨", 1), b = sell("銷貨", 1, "C03", "11311");
    sell("銷貨", 1, "C03", "11312");
    auto listed = [&](const char* key) {
        QStringList rows;
        const auto chosen = runLookup("frm未批價查詢", {.key = S(key)}, [&](QWidget* w) {
            ResultGrid* grid = lk::gridOf(w);
            for (int i = 1; i <= grid->dataRows(); ++i) rows << grid->textMatrix(i, 0) + S(" ") + grid->textMatrix(i, 2);
            ui::key(grid, Qt::Key_Escape);
        });
        EXPECT_FALSE(chosen);
        return rows;
    };
    EXPECT_EQ(listed(""), (QStringList{S("C01 11312"), S("C03 11311"), S("C03 11312")}));
    EXPECT_EQ(listed("丙"), (QStringList{S("C03 11311"), S("C03 11312")}));
    price("C03", {{b, 1}});
    EXPECT_EQ(listed(""), (QStringList{S("C01 11312"), S("C03 11312")}));
    price("C01", {{a, 1}});
    EXPECT_EQ(listed("C01"), QStringList{});
}

} // namespace

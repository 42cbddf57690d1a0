// The saved queries of the sales and purchase analyses over small sets of documents.
#include "DbFixture.h"
#include "db/Table.h"
#include <QDate>
#include <map>

using test::DbTest;

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// Fixture for the view tests. Its helpers write straight into the tables the views read, so each
// test states the few rows it needs and works out the expected figures from them by hand.
class AnalysisViewsTest : public DbTest {
protected:
    void insert(const QString& table, const Values& values) { test::InsertRow(c(), table, values); }
    // Numbers of other areas' tables go in as text, which their columns take whatever their kind.
    static QVariant n(double v) { return QString::number(v); }

    // Builds the seven-digit date text the tables hold: year less 1911, then month and day, each
    // padded with zeros. 2024-01-15 gives 113, 01, 15, so "1130115". The fixed width makes text
    // order the same as date order, which BETWEEN and newest-first comparisons on these columns
    // need.
    static QString rocDaysAgo(int days)
    {
        const QDate d = QDate::currentDate().addDays(-days);
        return QStringLiteral("%1%2%3")
            .arg(d.year() - 1911, 3, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.day(), 2, 10, QLatin1Char('0'));
    }

    // Stores one receipt with a single line. `amount` is the line's total, not a unit price: 10
    // reams for 800 means 80 a ream.
    void batch(const char* no, const char* date, const char* code, double reams, double amount, const char* kind = "進貨")
    {
        insert("進料入庫資料", {{"入庫單號", no}, {"入庫日期", date}});
        // The stored 單價 is 1 whatever the amount, so a view that copied it instead of dividing 小計
        // by 令數 would show up in the expected costs.
        insert("進料入庫明細", {{"入庫單號", no}, {"序", 1}, {"單別", kind}, {"紙品代號", code}, {"令數", n(reams)},
                                {"小計", n(amount)}, {"單價", n(1)}});
    }
    // Adds a line to shipment O1 only; the test has to insert O1's header and the sale itself.
    // `seq` serves both as the shipment's line number and as the sale's.
    void pricedLine(const char* sale, int seq, const char* code, double reams, double amount)
    {
        insert("銷貨出庫明細", {{"出庫單號", "O1"}, {"序", seq}, {"銷貨單號", sale}, {"銷貨序", seq}, {"單別", "銷貨"},
                                {"紙品代號", code}, {"令數", n(reams)}, {"小計", n(amount)}});
    }
};

// A workstation's margin uses its own moving-average costs; a line it has not costed, and every
// line under the empty workstation, takes the newest purchase batch's unit price (returns are no
// batch), else the purchase list price.
TEST_F(AnalysisViewsTest, MarginUsesEachWorkstationsCosts)
{
    // The list prices differ from every batch price. B gets no batch at all, so its cost can only
    // come from its 40 here.
    insert("紙品資料", {{"紙品代號", "A"}, {"進貨牌價", n(50)}});
    insert("紙品資料", {{"紙品代號", "B"}, {"進貨牌價", n(40)}});
    batch("R1", "1130101", "A", 10, 800);
    // The newest purchase of A: 450 / 5 = 90 a ream, which makes 2 reams cost 180 where no
    // workstation cost applies.
    batch("R2", "1130201", "A", 5, 450);
    batch("R3", "1130301", "A", 1, 10, "退貨");
    // The customer's salesperson is E9 while the sale below carries E1; the rows must show the
    // sale's own.
    insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "客戶甲"}, {"業務員代號", "E9"}});
    insert("銷貨資料", {{"銷貨單號", "1130115001"}, {"銷貨日期", "1130115"}, {"客戶代號", "C1"}, {"業務員代號", "E1"}});
    insert("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1130131"}, {"客戶代號", "C1"}});
    pricedLine("1130115001", 1, "A", 2, 300);
    pricedLine("1130115001", 2, "B", 1, 100);
    insert("紙品進貨單價_tmp", {{"紙品代號", "A"}, {"銷貨單號", "1130115001"}, {"序", 1}, {"進貨單價", 70.0},
                                {db::kSessionColumn, "WS1"}});

    // Keyed by workstation and paper code joined: "WS1A" is A under WS1, plain "A" is A under the
    // empty workstation.
    std::map<QString, double> cost, margin;
    for (const db::Row& r : c().query(QStringLiteral("SELECT 工作站, 紙品代號, 成本, 毛利, 毛利率, 銷貨日期, 業務員代號 "
                                                     "FROM 銷貨業績統計3 ORDER BY 工作站, 序"))) {
        cost[r.text(0) + r.text(1)] = r.number(2);
        margin[r.text(0) + r.text(1)] = r.number(4);
        EXPECT_EQ(r.text(5), "1130115");
        EXPECT_EQ(r.text(6), "E1");
    }
    EXPECT_EQ(cost, (std::map<QString, double>{{"WS1A", 140}, {"WS1B", 40}, {"A", 180}, {"B", 40}}));
    // 300 − 140 = 160 of margin on 300, about 53.3 percent.
    EXPECT_NEAR(margin["WS1A"], 160.0 / 300 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(margin["B"], 60);
    // The view repeats the sale's lines for each workstation, so a total needs the filter. For the
    // empty one A gives 300 − 180 = 120 and B gives 100 − 40 = 60.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT SUM(毛利) FROM 銷貨業績統計2 WHERE 工作站 = ''")).toDouble(), 120 + 60);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT 單價 FROM 進料入庫 WHERE 入庫單號 = 'R1'")).toDouble(), 80);
}

// Days since each customer's last sale (returns do not count), with that sale's number.
TEST_F(AnalysisViewsTest, InactiveCustomersCountDaysSinceTheLastSale)
{
    insert("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "客戶甲"}});
    insert("客戶資料", {{"客戶代號", "C2"}, {"客戶簡稱", "客戶乙"}});
    insert("客戶資料", {{"客戶代號", "C3"}, {"客戶簡稱", "客戶丙"}});
    // C1 has two sales on its last day, to see which number is shown. C2's newest document is a
    // return, so its count must stay at 91 days. C3 has no sale.
    const struct {
        const char* customer;
        int daysAgo;
        const char* serial;
        const char* kind;
    } sales[] = {{"C1", 400, "001", "銷貨"}, {"C1", 10, "001", "銷貨"}, {"C1", 10, "002", "銷貨"},
                 {"C2", 91, "001", "銷貨"},  {"C2", 5, "003", "銷退"}};
    for (const auto& s : sales)
        insert("銷貨資料", {{"銷貨單號", rocDaysAgo(s.daysAgo) + QString::fromLatin1(s.serial)}, {"銷貨日期", rocDaysAgo(s.daysAgo)},
                            {"客戶代號", s.customer}, {"單別", s.kind}});

    std::map<QString, std::pair<double, QString>> rows;
    for (const db::Row& r : c().query(QStringLiteral("SELECT 客戶代號, 天數, 銷貨單號 FROM 長時未交易明細")))
        rows[r.text(0)] = {r.number(1), r.text(2)};
    // C3 is absent for want of a sale, while C1 is present after only 10 days: the view sets no
    // minimum itself. The assertion comes before the lookups because operator[] would add an empty
    // entry for a missing customer.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows["C1"].first, 10);
    // Of two sales on the same day the higher number is given.
    EXPECT_EQ(rows["C1"].second, rocDaysAgo(10) + "002");
    EXPECT_DOUBLE_EQ(rows["C2"].first, 91);
}

// A priced line is dated by its sale, else (no sale, or a sale without a date) by its shipment:
// a date range finds each line once, by that date only, in the lines and in the margin views.
TEST_F(AnalysisViewsTest, PricedLinesAreDatedByTheirSaleElseTheirShipment)
{
    insert("銷貨資料", {{"銷貨單號", "S1"}, {"銷貨日期", "1131105"}, {"客戶代號", "C1"}});
    insert("銷貨資料", {{"銷貨單號", "S2"}, {"客戶代號", "C1"}});
    insert("銷貨資料", {{"銷貨單號", "S3"}, {"銷貨日期", "1131020"}, {"客戶代號", "C1"}});
    // O1 and O4 have dated sales, which win over the shipment date. O2 names a sale that is not
    // stored, O3 one without a date, and O5 none, so these three take the shipment date.
    const struct {
        const char* shipment;
        const char* shipped;
        const char* sale;
        const char* dated;   // the line's 銷貨日期
    } lines[] = {{"O1", "1131201", "S1", "1131105"}, {"O2", "1131110", "S9", "1131110"}, {"O3", "1131115", "S2", "1131115"},
                 {"O4", "1131105", "S3", "1131020"}, {"O5", "1131130", "", "1131130"}};
    std::map<QString, QString> dated;
    for (const auto& l : lines) {
        insert("銷貨出庫資料", {{"出庫單號", l.shipment}, {"出庫日期", l.shipped}, {"客戶代號", "C1"}});
        Values line{{"出庫單號", l.shipment}, {"序", 1}, {"銷貨序", 1}, {"單別", "銷貨"}, {"紙品代號", "A"}, {"小計", n(100)}};
        // With no sale the column is left out of the insert instead of being given empty text.
        if (*l.sale) line.push_back({"銷貨單號", l.sale});
        insert("銷貨出庫明細", line);
        dated[l.shipment] = l.dated;
    }
    // O1 shipped in December but belongs to November by its sale, so the December range is empty.
    // O4 shipped in November and is found only in October.
    const struct {
        const char* from;
        const char* to;
        std::vector<QString> shipments;
    } ranges[] = {{"1131101", "1131130", {"O1", "O2", "O3", "O5"}}, {"1131201", "1131231", {}}, {"1131001", "1131031", {"O4"}},
                  {"1130101", "1131231", {"O1", "O2", "O3", "O4", "O5"}}};
    for (const auto& r : ranges) {
        // No workstation costs are stored in this test, so the margin view too is expected to give
        // each line once, and one list serves both views.
        for (const char* view : {"銷貨業績統計1", "銷貨業績統計3"}) {
            std::vector<QString> found;
            // A view's name cannot be a bound parameter, so it is put into the text; the dates are
            // bound. The ORDER BY lets the result be compared with the expected list in sequence.
            for (const db::Row& row : c().query(QStringLiteral("SELECT 出庫單號, 銷貨日期 FROM %1 WHERE 銷貨日期 BETWEEN ? AND ? ORDER BY 出庫單號")
                                                    .arg(QString::fromUtf8(view)),
                                                {r.from, r.to})) {
                found.push_back(row.text(0));
                EXPECT_EQ(row.text(1), dated[row.text(0)]) << view;
            }
            // Comparing whole lists also catches a line returned twice, as a join matching both
            // dates might do.
            EXPECT_EQ(found, r.shipments) << view << " " << r.from;
        }
    }
}

// A product's purchases and sales, returns counted against them; a deposit (寄存) comes in as a
// purchase does, as it comes into stock.
TEST_F(AnalysisViewsTest, PaperInOutNetsReturns)
{
    // Reams are stored as positive numbers for returns too; the kind alone decides the sign.
    const struct {
        const char* no;
        const char* kind;
        double reams;
    } purchases[] = {{"P1", "進貨", 10}, {"P2", "退貨", 2}, {"P3", "寄存", 50}}, sales[] = {{"S1", "銷貨", 3}, {"S2", "銷退", 1}};
    for (const auto& p : purchases) {
        insert("進貨資料", {{"進貨單號", p.no}, {"進貨日期", "1130101"}, {"單別", p.kind}, {"廠商代號", "V1"}});
        insert("進貨明細", {{"進貨單號", p.no}, {"序", 1}, {"紙品代號", "A"}, {"令數", n(p.reams)}});
    }
    for (const auto& s : sales) {
        insert("銷貨資料", {{"銷貨單號", s.no}, {"銷貨日期", "1130102"}, {"單別", s.kind}, {"客戶代號", "C1"}});
        insert("銷貨明細", {{"銷貨單號", s.no}, {"序", 1}, {"紙品代號", "A"}, {"令數", n(s.reams)}});
    }
    const db::Row r = c().query(QStringLiteral("SELECT SUM(進貨數量), SUM(銷貨數量), COUNT(*) FROM 紙品進銷分析 WHERE 紙品代號 = 'A'"))[0];
    // 10 − 2 + 50 = 58 purchased, and below 3 − 1 = 2 sold.
    EXPECT_DOUBLE_EQ(r.number(0), 58);
    EXPECT_DOUBLE_EQ(r.number(1), 2);
    // Each document line keeps a row of its own, three purchases and two sales; the netting
    // happens only in the sums.
    EXPECT_DOUBLE_EQ(r.number(2), 5);
}

} // namespace

// Every saved query the analyses read gives the columns they read by name.
TEST_F(AnalysisViewsTest, EachSavedQueryGivesTheColumnsTheAnalysesRead)
{
    // View name to the columns read from it. The lists are split at a comma and one blank, so a
    // literal continued on the next line must end with both.
    const std::map<QString, QString> read = {
        {"銷貨業績統計1", "銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, 磅價, 單價1, "
                         "令重, 基重, 令, 張, 單位, 令數, 進貨牌價, 小計"},
        {"銷貨業績統計2", "銷貨日期, 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱, 小計, 成本, 毛利"},
        {"銷貨業績統計3", "銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別代號, 類別, 紙品代號, 紙品名稱, "
                         "廠牌, 磅價, 單價, 長, 寬, 基重, 令重, 令, 張, 單位, 令數, 計價單位, 進貨牌價, 小計, 成本, 毛利, 毛利率"},
        {"進料入庫", "紙品代號, 數量, 單價, 入庫日期, 入庫單號, 進貨單號"},
        {"銷貨日報明細", "銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 紙品代號, 紙品名稱, 廠牌, 基重, 長, "
                         "寬, 令重, 令, 張, 單位, 令數, 計價單位, 說明, 廠商簡稱, 倉別"},
        {"銷貨成本分析", "銷貨日期, 銷貨單號, 序, 單別, 客戶代號, 客戶簡稱, 業務員代號, 業務員名稱, 類別, 紙品代號, 紙品名稱, 小計, "
                         "進貨牌價, 單位, 令數, 令, 張, 計價單位, PO"},
        {"銷貨批價查詢", "銷貨日期, 客戶代號, 客戶簡稱, 類別, 認定類別, 基重, 令數, 小計"},
        {"每月請款", "請款年月, 客戶代號, 客戶簡稱, 電話1, 業務員代號, 業務員名稱, 合計"},
        {"長時未交易明細", "客戶代號, 客戶簡稱, 聯絡人, 電話1, 銷貨單號, 業務員名稱, 天數"},
        {"進貨日報明細", "進貨日期, 進貨單號, 序, 單別, 廠商代號, 廠商簡稱, 紙品代號, 紙品名稱, 長, 寬, 基重, 令, 張, 單位, 令數, 計價單位, "
                         "說明, PO"},
        {"進貨業績統計", "進貨日期, 進貨單號, 序, 單別, 廠商代號, 廠商簡稱, 類別, 紙品代號, 紙品名稱, 單價, 成本, 說明, 令, 張, 單位, 銷貨單號"},
    };
    for (const auto& [view, columns] : read) {
        QString quoted;
        // Each name is quoted by itself, 令, 張 becoming "令", "張". On PostgreSQL an unquoted PO
        // would be folded to lower case.
        for (const QString& col : columns.split(QStringLiteral(", ")))
            quoted += (quoted.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('"') + col + QLatin1Char('"');
        SCOPED_TRACE(view.toStdString());
        // LIMIT 0 asks for no rows, so the test needs no data: preparing the query is enough to
        // make the engine resolve the view and its columns.
        EXPECT_NO_THROW(c().query(QStringLiteral("SELECT %1 FROM \"%2\" LIMIT 0").arg(quoted, view)));
    }
}

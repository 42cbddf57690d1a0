// Complaints and the sales, purchase and product analyses.
#include "db/DayCounts.h"
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& analysisTables()
{
    static const std::vector<Table> tables = {
        {"客訴資料",
         {{"單號", Kind::Text, 10, kRequired}, {"日期", Kind::Date, 7}, {"鍵機人員代號", Kind::Text, 5},
          {"鍵機人員", Kind::Text, 8}, {"送貨單號", Kind::Text, 10}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}, {"分類", Kind::Text, 50}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 20}, {"批號", Kind::Text, 20}, {"客訴情形1", Kind::Text, 100},
          {"客訴情形2", Kind::Text, 100}, {"客訴情形3", Kind::Text, 100}, {"我方判斷1", Kind::Text, 100},
          {"我方判斷2", Kind::Text, 100}, {"我方判斷3", Kind::Text, 100}, {"處理方式1", Kind::Text, 100},
          {"處理方式2", Kind::Text, 100}, {"處理方式3", Kind::Text, 100}, {"上游賠錢", Kind::Money},
          {"上游理賠日期", Kind::Date, 7}, {"下游賠錢", Kind::Money}, {"下游理賠日期", Kind::Date, 7},
          {"客訴客戶", Kind::Text, 20}, {"客訴地址", Kind::Text, 80}},
         {"單號"},
         {{{"日期"}}, {{"客戶代號", "日期"}}, {{"廠商代號"}}}},
        // One purchase unit cost per sales line, built by one workstation before its margin report.
        {"紙品進貨單價_tmp",
         {{"紙品代號", Kind::Text, 19}, {"銷貨單號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired},
          {"進貨單價", Kind::Real}},
         {"銷貨單號", "序"},
         {},
         true,
         true},
    };
    return tables;
}

std::vector<Migration> analysis()
{
    return {
        {1, {}, [](Connection& c) { createTables(c, {"客訴資料", "紙品進貨單價_tmp"}); }},
    };
}

namespace {

QString todayDayNumber(Engine engine)
{
    const QString today = engine == Engine::Postgres ? QStringLiteral("to_char(CURRENT_DATE, 'YYYYMMDD')")
                                                     : QStringLiteral("strftime('%Y%m%d', 'now', 'localtime')");
    auto part = [&](int from, int len) {
        return QStringLiteral("CAST(substr(%1, %2, %3) AS INTEGER)").arg(today).arg(from).arg(len);
    };
    return DayNumberSql(part(1, 4), part(5, 2), part(7, 2));
}

// The priced sales lines; the sales date is the sale's, else (no sale, or one without a date) the
// shipment's. Two branches, one per source of the date, so that a date range on 銷貨日期 reaches
// each branch as a range on an indexed column (銷貨資料's date, 銷貨出庫資料's date) and drives the
// read instead of filtering every line. 最近進價 is the unit price of the product's newest purchase
// batch as 紙品最近進價 keeps it (db/NewestBatches.h), null when it has none.
QString pricedSalesLines()
{
    const QString columns = QStringLiteral(R"SQL(d.銷貨單號, d.銷貨序 AS 序, d.單別, o.客戶代號,
       COALESCE(k.客戶簡稱, o.客戶簡稱) AS 客戶簡稱, COALESCE(s.業務員代號, k.業務員代號) AS 業務員代號,
       COALESCE(s.業務員名稱, k.業務員名稱) AS 業務員名稱, p.類別, d.紙品代號, d.紙品名稱, jet_val(d.磅價) AS 磅價,
       jet_val(d.單價) AS 單價1, jet_val(d.令重) AS 令重, d.基重, jet_val(d.令) AS 令, jet_val(d.張) AS 張, d.單位,
       jet_val(d.令數) AS 令數, jet_val(p.進貨牌價) AS 進貨牌價, jet_val(d.小計) AS 小計,
       d.出庫單號, d.序 AS 出庫序, p.類別代號, p.廠牌, d.長, d.寬, d.計價單位, n.進價 AS 最近進價)SQL");
    const QString parties = QStringLiteral(R"SQL(
LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
LEFT JOIN 紙品最近進價 n ON n.紙品代號 = d.紙品代號)SQL");
    return QStringLiteral("SELECT s.銷貨日期 AS 銷貨日期, ") + columns + QStringLiteral(R"SQL(
FROM 銷貨資料 s
JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號
JOIN 銷貨出庫資料 o ON o.出庫單號 = d.出庫單號)SQL") + parties + QStringLiteral(R"SQL(
WHERE s.銷貨日期 IS NOT NULL
UNION ALL
SELECT o.出庫日期, )SQL") + columns + QStringLiteral(R"SQL(
FROM 銷貨出庫資料 o
JOIN 銷貨出庫明細 d ON d.出庫單號 = o.出庫單號
LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號)SQL") + parties + QStringLiteral(R"SQL(
WHERE s.銷貨日期 IS NULL)SQL");
}

void createSalesViews(Connection& c)
{
    // Priced sales lines with their sales date, salesman, customer and product data. 序 is the
    // sales line's number (the priced line's own number is 出庫序).
    replaceView(c, QStringLiteral("銷貨業績統計1"), pricedSalesLines());

    // Cost and margin of every priced sales line, once per workstation (工作站) that has built
    // moving-average costs in 紙品進貨單價_tmp and once more with 工作站 empty. A line takes the
    // workstation's cost; without one, the last purchase batch's unit price, else the product's
    // purchase list price. A report on moving averages selects its own 工作站 after the build; one
    // on the last transaction cost selects the empty 工作站. 出庫序 is the priced line's own number.
    replaceView(c, QStringLiteral("銷貨業績統計3"), QStringLiteral(R"SQL(
SELECT q.銷貨日期, q.銷貨單號, q.序, q.單別, q.客戶代號, q.客戶簡稱, q.業務員代號, q.業務員名稱, q.類別代號, q.類別,
       q.紙品代號, q.紙品名稱, q.廠牌, q.磅價, q.單價, q.長, q.寬, q.基重, q.令重, q.令, q.張, q.單位, q.令數, q.計價單位,
       q.進貨牌價, q.小計, %1,
       q.進貨單價, q.出庫單號, q.工作站, q.出庫序
FROM (
  SELECT l.銷貨日期, l.銷貨單號, l.序, l.單別, l.客戶代號, l.客戶簡稱, l.業務員代號, l.業務員名稱, l.類別代號, l.類別,
         l.紙品代號, l.紙品名稱, l.廠牌, l.磅價, l.單價1 AS 單價, l.長, l.寬, l.基重, l.令重, l.令, l.張, l.單位, l.令數,
         l.計價單位, l.進貨牌價, l.小計, l.出庫單號, w.工作站, l.出庫序,
         COALESCE(t.進貨單價, l.最近進價, l.進貨牌價) AS 進貨單價
  FROM 銷貨業績統計1 l
  CROSS JOIN (SELECT 工作站 FROM 紙品進貨單價_tmp UNION SELECT CAST('' AS TEXT)) w
  LEFT JOIN 紙品進貨單價_tmp t ON t.工作站 = w.工作站 AND t.銷貨單號 = l.銷貨單號 AND t.序 = l.序
) q)SQL").arg(salesMarginColumns(c.engine(), QStringLiteral("q"), QStringLiteral("q.進貨單價"))));

    replaceView(c, QStringLiteral("銷貨業績統計2"), QStringLiteral(R"SQL(
SELECT 銷貨日期, 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱, 小計, 成本, 毛利, 銷貨單號, 序, 單別, 工作站
FROM 銷貨業績統計3)SQL"));

    // Sales document lines (every kind) with the header's customer, salesman, ship-to party and warehouse.
    replaceView(c, QStringLiteral("銷貨日報明細"), QStringLiteral(R"SQL(
SELECT s.銷貨日期, d.銷貨單號, d.序, s.單別, s.客戶代號, k.客戶簡稱, s.業務員代號, s.業務員名稱, d.紙品代號, d.紙品名稱,
       d.廠牌, d.基重, d.長, d.寬, d.令重, d.令, d.張, d.單位, d.令數, p.計價單位, d.說明, s.廠商簡稱, s.倉別
FROM 銷貨明細 d
JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號
LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL"));

    // Sales and returns with the product's purchase list price as unit cost; PO counts the lines.
    replaceView(c, QStringLiteral("銷貨成本分析"), QStringLiteral(R"SQL(
SELECT s.銷貨日期, d.銷貨單號, d.序, s.單別, s.客戶代號, k.客戶簡稱, s.業務員代號, s.業務員名稱, p.類別, d.紙品代號,
       d.紙品名稱, d.小計, p.進貨牌價, d.單位, d.令數, d.令, d.張, p.計價單位, d.銷貨單號 AS "PO"
FROM 銷貨明細 d
JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號
LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
WHERE s.單別 IN ('銷貨', '銷退'))SQL"));
}

void createInactiveCustomersView(Connection& c)
{
    // Per customer with a sale: the last sale (its number; the highest of its day) and the days since.
    // Each customer's last sale day is one descending seek in 銷貨資料_客戶_單別_日期; the derived
    // tables are kept apart from the outer query (a LIMIT on SQLite, OFFSET 0 on PostgreSQL) so that
    // the seek and the reading of the date's parts run once per customer, not once per use.
    const QString apart = c.engine() == Engine::Postgres ? QStringLiteral("OFFSET 0") : QStringLiteral("LIMIT -1");
    replaceView(c, QStringLiteral("長時未交易明細"), QStringLiteral(R"SQL(
SELECT k.客戶代號, k.客戶簡稱, k.聯絡人, k.電話1,
       (SELECT MAX(s.銷貨單號) FROM 銷貨資料 s
        WHERE s.客戶代號 = x.客戶代號 AND s.單別 = '銷貨' AND s.銷貨日期 = x.最後銷貨日期) AS 銷貨單號,
       k.業務員名稱, %1 - %2 AS 天數, x.最後銷貨日期, k.業務員代號
FROM 客戶資料 k
JOIN (SELECT l.客戶代號, l.d AS 最後銷貨日期, %4 AS y, %5 AS m, %6 AS dd
      FROM (SELECT c.客戶代號,
                   (SELECT s.銷貨日期 FROM 銷貨資料 s
                    WHERE s.客戶代號 = c.客戶代號 AND s.單別 = '銷貨' AND LENGTH(s.銷貨日期) = 7
                    ORDER BY s.銷貨日期 DESC LIMIT 1) AS d
            FROM 客戶資料 c %3) l
      WHERE l.d IS NOT NULL %3) x ON x.客戶代號 = k.客戶代號)SQL")
                                                       .arg(todayDayNumber(c.engine()),
                                                            DayNumberSql(QStringLiteral("x.y"), QStringLiteral("x.m"), QStringLiteral("x.dd")), apart,
                                                            RocDatePartSql(QStringLiteral("l.d"), 1), RocDatePartSql(QStringLiteral("l.d"), 2),
                                                            RocDatePartSql(QStringLiteral("l.d"), 3)));
}

void createPurchaseViews(Connection& c)
{
    replaceView(c, QStringLiteral("進貨日報明細"), QStringLiteral(R"SQL(
SELECT h.進貨日期, d.進貨單號, d.序, h.單別, h.廠商代號, h.廠商簡稱, d.紙品代號, d.紙品名稱, d.長, d.寬, d.基重, d.令,
       d.張, d.單位, d.令數, d.計價單位, d.說明, d.進貨單號 AS "PO"
FROM 進貨明細 d
JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號)SQL"));

    // 成本 is the purchase amount of the line; 銷貨牌價 values it at the sales list price. 單位 is the
    // unit the line counts in (the line's own 單位 is its size unit).
    replaceView(c, QStringLiteral("進貨業績統計"), QStringLiteral(R"SQL(
SELECT h.進貨日期, d.進貨單號, d.序, h.單別, h.廠商代號, h.廠商簡稱, p.類別, d.紙品代號, d.紙品名稱, d.單價,
       d.小計 AS 成本, d.說明, d.令, d.張, d.計價單位 AS 單位, h.銷貨單號, d.令數, d.計價單位, p.銷貨牌價, d.小計
FROM 進貨明細 d
JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL"));

    // Purchases and sales of a product as they move its stock, returns negative: a deposit (寄存)
    // comes in as a purchase does; the pound price from the priced line. A purchase line counts in
    // its 計價單位 (its 單位 is the size unit).
    replaceView(c, QStringLiteral("紙品進銷分析"), QStringLiteral(R"SQL(
SELECT h.進貨日期 AS 日期, d.紙品代號, h.廠商代號 AS 代號, h.廠商簡稱 AS 客戶廠商, h.單別, d.進貨單號 AS 單號, d.序,
       CASE WHEN h.單別 = '退貨' THEN 0 - jet_val(d.令數) ELSE jet_val(d.令數) END AS 進貨數量,
       CAST(NULL AS DOUBLE PRECISION) AS 銷貨數量, d.計價單位 AS 單位,
       (SELECT MAX(jet_val(r.磅價)) FROM 進料入庫明細 r WHERE r.進貨單號 = d.進貨單號 AND r.進貨序 = d.序) AS 磅價,
       jet_val(d.單價) AS 單價, jet_val(d.小計) AS 小計
FROM 進貨明細 d
JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號
WHERE h.單別 IN ('進貨', '退貨', '寄存')
UNION ALL
SELECT s.銷貨日期, d.紙品代號, s.客戶代號, k.客戶簡稱, s.單別, d.銷貨單號, d.序,
       CAST(NULL AS DOUBLE PRECISION),
       CASE WHEN s.單別 = '銷退' THEN 0 - jet_val(d.令數) ELSE jet_val(d.令數) END, d.單位,
       (SELECT MAX(jet_val(r.磅價)) FROM 銷貨出庫明細 r WHERE r.銷貨單號 = d.銷貨單號 AND r.銷貨序 = d.序),
       jet_val(d.單價), jet_val(d.小計)
FROM 銷貨明細 d
JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號
LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號
WHERE s.單別 IN ('銷貨', '銷退'))SQL"));
}

} // namespace

std::vector<Migration> analysisViews()
{
    return {
        {1, {}, [](Connection& c) {
             createSalesViews(c);
             createInactiveCustomersView(c);
             createPurchaseViews(c);
         }},
        // The long-inactive customers: each customer's last sale found by one index seek.
        {2, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨資料_客戶_單別_日期 ON 銷貨資料 (客戶代號, 單別, 銷貨日期, 銷貨單號)"),
         [](Connection& c) { createInactiveCustomersView(c); }},
        // The priced sales lines read by the date range through the indexes on either date, each
        // line's newest batch price looked up once.
        {3, {}, [](Connection& c) { createSalesViews(c); }},
        // Each line's newest batch price read from the indexes alone.
        {4, {}, [](Connection& c) { createSalesViews(c); }},
        // Each line's newest batch price read from the kept one of its product.
        {5, {}, [](Connection& c) { createSalesViews(c); }},
        // The analyses over a year read from indexes alone: the sales of the range with their
        // customer, the lines' quantities and amounts, and the product's categories and costs
        // (random reads into the wide product rows cost more than the rest of the read). The
        // embedded engine learns of the new indexes from their statistics.
        {6, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨資料_銷貨日期_客戶代號 ON 銷貨資料 (銷貨日期, 銷貨單號, 客戶代號);\n"
                           "CREATE INDEX IF NOT EXISTS 銷貨明細_銷貨單號_數量 ON 銷貨明細 (銷貨單號, 紙品代號, 基重, 令數, 小計);\n"
                           "CREATE INDEX IF NOT EXISTS 紙品資料_紙品代號_類別 ON 紙品資料 (紙品代號, 類別, 認定類別, 進貨牌價, 計價單位)"),
         [](Connection& c) {
             if (c.engine() == Engine::SQLite)
                 c.execScript(QStringLiteral("ANALYZE 銷貨資料_銷貨日期_客戶代號; ANALYZE 銷貨明細_銷貨單號_數量; ANALYZE 紙品資料"));
             else
                 c.execScript(QStringLiteral("ANALYZE 銷貨資料; ANALYZE 銷貨明細; ANALYZE 紙品資料"));
         }},
        // A year's priced lines from indexes alone: those of the range's sales by sale, and those
        // of its shipments by shipment (the lines whose sale has no date or is not on file).
        {7, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫明細_銷貨單號_數量 ON 銷貨出庫明細 (銷貨單號, 銷貨序, 出庫單號, 紙品代號, 令數, 小計);\n"
                           "CREATE INDEX IF NOT EXISTS 銷貨出庫明細_出庫單號_數量 ON 銷貨出庫明細 (出庫單號, 銷貨單號, 銷貨序, 紙品代號, 令數, 小計)"),
         [](Connection& c) {
             c.execScript(c.engine() == Engine::SQLite ? QStringLiteral("ANALYZE 銷貨出庫明細_銷貨單號_數量; ANALYZE 銷貨出庫明細_出庫單號_數量")
                                                       : QStringLiteral("ANALYZE 銷貨出庫明細"));
         }},
        // The gross margin analysis read from indexes alone and in its order: the sales of the
        // range with their kind and salesman (the same index, wider), each sale's lines by 序 with
        // what the listing shows of them.
        {8, QStringLiteral("DROP INDEX IF EXISTS 銷貨資料_銷貨日期_客戶代號;\n"
                           "CREATE INDEX 銷貨資料_銷貨日期_客戶代號 ON 銷貨資料 (銷貨日期, 銷貨單號, 客戶代號, 單別, 業務員代號, 業務員名稱);\n"
                           "CREATE INDEX IF NOT EXISTS 銷貨明細_銷貨單號_序_數量 ON 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 小計, 單位, 令數, 令, 張)"),
         [](Connection& c) {
             if (c.engine() == Engine::SQLite)
                 c.execScript(QStringLiteral("ANALYZE 銷貨資料_銷貨日期_客戶代號; ANALYZE 銷貨明細_銷貨單號_序_數量"));
             else
                 c.execScript(QStringLiteral("ANALYZE 銷貨資料; ANALYZE 銷貨明細"));
         }},
        // A line's margin and margin rate clean of binary noise.
        {9, {}, [](Connection& c) { createSalesViews(c); }},
        // The long-inactive customers' days from a last sale's date parts read alike on both engines.
        {10, {}, [](Connection& c) { createInactiveCustomersView(c); }},
        // The margin lines carry their billing line's number, the last key of their order.
        {11, {}, [](Connection& c) { createSalesViews(c); }},
        // The long-inactive customers' date parts in 64 bits on the server as well.
        {12, {}, [](Connection& c) { createInactiveCustomersView(c); }},
        // The purchase statistics and the movements of a product name a purchase line's counting unit.
        {13, {}, [](Connection& c) { createPurchaseViews(c); }},
        // A product's in/out analysis counts its deposits among the purchases, as its stock does.
        {14, {}, [](Connection& c) { createPurchaseViews(c); }},
    };
}

} // namespace db::schema

namespace db {

// The margin is a difference of near terms, taken to six decimals (3 less 0.9 x 3 is just below 0.3
// in binary); the rate to the 15 digits it prints with, so that a rate of 10 is not below 10.
QString salesMarginColumns(Engine engine, const QString& q, const QString& unitCost)
{
    const QString margin = roundedSql(engine, QStringLiteral("%1.小計 - %2 * %1.令數").arg(q, unitCost), 6);
    return QStringLiteral("%2 * %1.令數 AS 成本, %3 AS 毛利,\n       CASE WHEN %1.小計 <> 0 THEN %4 ELSE 0 END AS 毛利率")
        .arg(q, unitCost, margin, roundedSql(engine, margin + QStringLiteral(" * 100.0 / %1.小計").arg(q), 15));
}

} // namespace db

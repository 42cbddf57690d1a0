// Purchase entry, intake pricing, purchase dialogs and orders.
#include "db/schema/areas.h"
#include "db/NewestBatches.h"
#include "db/OpenLines.h"
#include "db/SheetLineTons.h"

namespace db::schema {

namespace {

const Column kCode{"紙品代號", Kind::Text, 19};
const Column kName{"紙品名稱", Kind::Text, 16};
const Column kBrand{"廠牌", Kind::Text, 6};
const Column kRemark{"說明", Kind::Text, 50};

} // namespace

const std::vector<Table>& purchasingTables()
{
    static const std::vector<Table> tables = {
        {"進貨資料",
         {{"進貨單號", Kind::Text, 10, kRequired}, {"進貨日期", Kind::Date, 7}, {"預定日期", Kind::Date, 7},
          {"確認日期", Kind::Date, 7}, {"發票號碼", Kind::Text, 10}, {"付款年月", Kind::Date, 5}, {"已付金額", Kind::Money},
          {"單別", Kind::Text}, {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text, 15}, {"鍵機人員代號", Kind::Text, 5},
          {"鍵機人員", Kind::Text, 8}, {"原進貨單號", Kind::Text, 10}, {"聯絡電話", Kind::Text, 20},
          {"傳真電話", Kind::Text, 20}, {"倉別", Kind::Text}, {"備註1", Kind::Text, 100}, {"備註2", Kind::Text, 100},
          {"備註3", Kind::Text, 100}, {"備註4", Kind::Text, 100}, {"備註5", Kind::Text, 100}, {"總公斤", Kind::Real},
          {"客戶簡稱", Kind::Text, 20}, {"送貨地址", Kind::Text, 80}, {"銷貨單號", Kind::Text, 10},
          // 1: no line is left to take in (db::PurchaseToReceive); the purchase and intake saves set it.
          {"已入庫", Kind::Integer}},
         {"進貨單號"},
         {{{"進貨日期", "進貨單號"}}, {{"廠商代號", "進貨日期"}}, {{"付款年月", "廠商代號"}}, {{"銷貨單號"}},
          // The purchase made from a sale, found from the index alone (most purchases have none).
          {{"銷貨單號", "進貨單號"}}, {{"銷貨單號", "廠商簡稱"}}}},
        {"進貨明細",
         {kCode, {"性質", Kind::Text}, kName, kBrand, {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real},
          {"單位", Kind::Text}, {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"計價單位", Kind::Text},
          {"單價", Kind::Money}, {"小計", Kind::Money}, {"重量", Kind::Real}, {"公斤", Kind::Real}, kRemark,
          {"批價", Kind::Text, 1}, {"已入數量", Kind::Real}, {"入清", Kind::Text, 1}, {"紙品代號1", Kind::Text, 19},
          {"紙品名稱1", Kind::Text, 16}, {"廠牌1", Kind::Text, 6}, {"基重1", Kind::Real}, {"長1", Kind::Real},
          {"寬1", Kind::Real}, {"令重1", Kind::Real}, {"單位1", Kind::Text}, {"令1", Kind::Real}, {"張1", Kind::Real},
          {"令數1", Kind::Real}, {"說明1", Kind::Text, 50}, Blankable({"議價", Kind::Money}), {"議價說明", Kind::Text, 20},
          {"序", Kind::Integer, 0, kRequired}, {"進貨單號", Kind::Text, 10, kRequired}},
         {"進貨單號", "序"},
         {{{"紙品代號"}}, {{"紙品代號1"}}}},
        // One row per purchase line and stock item; found by (進貨單號, 紙品代號, 進貨序). The stock
        // recount sums it per product and warehouse from its last index alone.
        {"進貨加庫存記錄",
         {{"進貨單號", Kind::Text, 10}, kCode, {"進貨序", Kind::Integer}, {"日期", Kind::Date, 7}, {"單位", Kind::Text},
          {"倉別", Kind::Text}, {"時間", Kind::Text, 8}, {"單別", Kind::Text}, {"序", Kind::Integer}, {"令", Kind::Real},
          {"張", Kind::Real}, {"數量", Kind::Real}, kName, {"入庫單號", Kind::Text, 10}},
         {},
         {{{"進貨單號", "紙品代號", "進貨序"}}, {{"紙品代號", "日期"}}, {{"紙品代號", "倉別", "單別", "數量"}}}},
        {"記錄_進貨",
         {{"進貨單號", Kind::Text, 10}, {"序", Kind::Integer}, {"人員", Kind::Text}, {"時間", Kind::Text, 16}},
         {},
         {{{"進貨單號", "序"}}}},
        {"進貨明細報表",
         {{"進貨單號", Kind::Text, 10}, {"序", Kind::Integer}, kCode, {"性質", Kind::Text}, kName, kBrand,
          {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"單位", Kind::Text}, {"令", Kind::Real},
          {"張", Kind::Real}, {"計價單位", Kind::Text}, {"單價", Kind::Money}, {"小計", Kind::Money}, {"重量", Kind::Real},
          {"公斤", Kind::Real}, kRemark, {"批價", Kind::Text, 1}},
         {},
         {{{"進貨單號", "序"}}},
         true,
         true},
        {"進料入庫資料",
         {{"入庫單號", Kind::Text, 10, kRequired}, {"入庫日期", Kind::Date, 7}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 15}, {"倉別", Kind::Text}, {"備註", Kind::Text, 80}, {"付款年月", Kind::Date, 5},
          {"總計", Kind::Money}, {"稅額", Kind::Money}, {"稅後金額", Kind::Money}, {"單別", Kind::Text},
          {"借方會計科目", Kind::Text, 10}, {"借方科目名稱", Kind::Text}, {"貸方會計科目", Kind::Text, 10},
          {"貸方科目名稱", Kind::Text}, {"審核", Kind::Integer}},
         {"入庫單號"},
         {{{"廠商代號", "付款年月"}}, {{"付款年月"}}, {{"入庫日期"}}, {{"付款年月", "廠商代號", "入庫日期", "入庫單號"}}}},
        // Column order is fixed: the intake window reads and writes lines by position.
        {"進料入庫明細",
         {{"進貨單號", Kind::Text, 10}, {"進貨序", Kind::Integer}, {"單別", Kind::Text}, kCode, kName,
          {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real}, {"規格單位", Kind::Text},
          {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"磅價", Kind::Money}, {"折扣前單價", Kind::Money},
          {"折扣", Kind::Real}, {"單價", Kind::Money}, {"單位", Kind::Text}, {"計價單位", Kind::Text}, {"選", Kind::Text},
          {"小計", Kind::Money}, {"稅額", Kind::Money}, {"合計", Kind::Money}, {"發票號碼", Kind::Text, 10},
          {"確認", Kind::Text, 1}, {"已付金額", Kind::Money}, {"紙品代號1", Kind::Text, 19}, {"紙品名稱1", Kind::Text, 16},
          {"基重1", Kind::Real}, {"長1", Kind::Real}, {"寬1", Kind::Real}, {"單位1", Kind::Text}, {"令數1", Kind::Real},
          {"說明1", Kind::Text, 50}, {"序", Kind::Integer, 0, kRequired}, {"入庫單號", Kind::Text, 10, kRequired},
          Blankable({"議價", Kind::Money}), {"議價說明", Kind::Text, 20}},
         {"入庫單號", "序"},
         {{{"進貨單號", "進貨序"}}, {{"紙品代號"}}, {{"發票號碼"}}, {{"紙品代號1"}}}},
        // Each product's newest purchase batch (db/NewestBatches.h): kept by triggers, written by nobody.
        {"紙品最近進價",
         {{"紙品代號", Kind::Text, 19, kRequired}, {"入庫日期", Kind::Date, 7}, {"入庫單號", Kind::Text, 10, kRequired},
          {"序", Kind::Integer, 0, kRequired}, {"進價", Kind::Real}},
         {"紙品代號"}},
    };
    return tables;
}

std::vector<Migration> purchasing()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"進貨資料", "進貨明細", "進貨加庫存記錄", "記錄_進貨", "進貨明細報表", "進料入庫資料",
                              "進料入庫明細"});
         }},
        {2, {}, [](Connection& c) { addMissingIndexes(c, "進貨加庫存記錄"); }},
        // The purchase window steps through the documents by date and number, empty dates first.
        {3, QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨資料_日期順序 ON 進貨資料 (COALESCE(進貨日期, ''), COALESCE(進貨單號, ''))")},
        {4, {}, [](Connection& c) { addMissingIndexes(c, "進貨資料"); }},
        // A product's batches and their intake dates read from the indexes alone (the analyses' newest
        // batch price and moving-average cost).
        {5, QStringLiteral("CREATE INDEX IF NOT EXISTS 進料入庫明細_紙品_批 ON 進料入庫明細 (紙品代號, 單別, 入庫單號, 進貨單號, 令數, 小計, 單價);\n"
                           "CREATE INDEX IF NOT EXISTS 進料入庫資料_入庫單號_入庫日期 ON 進料入庫資料 (入庫單號, 入庫日期);\n"
                           "ANALYZE 進料入庫明細;\n"
                           "ANALYZE 進料入庫資料")},
        // The priced lines still unpaid (進貨未銷明細 repeats this condition word for word, so both
        // engines read the few open lines from this index instead of every line).
        {6, QStringLiteral("CREATE INDEX IF NOT EXISTS 進料入庫明細_未付 ON 進料入庫明細 (入庫單號) WHERE ") +
                db::IntakeLineUnpaid({})},
        // The vendor of the purchase made from a sale (the sales window's query list), from the index alone.
        {7, {}, [](Connection& c) { addMissingIndexes(c, "進貨資料"); }},
        // 已入數量 kept by the intake saves from here on: brought to what the intake lines hold (their
        // quantities summed from an index alone), and the lines not yet received in full indexed (the
        // vendors with lines to price read them alone).
        {8, {}, [](Connection& c) {
             c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS 進料入庫明細_進貨_令數 ON 進料入庫明細 (進貨單號, 進貨序, 令數)"));
             const QString received = db::PurchaseLineReceived(QStringLiteral("進貨明細"));
             c.exec(QStringLiteral("UPDATE 進貨明細 SET 已入數量 = %1 WHERE COALESCE(已入數量, 0) <> %1").arg(received));
             c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨明細_未入 ON 進貨明細 (進貨單號, 令數, 已入數量) WHERE ") +
                    db::PurchaseLineUnreceived({}));
             // The planners learn how few lines the index holds: the embedded engine from the index's
             // own statistics, the server from statistics on the difference it tests.
             if (c.engine() == Engine::SQLite) {
                 c.exec(QStringLiteral("ANALYZE 進貨明細_未入"));
             } else {
                 c.exec(QStringLiteral("CREATE STATISTICS IF NOT EXISTS 進貨明細_未入量 ON (ABS(COALESCE(令數, 0) - COALESCE(已入數量, 0))) "
                                       "FROM 進貨明細"));
                 c.exec(QStringLiteral("ANALYZE 進貨明細"));
             }
         }},
        // Whether a product is in use reads the lines of its stock item by an index too.
        {9, {}, [](Connection& c) { addMissingIndexes(c, "進料入庫明細"); }},
        // The analyses price each sales line at its product's newest batch: kept per product.
        {10, {}, [](Connection& c) {
             createTables(c, {"紙品最近進價"});
             c.exec(QStringLiteral("INSERT INTO 紙品最近進價 (紙品代號, 入庫日期, 入庫單號, 序, 進價) ") +
                    db::NewestBatchesOf(QStringLiteral("SELECT DISTINCT 紙品代號 FROM 進料入庫明細 WHERE 紙品代號 IS NOT NULL")));
             c.execScript(db::NewestBatchTriggersSql(c.engine()));
         }},
        // A newer line replaces its product's kept batch and a line rewritten unchanged leaves it alone;
        // only the kept batch going makes the product's batches be read again.
        {11, {}, [](Connection& c) { c.execScript(db::NewestBatchTriggersSql(c.engine())); }},
        // The query pages find a whole number by equality and the numbers longer than the column's
        // width (none, as a rule) in these indexes, whose condition the search repeats.
        {12, QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨資料_進貨單號_長單號 ON 進貨資料 (進貨單號) WHERE length(進貨單號) > 10;\n"
                            "CREATE INDEX IF NOT EXISTS 進料入庫資料_入庫單號_長單號 ON 進料入庫資料 (入庫單號) WHERE length(入庫單號) > 10;\n"
                            "CREATE INDEX IF NOT EXISTS 進料入庫明細_進貨單號_長單號 ON 進料入庫明細 (進貨單號) WHERE length(進貨單號) > 10")},
        // The number searches' longer numbers read from their partial indexes on the server too:
        // statistics of the numbers' lengths tell its planner they are few.
        {13, {}, [](Connection& c) {
             addNumberLengthStatistics(c, "進貨資料", "進貨單號");
             addNumberLengthStatistics(c, "進料入庫資料", "入庫單號");
             addNumberLengthStatistics(c, "進料入庫明細", "進貨單號");
         }},
        // The intake window opens on and moves through its documents by payment month, vendor, date and number.
        {14, {}, [](Connection& c) { addMissingIndexes(c, "進料入庫資料"); }},
        // Lines in sheets stored with the weight of as many reams: their weights and their purchases'
        // totals, as a line in sheets weighs now.
        {15, db::CorrectPurchaseSheetLineWeightsSql()},
        // A negotiated price left empty was stored as 0, as a 0 typed is: nothing on a line tells the two
        // apart, so every stored 0 is taken as left empty.
        {16, QStringLiteral("UPDATE 進貨明細 SET 議價 = NULL WHERE 議價 = 0;\n"
                            "UPDATE 進料入庫明細 SET 議價 = NULL WHERE 議價 = 0")},
        // The few purchases made from a sale in an index of their own: the sale number's index holds
        // every purchase, nearly all without one, and its statistics tell the embedded planner that a
        // sale has as many purchases as there are, so that it scanned every sale to spare a sort.
        {17, QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨資料_轉自銷貨 ON 進貨資料 (銷貨單號, 進貨單號, 廠商簡稱) WHERE 銷貨單號 IS NOT NULL")},
        // The intake query page's order (newest payment month first, then vendor, a document without
        // one first, then newest number) on the server, where a plain index puts a missing month or
        // vendor the other way: a year of documents read in order for the first screen, not sorted whole.
        {18, {}, [](Connection& c) {
             if (c.engine() != Engine::Postgres) return;
             c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS 進料入庫資料_查詢順序 ON 進料入庫資料 "
                                         "(付款年月 DESC NULLS LAST, 廠商代號 NULLS FIRST, 入庫單號 DESC)"));
         }},
        // The purchases that may still have lines to take in, by vendor, payment month and short name:
        // the vendors' lookup walks them a group at a time. The column comes empty (may have such a
        // line); one pass marks the purchases taken in whole.
        {19, {}, [](Connection& c) {
             addMissingColumns(c, "進貨資料");
             c.exec(QStringLiteral("UPDATE 進貨資料 SET 已入庫 = 1 WHERE NOT EXISTS (SELECT 1 FROM 進貨明細 d "
                                   "WHERE d.進貨單號 = 進貨資料.進貨單號 AND %1)")
                        .arg(db::PurchaseLineUnreceived(QStringLiteral("d."))));
             c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨資料_未入庫 ON 進貨資料 (廠商代號, 付款年月, 廠商簡稱) WHERE ") +
                    db::PurchaseToReceive({}));
             c.exec(c.engine() == Engine::SQLite ? QStringLiteral("ANALYZE 進貨資料_未入庫") : QStringLiteral("ANALYZE 進貨資料"));
         }},
        // The same purchases by short name and vendor: the intake window finds the vendors whose
        // purchases carry a typed name.
        {20, {}, [](Connection& c) {
             c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS 進貨資料_未入庫簡稱 ON 進貨資料 (廠商簡稱, 廠商代號) WHERE ") +
                    db::PurchaseToReceive({}));
             c.exec(c.engine() == Engine::SQLite ? QStringLiteral("ANALYZE 進貨資料_未入庫簡稱") : QStringLiteral("ANALYZE 進貨資料"));
         }},
        // A product's batches by intake document, with their line: its newest document's lines are a
        // seek, not a walk over every batch it ever had, and its whole walk reads the index alone.
        // It replaces the index by product and kind, which the document came behind.
        {21, QStringLiteral("CREATE INDEX IF NOT EXISTS 進料入庫明細_紙品_入庫 ON 進料入庫明細 (紙品代號, 入庫單號, 單別, 進貨單號, 令數, 小計, 單價, 序);\n"
                            "DROP INDEX IF EXISTS 進料入庫明細_紙品_批;\n"
                            "ANALYZE 進料入庫明細")},
    };
}

namespace {

// Priced intake lines that belong to a purchase line, with their vendor's tax rate.
const char* const kPricedIntakeLines = R"SQL(
SELECT d.進貨單號, d.進貨序, COALESCE(d.已付金額, 0) AS 已付金額, d.單價, v.發票稅率, d.入庫單號, d.序
FROM 進料入庫明細 d
LEFT JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號
LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號
WHERE COALESCE(d.進貨單號, '') <> ''
)SQL";

// Every purchase line with its document, vendor and product prices; 已入數量 is the quantity
// already on intake lines, so a line is open while it differs from 令數.
// %1: its 計價單位.
const char* const kPurchaseLinePricing = R"SQL(
SELECT d.進貨單號, d.序, d.令數,
       COALESCE((SELECT SUM(x.令數) FROM 進料入庫明細 x WHERE x.進貨單號 = d.進貨單號 AND x.進貨序 = d.序), 0)
           AS 已入數量,
       h.單別, d.紙品代號, d.紙品名稱, d.基重, d.長,
       d.寬, COALESCE(p.令重, d.令重1) AS 令重, d.單位, d.單位1, d.令, d.張, %1, p.每磅進價, p.每磅加價,
       p.折扣前進貨牌價, p.進貨牌價折扣, d.單價, v.發票稅率, d.議價, d.議價說明,
       d.進貨單號 || CAST(CAST(d.序 AS INTEGER) AS TEXT) AS 進貨單號序, h.進貨日期, h.廠商代號,
       COALESCE(v.廠商簡稱, h.廠商簡稱) AS 廠商簡稱, h.付款年月, v.電話1, v.付款天數, v.索引簡碼, d.小計, d.批價, d.說明
FROM 進貨明細 d
JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號
)SQL";

// Purchase-order rows: the layouts read columns by position, 工作站 last.
const char* const kPurchaseOrder = R"SQL(
SELECT r.進貨單號, h.進貨日期, h.單別, h.廠商代號, h.廠商簡稱, v.廠商全銜, v.統一編號, h.聯絡電話, h.傳真電話, h.鍵機人員,
       v.聯絡人, r.紙品代號, r.性質, r.紙品名稱, r.基重, r.長, r.寬, r.單位, r.令, r.張, r.計價單位, r.單價, r.小計,
       r.重量, r.公斤, r.說明, r.批價, r.序, h.備註1, h.備註2, h.備註3, h.備註4, h.備註5, h.客戶簡稱, h.送貨地址, r.廠牌,
       r.工作站
FROM 進貨明細報表 r
LEFT JOIN 進貨資料 h ON h.進貨單號 = r.進貨單號
LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號
)SQL";

// Lines of purchases whose goods have not arrived (no actual arrival date yet).
const char* const kOrderedNotArrived = R"SQL(
SELECT h.進貨單號, h.進貨日期, h.預定日期, h.廠商代號, h.廠商簡稱, d.紙品代號, d.紙品名稱, d.基重, d.令重1 AS 令重, d.長,
       d.寬, d.單位, d.令數, p.類別, d.廠牌, h.倉別, d.序
FROM 進貨明細 d
JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
WHERE h.單別 = '進貨' AND COALESCE(h.確認日期, '') = ''
)SQL";

} // namespace

std::vector<Migration> purchasingViews()
{
    return {
        {1, {}, [](Connection& c) {
             replaceView(c, QStringLiteral("進貨批價"), QString::fromUtf8(kPricedIntakeLines));
             replaceView(c, QStringLiteral("進貨批價查詢"), QString::fromUtf8(kPurchaseLinePricing).arg(QStringLiteral("d.計價單位")));
             replaceView(c, QStringLiteral("採購單"), QString::fromUtf8(kPurchaseOrder));
             replaceView(c, QStringLiteral("已採購未到貨"), QString::fromUtf8(kOrderedNotArrived));
         }},
        // A line is priced by its product's pricing unit: a purchase line of a product priced per
        // pound holds 令, the unit it is counted in.
        {2, {}, [](Connection& c) {
             replaceView(c, QStringLiteral("進貨批價查詢"),
                         QString::fromUtf8(kPurchaseLinePricing).arg(QStringLiteral("COALESCE(p.計價單位, d.計價單位) AS 計價單位")));
         }},
        // The lines not arrived carry their line number, the last key of their order.
        {3, {}, [](Connection& c) { replaceView(c, QStringLiteral("已採購未到貨"), QString::fromUtf8(kOrderedNotArrived)); }},
    };
}

} // namespace db::schema

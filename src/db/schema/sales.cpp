// Sales entry, sales pricing, sales dialogs, delivery notes.
#include "db/schema/areas.h"
#include "db/OpenBillings.h"
#include "db/OpenLines.h"
#include "db/SheetLineTons.h"

namespace db::schema {

namespace {

// A sold or stocked product block of a line (sales and delivery-note rows).
const Column kCode{"紙品代號", Kind::Text, 19};
const Column kName{"紙品名稱", Kind::Text, 16};
const Column kBrand{"廠牌", Kind::Text, 6};
const Column kRemark{"說明", Kind::Text, 50};

} // namespace

const std::vector<Table>& salesTables()
{
    static const std::vector<Table> tables = {
        // Document numbers one operation of one workstation touched; ID is the workstation key.
        {"單號_tmp", {{"ID", Kind::Text, 100}, {"單號", Kind::Text, 10}}, {}, {{{"ID", "單號"}}}},
        {"銷貨資料",
         {{"銷貨單號", Kind::Text, 10, kRequired}, {"銷貨日期", Kind::Date, 7}, {"請款年月", Kind::Date, 5},
          {"發票號碼", Kind::Text, 10}, {"已收金額", Kind::Money, 0, false, "0"}, {"運送", Kind::Text, 1, false, "'N'"},
          {"回簽", Kind::Text, 1},
          {"不批價", Kind::Integer}, {"單別", Kind::Text}, {"客戶代號", Kind::Text, 10}, {"幣別", Kind::Text},
          {"倉別", Kind::Text}, {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text}, {"送貨地址", Kind::Text},
          {"鍵機人員代號", Kind::Text, 5}, {"鍵機人員", Kind::Text, 8}, {"業務員代號", Kind::Text, 5},
          {"業務員名稱", Kind::Text, 8}, {"下單號碼", Kind::Text}, {"原銷貨單號", Kind::Text, 10},
          {"備註1", Kind::Text, 100}, {"備註2", Kind::Text, 100}, {"備註3", Kind::Text, 100}, {"備註4", Kind::Text, 100},
          {"備註5", Kind::Text, 100}, {"總噸數", Kind::Real}, {"電話", Kind::Text}, {"送貨電話", Kind::Text},
          // 1: every line stands on a billing document (db::SaleToPrice); the sales save sets it.
          {"已批價", Kind::Integer, 0, false, "1"}},
         {"銷貨單號"},
         {{{"銷貨日期", "銷貨單號"}}, {{"客戶代號", "銷貨日期"}}, {{"請款年月", "客戶代號"}}, {{"發票號碼"}}}},
        {"銷貨明細",
         {kCode, kName, kBrand, {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real},
          {"單位", Kind::Text}, {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"單價", Kind::Money},
          {"小計", Kind::Money}, {"重量", Kind::Real}, {"噸數", Kind::Real}, {"包裝方式", Kind::Text, 20},
          {"代", Kind::Text}, {"出庫", Kind::Text}, kRemark, {"特性", Kind::Text}, {"批價", Kind::Text, 1},
          {"紙品代號1", Kind::Text, 19}, {"紙品名稱1", Kind::Text, 16}, {"廠牌1", Kind::Text, 6}, {"基重1", Kind::Real},
          {"長1", Kind::Real}, {"寬1", Kind::Real}, {"令重1", Kind::Real}, {"單位1", Kind::Text}, {"令1", Kind::Real},
          {"張1", Kind::Real}, {"令數1", Kind::Real}, {"說明1", Kind::Text, 50}, {"特性1", Kind::Text, 255},
          {"特性2", Kind::Text, 255}, {"特性3", Kind::Text, 255}, {"特性4", Kind::Text, 255}, {"特性5", Kind::Text, 255},
          {"特性6", Kind::Text, 255}, {"每束張數", Kind::Real}, {"數量", Kind::Real}, {"已出數量", Kind::Real},
          Blankable({"議價", Kind::Money}), {"議價說明", Kind::Text, 20}, Blankable({"令價加價", Kind::Real}),
          Blankable({"磅價加價", Kind::Money}), Blankable({"小量加價", Kind::Real}), Blankable({"基本量", Kind::Real}),
          {"序", Kind::Integer, 0, kRequired}, {"銷貨單號", Kind::Text, 10, kRequired}},
         {"銷貨單號", "序"},
         {{{"紙品代號", "銷貨單號", "序"}}, {{"紙品代號1", "銷貨單號", "序"}}}},
        // One row per sale or return line and warehouse; found by (銷貨單號, 紙品代號, 銷貨序). The
        // stock recount sums it per product and warehouse from its third index alone, and finds the
        // sales lines without a row by merging the last with the lines' key.
        {"銷貨扣庫存記錄",
         {{"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer}, {"序", Kind::Integer}, {"單別", Kind::Text},
          {"日期", Kind::Date, 7}, {"時間", Kind::Text, 8}, kCode, {"單位", Kind::Text}, {"倉別", Kind::Text},
          {"令", Kind::Real}, {"張", Kind::Real}, {"數量", Kind::Real}},
         {},
         {{{"銷貨單號", "紙品代號", "銷貨序"}}, {{"紙品代號", "日期"}}, {{"紙品代號", "倉別", "單別", "數量"}}, {{"銷貨單號", "銷貨序"}}}},
        {"記錄_銷貨",
         {{"銷貨單號", Kind::Text, 10}, {"序", Kind::Integer}, {"人員", Kind::Text}, {"時間", Kind::Text, 16}},
         {},
         {{{"銷貨單號", "序"}}}},
        {"系統報表設定", {{"名稱", Kind::Text, 0, kRequired}, {"代碼", Kind::Text}}, {"名稱"}},
        {"銷貨明細報表",
         {{"銷貨單號", Kind::Text, 10}, {"序", Kind::Integer}, kCode, kName, kBrand, {"基重", Kind::Real},
          {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real}, {"單位", Kind::Text}, {"令", Kind::Real},
          {"張", Kind::Real}, {"令數", Kind::Real}, {"單價", Kind::Money}, {"小計", Kind::Money}, {"重量", Kind::Real},
          {"噸數", Kind::Real}, {"包裝方式", Kind::Text, 20}, kRemark, {"紙品代號1", Kind::Text, 19},
          {"令價加價", Kind::Real}, {"磅價加價", Kind::Money}},
         {},
         {{{"銷貨單號", "序"}}},
         true,
         true},
        {"銷貨出庫資料",
         {{"出庫單號", Kind::Text, 10, kRequired}, {"出庫日期", Kind::Date, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text}, {"請款年月", Kind::Date, 5}, {"備註", Kind::Text}, {"總計", Kind::Money},
          {"稅額", Kind::Money}, {"稅後金額", Kind::Money}, {"借方會計科目", Kind::Text, 10}, {"借方科目名稱", Kind::Text},
          {"貸方會計科目", Kind::Text, 10}, {"貸方科目名稱", Kind::Text}, {"審核", Kind::Integer},
          {"已收金額", Kind::Money, 0, false, "0"}},
         {"出庫單號"},
         {{{"客戶代號", "請款年月", "出庫單號"}}, {{"請款年月"}}, {{"出庫日期"}}, {{"請款年月", "客戶代號", "出庫日期", "出庫單號"}}}},
        // Column order is fixed: the pricing window reads and writes lines by position.
        {"銷貨出庫明細",
         {{"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer}, {"單別", Kind::Text}, kCode, kName,
          {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real}, {"規格單位", Kind::Text},
          {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"磅價", Kind::Money}, {"折扣前單價", Kind::Money},
          {"折扣", Kind::Real}, {"單價", Kind::Money}, {"單位", Kind::Text}, {"計價單位", Kind::Text}, {"選", Kind::Text},
          {"小計", Kind::Money}, {"稅額", Kind::Money}, {"合計", Kind::Money}, {"發票號碼", Kind::Text, 10}, kRemark,
          Blankable({"議價", Kind::Money}), {"議價說明", Kind::Text, 20}, {"確認", Kind::Text, 1}, {"已收金額", Kind::Money},
          Blankable({"令價加價", Kind::Real}), Blankable({"磅價加價", Kind::Money}), {"每磅加價", Kind::Money},
          {"現金折扣", Kind::Real}, Blankable({"小量加價", Kind::Real}), Blankable({"基本量", Kind::Real}),
          {"序", Kind::Integer, 0, kRequired},
          {"出庫單號", Kind::Text, 10, kRequired}},
         {"出庫單號", "序"},
         {{{"紙品代號"}}, {{"發票號碼"}}}},
        {"銷貨備註預設值",
         {{"備註1", Kind::Text, 100}, {"備註2", Kind::Text, 100}, {"備註3", Kind::Text, 100}, {"備註4", Kind::Text, 100},
          {"備註5", Kind::Text, 100}}},
        // Print offsets of the pre-printed delivery notes, in twips.
        {"送貨單設定", {{"上邊界", Kind::Integer}, {"左邊界", Kind::Integer}}},
        // The billing documents with a line still open or still to invoice, by customer
        // (db/OpenBillings.h): kept by triggers, written by nobody.
        {"銷貨出庫未結",
         {{"種類", Kind::Integer, 0, kRequired}, {"客戶代號", Kind::Text, 10, kRequired}, {"出庫單號", Kind::Text, 10, kRequired}},
         {"出庫單號", "種類"},
         {{{"種類", "客戶代號", "出庫單號"}}}},
    };
    return tables;
}

std::vector<Migration> sales()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"單號_tmp", "銷貨資料", "銷貨明細", "銷貨扣庫存記錄", "記錄_銷貨", "系統報表設定",
                              "銷貨明細報表", "銷貨出庫資料", "銷貨出庫明細", "銷貨備註預設值", "送貨單設定"});
         }},
        {2, {}, [](Connection& c) { addMissingIndexes(c, "銷貨扣庫存記錄"); }},
        {3, {}, [](Connection& c) { addMissingIndexes(c, "銷貨資料"); }},
        {4, {}, [](Connection& c) { addMissingIndexes(c, "銷貨扣庫存記錄"); }},
        // The priced lines still open and those still to be invoiced, by billing document: the
        // lookups of customers with such lines probe them per document.
        {5, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫明細_未收 ON 銷貨出庫明細 (出庫單號) WHERE ") +
                db::SalesLineOpen({}) +
                QStringLiteral(";\nCREATE INDEX IF NOT EXISTS 銷貨出庫明細_未開發票 ON 銷貨出庫明細 (出庫單號) WHERE ") +
                db::SalesLineUninvoiced({})},
        // The sales still to be dispatched, by number (the dispatch lookup repeats the condition).
        {6, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨資料_未派車 ON 銷貨資料 (銷貨單號) "
                           "WHERE COALESCE(運送, '') IN ('', 'N') AND COALESCE(廠商簡稱, '') <> ''")},
        // The sales that may still have lines to price, by customer and billing month. The column
        // comes with its default (no row rewritten); one pass over the lines clears it on the few
        // sales with a line no billing line prices.
        {7, {}, [](Connection& c) {
             addMissingColumns(c, "銷貨資料");
             // The server merges the two tables' keys in order instead of hashing one in small batches.
             if (c.engine() == Engine::Postgres) c.execScript(QStringLiteral("SET LOCAL enable_hashjoin = off"));
             c.exec(QStringLiteral("UPDATE 銷貨資料 SET 已批價 = 0 WHERE 銷貨單號 IN (SELECT d.銷貨單號 FROM 銷貨明細 d "
                                   "WHERE NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序))"));
             c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨資料_未批價 ON 銷貨資料 (客戶代號, 請款年月) WHERE ") +
                          db::SaleToPrice({}));
         }},
        // The billing window steps through a month by customer, date and number: each step one seek.
        {8, {}, [](Connection& c) { addMissingIndexes(c, "銷貨出庫資料"); }},
        // A product's lines by their keys from the index alone (the stock recount of one product
        // looks for those without a deduction row); they replace the indexes by code only.
        {9, QStringLiteral("DROP INDEX IF EXISTS 銷貨明細_紙品代號;\nDROP INDEX IF EXISTS 銷貨明細_紙品代號1"),
         [](Connection& c) { addMissingIndexes(c, "銷貨明細"); }},
        // The query pages find a whole number by equality and the numbers longer than the column's
        // width (none, as a rule) in these indexes, whose condition the search repeats.
        {10, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨資料_銷貨單號_長單號 ON 銷貨資料 (銷貨單號) WHERE length(銷貨單號) > 10;\n"
                            "CREATE INDEX IF NOT EXISTS 銷貨出庫資料_出庫單號_長單號 ON 銷貨出庫資料 (出庫單號) WHERE length(出庫單號) > 10;\n"
                            "CREATE INDEX IF NOT EXISTS 銷貨出庫明細_銷貨單號_長單號 ON 銷貨出庫明細 (銷貨單號) WHERE length(銷貨單號) > 10")},
        // The priced lines nothing is received on, by product: a bulk price adjustment finds a
        // category's lines to reprice among them rather than among ten years of the products' lines.
        {11, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫明細_未收款_紙品代號 ON 銷貨出庫明細 (紙品代號) WHERE ") + db::SalesLineUnreceived({}),
         [](Connection& c) {
             c.execScript(c.engine() == Engine::SQLite ? QStringLiteral("ANALYZE 銷貨出庫明細_未收款_紙品代號") : QStringLiteral("ANALYZE 銷貨出庫明細"));
         }},
        // A customer's billing documents newest first with their numbers, from the index alone: the
        // lookups of customers with open or uninvoiced lines walk them to probe each one's lines.
        {12, QStringLiteral("DROP INDEX IF EXISTS 銷貨出庫資料_客戶代號_請款年月"), [](Connection& c) {
             addMissingIndexes(c, "銷貨出庫資料");
             if (c.engine() == Engine::SQLite) c.execScript(QStringLiteral("ANALYZE 銷貨出庫資料_客戶代號_請款年月_出庫單號"));
         }},
        // On the embedded engine each stock item's deduction rows by their line's key: the recount of
        // one product finds its lines' rows there, on a few pages, rather than one page a line in the
        // index by sale. It carries the columns the stock sums read too: SQLite takes it for them (same
        // leading column as their own index), and without them it would read every row from the table.
        // The server's read of the same lines is left as it plans it.
        {13, {}, [](Connection& c) {
             if (c.engine() != Engine::SQLite) return;
             c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨扣庫存記錄_紙品代號_銷貨單號_銷貨序_倉別_單別_數量 ON 銷貨扣庫存記錄 "
                                         "(紙品代號, 銷貨單號, 銷貨序, 倉別, 單別, 數量);\n"
                                         "ANALYZE 銷貨扣庫存記錄_紙品代號_銷貨單號_銷貨序_倉別_單別_數量"));
         }},
        // Every write of a priced line updates each of its indexes: the lines of a sale line are found
        // in 銷貨出庫明細_銷貨單號_數量, which begins with the same columns, and a document's open lines
        // in 銷貨出庫明細_未收金額, of the same condition.
        {14, QStringLiteral("DROP INDEX IF EXISTS 銷貨出庫明細_銷貨單號_銷貨序;\nDROP INDEX IF EXISTS 銷貨出庫明細_未收")},
        // Lines in sheets stored with the tons of as many reams: their tons and their sales' totals,
        // which dispatch charges freight on, as a line in sheets weighs now.
        {15, db::CorrectSheetLineTonsSql()},
        // The number searches' longer numbers read from their partial indexes on the server too:
        // statistics of the numbers' lengths tell its planner they are few.
        {16, {}, [](Connection& c) {
             addNumberLengthStatistics(c, "銷貨資料", "銷貨單號");
             addNumberLengthStatistics(c, "銷貨出庫資料", "出庫單號");
             addNumberLengthStatistics(c, "銷貨出庫明細", "銷貨單號");
         }},
        // A negotiated price or surcharge left empty was stored as 0, as a 0 typed is: nothing on a line
        // tells the two apart, and a 0 changes no figure, so every stored 0 is taken as left empty.
        {17, QStringLiteral("UPDATE 銷貨明細 SET 議價 = NULL WHERE 議價 = 0;\n"
                            "UPDATE 銷貨明細 SET 令價加價 = NULL WHERE 令價加價 = 0;\n"
                            "UPDATE 銷貨明細 SET 磅價加價 = NULL WHERE 磅價加價 = 0;\n"
                            "UPDATE 銷貨明細 SET 小量加價 = NULL WHERE 小量加價 = 0;\n"
                            "UPDATE 銷貨明細 SET 基本量 = NULL WHERE 基本量 = 0;\n"
                            "UPDATE 銷貨出庫明細 SET 議價 = NULL WHERE 議價 = 0;\n"
                            "UPDATE 銷貨出庫明細 SET 令價加價 = NULL WHERE 令價加價 = 0;\n"
                            "UPDATE 銷貨出庫明細 SET 磅價加價 = NULL WHERE 磅價加價 = 0;\n"
                            "UPDATE 銷貨出庫明細 SET 小量加價 = NULL WHERE 小量加價 = 0;\n"
                            "UPDATE 銷貨出庫明細 SET 基本量 = NULL WHERE 基本量 = 0")},
        // The lookups of customers with open or uninvoiced lines find their documents in a kept
        // table instead of walking every document of each customer.
        {18, {}, [](Connection& c) {
             createTables(c, {"銷貨出庫未結"});
             c.exec(QStringLiteral("INSERT INTO 銷貨出庫未結 (種類, 客戶代號, 出庫單號) ") + db::MarkedBillingsOf());
             c.execScript(db::OpenBillingTriggersSql(c.engine()));
             c.execScript(QStringLiteral("ANALYZE 銷貨出庫未結"));
         }},
        // The billing query page's order (newest month first, then customer, a document without one
        // first, then newest number) on the server, which puts a missing month or customer the other
        // way from a plain index: a year or a month of documents read in order for the first screen,
        // not sorted whole. The embedded engine's own order is its indexes'.
        {19, {}, [](Connection& c) {
             if (c.engine() != Engine::Postgres) return;
             c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫資料_查詢順序 ON 銷貨出庫資料 "
                                         "(請款年月 DESC NULLS LAST, 客戶代號 NULLS FIRST, 出庫單號 DESC)"));
         }},
    };
}

namespace {

// Every product a customer holds on consignment, with the product data the sales lines take.
const char* const kConsignedProducts = R"SQL(
SELECT k.客戶代號, k.紙品代號, p.紙品名稱, p.廠牌, p.基重, p.長, p.寬, p.令重, p.計價單位, p.銷貨牌價, p.重量,
       p.特性1, p.特性2, p.特性3, p.特性4, p.特性5, p.特性6, p.每束張數, p.庫存數量, p.批號, k.令數 AS 庫存數量1
FROM 寄庫客戶庫存明細 k
JOIN 紙品資料 p ON p.紙品代號 = k.紙品代號
WHERE k.令數 > 0
)SQL";

// Customers holding consigned stock, one row each.
const char* const kConsignmentCustomers = R"SQL(
SELECT 客戶代號
FROM 寄庫客戶庫存明細
WHERE 令數 > 0 AND 客戶代號 IS NOT NULL AND 客戶代號 <> ''
GROUP BY 客戶代號
)SQL";

// Delivery-note rows: the layouts read columns by position, 工作站 last.
const char* const kDeliveryNote = R"SQL(
SELECT r.銷貨單號, h.銷貨日期, h.單別, h.客戶代號, c.客戶全銜, r.序, h.電話, h.廠商簡稱, h.送貨地址, h.送貨電話,
       h.發票號碼, h.下單號碼, h.業務員名稱, r.紙品代號, r.紙品名稱, r.廠牌, r.基重, r.長, r.寬, r.令重, r.單位, r.令,
       r.張, r.令數, r.單價, r.小計, r.重量, r.噸數, r.說明, h.備註1, h.備註2, h.備註3, h.備註4, h.備註5, h.總噸數,
       r.包裝方式, r.紙品代號1, h.倉別, c.客戶簡稱, h.請款年月, p.絲向, r.令價加價, r.磅價加價, p.規格單位,
       h.業務員代號, r.工作站
FROM 銷貨明細報表 r
LEFT JOIN 銷貨資料 h ON h.銷貨單號 = r.銷貨單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = r.紙品代號
)SQL";

// Sales lines still to be priced: not on any billing document, document not marked 不批價,
// consignment withdrawals never.
const char* const kUnpricedLines = R"SQL(
SELECT d.銷貨單號, d.序, d.銷貨單號 || CAST(CAST(d.序 AS INTEGER) AS TEXT) AS 銷貨單號序, h.銷貨日期, h.單別,
       h.客戶代號, h.請款年月, d.紙品代號, d.紙品名稱, d.基重, d.長, d.寬, d.令重, p.規格單位, d.單位, d.令, d.張,
       d.令數 AS 應出數量, CAST(0 AS DOUBLE PRECISION) AS 已出數量, d.單價, d.說明, d.議價, d.議價說明, p.計價單位,
       p.每磅售價, p.折扣前銷貨牌價, p.銷貨牌價折扣, p.每磅加價, d.令價加價, d.磅價加價, d.小量加價, d.基本量,
       c.現金折扣, c.發票稅率
FROM 銷貨明細 d
JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
WHERE COALESCE(h.不批價, 0) = 0
  AND COALESCE(h.單別, '') <> '寄出'
  AND NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序)
)SQL";

// Every sales line with its document, customer and product category (batch pricing, share analyses).
const char* const kLinePricing = R"SQL(
SELECT d.銷貨單號, d.序, h.銷貨日期, h.客戶代號, c.客戶簡稱, d.紙品代號, d.紙品名稱, p.類別, p.認定類別, d.基重, d.長,
       d.寬, d.單位, d.令數, d.單價, d.小計, d.批價
FROM 銷貨明細 d
JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
)SQL";

const char* const kLineFinder = R"SQL(
SELECT d.銷貨單號, d.序, h.單別, h.銷貨日期, c.客戶簡稱, d.紙品代號, d.紙品名稱, d.令數
FROM 銷貨明細 d
LEFT JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
)SQL";

// Each priced line with the sales line it prices and its customer's tax rate.
const char* const kPricedLines = R"SQL(
SELECT d.出庫單號, d.序, d.銷貨單號, d.銷貨序, COALESCE(d.已收金額, 0) AS 已收金額, d.計價單位, d.單價, d.令價加價,
       d.小量加價, c.發票稅率
FROM 銷貨出庫明細 d
LEFT JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
)SQL";

} // namespace

std::vector<Migration> salesViews()
{
    return {
        {1, {}, [](Connection& c) {
             replaceView(c, QStringLiteral("寄庫紙品資料"), QString::fromUtf8(kConsignedProducts));
             replaceView(c, QStringLiteral("客戶寄庫"), QString::fromUtf8(kConsignmentCustomers));
             replaceView(c, QStringLiteral("送貨單"), QString::fromUtf8(kDeliveryNote));
             replaceView(c, QStringLiteral("銷貨明細查詢"), QString::fromUtf8(kUnpricedLines));
             replaceView(c, QStringLiteral("銷貨批價查詢"), QString::fromUtf8(kLinePricing));
             replaceView(c, QStringLiteral("銷貨查詢資料"), QString::fromUtf8(kLineFinder));
             replaceView(c, QStringLiteral("銷貨批價"), QString::fromUtf8(kPricedLines));
         }},
    };
}

} // namespace db::schema

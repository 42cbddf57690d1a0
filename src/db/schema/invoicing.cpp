// Uniform invoices, VAT registers, invoice registration and listings.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& invoicingTables()
{
    static const std::vector<Table> tables = {
        // Issued uniform invoices and their one to six lines.
        {"發票列印作業",
         {{"發票號碼", Kind::Text, 10, kRequired}, {"建檔日期", Kind::Text, 10}, {"建檔時間", Kind::Text, 5},
          {"發票月份", Kind::Text, 7}, {"客戶代號", Kind::Text, 10}, {"課稅別", Kind::Text, 6}, {"作廢", Kind::Text, 1},
          {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money}, {"備註1", Kind::Text, 50},
          {"備註2", Kind::Text, 50}, {"備註3", Kind::Text, 50}, {"列印", Kind::Text, 1}, {"送貨單號", Kind::Text, 0},
          {"內稅", Kind::Integer}, {"銷帳", Kind::Integer}, {"銷帳日期", Kind::Date, 7}},
         {"發票號碼"},
         {{{"發票月份", "發票號碼"}}, {{"客戶代號"}}, {{"建檔日期"}}, {{"送貨單號"}}}},
        {"發票明細",
         {{"品名代號", Kind::Text, 20}, {"發票品名", Kind::Text, 50}, {"數量", Kind::Real}, {"單位", Kind::Text, 8},
          {"單價", Kind::Money}, {"金額", Kind::Money}, {"序", Kind::Integer, 0, kRequired},
          {"發票號碼", Kind::Text, 10, kRequired}},
         {"發票號碼", "序"},
         {{{"品名代號"}}}},
        // Lines of the invoices being printed, padded to whole forms of six.
        {"發票明細報表",
         {{"發票號碼", Kind::Text, 10}, {"序", Kind::Integer}, {"品名代號", Kind::Text, 20},
          {"發票品名", Kind::Text, 50}, {"數量", Kind::Real}, {"單位", Kind::Text, 8}, {"單價", Kind::Money},
          {"金額", Kind::Money}},
         {},
         {{{"發票號碼", "序"}}},
         true,
         true},
        // The first number of each booklet range of 250 per two-month period.
        {"發票月份資料", {{"發票月份", Kind::Text, 7}, {"發票號碼", Kind::Text, 10}}, {}, {{{"發票月份", "發票號碼"}}}},
        {"發票邊界設定", {{"上邊界", Kind::Integer}, {"左邊界", Kind::Integer}}},

        // Output invoice register: one entry per invoice number and kind (銷貨 / 銷貨折讓).
        {"銷項發票資料",
         {{"單號", Kind::Text, 18, kRequired}, {"發票號碼", Kind::Text, 10}, {"單別", Kind::Text, 8},
          {"發票日期", Kind::Date, 7}, {"發票月份", Kind::Text, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 0}, {"備註", Kind::Text, 50}, {"合計", Kind::Money}, {"稅額", Kind::Money},
          {"總計", Kind::Money}},
         {"單號"},
         {{{"發票號碼"}}, {{"發票月份", "發票日期", "發票號碼"}}, {{"發票日期"}}, {{"客戶代號"}},
          // The month's highest number, proposed for the next invoice.
          {{"發票月份", "發票號碼"}}}},
        {"銷項發票明細",
         {{"產品代號", Kind::Text, 19}, {"產品名稱", Kind::Text, 100}, {"數量", Kind::Real}, {"單位", Kind::Text, 4},
          {"單價", Kind::Money}, {"金額", Kind::Money}, {"單號", Kind::Text, 18, kRequired},
          {"序", Kind::Integer, 0, kRequired}, {"銷項數量", Kind::Real}},
         {"單號", "序"},
         {{{"產品代號"}}}},
        {"銷項折讓資料",
         {{"單號", Kind::Text, 10, kRequired}, {"作業日期", Kind::Date, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 0}, {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money}},
         {"單號"},
         {{{"作業日期"}}, {{"客戶代號"}}}},
        {"銷項折讓明細",
         {{"發票號碼", Kind::Text, 10}, {"發票年月", Kind::Text, 7}, {"發票日期", Kind::Date, 7},
          {"產品代號", Kind::Text, 20}, {"產品名稱", Kind::Text, 100}, {"數量", Kind::Real}, {"單價", Kind::Money},
          {"折讓金額", Kind::Money}, {"營業稅額", Kind::Money}, {"營業金額", Kind::Money},
          {"序", Kind::Integer, 0, kRequired}, {"單號", Kind::Text, 10, kRequired}},
         {"單號", "序"},
         {{{"產品代號"}}, {{"發票號碼"}}}},
        // Read by nothing; kept for the old product fetch of the allowance window.
        {"PRODUCT",
         {{"ID", Kind::Text, 20}, {"NAME", Kind::Text, 100}, {"PRICE", Kind::Money}, {"STOCK", Kind::Real},
          {"SPEC", Kind::Text, 0}, {"UNIT", Kind::Text, 0}, {"CUST", Kind::Text, 0}, {"CSNAME", Kind::Text, 0}}},

        // Input invoice register and purchase allowances, the vendor twins of the above.
        {"進項發票資料",
         {{"單號", Kind::Text, 18, kRequired}, {"發票號碼", Kind::Text, 10}, {"單別", Kind::Text, 8},
          {"發票日期", Kind::Date, 7}, {"發票月份", Kind::Text, 7}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 0}, {"備註", Kind::Text, 50}, {"合計", Kind::Money}, {"稅額", Kind::Money},
          {"總計", Kind::Money}},
         {"單號"},
         {{{"發票號碼"}}, {{"發票月份", "發票日期", "發票號碼"}}, {{"發票日期"}}, {{"廠商代號"}},
          // The month's highest number, proposed for the next invoice.
          {{"發票月份", "發票號碼"}}}},
        {"進項發票明細",
         {{"產品代號", Kind::Text, 20}, {"產品名稱", Kind::Text, 100}, {"數量", Kind::Real}, {"單位", Kind::Text, 4},
          {"單價", Kind::Money}, {"金額", Kind::Money}, {"進項數量", Kind::Real}, {"序", Kind::Integer, 0, kRequired},
          {"單號", Kind::Text, 18, kRequired}},
         {"單號", "序"},
         {{{"產品代號"}}}},
        {"進項折讓資料",
         {{"單號", Kind::Text, 10, kRequired}, {"作業日期", Kind::Date, 7}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 0}, {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money}},
         {"單號"},
         {{{"作業日期"}}, {{"廠商代號"}}}},
        {"進項折讓明細",
         {{"發票號碼", Kind::Text, 10}, {"發票年月", Kind::Text, 7}, {"發票日期", Kind::Date, 7},
          {"產品代號", Kind::Text, 20}, {"產品名稱", Kind::Text, 100}, {"數量", Kind::Real}, {"單價", Kind::Money},
          {"折讓金額", Kind::Money}, {"營業稅額", Kind::Money}, {"營業金額", Kind::Money},
          {"序", Kind::Integer, 0, kRequired}, {"單號", Kind::Text, 10, kRequired}},
         {"單號", "序"},
         {{{"產品代號"}}, {{"發票號碼"}}}},

        // Invoices typed by hand per customer and per vendor.
        {"客戶發票登錄資料",
         {{"發票號碼", Kind::Text, 10, kRequired}, {"發票日期", Kind::Date, 7}, {"入帳日期", Kind::Date, 7},
          {"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 0}, {"金額", Kind::Money}, {"稅額", Kind::Money},
          {"總額", Kind::Money}, {"說明", Kind::Text, 250}},
         {"發票號碼"},
         {{{"發票日期"}}, {{"入帳日期"}}, {{"客戶代號"}}}},
        {"廠商發票登錄資料",
         {{"發票號碼", Kind::Text, 10, kRequired}, {"發票日期", Kind::Date, 7}, {"入帳日期", Kind::Date, 7},
          {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text, 0}, {"金額", Kind::Money}, {"稅額", Kind::Money},
          {"總額", Kind::Money}, {"說明", Kind::Text, 250}},
         {"發票號碼"},
         {{{"發票日期"}}, {{"入帳日期"}}, {{"廠商代號"}}}},

        // Invoice numbers filled into priced sales lines afterwards.
        {"補填發票資料",
         {{"單號", Kind::Text, 10, kRequired}, {"發票日期", Kind::Date, 7}, {"請款年月", Kind::Date, 5},
          {"客戶代號", Kind::Text, 10}, {"統一編號", Kind::Text, 8}, {"發票號碼", Kind::Text, 10},
          {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money}},
         {"單號"},
         {{{"發票日期"}}, {{"客戶代號"}}, {{"發票號碼"}}}},
        {"補填發票明細",
         {{"出庫單號", Kind::Text, 10}, {"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer},
          {"單別", Kind::Text, 4}, {"紙品代號", Kind::Text, 20}, {"紙品名稱", Kind::Text, 0}, {"基重", Kind::Text, 0},
          {"長", Kind::Text, 0}, {"寬", Kind::Text, 0}, {"單位", Kind::Text, 0}, {"令數", Kind::Real},
          {"單價", Kind::Money}, {"小計", Kind::Money}, {"稅額", Kind::Money}, {"合計", Kind::Money},
          {"備註", Kind::Text, 40}, {"單號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}},
         {"單號", "序"},
         {{{"出庫單號", "銷貨單號", "銷貨序"}}, {{"銷貨單號"}}, {{"紙品代號"}}}},
        // Register lines of every product, rebuilt for the invoice stock report.
        {"發票庫存表_暫存",
         {{"產品代號", Kind::Text, 20}, {"產品名稱", Kind::Text, 100}, {"單號", Kind::Text, 18},
          {"單別", Kind::Text, 8}, {"日期", Kind::Date, 7}, {"發票號碼", Kind::Text, 10}, {"發票月份", Kind::Text, 7},
          {"數量", Kind::Real}, {"金額", Kind::Money}},
         {},
         {{{"產品代號"}}},
         true,
         true},

        // Work tables of the invoice listings.
        {"發票列印作業報表",
         {{"發票號碼", Kind::Text, 10}, {"建檔日期", Kind::Text, 10}, {"建檔時間", Kind::Text, 5},
          {"發票月份", Kind::Text, 7}, {"客戶代號", Kind::Text, 10}, {"作廢", Kind::Text, 1}, {"課稅別", Kind::Text, 6},
          {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money}},
         {},
         {{{"發票號碼"}}},
         true,
         true},
        {"發票明細表", {{"年", Kind::Text, 3}, {"月份", Kind::Text, 5}}, {}, {}, true, true},
        {"發票列印作業_tmp",
         {{"客戶代號", Kind::Text, 10}, {"合計", Kind::Money}, {"稅額", Kind::Money}, {"總計", Kind::Money},
          {"發票月份", Kind::Text, 7}},
         {},
         {{{"客戶代號"}}},
         true,
         true},
    };
    return tables;
}

std::vector<Migration> invoicing()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"發票列印作業", "發票明細", "發票明細報表", "發票月份資料", "發票邊界設定", "銷項發票資料",
                              "銷項發票明細", "銷項折讓資料", "銷項折讓明細", "PRODUCT", "進項發票資料", "進項發票明細",
                              "進項折讓資料", "進項折讓明細", "客戶發票登錄資料", "廠商發票登錄資料", "補填發票資料",
                              "補填發票明細", "發票庫存表_暫存", "發票列印作業報表", "發票明細表", "發票列印作業_tmp"});
         }},
        // The register windows step through the invoices by month, date, number and document, empty values first.
        {2, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷項發票資料_登錄順序 ON 銷項發票資料 "
                           "(COALESCE(發票月份, ''), COALESCE(發票日期, ''), COALESCE(發票號碼, ''), COALESCE(單號, ''));\n"
                           "CREATE INDEX IF NOT EXISTS 進項發票資料_登錄順序 ON 進項發票資料 "
                           "(COALESCE(發票月份, ''), COALESCE(發票日期, ''), COALESCE(發票號碼, ''), COALESCE(單號, ''))")},
        {3, {}, [](Connection& c) {
             addMissingIndexes(c, "銷項發票資料");
             addMissingIndexes(c, "進項發票資料");
         }},
        // The invoice numbers longer than their width, for the number search of the printing window.
        {4, QStringLiteral("CREATE INDEX IF NOT EXISTS 發票列印作業_發票號碼_長單號 ON 發票列印作業 (發票號碼) WHERE length(發票號碼) > 10")},
        // The number searches' longer numbers read from their partial indexes on the server too:
        // statistics of the numbers' lengths tell its planner they are few.
        {5, {}, [](Connection& c) {
             addNumberLengthStatistics(c, "發票列印作業", "發票號碼");
         }},
        // The register query pages' order (newest period, date and number first, a missing one after
        // the rest, then kind) on the server, where a plain index puts a missing value the other way:
        // the first screen read in order, not two months or a year of lines sorted whole.
        {6, {}, [](Connection& c) {
             if (c.engine() != Engine::Postgres) return;
             for (const char* table : {"銷項發票資料", "進項發票資料"})
                 c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_查詢順序 ON %1 "
                                             "(發票月份 DESC NULLS LAST, 發票日期 DESC NULLS LAST, 發票號碼 DESC NULLS LAST, 單別 NULLS FIRST)")
                                  .arg(QString::fromUtf8(table)));
         }},
        // The allowances' invoice-line pickers list every line by invoice number: on the embedded
        // engine an index holding the header's listed columns lets the first screenful come in
        // number order (each number's lines sorted alone), not every line of ten years sorted first.
        {7, {}, [](Connection& c) {
             if (c.engine() != Engine::SQLite) return;
             c.execScript(QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS 銷項發票資料_發票號碼_列示 ON 銷項發票資料 (發票號碼, 發票月份, 發票日期, 單號, 客戶代號, 單別, 合計, 稅額, 總計);\n"
                 "CREATE INDEX IF NOT EXISTS 進項發票資料_發票號碼_列示 ON 進項發票資料 (發票號碼, 發票月份, 發票日期, 單號, 廠商代號, 單別, 合計, 稅額, 總計);\n"
                 "ANALYZE 銷項發票資料;\n"
                 "ANALYZE 進項發票資料"));
         }},
    };
}

namespace {

struct View {
    const char* name;
    std::vector<const char*> reads;   // tables and views of other areas it selects from
    const char* select;
    const char* embeddedSelect = nullptr;   // the same rows, faster on SQLite
};

// Every saved query of the area. Column order is part of each one's contract.
const std::vector<View>& views()
{
    static const std::vector<View> all = {
        // One row per customer and billing month: billed amounts from the billing documents, allowances and
        // payments from the receipt lines written off against them, the customer's details from the master.
        // 實收金額 is what is due after allowances; 未收金額 what is still open of it.
        {"每月請款",
         {"銷貨出庫資料", "銷貨出庫明細", "收款銷帳明細", "客戶資料", "紙品資料"},
         R"SQL(
SELECT b.客戶代號, b.請款年月, c.客戶簡稱, c.電話1, c.聯絡人, c.收款日期, c.月數, jet_val(c.授信額度) AS 授信額度,
       c.業務員代號, c.業務員名稱, b.合計, b.稅額, b.總計, COALESCE(k.成本, 0) AS 成本,
       COALESCE(r.折讓, 0) AS 折讓, COALESCE(r.折讓稅額, 0) AS 折讓稅額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) AS 實收金額,
       COALESCE(r.已收金額, 0) AS 已收金額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) - COALESCE(r.已收金額, 0) AS 未收金額
FROM (SELECT 客戶代號, 請款年月, SUM(jet_val(總計)) AS 合計, SUM(jet_val(稅額)) AS 稅額,
             SUM(jet_val(稅後金額)) AS 總計
      FROM 銷貨出庫資料 WHERE 客戶代號 IS NOT NULL AND 請款年月 IS NOT NULL GROUP BY 客戶代號, 請款年月) b
LEFT JOIN 客戶資料 c ON c.客戶代號 = b.客戶代號
LEFT JOIN (SELECT h.客戶代號, h.請款年月, SUM(jet_val(d.折讓金額)) AS 折讓, SUM(jet_val(d.折讓稅額)) AS 折讓稅額,
                  SUM(jet_val(d.本次沖帳)) AS 已收金額
           FROM 收款銷帳明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
           GROUP BY h.客戶代號, h.請款年月) r ON r.客戶代號 = b.客戶代號 AND r.請款年月 = b.請款年月
LEFT JOIN (SELECT h.客戶代號, h.請款年月,
                  SUM(CASE WHEN l.單別 = '銷退' THEN -1 ELSE 1 END * jet_val(l.令數) * jet_val(p.進貨牌價)
                      * CASE WHEN l.計價單位 = '磅' THEN jet_val(l.令重) ELSE 1 END) AS 成本
           FROM 銷貨出庫明細 l JOIN 銷貨出庫資料 h ON h.出庫單號 = l.出庫單號
           LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號
           GROUP BY h.客戶代號, h.請款年月) k ON k.客戶代號 = b.客戶代號 AND k.請款年月 = b.請款年月)SQL",
         // The embedded engine does not carry a filter into a grouped subquery: there each month is found
         // through its first document and summed by index lookups, so that a filter on the customer or the
         // month still reaches the documents' index.
         R"SQL(
SELECT t.客戶代號, t.請款年月, c.客戶簡稱, c.電話1, c.聯絡人, c.收款日期, c.月數, jet_val(c.授信額度) AS 授信額度,
       c.業務員代號, c.業務員名稱, t.合計, t.稅額, t.總計, t.成本, t.折讓, t.折讓稅額,
       t.總計 - t.折讓 - t.折讓稅額 AS 實收金額, t.已收金額,
       t.總計 - t.折讓 - t.折讓稅額 - t.已收金額 AS 未收金額
FROM (SELECT h.客戶代號, h.請款年月,
             (SELECT SUM(jet_val(x.總計)) FROM 銷貨出庫資料 x
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 合計,
             (SELECT SUM(jet_val(x.稅額)) FROM 銷貨出庫資料 x
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 稅額,
             (SELECT SUM(jet_val(x.稅後金額)) FROM 銷貨出庫資料 x
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 總計,
             (SELECT COALESCE(SUM(CASE WHEN l.單別 = '銷退' THEN -1 ELSE 1 END * jet_val(l.令數) * jet_val(p.進貨牌價)
                                  * CASE WHEN l.計價單位 = '磅' THEN jet_val(l.令重) ELSE 1 END), 0)
              FROM 銷貨出庫資料 x JOIN 銷貨出庫明細 l ON l.出庫單號 = x.出庫單號
              LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 成本,
             (SELECT COALESCE(SUM(jet_val(d.折讓金額)), 0) FROM 銷貨出庫資料 x JOIN 收款銷帳明細 d ON d.出庫單號 = x.出庫單號
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 折讓,
             (SELECT COALESCE(SUM(jet_val(d.折讓稅額)), 0) FROM 銷貨出庫資料 x JOIN 收款銷帳明細 d ON d.出庫單號 = x.出庫單號
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 折讓稅額,
             (SELECT COALESCE(SUM(jet_val(d.本次沖帳)), 0) FROM 銷貨出庫資料 x JOIN 收款銷帳明細 d ON d.出庫單號 = x.出庫單號
              WHERE x.客戶代號 = h.客戶代號 AND x.請款年月 = h.請款年月) AS 已收金額
      FROM 銷貨出庫資料 h
      WHERE h.出庫單號 = (SELECT MIN(y.出庫單號) FROM 銷貨出庫資料 y
                          WHERE y.客戶代號 = h.客戶代號 AND y.請款年月 = h.請款年月)) t
LEFT JOIN 客戶資料 c ON c.客戶代號 = t.客戶代號)SQL"},

        // The rows of a print run, read by position by the invoice layouts.
        {"發票列印作業查詢",
         {"客戶資料"},
         R"SQL(
SELECT r.發票號碼, h.建檔日期, h.建檔時間, h.發票月份, c.客戶全銜, c.統一編號 AS 客戶統編, h.課稅別, r.發票品名, r.數量,
       r.單位, r.單價, r.金額, h.備註1, h.備註2, h.備註3, h.合計, h.稅額, h.總計, r.序, h.作廢, co.公司名稱, co.公司地址,
       co.電話, co.統一編號, r.工作站
FROM 發票明細報表 r
JOIN 發票列印作業 h ON h.發票號碼 = r.發票號碼
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN (SELECT 公司名稱, 公司地址, 電話, 統一編號 FROM 公司基本資料 LIMIT 1) co ON 1 = 1)SQL"},

        {"銷項稅額表",
         {},
         R"SQL(
SELECT h.單號, h.發票號碼, h.單別, h.發票日期, h.發票月份, h.客戶代號, h.客戶簡稱, d.序, d.產品代號, d.產品名稱, d.數量,
       d.單位, d.單價, d.金額, h.合計, h.稅額, h.總計
FROM 銷項發票資料 h JOIN 銷項發票明細 d ON d.單號 = h.單號)SQL"},
        {"銷項稅額表1",
         {},
         R"SQL(
SELECT 發票號碼, 單別, 發票日期, 發票月份, 客戶代號, 客戶簡稱, 合計, 稅額, 總計 FROM 銷項發票資料)SQL"},
        {"銷項折讓查詢",
         {},
         R"SQL(
SELECT h.發票號碼, h.發票月份, h.發票日期, h.客戶代號, h.單別, d.序, d.產品代號, d.產品名稱, h.合計, h.稅額, h.總計
FROM 銷項發票資料 h JOIN 銷項發票明細 d ON d.單號 = h.單號)SQL"},

        {"進項稅額表",
         {},
         R"SQL(
SELECT h.單號, h.單別, h.發票月份, h.發票日期, h.發票號碼, h.廠商代號, h.廠商簡稱, d.序, d.產品代號, d.產品名稱, d.數量,
       d.單位, d.單價, d.金額, h.合計, h.稅額, h.總計
FROM 進項發票資料 h JOIN 進項發票明細 d ON d.單號 = h.單號)SQL"},
        {"進項稅額表1",
         {},
         R"SQL(
SELECT 發票月份, 發票日期, 發票號碼, 單別, 廠商代號, 廠商簡稱, 合計, 稅額, 總計 FROM 進項發票資料)SQL"},
        {"進項折讓查詢",
         {},
         R"SQL(
SELECT h.發票號碼, h.發票月份, h.發票日期, h.廠商代號, h.單別, h.合計, h.稅額, h.總計, d.序, d.產品代號, d.產品名稱
FROM 進項發票資料 h JOIN 進項發票明細 d ON d.單號 = h.單號)SQL"},

        // Sources of the invoice stock rebuild. An allowance entry of a register carries its quantity negated;
        // its amount is negated here too, so that quantity and amount move the same way.
        {"發票庫存表_進項",
         {},
         R"SQL(
SELECT d.產品代號, d.產品名稱, h.單號, h.發票日期, h.發票號碼, h.發票月份, d.進項數量,
       CASE WHEN h.單別 = '進貨折讓' THEN 0 - jet_val(d.金額) ELSE jet_val(d.金額) END AS 金額
FROM 進項發票資料 h JOIN 進項發票明細 d ON d.單號 = h.單號)SQL"},
        {"發票庫存表_銷項",
         {},
         R"SQL(
SELECT d.產品代號, d.產品名稱, h.單號, h.發票日期, h.發票號碼, h.發票月份, d.銷項數量,
       CASE WHEN h.單別 = '銷貨折讓' THEN 0 - jet_val(d.金額) ELSE jet_val(d.金額) END AS 金額
FROM 銷項發票資料 h JOIN 銷項發票明細 d ON d.單號 = h.單號)SQL"},
        {"發票庫存表_進項折讓",
         {},
         R"SQL(
SELECT d.產品代號, d.產品名稱, h.單號, h.作業日期, d.發票號碼, d.發票年月, d.數量, d.折讓金額
FROM 進項折讓資料 h JOIN 進項折讓明細 d ON d.單號 = h.單號)SQL"},
        {"發票庫存表_銷項折讓",
         {},
         R"SQL(
SELECT d.產品代號, d.產品名稱, h.單號, h.作業日期, d.發票號碼, d.發票年月, d.數量, d.折讓金額
FROM 銷項折讓資料 h JOIN 銷項折讓明細 d ON d.單號 = h.單號)SQL"},
        // The rebuilt rows of one workstation with the product's pricing unit and its invoice stock: the sum of
        // the quantities of its rows.
        {"發票庫存表",
         {"紙品資料"},
         R"SQL(
SELECT t.產品代號, t.產品名稱, t.單號, t.單別, t.日期, t.發票號碼, t.發票月份, t.數量, t.金額, p.計價單位, s.庫存, t.工作站
FROM 發票庫存表_暫存 t
LEFT JOIN 紙品資料 p ON p.紙品代號 = t.產品代號
LEFT JOIN (SELECT 工作站, 產品代號, SUM(數量) AS 庫存 FROM 發票庫存表_暫存 GROUP BY 工作站, 產品代號) s
       ON s.工作站 = t.工作站 AND s.產品代號 = t.產品代號)SQL"},

        // Priced lines of a party not yet on an invoice. KEY is how callers name a line they already hold:
        // the pricing document, the purchase or sales document and the line number, run together.
        {"進貨進項查詢",
         {"進料入庫資料", "進料入庫明細", "進貨資料"},
         R"SQL(
SELECT l.進貨單號, d.進貨日期, l.紙品代號, l.紙品名稱, l.基重, l.長, l.寬, jet_val(l.小計) AS 小計,
       jet_val(l.稅額) AS 稅金, jet_val(l.合計) AS 稅後金額, l.入庫單號, l.進貨序, h.廠商代號, l.確認,
       l.入庫單號 || l.進貨單號 || jet_format(l.進貨序, '0') AS "KEY"
FROM 進料入庫明細 l
JOIN 進料入庫資料 h ON h.入庫單號 = l.入庫單號
LEFT JOIN 進貨資料 d ON d.進貨單號 = l.進貨單號
WHERE COALESCE(TRIM(l.發票號碼), '') = '')SQL"},
        {"銷貨銷項查詢",
         {"銷貨出庫資料", "銷貨出庫明細", "銷貨資料"},
         R"SQL(
SELECT l.銷貨單號, d.銷貨日期, l.紙品代號, l.紙品名稱, l.基重, l.長, l.寬, jet_val(l.小計) AS 小計,
       jet_val(l.稅額) AS 稅額, jet_val(l.合計) AS 合計, l.出庫單號, l.銷貨序, h.客戶代號, l.確認,
       l.出庫單號 || l.銷貨單號 || jet_format(l.銷貨序, '0') AS "KEY"
FROM 銷貨出庫明細 l
JOIN 銷貨出庫資料 h ON h.出庫單號 = l.出庫單號
LEFT JOIN 銷貨資料 d ON d.銷貨單號 = l.銷貨單號
WHERE COALESCE(TRIM(l.發票號碼), '') = '')SQL"},
    };
    return all;
}

} // namespace

std::vector<Migration> invoicingViews()
{
    return {
        {1, {}, [](Connection& c) {
             for (const View& v : views())
                 replaceView(c, QString::fromUtf8(v.name),
                             QString::fromUtf8(c.engine() == Engine::SQLite && v.embeddedSelect ? v.embeddedSelect : v.select));
         }},
    };
}

} // namespace db::schema

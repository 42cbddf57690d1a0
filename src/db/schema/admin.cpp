// Users and rights, system settings, the company record, memos and the saved queries of maintenance.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& adminTables()
{
    static const std::vector<Table> tables = {
        {"使用者資料", {
         {"管理者", Kind::Text, 1}, {"代號", Kind::Text, 5, kRequired}, {"姓名", Kind::Text, 8},
          {"密碼", Kind::Text, 200}, {"銷貨權限", Kind::Text, 1}, {"進貨權限", Kind::Text, 1}, {"紙品權限", Kind::Text, 1},
          {"生產權限", Kind::Text, 1}, {"應收權限", Kind::Text, 1}, {"應付權限", Kind::Text, 1}, {"發票權限", Kind::Text, 1},
          {"基本權限", Kind::Text, 1}, {"績效權限", Kind::Text, 1}, {"運送權限", Kind::Text, 1}, {"銷售分析權限", Kind::Text, 1},
          {"客訴系統權限", Kind::Text, 1}, {"電子發票權限", Kind::Text, 1}, {"會計權限", Kind::Text, 1},
          {"維護權限", Kind::Text, 1}},
         {"代號"}},
        {"使用者資料明細", {
         {"代號", Kind::Text, 5, kRequired}, {"銷貨", Kind::Text, 1}, {"進貨", Kind::Text, 1}, {"紙品", Kind::Text, 1},
          {"生產", Kind::Text, 1}, {"應收", Kind::Text, 1}, {"應付", Kind::Text, 1}, {"發票", Kind::Text, 1},
          {"基本", Kind::Text, 1}, {"績效", Kind::Text, 1}, {"運送", Kind::Text, 1}, {"銷售分析", Kind::Text, 1},
          {"客訴系統", Kind::Text, 1}, {"電子發票", Kind::Text, 1}, {"會計", Kind::Text, 1}, {"維護", Kind::Text, 1},
          {"銷貨細部", Kind::Text, 20}, {"進貨細部", Kind::Text, 20}, {"紙品細部", Kind::Text, 20},
          {"生產細部", Kind::Text, 20}, {"應收細部", Kind::Text, 20}, {"應付細部", Kind::Text, 20},
          {"發票細部", Kind::Text, 20}, {"基本細部", Kind::Text, 20}, {"績效細部", Kind::Text, 20},
          {"運送細部", Kind::Text, 20}, {"銷售分析細部", Kind::Text, 20}, {"客訴系統細部", Kind::Text, 20},
          {"電子發票細部", Kind::Text, 20}, {"會計細部", Kind::Text, 20}, {"維護細部", Kind::Text, 20}},
         {"代號"}},
        {"系統資料", {
         {"客戶單價回填", Kind::Integer}, {"廠商單價回填", Kind::Integer}, {"請款單合計用乘算", Kind::Integer},
          {"不要自動產生會計傳票", Kind::Integer}, {"令重小數位數", Kind::Integer}, {"指送客戶獨立", Kind::Integer},
          {"自動批價", Kind::Integer}, {"自動批價累加", Kind::Integer}, {"銷貨月流水號", Kind::Integer},
          {"無庫存不可出貨", Kind::Integer}, {"備份時間", Kind::Text, 20}, {"重整時間", Kind::Text, 20},
          {"紙品成本結轉時間", Kind::Text, 20}, {"整批磅價調整時間", Kind::Text, 20}, {"整批令價調整時間", Kind::Text, 20},
          {"整批張價調整時間", Kind::Text, 20}, {"整批其它調整時間", Kind::Text, 20}, {"紙品整批磅價調整時間", Kind::Text, 20},
          {"紙品整批令價調整時間", Kind::Text, 20}, {"紙品整批張價調整時間", Kind::Text, 20}, {"紙品整批其它調整時間", Kind::Text, 20}}},
        {"公司基本資料", {
         {"公司名稱", Kind::Text, 50}, {"請款名稱", Kind::Text, 50}, {"公司地址", Kind::Text, 100}, {"電話", Kind::Text, 20},
          {"傳真", Kind::Text, 20}, {"統一編號", Kind::Text, 8}, {"稅籍號碼", Kind::Text, 20}, {"啟用日期", Kind::Date, 7},
          {"系統設定", Kind::Text, 50}, {"IMAGE", Kind::Blob}, {"結轉成本", Kind::Integer}, {"選項", Kind::Text, 50}}},
        {"備忘錄",
         {{"代號", Kind::Text, 10, kRequired}, {"日期", Kind::Date, 7}, {"對象", Kind::Text, 100}, {"摘要", Kind::Text, 0}},
         {"代號"},
         {{{"日期"}}}},
        // Departments of older data; only the data repair reads them.
        {"部門資料", {{"代號", Kind::Text, 10}, {"部門", Kind::Text, 50}}},
    };
    return tables;
}

namespace {

// Quantity of a consignment document as it moves the customer's balance: reams plus sheets / 500 rounded to three
// decimals for items priced by 令 or 磅, otherwise reams plus sheets; summed per customer and item.
const char* const kConsignedQuantity = R"SQL(
SELECT d.客戶代號, d.紙品代號,
       SUM(CASE WHEN TRIM(COALESCE(s.計價單位, '')) IN ('令', '磅')
                THEN jet_val(d.令) + jet_val(jet_format(jet_val(d.張) / 500.0, '0.000'))
                ELSE jet_val(d.令) + jet_val(d.張) END) AS 令數
FROM %1 d LEFT JOIN 寄庫庫存資料 s ON s.紙品代號 = d.紙品代號
GROUP BY d.客戶代號, d.紙品代號)SQL";

} // namespace

std::vector<Migration> adminViews()
{
    return {
        {1, {}, [](Connection& c) {
             for (auto [name, docs] : {std::pair{"寄庫入庫數量", "寄庫入庫資料"}, std::pair{"寄庫出庫數量", "寄庫出庫資料"}})
                 replaceView(c, name,
                                 QString::fromUtf8(kConsignedQuantity).arg(QString::fromUtf8(docs)));
             // Quantity of each purchase line taken into intake pricing so far.
             replaceView(c, "進料修正2", QStringLiteral(R"SQL(
SELECT 進貨單號, 進貨序 AS 序, SUM(jet_val(令數)) AS 令數
FROM 進料入庫明細
GROUP BY 進貨單號, 進貨序)SQL"));
             // Purchase lines that no intake line prices.
             replaceView(c, "進料修正3", QStringLiteral(R"SQL(
SELECT m.進貨單號, m.序
FROM 進貨明細 m
WHERE NOT EXISTS (SELECT 1 FROM 進料入庫明細 d WHERE d.進貨單號 = m.進貨單號 AND d.進貨序 = m.序))SQL"));
         }},
    };
}

std::vector<Migration> admin()
{
    return {
        {1, R"SQL(
CREATE TABLE 使用者資料 (
  管理者 TEXT, 代號 TEXT NOT NULL, 姓名 TEXT, 密碼 TEXT,
  銷貨權限 TEXT, 進貨權限 TEXT, 紙品權限 TEXT, 生產權限 TEXT, 應收權限 TEXT, 應付權限 TEXT, 發票權限 TEXT,
  基本權限 TEXT, 績效權限 TEXT, 運送權限 TEXT, 銷售分析權限 TEXT, 客訴系統權限 TEXT, 電子發票權限 TEXT,
  會計權限 TEXT, 維護權限 TEXT
);
CREATE UNIQUE INDEX 使用者資料_代號 ON 使用者資料 (代號);
CREATE TABLE 使用者資料明細 (
  代號 TEXT NOT NULL,
  銷貨 TEXT, 進貨 TEXT, 紙品 TEXT, 生產 TEXT, 應收 TEXT, 應付 TEXT, 發票 TEXT, 基本 TEXT, 績效 TEXT, 運送 TEXT,
  銷售分析 TEXT, 客訴系統 TEXT, 電子發票 TEXT, 會計 TEXT, 維護 TEXT,
  銷貨細部 TEXT, 進貨細部 TEXT, 紙品細部 TEXT, 生產細部 TEXT, 應收細部 TEXT, 應付細部 TEXT, 發票細部 TEXT,
  基本細部 TEXT, 績效細部 TEXT, 運送細部 TEXT, 銷售分析細部 TEXT, 客訴系統細部 TEXT, 電子發票細部 TEXT,
  會計細部 TEXT, 維護細部 TEXT
);
CREATE UNIQUE INDEX 使用者資料明細_代號 ON 使用者資料明細 (代號);
CREATE TABLE 系統資料 (
  客戶單價回填 INTEGER, 廠商單價回填 INTEGER, 請款單合計用乘算 INTEGER, 不要自動產生會計傳票 INTEGER,
  令重小數位數 INTEGER, 指送客戶獨立 INTEGER, 自動批價 INTEGER, 自動批價累加 INTEGER, 銷貨月流水號 INTEGER,
  無庫存不可出貨 INTEGER,
  備份時間 TEXT, 重整時間 TEXT, 紙品成本結轉時間 TEXT, 整批磅價調整時間 TEXT, 整批令價調整時間 TEXT,
  整批張價調整時間 TEXT, 整批其它調整時間 TEXT, 紙品整批磅價調整時間 TEXT, 紙品整批令價調整時間 TEXT,
  紙品整批張價調整時間 TEXT, 紙品整批其它調整時間 TEXT
);
CREATE TABLE 公司基本資料 (
  公司名稱 TEXT, 請款名稱 TEXT, 公司地址 TEXT, 電話 TEXT, 傳真 TEXT, 統一編號 TEXT, 稅籍號碼 TEXT, 啟用日期 TEXT,
  系統設定 TEXT, IMAGE BLOB, 結轉成本 INTEGER, 選項 TEXT
);
)SQL"},
        {2, {}, [](Connection& c) { createTables(c, {"備忘錄", "部門資料"}); }},
        // The data repair's fix-up steps are for older data: a database of this program has them all done.
        {3, R"SQL(UPDATE 公司基本資料 SET 選項 = '222222222222222222222' WHERE 選項 IS NULL OR TRIM(選項) = '')SQL"},
        // The settings row and the company row a working installation holds, when missing: the
        // switches as an installation without the row behaves (vouchers on, ream weights to two
        // decimals, designated customers on their own), the fix-up steps marked done.
        {4, R"SQL(
INSERT INTO 系統資料 (客戶單價回填, 廠商單價回填, 請款單合計用乘算, 不要自動產生會計傳票, 令重小數位數, 指送客戶獨立, 自動批價,
                     自動批價累加, 銷貨月流水號, 無庫存不可出貨)
SELECT 0, 0, 0, 0, 2, 1, 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM 系統資料);
INSERT INTO 公司基本資料 (選項) SELECT '222222222222222222222' WHERE NOT EXISTS (SELECT 1 FROM 公司基本資料)
)SQL"},
    };
}

} // namespace db::schema

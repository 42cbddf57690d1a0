#pragma once
// The rows of the lookups intake pricing opens (purchase lines still to be priced, products,
// vendors with such lines), without widgets; the lookup windows list them as they come.
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include <QString>
#include <QStringList>

// Open purchase lines (令數 ≠ 已入數量) of the vendor whose number contains `search`, of `kind`
// (進貨 or 退貨; any other text: both), leaving out the lines keyed in `exclude` (進貨單號 + 序), by
// number and line. 25 columns: 採購日, 單別, 採購單號, 序, 紙品代號, 紙品名稱, 基重, 長, 寬, 單位, 令數,
// 已入數量, 單價, 說明, 令重, 每磅進價, 令, 張, 單位1, 計價單位, 折扣前進貨牌價, 進貨牌價折扣, 每磅加價,
// 議價, 議價說明.
db::Rows ReadOpenPurchaseLines(db::Connection& c, const QString& vendor, const QString& kind, const QStringList& exclude,
                               const QString& search);

// Products whose code begins with `filter` or whose name contains it, by code. 22 columns: 紙品代號,
// 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 進貨牌價, 銷貨牌價, 每磅加價, 條碼, 批號,
// 每磅進價, 令, 張, 單位1, 計價單位1 (those four empty), 折扣前進貨牌價, 進貨牌價折扣.
// The same as statements: the lookup shows the first rows at once and reads on as the user scrolls.
ListQuery IntakeProductListQuery(db::Connection& c, const QString& filter);
db::Rows ReadIntakeProducts(db::Connection& c, const QString& filter);

// "FROM ... WHERE ..." of the purchases and returns (h) with lines not yet received in full and
// their vendors (v), for a read that goes on with " AND ...". A deposit (寄存) is never priced in.
QString UnreceivedPurchasesFrom();

// Vendors with open purchase lines (kept 已入數量 ≠ 令數) whose code or short name contains `search`
// or whose index code equals it, one row per vendor and payment month, by vendor and month:
// 廠商代號, 廠商簡稱, 付款年月, 聯絡電話, 發票稅率, 付款天數 (a vendor not on file, or without a short
// name, once for each short name its purchases of the month carry). The same as statements for the
// lookup, read in pages.
ListQuery UnpricedVendorListQuery(const QString& search);
// The statement of those rows; its first rows come at once, however many lines wait to be taken in.
// With `after` (a listed row's 廠商代號, 付款年月 and 廠商簡稱), the rows that follow that row.
db::Command UnpricedVendorsRead(db::Engine engine, const QString& search, const db::Params& after = {});
db::Rows ReadUnpricedVendors(db::Connection& c, const QString& search);
// The statement of FindOpenVendors (purchasing/IntakeDocument.h) for `key` (trimmed): its work
// follows the candidate vendors and their months, however many lines wait to be taken in.
db::Command OpenVendorsRead(db::Engine engine, const QString& key);

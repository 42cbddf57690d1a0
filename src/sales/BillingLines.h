#pragma once
// What the billing window reads and computes, without widgets: the unpriced sales lines of a
// customer and billing month (銷貨明細查詢) and their prices, the customer choice, the order of the
// documents, the voucher accounts a new document starts with, quick find, the query list and the
// amounts of a line the clerk re-prices in the grid.
#include "common/core/Document.h"
#include "db/Database.h"
#include "pricing/PriceLookup.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The fields of an unpriced sales line in the order the multi-select lookup hands them over:
// 銷貨日, 單別, 銷貨單號, 序, 紙品代號, 紙品名稱, 基重, 長, 寬, 單位, 應出數量, 已出數量, 單價, 說明,
// 規格單位, 令重, 每磅售價, 令, 張, 計價單位, 議價, 議價說明, 折扣前銷貨牌價, 銷貨牌價折扣, 每磅加價,
// 令價加價, 磅價加價, 現金折扣, 小量加價, 基本量.
const QStringList& UnpricedLineFields();

// The key of a sales line as 銷貨明細查詢 spells it (銷貨單號序): the number followed by the line.
QString SalesLineKey(const QString& salesNumber, double line);

// The customer's unpriced lines (銷貨, 寄入, 銷退) whose billing month contains `month` and whose
// sales number contains `numberPart`, without the lines of `onSheet` (SalesLineKey), ordered by
// sales number and line. Fields as UnpricedLineFields().
std::vector<db::Row> UnpricedSalesLines(db::Connection& c, const QString& customer, const QString& month, const QString& numberPart,
                            const QSet<QString>& onSheet);

// A line as the grid holds it: its 銷貨出庫明細 columns, and the two marks 裁 (a surcharge) and 退.
struct BillingGridLine {
    DocumentValues values;
    bool surchargeMark = false;
    bool returnMark = false;
};

// An unpriced line (a row of UnpricedSalesLines) priced for the grid at the customer's tax rate:
// bulk add (path BulkAddSale) or a pick from the lookup (PickedSale). `listReadFailed`: see
// pricing::PriceRequest.
BillingGridLine PriceUnpricedLine(db::Connection& c, pricing::PricingPath path, const QString& customer, double taxRate,
                                  const db::Row& unpriced, std::function<void(const std::exception&)> listReadFailed = {});

// The one (customer, billing month) with unpriced lines whose customer code, short name or index
// code is `key`: 客戶代號, 客戶簡稱, 請款年月, 聯絡電話, 發票稅率, 結帳日, 月數. Nothing when none or
// several match.
std::optional<QStringList> FindCustomerWithUnpricedSales(db::Connection& c, const QString& key);

// The accounts of the newest billing document (debit code and name, credit code and name), or
// 1201 應收帳款 / 4101 銷貨收入 when there is none.
QStringList PreviousVoucherAccounts(db::Connection& c);

// The document the window opens on: the newest billing month, its customer with the lowest code,
// that customer's newest document. Nothing when there is none.
std::optional<QString> InitialBillingDocument(db::Connection& c);
// The documents in the window's order (billing month newest first, customer, date, number):
// the first, last, or the neighbour of `current`. Nothing past an end. When `current` is gone, the
// previous is the last document and there is no next.
std::optional<QString> NeighbourBillingDocument(db::Connection& c, const QString& current, db::KeyStep step);

// The billing document of quick find: by its number, by a sales number priced in it (the newest
// such document), or both. Nothing when none matches.
std::optional<QString> QuickFindBillingDocument(db::Connection& c, const QString& billingNumber, const QString& salesNumber);

// An account of the chart (會計科目, 科目名稱); nothing when there is none.
std::optional<QStringList> AccountByCode(db::Connection& c, const QString& code);

// The product's 銷貨牌價; 0 for a product that is not there.
double ProductSalesListPrice(db::Connection& c, const QString& product);

// The amounts of a line at the customer's tax rate: 小計 = 令數 x 單價 on a line counted in 令 or
// 張 (else 張 x 單價), raised by the percentage surcharges when `withSurcharges`; 稅額 and 稅後金額
// each rounded by itself.
struct BillingLineAmounts {
    double subtotal = 0, tax = 0, total = 0;
};
BillingLineAmounts PriceBillingLine(const QString& lineUnit, double quantity, double sheets, double unitPrice,
                                    const pricing::LineSurcharges& surcharges, bool withSurcharges, double taxRate);
// The amounts the surcharge and list-price dialogs of a line give it: 小計 = 令數 x 單價 raised by
// the percentage surcharges, whatever the line's unit.
BillingLineAmounts PriceBillingReams(double reams, double unitPrice, const pricing::LineSurcharges& surcharges, double taxRate);
// 稅額 and 稅後金額 of a subtotal.
BillingLineAmounts TaxBillingLine(double subtotal, double taxRate);

// The query list of the window: one row per priced line.
struct BillingQuery {
    int option = 0;              // 0 批價單號, 1 銷貨單號, 2 客戶, 3 紙品代號, 4 紙品名稱, 5 發票號碼, 6 請款年月
    QString text, month, dateFrom, dateTo, product;   // boxes 0..4 of the condition
    QString customerFilter, monthFilter;              // the two quick filters
    bool unapproved = false, negotiated = false, surcharged = false, noInvoice = false, unbilled = false;
    int order = 0;               // 0 by month, customer and number; 1 by number; 2 by sales number
};
struct BillingStatement {
    QString sql;
    db::Params params;
    // Where only the documents' own columns are searched and the list runs in an order of theirs:
    // its first 100 rows (of its first 100 documents), read with the same `params`. Else empty.
    QString firstSql;
};
BillingStatement BillingQueryStatement(const BillingQuery& q);
// Widths in twips of the query list's 25 columns.
QList<int> BillingQueryWidths();

// Whether the salesman listing of the print page has lines: priced lines (請款明細) sold between
// the dates whose salesman code or name contains `salesman`.
bool SalesmanLinesExist(db::Connection& c, const QString& dateFrom, const QString& dateTo, const QString& salesman);

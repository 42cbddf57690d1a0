#pragma once
// Pricing sales lines in place, without a billing document (batch pricing): the lines listed for a
// sale-date range, of every customer or of those whose code ends with a text, unpriced (批價 other
// than "Y") or priced; a listed line shows the customer's agreement price valid today in place of
// its own. Saving writes each chosen line's 單價, 小計 and 批價, remembers the price in the customer's
// agreement valid today and as the product's 銷貨牌價, all in one transaction. No billing document
// and no voucher is written. Throws db::Error.
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The grid's columns, in order.
enum BatchPricingColumn {
    kBatchSalesNo = 1, kBatchProduct, kBatchName, kBatchReams, kBatchBasis, kBatchLength, kBatchWidth, kBatchUnit,
    kBatchPrice, kBatchSubtotal, kBatchConfirm, kBatchChanged, kBatchCustomer, kBatchLine
};
const QStringList& BatchPricingHeadings();

struct BatchPricingFilter {
    QString from, to;     // RocDates, both included (text compare)
    QString customer;     // the codes that end with it; "" every customer
    bool priced = false;  // false: 批價 set and not "Y"; true: 批價 "Y"
    QString today;        // RocDate the agreements must be valid on
};
// One text row per line (the grid's 14 columns, 更改過 empty), by 銷貨單號, 序.
std::vector<QStringList> ReadBatchPricingLines(db::Connection& c, const BatchPricingFilter& filter);

// The customer's agreement price of the product valid on `today` (the agreement ending last, then
// starting last, then the highest 流水單號); nothing when there is none.
std::optional<double> AgreementPrice(db::Connection& c, const QString& customer, const QString& product, const QString& today);

// Saves the rows (grid rows of 14 texts) whose 更改過 is "Y" and, unless `priced`, whose 確認 is "Y",
// in grid order, in one transaction.
void SaveBatchPricing(db::Connection& c, const std::vector<QStringList>& rows, bool priced, const QString& today);

// The one customer whose 客戶代號, 客戶簡稱 or 索引簡碼 equals `text`: code and short name; nothing when
// none or several do.
std::optional<std::pair<QString, QString>> FindCustomerExactly(db::Connection& c, const QString& text);
// 請款年月 of the sales document (trimmed); "" when there is none.
QString SaleBillingMonth(db::Connection& c, const QString& salesNumber);
// The customer's priced sales (批價 "Y") of the product, newest first: 銷貨日期, 銷貨單號, 令數, 單價.
db::Rows ReadPriceHistory(db::Connection& c, const QString& customer, const QString& product);

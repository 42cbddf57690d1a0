#pragma once
// Bulk adjustment of the party price lists, without widgets: the listed products' new prices
// written into the price lists of all customers (or one grade, or one customer) or of all vendors
// (or one), the open priced lines of those products repriced, the touched billing or intake
// documents settled (re-totalled, voucher rebuilt) and the family's stamp written, all in one
// transaction.
//
//   family   price list (客戶 / 廠商)       columns set               lines repriced (計價單位)
//   Pound    牌價明細                      磅價, 令價, 日期            磅: 磅價, 單價
//   Ream     牌價明細_令                   折扣前令價, 折扣, 折扣後令價  令: 折扣前單價, 折扣, 單價
//   Heavy    牌價明細_令                   the same                  the same
//   Sheet    牌價明細_張                   折扣前張價, 折扣, 折扣後張價  張: 折扣前單價, 折扣, 單價
//   Other    牌價明細_其它                 單價, 日期                 none of 令, 張, 磅: 單價
//
// A line is open when nothing is received (paid) on it and no price was negotiated for it; it is
// repriced when its sales (purchase) document is dated in the range. A line that already carries
// an invoice number keeps its price: its invoice was issued on the old amounts.
#include "pricing/ProductBulkAdjust.h"
#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace pricing {

// How the areas that own the priced documents settle the ones a repricing touched: re-total each
// and rebuild its voucher, inside the caller's transaction. They get the whole set at once.
struct DocumentSettlers {
    std::function<void(db::Connection&, const std::set<QString>&)> billing;   // 銷貨出庫資料
    std::function<void(db::Connection&, const std::set<QString>&)> intake;    // 進料入庫資料
};

// 整批磅價調整時間, 整批令價調整時間 (ream and heavy paper), 整批張價調整時間, 整批其它調整時間.
QString PartyBulkStampColumn(BulkKind kind);
// The side's price list of the family and the price columns an adjustment sets (before 日期).
QString PartyPriceListTable(BulkKind kind, Side side);
QStringList PartyPriceListColumns(BulkKind kind);

struct PartyAdjustment {
    BulkKind kind = BulkKind::Ream;
    Side side = Side::Sales;
    QString grade;            // customers of this 等級 only (sales side); "" all
    QString party;            // one customer or vendor; "" all
    QString dateFrom;         // RocDate range of the source documents; an empty end reprices nothing
    QString dateTo;
    QString adjustmentDate;   // RocDate written to 日期
};

struct PartyAdjustResult {
    int linesRepriced = 0;
    int invoicedKept = 0;            // open lines left at their price because they are invoiced
    std::set<QString> documents;     // billing or intake documents settled
};

// Progress of a run: stage 0 the product rows, 1 the lines of the current product, 2 the documents.
using AdjustProgress = std::function<void(int stage, int value, int maximum)>;

// The whole adjustment in one transaction: the open lines of all the rows' products read at once,
// for each row the price-list rows that exist (none is added) and the product's open lines, then
// the touched documents settled together, then the stamp (only when there are rows). Throws on any failure, leaving everything as it was.
PartyAdjustResult ApplyPartyAdjustment(db::Connection& c, const PartyAdjustment& a, const std::vector<AdjustedProduct>& rows,
                                       const QString& stamp, const DocumentSettlers& settle,
                                       const AdjustProgress& progress = {});

// The amounts of a repriced line: 小計 = price x quantity, 稅額 and 合計 each from it at the rate
// (taken as a whole number, halves to even), every one rounded to a whole number, halves away from zero.
struct RepricedAmounts {
    double subtotal = 0, tax = 0, total = 0;
};
RepricedAmounts RepriceAmounts(double price, double quantity, double taxRate);

// The customer (Sales) or vendor whose code, short name or index code equals `entry` (code and
// short name, the first found); nothing when none does.
std::optional<std::pair<QString, QString>> FindPartyByEntry(db::Connection& c, Side side, const QString& entry);

// Registers the party bulk windows (both layouts of each family), which settle the documents
// they reprice through `settle`.
void RegisterPartyBulkForms(const DocumentSettlers& settle);

} // namespace pricing

#pragma once
// Bulk adjustment of the product master's list prices, without widgets: the products a selection
// lists per pricing family, the new prices proposed for them, and the apply that writes the
// listed prices of one side and the family's date stamp in one transaction.
//
//   kinds     unit listed            prices written (sales side / purchase side)
//   Sheet     張                     折扣前銷貨牌價, 銷貨牌價折扣, 銷貨牌價 / the 進貨 three
//   Ream      令                     the same
//   Heavy     令 (the category's)    the same, from the category's reference prices
//   Pound     磅                     每磅售價, 銷貨牌價 / 每磅進價, 進貨牌價
//   Other     none of 令, 張, 磅      銷貨牌價 / 進貨牌價
#include "db/Database.h"
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

namespace pricing {

enum class BulkKind { Sheet, Ream, HeavyPaper, Pound, Other };
enum class Side { Sales, Purchase };

// "銷貨" is the sales side, any other text the purchase side.
Side SideOfText(const QString& text);
// 紙品整批張價調整時間, 紙品整批令價調整時間 (ream and heavy paper), 紙品整批磅價調整時間, 紙品整批其它調整時間.
QString BulkStampColumn(BulkKind kind);
// The columns of 紙品資料 the apply writes, in the order of the grid's price columns.
QStringList BulkPriceColumns(BulkKind kind, Side side);
// The stamp of a run: the Gregorian date "YYYY/MM/DD", one blank and the time "hh:mm:ss".
QString BulkStampText(const QDateTime& when);

struct BulkSelection {
    Side side = Side::Sales;
    QString brandPrefix;     // 廠牌 begins with it (a product without a brand never matches)
    QString category;        // 類別 equals it
    QString nameFragment;    // 紙品名稱 contains it (a product without a name never matches)
    QString basisWeight;     // Sheet and Ream: 基重 equals its number
    QString size;            // Sheet, Ream, Pound, Other: "31*43" lists 31 x 43 and 43 x 31; no number: any size
    bool emptyMatchesAll = false;   // an empty brand or name applies no condition (also no brand, no name)
};

// At most 65536 products in 紙品代號 order, columns in the grid's order: 紙品代號, 紙品名稱, 廠牌,
// 長, 寬, 基重, 令重, then 計價單位, the three prices, 規格單位 (Sheet, Ream, Heavy) | 每磅X價,
// X牌價 (Pound) | X牌價 (Other), of the side selected.
db::Rows ListProductsForAdjustment(db::Connection& c, BulkKind kind, const BulkSelection& s);

// The area the typed size stands for in a product's size unit: L x W for 英吋, otherwise
// L x W / 142.4145299 rounded to six decimals.
double ReferenceArea(const QString& sizeUnit, double length, double width);

struct DiscountPrices {
    double list = 0;       // before discount
    double discount = 0;   // percent charged
    double net = 0;        // list x discount / 100, two decimals
};
// The prices a Sheet or Ream listing proposes: the typed price rounded to two decimals, or, when
// it is 0, the listed price scaled by the product's area over the reference area of the typed
// size; the typed discount; the net price. Throws std::domain_error when the typed price is 0
// and the reference area is 0.
DiscountPrices ProposeDiscountPrices(double listedPrice, double length, double width, const QString& sizeUnit,
                                     double typedPrice, double typedDiscount, double refLength, double refWidth);
// list x discount / 100 rounded to two decimals.
double NetListPrice(double list, double discount);

// One reference price of a category (紙品類別明細): size text, basis weight, ream price, 不調整.
struct HeavyReference {
    QString size;
    double basisWeight = 0;
    double reamPrice = 0;
    QString fixed;
};
// The category's reference rows (the category's row joined with its detail rows, a category
// without detail rows giving one empty reference), ordered by 不調整, 尺寸, 基重, empty first, then line.
std::vector<HeavyReference> ReadHeavyReferences(db::Connection& c, const QString& category);

// A listed ream product and its prices.
struct HeavyLine {
    double length = 0, width = 0, basisWeight = 0;
    QString sizeUnit;
    DiscountPrices prices;
    bool repriced = false;   // set when a reference fitted
};
// Whether the reference fits the product: same basis weight, and a standard size (31*43 or
// 2.6*3.6, either way round) or the product's own size either way round.
bool HeavyReferenceFits(const HeavyReference& ref, const HeavyLine& line);
// The product's new price before discount (the reference price, scaled by the product's area
// over the standard sheet of its size unit unless 不調整 is "Y") and its net price at its own
// discount. Every fitting reference applies in order, so the last one wins.
void RepriceHeavyLines(const std::vector<HeavyReference>& refs, std::vector<HeavyLine>& lines,
                       const std::function<void(int ref, int line)>& progress = {});

struct AdjustedProduct {
    QString product;
    std::vector<double> prices;   // in the order of BulkPriceColumns
};
// In one transaction: each product found by its code gets the side's price columns (a code that
// finds no product is skipped), then the family's stamp is written (the settings row added when
// there is none). Nothing is written when `lines` is empty. Returns the number of products
// written. Throws on any failure, leaving every product and the stamp as they were. `progress`
// hears of line r (from 1) of n before it is written.
int ApplyProductListPrices(db::Connection& c, BulkKind kind, Side side, const std::vector<AdjustedProduct>& lines,
                           const QString& stamp, const std::function<void(int r, int n)>& progress = {});

} // namespace pricing

#pragma once
// The party price lists without widgets: the table a pricing unit selects, a party's current
// price of a product, the write-back of a priced document, the company's default surcharges, and
// the price of a document line as each pricing path of sales, purchasing and billing takes it.
//
//   pricing::PriceRequest r;                       // a sale line picked into a billing document
//   r.party = customer; r.product = code; r.pricingUnit = "令"; r.lineUnit = "令";
//   r.quantity = 2.5; r.surcharges = {"10", "", "5", ""}; r.taxRate = 5;
//   pricing::LinePrice p = pricing::PriceLine(c, pricing::PricingPath::PickedSale, r);
//   // p.listPrice, p.discount, p.unitPrice, p.subtotal (surcharges applied), p.tax, p.total
//
// The paths do not compute alike; each is what its window does:
//   AutomaticSale   the sales save's automatic pricing: the list's net price; the percentage
//                   surcharges raise the subtotal of lines priced per ream or sheet (by 計價單位)
//   BulkAddSale     sales pricing's bulk add: the list's net price; the surcharges raise lines
//                   counted in 令 or 張 (by 單位); a line counted otherwise is charged its sheets
//   PickedSale      a line picked into sales pricing: list price x discount recomputed for lines
//                   priced per ream or sheet; amounts as BulkAddSale
//   AutomaticIntake the purchase save's automatic intake pricing: the list's net price, the
//                   quantity always 令數, no surcharge
//   IntakeLine      intake pricing's bulk add and an intake line entered from a purchase line:
//                   as AutomaticIntake, but only a line counted in 令 is charged 令數, others 張
// A pound price always gets the product's 每磅加價 (and on sales lines the line's 磅價加價) and
// gives the unit price 令重 x 磅價. Without a price-list row a line keeps the product's own list
// prices and the document line's own unit price.
#include "db/Database.h"
#include "db/Table.h"
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pricing {

enum class Party { Customer, Vendor };
enum class PriceFamily { Pound, Ream, Sheet, Other };

// "磅", "令", "張" (trimmed) and every other text, empty included.
PriceFamily FamilyOfUnit(const QString& pricingUnit);
// The unit text of a family ("磅", "令", "張", "其它").
QString UnitOfFamily(PriceFamily family);
// 客戶牌價明細, 客戶牌價明細_令, ..., 廠商牌價明細_其它.
QString PriceListTable(Party party, PriceFamily family);
// The eight party price lists, customers first, each side 磅, 令, 張, other units.
inline const db::WrittenTables kPartyPriceLists{"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它",
                                                "廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"};
// 客戶代號 / 廠商代號.
QString PartyColumn(Party party);
// "客戶" / "廠商".
QString PartyKindText(Party party);
// The family's price columns in table order: 磅價, 令價 | 折扣前令價, 折扣, 折扣後令價 | ... | 單價.
QStringList PriceColumns(PriceFamily family);

// One price-list row, its prices as numbers (an empty value reads 0).
struct PartyPrice {
    PriceFamily family = PriceFamily::Other;
    QString date;             // 日期
    double poundPrice = 0;    // 磅價 (pound family)
    double reamPrice = 0;     // 令價 (pound family)
    double listPrice = 0;     // 折扣前令價 / 折扣前張價
    double discount = 0;      // 折扣, percent charged (100 = none)
    double netPrice = 0;      // 折扣後令價 / 折扣後張價 / 單價
};

// The party's row for the product in the table of the unit's family: of several, the one with
// the latest 日期 (an empty 日期 the oldest). Codes are trimmed. nullopt when there is none: a
// row in another family's table (written before the product changed its unit) is not read.
std::optional<PartyPrice> ReadPartyPrice(db::Connection& c, Party party, const QString& partyCode,
                                         const QString& productCode, const QString& pricingUnit);
// ReadPartyPrice of several (product, pricing unit) pairs, read together (one round trip on a server).
std::vector<std::optional<PartyPrice>> ReadPartyPrices(db::Connection& c, Party party, const QString& partyCode,
                                                       const std::vector<std::pair<QString, QString>>& productUnits);
// ReadPartyPrices as statements to send with others, and the prices from what they gave.
std::vector<db::Command> PartyPricesRead(Party party, const QString& partyCode,
                                         const std::vector<std::pair<QString, QString>>& productUnits);
std::vector<std::optional<PartyPrice>> PartyPricesOf(const std::vector<std::pair<QString, QString>>& productUnits,
                                                     const std::vector<db::Rows>& rows);

// A priced document's price written back into the party's list of the line's unit: a row is added
// when there is none; a row dated on or before `documentDate` takes the prices and that date; a
// row dated later is left alone. Joins the caller's transaction.
void WriteBackPartyPrice(db::Connection& c, Party party, const QString& partyCode, const QString& productCode,
                         const QString& pricingUnit, const PartyPrice& prices, const QString& documentDate);

// The surcharges a sale line carries, as its text columns hold them (read by their leading number).
struct LineSurcharges {
    QString reamPercent;    // 令價加價: percent on the ream price
    QString poundAmount;    // 磅價加價: amount per pound
    QString smallPercent;   // 小量加價: small-quantity surcharge, percent
    QString baseQuantity;   // 基本量: sheets, carried only
    bool operator==(const LineSurcharges&) const = default;
};

// The company's defaults (the first row of 裁工加價資料); nullopt when it has no row.
std::optional<LineSurcharges> ReadSurchargeDefaults(db::Connection& c);
// Replaces every row by one in one transaction. A value is stored as the number it begins with;
// an empty value as nothing.
void WriteSurchargeDefaults(db::Connection& c, const LineSurcharges& s);

enum class PricingPath { AutomaticSale, BulkAddSale, PickedSale, AutomaticIntake, IntakeLine };

// A document line to price. The party is the customer on the sale paths, the vendor on the intake
// paths. The product's own values (每磅售價 or 每磅進價, 每磅加價, 令重, the list price before
// discount and its discount) are read from 紙品資料; a missing product reads 0.
struct PriceRequest {
    QString party;
    QString product;
    QString pricingUnit;           // the line's 計價單位: selects the price list
    QString lineUnit;              // the line's 單位: what the quantity is counted in
    double quantity = 0;           // 令數, rounded to 3 decimals before use
    double sheets = 0;             // 張: charged on lines counted in another unit
    double ownUnitPrice = 0;       // the line's own 單價, kept where the list has no row
    std::optional<double> reamWeight;   // the line's 令重; the product's when not given
    LineSurcharges surcharges;     // sale lines only
    double taxRate = 0;            // percent
    // When set, a failed read of the party's price list is handed to it and the line is priced as
    // one the list has no row for; else the failure goes on to the caller.
    std::function<void(const std::exception&)> listReadFailed;
};

struct LinePrice {
    bool fromList = false;          // a price-list row was used
    double quantity = 0;            // 令數 as priced
    double poundPrice = 0;          // 磅價
    double listPrice = 0;           // 折扣前單價
    double discount = 0;            // 折扣
    double unitPrice = 0;           // 單價
    double productPoundSurcharge = 0;   // 每磅加價 a pound line carries (0 on other lines)
    double subtotal = 0;            // 小計, whole units, surcharges applied
    double tax = 0;                 // 稅額 = rate / 100 x 小計, whole units
    double total = 0;               // 合計 = (rate / 100 + 1) x 小計, rounded by itself
    // The cutting mark of a sale line (裁): set when its surcharges of the unit are not blank;
    // nullopt on lines of another unit and on intake lines.
    std::optional<bool> surchargeMark;
};

LinePrice PriceLine(db::Connection& c, PricingPath path, const PriceRequest& request);

} // namespace pricing

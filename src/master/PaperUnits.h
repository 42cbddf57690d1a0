#pragma once
// Paper quantities every window and document computes alike: the ream weight and weight of a
// product from its size, basis weight and size unit, the reams of a document line, list prices
// from prices per pound, the product code layout and the standard heavy-paper sheets. Pure
// functions without database or widgets.
//
// A sheet size in 台尺 becomes a ream weight through a different constant in different windows;
// each keeps its own, because the weights and prices its users stored rest on it:
//   kTaiChiFactorProduct       142.4145     the product master: ReamWeight, ReamFigures
//   kTaiChiFactorCalculator    142.408      the ream-price calculator: ReamPriceFromPoundPrice
//   kInchesPerTaiChiConsignment  11.93      the consignment item window: ConsignmentReamWeight
//                                           (11.93 x 11.93, multiplied one after the other)
//   kSquareInchesPerSquareTaiChi 142.4145299  the ratio of the two standard sheet areas, with
//                                           which the bulk price adjustments turn inch areas into 台尺
//
// Numbers follow the display rule of the program: a value "rounded to a pattern" is its decimal
// form with 15 significant digits rounded to the pattern's decimals, halves away from zero
// (RoundTo, common/core/Text.h); the result is used as a number from then on.
#include "common/core/Text.h"
#include <QString>

// ---- constants -----------------------------------------------------------------------------------

inline constexpr int kSheetsPerReam = 500;
inline constexpr double kPoundsPerMetricTon = 2204.62;
inline constexpr double kTaiChiFactorProduct = 142.4145;
inline constexpr double kTaiChiFactorCalculator = 142.408;
inline constexpr double kInchesPerTaiChiConsignment = 11.93;
inline constexpr double kTaiChiBasisFactor = 0.00071117;   // after the 台尺 area factor
inline constexpr double kInchFactor = 0.71117;             // then / 1000
inline constexpr double kCentimetreFactor = 0.000110231;
inline constexpr double kSquareInchesPerSquareTaiChi = 142.4145299;
// The standard heavy-paper sheets: 31 x 43 inches and 2.6 x 3.6 台尺.
inline constexpr double kStandardAreaInches = 1333;
inline constexpr double kStandardAreaTaiChi = 9.36;

// The size units (SizeUnit), in the order the product master lists them.
inline const QString kInch = QStringLiteral("英吋");
inline const QString kTaiChi = QStringLiteral("台尺");
inline const QString kCentimetre = QStringLiteral("公分");

// ---- rounding ------------------------------------------------------------------------------------

// The decimals of a display pattern: "0.00" 2, "0.0" 1, "0" 0.
int PatternDecimals(const QString& pattern);

// ---- ream weight and weight ----------------------------------------------------------------------

// Pounds per ream of 500 sheets, unrounded, as the product master forms it: length x basis weight,
// then x width, then the unit's factor steps ("台尺" x 142.4145 x 0.00071117, "英吋" x 0.71117 / 1000,
// "公分" x 0.000110231). Any other unit (the empty text included) gives 0. The unit is taken trimmed.
double RawReamWeight(double length, double basisWeight, double width, const QString& sizeUnit);
// RawReamWeight rounded to `decimals` (the ream-weight pattern: 1 or 2).
double ReamWeight(double length, double basisWeight, double width, const QString& sizeUnit, int decimals);
// The consignment item window's ream weight: as ReamWeight, with 11.93 x 11.93 for 台尺.
double ConsignmentReamWeight(double length, double basisWeight, double width, const QString& sizeUnit,
                             int decimals);

// Whether a pricing unit counts by weight in kilograms ("斤", "公斤").
bool IsKiloUnit(const QString& pricingUnit);

// The ream weight and weight a product's entry fields give.
struct ReamFigures {
    double reamWeight = 0;   // 令重, pounds
    double weight = 0;       // 重量, metric tons per counting unit
};
// Not a roll: ReamWeight with `decimals`, weight = ream weight / 2204.62 rounded to 4 decimals.
// A roll: ream weight 1; weight 0.001 for "斤"/"公斤", otherwise 1 / 2204.62 to 7 decimals (0.0004536).
ReamFigures ComputeReamFigures(double length, double basisWeight, double width, const QString& sizeUnit, bool roll,
                               const QString& pricingUnit, int decimals);
// The weight of a ream weight the user typed: a roll of "斤"/"公斤" R / 1000 to 4 decimals, another
// roll R / 2204.62 to 7 decimals, no roll R / 2204.62 to 4 decimals.
double WeightFromReamWeight(double reamWeight, bool roll, const QString& pricingUnit);

// ---- prices --------------------------------------------------------------------------------------

// A list price from a price per pound: ream weight x price, rounded to 2 decimals.
double ListPriceFromPound(double reamWeight, double perPound);
// The recomputation of the ream weight derives the list prices for "磅" products only.
bool ListPriceFollowsReamWeight(const QString& pricingUnit);
// Enter in a per-pound price box derives the list price for "磅", "令" and "張" products.
bool ListPriceFollowsPoundPrice(const QString& pricingUnit);
// The ream-price calculator: sizes whose product is below 20 are 台尺 (with 142.408), others inches:
// P x B x 0.71117 / 1000 x L x W [x 142.408], rounded to 2 decimals.
double ReamPriceFromPoundPrice(double perPound, double basisWeight, double length, double width);

// ---- document lines ------------------------------------------------------------------------------

// ReamCount: reams + sheets / 500 (rounded to 3 decimals) for "磅" and "令"; sheets otherwise.
double ReamCount(double reams, double sheets, const QString& pricingUnit);
// The same for a line counted in reams whatever its unit: reams + sheets / 500 rounded to 3 decimals.
double ReamCount(double reams, double sheets);
// The sheets beyond `reams`, the whole reams taken out of a ream count: (reamCount - reams) x 500
// rounded to whole sheets, halves away from zero, as the decimal numbers give it: in binary 2.001
// less 2 is just below 0.001, and its half sheet would round down.
double SheetsBeyondReams(double reamCount, double reams);
// The tons of a line: its ReamCount times the weight of one ream (重量), rounded to 4 decimals. A
// line counted in sheets ("張") weighs its sheets / 500 reams; other units count as reams.
double LineTons(double reamCount, double weight, const QString& pricingUnit);

// ---- line amounts --------------------------------------------------------------------------------

// 小計 of a sales or purchase line: 單價 x 數量 rounded to 2 decimals.
double LineAmount(double unitPrice, double quantity);
// 小計 of a priced line (billing, intake): quantity x unit price rounded to whole units, then raised
// by each percentage surcharge that is not 0, 令價加價 first, then 小量加價: whole((p / 100 + 1) x 小計)
// each. Which quantity, and whether the surcharges apply, is the caller's rule.
double PricedSubtotal(double quantity, double unitPrice, double reamPercent = 0, double smallPercent = 0);
// 稅額 and 合計 of a priced line's 小計 at the party's invoice tax rate (percent): whole(rate / 100 x
// 小計) and whole((rate / 100 + 1) x 小計), each rounded by itself (合計 is not 小計 + 稅額).
struct LineTax {
    double tax = 0, total = 0;
};
LineTax TaxOfSubtotal(double subtotal, double ratePercent);
// 稅後金額 (合計) of a priced line once its document is totalled: TotalAfterTax (common/core/PricedDocument.h).

// ---- proposals on entry --------------------------------------------------------------------------

// "直絲" when the width is greater than the length, else "橫絲".
QString ProposedGrain(double length, double width);
// "英吋" when length x width is greater than 12, else "台尺" ("公分" is never proposed).
QString ProposedSizeUnit(double length, double width);

// ---- product code layout -------------------------------------------------------------------------

// A product code read by its layout: brand (1), category (2-3), an optional sub-class (4-5),
// 基重 x 10 (4), 長 x 100 (5), 寬 x 100 (5). A code of 17 characters (trimmed) has no sub-class;
// any other length is read at the 19-character positions. Positions count on the code as typed;
// a part beyond its end reads as 0. Numbers are rounded to 2 decimals.
struct ProductCodeParts {
    QString brand;      // character 1
    QString category;   // characters 2-3
    double basisWeight = 0, length = 0, width = 0;
};
ProductCodeParts ParseProductCode(const QString& code);

// ---- standard heavy-paper sheets -----------------------------------------------------------------

// Whether first x second, as a 15-digit decimal, is 1333 or 9.36.
bool IsStandardSheet(double first, double second);
// The standard area a sheet area is scaled against: 1333 from 20 on (inches), else 9.36 (台尺).
double StandardAreaFor(double area);

// A line's packing, as the sales line and the delivery notes show it: its sheets (reams x 500 +
// sheets) in bundles of `perBundle` sheets, "N束M張". Both whole numbers take halves to even; no
// bundle size gives "0束0張".
QString PackingText(double reams, double sheets, double perBundle);

/*
 * Computes paper weights, prices, counts and packing texts from plain numbers, keeping no state
 * between calls. RawReamWeight is the base of the product weights: ReamWeight rounds it, and
 * ComputeReamFigures divides that rounded figure into the weight per unit. Several functions round
 * at intermediate steps and go on with the rounded value, so merging or reordering steps can
 * change results. Unit texts are trimmed and then matched exactly.
 */
#include "master/PaperUnits.h"
#include "common/core/Text.h"
#include <cmath>

namespace {

// Jet's Val() of a text: its leading number, 0 when none.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    bool digit = false, point = false;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    for (; end < t.size(); ++end) {
        // Only ASCII digits count, so a full-width digit ends the number, as does a second point:
        // "12.5.3" reads as 12.5. No exponent is read, so "1e3" gives 1.
        if (t[end].isDigit() && t[end].unicode() < 128) digit = true;
        else if (t[end] == QLatin1Char('.') && !point) point = true;
        else break;
    }
    return digit ? t.left(end).toDouble() : 0.0;
}

// Characters `from` (1-based) to `to` of the text; what lies beyond its end is left out.
QString segment(const QString& text, int from, int to)
{
    return text.mid(from - 1, to - from + 1);
}

} // namespace

int PatternDecimals(const QString& pattern)
{
    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    return dot < 0 ? 0 : int(pattern.size()) - dot - 1;
}

double RawReamWeight(double length, double basisWeight, double width, const QString& sizeUnit)
{
    const QString unit = sizeUnit.trimmed();
    const double area = length * basisWeight * width;
    if (unit == kTaiChi) return area * kTaiChiFactorProduct * kTaiChiBasisFactor;
    if (unit == kInch) return area * kInchFactor / 1000;
    if (unit == kCentimetre) return area * kCentimetreFactor;
    return 0.0;
}

double ReamWeight(double length, double basisWeight, double width, const QString& sizeUnit, int decimals)
{
    // For 31 x 43 inches at basis weight 80, 106640 x 0.71117 / 1000 is 75.839, which gives 75.8
    // at one decimal.
    return RoundTo(RawReamWeight(length, basisWeight, width, sizeUnit), decimals);
}

double ConsignmentReamWeight(double length, double basisWeight, double width, const QString& sizeUnit, int decimals)
{
    const QString unit = sizeUnit.trimmed();
    if (unit != kTaiChi) return ReamWeight(length, basisWeight, width, unit, decimals);
    // The factor differs enough to show: 2.6 x 3.6 at basis weight 80 gives 75.79 here and 75.84
    // from ReamWeight, both at two decimals.
    const double raw = length * basisWeight * width * kInchesPerTaiChiConsignment * kInchesPerTaiChiConsignment *
                       kTaiChiBasisFactor;
    return RoundTo(raw, decimals);
}

bool IsKiloUnit(const QString& pricingUnit)
{
    const QString unit = pricingUnit.trimmed();
    return unit == QStringLiteral("斤") || unit == QStringLiteral("公斤");
}

ReamFigures ComputeReamFigures(double length, double basisWeight, double width, const QString& sizeUnit, bool roll,
                               const QString& pricingUnit, int decimals)
{
    ReamFigures f;
    // A roll ignores size and basis weight. Its figures equal what WeightFromReamWeight gives for
    // a roll of ream weight 1, so the two must change together.
    if (roll) {
        f.reamWeight = 1;
        f.weight = IsKiloUnit(pricingUnit) ? RoundTo(1.0 / 1000, 4) : RoundTo(1.0 / kPoundsPerMetricTon, 7);
        return f;
    }
    f.reamWeight = ReamWeight(length, basisWeight, width, sizeUnit, decimals);
    // The weight comes from the rounded ream weight, so it agrees with WeightFromReamWeight for
    // the displayed figure: 75.8 gives 0.0344.
    f.weight = RoundTo(f.reamWeight / kPoundsPerMetricTon, 4);
    return f;
}

double WeightFromReamWeight(double reamWeight, bool roll, const QString& pricingUnit)
{
    // The kilogram units matter for rolls only; otherwise the pricing unit has no influence.
    if (roll && IsKiloUnit(pricingUnit)) return RoundTo(reamWeight / 1000, 4);
    if (roll) return RoundTo(reamWeight / kPoundsPerMetricTon, 7);
    return RoundTo(reamWeight / kPoundsPerMetricTon, 4);
}

double ListPriceFromPound(double reamWeight, double perPound)
{
    return RoundTo(reamWeight * perPound, 2);
}

bool ListPriceFollowsReamWeight(const QString& pricingUnit)
{
    return pricingUnit.trimmed() == QStringLiteral("磅");
}

bool ListPriceFollowsPoundPrice(const QString& pricingUnit)
{
    const QString unit = pricingUnit.trimmed();
    return unit == QStringLiteral("磅") || unit == QStringLiteral("令") || unit == QStringLiteral("張");
}

double ReamPriceFromPoundPrice(double perPound, double basisWeight, double length, double width)
{
    double price = perPound * basisWeight * kInchFactor / 1000 * length * width;
    // The product of exactly 20 counts as inches, the same boundary as in StandardAreaFor.
    if (length * width < 20) price = price * kTaiChiFactorCalculator;
    return RoundTo(price, 2);
}

double ReamCount(double reams, double sheets, const QString& pricingUnit)
{
    const QString unit = pricingUnit.trimmed();
    if (unit == QStringLiteral("磅") || unit == QStringLiteral("令")) return ReamCount(reams, sheets);
    // For other units the reams are ignored, so the sheets must already be the whole quantity.
    return sheets;
}

// Reams are whole where they are typed; the sum is rounded once more only to give the double of its
// three-decimal value.
double ReamCount(double reams, double sheets) { return RoundTo(reams + RoundTo(sheets / kSheetsPerReam, 3), 3); }

double LineAmount(double unitPrice, double quantity) { return RoundTo(unitPrice * quantity, 2); }

double PricedSubtotal(double quantity, double unitPrice, double reamPercent, double smallPercent)
{
    // Each step starts from a whole number: 10.5 x 33 = 346.5 becomes 347, 5 percent makes it
    // 364.35 and so 364, and a further 2 percent gives 371.28 and so 371.
    double subtotal = RoundTo(quantity * unitPrice, 0);
    if (reamPercent != 0) subtotal = RoundTo((reamPercent / 100 + 1) * subtotal, 0);
    if (smallPercent != 0) subtotal = RoundTo((smallPercent / 100 + 1) * subtotal, 0);
    return subtotal;
}

LineTax TaxOfSubtotal(double subtotal, double ratePercent)
{
    return {RoundTo(ratePercent / 100 * subtotal, 0), RoundTo((ratePercent / 100 + 1) * subtotal, 0)};
}

double SheetsBeyondReams(double reamCount, double reams)
{
    // The difference at the decimals the ream count's 15 digits reach, where its binary error has
    // no part: 2.001 less 2 is 0.001 again, 1.2345 less 1 stays 0.2345.
    const double size = std::fabs(reamCount);
    // A size of 2.001 has one digit before the point and leaves 14 decimals; 123.456 leaves 12.
    // Sizes below 1 take 15 directly, which also keeps zero away from log10.
    const int decimals = size < 1 ? 15 : size < 1e15 ? 14 - int(std::floor(std::log10(size))) : 0;
    return RoundTo(RoundTo(reamCount - reams, decimals) * kSheetsPerReam, 0);
}

double LineTons(double reamCount, double weight, const QString& pricingUnit)
{
    // 250 sheets at a ream weight of 0.0344 tons are 0.5 reams and weigh 0.0172.
    const double reams = pricingUnit.trimmed() == QStringLiteral("張") ? reamCount / kSheetsPerReam : reamCount;
    return RoundTo(reams * weight, 4);
}

QString ProposedGrain(double length, double width)
{
    // A square sheet falls to "橫絲", since the comparison is strict.
    return width > length ? QStringLiteral("直絲") : QStringLiteral("橫絲");
}

QString ProposedSizeUnit(double length, double width)
{
    return length * width > 12 ? kInch : kTaiChi;
}

ProductCodeParts ParseProductCode(const QString& code)
{
    ProductCodeParts p;
    p.brand = code.left(1);
    p.category = code.mid(1, 2);
    // Trimming serves the length test only; the parts are cut from the untrimmed code, so a
    // leading blank shifts them all. "A0108000310004300" has 17 characters and gives brand "A",
    // category "01", basis weight 80, length 31 and width 43.
    const bool short17 = code.trimmed().size() == 17;
    const int start = short17 ? 4 : 6;
    p.basisWeight = RoundTo(leadingNumber(segment(code, start, start + 3)) / 10, 2);
    p.length = RoundTo(leadingNumber(segment(code, start + 4, start + 8)) / 100, 2);
    p.width = RoundTo(leadingNumber(segment(code, start + 9, start + 13)) / 100, 2);
    return p;
}

bool IsStandardSheet(double first, double second)
{
    // Rounding removes the binary error of products such as 2.6 x 3.6 before the exact comparison.
    // Only the area is tested, so both orientations pass.
    const double area = RoundTo(first * second, 12);
    return area == kStandardAreaInches || area == kStandardAreaTaiChi;
}

double StandardAreaFor(double area)
{
    return area >= 20 ? kStandardAreaInches : kStandardAreaTaiChi;
}

QString PackingText(double reams, double sheets, double perBundle)
{
    const double per = std::nearbyint(perBundle);
    // Bundle sizes that round to zero, 0.5 included, stop here before the division.
    if (per == 0) return QStringLiteral("0束0張");
    const double total = std::nearbyint(sheets + reams * kSheetsPerReam);
    // 2 reams and 120 sheets in bundles of 250 are 1120 sheets: 4 full bundles and 120 left,
    // "4束120張".
    const double bundles = std::trunc(total / per) + 0.0;   // no "-0"
    return NumberToText(bundles) + QStringLiteral("束") + NumberToText(total - bundles * per) + QStringLiteral("張");
}

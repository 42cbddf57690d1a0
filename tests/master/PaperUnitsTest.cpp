// The paper quantities: rounding, ream weight and weight per size unit, the roll rule, list prices,
// the ream-price calculator, reams of a line, the code layout, the standard sheets and the
// same-basis-weight adjustment of a price grid.
#include "master/PaperCategories.h"
#include "master/PaperUnits.h"
#include "TestText.h"
#include <gtest/gtest.h>

namespace {

// The value is first taken at fifteen significant digits. In binary 2.675 lies just below the half
// and would round to 2.67; its fifteen-digit form is exactly 2.675 and gives 2.68. Negative halves
// move away from zero as well, so -2.5 becomes -3.
TEST(PaperUnits, RoundsTheFifteenDigitFormHalfAwayFromZero)
{
    struct Case { double value; int decimals; double expected; } cases[] = {
        {2.675, 2, 2.68},   {2.665, 2, 2.67},  {-2.675, 2, -2.68}, {2.5, 0, 3},        {3.5, 0, 4},
        {-2.5, 0, -3},      {1312.83, 0, 1313}, {0.00045359, 7, 0.0004536}, {75.8391688, 1, 75.8},
        {1.005, 2, 1.01},   {0.0004, 3, 0},    {999.995, 2, 1000}, {0, 2, 0},          {12345678.125, 2, 12345678.13},
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(RoundTo(k.value, k.decimals), k.expected) << k.value << " to " << k.decimals;
    // The number of decimals is the number of digits after the point in the pattern, 0 when there
    // is no point.
    EXPECT_EQ(PatternDecimals(S("0.00")), 2);
    EXPECT_EQ(PatternDecimals(S("0.0")), 1);
    EXPECT_EQ(PatternDecimals(S("0")), 0);
}

// The worked values of the product master, and the odd units: an empty or unknown unit weighs 0.
TEST(PaperUnits, ReamWeightAndWeightPerSizeUnit)
{
    struct Case {
        const char* unit;
        double length, width, basis;
        // Applies to the ream weight only; the weight per unit is the same 0.0344 with one decimal
        // or two.
        int decimals;
        // The ream weight is in pounds and this is the same in tonnes to four places: 43.56 pounds
        // are 0.019758 t, so 0.0198. The 公分 case gives 75.79 instead of 75.84 because 78.7 x 109.2
        // is slightly smaller than 31 x 43 inches.
        double reamWeight, weight;
    } cases[] = {
        {"英吋", 31, 43, 80, 2, 75.84, 0.0344},   {"英吋", 31, 43, 80, 1, 75.8, 0.0344},
        {"台尺", 2.6, 3.6, 80, 2, 75.84, 0.0344}, {"公分", 78.7, 109.2, 80, 2, 75.79, 0.0344},
        {"英吋", 25, 35, 70, 2, 43.56, 0.0198},   {"台尺", 3, 4, 120, 2, 145.84, 0.0662},
        {"", 31, 43, 80, 2, 0, 0},                {"吋", 31, 43, 80, 2, 0, 0},
        {" 英吋 ", 31, 43, 80, 2, 75.84, 0.0344}, {"英吋", 0, 43, 80, 2, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.unit) + " " + std::to_string(k.length) + "x" + std::to_string(k.width));
        // The basis weight goes between length and width, unlike the order in the table above. All
        // are plain numbers, so a swap would compile unnoticed.
        const ReamFigures f = ComputeReamFigures(k.length, k.basis, k.width, S(k.unit), false, S("令"), k.decimals);
        EXPECT_DOUBLE_EQ(f.reamWeight, k.reamWeight);
        EXPECT_DOUBLE_EQ(f.weight, k.weight);
    }
    // The raw figure is compared within a tolerance because it is not rounded; rounding to two
    // decimals happens later and gives 75.84.
    EXPECT_NEAR(RawReamWeight(31, 80, 43, S("英吋")), 75.8391688, 1e-9);
    EXPECT_NEAR(RawReamWeight(3, 120, 4, S("台尺")), 145.84452475, 1e-8);
}

// For a roll the size is ignored: the same 31 x 43 sheet of 80 would weigh 75.84 as a ream, but
// here the ream weight is 1. 斤 and 公斤 both count as a kilogram, 0.001 t, and every other unit
// tried, even an empty one, as a pound.
TEST(PaperUnits, ARollWeighsOneCountingUnit)
{
    struct Case { const char* unit; double weight; } cases[] = {
        {"斤", 0.001}, {"公斤", 0.001}, {"磅", 0.0004536}, {"令", 0.0004536}, {"", 0.0004536},
    };
    for (const Case& k : cases) {
        const ReamFigures f = ComputeReamFigures(31, 80, 43, S("英吋"), true, S(k.unit), 2);
        EXPECT_DOUBLE_EQ(f.reamWeight, 1) << k.unit;
        EXPECT_DOUBLE_EQ(f.weight, k.weight) << k.unit;
    }
    // A ream weight the user typed is taken as it is.
    EXPECT_DOUBLE_EQ(WeightFromReamWeight(50, true, S("公斤")), 0.05);
    // Rolls keep seven decimals, sheets four. Four decimals here would turn 0.0226796 into 0.0227.
    EXPECT_DOUBLE_EQ(WeightFromReamWeight(50, true, S("磅")), 0.0226796);
    EXPECT_DOUBLE_EQ(WeightFromReamWeight(75.8391, false, S("磅")), 0.0344);
}

// The consignment item window keeps its own 台尺 constant (11.93 squared).
TEST(PaperUnits, TheConsignmentWindowWeighsTaiChiSizesItsOwnWay)
{
    // 2.6 x 3.6 is 9.36, and times 11.93 squared (142.3249) that is about 1332.16 square inches
    // instead of 1333. This makes 75.79 against the general 75.84. Inch sizes have no such
    // difference.
    EXPECT_DOUBLE_EQ(ConsignmentReamWeight(2.6, 80, 3.6, S("台尺"), 2), 75.79);
    EXPECT_DOUBLE_EQ(ReamWeight(2.6, 80, 3.6, S("台尺"), 2), 75.84);
    EXPECT_DOUBLE_EQ(ConsignmentReamWeight(31, 100, 43, S("英吋"), 2), 94.8);
    EXPECT_DOUBLE_EQ(ConsignmentReamWeight(31, 100, 43, S(""), 2), 0);
}

TEST(PaperUnits, ListPricesFromPricesPerPound)
{
    EXPECT_DOUBLE_EQ(ListPriceFromPound(75.84, 32.5), 2464.8);
    // A changed ream weight alters the list price for 磅 but not for 令, whereas a changed price per
    // pound alters it for 磅, 令 and 張.
    EXPECT_TRUE(ListPriceFollowsReamWeight(S("磅")));
    EXPECT_FALSE(ListPriceFollowsReamWeight(S("令")));
    for (const char* unit : {"磅", "令", "張"}) EXPECT_TRUE(ListPriceFollowsPoundPrice(S(unit))) << unit;
    EXPECT_FALSE(ListPriceFollowsPoundPrice(S("公斤")));
}

// The calculator takes sizes below an area of 20 as 台尺 with 142.408, others as inches.
TEST(PaperUnits, TheReamPriceCalculator)
{
    // 4 x 5 has an area of exactly 20 and is already taken as inches, hence only 11.38. The area
    // 9.36 becomes 1332.94 square inches, so its price is 758.36 and not the 758.39 of 31 x 43.
    struct Case { double p, b, l, w, price; } cases[] = {
        {10, 80, 31, 43, 758.39}, {10, 80, 2.6, 3.6, 758.36}, {10, 80, 4, 5, 11.38}, {0, 80, 31, 43, 0}, {10, 80, 0, 0, 0},
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(ReamPriceFromPoundPrice(k.p, k.b, k.l, k.w), k.price) << k.l << "x" << k.w;
}

TEST(PaperUnits, ReamsOfALine)
{
    // Loose sheets are five-hundredths of a ream: 2 + 250 / 500 = 2.5. For 張 the sheet number
    // itself is the count, and for 公斤 the sheets add nothing.
    EXPECT_DOUBLE_EQ(ReamCount(2, 250, S("令")), 2.5);
    EXPECT_DOUBLE_EQ(ReamCount(2, 250, S("張")), 250);
    EXPECT_DOUBLE_EQ(ReamCount(1, 1, S("磅")), 1.002);
    EXPECT_DOUBLE_EQ(ReamCount(1, 1, S("公斤")), 1);
}

// 500 sheets of a 0.043 t ream weigh 0.043 t, not 500 reams' 21.5 t; other units count as reams.
TEST(PaperUnits, TonsOfALine)
{
    const struct {
        double count, weight;
        const char* unit;
        double tons;
    } cases[] = {{500, 0.043, "張", 0.043}, {300, 0.0272, "張", 0.0163}, {2.5, 0.0272, "令", 0.068}, {2.5, 0.0272, "磅", 0.068},
                 {12, 0.5, "包", 6},        {-250, 0.04, "張", -0.02},    {3, 0, "令", 0}};
    // Tons are rounded to four decimals: 300 x 0.0272 / 500 = 0.01632 gives 0.0163. A negative
    // count keeps its sign.
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(LineTons(k.count, k.weight, S(k.unit)), k.tons) << k.count << k.unit;
}

// A priced line's whole amount, tax and total: halves away from zero, also where the rate is a binary
// fraction just below its decimal, and below zero.
TEST(PaperUnits, PricedAmountsAndTaxRoundHalvesAwayFromZero)
{
    const struct {
        // The two surcharges, ream and small, are percentages like the tax rate.
        double quantity, price, ream, small, rate;
        double subtotal, tax, total;
    } cases[] = {
        {1, 10, 0, 0, 5, 10, 1, 11},            // 0.5, 10.5
        {1, 1234, 0, 0, 5, 1234, 62, 1296},     // 61.7, 1295.7
        {3, 12.4, 0, 0, 5, 37, 2, 39},          // 37.2; 1.85, 38.85
        {0.5, 3, 0, 0, 5, 2, 0, 2},             // 1.5; 0.1, 2.1
        {1, 10, 0, 0, 15, 10, 2, 12},           // 1.5 is 1.4999999999999998 in binary
        {-1, 10, 0, 0, 5, -10, -1, -11},
        {2.5, 101, 10, 5, 5, 292, 15, 307},     // 252.5, 278.3, 291.9; 14.6, 306.6
        {1.5, 333, 0, 0, 5, 500, 25, 525},      // 499.5; 25, 525
        {1.5, 333, 10, 0, 5, 550, 28, 578},     // 499.5, 550; 27.5, 577.5
    };
    for (const auto& k : cases) {
        // Rounds to whole amounts after every step. 1.5 x 333 = 499.5 becomes 500, and 10 percent
        // more is 550; rounding once at the end would give 549.
        const double subtotal = PricedSubtotal(k.quantity, k.price, k.ream, k.small);
        EXPECT_DOUBLE_EQ(subtotal, k.subtotal) << k.quantity << " x " << k.price;
        // Tax starts from the rounded subtotal: 37.2 has become 37, so the tax is 1.85, rounded to
        // 2.
        const LineTax t = TaxOfSubtotal(subtotal, k.rate);
        EXPECT_DOUBLE_EQ(t.tax, k.tax) << k.quantity << " x " << k.price;
        EXPECT_DOUBLE_EQ(t.total, k.total) << k.quantity << " x " << k.price;
    }
}

TEST(PaperUnits, EntryProposals)
{
    // 3 x 4 is the largest size tried that is still proposed as 台尺; 3.1 x 4 is already 英吋.
    EXPECT_EQ(ProposedSizeUnit(3, 4), S("台尺"));
    EXPECT_EQ(ProposedSizeUnit(3.1, 4), S("英吋"));
    EXPECT_EQ(ProposedSizeUnit(31, 43), S("英吋"));
    EXPECT_EQ(ProposedGrain(31, 43), S("直絲"));
    EXPECT_EQ(ProposedGrain(43, 31), S("橫絲"));
    // Equal sides count as 橫絲, so 直絲 needs a length below the width.
    EXPECT_EQ(ProposedGrain(31, 31), S("橫絲"));
}

// A code is brand (1), category (2), sub-class (2), basis weight in tenths (4), length and width
// in hundredths (5 each). "0705" reads as 70.5 and "02500" as 25. At 17 characters the sub-class
// is absent and the numbers start two places earlier.
TEST(PaperUnits, ProductCodeLayout)
{
    struct Case {
        const char* code;
        const char* brand;
        const char* category;
        double basis, length, width;
    } cases[] = {
        {"A0108000310004300", "A", "01", 80, 31, 43},     // 17 characters: no sub-class
        {"A011208000310004300", "A", "01", 80, 31, 43},   // 19 characters
        {"B02XX07050250003500", "B", "02", 70.5, 25, 35},
        {"C03AA08000", "C", "03", 80, 0, 0},              // 10 characters: read at the 19 positions
        {"C03AA0800003", "C", "03", 80, 0.03, 0},          // a part partly beyond the end
        {"", "", "", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const ProductCodeParts p = ParseProductCode(S(k.code));
        EXPECT_EQ(p.brand, S(k.brand));
        EXPECT_EQ(p.category, S(k.category));
        EXPECT_DOUBLE_EQ(p.basisWeight, k.basis);
        EXPECT_DOUBLE_EQ(p.length, k.length);
        EXPECT_DOUBLE_EQ(p.width, k.width);
    }
}

TEST(PaperUnits, StandardSheets)
{
    EXPECT_TRUE(IsStandardSheet(31, 43));
    EXPECT_TRUE(IsStandardSheet(43, 31));
    EXPECT_TRUE(IsStandardSheet(2.6, 3.6));
    EXPECT_FALSE(IsStandardSheet(25, 35));
    EXPECT_DOUBLE_EQ(StandardAreaFor(20), 1333);
    EXPECT_DOUBLE_EQ(StandardAreaFor(19.99), 9.36);
}

std::vector<std::vector<QString>> grid(std::initializer_list<std::initializer_list<const char*>> rows)
{
    std::vector<std::vector<QString>> out;
    for (const auto& r : rows) {
        std::vector<QString> line;
        for (const char* c : r) line.push_back(S(c));
        out.push_back(line);
    }
    return out;
}

// The worked example: the active 31*43 line of basis weight 250 reprices the other lines of 250.
TEST(PaperUnits, SameBasisWeightAdjustmentScalesByArea)
{
    auto lines = grid({{"31*43", "250", "2000", "4", ""},
                       {"25*35", "250", "1", "1", ""},
                       {"24*36", "250", "1", "1", ""},
                       {"25*35", "250", "7", "7", "Y"},
                       {"2*3", "250", "1", "1", ""},
                       {"31*43", "300", "9", "9", ""},
                       {"28*40", "250", "1", "1", "y"},
                       {"2.6*3.6", "250", "1", "1", ""},
                       {"", "250", "5", "5", ""}});
    ASSERT_TRUE(AdjustSameBasisWeight(lines, 0));
    const char* expected[][2] = {{"2000", "4"}, {"1313", "3"}, {"1296", "3"}, {"7", "7"}, {"1282", "3"},
                                 {"9", "9"},   {"1680", "3"}, {"2000", "4"}, {"0", "0"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i][2], S(expected[i][0])) << "line " << i + 1;
        EXPECT_EQ(lines[i][3], S(expected[i][1])) << "line " << i + 1;
    }
}

TEST(PaperUnits, SameBasisWeightAdjustmentNeedsAnExactReferenceSize)
{
    for (const char* size : {"31×43", "31＊43", "31 *43", "25*35"}) {
        auto lines = grid({{size, "250", "2000", "4.5", ""}, {"25*35", "250", "1", "1", ""}});
        EXPECT_FALSE(AdjustSameBasisWeight(lines, 0)) << size;
        EXPECT_EQ(lines[1][2], S("1"));
    }
    auto lines = grid({{"43*31 ", "250", "2000", "4.5", ""}, {"31*43", "250", "1", "1", ""}});
    EXPECT_TRUE(AdjustSameBasisWeight(lines, 0));
    EXPECT_EQ(lines[1][2], S("2000"));
    EXPECT_EQ(lines[1][3], S("5"));
}

} // namespace

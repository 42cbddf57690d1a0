// The price of a party's product through each pricing path, the write-back date rule and the
// surcharge defaults, called directly on both engines.
#include "PricingFixture.h"
#include "pricing/PriceLookup.h"

using namespace pricing;
using namespace pt;

namespace {

class PriceLookupTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A product priced by the pound, by the ream, by the sheet and by another unit; one without
        // any list row; one that moved from 令 to 張 after its ream row was written.
        addProduct(c(), S("P磅"), {{"計價單位", S("磅")}, {"令重", 20.0}, {"每磅售價", 9.0}, {"每磅進價", 8.0},
                                  {"每磅加價", 0.5}});
        addProduct(c(), S("P令"), {{"計價單位", S("令")}, {"令重", 40.0}, {"折扣前銷貨牌價", 1000.0},
                                  {"銷貨牌價折扣", 95.0}, {"銷貨牌價", 950.0}, {"折扣前進貨牌價", 800.0},
                                  {"進貨牌價折扣", 90.0}, {"進貨牌價", 720.0}});
        addProduct(c(), S("P張"), {{"計價單位", S("張")}, {"折扣前銷貨牌價", 2.5}, {"銷貨牌價折扣", 100.0}});
        addProduct(c(), S("P包"), {{"計價單位", S("包")}, {"銷貨牌價", 300.0}});
        addProduct(c(), S("P改"), {{"計價單位", S("張")}, {"折扣前銷貨牌價", 2.2}, {"銷貨牌價折扣", 100.0}});

        addPrice(c(), "客戶牌價明細", S("C1"), S("P磅"), {10, 200}, S("1130101"));
        addPrice(c(), "客戶牌價明細_令", S("C1"), S("P令"), {1000, 90, 900}, S("1130101"));
        addPrice(c(), "客戶牌價明細_張", S("C1"), S("P張"), {2, 80, 1.6}, S("1130101"));
        addPrice(c(), "客戶牌價明細_其它", S("C1"), S("P包"), {250}, S("1130101"));
        addPrice(c(), "客戶牌價明細_令", S("C1"), S("P改"), {1200, 90, 1080}, S("1120101"));
        // A net price typed by hand that differs from list x discount.
        addPrice(c(), "客戶牌價明細_令", S("C3"), S("P令"), {1000, 90, 905}, S("1130101"));
        addPrice(c(), "廠商牌價明細", S("V1"), S("P磅"), {7, 140}, S("1130101"));
        addPrice(c(), "廠商牌價明細_令", S("V1"), S("P令"), {800, 90, 720}, S("1130101"));
    }
};

struct LineCase {
    const char* what;
    PricingPath path;
    const char* party;
    const char* product;
    const char* pricingUnit;
    const char* lineUnit;
    double quantity, sheets, ownPrice;
    LineSurcharges surcharges;
    bool fromList;
    double pound, list, discount, unit, subtotal, tax, total;
};

TEST_F(PriceLookupTest, EachPathPricesALineAsItsWindowDoes)
{
    using P = PricingPath;
    const LineSurcharges none;
    const LineSurcharges cut{S("10"), S(""), S("5"), S("")};
    const LineSurcharges perPound{S(""), S("1"), S(""), S("")};
    const LineCase cases[] = {
        // List pound price + product surcharge + line surcharge; ream price from the ream weight.
        {"auto pound", P::AutomaticSale, "C1", "P磅", "磅", "令", 4, 0, 0, perPound, true, 11.5, 0, 0, 230, 920, 46, 966},
        // No list row: the product's pound price, each surcharge once.
        {"auto pound no row", P::AutomaticSale, "C2", "P磅", "磅", "令", 4, 0, 0, perPound, false, 10.5, 0, 0, 210, 840, 42, 882},
        // Stored net price; both percentages raise the subtotal, each rounded.
        {"auto ream", P::AutomaticSale, "C1", "P令", "令", "令", 2.5, 0, 0, cut, true, 0, 1000, 90, 900, 2599, 130, 2729},
        // Another unit: the list's unit price, no surcharge.
        {"auto other", P::AutomaticSale, "C1", "P包", "包", "包", 3, 0, 280, cut, true, 0, 0, 0, 250, 750, 38, 788},
        {"auto other no row", P::AutomaticSale, "C2", "P包", "包", "包", 3, 0, 280, none, false, 0, 0, 0, 280, 840, 42, 882},
        // No ream row: the product's list price and discount, the line's own unit price.
        {"auto ream no row", P::AutomaticSale, "C2", "P令", "令", "令", 1, 0, 880, none, false, 0, 1000, 95, 880, 880, 44, 924},
        // The stored net price against list x discount.
        {"auto typed net", P::AutomaticSale, "C3", "P令", "令", "令", 1, 0, 0, none, true, 0, 1000, 90, 905, 905, 45, 950},
        {"picked typed net", P::PickedSale, "C3", "P令", "令", "令", 1, 0, 0, none, true, 0, 1000, 90, 900, 900, 45, 945},
        {"picked ream", P::PickedSale, "C1", "P令", "令", "令", 3, 0, 0, cut, true, 0, 1000, 90, 900, 3119, 156, 3275},
        // Without a row a picked ream line takes the product's list price x discount.
        {"picked ream no row", P::PickedSale, "C2", "P令", "令", "令", 1, 0, 880, none, false, 0, 1000, 95, 950, 950, 48, 998},
        {"picked pound", P::PickedSale, "C1", "P磅", "磅", "令", 2, 0, 0, perPound, true, 11.5, 0, 0, 230, 460, 23, 483},
        {"picked sheet", P::PickedSale, "C1", "P張", "張", "張", 500, 0, 0, none, true, 0, 2, 80, 1.6, 800, 40, 840},
        // A line counted in another unit is charged its sheets, without surcharge.
        {"bulk counted in 件", P::BulkAddSale, "C1", "P令", "令", "件", 2, 3, 0, cut, true, 0, 1000, 90, 900, 2700, 135, 2835},
        // Surcharges go by the line's unit, whatever the pricing unit.
        {"bulk other in 令", P::BulkAddSale, "C1", "P包", "包", "令", 2, 0, 0, cut, true, 0, 0, 0, 250, 578, 29, 607},
        {"bulk pound", P::BulkAddSale, "C1", "P磅", "磅", "令", 2, 0, 0, none, true, 10.5, 0, 0, 210, 420, 21, 441},
        // Intake: the vendor's list, the product's pound surcharge, no line surcharge.
        {"intake auto ream", P::AutomaticIntake, "V1", "P令", "令", "令", 2, 0, 0, none, true, 0, 800, 90, 720, 1440, 72, 1512},
        {"intake auto pound", P::AutomaticIntake, "V1", "P磅", "磅", "令", 2, 0, 0, perPound, true, 7.5, 0, 0, 150, 300, 15, 315},
        {"intake auto in 張", P::AutomaticIntake, "V1", "P令", "令", "張", 2, 1000, 0, none, true, 0, 800, 90, 720, 1440, 72, 1512},
        {"intake line in 張", P::IntakeLine, "V1", "P令", "令", "張", 2, 1000, 0, none, true, 0, 800, 90, 720, 720000, 36000, 756000},
        {"intake line no row", P::IntakeLine, "V2", "P磅", "磅", "令", 1, 0, 0, none, false, 8.5, 0, 0, 170, 170, 9, 179},
        // A product whose unit moved from 令 to 張: its old ream row does not price a sheet line...
        {"unit changed, new unit", P::AutomaticSale, "C1", "P改", "張", "張", 500, 0, 2, none, false, 0, 2.2, 100, 2, 1000, 50, 1050},
        // ...while a line recorded in 令 before the change still finds the ream row.
        {"unit changed, old line", P::AutomaticSale, "C1", "P改", "令", "令", 1, 0, 0, none, true, 0, 1200, 90, 1080, 1080, 54, 1134},
        // A product missing from the master prices from the list alone.
        {"missing product", P::AutomaticSale, "C1", "P無", "令", "令", 1, 0, 50, none, false, 0, 0, 0, 50, 50, 3, 53},
    };
    for (const LineCase& k : cases) {
        PriceRequest r;
        r.party = S(k.party);
        r.product = S(k.product);
        r.pricingUnit = S(k.pricingUnit);
        r.lineUnit = S(k.lineUnit);
        r.quantity = k.quantity;
        r.sheets = k.sheets;
        r.ownUnitPrice = k.ownPrice;
        r.surcharges = k.surcharges;
        r.taxRate = 5;
        const LinePrice p = PriceLine(c(), k.path, r);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(p.fromList, k.fromList);
        EXPECT_DOUBLE_EQ(p.poundPrice, k.pound);
        EXPECT_DOUBLE_EQ(p.listPrice, k.list);
        EXPECT_DOUBLE_EQ(p.discount, k.discount);
        EXPECT_DOUBLE_EQ(p.unitPrice, k.unit);
        EXPECT_DOUBLE_EQ(p.subtotal, k.subtotal);
        EXPECT_DOUBLE_EQ(p.tax, k.tax);
        EXPECT_DOUBLE_EQ(p.total, k.total);
    }
}

// A ream price from a pound price and a ream weight whose binary product lies just below a half cent
// (54.3 x 33.5 is held as 1819.04999999999995) rounds to the cent above, as the decimal product does.
TEST_F(PriceLookupTest, AReamPriceFromAPoundPriceRoundsTheDecimalProduct)
{
    addProduct(c(), S("P重"), {{"計價單位", S("磅")}, {"令重", 54.3}, {"每磅進價", 30.0}, {"每磅加價", 1.5}});
    addProduct(c(), S("P輕"), {{"計價單位", S("磅")}, {"令重", 20.3}, {"每磅售價", 10.0}, {"每磅加價", 1.0}});
    addProduct(c(), S("P粗"), {{"計價單位", S("磅")}, {"令重", 30.25}, {"每磅售價", 10.0}, {"每磅加價", 1.0}});
    addPrice(c(), "廠商牌價明細", S("V1"), S("P重"), {32, 0}, S("1130101"));
    addPrice(c(), "客戶牌價明細", S("C1"), S("P粗"), {12.5, 0}, S("1130101"));
    const struct {
        PricingPath path;
        const char *party, *product, *lineSurcharge;
        double pound, unit;
    } cases[] = {
        {PricingPath::AutomaticIntake, "V1", "P重", "", 33.5, 1819.05},   // the list's 32 and the product's 1.5
        {PricingPath::PickedSale, "C2", "P輕", "0.5", 11.5, 233.45},      // no row: 10, 1 and the line's 0.5
        {PricingPath::BulkAddSale, "C1", "P粗", "0.5", 14, 423.5},        // the list's 12.5, 1 and 0.5
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.product);
        PriceRequest r;
        r.party = S(k.party);
        r.product = S(k.product);
        r.pricingUnit = S("磅");
        r.lineUnit = S("令");
        r.quantity = 1;
        r.surcharges.poundAmount = S(k.lineSurcharge);
        const LinePrice p = PriceLine(c(), k.path, r);
        EXPECT_DOUBLE_EQ(p.poundPrice, k.pound);
        EXPECT_DOUBLE_EQ(p.unitPrice, k.unit);
        EXPECT_DOUBLE_EQ(p.listPrice, 0);
        EXPECT_DOUBLE_EQ(p.discount, 0);
    }
}

TEST_F(PriceLookupTest, PoundLinesCarryTheProductSurchargeAndSaleLinesTheirMark)
{
    PriceRequest r;
    r.party = S("C1");
    r.product = S("P磅");
    r.pricingUnit = S("磅");
    r.lineUnit = S("令");
    r.quantity = 1;
    r.surcharges.reamPercent = S("0");   // a surcharge of 0 is not blank
    LinePrice p = PriceLine(c(), PricingPath::BulkAddSale, r);
    EXPECT_DOUBLE_EQ(p.productPoundSurcharge, 0.5);
    EXPECT_EQ(p.surchargeMark, std::optional<bool>(false));   // a pound line looks at 磅價加價 only

    r.product = S("P令");
    r.pricingUnit = S("令");
    p = PriceLine(c(), PricingPath::BulkAddSale, r);
    EXPECT_DOUBLE_EQ(p.productPoundSurcharge, 0);
    EXPECT_EQ(p.surchargeMark, std::optional<bool>(true));
    EXPECT_DOUBLE_EQ(p.subtotal, 900);                         // "0" changes no amount

    r.product = S("P包");
    r.pricingUnit = S("包");
    EXPECT_FALSE(PriceLine(c(), PricingPath::BulkAddSale, r).surchargeMark.has_value());
    r.party = S("V1");
    EXPECT_FALSE(PriceLine(c(), PricingPath::IntakeLine, r).surchargeMark.has_value());
}

TEST_F(PriceLookupTest, ReadsTheFamilyOfTheUnitGivenAndTrimsTheCodes)
{
    struct Case {
        const char* unit;
        PriceFamily family;
        const char* table;
    } const cases[] = {
        {"磅", PriceFamily::Pound, "客戶牌價明細"},   {" 令 ", PriceFamily::Ream, "客戶牌價明細_令"},
        {"張", PriceFamily::Sheet, "客戶牌價明細_張"}, {"包", PriceFamily::Other, "客戶牌價明細_其它"},
        {"", PriceFamily::Other, "客戶牌價明細_其它"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FamilyOfUnit(S(k.unit)), k.family) << k.unit;
        EXPECT_EQ(PriceListTable(Party::Customer, k.family), S(k.table));
    }
    const auto p = ReadPartyPrice(c(), Party::Customer, S(" C1 "), S("P令 "), S("令"));
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->netPrice, 900);
    EXPECT_EQ(p->date, S("1130101"));
    EXPECT_FALSE(ReadPartyPrice(c(), Party::Vendor, S("C1"), S("P令"), S("令")).has_value());
    EXPECT_FALSE(ReadPartyPrice(c(), Party::Customer, S("C1"), S("P令"), S("張")).has_value());
}

TEST_F(PriceLookupTest, WriteBackNeverReplacesALaterPrice)
{
    struct Case {
        const char* docDate;
        double expectedNet;
        const char* expectedDate;
    } const cases[] = {
        {"1130101", 700, "1130101"},   // same day: overwritten
        {"1121231", 700, "1130101"},   // earlier: left alone
        {"1130102", 650, "1130102"},   // later: overwritten, dated by the document
    };
    PartyPrice price;
    double net = 700;
    for (const Case& k : cases) {
        price.listPrice = 800;
        price.discount = 90;
        price.netPrice = net;
        WriteBackPartyPrice(c(), Party::Vendor, S("V1"), S("P令"), S("令"), price, S(k.docDate));
        const auto stored = ReadPartyPrice(c(), Party::Vendor, S("V1"), S("P令"), S("令"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_DOUBLE_EQ(stored->netPrice, k.expectedNet) << k.docDate;
        EXPECT_EQ(stored->date, S(k.expectedDate)) << k.docDate;
        net = 650;
    }
    // No row yet: one is added with the document's date.
    price.netPrice = 260;
    WriteBackPartyPrice(c(), Party::Customer, S("C9"), S("P包"), S("包"), price, S("1130301"));
    const auto added = ReadPartyPrice(c(), Party::Customer, S("C9"), S("P包"), S("包"));
    ASSERT_TRUE(added.has_value());
    EXPECT_DOUBLE_EQ(added->netPrice, 260);
    EXPECT_EQ(added->date, S("1130301"));
    EXPECT_EQ(countRows(c(), S("客戶牌價明細_其它"), S("客戶代號 = 'C9'")), 1);
}

TEST_F(PriceLookupTest, SurchargeDefaultsKeepOneRow)
{
    EXPECT_FALSE(ReadSurchargeDefaults(c()).has_value());
    WriteSurchargeDefaults(c(), {S("10"), S("12.50"), S(""), S("500")});
    WriteSurchargeDefaults(c(), {S("15"), S("12.50"), S(""), S("500")});
    EXPECT_EQ(countRows(c(), S("裁工加價資料")), 1);
    const auto s = ReadSurchargeDefaults(c());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(*s, (LineSurcharges{S("15"), S("12.5"), S(""), S("500")}));
}

} // namespace

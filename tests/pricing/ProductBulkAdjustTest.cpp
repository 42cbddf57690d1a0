// Bulk adjustment of product list prices without the windows: which products a selection lists,
// the prices proposed for them, and the apply with its stamp, on both engines.
#include "FailingConnection.h"
#include "PricingFixture.h"
#include "admin/SystemSettings.h"
#include "pricing/ProductBulkAdjust.h"
#include <stdexcept>

using namespace pricing;
using namespace pt;

namespace {

// Runs a bulk price adjustment step by step against a small product table: a BulkSelection picks
// rows from 紙品資料, a pricing function turns each listed price into new figures, and
// ApplyProductListPrices stores them and records a time in 系統資料. SetUp varies one selection
// criterion at a time from R1, so a wrongly listed code points at the condition that failed. The
// ProductBulkPrices tests call the pricing functions alone and touch no database. For heavy paper
// the order of the reference rows matters, because RepriceHeavyLines lets the last fitting row set
// the price.
class ProductBulkAdjustTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCategory(c(), S("A01"), S("銅版紙"));
        addCategory(c(), S("B01"), S("模造紙"));
        // Purchase prices are half the sales prices and every discount is 100, so a mix-up of the
        // two sides shows as a different number. A null brand is stored as an empty QVariant, not
        // as an empty string.
        auto ream = [&](const char* code, const char* brand, const char* name, double l, double w, double bw,
                        const char* unit, const char* category, double list) {
            addProduct(c(), S(code), {{"廠牌", brand ? QVariant(S(brand)) : QVariant()}, {"紙品名稱", S(name)},
                                      {"長", l}, {"寬", w}, {"基重", bw}, {"計價單位", S(unit)}, {"類別", S(category)},
                                      {"規格單位", S("英吋")}, {"折扣前銷貨牌價", list}, {"銷貨牌價折扣", 100.0},
                                      {"銷貨牌價", list}, {"折扣前進貨牌價", list / 2}, {"進貨牌價折扣", 100.0},
                                      {"進貨牌價", list / 2}, {"令重", 50.0}});
        };
        ream("R1", "正隆", "銅版A", 31, 43, 150, "令", "銅版紙", 1000);
        ream("R2", "正隆", "銅版B", 43, 31, 150, "令", "銅版紙", 1100);    // the same size turned
        ream("R3", "永豐", "銅版C", 31, 43, 150, "令", "銅版紙", 1200);    // another brand
        ream("R4", "正隆", "銅版D", 25, 35, 150, "令", "銅版紙", 900);     // another size
        ream("R5", "正隆", "銅版E", 31, 43, 157, "令", "銅版紙", 1300);    // another basis weight
        ream("R6", "正隆", "模造F", 31, 43, 150, "令", "模造紙", 1400);    // another category
        ream("R7", nullptr, "銅版G", 31, 43, 150, "令", "銅版紙", 1500);   // no brand
        ream("S1", "正隆", "銅版H", 31, 43, 150, "張", "銅版紙", 3);        // priced per sheet
    }

    // Column 0 of each listing kind is the product code. The codes keep the listing's order, so
    // comparing them checks the order as well as the selection.
    QStringList listed(BulkKind kind, const BulkSelection& s)
    {
        QStringList codes;
        for (const db::Row& r : ListProductsForAdjustment(c(), kind, s)) codes << r.text(0);
        return codes;
    }
    // The column name is spliced into the SQL text because a placeholder can stand only for a
    // value; the product code is bound. Pass column names as literals.
    double price(const char* product, const char* column)
    {
        return c().scalar(S("SELECT %1 FROM 紙品資料 WHERE 紙品代號 = ?").arg(S(column)), {S(product)}).toDouble();
    }
};

TEST_F(ProductBulkAdjustTest, ASelectionListsExactlyTheProductsItDescribes)
{
    // An empty brand, name, weight or size stands for a box left blank. R7, which has no brand, is
    // expected in none of the cases, not even where the brand prefix is empty.
    struct Case {
        const char* what;
        BulkKind kind;
        const char* brand;
        const char* name;
        const char* weight;
        const char* size;
        const char* expected;
    } const cases[] = {
        {"ream, both orientations", BulkKind::Ream, "", "", "150", "31*43", "R1 R2 R3"},
        {"turned size text", BulkKind::Ream, "", "", "150", "43*31", "R1 R2 R3"},
        {"brand prefix", BulkKind::Ream, "正", "", "150", "31*43", "R1 R2"},
        {"name fragment", BulkKind::Ream, "", "B", "150", "31*43", "R2"},
        {"no size number: any size", BulkKind::Ream, "", "", "150", "大*43", "R1 R2 R3 R4"},
        {"sheet unit", BulkKind::Sheet, "", "", "150", "31*43", "S1"},
        {"heavy: no size or weight", BulkKind::HeavyPaper, "正隆", "", "", "", "R1 R2 R4 R5"},
    };
    // The category is the same for every case, so R6 must stay out throughout. In the heavy case
    // R5 comes in although its weight is 157, while R3 drops out by brand and S1 by its unit 張.
    for (const Case& k : cases) {
        BulkSelection s;
        s.category = S("銅版紙");
        s.brandPrefix = S(k.brand);
        s.nameFragment = S(k.name);
        s.basisWeight = S(k.weight);
        s.size = S(k.size);
        EXPECT_EQ(listed(k.kind, s).join(' '), S(k.expected)) << k.what;
    }
}

TEST_F(ProductBulkAdjustTest, ListingReadsTheSideChosen)
{
    BulkSelection s;
    s.category = S("銅版紙");
    s.basisWeight = S("150");
    s.size = S("31*43");
    s.side = Side::Purchase;
    const db::Rows rows = ListProductsForAdjustment(c(), BulkKind::Ream, s);
    ASSERT_EQ(rows.size(), 3);
    // Callers read these rows by position, so the column count is part of the contract: 8 holds
    // the price before discount of the chosen side and 11 the unit of the size.
    EXPECT_EQ(rows.columns().size(), 12);
    EXPECT_DOUBLE_EQ(rows[0].number(8), 500);   // 折扣前進貨牌價 of R1
    EXPECT_EQ(rows[0].text(11), S("英吋"));
}

TEST_F(ProductBulkAdjustTest, PoundAndOtherUnitListingsNeedNoWeight)
{
    // L1 has no basis weight and the selection below names none, yet the pound listing must still
    // find it.
    addProduct(c(), S("L1"), {{"廠牌", S("正隆")}, {"紙品名稱", S("牛皮")}, {"長", 31.0}, {"寬", 43.0},
                              {"計價單位", S("磅")}, {"類別", S("銅版紙")}, {"每磅售價", 2.0}, {"銷貨牌價", 100.0}});
    addProduct(c(), S("O1"), {{"廠牌", S("正隆")}, {"紙品名稱", S("紙管")}, {"計價單位", S("支")}, {"類別", S("銅版紙")}});
    addProduct(c(), S("O2"), {{"廠牌", S("正隆")}, {"紙品名稱", S("紙箱")}, {"類別", S("銅版紙")}});   // no unit
    BulkSelection s;
    s.category = S("銅版紙");
    EXPECT_EQ(listed(BulkKind::Pound, s), QStringList{S("L1")});
    // The Other kind takes units outside 令, 張 and 磅. A product with no unit at all, such as O2,
    // belongs to no listing here.
    EXPECT_EQ(listed(BulkKind::Other, s), QStringList{S("O1")});
    // These two listings are narrower than the ream listing's 12 columns, so column positions
    // cannot be carried over from one kind to another.
    EXPECT_EQ(ListProductsForAdjustment(c(), BulkKind::Pound, s).columns().size(), 9);
    EXPECT_EQ(ListProductsForAdjustment(c(), BulkKind::Other, s).columns().size(), 8);
}

TEST(ProductBulkPrices, DiscountFamilyProposals)
{
    // A typed price replaces the listed one, which is why 999 never shows in a result. A typed 0
    // scales the listed price instead: 25 x 35 = 875 against 31 x 43 = 1333 turns 2000 into
    // 1312.83. The net is taken from the rounded list price: 1234.57 at 90 gives 1111.11.
    struct Case {
        const char* what;
        double listed, length, width;
        const char* unit;
        double typed, discount, refL, refW;
        double list, net;
    } const cases[] = {
        {"typed price", 999, 31, 43, "英吋", 12.4, 85, 31, 43, 12.4, 10.54},
        {"typed, rounded", 999, 31, 43, "英吋", 12.345, 100, 31, 43, 12.35, 12.35},
        {"0 keeps an equal size", 1234.567, 31, 43, "英吋", 0, 90, 31, 43, 1234.57, 1111.11},
        {"0 scales by area", 2000, 25, 35, "英吋", 0, 100, 31, 43, 1312.83, 1312.83},
        {"0 in 台尺", 1000, 3, 4, "台尺", 0, 100, 31, 43, 1282.05, 1282.05},
        // A 公分 product goes the 台尺 way: against the typed size's area over 142.4145299 (9.36 here).
        {"0 in 公分", 1000, 79, 109, "公分", 0, 100, 31, 43, 919978.63, 919978.63},
    };
    for (const Case& k : cases) {
        const DiscountPrices p =
            ProposeDiscountPrices(k.listed, k.length, k.width, S(k.unit), k.typed, k.discount, k.refL, k.refW);
        EXPECT_DOUBLE_EQ(p.list, k.list) << k.what;
        EXPECT_DOUBLE_EQ(p.discount, k.discount) << k.what;
        EXPECT_DOUBLE_EQ(p.net, k.net) << k.what;
    }
    // With a typed price of 0 the reference area is the divisor, so a 0 x 0 reference must throw
    // rather than yield a price.
    EXPECT_THROW(ProposeDiscountPrices(1000, 31, 43, S("英吋"), 0, 100, 0, 0), std::domain_error);
}

TEST(ProductBulkPrices, HeavyPaperReferencesFitByWeightAndSize)
{
    // Each reference holds size, basis weight, ream price and the 不調整 mark. 31*43 (either way
    // round) and 2.6*3.6 act as standard sheets that fit products of any size at their weight;
    // another size, like 25*35, fits only its own.
    const HeavyReference standard{S("31*43"), 150, 2000, S("")};
    const HeavyReference fixed{S("43*31"), 150, 2000, S("Y")};
    const HeavyReference own{S("25*35"), 150, 1333, S("")};
    const HeavyReference foot{S("2.6*3.6"), 150, 1000, S("")};
    // Worked example for the own-size row: 1333 x 875 / 1333 = 875, and 875 at a discount of 95
    // gives a net of 831.25. In 台尺 the divisor is 9.36, so 1000 x 12 / 9.36 = 1282.05.
    struct Case {
        const char* what;
        std::vector<HeavyReference> refs;
        double length, width, weight;
        const char* unit;
        double list, net;   // discount 95 stays
    } const cases[] = {
        {"standard row scales any size", {standard}, 25, 35, 150, "英吋", 1312.83, 1247.19},
        {"not 不調整: scaled even at its own size", {own}, 25, 35, 150, "英吋", 875, 831.25},
        {"不調整 Y: unscaled", {fixed}, 25, 35, 150, "英吋", 2000, 1900},
        {"台尺 product", {foot}, 3, 4, 150, "台尺", 1282.05, 1217.95},
        {"公分 product: against the 台尺 sheet 9.36", {standard}, 79, 109, 150, "公分", 1839957.26, 1747959.4},
        {"other weight untouched", {standard}, 25, 35, 157, "英吋", 500, 475},
        {"other size untouched", {own}, 31, 40, 150, "英吋", 500, 475},
        {"last fitting row wins", {standard, fixed}, 25, 35, 150, "英吋", 2000, 1900},
    };
    for (const Case& k : cases) {
        // Every line starts at list 500, discount 95 and net 475, so a line that no reference fits
        // is recognised by those same figures coming back.
        std::vector<HeavyLine> lines{{k.length, k.width, k.weight, S(k.unit), {500, 95, 475}}};
        RepriceHeavyLines(k.refs, lines);
        EXPECT_DOUBLE_EQ(lines[0].prices.list, k.list) << k.what;
        EXPECT_DOUBLE_EQ(lines[0].prices.discount, 95) << k.what;
        EXPECT_DOUBLE_EQ(lines[0].prices.net, k.net) << k.what;
    }
}

TEST_F(ProductBulkAdjustTest, HeavyReferencesComeInOrderWithTheFixedOnesLast)
{
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES "
               "('A01', 1, '31*43', 150, 2000, 'Y'), ('A01', 2, '25*35', 150, 1000, NULL), "
               "('A01', 3, '31*43', 120, 1500, 'N')"));
    QStringList order;
    for (const HeavyReference& r : ReadHeavyReferences(c(), S("銅版紙"))) order << r.size + '/' + r.fixed;
    EXPECT_EQ(order.join(' '), S("25*35/ 31*43/N 31*43/Y"));
    // Two rows alike in size, weight and mark by their line: the later line's price holds.
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES ('A01', 5, '25*35', 150, 1100, NULL), "
               "('A01', 4, '25*35', 150, 1050, NULL)"));
    QStringList prices;
    for (const HeavyReference& r : ReadHeavyReferences(c(), S("銅版紙")))
        if (r.size == S("25*35")) prices << NumberToText(r.reamPrice);
    EXPECT_EQ(prices, (QStringList{S("1000"), S("1050"), S("1100")}));
    c().exec(S("DELETE FROM 紙品類別明細 WHERE 序 IN (4, 5)"));
    // A category without reference prices gives one empty reference: only an all-zero product fits.
    const std::vector<HeavyReference> none = ReadHeavyReferences(c(), S("模造紙"));
    ASSERT_EQ(none.size(), 1u);
    // The first line is all zeros and meets the empty reference, so its price drops from 500 to 0;
    // the ordinary 31 x 43 line keeps its 500.
    std::vector<HeavyLine> lines{{0, 0, 0, S("英吋"), {500, 95, 475}}, {31, 43, 150, S("英吋"), {500, 95, 475}}};
    RepriceHeavyLines(none, lines);
    EXPECT_DOUBLE_EQ(lines[0].prices.list, 0);
    EXPECT_DOUBLE_EQ(lines[1].prices.list, 500);
}

// Reference rows alike in kind, size and weight come in their lines' order, on both engines, so
// that the last of them (which prices the product) is the same on either.
TEST_F(ProductBulkAdjustTest, ReferencesAlikeComeInTheirLinesOrder)
{
    // The lines go in as 3, 1, 2, so reading them back in insertion order would give 3000, 2000,
    // 2500 and fail.
    c().exec(S("INSERT INTO 紙品類別明細 (代號, 序, 尺寸, 基重, 令價, 不調整) VALUES "
               "('A01', 3, '31*43', 150, 3000, ''), ('A01', 1, '31*43', 150, 2000, ''), ('A01', 2, '31*43', 150, 2500, '')"));
    QList<double> prices;
    for (const HeavyReference& r : ReadHeavyReferences(c(), S("銅版紙"))) prices << r.reamPrice;
    EXPECT_EQ(prices, QList<double>({2000, 2500, 3000}));
}

TEST_F(ProductBulkAdjustTest, ApplyWritesTheListedProductsAndTheStampTogether)
{
    const QString stamp = BulkStampText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(stamp, S("2024/03/05 14:07:09"));
    // The prices of a ream line are list, discount and net, in that order. "R2 " with a trailing
    // blank still reaches R2, while GONE matches no product: it raises no error and is left out of
    // the returned count, hence 2.
    const int n = ApplyProductListPrices(c(), BulkKind::Ream, Side::Sales,
                                         {{S("R1"), {1250, 90, 1125}}, {S("R2 "), {1250, 90, 1125}}, {S("GONE"), {1, 1, 1}}},
                                         stamp);
    EXPECT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 1250);
    EXPECT_DOUBLE_EQ(price("R2", "銷貨牌價折扣"), 90);
    EXPECT_DOUBLE_EQ(price("R2", "銷貨牌價"), 1125);
    EXPECT_DOUBLE_EQ(price("R1", "折扣前進貨牌價"), 500);   // the other side stays
    EXPECT_DOUBLE_EQ(price("R3", "銷貨牌價"), 1200);        // an unlisted product stays
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批令價調整時間")), stamp);
    EXPECT_EQ(countRows(c(), S("系統資料")), 1);
    // Nothing listed: nothing written, no stamp.
    EXPECT_EQ(ApplyProductListPrices(c(), BulkKind::Sheet, Side::Sales, {}, stamp), 0);
    // Each kind keeps its own stamp entry, so the ream stamp written above does not appear under
    // the sheet entry.
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批張價調整時間")), QString());
}

TEST_F(ProductBulkAdjustTest, PoundAndOtherUnitWriteTheirOwnColumns)
{
    // The number and meaning of the prices depend on the kind: pound takes the pound price and the
    // ream price that follows from it, other units take the list price alone. The apply goes by
    // product code, so R1 is written here although its unit is 令.
    ApplyProductListPrices(c(), BulkKind::Pound, Side::Purchase, {{S("R1"), {2.13, 106.5}}}, S("x"));
    EXPECT_DOUBLE_EQ(price("R1", "每磅進價"), 2.13);
    EXPECT_DOUBLE_EQ(price("R1", "進貨牌價"), 106.5);
    EXPECT_DOUBLE_EQ(price("R1", "銷貨牌價"), 1000);
    ApplyProductListPrices(c(), BulkKind::Other, Side::Sales, {{S("R3"), {8.57}}}, S("y"));
    EXPECT_DOUBLE_EQ(price("R3", "銷貨牌價"), 8.57);
    EXPECT_DOUBLE_EQ(price("R3", "折扣前銷貨牌價"), 1200);
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批磅價調整時間")), S("x"));
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批其它調整時間")), S("y"));
}

TEST_F(ProductBulkAdjustTest, AFailureAnywhereInTheApplyLeavesEverythingAsItWas)
{
    const std::vector<AdjustedProduct> lines{{S("R1"), {1, 100, 1}}, {S("R2"), {2, 100, 2}}, {S("R3"), {3, 100, 3}}};
    // A first run with failAt 0 goes through and counts the statements of one apply. That count
    // then sets the range of the loop below, which breaks each statement in turn, so a statement
    // added to the apply later is covered too.
    test::FailingConnection counting(c(), 0);
    ApplyProductListPrices(counting, BulkKind::Ream, Side::Sales, lines, S("s1"));
    const int statements = counting.statements();
    // The counting run really stored its prices, so the net prices and the stamp are put back
    // before the failures start. Only 銷貨牌價 is restored, as it is the price column the loop
    // compares.
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 1000 WHERE 紙品代號 = 'R1'"));
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 1100 WHERE 紙品代號 = 'R2'"));
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 1200 WHERE 紙品代號 = 'R3'"));
    c().exec(S("DELETE FROM 系統資料"));
    for (int failAt = 1; failAt <= statements; ++failAt) {
        test::FailingConnection failing(c(), failAt);
        // Every step must throw, so the repeated apply has to issue at least as many statements as
        // the counted one; hence the same lines and kind.
        EXPECT_THROW(ApplyProductListPrices(failing, BulkKind::Ream, Side::Sales, lines, S("s2")), db::Error) << failAt;
        EXPECT_DOUBLE_EQ(price("R1", "銷貨牌價"), 1000) << failAt;
        EXPECT_DOUBLE_EQ(price("R3", "銷貨牌價"), 1200) << failAt;
        EXPECT_EQ(countRows(c(), S("系統資料")), 0) << failAt;
    }
}

TEST_F(ProductBulkAdjustTest, TypedPricesAreSetWhileAreaScalingCompoundsRunAfterRun)
{
    // The same typed price applied twice stores the same price twice and renews the stamp.
    BulkSelection s;
    s.category = S("銅版紙");
    s.basisWeight = S("150");
    // An empty size matches every size, so R4 (25 x 35) is listed together with the 31 x 43
    // products.
    s.size = S("");
    // Goes through list, propose and apply as one adjustment. Each run lists afresh, so it starts
    // from the prices the previous run stored. The reference sheet is given as 31 x 43 because the
    // selection names no size.
    auto run = [&](double typed, const QString& stamp) {
        std::vector<AdjustedProduct> lines;
        for (const db::Row& r : ListProductsForAdjustment(c(), BulkKind::Ream, s)) {
            // Columns 8, 3, 4 and 11 are the listed price, length, width and size unit of a ream
            // listing.
            const DiscountPrices p =
                ProposeDiscountPrices(r.number(8), r.number(3), r.number(4), r.text(11), typed, 100, 31, 43);
            lines.push_back({r.text(0), {p.list, p.discount, p.net}});
        }
        ApplyProductListPrices(c(), BulkKind::Ream, Side::Sales, lines, stamp);
    };
    run(1500, S("2024/01/01 08:00:00"));
    run(1500, S("2024/01/02 08:00:00"));
    EXPECT_DOUBLE_EQ(price("R4", "折扣前銷貨牌價"), 1500);
    EXPECT_EQ(ReadSystemStamp(c(), S("紙品整批令價調整時間")), S("2024/01/02 08:00:00"));
    // A price of 0 scales each listed price by the product's area: each run scales again.
    c().exec(S("UPDATE 紙品資料 SET 折扣前銷貨牌價 = 2000 WHERE 紙品代號 = 'R4'"));
    run(0, S("a"));
    EXPECT_DOUBLE_EQ(price("R4", "折扣前銷貨牌價"), 1312.83);   // 2000 x 875 / 1333
    run(0, S("b"));
    EXPECT_DOUBLE_EQ(price("R4", "折扣前銷貨牌價"), 861.76);    // 1312.83 x 875 / 1333
    EXPECT_DOUBLE_EQ(price("R1", "折扣前銷貨牌價"), 1500);      // the standard size keeps its price
}

} // namespace

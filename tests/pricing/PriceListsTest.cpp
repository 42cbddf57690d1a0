// The editors' and picks' reads and the replacement of a party's list, called directly.
#include "FailingConnection.h"
#include "PricingFixture.h"
#include "pricing/PriceLists.h"

using namespace pricing;
using namespace pt;

namespace {

// Calls the product pick, the reading and replacing of a party's list and the category search
// directly, without windows. SetUp stores products in several pricing units and a ream list for
// customer C1; pick() and stored() turn rows into short strings that the tests compare in order.
// The replacement test changes that list step by step, so each of its stages depends on the one
// before.
class PriceListsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A1, A2 and B1 differ so that each half of a filter matters: A2 shares only the prefix
        // with A1, and B1 only the category.
        addProduct(c(), S("A1"), {{"紙品名稱", S("銅版A")}, {"計價單位", S("令")}, {"類別", S("銅版")}});
        addProduct(c(), S("A2"), {{"紙品名稱", S("銅版B")}, {"計價單位", S("令")}, {"類別", S("模造")}});
        addProduct(c(), S("B1"), {{"紙品名稱", S("道林A")}, {"計價單位", S("令")}, {"類別", S("銅版")}});
        addProduct(c(), S("B2"), {{"紙品名稱", S("牛皮")}, {"計價單位", S("張")}});
        addProduct(c(), S("K1"), {{"紙品名稱", S("紙管")}, {"計價單位", S("")}});
        addProduct(c(), S("K2"), {{"紙品名稱", S("紙箱")}});   // no unit at all
        // The code holds both LIKE wildcards. If typed text were used as a pattern, "A_" would
        // also find A1 and A2.
        addProduct(c(), S("a_%"), {{"紙品名稱", S("怪碼")}, {"計價單位", S("令")}});
        addProduct(c(), S("C5"), {{"紙品名稱", S("紙袋")}, {"計價單位", S("包")}});
        for (const char* p : {"A1", "A2", "B1"}) addPrice(c(), "客戶牌價明細_令", S("C1"), S(p), {100, 90, 90}, S("1130101"));
        addPrice(c(), "客戶牌價明細_令", S("C1"), S("GONE"), {1, 1, 1}, S("1130101"));
        addPrice(c(), "客戶牌價明細_令", S("C1"), S("B2"), {1, 100, 1}, S("1120101"));   // left from an older unit
    }
    QStringList pick(ProductPickQuery q)
    {
        QStringList out;
        for (const db::Row& r : ReadProductPickList(c(), q)) out << r.text(0);
        return out;
    }
    // Each entry is code=net price, such as A1=90; list price, discount and date are not part of
    // the comparison. Text order puts a_% after the capitals.
    QStringList stored()
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 紙品代號, 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C1' ORDER BY 紙品代號")))
            out << r.text(0) + '=' + r.text(1);
        return out;
    }
};

TEST_F(PriceListsTest, PicksOfferWhatTheListDoesNotHoldYet)
{
    const std::pair<Party, QString> c1{Party::Customer, S("C1")};
    // The braces of q fill, in order, the typed text, the codes to leave out, the unit, the flag
    // for every unit, and the party whose list is subtracted. With nullopt no list is subtracted.
    struct Case {
        const char* what;
        ProductPickQuery q;
        const char* expected;
    } const cases[] = {
        {"ream: not in C1's ream list", {S(""), {}, S("令"), false, c1}, "a_%"},
        {"another party's list", {S(""), {}, S("令"), false, std::make_pair(Party::Vendor, S(" C1 "))}, "A1 A2 B1 a_%"},
        {"sheet: a row in another unit's table does not count", {S(""), {}, S("張"), false, c1}, "B2"},
        {"other units by code: empty counts, missing does not", {S(""), {}, S("其它"), false, c1}, "C5 K1"},
        {"excluded codes", {S(""), {S("A1"), S(" B1 ")}, S("令"), false, std::nullopt}, "A2 a_%"},
        {"code prefix or name anywhere", {S("銅版"), {}, S("令"), false, std::nullopt}, "A1 A2"},
        {"code only from its start", {S("1"), {}, S("令"), false, std::nullopt}, ""},
        {"wildcards are plain characters", {S("A_"), {}, S("令"), false, std::nullopt}, "a_%"},
        {"every unit", {S(""), {}, S(""), true, std::nullopt}, "A1 A2 B1 B2 C5 K1 K2 a_%"},
    };
    // Joining the codes with spaces checks their order as well as which ones are offered.
    for (const Case& k : cases) EXPECT_EQ(pick(k.q).join(' '), S(k.expected)) << k.what;
}

// What is typed is found as the products hold it: only the letters of ASCII compare without their
// case; full-width letters and digits stay as typed, as a code box stores them.
TEST_F(PriceListsTest, APickFindsFullWidthTextAsTyped)
{
    // The two products mirror each other in the case of their full-width letters, so folding that
    // case would make "ＡＢ" or "ａ４" return both instead of one.
    addProduct(c(), S("ＡＢ1"), {{"紙品名稱", S("ａ４影印紙")}, {"計價單位", S("令")}});
    addProduct(c(), S("ａｂ2"), {{"紙品名稱", S("Ａ４模造紙")}, {"計價單位", S("令")}});
    const std::pair<const char*, const char*> cases[] = {
        {"ａ４", "ＡＢ1"}, {"Ａ４", "ａｂ2"}, {"ａ４影印", "ＡＢ1"}, {"ＡＢ", "ＡＢ1"}, {"ａｂ", "ａｂ2"}, {"４", "ＡＢ1 ａｂ2"}, {"a1", "A1"},
    };
    for (const auto& [typed, expected] : cases) {
        ProductPickQuery q{S(typed), {}, S("令"), false, std::nullopt};
        EXPECT_EQ(pick(q).join(' '), S(expected)) << typed;
    }
}

TEST_F(PriceListsTest, ReplacingTheFilteredLinesLeavesTheRestAlone)
{
    // Product prefix "A" and category 銅版 select A1 only.
    const PriceListFilter filter{S("a"), S("銅版")};
    // The prefix "a" matches A1 without regard to case. It also matches a_%, which drops out
    // because it has no category.
    EXPECT_EQ(ReadPriceListLines(c(), Party::Customer, PriceFamily::Ream, S("C1"), filter).size(), 1);
    // Only the old A1 row is replaced. The new lines need not match the filter themselves: a_% has
    // no category and is still added. The padded party code must be trimmed, since stored() looks
    // for 'C1' exactly.
    ReplacePriceListLines(c(), Party::Customer, PriceFamily::Ream, S(" C1 "), filter,
                          {{S("A1"), {200, 95, 190}, S("1130301")}, {S("a_%"), {1, 2, 3}, S("")}});
    EXPECT_EQ(stored(), (QStringList{S("A1=190"), S("A2=90"), S("B1=90"), S("B2=1"), S("GONE=1"), S("a_%=3")}));

    // A failure at any statement of the replacement leaves the list as it was.
    const QStringList before = stored();
    // With 0 no statement fails; this run only counts how many statements a replacement takes.
    test::FailingConnection counting(c(), 0);
    ReplacePriceListLines(counting, Party::Customer, PriceFamily::Ream, S("C1"), {}, {{S("B1"), {1, 1, 1}, S("")}});
    const int statements = counting.statements();
    // Puts back what the counting run replaced. GONE is not among these lines and must still be in
    // the list afterwards: even an empty filter leaves a row without a product in place.
    ReplacePriceListLines(c(), Party::Customer, PriceFamily::Ream, S("C1"), {},
                          {{S("A1"), {200, 95, 190}, S("1130301")}, {S("A2"), {100, 90, 90}, S("1130101")},
                           {S("B1"), {100, 90, 90}, S("1130101")}, {S("B2"), {1, 100, 1}, S("1120101")},
                           {S("a_%"), {1, 2, 3}, S("")}});
    ASSERT_EQ(stored(), before);
    // Fails the first statement, then the second, up to the last. The arguments must stay the same
    // as in the counting run, or the count would no longer cover every statement.
    for (int failAt = 1; failAt <= statements; ++failAt) {
        test::FailingConnection failing(c(), failAt);
        EXPECT_THROW(ReplacePriceListLines(failing, Party::Customer, PriceFamily::Ream, S("C1"), {},
                                           {{S("B1"), {1, 1, 1}, S("")}}),
                     db::Error);
        EXPECT_EQ(stored(), before) << failAt;
    }
    // The same product twice is refused by the key and changes nothing.
    EXPECT_THROW(ReplacePriceListLines(c(), Party::Customer, PriceFamily::Ream, S("C1"), {},
                                       {{S("B1"), {1, 1, 1}, S("")}, {S("B1"), {2, 2, 2}, S("")}}),
                 db::Error);
    EXPECT_EQ(stored(), before);
}

TEST_F(PriceListsTest, CategoriesAreFoundByCodeOrName)
{
    addCategory(c(), S("A01"), S("銅版"));
    addCategory(c(), S("B01"), S("A01"));   // a name that is another's code: the code's row first
    // The result is code and name in that order, whichever of the two was typed.
    EXPECT_EQ(FindPaperCategory(c(), S("銅版")), std::make_optional(std::make_pair(S("A01"), S("銅版"))));
    EXPECT_EQ(FindPaperCategory(c(), S("B01")), std::make_optional(std::make_pair(S("B01"), S("A01"))));
    EXPECT_EQ(FindPaperCategory(c(), S("A01"))->first, S("A01"));
    // The whole name is needed here, unlike in the product pick, where part of a name is enough.
    EXPECT_FALSE(FindPaperCategory(c(), S("銅")).has_value());
}

} // namespace

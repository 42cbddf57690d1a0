// The lists of the lookups, read without windows, on tables of cases.
#include "LookupFixture.h"
#include "master/Lookups.h"
#include <gtest/gtest.h>

namespace lookup_query_test {
using namespace lk;

namespace {

// One typed key and the first-column values expected for it. The lists are compared as wholes, so
// a case fixes the order and the absence of duplicates as well as which rows are found.
struct ListCase {
    const char* key;
    QStringList expected;
};

// Adds no rows of its own. Each test inserts what it reads, which is why the expected lists can
// name the complete result.
class LookupQueries : public test::DbTest {};

// A key that matches nothing lists every customer instead of none, so a full list can mean an
// empty key or a failed match.
TEST_F(LookupQueries, CustomersByCodeNameOrWholeIndexCodeElseEveryone)
{
    addCustomer(c(), S("C001"), S("大同紙業"), S("DT"));
    addCustomer(c(), S("C002"), S("永豐餘"), S("YFY"));
    // The percent sign in this name tests that a typed "%" is taken literally. As an SQL wildcard
    // it would list all four customers, not just C003.
    addCustomer(c(), S("C003"), S("百%紙業"));
    addCustomer(c(), S("K100"), S("大華印刷"));
    const QStringList all{S("C001"), S("C002"), S("C003"), S("K100")};
    // Names match on any part: "紙業" finds C001 and C003. Letter case is ignored, so "c00" finds
    // the three C codes. The index code must match whole: "DT" finds C001, while "D" matches
    // nothing and falls back to everyone. A leading blank belongs to the key, so " 大" also falls
    // back although "大" has two matches.
    for (const ListCase& k : {ListCase{"", all}, ListCase{"大", {S("C001"), S("K100")}},
                              ListCase{"c00", {S("C001"), S("C002"), S("C003")}}, ListCase{"DT", {S("C001")}},
                              ListCase{"dt", {S("C001")}}, ListCase{"D", all}, ListCase{"%", {S("C003")}}, ListCase{"不存在", all},
                              ListCase{" 大", all}, ListCase{"紙業", {S("C001"), S("C003")}}})
        EXPECT_EQ(column(ReadCustomerLookup(c(), S(k.key))), k.expected) << k.key;
}

// The cells are checked by position, so moving or inserting a column breaks this test even when
// the names stay the same.
TEST_F(LookupQueries, CustomerRowCarriesEighteenColumnsInHandOverOrder)
{
    addCustomer(c(), S("C001"), S("大同紙業"), S("DT"));
    const db::Rows rows = ReadCustomerLookup(c(), S("C001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.columns(), (QStringList{S("客戶代號"), S("客戶簡稱"), S("聯絡電話"), S("傳真號碼"), S("聯絡人"),
                                           S("發票稅率"), S("統一編號"), S("結帳日"), S("通訊地址"), S("送貨地址1"),
                                           S("送貨地址2"), S("送貨地址3"), S("業務員代號"), S("業務員名稱"), S("稅率別"),
                                           S("月數"), S("區域"), S("客戶全銜")}));
    EXPECT_EQ(rows[0].text(2), S("02-C001"));
    EXPECT_EQ(rows[0].number(5), 0.05);
    EXPECT_EQ(rows[0].text(7), S("25"));
    EXPECT_EQ(rows[0].text(15), S("1"));
    EXPECT_EQ(rows[0].text(17), S("大同紙業股份有限公司"));
}

// Only a party flagged as customer and not as vendor is left out. Both flags at 0, or both null,
// still qualify.
TEST_F(LookupQueries, ShipToPartiesAreVendorSideOrUnflagged)
{
    // The last two arguments are the customer flag and the vendor flag. The five parties cover
    // both single flags, both set, both 0 and both null.
    addCustomer(c(), S("S1"), S("只是客戶"), {}, 1, 0);
    addCustomer(c(), S("S2"), S("只是廠商"), {}, 0, 1);
    addCustomer(c(), S("S3"), S("兩者皆是"), {}, 1, 1);
    addCustomer(c(), S("S4"), S("都不是"), {}, 0, 0);
    addCustomer(c(), S("S5"), S("未設定"), {}, QVariant(), QVariant());
    const QStringList shipTo{S("S2"), S("S3"), S("S4"), S("S5")};
    // The restriction also holds for matches and for the fallback. "S1" names only the excluded
    // party, so the whole ship-to list comes back without S1. "只是" is in the names of S1 and S2,
    // and S2 alone remains.
    for (const ListCase& k : {ListCase{"", shipTo}, ListCase{"S1", shipTo}, ListCase{"只是", {S("S2")}},
                              ListCase{"S3", {S("S3")}}})
        EXPECT_EQ(column(ReadShipToLookup(c(), S(k.key))), k.expected) << k.key;
    const db::Rows rows = ReadShipToLookup(c(), S("S2"));
    ASSERT_EQ(rows.columns().size(), 11);
    EXPECT_EQ(rows.columns()[8], S("送貨地址"));
    EXPECT_EQ(rows[0].text(8), S("台北市只是廠商"));
}

// Unlike the plain customer list, this one may come back empty when nothing matches or when every
// match is already in the caller's list.
TEST_F(LookupQueries, CustomersNotInTheCallersListHaveNoFallback)
{
    addCustomer(c(), S("C001"), S("大同紙業"));
    addCustomer(c(), S("C002"), S("永豐餘"));
    addCustomer(c(), S("K100"), S("大華印刷"));
    struct Case {
        const char* key;
        QStringList list;
        QStringList expected;
    };
    // Entries of the caller's list are trimmed, so " C001 " excludes C001. An empty entry excludes
    // nobody, just like an empty list. With "大" both matches, C001 and K100, are excluded and the
    // result stays empty rather than falling back to C002.
    for (const Case& k : {Case{"", {S(" C001 "), S("K100")}, {S("C002")}},
                          Case{"大", {S("C001"), S("K100")}, {}},
                          Case{"大", {S(""), S("C002")}, {S("C001"), S("K100")}},
                          Case{"", {S("")}, {S("C001"), S("C002"), S("K100")}},
                          Case{"", {}, {S("C001"), S("C002"), S("K100")}},
                          Case{"不存在", {S("")}, {}}})
        EXPECT_EQ(column(ReadCustomerLookupExcluding(c(), S(k.key), k.list)), k.expected) << k.key;
    // One column fewer than the 18 of the plain customer list, so positions can't be assumed to
    // agree between the two.
    EXPECT_EQ(ReadCustomerLookupExcluding(c(), {}, {}).columns().size(), 17);
}

TEST_F(LookupQueries, VendorsByCodeNameOrIndexCodeElseEveryVendor)
{
    addVendor(c(), S("V01"), S("正隆紙業"), S("ZL"));
    addVendor(c(), S("V02"), S("永豐餘"), S("YFY"));
    const QStringList all{S("V01"), S("V02")};
    // "v0" matches both codes regardless of case. "Z" is only the start of the index code ZL and
    // "沒有" is nowhere, so these two reach the same list through the fallback.
    for (const ListCase& k : {ListCase{"ZL", {S("V01")}}, ListCase{"永豐", {S("V02")}}, ListCase{"v0", all},
                              ListCase{"Z", all}, ListCase{"沒有", all}})
        EXPECT_EQ(column(ReadVendorLookup(c(), S(k.key))), k.expected) << k.key;
    const db::Rows rows = ReadVendorLookup(c(), S("V01"));
    ASSERT_EQ(rows.columns().size(), 13);
    EXPECT_EQ(rows[0].text(11), S("30"));
    EXPECT_EQ(rows[0].text(12), S("正隆紙業公司"));
}

// Staff with a leaving date are dropped before the key is considered, and the fallback stays
// inside the requested department.
TEST_F(LookupQueries, StaffStillEmployedWithinTheDepartment)
{
    addStaff(c(), S("S01"), S("王小明"), S("業務"));
    addStaff(c(), S("S02"), S("李大華"), S("運送部"));
    // S03 is the one person who has left. The empty text of S04 and the blanks of S05 must count
    // as no date, or both would vanish from the list.
    addStaff(c(), S("S03"), S("王老五"), S("運送"), S("1100101"));
    addStaff(c(), S("S04"), S("陳運"), S("運送"), S(""));
    addStaff(c(), S("S05"), S("林一"), {}, S("  "));
    struct Case {
        const char* key;
        const char* dept;
        QStringList expected;
    };
    const QStringList employed{S("S01"), S("S02"), S("S04"), S("S05")};
    // "王" within "運送" matches no one still employed there, since S03 has left and S01 belongs to
    // another department. The fallback then gives S02 and S04, not all staff. S02 shows that the
    // department "運送" also takes in "運送部".
    for (const Case& k : {Case{"王", "", {S("S01")}}, Case{"", "", employed}, Case{"不在", "", employed},
                          Case{"王", "運送", {S("S02"), S("S04")}}, Case{"", "運送", {S("S02"), S("S04")}},
                          Case{"陳", "運送", {S("S04")}}, Case{"s0", "", employed}})
        EXPECT_EQ(column(ReadStaffLookup(c(), S(k.key), S(k.dept))), k.expected) << k.key << " / " << k.dept;
}

TEST_F(LookupQueries, BanksAndBrandsAreListedWhole)
{
    // The higher code is inserted first, so the expected order can't come from the order of
    // insertion.
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0002', '土地銀行', '222', '1102')"));
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '111', '1101')"));
    const db::Rows banks = ReadBankLookup(c());
    EXPECT_EQ(column(banks), (QStringList{S("0001"), S("0002")}));
    EXPECT_EQ(banks.columns(), (QStringList{S("銀行代號"), S("銀行名稱"), S("帳號"), S("會計科目代號")}));
    EXPECT_EQ(banks[0].text(3), S("1101"));

    // The result holds the name alone but is expected in the order of 代號: A (永豐) before B (正隆).
    c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('B', '正隆'), ('A', '永豐')"));
    const db::Rows brands = ReadBrandLookup(c());
    EXPECT_EQ(brands.columns(), QStringList{S("名稱")});
    EXPECT_EQ(column(brands), (QStringList{S("永豐"), S("正隆")}));
}

// The key is compared with the start of the category and there is no fallback. "0" takes in 03 and
// 04 but not 20, while "倉別", which stands only after the number, finds nothing.
TEST_F(LookupQueries, PhrasesOfACategoryMatchedAsAPrefix)
{
    for (const auto& [code, category] : std::vector<std::pair<const char*, const char*>>{
             {"P2", "03-倉別"}, {"P1", "03-倉別"}, {"P3", "04-包裝方式"}, {"P4", "20-議價說明"}})
        c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, '')"),
                 {S(code), S(category), S(code) + S("內容")});
    for (const ListCase& k : {ListCase{"03-倉別", {S("P1"), S("P2")}}, ListCase{"0", {S("P1"), S("P2"), S("P3")}},
                              ListCase{"99-無", {}}, ListCase{"倉別", {}}})
        EXPECT_EQ(column(ReadPhraseLookup(c(), S(k.key))), k.expected) << k.key;
    EXPECT_EQ(ReadPhraseLookup(c(), S("03-倉別"))[0].text(1), S("P1內容"));
}

// Products chosen so that code matches, name matches and stock can be told apart: XA100 holds
// "A100" inside its code, and YB01 holds it only in its name.
class ProductQueries : public test::DbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called here, before the rows are
        // added.
        DbTest::SetUp();
        addProduct(c(), S("A100"), S("銅版紙"), 10);
        addProduct(c(), S("XA100"), S("道林紙"), 0);
        addProduct(c(), S("YB01"), S("A100用紙"), -2);
        addProduct(c(), S("Z9"), S("牛皮紙"), 5);
        // The two warehouses of A100 add up to its own stock, 4 + 6 = 10. YB01 and Z9 have no
        // warehouse rows.
        addWarehouseStock(c(), S("A100"), S("總倉"), 4);
        addWarehouseStock(c(), S("A100"), S("二倉"), 6);
        addWarehouseStock(c(), S("XA100"), S("總倉"), 0);
        addConsigned(c(), S("C001"), S("A100"), 12.5);
        addConsigned(c(), S("C002"), S("Z9"), 3);
    }
};

// The code must start with the key, while the name may hold it anywhere. "A100" therefore misses
// XA100, and "100" finds only YB01 through its name. The key is trimmed, and no match means an
// empty list.
TEST_F(ProductQueries, WithStockFindsCodePrefixesAndNamePartsOnly)
{
    for (const ListCase& k : {ListCase{"A100", {S("A100"), S("YB01")}}, ListCase{" a100 ", {S("A100"), S("YB01")}},
                              ListCase{"", {S("A100"), S("XA100"), S("YB01"), S("Z9")}}, ListCase{"紙", {S("A100"), S("XA100"), S("YB01"), S("Z9")}},
                              ListCase{"100", {S("YB01")}}, ListCase{"無此", {}}})
        EXPECT_EQ(column(ReadProductStockLookup(c(), S(k.key))), k.expected) << k.key;
}

TEST_F(ProductQueries, StockOfTheWarehouseAndTheCustomersConsignment)
{
    struct Case {
        const char* party;
        const char* warehouse;
        std::vector<double> stock, consigned;   // A100, XA100, YB01, Z9
    };
    // Without a warehouse the stock is the product's own figure, including -2. With one, it is
    // that warehouse's figure, and 0 where the product has no row there: Z9 drops from 5 to 0.
    // Consigned quantities need a customer, and both names are trimmed.
    for (const Case& k : {Case{"", "", {10, 0, -2, 5}, {0, 0, 0, 0}}, Case{"C001", "二倉", {6, 0, 0, 0}, {12.5, 0, 0, 0}},
                          Case{" C002 ", " 總倉 ", {4, 0, 0, 0}, {0, 0, 0, 3}}, Case{"C999", "三倉", {0, 0, 0, 0}, {0, 0, 0, 0}}}) {
        const db::Rows rows = ReadProductStockLookup(c(), {}, {S(k.party), S(k.warehouse)});
        // A100 has two warehouse rows, so a plain join would list it twice. Stopping here also
        // keeps the loop below from reading past the end.
        ASSERT_EQ(rows.size(), 4) << "each product once";
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rows[i].number(20), k.stock[size_t(i)]) << k.party << k.warehouse << i;
            EXPECT_EQ(rows[i].number(33), k.consigned[size_t(i)]) << k.party << k.warehouse << i;
        }
    }
}

TEST_F(ProductQueries, ListColumnsAndTheFullRowOfTheChoice)
{
    const db::Rows all = ReadProductStockLookup(c(), S("A100"), {S("C001"), S("二倉")});
    ASSERT_EQ(all.columns().size(), 34);
    for (const auto& [col, name] : std::vector<std::pair<int, const char*>>{
             {0, "紙品代號"}, {7, "單位"}, {19, "類別"}, {20, "目前庫存"}, {22, "倉別"}, {24, "特性1"}, {31, "捲筒"}, {32, "條數"}, {33, "寄庫數量"}})
        EXPECT_EQ(all.columns()[col], S(name));
    EXPECT_EQ(all[0].text(7), S("令"));
    // The 倉別 cell is the product's own warehouse and does not follow the requested 二倉.
    EXPECT_EQ(all[0].text(22), S("總倉"));
    EXPECT_EQ(all[0].text(24), S("銅版紙特性"));
    EXPECT_EQ(all[0].number(32), 4);

    // The windows list only what they show; the chosen row is read in full.
    const db::Rows shown = ReadProductStockLookup(c(), S("A100"), {S("C001"), S("二倉")}, LookupColumns::Shown);
    // The short read keeps all 34 columns in place and leaves the unread ones null, so the same
    // positions work for both kinds of row.
    EXPECT_EQ(shown.columns(), all.columns());
    EXPECT_EQ(shown[0].text(2), S("銅版紙"));
    EXPECT_EQ(shown[0].number(33), 12.5);
    EXPECT_TRUE(shown[0].isNull(24));
    const db::Rows row = ReadProductStockLookupRow(c(), S("A100"), {S("C001"), S("二倉")});
    ASSERT_EQ(row.size(), 1);
    for (int i = 0; i < 34; ++i) EXPECT_EQ(row[0][i], all[0][i]) << i;
    // The row read needs the whole code. "A10" would be enough for the list, but gives no row
    // here.
    EXPECT_TRUE(ReadProductStockLookupRow(c(), S("A10"), {}).empty());
}

// Here the key may stand anywhere in the code too, so "A100" also finds XA100. The two flags
// decide where products without positive stock are removed.
TEST_F(ProductQueries, GeneralListBySettingAndCaller)
{
    struct Case {
        bool noShipWithoutStock, invoice;
        const char* key;
        QStringList expected;
    };
    const QStringList matched{S("A100"), S("XA100"), S("YB01")}, all{S("A100"), S("XA100"), S("YB01"), S("Z9")},
        inStock{S("A100"), S("Z9")};
    // With both flags set, matches and fallback are limited to stock above zero: "XA" finds only
    // XA100, whose stock is 0, so the in-stock list appears. With the first flag alone, matches
    // and the empty key are unfiltered and only the fallback is limited. The second flag alone
    // removes nothing.
    for (const Case& k : {Case{false, false, "A100", matched}, Case{false, false, "沒有", all}, Case{false, false, "", all},
                          Case{true, true, "A100", {S("A100")}}, Case{true, true, "沒有", inStock},
                          Case{true, true, "", inStock}, Case{true, false, "A100", matched},
                          Case{true, false, "沒有", inStock}, Case{true, false, "", all},
                          Case{false, true, "XA", {S("XA100")}}, Case{true, true, "XA", inStock}})
        EXPECT_EQ(column(ReadProductLookup(c(), S(k.key), {k.noShipWithoutStock, k.invoice})), k.expected)
            << k.noShipWithoutStock << k.invoice << k.key;
    const db::Rows rows = ReadProductLookup(c(), S("Z9"));
    ASSERT_EQ(rows.columns().size(), 32);
    EXPECT_EQ(rows.columns()[20], S("庫存"));
    EXPECT_EQ(rows[0].number(20), 5);
    const db::Rows row = ReadProductLookupRow(c(), S("Z9"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].text(24), S("牛皮紙特性"));
}

TEST(StockText, BlankBeforeZeroAndPositiveNumbers)
{
    // Negative zero must read " 0", without a minus sign. Decimals appear only as far as needed,
    // and 1200 has no thousands separator.
    for (const auto& [value, text] : std::vector<std::pair<double, const char*>>{
             {12.5, " 12.5"}, {0, " 0"}, {-0.0, " 0"}, {-3, "-3"}, {1200, " 1200"}, {0.125, " 0.125"}, {-2.75, "-2.75"}})
        EXPECT_EQ(StockText(value), S(text)) << value;
}

TEST_F(LookupQueries, CategoriesWithoutFallbackAndBlanksKept)
{
    c().exec(S("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('001', '銅版紙'), ('010', '道林 紙'), ('100', '牛皮')"));
    // "01" is found inside 001 and 010 but not in 100. The blank in " 紙" is part of the key, so
    // only "道林 紙" matches.
    for (const ListCase& k : {ListCase{"01", {S("001"), S("010")}}, ListCase{"紙", {S("001"), S("010")}},
                              ListCase{" 紙", {S("010")}}, ListCase{"無", {}}, ListCase{"", {S("001"), S("010"), S("100")}}})
        EXPECT_EQ(column(ReadCategoryLookup(c(), S(k.key))), k.expected) << k.key;
}

// The first reader looks at codes only, so the name "現金" matches nothing and lists every account.
// The second looks at both and returns nothing on a miss.
TEST_F(LookupQueries, AccountsByCodeFallBackByCodeOrNameDoNot)
{
    addAccount(c(), S("1102"), S("銀行存款"));
    addAccount(c(), S("1101"), S("現金"));
    addAccount(c(), S("4101"), S("銷貨收入"));
    const QStringList all{S("1101"), S("1102"), S("4101")};
    for (const ListCase& k : {ListCase{"11", {S("1101"), S("1102")}}, ListCase{"現金", all}, ListCase{"", all}})
        EXPECT_EQ(column(ReadAccountCodeLookup(c(), S(k.key))), k.expected) << k.key;
    // "01" matches inside a code, not just at its start: 1101 and 4101, but not 1102.
    for (const ListCase& k : {ListCase{"銷貨", {S("4101")}}, ListCase{"01", {S("1101"), S("4101")}}, ListCase{"無", {}}})
        EXPECT_EQ(column(ReadAccountLookup(c(), S(k.key))), k.expected) << k.key;
    EXPECT_EQ(ReadAccountCodeLookup(c(), S("1101")).columns(),
              (QStringList{S("會計科目"), S("科目名稱"), S("分類代號"), S("科目分類"), S("借貸")}));
    EXPECT_EQ(ReadAccountLookup(c(), S("1101")).columns().size(), 2);
}

} // namespace

} // namespace lookup_query_test

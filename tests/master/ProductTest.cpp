// The product save, its cascade, the pricing-unit rule and the price-list seeding, the delete guard,
// the stock recount from movements and the stock per warehouse entered by hand.
#include "DbFixture.h"
#include "FailingConnection.h"
#include "ProductFixture.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "master/Products.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include <gtest/gtest.h>
#include <tuple>

namespace product_test {
using namespace pf;

namespace {

// A column that holds a product code, with the name column beside it. A table with two product
// columns has two entries, as 進貨明細 does with 紙品代號 and 紙品代號1. In kUsage the name is nullptr
// throughout, even for tables that store one, since the delete guard is tested on the code alone.
struct Named {
    const char* table;
    const char* code;
    const char* name;   // nullptr: no name column
};

// Every column that names a product by code and follows an edited product.
const Named kFollowing[] = {
    {"紙品倉別", "紙品代號", nullptr},        {"入庫明細", "紙品代號", "紙品名稱"},
    {"出庫明細", "紙品代號", "紙品名稱"},     {"紙品借入借出明細", "紙品代號", "紙品名稱"},
    {"收款銷帳明細", "紙品代號", "紙品名稱"}, {"客戶價格明細", "紙品代號", nullptr},
    {"進貨加庫存記錄", "紙品代號", nullptr},  {"銷貨扣庫存記錄", "紙品代號", nullptr},
    {"紙品撥入撥出明細", "紙品代號", "紙品名稱"}, {"進料入庫明細", "紙品代號", "紙品名稱"},
    {"進料入庫明細", "紙品代號1", "紙品名稱1"}, {"進貨明細", "紙品代號", "紙品名稱"},
    {"進貨明細", "紙品代號1", "紙品名稱1"},
    {"進項折讓明細", "產品代號", "產品名稱"}, {"進項發票明細", "產品代號", "產品名稱"},
    {"補填發票明細", "紙品代號", "紙品名稱"}, {"廠商價格明細", "紙品代號", nullptr},
    {"銷貨出庫明細", "紙品代號", "紙品名稱"}, {"銷貨明細", "紙品代號", "紙品名稱"},
    {"銷貨明細", "紙品代號1", "紙品名稱1"},
    {"銷項折讓明細", "產品代號", "產品名稱"}, {"銷項發票明細", "產品代號", "產品名稱"},
    {"紙品銷貨牌價", "紙品代號", nullptr},    {"付款銷帳明細", "紙品代號", "紙品名稱"},
    {"客戶牌價明細", "紙品代號", nullptr},    {"客戶牌價明細_令", "紙品代號", nullptr},
    {"客戶牌價明細_張", "紙品代號", nullptr}, {"客戶牌價明細_其它", "紙品代號", nullptr},
    {"廠商牌價明細", "紙品代號", nullptr},    {"廠商牌價明細_令", "紙品代號", nullptr},
    {"廠商牌價明細_張", "紙品代號", nullptr}, {"廠商牌價明細_其它", "紙品代號", nullptr},
};

// The columns that keep a product from being deleted, in the order they are checked.
const Named kUsage[] = {
    {"銷貨明細", "紙品代號", nullptr},      {"銷貨明細", "紙品代號1", nullptr},    {"進貨明細", "紙品代號", nullptr},
    {"銷貨出庫明細", "紙品代號", nullptr},  {"進料入庫明細", "紙品代號", nullptr}, {"進料入庫明細", "紙品代號1", nullptr},
    {"紙品撥入撥出明細", "紙品代號", nullptr}, {"補填發票明細", "紙品代號", nullptr}, {"入庫明細", "紙品代號", nullptr},
    {"出庫明細", "紙品代號", nullptr},      {"收款銷帳明細", "紙品代號", nullptr}, {"付款銷帳明細", "紙品代號", nullptr},
    {"進項發票明細", "產品代號", nullptr},  {"銷項發票明細", "產品代號", nullptr}, {"進項折讓明細", "產品代號", nullptr},
    {"銷項折讓明細", "產品代號", nullptr},  {"紙品借入借出明細", "紙品代號", nullptr},
    {"進貨明細", "紙品代號1", nullptr},
};

// Customers (客戶) and vendors (廠商) have the same four families: no suffix for 磅, _令, _張, and _其它
// for other units such as 公斤. Tests take the party column from the table name's first two
// characters, so a list added here must begin with 客戶 or 廠商.
const char* const kPriceLists[] = {"客戶牌價明細",     "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它",
                                   "廠商牌價明細",     "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"};

// The fixture for the product tests. Two customers and one vendor are stored, so seeding a
// product's prices gives 2 + 1 = 3 rows; the counts of 3, 2 and 1 in the tests below rest on this.
class ProductTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCategory(c(), S("01"), S("銅版"));
        addCategory(c(), S("02"), S("模造"));
        addCustomer(c(), S("C2"));
        addCustomer(c(), S("C1"));
        addVendor(c(), S("V1"));
    }
    // Values are compared as text, so the form a number is written in counts too: a price of 950
    // has to read "950".
    QString text(const QString& sql, const db::Params& p = {}) { return VariantText(c().scalar(sql, p)); }
    // Counts the product's rows over all eight lists, so a row seeded into the wrong family
    // changes the result just as a missing one does.
    int priceRows(const QString& product)
    {
        int n = 0;
        for (const char* t : kPriceLists) n += rowsOf(c(), S(t), S("紙品代號 = ?"), {product});
        return n;
    }
    // Every row of the tables a product save or delete may change, as text.
    QStringList snapshot()
    {
        // Tables named twice in kFollowing are read once, and the rows are sorted because a SELECT
        // without ORDER BY promises no order. Two snapshots are therefore equal exactly when the
        // stored rows are. The ledger 盤點記錄表 is not among the tables; a test that cares about it
        // has to look at it separately.
        QStringList out;
        QStringList tables = {S("紙品資料"), S("紙品倉別")};
        for (const Named& n : kFollowing) tables << S(n.table);
        tables.removeDuplicates();
        for (const QString& t : tables)
            for (const db::Row& r : c().query(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList cells;
                for (int i = 0; i < r.size(); ++i) cells << VariantText(r[i]);
                out << t + S(": ") + cells.join(S("|"));
            }
        out.sort();
        return out;
    }
    // Holds the date still for the whole test: 2024-03-05 is 1130305 in ROC form (2024 - 1911 =
    // 113), the date the seeded price rows are expected to carry.
    ScopedToday today{QDate(2024, 3, 5)};
};

// A new product takes its discount from the newest price row of its own category and family, one
// for all customers: C1 gets 95 from C2's row of 1130101, not the 80 of its own older row.
TEST_F(ProductTest, ANewProductGetsOneRowPerPartyInTheFamilyOfItsUnit)
{
    // The newest customer 令 row of a 銅版 product carries 95; rows of other categories do not count.
    addProduct(c(), S("P0"), S("舊紙"));
    // Q0 is of category 02 and gets the newest row of all, 70 on 1131231. A search that ignored
    // the category would seed 70 instead of 95.
    addProduct(c(), S("Q0"), S("別類"), S("令"), S("02"), S("模造"));
    c().exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣, 日期) VALUES ('C1', 'P0', 80, '1120101')"));
    c().exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣, 日期) VALUES ('C2', 'P0', 95, '1130101')"));
    c().exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣, 日期) VALUES ('C1', 'Q0', 70, '1131231')"));
    c().exec(S("INSERT INTO 廠商牌價明細_令 (廠商代號, 紙品代號, 折扣, 日期) VALUES ('V1', 'P0', 0, '1130101')"));

    Record r = productRecord(S("P1"), S("新紙"), S("令"));
    r.set(S("折扣前銷貨牌價"), 1000.0);
    r.set(S("折扣前進貨牌價"), 800.5);
    WriteProduct(c(), r, {}, {});
    // Ordered by customer so that the loop can tell C1 from C2 by index; they were stored the
    // other way round. The price after discount is 1000 * 95 / 100 = 950.
    const db::Rows cust = c().query(S("SELECT 客戶代號, 折扣前令價, 折扣, 折扣後令價, 日期 FROM 客戶牌價明細_令 WHERE 紙品代號 = 'P1' ORDER BY 客戶代號"));
    ASSERT_EQ(cust.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cust[i].text(0), i == 0 ? S("C1") : S("C2"));
        EXPECT_EQ(cust[i].text(1), S("1000"));
        EXPECT_EQ(cust[i].text(2), S("95"));
        EXPECT_EQ(cust[i].text(3), S("950"));
        EXPECT_EQ(cust[i].text(4), S("1130305"));
    }
    // The vendors' newest row reads 0: the discount is 100.
    EXPECT_EQ(text(S("SELECT 折扣 FROM 廠商牌價明細_令 WHERE 紙品代號 = 'P1'")), S("100"));
    // At a discount of 100 the price passes through unchanged, with its decimal kept.
    EXPECT_EQ(text(S("SELECT 折扣後令價 FROM 廠商牌價明細_令 WHERE 紙品代號 = 'P1'")), S("800.5"));
    // Two customers and one vendor in the 令 lists, and nothing in the six other tables.
    EXPECT_EQ(priceRows(S("P1")), 3);
}

TEST_F(ProductTest, SeededPricesByUnit)
{
    // The unit decides both the tables and the product fields the prices come from: 磅 takes the
    // price per pound and the list price, 令 and 張 the price before discount, 公斤 the list price
    // alone. The expected strings follow the order of the columns.
    struct Case {
        const char* unit;
        const char* suffix;
        std::vector<const char*> columns;
        const char* customer;   // the columns' values joined by "/"
        const char* vendor;
    } cases[] = {
        {"磅", "", {"磅價", "令價"}, "2.5/180", "2/150"},
        {"令", "_令", {"折扣前令價", "折扣", "折扣後令價"}, "333.33/100/333.33", "250/100/250"},
        {"張", "_張", {"折扣前張價", "折扣", "折扣後張價"}, "333.33/100/333.33", "250/100/250"},
        {"公斤", "_其它", {"單價"}, "180", "150"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.unit);
        const QString code = QStringLiteral("S%1").arg(++n);
        Record r = productRecord(code, S("紙"), S(k.unit), S("02"), S("模造"));
        // All six prices differ and are set whatever the unit, so a family that reads the wrong
        // field, or the other side's field, gives a wrong figure instead of an equal one by
        // chance.
        r.set(S("每磅售價"), 2.5);
        r.set(S("每磅進價"), 2.0);
        r.set(S("銷貨牌價"), 180.0);
        r.set(S("進貨牌價"), 150.0);
        r.set(S("折扣前銷貨牌價"), 333.33);
        r.set(S("折扣前進貨牌價"), 250.0);
        WriteProduct(c(), r, {}, {});
        // The last value is the number of parties on that side. The rows need no order, since all
        // parties of a side get the same prices.
        for (const auto& [side, expected, rows] : {std::tuple{"客戶牌價明細", k.customer, 2}, std::tuple{"廠商牌價明細", k.vendor, 1}}) {
            QStringList cols;
            for (const char* col : k.columns) cols << S(col);
            const db::Rows got =
                c().query(QStringLiteral("SELECT %1 FROM %2%3 WHERE 紙品代號 = ?").arg(cols.join(S(", ")), S(side), S(k.suffix)), {code});
            ASSERT_EQ(got.size(), rows) << side;
            for (const db::Row& row : got) {
                QStringList values;
                for (int i = 0; i < row.size(); ++i) values << VariantText(row[i]);
                EXPECT_EQ(values.join(S("/")), S(expected)) << side;
            }
        }
        EXPECT_EQ(priceRows(code), 3);
    }
}

// Having no customers is no error: the customer lists stay empty and the one vendor still gets its
// row.
TEST_F(ProductTest, WithoutPartiesTheSaveStillSucceeds)
{
    c().exec(S("DELETE FROM 客戶資料"));
    WriteProduct(c(), productRecord(S("P1"), S("紙"), S("令")), {}, {});
    EXPECT_EQ(priceRows(S("P1")), 1);
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 1);
}

// Both units are 令, so the unit rule stays out of it and the price rows counted at the end are the
// ones put in here, carried over to the new code.
TEST_F(ProductTest, AnEditCarriesTheCodeAndNameIntoEveryTableThatNamesTheProduct)
{
    addProduct(c(), S("P1"), S("舊名"));
    // A table listed twice gets two rows, each with one of its code columns filled. The count of 1
    // per column below then shows that both columns follow on their own.
    for (const Named& n : kFollowing) {
        Values v = {{S(n.code), S("P1")}};
        if (n.name) v.emplace_back(S(n.name), S("舊名"));
        addRow(c(), S(n.table), v);
    }
    // Consignment documents name their consignment item and stay with it.
    for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"}) addRow(c(), S(table), {{S("紙品代號"), S("P1")}, {S("紙品名稱"), S("舊名")}});

    Record r = productRecord(S("P9"), S("新名"), S("令"));
    WriteProduct(c(), r, S("P1"), S("令"));
    for (const char* table : {"寄庫入庫資料", "寄庫出庫資料"})
        EXPECT_EQ(rowsOf(c(), S(table), S("紙品代號 = 'P1' AND 紙品名稱 = '舊名'")), 1) << table;
    for (const Named& n : kFollowing) {
        SCOPED_TRACE(std::string(n.table) + "." + n.code);
        EXPECT_EQ(rowsOf(c(), S(n.table), QStringLiteral("%1 = 'P9'").arg(S(n.code))), 1);
        if (n.name) EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'P9'").arg(S(n.name), S(n.table), S(n.code))), S("新名"));
    }
    EXPECT_EQ(rowsOf(c(), S("紙品資料"), S("紙品代號 = 'P9'")), 1);
    // The edit changes the stored row's code; it does not add P9 beside P1.
    EXPECT_EQ(rowsOf(c(), S("紙品資料"), S("紙品代號 = 'P1'")), 0);
}

TEST_F(ProductTest, AnEditThatKeepsCodeAndUnitCopiesTheNameAndSeedsNothing)
{
    addProduct(c(), S("P1"), S("舊名"));
    // The balance of 5 disagrees with the product's total of 0 on purpose: a save that took the
    // page's 99 or added up the balances would both show in the check for "0".
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', 5, 'P1')"));
    c().exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣, 日期) VALUES ('C1', 'P1', 90, '1120101')"));
    addRow(c(), S("銷貨明細"), {{S("紙品代號"), S("P1")}, {S("紙品名稱"), S("舊名")}});
    Record r = productRecord(S("P1"), S("新名"), S("令"));
    r.set(S("庫存數量"), 99.0);   // the stock is the movements', never the page's
    WriteProduct(c(), r, S("P1"), S("令"));
    EXPECT_EQ(text(S("SELECT 紙品名稱 FROM 銷貨明細")), S("新名"));
    EXPECT_EQ(text(S("SELECT 紙品名稱 FROM 紙品資料")), S("新名"));
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品資料")), S("0"));
    // Still the one row with its discount of 90. Seeding would have replaced it with three rows.
    EXPECT_EQ(priceRows(S("P1")), 1);
    EXPECT_EQ(text(S("SELECT 折扣 FROM 客戶牌價明細_令")), S("90"));
    EXPECT_EQ(rowsOf(c(), S("紙品倉別")), 1);
}

TEST_F(ProductTest, ADuplicateCodeChangesNothing)
{
    addProduct(c(), S("P1"), S("一"));
    addProduct(c(), S("P2"), S("二"));
    // A line for the renaming to work on: if the cascade outlived the failed save, this line would
    // show the new name or code in the snapshot.
    addRow(c(), S("銷貨明細"), {{S("紙品代號"), S("P1")}, {S("紙品名稱"), S("一")}});
    const QStringList before = snapshot();
    // The first pair renames P1 to the taken code P2; the second saves a product under the taken
    // code P1. Both have to fail on the unique code, not on some other database error.
    for (const auto& [code, old] : {std::pair{"P2", "P1"}, std::pair{"P1", ""}}) {
        SCOPED_TRACE(code);
        try {
            WriteProduct(c(), productRecord(S(code), S("改"), S("令")), S(old), S("令"));
            FAIL() << "saved a duplicate code";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isUniqueViolation());
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ProductTest, AnEditedProductStoredNoMoreIsAnErrorAndNothingChanges)
{
    // A line that still names a product that is gone. The save must not rename it to 改 on its way
    // to finding that there is no product row to edit.
    addRow(c(), S("銷貨明細"), {{S("紙品代號"), S("GONE")}, {S("紙品名稱"), S("一")}});
    const QStringList before = snapshot();
    EXPECT_THROW(WriteProduct(c(), productRecord(S("GONE"), S("改"), S("令")), S("GONE"), S("令")), std::runtime_error);
    EXPECT_EQ(snapshot(), before);
}

// Three outcomes: the same unit changes nothing; a change between two units of the _其它 family (公斤
// to 才) relabels the lines and keeps the prices; a change of family drops the old prices, seeds
// new ones and leaves the units on the lines alone.
TEST_F(ProductTest, ThePricingUnitRule)
{
    struct Case {
        const char* from;
        const char* to;
        bool relabelled;      // the four line tables take the new unit
        const char* family;   // "" lists untouched, else the family seeded anew
    } cases[] = {
        {"令", "令", false, ""},        {"公斤", "才", true, ""},      {"令", "張", false, "_張"},
        {"公斤", "磅", false, ""},      {"張", "公斤", false, "_其它"}, {"磅", "令", false, "_令"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " -> " + k.to);
        // The cases share the code P1, and the checks read the line tables without a filter, so
        // rows left from the case before would be mistaken for this one's.
        for (const char* t : {"紙品資料", "銷貨出庫明細", "進料入庫明細", "入庫明細", "出庫明細"}) c().exec(QStringLiteral("DELETE FROM %1").arg(S(t)));
        for (const char* t : kPriceLists) c().exec(QStringLiteral("DELETE FROM %1").arg(S(t)));
        addProduct(c(), S("P1"), S("紙"), S(k.from));
        // One row in each of the eight lists, for a party X that is neither a stored customer nor
        // a vendor. Eight rows afterwards mean untouched lists, three mean that the old ones were
        // dropped and the new family seeded.
        for (const char* t : kPriceLists) {
            const QString party = QString::fromUtf8(t).startsWith(S("客戶")) ? S("客戶代號") : S("廠商代號");
            addRow(c(), S(t), {{party, S("X")}, {S("紙品代號"), S("P1")}});
        }
        addRow(c(), S("銷貨出庫明細"), {{S("紙品代號"), S("P1")}, {S("計價單位"), S(k.from)}});
        addRow(c(), S("進料入庫明細"), {{S("紙品代號"), S("P1")}, {S("計價單位"), S(k.from)}});
        addRow(c(), S("入庫明細"), {{S("紙品代號"), S("P1")}, {S("單位"), S(k.from)}});
        addRow(c(), S("出庫明細"), {{S("紙品代號"), S("P1")}, {S("單位"), S(k.from)}});

        WriteProduct(c(), productRecord(S("P1"), S("紙"), S(k.to)), S("P1"), S(k.from));
        const QString unit = S(k.relabelled ? k.to : k.from);
        EXPECT_EQ(text(S("SELECT 計價單位 FROM 銷貨出庫明細")), unit);
        EXPECT_EQ(text(S("SELECT 計價單位 FROM 進料入庫明細")), unit);
        EXPECT_EQ(text(S("SELECT 單位 FROM 入庫明細")), unit);
        EXPECT_EQ(text(S("SELECT 單位 FROM 出庫明細")), unit);
        const QString family = S(k.family);
        // The 磅 tables have no suffix, so the family text alone cannot tell 公斤 to 磅 from a case
        // without seeding. Units that differ without a relabelling settle it.
        const bool seeded = !family.isEmpty() || (S(k.from) != S(k.to) && !k.relabelled);
        if (!seeded) {
            EXPECT_EQ(priceRows(S("P1")), 8);
            continue;
        }
        // The old rows are gone; two customers and one vendor in the new family.
        const QString suffix = S(k.to) == S("磅") ? QString() : family;
        // Counted without a filter: if X's old row in the new family survived, this would be 3
        // instead of 2.
        EXPECT_EQ(rowsOf(c(), S("客戶牌價明細") + suffix), 2);
        EXPECT_EQ(rowsOf(c(), S("廠商牌價明細") + suffix), 1);
        EXPECT_EQ(priceRows(S("P1")), 3);
    }
}

// A change of code and unit in one save: the rows move to the new code first, then the unit rule
// works on the new code.
TEST_F(ProductTest, CodeAndUnitChangedTogether)
{
    addProduct(c(), S("P1"), S("紙"), S("令"));
    addRow(c(), S("客戶牌價明細_令"), {{S("客戶代號"), S("X")}, {S("紙品代號"), S("P1")}});
    WriteProduct(c(), productRecord(S("P2"), S("紙"), S("張")), S("P1"), S("令"));
    // Counted for any code. A row that had moved to P2 but was missed by the unit rule would show
    // here, while the check on P1 below would not see it.
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_令")), 0);
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_張"), S("紙品代號 = 'P2'")), 2);
    EXPECT_EQ(priceRows(S("P1")), 0);
}

// Whichever statement of a save fails, nothing of the save stays.
TEST_F(ProductTest, AFailureAnywhereInTheSaveLeavesNothing)
{
    // Code, name and unit all change in this save, so it runs through the renaming as well as the
    // dropping and seeding of prices, and the loop below can break it in each part.
    addProduct(c(), S("P1"), S("舊名"), S("令"));
    addRow(c(), S("銷貨明細"), {{S("紙品代號"), S("P1")}, {S("紙品名稱"), S("舊名")}});
    addRow(c(), S("客戶牌價明細_令"), {{S("客戶代號"), S("X")}, {S("紙品代號"), S("P1")}});
    const QStringList start = snapshot();
    const Record r = productRecord(S("P2"), S("新名"), S("張"));
    int statements = 0;
    {
        db::Transaction outer(c());   // counted once, then rolled back
        // With 0 the connection fails nothing and just counts; with n it fails the nth statement.
        // The outer transaction is not committed, so leaving the block undoes the counted save.
        test::FailingConnection counter(c(), 0);
        WriteProduct(counter, r, S("P1"), S("令"));
        statements = counter.statements();
    }
    // The loop needs the state from before the save: if the trial run had stayed, P1 would be gone
    // and the later saves would fail for that reason instead.
    ASSERT_EQ(snapshot(), start);
    // Keeps the loop from passing with little or nothing tested, as it would if the counting did
    // not see the save's statements.
    ASSERT_GT(statements, 40);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        test::FailingConnection failing(c(), n);
        EXPECT_THROW(WriteProduct(failing, r, S("P1"), S("令")), db::Error);
        // This is also the precondition of the next round, which saves the same edit of P1 again.
        EXPECT_EQ(snapshot(), start);
    }
}

TEST_F(ProductTest, TheDeleteGuardRefusesAProductInUseAnywhere)
{
    // One row in one column at a time, so a column missing from the guard fails by itself under
    // its own trace instead of being covered by another.
    for (const Named& u : kUsage) {
        SCOPED_TRACE(std::string(u.table) + "." + u.code);
        addProduct(c(), S("P1"), S("紙"));
        addRow(c(), S(u.table), {{S(u.code), S("P1")}});
        EXPECT_TRUE(IsProductInUse(c(), S("P1")));
        try {
            RemoveProduct(c(), S("P1"));
            FAIL() << "deleted a product in use";
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S("因為此筆紙品資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
            EXPECT_EQ(v.title(), S("刪除錯誤"));
            EXPECT_EQ(v.icon(), RuleViolation::Icon::Stop);
        }
        EXPECT_EQ(rowsOf(c(), S("紙品資料")), 1);
        // Both deletes are needed before the next round: a usage row left behind would keep P1 in
        // use and hide a gap in the guard, and a product left behind would clash with the new P1.
        c().exec(QStringLiteral("DELETE FROM %1").arg(S(u.table)));
        c().exec(S("DELETE FROM 紙品資料"));
    }
}

TEST_F(ProductTest, ADeletedProductTakesItsBalancesAndPriceListsAlong)
{
    addProduct(c(), S("P1"), S("一"));
    addProduct(c(), S("P2"), S("二"));
    addProduct(c(), S("P3"), S("三"));
    addRow(c(), S("客戶價格明細"), {{S("流水單號"), S("A1")}, {S("序"), 1}, {S("紙品代號"), S("P2")}});
    addRow(c(), S("客戶價格明細"), {{S("流水單號"), S("A1")}, {S("序"), 2}, {S("紙品代號"), S("P3")}});
    addRow(c(), S("廠商價格明細"), {{S("流水單號"), S("B1")}, {S("序"), 1}, {S("紙品代號"), S("P2")}});
    addRow(c(), S("紙品銷貨牌價"), {{S("客戶代號"), S("C1")}, {S("紙品代號"), S("P2")}});
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', 5, 'P2')"));
    for (const char* t : kPriceLists) {
        const QString party = QString::fromUtf8(t).startsWith(S("客戶")) ? S("客戶代號") : S("廠商代號");
        addRow(c(), S(t), {{party, S("X")}, {S("紙品代號"), S("P2")}});
    }
    // Balances, price lists, agreement lines and sales prices do not count as use; they go with
    // the product.
    EXPECT_FALSE(IsProductInUse(c(), S("P2")));
    // The result is the code of the product that follows in order, here P3. It does not fall back
    // to the one before: when P3 is removed next, P1 is still stored and the result is empty.
    EXPECT_EQ(RemoveProduct(c(), S("P2")), S("P3"));
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 2);
    EXPECT_EQ(rowsOf(c(), S("紙品倉別")), 0);
    EXPECT_EQ(priceRows(S("P2")), 0);
    // Its agreement lines and sales prices go too; the agreement keeps its line of another product.
    EXPECT_EQ(rowsOf(c(), S("客戶價格明細")), 1);
    EXPECT_EQ(c().scalar(S("SELECT 紙品代號 FROM 客戶價格明細")), S("P3"));
    EXPECT_EQ(rowsOf(c(), S("廠商價格明細")), 0);
    EXPECT_EQ(rowsOf(c(), S("紙品銷貨牌價")), 0);
    EXPECT_EQ(RemoveProduct(c(), S("P3")), QString());   // the last one: nothing follows
    EXPECT_THROW(RemoveProduct(c(), S("P3")), std::runtime_error);
}

TEST_F(ProductTest, DefaultsAndChecksOfTheSave)
{
    // The sales side has a list price only, so the price before discount becomes 120 and the
    // discount 100. The purchase side has both values filled in, and they stay 95 and 97 rather
    // than becoming 90 and 100.
    Record r = productRecord(S("P1"), S("紙"), S("令"));
    r.set(S("銷貨牌價"), 120.0);
    r.set(S("進貨牌價"), 90.0);
    r.set(S("折扣前進貨牌價"), 95.0);
    r.set(S("進貨牌價折扣"), 97.0);
    ApplyProductDefaults(r);
    EXPECT_EQ(r.number(S("折扣前銷貨牌價")), 120);
    EXPECT_EQ(r.number(S("銷貨牌價折扣")), 100);
    EXPECT_EQ(r.number(S("折扣前進貨牌價")), 95);
    EXPECT_EQ(r.number(S("進貨牌價折扣")), 97);

    struct Case { const char* code; const char* name; const char* category; const char* categoryName; bool ok; } cases[] = {
        {"P1", "紙", "01", "銅版", true}, {" ", "紙", "01", "銅版", false}, {"P1", "", "01", "銅版", false},
        {"P1", "紙", "", "銅版", false},  {"P1", "紙", "01", "", false},
    };
    for (const Case& k : cases) {
        // Not const, because CheckProduct may empty the category code. It does so before it
        // throws, which is why the record can still be looked at after the catch.
        Record p = productRecord(S(k.code), S(k.name), S("令"), S(k.category), S(k.categoryName));
        if (k.ok) {
            EXPECT_NO_THROW(CheckProduct(p));
            continue;
        }
        try {
            CheckProduct(p);
            FAIL() << k.code << "/" << k.name << "/" << k.category;
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S("「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!"));
            EXPECT_EQ(v.title(), S("錯誤"));
        }
        // A code whose category name is not shown counts as none.
        if (QString::fromUtf8(k.categoryName).isEmpty()) EXPECT_EQ(p.text(S("類別代號")), QString());
    }
}

// The stock per warehouse entered by hand: the rows replaced, the total their sum.
TEST_F(ProductTest, StockEnteredByHand)
{
    addProduct(c(), S("P1"), S("紙"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('舊', 7, 'P1')"));
    // 150 + 12.5 - 3 = 159.5: a negative count is accepted, and the old 7 is replaced rather than
    // added to. "A " is stored without its space, as the query for 'A' shows.
    EXPECT_DOUBLE_EQ(WriteProductStock(c(), S("P1"), {{S("A "), 150.0}, {S("B"), 12.5}, {S("C"), -3}}), 159.5);
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品資料")), S("159.5"));
    EXPECT_EQ(rowsOf(c(), S("紙品倉別")), 3);
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 倉別 = 'A'")), S("150"));
    const QStringList before = snapshot();
    try {
        // A warehouse may appear once per product. The clash comes while the rows are being
        // replaced, so the equal snapshots show that the three rows from before and the total are
        // brought back.
        WriteProductStock(c(), S("P1"), {{S("A"), 1}, {S("A"), 2}});
        FAIL() << "two rows of one warehouse";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(snapshot(), before);
    // No product row: the balances are still replaced.
    EXPECT_DOUBLE_EQ(WriteProductStock(c(), S("NONE"), {}), 0);
}

TEST_F(ProductTest, NotesGoIntoTheProductRowOnly)
{
    addProduct(c(), S("P1"), S("紙"));
    // Notes go by position, so the sixth lands in 特性6 although three before it are empty, and the
    // spaces around the first are cut off. The result tells whether a product row was written.
    EXPECT_TRUE(WriteProductNotes(c(), S("P1"), {S(" 一 "), S("二"), {}, {}, {}, S("六")}));
    EXPECT_EQ(text(S("SELECT 特性1 || 特性2 || 特性6 FROM 紙品資料")), S("一二六"));
    EXPECT_FALSE(WriteProductNotes(c(), S(""), {S("x")}));
}

// P1 is the product recounted. P2 is there to show that another product's balance stays as it is,
// and to be sold from P1's stock.
class RecountTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        addProduct(c(), S("P1"), S("紙"));
        addProduct(c(), S("P2"), S("他"));
    }
    // Gives "(none)" for a missing row, so that a removed balance is not taken for a balance of 0.
    QString balance(const QString& warehouse)
    {
        const db::Rows r = c().query(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P1' AND 倉別 = ?"), {warehouse});
        return r.empty() ? S("(none)") : r[0].text(0);
    }
};

TEST_F(RecountTest, BalancesFollowTheMovementsOfEveryKind)
{
    addRow(c(), S("入庫資料"), {{S("入庫單號"), S("I1")}, {S("入庫日期"), S("1130101")}, {S("倉別"), S("A")}});
    addRow(c(), S("入庫明細"), {{S("入庫單號"), S("I1")}, {S("紙品代號"), S("P1")}, {S("數量"), 100}});
    addRow(c(), S("出庫資料"), {{S("出庫單號"), S("O1")}, {S("出庫日期"), S("1130102")}, {S("倉別"), S("A")}});
    addRow(c(), S("出庫明細"), {{S("出庫單號"), S("O1")}, {S("紙品代號"), S("P1")}, {S("數量"), 10.25}});
    addRow(c(), S("紙品撥入撥出資料"), {{S("單號"), S("T1")}, {S("日期"), S("1130103")}});
    // One line gives two movements, 20 out of A and 20 into B, so the transfer leaves the total
    // unchanged.
    addRow(c(), S("紙品撥入撥出明細"),
           {{S("單號"), S("T1")}, {S("紙品代號"), S("P1")}, {S("撥出倉別"), S("A")}, {S("撥入倉別"), S("B")}, {S("令數"), 20}});
    // The sign depends on both fields: borrowed goods come in (+5), lent goods go out (-2), and
    // lent goods returned come in again (+1), which makes +4 for B.
    for (const auto& [kind, back, qty] : {std::tuple{"借入", "借", 5.0}, std::tuple{"借出", "借", 2.0}, std::tuple{"借出", "還", 1.0}}) {
        const QString no = S(kind) + S(back);
        addRow(c(), S("紙品借入借出資料"), {{S("單號"), no}, {S("借入借出"), S(kind)}, {S("借還"), S(back)}, {S("日期"), S("1130104")}});
        addRow(c(), S("紙品借入借出明細"), {{S("單號"), no}, {S("借入借出"), S(kind)}, {S("借還"), S(back)}, {S("紙品代號"), S("P1")},
                                           {S("倉別"), S("B")}, {S("令數"), qty}});
    }
    addRow(c(), S("進貨加庫存記錄"), {{S("進貨單號"), S("G1")}, {S("紙品代號"), S("P1")}, {S("倉別"), S("B")}, {S("單別"), S("進貨")}, {S("數量"), 30}});
    addRow(c(), S("進貨加庫存記錄"), {{S("進貨單號"), S("G2")}, {S("紙品代號"), S("P1")}, {S("倉別"), S("B")}, {S("單別"), S("退貨")}, {S("數量"), 3}});
    // A sale with its deduction row and a sales line without one: the recount books the whole line
    // to the header's warehouse, for the stock item the line moves.
    addRow(c(), S("銷貨資料"), {{S("銷貨單號"), S("S1")}, {S("銷貨日期"), S("1130105")}, {S("倉別"), S("A")}, {S("單別"), S("銷貨")}});
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 1}, {S("紙品代號"), S("P1")}, {S("紙品代號1"), S("P1")}, {S("令數"), 4}});
    // The deduction names B while the sale's header names A. Where a deduction exists its
    // warehouse counts, so these 4 leave B and the line is not booked to A a second time.
    addRow(c(), S("銷貨扣庫存記錄"), {{S("銷貨單號"), S("S1")}, {S("銷貨序"), 1}, {S("紙品代號"), S("P1")}, {S("倉別"), S("B")},
                                      {S("單別"), S("銷貨")}, {S("數量"), 4}});
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 2}, {S("紙品代號"), S("P1")}, {S("紙品代號1"), S("P1")}, {S("令數"), 6.5}});
    // A line of another product whose stock item is P1 moves P1's stock: its deduction is repaired too.
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 3}, {S("紙品代號"), S("P2")}, {S("紙品代號1"), S("P1")}, {S("令數"), 1}});
    // No movement touches Z, so its 99 has to disappear rather than stay or become 0.
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('Z', 99, 'P1')"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', 1, 'P2')"));

    RecountProductStock(c(), S("P1"));
    // A: +100 -10.25 -20 -6.5 -1 = 62.25; B: +20 +5 -2 +1 +30 -3 -4 = 47
    EXPECT_EQ(balance(S("A")), S("62.25"));
    EXPECT_EQ(balance(S("B")), S("47"));
    EXPECT_EQ(balance(S("Z")), S("(none)"));
    // The total is the sum of the two balances, 62.25 + 47.
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P1'")), S("109.25"));
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P2'")), S("1"));
    // The row the recount added for the second line: warehouse, kind and date come from the sale's
    // header, the quantity from the line.
    const db::Rows added = c().query(S("SELECT 倉別, 數量, 單別, 日期, 序 FROM 銷貨扣庫存記錄 WHERE 銷貨序 = 2"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].text(0), S("A"));
    EXPECT_EQ(added[0].text(1), S("6.5"));
    EXPECT_EQ(added[0].text(2), S("銷貨"));
    EXPECT_EQ(added[0].text(3), S("1130105"));
    EXPECT_EQ(added[0].text(4), S("2"));
    EXPECT_EQ(rowsOf(c(), S("銷貨扣庫存記錄"), S("銷貨序 = 3")), 1);
    // The ledger of this workstation: the product's twelve movements, signed.
    const db::Rows ledger = c().query(S("SELECT 單別, 數量 FROM 盤點記錄表 WHERE 工作站 = ? ORDER BY 單別, 數量"), {gSessionId});
    QStringList kinds;
    for (const db::Row& l : ledger) kinds << l.text(0) + l.text(1);
    // The signed quantities add up to 109.25, the product's total. The transfer appears as two
    // entries, and the sales of 6.5 and 1 are there because their missing deductions were added.
    EXPECT_EQ(kinds, QStringList({S("借入5"), S("借出-2"), S("借出還1"), S("撥入20"), S("撥出-20"), S("調整入100"), S("調整出-10.25"),
                                  S("進貨30"), S("進貨退-3"), S("銷貨-6.5"), S("銷貨-4"), S("銷貨-1")}));
    // A second recount finds nothing to repair and gives the same figures.
    RecountProductStock(c(), S("P1"));
    // One deduction entered above and two repaired; the second recount must find those two and not
    // book the lines again.
    EXPECT_EQ(rowsOf(c(), S("銷貨扣庫存記錄")), 3);
    EXPECT_EQ(balance(S("A")), S("62.25"));
}

// With nothing to count, the balances are removed but the total is not written. Afterwards the
// product can show 12 with no balance row behind it.
TEST_F(RecountTest, WithoutMovementsTheBalancesGoAndTheTotalStays)
{
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 12 WHERE 紙品代號 = 'P1'"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', 12, 'P1')"));
    RecountProductStock(c(), S("P1"));
    EXPECT_EQ(rowsOf(c(), S("紙品倉別"), S("紙品代號 = 'P1'")), 0);
    EXPECT_EQ(text(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P1'")), S("12"));
}

TEST_F(RecountTest, AFailedRecountLeavesNoRepairBehind)
{
    addRow(c(), S("銷貨資料"), {{S("銷貨單號"), S("S1")}, {S("銷貨日期"), S("1130105")}, {S("倉別"), S("A")}, {S("單別"), S("銷貨")}});
    // A sales line without its deduction makes the recount add one, and the balance for Z gives it
    // a row to remove. A failure at a later statement has to undo both, and the snapshot covers
    // both tables.
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 1}, {S("紙品代號"), S("P1")}, {S("紙品代號1"), S("P1")}, {S("令數"), 4}});
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('Z', 9, 'P1')"));
    const QStringList start = snapshot();
    int statements = 0;
    {
        db::Transaction outer(c());
        test::FailingConnection counter(c(), 0);
        RecountProductStock(counter, S("P1"));
        statements = counter.statements();
    }
    ASSERT_EQ(snapshot(), start);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        test::FailingConnection failing(c(), n);
        EXPECT_THROW(RecountProductStock(failing, S("P1")), db::Error);
        EXPECT_EQ(snapshot(), start);
        // The snapshot does not include the ledger, so it is checked here. It starts empty because
        // the counting run was rolled back with its outer transaction.
        EXPECT_EQ(rowsOf(c(), S("盤點記錄表")), 0);
    }
}

} // namespace

} // namespace product_test

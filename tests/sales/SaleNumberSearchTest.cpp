// The sales query page's search by number through the sale-number fragments: the rows of the
// plain contains-search it replaced, and the fragments kept by every writer of sales.
#include "SalesTestSupport.h"
#include "sales/SalesDocument.h"
#include "sales/SalesWindowData.h"

namespace sale_number_search_test {

using st::u;

class SaleNumberSearchTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        st::prepare(c());
    }
    // The sales stored as written, without a save: numbers of every shape the search meets.
    void addSale(const QString& number, const char* customer)
    {
        c().exec(u("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別) VALUES (?, '1131202', '11312', '銷貨', ?, 'A')"),
                 {number, u(customer)});
        c().exec(u("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令數) VALUES (?, 1, 'P01', '紙', 1), (?, 2, 'P02', '紙', 2)"),
                 {number, number});
    }
    QStringList found(const SalesQuery& q)
    {
        QStringList out;
        for (const db::Row& r : c().query(q.sql, q.params)) out << r.text(0) + u("/") + r.text(3) + u("/") + r.text(2);
        return out;
    }
};

// The statement the page ran before: every sale's number matched row by row.
SalesQuery plainSearch(const SalesQueryCriteria& k)
{
    SalesQuery q = SalesQueryStatement(SalesQueryCriteria{.option = 3, .text = k.text, .byCustomer = k.byCustomer});
    q.sql.replace(u("upper(d.紙品名稱) LIKE upper(?)"), u("upper(h.銷貨單號) LIKE upper(?)"));
    return q;
}

TEST_F(SaleNumberSearchTest, FindsTheRowsThePlainContainsSearchFinds)
{
    for (const char* n : {"1131200001", "1131200002", "1131212312", "1130111312", "ab12CD", "x", "AB-1_2", "A%B", "2001131200"})
        addSale(u(n), std::string_view(n).size() % 2 ? "C01" : "C02");
    addSale(u("1131200003"), "NOSUCH");   // a customer not in the master still lists
    ASSERT_EQ(st::saleNumberFragmentsMatch(c()), QString());
    // Shorter than a fragment, one, between one and two, two and longer; at the start, the end and
    // inside; letters in either case; wildcards taken as the plain search takes them; no match.
    for (const char* text : {"1", "00", "312", "1131", "11312", "13120", "1131200001", "B12c", "ab", "cd", "x", "_", "-1_", "%",
                             "1312000", "99999", " 11312 ", "11312000011"}) {
        for (const bool byCustomer : {true, false}) {
            const SalesQueryCriteria k{.text = u(text), .byCustomer = byCustomer};
            EXPECT_EQ(found(SalesQueryStatement(k)), found(plainSearch(k))) << text << " " << byCustomer;
        }
    }
    EXPECT_EQ(found(SalesQueryStatement({.text = u("11312")})).size(), 12);
}

// Saved, renumbered and deleted through the sales document, and written directly: the fragments
// always those of the stored numbers, and the search finds the sale under its new number only.
TEST_F(SaleNumberSearchTest, FragmentsFollowEveryWriteOfASaleNumber)
{
    const QString first = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    const QString second = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    EXPECT_EQ(st::saleNumberFragmentsMatch(c()), QString());
    auto numbers = [&](const char* text) {
        const SalesQuery q = SalesQueryStatement({.text = u(text)});
        QStringList out;
        for (const db::Row& r : c().query(q.sql, q.params)) out << r.text(0);
        out.removeDuplicates();
        out.sort();
        return out;
    };
    EXPECT_EQ(numbers(qPrintable(first)), QStringList{first});

    std::optional<DocumentModel> d = LoadDocument(c(), SalesDocument(), first);
    ASSERT_TRUE(d);
    d->header[u("銷貨單號")] = u("R9X0001");
    SaveDocument(c(), SalesDocument(), *d);
    EXPECT_EQ(st::saleNumberFragmentsMatch(c()), QString());
    EXPECT_EQ(numbers("9x0"), QStringList{u("R9X0001")});
    EXPECT_EQ(numbers(qPrintable(first)), QStringList());

    RemoveDocument(c(), SalesDocument(), second);
    EXPECT_EQ(st::saleNumberFragmentsMatch(c()), QString());
    EXPECT_EQ(numbers(qPrintable(second)), QStringList());

    c().exec(u("UPDATE 銷貨資料 SET 銷貨單號 = 'Q77' WHERE 銷貨單號 = 'R9X0001'"));
    c().exec(u("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期) VALUES ('7777777', '1131202')"));
    EXPECT_EQ(st::saleNumberFragmentsMatch(c()), QString());
    EXPECT_EQ(numbers("77"), QStringList({u("7777777"), u("Q77")}));
    c().exec(u("DELETE FROM 銷貨資料"));
    EXPECT_EQ(c().scalar(u("SELECT COUNT(*) FROM 銷貨單號搜尋片段")).toInt(), 0);
}

} // namespace sale_number_search_test

// The billing documents with an open or uninvoiced line kept in 銷貨出庫未結: whatever writes the
// billing headers and lines (a statement of any connection, lines before their header, renumbering,
// a customer changed, bulk writes) leaves there what a reading of the lines gives, and the lookup of
// customers with open items lists what a plain reading of the lines lists.
#include "SalesTestSupport.h"
#include "common/core/ListQuery.h"
#include "db/OpenBillings.h"
#include "sales/ReceiptDocument.h"
#include <functional>

namespace {

class OpenBillingsTest : public test::DbTest {
protected:
    using Values = std::vector<std::pair<const char*, QVariant>>;
    void SetUp() override
    {
        test::DbTest::SetUp();
        for (const char* code : {"C1", "C2", "C3"})
            c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(code) + S("紙行")});
    }
    void header(const char* no, const char* customer)
    {
        test::InsertRow(c(), S("銷貨出庫資料"), Values{{"出庫單號", S(no)}, {"客戶代號", S(customer)}, {"請款年月", S("11312")}});
    }
    // A line billing 105; `received` of it paid, `invoice` its invoice number.
    void line(const char* no, int seq, double received, const char* invoice = "", const char* kind = "銷貨")
    {
        test::InsertRow(c(), S("銷貨出庫明細"), Values{{"出庫單號", S(no)}, {"序", seq}, {"單別", S(kind)}, {"合計", 105.0},
                                                       {"已收金額", received}, {"發票號碼", S(invoice)}});
    }
    // "kind customer document" of every kept row, in order.
    QStringList kept()
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 種類, 客戶代號, 出庫單號 FROM 銷貨出庫未結 ORDER BY 種類, 客戶代號, 出庫單號")))
            out << S("%1 %2 %3").arg(r.number(0)).arg(r.text(1), r.text(2));
        return out;
    }
    // The customers with an open line as the open-item view reads them, against the lookup's.
    void expectLookupAsLines()
    {
        QStringList plain, looked;
        for (const db::Row& r : c().query(S("SELECT DISTINCT 客戶代號 FROM 銷貨未銷明細 WHERE 客戶代號 IN (SELECT 客戶代號 FROM 客戶資料) ORDER BY 客戶代號"))) plain << r.text(0);
        for (const db::Row& r : ReadOpenItemsCustomers(c(), QString())) looked << r.text(0);
        EXPECT_EQ(looked, plain);
    }
};

// Statements straight on the tables, as any connection or repair may write them; after each, the
// kept documents.
TEST_F(OpenBillingsTest, EveryWriteOfTheBillingTablesKeepsIt)
{
    struct Step {
        const char* what;
        std::function<void()> write;
        QStringList kept;
    };
    const Step steps[] = {
        {"a document with an open, uninvoiced line", [&] { header("B1", "C1"); line("B1", 1, 0); }, {S("1 C1 B1"), S("2 C1 B1")}},
        {"a paid, invoiced line beside it", [&] { line("B1", 2, 105, "AB00000001"); }, {S("1 C1 B1"), S("2 C1 B1")}},
        {"the open line invoiced", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB00000002' WHERE 出庫單號 = 'B1' AND 序 = 1")); },
         {S("1 C1 B1")}},
        {"part of it paid: still open", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 50 WHERE 出庫單號 = 'B1' AND 序 = 1")); },
         {S("1 C1 B1")}},
        {"paid in full", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 105 WHERE 出庫單號 = 'B1' AND 序 = 1")); }, {}},
        {"a line before its document", [&] { line("B2", 1, 0, "AB00000003"); }, {}},
        {"then its document", [&] { header("B2", "C2"); }, {S("1 C2 B2")}},
        {"a return paid back in full", [&] { line("B2", 2, -105, "AB00000004", "銷退"); }, {S("1 C2 B2")}},
        {"a return counted as a sale: open", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 單別 = '銷貨' WHERE 出庫單號 = 'B2' AND 序 = 2")); },
         {S("1 C2 B2")}},
        {"the document's customer changed", [&] { c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = 'C3' WHERE 出庫單號 = 'B2'")); },
         {S("1 C3 B2")}},
        {"the document renumbered before its lines",
         [&] {
             c().exec(S("UPDATE 銷貨出庫資料 SET 出庫單號 = 'B3' WHERE 出庫單號 = 'B2'"));
             c().exec(S("UPDATE 銷貨出庫明細 SET 出庫單號 = 'B3' WHERE 出庫單號 = 'B2'"));
         },
         {S("1 C3 B3")}},
        {"the lines renumbered before their document",
         [&] {
             c().exec(S("UPDATE 銷貨出庫明細 SET 出庫單號 = 'B4' WHERE 出庫單號 = 'B3'"));
             c().exec(S("UPDATE 銷貨出庫資料 SET 出庫單號 = 'B4' WHERE 出庫單號 = 'B3'"));
         },
         {S("1 C3 B4")}},
        {"an open line moved to another document",
         [&] {
             header("B5", "C1");
             c().exec(S("UPDATE 銷貨出庫明細 SET 出庫單號 = 'B5', 序 = 9 WHERE 出庫單號 = 'B4' AND 序 = 1"));
         },
         {S("1 C1 B5"), S("1 C3 B4")}},
        {"a document without a customer", [&] { header("B6", ""); c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = NULL WHERE 出庫單號 = 'B6'")); line("B6", 1, 0); },
         {S("1 C1 B5"), S("1 C3 B4")}},
        {"every line paid at once", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 105")); }, {}},
        {"every line unpaid at once", [&] { c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 0")); },
         {S("1 C1 B1"), S("1 C1 B5"), S("1 C3 B4")}},
        {"a document deleted before its lines", [&] { c().exec(S("DELETE FROM 銷貨出庫資料 WHERE 出庫單號 = 'B4'")); },
         {S("1 C1 B1"), S("1 C1 B5")}},
        {"an open line deleted", [&] { c().exec(S("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = 'B1' AND 序 = 1")); },
         {S("1 C1 B1"), S("1 C1 B5")}},
        {"the document's last open line deleted", [&] { c().exec(S("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = 'B1'")); }, {S("1 C1 B5")}},
        {"every line deleted at once", [&] { c().exec(S("DELETE FROM 銷貨出庫明細")); }, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        EXPECT_EQ(kept(), s.kept);
        EXPECT_EQ(st::openBillingsKept(c()), QString());
        expectLookupAsLines();
    }
}

// The invariant the kill and fuzzing tests check finds a kept row missing, one too many, or one with
// another customer than its document's.
TEST_F(OpenBillingsTest, TheInvariantFindsAWrongKeptRow)
{
    header("B1", "C1");
    line("B1", 1, 0, "AB00000001");
    header("B2", "C2");
    line("B2", 1, 105);
    ASSERT_EQ(st::openBillingsKept(c()), QString());
    const struct {
        const char* what;
        const char* damage;
        const char* found;
    } cases[] = {
        {"row lost", "DELETE FROM 銷貨出庫未結", "billing document with an open or uninvoiced line not kept: 1 C1 B1"},
        {"a row too many", "INSERT INTO 銷貨出庫未結 (種類, 客戶代號, 出庫單號) VALUES (2, 'C2', 'B2')",
         "kept billing document without such a line: 2 C2 B2"},
        {"another customer", "UPDATE 銷貨出庫未結 SET 客戶代號 = 'C3'", "billing document with an open or uninvoiced line not kept: 1 C1 B1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().exec(S(k.damage));
        EXPECT_TRUE(st::openBillingsKept(c()).contains(S(k.found))) << st::openBillingsKept(c()).toStdString();
        c().exec(S("DELETE FROM 銷貨出庫未結"));
        c().exec(S("INSERT INTO 銷貨出庫未結 (種類, 客戶代號, 出庫單號) ") + db::MarkedBillingsOf());
    }
}

// The customers with open items read in pages, the first page of each size from one row to all of
// them: each page goes on after the last customer of the one before, passing the customers with
// nothing open, whatever the search; a search that matches none of them lists them all.
TEST_F(OpenBillingsTest, EachPageOfCustomersGoesOnAfterTheOneBefore)
{
    for (const char* code : {"C4", "C5", "C6"})
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"), {S(code), S(code) + S("紙行")});
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = '大' || 客戶簡稱 WHERE 客戶代號 IN ('C3', 'C6')"));
    // C2 and C5 have paid everything.
    const std::pair<const char*, double> billed[] = {{"C1", 0}, {"C2", 105}, {"C3", 5}, {"C4", 0}, {"C5", 105}, {"C6", 0}};
    for (const auto& [customer, received] : billed) {
        const QByteArray no = QByteArray("B") + customer;
        header(no.constData(), customer);
        line(no.constData(), 1, received, "AB00000001");
    }
    const struct {
        const char* text;
        QStringList offered;
    } searches[] = {{"", {S("C1"), S("C3"), S("C4"), S("C6")}},
                    {"大", {S("C3"), S("C6")}},
                    {"C", {S("C1"), S("C3"), S("C4"), S("C6")}},
                    {"ZZ", {S("C1"), S("C3"), S("C4"), S("C6")}}};
    for (const auto& s : searches) {
        for (int first = 1; first <= int(s.offered.size()) + 1; ++first) {
            ListCursor cur(c(), OpenItemsCustomersQuery(S(s.text)), first);
            QStringList read;
            while (cur.next()) read << cur.row().text(0);
            EXPECT_EQ(read, s.offered) << "'" << s.text << "' first page " << first;
        }
        QStringList whole;
        for (const db::Row& r : ReadOpenItemsCustomers(c(), S(s.text))) whole << r.text(0);
        EXPECT_EQ(whole, s.offered) << "'" << s.text << "'";
    }
}

} // namespace

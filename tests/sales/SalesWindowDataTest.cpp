// What the sales window writes beside the sales save: a purchase made from a sale, once, as a
// purchase that moves stock; a copy at full quantity dated and billed by its own date; and the
// buyer found by its code, short name or index code.
#include "SalesTestSupport.h"
#include "support/EditLogin.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "sales/SalesWindowData.h"

namespace {

class SalesWindowDataTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        st::prepare(c());
        EditLogin([&](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    }
    double scalar(const char* sql, const db::Params& p = {}) { return db::jetVal(c().scalar(S(sql), p)); }
    QStringList rows(const QString& sql, const db::Params& p)
    {
        QStringList out;
        for (const db::Row& r : c().query(sql, p)) {
            QStringList cells;
            for (int i = 0; i < int(r.size()); ++i) cells << r.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The query list with the contains-condition on the column itself in place of the number's
    // condition (the first in the statement, up to its closing parenthesis) and its values; the
    // list itself when it searches no number.
    static SalesQuery byContaining(const SalesQuery& found, const QString& text)
    {
        SalesQuery direct{found.sql, found.params, {}};
        const QString inIndex = S(" AND h.銷貨單號 IN (");
        const qsizetype at = found.sql.indexOf(inIndex);
        if (at < 0) return direct;
        qsizetype end = at + inIndex.size();
        for (int depth = 1; depth > 0; ++end) depth += found.sql[end] == QLatin1Char('(') ? 1 : found.sql[end] == QLatin1Char(')') ? -1 : 0;
        const QString condition = found.sql.mid(at, end - at);
        direct.sql.replace(at, end - at, S(" AND upper(h.銷貨單號) LIKE upper(?) ESCAPE '!'"));
        direct.params.erase(direct.params.begin(), direct.params.begin() + condition.count(QLatin1Char('?')));
        direct.params.insert(direct.params.begin(), S("%") + LikeEscaped(text.trimmed()) + S("%"));
        return direct;
    }
};

// Navigation runs by date, then number; headers without a date, which converted data may hold,
// come first, by number, and are reached by every step.
TEST_F(SalesWindowDataTest, NavigationReachesHeadersWithoutADateFirst)
{
    for (const char* number : {"S9", "S1"})
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號) VALUES (?, NULL, 'C01')"), {S(number)});
    // Only undated headers: the newest is the highest number.
    EXPECT_EQ(SalesNeighbour(c(), {}, db::KeyStep::Last), S("S9"));
    for (const char* date : {"1131202", "1131201"}) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}});
        d.header[S("銷貨日期")] = S(date);
        SaveDocument(c(), SalesDocument(), d);
    }
    const QStringList order{S("S1"), S("S9"), S("1131201001"), S("1131202001")};
    QStringList forward{*SalesNeighbour(c(), {}, db::KeyStep::First)};
    while (auto n = SalesNeighbour(c(), forward.back(), db::KeyStep::Next)) forward << *n;
    EXPECT_EQ(forward, order);
    QStringList backward{*SalesNeighbour(c(), {}, db::KeyStep::Last)};
    while (auto n = SalesNeighbour(c(), backward.front(), db::KeyStep::Previous)) backward.prepend(*n);
    EXPECT_EQ(backward, order);
    // A number no longer stored stands after the last.
    EXPECT_EQ(SalesNeighbour(c(), S("X"), db::KeyStep::Previous), S("1131202001"));
    EXPECT_EQ(SalesNeighbour(c(), S("X"), db::KeyStep::Next), std::nullopt);
}

TEST_F(SalesWindowDataTest, ASaleBecomesOnePurchaseThatMovesStockAndASecondIsRefused)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}, {"P03", 0, 300}}));
    // Without the vendor "." nothing is written.
    try {
        ConvertSaleIntoPurchase(c(), sale);
        ADD_FAILURE() << "converted without the vendor";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("請先到「廠商管理系統」新增一筆廠商簡稱為「.」資料！"));
        EXPECT_EQ(v.title(), S("提示"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進貨資料"), 0);

    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V99', '.')"));
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    const QString purchase = ConvertSaleIntoPurchase(c(), sale);
    EXPECT_EQ(purchase, st::kDate + S("001"));
    const db::Row h = c().query(S("SELECT 進貨日期, 付款年月, 單別, 廠商代號, 倉別, 銷貨單號 FROM 進貨資料 WHERE 進貨單號 = ?"), {purchase}).front();
    EXPECT_EQ(QStringList({h.text(0), h.text(1), h.text(2), h.text(3), h.text(4), h.text(5)}),
              QStringList({st::kDate, st::kMonth, S("進貨"), S("V99"), S("A"), sale}));
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(令數) FROM 進貨明細 WHERE 進貨單號 = ?", {purchase}),
                     scalar("SELECT SUM(令數) FROM 銷貨明細 WHERE 銷貨單號 = ?", {sale}));
    // The sale took 4 reams out of A, the purchase brought them back.
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"), 0);
    EXPECT_EQ(st::stockEqualsMovements(c()), QString());
    EXPECT_EQ(st::rebuildChangesNothing(c()), QString());

    try {
        ConvertSaleIntoPurchase(c(), sale);
        ADD_FAILURE() << "converted twice";
    } catch (const RuleViolation& v) {
        EXPECT_TRUE(v.text().contains(purchase)) << v.text().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進貨資料"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 銷貨單號 = ?", {sale}), 2);   // the sale is untouched
}

// Of several purchases carrying the sale's number the refusal names the first by number, whichever
// of them the engine reads first (an edited one the server reads after the others).
TEST_F(SalesWindowDataTest, TheRefusalNamesTheFirstOfSeveralPurchasesOfTheSale)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    for (const char* number : {"P1", "P2", "P3"})
        c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 銷貨單號) VALUES (?, ?, '進貨', ?)"), {S(number), st::kDate, sale});
    c().exec(S("UPDATE 進貨資料 SET 備註1 = 'x' WHERE 進貨單號 = 'P1'"));
    try {
        ConvertSaleIntoPurchase(c(), sale);
        ADD_FAILURE() << "converted a sale already made into purchases";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("此銷貨單已轉採購, 採購單號「P1」!"));
    }
}

// A purchase made from a sale is the placeholder vendor's document only: with automatic pricing
// on, no intake document, priced line or voucher is made of it, as for no other vendor.
TEST_F(SalesWindowDataTest, APurchaseMadeFromASaleIsNotPricedIntoAnIntakeDocument)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}, {"P03", 0, 300}}));
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V99', '.')"));
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    const double vouchers = scalar("SELECT COUNT(*) FROM 轉帳傳票作業");
    const QString purchase = ConvertSaleIntoPurchase(c(), sale);
    EXPECT_EQ(c().scalar(S("SELECT 付款年月 FROM 進貨資料 WHERE 進貨單號 = ?"), {purchase}).toString(), st::kMonth);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進料入庫資料"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進料入庫明細"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 轉帳傳票作業"), vouchers);
    EXPECT_EQ(st::stockEqualsMovements(c()), QString());
}

TEST_F(SalesWindowDataTest, ACopyPostsItsFullQuantityUnderItsOwnDateAndBillingMonth)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 4}, {"P02", 2, 250}});
    st::split(*d.line(d.lines().front().number), {{"A", 1}, {"B", 3}});
    // The line's paper also left in the customer's consigned stock: once, by the sale.
    d.line(d.lines().front().number)->choices[kConsignInChoice] = true;
    const QString sale = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("UPDATE 銷貨資料 SET 已收金額 = 50, 運送 = 'Y', 發票號碼 = 'AB12345678', 回簽 = '1' WHERE 銷貨單號 = ?"), {sale});
    // C01 closes on the 25th: a copy dated the 27th is billed the next month.
    const QString copy = CopySalesDocument(c(), *LoadDocument(c(), SalesDocument(), sale), QString(), S("1131227"));
    EXPECT_EQ(copy, S("1131227001"));
    const db::Row h = c().query(S("SELECT 請款年月, COALESCE(已收金額, 0), 運送, COALESCE(發票號碼, ''), 回簽 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {copy}).front();
    EXPECT_EQ(h.text(0), S("11401"));
    EXPECT_EQ(h.number(1), 0);
    EXPECT_EQ(h.text(2), S("N"));
    EXPECT_EQ(h.text(3), QString());
    EXPECT_EQ(h.text(4), S("0"));
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(數量) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?", {copy}), 6.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 倉別 = 'B'", {copy}), 3);
    // The split line's rows leave their warehouses on the copy's date too, as its other lines do.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 日期 <> '1131227'", {copy}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?", {copy}), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 寄庫入庫資料 WHERE 銷貨單號 = ?", {copy}), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'"), 4);
    EXPECT_EQ(st::broken(c()), QStringList());
}

// A copy is billed by its own date and the customer's closing day alone: the month count that a
// customer taken over in the window adds plays no part.
TEST_F(SalesWindowDataTest, ACopysBillingMonthFollowsItsDateAndTheClosingDayOnly)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    struct Case {
        const char* closingDay;
        const char* months;
        const char* date;
        const char* month;
    };
    for (const Case& k : {Case{"25", "1", "1131226", "11401"}, Case{"25", "2", "1131225", "11312"}, Case{"25", "0", "1131126", "11312"},
                          Case{"", "3", "1131227", "11312"}, Case{"0", "1", "1131201", "11312"}}) {
        c().exec(S("UPDATE 客戶資料 SET 結帳日 = ?, 月數 = ? WHERE 客戶代號 = 'C01'"), {S(k.closingDay), S(k.months)});
        const QString copy = CopySalesDocument(c(), *LoadDocument(c(), SalesDocument(), sale), QString(), S(k.date));
        EXPECT_EQ(c().scalar(S("SELECT 請款年月 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {copy}).toString(), S(k.month))
            << k.closingDay << " / " << k.months << " / " << k.date;
    }
}

TEST_F(SalesWindowDataTest, ABuyerIsFoundOnceByCodeNameOrIndexUnlessBlocked)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'JIA', 客戶 = 1 WHERE 客戶代號 = 'C01'"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 等級) VALUES ('C03', '丙紙廠', 0, 1, NULL), "
               "('C04', '丁書局', 1, 0, '不可出貨'), ('C05', '甲紙行', 1, 0, '')"));
    const struct {
        const char* key;
        bool consigned;
        const char* found;   // "" none
    } cases[] = {{"C01", false, "C01"}, {"JIA", false, "C01"}, {"甲紙行", false, ""},   // two share the name
                 {"C03", false, ""},    {"C04", false, ""},    {"C05", false, "C05"},  // a vendor only; blocked; an empty grade
                 {"C01", true, ""},     {"", false, ""}};
    for (const auto& k : cases) {
        const auto f = FindSalesCustomer(c(), S(k.key), k.consigned);
        EXPECT_EQ(f ? f->code : QString(), S(k.found)) << k.key;
    }
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P01', 2)"));
    EXPECT_TRUE(FindSalesCustomer(c(), S("C01"), true).has_value());
    // Nothing typed is searched as the empty text: the one buyer whose index code is empty, none of two.
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = '' WHERE 客戶代號 = 'C05'"));
    for (const char* key : {"", "   "}) {
        const auto f = FindSalesCustomer(c(), S(key), false);
        EXPECT_EQ(f ? f->code : QString(), S("C05")) << "'" << key << "'";
    }
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = '' WHERE 客戶代號 = 'C02'"));
    EXPECT_FALSE(FindSalesCustomer(c(), QString(), false).has_value());
}

// A stored sale's facts, its customer and a line's product hint read together are what each read
// alone gives: the hint as the product read shows it (stock in the warehouse, 0 without a stock
// row; the batch; the customer's consigned reams, 0 without), nothing for an unknown code.
TEST_F(SalesWindowDataTest, ASalesFactsReadTogetherAreWhatEachReadAloneGives)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}, {"P02", 2}}));
    c().exec(S("UPDATE 紙品資料 SET 批號 = 'B-7' WHERE 紙品代號 = 'P01'"));
    c().exec(S("UPDATE 紙品資料 SET 批號 = NULL WHERE 紙品代號 = 'P02'"));
    c().exec(S("UPDATE 紙品資料 SET 批號 = '' WHERE 紙品代號 = 'P03'"));
    c().exec(S("UPDATE 客戶資料 SET 等級 = 'A', 經驗傳承 = '先電話' WHERE 客戶代號 = 'C01'"));
    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'A'"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P02', 'B', 30)"));
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P01', 7.5), ('C02', 'P01', 3), ('C02', 'P02', 1)"));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 銷貨單號) VALUES ('1131202901', '1131202', ?), ('1131202900', '1131202', ?)"), {sale, sale});
    const struct {
        const char* product;
        const char* warehouse;
        const char* customer;
    } keys[] = {{"P01", "A", "C01"}, {"P01", "A ", " C01"},   // stock, batch, consigned; keys trimmed as the product read trims them
                {"P01", "B", "C02"}, {"P02", "A", "C01"},    // no stock row in B; neither a stock row nor consigned reams, no batch
                {"P02", "B", "C02"}, {"P03", "A", "C09"},    // an empty batch, a customer not on file
                {"P09", "A", "C01"}, {"", "A", "C01"}};      // unknown products
    for (const auto& k : keys) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(S(k.product), S(k.warehouse), S(k.customer)).toStdString());
        const SalesStockKey key{S(k.product), S(k.warehouse), S(k.customer)};
        const std::optional<db::Row> product = ReadSalesProduct(c(), key.product, key.warehouse, key.customer);
        for (const std::optional<SalesProductHint>& hint : {ReadSalesProductHint(c(), key), ReadSalesDocumentFacts(c(), sale, S(k.customer), key).line}) {
            ASSERT_EQ(hint.has_value(), product.has_value());
            if (!product) continue;
            EXPECT_EQ(hint->stock, product->text(S("目前庫存")).trimmed());
            EXPECT_EQ(hint->batch, product->text(S("批號")).trimmed());
            EXPECT_EQ(hint->consigned, product->text(S("寄庫數")).trimmed());
        }
    }
    EXPECT_EQ(ReadSalesProductHint(c(), {S("P01"), S("A"), S("C01")})->consigned, S("7.5"));
    EXPECT_EQ(ReadSalesProductHint(c(), {S("P02"), S("A"), S("C01")})->stock, S("0"));

    // The facts beside the hint: as without it, and the customer as read alone.
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 已收金額) VALUES ('E1', 1, ?, 1, 40), ('E1', 2, ?, 2, NULL)"), {sale, sale});
    for (const QString& customer : {S("C01"), S("C09")}) {
        const SalesDocumentFacts alone = ReadSalesDocumentFacts(c(), sale, customer),
                                 with = ReadSalesDocumentFacts(c(), sale, customer, SalesStockKey{S("P01"), S("A"), customer});
        for (const SalesDocumentFacts* f : {&alone, &with}) {
            EXPECT_TRUE(f->priced);
            EXPECT_DOUBLE_EQ(f->received, 40);
            EXPECT_EQ(f->paidLines, std::set<int>({1}));
            EXPECT_EQ(f->purchase, S("1131202900"));
            EXPECT_EQ(f->pricingUnits, (std::map<int, QString>{{1, S("令")}, {2, S("磅")}}));
            const std::optional<SalesCustomer> read = ReadSalesCustomer(c(), customer);
            ASSERT_EQ(f->customer.has_value(), read.has_value());
            if (read) {
                EXPECT_EQ(f->customer->name, read->name);
                EXPECT_EQ(f->customer->grade, S("A"));
                EXPECT_EQ(f->customer->memo, S("先電話"));
            }
        }
        EXPECT_FALSE(alone.line.has_value());
        EXPECT_TRUE(with.line.has_value());
    }
    const SalesDocumentFacts none = ReadSalesDocumentFacts(c(), S("1131202999"), S("C01"));
    EXPECT_FALSE(none.priced);
    EXPECT_EQ(none.purchase, QString());
    EXPECT_TRUE(none.pricingUnits.empty());
}

// The facts read by the stored sale alone (sent with the document) are those read with its customer
// and its first line's key; the hint counts only for the key it was read under, else the caller
// reads it for what it shows.
TEST_F(SalesWindowDataTest, ASalesFactsReadByItsNumberAreThoseOfItsCustomerAndFirstLine)
{
    c().exec(S("UPDATE 紙品資料 SET 批號 = 'B-7' WHERE 紙品代號 = 'P01'"));
    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'A'"));
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P01', 7.5), ('C02', 'P02', 1)"));
    const struct {
        const char *first, *second, *customer, *warehouse;
    } sales[] = {{"P01", "P02", "C01", "A"},   // stock, batch, consigned reams
                 {"P02", "P01", "C01", "A"},   // no stock row in A, the other line's product not taken
                 {"P02", "P01", "C02", "B"}};
    for (const auto& k : sales) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(S(k.first), S(k.customer), S(k.warehouse)).toStdString());
        const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{k.first, 4}, {k.second, 2}}, k.customer, k.warehouse));
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 已收金額) VALUES (?, 1, ?, 2, 40)"), {S("E") + sale.right(3), sale});
        const SalesStockKey key{S(k.first), S(k.warehouse), S(k.customer)};
        const std::vector<db::Rows> read = c().queryAll(SalesDocumentFactsReads(sale));
        bool lineRead = false;
        const SalesDocumentFacts byNumber = SalesDocumentFactsOf(read, key, &lineRead),
                                 alone = ReadSalesDocumentFacts(c(), sale, S(k.customer), key);
        EXPECT_TRUE(lineRead);
        EXPECT_EQ(byNumber.priced, alone.priced);
        EXPECT_DOUBLE_EQ(byNumber.received, alone.received);
        EXPECT_EQ(byNumber.paidLines, alone.paidLines);
        EXPECT_EQ(byNumber.pricingUnits, alone.pricingUnits);
        EXPECT_EQ(byNumber.purchase, alone.purchase);
        ASSERT_TRUE(byNumber.customer && alone.customer);
        EXPECT_EQ(byNumber.customer->code, alone.customer->code);
        EXPECT_EQ(byNumber.customer->name, alone.customer->name);
        ASSERT_TRUE(byNumber.line && alone.line);
        EXPECT_EQ(byNumber.line->stock, alone.line->stock);
        EXPECT_EQ(byNumber.line->batch, alone.line->batch);
        EXPECT_EQ(byNumber.line->consigned, alone.line->consigned);
        EXPECT_DOUBLE_EQ(byNumber.line->bundle, alone.line->bundle);
        // Another product, warehouse or customer than the first line's: no hint.
        for (const SalesStockKey& other : {SalesStockKey{S(k.second), key.warehouse, key.customer},
                                           SalesStockKey{key.product, S("Z"), key.customer}, SalesStockKey{key.product, key.warehouse, S("C09")}}) {
            const SalesDocumentFacts f = SalesDocumentFactsOf(read, other, &lineRead);
            EXPECT_FALSE(lineRead);
            EXPECT_FALSE(f.line.has_value());
        }
    }
}

TEST_F(SalesWindowDataTest, TheQueryPageFindsANumbersSalesAsTheColumnsOwnConditionDoes)
{
    // Numbers in either case, a sale without lines, one without its customer, one made into two
    // purchases, customers' names in the other order than their numbers.
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', 'A客'), ('C08', 'B客')"));
    const struct {
        const char *number, *date, *customer, *kind;
        int lines;
    } sales[] = {{"1131201001", "1131201", "C08", "銷貨", 2}, {"1131201002", "1131201", "C07", "銷退", 1},
                 {"1131202x01", "1131202", "C07", "銷貨", 1}, {"1131202X02", "1131202", "C08", "銷貨", 2},
                 {"1131203001", "1131203", "C08", "寄入", 0}, {"1121201001", "1121201", "C07", "銷貨", 1},
                 {"11312010011", "1131201", "C07", "銷貨", 1},   // longer than the numbers, holding one
                 {"1131202X03", "1131202", "C99", "銷貨", 2}};
    for (const auto& h : sales) {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, ?, ?, ?)"),
                 {S(h.number), S(h.date), S(h.customer), S(h.kind)});
        for (int i = h.lines; i >= 1; --i)
            c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令) VALUES (?, ?, 'P01', ?)"), {S(h.number), i, i});
    }
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 廠商簡稱, 銷貨單號) VALUES ('P2', '乙廠', '1131201001'), ('P1', '丙廠', '1131201001')"));
    // A return names its sale's number in another column.
    c().exec(S("UPDATE 銷貨資料 SET 原銷貨單號 = '1131201001' WHERE 銷貨單號 = '1131201002'"));
    const struct {
        const char *text, *from, *to;
        int kind;
        bool byCustomer;
    } cases[] = {{"11312", "", "", 3, true},        {"11312", "", "", 3, false}, {"x0", "", "", 3, true},
                 {"1131201", "1131201", "1131202", 0, true}, {"1", "1121201", "1131203", 3, false}, {"", "", "", 3, true},
                 {"9", "", "", 3, true},
                 // Whole numbers: at the date range's edges and outside it, in the other case, not stored.
                 {"1131201001", "1131201", "1131201", 3, true}, {"1131201001", "1131202", "1131231", 3, true},
                 {"1131202X01", "", "", 3, false}, {"1131202x02", "", "", 3, false}};
    for (const auto& k : cases) {
        SalesQueryCriteria q;
        q.text = S(k.text);
        q.from = S(k.from);
        q.to = S(k.to);
        q.kind = k.kind;
        q.byCustomer = k.byCustomer;
        const SalesQuery found = SalesQueryStatement(q, c().engine());
        const SalesQuery direct = byContaining(found, q.text);
        EXPECT_EQ(direct.sql != found.sql, !q.text.isEmpty()) << k.text;
        const QStringList expected = rows(direct.sql, direct.params);
        EXPECT_EQ(rows(found.sql, found.params), expected) << k.text;
        EXPECT_EQ(expected.isEmpty(), QByteArray(k.text) == "9" || QByteArray(k.to) == "1131231") << k.text;
    }
}

// More documents than the first screenful's own statement takes: numbers holding the text at the
// start, in the middle and at the end, and others; customers tied on their names, one no longer
// on file, one without a name; documents without lines. The first rows come as the list's own first
// rows, and the list is what the contains-condition finds.
TEST_F(SalesWindowDataTest, TheQueryPagesFirstRowsAreTheListsFirstRows)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', '同名'), ('C08', '同名'), ('C09', 'A客'), ('C10', NULL)"));
    const char* const customers[] = {"C07", "C08", "C09", "C10", "C99"};
    const char* const forms[] = {"11312%03d", "911312%03d", "1011312%02d", "10211312%01d", "1%03d11312", "0%03d11312", "11311%03d", "a11312%03d"};
    int n = 0;
    for (const char* form : forms)
        for (int i = 0; i < 25; ++i, ++n) {
            const QString number = QString::asprintf(form, i % (QByteArray(form).contains("%01d") ? 10 : 100));
            if (!c().query(S("SELECT 1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}).empty()) continue;
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, '1131201', ?, ?)"),
                     {number, S(customers[n % 5]), n % 3 ? S("銷貨") : S("銷退")});
            for (int line = 1; line <= n % 4; ++line)
                c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令) VALUES (?, ?, 'P01', ?)"), {number, line, line});
        }
    const struct {
        int option;
        const char* text;
        int kind;
        bool byCustomer;
    } cases[] = {{0, "11312", 3, true}, {0, "11312", 0, false}, {0, "1131", 3, true}, {0, "A1131", 3, true}, {0, "", 3, true},
                 {1, "同", 3, true},    {5, "客", 3, false},    {4, "", 1, true}};
    for (const auto& k : cases) {
        SalesQueryCriteria q;
        q.option = k.option;
        q.text = S(k.text);
        q.kind = k.kind;
        q.byCustomer = k.byCustomer;
        const SalesQuery found = SalesQueryStatement(q, c().engine());
        ASSERT_FALSE(found.firstSql.isEmpty()) << k.text;
        const QStringList list = rows(found.sql, found.params), first = rows(found.firstSql, found.params);
        EXPECT_GE(first.size(), std::min<qsizetype>(list.size(), 100)) << k.text;
        EXPECT_EQ(first, list.mid(0, first.size())) << k.option << " " << k.text;
        const SalesQuery direct = byContaining(found, q.text);
        EXPECT_EQ(list, rows(direct.sql, direct.params)) << k.text;
    }
    // A condition on the lines leaves documents without a row: no statement of their own then.
    SalesQueryCriteria lines;
    lines.text = S("11312");
    lines.negotiated = true;
    EXPECT_TRUE(SalesQueryStatement(lines, c().engine()).firstSql.isEmpty());
    lines.negotiated = false;
    lines.option = 2;
    lines.text = S("P0");
    EXPECT_TRUE(SalesQueryStatement(lines, c().engine()).firstSql.isEmpty());
}

// The first screenful of a number search against the list the contains-condition finds: numbers
// holding the text twice, overlapping, longer than the width (holding it at the start, within the
// width, only past it), of other lengths, with pattern characters; the customer tied on its name
// with another, one no longer on file, one without a name; documents with lines or without, with
// purchases made from them or without; more documents than the first 100.
TEST_F(SalesWindowDataTest, TheQueryPagesFirstDocumentsOfANumberAreTheListsFirst)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', 'A同'), ('C08', 'A同'), ('C09', 'B客'), ('C10', NULL)"));
    const char* const customers[] = {"C07", "C08", "C99", "C10", "C09"};
    const char* const forms[] = {"1131211312", "1131211312%d", "1111111111", "11111", "111111%03d", "11312%03d00", "1131%%%03d0",
                                 "1131_%04d",  "0%03d11312", "%06d11312", "%07d11312", "單%02d11312", "11312%02d",
                                 "9%04d1131211", "1111%07d", "0111111%03d"};
    int n = 0;
    for (int i = 0; i < 12; ++i)
        for (const char* form : forms) {
            const QString number = QString::asprintf(form, i);
            if (!c().query(S("SELECT 1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}).empty()) continue;
            ++n;
            c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, '1131201', ?, '銷貨')"),
                     {number, S(customers[n % 5])});
            for (int line = 1; line <= n % 3; ++line)
                c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令) VALUES (?, ?, 'P01', ?)"), {number, line, line});
            // Purchases made from some of them, two from a few.
            for (int p = 0; p < n % 7 - 4; ++p)
                c().exec(S("INSERT INTO 進貨資料 (進貨單號, 廠商簡稱, 銷貨單號) VALUES (?, ?, ?)"),
                         {S("P%1-%2").arg(n).arg(p), p ? S("甲廠") : S("乙廠"), number});
        }
    for (const char* text : {"11312", "11111", "1131%", "1131_", "00000", "13121", "99999"})
        for (const bool byCustomer : {true, false}) {
            SalesQueryCriteria q;
            q.text = S(text);
            q.byCustomer = byCustomer;
            const SalesQuery found = SalesQueryStatement(q, c().engine());
            const SalesQuery direct = byContaining(found, q.text);
            const QStringList list = rows(direct.sql, direct.params), first = rows(found.firstSql, found.params);
            QStringList documents;
            for (const QString& row : list)
                if (!documents.contains(row.section(QLatin1Char('|'), 0, 0))) documents << row.section(QLatin1Char('|'), 0, 0);
            qsizetype upTo = 0;
            while (upTo < list.size() && documents.indexOf(list[upTo].section(QLatin1Char('|'), 0, 0)) < 100) ++upTo;
            EXPECT_EQ(first, list.mid(0, upTo)) << text << " " << byCustomer;
            EXPECT_EQ(list.isEmpty(), QByteArray(text) == "99999") << text;
        }
}

// A whole number searched within dates over many years of documents: the first screenful's
// statement finds the number by its index, the longer numbers by theirs, and reads no date range.
TEST_F(SalesWindowDataTest, TheFirstRowsOfAWholeNumberWithinDatesReadNoDateRange)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's plan";
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', '甲行')"));
    std::vector<db::Params> documents;
    for (int i = 0; i < 3000; ++i)
        documents.push_back({S("%1%2").arg(1000101 + (i % 3650) / 365 * 10000 + i % 28).arg(i, 3, 10, QLatin1Char('0')).left(10),
                             S("%1").arg(1000101 + (i % 3650) / 365 * 10000 + i % 28), S("C07")});
    for (const db::Command& insert : db::insertRows(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("客戶代號")}, documents))
        c().exec(insert.sql, insert.params);
    c().exec(S("ANALYZE"));
    for (const bool byCustomer : {true, false}) {
        SalesQueryCriteria q;
        q.text = documents[1500][0].toString();
        q.from = S("0900101");
        q.to = S("1991231");
        q.byCustomer = byCustomer;
        const SalesQuery found = SalesQueryStatement(q, c().engine());
        ASSERT_FALSE(found.firstSql.isEmpty());
        const QString plan = test::QueryPlan(c(), found.firstSql, found.params);
        EXPECT_FALSE(plan.contains(S("銷貨資料_銷貨日期"))) << plan.toStdString();
        EXPECT_EQ(rows(found.firstSql, found.params), rows(found.sql, found.params));
        EXPECT_EQ(rows(found.sql, found.params).size(), 1);
    }
}

// A number searched among ten years of sales, where the purchases, analysed, hardly ever come from
// a sale: the whole list reads the sale by its number and the purchases made from it by theirs,
// rather than every sale in customer order to spare the sort. The embedded planner is told the
// sizes of ten years (the statistics such data gives).
TEST_F(SalesWindowDataTest, AWholeNumbersListReadsTheSaleByItsNumberBesideManyPurchasesFromNoSale)
{
    if (c().engine() != db::Engine::SQLite) GTEST_SKIP() << "the embedded engine's plan";
    std::vector<db::Params> customers, sales, purchases;
    for (int i = 0; i < 200; ++i) customers.push_back({S("C%1").arg(i, 3, 10, QLatin1Char('0')), S("客%1").arg(i)});
    for (int i = 0; i < 3000; ++i)
        sales.push_back({S("113%1").arg(i, 7, 10, QLatin1Char('0')), S("1130101"), customers[size_t(i % 200)][0], S("銷貨")});
    for (int i = 0; i < 3000; ++i)
        purchases.push_back({S("P13%1").arg(i, 7, 10, QLatin1Char('0')), S("1130101"), i == 0 ? sales[1500][0] : QVariant()});
    for (const auto& [table, columns, rows] :
         {std::tuple{S("客戶資料"), QStringList{S("客戶代號"), S("客戶簡稱")}, customers},
          std::tuple{S("銷貨資料"), QStringList{S("銷貨單號"), S("銷貨日期"), S("客戶代號"), S("單別")}, sales},
          std::tuple{S("進貨資料"), QStringList{S("進貨單號"), S("進貨日期"), S("銷貨單號")}, purchases}})
        for (const db::Command& insert : db::insertRows(c(), table, columns, rows)) c().exec(insert.sql, insert.params);
    c().exec(S("ANALYZE"));
    const struct {
        const char *index, *stat;
    } tenYears[] = {
        {"銷貨資料_銷貨單號", "500250 1"}, {"銷貨資料_客戶_單別_日期", "500250 167 84 2 1"},
        {"銷貨資料_客戶代號_銷貨日期", "500250 167 2"}, {"銷貨資料_銷貨日期_銷貨單號", "500250 160 1"},
        {"銷貨資料_請款年月_客戶代號", "500250 4169 2"}, {"進貨資料_銷貨單號", "100000 100000"},
        {"進貨資料_銷貨單號_進貨單號", "100000 100000 1"}, {"進貨資料_銷貨單號_廠商簡稱", "100000 100000 125"},
        {"進貨資料_轉自銷貨", "1000 1 1 1"},
    };
    for (const auto& k : tenYears) {
        c().exec(S("DELETE FROM sqlite_stat1 WHERE idx = ?"), {S(k.index)});
        c().exec(S("INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT tbl_name, name, ? FROM sqlite_master WHERE name = ?"), {S(k.stat), S(k.index)});
    }
    c().exec(S("ANALYZE sqlite_master"));
    SalesQueryCriteria q;
    q.text = sales[1500][0].toString();
    const SalesQuery found = SalesQueryStatement(q, c().engine());
    const QString plan = test::QueryPlan(c(), found.sql, found.params);
    EXPECT_FALSE(plan.contains(S("銷貨資料_客戶"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(S("進貨資料_轉自銷貨"))) << plan.toStdString();
    const QStringList list = rows(found.sql, found.params);
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].startsWith(sales[1500][0].toString())) << list[0].toStdString();
    EXPECT_TRUE(list[0].contains(S("|P130000000|"))) << list[0].toStdString();
}

// A month's number searched within its dates: the server finds the numbers by their index and
// applies the dates to them, rather than reading each range of numbers through the date index.
TEST_F(SalesWindowDataTest, TheServersFirstRowsOfAMonthWithinDatesReadNoDateRange)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the server's plan";
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', '甲行')"));
    std::vector<db::Params> documents;
    for (int i = 0; i < 3000; ++i) {
        const QString date = S("%1").arg(1000101 + i % 14 * 10000 + i % 12 * 100 + i % 28);
        documents.push_back({date + S("%1").arg(i, 3, 10, QLatin1Char('0')).right(3), date, S("C07")});
    }
    for (const db::Command& insert : db::insertRows(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("客戶代號")}, documents))
        c().exec(insert.sql, insert.params);
    c().exec(S("ANALYZE"));
    SalesQueryCriteria q;
    q.text = S("11312");
    q.from = S("1131201");
    q.to = S("1131231");
    const SalesQuery found = SalesQueryStatement(q, c().engine());
    ASSERT_FALSE(found.firstSql.isEmpty());
    const QString plan = test::QueryPlan(c(), found.firstSql, found.params);
    EXPECT_FALSE(plan.contains(S("銷貨資料_銷貨日期"))) << plan.toStdString();
    const QStringList list = rows(found.sql, found.params);
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(rows(found.firstSql, found.params), list.mid(0, rows(found.firstSql, found.params).size()));
}

TEST_F(SalesWindowDataTest, TheQueryPageLooksForAPercentOrUnderscoreAsTyped)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', '五%折'), ('C08', '五五折'), ('C09', 'A_B')"));
    for (const char* customer : {"C07", "C08", "C09"})
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, '1131201', ?, '銷貨')"),
                 {S("1131201") + S(customer), S(customer)});
    const struct {
        int option;
        const char *text, *found;
    } cases[] = {{5, "%", "1131201C07"}, {5, "五%", "1131201C07"}, {5, "_", "1131201C09"}, {0, "_", ""}, {0, "C0%", ""}};
    for (const auto& k : cases) {
        SalesQueryCriteria q;
        q.option = k.option;
        q.text = S(k.text);
        q.kind = 3;
        const SalesQuery found = SalesQueryStatement(q, c().engine());
        QStringList numbers;
        for (const db::Row& r : c().query(found.sql, found.params)) numbers << r.text(0).trimmed();
        EXPECT_EQ(numbers.join(S(",")), S(k.found)) << k.option << " " << k.text;
    }
}

} // namespace

// The list gives a line once for each purchase made from its sale, each with that purchase's own
// vendor, and leaves out the sales of a customer no longer on file (which cannot be opened): in
// the first screenful and in the whole list, searched by number or not, by customer or by number.
TEST_F(SalesWindowDataTest, TheQueryListsALineForEachPurchaseAndNoSaleOfACustomerGone)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C07', '甲行')"));
    const struct {
        const char *number, *customer;
        int lines;
    } sales[] = {{"1131201001", "C07", 3}, {"1131201002", "C07", 1}, {"1131201003", "C99", 2}};
    for (const auto& s : sales) {
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES (?, '1131201', ?, '銷貨')"), {S(s.number), S(s.customer)});
        for (int i = 1; i <= s.lines; ++i)
            c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令) VALUES (?, ?, 'P01', 1)"), {S(s.number), i});
    }
    // Two purchases from the first sale (older data may hold them), the vendors against the numbers' order.
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 廠商簡稱, 銷貨單號) VALUES ('P1', '乙廠', '1131201001'), ('P2', '甲廠', '1131201001')"));
    const QStringList listed{S("1131201002||"), S("1131201001|P1|乙廠"), S("1131201001|P2|甲廠"), S("1131201001|P1|乙廠"),
                             S("1131201001|P2|甲廠"), S("1131201001|P1|乙廠"), S("1131201001|P2|甲廠")};
    for (const char* text : {"", "11312", "1131201001"})
        for (const bool byCustomer : {true, false}) {
            SalesQueryCriteria q;
            q.text = S(text);
            q.kind = 3;
            q.byCustomer = byCustomer;
            const SalesQuery found = SalesQueryStatement(q, c().engine());
            for (const auto& [which, sql] : {std::pair{"list", found.sql}, {"first", found.firstSql}}) {
                if (sql.isEmpty()) continue;
                QStringList got;
                for (const db::Row& r : c().query(sql, found.params))
                    got << QStringList{r.text(0).trimmed(), r.text(18).trimmed(), r.text(19).trimmed()}.join(S("|"));
                EXPECT_EQ(got, QByteArray(text) == "1131201001" ? listed.mid(1) : listed) << which << " " << text << " " << byCustomer;
            }
        }
}

// A sale without lines becomes a purchase header with its log entry and no line; the next
// conversion of that date takes the next serial whichever vendor and window made the ones before.
TEST_F(SalesWindowDataTest, ASaleWithoutLinesBecomesAPurchaseHeaderWithItsLogAndTheNextSerial)
{
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V99', '.')"));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 廠商代號) VALUES (?, ?, 'V01'), (?, ?, 'V02')"),
             {st::kDate + S("001"), st::kDate, st::kDate + S("007"), st::kDate});
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別) VALUES ('1131202001', ?, ?, '銷貨', 'C01', 'A')"),
             {st::kDate, st::kMonth});
    const QString purchase = ConvertSaleIntoPurchase(c(), S("1131202001"));
    EXPECT_EQ(purchase, st::kDate + S("008"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進貨資料 WHERE 進貨單號 = ? AND 銷貨單號 = '1131202001'", {purchase}), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 進貨明細 WHERE 進貨單號 = ?", {purchase}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 記錄_進貨 WHERE 進貨單號 = ?", {purchase}), 1);
}

// What the billing window reads: the order it steps through the documents, the customer it
// resolves from a typed key, the unpriced lines it offers and the query list's conditions.
#include "BillingTestSupport.h"
#include "sales/BillingLines.h"

using namespace bt;

namespace {

class BillingLinesTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        billingSwitches(false);
        st::prepare(c());
        c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 發票稅率) VALUES ('C03', '丙紙業', 'BB', 5)"));
    }
    // A document of `customer` numbered and dated as given, in `month`.
    void bill(const char* number, const char* date, const char* customer, const char* month)
    {
        DocumentModel d = billing(customer, {{"銷貨", "P01", 1, 100}});
        d.header[S("出庫單號")] = S(number);
        d.header[S("出庫日期")] = S(date);
        d.header[S("請款年月")] = S(month);
        SaveDocument(c(), BillingDocument(), d);
    }
    // The first and last documents are those of `order`, whose steps from either end run through it.
    void expectSteps(const QStringList& order)
    {
        EXPECT_EQ(NeighbourBillingDocument(c(), QString(), db::KeyStep::First), order.front());
        EXPECT_EQ(NeighbourBillingDocument(c(), QString(), db::KeyStep::Last), order.back());
        QStringList forward{order.front()}, backward{order.back()};
        while (auto n = NeighbourBillingDocument(c(), forward.back(), db::KeyStep::Next)) forward << *n;
        while (auto n = NeighbourBillingDocument(c(), backward.front(), db::KeyStep::Previous)) backward.prepend(*n);
        EXPECT_EQ(forward, order);
        EXPECT_EQ(backward, order);
    }
};

TEST_F(BillingLinesTest, DocumentsRunByMonthNewestFirstThenCustomerDateAndNumber)
{
    EXPECT_EQ(InitialBillingDocument(c()), std::nullopt);
    EXPECT_EQ(NeighbourBillingDocument(c(), QString(), db::KeyStep::First), std::nullopt);
    bill("1131101001", "1131101", "C01", "11311");
    bill("1131201002", "1131201", "C02", "11312");
    bill("1131205001", "1131205", "C01", "11312");
    bill("1131203001", "1131203", "C01", "11312");
    bill("1131203002", "1131203", "C01", "11312");
    bill("1131102001", "1131102", "C02", "11311");
    // Numbered above the customer's later documents, dated before them: it comes first.
    bill("1131209001", "1131202", "C01", "11312");
    const QStringList order = {S("1131209001"), S("1131203001"), S("1131203002"), S("1131205001"),
                               S("1131201002"), S("1131101001"), S("1131102001")};
    // The window opens on the newest month's first customer's newest document.
    EXPECT_EQ(InitialBillingDocument(c()), S("1131205001"));
    expectSteps(order);
    // From a document no longer stored: next stays at the end, previous goes to the last.
    EXPECT_EQ(NeighbourBillingDocument(c(), S("9999999999"), db::KeyStep::Next), std::nullopt);
    EXPECT_EQ(NeighbourBillingDocument(c(), S("1131203000"), db::KeyStep::Previous), order.back());
}

// Converted documents without a customer or a date, first and last in their months by either
// engine's place for a null, stand outside the order on both engines: the window neither opens nor
// lands on one, and the steps run over the others to either end, where it stepped into a month
// through one and out of the month again at once on the embedded engine.
TEST_F(BillingLinesTest, DocumentsWithoutACustomerOrDateStandOutsideTheOrder)
{
    bill("1131101001", "1131101", "C01", "11311");
    bill("1131102001", "1131102", "C02", "11311");
    bill("1131201001", "1131201", "C01", "11312");
    bill("1131202001", "1131202", "C02", "11312");
    for (const char* number : {"1131101009", "1131203009"}) bill(number, "1131130", "C02", number[4] == '1' ? "11311" : "11312");
    for (const char* number : {"1131101008", "1131203008"}) bill(number, "1131130", "C01", number[4] == '1' ? "11311" : "11312");
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = NULL WHERE 出庫單號 IN ('1131101009', '1131203009')"));
    c().exec(S("UPDATE 銷貨出庫資料 SET 出庫日期 = NULL WHERE 出庫單號 IN ('1131101008', '1131203008')"));
    // A month whose only document has no customer is passed over as well.
    bill("1140101001", "1140101", "C01", "11401");
    bill("1131001001", "1131001", "C01", "11310");
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶代號 = NULL WHERE 出庫單號 IN ('1140101001', '1131001001')"));
    const QStringList order = {S("1131201001"), S("1131202001"), S("1131101001"), S("1131102001")};
    EXPECT_EQ(InitialBillingDocument(c()), S("1131201001"));
    expectSteps(order);
}

// The document the window opens on, read as the newest month and then its document.
std::optional<QString> initialByMonthThenDocument(db::Connection& c)
{
    const QVariant month = c.scalar(S("SELECT MAX(請款年月) FROM 銷貨出庫資料"));
    const db::Rows r = month.isNull() ? c.query(S("SELECT 出庫單號 FROM 銷貨出庫資料 ORDER BY 出庫單號 DESC LIMIT 1"))
                                      : c.query(S("SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 請款年月 = ? "
                                                  "ORDER BY 客戶代號, 出庫日期 DESC, 出庫單號 DESC LIMIT 1"),
                                                {month});
    if (r.empty()) return std::nullopt;
    return r[0].text(0).trimmed();
}

TEST_F(BillingLinesTest, OpeningDocumentAsTheNewestMonthThenItsDocument)
{
    struct Doc {
        const char *number, *date, *customer, *month;   // month nullptr: none
    };
    struct Case {
        const char* what;
        std::vector<Doc> docs;
        const char* expected;   // nullptr: none
    } const cases[] = {
        {"no document", {}, nullptr},
        {"no month anywhere", {{"1131101001", "1131101", "C01", nullptr}, {"1131102001", "1131102", "C02", nullptr}}, "1131102001"},
        {"an empty month beside none",
         {{"1131101001", "1131101", "C02", ""}, {"1131102001", "1131102", "C01", nullptr}, {"1131103001", "1131103", "C02", ""}},
         "1131103001"},
        {"the first customer's newest, a tie on the date by the number",
         {{"1131201002", "1131201", "C02", "11312"}, {"1131203001", "1131203", "C01", "11312"},
          {"1131203002", "1131203", "C01", "11312"}, {"1131202001", "1131202", "C01", "11312"},
          {"1131230001", "1131230", "C01", "11311"}, {"1131231001", "1131231", "C01", nullptr}},
         "1131203002"},
        {"a newer month of another customer",
         {{"1131101001", "1131101", "C01", "11311"}, {"1131102001", "1131102", "C02", "11401"}}, "1131102001"},
    };
    for (const Case& k : cases) {
        c().exec(S("DELETE FROM 銷貨出庫明細"));
        c().exec(S("DELETE FROM 銷貨出庫資料"));
        for (const Doc& d : k.docs) {
            // The window refuses a document without its month; older data holds such.
            const bool given = d.month && *d.month;
            bill(d.number, d.date, d.customer, given ? d.month : "11301");
            if (!given)
                c().exec(S("UPDATE 銷貨出庫資料 SET 請款年月 = ? WHERE 出庫單號 = ?"), {d.month ? QVariant(QString()) : QVariant(), S(d.number)});
        }
        const std::optional<QString> expected = k.expected ? std::optional<QString>(S(k.expected)) : std::nullopt;
        EXPECT_EQ(initialByMonthThenDocument(c()), expected) << k.what;
        EXPECT_EQ(InitialBillingDocument(c()), expected) << k.what;
    }
    // A month on file: one statement.
    EXPECT_EQ(test::StatementsSent(c(), [&] { InitialBillingDocument(c()); }).size(), 1);
}

TEST_F(BillingLinesTest, ACustomerIsResolvedOnlyWhenOneCustomerAndMonthMatch)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    DocumentModel other = st::sale("銷貨", {{"P01", 1}}, "C02");
    SaveDocument(c(), SalesDocument(), other);
    other.header[S("請款年月")] = S("11401");
    SaveDocument(c(), SalesDocument(), other);
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'JZH' WHERE 客戶代號 = 'C01'"));
    struct Case {
        const char* key;
        bool found;
    } const cases[] = {{"C01", true}, {"甲紙行", true}, {"C02", false}, {"C03", false}, {"BB", false}, {"", false},
                        // Only the whole code or name, as typed, matches.
                        {"JZH", true}, {"JZ", false}, {"C0", false}, {"甲紙", false}, {"c01", false}, {"C01%", false}};
    for (const Case& k : cases) {
        const std::optional<QStringList> r = FindCustomerWithUnpricedSales(c(), S(k.key));
        EXPECT_EQ(r.has_value(), k.found) << k.key;
        if (r) EXPECT_EQ(*r, QStringList({S("C01"), S("甲紙行"), st::kMonth, QString(), S("5"), S("25"), QString()})) << k.key;
    }
}

TEST_F(BillingLinesTest, UnpricedLinesLeaveOutWhatIsOnTheSheetOrPricedAlready)
{
    const QString s1 = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P02", 2}, {"P03", 3}}));
    DocumentModel unbilled = st::sale("銷貨", {{"P01", 1}});
    unbilled.header[S("不批價")] = 1;
    const QString s2 = SaveDocument(c(), SalesDocument(), unbilled);
    SaveDocument(c(), BillingDocument(), billing("C01", {{"銷貨", "P01", 1, 900, 5, "令", s1, 1}}));
    auto keys = [&](const QString& month, const QString& part, const QSet<QString>& sheet) {
        QStringList out;
        for (const db::Row& r : UnpricedSalesLines(c(), S("C01"), month, part, sheet)) out << SalesLineKey(r.text(2), r.number(3));
        return out;
    };
    EXPECT_EQ(keys(QString(), QString(), {}), QStringList({s1 + S("2"), s1 + S("3")}));   // a sale not to be priced never
    EXPECT_EQ(keys(st::kMonth, QString(), {s1 + S("3")}), QStringList({s1 + S("2")}));
    EXPECT_EQ(keys(S("113"), s1.right(3), {}), QStringList({s1 + S("2"), s1 + S("3")}));
    EXPECT_TRUE(keys(S("11401"), QString(), {}).isEmpty());
    EXPECT_TRUE(keys(QString(), S("%"), {}).isEmpty());   // a typed % is a character
    EXPECT_TRUE(UnpricedSalesLines(c(), QString(), QString(), QString(), {}).empty());
    Q_UNUSED(s2);
    // A sale with no billing month at all is one of the customer's when no month is asked for.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES "
               "('X1', '1131201', NULL, '銷貨', 'C01', 'A', 0)"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 令數) VALUES ('X1', 1, 'P01', 1)"));
    EXPECT_EQ(keys(QString(), QString(), {}), QStringList({s1 + S("2"), s1 + S("3"), S("X1") + S("1")}));
    EXPECT_EQ(keys(S("  "), S("X"), {}), QStringList({S("X1") + S("1")}));
    EXPECT_EQ(keys(st::kMonth, QString(), {}), QStringList({s1 + S("2"), s1 + S("3")}));
}

// The salesman print checks for lines first: an empty salesman filter finds the lines of customers
// without a salesman too; a typed one matches the code or name.
TEST_F(BillingLinesTest, AnEmptySalesmanFilterFindsLinesWithoutASalesman)
{
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    SaveDocument(c(), BillingDocument(), billing("C01", {{"銷貨", "P01", 1, 900, 5, "令", s, 1}}));
    const QString day = c().scalar(S("SELECT 銷貨日期 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {s}).toString();
    EXPECT_TRUE(SalesmanLinesExist(c(), day, day, QString()));
    EXPECT_TRUE(SalesmanLinesExist(c(), day, day, S("  ")));
    EXPECT_FALSE(SalesmanLinesExist(c(), day, day, S("王")));
    EXPECT_FALSE(SalesmanLinesExist(c(), S("1000101"), S("1000102"), QString()));
}

// 小計 by the line's unit: 令 and 張 lines are charged 令數 and raised by the percentage
// surcharges, other lines their 張 alone.
TEST_F(BillingLinesTest, LineAmountsFollowTheUnitAndTheSurcharges)
{
    struct Case {
        const char* unit;
        double quantity, sheets, price;
        pricing::LineSurcharges s;
        double subtotal, tax, total;
    } const cases[] = {
        {"令", 3, 0, 900, {"10", "", "5", ""}, 3119, 156, 3275},   // 2700, 2970, 3118.5
        {"張", 2.5, 0, 100, {}, 250, 13, 263},
        {"令", 2.5, 0, 100, {"0", "", "", ""}, 250, 13, 263},      // a surcharge of 0 changes nothing
        {"捲", 2.5, 3, 100, {"10", "", "5", ""}, 300, 15, 315},
    };
    for (const Case& k : cases) {
        const BillingLineAmounts a = PriceBillingLine(S(k.unit), k.quantity, k.sheets, k.price, k.s, true, 5);
        EXPECT_DOUBLE_EQ(a.subtotal, k.subtotal) << k.unit;
        EXPECT_DOUBLE_EQ(a.tax, k.tax) << k.unit;
        EXPECT_DOUBLE_EQ(a.total, k.total) << k.unit;
    }
    // The line's dialogs charge its 令數 and surcharges whatever its unit: the 捲 line above.
    const BillingLineAmounts d = PriceBillingReams(2.5, 100, {"10", "", "5", ""}, 5);
    EXPECT_DOUBLE_EQ(d.subtotal, 289);   // 250, 275, 288.75
    EXPECT_DOUBLE_EQ(d.tax, 14);
    EXPECT_DOUBLE_EQ(d.total, 303);

    // Half-way amounts round away from zero, also where the percentage is a binary fraction just
    // below its decimal (15 % of 10 is 1.4999999999999998).
    const struct {
        double reams, price;
        const char *ream, *small;
        double rate, subtotal, tax, total;
    } halves[] = {
        {2.2, 950, "5", "", 5, 2195, 110, 2305},   // 2090, 2194.5; 109.75, 2304.75
        {1, 1230, "", "", 5, 1230, 62, 1292},      // 61.5, 1291.5
        {1, 10, "15", "", 15, 12, 2, 14},          // 11.5; 1.8, 13.8
        {1, 10, "", "15", 0, 12, 0, 12},
        {-1, 1230, "", "", 5, -1230, -62, -1292},
        {2.5, 101, "10", "5", 5, 292, 15, 307},    // 252.5, 278.3, 291.9; 14.6, 306.6
    };
    for (const auto& k : halves) {
        const BillingLineAmounts a = PriceBillingReams(k.reams, k.price, {S(k.ream), S(""), S(k.small), S("")}, k.rate);
        EXPECT_DOUBLE_EQ(a.subtotal, k.subtotal) << k.reams << " x " << k.price;
        EXPECT_DOUBLE_EQ(a.tax, k.tax) << k.reams << " x " << k.price;
        EXPECT_DOUBLE_EQ(a.total, k.total) << k.reams << " x " << k.price;
    }
}

TEST_F(BillingLinesTest, TheQueryListKeepsTheLinesEachConditionAsks)
{
    const QString s = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P02", 2}}));
    DocumentModel d = billing("C01", {{"銷貨", "P01", 1, 900, 5, "令", s, 1}, {"銷貨", "P02", 2, 190, 5, "磅", s, 2}});
    d.line(2)->values[S("議價")] = 180.0;
    d.line(1)->values[S("令價加價")] = 10.0;
    const QString b = SaveDocument(c(), BillingDocument(), d);
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 序 = 1"));
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = NULL, 紙品名稱 = NULL WHERE 序 = 2"));
    auto lines = [&](const BillingQuery& q) {
        const BillingStatement st = BillingQueryStatement(q);
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params)) out << r.text(S("序"));
        return out;
    };
    const auto query = [](int option, const char* text) {
        BillingQuery q;
        q.option = option;
        q.text = S(text);
        q.dateFrom = S("1131201");
        q.dateTo = S("1131231");
        return q;
    };
    struct Case {
        const char* what;
        BillingQuery q;
        QStringList lines;
    } cases[] = {
        {"number", query(0, "1131231"), {S("1"), S("2")}},
        {"number outside the dates", [&] { auto q = query(0, ""); q.dateTo = S("1131230"); return q; }(), {}},
        {"sales number", query(1, s.right(4).toUtf8().constData()), {S("1"), S("2")}},
        {"whole number", query(0, b.toUtf8().constData()), {S("1"), S("2")}},
        {"whole number outside the dates", [&] { auto q = query(0, b.toUtf8().constData()); q.dateFrom = b.left(6) + S("9"); return q; }(), {}},
        {"whole sales number", query(1, s.toUtf8().constData()), {S("1"), S("2")}},
        {"a number's pattern characters as typed", query(0, (b.left(9) + S("_")).toUtf8().constData()), {}},
        {"customer and product", [&] { auto q = query(2, "甲"); q.product = S("P02"); return q; }(), {S("2")}},
        {"product code", query(3, "P01"), {S("1")}},
        {"invoice, no dates", [&] { auto q = query(5, "AB"); q.dateTo = QString(); return q; }(), {S("1")}},
        {"billing month", query(6, "11312"), {S("1"), S("2")}},
        {"negotiated", [&] { auto q = query(0, ""); q.negotiated = true; return q; }(), {S("2")}},
        {"surcharged", [&] { auto q = query(0, ""); q.surcharged = true; return q; }(), {S("1")}},
        {"no invoice", [&] { auto q = query(0, ""); q.noInvoice = true; return q; }(), {S("2")}},
        {"unapproved", [&] { auto q = query(0, ""); q.unapproved = true; return q; }(), {S("1"), S("2")}},
        {"other customer", [&] { auto q = query(0, ""); q.customerFilter = S("乙"); return q; }(), {}},
        {"a % typed", query(0, "%"), {}},
        // A box left empty adds no condition: the line without an invoice number or a name is listed.
        {"invoice left empty", [&] { auto q = query(5, ""); q.dateTo = QString(); return q; }(), {S("1"), S("2")}},
        {"product name left empty", query(4, ""), {S("1"), S("2")}},
        {"customer, month and product left empty", query(2, ""), {S("1"), S("2")}},
    };
    for (const Case& k : cases) EXPECT_EQ(lines(k.q), k.lines) << k.what;
    Q_UNUSED(b);
}

// By month, customer and number: a document without a month (converted data) after every month,
// one without a customer first within its month, as the embedded engine sorts a missing value.
TEST_F(BillingLinesTest, TheQueryListSortsMissingMonthsAndCustomersAsTheEmbeddedEngine)
{
    const struct {
        const char* number;
        QVariant month, customer;
    } headers[] = {{"B1", S("11312"), S("C02")}, {"B2", QVariant(), S("C01")}, {"B3", S("11312"), QVariant()}, {"B4", S("11311"), S("C01")}};
    for (const auto& h : headers) {
        const QString sale = S("S") + S(h.number);
        test::InsertRow(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("單別")}, {sale, S("1131201"), S("銷貨")});
        test::InsertRow(c(), S("銷貨明細"), {S("銷貨單號"), S("序"), S("紙品代號")}, {sale, 1, S("P01")});
        test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("請款年月"), S("客戶代號")}, {S(h.number), S("1131201"), h.month, h.customer});
        test::InsertRow(c(), S("銷貨出庫明細"), {S("出庫單號"), S("序"), S("銷貨單號"), S("銷貨序"), S("發票號碼")}, {S(h.number), 1, sale, 1, S("")});
    }
    BillingQuery q;
    q.option = 5;
    q.order = 0;
    const BillingStatement st = BillingQueryStatement(q);
    QStringList listed;
    for (const db::Row& r : c().query(st.sql, st.params)) listed << r.text(S("批價單號"));
    EXPECT_EQ(listed, (QStringList{S("B3"), S("B1"), S("B4"), S("B2")}));
    // The first documents' lines, read on their own, are the list's first rows.
    ASSERT_FALSE(st.firstSql.isEmpty());
    QStringList first;
    for (const db::Row& r : c().query(st.firstSql, st.params)) first << r.text(S("批價單號"));
    EXPECT_EQ(first, listed);
}

// The list's first rows read on their own are its first 100, those of its first documents in its order,
// in either order of the documents; a search of the lines reads the list alone.
TEST_F(BillingLinesTest, TheFirstRowsAreThoseOfTheFirstHundredDocuments)
{
    db::Transaction tx(c());
    for (int i = 0; i < 103; ++i) {
        const QString number = S("B%1").arg(i, 3, 10, QLatin1Char('0')), sale = S("S") + number;
        test::InsertRow(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("單別")}, {sale, S("1131201"), S("銷貨")});
        for (int line = 1; line <= 2; ++line) {
            test::InsertRow(c(), S("銷貨明細"), {S("銷貨單號"), S("序"), S("紙品代號")}, {sale, line, S("P01")});
            test::InsertRow(c(), S("銷貨出庫明細"), {S("出庫單號"), S("序"), S("銷貨單號"), S("銷貨序"), S("紙品代號")},
                            {number, 3 - line, sale, line, S("P01")});
        }
        test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("請款年月"), S("客戶代號")},
                        {number, S("1131201"), i % 7 == 0 ? QVariant() : QVariant(S("1131%1").arg(1 + i % 2)),
                         i % 5 == 0 ? QVariant() : QVariant(S("C%1").arg(i % 3))});
    }
    tx.commit();
    const auto rows = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) out << r.text(S("批價單號")) + S("/") + r.text(S("序"));
        return out;
    };
    for (int order : {0, 1}) {
        BillingQuery q;
        q.option = 0;
        q.dateFrom = S("1131201");
        q.dateTo = S("1131231");
        q.order = order;
        const BillingStatement st = BillingQueryStatement(q);
        ASSERT_FALSE(st.firstSql.isEmpty()) << order;
        const QStringList whole = rows(st.sql, st.params), first = rows(st.firstSql, st.params);
        EXPECT_EQ(whole.size(), 2 * 103) << order;
        EXPECT_EQ(first, whole.mid(0, 100)) << order;
    }
    BillingQuery byProduct;
    byProduct.option = 3;
    byProduct.text = S("P01");
    EXPECT_TRUE(BillingQueryStatement(byProduct).firstSql.isEmpty());
    BillingQuery bySale;
    bySale.order = 2;
    EXPECT_TRUE(BillingQueryStatement(bySale).firstSql.isEmpty());
}

// The month boxes (the list's month filter, the month with a customer, the billing month option)
// find the documents whose month holds what is typed, a whole month as a part of one, whatever a
// converted database left in the column: blanks within, a date, a month of four digits, none.
TEST_F(BillingLinesTest, TheMonthBoxesFindTheMonthsHoldingWhatIsTyped)
{
    const struct {
        const char* number;
        QVariant month;
    } headers[] = {{"B1", S("11312")}, {"B2", S("11311")}, {"B3", S("113 12")}, {"B4", S("1131201")}, {"B5", QVariant()},
                   {"B6", S("1131")},  {"B7", S("")},      {"B8", S("11212")}};
    for (const auto& h : headers) {
        const QString sale = S("S") + S(h.number);
        test::InsertRow(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("單別")}, {sale, S("1131201"), S("銷貨")});
        test::InsertRow(c(), S("銷貨明細"), {S("銷貨單號"), S("序"), S("紙品代號")}, {sale, 1, S("P01")});
        test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("請款年月"), S("客戶代號"), S("客戶簡稱")},
                        {S(h.number), S("1131201"), h.month, S("C01"), S("甲")});
        test::InsertRow(c(), S("銷貨出庫明細"), {S("出庫單號"), S("序"), S("銷貨單號"), S("銷貨序"), S("發票號碼")}, {S(h.number), 1, sale, 1, S("")});
    }
    const auto listed = [&](BillingQuery q) {
        q.dateFrom = S("1131201");
        q.dateTo = S("1131231");
        q.order = 1;
        const BillingStatement st = BillingQueryStatement(q);
        QStringList out;
        for (const db::Row& r : c().query(st.sql, st.params)) out << r.text(S("批價單號"));
        out.sort();
        return out;
    };
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"11312", {S("B1"), S("B4")}},
                 {" 11312 ", {S("B1"), S("B4")}},
                 {"113", {S("B1"), S("B2"), S("B3"), S("B4"), S("B6")}},
                 {"1131", {S("B1"), S("B2"), S("B4"), S("B6")}},
                 {"113 12", {S("B3")}},
                 {"1131201", {S("B4")}},
                 {"11313", {}}};
    for (const auto& k : cases) {
        BillingQuery filtered;
        filtered.monthFilter = S(k.typed);
        EXPECT_EQ(listed(filtered), k.found) << "filter " << k.typed;
        BillingQuery withCustomer;
        withCustomer.option = 2;
        withCustomer.text = S("甲");
        withCustomer.month = S(k.typed);
        EXPECT_EQ(listed(withCustomer), k.found) << "customer's month " << k.typed;
        BillingQuery option;
        option.option = 6;
        option.text = S(k.typed);
        EXPECT_EQ(listed(option), k.found) << "billing month " << k.typed;
    }
}

// A sale billed on an undated document and a dated one: the quick find opens the dated one on
// either engine, as the embedded engine sorts a missing date after every date, newest first.
TEST_F(BillingLinesTest, TheQuickFindOfASaleTakesTheNewestDatedDocument)
{
    test::InsertRow(c(), S("銷貨資料"), {S("銷貨單號"), S("銷貨日期"), S("單別")}, {S("S9"), S("1131201"), S("銷貨")});
    for (const auto& [number, date] : {std::pair{"B1", QVariant(S("1131205"))}, {"B2", QVariant()}}) {
        test::InsertRow(c(), S("銷貨出庫資料"), {S("出庫單號"), S("出庫日期"), S("客戶代號")}, {S(number), date, S("C01")});
        test::InsertRow(c(), S("銷貨出庫明細"), {S("出庫單號"), S("序"), S("銷貨單號"), S("銷貨序")}, {S(number), 1, S("S9"), 1});
    }
    EXPECT_EQ(QuickFindBillingDocument(c(), QString(), S("S9")), std::optional<QString>(S("B1")));
}

} // namespace

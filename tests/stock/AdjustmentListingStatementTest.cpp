// The stock-in and stock-out listings' statement against a plain join of the documents and their
// lines, on rows at its edges.
#include "DbFixture.h"
#include "stock/StockAdjustment.h"

namespace {

// Checks the statement AdjustmentListingStatement builds by running it beside a plain join written
// out in the test, on the same rows. The fixture's methods take the table and column names from
// AdjustmentNames, so one set of rows serves stock-in and stock-out alike. The first test compares
// results; the second looks only at the server's query plan and inserts no rows.
class AdjustmentListingStatementTest : public test::DbTest {
protected:
    void header(const AdjustmentNames& n, const char* number, const QVariant& date, const char* warehouse)
    {
        test::InsertRow(c(), n.header, {n.number, n.date, S("倉別")}, {S(number), date, S(warehouse)});
    }
    // The code is a QVariant so that a line can hold NULL as well as an empty text; the two fare
    // differently under BETWEEN.
    void line(const AdjustmentNames& n, const char* number, int row, const QVariant& code, const char* name, double quantity)
    {
        test::InsertRow(c(), n.lines, {n.number, S("序"), S("紙品代號"), S("紙品名稱"), S("數量"), S("單位")},
                        {S(number), row, code, S(name), quantity, S("令")});
    }
    // The documents' lines in a year and its edges: lines stored out of their order, a line without a
    // product, a code above the usual end, a document without lines, documents a day outside the range,
    // one without a date, and a document whose number comes before an earlier-dated one's.
    void fill(const AdjustmentNames& n)
    {
        header(n, "113010001", S("1130101"), "A");
        line(n, "113010001", 2, S("P02"), "銅版紙", 2);
        line(n, "113010001", 1, S("P01"), "模造紙", 1);
        // A NULL code satisfies no BETWEEN, so this line is left out whatever the code range.
        line(n, "113010001", 3, QVariant(), "無代號", 3);
        // Lower case sorts after "ZZZZZZZZZZ" when codes compare by character value, so only the
        // ranges ending in z's take this line.
        line(n, "113010001", 4, S("p01"), "小寫", 4);
        header(n, "113060001", S("1130615"), "B");
        line(n, "113060001", 1, S("P01"), "模造紙", 5);
        // An empty code is not NULL: it equals the empty range start and is listed.
        line(n, "113060001", 2, S(""), "空代號", 6);
        header(n, "113060002", S("1130615"), "A");   // no lines
        header(n, "113120001", S("1131231"), "A");
        line(n, "113120001", 1, S("P03"), "牛皮紙", 7);
        header(n, "112120001", S("1121231"), "A");
        line(n, "112120001", 1, S("P01"), "模造紙", 8);
        header(n, "114010001", S("1140101"), "A");
        line(n, "114010001", 1, S("P01"), "模造紙", 9);
        header(n, "113070001", QVariant(), "A");
        line(n, "113070001", 1, S("P01"), "模造紙", 10);
        // Sorted by number this document comes first, though its date, 1131130, is later than
        // most; ordering by date would show up as a difference.
        header(n, "100010001", S("1131130"), "B");
        line(n, "100010001", 1, S("P02"), "銅版紙", 11);
    }
};

TEST_F(AdjustmentListingStatementTest, ReadsTheSameLinesAsAPlainJoinOnEitherEngine)
{
    struct Case {
        const char *dateFrom, *dateTo, *codeFrom, *codeTo, *name, *warehouse;
    };
    const Case cases[] = {
        {"1130101", "1131231", "", "ZZZZZZZZZZ", "", ""},
        {"1130101", "1131231", "", "zzzzzzzzzzzzzzzzzzz", "", ""},
        {"", "9999999", "", "zzzzzzzzzzzzzzzzzzz", "", ""},
        {"1130615", "1130615", "P01", "P01", "", ""},
        {"1130101", "1131231", "P02", "P03", "", ""},
        {"1130101", "1131231", "", "ZZZZZZZZZZ", "模造", "A"},
        {"1130101", "1131231", "", "ZZZZZZZZZZ", "", "b"},
        {"1130616", "1131130", "", "ZZZZZZZZZZ", "", ""},
    };
    for (AdjustmentKind kind : {AdjustmentKind::In, AdjustmentKind::Out}) {
        const AdjustmentNames& n = AdjustmentNamesOf(kind);
        fill(n);
        for (const Case& k : cases) {
            const AdjustmentListingFilter f{S(k.dateFrom), S(k.dateTo), S(k.codeFrom), S(k.codeTo), S(k.name), S(k.warehouse)};
            const StockStatement st = AdjustmentListingStatement(kind, f, c().engine());
            QString plain = QStringLiteral("SELECT h.%1, h.%2, h.倉別, d.紙品代號, d.紙品名稱, d.數量, d.單位 FROM %3 h JOIN %4 d "
                                           "ON d.%1 = h.%1 WHERE h.%2 BETWEEN ? AND ? AND d.紙品代號 BETWEEN ? AND ?")
                                .arg(n.number, n.date, n.header, n.lines);
            // The values follow the order of the question marks, so the name must be appended
            // before the warehouse, as their conditions are.
            db::Params params{f.dateFrom, f.dateTo, f.codeFrom, f.codeTo};
            // An empty filter adds no condition at all; LIKE '%%' would still drop rows whose
            // column is NULL.
            if (!f.name.isEmpty()) {
                plain += S(" AND upper(d.紙品名稱) LIKE upper(?)");
                params.push_back(S("%") + f.name + S("%"));
            }
            if (!f.warehouse.isEmpty()) {
                plain += S(" AND upper(h.倉別) LIKE upper(?)");
                params.push_back(S("%") + f.warehouse + S("%"));
            }
            plain += QStringLiteral(" ORDER BY h.%1, d.序").arg(n.number);
            const QStringList expected = test::RowTexts(c().query(plain, params));
            EXPECT_EQ(test::RowTexts(c().query(st.sql, st.params)), expected)
                << n.caption.toStdString() << " " << k.dateFrom << ".." << k.dateTo << " " << k.codeFrom << ".." << k.codeTo;
            // Keeps two equally empty results from passing. The six are P01 and P02 of 113010001,
            // P01 and the empty code of 113060001, P03 of 113120001 and P02 of 100010001. The
            // address comparison works because k is a reference into cases.
            if (&k == &cases[0]) EXPECT_EQ(expected.size(), 6) << "the fixture's lines of the year";
        }
    }
}

TEST_F(AdjustmentListingStatementTest, TheServerReadsEachDocumentsLinesThroughTheirIndex)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine already reads them so";
    for (AdjustmentKind kind : {AdjustmentKind::In, AdjustmentKind::Out}) {
        const AdjustmentNames& n = AdjustmentNamesOf(kind);
        const AdjustmentListingFilter f{S("1130101"), S("1131231"), S(""), S("ZZZZZZZZZZ"), S(""), S("")};
        const StockStatement st = AdjustmentListingStatement(kind, f, c().engine());
        const QString plan = test::QueryPlan(c(), st.sql, st.params);
        EXPECT_TRUE(plan.contains(n.lines + S("_") + n.number + S("_序"))) << plan.toStdString();
        // A hash join would read a table through to build its hash instead of looking up each
        // document's lines by number.
        EXPECT_FALSE(plan.contains(S("Hash"))) << plan.toStdString();
    }
}

} // namespace

// The transfer listing's and the freight cost detail's statements against a plain join of the
// documents and their lines, on rows at their edges, on either engine; and on the server each of the
// dates' documents reads its lines through their own index instead of a hash of every year's lines.
#include "DbFixture.h"
#include "stock/DispatchTrips.h"
#include "stock/WarehouseTransfer.h"
#include <algorithm>

namespace listing_statements_test {

// Each row as the named columns' texts, whatever order the statement gives them in.
QStringList texts(const db::Rows& rows, const QStringList& columns)
{
    QStringList out;
    for (const db::Row& r : rows) {
        QStringList cells;
        for (const QString& c : columns) cells << r.text(c);
        out << cells.join(QStringLiteral("|"));
    }
    return out;
}

class ListingStatementsTest : public test::DbTest {
protected:
    // Documents of a year and its edges: lines stored out of their order, a line without a product,
    // a document without lines, documents a day outside the range, one without a date, and a number
    // before an earlier-dated one's.
    void fillTransfers()
    {
        const struct {
            const char* number;
            QVariant date;
        } headers[] = {{"113010001", S("1130101")}, {"113060001", S("1130615")}, {"113060002", S("1130615")}, {"113120001", S("1131231")},
                       {"112120001", S("1121231")}, {"114010001", S("1140101")}, {"113070001", QVariant()},  {"100010001", S("1131130")}};
        for (const auto& h : headers) test::InsertRow(c(), S("紙品撥入撥出資料"), {S("單號"), S("日期")}, {S(h.number), h.date});
        const struct {
            const char* number;
            int row;
            QVariant code;
            double reams;
        } lines[] = {{"113010001", 2, S("P02"), 2}, {"113010001", 1, S("P01"), 1}, {"113010001", 3, QVariant(), 3}, {"113060001", 1, S("P01"), 5},
                     {"113120001", 1, S("P03"), 7}, {"112120001", 1, S("P01"), 8},  {"114010001", 1, S("P01"), 9},  {"113070001", 1, S("P01"), 10},
                     {"100010001", 1, S("P02"), 11}};
        for (const auto& l : lines)
            test::InsertRow(c(), S("紙品撥入撥出明細"), {S("單號"), S("序"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("撥出倉別"), S("撥入倉別")},
                            {S(l.number), l.row, l.code, S("紙"), l.reams, 0, S("A"), S("B")});
    }
    // Trips of two drivers (and one without), dated likewise.
    void fillTrips()
    {
        const struct {
            const char* number;
            QVariant date, driver;
        } headers[] = {{"T1", S("1131201"), S("D1")}, {"T2", S("1131201"), S("D2")}, {"T3", S("1131215"), S("D1")}, {"T4", S("1131231"), QVariant()},
                       {"T5", S("1131130"), S("D1")}, {"T6", S("1140101"), S("D2")},  {"T7", QVariant(), S("D1")},  {"T0", S("1131231"), S("D2")},
                       {"T8", S("1131210"), S("D2")}};   // T8 without lines
        for (const auto& h : headers)
            test::InsertRow(c(), S("運送資料"), {S("運送單號"), S("日期"), S("業務員代號"), S("業務員名稱"), S("金額")},
                            {S(h.number), h.date, h.driver, S("司機"), 100});
        const struct {
            const char* number;
            int row;
        } lines[] = {{"T1", 2}, {"T1", 1}, {"T2", 1}, {"T3", 1}, {"T3", 3}, {"T4", 1}, {"T5", 1}, {"T6", 1}, {"T7", 1}, {"T0", 1}};
        for (const auto& l : lines)
            test::InsertRow(c(), S("運送明細"), {S("運送單號"), S("序"), S("銷貨單號"), S("運送地點"), S("公斤"), S("合計"), S("金額"), S("來源")},
                            {S(l.number), l.row, S("S%1").arg(l.row), S("台北"), 10 * l.row, 5 * l.row, 5 * l.row, S("銷貨")});
    }
};

TEST_F(ListingStatementsTest, TheTransferListingReadsWhatAPlainJoinReads)
{
    fillTransfers();
    const struct {
        const char *from, *to, *codeFrom, *codeTo, *name;
    } cases[] = {{"1130101", "1131231", "", "ZZZZZZZZZZ", ""}, {"", "9999999", "", "zzzzzzzzzz", ""}, {"1130615", "1130615", "P01", "P01", ""},
                 {"1130616", "1131130", "", "ZZZZZZZZZZ", ""}, {"1130101", "1131231", "", "ZZZZZZZZZZ", "紙"}};
    const QStringList columns{S("單號"), S("日期"), S("紙品代號"), S("紙品名稱"), S("令"), S("張"), S("撥出倉別"), S("撥入倉別")};
    for (const auto& k : cases) {
        const StockStatement st = TransferListingStatement(S(k.from), S(k.to), S(k.codeFrom), S(k.codeTo), S(k.name), c().engine());
        QString plain = S("SELECT h.單號, h.日期, d.紙品代號, d.紙品名稱, d.令, d.張, d.撥出倉別, d.撥入倉別 FROM 紙品撥入撥出資料 h "
                          "JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號 WHERE h.日期 BETWEEN ? AND ? AND d.紙品代號 BETWEEN ? AND ?");
        db::Params params{S(k.from), S(k.to), S(k.codeFrom), S(k.codeTo)};
        if (*k.name) {
            plain += S(" AND upper(d.紙品名稱) LIKE upper(?)");
            params.push_back(S("%%1%").arg(S(k.name)));
        }
        const QStringList expected = texts(c().query(plain + S(" ORDER BY h.單號, d.序"), params), columns);
        EXPECT_EQ(texts(c().query(st.sql, st.params), columns), expected) << k.from << ".." << k.to << " " << k.codeFrom;
        if (&k == &cases[0]) EXPECT_EQ(expected.size(), 5) << "the fixture's lines of the year";
    }
}

TEST_F(ListingStatementsTest, TheFreightCostDetailReadsWhatItsSavedQueryReads)
{
    fillTrips();
    const struct {
        const char *driver, *from, *to;
    } cases[] = {{"", "1131201", "1131231"}, {"1", "1131201", "1131231"}, {"", "", ""}, {"D2", "1131130", ""}, {"", "1131202", "1131214"}};
    const QStringList columns{S("運送單號"), S("序"), S("日期"), S("業務員代號"), S("業務員名稱"), S("銷貨單號"), S("運送地點"), S("公斤"),
                              S("車別"), S("地區"), S("合計"), S("金額"), S("客戶代號"), S("客戶簡稱"), S("廠商簡稱"), S("來源")};
    for (const auto& k : cases) {
        const DispatchStatement st = FreightCostStatement(false, S(k.driver), S(k.from), S(k.to), c().engine());
        const QStringList expected =
            texts(c().query(S("SELECT * FROM 運送報表 WHERE COALESCE(業務員代號, '') LIKE ? AND 日期 BETWEEN ? AND ? "
                              "ORDER BY 業務員代號 IS NOT NULL, 業務員代號, 日期, 運送單號, 序"),
                            {S("%%1%").arg(S(k.driver)), S(k.from), *k.to ? S(k.to) : S("99999999")}),
                  columns);
        EXPECT_EQ(texts(c().query(st.sql, st.params), columns), expected) << k.driver << " " << k.from << ".." << k.to;
        if (&k == &cases[0]) {
            EXPECT_EQ(expected.size(), 7) << "the fixture's lines of the month";
            EXPECT_TRUE(expected.front().startsWith(S("T4|"))) << "the trip without a driver first, on both engines";
        }
    }
    // The summary by driver likewise.
    const DispatchStatement summary = FreightCostStatement(true, {}, S("1131201"), S("1131231"), c().engine());
    QStringList drivers;
    for (const db::Row& r : c().query(summary.sql, summary.params)) drivers << (r.isNull(0) ? S("<none>") : r.text(0));
    EXPECT_EQ(drivers, (QStringList{S("<none>"), S("D1"), S("D2")}));
    // One driver's code under two names, and one without a name: by the names, none first.
    test::InsertRow(c(), S("運送資料"), {S("運送單號"), S("日期"), S("業務員代號"), S("業務員名稱"), S("金額")}, {S("T9"), S("1131205"), S("D1"), S("王司機"), 100});
    test::InsertRow(c(), S("運送資料"), {S("運送單號"), S("日期"), S("業務員代號"), S("金額")}, {S("TA"), S("1131206"), S("D1"), 100});
    drivers.clear();
    for (const db::Row& r : c().query(summary.sql, summary.params))
        drivers << (r.isNull(0) ? S("<none>") : r.text(0)) + S("|") + (r.isNull(1) ? S("<none>") : r.text(1));
    EXPECT_EQ(drivers, (QStringList{S("<none>|司機"), S("D1|<none>"), S("D1|司機"), S("D1|王司機"), S("D2|司機")}));
}

TEST_F(ListingStatementsTest, TheServerReadsEachDocumentsLinesThroughTheirIndex)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine already reads them so";
    fillTransfers();
    fillTrips();
    const StockStatement transfers = TransferListingStatement(S("1130101"), S("1131231"), S(""), S("ZZZZZZZZZZ"), S(""), c().engine());
    const DispatchStatement trips = FreightCostStatement(false, S(""), S("1131201"), S("1131231"), c().engine());
    for (const auto& [sql, params, index] : {std::tuple{transfers.sql, transfers.params, S("紙品撥入撥出明細_單號_序")},
                                             std::tuple{trips.sql, trips.params, S("運送明細_運送單號_序")}}) {
        const QString plan = test::QueryPlan(c(), sql, params);
        EXPECT_TRUE(plan.contains(index)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(S("Hash"))) << plan.toStdString();
    }
}

// The freight cost detail on the server sorts the dates' trips alone and leaves only each trip's
// lines to order: the lines of a year are never sorted together, however many years the table holds.
TEST_F(ListingStatementsTest, TheServerSortsTheTripsBeforeItReadsTheirLines)
{
    if (c().engine() != db::Engine::Postgres) GTEST_SKIP() << "the embedded engine reads the listing's view";
    fillTrips();
    const DispatchStatement trips = FreightCostStatement(false, S(""), S("1131201"), S("1131231"), c().engine());
    const QString plan = test::QueryPlan(c(), trips.sql, trips.params);
    // A sort of the trips by their own keys, without the lines' 序.
    const QStringList rows = plan.split(S("\n"));
    const bool tripsSorted = std::any_of(rows.begin(), rows.end(), [](const QString& row) {
        return row.trimmed().startsWith(S("Sort Key:")) && row.trimmed().endsWith(S("\"運送資料\".\"運送單號\" COLLATE \"C\""));
    });
    EXPECT_TRUE(tripsSorted) << plan.toStdString();
}

} // namespace listing_statements_test

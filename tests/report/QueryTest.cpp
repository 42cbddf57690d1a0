// Reports reading their records through a query with bound parameters.
#include "DbFixture.h"
#include "report/Report.h"
#include "TestData.h"
#include <gtest/gtest.h>

using namespace report;

namespace {


// Each test starts from a fresh five-row table, gives a layout a SELECT with ? placeholders plus
// the values for them, and compares the texts of named fields in the Document that run() returns.
// The codes are text and mix lengths ("03" beside "03-001"), so the range bounds are tested as
// string comparisons. One row's content holds a quote and a semicolon, so it survives only if
// values are bound on the way in.
class ReportQuery : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        installFontSubstitutions();
        c().exec(S("CREATE TABLE 報表測試 (代號 TEXT PRIMARY KEY, 內容 TEXT, 金額 REAL)"));
        const std::vector<std::tuple<QString, QString, double>> rows{
            {S("01-001"), S("甲"), 10}, {S("02-010"), S("乙"), 20.5}, {S("03"), S("丙"), 1},
            {S("03-001"), S("丁"), 300}, {S("04-001"), S("O'Brien; DROP TABLE 報表測試"), 4}};
        for (const auto& [code, text, amount] : rows)
            c().exec(S("INSERT INTO 報表測試 (代號, 內容, 金額) VALUES (?, ?, ?)"), {code, text, amount});
    }
};

// A range listing in the roster style: the layout builds its statement with the bounds bound.
class RangeListing : public Layout {
public:
    RangeListing(const QString& from, const QString& to) : Layout(S("rpt範圍清單"))
    {
        setQuery(S("SELECT 代號, 內容, 金額 FROM 報表測試 WHERE 代號 BETWEEN ? AND ? ORDER BY 代號"), {from, to});
        detail().height = 300;
        detail().addField(S("txt代號"), 0, 0, 1500, 300, S("代號"));
        detail().addField(S("txt內容"), 1500, 0, 4000, 300, S("內容"));
        detail().addField(S("txt金額"), 5500, 0, 1500, 300, S("金額")).setFormat(S("#,##0.00"));
        reportFooter().height = 300;
        reportFooter().addField(S("txt筆數"), 0, 0, 1000, 300).setSummary(SummaryFunc::Count, SummaryRange::Report);
    }
};

TEST_F(ReportQuery, BoundRangeSelectsByTextComparison)
{
    RangeListing r(S("01"), S("03"));
    const Document doc = r.run();
    // "03-001" sorts after "03" and is outside the range.
    EXPECT_EQ(doc.texts(S("txt代號")), QStringList({S("01-001"), S("02-010"), S("03")}));
    EXPECT_EQ(doc.texts(S("txt金額")), QStringList({S("10.00"), S("20.50"), S("1.00")}));
    EXPECT_EQ(doc.pages.back().text(S("txt筆數")), S("3"));
}

TEST_F(ReportQuery, ParameterTextIsDataNotSql)
{
    // Spliced into the SQL, the upper bound would close its quote and OR '1'='1' would select all
    // five rows. Bound, it is one long string sorting just after "04-001", so BETWEEN still finds
    // that single record.
    RangeListing r(S("04-001"), S("04-001' OR '1'='1"));
    const Document doc = r.run();
    EXPECT_EQ(doc.texts(S("txt代號")), QStringList({S("04-001")}));
    EXPECT_EQ(doc.texts(S("txt內容")), QStringList({S("O'Brien; DROP TABLE 報表測試")}));
    EXPECT_TRUE(c().hasTable(S("報表測試")));
}

TEST_F(ReportQuery, QueryRunsWhenTheReportRunsOnTheGivenConnection)
{
    auto other = db::open(info);
    Layout r(S("rpt另一連線"));
    // The threshold 15.0 keeps 20.5 and 300 and drops 10, 1 and 4; the 99.0 inserted below joins
    // them.
    r.setQuery(S("SELECT 代號 FROM 報表測試 WHERE 金額 > ? ORDER BY 代號"), {15.0}, other.get());
    r.detail().height = 300;
    r.detail().addField(S("txt代號"), 0, 0, 1500, 300, S("代號"));
    // Rows added after the layout was created are read: the statement runs at print time.
    c().exec(S("INSERT INTO 報表測試 (代號, 內容, 金額) VALUES (?, ?, ?)"), {S("05-001"), S("戊"), 99.0});
    EXPECT_EQ(r.run().texts(S("txt代號")), QStringList({S("02-010"), S("03-001"), S("05-001")}));

    Layout bad(S("rpt錯誤"));
    // Setting a query on a missing table must not throw here; the error is expected from run().
    bad.setQuery(S("SELECT 代號 FROM 沒有這個表"));
    EXPECT_THROW(bad.run(), db::Error);
}

} // namespace

// A report's query read row by row: every record of a long result, in order, with its columns.
#include "DbFixture.h"
#include "report/Report.h"
#include <gtest/gtest.h>

using namespace report;

namespace {

// The tests print a 3000-row table through a grouped layout and check the details, group totals,
// report count and column names that come out. SetUp fills the table inside one transaction and
// commits it before any report runs. Integer division gives the group label: rows 1 to 1000 get 0,
// 1001 to 2000 get 1, the rest 2.
class StreamedQuery : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        installFontSubstitutions();
        c().exec("CREATE TABLE 長清單 (號 INTEGER, 類 TEXT, 額 REAL)");
        db::Transaction tx(c());
        for (int i = 1; i <= 3000; ++i)
            c().exec("INSERT INTO 長清單 (號, 類, 額) VALUES (?, ?, ?)", {i, QStringLiteral("類%1").arg((i - 1) / 1000), 0.5});
        tx.commit();
    }
};

class GroupedListing : public Layout {
public:
    explicit GroupedListing(const QString& where) : Layout(QStringLiteral("rpt長清單"))
    {
        // The clause is pasted in as SQL text, so an empty one selects every row. Ordering by 號
        // also keeps each 類 group contiguous, because the labels rise with the numbers.
        setQuery(QStringLiteral("SELECT 號, 類, 額 FROM 長清單 %1 ORDER BY 號").arg(where));
        auto& h = addGroupHeader(QStringLiteral("類"));
        h.height = 300;
        h.addField(QStringLiteral("txt類"), 0, 0, 1500, 300, QStringLiteral("類"));
        detail().height = 240;
        detail().addField(QStringLiteral("txt號"), 0, 0, 1500, 240, QStringLiteral("號"));
        groupFooter(1).height = 300;
        groupFooter(1).addField(QStringLiteral("txt小計"), 0, 0, 1500, 300, QStringLiteral("額")).setSummary(SummaryFunc::Sum);
        reportFooter().height = 300;
        reportFooter().addField(QStringLiteral("txt筆數"), 0, 0, 1500, 300).setSummary(SummaryFunc::Count, SummaryRange::Report);
        // Records which row is current when a group's footer is formatted: it must still be the
        // group's last, not the first of the next. The lambda holds this, so the layout must stay
        // where it was built.
        groupFooter(1).onFormat = [this] { lastOfGroup << record().text(QStringLiteral("號")); };
    }
    QStringList lastOfGroup;
};

TEST_F(StreamedQuery, EveryRecordOfALongResultOnceAndInOrder)
{
    GroupedListing r(QString{});
    const Document doc = r.run();
    const QStringList numbers = doc.texts(QStringLiteral("txt號"));
    ASSERT_EQ(numbers.size(), 3000);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(numbers[i], QString::number(i + 1));
    EXPECT_EQ(doc.texts(QStringLiteral("txt類")), QStringList({"類0", "類1", "類2"}));
    // Each group sums 1000 rows of 0.5.
    EXPECT_EQ(doc.texts(QStringLiteral("txt小計")), QStringList({"500", "500", "500"}));
    EXPECT_EQ(r.lastOfGroup, QStringList({"1000", "2000", "3000"}));
    EXPECT_EQ(doc.pages.back().text(QStringLiteral("txt筆數")), "3000");
    EXPECT_EQ(r.rows().columns(), QStringList({"號", "類", "額"}));
}

TEST_F(StreamedQuery, NoRecordsStillKnowsItsColumns)
{
    GroupedListing r(QStringLiteral("WHERE 號 < 0"));
    const Document doc = r.run();
    EXPECT_TRUE(doc.texts(QStringLiteral("txt號")).isEmpty());
    // An empty result still prints the report footer, with a count of 0.
    EXPECT_EQ(doc.pages.back().text(QStringLiteral("txt筆數")), "0");
    EXPECT_EQ(r.rows().size(), 0);
    EXPECT_EQ(r.rows().columns(), QStringList({"號", "類", "額"}));
}

} // namespace

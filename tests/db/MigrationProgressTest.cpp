// Progress of the migrations: each step that runs is reported once, with how many run in all.
#include "DbFixture.h"
#include "db/Schema.h"

using test::DbTest;

namespace {

struct ReportedStep {
    int done, total;
    QString step;
    bool operator==(const ReportedStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ReportedStep& r)
{
    return os << r.done << '/' << r.total << ' ' << r.step.toStdString();
}

class MigrationProgressTest : public DbTest {
protected:
    std::vector<ReportedStep> run(const std::vector<db::AreaSchema>& areas)
    {
        std::vector<ReportedStep> seen;
        db::migrate(c(), areas, [&](int done, int total, const QString& step) { seen.push_back({done, total, step}); });
        return seen;
    }
};

TEST_F(MigrationProgressTest, EachPendingStepIsReportedBeforeItRuns)
{
    int rowsBeforeSecond = -1;
    const db::Migration first{1, QStringLiteral("CREATE TABLE 進度測試 (x INTEGER)")};
    const db::Migration second{2, QStringLiteral("INSERT INTO 進度測試 (x) VALUES (1)")};
    const db::Migration third{3, {}, [&](db::Connection& conn) {
        rowsBeforeSecond = conn.scalar(QStringLiteral("SELECT count(*) FROM 進度測試")).toInt();
    }};
    const QString area = QStringLiteral("progress");

    EXPECT_EQ(db::pendingMigrations(c(), {{area, {first, second}}}), 2);
    EXPECT_EQ(run({{area, {first, second}}}),
              (std::vector<ReportedStep>{{0, 2, "progress 1"}, {1, 2, "progress 2"}, {2, 2, ""}}));
    // A later update: only the new step counts.
    EXPECT_EQ(db::pendingMigrations(c(), {{area, {first, second, third}}}), 1);
    EXPECT_EQ(run({{area, {first, second, third}}}), (std::vector<ReportedStep>{{0, 1, "progress 3"}, {1, 1, ""}}));
    EXPECT_EQ(rowsBeforeSecond, 1);   // the earlier steps did not run again
    // Nothing pending: nothing reported.
    EXPECT_EQ(db::pendingMigrations(c(), {{area, {first, second, third}}}), 0);
    EXPECT_TRUE(run({{area, {first, second, third}}}).empty());
    EXPECT_EQ(db::pendingMigrations(c()), 0);
}

} // namespace

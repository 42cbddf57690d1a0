// The layer check reads the tables' owners from the schema files' text: it must find every described
// table under the area whose schema describes it, or a write of it would go unchecked.
#include "db/Database.h"
#include "db/Table.h"
#include "db/schema/areas.h"
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace table_owners_test {

std::map<QString, QString> ownersTheCheckReads()
{
    QProcess perl;
    perl.setWorkingDirectory(QStringLiteral(ZELVORA_TESTS_DIR "/.."));
    perl.start(QStringLiteral("perl"), {QStringLiteral("scripts/check-writes.pl"), QStringLiteral("--owners")});
    if (!perl.waitForFinished(120000) || perl.exitCode() != 0) {
        ADD_FAILURE() << "scripts/check-writes.pl --owners failed: " << perl.readAllStandardError().toStdString();
        return {};
    }
    std::map<QString, QString> owners;
    for (const QString& line : QString::fromUtf8(perl.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = line.split(QLatin1Char(' '));
        if (p.size() == 2) owners[p[0]] = p[1];
    }
    return owners;
}

TEST(TableOwners, TheLayerCheckFindsEveryDescribedTableUnderItsArea)
{
    const std::map<QString, QString> read = ownersTheCheckReads();
    const std::pair<const char*, const std::vector<db::Table>& (*)()> areas[] = {
        {"app", db::schema::appTables},         {"admin", db::schema::adminTables},
        {"master", db::schema::masterTables},   {"pricing", db::schema::pricingTables},
        {"sales", db::schema::salesTables},     {"purchasing", db::schema::purchasingTables},
        {"stock", db::schema::stockTables},     {"invoicing", db::schema::invoicingTables},
        {"finance", db::schema::financeTables}, {"accounting", db::schema::accountingTables},
        {"analysis", db::schema::analysisTables},
    };
    int tables = 0;
    for (const auto& [area, described] : areas)
        for (const db::Table& t : described()) {
            ++tables;
            const auto found = read.find(t.qname());
            ASSERT_NE(found, read.end()) << t.qname().toStdString() << " of " << area << " is unknown to the check";
            EXPECT_EQ(found->second.toStdString(), area) << t.qname().toStdString();
        }
    EXPECT_GT(tables, 0);
}

// A statement's table filled in at run time is one its list names, however it is spelled; any
// other is refused before the statement is sent.
TEST(TableOwners, AWrittenTablesListGivesItsTablesAndRefusesAnyOther)
{
    struct Entry {
        const char* table;
        const char* column;
    };
    const db::WrittenTables<Entry> list = {{"入庫資料", "單號"}, {"User", "代號"}};
    EXPECT_EQ(list(QStringLiteral("入庫資料")), QStringLiteral("入庫資料"));
    EXPECT_EQ(list(" 入庫資料 "), QStringLiteral("入庫資料"));
    EXPECT_EQ(list(QStringLiteral("\"USER\"")), QStringLiteral("\"USER\""));
    EXPECT_THROW(list(QStringLiteral("紙品資料")), db::Error);
    EXPECT_THROW(list(QStringLiteral("入庫資料; DELETE FROM 紙品資料")), db::Error);
    const db::WrittenTables names{"出庫資料"};
    EXPECT_EQ(names.names(), QStringList{QStringLiteral("出庫資料")});
    EXPECT_THROW(names(""), db::Error);
}

} // namespace table_owners_test

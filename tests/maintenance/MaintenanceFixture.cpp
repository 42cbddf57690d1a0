#include "MaintenanceFixture.h"
#include "common/core/globals.h"
#include "maintenance/Maintenance.h"

namespace maintenancetest {

namespace {

QStringList userTables(db::Connection& c)
{
    QStringList names;
    const db::Rows rows = c.engine() == db::Engine::SQLite
                              ? c.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                              : c.query("SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE'"
                                        " AND table_schema = 'public' ORDER BY table_name");
    for (const db::Row& r : rows) names << r.text(0);
    return names;
}

} // namespace

std::map<QString, QStringList> contents(db::Connection& c)
{
    std::map<QString, QStringList> out;
    for (const QString& t : userTables(c)) {
        if (t == QStringLiteral("資料異動")) continue;   // the kept lists' marks are random numbers, not data
        QStringList rows;
        for (const db::Row& r : c.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << (r.isNull(i) ? QStringLiteral("<null>")
                                      : r[i].typeId() == QMetaType::QByteArray ? QString::fromLatin1(r[i].toByteArray().toHex())
                                                                              : r.text(i));
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out[t] = rows;
    }
    return out;
}

void expectSame(const std::map<QString, QStringList>& got, const std::map<QString, QStringList>& want)
{
    QStringList tables;
    for (const auto& [t, rows] : want) tables << t;
    QStringList gotTables;
    for (const auto& [t, rows] : got) gotTables << t;
    EXPECT_EQ(gotTables, tables);
    for (const auto& [t, rows] : want) {
        auto it = got.find(t);
        if (it != got.end()) EXPECT_EQ(it->second, rows) << t.toStdString();
    }
}

void MaintenanceTest::SetUp()
{
    AdminTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    gSessionId = QStringLiteral("ws-self");
}

void MaintenanceTest::TearDown()
{
    SetBackupCopyHook({});
    gSessionId.clear();
    AdminTest::TearDown();
}

void MaintenanceTest::signIn(const QString& id, const QString& user)
{
    c().exec(QStringLiteral("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, '1151217', 'AM 08:00:00', ?)"), {id, user});
}

} // namespace maintenancetest

#pragma once
// Shared helpers of the backup, compaction, data repair and clearing tests.
#include "admin/AdminFixture.h"
#include "ChildProcess.h"
#include <QTemporaryDir>
#include <map>

namespace maintenancetest {

using namespace admintest;

// Every row of every table, as text, in a fixed order: two databases holding the same data give
// the same picture whatever their engine stored on disk.
std::map<QString, QStringList> contents(db::Connection& c);
// Names the tables whose rows differ.
void expectSame(const std::map<QString, QStringList>& got, const std::map<QString, QStringList>& want);

// Maintenance runs: this workstation signed in as "ws-self", a folder for backups, the backup hook
// cleared afterwards.
class MaintenanceTest : public AdminTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void signIn(const QString& id, const QString& user);

    QTemporaryDir dir;
};

} // namespace maintenancetest

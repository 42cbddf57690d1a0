#pragma once
// Each test gets a fresh database holding the full schema, on the engine named by
// ZELVORA_TEST_ENGINE (sqlite by default; postgres needs the server started by scripts/test).
#include "db/Database.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"
#include "TestText.h"
#include <gtest/gtest.h>

namespace test {

db::Engine engineUnderTest();

// Connection data of a new, empty database holding the full schema (not configured as db::conn()).
db::ConnectionInfo freshDatabase();
// Removes a database made by freshDatabase (PostgreSQL; SQLite files go with the temp folder).
void dropDatabase(const db::ConnectionInfo& info);
// A new empty database without any schema.
db::ConnectionInfo emptyDatabase();

// A folder removed at process end.
QString tempFolder();

void installFonts();
void cleanupDatabases();

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection& c() { return db::conn(); }

    db::ConnectionInfo info;
    MessageRecorder rec;
};

} // namespace test

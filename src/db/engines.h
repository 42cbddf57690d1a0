#pragma once
#include "db/Database.h"

namespace db {
std::unique_ptr<Connection> openSqlite(const ConnectionInfo& info);
std::unique_ptr<Connection> openPostgres(const ConnectionInfo& info);
// Creates the Jet functions (val, iif, mid, format) in a PostgreSQL database.
extern const char* const kPostgresFunctions;
} // namespace db

// Application shell: the session register.
#include "db/schema/areas.h"

namespace db::schema {

// Describes the SYSUSER table and creates it with hand-written SQL in migration 1, so the columns
// and unique ID stand in both places and must agree.
const std::vector<Table>& appTables()
{
    static const std::vector<Table> tables = {
        {"SYSUSER", {{"ID", Kind::Text, 100, kRequired}, {"IDATE", Kind::Date, 7}, {"ITIME", Kind::Text, 20},
                     {"USER", Kind::Text, 50}},
         {"ID"}},
    };
    return tables;
}

std::vector<Migration> appViews() { return {}; }

std::vector<Migration> app()
{
    // USER is quoted because PostgreSQL reserves that word.
    return {
        {1, R"SQL(
CREATE TABLE SYSUSER (
  ID     TEXT NOT NULL,
  IDATE  TEXT,
  ITIME  TEXT,
  "USER" TEXT
);
CREATE UNIQUE INDEX SYSUSER_ID ON SYSUSER (ID);
)SQL"},
    };
}

} // namespace db::schema

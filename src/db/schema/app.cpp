// Application shell: the session register.
#include "db/schema/areas.h"

namespace db::schema {

std::vector<Migration> app()
{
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

// The embedded engine's settings for the whole process, made once before its first connection.
#include "db/engines.h"
#include <sqlite3.h>
#include <mutex>

namespace db {

void prepareSqliteProcess()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // No count of the memory the engine holds: it takes one lock of the whole process on every
        // allocation, so that readers on connections of their own in threads wait for each other in
        // turn (four at once ran three times slower each). Refused, harmlessly, once the engine has
        // started.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
}

} // namespace db

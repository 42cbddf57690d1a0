// Chart of accounts, vouchers, posting, ledgers, statements.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& accountingTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> accounting() { return {}; }

std::vector<Migration> accountingViews() { return {}; }

} // namespace db::schema

// Receivables, payables, notes and cheques, billing statements, listings and aging.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& financeTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> finance() { return {}; }

std::vector<Migration> financeViews() { return {}; }

} // namespace db::schema

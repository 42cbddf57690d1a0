// Sales entry, sales pricing, sales dialogs, delivery notes.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& salesTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> sales() { return {}; }

std::vector<Migration> salesViews() { return {}; }

} // namespace db::schema

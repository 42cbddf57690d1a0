// Stock adjustments, transfers, stock query, consignment, peer lending and borrowing, dispatch.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& stockTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> stock() { return {}; }

std::vector<Migration> stockViews() { return {}; }

} // namespace db::schema

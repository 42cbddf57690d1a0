// Price data, price lists by pricing unit, bulk price adjustment.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& pricingTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> pricing() { return {}; }

std::vector<Migration> pricingViews() { return {}; }

} // namespace db::schema

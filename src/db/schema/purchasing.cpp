// Purchase entry, intake pricing, purchase dialogs and orders.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& purchasingTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> purchasing() { return {}; }

std::vector<Migration> purchasingViews() { return {}; }

} // namespace db::schema

// Complaints and the sales, purchase and product analyses.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& analysisTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> analysis() { return {}; }

std::vector<Migration> analysisViews() { return {}; }

} // namespace db::schema

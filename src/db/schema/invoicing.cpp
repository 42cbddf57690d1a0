// Uniform invoices, VAT registers, invoice registration and listings.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& invoicingTables()
{
    static const std::vector<Table> tables = {};
    return tables;
}

std::vector<Migration> invoicing() { return {}; }

std::vector<Migration> invoicingViews() { return {}; }

} // namespace db::schema

#pragma once
// The schema of each area, in src/db/schema/<area>.cpp: the described tables, the migrations that
// create and upgrade them, and the migrations of its saved queries (views). Every area's tables
// exist before any area's views are created, so a view may read the tables of any area.
#include "db/Schema.h"
#include "db/Table.h"

namespace db::schema {

#define ZELVORA_SCHEMA_AREA(area)                  \
    const std::vector<Table>& area##Tables();      \
    std::vector<Migration> area();                 \
    std::vector<Migration> area##Views();

ZELVORA_SCHEMA_AREA(app)
ZELVORA_SCHEMA_AREA(admin)
ZELVORA_SCHEMA_AREA(master)
ZELVORA_SCHEMA_AREA(pricing)
ZELVORA_SCHEMA_AREA(sales)
ZELVORA_SCHEMA_AREA(purchasing)
ZELVORA_SCHEMA_AREA(stock)
ZELVORA_SCHEMA_AREA(invoicing)
ZELVORA_SCHEMA_AREA(finance)
ZELVORA_SCHEMA_AREA(accounting)
ZELVORA_SCHEMA_AREA(analysis)
#undef ZELVORA_SCHEMA_AREA

// The table lists of every area, for db::table().
const std::vector<const std::vector<Table>*>& allTableLists();

} // namespace db::schema

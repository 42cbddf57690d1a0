// Every area's schema, in the order the areas are created: all tables first, then all views.
#include "db/Schema.h"
#include "db/schema/areas.h"

namespace db {

#define ZELVORA_AREAS(X) X(app) X(admin) X(master) X(pricing) X(sales) X(purchasing) X(stock) X(invoicing) \
    X(finance) X(accounting) X(analysis)

const std::vector<AreaSchema>& allSchemas()
{
    static const std::vector<AreaSchema> all = [] {
        std::vector<AreaSchema> v;
#define TABLES(a) v.push_back({QStringLiteral(#a), schema::a()});
#define VIEWS(a) v.push_back({QStringLiteral(#a ".views"), schema::a##Views()});
        ZELVORA_AREAS(TABLES)
        ZELVORA_AREAS(VIEWS)
#undef TABLES
#undef VIEWS
        return v;
    }();
    return all;
}

const std::vector<const std::vector<Table>*>& schema::allTableLists()
{
#define LIST(a) &schema::a##Tables(),
    static const std::vector<const std::vector<Table>*> lists = {ZELVORA_AREAS(LIST)};
#undef LIST
    return lists;
}

} // namespace db

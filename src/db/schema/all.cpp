// Every area's schema, in the order the areas are created.
#include "db/Schema.h"
#include "db/schema/areas.h"

namespace db {

const std::vector<AreaSchema>& allSchemas()
{
    static const std::vector<AreaSchema> all = {
        {QStringLiteral("app"), schema::app()},
        {QStringLiteral("admin"), schema::admin()},
        {QStringLiteral("master"), schema::master()},
    };
    return all;
}

} // namespace db

#include "db/schema/areas.h"

namespace db::schema {

std::vector<Migration> admin()
{
    return {};
}

} // namespace db::schema

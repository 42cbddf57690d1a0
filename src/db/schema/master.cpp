#include "db/schema/areas.h"

namespace db::schema {

std::vector<Migration> master()
{
    return {};
}

} // namespace db::schema

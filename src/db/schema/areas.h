#pragma once
#include "db/Schema.h"

// One function per area, each in src/db/schema/<area>.cpp.
namespace db::schema {
std::vector<Migration> app();
std::vector<Migration> admin();
std::vector<Migration> master();
} // namespace db::schema

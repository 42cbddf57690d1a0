#pragma once
// Tables of other areas that the stock and analysis views read, for as long as those areas have
// not described them yet: each is created with the columns the views read, only when no area
// describes a table of that name. Once every such table is described this creates nothing.
namespace db {
class Connection;
}

namespace db::schema {

void createUndescribedStandIns(Connection& c);

} // namespace db::schema

#pragma once
// Tables of other areas that the sales and purchase views read. A database built while those
// areas do not yet describe them gets plain stand-ins holding the columns the views use, so that
// the views can be created; an area that describes the table creates it earlier and wins.
namespace db {
class Connection;
namespace schema {
void createMissingNeighbours(Connection& c);
}
} // namespace db

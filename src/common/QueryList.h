#pragma once
// The query page's list filled from its statement: the first screenful shows at once, the rest
// follows in batches while the list paints (no user input meanwhile), so the list is whole, in its
// order, when the fill is done.
#include "db/Database.h"
#include <QString>
#include <functional>

class ResultGrid;

struct QueryStatement {
    QString sql;
    db::Params params;
};

// Binds `grid` to the rows of `list`. Where the first rows come much sooner from a statement of
// their own (`first`, "" for none), those are shown at once and the list, read on after them, is
// shown whole afresh when it begins otherwise (stored meanwhile). `bound` runs after each binding
// (the columns' widths and alignment), `counted` with the rows shown after each batch. A failure
// empties the grid (counted 0) and is thrown.
void LoadQueryList(ResultGrid& grid, const QueryStatement& list, const QueryStatement& first,
                   const std::function<void()>& bound, const std::function<void(int rows)>& counted);

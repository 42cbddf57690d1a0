#pragma once
// Test seam: called before each outermost commit (db::Transaction::commit); what it throws fails
// that commit and the transaction rolls back, as a lost connection or a full disk would. Empty by
// default.
#include <functional>

namespace db {

void setCommitFault(std::function<void()> fault);

} // namespace db

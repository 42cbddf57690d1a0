#pragma once
// Test seam: called before each outermost commit (db::Transaction::commit); what it throws fails
// that commit and the transaction rolls back, as a lost connection or a full disk would. Empty by
// default.
#include <functional>

namespace db {

void setCommitFault(std::function<void()> fault);

// Test seam: called on a server connection once a commit is sent and the transaction's id has come
// back, before the commit's own reply is read; true drops the session there unread, as a server
// lost at that moment leaves a workstation. Empty by default.
void setCommitReplyLoss(std::function<bool()> loss);

} // namespace db

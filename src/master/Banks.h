#pragma once
// The company's bank accounts, table 銀行資料. Reading, writing and deleting a bank is the
// generic store's (common/core/Record.h) over the table's description; what is the bank's own:
#include <QString>

namespace db { class Connection; }

// The code proposed for a new bank: "0001" on an empty table, else NextMasterCode of the highest.
QString ProposeBankCode(db::Connection& c);

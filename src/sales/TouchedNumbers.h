#pragma once
// 單號_tmp: the billing (or intake) documents that one save or delete of this workstation touched,
// so that its last step re-totals each of them once. Rows carry the workstation's key (gSessionId)
// in ID; no other workstation's rows are read or changed. A save or delete clears its rows first;
// they stay until the workstation's next save or delete.
//
//   ClearTouchedNumbers(c);                 // at the start, inside the save's transaction
//   AddTouchedNumber(c, billingNumber);     // each stage that changes a priced line
//   for (const QString& n : TouchedNumbers(c)) retotal(n);
#include <QString>
#include <QStringList>

namespace db { class Connection; }

// Removes this workstation's rows. Throws db::Error; std::logic_error without a session.
void ClearTouchedNumbers(db::Connection& c);
// Lists `number` (trimmed) for this workstation, once however often it is added; an empty number
// is ignored.
void AddTouchedNumber(db::Connection& c, const QString& number);
// This workstation's numbers, each once, in ascending order.
QStringList TouchedNumbers(db::Connection& c);

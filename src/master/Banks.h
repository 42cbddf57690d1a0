#pragma once
// The company's bank accounts, table 銀行資料.
#include <QString>
#include <QMap>
#include <QStringList>
#include <optional>

namespace db { class Connection; }

// The eight columns in table order; 銀行代號 first.
const QStringList& BankColumns();

// Column -> trimmed text, for every column of BankColumns().
using BankRecord = QMap<QString, QString>;

std::optional<BankRecord> ReadBank(db::Connection& c, const QString& code);
// One transaction: with `oldCode` set (an edit) the row under it is deleted first, then the record
// is inserted with every value trimmed. A duplicate 銀行代號 throws db::Error (isUniqueViolation).
void WriteBank(db::Connection& c, const BankRecord& r, const QString& oldCode = {});
void RemoveBank(db::Connection& c, const QString& code);
// The code proposed for a new bank: "0001" on an empty table, else NextMasterCode of the highest.
QString ProposeBankCode(db::Connection& c);

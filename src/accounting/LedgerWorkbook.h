#pragma once
// The subsidiary ledger as an Excel workbook: page blocks of 41 rows, each opened by a five-row
// heading (company, title, dates and account name, column captions, the opening line on an
// account's first block), then up to 36 ledger lines (voucher, date, description, debit, credit,
// running balance), each account closed by its total row and starting a block of its own.
#include "accounting/Ledgers.h"

// Rows per page block of the workbook.
inline constexpr int kLedgerBlockRows = 41;

// Writes the ledger of the range (entries of this workstation's rebuilt opening balances, as the
// printed ledger reads them) into a workbook at `path`, replacing a file there. Returns the number
// of ledger lines; 0 when the range has none, and then no file is touched. Throws db::Error and
// std::runtime_error (the file cannot be written).
int ExportLedgerWorkbook(db::Connection& c, const LedgerRange& r, const QString& company, const QString& path);

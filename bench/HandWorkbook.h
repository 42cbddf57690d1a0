#pragma once
// The invoice listing by customer written to a workbook by hand: libxlsxwriter called directly,
// with the cells, formats, merged ranges and page setup the program's export writes.
#include "RawDb.h"
#include <string>

namespace bench {

// An amount grouped by thousands with the decimals its shortest 15-digit text has.
std::string GroupedDigits(double v);

struct HandListing {
    QString company, from, to, dateFrom, dateTo, printDate;
};

// `rows`: 發票號碼, 建檔日期, 發票月份, 客戶簡稱, 合計, 稅額, 總計, 課稅別, 作廢, 統一編號. Writes beside `path`
// and renames into place; returns the lines written. Throws std::runtime_error.
int WriteInvoiceListByHand(const RawDb::Cells& rows, const HandListing& l, const QString& path);

} // namespace bench

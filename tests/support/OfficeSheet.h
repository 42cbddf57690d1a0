#pragma once
// A workbook as LibreOffice reads it: converted headless to CSV (UTF-8), one QStringList per row.
#include <QString>
#include <QStringList>
#include <vector>

namespace test {

using Sheet = std::vector<QStringList>;

// The LibreOffice program, "" when it is not installed.
QString office();
// The workbook's first sheet; empty when the conversion failed.
Sheet readBack(const QString& workbook);
// Cell "A1" style: row from 1, column letter; "" outside the sheet.
QString cellOf(const Sheet& s, int row, char col);

} // namespace test

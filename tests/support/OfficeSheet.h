#pragma once
// A workbook as LibreOffice reads it: converted headless to CSV (UTF-8), one QStringList per row.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace test {

using Sheet = std::vector<QStringList>;

// The LibreOffice program; a test failure when it is not installed.
QString office();
// A program the tests need (scripts/install-deps installs each); a test failure when it is missing.
QString requiredTool(std::initializer_list<const char*> names);
// The files' texts inside a workbook (an .xlsx is a zip), read with unzip; "" when that failed.
QString workbookXml(const QString& workbook, const QStringList& members);
// The workbook's first sheet; empty when the conversion failed.
Sheet readBack(const QString& workbook);
// Cell "A1" style: row from 1, column letter; "" outside the sheet.
QString cellOf(const Sheet& s, int row, char col);

} // namespace test

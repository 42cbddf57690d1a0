#pragma once
// The one-row table 系統資料: ten switches and eleven date stamps. No key: readers and writers
// take the first row; writers add the row when the table is empty.
#include "db/Database.h"
#include <QStringList>
#include <optional>
#include <vector>

// The ten switch columns in the settings dialog's order.
const QStringList& systemSwitchColumns();
// The eleven date stamp columns.
const QStringList& systemStampColumns();

// The numeric reading of each switch of the first row (null or empty = 0), in the order of
// systemSwitchColumns(); nullopt when the table has no row.
std::optional<std::vector<double>> ReadSystemSwitches(db::Connection& c);
// Writes the ten switches (order of systemSwitchColumns()) in one transaction; adds the row when
// there is none. The stamps are not touched.
void WriteSystemSwitches(db::Connection& c, const std::vector<int>& values);

// A date stamp of the first row ("" when none or no row).
QString ReadSystemStamp(db::Connection& c, const QString& column);
// Stores a date stamp, adding the row (with only that stamp) when the table is empty.
// Joins the caller's transaction when there is one. `column` must be one of systemStampColumns().
void WriteSystemStamp(db::Connection& c, const QString& column, const QString& value);

#pragma once
// The import chooser's two resets: the chart of accounts from its default tables, and every
// customer and vendor price list rebuilt from the product master. Each runs in one transaction.
#include "db/Database.h"
#include <QString>
#include <functional>

// Replaces 會計科目資料 and 科目分類資料 with the rows of 會計科目預設值 and 科目分類預設值.
// Refused (RuleViolation) while either default table is empty: the chart is then left as it is.
void ResetChartOfAccounts(db::Connection& c);

// Empties the eight price lists and fills them with one row per product of the list's unit and
// party: prices from the product's list prices and discounts, 日期 `today`.
void RebuildPartyPriceLists(db::Connection& c, const QString& today);

// A verified backup of the whole database (the one `info` describes) before a reset or a
// conversion: beside the program, named after the company and today. Returns its path; throws
// when the copy could not be made or verified.
QString BackupBeforeChange(db::Connection& c, const db::ConnectionInfo& info,
                           const std::function<void(int percent, const QString& step)>& progress = {});

#pragma once
// The consignment movement report: this workstation's rows of 盤點記錄表1 rebuilt from the intake
// (入庫, +) and outbound (出庫, -) documents of a date range, with one 起初 row per item (or per
// customer and item, when a customer text is given) carrying the current consigned quantity.
#include "db/Database.h"
#include <QString>

struct ConsignmentMovementFilter {
    QString dateFrom, dateTo;      // dateTo "" is "9999999"
    QString product, productName;  // contained in the code / name
    QString customer;              // contained in the customer's code or short name; "" every customer
    bool skipZeroOpening = false;  // 不印未異動庫存=0
};

// The balance repair (RepairConsignmentBalances), then in one transaction this workstation's rows
// of 盤點記錄表1 replaced. Throws db::Error.
void RebuildConsignmentLedger(db::Connection& c, const ConsignmentMovementFilter& f);

// The report's rows (寄庫異動明細3 or 6 of this workstation), by item, date, kind and number.
struct ConsignmentMovementStatement {
    QString sql;
    db::Params params;
};
ConsignmentMovementStatement ConsignmentMovementRows(const ConsignmentMovementFilter& f);

#pragma once
// The consignment movement report, read from the documents: the intake (入庫, +) and outbound
// (出庫, -) documents of a date range, with one 起初 row per item (or per customer and item, when a
// customer text is given) carrying the current consigned quantity. The window repairs the
// balances first (RepairConsignmentBalances).
#include "db/Database.h"
#include <QString>

struct ConsignmentMovementFilter {
    QString dateFrom, dateTo;      // dateTo "" is "9999999"
    QString product, productName;  // contained in the code / name
    QString customer;              // contained in the customer's code or short name; "" every customer
    bool skipZeroOpening = false;  // 不印未異動庫存=0
};

// The report's rows: 紙品代號 紙品名稱 長 寬 規格單位 計價單位 庫存 單別 單號 日期 數量 備註 廠商簡稱
// 客戶代號 客戶簡稱 廠商代號 工作站 (this workstation), by item, date, kind and number.
struct ConsignmentMovementStatement {
    QString sql;
    db::Params params;
};
ConsignmentMovementStatement ConsignmentMovementRows(const ConsignmentMovementFilter& f);
// Every movement up to the last date (the view 寄庫異動明細: 日期 單別 單號 客戶代號 客戶簡稱 紙品代號
// 紙品名稱 庫存 數量), of the products and customer the filter names, by item, date, kind and number.
ConsignmentMovementStatement ConsignmentHistoryRows(const ConsignmentMovementFilter& f);

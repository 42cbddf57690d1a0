#pragma once
// Purchase orders: the lines of the chosen purchase documents copied into this workstation's rows of
// 進貨明細報表, each document padded with empty lines to whole pages, read back through 採購單 (its
// columns by position) for the order layouts.
#include "db/Database.h"
#include <QString>

enum class PurchaseOrderRange { Single, All, Range };   // 列印單筆, 列印全部, 列印範圍

struct PurchaseOrderSelection {
    PurchaseOrderRange range = PurchaseOrderRange::Single;
    QString single;            // the document shown
    QString from, to;          // the range, as text, both ends included
    int linesPerPage = 10;
};

// In one transaction: clears this workstation's rows, copies the selected documents' lines and the
// filler rows. Returns the rows of 採購單 for this workstation, by 進貨單號 and 序. A single document
// is matched exactly; RuleViolation "資料庫中沒有符合條件的資料!" when nothing is selected.
db::Rows FillPurchaseOrders(db::Connection& c, const PurchaseOrderSelection& s);

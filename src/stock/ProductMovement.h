#pragma once
// The product movement listing: every stock movement of the chosen products up to an end date,
// read from this workstation's movement ledger (盤點記錄表) right after it was rebuilt for them.
#include "stock/StockStatement.h"

struct MovementListingFilter {
    QString dateFrom;    // earlier rows are read (the listing hides them)
    QString dateTo;      // "9999999" when the box is empty
    QString code, name;  // the product code / name contains it
    QString warehouse;   // "" every warehouse
};

// Recounts the products whose code and name contain the filters (every product when they are
// many) and refills this workstation's ledger with their movements up to the end date, with the
// counterparties. Throws db::Error (nothing changed).
void RebuildMovementLedger(db::Connection& c, const MovementListingFilter& f);

// The ledger rows of the listing: 紙品代號, 紙品名稱, 日期, 單別, 單號, 倉別, 數量, 庫存, 客戶簡稱, by code,
// date, kind, number and warehouse. With a warehouse, 庫存 is that warehouse's balance.
StockStatement MovementListingStatement(const MovementListingFilter& f);

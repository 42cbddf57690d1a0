#pragma once
// The stock recount's movement ledger: this workstation's 盤點記錄表 refilled with the movements
// (thirteen kinds, signed: + into the warehouse, - out of it), of every product or of one.
#include "db/Database.h"
#include <QString>
#include <QVariant>

struct StockRebuild;

namespace stock_recount {

// The product's name and stock as stated by its master record (both null when it is not on file).
struct LedgerProduct {
    QVariant name, stock;
};

db::Command rebuildLedgerCommand(db::Engine e, const StockRebuild& what);
db::Command rebuildProductLedger(db::Engine e, const StockRebuild& what, const QString& product, const LedgerProduct& p);

} // namespace stock_recount

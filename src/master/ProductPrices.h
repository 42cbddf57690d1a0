#pragma once
// A document's products' prices (紙品資料) written together: the batch form of ProductPricesCommand
// (master/Products.h), for the documents that remember their lines' prices.
#include "db/Database.h"
#include <QStringList>
#include <vector>

// The writes of many products' prices in few statements (many rows a statement: db::updateRowsAtOnce):
// each row holds the prices of `columns`, then the code (each code once). Send them with execAll.
std::vector<db::Command> ProductPricesCommands(db::Connection& c, const QStringList& columns, const std::vector<db::Params>& rows);

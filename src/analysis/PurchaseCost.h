#pragma once
// The purchase cost of sales lines for the margin reports: a moving weighted average over the
// newest intake batches (進料入庫) of each line's product, or the product's purchase list price when
// the batches do not cover the quantity sold. The build writes this workstation's rows of
// 紙品進貨單價_tmp, which the margin views (銷貨業績統計2 / 3) read. The cost source chosen in the
// windows ("移動加權平均" / "最後交易成本") is kept in 公司基本資料.結轉成本.
#include "analysis/SalesLineFilter.h"
#include "db/Database.h"
#include <QString>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// The order of a product's batches, newest first: by 入庫日期 and 入庫單號, or also by 進貨單號.
enum class BatchOrder { DateAndNumber, DateNumberAndPurchase };

struct Batch {
    double quantity = 0, price = 0;
};
// The cost of `quantity` from `batches` (newest first), rounded to cents; nullopt when they hold less.
std::optional<double> MovingAverageCost(const std::vector<Batch>& batches, double quantity);

// Each product's newest purchase batch price (最近進價 of 銷貨業績統計1), as 紙品最近進價 keeps it
// (db/NewestBatches.h); a product without a batch, or whose batch has no price, has none.
std::unordered_map<QString, double> NewestBatchPrices(db::Connection& c);
// The same prices handed to `take` as they are read.
void ReadNewestBatchPrices(db::Connection& c, const std::function<void(const QString& product, double price)>& take);

struct CostBuild {
    int lines = 0;     // lines costed, a row each
    int skipped = 0;   // lines with 令數 0: no cost to average, no row (when none is costed, one
                       // row naming no line marks the workstation as built)
};
// Refills this workstation's 紙品進貨單價_tmp for the filtered lines, in one transaction (a failure
// leaves the previous rows). Throws db::Error.
CostBuild BuildPurchaseCostTable(db::Connection& c, const SalesLineFilter& f, BatchOrder order);

// The stored cost source: true for "最後交易成本" (結轉成本 1), false for "移動加權平均".
bool ReadLastTransactionCost(db::Connection& c);
// Stores the choice in the first row of 公司基本資料 (nothing when there is none).
void SaveLastTransactionCost(db::Connection& c, bool lastTransaction);

#pragma once
// Stock recounted from its movements. Every document that moves paper keeps its own lines
// (adjustments, transfers, peer lending, the stock logs of purchases and sales); the saved query
// 紙品異動數量 lists them all with their sign. The rebuild brings the stored figures back to them,
// in ONE transaction:
//   1. a sales line without a stock-deduction row (銷貨扣庫存記錄) gets one: the whole line in its
//      document's warehouse;
//   2. when asked, this workstation's movement ledger 盤點記錄表 is refilled with the movements
//      (thirteen kinds, signed: + into the warehouse, - out of it);
//   3. the balances 紙品倉別 become the sums of the movements per product and warehouse, and
//      紙品資料.庫存數量 the sum of the product's balances; a product that no movement names keeps
//      its stored total (an opening stock typed in the product master).
// The ledger rows carry the product's total after the recount.
//
// The recount of every product looks only at what was marked since its last look (db/StockMarks.h:
// triggers on every table it reads or writes mark the products in 紙品庫存待核, and the sales whose
// lines may lack a deduction row in 銷貨扣庫存待核) and ends as a recount from every movement would;
// it sums every movement afresh when asked (`everyMovement`: the data repair and clearing), when
// everything is marked (after an upgrade or a conversion), or when the marks are too many.
//
// The stock query recounts the products it is about to list, the movement listing those it
// prints (with their ledger), the product master the product it shows (RecountProductStock).
#include "db/Database.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct StockRebuild {
    // The products recounted (codes); nullopt: every product, and balances of codes that no
    // movement names any more are removed.
    std::optional<QStringList> products;
    bool ledger = false;          // refill this workstation's 盤點記錄表 with the products' movements
    QString endDate;              // ledger only: movements dated up to this RocDate; "" every one
    bool counterparties = false;  // ledger only: 客戶簡稱 = the vendor, customer or peer
    bool everyMovement = false;   // every product: summed from every movement, marked or not (a repair)
};

// Throws db::Error; nothing of the run stays after a failure.
void RebuildStockFromMovements(db::Connection& c, const StockRebuild& what);

// Every product marked for the next recount of every product, which then sums every movement
// (after the data were replaced wholesale, as a conversion does).
void MarkStockForWholeRecount(db::Connection& c);

// One product recounted, with its movements in the ledger unless `ledger` is off (the product
// master shows its products recounted; nothing it shows reads the ledger).
void RecountProductStock(db::Connection& c, const QString& product, bool ledger = true);
// Reads for a caller to send with its own, each giving a row when RecountProductStock(product) may
// have something to do: the product (or every product) marked for a recount, a sale or return line
// under either of its codes without its deduction row. With no row from any, the recount would
// change nothing: an unmarked product's balances and total are its movements' (db/StockMarks.h).
std::vector<db::Command> ProductRecountDueReads(db::Engine e, const QString& product);

// Test seam: runs once the recount of every product beside the saves has read every movement and
// before it writes anything (what it does is done while the recount works). None by default.
void SetWholeRecountAfterReads(std::function<void()> hook);
// Test seam: runs each time that recount has read, with nothing held, the movements of products it
// recounts afresh, before it locks them. None by default.
void SetAfreshRecountAfterReads(std::function<void()> hook);

// The movement kinds of the ledger in their order: "調整入", "調整出", "撥出", "撥入", "借入",
// "借入還", "借出", "借出還", "進貨", "進貨退", "寄存", "銷貨", "銷退".
QStringList StockMovementKinds();

#pragma once
// Warehouse transfers (紙品撥入撥出資料 / 紙品撥入撥出明細): each line moves its 令數 of a product out of
// its 撥出倉別 into its 撥入倉別. A new transfer takes the next monthly serial of the month it is
// saved in. Save, edit and delete run through the document pattern: the stored lines are taken
// back, the new ones posted, in one transaction. The save refuses, line by line from the top, a
// 令數 of 0 ("第 [ n ] 行明細的數量不能為零!", 揭示), an empty warehouse ("第 [ n ] 行明細的撥出倉別或撥入倉別
// 不能為空!", 揭示), a 令數 that is not a number, and (through the stock posting) a product that is
// not in 紙品資料.
#include "common/core/Document.h"
#include "stock/StockStatement.h"

const DocumentType& TransferDocument();

// The 令數 of a line is ReamCount(reams, sheets, unit) (master/PaperUnits.h).

// The search page: one row per transfer line (a transfer without lines once), highest number
// first. Options: 0 number, 1 撥出倉別, 2 紙品代號, 3 紙品名稱, 4 撥入倉別 contains `text`; the date
// between `from` and `to`. Columns: 單號, 日期, 紙品代號, 紙品名稱, 令, 張, 單位, 撥出倉別, 撥入倉別, H單號.
StockStatement TransferSearchStatement(int option, const QString& text, const QString& from, const QString& to);

// The listing's lines: 單號, 日期, 紙品代號, 紙品名稱, 令, 張, 撥出倉別, 撥入倉別 of the transfers dated
// between the dates, product code between the codes and name containing `name`; by number and line.
// Written for `engine`.
StockStatement TransferListingStatement(const QString& dateFrom, const QString& dateTo, const QString& codeFrom,
                                        const QString& codeTo, const QString& name, db::Engine engine);

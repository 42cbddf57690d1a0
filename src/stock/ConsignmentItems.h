#pragma once
// Consignment items (寄庫庫存資料) and the per-customer balances the item window keeps by hand
// (寄庫客戶庫存明細) while an item has no intake or outbound document; once documents exist only
// they (ConsignmentPosting) and the balance repair change the balances.
#include "common/core/Record.h"
#include "db/Database.h"
#include <QString>
#include <vector>

struct ConsignmentBalance {
    QString customer, customerName;
    double quantity = 0;
};

// The item's code occurs in 寄庫入庫資料 or 寄庫出庫資料.
bool ConsignmentItemHasMovements(db::Connection& c, const QString& code);
// The balance rows of an item, by customer code.
std::vector<ConsignmentBalance> ReadConsignmentBalances(db::Connection& c, const QString& code);
// Code and name required: "「紙品代號」、「紙品名稱」欄位不可為空白!". A customer code without its
// short name is dropped.
void CheckConsignmentItem(Record& item);
// One transaction: refuses an item with documents ("此筆資料有出、入庫資料, 故無法修改資料!"), writes
// the item (insert when `oldKey` is empty, else the row under `oldKey`, the code may change) and
// replaces the balance rows stored under `oldKey` with `balances` under the item's code.
void WriteConsignmentItem(db::Connection& c, const Record& item, const QString& oldKey,
                          const std::vector<ConsignmentBalance>& balances);
// One transaction: refuses an item with documents ("此筆資料有出、入庫資料, 故無法刪除資料!" under
// "刪除錯誤", documents saved since the window looked), deletes the item and its balance rows.
void RemoveConsignmentItem(db::Connection& c, const QString& code);
// Adds every product of 紙品資料 missing from 寄庫庫存資料 as an item (no customer, 庫存數量 0) in
// one transaction; items already there and their balances stay as they are. The number added.
int ImportProductsAsConsignmentItems(db::Connection& c);
// Sets each balance that disagrees with its customer's intake and outbound documents (the view
// 寄庫庫存不符合) to what the documents give, in one transaction. Balances of a customer and item
// without documents were typed in the item window and stay. Looks at the documents only when a
// document, balance or item was written since its last look (the triggers' 寄庫庫存待核). The
// number of balances changed.
int RepairConsignmentBalances(db::Connection& c);
// The consignment paper lookup: items whose code starts with `text` or whose name contains it,
// by code: 紙品代號, 紙品名稱, 廠牌, 基重, 長, 寬, 令重, 計價單位.
db::Rows ReadConsignmentItemLookup(db::Connection& c, const QString& text);

// The item window's query list: one line per item and customer balance.
struct ConsignmentStockQuery {
    // NameSize: the name and 長 and 寬; NameBasis: the name and 基重; NameReamWeight: the name and 令重.
    enum Option { Code, Name, NameSize, NameBasis, NameReamWeight, Customer };
    Option option = Code;
    QString text;              // contained in the option's column ("" lists every line)
    QString text1, text2;      // contained in the option's further columns, as their numbers read
    bool inStockOnly = false;  // 庫存 > 0
    QString brand;             // contained in the brand; "" no brand filter
};
QString ConsignmentStockSql(const ConsignmentStockQuery& q, db::Params& params);

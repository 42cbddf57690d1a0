#pragma once
// Consigned stock: paper held for a customer. Each customer's balance of an item is one row of
// 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數). Every movement changes a balance by one rule,
// ConsignmentQuantity of the movement's 令 and 張 in the item's pricing unit (寄庫庫存資料.計價單位):
// an intake adds it, a withdrawal takes it out, and taking a movement back does the opposite with
// the same rule and unit.
//
// A sales line of kind 寄入 or 寄出 keeps one document of its own (寄庫入庫資料 or 寄庫出庫資料),
// linked by (銷貨單號, 銷貨序). The sales save takes back what the stored documents posted
// (ReverseSalesConsignment), posts each line again (PostSalesLineConsignment: the document keeps
// its 單號, 日期, 運送 and 備註) and removes the documents of lines that have none any more
// (RemoveSalesConsignment). Everything joins the caller's transaction.
#include "db/Database.h"
#include "db/Table.h"
#include <QString>
#include <QStringList>
#include <set>
#include <utility>

enum class ConsignmentDirection { Intake, Withdrawal };

// 寄庫入庫資料 / 寄庫出庫資料.
QString ConsignmentDocumentTable(ConsignmentDirection direction);
inline const db::WrittenTables kConsignmentDocuments{"寄庫入庫資料", "寄庫出庫資料"};

// The condition that a consignment document belongs to a sales document, whose number is bound
// twice (`alias`: "d." or none). Most documents are made by hand with an empty 銷貨單號, and for an
// equality the embedded engine's statistics then expect every row to match and it reads the whole
// table; the number as both ends of a range seeks the index on (銷貨單號, 銷貨序) on both engines.
QString ConsignmentOfSale(const QString& alias = {});

// The quantity of 令 reams and 張 sheets in the unit of an item priced by `unit`: for "令" and "磅"
// 令 + 張 / 500 (the quotient to three decimals); for every other unit, and none, 令 + 張.
double ConsignmentQuantity(double reams, double sheets, const QString& unit);

// The item's pricing unit (trimmed). An item missing from 寄庫庫存資料 is copied there from
// 紙品資料 (庫存數量 0, no customer) when `addMissing`; "" when neither table holds it.
QString ConsignmentItemUnit(db::Connection& c, const QString& product, bool addMissing);

// Adds `quantity` (negative takes out) to the customer's balance of the item; a missing balance
// row is added with the customer's short name. Returns the new balance (to three decimals). The
// write goes with the caller's next statement (db::execLater).
double PostConsignment(db::Connection& c, const QString& customer, const QString& customerName, const QString& product,
                       double quantity);
// The same from the balance as read before (`balance`: the rows of ConsignmentBalanceRead), for a
// caller that sends that read with its own.
db::Command ConsignmentBalanceRead(const QString& customer, const QString& product);
double PostConsignmentAsRead(db::Connection& c, const db::Rows& balance, const QString& customer, const QString& customerName,
                             const QString& product, double quantity);

// The document of one consignment line of a sales document.
struct SalesLineConsignment {
    ConsignmentDirection direction = ConsignmentDirection::Intake;
    QString salesNumber;
    int line = 0;                               // the sales line's 序
    QString customer, customerName;
    QString product, productName;               // the stock item (紙品代號1, 紙品名稱1)
    QString reams, sheets;                      // 令, 張 as the line holds them
    QString shipToCode, shipToName, address, phone;   // withdrawals only
};

// Writes the line's document (a new one numbered in its table's monthly series of today, dated
// today) and posts its quantity to the balance. Returns the balance after the posting.
double PostSalesLineConsignment(db::Connection& c, const SalesLineConsignment& line);

// Takes back from the balances what every document of the sales document posted, each with its
// stored customer, item and quantity; the documents stay.
void ReverseSalesConsignment(db::Connection& c, const QString& salesNumber);
// The same from reads sent with the caller's own: ReverseSalesConsignmentReads' rows, in order.
std::vector<db::Command> ReverseSalesConsignmentReads(const QString& salesNumber);
void ReverseSalesConsignmentAsRead(db::Connection& c, const std::vector<db::Rows>& stored);
// Posts again what the stored documents of one sales line posted (those ReverseSalesConsignment
// took back), each with its stored customer, item and quantity; the documents stay as they are.
void RepostSalesLineConsignment(db::Connection& c, ConsignmentDirection direction, const QString& salesNumber, int line);

// Deletes the sales document's consignment documents except those of `keep` (direction, 序).
void RemoveSalesConsignment(db::Connection& c, const QString& salesNumber,
                            const std::set<std::pair<ConsignmentDirection, int>>& keep = {});
// The same from the documents as read before (`stored`: the rows of SalesConsignmentReads, in
// order), for a save that sends those reads with its own.
std::vector<db::Command> SalesConsignmentReads(const QString& salesNumber);
void RemoveSalesConsignmentAsRead(db::Connection& c, const std::vector<db::Rows>& stored,
                                  const std::set<std::pair<ConsignmentDirection, int>>& keep);

// Moves the documents of a renumbered sales document to its new number.
void RenumberSalesConsignment(db::Connection& c, const QString& from, const QString& to);

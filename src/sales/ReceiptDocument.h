#pragma once
// Receipts (收款銷帳資料 with their write-off lines 收款銷帳明細) as the receipt window saves and
// deletes them, each in one transaction (SaveDocument, RemoveDocument). A line writes off
// 本次沖帳 + 折讓金額 + 折讓稅額 against one priced line (單號 = 銷貨單號, 出庫單號, 銷貨序):
//
//   check    customer, date, due date, something written off, the number not taken; a stored
//            receipt whose cheque is on a collection document or cashed is neither changed nor
//            deleted; every line names an existing priced line of the customer and leaves its 已收金額 between 0
//            and what the line bills (all read inside the transaction)
//   reverse  the stored lines' amounts (原本次沖帳, 原折讓金額, 原折讓稅額) taken off 已收金額
//   post     合計 and 收款未銷; the lines' amounts kept as their 原 amounts and added to 已收金額;
//            the cheque's bank remembered for the customer; the receipt voucher rebuilt
//
// The voucher (unless 不要自動產生會計傳票): debits cash, cheque, allowance and its tax (2301), each
// when not 0, against one credit of their sum on the credit account; none when that sum is 0.
// 已兌現 and 代收單號 are written by cashing and collection and stay out of the save.
#include "common/core/Document.h"
#include "common/core/ListQuery.h"
#include <optional>
#include <vector>

class ReceiptDocumentType : public DocumentType {
public:
    ReceiptDocumentType();

    QString newNumber(db::Connection& c, const DocumentModel& doc) const override;
    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};

const ReceiptDocumentType& ReceiptDocument();

// ---- what the receipt window computes before the save ---------------------------------------------

// The customer a typed text names among those with open items (code, short name or index code);
// nullopt when none or several match.
struct ReceiptCustomer {
    QString code, name, phone, fax, contact;
    double taxRate = 0;        // 發票稅率, percent
    QString cashDiscount;      // 現金折扣, percent as stored (may be empty)
};
std::optional<ReceiptCustomer> FindOpenItemsCustomer(db::Connection& c, const QString& text);
// The lookup list of customers with open items: code or short name containing the text, or index
// code equal to it; every customer with open items when none matches.
db::Rows ReadOpenItemsCustomers(db::Connection& c, const QString& text);
// The same list as statements, for a lookup that shows its first rows at once.
ListQuery OpenItemsCustomersQuery(const QString& text);
// The short name and cash discount of a customer; nullopt when there is no such customer.
std::optional<ReceiptCustomer> ReadReceiptCustomer(db::Connection& c, const QString& code);
// The same read, to be sent with others, and the customer from its rows.
db::Command ReceiptCustomerRead(const QString& code);
// The same columns of the customer a stored receipt names, read by the receipt's number (none when
// the customer has gone).
db::Command StoredReceiptCustomerRead(const QString& number);
std::optional<ReceiptCustomer> ReceiptCustomerFrom(const db::Rows& rows);

// The open items of a customer (銷貨未銷明細), optionally of one billing month and one invoice
// number: 請款年月, 銷貨單號, 出庫單號, 銷貨序, 紙品代號, 紙品名稱, 基重, 應收金額, 已收金額, 未收金額, 發票號碼,
// ordered by month, sales number, sales line and billing number.
db::Rows OpenItems(db::Connection& c, const QString& customer, const QString& month, const QString& invoice);

// One write-off line's amounts.
struct WriteOffAmounts {
    double open = 0;          // 未收金額
    double allowance = 0;     // 折讓金額
    double tax = 0;           // 折讓稅額
    double writeOff = 0;      // 本次沖帳
};
// The tax on an allowance at the customer's rate (percent), to whole units, halves away from zero.
double AllowanceTax(double allowance, double ratePercent);
// Spreads the receipt total over the lines: lines with a negative open amount (returns) are
// written off in full first and add to what is left; then the positive lines in order, each up
// to its open amount net of its allowance and tax. Lines with nothing open keep their write-off.
void SpreadReceiptTotal(std::vector<WriteOffAmounts>& lines, double total);
// Spreads a cash discount as allowance from the last line up (tax 0); 0 changes nothing.
void SpreadCashDiscount(std::vector<WriteOffAmounts>& lines, double discount);

// The voucher accounts of a new receipt: those of the newest receipt (latest date, then highest
// number), else 1202 應收票據, 1101 現金, 4102 銷貨退回折讓, 1201 應收帳款 (cheque, cash, allowance,
// credit; code and name each).
QStringList DefaultReceiptAccounts(db::Connection& c);

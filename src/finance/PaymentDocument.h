#pragma once
// Payments (付款銷帳資料 with their write-off lines 付款銷帳明細) as the payment window saves and
// deletes them, each in one transaction (SaveDocument, RemoveDocument). A line writes off
// 本次沖帳 + 折讓金額 + 折讓稅額 against one priced intake line (單號 = 進貨單號, 入庫單號, 進貨序):
//
//   check    vendor, date, due date, something written off, the number not taken, each line naming
//            exactly one priced line of the vendor with an allowance or a write-off, no allowance tax
//            without an allowance; a line loaded from the open items writing off, within the open
//            amount it showed, more than other payments saved since have left open; a stored
//            payment whose cheque is cashed is neither changed nor deleted (read inside the
//            transaction)
//   reverse  the priced lines the stored payment named re-summed without it
//   post     the lines' amounts kept as their 原 amounts; 合計 and 收款未銷; every priced line the
//            payment names re-summed from the stored payment lines (已付金額); the voucher rebuilt
//
// The payment voucher (unless 不要自動產生會計傳票): row 1 debits 借方會計科目 with 合計 + the
// allowances (+ their tax when there are allowances); the credits, each present when not 0, in this
// order: cash on 現金會計科目, cheque on 支票會計科目, the allowances on 折讓會計科目, their tax on
// 1301 進項稅額 (only with allowances). No voucher when 合計 and the allowances are both 0.
// 已兌現 is written by the cheque cashing and stays out of the save.
#include "common/core/Document.h"
#include "common/core/ListQuery.h"

class PaymentDocumentType : public DocumentType {
public:
    PaymentDocumentType();

    void deleteGuard(db::Connection& c, const QString& number) const override;
    void reverse(db::Connection& c, const QString& number) const override;
    void removeOwned(db::Connection& c, const QString& number) const override;
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override;
};

const PaymentDocumentType& PaymentDocument();

// The due date of a cheque for the payment month (RocMonth) and the vendor's payment days: the
// month's first day plus the days, the end of that month when the days are a multiple of 30. ""
// when the month or the days are empty or the month is no month.
QString PaymentDueDate(const QString& paymentMonth, const QString& paymentDays);

// The accounts of a new payment: those of the latest payment (by date, then number), else the
// defaults. Eight texts: debit, cheque, cash, allowance, each code then name.
QStringList LastPaymentAccounts(db::Connection& c);

// Vendors with priced lines still unpaid (進貨未銷明細) whose code, short name or index code is
// exactly `key`: 廠商代號, 廠商簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 付款天數, by code.
db::Rows FindVendorsWithPayables(db::Connection& c, const QString& key);

// The vendor lookups: vendors whose code or short name contains `key` or whose index code is
// `key` (all of the set when none is), by code. openOnly: vendors with unpaid lines, the seven
// columns above; otherwise vendors with payables at all (廠商有帳): 廠商代號, 廠商簡稱, 電話1.
// The list as statements: the lookup window shows the first rows at once and reads on.
ListQuery PayableVendorListQuery(const QString& key, bool openOnly);
db::Rows PayableVendorLookup(db::Connection& c, const QString& key, bool openOnly);

// The vendor's unpaid priced lines of the payment month (every month when empty) in the order
// payments list them: 付款年月, 進貨單號, 入庫單號, 進貨序, 紙品代號, 紙品名稱, 基重, 應付金額, 已付金額,
// 未付金額, 發票號碼.
db::Rows OpenPayables(db::Connection& c, const QString& vendor, const QString& month);

// A paid total spread over unpaid amounts in order, returns first: each return takes its whole
// (negative) amount, which raises what is left; then each line what is left, up to its amount.
// Lines with nothing unpaid get 0.
std::vector<double> SpreadPayment(double amount, const std::vector<double>& unpaid);

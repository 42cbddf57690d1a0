#pragma once
// The invoice logs typed in by hand per customer (客戶發票登錄資料) and per vendor (廠商發票登錄資料):
// one row per invoice number with its dates, party, amounts and remark. The windows keep them
// through the record pattern; this file holds their rules, the listing and the query order.
#include "common/core/ListQuery.h"
#include "common/core/Record.h"
#include "db/Database.h"
#include "invoicing/PartySide.h"
#include "report/PrintRequest.h"
#include "report/Report.h"

QString InvoiceLogTable(const PartySide& side);

// The save's checks, in order: a party code whose name was never resolved is dropped; the invoice
// date must be a day ("「發票日期」日期輸入錯誤!"); number and date are required
// ("「發票號碼」、「發票日期」欄位不可為空白!"). FieldRuleViolations under "錯誤", of 發票日期 for
// the date, of the field left blank (the number first) for the other.
void CheckInvoiceLogEntry(const PartySide& side, Record& r);

// The tax of a net amount at a rate in percent, to whole units, halves away from zero.
double InvoiceLogTax(double net, double ratePercent);

// The listing's choice: 1 by invoice number, 2 by invoice date, 3 by posting date; with the print
// range of the request ("-8" one value in rptTo, "-9" all, else rptFrom..rptTo).
struct InvoiceLogStatement {
    QString sql;
    db::Params params;
};
InvoiceLogStatement InvoiceLogListingStatement(const PartySide& side, int choice, const PrintRequest& request);

// A customer's priced lines that can still take an invoice number (no 發票號碼, nothing received), whose
// billing number contains `billingFilter`, without the `held` lines ("出庫單號|銷貨單號|銷貨序"): 批價單號,
// 銷貨單號, 序, 單別, 紙品代號, 紙品名稱, 基重, 長, 寬, 單位, 令數, 單價, 小計, 稅額, 合計, 發票號碼, by billing
// number and line.
db::Rows ReadUninvoicedLines(db::Connection& c, const QString& customer, const QString& billingFilter, const QStringList& held);

// Customers with such lines: 客戶代號, 客戶簡稱, 聯絡電話, 送貨地址, 統一編號, 發票稅率, 聯絡人. The lookup list
// (code or short name containing the text, or index code equal to it) and the exact search (code or
// index code equal to the text; empty unless exactly one customer).
db::Rows ReadUninvoicedCustomers(db::Connection& c, const QString& text);
ListQuery UninvoicedCustomersQuery(const QString& text);   // the lookup list as statements
db::Rows FindCustomerWithUninvoicedLines(db::Connection& c, const QString& code);

// The priced lines of a party that may still go on an invoice (進貨進項查詢 / 銷貨銷項查詢): of the party,
// the document number containing `filter`, not confirmed, and no line whose KEY is `held`. Twelve
// columns: number, date, product code and name, basis weight, length, width, net, tax, total (the
// output side's to whole units), pricing number, line; by number and line.
db::Rows ReadInvoiceableLines(db::Connection& c, const PartySide& side, const QString& party, const QString& filter,
                              const QStringList& held);

// rpt客戶發票明細表 / rpt廠商發票明細表: the invoices chosen, the count and the sums of 金額, 稅額, 總額.
class InvoiceLogListing : public report::Layout {
public:
    InvoiceLogListing(const PartySide& side, int choice, const PrintRequest& request);

protected:
    void reportStart() override;

private:
    double m_sums[3] = {};
    int m_count = 0;
};

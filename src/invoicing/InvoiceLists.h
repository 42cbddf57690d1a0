#pragma once
// The listings of the issued uniform invoices (發票列印作業) and the turnover summary per customer.
// Creation dates are compared as the dashed text the issuing window stores (YYY-MM-DD), both ends
// of every range included.
#include "db/Database.h"
#include <QString>

// A RocDate as the issuing window stores 建檔日期: 0991123 -> 099-11-23.
QString DashedRocDate(const QString& rocDate);
// A date typed into a listing's range: six or seven digits (a RocDate, six with a two-digit year)
// get their dashes, so that they compare with the stored dates; any other text stays as typed.
QString TypedRangeDate(const QString& typed);

struct InvoiceListStatement {
    QString sql;
    db::Params params;
};

// The selection of a listing: by customer code (void invoices left out) or by invoice number (void
// invoices listed, left out of the totals). onlyOpen: invoices not written off (銷帳 0 or empty).
struct InvoiceListRequest {
    enum class By { Customer, Number } by = By::Customer;
    QString from, to;
    QString dateFrom, dateTo;
    bool onlyOpen = false;
};

// Columns 發票號碼, 建檔日期, 發票月份, 客戶簡稱, 合計, 稅額, 總計, 課稅別, 作廢, 統一編號; invoices whose
// customer is not in 客戶資料 are left out. By customer: ordered by 客戶代號, 發票號碼; by number:
// by 發票月份, 發票號碼.
InvoiceListStatement InvoiceListStatementOf(const InvoiceListRequest& r);

// The three sums of a listing's rows whose trimmed 作廢 is not "Y".
struct InvoiceSums {
    double net = 0, tax = 0, total = 0;
    void add(const db::Row& row);
};

// The turnover summary: the non-void invoices created in the range, per customer (or per invoice
// period and customer), ordered by customer code or by gross amount, largest first.
struct TurnoverRequest {
    QString dateFrom, dateTo;
    bool byAmount = false;       // else by customer code
    bool byPeriod = false;       // a block per 發票月份
    bool mergeBranches = false;  // a branch "C001-2" joins its head office "C001"
};

// With mergeBranches: refills this workstation's rows of 發票列印作業_tmp for the request, in one
// transaction: one row per invoice, a branch's rows under its head office's code when the head
// office is a customer with invoices of its own in the range. Without, nothing is written: the
// summary reads the invoices themselves. Throws db::Error.
void FillTurnoverWorkTable(db::Connection& c, const TurnoverRequest& r);

// The summary lines: 客戶代號, 客戶簡稱, 統一編號, 電話1, 合計, 稅額, 總計 (and 發票月份 by period), from
// the work table when merging. Codes that are no customer are left out.
InvoiceListStatement TurnoverSummaryStatement(const TurnoverRequest& r);

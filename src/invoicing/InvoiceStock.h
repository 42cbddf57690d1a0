#pragma once
// The invoice stock: per product, what input invoices and sales allowances bring in against what
// output invoices and purchase allowances take out, up to a date. Each print rebuilds this
// workstation's rows of 發票庫存表_暫存 and prints rpt發票庫存表 over the saved query 發票庫存表.
#include "db/Database.h"
#include "report/Report.h"

struct InvoiceStockFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString code, name, invoice;      // contained in 產品代號, 產品名稱, 發票號碼
    bool skipBeforeStart = false;     // 未異動不印: rows dated before dateFrom left out
    bool skipNoStock = true;          // 庫存 <= 0 不印
};

// In one transaction: this workstation's rows replaced by the register lines dated up to `dateTo`
// (input +, output -, purchase allowances -, sales allowances +).
void RebuildInvoiceStock(db::Connection& c, const QString& dateTo);

struct InvoiceStockStatement {
    QString sql;
    db::Params params;
};
// The rows the report prints, in product, date, period, kind and invoice order.
InvoiceStockStatement InvoiceStockRows(const InvoiceStockFilter& f);

class rpt發票庫存表 : public report::Layout {
public:
    explicit rpt發票庫存表(const InvoiceStockFilter& f);

protected:
    void reportStart() override;

private:
    InvoiceStockFilter m_filter;
    int m_page = 0;
};

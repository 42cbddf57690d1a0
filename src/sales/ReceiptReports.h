#pragma once
// The receipt window's two prints: the check list rpt收款銷帳核對單 (per receipt its header block and
// its lines in pages of 25 slots, closing with the line count, the remark and three signature
// cells) and the listing rpt收款銷帳明細表 (one line per receipt, totals of cheque, cash and
// unapplied amounts).
#include "db/Database.h"
#include "report/Report.h"

// What the print page selects: receipt dates and numbers from and to (both ends included), and
// texts the customer (code or short name) and the paying-in bank contain.
struct ReceiptPrintFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString numberFrom, numberTo = QStringLiteral("zzzzzzzzzz");
    QString customer, bank;
};

// The selected receipts of 收款銷帳明細表 (columns of the view), in number order.
db::Rows SelectedReceipts(db::Connection& c, const ReceiptPrintFilter& f);
// Refills this workstation's check-list slots (收款銷帳明細_P) in one transaction: each selected
// receipt's lines, then blank slots up to a multiple of 25 (at least 25). Returns the rows of
// 收款銷帳核對單 for this workstation in receipt and slot order.
db::Rows FillReceiptCheckList(db::Connection& c, const ReceiptPrintFilter& f);

class rpt收款銷帳核對單 : public report::Layout {
public:
    // The rows FillReceiptCheckList returned.
    explicit rpt收款銷帳核對單(const db::Rows& rows);

protected:
    void reportStart() override;

private:
    int m_counted = 0;
    QString m_receipt;
};

class rpt收款銷帳明細表 : public report::Layout {
public:
    explicit rpt收款銷帳明細表(const ReceiptPrintFilter& f);

protected:
    void reportStart() override;

private:
    ReceiptPrintFilter m_filter;
    double m_sums[3] = {};
};

#pragma once
// The printed invoice listings (by customer, by number) and the turnover summary (per customer,
// per invoice period and customer). The heading repeats on every page; the totals follow the last
// line (of each period).
#include "invoicing/InvoiceLists.h"
#include "report/Report.h"

class InvoiceListLayout : public report::Layout {
public:
    InvoiceListLayout(const QString& name, const QString& title, const InvoiceListRequest& request);

protected:
    void reportStart() override;

private:
    InvoiceListRequest m_request;
    InvoiceSums m_sums;
    int m_page = 0;
};

class rpt依客戶排發票明細 : public InvoiceListLayout {
public:
    explicit rpt依客戶排發票明細(InvoiceListRequest request);
};

class rpt依單號排發票明細 : public InvoiceListLayout {
public:
    explicit rpt依單號排發票明細(InvoiceListRequest request);
};

class TurnoverLayout : public report::Layout {
public:
    TurnoverLayout(const QString& name, const TurnoverRequest& request);

protected:
    void reportStart() override;

private:
    TurnoverRequest m_request;
    int m_page = 0;
};

// Merging branches, reads this workstation's 發票列印作業_tmp as FillTurnoverWorkTable left it.
class rpt發票營業額總表 : public TurnoverLayout {
public:
    explicit rpt發票營業額總表(TurnoverRequest request);
};

class rpt發票營業額總表1 : public TurnoverLayout {
public:
    explicit rpt發票營業額總表1(TurnoverRequest request);
};

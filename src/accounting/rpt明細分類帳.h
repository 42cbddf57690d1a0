#pragma once
// The subsidiary ledger: account by account on pages of their own, every entry of the dates with
// the running balance on the account's own side, the account's totals and closing balance, for the
// request's dates and accounts (and login().company.name), read by SubsidiaryLedgerStatement.
#include "accounting/Ledgers.h"
#include "report/PageHeading.h"
#include "report/Report.h"

class rpt明細分類帳 : public report::Layout {
public:
    explicit rpt明細分類帳(const PrintRequest& request);

protected:
    // Variants: the balance starts at 0 without an opening line (表2); the cash book's title.
    enum class Variant { Opening, FromZero, Cash };
    rpt明細分類帳(const QString& name, Variant v, const PrintRequest& request);
    void reportStart() override;

private:
    void build();
    void formatHeading();
    void formatEntry();
    void formatTotals();

    Variant m_variant;
    LedgerRange m_range;
    report::PageHeading m_heading;
    int m_accountPage = 0;
    double m_balance = 0;   // the running balance of the account being printed
};

// 表2: the movement since the start date.
class rpt明細分類帳1 : public rpt明細分類帳 {
public:
    explicit rpt明細分類帳1(const PrintRequest& request);
};

// The cash book: account 1101 under the title "現 金 帳".
class rpt明細分類帳_現金 : public rpt明細分類帳 {
public:
    explicit rpt明細分類帳_現金(const PrintRequest& request);
};

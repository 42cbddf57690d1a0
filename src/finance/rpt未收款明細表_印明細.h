#pragma once
// The unpaid billing documents with their lines (未收款明細表_印明細): per customer and document the
// lines, then a document line with its tax, receivable, received and open amounts, after a
// customer's last document its open total, and the grand totals, each document counted once.
#include "report/Report.h"

struct UnpaidDetailRequest {
    QString customerFrom, customerTo;   // customerTo "" reads as "zzzzzzzzzz"
    QString from, to;                   // billing months (byMonth) or document dates; to "" reads as "9999999"
    QString documentFrom, documentTo;   // documentTo "" reads as "zzzzzzzzz"
    bool byMonth = true;
    bool includeSettled = false;        // documents with nothing open too
};

// The unpaid listings' statement over `view` by the request, ordered by customer, date and
// document, then `orderTail`; and the request's range as their headings print it.
struct UnpaidStatement {
    QString sql;
    db::Params params;
    QString shownFrom, shownTo;
};
UnpaidStatement UnpaidListingStatement(const UnpaidDetailRequest& request, const QString& view, const QString& orderTail = {});

class rpt未收款明細表_印明細 : public report::Layout {
public:
    explicit rpt未收款明細表_印明細(const UnpaidDetailRequest& request);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    double m_customerOpen = 0;
    double m_tax = 0, m_receivable = 0, m_received = 0, m_open = 0;
};

// Registers the layout by name (no window opens it).
void RegisterUnpaidDetailLayout();

#pragma once
// The notes listings: the cheques of receipts (應收票據) or of payments (應付票據) with an amount
// above 0, for a range of document dates or of due dates and a deposit bank whose name ends with
// the typed text. Receivables are grouped by bank (each bank on pages of its own, with its total);
// payables run as one list with the bank's account number and one total.
#include "db/Database.h"
#include "report/Report.h"
#include <QString>

struct NotesListingFilter {
    bool payable = false;
    bool byDueDate = false;   // the range applies to 到期日, else to the document's 日期
    QString dateFrom, dateTo;
    QString bank;             // "" every bank
};

struct NotesStatement {
    QString sql;
    db::Params params;
};
NotesStatement NotesListingStatement(const NotesListingFilter& f);

class NotesReport : public report::Layout {
public:
    NotesReport(const QString& name, const NotesListingFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};

// Receivables by due date ("支票到期明細表"), by receipt date ("收款票據明細表"), payables.
class rpt應收票據明細 : public NotesReport {
public:
    explicit rpt應收票據明細(NotesListingFilter f) : NotesReport(QStringLiteral("rpt應收票據明細"), (f.byDueDate = true, f.payable = false, f)) {}
};
class rpt應收票據明細1 : public NotesReport {
public:
    explicit rpt應收票據明細1(NotesListingFilter f) : NotesReport(QStringLiteral("rpt應收票據明細1"), (f.byDueDate = false, f.payable = false, f)) {}
};
class rpt應付票據明細 : public NotesReport {
public:
    explicit rpt應付票據明細(NotesListingFilter f) : NotesReport(QStringLiteral("rpt應付票據明細"), (f.payable = true, f)) {}
};

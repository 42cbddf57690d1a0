#pragma once
// The dispatch note (派車明細表) a driver takes on a trip: per trip, pages of 23 ruled rows under a
// header with the company, trip number, driver, date, freight total and remarks; each row a
// document with its customer, ship-to party, address and contact. Fed with DispatchNoteRows;
// the company as the print last read it (RefreshCompanyName).
#include "report/Report.h"
#include <QHash>

class rpt運送單 : public report::Layout {
public:
    explicit rpt運送單(const db::Rows& rows);

protected:
    void reportStart() override;

private:
    QHash<QString, int> m_rowsOfTrip;
};

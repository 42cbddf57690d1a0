#pragma once
// What a print page asks of a report: the range, the dates, the filters and the option a report's
// constructor reads. Each page fills the fields its reports read; the rest stay empty.
//
// The key range of a record window's print page:
//   rptFrom "-8", rptTo key    the one record whose key is rptTo
//   rptFrom "-9", rptTo ""     every record, in key order
//   rptFrom, rptTo             the records whose key lies between the two (text order, both included)
#include <QString>

struct PrintRequest {
    QString rptFrom, rptTo;
    QString rptDateFrom, rptDateTo;
    QString rptFilter1, rptFilter2, rptFilter3, rptFilter4, rptFilter5;
    QString rptText5;
    int rptOption1 = 0;

    bool singleRecord() const { return rptFrom == QLatin1String("-8"); }
    bool allRecords() const { return rptFrom == QLatin1String("-9"); }
};

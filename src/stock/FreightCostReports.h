#pragma once
// The freight cost reports: rpt運費成本明細 (each driver on pages of his own, every trip line with
// its tons and freight, the driver's count, tons and freight) and rpt運費成本總表 (one row per driver
// with his trips' freight, and the grand total); and their print dialog (frm運費成本明細,
// frm運費成本總表): driver, trip dates.
#include "report/Report.h"
#include <QWidget>

struct FreightCostFilter {
    QString driver, dateFrom, dateTo;
    QString company;   // the pages' heading: the company's billing name (請款名稱)
};

class rpt運費成本明細 : public report::Layout {
public:
    explicit rpt運費成本明細(const FreightCostFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    QString m_trip;
};

class rpt運費成本總表 : public report::Layout {
public:
    explicit rpt運費成本總表(const FreightCostFilter& f);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};

class FirstActivation;
class QLabel;
class QLineEdit;

class FreightCostDialog : public QWidget {
public:
    explicit FreightCostDialog(bool summary = false);
    void PrintFreightCostReport(bool preview);

protected:
    bool event(QEvent* e) override;

private:
    const bool m_summary;
    FirstActivation* m_activation = nullptr;
    QLineEdit *m_driver, *m_dateFrom, *m_dateTo;
    QLabel* m_driverName;
};

#pragma once
// The payables ranking: vendors by their payables over a range of payment months, largest first,
// with their count and the grand total (rpt應付帳款排行榜), and its print dialog.
#include "report/Report.h"
#include <QWidget>

class QLineEdit;

class rpt應付帳款排行榜 : public report::Layout {
public:
    rpt應付帳款排行榜(const QString& monthFrom, const QString& monthTo, const QString& vendor);

protected:
    void reportStart() override;

private:
    int m_page = 0;
    int m_rows = 0;
};

class frm應付帳款排行榜 : public QWidget {
public:
    explicit frm應付帳款排行榜(QWidget* parent = nullptr);

private:
    void PrintPayablesRanking(bool preview);

    QLineEdit *txt年月_起 = nullptr, *txt年月_末 = nullptr, *txt廠商代號 = nullptr;
};

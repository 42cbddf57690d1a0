#pragma once
// The complaint share analysis dialog: a date range, then the count and share of each complaint
// category printed or previewed (rpt客訴比重分析).
#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolBar;

class frm客訴比重分析 : public QWidget {
public:
    explicit frm客訴比重分析(QWidget* parent = nullptr);

    // Checks the dates, then previews (true) or prints the analysis.
    void PrintOrPreview(bool preview);

private:
    void PrintComplaintShare(bool preview);

    QLineEdit* txt日期_起 = nullptr;
    QLineEdit* txt日期_末 = nullptr;
    QPushButton* ssc列印 = nullptr;
    QPushButton* ssc預覽列印 = nullptr;
    QPushButton* ssc回前畫面_列印 = nullptr;
    QToolBar* Toolbar1 = nullptr;
};

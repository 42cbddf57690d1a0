#pragma once
// The paper in/out analysis "紙品進銷分析": one product's purchase and sales lines over a date
// range (the month 60 days back to the end of this month when it opens), narrowed by customer and
// vendor texts, in a read-only grid with the purchased and sold totals and the balance.
#include "analysis/AnalysisListings.h"
#include <QWidget>

class QLineEdit;
class QStatusBar;
class ResultGrid;

class frm紙品進銷分析 : public QWidget {
public:
    explicit frm紙品進銷分析(QWidget* parent = nullptr);
    PaperMovementRequest request() const;
    void runQuery();   // cmd確定

private:
    void productEntered();
    void chooseProduct();

    QLineEdit* txt異動日期_起 = nullptr;
    QLineEdit* txt異動日期_末 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt廠商代號 = nullptr;
    QLineEdit* txt紙品代號 = nullptr;
    QLineEdit* txt紙品名稱 = nullptr;
    QLineEdit* txt進貨數量 = nullptr;
    QLineEdit* txt銷貨數量 = nullptr;
    QLineEdit* txt結餘 = nullptr;
    ResultGrid* MSHFlexGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

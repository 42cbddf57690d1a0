#pragma once
// Purchase lines ordered but not arrived (已採購未到貨), by expected date, with the days since it;
// filtered by category, brand, product, warehouse and the line's sizes. Read-only.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QLabel;
class SheetGrid;

class frm已採購未到貨 : public QWidget {
public:
    explicit frm已採購未到貨(QWidget* parent = nullptr);

    // Runs the query with the filters as they stand (確 定).
    void ShowOrderedNotArrived();

private:
    QComboBox *m_category = nullptr, *m_brand = nullptr, *m_warehouse = nullptr;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_basis = nullptr, *m_ream = nullptr, *m_length = nullptr,
              *m_width = nullptr;
    SheetGrid* m_grid = nullptr;
    QLabel* m_count = nullptr;
};

#pragma once
// The stock query: products with their stock per warehouse, narrowed by code, name, size, basis
// weight, category and warehouse here and by brand and stock sign in the option dialog
// (frm庫存查詢作業_選). Each query first recounts the listed products' stock from their movements.
// Opened on a product code, the window takes it when it first shows.
#include "common/FormRegistry.h"
#include "stock/StockQuery.h"
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class SheetGrid;

class frm庫存查詢作業 : public QWidget, public OpensOnRecord {
public:
    explicit frm庫存查詢作業(QWidget* parent = nullptr);

    // The option dialog's state: the brand text and the stock sign (StockQueryFilter::Sign).
    QString brandFilter() const { return m_brand; }
    int stockSign() const { return m_sign; }
    void setBrandFilter(const QString& brand) { m_brand = brand; }
    void setStockSign(int sign) { m_sign = sign; }

    StockQueryFilter currentFilter() const;
    void QueryStock();
    void PrintStockListing();
    void ChooseOptions();
    int rowCount() const { return m_rowCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void firstActivation();
    void loadFilterLists();
    void showReamsAndSheets(int row);
    void lookupCategory();

    QToolBar* m_toolbar = nullptr;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_length = nullptr, *m_width = nullptr, *m_category = nullptr;
    QComboBox *m_basisWeight = nullptr, *m_warehouse = nullptr;
    SheetGrid* m_grid = nullptr;
    QFrame* m_priceBox = nullptr;
    QLabel* m_quantity = nullptr;
    QLabel* m_panels[3] = {};
    QString m_brand;
    int m_sign = StockQueryFilter::All;
    int m_rowCount = 0;
};

#pragma once
// Purchase pricing by agreements (進貨批價作業): the purchase lines of a date range and vendor at
// today's agreement price; the clerk corrects prices and amounts, confirms lines (確認) and saves.
// A working window of its own, not a record window.
#include "purchasing/AgreementPricing.h"
#include <QWidget>

class QLabel;
class QLineEdit;
class SheetGrid;

class frm進貨批價作業 : public QWidget {
public:
    explicit frm進貨批價作業(QWidget* parent = nullptr);

    bool listsPriced() const { return m_priced; }
    void setListsPriced(bool on) { m_priced = on; }
    // 確 定: the lines of the dates and vendor.
    void LoadPricingLines();
    // 儲存.
    void SavePricingLines();
    // 整批確認: every line confirmed.
    void ConfirmAll();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void resolveVendor();
    void endEdit(int row, int col, QString& text, bool& cancel);

    QLineEdit* m_dates[2] = {};
    QLineEdit* m_vendor = nullptr;
    QLabel* m_vendorName = nullptr;
    QLabel* m_count = nullptr;
    SheetGrid* m_grid = nullptr;
    std::vector<AgreementPricingLine> m_lines;
    bool m_priced = false;
    bool m_firstActivation = true;
};

#pragma once
// Batch pricing of sales lines, caption "銷貨批價作業": lists the unpriced (or, chosen through the
// option dialog, the priced) sales lines of a sale-date range, of every customer or of one; the
// clerk types prices or subtotals, confirms lines one by one (a click on 確認) or all at once, and
// saves them into the sales lines, the customers' agreements valid today and the products' 銷貨牌價.
// No window opens it.
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;
class SheetGrid;

class frm銷貨批價作業 : public QWidget {
public:
    explicit frm銷貨批價作業(QWidget* parent = nullptr);

    void ListBatchPricingLines();
    void SaveBatchPricing();
    void ConfirmAllBatchLines();
    bool pricedChoice() const;
    int lineCount() const { return m_count; }

private:
    void findCustomer();
    void pickCustomer();
    void chooseOption();
    void showPriceHistory();
    void showBillingMonth(int row);
    void endEdit(int row, int col, QString& text, bool& cancel);
    void cellClicked(int row, int col);
    void setCount(int count);
    void runTool(const std::function<void()>& action);

    QToolBar* m_toolbar = nullptr;
    QLineEdit* txt日期0 = nullptr;
    QLineEdit* txt日期1 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;
    QLabel* lbl請款年月 = nullptr;
    QRadioButton* opt批價0 = nullptr;
    QRadioButton* opt批價1 = nullptr;
    SheetGrid* fml明細 = nullptr;
    QLabel* m_countPanel = nullptr;
    int m_count = 0;
};

#pragma once
// The sales pricing window (frm銷貨出庫作業, caption "銷貨批價作業"; its wide layout frm銷貨出庫作業1
// is the same class with `wide`): one billing document of one customer and billing month on the
// record page, its priced sales lines in the grid fml明細 (39 columns: the 37 columns of
// 銷貨出庫明細 in table order, then the marks 裁 and 退).
//
// Lines come from the customer's unpriced sales lines: the bulk add (scmd整批新增, and
// scmd客戶代號 after choosing the customer) or a pick in the multi-select lookup
// frm銷貨輔助視窗_銷貨 (F9 or typing in the 銷貨單號 cell, scmd輔助). A click on 議價, 裁 or ▼ opens
// the line's negotiated-price, surcharge or list-price dialog; 磅價, 單價, 小計 and 稅額 re-price
// the line as typed. A line with money received accepts nothing.
//
// The save (BillingDocument) asks the credit warnings first; the delete refuses a document with
// money received. Toolbar2: 客戶, 整批調整, 會計科目 (frm會計科目 on this window's account fields);
// Toolbar3: 紙品, 速查. Query page: seven conditions, two quick filters and five check boxes
// over the priced lines (modes 查詢, 查詢1, 查當日); print page: the salesman listing.
#include "common/DocumentForm.h"
#include "sales/BillingLines.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolBar;

class frm銷貨出庫作業 : public DocumentForm {
public:
    explicit frm銷貨出庫作業(bool wide = false, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }

    // Grid columns.
    enum Column {
        kSale = 1, kSaleLine, kKind, kCode, kName, kBasis, kLength, kWidth, kReamWeight, kSizeUnit, kReams, kSheets, kCount,
        kPoundPrice, kListPrice, kDiscount, kUnitPrice, kUnit, kPricingUnit, kChoose, kSubtotal, kTax, kTotal, kInvoice,
        kRemark, kNegotiated, kNegotiatedNote, kConfirmed, kReceived, kReamSurcharge, kPoundSurcharge, kProductPoundSurcharge,
        kCashDiscount, kSmallSurcharge, kBaseQuantity, kLineNo, kBillingNo, kCutMark, kReturnMark
    };

    // The header's customer and month from a choice of the unpriced-customer lookup (or the resolver).
    void FillCustomer(const QStringList& values);
    // Enter in the customer code.
    void ResolveCustomer();
    // Adds the unpriced lines of the customer and month not on the grid; says how many.
    void AddUnpricedSalesLines();
    // The multi-select lookup for the active row, searching sales numbers that contain `numberPart`.
    void PickUnpricedLines(const QString& numberPart);
    // The header totals from the lines (only 銷退 subtracts); every line's 稅後金額 = 小計 + 稅額.
    void RecalcPricingTotals();
    // A click on a cell of the grid (the line dialogs).
    void ClickCell(int row, int col);
    void QuickFind();
    void EnterQueryModeAs(RecordMode mode);   // Query, Query1, QueryToday

    void ReadDocument() override;
    void EnterQueryMode() override;
    void RunQuery() override;
    void FillQueryLists() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    std::optional<QString> NeighbourKey(db::Connection& c, db::KeyStep step) override;

protected:
    void AddDefaults() override;
    // The window opens in 修改 on its first document (or the one it was opened on).
    void EnterOpeningMode() override;
    void AfterModeChange(RecordMode mode) override;
    int ShowRecord(const QString& key) override;
    std::optional<QString> OpeningNumber(db::Connection& c) override;
    int TakeHighestKey() override;
    bool CheckInput() override;
    void ShowDocument() override;
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    RecordMode PageModeOf(RecordMode mode) const override;

private:
    // Empties the labels the display fills; with them the totals, where no document is shown.
    void clearShownLabels();
    void clearShownFigures();
    enum { kTaxRateRead, kReceivedRead };   // ReadsWithDocument
    void buildHeader();
    void buildGrid();
    void buildToolbars();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void presetAccounts();
    void resolveAccount(int i);
    void chooseAccount(int i);
    void chooseUnpricedCustomer(bool addLines);
    void keepLinesOfCustomer(const QString& code);
    void showLineDetails();
    void writeGridLine(int row, const BillingGridLine& line);
    void setMark(int row, int col, bool on);
    void refreshMarks(int row);
    QSet<QString> linesOnSheet() const;
    bool lineLocked(int row) const;
    bool poundPriceTyped(int row) const;
    double taxRate() const;
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    void startCellEdit(int row, int col, QString& text, bool& cancel);
    void gridKeyDown(int& key);
    pricing::LineSurcharges surchargesOf(int row) const;
    void writeAmounts(int row, const BillingLineAmounts& a);
    void priceFromUnitPrice(int row, double unitPrice);
    void priceFromDialog(int row, double unitPrice);
    void warnBelowListPrice(int row, double unitPrice);
    void openNegotiation(int row);
    void openSurcharges(int row);
    void openListPrice(int row);
    void openCustomer();
    void openProduct();
    void openAccounts();
    void choosePrintOption(int option);
    void presetQueryDates();

    bool m_wide;
    bool m_recalculating = false;
    bool m_enteringQuery = false;
    RecordMode m_queryMode = RecordMode::None;   // the query mode being entered, which presets its dates and order
    QString m_linesCustomer;   // a new document: the customer last taken, whose lines the grid holds
    QLineEdit *txt出庫單號 = nullptr, *txt出庫日期 = nullptr, *txt客戶代號 = nullptr, *txt請款年月 = nullptr, *txt發票稅率 = nullptr,
              *txt備註 = nullptr, *txt總計 = nullptr, *txt稅額 = nullptr, *txt稅後金額 = nullptr, *txt已收金額 = nullptr;
    QLineEdit* txt會計科目[2] = {};
    QLabel* lbl科目名稱[2] = {};
    QPushButton* scmd會計科目[2] = {};
    QLabel* lbl客戶簡稱 = nullptr;
    QCheckBox* chk審核 = nullptr;
    QPushButton *scmd客戶代號 = nullptr, *scmd未批價查詢 = nullptr, *scmd整批新增 = nullptr, *scmd刪除 = nullptr, *scmd輔助 = nullptr;
    QLabel *lbl單別 = nullptr, *lbl令重 = nullptr, *lbl議價 = nullptr, *lbl議價說明 = nullptr, *lbl折扣前單價 = nullptr,
           *lbl折扣 = nullptr, *lbl計價單位 = nullptr;
    QWidget *pic折扣單價 = nullptr, *pic加裁工 = nullptr;
    QToolBar *Toolbar2 = nullptr, *Toolbar3 = nullptr;
    QAction *m_search1 = nullptr, *m_today = nullptr;
    // Query page: boxes 1..4 of the condition, the quick filters, the check boxes, the order.
    QLabel* m_queryLabels[5] = {};
    QLineEdit* m_queryBoxes[5] = {};
    QLineEdit* txt查詢[2] = {};
    QCheckBox *chk未審核 = nullptr, *chk未請款 = nullptr, *chk未填發票 = nullptr, *chk裁切查詢 = nullptr, *chk議價查詢 = nullptr;
    QRadioButton* opt排序[3] = {};
    // Print page.
    QRadioButton* m_printOptions[3] = {};
    QLabel* lbl列印單筆 = nullptr;
    QLineEdit* m_printBoxes[3] = {};
};

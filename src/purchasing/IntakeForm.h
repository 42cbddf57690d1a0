#pragma once
// The intake pricing window frm進料入庫作業 (caption "採購批價作業"; the wide layout frm進料入庫作業1
// is the same class with `wide`): one intake document (IntakeDocument.h) of a vendor and payment
// month on the record page, its priced lines in fml明細 (42 columns: the 38 of 進料入庫明細 in table
// order, then 原令數, the purchase line's 說明, 代 and 明細, which are not stored).
//
// Header: txt入庫單號 with cbo單別 (the kind of purchase lines taken: 進貨, 退貨 or both), txt廠商代號
// + scmd廠商代號 + lbl廠商簡稱, txt入庫日期, txt付款年月 + scmd整批新增 (確定), txt備註, chk審核; the
// totals txt總計, txt稅額, txt稅後金額 under the grid. Kept out of sight: cbo倉別, txt發票稅率 (the
// vendor's), txt已付金額 (the paid total as shown), scmd未入庫查詢 and the voucher accounts
// txt會計科目(0..1) / lbl科目名稱(0..1), which the dialog of Toolbar2's 會計科目 shows and changes.
// Enter on the vendor (code, short name or index code of a vendor with open purchase lines, else
// the lookup frm未入庫查詢) sets the payment month and the tax rate and adds every open purchase
// line of the vendor, priced from the vendor's list. A line is taken from a purchase line (F9 or
// typing in 採購單號, scmd輔助) or typed with a product code; a paid line takes no input. The
// panels over the grid show the active line's kind, ream weight, pricing unit, negotiated price
// and, on the 單價 of a line priced per ream or sheet, its list price and discount. Toolbar2: 廠商,
// 整批調整, 紙品 (the product of the active line), 會計科目. Its print page prints nothing.
// The query page filters by vendor (txt查詢(0), scmd廠商查詢) and payment month (txt查詢(1), this
// month on every entry), and by chk未審核, chk議價查詢, chk未填發票 and chk未請款; 排序方式 orders it.
#include "common/DocumentForm.h"
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

class IntakeForm : public DocumentForm {
public:
    explicit IntakeForm(bool wide = false);
    ~IntakeForm() override;

    // Grid columns (1-based): the line table's, then four not stored.
    enum Column {
        kPurchase = 1, kPurchaseLine, kKind, kCode, kName, kBasis, kLength, kWidth, kReamWeight, kSizeUnit, kReams, kSheets,
        kCount, kPoundPrice, kListPrice, kDiscount, kUnitPrice, kUnit, kPricingUnit, kPick, kSubtotal, kTax, kTotal,
        kInvoice, kConfirmed, kPaid, kItem, kItemName, kItemBasis, kItemLength, kItemWidth, kItemUnit, kItemCount,
        kItemRemark, kOwnLine, kOwnNumber, kNegotiated, kNegotiatedNote, kLoadedCount, kRemark, kStockMark, kDetailMark
    };

    // Adds the open purchase lines of the vendor in txt廠商代號 not yet in the grid; says how many.
    void BulkAddOpenLines();
    // The header totals from the lines (only 退貨 subtracts); every line's 稅後金額 = 小計 + 稅額.
    void RecalcTotals();
    void ReadDocument() override;
    void EnterQueryMode() override;
    // The query page in one of its modes: 查詢 (查詢1, by vendor), 查詢1 (查詢2) or 查當日.
    void EnterQueryModeAs(RecordMode mode);
    void RunQuery() override;
    void FillQueryLists() override;
    std::optional<QString> NeighbourKey(db::Connection& c, db::KeyStep step) override;

protected:
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    void OnFirstActivation() override;
    // The window opens in 修改 on its first document (or the one it was opened on).
    void EnterOpeningMode() override
    {
        RecordForm::EnterOpeningMode();
        m_opening.reset();
    }
    int ShowRecord(const QString& key) override;
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    std::optional<QString> OpeningNumber(db::Connection& c) override;
    int TakeHighestKey() override;
    void ShowDocument() override;
    bool CheckInput() override;
    void DeleteRecord(const QString& key) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    RecordMode PageModeOf(RecordMode mode) const override;
    void ModePageShown(RecordMode mode) override;

private:
    // Empties what the display fills and the inputs' clearing passes by, where no document is shown.
    void clearShownFacts();
    void buildHeader();
    void buildGrid();
    void buildToolbar2();
    void BuildQueryPageControls() override;
    void presetQueryDates();
    void resolveVendor();
    void chooseVendor();
    void chooseNotReceived();
    void setVendor(const QString& code, const QString& name, const QString& month, const QString& rate);
    void keepLinesOfVendor(const QString& code);
    void resolveAccount(int i);
    void chooseAccount(int i);
    void openAccounts();

    // Line states of a grid row.
    bool isPaid(int row) const;
    bool isSaved(int row) const;   // shown from the stored document (入庫單號 filled)
    bool isFree(int row) const;    // typed with a product, no purchase line
    bool typingAllowed(int row, int col) const;
    double taxRate() const;

    void gridKeyPress(int& code);
    void gridKeyDown(int& key);
    void gridSelChange();
    void gridClick(int row, int col);
    void kindChosen(int id);
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    // 小計 of the row at its unit price and the tax of it at the header's rate.
    void priceAmounts(int row, double subtotal);
    // A purchase line of the vendor (its number containing `search`) added after the last line.
    void pickPurchaseLine(const QString& search);
    // F9 in 紙品代號: a product chosen in the intake product lookup fills the active line.
    void pickProduct();
    // A product typed into a line without a purchase line: its data and the vendor's price. False
    // when no product was found or chosen.
    bool enterProduct(int row, QString& text);
    // Tells of a vendor price list that cannot be read; the line goes on at its own prices.
    std::function<void(const std::exception&)> vendorPriceFailed();
    void fillProductLine(int row, const DocumentValues& line);
    // The vendor's open purchase lines not in the grid (only the one of 進貨單號 + 進貨序 `onlyLine`
    // when given) appended; their count, -1 after a failure.
    int appendOpenLines(const QString& onlyLine);
    void writeLine(int row, const DocumentValues& line);
    void openNegotiation(int row);
    void pickListPrice(int row);

    enum { kRemarksRead, kRateRead, kPaidRead };   // ReadsWithDocument
    std::optional<db::Rows> m_opening;   // the first read of the opening document, read with the warehouses
    QString m_linesVendor;               // a new document: the vendor last taken, whose lines the grid holds
    bool m_wide;
    bool m_recalculating = false;
    bool m_enteringQuery = false;
    RecordMode m_queryMode = RecordMode::None;   // the query mode being entered, which presets its order and dates
    RecordMode m_orderMode = RecordMode::None;   // the query mode whose order 排序方式 was last preset for
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_vendor = nullptr, *m_month = nullptr, *m_rate = nullptr,
              *m_remark = nullptr, *m_subtotal = nullptr, *m_tax = nullptr, *m_total = nullptr, *m_paid = nullptr;
    QLineEdit* m_accounts[2] = {};
    QLabel* m_accountNames[2] = {};
    QPushButton* m_accountButtons[2] = {};
    QLabel *m_vendorName = nullptr, *m_lineKind = nullptr, *m_lineReamWeight = nullptr, *m_linePricingUnit = nullptr,
           *m_lineNegotiated = nullptr, *m_lineNegotiatedNote = nullptr, *m_lineListPrice = nullptr, *m_lineDiscount = nullptr;
    QWidget *m_negotiatedPanel = nullptr, *m_discountPanel = nullptr;
    QComboBox *m_warehouse = nullptr, *m_kind = nullptr;
    QCheckBox* m_approved = nullptr;
    QPushButton *m_vendorButton = nullptr, *m_bulkAdd = nullptr, *m_delete = nullptr, *m_lookup = nullptr, *m_notReceived = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    // Query page: boxes 1..3 of the condition (紙品, the dates), the quick filters, the checks, the order.
    QueryBoxes* m_queryBoxes = nullptr;
    QLineEdit* m_queryFilters[2] = {};  // txt查詢(0) 廠商, txt查詢(1) 年月
    QCheckBox* m_queryChecks[4] = {};   // 未審核, 議價, 未填發票, 未請款
    QRadioButton* m_orders[3] = {};     // opt排序: 廠商, 入庫單號, 採購單號
    QAction *m_search1 = nullptr, *m_today = nullptr;
};

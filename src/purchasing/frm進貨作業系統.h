#pragma once
// Purchase entry (採購作業系統): purchase documents of the kinds 進貨, 退貨 and 寄存 entered, browsed,
// corrected, copied, deleted, queried and printed as purchase orders. The wide layout
// (frm進貨作業系統1) is the same window with more room; nothing else differs.
//
// The save is PurchaseDocument's; the window keeps the lines in fml明細 (41 columns, found by their
// headings) and hands them over as the document's lines. A stored line keeps its product; a line
// paid in intake pricing takes no key outside add mode. Quantities: 令數 = 令 + 張 / 500 for lines
// in 令 or 磅, else 張; 公斤 = 令數 × 重量 (a line in 張 weighs 令數 / 500 reams); 總公斤 their sum.
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class frm進貨作業系統 : public DocumentForm, public FormHost {
public:
    explicit frm進貨作業系統(bool wide = false, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }

    // FormHost: the remarks dialog writes the remark boxes by their names.
    QString fieldText(const QString& name) const override;
    void setFieldText(const QString& name, const QString& text) override;

    // The toolbar's 查詢2 (by number) and 查當日 (today's documents) query modes.
    void EnterQueryModeByNumber();
    void EnterQueryModeToday();
    // Copy, remarks, quick find, history pick, prior-period unpaid (the buttons of the page).
    void CopyDocument();
    void EditRemarks();
    void QuickFind();
    void PickFromHistory();
    void ShowPriorUnpaid();
    // Takes over the header and the lines of the purchase in txt原進貨單號 (a new return).
    void LoadOriginalDocument();
    // Recomputes 令數 and 公斤 of every line and 總公斤.
    void RecalculateLines();
    void ReadDocument() override;

protected:
    void OnFirstActivation() override;
    void EnterOpeningMode() override;
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    bool CheckInput() override;
    // The purchase date as the save checks it: a real day, never empty (the number comes from it).
    bool CheckPurchaseDate();
    void DeleteRecord(const QString& key) override;
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    int TakeHighestKey() override;
    db::KeyRange NavigationRange() const override;
    RecordMode PageModeOf(RecordMode mode) const override;
    bool FormKeyDown(QKeyEvent* e) override;
    void EnterQueryMode() override;
    void FillQueryLists() override;
    void ApplyQueryOption(int index) override;
    void BuildQuerySql() override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    // Empties what the display fills and the inputs' clearing passes by, where no purchase is shown.
    void clearShownFacts();
    void buildHeader();
    void buildLineGrid();
    void buildButtons();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void setCopyAndRemarkEnabled(bool on);
    void enterQuery(RecordMode mode);
    void setQueryDates();
    void syncQueryKeys();
    void kindChanged();

    // header events
    void resolveVendor();
    void chooseVendor();
    void resolveShipTo();
    void chooseShipTo(const QString& lookup);
    void resolveClerk();
    void dropUnresolvedCodes();
    void chooseClerk();
    void setVendor(const QStringList& vendor);
    void setShipTo(const QStringList& party);

    // grid events
    int col(const char* heading) const;
    QString cell(int row, const char* heading) const;
    void setCell(int row, const char* heading, const QString& text);
    bool isSavedLine(int row) const;
    bool isPaidLine(int row) const;
    bool lineLocked(int row) const;
    void gridKeyPress(int& key);
    void gridKeyDown(int& key);
    void gridStartEdit(int row, int col, bool& cancel);
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    void gridSelChange(int row, int col);
    void gridClick(int row, int col);
    void lookupProduct();
    void fillLineFromProduct(int row, const QStringList& product);
    void editStockItem(int row);
    void editNegotiatedPrice(int row);

    bool m_wide = false;
    bool m_recalculating = false;
    double m_taxRate = 0;   // the vendor's invoice tax rate shown
    enum { kIntakeRead, kTaxRateRead };   // ReadsWithDocument
    // The newest document's number (its read), read at the first activation for TakeHighestKey.
    static db::Command newestRead();
    std::optional<db::Rows> m_newest;
    RecordMode m_queryMode = RecordMode::None;   // the query mode being entered, which presets its dates and order

    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_due = nullptr, *m_arrived = nullptr, *m_invoice = nullptr,
              *m_vendor = nullptr, *m_phone = nullptr, *m_fax = nullptr, *m_shipTo = nullptr, *m_address = nullptr,
              *m_month = nullptr, *m_clerk = nullptr, *m_weight = nullptr, *m_paid = nullptr, *m_original = nullptr;
    QLineEdit* m_remarks[5] = {};
    QComboBox *m_kind = nullptr, *m_warehouse = nullptr;
    QLabel *m_vendorName = nullptr, *m_clerkName = nullptr, *m_unit = nullptr;
    QWidget *m_originalPanel = nullptr, *m_sheetHint = nullptr;
    QPushButton *m_confirmOriginal = nullptr, *m_vendorButton = nullptr, *m_lookupButton = nullptr,
                *m_deleteButton = nullptr, *m_copy = nullptr, *m_remark = nullptr, *m_priorUnpaid = nullptr;
    QAction *m_copyKey = nullptr, *m_remarkKey = nullptr, *m_search1 = nullptr, *m_today = nullptr;

    // query page
    QLabel* m_queryCaptions[4] = {};
    QLineEdit* m_queryBoxes[4] = {};
    QPushButton *m_queryLookup = nullptr, *m_productLookup = nullptr;
    QRadioButton* m_kindFilter[4] = {};
    QCheckBox* m_negotiated = nullptr;

    // print page
    QRadioButton* m_range[3] = {};
    QRadioButton* m_layout[2] = {};
    QRadioButton* m_paper[2] = {};
    QWidget* m_paperPanel = nullptr;
    QLabel* m_single = nullptr;
    QLineEdit* m_rangeBox[2] = {};
};

#pragma once
// The sales entry window (銷貨作業系統): one sales document (銷貨資料 / 銷貨明細) of the four kinds on
// the document pattern, its lines in the grid fml明細 of 56 fixed columns. The wide layout
// (frm銷貨作業系統1) is the same window with its fields spread over the wider screen.
//
// Everything the window writes goes through the sales save (SalesDocument) or, for a copy and a
// purchase made from a sale, through SalesWindowData; the line dialogs of other windows are opened
// by name and hand their values back, a warehouse split as the line's choice.
#include "common/DocumentForm.h"
#include "sales/SalesWindowData.h"
#include <QMap>
#include <QVariantMap>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
struct SalesCustomer;
struct SalesShipTo;

class frm銷貨作業系統 : public DocumentForm {
public:
    // Grid columns, from 1.
    enum Col {
        kCode = 1, kName, kBrand, kBasis, kLength, kWidth, kReamWeight, kUnit, kReams, kSheets, kCount, kPrice, kAmount,
        kWeight, kTons, kPacking, kDai, kOut, kRemark, kTrait, kPaid, kCode1, kName1, kBrand1, kBasis1, kLength1, kWidth1,
        kReamWeight1, kUnit1, kReams1, kSheets1, kCount1, kRemark1, kTrait1, kTrait6 = kTrait1 + 5, kBundle, kQuantity,
        kOutQuantity, kNegotiated, kNegotiatedNote, kReamSurcharge, kPoundSurcharge, kSmallSurcharge, kBaseQuantity, kSeq,
        kNumber, kOrigCode1, kOrigReams, kOrigSheets, kOrigCount, kPricingUnit, kCut
    };

    explicit frm銷貨作業系統(bool wide = false, QWidget* parent = nullptr);
    bool isWide() const { return m_wide; }

    // Recomputes every line's 令數, 數量, 令數1, 小計 and 噸數, and the total tonnage.
    void RecalcLineAmounts();

protected:
    void OnFirstActivation() override;
    // The window opens on the newest document.
    void EnterOpeningMode() override
    {
        EnterEditMode();
        m_newest.reset();
    }
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    void ModePageShown(RecordMode) override { syncModeKeys(); }
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    int ShowRecord(const QString& key) override;
    void ShowDocument() override;
    void ReadDocument() override;
    bool CheckInput() override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void RunQuery() override;
    void EnterQueryMode() override;
    void ApplyQueryOption(int index) override;
    void FillQueryLists() override;
    RecordMode PageModeOf(RecordMode mode) const override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    bool FormKeyDown(QKeyEvent* e) override;
    std::optional<QString> NeighbourKey(db::Connection& c, db::KeyStep step) override;
    int TakeHighestKey() override;

private:
    void buildRecordPage();
    void clearShownFacts();
    void BuildPrintPageControls() override;
    void BuildQueryPageControls() override;
    void enterQuery(RecordMode kind);
    void presetQueryDates();
    void fillLists();
    QPushButton* sideButton(const char* name, const QString& caption, const QString& tip = {});

    // header
    void enterCustomer();
    void chooseCustomer();
    void takeOverCustomer(const SalesCustomer& c);
    void enterStaff(QLineEdit* code, QLabel* name);
    void enterShipTo();
    void takeOverShipTo(const SalesShipTo& p);
    void chooseShipTo(const QString& lookup);
    void kindChanged();
    void loadOriginalSale();
    void fillConsignedProducts();
    bool showFacts();
    void unlockPaidLines();
    // Outside add mode, a line whose priced line has money received (its 批價 "Y").
    bool lockedLine(int row) const;
    void enableCopyAndRemarks(bool on);
    void syncModeKeys();

    // grid
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    void cellClicked(int row, int col);
    void selectionMoved(int row) { showLine(row, nullptr); }
    // The labels of the line at `row`; the product hint taken from `known` when it was read already.
    void showLine(int row, const std::optional<SalesProductHint>* known);
    // The product of the line at `row` whose hint the labels show; nullopt past the lines.
    std::optional<SalesStockKey> stockKeyAt(int row) const;
    bool fillProduct(int row, const QString& typed);
    void writePacking(int row);
    QVariantMap lineValues(int row);
    void openLineDialog(const QString& name, int row);
    void chooseSurcharges(int row, int member);
    void lookUpInCell();
    void lookUpProduct();

    // side buttons
    void copyDocument();
    void convertToPurchase();
    void quickFind();
    void addFromHistory();
    void openModalOnDocument(const QString& name, const QString& arg = {});
    void openConsignment(const QString& name);

    // print choices: read as the window is first activated (with its opening reads, or alone when
    // those fail), applied whenever the print page is entered
    static db::Command printChoicesRead();
    void loadPrintChoices();
    void takePrintChoices(const QString& code);
    void savePrintChoices();
    // The print options the chosen layout prints, while 選項 is ticked.
    void showPrintChoices();
    void showPrintOptions();

    bool m_wide = false;
    QMap<QString, QAction*> m_barActions;   // the Toolbar2/Toolbar3 keys by the button they repeat
    QStringList m_warehouses;   // the warehouse phrases, read at the first activation
    std::optional<db::Rows> m_newest;   // the newest sale's number, read with them for the opening
    QString m_printKind;
    int m_choices[6] = {-1, -1, -1, 1, 0, 0};
    QString m_loadedInvoice;
    QString m_buyer;   // the customer last taken or shown, whose code the ship-to took
    int m_lockedRows = 0;   // rows up to which the cells of paid lines may be locked

    QLineEdit *txt銷貨單號 = nullptr, *txt銷貨日期 = nullptr, *txt客戶代號 = nullptr, *txt請款年月 = nullptr,
              *txt業務員代號 = nullptr, *txt鍵機人員代號 = nullptr, *txt發票號碼 = nullptr, *txt電話 = nullptr,
              *txt送貨電話 = nullptr, *txt送貨地址 = nullptr, *txt廠商代號 = nullptr, *txt廠商簡稱 = nullptr,
              *txt下單號碼 = nullptr, *txt總噸數 = nullptr, *txt已收金額 = nullptr, *txt原銷貨單號 = nullptr,
              *txt採購單號 = nullptr, *txt交代 = nullptr;
    QLineEdit* txt備註[5] = {};
    QComboBox *cbo單別 = nullptr, *cbo倉別 = nullptr, *cbo幣別 = nullptr;
    QCheckBox *chk回簽 = nullptr, *schk不批價 = nullptr;
    QLabel *lbl客戶簡稱 = nullptr, *lbl客戶等級 = nullptr, *lbl業務員名稱 = nullptr, *lbl鍵機人員 = nullptr,
           *lbl重量 = nullptr, *lbl庫存 = nullptr, *lbl批號 = nullptr, *lbl已批價 = nullptr, *lbl寄庫庫存 = nullptr;
    QFrame *pic原銷貨單號 = nullptr, *pic採購單號 = nullptr, *picMEMO = nullptr;
    QLabel* pic張訊息 = nullptr;
    QPushButton *scmd客戶代號 = nullptr, *scmd確定原銷貨單號 = nullptr, *scmd轉採購 = nullptr, *scmd複製 = nullptr,
                *scmd備註 = nullptr, *cmd刪除 = nullptr, *cmd輔助 = nullptr;

    // query page: the second criterion and the dates (txt查詢內容(1) to (3)), the kind and the filters
    RecordMode m_queryMode = RecordMode::None;   // the query mode being entered, which presets its dates and order
    QLineEdit* txt查詢內容[4] = {};
    QLabel* lbl查詢名稱[4] = {};
    QRadioButton* opt單別[4] = {};
    QCheckBox *chk議價查詢 = nullptr, *chk裁切查詢 = nullptr, *chk未回簽 = nullptr;
    QPushButton *scmd客戶查詢 = nullptr, *scmd紙品查詢 = nullptr;

    // print page
    QRadioButton* sopt條件設定[3] = {};
    QRadioButton* sopt選擇報表[9] = {};
    QRadioButton* opt紙張大小[2] = {};
    QLineEdit* txt列印範圍[2] = {};
    QLabel* lbl列印單筆 = nullptr;
    QCheckBox *chk列印公司抬頭 = nullptr, *chk列印客戶簡稱 = nullptr, *chk列印業務代號 = nullptr, *chk選項 = nullptr;
    QFrame* pic紙張大小 = nullptr;
};

#pragma once
// The product master: one paper product of 紙品資料 at a time, its ream weight and list prices
// computed on entry, its stock recounted from its movements on display, the query page with its
// anomaly list and the product roster.
#include "common/RecordForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frm紙品基本資料 : public RecordForm {
public:
    explicit frm紙品基本資料(QWidget* parent = nullptr);

    // The unit of the product as shown or last saved, which the save compares with.
    QString LoadedPricingUnit;
    bool EmptyTableSeen = false;        // edit mode found no product: the lists unlock in add mode
    bool ExtraFiltersPending = false;   // the next query applies the filter bar once

    // The product master's own operations.
    void EnterAnomalyQueryMode();
    void RecomputeReamWeight();         // 令重, 重量 and, for "磅", the list prices
    void RecomputeWeight();             // 重量 from the 令重 the user typed
    void ParseProductCode();            // Enter in 紙品代號
    void QuickFindProduct(const QString& code);
    void EnterCategory();               // Enter in 類別代號
    bool anomalyKeyPressed() const;

    void EnterAddMode() override;
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void EnterQueryMode() override;
    void RunQuery() override;
    void EnterPrintMode() override;
    PrintStatement PrintSelection(const PrintRequest& request) override;

protected:
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    void ForgetShownChoices() override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void AddDefaults() override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void OnFirstActivation() override;
    void EnterOpeningMode() override;
    void ApplyQueryOption(int index) override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    PrintRequest ReadPrintRequest() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
    RecordMode PageModeOf(RecordMode mode) const override;
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void buildRecordPage();
    void addQueryOptions();
    void buildToolbarKeys();
    void wireEntryRules();
    void fillProductLists();
    void unlockProductLists();
    void setSubWindowsEnabled(bool on);
    void showPriceButtons();
    void pricingUnitChanged();
    void poundPriceEntered(QLineEdit* perPound, QLineEdit* listPrice);
    void lengthOrWidthEntered();
    void categoryLookupButton();
    // Opens a window by name on `request`; true when a modal dialog was accepted.
    bool openChild(const QString& name, bool modal, const OpenRequest& request = {});
    void setAnomalyKey(bool pressed);
    QLineEdit* box(const char* name) const;

    QAction* m_anomalyKey = nullptr;
    QAction* m_movementKey = nullptr;
    QComboBox *cbo規格單位 = nullptr, *cbo計價單位 = nullptr, *cbo廠牌 = nullptr, *cbo包裝方式 = nullptr, *cbo絲向 = nullptr,
              *cbo認定類別 = nullptr, *cbo倉別 = nullptr;
    QCheckBox* chk捲筒 = nullptr;
    QLabel* Lbl類別 = nullptr;
    QLabel* lbl上次調整日期 = nullptr;
    QPushButton *scmd進貨牌價 = nullptr, *scmd銷貨牌價 = nullptr, *scmd特性 = nullptr, *scmd倉別 = nullptr;
    QLineEdit* txt條數 = nullptr;
    // query page
    QLabel* m_queryCaptions[3] = {};
    QLineEdit* m_queryTexts[3] = {};
    QComboBox *cbo查詢廠牌 = nullptr, *cbo查詢紙類 = nullptr, *cbo廠牌查詢 = nullptr, *cbo倉別查詢 = nullptr;
    QCheckBox* chk庫存 = nullptr;
    bool m_enteringAnomaly = false;
    // print page
    QLineEdit* m_printBoxes[3] = {};   // txt列印範圍(2), (3), (4)
    QRadioButton* m_stockOptions[3] = {};
    bool m_loading = false;
    std::optional<db::Rows> m_openingHighest;   // the highest code, read with the lists as the window opens
    int m_highestStatus = 0;
};

#pragma once
// The designated-delivery customers (指送客戶資料): ship-to parties kept apart from the customers,
// with copy, quick find, a query by six conditions and a roster filtered by salesman.
#include "common/RecordForm.h"

class QLabel;
class QRadioButton;

class frm指送客戶系統 : public RecordForm {
public:
    explicit frm指送客戶系統(QWidget* parent = nullptr);

    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

    // The copy button of Toolbar2: asks for the new code and saves the page under it.
    void CopyRecord();
    // The quick find of the record page (txt簡稱, txt電話).
    void QuickFind();

protected:
    void OnFirstActivation() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void AddDefaults() override;
    void ForgetShownChoices() override;
    void AfterModeChange(RecordMode mode) override;
    int ShowRecord(const QString& key) override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void SaveRecord() override;
    void BuildQuerySql() override;
    bool FormKeyDown(QKeyEvent* e) override;

private:
    // copy: saves the record on screen as a new one under copyCode.
    void Save(bool copy, const QString& copyCode);
    void FillSalesman();
    void PickSalesman();
    void PickPrintSalesman();

    QLineEdit* txt客戶代號 = nullptr;
    QLineEdit* txt客戶簡稱 = nullptr;
    QLineEdit* txt客戶全銜 = nullptr;
    QLineEdit* txt建檔日期 = nullptr;
    QLineEdit* txt業務員代號 = nullptr;
    QLineEdit* txt行動電話 = nullptr;
    QLineEdit* txt通訊地址 = nullptr;
    QLineEdit* txt送貨地址1 = nullptr;
    QLabel* lbl業務員名稱 = nullptr;
    QComboBox* cbo等級 = nullptr;
    QLineEdit* txt簡稱 = nullptr;
    QLineEdit* txt電話 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QAction* m_copy = nullptr;   // its 複製 key
    QLineEdit* txt列印業務員 = nullptr;   // txt列印範圍(2)
    QRadioButton* sopt選擇報表[2] = {};
};

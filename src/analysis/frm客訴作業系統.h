#pragma once
// The complaint window: complaints of 客訴資料 one at a time, numbered by month, with the keying
// clerk, customer and mill resolved from what is typed, a query by six conditions within a date
// range and the printed complaint detail.
#include "common/RecordForm.h"

class QLabel;

class frm客訴作業系統 : public RecordForm {
public:
    explicit frm客訴作業系統(QWidget* parent = nullptr);

    void EnterAddMode() override;

protected:
    void OnFirstActivation() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    int TakeHighestKey() override;
    void ForgetShownChoices() override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void SaveRecord() override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    bool FormKeyDown(QKeyEvent* e) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    enum class Party { Staff, Customer, Vendor, Site };
    void Resolve(Party party);
    void Pick(Party party);
    QLineEdit* line(const char* array, int i) const;

    QLineEdit* txt單號 = nullptr;
    QLineEdit* txt鍵機人員代號 = nullptr;
    QLabel* lbl鍵機人員 = nullptr;
    QLineEdit* txt日期 = nullptr;
    QLineEdit* txt客戶代號 = nullptr;
    QLabel* lbl客戶簡稱 = nullptr;
    QComboBox* cbo分類 = nullptr;
    QLineEdit* txt廠商代號 = nullptr;
    QLabel* lbl廠商簡稱 = nullptr;
    QLineEdit* txt客訴客戶 = nullptr;
    QLineEdit* txt客訴地址 = nullptr;
    QLineEdit* txt上游理賠日期 = nullptr;
    QLineEdit* txt下游理賠日期 = nullptr;
    QLineEdit* txt查詢起始 = nullptr;   // txt查詢內容(2)
    QLineEdit* txt查詢結束 = nullptr;   // txt查詢內容(3)
    QWidget* m_dateRow = nullptr;
};

#pragma once
// Memos and announcements: the record page, a query by code, addressee or text within a date
// range, and two print layouts (the memo listing and the announcement).
#include "common/RecordForm.h"

class QPlainTextEdit;
class QRadioButton;

class frm備忘錄 : public RecordForm {
public:
    explicit frm備忘錄(QWidget* parent = nullptr);


protected:
    void AddDefaults() override;
    void SaveRecord() override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    QLineEdit* txt代號 = nullptr;
    QLineEdit* txt日期 = nullptr;
    QPlainTextEdit* txt摘要 = nullptr;
    QLineEdit* txt查詢起始 = nullptr;   // txt查詢內容(1)
    QLineEdit* txt查詢結束 = nullptr;   // txt查詢內容(2)
    QRadioButton* sopt選擇報表[2] = {};
};

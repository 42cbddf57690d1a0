#pragma once
// The account classes (科目分類資料): code and description. An edit rewrites the row; accounts keep
// the class code and description they were saved with. The print page has no listing behind it.
#include "common/RecordForm.h"

class QLineEdit;

class frm科目分類資料 : public RecordForm {
public:
    explicit frm科目分類資料(QWidget* parent = nullptr);

protected:
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    int ShowRecord(const QString& key) override;
    void SaveRecord() override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void EnterPrintMode() override;
    void PrintRecords(bool) override {}

private:
    QLineEdit *m_code = nullptr, *m_description = nullptr;
};

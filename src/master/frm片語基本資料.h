#pragma once
// The phrase master: keeps 片語資料, the value lists of the whole system, one phrase at a time.
#include "common/RecordForm.h"

class QComboBox;
class QLineEdit;

class frm片語基本資料 : public RecordForm {
public:
    explicit frm片語基本資料(QWidget* parent = nullptr);

protected:
    void AddDefaults() override;
    void ForgetShownChoices() override;
    void FillRecordLists() override;
    void FillQueryLists() override;
    void AfterSave(const Record& r) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    void categoryChosen();

    QComboBox* cbo類別;
    QLineEdit* txt代號;
    QLineEdit* txt內容;
    QString m_lastCategory;   // category of the last saved phrase
};

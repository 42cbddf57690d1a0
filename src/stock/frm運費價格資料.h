#pragma once
// The freight rates (運費價格資料): a rate per ton for a vehicle type and an area, under a code.
// The print page has no listing behind it.
#include "common/RecordForm.h"

class QComboBox;

class frm運費價格資料 : public RecordForm {
public:
    explicit frm運費價格資料(QWidget* parent = nullptr);

protected:
    void OnFirstActivation() override;
    void BuildQueryPageControls() override;
    void ApplyQueryOption(int index) override;
    void FillQueryLists() override;
    void RunQuery() override;
    void AddDefaults() override;
    int TakeHighestKey() override;
    void ForgetShownChoices() override;
    void SaveRecord() override;
    void AfterModeChange(RecordMode mode) override;
    void ShowRecordFields(const Record& r) override;
    // The rates have no printed listing: the print page's preview and print do nothing.
    void PrintRecords(bool) override {}

private:
    QComboBox *cbo車別, *cbo地區;
};

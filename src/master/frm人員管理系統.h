/*
 * Plugs staff-specific steps into RecordForm by overriding its protected hooks, from the defaults
 * of a new record to the report layout; LoadDepartments is public, so code outside the class can
 * pass in a combo box.
 */
#pragma once
// The staff master: keeps 人員資料, the staff who are also the system's users.
#include "common/RecordForm.h"

class QComboBox;

class frm人員管理系統 : public RecordForm {
public:
    explicit frm人員管理系統(QWidget* parent = nullptr);

    void LoadDepartments(QComboBox* box);

protected:
    void AddDefaults() override;
    void ShowRecordFields(const Record& r) override;
    void OnFirstActivation() override;
    int TakeHighestKey() override;
    void ForgetShownChoices() override;
    void BuildQueryPageControls() override;
    void AfterSave(const Record& r) override;
    PrintRequest ReadPrintRequest() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    QComboBox* cbo部門;
};

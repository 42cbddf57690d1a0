#pragma once
// The staff master: keeps 人員資料, the staff who are also the system's users.
#include "common/RecordForm.h"
#include <QMap>

class QComboBox;
class QLineEdit;

class frm人員管理系統 : public RecordForm {
public:
    explicit frm人員管理系統(QWidget* parent = nullptr);

    int ShowStaff(const QString& code);
    int LoadLastStaffCode();
    // The code proposed for a new staff member; "" on an empty table or after a failure.
    QString NextStaffCode();
    void LoadDepartments(QComboBox* box);
    void SaveStaff();
    void DeleteStaff(const QString& code);

protected:
    int ShowRecord(const QString& key) override { return ShowStaff(key); }
    int TakeHighestKey() override { return LoadLastStaffCode(); }
    void SaveRecord() override { SaveStaff(); }
    void DeleteRecord(const QString& key) override { DeleteStaff(key); }
    void BuildQuerySql() override;
    void AddDefaults() override;
    void OnFirstActivation() override;
    void ApplyQueryOption(int index) override;
    void SetPrintRange() override;
    std::unique_ptr<report::Layout> CreateReport() override;

private:
    QLineEdit* box(const QString& column) const { return m_boxes.value(column); }

    QMap<QString, QLineEdit*> m_boxes;   // column -> text box, hidden boxes included
    QComboBox* cbo部門;
};

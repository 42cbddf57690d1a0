#pragma once
// The chart of accounts (會計科目資料): code, name, class (looked up) and side. The fixed accounts
// are neither changed nor deleted; a saved edit renames the account in the transfer voucher lines.
// The print page lists the accounts by four prefix conditions (rpt會計科目資料表).
#include "common/RecordForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm會計科目資料 : public RecordForm {
public:
    explicit frm會計科目資料(QWidget* parent = nullptr);
    ~frm會計科目資料() override;

protected:
    int ShowRecord(const QString& key) override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void AddDefaults() override;
    void FillQueryLists() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    void fillSides(QComboBox* box);
    void lookUpClassByCode();
    void lookUpClassFromList();

    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_classCode = nullptr;
    QLabel* m_className = nullptr;
    QComboBox* m_side = nullptr;
    QLineEdit* m_printBoxes[3] = {};
    QComboBox* m_printSide = nullptr;
};

#pragma once
// The vendor master: keeps 廠商資料, the paper vendors that are also the peer traders of paper
// lending, with the sub-record bar that opens their delivery points, contacts, memo and category
// discounts, and copies a vendor under a new code.
#include "master/PartyForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class frm廠商管理系統 : public PartyForm {
public:
    explicit frm廠商管理系統(QWidget* parent = nullptr);

    void EnterQueryMode() override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void EnterPrintMode() override;

protected:
    int ShowRecord(const QString& key) override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void AddDefaults() override;
    void SaveRecord() override;
    void SaveCopy(const QString& newCode) override;
    void SubRecordClicked(const QString& key) override;
    QString QuickFindKey(db::Connection& c, const QString& name, const QString& phone) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void ApplyQueryOption(int index) override;
    void BuildQuerySql() override;
    RosterQuery PrintQuery(const PrintRequest& request) const override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SaveVendor(bool copy, const QString& newCode);
    QLineEdit* txt(const char* column) const;

    QComboBox *cbo品質等級 = nullptr, *cbo廠商性質 = nullptr;
    QPlainTextEdit* txt備註 = nullptr;
    bool m_firstQuery = true;
    bool m_closeAsked = false;   // the exit key closes without the question
};

#pragma once
// The customer master: keeps 客戶資料, the parties the firm sells and delivers to, with the
// sub-record bar that opens their contacts, delivery points, experience notes, invoice notes, bank
// accounts, credit data and category discounts, and copies a customer under a new code.
#include "master/PartyForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frm客戶管理系統 : public PartyForm {
public:
    explicit frm客戶管理系統(QWidget* parent = nullptr);

    // The role filter of the query page: 0 "客 戶", 1 "廠 商", 2 "全 部".
    int roleFilter() const { return m_role; }

protected:
    int ShowRecord(const QString& key) override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    void FillRecordLists() override;
    void AddDefaults() override;
    void OnFirstActivation() override;
    void SaveRecord() override;
    void SaveCopy(const QString& newCode) override;
    void SubRecordClicked(const QString& key) override;
    QString QuickFindKey(db::Connection& c, const QString& name, const QString& code) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void EnterPrintMode() override;
    void FillQueryLists() override;
    void ApplyQueryOption(int index) override;
    void BuildQuerySql() override;
    PrintRequest ReadPrintRequest() override;
    RosterQuery PrintQuery(const PrintRequest& request) const override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    void SaveCustomer(bool copy, const QString& newCode);
    void LoadPhraseLists();
    void SalesmanEntered();
    void PickSalesman(QLineEdit* into, bool nameOnly);
    void ChooseRole(int index);
    void QueryLookup();

    QLineEdit* txt(const char* column) const;

    QComboBox *cbo收款方式 = nullptr, *cbo稅率別 = nullptr, *cbo等級 = nullptr, *cbo區域 = nullptr, *cbo客戶性質 = nullptr;
    QLabel* lbl業務員名稱 = nullptr;
    QPushButton* scmd業務員代號 = nullptr;
    QPlainTextEdit* txt經驗傳承 = nullptr;
    QCheckBox *chk客戶 = nullptr, *chk廠商 = nullptr;
    QPushButton* scmd查詢 = nullptr;
    QRadioButton* opt查詢[3] = {};
    int m_role = 2;
    QLineEdit* m_salesmanFilter = nullptr;   // txt列印範圍(2)
    QStringList m_collections, m_grades, m_natures;   // the phrase lists, read once per opening
};

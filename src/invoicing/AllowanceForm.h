#pragma once
// The window of allowances (Allowances.h): frm銷項折讓作業 for allowances the company grants on its
// issued invoices, frm進項折讓作業 for those its vendors grant. Lines are taken from the registered
// invoices by typing an invoice number (all its lines) or picking one line (F9); each line's amount,
// tax at 5 percent and total follow its quantity and price, the header's sums follow the lines.
// Numbered per month at the save.
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"
#include "invoicing/InvoiceFormParts.h"

class QLabel;
class QLineEdit;
class QPushButton;

class AllowanceForm : public DocumentForm {
public:
    explicit AllowanceForm(const PartySide& side);

    const PartySide& side() const { return m_side; }
    // The header's 合計, 稅額 and 總計: the sums of the lines.
    void UpdateHeaderTotals();
    // Appends the lines of the registered invoice `number` of the allowance's party.
    void LoadAllowanceInvoiceLines(const QString& number);

protected:
    void AddDefaults() override;
    void ShowDocument() override;
    void ReadDocument() override;
    int ShowRecord(const QString& key) override;
    bool CheckInput() override;
    void EnterAddMode() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    void buildRecordPage();
    void setUpGrid();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    void gridKeyDown(int& key);
    void recomputeLine(int row, int fromColumn, const QString& text);
    void keepLinesOfParty();
    int col(const char* heading) const;

    PartySide m_side;
    PartyField m_party;
    QString m_linesParty;   // a new allowance: the party last taken, against whose invoices the lines are
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_net = nullptr, *m_tax = nullptr, *m_total = nullptr;
    QPushButton *m_deleteLine = nullptr, *m_pick = nullptr;
    QueryBoxes* m_queryDates = nullptr;   // txt查詢內容(1), (2)
    RegisterPrintPage m_print;
};

// The picker of registered invoice lines for an allowance line: filtered by the beginning of the
// invoice number (the request's key, then the filter box) and the party (its partyCode); a choice hands back
// 發票號碼, 發票年月, 發票日期, 產品代號, 產品名稱, 合計, 稅額, 總計.
class AllowanceLinePicker : public LookupWindow {
public:
    explicit AllowanceLinePicker(const PartySide& side);
    QLineEdit* filterBox() const { return m_filter; }

protected:
    void LoadLookupList(const QString& key) override;

private:
    PartySide m_side;
    QLineEdit* m_filter = nullptr;
};

class frm銷項折讓作業 : public AllowanceForm {
public:
    frm銷項折讓作業() : AllowanceForm(kCustomerSide) {}
};

class frm進項折讓作業 : public AllowanceForm {
public:
    frm進項折讓作業() : AllowanceForm(kVendorSide) {}
};

class frm銷項折讓作業輔助視窗 : public AllowanceLinePicker {
public:
    frm銷項折讓作業輔助視窗() : AllowanceLinePicker(kCustomerSide) {}
};

class frm進項折讓作業輔助視窗 : public AllowanceLinePicker {
public:
    frm進項折讓作業輔助視窗() : AllowanceLinePicker(kVendorSide) {}
};

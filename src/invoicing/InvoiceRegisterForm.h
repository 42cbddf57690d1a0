#pragma once
// The window of a VAT register (InvoiceRegister.h): frm銷項發票作業 for the invoices the company
// issues, frm進項發票作業 for those it receives. One entry per invoice number and kind, its lines
// with products from the product master and amounts at the partner's tax rate, the query page, the
// register listing on the print page; the output register hands an invoice over to invoice issuing.
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"
#include "common/core/Text.h"
#include "invoicing/InvoiceFormParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class InvoiceRegisterForm : public DocumentForm {
public:
    explicit InvoiceRegisterForm(const PartySide& side);

    const PartySide& side() const { return m_side; }
    // The line sheet's amounts into 合計, 稅額 (at the partner's rate) and 總計.
    void RecomputeTotals();
    // The output register's 發票 button: the entry to invoice issuing.
    void HandOverToInvoiceIssuing();
    void PrintInvoiceDetailReport(bool preview);

protected:
    void AddDefaults() override;
    void ShowDocument() override;
    void ReadDocument() override;
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    bool CheckInput() override;
    void EnterAddMode() override;
    void EnterEditMode() override;
    void OnFirstActivation() override;
    db::KeyRange NavigationRange() const override;
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    PrintRequest ReadPrintRequest() override;

private:
    void showNoEntryKind();
    void buildRecordPage();
    void setUpGrid();
    void buildQueryBoxes();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    void partyTaken(double rateBefore);
    void gridKeyDown(int& key);
    void pickProduct(int row);
    void fillLineFromProduct(int row, const LookupChoice& product);
    bool dateEntered();   // false: refused, the cursor stays
    int col(const char* heading) const;

    PartySide m_side;
    PartyField m_party;
    QLineEdit *m_key = nullptr, *m_number = nullptr, *m_date = nullptr, *m_period = nullptr, *m_remark = nullptr,
              *m_net = nullptr, *m_tax = nullptr, *m_total = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton *m_deleteLine = nullptr, *m_pick = nullptr, *m_handOver = nullptr;
    RecordArray m_units;
    // query page: boxes txt查詢內容(1..3) and their captions
    QueryBoxes *m_queryDates = nullptr, *m_queryNumber = nullptr;   // txt查詢內容(1), (2); (3)
    RegisterPrintPage m_print;
};

#pragma once
// 電子發票作業: issuing, changing, voiding, deleting, searching and printing uniform invoices
// (UniformInvoice.h), with at most six lines typed, picked from the product master, taken over from
// the output invoice register or made from a customer's monthly billing. A new invoice is offered
// the next number of its period; the save hands the number out. Printed invoices show their header
// read-only; the void flag stays changeable.
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frm發票列印作業 : public DocumentForm {
public:
    frm發票列印作業();

    // Takes an invoice of the output invoice register: shows it when it is issued already,
    // otherwise starts a new invoice with that number, customer and lines. Opened on an invoice
    // number, the window takes it at its first activation.
    void TakeOverRegisterInvoice(const QString& registered);
    // An invoice for a delivery note (銷貨單號): the valid invoice issued for it already, or a new
    // one with the note's customer and its first four lines, the note's number kept with it.
    void StartInvoiceFromDeliveryNote(const QString& note);
    // The monthly billing of the customer for the month in txt請款年月 as the invoice's lines.
    void LoadMonthlyBillingLine();
    // Prints (or previews) the print page's selection, or the one invoice `number`.
    void PrintInvoices(bool preview, const QString& number);
    // The invoices not written off, as a preview or print.
    void ShowUnpaidInvoiceList(bool preview);
    // Recomputes 合計, 稅額 and 總計 from the lines and the tax controls.
    void ComputeInvoiceTotals();
    bool isEditable() const { return m_editable; }

protected:
    // DocumentForm / RecordForm
    void AddDefaults() override;
    void ShowDocument() override;
    void ReadDocument() override;
    int ShowRecord(const QString& key) override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void EnterOpeningMode() override;
    void EnterEditMode() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void FillQueryLists() override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    void buildRecordPage();
    void buildQueryExtras();
    void buildToolbarExtras();
    void setUpGrid();
    void fillLists();
    void setEditable(bool on);
    void resolveCustomer(bool fromButton);
    void applyCustomer(const QString& code, const QString& name, const QString& taxRate, const QString& taxMode);
    void applyTaxMode(const QString& taxMode);
    void pickProduct(int row);
    bool resolveProduct(int row, QString& text);
    void fillLineFromProduct(int row, const LookupChoice& product);
    void recomputeLineAmount(int row);
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    void gridKeyDown(int& key, Qt::KeyboardModifiers mods);
    void gridSelChange(int row, int col);
    void writeLines(const std::vector<std::vector<QString>>& lines);
    int col(const char* heading) const;

    QLineEdit *m_number = nullptr, *m_customer = nullptr, *m_date = nullptr, *m_period = nullptr, *m_remark[3] = {},
              *m_paidOn = nullptr, *m_billingMonth = nullptr, *m_deliveryNote = nullptr, *m_kind = nullptr;
    QLabel *m_customerName = nullptr, *m_time = nullptr, *m_net = nullptr, *m_tax = nullptr, *m_total = nullptr;
    QComboBox *m_taxKind = nullptr, *m_void = nullptr;
    QCheckBox *m_taxIncluded = nullptr, *m_paid = nullptr;
    QPushButton *m_customerButton = nullptr, *m_billingButton = nullptr, *m_deleteLine = nullptr, *m_pick = nullptr;
    // query page
    QueryBoxes *m_queryDates = nullptr, *m_queryUnused = nullptr;   // txt查詢內容(2), (3); (1)
    QComboBox *m_queryTaxKind = nullptr, *m_queryVoid = nullptr;
    QRadioButton* m_sort[4] = {};
    double m_customerTaxRate = 0;   // the chosen customer's invoice tax rate in percent

    bool m_editable = false;
    bool m_customerFound = false;   // the shown invoice's customer is on file
    QString m_proposed;   // the number add mode offered; the save hands the number out when it stays
    QList<QWidget*> m_headerFields;
};

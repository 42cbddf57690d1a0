#pragma once
// The invoice log windows (InvoiceLog.h): frm客戶發票登錄 and frm廠商發票登錄, one window switched by
// the side. Records in the order of their invoice numbers; the tax follows the net amount at the
// party's rate on Enter; the query page lists by number, party name or posting date within dates;
// the print page lists by number, invoice date or posting date.
#include "common/LookupWindow.h"
#include "common/RecordForm.h"
#include "invoicing/InvoiceFormParts.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class InvoiceLogForm : public RecordForm {
public:
    explicit InvoiceLogForm(const PartySide& side);
    const PartySide& side() const { return m_side; }

protected:
    int TakeHighestKey() override;
    void AddDefaults() override;
    int ShowRecord(const QString& key) override;
    void ForgetShownChoices() override;
    Record CollectRecord() const override;
    void ShowRecordFields(const Record& r) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void EnterPrintMode() override;
    PrintStatement PrintSelection(const PrintRequest& request) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    int reportChoice() const;
    void presetReport(int index);
    void chooseReport(int index);

    PartySide m_side;
    PartyField m_party;
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_posted = nullptr, *m_net = nullptr, *m_tax = nullptr,
              *m_total = nullptr, *m_remark = nullptr;
    QLineEdit* m_queryBoxes[4] = {};
    QLabel* m_queryCaptions[4] = {};
    QRadioButton* m_reports[3] = {};
};

class frm客戶發票登錄 : public InvoiceLogForm {
public:
    frm客戶發票登錄() : InvoiceLogForm(kCustomerSide) {}
};

class frm廠商發票登錄 : public InvoiceLogForm {
public:
    frm廠商發票登錄() : InvoiceLogForm(kVendorSide) {}
};

// The priced-line picker of invoice backfill: the customer's (request partyCode) lines without an
// invoice number and without received money whose billing number contains the request's key,
// leaving out the lines the caller holds (request exclude, "出庫單號|銷貨單號|銷貨序").
class frm銷貨輔助視窗_補填發票 : public LookupWindow {
public:
    frm銷貨輔助視窗_補填發票();

protected:
    db::Rows ReadList(const QString& key) override;
};

// Customers that still have priced lines without an invoice and without money received.
class frm客戶輔助視窗_補填發票 : public LookupWindow {
public:
    frm客戶輔助視窗_補填發票();

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};

// The priced-line pickers of the invoice registers: frm進貨輔助視窗_進項 (a vendor's purchase lines)
// and frm銷貨輔助視窗_銷項 (a customer's sales lines), the party in the request's partyCode, the
// lines held in its exclude (their KEY), the document number filter in the filter box.
class InvoiceLinePicker : public LookupWindow {
public:
    explicit InvoiceLinePicker(const PartySide& side);

protected:
    db::Rows ReadList(const QString& key) override;

private:
    PartySide m_side;
};

class frm進貨輔助視窗_進項 : public InvoiceLinePicker {
public:
    frm進貨輔助視窗_進項() : InvoiceLinePicker(kVendorSide) {}
};

class frm銷貨輔助視窗_銷項 : public InvoiceLinePicker {
public:
    frm銷貨輔助視窗_銷項() : InvoiceLinePicker(kCustomerSide) {}
};

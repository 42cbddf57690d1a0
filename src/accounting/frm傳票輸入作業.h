#pragma once
// The transfer voucher window: a voucher's lines, each with a debit and a credit side, typed with
// accounts from the chart (typed codes resolved, or picked in the account lookup), amounts and
// descriptions (or summary phrases), the debit and credit totals, approval, copy, query by number,
// account, description or amount within a date range, and printing on the two voucher forms.
// It opens on the voucher it is opened on, else on the one an account dialog last opened it on
// (gOpenVoucherId), else on the highest number.
#include "accounting/VoucherForm.h"

class QLineEdit;
class QPushButton;

class frm傳票輸入作業 : public VoucherForm {
public:
    explicit frm傳票輸入作業(QWidget* parent = nullptr);

protected:
    void RecalcTotals() override;
    void CheckVoucher(db::Connection& c, const DocumentModel& doc) override;
    void RemoveVoucher(db::Connection& c, const QString& number) override;
    DocumentModel CopyOf(const DocumentModel& doc, const QString& number, const QString& date) const override;
    void ReadDocument() override;
    void ShowDocument() override;
    void AddDefaults() override;
    void EnterOpeningMode() override;
    void BuildQuerySql() override;
    void RunQuery() override;
    void LookUpCell() override;
    bool IsClearableColumn(int col) const override;
    void PrintRecords(bool preview) override;

private:
    void endEdit(int row, int col, QString& text, bool& cancel);

    QLineEdit *m_source = nullptr, *m_debitTotal = nullptr, *m_creditTotal = nullptr;
    QPushButton* m_lookup = nullptr;
};

#pragma once
// The cash voucher windows: frm現金支出傳票 (cash payments, 現金支出資料) and frm現金收入傳票 (cash
// receipts, 現金收入資料) are this window with its kind. Each line names an account, its amount and
// a description; cash 1101 stands against the voucher's total (合計) and is added when the voucher
// prints. The print page prints the vouchers on the voucher form, or lists their lines by number
// or by date.
#include "accounting/VoucherForm.h"
#include "accounting/Vouchers.h"

class QLineEdit;
class QPushButton;

class frm現金支出傳票 : public VoucherForm {
public:
    explicit frm現金支出傳票(CashVoucherKind kind = CashVoucherKind::Payment, QWidget* parent = nullptr);

    CashVoucherKind kind() const { return m_kind; }

protected:
    void RecalcTotals() override;
    void ShowDocument() override;
    void ReadDocument() override;
    void CheckVoucher(db::Connection& c, const DocumentModel& doc) override;
    void RemoveVoucher(db::Connection& c, const QString& number) override;
    void ReportChosen(int index) override;
    void BuildQuerySql() override;
    void RunQuery() override;
    void LookUpCell() override;
    bool IsClearableColumn(int col) const override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    void endEdit(int row, int col, QString& text, bool& cancel);
    void fillAccount(int row, const LookupChoice& account);

    CashVoucherKind m_kind;
    QLineEdit* m_total = nullptr;
    QPushButton* m_lookup = nullptr;
};

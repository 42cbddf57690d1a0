#pragma once
// The account dialogs of automatic vouchers. The pricing windows (sales: caller kind "銷貨";
// intake: "進料") open frm會計科目 for the debit and credit account of their voucher; the payment
// write-off window frm付款銷帳作業 opens frm會計科目_付款 and the receipt window frm收款銷帳作業
// frm會計科目_銷帳 for their four accounts and their own account code. The caller opens the dialog on its document number (key) and its kind (mode) with itself
// as the host: the dialog reads the host's fields txt會計科目(i) and lbl科目名稱(i) (and
// txt會計科目代號), writes the chosen accounts back into them on "確 定", and shows the ID of the
// document's voucher, which "傳 票" opens in frm傳票輸入作業. The database is only read: the
// document and its voucher change when the caller saves.
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class frm會計科目 : public QDialog {
public:
    enum class Kind { Pricing, Payment, Receipt };
    // payment: the dialog of the payment write-off window (five rows, two voucher IDs).
    explicit frm會計科目(bool payment = false, const OpenRequest& request = {}, QWidget* parent = nullptr);
    // Receipt: the dialog of the receipt window (cheque, cash, allowance, credit and own account).
    frm會計科目(Kind kind, const OpenRequest& request, QWidget* parent = nullptr);

    // One account (會計科目, 科目名稱, 分類代號, 科目分類, 借貸); nothing when there is none.
    std::optional<LookupChoice> ReadAccountByCode(const QString& code);

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Row {
        QLineEdit* code = nullptr;
        QLabel* name = nullptr;
    };
    QString callerTag() const;
    void load();
    void findVouchers();
    void resolve(int row);
    void pick(int row);
    void confirm();
    void openVoucher();

    bool m_payment;   // five rows and two vouchers: payments and receipts
    bool m_receipt = false;
    FormHost* m_host;
    QString m_document;
    QString m_callerKind;   // kVoucherTagSales, kVoucherTagIntake
    bool m_loaded = false;
    std::vector<Row> m_rows;
    QLabel *m_voucher = nullptr, *m_cashedVoucher = nullptr;
};

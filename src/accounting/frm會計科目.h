#pragma once
// The account dialogs of automatic vouchers. The pricing windows (sales: caller kind "銷貨" and
// gSalesPricingForm; intake: "進料" and gIntakePricingForm) open frm會計科目 for the debit and
// credit account of their voucher; the payment write-off window frm付款銷帳作業 opens
// frm會計科目_付款 for its four accounts and its own account code. The caller hands over its
// document number in gSourceDocNo. The dialog reads the caller's fields txt會計科目(i) and
// lbl科目名稱(i) (and txt會計科目代號) by name, writes the chosen accounts back into them on
// "確 定", and shows the ID of the document's voucher, which "傳 票" opens in frm傳票輸入作業.
// The database is only read: the document and its voucher change when the caller saves.
#include "common/LookupWindow.h"
#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class frm會計科目 : public QDialog {
public:
    // payment: the dialog of the payment write-off window (five rows, two voucher IDs).
    explicit frm會計科目(bool payment = false, QWidget* parent = nullptr);

    // The kind of window opening the dialog (kVoucherTagSales, kVoucherTagIntake), before it is shown.
    void setCallerKind(const QString& kind) { m_callerKind = kind; }

    // One account (會計科目, 科目名稱, 分類代號, 科目分類, 借貸); nothing when there is none.
    std::optional<LookupChoice> ReadAccountByCode(const QString& code);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Row {
        QLineEdit* code = nullptr;
        QLabel* name = nullptr;
    };
    QWidget* caller() const;
    QString callerTag() const;
    void load();
    void findVouchers();
    void resolve(int row);
    void pick(int row);
    void confirm();
    void openVoucher();

    QString m_callerKind;
    bool m_payment;
    bool m_loaded = false;
    std::vector<Row> m_rows;
    QLabel *m_voucher = nullptr, *m_cashedVoucher = nullptr;
};

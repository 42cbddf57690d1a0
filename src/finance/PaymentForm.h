#pragma once
// The payment write-off window frm付款銷帳作業: one payment (PaymentDocument.h) to a vendor, written
// off against the vendor's unpaid priced lines in fml明細.
//
// Header: txt付款單號, txt廠商代號 + lbl廠商簡稱 (scmd廠商代號, lookup frm廠商輔助視窗_帳款), txt日期,
// txt支票金額, txt支票號碼, txt到期日, txt入帳銀行 (scmd入帳銀行), txt現金, lbl合計, txt請款年月
// (scmd確定請款年月 loads the open lines, scmd整批銷帳 spreads the total over them), txt備註
// (the invoice number; scmd發票號碼 opens frm發票金額), lbl收款未銷. Hidden: txt已兌現, the invoice
// amounts, txt會計科目代號 and the voucher accounts txt會計科目(0..3) / lbl科目名稱(0..3), which
// frm會計科目_付款 (Toolbar2 "會計科目") shows and changes.
// A stored payment keeps its vendor and month; its lines are never replaced by open lines. Lines
// whose allowance and write-off are both 0 are left out of the save. scmd沖帳金額 ("‧" beside the
// write-off total) makes the write-off total the cheque amount.
// The query page: payment number, vendor code or short name (each within a date range), a date
// range, invoice number, cheque number or the purchase number of a line; newest first. Coming back
// to it without an add or edit in between brings back the conditions last run.
#include "common/DocumentForm.h"
#include "report/PrintRequest.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PaymentForm : public DocumentForm {
public:
    PaymentForm();

    // Grid columns (1-based), in the order of the line table.
    enum Column {
        kMonth = 1, kPurchase, kIntake, kPurchaseLine, kCode, kName, kBasis, kDue, kPaidBefore, kUnpaid, kAllowance,
        kAllowanceTax, kPaid, kInvoice, kRemark, kStored, kStoredPaid, kStoredAllowance, kStoredTax, kRow, kNumber
    };

    // The vendor's unpaid lines of the month in txt請款年月 into the grid; the due date from the
    // vendor's payment days.
    void LoadOpenItems();
    // The total (cash + cheque) spread over the lines, returns first.
    void SpreadTotal();
    void ReadDocument() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    // The print request of the print page: 0 check list, 1 listing, 2 sign-back form.
    int reportChoice() const;
    PrintRequest printRequest() const;

protected:
    void EnterOpeningMode() override { EnterEditMode(); }
    void AddDefaults() override;
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    // The vouchers and the vendor, read with the payment.
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    int TakeHighestKey() override;
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool CheckInput() override;
    void DeleteRecord(const QString& key) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;

private:
    void clearShownLabels();
    void buildRecordPage();
    void enterVendor();
    void chooseVendor(const QStringList& vendor);
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    void retotal();
    void openAccounts();
    // The strip under the grid: the priced line under the cursor, read when the cursor comes onto
    // another line; `read`, when given, is the first line's priced line as read with the payment.
    void showLineAmounts(const db::Rows* read = nullptr);
    // The invoice total against lbl合計; withTotal also shows the invoice total itself.
    void showInvoiceDifference(bool withTotal = true);
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void chooseReport(int choice);
    // A cashed cheque refuses a change or a delete before anything is asked.
    bool refusedAsCashed();

    QLineEdit *m_number = nullptr, *m_vendor = nullptr, *m_date = nullptr, *m_cheque = nullptr, *m_chequeNo = nullptr,
              *m_due = nullptr, *m_bank = nullptr, *m_cash = nullptr, *m_month = nullptr, *m_remark = nullptr,
              *m_cashed = nullptr, *m_bankAccount = nullptr;
    QLineEdit* m_invoice[3] = {};
    QLineEdit* m_accounts[4] = {};
    QLabel* m_accountNames[4] = {};
    QLabel *m_vendorName = nullptr, *m_phone = nullptr, *m_days = nullptr, *m_total = nullptr, *m_open = nullptr,
           *m_booked = nullptr, *m_cashedMark = nullptr, *m_paidTotal = nullptr;   // lbl銷帳合計, lbl沖帳合計
    QLabel* m_sums[7] = {};
    QLabel* m_vouchers[2] = {};    // lbl傳票號碼 (付款), lbl傳票號碼2 (付兌)
    QLabel* m_voucherCaptions[2] = {};   // lbl傳票號碼1, lbl傳票號碼3
    QLabel* m_lineAmounts[3] = {}; // lbl小計, lbl稅額, lbl稅後金額 of the line under the cursor
    QLabel *m_invoiceTotal = nullptr, *m_invoiceDifference = nullptr;   // lbl發票合計, lbl折讓金額
    QString m_shownLine;   // 應付合計, 已付合計, 未付合計, 折讓合計, 折讓稅額, 沖帳合計2, 總未付款
    QPushButton *m_vendorButton = nullptr, *m_load = nullptr, *m_spread = nullptr, *m_bankButton = nullptr,
                *m_invoiceButton = nullptr, *m_delete = nullptr;
    QString m_paymentDays;
    QRadioButton* m_reports[3] = {};
    QRadioButton* m_ranges[2] = {};
    QLineEdit* m_printBoxes[6] = {};
    // txt查詢內容(1..3): the end date of the date option, the date range of the first three.
    QueryBoxes* m_queryDates = nullptr;
    bool m_vendorFound = false;   // the shown payment's vendor is in the vendor master
    QWidget *m_vendorRow = nullptr, *m_bankRow = nullptr;
};

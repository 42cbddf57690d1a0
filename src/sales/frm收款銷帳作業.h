#pragma once
// The receipt window: what a customer paid (cash, one cheque) written off against the customer's
// open priced lines. A new receipt takes the open items of the chosen customer (and billing month,
// invoice number) into the write-off grid, where the clerk enters per line the write-off, the
// allowance and its tax (at the customer's rate), or lets 整批銷帳 spread the receipt total; the
// customer's cash discount is spread as allowance from the last line up. Lines without amounts are
// not stored. The save and delete are ReceiptDocument's; the voucher accounts are chosen in
// frm會計科目_銷帳 (Toolbar2 "會計科目"). A stored receipt cannot change its customer or lines.
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"
#include "sales/ReceiptDocument.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

class frm收款銷帳作業 : public DocumentForm {
public:
    frm收款銷帳作業();

    // Loads the open items of the customer in txt客戶代號 (the month and invoice number when
    // given) into the grid, then the totals and the cash discount.
    void LoadOpenItems();
    // Recomputes the totals under the grid and the receipt's 合計 and 收款未銷.
    void RecomputeWriteOffTotals();
    // 整批銷帳: spreads the receipt total over the lines.
    void BatchWriteOff();
    // Spreads the customer's cash discount over the lines as allowance.
    void ApplyCashDiscount();
    // The print page's report: the check list (0) or the listing (1).
    void PrintReceiptReport(bool preview);

protected:
    void AddDefaults() override;
    void ShowDocument() override;
    void ReadDocument() override;
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    bool CheckInput() override;
    void EnterAddMode() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void DeleteRecord(const QString& key) override;
    // A stored receipt: the highest number in mode "修改".
    void EnterOpeningMode() override { RecordForm::EnterOpeningMode(); }
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

private:
    void clearShownLabels();
    void buildRecordPage();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void setUpGrid();
    int col(const char* heading) const;
    double cell(int row, const char* heading) const;
    void setCell(int row, const char* heading, double value);
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    // The priced line's amounts of the line at `row`, read, or taken from `known` when they were.
    void showPricedLineAmounts(int row, const db::Rows* known = nullptr);
    // The read of the priced line of the line at `row`; nullopt when the row names no sale.
    std::optional<db::Command> pricedLineRead(int row) const;
    // The vouchers, the customer and the first line's priced line, read with the receipt.
    std::vector<db::Command> ReadsWithDocument(const QString& number) const override;
    void customerChanged();
    void monthChanged();
    void resolveTypedCustomer();
    void chooseCustomer();
    void takeCustomer(const ReceiptCustomer& customer);
    void openAccounts();
    void chooseReport(int index);
    std::vector<WriteOffAmounts> lineAmounts() const;
    void setLineAmounts(const std::vector<WriteOffAmounts>& lines, bool allowances, bool writeOffs);

    QLineEdit *m_number = nullptr, *m_customer = nullptr, *m_date = nullptr, *m_cheque = nullptr, *m_chequeNo = nullptr,
              *m_due = nullptr, *m_bankIn = nullptr, *m_chequeBank = nullptr, *m_cash = nullptr, *m_month = nullptr,
              *m_drawer = nullptr, *m_invoice = nullptr, *m_remark = nullptr, *m_discountRate = nullptr,
              *m_collected = nullptr, *m_cashed = nullptr, *m_ownAccount = nullptr;
    QLineEdit* m_accounts[4] = {};
    QLabel* m_accountNames[4] = {};
    QLabel *m_customerName = nullptr, *m_total = nullptr, *m_unapplied = nullptr, *m_booked = nullptr,
           *m_collectedMark = nullptr, *m_cashedMark = nullptr, *m_voucherCaption = nullptr, *m_voucher = nullptr,
           *m_cashedVoucherCaption = nullptr, *m_cashedVoucher = nullptr, *m_discount = nullptr;
    QLabel* m_sums[7] = {};        // 應收 已收 未收 折讓 折讓稅額 沖帳 總未收款
    QLabel* m_writtenOff = nullptr;   // lbl沖帳合計
    QLabel* m_priced[3] = {};      // lbl小計 lbl稅額 lbl稅後金額
    QWidget* m_discountPanel = nullptr;
    QCheckBox* m_outOfTown = nullptr;
    QPushButton *m_customerButton = nullptr, *m_loadButton = nullptr, *m_bankInButton = nullptr,
                *m_chequeBankButton = nullptr, *m_deleteLine = nullptr, *m_pick = nullptr, *m_batch = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    double m_taxRate = 0;
    bool m_filling = false;
    QString m_shownLine;

    // query page
    QLineEdit* m_queryBoxes[4] = {};
    QLabel* m_queryCaptions[4] = {};

    // print page
    QRadioButton* m_reports[2] = {};
    QRadioButton* m_ranges[3] = {};
    QLineEdit* m_printBoxes[6] = {};
    QWidget* m_bankRow = nullptr;
};

// Customers with open items, by code, short name (contained) or index code (equal); all of them
// when none matches. Hands back 客戶代號, 客戶簡稱, 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 現金折扣.
class frm客戶輔助視窗_帳款 : public LookupWindow {
public:
    frm客戶輔助視窗_帳款();

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};

// The bank accounts recorded for one customer (the request's partyCode): 銀行名稱, 帳號.
class frm銀行輔助視窗_客戶 : public LookupWindow {
public:
    frm銀行輔助視窗_客戶();

protected:
    db::Rows ReadList(const QString& key) override;
};

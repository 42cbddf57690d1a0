#pragma once
// The intake pricing window frm進料入庫作業 (wide layout frm進料入庫作業1: the same class with
// `wide`): one intake document (IntakeDocument.h) of a vendor, its priced lines in fml明細.
//
// Header: txt入庫單號, txt入庫日期, txt廠商代號 + lbl廠商簡稱 (scmd廠商代號), cbo倉別, cbo單別,
// txt付款年月, txt發票稅率, txt備註, chk審核; the totals txt總計, txt稅額, txt稅後金額 and the paid
// total txt已付金額 follow the lines; the voucher accounts txt會計科目(0..1) / lbl科目名稱(0..1)
// are changed in frm會計科目 (cmd會計科目), which the window hosts.
// Enter on the vendor (code, short name or index code of a vendor with open purchase lines) sets
// the payment month and the tax rate and adds every open purchase line of the vendor, priced from
// the vendor's list. A paid line is read-only. scmd未入庫查詢 (add mode) takes a vendor with open
// purchase lines, its tax rate and the current payment month, without adding lines. Toolbar2: 廠商
// (the vendor master), 整批調整 (frm整批調整), 紙品 (the product of the active line), 會計科目.
// The query page filters by vendor (txt查詢(0), scmd廠商查詢) and payment month (txt查詢(1), this
// month on every entry), and by chk未審核, chk議價查詢, chk未填發票 and chk未請款.
#include "common/DocumentForm.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class IntakeForm : public DocumentForm {
public:
    explicit IntakeForm(bool wide = false);

    // Grid columns (1-based), as the line table holds them.
    enum Column {
        kPurchase = 1, kPurchaseLine, kKind, kCode, kName, kBasis, kLength, kWidth, kReamWeight, kSizeUnit, kReams, kSheets,
        kCount, kPoundPrice, kListPrice, kDiscount, kUnitPrice, kUnit, kPricingUnit, kPick, kSubtotal, kTax, kTotal,
        kInvoice, kConfirmed, kPaid, kItem, kItemName, kItemBasis, kItemLength, kItemWidth, kItemUnit, kItemCount,
        kItemRemark, kOwnLine, kOwnNumber, kNegotiated, kNegotiatedNote
    };

    // Adds the open purchase lines of the vendor in txt廠商代號 not yet in the grid.
    void BulkAddOpenLines();
    void ReadDocument() override;

protected:
    void AddDefaults() override;
    // The window opens in 修改 on the highest document (or the one asked for).
    void EnterOpeningMode() override { EnterEditMode(); }
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void EnterQueryMode() override;
    // The query page in one of its modes: 查詢 (查詢1, by vendor), 查詢1 (查詢2) or 查當日.
    void EnterQueryModeAs(const QString& mode);
    void RunQuery() override;

private:
    void buildRecordPage();
    void buildQueryDates();
    void BuildQueryPageControls() override;
    void enterVendor();
    void setVendor(const QString& code, const QString& name, const QString& month, const QString& rate);
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    // The list-price dialog of a line priced per ream or sheet (its ▼ cell).
    void pickListPrice(int row);
    void pickPurchaseLine();
    // The vendor's open purchase lines not in the grid (only the one of 進貨單號 + 進貨序 `onlyLine`
    // when given) appended; their count, -1 after a failure.
    int appendOpenLines(const QString& onlyLine);
    void writeLine(int row, const DocumentValues& line);
    // A product typed into a line without a purchase: its data and the vendor's price. False when
    // no product was found or chosen.
    bool enterProduct(int row, QString& text);
    void retotal();
    void lockPaidLines();
    void openAccounts();
    void buildToolbar2(QBoxLayout* page);
    void buildQueryChecks();
    void buildQueryModes();

    bool m_wide;
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_vendor = nullptr, *m_month = nullptr, *m_rate = nullptr,
              *m_remark = nullptr, *m_subtotal = nullptr, *m_tax = nullptr, *m_total = nullptr, *m_paid = nullptr;
    QLineEdit* m_accounts[2] = {};
    QLabel* m_accountNames[2] = {};
    QLabel* m_vendorName = nullptr;
    QComboBox *m_warehouse = nullptr, *m_kind = nullptr;
    QCheckBox* m_approved = nullptr;
    QLineEdit* m_queryBoxes[3] = {};   // txt查詢內容(1) the paper of the vendor option, (2) and (3) the dates
    QPushButton *m_vendorButton = nullptr, *m_delete = nullptr, *m_accountButton = nullptr, *m_notReceived = nullptr;
    QCheckBox* m_queryChecks[4] = {};   // 未審核, 議價, 未填發票, 未請款
    QLineEdit* m_queryFilters[2] = {};  // txt查詢(0) 廠商, txt查詢(1) 年月
    QAction *m_search = nullptr, *m_search1 = nullptr, *m_today = nullptr;
    QString m_queryMode;   // the query page's mode, which orders its list
};

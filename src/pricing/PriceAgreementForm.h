#pragma once
// The price-agreement windows frm客戶價格資料 and frm廠商價格資料 (PriceAgreement.h): one design over
// two kinds of party. Record page: txt流水單號, the party (txt客戶代號 / txt廠商代號, the lookup
// scmd客戶代號 / scmd廠商代號, lbl客戶簡稱 / lbl廠商簡稱), txt有效日期1 ～ txt有效日期2, scmd顯示資料
// (fills the grid with every product at its list price) and the grid fml明細 (紙品代號, 紙品名稱, 長度,
// 寬度, 基重, 價格, 單位 and, for customers, 近期交貨日) with scmd輔助 (product pick), scmd刪除 and
// 複製 (frm複製價格資料); the toolbar key 明細查詢 finds a product's line. Only 價格 is typed. Opens in 修改 on the highest number.
#include "common/DocumentForm.h"
#include "pricing/PriceAgreement.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

class PriceAgreementForm : public DocumentForm {
public:
    PriceAgreementForm(const AgreementParty& party, const QString& formName, const QString& caption);

    enum Column { kCode = 1, kName, kLength, kWidth, kWeight, kPrice, kUnit, kDelivery };
    static constexpr int kNewAgreementRows = 100;   // the sheet's rows in 新增 until the fill

    const AgreementParty& party() const { return m_party; }
    // 顯示資料: the header checked, then every product at its list price.
    void ShowProductLines();
    // 複製: the dialog, then a new agreement of the grid's lines.
    void CopyShownAgreement();
    // 明細查詢: the line of a product asked for by code or name.
    void FindProductLine();
    void ReadDocument() override;

protected:
    void EnterOpeningMode() override { EnterEditMode(); }
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    int ShowRecord(const QString& key) override;
    bool CheckInput() override;
    void ShowDocument() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void EnterQueryMode() override;
    void EnterPrintMode() override;
    void RunQuery() override;
    PrintStatement PrintSelection(const PrintRequest& request) override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    void buildRecordPage();
    void buildQueryDates();
    bool checkHeader(bool withNumber);
    void focusProblem(AgreementField field);
    void enterParty();
    void chooseParty();
    void pickProduct();
    void endCellEdit(int row, int col, QString& text, bool& cancel);

    const AgreementParty& m_party;
    QLineEdit *m_number = nullptr, *m_partyCode = nullptr, *m_date1 = nullptr, *m_date2 = nullptr;
    QLabel* m_partyName = nullptr;
    QPushButton *m_partyButton = nullptr, *m_fill = nullptr, *m_pick = nullptr, *m_delete = nullptr;
    QAction* m_copy = nullptr;   // Toolbar2's key 複製
    QWidget* m_findKey = nullptr;
    bool m_agreementShown = false;
    QLineEdit* m_queryDates[2] = {};
};

class frm客戶價格資料 : public PriceAgreementForm {
public:
    frm客戶價格資料() : PriceAgreementForm(CustomerAgreements(), QStringLiteral("frm客戶價格資料"), QStringLiteral("客戶價格資料")) {}
};

class frm廠商價格資料 : public PriceAgreementForm {
public:
    frm廠商價格資料() : PriceAgreementForm(VendorAgreements(), QStringLiteral("frm廠商價格資料"), QStringLiteral("廠商價格資料")) {}
};

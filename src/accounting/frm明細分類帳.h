#pragma once
// The subsidiary ledger print dialog (LedgerPrintDialog) with the layout choice sopt選擇報表
// ("表1" from the opening balance, "表2" from zero) and ssc轉Excel檔, which writes the ledger of the
// range into a workbook (frm明細分類帳轉Excel) without the date check.
#include "accounting/LedgerPrintDialog.h"

class QRadioButton;

class frm明細分類帳 : public LedgerPrintDialog {
public:
    frm明細分類帳();

    QRadioButton* layoutOption(int i) const { return m_option[i]; }
    void ChooseLayout(int i);

protected:
    LedgerStatement Selection(const LedgerRange& r) const override;
    std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) override;
    void Output(bool preview, const QString& target, const PrintRequest& request) override;

private:
    QRadioButton* m_option[2] = {};
};

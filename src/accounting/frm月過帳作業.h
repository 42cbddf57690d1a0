#pragma once
// The month posting window: one posting voucher per month (PostingVoucherType), keyed by the month
// the user types in txt過帳年月, dated txt日期, its lines in fml明細 ("代號", "借方科目", "金額",
// "代號", "貸方科目", "金額"), the totals txt借方金額 and txt貸方金額. scmd顯示資料 proposes the
// month's lines from its debit and credit totals per account; lines change only through that
// proposal, the account lookup (F9, scmd輔助) and line deletion (scmd刪除): typing in the grid is
// refused. The query page lists the lines of the vouchers dated within a range by month or by
// account; the print page prints the chosen vouchers as transfer vouchers (rpt傳票 / rpt傳票1).
#include "common/DocumentForm.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class frm月過帳作業 : public DocumentForm {
public:
    frm月過帳作業();

    // scmd顯示資料: the proposal of the typed month replaces the grid's lines.
    void ProposePostingLines();
    // The totals of the lines into txt借方金額 and txt貸方金額.
    void SumPostingLines();
    void ReadDocument() override;

protected:
    void EnterOpeningMode() override { EnterEditMode(); }
    void AddDefaults() override;
    void ShowDocument() override;
    void SaveRecord() override;
    void BuildQuerySql() override;
    void BuildQueryPageControls() override;
    void EnterQueryMode() override;
    void RunQuery() override;
    void ApplyQueryOption(int index) override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;
    bool FormKeyDown(QKeyEvent* e) override;

private:
    void gridKeyPress(int& key);
    void gridKeyDown(int& key, Qt::KeyboardModifiers mods);
    void gridEndEdit(int row, int col, QString& text, bool& cancel);
    void lookupAccount();
    // The grid holds 100 rows for a blank voucher and exactly the lines of a shown or proposed one.
    void fitRowsToLines();
    void buildQueryDates();
    void buildPrintOptions();

    QLineEdit *m_month = nullptr, *m_date = nullptr, *m_debit = nullptr, *m_credit = nullptr;
    QLineEdit* m_queryDate[2] = {};
    bool m_queryEntered = false;       // the query page was shown once
    bool m_accountOptionAfresh = false;   // the next search sets the account option up again
    QPushButton *m_lookup = nullptr, *m_delete = nullptr, *m_propose = nullptr;
    QRadioButton* m_layout[2] = {};
    QRadioButton* m_printer[2] = {};
};

#pragma once
// The invoice backfill window (BackfillDocument.h): a customer chosen in a new document brings all
// of its priced lines without an invoice number and without money received into the grid; lines are
// removed with 明細刪除 or taken one by one from the picker (F9, or a billing number typed in the
// first column); the totals follow the lines, a return counting negative. Opens in add mode.
#include "common/DocumentForm.h"
#include "invoicing/InvoiceFormParts.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm補填發票號碼 : public DocumentForm {
public:
    frm補填發票號碼();

    // The customer's uninvoiced lines into the grid (the lines shown before are replaced).
    void LoadUninvoicedLines();
    // 合計, 稅額, 總計: the signed sums of the lines.
    void RecomputeTotals();

protected:
    void AddDefaults() override;
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    bool CheckInput() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;
    // The print key and F4 open nothing; the print page, reached only by the back buttons'
    // switch between the query and print pages, prints nothing.
    void EnterPrintMode() override {}
    void PrintRecords(bool) override {}

private:
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void lineAmountEntered(int row, int col, QString& text);
    void buildPage();
    int col(const char* heading) const;
    void pickLine(const QString& filter);
    void chooseTypedCustomer();
    void takeCustomer(const QStringList& customer);
    QStringList heldLines() const;

    PartyField m_party;
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_month = nullptr, *m_taxId = nullptr, *m_invoice = nullptr,
              *m_net = nullptr, *m_tax = nullptr, *m_total = nullptr;
    QPushButton *m_deleteLine = nullptr, *m_pick = nullptr;
    QueryBoxes* m_queryBoxes = nullptr;   // txt查詢內容(1..3)
};

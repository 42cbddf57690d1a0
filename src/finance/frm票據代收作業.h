#pragma once
// The cheque collection slips: the slip's date and bank, and the cheques on it marked "V" in 代收
// (a new slip lists the candidate cheques, a stored one its own; 明細新增 adds one more; a click on
// the cell marks or unmarks one, 全選 marks them all; Toolbar2's 整批, once confirmed in
// frm整批代收, marks the unmarked ones).
// The query page lists the slips' cheque lines by slip number, receipt number or customer (each
// within a range of slip dates), cheque number or due dates, ordered by opt排序.
#include "common/DocumentForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

class frm票據代收作業 : public DocumentForm {
public:
    explicit frm票據代收作業(QWidget* parent = nullptr);

    void ReadDocument() override;
    // A new slip's lines: the candidate cheques, unmarked, the first screenfuls at once,
    // the rest as the user scrolls down to them, or whole before an action that needs every line.
    void LoadCandidateCheques();
    // Reads the candidates not yet on the grid.
    void ReadRemainingCandidates();
    void MarkAll();
    // 明細新增: one cheque chosen in the picker among those not on the grid, added unmarked.
    void AddChequeLine();
    // Toolbar2 整批: every unmarked line marked once frm整批代收 is confirmed; "無相關資料!" when none was.
    void MarkInBulk();

protected:
    bool CheckInput() override;
    bool ConfirmUpdate() override;
    void ShowDocument() override;
    int ShowRecord(const QString& key) override;
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    void BuildQueryPageControls() override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;
    std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request) override;

private:
    int col(const char* heading) const;
    void appendCheques(const std::vector<db::Row>& cheques);
    void readCandidatesTo(int lines);
    void readCandidatesShown();
    // Bank code, name, account number and account code into the header (the account when given).
    void takeBank(const QStringList& bank);
    bool takeTypedBankCode();
    QString accountName(const QString& code);
    // The account's name and the candidate cheques of a new slip, read together.
    void showAccountAndCandidates(const QString& account);
    void showFirstCandidates(const db::Rows& rows);
    // With every candidate read, the grid holds its lines and no row more (one when it has none),
    // so that the cursor stays on the lines; while candidates remain it keeps room to scroll on.
    void fitRowsToLines();

    bool m_moreCandidates = false;          // the grid does not show every candidate yet
    std::optional<db::Row> m_lastCandidate;   // the last one it shows
    bool m_readingCandidates = false;

    QLineEdit *txt代收單號, *txt代收日期, *txt銀行代號, *txt銀行名稱, *txt帳號, *txt會計科目代號;
    QueryBoxes* m_queryDates = nullptr;
    QPushButton* scmd客戶查詢 = nullptr;
    QPushButton *scmd銀行代號 = nullptr, *scmd輔助 = nullptr;
    QLabel* lbl科目名稱 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QRadioButton* opt排序[3] = {};
    bool m_bankAsked = false;   // the save's checks asked about the deposit banks
    bool m_bankCodeTyped = false;   // the bank code box holds what was typed, not a bank taken
    QString m_storedBankCode;       // the bank code of the stored slip on show
};

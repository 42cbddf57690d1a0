#pragma once
// VoucherForm: what the transfer voucher window and the cash voucher windows share on top of the
// document window: the approval lock, the voucher save (add, update, renumber, copy) with its checks
// before the question, the copy button (Toolbar2 "複製") with frm複製資料1, the query page with a
// condition and a date range (txt查詢內容(0), (2), (3)), and the print page's report, printer and
// full-sheet options above the print range.
//
// The approval lock: a voucher shown (or last saved) approved whose 審單 box is still ticked can be
// neither saved nor deleted; unticking the box lifts it for the voucher shown.
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"
#include "common/core/Document.h"
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolBar;
enum class VoucherPrintKind;

class VoucherForm : public DocumentForm {
public:
    struct Traits {
        QString numberName;      // the number in the messages: 單號 / 傳票單號
        QString dateMessage;     // the invalid-date message of the save
        bool cashKind = false;   // after a save: a new voucher leaves the window ready for the next one,
                                 // a renumbered one moves to the first voucher
    };

    VoucherForm(const DocumentType& type, const Traits& traits, QWidget* parent = nullptr);
    ~VoucherForm() override;

    QToolBar* copyToolbar() const { return m_toolbar2; }   // Toolbar2
    bool isCopyEnabled() const;
    // "1" or "0": the approval box when the voucher was shown or last saved; "" in add mode.
    QString approvedAtDisplay() const { return m_approvedAtDisplay; }
    bool isLocked() const;

    // The query condition boxes txt查詢內容(i), i = 0 .. 3 (1 is hidden and unused).
    QLineEdit* queryBox(int i) const;
    int reportChoice() const { return m_report; }
    bool dotMatrix() const;
    bool fullSheet() const;

protected:
    // ---- set-up (derived constructor) ----------------------------------------------------------
    // The approval box chk審單 and the boxes the window keeps itself (totals): kept out of the
    // clearing and unlocking of the inputs.
    void setApprovalBox(QCheckBox* box);
    // Boxes the window fills itself, kept out of the page's clearing (the totals RecalcTotals keeps,
    // a read-only source reference): emptied with the page when a display shows no voucher or edit
    // mode finds none.
    void setKeptBoxes(const QList<QLineEdit*>& boxes) { m_keptBoxes = boxes; }
    // The report choices of the print page (sopt選擇報表) and whether the printer options show for
    // every choice (else only for the last one).
    void setReportChoices(const QStringList& captions, bool printerAlways);

    // ---- supplied by the window --------------------------------------------------------------
    // Recomputes the total boxes from the grid.
    virtual void RecalcTotals() = 0;
    // What the save would refuse (RuleViolation), read-only.
    virtual void CheckVoucher(db::Connection& c, const DocumentModel& doc) = 0;
    // Deletes the stored voucher in one transaction.
    virtual void RemoveVoucher(db::Connection& c, const QString& number) = 0;
    // The copy of the window's voucher as a new one under `number` dated `date`.
    virtual DocumentModel CopyOf(const DocumentModel& doc, const QString& number, const QString& date) const;
    // After a report choice was clicked (print page).
    virtual void ReportChosen(int index) { Q_UNUSED(index); }

    // ---- the pattern ---------------------------------------------------------------------------
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    int TakeHighestKey() override;
    int ShowRecord(const QString& key) override;
    void ReadDocument() override;
    void ShowDocument() override;
    void AddDefaults() override;
    void EnterAddMode() override;
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    void EnterOpeningMode() override { EnterEditMode(); }
    void EnterQueryMode() override;
    void ApplyQueryOption(int index) override;
    void RunQuery() override;

    // Prints or previews the vouchers of the print range on the voucher form `title` (轉帳傳票,
    // 現支傳票, 現收傳票; the second form of the transfer voucher with `secondForm`):
    // "查無任何資料!" when the range holds none, "印表錯誤" on a failure.
    void printVoucherForms(VoucherPrintKind kind, const QString& title, bool secondForm, bool preview);
    // Saves the window's voucher (copy: under the copy dialog's number and date).
    void saveVoucher(bool copy, const QString& copyNumber = {}, const QString& copyDate = {});
    void setCopyEnabled(bool on);
    void chooseReport(int index);
    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* dateBox() const { return m_date; }
    QCheckBox* approvalBox() const { return m_approval; }
    const Traits& traits() const { return m_traits; }

    // Grid helpers: the account of `code` (會計科目, 科目名稱, 分類代號, 科目分類, 借貸; nothing when
    // there is none; a failure reported under 依會計科目取得科目名稱錯誤); the active cell moved once
    // the key has been handled.
    std::optional<LookupChoice> ReadAccountByCode(const QString& code);
    void moveActiveCellLater(int row, int col);
    // An account code ending its edit in the grid: more than 10 bytes is cut, with the message
    // (false); a code without an account opens the account lookup (false and `cancel` when it is
    // left). Else `text` is the code, and the account is returned.
    std::optional<LookupChoice> takeAccountCode(QString& text, bool& cancel);
    // A lookup of the line grid, opened with `key`; the summary lookup opens with the search text
    // the window's previous lookup was given.
    std::optional<LookupChoice> lookUp(const QString& form, const QString& key);
    std::optional<LookupChoice> lookUpSummary() { return lookUp(QStringLiteral("frm摘要輔助視窗"), m_lastLookupKey); }
    // An amount ending its edit as `formatted`: more than 10 bytes typed is cut, with the message
    // (false); else `text` becomes `formatted`.
    bool fitAmount(QString& text, const QString& formatted);
    // An amount cell as the totals and the save's checks count it: its number, 0 for a text that is
    // no number ("1-2", "5-", "-"), which an amount cell keeps as typed.
    static double CellAmount(const QString& text);
    // `doc` with each of the lines' `amounts` that is no number counted as 0, for the checks; the
    // voucher is stored as typed.
    static DocumentModel WithCellAmounts(const DocumentModel& doc, const QStringList& amounts);
    // The grid's keys (sheetKeyDown): below an empty row none acts (a typed character goes on to
    // be refused with its message); F9 looks up the active cell, F2 does nothing and Delete empties
    // a cell of a clearable column.
    void gridKeyDown(int& key, Qt::KeyboardModifiers mods);
    // The lookup of the active cell (F9 and the 輔助 button).
    virtual void LookUpCell() {}
    // The columns whose cells Delete empties.
    virtual bool IsClearableColumn(int col) const { Q_UNUSED(col); return false; }

    // Set up by the derived constructor after setNumberBox / setDateBox.
    void setVoucherBoxes(QLineEdit* number, QLineEdit* date);

    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;

private:
    void buildReportChoices();
    void copyVoucher();
    void choosePrinter(int index);
    void clearKeptBoxes();

    Traits m_traits;
    QLineEdit *m_number = nullptr, *m_date = nullptr;
    QCheckBox* m_approval = nullptr;
    QList<QLineEdit*> m_keptBoxes;
    QString m_approvedAtDisplay;
    QToolBar* m_toolbar2 = nullptr;
    QAction* m_copy = nullptr;
    bool m_firstQuery = true;
    bool m_voucherShown = false;   // the last display put a stored voucher on the page
    QString m_rememberedCondition;   // txt查詢內容(0) at the last run
    QString m_lastLookupKey;
    QueryBoxes* m_queryDates = nullptr;   // txt查詢內容(1) .. (3)
    std::vector<QRadioButton*> m_reports;
    QRadioButton* m_printers[2] = {};
    QWidget* m_printerPanel = nullptr;
    QCheckBox* m_fullSheet = nullptr;
    int m_report = 0;
    bool m_printerAlways = true;
    QStringList m_reportCaptions;
};

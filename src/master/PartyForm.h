#pragma once
// PartyForm: what the customer and vendor windows add to the record pattern alike: the price-list
// key 牌價 in Toolbar1, the sub-record bar Toolbar2 with its marks, the quick-find frame on the
// record page, the report choice of the print page, and the copy through the copy dialog.
#include "common/RecordForm.h"
#include "master/PartyRules.h"

class QBoxLayout;
class QFrame;
class QLineEdit;
class QRadioButton;
class QToolButton;

class PartyForm : public RecordForm {
public:
    QWidget* subRecordBar() const { return m_subBar; }                   // Toolbar2
    QToolButton* subRecordButton(const QString& key) const;
    // The chosen report: 0 "簡易報表", 1 "詳細報表".
    int reportChoice() const { return m_reportChoice; }
    void chooseReport(int index);

    void EnterAddMode() override;
    void EnterEditMode() override;
    void OpenRecordForEdit(const QString& key) override;
    PrintStatement PrintSelection(const PrintRequest& request) override;

protected:
    explicit PartyForm(QWidget* parent = nullptr);

    // The key 牌價 after 刪除: opens `chooserName` on the shown code.
    void addPriceKey(const QString& chooserName);
    // The sub-record bar: buttons named by their keys, captions where given ("MEMO" -> "特別注意"),
    // and a red mark under the buttons of `marks` ({key, "lne…"}).
    QWidget* buildSubRecordBar(const QList<QPair<QString, QString>>& keysAndCaptions,
                               const QList<QPair<QString, QString>>& marks);
    void setSubRecordBarEnabled(bool on);
    // The bar serves the record shown: on with each record shown, off with a page that shows none.
    int ShowRecord(const QString& key) override;
    void ForgetShownChoices() override;
    // Hides every mark of the bar.
    void hideMarks();
    QFrame* mark(const QString& name) const;
    // A record page box followed by a caption ("%", "天").
    static QWidget* withSuffix(QWidget* parent, QWidget* field, const QString& suffix);
    // The quick-find frame SSFrame1: txt簡稱 / scmd簡稱查詢 and txt電話 / scmd電話查詢 under the captions.
    // Without an exact match the query page searches the short name (option 1) or, when only the
    // second box was filled, its text with `otherOption`.
    QWidget* buildQuickFind(const QString& nameCaption, int nameLength, const QString& otherCaption, int otherLength,
                            int otherOption);
    // The report choice sopt選擇報表 at the top of the print page, built with the page; its box takes
    // a window's further controls (reportChoiceBox).
    void BuildPrintPageControls() override;
    QWidget* reportChoiceBox() const { return m_reportBox; }
    // A sub-record bar button: the window opens its sub-record window or copies the record.
    virtual void SubRecordClicked(const QString& key) = 0;
    // The key of the record the quick find's trimmed texts (one at least not empty) match exactly;
    // "" when none does.
    virtual QString QuickFindKey(db::Connection& c, const QString& name, const QString& other) = 0;
    // The rows the request's print range (and the window's filters) select.
    virtual RosterQuery PrintQuery(const PrintRequest& request) const = 0;

    // Shows the window registered as `name` modally over this one; "此功能尚未提供" when there is none.
    // The copy: proposes NextKey() in the copy dialog and, once confirmed, calls SaveCopy(code).
    void RunCopy(const QString& kind);
    virtual void SaveCopy(const QString& newCode) = 0;
    // The query page with option `option` searching `text` (the quick find without an exact match).
    void QueryFor(int option, const QString& text);
    // 查詢條件 brings the conditions forward with the cursor in the condition box, or in the
    // condition's list where it takes one.
    void focusConditionOnOpen();

    bool FormKeyDown(QKeyEvent* e) override;

private:
    void quickFindClicked();
    void quickFind();

    QWidget* m_subBar = nullptr;
    QList<QFrame*> m_marks;
    QLineEdit *m_findName = nullptr, *m_findOther = nullptr;
    int m_findOtherOption = 0;
    QWidget* m_reportBox = nullptr;
    QRadioButton* m_reportOptions[2] = {};
    int m_reportChoice = 0;
};

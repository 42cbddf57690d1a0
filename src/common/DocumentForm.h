#pragma once
// DocumentForm: the window of one kind of document (DocumentType), a RecordForm whose record page
// holds header fields and the line grid fml明細. The window keeps a DocumentModel: grid rows map to
// its lines through their line number (a hidden last column), dialogs record their choices in it,
// and nothing reaches the database before the save, which SaveDocument does in one transaction;
// the delete is RemoveDocument. A document closed or left unsaved leaves no trace.
//
// A derived window, in its constructor:
//   - builds its header fields inside recordPage() and places lineGrid() there;
//   - setNumberBox(txt入庫單號), setDateBox(txt入庫日期), addHeaderField(column, control) per field,
//     setLastHeaderField(txt備註) (Enter there moves into the grid's first cell);
//   - setLineColumns({{"紙品代號", "紙品代號"}, ..., {"時間", "時間"}}) (heading -> line column);
//   - setDeleteLineButton(cmd刪除); query options and print page as for RecordForm;
// and implements BuildQuerySql (plus AddDefaults and CheckInput where it has more to do).
// A dialog of the window records its choice: model().line(lineNumberAt(row))->choices["分倉"] = ...
#include "common/MessageConvention.h"
#include "common/RecordForm.h"
#include "common/core/Document.h"
#include <QList>
#include <QPointer>
#include <QPair>

class QAbstractButton;
class SheetGrid;

class DocumentForm : public RecordForm {
public:
    explicit DocumentForm(const DocumentType& type, QWidget* parent = nullptr);
    ~DocumentForm() override;

    const DocumentType& documentType() const { return m_type; }
    DocumentModel& model() { return m_model; }
    SheetGrid* lineGrid() const { return m_grid; }   // fml明細

    // The line number of a grid row (from 1); a row counted as a line without one gets the next
    // number of the model. 0 for a row that is not a line.
    int lineNumberAt(int row);
    // The grid row of a line; 0 when the grid does not show it.
    int rowOfLine(int number) const;
    // Header fields and grid into the model (the save does this first).
    virtual void ReadDocument();

protected:
    // ---- set-up (derived constructor) ------------------------------------------------------
    // The number box: the key of navigation, the key-field look in add mode, the messages
    // "「<number>」欄位不可為空白!", "確定修改<number>?" and "<number>重複!".
    void setNumberBox(QLineEdit* box);
    // The date box: digits and "-", a 6-digit date zero-padded on leaving, checked by the save;
    // at most maxLength characters.
    void setDateBox(QLineEdit* box, int maxLength = 7);
    // A header field (text box or combo box) showing a header column. A text box's length (its
    // maximum length, or its byte limit) holds what is typed; a longer stored text is shown, and
    // saved back, whole. The number box keeps its own rule (RecordForm::SetKeyText).
    void addHeaderField(const QString& column, QWidget* field);
    // Enter in this field moves into the first cell of the grid.
    void setLastHeaderField(QWidget* field) { m_lastHeaderField = field; }
    // The grid's columns: heading and the line column it holds ("" for one the save does not write).
    void setLineColumns(const QList<QPair<QString, QString>>& columns);
    void setDeleteLineButton(QAbstractButton* button);
    // The title of the notice after a new document is saved ("資料更新" unless set).
    void setAddedNoticeTitle(const QString& title) { m_addedTitle = title; }
    // After every save the window shows the document again as stored, in "修改" (default: an edit
    // that kept the number leaves the page as it is).
    void setShowSavedAgain(bool on) { m_showSavedAgain = on; }

    // ---- supplied by the window (defaults here) --------------------------------------------
    // Checks of the input before anything is asked or written: in "修改" an empty number box,
    // then the date. False after the message (the focus is on the field). A window whose checks
    // come in another order, or with other fields between, builds its own from the two below.
    virtual bool CheckInput();
    // In "修改" an empty number box: "「<number>」欄位不可為空白!" under `title` with `icon`.
    bool CheckNumberInput(const QString& title = msg::kError, msg::Icon icon = msg::Icon::Critical);
    // The date box (a 6-digit date padded to 7) holds a day of 7 characters or nothing: else the type's
    // dateMessage under its dateTitle, exclamation icon. An empty date is left to the save, which
    // refuses it where the number comes from the date.
    bool CheckDateInput();
    // Checks made once "確定更新此筆資料?" is answered (in "新增" straight after CheckInput), before
    // anything is written. False after the message.
    virtual bool CheckConfirmedInput() { return true; }
    // Fills the header fields and the grid from model().
    virtual void ShowDocument();
    // Reads of the window's own that depend on the number alone, sent with the document's when
    // ShowRecord reads it (one round trip). Default: none.
    virtual std::vector<db::Command> ReadsWithDocument(const QString& number) const;
    // Their rows, in that order, from ShowDocument of the document read with them on until
    // forgetReadsWithDocument (a window's ShowRecord, done with them); nullptr for another number.
    const std::vector<db::Rows>* readsWithDocument(const QString& number) const;
    void forgetReadsWithDocument();
    void leaveDisplayEmpty();
    // A new document: today's date; the focus goes into the first header field after the number.
    void AddDefaults() override;

    // ---- RecordForm operations --------------------------------------------------------------
    int ShowRecord(const QString& key) override;
    int TakeHighestKey() override;
    // The document edit mode opens on (TakeHighestKey): by default the highest number.
    virtual std::optional<QString> OpeningNumber(db::Connection& c);
    db::KeyRange NavigationRange() const override;
    void SaveRecord() override;
    void DeleteRecord(const QString& key) override;
    void EnterAddMode() override;
    void EnterEditMode() override;
    // Document windows open in add mode.
    void EnterOpeningMode() override { EnterAddMode(); }
    bool FormKeyDown(QKeyEvent* e) override;
    // After the message of a refusal that names a header field (FieldRuleViolation), that field
    // gets the focus; one that names a line (LineRuleViolation), the grid, on that line's cell.
    void FocusRefusedField(const RuleViolation& rule);
    // The control a shown document is taken up at, its text selected (default: the line grid).
    void setShownDocumentFocus(QWidget* control) { m_shownFocus = control; }
    // A new document holds the lines of one party (`linesParty`: the one last taken): another party
    // taken, or whose lines come in, drops the lines of the one before (true then; the window
    // re-totals); none taken keeps them.
    bool dropLinesOfOtherParty(QString& linesParty, const QString& code);
    // The grid's hidden column of the lines' numbers (DocumentLine::number).
    int numberColumnOfGrid() const;

    void showEvent(QShowEvent* e) override;

private:
    void holdHeaderTypingOnly();
    void assignLineNumbers();
    void reportRefusal(const std::exception& e, const QString& operationTitle, const QString& duplicateText);

    const DocumentType& m_type;
    DocumentModel m_model;
    SheetGrid* m_grid = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QLineEdit* m_dateBox = nullptr;
    QWidget* m_lastHeaderField = nullptr;
    QList<QPair<QString, QWidget*>> m_fields;
    QList<QPair<QString, QString>> m_columns;
    bool m_numbering = false;
    bool m_showSavedAgain = false;
    bool m_headerTypingHeld = false;
    QString m_addedTitle = QStringLiteral("資料更新");
    QString m_readNumber;                     // the document m_reads came with; empty: none
    std::vector<db::Rows> m_reads;
    QPointer<QWidget> m_shownFocus;
};

#pragma once
// RecordForm: the window that keeps the rows of one table one record at a time, with a query
// list and a print page in the same window. Every master and document window derives from it
// and supplies only its own operations; the modes, toolbar, keys, navigation, the key-change
// confirmation, the query page and the print page live here. Parts that are jobs of their own:
// RecordMode.h (the modes), RecordToolbar (Toolbar1), RecordStatusBar (StatusBar1), QueryList
// (filling the query list), PrintJob (what 預覽列印 and 列印 do), RecordNavigation.cpp (first,
// previous, next, last).
//
// Pages (one visible at a time):  pic基本資料 record page (RecordMode::Add, RecordMode::Edit),
//                                 pic查詢明細表 query page (Query), pic列印 print page (Print).
// Edit mode is browsing and editing at once; the window opens in it on the highest key.
//
// A simple master stands on its table's description (db::Table): after building its fields
// inside recordPage() (objectName "txt" or "cbo" + column), the window calls setTable(name) and
// gets the key box and navigation, the highest key, showing a record in the fields, the
// required-field check, insert/update and delete through the generic store (common/core/Record.h),
// the length limits of the boxes, the print source and the query list:
//
//   frm銀行基本資料::frm銀行基本資料(QWidget* parent) : RecordForm(parent) {
//       QFormLayout* form = addFieldForm();
//       addTextField(form, "銀行代號:", "銀行代號");  ...
//       setTable("銀行資料");  setKeyName("銀行代號");         // 依銀行代號顯示資料發生錯誤! ...
//       setKeyProposal(ProposeBankCode);
//       addQueryOption("銀行名稱", "銀行名稱", 20);  ...
//       setQueryColumns({"銀行代號", "銀行名稱", ...}, {1200, 2500, ...});
//   }
//
// What a window does its own way it hands over as functions of its domain file (setChecker,
// setWriter, setRemoveCheck, setRemover, setReader; they throw RuleViolation with the message the
// window shows) or by overriding an operation (ShowRecord, SaveRecord, DeleteRecord,
// BuildQuerySql, AddDefaults, AfterSave, CreateReport, ...). A window without a description calls
// setKeyBox and implements ShowRecord, TakeHighestKey, SaveRecord, DeleteRecord and BuildQuerySql.
//
// Control arrays of the original design are named "name(index)": sopt查詢條件(0), txt列印範圍(1).
// The window's own class carries no Q_OBJECT (moc cannot read class names outside ASCII); it
// connects its signals with lambdas. The window deletes itself when closed (Esc, 離開).
// While a toolbar key or function key runs, the window takes no input (OperationGuard): a key
// pressed again meanwhile is dropped.
#include "common/FormRegistry.h"
#include "common/PrintJob.h"
#include "common/QueryBoxes.h"
#include "common/RecordMode.h"
#include "common/RecordToolbar.h"
#include "report/PrintRequest.h"
#include "common/WaitCursor.h"
#include "common/core/Record.h"
#include "db/Database.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct PrintStatement;
class QAction;
class QComboBox;
class QFormLayout;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class RecordStatusBar;
class ReportDialog;
class ResultGrid;
class RuleViolation;
namespace db { struct Table; }
namespace report { class Layout; }

class RecordForm : public QWidget, public OpensOnRecord {
    Q_OBJECT
public:
    explicit RecordForm(QWidget* parent = nullptr);
    ~RecordForm() override;

    // ---- window state ----------------------------------------------------------------------
    RecordMode currentMode() const { return m_currentMode; }       // None until the first activation
    const QString& currentKey() const { return m_currentKey; }     // key of the record on the record page
    bool codeEditConfirmed() const { return m_codeEditConfirmed; }   // the user agreed that the shown key may change
    bool activated() const { return m_activated; }                   // the first activation has loaded the window
    const QString& querySql() const { return m_querySql; }           // set by BuildQuerySql, with its bound values
    const db::Params& queryParams() const { return QueryParams; }
    const QString& queryFirstSql() const { return m_queryFirstSql; }   // setQueryFirstRows's, with its own bound values
    const db::Params& queryFirstParams() const { return m_queryFirstParams; }

    // ---- controls --------------------------------------------------------------------------
    QToolBar* toolbar() const { return m_tools; }                   // Toolbar1
    // Toolbar key by its key text: add edit search print reload del first previous next last save exit.
    QToolButton* toolButton(const QString& key) const;
    bool isToolKeyEnabled(const QString& key) const;
    void setToolKeyEnabled(const QString& key, bool enabled);
    QWidget* recordPage() const { return m_recordPage; }            // pic基本資料
    QWidget* queryPage() const { return pages().m_queryPage; }      // pic查詢明細表
    QWidget* printPage() const { return pages().m_printPage; }      // pic列印
    // Builds the query and print pages now if they are not yet (tests reaching their controls
    // by name go through here).
    Q_INVOKABLE void buildPages();
    bool pagesBuilt() const { return m_pagesBuilt; }
    // StatusBar1: panels 1..3 are the mode's, panel 4 shows today's date ("系統日期").
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);             // panels 1..3
    // A caption for panel 1 on the record page (for example "總筆數" beside a line count in panel 2).
    void setRecordPanelCaption(const QString& caption) { m_recordPanelCaption = caption; }
    QLineEdit* keyBox() const { return m_keyBox; }
    // Puts a key into the key box whole, however long: a stored key or a proposal longer than a
    // user may type there (the code after 9999 in a box of four) is neither cut as it is shown nor
    // saved back cut; what the user types is held to the box's own limit again.
    void SetKeyText(const QString& text);
    // The table's description after setTable (nullptr without one).
    const db::Table* table() const { return m_desc; }
    // The record page's field of a column of the table ("txt" or "cbo" + column); nullptr if none.
    QWidget* field(const QString& column) const;
    // The key proposed for a new record (setKeyProposal); "" when there is none or after a
    // failure (reported under the proposal's title).
    QString NextKey();
    // The message for a key that exists already: "<key name>重複!" unless the window set its own.
    QString duplicateKeyText() const;

    // The query and print pages are built on first use: when the window enters them, or when one
    // of their controls is asked for here (BuildQueryPageControls, BuildPrintPageControls).
    ResultGrid* queryGrid() const { return pages().m_grid; }          // MSHFlexGrid1
    QFrame* queryFrame() const { return pages().m_queryFrame; }       // frame查詢條件
    QRadioButton* queryOptionButton(int i) const;                     // sopt查詢條件(i)
    QLabel* queryCaption() const { return pages().m_queryCaption; }   // lbl查詢名稱(0)
    QLineEdit* queryText() const { return pages().m_queryText; }      // txt查詢內容(0)
    QComboBox* queryList() const { return pages().m_queryList; }      // cbo查詢類別
    int queryOption() const { return m_queryOption; }
    // The trimmed condition of the chosen option (its list or its text box).
    QString queryCondition() const;
    ReportDialog* reportDialog() const { return pages().m_report; } // the print page's controls
    // The request the print page gives as it stands.
    PrintRequest printRequest() { buildPages(); return ReadPrintRequest(); }

    // ---- the pattern's operations ----------------------------------------------------------
    // The mode entries, the query run and the print are virtual for windows that add to them
    // (call the base) or replace them (their own print page, extra query modes).
    virtual void EnterAddMode();
    virtual void EnterEditMode();
    virtual void OpenRecordForEdit(const QString& key);
    void GoFirst();
    void GoPrevious();
    void GoNext();
    void GoLast();
    // currentKey() := NeighbourKey(step): 0 moved (or nothing to do), 1 already at that end, 9
    // failure (reported).
    int MoveKey(db::KeyStep step);
    // The key one step from currentKey() (First and Last ignore it); nullopt at an end. Default: the
    // table's keys in NavigationRange()'s order; a window whose records are some of the table's
    // rows, or whose order runs partly newest first, gives its own.
    virtual std::optional<QString> NeighbourKey(db::Connection& c, db::KeyStep step);
    // A key of the window's own toolbars: recorded as a toolbar click is (the back buttons return
    // to the mode before it), run under the operation guard, a failure reported under "錯誤".
    void RunToolbarKey(const std::function<void()>& op);
    void ShowModePage(RecordMode mode);
    void ReturnToPreviousMode();
    void ReloadRecord();                 // the reload key: asks, then shows currentKey() again
    virtual void EnterQueryMode();
    // The query page entered with `option` chosen and `text` as its condition, over what the page
    // would bring back, the query run once with them (a quick find that found no record by its key).
    void EnterQueryModeFor(int option, const QString& text);
    void SetQueryOption(int index);      // chooses a query option as a click on it does
    virtual void RunQuery();
    // What a click on the condition frame's 確定 does: the frame goes, its three buttons are enabled,
    // the query runs and the list takes the focus (a control whose click "runs 確定" calls it).
    void ConfirmQueryConditions();
    virtual void EnterPrintMode();
    // The keys of a window that prints pre-printed delivery notes: 套表 (print1) and 設定 after
    // 列印. 列印 and 套表 leave their caption in `printKind` (套表 then opens the print page as 列印
    // does); 設定 shows `offsetsForm` modally.
    void AddFormPrintKeys(QString* printKind, const QString& offsetsForm);
    virtual void PrintRecords(bool preview);
    // Whether "reload del first previous next last" and "save" are enabled.
    void SetRecordKeysEnabled(bool enabled);

protected:
    // The record a window shows without the pattern's navigation (a document numbered at its save
    // shows none in add mode).
    void setCurrentKey(const QString& key) { m_currentKey = key; }
    // A mode of the window's own (a list of its own on the query page) or a page it enters its own way.
    void setCurrentMode(RecordMode mode) { m_currentMode = mode; }
    // A key check of the window's own has the user's agreement that the shown key may change.
    void setCodeEditConfirmed(bool on) { m_codeEditConfirmed = on; }
    // What a key of the window's own records as a toolbar click does: the mode and the control the
    // back buttons return to.
    void setPrevious(RecordMode mode, QWidget* control)
    {
        m_previousMode = mode;
        m_previousControl = control;
        m_previousRecordKeys = recordKeysState();
    }
    // Whether the next entry of the query page starts afresh (add and edit mode ask for it; a
    // window's own query entry reads it, and a window that shows a list of its own clears it).
    bool queryResetPending() const { return m_queryResetPending; }
    void setQueryResetPending(bool on) { m_queryResetPending = on; }
    // A window's own BuildQuerySql sets the query list's statement here, and its bound values, the
    // list's column widths (twips, one per column; the hidden key column 0) and the columns
    // right-aligned (cells and headings) in the three below.
    void setQuerySql(const QString& sql) { m_querySql = sql; }
    db::Params QueryParams;
    QList<int> QueryColumnWidths;
    QList<int> QueryRightAligned;
    // And, where the list's first rows come much sooner from a statement of their own (its first
    // documents, where sorting the whole list comes before its first row), that statement: its rows
    // are shown at once, and the list, read on after them, shows whole when it begins otherwise.
    // Cleared before each BuildQuerySql.
    void setQueryFirstRows(const QString& sql, const db::Params& params)
    {
        m_queryFirstSql = sql;
        m_queryFirstParams = params;
    }

    // ---- set-up (derived constructor) ------------------------------------------------------
    // Toolbar1's further query modes: "search" becomes 查詢1 (`searchTip`), and the checkable keys
    // 查詢2 ("search1", `search1Tip`) and 查當日 (`todayTip`) go in before 列印. The window connects them.
    using QueryModeKeys = RecordToolbar::QueryModeKeys;
    QueryModeKeys addQueryModeKeys(const QString& searchTip, const QString& search1Tip, const QString& todayTip);
    // Toolbar1 with a rule before its first key and after its last as well.
    void addToolbarEdgeSeparators();
    // The window keeps the described table `name` (db::table): call it once the record page's
    // fields exist. Binds every field named "txt"/"cbo" + column, takes the key column's box as the
    // key box (setKeyBox), limits each text box to its column's length (a smaller limit the window
    // set first stays), and makes the generic store the window's default.
    void setTable(const QString& name);
    // How those limits count: characters, as the box's maximum length (the default), or bytes of
    // the workstation code page (InstallByteLimit), for a window whose boxes count bytes. Before setTable.
    enum class BoxLimit { Characters, Bytes };
    void setBoxLimit(BoxLimit unit) { m_boxLimit = unit; }
    // A form for the record page's fields, at most `maxWidth` pixels wide, at its top.
    QFormLayout* addFieldForm(int maxWidth = 640);
    // A text box for `column` named "txt" + column, in `form` under `caption`.
    QLineEdit* addTextField(QFormLayout* form, const QString& caption, const QString& column);
    // The key box and the table and column that navigation reads in text order.
    void setKeyBox(QLineEdit* box, const QString& table, const QString& keyColumn);
    // The key's name in the messages: "依<name>顯示資料發生錯誤!", "取得所有<name>錯誤",
    // "確定修改<name>?", "<name>重複!". Default "代號".
    void setKeyName(const QString& name);
    // The question before a shown key may be changed. Default "確定修改<key name>?".
    void setKeyChangeQuestion(const QString& text) { m_keyQuestion = text; }
    // Whether a shown key may be changed at all (default yes); without, a click on the key box asks nothing.
    void setKeyChangeable(bool on) { m_keyChangeable = on; }
    // The field that takes the focus once the change of the key is agreed (default: the key box).
    void setKeyChangeFocus(QWidget* field) { m_keyChangeFocus = field; }
    // The message for a duplicate key. Default "<key name>重複!".
    void setDuplicateKeyText(const QString& text) { m_duplicateText = text; }
    // The message when the record OpenRecordForEdit opens (a pick from the list, the record just
    // saved) cannot be shown. Default: the display failure's, "依<key name>顯示資料發生錯誤!".
    void setOpenFailureText(const QString& text) { m_openFailureText = text; }
    // The field that takes the focus when a record is shown. Default: the first bound field after
    // the key, in column order, that is shown and not fixed.
    void setFocusField(QWidget* field) { m_focusField = field; }
    // After a new record is saved it stays on the page in mode "修改" (default: a cleared add page).
    void setNewRecordStays(bool on) { m_newRecordStays = on; }
    // After a saved edit that changed the key the window goes to its first record (default: it
    // shows the record under its new key).
    void setFirstAfterKeyChange(bool on) { m_firstAfterKeyChange = on; }
    // Page Up/Down and Ctrl+Home/End move through the records (default); off, they do nothing and
    // the records are moved through with the toolbar alone.
    void setKeysBrowse(bool on) { m_keysBrowse = on; }
    // F1-F8, Page Up/Down, Ctrl+Home/End and Esc act as the toolbar does (default); off, the window
    // leaves them to the focused control and only the toolbar and the close box act.
    void setFunctionKeys(bool on) { m_functionKeys = on; }
    // The function keys note the mode and the focused control for the back buttons as a toolbar
    // click does (default); off, only the toolbar clicks note them.
    void setKeysRememberPrevious(bool on)
    {
        m_keysRememberAll = on;
        m_keysRemembering.clear();
    }
    // Only these keys (Qt::Key_F2 …) note them; the others note nothing.
    void setKeysRememberPrevious(std::initializer_list<int> keys)
    {
        m_keysRememberAll = false;
        m_keysRemembering = QList<int>(keys);
    }
    // When the shown record was removed meanwhile (by another workstation), previous goes to the
    // last record and next stays with the last-record notice, as a step from a key no longer in the
    // list does (default); off: the neighbours of its key.
    void setGoneRecordStepsFromTheEnd(bool on) { m_goneFromTheEnd = on; }
    // Previous and next whose read failed (after "移動資料錯誤") also say they are at the first or
    // last record, as at an end; by default the failure's message is the only one.
    void setFailedStepSaysEnd(bool on) { m_failedStepSaysEnd = on; }
    // 取消 of the condition frame enables 看此資料 also over an empty list, and 看此資料 opens the
    // current row's key even when it is blank (the display then reports its failure); by default
    // the button stays off over an empty list and a blank key opens nothing. Enter and the right
    // button open nothing on a blank key either way.
    void setViewTakesBlankKey(bool on) { m_viewTakesBlankKey = m_cancelEnablesView = on; }
    // Only the first half: 取消 enables 看此資料 over an empty list, which then opens nothing.
    void setCancelEnablesView(bool on) { m_cancelEnablesView = on; }
    // The proposal of a new record's key for the default add defaults; a failure is reported
    // under `errorTitle`.
    void setKeyProposal(std::function<QString(db::Connection&)> propose,
                        const QString& errorTitle = QStringLiteral("取得代號流水號錯誤"));
    // The domain's own functions in place of the generic store's (see common/core/Record.h). Each
    // may throw RuleViolation; the window shows it and stops.
    //   reader:      the record of a key, nullopt when none (default ReadRecord)
    //   checker:     before the update question; may normalise the record (default CheckRequired)
    //   writer:      insert (oldKey empty) or update under oldKey, one transaction (default WriteRecord)
    //   removeCheck: before the delete question, given the record the page shows (default none)
    //   remover:     one transaction (default RemoveRecord); a window without a description that
    //                sets one gets the default DeleteRecord
    void setReader(std::function<std::optional<Record>(db::Connection&, const QString&)> f) { m_read = std::move(f); }
    void setChecker(std::function<void(Record&)> f) { m_check = std::move(f); }
    void setWriter(std::function<void(db::Connection&, const Record&, const QString&)> f) { m_write = std::move(f); }
    void setRemoveCheck(std::function<void(const Record&)> f) { m_removeCheck = std::move(f); }
    void setRemover(std::function<void(db::Connection&, const QString&)> f) { m_remove = std::move(f); }
    // Fields that are read-only with the key box while a record is shown and editable in add mode.
    void setFixedFields(const QList<QWidget*>& fields) { m_fixed = fields; }
    // Record page boxes that keep the cursor where it lands when they get the focus; every other
    // box of the page selects its whole text.
    void setCaretKeepingFields(const QList<QLineEdit*>& fields) { m_caretKeeping = fields; }
    // The close box, 離開 and Esc ask `question` first (Yes/No, question icon, the program's title);
    // No keeps the window and what was typed.
    void setLeaveQuestion(const QString& question) { m_leaveQuestion = question; }
    // With a leave question, 離開 still closes at once; only the close box and Esc ask.
    void setExitKeyLeavesUnasked(bool on) { m_exitUnasked = on; }
    // The print's messages where the window words them otherwise: `nothing` when no record is in
    // the range (default "查無任何資料!", warning icon, under 訊息) and the title of a failed print
    // (default "印表錯誤", critical icon); `informationIcons` shows both with the information icon.
    void setPrintMessages(const QString& nothing, const QString& failureTitle, bool informationIcons)
    {
        m_printMessages = {nothing, failureTitle, informationIcons};
    }
    // A toolbar key's caption and tooltip where the window names it otherwise (print: "報表").
    void setToolKeyText(const QString& key, const QString& caption, const QString& tip);
    // The key box takes the key-field look (light orange) in add mode.
    void setKeyFieldLookInAddMode(bool on) { m_keyFieldLook = on; }
    // A query option: its caption, the column it searches ("" when the window's own BuildQuerySql
    // decides), the limit of the condition text box (-1: the column's bytes) and the condition
    // input's caption (default: the caption and ":").
    void addQueryOption(const QString& caption, const char* column, int maxLength = -1,
                        const QString& labelCaption = {});
    // A query option that chooses its condition from the list cbo查詢類別 (FillQueryLists).
    void addQueryListOption(const QString& caption, const char* column, const QString& labelCaption = {});
    // The columns the query list shows and their widths in twips; the default BuildQuerySql
    // lists them and the key again as "H" + key (width 0), the rows whose column of the chosen
    // option contains the condition, in key order.
    void setQueryColumns(const QStringList& columns, const QList<int>& widths);
    // The condition frame's name (default "frame查詢條件").
    void setQueryFrameName(const QString& name);
    // Focus into the list after the query page opened (default yes).
    void setQueryFocusesList(bool on) { m_queryFocusesList = on; }
    // Once the query page has run its list: the focus into the list, or out of it where the list
    // takes it only from a click or 確 定 (for windows entering the page their own way too).
    void FocusQueryListAsSet();
    // The cursor into a condition input of the query page, where the clerk sees it: when `box` is
    // hidden, to the next shown input of the condition frame; while the frame itself is hidden
    // (behind the list), nowhere.
    void FocusQueryCondition(QWidget* box);
    // Where a click on a query option puts the cursor: into the condition box, or into the list
    // box when the option hides the box (the default); into the box only, the focus staying on the
    // option when the box is hidden; or nowhere, the option keeping the focus.
    enum class OptionFocus { BoxOrList, BoxOnly, None };
    void setOptionClickFocus(OptionFocus where) { m_optionFocus = where; }
    // Modes of the window's own (its further query modes) to which the back buttons of the query
    // and print pages return the mode alone: the page shown and the keys stay as they are.
    void setBackKeepsPageIn(const QList<RecordMode>& modes) { m_backKeepsPage = modes; }
    // Whether `mode` presets a query page's dates and order: the mode being entered (`entering`), else
    // the one whose key shows pressed (the back button can leave 查當日 or 查詢2 for 查詢).
    bool queryKeyShown(RecordMode entering, RecordMode mode) const;
    // Back into 查詢 notes 列印 as the mode to go back to, so that the two pages' back buttons take
    // turns (the default); off, the query page stays under every later back, 查詢 still noted.
    void setBackFromQueryTakesTurns(bool on) { m_backFromQueryTakesTurns = on; }
    // The table and key the print range selects (default: the navigation table and key).
    void setPrintSource(const QString& table, const QString& keyColumn);
    // Typing limit of the range boxes (default: the key box's limit).
    void setPrintRangeLength(int maxLength);
    // The window builds its own print page inside printPage() (a filter dialog, for example)
    // and overrides EnterPrintMode / PrintRecords; the standard ReportDialog goes away.
    void useOwnPrintPage();

    // ---- supplied by the window (defaults from the table's description) --------------------
    // Shows the record: 0 shown; 9 no row has the key, or failure (no message). Use
    // BeginShowRecord() first and EndShowRecord(first editable field) on success.
    // Default: the reader's record into the bound fields (FillRecordLists first).
    virtual int ShowRecord(const QString& key);
    // currentKey() := the highest key in text order: 0; 1 empty table; 9 failure (reported here
    // under "取得所有<key name>錯誤").
    virtual int TakeHighestKey();
    // Validates, asks in edit mode (ConfirmUpdate), writes in one transaction, reports, and then
    // hands back (FinishSave for the usual way). Default: CollectRecord, the checker, the
    // question, the writer, AfterSave, ReportSaved, FinishSave.
    virtual void SaveRecord();
    // Asks (ConfirmDelete), deletes in one transaction, reports (ReportDeleted), EnterEditMode.
    // Default: the remove check, the question, the remover.
    virtual void DeleteRecord(const QString& key);
    // querySql(), QueryParams and QueryColumnWidths from queryOption() and queryCondition();
    // the last column is the key again, named "H" + key column (see SetContainsQuery).
    // Default: setQueryColumns and the chosen option's column.
    virtual void BuildQuerySql();
    // Defaults of a new record after add mode has cleared the page; the focus goes where it fits.
    // Default: the key box gets NextKey() and the focus, its text selected.
    virtual void AddDefaults();
    // The record the bound fields hold (text boxes and combo boxes by their text, number columns
    // as numbers).
    virtual Record CollectRecord() const;
    // Puts a record into the bound fields; columns the record lacks leave their fields as they are.
    virtual void ShowRecordFields(const Record& r);
    // Refills the record page's lists after ShowRecord has cleared the page.
    virtual void FillRecordLists() {}
    // Empties what a record display fills and the inputs' clearing passes by (the choices of the
    // lists kept through the clearing, their labels), for a page with no record on it: a failed
    // display (ReportShowFailure calls it); a window's empty table calls it too.
    virtual void ForgetShownChoices() {}
    // After a successful write, before the message.
    virtual void AfterSave(const Record& r) { Q_UNUSED(r); }
    // After add mode, edit mode, a display by navigation or from the list, a return to the record page.
    virtual void AfterModeChange(RecordMode mode) { Q_UNUSED(mode); }
    // After ShowModePage has shown a mode's page and pressed its key of the standard toolbar: the
    // window presses its own keys of that mode (its further query modes, a second print key).
    virtual void ModePageShown(RecordMode mode) { Q_UNUSED(mode); }
    // At the first activation, before EnterOpeningMode (lists filled once, ...).
    virtual void OnFirstActivation() {}
    // The mode the window opens in at its first activation; default the record it was opened on
    // (openRequest().key), else edit mode on the highest key.
    virtual void EnterOpeningMode();
    // The window's own controls of the query page and the print page, built on their first use
    // (after the standard page; the window's useOwnPrintPage has taken the standard print page away).
    virtual void BuildQueryPageControls() {}
    virtual void BuildPrintPageControls() {}
    // The further condition boxes txt查詢內容(first..last) for BuildQueryPageControls (QueryBoxes.h).
    QueryBoxes* addQueryBoxes(int first, int last, const QueryBoxes::Options& options);
    // Refills the query page's condition lists on each entry.
    virtual void FillQueryLists() {}
    // What choosing query option i does to the condition inputs; default: caption, list or text
    // box, emptied and limited.
    virtual void ApplyQueryOption(int index);
    // What the print page asks for; default the range of the print page's options.
    virtual PrintRequest ReadPrintRequest();
    // The rows a print of `request` reads: asked first, so that an empty range says so.
    virtual PrintStatement PrintSelection(const PrintRequest& request);
    // The report of `request` the print page previews or prints (nullptr: nothing to print).
    virtual std::unique_ptr<report::Layout> CreateReport(const PrintRequest& request);
    // Window-level key down before the focused control; true when handled. The default is
    // the common key map (F1 F2 F3 F4 F8, Page Up/Down, Ctrl+Home/End, Esc); call it for keys
    // the window does not handle itself.
    virtual bool FormKeyDown(QKeyEvent* e);
    // Whether Enter moves the focus on from `focused` (not from lists, grids, multi-line boxes).
    bool EnterMovesFocus(QWidget* focused) const;
    // The control with the focus in this window, also right after a lookup closed, before the
    // window is active again.
    QWidget* FocusedControl() const;
    // The rows navigation steps through and their order (default: every row, the key column in text
    // order): a window whose records run by period, date and number names those columns; one that
    // keeps a kind of document in a shared table gives its condition.
    virtual db::KeyRange NavigationRange() const;
    // The standard mode whose page and toolbar key a mode of the window uses (Query1 -> Query);
    // None for a mode the window does not have. Default: the four modes themselves.
    virtual RecordMode PageModeOf(RecordMode mode) const;

    // ---- helpers for the window's operations ------------------------------------------------
    // ClearFormInputs, read-only look on the key box and the fixed fields, codeEditConfirmed() off.
    void BeginShowRecord();
    // The window takes input again and the focus goes into `focusField` with its text selected.
    void EndShowRecord(QWidget* focusField);
    // "依<key>顯示資料發生錯誤!" (or `text`) under "錯誤" after LockFormInputs.
    void ReportShowFailure(const QString& text = {});
    // "確定更新此筆資料?" in edit mode; true in add mode. A window whose checks asked a question
    // of their own in its place answers for it.
    virtual bool ConfirmUpdate();
    // "確定要刪除此筆資料?" under "刪除詢問".
    bool ConfirmDelete();
    // A failed save: "<duplicateText>" for a duplicate key, else the error's text, under
    // "儲存錯誤" in add mode and "更新錯誤" otherwise.
    void ReportSaveError(const std::exception& e, const QString& duplicateText);
    // "資料儲存完畢!" / "資料更新完畢!" for the current mode.
    void ReportSaved();
    // The usual hand-back after a save: add mode TakeHighestKey + EnterAddMode; edit mode with a
    // confirmed key change TakeHighestKey + OpenRecordForEdit(key box) (GoFirst with
    // setFirstAfterKeyChange); else nothing.
    void FinishSave();
    // "資料刪除完畢!" under "資料刪除".
    void ReportDeleted();
    // A rule's message under its title and icon; one that names a field (FieldRuleViolation) then
    // puts the cursor there, its text selected.
    void ReportViolation(const RuleViolation& v);
    // querySql() := selectFrom [WHERE column LIKE ?] ORDER BY orderBy, the condition
    // between '%' (no WHERE for an empty condition, so every row is listed).
    void SetContainsQuery(const QString& selectFrom, const QString& column, const QString& condition,
                          const QString& orderBy, const QList<int>& widths);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    RecordMode m_currentMode = RecordMode::None;
    QString m_currentKey;
    bool m_codeEditConfirmed = false;
    RecordMode m_previousMode = RecordMode::None;
    QPointer<QWidget> m_previousControl;
    // The record keys as they were when the record page was left: the back buttons put them back
    // (an empty table's edit mode has them off).
    std::vector<bool> m_previousRecordKeys;
    bool m_queryResetPending = false;
    bool m_activated = false;
    QString m_querySql;
    QString m_queryFirstSql;
    db::Params m_queryFirstParams;

    void runOperation(const std::function<void()>& op);
    void buildQueryPage();
    void buildPrintPage();
    const RecordForm& pages() const;
    void toolbarClicked(const QString& key);
    void rememberPrevious();
    std::vector<bool> recordKeysState() const;
    // The query grid's widths and right-aligned columns, after each fill.
    void applyQueryColumns();
    void reapplyShowLooks();
    QList<QPointer<QWidget>> readOnlyBoxes() const;
    void keepShownLooks(const QList<QPointer<QWidget>>& readOnly);
    void goToEnd(db::KeyStep step);   // first or last record
    void stepOne(db::KeyStep step, const QString& atTheEnd);   // previous or next, `atTheEnd` said at the end
    void openListRow(bool blankKeyToo = false);
    void closeQueryFrame(bool run);
    void firstActivation();

    RecordToolbar* m_tools = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget *m_recordPage = nullptr, *m_queryPage = nullptr, *m_printPage = nullptr;
    RecordStatusBar* m_status = nullptr;
    QLineEdit* m_keyBox = nullptr;
    QString m_table, m_keyColumn, m_printTable, m_printKeyColumn;
    QString m_keyName = QStringLiteral("代號");
    QString m_recordPanelCaption;
    QString m_keyQuestion, m_duplicateText, m_leaveQuestion, m_openFailureText;
    bool m_exitUnasked = false, m_closingUnasked = false;
    PrintMessages m_printMessages;
    QPointer<QWidget> m_keyChangeFocus;
    int m_keyTypingLimit = -1;   // the key box's own limit while a longer key stands in it
    void restoreKeyLimit();
    QList<QWidget*> m_fixed;
    const db::Table* m_desc = nullptr;
    BoxLimit m_boxLimit = BoxLimit::Characters;
    std::vector<std::pair<QString, QWidget*>> m_fields;   // column -> bound field, in column order
    QPointer<QWidget> m_focusField;
    bool m_newRecordStays = false;
    bool m_firstAfterKeyChange = false;
    bool m_keyChangeable = true;
    bool m_keysBrowse = true;
    bool m_functionKeys = true;
    bool m_keysRememberAll = true;
    QList<int> m_keysRemembering;
    bool m_goneFromTheEnd = true;
    bool m_stepFoundCurrent = false;   // the last step read the shown record still stored
    bool m_failedStepSaysEnd = false;
    bool m_viewTakesBlankKey = false, m_cancelEnablesView = false;
    std::function<QString(db::Connection&)> m_propose;
    QString m_proposeErrorTitle;
    std::function<std::optional<Record>(db::Connection&, const QString&)> m_read;
    std::function<void(Record&)> m_check;
    std::function<void(db::Connection&, const Record&, const QString&)> m_write;
    std::function<void(const Record&)> m_removeCheck;
    std::function<void(db::Connection&, const QString&)> m_remove;
    QStringList m_queryColumns;
    QList<int> m_queryWidths;
    bool m_keyFieldLook = false;
    bool m_queryFocusesList = true;
    OptionFocus m_optionFocus = OptionFocus::BoxOrList;
    QList<RecordMode> m_backKeepsPage;
    bool m_backFromQueryTakesTurns = true;
    QList<QLineEdit*> m_caretKeeping;
    bool m_shown = false;
    bool m_activating = false;
    // The record page holds the add page (add mode entered, no record shown since).
    bool m_addPageShown = false;
    bool m_pagesBuilt = false, m_buildingPages = false;
    bool m_ownPrintPage = false;
    int m_printRangeLength = -1;
    QString m_queryFrameName;

    // query page
    struct QueryOption {
        QString caption, labelCaption, column;
        int maxLength = 0;   // 0: the condition list
    };
    void addOption(const QueryOption& o);
    void addOptionButton(int i);
    std::vector<QueryOption> m_queryOptions;
    std::vector<QRadioButton*> m_queryButtons;
    QWidget* m_optionBox = nullptr;
    ResultGrid* m_grid = nullptr;
    QFrame* m_queryFrame = nullptr;
    QLabel* m_queryCaption = nullptr;
    QLineEdit* m_queryText = nullptr;
    QComboBox* m_queryList = nullptr;
    QPushButton *m_cmdCondition = nullptr, *m_cmdView = nullptr, *m_cmdBack = nullptr, *m_cmdOk = nullptr,
                *m_cmdCancel = nullptr;
    int m_queryOption = 0;
    QString m_rememberedText, m_rememberedList;
    std::optional<std::pair<int, QString>> m_queryPreset;   // EnterQueryModeFor's, while it enters
    std::vector<std::unique_ptr<QueryBoxes>> m_queryBoxes;   // addQueryBoxes'

    // print page
    ReportDialog* m_report = nullptr;

    // key handling: the key press in hand, from its first pass through the filter until the next
    // key begins, and the control it went to first
    const QEvent* m_keyInHand = nullptr;
    QPointer<QObject> m_keyReceiver;
};

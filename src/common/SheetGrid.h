#pragma once
// SheetGrid: the spreadsheet-like line grid of the entry windows (objectName "fml明細", ...).
//
// Rows and columns count from 1 in everything declared here: cell (1, 1) is the top left, and
// row or column 0 means "none". The inherited QTableView API counts from 0; windows use this
// class's own API and signals only.
//
// Cells hold text exactly as written (numbers too: "0991123" keeps its zero); numberRC reads a
// cell as a number (the leading number of its text, 0 when none). A column may carry a number
// pattern for display ("0.00", "#,##0.000"), an alignment, a lock (the user cannot edit it), a
// byte limit (an over-long entry is cut with LeftBytes and "最多只可輸入N個字元!" shown), a key
// filter mode (FilterKeyAscii) and upper-casing.
//
// Keys: Enter moves on like Tab; Delete clears a cell only in a column that says so
// (setColDeleteClears); F2 or a double click edits the active cell; typing starts an edit that
// replaces the cell's text; Alt+Down or F4 opens the drop-down list shown over the active cell. The window sees every key first (sheetKeyDown,
// sheetKeyPress) and may change or drop it.
//
// Events are signals with reference arguments the handler may change; connect them directly
// (the default connection in the UI thread), never queued:
//   sheetClick(row, col)                  a click on a cell
//   sheetDblClick(row, col, cancel&)      a double click on a cell; cancel: no edit opens
//   sheetSelChange(row, col)              the active cell moved (by the user or the program)
//   sheetStartEdit(row, col, text&, cancel&)  before a cell edit opens; text = the starting text
//   sheetEndEdit(row, col, text&, cancel&)    before the edited text is stored; cancel refuses it;
//                                         a handler that moves the active cell keeps the key that
//                                         ended the edit from moving it again
//   sheetKeyDown(key&, modifiers)         a key went down (Qt::Key); 0 discards it
//   sheetKeyPress(ch&)                    a character was typed (8 Backspace, 13 Enter); 0 drops it
//   sheetChanged()                        the contents changed (an accepted entry, a drop-down
//                                         pick, a program write; once per block operation)
//   sheetDropDownChanged(id)              the user picked an item of drop-down list `id`
//
// The line protocol (setLineProtocol(true)): the grid keeps the window's line count (rows 1 to
// lineCount are the lines), refuses typing below an empty row (Backspace and Enter included) with
// "前一列資料尚未輸入!" (警告),
// counts a row as a line once an entry or a drop-down pick lands on it, keeps the delete-line
// button enabled on data lines only and the lookup button on lookup columns below a filled row,
// and runs the drop-down protocol for the columns given with setColDropDown:
//
//   grid->setHeadings({"品名", "倉別", ...});
//   FmlSetupSheetRows(400, *grid);
//   grid->setLineProtocol(true);
//   grid->setDeleteButton(ui.cmd刪除);                    // deleteActiveLine() on click
//   grid->setColDropDown("倉別", "03-倉別", phraseRows);  // phraseRows: rows of 片語資料
//   grid->loadLines(ToRecordArray(rows));                 // show a record's lines
//   SheetArray lines = grid->lines();                     // save: rows 1..lineCount
#include "common/TextProcs.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class SheetModel;
class SheetDelegate;

// A block of cells read from the grid: index [row - 1][column - 1].
using SheetArray = std::vector<std::vector<QString>>;

// A drop-down list's rectangle in the grid's object coordinates: column c spans c - 1 to c,
// row r spans r - 1 to r. The null rectangle (0, 0, 0, 0) hides the list.
struct SheetRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const SheetRect&) const = default;
};

struct SheetBorder {
    enum Style { None, Hair, Thin, Medium, Thick };
    Style style = None;
    QColor color = Qt::black;
    bool operator==(const SheetBorder&) const = default;
};

// A format applied to a block; only the aspects that are set change.
struct SheetFormat {
    std::optional<QColor> fill;        // an invalid QColor = no fill pattern
    std::optional<QFont> font;
    std::optional<QColor> textColor;
    std::optional<SheetBorder> top, bottom, left, right;
};

class SheetGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kDefaultRows = 16384;
    // The row height of the line grids, in twips.
    static constexpr int kDefaultRowTwips = 400;

    explicit SheetGrid(QWidget* parent = nullptr);
    SheetGrid(const QStringList& headings, int rows = kDefaultRows, QWidget* parent = nullptr);
    ~SheetGrid() override;

    // ---- design ------------------------------------------------------------------------------
    // Sets the column count and the heading of every column.
    void setHeadings(const QStringList& headings);
    QStringList headings() const;
    QString heading(int col) const;
    void setHeading(int col, const QString& text);
    // The first column with exactly this heading; 0 when none.
    int colOf(const QString& heading) const;
    int rows() const;
    void setRows(int n);
    int cols() const;
    void setCols(int n);

    // Widths as designed. Shown, the grid fits its columns to its width, and again whenever its
    // texts change: every column but a name's is widened to the widest value it holds, a column of
    // numbers, codes or dates (WidestValueOf) to the widest of its kind, and every heading to its
    // text. Short of room, names and remarks (IsNameHeading) give way first, down to a few
    // characters, then the other columns down to the widest value they hold, then headings take two
    // lines. Figures (a number pattern, or IsFigureHeading) keep their designed width. Whatever
    // still does not fit scrolls: no value but a name is ever cut.
    void setColWidthChars(int col, double chars);   // in widths of the digit 0
    void setColWidthTwips(int col, int twips);      // 0 hides the column (it keeps its values)
    int colWidthTwips(int col) const;
    // The width the grid asks for to show every column at its designed width with the above.
    int preferredWidth() const;
    void setColHidden(int col, bool hidden);
    bool isColHidden(int col) const;
    void setColFormat(int col, const QString& numberPattern);   // "0", "0.00", "#,##0.000", ""
    QString colFormat(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);     // default: numbers right, text left
    void setColLocked(int col, bool locked);
    bool isColLocked(int col) const;
    void setCellLocked(int row, int col, bool locked);
    // Locked by its column or by itself: the user cannot edit it; the program still writes it.
    bool isCellLocked(int row, int col) const;
    // 0 = no limit. `unit` completes the message: "最多只可輸入" + maxBytes + unit + "!".
    void setColMaxBytes(int col, int maxBytes, const QString& unit = QStringLiteral("個字元"));
    int colMaxBytes(int col) const;
    // For a column whose end of edit rounds the entry before its bytes are counted: `text`, the
    // rounded entry, cut to `maxBytes` with "最多只可輸入" + maxBytes + unit + "!" when what was
    // typed (`typed`) was longer.
    void holdRoundedEntry(QString& text, const QString& typed, int maxBytes, const QString& unit = QStringLiteral("個字元"));
    void setColKeyFilter(int col, int mode);   // FilterKeyAscii mode for typed characters; 0 none
    void setColUpperCase(int col, bool upper);
    // Delete empties an unlocked cell of the column (the window's key down sees it first).
    void setColDeleteClears(int col, bool clears);
    // A key typed into a filled cell of the column goes on after its text instead of replacing it.
    void setColTypingAmends(int col, bool amends);
    // A flagged column directly right of the active one widens its drop-down list.
    void setColListSpan(int col, bool span);
    bool colListSpan(int col) const;
    void setRowHeightTwips(int row1, int row2, int twips);
    int rowHeightTwips(int row) const;
    void setDefaultRowHeightTwips(int twips);

    // ---- cells -------------------------------------------------------------------------------
    QString textRC(int row, int col) const;
    void setTextRC(int row, int col, const QString& text);
    double numberRC(int row, int col) const;
    void setNumberRC(int row, int col, double value);
    // The display text of a cell (its column's number pattern applied).
    QString displayTextRC(int row, int col) const;
    // The last row that holds any text; 0 for an empty grid.
    int lastDataRow() const;
    // Cells row1..row2 x col1..col2 in one block.
    SheetArray readRange(int row1, int col1, int row2, int col2) const;
    // Writes values[i][j] into cell (row + i, col + j); rows are added when needed, values
    // beyond the last column are ignored.
    void writeRange(int row, int col, const SheetArray& values);
    void clearRange(int row1, int col1, int row2, int col2);
    // Deletes rows row1..row2; the rows below move up and empty rows fill the end (the row count stays).
    void deleteRows(int row1, int row2);
    // Inserts `count` empty rows before `row`; the rows from there move down and the row count grows.
    void insertRows(int row, int count = 1);
    void formatRange(int row1, int col1, int row2, int col2, const SheetFormat& format);
    // The format aspects set on a cell.
    SheetFormat cellFormat(int row, int col) const;
    // Finds `text` (exact) in column `col`, rows row1..row2; true and foundRow when found.
    bool findText(const QString& text, int col, int row1, int row2, int& foundRow) const;

    // ---- active cell, view, editing ----------------------------------------------------------
    int activeRow() const;
    int activeCol() const;
    void setActiveCell(int row, int col);
    QString activeText() const;
    void setTopRow(int row);
    void setLeftCol(int col);
    // Drawing off while many cells change: one repaint when it is switched on again.
    void setDrawing(bool on);
    // Off: no signals (a window loading a document in one go); the line protocol still runs.
    void setEventsEnabled(bool on);
    bool eventsEnabled() const { return m_eventsOn; }
    bool isEditing() const;
    // Opens the editor on the active cell as F2 does; false when locked or refused.
    bool beginEdit();
    // Ends the cell edit in progress as Enter would (without moving); false when the window's
    // sheetEndEdit handler refused the entry (the editor stays open). True when nothing was edited.
    bool endEdit();
    // Ends the cell edit in progress without storing it.
    void cancelEdit();
    // The open cell editor (tests, special windows); nullptr when not editing.
    QLineEdit* editor() const;
    // What the clerk sees: the text being typed while an edit is open, else the cell's (a lookup
    // opened from a cell being typed searches what was typed).
    QString typedOrTextRC(int row, int col) const;

    // ---- drop-down lists ---------------------------------------------------------------------
    // A new, empty, hidden list; returns its id (1, 2, ...).
    int dropDownCreate();
    bool dropDownExists(int id) const;
    void dropDownSetName(int id, const QString& name);
    QString dropDownName(int id) const;
    // The id of the list with this name; 0 when there is none.
    int dropDownFind(const QString& name) const;
    int dropDownCount(int id) const;
    void dropDownAdd(int id, const QString& item);
    void dropDownRemove(int id, int index);
    QString dropDownItem(int id, int index) const;
    QStringList dropDownItems(int id) const;
    int dropDownSelected(int id) const;   // -1 when none
    void dropDownSetSelected(int id, int index);
    // Places the list; the null rectangle hides it.
    void dropDownSetRect(int id, const SheetRect& rect);
    SheetRect dropDownRect(int id) const;
    bool dropDownVisible(int id) const;
    // Brings a placed list up over the grid.
    void dropDownBringUp(int id);
    // Opens the placed list's item popup (Alt+Down / F4 do this for the list at the active cell).
    void dropDownOpen(int id);
    // As if the user picked item `index` of the list.
    void dropDownPick(int id, int index);
    QComboBox* dropDownWidget(int id) const;
    // The list shown over the active cell (placed from it); 0 when none. Esc hides it, as it
    // cancels a text edit.
    int dropDownAtActiveCell() const;

    // ---- line protocol -----------------------------------------------------------------------
    void setLineProtocol(bool on);
    bool lineProtocol() const { return m_lineProtocol; }
    // Tab and Shift+Tab count as typed keys: below an empty row they are refused with the message
    // and the cursor stays, as Enter is (the sales entry grid).
    void setTabRefusedBelowEmptyRow(bool on) { m_tabRefused = on; }
    int lineCount() const { return m_lineCount; }
    void setLineCount(int count);
    // Enabled on data lines only; a click deletes the active line.
    void setDeleteButton(QAbstractButton* button);
    // The cells on which the lookup button is enabled in its columns: below a filled row, on any
    // row, or in an empty cell below a filled row (a line's written cell then disables it).
    enum class LookupRows { BelowFilledRow, Any, EmptyCellBelowFilledRow };
    // Enabled in the given columns as `rows` says; disabled in every other column but those of
    // `keepHeadings`, where it keeps its state.
    void setLookupButton(QAbstractButton* button, const QStringList& lookupHeadings, const QStringList& keepHeadings = {},
                         LookupRows rows = LookupRows::BelowFilledRow);
    // The window's rule of a cell of a lookup column that offers no lookup (a stored line keeps its
    // product): the lookup button stays off there whenever the protocol sets it (a move, a load).
    void setLookupWithheldRule(std::function<bool(int row, int col)> withheld);
    // The column with this heading offers a list filled by FmlFillDropDown(kind, list).
    void setColDropDown(const QString& heading, const QString& kind, const RecordArray& list);
    // The column with this heading offers the document types (FmlFillDocTypeDropDown "單別").
    void setColDocTypeDropDown(const QString& heading);
    void clearColDropDowns();
    // The window's rule of a locked line: on a line the rule names no column offers its list, and
    // unless only the lists are withheld (a stored line not retyped) the delete-line and lookup
    // buttons stay disabled (a line with money received), also when a deleted line brings it into
    // the active row. None: every line is open.
    enum class LockedLineWithholds { ListsAndButtons, Lists };
    void setLineLockedRule(std::function<bool(int row)> locked,
                           LockedLineWithholds withheld = LockedLineWithholds::ListsAndButtons);
    // After the window wrote what its rule reads (a load's marks of the lines): the active line's
    // lists and buttons follow.
    void lockedLinesChanged();
    // The id of the protocol's drop-down list; 0 before it is first needed.
    int protocolDropDownId() const { return m_protocolListId; }
    // Shows a record's lines: clear, write, line count = number of records.
    void loadLines(const RecordArray& records);
    // Empties the grid and sets the line count to 0.
    void clearLines();
    // Ends the edit in progress and returns rows 1..lineCount.
    SheetArray lines();
    // The delete-line action: deletes the active row when it is a data line.
    void deleteActiveLine();
    // After the window wrote into the active row (a lookup result): counts it as a line when new.
    void noteActiveRowWritten();

signals:
    void sheetClick(int row, int col);
    void sheetDblClick(int row, int col, bool& cancel);
    void sheetSelChange(int row, int col);
    void sheetStartEdit(int row, int col, QString& text, bool& cancel);
    void sheetEndEdit(int row, int col, QString& text, bool& cancel);
    void sheetKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void sheetKeyPress(int& key);
    void sheetChanged();
    void sheetDropDownChanged(int id);
    void lineCountChanged(int count);
    void lineDeleted(int row);

protected:
    using QTableView::edit;
    bool event(QEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The parts of the grid: SheetModel.h (the cells), SheetDelegate.h (the cell editor, painting),
    // SheetHeaders.h; each group of functions below lives in the file its comment names.
    friend class SheetDelegate;
    friend class SheetCellEditor;
    struct DropDown {
        QComboBox* box = nullptr;
        QString name;
        SheetRect rect;
    };
    struct ColList {
        QString kind;
        RecordArray list;
        bool docType = false;
    };

    // SheetGrid.cpp
    void init(const QStringList& headings, int rows);
    bool validCell(int row, int col) const;
    void notifyChanged();
    // SheetColumnFit.cpp
    struct ColumnFit;
    int cellRoom(int row, int col) const;   // 0-based
    void measurePresent() const;
    std::vector<ColumnFit> columnFits() const;
    void fitColumns();
    void fitAfterChange();
    // SheetEditing.cpp
    bool openEditor(const QString* startText, bool backspace = false);
    bool finishEdit(bool fromView);
    void closeEditorQuietly();
    // SheetKeys.cpp
    void typedCharacter(int code);
    void moveOn(CursorAction action);
    // Ends the edit as a key does, then moves on unless the window's sheetEndEdit moved the cursor.
    void finishEditAndMoveOn(CursorAction action);
    bool editorEvent(QLineEdit* editor, QEvent* e);
    int applyColumnKeyRules(int col, int code) const;
    int pastedCharacter(int col, int code);   // the window's key check, then the column's rules
    // SheetDropDowns.cpp
    void placeDropDown(DropDown& d);
    void placeAllDropDowns();
    void dropDownActivated(int id, int index);
    const DropDown* dropDown(int id) const;
    DropDown* dropDown(int id);
    // SheetLines.cpp
    void runLineProtocolOnMove();
    void refreshLookupButton();
    void refreshDeleteButton();
    bool activeLineLocked(LockedLineWithholds what) const;
    void afterLineWrite();
    void setCount(int count);
    bool refuseBelowEmptyRow();

    SheetModel* m_model = nullptr;
    SheetDelegate* m_delegate = nullptr;
    QPointer<QLineEdit> m_editor;
    const QEvent* m_keyLeftByEditor = nullptr;   // a key the editor ignored, on its way to the window
    QPersistentModelIndex m_editIndex;
    std::optional<QString> m_startText;
    bool m_opening = false;
    bool m_commitJudged = false;   // the editor's next input-method text has passed the key rules
    // An edit opened by an input method's composition, with the text it opened with: given up
    // when the composition ends in nothing the column takes.
    QPointer<QLineEdit> m_preeditEditor;
    QString m_preeditStart;
    bool m_finishing = false;
    bool m_placedWhileFinishing = false;   // sheetEndEdit moved the active cell
    bool m_closing = false;
    bool m_eventsOn = true;
    bool m_inChanged = false;
    int m_drawingOff = 0;

    std::map<int, DropDown> m_dropDowns;
    int m_nextDropDownId = 1;

    bool m_rowsSizedApart = false;   // a row's height set on its own (not by the default)
    bool m_fitting = false;
    bool m_fitQueued = false;
    mutable QHash<char16_t, qreal> m_charAdvance;   // the grid font's advance of each character measured
    bool m_lineProtocol = false;
    bool m_tabRefused = false;
    int m_lineCount = 0;
    QPointer<QAbstractButton> m_deleteButton, m_lookupButton;
    QStringList m_lookupHeadings, m_lookupKeptHeadings;
    LookupRows m_lookupRows = LookupRows::BelowFilledRow;
    std::function<bool(int, int)> m_lookupWithheld;
    QHash<QString, ColList> m_colLists;
    std::function<bool(int)> m_lineLocked;
    LockedLineWithholds m_lockedWithholds = LockedLineWithholds::ListsAndButtons;
    int m_protocolListId = 0;
};

// ---- the grid procedures of the line windows ----------------------------------------------------

// True when `target` is a grid (or its cell editor) with a cell edit open, the text editor or a
// drop-down list over the active cell: Esc then cancels that edit only, and a window's own key
// map leaves it alone.
bool IsEditingSheetCell(const QObject* target);

// Row height of every row (and the default) in twips; the windows pass 400.
void FmlSetupSheetRows(int twips, SheetGrid& grid);
// When `window` is first shown, widens it until `grid` has its preferred width, never beyond the
// screen's width; the grid fits its columns to the width it then gets.
void WidenToShowAllColumns(QWidget& window, SheetGrid& grid);
// arr = rows 1..last data row, all columns ([row - 1][col - 1]); an empty grid gives one empty element.
void FmlReadSheetToArray(SheetGrid& grid, SheetArray& arr);
// Writes a record array ([field][record]) from cell (1, 1): record i into row i + 1, trimmed, null as "".
void FmlWriteArrayToSheet(SheetGrid& grid, const RecordArray& records);
// As FmlWriteArrayToSheet, from row = the grid's row count, values kept as they are (null as "").
void FmlAppendArrayToSheet(SheetGrid& grid, const RecordArray& records);
// Empties every cell; the active cell becomes (1, 1), scrolled to the top left.
void FmlClearSheet(SheetGrid& grid);
// Deletes `row` (the active row when 0 or less); the rows below move up.
void FmlDeleteRow(SheetGrid& grid, int row = 0);
// True when `row` holds a non-blank cell.
bool FmlRowHasData(const SheetGrid& grid, int row);
// After the database refused a save of `lines` for a key held twice: the cursor on the first line
// whose cell in `col` (trimmed) repeats one above it; false, the cursor left, when none does.
bool FmlFocusRepeatedLine(SheetGrid& grid, const SheetArray& lines, int col);
// True on row 1, or when the row above the active row holds a non-blank cell.
bool FmlPrevRowHasData(const SheetGrid& grid);
// True when the key, as the grid's key-down sees it, types a character: a printable one, Backspace
// or Enter, with no Ctrl, Alt or Meta held.
bool SheetKeyTypesCharacter(int key, Qt::KeyboardModifiers mods);
void FmlEnableIfPrevRowHasData(QWidget* button, const SheetGrid& grid);
// count + 1 when the active row lies below the lines (at most + 1).
void FmlAdvanceRowCounter(int& count, const SheetGrid& grid);
// Enables `button` exactly when the active row is a line (active row <= count).
void FmlEnableOnDataRow(int count, const SheetGrid& grid, QWidget* button);
// Fills the grid's drop-down list `id` (0 = create one named like the grid) for the active cell:
// first the cell's trimmed text, then field 2 of every record (kind "單位") or of the records whose
// field 1 equals `kind` (other kinds, without repeating the first item). Leaves it hidden; returns its id.
int FmlFillDropDown(const QString& label, const QString& kind, SheetGrid& grid, int id, const RecordArray& list);
// As FmlFillDropDown with the document types: kind "單別" adds "進貨"/"退貨" after the cell's text.
int FmlFillDocTypeDropDown(const QString& kind, SheetGrid& grid, int id);
// Places list `id` over the active cell (n + 1 rows below it, at most 15) and selects the cell's value.
void FmlShowDropDownAtCell(int id, SheetGrid& grid);
// Resets row `previous` (1 when 0) and highlights the active row light yellow with magenta lines;
// the active cell moves to column 2 of the active row.
void FmlHighlightActiveRow(int previous, SheetGrid& grid);

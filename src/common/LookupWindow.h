#pragma once
// LookupWindow: the modal search window through which a field gets the code of a master row.
//
// Caller side, in one call:
//   if (const auto r = RunLookup("frm客戶輔助視窗", txt客戶代號->text().trimmed(), this)) {
//       txt客戶代號->setText(r->code());  lbl客戶簡稱->setText(r->name());  ... r->text(5) ...
//   }
// RunLookup shows the lookup modally with the request (the search text and the filters some
// lookups take: a department, the codes to leave out, ...) and returns the chosen row, or nothing
// when none was chosen (Esc, an empty list, a row whose first column is empty).
//
// Lookup side: a window derives from LookupWindow, sets its caption, design size, error title and
// column widths, and implements ListStatements(key) (the statements of the rows for a search text:
// the list shows its first rows at once and reads on as the user scrolls), or ReadList(key) (the
// rows read whole; a failure throws), or LoadLookupList(key) itself when it binds differently. The
// filters are in request(). The window centres itself (docks at the screen's right edge when more
// than two windows are open) and loads the list once, at its first activation, with the request's
// key. Enter, a double click or the right mouse button on a data row take the row as the choice
// (column i = value i) and close; Enter on an empty list and Esc close with nothing chosen. Enter
// on a focused button (a filter box's 確定, a close button) presses it.
//
//   class frm紙類輔助視窗 : public LookupWindow {
//       frm紙類輔助視窗() { ...; setListWidths({800, 3000}); addFilterBox({"篩選類別:"}); }
//       db::Rows ReadList(const QString& key) override { return ReadCategoryLookup(db::conn(), key); }
//   };
#include "common/FormRegistry.h"
#include <QDialog>
#include <QHash>
#include <QList>
#include <memory>
#include <QPoint>
#include <QStringList>
#include <optional>
#include <vector>

class FirstActivation;
class ListCursor;
struct ListQuery;
class ResultGrid;
class QLineEdit;
class QVBoxLayout;
class QStatusBar;
namespace db {
class Row;
class Rows;
} // namespace db

// The row chosen in a lookup: its values as listed (column i = value i) and the list's headings.
struct LookupChoice {
    QStringList values;
    QStringList columns;

    // Value i, trimmed; empty past the end.
    QString text(int i) const { return values.value(i).trimmed(); }
    // The value of the named column (case ignored), trimmed; empty when there is no such column.
    QString text(const QString& column) const;
    QString code() const { return text(0); }
    QString name() const { return text(1); }
};

// What a lookup is opened with.
struct LookupRequest {
    QString key;            // the search text (the phrase lookup: the category)
    QString dept;           // staff lookup: only this department when set
    QStringList exclude;    // codes the caller already holds, left out of the list
    QString partyCode;      // product lookup with stock: the customer whose consigned quantities show;
                            // allowance line picker: the party whose invoices are offered
    QString warehouse;      // product lookup with stock: this warehouse's stock; empty: the total
    QString partyKind;      // price-list product pick: "客戶" or "廠商", the party being partyCode
    QString kind;           // price-list and agreement product picks: the price unit;
                            // peer-return lookup: "借出" or "借入"
    bool invoiceCaller = false;   // general product lookup opened by invoice issuing
};

class LookupWindow : public QDialog {
public:
    explicit LookupWindow(QWidget* parent = nullptr);
    ~LookupWindow() override;

    // Before the window is shown.
    void setRequest(LookupRequest request) { m_request = std::move(request); }
    const LookupRequest& request() const { return m_request; }
    // The row chosen, once the window has closed; nothing when none was.
    const std::optional<LookupChoice>& choice() const { return m_choice; }
    // Closes with `row` as the choice.
    void choose(LookupChoice row);

    ResultGrid* grid() const { return m_grid; }   // MSHFlexGrid1
    QLineEdit* filterBox() const { return m_filter; }   // txt篩選, nullptr without a filter box
    // Hands the current row to the caller and closes; on an empty list closes with nothing chosen.
    void TakeLookupRow();

    // The filter box above the list (Label1, txt篩選, scmd確定 "確定"): Enter in the box or 確定 loads
    // the list again with the box's trimmed text; the request's key stays as it was.
    struct FilterBox {
        QString label;                 // caption of Label1
        bool startsWithKey = false;    // the box shows the request's key from the first activation on
        bool reloadOnChange = false;   // every change of the box's text loads the list again
        bool gridFocusAfterConfirm = false;
        QString firstLoadStatus;       // status bar text while the first list loads
        QString afterFirstLoadStatus;  // and once it is in (default: the hint how to choose)
        int maxLength = 0;             // the box takes at most this many characters; 0: no limit
    };

protected:
    // Fills the list for the search text under the hourglass; a failure is reported under the
    // window's error title and leaves the list as it was. By default binds ListStatements(key), or
    // ReadList(key) when there are none.
    virtual void LoadLookupList(const QString& key);
    // The statements of the rows for the search text (ListQuery), columns in hand-over order; none
    // by default.
    virtual std::optional<ListQuery> ListStatements(const QString& key);
    // The rows for the search text read whole, columns in hand-over order.
    virtual db::Rows ReadList(const QString& key);
    // The row handed over for the chosen listed row: by default the listed row itself. A window
    // whose list leaves the hidden columns empty reads the chosen row in full here (may throw).
    virtual db::Row ChosenRow(const db::Row& listed);

    // Design size of the client area in twips (the status bar's 360 included).
    void setDesignSizeTwips(int width, int height);
    // Title of the message that reports a failed load ("取得所有客戶資料錯誤").
    void setErrorTitle(const QString& title) { m_errorTitle = title; }
    // Column widths in twips (0 hides) and the columns shown right-aligned, heading included;
    // applied on every bind.
    void setListWidths(const QList<int>& widthsTwips) { m_widths = widthsTwips; }
    void setRightAligned(const QList<int>& cols) { m_rightAligned = cols; }
    // Columns shown centred, heading included.
    void setCentred(const QList<int>& cols) { m_centred = cols; }
    // How the values of a column read as text, in the list and in the hand-over (default: the
    // stored value's text, numbers in their shortest form).
    void setColumnText(int col, QString (*text)(double number)) { m_numberTexts[col] = text; }
    // Binds the rows with the column widths (twips, 0 hides), keeping the current row number;
    // an empty result shows the heading alone. The window keeps the rows: hidden columns are
    // handed over from them, not drawn.
    void bindList(db::Rows rows, const QList<int>& widthsTwips);
    void bindList(db::Rows rows);
    // The same for rows read as the user scrolls: the first screenfuls at once, the rest as the list
    // needs them (scrolling, paging, Ctrl+End, a row made current). A failure of the first read
    // throws; of a later one, it is reported and the list ends there.
    void bindList(const ListQuery& query, const QList<int>& widthsTwips);
    // The failure of a load under the window's error title; the list stays as it was.
    void ReportLoadError(const std::exception& e);

    void addFilterBox(const FilterBox& box);
    // Whether a double click on a row chooses it (default true).
    void setChooseByDoubleClick(bool on) { m_doubleClickChooses = on; }
    // Enter on a focused button presses it, as a click does; with this set it moves the focus on
    // instead, as Tab does.
    void setEnterMovesOnFromButtons(bool on) { m_enterMovesOnFromButtons = on; }
    // Docks at the right edge when more than `windows` windows are open, the lookup counted (default 2).
    void setDockWhenMoreThan(int windows) { m_dockAbove = windows; }
    // Docked, its right edge this far from the screen's left (default 160 twips inside its right).
    void setDockRightEdgeTwips(int twips) { m_dockRightEdge = twips; }
    // A fixed place on the screen (twips from its top left corner) instead of centring and docking.
    void setFixedPositionTwips(int left, int top);
    // The heading row keeps the grid's own colours instead of the heading colours of the settings.
    void keepHeadingColors();
    void setStatusText(const QString& text);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstActivation();
    void applyAlignments();
    void confirmFilter();

    ResultGrid* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_filter = nullptr;
    FilterBox m_filterBox;
    QString m_errorTitle;
    LookupRequest m_request;
    std::optional<LookupChoice> m_choice;
    QString cellText(const db::Row& row, int col) const;
    std::vector<QStringList> listTexts(const db::Rows& rows, const QList<int>& widths) const;
    std::vector<QStringList> readMore(int count);
    void endStream();

    std::vector<db::Row> m_rows;   // the rows listed, hidden columns included
    std::unique_ptr<ListCursor> m_stream;   // the rest of the list, while rows are still to come
    QList<int> m_streamWidths;
    QString m_listKey;   // the search text of the list shown
    QList<int> m_widths, m_rightAligned, m_centred;
    QHash<int, QString (*)(double)> m_numberTexts;
    int m_dockAbove = 2;
    std::optional<int> m_dockRightEdge;   // twips
    std::optional<QPoint> m_fixedPos;   // pixels
    bool m_doubleClickChooses = true;
    bool m_enterMovesOnFromButtons = false;
    FirstActivation* m_activation = nullptr;
    bool m_placed = false;
    bool m_settingFilter = false;
};

// Shows the lookup registered under `formName` modally with the request; the chosen row, or nothing
// when none was chosen (first value empty). Nothing, with an error message, when no such lookup exists.
std::optional<LookupChoice> RunLookup(const QString& formName, const LookupRequest& request, QWidget* caller = nullptr);
inline std::optional<LookupChoice> RunLookup(const QString& formName, const QString& searchText, QWidget* caller = nullptr)
{
    return RunLookup(formName, LookupRequest{.key = searchText}, caller);
}

#pragma once
// LookupWindow: the modal search window through which a field gets the code of a master row.
//
// Caller side (the hand-over), in one call:
//   if (RunLookup("frm客戶輔助視窗", txt客戶代號->text().trimmed(), this)) {
//       txt客戶代號->setText(gResult[0]);  lbl客戶簡稱->setText(gResult[1]);  ...
//   }
// RunLookup puts the search text into gLookupKey, shows the lookup modally and returns whether a
// row was chosen (gResult[0], trimmed, not empty). Filters some lookups read (gLookupDept,
// gCodeList, ...) are set by the caller before and cleared after.
//
// Lookup side: a window derives from LookupWindow, sets its caption, design size, error title and
// column widths, and implements ListStatements(key) (the statements of the rows for a search text:
// the list shows its first rows at once and reads on as the user scrolls), or ReadList(key) (the
// rows read whole; a failure throws), or LoadLookupList(key) itself when it binds differently. On loading the window empties gResult,
// centres itself (docks at the screen's right edge when more than two windows are open) and loads
// the list once, at its first activation, with gLookupKey. Enter, a double click or the right mouse
// button on a data row copy the row into gResult (element i = column i) and close; Enter on an
// empty list closes with nothing chosen; Esc closes with gResult empty.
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

class LookupWindow : public QDialog {
public:
    explicit LookupWindow(QWidget* parent = nullptr);
    ~LookupWindow() override;

    ResultGrid* grid() const { return m_grid; }   // MSHFlexGrid1
    QLineEdit* filterBox() const { return m_filter; }   // txt篩選, nullptr without a filter box
    // Hands the current row to the caller and closes; on an empty list closes with nothing chosen.
    void TakeLookupRow();

    // The filter box above the list (Label1, txt篩選, scmd確定 "確定"): Enter in the box or 確定 loads
    // the list again with the box's trimmed text; gLookupKey stays as it was.
    struct FilterBox {
        QString label;                 // caption of Label1
        bool startsWithKey = false;    // the box shows gLookupKey from the first activation on
        bool reloadOnChange = false;   // every change of the box's text loads the list again
        bool gridFocusAfterConfirm = false;
        QString firstLoadStatus;       // status bar text while the first list loads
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
    // Docks at the right edge when more than `windows` windows are open, the lookup counted (default 2).
    void setDockWhenMoreThan(int windows) { m_dockAbove = windows; }
    // A fixed place on the screen (twips from its top left corner) instead of centring and docking.
    void setFixedPositionTwips(int left, int top);
    // The heading row keeps the grid's own colours instead of the heading colours of the settings.
    void keepHeadingColors();
    void setStatusText(const QString& text);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstActivation();
    void confirmFilter();

    ResultGrid* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QLineEdit* m_filter = nullptr;
    FilterBox m_filterBox;
    QString m_errorTitle;
    QString cellText(const db::Row& row, int col) const;
    std::vector<QStringList> listTexts(const db::Rows& rows, const QList<int>& widths) const;
    std::vector<QStringList> readMore(int count);
    void endStream();

    std::vector<db::Row> m_rows;   // the rows listed, hidden columns included
    std::unique_ptr<ListCursor> m_stream;   // the rest of the list, while rows are still to come
    QList<int> m_streamWidths;
    QString m_listKey;   // the search text of the list shown
    QList<int> m_widths, m_rightAligned;
    QHash<int, QString (*)(double)> m_numberTexts;
    int m_dockAbove = 2;
    std::optional<QPoint> m_fixedPos;   // pixels
    bool m_doubleClickChooses = true;
    bool m_firstActivation = true;
    bool m_placed = false;
    bool m_settingFilter = false;
};

// Shows the lookup registered under `formName` modally with `searchText` in gLookupKey; true when
// a row was chosen (gResult[0] not empty). False, with an error message, when no such window exists.
// `request` goes to a lookup that serves one record (the party whose prices it offers, ...).
bool RunLookup(const QString& formName, const QString& searchText, QWidget* caller = nullptr,
               const OpenRequest& request = {});

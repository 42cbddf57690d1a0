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
// Lookup side: a window derives from LookupWindow, sets its caption, design size and error title,
// and implements LoadLookupList(key) with bindList(rows, widths). On loading the window empties
// gResult, centres itself (docks at the screen's right edge when more than two windows are open)
// and loads the list once, at its first activation, with gLookupKey. Enter, a double click or
// the right mouse button on a data row copy the row into gResult (element i = column i) and close;
// Esc closes with gResult empty.
#include <QDialog>
#include <QList>

class ResultGrid;
class QStatusBar;
namespace db { class Rows; }

class LookupWindow : public QDialog {
public:
    explicit LookupWindow(QWidget* parent = nullptr);

    ResultGrid* grid() const { return m_grid; }   // MSHFlexGrid1
    // Hands the current row to the caller and closes (nothing on the heading or an empty list).
    void TakeLookupRow();

protected:
    // Fills the list for the search text; reports its own failure (ReportLoadError).
    virtual void LoadLookupList(const QString& key) = 0;

    // Design size of the client area in twips (the status bar's 360 included).
    void setDesignSizeTwips(int width, int height);
    // Title of the message that reports a failed load ("取得所有客戶資料錯誤").
    void setErrorTitle(const QString& title) { m_errorTitle = title; }
    // Binds the rows with the column widths (twips, 0 hides), keeping the current row number;
    // an empty result shows the heading alone.
    void bindList(const db::Rows& rows, const QList<int>& widthsTwips);
    // The failure of a load under the window's error title; the list stays as it was.
    void ReportLoadError(const std::exception& e);

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void firstActivation();

    ResultGrid* m_grid = nullptr;
    QStatusBar* m_status = nullptr;
    QString m_errorTitle;
    bool m_firstActivation = true;
    bool m_placed = false;
};

// Shows the lookup registered under `formName` modally with `searchText` in gLookupKey; true when
// a row was chosen (gResult[0] not empty). False, with an error message, when no such window exists.
bool RunLookup(const QString& formName, const QString& searchText, QWidget* caller = nullptr);

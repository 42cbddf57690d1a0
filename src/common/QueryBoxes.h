#pragma once
// The further condition boxes of a query page: txt查詢內容(first..last) with their captions
// lbl查詢名稱(first..last), below the row of txt查詢內容(0) (dates, sizes, a second criterion). A
// window asks RecordForm for them in BuildQueryPageControls; each option shows the boxes it uses.
// Kept boxes: a query run remembers their trimmed texts, and the query page puts them back when it
// is entered again without an add or edit in between (then the option's ApplyQueryOption shows
// their defaults). The query page unlocks them on entry, as it does txt查詢內容(0).
//
//   m_dates = addQueryBoxes(2, 3, {.maxLength = 7, .dateBoxes = {2, 3}});   // BuildQueryPageControls
//   m_dates->show(2, "起始日期:", RocDateDaysAgo60());                          // ApplyQueryOption
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class QGridLayout;
class QLabel;
class QLineEdit;

class QueryBoxes {
public:
    static constexpr int kMost = 8;   // indices 0 .. kMost - 1

    struct Options {
        int maxLength = 7;
        QList<int> lengths;            // per box from `first` on, in place of maxLength where given
        QStringList captions;          // per box from `first` on
        QList<int> dateBoxes;          // take digits and "-" only
        bool selectAllOnFocus = true;  // a box entered by the keyboard or a click selects its text
        bool kept = true;              // remembered at each run and put back (see above)
        // The boxes side by side in one row in place of one row each, left-aligned; with rowName that
        // row is a widget of this name (row()), which the boxes fill.
        bool oneRow = false;
        QString rowName;
        // Where the rows go in the frame's layout (under the title, the options and the first
        // row); -1: the window lays the boxes out itself.
        int layoutIndex = 3;
    };

    QueryBoxes(QWidget* frame, int first, int last, const Options& options);

    int first() const { return m_first; }
    int last() const { return m_last; }
    bool kept() const { return m_kept; }
    QLineEdit* box(int i) const { return m_boxes[i]; }
    QLabel* caption(int i) const { return m_captions[i]; }
    QWidget* row() const { return m_row; }   // Options::rowName's
    // The rows' grid (caption column 0, box column 1, column 2 stretching), when neither oneRow
    // nor layoutIndex -1: a window puts buttons of its own beside a box there.
    QGridLayout* grid() const { return m_grid; }
    QString text(int i) const;   // trimmed
    void show(int i, const QString& caption, const QString& text);
    void setShown(int i, bool shown);   // caption and box
    void hide(int i) { setShown(i, false); }
    void hideAll();
    void remember();
    void restore();
    void unlock();

private:
    QLineEdit* m_boxes[kMost] = {};
    QLabel* m_captions[kMost] = {};
    QString m_remembered[kMost];
    QWidget* m_row = nullptr;
    QGridLayout* m_grid = nullptr;
    int m_first, m_last;
    bool m_kept;
};

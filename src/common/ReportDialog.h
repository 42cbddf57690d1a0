#pragma once
// ReportDialog: the print page of a record window. Three PrintRange options ("列印單筆",
// "列印全部", "列印範圍"), the shown record's key, the range boxes and the preview / print / back
// buttons. The window presets the boxes when its print page opens and prints on the two buttons.
//
// The chosen option reaches the report as the rptFrom / rptTo of a PrintRequest (see there).
// PrintRangeStatement builds the same selection for a window's check and for the report itself.
#include "db/Database.h"
#include "report/PrintRequest.h"
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ReportDialog : public QWidget {
    Q_OBJECT
public:
    enum Option { Single = 0, All = 1, Range = 2 };

    explicit ReportDialog(QWidget* parent = nullptr);

    // The chosen option; "列印全部" when the page is made.
    int option() const { return m_option; }
    // Chooses an option as a click on it does (colours, locks, focus).
    void chooseOption(int option);

    QRadioButton* optionButton(int i) const { return m_options[i]; }   // sopt條件設定(i)
    QLabel* singleLabel() const { return m_single; }                    // lbl列印單筆
    QLineEdit* rangeBox(int i) const { return m_range[i]; }             // txt列印範圍(i)
    QPushButton* previewButton() const { return m_preview; }            // ssc預覽列印
    QPushButton* printButton() const { return m_print; }                // ssc列印
    QPushButton* backButton() const { return m_back; }                  // ssc回前畫面_列印

    // Typing limit of both range boxes and whether typed letters become upper case (default yes).
    void setRangeLength(int maxLength);
    // Puts a key into the first range box whole, also one longer than the range's length; the
    // first edit holds the box to that length again.
    void setRangeStart(const QString& key);
    void setRangeUpperCase(bool upper) { m_upper = upper; }
    // Whether choosing 列印單筆 or 列印全部 locks the range boxes and 列印範圍 unlocks them (default
    // yes); without it the boxes stay as the page's opening left them.
    void setOptionsLockRange(bool on) { m_lockRange = on; }

    // Presets the page for `currentKey`: the single-record label, the range from the key to the
    // letter z repeated `keyLength` times; both range boxes unlocked.
    void preset(const QString& currentKey, int keyLength);

    // The request of the chosen option: rptFrom / rptTo set, the rest empty.
    PrintRequest request() const;

signals:
    void previewRequested();
    void printRequested();
    void backRequested();

private:
    QRadioButton* m_options[3] = {};
    QLabel* m_single = nullptr;
    QLineEdit* m_range[2] = {};
    QPushButton *m_preview = nullptr, *m_print = nullptr, *m_back = nullptr;
    int m_option = All;
    bool m_upper = true;
    bool m_lockRange = true;
    int m_startTypingLimit = -1;   // the first range box's length while a longer preset key stands

    void restoreStartLimit();
};

struct PrintStatement {
    QString sql;
    db::Params params;
};

// All columns of `table` as the print range selects them (see PrintRequest), in key order.
PrintStatement PrintRangeStatement(const QString& table, const QString& keyColumn, const QString& from,
                                   const QString& to);
inline PrintStatement PrintRangeStatement(const QString& table, const QString& keyColumn, const PrintRequest& r)
{
    return PrintRangeStatement(table, keyColumn, r.rptFrom, r.rptTo);
}

// 公司名稱 of the first row of 公司基本資料, trimmed; "" when there is none.
QString ReadCompanyName(db::Connection& c);
// Reads the company name again into the login settings, for the report about to be shown.
void RefreshCompanyName(db::Connection& c);
// Reads the company's name, address, telephone and fax (and tax id when asked) again into the
// login settings from the first row of 公司基本資料; without a row they keep their values.
void RefreshCompanyTexts(db::Connection& c, bool withTaxId = false);

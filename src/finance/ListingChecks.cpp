/*
 * Stops a listing run before any layout is built: the date or month boxes are checked first, then
 * the selection is tried for a single row, and a failure is reported here, so a caller just stops
 * on false.
 */
#include "finance/ListingChecks.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include <QAction>
#include <QLineEdit>

bool CheckDateBox(QLineEdit* box, int width, bool emptyPasses, const QString& message, QWidget* window)
{
    ZeroPadControl(box, width);
    const QString t = box->text().trimmed();
    const int digits = width > 0 ? width : 7;
    bool ok = t.isEmpty() ? emptyPasses : t.size() == digits || (width == 0 && t.size() >= 5);
    for (QChar ch : t) ok = ok && ch.isDigit();
    // A month needs a day before it can be tested: with width 5, 11301 is checked as 1130101. An
    // accepted empty box skips this test.
    if (ok && !t.isEmpty()) ok = CheckRocDate(digits == 5 ? t + QStringLiteral("01") : t) == 0;
    if (ok) return true;
    msg::warning(message, msg::kError, window);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool CheckDateBoxes(QLineEdit* from, QLineEdit* to, int width, bool emptyPasses, const QString& message, QWidget* window)
{
    ZeroPadControl(from, width);
    ZeroPadControl(to, width);
    return CheckDateBox(from, width, emptyPasses, message, window) && CheckDateBox(to, width, emptyPasses, message, window);
}

bool ListingHasRows(const ReceivableStatement& selection, QWidget* window)
{
    BusyPointer busy;
    db::Connection& c = db::conn();
    // The limit is appended to the statement's text, so that text must not already end in a LIMIT
    // or a semicolon.
    if (c.query(selection.sql + QStringLiteral(" LIMIT 1"), selection.params).empty()) {
        busy.restore();
        msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, window);
        return false;
    }
    RefreshCompanyName(c);
    return true;
}

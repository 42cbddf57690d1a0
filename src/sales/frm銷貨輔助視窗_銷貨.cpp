/*
 * Lists the unpriced sales lines of one customer and lets the clerk mark several before
 * confirming. setLinesOf() stores the conditions, LoadLookupList() reads the rows into m_lines and
 * binds them to the grid, and ConfirmMarks() copies the marked ones to m_picked. A mark exists
 * only as text in grid column 0, so grid row n must stay the row of m_lines[n - 1].
 */
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "sales/BillingLines.h"
#include <QKeyEvent>

namespace {

const QString kPickMark = QStringLiteral("Ⅴ");

} // namespace

frm銷貨輔助視窗_銷貨::frm銷貨輔助視窗_銷貨(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm銷貨輔助視窗_銷貨"));
    setWindowTitle(QStringLiteral("銷貨輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有銷貨資料錯誤"));
    setDesignSizeTwips(9600, 5200);
    setChooseByDoubleClick(false);
    // Enter and the left button mark; the right button confirms.
    QObject::disconnect(grid(), &ResultGrid::enterPressed, this, nullptr);
    // The handlers the base window connected have to go first; otherwise they would run beside the
    // ones below on the same key or click.
    QObject::disconnect(grid(), &ResultGrid::mouseDown, this, nullptr);
    QObject::connect(grid(), &ResultGrid::enterPressed, this, [this](int) { ToggleMark(); });
    QObject::connect(grid(), &ResultGrid::mouseDown, this, [this](int row, int, Qt::MouseButton b) {
        if (!isEnabled()) return;
        // Row 0 is the heading, so a click there marks nothing.
        if (b == Qt::LeftButton && row > 0) {
            grid()->setRow(row);
            ToggleMark();
        } else if (b == Qt::RightButton) {
            ConfirmMarks();
        }
    });
}

void frm銷貨輔助視窗_銷貨::setLinesOf(const QString& customer, const QString& month, const QString& numberPart,
                                       const QSet<QString>& onSheet)
{
    m_customer = customer.trimmed();
    m_month = month.trimmed();
    m_onSheet = onSheet;
    // Only the key of the request changes; it carries the part of the sales number, while
    // customer, month and sheet lines wait in members for the load.
    LookupRequest r = request();
    r.key = numberPart.trimmed();
    setRequest(r);
}

void frm銷貨輔助視窗_銷貨::LoadLookupList(const QString& key)
{
    try {
        BusyPointer busy;
        m_lines = UnpricedSalesLines(db::conn(), m_customer, m_month, key, m_onSheet);
    } catch (const std::exception& e) {
        // m_lines is assigned only when the query succeeds, so after a failure the grid and the
        // rows behind it still belong together.
        ReportLoadError(e);
        return;
    }
    QStringList headings{QStringLiteral("選")};
    headings << UnpricedLineFields();
    std::vector<QStringList> texts;
    texts.reserve(m_lines.size());
    for (const db::Row& r : m_lines) {
        // The empty first cell is the mark column, so field i of a row stands in grid column i + 1
        // and a reload clears all marks.
        QStringList t{QString()};
        for (int i = 0; i < r.size(); ++i) t << VariantText(r[i]).trimmed();
        texts.push_back(std::move(t));
    }
    grid()->bind(headings, texts);
    // Fields beyond these ten columns get width 0; they take no room in the list but still reach
    // the caller through picked().
    QList<int> widths{300, 800, 500, 1000, 300, 2300, 2150, 800, 800, 800};
    while (widths.size() < headings.size()) widths << 0;
    grid()->setColWidthsTwips(widths);
    grid()->setColAlignment(0, Qt::AlignCenter);
    for (int c : {1, 2, 3}) grid()->setColAlignment(c, Qt::AlignCenter);
    for (int c : {4, 7, 8, 9}) grid()->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!m_lines.empty()) grid()->setRow(1);
}

bool frm銷貨輔助視窗_銷貨::eventFilter(QObject* o, QEvent* e)
{
    // Enter only marks: over an empty list it leaves the window open, as there is nothing to mark.
    if (o == grid() && e->type() == QEvent::KeyPress && grid()->dataRows() == 0) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
    }
    return LookupWindow::eventFilter(o, e);
}

void frm銷貨輔助視窗_銷貨::ToggleMark()
{
    const int row = grid()->row();
    if (row < 1 || row > int(m_lines.size())) return;
    grid()->setTextMatrix(row, 0, grid()->textMatrix(row, 0).isEmpty() ? kPickMark : QString());
}

void frm銷貨輔助視窗_銷貨::ConfirmMarks()
{
    // Cleared first, so a refused attempt leaves nothing behind and a repeated one does not add
    // rows twice.
    m_picked.clear();
    for (int row = 1; row <= int(m_lines.size()); ++row)
        if (!grid()->textMatrix(row, 0).isEmpty()) m_picked.push_back(m_lines[size_t(row - 1)]);
    // Nothing marked: the clerk marks a line or leaves with Esc.
    if (m_picked.empty()) {
        msg::warning(QStringLiteral("至少要點選一筆明細！"), msg::kWarning, this);
        return;
    }
    accept();
}

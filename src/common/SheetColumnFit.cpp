// Fitting the grid's columns to its width, and widening a window to show them all.
#include "common/SheetGrid.h"

#include "common/GridColumns.h"
#include "common/SheetModel.h"
#include "common/WideScreen.h"
#include "common/core/WidestValues.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>

#include <cmath>
#include <utility>

namespace {

// A text's width in digits of the design's font: a full-width character (Chinese, full-width
// forms) takes two, any other one.
double DesignDigits(const QString& text)
{
    double digits = 0;
    for (const QChar ch : text) {
        if (ch.isLowSurrogate()) continue;
        const char16_t u = ch.unicode();
        const bool full = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                          (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                          (u >= 0xFFE0 && u <= 0xFFE6) || ch.isHighSurrogate();
        digits += full ? 2 : 1;
    }
    return digits;
}

} // namespace

// What a column may give up, and down to what. A figure (an amount, a quantity, a price: a number
// pattern or its heading says so) keeps its designed width and the widest value it holds; a number,
// code or date keeps the widest value it holds; a name keeps a few characters; every heading shows,
// in two lines when it must. What still does not fit scrolls.
struct SheetGrid::ColumnFit {
    enum Kind { Name, Figure, Other };
    int col = 0;            // 0-based
    Kind kind = Other;
    int designed = 0;
    int present = 0;        // the room its widest value needs; 0 when it is empty
    int heading = 0, headingTwoLines = 0;
    int nameFloor = 0;
    int width = 0;
    int least(bool twoLines) const
    {
        const int head = twoLines ? headingTwoLines : heading;
        switch (kind) {
        case Name: return std::max(head, nameFloor);
        case Figure: return std::max({head, designed, present});
        case Other: break;
        }
        return std::max(head, present);
    }
};

// The room a cell's text needs. In the grid's own font its characters' advances are added up (a
// long list measures quickly, and no text is drawn wider than that sum); in a cell's own font the
// text itself is measured.
int SheetGrid::cellRoom(int r, int c) const
{
    const QString shown = m_model->display(r, c);
    if (const SheetModel::CellStyle* s = m_model->style(r, c); s && s->font) return CellRoom(*this, shown, *s->font);
    qreal advance = 0;
    for (const QChar ch : shown) {
        if (ch.isSurrogate()) return CellRoom(*this, shown);
        auto it = m_charAdvance.find(ch.unicode());
        if (it == m_charAdvance.end()) it = m_charAdvance.insert(ch.unicode(), QFontMetricsF(font()).horizontalAdvance(ch));
        advance += it.value();
    }
    return CellRoom(*this, QString()) + int(std::ceil(advance));
}

void SheetGrid::measurePresent() const
{
    SheetModel& m = *m_model;
    if (m.present.size() != m.cols.size()) m.presentAll = true;
    const auto measure = [&](int r, int c) {
        const int room = cellRoom(r, c);
        m.present[size_t(c)] = std::max(m.present[size_t(c)], room);
        const SheetModel::ColInfo& info = m.cols[size_t(c)];
        if (info.designedDigits > 0 && IsNameHeading(info.heading) && DesignDigits(m.display(r, c)) <= info.designedDigits)
            m.wholeNames[size_t(c)] = std::max(m.wholeNames[size_t(c)], room);
    };
    if (m.presentAll) {
        m.present.assign(m.cols.size(), 0);
        m.wholeNames.assign(m.cols.size(), 0);
        m.presentCells.clear();
        const int last = m.lastDataRow();
        for (int r = 0; r < last; ++r) {
            const auto& texts = m.rows[size_t(r)].text;
            for (size_t c = 0; c < texts.size() && c < m.cols.size(); ++c)
                if (!texts[c].isEmpty()) measure(r, int(c));
        }
        m.presentAll = false;
        return;
    }
    for (const auto& [r, c] : m.presentCells)
        if (size_t(r) < m.rows.size() && size_t(c) < m.cols.size() && !m.text(r, c).isEmpty()) measure(r, c);
    m.presentCells.clear();
}

std::vector<SheetGrid::ColumnFit> SheetGrid::columnFits() const
{
    measurePresent();
    std::vector<ColumnFit> out;
    const QHeaderView& header = *horizontalHeader();
    const int nameFloor = CellRoom(*this, QStringLiteral("紙紙紙紙"));
    for (int c = 0; c < cols(); ++c) {
        if (isColumnHidden(c)) continue;
        const SheetModel::ColInfo& info = m_model->cols[size_t(c)];
        ColumnFit f;
        f.col = c;
        f.designed = info.designed >= 0 ? info.designed : columnWidth(c);
        f.present = m_model->present[size_t(c)];
        f.heading = HeadingRoom(header, info.heading);
        f.headingTwoLines = HeadingRoom(header, TwoLineHeading(info.heading));
        if (IsNameHeading(info.heading)) f.kind = ColumnFit::Name;
        else if (!info.format.isEmpty() || IsFigureHeading(info.heading)) f.kind = ColumnFit::Figure;
        // A name the designed width shows whole in the design's font shows whole here too.
        f.nameFloor = std::max(std::min(f.designed, nameFloor), m_model->wholeNames[size_t(c)]);
        // A name may be cut; every other value shows whole. Where room allows, a number, code or
        // date column also takes the widest value of its kind, before it is typed.
        const QString widest = WidestValueOf(info.heading);
        const int possible = widest.isEmpty() ? 0 : CellRoom(*this, widest);
        f.width = std::max({f.designed, f.heading, possible, f.kind == ColumnFit::Name ? f.nameFloor : f.present});
        out.push_back(f);
    }
    return out;
}

int SheetGrid::preferredWidth() const
{
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (!verticalHeader()->isHidden()) width += verticalHeader()->sizeHint().width();
    for (const ColumnFit& f : columnFits()) width += f.width;
    return width;
}

namespace {

// Takes `excess` pixels from the chosen columns, each in proportion to what it has above its floor.
template <class Fits, class Chosen, class Floor>
int giveWay(Fits& fits, int excess, Chosen chosen, Floor floor)
{
    int spare = 0;
    for (const auto& f : fits)
        if (chosen(f)) spare += std::max(0, f.width - floor(f));
    if (spare <= 0 || excess <= 0) return excess;
    const int taken = std::min(spare, excess);
    int left = taken;
    for (auto& f : fits) {
        if (!chosen(f)) continue;
        const int above = std::max(0, f.width - floor(f));
        const int give = std::min({above, left, int((qint64(above) * taken + spare - 1) / spare)});
        f.width -= give;
        left -= give;
    }
    return excess - (taken - left);
}

} // namespace

void SheetGrid::fitAfterChange()
{
    if (!m_model->presentStale() || m_fitQueued || !isVisible()) return;
    m_fitQueued = true;
    // Once for a whole load or block write, when it is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitQueued = false;
            fitColumns();
        },
        Qt::QueuedConnection);
}

void SheetGrid::fitColumns()
{
    if (m_fitting || !isVisible() || cols() == 0) return;
    m_fitting = true;
    std::vector<ColumnFit> fits = columnFits();
    const int room = viewport()->width();
    auto excess = [&] {
        int total = 0;
        for (const ColumnFit& f : fits) total += f.width;
        return total - room;
    };
    using Kind = ColumnFit::Kind;
    const auto names = [](const ColumnFit& f) { return f.kind == Kind::Name; };
    const auto notNames = [](const ColumnFit& f) { return f.kind != Kind::Name; };
    // Names give way first, then what is wider than its widest value.
    giveWay(fits, excess(), names, [](const ColumnFit& f) { return f.least(false); });
    giveWay(fits, excess(), notNames, [](const ColumnFit& f) { return f.least(false); });
    bool twoLines = false;
    if (excess() > 0) {
        // Headings in two lines; beyond that the grid scrolls.
        twoLines = true;
        giveWay(fits, excess(), names, [](const ColumnFit& f) { return f.least(true); });
        giveWay(fits, excess(), notNames, [](const ColumnFit& f) { return f.least(true); });
    }
    std::vector<bool> wrapped(m_model->cols.size(), false);
    for (const ColumnFit& f : fits) {
        if (columnWidth(f.col) != f.width) setColumnWidth(f.col, f.width);
        // A heading too wide for its column on one line takes two.
        wrapped[size_t(f.col)] = twoLines && f.heading > f.width;
    }
    bool headingsChanged = false;
    for (size_t c = 0; c < wrapped.size(); ++c)
        headingsChanged |= std::exchange(m_model->cols[c].twoLines, wrapped[c]) != wrapped[c];
    if (headingsChanged) m_model->headingsChanged(0, cols() - 1);
    m_fitting = false;
}

namespace {

// Widens its window once, when it is first shown and its layouts have placed the grid.
class SheetWidenOnShow : public QObject {
public:
    SheetWidenOnShow(QWidget& window, SheetGrid& grid) : QObject(&window), m_window(window), m_grid(&grid)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &m_window && e->type() == QEvent::Show) {
            m_window.removeEventFilter(this);
            if (m_grid) widen();
            deleteLater();
        }
        return false;
    }

private:
    void widen()
    {
        SheetGrid& grid = *m_grid;
        const int missing = grid.preferredWidth() - grid.width();
        if (missing <= 0) return;
        // On a screen too narrow for that the grid fits its columns to the width it gets: typing
        // in a column never scrolls another out of sight.
        const int width = qMin(m_window.width() + missing, screen::WidthPixels() - 16);
        if (width > m_window.width()) m_window.resize(width, m_window.height());
    }

    QWidget& m_window;
    QPointer<SheetGrid> m_grid;
};

} // namespace

void WidenToShowAllColumns(QWidget& window, SheetGrid& grid) { new SheetWidenOnShow(window, grid); }

/*
 * Measures header sections through process-wide tables, one per combination of style, orientation
 * and font, keyed by heading text. A header only points at its table: font, style and polish
 * events drop the pointer, and the next measurement finds the matching table again. The row number
 * header builds its size hint from these measurements and keeps it while the section count stays
 * the same.
 */
#include "common/SheetHeaders.h"

#include <QApplication>

#include <list>

QSize MeasuredOnceHeader::sectionSizeFromContents(int logicalIndex) const
{
    ensurePolished();   // the font of the header's class comes with its polish
    const QAbstractItemModel* m = model();
    const Qt::Orientation o = orientation();
    // Only a section drawn from its text alone in the application's style.
    if (!m || style() != QApplication::style() || isSortIndicatorShown() || m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid() ||
        m->headerData(logicalIndex, o, Qt::FontRole).isValid() || m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Chosen only after ensurePolished, because the Polish event that may send clears m_sizes.
    if (!m_sizes) m_sizes = &sizesFor(style(), o, font());
    const QString text = m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
    auto it = m_sizes->constFind(text);
    if (it == m_sizes->constEnd()) it = m_sizes->insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *it;
}

bool MeasuredOnceHeader::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::Polish: m_sizes = nullptr; break;
    default: break;
    }
    return QHeaderView::event(e);
}

QHash<QString, QSize>& MeasuredOnceHeader::sizesFor(const QStyle* style, Qt::Orientation o, const QFont& font)
{
    static std::list<Sizes> all;   // a few fonts in a run; the tables stay where they are
    for (Sizes& s : all)
        if (s.style == style && s.orientation == o && s.font == font) return s.byText;
    all.push_back({style, o, font, {}});
    return all.back().byText;
}

QSize RowNumberHeader::sizeHint() const
{
    if (m_hint.isValid() && m_hintCount == count()) return m_hint;
    QSize hint(0, 0);
    const int n = count();
    int first = 0;
    while (first < n && isSectionHidden(first)) ++first;
    if (first < n) hint = hint.expandedTo(sectionSizeFromContents(first));
    // With 400 shown rows this measures sections 399, 398 and 397 besides section 0; hidden ones
    // do not count towards the three.
    for (int i = n - 1, checked = 0; i > first && checked < 3; --i) {
        if (isSectionHidden(i)) continue;
        ++checked;
        hint = hint.expandedTo(sectionSizeFromContents(i));
    }
    // With every section hidden this keeps 0 by 0, which QSize still calls valid, so the scan is
    // not repeated.
    m_hint = hint;
    m_hintCount = n;
    return hint;
}

bool RowNumberHeader::event(QEvent* e)
{
    // An invalid hint makes the next sizeHint measure again although the count is unchanged.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish)
        m_hint = QSize();
    return MeasuredOnceHeader::event(e);
}

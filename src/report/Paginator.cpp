// Pagination: runs a layout over its records and lays its sections out into pages.
//
// Order of a run: reportStart, data loaded, then per page the page header and the headers of
// the open groups that repeat, per record the group headers that start, the detail, the
// group footers that end; the report footer; each page closes with its page footer at the
// foot of the page; reportEnd.  Sections are never split across pages.
#include "report/Report.h"
#include "common/core/Text.h"
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace report {

namespace {

QString displayText(const QVariant& v, const QString& format)
{
    if (v.isNull() || !v.isValid()) return {};
    const auto type = v.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                         type == QMetaType::LongLong || type == QMetaType::UInt ||
                         type == QMetaType::ULongLong || type == QMetaType::Bool;
    if (!format.isEmpty()) {
        if (numeric) return db::jetFormat(v.toDouble(), format);
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) return db::jetFormat(d, format);
        return v.toString();
    }
    if (type == QMetaType::Double || type == QMetaType::Float) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString stacked(const QString& t)
{
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i) out += QLatin1Char('\n');
        out += t.at(i);
        if (t.at(i).isHighSurrogate() && i + 1 < t.size()) out += t.at(++i);
    }
    return out;
}

bool isText(const Control& c) { return c.kind == ControlKind::Field || c.kind == ControlKind::Label; }

// Whether a section's height can depend on what its controls hold: a text that grows, a sub-report.
bool growsWithContent(const Section& s)
{
    for (const Control& c : s.controls())
        if ((c.kind == ControlKind::SubReport && c.subReport) || (s.canGrow && c.canGrow && isText(c))) return true;
    return false;
}

} // namespace

// Scratch of keepTextsApart, kept from band to band.
struct ApartScratch {
    std::vector<size_t> singles, byTop, near;
    std::vector<std::pair<double, double>> spans;
};

class Paginator {
public:
    Paginator(Layout& l, bool band) : L(l), m_band(band) {}

    Document run();
    // A sub-report: the whole layout as one band, no pages; returns its height.
    double runBand(std::vector<Item>& items);

private:
    // A control as laid out for one printing of its section.
    struct Placed {
        Control* c = nullptr;
        QRectF rect;           // section coordinates, after growth and shifts
        QLineF line;
        QString text;
        std::vector<Item> sub; // sub-report items, relative to the control
    };
    struct Measured {
        double height = 0;
        std::vector<Placed> placed;
    };

    void paginate();
    QString keyOf(int level, int row);
    bool startsGroup(int level, int row) const;
    int groupEnd(int level, int start) const;

    void printSection(Section& s, int row, bool heading);
    void bind(Section& s, int row, bool pageOnly = false);
    const QVariant& boundValue(const Control& c, const db::Row& r);
    QVariant summaryValue(const Control& c, const Section& s, int row) const;
    void measure(Section& s, Measured& m);
    void place(const Section& s, Measured& m, double y);   // takes the placed texts
    double textHeight(const Control& c, const QString& text) const;

    void startPage(bool first);
    void endPage();
    void newPage() { endPage(); startPage(false); }
    void flushBreak();
    double bodyBottom() const;
    int sectionLevel(const Section& s) const;

    Layout& L;
    bool m_band;
    Document m_doc;
    int n = 0, groups = 0;
    std::vector<std::vector<QString>> m_keys;   // [level-1][row]
    std::array<int, 4> m_gStart{}, m_gEnd{};
    std::array<bool, 4> m_open{};
    int m_pageFirst = -1, m_pageLast = -1;      // records processed on the current page
    struct Column {
        std::vector<double> value;
        std::vector<char> present;
    };
    const Column& column(const QString& field) const;   // a column's numbers, for summaries
    mutable std::map<QString, Column> m_columns;
    double m_cursor = 0;
    bool m_pageHasBody = false, m_pendingBreak = false;
    std::vector<Item>* m_out = nullptr;         // items of the page being filled
    std::vector<Item> m_filling;                // those of a page, until it ends
    // Scratch of measure(), kept from section to section.
    struct Grow { double bottom, push; };        // original bottom, how far things below it move
    std::vector<Grow> m_grows;
    std::vector<Control*> m_order;
    ApartScratch m_apart;
    // Sections measured, one for each section being printed at once (a page break inside a section
    // prints the page footer and the next page's headings first); their vectors are kept.
    std::deque<Measured> m_measured;
    int m_measuring = 0;
    struct MeasuredScratch {
        explicit MeasuredScratch(Paginator& p) : p(p)
        {
            if (int(p.m_measured.size()) <= p.m_measuring) p.m_measured.emplace_back();
            m = &p.m_measured[size_t(p.m_measuring++)];
        }
        ~MeasuredScratch() { --p.m_measuring; }
        Paginator& p;
        Measured* m;
    };
    // A bound field's column, found by name once for the rows of one result.
    struct FieldColumn {
        const QStringList* columns = nullptr;
        int index = -1;
    };
    std::unordered_map<const Control*, FieldColumn> m_fieldColumns;
};

// ---------------------------------------------------------------- entry points

Document Paginator::run()
{
    m_doc.name = L.name();
    m_doc.title = L.title;
    L.m_row = -1;
    L.m_page = 0;
    L.reportStart();
    L.loadData();
    m_doc.setup = L.m_setup;
    paginate();
    L.reportEnd();
    return std::move(m_doc);
}

double Paginator::runBand(std::vector<Item>& items)
{
    L.m_row = -1;
    L.m_page = 1;
    L.reportStart();
    L.loadData();
    m_out = &items;
    m_cursor = 0;
    paginate();
    L.reportEnd();
    return m_cursor;
}

Document Layout::run()
{
    return Paginator(*this, false).run();
}

// ---------------------------------------------------------------- groups

QString Paginator::keyOf(int level, int row)
{
    Section& gh = *L.m_groupHeaders[size_t(level - 1)];
    const db::Row& r = L.m_rows[row];
    if (gh.groupKey) return gh.groupKey(r).toString();
    if (!gh.groupField.isEmpty()) return r.value(gh.groupField).toString();
    return {};
}

bool Paginator::startsGroup(int level, int row) const
{
    if (row == 0) return true;
    for (int l = 1; l <= level; ++l)
        if (m_keys[size_t(l - 1)][size_t(row)] != m_keys[size_t(l - 1)][size_t(row - 1)]) return true;
    return false;
}

int Paginator::groupEnd(int level, int start) const
{
    int j = start + 1;
    while (j < n && !startsGroup(level, j)) ++j;
    return j - 1;
}

int Paginator::sectionLevel(const Section& s) const
{
    switch (s.kind()) {
    case SectionKind::GroupHeader:
    case SectionKind::GroupFooter: return s.level();
    case SectionKind::Detail: return groups;
    default: return 0;
    }
}

// ---------------------------------------------------------------- the run

void Paginator::paginate()
{
    n = L.m_rows.size();
    groups = L.groupCount();
    m_keys.assign(size_t(groups), {});
    for (int l = 1; l <= groups; ++l) {
        L.m_row = -1;
        auto& k = m_keys[size_t(l - 1)];
        k.reserve(size_t(n));
        // A key field is found by name once for the records sharing the first one's columns.
        const Section& gh = *L.m_groupHeaders[size_t(l - 1)];
        const int field = !gh.groupKey && !gh.groupField.isEmpty() && n > 0 ? L.m_rows[0].indexOf(gh.groupField) : -1;
        const QStringList* columns = n > 0 ? &L.m_rows[0].columns() : nullptr;
        for (int i = 0; i < n; ++i) {
            const db::Row& r = L.m_rows[i];
            if (field < 0 || &r.columns() != columns) {
                k.push_back(keyOf(l, i));
            } else {
                const QVariant& v = r[field];
                k.push_back(v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString());
            }
        }
    }
    m_open.fill(false);
    L.m_row = n > 0 ? 0 : -1;
    startPage(true);

    for (int i = 0; i < n; ++i) {
        L.m_row = i;
        int first = groups + 1;
        for (int l = 1; l <= groups; ++l)
            if (startsGroup(l, i)) { first = l; break; }
        for (int l = first; l <= groups; ++l) {
            m_gStart[size_t(l)] = i;
            m_gEnd[size_t(l)] = groupEnd(l, i);
            m_open[size_t(l)] = false;
        }
        for (int l = first; l <= groups; ++l) {
            flushBreak();
            printSection(L.groupHeader(l), i, false);
            m_open[size_t(l)] = true;
        }
        flushBreak();
        printSection(L.detail(), i, false);
        if (m_pageFirst < 0) m_pageFirst = i;
        m_pageLast = i;

        int last = groups + 1;
        for (int l = 1; l <= groups; ++l)
            if (m_gEnd[size_t(l)] == i) { last = l; break; }
        for (int l = groups; l >= last; --l) {
            flushBreak();
            printSection(L.groupFooter(l), i, false);
            m_open[size_t(l)] = false;
        }
    }

    L.m_row = n - 1;
    Section& rf = L.reportFooter();
    if (rf.visible && rf.height > 0) flushBreak();
    printSection(rf, n - 1, false);
    endPage();
}

void Paginator::flushBreak()
{
    if (m_pendingBreak && !m_band) newPage();
    m_pendingBreak = false;
}

double Paginator::bodyBottom() const
{
    const PageSetup& ps = L.m_setup;
    double b = ps.paperSize().height() - ps.marginBottom;
    const Section& pf = *L.m_pageFooter;
    if (pf.visible) b -= pf.height;
    return b;
}

void Paginator::startPage(bool first)
{
    if (!m_band) {
        m_doc.pages.emplace_back();
        m_doc.pages.back().number = int(m_doc.pages.size());
        m_out = &m_filling;
        L.m_page = m_doc.pages.back().number;
        m_cursor = L.m_setup.marginTop;
    }
    m_pageFirst = m_pageLast = -1;
    m_pageHasBody = false;
    m_pendingBreak = false;
    const int row = L.m_row;
    if (first) printSection(L.reportHeader(), row, true);
    if (!m_band) printSection(L.pageHeader(), row, true);
    for (int l = 1; l <= groups; ++l)
        if (m_open[size_t(l)] && L.groupHeader(l).repeatOnEveryPage) printSection(L.groupHeader(l), row, true);
    L.m_row = row;
}

void Paginator::endPage()
{
    if (m_band) return;
    Section& pf = L.pageFooter();
    bind(pf, L.m_row);
    if (pf.onFormat) pf.onFormat();
    if (pf.visible && pf.height > 0) {
        if (pf.onBeforePrint) pf.onBeforePrint();
        MeasuredScratch scratch(*this);
        Measured& m = *scratch.m;
        measure(pf, m);
        place(pf, m, L.m_setup.paperSize().height() - L.m_setup.marginBottom - m.height);
    }
    // The page keeps its items in a vector of their number: a page outgrowing its vector would move
    // them all, often more than once.
    std::vector<Item>& items = m_doc.pages.back().items;
    items.reserve(m_filling.size());
    std::move(m_filling.begin(), m_filling.end(), std::back_inserter(items));
    m_filling.clear();
}

void Paginator::printSection(Section& s, int row, bool heading)
{
    L.m_row = row;
    bind(s, row);
    if (s.onFormat) s.onFormat();
    if (!s.visible) return;

    const bool breaks = !heading && !m_band;
    if (breaks && (s.newPage == NewPage::Before || s.newPage == NewPage::BeforeAfter) && m_pageHasBody) {
        newPage();
        bind(s, row, true);
    }
    MeasuredScratch scratch(*this);
    Measured& m = *scratch.m;
    // A section none of whose controls can grow is as high as it was made, whatever its texts say: it
    // is measured once, where it is placed.
    const bool fixedHeight = !growsWithContent(s);
    if (!fixedHeight) measure(s, m);
    if (breaks && m_pageHasBody) {
        double need = !fixedHeight ? m.height : s.height > 0 ? double(s.height) : 0.0;
        if (s.kind() == SectionKind::GroupHeader && s.keepTogether) {
            for (int l = s.level() + 1; l <= groups; ++l)
                if (L.groupHeader(l).visible) need += L.groupHeader(l).height;
            if (L.detail().visible) need += L.detail().height;
        }
        if (m_cursor + need > bodyBottom()) {
            newPage();
            bind(s, row, true);
            if (!fixedHeight) measure(s, m);
        }
    }
    bool remeasure = fixedHeight;
    if (s.onBeforePrint) {
        L.m_row = row;
        s.onBeforePrint();
        if (!s.visible) return;
        remeasure = true;
    }
    if (remeasure) measure(s, m);
    place(s, m, m_cursor);
    m_cursor += m.height;
    const bool pageHeading = s.kind() == SectionKind::GroupHeader && s.repeatOnEveryPage;
    if (!heading && m.height > 0 && !pageHeading) m_pageHasBody = true;
    if (s.newPage == NewPage::After || s.newPage == NewPage::BeforeAfter) m_pendingBreak = true;
}

// ---------------------------------------------------------------- values

void Paginator::bind(Section& s, int row, bool pageOnly)
{
    for (Control& c : s.controls()) {
        if (!isText(c)) continue;
        if (c.summary != SummaryFunc::None) {
            if (pageOnly && c.summary != SummaryFunc::PageNumber && c.summaryRange != SummaryRange::Page) continue;
            c.value = summaryValue(c, s, row);
            c.text = displayText(c.value, c.format);
        } else if (!pageOnly && !c.dataField.isEmpty() && row >= 0 && row < n) {
            c.value = boundValue(c, L.m_rows[row]);
            c.text = displayText(c.value, c.format);
        }
    }
}

const QVariant& Paginator::boundValue(const Control& c, const db::Row& r)
{
    FieldColumn& f = m_fieldColumns[&c];
    if (f.columns != &r.columns()) {
        f.columns = &r.columns();
        f.index = r.indexOf(c.dataField);
    }
    return f.index < 0 ? r.value(c.dataField) : r[f.index];
}

const Paginator::Column& Paginator::column(const QString& field) const
{
    auto it = m_columns.find(field);
    if (it != m_columns.end()) return it->second;
    Column col;
    col.value.resize(size_t(n));
    col.present.resize(size_t(n));
    for (int r = 0; r < n; ++r) {
        const QVariant& v = L.m_rows[r].value(field);
        col.present[size_t(r)] = !v.isNull();
        col.value[size_t(r)] = v.isNull() ? 0.0 : db::jetVal(v);
    }
    return m_columns.emplace(field, std::move(col)).first->second;
}

QVariant Paginator::summaryValue(const Control& c, const Section& s, int row) const
{
    if (c.summary == SummaryFunc::PageNumber) return L.m_page;
    int a = 0, b = n - 1;
    const int level = sectionLevel(s);
    if (c.summaryRange == SummaryRange::Page) {
        // Records of this page so far; the detail counts its own record.
        if (s.kind() == SectionKind::Detail) {
            a = m_pageFirst < 0 ? row : m_pageFirst;
            b = row;
        } else {
            a = m_pageFirst;
            b = m_pageFirst < 0 ? -1 : m_pageLast;
        }
    } else if (c.summaryRange == SummaryRange::Group && level > 0) {
        a = m_gStart[size_t(level)];
        b = c.runningSum ? row : m_gEnd[size_t(level)];
    } else if (c.runningSum) {
        b = row;
    }
    a = std::max(a, 0);
    b = std::min(b, n - 1);
    double sum = 0;
    qlonglong count = 0;
    if (c.dataField.isEmpty()) {
        count = std::max(0, b - a + 1);
    } else if (a <= b) {
        const Column& col = column(c.dataField);
        for (int r = a; r <= b; ++r) {
            count += col.present[size_t(r)];
            sum += col.value[size_t(r)];
        }
    }
    if (c.summary == SummaryFunc::Count) return count;
    // As the lines add up in decimals: 1,005 lines of 2.3 are 2311.5, in binary just below it,
    // which "#,##0" would print one unit low.
    return SumWithoutNoise(sum);
}

// ---------------------------------------------------------------- geometry

double Paginator::textHeight(const Control& c, const QString& text) const
{
    if (text.isEmpty()) return 0;
    const QFontMetricsF fm(qtFont(c.font));
    int flags = int(c.align);
    if (c.wordWrap) flags |= Qt::TextWordWrap;
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, c.width), 1e7), flags, text);
    return std::ceil(r.height());
}

void Paginator::measure(Section& s, Measured& m)
{
    m.height = 0;
    m.placed.clear();
    const double H = s.height;
    if (!s.visible || H <= 0) return;

    std::vector<Grow>& grows = m_grows;
    std::vector<Control*>& order = m_order;
    grows.clear();
    order.clear();
    for (Control& c : s.controls())
        if (c.visible && std::min(c.top, c.top + (c.kind == ControlKind::Line ? c.height : 0)) < H)
            order.push_back(&c);
    const auto above = [](const Control* a, const Control* b) {
        return std::min(a->top, a->top + a->height) < std::min(b->top, b->top + b->height);
    };
    if (order.size() <= 128) {
        // Nearly in order as a rule (a heading's captions and the rules under them alternate): sorted
        // in place and stably, without the buffer a merge sort takes at every print.
        for (size_t i = 1; i < order.size(); ++i) {
            Control* const c = order[i];
            size_t j = i;
            for (; j > 0 && above(c, order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = c;
        }
    } else if (!std::is_sorted(order.begin(), order.end(), above)) {
        std::stable_sort(order.begin(), order.end(), above);
    }

    double origBottom = 0, newBottom = 0;
    m.placed.reserve(order.size());
    for (Control* c : order) {
        Placed& p = m.placed.emplace_back();
        p.c = c;
        // Normalised: lines may run up or to the left.
        const QRectF r(std::min(c->left, c->left + c->width), std::min(c->top, c->top + c->height), std::abs(c->width),
                       std::abs(c->height));
        double shift = 0;
        for (const Grow& g : grows)
            if (g.bottom <= r.top()) shift = std::max(shift, g.push);
        double grown = 0;
        if (isText(*c)) {
            p.text = c->vertical ? stacked(c->text) : c->text;
            if (c->canGrow && s.canGrow) grown = std::max(0.0, textHeight(*c, p.text) - r.height());
        } else if (c->kind == ControlKind::SubReport && c->subReport) {
            Paginator sub(*c->subReport, true);
            const double h = sub.runBand(p.sub);
            if (s.canGrow) grown = std::max(0.0, h - r.height());
        }
        if (grown > 0) grows.push_back({r.bottom(), shift + grown});
        p.rect = r.translated(0, shift);
        p.rect.setHeight(r.height() + grown);
        if (c->kind == ControlKind::Line)
            p.line = QLineF(c->left, c->top + shift, c->left + c->width, c->top + c->height + shift);
        origBottom = std::max(origBottom, r.bottom());
        newBottom = std::max(newBottom, p.rect.bottom());
    }
    m.height = std::max(H, H + newBottom - origBottom);

    // Rules and frames that reach the section's foot stretch with it.
    const double growth = m.height - H;
    if (growth > 0)
        for (Placed& p : m.placed) {
            const Control& c = *p.c;
            if (c.kind == ControlKind::Box && c.top + c.height >= H) p.rect.setBottom(p.rect.bottom() + growth);
            if (c.kind == ControlKind::Line && c.width == 0 && std::max(c.top, c.top + c.height) >= H) {
                if (p.line.y2() >= p.line.y1()) p.line.setP2(p.line.p2() + QPointF(0, growth));
                else p.line.setP1(p.line.p1() + QPointF(0, growth));
            }
        }
}

// Texts of one band side by side whose boxes overlap: the one aligned towards the other ends where
// the other's box begins (a sum widened over its neighbour's column, a caption over its field), so
// that their texts never run into each other; it prints narrowed where it must.
static void keepTextsApart(std::vector<Item>& items, size_t from, ApartScratch& scratch)
{
    // A pair is moved apart only where one box begins strictly inside the other, and moving only
    // narrows boxes: a band whose boxes stand in columns (a detail line, as a rule) has nothing to
    // move, which their left edges in order tell without comparing every pair.
    std::vector<std::pair<double, double>>& spans = scratch.spans;
    const auto inside = [&spans] {
        std::sort(spans.begin(), spans.end());
        double reach = -std::numeric_limits<double>::infinity();   // furthest right of the boxes begun further left
        for (size_t k = 0; k < spans.size();) {
            size_t e = k;
            while (e < spans.size() && spans[e].first == spans[k].first) ++e;
            if (spans[k].first < reach) return true;
            for (; k < e; ++k) reach = std::max(reach, spans[k].second);
        }
        return false;
    };
    // Every text of one line first, before any text is read: the band's single lines are among them.
    spans.clear();
    for (size_t i = from; i < items.size(); ++i)
        if (items[i].kind == Item::Kind::Text && !items[i].wordWrap) spans.emplace_back(items[i].rect.left(), items[i].rect.right());
    if (!inside()) return;

    const auto single = [](const Item& it) {
        if (it.kind != Item::Kind::Text || it.wordWrap) return false;
        bool ink = false;
        for (const QChar ch : it.text) {
            if (ch == QLatin1Char('\n')) return false;
            ink = ink || !ch.isSpace();
        }
        return ink;
    };
    // The band's single-line texts, found once: a band compares each with every other.
    std::vector<size_t>& singles = scratch.singles;
    singles.clear();
    spans.clear();
    for (size_t i = from; i < items.size(); ++i)
        if (single(items[i])) {
            singles.push_back(i);
            spans.emplace_back(items[i].rect.left(), items[i].rect.right());
        }
    if (!inside()) return;

    // Only texts side by side are ever moved: those overlapping by half the lower one's height.
    // Heights never change here, so each text's neighbours in height are found once, from the texts
    // in order of their tops, and compared in the band's order as every pair would be.
    std::vector<size_t>& byTop = scratch.byTop;
    byTop = singles;
    std::sort(byTop.begin(), byTop.end(), [&items](size_t a, size_t b) { return items[a].rect.top() < items[b].rect.top(); });
    double tallest = 0;
    for (const size_t i : singles) tallest = std::max(tallest, items[i].rect.height());
    std::vector<size_t>& near = scratch.near;
    for (const size_t i : singles) {
        Item& a = items[i];
        if (a.align & Qt::AlignHCenter) continue;
        const bool right = a.align & Qt::AlignRight;
        // A text whose top lies below this one's foot, or whose foot lies above its top, is not beside it.
        const auto topAbove = [&items](size_t k, double y) { return items[k].rect.top() < y; };
        auto k = std::lower_bound(byTop.begin(), byTop.end(), a.rect.top() - tallest, topAbove);
        near.clear();
        for (; k != byTop.end() && items[*k].rect.top() <= a.rect.bottom(); ++k) {
            const Item& b = items[*k];
            if (*k == i) continue;
            const double down = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top());
            if (down < std::min(a.rect.height(), b.rect.height()) / 2) continue;
            near.push_back(*k);
        }
        std::sort(near.begin(), near.end());
        for (const size_t j : near) {
            const Item& b = items[j];
            const double bl = b.rect.left(), al = a.rect.left();
            if (right ? !(bl < al && b.rect.right() > al) : !(bl > al && bl < a.rect.right())) continue;
            if (right && b.rect.right() < a.rect.right() - a.rect.width() / 3)
                a.rect.setLeft(b.rect.right());
            else if (!right && bl > al + a.rect.width() / 3)
                a.rect.setRight(bl);
        }
    }
}

void Paginator::place(const Section& s, Measured& m, double y)
{
    const double x = m_band ? 0 : L.m_setup.marginLeft;
    const size_t first = m_out->size();
    for (Placed& p : m.placed) {
        const Control& c = *p.c;
        const QRectF rect = p.rect.translated(x, y);
        if (c.kind == ControlKind::SubReport) {
            for (Item sub : p.sub) {
                sub.rect.translate(rect.topLeft());
                sub.line.translate(rect.topLeft());
                m_out->push_back(std::move(sub));
            }
            continue;
        }
        const bool text = c.kind == ControlKind::Field || c.kind == ControlKind::Label;
        if ((text && p.text.isEmpty() && !c.backColor.isValid()) || (c.kind == ControlKind::Image && c.image.isNull()))
            continue;
        // Built where it lies, its members copied in rather than assigned: a page holds many items.
        using K = Item::Kind;
        const double pen = c.lineWeight * kTwipsPerPixel;
        switch (c.kind) {
        case ControlKind::Field:
        case ControlKind::Label:
            m_out->emplace_back(K::Text, c.name, s.name(), rect, QLineF(), std::move(p.text), c.font, c.align, c.wordWrap,
                                c.foreColor, c.backColor);
            break;
        case ControlKind::Line:
            m_out->emplace_back(K::Line, c.name, s.name(), rect, p.line.translated(x, y), QString(), Font(), Qt::Alignment(),
                                false, c.lineColor, QColor(), pen);
            break;
        case ControlKind::Box:
            m_out->emplace_back(K::Box, c.name, s.name(), rect, QLineF(), QString(), Font(), Qt::Alignment(), false,
                                c.lineColor, c.backColor, pen);
            break;
        case ControlKind::Image:
            m_out->emplace_back(K::Image, c.name, s.name(), rect, QLineF(), QString(), Font(), Qt::Alignment(), false,
                                QColor(), QColor(), 0.0, c.image);
            break;
        case ControlKind::SubReport: break;
        }
    }
    keepTextsApart(*m_out, first, m_apart);
}

} // namespace report

// Layout, sections, controls, data sources and page-model look-ups.
#include "report/Report.h"
#include <stdexcept>

namespace report {

// ---------------------------------------------------------------- controls

Control& Control::setFont(const QString& family, double size, bool bold)
{
    // Replaces the whole font that Section::add copied from the layout's default. Like the other
    // setters it returns the control, so calls can be chained onto addField or addLabel.
    font.family = family;
    font.size = size;
    font.bold = bold;
    return *this;
}

Control& Control::setAlign(Qt::Alignment a)
{
    // An alignment without a vertical part gets the top: AlignRight alone becomes AlignRight |
    // AlignTop.
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignTop;
    align = a;
    return *this;
}

Control& Control::setFormat(const QString& numberFormat)
{
    format = numberFormat;
    return *this;
}

Control& Control::setGrow(bool wrapAndGrow)
{
    // Wrapping and growing are switched together; a control that needs just one of them must have
    // its members set directly.
    wordWrap = canGrow = wrapAndGrow;
    return *this;
}

Control& Control::setSummary(SummaryFunc f, SummaryRange r, bool running)
{
    // Only records which summary is wanted and over which range; no total is worked out here.
    summary = f;
    summaryRange = r;
    runningSum = running;
    return *this;
}

Control& Control::setColors(const QColor& fore, const QColor& back)
{
    foreColor = fore;
    backColor = back;
    return *this;
}

// ---------------------------------------------------------------- sections

static QString sectionName(SectionKind k, int level)
{
    switch (k) {
    case SectionKind::ReportHeader: return QStringLiteral("ReportHeader");
    case SectionKind::PageHeader: return QStringLiteral("PageHeader");
    // Literal names: every page item carries its section's name, and a literal's is never counted.
    case SectionKind::GroupHeader:
        switch (level) {
        case 1: return QStringLiteral("GroupHeader1");
        case 2: return QStringLiteral("GroupHeader2");
        case 3: return QStringLiteral("GroupHeader3");
        }
        // Layout::addGroupHeader stops at three levels, so this serves only a Section constructed
        // directly with a higher level.
        return QStringLiteral("GroupHeader%1").arg(level);
    case SectionKind::Detail: return QStringLiteral("Detail");
    case SectionKind::GroupFooter:
        switch (level) {
        case 1: return QStringLiteral("GroupFooter1");
        case 2: return QStringLiteral("GroupFooter2");
        case 3: return QStringLiteral("GroupFooter3");
        }
        return QStringLiteral("GroupFooter%1").arg(level);
    case SectionKind::PageFooter: return QStringLiteral("PageFooter");
    case SectionKind::ReportFooter: return QStringLiteral("ReportFooter");
    }
    return {};
}

// Keeps a pointer to the default font, not a copy, so the font must outlive the section, and a
// change to it reaches the controls added afterwards.
Section::Section(SectionKind kind, int level, const Font* defaultFont)
    : m_kind(kind), m_level(level), m_name(sectionName(kind, level)), m_defaultFont(defaultFont)
{
}

Control& Section::add(ControlKind k, const QString& name, int left, int top, int width, int height)
{
    Control& c = m_controls.emplace_back();
    c.kind = k;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    // The font is copied at this moment: changing the default later leaves this control as it is.
    // A layout therefore sets defaultFont before it adds controls.
    if (m_defaultFont) c.font = *m_defaultFont;
    return c;
}

Control& Section::addField(const QString& name, int left, int top, int width, int height, const QString& dataField)
{
    Control& c = add(ControlKind::Field, name, left, top, width, height);
    // Without a data field the text has to be set in code, as the purchase order does in its
    // format hooks.
    c.dataField = dataField;
    return c;
}

Control& Section::addLabel(const QString& name, int left, int top, int width, int height, const QString& caption)
{
    Control& c = add(ControlKind::Label, name, left, top, width, height);
    c.text = caption;
    return c;
}

Control& Section::addLine(const QString& name, int x1, int y1, int x2, int y2, double weight)
{
    // A line is stored as a start and an offset, not as two ends: from (380, 312) to (380, 1165)
    // gives width 0 and height 853. A line drawn leftward or upward gets a negative width or
    // height.
    Control& c = add(ControlKind::Line, name, x1, y1, x2 - x1, y2 - y1);
    c.lineWeight = weight;
    return c;
}

Control& Section::addBox(const QString& name, int left, int top, int width, int height, double weight)
{
    Control& c = add(ControlKind::Box, name, left, top, width, height);
    c.lineWeight = weight;
    return c;
}

Control& Section::addImage(const QString& name, int left, int top, int width, int height, const QImage& image)
{
    Control& c = add(ControlKind::Image, name, left, top, width, height);
    c.image = image;
    return c;
}

Control& Section::addSubReport(const QString& name, int left, int top, int width, int height)
{
    return add(ControlKind::SubReport, name, left, top, width, height);
}

Control* Section::find(const QString& name)
{
    // Names are not checked for duplicates when controls are added; the first one added is found.
    for (Control& c : m_controls)
        if (c.name == name) return &c;
    return nullptr;
}

// For names that must exist: a misspelt one throws with the control's and the section's name,
// where find returns nullptr.
Control& Section::control(const QString& name)
{
    if (Control* c = find(name)) return *c;
    throw std::out_of_range(("no control " + name + " in " + m_name).toStdString());
}

// ---------------------------------------------------------------- layout

Layout::Layout(const QString& name, const QString& title_)
    : title(title_.isEmpty() ? name : title_), m_name(name),
      m_reportHeader(std::make_unique<Section>(SectionKind::ReportHeader, 0, &defaultFont)),
      m_pageHeader(std::make_unique<Section>(SectionKind::PageHeader, 0, &defaultFont)),
      m_detail(std::make_unique<Section>(SectionKind::Detail, 0, &defaultFont)),
      m_pageFooter(std::make_unique<Section>(SectionKind::PageFooter, 0, &defaultFont)),
      m_reportFooter(std::make_unique<Section>(SectionKind::ReportFooter, 0, &defaultFont))
{
}

Layout::~Layout() = default;

// Levels are numbered from 1 in the order of the calls. Each call makes the footer along with the
// header, so both lists stay equally long and a level finds its pair at the same index.
Section& Layout::addGroupHeader(const QString& keyField)
{
    // Checked before anything is added, so a refused fourth level leaves the layout unchanged.
    if (m_groupHeaders.size() >= 3) throw std::logic_error("at most three group levels");
    const int level = int(m_groupHeaders.size()) + 1;
    m_groupHeaders.push_back(std::make_unique<Section>(SectionKind::GroupHeader, level, &defaultFont));
    m_groupFooters.push_back(std::make_unique<Section>(SectionKind::GroupFooter, level, &defaultFont));
    m_groupHeaders.back()->groupField = keyField;
    return *m_groupHeaders.back();
}

Section& Layout::groupHeader(int level)
{
    // Levels count from 1 and the list from 0, so level 0 is refused here before level - 1 could
    // wrap round as an unsigned index.
    if (level < 1 || level > groupCount()) throw std::out_of_range("no such group level");
    return *m_groupHeaders[size_t(level - 1)];
}

Section& Layout::groupFooter(int level)
{
    if (level < 1 || level > groupCount()) throw std::out_of_range("no such group level");
    return *m_groupFooters[size_t(level - 1)];
}

// Takes the names that sectionName gives, such as Detail or GroupHeader1; an unknown one throws.
Section& Layout::section(const QString& name)
{
    for (Section* s : {m_reportHeader.get(), m_pageHeader.get(), m_detail.get(), m_pageFooter.get(),
                       m_reportFooter.get()})
        if (s->name() == name) return *s;
    for (auto* v : {&m_groupHeaders, &m_groupFooters})
        for (auto& s : *v)
            if (s->name() == name) return *s;
    throw std::out_of_range(("no section " + name).toStdString());
}

// Searches the fixed sections first, then the group headers, then the group footers, and the first
// match wins. A name used in both the detail and a group header thus yields the detail's control,
// so names should differ across the whole layout.
Control& Layout::control(const QString& name)
{
    for (Section* s : {m_reportHeader.get(), m_pageHeader.get(), m_detail.get(), m_pageFooter.get(),
                       m_reportFooter.get()})
        if (Control* c = s->find(name)) return *c;
    for (auto* v : {&m_groupHeaders, &m_groupFooters})
        for (auto& s : *v)
            if (Control* c = s->find(name)) return *c;
    throw std::out_of_range(("no control " + name + " in " + m_name).toStdString());
}

void Layout::setQuery(const QString& sql, const db::Params& params, db::Connection* c)
{
    // Nothing is read yet: loadData runs the statement. The connection is kept as a pointer and
    // must live until then; a null one means db::conn().
    m_source = Source::Query;
    m_sql = sql;
    m_params = params;
    m_conn = c;
}

void Layout::setRows(db::Rows rows)
{
    // The last call of setQuery or setRows decides the source.
    m_source = Source::Rows;
    m_rows = std::move(rows);
}

// The array is stored by column, data[field][record], and is turned here into rows that loadData
// leaves as they are.
void Layout::取得欲列印陣列資料(const Array2D& data, const QStringList& columns)
{
    m_array = data;
    size_t records = 0;
    // The longest column sets the number of records; shorter ones leave invalid values in the
    // later rows.
    for (const auto& col : data) records = std::max(records, col.size());
    // Columns without a name are named by their index: three columns with one name given add "1"
    // and "2". Surplus names become columns without values. The rows share this one list.
    auto cols = std::make_shared<QStringList>(columns);
    while (cols->size() < int(data.size())) cols->append(QString::number(cols->size()));
    std::vector<db::Row> rows;
    rows.reserve(records);
    for (size_t r = 0; r < records; ++r) {
        std::vector<QVariant> vals(size_t(cols->size()));
        for (size_t f = 0; f < data.size(); ++f)
            if (r < data[f].size()) vals[f] = data[f][r];
        rows.emplace_back(cols, std::move(vals));
    }
    setRows(db::Rows(cols, std::move(rows)));
}

void Layout::取得欲列印陣列資料(const std::vector<std::vector<QString>>& data, const QStringList& columns)
{
    Array2D a(data.size());
    // Each text becomes a QVariant, so that both overloads build their rows in the same way.
    for (size_t f = 0; f < data.size(); ++f) a[f].assign(data[f].begin(), data[f].end());
    取得欲列印陣列資料(a, columns);
}

const db::Row& Layout::record() const
{
    // Returned by reference when no record is current, before the first or past the last, so
    // callers can ask for the record at any time; it has no columns, which they must allow for.
    static const db::Row empty(std::make_shared<QStringList>(), {});
    if (m_row < 0 || m_row >= m_rows.size()) return empty;
    return m_rows[m_row];
}

void Layout::loadData()
{
    switch (m_source) {
    case Source::Query: {
        // Rows kept as the engine hands them over: the whole result is never held twice.
        db::Cursor cur(m_conn ? *m_conn : db::conn(), m_sql, m_params);
        // The first record is fetched ahead of the loop, which therefore adds before it advances;
        // an empty result skips the loop and leaves no rows.
        const bool any = cur.next();
        db::RowsBuilder rows(cur.columns());
        if (any) {
            do rows.add(cur.row());
            while (cur.next());
        }
        m_rows = rows.take();
        break;
    }
    case Source::Rows:
        break;
    case Source::None: {   // unbound: one blank record
        // The single row has no columns; it gives a layout without data one record to run on.
        auto cols = std::make_shared<QStringList>();
        m_rows = db::Rows(cols, {db::Row(cols, {})});
        break;
    }
    }
}

// ---------------------------------------------------------------- page model

std::vector<const Item*> Page::find(const QString& name) const
{
    // The pointers lead into items and hold only as long as that list is not changed.
    std::vector<const Item*> out;
    for (const Item& it : items)
        if (it.name == name) out.push_back(&it);
    return out;
}

// The first text item of that name; an empty result can mean either an empty text or no such item.
QString Page::text(const QString& name) const
{
    for (const Item& it : items)
        if (it.kind == Item::Kind::Text && it.name == name) return it.text;
    return {};
}

QStringList Page::texts(const QString& name) const
{
    QStringList out;
    // An empty name takes the text items of every name, in item order.
    for (const Item& it : items)
        if (it.kind == Item::Kind::Text && (name.isEmpty() || it.name == name)) out << it.text;
    return out;
}

// Compares the whole text: a part of an item's text does not match.
bool Page::containsText(const QString& t) const
{
    for (const Item& it : items)
        if (it.kind == Item::Kind::Text && it.text == t) return true;
    return false;
}

QStringList Document::texts(const QString& name) const
{
    QStringList out;
    for (const Page& p : pages) out += p.texts(name);
    return out;
}

} // namespace report

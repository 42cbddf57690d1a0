#include "common/SheetGrid.h"
#include <utility>

#include "common/GridColumns.h"
#include "common/MessageConvention.h"
#include "common/WideScreen.h"
#include "common/core/WidestValues.h"
#include "db/Database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>
#include <list>

namespace {

int twipsToPx(int twips) { return int(std::lround(twips / 15.0)); }

// A number written through a display pattern such as "0", "0.00", "#,##0.000" or "0.0%".
QString formatNumberPattern(double v, const QString& pattern)
{
    QString pat = pattern;
    const bool percent = pat.contains(u'%');
    if (percent) {
        pat.remove(u'%');
        v *= 100.0;
    }
    const qsizetype dot = pat.indexOf(u'.');
    const QString intPat = dot < 0 ? pat : pat.left(dot);
    const QString decPat = dot < 0 ? QString() : pat.mid(dot + 1);
    const int minDec = int(decPat.count(u'0'));
    const int maxDec = minDec + int(decPat.count(u'#'));
    const int minInt = int(intPat.count(u'0'));
    const bool group = intPat.contains(u',');

    QString s = QString::number(std::fabs(v), 'f', maxDec);
    const qsizetype sdot = s.indexOf(u'.');
    QString intPart = sdot < 0 ? s : s.left(sdot);
    QString frac = sdot < 0 ? QString() : s.mid(sdot + 1);
    while (frac.size() > minDec && frac.endsWith(u'0')) frac.chop(1);
    if (intPart == u"0" && minInt == 0) intPart.clear();
    if (intPart.size() < minInt) intPart = intPart.rightJustified(minInt, u'0');
    if (group)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u',');
    QString out = frac.isEmpty() ? intPart : intPart + u'.' + frac;
    bool nonZero = false;
    for (QChar c : out)
        if (c >= u'1' && c <= u'9') nonZero = true;
    if (v < 0 && nonZero) out.prepend(u'-');
    if (percent) out += u'%';
    return out;
}

bool parseWholeNumber(const QString& text, double& v)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

} // namespace

// ---- model ------------------------------------------------------------------------------------

namespace {

// The digits' width of the design's font (新細明體 of 9 points): 6 pixels.
constexpr double kDesignDigitTwips = 90;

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

class SheetModel : public QAbstractTableModel {
public:
    struct CellStyle {
        std::optional<QColor> fill;
        std::optional<QFont> font;
        std::optional<QColor> color;
        std::optional<SheetBorder> top, bottom, left, right;
        std::optional<bool> locked;
    };

    struct RowData {
        std::vector<QString> text;
        std::vector<CellStyle> style;
    };

    struct ColInfo {
        QString heading;
        bool codeHeading = false;   // the heading names a code: its digits stay at the left
        QString format;
        std::optional<Qt::Alignment> align;
        bool locked = false;
        int maxBytes = 0;
        QString unit;
        int keyMode = 0;
        bool upper = false;
        bool deleteClears = false;
        bool listSpan = false;
        int designed = -1;   // pixels as designed; -1: the view's own width
        double designedDigits = 0;   // the same width in digits of the design's font; 0 unknown
        bool twoLines = false;   // the heading shows in two lines (the grid is short of room)
    };

    explicit SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

    std::vector<RowData> rows;
    std::vector<ColInfo> cols;
    mutable int lastData = 0;   // the last row holding text (from 1), 0 for none; -1: not known
    // Per column, the room its widest shown text needs: measured whole after the texts moved or
    // were removed (presentAll), and for the cells written since otherwise (it only grows then).
    std::vector<int> present;
    // Per name column, the room its widest text needs of those the designed width shows whole in
    // the design's font.
    std::vector<int> wholeNames;
    bool presentAll = true;
    std::vector<std::pair<int, int>> presentCells;

    bool presentStale() const { return presentAll || !presentCells.empty(); }
    void textsChanged()
    {
        lastData = -1;
        presentAll = true;
    }
    void cellWritten(int r, int c)
    {
        if (presentAll) return;
        if (presentCells.size() >= 4096) presentAll = true;   // a whole load: measured once in full
        else presentCells.emplace_back(r, c);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cols.size()); }

    const QString& text(int r, int c) const
    {
        static const QString empty;
        const auto& t = rows[size_t(r)].text;
        return size_t(c) < t.size() ? t[size_t(c)] : empty;
    }

    void setText(int r, int c, const QString& value)
    {
        auto& t = rows[size_t(r)].text;
        if (size_t(c) >= t.size()) {
            if (value.isEmpty()) return;
            t.resize(cols.size());
        }
        t[size_t(c)] = value;
        lastData = -1;
        cellWritten(r, c);
    }

    const CellStyle* style(int r, int c) const
    {
        const auto& s = rows[size_t(r)].style;
        return size_t(c) < s.size() ? &s[size_t(c)] : nullptr;
    }

    CellStyle& styleRef(int r, int c)
    {
        auto& s = rows[size_t(r)].style;
        if (size_t(c) >= s.size()) s.resize(cols.size());
        return s[size_t(c)];
    }

    bool locked(int r, int c) const
    {
        if (const CellStyle* s = style(r, c); s && s->locked) return *s->locked;
        return cols[size_t(c)].locked;
    }

    int lastDataRow() const
    {
        if (lastData < 0) {
            lastData = 0;
            for (int r = int(rows.size()) - 1; r >= 0 && !lastData; --r)
                for (const QString& t : rows[size_t(r)].text)
                    if (!t.isEmpty()) {
                        lastData = r + 1;
                        break;
                    }
        }
        return lastData;
    }

    QString display(int r, int c) const
    {
        const QString& t = text(r, c);
        const QString& pattern = cols[size_t(c)].format;
        double v = 0;
        if (!pattern.isEmpty() && parseWholeNumber(t, v)) return formatNumberPattern(v, pattern);
        return t;
    }

    // The column's own alignment; else codes (by their heading) left even when they are digits,
    // formatted numbers right, and other cells by their text.
    Qt::Alignment alignment(int r, int c) const
    {
        const ColInfo& col = cols[size_t(c)];
        if (col.align) return *col.align;
        if (col.codeHeading) return Qt::AlignLeft;
        if (!col.format.isEmpty()) return Qt::AlignRight;
        double v = 0;
        return parseWholeNumber(text(r, c), v) ? Qt::AlignRight : Qt::AlignLeft;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row(), c = index.column();
        const CellStyle* s = style(r, c);
        switch (role) {
        case Qt::DisplayRole: return display(r, c);
        case Qt::EditRole: return text(r, c);
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(r, c) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (s && s->fill && s->fill->isValid()) return QBrush(*s->fill);
            return {};
        case Qt::FontRole:
            if (s && s->font) return *s->font;
            return {};
        case Qt::ForegroundRole:
            if (s && s->color) return QBrush(*s->color);
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
        if (o == Qt::Horizontal) {
            if (size_t(section) >= cols.size()) return QString();
            const ColInfo& c = cols[size_t(section)];
            return c.twoLines ? TwoLineHeading(c.heading) : c.heading;
        }
        return section + 1;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!locked(index.row(), index.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    void setHeading(int c, const QString& heading)
    {
        static const QRegularExpression code(QStringLiteral("代號|編號|號碼|單號|帳號|統編|科目|序號"));
        cols[size_t(c)].heading = heading;
        cols[size_t(c)].codeHeading = heading.contains(code);
    }

    void changed(int r1, int c1, int r2, int c2)
    {
        if (rows.empty() || cols.empty()) return;
        emit dataChanged(index(r1, c1), index(r2, c2));
    }

    void setRowCount(int n)
    {
        const int old = int(rows.size());
        if (n > old) {
            beginInsertRows({}, old, n - 1);
            rows.resize(size_t(n));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows.resize(size_t(n));
            endRemoveRows();
            textsChanged();
        }
    }

    void setColCount(int n)
    {
        const int old = int(cols.size());
        if (n > old) {
            beginInsertColumns({}, old, n - 1);
            cols.resize(size_t(n));
            endInsertColumns();
        } else if (n < old) {
            beginRemoveColumns({}, n, old - 1);
            cols.resize(size_t(n));
            for (RowData& r : rows) {
                if (r.text.size() > size_t(n)) r.text.resize(size_t(n));
                if (r.style.size() > size_t(n)) r.style.resize(size_t(n));
            }
            endRemoveColumns();
            textsChanged();
        }
    }

    void headingsChanged(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }

    void insertEmptyRows(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        rows.insert(rows.begin() + first, size_t(count), RowData{});
        textsChanged();
        endInsertRows();
    }
};

// ---- delegate ---------------------------------------------------------------------------------

// The cell editor: a key it has no use for (a function key, paging) goes on to the grid's parents
// as Qt passes ignored keys on; the grid lets it through instead of handing it back.
class SheetCellEditor : public QLineEdit {
public:
    SheetCellEditor(SheetGrid* grid, QWidget* parent) : QLineEdit(parent), m_grid(grid) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        QLineEdit::keyPressEvent(e);
        if (!e->isAccepted() && m_grid) m_grid->m_keyLeftByEditor = e;
    }

private:
    QPointer<SheetGrid> m_grid;
};

class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* le = new SheetCellEditor(m_grid, parent);
        // Text pasted or dropped into the cell is judged character by character as typed keys are.
        CleanInsertedText(le, [grid = m_grid, col = index.column() + 1](int code) { return grid->pastedCharacter(col, code); });
        le->setFrame(false);
        le->setFont(m_grid->font());
        // Typed as shown: amounts stay at the right while they are edited.
        le->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask);
        m_grid->m_editor = le;
        m_grid->m_editIndex = index;
        return le;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* le = qobject_cast<QLineEdit*>(editor);
        if (!le) return;
        le->setText(m_grid->m_startText ? *m_grid->m_startText : index.data(Qt::EditRole).toString());
        le->deselect();
        le->end(false);
    }

    // The grid stores entries itself (after its end-of-edit check).
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // An empty cell without fill or borders draws nothing: most of a document's grid.
        const SheetModel::CellStyle* s = m_grid->m_model->style(index.row(), index.column());
        const bool current = index == m_grid->currentIndex();
        if (!current && m_grid->m_model->text(index.row(), index.column()).isEmpty() &&
            (!s || !(s->fill || s->top || s->bottom || s->left || s->right)))
            return;
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        const QRect r = o.rect;
        auto line = [&](const std::optional<SheetBorder>& b, QPoint a, QPoint z) {
            if (!b || b->style == SheetBorder::None) return;
            const int width = b->style == SheetBorder::Thick ? 3 : b->style == SheetBorder::Medium ? 2 : 1;
            p->save();
            p->setPen(QPen(b->color, width));
            p->drawLine(a, z);
            p->restore();
        };
        if (s) {
            line(s->top, r.topLeft(), r.topRight());
            line(s->bottom, r.bottomLeft(), r.bottomRight());
            line(s->left, r.topLeft(), r.bottomLeft());
            line(s->right, r.topRight(), r.bottomRight());
        }
        if (current) {
            p->save();
            p->setPen(QPen(QColor(0, 0, 0), 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (auto* le = qobject_cast<QLineEdit*>(obj)) return m_grid->editorEvent(le, e);
        return false;
    }

private:
    SheetGrid* m_grid;
};

// A header that measures each heading text once in the process: the view asks for its size at
// every change of columns, shown rows and size, and laying out Chinese text is most of that.
class MeasuredOnceHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();   // the font of the header's class comes with its polish
        const QAbstractItemModel* m = model();
        const Qt::Orientation o = orientation();
        // Only a section drawn from its text alone in the application's style.
        if (!m || style() != QApplication::style() || isSortIndicatorShown() || m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid() ||
            m->headerData(logicalIndex, o, Qt::FontRole).isValid() || m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (!m_sizes) m_sizes = &sizesFor(style(), o, font());
        const QString text = m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
        auto it = m_sizes->constFind(text);
        if (it == m_sizes->constEnd()) it = m_sizes->insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
        return *it;
    }

    bool event(QEvent* e) override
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

private:
    struct Sizes {
        const QStyle* style;
        Qt::Orientation orientation;
        QFont font;
        QHash<QString, QSize> byText;
    };

    static QHash<QString, QSize>& sizesFor(const QStyle* style, Qt::Orientation o, const QFont& font)
    {
        static std::list<Sizes> all;   // a few fonts in a run; the tables stay where they are
        for (Sizes& s : all)
            if (s.style == style && s.orientation == o && s.font == font) return s.byText;
        all.push_back({style, o, font, {}});
        return all.back().byText;
    }

    mutable QHash<QString, QSize>* m_sizes = nullptr;
};

// The row number column. Its width comes from the last rows (their numbers are the longest), not
// from measuring the first and last hundred numbers as the stock header does at every change.
class RowNumberHeader : public MeasuredOnceHeader {
public:
    explicit RowNumberHeader(QWidget* parent) : MeasuredOnceHeader(Qt::Vertical, parent)
    {
        setSectionsClickable(true);   // as the view's own header
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        if (m_hint.isValid() && m_hintCount == count()) return m_hint;
        QSize hint(0, 0);
        const int n = count();
        int first = 0;
        while (first < n && isSectionHidden(first)) ++first;
        if (first < n) hint = hint.expandedTo(sectionSizeFromContents(first));
        for (int i = n - 1, checked = 0; i > first && checked < 3; --i) {
            if (isSectionHidden(i)) continue;
            ++checked;
            hint = hint.expandedTo(sectionSizeFromContents(i));
        }
        m_hint = hint;
        m_hintCount = n;
        return hint;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish)
            m_hint = QSize();
        return MeasuredOnceHeader::event(e);
    }

private:
    mutable QSize m_hint;
    mutable int m_hintCount = -1;
};

// ---- grid -------------------------------------------------------------------------------------

SheetGrid::SheetGrid(QWidget* parent) : QTableView(parent) { init({}, kDefaultRows); }

SheetGrid::SheetGrid(const QStringList& headings, int rows, QWidget* parent) : QTableView(parent)
{
    init(headings, rows);
}

SheetGrid::~SheetGrid() = default;

void SheetGrid::init(const QStringList& headings, int rows)
{
    m_model = new SheetModel(this);
    setVerticalHeader(new RowNumberHeader(this));
    setHorizontalHeader(new MeasuredOnceHeader(Qt::Horizontal, this));
    setModel(m_model);
    m_delegate = new SheetDelegate(this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    QFont f(QStringLiteral("新細明體"));
    f.setPointSize(12);
    setFont(f);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(twipsToPx(kDefaultRowTwips));
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeAllDropDowns(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placeAllDropDowns(); });
    // Texts written (a document loaded, a line added, a value typed): the columns fit them anew.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SheetGrid::fitAfterChange);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SheetGrid::fitAfterChange);
    setHeadings(headings);
    setRows(rows);
}

bool SheetGrid::validCell(int row, int col) const
{
    return row >= 1 && col >= 1 && row <= rows() && col <= cols();
}

void SheetGrid::notifyChanged()
{
    if (!m_eventsOn || m_inChanged) return;
    m_inChanged = true;
    emit sheetChanged();
    m_inChanged = false;
}

// ---- design -----------------------------------------------------------------------------------

void SheetGrid::setHeadings(const QStringList& headings)
{
    m_model->setColCount(int(headings.size()));
    for (int i = 0; i < headings.size(); ++i) m_model->setHeading(i, headings[i]);
    if (!headings.isEmpty()) m_model->headingsChanged(0, int(headings.size()) - 1);
}

QStringList SheetGrid::headings() const
{
    QStringList out;
    for (const SheetModel::ColInfo& c : m_model->cols) out << c.heading;
    return out;
}

QString SheetGrid::heading(int col) const
{
    return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].heading : QString();
}

void SheetGrid::setHeading(int col, const QString& text)
{
    if (col < 1 || col > cols()) return;
    m_model->setHeading(col - 1, text);
    m_model->headingsChanged(col - 1, col - 1);
}

int SheetGrid::colOf(const QString& heading) const
{
    for (size_t i = 0; i < m_model->cols.size(); ++i)
        if (m_model->cols[i].heading == heading) return int(i) + 1;
    return 0;
}

int SheetGrid::rows() const { return m_model->rowCount(); }

void SheetGrid::setRows(int n)
{
    if (n < 0) n = 0;
    m_model->setRowCount(n);
}

int SheetGrid::cols() const { return m_model->columnCount(); }

void SheetGrid::setCols(int n)
{
    if (n < 0) n = 0;
    m_model->setColCount(n);
}

void SheetGrid::setColWidthChars(int col, double chars)
{
    if (col < 1 || col > cols()) return;
    if (chars <= 0) {
        setColumnHidden(col - 1, true);
        return;
    }
    setColumnHidden(col - 1, false);
    m_model->cols[size_t(col - 1)].designed = int(std::lround(chars * fontMetrics().horizontalAdvance(u'0'))) + 4;
    m_model->cols[size_t(col - 1)].designedDigits = chars;
    setColumnWidth(col - 1, m_model->cols[size_t(col - 1)].designed);
    fitColumns();
}

void SheetGrid::setColWidthTwips(int col, int twips)
{
    if (col < 1 || col > cols()) return;
    if (twips <= 0) {
        setColumnHidden(col - 1, true);
        return;
    }
    setColumnHidden(col - 1, false);
    m_model->cols[size_t(col - 1)].designed = twipsToPx(twips);
    m_model->cols[size_t(col - 1)].designedDigits = twips / kDesignDigitTwips;
    setColumnWidth(col - 1, m_model->cols[size_t(col - 1)].designed);
    fitColumns();
}

int SheetGrid::colWidthTwips(int col) const
{
    if (col < 1 || col > cols() || isColumnHidden(col - 1)) return 0;
    return columnWidth(col - 1) * 15;
}

void SheetGrid::setColHidden(int col, bool hidden)
{
    if (col < 1 || col > cols()) return;
    setColumnHidden(col - 1, hidden);
    fitColumns();
}

bool SheetGrid::isColHidden(int col) const { return col >= 1 && col <= cols() && isColumnHidden(col - 1); }

void SheetGrid::setColFormat(int col, const QString& numberPattern)
{
    if (col < 1 || col > cols()) return;
    m_model->cols[size_t(col - 1)].format = numberPattern;
    m_model->presentAll = true;
    m_model->changed(0, col - 1, rows() - 1, col - 1);
}

QString SheetGrid::colFormat(int col) const
{
    return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].format : QString();
}

void SheetGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 1 || col > cols()) return;
    m_model->cols[size_t(col - 1)].align = alignment & Qt::AlignHorizontal_Mask;
    m_model->changed(0, col - 1, rows() - 1, col - 1);
}

void SheetGrid::setColLocked(int col, bool locked)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].locked = locked;
}

bool SheetGrid::isColLocked(int col) const { return col >= 1 && col <= cols() && m_model->cols[size_t(col - 1)].locked; }

void SheetGrid::setCellLocked(int row, int col, bool locked)
{
    if (validCell(row, col)) m_model->styleRef(row - 1, col - 1).locked = locked;
}

bool SheetGrid::isCellLocked(int row, int col) const { return validCell(row, col) && m_model->locked(row - 1, col - 1); }

void SheetGrid::setColMaxBytes(int col, int maxBytes, const QString& unit)
{
    if (col < 1 || col > cols()) return;
    m_model->cols[size_t(col - 1)].maxBytes = maxBytes;
    m_model->cols[size_t(col - 1)].unit = unit;
}

int SheetGrid::colMaxBytes(int col) const { return col >= 1 && col <= cols() ? m_model->cols[size_t(col - 1)].maxBytes : 0; }

void SheetGrid::setColKeyFilter(int col, int mode)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].keyMode = mode;
}

void SheetGrid::setColUpperCase(int col, bool upper)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].upper = upper;
}

void SheetGrid::setColDeleteClears(int col, bool clears)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].deleteClears = clears;
}

void SheetGrid::setColListSpan(int col, bool span)
{
    if (col >= 1 && col <= cols()) m_model->cols[size_t(col - 1)].listSpan = span;
}

bool SheetGrid::colListSpan(int col) const { return col >= 1 && col <= cols() && m_model->cols[size_t(col - 1)].listSpan; }

void SheetGrid::setRowHeightTwips(int row1, int row2, int twips)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    if (row1 > row2) return;
    const int px = std::max(twipsToPx(twips), 0);
    if (row1 == 1 && row2 == rows()) {
        QHeaderView* header = verticalHeader();
        // Rows of the default height are all of that height already.
        if (!m_rowsSizedApart && header->defaultSectionSize() == px && header->hiddenSectionCount() == 0) return;
        header->setDefaultSectionSize(px);
        // The new default resized every shown row; hidden rows keep their own until shown.
        if (header->defaultSectionSize() != px || header->hiddenSectionCount() > 0)
            for (int r = 0; r < rows(); ++r)
                if (rowHeight(r) != px) setRowHeight(r, px);
        m_rowsSizedApart = false;
        return;
    }
    for (int r = row1; r <= row2; ++r) setRowHeight(r - 1, px);
    m_rowsSizedApart = true;
}

int SheetGrid::rowHeightTwips(int row) const { return row >= 1 && row <= rows() ? rowHeight(row - 1) * 15 : 0; }

void SheetGrid::setDefaultRowHeightTwips(int twips)
{
    const int px = std::max(twipsToPx(twips), 0);
    // The header walks every row to resize it; rows of the default height are that height already.
    if (!m_rowsSizedApart && verticalHeader()->defaultSectionSize() == px) return;
    verticalHeader()->setDefaultSectionSize(px);
    m_rowsSizedApart = false;
}

// ---- cells ------------------------------------------------------------------------------------

QString SheetGrid::textRC(int row, int col) const
{
    return validCell(row, col) ? m_model->text(row - 1, col - 1) : QString();
}

void SheetGrid::setTextRC(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return;
    m_model->setText(row - 1, col - 1, text);
    m_model->changed(row - 1, col - 1, row - 1, col - 1);
    notifyChanged();
}

double SheetGrid::numberRC(int row, int col) const { return db::jetVal(textRC(row, col)); }

void SheetGrid::setNumberRC(int row, int col, double value) { setTextRC(row, col, NumberToText(value)); }

QString SheetGrid::displayTextRC(int row, int col) const
{
    return validCell(row, col) ? m_model->display(row - 1, col - 1) : QString();
}

int SheetGrid::lastDataRow() const { return m_model->lastDataRow(); }

SheetArray SheetGrid::readRange(int row1, int col1, int row2, int col2) const
{
    SheetArray out;
    if (row2 < row1 || col2 < col1) return out;
    out.resize(size_t(row2 - row1 + 1), std::vector<QString>(size_t(col2 - col1 + 1)));
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) out[size_t(r - row1)][size_t(c - col1)] = textRC(r, c);
    return out;
}

void SheetGrid::writeRange(int row, int col, const SheetArray& values)
{
    if (row < 1 || col < 1 || col > cols() || values.empty()) return;
    const int lastRow = row + int(values.size()) - 1;
    if (lastRow > rows()) setRows(lastRow);
    int lastCol = col;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < values[i].size() && col + int(j) <= cols(); ++j) {
            m_model->setText(row - 1 + int(i), col - 1 + int(j), values[i][j]);
            lastCol = std::max(lastCol, col + int(j));
        }
    m_model->changed(row - 1, col - 1, lastRow - 1, lastCol - 1);
    notifyChanged();
}

void SheetGrid::clearRange(int row1, int col1, int row2, int col2)
{
    row1 = std::max(row1, 1);
    col1 = std::max(col1, 1);
    row2 = std::min(row2, rows());
    col2 = std::min(col2, cols());
    if (row1 > row2 || col1 > col2) return;
    const bool wholeRows = col1 == 1 && col2 == cols();
    // Rows below the last one holding text have none to clear.
    const int last = m_model->lastDataRow();
    for (int r = row1; r <= std::min(row2, last); ++r) {
        if (wholeRows) {
            m_model->rows[size_t(r - 1)].text.clear();
        } else {
            for (int c = col1; c <= col2; ++c) m_model->setText(r - 1, c - 1, QString());
        }
    }
    if (last >= row1 && last <= row2) m_model->lastData = wholeRows && row1 == 1 ? 0 : -1;
    else m_model->lastData = last;
    m_model->presentAll = true;
    m_model->changed(row1 - 1, col1 - 1, row2 - 1, col2 - 1);
    notifyChanged();
}

void SheetGrid::deleteRows(int row1, int row2)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    if (row1 > row2) return;
    auto& data = m_model->rows;
    const size_t count = data.size();
    data.erase(data.begin() + (row1 - 1), data.begin() + row2);
    data.resize(count);
    // The model's row count did not change: tell the view about the moved contents.
    m_model->textsChanged();
    m_model->changed(row1 - 1, 0, rows() - 1, cols() - 1);
    placeAllDropDowns();
    notifyChanged();
}

void SheetGrid::insertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > rows() + 1) return;
    m_model->insertEmptyRows(row - 1, count);
    notifyChanged();
}

void SheetGrid::formatRange(int row1, int col1, int row2, int col2, const SheetFormat& f)
{
    row1 = std::max(row1, 1);
    col1 = std::max(col1, 1);
    row2 = std::min(row2, rows());
    col2 = std::min(col2, cols());
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            SheetModel::CellStyle& s = m_model->styleRef(r - 1, c - 1);
            if (f.fill) s.fill = *f.fill;
            if (f.font) {
                s.font = *f.font;
                if (r <= m_model->lastDataRow()) m_model->cellWritten(r - 1, c - 1);
            }
            if (f.textColor) s.color = *f.textColor;
            if (f.top) s.top = *f.top;
            if (f.bottom) s.bottom = *f.bottom;
            if (f.left) s.left = *f.left;
            if (f.right) s.right = *f.right;
        }
    if (row1 <= row2 && col1 <= col2) m_model->changed(row1 - 1, col1 - 1, row2 - 1, col2 - 1);
}

SheetFormat SheetGrid::cellFormat(int row, int col) const
{
    SheetFormat f;
    if (!validCell(row, col)) return f;
    if (const SheetModel::CellStyle* s = m_model->style(row - 1, col - 1)) {
        f.fill = s->fill;
        f.font = s->font;
        f.textColor = s->color;
        f.top = s->top;
        f.bottom = s->bottom;
        f.left = s->left;
        f.right = s->right;
    }
    return f;
}

bool SheetGrid::findText(const QString& text, int col, int row1, int row2, int& foundRow) const
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows());
    for (int r = row1; r <= row2; ++r)
        if (textRC(r, col) == text) {
            foundRow = r;
            return true;
        }
    return false;
}

// ---- active cell, view, editing ----------------------------------------------------------------

int SheetGrid::activeRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int SheetGrid::activeCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void SheetGrid::setActiveCell(int row, int col)
{
    if (!validCell(row, col)) return;
    const QModelIndex i = m_model->index(row - 1, col - 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

QString SheetGrid::activeText() const { return textRC(activeRow(), activeCol()); }

void SheetGrid::setTopRow(int row)
{
    row = std::clamp(row, 1, std::max(rows(), 1));
    int visible = 0;
    for (int r = 0; r < row - 1; ++r)
        if (!isRowHidden(r)) ++visible;
    verticalScrollBar()->setValue(visible);
}

void SheetGrid::setLeftCol(int col)
{
    col = std::clamp(col, 1, std::max(cols(), 1));
    int visible = 0;
    for (int c = 0; c < col - 1; ++c)
        if (!isColumnHidden(c)) ++visible;
    horizontalScrollBar()->setValue(visible);
}

void SheetGrid::setDrawing(bool on)
{
    m_drawingOff += on ? -1 : 1;
    if (m_drawingOff < 0) m_drawingOff = 0;
    const bool enable = m_drawingOff == 0;
    viewport()->setUpdatesEnabled(enable);
    setUpdatesEnabled(enable);
    if (enable) viewport()->update();
}

void SheetGrid::setEventsEnabled(bool on) { m_eventsOn = on; }

bool SheetGrid::isEditing() const { return m_editor && state() == QAbstractItemView::EditingState; }

bool IsEditingSheetCell(const QObject* target)
{
    for (const QObject* o = target; o; o = o->parent())
        if (const auto* grid = qobject_cast<const SheetGrid*>(o)) return grid->isEditing() || grid->dropDownAtActiveCell();
    return false;
}

QLineEdit* SheetGrid::editor() const { return isEditing() ? m_editor.data() : nullptr; }

bool SheetGrid::beginEdit()
{
    if (isEditing()) return true;
    return edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
}

bool SheetGrid::endEdit()
{
    if (!isEditing()) return true;
    return finishEdit(false);
}

void SheetGrid::cancelEdit()
{
    if (isEditing()) closeEditorQuietly();
}

bool SheetGrid::openEditor(const QString* startText)
{
    const QModelIndex idx = currentIndex();
    if (!idx.isValid() || isEditing()) return false;
    const int r = idx.row() + 1, c = idx.column() + 1;
    if (isCellLocked(r, c)) return false;
    QString text = startText ? *startText : textRC(r, c);
    bool cancel = false;
    if (m_eventsOn) emit sheetStartEdit(r, c, text, cancel);
    if (cancel) return false;
    m_startText = text;
    m_opening = true;
    const bool ok = QTableView::edit(idx, QAbstractItemView::AllEditTriggers, nullptr);
    m_opening = false;
    m_startText.reset();
    if (!ok || !isEditing()) return false;
    // The view selects the editor's text; typing goes on after it instead.
    m_editor->deselect();
    m_editor->end(false);
    return true;
}

bool SheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_opening) return QTableView::edit(index, trigger, event);
    if (trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::EditKeyPressed ||
        trigger == QAbstractItemView::AllEditTriggers) {
        if (!index.isValid() || isEditing()) return false;
        if (index != currentIndex()) setActiveCell(index.row() + 1, index.column() + 1);
        if (trigger == QAbstractItemView::DoubleClicked && m_eventsOn) {
            bool cancel = false;
            emit sheetDblClick(index.row() + 1, index.column() + 1, cancel);
            if (cancel) return false;
        }
        if (isCellLocked(index.row() + 1, index.column() + 1)) return false;
        if (trigger != QAbstractItemView::AllEditTriggers && refuseBelowEmptyRow()) return false;
        return openEditor(nullptr);
    }
    return false;
}

bool SheetGrid::refuseBelowEmptyRow()
{
    if (!m_lineProtocol || FmlPrevRowHasData(*this)) return false;
    msg::warning(QStringLiteral("前一列資料尚未輸入!"), msg::kWarning, this);
    return true;
}

void SheetGrid::closeEditorQuietly()
{
    QWidget* ed = m_editor;
    if (!ed) return;
    m_closing = true;
    QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
    m_closing = false;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
}

bool SheetGrid::finishEdit(bool fromView)
{
    if (!m_editor || m_finishing) return true;
    QLineEdit* le = m_editor;
    const QModelIndex idx = m_editIndex;
    if (!idx.isValid()) {
        if (!fromView) closeEditorQuietly();
        return true;
    }
    const int r = idx.row() + 1, c = idx.column() + 1;
    m_finishing = true;
    QString text = le->text();
    const int maxBytes = colMaxBytes(c);
    if (maxBytes > 0 && LenBytes(text) > maxBytes) {
        text = LeftBytes(text, maxBytes);
        le->setText(text);
        msg::show(QStringLiteral("最多只可輸入%1%2!").arg(maxBytes).arg(m_model->cols[size_t(c - 1)].unit),
                  msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
    }
    bool cancel = false;
    if (m_eventsOn) emit sheetEndEdit(r, c, text, cancel);
    if (cancel) {
        m_finishing = false;
        if (!fromView && m_editor) m_editor->setFocus();
        return false;
    }
    if (!fromView) closeEditorQuietly();
    m_finishing = false;
    setTextRC(r, c, text);
    if (m_lineProtocol) {
        if (r > m_lineCount) setCount(m_lineCount + 1);
        if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
    }
    return true;
}

void SheetGrid::commitData(QWidget* editor)
{
    if (m_closing || m_finishing || editor != m_editor) return;
    finishEdit(true);
}

void SheetGrid::moveOn(CursorAction action)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid()) selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
}

int SheetGrid::applyColumnKeyRules(int col, int code) const
{
    if (col < 1 || col > cols()) return code;
    const SheetModel::ColInfo& info = m_model->cols[size_t(col - 1)];
    if (info.upper) code = UpperKeyAscii(code);
    if (info.keyMode) code = FilterKeyAscii(code, info.keyMode);
    return code;
}

int SheetGrid::pastedCharacter(int col, int code)
{
    if (m_eventsOn) {
        emit sheetKeyPress(code);
        if (code == 0) return 0;
    }
    return applyColumnKeyRules(col, code);
}

void SheetGrid::typedCharacter(int code)
{
    if (!currentIndex().isValid()) return;
    if (refuseBelowEmptyRow()) return;
    if (m_eventsOn) {
        emit sheetKeyPress(code);
        if (code == 0) return;
    }
    code = applyColumnKeyRules(activeCol(), code);
    if (code == 0 || code == 13) return;
    if (isCellLocked(activeRow(), activeCol())) return;
    QString start;
    if (code != 8) {
        const char32_t ch = char32_t(code);
        start = QString::fromUcs4(&ch, 1);
    }
    openEditor(&start);
}

bool SheetGrid::event(QEvent* e)
{
    // Tab and Shift+Tab move between cells and are seen by the window like every other key.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    const bool done = QTableView::event(e);
    if (e->type() == QEvent::FontChange) {
        m_model->presentAll = true;   // the widest values measure anew
        m_charAdvance.clear();
        fitColumns();
    }
    return done;
}

void SheetGrid::keyPressEvent(QKeyEvent* e)
{
    // Keys sent to the grid while a cell is being edited belong to the editor; one the editor
    // left passes on to the window, never back to the editor.
    const QEvent* left = std::exchange(m_keyLeftByEditor, nullptr);
    if (isEditing()) {
        if (e == left) {
            e->ignore();
            return;
        }
        QCoreApplication::sendEvent(m_editor, e);
        e->accept();   // the editor had it (and passed it on to the window when it had no use for it)
        return;
    }
    int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    std::unique_ptr<QKeyEvent> replaced;
    if (m_eventsOn) {
        int k = key;
        emit sheetKeyDown(k, mods);
        if (k == 0) {
            e->accept();
            return;
        }
        if (k != key) {
            key = k;
            replaced = std::make_unique<QKeyEvent>(QEvent::KeyPress, k, mods);
        }
    }
    QKeyEvent* ev = replaced ? replaced.get() : e;
    e->accept();

    if ((key == Qt::Key_Down && (mods & Qt::AltModifier)) || key == Qt::Key_F4) {
        const int id = dropDownFind(objectName());
        if (id && dropDownVisible(id)) dropDownOpen(id);
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is typed like a character: below an empty row it is refused with the message, and
        // the window's key press sees it (13) and may refuse it.
        if (currentIndex().isValid() && refuseBelowEmptyRow()) return;
        if (m_eventsOn && currentIndex().isValid()) {
            int code = 13;
            emit sheetKeyPress(code);
            if (code == 0) return;
        }
        moveOn(QAbstractItemView::MoveNext);
        return;
    case Qt::Key_Tab: moveOn(QAbstractItemView::MoveNext); return;
    case Qt::Key_Backtab: moveOn(QAbstractItemView::MovePrevious); return;
    case Qt::Key_Delete:
        if (currentIndex().isValid() && m_model->cols[size_t(activeCol() - 1)].deleteClears &&
            !isCellLocked(activeRow(), activeCol()))
            setTextRC(activeRow(), activeCol(), QString());
        return;
    case Qt::Key_F2: edit(currentIndex(), QAbstractItemView::EditKeyPressed, ev); return;
    case Qt::Key_Escape:
        if (const int id = dropDownAtActiveCell()) {
            dropDownSetRect(id, SheetRect{});
            return;
        }
        e->ignore();   // on to the window
        return;
    default: break;
    }
    const int code = KeyCodeOf(ev);
    if (code == 8 || code >= 32) {
        typedCharacter(code);
        return;
    }
    QTableView::keyPressEvent(ev);
}

void SheetGrid::inputMethodEvent(QInputMethodEvent* e)
{
    // Text from an input method (Chinese) starts an edit as typing does, then goes to the editor.
    if (!isEditing()) {
        if (e->commitString().isEmpty() && e->preeditString().isEmpty()) {
            e->accept();
            return;
        }
        if (!currentIndex().isValid() || refuseBelowEmptyRow() || isCellLocked(activeRow(), activeCol())) {
            e->accept();
            return;
        }
        const QString start;
        if (!openEditor(&start)) {
            e->accept();
            return;
        }
    }
    QCoreApplication::sendEvent(m_editor, e);
}

bool SheetGrid::editorEvent(QLineEdit* le, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        int key = ke->key();
        const Qt::KeyboardModifiers mods = ke->modifiers();
        bool replaced = false;
        if (m_eventsOn) {
            int k = key;
            emit sheetKeyDown(k, mods);
            if (k == 0) return true;
            replaced = k != key;
            key = k;
        }
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_eventsOn) {
                int code = 13;
                emit sheetKeyPress(code);
                if (code == 0) return true;
            }
            if (finishEdit(false)) moveOn(QAbstractItemView::MoveNext);
            return true;
        case Qt::Key_Tab:
            if (finishEdit(false)) moveOn(QAbstractItemView::MoveNext);
            return true;
        case Qt::Key_Backtab:
            if (finishEdit(false)) moveOn(QAbstractItemView::MovePrevious);
            return true;
        case Qt::Key_Up:
            if (finishEdit(false)) moveOn(QAbstractItemView::MoveUp);
            return true;
        case Qt::Key_Down:
            if (finishEdit(false)) moveOn(QAbstractItemView::MoveDown);
            return true;
        case Qt::Key_Escape: cancelEdit(); return true;
        default: break;
        }
        if (replaced) return true;   // the window turned it into a key the editor has no use for
        int code = KeyCodeOf(ke);
        if (code != 8 && code < 32) return false;
        const int typed = code;
        if (m_eventsOn) {
            emit sheetKeyPress(code);
            if (code == 0) return true;
        }
        code = applyColumnKeyRules(m_editIndex.column() + 1, code);
        if (code == 0) return true;
        const char32_t ch = char32_t(code);
        if (code >= 32) NoteTypedText(le, QString::fromUcs4(&ch, 1));
        if (code == typed) return false;
        if (code == 8) le->backspace();
        else if (code == 13) {
            if (finishEdit(false)) moveOn(QAbstractItemView::MoveNext);
        } else {
            le->insert(QString::fromUcs4(&ch, 1));
        }
        return true;
    }
    case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        if (ime->commitString().isEmpty()) return false;
        QString out;
        for (char32_t ch : ime->commitString().toUcs4()) {
            int code = int(ch);
            if (m_eventsOn) emit sheetKeyPress(code);
            if (code) code = applyColumnKeyRules(m_editIndex.column() + 1, code);
            if (code > 0) {
                const char32_t c2 = char32_t(code);
                out += QString::fromUcs4(&c2, 1);
            }
        }
        if (out != ime->commitString()) ime->setCommitString(out, ime->replacementStart(), ime->replacementLength());
        NoteTypedText(le, out);
        return false;
    }
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (m_finishing || m_closing || fe->reason() == Qt::PopupFocusReason ||
            fe->reason() == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == this || isAncestorOf(now))) return false;
        finishEdit(false);
        return false;
    }
    default: return false;
    }
}

void SheetGrid::mousePressEvent(QMouseEvent* e)
{
    if (isEditing() && !endEdit()) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (idx.isValid() && m_eventsOn) emit sheetClick(idx.row() + 1, idx.column() + 1);
}

void SheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current == previous) return;
    if (m_lineProtocol) runLineProtocolOnMove();
    if (m_eventsOn) emit sheetSelChange(activeRow(), activeCol());
}

void SheetGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeAllDropDowns();
}

void SheetGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    fitColumns();
    placeAllDropDowns();
}

void SheetGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    fitColumns();
}

// ---- fitting the columns to the grid's width --------------------------------------------------------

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

// ---- drop-down lists --------------------------------------------------------------------------

const SheetGrid::DropDown* SheetGrid::dropDown(int id) const
{
    auto it = m_dropDowns.find(id);
    return it == m_dropDowns.end() ? nullptr : &it->second;
}

SheetGrid::DropDown* SheetGrid::dropDown(int id)
{
    auto it = m_dropDowns.find(id);
    return it == m_dropDowns.end() ? nullptr : &it->second;
}

int SheetGrid::dropDownCreate()
{
    const int id = m_nextDropDownId++;
    auto* box = new QComboBox(viewport());
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(font());
    box->hide();
    connect(box, &QComboBox::activated, this, [this, id](int index) { dropDownActivated(id, index); });
    m_dropDowns[id] = DropDown{box, QString(), SheetRect{}};
    return id;
}

bool SheetGrid::dropDownExists(int id) const { return dropDown(id) != nullptr; }

void SheetGrid::dropDownSetName(int id, const QString& name)
{
    if (DropDown* d = dropDown(id)) d->name = name;
}

QString SheetGrid::dropDownName(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->name : QString();
}

int SheetGrid::dropDownFind(const QString& name) const
{
    for (const auto& [id, d] : m_dropDowns)
        if (d.name == name) return id;
    return 0;
}

int SheetGrid::dropDownCount(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box->count() : 0;
}

void SheetGrid::dropDownAdd(int id, const QString& item)
{
    if (DropDown* d = dropDown(id)) {
        const int sel = d->box->currentIndex();
        d->box->addItem(item);
        d->box->setCurrentIndex(sel);   // adding to an empty list must not select the item
    }
}

void SheetGrid::dropDownRemove(int id, int index)
{
    if (DropDown* d = dropDown(id); d && index >= 0 && index < d->box->count()) d->box->removeItem(index);
}

QString SheetGrid::dropDownItem(int id, int index) const
{
    const DropDown* d = dropDown(id);
    return d && index >= 0 && index < d->box->count() ? d->box->itemText(index) : QString();
}

QStringList SheetGrid::dropDownItems(int id) const
{
    QStringList out;
    for (int i = 0; i < dropDownCount(id); ++i) out << dropDownItem(id, i);
    return out;
}

int SheetGrid::dropDownSelected(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box->currentIndex() : -1;
}

void SheetGrid::dropDownSetSelected(int id, int index)
{
    if (DropDown* d = dropDown(id)) d->box->setCurrentIndex(index >= 0 && index < d->box->count() ? index : -1);
}

void SheetGrid::dropDownSetRect(int id, const SheetRect& rect)
{
    if (DropDown* d = dropDown(id)) {
        d->rect = rect;
        if (rect.isNull()) d->box->hidePopup();
        placeDropDown(*d);
    }
}

SheetRect SheetGrid::dropDownRect(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->rect : SheetRect{};
}

bool SheetGrid::dropDownVisible(int id) const
{
    const DropDown* d = dropDown(id);
    return d && !d->rect.isNull() && !d->box->isHidden();
}

void SheetGrid::dropDownBringUp(int id)
{
    if (DropDown* d = dropDown(id); d && !d->rect.isNull()) {
        placeDropDown(*d);
        d->box->raise();
    }
}

void SheetGrid::dropDownOpen(int id)
{
    if (DropDown* d = dropDown(id); d && dropDownVisible(id)) d->box->showPopup();
}

void SheetGrid::dropDownPick(int id, int index)
{
    DropDown* d = dropDown(id);
    if (!d || index < 0 || index >= d->box->count()) return;
    d->box->setCurrentIndex(index);
    dropDownActivated(id, index);
}

QComboBox* SheetGrid::dropDownWidget(int id) const
{
    const DropDown* d = dropDown(id);
    return d ? d->box : nullptr;
}

int SheetGrid::dropDownAtActiveCell() const
{
    for (const auto& [id, d] : m_dropDowns)
        if (dropDownVisible(id) && d.rect.left == activeCol() - 1 && d.rect.top == activeRow() - 1) return id;
    return 0;
}

void SheetGrid::placeDropDown(DropDown& d)
{
    const SheetRect& r = d.rect;
    if (r.isNull() || r.left < 0 || r.top < 0 || r.left >= cols() || r.top >= rows()) {
        d.box->hide();
        return;
    }
    const int lastCol = std::clamp(r.right, r.left + 1, cols()) - 1;
    const int x = columnViewportPosition(r.left);
    const int x2 = columnViewportPosition(lastCol) + columnWidth(lastCol);
    const int y = rowViewportPosition(r.top);
    d.box->setGeometry(x, y, std::max(x2 - x, 1), std::max(rowHeight(r.top), 1));
    d.box->setMaxVisibleItems(std::max(r.bottom - r.top - 1, 1));
    d.box->show();
}

void SheetGrid::placeAllDropDowns()
{
    for (auto& [id, d] : m_dropDowns)
        if (!d.rect.isNull()) placeDropDown(d);
}

void SheetGrid::dropDownActivated(int id, int index)
{
    if (isEditing()) cancelEdit();
    if (m_lineProtocol && id == m_protocolListId && index != -1 && FmlPrevRowHasData(*this)) {
        setTextRC(activeRow(), activeCol(), dropDownItem(id, index));
        afterLineWrite();
    }
    if (m_eventsOn) emit sheetDropDownChanged(id);
    setFocus(Qt::OtherFocusReason);
}

// ---- line protocol ----------------------------------------------------------------------------

void SheetGrid::setLineProtocol(bool on)
{
    m_lineProtocol = on;
    if (on) runLineProtocolOnMove();
}

void SheetGrid::setCount(int count)
{
    count = std::max(count, 0);
    if (count == m_lineCount) return;
    m_lineCount = count;
    emit lineCountChanged(count);
}

void SheetGrid::setLineCount(int count)
{
    setCount(count);
    if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
}

void SheetGrid::setDeleteButton(QAbstractButton* button)
{
    if (m_deleteButton) disconnect(m_deleteButton, nullptr, this, nullptr);
    m_deleteButton = button;
    if (button) {
        connect(button, &QAbstractButton::clicked, this, [this] { deleteActiveLine(); });
        FmlEnableOnDataRow(m_lineCount, *this, button);
    }
}

void SheetGrid::setLookupButton(QAbstractButton* button, const QStringList& lookupHeadings, const QStringList& keepHeadings)
{
    m_lookupButton = button;
    m_lookupHeadings = lookupHeadings;
    m_lookupKeptHeadings = keepHeadings;
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::setColDropDown(const QString& heading, const QString& kind, const RecordArray& list)
{
    m_colLists.insert(heading, ColList{kind, list, false});
}

void SheetGrid::setColDocTypeDropDown(const QString& heading)
{
    m_colLists.insert(heading, ColList{QStringLiteral("單別"), {}, true});
}

void SheetGrid::clearColDropDowns() { m_colLists.clear(); }

void SheetGrid::runLineProtocolOnMove()
{
    if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
    const QString h = heading(activeCol());
    if (m_lookupButton) {
        if (m_lookupHeadings.contains(h)) FmlEnableIfPrevRowHasData(m_lookupButton, *this);
        else if (!m_lookupKeptHeadings.contains(h)) m_lookupButton->setEnabled(false);
    }
    int id = dropDownFind(objectName());
    if (id) dropDownSetRect(id, SheetRect{});
    auto it = m_colLists.constFind(h);
    if (it == m_colLists.constEnd() || activeRow() < 1 || !FmlPrevRowHasData(*this)) return;
    id = it->docType ? FmlFillDocTypeDropDown(it->kind, *this, id) : FmlFillDropDown(h, it->kind, *this, id, it->list);
    m_protocolListId = id;
    FmlShowDropDownAtCell(id, *this);
}

void SheetGrid::afterLineWrite()
{
    int count = m_lineCount;
    FmlAdvanceRowCounter(count, *this);
    setCount(count);
    if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
}

void SheetGrid::noteActiveRowWritten() { afterLineWrite(); }

void SheetGrid::loadLines(const RecordArray& records)
{
    FmlClearSheet(*this);
    FmlWriteArrayToSheet(*this, records);
    setLineCount(records.empty() ? 0 : int(records[0].size()));
    if (m_lineProtocol) runLineProtocolOnMove();
}

void SheetGrid::clearLines()
{
    cancelEdit();
    FmlClearSheet(*this);
    setLineCount(0);
    if (m_lineProtocol) runLineProtocolOnMove();
}

SheetArray SheetGrid::lines()
{
    endEdit();
    SheetArray all;
    FmlReadSheetToArray(*this, all);
    const size_t filled = lastDataRow() > 0 ? all.size() : 0;
    SheetArray out;
    for (size_t i = 0; i < size_t(m_lineCount); ++i)
        out.push_back(i < filled ? all[i] : std::vector<QString>(size_t(cols())));
    return out;
}

void SheetGrid::deleteActiveLine()
{
    const int row = activeRow();
    if (row < 1 || row > m_lineCount) return;
    cancelEdit();
    FmlDeleteRow(*this, 0);
    setCount(m_lineCount - 1);
    if (m_deleteButton) FmlEnableOnDataRow(m_lineCount, *this, m_deleteButton);
    if (m_lineProtocol) runLineProtocolOnMove();
    emit lineDeleted(row);
    setFocus(Qt::OtherFocusReason);
}

// ---- procedures -------------------------------------------------------------------------------

void FmlSetupSheetRows(int twips, SheetGrid& grid)
{
    grid.setDefaultRowHeightTwips(twips);
    grid.setRowHeightTwips(1, grid.rows(), twips);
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

void FmlReadSheetToArray(SheetGrid& grid, SheetArray& arr)
{
    const int last = grid.lastDataRow();
    if (last == 0) {
        arr.assign(1, std::vector<QString>(1));
        return;
    }
    arr = grid.readRange(1, 1, last, grid.cols());
}

namespace {

SheetArray recordsToSheet(const RecordArray& records, bool trim)
{
    const size_t fields = records.size();
    const size_t count = fields ? records[0].size() : 0;
    SheetArray out(count, std::vector<QString>(fields));
    for (size_t f = 0; f < fields; ++f)
        for (size_t r = 0; r < count && r < records[f].size(); ++r) {
            const QString t = VariantText(records[f][r]);
            out[r][f] = trim ? t.trimmed() : t;
        }
    return out;
}

} // namespace

void FmlWriteArrayToSheet(SheetGrid& grid, const RecordArray& records)
{
    grid.writeRange(1, 1, recordsToSheet(records, true));
}

void FmlAppendArrayToSheet(SheetGrid& grid, const RecordArray& records)
{
    grid.writeRange(std::max(grid.rows(), 1), 1, recordsToSheet(records, false));
}

void FmlClearSheet(SheetGrid& grid)
{
    grid.setDrawing(false);
    grid.clearRange(1, 1, grid.rows(), grid.cols());
    grid.setActiveCell(1, 1);
    grid.setTopRow(1);
    grid.setLeftCol(1);
    grid.setDrawing(true);
}

void FmlDeleteRow(SheetGrid& grid, int row)
{
    if (row <= 0) row = grid.activeRow();
    if (row >= 1) grid.deleteRows(row, row);
}

bool FmlPrevRowHasData(const SheetGrid& grid)
{
    const int row = grid.activeRow();
    if (row <= 1) return true;
    for (int c = 1; c <= grid.cols(); ++c)
        if (!grid.textRC(row - 1, c).trimmed().isEmpty()) return true;
    return false;
}

bool SheetKeyTypesCharacter(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) || key == Qt::Key_Backspace || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

void FmlEnableIfPrevRowHasData(QWidget* button, const SheetGrid& grid)
{
    if (button) button->setEnabled(FmlPrevRowHasData(grid));
}

void FmlAdvanceRowCounter(int& count, const SheetGrid& grid)
{
    if (grid.activeRow() > count) ++count;
}

void FmlEnableOnDataRow(int count, const SheetGrid& grid, QWidget* button)
{
    if (button) button->setEnabled(grid.activeRow() >= 1 && grid.activeRow() <= count);
}

namespace {

int prepareList(SheetGrid& grid, int id)
{
    if (id == 0 || !grid.dropDownExists(id)) {
        id = grid.dropDownCreate();
        grid.dropDownSetName(id, grid.objectName());
    } else {
        for (int i = grid.dropDownCount(id) - 1; i >= 0; --i) grid.dropDownRemove(id, i);
    }
    grid.dropDownAdd(id, grid.activeText().trimmed());
    return id;
}

QString field(const RecordArray& list, size_t f, size_t r)
{
    return f < list.size() && r < list[f].size() ? VariantText(list[f][r]).trimmed() : QString();
}

} // namespace

int FmlFillDropDown(const QString&, const QString& kind, SheetGrid& grid, int id, const RecordArray& list)
{
    id = prepareList(grid, id);
    if (list.size() >= 2) {
        const QString first = grid.dropDownItem(id, 0);
        const size_t records = list[0].size();
        const bool hasText = list.size() > 2;
        for (size_t r = 0; r < records; ++r) {
            if (kind == u"單位") {
                if (hasText) grid.dropDownAdd(id, field(list, 2, r));
            } else if (field(list, 1, r) == kind && hasText) {
                const QString t = field(list, 2, r);
                if (t != first) grid.dropDownAdd(id, t);
            }
        }
    }
    grid.dropDownSetRect(id, SheetRect{});
    return id;
}

int FmlFillDocTypeDropDown(const QString& kind, SheetGrid& grid, int id)
{
    id = prepareList(grid, id);
    if (kind == u"單別") {
        const QString first = grid.dropDownItem(id, 0);
        const QString in = QStringLiteral("進貨"), back = QStringLiteral("退貨");
        if (first == in) grid.dropDownAdd(id, back);
        else if (first == back) grid.dropDownAdd(id, in);
        else {
            grid.dropDownAdd(id, in);
            grid.dropDownAdd(id, back);
        }
    }
    grid.dropDownSetRect(id, SheetRect{});
    return id;
}

void FmlShowDropDownAtCell(int id, SheetGrid& grid)
{
    const int row = grid.activeRow(), col = grid.activeCol();
    if (row < 1 || col < 1 || row > 16350 || !grid.dropDownExists(id)) return;
    int k = 0;
    for (int c = col + 1; c <= grid.cols() && grid.colListSpan(c); ++c) ++k;
    const int n = grid.dropDownCount(id);
    grid.dropDownSetRect(id, SheetRect{col - 1, row - 1, col + k, n <= 15 ? row + n + 1 : row + 15});
    const QString text = grid.activeText();
    int selected = -1;
    if (!text.isEmpty())
        for (int i = n - 1; i >= 0; --i)
            if (grid.dropDownItem(id, i) == text) {
                selected = i;
                break;
            }
    grid.dropDownSetSelected(id, selected);
    grid.dropDownBringUp(id);
}

void FmlHighlightActiveRow(int previous, SheetGrid& grid)
{
    if (previous == 0) previous = 1;
    const int row = grid.activeRow();
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    grid.setDrawing(false);

    SheetFormat plain;
    plain.fill = QColor();
    plain.font = font;
    plain.textColor = QColor(Qt::black);
    const SheetBorder hair{SheetBorder::Hair, QColor(Qt::black)};
    plain.top = plain.bottom = plain.left = plain.right = hair;
    grid.formatRange(previous, 1, previous, grid.cols(), plain);

    if (row >= 1) {
        SheetFormat lit;
        lit.fill = QColor(255, 255, 192);
        lit.font = font;
        lit.textColor = QColor(Qt::black);
        const SheetBorder magenta{SheetBorder::Hair, QColor(255, 0, 255)};
        lit.top = lit.bottom = magenta;
        grid.formatRange(row, 1, row, grid.cols(), lit);
        grid.setActiveCell(row, std::min(2, grid.cols()));
    }
    grid.setDrawing(true);
}

#include "common/SheetModel.h"

#include "common/GridColumns.h"
#include "common/core/Text.h"

#include <QBrush>
#include <QRegularExpression>

#include <cmath>

namespace {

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

    QString s = QString::number(RoundTo(std::fabs(v), maxDec), 'f', maxDec);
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

int SheetModel::lastDataRow() const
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

QString SheetModel::display(int r, int c) const
{
    const QString& t = text(r, c);
    const QString& pattern = cols[size_t(c)].format;
    double v = 0;
    if (!pattern.isEmpty() && parseWholeNumber(t, v)) return formatNumberPattern(v, pattern);
    return t;
}

Qt::Alignment SheetModel::alignment(int r, int c) const
{
    const ColInfo& col = cols[size_t(c)];
    if (col.align) return *col.align;
    if (col.codeHeading) return Qt::AlignLeft;
    if (!col.format.isEmpty()) return Qt::AlignRight;
    double v = 0;
    return parseWholeNumber(text(r, c), v) ? Qt::AlignRight : Qt::AlignLeft;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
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

QVariant SheetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Horizontal) {
        if (size_t(section) >= cols.size()) return QString();
        const ColInfo& c = cols[size_t(section)];
        return c.twoLines ? TwoLineHeading(c.heading) : c.heading;
    }
    return section + 1;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!locked(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

void SheetModel::setHeading(int c, const QString& heading)
{
    static const QRegularExpression code(QStringLiteral("代號|編號|號碼|單號|帳號|統編|科目|序號"));
    cols[size_t(c)].heading = heading;
    cols[size_t(c)].codeHeading = heading.contains(code);
}

void SheetModel::changed(int r1, int c1, int r2, int c2)
{
    if (rows.empty() || cols.empty()) return;
    emit dataChanged(index(r1, c1), index(r2, c2));
}

void SheetModel::setRowCount(int n)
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

void SheetModel::setColCount(int n)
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

void SheetModel::insertEmptyRows(int first, int count)
{
    beginInsertRows({}, first, first + count - 1);
    rows.insert(rows.begin() + first, size_t(count), RowData{});
    textsChanged();
    endInsertRows();
}

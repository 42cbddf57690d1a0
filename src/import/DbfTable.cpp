#include "import/DbfTable.h"
#include "common/core/Text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <shapefil.h>

QString FindDbfFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.absoluteDir().exists()) throw DbfOpenError(DbfOpenError::Kind::Folder, path);
    if (info.isFile()) return info.absoluteFilePath();
    if (info.fileName().isEmpty() || info.isDir()) throw DbfOpenError(DbfOpenError::Kind::File, path);
    const QStringList names = info.absoluteDir().entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return info.absoluteDir().filePath(name);
    throw DbfOpenError(DbfOpenError::Kind::File, path);
}

namespace {

// A dBase or FoxPro version byte; the field list ends with its terminator and the fields fill the
// record after its deletion flag.
bool HeaderHolds(DBFHandle h, const QByteArray& head)
{
    static const QByteArray versions("\x02\x03\x04\x05\x30\x31\x32\x43\x63\x7B\x83\x8B\x8E\xB3\xCB\xE5\xF5\xFB");
    if (head.isEmpty() || !versions.contains(head[0])) return false;
    const qsizetype end = 32 + 32 * qsizetype(h->nFields);
    if (head.size() <= end || head[end] != '\r') return false;
    qint64 width = 1;
    for (int i = 0; i < h->nFields; ++i) width += h->panFieldSize[i];
    return width == h->nRecordLength;
}

// The file holds exactly the records its header counts, an end-of-file mark after them or not.
bool RecordsFillFile(const QString& file, const QByteArray& head, DBFHandle h)
{
    const auto* u = reinterpret_cast<const unsigned char*>(head.constData());
    const qint64 count = qint64(u[4]) | qint64(u[5]) << 8 | qint64(u[6]) << 16 | qint64(u[7]) << 24;
    const qint64 end = qint64(h->nHeaderLength) + count * h->nRecordLength;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() < end || f.size() > end + 1) return false;
    // Without a mark after the records the last byte is none either: else a record lost a byte and the mark moved into it.
    f.seek(f.size() - 1);
    const QByteArray last = f.read(1);
    return f.size() == end ? last != "\x1A" || end == h->nHeaderLength : last == "\x1A";
}

// Whether a field's bytes can be what its type says: text with no end-of-file mark and no NUL but
// the padding at its end, a date of eight digits, a logical letter, a number or asterisks; a blank
// or NUL-filled field is a null.
bool FieldHolds(const char* field, int width, char type)
{
    QByteArray kept(field, width);
    while (!kept.isEmpty() && (kept.back() == ' ' || kept.back() == '\0')) kept.chop(1);
    if (kept.isEmpty()) return true;
    if (type == 'C') return !kept.contains('\0') && !kept.contains('\x1A');
    for (const char c : QByteArray(field, width)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
    }
    const QByteArray value = kept.trimmed();
    if (type == 'D') return value.size() == 8 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (type == 'L') return value.size() == 1 && QByteArrayView("TtFfYyNn?").contains(value[0]);
    if (type != 'N' && type != 'F') return true;
    if (value.count('*') == value.size()) return true;
    static const QRegularExpression numeric(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return numeric.match(QString::fromLatin1(value)).hasMatch();
}

// A numeric field's value as the number's plain decimal text: no sign for a positive number or zero,
// no leading zeros, no trailing zeros after the point ("0045.10" is 45.1, "-.25" is -0.25).
QString PlainNumberText(const QString& value)
{
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(value);
    if (!m.hasMatch()) return NumberToText(value.toDouble());   // an exponent
    QString whole = m.captured(2), part = m.captured(3);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
    while (part.endsWith(QLatin1Char('0'))) part.chop(1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    const QString digits = part.isEmpty() ? whole : whole + QLatin1Char('.') + part;
    const bool zero = whole == QStringLiteral("0") && part.isEmpty();
    return m.captured(1) == QStringLiteral("-") && !zero ? QLatin1Char('-') + digits : digits;
}

} // namespace

DbfTable ReadDbfTable(const QString& path, const QStringList& fields)
{
    const QString file = FindDbfFile(path);
    std::unique_ptr<DBFInfo, void (*)(DBFHandle)> h(DBFOpen(QFile::encodeName(file).constData(), "rb"), DBFClose);
    if (!h) throw DbfOpenError(DbfOpenError::Kind::File, path);
    QByteArray head;
    {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) head = f.read(h->nHeaderLength);
    }
    if (!HeaderHolds(h.get(), head)) throw DbfOpenError(DbfOpenError::Kind::File, path);
    std::vector<int> index;
    for (const QString& f : fields) {
        const int i = DBFGetFieldIndex(h.get(), f.toLatin1().constData());
        if (i < 0) throw DbfOpenError(DbfOpenError::Kind::MissingField, f);
        const char type = DBFGetNativeFieldType(h.get(), i);
        if (type == 'M') throw DbfOpenError(DbfOpenError::Kind::MemoField, f);
        if (!QByteArrayView("CNFDL").contains(type)) throw DbfOpenError(DbfOpenError::Kind::File, path);
        index.push_back(i);
    }
    if (!RecordsFillFile(file, head, h.get())) throw DbfOpenError(DbfOpenError::Kind::Truncated, path);
    DbfTable t;
    const int count = DBFGetRecordCount(h.get());
    for (int r = 0; r < count; ++r) {
        const char* tuple = DBFReadTuple(h.get(), r);
        if (!tuple || (tuple[0] != ' ' && tuple[0] != '*')) throw DbfOpenError(DbfOpenError::Kind::Truncated, path);
        const QByteArray record(tuple, h->nRecordLength);
        if (record[0] == '*') {
            ++t.deleted;
            continue;
        }
        DbfRecord rec;
        rec.number = r + 1;
        for (size_t k = 0; k < index.size(); ++k) {
            QString value;
            if (!FieldHolds(record.constData() + h->panFieldOffset[index[k]], h->panFieldSize[index[k]],
                            h->pachFieldType[index[k]])) {
                t.problems.push_back({rec.number, fields[int(k)], LegacyTextProblem::Unknown});
            } else if (!DBFIsAttributeNULL(h.get(), r, index[k])) {
                const char* raw = DBFReadStringAttribute(h.get(), r, index[k]);
                if (!raw) throw DbfOpenError(DbfOpenError::Kind::Truncated, path);
                LegacyTextProblem problem = LegacyTextProblem::None;
                value = DecodeCp950(TrimSpaces(QByteArray(raw)), &problem);
                if (problem != LegacyTextProblem::None) t.problems.push_back({rec.number, fields[int(k)], problem});
                const char type = h->pachFieldType[index[k]];
                if ((type == 'N' || type == 'F') && !value.isEmpty()) value = PlainNumberText(value);
            }
            rec.values.push_back(value);
        }
        t.records.push_back(std::move(rec));
    }
    return t;
}

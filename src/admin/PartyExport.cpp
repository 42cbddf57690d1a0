/*
 * Writes a party table to a text file, one CP950 line per row. Each row's values are trimmed and
 * turned into bytes by PartyExportLine, which also collects the characters that could not be
 * encoded; only for rows with such a loss is each value encoded again, to find its column. The
 * file takes its final place at the commit after the last row, so an exception on the way skips
 * that step.
 */
#include "admin/PartyExport.h"
#include "common/core/NewFile.h"
#include "common/core/Text.h"
#include <iconv.h>
#include <stdexcept>

namespace {

// One character in CP950; empty when CP950 has none for it.
QByteArray cp950(const QString& character)
{
    // One converter per thread, kept open between calls, because an iconv descriptor must not be
    // used by two threads at once.
    thread_local iconv_t cd = iconv_open("CP950", "UTF-8");
    QByteArray in = character.toUtf8();
    QByteArray out(8, '\0');
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    // Returns the converter to its initial state, so a character that failed before cannot affect
    // this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return {};
    // dstLeft is the unused room: a two-byte character leaves 6 of 8, so 2 bytes stay.
    out.resize(out.size() - int(dstLeft));
    return out;
}

QString trimSpaces(const QString& v)
{
    int b = 0, e = int(v.size());
    while (b < e && v.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && v.at(e - 1) == QLatin1Char(' ')) --e;
    return v.mid(b, e - b);
}

} // namespace

QByteArray PartyExportLine(const QStringList& values, QString* lost)
{
    QByteArray line;
    for (int i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        const QString& v = values.at(i);
        // Text such as a"b,c is written as "a""b,c": quotes around the value, inner quotes
        // doubled.
        const bool quote = v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\r'))
                        || v.contains(QLatin1Char('\n'));
        if (quote) line += '"';
        for (int k = 0; k < v.size();) {
            // A surrogate pair is taken as one character, so a loss gives one "?" and not two.
            const int n = v.at(k).isHighSurrogate() && k + 1 < v.size() ? 2 : 1;
            const QString ch = v.mid(k, n);
            k += n;
            // ASCII is copied as it is. The second byte of a CP950 character is 0x40 or higher, so
            // it can never look like a comma or a quote.
            if (ch.at(0).unicode() < 0x80) {
                if (ch == QLatin1String("\"")) line += '"';
                line += char(ch.at(0).unicode());
                continue;
            }
            const QByteArray bytes = cp950(ch);
            if (bytes.isEmpty()) {
                line += '?';
                if (lost) *lost += ch;
            } else {
                line += bytes;
            }
        }
        if (quote) line += '"';
    }
    return line;
}

PartyExportResult ExportPartyTable(db::Connection& c, PartyTable table, const QString& path, const WorkProgress& progress)
{
    const bool vendors = table == PartyTable::Vendors;
    const QString name = vendors ? QStringLiteral("廠商資料") : QStringLiteral("客戶資料");
    const db::Rows rows = c.query(QStringLiteral("SELECT * FROM %1").arg(name));
    NewFileInPlace out(path);
    QFile& file = out.device();
    PartyExportResult result;
    for (const db::Row& r : rows) {
        QStringList values;
        for (int i = 0; i < r.size(); ++i) values << trimSpaces(VariantText(r[i]));
        QString lost;
        QByteArray line = PartyExportLine(values, &lost);
        line += "\r\n";
        if (file.write(line) != line.size()) throw std::runtime_error(file.errorString().toStdString());
        if (!lost.isEmpty()) {
            // Name the column and row of each lost character.
            for (int i = 0; i < r.size(); ++i) {
                QString l;
                PartyExportLine({trimSpaces(VariantText(r[i]))}, &l);
                if (!l.isEmpty()) result.unencodable << QStringLiteral("%1 %2: %3").arg(values.value(0), r.columns().value(i), l);
            }
        }
        ++result.rows;
        // Reports every 200 rows: 400 of 1000 rows gives 40. The long long factor keeps the
        // product from overflowing int.
        if (progress && result.rows % 200 == 0) progress(int(100LL * result.rows / qMax<qsizetype>(rows.size(), 1)), name);
    }
    out.commit();
    if (progress) progress(100, QStringLiteral("完成"));
    return result;
}

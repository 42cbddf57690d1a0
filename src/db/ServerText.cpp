// What the server is sent for a statement written for both engines.
#include "db/engines.h"

namespace db {

namespace {

bool identifierChar(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$'); }

// The end of a dollar quote's opening tag ("$$", "$body$") starting at `i`, or -1.
qsizetype dollarTagEnd(const QString& sql, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < sql.size() && sql[j].isDigit()) return -1;   // $1: a parameter
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
    return j < sql.size() && sql[j] == QLatin1Char('$') ? j + 1 : -1;
}

} // namespace

QByteArray serverText(const QString& sql, int& count, bool placeholders)
{
    QString out;
    out.reserve(sql.size() + 16);
    count = 0;
    // After a LIKE made ILIKE: its pattern gets the C collation once it has been written out.
    bool collatePattern = false;
    // The open CASTs' parentheses (their depth), and whether each casts to text so far ("AS TEXT"
    // just read): such a cast's text is compared by code as a column's is.
    struct Cast {
        int depth;
        bool toText;
    };
    std::vector<Cast> casts;
    int depth = 0;
    bool castNext = false;   // the word CAST just read: its parenthesis comes next
    QStringView lastWord;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar ch = sql[i];
        if (!ch.isSpace() && !casts.empty() && casts.back().depth == depth && !identifierChar(ch) && ch != QLatin1Char(')'))
            casts.back().toText = false;   // "AS TEXT[]", "AS TEXT COLLATE ...": left as written
        if (ch == QLatin1Char('(')) {
            ++depth;
            if (castNext) casts.push_back({depth, false});
            castNext = false;
            lastWord = {};
            out += ch;
            ++i;
            continue;
        }
        if (!ch.isSpace()) castNext = false;
        if (ch == QLatin1Char(')')) {
            out += ch;
            ++i;
            if (!casts.empty() && casts.back().depth == depth) {
                if (casts.back().toText) out += QStringLiteral(" COLLATE \"C\"");
                casts.pop_back();
            }
            --depth;
            collatePattern = false;
            lastWord = {};
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // A quoted text or name ('' and "" inside run on as two quotes).
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j] != ch) ++j;
            out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
            if (i < sql.size() && sql[i] == ch) continue;
            if (collatePattern && ch == QLatin1Char('\'')) out += QStringLiteral(" COLLATE \"C\"");
            collatePattern = false;
            lastWord = {};
            continue;
        }
        if (ch == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype j = end < 0 ? sql.size() : end;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (ch == QLatin1Char('$') && (i == 0 || !identifierChar(sql[i - 1]))) {
            const qsizetype tagEnd = dollarTagEnd(sql, i);
            if (tagEnd > 0) {
                const QString tag = sql.mid(i, tagEnd - i);
                const qsizetype close = sql.indexOf(tag, tagEnd);
                const qsizetype j = close < 0 ? sql.size() : close + tag.size();
                out += QStringView(sql).mid(i, j - i);
                i = j;
                continue;
            }
        }
        if (ch == QLatin1Char('?') && placeholders) {
            out += QLatin1Char('$') + QString::number(++count);
            ++i;
            if (collatePattern) {
                out += QStringLiteral(" COLLATE \"C\"");
                collatePattern = false;
            }
            lastWord = {};
            continue;
        }
        if (identifierChar(ch)) {
            qsizetype j = i;
            while (j < sql.size() && identifierChar(sql[j])) ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
                // The embedded engine's LIKE: ASCII letters in either case alike, every other
                // character as it is, whatever the server's locale.
                out += QStringLiteral("ILIKE");
                collatePattern = true;
            } else {
                out += word;
                collatePattern = false;
                castNext = word.compare(QLatin1String("CAST"), Qt::CaseInsensitive) == 0;
                if (!casts.empty() && casts.back().depth == depth)
                    casts.back().toText = lastWord.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 &&
                                          (word.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0 ||
                                           word.compare(QLatin1String("VARCHAR"), Qt::CaseInsensitive) == 0);
            }
            lastWord = word;
            i = j;
            continue;
        }
        if (!ch.isSpace()) {
            collatePattern = false;
            lastWord = {};
        }
        out += ch;
        ++i;
    }
    return out.toUtf8();
}

} // namespace db

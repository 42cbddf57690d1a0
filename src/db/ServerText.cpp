// What the server is sent for a statement written for both engines.
#include "db/engines.h"

namespace db {

namespace {

bool identifierChar(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$'); }

bool asciiLetter(QChar ch) { return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')); }

// The end of a dollar quote's opening tag ("$$", "$body$") starting at `i`, or -1.
qsizetype dollarTagEnd(const QString& sql, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < sql.size() && sql[j].isDigit()) return -1;   // $1: a parameter
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
    return j < sql.size() && sql[j] == QLatin1Char('$') ? j + 1 : -1;
}

const QString kCollateC = QStringLiteral(" COLLATE \"C\"");

// The statement as sent, each LIKE made ILIKE when `fold`. `keepable` is cleared when a LIKE's
// pattern is neither a '?' nor a quoted text without ASCII letters; `likes` tells whether there is
// a LIKE at all.
QByteArray translated(const QString& sql, int& count, bool placeholders, bool fold, bool& keepable, bool& likes)
{
    QString out;
    out.reserve(sql.size() + 16);
    count = 0;
    bool pattern = false;        // a LIKE just read: its pattern comes next, then gets the C collation
    bool afterPattern = false;   // its pattern just written: nothing may be joined to it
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
        if (ch.isSpace()) {
            out += ch;
            ++i;
            continue;
        }
        if (afterPattern && ch == QLatin1Char('|')) keepable = false;
        afterPattern = false;
        if (pattern && ch != QLatin1Char('\'') && !(ch == QLatin1Char('?') && placeholders)) {
            keepable = false;
            pattern = false;
        }
        if (!casts.empty() && casts.back().depth == depth && !identifierChar(ch) && ch != QLatin1Char(')'))
            casts.back().toText = false;   // "AS TEXT[]", "AS TEXT COLLATE ...": left as written
        if (ch != QLatin1Char('(')) castNext = castNext && identifierChar(ch);
        if (ch == QLatin1Char('(')) {
            ++depth;
            if (castNext) casts.push_back({depth, false});
            castNext = false;
            lastWord = {};
            out += ch;
            ++i;
            continue;
        }
        if (ch == QLatin1Char(')')) {
            out += ch;
            ++i;
            if (!casts.empty() && casts.back().depth == depth) {
                if (casts.back().toText) out += kCollateC;
                casts.pop_back();
            }
            --depth;
            lastWord = {};
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // A quoted text or name, '' and "" inside it.
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= sql.size()) break;
                if (sql[j] != ch) continue;
                if (j + 1 < sql.size() && sql[j + 1] == ch) {
                    ++j;
                    continue;
                }
                break;
            }
            const QStringView quoted = QStringView(sql).mid(i, j + 1 - i);
            out += quoted;
            i = j + 1;
            if (pattern) {
                out += kCollateC;
                if (std::any_of(quoted.begin(), quoted.end(), asciiLetter)) keepable = false;
                afterPattern = true;
            }
            pattern = false;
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
            if (pattern) {
                out += kCollateC;
                afterPattern = true;
            }
            pattern = false;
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
                out += fold ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
                pattern = likes = true;
            } else {
                out += word;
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
        lastWord = {};
        out += ch;
        ++i;
    }
    if (pattern) keepable = false;
    return out.toUtf8();
}

} // namespace

ServerStatement serverStatement(const QString& sql, bool placeholders)
{
    ServerStatement st;
    bool keepable = true, likes = false;
    st.text = translated(sql, st.count, placeholders, true, keepable, likes);
    if (likes && keepable) {
        int count = 0;
        st.caseKept = translated(sql, count, placeholders, false, keepable, likes);
    }
    return st;
}

bool asciiLettersIn(const Params& params)
{
    for (const QVariant& v : params) {
        if (v.typeId() != QMetaType::QString) continue;
        const QString s = v.toString();
        if (std::any_of(s.begin(), s.end(), asciiLetter)) return true;
    }
    return false;
}

} // namespace db

#include "sales/SaleNumberSearch.h"
#include "db/SearchFragments.h"
#include <QStringList>

namespace {

// Upper-cased as the fragments are: ASCII letters only.
QString asciiUpper(QString t)
{
    for (QChar& ch : t)
        if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - 32);
    return t;
}

} // namespace

QString SaleNumberContains(const QString& column, const QString& text, db::Params& params)
{
    const QString t = text.trimmed();
    const QString match = QStringLiteral("upper(%1) LIKE upper(?)").arg(column);
    if (t.contains(u'%') || t.contains(u'_')) {
        params.push_back(QStringLiteral("%") + t + QStringLiteral("%"));
        return match;
    }
    const QString key = asciiUpper(t);
    QStringList windows{key.left(db::kSaleNumberFragmentLength)};
    if (key.size() > db::kSaleNumberFragmentLength) windows << key.right(db::kSaleNumberFragmentLength);
    QStringList sets;
    for (const QString& w : windows) {
        sets << QStringLiteral("SELECT g.銷貨單號 FROM 銷貨單號搜尋片段 g WHERE g.片段 >= ? AND g.片段 < ?");
        params.insert(params.end(), {w, db::FragmentEnd(w)});
    }
    params.push_back(QStringLiteral("%") + t + QStringLiteral("%"));
    // The server takes the numbers found as one array and reads the sales by their key; as a set it
    // would rather scan every sale for the pattern.
    const bool server = db::isConfigured() && db::configured().engine == db::Engine::Postgres;
    return QStringLiteral("%1 %2 AND %3")
        .arg(column, (server ? QStringLiteral("= ANY (ARRAY(%1))") : QStringLiteral("IN (%1)")).arg(sets.join(QStringLiteral(" INTERSECT "))),
             match);
}

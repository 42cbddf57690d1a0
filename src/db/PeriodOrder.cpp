#include "db/PeriodOrder.h"
#include <array>

namespace db {

namespace {

std::optional<QString> firstNumber(const Rows& r)
{
    if (r.empty()) return std::nullopt;
    return r[0].text(0).trimmed();
}

// The documents the order holds: those with a month, a party and a date (converted data may lack
// them; the steps pass over such documents, so no read lands on one either, and neither engine's
// place for a null counts).
QString inOrder(const PeriodOrder& o, const QString& alias = QString())
{
    return QStringLiteral("%1%2 IS NOT NULL AND %1%3 IS NOT NULL AND %1%4 IS NOT NULL").arg(alias, o.month, o.party, o.date);
}

// The newest (or oldest, `oldest`) month of the order, `condition` (" AND ...") met.
QString endMonth(const PeriodOrder& o, bool oldest, const QString& condition = QString())
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %1%5 LIMIT 1")
        .arg(o.month, o.table, inOrder(o), condition, oldest ? QString() : QStringLiteral(" DESC"));
}

// The document first (or last, `reverse`) in the order party, date, number of the month that
// `month` gives (a subquery of the table, with its `params`), read with the month.
std::optional<QString> endOfMonth(Connection& c, const PeriodOrder& o, const QString& month, const Params& params, bool reverse)
{
    const QString d = reverse ? QStringLiteral(" DESC") : QString();
    return firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (%7) AND %8 ORDER BY %4%6, %5%6, %1%6 LIMIT 1")
                                   .arg(o.number, o.table, o.month, o.party, o.date, d, month, inOrder(o)),
                               params));
}

} // namespace

Command OpeningDocumentRead(const PeriodOrder& o)
{
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (%6) AND %7 ORDER BY %4, %5 DESC, %1 DESC LIMIT 1")
                .arg(o.number, o.table, o.month, o.party, o.date, endMonth(o, false), inOrder(o)),
            {}};
}

std::optional<QString> OpeningDocument(Connection& c, const PeriodOrder& o, const std::optional<Rows>& read)
{
    // The newest month read with its document; none is found only where no document is in the order.
    const Command newest = OpeningDocumentRead(o);
    if (auto n = firstNumber(read ? *read : c.query(newest.sql, newest.params))) return n;
    return firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(o.number, o.table)));
}

std::optional<QString> NeighbourDocument(Connection& c, const PeriodOrder& o, const QString& current, KeyStep step)
{
    // Each step is taken within the party, then the month, then in the next month.
    if (step == KeyStep::First || step == KeyStep::Last) {
        const bool first = step == KeyStep::First;
        return endOfMonth(c, o, endMonth(o, !first), {}, !first);
    }
    const bool next = step == KeyStep::Next;
    const QString cmp = next ? QStringLiteral(">") : QStringLiteral("<"), dir = next ? QString() : QStringLiteral(" DESC");
    // The step within the party, then to the party beside, from the current document's month, party,
    // date and number as `at` gives them. (The date bound alone makes the first read start at the
    // current date rather than the party's first.)
    const auto withinParty = [&](const std::array<QString, 4>& at) {
        return QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 = %8 AND x.%4 = %9 AND x.%5 %6= %10 AND (x.%5 %6 %10 OR x.%1 %6 %11) "
                              "ORDER BY x.%5%7, x.%1%7 LIMIT 1")
            .arg(o.number, o.table, o.month, o.party, o.date, cmp, dir, at[0], at[1])
            .arg(at[2], at[3]);
    };
    const auto partyBeside = [&](const std::array<QString, 4>& at) {
        return QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 = %8 AND x.%4 %6 %9 AND x.%5 IS NOT NULL ORDER BY x.%4%7, x.%5%7, x.%1%7 LIMIT 1")
            .arg(o.number, o.table, o.month, o.party, o.date, cmp, dir, at[0], at[1]);
    };
    // From a document no longer stored (removed meanwhile): previous goes to the last document,
    // next stays at the end.
    const auto fromGone = [&]() -> std::optional<QString> {
        if (next || current.trimmed().isEmpty()) return std::nullopt;
        return NeighbourDocument(c, o, QString(), KeyStep::Last);
    };
    QVariant month;
    if (c.engine() == Engine::Postgres) {
        // On the server both steps go with the read of the current document (one round trip).
        const std::array<QString, 4> a{QStringLiteral("a.") + o.month, QStringLiteral("a.") + o.party, QStringLiteral("a.") + o.date,
                                       QStringLiteral("a.") + o.number};
        const Rows at = c.query(QStringLiteral("SELECT a.%1, (%2), (%3) FROM %4 a WHERE a.%5 = ?").arg(o.month, withinParty(a), partyBeside(a), o.table, o.number),
                                {current.trimmed()});
        if (at.empty()) return fromGone();
        month = at[0][0];
        for (int i : {1, 2})
            if (!at[0][i].isNull()) return at[0].text(i).trimmed();
    } else {
        const Rows at = c.query(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %4 = ?").arg(o.month, o.party, o.date, o.number, o.table),
                                {current.trimmed()});
        if (at.empty()) return fromGone();
        month = at[0][0];
        const std::array<QString, 4> marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
        if (auto n = firstNumber(c.query(withinParty(marks), {at[0][0], at[0][1], at[0][2], at[0][2], at[0][3]}))) return n;
        if (auto n = firstNumber(c.query(partyBeside(marks), {at[0][0], at[0][1]}))) return n;
    }
    return endOfMonth(c, o, endMonth(o, !next, QStringLiteral(" AND %1 %2 ?").arg(o.month, next ? QStringLiteral("<") : QStringLiteral(">"))),
                      {month}, !next);
}

} // namespace db

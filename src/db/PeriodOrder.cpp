#include "db/PeriodOrder.h"

namespace db {

namespace {

std::optional<QString> firstNumber(const Rows& r)
{
    if (r.empty()) return std::nullopt;
    return r[0].text(0).trimmed();
}

// The document of `month` first (or last, `reverse`) in the order party, date, number.
std::optional<QString> endOfMonth(Connection& c, const PeriodOrder& o, const QVariant& month, bool reverse)
{
    const QString d = reverse ? QStringLiteral(" DESC") : QString();
    return firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4%6, %5%6, %1%6 LIMIT 1")
                                   .arg(o.number, o.table, o.month, o.party, o.date, d),
                               {month}));
}

} // namespace

Command OpeningDocumentRead(const PeriodOrder& o)
{
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2) ORDER BY %4, %5 DESC, %1 DESC LIMIT 1")
                .arg(o.number, o.table, o.month, o.party, o.date),
            {}};
}

std::optional<QString> OpeningDocument(Connection& c, const PeriodOrder& o, const std::optional<Rows>& read)
{
    // The newest month read with its document; none is found only where no document has a month.
    const Command newest = OpeningDocumentRead(o);
    if (auto n = firstNumber(read ? *read : c.query(newest.sql, newest.params))) return n;
    return firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(o.number, o.table)));
}

std::optional<QString> NeighbourDocument(Connection& c, const PeriodOrder& o, const QString& current, KeyStep step)
{
    // Each step is taken within the party, then the month, then in the next month.
    if (step == KeyStep::First || step == KeyStep::Last) {
        const bool first = step == KeyStep::First;
        const QVariant month = c.scalar(QStringLiteral("SELECT %1(%2) FROM %3").arg(first ? QStringLiteral("MAX") : QStringLiteral("MIN"), o.month, o.table));
        if (month.isNull()) return std::nullopt;
        return endOfMonth(c, o, month, !first);
    }
    const Rows at = c.query(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %4 = ?").arg(o.month, o.party, o.date, o.number, o.table),
                            {current.trimmed()});
    if (at.empty()) return std::nullopt;
    const bool next = step == KeyStep::Next;
    const QString cmp = next ? QStringLiteral(">") : QStringLiteral("<"), dir = next ? QString() : QStringLiteral(" DESC");
    const QVariant month = at[0][0], party = at[0][1], date = at[0][2], number = at[0][3];
    // (The date bound alone makes the read start at the current date rather than the party's first.)
    if (auto n = firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 %6= ? AND (%5 %6 ? OR %1 %6 ?) "
                                                    "ORDER BY %5%7, %1%7 LIMIT 1")
                                         .arg(o.number, o.table, o.month, o.party, o.date, cmp, dir),
                                     {month, party, date, date, number})))
        return n;
    if (auto n = firstNumber(c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 %5 ? ORDER BY %4%6, %7%6, %1%6 LIMIT 1")
                                         .arg(o.number, o.table, o.month, o.party, cmp, dir, o.date),
                                     {month, party})))
        return n;
    const QVariant other = c.scalar(QStringLiteral("SELECT %1(%2) FROM %3 WHERE %2 %4 ?")
                                        .arg(next ? QStringLiteral("MAX") : QStringLiteral("MIN"), o.month, o.table,
                                             next ? QStringLiteral("<") : QStringLiteral(">")),
                                    {month});
    if (other.isNull()) return std::nullopt;
    return endOfMonth(c, o, other, !next);
}

} // namespace db

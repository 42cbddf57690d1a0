#include "common/core/PricedDocument.h"
#include "db/Batch.h"
#include "db/Database.h"

namespace {

// The signed amount of a line in a statement; the tables and columns are the code's own.
QString pricedSignedSum(const char* column)
{
    return QStringLiteral("COALESCE(SUM(CASE WHEN TRIM(COALESCE(單別, '')) = ? THEN 0 - COALESCE(%1, 0) ELSE COALESCE(%1, 0) END), 0)")
        .arg(QString::fromUtf8(column));
}

} // namespace

PricedTotals RetotalPricedDocument(db::Connection& c, const PricedDocumentTables& t, const QString& number)
{
    const db::Rows sums = c.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                      .arg(pricedSignedSum("小計"), pricedSignedSum("稅額"), pricedSignedSum("合計"), t.lines,
                                           t.numberColumn),
                                  {t.returnKind, t.returnKind, t.returnKind, number});
    PricedTotals out;
    if (!sums.empty()) out = {sums.front().number(0), sums.front().number(1), sums.front().number(2)};
    db::execLater(c, {{QStringLiteral("UPDATE %1 SET 總計 = ?, 稅額 = ?, 稅後金額 = ? WHERE %2 = ?").arg(t.header, t.numberColumn),
                       {out.subtotal, out.tax, out.total, number}}});
    return out;
}

bool RemoveEmptyPricedDocument(db::Connection& c, const PricedDocumentTables& t, const QString& number)
{
    db::execLater(c, {{QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND NOT EXISTS (SELECT 1 FROM %3 d WHERE d.%2 = ?)")
                           .arg(t.header, t.numberColumn, t.lines),
                       {number, number}}});
    return c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t.header, t.numberColumn), {number}).empty();
}

void SettlePricedTotals(db::Connection& c, const PricedDocumentTables& t, const QStringList& numbers)
{
    const QString lines = QStringLiteral("FROM %1 WHERE %1.%2 = %3.%2").arg(t.lines, t.numberColumn, t.header);
    std::vector<db::Command> writes =
        db::commandsIn(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3) AND NOT EXISTS (SELECT 1 %4)").arg(t.header, t.numberColumn, QStringLiteral("%1"), lines),
                       numbers);
    for (db::Command& w : db::commandsIn(QStringLiteral("UPDATE %1 SET (總計, 稅額, 稅後金額) = (SELECT %2, %3, %4 %5) WHERE %6 IN (%7)")
                                             .arg(t.header, pricedSignedSum("小計"), pricedSignedSum("稅額"), pricedSignedSum("合計"),
                                                  lines, t.numberColumn, QStringLiteral("%1")),
                                         numbers, {t.returnKind, t.returnKind, t.returnKind}))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
}

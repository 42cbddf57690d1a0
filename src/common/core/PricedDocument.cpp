/*
 * Rounds the amounts of priced lines and keeps document headers equal to the signed sums of their
 * stored lines. DerivePricedLineAmounts changes values in memory, while the two database functions
 * build statements around one shared FROM clause and hand them to db::execLater. The database does
 * the summing from the lines table, so the lines must be written before these statements run.
 */
#include "common/core/PricedDocument.h"
#include "db/Batch.h"
#include "common/core/Text.h"
#include "db/Database.h"

double TotalAfterTax(double subtotal, double tax) { return RoundTo(subtotal + tax, 0); }

void DerivePricedLineAmounts(DocumentValues& line)
{
    const QString subtotalColumn = QStringLiteral("小計"), taxColumn = QStringLiteral("稅額"), totalColumn = QStringLiteral("合計");
    const auto given = [&line](const QString& column) { return !line.value(column).toString().trimmed().isEmpty(); };
    if (!given(subtotalColumn) && !given(taxColumn) && !given(totalColumn)) return;
    // Each part is rounded before the sum: 10.4 and 0.4 give 10 + 0 = 10, where rounding 10.8
    // would give 11.
    const double subtotal = RoundTo(db::jetVal(line.value(subtotalColumn)), 0), tax = RoundTo(db::jetVal(line.value(taxColumn)), 0);
    line[subtotalColumn] = subtotal;
    line[taxColumn] = tax;
    line[totalColumn] = TotalAfterTax(subtotal, tax);
}

namespace {

// The signed amount of a line in a statement; the tables and columns are the code's own.
QString pricedSignedSum(const char* column)
{
    // A null kind is compared as ''. The outer COALESCE turns the null SUM of a document without
    // lines into 0. Each expression holds one mark for the return kind.
    return QStringLiteral("COALESCE(SUM(CASE WHEN TRIM(COALESCE(單別, '')) = ? THEN 0 - COALESCE(%1, 0) ELSE COALESCE(%1, 0) END), 0)")
        .arg(QString::fromUtf8(column));
}

} // namespace

namespace {

// The headers of `numbers` re-totalled from their lines, in one statement per batch of keys (on a
// server one).
std::vector<db::Command> retotalCommands(db::Engine engine, const PricedDocumentTables& t, const QString& lines, const QStringList& numbers)
{
    // The return kind is passed three times, once per sum, ahead of the keys because SET precedes
    // WHERE. The last argument leaves a literal %1 in the text for the key marks of each batch.
    return db::commandsInAtOnce(engine,
                                QStringLiteral("UPDATE %1 SET (總計, 稅額, 稅後金額) = (SELECT %2, %3, %4 %5) WHERE %6 IN (%7)")
                                    .arg(t.header, pricedSignedSum("小計"), pricedSignedSum("稅額"), pricedSignedSum("合計"), lines,
                                         t.numberColumn, QStringLiteral("%1")),
                                numbers, {t.returnKind, t.returnKind, t.returnKind});
}

QString linesOf(const PricedDocumentTables& t) { return QStringLiteral("FROM %1 WHERE %1.%2 = %3.%2").arg(t.lines, t.numberColumn, t.header); }

} // namespace

void RetotalPricedDocument(db::Connection& c, const PricedDocumentTables& t, const QString& number)
{
    // A header whose lines are all gone stays here, with three totals of 0.
    db::execLater(c, retotalCommands(c.engine(), t, linesOf(t), {number}));
}

void SettlePricedTotals(db::Connection& c, const PricedDocumentTables& t, const QStringList& numbers)
{
    const QString lines = linesOf(t);
    // The deletes go first, so the re-totalling that follows finds headers that still have lines.
    std::vector<db::Command> writes =
        db::commandsInAtOnce(c.engine(), QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3) AND NOT EXISTS (SELECT 1 %4)").arg(t.header, t.numberColumn, QStringLiteral("%1"), lines),
                             numbers);
    for (db::Command& w : retotalCommands(c.engine(), t, lines, numbers)) writes.push_back(std::move(w));
    db::execLater(c, writes);
}

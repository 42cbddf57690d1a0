#pragma once
// The tons of the document lines counted in sheets (單位 張), which were once stored as their sheets
// times the weight of one ream (重量): a line in sheets weighs its sheets / 500 reams, rounded to
// four decimals as the window rounds it (LineTons), and its document's total moves by the lines'
// difference, so whatever else the stored total held stays. Run on every database upgraded past the
// older rule and on the data a conversion brings. Dispatch trips keep the tons they were priced on
// (運送明細).
#include <QString>

namespace db {

// The statements for one kind of document: its header and line tables, their key, the line's unit
// column and its tons, and the header's total.
inline QString CorrectSheetLineTonsSql(const QString& header, const QString& lines, const QString& key, const QString& unit,
                                       const QString& lineTons, const QString& total)
{
    const QString tons = QStringLiteral("jet_val(jet_format(COALESCE(%1令數, 0) / 500.0 * COALESCE(%1重量, 0), '0.0000'))");
    const QString line = tons.arg(QStringLiteral("d."));
    const QString wrong = QStringLiteral("TRIM(d.%1) = '張' AND ABS(%2 - COALESCE(d.%3, 0)) >= 0.00005").arg(unit, line, lineTons);
    const QString same = QStringLiteral("d.%1 = %2.%1").arg(key, header);
    return QStringLiteral("UPDATE %1 SET %2 = jet_val(jet_format(COALESCE(%2, 0) + "
                          "(SELECT SUM(%3 - COALESCE(d.%4, 0)) FROM %5 d WHERE %6 AND %7), '0.0000')) "
                          "WHERE EXISTS (SELECT 1 FROM %5 d WHERE %6 AND %7);\n")
               .arg(header, total, line, lineTons, lines, same, wrong) +
           QStringLiteral("UPDATE %1 SET %2 = %3 WHERE TRIM(%4) = '張' AND ABS(%3 - COALESCE(%2, 0)) >= 0.00005")
               .arg(lines, lineTons, tons.arg(QString()), unit);
}

// The sales lines (單位) and their sales' 總噸數, which dispatch charges freight on.
inline QString CorrectSheetLineTonsSql()
{
    return CorrectSheetLineTonsSql(QStringLiteral("銷貨資料"), QStringLiteral("銷貨明細"), QStringLiteral("銷貨單號"), QStringLiteral("單位"),
                                   QStringLiteral("噸數"), QStringLiteral("總噸數"));
}

// The purchase lines (counted by 計價單位, the grid's 單位) and their purchases' 總公斤; a purchase
// made from a sale took the sale's weights, and is corrected with them.
inline QString CorrectPurchaseSheetLineWeightsSql()
{
    return CorrectSheetLineTonsSql(QStringLiteral("進貨資料"), QStringLiteral("進貨明細"), QStringLiteral("進貨單號"),
                                   QStringLiteral("計價單位"), QStringLiteral("公斤"), QStringLiteral("總公斤"));
}

} // namespace db

#pragma once
// The tons of the sales lines counted in sheets (單位 張), which were once stored as their sheets
// times the weight of one ream (重量): a line in sheets weighs its sheets / 500 reams, rounded to
// four decimals as the window rounds it, and its sale's 總噸數 moves by the lines' difference, so
// whatever else the stored total held stays. Run on every database upgraded past the older rule and
// on the data a conversion brings. Dispatch trips keep the tons they were priced on (運送明細), and
// a purchase made from a sale keeps its own.
#include <QString>

namespace db {

inline QString CorrectSheetLineTonsSql()
{
    const QString tons = QStringLiteral("jet_val(jet_format(COALESCE(%1令數, 0) / 500.0 * COALESCE(%1重量, 0), '0.0000'))");
    const QString line = tons.arg(QStringLiteral("d."));
    const QString wrong = QStringLiteral("TRIM(d.單位) = '張' AND ABS(%1 - COALESCE(d.噸數, 0)) >= 0.00005").arg(line);
    return QStringLiteral("UPDATE 銷貨資料 SET 總噸數 = jet_val(jet_format(COALESCE(總噸數, 0) + "
                          "(SELECT SUM(%1 - COALESCE(d.噸數, 0)) FROM 銷貨明細 d WHERE d.銷貨單號 = 銷貨資料.銷貨單號 AND %2), '0.0000')) "
                          "WHERE EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = 銷貨資料.銷貨單號 AND %2);\n"
                          "UPDATE 銷貨明細 SET 噸數 = %3 WHERE TRIM(單位) = '張' AND ABS(%3 - COALESCE(噸數, 0)) >= 0.00005")
        .arg(line, wrong, tons.arg(QString()));
}

} // namespace db

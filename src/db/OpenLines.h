#pragma once
// Conditions on a priced sales line (銷貨出庫明細) or intake line (進料入庫明細) that partial indexes
// of those tables carry. A read
// that wants such an index repeats the condition word for word, `%1` being the line's alias with
// its dot ("d.") or empty in the index itself; both engines then match it to the index.
#include <QString>

namespace db {

// Amount still open, returns counting negative. The open-item views' own condition goes through
// jet_val; over stored numbers this is the same test, which both engines can put in an index.
inline QString SalesLineOpen(const QString& alias)
{
    return QStringLiteral("ABS(CASE WHEN TRIM(%1單別) = '銷退' THEN -COALESCE(%1合計, 0) ELSE COALESCE(%1合計, 0) END "
                          "- COALESCE(%1已收金額, 0)) >= 0.005")
        .arg(alias);
}

// No invoice number yet and nothing received.
inline QString SalesLineUninvoiced(const QString& alias)
{
    return QStringLiteral("COALESCE(%1發票號碼, '') = '' AND COALESCE(%1已收金額, 0) = 0").arg(alias);
}

// Intake line with an amount still unpaid, returns counting negative.
inline QString IntakeLineUnpaid(const QString& alias)
{
    return QStringLiteral("ABS(CASE WHEN TRIM(%1單別) = '退貨' THEN -1 ELSE 1 END * COALESCE(%1合計, 0) - COALESCE(%1已付金額, 0)) >= 0.005")
        .arg(alias);
}

// A sale (銷貨資料) that may still have lines to price. 已批價 is 1 when every line of the sale
// stands on a billing line; the sales and billing saves keep it (a new row takes 1 until its save
// marks it). Empty or 0, the sale may still have such a line. Sales marked 不批價 and consignment
// withdrawals are never priced.
inline QString SaleToPrice(const QString& alias)
{
    return QStringLiteral("COALESCE(%1已批價, 0) = 0 AND COALESCE(%1不批價, 0) = 0 AND COALESCE(%1單別, '') <> '寄出'").arg(alias);
}

// The sale `alias` (with its dot) has a line that no billing line (銷貨出庫明細 x) prices;
// `billingAlso` further limits the billing lines that count ("AND x.出庫單號 <> ?").
inline QString SaleHasUnpricedLine(const QString& alias, const QString& billingAlso = {})
{
    return QStringLiteral("EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = %1銷貨單號 AND NOT EXISTS "
                          "(SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序%2))")
        .arg(alias, billingAlso.isEmpty() ? QString() : QStringLiteral(" ") + billingAlso);
}

} // namespace db

#pragma once
// Conditions that partial indexes carry: on priced sales lines (銷貨出庫明細), intake lines
// (進料入庫明細), purchase lines (進貨明細) and sales (銷貨資料), with the expressions the kept
// columns hold. A read that wants such an index repeats the condition word for word, `%1` being the
// alias with its dot ("d.") or empty in the index itself; both engines then match it to the index.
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

// What a priced line bills as the open-item views and the receipt read it (through jet_val), returns
// counting negative.
inline QString SalesLineDue(const QString& alias)
{
    return QStringLiteral("CASE WHEN TRIM(%1單別) = '銷退' THEN -jet_val(%1合計) ELSE jet_val(%1合計) END").arg(alias);
}

// Amount still open as the open-item views test it: SalesLineOpen through jet_val.
inline QString SalesLineOpenViewed(const QString& alias)
{
    return QStringLiteral("ABS(%1 - jet_val(%2已收金額)) >= 0.005").arg(SalesLineDue(alias), alias);
}

// No invoice number yet and nothing received.
inline QString SalesLineUninvoiced(const QString& alias)
{
    return QStringLiteral("COALESCE(%1發票號碼, '') = '' AND COALESCE(%1已收金額, 0) = 0").arg(alias);
}

// Nothing received on the line yet (whatever it bills): the lines a bulk price adjustment may
// still reprice, by product.
inline QString SalesLineUnreceived(const QString& alias)
{
    return QStringLiteral("COALESCE(%1已收金額, 0) = 0").arg(alias);
}

// Intake line with an amount still unpaid, returns counting negative.
inline QString IntakeLineUnpaid(const QString& alias)
{
    return QStringLiteral("ABS(CASE WHEN TRIM(%1單別) = '退貨' THEN -1 ELSE 1 END * COALESCE(%1合計, 0) - COALESCE(%1已付金額, 0)) >= 0.005")
        .arg(alias);
}

// Purchase line (進貨明細) not yet taken into intake as ordered: its kept received quantity
// (已入數量, the intake lines' 令數 summed) differs from its 令數, more or less.
inline QString PurchaseLineUnreceived(const QString& alias)
{
    return QStringLiteral("ABS(COALESCE(%1令數, 0) - COALESCE(%1已入數量, 0)) >= 0.0005").arg(alias);
}

// A purchase or return (進貨資料) that may still have a line not taken in (PurchaseLineUnreceived).
// 已入庫 is 1 when none of its lines is left to take in; the purchase and intake saves keep it
// (PurchaseReceivedInFull). Empty or 0, the purchase may still have such a line. A deposit (寄存)
// is never taken in.
inline QString PurchaseToReceive(const QString& alias)
{
    return QStringLiteral("COALESCE(%1已入庫, 0) = 0 AND %1單別 IN ('進貨', '退貨')").arg(alias);
}

// The value 已入庫 keeps for the purchase `purchase` (its table or alias, without the dot).
inline QString PurchaseReceivedInFull(const QString& purchase)
{
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM 進貨明細 d WHERE d.進貨單號 = %1.進貨單號 AND %2) THEN 0 ELSE 1 END")
        .arg(purchase, PurchaseLineUnreceived(QStringLiteral("d.")));
}

// What the intake lines (alias x) hold of the purchase line `line` (its table or alias, without the
// dot): the value 已入數量 keeps. `also`: a further condition on the intake lines (" AND ...").
inline QString PurchaseLineReceived(const QString& line, const QString& also = {})
{
    return QStringLiteral("COALESCE((SELECT SUM(x.令數) FROM 進料入庫明細 x WHERE x.進貨單號 = %1.進貨單號 AND x.進貨序 = %1.序%2), 0)")
        .arg(line, also);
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

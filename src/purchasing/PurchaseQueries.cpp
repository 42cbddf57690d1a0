/*
 * Runs two read-only queries on purchase lines, with the typed values bound as parameters and not
 * joined into the SQL. Both hand the connection's engine to nullsAsEmbedded for the date they sort
 * by, then add the purchase number and 序, so lines of the same date keep a fixed order.
 */
#include "purchasing/PurchaseQueries.h"
#include "common/core/Text.h"

db::Rows ReadPurchasePriceHistory(db::Connection& c, const QString& vendor, const QString& product)
{
    return c.query(Utf8("SELECT h.進貨日期, h.進貨單號, d.令數, d.單價 FROM 進貨資料 h JOIN 進貨明細 d ON d.進貨單號 = h.進貨單號 "
                      "WHERE h.廠商代號 = ? AND d.紙品代號 = ? AND d.批價 = 'Y' ORDER BY ") +
                       db::nullsAsEmbedded({Utf8("h.進貨日期 DESC")}, c.engine()) + Utf8(", h.進貨單號 DESC, d.序"),
                   {vendor.trimmed(), product.trimmed()});
}

db::Rows ReadOrderedNotArrived(db::Connection& c, const NotArrivedFilter& f)
{
    QString sql = Utf8("SELECT 進貨單號, 進貨日期, 預定日期, 廠商代號, 廠商簡稱, 紙品代號, 紙品名稱, 基重, 令重, 長, 寬, 單位, 令數 "
                     "FROM 已採購未到貨 WHERE COALESCE(類別, '') LIKE ? ESCAPE '!' AND COALESCE(廠牌, '') LIKE ? ESCAPE '!' "
                     "AND COALESCE(紙品代號, '') LIKE ? ESCAPE '!' AND COALESCE(紙品名稱, '') LIKE ? ESCAPE '!' "
                     "AND COALESCE(倉別, '') LIKE ? ESCAPE '!'");
    db::Params params;
    // Pushed in the order of the five LIKE marks above. A blank filter becomes %%, which matches
    // any text, and the COALESCE in the query lets rows with a null column match it too.
    for (const QString& t : {f.category, f.brand, f.code, f.name, f.warehouse}) params.push_back(Utf8("%") + LikeEscaped(t.trimmed()) + Utf8("%"));
    const std::pair<const char*, QString> equal[] = {{"基重", f.basisWeight}, {"令重", f.reamWeight}, {"長", f.length}, {"寬", f.width}};
    // A blank box adds no condition, while a typed 0 does: it looks for rows holding 0.
    for (const auto& [column, value] : equal)
        if (!value.trimmed().isEmpty()) {
            sql += Utf8(" AND %1 = ?").arg(Utf8(column));
            params.push_back(db::jetVal(value.trimmed()));
        }
    // A purchase without an expected date first, as the embedded engine sorts a missing value.
    return c.query(sql + Utf8(" ORDER BY ") + db::nullsAsEmbedded({Utf8("預定日期")}, c.engine()) + Utf8(", 進貨單號, 序"), params);
}

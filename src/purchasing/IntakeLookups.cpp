#include "purchasing/IntakeLookups.h"
#include "common/core/Text.h"
#include "db/OpenLines.h"
#include "master/Products.h"

namespace {

// A line still to be priced: its quantity differs from what intake documents hold of it, the
// difference taken to the three places of a quantity as the intake windows take it.
QString openCondition(const db::Connection& c)
{
    return db::roundedSql(c, Utf8("COALESCE(jet_val(令數), 0) - COALESCE(jet_val(已入數量), 0)"), 3) + Utf8(" <> 0");
}

} // namespace

db::Rows ReadOpenPurchaseLines(db::Connection& c, const QString& vendor, const QString& kind, const QStringList& exclude,
                               const QString& search)
{
    QString sql = Utf8("SELECT 進貨日期 AS 採購日, 單別, 進貨單號 AS 採購單號, 序, 紙品代號, 紙品名稱, 基重, 長, 寬, 單位, 令數, 已入數量, "
                     "單價, 說明, 令重, 每磅進價, 令, 張, 單位1, 計價單位, 折扣前進貨牌價, 進貨牌價折扣, 每磅加價, 議價, 議價說明 "
                     "FROM 進貨批價查詢 WHERE 進貨單號 LIKE ? ESCAPE '!' AND 廠商代號 = ? AND ") + openCondition(c);
    db::Params params{Utf8("%") + LikeEscaped(search.trimmed()) + Utf8("%"), vendor.trimmed()};
    const QString k = kind.trimmed();
    if (k == Utf8("進貨") || k == Utf8("退貨")) {
        sql += Utf8(" AND 單別 = ?");
        params.push_back(k);
    } else {
        sql += Utf8(" AND 單別 IN ('進貨', '退貨')");
    }
    QStringList keys;
    for (const QString& e : exclude)
        if (!e.trimmed().isEmpty()) keys << e.trimmed();
    if (!keys.isEmpty()) {
        QStringList marks;
        for (const QString& key : keys) {
            marks << Utf8("?");
            params.push_back(key);
        }
        sql += Utf8(" AND 進貨單號序 NOT IN (%1)").arg(marks.join(Utf8(", ")));
    }
    return c.query(sql + Utf8(" ORDER BY 進貨單號, 序"), params);
}

ListQuery IntakeProductListQuery(db::Connection& c, const QString& filter)
{
    const QString k = filter.trimmed();
    const QString f = LikeEscaped(k);
    db::Params p;
    // A searched text narrows the rows through the search fragments first (a superset of those below).
    const QString candidates = k.isEmpty() ? QString() : ProductsContaining(c, k, Utf8("紙品代號"), p);
    p.insert(p.end(), {f + Utf8("%"), Utf8("%") + f + Utf8("%")});
    ListQuery q;
    q.add(Utf8("SELECT 紙品代號, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 進貨牌價, 銷貨牌價, 每磅加價, 條碼, "
             "批號, 每磅進價, '' AS 令, '' AS 張, '' AS 單位1, '' AS 計價單位1, 折扣前進貨牌價, 進貨牌價折扣 FROM 紙品資料 WHERE ") +
              (candidates.isEmpty() ? QString() : candidates + Utf8(" AND ")) +
              Utf8("(紙品代號 LIKE ? ESCAPE '!' OR 紙品名稱 LIKE ? ESCAPE '!') ORDER BY 紙品代號"),
          p);
    return q;
}

db::Rows ReadIntakeProducts(db::Connection& c, const QString& filter) { return ReadAll(c, IntakeProductListQuery(c, filter)); }

QString UnreceivedPurchasesFrom()
{
    // The few purchases first, from the index of the lines not yet received in full (CROSS JOIN keeps
    // the embedded engine from starting at the headers), then their headers and vendors.
    return Utf8("FROM (SELECT DISTINCT d.進貨單號 FROM 進貨明細 d WHERE %1) o CROSS JOIN 進貨資料 h "
              "LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號 WHERE h.進貨單號 = o.進貨單號 AND h.單別 IN ('進貨', '退貨')")
        .arg(db::PurchaseLineUnreceived(Utf8("d.")));
}

ListQuery UnpricedVendorListQuery(const QString& search)
{
    const QString like = Utf8("%") + LikeEscaped(search) + Utf8("%");
    ListQuery q;
    q.add(Utf8("SELECT DISTINCT h.廠商代號, COALESCE(v.廠商簡稱, h.廠商簡稱) AS 廠商簡稱, h.付款年月, v.電話1 AS 聯絡電話, v.發票稅率, v.付款天數 ") +
              UnreceivedPurchasesFrom() +
              Utf8(" AND (h.廠商代號 LIKE ? ESCAPE '!' OR COALESCE(v.廠商簡稱, h.廠商簡稱) LIKE ? ESCAPE '!' OR v.索引簡碼 = ?) "
                 "ORDER BY ") +
              db::nullsAsEmbedded({Utf8("h.廠商代號"), Utf8("h.付款年月")}),
          {like, like, search});
    return q;
}

db::Rows ReadUnpricedVendors(db::Connection& c, const QString& search) { return ReadAll(c, UnpricedVendorListQuery(search)); }

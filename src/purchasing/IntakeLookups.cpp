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

db::Command UnpricedVendorsRead(db::Engine engine, const QString& search, const db::Params& after)
{
    // The rows come in order as the walk finds them, whatever the backlog: the vendors with a purchase
    // that may have a line to take in, by code, each one's payment months (the empty one first) and,
    // for a vendor whose short name is not on file, the short names its purchases carry; each found by
    // one seek in the index of those purchases (db::PurchaseToReceive) after the one before. A row is
    // listed when one of its purchases has a line to take in. w: (vendor, month, short name); a
    // vendor's first row, without a month, stands for its empty month, and a month's first row,
    // without a name, for its purchases without one. The server's subqueries are fenced (OFFSET 0)
    // so that it seeks for each row instead of hashing every purchase.
    const bool pg = engine == db::Engine::Postgres;
    const QString open = db::PurchaseToReceive(Utf8("h."));
    const QString fence = pg ? Utf8(" OFFSET 0") : QString();
    const QString like = Utf8("%") + LikeEscaped(search) + Utf8("%");
    const bool searched = !search.isEmpty();
    db::Params params = after;
    const auto seek = [&](const QString& column, const QString& where) {
        return Utf8("(SELECT h.%1 FROM 進貨資料 h WHERE %2 AND %3 ORDER BY h.%1 LIMIT 1)").arg(column, where, open);
    };
    const QString firstVendor = seek(Utf8("廠商代號"), Utf8("h.廠商代號 IS NOT NULL"));
    const QString nextVendor = seek(Utf8("廠商代號"), Utf8("h.廠商代號 > w.k"));
    const QString nextMonth = Utf8("CASE WHEN w.m IS NULL THEN %1 ELSE %2 END")
                                  .arg(seek(Utf8("付款年月"), Utf8("h.廠商代號 = w.k AND h.付款年月 IS NOT NULL")),
                                       seek(Utf8("付款年月"), Utf8("h.廠商代號 = w.k AND h.付款年月 > w.m")));
    const auto names = [&](const QString& month) {
        return Utf8("CASE WHEN w.n IS NULL THEN %1 ELSE %2 END")
            .arg(seek(Utf8("廠商簡稱"), Utf8("h.廠商代號 = w.k AND %1 AND h.廠商簡稱 IS NOT NULL").arg(month)),
                 seek(Utf8("廠商簡稱"), Utf8("h.廠商代號 = w.k AND %1 AND h.廠商簡稱 > w.n").arg(month)));
    };
    const QString nextName = Utf8("CASE WHEN w.m IS NULL THEN %1 ELSE %2 END").arg(names(Utf8("h.付款年月 IS NULL")), names(Utf8("h.付款年月 = w.m")));
    // Only the vendors not on file with a short name have rows by the purchases' names.
    const QString byName = Utf8("(SELECT v.廠商簡稱 FROM 廠商資料 v WHERE v.廠商代號 = w.k) IS NULL");
    // A search passes over a vendor on file whose code, name and index code it does not match.
    const QString passed = Utf8("EXISTS (SELECT 1 FROM 廠商資料 v WHERE v.廠商代號 = w.k AND v.廠商簡稱 IS NOT NULL AND NOT "
                                "(w.k LIKE ? ESCAPE '!' OR v.廠商簡稱 LIKE ? ESCAPE '!' OR (v.索引簡碼 IS NOT NULL AND v.索引簡碼 = ?)))");
    const db::Params passedParams{like, like, search};
    // The row after the row w of `from`: the next name, else the next month, else the next vendor.
    const auto step = [&](const QString& from) {
        const auto skip = [&](const QString& to) { return searched ? Utf8("WHEN %1 THEN %2 ").arg(passed, to) : QString(); };
        const QString sameName = Utf8("WHEN %1 AND %2 IS NOT NULL THEN ").arg(byName, nextName);
        const QString sameMonth = Utf8("WHEN %1 IS NOT NULL THEN ").arg(nextMonth);
        for (int i = 0; i < 3 && searched; ++i) params.insert(params.end(), passedParams.begin(), passedParams.end());
        return Utf8("SELECT CASE %1%2w.k %3w.k ELSE %4 END, CASE %5%2w.m %3%6 ELSE NULL END, CASE %7%2%8 ELSE NULL END FROM %9 "
                    "WHERE w.k IS NOT NULL")
            .arg(skip(nextVendor), sameName, sameMonth, nextVendor, skip(Utf8("NULL")), nextMonth, skip(Utf8("NULL")),
                 nextName, from);
    };
    // From the first vendor, or past the row `after` (its walk's row s, typed as the walk's columns).
    const QString seed = pg ? Utf8("CAST(? AS TEXT) COLLATE \"C\"") : Utf8("?");
    const QString typedNull = Utf8("(SELECT h.%1 FROM 進貨資料 h WHERE 1 = 0)");
    QString walk;
    if (after.empty()) {
        walk = Utf8("WITH RECURSIVE w(k, m, n) AS (SELECT %1, %2, %3 UNION ALL ")
                   .arg(firstVendor, typedNull.arg(Utf8("付款年月")), typedNull.arg(Utf8("廠商簡稱")));
        walk += step(Utf8("w")) + Utf8(")");
    } else {
        walk = Utf8("WITH RECURSIVE s(k, m, n) AS (SELECT %1, %1, %1), w(k, m, n) AS (").arg(seed) + step(Utf8("s w"));
        walk += Utf8(" UNION ALL ") + step(Utf8("w")) + Utf8(")");
    }
    // Purchases of the row's vendor and month (and name) with a line to take in. The lines' test is
    // fenced as well: joined to the purchases, the server may read the whole index of the lines to
    // take in for every purchase where its statistics still count that index nearly empty (lines
    // added since the last ANALYZE), instead of seeking the purchase's own.
    const auto has = [&](const QString& month, const QString& name) {
        return Utf8("EXISTS (SELECT 1 FROM 進貨資料 h WHERE h.廠商代號 = w.k AND %1%2 AND %3 AND EXISTS (SELECT 1 FROM 進貨明細 d "
                    "WHERE d.進貨單號 = h.進貨單號 AND %4%5)%5)")
            .arg(month, name, open, db::PurchaseLineUnreceived(Utf8("d.")), fence);
    };
    const auto byMonth = [&](const QString& name) {
        return Utf8("CASE WHEN w.m IS NULL THEN %1 ELSE %2 END").arg(has(Utf8("h.付款年月 IS NULL"), name), has(Utf8("h.付款年月 = w.m"), name));
    };
    const QString ofName = Utf8("CASE WHEN w.n IS NULL THEN %1 ELSE %2 END")
                               .arg(byMonth(Utf8(" AND h.廠商簡稱 IS NULL")), byMonth(Utf8(" AND h.廠商簡稱 = w.n")));
    QString sql = Utf8("SELECT w.k AS 廠商代號, COALESCE(v.廠商簡稱, w.n) AS 廠商簡稱, w.m AS 付款年月, v.電話1 AS 聯絡電話, "
                       "v.發票稅率 AS 發票稅率, v.付款天數 AS 付款天數 FROM (%1 SELECT k, m, n FROM w) w ")
                      .arg(walk);
    // The vendor's columns named: a statement reading every column is not kept prepared.
    sql += pg ? Utf8("LEFT JOIN LATERAL (SELECT v.廠商簡稱, v.電話1, v.發票稅率, v.付款天數, v.索引簡碼 FROM 廠商資料 v "
                     "WHERE v.廠商代號 = w.k OFFSET 0) v ON TRUE WHERE ")
              : Utf8("LEFT JOIN 廠商資料 v ON v.廠商代號 = w.k WHERE ");
    if (searched) {
        sql += Utf8("(w.k LIKE ? ESCAPE '!' OR COALESCE(v.廠商簡稱, w.n) LIKE ? ESCAPE '!' OR v.索引簡碼 = ?) AND ");
        params.insert(params.end(), {like, like, search});
    }
    sql += Utf8("CASE WHEN v.廠商簡稱 IS NOT NULL THEN w.n IS NULL AND %1 ELSE %2 END").arg(byMonth(QString()), ofName);
    return {sql, params};
}

ListQuery UnpricedVendorListQuery(const QString& search)
{
    const db::Engine engine = db::conn().engine();
    const db::Command read = UnpricedVendorsRead(engine, search);
    ListQuery q;
    q.add(read.sql, read.params);
    // Read in pages, each a walk from the last row listed on.
    q.reads.back().after = [engine, search](const db::Row& last) {
        const db::Command rest = UnpricedVendorsRead(engine, search, {last[0], last[2], last[1]});
        return ListQuery::Read{rest.sql, rest.params};
    };
    return q;
}

db::Rows ReadUnpricedVendors(db::Connection& c, const QString& search) { return ReadAll(c, UnpricedVendorListQuery(search)); }

db::Command OpenVendorsRead(db::Engine engine, const QString& key)
{
    // The candidate vendors first: the key as a code, the vendors on file by short name or index code
    // (each with all its purchases), and, through the index of the purchases to take in by short
    // name, those whose purchases carry the key as their name while no short name is on file (those
    // purchases alone). Then each candidate's payment months, one seek after the one before, and
    // for each month whether one of its purchases has a line to take in. Purchases without a vendor
    // code are only ever matched by name: grouped by month as they come.
    const bool pg = engine == db::Engine::Postgres;
    const QString open = db::PurchaseToReceive(Utf8("h."));
    const QString fence = pg ? Utf8(" OFFSET 0") : QString();
    const QString seed = pg ? Utf8("CAST(? AS TEXT) COLLATE \"C\"") : Utf8("?");
    const QString unreceived = Utf8("EXISTS (SELECT 1 FROM 進貨明細 d WHERE d.進貨單號 = h.進貨單號 AND %1%2)")
                                   .arg(db::PurchaseLineUnreceived(Utf8("d.")), fence);
    // A candidate's purchases: all of them (whole), else those named as the key.
    const QString ofCandidate = Utf8("h.廠商代號 = m.k AND (m.whole = 1 OR h.廠商簡稱 = %1) AND %2").arg(seed, open);
    const auto month = [&](const QString& what, const QString& condition, const QString& order) {
        return Utf8("(SELECT %1 FROM 進貨資料 h WHERE %2 AND %3%4 LIMIT 1)").arg(what, ofCandidate, condition, order);
    };
    const auto byMonth = [&](const QString& what, const QString& condition, const QString& order) {
        return Utf8("CASE WHEN m.f = 0 THEN %1 ELSE %2 END")
            .arg(month(what, Utf8("h.付款年月 IS NULL") + condition, order), month(what, Utf8("h.付款年月 = m.mo") + condition, order));
    };
    QString sql = Utf8("WITH RECURSIVE n(k) AS (SELECT (SELECT h.廠商代號 FROM 進貨資料 h WHERE h.廠商簡稱 = %1 AND h.廠商代號 IS NOT NULL "
                       "AND %2 ORDER BY h.廠商代號 LIMIT 1) UNION ALL SELECT (SELECT h.廠商代號 FROM 進貨資料 h WHERE h.廠商簡稱 = %1 "
                       "AND h.廠商代號 > n.k AND %2 ORDER BY h.廠商代號 LIMIT 1) FROM n WHERE n.k IS NOT NULL), "
                       "c(k, whole) AS (SELECT x.k, MAX(x.whole) FROM (SELECT %1 AS k, 1 AS whole "
                       "UNION ALL SELECT v.廠商代號, 1 FROM 廠商資料 v WHERE v.廠商簡稱 = %1 "
                       "UNION ALL SELECT v.廠商代號, 1 FROM 廠商資料 v WHERE v.索引簡碼 = %1 "
                       "UNION ALL SELECT n.k, 0 FROM n WHERE n.k IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM 廠商資料 v WHERE v.廠商代號 = n.k AND v.廠商簡稱 IS NOT NULL)) x GROUP BY x.k), ")
                      .arg(seed, open);
    // m: (vendor, whole, month, f): f 0 stands for the empty month, then each month in order.
    sql += Utf8("m(k, whole, mo, f) AS (SELECT c.k, c.whole, (SELECT h.付款年月 FROM 進貨資料 h WHERE 1 = 0), 0 FROM c "
                "UNION ALL SELECT m.k, m.whole, CASE WHEN m.f = 0 THEN %1 ELSE %2 END, 1 FROM m WHERE m.f = 0 OR m.mo IS NOT NULL) ")
               .arg(Utf8("(SELECT h.付款年月 FROM 進貨資料 h WHERE %1 AND h.付款年月 IS NOT NULL ORDER BY h.付款年月 LIMIT 1)").arg(ofCandidate),
                    Utf8("(SELECT h.付款年月 FROM 進貨資料 h WHERE %1 AND h.付款年月 > m.mo ORDER BY h.付款年月 LIMIT 1)").arg(ofCandidate));
    // A vendor without a short name on file: the greatest name of the month's purchases listed.
    const QString greatest =
        byMonth(Utf8("h.廠商簡稱"), Utf8(" AND h.廠商簡稱 IS NOT NULL AND ") + unreceived, Utf8(" ORDER BY h.廠商簡稱 DESC"));
    sql += Utf8("SELECT r.廠商代號, r.廠商簡稱, r.付款年月, r.電話1, r.發票稅率, r.付款天數 FROM (SELECT m.k AS 廠商代號, "
                "COALESCE(v.廠商簡稱, CASE WHEN m.whole = 0 THEN %1 ELSE %2 END) AS 廠商簡稱, m.mo AS 付款年月, v.電話1 AS 電話1, "
                "v.發票稅率 AS 發票稅率, v.付款天數 AS 付款天數 FROM m ")
               .arg(seed, greatest);
    sql += pg ? Utf8("LEFT JOIN LATERAL (SELECT v.廠商簡稱, v.電話1, v.發票稅率, v.付款天數 FROM 廠商資料 v WHERE v.廠商代號 = m.k OFFSET 0) v ON TRUE ")
              : Utf8("LEFT JOIN 廠商資料 v ON v.廠商代號 = m.k ");
    sql += Utf8("WHERE (m.f = 0 OR m.mo IS NOT NULL) AND ") + byMonth(Utf8("1"), Utf8(" AND ") + unreceived, QString()) +
           Utf8(" IS NOT NULL ");
    sql += Utf8("UNION ALL SELECT NULL, MAX(h.廠商簡稱), h.付款年月, NULL, NULL, NULL FROM 進貨資料 h WHERE h.廠商代號 IS NULL AND "
                "h.廠商簡稱 = %1 AND %2 AND %3 GROUP BY h.付款年月) r ORDER BY r.廠商代號, r.付款年月")
               .arg(seed, open, unreceived);
    // Every parameter is the key.
    return {sql, db::Params(size_t(sql.count(QLatin1Char('?'))), key)};
}


#include "sales/SalesDialogs.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include <cmath>

namespace {

QString dlgContains(const QString& text) { return Utf8("%") + LikeEscaped(text) + Utf8("%"); }

// "(code LIKE ? OR name LIKE ? OR 索引簡碼 LIKE ?)": code or name contains `key`, or the index code is
// it (case ignored); its values added to `params`; empty when the key is empty (every row matches).
QString dlgPartyMatch(const QString& code, const QString& name, const QString& index, const QString& key,
                   db::Params& params)
{
    if (key.isEmpty()) return {};
    const QString pattern = dlgContains(key);
    params.insert(params.end(), {pattern, pattern, LikeEscaped(key)});
    return Utf8("(%1 LIKE ? ESCAPE '!' OR %2 LIKE ? ESCAPE '!' OR %3 LIKE ? ESCAPE '!')")
        .arg(code, name, index);
}

QStringList dlgTrimmedTexts(const db::Row& r, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) out << r.text(i).trimmed();
    return out;
}

QStringList dlgFiveLines(const QStringList& lines)
{
    QStringList out;
    for (int i = 0; i < kRemarkLines; ++i) out << lines.value(i).trimmed();
    return out;
}

// Reads with the match; when nothing matches and `fallback`, reads again without it.
ListQuery dlgQueryMatched(const QString& select, const QString& base, const db::Params& baseParams, const QString& match,
                          const db::Params& matchParams, const QString& order, bool fallback)
{
    auto where = [&](const QString& m) {
        QStringList parts;
        if (!base.isEmpty()) parts << base;
        if (!m.isEmpty()) parts << m;
        return parts.isEmpty() ? QString() : Utf8(" WHERE ") + parts.join(Utf8(" AND "));
    };
    db::Params all = baseParams;
    all.insert(all.end(), matchParams.begin(), matchParams.end());
    ListQuery q;
    q.add(select + where(match) + Utf8(" ORDER BY ") + order, all);
    if (fallback && !match.isEmpty()) q.add(select + where({}) + Utf8(" ORDER BY ") + order, baseParams);
    return q;
}

db::Rows dlgReadMatched(db::Connection& c, const QString& select, const QString& base, const db::Params& baseParams,
                        const QString& match, const db::Params& matchParams, const QString& order, bool fallback)
{
    return ReadAll(c, dlgQueryMatched(select, base, baseParams, match, matchParams, order, fallback));
}

} // namespace

db::Rows ReadEditLog(db::Connection& c, const QString& kind, const QString& number)
{
    // A converted entry without its time first, as the embedded engine sorts it.
    const QString order = Utf8(" ORDER BY ") + db::nullsAsEmbedded({Utf8("時間"), Utf8("序")}, c.engine());
    if (kind == Utf8("銷貨")) return c.query(Utf8("SELECT 人員, 時間 FROM 記錄_銷貨 WHERE 銷貨單號 = ?") + order, {number});
    if (kind == Utf8("進貨")) return c.query(Utf8("SELECT 人員, 時間 FROM 記錄_進貨 WHERE 進貨單號 = ?") + order, {number});
    return {};
}

std::optional<QStringList> ReadDocumentRemarks(db::Connection& c, const QString& number)
{
    const db::Rows rows = c.query(Utf8("SELECT 備註1, 備註2, 備註3, 備註4, 備註5 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number});
    if (rows.empty()) return std::nullopt;
    return dlgTrimmedTexts(rows.front(), kRemarkLines);
}

bool SaveDocumentRemarks(db::Connection& c, const QString& number, const QStringList& lines)
{
    const QStringList l = dlgFiveLines(lines);
    db::Transaction tx(c);
    const qlonglong n = c.exec(Utf8("UPDATE 銷貨資料 SET 備註1 = ?, 備註2 = ?, 備註3 = ?, 備註4 = ?, 備註5 = ? WHERE 銷貨單號 = ?"),
                               {l[0], l[1], l[2], l[3], l[4], number});
    tx.commit();
    return n > 0;
}

std::optional<QStringList> ReadRemarkDefaults(db::Connection& c)
{
    const db::Rows rows = c.query(Utf8("SELECT 備註1, 備註2, 備註3, 備註4, 備註5 FROM 銷貨備註預設值"));
    if (rows.empty()) return std::nullopt;
    return dlgTrimmedTexts(rows.front(), kRemarkLines);
}

void SaveRemarkDefaults(db::Connection& c, const QStringList& lines)
{
    const QStringList l = dlgFiveLines(lines);
    db::Transaction tx(c);
    c.exec(Utf8("DELETE FROM 銷貨備註預設值"));
    c.exec(Utf8("INSERT INTO 銷貨備註預設值 (備註1, 備註2, 備註3, 備註4, 備註5) VALUES (?, ?, ?, ?, ?)"),
           {l[0], l[1], l[2], l[3], l[4]});
    tx.commit();
}

std::optional<bool> ReadNoPricingFlag(db::Connection& c, const QString& number)
{
    const db::Rows rows = c.query(Utf8("SELECT 不批價 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number});
    if (rows.empty()) return std::nullopt;
    return rows.front().number(0) != 0;
}

bool SaveNoPricingFlag(db::Connection& c, const QString& number, bool set)
{
    db::Transaction tx(c);
    const qlonglong n = c.exec(Utf8("UPDATE 銷貨資料 SET 不批價 = ? WHERE 銷貨單號 = ?"), {set ? 1 : 0, number});
    tx.commit();
    return n > 0;
}

std::optional<std::pair<QString, QString>> FindStaffByCodeOrName(db::Connection& c, const QString& text)
{
    const db::Rows rows =
        c.query(Utf8("SELECT 人員代號, 姓名 FROM 人員資料 WHERE 人員代號 = ? OR 姓名 = ? ORDER BY 人員代號"), {text, text});
    if (rows.empty()) return std::nullopt;
    return std::pair{rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

db::Rows ReadSplitRows(db::Connection& c, const QString& salesNumber, const QString& item, int line)
{
    // In the split's order (序), then by warehouse (rows written alike), as on either engine.
    return c.query(Utf8("SELECT 日期, 紙品代號, 單位, 令, 張, 數量, 倉別, 時間 FROM 銷貨扣庫存記錄 "
                      "WHERE 銷貨單號 = ? AND 紙品代號 = ? AND 銷貨序 = ? ORDER BY ") +
                       db::nullsAsEmbedded({Utf8("序"), Utf8("倉別"), Utf8("日期"), Utf8("數量")}),
                   {salesNumber, item, line});
}

void CheckSplitTotal(const QList<double>& quantities, double lineReams)
{
    double sum = 0;
    for (double q : quantities) sum += q;
    if (std::fabs(RoundTo(sum, 3) - RoundTo(lineReams, 3)) < 1e-9) return;
    throw RuleViolation(Utf8("扣庫存數量合計 %1 與令數 %2 不符, 無法儲存!")
                            .arg(NumberToText(RoundTo(sum, 3)), NumberToText(RoundTo(lineReams, 3))),
                        Utf8("警告"), RuleViolation::Icon::Exclamation);
}

bool HasLineConsignment(db::Connection& c, bool intake, const QString& salesNumber, int line)
{
    const QString table = intake ? Utf8("寄庫入庫資料") : Utf8("寄庫出庫資料");
    return c.scalar(Utf8("SELECT 1 FROM %1 WHERE 銷貨單號 = ? AND 銷貨序 = ?").arg(table), {salesNumber, line}).isValid();
}

ListQuery SalesCustomerLookupQuery(const QString& key, bool consignedOnly)
{
    const QString select =
        Utf8("SELECT c.客戶代號, c.客戶簡稱, c.電話1 AS 聯絡電話, c.傳真號碼, c.聯絡人, c.發票稅率, c.統一編號, c.結帳日, "
           "c.通訊地址, c.送貨地址1, c.送貨地址2, c.送貨地址3, c.業務員代號, c.業務員名稱, c.稅率別, c.月數, c.區域, "
           "c.經驗傳承, c.等級 FROM 客戶資料 c");
    // Consigned stock (客戶寄庫) is looked up per customer.
    const QString base = Utf8("(c.客戶 = 1 OR (COALESCE(c.客戶, 0) = 0 AND COALESCE(c.廠商, 0) = 0)) "
                            "AND COALESCE(c.等級, '') <> ?") +
                         (consignedOnly ? Utf8(" AND c.客戶代號 <> '' AND EXISTS (SELECT 1 FROM 寄庫客戶庫存明細 k "
                                                  "WHERE k.客戶代號 = c.客戶代號 AND k.令數 > 0)")
                                        : QString());
    db::Params match;
    const QString m = dlgPartyMatch(Utf8("c.客戶代號"), Utf8("c.客戶簡稱"), Utf8("c.索引簡碼"), key, match);
    return dlgQueryMatched(select, base, {Utf8("不可出貨")}, m, match, Utf8("c.客戶代號"), true);
}

db::Rows ReadSalesCustomerLookup(db::Connection& c, const QString& key, bool consignedOnly)
{
    return ReadAll(c, SalesCustomerLookupQuery(key, consignedOnly));
}

namespace {
const char* const kDlgShipToColumns =
    "c.客戶代號, c.客戶簡稱, c.電話1 AS 聯絡電話, c.傳真號碼, c.聯絡人, %1 AS 發票稅率, c.統一編號, c.通訊地址, "
    "c.送貨地址1 AS 送貨地址, c.送貨地址2, c.送貨地址3";
}

db::Rows ReadDeliveryPointLookup(db::Connection& c, const QString& customer, const QString& key)
{
    const QString select = Utf8("SELECT ") + Utf8(kDlgShipToColumns).arg(Utf8("c.發票稅率")) +
                           Utf8(" FROM 客戶資料 c JOIN 客戶送貨地點 d ON d.代號 = c.客戶代號");
    db::Params match;
    const QString m = dlgPartyMatch(Utf8("c.客戶代號"), Utf8("c.客戶簡稱"), Utf8("c.索引簡碼"), key, match);
    return dlgReadMatched(c, select, Utf8("d.客戶代號 LIKE ? ESCAPE '!'"), {dlgContains(customer)}, m, match,
                       Utf8("c.客戶代號"), false);
}

db::Rows ReadDesignatedPartyLookup(db::Connection& c, const QString& key)
{
    const QString select = Utf8("SELECT ") + Utf8(kDlgShipToColumns).arg(Utf8("0")) + Utf8(" FROM 指送客戶資料 c");
    db::Params match;
    const QString m = dlgPartyMatch(Utf8("c.客戶代號"), Utf8("c.客戶簡稱"), Utf8("c.索引簡碼"), key, match);
    return dlgReadMatched(c, select, {}, {}, m, match, Utf8("c.客戶代號"), true);
}

db::Command UnpricedCustomersRead(db::Engine engine, const QString& match, const db::Params& matchParams, const db::Params& after)
{
    // The rows come in order as the walk finds them, whatever the backlog: the customers that have a
    // sale to price, by code, and each one's billing months, each found by one seek in the index of
    // the sales to price (db::SaleToPrice) after the one before, never a month's sales read whole. A
    // month is listed when one of its sales has a line to price. The empty month (no 請款年月) comes
    // first on both engines, as a missing value does in the other listings.
    // w: (customer, month); a customer's first row, without a month, stands for its empty month. The
    // server's subqueries are fenced (OFFSET 0) so that it seeks for each row instead of hashing every
    // sale to price once.
    const bool pg = engine == db::Engine::Postgres;
    const QString open = db::SaleToPrice(Utf8("h."));
    const QString fence = pg ? Utf8(" OFFSET 0") : QString();
    const QString matched = match.isEmpty() ? QString() : Utf8(" AND ") + match;
    // The first customer with a sale to price, or the next one after w.k: all customers, one seek in
    // the sales' index (a code not on file is left out by the join below); else through the
    // customers the match keeps.
    const auto customer = [&](bool afterCurrent) {
        if (match.isEmpty())
            return Utf8("(SELECT h.客戶代號 FROM 銷貨資料 h WHERE h.客戶代號 %1 AND %2 ORDER BY h.客戶代號 LIMIT 1)")
                .arg(afterCurrent ? Utf8("> w.k") : Utf8("IS NOT NULL"), open);
        return Utf8("(SELECT c.客戶代號 FROM 客戶資料 c WHERE %1EXISTS (SELECT 1 FROM 銷貨資料 h WHERE h.客戶代號 = c.客戶代號 AND %2%3)%4 "
                    "ORDER BY c.客戶代號 LIMIT 1)")
            .arg(afterCurrent ? Utf8("c.客戶代號 > w.k AND ") : QString(), open, fence, matched);
    };
    const auto month = [&](const QString& from) {
        return Utf8("(SELECT h.請款年月 FROM 銷貨資料 h WHERE h.客戶代號 = w.k AND %1 AND %2 ORDER BY h.請款年月 LIMIT 1)").arg(from, open);
    };
    const QString first = month(Utf8("h.請款年月 IS NOT NULL")), next = month(Utf8("h.請款年月 > w.m"));
    const QString nextCustomer = customer(true);
    const QString noMonth = Utf8("(SELECT h.請款年月 FROM 銷貨資料 h WHERE 1 = 0)");   // typed as the column
    const QString m = Utf8("CASE WHEN w.m IS NULL THEN %1 ELSE %2 END").arg(first, next);
    // The row after the row w of `from`.
    const auto step = [&](const QString& from) {
        return Utf8("SELECT CASE WHEN (%1) IS NULL THEN %2 ELSE w.k END, %1 FROM %3 WHERE w.k IS NOT NULL").arg(m, nextCustomer, from);
    };
    // From the first customer, or past the row `after` (its walk's row s, typed as the walk's columns).
    const QString seed = pg ? Utf8("CAST(? AS TEXT) COLLATE \"C\"") : Utf8("?");
    const QString walk = after.empty()
                             ? Utf8("WITH RECURSIVE w(k, m) AS (SELECT %1, %2 UNION ALL %3)").arg(customer(false), noMonth, step(Utf8("w")))
                             : Utf8("WITH RECURSIVE s(k, m) AS (SELECT %1, %1), w(k, m) AS (%2 UNION ALL %3)")
                                   .arg(seed, step(Utf8("s w")), step(Utf8("w")));
    const auto has = [&](const QString& month) {
        return Utf8("EXISTS (SELECT 1 FROM 銷貨資料 h WHERE h.客戶代號 = w.k AND %1 AND %2 AND %3%4)")
            .arg(month, open, db::SaleHasUnpricedLine(Utf8("h.")), fence);
    };
    QString sql = Utf8("SELECT c.客戶代號 AS 客戶代號, c.客戶簡稱 AS 客戶簡稱, w.m AS 請款年月, c.電話1 AS 聯絡電話, c.發票稅率 AS 發票稅率, "
                       "c.結帳日 AS 結帳日, c.月數 AS 月數 FROM (%1 SELECT k, m FROM w) w ")
                      .arg(walk);
    // The customer's columns named: a statement reading every column is not kept prepared.
    sql += pg ? Utf8("CROSS JOIN LATERAL (SELECT c.客戶代號, c.客戶簡稱, c.電話1, c.發票稅率, c.結帳日, c.月數 FROM 客戶資料 c "
                     "WHERE c.客戶代號 = w.k OFFSET 0) c WHERE ")
              : Utf8("CROSS JOIN 客戶資料 c WHERE c.客戶代號 = w.k AND ");
    sql += Utf8("((w.m IS NOT NULL AND %1) OR (w.m IS NULL AND %2))").arg(has(Utf8("h.請款年月 = w.m")), has(Utf8("h.請款年月 IS NULL")));
    db::Params params = after;
    for (int i = 0; i < 2; ++i) params.insert(params.end(), matchParams.begin(), matchParams.end());
    return {sql, params};
}

ListQuery UnpricedCustomerLookupQuery(const QString& key)
{
    db::Params params;
    const QString m = dlgPartyMatch(Utf8("c.客戶代號"), Utf8("c.客戶簡稱"), Utf8("c.索引簡碼"), key, params);
    const db::Engine engine = db::conn().engine();
    const db::Command read = UnpricedCustomersRead(engine, m, params);
    ListQuery q;
    q.add(read.sql, read.params);
    // Read in pages, each a walk from the last row listed on.
    q.reads.back().after = [engine, m, params](const db::Row& last) {
        const db::Command rest = UnpricedCustomersRead(engine, m, params, {last[0], last[2]});
        return ListQuery::Read{rest.sql, rest.params};
    };
    return q;
}

db::Rows ReadUnpricedCustomerLookup(db::Connection& c, const QString& key)
{
    return ReadAll(c, UnpricedCustomerLookupQuery(key));
}

db::Rows ReadSalesHistoryLookup(db::Connection& c, const QString& customer, const QString& from, const QString& to,
                                const QString& filter)
{
    // The consigned balance is joined on customer and product directly, so that each workstation's
    // list shows its own customer's balances.
    QString sql = Utf8(
        "SELECT h.銷貨日期 AS 銷貨日, p.紙品代號, p.性質, p.紙品名稱, p.長, p.寬, p.廠牌, p.規格單位, p.計價單位, p.基重, "
        "p.令重, p.重量, p.安全庫存, p.庫存上限, p.包裝方式, p.進貨牌價, p.銷貨牌價, p.每磅加價, p.絲向, p.條碼, p.類別, "
        "COALESCE(p.庫存數量, 0) AS 目前庫存, p.認定類別, p.倉別, p.批號, p.特性1, p.特性2, p.特性3, p.特性4, p.特性5, "
        "p.特性6, p.每束張數, p.捲筒, p.條束 AS 條數, COALESCE(k.令數, 0) AS 寄庫數, COALESCE(o.單價, 0) AS 單價, "
        "COALESCE(o.小計, 0) AS 小計 "
        "FROM 銷貨資料 h JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 "
        "LEFT JOIN 寄庫客戶庫存明細 k ON k.客戶代號 = h.客戶代號 AND k.紙品代號 = p.紙品代號 "
        "LEFT JOIN 銷貨出庫明細 o ON o.銷貨單號 = d.銷貨單號 AND o.銷貨序 = d.序 "
        "WHERE h.銷貨日期 >= ? AND h.銷貨日期 <= ? AND h.客戶代號 = ? AND h.單別 = ?");
    db::Params params{from, to, customer, Utf8("銷貨")};
    if (!filter.isEmpty()) {
        sql += Utf8(" AND (p.紙品代號 LIKE ? ESCAPE '!' OR p.紙品名稱 LIKE ? ESCAPE '!')");
        params.insert(params.end(), {LikeEscaped(filter) + Utf8("%"), dlgContains(filter)});
    }
    // A line billed on two documents once for each, by the billing document.
    sql += Utf8(" ORDER BY h.銷貨日期 DESC, p.紙品代號, d.銷貨單號 DESC, d.序, o.出庫單號, o.序");
    return c.query(sql, params);
}

std::pair<QString, QString> SalesHistoryDefaultRange(const QDate& today)
{
    const QDate back = today.addDays(-180);
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());
    return {RocDateOf(QDate(back.year(), back.month(), 1)), RocDateOf(monthEnd)};
}

ListQuery SalesLineFinderQuery(const QString& key)
{
    ListQuery q;
    q.add(Utf8("SELECT 銷貨單號, 單別, 銷貨日期, 客戶簡稱 AS 客戶, 紙品代號, 紙品名稱, 令數 FROM 銷貨查詢資料 "
                  "WHERE 銷貨單號 LIKE ? ESCAPE '!' ORDER BY 銷貨單號, 序"),
          {dlgContains(key)});
    return q;
}

db::Rows ReadSalesLineFinder(db::Connection& c, const QString& key) { return ReadAll(c, SalesLineFinderQuery(key)); }

QStringList ReadBrandNames(db::Connection& c)
{
    QStringList out;
    for (const db::Row& r : c.query(Utf8("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"))) out << r.text(0).trimmed();
    return out;
}

bool IsStoredSalesLine(db::Connection& c, const QString& salesNumber, int line)
{
    return c.scalar(Utf8("SELECT 1 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = ?"), {salesNumber, line}).isValid();
}

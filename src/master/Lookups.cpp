/*
 * Builds and runs the SQL behind the lookup lists for customers, vendors, staff, banks, phrases,
 * products, categories, brands and accounts. Most searches become a ListQuery, whose reads go from
 * the narrowest to a wider fallback; the Read functions run it through ReadAll, while the Query
 * functions hand it to the caller to read. Search text travels as bound parameters, so the values
 * must be added in the order in which their question marks stand in the finished statement: joins
 * first, then conditions. The product lists take an extra step through ProductsContaining, which
 * can narrow the candidates before the search condition is tested.
 */
#include "master/Lookups.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "master/Products.h"
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QString lookupContains(const QString& text) { return QStringLiteral("%") + LikeEscaped(text) + QStringLiteral("%"); }
QString lookupBeginsWith(const QString& text) { return LikeEscaped(text) + QStringLiteral("%"); }

// "column LIKE ? ESCAPE '!'": the layer compares ASCII letters without case on both engines.
QString lookupLike(const QString& column) { return column + QStringLiteral(" LIKE ? ESCAPE '!'"); }

// The statements of `select` [WHERE condition] `orderBy`; with `fallback`, read again without the
// condition when the first read gives no row. An empty condition reads every row.
ListQuery lookupQuery(const QString& select, const QString& condition, const db::Params& params, const QString& orderBy,
                      bool fallback)
{
    // With a condition and `fallback` the query holds two reads, the filtered one first. Without a
    // condition it holds just the unfiltered read, and `params` is not used. The condition stands
    // alone after WHERE, so an OR inside it needs no parentheses here.
    ListQuery q;
    if (!condition.isEmpty()) {
        q.add(QStringLiteral("%1 WHERE %2 ORDER BY %3").arg(select, condition, orderBy), params);
        if (!fallback) return q;
    }
    q.add(QStringLiteral("%1 ORDER BY %2").arg(select, orderBy));
    return q;
}

db::Rows lookupRead(db::Connection& c, const QString& select, const QString& condition, const db::Params& params,
                    const QString& orderBy, bool fallback)
{
    return ReadAll(c, lookupQuery(select, condition, params, orderBy, fallback));
}

// Same, for a list that always carries a fixed condition (`base`) and an optional search condition.
ListQuery lookupQueryWithin(const QString& select, const QString& base, const db::Params& baseParams, const QString& condition,
                            const db::Params& params, const QString& orderBy, bool fallback)
{
    ListQuery q;
    if (!condition.isEmpty()) {
        // The search values go before the base values because the search condition comes first in
        // the text below. Swapping either order alone would bind the values to the wrong columns.
        db::Params all = params;
        all.insert(all.end(), baseParams.begin(), baseParams.end());
        // The parentheses matter: search conditions are joined with OR, and AND binds tighter, so
        // without them the base condition would restrict just the last alternative.
        q.add(QStringLiteral("%1 WHERE (%2) AND %3 ORDER BY %4").arg(select, condition, base, orderBy), all);
        if (!fallback) return q;
    }
    // The fallback drops the search but keeps the base condition, so rows the list must not offer
    // stay out even when nothing matched.
    q.add(QStringLiteral("%1 WHERE %2 ORDER BY %3").arg(select, base, orderBy), baseParams);
    return q;
}

db::Rows lookupReadWithin(db::Connection& c, const QString& select, const QString& base, const db::Params& baseParams,
                          const QString& condition, const db::Params& params, const QString& orderBy, bool fallback)
{
    return ReadAll(c, lookupQueryWithin(select, base, baseParams, condition, params, orderBy, fallback));
}

// Code or short name contains the key, or the index code equals it (case ignored).
QString partyLookupMatch(const QString& code, const QString& name, const QString& key, db::Params& params)
{
    // An empty key adds no parameters and returns an empty condition, which the query builders
    // take as "no search".
    if (key.isEmpty()) return {};
    const QString pattern = lookupContains(key);
    // Three values for the three question marks below. The last has no wildcards, so LIKE has to
    // match the whole index code: the key "a1" finds codes and names with "a1" anywhere in them,
    // but the index code "A1" and not "A12".
    params.insert(params.end(), {pattern, pattern, LikeEscaped(key)});
    return QStringLiteral("%1 OR %2 OR %3").arg(lookupLike(code), lookupLike(name), lookupLike(QStringLiteral("索引簡碼")));
}

const QString kCustomerLookupColumns = QStringLiteral(
    "SELECT 客戶代號, 客戶簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址, 送貨地址1, "
    "送貨地址2, 送貨地址3, 業務員代號, 業務員名稱, 稅率別, 月數, 區域");

// Products are sorted after the search: walking the code index row by row through a whole table
// that the search scans anyway is slower than sorting what it found. A list read as the user
// scrolls walks the index when there is no search or a common one (its first rows come at once);
// the order is the same.
const QString kProductLookupOrder = QStringLiteral("p.紙品代號 || ''");
// The bare column can be read straight off an index on the code; the concatenated form above is an
// expression that such an index does not serve.
const QString kProductIndexOrder = QStringLiteral("p.紙品代號");

// A product search whose fragments let this many products through at most reads them at once:
// about two screenfuls of the list, which it sorts whole anyway.
constexpr int kFewProducts = 200;

// The statement of a lookup: `select` [WHERE condition] ORDER BY `orderBy`.
ListQuery::Read lookupStatement(const QString& select, const QString& condition, const db::Params& params,
                                const QString& orderBy)
{
    // `params` is dropped together with the empty condition, so a caller must not put values for
    // anything but the condition into it.
    if (condition.isEmpty()) return {QStringLiteral("%1 ORDER BY %2").arg(select, orderBy), {}};
    return {QStringLiteral("%1 WHERE %2 ORDER BY %3").arg(select, condition, orderBy), params};
}

// The select list of the product lists: column 20 is `stock` named `stockName`; `consigned`, when
// given, adds 條數 and 寄庫數量. With `shownOnly` the columns the windows hide come back null.
QString productLookupSelect(const QString& stock, const QString& stockName, const QString& consigned, bool shownOnly)
{
    // One output column: its SQL expression, the name it is returned under, and whether the
    // windows show it.
    struct Col {
        QString expr, name;
        bool shown;
    };
    // The position in this list is the column's position in the result, counted from 0: 紙品代號 is 0,
    // the stock is 20 and 捲筒 is 31. Inserting a column in the middle shifts those after it for
    // whoever reads by position.
    std::vector<Col> cols = {
        {"p.紙品代號", "紙品代號", true}, {"p.性質", "性質", false},        {"p.紙品名稱", "紙品名稱", true},
        {"p.長", "長", true},             {"p.寬", "寬", true},              {"p.廠牌", "廠牌", true},
        {"p.規格單位", "規格單位", false}, {"p.計價單位", "單位", true},      {"p.基重", "基重", true},
        {"p.令重", "令重", true},         {"p.重量", "重量", true},          {"p.安全庫存", "安全庫存", false},
        {"p.庫存上限", "庫存上限", false}, {"p.包裝方式", "包裝方式", false}, {"p.進貨牌價", "進貨牌價", false},
        {"p.銷貨牌價", "銷貨牌價", false}, {"p.每磅加價", "每磅加價", false}, {"p.絲向", "絲向", false},
        {"p.條碼", "條碼", false},         {"p.類別", "類別", false},         {stock, stockName, true},
        {"p.認定類別", "認定類別", false}, {"p.倉別", "倉別", false},         {"p.批號", "批號", false},
        {"p.特性1", "特性1", false},       {"p.特性2", "特性2", false},       {"p.特性3", "特性3", false},
        {"p.特性4", "特性4", false},       {"p.特性5", "特性5", false},       {"p.特性6", "特性6", false},
        {"p.每束張數", "每束張數", false}, {"p.捲筒", "捲筒", false}};
    // These two go at the end, as columns 32 and 33, so the first 32 columns are the same in the
    // lists with and without them.
    if (!consigned.isEmpty()) {
        cols.push_back({"p.條束", "條數", false});
        cols.push_back({consigned, "寄庫數量", true});
    }
    QStringList list;
    // A hidden column is replaced by NULL rather than left out, which keeps the names and
    // positions the same for both kinds of read.
    for (const Col& c : cols)
        list << QStringLiteral("%1 AS %2").arg(c.shown || !shownOnly ? c.expr : QStringLiteral("NULL"), c.name);
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", "));
}

// The list with stock: select and joins for the filter, their parameters in `p`.
QString productStockLookupFrom(const ProductStockFilter& filter, bool shownOnly, db::Params& p)
{
    // Codes of blanks count as not given, so they add no join and no parameter.
    const QString party = filter.partyCode.trimmed(), warehouse = filter.warehouse.trimmed();
    QString joins;
    QString stock = QStringLiteral("COALESCE(p.庫存數量, 0)");
    // The warehouse is tested in the join and not in a WHERE, so a product without a row for that
    // warehouse stays in the list with a stock of 0. Its parameter must be added before the
    // party's, as its join comes first.
    if (!warehouse.isEmpty()) {
        joins += QStringLiteral(" LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 AND w.倉別 = ?");
        p.emplace_back(warehouse);
        stock = QStringLiteral("COALESCE(w.庫存數量, 0)");
    }
    // A constant 0 and not an empty text: an empty one would make productLookupSelect leave out 條數
    // and 寄庫數量, and the list would have fewer columns when no party is given.
    QString consigned = QStringLiteral("0");
    if (!party.isEmpty()) {
        joins += QStringLiteral(" LEFT JOIN 寄庫客戶庫存明細 k ON k.紙品代號 = p.紙品代號 AND k.客戶代號 = ?");
        p.emplace_back(party);
        consigned = QStringLiteral("COALESCE(k.令數, 0)");
    }
    return productLookupSelect(stock, QStringLiteral("目前庫存"), consigned, shownOnly) + QStringLiteral(" FROM 紙品資料 p") + joins;
}

QString productLookupFrom(bool shownOnly)
{
    return productLookupSelect(QStringLiteral("COALESCE(p.庫存數量, 0)"), QStringLiteral("庫存"), {}, shownOnly) +
           QStringLiteral(" FROM 紙品資料 p");
}

} // namespace

// Puts a space where a negative number has its sign: 5 gets one leading space, -5 gets none, and
// zero counts as positive.
QString StockText(double quantity)
{
    // Negative zero compares equal to 0, so this assignment replaces it with a plain zero.
    if (quantity == 0) quantity = 0;   // no "-0"
    return (quantity >= 0 ? QStringLiteral(" ") : QString()) + NumberToText(quantity);
}

// A key that matches nobody falls back to the full customer list, so the result is empty only when
// the table is. 客戶全銜 is added here as the last column, after the columns shared with the excluding
// list.
ListQuery CustomerLookupQuery(const QString& key)
{
    db::Params p;
    const QString where = partyLookupMatch(QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), key, p);
    return lookupQuery(kCustomerLookupColumns + QStringLiteral(", 客戶全銜 FROM 客戶資料"), where, p, QStringLiteral("客戶代號"), true);
}

db::Rows ReadCustomerLookup(db::Connection& c, const QString& key) { return ReadAll(c, CustomerLookupQuery(key)); }

ListQuery ShipToLookupQuery(const QString& key)
{
    db::Params p;
    const QString where = partyLookupMatch(QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), key, p);
    // The base condition admits parties flagged 廠商 and those with neither flag, a null flag
    // counting as 0. A party with 客戶 = 1 and 廠商 = 0 is left out, in the fallback as well.
    return lookupQueryWithin(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, "
                                            "通訊地址, 送貨地址1 AS 送貨地址, 送貨地址2, 送貨地址3 FROM 客戶資料"),
                             QStringLiteral("(廠商 = 1 OR (COALESCE(客戶, 0) = 0 AND COALESCE(廠商, 0) = 0))"), {}, where, p,
                             QStringLiteral("客戶代號"), true);
}

db::Rows ReadShipToLookup(db::Connection& c, const QString& key) { return ReadAll(c, ShipToLookupQuery(key)); }

ListQuery CustomerLookupExcludingQuery(const QString& key, const QStringList& exclude)
{
    db::Params p;
    QString where = partyLookupMatch(QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), key, p);
    db::Params excluded;
    // Blank entries are skipped, and if none remain no NOT IN is written, since an empty list in
    // its brackets is not portable SQL. For example "A1 ", "" and "B2" become NOT IN (?, ?) with
    // the values A1 and B2.
    for (const QString& listed : exclude)
        if (const QString code = listed.trimmed(); !code.isEmpty()) excluded.emplace_back(code);
    if (!excluded.empty()) {
        const QString notIn = QStringLiteral("客戶代號 NOT IN (%1)")
                                  .arg(QStringList(qsizetype(excluded.size()), QStringLiteral("?")).join(QStringLiteral(", ")));
        where = where.isEmpty() ? notIn : QStringLiteral("(%1) AND %2").arg(where, notIn);
        // The excluded codes follow the search values, as NOT IN stands after the search
        // condition: with a key and two codes, five values in all.
        p.insert(p.end(), excluded.begin(), excluded.end());
    }
    // No fallback here: it would read without any condition and so bring the excluded customers
    // back.
    return lookupQuery(kCustomerLookupColumns + QStringLiteral(" FROM 客戶資料"), where, p, QStringLiteral("客戶代號"), false);
}

db::Rows ReadCustomerLookupExcluding(db::Connection& c, const QString& key, const QStringList& exclude)
{
    return ReadAll(c, CustomerLookupExcludingQuery(key, exclude));
}

ListQuery VendorLookupQuery(const QString& key)
{
    db::Params p;
    const QString where = partyLookupMatch(QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), key, p);
    return lookupQuery(QStringLiteral("SELECT 廠商代號, 廠商簡稱, 電話1 AS 聯絡電話, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, "
                                      "送貨地址1, 送貨地址2, 送貨地址3, 付款天數, 廠商全銜 FROM 廠商資料"),
                       where, p, QStringLiteral("廠商代號"), true);
}

db::Rows ReadVendorLookup(db::Connection& c, const QString& key) { return ReadAll(c, VendorLookupQuery(key)); }

db::Rows ReadStaffLookup(db::Connection& c, const QString& key, const QString& dept)
{
    // Staff with a leaving date are kept out by the base condition, which also holds in the
    // fallback. A key that matches no one therefore lists the current staff, still limited to
    // `dept` when one is given.
    QString base = QStringLiteral("(離職日期 IS NULL OR TRIM(離職日期) = '')");
    db::Params baseParams;
    if (!dept.isEmpty()) {
        base += QStringLiteral(" AND ") + lookupLike(QStringLiteral("部門"));
        baseParams.emplace_back(lookupContains(dept));
    }
    QString where;
    db::Params p;
    if (!key.isEmpty()) {
        where = lookupLike(QStringLiteral("人員代號")) + QStringLiteral(" OR ") + lookupLike(QStringLiteral("姓名"));
        p = {lookupContains(key), lookupContains(key)};
    }
    return lookupReadWithin(c, QStringLiteral("SELECT 人員代號, 姓名 FROM 人員資料"), base, baseParams, where, p,
                            QStringLiteral("人員代號"), true);
}

db::Rows ReadBankLookup(db::Connection& c)
{
    return c.query(QStringLiteral("SELECT 銀行代號, 銀行名稱, 帳號, 會計科目代號 FROM 銀行資料 ORDER BY 銀行代號"));
}

db::Rows ReadPhraseLookup(db::Connection& c, const QString& category)
{
    // The category is matched by its beginning, and there is no fallback, so an unknown category
    // gives an empty list. LIKE is never true for null, so phrases without a 類別 do not appear.
    return c.query(QStringLiteral("SELECT 代號, 內容, 備註 FROM 片語資料 WHERE %1 ORDER BY 代號").arg(lookupLike(QStringLiteral("類別"))),
                   {lookupBeginsWith(category)});
}

namespace {

ListQuery productStockLookupQuery(db::Connection& c, const QString& key, const ProductStockFilter& filter,
                                  LookupColumns columns, bool scrolled)
{
    const QString k = key.trimmed();
    db::Params p;
    // The join parameters enter `p` here, before those of the search, because the joins precede
    // WHERE in the statement.
    QString sql = productStockLookupFrom(filter, columns == LookupColumns::Shown, p);
    QString order = scrolled ? kProductIndexOrder : kProductLookupOrder;
    int most = 0;
    bool looked = false;
    if (!k.isEmpty()) {
        // The code must begin with the key, while the name may hold it anywhere. This differs from
        // productLookupQuery, which accepts the key anywhere in both.
        const ProductsShown shown{QStringLiteral("(%1 OR %2)").arg(lookupLike(QStringLiteral("p.紙品代號")), lookupLike(QStringLiteral("p.紙品名稱"))),
                                  {lookupBeginsWith(k), lookupContains(k)}};
        // An empty result means no narrowing: the search condition is then tested on its own and
        // the order chosen above stays.
        const QString candidates = ProductsContaining(c, k, QStringLiteral("p.紙品代號"), p, &most, scrolled ? &shown : nullptr);
        looked = !candidates.isEmpty();
        if (looked) order = kProductLookupOrder;
        // The full search condition is kept behind the candidates, so they can only narrow the
        // list. The order of the texts is also that of the values in `p`: joins, candidates,
        // search.
        sql += QStringLiteral(" WHERE %1%2").arg(looked ? candidates + QStringLiteral(" AND ") : QString(), shown.condition);
        p.insert(p.end(), shown.params.begin(), shown.params.end());
    }
    ListQuery q;
    q.add(sql + QStringLiteral(" ORDER BY ") + order, p);
    // `looked` is needed because `most` stays 0 without a search: 0 <= 200 alone would mark the
    // whole product table as a short list.
    q.reads.back().few = looked && most <= kFewProducts;
    return q;
}

ListQuery productLookupQuery(db::Connection& c, const QString& key, const ProductFilter& filter, LookupColumns columns,
                             bool scrolled)
{
    const QString k = key.trimmed();
    const QString select = productLookupFrom(columns == LookupColumns::Shown);
    const QString inStock = QStringLiteral("p.庫存數量 > 0");
    QString where;
    db::Params p;
    bool looked = false;   // the search went through the fragments: few rows, sorted
    int most = 0;
    // Invoice issuing with the setting on sees stock only; the fallback does so for every caller.
    const bool stockOnly = filter.noShipWithoutStock && filter.invoiceCaller;
    if (!k.isEmpty()) {
        where = QStringLiteral("(%1 OR %2)").arg(lookupLike(QStringLiteral("p.紙品代號")), lookupLike(QStringLiteral("p.紙品名稱")));
        const db::Params match{lookupContains(k), lookupContains(k)};
        // Built before the candidates are put into `where`, so it describes the rows the first
        // read shows, including the stock limit when that applies.
        const ProductsShown shown{stockOnly ? QStringLiteral("%1 AND %2").arg(where, inStock) : where, match};
        const QString candidates = ProductsContaining(c, k, QStringLiteral("p.紙品代號"), p, &most, scrolled ? &shown : nullptr);
        looked = !candidates.isEmpty();
        if (looked) where = candidates + QStringLiteral(" AND ") + where;
        p.insert(p.end(), match.begin(), match.end());
    }
    QString first = where;
    // With stock only and no key, the stock condition alone is the first read; no parameters are
    // needed for it.
    if (stockOnly) first = where.isEmpty() ? inStock : QStringLiteral("%1 AND %2").arg(where, inStock);
    // The fallback depends on the setting alone. With it on and a caller other than invoicing, the
    // first read searches every product, but if none is found the fallback lists only those in
    // stock.
    const QString fallback = filter.noShipWithoutStock ? inStock : QString();
    // Sorting after the search suits only the first read, and only if it went through the
    // candidates. A scrolled fallback has no search and can be long, so it walks the index.
    auto order = [&](const QString& condition) {
        return scrolled && !(looked && condition == first) ? kProductIndexOrder : kProductLookupOrder;
    };
    ListQuery q;
    q.reads.push_back(lookupStatement(select, first, p, order(first)));
    // Must come before the fallback is added, as back() would then mark the wrong read.
    q.reads.back().few = looked && most <= kFewProducts;
    // Skipped when it would repeat the first read, as with an empty key where both conditions are
    // empty or both are the stock condition.
    if (fallback != first) q.reads.push_back(lookupStatement(select, fallback, {}, order(fallback)));
    return q;
}

} // namespace

db::Rows ReadProductStockLookup(db::Connection& c, const QString& key, const ProductStockFilter& filter,
                                LookupColumns columns)
{
    return ReadAll(c, productStockLookupQuery(c, key, filter, columns, false));
}

ListQuery ProductStockLookupQuery(db::Connection& c, const QString& key, const ProductStockFilter& filter, LookupColumns columns)
{
    return productStockLookupQuery(c, key, filter, columns, true);
}

// Reads one product by its exact code, with the same columns and stock rules as the list but the
// hidden columns filled in. The code is not trimmed here, and an unknown one gives no row.
db::Rows ReadProductStockLookupRow(db::Connection& c, const QString& code, const ProductStockFilter& filter)
{
    db::Params p;
    const QString sql = productStockLookupFrom(filter, false, p) + QStringLiteral(" WHERE p.紙品代號 = ?");
    // Added last, after any warehouse and party values from the joins.
    p.emplace_back(code);
    return c.query(sql, p);
}

db::Rows ReadProductLookup(db::Connection& c, const QString& key, const ProductFilter& filter, LookupColumns columns)
{
    return ReadAll(c, productLookupQuery(c, key, filter, columns, false));
}

ListQuery ProductLookupQuery(db::Connection& c, const QString& key, const ProductFilter& filter, LookupColumns columns)
{
    return productLookupQuery(c, key, filter, columns, true);
}

// The single-row counterpart of the product list, with the hidden columns filled. It ignores the
// stock setting, so a product without stock is found too.
db::Rows ReadProductLookupRow(db::Connection& c, const QString& code)
{
    return c.query(productLookupFrom(false) + QStringLiteral(" WHERE p.紙品代號 = ?"), {code});
}

db::Rows ReadCategoryLookup(db::Connection& c, const QString& key)
{
    db::Params p;
    QString where;
    if (!key.isEmpty()) {
        where = lookupLike(QStringLiteral("代號")) + QStringLiteral(" OR ") + lookupLike(QStringLiteral("類別"));
        p = {lookupContains(key), lookupContains(key)};
    }
    // No fallback: a key that matches nothing gives an empty list, while an empty key lists every
    // category.
    return lookupRead(c, QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料"), where, p, QStringLiteral("代號"), false);
}

db::Rows ReadBrandLookup(db::Connection& c)
{
    // Sorted by 代號 although only the name is returned, so the names need not come out in
    // alphabetical order.
    return c.query(QStringLiteral("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號"));
}

db::Rows ReadAccountCodeLookup(db::Connection& c, const QString& key)
{
    db::Params p;
    QString where;
    if (!key.isEmpty()) {
        where = lookupLike(QStringLiteral("會計科目"));
        p = {lookupContains(key)};
    }
    // Searches the account code only, and a key without a match falls back to all accounts.
    return lookupRead(c, QStringLiteral("SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目資料"), where, p,
                      QStringLiteral("會計科目"), true);
}

db::Rows ReadAccountLookup(db::Connection& c, const QString& key)
{
    db::Params p;
    QString where;
    if (!key.isEmpty()) {
        where = lookupLike(QStringLiteral("會計科目")) + QStringLiteral(" OR ") +
                lookupLike(QStringLiteral("科目名稱"));
        p = {lookupContains(key), lookupContains(key)};
    }
    // Unlike ReadAccountCodeLookup, this one also searches the account name and leaves the list
    // empty when nothing matches.
    return lookupRead(c, QStringLiteral("SELECT 會計科目, 科目名稱 FROM 會計科目資料"), where, p, QStringLiteral("會計科目"), false);
}

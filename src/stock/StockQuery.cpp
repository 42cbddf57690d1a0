/*
 * Turns one set of filters into SQL with bound values for two readers of the same products: the
 * query per warehouse and the listing with each product once. Conditions and values are collected
 * side by side, so a value has to be added in the order in which its placeholder will stand in the
 * finished text. RecountStockQueryProducts is to run before the query's statement is built,
 * because the codes it returns narrow that statement to what was just recounted. Building a
 * statement reads nothing; the product search and the recount do.
 */
#include "stock/StockQuery.h"
#include "master/PaperUnits.h"
#include "common/core/Text.h"
#include "master/Products.h"
#include "master/StockRebuild.h"
#include <cmath>

namespace {

// Above this many products the whole stock is recounted at once, which is then cheaper.
constexpr int kStockQueryScopeLimit = 300;

const QString kStockQueryUnit = QStringLiteral("CASE WHEN TRIM(p.計價單位) = '磅' THEN '令' ELSE p.計價單位 END");

// The conditions on the product's own data; a contains test on an empty text passes every product.
void stockQueryProductConditions(const StockQueryFilter& f, QStringList& where, db::Params& params)
{
    // Only fixed column names go into the SQL text; what was typed travels as a bound value.
    const std::pair<const char*, QString> contains[] = {
        {"p.類別", f.category}, {"p.廠牌", f.brand}, {"p.紙品代號", f.code}, {"p.紙品名稱", f.name}};
    for (const auto& [column, text] : contains) {
        if (text.trimmed().isEmpty()) continue;
        where << StockContainsTest(QString::fromUtf8(column));
        params.push_back(StockContainsPattern(text.trimmed()));
    }
    // These must match exactly: a length of 78 does not find 787, while the tests above would
    // accept a part.
    const std::pair<const char*, QString> equal[] = {{"p.基重", f.basisWeight}, {"p.長", f.length}, {"p.寬", f.width}};
    for (const auto& [column, text] : equal) {
        if (text.trimmed().isEmpty()) continue;
        where << QStringLiteral("%1 = ?").arg(QString::fromUtf8(column));
        params.push_back(db::jetVal(text));
    }
}

// These need the warehouse rows under the alias w. A product without such a row fails each of
// them: its null 倉別 matches no pattern, and its balance counts as 0, which is neither non-zero nor
// negative. Only with no warehouse typed and the sign All does it stay.
void stockQueryBalanceConditions(const StockQueryFilter& f, QStringList& where, db::Params& params)
{
    if (!f.warehouse.trimmed().isEmpty()) {
        where << QStringLiteral("w.倉別 LIKE ? ESCAPE '!'");
        params.push_back(StockContainsPattern(f.warehouse.trimmed()));
    }
    if (f.sign == StockQueryFilter::NonZero) where << QStringLiteral("COALESCE(w.庫存數量, 0) <> 0");
    else if (f.sign == StockQueryFilter::Negative) where << QStringLiteral("COALESCE(w.庫存數量, 0) < 0");
}

QString stockQueryWhere(const QStringList& where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

StockStatement StockQueryStatement(const StockQueryFilter& f, const std::optional<QStringList>& products)
{
    QStringList where;
    StockStatement st;
    // Three codes give IN (?, ?, ?). An empty list gets no IN, which PostgreSQL would reject as IN
    // (); the filters below then select alone.
    if (products && !products->isEmpty()) {
        // The products found and recounted just before: read by their code, not searched again.
        where << QStringLiteral("p.紙品代號 IN (%1)").arg(QStringList(products->size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (const QString& code : *products) st.params.push_back(code);
    }
    stockQueryProductConditions(f, where, st.params);
    stockQueryBalanceConditions(f, where, st.params);
    st.sql = QStringLiteral("SELECT p.紙品代號, p.紙品名稱, p.基重, p.長, p.寬, p.令重, p.庫存數量 AS 庫存, %1 AS 單位, p.廠牌, "
                            "w.倉別, COALESCE(w.庫存數量, 0) AS 倉別庫存, p.批號 "
                            "FROM 紙品資料 p LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號%2 "
                            "ORDER BY p.紙品代號, w.倉別")
                 .arg(kStockQueryUnit, stockQueryWhere(where));
    return st;
}

// The warehouse and sign filters take no part here. They test balances the recount may still
// change, so selecting by them first could miss a product.
QStringList StockQueryProducts(db::Connection& c, const StockQueryFilter& f)
{
    QStringList where;
    db::Params params;
    // An uncommon code or name reads the few products the lookups' search fragments name.
    for (const QString& text : {f.code.trimmed(), f.name.trimmed()})
        if (const QString found = ProductsContaining(c, text, QStringLiteral("p.紙品代號"), params); !found.isEmpty()) where << found;
    stockQueryProductConditions(f, where, params);
    QStringList out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT p.紙品代號 FROM 紙品資料 p%1 ORDER BY p.紙品代號").arg(stockQueryWhere(where)),
                                    params))
        out << r.text(0);
    return out;
}

std::optional<QStringList> RecountStockQueryProducts(db::Connection& c, const StockQueryFilter& f)
{
    StockRebuild what;
    const QStringList products = StockQueryProducts(c, f);
    // 300 products are recounted by their codes. With 301 the list stays unset, which stands for
    // every product, and StockQueryStatement then selects by the filters alone.
    if (products.size() <= kStockQueryScopeLimit) what.products = products;
    RebuildStockFromMovements(c, what);
    return what.products;
}

StockStatement StockListingStatement(const StockQueryFilter& f)
{
    // Each product once: its warehouse rows only decide whether it is listed, and only when a
    // condition names them (a product without any then fails it, as it would joined).
    QStringList where, balance;
    StockStatement st;
    stockQueryProductConditions(f, where, st.params);
    // Kept apart because these conditions go inside the EXISTS, whose placeholders come after
    // those of the product conditions.
    db::Params balanceParams;
    stockQueryBalanceConditions(f, balance, balanceParams);
    if (!balance.isEmpty()) {
        where << QStringLiteral("EXISTS (SELECT 1 FROM 紙品倉別 w WHERE w.紙品代號 = p.紙品代號 AND %1)")
                     .arg(balance.join(QStringLiteral(" AND ")));
        st.params.insert(st.params.end(), balanceParams.begin(), balanceParams.end());
    }
    // The stock is the product's total even under a warehouse filter: with 5 in one warehouse and
    // 3 in another, a search for the first still shows 8.
    st.sql = QStringLiteral("SELECT p.紙品代號, p.紙品名稱, p.基重, p.長, p.寬, p.令重, p.庫存數量, %1 AS 計價單位, p.廠牌, "
                            "p.進貨牌價 "
                            "FROM 紙品資料 p%2 "
                            "ORDER BY p.紙品代號")
                 .arg(kStockQueryUnit, stockQueryWhere(where));
    return st;
}

QString StockReamsSheetsCaption(double q)
{
    // From 0 up to but not including 1 there is no whole ream to name: 0.4 gives "200 張" and 0
    // gives "0 張".
    if (std::floor(q) == 0) return NumberToText(q * kSheetsPerReam) + QStringLiteral(" 張");
    const double reams = std::trunc(q);
    QString out = NumberToText(reams) + QStringLiteral(" 令");
    const double rest = q - reams;
    // 12.4 less 12 leaves slightly more than 0.4 in binary; rounding to four decimals before
    // multiplying by 500 gives a clean "12 令 200 張".
    if (rest != 0) out += QStringLiteral(" ") + NumberToText(RoundTo(rest, 4) * kSheetsPerReam) + QStringLiteral(" 張");
    return out;
}

double StockValueOf(double purchasePrice, double stock)
{
    return RoundTo(purchasePrice * stock, 0);
}

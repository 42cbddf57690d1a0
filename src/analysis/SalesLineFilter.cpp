/*
 * Composes SQL fragments that narrow an analysis to its sales lines, and appends the values for
 * their question marks to the caller's `params` in the order the marks appear. The marks are
 * positional, so fragments must be joined in the order their functions ran. One path filters a
 * single source by its own columns; the other names the joined tables, then their dates, then text
 * filters written against the aliases that join sets.
 */
#include "analysis/SalesLineFilter.h"
#include "common/core/Text.h"

QString ContainsCondition(const QString& text, const QStringList& columns, db::Params& params)
{
    if (text.isEmpty()) return {};
    QStringList parts;
    for (const QString& col : columns) {
        parts << col + QStringLiteral(" LIKE ? ESCAPE '!'");
        params.push_back(QLatin1Char('%') + LikeEscaped(text) + QLatin1Char('%'));
    }
    // The parentheses hold the ORs together: without them a match on the second column would let a
    // row past the conditions before it.
    return QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString SalesLineConditions(const SalesLineFilter& f, db::Params& params, const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString sql = QStringLiteral(" AND %1銷貨日期 BETWEEN ? AND ?").arg(a);
    params.push_back(f.dateFrom);
    params.push_back(f.dateTo);
    auto contains = [&](const QString& text, const QStringList& columns) {
        QStringList named;
        for (const QString& col : columns) named << a + col;
        sql += ContainsCondition(text, named, params);
    };
    contains(f.customer, {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")});
    contains(f.salesman, {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")});
    contains(f.category, {QStringLiteral("類別")});
    contains(f.productCode, {QStringLiteral("紙品代號")});
    contains(f.productName, {QStringLiteral("紙品名稱")});
    return sql;
}

QString PricedLinesFrom(bool bySale, bool withCustomer)
{
    QString sql = bySale ? QStringLiteral("FROM 銷貨資料 s JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 JOIN 銷貨出庫資料 o ON o.出庫單號 = d.出庫單號 ")
                         : QStringLiteral("FROM 銷貨出庫資料 o JOIN 銷貨出庫明細 d ON d.出庫單號 = o.出庫單號 "
                                          "LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 ");
    if (withCustomer) sql += QStringLiteral("LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號 ");
    // The text ends in a bare WHERE, so the condition of PricedLinesDated, which has no leading
    // AND, has to come next.
    return sql + QStringLiteral("LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE ");
}

QString PricedLinesDated(bool bySale, const QString& from, const QString& to, db::Params& params)
{
    params.push_back(from);
    params.push_back(to);
    // After the LEFT JOIN a null sale date covers an undated sale and a missing one alike, so no
    // line falls under both readings.
    return bySale ? QStringLiteral("s.銷貨日期 BETWEEN ? AND ?") : QStringLiteral("s.銷貨日期 IS NULL AND o.出庫日期 BETWEEN ? AND ?");
}

QString PricedLineConditions(const SalesLineFilter& f, db::Params& params)
{
    QString sql = ContainsCondition(f.customer, {QStringLiteral("o.客戶代號"), QStringLiteral("COALESCE(k.客戶簡稱, o.客戶簡稱)")}, params);
    sql += ContainsCondition(f.salesman, {QStringLiteral("COALESCE(s.業務員代號, k.業務員代號)"), QStringLiteral("COALESCE(s.業務員名稱, k.業務員名稱)")},
                             params);
    sql += ContainsCondition(f.category, {QStringLiteral("p.類別")}, params);
    sql += ContainsCondition(f.productCode, {QStringLiteral("d.紙品代號")}, params);
    sql += ContainsCondition(f.productName, {QStringLiteral("d.紙品名稱")}, params);
    return sql;
}

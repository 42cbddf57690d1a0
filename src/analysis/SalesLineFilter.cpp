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

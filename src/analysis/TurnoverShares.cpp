#include "analysis/TurnoverShares.h"
#include "common/core/Text.h"
#include <cmath>

namespace {

// A sum of amounts as its decimals give it: documents cancelling out sum to 0, not to the noise the
// doubles leave, which would list the party and rank it by that noise.
QString summed(db::Engine engine, const QString& amount) { return db::roundedAggregateSql(engine, QStringLiteral("SUM(%1)").arg(amount), 6); }

// The billed documents of the months with their customer: the rows 每月請款 sums per customer and
// month, summed here straight from the documents (o) and the customer data (c); `prefix`: the
// salesman text matches the beginning only. The documents are summed by their customer's code
// before the customer data is joined to the sums (a code names one customer): the documents are
// grouped by one short key and the customers joined once a customer instead of once a document;
// per salesman those sums are summed again, unrounded. 總計 is a money column, a number or null on
// both engines: summed as it is (a customer whose documents are all null nets to nothing and is left
// out as one netting to 0 is). The server keeps the sums apart (OFFSET 0): the test of the sum,
// moved into the grouping, would round it again.
QString selection(db::Engine engine, const TurnoverShareRequest& r, bool perSalesman, db::Params& params)
{
    params = {r.monthFrom, r.monthTo};
    QString sql = QStringLiteral(" FROM (SELECT 客戶代號, %1 AS 合計 FROM 銷貨出庫資料 WHERE 請款年月 BETWEEN ? AND ? AND 客戶代號 IS NOT NULL "
                                 "GROUP BY 客戶代號%2) o LEFT JOIN 客戶資料 c ON c.客戶代號 = o.客戶代號")
                      .arg(perSalesman ? QStringLiteral("SUM(總計)") : summed(engine, QStringLiteral("總計")),
                           engine == db::Engine::Postgres ? QStringLiteral(" OFFSET 0") : QString());
    QStringList conditions;
    if (!perSalesman) conditions << QStringLiteral("o.合計 <> 0");
    auto match = [&](const QString& text, const char* code, const char* name, bool prefix) {
        if (text.isEmpty()) return;
        const QString pattern = (prefix ? QString() : QStringLiteral("%")) + LikeEscaped(text) + QLatin1Char('%');
        conditions << QStringLiteral("(%1 LIKE ? ESCAPE '!' OR %2 LIKE ? ESCAPE '!')").arg(QString::fromUtf8(code), QString::fromUtf8(name));
        params.push_back(pattern);
        params.push_back(pattern);
    };
    match(r.customer, "o.客戶代號", "c.客戶簡稱", false);
    match(r.salesman, "c.業務員代號", "c.業務員名稱", perSalesman);
    return conditions.isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

TurnoverShares read(db::Connection& c, const TurnoverShareRequest& r, bool perSalesman)
{
    db::Params params;
    const QString where = selection(c.engine(), r, perSalesman, params);
    const QString salesmanSum = summed(c.engine(), QStringLiteral("o.合計"));
    // Customers without a salesman make a line of their own; one code copied under two names two.
    const QString salesmanOrder = db::nullsAsEmbedded({QStringLiteral("c.業務員代號"), QStringLiteral("c.業務員名稱")}, c.engine());
    TurnoverShares s;
    // One read: the groups left out net to 0, so the lines' sum is the total of every selected row.
    // Planned for its months each time: a plan kept for any range guesses the documents of a range
    // (a twentieth of a year's) and sizes its grouping for them.
    const QString sql = perSalesman ? QStringLiteral("SELECT c.業務員代號, c.業務員名稱, %1 AS 合計").arg(salesmanSum) + where +
                                          QStringLiteral(" GROUP BY c.業務員代號, c.業務員名稱 HAVING %1 <> 0 "
                                                         "ORDER BY %1 DESC, %2").arg(salesmanSum, salesmanOrder)
                                    : QStringLiteral("SELECT o.客戶代號, c.客戶簡稱, c.電話1, c.業務員代號, c.業務員名稱, o.合計") + where +
                                          QStringLiteral(" ORDER BY o.合計 DESC, o.客戶代號");
    const db::Rows rows = c.queryPlannedEachRun(sql, params);
    const int amount = perSalesman ? 2 : 5;
    for (const db::Row& row : rows) s.total += row.number(amount);
    s.total = SumWithoutNoise(s.total);   // amounts cancelling out total 0, which every share divides by
    s.lines.reserve(rows.size());
    int rank = 0;
    double previous = 0;
    for (const db::Row& row : rows) {
        TurnoverShareLine l;
        if (perSalesman) {
            l.salesmanCode = row.text(0);
            l.salesmanName = row.text(1);
        } else {
            l.customerCode = row.text(0);
            l.customerName = row.text(1);
            l.phone = row.text(2);
            l.salesmanCode = row.text(3);
            l.salesmanName = row.text(4);
        }
        l.amount = row.number(amount);
        if (rank == 0 || perSalesman || l.amount < previous) ++rank;
        previous = l.amount;
        l.rank = rank;
        l.share = TurnoverShareText(l.amount, s.total);
        s.lines.push_back(std::move(l));
    }
    return s;
}

} // namespace

QString TurnoverShareText(double amount, double total)
{
    if (total == 0) return QStringLiteral("0");
    // The pattern "0.00": below a thousand percent its text is the grouped one (rounded alike, no
    // "-0.00"), written without reading the pattern at every line; a share past it (a total brought
    // low by returns) is not grouped.
    const double share = amount / total * 100;
    return std::abs(share) < 999.995 ? FormatGrouped(share, 2) : db::jetFormat(share, QStringLiteral("0.00"));
}

TurnoverShares ReadCustomerTurnoverShares(db::Connection& c, const TurnoverShareRequest& r) { return read(c, r, false); }

TurnoverShares ReadSalesmanTurnoverShares(db::Connection& c, const TurnoverShareRequest& r) { return read(c, r, true); }

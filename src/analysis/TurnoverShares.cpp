#include "analysis/TurnoverShares.h"
#include "common/core/Text.h"

namespace {

// The selection of 每月請款 rows; `prefix`: the salesman text matches the beginning only.
QString selection(const TurnoverShareRequest& r, bool salesmanPrefix, db::Params& params)
{
    QString sql = QStringLiteral(" WHERE 請款年月 BETWEEN ? AND ?");
    params = {r.monthFrom, r.monthTo};
    auto match = [&](const QString& text, const char* code, const char* name, bool prefix) {
        if (text.isEmpty()) return;
        const QString pattern = (prefix ? QString() : QStringLiteral("%")) + LikeEscaped(text) + QLatin1Char('%');
        sql += QStringLiteral(" AND (%1 LIKE ? ESCAPE '!' OR %2 LIKE ? ESCAPE '!')").arg(QString::fromUtf8(code), QString::fromUtf8(name));
        params.push_back(pattern);
        params.push_back(pattern);
    };
    match(r.customer, "客戶代號", "客戶簡稱", false);
    match(r.salesman, "業務員代號", "業務員名稱", salesmanPrefix);
    return sql;
}

TurnoverShares read(db::Connection& c, const TurnoverShareRequest& r, bool perSalesman)
{
    db::Params params;
    const QString where = selection(r, perSalesman, params);
    TurnoverShares s;
    s.total = c.scalar(QStringLiteral("SELECT SUM(合計) FROM 每月請款") + where, params).toDouble();
    const QString keys = perSalesman ? QStringLiteral("業務員代號, 業務員名稱")
                                     : QStringLiteral("客戶代號, 客戶簡稱, 電話1, 業務員代號, 業務員名稱");
    const QString order = perSalesman ? QStringLiteral("業務員代號") : QStringLiteral("客戶代號");
    const db::Rows rows = c.query(QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(合計) AS 合計 FROM 每月請款") + where +
                                      QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" HAVING SUM(合計) <> 0 ORDER BY SUM(合計) DESC, ") + order,
                                  params);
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
        l.amount = row.number(QStringLiteral("合計"));
        if (rank == 0 || perSalesman || l.amount < previous) ++rank;
        previous = l.amount;
        l.rank = rank;
        l.share = TurnoverShareText(l.amount, s.total);
        s.lines.push_back(l);
    }
    return s;
}

} // namespace

QString TurnoverShareText(double amount, double total)
{
    if (total == 0) return QStringLiteral("0");
    return db::jetFormat(amount / total * 100, QStringLiteral("0.00"));
}

TurnoverShares ReadCustomerTurnoverShares(db::Connection& c, const TurnoverShareRequest& r) { return read(c, r, false); }

TurnoverShares ReadSalesmanTurnoverShares(db::Connection& c, const TurnoverShareRequest& r) { return read(c, r, true); }

#include "invoicing/PeriodRegister.h"
#include "common/core/WorkTable.h"
#include <cmath>

QString NextInvoiceNumber(const QString& number)
{
    const qlonglong next = number.mid(2).toLongLong() + 1;
    return number.left(2) + QStringLiteral("%1").arg(next, 8, 10, QLatin1Char('0'));
}

namespace {

double whole(double v) { return std::round(v); }   // halves away from zero

} // namespace

std::vector<RangeUsage> FillPeriodRegister(db::Connection& c, const QString& period)
{
    const QString p = period.trimmed();
    db::Transaction tx(c);
    ClearWorkTable(c, QStringLiteral("發票明細表"));
    InsertWorkRow(c, QStringLiteral("發票明細表"), {{QStringLiteral("年"), p.left(3)},
                                                   {QStringLiteral("月份"), p.mid(3, 2) + QLatin1Char('-') + p.right(2)}});
    ClearWorkTable(c, QStringLiteral("發票列印作業報表"));
    const db::Rows ranges =
        c.query(QStringLiteral("SELECT 發票號碼 FROM 發票月份資料 WHERE 發票月份 = ? ORDER BY 發票號碼"), {p});
    std::vector<RangeUsage> usage;
    const QString session = WorkSessionKey();
    for (const db::Row& range : ranges) {
        RangeUsage u;
        QStringList numbers;
        QString n = range.text(0).trimmed();
        for (int i = 0; i < 250; ++i, n = NextInvoiceNumber(n)) numbers << n;
        // The range's invoices in one read.
        db::Params params(numbers.begin(), numbers.end());
        QString marks = QStringLiteral("?");
        for (int i = 1; i < numbers.size(); ++i) marks += QStringLiteral(",?");
        const db::Rows found = c.query(QStringLiteral("SELECT 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, 課稅別, 合計, 稅額, 總計 "
                                                      "FROM 發票列印作業 WHERE 發票號碼 IN (") + marks + QLatin1Char(')'),
                                       params);
        QHash<QString, const db::Row*> byNumber;
        for (const db::Row& r : found) byNumber.insert(r.text(0).trimmed(), &r);
        // The range's rows: on the server a few statements of many rows each (within its limit of bound
        // values), on the embedded engine one prepared statement run per row.
        const QString insert = QStringLiteral("INSERT INTO 發票列印作業報表 (工作站, 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, "
                                              "課稅別, 合計, 稅額, 總計) VALUES ");
        const int rowsPerInsert = c.engine() == db::Engine::Postgres ? 90 : 1;
        QString sql;
        db::Params values;
        std::vector<db::Command> singles;
        int rows = 0;
        const auto flush = [&] {
            if (rows == 0) return;
            if (rowsPerInsert == 1) singles.push_back({insert + sql, values});
            else c.exec(insert + sql, values);
            sql.clear();
            values.clear();
            rows = 0;
        };
        for (const QString& number : numbers) {
            if (rows == rowsPerInsert) flush();
            sql += rows++ == 0 ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const db::Row* r = byNumber.value(number);
            if (!r) {
                values.insert(values.end(), {session, number, QStringLiteral("9999999"), QString(), p, QString(), QString(), QString(),
                                             QVariant(), QVariant(), QVariant()});
                ++u.blankCount;
                continue;
            }
            const QString voided = r->text(QStringLiteral("作廢")).trimmed(), kind = r->text(QStringLiteral("課稅別")).trimmed();
            const double net = r->number(QStringLiteral("合計")), tax = r->number(QStringLiteral("稅額")),
                         total = r->number(QStringLiteral("總計"));
            values.insert(values.end(), {session, number, r->text(QStringLiteral("建檔日期")).trimmed(), r->text(QStringLiteral("建檔時間")).trimmed(),
                                         r->text(QStringLiteral("發票月份")).trimmed(), r->text(QStringLiteral("客戶代號")).trimmed(), voided, kind,
                                         net, tax, total});
            if (voided == QLatin1String("Y")) {
                ++u.voidCount;
            } else if (voided == QLatin1String("N")) {
                if (kind == QStringLiteral("應稅")) {
                    ++u.taxableCount;
                    u.taxableTotal += whole(total);
                    u.taxableNet += whole(net);
                    u.taxableTax += whole(tax);
                } else if (kind == QStringLiteral("零稅率")) {
                    ++u.zeroRatedCount;
                    u.zeroRatedNet += whole(net);
                } else if (kind == QStringLiteral("免稅")) {
                    ++u.exemptCount;
                    u.exemptNet += whole(net);
                }
            }
        }
        flush();
        c.execAll(singles);
        usage.push_back(u);
    }
    tx.commit();
    return usage;
}

report::Array2D ReadPeriodRegister(db::Connection& c, const QString& period)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT r.發票號碼, r.發票月份, k.統一編號, r.作廢, r.課稅別, r.稅額, r.合計, r.總計, r.建檔日期 "
                                                 "FROM 發票列印作業報表 r LEFT JOIN 客戶資料 k ON k.客戶代號 = r.客戶代號 WHERE ") +
                                      WorkRowsCondition(QStringLiteral("r")) + QStringLiteral(" AND r.發票月份 = ? ORDER BY r.發票號碼"),
                                  {WorkSessionKey(), period.trimmed()});
    report::Array2D a(9);
    for (int col = 0; col < 9; ++col) {
        a[size_t(col)].reserve(size_t(rows.size()));
        for (const db::Row& r : rows) a[size_t(col)].push_back(r[col]);
    }
    return a;
}

RegisterCompany ReadRegisterCompany(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 公司名稱, 統一編號, 稅籍號碼 FROM 公司基本資料"));
    if (rows.empty()) return {};
    return {rows.front().text(0).trimmed(), rows.front().text(1).trimmed(), rows.front().text(2).trimmed()};
}

#pragma once
// Small in-memory record sets for the report engine tests.
#include "report/Report.h"
#include "TestText.h"


namespace rtest {

// Rows from column names and records (one inner vector per record).
inline db::Rows makeRows(const QStringList& columns, const std::vector<std::vector<QVariant>>& records)
{
    auto cols = std::make_shared<QStringList>(columns);
    std::vector<db::Row> rows;
    for (const auto& r : records) rows.emplace_back(cols, r);
    return db::Rows(cols, std::move(rows));
}

// 100 records in three groups: 類別 A (30), B (45), C (25); 代號 "R001".. "R100"; 金額 = 1..100.
inline db::Rows hundredRows()
{
    std::vector<std::vector<QVariant>> recs;
    for (int i = 1; i <= 100; ++i) {
        const QString cat = i <= 30 ? QStringLiteral("A") : i <= 75 ? QStringLiteral("B") : QStringLiteral("C");
        recs.push_back({cat, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), double(i)});
    }
    return makeRows({QStringLiteral("類別"), QStringLiteral("代號"), QStringLiteral("金額")}, recs);
}

// Records (類別, 代號, 金額) for small cases.
inline db::Rows catRows(const std::vector<std::pair<QString, double>>& cats)
{
    std::vector<std::vector<QVariant>> recs;
    int n = 0;
    for (const auto& [cat, amount] : cats) recs.push_back({cat, QStringLiteral("R%1").arg(++n), amount});
    return makeRows({QStringLiteral("類別"), QStringLiteral("代號"), QStringLiteral("金額")}, recs);
}

} // namespace rtest

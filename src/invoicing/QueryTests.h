#pragma once
// The conditions of the register and allowance query pages, joined by AND with their parameters:
// nothing typed adds no condition, save that an option on the lines still needs a line.
#include "common/core/Text.h"
#include "db/Database.h"
#include <QStringList>

struct QueryTests {
    explicit QueryTests(const QString& typed) : text(typed), pattern(QStringLiteral("%") + LikeEscaped(typed) + QStringLiteral("%")) {}

    // `condition` with the contains pattern bound `times` times.
    void contains(const QString& condition, int times, bool onLines = false)
    {
        if (text.isEmpty()) {
            if (onLines) where << QStringLiteral("d.單號 IS NOT NULL");
            return;
        }
        where << condition;
        for (int i = 0; i < times; ++i) params.push_back(pattern);
    }
    // `column` from `from` to `to`, both included.
    void dated(const QString& column, const QString& from, const QString& to)
    {
        where << QStringLiteral("%1 >= ? AND %1 <= ?").arg(column);
        params.push_back(from);
        params.push_back(to);
    }
    QString whereClause() const { return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")); }

    QString text, pattern;
    QStringList where;
    db::Params params;
};

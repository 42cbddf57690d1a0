#pragma once
// Search fragments, the contains-indexes of the lookups: for each position of a text, the
// characters starting there, at most `length` of them, ASCII letters upper-cased. A text contained
// in the searched one begins one of its fragments (and so does each window of a longer text). The
// product lookups keep them in 紙品搜尋片段.
#include "db/Database.h"
#include <QStringList>

namespace db {

// A select of one column `f`: the fragments of the texts `texts` (SQL expressions of one row, NULL
// ones giving none), each once. Usable inside a trigger on both engines.
inline QString TextFragmentsSql(Engine engine, const QStringList& texts, int length)
{
    const QString n = QString::number(length);
    if (engine == Engine::Postgres) {
        QStringList values;
        for (const QString& t : texts) values << QStringLiteral("(%1)").arg(t);
        return QStringLiteral("SELECT DISTINCT substr(upper(t.s COLLATE \"C\"), n.i, %1) AS f FROM (VALUES %2) t(s), "
                              "generate_series(1, length(t.s)) n(i)")
            .arg(n, values.join(QStringLiteral(", ")));
    }
    // No CTE in an SQLite trigger: positions 1..256 as sixteens and ones, walked only as far as the text goes.
    QStringList sixteens, ones, selects;
    for (int i = 0; i < 16; ++i) {
        sixteens << QStringLiteral("SELECT %1 AS i").arg(i * 16);
        ones << QStringLiteral("SELECT %1 AS i").arg(i + 1);
    }
    for (const QString& t : texts) selects << QStringLiteral("SELECT %1 AS s").arg(t);
    return QStringLiteral("SELECT DISTINCT substr(upper(t.s), a.i + b.i, %1) AS f "
                          "FROM (%2) t, (%3) a, (%4) b "
                          "WHERE a.i < length(t.s) AND a.i + b.i <= length(t.s)")
        .arg(n, selects.join(QStringLiteral(" UNION ALL ")), sixteens.join(QStringLiteral(" UNION ALL ")),
             ones.join(QStringLiteral(" UNION ALL ")));
}

// The script of the triggers that keep `fragments` (片段, key) with each insert, delete and change of
// `columns` (the key first, then the further texts searched) in `table`. Each statement finds its
// rows by the key (fragment, key), whatever the table holds.
inline QString FragmentTriggersSql(Engine e, const QString& fragments, const QString& table, const QStringList& columns, int length)
{
    const QString key = columns.front();
    auto of = [&](const char* row) {
        QStringList texts;
        for (const QString& col : columns) texts << QStringLiteral("%1.%2").arg(QLatin1String(row), col);
        return TextFragmentsSql(e, texts, length);
    };
    const QString remove = QStringLiteral("DELETE FROM %1 WHERE %2 = OLD.%2 AND 片段 %3")
                               .arg(fragments, key, (e == Engine::Postgres ? QStringLiteral("= ANY (ARRAY(%1))") : QStringLiteral("IN (%1)")).arg(of("OLD")));
    const QString add = QStringLiteral("INSERT %1 INTO %2 (片段, %3) SELECT q.f, NEW.%3 FROM (%4) q WHERE q.f IS NOT NULL %5")
                            .arg(e == Engine::Postgres ? QString() : QStringLiteral("OR IGNORE"), fragments, key, of("NEW"),
                                 e == Engine::Postgres ? QStringLiteral("ON CONFLICT DO NOTHING") : QString());
    const QString watched = columns.join(QStringLiteral(", "));
    if (e == Engine::Postgres)
        return QStringLiteral("CREATE OR REPLACE FUNCTION %1_更新() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  IF TG_OP <> 'INSERT' THEN %2; END IF;\n"
                              "  IF TG_OP <> 'DELETE' THEN %3; END IF;\n"
                              "  RETURN NULL;\n"
                              "END $$;\n"
                              "CREATE TRIGGER %1_更新 AFTER INSERT OR DELETE OR UPDATE OF %4 ON %5 FOR EACH ROW EXECUTE FUNCTION %1_更新()")
            .arg(fragments, remove, add, watched, table);
    return QStringLiteral("CREATE TRIGGER %1_新增 AFTER INSERT ON %5 BEGIN %3; END;\n"
                          "CREATE TRIGGER %1_刪除 AFTER DELETE ON %5 BEGIN %2; END;\n"
                          "CREATE TRIGGER %1_修改 AFTER UPDATE OF %4 ON %5 BEGIN %2; %3; END;")
        .arg(fragments, remove, add, watched, table);
}

// The statement that writes the fragments of every row of `table` into `fragments` (片段, key):
// `columns` the key first, then the further texts searched.
inline QString FragmentFillSql(Engine e, const QString& fragments, const QString& table, const QStringList& columns, int length)
{
    const QString key = columns.front();
    QStringList texts, lengths;
    for (const QString& col : columns) {
        texts << QStringLiteral("SELECT %1 AS k, %2 AS s FROM %3").arg(key, col, table);
        lengths << QStringLiteral("COALESCE(MAX(length(%1)), 0)").arg(col);
    }
    const QString rows = texts.join(QStringLiteral(" UNION ALL "));
    const QString each =
        e == Engine::Postgres
            ? QStringLiteral("SELECT DISTINCT substr(upper(t.s COLLATE \"C\"), n.i, %1) AS f, t.k FROM (%2) t, generate_series(1, length(t.s)) n(i)")
                  .arg(length)
                  .arg(rows)
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < (SELECT MAX(%1, 0) FROM %2)) "
                             "SELECT DISTINCT substr(upper(t.s), n.i, %3) AS f, t.k FROM (%4) t, n WHERE n.i <= length(t.s)")
                  .arg(lengths.join(QStringLiteral(", ")), table)
                  .arg(length)
                  .arg(rows);
    return QStringLiteral("INSERT INTO %1 (片段, %2) SELECT q.f, q.k FROM (%3) q WHERE q.f IS NOT NULL ORDER BY 1, 2").arg(fragments, key, each);
}

// The first text above every text that begins with `t` (its last character one up): fragments
// beginning with `t` lie in [t, FragmentEnd(t)).
inline QString FragmentEnd(QString t)
{
    if (!t.isEmpty()) t.back() = QChar(t.back().unicode() + 1);
    return t;
}

} // namespace db

#include "db/AccountMonths.h"
#include "db/BookEntries.h"
#include "db/Table.h"
#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace db {

namespace {

// A side's entry as one row of the month sums: account, month, signed amounts and count.
QString entryColumns(const BookEntrySide& s, int sign)
{
    auto signed_ = [sign](const QString& v) { return sign < 0 ? QStringLiteral("-(%1)").arg(v) : v; };
    return QStringLiteral("%1 AS 會計科目, substr(%2, 1, 5) AS 年月, %3 AS dr, %4 AS cr, %5 AS n")
        .arg(s.account, s.date, signed_(s.debit), signed_(s.credit), QString::number(sign));
}

QString dated(const BookEntrySide& s) { return s.date + QStringLiteral(" IS NOT NULL"); }

const QRegularExpression& columnReference()
{
    static const QRegularExpression ref(QStringLiteral("(?<![\\w.])(\\w+)\\.(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    return ref;
}

// The columns of `alias` ("d" the line, "h" the header) that `parts` of a side read.
QStringList columnsRead(const QStringList& parts, const QString& alias)
{
    QStringList out;
    for (const QString& part : parts) {
        for (auto it = columnReference().globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == alias && !out.contains(m.captured(2))) out << m.captured(2);
        }
    }
    return out;
}

// The columns of `alias` a side reads to give its entry.
QStringList readColumns(const BookEntrySide& s, const QString& alias)
{
    return columnsRead({s.from, s.account, s.date, s.debit, s.credit, s.condition}, alias);
}

// `expr` with the columns of `alias` read from the trigger's row `row` (NEW or OLD).
QString ofRow(const QString& expr, const QString& alias, const QString& row)
{
    QString out;
    qsizetype from = 0;
    for (auto it = columnReference().globalMatch(expr); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) != alias) continue;
        out += expr.mid(from, m.capturedStart() - from) + row + QLatin1Char('.') + m.captured(2);
        from = m.capturedEnd();
    }
    return out + expr.mid(from);
}

// A side's line and header tables, from "<lines> d JOIN <header> h ON ...".
QString lineTable(const BookEntrySide& s) { return s.from.section(QLatin1Char(' '), 0, 0); }
QString headerTable(const BookEntrySide& s) { return s.from.section(QLatin1Char(' '), 3, 3); }

// The side read with one of its tables replaced by the trigger's row `row` (NEW or OLD).
QString fromRow(const BookEntrySide& s, const QString& alias, const QString& row)
{
    QStringList columns;
    for (const QString& c : readColumns(s, alias)) columns << QStringLiteral("%1.%2 AS %2").arg(row, c);
    const QString derived = QStringLiteral("(SELECT %1) %2").arg(columns.join(QStringLiteral(", ")), alias);
    QString from = s.from;
    const QString table = alias == QLatin1String("d") ? lineTable(s) : headerTable(s);
    return from.replace(table + QLatin1Char(' ') + alias + QLatin1Char(' '), derived + QLatin1Char(' '));
}

// The entries the trigger's row gives or gave: `changes` lists (row, sign) pairs.
QString rowEntries(const std::vector<const BookEntrySide*>& sides, const QString& alias,
                   const std::vector<std::pair<QString, int>>& changes)
{
    QStringList arms;
    for (const auto& [row, sign] : changes)
        for (const BookEntrySide* s : sides) {
            QString where = dated(*s);
            if (!s->condition.isEmpty()) where += QStringLiteral(" AND ") + s->condition;
            arms << QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(entryColumns(*s, sign), fromRow(*s, alias, row), where);
        }
    return arms.join(QStringLiteral(" UNION ALL "));
}

// The entries of a statement's rows before (`before`, taken away) and after it (`after`, added), read
// from its transition tables in place of the line table. Each side's rows are summed by what places
// their entries (the voucher, the account) before the headers are read: a voucher whose side the
// statement left as it was gives nothing, and the others are read once each.
QString statementEntries(const std::vector<const BookEntrySide*>& sides, const QString& before, const QString& after)
{
    QStringList arms;
    const QString d = QStringLiteral("d"), g = QStringLiteral("g");
    for (const BookEntrySide* s : sides) {
        const QStringList keys = columnsRead({s->link, s->account, s->date, s->condition}, d);
        QStringList keyed;
        for (const QString& k : keys) keyed << QStringLiteral("d.%1 AS %1").arg(k);
        QStringList rows;
        for (const auto& [table, sign] : {std::pair{before, -1}, std::pair{after, 1}}) {
            auto signed_ = [sign](const QString& v) { return sign < 0 ? QStringLiteral("-(%1)").arg(v) : v; };
            rows << QStringLiteral("SELECT %1, %2 AS dr, %3 AS cr, %4 AS n FROM %5 d%6")
                        .arg(keyed.join(QStringLiteral(", ")), signed_(s->debit), signed_(s->credit), QString::number(sign), table,
                             s->condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s->condition);
        }
        const QString moved = QStringLiteral("SELECT %1, SUM(u.dr) AS dr, SUM(u.cr) AS cr, SUM(u.n) AS n FROM (%2) u GROUP BY %1 "
                                             "HAVING SUM(u.dr) <> 0 OR SUM(u.cr) <> 0 OR SUM(u.n) <> 0")
                                  .arg(keys.join(QStringLiteral(", ")), rows.join(QStringLiteral(" UNION ALL ")));
        arms << QStringLiteral("SELECT %1 AS 會計科目, substr(%2, 1, 5) AS 年月, g.dr AS dr, g.cr AS cr, g.n AS n FROM (%3) g JOIN %4 h ON %5 WHERE %6")
                    .arg(ofRow(s->account, d, g), s->date, moved, s->header, ofRow(s->link, d, g), dated(*s));
    }
    return arms.join(QStringLiteral(" UNION ALL "));
}

// Some amount of the statement's rows, before or after, is absurd (hugeChange), whether or not its
// entry counts: the line's own columns only, without its header.
QString hugeInStatement(const std::vector<const BookEntrySide*>& sides, const QString& before, const QString& after)
{
    QStringList amounts;
    for (const BookEntrySide* s : sides)
        for (const QString& amount : {s->debit, s->credit})
            if (!columnsRead({amount}, QStringLiteral("d")).isEmpty() && !amounts.contains(QStringLiteral("ABS(%1) >= 1e12").arg(amount)))
                amounts << QStringLiteral("ABS(%1) >= 1e12").arg(amount);
    if (amounts.isEmpty()) return QStringLiteral("false");
    const QString any = amounts.join(QStringLiteral(" OR "));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 d WHERE %3) OR EXISTS (SELECT 1 FROM %2 d WHERE %3)").arg(before, after, any);
}

// The statement trigger's variables: the months its write left without entries.
QString emptiedAccounts() { return QStringLiteral("空月科目"); }
QString emptiedMonths() { return QStringLiteral("空月年月"); }

// What a trigger's changes do to the kept months: a month comes when it gains entries, goes when it
// has none left.
struct Change {
    QString rows;        // the changes: 會計科目, 年月, dr, cr, n
    bool adds, removes;  // some rows add entries / take them away
    bool statement = false;   // a whole statement's rows before and after: a month they leave as it was is not written
};

// Amounts from this size on may absorb the smaller ones of their month when added up: the months
// of a change holding one are summed afresh from their entries instead.
QString hugeChange(const QString& rows)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM (%1) x WHERE ABS(x.dr) >= 1e12 OR ABS(x.cr) >= 1e12)").arg(rows);
}

// The embedded engine's triggers' changes, between two of their statements (empty otherwise).
const QString kChangeTable = QStringLiteral("會計科目月計_異動");

QString resumMonths(const QString& rows)
{
    const QString of = QStringLiteral("EXISTS (SELECT 1 FROM (%1) x WHERE x.會計科目 = %2.會計科目 AND x.年月 = %2.年月)");
    const QString arms = BookEntryArms([](const BookEntrySide& s) { return entryColumns(s, 1); },
                                       [&](const BookEntrySide& s) {
                                           return dated(s) + QStringLiteral(" AND %1 IN (SELECT x.會計科目 FROM (%2) x)").arg(s.account, rows);
                                       });
    return QStringLiteral("DELETE FROM 會計科目月計 WHERE 會計科目 IN (SELECT x.會計科目 FROM (%4) x) AND %1;\n"
                          "INSERT INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) SELECT e.會計科目, e.年月, SUM(e.dr), SUM(e.cr), SUM(e.n) "
                          "FROM (%2) e WHERE %3 GROUP BY e.會計科目, e.年月")
        .arg(of.arg(rows, QStringLiteral("會計科目月計")), arms, of.arg(rows, QStringLiteral("e")), rows);
}

// The embedded engine's change of one entry (`entry`: at most one row) in its month, found through
// the month's key: the month written with the change added (added when missing), then removed when
// `removes` leaves it without entries.
QString moveMonth(const QString& entry, bool removes)
{
    QString out = QStringLiteral("INSERT OR REPLACE INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) SELECT x.會計科目, x.年月, "
                                 "COALESCE(k.借方金額, 0) + x.dr, COALESCE(k.貸方金額, 0) + x.cr, COALESCE(k.筆數, 0) + x.n FROM (%1) x "
                                 "LEFT JOIN 會計科目月計 k ON k.會計科目 = x.會計科目 AND k.年月 = x.年月")
                      .arg(entry);
    if (removes)
        out += QStringLiteral(";\nDELETE FROM 會計科目月計 WHERE 筆數 <= 0 AND 會計科目 = (SELECT x.會計科目 FROM (%1) x) AND 年月 = "
                              "(SELECT x.年月 FROM (%1) x)")
                   .arg(entry);
    return out;
}

QString applyChanges(const Change& ch, Engine e)
{
    const QString missing = QStringLiteral("NOT EXISTS (SELECT 1 FROM 會計科目月計 k WHERE k.會計科目 = x.會計科目 AND k.年月 = x.年月)");
    QStringList out;
    if (e == Engine::Postgres) {
        // A month taken below what it held is added first and removed with the empty ones.
        const QString upsert = QStringLiteral("INSERT INTO 會計科目月計 AS k (會計科目, 年月, 借方金額, 貸方金額, 筆數) "
                                              "SELECT x.會計科目, x.年月, SUM(x.dr), SUM(x.cr), SUM(x.n) FROM (%1) x GROUP BY x.會計科目, x.年月%2 "
                                              "ON CONFLICT (會計科目, 年月) DO UPDATE SET 借方金額 = k.借方金額 + EXCLUDED.借方金額, "
                                              "貸方金額 = k.貸方金額 + EXCLUDED.貸方金額, 筆數 = k.筆數 + EXCLUDED.筆數")
                                   .arg(ch.rows, ch.statement ? QStringLiteral(" HAVING SUM(x.dr) <> 0 OR SUM(x.cr) <> 0 OR SUM(x.n) <> 0") : QString());
        if (ch.statement) {
            // The months the write left empty are told by the write itself (into the function's
            // variables), so that neither the statement's changes nor the month sums are read again.
            out << QStringLiteral("WITH 寫入 AS (%1 RETURNING k.會計科目, k.年月, k.筆數) "
                                  "SELECT array_agg(會計科目), array_agg(年月) INTO %2, %3 FROM 寫入 WHERE 筆數 <= 0")
                       .arg(upsert, emptiedAccounts(), emptiedMonths())
                << QStringLiteral("IF %1 IS NOT NULL THEN DELETE FROM 會計科目月計 WHERE 筆數 <= 0 AND (會計科目, 年月) IN "
                                  "(SELECT * FROM unnest(%1, %2)); END IF")
                       .arg(emptiedAccounts(), emptiedMonths());
            return out.join(QStringLiteral(";\n"));
        }
        out << upsert;
        if (ch.removes)
            out << QStringLiteral("DELETE FROM 會計科目月計 WHERE 筆數 <= 0 AND (會計科目, 年月) IN (SELECT x.會計科目, x.年月 FROM (%1) x)").arg(ch.rows);
        return out.join(QStringLiteral(";\n"));
    }
    const QString months = QStringLiteral("會計科目 IN (SELECT x.會計科目 FROM (%1) x) AND 年月 IN (SELECT x.年月 FROM (%1) x)").arg(ch.rows);
    const auto plus = [&](const char* change) {
        return QStringLiteral("COALESCE((SELECT SUM(x.%1) FROM (%2) x WHERE x.會計科目 = 會計科目月計.會計科目 AND x.年月 = 會計科目月計.年月), 0)")
            .arg(QString::fromUtf8(change), ch.rows);
    };
    if (ch.adds)
        out << QStringLiteral("INSERT INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) SELECT DISTINCT x.會計科目, x.年月, 0, 0, 0 "
                              "FROM (%1) x WHERE x.n > 0 AND %2")
                   .arg(ch.rows, missing);
    out << QStringLiteral("UPDATE 會計科目月計 SET 借方金額 = 借方金額 + %1, 貸方金額 = 貸方金額 + %2, 筆數 = 筆數 + %3 WHERE %4")
               .arg(plus("dr"), plus("cr"), plus("n"), months);
    if (ch.removes) out << QStringLiteral("DELETE FROM 會計科目月計 WHERE 筆數 <= 0 AND %1").arg(months);
    return out.join(QStringLiteral(";\n"));
}

// A line's change of amounts alone: each entry stays in its account and month, whose sums take the
// difference. Its condition holds when the columns the entries are placed by (the voucher, the
// accounts, what decides whether a side counts) are unchanged and no amount, before or after, is
// absurd (such a change goes the general way, which sums its months afresh).
struct AmountChange {
    QStringList amounts;   // the columns only the amounts read
    QString condition, changed, apply;
};

AmountChange amountChange(const std::vector<const BookEntrySide*>& sides, const QString& alias, Engine e)
{
    QStringList keys, all;
    for (const BookEntrySide* s : sides) {
        for (const QString& c : columnsRead({s->from, s->account, s->date, s->condition}, alias))
            if (!keys.contains(c)) keys << c;
        for (const QString& c : readColumns(*s, alias))
            if (!all.contains(c)) all << c;
    }
    AmountChange out;
    for (const QString& c : all)
        if (!keys.contains(c)) out.amounts << c;
    const QString same = e == Engine::Postgres ? QStringLiteral("OLD.%1 IS NOT DISTINCT FROM NEW.%1") : QStringLiteral("OLD.%1 IS NEW.%1");
    const QString differs = e == Engine::Postgres ? QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1") : QStringLiteral("OLD.%1 IS NOT NEW.%1");
    QStringList unchanged, changed, absurd, statements;
    for (const QString& c : keys) unchanged << same.arg(c);
    for (const QString& c : out.amounts) changed << differs.arg(c);
    for (const BookEntrySide* s : sides) {
        QStringList sets;
        for (const auto& [column, amount] : {std::pair{QStringLiteral("借方金額"), s->debit}, std::pair{QStringLiteral("貸方金額"), s->credit}}) {
            if (columnsRead({amount}, alias).isEmpty()) continue;
            const QString before = ofRow(amount, alias, QStringLiteral("OLD")), after = ofRow(amount, alias, QStringLiteral("NEW"));
            for (const QString& v : {before, after})
                if (!absurd.contains(QStringLiteral("ABS(%1) >= 1e12").arg(v))) absurd << QStringLiteral("ABS(%1) >= 1e12").arg(v);
            sets << QStringLiteral("%1 = %1 + ((%2) - (%3))").arg(column, after, before);
        }
        if (sets.isEmpty()) continue;
        const QString entry = rowEntries({s}, alias, {{QStringLiteral("NEW"), 1}});
        const QString month = e == Engine::Postgres
                                  ? QStringLiteral("(會計科目, 年月) = (SELECT x.會計科目, x.年月 FROM (%1) x)").arg(entry)
                                  : QStringLiteral("會計科目 = (SELECT x.會計科目 FROM (%1) x) AND 年月 = (SELECT x.年月 FROM (%1) x)").arg(entry);
        statements << QStringLiteral("UPDATE 會計科目月計 SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), month);
    }
    if (out.amounts.isEmpty() || statements.isEmpty()) return {};
    out.condition = QStringLiteral("(%1 AND NOT (%2))").arg(unchanged.join(QStringLiteral(" AND ")), absurd.join(QStringLiteral(" OR ")));
    out.changed = QStringLiteral("(%1)").arg(changed.join(QStringLiteral(" OR ")));
    out.apply = statements.join(QStringLiteral(";\n"));
    return out;
}

} // namespace

QString AccountMonthsOfEntries()
{
    const QString arms = BookEntryArms([](const BookEntrySide& s) { return entryColumns(s, 1); }, dated);
    return QStringLiteral("SELECT e.會計科目, e.年月, SUM(e.dr) AS 借方金額, SUM(e.cr) AS 貸方金額, SUM(e.n) AS 筆數 FROM (\n%1) e\n"
                          "GROUP BY e.會計科目, e.年月")
        .arg(arms);
}

QString AccountMonthTriggersSql(Engine e)
{
    // The sides grouped by their tables, in side order.
    std::vector<std::pair<QString, std::vector<const BookEntrySide*>>> groups;
    for (const BookEntrySide& s : BookEntrySides()) {
        if (groups.empty() || groups.back().first != s.from) groups.push_back({s.from, {}});
        groups.back().second.push_back(&s);
    }
    QStringList script;
    // Earlier migrations run this too, before the one that creates the change table.
    if (e == Engine::SQLite) script << tableDdl(table(kChangeTable), e).front().replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
    const QString neu = QStringLiteral("NEW"), old = QStringLiteral("OLD");
    for (const auto& [from, sides] : groups) {
        const BookEntrySide& s = *sides.front();
        for (const QString& alias : {QStringLiteral("d"), QStringLiteral("h")}) {
            const QString table = alias == QLatin1String("d") ? lineTable(s) : headerTable(s);
            QStringList watched;
            for (const BookEntrySide* side : sides)
                for (const QString& c : readColumns(*side, alias))
                    if (!watched.contains(c)) watched << c;
            QStringList changed;
            for (const QString& c : watched)
                changed << (e == Engine::Postgres ? QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1") : QStringLiteral("OLD.%1 IS NOT NEW.%1")).arg(c);
            auto apply = [&](const std::vector<std::pair<QString, int>>& rows) {
                return applyChanges({rowEntries(sides, alias, rows), rows.back().second > 0, rows.front().second < 0}, e);
            };
            const QString name = QStringLiteral("會計科目月計_%1").arg(table);
            const std::vector<std::pair<QString, int>> adding{{neu, 1}}, removing{{old, -1}}, moving{{old, -1}, {neu, 1}};
            const QString update = changed.join(QStringLiteral(" OR "));
            auto all = [&](const std::vector<std::pair<QString, int>>& rows) { return rowEntries(sides, alias, rows); };
            // A line's amounts changed alone go their own, short way.
            const AmountChange amounts = alias == QLatin1String("d") ? amountChange(sides, alias, e) : AmountChange{};
            auto either = [&](const std::vector<std::pair<QString, int>>& rows) {
                return QStringLiteral("IF %1 THEN %2; ELSE %3; END IF").arg(hugeChange(all(rows)), resumMonths(all(rows)), apply(rows));
            };
            if (e == Engine::Postgres && alias == QLatin1String("d")) {
                // Lines are added and removed a row at a time; an update is taken whole, its rows
                // before taken out of their months and after put in, each month written once (a
                // statement repricing thousands of lines would otherwise write the same few months
                // once per line). Whatever the statement leaves a month as it was does not write it.
                const QString each = name + QStringLiteral("_修改");
                const QString moved = statementEntries(sides, QStringLiteral("舊列"), QStringLiteral("新列"));
                script << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                         "BEGIN\n"
                                         "  IF TG_OP = 'INSERT' THEN %2;\n"
                                         "  ELSIF TG_OP = 'DELETE' THEN %3; END IF;\n"
                                         "  RETURN NULL;\n"
                                         "END $$;\n"
                                         "DROP TRIGGER IF EXISTS %1 ON %4;\n"
                                         "CREATE TRIGGER %1 AFTER INSERT OR DELETE ON %4 FOR EACH ROW EXECUTE FUNCTION %1();\n"
                                         "CREATE OR REPLACE FUNCTION %5() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                         "DECLARE %9\n"
                                         "BEGIN\n"
                                         "  IF %6 THEN %7; ELSE %8; END IF;\n"
                                         "  RETURN NULL;\n"
                                         "END $$;\n"
                                         "DROP TRIGGER IF EXISTS %5 ON %4;\n"
                                         "CREATE TRIGGER %5 AFTER UPDATE ON %4 REFERENCING OLD TABLE AS 舊列 NEW TABLE AS 新列 "
                                         "FOR EACH STATEMENT EXECUTE FUNCTION %5()")
                              .arg(name, either(adding), either(removing), table, each,
                                   hugeInStatement(sides, QStringLiteral("舊列"), QStringLiteral("新列")), resumMonths(moved),
                                   applyChanges({moved, true, true, true}, e),
                                   QStringLiteral("%1 TEXT[]; %2 TEXT[];").arg(emptiedAccounts(), emptiedMonths()));
            } else if (e == Engine::Postgres) {
                const QString amountsAlone = amounts.apply.isEmpty() ? QString()
                                                                     : QStringLiteral("  ELSIF %1 THEN IF %2 THEN %3; END IF;\n")
                                                                           .arg(amounts.condition, amounts.changed, amounts.apply);
                script << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                         "BEGIN\n"
                                         "  IF TG_OP = 'INSERT' THEN %2;\n"
                                         "  ELSIF TG_OP = 'DELETE' THEN %3;\n"
                                         "%8"
                                         "  ELSIF %4 THEN %5; END IF;\n"
                                         "  RETURN NULL;\n"
                                         "END $$;\n"
                                         "DROP TRIGGER IF EXISTS %1 ON %7;\n"
                                         "CREATE TRIGGER %1 AFTER INSERT OR DELETE OR UPDATE OF %6 ON %7 FOR EACH ROW EXECUTE FUNCTION %1()")
                              .arg(name, either(adding), either(removing), update, either(moving), watched.join(QStringLiteral(", ")), table,
                                   amountsAlone);
            } else {
                // Of each pair one fires: the sums changed, or the months summed afresh. A line moves
                // each side's month through its key, one statement a side; a header, which changes
                // rarely, and the months summed afresh, which an absurd amount asks for, write their
                // changes once into the change table and read them from there (SQLite reads every
                // trigger's text at each connection's first statement: the changes written out in
                // each statement made them several times longer).
                const struct {
                    const char* suffix;
                    const char* event;
                    const std::vector<std::pair<QString, int>>& rows;
                } events[] = {{"新增", "INSERT", adding}, {"刪除", "DELETE", removing}, {"修改", "UPDATE OF", moving}};
                const QString changes = QStringLiteral("SELECT 會計科目, 年月, dr, cr, n FROM %1").arg(kChangeTable);
                const auto viaTable = [&](const std::vector<std::pair<QString, int>>& rows, const QString& statements) {
                    return QStringLiteral("INSERT INTO %1 (會計科目, 年月, dr, cr, n) SELECT x.會計科目, x.年月, x.dr, x.cr, x.n FROM (%2) x;\n"
                                          "%3;\nDELETE FROM %1")
                        .arg(kChangeTable, all(rows), statements);
                };
                for (const auto& ev : events) {
                    const bool updating = ev.rows.size() == 2;
                    const QString on = QStringLiteral("AFTER %1%2 ON %3")
                                           .arg(QString::fromUtf8(ev.event), updating ? QLatin1Char(' ') + watched.join(QStringLiteral(", ")) : QString(), table);
                    QString when = updating ? QStringLiteral("(%1) AND ").arg(update) : QString();
                    if (updating && !amounts.apply.isEmpty()) when += QStringLiteral("NOT %1 AND ").arg(amounts.condition);
                    QString normal;
                    if (alias == QLatin1String("d")) {
                        QStringList each;
                        for (const auto& row : ev.rows)
                            for (const BookEntrySide* side : sides) each << moveMonth(rowEntries({side}, alias, {row}), row.second < 0);
                        normal = each.join(QStringLiteral(";\n"));
                    } else {
                        normal = viaTable(ev.rows, applyChanges({changes, ev.rows.back().second > 0, ev.rows.front().second < 0}, e));
                    }
                    script << QStringLiteral("DROP TRIGGER IF EXISTS %1%2;\nDROP TRIGGER IF EXISTS %1%2大額;\n"
                                             "CREATE TRIGGER %1%2 %3 WHEN %4NOT %5 BEGIN %6; END;\n"
                                             "CREATE TRIGGER %1%2大額 %3 WHEN %4%5 BEGIN %7; END")
                                  .arg(name, QString::fromUtf8(ev.suffix), on, when, hugeChange(all(ev.rows)), normal,
                                       viaTable(ev.rows, resumMonths(changes)));
                }
                if (!amounts.apply.isEmpty())
                    script << QStringLiteral("DROP TRIGGER IF EXISTS %1改額;\n"
                                             "CREATE TRIGGER %1改額 AFTER UPDATE OF %2 ON %3 WHEN %4 AND %5 BEGIN %6; END")
                                  .arg(name, amounts.amounts.join(QStringLiteral(", ")), table, amounts.condition, amounts.changed, amounts.apply);
            }
        }
    }
    return script.join(QStringLiteral(";\n"));
}

} // namespace db

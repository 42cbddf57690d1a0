#include "db/StockMarks.h"
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {

namespace {

// How a row of a watched table names products (or, for the repair of sales lines without a
// deduction row, sales). `product` reads the row through "%R"; a header names the products of its
// lines `lines` d that `join` finds.
struct Naming {
    QString product, lines, join;
    bool sale = false;      // marks a sale (銷貨扣庫存待核) rather than a product
    bool oldOnly = false;   // only the row as it was (a deduction row going leaves its line without one)
    bool newOnly = false;   // only the row as it is (a sales line that comes may lack its deduction row)
    // The columns whose change makes the row as it was name something else than the row as it is
    // (empty: those `product` and `join` read of the row).
    QStringList keys;
};

struct Watched {
    QString table;
    QString columns;        // what the recount reads of it: an update of any other column marks nothing
    std::vector<Naming> namings;
    bool deletes = true;    // a delete can change what the recount finds
};

Naming direct(const char* column) { return {QStringLiteral("%R.") + QString::fromUtf8(column), {}, {}}; }

Naming saleOf(bool oldRow)
{
    return {QStringLiteral("%R.銷貨單號"), {}, {}, true, oldRow, !oldRow, {QStringLiteral("銷貨單號"), QStringLiteral("銷貨序")}};
}

QStringList keysOf(const Naming& n)
{
    if (!n.keys.isEmpty()) return n.keys;
    static const QRegularExpression ref(QStringLiteral("%R\\.(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    for (const QString& part : {n.product, n.join})
        for (auto it = ref.globalMatch(part); it.hasNext();)
            if (const QString c = it.next().captured(1); !out.contains(c)) out << c;
    return out;
}

Naming linesOf(const char* lines, const char* join, const char* product = "d.紙品代號")
{
    return {QString::fromUtf8(product), QString::fromUtf8(lines), QString::fromUtf8(join)};
}

const std::vector<Watched>& watchedTables()
{
    static const std::vector<Watched> tables = [] {
        std::vector<Watched> t{
            {QStringLiteral("入庫明細"), QStringLiteral("紙品代號, 數量, 入庫單號"), {direct("紙品代號")}},
            {QStringLiteral("入庫資料"), QStringLiteral("入庫單號, 倉別"), {linesOf("入庫明細", "d.入庫單號 = %R.入庫單號")}},
            {QStringLiteral("出庫明細"), QStringLiteral("紙品代號, 數量, 出庫單號"), {direct("紙品代號")}},
            {QStringLiteral("出庫資料"), QStringLiteral("出庫單號, 倉別"), {linesOf("出庫明細", "d.出庫單號 = %R.出庫單號")}},
            {QStringLiteral("紙品借入借出明細"), QStringLiteral("紙品代號, 倉別, 令數, 單號, 借入借出, 借還"), {direct("紙品代號")}},
            {QStringLiteral("紙品借入借出資料"), QStringLiteral("單號, 借入借出, 借還"),
             {linesOf("紙品借入借出明細", "d.單號 = %R.單號 AND d.借入借出 = %R.借入借出 AND d.借還 = %R.借還")}},
            {QStringLiteral("紙品撥入撥出明細"), QStringLiteral("紙品代號, 撥出倉別, 撥入倉別, 令數, 單號"), {direct("紙品代號")}},
            {QStringLiteral("紙品撥入撥出資料"), QStringLiteral("單號"), {linesOf("紙品撥入撥出明細", "d.單號 = %R.單號")}},
            {QStringLiteral("進貨加庫存記錄"), QStringLiteral("紙品代號, 倉別, 單別, 數量"), {direct("紙品代號")}},
            // A deduction row that goes may leave its sales line without one; a sales line, or a sale
            // of a kind that moves stock, that comes may lack them; removing either never does.
            {QStringLiteral("銷貨扣庫存記錄"), QStringLiteral("紙品代號, 倉別, 單別, 數量, 銷貨單號, 銷貨序"), {direct("紙品代號"), saleOf(true)}},
            {QStringLiteral("銷貨明細"), QStringLiteral("銷貨單號, 序"), {saleOf(false)}, false},
            {QStringLiteral("銷貨資料"), QStringLiteral("銷貨單號, 單別"), {saleOf(false)}, false},
            {QStringLiteral("紙品倉別"), QStringLiteral("紙品代號, 倉別, 庫存數量"), {direct("紙品代號")}},
            {QStringLiteral("紙品資料"), QStringLiteral("紙品代號, 庫存數量"), {direct("紙品代號")}},
        };
        return t;
    }();
    return tables;
}

// What one naming gives of the row `row`: NEW or OLD (a row trigger), or a transition table
// (`fromTable`, a statement trigger), as column k.
QString namedBy(const Naming& n, const QString& row, bool fromTable)
{
    const QString alias = fromTable ? QStringLiteral("r") : row;
    QString product = n.product, join = n.join;
    product.replace(QStringLiteral("%R"), alias);
    join.replace(QStringLiteral("%R"), alias);
    if (n.lines.isEmpty())
        return fromTable ? QStringLiteral("SELECT %1 AS k FROM %2 r").arg(product, row) : QStringLiteral("SELECT %1 AS k").arg(product);
    // Each row's lines through their key's index: the server knows nothing of a transition table's
    // size and would otherwise hash the lines whole to meet the row of a document saved.
    if (fromTable)
        return QStringLiteral("SELECT x.k FROM %2 r CROSS JOIN LATERAL (SELECT %1 AS k FROM %3 d WHERE %4 OFFSET 0) x").arg(product, row, n.lines, join);
    return QStringLiteral("SELECT %1 AS k FROM %2 d WHERE %3").arg(product, n.lines, join);
}

// The table and column the marks of sales (or of products) go into.
QString marksInto(bool sales) { return sales ? QStringLiteral("銷貨扣庫存待核 (銷貨單號)") : QStringLiteral("紙品庫存待核 (紙品代號)"); }

QString markAll(Engine e, bool sales, const QString& keys)
{
    const QString into = marksInto(sales);
    if (e == Engine::Postgres)
        return QStringLiteral("INSERT INTO %1 SELECT DISTINCT q.k FROM (%2) q WHERE q.k IS NOT NULL ON CONFLICT DO NOTHING").arg(into, keys);
    return QStringLiteral("INSERT OR IGNORE INTO %1 SELECT q.k FROM (%2) q WHERE q.k IS NOT NULL").arg(into, keys);
}

// The marks the rows (row, new?) pairs leave: each naming of the table that applies to them, the
// products', then the sales'.
QString markRows(Engine e, const Watched& w, const std::vector<std::pair<QString, bool>>& rows, bool fromTable)
{
    QStringList out;
    for (const bool sales : {false, true}) {
        QStringList parts;
        for (const auto& [row, isNew] : rows)
            for (const Naming& n : w.namings)
                if (n.sale == sales && !(n.oldOnly && isNew) && !(n.newOnly && !isNew)) parts << namedBy(n, row, fromTable);
        if (!parts.isEmpty()) out << markAll(e, sales, parts.join(QStringLiteral(" UNION ALL ")));
    }
    return out.join(QStringLiteral(";\n  "));
}

QString changedColumns(Engine e, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << (e == Engine::Postgres ? QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1") : QStringLiteral("OLD.%1 IS NOT NEW.%1")).arg(c);
    return out.join(QStringLiteral(" OR "));
}
QString changedColumns(Engine e, const QString& columns) { return changedColumns(e, columns.split(QStringLiteral(", "))); }

// On the embedded engine a row trigger's marks as plain statements, one per naming of the row `row`
// (NEW or OLD) that `wanted` takes: a statement over a subquery costs a firing several times as much.
QString markRowEmbedded(const Watched& w, const QString& row, const std::function<bool(const Naming&)>& wanted)
{
    QStringList out;
    for (const Naming& n : w.namings) {
        if (!wanted(n)) continue;
        QString product = n.product, join = n.join;
        product.replace(QStringLiteral("%R"), row);
        join.replace(QStringLiteral("%R"), row);
        const QString into = marksInto(n.sale);
        out << (n.lines.isEmpty() ? QStringLiteral("INSERT OR IGNORE INTO %1 SELECT %2 WHERE %2 IS NOT NULL").arg(into, product)
                                  : QStringLiteral("INSERT OR IGNORE INTO %1 SELECT %2 FROM %3 d WHERE %4 AND %2 IS NOT NULL")
                                        .arg(into, product, n.lines, join));
    }
    return out.join(QStringLiteral(";\n  "));
}

} // namespace

QString MarkEveryProductSql()
{
    return QStringLiteral("INSERT INTO 紙品庫存全部待核 (待核) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM 紙品庫存全部待核)");
}

QString StockMarkTriggersSql(Engine e)
{
    const QString neu = QStringLiteral("NEW"), old = QStringLiteral("OLD");
    QStringList script;
    if (e == Engine::Postgres) {
        // Inserts and deletes are marked once a statement, from its rows (a save's lines come in
        // one statement, a clearing's in one); updates row by row, only when a read column changed.
        script << QStringLiteral("CREATE OR REPLACE FUNCTION 紙品庫存全部待核_標記() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                 "BEGIN\n  %1;\n  RETURN NULL;\nEND $$")
                      .arg(MarkEveryProductSql());
        for (const Watched& w : watchedTables()) {
            const QString name = QStringLiteral("紙品庫存待核_") + w.table;
            const auto function = [&](const QString& suffix, const QString& body) {
                script << QStringLiteral("CREATE OR REPLACE FUNCTION %1%2() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                         "BEGIN\n  %3;\n  RETURN NULL;\nEND $$")
                              .arg(name, suffix, body);
            };
            function(QStringLiteral("_新增"), markRows(e, w, {{QStringLiteral("new_rows"), true}}, true));
            script << QStringLiteral("CREATE TRIGGER %1_新增 AFTER INSERT ON %2 REFERENCING NEW TABLE AS new_rows "
                                     "FOR EACH STATEMENT EXECUTE FUNCTION %1_新增()")
                          .arg(name, w.table);
            if (w.deletes) {
                function(QStringLiteral("_刪除"), markRows(e, w, {{QStringLiteral("old_rows"), false}}, true));
                script << QStringLiteral("CREATE TRIGGER %1_刪除 AFTER DELETE ON %2 REFERENCING OLD TABLE AS old_rows "
                                         "FOR EACH STATEMENT EXECUTE FUNCTION %1_刪除()")
                              .arg(name, w.table);
            }
            function(QStringLiteral("_修改"), markRows(e, w, {{old, false}, {neu, true}}, false));
            script << QStringLiteral("CREATE TRIGGER %1_修改 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1_修改()")
                          .arg(name, w.columns, w.table, changedColumns(e, w.columns));
            script << QStringLiteral("CREATE TRIGGER %1_清空 AFTER TRUNCATE ON %2 FOR EACH STATEMENT EXECUTE FUNCTION 紙品庫存全部待核_標記()")
                          .arg(name, w.table);
        }
    } else {
        // An update marks what the row names now; what it named before only when a column naming
        // it changed (a trigger of its own, whose condition is all an ordinary balance write costs).
        for (const Watched& w : watchedTables()) {
            const QString name = QStringLiteral("紙品庫存待核_") + w.table;
            const auto isNew = [](const Naming& n) { return !n.oldOnly; };
            const auto isOld = [](const Naming& n) { return !n.newOnly; };
            script << QStringLiteral("CREATE TRIGGER %1_新增 AFTER INSERT ON %2 BEGIN %3; END").arg(name, w.table, markRowEmbedded(w, neu, isNew));
            if (w.deletes)
                script << QStringLiteral("CREATE TRIGGER %1_刪除 AFTER DELETE ON %2 BEGIN %3; END").arg(name, w.table, markRowEmbedded(w, old, isOld));
            script << QStringLiteral("CREATE TRIGGER %1_修改 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5; END")
                          .arg(name, w.columns, w.table, changedColumns(e, w.columns), markRowEmbedded(w, neu, isNew));
            QStringList keys;
            for (const Naming& n : w.namings)
                if (isOld(n))
                    for (const QString& k : keysOf(n))
                        if (!keys.contains(k)) keys << k;
            if (!keys.isEmpty())
                script << QStringLiteral("CREATE TRIGGER %1_修改前 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5; END")
                              .arg(name, keys.join(QStringLiteral(", ")), w.table, changedColumns(e, keys), markRowEmbedded(w, old, isOld));
        }
    }
    return script.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

} // namespace db

#pragma once
// The billing documents (銷貨出庫資料) with a priced line still open (kBillingOpen: SalesLineOpen)
// or still to invoice (kBillingUninvoiced: SalesLineUninvoiced), by customer, kept in 銷貨出庫未結 by
// triggers on 銷貨出庫資料 and 銷貨出庫明細, so that every writer keeps it in its own transaction
// without knowing. Every such document of a customer is there. A document leaves when its last such
// line does; a lookup still confirms each one by its lines (the partial indexes of db/OpenLines.h),
// so that a row left over costs a probe, never a wrong answer.
#include "db/Database.h"
#include "db/OpenLines.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

inline constexpr int kBillingOpen = 1, kBillingUninvoiced = 2;

// The line condition of `kind` on `alias` (with its dot, or "NEW." / "OLD.").
inline QString BillingMarkCondition(int kind, const QString& alias)
{
    return kind == kBillingOpen ? SalesLineOpen(alias) : SalesLineUninvoiced(alias);
}

// The customer `customer` (a column, "k.客戶代號") has a kept document of `kind` with a line that
// `lines` (conditions on the lines' alias d, each in front of " AND ") still holds. Nested
// subqueries: one probe of the kept documents per customer, one of the lines per document.
inline QString CustomerHasMarkedBilling(const QString& customer, int kind, const QString& lines)
{
    return QStringLiteral("(SELECT 1 FROM 銷貨出庫未結 m WHERE m.種類 = %1 AND m.客戶代號 = %2 AND (SELECT 1 FROM 銷貨出庫明細 d "
                          "WHERE d.出庫單號 = m.出庫單號 AND %3 LIMIT 1) IS NOT NULL LIMIT 1) IS NOT NULL")
        .arg(kind)
        .arg(customer, lines);
}

// Every document of both kinds, as the kept table holds them: 種類, 客戶代號, 出庫單號.
inline QString MarkedBillingsOf()
{
    QStringList parts;
    for (int kind : {kBillingOpen, kBillingUninvoiced})
        parts << QStringLiteral("SELECT DISTINCT %1 AS 種類, h.客戶代號, h.出庫單號 FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
                                "WHERE %2 AND h.客戶代號 IS NOT NULL")
                     .arg(kind)
                     .arg(BillingMarkCondition(kind, QStringLiteral("d.")));
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The triggers that keep 銷貨出庫未結, replacing earlier ones. A line that is, or becomes, of a kind
// adds its document (with its header's customer); a line that stops being of a kind, moves or goes
// takes its document out when no other line of that kind is left on it. A header that comes, or
// changes its number or customer, takes its old number's rows out and adds its documents from the
// lines; one that goes takes its rows with it.
inline QString OpenBillingTriggersSql(Engine e)
{
    const bool pg = e == Engine::Postgres;
    const QString distinct = pg ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT");
    const QString insert = pg ? QStringLiteral("INSERT INTO") : QStringLiteral("INSERT OR IGNORE INTO");
    const QString ignore = pg ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString();
    const QList<int> kinds{kBillingOpen, kBillingUninvoiced};
    // The line `row` (NEW) adds its document where it is of the kind.
    auto lineAdds = [&](int kind) {
        return QStringLiteral("%1 銷貨出庫未結 (種類, 客戶代號, 出庫單號) SELECT %2, h.客戶代號, h.出庫單號 FROM 銷貨出庫資料 h "
                              "WHERE h.出庫單號 = NEW.出庫單號 AND h.客戶代號 IS NOT NULL AND %3%4")
            .arg(insert)
            .arg(kind)
            .arg(BillingMarkCondition(kind, QStringLiteral("NEW.")), ignore);
    };
    // The line OLD, of the kind, takes its document out when none of the document's lines is left of it.
    auto lineTakes = [&](int kind) {
        return QStringLiteral("DELETE FROM 銷貨出庫未結 WHERE 種類 = %1 AND 出庫單號 = OLD.出庫單號 AND %2 AND NOT EXISTS "
                              "(SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = OLD.出庫單號 AND %3)")
            .arg(kind)
            .arg(BillingMarkCondition(kind, QStringLiteral("OLD.")), BillingMarkCondition(kind, QStringLiteral("d.")));
    };
    auto headerAdds = [&](int kind) {
        return QStringLiteral("%1 銷貨出庫未結 (種類, 客戶代號, 出庫單號) SELECT %2, NEW.客戶代號, NEW.出庫單號 WHERE NEW.客戶代號 IS NOT NULL "
                              "AND EXISTS (SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = NEW.出庫單號 AND %3)%4")
            .arg(insert)
            .arg(kind)
            .arg(BillingMarkCondition(kind, QStringLiteral("d.")), ignore);
    };
    const QString headerTakes = QStringLiteral("DELETE FROM 銷貨出庫未結 WHERE 出庫單號 = OLD.出庫單號");
    QStringList adds, takes, added, changed;
    for (int kind : kinds) {
        adds << lineAdds(kind);
        takes << lineTakes(kind);
        added << headerAdds(kind);
        changed << QStringLiteral("(%1) <> (%2)").arg(BillingMarkCondition(kind, QStringLiteral("NEW.")),
                                                     BillingMarkCondition(kind, QStringLiteral("OLD.")));
    }
    const QString lineColumns = QStringLiteral("出庫單號, 單別, 合計, 已收金額, 發票號碼");
    const QString lineMoved = QStringLiteral("OLD.出庫單號 %1 NEW.出庫單號 OR ").arg(distinct) + changed.join(QStringLiteral(" OR "));
    auto anyOf = [&](const QString& row) {
        QStringList out;
        for (int kind : kinds) out << BillingMarkCondition(kind, row);
        return out.join(QStringLiteral(" OR "));
    };
    const QString headerMoved = QStringLiteral("OLD.出庫單號 %1 NEW.出庫單號 OR OLD.客戶代號 %1 NEW.客戶代號").arg(distinct);
    QString drop;
    for (const char* name : {"明細新增", "明細刪除", "明細修改"})
        drop += QStringLiteral("DROP TRIGGER IF EXISTS 銷貨出庫未結_%1%2;\n").arg(QString::fromUtf8(name), pg ? QStringLiteral(" ON 銷貨出庫明細") : QString());
    for (const char* name : {"單據新增", "單據刪除", "單據修改"})
        drop += QStringLiteral("DROP TRIGGER IF EXISTS 銷貨出庫未結_%1%2;\n").arg(QString::fromUtf8(name), pg ? QStringLiteral(" ON 銷貨出庫資料") : QString());
    if (pg)
        return drop +
               QStringLiteral("CREATE OR REPLACE FUNCTION 銷貨出庫未結_明細() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  IF TG_OP <> 'INSERT' THEN %1; END IF;\n"
                              "  IF TG_OP <> 'DELETE' THEN %2; END IF;\n"
                              "  RETURN NULL;\n"
                              "END $$;\n"
                              "CREATE OR REPLACE FUNCTION 銷貨出庫未結_單據() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  IF TG_OP <> 'INSERT' THEN %3; END IF;\n"
                              "  IF TG_OP <> 'DELETE' THEN %4; END IF;\n"
                              "  RETURN NULL;\n"
                              "END $$;\n"
                              "CREATE TRIGGER 銷貨出庫未結_明細新增 AFTER INSERT ON 銷貨出庫明細 FOR EACH ROW WHEN (%5) "
                              "EXECUTE FUNCTION 銷貨出庫未結_明細();\n"
                              "CREATE TRIGGER 銷貨出庫未結_明細刪除 AFTER DELETE ON 銷貨出庫明細 FOR EACH ROW WHEN (%6) "
                              "EXECUTE FUNCTION 銷貨出庫未結_明細();\n"
                              "CREATE TRIGGER 銷貨出庫未結_明細修改 AFTER UPDATE OF %7 ON 銷貨出庫明細 FOR EACH ROW WHEN (%8) "
                              "EXECUTE FUNCTION 銷貨出庫未結_明細();\n"
                              "CREATE TRIGGER 銷貨出庫未結_單據新增 AFTER INSERT ON 銷貨出庫資料 FOR EACH ROW EXECUTE FUNCTION 銷貨出庫未結_單據();\n"
                              "CREATE TRIGGER 銷貨出庫未結_單據刪除 AFTER DELETE ON 銷貨出庫資料 FOR EACH ROW EXECUTE FUNCTION 銷貨出庫未結_單據();\n"
                              "CREATE TRIGGER 銷貨出庫未結_單據修改 AFTER UPDATE OF 出庫單號, 客戶代號 ON 銷貨出庫資料 FOR EACH ROW WHEN (%9) "
                              "EXECUTE FUNCTION 銷貨出庫未結_單據()")
                   .arg(takes.join(QStringLiteral("; ")), adds.join(QStringLiteral("; ")), headerTakes, added.join(QStringLiteral("; ")),
                        anyOf(QStringLiteral("NEW.")), anyOf(QStringLiteral("OLD.")), lineColumns, lineMoved, headerMoved);
    return drop +
           QStringLiteral("CREATE TRIGGER 銷貨出庫未結_明細新增 AFTER INSERT ON 銷貨出庫明細 WHEN %1 BEGIN %2; END;\n"
                          "CREATE TRIGGER 銷貨出庫未結_明細刪除 AFTER DELETE ON 銷貨出庫明細 WHEN %3 BEGIN %4; END;\n"
                          "CREATE TRIGGER 銷貨出庫未結_明細修改 AFTER UPDATE OF %5 ON 銷貨出庫明細 WHEN %6 BEGIN %4; %2; END;\n"
                          "CREATE TRIGGER 銷貨出庫未結_單據新增 AFTER INSERT ON 銷貨出庫資料 BEGIN %7; END;\n"
                          "CREATE TRIGGER 銷貨出庫未結_單據刪除 AFTER DELETE ON 銷貨出庫資料 BEGIN %8; END;\n"
                          "CREATE TRIGGER 銷貨出庫未結_單據修改 AFTER UPDATE OF 出庫單號, 客戶代號 ON 銷貨出庫資料 WHEN %9 BEGIN %8; %7; END;")
               .arg(QStringLiteral("(") + anyOf(QStringLiteral("NEW.")) + QStringLiteral(")"), adds.join(QStringLiteral("; ")),
                    QStringLiteral("(") + anyOf(QStringLiteral("OLD.")) + QStringLiteral(")"), takes.join(QStringLiteral("; ")), lineColumns,
                    QStringLiteral("(") + lineMoved + QStringLiteral(")"), added.join(QStringLiteral("; ")), headerTakes,
                    QStringLiteral("(") + headerMoved + QStringLiteral(")"));
}

// Runs `bulkWrite`, a write over a great many billing lines at once (every 已收金額 cleared), with
// the kept table's triggers off, then writes the kept table anew from the lines and puts the
// triggers back: one pass over the lines instead of a trigger run for each. In the caller's
// transaction, with nobody else writing.
inline void WithOpenBillingsRewritten(Connection& c, const std::function<void()>& bulkWrite)
{
    const bool pg = c.engine() == Engine::Postgres;
    for (const char* name : {"明細新增", "明細刪除", "明細修改"})
        c.exec(QStringLiteral("DROP TRIGGER IF EXISTS 銷貨出庫未結_%1%2").arg(QString::fromUtf8(name), pg ? QStringLiteral(" ON 銷貨出庫明細") : QString()));
    bulkWrite();
    c.exec(QStringLiteral("DELETE FROM 銷貨出庫未結"));
    c.exec(QStringLiteral("INSERT INTO 銷貨出庫未結 (種類, 客戶代號, 出庫單號) ") + MarkedBillingsOf());
    c.execScript(OpenBillingTriggersSql(c.engine()));
}

} // namespace db

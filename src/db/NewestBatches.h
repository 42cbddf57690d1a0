#pragma once
// Each product's newest purchase batch, kept in 紙品最近進價 by triggers on the intake documents
// (進料入庫資料, 進料入庫明細), so that every writer keeps it in its own transaction without knowing.
//
// A batch is an intake line (not a return, 單別 '退貨') whose intake document is stored. The newest
// is the one with the highest intake date (a document without one is the oldest), then intake
// number, then line number (a document's last line of the product, as the price write-back takes
// it). Its price is 小計 / 令數, or 單價 when 令數 is 0 (an empty number counting as 0).
#include "db/Database.h"
#include <QString>
#include <QStringList>

namespace db {

// The price of the batch `row` (an alias or NEW).
inline QString NewestBatchPrice(const QString& row)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.令數, 0) <> 0 THEN CAST(COALESCE(%1.小計, 0) AS DOUBLE PRECISION) / %1.令數 "
                          "ELSE COALESCE(%1.單價, 0) END")
        .arg(row);
}

// The newest batch of each product `products` (a select of one column 紙品代號) names that has a
// batch: 紙品代號, 入庫日期 ('' for none), 入庫單號, 序, 進價. Built-in functions only, so that it
// runs inside the triggers on either engine. The newest document is looked for once per product
// (the DISTINCT keeps either planner from copying its subquery into the join), then its last line
// of the product.
inline QString NewestBatchesOf(const QString& products)
{
    return QStringLiteral(
               "SELECT b.紙品代號, COALESCE(h.入庫日期, '') AS 入庫日期, b.入庫單號, b.序, %2 AS 進價 "
               "FROM (SELECT DISTINCT p.紙品代號, (SELECT x.入庫單號 FROM 進料入庫明細 x JOIN 進料入庫資料 xh ON xh.入庫單號 = x.入庫單號 "
               "WHERE x.紙品代號 = p.紙品代號 AND COALESCE(x.單別, '') <> '退貨' "
               "ORDER BY COALESCE(xh.入庫日期, '') DESC, x.入庫單號 DESC LIMIT 1) AS 入庫單號 FROM (%1) p) n "
               "JOIN 進料入庫明細 b ON b.入庫單號 = n.入庫單號 AND b.序 = (SELECT MAX(y.序) FROM 進料入庫明細 y "
               "WHERE y.紙品代號 = n.紙品代號 AND y.入庫單號 = n.入庫單號 AND COALESCE(y.單別, '') <> '退貨') "
               "JOIN 進料入庫資料 h ON h.入庫單號 = b.入庫單號")
        .arg(products, NewestBatchPrice(QStringLiteral("b")));
}

// The statements that find the newest batch again for the products `products` names (a select of
// one column 紙品代號; each once).
inline QString RenewNewestBatchesSql(const QString& products)
{
    return QStringLiteral("DELETE FROM 紙品最近進價 WHERE 紙品代號 IN (%1);\n"
                          "INSERT INTO 紙品最近進價 (紙品代號, 入庫日期, 入庫單號, 序, 進價) %2")
        .arg(products, NewestBatchesOf(products));
}

// The triggers that keep 紙品最近進價, replacing earlier ones. A line that is a batch no kept batch
// of its product is newer than replaces the kept one; a line that was its product's kept batch and
// goes, or stops being a batch or that batch, makes the product's batches be read again; an
// update that changes none of the values the rule reads does nothing. An intake document, when its
// date or number changes or it comes or goes, reads again the batches of its lines' products.
inline QString NewestBatchTriggersSql(Engine e)
{
    const bool pg = e == Engine::Postgres;
    const QStringList watched{QStringLiteral("紙品代號"), QStringLiteral("單別"), QStringLiteral("令數"), QStringLiteral("小計"),
                              QStringLiteral("單價"), QStringLiteral("入庫單號"), QStringLiteral("序")};
    auto changed = [pg](const QStringList& columns) {
        QStringList out;
        for (const QString& col : columns)
            out << QStringLiteral("OLD.%1 %2 NEW.%1").arg(col, pg ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT"));
        return QStringLiteral("(") + out.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    };
    // The line was its product's kept batch.
    const QString wasKept = QStringLiteral("EXISTS (SELECT 1 FROM 紙品最近進價 k WHERE k.紙品代號 = OLD.紙品代號 AND k.入庫單號 = OLD.入庫單號 "
                                           "AND k.序 = OLD.序)");
    // The line is no longer the batch it was.
    const QString moved = QStringLiteral("(%1 OR COALESCE(NEW.單別, '') = '退貨')")
                              .arg(changed({QStringLiteral("紙品代號"), QStringLiteral("入庫單號"), QStringLiteral("序")}));
    // The line is a batch of a stored document that no kept batch of its product is newer than.
    const QString isNewest = QStringLiteral(
        "NEW.紙品代號 IS NOT NULL AND COALESCE(NEW.單別, '') <> '退貨' AND EXISTS (SELECT 1 FROM 進料入庫資料 nh "
        "WHERE nh.入庫單號 = NEW.入庫單號 AND NOT EXISTS (SELECT 1 FROM 紙品最近進價 k WHERE k.紙品代號 = NEW.紙品代號 "
        "AND (k.入庫日期 > COALESCE(nh.入庫日期, '') OR (k.入庫日期 = COALESCE(nh.入庫日期, '') AND (k.入庫單號 > NEW.入庫單號 "
        "OR (k.入庫單號 = NEW.入庫單號 AND k.序 > NEW.序))))))");
    // Updated in place (on the server without a new index entry), added for a product's first batch.
    const QString replace =
        QStringLiteral("UPDATE 紙品最近進價 SET 入庫日期 = COALESCE((SELECT nh.入庫日期 FROM 進料入庫資料 nh WHERE nh.入庫單號 = NEW.入庫單號), ''), "
                       "入庫單號 = NEW.入庫單號, 序 = NEW.序, 進價 = %1 WHERE 紙品代號 = NEW.紙品代號;\n"
                       "INSERT INTO 紙品最近進價 (紙品代號, 入庫日期, 入庫單號, 序, 進價) SELECT NEW.紙品代號, COALESCE(nh.入庫日期, ''), "
                       "NEW.入庫單號, NEW.序, %1 FROM 進料入庫資料 nh WHERE nh.入庫單號 = NEW.入庫單號 "
                       "AND NOT EXISTS (SELECT 1 FROM 紙品最近進價 k WHERE k.紙品代號 = NEW.紙品代號)")
            .arg(NewestBatchPrice(QStringLiteral("NEW")));
    const QString renewOld = RenewNewestBatchesSql(QStringLiteral("SELECT OLD.紙品代號 AS 紙品代號"));
    // The products of a document's lines (a batch kept from the document is one of them).
    auto ofLines = [](const QString& documents) {
        return RenewNewestBatchesSql(
            QStringLiteral("SELECT DISTINCT d.紙品代號 FROM 進料入庫明細 d WHERE d.入庫單號 IN (%1) AND d.紙品代號 IS NOT NULL").arg(documents));
    };
    const QString script = pg ? QStringLiteral(
                   "DROP TRIGGER IF EXISTS 紙品最近進價_明細 ON 進料入庫明細;\n"
                   "DROP TRIGGER IF EXISTS 紙品最近進價_入庫 ON 進料入庫資料;\n"
                   "CREATE OR REPLACE FUNCTION 紙品最近進價_明細() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                   "BEGIN\n"
                   "  IF TG_OP = 'DELETE' THEN\n"
                   "    IF %2 THEN %3; END IF;\n"
                   "    RETURN NULL;\n"
                   "  END IF;\n"
                   "  IF TG_OP = 'UPDATE' THEN\n"
                   "    IF %1 AND %2 THEN %3; END IF;\n"
                   "    IF NOT %4 THEN RETURN NULL; END IF;\n"
                   "  END IF;\n"
                   "  IF %5 THEN %6; END IF;\n"
                   "  RETURN NULL;\n"
                   "END $$;\n"
                   "CREATE TRIGGER 紙品最近進價_明細 AFTER INSERT OR DELETE OR UPDATE OF %7 ON 進料入庫明細 "
                   "FOR EACH ROW EXECUTE FUNCTION 紙品最近進價_明細();\n"
                   "CREATE OR REPLACE FUNCTION 紙品最近進價_入庫() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                   "BEGIN\n"
                   "  IF TG_OP = 'INSERT' THEN %8;\n"
                   "  ELSIF TG_OP = 'DELETE' THEN %9;\n"
                   "  ELSIF OLD.入庫日期 IS DISTINCT FROM NEW.入庫日期 OR OLD.入庫單號 <> NEW.入庫單號 THEN %10; END IF;\n"
                   "  RETURN NULL;\n"
                   "END $$;\n"
                   "CREATE TRIGGER 紙品最近進價_入庫 AFTER INSERT OR DELETE OR UPDATE OF 入庫日期, 入庫單號 ON 進料入庫資料 "
                   "FOR EACH ROW EXECUTE FUNCTION 紙品最近進價_入庫()")
        : QStringLiteral("DROP TRIGGER IF EXISTS 紙品最近進價_明細新增;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_明細刪除;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_明細修改前;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_明細修改後;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_入庫新增;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_入庫刪除;\n"
                         "DROP TRIGGER IF EXISTS 紙品最近進價_入庫修改;\n"
                         "CREATE TRIGGER 紙品最近進價_明細刪除 AFTER DELETE ON 進料入庫明細 WHEN %2 BEGIN %3; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細修改前 AFTER UPDATE OF %7 ON 進料入庫明細 WHEN %1 AND %2 BEGIN %3; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細新增 AFTER INSERT ON 進料入庫明細 WHEN %5 BEGIN %6; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細修改後 AFTER UPDATE OF %7 ON 進料入庫明細 WHEN %4 AND %5 BEGIN %6; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫新增 AFTER INSERT ON 進料入庫資料 BEGIN %8; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫刪除 AFTER DELETE ON 進料入庫資料 BEGIN %9; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫修改 AFTER UPDATE OF 入庫日期, 入庫單號 ON 進料入庫資料 "
                         "WHEN OLD.入庫日期 IS NOT NEW.入庫日期 OR OLD.入庫單號 IS NOT NEW.入庫單號 BEGIN %10; END;\n");
    return script.arg(moved, wasKept, renewOld, changed(watched), isNewest, replace, watched.join(QStringLiteral(", ")),
                      ofLines(QStringLiteral("NEW.入庫單號")), ofLines(QStringLiteral("OLD.入庫單號")))
        .arg(ofLines(QStringLiteral("OLD.入庫單號, NEW.入庫單號")));
}

} // namespace db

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

namespace db {

// The newest batch of each product `products` (a select of one column 紙品代號) names that has a
// batch: 紙品代號, 入庫日期 ('' for none), 入庫單號, 序, 進價. Built-in functions only, so that it
// runs inside the triggers on either engine.
inline QString NewestBatchesOf(const QString& products)
{
    const QString newest = QStringLiteral(
        "(SELECT x.%1 FROM 進料入庫明細 x JOIN 進料入庫資料 xh ON xh.入庫單號 = x.入庫單號 "
        "WHERE x.紙品代號 = p.紙品代號 AND COALESCE(x.單別, '') <> '退貨' "
        "ORDER BY COALESCE(xh.入庫日期, '') DESC, x.入庫單號 DESC, x.序 DESC LIMIT 1)");
    return QStringLiteral("SELECT b.紙品代號, COALESCE(h.入庫日期, '') AS 入庫日期, b.入庫單號, b.序, "
                          "CASE WHEN COALESCE(b.令數, 0) <> 0 THEN CAST(COALESCE(b.小計, 0) AS DOUBLE PRECISION) / b.令數 "
                          "ELSE COALESCE(b.單價, 0) END AS 進價 "
                          "FROM (%1) p JOIN 進料入庫明細 b ON b.紙品代號 = p.紙品代號 AND b.入庫單號 = %2 AND b.序 = %3 "
                          "JOIN 進料入庫資料 h ON h.入庫單號 = b.入庫單號")
        .arg(products, newest.arg(QStringLiteral("入庫單號")), newest.arg(QStringLiteral("序")));
}

// The statements that find the newest batch again for the products `products` names (a select of
// one column 紙品代號; each once).
inline QString RenewNewestBatchesSql(const QString& products)
{
    return QStringLiteral("DELETE FROM 紙品最近進價 WHERE 紙品代號 IN (%1);\n"
                          "INSERT INTO 紙品最近進價 (紙品代號, 入庫日期, 入庫單號, 序, 進價) %2")
        .arg(products, NewestBatchesOf(products));
}

// The triggers that keep 紙品最近進價. A line finds its product's newest batch again when it was
// that batch, or when it may now be newer than it; an intake document, when its date or number
// changes or it comes or goes, for the products of its lines.
inline QString NewestBatchTriggersSql(Engine e)
{
    const QString watched = QStringLiteral("紙品代號, 單別, 令數, 小計, 單價, 入庫單號, 序");
    // The line was its product's kept batch.
    auto wasKept = [](const char* row) {
        return QStringLiteral("EXISTS (SELECT 1 FROM 紙品最近進價 k WHERE k.紙品代號 = %1.紙品代號 AND k.入庫單號 = %1.入庫單號 "
                              "AND k.序 = %1.序)")
            .arg(QLatin1String(row));
    };
    // The line is a batch that no kept batch of its product is newer than.
    const QString date = QStringLiteral("COALESCE((SELECT nh.入庫日期 FROM 進料入庫資料 nh WHERE nh.入庫單號 = NEW.入庫單號), '')");
    const QString mayBeNewest =
        QStringLiteral("NEW.紙品代號 IS NOT NULL AND COALESCE(NEW.單別, '') <> '退貨' AND NOT EXISTS (SELECT 1 FROM 紙品最近進價 k "
                       "WHERE k.紙品代號 = NEW.紙品代號 AND (k.入庫日期 > %1 OR (k.入庫日期 = %1 AND (k.入庫單號 > NEW.入庫單號 "
                       "OR (k.入庫單號 = NEW.入庫單號 AND k.序 > NEW.序)))))")
            .arg(date);
    auto one = [](const char* row) { return QStringLiteral("SELECT %1.紙品代號 AS 紙品代號").arg(QLatin1String(row)); };
    // The products of a document's lines (a batch kept from the document is one of them).
    auto ofLines = [](const QString& documents) {
        return QStringLiteral("SELECT DISTINCT d.紙品代號 FROM 進料入庫明細 d WHERE d.入庫單號 IN (%1) AND d.紙品代號 IS NOT NULL").arg(documents);
    };
    const QString ofNew = ofLines(QStringLiteral("NEW.入庫單號")), ofOld = ofLines(QStringLiteral("OLD.入庫單號")),
                  ofDocument = ofLines(QStringLiteral("OLD.入庫單號, NEW.入庫單號"));
    const QString script = e == Engine::Postgres ? QStringLiteral(
                   "CREATE OR REPLACE FUNCTION 紙品最近進價_明細() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                   "BEGIN\n"
                   "  IF TG_OP <> 'INSERT' THEN IF %1 THEN %2; END IF; END IF;\n"
                   "  IF TG_OP <> 'DELETE' THEN IF %3 THEN %4; END IF; END IF;\n"
                   "  RETURN NULL;\n"
                   "END $$;\n"
                   "CREATE TRIGGER 紙品最近進價_明細 AFTER INSERT OR DELETE OR UPDATE OF %5 ON 進料入庫明細 "
                   "FOR EACH ROW EXECUTE FUNCTION 紙品最近進價_明細();\n"
                   "CREATE OR REPLACE FUNCTION 紙品最近進價_入庫() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                   "BEGIN\n"
                   "  IF TG_OP = 'INSERT' THEN %6;\n"
                   "  ELSIF TG_OP = 'DELETE' THEN %7;\n"
                   "  ELSIF OLD.入庫日期 IS DISTINCT FROM NEW.入庫日期 OR OLD.入庫單號 <> NEW.入庫單號 THEN %8; END IF;\n"
                   "  RETURN NULL;\n"
                   "END $$;\n"
                   "CREATE TRIGGER 紙品最近進價_入庫 AFTER INSERT OR DELETE OR UPDATE OF 入庫日期, 入庫單號 ON 進料入庫資料 "
                   "FOR EACH ROW EXECUTE FUNCTION 紙品最近進價_入庫()")
        : QStringLiteral("CREATE TRIGGER 紙品最近進價_明細新增 AFTER INSERT ON 進料入庫明細 WHEN %3 BEGIN %4; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細刪除 AFTER DELETE ON 進料入庫明細 WHEN %1 BEGIN %2; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細修改前 AFTER UPDATE OF %5 ON 進料入庫明細 WHEN %1 BEGIN %2; END;\n"
                         "CREATE TRIGGER 紙品最近進價_明細修改後 AFTER UPDATE OF %5 ON 進料入庫明細 WHEN %3 BEGIN %4; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫新增 AFTER INSERT ON 進料入庫資料 BEGIN %6; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫刪除 AFTER DELETE ON 進料入庫資料 BEGIN %7; END;\n"
                         "CREATE TRIGGER 紙品最近進價_入庫修改 AFTER UPDATE OF 入庫日期, 入庫單號 ON 進料入庫資料 "
                         "WHEN OLD.入庫日期 IS NOT NEW.入庫日期 OR OLD.入庫單號 IS NOT NEW.入庫單號 BEGIN %8; END;\n");
    return script.arg(wasKept("OLD"), RenewNewestBatchesSql(one("OLD")), mayBeNewest, RenewNewestBatchesSql(one("NEW")), watched,
                      RenewNewestBatchesSql(ofNew), RenewNewestBatchesSql(ofOld), RenewNewestBatchesSql(ofDocument));
}

} // namespace db

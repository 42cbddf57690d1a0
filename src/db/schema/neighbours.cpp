/*
 * Walks a fixed list of four tables and creates, with bare columns, each one the connection does
 * not have yet.
 */
#include "db/schema/neighbours.h"
#include "db/Database.h"
#include "db/Schema.h"

namespace db::schema {

void createMissingNeighbours(Connection& c)
{
    // No keys, NOT NULL or indexes are declared here, so a table made from this list accepts
    // duplicate and null codes.
    static const struct {
        const char* name;
        const char* columns;
    } neighbours[] = {
        {"客戶資料", "客戶代號 TEXT, 客戶簡稱 TEXT, 客戶全銜 TEXT, 發票稅率 REALNUM, 電話1 TEXT, "
                     "索引簡碼 TEXT, 現金折扣 REALNUM"},
        {"廠商資料", "廠商代號 TEXT, 廠商簡稱 TEXT, 廠商全銜 TEXT, 統一編號 TEXT, 聯絡人 TEXT, "
                     "發票稅率 REALNUM, 電話1 TEXT, 付款天數 TEXT, 索引簡碼 TEXT"},
        {"紙品資料", "紙品代號 TEXT, 紙品名稱 TEXT, 廠牌 TEXT, 基重 REALNUM, 長 REALNUM, 寬 REALNUM, "
                     "令重 REALNUM, 重量 REALNUM, 規格單位 TEXT, 計價單位 TEXT, 絲向 TEXT, 類別 TEXT, 認定類別 TEXT, "
                     "批號 TEXT, 每束張數 REALNUM, 庫存數量 REALNUM, 銷貨牌價 REALNUM, 每磅售價 REALNUM, "
                     "折扣前銷貨牌價 REALNUM, 銷貨牌價折扣 REALNUM, 每磅加價 REALNUM, 每磅進價 REALNUM, "
                     "折扣前進貨牌價 REALNUM, 進貨牌價折扣 REALNUM, 特性1 TEXT, 特性2 TEXT, 特性3 TEXT, 特性4 TEXT, "
                     "特性5 TEXT, 特性6 TEXT"},
        {"寄庫客戶庫存明細", "客戶代號 TEXT, 客戶簡稱 TEXT, 令數 REALNUM, 紙品代號 TEXT"},
    };
    for (const auto& n : neighbours) {
        const QString name = QString::fromUtf8(n.name);
        // Only the name is tested: an existing table keeps its rows and columns, even if it lacks
        // one listed above, and a second run creates nothing.
        if (c.hasTable(name)) continue;
        // REALNUM is not a PostgreSQL type, so the text goes through translateDdl for the
        // connection's engine before it runs.
        c.execScript(translateDdl(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, QString::fromUtf8(n.columns)), c.engine()));
    }
}

} // namespace db::schema

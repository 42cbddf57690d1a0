// Stand-ins for the tables and the one saved query of other areas that the finance and
// accounting views read, each with the columns those views and the staff code cascade use.
// Created only where the owning area has not created the object itself; once every area's
// schema is in place, this file and its call in finance.cpp go.
#include "db/schema/areas.h"

namespace db::schema {

void createStandInTables(Connection& c)
{
    struct StandIn {
        const char* name;
        const char* columns;
    };
    static const StandIn tables[] = {
        {"客戶資料", "客戶代號 TEXT, 客戶簡稱 TEXT, 客戶全銜 TEXT, 收款方式 TEXT, 聯絡人 TEXT, 發票稅率 REALNUM, 電話1 TEXT, "
                     "稅率別 TEXT, 傳真號碼 TEXT, 統一編號 TEXT, 結帳日 TEXT, 業務員代號 TEXT, 業務員名稱 TEXT, "
                     "授信額度 REALNUM, 收款日期 TEXT, 月數 TEXT, 通訊地址 TEXT, 現金折扣 TEXT"},
        {"廠商資料", "廠商代號 TEXT, 廠商簡稱 TEXT, 廠商全銜 TEXT, 電話1 TEXT"},
        {"紙品資料", "紙品代號 TEXT, 廠牌 TEXT, 絲向 TEXT"},
        {"銷貨資料", "銷貨單號 TEXT, 銷貨日期 TEXT, 幣別 TEXT, 廠商簡稱 TEXT, 鍵機人員代號 TEXT, 鍵機人員 TEXT, "
                     "業務員代號 TEXT, 業務員名稱 TEXT"},
        {"銷貨明細", "廠牌 TEXT, 說明 TEXT, 序 INTEGER, 銷貨單號 TEXT"},
        {"銷貨出庫資料", "出庫單號 TEXT, 出庫日期 TEXT, 客戶代號 TEXT, 客戶簡稱 TEXT, 請款年月 TEXT"},
        {"銷貨出庫明細", "銷貨單號 TEXT, 銷貨序 INTEGER, 單別 TEXT, 紙品代號 TEXT, 紙品名稱 TEXT, 基重 TEXT, 長 TEXT, "
                         "寬 TEXT, 令重 REALNUM, 規格單位 TEXT, 令 REALNUM, 張 REALNUM, 令數 REALNUM, 磅價 REALNUM, "
                         "折扣前單價 REALNUM, 折扣 REALNUM, 單價 REALNUM, 單位 TEXT, 計價單位 TEXT, 小計 REALNUM, "
                         "稅額 REALNUM, 合計 REALNUM, 發票號碼 TEXT, 說明 TEXT, 議價 TEXT, 已收金額 REALNUM, "
                         "令價加價 TEXT, 磅價加價 TEXT, 序 INTEGER, 出庫單號 TEXT"},
        {"進料入庫資料", "入庫單號 TEXT, 入庫日期 TEXT, 廠商代號 TEXT, 廠商簡稱 TEXT, 付款年月 TEXT, 總計 REALNUM, "
                         "稅額 REALNUM, 稅後金額 REALNUM"},
        {"進料入庫明細", "進貨單號 TEXT, 進貨序 INTEGER, 單別 TEXT, 紙品代號 TEXT, 紙品名稱 TEXT, 基重 TEXT, 令數 REALNUM, "
                         "單價 REALNUM, 小計 REALNUM, 稅額 REALNUM, 合計 REALNUM, 發票號碼 TEXT, 已付金額 REALNUM, "
                         "說明1 TEXT, 序 INTEGER, 入庫單號 TEXT"},
    };
    for (const StandIn& t : tables) {
        const QString name = QString::fromUtf8(t.name);
        if (c.hasTable(name)) continue;
        c.execScript(translateDdl(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, QString::fromUtf8(t.columns)), c.engine()));
    }
    if (!c.hasTable(QStringLiteral("每月請款")))
        replaceView(c, QStringLiteral("每月請款"), QStringLiteral(R"SQL(
SELECT h.客戶代號, h.請款年月, SUM(jet_val(d.小計)) AS 合計, SUM(jet_val(d.稅額)) AS 稅額, SUM(jet_val(d.合計)) AS 總計,
       CAST(0 AS DOUBLE PRECISION) AS 成本, CAST(0 AS DOUBLE PRECISION) AS 折讓, CAST(0 AS DOUBLE PRECISION) AS 折讓稅額,
       SUM(jet_val(d.已收金額)) AS 已收金額, SUM(jet_val(d.合計)) - SUM(jet_val(d.已收金額)) AS 未收金額
FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
GROUP BY h.客戶代號, h.請款年月)SQL"));
}

} // namespace db::schema

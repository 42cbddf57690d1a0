// Stock adjustments, transfers, stock query, consignment, peer lending and borrowing, dispatch.
#include "db/schema/areas.h"
#include "db/ConsignedQuantity.h"
#include "db/PeerStockQuantity.h"
#include "db/StockMarks.h"

namespace db::schema {

const std::vector<Table>& stockTables()
{
    static const std::vector<Table> tables = {
        // Stock-in and stock-out adjustments. The lines keep the column order of the line grid.
        {"入庫資料",
         {{"入庫單號", Kind::Text, 9, kRequired}, {"入庫日期", Kind::Date, 7}, {"倉別", Kind::Text, 20},
          {"備註", Kind::Text, 50}, {"單別", Kind::Text, 4}},
         {"入庫單號"},
         {{{"入庫日期"}}}},
        {"入庫明細",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"長", Kind::Real}, {"寬", Kind::Real},
          {"基重", Kind::Real}, {"數量", Kind::Real}, {"單位", Kind::Text, 4}, {"時間", Kind::Text, 8},
          {"序", Kind::Integer, 0, kRequired}, {"入庫單號", Kind::Text, 9, kRequired}},
         {"入庫單號", "序"},
         {{{"紙品代號"}}}},
        {"出庫資料",
         {{"出庫單號", Kind::Text, 9, kRequired}, {"出庫日期", Kind::Date, 7}, {"倉別", Kind::Text, 20},
          {"備註", Kind::Text, 50}, {"單別", Kind::Text, 4}},
         {"出庫單號"},
         {{{"出庫日期"}}}},
        {"出庫明細",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"長", Kind::Real}, {"寬", Kind::Real},
          {"基重", Kind::Real}, {"數量", Kind::Real}, {"單位", Kind::Text, 4}, {"時間", Kind::Text, 8},
          {"序", Kind::Integer, 0, kRequired}, {"出庫單號", Kind::Text, 9, kRequired}},
         {"出庫單號", "序"},
         {{{"紙品代號"}}}},

        // Warehouse transfers; every line names both warehouses.
        {"紙品撥入撥出資料",
         {{"單號", Kind::Text, 9, kRequired}, {"日期", Kind::Date, 7}, {"備註", Kind::Text, 50}},
         {"單號"},
         {{{"日期"}}}},
        {"紙品撥入撥出明細",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 40}, {"令", Kind::Real}, {"張", Kind::Real},
          {"單位", Kind::Text, 4}, {"撥出倉別", Kind::Text, 20}, {"撥入倉別", Kind::Text, 20}, {"令數", Kind::Real},
          {"時間", Kind::Text, 8}, {"序", Kind::Integer, 0, kRequired}, {"單號", Kind::Text, 9, kRequired}},
         {"單號", "序"},
         {{{"紙品代號"}}}},

        // Movement ledger, rebuilt from the documents by the stock query, the movement listing and
        // the product recount of one workstation.
        {"盤點記錄表",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 40}, {"庫存", Kind::Real}, {"單號", Kind::Text, 15},
          {"單別", Kind::Text, 6}, {"日期", Kind::Date, 7}, {"數量", Kind::Real}, {"倉別", Kind::Text, 20},
          {"時間", Kind::Text, 8}, {"客戶簡稱", Kind::Text, 20}},
         {},
         {{{"紙品代號", "日期"}}},
         true,
         true},

        // Consignment: items, each customer's balance of an item, intake and outbound documents.
        {"寄庫庫存資料",
         {{"紙品代號", Kind::Text, 19, kRequired}, {"紙品名稱", Kind::Text, 16}, {"長", Kind::Real}, {"寬", Kind::Real},
          {"廠牌", Kind::Text, 20}, {"規格單位", Kind::Text, 4}, {"計價單位", Kind::Text, 4}, {"基重", Kind::Real},
          {"令重", Kind::Real}, {"重量", Kind::Real}, {"庫存數量", Kind::Real}, {"捲筒", Kind::Integer},
          {"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 20}},
         {"紙品代號"},
         {{{"客戶代號"}}, {{"紙品名稱"}}}},
        {"寄庫客戶庫存明細",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"客戶簡稱", Kind::Text, 20}, {"令數", Kind::Real},
          {"紙品代號", Kind::Text, 19, kRequired}},
         {"客戶代號", "紙品代號"},
         {{{"紙品代號"}}, {{"紙品代號", "令數"}}}},
        // A row while a write of the consignment documents, balances or items waits for the balance
        // repair's look; kept by triggers, emptied by the repair.
        {"寄庫庫存待核", {{"待核", Kind::Integer}}, {}},
        {"寄庫入庫資料",
         {{"單號", Kind::Text, 15, kRequired}, {"日期", Kind::Date, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}, {"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"令", Kind::Real},
          {"張", Kind::Real}, {"備註", Kind::Text, 30}, {"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer}},
         {"單號"},
         {{{"日期"}}, {{"客戶代號", "日期"}}, {{"紙品代號"}}, {{"銷貨單號", "銷貨序"}}, {{"客戶代號", "紙品代號", "令", "張"}}}},
        {"寄庫出庫資料",
         {{"單號", Kind::Text, 15, kRequired}, {"日期", Kind::Date, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}, {"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"令", Kind::Real},
          {"張", Kind::Real}, {"備註", Kind::Text, 30}, {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text, 20},
          {"送貨地址", Kind::Text, 80}, {"送貨電話", Kind::Text, 20}, {"銷貨單號", Kind::Text, 10},
          {"銷貨序", Kind::Integer}, {"運送", Kind::Text, 1}},
         {"單號"},
         {{{"日期"}}, {{"客戶代號", "日期"}}, {{"紙品代號"}}, {{"銷貨單號", "銷貨序"}}, {{"客戶代號", "紙品代號", "令", "張"}}}},
        // Consignment movement ledger of one workstation's movement report.
        {"盤點記錄表1",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"庫存", Kind::Real}, {"單號", Kind::Text, 15},
          {"單別", Kind::Text, 4}, {"日期", Kind::Date, 7}, {"數量", Kind::Real}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}, {"備註", Kind::Text, 30}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 20}},
         {},
         {{{"紙品代號", "日期"}}},
         true,
         true},

        // Peer lending and borrowing: four kinds (借入借出, 借還), each with its own numbers.
        {"紙品借入借出資料",
         {{"單號", Kind::Text, 15, kRequired}, {"借入借出", Kind::Text, 4, kRequired}, {"借還", Kind::Text, 2, kRequired},
          {"日期", Kind::Date, 7}, {"備註", Kind::Text, 50}, {"原單號", Kind::Text, 15}, {"同業代號", Kind::Text, 10},
          {"同業名稱", Kind::Text, 20}},
         {"單號", "借入借出", "借還"},
         {{{"借入借出", "借還", "日期"}}, {{"原單號"}}}},
        {"紙品借入借出明細",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 40}, {"令", Kind::Real}, {"張", Kind::Real},
          {"同業代號", Kind::Text, 10}, {"同業名稱", Kind::Text, 20}, {"倉別", Kind::Text, 20}, {"令數", Kind::Real},
          {"時間", Kind::Text, 8}, {"備註", Kind::Text, 50}, {"序", Kind::Integer, 0, kRequired},
          {"單號", Kind::Text, 15, kRequired}, {"借入借出", Kind::Text, 4, kRequired}, {"借還", Kind::Text, 2, kRequired}},
         {"單號", "借入借出", "借還", "序"},
         {{{"紙品代號"}}, {{"同業代號", "紙品代號", "倉別"}}}},
        // One workstation's lines of the lent and borrowed balance listing.
        {"紙品借出借入_暫存",
         {{"單號", Kind::Text, 15}, {"日期", Kind::Date, 7}, {"同業代號", Kind::Text, 10}, {"同業名稱", Kind::Text, 20},
          {"倉別", Kind::Text, 20}, {"紙品代號", Kind::Text, 19}, {"種類", Kind::Text, 10}, {"令數", Kind::Real},
          {"序", Kind::Integer}},
         {},
         {{{"同業代號", "紙品代號"}}},
         true,
         true},

        // Dispatch trips and freight rates.
        {"運費價格資料",
         {{"代號", Kind::Text, 4, kRequired}, {"車別", Kind::Text, 20}, {"地區", Kind::Text, 30}, {"金額", Kind::Money}},
         {"代號"},
         {{{"車別", "地區"}}}},
        {"運送資料",
         {{"運送單號", Kind::Text, 10, kRequired}, {"日期", Kind::Date, 7}, {"業務員代號", Kind::Text, 5},
          {"業務員名稱", Kind::Text, 8}, {"排序", Kind::Text, 4}, {"車別", Kind::Text, 20}, {"地區", Kind::Text, 30},
          {"金額", Kind::Money}, {"備註1", Kind::Text, 100}, {"備註2", Kind::Text, 100}, {"備註3", Kind::Text, 100}},
         {"運送單號"},
         {{{"日期"}}, {{"業務員代號", "日期"}}}},
        {"運送明細",
         {{"運送單號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}, {"銷貨單號", Kind::Text, 15},
          {"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 20}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 20}, {"運送地點", Kind::Text, 200}, {"公斤", Kind::Real}, {"車別", Kind::Text, 20},
          {"地區", Kind::Text, 30}, {"金額", Kind::Money}, {"合計", Kind::Money}, {"確認", Kind::Text, 1},
          {"來源", Kind::Text, 4}},
         {"運送單號", "序"},
         {{{"銷貨單號", "來源"}}}},
        // One workstation's rows of a dispatch note, filler rows included.
        {"運送明細報表",
         {{"運送單號", Kind::Text, 10}, {"序", Kind::Integer}, {"銷貨單號", Kind::Text, 15}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}, {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text, 20},
          {"運送地點", Kind::Text, 200}, {"公斤", Kind::Real}, {"確認", Kind::Text, 1}, {"車別", Kind::Text, 20},
          {"地區", Kind::Text, 30}, {"金額", Kind::Money}, {"合計", Kind::Money}, {"來源", Kind::Text, 4}},
         {},
         {{{"運送單號", "序"}}},
         true,
         true},
    };
    return tables;
}

namespace {

// Triggers mark every write that can make a balance disagree with the documents (any writer, in its
// own transaction); the mark is one row at most.
void createConsignmentRepairMark(Connection& c)
{
    createTables(c, {"寄庫庫存待核"});
    const QString mark = QStringLiteral("INSERT INTO 寄庫庫存待核 (待核) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM 寄庫庫存待核)");
    const struct {
        const char *table, *name, *columns;
    } watched[] = {{"寄庫入庫資料", "入庫", "客戶代號, 紙品代號, 令, 張"},
                   {"寄庫出庫資料", "出庫", "客戶代號, 紙品代號, 令, 張"},
                   {"寄庫客戶庫存明細", "餘額", "客戶代號, 紙品代號, 令數"},
                   {"寄庫庫存資料", "品項", "紙品代號, 計價單位"}};
    QString script;
    if (c.engine() == Engine::Postgres)
        script = QStringLiteral("CREATE OR REPLACE FUNCTION 寄庫庫存待核_標記() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                "BEGIN\n  %1;\n  RETURN NULL;\nEND $$;\n")
                     .arg(mark);
    for (const auto& w : watched) {
        const QString table = QString::fromUtf8(w.table), name = QStringLiteral("寄庫庫存待核_") + QString::fromUtf8(w.name),
                      columns = QString::fromUtf8(w.columns);
        if (c.engine() == Engine::Postgres)
            script += QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR DELETE OR UPDATE OF %2 ON %3 "
                                     "FOR EACH STATEMENT EXECUTE FUNCTION 寄庫庫存待核_標記();\n")
                          .arg(name, columns, table);
        else
            script += QStringLiteral("CREATE TRIGGER %1_新增 AFTER INSERT ON %3 BEGIN %4; END;\n"
                                     "CREATE TRIGGER %1_刪除 AFTER DELETE ON %3 BEGIN %4; END;\n"
                                     "CREATE TRIGGER %1_修改 AFTER UPDATE OF %2 ON %3 BEGIN %4; END;\n")
                          .arg(name, columns, table, mark);
    }
    // What was written before the triggers is looked at once.
    c.execScript(script + mark);
}

} // namespace

std::vector<Migration> stock()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"入庫資料", "入庫明細", "出庫資料", "出庫明細", "紙品撥入撥出資料", "紙品撥入撥出明細",
                              "盤點記錄表", "寄庫庫存資料", "寄庫客戶庫存明細", "寄庫入庫資料", "寄庫出庫資料",
                              "盤點記錄表1", "紙品借入借出資料", "紙品借入借出明細", "紙品借出借入_暫存", "運費價格資料",
                              "運送資料", "運送明細", "運送明細報表"});
         }},
        // The balance repair sums each customer's movements of an item, and the movement listing
        // each item's consigned total, from indexes alone.
        {2, {}, [](Connection& c) {
             addMissingIndexes(c, "寄庫入庫資料");
             addMissingIndexes(c, "寄庫出庫資料");
             addMissingIndexes(c, "寄庫客戶庫存明細");
         }},
        // The balance repair looks at the documents only after something was written since its last look.
        {3, {}, createConsignmentRepairMark},
        // The recount of every product looks only at the products written since its last look; the
        // first look after the upgrade is at every product.
        {4, {}, [](Connection& c) {
             createTables(c, {"紙品庫存待核", "銷貨扣庫存待核", "紙品庫存全部待核"});
             c.execScript(db::StockMarkTriggersSql(c.engine()) + db::MarkEveryProductSql());
         }},
    };
}

namespace {

QString round3(const Connection& c, const QString& e) { return db::StockRoundedSql(c.engine(), e); }

QString consignedQuantity(const Connection& c, const QString& reams, const QString& sheets, const QString& unit)
{
    return db::ConsignedQuantitySql(c.engine(), reams, sheets, unit);
}

// One view per kind of stock movement: every document line that moves stock, with the product's
// name and total stock. The stock per warehouse counts all of them, signed by kind.
// The signed movements of every kind; `purchases` is the quantity and source of the purchase
// logs' part.
QString movementQuantities(const QString& purchases)
{
    return QStringLiteral(R"SQL(
SELECT 紙品代號, 倉別, 數量 FROM 盤點記錄表_入庫
UNION ALL SELECT 紙品代號, 倉別, 0 - 數量 FROM 盤點記錄表_出庫
UNION ALL SELECT 紙品代號, 撥出倉別, 0 - 令數 FROM 盤點記錄表_撥出
UNION ALL SELECT 紙品代號, 撥入倉別, 令數 FROM 盤點記錄表_撥入
UNION ALL SELECT 紙品代號, 倉別,
       CASE WHEN (借入借出 = '借入' AND 借還 = '借') OR (借入借出 = '借出' AND 借還 = '還') THEN 令數 ELSE 0 - 令數 END
  FROM 盤點記錄表_借入借出 WHERE 借入借出 IN ('借入', '借出') AND 借還 IN ('借', '還')
UNION ALL SELECT 紙品代號, 倉別, %1
UNION ALL SELECT 紙品代號, 倉別, CASE WHEN 單別 = '銷退' THEN 數量 ELSE 0 - 數量 END
  FROM 盤點記錄表_銷貨 WHERE 單別 IN ('銷貨', '銷退'))SQL").arg(purchases);
}

// A peer line moves its product's stock in the stock's unit: 令數 for a product priced by the ream or
// the pound (or without a unit), its sheets otherwise (stock/PeerLending.h, PeerLineStockQuantity).
void createPeerMovementView(Connection& c)
{
    replaceView(c, QStringLiteral("盤點記錄表_借入借出"), QStringLiteral(R"SQL(
SELECT d.紙品代號, COALESCE(p.紙品名稱, d.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       h.單號, h.日期, %1 AS 令數, d.倉別, d.時間, h.借入借出, h.借還, d.同業名稱
FROM 紙品借入借出明細 d
JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL").arg(QString::fromUtf8(kPeerLineStockSql)));
}

void createMovementViews(Connection& c)
{
    replaceView(c, QStringLiteral("盤點記錄表_入庫"), QStringLiteral(R"SQL(
SELECT d.紙品代號, COALESCE(p.紙品名稱, d.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       h.入庫單號, h.入庫日期, COALESCE(d.數量, 0) AS 數量, h.倉別, d.時間
FROM 入庫明細 d
JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL"));

    replaceView(c, QStringLiteral("盤點記錄表_出庫"), QStringLiteral(R"SQL(
SELECT d.紙品代號, COALESCE(p.紙品名稱, d.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       h.出庫單號, h.出庫日期, COALESCE(d.數量, 0) AS 數量, h.倉別, d.時間
FROM 出庫明細 d
JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL"));

    for (const char* side : {"撥出", "撥入"}) {
        replaceView(c, QStringLiteral("盤點記錄表_%1").arg(QString::fromUtf8(side)), QStringLiteral(R"SQL(
SELECT d.紙品代號, COALESCE(p.紙品名稱, d.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       h.單號, h.日期, COALESCE(d.令數, 0) AS 令數, d.%1倉別, d.時間
FROM 紙品撥入撥出明細 d
JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL")
                                                                                   .arg(QString::fromUtf8(side)));
    }

    createPeerMovementView(c);

    // Purchases and sales through their stock logs: one row per stock item and warehouse.
    replaceView(c, QStringLiteral("盤點記錄表_進貨"), QStringLiteral(R"SQL(
SELECT k.紙品代號, COALESCE(p.紙品名稱, k.紙品名稱) AS 紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       k.進貨單號, k.日期, jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別, h.廠商簡稱
FROM 進貨加庫存記錄 k
LEFT JOIN 進貨資料 h ON h.進貨單號 = k.進貨單號
LEFT JOIN 紙品資料 p ON p.紙品代號 = k.紙品代號)SQL"));

    replaceView(c, QStringLiteral("盤點記錄表_銷貨"), QStringLiteral(R"SQL(
SELECT k.紙品代號, p.紙品名稱, jet_val(p.庫存數量) AS 庫存數量,
       k.銷貨單號 AS 出庫單號, k.日期 AS 出庫日期, jet_val(k.數量) AS 數量, k.倉別, k.時間, k.單別, c.客戶簡稱
FROM 銷貨扣庫存記錄 k
LEFT JOIN 銷貨資料 h ON h.銷貨單號 = k.銷貨單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = k.紙品代號)SQL"));

    // Every movement of every kind, signed: + into the warehouse, - out of it. Not grouped, so that
    // a condition on 紙品代號 reaches the indexes of the documents on both engines (SQLite cannot
    // push it into the grouped views below): the stock of one product is this view grouped with
    // that condition.
    replaceView(c, QStringLiteral("紙品異動數量"), movementQuantities(QStringLiteral(R"SQL(CASE WHEN 單別 = '進貨' THEN 數量 ELSE 0 - 數量 END
  FROM 盤點記錄表_進貨 WHERE 單別 IN ('進貨', '退貨'))SQL")));

    replaceView(c, QStringLiteral("紙品倉別數量"),
                QStringLiteral("SELECT 紙品代號, 倉別, %1 AS 數量 FROM 紙品異動數量 GROUP BY 紙品代號, 倉別")
                    .arg(round3(c, QStringLiteral("SUM(數量)"))));

    // A product's stock is the sum of its warehouse balances.
    replaceView(c, QStringLiteral("紙品數量"), QStringLiteral("SELECT 紙品代號, %1 AS 數量 FROM 紙品倉別數量 GROUP BY 紙品代號")
                                                  .arg(round3(c, QStringLiteral("SUM(數量)"))));

    // The ledger for the movement listing; the second gives a row's warehouse balance as its stock.
    replaceView(c, QStringLiteral("紙品異動明細"), QStringLiteral(R"SQL(
SELECT 紙品代號, 紙品名稱, 日期, 單別, 單號, 倉別, 數量, 庫存, 客戶簡稱, 時間, 工作站 FROM 盤點記錄表)SQL"));
    replaceView(c, QStringLiteral("紙品異動明細1"), QStringLiteral(R"SQL(
SELECT l.紙品代號, l.紙品名稱, l.日期, l.單別, l.單號, l.倉別, l.數量, jet_val(w.庫存數量) AS 庫存, l.客戶簡稱, l.時間,
       l.工作站
FROM 盤點記錄表 l
LEFT JOIN 紙品倉別 w ON w.紙品代號 = l.紙品代號 AND w.倉別 = l.倉別)SQL"));

    // Priced intake lines as purchase batches: quantity in the sales lines' 令數 unit and the
    // price per that unit. Returns to the vendor are no batch.
    replaceView(c, QStringLiteral("進料入庫"), QStringLiteral(R"SQL(
SELECT d.紙品代號, h.入庫日期, jet_val(d.令數) AS 數量, jet_val(d.小計) AS 小計,
       CASE WHEN jet_val(d.令數) <> 0 THEN CAST(jet_val(d.小計) AS DOUBLE PRECISION) / jet_val(d.令數)
            ELSE jet_val(d.單價) END AS 單價,
       d.入庫單號, d.進貨單號, d.序, d.紙品名稱
FROM 進料入庫明細 d
JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號
WHERE COALESCE(d.單別, '') <> '退貨')SQL"));
}

// Deposits (寄存) come into the warehouse as purchases do; only returns (退貨) go out.
void countDepositsAsStock(Connection& c)
{
    replaceView(c, QStringLiteral("紙品異動數量"), movementQuantities(QStringLiteral(R"SQL(CASE WHEN 單別 = '退貨' THEN 0 - 數量 ELSE 數量 END
  FROM 盤點記錄表_進貨 WHERE 單別 IN ('進貨', '退貨', '寄存'))SQL")));
}

void createConsignmentViews(Connection& c)
{
    // The consigned quantity of an item: the sum of its customers' balances.
    replaceView(c, QStringLiteral("寄庫紙品庫存"),
                QStringLiteral("SELECT 紙品代號, %1 AS 庫存數量 FROM 寄庫客戶庫存明細 GROUP BY 紙品代號")
                    .arg(round3(c, QStringLiteral("SUM(COALESCE(令數, 0))"))));

    replaceView(c, QStringLiteral("盤點記錄表_寄庫入庫"), QStringLiteral(R"SQL(
SELECT d.紙品代號, d.紙品名稱, COALESCE(s.庫存數量, 0) AS 庫存數量, d.單號, d.日期, %1 AS 數量,
       d.客戶代號, d.客戶簡稱, d.備註, CAST('' AS TEXT) AS 廠商代號, CAST('' AS TEXT) AS 廠商簡稱
FROM 寄庫入庫資料 d
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號
LEFT JOIN 寄庫紙品庫存 s ON s.紙品代號 = d.紙品代號)SQL")
                                                             .arg(consignedQuantity(c, QStringLiteral("d.令"), QStringLiteral("d.張"),
                                                                                    QStringLiteral("i.計價單位"))));
    replaceView(c, QStringLiteral("盤點記錄表_寄庫出庫"), QStringLiteral(R"SQL(
SELECT d.紙品代號, d.紙品名稱, COALESCE(s.庫存數量, 0) AS 庫存數量, d.單號, d.日期, %1 AS 數量,
       d.客戶代號, d.客戶簡稱, d.備註, d.廠商代號, d.廠商簡稱
FROM 寄庫出庫資料 d
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號
LEFT JOIN 寄庫紙品庫存 s ON s.紙品代號 = d.紙品代號)SQL")
                                                             .arg(consignedQuantity(c, QStringLiteral("d.令"), QStringLiteral("d.張"),
                                                                                    QStringLiteral("i.計價單位"))));

    // Balance rows that disagree with the intake and outbound documents, with the balance those give.
    replaceView(c, QStringLiteral("寄庫庫存不符合"), QStringLiteral(R"SQL(
SELECT b.客戶代號, b.紙品代號, COALESCE(m.庫存, 0) AS 庫存
FROM 寄庫客戶庫存明細 b
LEFT JOIN (
  SELECT u.客戶代號, u.紙品代號, %1 AS 庫存
  FROM (SELECT COALESCE(客戶代號, '') AS 客戶代號, 紙品代號, 數量 FROM 盤點記錄表_寄庫入庫
        UNION ALL SELECT COALESCE(客戶代號, '') AS 客戶代號, 紙品代號, 0 - 數量 FROM 盤點記錄表_寄庫出庫) u
  GROUP BY u.客戶代號, u.紙品代號
) m ON m.客戶代號 = b.客戶代號 AND m.紙品代號 = b.紙品代號
WHERE %2 <> COALESCE(m.庫存, 0))SQL")
                                                       .arg(round3(c, QStringLiteral("SUM(u.數量)")),
                                                            round3(c, QStringLiteral("COALESCE(b.令數, 0)"))));

    // Opening rows of the movement report: per item over all customers, and per customer and item.
    replaceView(c, QStringLiteral("寄庫異動明細5"), QStringLiteral(R"SQL(
SELECT i.紙品代號, COALESCE(i.紙品名稱, '') AS 紙品名稱, COALESCE(s.庫存數量, 0) AS 庫存
FROM 寄庫庫存資料 i
LEFT JOIN 寄庫紙品庫存 s ON s.紙品代號 = i.紙品代號)SQL"));
    replaceView(c, QStringLiteral("寄庫異動明細2"), QStringLiteral(R"SQL(
SELECT b.客戶代號, COALESCE(c.客戶簡稱, b.客戶簡稱, '') AS 客戶簡稱, b.紙品代號, COALESCE(i.紙品名稱, '') AS 紙品名稱,
       COALESCE(b.令數, 0) AS 令數
FROM 寄庫客戶庫存明細 b
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = b.紙品代號
LEFT JOIN 客戶資料 c ON c.客戶代號 = b.客戶代號)SQL"));

    // The report data: one workstation's ledger rows with the item's size and units.
    for (const char* name : {"寄庫異動明細3", "寄庫異動明細6"}) {
        replaceView(c, QString::fromUtf8(name), QStringLiteral(R"SQL(
SELECT l.紙品代號, l.紙品名稱, i.長, i.寬, i.規格單位, i.計價單位, l.庫存, l.單別, l.單號, l.日期, l.數量, l.備註,
       l.廠商簡稱, l.客戶代號, l.客戶簡稱, l.廠商代號, l.工作站
FROM 盤點記錄表1 l
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = l.紙品代號)SQL"));
    }

    // Every consignment movement, signed.
    replaceView(c, QStringLiteral("寄庫異動明細"), QStringLiteral(R"SQL(
SELECT 日期, CAST('入庫' AS TEXT) AS 單別, 單號, 客戶代號, 客戶簡稱, 紙品代號, 紙品名稱, 庫存數量 AS 庫存, 數量
FROM 盤點記錄表_寄庫入庫
UNION ALL
SELECT 日期, CAST('出庫' AS TEXT) AS 單別, 單號, 客戶代號, 客戶簡稱, 紙品代號, 紙品名稱, 庫存數量 AS 庫存, 0 - 數量
FROM 盤點記錄表_寄庫出庫)SQL"));

    replaceView(c, QStringLiteral("寄庫入庫明細表"), QStringLiteral(R"SQL(
SELECT d.單號, d.日期, d.客戶代號, d.客戶簡稱, d.紙品代號, d.紙品名稱, i.長, i.寬, i.規格單位, d.令, d.張, d.備註,
       d.銷貨單號, d.銷貨序
FROM 寄庫入庫資料 d
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號)SQL"));

    // 總噸數, as the delivery notes print it: the reams (sheets / 500 + reams) times the weight of one
    // ream; an item counted in another unit (a roll by the kilogram) its units (reams + sheets, as its
    // balance counts them) times the weight of one unit.
    replaceView(c, QStringLiteral("寄庫出庫明細表"), QStringLiteral(R"SQL(
SELECT d.單號, d.日期, d.客戶代號, d.客戶簡稱, d.紙品代號, d.紙品名稱, i.長, i.寬, i.規格單位, d.令, d.張,
       d.廠商代號, d.廠商簡稱, d.送貨地址, d.送貨電話,
       jet_format(CASE WHEN TRIM(COALESCE(i.計價單位, '')) IN ('', '令', '磅', '張')
                       THEN COALESCE(d.張, 0) / 500.0 + COALESCE(d.令, 0)
                       ELSE COALESCE(d.令, 0) + COALESCE(d.張, 0) END * COALESCE(i.重量, 0), '0.0000') AS 總噸數,
       d.運送, d.備註, d.銷貨單號, d.銷貨序
FROM 寄庫出庫資料 d
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號)SQL"));

    replaceView(c, QStringLiteral("送貨單_寄庫出庫"), QStringLiteral(R"SQL(
SELECT d.單號, d.日期, d.備註, d.客戶代號, c.客戶全銜, d.廠商簡稱, d.送貨地址, d.送貨電話, d.紙品代號, d.紙品名稱,
       i.廠牌, i.基重, i.令重, i.重量, i.長, i.寬, p.絲向, p.每束張數, i.計價單位, d.令, d.張,
       d.客戶簡稱, d.廠商代號
FROM 寄庫出庫資料 d
LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號
LEFT JOIN 客戶資料 c ON c.客戶代號 = d.客戶代號)SQL"));
}

void createPeerLendingViews(Connection& c)
{
    // The lines of one kind with their document's date, for the balance listing.
    struct PeerKind {
        const char* view;
        const char* direction;
        const char* lendOrReturn;
    };
    for (const PeerKind& k : {PeerKind{"同業借入借出1", "借入", "借"}, PeerKind{"同業借入歸還1", "借入", "還"},
                              PeerKind{"同業借出借出1", "借出", "借"}, PeerKind{"同業借出歸還1", "借出", "還"}}) {
        replaceView(c, QString::fromUtf8(k.view), QStringLiteral(R"SQL(
SELECT h.單號, h.日期, d.同業代號, d.同業名稱, d.倉別, d.紙品代號, d.紙品名稱, COALESCE(d.令數, 0) AS 令數, d.序,
       d.令, d.張, d.備註
FROM 紙品借入借出明細 d
JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還
WHERE h.借入借出 = '%1' AND h.借還 = '%2')SQL")
                                                        .arg(QString::fromUtf8(k.direction), QString::fromUtf8(k.lendOrReturn)));
    }

    // What is still out per peer, product and warehouse: lent or borrowed less returned.
    for (const char* direction : {"借入", "借出"}) {
        const QString open = QStringLiteral("SUM(CASE WHEN d.借還 = '借' THEN COALESCE(d.令數, 0) ELSE 0 - COALESCE(d.令數, 0) END)");
        replaceView(c, QStringLiteral("同業%1歸還查詢").arg(QString::fromUtf8(direction)), QStringLiteral(R"SQL(
SELECT d.同業代號, MAX(d.同業名稱) AS 同業名稱, d.紙品代號, MAX(d.紙品名稱) AS 紙品名稱, d.倉別, %2 AS 令數
FROM 紙品借入借出明細 d
WHERE d.借入借出 = '%1' AND d.借還 IN ('借', '還')
GROUP BY d.同業代號, d.紙品代號, d.倉別
HAVING %2 > 0)SQL")
                                                                                         .arg(QString::fromUtf8(direction), round3(c, open)));
    }

    // Every lending or borrowing line with what the returns keyed against its document gave back.
    replaceView(c, QStringLiteral("同業借入出歸還查詢"), QStringLiteral(R"SQL(
SELECT d.單號, d.序, d.借入借出, d.借還, d.同業名稱, d.倉別, d.令, d.張, COALESCE(d.令數, 0) AS 令數, r.歸還令數,
       d.紙品代號, d.紙品名稱, d.同業代號
FROM 紙品借入借出明細 d
LEFT JOIN (
  SELECT h.原單號, h.借入借出, rd.紙品代號, COALESCE(rd.倉別, '') AS 倉別, COALESCE(rd.同業代號, '') AS 同業代號,
         SUM(COALESCE(rd.令數, 0)) AS 歸還令數
  FROM 紙品借入借出資料 h
  JOIN 紙品借入借出明細 rd ON rd.單號 = h.單號 AND rd.借入借出 = h.借入借出 AND rd.借還 = h.借還
  WHERE h.借還 = '還' AND COALESCE(h.原單號, '') <> ''
  GROUP BY h.原單號, h.借入借出, rd.紙品代號, COALESCE(rd.倉別, ''), COALESCE(rd.同業代號, '')
) r ON r.原單號 = d.單號 AND r.借入借出 = d.借入借出 AND r.紙品代號 = d.紙品代號
   AND r.倉別 = COALESCE(d.倉別, '') AND r.同業代號 = COALESCE(d.同業代號, '')
WHERE d.借還 = '借')SQL"));

    replaceView(c, QStringLiteral("紙品借出借入餘額表"), QStringLiteral(R"SQL(
SELECT t.同業代號, t.同業名稱, t.紙品代號, p.紙品名稱, p.長, p.寬, p.基重, t.日期, t.種類, t.單號, t.倉別, t.序, t.令數,
       t.工作站
FROM 紙品借出借入_暫存 t
LEFT JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號)SQL"));
}

void createDispatchViews(Connection& c)
{
    // A dispatch note row with its trip's header and a contact: the ship-to party's, else the customer's.
    replaceView(c, QStringLiteral("運送單"), QStringLiteral(R"SQL(
SELECT r.運送單號, h.日期, h.業務員代號, h.業務員名稱, h.備註1, h.備註2, h.備註3, r.銷貨單號, r.客戶代號, r.客戶簡稱,
       r.廠商代號, r.廠商簡稱, r.運送地點,
       COALESCE(NULLIF(s.聯絡人, ''), c.聯絡人) AS 聯絡人, COALESCE(NULLIF(s.電話1, ''), c.電話1) AS 聯絡電話,
       r.序, r.公斤, r.確認, r.工作站
FROM 運送明細報表 r
LEFT JOIN 運送資料 h ON h.運送單號 = r.運送單號
LEFT JOIN 客戶資料 s ON s.客戶代號 = r.廠商代號
LEFT JOIN 客戶資料 c ON c.客戶代號 = r.客戶代號)SQL"));

    replaceView(c, QStringLiteral("運送報表"), QStringLiteral(R"SQL(
SELECT d.運送單號, d.序, h.日期, h.業務員代號, h.業務員名稱, d.銷貨單號, d.運送地點, d.公斤, d.車別, d.地區, d.合計,
       d.金額, d.客戶代號, d.客戶簡稱, d.廠商簡稱, d.來源
FROM 運送明細 d
JOIN 運送資料 h ON h.運送單號 = d.運送單號)SQL"));
}

} // namespace

std::vector<Migration> stockViews()
{
    return {
        {1, {}, [](Connection& c) {
             createMovementViews(c);
             createConsignmentViews(c);
             createPeerLendingViews(c);
             createDispatchViews(c);
         }},
        {2, {}, countDepositsAsStock},
        // A line's sheets as reams rounded by the program's rule on the embedded engine too.
        {3, {}, createConsignmentViews},
        // The tons of an item counted in another unit than reams and sheets are its units' weight.
        {4, {}, createConsignmentViews},
        // A peer line of a product counted in sheets moves its sheets.
        {5, {}, createPeerMovementView},
    };
}

} // namespace db::schema

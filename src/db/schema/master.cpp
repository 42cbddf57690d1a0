// Reference data (phrases, banks, staff), products and their classification, customers, vendors,
// designated-delivery customers and the lookups' work table.
#include "db/schema/areas.h"
#include "db/ProductSearch.h"

namespace db::schema {

const std::vector<Table>& masterTables()
{
    static const std::vector<Table> tables = {
        {"片語資料",
         {{"代號", Kind::Text, 6, kRequired}, {"類別", Kind::Text, 20, kRequired}, {"內容", Kind::Text, 50},
          {"備註", Kind::Text, 50}},
         {"代號"},
         {{{"類別"}}}},
        // The mark of each table whose lists the windows keep for the session (common/core/ListCache.h):
        // renewed by the table's triggers at every write.
        {"資料異動", {{"資料表", Kind::Text, 30, kRequired}, {"標記", Kind::Integer}}, {"資料表"}},
        {"銀行資料",
         {{"銀行代號", Kind::Text, 4, kRequired}, {"銀行名稱", Kind::Text, 50, kRequired}, {"戶名", Kind::Text, 20},
          {"帳號", Kind::Text, 20}, {"聯絡電話", Kind::Text, 20}, {"傳真號碼", Kind::Text, 20},
          {"通訊地址", Kind::Text, 100}, {"會計科目代號", Kind::Text, 10}},
         {"銀行代號"}},
        {"人員資料",
         {{"人員代號", Kind::Text, 5, kRequired}, {"姓名", Kind::Text, 8}, {"部門", Kind::Text, 50},
          {"組別", Kind::Text, 10}, {"責任額", Kind::Real}, {"密碼", Kind::Text, 200}, {"確認密碼", Kind::Text, 200},
          {"身份證字號", Kind::Text, 18}, {"出生日期", Kind::Date, 7}, {"聯絡人", Kind::Text, 15},
          {"行動電話", Kind::Text, 20}, {"電話1", Kind::Text, 20}, {"電話2", Kind::Text, 20},
          {"到職日期", Kind::Date, 7}, {"離職日期", Kind::Date, 7}, {"加保日期", Kind::Date, 7},
          {"退保日期", Kind::Date, 7}, {"通訊地址", Kind::Text, 80}, {"EMAIL", Kind::Text, 80},
          {"管理者", Kind::Text, 1}},
         {"人員代號"},
         {{{"姓名"}}}},
        {"檢驗資料", {{"序號", Kind::AutoId}, {"業務員代號", Kind::Text, 5}, {"業務員", Kind::Text, 8}},
         {"序號"},
         {{{"業務員代號"}}}},
        // Kept as it is by conversion and clearing; nothing reads or writes it.
        {"檢驗資料指導書", {{"序號", Kind::AutoId}, {"內容", Kind::Text, 0}}, {"序號"}},

        // Products. Number columns are read back as numbers by every reader.
        {"紙品資料",
         {{"庫存數量", Kind::Real}, {"紙品代號", Kind::Text, 19, kRequired}, {"紙品名稱", Kind::Text, 16},
          {"長", Kind::Real}, {"寬", Kind::Real}, {"廠牌", Kind::Text, 6}, {"規格單位", Kind::Text, 4},
          {"計價單位", Kind::Text, 50}, {"基重", Kind::Real}, {"令重", Kind::Real}, {"重量", Kind::Real},
          {"安全庫存", Kind::Real}, {"包裝方式", Kind::Text, 50}, {"進貨牌價", Kind::Money}, {"銷貨牌價", Kind::Money},
          {"每磅加價", Kind::Money}, {"絲向", Kind::Text, 50}, {"條碼", Kind::Text, 14}, {"類別代號", Kind::Text, 3},
          {"類別", Kind::Text, 14}, {"認定類別", Kind::Text, 14}, {"每束張數", Kind::Real}, {"倉別", Kind::Text, 20},
          {"批號", Kind::Text, 20}, {"特性1", Kind::Text, 255}, {"特性2", Kind::Text, 255}, {"特性3", Kind::Text, 255},
          {"特性4", Kind::Text, 255}, {"特性5", Kind::Text, 255}, {"特性6", Kind::Text, 255}, {"捲筒", Kind::Integer},
          {"每磅進價", Kind::Money}, {"每磅售價", Kind::Money}, {"折扣前進貨牌價", Kind::Money},
          {"進貨牌價折扣", Kind::Real}, {"折扣前銷貨牌價", Kind::Money}, {"銷貨牌價折扣", Kind::Real},
          {"條束", Kind::Real}, {"性質", Kind::Text, 20}, {"庫存上限", Kind::Real}},
         {"紙品代號"},
         {{{"類別代號"}}, {{"類別"}}}},
        {"紙品倉別",
         {{"倉別", Kind::Text, 20, kRequired}, {"庫存數量", Kind::Real}, {"紙品代號", Kind::Text, 19, kRequired}},
         {"紙品代號", "倉別"}},
        // The products whose stock the recount of every product looks at again, and the sales whose
        // lines it looks at for a missing deduction row (db/StockMarks.h): kept by triggers on what
        // the recount reads and writes, emptied by the recount. A row in the third stands for every
        // product and sale. Created with the triggers by a migration of stock, once every table they
        // watch exists.
        {"紙品庫存待核", {{"紙品代號", Kind::Text, 19, kRequired}}, {"紙品代號"}},
        {"銷貨扣庫存待核", {{"銷貨單號", Kind::Text, 10, kRequired}}, {"銷貨單號"}},
        {"紙品庫存全部待核", {{"待核", Kind::Integer}}, {}},
        // What the product lookups search by: for each position of a product's code and name, the (at
        // most) kProductFragmentLength characters starting there, ASCII letters upper-cased. A product
        // whose code or name contains a text has an entry beginning with the text (with each window of
        // a longer one). Kept by triggers on 紙品資料, so every writer of products keeps it right.
        {"紙品搜尋片段", {{"片段", Kind::Text, 0, kRequired}, {"紙品代號", Kind::Text, 19, kRequired}}, {"片段", "紙品代號"}},

        // Brands, paper categories and their heavy-paper prices (columns in the order the grid loads them).
        {"紙品廠牌資料", {{"代號", Kind::Text, 1, kRequired}, {"名稱", Kind::Text, 6}}, {"代號"}},
        {"紙品類別資料", {{"代號", Kind::Text, 3, kRequired}, {"類別", Kind::Text, 14}}, {"代號"}, {{{"類別"}}}},
        {"紙品類別明細",
         {{"尺寸", Kind::Text, 20}, {"基重", Kind::Real}, {"令價", Kind::Money}, {"張價", Kind::Money},
          {"不調整", Kind::Text, 1}, {"序", Kind::Integer, 0, kRequired}, {"代號", Kind::Text, 3, kRequired}},
         {"代號", "序"}},

        // Customers and their sub-records.
        {"客戶資料",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"客戶簡稱", Kind::Text, 20}, {"客戶全銜", Kind::Text, 50},
          {"建檔日期", Kind::Date, 7}, {"收款方式", Kind::Text, 50}, {"負責人", Kind::Text, 20}, {"聯絡人", Kind::Text, 20},
          {"發票稅率", Kind::Real}, {"電話1", Kind::Text, 20}, {"電話2", Kind::Text, 20}, {"稅率別", Kind::Text, 4},
          {"傳真號碼", Kind::Text, 20}, {"統一編號", Kind::Text, 14}, {"結帳日", Kind::Text, 2},
          {"業務員代號", Kind::Text, 5}, {"業務員名稱", Kind::Text, 8}, {"行動電話", Kind::Text, 20},
          {"索引簡碼", Kind::Text, 6}, {"授信額度", Kind::Money}, {"單筆上限", Kind::Money}, {"等級", Kind::Text, 50},
          {"收款日期", Kind::Date, 7}, {"月數", Kind::Text, 2}, {"區域", Kind::Text, 50}, {"通訊地址", Kind::Text, 80},
          {"送貨地址1", Kind::Text, 80}, {"送貨地址2", Kind::Text, 80}, {"送貨地址3", Kind::Text, 80},
          {"EMAIL", Kind::Text, 80}, {"備註", Kind::Text, 255}, {"經驗傳承", Kind::Text, 0}, {"客戶性質", Kind::Text, 50},
          {"客戶", Kind::Integer}, {"廠商", Kind::Integer}, {"員工人數", Kind::Text, 20}, {"創立年份", Kind::Text, 10},
          {"資本額", Kind::Text, 20}, {"現金折扣", Kind::Text, 6}, {"發票抬頭", Kind::Text, 50}},
         {"客戶代號"},
         {{{"客戶簡稱"}}, {{"索引簡碼"}}, {{"業務員代號"}}}},
        {"客戶明細",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}, {"聯絡人", Kind::Text, 20},
          {"地址", Kind::Text, 80}, {"電話", Kind::Text, 20}, {"傳真", Kind::Text, 20}, {"行動電話", Kind::Text, 20},
          {"備註", Kind::Text, 80}},
         {"客戶代號", "序"}, {}, false},
        {"客戶銀行明細",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}, {"銀行", Kind::Text, 20},
          {"帳號", Kind::Text, 20}, {"往來狀況", Kind::Text, 100}},
         {"客戶代號", "序"}, {}, false},
        {"客戶特性說明",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}, {"特性說明", Kind::Text, 250}},
         {"客戶代號", "序"}, {}, false},
        {"客戶送貨地點",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"代號", Kind::Text, 20, kRequired}, {"簡稱", Kind::Text, 20},
          {"區域", Kind::Text, 20}},
         {"客戶代號", "代號"},
         {{{"代號"}}}},
        {"客戶發票資料",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"請款年月", Kind::Date, 5, kRequired}, {"發票號碼", Kind::Text, 50},
          {"說明", Kind::Text, 255}},
         {"客戶代號", "請款年月"}, {}, false},
        // One row per party and category: the data repair that seeds them relies on the key.
        {"客戶紙類折扣",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"代號", Kind::Text, 3, kRequired}, {"令折扣", Kind::Real},
          {"張折扣", Kind::Real}},
         {"客戶代號", "代號"},
         {{{"代號"}}}},

        // Vendors and their sub-records.
        {"廠商資料",
         {{"廠商代號", Kind::Text, 10, kRequired}, {"廠商簡稱", Kind::Text, 15}, {"廠商全銜", Kind::Text, 36},
          {"建檔日期", Kind::Date, 7}, {"負責人", Kind::Text, 20}, {"聯絡人", Kind::Text, 20}, {"發票稅率", Kind::Real},
          {"電話1", Kind::Text, 19}, {"電話2", Kind::Text, 19}, {"行動電話", Kind::Text, 19}, {"傳真號碼", Kind::Text, 19},
          {"統一編號", Kind::Text, 14}, {"通訊地址", Kind::Text, 100}, {"送貨地址1", Kind::Text, 100},
          {"送貨地址2", Kind::Text, 100}, {"送貨地址3", Kind::Text, 100}, {"EMAIL", Kind::Text, 100},
          {"備註", Kind::Text, 0}, {"付款天數", Kind::Text, 4}, {"索引簡碼", Kind::Text, 6}, {"品質等級", Kind::Text, 50},
          {"廠商性質", Kind::Text, 50}},
         {"廠商代號"},
         {{{"廠商簡稱"}}, {{"索引簡碼"}}}},
        {"廠商明細",
         {{"廠商代號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired}, {"聯絡人", Kind::Text, 20},
          {"電話1", Kind::Text, 18}, {"電話2", Kind::Text, 18}, {"行動電話", Kind::Text, 18}, {"說明", Kind::Text, 30}},
         {"廠商代號", "序"}, {}, false},
        {"廠商送貨地點",
         {{"代號", Kind::Text, 20, kRequired}, {"簡稱", Kind::Text, 20}, {"區域", Kind::Text, 80},
          {"廠商代號", Kind::Text, 10, kRequired}},
         {"廠商代號", "代號"},
         {{{"代號"}}}},
        {"廠商紙類折扣",
         {{"廠商代號", Kind::Text, 10, kRequired}, {"代號", Kind::Text, 3, kRequired}, {"令折扣", Kind::Real},
          {"張折扣", Kind::Real}},
         {"廠商代號", "代號"},
         {{{"代號"}}}},

        // Consigned quantities of one customer, refilled by each product lookup before it reads them.
        {"寄庫客戶庫存明細_tmp",
         {{"客戶代號", Kind::Text, 10}, {"紙品代號", Kind::Text, 19}, {"令數", Kind::Real}},
         {}, {{{"紙品代號"}}}, true, true},

        // Designated-delivery customers: a code space of their own.
        {"指送客戶資料",
         {{"客戶代號", Kind::Text, 10, kRequired}, {"客戶簡稱", Kind::Text, 20}, {"客戶全銜", Kind::Text, 50},
          {"建檔日期", Kind::Date, 7}, {"負責人", Kind::Text, 20}, {"聯絡人", Kind::Text, 20}, {"電話1", Kind::Text, 20},
          {"電話2", Kind::Text, 20}, {"傳真號碼", Kind::Text, 20}, {"統一編號", Kind::Text, 14},
          {"業務員代號", Kind::Text, 5}, {"業務員名稱", Kind::Text, 8}, {"行動電話", Kind::Text, 20},
          {"通訊地址", Kind::Text, 80}, {"送貨地址1", Kind::Text, 80}, {"送貨地址2", Kind::Text, 80},
          {"送貨地址3", Kind::Text, 80}, {"EMAIL", Kind::Text, 80}, {"備註", Kind::Text, 255}, {"等級", Kind::Text, 50},
          {"索引簡碼", Kind::Text, 6}},
         {"客戶代號"},
         {{{"客戶簡稱"}}, {{"索引簡碼"}}}},
    };
    return tables;
}

namespace {

// The fragments of a product row's code and name (`row`: OLD or NEW), each once, as column f; fit
// for a trigger, where SQLite takes no CTE: positions 1..256 as sixteens and ones, walked only as far
// as the text goes.
QString productFragmentsOf(Engine e, const QString& row)
{
    const QString length = QString::number(kProductFragmentLength);
    if (e == Engine::Postgres)
        return QStringLiteral("SELECT DISTINCT substr(upper(t.s COLLATE \"C\"), n.i, %2) AS f FROM (VALUES (%1.紙品代號), (%1.紙品名稱)) t(s), "
                              "generate_series(1, length(t.s)) n(i)")
            .arg(row, length);
    QStringList sixteens, ones;
    for (int i = 0; i < 16; ++i) {
        sixteens << QStringLiteral("SELECT %1 AS i").arg(i * 16);
        ones << QStringLiteral("SELECT %1 AS i").arg(i + 1);
    }
    return QStringLiteral("SELECT DISTINCT substr(upper(t.s), a.i + b.i, %2) AS f "
                          "FROM (SELECT %1.紙品代號 AS s UNION ALL SELECT %1.紙品名稱 AS s) t, (%3) a, (%4) b "
                          "WHERE a.i < length(t.s) AND a.i + b.i <= length(t.s)")
        .arg(row, length, sixteens.join(QStringLiteral(" UNION ALL ")), ones.join(QStringLiteral(" UNION ALL ")));
}

// The triggers that keep 紙品搜尋片段 with each insert, delete and change of a product's code or name.
QString productFragmentTriggers(Engine e)
{
    const QString before = productFragmentsOf(e, QStringLiteral("OLD")), after = productFragmentsOf(e, QStringLiteral("NEW"));
    if (e == Engine::Postgres)
        return QStringLiteral("CREATE OR REPLACE FUNCTION 紙品搜尋片段_更新() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                              "BEGIN\n"
                              "  IF TG_OP <> 'INSERT' THEN DELETE FROM 紙品搜尋片段 WHERE 紙品代號 = OLD.紙品代號 AND 片段 = ANY (ARRAY(%1)); END IF;\n"
                              "  IF TG_OP <> 'DELETE' THEN INSERT INTO 紙品搜尋片段 (片段, 紙品代號) SELECT q.f, NEW.紙品代號 FROM (%2) q "
                              "WHERE q.f IS NOT NULL ON CONFLICT DO NOTHING; END IF;\n"
                              "  RETURN NULL;\n"
                              "END $$;\n"
                              "CREATE TRIGGER 紙品搜尋片段_更新 AFTER INSERT OR DELETE OR UPDATE OF 紙品代號, 紙品名稱 ON 紙品資料 "
                              "FOR EACH ROW EXECUTE FUNCTION 紙品搜尋片段_更新()")
            .arg(before, after);
    const QString remove = QStringLiteral("DELETE FROM 紙品搜尋片段 WHERE 紙品代號 = OLD.紙品代號 AND 片段 IN (%1)").arg(before);
    const QString add =
        QStringLiteral("INSERT OR IGNORE INTO 紙品搜尋片段 (片段, 紙品代號) SELECT q.f, NEW.紙品代號 FROM (%1) q WHERE q.f IS NOT NULL").arg(after);
    return QStringLiteral("CREATE TRIGGER 紙品搜尋片段_新增 AFTER INSERT ON 紙品資料 BEGIN %2; END;\n"
                          "CREATE TRIGGER 紙品搜尋片段_刪除 AFTER DELETE ON 紙品資料 BEGIN %1; END;\n"
                          "CREATE TRIGGER 紙品搜尋片段_修改 AFTER UPDATE OF 紙品代號, 紙品名稱 ON 紙品資料 BEGIN %1; %2; END;")
        .arg(remove, add);
}

// Every product's fragments, written at once.
QString productFragmentFill(Engine e)
{
    const QString length = QString::number(kProductFragmentLength);
    const QString texts = QStringLiteral("SELECT 紙品代號 AS k, 紙品代號 AS s FROM 紙品資料 UNION ALL SELECT 紙品代號 AS k, 紙品名稱 AS s FROM 紙品資料");
    const QString each =
        e == Engine::Postgres
            ? QStringLiteral("SELECT DISTINCT substr(upper(t.s COLLATE \"C\"), n.i, %1) AS f, t.k FROM (%2) t, generate_series(1, length(t.s)) n(i)")
                  .arg(length, texts)
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < (SELECT MAX(COALESCE(MAX(length(紙品代號)), 0), "
                             "COALESCE(MAX(length(紙品名稱)), 0), 0) FROM 紙品資料)) "
                             "SELECT DISTINCT substr(upper(t.s), n.i, %1) AS f, t.k FROM (%2) t, n WHERE n.i <= length(t.s)")
                  .arg(length, texts);
    return QStringLiteral("INSERT INTO 紙品搜尋片段 (片段, 紙品代號) SELECT q.f, q.k FROM (%1) q WHERE q.f IS NOT NULL ORDER BY 1, 2").arg(each);
}

// The lookups' fragments of every product, and the triggers that keep them with each write of 紙品資料.
void createProductFragments(Connection& c)
{
    createTables(c, {"紙品搜尋片段"});
    const Engine e = c.engine();
    c.execScript(productFragmentTriggers(e));
    c.exec(productFragmentFill(e));
    // The server plans the lookups by the table's statistics: at once, not when autovacuum comes by.
    if (e == Engine::Postgres) c.execScript(QStringLiteral("ANALYZE 紙品搜尋片段"));
}

// A mark in 資料異動 for each of `watched`, and the triggers that renew it at every write.
void markListTables(Connection& c, const QStringList& watched)
{
    const bool pg = c.engine() == Engine::Postgres;
    const QString fresh = pg ? QStringLiteral("CAST(floor(random() * 9007199254740991) AS BIGINT)") : QStringLiteral("random()");
    QString script;
    if (pg)
        script = QStringLiteral("CREATE OR REPLACE FUNCTION 資料異動_標記() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                                "BEGIN\n  UPDATE 資料異動 SET 標記 = %1 WHERE 資料表 = TG_TABLE_NAME;\n  RETURN NULL;\nEND $$;\n")
                     .arg(fresh);
    for (const QString& table : watched) {
        script += QStringLiteral("INSERT INTO 資料異動 (資料表, 標記) VALUES ('%1', %2);\n").arg(table, fresh);
        const QString renew = QStringLiteral("UPDATE 資料異動 SET 標記 = %1 WHERE 資料表 = '%2'").arg(fresh, table);
        if (pg)
            script += QStringLiteral("CREATE TRIGGER %1_異動 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                                     "FOR EACH STATEMENT EXECUTE FUNCTION 資料異動_標記();\n")
                          .arg(table);
        else
            script += QStringLiteral("CREATE TRIGGER %1_異動_新增 AFTER INSERT ON %1 BEGIN %2; END;\n"
                                     "CREATE TRIGGER %1_異動_刪除 AFTER DELETE ON %1 BEGIN %2; END;\n"
                                     "CREATE TRIGGER %1_異動_修改 AFTER UPDATE ON %1 BEGIN %2; END;\n")
                          .arg(table, renew);
    }
    c.execScript(script);
}

} // namespace

std::vector<Migration> masterViews() { return {}; }

std::vector<Migration> master()
{
    return {
        {1, R"SQL(
CREATE TABLE 片語資料 (
  代號 TEXT NOT NULL, 類別 TEXT, 內容 TEXT, 備註 TEXT
);
CREATE UNIQUE INDEX 片語資料_代號 ON 片語資料 (代號);
CREATE INDEX 片語資料_類別 ON 片語資料 (類別);
CREATE TABLE 銀行資料 (
  銀行代號 TEXT NOT NULL, 銀行名稱 TEXT, 戶名 TEXT, 帳號 TEXT, 聯絡電話 TEXT, 傳真號碼 TEXT, 通訊地址 TEXT,
  會計科目代號 TEXT
);
CREATE UNIQUE INDEX 銀行資料_銀行代號 ON 銀行資料 (銀行代號);
CREATE TABLE 人員資料 (
  人員代號 TEXT NOT NULL, 姓名 TEXT, 部門 TEXT, 組別 TEXT, 責任額 REALNUM, 密碼 TEXT, 確認密碼 TEXT, 身份證字號 TEXT,
  出生日期 TEXT, 聯絡人 TEXT, 行動電話 TEXT, 電話1 TEXT, 電話2 TEXT, 到職日期 TEXT, 離職日期 TEXT, 加保日期 TEXT,
  退保日期 TEXT, 通訊地址 TEXT, EMAIL TEXT, 管理者 TEXT
);
CREATE UNIQUE INDEX 人員資料_人員代號 ON 人員資料 (人員代號);
CREATE INDEX 人員資料_姓名 ON 人員資料 (姓名);
CREATE TABLE 檢驗資料 (
  序號 AUTOID, 業務員代號 TEXT, 業務員 TEXT
);
CREATE INDEX 檢驗資料_業務員代號 ON 檢驗資料 (業務員代號);
)SQL"},
        {2, {}, [](Connection& c) {
             createTables(c, {"檢驗資料指導書", "紙品資料", "紙品倉別", "紙品廠牌資料", "紙品類別資料", "紙品類別明細",
                              "客戶資料", "客戶明細", "客戶銀行明細", "客戶特性說明", "客戶送貨地點", "客戶發票資料",
                              "客戶紙類折扣", "廠商資料", "廠商明細", "廠商送貨地點", "廠商紙類折扣",
                              "寄庫客戶庫存明細_tmp", "指送客戶資料"});
         }},
        {3, {}, createProductFragments},
        // The products priced in a unit other than 磅, 令 and 張 (the price lists' other family): few,
        // listed by code from this index. Its readers repeat the condition word for word.
        {4, QStringLiteral("CREATE INDEX IF NOT EXISTS 紙品資料_其他計價單位 ON 紙品資料 (紙品代號) "
                           "WHERE 計價單位 NOT IN ('磅', '令', '張')")},
        {5, {}, [](Connection& c) {
             createTables(c, {"資料異動"});
             markListTables(c, {QStringLiteral("片語資料")});
         }},
        // The phrases a working installation needs: the standard pricing units and one warehouse
        // (the one stock adjustment proposes), each category only when it has no phrase yet.
        {6, {}, [](Connection& c) {
             const std::pair<const char*, std::vector<const char*>> shipped[] = {
                 {"01-計價單位", {"令", "磅", "張", "噸", "包", "束", "支", "公斤", "KM"}},
                 {"03-倉別", {"A"}},
             };
             for (const auto& [category, contents] : shipped) {
                 const QString name = QString::fromUtf8(category);
                 if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = ?"), {name}).toLongLong() != 0) continue;
                 int serial = 0;
                 for (const char* content : contents) {
                     const QString code = name.left(2) + QStringLiteral("-%1").arg(++serial, 3, 10, QLatin1Char('0'));
                     if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM 片語資料 WHERE 代號 = ?"), {code}).toLongLong() != 0) continue;
                     c.exec(QStringLiteral("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, '')"),
                            {code, name, QString::fromUtf8(content)});
                 }
             }
         }},
    };
}

} // namespace db::schema

// Chart of accounts, vouchers, posting, ledgers, statements.
#include "db/schema/areas.h"
#include "db/AccountMonths.h"
#include "db/BookEntries.h"
#include <QMap>
#include <QSet>

namespace db::schema {

namespace {

std::vector<Column> chartColumns(bool keyed)
{
    return {{"會計科目", Kind::Text, 10, keyed}, {"科目名稱", Kind::Text, 50}, {"分類代號", Kind::Text, 10},
            {"科目分類", Kind::Text, 50}, {"借貸", Kind::Text, 4}};
}

std::vector<Column> cashVoucherLine()
{
    return {{"會計科目", Kind::Text, 10}, {"科目名稱", Kind::Text, 50}, {"金額", Kind::Money},
            {"分類代號", Kind::Text, 10}, {"科目分類", Kind::Text, 50}, {"說明", Kind::Text, 50},
            {"傳票單號", Kind::Text, 11, kRequired}, {"序", Kind::Integer, 0, kRequired}};
}

std::vector<Column> cashVoucherHeader()
{
    return {{"傳票單號", Kind::Text, 11, kRequired}, {"異動日期", Kind::Date, 7}, {"合計", Kind::Money},
            {"審單", Kind::Text, 1}};
}

// The chart a new installation starts with (會計科目預設值, 科目分類預設值): every account a
// document books, proposes or relies on, under the classes the statements read. Shipped by
// migration 10; a landed migration's rows stay as they are.
struct ShippedAccount {
    const char* code;
    const char* name;
    const char* classCode;
    const char* side;
};
const ShippedAccount kShippedAccounts[] = {
    {"1101", "現金", "11", "借方"},       {"1102", "銀行存款", "11", "借方"},   {"1201", "應收帳款", "11", "借方"},
    {"1202", "應收票據", "11", "借方"},   {"1301", "進項稅額", "11", "借方"},   {"2201", "應付帳款", "21", "貸方"},
    {"2203", "應付票據", "21", "貸方"},   {"2301", "銷項稅額", "21", "貸方"},   {"3211", "累積盈虧", "31", "貸方"},
    {"3213", "本期損益", "31", "貸方"},   {"4101", "銷貨收入", "41", "貸方"},   {"4102", "銷貨退回折讓", "41", "借方"},
    {"5201", "進貨", "51", "借方"},       {"5202", "進貨退出折讓", "51", "貸方"}, {"5203", "進貨費用", "51", "借方"},
};
const std::pair<const char*, const char*> kShippedClasses[] = {
    {"11", "流動資產"}, {"21", "流動負債"}, {"31", "股東權益"},   {"41", "營業收入"},
    {"51", "銷貨成本"}, {"61", "營業費用"}, {"71", "營業外收益"}, {"81", "營業外費用"},
};
// The fixed accounts something books or prints by its code; an existing chart without one gets it.
const char* const kReliedOnAccounts[] = {"1101", "4101", "3211", "3213", "4102", "5201", "5202"};

// Fills the default tables when they are empty, then brings the chart from them: an empty chart
// takes every default account and class, as the chart reset does; a chart the users keep only
// gains the relied-on fixed accounts it lacks, under the class description the users keep for
// their class code (that class added from the defaults when they have none). Nothing is changed.
void shipDefaultChart(Connection& c)
{
    const auto count = [&c](const char* table) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toLongLong(); };
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QMap<QString, QString> shippedClass;
    for (const auto& [code, description] : kShippedClasses) shippedClass.insert(u(code), u(description));
    if (count("科目分類預設值") == 0)
        for (const auto& [code, description] : kShippedClasses)
            c.exec(QStringLiteral("INSERT INTO 科目分類預設值 (分類代號, 分類說明) VALUES (?, ?)"), {u(code), u(description)});
    if (count("會計科目預設值") == 0)
        for (const ShippedAccount& a : kShippedAccounts)
            c.exec(QStringLiteral("INSERT INTO 會計科目預設值 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)"),
                   {u(a.code), u(a.name), u(a.classCode), shippedClass.value(u(a.classCode)), u(a.side)});

    const bool newChart = count("會計科目資料") == 0;
    QMap<QString, QString> defaultClasses, kept;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 分類代號, 分類說明 FROM 科目分類預設值 WHERE 分類代號 IS NOT NULL")))
        if (!defaultClasses.contains(r.text(0).trimmed())) defaultClasses.insert(r.text(0).trimmed(), r.text(1).trimmed());
    for (const db::Row& r : c.query(QStringLiteral("SELECT 分類代號, 分類說明 FROM 科目分類資料")))
        kept.insert(r.text(0).trimmed(), r.text(1).trimmed());
    const auto addClass = [&](const QString& code) {
        if (kept.contains(code) || !defaultClasses.contains(code)) return;
        c.exec(QStringLiteral("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES (?, ?)"), {code, defaultClasses.value(code)});
        kept.insert(code, defaultClasses.value(code));
    };
    QSet<QString> present;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 會計科目 FROM 會計科目資料"))) present.insert(r.text(0).trimmed());
    QSet<QString> wanted;
    for (const char* code : kReliedOnAccounts) wanted.insert(u(code));
    for (const db::Row& r : c.query(QStringLiteral("SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目預設值 "
                                                   "WHERE 會計科目 IS NOT NULL ORDER BY 會計科目"))) {
        const QString code = r.text(0).trimmed(), classCode = r.text(2).trimmed();
        if (code.isEmpty() || present.contains(code) || (!newChart && !wanted.contains(code))) continue;
        addClass(classCode);
        const QString className = kept.contains(classCode) ? kept.value(classCode) : r.text(3).trimmed();
        c.exec(QStringLiteral("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)"),
               {code, r.text(1).trimmed(), classCode, className, r.text(4).trimmed()});
        present.insert(code);
    }
    if (newChart)
        for (auto it = defaultClasses.cbegin(); it != defaultClasses.cend(); ++it) addClass(it.key());
}

} // namespace

const std::vector<Table>& accountingTables()
{
    static const std::vector<Table> tables = {
        // Chart of accounts, classes, voucher summaries
        {"會計科目資料", chartColumns(kRequired), {"會計科目"}, {{{"分類代號"}}}},
        {"會計科目預設值", chartColumns(false)},
        {"科目分類資料", {{"分類代號", Kind::Text, 10, kRequired}, {"分類說明", Kind::Text, 50, kRequired}}, {"分類代號"}},
        {"科目分類預設值", {{"分類代號", Kind::Text, 10}, {"分類說明", Kind::Text, 50}}},
        {"摘要資料",
         {{"代號", Kind::Text, 5, kRequired}, {"摘要說明", Kind::Text, 50, kRequired}, {"備註", Kind::Text, 50}},
         {"代號"}},

        // Transfer vouchers: numbered under the write lock by date prefix, read by the ledgers by
        // date and by account, found by automatic writers through their source reference (the
        // lowest ID first, whatever share of the vouchers carries that reference). The lines' debit
        // index carries the credit account and both amounts, so that the trial balance sums every
        // line from the index alone; each side's index with its voucher and amount, and the vouchers'
        // (ID, DATE), let one account's entries be summed by date from indexes alone.
        {"轉帳傳票作業",
         {{"ID", Kind::Text, 11, kRequired}, {"DATE", Kind::Date, 7}, {"單號", Kind::Text, 14}, {"審單", Kind::Text, 1}},
         {"ID"},
         {{{"DATE"}}, {{"單號", "ID"}}, {{"ID", "DATE"}}}},
        {"轉帳傳票作業明細",
         {{"借方代號", Kind::Text, 10}, {"借方科目", Kind::Text, 50}, {"借方金額", Kind::Money},
          {"借方單號", Kind::Text, 14}, {"說明", Kind::Text, 50}, {"貸方代號", Kind::Text, 10},
          {"貸方科目", Kind::Text, 50}, {"貸方金額", Kind::Money}, {"貸方單號", Kind::Text, 14},
          {"貸方說明", Kind::Text, 50}, {"ID", Kind::Text, 11, kRequired}, {"NO", Kind::Integer, 0, kRequired}},
         {"ID", "NO"},
         {{{"借方代號", "貸方代號", "借方金額", "貸方金額"}}, {{"借方代號", "ID", "借方金額"}}, {{"貸方代號", "ID", "貸方金額"}}}},
        // One workstation's voucher print
        {"傳票報表",
         {{"傳票號碼", Kind::Text, 11}, {"序", Kind::Integer}, {"會計科目", Kind::Text, 10},
          {"科目名稱", Kind::Text, 50}, {"借方金額", Kind::Money}, {"貸方金額", Kind::Money}, {"摘要", Kind::Text, 50}},
         {},
         {{{"傳票號碼", "序"}}},
         true,
         true},
        // Income/expense book
        {"收支管理資料",
         {{"年月", Kind::Date, 5, kRequired}, {"收入合計", Kind::Money}, {"支出合計", Kind::Money}, {"餘額", Kind::Money}},
         {"年月"}},
        {"收支管理明細",
         {{"日期", Kind::Date, 7}, {"收入對象", Kind::Text, 20}, {"收入金額", Kind::Money}, {"支出對象", Kind::Text, 20},
          {"支出金額", Kind::Money}, {"說明", Kind::Text, 100}, {"年月", Kind::Date, 5, kRequired},
          {"序", Kind::Integer, 0, kRequired}},
         {"年月", "序"}},

        // Cash vouchers
        {"現金支出資料", cashVoucherHeader(), {"傳票單號"}, {{{"異動日期"}}}},
        {"現金支出明細", cashVoucherLine(), {"傳票單號", "序"}, {{{"會計科目"}}}},
        {"現金收入資料", cashVoucherHeader(), {"傳票單號"}, {{{"異動日期"}}}},
        {"現金收入明細", cashVoucherLine(), {"傳票單號", "序"}, {{{"會計科目"}}}},

        // Month posting
        {"過帳資料", {{"過帳年月", Kind::Date, 5, kRequired}, {"日期", Kind::Date, 7}}, {"過帳年月"}},
        {"過帳明細",
         {{"借方代號", Kind::Text, 10}, {"借方科目", Kind::Text, 50}, {"借方金額", Kind::Money},
          {"貸方代號", Kind::Text, 10}, {"貸方科目", Kind::Text, 50}, {"貸方金額", Kind::Money},
          {"過帳年月", Kind::Date, 5, kRequired}, {"序", Kind::Integer, 0, kRequired}},
         {"過帳年月", "序"}},
        // One workstation's posting proposal; 序號 keeps the order of insertion.
        {"過帳資料_暫存",
         {{"借方代號", Kind::Text, 10}, {"借方科目", Kind::Text, 50}, {"借方金額", Kind::Money},
          {"貸方代號", Kind::Text, 10}, {"貸方科目", Kind::Text, 50}, {"貸方金額", Kind::Money}, {"序號", Kind::AutoId}},
         {"序號"},
         {{{"序號"}}},
         true,
         true},

        // Each account's debits and credits per month (db/AccountMonths.h): kept by triggers, written by nobody.
        {"會計科目月計",
         {{"會計科目", Kind::Text, 10, kRequired}, {"年月", Kind::Date, 5, kRequired}, {"借方金額", Kind::Money},
          {"貸方金額", Kind::Money}, {"筆數", Kind::Integer}},
         {"會計科目", "年月"}},
        // The changes one trigger of the embedded engine's month sums applies (db/AccountMonths.h),
        // between its statements; empty otherwise.
        {"會計科目月計_異動",
         {{"會計科目", Kind::Text, 10}, {"年月", Kind::Date, 5}, {"dr", Kind::Money}, {"cr", Kind::Money}, {"n", Kind::Integer}},
         {}},

        // Work tables of one workstation's ledger print. The opening-balance build writes a row for
        // every account of 科目餘額表 (0 when its opening window holds nothing), so that
        // 科目餘額表A offers every entry to the workstation that built.
        {"科目餘額表_tmp", {{"會計科目", Kind::Text, 10}, {"期初餘額", Kind::Money}}, {}, {{{"會計科目"}}}, true, true},
        {"總分類帳_tmp",
         {{"會計科目", Kind::Text, 10}, {"期初餘額", Kind::Money}, {"本期借方", Kind::Money}, {"本期貸方", Kind::Money}},
         {},
         {{{"會計科目"}}},
         true,
         true},
        {"試算表_tmp",
         {{"會計科目", Kind::Text, 10}, {"期初借方", Kind::Money}, {"期初貸方", Kind::Money}, {"本期借方", Kind::Money},
          {"本期貸方", Kind::Money}},
         {},
         {{{"會計科目"}}},
         true,
         true},
    };
    return tables;
}

std::vector<Migration> accounting()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"會計科目資料", "會計科目預設值", "科目分類資料", "科目分類預設值", "摘要資料", "轉帳傳票作業",
                              "轉帳傳票作業明細", "傳票報表", "收支管理資料", "收支管理明細", "現金支出資料", "現金支出明細",
                              "現金收入資料", "現金收入明細", "過帳資料", "過帳明細", "過帳資料_暫存", "科目餘額表_tmp",
                              "總分類帳_tmp", "試算表_tmp"});
         }},
        {2, QStringLiteral("DROP INDEX IF EXISTS 轉帳傳票作業明細_借方代號"),
         [](Connection& c) { addMissingIndexes(c, "轉帳傳票作業明細"); }},
        {3, QStringLiteral("CREATE INDEX IF NOT EXISTS 轉帳傳票作業_單號_ID ON 轉帳傳票作業 (單號, ID);\n"
                           "DROP INDEX IF EXISTS 轉帳傳票作業_單號")},
        {4, QStringLiteral("DROP INDEX IF EXISTS 轉帳傳票作業明細_貸方代號"), [](Connection& c) {
             addMissingIndexes(c, "轉帳傳票作業明細");
             addMissingIndexes(c, "轉帳傳票作業");
         }},
        // The ledgers' cash sums read each voucher's line amounts from the index alone on the
        // embedded engine; the server's plans gain nothing from it.
        {5, {}, [](Connection& c) {
             if (c.engine() == Engine::SQLite)
                 c.execScript(QStringLiteral("CREATE INDEX IF NOT EXISTS 現金支出明細_傳票單號_金額 ON 現金支出明細 (傳票單號, 金額);\n"
                                             "CREATE INDEX IF NOT EXISTS 現金收入明細_傳票單號_金額 ON 現金收入明細 (傳票單號, 金額)"));
         }},
        // The trial balance reads whole months of each account's entries: kept per account and month.
        {6, {}, [](Connection& c) {
             createTables(c, {"會計科目月計"});
             c.exec(QStringLiteral("INSERT INTO 會計科目月計 (會計科目, 年月, 借方金額, 貸方金額, 筆數) ") + db::AccountMonthsOfEntries());
             c.execScript(db::AccountMonthTriggersSql(c.engine()));
         }},
        // The query pages find a whole number by equality and the numbers longer than the column's
        // width (none, as a rule) in this index, whose condition the search repeats.
        {7, QStringLiteral("CREATE INDEX IF NOT EXISTS 轉帳傳票作業_ID_長單號 ON 轉帳傳票作業 (ID) WHERE length(ID) > 11")},
        // The month sums take a line's change of amounts alone as the difference, through the month's
        // key, instead of taking the line's entries out and in again.
        {8, {}, [](Connection& c) { c.execScript(db::AccountMonthTriggersSql(c.engine())); }},
        // On a server the month sums take an update of lines whole, each month written once.
        {9, {}, [](Connection& c) { c.execScript(db::AccountMonthTriggersSql(c.engine())); }},
        // The shipped chart of accounts: the default tables filled, and the chart taken from them.
        {10, {}, shipDefaultChart},
        // The server's statement trigger learns the months its write emptied from the write itself,
        // instead of looking through every kept month for an empty one.
        {11, {}, [](Connection& c) {
             if (c.engine() == Engine::Postgres) c.execScript(db::AccountMonthTriggersSql(c.engine()));
         }},
        // The number searches' longer numbers read from their partial indexes on the server too:
        // statistics of the numbers' lengths tell its planner they are few.
        {12, {}, [](Connection& c) {
             addNumberLengthStatistics(c, "轉帳傳票作業", "ID");
         }},
        // The embedded engine's month-sum triggers move a line's months through their keys in one
        // statement each, and a header's change and a re-sum write theirs once into a table of their
        // own: their text, which every connection reads at its first statement, half what it was.
        {13, {}, [](Connection& c) {
             if (!c.hasTable(QStringLiteral("會計科目月計_異動"))) createTables(c, {"會計科目月計_異動"});
             if (c.engine() == Engine::SQLite) c.execScript(db::AccountMonthTriggersSql(c.engine()));
         }},
    };
}

namespace {

// As migration 1 landed; migration 2 replaces it from db/BookEntries.h.
// Every account entry of every voucher: a transfer line gives one entry per side that names an
// account; a cash receipt line credits its account and debits cash 1101, a cash payment line
// debits its account and credits cash. 序1 orders the two entries of one line (debit first).
const char* const kEntries = R"SQL(
SELECT e.會計科目, COALESCE(a.科目名稱, e.科目名稱) AS 科目名稱, e.日期, e.借方金額, e.貸方金額, e.傳票單號, e.類別,
       e.序, e.序1, e.說明, e.貸方說明
FROM (
  SELECT d.借方代號 AS 會計科目, d.借方科目 AS 科目名稱, h.DATE AS 日期, COALESCE(d.借方金額, 0) AS 借方金額,
         0 AS 貸方金額, h.ID AS 傳票單號, '3.轉帳' AS 類別, d.NO AS 序, 1 AS 序1, d.說明, d.貸方說明
  FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID
  WHERE d.借方代號 <> ''
  UNION ALL
  SELECT d.貸方代號, d.貸方科目, h.DATE, 0, COALESCE(d.貸方金額, 0), h.ID, '3.轉帳', d.NO, 2, d.說明, d.貸方說明
  FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID
  WHERE d.貸方代號 <> ''
  UNION ALL
  SELECT '1101', '現金', h.異動日期, COALESCE(d.金額, 0), 0, h.傳票單號, '1.現收', d.序, 1, d.說明, d.說明
  FROM 現金收入明細 d JOIN 現金收入資料 h ON h.傳票單號 = d.傳票單號
  UNION ALL
  SELECT d.會計科目, d.科目名稱, h.異動日期, 0, COALESCE(d.金額, 0), h.傳票單號, '1.現收', d.序, 2, d.說明, d.說明
  FROM 現金收入明細 d JOIN 現金收入資料 h ON h.傳票單號 = d.傳票單號
  WHERE d.會計科目 <> ''
  UNION ALL
  SELECT d.會計科目, d.科目名稱, h.異動日期, COALESCE(d.金額, 0), 0, h.傳票單號, '2.現支', d.序, 1, d.說明, d.說明
  FROM 現金支出明細 d JOIN 現金支出資料 h ON h.傳票單號 = d.傳票單號
  WHERE d.會計科目 <> ''
  UNION ALL
  SELECT '1101', '現金', h.異動日期, 0, COALESCE(d.金額, 0), h.傳票單號, '2.現支', d.序, 2, d.說明, d.說明
  FROM 現金支出明細 d JOIN 現金支出資料 h ON h.傳票單號 = d.傳票單號
) e
LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目)SQL";

// A voucher print read back: the company, the row, the voucher's date and its totals.
QString voucherPrintRows(const QString& dateJoin, const QString& dateColumn, const QString& extraColumns)
{
    return QStringLiteral(R"SQL(
SELECT co.公司名稱, co.公司地址, co.電話, co.傳真, r.傳票號碼, %2 AS 傳票日期, r.會計科目, r.科目名稱, r.摘要,
       r.借方金額, r.貸方金額, t.借方合計, t.貸方合計, r.傳票號碼 AS 傳票單號, r.序%3, r.工作站
FROM 傳票報表 r
%1
LEFT JOIN (SELECT 工作站, 傳票號碼, SUM(COALESCE(借方金額, 0)) AS 借方合計, SUM(COALESCE(貸方金額, 0)) AS 貸方合計
           FROM 傳票報表 GROUP BY 工作站, 傳票號碼) t ON t.工作站 = r.工作站 AND t.傳票號碼 = r.傳票號碼
CROSS JOIN (SELECT MIN(公司名稱) AS 公司名稱, MIN(公司地址) AS 公司地址, MIN(電話) AS 電話, MIN(傳真) AS 傳真
            FROM 公司基本資料) co)SQL")
        .arg(dateJoin, dateColumn, extraColumns);
}

void voucherViews(Connection& c)
{
    // Transfer vouchers and posting vouchers print through the same rows.
    replaceView(c, QStringLiteral("傳票查詢_轉帳"),
                voucherPrintRows(QStringLiteral("LEFT JOIN 轉帳傳票作業 h ON h.ID = r.傳票號碼\n"
                                                "LEFT JOIN 過帳資料 p ON p.過帳年月 = r.傳票號碼"),
                                 QStringLiteral("COALESCE(h.DATE, p.日期, '')"),
                                 QStringLiteral(", COALESCE(p.過帳年月, substr(h.DATE, 1, 5)) AS 過帳年月")));
    replaceView(c, QStringLiteral("傳票查詢"),
                voucherPrintRows(QStringLiteral("LEFT JOIN 現金支出資料 h ON h.傳票單號 = r.傳票號碼"),
                                 QStringLiteral("COALESCE(h.異動日期, '')"), {}));
    replaceView(c, QStringLiteral("傳票查詢_收入"),
                voucherPrintRows(QStringLiteral("LEFT JOIN 現金收入資料 h ON h.傳票單號 = r.傳票號碼"),
                                 QStringLiteral("COALESCE(h.異動日期, '')"), {}));

    replaceView(c, QStringLiteral("現金支出表"), QStringLiteral(R"SQL(
SELECT h.傳票單號, h.異動日期, d.序, d.會計科目, d.科目名稱, d.說明, d.金額
FROM 現金支出明細 d JOIN 現金支出資料 h ON h.傳票單號 = d.傳票單號)SQL"));
    replaceView(c, QStringLiteral("現金收入表"), QStringLiteral(R"SQL(
SELECT h.傳票單號, h.異動日期, d.序, d.會計科目, d.科目名稱, d.說明, d.金額
FROM 現金收入明細 d JOIN 現金收入資料 h ON h.傳票單號 = d.傳票單號)SQL"));
}

void ledgerViews(Connection& c)
{
    replaceView(c, QStringLiteral("科目餘額表"), QString::fromUtf8(kEntries));

    // Each entry once per workstation that built opening balances, with that workstation's
    // opening balance of the account (null when it has none).
    replaceView(c, QStringLiteral("科目餘額表A"), QStringLiteral(R"SQL(
SELECT e.會計科目, e.科目名稱, t.期初餘額, e.日期, e.傳票單號, e.類別, e.序, e.說明, e.貸方說明, e.借方金額, e.貸方金額,
       s.工作站
FROM 科目餘額表 e
JOIN (SELECT DISTINCT 工作站 FROM 科目餘額表_tmp) s ON 1 = 1
LEFT JOIN 科目餘額表_tmp t ON t.工作站 = s.工作站 AND t.會計科目 = e.會計科目)SQL"));

    replaceView(c, QStringLiteral("日記帳"), QStringLiteral(R"SQL(
SELECT 日期, 傳票單號, 類別, 序, 序1, 會計科目, 科目名稱, CASE WHEN 序1 = 2 THEN 貸方說明 ELSE 說明 END AS 說明,
       借方金額, 貸方金額
FROM 科目餘額表)SQL"));

    // As migration 1 landed; migration 2 replaces it from db/BookEntries.h.
    // Cash movements seen from the counter-account: cash received is its credit, cash paid its
    // debit. A transfer line that names 1101 stands against the other side of the same line.
    replaceView(c, QStringLiteral("現金帳"), QStringLiteral(R"SQL(
SELECT e.日期, e.類別, e.傳票單號, e.序, e.會計科目, COALESCE(a.科目名稱, e.科目名稱) AS 科目名稱, e.說明,
       e.貸方金額, e.借方金額
FROM (
  SELECT h.異動日期 AS 日期, '1.現收' AS 類別, h.傳票單號, d.序, d.會計科目, d.科目名稱, d.說明,
         COALESCE(d.金額, 0) AS 貸方金額, 0 AS 借方金額
  FROM 現金收入明細 d JOIN 現金收入資料 h ON h.傳票單號 = d.傳票單號
  UNION ALL
  SELECT h.異動日期, '2.現支', h.傳票單號, d.序, d.會計科目, d.科目名稱, d.說明, 0, COALESCE(d.金額, 0)
  FROM 現金支出明細 d JOIN 現金支出資料 h ON h.傳票單號 = d.傳票單號
  UNION ALL
  SELECT h.DATE, '3.轉帳', h.ID, d.NO, d.貸方代號, d.貸方科目, d.說明, COALESCE(d.借方金額, 0), 0
  FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID
  WHERE d.借方代號 = '1101'
  UNION ALL
  SELECT h.DATE, '3.轉帳', h.ID, d.NO, d.借方代號, d.借方科目, d.貸方說明, 0, COALESCE(d.貸方金額, 0)
  FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID
  WHERE d.貸方代號 = '1101'
) e
LEFT JOIN 會計科目資料 a ON a.會計科目 = e.會計科目)SQL"));

    replaceView(c, QStringLiteral("總分類帳"), QStringLiteral(R"SQL(
SELECT g.會計科目, a.科目名稱, g.期初餘額,
       CASE WHEN TRIM(a.借貸) = '借方' THEN g.期初餘額 ELSE -g.期初餘額 END AS 期初餘額1,
       g.借方金額, g.貸方金額,
       CASE WHEN TRIM(a.借貸) = '借方' THEN g.期初餘額 + g.借方金額 - g.貸方金額
            ELSE g.期初餘額 - g.借方金額 + g.貸方金額 END AS 餘額,
       g.會計科目 AS ID, g.工作站
FROM (SELECT 工作站, 會計科目, SUM(COALESCE(期初餘額, 0)) AS 期初餘額, SUM(COALESCE(本期借方, 0)) AS 借方金額,
             SUM(COALESCE(本期貸方, 0)) AS 貸方金額
      FROM 總分類帳_tmp GROUP BY 工作站, 會計科目) g
LEFT JOIN 會計科目資料 a ON a.會計科目 = g.會計科目)SQL"));

    // Each pair shows the account's net balance on its debit or its credit side.
    replaceView(c, QStringLiteral("試算表"), QStringLiteral(R"SQL(
SELECT g.會計科目, a.科目名稱,
       CASE WHEN g.od > g.oc THEN g.od - g.oc ELSE 0 END AS 期初借方,
       CASE WHEN g.oc > g.od THEN g.oc - g.od ELSE 0 END AS 期初貸方,
       g.pd AS 本期借方, g.pc AS 本期貸方,
       CASE WHEN g.od + g.pd > g.oc + g.pc THEN g.od + g.pd - g.oc - g.pc ELSE 0 END AS 期末借方,
       CASE WHEN g.oc + g.pc > g.od + g.pd THEN g.oc + g.pc - g.od - g.pd ELSE 0 END AS 期末貸方,
       g.工作站
FROM (SELECT 工作站, 會計科目, SUM(COALESCE(期初借方, 0)) AS od, SUM(COALESCE(期初貸方, 0)) AS oc,
             SUM(COALESCE(本期借方, 0)) AS pd, SUM(COALESCE(本期貸方, 0)) AS pc
      FROM 試算表_tmp GROUP BY 工作站, 會計科目) g
LEFT JOIN 會計科目資料 a ON a.會計科目 = g.會計科目)SQL"));

    // Debits and credits per account and month, for the month posting and the statements.
    replaceView(c, QStringLiteral("過帳查詢"), QStringLiteral(R"SQL(
SELECT substr(日期, 1, 5) AS 過帳年月, 會計科目, MIN(科目名稱) AS 科目名稱, SUM(借方金額) AS 借方金額,
       SUM(貸方金額) AS 貸方金額
FROM 科目餘額表 GROUP BY substr(日期, 1, 5), 會計科目)SQL"));
    replaceView(c, QStringLiteral("各月餘額表"), QStringLiteral(R"SQL(
SELECT 會計科目, substr(日期, 1, 5) AS 年月, SUM(借方金額) AS 借方金額, SUM(貸方金額) AS 貸方金額
FROM 科目餘額表 GROUP BY 會計科目, substr(日期, 1, 5))SQL"));
}

// Each pair shows the account's net balance on its debit or its credit side. The sums and their
// differences are taken to six decimals before they are compared: an account whose entries cancel
// out (0.1 and 0.2 against 0.3) has nothing left on either side and is not listed.
void trialBalanceView(Connection& c)
{
    auto six = [&c](const QString& e) { return roundedSql(c, e, 6); };
    replaceView(c, QStringLiteral("試算表"), QStringLiteral(R"SQL(
SELECT g.會計科目, a.科目名稱,
       CASE WHEN g.o > 0 THEN g.o ELSE 0 END AS 期初借方, CASE WHEN g.o < 0 THEN -g.o ELSE 0 END AS 期初貸方,
       g.pd AS 本期借方, g.pc AS 本期貸方,
       CASE WHEN g.e > 0 THEN g.e ELSE 0 END AS 期末借方, CASE WHEN g.e < 0 THEN -g.e ELSE 0 END AS 期末貸方,
       g.工作站
FROM (SELECT 工作站, 會計科目, %1 AS o, %2 AS pd, %3 AS pc, %4 AS e
      FROM (SELECT 工作站, 會計科目, SUM(COALESCE(期初借方, 0)) AS od, SUM(COALESCE(期初貸方, 0)) AS oc,
                   SUM(COALESCE(本期借方, 0)) AS pd, SUM(COALESCE(本期貸方, 0)) AS pc
            FROM 試算表_tmp GROUP BY 工作站, 會計科目) s) g
LEFT JOIN 會計科目資料 a ON a.會計科目 = g.會計科目)SQL")
                                              .arg(six(QStringLiteral("s.od - s.oc")), six(QStringLiteral("s.pd")), six(QStringLiteral("s.pc")),
                                                   six(QStringLiteral("s.od + s.pd - s.oc - s.pc"))));
}

} // namespace

std::vector<Migration> accountingViews()
{
    return {
        {1, {}, [](Connection& c) {
             voucherViews(c);
             ledgerViews(c);
         }},
        // The entries and the cash book from the one definition of a book entry.
        {2, {}, [](Connection& c) {
             replaceView(c, QStringLiteral("科目餘額表"), BookEntriesView());
             replaceView(c, QStringLiteral("現金帳"), CashBookView());
         }},
        {3, {}, trialBalanceView},
    };
}

} // namespace db::schema

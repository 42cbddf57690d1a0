// Receivables, payables, notes and cheques, billing statements, listings and aging.
#include "db/schema/areas.h"
#include "db/OpenLines.h"
#include <QHash>

namespace db::schema {

namespace {

// Write-off lines of receipts and payments share their layout: the columns stand in the order
// in which the windows load them into their grids.
std::vector<Column> writeOffLine(const char* docColumn, const char* lineNoColumn, const char* intakeColumn)
{
    return {{"請款年月", Kind::Date, 5}, {"單號", Kind::Text, 10}, {intakeColumn, Kind::Text, 10},
            {lineNoColumn, Kind::Integer}, {"紙品代號", Kind::Text, 20}, {"紙品名稱", Kind::Text, 50},
            {"基重", Kind::Text, 10}, {"應收金額", Kind::Money}, {"已收金額", Kind::Money},
            {"未收金額", Kind::Money}, {"折讓金額", Kind::Money}, {"折讓稅額", Kind::Money},
            {"本次沖帳", Kind::Money}, {"發票號碼", Kind::Text, 10}, {"備註", Kind::Text, 100},
            {"原資料", Kind::Text, 1}, {"原本次沖帳", Kind::Money}, {"原折讓金額", Kind::Money},
            {"原折讓稅額", Kind::Money}, {"序", Kind::Integer, 0, kRequired}, {docColumn, Kind::Text, 10, kRequired}};
}

} // namespace

const std::vector<Table>& financeTables()
{
    static const std::vector<Table> tables = {
        // Receipts
        {"收款銷帳資料",
         {{"銷帳單號", Kind::Text, 10, kRequired}, {"日期", Kind::Date, 7, kRequired},
          {"客戶代號", Kind::Text, 10, kRequired}, {"請款年月", Kind::Date, 5}, {"發票號碼", Kind::Text, 10},
          {"現金", Kind::Money}, {"支票金額", Kind::Money}, {"支票號碼", Kind::Text, 14}, {"到期日", Kind::Date, 7},
          {"票據銀行", Kind::Text, 20}, {"發票人帳號", Kind::Text, 20}, {"外埠", Kind::Text, 1},
          {"入帳銀行", Kind::Text, 20}, {"會計科目代號", Kind::Text, 10}, {"合計", Kind::Money},
          {"收款未銷", Kind::Money}, {"備註", Kind::Text, 30}, {"支票會計科目", Kind::Text, 10},
          {"支票科目名稱", Kind::Text, 50}, {"現金會計科目", Kind::Text, 10}, {"現金科目名稱", Kind::Text, 50},
          {"折讓會計科目", Kind::Text, 10}, {"折讓科目名稱", Kind::Text, 50}, {"貸方會計科目", Kind::Text, 10},
          {"貸方科目名稱", Kind::Text, 50}, {"已兌現", Kind::Text, 1}, {"代收單號", Kind::Text, 10}},
         {"銷帳單號"},
         {{{"日期"}}, {{"客戶代號", "日期"}}, {{"代收單號"}}, {{"到期日"}}}},
        {"收款銷帳明細", writeOffLine("銷帳單號", "銷貨序", "出庫單號"),
         {"銷帳單號", "序"},
         {{{"單號", "出庫單號", "銷貨序"}}, {{"出庫單號"}}, {{"紙品代號"}},
          // What a billing document's lines received, read from the index alone.
          {{"出庫單號", "單號", "銷貨序", "原本次沖帳", "原折讓金額", "原折讓稅額"}}}},
        // One workstation's check-list slots
        {"收款銷帳明細_P",
         {{"銷帳單號", Kind::Text, 10}, {"序", Kind::Integer}, {"請款年月", Kind::Date, 5}, {"單號", Kind::Text, 10},
          {"原資料", Kind::Text, 1}, {"發票號碼", Kind::Text, 10}, {"備註", Kind::Text, 100},
          {"應收金額", Kind::Money}, {"已收金額", Kind::Money}, {"未收金額", Kind::Money}, {"本次沖帳", Kind::Money},
          {"折讓金額", Kind::Money}, {"折讓稅額", Kind::Money}, {"原本次沖帳", Kind::Money},
          {"原折讓金額", Kind::Money}, {"原折讓稅額", Kind::Money}},
         {},
         {{{"銷帳單號", "序"}}},
         true,
         true},

        // Payments
        {"付款銷帳資料",
         {{"付款單號", Kind::Text, 10, kRequired}, {"日期", Kind::Date, 7, kRequired}, {"廠商代號", Kind::Text, 10},
          {"請款年月", Kind::Date, 5}, {"現金", Kind::Money}, {"支票金額", Kind::Money}, {"支票號碼", Kind::Text, 14},
          {"到期日", Kind::Date, 7}, {"入帳銀行", Kind::Text, 20}, {"會計科目代號", Kind::Text, 10},
          {"合計", Kind::Money}, {"收款未銷", Kind::Money}, {"備註", Kind::Text, 10}, {"發票金額", Kind::Money},
          {"發票稅額", Kind::Money}, {"發票合計", Kind::Money}, {"已兌現", Kind::Text, 1},
          {"借方會計科目", Kind::Text, 10}, {"借方科目名稱", Kind::Text, 50}, {"支票會計科目", Kind::Text, 10},
          {"支票科目名稱", Kind::Text, 50}, {"現金會計科目", Kind::Text, 10}, {"現金科目名稱", Kind::Text, 50},
          {"折讓會計科目", Kind::Text, 10}, {"折讓科目名稱", Kind::Text, 50}},
         {"付款單號"},
         {{{"日期"}}, {{"廠商代號", "日期"}}, {{"到期日"}}}},
        {"付款銷帳明細", writeOffLine("付款單號", "進貨序", "入庫單號"),
         {"付款單號", "序"},
         {{{"單號", "入庫單號", "進貨序"}}, {{"入庫單號"}}, {{"紙品代號"}}}},
        {"付款銷帳明細_P",
         {{"付款單號", Kind::Text, 10}, {"序", Kind::Integer}, {"請款年月", Kind::Date, 5}, {"單號", Kind::Text, 10},
          {"應收金額", Kind::Money}, {"已收金額", Kind::Money}, {"未收金額", Kind::Money}, {"本次沖帳", Kind::Money},
          {"折讓金額", Kind::Money}, {"折讓稅額", Kind::Money}, {"原資料", Kind::Text, 1},
          {"原本次沖帳", Kind::Money}, {"原折讓金額", Kind::Money}, {"原折讓稅額", Kind::Money},
          {"備註", Kind::Text, 100}},
         {},
         {{{"付款單號", "序"}}},
         true,
         true},

        // Cheque collection slips (a slip's line numbers repeat: no key)
        {"票據代收資料",
         {{"代收單號", Kind::Text, 10, kRequired}, {"代收日期", Kind::Date, 7}, {"銀行代號", Kind::Text, 10},
          {"銀行名稱", Kind::Text, 20}, {"帳號", Kind::Text, 20}, {"會計科目代號", Kind::Text, 10}},
         {"代收單號"},
         {{{"代收日期"}}}},
        {"票據代收明細",
         {{"代收單號", Kind::Text, 10}, {"序", Kind::Integer}, {"銷帳單號", Kind::Text, 10},
          {"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 20}, {"票據銀行", Kind::Text, 20},
          {"支票金額", Kind::Money}, {"支票號碼", Kind::Text, 20}, {"到期日", Kind::Date, 7},
          {"入帳銀行", Kind::Text, 20}},
         {},
         {{{"代收單號", "序"}}, {{"銷帳單號"}}}},

        // Listings
        // Each workstation's mailing list, a party once in it.
        {"大宗郵件",
         {{"序", Kind::Integer}, {"客戶代號", Kind::Text, 10, kRequired}, {"客戶簡稱", Kind::Text, 20},
          {"客戶全銜", Kind::Text, 80}, {"電話", Kind::Text, 20}, {"聯絡人", Kind::Text, 20}, {"地址", Kind::Text, 100}},
         {"客戶代號"},
         {{{"序"}}},
         true,
         true},
        {"請款備註預設", {{"備註", Kind::Text, 250}, {"備註1", Kind::Text, 250}, {"備註2", Kind::Text, 250}}},
    };
    return tables;
}

std::vector<Migration> finance()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"收款銷帳資料", "收款銷帳明細", "收款銷帳明細_P", "付款銷帳資料", "付款銷帳明細",
                              "付款銷帳明細_P", "票據代收資料", "票據代收明細", "大宗郵件", "請款備註預設"});
         }},
        // The mailing list becomes a work table of each workstation. Its rows only carry the list of
        // the last print to the layouts, so the table is made again rather than converted.
        {2, {}, [](Connection& c) {
             c.execScript(QStringLiteral("DROP TABLE 大宗郵件"));
             createTables(c, {"大宗郵件"});
         }},
        {3, {}, [](Connection& c) { addMissingIndexes(c, "收款銷帳明細"); }},
        // The cost of billed goods (the salesman summary) from indexes alone: the billing lines'
        // quantities and each product's purchase price. The products' statistics let the embedded
        // engine prefer the narrow index to the code's own. The customers' earlier billed amounts
        // (statements) likewise.
        {4, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫明細_出庫單號_成本 ON 銷貨出庫明細 "
                           "(出庫單號, 紙品代號, 單別, 令數, 計價單位, 令重);\n"
                           "CREATE INDEX IF NOT EXISTS 銷貨出庫資料_客戶_請款年月_稅後 ON 銷貨出庫資料 (客戶代號, 請款年月, 稅後金額);\n"
                           "CREATE INDEX IF NOT EXISTS 紙品資料_紙品代號_進貨牌價 ON 紙品資料 (紙品代號, 進貨牌價);\n"
                           "ANALYZE 紙品資料")},
        // The cheques still to be collected, in the order the collection slip lists them (its
        // reads repeat the condition).
        {5, QStringLiteral("CREATE INDEX IF NOT EXISTS 收款銷帳資料_待代收 ON 收款銷帳資料 (入帳銀行, 到期日, 銷帳單號) "
                           "WHERE COALESCE(代收單號, '') = '' AND 支票金額 > 0 AND COALESCE(到期日, '') <> '' "
                           "AND COALESCE(已兌現, '') IN ('', 'N')")},
        // The open billing lines with the amounts they still owe: the statements' earlier open
        // amounts are read from this index alone (its reads repeat the condition).
        {6, QStringLiteral("CREATE INDEX IF NOT EXISTS 銷貨出庫明細_未收金額 ON 銷貨出庫明細 (出庫單號, 單別, 合計, 已收金額) WHERE ") +
                db::SalesLineOpen({})},
        // The query pages find a whole number by equality and the numbers longer than the column's
        // width (none, as a rule) in these indexes, whose condition the search repeats.
        {7, QStringLiteral("CREATE INDEX IF NOT EXISTS 收款銷帳資料_銷帳單號_長單號 ON 收款銷帳資料 (銷帳單號) WHERE length(銷帳單號) > 10;\n"
                           "CREATE INDEX IF NOT EXISTS 收款銷帳明細_單號_長單號 ON 收款銷帳明細 (單號) WHERE length(單號) > 10;\n"
                           "CREATE INDEX IF NOT EXISTS 付款銷帳資料_付款單號_長單號 ON 付款銷帳資料 (付款單號) WHERE length(付款單號) > 10;\n"
                           "CREATE INDEX IF NOT EXISTS 付款銷帳明細_單號_長單號 ON 付款銷帳明細 (單號) WHERE length(單號) > 10")},
        // The number searches' longer numbers read from their partial indexes on the server too:
        // statistics of the numbers' lengths tell its planner they are few.
        {8, {}, [](Connection& c) {
             addNumberLengthStatistics(c, "收款銷帳資料", "銷帳單號");
             addNumberLengthStatistics(c, "收款銷帳明細", "單號");
             addNumberLengthStatistics(c, "付款銷帳資料", "付款單號");
             addNumberLengthStatistics(c, "付款銷帳明細", "單號");
         }},
        // The cheques still to be collected in the very order their list shows them (a missing bank
        // as an empty one): the collection slip's first screenful is the index's first rows, however
        // many wait.
        {9, QStringLiteral("DROP INDEX IF EXISTS 收款銷帳資料_待代收;\n"
                           "CREATE INDEX IF NOT EXISTS 收款銷帳資料_待代收 ON 收款銷帳資料 (COALESCE(入帳銀行, ''), 到期日, 銷帳單號) "
                           "WHERE COALESCE(代收單號, '') = '' AND 支票金額 > 0 AND COALESCE(到期日, '') <> '' "
                           "AND COALESCE(已兌現, '') IN ('', 'N')")},
    };
}

namespace {

const char* const kIntakeSign = "CASE WHEN TRIM(d.單別) = '退貨' THEN -1 ELSE 1 END";

// Sums over one billing document, found by its number (an SQL expression): what it bills
// (returns negative), what receipts wrote off on it (allowances included), its tax, and the
// allowances with their tax. Looked up per document, so that a reader's filter on the documents
// reaches their indexes on both engines.
QString documentSum(const char* what, const QString& doc)
{
    static const QHash<QString, QString> sums = {
        {QStringLiteral("應收"), QStringLiteral("SELECT COALESCE(SUM(CASE WHEN TRIM(x.單別) = '銷退' THEN -jet_val(x.合計) "
                                               "ELSE jet_val(x.合計) END), 0) FROM 銷貨出庫明細 x WHERE x.出庫單號 = %1")},
        {QStringLiteral("已收"), QStringLiteral("SELECT COALESCE(SUM(jet_val(x.已收金額)), 0) FROM 銷貨出庫明細 x "
                                               "WHERE x.出庫單號 = %1")},
        {QStringLiteral("稅額"), QStringLiteral("SELECT COALESCE(SUM(CASE WHEN TRIM(x.單別) = '銷退' THEN -jet_val(x.稅額) "
                                               "ELSE jet_val(x.稅額) END), 0) FROM 銷貨出庫明細 x WHERE x.出庫單號 = %1")},
        {QStringLiteral("折讓"), QStringLiteral("SELECT COALESCE(SUM(jet_val(x.原折讓金額) + jet_val(x.原折讓稅額)), 0) "
                                               "FROM 收款銷帳明細 x WHERE x.出庫單號 = %1")},
    };
    return QLatin1Char('(') + sums.value(QString::fromUtf8(what)).arg(doc) + QLatin1Char(')');
}

// Every receipt with its cheque; 天數 counts from today to the due date, today's day taken once
// for the whole list rather than once a row.
void chequeCollectionView(Connection& c)
{
    replaceView(c, QStringLiteral("票據代收查詢"), QStringLiteral(R"SQL(
SELECT r.銷帳單號, r.客戶代號, c.客戶簡稱, r.票據銀行, r.支票金額, r.支票號碼, r.到期日,
       roc_days(r.到期日) - (SELECT roc_days(jet_date())) AS 天數, r.入帳銀行, r.代收單號, r.已兌現
FROM 收款銷帳資料 r
LEFT JOIN 客戶資料 c ON c.客戶代號 = r.客戶代號)SQL"));
}

void receiptViews(Connection& c)
{
    // Priced sales lines with an amount still open.
    replaceView(c, QStringLiteral("銷貨未銷明細"), QStringLiteral(R"SQL(
SELECT h.客戶代號, COALESCE(c.客戶簡稱, h.客戶簡稱) AS 客戶簡稱, h.請款年月, s.銷貨日期, d.銷貨單號, d.出庫單號,
       d.銷貨序, d.紙品代號, d.紙品名稱, d.基重, %1 AS 應收金額, jet_val(d.已收金額) AS 已收金額,
       %1 - jet_val(d.已收金額) AS 未收金額, d.發票號碼
FROM 銷貨出庫明細 d
JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號
WHERE %2)SQL")
                                                         .arg(db::SalesLineDue(QStringLiteral("d.")), db::SalesLineOpenViewed(QStringLiteral("d."))));

    replaceView(c, QStringLiteral("收款銷帳明細表"), QStringLiteral(R"SQL(
SELECT r.銷帳單號, r.日期, r.客戶代號, c.客戶簡稱, r.請款年月, r.現金, r.支票金額, r.支票號碼, r.到期日,
       r.票據銀行, r.入帳銀行, r.收款未銷, r.發票號碼
FROM 收款銷帳資料 r
LEFT JOIN 客戶資料 c ON c.客戶代號 = r.客戶代號)SQL"));

    // The check list: columns 0 to 24 are read by position; 序 orders a receipt's slots.
    replaceView(c, QStringLiteral("收款銷帳核對單"), QStringLiteral(R"SQL(
SELECT r.銷帳單號, r.日期, c.客戶簡稱, r.支票金額, r.支票號碼, r.到期日, r.入帳銀行, r.現金, r.合計, r.收款未銷,
       r.發票號碼, r.請款年月, r.備註, r.票據銀行, r.發票人帳號,
       p.請款年月 AS 年月, p.單號, p.應收金額, p.已收金額, p.未收金額, p.本次沖帳, p.折讓金額,
       p.發票號碼 AS 發票號碼1, p.備註 AS 備註1, p.折讓稅額, p.序, p.工作站
FROM 收款銷帳明細_P p
JOIN 收款銷帳資料 r ON r.銷帳單號 = p.銷帳單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = r.客戶代號)SQL"));

    replaceView(c, QStringLiteral("票據代收明細表"), QStringLiteral(R"SQL(
SELECT h.代收單號, d.序, h.代收日期, h.銀行名稱, h.帳號, d.銷帳單號 AS 單號, d.客戶簡稱, d.支票號碼, d.到期日,
       r.發票人帳號, d.支票金額, d.票據銀行, r.外埠
FROM 票據代收資料 h
JOIN 票據代收明細 d ON d.代收單號 = h.代收單號
LEFT JOIN 收款銷帳資料 r ON r.銷帳單號 = d.銷帳單號)SQL"));

    chequeCollectionView(c);
}

// Priced purchase lines with an amount still unpaid. The condition is the one of the partial index
// 進料入庫明細_未付, word for word, without the program's functions (so that any connection can write
// the lines): both engines then read the few open lines from that index.
void openPayablesView(Connection& c)
{
    replaceView(c, QStringLiteral("進貨未銷明細"), QStringLiteral(R"SQL(
SELECT h.廠商代號, COALESCE(v.廠商簡稱, h.廠商簡稱) AS 廠商簡稱, h.付款年月, d.進貨單號, d.入庫單號, d.進貨序,
       d.紙品代號, d.紙品名稱, d.基重, %1 * jet_val(d.合計) AS 應付金額, jet_val(d.已付金額) AS 已付金額,
       %1 * jet_val(d.合計) - jet_val(d.已付金額) AS 未付金額, d.發票號碼
FROM 進料入庫明細 d
JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號
LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號
WHERE %2)SQL")
                                                         .arg(QString::fromUtf8(kIntakeSign), db::IntakeLineUnpaid(QStringLiteral("d."))));
}

void paymentViews(Connection& c)
{
    openPayablesView(c);

    replaceView(c, QStringLiteral("付款銷帳明細表"), QStringLiteral(R"SQL(
SELECT p.付款單號, p.日期, p.廠商代號, v.廠商簡稱, p.請款年月, p.現金, p.支票金額, p.支票號碼, p.到期日, p.入帳銀行,
       p.合計, p.收款未銷 AS 付款未銷, p.付款單號 AS ID
FROM 付款銷帳資料 p
LEFT JOIN 廠商資料 v ON v.廠商代號 = p.廠商代號)SQL"));

    // The check list: columns 0 to 23 are read by position.
    replaceView(c, QStringLiteral("付款銷帳核對單"), QStringLiteral(R"SQL(
SELECT p.付款單號, p.日期, v.廠商簡稱, p.支票金額, p.支票號碼, p.到期日, p.入帳銀行, p.現金, p.合計, p.收款未銷,
       p.備註, p.請款年月, w.請款年月 AS 年月, w.單號, w.應收金額, w.已收金額, w.未收金額, w.本次沖帳, w.折讓金額,
       w.備註 AS 備註1, w.序, w.原資料, p.發票合計, w.折讓稅額, w.工作站
FROM 付款銷帳明細_P w
JOIN 付款銷帳資料 p ON p.付款單號 = w.付款單號
LEFT JOIN 廠商資料 v ON v.廠商代號 = p.廠商代號)SQL"));

    // Vendors that have payables: every vendor with an intake pricing document.
    replaceView(c, QStringLiteral("廠商有帳"), QStringLiteral(R"SQL(
SELECT DISTINCT 廠商代號 FROM 進料入庫資料 WHERE TRIM(廠商代號) <> '')SQL"));
}

// Billing per customer and month with the tax computed on the month's total. A tax included at
// -100% leaves no amount before tax (a division by 0: null on both engines, where the server would
// refuse the whole read).
void multipliedBillingView(Connection& c)
{
    replaceView(c, QStringLiteral("每月請款_用乘"), QStringLiteral(R"SQL(
SELECT m.客戶代號, m.請款年月, c.客戶簡稱, c.電話1, c.聯絡人, c.收款日期, c.月數, jet_val(c.授信額度) AS 授信額度,
       c.業務員代號, c.業務員名稱,
       CASE WHEN TRIM(c.稅率別) = '內稅'
            THEN jet_val(jet_format(m.合計 / NULLIF(1 + jet_val(c.發票稅率) / 100, 0), '0')) ELSE m.合計 END AS 合計,
       CASE TRIM(c.稅率別)
            WHEN '外稅' THEN jet_val(jet_format(m.合計 * jet_val(c.發票稅率) / 100, '0'))
            WHEN '內稅' THEN m.合計 - jet_val(jet_format(m.合計 / NULLIF(1 + jet_val(c.發票稅率) / 100, 0), '0'))
            ELSE 0 END AS 稅額,
       CASE WHEN TRIM(c.稅率別) = '外稅'
            THEN m.合計 + jet_val(jet_format(m.合計 * jet_val(c.發票稅率) / 100, '0')) ELSE m.合計 END AS 總計,
       m.成本, m.折讓, m.折讓稅額,
       CASE WHEN TRIM(c.稅率別) = '外稅'
            THEN m.合計 + jet_val(jet_format(m.合計 * jet_val(c.發票稅率) / 100, '0')) ELSE m.合計 END
         - jet_val(m.折讓) - jet_val(m.折讓稅額) AS 實收金額,
       m.已收金額, m.未收金額
FROM 每月請款 m
LEFT JOIN 客戶資料 c ON c.客戶代號 = m.客戶代號)SQL"));
}

void chequeAndListingViews(Connection& c)
{
    // Customers that have receivables: every customer with a billing document.
    replaceView(c, QStringLiteral("客戶有帳"), QStringLiteral(R"SQL(
SELECT DISTINCT 客戶代號 FROM 銷貨出庫資料 WHERE TRIM(客戶代號) <> '')SQL"));

    // Billed sales lines with the customer's data. Readers hand the rows over by position:
    // 請款年月 must stay column 3 and 客戶代號 column 4.
    replaceView(c, QStringLiteral("請款明細"), QStringLiteral(R"SQL(
SELECT d.出庫單號, d.序, h.出庫日期, h.請款年月, h.客戶代號, c.客戶全銜, COALESCE(c.客戶簡稱, h.客戶簡稱) AS 客戶簡稱,
       s.銷貨日期, d.銷貨單號, d.銷貨序, d.單別, d.紙品代號, d.紙品名稱, COALESCE(l.廠牌, p.廠牌) AS 廠牌, d.基重,
       d.長, d.寬, d.規格單位, d.令重, d.令, d.張, d.令數, d.單位, d.計價單位, d.折扣前單價, d.單價, d.磅價, d.折扣,
       d.令價加價, d.磅價加價, p.絲向, d.議價, d.小計, d.稅額, d.合計, d.已收金額, l.說明 AS 銷貨說明, d.說明,
       s.廠商簡稱, s.幣別, c.業務員代號, c.業務員名稱, c.通訊地址, c.電話1, c.傳真號碼, c.聯絡人, c.統一編號,
       c.結帳日, c.收款方式, c.稅率別, c.發票稅率, c.現金折扣
FROM 銷貨出庫明細 d
JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號
LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號
LEFT JOIN 銷貨明細 l ON l.銷貨單號 = d.銷貨單號 AND l.序 = d.銷貨序
LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號)SQL"));

    // One row per billing document; 客戶代號 is column 3 for the readers that hand rows over.
    const QString doc = QStringLiteral("h.出庫單號");
    replaceView(c, QStringLiteral("未收款明細表"), QStringLiteral(R"SQL(
SELECT 出庫單號, 出庫日期, 請款年月, 客戶代號, 客戶簡稱, 應收金額, 已收金額, 應收金額 - 已收金額 AS 未收金額, 折讓
FROM (SELECT h.出庫單號, h.出庫日期, h.請款年月, h.客戶代號, COALESCE(c.客戶簡稱, h.客戶簡稱) AS 客戶簡稱,
             %1 AS 應收金額, %2 AS 已收金額, %3 AS 折讓
      FROM 銷貨出庫資料 h
      LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號) b)SQL")
                                                         .arg(documentSum("應收", doc), documentSum("已收", doc),
                                                              documentSum("折讓", doc)));

    // The lines of every billing document, each carrying the document's amounts.
    replaceView(c, QStringLiteral("未收款明細表_印明細"), QStringLiteral(R"SQL(
SELECT h.出庫單號, h.出庫日期, h.請款年月, h.客戶代號, COALESCE(c.客戶簡稱, h.客戶簡稱) AS 客戶簡稱, d.序, d.紙品代號,
       d.紙品名稱, jet_val(d.令數) AS 令數, jet_val(d.單價) AS 單價, jet_val(d.小計) AS 小計, %3 AS 稅額, d.發票號碼,
       %1 AS 應收金額, %2 AS 已收金額, %1 - %2 AS 未收金額
FROM 銷貨出庫明細 d
JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號
LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號)SQL")
                                                              .arg(documentSum("應收", doc), documentSum("已收", doc),
                                                                   documentSum("稅額", doc)));

    replaceView(c, QStringLiteral("銷貨金額"), QStringLiteral(R"SQL(
SELECT h.客戶代號, h.請款年月, %1 AS 應收金額, %2 AS 已收金額 FROM 銷貨出庫資料 h)SQL")
                                                   .arg(documentSum("應收", doc), documentSum("已收", doc)));

    multipliedBillingView(c);

    // Payables per vendor and payment month; 廠商代號 is the first column. The payments written off
    // on a month's documents are looked up per vendor and month.
    const QString paid = QStringLiteral("(SELECT COALESCE(SUM(jet_val(w.%1)), 0) FROM 進料入庫資料 x "
                                        "JOIN 付款銷帳明細 w ON w.入庫單號 = x.入庫單號 "
                                        "WHERE x.廠商代號 = m.廠商代號 AND x.付款年月 = m.付款年月)");
    replaceView(c, QStringLiteral("每月付款"), QStringLiteral(R"SQL(
SELECT 廠商代號, 付款年月, 廠商簡稱, 電話1, 合計, 稅額, 總計, 折讓, 折讓稅額, 總計 - 折讓 - 折讓稅額 AS 實付金額,
       已付金額, 總計 - 折讓 - 折讓稅額 - 已付金額 AS 未付金額
FROM (SELECT m.廠商代號, m.付款年月, v.廠商簡稱, v.電話1, m.合計, m.稅額, m.總計, %1 AS 折讓, %2 AS 折讓稅額,
             %3 AS 已付金額
      FROM (SELECT 廠商代號, 付款年月, SUM(jet_val(總計)) AS 合計, SUM(jet_val(稅額)) AS 稅額,
                   SUM(jet_val(稅後金額)) AS 總計
            FROM 進料入庫資料 GROUP BY 廠商代號, 付款年月) m
      LEFT JOIN 廠商資料 v ON v.廠商代號 = m.廠商代號) p)SQL")
                                                   .arg(paid.arg(QStringLiteral("原折讓金額")),
                                                        paid.arg(QStringLiteral("原折讓稅額")),
                                                        paid.arg(QStringLiteral("原本次沖帳"))));

    // Priced purchase lines per vendor and payment month (PKEY), returns negative.
    replaceView(c, QStringLiteral("廠商應付明細"), QStringLiteral(R"SQL(
SELECT h.付款年月, h.廠商代號, COALESCE(v.廠商簡稱, h.廠商簡稱) AS 廠商簡稱, v.廠商全銜, h.入庫日期, d.入庫單號, d.序,
       d.進貨序, d.單別, d.紙品代號, d.紙品名稱, d.基重, jet_val(d.令數) AS 令數, jet_val(d.單價) AS 單價,
       %1 * jet_val(d.小計) AS 小計, %1 * jet_val(d.稅額) AS 稅額, %1 * jet_val(d.合計) AS 合計, d.發票號碼,
       d.說明1 AS 說明, h.付款年月 AS 請款年月, COALESCE(h.廠商代號, '') || COALESCE(h.付款年月, '') AS PKEY
FROM 進料入庫明細 d
JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號
LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號)SQL")
                                                      .arg(QString::fromUtf8(kIntakeSign)));
}

} // namespace

std::vector<Migration> financeViews()
{
    return {
        {1, {}, [](Connection& c) {
             receiptViews(c);
             paymentViews(c);
             chequeAndListingViews(c);
         }},
        {2, {}, openPayablesView},
        {3, {}, chequeCollectionView},
        {4, {}, multipliedBillingView},
    };
}

} // namespace db::schema

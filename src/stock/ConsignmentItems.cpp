#include "stock/ConsignmentItems.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/ConsignedQuantity.h"
#include "master/StockPosting.h"
#include "stock/ConsignmentPosting.h"

namespace {

QString contains(const QString& t) { return Utf8("%") + LikeEscaped(t) + Utf8("%"); }

void refuseMoved(db::Connection& c, const QString& code, const char* text)
{
    if (ConsignmentItemHasMovements(c, code)) throw RuleViolation(Utf8(text), Utf8("警告"), RuleViolation::Icon::Exclamation);
}

} // namespace

bool ConsignmentItemHasMovements(db::Connection& c, const QString& code)
{
    for (ConsignmentDirection d : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal})
        if (!c.query(Utf8("SELECT 1 FROM %1 WHERE 紙品代號 = ? LIMIT 1").arg(ConsignmentDocumentTable(d)), {code.trimmed()}).empty())
            return true;
    return false;
}

std::vector<ConsignmentBalance> ReadConsignmentBalances(db::Connection& c, const QString& code)
{
    std::vector<ConsignmentBalance> out;
    for (const db::Row& r : c.query(Utf8("SELECT 客戶代號, 客戶簡稱, 令數 FROM 寄庫客戶庫存明細 WHERE 紙品代號 = ? ORDER BY 客戶代號"),
                                    {code.trimmed()}))
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.number(2)});
    return out;
}

void CheckConsignmentItem(Record& item)
{
    if (item.text(Utf8("客戶簡稱")).trimmed().isEmpty()) item.set(Utf8("客戶代號"), QString());
    for (const char* column : {"紙品代號", "紙品名稱"})
        if (item.text(Utf8(column)).trimmed().isEmpty())
            throw FieldRuleViolation(Utf8("「紙品代號」、「紙品名稱」欄位不可為空白!"), Utf8(column), Utf8("錯誤"));
}

void WriteConsignmentItem(db::Connection& c, const Record& item, const QString& oldKey,
                          const std::vector<ConsignmentBalance>& balances)
{
    db::Transaction tx(c);
    const QString code = item.text(Utf8("紙品代號")).trimmed();
    if (!oldKey.isEmpty()) refuseMoved(c, oldKey, "此筆資料有出、入庫資料, 故無法修改資料!");
    // A renamed item must not take over the documents of another code.
    if (oldKey.trimmed() != code) refuseMoved(c, code, "此筆資料有出、入庫資料, 故無法修改資料!");
    Record row = item;
    double total = 0;
    for (const ConsignmentBalance& b : balances) total += b.quantity;
    row.set(Utf8("庫存數量"), RoundStock(total));
    WriteRecord(c, db::table(Utf8("寄庫庫存資料")), row, oldKey.trimmed());
    if (!oldKey.isEmpty()) c.exec(Utf8("DELETE FROM 寄庫客戶庫存明細 WHERE 紙品代號 = ?"), {oldKey.trimmed()});
    for (const ConsignmentBalance& b : balances)
        c.exec(Utf8("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 客戶簡稱, 令數, 紙品代號) VALUES (?, ?, ?, ?)"),
               {b.customer.trimmed(), b.customerName.trimmed(), RoundStock(b.quantity), code});
    tx.commit();
}

void RemoveConsignmentItem(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    // Documents saved since the item was shown.
    if (ConsignmentItemHasMovements(c, code))
        throw RuleViolation(Utf8("此筆資料有出、入庫資料, 故無法刪除資料!"), Utf8("刪除錯誤"), RuleViolation::Icon::Stop);
    c.exec(Utf8("DELETE FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {code.trimmed()});
    c.exec(Utf8("DELETE FROM 寄庫客戶庫存明細 WHERE 紙品代號 = ?"), {code.trimmed()});
    tx.commit();
}

int ImportProductsAsConsignmentItems(db::Connection& c)
{
    db::Transaction tx(c);
    int added = 0;
    for (const db::Row& r : c.query(Utf8("SELECT p.紙品代號 FROM 紙品資料 p WHERE NOT EXISTS "
                                       "(SELECT 1 FROM 寄庫庫存資料 i WHERE i.紙品代號 = p.紙品代號) ORDER BY p.紙品代號"))) {
        if (r.text(0).trimmed().isEmpty()) continue;
        ConsignmentItemUnit(c, r.text(0), true);
        ++added;
    }
    tx.commit();
    return added;
}

int RepairConsignmentBalances(db::Connection& c)
{
    db::Transaction tx(c);
    // Nothing written since the last look (the transaction holds the write lock, so none meanwhile).
    if (c.query(Utf8("SELECT 待核 FROM 寄庫庫存待核 LIMIT 1")).empty()) {
        tx.commit();
        return 0;
    }
    // What each customer's documents give, summed per customer and item by the database in the
    // order of the (客戶代號, 紙品代號, 令, 張) indexes, without a look-up per line: reams, sheets, and
    // sheets as reams rounded line by line as ConsignmentQuantity rounds them (no rounding where there
    // are no sheets); the item's unit then picks one. Only the balances that differ from those sums
    // at all come back, to be compared as the balances are kept (three decimals).
    auto sums = [&c](ConsignmentDirection d) {
        const char* sign = d == ConsignmentDirection::Intake ? "" : "0 - ";
        return Utf8("SELECT 客戶代號, 紙品代號, %1SUM(COALESCE(令, 0)) AS r, %1SUM(COALESCE(張, 0)) AS s, "
                  "%1SUM(CASE WHEN COALESCE(張, 0) = 0 THEN 0 ELSE %3 END) AS sr "
                  "FROM %2 GROUP BY 客戶代號, 紙品代號")
            .arg(Utf8(sign), ConsignmentDocumentTable(d), db::StockRoundedSql(c.engine(), Utf8("COALESCE(張, 0) / 500.0")));
    };
    // The unit is picked before the balances are met: met first, the server expects a few sums
    // and looks up each one's item by itself.
    const db::Rows differing = c.query(
        Utf8("SELECT b.客戶代號, b.紙品代號, b.令數, m.q "
           "FROM (SELECT COALESCE(u.客戶代號, '') AS 客戶代號, u.紙品代號, "
           "             SUM(u.r + CASE WHEN TRIM(i.計價單位) IN ('令', '磅') THEN u.sr ELSE u.s END) AS q "
           "      FROM (%1 UNION ALL %2) u LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = u.紙品代號 "
           "      GROUP BY COALESCE(u.客戶代號, ''), u.紙品代號) m "
           "JOIN 寄庫客戶庫存明細 b ON b.客戶代號 = m.客戶代號 AND b.紙品代號 = m.紙品代號 "
           "WHERE COALESCE(b.令數, 0) <> m.q "
           "ORDER BY b.客戶代號, b.紙品代號")
            .arg(sums(ConsignmentDirection::Intake), sums(ConsignmentDirection::Withdrawal)));
    int changed = 0;
    for (const db::Row& b : differing) {
        const double should = RoundStock(b.number(3));
        if (RoundStock(b.number(2)) == should) continue;
        c.exec(Utf8("UPDATE 寄庫客戶庫存明細 SET 令數 = ? WHERE 紙品代號 = ? AND 客戶代號 = ?"), {should, b.text(1), b.text(0)});
        ++changed;
    }
    c.exec(Utf8("DELETE FROM 寄庫庫存待核"));
    tx.commit();
    return changed;
}

db::Rows ReadConsignmentItemLookup(db::Connection& c, const QString& text)
{
    const QString t = text.trimmed();
    return c.query(Utf8("SELECT 紙品代號, 紙品名稱, 廠牌, 基重, 長, 寬, 令重, 計價單位 FROM 寄庫庫存資料 "
                      "WHERE 紙品代號 LIKE ? ESCAPE '!' OR 紙品名稱 LIKE ? ESCAPE '!' ORDER BY 紙品代號"),
                   {LikeEscaped(t) + Utf8("%"), contains(t)});
}

QString ConsignmentStockSql(const ConsignmentStockQuery& q, db::Params& params)
{
    QString sql = Utf8("SELECT i.紙品代號, i.紙品名稱, i.長, i.寬, i.廠牌, i.規格單位, i.計價單位, i.基重, i.令重, i.重量, "
                     "b.客戶簡稱 AS 客戶, COALESCE(b.令數, 0) AS 庫存, i.紙品代號 AS \"H紙品代號\" "
                     "FROM 寄庫庫存資料 i LEFT JOIN 寄庫客戶庫存明細 b ON b.紙品代號 = i.紙品代號 WHERE 1 = 1");
    // A box left empty adds no condition: an item without the searched value is listed with the rest.
    const auto containing = [&](const QString& test, const QString& text, int times = 1) {
        if (text.trimmed().isEmpty()) return;
        sql += Utf8(" AND ") + test;
        for (int i = 0; i < times; ++i) params.push_back(contains(text.trimmed()));
    };
    switch (q.option) {
    case ConsignmentStockQuery::Code: containing(Utf8("i.紙品代號 LIKE ? ESCAPE '!'"), q.text); break;
    case ConsignmentStockQuery::Name: containing(Utf8("i.紙品名稱 LIKE ? ESCAPE '!'"), q.text); break;
    case ConsignmentStockQuery::NameSize:
    case ConsignmentStockQuery::NameBasis:
    case ConsignmentStockQuery::NameReamWeight: {
        containing(Utf8("i.紙品名稱 LIKE ? ESCAPE '!'"), q.text);
        // A number contains the text as the number reads ("31", never "31.0").
        const auto number = [&](const char* column, const QString& text) {
            containing(Utf8("jet_mid(i.%1, 1) LIKE ? ESCAPE '!'").arg(Utf8(column)), text);
        };
        if (q.option == ConsignmentStockQuery::NameSize) {
            number("長", q.text1);
            number("寬", q.text2);
        } else {
            number(q.option == ConsignmentStockQuery::NameBasis ? "基重" : "令重", q.text1);
        }
        break;
    }
    case ConsignmentStockQuery::Customer:
        // The customer is a balance row's: with nothing typed an item still needs one.
        if (q.text.trimmed().isEmpty()) sql += Utf8(" AND b.紙品代號 IS NOT NULL");
        containing(Utf8("(b.客戶代號 LIKE ? ESCAPE '!' OR b.客戶簡稱 LIKE ? ESCAPE '!')"), q.text, 2);
        break;
    }
    if (q.inStockOnly) sql += Utf8(" AND COALESCE(b.令數, 0) > 0");
    containing(Utf8("i.廠牌 LIKE ? ESCAPE '!'"), q.brand);
    return sql + Utf8(" ORDER BY i.紙品代號, b.客戶代號");
}

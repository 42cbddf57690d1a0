/*
 * Keeps customers' consigned balances in step with the documents behind the sales lines.
 * ConsignmentQuantity turns reams and sheets into one number, and PostConsignmentAsRead rounds and
 * writes the changed balance. A save has to reverse the stored documents before it rewrites them,
 * since the reversal takes customer, item and quantity from them. The functions ending in Reads
 * hand out queries, and their AsRead partners take the results by position.
 */
#include "stock/ConsignmentPosting.h"
#include "master/PaperUnits.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "master/StockPosting.h"
#include <cmath>

namespace {

// Result set i belongs to entry i here: the Reads functions build their queries in this order, and
// the AsRead functions take the direction, and with it the sign or the table, from the index.
const ConsignmentDirection kDirections[] = {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal};

// +1 when the direction's documents add to the balance.
double signOf(ConsignmentDirection d) { return d == ConsignmentDirection::Intake ? 1.0 : -1.0; }

} // namespace

QString ConsignmentDocumentTable(ConsignmentDirection direction)
{
    return direction == ConsignmentDirection::Intake ? Utf8("寄庫入庫資料") : Utf8("寄庫出庫資料");
}

QString ConsignmentOfSale(const QString& alias) { return Utf8("%1銷貨單號 >= ? AND %1銷貨單號 <= ?").arg(alias); }

double ConsignmentQuantity(double reams, double sheets, const QString& unit)
{
    const QString u = unit.trimmed();
    // 2 reams and 250 sheets make 2.5 for these two units, and 252 for any other unit or none.
    if (u == Utf8("令") || u == Utf8("磅")) return ReamCount(reams, sheets);
    return reams + sheets;
}

QString ConsignmentItemUnit(db::Connection& c, const QString& product, bool addMissing)
{
    const QString code = product.trimmed();
    const db::Rows item = c.query(Utf8("SELECT 計價單位 FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {code});
    // An item already held here ends the search, even when its unit is blank.
    if (!item.empty()) return item.front().text(0).trimmed();
    const db::Rows p = c.query(Utf8("SELECT 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 捲筒 FROM 紙品資料 "
                                  "WHERE 紙品代號 = ?"),
                               {code});
    if (p.size() != 1) return {};
    const db::Row& r = p.front();
    if (addMissing)
        c.exec(Utf8("INSERT INTO 寄庫庫存資料 (紙品代號, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 庫存數量, 捲筒) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
               {code, r.text(0).trimmed(), r.number(1), r.number(2), r.text(3).trimmed(), r.text(4).trimmed(),
                r.text(5).trimmed(), r.number(6), r.number(7), r.number(8), qlonglong(r.number(9))});
    return r.text(5).trimmed();
}

db::Command ConsignmentBalanceRead(const QString& customer, const QString& product)
{
    return {Utf8("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"), {customer.trimmed(), product.trimmed()}};
}

// The new balance is written as an absolute figure, so `rows` must be current: from a balance of
// 10, posting -2.5 stores 7.5, and a second posting from the same rows would start at 10 again.
// Empty rows count as 0 and choose the INSERT, so a first withdrawal of 1.5 creates a balance of
// -1.5.
double PostConsignmentAsRead(db::Connection& c, const db::Rows& rows, const QString& customer, const QString& customerName,
                             const QString& product, double quantity)
{
    const QString who = customer.trimmed(), code = product.trimmed();
    const double balance = RoundStock((rows.empty() ? 0.0 : rows.front().number(0)) + quantity);
    if (rows.empty())
        db::execLater(c, {{Utf8("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 客戶簡稱, 紙品代號, 令數) VALUES (?, ?, ?, ?)"),
                           {who, customerName.trimmed(), code, balance}}});
    else
        db::execLater(c, {{Utf8("UPDATE 寄庫客戶庫存明細 SET 令數 = ? WHERE 客戶代號 = ? AND 紙品代號 = ?"), {balance, who, code}}});
    return balance;
}

double PostConsignment(db::Connection& c, const QString& customer, const QString& customerName, const QString& product,
                       double quantity)
{
    const db::Command read = ConsignmentBalanceRead(customer, product);
    return PostConsignmentAsRead(c, c.query(read.sql, read.params), customer, customerName, product, quantity);
}

// Adds to the balance without taking back an earlier posting: a line of 5 reams saved twice counts
// as 10 unless ReverseSalesConsignment ran in between.
double PostSalesLineConsignment(db::Connection& c, const SalesLineConsignment& l)
{
    const QString table = ConsignmentDocumentTable(l.direction);
    const bool out = l.direction == ConsignmentDirection::Withdrawal;
    // Adding the missing item also serves the later reversal, which reads the unit from 寄庫庫存資料
    // alone. Without that row, 1 ream and 250 sheets priced by 令 would be posted as 1.5 and taken
    // back as 251.
    const QString unit = ConsignmentItemUnit(c, l.product, true);
    const db::Rows stored =
        c.query(Utf8("SELECT 單號 FROM %1 WHERE %2 AND 銷貨序 = ?").arg(table, ConsignmentOfSale()), {l.salesNumber, l.salesNumber, l.line});
    db::Params values{l.customer.trimmed(), l.customerName.trimmed(), l.product.trimmed(), l.productName.trimmed(),
                      db::jetVal(l.reams), db::jetVal(l.sheets)};
    QString sets = Utf8("客戶代號 = ?, 客戶簡稱 = ?, 紙品代號 = ?, 紙品名稱 = ?, 令 = ?, 張 = ?");
    if (out) {
        sets += Utf8(", 廠商代號 = ?, 廠商簡稱 = ?, 送貨地址 = ?, 送貨電話 = ?");
        values.insert(values.end(), {l.shipToCode.trimmed(), l.shipToName.trimmed(), l.address.trimmed(), l.phone.trimmed()});
    }
    // A new document is inserted with little more than its keys and date; the UPDATE below then
    // fills in the rest for new and stored documents alike.
    if (stored.empty()) {
        // Read once, so that the date given to the numbering and the document's own date agree
        // even across midnight.
        const QString today = TodayRocDate();
        const QString number = NextSerialNumber(c, table, Utf8("單號"), kMonthlySerial, today);
        c.exec(Utf8("INSERT INTO %1 (單號, 銷貨單號, 銷貨序, 日期%2) VALUES (?, ?, ?, ?%3)")
                   .arg(kConsignmentDocuments(table), out ? Utf8(", 運送") : QString(), out ? Utf8(", 'N'") : QString()),
               {number, l.salesNumber, l.line, today});
        values.push_back(number);
    } else {
        values.push_back(stored.front().text(0));
    }
    c.exec(Utf8("UPDATE %1 SET %2 WHERE 單號 = ?").arg(kConsignmentDocuments(table), sets), values);
    const double q = ConsignmentQuantity(db::jetVal(l.reams), db::jetVal(l.sheets), unit);
    return PostConsignment(c, l.customer, l.customerName, l.product, signOf(l.direction) * q);
}

// ReverseSalesConsignmentAsRead picks these columns by number, 0 to 5, so their order is fixed.
// The LEFT JOIN keeps a document whose item is missing from 寄庫庫存資料, so its quantity is still taken
// back.
std::vector<db::Command> ReverseSalesConsignmentReads(const QString& salesNumber)
{
    std::vector<db::Command> reads;
    for (ConsignmentDirection d : kDirections)
        reads.push_back({Utf8("SELECT d.客戶代號, d.客戶簡稱, d.紙品代號, d.令, d.張, i.計價單位 FROM %1 d "
                            "LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 "
                            "WHERE %2 ORDER BY d.銷貨序, d.單號")
                             .arg(ConsignmentDocumentTable(d), ConsignmentOfSale(Utf8("d."))),
                         {salesNumber, salesNumber}});
    return reads;
}

void ReverseSalesConsignment(db::Connection& c, const QString& salesNumber)
{
    // Both directions' documents read at once.
    ReverseSalesConsignmentAsRead(c, c.queryAll(ReverseSalesConsignmentReads(salesNumber)));
}

// The sign is turned round: an intake of 3 posts -3, a withdrawal of 3 posts +3. Each row goes
// through PostConsignment, which reads the balance afresh, because two documents may touch the
// same one.
void ReverseSalesConsignmentAsRead(db::Connection& c, const std::vector<db::Rows>& got)
{
    for (size_t i = 0; i < got.size() && i < std::size(kDirections); ++i)
        for (const db::Row& r : got[i]) {
            const double q = ConsignmentQuantity(r.number(3), r.number(4), r.text(5));
            PostConsignment(c, r.text(0), r.text(1), r.text(2), -signOf(kDirections[i]) * q);
        }
}

// Uses the sign of the first posting, so it is only right after a reversal; without one the
// quantity would count twice.
void RepostSalesLineConsignment(db::Connection& c, ConsignmentDirection direction, const QString& salesNumber, int line)
{
    const db::Rows rows = c.query(Utf8("SELECT d.客戶代號, d.客戶簡稱, d.紙品代號, d.令, d.張, i.計價單位 FROM %1 d "
                                     "LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 WHERE %2 AND d.銷貨序 = ? ORDER BY d.單號")
                                      .arg(ConsignmentDocumentTable(direction), ConsignmentOfSale(Utf8("d."))),
                                  {salesNumber, salesNumber, line});
    for (const db::Row& r : rows)
        PostConsignment(c, r.text(0), r.text(1), r.text(2), signOf(direction) * ConsignmentQuantity(r.number(3), r.number(4), r.text(5)));
}

std::vector<db::Command> SalesConsignmentReads(const QString& salesNumber)
{
    std::vector<db::Command> reads;
    for (ConsignmentDirection d : kDirections)
        reads.push_back({Utf8("SELECT 單號, 銷貨序 FROM %1 WHERE %2").arg(ConsignmentDocumentTable(d), ConsignmentOfSale()), {salesNumber, salesNumber}});
    return reads;
}

void RemoveSalesConsignment(db::Connection& c, const QString& salesNumber,
                            const std::set<std::pair<ConsignmentDirection, int>>& keep)
{
    RemoveSalesConsignmentAsRead(c, c.queryAll(SalesConsignmentReads(salesNumber)), keep);
}

// Touches no balance, so the quantities of the deleted documents must have been taken back first.
// A document stays only when its direction and line number are together in `keep`; an empty set
// deletes all that were read.
void RemoveSalesConsignmentAsRead(db::Connection& c, const std::vector<db::Rows>& got,
                                  const std::set<std::pair<ConsignmentDirection, int>>& keep)
{
    std::vector<db::Command> deletes;
    for (size_t i = 0; i < got.size() && i < std::size(kDirections); ++i)
        for (const db::Row& r : got[i])
            if (!keep.count(std::pair{kDirections[i], int(r.number(1))}))
                deletes.push_back({Utf8("DELETE FROM %1 WHERE 單號 = ?").arg(kConsignmentDocuments(ConsignmentDocumentTable(kDirections[i]))), {r.text(0)}});
    db::execLater(c, deletes);
}

// Only the link changes; balances and the documents' own numbers stay, and later reads must ask
// for the new number.
void RenumberSalesConsignment(db::Connection& c, const QString& from, const QString& to)
{
    for (ConsignmentDirection d : kDirections)
        c.exec(Utf8("UPDATE %1 SET 銷貨單號 = ? WHERE 銷貨單號 = ?").arg(kConsignmentDocuments(ConsignmentDocumentTable(d))), {to, from});
}

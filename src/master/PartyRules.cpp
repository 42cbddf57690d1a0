/*
 * Carries out what follows from storing, renaming, copying or deleting a customer or vendor, and
 * builds the lookups and the roster query around it. SQL is put together from table and column
 * names, while codes, texts and dates travel as bound parameters in the order of their question
 * marks. Changing a code, deleting a party and replacing its lines each open a transaction here.
 * Seeding and copying price lists open none, so a caller that wants all four lists or none needs
 * one around the call.
 */
#include "master/PartyRules.h"
#include "common/core/Text.h"
#include "common/core/Numbering.h"
#include "common/core/Record.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include "db/Table.h"

namespace {

// The price lists of one pricing unit: the party's table and its price columns as taken from the
// product's list prices ({price column, product column} pairs).
struct PriceList {
    const char* customerTable;
    const char* vendorTable;
    const char* unit;   // nullptr: every unit but 磅, 令 and 張
    // SeedPriceLists uses both halves of a pair; CopyPriceLists needs only the first, since it
    // copies from list to list.
    std::vector<std::pair<const char*, const char*>> customerPrices, vendorPrices;
};

// The price-list writers look their table up here by name, so a table added to priceLists()
// belongs in this list too.
const db::WrittenTables kPriceListTables{"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它",
                                          "廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"};
// The price agreements, headers and lines, customers first.
const db::WrittenTables kAgreementTables{"客戶價格資料", "客戶價格明細", "廠商價格資料", "廠商價格明細"};
// The sub-record tables of the party windows.
const db::WrittenTables kPartyLineTables{"客戶明細", "客戶銀行明細", "客戶特性說明", "客戶送貨地點", "客戶發票資料",
                                          "客戶紙類折扣", "廠商明細", "廠商送貨地點", "廠商紙類折扣"};

const std::vector<PriceList>& priceLists()
{
    // Built on the first call and shared after that. The last entry takes what the named units
    // leave over: a new named unit must also join the NOT IN of SeedPriceLists, or its products
    // would land in two lists.
    static const std::vector<PriceList> lists = {
        {"客戶牌價明細", "廠商牌價明細", "磅",
         {{"磅價", "每磅售價"}, {"令價", "銷貨牌價"}},
         {{"磅價", "每磅進價"}, {"令價", "進貨牌價"}}},
        {"客戶牌價明細_令", "廠商牌價明細_令", "令",
         {{"折扣前令價", "折扣前銷貨牌價"}, {"折扣", "銷貨牌價折扣"}, {"折扣後令價", "銷貨牌價"}},
         {{"折扣前令價", "折扣前進貨牌價"}, {"折扣", "進貨牌價折扣"}, {"折扣後令價", "進貨牌價"}}},
        {"客戶牌價明細_張", "廠商牌價明細_張", "張",
         {{"折扣前張價", "折扣前銷貨牌價"}, {"折扣", "銷貨牌價折扣"}, {"折扣後張價", "銷貨牌價"}},
         {{"折扣前張價", "折扣前進貨牌價"}, {"折扣", "進貨牌價折扣"}, {"折扣後張價", "進貨牌價"}}},
        {"客戶牌價明細_其它", "廠商牌價明細_其它", nullptr, {{"單價", "銷貨牌價"}}, {{"單價", "進貨牌價"}}},
    };
    return lists;
}

} // namespace

void CascadePartyCode(db::Connection& c, const PartyCodeCopies& copies, const QString& oldCode,
                      const QString& newCode, const QString& newName, bool nameChanged, bool codeUnlocked)
{
    // With old and new code both "A01" and the code unlocked, this is true and both passes run,
    // writing "A01" over itself.
    const bool codeChanged = codeUnlocked || newCode != oldCode;
    if (!codeChanged && !nameChanged) return;
    db::Transaction tx(c);
    // The code-only copies first, then those that keep the name beside the code.
    for (const bool withName : {false, true}) {
        // When only the name was corrected there is nothing to write in the code-only copies. The
        // second pass still sets the code, to the value it already has.
        if (!withName && !codeChanged) continue;
        for (const PartyCodeCopy& k : copies) {
            // Each entry belongs to exactly one of the two passes, so no copy is updated twice.
            if ((k.nameColumn != nullptr) != withName) continue;
            if (withName)
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                           .arg(copies(k.table), db::sqlName(k.codeColumn), db::sqlName(k.nameColumn)),
                       {newCode, newName, oldCode});
            else
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(copies(k.table), db::sqlName(k.codeColumn)),
                       {newCode, oldCode});
        }
    }
    tx.commit();
}

void RemoveParty(db::Connection& c, PartyKind kind, const std::vector<PartyDeleteGuard>& guards,
                 const PartyOwnedTables& owned, const QString& code)
{
    db::Transaction tx(c);
    // Every guard is asked before the first delete, so a refusal leaves with nothing removed.
    for (const PartyDeleteGuard& g : guards) {
        // `where` joins the statement as SQL text, so a condition with OR in it needs its own
        // brackets. The parts are filled in by one arg call, which leaves a percent sign inside
        // `where` alone.
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                                .arg(db::sqlName(g.table), db::sqlName(g.column),
                                     g.where ? QStringLiteral(" AND ") + Utf8(g.where) : QString());
        if (!c.query(sql, {code}).empty())
            throw RuleViolation(Utf8(g.feature) + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"),
                                QStringLiteral("刪除警告"), RuleViolation::Icon::Exclamation);
    }
    // The party's own master row is deleted only if the caller lists its table here.
    for (const PartyOwnedRows& o : owned)
        c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(owned(o.table), db::sqlName(o.column)), {code});
    const bool customer = kind == PartyKind::Customer;
    const QString headers = kAgreementTables(customer ? "客戶價格資料" : "廠商價格資料");
    const QString party = customer ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號");
    // The lines are found through their headers' 流水單號, so they go first. With the headers already
    // deleted the subquery would be empty and the lines would stay behind.
    c.exec(QStringLiteral("DELETE FROM %1 WHERE 流水單號 IN (SELECT 流水單號 FROM %2 WHERE %3 = ?)")
               .arg(kAgreementTables(customer ? "客戶價格明細" : "廠商價格明細"), headers, party),
           {code});
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(headers, party), {code});
    tx.commit();
}

// Runs one INSERT ... SELECT per list. For a vendor the first is INSERT INTO 廠商牌價明細 (廠商代號, 紙品代號,
// 磅價, 令價, 日期) SELECT ?, 紙品代號, 每磅進價, 進貨牌價, ? FROM 紙品資料 WHERE TRIM(計價單位) = ?, with the code, today
// and 磅 as parameters.
void SeedPriceLists(db::Connection& c, PartyKind kind, const QString& code)
{
    const bool customer = kind == PartyKind::Customer;
    const QString party = customer ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號");
    // Read once, so that all four lists carry the same date even when the run passes midnight.
    const QString today = TodayRocDate();
    for (const PriceList& l : priceLists()) {
        // The two lists grow in step: a column's place in `target` is the place of its value in
        // `source`.
        QStringList target{party, QStringLiteral("紙品代號")}, source{QStringLiteral("?"), QStringLiteral("紙品代號")};
        for (const auto& [price, product] : customer ? l.customerPrices : l.vendorPrices) {
            target << Utf8(price);
            source << Utf8(product);
        }
        target << QStringLiteral("日期");
        source << QStringLiteral("?");
        // Code and date stand in the SELECT part, ahead of the WHERE, so the units are appended
        // after them.
        db::Params params{code, today};
        QString where;
        if (l.unit) {
            where = QStringLiteral("TRIM(計價單位) = ?");
            params.push_back(Utf8(l.unit));
        } else {
            // A null unit matches none of the four lists.
            where = QStringLiteral("TRIM(計價單位) NOT IN (?, ?, ?)");
            params.insert(params.end(), {QStringLiteral("磅"), QStringLiteral("令"), QStringLiteral("張")});
        }
        c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM 紙品資料 WHERE %4")
                   .arg(kPriceListTables(customer ? l.customerTable : l.vendorTable), target.join(QStringLiteral(", ")),
                        source.join(QStringLiteral(", ")), where),
               params);
    }
}

// Rows already stored under `target` are not removed first. A list in which `source` has no rows
// adds none.
void CopyPriceLists(db::Connection& c, PartyKind kind, const QString& source, const QString& target)
{
    const bool customer = kind == PartyKind::Customer;
    const QString party = customer ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號");
    for (const PriceList& l : priceLists()) {
        QStringList cols{QStringLiteral("紙品代號")};
        for (const auto& [price, product] : customer ? l.customerPrices : l.vendorPrices) cols << Utf8(price);
        cols << QStringLiteral("日期");
        const QString list = cols.join(QStringLiteral(", "));
        // The same column list serves the INSERT and the SELECT, so each value returns to its own
        // column; only the party code is replaced.
        c.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 WHERE %2 = ?")
                   .arg(kPriceListTables(customer ? l.customerTable : l.vendorTable), party, list),
               {target, source});
    }
}

// The record's own code is not excluded from the search, so this belongs before the party is
// stored; afterwards it could find its own row.
bool HasProbableDuplicate(db::Connection& c, const QString& table, const QString& nameColumn, const Record& r)
{
    const QString columns[] = {nameColumn, QStringLiteral("電話1"), QStringLiteral("電話2"), QStringLiteral("傳真號碼"),
                               QStringLiteral("統一編號")};
    for (const QString& col : columns) {
        const QString value = r.text(col).trimmed();
        // Two parties without a fax number are not alike for that, so blank values are passed
        // over. The name is compared even when blank.
        if (value.isEmpty() && col != nameColumn) continue;
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(db::sqlName(table), db::sqlName(col));
        if (!c.query(sql, {value}).empty()) return true;
    }
    return false;
}

QString FindPartyExactly(db::Connection& c, const QString& table, const QString& codeColumn, const QString& nameColumn,
                         const QString& name, const QString& code)
{
    // Each condition is added together with its parameter, so the question marks and values stay
    // in step whichever of the two is given.
    QStringList where;
    db::Params params;
    if (!name.isEmpty()) {
        where << QStringLiteral("%1 = ?").arg(db::sqlName(nameColumn));
        params.push_back(name);
    }
    if (!code.isEmpty()) {
        where << QStringLiteral("%1 = ?").arg(db::sqlName(codeColumn));
        params.push_back(code);
    }
    // Without this the statement would have an empty WHERE and fail, where the caller expects "".
    if (where.isEmpty()) return {};
    const db::Rows rows = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                      .arg(db::sqlName(codeColumn), db::sqlName(table), where.join(QStringLiteral(" AND "))),
                                  params);
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

QString ProposePartyCode(db::Connection& c, const QString& table, const QString& column, const QString& whenEmpty)
{
    // This flag, and not the text of the key, decides whether a next code is computed or
    // `whenEmpty` is given.
    bool found = false;
    const QString highest = HighestKey(c, table, column, &found);
    return found ? NextMasterCode(highest) : whenEmpty;
}

db::Rows ReadPartyLines(db::Connection& c, const QString& table, const QString& keyColumn, const QString& code,
                        const std::vector<LineColumn>& columns, const QString& orderBy)
{
    QStringList cols;
    for (const LineColumn& col : columns) cols << db::sqlName(col.name);
    // `orderBy` goes in as SQL text, so it may name several columns or a direction and must come
    // from the program, never from typed input.
    return c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                       .arg(cols.join(QStringLiteral(", ")), db::sqlName(table), db::sqlName(keyColumn), orderBy),
                   {code});
}

void ReplacePartyLines(db::Connection& c, const QString& table, const QString& keyColumn, const QString& code,
                       const std::vector<LineColumn>& columns, const SheetLines& lines, const QString& serialColumn)
{
    // Key, serial, then the listed columns: the values of each line below are pushed in this same
    // order.
    QStringList cols{db::sqlName(keyColumn)};
    if (!serialColumn.isEmpty()) cols << db::sqlName(serialColumn);
    for (const LineColumn& col : columns) cols << db::sqlName(col.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(kPartyLineTables(table), cols.join(QStringLiteral(", ")),
                                    QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    db::Transaction tx(c);
    // Deleting first makes lines dropped from the sheet disappear. With no lines at all, the party
    // ends up with none.
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kPartyLineTables(table), db::sqlName(keyColumn)), {code});
    int serial = 0;
    // No line is skipped, blank ones included, so a caller that does not want those leaves them
    // out beforehand.
    for (const std::vector<QString>& line : lines) {
        db::Params values{code};
        if (!serialColumn.isEmpty()) values.push_back(++serial);
        for (size_t i = 0; i < columns.size(); ++i) {
            // With `sheet` values -1, 4, -1 the three columns read sheet columns 0, 4 and 2.
            const size_t at = columns[i].sheet >= 0 ? size_t(columns[i].sheet) : i;
            // A line shorter than the sheet gives an empty text for what it lacks instead of
            // reading past its end.
            const QString text = at < line.size() ? line[at].trimmed() : QString();
            if (columns[i].number) values.push_back(db::jetVal(text));
            else values.push_back(text);
        }
        c.exec(insert, values);
    }
    tx.commit();
}

// Only builds the statement and its parameters; nothing is read here.
RosterQuery PartyRosterQuery(const QString& table, const QString& keyColumn, const QString& from, const QString& to,
                             const QStringList& filterColumns, const QString& filter)
{
    QStringList where;
    db::Params params;
    if (from == QLatin1String("-8")) {
        where << QStringLiteral("%1 = ?").arg(db::sqlName(keyColumn));
        params.push_back(to);
    } else if (from != QLatin1String("-9")) {
        where << QStringLiteral("%1 >= ? AND %1 <= ?").arg(db::sqlName(keyColumn));
        // The comparison is of texts: a range from "A1" to "A2" takes in "A10" as well.
        params.push_back(from);
        params.push_back(to);
    }
    // A filter without columns is ignored, since it would leave an empty pair of brackets in the
    // SQL.
    if (!filter.isEmpty() && !filterColumns.isEmpty()) {
        // The alternatives are bracketed below because AND binds tighter than OR; unbracketed, a
        // match in the second column would bring in rows outside the key range.
        QStringList any;
        for (const QString& col : filterColumns) {
            any << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(db::sqlName(col));
            // One parameter per column, after those of the range, as the conditions are joined in
            // that order.
            params.push_back(QStringLiteral("%") + LikeEscaped(filter) + QStringLiteral("%"));
        }
        where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    QString sql = QStringLiteral("SELECT * FROM %1").arg(db::sqlName(table));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return {sql + QStringLiteral(" ORDER BY %1").arg(db::sqlName(keyColumn)), params};
}

#pragma once
// What the customer and vendor masters share: the tables that copy a party's code (and short name)
// and follow a change of it, the references that keep a party from being deleted, the price lists
// a new party receives, the probable-duplicate warning, the code proposal and the replacement of a
// party's sub-record lines. Every function runs inside the caller's transaction (or its own) and
// throws db::Error or RuleViolation.
#include "db/Database.h"
#include "db/Table.h"
#include <QString>
#include <QStringList>
#include <vector>

class Record;

// The lines of a sub-record window: [line - 1][column - 1], as the sheet holds them.
using SheetLines = std::vector<std::vector<QString>>;

// A table that copies a party's code: the rows whose codeColumn holds the old code get the new
// one, and nameColumn (when there is one) the new short name.
struct PartyCodeCopy {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;   // nullptr: the table keeps the code alone
};
using PartyCodeCopies = db::WrittenTables<PartyCodeCopy>;

// A reference that keeps a party from being deleted: a row of `table` whose `column` holds the code
// (and that meets `where`, when there is one: the kind of document of a table several windows share).
struct PartyDeleteGuard {
    const char* table;
    const char* column;
    const char* feature;      // "『銷貨作業系統』"
    const char* where = nullptr;
};

// Rows that go with a deleted party: those of `table` whose `column` holds its code.
struct PartyOwnedRows {
    const char* table;
    const char* column;
};
using PartyOwnedTables = db::WrittenTables<PartyOwnedRows>;

// Carries a party's code from oldCode to newCode (and its short name) into every copy, in list
// order: the code-only copies when the code changed or the user unlocked it (`codeUnlocked`), the
// copies with a name when those run or the name changed. One set-based UPDATE per entry; nothing
// runs when none holds.
void CascadePartyCode(db::Connection& c, const PartyCodeCopies& copies, const QString& oldCode,
                      const QString& newCode, const QString& newName, bool nameChanged, bool codeUnlocked = false);

enum class PartyKind { Customer, Vendor };

// The refusal of a delete: "<feature>中\r\n包含此筆相關資料, 故無法刪除資料!" under "刪除警告".
// One transaction: the guards in order (the first that finds a row throws), then the deletes in
// order, then the party's price agreements (客戶價格資料 / 廠商價格資料) with their lines, so that a
// party later given the freed code starts without them.
void RemoveParty(db::Connection& c, PartyKind kind, const std::vector<PartyDeleteGuard>& guards,
                 const PartyOwnedTables& owned, const QString& code);

// PriceListSeeding: one row per product in the price list of its pricing unit (磅, 令, 張, any other
// unit; a product without one gets none), priced from the product's sales (customer) or purchase
// (vendor) list prices and dated today. Inside the caller's transaction.
void SeedPriceLists(db::Connection& c, PartyKind kind, const QString& code);
// Every price-list row of `source` again under `target`, prices and dates unchanged.
void CopyPriceLists(db::Connection& c, PartyKind kind, const QString& source, const QString& target);

// Whether a new party looks like one already stored: a row of `table` with the same short name,
// or the same 電話1, 電話2, 傳真號碼 or 統一編號 (each compared only when the record's is not blank).
bool HasProbableDuplicate(db::Connection& c, const QString& table, const QString& nameColumn, const Record& r);

// The code of the first row of `table` (in code order) whose nameColumn is `name` and whose
// codeColumn is `code`, each compared only when not empty; "" when none matches or both are empty.
QString FindPartyExactly(db::Connection& c, const QString& table, const QString& codeColumn, const QString& nameColumn,
                         const QString& name, const QString& code);

// NextMasterCode of the highest code in text order; `whenEmpty` when the table holds none.
QString ProposePartyCode(db::Connection& c, const QString& table, const QString& column, const QString& whenEmpty);

// A sub-record column: its name, whether it is stored as the number its text begins with, and the
// sheet column it comes from (from 0; -1: its place in the list).
struct LineColumn {
    const char* name;
    bool number = false;
    int sheet = -1;
};

// The rows of `table` whose keyColumn is `code`, the given columns in order, ordered by `orderBy`.
db::Rows ReadPartyLines(db::Connection& c, const QString& table, const QString& keyColumn, const QString& code,
                        const std::vector<LineColumn>& columns, const QString& orderBy);

// Replaces the rows of `code` in `table` by the lines, one transaction: every line becomes a row
// (texts trimmed, numbers as the number their text begins with), `serialColumn` (when given) the
// line's number from 1.
void ReplacePartyLines(db::Connection& c, const QString& table, const QString& keyColumn, const QString& code,
                       const std::vector<LineColumn>& columns, const SheetLines& lines,
                       const QString& serialColumn = {});

// The rows a roster prints: every column of `table` as the print range selects them ("-8": the key
// in `to`; "-9": all; else the keys from..to in text order), in key order; when `filter` is not
// empty, only rows where one of `filterColumns` contains it (letters in either case).
struct RosterQuery {
    QString sql;
    db::Params params;
};
RosterQuery PartyRosterQuery(const QString& table, const QString& keyColumn, const QString& from, const QString& to,
                             const QStringList& filterColumns = {}, const QString& filter = {});

/*
 * Reads, checks, saves, copies and deletes vendors by handing this table's names and lists to the
 * shared party and record helpers. A save checks the record first, then in one transaction either
 * inserts it and seeds price lists, or carries a changed code and short name into the copying
 * tables before rewriting the row. The two public lists decide where a code is carried and what
 * refuses a delete, so a new table holding the vendor's code has to be considered for both, and
 * for the owned rows. Sub-records are read and replaced on their own, outside the vendor's save.
 */
#include "master/Vendors.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"

namespace {

const QString kVendors = QStringLiteral("廠商資料");
const QString kVendorCode = QStringLiteral("廠商代號");

// The rows that go with a deleted vendor, the vendor's own row included. As a function-local
// static, the list is built at the first call and shared afterwards.
const PartyOwnedTables& vendorOwnedRows()
{
    static const PartyOwnedTables rows = {
        {"廠商資料", "廠商代號"},        {"廠商明細", "廠商代號"},          {"廠商牌價明細", "廠商代號"},
        {"廠商牌價明細_令", "廠商代號"}, {"廠商牌價明細_張", "廠商代號"},   {"廠商牌價明細_其它", "廠商代號"},
        {"廠商紙類折扣", "廠商代號"},    {"廠商送貨地點", "廠商代號"},
    };
    return rows;
}

// The read and the save of the contacts both take this list, so a column added here reaches both.
// 序 is left out because it is passed separately as the numbering column.
const std::vector<LineColumn> kVendorContacts = {{"聯絡人"}, {"電話1"}, {"電話2"}, {"行動電話"}, {"說明"}};
const std::vector<LineColumn> kVendorDeliveryPoints = {{"代號"}, {"簡稱"}, {"區域"}};
const std::vector<LineColumn> kVendorDiscounts = {{"代號", false, 0}, {"令折扣", true, 2}, {"張折扣", true, 3}};

const RuleViolation kVendorGone(QStringLiteral("依廠商代號顯示資料發生錯誤!"), QStringLiteral("更新錯誤"));

// The row's columns as the window writes them: every described column but the memo.
Record withoutMemo(const Record& r)
{
    // A copy, so the caller's record keeps its memo. Left in, the text the window loaded earlier
    // would overwrite one saved since through SaveVendorMemo.
    Record out = r;
    out.remove(QStringLiteral("備註"));
    return out;
}

} // namespace

// A null third entry marks a table that takes the code but no short name. 廠商資料 itself is absent
// because WriteVendor rewrites that row after the cascade.
const PartyCodeCopies& VendorCodeCopies()
{
    // The code alone, then code and short name: the vendor's own tables, payments, price agreements
    // and lists, purchases, intake pricing, invoice registration, complaints, the input VAT registers
    // and the lending documents, where the vendor is the peer trader.
    static const PartyCodeCopies copies = {
        {"廠商明細", "廠商代號", nullptr},
        {"付款銷帳資料", "廠商代號", nullptr},
        {"廠商牌價明細", "廠商代號", nullptr},
        {"廠商牌價明細_令", "廠商代號", nullptr},
        {"廠商牌價明細_張", "廠商代號", nullptr},
        {"廠商牌價明細_其它", "廠商代號", nullptr},
        {"廠商紙類折扣", "廠商代號", nullptr},
        {"廠商送貨地點", "廠商代號", nullptr},
        {"廠商價格資料", "廠商代號", "廠商簡稱"},
        {"進貨資料", "廠商代號", "廠商簡稱"},
        {"進料入庫資料", "廠商代號", "廠商簡稱"},
        {"廠商發票登錄資料", "廠商代號", "廠商簡稱"},
        {"客訴資料", "廠商代號", "廠商簡稱"},
        {"進項發票資料", "廠商代號", "廠商簡稱"},
        {"進項折讓資料", "廠商代號", "廠商簡稱"},
        {"紙品借入借出資料", "同業代號", "同業名稱"},
        {"紙品借入借出明細", "同業代號", "同業名稱"},
    };
    return copies;
}

// Each entry gives a table, its code column, the feature named in the refusal and, where needed, a
// condition. Four lending features share two tables, so the condition picks the name: a row with
// 借出 and 還 reports 『同業借出歸還作業』.
const std::vector<PartyDeleteGuard>& VendorDeleteGuards()
{
    static const std::vector<PartyDeleteGuard> guards = {
        {"進貨資料", "廠商代號", "『採購作業系統』"},     {"進料入庫資料", "廠商代號", "『採購批價作業』"},
        {"付款銷帳資料", "廠商代號", "『付款銷帳作業』"}, {"客訴資料", "廠商代號", "『客訴作業系統』"},
        {"進項發票資料", "廠商代號", "『進項發票作業』"}, {"進項折讓資料", "廠商代號", "『進項折讓作業』"},
        // The lending documents where it is the peer trader (in the lines, and in the header of a
        // return): kept, so a vendor later given the code does not take them up.
        {"紙品借入借出資料", "同業代號", "『同業借入作業』", "借入借出 = '借入' AND 借還 = '借'"},
        {"紙品借入借出明細", "同業代號", "『同業借入作業』", "借入借出 = '借入' AND 借還 = '借'"},
        {"紙品借入借出資料", "同業代號", "『同業借入歸還作業』", "借入借出 = '借入' AND 借還 = '還'"},
        {"紙品借入借出明細", "同業代號", "『同業借入歸還作業』", "借入借出 = '借入' AND 借還 = '還'"},
        {"紙品借入借出資料", "同業代號", "『同業借出作業』", "借入借出 = '借出' AND 借還 = '借'"},
        {"紙品借入借出明細", "同業代號", "『同業借出作業』", "借入借出 = '借出' AND 借還 = '借'"},
        {"紙品借入借出資料", "同業代號", "『同業借出歸還作業』", "借入借出 = '借出' AND 借還 = '還'"},
        {"紙品借入借出明細", "同業代號", "『同業借出歸還作業』", "借入借出 = '借出' AND 借還 = '還'"},
    };
    return guards;
}

std::optional<Record> ReadVendor(db::Connection& c, const QString& code) { return ReadRecord(c, db::table(kVendors), code); }

void CheckVendor(Record& r, bool editing)
{
    // The padded date goes back into the record before any check, so the caller writes the padded
    // form: 850101 becomes 0850101. It stays changed even when a check below throws.
    QString date = r.text(QStringLiteral("建檔日期")).trimmed();
    ZeroPadString(date, 7);
    r.set(QStringLiteral("建檔日期"), date);
    // A blank code passes when adding, since WriteVendor fills it in after this check.
    if (editing) CheckRequired(db::table(kVendors), r, {kVendorCode});
    CheckRequired(db::table(kVendors), r, {QStringLiteral("廠商簡稱"), QStringLiteral("廠商全銜")});
    if (CheckRocDate(date) == 9)
        throw RuleViolation(QStringLiteral("「建檔日期」日期輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
}

// WriteVendor does not ask this, so a caller that wants to warn of a likely duplicate has to ask
// before saving.
bool HasProbableVendorDuplicate(db::Connection& c, const Record& r)
{
    return HasProbableDuplicate(c, kVendors, QStringLiteral("廠商簡稱"), r);
}

QString WriteVendor(db::Connection& c, const Record& record, const QString& oldCode, bool codeUnlocked)
{
    Record r = withoutMemo(record);
    const bool adding = oldCode.isEmpty();
    // Checked before the transaction opens, so a refused record never makes other writers wait.
    CheckVendor(r, !adding);
    const db::Table& t = db::table(kVendors);
    db::Transaction tx(c);
    QString code = r.text(kVendorCode).trimmed();
    const QString name = r.text(QStringLiteral("廠商簡稱")).trimmed();
    if (adding) {
        // Taken inside the transaction, which holds the write lock: no other workstation takes it too.
        if (code.isEmpty()) code = ProposeVendorCode(c);
        // The record takes the trimmed or proposed code, so the row, its price lists and the
        // returned value agree.
        r.set(kVendorCode, code);
        WriteRecord(c, t, r);
        SeedPriceLists(c, PartyKind::Vendor, code);
    } else {
        // Looked up under the old code, as the record may already carry a new one. The stored name
        // is needed to tell whether the copies in other tables are out of date.
        const db::Rows stored = c.query(QStringLiteral("SELECT 廠商簡稱 FROM 廠商資料 WHERE 廠商代號 = ?"), {oldCode});
        if (stored.empty()) throw kVendorGone;
        // The comparison is made on trimmed names, so padding alone does not count as a change.
        // With the code unchanged and not unlocked, a new short name is still enough to update the
        // copies.
        CascadePartyCode(c, VendorCodeCopies(), oldCode, code, name, stored.front().text(0).trimmed() != name,
                         codeUnlocked);
        WriteRecord(c, t, r, oldCode);
    }
    tx.commit();
    return code;
}

// Checks as for an edit, because a copy needs its code given: a blank one is refused, never
// proposed. The row is then inserted without an old code, so a code already in use fails on the
// duplicate key and no price list is copied.
void CopyVendor(db::Connection& c, const Record& record, const QString& sourceCode, const QString& newCode)
{
    const QString code = newCode.trimmed();
    if (code.isEmpty()) throw RuleViolation(QStringLiteral("「廠商代號」欄位不可為空白!"), QStringLiteral("錯誤"));
    Record r = withoutMemo(record);
    r.set(kVendorCode, code);
    CheckVendor(r, true);
    db::Transaction tx(c);
    WriteRecord(c, db::table(kVendors), r);
    CopyPriceLists(c, PartyKind::Vendor, sourceCode, code);
    tx.commit();
}

void RemoveVendor(db::Connection& c, const QString& code) { RemoveParty(c, PartyKind::Vendor, VendorDeleteGuards(), vendorOwnedRows(), code); }

// A proposal shown to the user can be taken by another workstation before the save; only the call
// inside WriteVendor's transaction is protected from that.
QString ProposeVendorCode(db::Connection& c) { return ProposePartyCode(c, kVendors, kVendorCode, QStringLiteral("0001")); }

// Conditions and parameters are added in step, so the placeholders keep their order. Name A01 with
// phone 123 gives "(廠商簡稱 = ? OR 廠商代號 = ?) AND 電話1 = ?" with A01, A01, 123. The parentheses matter,
// since AND binds tighter than OR.
QString QuickFindVendor(db::Connection& c, const QString& shortName, const QString& phone)
{
    QStringList where;
    db::Params params;
    if (!shortName.isEmpty()) {
        where << QStringLiteral("(廠商簡稱 = ? OR 廠商代號 = ?)");
        params.push_back(shortName);
        params.push_back(shortName);
    }
    if (!phone.isEmpty()) {
        where << QStringLiteral("電話1 = ?");
        params.push_back(phone);
    }
    // With neither value given the WHERE would be empty and the statement invalid.
    if (where.isEmpty()) return {};
    // When several vendors match, the lowest code in the database's order is returned.
    const db::Rows rows = c.query(QStringLiteral("SELECT 廠商代號 FROM 廠商資料 WHERE %1 ORDER BY 廠商代號 LIMIT 1")
                                      .arg(where.join(QStringLiteral(" AND "))),
                                  params);
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

RosterQuery VendorRosterQuery(const QString& from, const QString& to) { return PartyRosterQuery(kVendors, kVendorCode, from, to); }

std::optional<QString> ReadVendorMemo(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 備註 FROM 廠商資料 WHERE 廠商代號 = ?"), {code});
    // No row gives nullopt, while a vendor with an empty memo gives an empty text; callers can
    // tell the two apart.
    if (rows.empty()) return std::nullopt;
    return rows.front().text(0);
}

void SaveVendorMemo(db::Connection& c, const QString& code, const QString& text)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 廠商資料 SET 備註 = ? WHERE 廠商代號 = ?"), {text, code});
    tx.commit();
}

db::Rows ReadVendorContacts(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("廠商明細"), kVendorCode, code, kVendorContacts, QStringLiteral("序"));
}

void SaveVendorContacts(db::Connection& c, const QString& code, const SheetLines& lines)
{
    ReplacePartyLines(c, QStringLiteral("廠商明細"), kVendorCode, code, kVendorContacts, lines, QStringLiteral("序"));
}

db::Rows ReadVendorDeliveryPoints(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("廠商送貨地點"), kVendorCode, code, kVendorDeliveryPoints, QStringLiteral("代號"));
}

void SaveVendorDeliveryPoints(db::Connection& c, const QString& code, const SheetLines& lines)
{
    // No numbering column is passed here: 代號 comes from the lines themselves, which is why a
    // repeated one fails.
    ReplacePartyLines(c, QStringLiteral("廠商送貨地點"), kVendorCode, code, kVendorDeliveryPoints, lines);
}

db::Rows ReadVendorCategoryDiscounts(db::Connection& c, const QString& code)
{
    // Has its own query because 類別 comes from the category table. The inner join leaves out a
    // discount whose 代號 has no category row.
    return c.query(QStringLiteral("SELECT k.代號, k.類別, d.令折扣, d.張折扣, d.廠商代號 FROM 廠商紙類折扣 d "
                                  "INNER JOIN 紙品類別資料 k ON d.代號 = k.代號 WHERE d.廠商代號 = ? ORDER BY k.代號"),
                   {code});
}

void SaveVendorCategoryDiscounts(db::Connection& c, const QString& code, const SheetLines& lines)
{
    // Only 代號 and the two discounts are written as line columns; 類別 is for display and stays with
    // its own table.
    ReplacePartyLines(c, QStringLiteral("廠商紙類折扣"), kVendorCode, code, kVendorDiscounts, lines);
}

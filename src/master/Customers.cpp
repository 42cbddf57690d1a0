/*
 * Reads, checks, saves, copies and deletes customers and the rows that hang on them. Most
 * functions hand the work to the shared party routines and supply what is particular to customers:
 * table and column names, the tables that copy a code, and the guards against a delete.
 * WriteCustomer and CopyCustomer run CheckCustomer on a copy of the record before they open a
 * transaction, so a refused record touches nothing in the database. The sub-record functions below
 * work on one customer code at a time, and their saves replace that customer's stored lines.
 */
#include "master/Customers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"

namespace {

// Several queries below spell this table and its columns inside their SQL, so changing these two
// constants alone does not move the code to another name.
const QString kCustomers = QStringLiteral("客戶資料");
const QString kCode = QStringLiteral("客戶代號");

// The customer's own rows in other tables, deleted with it, in this order: its prices go too, the
// per-product sales prices among them, and so do its entries in the vendors' delivery points, which
// a rename carries as it carries those of the customers.
const PartyOwnedTables& customerOwnedRows()
{
    // 客戶送貨地點 stands here twice: by 代號 for the rows where other customers name this one as a
    // delivery point, and by 客戶代號 for its own points. With only one of the two, rows naming a
    // deleted customer would remain.
    static const PartyOwnedTables rows = {
        {"客戶資料", "客戶代號"},         {"客戶明細", "客戶代號"},         {"客戶銀行明細", "客戶代號"},
        {"客戶送貨地點", "代號"},         {"客戶送貨地點", "客戶代號"},     {"客戶發票資料", "客戶代號"},
        {"客戶特性說明", "客戶代號"},     {"客戶牌價明細", "客戶代號"},     {"客戶牌價明細_令", "客戶代號"},
        {"客戶牌價明細_張", "客戶代號"},  {"客戶牌價明細_其它", "客戶代號"}, {"客戶紙類折扣", "客戶代號"},
        {"紙品銷貨牌價", "客戶代號"},     {"廠商送貨地點", "代號"},
    };
    return rows;
}

// These lists serve both the read and the save of a sub-record, so their order is also the order
// of the cells in the sheet. Moving an entry without moving the sheet's column would store texts
// in the wrong field.
const std::vector<LineColumn> kContacts = {{"聯絡人"}, {"地址"}, {"電話"}, {"傳真"}, {"行動電話"}, {"備註"}};
const std::vector<LineColumn> kBanks = {{"銀行"}, {"帳號"}, {"往來狀況"}};
const std::vector<LineColumn> kCreditNotes = {{"特性說明"}};
const std::vector<LineColumn> kDeliveryPoints = {{"代號"}, {"簡稱"}, {"區域"}};
const std::vector<LineColumn> kInvoiceNotes = {{"請款年月"}, {"發票號碼"}, {"說明"}};
// Sheet columns 1, 3 and 4 of the discount window; the category name (2) is not stored.
const std::vector<LineColumn> kDiscounts = {{"代號", false, 0}, {"令折扣", true, 2}, {"張折扣", true, 3}};

// Thrown by WriteCustomer when the row being edited is no longer there.
const RuleViolation kGone(QStringLiteral("依客戶代號顯示資料發生錯誤!"), QStringLiteral("更新錯誤"));

} // namespace

// Each entry gives a table, its code column and its short-name column, or nullptr where only the
// code is rewritten. A table may need two entries, as 銷貨資料 does for the buyer and for the ship-to
// party. 客戶資料 itself is not listed, because WriteCustomer rewrites that row separately. A new
// table that stores customer codes needs an entry here, or a rename leaves the old code in it.
const PartyCodeCopies& CustomerCodeCopies()
{
    // The code alone, then code and short name. Besides the customer's own tables: sales (buyer and
    // ship-to party), billing, receipts, issued invoices, invoice backfill, price agreements and
    // lists, invoice registration, complaints, dispatch lines (customer and ship-to party), VAT
    // registers, consignment (stock, intake, outbound and its ship-to party), cheque collection,
    // and the customer as a delivery point of other customers and of vendors.
    static const PartyCodeCopies copies = {
        {"客戶明細", "客戶代號", nullptr},
        {"客戶送貨地點", "客戶代號", nullptr},
        {"客戶發票資料", "客戶代號", nullptr},
        {"客戶銀行明細", "客戶代號", nullptr},
        {"客戶特性說明", "客戶代號", nullptr},
        {"銷貨資料", "客戶代號", nullptr},
        {"收款銷帳資料", "客戶代號", nullptr},
        {"發票列印作業", "客戶代號", nullptr},
        {"客戶牌價明細", "客戶代號", nullptr},
        {"客戶牌價明細_令", "客戶代號", nullptr},
        {"客戶牌價明細_張", "客戶代號", nullptr},
        {"客戶牌價明細_其它", "客戶代號", nullptr},
        {"客戶紙類折扣", "客戶代號", nullptr},
        {"補填發票資料", "客戶代號", nullptr},
        {"銷貨資料", "廠商代號", "廠商簡稱"},
        {"銷貨出庫資料", "客戶代號", "客戶簡稱"},
        {"客戶價格資料", "客戶代號", "客戶簡稱"},
        {"客戶發票登錄資料", "客戶代號", "客戶簡稱"},
        {"客訴資料", "客戶代號", "客戶簡稱"},
        {"客戶送貨地點", "代號", "簡稱"},
        {"運送明細", "客戶代號", "客戶簡稱"},
        {"銷項發票資料", "客戶代號", "客戶簡稱"},
        {"銷項折讓資料", "客戶代號", "客戶簡稱"},
        {"寄庫庫存資料", "客戶代號", "客戶簡稱"},
        {"寄庫入庫資料", "客戶代號", "客戶簡稱"},
        {"寄庫出庫資料", "客戶代號", "客戶簡稱"},
        {"紙品銷貨牌價", "客戶代號", "客戶簡稱"},
        {"寄庫客戶庫存明細", "客戶代號", "客戶簡稱"},
        {"票據代收明細", "客戶代號", "客戶簡稱"},
        {"寄庫出庫資料", "廠商代號", "廠商簡稱"},
        {"運送明細", "廠商代號", "廠商簡稱"},
        {"廠商送貨地點", "代號", "簡稱"},
    };
    return copies;
}

// No table here is also in customerOwnedRows(): rows there go with the customer, rows here keep it
// from being deleted. Each table and column here also stands in CustomerCodeCopies(), so
// references that block a delete still follow a rename. The third text is the feature named in the
// refusal.
const std::vector<PartyDeleteGuard>& CustomerDeleteGuards()
{
    static const std::vector<PartyDeleteGuard> guards = {
        {"銷貨資料", "客戶代號", "『銷貨作業系統』"},     {"銷貨資料", "廠商代號", "『銷貨作業系統』"},
        {"銷貨出庫資料", "客戶代號", "『銷貨批價作業』"}, {"收款銷帳資料", "客戶代號", "『收款銷帳作業』"},
        {"客訴資料", "客戶代號", "『客訴作業系統』"},     {"運送明細", "客戶代號", "『派車作業系統』"},
        {"銷項發票資料", "客戶代號", "『銷項發票作業』"}, {"銷項折讓資料", "客戶代號", "『銷項折讓作業』"},
        {"寄庫客戶庫存明細", "客戶代號", "『寄庫庫存管理』"}, {"寄庫入庫資料", "客戶代號", "『寄庫入庫作業』"},
        {"寄庫出庫資料", "客戶代號", "『寄庫出庫作業』"}, {"發票列印作業", "客戶代號", "『電子發票作業』"},
        // A consignment item kept for the customer, a cheque on a collection slip, the customer as
        // the ship-to party of an outbound document or a trip line, an invoice backfill.
        {"寄庫庫存資料", "客戶代號", "『寄庫庫存管理』"}, {"票據代收明細", "客戶代號", "『票據代收作業』"},
        {"寄庫出庫資料", "廠商代號", "『寄庫出庫作業』"}, {"運送明細", "廠商代號", "『派車作業系統』"},
        {"補填發票資料", "客戶代號", "『補填發票號碼』"},
    };
    return guards;
}

std::optional<Record> ReadCustomer(db::Connection& c, const QString& code)
{
    return ReadRecord(c, db::table(kCustomers), code);
}

void CheckCustomer(Record& r)
{
    // The date is changed in the caller's record: "991231" is stored as "0991231". This happens
    // before the rules run, so the padded date stays in `r` even when one of them throws.
    QString date = r.text(QStringLiteral("建檔日期")).trimmed();
    ZeroPadString(date, 7);
    r.set(QStringLiteral("建檔日期"), date);
    // Blank fields are tested before the date, so a record that breaks both rules reports the
    // blank fields.
    CheckRequired(db::table(kCustomers), r, {kCode, QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜")});
    if (CheckRocDate(date) == 9)
        throw FieldRuleViolation(QStringLiteral("「建檔日期」日期輸入錯誤!"), QStringLiteral("建檔日期"), QStringLiteral("錯誤"),
                                 RuleViolation::Icon::Exclamation);
}

bool HasProbableCustomerDuplicate(db::Connection& c, const Record& r)
{
    return HasProbableDuplicate(c, kCustomers, QStringLiteral("客戶簡稱"), r);
}

// An empty `oldCode` means a new customer, and any other value names the row being edited.
void WriteCustomer(db::Connection& c, const Record& record, const QString& oldCode, bool codeUnlocked)
{
    // CheckCustomer may pad the date, so it works on a copy and the caller's record stays as it
    // was.
    Record r = record;
    CheckCustomer(r);
    const db::Table& t = db::table(kCustomers);
    const QString code = r.text(kCode).trimmed();
    const QString name = r.text(QStringLiteral("客戶簡稱")).trimmed();
    db::Transaction tx(c);
    if (oldCode.isEmpty()) {
        WriteRecord(c, t, r);
        // Only a new customer is seeded; an edited one already has its price lists, and
        // CascadePartyCode carries them to a new code.
        SeedPriceLists(c, PartyKind::Customer, code);
    } else {
        // The stored short name is read inside the transaction and compared trimmed, so padding
        // alone does not count as a change. With the code unchanged and the name going from 甲 to
        // 乙, the flag is true and the copies of the name are rewritten.
        const db::Rows stored = c.query(QStringLiteral("SELECT 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = ?"), {oldCode});
        if (stored.empty()) throw kGone;
        CascadePartyCode(c, CustomerCodeCopies(), oldCode, code, name, stored.front().text(0).trimmed() != name,
                         codeUnlocked);
        // The row is still found under `oldCode` here, since the cascade covers only the other
        // tables; this write gives it the new code.
        WriteRecord(c, t, r, oldCode);
    }
    tx.commit();
}

void CopyCustomer(db::Connection& c, const Record& record, const QString& sourceCode, const QString& newCode)
{
    const QString code = newCode.trimmed();
    if (code.isEmpty()) throw RuleViolation(QStringLiteral("「客戶代號」欄位不可為空白!"), QStringLiteral("錯誤"));
    Record r = record;
    r.set(kCode, code);
    CheckCustomer(r);
    db::Transaction tx(c);
    // The insert comes before the deletes: a new code that already belongs to a customer fails
    // here on the unique key, before that customer's contacts are touched.
    WriteRecord(c, db::table(kCustomers), r);
    // Clears contacts left under the new code without a customer row, which would otherwise mix
    // with the copied ones.
    c.exec(QStringLiteral("DELETE FROM 客戶明細 WHERE 客戶代號 = ?"), {code});
    // The first placeholder puts the new code in place of the source's; the second picks the
    // source rows. Null texts become empty and a null 序 becomes 0.
    c.exec(QStringLiteral("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 地址, 電話, 傳真, 行動電話, 備註) "
                          "SELECT ?, COALESCE(序, 0), TRIM(COALESCE(聯絡人, '')), TRIM(COALESCE(地址, '')), "
                          "TRIM(COALESCE(電話, '')), TRIM(COALESCE(傳真, '')), TRIM(COALESCE(行動電話, '')), "
                          "TRIM(COALESCE(備註, '')) FROM 客戶明細 WHERE 客戶代號 = ? ORDER BY 序"),
           {code, sourceCode});
    c.exec(QStringLiteral("DELETE FROM 客戶送貨地點 WHERE 客戶代號 = ?"), {code});
    c.exec(QStringLiteral("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱) "
                          "SELECT ?, TRIM(代號), TRIM(COALESCE(簡稱, '')) FROM 客戶送貨地點 WHERE 客戶代號 = ?"),
           {code, sourceCode});
    // The price lists come from the source customer, so SeedPriceLists is not called for a copy.
    CopyPriceLists(c, PartyKind::Customer, sourceCode, code);
    tx.commit();
}

void RemoveCustomer(db::Connection& c, const QString& code)
{
    RemoveParty(c, PartyKind::Customer, CustomerDeleteGuards(), customerOwnedRows(), code);
}

// The proposal reserves nothing. Two workstations can be offered the same code, and the later save
// then fails on the unique key.
QString ProposeCustomerCode(db::Connection& c) { return ProposePartyCode(c, kCustomers, kCode, QString()); }

CustomerMarks ReadCustomerMarks(db::Connection& c, const QString& code)
{
    // A table name cannot be bound as a parameter, so it is put into the SQL text; it comes from
    // the three literals below. The customer code is bound. One row is enough to set a mark.
    auto has = [&](const char* table) {
        return !c.query(QStringLiteral("SELECT 1 FROM %1 WHERE 客戶代號 = ? LIMIT 1").arg(Utf8(table)), {code}).empty();
    };
    return {has("客戶發票資料"), has("客戶銀行明細"), has("客戶特性說明")};
}

QString QuickFindCustomer(db::Connection& c, const QString& shortName, const QString& code)
{
    return FindPartyExactly(c, QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), shortName, code);
}

std::optional<std::pair<QString, QString>> FindCustomerByEntry(db::Connection& c, const QString& entry)
{
    // LIMIT 2 is enough to tell one match from several. A customer matching in two columns is
    // still one row, but an entry that is the code of one customer and the short name of another
    // gives two rows, and so no result.
    const db::Rows rows = c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 "
                                                 "WHERE 客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ? LIMIT 2"),
                                  {entry, entry, entry});
    if (rows.size() != 1) return std::nullopt;
    return std::make_pair(rows.front().text(0).trimmed(), rows.front().text(1).trimmed());
}

std::optional<PartyShipTo> FindShipToByEntry(db::Connection& c, const QString& entry)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1, 送貨地址1 FROM 客戶資料 "
                                                 "WHERE 客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ? LIMIT 2"),
                                  {entry, entry, entry});
    if (rows.size() != 1) return std::nullopt;
    const db::Row& r = rows.front();
    return PartyShipTo{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed()};
}

// Builds the SQL and its parameters without running them.
RosterQuery CustomerRosterQuery(const QString& from, const QString& to, const QString& salesman)
{
    return PartyRosterQuery(kCustomers, kCode, from, to, {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")}, salesman);
}

// ---- sub-records -------------------------------------------------------------------------------

db::Rows ReadCustomerContacts(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("客戶明細"), kCode, code, kContacts, QStringLiteral("序"));
}

void SaveCustomerContacts(db::Connection& c, const QString& code, const SheetLines& lines)
{
    ReplacePartyLines(c, QStringLiteral("客戶明細"), kCode, code, kContacts, lines, QStringLiteral("序"));
}

db::Rows ReadCustomerBanks(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("客戶銀行明細"), kCode, code, kBanks, QStringLiteral("序"));
}

void SaveCustomerBanks(db::Connection& c, const QString& code, const SheetLines& lines)
{
    ReplacePartyLines(c, QStringLiteral("客戶銀行明細"), kCode, code, kBanks, lines, QStringLiteral("序"));
}

db::Rows ReadCustomerCreditNotes(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("客戶特性說明"), kCode, code, kCreditNotes, QStringLiteral("序"));
}

void SaveCustomerCredit(db::Connection& c, const QString& code, const QStringList& figures, const SheetLines& notes)
{
    // The values must stand in the order of the placeholders, with the code last.
    // QStringList::value gives an empty text past the end, so two figures "25" and "1998" are
    // followed by two empty ones, which overwrite what was stored.
    db::Params values;
    for (int i = 0; i < 4; ++i) values.push_back(figures.value(i).trimmed());
    values.push_back(code);
    // Figures and notes are committed together, so a failure while replacing the notes also takes
    // back the figures.
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 客戶資料 SET 員工人數 = ?, 創立年份 = ?, 資本額 = ?, 客戶性質 = ? WHERE 客戶代號 = ?"), values);
    ReplacePartyLines(c, QStringLiteral("客戶特性說明"), kCode, code, kCreditNotes, notes, QStringLiteral("序"));
    tx.commit();
}

std::optional<QString> ReadCustomerExperience(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 經驗傳承 FROM 客戶資料 WHERE 客戶代號 = ?"), {code});
    // No row gives nullopt, which a caller can tell from a customer whose text is empty.
    if (rows.empty()) return std::nullopt;
    return rows.front().text(0);
}

void SaveCustomerExperience(db::Connection& c, const QString& code, const QString& text)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 客戶資料 SET 經驗傳承 = ? WHERE 客戶代號 = ?"), {text, code});
    tx.commit();
}

db::Rows ReadCustomerDeliveryPoints(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("客戶送貨地點"), kCode, code, kDeliveryPoints, QStringLiteral("代號"));
}

void SaveCustomerDeliveryPoints(db::Connection& c, const QString& code, const SheetLines& lines)
{
    // Unlike the contacts, no 序 column is passed: the order of the lines is not stored, and the
    // next read sorts by 代號.
    ReplacePartyLines(c, QStringLiteral("客戶送貨地點"), kCode, code, kDeliveryPoints, lines);
}

db::Rows ReadCustomerInvoiceNotes(db::Connection& c, const QString& code)
{
    return ReadPartyLines(c, QStringLiteral("客戶發票資料"), kCode, code, kInvoiceNotes, QStringLiteral("請款年月"));
}

void SaveCustomerInvoiceNotes(db::Connection& c, const QString& code, const SheetLines& lines)
{
    ReplacePartyLines(c, QStringLiteral("客戶發票資料"), kCode, code, kInvoiceNotes, lines);
}

db::Rows ReadCustomerCategoryDiscounts(db::Connection& c, const QString& code)
{
    // The category name comes from 紙品類別資料, so this read needs its own join instead of
    // ReadPartyLines. Its column order must fit kDiscounts, which takes cells 0, 2 and 3 of a
    // line; moving a column here would save a wrong value as a discount.
    return c.query(QStringLiteral("SELECT k.代號, k.類別, d.令折扣, d.張折扣, d.客戶代號 FROM 客戶紙類折扣 d "
                                  "INNER JOIN 紙品類別資料 k ON d.代號 = k.代號 WHERE d.客戶代號 = ? ORDER BY k.代號"),
                   {code});
}

void SaveCustomerCategoryDiscounts(db::Connection& c, const QString& code, const SheetLines& lines)
{
    ReplacePartyLines(c, QStringLiteral("客戶紙類折扣"), kCode, code, kDiscounts, lines);
}

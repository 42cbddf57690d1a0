/*
 * Reads, checks, saves and deletes staff rows in 人員資料 and keeps the copies of a member's code and
 * name in other tables in step. A save passes through CheckStaff first, then inserts the row with
 * its user rows, or rewrites the copies before the row itself. A delete is refused for an
 * administrator or a member other tables still refer to. Save and delete each run in one
 * transaction that is committed last, so a refusal on the way leaves the data as it was.
 */
#include "master/Staff.h"
#include "admin/Permissions.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/Table.h"

namespace {

const QString kStaff = QStringLiteral("人員資料");

struct CodeCopy {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;   // nullptr: the table keeps no name
};

// Every table that copies a staff member's code (and name), in the order a save replaces them. The
// designated-delivery customers keep their salesman as the customers do.
const db::WrittenTables<CodeCopy> kCascade = {
    {"客戶資料", "業務員代號", "業務員名稱"},   {"銷貨資料", "鍵機人員代號", "鍵機人員"},
    {"銷貨資料", "業務員代號", "業務員名稱"},   {"檢驗資料", "業務員代號", "業務員"},
    {"進貨資料", "鍵機人員代號", "鍵機人員"},   {"運送資料", "業務員代號", "業務員名稱"},
    {"使用者資料", "代號", "姓名"},             {"使用者資料明細", "代號", nullptr},
    {"客訴資料", "鍵機人員代號", "鍵機人員"},   {"指送客戶資料", "業務員代號", "業務員名稱"},
};

struct Guard {
    const char* table;
    const char* column;
    const char* feature;
};

// The references that keep a staff member from being deleted, in the order they are checked. The
// designated-delivery customers hold their salesman back as the customers do: a staff member later
// given the freed code takes none of them over.
const Guard kGuards[] = {
    {"客戶資料", "業務員代號", "『客戶管理系統』"}, {"銷貨資料", "鍵機人員代號", "『銷貨作業系統』"},
    {"銷貨資料", "業務員代號", "『銷貨作業系統』"}, {"進貨資料", "鍵機人員代號", "『採購作業系統』"},
    {"運送資料", "業務員代號", "『派車作業系統』"}, {"客訴資料", "鍵機人員代號", "『客訴作業系統』"},
    {"指送客戶資料", "業務員代號", "『指送客戶系統』"},
};

// Placeholders for an INSERT: marks(3) gives "?, ?, ?".
QString marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

const char* const kDates[] = {"出生日期", "到職日期", "離職日期", "加保日期", "退保日期"};

// WriteStaff skips these columns even when the record holds them, so an edit cannot change the
// stored password.
bool isPassword(const QString& column)
{
    return column == QStringLiteral("密碼") || column == QStringLiteral("確認密碼");
}

// Shared by CheckStaffRemovable and RemoveStaff, so both refuse with the same message; each throw
// copies it.
const RuleViolation kAdministrator(QStringLiteral("此使用者是系統管理者，故無法刪除!"), QStringLiteral("無法刪除"),
                                   RuleViolation::Icon::Exclamation);

} // namespace

// The password columns are taken out before the record is handed on; a code without a row gives
// nullopt.
std::optional<Record> ReadStaff(db::Connection& c, const QString& code)
{
    std::optional<Record> r = ReadRecord(c, db::table(kStaff), code);
    if (r) {
        r->remove(QStringLiteral("密碼"));
        r->remove(QStringLiteral("確認密碼"));
    }
    return r;
}

// Changes r: the dates it holds are padded to seven characters first, so the date check below and
// the later save both see the padded form. Required fields are tested before dates, and the first
// failure ends the check.
void CheckStaff(Record& r)
{
    for (const char* d : kDates) {
        if (!r.has(Utf8(d))) continue;
        QString text = r.text(Utf8(d));
        ZeroPadString(text, 7);
        r.set(Utf8(d), text);
    }
    // The staff window leaves the cursor where it is.
    try {
        CheckRequired(db::table(kStaff), r, {QStringLiteral("人員代號"), QStringLiteral("姓名")});
    } catch (const FieldRuleViolation& v) {
        // Passing on text, title and icon as a plain RuleViolation drops the field, so the caller
        // has none to move to.
        throw RuleViolation(v.text(), v.title(), v.icon());
    }
    for (const char* d : kDates)
        if (CheckRocDate(r.text(Utf8(d))) == 9)
            throw RuleViolation(QStringLiteral("「%1」日期輸入錯誤!").arg(Utf8(d)), QStringLiteral("錯誤"),
                                RuleViolation::Icon::Exclamation);
}

// An empty oldCode means a new member; otherwise it is the code the row is stored under, which may
// differ from the one in the record. The checks work on a copy, so the caller's record keeps its
// unpadded dates.
void WriteStaff(db::Connection& c, const Record& record, const QString& oldCode)
{
    Record r = record;
    CheckStaff(r);
    const db::Table& t = db::table(kStaff);
    const bool adding = oldCode.isEmpty();
    const QString code = r.text(QStringLiteral("人員代號")).trimmed();
    const QString name = r.text(QStringLiteral("姓名")).trimmed();

    QStringList cols;
    db::Params values;
    // Going by the table's columns keeps other names in the record out of the SQL text. A column
    // the record lacks is left out, so an update does not touch it. cols and values must grow
    // together, since the placeholders are matched by position.
    for (const db::Column& col : t.columns) {
        if (isPassword(col.qname()) || !r.has(col.qname())) continue;
        cols << col.qname();
        if (col.isNumber()) values.push_back(r.number(col.qname()));
        else values.push_back(r.text(col.qname()).trimmed());
    }

    db::Transaction tx(c);
    if (adding) {
        // Hashed once, so both columns and the user rows receive the same value.
        const QString password = HashPassword(QString());
        cols << QStringLiteral("密碼") << QStringLiteral("確認密碼");
        values.push_back(password);
        values.push_back(password);
        c.exec(QStringLiteral("INSERT INTO 人員資料 (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks(cols.size())),
               values);
        InsertUserRows(c, code, name, password, false);
    } else {
        // Runs even when the code is unchanged, since the name may be new. The first entry becomes
        // UPDATE 客戶資料 SET 業務員代號 = ?, 業務員名稱 = ? WHERE 業務員代號 = ?, with new code, new name and old
        // code in that order. A table listed twice has two code columns, each matched on its own.
        for (const CodeCopy& k : kCascade) {
            // Tables of areas not installed in this database hold no copies yet.
            if (!c.hasTable(Utf8(k.table))) continue;
            if (k.nameColumn)
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?").arg(kCascade(k.table), Utf8(k.codeColumn), Utf8(k.nameColumn)),
                       {code, name, oldCode});
            else
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(kCascade(k.table), Utf8(k.codeColumn)), {code, oldCode});
        }
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        // The old code goes last because the WHERE placeholder follows those of the SET list.
        values.push_back(oldCode);
        // A staff member another workstation deleted meanwhile: nothing moves and nothing is stored.
        if (c.exec(QStringLiteral("UPDATE 人員資料 SET %1 WHERE 人員代號 = ?").arg(sets.join(QStringLiteral(", "))), values) == 0)
            throw RuleViolation(QStringLiteral("人員代號「%1」的資料已不存在(可能已被其他工作站刪除), 無法更新!").arg(oldCode), QStringLiteral("更新錯誤"));
    }
    tx.commit();
}

// Looks only at the record on display, without the database; RemoveStaff asks the stored row
// again, as it may have changed since.
void CheckStaffRemovable(const Record& shown)
{
    if (shown.text(QStringLiteral("管理者")).trimmed() == QLatin1String("Y")) throw kAdministrator;
}

void RemoveStaff(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    const QVariant admin = c.scalar(QStringLiteral("SELECT 管理者 FROM 人員資料 WHERE 人員代號 = ?"), {code});
    if (admin.toString().trimmed() == QLatin1String("Y")) throw kAdministrator;
    // The first reference found ends the delete and names its feature, so the order of kGuards
    // decides which message a member used in several places gets.
    for (const Guard& g : kGuards) {
        if (!c.hasTable(Utf8(g.table))) continue;
        if (!c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(Utf8(g.table), Utf8(g.column)), {code}).empty())
            throw RuleViolation(Utf8(g.feature) + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"), QStringLiteral("刪除警告"),
                                RuleViolation::Icon::Exclamation);
    }
    c.exec(QStringLiteral("DELETE FROM 人員資料 WHERE 人員代號 = ?"), {code});
    // The user rows belong to the member, so they go along with the row instead of holding it
    // back.
    c.exec(QStringLiteral("DELETE FROM 使用者資料 WHERE 代號 = ?"), {code});
    c.exec(QStringLiteral("DELETE FROM 使用者資料明細 WHERE 代號 = ?"), {code});
    tx.commit();
}

// Empty when the table has no code to count on from. The code is not reserved, so two callers may
// be offered the same one.
QString ProposeStaffCode(db::Connection& c)
{
    bool found = false;
    const QString highest = HighestKey(c, kStaff, QStringLiteral("人員代號"), &found);
    return found ? NextMasterCode(highest) : QString();
}

// text must equal the whole code or the whole name, while department may stand anywhere in 部門: 業務
// also finds 業務一部. An empty department drops that condition.
std::optional<std::pair<QString, QString>> FindSalesman(db::Connection& c, const QString& text, const QString& department)
{
    QString sql = QStringLiteral("SELECT 人員代號, 姓名 FROM 人員資料 WHERE (人員代號 = ? OR 姓名 = ?)");
    db::Params params{text, text};
    if (!department.isEmpty()) {
        sql += QStringLiteral(" AND 部門 LIKE ? ESCAPE '!'");
        // Escaped to match ESCAPE '!', so a % typed in the department is searched for as a
        // character.
        params.push_back(QStringLiteral("%") + LikeEscaped(department) + QStringLiteral("%"));
    }
    // When text is one member's code and another's name, the lower code wins.
    const db::Rows rows = c.query(sql + QStringLiteral(" ORDER BY 人員代號 LIMIT 1"), params);
    if (rows.empty()) return std::nullopt;
    return std::make_pair(rows.front().text(0).trimmed(), rows.front().text(1).trimmed());
}

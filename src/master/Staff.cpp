#include "master/Staff.h"
#include "admin/Permissions.h"
#include "db/Database.h"

namespace {

const QString kStaff = QStringLiteral("人員資料");

struct CodeCopy {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;   // nullptr: the table keeps no name
};

// Every table that copies a staff member's code (and name), in the order a save replaces them.
const CodeCopy kCascade[] = {
    {"客戶資料", "業務員代號", "業務員名稱"},   {"銷貨資料", "鍵機人員代號", "鍵機人員"},
    {"銷貨資料", "業務員代號", "業務員名稱"},   {"檢驗資料", "業務員代號", "業務員"},
    {"進貨資料", "鍵機人員代號", "鍵機人員"},   {"運送資料", "業務員代號", "業務員名稱"},
    {"使用者資料", "代號", "姓名"},             {"使用者資料明細", "代號", nullptr},
    {"客訴資料", "鍵機人員代號", "鍵機人員"},
};

struct Guard {
    const char* table;
    const char* column;
    const char* feature;
};

// The references that keep a staff member from being deleted, in the order they are checked.
const Guard kGuards[] = {
    {"客戶資料", "業務員代號", "『客戶管理系統』"}, {"銷貨資料", "鍵機人員代號", "『銷貨作業系統』"},
    {"銷貨資料", "業務員代號", "『銷貨作業系統』"}, {"進貨資料", "鍵機人員代號", "『採購作業系統』"},
    {"運送資料", "業務員代號", "『派車作業系統』"}, {"客訴資料", "鍵機人員代號", "『客訴作業系統』"},
};

QString u(const char* s) { return QString::fromUtf8(s); }

QString marks(int n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

} // namespace

const QStringList& StaffTextColumns()
{
    static const QStringList cols = {
        QStringLiteral("人員代號"), QStringLiteral("姓名"),     QStringLiteral("身份證字號"), QStringLiteral("出生日期"),
        QStringLiteral("聯絡人"),   QStringLiteral("行動電話"), QStringLiteral("電話1"),      QStringLiteral("電話2"),
        QStringLiteral("到職日期"), QStringLiteral("離職日期"), QStringLiteral("加保日期"),   QStringLiteral("退保日期"),
        QStringLiteral("通訊地址"), QStringLiteral("EMAIL"),    QStringLiteral("部門"),       QStringLiteral("管理者"),
        QStringLiteral("組別"),
    };
    return cols;
}

const QStringList& StaffDateColumns()
{
    static const QStringList cols = {QStringLiteral("出生日期"), QStringLiteral("到職日期"), QStringLiteral("離職日期"),
                                     QStringLiteral("加保日期"), QStringLiteral("退保日期")};
    return cols;
}

std::optional<StaffRecord> ReadStaff(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT * FROM 人員資料 WHERE 人員代號 = ?"), {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    const db::Row& row = rows.front();
    StaffRecord r;
    for (const QString& col : StaffTextColumns()) r.text[col] = row.text(col).trimmed();
    r.quota = row.number(QStringLiteral("責任額"));
    return r;
}

void WriteStaff(db::Connection& c, const StaffRecord& r, const QString& oldCode)
{
    const bool adding = oldCode.isEmpty();
    const QString code = r.text.value(QStringLiteral("人員代號")).trimmed();
    const QString name = r.text.value(QStringLiteral("姓名")).trimmed();

    QStringList cols;
    db::Params values;
    for (const QString& col : StaffTextColumns()) {
        cols << col;
        values.push_back(r.text.value(col).trimmed());
    }
    cols << QStringLiteral("責任額");
    values.push_back(r.quota);

    db::Transaction tx(c);
    if (adding) {
        const QString password = HashPassword(QString());
        cols << QStringLiteral("密碼") << QStringLiteral("確認密碼");
        values.push_back(password);
        values.push_back(password);
        c.exec(QStringLiteral("INSERT INTO 人員資料 (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks(cols.size())),
               values);

        insertUserRows(c, code, name, password, false);
    } else {
        for (const CodeCopy& t : kCascade) {
            // Tables of areas not installed in this database hold no copies yet.
            if (!c.hasTable(u(t.table))) continue;
            if (t.nameColumn)
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?").arg(u(t.table), u(t.codeColumn), u(t.nameColumn)),
                       {code, name, oldCode});
            else
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(u(t.table), u(t.codeColumn)), {code, oldCode});
        }
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        values.push_back(oldCode);
        c.exec(QStringLiteral("UPDATE 人員資料 SET %1 WHERE 人員代號 = ?").arg(sets.join(QStringLiteral(", "))), values);
    }
    tx.commit();
}

void RemoveStaff(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    for (const Guard& g : kGuards) {
        if (!c.hasTable(u(g.table))) continue;
        if (!c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(u(g.table), u(g.column)), {code}).empty())
            throw StaffDeleteRefused(u(g.feature) + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"));
    }
    c.exec(QStringLiteral("DELETE FROM 人員資料 WHERE 人員代號 = ?"), {code});
    c.exec(QStringLiteral("DELETE FROM 使用者資料 WHERE 代號 = ?"), {code});
    c.exec(QStringLiteral("DELETE FROM 使用者資料明細 WHERE 代號 = ?"), {code});
    tx.commit();
}

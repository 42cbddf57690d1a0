/*
 * Keeps a user's row in 使用者資料 and the detail row in 使用者資料明細 in step: saving and deleting treat
 * both inside one transaction. Rights travel in the order of permissionModules(), so index i means
 * the same module in the flags, the feature strings and the column names. WriteUser and RemoveUser
 * run the checks, which throw RuleViolation, before they change a row, and login() tells those
 * checks who is acting. Column names go into the SQL as text; values are bound.
 */
#include "admin/Users.h"
#include "common/core/Text.h"
#include "common/core/RuleViolation.h"
#include "admin/Permissions.h"
#include "common/core/globals.h"

namespace {

// marks(3) gives "?, ?, ?". The count must equal the number of bound values, so callers take it
// from the column list they fill alongside them.
QString marks(int n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

const RuleViolation kBeyondOwnRights(QStringLiteral("你沒有的權限, 不可給予其他使用者!"), QStringLiteral("儲存錯誤"),
                                     RuleViolation::Icon::Exclamation);

} // namespace

// The two rows are read independently: a missing user row leaves found false, a missing detail row
// leaves hasDetail false and the rights at their defaults.
StoredUser ReadUser(db::Connection& c, const QString& code)
{
    StoredUser u;
    const db::Rows users = c.query(QStringLiteral("SELECT 管理者, 代號, 姓名 FROM 使用者資料 WHERE 代號 = ?"), {code});
    if (!users.empty()) {
        u.found = true;
        u.管理者 = users[0].text(0).trimmed();
        u.代號 = users[0].text(1).trimmed();
        u.姓名 = users[0].text(2).trimmed();
    }
    const db::Rows detail = c.query(QStringLiteral("SELECT * FROM 使用者資料明細 WHERE 代號 = ?"), {code});
    if (!detail.empty()) {
        u.hasDetail = true;
        // The vectors in UserRights have fifteen entries and are indexed by table position, so a
        // longer permissionModules() needs wider vectors there.
        const auto& mods = permissionModules();
        for (size_t i = 0; i < mods.size(); ++i) {
            u.rights.moduleFlags[i] = detail[0].text(mods[i].key).trimmed() == QLatin1String("1");
            u.rights.featureStrings[i] = detail[0].text(mods[i].featureColumn()).trimmed();
        }
    }
    return u;
}

// Walks the modules once, noting whether the user ends up with any right and, unless an
// administrator is saving, comparing each granted position with the saver's own rights. It writes
// nothing, so it can run before a save is confirmed and again in WriteUser.
void CheckUserSave(db::Connection& c, const UserSave& u)
{
    const auto& mods = permissionModules();
    const bool byAdministrator = login().user.isAdmin == QLatin1String("Y");
    bool anyRight = u.administrator;
    for (size_t i = 0; i < mods.size(); ++i) {
        const PermissionModule m = mods[i].module;
        const bool saverHasModule = moduleRight(m) != QLatin1String("0");
        std::vector<int> granted;   // feature positions from 1; 0 for a module without features
        if (mods[i].features.isEmpty()) {
            if (u.rights.moduleFlags[i]) granted.push_back(0);
        } else {
            // The feature string alone counts here; the module flag is not looked at. "0101"
            // grants positions 2 and 4, and FeatureCheck is asked about each.
            const QString& s = u.rights.featureStrings[i];
            for (int k = 0; k < s.size(); ++k)
                if (s[k] == u'1') granted.push_back(k + 1);
        }
        // Gathered before administrators skip the rest, because the password rule below binds them
        // too.
        anyRight = anyRight || !granted.empty();
        if (byAdministrator) continue;
        for (int position : granted)
            if (!saverHasModule || (position > 0 && !FeatureCheck(m, position))) throw kBeyondOwnRights;
    }
    // Stands outside the loop because the administrator flag grants everything even when no box is
    // ticked.
    if (!byAdministrator && u.administrator) throw kBeyondOwnRights;
    if (!anyRight || !u.password.trimmed().isEmpty()) return;
    // A new user has nothing stored, so a blank password fails; when editing, blank means keep,
    // which needs a stored one.
    const QString stored = u.adding ? QString()
                                    : c.scalar(QStringLiteral("SELECT 密碼 FROM 使用者資料 WHERE 代號 = ?"), {u.editCode}).toString();
    if (stored.trimmed().isEmpty())
        throw RuleViolation(QStringLiteral("有權限的使用者, 密碼不可為空白!"), QStringLiteral("儲存錯誤"),
                            RuleViolation::Icon::Exclamation);
}

// Writes the detail row, then the user row. Names and values grow in parallel lists, so a column
// put into one needs its value at the same position in the other; an UPDATE binds one more value,
// the code for its WHERE, last.
void WriteUser(db::Connection& c, const UserSave& u)
{
    const auto& mods = permissionModules();
    const QString allGranted = QStringLiteral("1111111111");

    // Checking inside the transaction means the stored password is read there, and a refusal comes
    // before any row is touched.
    db::Transaction tx(c);
    CheckUserSave(c, u);

    QStringList dcols;
    db::Params dvals;
    for (size_t i = 0; i < mods.size(); ++i) {
        dcols << mods[i].key;
        dvals.emplace_back(flagText(u.rights.moduleFlags[i]));
    }
    for (size_t i = 0; i < mods.size(); ++i) {
        dcols << mods[i].featureColumn();
        // An administrator gets ten ones whatever the boxes say, even if the module has fewer
        // features.
        if (mods[i].features.isEmpty()) dvals.emplace_back();   // no features: no value
        else dvals.emplace_back(u.administrator ? allGranted : u.rights.featureStrings[i]);
    }
    // Adding skips this lookup and goes to the INSERT, so a code already in use is not overwritten
    // by an UPDATE. An edited user without a detail row gets one.
    const bool detailExists =
        !u.adding && !c.query(QStringLiteral("SELECT 代號 FROM 使用者資料明細 WHERE 代號 = ?"), {u.editCode}).empty();
    if (detailExists) {
        QStringList sets;
        for (const QString& col : dcols) sets << col + QStringLiteral(" = ?");
        dvals.emplace_back(u.editCode);
        c.exec(QStringLiteral("UPDATE 使用者資料明細 SET %1 WHERE 代號 = ?").arg(sets.join(QStringLiteral(", "))), dvals);
    } else {
        dcols.prepend(QStringLiteral("代號"));
        dvals.insert(dvals.begin(), u.code.trimmed());
        c.exec(QStringLiteral("INSERT INTO 使用者資料明細 (%1) VALUES (%2)")
                   .arg(dcols.join(QStringLiteral(", ")), marks(int(dcols.size()))),
               dvals);
    }

    QStringList rcols;
    db::Params rvals;
    // One condensed right per module, drawn from the same choices as the detail row; ReadAllUsers
    // lists these without reading that row.
    for (size_t i = 0; i < mods.size(); ++i) {
        rcols << mods[i].rightColumn();
        if (u.administrator) rvals.emplace_back(QStringLiteral("1"));
        else if (mods[i].features.isEmpty()) rvals.emplace_back(flagText(u.rights.moduleFlags[i]));
        else rvals.emplace_back(ModuleRightOf(u.rights.featureStrings[i].trimmed()));
    }
    const QString password = u.password.trimmed();
    if (u.adding) {
        // The fixed columns go in front of both lists in the same order. 管理者 is "N" here and the
        // UPDATE leaves it alone, so saving makes nobody an administrator.
        rcols = QStringList{QStringLiteral("管理者"), QStringLiteral("代號"), QStringLiteral("姓名"), QStringLiteral("密碼")} + rcols;
        rvals.insert(rvals.begin(), {QStringLiteral("N"), u.code.trimmed(), u.name.trimmed(), HashPassword(password)});
        c.exec(QStringLiteral("INSERT INTO 使用者資料 (%1) VALUES (%2)")
                   .arg(rcols.join(QStringLiteral(", ")), marks(int(rcols.size()))),
               rvals);
    } else {
        if (!password.isEmpty()) {
            rcols << QStringLiteral("密碼");
            rvals.emplace_back(HashPassword(password));
        }
        QStringList sets;
        for (const QString& col : rcols) sets << col + QStringLiteral(" = ?");
        rvals.emplace_back(u.editCode);
        const qlonglong n =
            c.exec(QStringLiteral("UPDATE 使用者資料 SET %1 WHERE 代號 = ?").arg(sets.join(QStringLiteral(", "))), rvals);
        // Thrown before the commit, so the detail row written above is given up too.
        if (n == 0) throw db::Error(QStringLiteral("找不到使用者「%1」的資料，可能已被刪除。").arg(u.editCode));
    }
    tx.commit();
}

// The text is bound once per comparison. When several people share a name, the ORDER BY makes the
// lowest 人員代號 win.
std::optional<std::pair<QString, QString>> FindStaffMember(db::Connection& c, const QString& text)
{
    const db::Rows r = c.query(
        QStringLiteral("SELECT 人員代號, 姓名 FROM 人員資料 WHERE 人員代號 = ? OR 姓名 = ? ORDER BY 人員代號"), {text, text});
    if (r.empty()) return std::nullopt;
    return std::make_pair(r[0].text(0).trimmed(), r[0].text(1).trimmed());
}

// Fields 0 to 2 are the fixed columns, so the right of module i stands in field 3 + i.
db::Rows ReadAllUsers(db::Connection& c)
{
    QStringList cols{QStringLiteral("管理者"), QStringLiteral("代號"), QStringLiteral("姓名")};
    for (const ModuleInfo& m : permissionModules()) cols << m.rightColumn();
    return c.query(QStringLiteral("SELECT %1 FROM 使用者資料 ORDER BY 代號").arg(cols.join(QStringLiteral(", "))));
}

QString RightSymbol(const QString& moduleRight)
{
    const QString r = moduleRight.trimmed();
    if (r == QLatin1String("1")) return QStringLiteral("Y");
    if (r == QLatin1String("2")) return QStringLiteral("*");
    return QStringLiteral("N");
}

// Refuses on "Y" alone, after trimming; a blank flag passes.
void CheckUserRemovable(const QString& shownAdminFlag)
{
    if (shownAdminFlag.trimmed() == QLatin1String("Y"))
        throw RuleViolation(QStringLiteral("此使用者是系統管理者, 所以無法刪除!"), QStringLiteral("刪除訊息"),
                            RuleViolation::Icon::Information);
}

void CheckMayRemoveUsers()
{
    if (login().user.isAdmin != QLatin1String("Y"))
        throw RuleViolation(QStringLiteral("只有系統管理者可以刪除使用者!"), QStringLiteral("刪除訊息"),
                            RuleViolation::Icon::Information);
}

// The flag is read afresh inside the transaction, because one shown in a list may be out of date.
// Row counts are not looked at, so a user without a detail row is deleted just the same.
void RemoveUser(db::Connection& c, const QString& code)
{
    CheckMayRemoveUsers();
    db::Transaction tx(c);
    CheckUserRemovable(c.scalar(QStringLiteral("SELECT 管理者 FROM 使用者資料 WHERE 代號 = ?"), {code}).toString());
    c.exec(QStringLiteral("DELETE FROM 使用者資料 WHERE 代號 = ?"), {code});
    c.exec(QStringLiteral("DELETE FROM 使用者資料明細 WHERE 代號 = ?"), {code});
    tx.commit();
}

// Nothing is verified here: the caller must already have matched password against stored, or a
// wrong one would replace the hash.
void StorePasswordAgainIfOld(db::Connection& c, const QString& code, const QString& password, const QString& stored)
{
    if (!PasswordNeedsRehash(stored)) return;
    try {
        db::Transaction tx(c);
        c.exec(QStringLiteral("UPDATE 使用者資料 SET 密碼 = ? WHERE 代號 = ?"), {HashPassword(password), code});
        tx.commit();
    } catch (const std::exception&) {
        // the old hash still verifies
    }
}

// The checks that need no database come first; the stored hash is then read and replaced in one
// transaction.
void ChangeOwnPassword(db::Connection& c, const QString& code, const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation)
{
    const QString title = QStringLiteral("警告");
    if (code.trimmed().isEmpty()) throw RuleViolation(QStringLiteral("尚未登入使用者, 無法變更密碼!"), title, RuleViolation::Icon::Exclamation);
    if (newPassword.trimmed().isEmpty())
        throw RuleViolation(QStringLiteral("新的密碼不可為空白, 請重新輸入!"), title, RuleViolation::Icon::Exclamation);
    if (newPassword != confirmation)
        throw RuleViolation(QStringLiteral("新的密碼與確認新的密碼不同, 請重新輸入!"), title, RuleViolation::Icon::Exclamation);
    db::Transaction tx(c);
    const db::Rows rows = c.query(QStringLiteral("SELECT 密碼 FROM 使用者資料 WHERE 代號 = ?"), {code.trimmed()});
    // A missing row gets the same message as a wrong password, and testing it first keeps rows[0]
    // from being read when there is none.
    if (rows.empty() || !VerifyPassword(oldPassword, rows[0].text(0)))
        throw RuleViolation(QStringLiteral("舊的密碼錯誤, 請重新輸入!"), title, RuleViolation::Icon::Exclamation);
    c.exec(QStringLiteral("UPDATE 使用者資料 SET 密碼 = ? WHERE 代號 = ?"), {HashPassword(newPassword), code.trimmed()});
    tx.commit();
}

/*
 * Maps each permission module to its captions, database columns and login fields, answers whether
 * the logged-in user may use a feature, hashes and verifies passwords, and creates users. The
 * module table drives the columns written for a new user, while a single switch ties modules to
 * the login fields that the right and feature accessors share. Feature strings hold one character
 * per position, counted from 1, and a '0' refuses that position.
 */
#include "admin/Permissions.h"
#include "common/MessageConvention.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <sodium.h>
#include <stdexcept>

const std::vector<ModuleInfo>& permissionModules()
{
    using M = PermissionModule;
    // A feature's place in its list is its position in the feature string, so reordering or
    // inserting captions changes what stored rights mean.
    static const std::vector<ModuleInfo> all = {
        {M::銷貨, "銷貨", "銷貨作業", {"銷貨作業系統", "銷貨批價作業", "銷貨明細表", "成本分析(含異常)", "分類統計分析", "裁工加價設定", "業務對帳明細"}},
        {M::進貨, "進貨", "進貨作業", {"採購作業系統", "採購批價作業", "採購日報明細", "採購明細統計"}},
        {M::紙品, "紙品", "紙品管理", {"紙品基本資料", "庫存查詢作業", "入庫調整作業", "出庫調整作業", "紙類名稱設定", "紙品廠牌設定"}},
        {M::生產, "生產", "生產管理", {"營業額比重分析", "業績統計長條圖", "業務客戶分析", "長時未交易客戶", "紙品進銷分析"}},
        {M::應收, "應收", "應收帳款", {"請款明細表", "大宗郵件明細", "收款銷帳作業", "每月請款總表", "未收款明細表", "應收帳齡分析", "應收票據明細", "票據代收作業"}},
        {M::應付, "應付", "應付帳款", {"付款銷帳作業", "廠商應付明細", "每月付款總表", "應付帳齡分析", "應付票據明細", "應付帳款排行榜"}},
        {M::發票, "發票", "發票登錄", {"進項發票作業", "銷項發票作業", "進項折讓作業", "銷項折讓作業", "發票庫存表", "收支管理作業"}},
        {M::基本, "基本", "基本資料", {"客戶管理系統", "廠商管理系統", "人員管理系統", "片語基本資料", "銀行基本資料"}},
        {M::績效, "績效", "單價調整", {"整批磅價調整", "整批令價調整", "整批張價調整", "整批其它調整", "厚紙價格設定", "厚紙整批調整"}},
        {M::運送, "運送", "派車作業", {"派車作業系統", "派車價格資料", "派車成本明細", "派車成本總表"}},
        {M::銷售分析, "銷售分析", "寄庫作業", {}},
        {M::客訴系統, "客訴系統", "客訴系統", {}},
        {M::電子發票, "電子發票", "電子發票", {}},
        {M::會計, "會計", "會計", {"傳票作業", "分類帳冊", "會計報表", "基本資料"}},
        {M::維護, "維護", "維護", {"系統維護管理", "系統權限管理", "系統參數設定", "補填發票號碼", "指送客戶系統"}},
    };
    return all;
}

const ModuleInfo& moduleInfo(PermissionModule m)
{
    for (const ModuleInfo& i : permissionModules())
        if (i.module == m) return i;
    throw std::logic_error("unknown module");
}

namespace {
// The module's field of LoginSettings::Modules.
QString LoginSettings::Modules::*moduleField(PermissionModule m)
{
    using M = PermissionModule;
    using F = LoginSettings::Modules;
    // There is no default case, so compilers can warn when a new enumerator is not handled here.
    switch (m) {
    case M::銷貨: return &F::sales;
    case M::進貨: return &F::purchase;
    case M::紙品: return &F::paper;
    case M::生產: return &F::production;
    case M::應收: return &F::receivable;
    case M::應付: return &F::payable;
    case M::發票: return &F::invoice;
    case M::基本: return &F::basic;
    case M::績效: return &F::performance;
    case M::運送: return &F::dispatch;
    case M::銷售分析: return &F::salesAnalysis;
    case M::客訴系統: return &F::complaints;
    case M::電子發票: return &F::eInvoice;
    case M::會計: return &F::accounting;
    case M::維護: return &F::maintenance;
    }
    throw std::logic_error("unknown module");
}
} // namespace

// rights and features are both of type LoginSettings::Modules, so the same member pointer picks
// the module's text from either.
const QString& moduleRight(PermissionModule m) { return login().rights.*moduleField(m); }
const QString& featureString(PermissionModule m) { return login().features.*moduleField(m); }
QString& moduleRightIn(LoginSettings& s, PermissionModule m) { return s.rights.*moduleField(m); }
QString& featureStringIn(LoginSettings& s, PermissionModule m) { return s.features.*moduleField(m); }

// Works on the text loaded at login and does not query the database. With "1011", position 2 is
// refused and position 3 allowed; an empty text refuses everything, and a position outside a
// non-empty text is allowed.
bool FeatureCheck(PermissionModule m, int position)
{
    const QString s = featureString(m).trimmed();
    if (s.isEmpty()) return false;
    // For this module a lone "0" refuses every position; for the others it refuses only position
    // 1.
    if (m == PermissionModule::績效 && s == QLatin1String("0")) return false;
    if (position >= 1 && position <= s.size() && s[position - 1] == '0') return false;
    return true;
}

bool FeatureCheckOrRefuse(PermissionModule m, int position, QWidget* parent)
{
    if (FeatureCheck(m, position)) return true;
    RefuseFeature(parent);
    return false;
}

void RefuseFeature(QWidget* parent)
{
    msg::show(QStringLiteral("你的權限無法使用該項功能!"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok,
              parent);
}

// Sums up a feature string: "111" gives "1", "101" gives "2", and "000" or an empty text gives
// "0".
QString ModuleRightOf(const QString& s)
{
    if (s.isEmpty()) return QStringLiteral("0");
    const bool one = s.contains('1'), zero = s.contains('0');
    if (!one) return QStringLiteral("0");
    return zero ? QStringLiteral("2") : QStringLiteral("1");
}

namespace {
// Argon2id at two passes over 19 MiB, the recommended floor for stored passwords: a login's check
// takes tens of milliseconds. Hashes made with other limits still verify with their own.
constexpr unsigned long long kPasswordOps = 2;
// Changing either limit makes PasswordNeedsRehash report the hashes stored until then.
constexpr size_t kPasswordMemory = 19u * 1024 * 1024;
} // namespace

// Each call draws a new salt, so hashing one password twice gives different texts; compare through
// VerifyPassword, never by equality. Throws when libsodium cannot start or the memory cannot be
// had.
QString HashPassword(const QString& password)
{
    if (password.isEmpty()) return {};
    if (sodium_init() < 0) throw std::runtime_error("libsodium init failed");
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), kPasswordOps, kPasswordMemory) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& typed, const QString& stored)
{
    // A user stored without a password matches only an empty entry.
    if (stored.isEmpty()) return typed.isEmpty();
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) return false;
    const QByteArray p = typed.toUtf8(), s = stored.toLatin1();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), (unsigned long long)p.size()) == 0;
}

bool PasswordNeedsRehash(const QString& stored)
{
    if (stored.isEmpty() || sodium_init() < 0) return false;
    // Also true for text that is not a valid hash, since libsodium then returns -1.
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), kPasswordOps, kPasswordMemory) != 0;
}

// Column names and values are collected side by side and must grow in the same order. The fifteen
// modules give 4 + 15 = 19 columns in the first row and 1 + 2 * 15 = 31 in the second; one
// transaction stores both rows or neither.
void InsertUserRows(db::Connection& c, const QString& code, const QString& name, const QString& passwordHash,
                    bool administrator)
{
    const QString one = administrator ? QStringLiteral("1") : QStringLiteral("0");
    QStringList cols{QStringLiteral("管理者"), QStringLiteral("代號"), QStringLiteral("姓名"), QStringLiteral("密碼")};
    db::Params p{administrator ? QStringLiteral("Y") : QStringLiteral("N"), code, name, passwordHash};
    QStringList dcols{QStringLiteral("代號")};
    db::Params dp{code};
    for (const ModuleInfo& m : permissionModules()) {
        cols << m.rightColumn();
        p.push_back(one);
        dcols << m.key << m.featureColumn();
        dp.push_back(one);
        // Ten equal characters, "1111111111" or "0000000000", cover the longest feature list,
        // which has eight entries.
        dp.push_back(QString(10, one[0]));
    }
    auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(", "); };
    db::Transaction tx(c);
    c.exec(QStringLiteral("INSERT INTO 使用者資料 (%1) VALUES (%2)").arg(cols.join(", "), marks(cols.size())), p);
    c.exec(QStringLiteral("INSERT INTO 使用者資料明細 (%1) VALUES (%2)").arg(dcols.join(", "), marks(dcols.size())), dp);
    tx.commit();
}

// Does nothing for an empty code or a user that already exists, so a repeated call keeps the
// stored password. The staff row is added only along with a new user, and only if that code has
// none.
void createFirstAdministrator(db::Connection& c, const QString& code, const QString& password)
{
    if (code.isEmpty()) return;
    const QString name = QStringLiteral("管理者");
    // Hashing is slow by design, so it is done before the transaction opens.
    const QString hash = HashPassword(password);
    db::Transaction tx(c);
    if (c.query(QStringLiteral("SELECT 1 FROM 使用者資料 WHERE 代號 = ?"), {code}).empty()) {
        InsertUserRows(c, code, name, hash, true);
        if (c.query(QStringLiteral("SELECT 1 FROM 人員資料 WHERE 人員代號 = ?"), {code}).empty())
            c.exec(QStringLiteral("INSERT INTO 人員資料 (人員代號, 姓名, 密碼, 確認密碼, 管理者) VALUES (?, ?, ?, ?, ?)"),
                   {code, name, hash, hash, QStringLiteral("Y")});
    }
    tx.commit();
}

/*
 * Checks a code and password against 使用者資料 and, on a match, gathers the user's rights and the
 * system switches into a local copy of the login settings. That copy replaces the current settings
 * in one step at the end, so a refused login leaves them untouched. Failures up to the password
 * check refuse the login, while failures in loading the rights do not.
 */
#include "app/CheckUser.h"
#include "admin/Permissions.h"
#include "admin/Users.h"
#include "app/Shell.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"

namespace {

// A column of the row, trimmed, into `var`; a column the row lacks leaves `var` as it is.
void loadText(const db::Row& row, const QString& column, QString& var)
{
    if (row.indexOf(column) >= 0) var = row.text(column).trimmed();
}

// The numeric reading of a switch column, stored as the text of that number ("1", "0").
void loadSwitch(const db::Row& row, const QString& column, QString& var)
{
    if (row.indexOf(column) >= 0) var = NumberToText(db::jetVal(row.value(column)));
}

// Fills `into` from three sources: module rights from the user row already read, feature strings
// from 使用者資料明細, switches from 系統資料. The two queries have a try block each, so a failure of the
// first still lets the switches load.
void loadRights(db::Connection& c, const db::Row& user, const QString& code, LoginSettings& into)
{
    for (const ModuleInfo& m : permissionModules()) loadText(user, m.rightColumn(), moduleRightIn(into, m.module));

    try {
        const db::Rows detail = c.query(QStringLiteral("SELECT * FROM 使用者資料明細 WHERE 代號 = ?"), {code});
        if (!detail.empty())
            for (const ModuleInfo& m : permissionModules())
                loadText(detail.front(), m.featureColumn(), featureStringIn(into, m.module));
    } catch (const std::exception&) {
        // an older database without the table: the feature strings stay as they are
    }

    try {
        const db::Rows settings = c.query(QStringLiteral("SELECT * FROM 系統資料 LIMIT 1"));
        if (settings.empty()) return;
        const db::Row& s = settings.front();
        loadSwitch(s, QStringLiteral("客戶單價回填"), into.switches.custPriceWriteBack);
        loadSwitch(s, QStringLiteral("廠商單價回填"), into.switches.vendPriceWriteBack);
        loadSwitch(s, QStringLiteral("請款單合計用乘算"), into.switches.billTotalByMultiply);
        loadSwitch(s, QStringLiteral("不要自動產生會計傳票"), into.switches.noAutoVoucher);
        // Only 1 gives one decimal; 0, 2 or any other number gives "0.00". This goes straight to a
        // global, not into `into`, so it holds before setLogin runs.
        if (s.indexOf(QStringLiteral("令重小數位數")) >= 0)
            gReamWeightFormat = db::jetVal(s.value(QStringLiteral("令重小數位數"))) == 1 ? QStringLiteral("0.0")
                                                                                          : QStringLiteral("0.00");
        loadSwitch(s, QStringLiteral("指送客戶獨立"), into.switches.designatedCustSeparate);
        loadSwitch(s, QStringLiteral("自動批價"), into.switches.autoPricing);
        loadSwitch(s, QStringLiteral("自動批價累加"), into.switches.autoPricingAccumulate);
        loadSwitch(s, QStringLiteral("銷貨月流水號"), into.switches.monthlySalesSerial);
        loadSwitch(s, QStringLiteral("無庫存不可出貨"), into.switches.noShipWithoutStock);
    } catch (const std::exception&) {
        // no settings table: the switches stay as they are
    }
}

} // namespace

int CheckUser(const QString& code, const QString& password)
{
    WaitCursor wait;
    LoginSettings settings = login();
    db::Row user;
    try {
        db::Connection& c = db::conn();
        const db::Rows rows = c.query(QStringLiteral("SELECT * FROM 使用者資料 WHERE 代號 = ?"), {code});
        // An unknown code returns the same 9 as a wrong password, without a message, so the caller
        // cannot tell them apart.
        if (rows.empty()) return 9;
        user = rows.front();
        const QString stored = user.text(QStringLiteral("密碼"));
        if (!VerifyPassword(password, stored)) return 9;
        // Must follow the verification, since it is given the typed password to store. An
        // exception here also ends in 9.
        StorePasswordAgainIfOld(c, code, password, stored);
        settings.user.name = user.text(QStringLiteral("姓名")).trimmed();
        settings.user.isAdmin = user.text(QStringLiteral("管理者")).trimmed();
    } catch (const std::exception& e) {
        // Ends the wait cursor before the message appears, as the user has to answer it.
        wait.restore();
        msg::reportError(QStringLiteral("檢查使用者密碼錯誤"), e);
        return 9;
    }
    try {
        // What was loaded before an exception stays in `settings` and is still published below.
        loadRights(db::conn(), user, code, settings);
    } catch (const std::exception&) {
        // loading the rights and switches never fails the login
    }
    setLogin(std::move(settings));
    return 0;
}

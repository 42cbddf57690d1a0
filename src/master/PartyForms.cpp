/*
 * Ties the name of each customer and vendor window to a function that creates it, so that other
 * code can open a window by its name without including its header.
 */
#include "master/PartyForms.h"
#include "common/FormRegistry.h"
#include "master/frm客戶徵信.h"
#include "master/frm客戶明細.h"
#include "master/frm客戶管理系統.h"
#include "master/frm客戶發票資料.h"
#include "master/frm客戶紙類折扣.h"
#include "master/frm客戶經驗傳承.h"
#include "master/frm客戶送貨地點.h"
#include "master/frm客戶銀行資料.h"
#include "master/frm廠商MEMO.h"
#include "master/frm廠商明細.h"
#include "master/frm廠商管理系統.h"
#include "master/frm廠商紙類折扣.h"
#include "master/frm廠商送貨地點.h"

void registerPartyForms()
{
    // Nothing is created here: each lambda makes a new window whenever it is called. The string is
    // what callers have to ask for, so renaming a class means keeping its string or changing it
    // together with the callers. A new window needs its include above and a line of its own here.
    registerForm(QStringLiteral("frm客戶管理系統"), [] { return new frm客戶管理系統; });
    registerForm(QStringLiteral("frm客戶明細"), [] { return new frm客戶明細; });
    registerForm(QStringLiteral("frm客戶銀行資料"), [] { return new frm客戶銀行資料; });
    registerForm(QStringLiteral("frm客戶徵信"), [] { return new frm客戶徵信; });
    registerForm(QStringLiteral("frm客戶經驗傳承"), [] { return new frm客戶經驗傳承; });
    registerForm(QStringLiteral("frm客戶送貨地點"), [] { return new frm客戶送貨地點; });
    registerForm(QStringLiteral("frm客戶發票資料"), [] { return new frm客戶發票資料; });
    registerForm(QStringLiteral("frm客戶紙類折扣"), [] { return new frm客戶紙類折扣; });
    registerForm(QStringLiteral("frm廠商管理系統"), [] { return new frm廠商管理系統; });
    registerForm(QStringLiteral("frm廠商明細"), [] { return new frm廠商明細; });
    registerForm(QStringLiteral("frm廠商MEMO"), [] { return new frm廠商MEMO; });
    registerForm(QStringLiteral("frm廠商送貨地點"), [] { return new frm廠商送貨地點; });
    registerForm(QStringLiteral("frm廠商紙類折扣"), [] { return new frm廠商紙類折扣; });
}

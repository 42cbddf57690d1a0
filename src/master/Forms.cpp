/*
 * Fills the form registry with the reference-data windows, the lookups and the small dialogs,
 * pairing the text name of each one listed here with a lambda that builds it. Registering creates
 * no window: the `new` runs when a lambda is called, and each call builds another instance. The
 * party, staff lookup and product windows are added through registration functions of their own.
 */
#include "master/Forms.h"
#include "master/PartyForms.h"
#include "common/FormRegistry.h"
#include "master/ProductForms.h"
#include "master/frm人員管理系統.h"
#include "master/frm人員輔助視窗.h"
#include "master/frm客戶輔助視窗.h"
#include "master/frm客戶輔助視窗1.h"
#include "master/frm客戶輔助視窗2.h"
#include "master/frm廠商輔助視窗.h"
#include "master/frm銀行輔助視窗.h"
#include "master/frm片語輔助視窗.h"
#include "master/frm紙品輔助視窗.h"
#include "master/frm紙品輔助視窗1.h"
#include "master/frm紙類輔助視窗.h"
#include "master/frm紙品廠牌輔助視窗.h"
#include "master/frm會計科目輔助視窗.h"
#include "master/frm會計輔助視窗.h"
#include "master/frm複製資料.h"
#include "master/frm速查.h"
#include "master/frm片語基本資料.h"
#include "master/frm銀行基本資料.h"
#include "master/frm指送客戶系統.h"

void registerMasterForms()
{
    registerPartyForms();
    // The text is the key the form is registered under, and the compiler does not compare it with
    // the class in the lambda. A misspelt name or a wrong pairing still builds, so change both
    // together when renaming or adding a window.
    registerForm(QStringLiteral("frm片語基本資料"), [] { return new frm片語基本資料; });
    registerForm(QStringLiteral("frm銀行基本資料"), [] { return new frm銀行基本資料; });
    registerForm(QStringLiteral("frm人員管理系統"), [] { return new frm人員管理系統; });
    registerForm(QStringLiteral("frm指送客戶系統"), [] { return new frm指送客戶系統; });
    // Lookups and the small hand-over dialogs.
    registerStaffLookupForm();
    registerForm(QStringLiteral("frm客戶輔助視窗"), [] { return new frm客戶輔助視窗; });
    registerForm(QStringLiteral("frm客戶輔助視窗1"), [] { return new frm客戶輔助視窗1; });
    registerForm(QStringLiteral("frm客戶輔助視窗2"), [] { return new frm客戶輔助視窗2; });
    registerForm(QStringLiteral("frm廠商輔助視窗"), [] { return new frm廠商輔助視窗; });
    registerForm(QStringLiteral("frm銀行輔助視窗"), [] { return new frm銀行輔助視窗; });
    registerForm(QStringLiteral("frm片語輔助視窗"), [] { return new frm片語輔助視窗; });
    registerForm(QStringLiteral("frm紙品輔助視窗"), [] { return new frm紙品輔助視窗; });
    registerForm(QStringLiteral("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
    registerForm(QStringLiteral("frm紙類輔助視窗"), [] { return new frm紙類輔助視窗; });
    registerForm(QStringLiteral("frm紙品廠牌輔助視窗"), [] { return new frm紙品廠牌輔助視窗; });
    registerForm(QStringLiteral("frm會計科目輔助視窗"), [] { return new frm會計科目輔助視窗; });
    registerForm(QStringLiteral("frm會計輔助視窗"), [] { return new frm會計輔助視窗; });
    registerForm(QStringLiteral("frm複製資料"), [] { return new frm複製資料; });
    registerForm(QStringLiteral("frm速查"), [] { return new frm速查; });
    registerProductForms();
}

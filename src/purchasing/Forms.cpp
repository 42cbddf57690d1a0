/*
 * Ties window names to functions that build the windows, so that other code can open a window by
 * its name without including its class. The functions run when a window is asked for, not during
 * registration, so registerPurchasingForms must have run before one of these names is opened. The
 * names are plain strings that the compiler does not check: renaming one here means changing the
 * callers that open it.
 */
#include "purchasing/Forms.h"
#include "common/FormRegistry.h"
#include "purchasing/IntakeForm.h"
#include "purchasing/frm單價輔助視窗_進貨.h"
#include "purchasing/frm客戶輔助視窗5.h"
#include "purchasing/frm已採購未到貨.h"
#include "purchasing/frm未入庫查詢.h"
#include "purchasing/frm紙品入庫明細.h"
#include "purchasing/frm紙品輔助視窗_進料入庫.h"
#include "purchasing/frm紙品輔助視窗_進貨.h"
#include "purchasing/frm進貨作業系統.h"
#include "purchasing/frm進貨備註.h"
#include "purchasing/frm進貨批價作業.h"
#include "purchasing/frm進貨批價作業_選.h"
#include "purchasing/frm進貨紙品入庫存.h"
#include "purchasing/frm進貨輔助視窗_進料.h"

void registerPurchasingForms()
{
    // Purchase entry and its dialogs.
    registerForm(QStringLiteral("frm進貨作業系統"), [] { return new frm進貨作業系統(false); });
    // One class serves both names; only the constructor's flag tells them apart.
    registerForm(QStringLiteral("frm進貨作業系統1"), [] { return new frm進貨作業系統(true); });
    registerForm(QStringLiteral("frm進貨紙品入庫存"), [] { return new frm進貨紙品入庫存; });
    // registerFormOn passes the opener's request on to the constructor, for windows that take
    // arguments; registerForm builds without one.
    registerFormOn(QStringLiteral("frm進貨備註"), [](const OpenRequest& r) { return new frm進貨備註(r); });
    registerForm(QStringLiteral("frm紙品輔助視窗_進貨"), [] { return new frm紙品輔助視窗_進貨; });
    registerForm(QStringLiteral("frm客戶輔助視窗5"), [] { return new frm客戶輔助視窗5; });
    // The lookups of intake pricing.
    registerForm(QStringLiteral("frm進貨輔助視窗_進料"), [] { return new frm進貨輔助視窗_進料; });
    registerForm(QStringLiteral("frm紙品輔助視窗_進料入庫"), [] { return new frm紙品輔助視窗_進料入庫; });
    registerForm(QStringLiteral("frm未入庫查詢"), [] { return new frm未入庫查詢; });
    // Opened by no window.
    registerForm(QStringLiteral("frm已採購未到貨"), [] { return new frm已採購未到貨; });
    registerForm(QStringLiteral("frm進貨批價作業"), [] { return new frm進貨批價作業; });
    registerForm(QStringLiteral("frm進貨批價作業_選"), [] { return new frm進貨批價作業_選; });
    registerForm(QStringLiteral("frm紙品入庫明細"), [] { return new frm紙品入庫明細; });
    registerFormOn(QStringLiteral("frm單價輔助視窗_進貨"), [](const OpenRequest& r) { return new frm單價輔助視窗_進貨(r); });
    // Intake pricing, normal and wide layouts.
    registerForm(QStringLiteral("frm進料入庫作業"), [] { return new IntakeForm(false); });
    registerForm(QStringLiteral("frm進料入庫作業1"), [] { return new IntakeForm(true); });
}

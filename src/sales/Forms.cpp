/*
 * Fills the form registry with the windows of sales entry, pricing, receipts and delivery notes,
 * so that they can be opened by a name string instead of by class. Each entry pairs a name with a
 * small factory that builds a new window. Some classes are entered under two names and told apart
 * by a constructor flag, and a few factories take the open request to choose what they show. The
 * function also hands the two settle routines to the bulk price adjustment and has the delivery
 * note layouts registered.
 */
#include "sales/Forms.h"
#include "accounting/frm會計科目.h"
#include "common/FormRegistry.h"
#include "pricing/BulkAdjust.h"
#include "purchasing/IntakeBilling.h"
#include "sales/SalesBilling.h"
#include "sales/frm單位數量.h"
#include "sales/frm單價輔助視窗_銷貨.h"
#include "sales/frm客戶輔助視窗3.h"
#include "sales/frm客戶輔助視窗4.h"
#include "sales/frm收款銷帳作業.h"
#include "sales/frm未批價查詢.h"
#include "sales/frm紙品出庫明細.h"
#include "sales/frm紙品輔助視窗_銷貨.h"
#include "sales/frm補填發票號碼.h"
#include "sales/frm記錄.h"
#include "sales/frm送貨單_邊界設定.h"
#include "sales/frm速查_單號.h"
#include "sales/frm速查_批價.h"
#include "sales/frm銷貨作業不批價.h"
#include "sales/frm銷貨作業套表說明.h"
#include "sales/frm銷貨作業系統.h"
#include "sales/frm銷貨備註.h"
#include "sales/frm銷貨出庫作業.h"
#include "sales/frm銷貨批價作業.h"
#include "sales/frm銷貨批價作業_選.h"
#include "sales/frm銷貨紙品扣庫存.h"
#include "sales/frm銷貨紙品特性.h"
#include "sales/frm銷貨議價.h"
#include "sales/frm銷貨輔助視窗_檢驗.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include "sales/frm銷貨鍵機人員.h"
#include "sales/rpt送貨單.h"

// The lambdas capture nothing and keep no pointer: each call gives a new window, owned by whoever
// asked for it. The name is plain text to the compiler, so renaming an entry here without its
// callers still builds and shows up when the window is opened.
void registerSalesForms()
{
    // Bulk adjustment of the party price lists: the open billing and intake lines it reprices are
    // settled by their own re-totals and vouchers.
    pricing::RegisterPartyBulkForms({SettleBillingDocuments, SettleIntakeDocuments});
    // Delivery notes: the offsets dialog and the layouts by name.
    registerForm(QStringLiteral("frm送貨單_邊界設定"), [] { return new frm送貨單_邊界設定; });
    sales::RegisterDeliveryNoteLayouts();
    // Sales dialogs and auxiliary windows.
    registerForm(QStringLiteral("frm記錄"), [] { return new frm記錄; });
    registerForm(QStringLiteral("frm速查_單號"), [] { return new frm速查_單號; });
    // Entered through registerFormOn because the window needs the mode of the request that opens
    // it; the rest of the request is not passed on.
    registerFormOn(QStringLiteral("frm速查_批價"), [](const OpenRequest& r) { return new frm速查_批價(r.mode); });
    registerForm(QStringLiteral("frm銷貨議價"), [] { return new frm銷貨議價; });
    registerForm(QStringLiteral("frm銷貨紙品特性"), [] { return new frm銷貨紙品特性; });
    registerForm(QStringLiteral("frm單位數量"), [] { return new frm單位數量; });
    registerForm(QStringLiteral("frm紙品出庫明細"), [] { return new frm紙品出庫明細; });
    registerForm(QStringLiteral("frm銷貨紙品扣庫存"), [] { return new frm銷貨紙品扣庫存; });
    registerForm(QStringLiteral("frm客戶輔助視窗3"), [] { return new frm客戶輔助視窗3(false); });
    // No class has this name: it is frm客戶輔助視窗3 built with true, so a change to that class reaches
    // both entries.
    registerForm(QStringLiteral("frm客戶輔助視窗7"), [] { return new frm客戶輔助視窗3(true); });
    registerForm(QStringLiteral("frm客戶輔助視窗4"), [] { return new frm客戶輔助視窗4(false); });
    // Likewise the true variant of frm客戶輔助視窗4, although the name ends in 6.
    registerForm(QStringLiteral("frm客戶輔助視窗6"), [] { return new frm客戶輔助視窗4(true); });
    registerForm(QStringLiteral("frm未批價查詢"), [] { return new frm未批價查詢; });
    registerForm(QStringLiteral("frm紙品輔助視窗_銷貨"), [] { return new frm紙品輔助視窗_銷貨; });
    registerForm(QStringLiteral("frm銷貨輔助視窗_檢驗"), [] { return new frm銷貨輔助視窗_檢驗; });
    registerForm(QStringLiteral("frm銷貨備註"), [] { return new frm銷貨備註; });
    registerForm(QStringLiteral("frm銷貨備註_預設值"), [] { return new frm銷貨備註_預設值; });
    registerForm(QStringLiteral("frm銷貨鍵機人員"), [] { return new frm銷貨鍵機人員; });
    registerForm(QStringLiteral("frm銷貨作業不批價"), [] { return new frm銷貨作業不批價; });
    registerForm(QStringLiteral("frm銷貨作業套表說明"), [] { return new frm銷貨作業套表說明; });
    registerForm(QStringLiteral("frm銷貨批價作業"), [] { return new frm銷貨批價作業; });
    registerForm(QStringLiteral("frm銷貨批價作業_選"), [] { return new frm銷貨批價作業_選; });
    registerForm(QStringLiteral("frm單價輔助視窗_銷貨"), [] { return new frm單價輔助視窗_銷貨; });
    // receipts
    registerForm(QStringLiteral("frm收款銷帳作業"), [] { return new frm收款銷帳作業; });
    registerForm(QStringLiteral("frm客戶輔助視窗_帳款"), [] { return new frm客戶輔助視窗_帳款; });
    registerForm(QStringLiteral("frm銀行輔助視窗_客戶"), [] { return new frm銀行輔助視窗_客戶; });
    // The accounting window serves receipts here: Kind::Receipt selects that use, and the whole
    // request goes along with it.
    registerFormOn(QStringLiteral("frm會計科目_銷帳"),
                   [](const OpenRequest& r) { return new frm會計科目(frm會計科目::Kind::Receipt, r); });
    registerForm(QStringLiteral("frm補填發票號碼"), [] { return new frm補填發票號碼; });
    // Billing window, normal and wide
    registerForm(QStringLiteral("frm銷貨出庫作業"), [] { return new frm銷貨出庫作業(false); });
    // The trailing 1 marks the wide window, the same class built with true; the sales entry below
    // follows the same pattern.
    registerForm(QStringLiteral("frm銷貨出庫作業1"), [] { return new frm銷貨出庫作業(true); });
    registerForm(QStringLiteral("frm銷貨輔助視窗_銷貨"), [] { return new frm銷貨輔助視窗_銷貨; });
    // Sales entry, normal and wide layouts.
    registerForm(QStringLiteral("frm銷貨作業系統"), [] { return new frm銷貨作業系統(false); });
    registerForm(QStringLiteral("frm銷貨作業系統1"), [] { return new frm銷貨作業系統(true); });
}

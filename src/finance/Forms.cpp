/*
 * Ties the names by which the finance windows and print layouts are opened to the code that
 * creates them. registerFinanceForms hands the registries one factory per name, so it has to run
 * before any of these names is asked for. Most windows are created without arguments, some receive
 * the request that opened them, and layouts go to a registry of their own. Callers then need only
 * the name, not the window's class or header.
 */
#include "finance/Forms.h"
#include "common/FormRegistry.h"
#include "report/LayoutRegistry.h"
#include "finance/NotesListingDialog.h"
#include "finance/PayableVendorLookup.h"
#include "finance/PaymentForm.h"
#include "finance/frm發票金額.h"
#include "finance/frm請款明細表.h"
#include "finance/frm未收款明細表.h"
#include "finance/frm廠商應付明細.h"
#include "finance/frm應付帳齡分析.h"
#include "finance/frm每月付款總表.h"
// Receivable and payable listings and aging.
#include "finance/ReceivableCustomerLookup.h"
#include "finance/frm前期未收.h"
#include "finance/rpt未收款明細表.h"
#include "finance/rpt未收款明細表_印明細.h"
#include "finance/frm應收款明細表.h"
#include "finance/frm應付帳款排行榜.h"
#include "finance/frm大宗郵件明細.h"
#include "finance/frm每月請款總表.h"
#include "finance/frm應收帳齡分析.h"
#include "finance/frm業務對帳明細.h"
#include "finance/frm請款備註預設.h"
#include "finance/frm票據代收作業.h"
#include "finance/frm票據代收作業_新增輔助視窗.h"
#include "finance/frm整批代收.h"
#include "finance/frm票據兌現作業.h"

// The quoted names are the keys callers use, so renaming a class leaves them alone, while changing
// a name here means changing every place that opens it. A new window needs its header above and an
// entry below.
void registerFinanceForms()
{
    // Notes and cheques.
    registerForm(QStringLiteral("frm票據兌現作業"), [] { return new frm票據兌現作業; });
    registerForm(QStringLiteral("frm票據代收作業"), [] { return new frm票據代收作業; });
    // One dialog class serves both note listings: false lists the notes receivable, true the notes
    // payable.
    registerForm(QStringLiteral("frm應收票據明細"), [] { return new NotesListingDialog(false); });
    registerForm(QStringLiteral("frm應付票據明細"), [] { return new NotesListingDialog(true); });
    // The collection window's cheque picker and bulk question.
    registerForm(QStringLiteral("frm票據代收作業_新增輔助視窗"), [] { return new frm票據代收作業_新增輔助視窗; });
    registerForm(QStringLiteral("frm整批代收"), [] { return new frm整批代收; });
    // Payments and the vendor lookups of the payables.
    registerForm(QStringLiteral("frm付款銷帳作業"), [] { return new PaymentForm; });
    // The two vendor lookups share a class as well; the flag alone tells them apart, so a change
    // to PayableVendorLookupWindow affects both names.
    registerForm(QStringLiteral("frm廠商輔助視窗_帳款"), [] { return new PayableVendorLookupWindow(true); });
    registerForm(QStringLiteral("frm廠商輔助視窗_有帳"), [] { return new PayableVendorLookupWindow(false); });
    // registerFormOn passes the OpenRequest on to the constructor, for a window that depends on
    // what its opener hands over. A window registered with registerForm gets no such data when it
    // is created.
    registerFormOn(QStringLiteral("frm發票金額"), [](const OpenRequest& r) { return new frm發票金額(r); });
    // Billing statements.
    registerForm(QStringLiteral("frm請款明細表"), [] { return new frm請款明細表; });
    // Receivable and payable listings.
    registerForm(QStringLiteral("frm未收款明細表"), [] { return new frm未收款明細表; });
    registerForm(QStringLiteral("frm廠商應付明細"), [] { return new frm廠商應付明細; });
    registerForm(QStringLiteral("frm每月付款總表"), [] { return new frm每月付款總表; });
    registerForm(QStringLiteral("frm應付帳齡分析"), [] { return new frm應付帳齡分析; });
    // Goes to the layout registry and not to the form registry. Its factory returns a unique_ptr,
    // so ownership passes with the result, whereas the window factories return plain pointers.
    report::registerLayout(QStringLiteral("rpt大宗郵件明細"), [] { return std::make_unique<rpt大宗郵件明細>(); });
    // Receivable and payable listings and aging.
    registerForm(QStringLiteral("frm客戶輔助視窗_有帳"), [] { return new ReceivableCustomerLookupWindow; });
    registerFormOn(QStringLiteral("frm前期未收"), [](const OpenRequest& r) { return new frm前期未收(r); });
    registerForm(QStringLiteral("frm應收帳齡分析"), [] { return new frm應收帳齡分析; });
    registerForm(QStringLiteral("frm業務對帳明細"), [] { return new frm業務對帳明細; });
    // Registered as a window in spite of its report-like name: it opens a preview that takes its
    // data from the request, so it is reached like a form.
    registerFormOn(QStringLiteral("rpt業務員對帳明細"), [](const OpenRequest& r) { return new SalesmanReconciliationPreview(r); });
    registerForm(QStringLiteral("frm請款備註預設"), [] { return new frm請款備註預設; });
    registerForm(QStringLiteral("frm每月請款總表"), [] { return new frm每月請款總表; });
    registerForm(QStringLiteral("frm大宗郵件明細"), [] { return new frm大宗郵件明細; });
    registerForm(QStringLiteral("frm應付帳款排行榜"), [] { return new frm應付帳款排行榜; });
    // No window opens the aging detail; registered so that it can be reached.
    registerForm(QStringLiteral("frm應收款明細表"), [] { return new frm應收款明細表; });
    // These two functions do their registering themselves, so the names of the unpaid layouts are
    // found beside the layouts and not in this list.
    RegisterUnpaidDetailLayout();
    RegisterUnpaidDocumentLayout();
}

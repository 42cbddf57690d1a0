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
#include "finance/frm票據代收作業.h"
#include "finance/frm票據代收作業_新增輔助視窗.h"
#include "finance/frm整批代收.h"
#include "finance/frm票據兌現作業.h"

void registerFinanceForms()
{
    // Notes and cheques.
    registerForm(QStringLiteral("frm票據兌現作業"), [] { return new frm票據兌現作業; });
    registerForm(QStringLiteral("frm票據代收作業"), [] { return new frm票據代收作業; });
    registerForm(QStringLiteral("frm應收票據明細"), [] { return new NotesListingDialog(false); });
    registerForm(QStringLiteral("frm應付票據明細"), [] { return new NotesListingDialog(true); });
    // The collection window's cheque picker and bulk question.
    registerForm(QStringLiteral("frm票據代收作業_新增輔助視窗"), [] { return new frm票據代收作業_新增輔助視窗; });
    registerForm(QStringLiteral("frm整批代收"), [] { return new frm整批代收; });
    // Payments and the vendor lookups of the payables.
    registerForm(QStringLiteral("frm付款銷帳作業"), [] { return new PaymentForm; });
    registerForm(QStringLiteral("frm廠商輔助視窗_帳款"), [] { return new PayableVendorLookupWindow(true); });
    registerForm(QStringLiteral("frm廠商輔助視窗_有帳"), [] { return new PayableVendorLookupWindow(false); });
    registerFormOn(QStringLiteral("frm發票金額"), [](const OpenRequest& r) { return new frm發票金額(r); });
    // Billing statements.
    registerForm(QStringLiteral("frm請款明細表"), [] { return new frm請款明細表; });
    // Receivable and payable listings.
    registerForm(QStringLiteral("frm未收款明細表"), [] { return new frm未收款明細表; });
    registerForm(QStringLiteral("frm廠商應付明細"), [] { return new frm廠商應付明細; });
    report::registerLayout(QStringLiteral("rpt大宗郵件明細"), [] { return std::make_unique<rpt大宗郵件明細>(); });
}

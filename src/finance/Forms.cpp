#include "finance/Forms.h"
#include "common/FormRegistry.h"
#include "finance/PayableVendorLookup.h"
#include "finance/PaymentForm.h"
#include "finance/frm發票金額.h"

void registerFinanceForms()
{
    // Payments and the vendor lookups of the payables.
    registerForm(QStringLiteral("frm付款銷帳作業"), [] { return new PaymentForm; });
    registerForm(QStringLiteral("frm廠商輔助視窗_帳款"), [] { return new PayableVendorLookupWindow(true); });
    registerForm(QStringLiteral("frm廠商輔助視窗_有帳"), [] { return new PayableVendorLookupWindow(false); });
    registerFormOn(QStringLiteral("frm發票金額"), [](const OpenRequest& r) { return new frm發票金額(r); });
}

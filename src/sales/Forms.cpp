#include "sales/Forms.h"
#include "common/FormRegistry.h"
#include "sales/frm銷貨作業系統.h"

void registerSalesForms()
{
    // Sales entry, normal and wide layouts.
    registerForm(QStringLiteral("frm銷貨作業系統"), [] { return new frm銷貨作業系統(false); });
    registerForm(QStringLiteral("frm銷貨作業系統1"), [] { return new frm銷貨作業系統(true); });
}

#include "sales/Forms.h"
#include "common/FormRegistry.h"
// Billing window
#include "sales/frm銷貨出庫作業.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"

void registerSalesForms()
{
    // Billing window, normal and wide
    registerForm(QStringLiteral("frm銷貨出庫作業"), [] { return new frm銷貨出庫作業(false); });
    registerForm(QStringLiteral("frm銷貨出庫作業1"), [] { return new frm銷貨出庫作業(true); });
    registerForm(QStringLiteral("frm銷貨輔助視窗_銷貨"), [] { return new frm銷貨輔助視窗_銷貨; });
}

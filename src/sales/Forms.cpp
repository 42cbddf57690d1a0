#include "sales/Forms.h"
#include "common/FormRegistry.h"
#include "sales/frm送貨單_邊界設定.h"
#include "sales/rpt送貨單.h"

void registerSalesForms()
{
    // Delivery notes: the offsets dialog and the layouts by name.
    registerForm(QStringLiteral("frm送貨單_邊界設定"), [] { return new frm送貨單_邊界設定; });
    sales::RegisterDeliveryNoteLayouts();
}

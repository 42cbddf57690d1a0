#include "invoicing/Forms.h"
#include "common/FormRegistry.h"
#include "invoicing/frm發票列印作業.h"
#include "invoicing/frm發票列印作業_邊界設定.h"
#include "invoicing/frm發票月份資料.h"

void registerInvoicingForms()
{
    registerForm(QStringLiteral("frm發票列印作業"), [] { return new frm發票列印作業; });
    registerForm(QStringLiteral("frm發票列印作業_邊界設定"), [] { return new frm發票列印作業_邊界設定; });
    registerForm(QStringLiteral("frm發票月份資料"), [] { return new frm發票月份資料; });
}

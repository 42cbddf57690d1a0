#include "sales/Forms.h"
#include "common/FormRegistry.h"
// receipts
#include "accounting/frm會計科目.h"
#include "sales/frm收款銷帳作業.h"
#include "sales/frm補填發票號碼.h"

void registerSalesForms()
{
    // receipts
    registerForm(QStringLiteral("frm收款銷帳作業"), [] { return new frm收款銷帳作業; });
    registerForm(QStringLiteral("frm客戶輔助視窗_帳款"), [] { return new frm客戶輔助視窗_帳款; });
    registerForm(QStringLiteral("frm銀行輔助視窗_客戶"), [] { return new frm銀行輔助視窗_客戶; });
    registerFormOn(QStringLiteral("frm會計科目_銷帳"),
                   [](const OpenRequest& r) { return new frm會計科目(frm會計科目::Kind::Receipt, r); });
    registerForm(QStringLiteral("frm補填發票號碼"), [] { return new frm補填發票號碼; });
}

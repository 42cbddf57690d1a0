#include "master/Forms.h"
#include "master/PartyForms.h"
#include "common/FormRegistry.h"
#include "master/frm人員管理系統.h"
#include "master/frm人員輔助視窗.h"
#include "master/frm片語基本資料.h"
#include "master/frm銀行基本資料.h"

void registerMasterForms()
{
    registerPartyForms();
    registerForm(QStringLiteral("frm片語基本資料"), [] { return new frm片語基本資料; });
    registerForm(QStringLiteral("frm銀行基本資料"), [] { return new frm銀行基本資料; });
    registerForm(QStringLiteral("frm人員管理系統"), [] { return new frm人員管理系統; });
    registerStaffLookupForm();
}

#include "sales/Forms.h"
#include "common/FormRegistry.h"
// Sales dialogs and auxiliary windows.
#include "sales/frm單位數量.h"
#include "sales/frm紙品出庫明細.h"
#include "sales/frm銷貨紙品扣庫存.h"
#include "sales/frm記錄.h"
#include "sales/frm速查_單號.h"
#include "sales/frm速查_批價.h"
#include "sales/frm銷貨紙品特性.h"
#include "sales/frm銷貨議價.h"

void registerSalesForms()
{
    // Sales dialogs and auxiliary windows.
    registerForm(QStringLiteral("frm記錄"), [] { return new frm記錄; });
    registerForm(QStringLiteral("frm速查_單號"), [] { return new frm速查_單號; });
    registerFormOn(QStringLiteral("frm速查_批價"), [](const OpenRequest& r) { return new frm速查_批價(r.mode); });
    registerForm(QStringLiteral("frm銷貨議價"), [] { return new frm銷貨議價; });
    registerForm(QStringLiteral("frm銷貨紙品特性"), [] { return new frm銷貨紙品特性; });
    registerForm(QStringLiteral("frm單位數量"), [] { return new frm單位數量; });
    registerForm(QStringLiteral("frm紙品出庫明細"), [] { return new frm紙品出庫明細; });
    registerForm(QStringLiteral("frm銷貨紙品扣庫存"), [] { return new frm銷貨紙品扣庫存; });
}

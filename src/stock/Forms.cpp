#include "stock/Forms.h"
#include "common/FormRegistry.h"
#include "stock/frm借出借入餘額表.h"
#include "stock/frm同業借入作業.h"
#include "stock/frm同業借入歸還作業.h"
#include "stock/frm同業借出作業.h"
#include "stock/frm同業借出歸還作業.h"
#include "stock/frm同業歸還輔助視窗.h"

void registerStockForms()
{
    // Peer lending and borrowing.
    registerForm(QStringLiteral("frm同業借入作業"), [] { return new frm同業借入作業; });
    registerForm(QStringLiteral("frm同業借入歸還作業"), [] { return new frm同業借入歸還作業; });
    registerForm(QStringLiteral("frm同業借出作業"), [] { return new frm同業借出作業; });
    registerForm(QStringLiteral("frm同業借出歸還作業"), [] { return new frm同業借出歸還作業; });
    registerForm(QStringLiteral("frm同業歸還輔助視窗"), [] { return new frm同業歸還輔助視窗; });
    registerForm(QStringLiteral("frm借出借入餘額表"), [] { return new frm借出借入餘額表; });
}

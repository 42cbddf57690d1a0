/*
 * Registers a factory for each admin window under its class name, so that a window can be created
 * from its name alone.
 */
#include "admin/Forms.h"
#include "admin/frmPhotoView.h"
#include "admin/frm使用者設定.h"
#include "admin/frm公司基本資料.h"
#include "admin/frm系統權限管理.h"
#include "admin/frm系統設定.h"
#include "admin/frm資料匯出.h"
#include "admin/frm備忘錄.h"
#include "common/FormRegistry.h"

void registerAdminForms()
{
    // Registering builds no window; each call of a factory makes a new one, without a parent.
    registerForm(QStringLiteral("frm使用者設定"), [] { return new frm使用者設定; });
    registerForm(QStringLiteral("frm系統權限管理"), [] { return new frm系統權限管理; });
    registerForm(QStringLiteral("frm系統設定"), [] { return new frm系統設定; });
    registerForm(QStringLiteral("frm公司基本資料"), [] { return new frm公司基本資料; });
    registerForm(QStringLiteral("frmPhotoView"), [] { return new frmPhotoView; });
    registerForm(QStringLiteral("frm資料匯出"), [] { return new frm資料匯出; });
    registerForm(QStringLiteral("frm備忘錄"), [] { return new frm備忘錄; });
}

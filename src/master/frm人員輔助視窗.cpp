/*
 * Fills the staff lookup's list through ReadStaffLookup, narrowed by the key and the request's
 * trimmed dept, and registers a factory that makes a new window for each opening by name.
 */
#include "master/frm人員輔助視窗.h"
#include "db/Database.h"
#include "common/FormRegistry.h"
#include "master/Lookups.h"

frm人員輔助視窗::frm人員輔助視窗(QWidget* parent) : LookupWindow(parent)
{
    setObjectName(QStringLiteral("frm人員輔助視窗"));
    setWindowTitle(QStringLiteral("人員輔助視窗"));
    setDesignSizeTwips(3690, 6660);
    setErrorTitle(QStringLiteral("取得所有人員資料錯誤"));
    setListWidths({1400, 1700});
}

db::Rows frm人員輔助視窗::ReadList(const QString& key)
{
    return ReadStaffLookup(db::conn(), key, request().dept.trimmed());
}

void registerStaffLookupForm()
{
    registerForm(QStringLiteral("frm人員輔助視窗"), [] { return new frm人員輔助視窗; });
}

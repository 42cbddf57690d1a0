/*
 * Hands the form registry, for each window, a lambda that creates a new one whenever called.
 */
#include "maintenance/Forms.h"
#include "common/FormRegistry.h"
#include "maintenance/frm系統維護作業.h"
#include "maintenance/frm資料庫資料清除.h"

void registerMaintenanceForms()
{
    registerForm(QStringLiteral("frm系統維護作業"), [] { return new frm系統維護作業; });
    registerForm(QStringLiteral("frm資料庫資料清除"), [] { return new frm資料庫資料清除; });
}

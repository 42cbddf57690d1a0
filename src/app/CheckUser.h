#pragma once
// Checks a user's code and password and loads the session's variables once per run:
// gUserName, gIsAdmin, the fifteen ModuleRight and FeatureString variables and the system
// switches of 系統資料.
#include <QString>

// 0: the password matched and the variables are loaded; 9: unknown code, wrong password, or an
// error (shown under "檢查使用者密碼錯誤"). The password is taken exactly as typed.
int CheckUser(const QString& code, const QString& password);

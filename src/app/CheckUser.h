#pragma once
// Checks a user's code and password and loads the login settings once per run: the user's name
// and administrator flag, the fifteen module rights and feature strings and the system switches of
// 系統資料 (the ream-weight format too).
#include <QString>

// 0: the password matched and the variables are loaded; 9: unknown code, wrong password, or an
// error (shown under "檢查使用者密碼錯誤"). The password is taken exactly as typed.
int CheckUser(const QString& code, const QString& password);

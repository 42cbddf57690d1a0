#pragma once
// Hand-over from the permission overview to the user settings window.
#include <QString>

inline QString gUserEditMode;    // "新增" adds a user; anything else edits one
inline QString gUserEditCode;    // 代號 of the user to edit ("" when adding)
inline QString gUserEditName;    // 姓名 of the user to edit
inline QString gUserEditAdmin;   // 管理者 of the user to edit ("Y" for an administrator)

inline void resetAdminGlobals()
{
    gUserEditMode.clear();
    gUserEditCode.clear();
    gUserEditName.clear();
    gUserEditAdmin.clear();
}

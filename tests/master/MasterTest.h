/*
 * Inserts phrase, bank and staff rows with bound values on the caller's connection, and makes the
 * form test base available in the same namespace.
 */
#pragma once
// Shared set-up of the reference-data tests: seeded rows and windows opened as a user opens them.
#include "FormTest.h"
#include "common/core/globals.h"

namespace mt {


inline void addPhrase(db::Connection& c, const QString& code, const QString& category, const QString& content = {},
                      const QString& remark = {})
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, ?)"), {code, category, content, remark});
}

inline void addBank(db::Connection& c, const QString& code, const QString& name, const QString& address = {},
                    const QString& account = {})
{
    // The columns without an argument are stored as empty text, not null.
    c.exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 戶名, 帳號, 聯絡電話, 傳真號碼, 通訊地址, 會計科目代號) "
             "VALUES (?, ?, '', '', '', '', ?, ?)"),
           {code, name, address, account});
}

// People are not administrators unless the caller says so; 責任額 starts at 0.
inline void addStaff(db::Connection& c, const QString& code, const QString& name, const QString& admin = S("N"))
{
    c.exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額) VALUES (?, ?, ?, 0)"), {code, name, admin});
}

using test::FormTest;

} // namespace mt

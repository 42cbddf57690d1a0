/*
 * Writes rows for the tests with plain INSERT statements, so the data does not pass through the
 * write code under test, and reads single values back. The fields of Complaint feed the bound
 * values, while addComplaint puts fixed texts and amounts in the other columns. Tests assert those
 * constants, 批號 B-7 and 上游賠錢 1500 among them, so changing one here breaks checks elsewhere.
 */
#pragma once
// Rows the complaint tests write: complaints, and the parties and phrases the window resolves.
#include "DbFixture.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace ct {

// Holds bare pointers, so the strings must live until addComplaint returns. As an aggregate it can
// be filled in order or by field name, the rest keeping their defaults.
struct Complaint {
    const char* number;
    const char* date = "0991101";
    const char* category = "";
    const char* customerCode = "";
    const char* customerName = "";
    const char* site = "";
    const char* address = "";
};

inline void addComplaint(db::Connection& c, const Complaint& k)
{
    c.exec(S("INSERT INTO 客訴資料 (單號, 日期, 鍵機人員代號, 鍵機人員, 送貨單號, 客戶代號, 客戶簡稱, 分類, 廠商代號, 廠商簡稱, 批號, "
             "客訴情形1, 客訴情形2, 客訴情形3, 我方判斷1, 處理方式1, 上游賠錢, 上游理賠日期, 下游賠錢, 下游理賠日期, 客訴客戶, 客訴地址) "
             "VALUES (?, ?, 'A01', '王大明', '0991101001', ?, ?, ?, 'V01', '正隆', 'B-7', '紙張破損', '邊角受潮', '', '運送受潮', "
             "'退貨重送', 1500, '0991120', -300, '', ?, ?)"),
           {S(k.number), S(k.date), S(k.customerCode), S(k.customerName), S(k.category), S(k.site), S(k.address)});
}

inline void addCustomer(db::Connection& c, const QString& code, const QString& name, const QString& index = {},
                        const QString& address = {})
{
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼, 送貨地址1, 電話1) VALUES (?, ?, ?, ?, '02-1234')"),
           {code, name, index, address});
}

inline void addVendor(db::Connection& c, const QString& code, const QString& name, const QString& index = {})
{
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 索引簡碼) VALUES (?, ?, ?)"), {code, name, index});
}

inline void addStaff(db::Connection& c, const QString& code, const QString& name, const QString& left = {})
{
    c.exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 離職日期) VALUES (?, ?, ?)"), {code, name, left});
}

inline void addCategory(db::Connection& c, const QString& code, const QString& text)
{
    c.exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES (?, '12-分類', ?)"), {code, text});
}

inline QString stored(db::Connection& c, const char* column, const QString& number)
{
    // The column name goes into the SQL text because a placeholder can stand for a value but not
    // for a column.
    return VariantText(c.scalar(S("SELECT %1 FROM 客訴資料 WHERE 單號 = ?").arg(S(column)), {number}));
}

inline int complaints(db::Connection& c) { return c.scalar(S("SELECT COUNT(*) FROM 客訴資料")).toInt(); }

} // namespace ct

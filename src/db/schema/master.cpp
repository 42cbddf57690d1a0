// Reference data: phrases, banks, staff.
#include "db/schema/areas.h"

namespace db::schema {

const std::vector<Table>& masterTables()
{
    static const std::vector<Table> tables = {
        {"片語資料",
         {{"代號", Kind::Text, 6, kRequired}, {"類別", Kind::Text, 20, kRequired}, {"內容", Kind::Text, 50},
          {"備註", Kind::Text, 50}},
         {"代號"},
         {{{"類別"}}}},
        {"銀行資料",
         {{"銀行代號", Kind::Text, 4, kRequired}, {"銀行名稱", Kind::Text, 50, kRequired}, {"戶名", Kind::Text, 20},
          {"帳號", Kind::Text, 20}, {"聯絡電話", Kind::Text, 20}, {"傳真號碼", Kind::Text, 20},
          {"通訊地址", Kind::Text, 100}, {"會計科目代號", Kind::Text, 10}},
         {"銀行代號"}},
        {"人員資料",
         {{"人員代號", Kind::Text, 5, kRequired}, {"姓名", Kind::Text, 8}, {"部門", Kind::Text, 50},
          {"組別", Kind::Text, 10}, {"責任額", Kind::Real}, {"密碼", Kind::Text, 200}, {"確認密碼", Kind::Text, 200},
          {"身份證字號", Kind::Text, 18}, {"出生日期", Kind::Date, 7}, {"聯絡人", Kind::Text, 15},
          {"行動電話", Kind::Text, 20}, {"電話1", Kind::Text, 20}, {"電話2", Kind::Text, 20},
          {"到職日期", Kind::Date, 7}, {"離職日期", Kind::Date, 7}, {"加保日期", Kind::Date, 7},
          {"退保日期", Kind::Date, 7}, {"通訊地址", Kind::Text, 80}, {"EMAIL", Kind::Text, 80},
          {"管理者", Kind::Text, 1}},
         {"人員代號"},
         {{{"姓名"}}}},
        {"檢驗資料", {{"序號", Kind::AutoId}, {"業務員代號", Kind::Text, 5}, {"業務員", Kind::Text, 8}},
         {"序號"},
         {{{"業務員代號"}}}},
    };
    return tables;
}

std::vector<Migration> masterViews() { return {}; }

std::vector<Migration> master()
{
    return {
        {1, R"SQL(
CREATE TABLE 片語資料 (
  代號 TEXT NOT NULL, 類別 TEXT, 內容 TEXT, 備註 TEXT
);
CREATE UNIQUE INDEX 片語資料_代號 ON 片語資料 (代號);
CREATE INDEX 片語資料_類別 ON 片語資料 (類別);
CREATE TABLE 銀行資料 (
  銀行代號 TEXT NOT NULL, 銀行名稱 TEXT, 戶名 TEXT, 帳號 TEXT, 聯絡電話 TEXT, 傳真號碼 TEXT, 通訊地址 TEXT,
  會計科目代號 TEXT
);
CREATE UNIQUE INDEX 銀行資料_銀行代號 ON 銀行資料 (銀行代號);
CREATE TABLE 人員資料 (
  人員代號 TEXT NOT NULL, 姓名 TEXT, 部門 TEXT, 組別 TEXT, 責任額 REALNUM, 密碼 TEXT, 確認密碼 TEXT, 身份證字號 TEXT,
  出生日期 TEXT, 聯絡人 TEXT, 行動電話 TEXT, 電話1 TEXT, 電話2 TEXT, 到職日期 TEXT, 離職日期 TEXT, 加保日期 TEXT,
  退保日期 TEXT, 通訊地址 TEXT, EMAIL TEXT, 管理者 TEXT
);
CREATE UNIQUE INDEX 人員資料_人員代號 ON 人員資料 (人員代號);
CREATE INDEX 人員資料_姓名 ON 人員資料 (姓名);
CREATE TABLE 檢驗資料 (
  序號 AUTOID, 業務員代號 TEXT, 業務員 TEXT
);
CREATE INDEX 檢驗資料_業務員代號 ON 檢驗資料 (業務員代號);
)SQL"},
    };
}

} // namespace db::schema

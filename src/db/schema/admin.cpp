// Users and rights, system settings, the company record.
#include "db/schema/areas.h"

namespace db::schema {

std::vector<Migration> admin()
{
    return {
        {1, R"SQL(
CREATE TABLE 使用者資料 (
  管理者 TEXT, 代號 TEXT NOT NULL, 姓名 TEXT, 密碼 TEXT,
  銷貨權限 TEXT, 進貨權限 TEXT, 紙品權限 TEXT, 生產權限 TEXT, 應收權限 TEXT, 應付權限 TEXT, 發票權限 TEXT,
  基本權限 TEXT, 績效權限 TEXT, 運送權限 TEXT, 銷售分析權限 TEXT, 客訴系統權限 TEXT, 電子發票權限 TEXT,
  會計權限 TEXT, 維護權限 TEXT
);
CREATE UNIQUE INDEX 使用者資料_代號 ON 使用者資料 (代號);
CREATE TABLE 使用者資料明細 (
  代號 TEXT NOT NULL,
  銷貨 TEXT, 進貨 TEXT, 紙品 TEXT, 生產 TEXT, 應收 TEXT, 應付 TEXT, 發票 TEXT, 基本 TEXT, 績效 TEXT, 運送 TEXT,
  銷售分析 TEXT, 客訴系統 TEXT, 電子發票 TEXT, 會計 TEXT, 維護 TEXT,
  銷貨細部 TEXT, 進貨細部 TEXT, 紙品細部 TEXT, 生產細部 TEXT, 應收細部 TEXT, 應付細部 TEXT, 發票細部 TEXT,
  基本細部 TEXT, 績效細部 TEXT, 運送細部 TEXT, 銷售分析細部 TEXT, 客訴系統細部 TEXT, 電子發票細部 TEXT,
  會計細部 TEXT, 維護細部 TEXT
);
CREATE UNIQUE INDEX 使用者資料明細_代號 ON 使用者資料明細 (代號);
)SQL"},
    };
}

} // namespace db::schema

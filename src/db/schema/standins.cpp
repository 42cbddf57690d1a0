#include "db/schema/standins.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Table.h"

namespace db::schema {

namespace {

// The columns the views read, and those that code of areas already built writes (the staff code
// cascade); kinds as the owning areas keep them.
const std::vector<Table>& standIns()
{
    static const std::vector<Table> tables = {
        {"紙品資料",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"長", Kind::Real}, {"寬", Kind::Real},
          {"廠牌", Kind::Text, 20}, {"規格單位", Kind::Text, 4}, {"計價單位", Kind::Text, 4}, {"基重", Kind::Real},
          {"令重", Kind::Real}, {"重量", Kind::Real}, {"庫存數量", Kind::Real}, {"進貨牌價", Kind::Money},
          {"銷貨牌價", Kind::Money}, {"絲向", Kind::Text, 20}, {"每束張數", Kind::Real}, {"類別代號", Kind::Text, 10},
          {"類別", Kind::Text, 20}}},
        {"紙品倉別", {{"紙品代號", Kind::Text, 19}, {"倉別", Kind::Text, 20}, {"庫存數量", Kind::Real}}},
        {"客戶資料",
         {{"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 20}, {"客戶全銜", Kind::Text, 60},
          {"聯絡人", Kind::Text, 20}, {"電話1", Kind::Text, 20}, {"業務員代號", Kind::Text, 5},
          {"業務員名稱", Kind::Text, 8}}},
        {"銷貨資料",
         {{"銷貨單號", Kind::Text, 10}, {"銷貨日期", Kind::Date, 7}, {"單別", Kind::Text, 4}, {"客戶代號", Kind::Text, 10},
          {"倉別", Kind::Text, 20}, {"廠商簡稱", Kind::Text, 20}, {"業務員代號", Kind::Text, 5},
          {"業務員名稱", Kind::Text, 8}, {"鍵機人員代號", Kind::Text, 5}, {"鍵機人員", Kind::Text, 8}}},
        {"銷貨明細",
         {{"銷貨單號", Kind::Text, 10}, {"序", Kind::Integer}, {"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16},
          {"廠牌", Kind::Text, 20}, {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real},
          {"單位", Kind::Text, 4}, {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"單價", Kind::Money},
          {"小計", Kind::Money}, {"說明", Kind::Text, 50}}},
        {"銷貨扣庫存記錄",
         {{"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer}, {"序", Kind::Integer}, {"單別", Kind::Text, 4},
          {"日期", Kind::Date, 7}, {"時間", Kind::Text, 8}, {"紙品代號", Kind::Text, 19}, {"單位", Kind::Text, 4},
          {"倉別", Kind::Text, 20}, {"令", Kind::Real}, {"張", Kind::Real}, {"數量", Kind::Real}}},
        {"銷貨出庫資料",
         {{"出庫單號", Kind::Text, 10}, {"出庫日期", Kind::Date, 7}, {"客戶代號", Kind::Text, 10},
          {"客戶簡稱", Kind::Text, 20}}},
        {"銷貨出庫明細",
         {{"銷貨單號", Kind::Text, 10}, {"銷貨序", Kind::Integer}, {"單別", Kind::Text, 4}, {"紙品代號", Kind::Text, 19},
          {"紙品名稱", Kind::Text, 16}, {"基重", Kind::Real}, {"長", Kind::Real}, {"寬", Kind::Real}, {"令重", Kind::Real},
          {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real}, {"磅價", Kind::Money}, {"單價", Kind::Money},
          {"單位", Kind::Text, 4}, {"計價單位", Kind::Text, 4}, {"小計", Kind::Money}, {"序", Kind::Integer},
          {"出庫單號", Kind::Text, 10}}},
        {"進貨資料",
         {{"進貨單號", Kind::Text, 10}, {"進貨日期", Kind::Date, 7}, {"單別", Kind::Text, 4}, {"廠商代號", Kind::Text, 10},
          {"廠商簡稱", Kind::Text, 20}, {"銷貨單號", Kind::Text, 10}, {"鍵機人員代號", Kind::Text, 5},
          {"鍵機人員", Kind::Text, 8}}},
        {"進貨明細",
         {{"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"基重", Kind::Real}, {"長", Kind::Real},
          {"寬", Kind::Real}, {"單位", Kind::Text, 4}, {"令", Kind::Real}, {"張", Kind::Real}, {"令數", Kind::Real},
          {"計價單位", Kind::Text, 4}, {"單價", Kind::Money}, {"小計", Kind::Money}, {"說明", Kind::Text, 50},
          {"序", Kind::Integer}, {"進貨單號", Kind::Text, 10}}},
        {"進貨加庫存記錄",
         {{"進貨單號", Kind::Text, 10}, {"紙品代號", Kind::Text, 19}, {"紙品名稱", Kind::Text, 16}, {"進貨序", Kind::Integer},
          {"日期", Kind::Date, 7}, {"單位", Kind::Text, 4}, {"倉別", Kind::Text, 20}, {"時間", Kind::Text, 8},
          {"單別", Kind::Text, 4}, {"序", Kind::Integer}, {"數量", Kind::Real}}},
        {"進料入庫資料", {{"入庫單號", Kind::Text, 10}, {"入庫日期", Kind::Date, 7}}},
        {"進料入庫明細",
         {{"進貨單號", Kind::Text, 10}, {"進貨序", Kind::Integer}, {"單別", Kind::Text, 4}, {"紙品代號", Kind::Text, 19},
          {"紙品名稱", Kind::Text, 16}, {"令數", Kind::Real}, {"磅價", Kind::Money}, {"單價", Kind::Money},
          {"小計", Kind::Money}, {"序", Kind::Integer}, {"入庫單號", Kind::Text, 10}}},
    };
    return tables;
}

} // namespace

void createUndescribedStandIns(Connection& c)
{
    for (const Table& t : standIns()) {
        if (findTable(t.qname()) || c.hasTable(t.qname())) continue;
        for (const QString& stmt : tableDdl(t, c.engine())) c.execScript(stmt);
    }
}

} // namespace db::schema

// Price agreements, price lists by pricing unit, surcharges, bulk price adjustment.
#include "db/schema/areas.h"

namespace db::schema {

namespace {

// The party price lists: one row per party and product, prices as numbers, 日期 the day the prices apply from.
// A work table of the same layout goes with each (no key, emptied by conversion).
struct PriceFamily {
    const char* customer;
    const char* vendor;
    std::vector<Column> prices;
};

const std::vector<PriceFamily>& priceFamilies()
{
    static const std::vector<PriceFamily> families = {
        {"客戶牌價明細", "廠商牌價明細", {{"磅價", Kind::Money}, {"令價", Kind::Money}}},
        {"客戶牌價明細_令", "廠商牌價明細_令",
         {{"折扣前令價", Kind::Money}, {"折扣", Kind::Real}, {"折扣後令價", Kind::Money}}},
        {"客戶牌價明細_張", "廠商牌價明細_張",
         {{"折扣前張價", Kind::Money}, {"折扣", Kind::Real}, {"折扣後張價", Kind::Money}}},
        {"客戶牌價明細_其它", "廠商牌價明細_其它", {{"單價", Kind::Money}}},
    };
    return families;
}

const char* const kWorkNames[][2] = {
    {"客戶牌價明細_tmp", "廠商牌價明細_tmp"},
    {"客戶牌價明細_令_tmp", "廠商牌價明細_令_tmp"},
    {"客戶牌價明細_張_tmp", "廠商牌價明細_張_tmp"},
    {"客戶牌價明細_其它_tmp", "廠商牌價明細_其它_tmp"},
};

std::vector<Column> priceListColumns(const char* party, const std::vector<Column>& prices, bool keyed)
{
    std::vector<Column> cols = {{party, Kind::Text, 10, keyed}, {"紙品代號", Kind::Text, 19, keyed}};
    cols.insert(cols.end(), prices.begin(), prices.end());
    cols.push_back({"日期", Kind::Date, 7});
    return cols;
}

std::vector<Table> buildTables()
{
    std::vector<Table> t = {
        {"客戶價格資料",
         {{"流水單號", Kind::Text, 10, kRequired}, {"客戶代號", Kind::Text, 10}, {"客戶簡稱", Kind::Text, 20},
          {"有效日期1", Kind::Date, 7}, {"有效日期2", Kind::Date, 7}},
         {"流水單號"},
         {{{"客戶代號"}}}},
        {"廠商價格資料",
         {{"流水單號", Kind::Text, 10, kRequired}, {"廠商代號", Kind::Text, 10}, {"廠商簡稱", Kind::Text, 15},
          {"有效日期1", Kind::Date, 7}, {"有效日期2", Kind::Date, 7}},
         {"流水單號"},
         {{{"廠商代號"}}}},
    };
    for (const char* lines : {"客戶價格明細", "廠商價格明細"}) {
        t.push_back({lines,
                     {{"流水單號", Kind::Text, 10, kRequired}, {"序", Kind::Integer, 0, kRequired},
                      {"紙品代號", Kind::Text, 19}, {"價格", Kind::Money}, {"廠牌", Kind::Text, 6}, {"機別", Kind::Text, 10},
                      {"紙品名稱", Kind::Text, 16}, {"每磅單價", Kind::Money}, {"備註", Kind::Text, 50}},
                     {"流水單號", "序"},
                     {{{"紙品代號"}}},
                     false});
    }
    int i = 0;
    for (const PriceFamily& f : priceFamilies()) {
        t.push_back({f.customer, priceListColumns("客戶代號", f.prices, kRequired), {"客戶代號", "紙品代號"}, {{{"紙品代號"}}}});
        t.push_back({f.vendor, priceListColumns("廠商代號", f.prices, kRequired), {"廠商代號", "紙品代號"}, {{{"紙品代號"}}}});
        t.push_back({kWorkNames[i][0], priceListColumns("客戶代號", f.prices, false)});
        t.push_back({kWorkNames[i][1], priceListColumns("廠商代號", f.prices, false)});
        ++i;
    }
    // Work tables of the product list prices per ream and per sheet.
    t.push_back({"紙品牌價明細_令_tmp",
                 {{"紙品代號", Kind::Text, 19}, {"折扣前令價", Kind::Money}, {"折扣", Kind::Real},
                  {"折扣後令價", Kind::Money}, {"日期", Kind::Date, 7}}});
    t.push_back({"紙品牌價明細_張_tmp",
                 {{"紙品代號", Kind::Text, 19}, {"折扣前張價", Kind::Money}, {"折扣", Kind::Real},
                  {"折扣後張價", Kind::Money}, {"日期", Kind::Date, 7}}});
    // Columns in the order the window loads them into its grid.
    t.push_back({"紙品銷貨牌價",
                 {{"客戶代號", Kind::Text, 20, kRequired}, {"客戶簡稱", Kind::Text, 20}, {"銷貨牌價", Kind::Money},
                  {"銷貨日期", Kind::Date, 7}, {"紙品代號", Kind::Text, 19, kRequired}},
                 {"紙品代號", "客戶代號"},
                 {{{"客戶代號"}}}});
    // One row in use: the default surcharges of a sale line.
    t.push_back({"裁工加價資料",
                 {{"令價", Kind::Real}, {"磅價", Kind::Money}, {"小量加價", Kind::Real}, {"基本量", Kind::Real}}});
    return t;
}

} // namespace

const std::vector<Table>& pricingTables()
{
    static const std::vector<Table> tables = buildTables();
    return tables;
}

std::vector<Migration> pricing()
{
    return {
        {1, {}, [](Connection& c) {
             createTables(c, {"客戶價格資料", "廠商價格資料", "客戶價格明細", "廠商價格明細",
                              "客戶牌價明細", "廠商牌價明細", "客戶牌價明細_tmp", "廠商牌價明細_tmp",
                              "客戶牌價明細_令", "廠商牌價明細_令", "客戶牌價明細_令_tmp", "廠商牌價明細_令_tmp",
                              "客戶牌價明細_張", "廠商牌價明細_張", "客戶牌價明細_張_tmp", "廠商牌價明細_張_tmp",
                              "客戶牌價明細_其它", "廠商牌價明細_其它", "客戶牌價明細_其它_tmp", "廠商牌價明細_其它_tmp",
                              "紙品牌價明細_令_tmp", "紙品牌價明細_張_tmp", "紙品銷貨牌價", "裁工加價資料"});
         }},
        // The bulk adjustments rewrite the party price lists in place, none of whose indexes holds a
        // price: on the server each page keeps room for its rows' new versions, so that a rewritten
        // row stays on its page and its indexes are left alone (half the adjustment's write of them).
        {2, {}, [](Connection& c) {
             if (c.engine() != Engine::Postgres) return;
             for (const PriceFamily& f : priceFamilies())
                 c.execScript(QStringLiteral("ALTER TABLE %1 SET (fillfactor = 80);\nALTER TABLE %2 SET (fillfactor = 80)")
                                  .arg(QString::fromUtf8(f.customer), QString::fromUtf8(f.vendor)));
         }},
    };
}

std::vector<Migration> pricingViews()
{
    return {
        // Latest day each product was delivered to a customer (sales and consignment deliveries).
        {1, {}, [](Connection& c) {
             replaceView(c, "紙品近期交貨日", QStringLiteral(R"SQL(
SELECT m.紙品代號, MAX(h.銷貨日期) AS 近期交貨日
FROM 銷貨明細 m JOIN 銷貨資料 h ON h.銷貨單號 = m.銷貨單號
WHERE h.單別 IN ('銷貨', '寄出') AND COALESCE(m.紙品代號, '') <> '' AND COALESCE(h.銷貨日期, '') <> ''
GROUP BY m.紙品代號)SQL"));
         }},
    };
}

} // namespace db::schema

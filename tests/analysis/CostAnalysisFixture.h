#pragma once
// Priced sales lines for the cost analysis, with figures worked out by hand. Product A (category
// 01 模造) has two batches (newest 2 at 120, then 10 at 100), product B (02 銅版) none (list price 150).
//   S1 (銷貨, C1 東信, E1 王大明) 1131105: A 2令0張 400 (cost 240, margin 160, 40%)
//                                          A 4令250張 800 (cost 2×120 + 2×100 = 440, margin 360, 45%)
//   S2 (銷退, C2 大同, E2 李四)   1131106: A 250張 200 (cost 120, margin 80, 40%)
//   S3 (銷貨, C1 東信, E2 李四)   1131107: B 1,500包 400 (cost 300, margin 100, 25%)
// Over all: amount 1,800, cost 1,100, margin 700, rate 38.89.
#include "DbFixture.h"

namespace cost_fixture {

inline void Seed(db::Connection& c)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c, table, values); };
    row("紙品資料", {{"紙品代號", "A"}, {"紙品名稱", "道林"}, {"進貨牌價", "50"}, {"類別", "模造"}, {"類別代號", "01"}, {"廠牌", "永豐"}});
    row("紙品資料", {{"紙品代號", "B"}, {"紙品名稱", "銅版"}, {"進貨牌價", "150"}, {"類別", "銅版"}, {"類別代號", "02"}});
    for (const auto& [no, date, reams, amount] : {std::tuple{"R1", "1131101", "10", "1000"}, {"R2", "1131120", "2", "240"}}) {
        row("進料入庫資料", {{"入庫單號", no}, {"入庫日期", date}});
        row("進料入庫明細", {{"入庫單號", no}, {"序", 1}, {"單別", "進貨"}, {"紙品代號", "A"}, {"令數", reams}, {"小計", amount},
                             {"單價", "1"}, {"進貨單號", ""}});
    }
    for (const auto& [code, name] : {std::pair{"C1", "東信"}, {"C2", "大同"}}) row("客戶資料", {{"客戶代號", code}, {"客戶簡稱", name}});
    const std::tuple<const char*, const char*, const char*, const char*, const char*, const char*> sales[] = {
        {"S1", "1131105", "銷貨", "C1", "E1", "王大明"}, {"S2", "1131106", "銷退", "C2", "E2", "李四"}, {"S3", "1131107", "銷貨", "C1", "E2", "李四"}};
    for (const auto& [no, date, kind, customer, salesman, name] : sales) {
        row("銷貨資料", {{"銷貨單號", no}, {"銷貨日期", date}, {"單別", kind}, {"客戶代號", customer}, {"業務員代號", salesman},
                         {"業務員名稱", name}});
        row("銷貨出庫資料", {{"出庫單號", QStringLiteral("O") + QString::fromUtf8(no)}, {"出庫日期", "1131130"}, {"客戶代號", customer}});
    }
    struct Line {
        const char *sale, *kind, *code;
        int seq;
        const char *reams, *amount, *unit, *r, *s, *price;
    };
    const Line lines[] = {{"S1", "銷貨", "A", 1, "2", "400", "令", "2", "0", "200"},
                          {"S1", "銷貨", "A", 2, "4", "800", "令", "4", "250", "200"},
                          {"S2", "銷退", "A", 1, "1", "200", "張", "0", "250", "0"},
                          {"S3", "銷貨", "B", 1, "2", "400", "包", "0", "1500", "200"}};
    for (const Line& l : lines)
        row("銷貨出庫明細", {{"出庫單號", QStringLiteral("O") + QString::fromUtf8(l.sale)}, {"序", l.seq}, {"銷貨單號", l.sale},
                             {"銷貨序", l.seq}, {"單別", l.kind}, {"紙品代號", l.code},
                             {"紙品名稱", QString::fromUtf8(l.code) == QStringLiteral("A") ? QStringLiteral("道林") : QStringLiteral("銅版")}, {"令數", l.reams}, {"小計", l.amount},
                             {"單位", l.unit}, {"令", l.r}, {"張", l.s}, {"單價", l.price}, {"磅價", "0"}});
}

// Margins of amounts near their costs, one sale S1 (C1 東信, 1131105) at the products' list prices:
// P1 3 reams 3 at 0.9 (margin 0.3, 10%), P2 7 reams 8.2 at 1.1 (margin 0.5, 6.1%), P3 1 ream 2.9 at
// 2.61 (margin 0.29, 10%). In binary 3 less 0.9 x 3 is just below 0.3 (a rate of 9.99999999999999),
// 8.2 less 1.1 x 7 just below 0.5, and 0.29 of 2.9 divides to just below 10.
inline void SeedNearTerms(db::Connection& c)
{
    auto row = [&](const char* table, const std::vector<std::pair<QString, QVariant>>& values) { test::InsertRow(c, table, values); };
    row("客戶資料", {{"客戶代號", "C1"}, {"客戶簡稱", "東信"}});
    row("銷貨資料", {{"銷貨單號", "S1"}, {"銷貨日期", "1131105"}, {"單別", "銷貨"}, {"客戶代號", "C1"}});
    row("銷貨出庫資料", {{"出庫單號", "O1"}, {"出庫日期", "1131105"}, {"客戶代號", "C1"}});
    const std::tuple<const char*, const char*, const char*, const char*> lines[] = {
        {"P1", "0.9", "3", "3"}, {"P2", "1.1", "7", "8.2"}, {"P3", "2.61", "1", "2.9"}};
    int seq = 0;
    for (const auto& [code, cost, reams, amount] : lines) {
        row("紙品資料", {{"紙品代號", code}, {"紙品名稱", "道林"}, {"進貨牌價", cost}, {"類別代號", "01"}, {"類別", "模造"}});
        ++seq;
        row("銷貨出庫明細", {{"出庫單號", "O1"}, {"序", seq}, {"銷貨單號", "S1"}, {"銷貨序", seq}, {"單別", "銷貨"}, {"紙品代號", code},
                             {"紙品名稱", "道林"}, {"令數", reams}, {"小計", amount}, {"單位", "令"}, {"令", reams}, {"張", "0"},
                             {"單價", "1"}, {"磅價", "0"}});
    }
}

} // namespace cost_fixture

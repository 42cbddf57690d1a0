#include "sales/rpt送貨單.h"
#include "report/LayoutRegistry.h"

namespace sales {

namespace {

// Vertical rules at `xs` from y1 to y2 and horizontal ones at `ys` from x1 to x2. A rule must lie
// inside its band to print: the row rule of a 320-twip row stands at 315.
std::vector<NoteRule> noteRules(std::initializer_list<int> xs, int y1, int y2, std::initializer_list<int> ys, int x1, int x2)
{
    std::vector<NoteRule> rules;
    for (int y : ys) rules.push_back({x1, y, x2, y});
    for (int x : xs) rules.push_back({x, y1, x, y2});
    return rules;
}

// The column captions of the plain notes: names, then (left, width) per caption, at one top.
std::vector<NoteBox> noteHeadings(int top, int height, std::initializer_list<NoteBox> boxes)
{
    std::vector<NoteBox> out;
    for (NoteBox b : boxes) {
        b.top = top;
        b.height = height;
        b.style |= kCentred;
        out.push_back(b);
    }
    return out;
}

std::vector<NoteBox> joinBoxes(std::vector<NoteBox> a, const std::vector<NoteBox>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ------------------------------------------------------------------ plain paper

const NoteLayoutSpec& plainNote()
{
    static const NoteLayoutSpec s{
        .name = "rpt送貨單_xp", .headerHeight = 1575, .rowHeight = 410, .lastRowHeight = 1620,
        .header = joinBoxes({{"txt公司名稱", 90, 90, 10890, 540, 18, kKai | kCentred},
                        {"lbl單別", 4410, 90, 2250, 540, 18, kKai | kCentred, ""},
                        {"Label5", 180, 645, 1170, 270, 11, 0, "倉　　別："},
                        {"fld倉別", 1350, 645, 3510, 270, 11},
                        {"Label8", 180, 915, 1170, 270, 11, 0, "客戶名稱："},
                        {"fld客戶名稱", 1350, 885, 6450, 315, 12},
                        {"Label7", 8115, 375, 1170, 270, 11, 0, "銷貨單號："},
                        {"fld銷貨單號", 9285, 345, 1730, 315, 12},
                        {"Label11", 8115, 645, 1170, 270, 11, 0, "銷貨日期："},
                        {"fld銷貨日期", 9285, 615, 1730, 315, 12},
                        {"Label12", 8115, 915, 1170, 270, 11, 0, "總  噸  數："},
                        {"fld總噸數", 9285, 885, 1730, 315, 12},
                        {"Label6", 8370, 0, 900, 270, 10, kHidden, "頁　　次:"},
                        {"fld頁次", 9270, 0, 900, 285, 10, kHidden}},
                       noteHeadings(1290, 270,
                                {{"Label14", 90, 0, 1065, 0, 11, 0, "廠  牌"},
                                 {"Label19", 1170, 0, 1830, 0, 11, 0, "紙   品   名   稱"},
                                 {"Label20", 3015, 0, 600, 0, 11, 0, "基 重"},
                                 {"Label21", 3615, 0, 1800, 0, 11, 0, "規　　　格"},
                                 {"Label45", 5430, 0, 600, 0, 11, 0, "令 重"},
                                 {"Label39", 6030, 0, 1620, 0, 11, 0, "數　     量"},
                                 {"Label49", 7635, 0, 1230, 0, 11, 0, "包裝方式"},
                                 {"Label41", 8880, 0, 2115, 0, 11, 0, "說　　        　明"}})),
        .detail = {{"fld廠牌", 90, 90, 1080, 270, 11, kCentred},
                   {"fld紙品名稱", 1170, 90, 1845, 270},
                   {"fld基重", 3015, 90, 600, 270, 11, kCentred},
                   {"fld規格", 3615, 90, 1800, 270, 11, kCentred},
                   {"fld令重", 5430, 90, 600, 270, 11, kCentred},
                   {"fld數量", 6030, 90, 1620, 270, 11, kCentred},
                   {"fld包裝方式", 7635, 90, 1230, 270, 11, kCentred},
                   {"fld說明", 8895, 90, 2100, 270},
                   {"Label33", 180, 465, 1170, 270, 11, kCentred, "送貨地址："},
                   {"fld廠商", 1350, 465, 1110, 270, 11.5},
                   {"fld送貨地址", 2490, 465, 5250, 270},
                   {"Label26", 8130, 465, 1080, 270, 11, 0, "電話："},
                   {"fld送貨電話", 8835, 465, 2160, 270},
                   {"Label43", 180, 735, 1170, 270, 11, kCentred, "備　　註："},
                   {"fld備註1", 1350, 735, 5250, 270},
                   {"fld備註2", 1350, 1005, 5250, 270},
                   {"fld備註3", 1350, 1275, 5250, 270},
                   {"Label27", 8130, 735, 915, 270, 11, kCentred, "簽收人："},
                   {"fld令", 7515, 1155, 900, 270, 11, kHidden},
                   {"fld張", 8535, 1155, 540, 270, 11, kHidden}},
        .headerRules = noteRules({90, 1155, 3000, 3600, 5415, 6030, 7635, 8865, 10995}, 1215, 1650, {1215, 1560}, 90, 10995),
        .detailRules = noteRules({90, 1155, 3000, 3600, 5415, 6030, 7635, 8865, 10995}, 0, 405, {405}, 90, 10995),
    };
    return s;
}

const NoteLayoutSpec& plainNote2()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = plainNote();
        n.name = "rpt送貨單1_xp";
        n.header = joinBoxes({{"txt公司名稱", 90, 90, 10890, 540, 18, kKai | kCentred},
                         {"lbl單別", 4410, 90, 2250, 540, 18, kKai | kCentred, ""},
                         {"Label8", 180, 915, 1170, 270, 11, 0, "客戶名稱："},
                         {"fld客戶名稱", 1350, 885, 6450, 315, 12},
                         {"Label7", 8115, 645, 1170, 270, 11, 0, "銷貨單號："},
                         {"fld銷貨單號", 9285, 660, 1725, 315, 12},
                         {"Label11", 8115, 915, 1170, 270, 11, 0, "銷貨日期："},
                         {"fld銷貨日期", 9285, 885, 1725, 315, 12},
                         {"Label6", 8370, 0, 900, 270, 10, kHidden, "頁　　次:"},
                         {"fld頁次", 9270, 0, 900, 285, 10, kHidden}},
                        noteHeadings(1290, 270,
                                 {{"Label14", 90, 0, 1065, 0, 11, 0, "廠  牌"},
                                  {"Label19", 1170, 0, 2280, 0, 11, 0, "紙   品   名   稱"},
                                  {"Label20", 3480, 0, 600, 0, 11, 0, "基 重"},
                                  {"Label21", 4080, 0, 1800, 0, 11, 0, "規　　　格"},
                                  {"Label45", 5895, 0, 600, 0, 11, 0, "令 重"},
                                  {"Label39", 6495, 0, 1620, 0, 11, 0, "數　     量"},
                                  {"Label41", 8115, 0, 2880, 0, 11, 0, "說　　        　明"}}));
        n.detail = {{"fld廠牌", 90, 90, 1080, 270, 11, kCentred},
                    {"fld紙品名稱", 1170, 90, 2280, 270},
                    {"fld基重", 3480, 90, 600, 270, 11, kCentred},
                    {"fld規格", 4080, 90, 1800, 270, 11, kCentred},
                    {"fld令重", 5895, 90, 600, 270, 11, kCentred},
                    {"fld數量", 6495, 90, 1620, 270, 11, kCentred},
                    {"fld說明", 8145, 90, 2850, 270}};
        for (const NoteBox& b : plainNote().detail)
            if (b.top >= 465) n.detail.push_back(b);   // the note-end block as on 送貨單1
        n.headerRules = noteRules({90, 1155, 3465, 4065, 5880, 6495, 8100, 10995}, 1215, 1650, {1215, 1560}, 90, 10995);
        n.detailRules = noteRules({90, 1155, 3465, 4065, 5880, 6495, 8100, 10995}, 0, 405, {405}, 90, 10995);
        return n;
    }();
    return s;
}

const NoteLayoutSpec& olderNote()
{
    static const NoteLayoutSpec s{
        .name = "rpt送貨單", .headerHeight = 1575, .rowHeight = 320, .lastRowHeight = 1470, .rightMargin = 400,
        .size = SizeStyle::Plain, .warehouse = WarehouseStyle::Plain,
        .header = joinBoxes({{"txt公司名稱", 90, 90, 10890, 540, 18, kKai | kCentred},
                        {"lbl單別", 4410, 90, 2250, 540, 18, kKai | kCentred, "銷 貨 單"},
                        {"Label7", 8205, 375, 1170, 270, 11, 0, "銷貨單號："},
                        {"fld銷貨單號", 9285, 345, 1530, 315, 12},
                        {"Label5", 8205, 645, 1170, 270, 11, 0, "銷貨日期："},
                        {"fld銷貨日期", 9285, 615, 1710, 315, 12},
                        {"Label6", 180, 645, 1170, 270, 11, 0, "倉       別："},
                        {"fld倉別", 1260, 645, 1680, 270, 11},
                        {"Label8", 180, 915, 1170, 270, 11, 0, "客戶名稱："},
                        {"fld客戶名稱", 1260, 885, 6450, 315, 12},
                        {"Label47", 8205, 915, 1170, 270, 11, 0, "總  噸  數："},
                        {"fld總噸數", 9285, 885, 1710, 315, 12},
                        {"Label50", 8205, 0, 1170, 270, 11, kHidden, "頁       次："},
                        {"fld頁次", 9285, 0, 900, 285, 11, kHidden}},
                       noteHeadings(1260, 285,
                                {{"Label14", 90, 0, 1065, 0, 11, 0, "廠  牌"},
                                 {"Label19", 1170, 0, 1830, 0, 11, 0, "紙   品   名   稱"},
                                 {"Label20", 3000, 0, 705, 0, 11, 0, "基  重"},
                                 {"Label21", 3675, 0, 1560, 0, 11, 0, "規　　格"},
                                 {"Label45", 5235, 0, 735, 0, 11, 0, "令  重"},
                                 {"Label39", 5955, 0, 1620, 0, 11, 0, "數　　    量"},
                                 {"Label49", 7560, 0, 1230, 0, 11, 0, "包裝方式"},
                                 {"Label41", 8805, 0, 2190, 0, 11, 0, "說　　        　明"}})),
        .detail = {{"fld廠牌", 90, 15, 1080, 285}, {"fld紙品名稱", 1170, 15, 1845, 285},
                   {"fld基重", 3000, 15, 675, 285},  {"fld規格", 3675, 15, 1560, 285},
                   {"fld令重", 5235, 15, 735, 285},  {"fld數量", 5955, 15, 1620, 285},
                   {"fld包裝方式", 7560, 15, 1230, 285}, {"fld說明", 8835, 15, 2160, 285},
                   {"Label9", 180, 360, 1170, 270, 11, 0, "送貨地址："},
                   {"fld廠商", 1260, 360, 1110, 270},
                   {"fld送貨地址", 2400, 360, 5250, 270},
                   {"Label51", 8130, 360, 705, 270, 11, 0, "電話："},
                   {"fld送貨電話", 8835, 360, 2160, 270},
                   {"Label46", 180, 630, 1170, 270, 11, 0, "備　　註："},
                   {"fld備註1", 1260, 630, 6390, 270},
                   {"Label48", 8130, 630, 915, 270, 11, 0, "簽收人："},
                   {"fld備註2", 1260, 900, 6390, 270},
                   {"fld備註3", 1260, 1170, 6390, 270},
                   {"fld令", 7515, 1050, 900, 270, 11, kHidden},
                   {"fld張", 8535, 1050, 540, 270, 11, kHidden}},
        .headerRules = noteRules({90, 1155, 3000, 3675, 5235, 5955, 7560, 8790, 10995}, 1215, 1650, {1215, 1560}, 90, 10995),
        .detailRules = noteRules({90, 1155, 3000, 3675, 5235, 5955, 7560, 8790, 10995}, 0, 320, {315}, 90, 10995),
    };
    return s;
}

// ------------------------------------------------------------------ actual outbound

const NoteLayoutSpec& outboundNote()
{
    static const NoteLayoutSpec s{
        .name = "rpt送貨單_出庫_xp", .headerHeight = 1755, .rowHeight = 410, .lastRowHeight = 990,
        .thirdLetterTop = 300, .titles = NoteTitles::ActualOutbound, .warehouse = WarehouseStyle::EmptyOnFiller,
        .brandMark = false,
        .header = joinBoxes({{"txt公司名稱", 90, 90, 10890, 540, 18, kKai | kCentred},
                        {"lbl單別", 4410, 90, 2250, 540, 18, kKai | kCentred, ""},
                        {"Label7", 180, 555, 1170, 270, 11, 0, "銷貨單號："},
                        {"fld銷貨單號", 1350, 510, 1725, 315, 12},
                        {"Label5", 8115, 555, 1170, 270, 11, 0, "請款年月："},
                        {"fld請款年月", 9285, 555, 1680, 270, 11},
                        {"Label8", 180, 825, 1170, 270, 11, 0, "客戶名稱："},
                        {"fld客戶名稱", 1350, 795, 6750, 315, 12},
                        {"Label11", 8115, 825, 1170, 270, 11, 0, "銷貨日期："},
                        {"fld銷貨日期", 9285, 795, 1725, 315, 12},
                        {"Label43", 180, 1095, 1170, 270, 11, kCentred, "備　　註："},
                        {"fld備註1", 1350, 1095, 6750, 270, 11},
                        {"Label12", 8115, 1095, 1170, 270, 11, 0, "總  噸  數："},
                        {"fld總噸數", 9285, 1065, 1725, 315, 12},
                        {"Label6", 8370, 0, 900, 270, 10, kHidden, "頁　　次:"},
                        {"fld頁次", 9270, 0, 900, 285, 10, kHidden}},
                       noteHeadings(1470, 270,
                                {{"Label14", 90, 0, 1065, 0, 11, 0, "廠  牌"},
                                 {"Label19", 1170, 0, 2100, 0, 11, 0, "紙   品   名   稱"},
                                 {"Label20", 3270, 0, 660, 0, 11, 0, "基  重"},
                                 {"Label21", 3945, 0, 2085, 0, 11, 0, "規　　　　格"},
                                 {"Label45", 6030, 0, 660, 0, 11, 0, "令  重"},
                                 {"Label39", 6705, 0, 1620, 0, 11, 0, "數　     量"},
                                 {"Label41", 8310, 0, 2250, 0, 11, 0, "說　　  明"},
                                 {"Label42", 10545, 0, 435, 0, 11, 0, "倉"}})),
        .detail = {{"fld廠牌", 90, 90, 1080, 270, 11, kCentred},
                   {"fld紙品名稱", 1170, 90, 2100, 270},
                   {"fld基重", 3270, 90, 660, 270, 11, kCentred},
                   {"fld規格", 3945, 90, 2085, 270, 11, kCentred},
                   {"fld令重", 6030, 90, 660, 270, 11, kCentred},
                   {"fld數量", 6705, 90, 1620, 270, 11, kCentred},
                   {"fld說明", 8385, 90, 2160, 270},
                   {"fld倉別", 10545, 90, 435, 270, 11, kCentred},
                   {"Label33", 180, 450, 1170, 270, 11, kCentred, "送貨地址："},
                   {"fld廠商", 1350, 450, 1110, 270},
                   {"fld送貨地址", 2490, 450, 5250, 270},
                   {"Label27", 8130, 630, 915, 270, 11, kCentred, "簽收人："},
                   {"Label26", 180, 720, 1080, 270, 11, 0, "電話："},
                   {"fld送貨電話", 915, 720, 4695, 270},
                   {"fld令", 5985, 630, 900, 270, 11, kHidden},
                   {"fld張", 7005, 630, 540, 270, 11, kHidden}},
        .headerRules = noteRules({90, 1155, 3270, 3930, 6030, 6690, 8310, 10545, 10995}, 1395, 1830, {1395, 1740}, 90, 10995),
        .detailRules = noteRules({90, 1155, 3270, 3930, 6030, 6690, 8310, 10545, 10995}, 0, 405, {405}, 90, 10995),
    };
    return s;
}

const NoteLayoutSpec& outboundNote2()
{
    static const NoteLayoutSpec s{
        .name = "rpt送貨單_出庫1_xp", .headerHeight = 1575, .rowHeight = 320, .lastRowHeight = 1470,
        .titles = NoteTitles::ActualOutbound, .size = SizeStyle::Cut, .warehouse = WarehouseStyle::Plain,
        .brandMark = false,
        .header = joinBoxes({{"txt公司名稱", 90, 90, 10890, 540, 18, kKai | kCentred},
                        {"lbl單別", 4410, 90, 2250, 540, 18, kKai | kCentred, ""},
                        {"Label7", 8115, 375, 1170, 270, 11, 0, "銷貨單號："},
                        {"fld銷貨單號", 9285, 345, 1730, 315, 12},
                        {"Label5", 180, 645, 1170, 270, 11, 0, "倉　　別："},
                        {"fld倉別", 1350, 645, 1680, 270, 11.5},
                        {"Label11", 8115, 645, 1170, 270, 11, 0, "銷貨日期："},
                        {"fld銷貨日期", 9285, 615, 1730, 315, 12},
                        {"Label8", 180, 915, 1170, 270, 11, 0, "客戶名稱："},
                        {"fld客戶名稱", 1350, 885, 6450, 315, 12},
                        {"Label12", 8115, 915, 1170, 270, 11, 0, "總  噸  數："},
                        {"fld總噸數", 9285, 885, 1730, 315, 12},
                        {"Label6", 8370, 0, 900, 270, 10, kHidden, "頁　　次:"},
                        {"fld頁次", 9270, 0, 900, 285, 10, kHidden}},
                       noteHeadings(1290, 270,
                                {{"Label14", 90, 0, 1065, 0, 11, 0, "廠  牌"},
                                 {"Label19", 1170, 0, 2100, 0, 11, 0, "紙   品   名   稱"},
                                 {"Label20", 3270, 0, 780, 0, 11, 0, "基  重"},
                                 {"Label21", 4035, 0, 1890, 0, 11, 0, "規　　格"},
                                 {"Label45", 5925, 0, 765, 0, 11, 0, "令  重"},
                                 {"Label39", 6705, 0, 1620, 0, 11, 0, "數　     量"},
                                 {"Label41", 8310, 0, 2700, 0, 11, 0, "說　　        　明"}})),
        .detail = {{"fld廠牌", 90, 30, 1080, 270, 11, kCentred},
                   {"fld紙品名稱", 1170, 30, 2100, 270},
                   {"fld基重", 3270, 30, 780, 270, 11, kCentred},
                   {"fld規格", 4035, 30, 1890, 270, 11, kCentred},
                   {"fld令重", 5925, 30, 765, 270, 11, kCentred},
                   {"fld數量", 6705, 30, 1620, 270, 11, kCentred},
                   {"fld說明", 8385, 30, 2610, 270},
                   {"Label33", 180, 360, 1170, 270, 11, kCentred, "送貨地址："},
                   {"fld廠商", 1350, 360, 1110, 270},
                   {"fld送貨地址", 2490, 360, 5250, 270},
                   {"Label26", 8130, 360, 1080, 270, 11, 0, "電話："},
                   {"fld送貨電話", 8835, 360, 2160, 270},
                   {"Label43", 180, 630, 1170, 270, 11, kCentred, "備　　註："},
                   {"fld備註1", 1350, 630, 5250, 270},
                   {"Label27", 8130, 630, 915, 270, 11, kCentred, "簽收人："},
                   {"fld備註2", 1350, 900, 5250, 270},
                   {"fld備註3", 1350, 1170, 5250, 270},
                   {"fld令", 7515, 1050, 900, 270, 11, kHidden},
                   {"fld張", 8535, 1050, 540, 270, 11, kHidden}},
        .headerRules = noteRules({90, 1155, 3270, 4035, 5925, 6690, 8310, 10995}, 1215, 1650, {1215, 1560}, 90, 10995),
        .detailRules = noteRules({90, 1155, 3270, 4035, 5925, 6690, 8310, 10995}, 0, 320, {315}, 90, 10995),
    };
    return s;
}

const NoteLayoutSpec& olderOutboundNote()
{
    static const NoteLayoutSpec s{
        .name = "rpt送貨單_出庫", .headerHeight = 1560, .rowHeight = 320, .lastRowHeight = 1500, .rightMargin = 400,
        .titles = NoteTitles::ActualOutbound, .size = SizeStyle::Plain, .warehouse = WarehouseStyle::Plain,
        .brandMark = false,
        .header = joinBoxes({{"txt公司名稱", 90, 90, 10710, 540, 18, kKai | kCentred},
                        {"lbl單別", 4140, 90, 2610, 540, 18, kKai | kCentred, "實際出庫單"},
                        {"Label7", 7950, 375, 1170, 270, 11, 0, "銷貨單號："},
                        {"fld銷貨單號", 9030, 345, 1530, 315, 12},
                        {"Label6", 180, 645, 1170, 270, 11, 0, "倉       別："},
                        {"fld倉別", 1260, 645, 1695, 270, 11},
                        {"Label5", 7950, 645, 1170, 270, 11, 0, "銷貨日期："},
                        {"fld銷貨日期", 9030, 615, 1710, 315, 12},
                        {"Label8", 180, 915, 1170, 270, 11, 0, "客戶名稱："},
                        {"fld客戶名稱", 1260, 885, 6450, 315, 12},
                        {"Label47", 7950, 915, 1170, 270, 11, 0, "總  噸  數："},
                        {"fld總噸數", 9030, 885, 1710, 315, 12},
                        {"Label50", 7950, 0, 1080, 270, 11, kHidden, "頁       次："},
                        {"fld頁次", 9030, 0, 900, 285, 11, kHidden}},
                       noteHeadings(1260, 270,
                                {{"Label14", 90, 0, 900, 0, 11, 0, "廠　牌"},
                                 {"Label19", 990, 0, 2070, 0, 11, 0, "紙   品   名   稱"},
                                 {"Label20", 3060, 0, 780, 0, 11, 0, "基  重"},
                                 {"Label21", 3825, 0, 1890, 0, 11, 0, "規　　格"},
                                 {"Label45", 5715, 0, 765, 0, 11, 0, "令  重"},
                                 {"Label39", 6495, 0, 1605, 0, 11, 0, "數　　量"},
                                 {"Label41", 8100, 0, 2700, 0, 11, 0, "說　　　明"}})),
        .detail = {{"fld廠牌", 90, 15, 900, 270},     {"fld紙品名稱", 1035, 15, 2025, 270},
                   {"fld基重", 3060, 15, 780, 270},   {"fld規格", 3825, 15, 1890, 270},
                   {"fld令重", 5715, 15, 765, 270},   {"fld數量", 6495, 15, 1605, 270},
                   {"fld說明", 8175, 15, 2625, 270},
                   {"Label9", 180, 405, 1170, 270, 11, 0, "送貨地址："},
                   {"fld廠商", 1260, 405, 1110, 270},
                   {"fld送貨地址", 2400, 405, 5250, 270},
                   {"Label51", 8070, 405, 705, 270, 11, 0, "電話："},
                   {"fld送貨電話", 8775, 405, 2040, 270},
                   {"Label46", 180, 675, 1170, 270, 11, 0, "備　　註："},
                   {"fld備註1", 1260, 675, 6390, 270},
                   {"Label48", 8070, 675, 915, 270, 11, 0, "簽收人："},
                   {"fld備註2", 1260, 945, 6390, 270},
                   {"fld備註3", 1260, 1215, 6390, 270},
                   {"fld令", 7515, 1050, 900, 270, 11, kHidden},
                   {"fld張", 8535, 1050, 540, 270, 11, kHidden}},
        .headerRules = noteRules({90, 990, 3060, 3825, 5715, 6480, 8100, 10800}, 1215, 1665, {1215, 1545}, 90, 10800),
        .detailRules = noteRules({90, 990, 3060, 3825, 5715, 6480, 8100, 10800}, 0, 320, {315}, 90, 10800),
    };
    return s;
}

// ------------------------------------------------------------------ pre-printed forms

NoteLayoutSpec preprintedForm(const char* name, int header, int row, int last)
{
    NoteLayoutSpec s;
    s.name = name;
    s.paper = NotePaper::PrePrinted;
    s.headerHeight = header;
    s.rowHeight = row;
    s.lastRowHeight = last;
    s.titles = NoteTitles::None;
    s.size = SizeStyle::Cut;
    s.warehouse = WarehouseStyle::EmptyOnFiller;
    return s;
}

const NoteLayoutSpec& preprintedForm1()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = preprintedForm("rpt送貨單_套表_xp", 1395, 450, 1080);
        n.header = {{"fld銷貨單號", 1260, 90, 1730, 315, 12}, {"fld請款年月", 9270, 90, 1710, 315, 11},
                    {"fld客戶名稱", 1260, 360, 6750, 315, 12}, {"fld銷貨日期", 9270, 360, 1710, 315, 12},
                    {"fld備註1", 1260, 630, 6750, 315, 11}, {"fld總噸數", 9270, 630, 1710, 315, 12}};
        n.detail = {{"fld廠牌", 0, 90, 990, 270},      {"fld紙品名稱", 1080, 90, 1800, 270},
                    {"fld基重", 2880, 90, 720, 270},   {"fld規格", 3600, 90, 1620, 270},
                    {"fld令重", 5220, 90, 720, 270},   {"fld數量", 5940, 90, 1620, 270},
                    {"fld包裝方式", 7560, 90, 1260, 270}, {"fld說明", 8820, 90, 1710, 270},
                    {"fld倉別", 10530, 90, 450, 270},  {"fld廠商", 1260, 540, 1170, 270},
                    {"fld送貨地址", 2430, 540, 5490, 270}, {"fld送貨電話", 900, 810, 4500, 270}};
        return n;
    }();
    return s;
}

const NoteLayoutSpec& preprintedForm2()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = preprintedForm("rpt送貨單_套表1_xp", 1395, 450, 1080);
        n.customerCode = false;
        n.header = {{"fld客戶名稱", 1680, 360, 6750, 315, 12}, {"fld銷貨單號", 9630, 360, 1725, 315, 12},
                    {"fld客戶代號", 1680, 630, 6750, 315, 12}, {"fld頁次", 9630, 630, 900, 315, 11}};
        n.detail = {{"fld紙品代號", 90, 90, 1695, 345}, {"fld紙品名稱", 1800, 90, 2430, 345},
                    {"fld規格", 4260, 90, 1575, 345},   {"fld數量", 5850, 90, 1635, 345},
                    {"fld包裝方式", 7515, 90, 2160, 345}, {"fld說明", 9705, 90, 1875, 345},
                    {"fld廠商", 1260, 540, 1170, 270},  {"fld送貨地址", 2430, 540, 5490, 270}};
        return n;
    }();
    return s;
}

const NoteLayoutSpec& preprintedForm3()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = preprintedForm("rpt送貨單_套表2_xp", 1350, 480, 1080);
        n.customerCode = false;
        n.addressWithPhone = true;
        n.header = {{"fld銷貨單號", 1080, 180, 6750, 315, 12}, {"fld銷貨日期", 8460, 180, 1980, 315, 12},
                    {"fld客戶名稱", 1080, 450, 6750, 315, 12}};
        n.detail = {{"fld廠牌", 90, 90, 720, 345},     {"fld紙品名稱", 810, 90, 1800, 345},
                    {"fld基重", 2610, 90, 810, 345},   {"fld規格", 3420, 90, 2070, 345},
                    {"fld數量", 5490, 90, 1620, 345},  {"fld包裝方式", 7200, 90, 1710, 345},
                    {"fld說明", 9090, 90, 1890, 345},  {"fld廠商", 1170, 540, 1170, 270},
                    {"fld送貨地址", 2340, 540, 6300, 270}, {"fld總噸數", 9180, 540, 1180, 270, 12},
                    {"fld備註1", 1170, 810, 7470, 270}};
        return n;
    }();
    return s;
}

const NoteLayoutSpec& preprintedForm4()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = preprintedForm("rpt送貨單_套表3_xp", 1350, 480, 855);
        n.customerCode = false;
        n.addressWithPhone = true;
        n.brandChars = 2;
        n.header = {{"fld客戶代號", 1125, 180, 2985, 315, 12}, {"fld客戶名稱", 1125, 435, 3660, 315, 12},
                    {"txt年", 4905, 435, 480, 315, 12},        {"txt月", 5865, 435, 480, 315, 12},
                    {"txt日", 6810, 435, 480, 315, 12},        {"fld銷貨單號", 9690, 435, 1395, 315, 12}};
        n.detail = {{"fld廠牌", 90, 90, 615, 345},     {"fld基重", 690, 90, 810, 345},
                    {"fld紙品名稱", 1500, 90, 1740, 345}, {"fld規格", 3240, 90, 1560, 345},
                    {"fld令重", 4800, 90, 945, 345},   {"fld數量", 5745, 90, 2115, 345},
                    {"fld說明", 8040, 90, 2730, 345},  {"fld廠商", 780, 540, 1170, 270},
                    {"fld送貨地址", 1950, 540, 7245, 270},
                    {"Label12", 9765, 540, 945, 270, 11, 0, "總噸數："},
                    {"fld總噸數", 10710, 540, 975, 270}};
        return n;
    }();
    return s;
}

const NoteLayoutSpec& preprintedForm5()
{
    static const NoteLayoutSpec s = [] {
        NoteLayoutSpec n = preprintedForm("rpt送貨單_套表4_xp", 1245, 450, 1080);
        n.header = {{"fld客戶名稱", 1260, 30, 6015, 315, 12}, {"fld銷貨日期", 7680, 30, 1710, 315, 12},
                    {"fld單別", 1260, 270, 6015, 360, 12},   {"fld請款年月", 7680, 270, 1710, 315, 11},
                    {"fld備註1", 1260, 525, 6015, 315, 11}};
        n.detail = {{"fld廠牌", 330, 90, 660, 270},    {"fld基重", 1005, 90, 825, 270},
                    {"fld令重", 1845, 90, 795, 270},   {"fld紙品名稱", 2685, 90, 1590, 270},
                    {"fld規格", 4305, 90, 1335, 270},  {"fld單位", 5655, 90, 540, 270},
                    {"fld數量", 6225, 90, 1815, 270},  {"fld包裝方式", 8055, 90, 1725, 270},
                    {"fld倉別", 9870, 90, 570, 270},   {"fld重量", 10470, 90, 855, 270},
                    {"fld備註2", 1260, 570, 5280, 270}, {"fld總噸數", 7080, 795, 1320, 315, 12},
                    {"fld廠商", 1260, 855, 1170, 270}, {"fld送貨地址", 2340, 855, 4200, 270}};
        return n;
    }();
    return s;
}

} // namespace

std::unique_ptr<DeliveryNoteLayout> CreateDeliveryNoteLayout(int choice, const DeliveryNoteOptions& o)
{
    switch (choice) {
    case 0: return std::make_unique<rpt送貨單_套表_xp>(o);
    case 1: return std::make_unique<rpt送貨單_xp>(o);
    case 2: return std::make_unique<rpt送貨單_出庫_xp>(o);
    case 3: return std::make_unique<rpt送貨單_出庫1_xp>(o);
    case 4: return std::make_unique<rpt送貨單_套表1_xp>(o);
    case 5: return std::make_unique<rpt送貨單_套表2_xp>(o);
    case 6: return std::make_unique<rpt送貨單_套表3_xp>(o);
    case 7: return std::make_unique<rpt送貨單_套表4_xp>(o);
    case 8: return std::make_unique<rpt送貨單1_xp>(o);
    default: return nullptr;
    }
}

void RegisterDeliveryNoteLayouts()
{
    for (int choice = 0; choice <= 8; ++choice) {
        const QString name = CreateDeliveryNoteLayout(choice, {})->name();
        report::registerLayout(name, [choice] { return std::unique_ptr<report::Layout>(CreateDeliveryNoteLayout(choice, {})); });
    }
    report::registerLayout(QStringLiteral("rpt送貨單"), [] { return std::make_unique<rpt送貨單>(); });
    report::registerLayout(QStringLiteral("rpt送貨單_出庫"), [] { return std::make_unique<rpt送貨單_出庫>(); });
}

} // namespace sales

rpt送貨單_xp::rpt送貨單_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::plainNote(), o) {}
rpt送貨單1_xp::rpt送貨單1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::plainNote2(), o) {}
rpt送貨單_出庫_xp::rpt送貨單_出庫_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::outboundNote(), o) {}
rpt送貨單_出庫1_xp::rpt送貨單_出庫1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::outboundNote2(), o) {}
rpt送貨單_套表_xp::rpt送貨單_套表_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::preprintedForm1(), o) {}
rpt送貨單_套表1_xp::rpt送貨單_套表1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::preprintedForm2(), o) {}
rpt送貨單_套表2_xp::rpt送貨單_套表2_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::preprintedForm3(), o) {}
rpt送貨單_套表3_xp::rpt送貨單_套表3_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::preprintedForm4(), o) {}
rpt送貨單_套表4_xp::rpt送貨單_套表4_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::preprintedForm5(), o) {}
rpt送貨單::rpt送貨單(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::olderNote(), o) {}
rpt送貨單_出庫::rpt送貨單_出庫(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::olderOutboundNote(), o) {}

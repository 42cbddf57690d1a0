#include "sales/rpt送貨單.h"
#include "report/LayoutRegistry.h"
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sales {

namespace {

// ------------------------------------------------------------------ what the plain notes are made of

std::vector<NoteBox> joinBoxes(std::initializer_list<std::vector<NoteBox>> parts)
{
    std::vector<NoteBox> out;
    for (const std::vector<NoteBox>& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The letterhead field and the title label over it (filled by the letterhead rule). The title
// starts at its label's left edge; only the company's letterhead is centred.
std::vector<NoteBox> letterhead(const char* title = "", int width = 10890, int titleLeft = 4410, int titleWidth = 2250)
{
    return {{"txt公司名稱", 90, 90, width, 540, 18, kKai | kCentred}, {"lbl單別", titleLeft, 90, titleWidth, 540, 18, kKai, title}};
}

// A caption of the page header (11 points, 1170 wide) and the field beside it.
std::vector<NoteBox> captioned(const char* label, int left, int top, const char* caption, NoteBox field, int style = 0)
{
    // A field that starts inside the caption's width ends the caption there.
    const int width = field.left > left ? std::min(1170, field.left - left) : 1170;
    return {{label, left, top, width, 270, 11, style, caption}, field};
}

// The note counter and its caption: filled, never printed.
std::vector<NoteBox> hiddenCounter(const char* label, const char* caption, int left, int width, int fieldLeft, double size)
{
    return {{label, left, 0, width, 270, size, kHidden, caption}, {"fld頁次", fieldLeft, 0, 900, 285, size, kHidden}};
}

// A column of a plain note: its heading (centred) and its field in the row.
struct NoteColumn {
    const char* label;
    const char* heading;
    int headingLeft, headingWidth;
    const char* field;
    int left, width;
    int style = 0;
};

// The ruled grid of a plain note: the heading row in the page header, the row fields in the detail,
// a vertical rule at each edge (the first and last edge bound the horizontal ones).
struct NoteGrid {
    int headingTop, headingHeight;
    int ruleTop, headingRule, ruleBottom;   // the heading row's rules: horizontals at the first two
    int rowTop, rowHeight;
    int rowRuleBottom, rowRule;             // the row's rules: verticals from 0, the horizontal at rowRule
    std::vector<int> edges;
    std::vector<NoteColumn> columns;
};

// Vertical rules at the grid's edges from y1 to y2, after horizontal ones at `ys` between its first and
// last edge. A rule must lie inside its band to print: the row rule of a 320-twip row stands at 315.
std::vector<NoteRule> gridRules(const NoteGrid& g, int y1, int y2, std::initializer_list<int> ys)
{
    std::vector<NoteRule> rules;
    for (int y : ys) rules.push_back({g.edges.front(), y, g.edges.back(), y});
    for (int x : g.edges) rules.push_back({x, y1, x, y2});
    return rules;
}

// The note-end block of the plain notes: the ship-to party, address and telephone on its first line,
// the three remarks below with the signature caption beside the first, the quantity's scratch fields.
struct NoteEnd {
    int top;
    bool older = false;   // the older layouts' caption names, all left-aligned
    int left = 1350, addressLeft = 2490, remarkWidth = 5250;
    int right = 8130, phoneCaptionWidth = 1080, phoneWidth = 2160;
    double shipToSize = 11;
};

std::vector<NoteBox> noteEnd(const NoteEnd& e)
{
    const int centred = e.older ? 0 : kCentred;
    const int second = e.top + 270;
    return {{e.older ? "Label9" : "Label33", 180, e.top, 1170, 270, 11, centred, "送貨地址："},
            {"fld廠商", e.left, e.top, 1110, 270, e.shipToSize},
            {"fld送貨地址", e.addressLeft, e.top, 5250, 270},
            {e.older ? "Label51" : "Label26", e.right, e.top, e.phoneCaptionWidth, 270, 11, 0, "電話："},
            {"fld送貨電話", e.right + 705, e.top, e.phoneWidth, 270},
            {e.older ? "Label46" : "Label43", 180, second, 1170, 270, 11, centred, "備　　註："},
            {"fld備註1", e.left, second, e.remarkWidth, 270},
            {e.older ? "Label48" : "Label27", e.right, second, 915, 270, 11, centred, "簽收人："},
            {"fld備註2", e.left, second + 270, e.remarkWidth, 270},
            {"fld備註3", e.left, second + 540, e.remarkWidth, 270},
            {"fld令", 7515, e.top + 690, 900, 270, 11, kHidden},
            {"fld張", 8535, e.top + 690, 540, 270, 11, kHidden}};
}

// A plain note: its page header boxes, then the grid's headings; the grid's row fields, then the
// boxes under the last row of a note.
// The letterhead keeps its centre but narrows to stay a quarter of its size's em clear of the
// captions beside it (銷貨單號 at its right): a long company name with its title shrinks to fit
// between them rather than running into them.
void clearLetterhead(std::vector<NoteBox>& header)
{
    auto letter = std::find_if(header.begin(), header.end(), [](const NoteBox& b) { return std::strcmp(b.name, "txt公司名稱") == 0; });
    if (letter == header.end()) return;
    const int gap = int(letter->size * 20 / 4);
    const int centre = letter->left + letter->width / 2;
    int half = letter->width / 2;
    for (const NoteBox& b : header) {
        if (&b == &*letter || std::strcmp(b.name, "lbl單別") == 0 || (b.style & kHidden)) continue;
        if (b.top >= letter->top + letter->height || b.top + b.height <= letter->top) continue;
        if (b.left >= centre) half = std::min(half, b.left - gap - centre);
        else if (b.left + b.width <= centre) half = std::min(half, centre - gap - (b.left + b.width));
    }
    letter->left = centre - half;
    letter->width = 2 * half;
}

// A box of the grid kept between the two rules around its left edge: a box drawn a little past the
// next rule would print its text against it.
NoteBox insideRules(const NoteGrid& g, NoteBox b)
{
    for (size_t i = 0; i + 1 < g.edges.size(); ++i)
        if (b.left >= g.edges[i] && b.left < g.edges[i + 1]) {
            b.width = std::min(b.width, g.edges[i + 1] - b.left);
            break;
        }
    return b;
}

NoteLayoutSpec plainNote(NoteLayoutSpec s, std::vector<NoteBox> header, const NoteGrid& g, const std::vector<NoteBox>& end)
{
    clearLetterhead(header);
    for (const NoteColumn& c : g.columns)
        header.push_back(insideRules(g, {c.label, c.headingLeft, g.headingTop, c.headingWidth, g.headingHeight, 11, kCentred, c.heading}));
    s.header = std::move(header);
    for (const NoteColumn& c : g.columns)
        s.detail.push_back(insideRules(g, {c.field, c.left, g.rowTop, c.width, g.rowHeight, 11, c.style}));
    s.detail.insert(s.detail.end(), end.begin(), end.end());
    s.headerRules = gridRules(g, g.ruleTop, g.ruleBottom, {g.ruleTop, g.headingRule});
    s.detailRules = gridRules(g, 0, g.rowRuleBottom, {g.rowRule});
    return s;
}

// The pre-printed forms: the stationery carries title, letterhead, headings and rules.
NoteLayoutSpec preprintedForm(NoteLayoutSpec s)
{
    s.paper = NotePaper::PrePrinted;
    s.titles = NoteTitles::None;
    s.size = SizeStyle::Cut;
    s.warehouse = WarehouseStyle::EmptyOnFiller;
    return s;
}

// ------------------------------------------------------------------ the layouts

std::vector<NoteLayoutSpec> makeNoteSpecs()
{
    // 送貨單1 and 送貨單2 share their letterhead, counter and note-end block.
    const std::vector<NoteBox> counter = hiddenCounter("Label6", "頁　　次:", 8370, 900, 9270, 10);
    const std::vector<NoteBox> deliveryEnd = noteEnd({.top = 465, .shipToSize = 11.5});
    const NoteGrid deliveryGrid{
        .headingTop = 1290, .headingHeight = 270, .ruleTop = 1215, .headingRule = 1560, .ruleBottom = 1650,
        .rowTop = 90, .rowHeight = 270, .rowRuleBottom = 405, .rowRule = 405,
        .edges = {90, 1155, 3000, 3600, 5415, 6030, 7635, 8865, 10995},
        .columns = {{"Label14", "廠  牌", 90, 1065, "fld廠牌", 90, 1080, kCentred},
                    {"Label19", "紙   品   名   稱", 1170, 1830, "fld紙品名稱", 1170, 1845},
                    {"Label20", "基 重", 3015, 600, "fld基重", 3015, 600, kCentred},
                    {"Label21", "規　　　格", 3615, 1800, "fld規格", 3615, 1800, kCentred},
                    {"Label45", "令 重", 5430, 600, "fld令重", 5430, 600, kCentred},
                    {"Label39", "數　     量", 6030, 1620, "fld數量", 6030, 1620, kCentred},
                    {"Label49", "包裝方式", 7635, 1230, "fld包裝方式", 7635, 1230, kCentred},
                    {"Label41", "說　　        　明", 8880, 2115, "fld說明", 8895, 2100}}};
    // The older notes (no caller) share their grid's shape and note-end block.
    const std::vector<NoteBox> olderEnd = noteEnd({.top = 360, .older = true, .left = 1260, .addressLeft = 2400,
                                                   .remarkWidth = 6390, .phoneCaptionWidth = 705});

    std::vector<NoteLayoutSpec> specs;
    // 送貨單1 (print choice 1).
    specs.push_back(plainNote(
        {.name = "rpt送貨單_xp", .headerHeight = 1575, .rowHeight = 410, .lastRowHeight = 1620},
        joinBoxes({letterhead(),
                   captioned("Label5", 180, 645, "倉　　別：", {"fld倉別", 1350, 645, 3510, 270, 11}),
                   captioned("Label8", 180, 915, "客戶名稱：", {"fld客戶名稱", 1350, 885, 6450, 315, 12}),
                   captioned("Label7", 8115, 375, "銷貨單號：", {"fld銷貨單號", 9285, 345, 1730, 315, 12}),
                   captioned("Label11", 8115, 645, "銷貨日期：", {"fld銷貨日期", 9285, 615, 1730, 315, 12}),
                   captioned("Label12", 8115, 915, "總  噸  數：", {"fld總噸數", 9285, 885, 1730, 315, 12}), counter}),
        deliveryGrid, deliveryEnd));
    // 送貨單2 (choice 8): no warehouse, tons or packing; wider name and remark columns.
    specs.push_back(plainNote(
        {.name = "rpt送貨單1_xp", .headerHeight = 1575, .rowHeight = 410, .lastRowHeight = 1620},
        joinBoxes({letterhead(),
                   captioned("Label8", 180, 915, "客戶名稱：", {"fld客戶名稱", 1350, 885, 6450, 315, 12}),
                   captioned("Label7", 8115, 645, "銷貨單號：", {"fld銷貨單號", 9285, 660, 1725, 315, 12}),
                   captioned("Label11", 8115, 915, "銷貨日期：", {"fld銷貨日期", 9285, 885, 1725, 315, 12}), counter}),
        {.headingTop = 1290, .headingHeight = 270, .ruleTop = 1215, .headingRule = 1560, .ruleBottom = 1650,
         .rowTop = 90, .rowHeight = 270, .rowRuleBottom = 405, .rowRule = 405,
         .edges = {90, 1155, 3465, 4065, 5880, 6495, 8100, 10995},
         .columns = {{"Label14", "廠  牌", 90, 1065, "fld廠牌", 90, 1080, kCentred},
                     {"Label19", "紙   品   名   稱", 1170, 2280, "fld紙品名稱", 1170, 2280},
                     {"Label20", "基 重", 3480, 600, "fld基重", 3480, 600, kCentred},
                     {"Label21", "規　　　格", 4080, 1800, "fld規格", 4080, 1800, kCentred},
                     {"Label45", "令 重", 5895, 600, "fld令重", 5895, 600, kCentred},
                     {"Label39", "數　     量", 6495, 1620, "fld數量", 6495, 1620, kCentred},
                     {"Label41", "說　　        　明", 8115, 2880, "fld說明", 8145, 2850}}},
        deliveryEnd));
    // 實際出庫單 (choice 2): the billing month and remark 1 in the header, the warehouse as a column.
    specs.push_back(plainNote(
        {.name = "rpt送貨單_出庫_xp", .headerHeight = 1755, .rowHeight = 410, .lastRowHeight = 990, .thirdLetterTop = 300,
         .titles = NoteTitles::ActualOutbound, .warehouse = WarehouseStyle::EmptyOnFiller, .brandMark = false},
        joinBoxes({letterhead(),
                   captioned("Label7", 180, 555, "銷貨單號：", {"fld銷貨單號", 1350, 510, 1725, 315, 12}),
                   captioned("Label5", 8115, 555, "請款年月：", {"fld請款年月", 9285, 555, 1680, 270, 11}),
                   captioned("Label8", 180, 825, "客戶名稱：", {"fld客戶名稱", 1350, 795, 6750, 315, 12}),
                   captioned("Label11", 8115, 825, "銷貨日期：", {"fld銷貨日期", 9285, 795, 1725, 315, 12}),
                   captioned("Label43", 180, 1095, "備　　註：", {"fld備註1", 1350, 1095, 6750, 270, 11}, kCentred),
                   captioned("Label12", 8115, 1095, "總  噸  數：", {"fld總噸數", 9285, 1065, 1725, 315, 12}), counter}),
        {.headingTop = 1470, .headingHeight = 270, .ruleTop = 1395, .headingRule = 1740, .ruleBottom = 1830,
         .rowTop = 90, .rowHeight = 270, .rowRuleBottom = 405, .rowRule = 405,
         .edges = {90, 1155, 3270, 3930, 6030, 6690, 8310, 10545, 10995},
         .columns = {{"Label14", "廠  牌", 90, 1065, "fld廠牌", 90, 1080, kCentred},
                     {"Label19", "紙   品   名   稱", 1170, 2100, "fld紙品名稱", 1170, 2100},
                     {"Label20", "基  重", 3270, 660, "fld基重", 3270, 660, kCentred},
                     {"Label21", "規　　　　格", 3945, 2085, "fld規格", 3945, 2085, kCentred},
                     {"Label45", "令  重", 6030, 660, "fld令重", 6030, 660, kCentred},
                     {"Label39", "數　     量", 6705, 1620, "fld數量", 6705, 1620, kCentred},
                     {"Label41", "說　　  明", 8310, 2250, "fld說明", 8385, 2160},
                     {"Label42", "倉", 10545, 435, "fld倉別", 10545, 435, kCentred}}},
        {{"Label33", 180, 450, 1170, 270, 11, kCentred, "送貨地址："},
         {"fld廠商", 1350, 450, 1110, 270},
         {"fld送貨地址", 2490, 450, 5250, 270},
         {"Label27", 8130, 630, 915, 270, 11, kCentred, "簽收人："},
         {"Label26", 180, 720, 1080, 270, 11, 0, "電話："},
         {"fld送貨電話", 915, 720, 4695, 270},
         {"fld令", 5985, 630, 900, 270, 11, kHidden},
         {"fld張", 7005, 630, 540, 270, 11, kHidden}}));
    // 實際出庫單2 (choice 3): the warehouse in the header, the three remarks under the rows.
    specs.push_back(plainNote(
        {.name = "rpt送貨單_出庫1_xp", .headerHeight = 1575, .rowHeight = 320, .lastRowHeight = 1470,
         .titles = NoteTitles::ActualOutbound, .size = SizeStyle::Cut, .warehouse = WarehouseStyle::Plain, .brandMark = false},
        joinBoxes({letterhead(),
                   captioned("Label7", 8115, 375, "銷貨單號：", {"fld銷貨單號", 9285, 345, 1730, 315, 12}),
                   captioned("Label5", 180, 645, "倉　　別：", {"fld倉別", 1350, 645, 1680, 270, 11.5}),
                   captioned("Label11", 8115, 645, "銷貨日期：", {"fld銷貨日期", 9285, 615, 1730, 315, 12}),
                   captioned("Label8", 180, 915, "客戶名稱：", {"fld客戶名稱", 1350, 885, 6450, 315, 12}),
                   captioned("Label12", 8115, 915, "總  噸  數：", {"fld總噸數", 9285, 885, 1730, 315, 12}), counter}),
        {.headingTop = 1290, .headingHeight = 270, .ruleTop = 1215, .headingRule = 1560, .ruleBottom = 1650,
         .rowTop = 30, .rowHeight = 270, .rowRuleBottom = 320, .rowRule = 315,
         .edges = {90, 1155, 3270, 4035, 5925, 6690, 8310, 10995},
         .columns = {{"Label14", "廠  牌", 90, 1065, "fld廠牌", 90, 1080, kCentred},
                     {"Label19", "紙   品   名   稱", 1170, 2100, "fld紙品名稱", 1170, 2100},
                     {"Label20", "基  重", 3270, 780, "fld基重", 3270, 780, kCentred},
                     {"Label21", "規　　格", 4035, 1890, "fld規格", 4035, 1890, kCentred},
                     {"Label45", "令  重", 5925, 765, "fld令重", 5925, 765, kCentred},
                     {"Label39", "數　     量", 6705, 1620, "fld數量", 6705, 1620, kCentred},
                     {"Label41", "說　　        　明", 8310, 2700, "fld說明", 8385, 2610}}},
        noteEnd({.top = 360})));
    // The older plain note (no caller): size without unit or cut, warehouse without the kind.
    specs.push_back(plainNote(
        {.name = "rpt送貨單", .headerHeight = 1575, .rowHeight = 320, .lastRowHeight = 1470, .rightMargin = 400,
         .size = SizeStyle::Plain, .warehouse = WarehouseStyle::Plain},
        joinBoxes({letterhead("銷 貨 單"),
                   captioned("Label7", 8205, 375, "銷貨單號：", {"fld銷貨單號", 9285, 345, 1530, 315, 12}),
                   captioned("Label5", 8205, 645, "銷貨日期：", {"fld銷貨日期", 9285, 615, 1710, 315, 12}),
                   captioned("Label6", 180, 645, "倉       別：", {"fld倉別", 1260, 645, 1680, 270, 11}),
                   captioned("Label8", 180, 915, "客戶名稱：", {"fld客戶名稱", 1260, 885, 6450, 315, 12}),
                   captioned("Label47", 8205, 915, "總  噸  數：", {"fld總噸數", 9285, 885, 1710, 315, 12}),
                   hiddenCounter("Label50", "頁       次：", 8205, 1170, 9285, 11)}),
        {.headingTop = 1260, .headingHeight = 285, .ruleTop = 1215, .headingRule = 1560, .ruleBottom = 1650,
         .rowTop = 15, .rowHeight = 285, .rowRuleBottom = 320, .rowRule = 315,
         .edges = {90, 1155, 3000, 3675, 5235, 5955, 7560, 8790, 10995},
         .columns = {{"Label14", "廠  牌", 90, 1065, "fld廠牌", 90, 1080},
                     {"Label19", "紙   品   名   稱", 1170, 1830, "fld紙品名稱", 1170, 1845},
                     {"Label20", "基  重", 3000, 705, "fld基重", 3000, 675},
                     {"Label21", "規　　格", 3675, 1560, "fld規格", 3675, 1560},
                     {"Label45", "令  重", 5235, 735, "fld令重", 5235, 735},
                     {"Label39", "數　　    量", 5955, 1620, "fld數量", 5955, 1620},
                     {"Label49", "包裝方式", 7560, 1230, "fld包裝方式", 7560, 1230},
                     {"Label41", "說　　        　明", 8805, 2190, "fld說明", 8835, 2160}}},
        olderEnd));
    // The older actual-outbound note (no caller).
    specs.push_back(plainNote(
        {.name = "rpt送貨單_出庫", .headerHeight = 1560, .rowHeight = 320, .lastRowHeight = 1500, .rightMargin = 400,
         .titles = NoteTitles::ActualOutbound, .size = SizeStyle::Plain, .warehouse = WarehouseStyle::Plain, .brandMark = false},
        joinBoxes({letterhead("實際出庫單", 10710, 4140, 2610),
                   captioned("Label7", 7950, 375, "銷貨單號：", {"fld銷貨單號", 9030, 345, 1530, 315, 12}),
                   captioned("Label6", 180, 645, "倉       別：", {"fld倉別", 1260, 645, 1695, 270, 11}),
                   captioned("Label5", 7950, 645, "銷貨日期：", {"fld銷貨日期", 9030, 615, 1710, 315, 12}),
                   captioned("Label8", 180, 915, "客戶名稱：", {"fld客戶名稱", 1260, 885, 6450, 315, 12}),
                   captioned("Label47", 7950, 915, "總  噸  數：", {"fld總噸數", 9030, 885, 1710, 315, 12}),
                   hiddenCounter("Label50", "頁       次：", 7950, 1080, 9030, 11)}),
        {.headingTop = 1260, .headingHeight = 270, .ruleTop = 1215, .headingRule = 1545, .ruleBottom = 1665,
         .rowTop = 15, .rowHeight = 270, .rowRuleBottom = 320, .rowRule = 315,
         .edges = {90, 990, 3060, 3825, 5715, 6480, 8100, 10800},
         .columns = {{"Label14", "廠　牌", 90, 900, "fld廠牌", 90, 900},
                     {"Label19", "紙   品   名   稱", 990, 2070, "fld紙品名稱", 1035, 2025},
                     {"Label20", "基  重", 3060, 780, "fld基重", 3060, 780},
                     {"Label21", "規　　格", 3825, 1890, "fld規格", 3825, 1890},
                     {"Label45", "令  重", 5715, 765, "fld令重", 5715, 765},
                     {"Label39", "數　　量", 6495, 1605, "fld數量", 6495, 1605},
                     {"Label41", "說　　　明", 8100, 2700, "fld說明", 8175, 2625}}},
        noteEnd({.top = 405, .older = true, .left = 1260, .addressLeft = 2400, .remarkWidth = 6390, .right = 8070,
                 .phoneCaptionWidth = 705, .phoneWidth = 2040})));

    // 套表1 (choice 0).
    specs.push_back(preprintedForm(
        {.name = "rpt送貨單_套表_xp", .headerHeight = 1395, .rowHeight = 450, .lastRowHeight = 1080,
         .header = {{"fld銷貨單號", 1260, 90, 1730, 315, 12}, {"fld請款年月", 9270, 90, 1710, 315, 11},
                    {"fld客戶名稱", 1260, 360, 6750, 315, 12}, {"fld銷貨日期", 9270, 360, 1710, 315, 12},
                    {"fld備註1", 1260, 630, 6750, 315, 11}, {"fld總噸數", 9270, 630, 1710, 315, 12}},
         .detail = {{"fld廠牌", 0, 90, 990, 270},      {"fld紙品名稱", 1080, 90, 1800, 270},
                    {"fld基重", 2880, 90, 720, 270},   {"fld規格", 3600, 90, 1620, 270},
                    {"fld令重", 5220, 90, 720, 270},   {"fld數量", 5940, 90, 1620, 270},
                    {"fld包裝方式", 7560, 90, 1260, 270}, {"fld說明", 8820, 90, 1710, 270},
                    {"fld倉別", 10530, 90, 450, 270},  {"fld廠商", 1260, 540, 1170, 270},
                    {"fld送貨地址", 2430, 540, 5490, 270}, {"fld送貨電話", 900, 810, 4500, 270}}}));
    // 套表2 (choice 4): the customer's code under the name, the delivered item's code, the note counter.
    specs.push_back(preprintedForm(
        {.name = "rpt送貨單_套表1_xp", .headerHeight = 1395, .rowHeight = 450, .lastRowHeight = 1080, .customerCode = false,
         .header = {{"fld客戶名稱", 1680, 360, 6750, 315, 12}, {"fld銷貨單號", 9630, 360, 1725, 315, 12},
                    {"fld客戶代號", 1680, 630, 6750, 315, 12}, {"fld頁次", 9630, 630, 900, 315, 11}},
         .detail = {{"fld紙品代號", 90, 90, 1695, 345}, {"fld紙品名稱", 1800, 90, 2430, 345},
                    {"fld規格", 4260, 90, 1575, 345},   {"fld數量", 5850, 90, 1635, 345},
                    {"fld包裝方式", 7515, 90, 2160, 345}, {"fld說明", 9705, 90, 1875, 345},
                    {"fld廠商", 1260, 540, 1170, 270},  {"fld送貨地址", 2430, 540, 5490, 270}}}));
    // 套表3 (choice 5): the telephone after the address, the tons and remark 1 under the rows.
    specs.push_back(preprintedForm(
        {.name = "rpt送貨單_套表2_xp", .headerHeight = 1350, .rowHeight = 480, .lastRowHeight = 1080, .customerCode = false,
         .addressWithPhone = true,
         .header = {{"fld銷貨單號", 1080, 180, 6750, 315, 12}, {"fld銷貨日期", 8460, 180, 1980, 315, 12},
                    {"fld客戶名稱", 1080, 450, 6750, 315, 12}},
         .detail = {{"fld廠牌", 90, 90, 720, 345},     {"fld紙品名稱", 810, 90, 1800, 345},
                    {"fld基重", 2610, 90, 810, 345},   {"fld規格", 3420, 90, 2070, 345},
                    {"fld數量", 5490, 90, 1620, 345},  {"fld包裝方式", 7200, 90, 1710, 345},
                    {"fld說明", 9090, 90, 1890, 345},  {"fld廠商", 1170, 540, 1170, 270},
                    {"fld送貨地址", 2340, 540, 6300, 270}, {"fld總噸數", 9180, 540, 1180, 270, 12},
                    {"fld備註1", 1170, 810, 7470, 270}}}));
    // 套表4 (choice 6): the date in three boxes, the brand cut to two characters.
    specs.push_back(preprintedForm(
        {.name = "rpt送貨單_套表3_xp", .headerHeight = 1350, .rowHeight = 480, .lastRowHeight = 855, .brandChars = 2,
         .customerCode = false, .addressWithPhone = true,
         .header = {{"fld客戶代號", 1125, 180, 2985, 315, 12}, {"fld客戶名稱", 1125, 435, 3660, 315, 12},
                    {"txt年", 4905, 435, 480, 315, 12},        {"txt月", 5865, 435, 480, 315, 12},
                    {"txt日", 6810, 435, 480, 315, 12},        {"fld銷貨單號", 9690, 435, 1395, 315, 12}},
         .detail = {{"fld廠牌", 90, 90, 615, 345},     {"fld基重", 690, 90, 810, 345},
                    {"fld紙品名稱", 1500, 90, 1740, 345}, {"fld規格", 3240, 90, 1560, 345},
                    {"fld令重", 4800, 90, 945, 345},   {"fld數量", 5745, 90, 2115, 345},
                    {"fld說明", 8040, 90, 2730, 345},  {"fld廠商", 780, 540, 1170, 270},
                    {"fld送貨地址", 1950, 540, 7245, 270},
                    {"Label12", 9765, 540, 945, 270, 11, 0, "總噸數："},
                    {"fld總噸數", 10710, 540, 975, 270}}}));
    // 套表5 (choice 7): number and kind, the size unit and the line's tons in boxes of their own.
    specs.push_back(preprintedForm(
        {.name = "rpt送貨單_套表4_xp", .headerHeight = 1245, .rowHeight = 450, .lastRowHeight = 1080,
         // The form's lines are 240 twips apart: the name above the number prints a point smaller, so
         // that the two never touch.
         .header = {{"fld客戶名稱", 1260, 30, 6015, 315, 11}, {"fld銷貨日期", 7680, 30, 1710, 315, 12},
                    {"fld單別", 1260, 270, 6015, 360, 12},   {"fld請款年月", 7680, 270, 1710, 315, 11},
                    {"fld備註1", 1260, 525, 6015, 315, 11}},
         .detail = {{"fld廠牌", 330, 90, 660, 270},    {"fld基重", 1005, 90, 825, 270},
                    {"fld令重", 1845, 90, 795, 270},   {"fld紙品名稱", 2685, 90, 1590, 270},
                    {"fld規格", 4305, 90, 1335, 270},  {"fld單位", 5655, 90, 540, 270},
                    {"fld數量", 6225, 90, 1815, 270},  {"fld包裝方式", 8055, 90, 1725, 270},
                    {"fld倉別", 9870, 90, 570, 270},   {"fld重量", 10470, 90, 855, 270},
                    {"fld備註2", 1260, 570, 5280, 270}, {"fld總噸數", 7080, 795, 1320, 315, 12},
                    {"fld廠商", 1260, 855, 1170, 270}, {"fld送貨地址", 2340, 855, 4200, 270}}}));
    return specs;
}

// The description of the layout of that name.
const NoteLayoutSpec& noteSpec(const char* name)
{
    static const std::vector<NoteLayoutSpec> specs = makeNoteSpecs();
    for (const NoteLayoutSpec& s : specs)
        if (std::strcmp(s.name, name) == 0) return s;
    throw std::out_of_range(name);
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

rpt送貨單_xp::rpt送貨單_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_xp"), o) {}
rpt送貨單1_xp::rpt送貨單1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單1_xp"), o) {}
rpt送貨單_出庫_xp::rpt送貨單_出庫_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_出庫_xp"), o) {}
rpt送貨單_出庫1_xp::rpt送貨單_出庫1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_出庫1_xp"), o) {}
rpt送貨單_套表_xp::rpt送貨單_套表_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_套表_xp"), o) {}
rpt送貨單_套表1_xp::rpt送貨單_套表1_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_套表1_xp"), o) {}
rpt送貨單_套表2_xp::rpt送貨單_套表2_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_套表2_xp"), o) {}
rpt送貨單_套表3_xp::rpt送貨單_套表3_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_套表3_xp"), o) {}
rpt送貨單_套表4_xp::rpt送貨單_套表4_xp(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_套表4_xp"), o) {}
rpt送貨單::rpt送貨單(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單"), o) {}
rpt送貨單_出庫::rpt送貨單_出庫(const sales::DeliveryNoteOptions& o) : DeliveryNoteLayout(sales::noteSpec("rpt送貨單_出庫"), o) {}

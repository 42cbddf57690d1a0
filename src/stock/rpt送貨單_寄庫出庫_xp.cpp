/*
 * Turns a table of form descriptions into printed notes. Each description holds the paper,
 * margins, bands and boxes of one form, and a single layout class reads it by name. The
 * constructor sets the query and builds a group header and a detail band from the description;
 * reportStart applies the paper and margins. Whenever a band is formatted, fill asks noteText for
 * the text of its boxes, which is how the current row reaches the page. The descriptions are built
 * once and layouts keep references into them, so they must not change afterwards.
 */
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/PaperUnits.h"
#include "report/LayoutRegistry.h"
#include <QTime>
#include <cmath>
#include <cstring>
#include <stdexcept>

// What a box of a note prints of its document's row (送貨單_寄庫出庫); Fixed: a label's caption.
enum class ConsignmentNoteText {
    // Fixed and Empty both yield no text, but fill skips Fixed boxes and keeps their caption,
    // while an Empty box is blanked at every format.
    Fixed, Title, Number, Date, DateAndTime, Customer, FullName, CustomerCode, Remark, Tons, PageOne,
    Brand, ItemCode, ItemName, BasisWeight, ReamWeight, Size, Quantity, Packing, Empty, ShipTo, Address, Phone,
};

// Pairs a box's geometry with the rule for its text. A caption leaves out the second member and so
// gets Fixed.
struct ConsignmentNoteBox {
    report::NoteBox box;
    ConsignmentNoteText text = ConsignmentNoteText::Fixed;
};

// One member of the family: its paper, margins, bands and boxes.
struct ConsignmentNoteSpec {
    // The key for noteSpec and the registry. The registered factories keep this pointer, not a
    // copy of the characters, so it must be a string literal or live as long as the program.
    const char* name;
    bool preprinted = false;     // top and left margins from 送貨單設定
    bool halfLetter = false;     // else a third of a Letter sheet
    // In twips. The right margin counts for every form; top, bottom and left are ignored when
    // preprinted is set.
    int top = 0, bottom = 0, left = 0, right = 200;
    // The bands cannot grow, so both heights and the margins must fit the sheet together. For the
    // half Letter note, 7920 less 400 at top and bottom leaves 7120, and 1710 + 4890 takes 6600 of
    // it.
    int headerHeight = 0, detailHeight = 0;
    bool grain = false;          // the size with the first character of the grain
    std::vector<ConsignmentNoteBox> header, detail;
    std::vector<report::NoteRule> headerRules, detailRules;
};

namespace {

QString amountText(double v) { return FormatAmountAuto(NumberToText(v)); }

// Letter in twips, 1440 to the inch: 8.5 by 11 inches.
constexpr int kLetterWidth = 12240, kLetterHeight = 15840;

// The plain notes: the letterhead and the document in the header, the ruled row of the item, the
// ship-to party and the remark under the table (its rules down to `tableBottom`).
ConsignmentNoteSpec plainNote(ConsignmentNoteSpec s, int tableBottom, int shipTop, int remarkTop)
{
    // The spec comes in by value with its name, paper, margins and detail height set; the header
    // height, boxes and rules are filled in here, alike for the four plain notes.
    s.headerHeight = 1710;
    s.header = {{{"txt公司名稱", 90, 90, 10890, 540, 18, report::kNoteKai | report::kNoteCentred}, ConsignmentNoteText::Title},
                {{"lbl客戶", 180, 1080, 1170, 270, 11, 0, "客戶名稱："}},
                {{"txt客戶", 1350, 1050, 6450, 315, 12}, ConsignmentNoteText::Customer},
                {{"lbl銷貨單號", 8115, 570, 1170, 270, 11, 0, "銷貨單號："}},
                {{"txt銷貨單號", 9285, 540, 1725, 315, 12}, ConsignmentNoteText::Number},
                {{"lbl日期", 8115, 840, 1170, 270, 11, 0, "銷貨日期："}},
                {{"txt日期", 9285, 810, 1725, 315, 12}, ConsignmentNoteText::Date},
                {{"lbl總噸數", 8115, 1110, 1170, 270, 11, 0, "總  噸  數："}},
                {{"txt總噸數", 9285, 1080, 1725, 315, 12}, ConsignmentNoteText::Tons}};
    // The x positions of the eight vertical rules that bound the seven columns. The same array
    // draws the rules of the header and of the detail band, so the lines meet where the two bands
    // join.
    const int edges[] = {90, 1155, 3675, 4350, 6255, 6975, 8790, 10995};
    const char* const headings[][2] = {{"lbl欄0", "廠  牌"},   {"lbl欄1", "紙   品   名   稱"}, {"lbl欄2", "基  重"},
                                       {"lbl欄3", "規　　格"}, {"lbl欄4", "令  重"},             {"lbl欄5", "數　     量"},
                                       {"lbl欄6", "說　　        　明"}};
    // The name and remark headings stand 15 twips inside their rules, as the columns under them do.
    const int headingLefts[] = {90, 1170, 3675, 4350, 6255, 6975, 8805};
    // A heading runs from its own left to the next rule: heading 1 starts at 1170 and is 3675 -
    // 1170 = 2505 wide, the same as the item name box below it.
    for (int i = 0; i < 7; ++i)
        s.header.push_back({{headings[i][0], headingLefts[i], 1425, edges[i + 1] - headingLefts[i], 270, 11, report::kNoteCentred, headings[i][1]}});
    // The lines above and below the row of headings.
    s.headerRules = {{90, 1350, 10995, 1350}, {90, 1695, 10995, 1695}};
    // The heading's rules run on below its band, into the table's.
    for (int x : edges) s.headerRules.push_back({x, 1350, x, 1785});
    // Six boxes stand under seven headings: the last column, from 8790 to 10995, gets no text. The
    // ship-to and remark lines belong to this band rather than to a footer, so they are printed
    // with the item row. The band must reach at least 270 below remarkTop to hold them, as in 4575
    // + 270 = 4845 within 4890.
    s.detail = {{{"txt廠牌", 90, 30, 1080, 270, 11, report::kNoteCentred}, ConsignmentNoteText::Brand},
                {{"txt紙品名稱", 1170, 30, 2505, 270}, ConsignmentNoteText::ItemName},
                {{"txt基重", 3675, 30, 675, 270, 11, report::kNoteCentred}, ConsignmentNoteText::BasisWeight},
                {{"txt規格", 4350, 30, 1905, 270, 11, report::kNoteCentred}, ConsignmentNoteText::Size},
                {{"txt令重", 6255, 30, 735, 270, 11, report::kNoteCentred}, ConsignmentNoteText::ReamWeight},
                {{"txt數量", 6975, 30, 1815, 270, 11, report::kNoteCentred}, ConsignmentNoteText::Quantity},
                {{"lbl送貨地址", 180, shipTop, 1170, 270, 11, 0, "送貨地址："}},
                {{"txt廠商簡稱", 1350, shipTop, 1110, 270}, ConsignmentNoteText::ShipTo},
                {{"txt送貨地址", 2490, shipTop, 5250, 270}, ConsignmentNoteText::Address},
                {{"lbl電話", 8130, shipTop, 705, 270, 11, 0, "電話："}},
                {{"txt送貨電話", 8835, shipTop, 2160, 270}, ConsignmentNoteText::Phone},
                {{"lbl備註", 180, remarkTop, 1170, 270, 11, 0, "備　　註："}},
                {{"txt備註", 1350, remarkTop, 5250, 270}, ConsignmentNoteText::Remark},
                {{"lbl簽收人", 8130, remarkTop, 1200, 270, 11, 0, "簽收人："}}};
    // The column rules start at the top of the band and stop at the table's closing line, above
    // the ship-to line.
    for (int x : edges) s.detailRules.push_back({x, 0, x, tableBottom});
    s.detailRules.push_back({90, tableBottom, 10995, tableBottom});
    return s;
}

std::vector<ConsignmentNoteSpec> makeNoteSpecs()
{
    std::vector<ConsignmentNoteSpec> specs;
    // 套表1: the document, its customer and date with the print time; the item row; the ship-to lines.
    specs.push_back({.name = "rpt送貨單_寄庫出庫_套表_xp", .preprinted = true, .headerHeight = 1395, .detailHeight = 2895, .grain = true,
                     .header = {{{"fld銷貨單號", 1260, 90, 1730, 315, 12}, ConsignmentNoteText::Number},
                                {{"fld客戶名稱", 1260, 360, 6750, 315, 12}, ConsignmentNoteText::Customer},
                                {{"fld備註1", 1260, 630, 6750, 315, 11}, ConsignmentNoteText::Remark},
                                {{"fld銷貨日期", 9270, 360, 1710, 315, 12}, ConsignmentNoteText::DateAndTime},
                                {{"fld總噸數", 9270, 630, 1710, 315, 12}, ConsignmentNoteText::Tons},
                                {{"fld頁次", 9270, 90, 900, 315, 11, report::kNoteHidden}, ConsignmentNoteText::PageOne}},
                     .detail = {{{"fld廠牌", 0, 90, 990, 270}, ConsignmentNoteText::Brand},
                                {{"fld紙品名稱", 1080, 90, 1800, 270}, ConsignmentNoteText::ItemName},
                                {{"fld基重", 2880, 90, 720, 270}, ConsignmentNoteText::BasisWeight},
                                {{"fld規格", 3600, 90, 1620, 270}, ConsignmentNoteText::Size},
                                {{"fld令重", 5220, 90, 720, 270}, ConsignmentNoteText::ReamWeight},
                                {{"fld數量", 5940, 90, 1620, 270}, ConsignmentNoteText::Quantity},
                                {{"fld包裝方式", 7560, 90, 1260, 270}, ConsignmentNoteText::Packing},
                                {{"fld廠商", 1260, 2340, 1170, 285}, ConsignmentNoteText::ShipTo},
                                {{"fld送貨地址", 2430, 2340, 5490, 285}, ConsignmentNoteText::Address},
                                {{"fld送貨電話", 900, 2610, 4500, 285}, ConsignmentNoteText::Phone}}});
    // 套表2: the customer's full name over its code, the item's code; no date, weight or telephone.
    specs.push_back({.name = "rpt送貨單_寄庫出庫_套表1_xp", .preprinted = true, .headerHeight = 1395, .detailHeight = 2865, .grain = true,
                     .header = {{{"fld銷貨單號", 9630, 360, 1725, 315, 12}, ConsignmentNoteText::Number},
                                {{"fld頁次", 9630, 630, 900, 315, 11}, ConsignmentNoteText::PageOne},
                                {{"fld客戶名稱", 1680, 360, 6750, 315, 12}, ConsignmentNoteText::FullName},
                                {{"fld客戶代號", 1680, 630, 6750, 315, 12}, ConsignmentNoteText::CustomerCode}},
                     .detail = {{{"fld紙品代號", 90, 90, 1695, 345}, ConsignmentNoteText::ItemCode},
                                {{"fld紙品名稱", 1800, 90, 2430, 345}, ConsignmentNoteText::ItemName},
                                {{"fld規格", 4260, 90, 1575, 345}, ConsignmentNoteText::Size},
                                {{"fld數量", 5850, 90, 1635, 345}, ConsignmentNoteText::Quantity},
                                {{"fld包裝方式", 7515, 90, 2160, 345}, ConsignmentNoteText::Packing},
                                {{"fld說明", 9705, 90, 1875, 345}, ConsignmentNoteText::Empty},
                                {{"fld廠商", 1260, 2325, 1170, 285}, ConsignmentNoteText::ShipTo},
                                {{"fld送貨地址", 2430, 2325, 5490, 285}, ConsignmentNoteText::Address}}});
    // The plain notes on their two papers, and the two older ones in an arrangement of their own.
    specs.push_back(plainNote({.name = "rpt送貨單_寄庫出庫_xp", .halfLetter = true, .top = 400, .bottom = 400, .left = 400,
                               .detailHeight = 4890},
                              4235, 4305, 4575));
    // halfLetter is left out here, so the sheet is a third of Letter, 5280 high. In these calls
    // the ship-to line lies 70 below the table and the remark 270 below that: 1595, 1665, 1935.
    specs.push_back(plainNote({.name = "rpt送貨單_寄庫出庫1_xp", .top = 400, .left = 400, .detailHeight = 2235}, 1595, 1665, 1935));
    specs.push_back(plainNote({.name = "rpt送貨單_寄庫出庫", .halfLetter = true, .top = 600, .bottom = 400, .left = 400, .right = 400,
                               .detailHeight = 4530, .grain = true},
                              3890, 3960, 4230));
    specs.push_back(plainNote({.name = "rpt送貨單_寄庫出庫1", .top = 100, .left = 400, .right = 400, .detailHeight = 2970}, 2330, 2400, 2670));
    return specs;
}

// Built on first use and kept for the rest of the run. Layouts hold references to its elements, so
// the vector must never be copied for them, resized or rebuilt.
const std::vector<ConsignmentNoteSpec>& noteSpecs()
{
    static const std::vector<ConsignmentNoteSpec> specs = makeNoteSpecs();
    return specs;
}

// Compares the characters, not the pointers, so any equal name finds its description. An unknown
// name throws, and the layout being constructed with it fails.
const ConsignmentNoteSpec& noteSpec(const char* name)
{
    for (const ConsignmentNoteSpec& s : noteSpecs())
        if (std::strcmp(s.name, name) == 0) return s;
    throw std::out_of_range(name);
}

// Strips the text rules and keeps the order. The result serves to create the controls and, later,
// as the reference for their full sizes.
std::vector<report::NoteBox> boxesOf(const std::vector<ConsignmentNoteBox>& boxes)
{
    std::vector<report::NoteBox> out;
    for (const ConsignmentNoteBox& b : boxes) out.push_back(b.box);
    return out;
}

// The number of placeholders depends on the request: one for a single document, two for a range,
// none for all. noteParams tests the same conditions in the same order and must be changed
// together with this. The ordering keeps the rows of a document adjacent, which grouping by 單號
// relies on.
QString noteSql(const PrintRequest& r)
{
    QString sql = Utf8("SELECT * FROM 送貨單_寄庫出庫");
    if (r.singleRecord()) sql += Utf8(" WHERE 單號 = ?");
    else if (!r.allRecords()) sql += Utf8(" WHERE 單號 BETWEEN ? AND ?");
    return sql + Utf8(" ORDER BY 單號");
}

// The values for the placeholders of noteSql, trimmed so that stray blanks do not take part in the
// comparison.
db::Params noteParams(const PrintRequest& r)
{
    if (r.singleRecord()) return {r.rptTo.trimmed()};
    if (!r.allRecords()) return {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    return {};
}

// 基重 and 令重 as they read, nothing for none.
QString figureText(const db::Row& r, const char* column)
{
    // Only a null or blank column counts as none; a stored zero still goes through amountText.
    const QString name = Utf8(column);
    return r.isNull(name) || r.text(name).trimmed().isEmpty() ? QString() : amountText(r.number(name));
}

// Maps a box's text rule to the columns of the current row. The grain flag comes from the form's
// description and affects Size alone.
QString noteText(ConsignmentNoteText t, const db::Row& r, bool grain)
{
    // Column texts are trimmed here once, so the cases below can join and compare them directly.
    const auto text = [&r](const char* column) { return r.text(Utf8(column)).trimmed(); };
    switch (t) {
    case ConsignmentNoteText::Fixed: return {};
    case ConsignmentNoteText::Title: return login().company.name + Utf8("-銷貨單(寄)");
    case ConsignmentNoteText::Number: return text("單號");
    case ConsignmentNoteText::Date: return RocDateDisplay(text("日期"));
    // The clock is read when the band is formatted, so formatting the same document again later
    // can show another time.
    case ConsignmentNoteText::DateAndTime: return RocDateDisplay(text("日期")) + Utf8("  ") + QTime::currentTime().toString(Utf8("hh:mm"));
    // The code and the full name are separated by a full-width space, which stays even if one of
    // them is empty.
    case ConsignmentNoteText::Customer: return text("客戶代號") + QChar(0x3000) + text("客戶全銜");
    case ConsignmentNoteText::FullName: return text("客戶全銜");
    case ConsignmentNoteText::CustomerCode: return text("客戶代號");
    case ConsignmentNoteText::Remark: return text("備註");
    case ConsignmentNoteText::Tons:
        return ConsignmentNoteTons(r.number(Utf8("令")), r.number(Utf8("張")), r.number(Utf8("重量")), text("計價單位"));
    // A constant is enough because every document starts on a page of its own.
    case ConsignmentNoteText::PageOne: return Utf8("1");
    case ConsignmentNoteText::Brand: return text("廠牌");
    case ConsignmentNoteText::ItemCode: return text("紙品代號");
    case ConsignmentNoteText::ItemName: return text("紙品名稱");
    case ConsignmentNoteText::BasisWeight: return figureText(r, "基重");
    case ConsignmentNoteText::ReamWeight: return figureText(r, "令重");
    // Without the grain flag an empty grain is passed, and ConsignmentNoteSize then leaves the
    // brackets out.
    case ConsignmentNoteText::Size: return ConsignmentNoteSize(r.number(Utf8("長")), r.number(Utf8("寬")), grain ? text("絲向") : QString());
    case ConsignmentNoteText::Quantity: return ConsignmentNoteQuantity(r.number(Utf8("令")), r.number(Utf8("張")), text("計價單位"));
    case ConsignmentNoteText::Packing: return ConsignmentNotePacking(r.number(Utf8("令")), r.number(Utf8("張")), r.number(Utf8("每束張數")));
    case ConsignmentNoteText::Empty: return {};
    case ConsignmentNoteText::ShipTo: return text("廠商簡稱");
    case ConsignmentNoteText::Address: return text("送貨地址");
    case ConsignmentNoteText::Phone: return text("送貨電話");
    }
    return {};
}

} // namespace

// For 令 and 磅 the quantity is split into reams and sheets, and a part that is zero is left out.
// With 0 reams and 250 sheets the text would begin with the separating blank, which the final
// trimmed() removes; with both zero the result is empty.
QString ConsignmentNoteQuantity(double reams, double sheets, const QString& unit)
{
    const QString u = unit.trimmed();
    if (u == Utf8("令") || u == Utf8("磅")) {
        QString out;
        if (reams != 0) out = amountText(reams) + Utf8(" 令");
        if (sheets != 0) out += Utf8(" ") + amountText(sheets) + Utf8(" 張");
        return out.trimmed();
    }
    // Any other unit, 張 included, prints the sheets figure followed by the unit itself, with no
    // test for zero.
    return amountText(sheets) + Utf8(" ") + u;
}

// With unit 令, 2 reams, 250 sheets and a weight of 0.05, this gives (250 / 500 + 2) * 0.05 =
// 0.125, printed as 0.1250. With a unit outside the four cases, 0 reams, 3 in sheets and a weight
// of 0.4 give 1.2000.
QString ConsignmentNoteTons(double reams, double sheets, double weight, const QString& unit)
{
    const QString u = unit.trimmed();
    const bool paper = u.isEmpty() || u == Utf8("令") || u == Utf8("磅") || u == Utf8("張");
    return db::jetFormat((paper ? sheets / 500.0 + reams : reams + sheets) * weight, QStringLiteral("0.0000"));
}

QString ConsignmentNoteSize(double length, double width, const QString& grain)
{
    // Nothing is printed only if both sides are zero; with one of them zero, both figures still
    // appear.
    if (length == 0 && width == 0) return {};
    QString out = NumberToText(length) + Utf8("*") + NumberToText(width);
    // Only the first character of the trimmed grain is used, so a grain of 縱絲 adds (縱).
    if (!grain.trimmed().isEmpty()) out += Utf8("(") + grain.trimmed().left(1) + Utf8(")");
    return out;
}

QString ConsignmentNotePacking(double reams, double sheets, double perBundle) { return PackingText(reams, sheets, perBundle); }

// The initialisers depend on the order of the members in the class: m_spec is declared first, and
// m_header and m_detail are built from it. Moving it behind them would make boxesOf read an unset
// reference.
ConsignmentDeliveryNote::ConsignmentDeliveryNote(const char* name, const PrintRequest& request)
    : report::Layout(Utf8(name), Utf8("寄庫送貨單")), m_spec(noteSpec(name)), m_header(boxesOf(m_spec.header)),
      m_detail(boxesOf(m_spec.detail))
{
    setQuery(noteSql(request), noteParams(request));
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    // Everything is printed in the group header and the detail band, so the page bands take no
    // room.
    pageHeader().height = 0;
    pageFooter().height = 0;
    if (m_spec.preprinted) {
        // Read once during construction and kept in m_top and m_left until reportStart uses them.
        // A layout that already exists does not follow later changes of the settings.
        const db::Rows offsets = db::conn().query(Utf8("SELECT 上邊界, 左邊界 FROM 送貨單設定 LIMIT 1"));
        // An offset not stored keeps its default, as the margin dialog shows it.
        if (!offsets.empty()) {
            // Testing the text rather than the number lets a stored 0 count as a real offset. The
            // conversion to int drops any fraction.
            if (!offsets.front().text(0).trimmed().isEmpty()) m_top = int(offsets.front().number(0));
            if (!offsets.front().text(1).trimmed().isEmpty()) m_left = int(offsets.front().number(1));
        }
    }
    report::Section& h = addGroupHeader(Utf8("單號"));
    h.height = m_spec.headerHeight;
    // A fixed height keeps the detail band at the same distance from the top whatever the texts
    // are, which the pre-printed forms depend on.
    h.canGrow = false;
    report::AddNoteBoxes(h, m_header);
    report::AddNoteRules(h, m_spec.headerRules);
    // The handler holds references to this layout and to the section, so neither may be moved or
    // destroyed while it can still be called.
    h.onFormat = [this, &h] { fill(h, m_spec.header, m_header); };
    report::Section& d = detail();
    d.height = m_spec.detailHeight;
    d.canGrow = false;
    report::AddNoteBoxes(d, m_detail);
    report::AddNoteRules(d, m_spec.detailRules);
    d.onFormat = [this, &d] { fill(d, m_spec.detail, m_detail); };
    groupFooter(1).height = 0;
    // The footer has no height and serves only to end the page after each document; without it the
    // next document would follow on the same sheet.
    groupFooter(1).newPage = report::NewPage::After;
}

void ConsignmentDeliveryNote::fill(report::Section& s, const std::vector<ConsignmentNoteBox>& described,
                                   const std::vector<report::NoteBox>& boxes)
{
    // Captions are skipped because noteText returns an empty string for them, which would wipe
    // them out. Controls are found by box name, so a name must be unique within its form.
    for (const ConsignmentNoteBox& b : described)
        if (b.text != ConsignmentNoteText::Fixed) s.control(Utf8(b.box.name)).text = noteText(b.text, record(), m_spec.grain);
    // The order matters: the new texts must be in place before shrinking, and the sizes must be
    // restored first, or a shrink made for one document's long text would carry over to the next.
    report::RestoreNoteSizes(s, boxes);
    report::ShrinkNoteTexts(s);
}

void ConsignmentDeliveryNote::reportStart()
{
    // The full width is kept and only the height is divided: 7920 for half a sheet, 5280 for a
    // third.
    pageSetup().setCustomPaper(kLetterWidth, m_spec.halfLetter ? kLetterHeight / 2 : kLetterHeight / 3);
    pageSetup().orientation = report::Orientation::Portrait;
    if (m_spec.preprinted) pageSetup().setMargins(m_left, m_top, m_spec.right, 0);   // left, top, right, bottom
    else pageSetup().setMargins(m_spec.left, m_spec.top, m_spec.right, m_spec.bottom);
}

// Registers a factory for each description in the table, so a form added there needs no further
// line here. Every call of a factory builds a new layout, and for a pre-printed form that includes
// reading the offsets from the database.
void RegisterConsignmentNoteLayouts()
{
    for (const ConsignmentNoteSpec& s : noteSpecs()) {
        const char* name = s.name;
        report::registerLayout(Utf8(name), [name] {
            return std::make_unique<ConsignmentDeliveryNote>(name, PrintRequest{.rptFrom = QStringLiteral("-9")});
        });
    }
}

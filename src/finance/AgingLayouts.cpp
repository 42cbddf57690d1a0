/*
 * Builds four printed aging listings, receivable or payable and by month or by party, with one
 * constructor. Two flags pick a column table, and that table drives the headings, the detail
 * fields and the closing sums. The constructor only places controls and stores handlers; the
 * handlers run later, while the report is formatted, and find their controls by name, so those
 * names must match the table. The page count and the running open total live in the layout between
 * handler calls, and reportStart clears both for a new run.
 */
#include "finance/AgingLayouts.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// One printed column. A single entry yields a heading label, the line under it, a detail field
// and, for most amounts, a sum in the closing footer.
struct AgingColumn {
    const char* heading;
    // The same suffix follows "lbl", "lin" and "sum", so renaming it renames those controls too.
    const char* field;    // control name after "txt"
    // Also compared with the month and code columns below to choose alignment and font size.
    const char* column;   // "" for the running total
    int left, width;
    // True right-aligns the value with thousands separators and makes the column a candidate for
    // the closing sums.
    bool amount;
};

} // namespace

AgingLayout::AgingLayout(const QString& name, Kind kind, const db::Rows& data, const QString& monthFrom,
                         const QString& monthTo)
    : report::Layout(name, kind.payables ? Utf8("應付帳齡分析") : Utf8("應收帳齡分析")), m_kind(kind)
{
    setRows(data);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    // The page header and footer take no room; the heading stands in the first group's header
    // instead.
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 10710;
    // The receivable layouts and the payables by vendor stand their heading rows a little lower.
    const bool lowered = kind.byParty || !kind.payables;
    const int top = lowered ? 120 : 0;
    // Group 1 has no column of its own. Its header carries the page heading and its footer the
    // grand totals, so it must be added before the party group, which is reached as number 2.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = lowered ? 2340 : 2250;
    // Used twice: here to place the heading's controls, and in the handler below to fill them for
    // the page being printed.
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 3960, 540, 2970, 420},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl年月"), L, 1425 + top, 1260, 300},
                                      .periodCaptionText = kind.payables ? Utf8("付款年月：") : Utf8("請款年月："),
                                      .periodFrom = {Utf8("txt請款年月_起"), 1350, 1425 + top, 825, 300},
                                      .periodTilde = {Utf8("lbl至"), 2175, 1425 + top, 300, 300},
                                      .periodTo = {Utf8("txt請款年月_末"), 2475, 1425 + top, 1000, 300},
                                      .dateCaption = {Utf8("lbl印表日期"), 8280, 1425 + top, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 9540, 1425 + top, 1170, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 8280, 1080 + top, 1260, 300},
                                      .page = {Utf8("txt頁次"), 9540, 1080 + top, 1170, 300},
                                      .rule = {Utf8("lin表頭"), L, kind.payables && kind.byParty ? 1905 : 1815 + top, R}};
    report::addPageHeading(h, heading);
    const QString from = RocMonthDisplay(monthFrom.trimmed()), to = RocMonthDisplay(monthTo.trimmed());
    // The locals are captured by value because the handler outlives the constructor. The increment
    // comes before the use, so the first page is numbered 1.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };

    const char* month = kind.payables ? "付款年月" : "請款年月";
    const char* code = kind.payables ? "廠商代號" : "客戶代號";
    const char* shortName = kind.payables ? "廠商簡稱" : "客戶簡稱";
    std::vector<AgingColumn> cols;
    // Both payable tables keep the control suffix 請款年月 although they read 付款年月, which lets one
    // month field name serve all four layouts.
    if (kind.payables && !kind.byParty)
        cols = {{"年月", "請款年月", month, 90, 555, false},        {"廠商代號", "廠商代號", code, 720, 990, false},
                {"廠 商 簡 稱", "廠商簡稱", shortName, 1800, 1380, false}, {"聯 絡 電 話", "電話1", "電話1", 3270, 1785, false},
                {"應付金額", "應付金額", "總計", 5160, 1035, true},      {"已付金額", "已付金額", "已付金額", 6285, 1035, true},
                {"折讓金額", "折讓金額", "折讓", 7410, 1035, true},      {"折讓稅額", "折讓稅額", "折讓稅額", 8535, 1035, true},
                {"未付金額", "未付金額", "未付金額", 9675, 1035, true}};
    else if (kind.payables)
        cols = {{"年月", "請款年月", month, 90, 510, false},       {"廠商代號", "廠商代號", code, 660, 915, false},
                {"廠商簡稱", "廠商簡稱", shortName, 1620, 1260, false}, {"聯 絡 電 話", "電話1", "電話1", 2955, 1380, false},
                {"應付金額", "應付金額", "總計", 4410, 990, true},      {"已付金額", "已付金額", "已付金額", 5490, 990, true},
                {"折讓金額", "折讓金額", "折讓", 6555, 990, true},      {"折讓稅額", "折讓稅額", "折讓稅額", 7620, 990, true},
                {"未付金額", "未付金額", "未付金額", 8670, 990, true},  {"未付合計", "未付合計", "", 9735, 990, true}};
    else if (!kind.byParty)
        cols = {{"年月", "請款年月", month, 90, 600, false},        {"客戶代號", "CUST", code, 720, 930, false},
                {"客 戶 簡 稱", "客戶簡稱", shortName, 1655, 1195, false}, {"聯 絡 電 話", "電話1", "電話1", 2850, 1440, false},
                {"授信額度", "授信額度", "授信額度", 4300, 1040, true},  {"應收金額", "應收金額", "總計", 5350, 1040, true},
                {"已收金額", "已收金額", "已收金額", 6430, 1040, true},  {"折讓金額", "折讓金額", "折讓", 7510, 1040, true},
                {"折讓稅額", "折讓稅額", "折讓稅額", 8590, 1040, true},  {"未收金額", "未收金額", "未收金額", 9670, 1040, true}};
    else
        cols = {{"年月", "請款年月", month, 90, 600, false},       {"客戶代號", "客戶代號", code, 720, 930, false},
                {"客戶簡稱", "客戶簡稱", shortName, 1660, 1230, false}, {"聯 絡 電 話", "電話1", "電話1", 2900, 1440, false},
                {"應收金額", "應收金額", "總計", 4410, 990, true},      {"已收金額", "已收金額", "已收金額", 5490, 990, true},
                {"折讓金額", "折讓金額", "折讓", 6555, 990, true},      {"折讓稅額", "折讓稅額", "折讓稅額", 7620, 990, true},
                {"未收金額", "未收金額", "未收金額", 8670, 990, true},  {"未收合計", "未收合計", "", 9735, 990, true}};

    report::Section& d = detail();
    d.height = kind.byParty ? 465 : 420;
    // The underline sits 360 below this, 15 above the section's bottom: 1965 + 360 = 2325 of 2340
    // when lowered, 1875 + 360 = 2235 of 2250 otherwise. Change this together with the header's
    // height.
    const int headTop = lowered ? 1965 : 1875;
    for (const AgingColumn& col : cols) {
        const QString field = Utf8("txt") + Utf8(col.field);
        h.addLabel(Utf8("lbl") + Utf8(col.field), col.left, headTop, col.width, 300, Utf8(col.heading)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + Utf8(col.field), col.left, headTop + 360, col.left + col.width, headTop + 360);
        // The running total has an empty column, so its text comes from the format handler.
        report::Control& f = d.addField(field, col.left, 60, col.width, 300, Utf8(col.column));
        if (col.amount) f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        // QByteArray makes this a comparison of the text; comparing the bare char pointers would
        // compare addresses.
        if (QByteArray(col.column) == month) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        // The payables' lines keep the list's size throughout.
        if (kind.payables) continue;
        if (QByteArray(col.column) == month) f.font.size = 10;
        if (QByteArray(col.column) == code) f.font.size = 9;
        if (QByteArray(col.column).isEmpty()) f.font.size = 10;   // the running total
    }
    if (!kind.byParty) d.addLine(Utf8("lin明細"), L, 405, R, 405);

    const QString monthField = Utf8("txt請款年月");
    // The receivables by month name this control CUST in their table, so the lookup name has to
    // differ here as well.
    const QString codeField = kind.payables ? Utf8("txt廠商代號") : (kind.byParty ? Utf8("txt客戶代號") : Utf8("txtCUST"));
    const QString nameField = kind.payables ? Utf8("txt廠商簡稱") : Utf8("txt客戶簡稱");
    // A column of the record, not a control name: the handler adds up the stored number, not the
    // printed text.
    const QString open = kind.payables ? Utf8("未付金額") : Utf8("未收金額");
    const QString totalField = kind.payables ? Utf8("txt未付合計") : Utf8("txt未收合計");
    const QStringList zeroed = kind.payables ? QStringList{Utf8("txt已付金額"), Utf8("txt折讓金額"), Utf8("txt折讓稅額")}
                                             : QStringList{Utf8("txt已收金額"), Utf8("txt折讓金額"), Utf8("txt折讓稅額")};
    const QString codeColumn = Utf8(code);
    d.onFormat = [this, monthField, codeField, nameField, open, totalField, zeroed, codeColumn] {
        // Converts from the record rather than from the control's own text, so formatting a row
        // again does not convert an already converted month.
        control(monthField).text = RocMonthDisplay(record().text(control(monthField).dataField).trimmed());
        // Blank paid and allowance amounts print as 0; the other amounts are left as they come.
        for (const QString& f : zeroed)
            if (control(f).text.trimmed().isEmpty()) control(f).text = Utf8("0");
        // The by-month layouts have no running total control, so they must leave before it is
        // looked up.
        if (!m_kind.byParty) return;
        const int i = recordIndex();
        const QString cur = record().text(codeColumn).trimmed();
        // "*" stands in for the neighbour beyond either end of the rows. Unlike "", it differs
        // from a blank code too, so the last party still gets its total. Rows of one party must be
        // adjacent, since only neighbours are compared.
        const QString next = i + 1 < rows().size() ? rows()[i + 1].text(codeColumn).trimmed() : Utf8("*");
        const QString prev = i > 0 ? rows()[i - 1].text(codeColumn).trimmed() : Utf8("*");
        // Added before the test below so that the party's last row counts. With open amounts 300
        // and 200, the first row leaves 300 and hides the total, the second prints 500 and resets
        // to 0. The handler must therefore run once per row, in row order.
        m_running += record().number(open);
        report::Control& total = control(totalField);
        total.visible = next != cur;
        if (total.visible) {
            total.text = db::jetFormat(m_running, Utf8("#,##0"));
            m_running = 0;
        }
        // Set on every row, both ways, because the same controls serve all rows. A party with a
        // single row shows its name and its total together.
        for (const QString& f : {codeField, nameField, Utf8("txt電話1")}) control(f).visible = prev != cur;
    };
    if (kind.byParty) {
        // The header has no height; the group exists for its footer, which draws the rule under
        // each party.
        report::Section& partyHeader = addGroupHeader(codeColumn);
        partyHeader.height = 0;
        report::Section& partyFooter = groupFooter(2);
        partyFooter.height = 45;
        partyFooter.addLine(Utf8("lin客戶"), L, 15, R, 15);
    }

    report::Section& f = groupFooter(1);
    f.height = kind.byParty ? 495 : (kind.payables ? 525 : 480);
    f.addLabel(Utf8("lbl合計"), L, 90, 1260, 300, Utf8("合　　計："));
    for (const AgingColumn& col : cols) {
        // The running total has no column to sum, and the credit limit is printed per row without
        // a grand total.
        if (!col.amount || QByteArray(col.column).isEmpty() || QByteArray(col.column) == "授信額度") continue;
        // Widened by 120 to the left to give a larger sum room, while the right edge stays under
        // the column: 5160 + 1035 and 5040 + 1155 both end at 6195.
        f.addField(Utf8("sum") + Utf8(col.field), col.left - 120, 90, col.width + 120, 300, Utf8(col.column))
            .setFormat(Utf8("#,##0"))
            .setAlign(Qt::AlignRight | Qt::AlignTop)
            .setSummary(report::SummaryFunc::Sum, report::SummaryRange::Report);
    }
    f.addLine(Utf8("lin合計"), L, kind.byParty ? 450 : 465, R, kind.byParty ? 450 : 465);
}

// Without these resets, a second run of the same layout would continue the page numbers and could
// carry over an unfinished party's total.
void AgingLayout::reportStart()
{
    m_page = 0;
    m_running = 0;
    // The paper stays the printer's.
    pageSetup().orientation = report::Orientation::Portrait;
    if (m_kind.byParty) pageSetup().setMargins(400, 500, 400, 500);
    else pageSetup().setMargins(400, m_kind.payables ? 300 : 500, 400, m_kind.payables ? 400 : 500);
}

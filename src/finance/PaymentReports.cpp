/*
 * Lays out three payment prints as report::Layout classes. Each constructor places named controls
 * in sections and hangs onFormat handlers on them; while pages are produced, the handlers find the
 * controls again by those names and replace their text with dates, months and amounts in display
 * form. The listing and the sign-back form run the statement of PaymentSelection, whereas the
 * check list is handed finished rows and relies on their padding to blocks of 25. Page setup, and
 * the check list's running count, are set in reportStart.
 */
#include "finance/PaymentReports.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"

namespace {

// Company name and boxed title, as the three prints head their pages.
void addTitle(report::Section& s, int width, int titleLeft, int titleWidth, const QString& company, const QString& title)
{
    s.addLabel(Utf8("lbl公司名稱"), 90, 0, width, 480, company).setFont(Utf8("標楷體"), 20).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    s.addLabel(Utf8("lbl標題"), titleLeft, 585, titleWidth, 540, title).setFont(Utf8("標楷體"), 18).setAlign(Qt::AlignCenter);
    s.addBox(Utf8("box標題"), titleLeft, 585, titleWidth, 540);
}

// FormatAmountAuto works on text, so the database value is turned into trimmed text first.
QString amountText(const QVariant& v) { return FormatAmountAuto(v.toString().trimmed()); }

} // namespace

// ---- listing ---------------------------------------------------------------------------------------

rpt付款銷帳明細表::rpt付款銷帳明細表(const PrintRequest& request, const CompanyHeading& company)
    : report::Layout(Utf8("rpt付款銷帳明細表"), Utf8("付款銷帳明細表"))
{
    // The same statement as the check list's, with the vendor and bank filters in force.
    const PrintStatement st = PaymentSelection(request, true);
    setQuery(st.sql, st.params);
    defaultFont.size = 12;
    const int W = 14925;
    report::Section& h = pageHeader();
    h.height = 2040;
    addTitle(h, 14775, 6060, 2820, company.name, Utf8("付款銷帳明細表"));
    h.addLabel(Utf8("lbl日期起迄"), 90, 885, 1260, 300, Utf8("日期起迄："));
    h.addLabel(Utf8("txt日期起"), 1350, 885, 1050, 300, RocDateDisplay(request.rptDateFrom.trimmed()));
    h.addLabel(Utf8("lbl日期至"), 2400, 885, 285, 300, Utf8("～"));
    h.addLabel(Utf8("txt日期迄"), 2685, 885, 1300, 300, RocDateDisplay(request.rptDateTo.trimmed().isEmpty() ? Utf8("9999999") : request.rptDateTo.trimmed()));
    h.addLabel(Utf8("lbl單號起迄"), 90, 1230, 1260, 300, Utf8("單號起迄："));
    h.addLabel(Utf8("txt單號起"), 1350, 1230, 1350, 300, request.rptFrom.trimmed());
    h.addLabel(Utf8("lbl單號至"), 2700, 1230, 285, 300, Utf8("～"));
    h.addLabel(Utf8("txt單號迄"), 2985, 1230, 1500, 300, request.rptTo.trimmed().isEmpty() ? Utf8("zzzzzzzzzz") : request.rptTo.trimmed());
    h.addLabel(Utf8("lbl印表日期"), 12435, 1230, 1260, 300, Utf8("印表日期："));
    h.addLabel(Utf8("txt印表日期"), 13695, 1230, 1200, 300, TodayRocDateSlashed());
    h.addLine(Utf8("lin雙線1"), 0, 1575, W, 1575);
    h.addLine(Utf8("lin雙線2"), 0, 1620, W, 1620);
    struct Column {
        const char* heading;
        int x, width;
        const char* field;
        int kind;   // 0 text, 1 date, 2 month, 3 amount
    };
    // Static because d.onFormat walks this table while pages are formatted, after the constructor
    // has returned. `field` is both the query column and the tail of the control names, so a new
    // entry gets its heading, underline, value and formatting from this one line.
    static const Column columns[] = {
        {"付 款 單 號", 105, 1260, "付款單號", 0}, {"廠      商", 1440, 1065, "廠商簡稱", 0}, {"付款日期", 2580, 1050, "日期", 1},
        {"付  款  銀  行", 3690, 1695, "入帳銀行", 0}, {"付款年月", 5475, 1020, "請款年月", 2}, {"到期日", 6585, 1020, "到期日", 1},
        {"支 票 號 碼", 7680, 1455, "支票號碼", 0}, {"支票金額", 9210, 1035, "支票金額", 3}, {"現    金", 10320, 975, "現金", 3},
        {"合     計", 11385, 975, "合計", 3}, {"付款未銷", 12420, 1035, "付款未銷", 3}};
    report::Section& d = detail();
    d.height = 405;
    for (const Column& c : columns) {
        const QString name = Utf8(c.field);
        h.addLabel(Utf8("lbl") + name, c.x, 1710, c.width, 300, Utf8(c.heading)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + name, c.x, 2025, c.x + c.width, 2025);
        report::Control& f = d.addField(Utf8("txt") + name, c.x, 30, c.width, 300, name);
        if (c.kind == 1 || c.kind == 2) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (c.kind == 3) f.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addLine(Utf8("lin明細"), 0, 360, W, 360);
    // Overwrites the bound text of each row with its display form, chosen by `kind`. The value is
    // taken from the record and not from the control, so text that is already formatted is never
    // formatted again.
    d.onFormat = [this] {
        for (const Column& c : columns) {
            const QString name = Utf8(c.field);
            const QVariant v = record().value(name);
            control(Utf8("txt") + name).text = c.kind == 1   ? RocDateDisplay(v.toString().trimmed())
                                             : c.kind == 2 ? RocMonthDisplay(v.toString().trimmed())
                                             : c.kind == 3 ? amountText(v)
                                                           : v.toString().trimmed();
        }
    };
    report::Section& t = reportFooter();
    t.height = 465;
    t.addLine(Utf8("lin合計上"), 0, 0, W, 0);
    t.addLabel(Utf8("lbl合計"), 90, 90, 1200, 300, Utf8("合　　計："));
    static const struct {
        const char* field;
        int x, width;
    } sums[] = {{"支票金額", 9210, 1035}, {"現金", 10230, 1065}, {"合計", 11295, 1065}, {"付款未銷", 12390, 1065}};
    // The columns are summed over the whole report by the engine. These fields are placed by their
    // own x and width, so moving a column above means moving its total here too.
    for (const auto& [field, x, width] : sums)
        t.addField(Utf8("sum") + Utf8(field), x, 90, width, 300, Utf8(field)).setSummary(report::SummaryFunc::Sum, report::SummaryRange::Report)
            .setFont(Utf8("新細明體"), 10)
            .setAlign(Qt::AlignRight | Qt::AlignTop);
    t.addLine(Utf8("lin合計下"), 0, 450, W, 450);
    // The sum arrives as a number in the control's value; it goes through text because
    // FormatAmountAuto takes text, which gives the totals the same look as the amounts above them.
    t.onFormat = [this] {
        for (const auto& s : sums) {
            report::Control& c = control(Utf8("sum") + Utf8(s.field));
            c.text = FormatAmountAuto(NumberToText(c.value.toDouble()));
        }
    };
}

void rpt付款銷帳明細表::reportStart()
{
    // The rules are 14925 twips wide, and with 400 on either side that makes 15725, more than the
    // 12240 of an upright Letter sheet.
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 400, 400, 400);
}

// ---- check list ------------------------------------------------------------------------------------

rpt付款銷帳核對單::rpt付款銷帳核對單(const db::Rows& checkRows, const CompanyHeading& company)
    : report::Layout(Utf8("rpt付款銷帳核對單"), Utf8("付款銷帳核對單"))
{
    // The rows are read by position from here on, for the payment block as well as for the lines,
    // so the column order of 付款銷帳核對單 is part of this layout.
    setRows(checkRows);
    defaultFont.size = 12;
    report::Section& h = pageHeader();
    h.height = 4140;
    addTitle(h, 10710, 4035, 2820, company.name, Utf8("付款銷帳核對單"));
    struct Pair {
        const char* caption;
        const char* name;
        int x, y;
        bool big, amount;
    };
    // The order of these fourteen entries must match headerTexts in fillHeader, which pairs the
    // two by index. x is one of 270, 4080 and 8325 and also selects where the value starts.
    static const Pair pairs[] = {
        {"銷帳單號:", "txt付款單號", 270, 1350, true, false},  {"銷帳日期:", "txt日期", 8325, 1350, true, false},
        {"廠商簡稱:", "txt廠商簡稱", 270, 1890, true, false},  {"支票號碼:", "txt支票號碼", 4080, 1890, false, false},
        {"支票金額:", "txt支票金額", 8325, 1890, false, true},  {"到  期  日:", "txt到期日", 270, 2340, false, false},
        {"付款銀行:", "txt入帳銀行", 4080, 2340, false, false}, {"現        金:", "txt現金", 8325, 2340, false, true},
        {"付款年月:", "txt付款年月", 270, 2790, false, false},  {"發票號碼:", "txt發票號碼", 4080, 2790, false, false},
        {"合        計:", "txt合計", 8325, 2790, false, true},  {"發票合計:", "txt發票合計", 270, 3240, false, true},
        {"折讓金額:", "txt發票折讓", 4080, 3240, false, true},  {"付款未銷:", "txt付款未銷", 8325, 3240, false, true}};
    for (const Pair& p : pairs) {
        // Dropping the first three characters of the name, the txt, gives the caption its matching
        // lbl name.
        h.addLabel(Utf8("lbl") + Utf8(p.name).mid(3), p.x, p.y, 1110, 330, Utf8(p.caption));
        // The right-hand values end at the table's right side.
        const int valueX = p.x == 270 ? 1395 : p.x == 4080 ? 5205 : 9435;
        // A right-hand value starts at 9435 and gets 10800 - 9435 = 1365, which ends it on the
        // table's right side; the other two columns get a fixed 1900.
        report::Control& v = h.addField(Utf8(p.name), valueX, p.y, p.x == 8325 ? 10800 - valueX : 1900, 330);
        if (p.big) v.setFont(Utf8("新細明體"), 14);
        if (p.amount) v.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    h.addLine(Utf8("lin表頭上"), 90, 1740, 10800, 1740);
    h.addLine(Utf8("lin表頭下"), 90, 3690, 10800, 3690);
    // The table's sides run on from here through the rows to the foot of the page.
    h.addLine(Utf8("lin表頭左"), 90, 1740, 90, 4140);
    h.addLine(Utf8("lin表頭右"), 10800, 1740, 10800, 4140);
    struct Column {
        const char* heading;
        int x, width, field;
        Qt::Alignment align;
    };
    // `field` is the position in the check row and also names the controls, so 採購單號 is shown in
    // txt欄13. Static, because d.onFormat uses the table later.
    static const Column columns[] = {
        {"採購單號", 135, 1170, 13, Qt::AlignHCenter}, {"年月", 1350, 615, 12, Qt::AlignHCenter},
        {"應付金額", 2040, 1005, 14, Qt::AlignRight},  {"已付金額", 3120, 1005, 15, Qt::AlignRight},
        {"未付金額", 4200, 1005, 16, Qt::AlignRight},  {"折讓金額", 5265, 1005, 18, Qt::AlignRight},
        {"折讓稅額", 6345, 1005, 23, Qt::AlignRight},  {"本次付款", 7425, 1005, 17, Qt::AlignRight},
        {"備          註", 8520, 2220, 19, Qt::AlignLeft}};
    report::Section& d = detail();
    d.height = 360;
    // Rows keep a fixed height because the page is counted in rows: header 4140, 24 rows of 360
    // and a last one of 2160 come to 14940. A long remark that stretched its row would push the
    // foot off the page.
    d.canGrow = false;
    for (const Column& c : columns) {
        h.addLabel(Utf8("lbl欄%1").arg(c.field), c.x, 3765, c.width, 300, Utf8(c.heading)).setFont(Utf8("新細明體"), 11).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin欄%1").arg(c.field), c.x, 4125, c.x + c.width, 4125);
        d.addField(Utf8("txt欄%1").arg(c.field), c.x, 30, c.width, 300).setFont(Utf8("新細明體"), 11).setAlign(c.align | Qt::AlignTop);
    }
    d.addLine(Utf8("lin左"), 90, 0, 90, 360);
    d.addLine(Utf8("lin右"), 10800, 0, 10800, 360);
    // The foot of a page: the count and the sign-off box.
    d.addLine(Utf8("lin計上"), 90, 375, 10800, 375);
    d.addLabel(Utf8("lbl筆數"), 270, 540, 1140, 330, Utf8("合        計:"));
    d.addField(Utf8("txt筆數"), 1410, 540, 915, 330).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(Utf8("lbl筆"), 2325, 540, 400, 330, Utf8("筆"));
    d.addLine(Utf8("lin簽上"), 90, 1035, 10800, 1035);
    const std::pair<const char*, int> signers[] = {{"主管", 330}, {"審核", 4140}, {"經辦", 7740}};
    for (const auto& [caption, x] : signers) {
        auto& l = d.addLabel(Utf8("lbl") + Utf8(caption), x, 1100, 400, 950, Utf8(caption));
        l.vertical = true;
        l.setAlign(Qt::AlignCenter);
    }
    for (int x : {915, 3900, 4725, 7500, 8325}) d.addLine(Utf8("lin簽%1").arg(x), x, 1035, x, 2115);
    d.addLine(Utf8("lin簽左"), 90, 360, 90, 2115);
    d.addLine(Utf8("lin簽右"), 10800, 360, 10800, 2115);
    d.addLine(Utf8("lin簽下"), 90, 2115, 10800, 2115);
    // The payment block shows the payment of the row being printed.
    auto fillHeader = [this] {
        // Without a current row there is nothing to show, and record() must not be read; the block
        // keeps the text it has.
        if (recordIndex() < 0 || rows().empty()) return;
        const db::Row& row = record();
        auto text = [&](int i) { return row.text(i).trimmed(); };
        // One text for each entry of `pairs`, in the same order. The invoice difference is invoice
        // total less payment total: 10500 against 10000 shows 500. With an invoice total of 0 it
        // shows 0, since subtracting would give -10000 for a payment without invoice amounts.
        const QString headerTexts[] = {text(0), RocDateDisplay(text(1)), text(2), text(4), FormatGrouped(row.number(3), 0),
                                       RocDateDisplay(text(5)), text(6), FormatGrouped(row.number(7), 0),
                                       RocMonthDisplay(text(11)), text(10), FormatGrouped(row.number(8), 0),
                                       FormatGrouped(row.number(22), 0),
                                       FormatGrouped(row.number(22) != 0 ? row.number(22) - row.number(8) : 0, 0),
                                       FormatGrouped(row.number(9), 0)};
        for (size_t i = 0; i < std::size(headerTexts); ++i) control(Utf8(pairs[i].name)).text = headerTexts[i];
    };
    h.onFormat = fillHeader;
    d.onFormat = [this, fillHeader] {
        const int r = recordIndex();
        const db::Row& row = record();
        auto text = [&](int i) { return row.text(i).trimmed(); };
        // Works on the row's place in the whole report, so rows 24, 49 and so on close a page.
        // This holds only because FillPaymentCheckList pads each payment to a multiple of 25; a
        // single row more or less would shift the foot of every later page.
        const bool foot = (r + 1) % 25 == 0;
        detail().height = foot ? 2160 : 360;
        // The last row of all asks for no new page, which would otherwise leave an empty one at
        // the end. Height and newPage are set for every row because the section keeps what the
        // previous row gave it.
        detail().newPage = foot && r + 1 < int(rows().size()) ? report::NewPage::After : report::NewPage::None;
        fillHeader();
        for (const Column& c : columns) {
            QString v = text(c.field);
            if (c.field == 12) v = RocMonthDisplay(v);
            else if (c.field != 13 && c.field != 19 && !v.isEmpty()) v = FormatGrouped(row.number(c.field), 0);
            control(Utf8("txt欄%1").arg(c.field)).text = v;
        }
        // A line that names its purchase counts; filler rows name none.
        if (!text(13).isEmpty()) ++m_count;
        control(Utf8("txt筆數")).text = QString::number(m_count);
        // Cleared after the count has been shown, and only when the next page starts another
        // payment. A payment of 30 lines fills 50 rows: its first foot shows 25, its second 30,
        // and the next payment starts from 0.
        if (foot && r + 1 < int(rows().size()) && rows()[size_t(r + 1)].text(0).trimmed() != text(0)) m_count = 0;
    };
}

void rpt付款銷帳核對單::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(600, 400, 400, 400);
    // The count lives in the object, so a second run of the same report would otherwise go on from
    // the last page's figure.
    m_count = 0;
}

// ---- sign-back form --------------------------------------------------------------------------------

rpt應付帳款簽回條::rpt應付帳款簽回條(const PrintRequest& request, const CompanyHeading& company)
    : report::Layout(Utf8("rpt應付帳款簽回條"), Utf8("應付帳款簽回條"))
{
    // Passing false leaves the vendor and bank filters out: every payment in the range gets its
    // form, whatever those boxes hold.
    const PrintStatement st = PaymentSelection(request, false);
    setQuery(st.sql, st.params);
    defaultFont.size = 14;
    report::Section& g = addGroupHeader(Utf8("ID"));
    // Header 1395 and detail 5460 make 6855; with margins of 400 above and below that is 7655,
    // inside the 7920 of the sheet. Little room is left for either to grow.
    g.height = 1395;
    g.addImage(Utf8("img公司"), 90, 0, 1200, 990, company.logo);
    addTitle(g, 10710, 4065, 2745, company.name, Utf8("應付帳款簽回條"));
    report::Section& d = detail();
    d.height = 5460;
    d.newPage = report::NewPage::After;
    d.addBox(Utf8("box表格"), 120, 15, 10710, 5400);
    // Row edges of the form. The first and last are the top and bottom of the box (15 + 5400 =
    // 5415), so the loop draws only the five between them. Cells refer to these rows by index.
    const int rowsY[] = {15, 675, 1320, 1965, 2610, 4785, 5415};
    for (int i = 1; i < 6; ++i) d.addLine(Utf8("lin列%1").arg(i), 120, rowsY[i], 10830, rowsY[i]);
    d.addLine(Utf8("lin欄1"), 1530, 15, 1530, 5415);
    // The two inner verticals stop at 2610 and resume at 4785, leaving the tall row between them
    // undivided as space for the vendor's signature.
    for (int x : {5460, 6870}) {
        d.addLine(Utf8("lin欄%1上").arg(x), x, 15, x, 2610);
        d.addLine(Utf8("lin欄%1下").arg(x), x, 4785, x, 5415);
    }
    struct Cell {
        const char* caption;
        const char* field;
        int row;
        bool right;
    };
    // `row` indexes rowsY and `right` picks the half of the form. The field name is also the query
    // column, so the values are bound without further code.
    static const Cell cells[] = {{"廠商名稱", "廠商簡稱", 0, false}, {"現        金", "現金", 0, true},
                                 {"支票金額", "支票金額", 1, false}, {"支票號碼", "支票號碼", 1, true},
                                 {"到  期  日", "到期日", 2, false}, {"付款銀行", "入帳銀行", 2, true},
                                 {"付款年月", "請款年月", 3, false}, {"付款單號", "付款單號", 3, true}};
    for (const Cell& c : cells) {
        const int y = rowsY[c.row] + 150;
        d.addLabel(Utf8("lbl") + Utf8(c.field), c.right ? 5520 : 180, y, 1290, 360, Utf8(c.caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        d.addField(Utf8("txt") + Utf8(c.field), c.right ? 6990 : 1635, y, 3720, 360, Utf8(c.field));
    }
    auto& sign = d.addLabel(Utf8("lbl廠商回簽"), 600, 2750, 500, 1900, Utf8("廠商回簽"));
    sign.vertical = true;
    sign.setFont(Utf8("新細明體"), 16).setAlign(Qt::AlignCenter);
    d.addLabel(Utf8("lblTEL"), 180, 4935, 1290, 360, Utf8("ＴＥＬ")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(Utf8("txtTEL"), 1635, 4900, 3720, 400, company.phone).setFont(Utf8("新細明體"), 16).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(Utf8("lblFAX"), 5520, 4935, 1290, 360, Utf8("ＦＡＸ")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addLabel(Utf8("txtFAX"), 6990, 4900, 3720, 400, company.fax).setFont(Utf8("新細明體"), 16).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    // Only amounts, date and month need a display form; the other cells print their bound value.
    d.onFormat = [this] {
        const db::Row& r = record();
        control(Utf8("txt現金")).text = FormatGrouped(r.number(Utf8("現金")), 0);
        control(Utf8("txt支票金額")).text = FormatGrouped(r.number(Utf8("支票金額")), 0);
        control(Utf8("txt到期日")).text = RocDateDisplay(r.text(Utf8("到期日")).trimmed());
        control(Utf8("txt請款年月")).text = RocMonthDisplay(r.text(Utf8("請款年月")).trimmed());
        // Each form takes its own sheet, but the last asks for no further page, so no blank sheet
        // follows it.
        detail().newPage = recordIndex() + 1 < int(rows().size()) ? report::NewPage::After : report::NewPage::None;
    };
}

void rpt應付帳款簽回條::reportStart()
{
    // Half a Letter sheet.
    pageSetup().setCustomPaper(12240, 7920);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
}

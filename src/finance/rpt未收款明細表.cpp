/*
 * Lays out the unpaid listing with one row per document and registers it by name. The constructor
 * takes its SQL and parameters from UnpaidListingStatement, nests a customer group inside a
 * report-wide one and hangs events on the sections. The line event finds a customer's first and
 * last row from the neighbouring rows and feeds the sums that the customer subtotal and the
 * received total print. reportStart has to clear those sums before the first row is formatted.
 */
#include "finance/rpt未收款明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "report/LayoutRegistry.h"
#include "report/PageHeading.h"

rpt未收款明細表::rpt未收款明細表(const UnpaidDetailRequest& request) : report::Layout(Utf8("rpt未收款明細表"), Utf8("未收款明細表"))
{
    const UnpaidStatement st = UnpaidListingStatement(request, Utf8("未收款明細表"));
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 10740;
    // Group 1 has no field, so it spans the whole report: repeated on every page it serves as the
    // page heading, and its footer, groupFooter(1), holds the totals.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {L, 120, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("Label1"), 3900, 660, 3000, 420},
                                      .titleText = Utf8("未收款明細表"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl日期"), L, 1545, 1300, 300},
                                      .periodCaptionText = request.byMonth ? Utf8("請款年月：") : Utf8("銷貨日期："),
                                      .periodFrom = {Utf8("txt日期_起"), 1390, 1545, 1100, 300},
                                      .periodTilde = {Utf8("lbl至"), 2490, 1545, 300, 300},
                                      .periodTo = {Utf8("txt日期_末"), 2790, 1545, 1300, 300},
                                      .dateCaption = {Utf8("lbl印表日期"), 8180, 1545, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 9440, 1545, 1300, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 8180, 1200, 1260, 300},
                                      .page = {Utf8("txt頁次"), 9440, 1200, 1300, 300},
                                      .rule = {Utf8("lin表頭"), L, 1890, R}};
    report::addPageHeading(h, heading);
    // The event runs after the constructor has returned, so heading and range are captured by
    // value; ++m_page numbers the first page 1.
    h.onFormat = [this, heading, from = st.shownFrom, to = st.shownTo] { report::fillPageHeading(*this, heading, ++m_page, from, to); };

    struct Column {
        const char* heading;
        const char* label;
        const char* field;
        const char* column;   // "" when the line event fills it
        int left, width;
        bool amount;
    };
    // Columns stand 20 apart and end at R: the second starts at 90 + 1000 + 20 = 1110, the last
    // ends at 9450 + 1290 = 10740. Widening one means moving those after it.
    const Column columns[] = {
        {"客戶代號", "lbl客戶代號", "txt客戶代號", "客戶代號", 90, 1000, false},
        {"客 戶 簡 稱", "lbl客戶簡稱", "txt客戶簡稱", "客戶簡稱", 1110, 1400, false},
        {request.byMonth ? "請款年月" : "銷貨日期", "lbl日期1", request.byMonth ? "txt請款年月" : "txt異動日期", "", 2530, 1050, false},
        {"出庫單號", "lbl出庫單號", "txt銷貨單號", "出庫單號", 3600, 1300, false},
        {"應收金額", "lbl應收金額", "txt應收金額", "應收金額", 4920, 1150, true},
        {"已收金額", "lbl已收金額", "fld已收金額", "", 6090, 1150, true},
        {"折  讓", "lbl折讓", "txt折讓", "折讓", 7260, 1000, true},
        {"未收金額", "lbl未收金額", "txt未收金額", "未收金額", 8280, 1150, true},
        {"小　計", "lbl小計", "txt小計", "", 9450, 1290, true},
    };
    const int headTop = 1950;
    report::Section& d = detail();
    d.height = 450;
    for (const Column& col : columns) {
        h.addLabel(Utf8(col.label), col.left, headTop, col.width, 300, Utf8(col.heading)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(Utf8("lin") + Utf8(col.label).mid(3), col.left, headTop + 300, col.left + col.width, headTop + 300);
        report::Control& f = d.addField(Utf8(col.field), col.left, 75, col.width, 300, Utf8(col.column));
        if (col.amount) f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addField(Utf8("txt已收金額"), 6090, 75, 1150, 300, Utf8("已收金額")).visible = false;
    const QString dateField = request.byMonth ? Utf8("txt請款年月") : Utf8("txt異動日期");
    const bool byMonth = request.byMonth;
    d.onFormat = [this, dateField, byMonth] {
        const db::Row& r = record();
        const int i = recordIndex();
        // 已收金額 includes the allowance, which has its own column: 1000 received with an allowance
        // of 100 prints as 900 and 100. A net of zero prints blank.
        const double netReceived = r.number(Utf8("已收金額")) - r.number(Utf8("折讓"));
        report::Control& received = control(Utf8("fld已收金額"));
        received.text = netReceived == 0 ? QString() : db::jetFormat(netReceived, Utf8("#,##0"));
        m_netReceived += netReceived;
        if (r.number(Utf8("折讓")) == 0) control(Utf8("txt折讓")).text.clear();
        const QString date = r.text(byMonth ? Utf8("請款年月") : Utf8("出庫日期")).trimmed();
        control(dateField).text = byMonth ? RocMonthDisplay(date) : RocDateDisplay(date);

        const auto code = [this](int row) { return rows()[row].text(Utf8("客戶代號")).trimmed(); };
        // Rows come ordered by customer, so a neighbour with another code marks the edge: for
        // codes A, A, B row 0 is first, row 1 last and row 2 both. The index tests come first so
        // that no row outside the range is read.
        const bool first = i == 0 || code(i - 1) != code(i);
        const bool last = i + 1 >= int(rows().size()) || code(i + 1) != code(i);
        control(Utf8("txt客戶代號")).visible = first;
        control(Utf8("txt客戶簡稱")).visible = first;
        // Added before the subtotal is printed, so the customer's last row counts too; the reset
        // below starts the next customer at 0.
        m_customerOpen += r.number(Utf8("未收金額"));
        report::Control& subtotal = control(Utf8("txt小計"));
        subtotal.visible = last;
        if (last) {
            subtotal.text = FormatAmountAuto(SumWithoutNoise(m_customerOpen));
            m_customerOpen = 0;
        }
    };

    report::Section& customer = addGroupHeader(Utf8("客戶代號"));
    customer.height = 0;
    report::Section& customerEnd = groupFooter(2);
    customerEnd.height = 15;
    customerEnd.addLine(Utf8("Line2"), L, 0, R, 0);

    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(Utf8("lbl合計"), L, 120, 1300, 300, Utf8("合　　計："));
    // A total starts 120 left of its column but keeps the column's right edge, as 4800 + 1270 =
    // 4920 + 1150, so the digits line up. An empty column name leaves the field without a sum.
    const auto total = [&](const char* name, int left, int width, const char* column) {
        report::Control& c = f.addField(Utf8(name), left, 120, width, 300, Utf8(column)).setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        if (*column) c.setSummary(report::SummaryFunc::Sum, report::SummaryRange::Report);
    };
    total("txt應收金額合計", 4800, 1270, "應收金額");
    // Unbound, because a sum over 已收金額 would include the allowances; the footer event prints
    // m_netReceived instead.
    total("txt已收金額合計", 5970, 1270, "");
    total("txt折讓合計", 7140, 1120, "折讓");
    total("txt未收金額合計", 8160, 1270, "未收金額");
    f.onFormat = [this] { control(Utf8("txt已收金額合計")).text = db::jetFormat(m_netReceived, Utf8("###,###,##0")); };
}

// Clears the running values so that a second run of the same layout does not carry on from the
// first one's page number and sums.
void rpt未收款明細表::reportStart()
{
    m_page = 0;
    m_customerOpen = m_netReceived = 0;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 1000);
}

void RegisterUnpaidDocumentLayout()
{
    report::registerLayout(Utf8("rpt未收款明細表"), [] { return std::make_unique<rpt未收款明細表>(UnpaidDetailRequest{}); });
}

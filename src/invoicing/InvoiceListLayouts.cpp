/*
 * Lays out two kinds of printed list: single invoices with their sums, and the turnover per
 * customer. Each constructor takes its SQL from a statement function, describes the columns in a
 * table and lets addColumns and addTotals turn that table into captions, fields and sum fields.
 * The work during printing sits in the onFormat handlers, which number the pages and fill the
 * heading. The invoice list adds up its sums itself in m_sums, while the turnover list leaves that
 * to the report's summary fields. reportStart resets the running values before a run. The four
 * classes with public report names only fix one request option each.
 */
#include "invoicing/InvoiceListLayouts.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// One printed column. The text in column is both the query field and the stem of the control
// names, so it must match the statement's column exactly. The struct keeps bare pointers, so the
// texts have to be literals or outlive it. Columns marked amount are printed as whole numbers with
// thousands separators and get a field in the totals line.
struct Column {
    const char* caption;
    const char* column;
    int left, width;
    Qt::Alignment align;
    bool amount = false;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Builds the name under which a detail field is found again: 合計 gives txt合計, and addTotals appends
// _S to it for the sum, txt合計_S.
QString fieldName(const char* column) { return QStringLiteral("txt") + QString::fromUtf8(column); }

// Captions (underlined) at `captionTop` of the heading, fields on the detail line with a rule under it.
void addColumns(report::Layout& l, report::Section& h, int captionTop, int underline, const std::vector<Column>& cols,
                int ruleLeft, int ruleRight)
{
    // The detail height must be set before this function runs, since the rule under the row is
    // placed from it: with a height of 405 it lies at 390, just below the fields, which end at 30
    // + 330 = 360.
    report::Section& d = l.detail();
    for (const Column& c : cols) {
        const QString name = QString::fromUtf8(c.column);
        // Captions are centred whatever the alignment of the column; that alignment applies to the
        // field alone.
        h.addLabel(QStringLiteral("lbl") + name, c.left, captionTop, c.width, 300, QString::fromUtf8(c.caption)).setAlign(kCentre);
        h.addLine(QStringLiteral("lin") + name, c.left, underline, c.left + c.width, underline);
        report::Control& f = d.addField(fieldName(c.column), c.left, 30, c.width, 330, name).setAlign(c.align);
        if (c.amount) f.setFormat(QStringLiteral("#,##0"));
    }
    d.addLine(QStringLiteral("lin明細"), ruleLeft, d.height - 15, ruleRight, d.height - 15);
}

// The totals line: the caption and the three sums under their columns.
void addTotals(report::Section& f, const std::vector<Column>& cols, int left)
{
    f.addLabel(QStringLiteral("lbl合計"), left, 90, 1500, 330, QStringLiteral("合　　計："));
    for (const Column& c : cols)
        if (c.amount)
            f.addField(fieldName(c.column) + QStringLiteral("_S"), c.left, 90, c.width, 330).setAlign(kRight).setFormat(QStringLiteral("#,##0"));
}

// Looks the controls up by name, so it works only after addTotals has run with amount columns
// named 合計, 稅額 and 總計.
void setSumTexts(report::Layout& l, const InvoiceSums& s)
{
    const QString f = QStringLiteral("#,##0");
    l.control(QStringLiteral("txt合計_S")).text = db::jetFormat(s.net, f);
    l.control(QStringLiteral("txt稅額_S")).text = db::jetFormat(s.tax, f);
    l.control(QStringLiteral("txt總計_S")).text = db::jetFormat(s.total, f);
}

} // namespace

InvoiceListLayout::InvoiceListLayout(const QString& name, const QString& title, const InvoiceListRequest& request)
    : report::Layout(name, title), m_request(request)
{
    const bool byCustomer = request.by == InvoiceListRequest::By::Customer;
    const InvoiceListStatement st = InvoiceListStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    const int L = 90, R = 10815;
    // The left positions are 0 for now because they depend on the order of the columns, which is
    // chosen below.
    const Column party{"客　　戶", "客戶簡稱", 0, 1365, kLeft}, taxId{"統一編號", "統一編號", 0, 960, kCentre},
        number{"發 票 號 碼", "發票號碼", 0, 1230, kLeft}, date{"建檔日期", "建檔日期", 0, 930, kCentre},
        period{"發票月份", "發票月份", 0, 945, kCentre};
    std::vector<Column> cols = byCustomer ? std::vector<Column>{party, taxId, number, date, period}
                                          : std::vector<Column>{number, date, period, party, taxId};
    // One set of positions for each order. In both the last of the five columns ends at 5820 (4875
    // + 945 by customer, 4860 + 960 by number), so the amount columns can start at 5895 in either
    // list. Changing a width above means recalculating both sets.
    const int lefts[2][5] = {{90, 1545, 2580, 3870, 4875}, {90, 1395, 2400, 3405, 4860}};
    for (size_t i = 0; i < 5; ++i) cols[i].left = lefts[byCustomer ? 0 : 1][i];
    cols.push_back({"合　　計", "合計", 5895, 1185, kRight, true});
    cols.push_back({"稅　  額", "稅額", 7140, 1095, kRight, true});
    cols.push_back({"總　　計", "總計", 8295, 1185, kRight, true});
    cols.push_back({"課稅別", "課稅別", 9540, 705, kCentre});
    // The last column ends at 10305 + 510 = 10815, which is R, the right end of the rules.
    cols.push_back({"作廢", "作廢", 10305, 510, kCentre});

    pageHeader().height = 0;
    pageFooter().height = 0;
    // The page header has no height; this group header, repeated on every page, takes its place.
    // No group field is given, so the list has one totals line and not one for each customer.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2190;
    const report::PageHeading heading{.company = {L, 0, R - L, 450},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), L, 500, R - L, 400},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 7800, 1450, 1300, 300},
                                      .date = {QStringLiteral("txt印表日期"), 9100, 1450, 1700, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 7800, 1100, 1300, 300},
                                      .page = {QStringLiteral("txt頁次"), 9100, 1100, 1700, 300},
                                      .rule = {QStringLiteral("lin表頭"), L, 1810, R}};
    report::addPageHeading(h, heading);
    // Picks out the date and page controls by their position, with tops at 1100 and 1450. Company,
    // title and the rule at 1810 lie outside the range and keep their settings. A control moved
    // across these limits changes its font size.
    for (report::Control& c : h.controls())
        if (c.top >= 1100 && c.top < 1800) c.font.size = 12;
    h.addField(QStringLiteral("txt範圍"), L, 1100, 6000, 300).setFont(QStringLiteral("新細明體"), 12);
    h.addField(QStringLiteral("txt建檔日期範圍"), L, 1450, 6000, 300).setFont(QStringLiteral("新細明體"), 12);
    detail().height = 405;
    addColumns(*this, h, 1860, 2160, cols, L, R);
    // The heading is captured by value because the local variable is gone by the time the report
    // prints. The page number is raised before use, so the first page shows 1.
    h.onFormat = [this, heading, byCustomer] {
        report::fillPageHeading(*this, heading, ++m_page);
        control(QStringLiteral("txt範圍")).text = (byCustomer ? QStringLiteral("客　　戶：") : QStringLiteral("發票號碼：")) +
                                                 m_request.from + QStringLiteral(" ～ ") + m_request.to;
        control(QStringLiteral("txt建檔日期範圍")).text =
            QStringLiteral("建檔日期：") + m_request.dateFrom + QStringLiteral("～") + m_request.dateTo;
    };
    // The sums grow as the rows are formatted, so they are complete when the footer below is
    // formatted.
    detail().onFormat = [this] { m_sums.add(record()); };

    report::Section& f = groupFooter(1);
    f.height = 540;
    addTotals(f, cols, L);
    // The totals line prints larger than the rows above it, its sums as its caption.
    for (report::Control& c : f.controls()) c.font.size = 12;
    f.addLine(QStringLiteral("lin合計"), L, 500, R, 500, 2);
    // The texts are set first and the sums cleared afterwards; the other way round the totals line
    // would print zeros.
    f.onFormat = [this] {
        setSumTexts(*this, m_sums);
        m_sums = {};
    };
}

// Makes the same object usable for more than one run, such as a preview followed by a print:
// without the reset, page numbers and sums would carry on from the run before.
void InvoiceListLayout::reportStart()
{
    m_page = 0;
    m_sums = {};
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 400, 1000);
}

// The comma expression sets the order on the by-value parameter before the base constructor reads
// it. Whatever the caller put in by is overridden, and the caller's own request stays as it was.
rpt依客戶排發票明細::rpt依客戶排發票明細(InvoiceListRequest request)
    : InvoiceListLayout(QStringLiteral("rpt依客戶排發票明細"), QStringLiteral("依客戶排發票明細"),
                        (request.by = InvoiceListRequest::By::Customer, request))
{
}

rpt依單號排發票明細::rpt依單號排發票明細(InvoiceListRequest request)
    : InvoiceListLayout(QStringLiteral("rpt依單號排發票明細"), QStringLiteral("依單號排發票明細"),
                        (request.by = InvoiceListRequest::By::Number, request))
{
}

// Unlike InvoiceListLayout, this class takes no title parameter: the title used in the heading
// below is the one just handed to the base class, so it is the same with and without periods.
TurnoverLayout::TurnoverLayout(const QString& name, const TurnoverRequest& request)
    : report::Layout(name, QStringLiteral("發票營業額總表")), m_request(request)
{
    const InvoiceListStatement st = TurnoverSummaryStatement(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    const int L = 90, R = 10725;
    // Positions are fixed here because the column order does not vary. The last column ends at
    // 9105 + 1620 = 10725, equal to R, so widening a column means moving those to its right and
    // possibly R.
    const std::vector<Column> cols{{"客戶代號", "客戶代號", 90, 1080, kLeft},
                                   {"客 戶 簡 稱", "客戶簡稱", 1245, 1620, kLeft},
                                   {"統一編號", "統一編號", 2955, 1260, kLeft},
                                   {"聯 絡 電 話", "電話1", 4305, 1770, kLeft},
                                   {"合     計", "合計", 6165, 1425, kRight, true},
                                   {"稅     額", "稅額", 7680, 1320, kRight, true},
                                   {"總　　　計", "總計", 9105, 1620, kRight, true}};
    pageHeader().height = 0;
    pageFooter().height = 0;
    // With byPeriod the rows are grouped by 發票月份 and each period gets its own heading and totals.
    // With an empty field name the list is not divided and has one totals line.
    report::Section& h = addGroupHeader(request.byPeriod ? QStringLiteral("發票月份") : QString());
    h.repeatOnEveryPage = true;
    h.height = 2265;
    const report::PageHeading heading{.company = {L, 0, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 3885, 570, 3030, 420},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl建檔日期"), L, 1455, 1260, 300},
                                      .periodCaptionText = QStringLiteral("建檔日期："),
                                      .periodFrom = {QStringLiteral("txt建檔日期_起"), 1350, 1455, 1035, 300},
                                      .periodTilde = {QStringLiteral("lbl至"), 2385, 1455, 330, 300},
                                      .periodTo = {QStringLiteral("txt建檔日期_末"), 2715, 1455, 1100, 300},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 8400, 1455, 1260, 300},
                                      // Starts in the caption's empty half-colon: a date's last digit may not
                                      // end past the paper's right edge.
                                      .date = {QStringLiteral("txt印表日期"), 9615, 1455, 1110, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), 8400, 1095, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), 9615, 1095, 1110, 300},
                                      .rule = {QStringLiteral("lin表頭"), L, 1815, R}};
    report::addPageHeading(h, heading);
    h.addLine(QStringLiteral("lin表頭2"), L, 1860, R, 1860, 2);
    // The period appears in the heading only when the list is grouped by it; otherwise a page may
    // hold invoices of several periods.
    if (request.byPeriod) {
        h.addLabel(QStringLiteral("lbl發票月份"), L, 1095, 1260, 300, QStringLiteral("發票月份："));
        h.addField(QStringLiteral("txt發票月份"), 1350, 1095, 1500, 300, QStringLiteral("發票月份"));
    }
    detail().height = 405;
    addColumns(*this, h, 1920, 2250, cols, L, R);
    // Passes the date range along as well, since this heading has its own period controls; the
    // invoice list writes its range into a separate field.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page, m_request.dateFrom, m_request.dateTo); };

    report::Section& f = groupFooter(1);
    f.height = 495;
    addTotals(f, cols, L);
    // mid(3, 2) recovers the query column from the control name: txt合計_S loses txt and keeps the
    // two characters 合計. This holds only while every amount column has a name of two characters; a
    // longer one would be cut short. The caption label is skipped because it is not a field.
    for (report::Control& c : f.controls())
        if (c.kind == report::ControlKind::Field) c.setSummary(report::SummaryFunc::Sum).dataField = c.name.mid(3, 2);
    f.addLine(QStringLiteral("lin合計1"), L, 405, R, 405);
    f.addLine(QStringLiteral("lin合計2"), L, 450, R, 450);
    if (request.byPeriod) {
        // Each period ends its page, so the next one begins on a fresh sheet, and with the counter
        // back at 0 its first page is numbered 1.
        f.newPage = report::NewPage::After;
        // Once the footer's page is known: subtotals carried onto a page of their own are headed
        // with the period's next page number.
        f.onBeforePrint = [this] { m_page = 0; };
    }
}

// Only the page counter is reset here, because this layout keeps no sums of its own.
void TurnoverLayout::reportStart()
{
    m_page = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 500, 500, 400);
}

rpt發票營業額總表::rpt發票營業額總表(TurnoverRequest request)
    : TurnoverLayout(QStringLiteral("rpt發票營業額總表"), (request.byPeriod = false, request))
{
}

// Fixes the grouping in the same way as the class above, but switched on, so the two names share
// one layout and one request type.
rpt發票營業額總表1::rpt發票營業額總表1(TurnoverRequest request)
    : TurnoverLayout(QStringLiteral("rpt發票營業額總表1"), (request.byPeriod = true, request))
{
}

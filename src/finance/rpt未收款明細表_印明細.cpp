/*
 * Builds the SELECT that both unpaid listings run, and lays out the listing that shows each
 * document's lines. UnpaidListingStatement turns a request into SQL, parameters in placeholder
 * order and the range text for the heading. The layout prints rows in the detail section and takes
 * a document's amounts once, in the footer of the document group. That footer also adds up the
 * customer's open amount and the grand totals, which the report footer prints at the end.
 */
#include "finance/rpt未收款明細表_印明細.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/LayoutRegistry.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// Stands in for blank upper bounds, where an empty string would exclude nearly everything. Lower
// bounds need no fallback, since no text sorts before the empty string.
QString orDefault(const QString& text, const char* fallback)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? Utf8(fallback) : t;
}

} // namespace

// Puts the view and column names into the SQL text and passes the request's values as parameters.
// Only the customer code is protected against null: a row whose date or document number is null
// fails the comparisons and is left out.
UnpaidStatement UnpaidListingStatement(const UnpaidDetailRequest& request, const QString& view, const QString& orderTail)
{
    const QString dateColumn = request.byMonth ? Utf8("請款年月") : Utf8("出庫日期");
    UnpaidStatement st;
    // A document stored without its customer (converted) counts as one whose code is empty, and
    // sorts first, as the embedded engine sorts a missing code.
    st.sql = Utf8("SELECT * FROM %1 WHERE COALESCE(客戶代號, '') >= ? AND COALESCE(客戶代號, '') <= ? AND %2 >= ? AND %2 <= ? "
                  "AND 出庫單號 >= ? AND 出庫單號 <= ?")
                 .arg(view, dateColumn);
    // A row where either amount is null fails this test as well, since comparing with null is
    // never true in SQL.
    if (!request.includeSettled) st.sql += Utf8(" AND 應收金額 <> 已收金額");
    // The layouts find the edges of customers and documents by comparing neighbouring rows, so
    // customer must stay the first sort key and the document number has to follow the date.
    st.sql += Utf8(" ORDER BY %1, %2, 出庫單號").arg(db::nullsAsEmbedded({Utf8("客戶代號")}), dateColumn);
    // The tail goes into the SQL as it stands, so it must be column names fixed in the code.
    if (!orderTail.isEmpty()) st.sql += Utf8(", ") + orderTail;
    // Kept in a variable because the query and the printed range both use it; with no end month
    // given, the heading shows the formatted filler.
    const QString to = orDefault(request.to, "9999999");
    // The order must match the six question marks: customer from and to, date from and to,
    // document from and to.
    st.params = {request.customerFrom.trimmed(), orDefault(request.customerTo, "zzzzzzzzzz"), request.from.trimmed(), to,
                 request.documentFrom.trimmed(), orDefault(request.documentTo, "zzzzzzzzz")};
    st.shownFrom = request.byMonth ? RocMonthDisplay(request.from.trimmed()) : RocDateDisplay(request.from.trimmed());
    // Month 11305 becomes the number 11305 and prints as 113/05.
    st.shownTo = request.byMonth ? db::jetFormat(db::jetVal(to), Utf8("###/##")) : RocDateDisplay(to);
    return st;
}

// Nests two groups, the whole report (1) and the document (2). The customer has no group here: the
// document footer looks at the next row to see whether the customer ends.
rpt未收款明細表_印明細::rpt未收款明細表_印明細(const UnpaidDetailRequest& request)
    : report::Layout(Utf8("rpt未收款明細表_印明細"), Utf8("未收款明細表"))
{
    // Sorting by 序 last fixes the order of the lines inside a document, which would otherwise be
    // left to the database.
    const UnpaidStatement st = UnpaidListingStatement(request, Utf8("未收款明細表_印明細"), Utf8("序"));
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int L = 90, R = 14760;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2085;
    const report::PageHeading heading{.company = {L, 180, R - L, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 5900, 720, 3000, 420},
                                      .titleText = Utf8("未收款明細表"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl日期"), L, 1395, 1300, 300},
                                      .periodCaptionText = request.byMonth ? Utf8("請款年月：") : Utf8("銷貨日期："),
                                      .periodFrom = {Utf8("txt日期_起"), 1390, 1395, 1100, 300},
                                      .periodTilde = {Utf8("lbl至"), 2490, 1395, 300, 300},
                                      .periodTo = {Utf8("txt日期_末"), 2790, 1395, 1300, 300},
                                      .dateCaption = {Utf8("lbl印表日期"), 12200, 1395, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 13460, 1395, 1300, 300},
                                      .pageCaption = {Utf8("lbl頁次"), 12200, 1125, 1260, 300},
                                      .page = {Utf8("txt頁次"), 13460, 1125, 1300, 300},
                                      .rule = {Utf8("lin表頭"), L, 1710, R}};
    report::addPageHeading(h, heading);
    h.onFormat = [this, heading, from = st.shownFrom, to = st.shownTo] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    // Columns: caption, name, left, width; the last four are filled by the document line.
    const std::tuple<const char*, const char*, int, int> heads[] = {
        {"客戶簡稱", "客戶簡稱", 90, 1300},          {"出庫單號", "銷貨單號", 1420, 1150},  {"紙   品   代   號", "產品代號", 2600, 1900},
        {"紙　　　品　　　名　　　稱", "產品名稱", 4530, 3070}, {"數  量", "數量", 7630, 800}, {"單  價", "單價", 8460, 900},
        {"小    計", "小計", 9390, 1050},           {"稅   額", "稅額", 10470, 1000},     {"已沖金額", "已沖金額", 11500, 1050},
        {"未收金額", "未收金額", 12580, 1050},      {"總　計", "客戶總計", 13660, 1100}};
    for (const auto& [caption, name, left, width] : heads)
        h.addLabel(Utf8("lbl") + Utf8(name), left, 1770, width, 300, Utf8(caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(Utf8("lin欄"), L, 2070, R, 2070);
    // Gives left edge and width of a heading by its index, so amounts stand under the right
    // caption: column(6) is 小計 with 9390 and 1050. It refers to the local array, so the events,
    // which run later, must not use it.
    const auto column = [&heads](int i) { return std::pair{std::get<2>(heads[i]), std::get<3>(heads[i])}; };
    report::Section& documentHeader = addGroupHeader(Utf8("出庫單號"));
    documentHeader.height = 0;
    // The customer's group only marks where its last document ends.
    report::Section& d = detail();
    d.height = 360;
    // The order must follow the first seven headings, as the loop uses the same index for both.
    // Index 4 and up are figures and align right; 數量 and 單價 get their format from the event below.
    const char* const lineFields[][2] = {{"txt客戶簡稱", "客戶簡稱"}, {"txt銷貨單號", "出庫單號"}, {"txt產品代號", "紙品代號"},
                                         {"txt產品名稱", "紙品名稱"}, {"txt數量", "令數"},         {"txt單價", "單價"},
                                         {"txt小計", "小計"}};
    for (int i = 0; i < 7; ++i) {
        const auto [left, width] = column(i);
        report::Control& c = d.addField(Utf8(lineFields[i][0]), left, 30, width, 300, Utf8(lineFields[i][1]));
        if (i >= 4) c.setAlign(Qt::AlignRight | Qt::AlignTop);
        if (i == 6) c.setFormat(Utf8("#,##0"));
    }
    d.onFormat = [this] {
        const int i = recordIndex();
        const auto code = [this](int row) { return rows()[row].text(Utf8("客戶代號")).trimmed(); };
        const auto doc = [this](int row) { return rows()[row].text(Utf8("出庫單號")).trimmed(); };
        control(Utf8("txt客戶簡稱")).visible = i == 0 || code(i - 1) != code(i);
        // The customer is compared too, so a document number that occurs again under another
        // customer is printed again.
        control(Utf8("txt銷貨單號")).visible = i == 0 || doc(i - 1) != doc(i) || code(i - 1) != code(i);
        control(Utf8("txt數量")).text = FormatAmountAuto(record().text(Utf8("令數")).trimmed());
        control(Utf8("txt單價")).text = FormatAmountAuto(record().text(Utf8("單價")).trimmed());
    };
    report::Section& document = groupFooter(2);
    document.height = 465;
    document.addLabel(Utf8("lbl銷貨單小計"), column(1).first, 60, 1400, 300, Utf8("銷貨單小計："));
    document.addField(Utf8("txt發票號碼"), column(2).first + 300, 60, 1500, 300, Utf8("發票號碼")).visible = false;
    // Document amounts: name, column, the heading they stand under.
    const std::tuple<const char*, const char*, int> amounts[] = {
        {"txt應收總計", "應收金額", 6}, {"txt應收稅額", "稅額", 7}, {"txt已收金額", "已收金額", 8}, {"txt未收金額", "未收金額", 9}};
    for (const auto& [name, bound, under] : amounts) {
        const auto [left, width] = column(under);
        document.addField(Utf8(name), left, 60, width, 300, Utf8(bound)).setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    document.addField(Utf8("txt客戶總計"), column(10).first, 60, column(10).second, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    document.addLine(Utf8("lin單"), L, 450, R, 450);
    // Adding here and not in the line event counts a document once: three lines of a document with
    // 500 open add 500, not 1500. m_customerOpen restarts with each customer, while the other sums
    // run to the end of the report.
    document.onFormat = [this] {
        const db::Row& r = record();   // the document's last line carries its amounts
        m_tax += r.number(Utf8("稅額"));
        m_receivable += r.number(Utf8("應收金額"));
        m_received += r.number(Utf8("已收金額"));
        m_open += r.number(Utf8("未收金額"));
        m_customerOpen += r.number(Utf8("未收金額"));
        const int i = recordIndex();
        // The end of the rows is tested first, so the row after the last one is not read.
        const bool customersLast = i + 1 >= rows().size() ||
                                   rows()[i + 1].text(Utf8("客戶代號")).trimmed() != r.text(Utf8("客戶代號")).trimmed();
        // Set for every document, since the same control is printed again and would keep its last
        // state. Documents of 300 and 200 open show 500 beside the second.
        control(Utf8("txt客戶總計")).visible = customersLast;
        if (customersLast) {
            control(Utf8("txt客戶總計")).text = db::jetFormat(m_customerOpen, Utf8("#,##0"));
            m_customerOpen = 0;
        }
    };
    report::Section& f = groupFooter(1);
    f.height = 510;
    f.addLabel(Utf8("lbl總計"), L, 90, 1300, 300, Utf8("總　　計："));
    const std::pair<const char*, int> totals[] = {
        {"txt應收總計合計", 6}, {"txt應收稅額合計", 7}, {"txt已收金額合計", 8}, {"txt未收金額合計", 9}};
    for (const auto& [name, under] : totals)
        f.addField(Utf8(name), column(under).first, 90, column(under).second, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
    // These fields are bound to no column; they print the sums the document footers gathered, so
    // this event has to run after the last of them.
    f.onFormat = [this] {
        control(Utf8("txt應收總計合計")).text = db::jetFormat(m_receivable, Utf8("#,##0"));
        control(Utf8("txt應收稅額合計")).text = db::jetFormat(m_tax, Utf8("#,##0"));
        control(Utf8("txt已收金額合計")).text = db::jetFormat(m_received, Utf8("#,##0"));
        control(Utf8("txt未收金額合計")).text = db::jetFormat(m_open, Utf8("#,##0"));
    };
}

// Resets the page number and all sums, as the events only add to them and a repeated run would
// count double.
void rpt未收款明細表_印明細::reportStart()
{
    m_page = 0;
    m_customerOpen = m_tax = m_receivable = m_received = m_open = 0;
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(300, 400, 200, 400);
}

// The factory's empty request stands for billing months, open documents only, and blank bounds
// that UnpaidListingStatement fills in.
void RegisterUnpaidDetailLayout()
{
    report::registerLayout(Utf8("rpt未收款明細表_印明細"), [] { return std::make_unique<rpt未收款明細表_印明細>(UnpaidDetailRequest{}); });
}

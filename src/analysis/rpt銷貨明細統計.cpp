/*
 * Builds the priced sales-line list, either as one run or as one block per customer, in two
 * stages. The constructor sets the query, places the controls and installs the handlers; the
 * engine then calls the handlers while it formats sections. The detail handler values each line
 * and passes it to m_margins, whose sums the block's footer prints. Document and page state also
 * lives in members between handler calls, so reportStart clears it before a run. The block group
 * is added before the document group, and the footer numbers 1 and 2 rely on that order.
 */
#include "analysis/rpt銷貨明細統計.h"

// The names given to m_document must be those of controls made further down. The customer's short
// name is on the list only without customer blocks, because there it is a detail column; with
// blocks it stands in the heading.
rpt銷貨明細統計::rpt銷貨明細統計(const SalesStatisticsRequest& request)
    : report::Layout(request.byCustomer ? QStringLiteral("rpt銷貨明細統計_客戶") : QStringLiteral("rpt銷貨明細統計"), QStringLiteral("銷貨明細統計")),
      m_byCustomer(request.byCustomer),
      m_document(QStringLiteral("銷貨單號"), request.byCustomer ? QStringList{QStringLiteral("txt銷貨單號"), QStringLiteral("txt銷貨日期"),
                                                                               QStringLiteral("txt單別")}
                                                                : QStringList{QStringLiteral("txt銷貨單號"), QStringLiteral("txt銷貨日期"),
                                                                               QStringLiteral("txt單別"), QStringLiteral("txt客戶簡稱")})
{
    const AnalysisStatement st = SalesStatisticsStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    // The page's own header and footer take no height. The heading is built in the block's group
    // header instead, where it can show the customer and a page number of the customer's own.
    pageHeader().height = 0;
    pageFooter().height = 0;
    // The heading's rows stand a little higher than the portrait lists' (the customer's on the page number's row).
    const int W = 14685, shift = m_byCustomer ? -90 : -75;
    report::Section& h = m_byCustomer ? addGroupHeader(QStringLiteral("客戶代號")) : addGroupHeader();
    const report::PageHeading heading =
        listing::addListHeading(*this, h, QStringLiteral("銷貨明細統計"), QStringLiteral("銷貨日期："), W, false, shift);
    listing::placeHeading(*this, m_byCustomer ? 6090 : 6105, m_byCustomer ? 2595 : 2550, 12705, 13785, W - 13785);
    if (m_byCustomer) {
        // The customer's code in brackets of its own, its short name after them.
        h.addLabel(QStringLiteral("lbl客戶"), 90, 855, 1080, 270, QStringLiteral("客        戶："));
        h.addLabel(QStringLiteral("lbl客戶左"), 1170, 855, 150, 270, QStringLiteral("["));
        h.addField(QStringLiteral("txt客戶代號"), 1320, 855, 960, 270, QStringLiteral("客戶代號"));
        h.addLabel(QStringLiteral("lbl客戶右"), 2280, 855, 180, 270, QStringLiteral("]"));
        h.addField(QStringLiteral("txt客戶簡稱"), 2460, 855, 3300, 270, QStringLiteral("客戶簡稱"));
    }
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    // Two column sets, because the customer column drops out when the heading already names the
    // customer. The room it leaves goes mostly to the paper name, which is 3060 wide instead of
    // 1980. Both sets end before 10515, where the shared money columns start.
    std::vector<listing::Column> cols =
        m_byCustomer ? std::vector<listing::Column>{{"日期", "銷貨日期", "", 90, 510, C},          {"銷貨單號", "銷貨單號", "", 630, 1080},
                                                    {"單別", "單別", "單別", 1740, 480, C},         {"紙  品  代  號", "紙品代號", "紙品代號", 2250, 2190},
                                                    {"紙  品  名  稱", "紙品名稱", "紙品名稱", 4470, 3060}, {"磅 價", "磅價", "", 7575, 675, R},
                                                    {"單  價", "單價1", "", 8280, 780, R},         {"令 重", "令重", "", 9090, 675, R},
                                                    {"基 重", "基重", "", 9795, 675, R}}
                     : std::vector<listing::Column>{{"日期", "銷貨日期", "", 90, 510, C},          {"銷貨單號", "銷貨單號", "", 615, 1080},
                                                    {"單別", "單別", "單別", 1710, 480, C},         {"客    戶", "客戶簡稱", "客戶簡稱", 2205, 1170},
                                                    {"紙  品  代  號", "紙品代號", "紙品代號", 3405, 2160},
                                                    {"紙  品  名  稱", "紙品名稱", "紙品名稱", 5595, 1980}, {"磅 價", "磅價", "", 7605, 675, R},
                                                    {"單  價", "單價1", "", 8310, 780, R},         {"令 重", "令重", "", 9120, 675, R},
                                                    {"基 重", "基重", "", 9825, 675, R}};
    const std::vector<listing::Column> money = {{"數       量", "數量", "", 10515, 1110, R}, {"銷貨金額", "小計", "", 11655, 990, R},
                                                {"銷貨成本", "成本", "", 12675, 990, R},     {"銷貨毛利", "銷貨毛利", "", 13695, 990, R}};
    cols.insert(cols.end(), money.begin(), money.end());
    report::Section& d = detail();
    d.height = m_byCustomer ? 390 : 375;
    // The same shift that moved the heading moves the column headings and their rules: 1590
    // becomes 1500 with customer blocks and 1515 without.
    listing::addColumns(h, d, cols, 1590 + shift, 1890 + shift, 60, 270);
    listing::addHiddenFields(d, {QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("單位"), QStringLiteral("令數"), QStringLiteral("進貨牌價")});
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // The handler runs after the constructor has returned, so the heading and the date texts are
    // captured by value and the request is not captured at all.
    h.onFormat = [this, heading, from, to] {
        if (m_byCustomer) {
            const QString key = record().text(QStringLiteral("客戶代號")).trimmed();
            m_page = m_pages.next(key);
            control(QStringLiteral("txt客戶代號")).text = key;
            control(QStringLiteral("txt客戶簡稱")).text = record().text(QStringLiteral("客戶簡稱")).trimmed();
        } else {
            ++m_page;
        }
        report::fillPageHeading(*this, heading, m_page, from, to);
    };
    // Writes the columns that need more than the plain field value: month and day, prices left
    // blank when zero, and a quantity composed from 令, 張 and 單位.
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        control(QStringLiteral("txt銷貨單號")).text = r.text(QStringLiteral("銷貨單號")).trimmed();
        control(QStringLiteral("txt銷貨日期")).text = MonthDayText(r.value(QStringLiteral("銷貨日期")));
        for (const char* f : {"磅價", "單價1", "令重", "基重"})
            control(QStringLiteral("txt") + QString::fromUtf8(f)).text = BlankWhenZero(r.value(QString::fromUtf8(f)));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(r.text(QStringLiteral("單位")), r.number(QStringLiteral("令")),
                                                                      r.number(QStringLiteral("張")), r.text(QStringLiteral("單位")));
        // Passes 銷退 as the kind that marks a return, 小計 as the amount and 進貨牌價 as the price for
        // the cost. The line and the footer totals both go through m_margins, so they rest on the
        // same valuation.
        const ValuedLine v = ValuedLineOf(r, QStringLiteral("銷退"), QStringLiteral("小計"), QStringLiteral("進貨牌價"));
        m_margins.line(*this, v.amount, v.value);
    };
    // This header prints nothing; the group exists for its footer, which draws the rule under each
    // document.
    addGroupHeader(QStringLiteral("銷貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    report::Section& f = groupFooter(1);
    listing::addCountFooter(f, W);
    if (m_byCustomer) f.newPage = report::NewPage::After;
    // The total is 2070 wide against the column's 990 but starts further left, so both end at
    // 12645 and the digits line up (10575 + 2070 = 11655 + 990).
    f.addField(QStringLiteral("txt小計1"), 10575, 90, 2070, 300).setAlign(R | Qt::AlignTop);
    f.addField(QStringLiteral("txt成本1"), 12675, 90, 990, 300).setAlign(R | Qt::AlignTop);
    f.addField(QStringLiteral("txt銷貨毛利1"), 13695, 90, 990, 300).setAlign(R | Qt::AlignTop);
    f.onFormat = [this] { m_margins.totals(*this); };
}

// Without these resets a second run of the same object would go on from the page number and other
// state the first one left.
void rpt銷貨明細統計::reportStart()
{
    m_page = 0;
    m_margins.reset();
    m_pages.reset();
    m_document.reset();
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 400, 200, 1000);
}

/*
 * Lists sales lines with amount, cost and margin on a portrait page, in one run or in blocks per
 * salesman or per customer. The constructor only builds sections and handlers; the rows are read
 * in reportStart, which is why the request is kept in a member. Each line is valued in the detail
 * handler and handed to m_margins, from which the footer handler takes the totals. The block group
 * comes first and the document group second, and the footers are addressed by that order.
 */
#include "analysis/rpt銷貨毛利分析.h"

namespace {

// None falls through to the plain name at the end, as would a value outside the enumeration.
QString layoutName(MarginGrouping g)
{
    switch (g) {
    case MarginGrouping::BySalesman: return QStringLiteral("rpt銷貨毛利分析_業務");
    case MarginGrouping::ByCustomer: return QStringLiteral("rpt銷貨毛利分析_客戶");
    case MarginGrouping::None: break;
    }
    return QStringLiteral("rpt銷貨毛利分析");
}

} // namespace

// Three document fields are common to the forms. The fourth follows the party column: the salesman
// in customer blocks, otherwise the customer, matching the columns chosen below.
rpt銷貨毛利分析::rpt銷貨毛利分析(const GrossMarginRequest& request)
    : report::Layout(layoutName(request.grouping), QStringLiteral("銷貨毛利分析")), m_request(request), m_grouping(request.grouping),
      m_document(QStringLiteral("銷貨單號"), {QStringLiteral("txt銷貨日期"), QStringLiteral("txt銷貨單號"), QStringLiteral("txt單別"),
                                               request.grouping == MarginGrouping::ByCustomer ? QStringLiteral("txt業務員名稱")
                                                                                              : QStringLiteral("txt客戶簡稱")})
{
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = 10845;
    const bool grouped = m_grouping != MarginGrouping::None;
    const bool byCustomer = m_grouping == MarginGrouping::ByCustomer;
    const QString blockColumn = byCustomer ? QStringLiteral("客戶代號") : QStringLiteral("業務員代號");
    report::Section& h = grouped ? addGroupHeader(blockColumn) : addGroupHeader();
    // Blocks need one more row in the heading, for the party at 1215. The column headings move
    // down by 270 to make room, from 1590 to 1860.
    const int shift = grouped ? 270 : 0;
    const report::PageHeading heading =
        listing::addListHeading(*this, h, QStringLiteral("銷貨毛利分析"), QStringLiteral("銷貨日期："), W, false, shift);
    // The block's line: the salesman's name, or the customer's code in brackets of its own and the
    // short name after them.
    if (byCustomer) {
        h.addLabel(QStringLiteral("lbl客戶"), 90, 1215, 1080, 270, QStringLiteral("客        戶："));
        h.addLabel(QStringLiteral("lbl客戶左"), 1170, 1215, 150, 270, QStringLiteral("["));
        h.addField(QStringLiteral("txt客戶代號"), 1320, 1215, 945, 270, QStringLiteral("客戶代號"));
        h.addLabel(QStringLiteral("lbl客戶右"), 2280, 1215, 180, 270, QStringLiteral("]"));
        h.addField(QStringLiteral("txt客戶簡稱"), 2460, 1215, 2040, 270, QStringLiteral("客戶簡稱"));
    } else if (grouped) {
        h.addLabel(QStringLiteral("lbl業務員"), 90, 1215, 1350, 270, QStringLiteral("業  務  員："));
        h.addField(QStringLiteral("txt業務員名稱"), 1440, 1215, 4500, 270, QStringLiteral("業務員名稱"));
    }
    // A block's heading holds its salesman's code too, unprinted.
    if (grouped) listing::addHiddenFields(h, {QStringLiteral("業務員代號")});
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    std::vector<listing::Column> cols = {{"日 期", "銷貨日期", "", 90, 540, C}, {"銷貨單號", "銷貨單號", "銷貨單號", 675, 1080},
                                         {"單別", "單別", "單別", 1800, 540, C}};
    // The salesman column is narrower than the customer column, 900 against 1080, so the paper
    // columns start 180 further left in customer blocks. Both sets end before 7740, where the
    // money columns begin.
    if (byCustomer) {
        cols.push_back({"業 務 員", "業務員名稱", "業務員名稱", 2385, 900});
        cols.push_back({"紙  品  代  號", "紙品代號", "紙品代號", 3330, 2160});
        cols.push_back({"紙  品  名  稱", "紙品名稱", "紙品名稱", 5535, 2175});
    } else {
        cols.push_back({"客    戶", "客戶簡稱", "客戶簡稱", 2385, 1080});
        cols.push_back({"紙  品  代  號", "紙品代號", "紙品代號", 3510, 2160});
        cols.push_back({"紙  品  名  稱", "紙品名稱", "紙品名稱", 5715, 1980});
    }
    cols.push_back({"銷貨金額", "小計", "", 7740, 990, R});
    cols.push_back({"銷貨成本", "成本", "", 8775, 990, R});
    cols.push_back({"銷貨毛利", "銷貨毛利", "", 9810, 990, R});
    report::Section& d = detail();
    d.height = grouped ? 390 : 360;
    listing::addColumns(h, d, cols, 1590 + shift, 1890 + shift, 60, 270, 9);
    control(QStringLiteral("txt銷貨日期")).font.size = 9;
    // Hidden fields carry values that have no printed column. 客戶代號 then exists in the detail and,
    // in customer blocks, in the heading too, so a lookup by name has to say which section it
    // means.
    listing::addHiddenFields(d, {QStringLiteral("客戶代號"), QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("單位"),
                                 QStringLiteral("令數"), QStringLiteral("計價單位"), QStringLiteral("進貨牌價")});
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // The heading's own fields: the detail holds a hidden 客戶代號 of the same name.
    report::Section* heading_ = &h;
    // The party's texts are set through the heading section itself, and the page number follows
    // the block's code. In the ungrouped list no party control exists, so that branch only counts
    // pages.
    h.onFormat = [this, heading, from, to, grouped, byCustomer, blockColumn, heading_] {
        if (grouped) {
            const QString key = record().text(blockColumn).trimmed();
            m_page = m_pages.next(key);
            if (byCustomer) {
                heading_->control(QStringLiteral("txt客戶代號")).text = key;
                heading_->control(QStringLiteral("txt客戶簡稱")).text = record().text(QStringLiteral("客戶簡稱")).trimmed();
            } else {
                heading_->control(QStringLiteral("txt業務員名稱")).text = record().text(QStringLiteral("業務員名稱")).trimmed();
            }
        } else {
            ++m_page;
        }
        report::fillPageHeading(*this, heading, m_page, from, to);
    };
    // Amount, cost and margin are not bound to the record; they are filled from the valued line,
    // with 銷退 as the kind that marks a return.
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        control(QStringLiteral("txt銷貨日期")).text = MonthDayText(r.value(QStringLiteral("銷貨日期")));
        const ValuedLine v = ValuedLineOf(r, QStringLiteral("銷退"), QStringLiteral("小計"), QStringLiteral("進貨牌價"));
        m_margins.line(*this, v.amount, v.value);
    };
    addGroupHeader(QStringLiteral("銷貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    report::Section& f = groupFooter(1);
    // A block counts its own lines; the whole list's count is the engine's count of its lines.
    report::Control& count = listing::addCountFooter(f, W, grouped ? QStringLiteral("txt筆數") : QStringLiteral("Field1"));
    // Only the ungrouped count is left to the engine. In blocks the field has the name txt筆數 and
    // is filled by the footer handler.
    if (!grouped) count.setSummary(report::SummaryFunc::Count);
    if (grouped) f.newPage = report::NewPage::After;
    // The totals begin 300 left of their columns and are 1290 wide, so the right edges agree: 7740
    // - 300 + 1290 = 8730 = 7740 + 990.
    for (const auto& [name, left] : {std::pair{"txt小計1", 7740}, {"txt成本1", 8775}, {"txt銷貨毛利1", 9810}})
        f.addField(QString::fromUtf8(name), left - 300, 90, 1290, 300).setAlign(R | Qt::AlignTop);
    // The count field's name is passed only for blocks; the ungrouped list has no txt筆數 for
    // m_margins to fill.
    f.onFormat = [this, grouped] { m_margins.totals(*this, grouped ? QStringLiteral("txt筆數") : QString()); };
}

void rpt銷貨毛利分析::reportStart()
{
    // The rows are read anew at each start with the stored request, so a later run of the same
    // object shows the data as it is then. The resets below belong with it, because the counters
    // and sums describe the previous rows.
    setRows(ReadGrossMarginRows(db::conn(), m_request));
    m_page = 0;
    m_margins.reset();
    m_pages.reset();
    m_document.reset();
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}

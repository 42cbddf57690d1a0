/*
 * Sets up the purchase daily listing in its constructor and fills in the rest while the report
 * runs. The request becomes the query; an outer group carries the heading, the detail prints one
 * record, and an inner group on 進貨單號 rules off each document. The format handlers then write the
 * texts that need computing, namely the page heading, the short date and the quantity. reportStart
 * clears the page number and the document tracking they depend on, so a second run does not
 * continue from the first.
 */
#include "analysis/rpt進貨日報明細.h"

rpt進貨日報明細::rpt進貨日報明細(const PurchaseDailyRequest& request)
    : report::Layout(QStringLiteral("rpt進貨日報明細"), QStringLiteral("採購日報明細")),
      m_document(QStringLiteral("進貨單號"),
                 {QStringLiteral("txt進貨單號"), QStringLiteral("txt進貨日期"), QStringLiteral("txt單別"), QStringLiteral("txt廠商簡稱")})
{
    const AnalysisStatement st = PurchaseDailyStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    // The page sections take no room because the heading is built in the outer group header h
    // instead.
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = 10845;
    report::Section& h = addGroupHeader();
    const report::PageHeading heading = listing::addListHeading(*this, h, QStringLiteral("採購日報明細"), QStringLiteral("採購日期："), W, false);
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    // An entry holds the caption, the control's name, the bound field, left, width and alignment.
    // Control and field names may differ: txt磅價 shows 長 and txt單價1 shows 寬. An empty field, as for
    // 進貨日期 and 數量, leaves the text to the detail's onFormat.
    const std::vector<listing::Column> cols = {{"日期", "進貨日期", "", 90, 510, C},
                                               {"進貨單號", "進貨單號", "進貨單號", 615, 1080},
                                               {"單別", "單別", "單別", 1710, 480},
                                               {"廠    商", "廠商簡稱", "廠商簡稱", 2205, 900},
                                               {"紙  品  代  號", "紙品代號", "紙品代號", 3120, 2145},
                                               {"紙  品  名  稱", "紙品名稱", "紙品名稱", 5295, 1440},
                                               {"長", "磅價", "長", 6750, 480, C},
                                               {"寬", "單價1", "寬", 7245, 480, C},
                                               {"基 重", "基重", "基重", 7740, 645, R},
                                               {"數       量", "數量", "", 8400, 1110, R},
                                               {"說            明", "說明", "說明", 9525, 1290}};
    report::Section& d = detail();
    d.height = 375;
    const int top = listing::headingTop(false);
    listing::addColumns(h, d, cols, top, top + 300, 60);
    control(QStringLiteral("lbl說明")).font.size = 8;   // the spaced heading fills its column
    control(QStringLiteral("txt說明")).name = QStringLiteral("Field2");   // the remark keeps its form's name
    listing::addHiddenFields(d, {QStringLiteral("廠商代號"), QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("單位"),
                                 QStringLiteral("令數"), QStringLiteral("計價單位")});
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // The handlers run after the constructor has returned, so they hold copies of the heading and
    // dates, not references to its locals.
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        control(QStringLiteral("txt進貨日期")).text = MonthDayText(r.value(QStringLiteral("進貨日期")));
        // A purchase line's 單位 is its size unit: a count is followed by the unit it counts in.
        const QString unit = r.text(QStringLiteral("計價單位"));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(unit, r.number(QStringLiteral("令")), r.number(QStringLiteral("張")), unit);
    };
    // This second group prints nothing itself; it exists to break on 進貨單號, so that groupFooter(2)
    // can draw the rule. The order of the addGroupHeader calls gives the footers their numbers.
    addGroupHeader(QStringLiteral("進貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    listing::addCountFooter(groupFooter(1), W, QStringLiteral("Field1")).dataField = QStringLiteral("PO");
    control(QStringLiteral("Field1")).setSummary(report::SummaryFunc::Count);
}

void rpt進貨日報明細::reportStart()
{
    m_page = 0;
    m_document.reset();
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}

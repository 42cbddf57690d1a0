#include "analysis/rpt銷貨日報明細.h"

namespace {

QStringList documentFields(bool landscape)
{
    QStringList f = {QStringLiteral("txt銷貨單號"), QStringLiteral("txt銷貨日期"), QStringLiteral("txt客戶簡稱"),
                     QStringLiteral("txt廠商簡稱"), QStringLiteral("txt倉別")};
    if (landscape) f << QStringLiteral("txt業務員名稱");
    return f;
}

} // namespace

rpt銷貨日報明細::rpt銷貨日報明細(const SalesDetailRequest& request, bool landscape)
    : report::Layout(landscape ? QStringLiteral("rpt銷貨日報明細1") : QStringLiteral("rpt銷貨日報明細1_1"), QStringLiteral("銷貨明細表")),
      m_landscape(landscape), m_document(QStringLiteral("銷貨單號"), documentFields(landscape))
{
    const AnalysisStatement st = SalesDetailStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = landscape ? 11 : 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int W = landscape ? 14940 : 11175;
    report::Section& h = addGroupHeader();
    const report::PageHeading heading = listing::addListHeading(*this, h, QStringLiteral("銷貨明細表"), QStringLiteral("銷貨日期："), W, landscape);
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    const std::vector<listing::Column> cols =
        landscape ? std::vector<listing::Column>{{"銷貨日", "銷貨日期", "", 90, 630, C},
                                                 {"銷貨單號", "銷貨單號", "", 720, 1530, C},
                                                 {"客    戶", "客戶簡稱", "客戶簡稱", 2250, 900},
                                                 {"廠牌", "廠牌", "廠牌", 3180, 630},
                                                 {"紙  品  代  號", "紙品代號", "紙品代號", 3840, 2145},
                                                 {"紙 品 名 稱", "紙品名稱", "紙品名稱", 6000, 1350},
                                                 {"長", "磅價", "長", 7365, 495, C},
                                                 {"寬", "單價1", "寬", 7875, 495, C},
                                                 {"基 重", "基重", "", 8400, 630, R},
                                                 {"令 重", "令重", "", 9060, 630, R},
                                                 {"數       量", "數量", "", 9720, 1170, R},
                                                 {"說       明", "說明", "說明", 10920, 1620},
                                                 {"送    貨", "廠商簡稱", "廠商簡稱", 12570, 900},
                                                 {"倉別", "倉別", "倉別", 13485, 540},
                                                 {"業務員", "業務員名稱", "業務員名稱", 14040, 900}}
                  : std::vector<listing::Column>{{"銷貨日", "銷貨日期", "", 90, 540, C},
                                                 {"銷貨單號", "銷貨單號", "", 645, 1440, C},
                                                 {"客    戶", "客戶簡稱", "客戶簡稱", 2100, 900},
                                                 {"廠牌", "廠牌", "廠牌", 3015, 600},
                                                 {"紙 品 名 稱", "紙品名稱", "紙品名稱", 3630, 1500},
                                                 {"長", "磅價", "長", 5145, 450, C},
                                                 {"寬", "單價1", "寬", 5610, 450, C},
                                                 {"基 重", "基重", "", 6075, 540, R},
                                                 {"令 重", "令重", "", 6630, 600, R},
                                                 {"數       量", "數量", "", 7245, 1080, R},
                                                 {"說       明", "說明", "說明", 8340, 1350},
                                                 {"送 貨", "廠商簡稱", "廠商簡稱", 9705, 855},
                                                 {"倉別", "倉別", "倉別", 10575, 555}};
    report::Section& d = detail();
    d.height = 360;
    const int top = listing::headingTop(landscape);
    listing::addColumns(h, d, cols, top, top + 300, 60, 270, landscape ? 10 : 9);
    control(QStringLiteral("txt銷貨單號")).font.size = landscape ? 10 : 9;   // a full number with its kind
    listing::addHiddenFields(d, {QStringLiteral("單別"), QStringLiteral("客戶代號"), QStringLiteral("令"), QStringLiteral("張"),
                                 QStringLiteral("單位"), QStringLiteral("令數"), QStringLiteral("計價單位")});
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    h.onFormat = [this, heading, from, to] { report::fillPageHeading(*this, heading, ++m_page, from, to); };
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        for (const char* f : {"令重", "基重"})
            control(QStringLiteral("txt") + QString::fromUtf8(f)).text = BlankWhenZero(r.value(QString::fromUtf8(f)));
        const bool returned = r.text(QStringLiteral("單別")).trimmed() == QStringLiteral("銷退");
        control(QStringLiteral("txt銷貨單號")).text =
            r.text(QStringLiteral("銷貨單號")).trimmed() + (returned ? QStringLiteral(" (退)") : QStringLiteral(" (銷)"));
        control(QStringLiteral("txt銷貨日期")).text = MonthDayText(r.value(QStringLiteral("銷貨日期")));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(r.text(QStringLiteral("單位")), r.number(QStringLiteral("令")),
                                                                      r.number(QStringLiteral("張")), r.text(QStringLiteral("單位")));
        ++m_count;
    };
    addGroupHeader(QStringLiteral("銷貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    report::Section& f = groupFooter(1);
    listing::addCountFooter(f, W);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void rpt銷貨日報明細::reportStart()
{
    m_page = 0;
    m_count = 0;
    m_document.reset();
    pageSetup().orientation = m_landscape ? report::Orientation::Landscape : report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 0, m_landscape ? 500 : 1000);
}

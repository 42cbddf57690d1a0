/*
 * Lays out a printed list from a RosterSpec: the constructor sets the query and places the
 * controls, while the counting waits until the sections are formatted. The heading, detail and
 * footer sections then share two counters through their onFormat handlers. reportStart sets both
 * back to zero, so a layout run again starts from page 1 and an empty count.
 */
#include "master/RosterReport.h"
#include "common/ReportDialog.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {
const QString kMing = QStringLiteral("新細明體");
} // namespace

RosterReport::RosterReport(const RosterSpec& spec, const PrintRequest& request)
    : report::Layout(spec.name, spec.title)
{
    const PrintStatement st = PrintRangeStatement(spec.table, spec.keyColumn, request);
    setQuery(st.sql, st.params);

    defaultFont.family = kMing;
    defaultFont.size = spec.fontSize;
    const int W = spec.width;

    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1720;
    report::PageHeading heading{.company = {0, 0, W, 460},
                                .companyName = login().company.name,
                                .companyBold = true,
                                .title = {QStringLiteral("lbl標題"), 0, 500, W, 420},
                                .titleText = spec.title,
                                .dateCaption = {QStringLiteral("lbl日期"), 0, 1000, 1150, 280},
                                .dateCaptionText = spec.dateCaption,
                                .date = {spec.dateField, 1150, 1000, 1500, 280},
                                .rule = {QStringLiteral("lin表頭"), 0, 1310, W}};
    if (spec.pageNumber) {
        // With W = 10710 the caption starts at 8510 and, being 1150 wide, ends at 9660, where the
        // number's 1050 begin; the pair closes flush with the right edge.
        heading.pageCaption = {QStringLiteral("lbl頁次"), W - 2200, 1000, 1150, 280};
        heading.page = {QStringLiteral("txt頁次"), W - 1050, 1000, 1050, 280};
    }
    report::addPageHeading(h, heading);
    int x = 0;
    for (const RosterColumn& c : spec.columns) {
        // txt代號 gives lbl代號; a field name that does not start with txt loses its first two
        // characters instead.
        const QString name = QStringLiteral("lbl") + (c.field.startsWith(QStringLiteral("txt")) ? c.field.mid(3) : c.field.mid(2));
        report::Control& cap = h.addLabel(name, x, 1380, c.width - 60, 280, c.caption);
        cap.font.underline = true;
        x += c.width;
    }
    // heading is captured by value because the handler runs after the constructor's local is gone.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 330;
    x = 0;
    // Steps through the same widths as the captions, with the same 60 twips left free, so each
    // value stands under its caption.
    for (const RosterColumn& c : spec.columns) {
        d.addField(c.field, x, 30, c.width - 60, 270, c.column);
        x += c.width;
    }
    d.addLine(QStringLiteral("lin明細"), 0, 320, W, 320, 1);
    d.onFormat = [this] { ++m_count; };

    report::Section& f = groupFooter(1);
    f.height = 460;
    f.addLabel(QStringLiteral("lbl合計"), 0, 80, 1150, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1150, 80, 900, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2100, 80, 400, 280, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 0, 420, W, 420, 2);
    // The total is the number of detail lines formatted so far, not a second query.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

void RosterReport::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(560, 720, 560, 720);
    m_page = 0;
    m_count = 0;
}

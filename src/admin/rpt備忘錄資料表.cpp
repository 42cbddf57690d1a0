/*
 * Lays out the memo report in the constructor: the query for the requested range of codes, a page
 * header with running number, and a detail section bound to the memo's columns. Two format
 * handlers complete it during printing, one filling the heading and one turning the date into its
 * display form. reportStart sets up the page and resets the page counter before the handlers
 * count.
 */
#include "admin/rpt備忘錄資料表.h"
#include "common/ReportDialog.h"
#include "common/core/RocDate.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt備忘錄資料表::rpt備忘錄資料表(const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt備忘錄資料表"), QStringLiteral("備忘錄資料表"))
{
    const PrintStatement st = PrintRangeStatement(QStringLiteral("備忘錄"), QStringLiteral("代號"), request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;

    report::Section& h = pageHeader();
    h.height = 1800;
    const report::PageHeading heading{.company = {720, 0, 10080, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), 720, 600, 10080, 480},
                                      .titleText = QStringLiteral("備忘錄資料表"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("Label2"), 720, 1260, 1260, 330},
                                      .date = {QStringLiteral("txt列表日期"), 1980, 1260, 1200, 330},
                                      .pageCaption = {QStringLiteral("Label3"), 8640, 1260, 1260, 330},
                                      .page = {QStringLiteral("txt頁次"), 9900, 1260, 900, 330},
                                      .rule = {}};
    report::addPageHeading(h, heading);
    // heading is captured by value because the local is gone once the constructor returns. The
    // counter is raised before use, so the first page is 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 12585;
    // The break after every detail section is what gives each memo its own page.
    d.newPage = report::NewPage::After;
    d.addLine(QStringLiteral("Line1"), 720, 60, 10800, 60);
    const std::tuple<int, const char*, const char*> rows[] = {{300, "代　　號：", "代號"}, {780, "日　　期：", "日期"}, {1260, "對　　象：", "對象"}};
    // Label1 to Label3 belong to the heading. The loop makes Label4 to Label6 and the text's
    // caption becomes Label7.
    int label = 4;
    for (const auto& [top, caption, column] : rows) {
        d.addLabel(QStringLiteral("Label%1").arg(label++), 720, top, 1260, 345, QString::fromUtf8(caption));
        // The control is named after its column, as in txt日期; the format handler below finds the
        // date by that name.
        d.addField(QStringLiteral("txt") + QString::fromUtf8(column), 1980, top, 8820, 345, QString::fromUtf8(column));
    }
    d.addLabel(QStringLiteral("Label%1").arg(label++), 720, 1740, 1260, 345, QStringLiteral("摘　　要："));
    // Wraps long text within the box, which runs from 1740 to 4710.
    d.addField(QStringLiteral("txt摘要"), 1980, 1740, 8280, 2970, QStringLiteral("摘要")).wordWrap = true;
    d.addLine(QStringLiteral("Line2"), 720, 12480, 10800, 12480);
    // Runs for each memo and replaces the stored date by its display text, so the query can
    // deliver the column unchanged.
    d.onFormat = [this] {
        report::Control& date = control(QStringLiteral("txt日期"));
        date.text = RocDateDisplay(date.text.trimmed());
    };
}

void rpt備忘錄資料表::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(0, 400, 0, 400);
    // Starts the numbering afresh on every run; otherwise a second run of the same object would
    // continue from the last page number.
    m_page = 0;
}

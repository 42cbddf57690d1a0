/*
 * Prints records of the 備忘錄 table as notices, using the same range query on 代號 as the memo listing
 * but binding only the text and the addressee. The constructor defines the header and detail
 * sections; the header's format handler numbers the pages, and reportStart resets that count for
 * each run.
 */
#include "admin/rpt公告.h"
#include "common/ReportDialog.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt公告::rpt公告(const PrintRequest& request) : report::Layout(QStringLiteral("rpt公告"), QStringLiteral("公告"))
{
    const PrintStatement st = PrintRangeStatement(QStringLiteral("備忘錄"), QStringLiteral("代號"), request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 14;

    report::Section& h = pageHeader();
    h.height = 1890;
    // The shared heading still creates a company name control, so it is given an empty box here
    // and hidden when the page is formatted. The date and page captions end at 9360, where their
    // values begin.
    const report::PageHeading heading{.company = {720, 0, 0, 0},
                                      .companyName = login().company.name,
                                      .title = {QStringLiteral("Label1"), 720, 120, 10080, 900},
                                      .titleText = QStringLiteral("公　告"),
                                      .titleSize = 36,
                                      .titleBold = true,
                                      .dateCaption = {QStringLiteral("Label2"), 8100, 1440, 1260, 330},
                                      .date = {QStringLiteral("txt列表日期"), 9360, 1440, 1440, 330},
                                      .pageCaption = {QStringLiteral("Label3"), 8100, 1080, 1260, 330},
                                      .page = {QStringLiteral("txt頁次"), 9360, 1080, 1440, 330},
                                      .rule = {}};
    report::addPageHeading(h, heading);
    // The handler outlives the constructor and therefore keeps its own copy of heading. It fills
    // the heading first and hides the company name afterwards, on every page.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        // The announcement carries no company name.
        control(QStringLiteral("txt公司名稱")).visible = false;
    };

    report::Section& d = detail();
    d.height = 12165;
    d.newPage = report::NewPage::After;
    d.addLine(QStringLiteral("Line1"), 720, 60, 10800, 60);
    // The text box ends at 5040, above the line at 5280 that separates it from the addressee.
    d.addField(QStringLiteral("txt摘要"), 960, 360, 9540, 4680, QStringLiteral("摘要")).wordWrap = true;
    d.addLine(QStringLiteral("Line2"), 720, 5280, 10800, 5280);
    // Numbering goes on from the heading's Label1 to Label3, which keeps the control names
    // distinct.
    d.addLabel(QStringLiteral("Label4"), 720, 5520, 1260, 400, QStringLiteral("對　象："));
    d.addField(QStringLiteral("txt對象"), 1980, 5520, 8820, 400, QStringLiteral("對象"));
}

void rpt公告::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(0, 400, 0, 400);
    // The header handler adds one before printing, so zero here makes the first page 1.
    m_page = 0;
}

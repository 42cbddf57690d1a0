#include "accounting/rpt摘要說明資料表.h"
#include "accounting/Look.h"
#include "common/ReportDialog.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"


rpt摘要說明資料表::rpt摘要說明資料表(const PrintRequest& request) : report::Layout(QStringLiteral("rpt摘要說明資料表"), QStringLiteral("摘要說明資料表"))
{
    const PrintStatement st = PrintRangeStatement(QStringLiteral("摘要資料"), QStringLiteral("代號"), request);
    setQuery(st.sql, st.params);
    defaultFont.size = 11;
    const int W = 10710;
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1720;
    // The title above the company.
    const report::PageHeading heading{.company = {0, 500, W, 400},
                                      .companyName = login().company.name,
                                      .companySize = 14,
                                      .title = {QStringLiteral("lbl標題"), 0, 0, W, 460},
                                      .titleText = QStringLiteral("摘要說明資料表"),
                                      .titleSize = 18,
                                      .titleBold = true,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 0, 1000, 1100, 280},
                                      .date = {QStringLiteral("txt印表日期"), 1100, 1000, 1500, 280},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2200, 1000, 1150, 280},
                                      .page = {QStringLiteral("txt頁次"), W - 1050, 1000, 1050, 280},
                                      .rule = {QStringLiteral("lin表頭上"), 0, 1320, W}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl代號"), 0, 1380, 1100, 280, QStringLiteral("代　號"));
    h.addLabel(QStringLiteral("lbl摘要說明"), 1200, 1380, 5200, 280, QStringLiteral("摘　　　要　　　說　　　明"));
    h.addLabel(QStringLiteral("lbl備註"), 6500, 1380, 4200, 280, QStringLiteral("備　　　　　　　　註"));
    h.addLine(QStringLiteral("lin表頭下"), 0, 1700, W, 1700, 2);
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 340;
    d.addField(QStringLiteral("txt代號"), 0, 30, 1100, 280, QStringLiteral("代號"));
    d.addField(QStringLiteral("txt摘要說明"), 1200, 30, 5200, 280, QStringLiteral("摘要說明"));
    d.addField(QStringLiteral("txt備註"), 6500, 30, 4200, 280, QStringLiteral("備註"));
    d.addLine(QStringLiteral("lin明細"), 0, 330, W, 330, 1);
    d.onFormat = [this] { m_count += 1; };

    report::Section& f = groupFooter(1);
    f.height = 460;
    f.addLabel(QStringLiteral("lbl合計"), 0, 80, 1150, 280, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1150, 80, 900, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2100, 80, 400, 280, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 0, 420, W, 420, 2);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count, 'f', 0); };
}

void rpt摘要說明資料表::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(560, 720, 560, 720);
    m_page = 0;
    m_count = 0;
}

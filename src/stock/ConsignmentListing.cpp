#include "stock/ConsignmentListing.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

ConsignmentListing::ConsignmentListing(const QString& name, const QString& title, const QString& sql, const db::Params& params,
                                       const std::vector<ConsignmentListingColumn>& columns, bool landscape)
    : report::Layout(name, title), m_landscape(landscape)
{
    setQuery(sql, params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int width = landscape ? 15300 : 10725;
    report::Section& h = addGroupHeader(QString());
    h.repeatOnEveryPage = true;
    h.height = 1920;
    const report::PageHeading heading{.company = {90, 0, width, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), 90, 540, width, 540},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("Label6"), 90, 1065, 1260, 360},
                                      .date = {QStringLiteral("txt印表日期"), 1350, 1065, 1300, 360},
                                      .pageCaption = {QStringLiteral("Label14"), width - 1980, 1065, 1260, 360},
                                      .page = {QStringLiteral("txt頁次"), width - 720, 1065, 720, 360},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1455, 90 + width}};
    report::addPageHeading(h, heading);
    report::Section& d = detail();
    d.height = 400;
    for (const ConsignmentListingColumn& k : columns) {
        const QString field = QString::fromUtf8(k.field);
        report::Control& label = h.addLabel(QStringLiteral("lbl") + field, k.left, 1545, k.width, 360, QString::fromUtf8(k.caption));
        label.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin") + field, k.left, 1905, k.left + k.width, 1905, 1);
        report::Control& c = d.addField(QStringLiteral("txt") + field, k.left, 40, k.width, 340, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.onFormat = [this, columns] {
        for (const ConsignmentListingColumn& k : columns) {
            report::Control& c = control(QStringLiteral("txt") + QString::fromUtf8(k.field));
            if (k.date) c.text = RocDateDisplay(c.text);
            else if (k.right) c.text = c.text.trimmed().isEmpty() ? QString() : NumberToText(db::jetVal(c.value));
        }
    };
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };
    report::Section& f = reportFooter();
    f.height = 600;
    f.addLine(QStringLiteral("lin合計"), 90, 60, 90 + width, 60, 1);
    f.addLabel(QStringLiteral("lbl筆數"), 90, 150, 1500, 360, QStringLiteral("合計筆數："));
    f.addField(QStringLiteral("txt筆數"), 1590, 150, 1200, 360).setSummary(report::SummaryFunc::Count);
}

void ConsignmentListing::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = m_landscape ? report::Orientation::Landscape : report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
    m_page = 0;
}

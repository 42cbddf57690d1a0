/*
 * Prints complaint shares that were worked out beforehand; no query is run here. The constructor
 * turns the lines into three named columns, hands them over as the report's data, and binds the
 * detail fields to those names. The total in the footer comes straight from the shares rather than
 * from summing the rows.
 */
#include "analysis/rpt客訴比重分析.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt客訴比重分析::rpt客訴比重分析(const ComplaintShares& shares)
    : report::Layout(QStringLiteral("rpt客訴比重分析"), QStringLiteral("客訴比重分析"))
{
    // One inner vector per column, not per line: counts 3 and 1 become data[1] = {"3", "1"}. Each
    // line adds to all three, which keeps them equally long.
    std::vector<std::vector<QString>> data(3);
    for (const ComplaintShareLine& line : shares.lines) {
        data[0].push_back(line.category);
        data[1].push_back(QString::number(line.count));
        data[2].push_back(line.share);
    }
    // The names must stand in the order of data, and the detail fields below refer to them by the
    // same text.
    取得欲列印陣列資料(data, {QStringLiteral("分類"), QStringLiteral("筆數"), QStringLiteral("比重")});

    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2040;
    const report::PageHeading heading{.company = {180, 0, 10500, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), 4125, 585, 2610, 540},
                                      .titleText = QStringLiteral("客訴比重分析"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("Label6"), 8115, 1305, 1260, 270},
                                      .date = {QStringLiteral("txt印表日期"), 9375, 1305, 1260, 270},
                                      .rule = {QStringLiteral("Line1"), 180, 1620, 10680, 1}};
    report::addPageHeading(h, heading);
    // addPageHeading creates this control from the date caption, so it can be looked up only after
    // that call.
    h.control(QStringLiteral("Label6")).setAlign(centred);
    h.addLine(QStringLiteral("Line2"), 180, 1665, 10680, 1665);
    h.addLabel(QStringLiteral("Label2"), 1440, 1695, 2250, 300, QStringLiteral("分          類")).setAlign(centred);
    h.addLabel(QStringLiteral("Label3"), 4665, 1695, 1620, 300, QStringLiteral("筆      數")).setAlign(centred);
    h.addLabel(QStringLiteral("Label13"), 7965, 1695, 1425, 300, QStringLiteral("比     重")).setAlign(centred);
    // Each underline spans its caption: 1440 + 2250 = 3690.
    h.addLine(QStringLiteral("Line3"), 1440, 2025, 3690, 2025);
    h.addLine(QStringLiteral("Line4"), 4665, 2025, 6285, 2025);
    h.addLine(QStringLiteral("Line5"), 7965, 2025, 9390, 2025);
    // This heading defines no page field, so the number passed is a constant 0.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, 0); };

    report::Section& d = detail();
    d.height = 390;
    d.addField(QStringLiteral("txt分類"), 1440, 30, 2250, 300, QStringLiteral("分類"));
    d.addField(QStringLiteral("txt筆數"), 4665, 30, 1620, 300, QStringLiteral("筆數")).setAlign(centred);
    d.addField(QStringLiteral("txt比重"), 7965, 15, 1425, 300, QStringLiteral("比重")).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLine(QStringLiteral("Line6"), 180, 375, 10680, 375);

    report::Section& f = groupFooter(1);
    f.height = 480;
    f.addLine(QStringLiteral("Line7"), 180, 30, 10680, 30);
    f.addLine(QStringLiteral("Line8"), 180, 435, 10680, 435);
    f.addLabel(QStringLiteral("Label14"), 1440, 90, 1260, 300, QStringLiteral("合　　計："));
    // Bound to no column; its text is fixed at construction and stays the same for the whole run.
    f.addField(QStringLiteral("txt合計_S"), 4665, 90, 1620, 300).setAlign(centred).text = QString::number(shares.total);
}

// There is no counter to reset, as the handler above keeps no state between pages.
void rpt客訴比重分析::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 500);
}

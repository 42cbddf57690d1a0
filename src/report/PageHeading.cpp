/*
 * Builds a report's heading in two stages that share one PageHeading: the parts are added to a
 * section once, then the fields' texts are written for each page. The second stage finds controls
 * by name, so it must follow the first and use the same names. Captions and the title get their
 * text when added.
 */
#include "report/PageHeading.h"
#include "common/core/RocDate.h"

namespace report {

namespace {

const QString kHeadingKai = QStringLiteral("標楷體");
const QString kCompanyField = QStringLiteral("txt公司名稱");

void addHeadingLabel(Section& s, const HeadingPart& p, const QString& text)
{
    if (!p.name.isEmpty()) s.addLabel(p.name, p.left, p.top, p.width, p.height, text);
}

void addHeadingField(Section& s, const HeadingPart& p)
{
    if (!p.name.isEmpty()) s.addField(p.name, p.left, p.top, p.width, p.height);
}

} // namespace

void addPageHeading(Section& s, const PageHeading& h)
{
    const HeadingRect& c = h.company;
    // Added without a name test, because fillPageHeading looks this field up unconditionally.
    s.addField(kCompanyField, c.left, c.top, c.width, c.height).setFont(kHeadingKai, h.companySize, h.companyBold).setAlign(h.companyAlign);
    if (!h.title.name.isEmpty())
        s.addLabel(h.title.name, h.title.left, h.title.top, h.title.width, h.title.height, h.titleText)
            .setFont(kHeadingKai, h.titleSize, h.titleBold)
            .setAlign(h.titleAlign);
    addHeadingLabel(s, h.periodCaption, h.periodCaptionText);
    addHeadingField(s, h.periodFrom);
    addHeadingLabel(s, h.periodTilde, QStringLiteral("～"));
    addHeadingField(s, h.periodTo);
    addHeadingLabel(s, h.dateCaption, h.dateCaptionText);
    addHeadingField(s, h.date);
    addHeadingLabel(s, h.pageCaption, h.pageCaptionText);
    if (!h.page.name.isEmpty()) {
        Control& page = s.addField(h.page.name, h.page.left, h.page.top, h.page.width, h.page.height);
        if (h.enginePageNumber) page.setSummary(SummaryFunc::PageNumber);
    }
    // `right` is a position, not a width: left 300 and right 9000 draw a level rule 8700 twips
    // long.
    if (!h.rule.name.isEmpty()) s.addLine(h.rule.name, h.rule.left, h.rule.top, h.rule.right, h.rule.top, h.rule.weight);
}

void fillPageHeading(Layout& layout, const PageHeading& h, int page, const QString& periodFrom, const QString& periodTo)
{
    layout.control(kCompanyField).text = h.companyName;
    if (!h.date.name.isEmpty()) layout.control(h.date.name).text = TodayRocDateSlashed();
    // The paginator binds a page-number summary before it calls onFormat, so writing here would
    // overwrite the engine's number.
    if (!h.page.name.isEmpty() && !h.enginePageNumber) layout.control(h.page.name).text = QString::number(page);
    // A period text left out by the caller arrives empty and clears the field.
    if (!h.periodFrom.name.isEmpty()) layout.control(h.periodFrom.name).text = periodFrom;
    if (!h.periodTo.name.isEmpty()) layout.control(h.periodTo.name).text = periodTo;
}

} // namespace report

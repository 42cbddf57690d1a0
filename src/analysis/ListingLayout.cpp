/*
 * Builds the shared parts of listing layouts, in twips, and fills their running figures while
 * records are formatted. The add functions create controls under fixed or derived names, and the
 * placing and formatting code finds them again through the layout by those names, so the controls
 * must exist first. The document and margin classes carry state from one record to the next, so
 * they depend on records coming in print order.
 */
#include "analysis/ListingLayout.h"
#include "common/core/Text.h"
#include "common/core/globals.h"

namespace listing {

void addColumns(report::Section& h, report::Section& d, const std::vector<Column>& columns, int top, int ruleTop, int fieldTop,
                int height, double headingSize)
{
    for (const Column& c : columns) {
        // One name ties a column's three controls together: field "X" gives lblX, linX and txtX,
        // which is how later code reaches them.
        const QString name = QString::fromUtf8(c.field);
        report::Control& heading = h.addLabel(QStringLiteral("lbl") + name, c.left, top, c.width, height, QString::fromUtf8(c.heading))
                                       .setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (headingSize > 0) heading.font.size = headingSize;
        h.addLine(QStringLiteral("lin") + name, c.left, ruleTop, c.left + c.width, ruleTop);
        d.addField(QStringLiteral("txt") + name, c.left, fieldTop, c.width, height, QString::fromUtf8(c.column))
            .setAlign(c.align | Qt::AlignTop);
    }
}

void addHiddenFields(report::Section& d, const QStringList& columns)
{
    // They sit at the section's height as it is at this call; a height set afterwards does not
    // move them.
    for (const QString& column : columns) d.addField(QStringLiteral("txt") + column, 0, d.height, 10, 10, column).visible = false;
}

void FirstLineOfDocument::format(report::Layout& layout)
{
    const QString key = layout.record().text(m_key).trimmed();
    // The first record starts a document whatever its key: an empty key would otherwise equal the
    // cleared m_last, and a new run could begin with the key the last one ended on. Keys A, A, B
    // count 1, 2, 1.
    if (layout.recordIndex() == 0 || key != m_last) {
        m_last = key;
        m_line = 1;
    } else {
        ++m_line;
    }
    for (const QString& f : m_fields) layout.control(f).visible = m_line == 1;
}

} // namespace listing

namespace listing {

report::PageHeading addListHeading(report::Layout& layout, report::Section& h, const QString& title, const QString& periodCaption,
                                   int width, bool wide, int shift)
{
    h.repeatOnEveryPage = true;
    h.height = (wide ? 1365 : 1905) + shift;
    // Without `wide`, everything under the title sits 540 lower, the height of the company name.
    // `shift` moves these lines, the rule and the section's height but not the title; headingTop()
    // does not include it, so a caller that shifts has to add it to the column headings too.
    const int L = 90, titleTop = wide ? 90 : 540, pageTop = (wide ? 405 : 945) + shift, lineTop = (wide ? 675 : 1215) + shift;
    // The title box is 2700 wide and centred: a width of 10800 puts it from 4050 to 6750. The
    // values on the right end exactly at `width`, and their captions start 2160 before it.
    const report::PageHeading heading{.company = {L, 0, width - L, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), width / 2 - 1350, titleTop, 2700, 450},
                                      .titleText = title,
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl日期"), L, lineTop, 1080, 270},
                                      .periodCaptionText = periodCaption,
                                      .periodFrom = {QStringLiteral("txt日期1"), 1170, lineTop, 1080, 270},
                                      .periodTilde = {QStringLiteral("lbl至"), 2250, lineTop, 270, 270},
                                      .periodTo = {QStringLiteral("txt日期2"), 2520, lineTop, 1080, 270},
                                      .dateCaption = {QStringLiteral("lbl列表日期"), width - 2160, lineTop, 1080, 270},
                                      .dateCaptionText = QStringLiteral("列表日期："),
                                      .date = {QStringLiteral("txt列印日期"), width - 1080, lineTop, 1080, 270},
                                      .pageCaption = {QStringLiteral("lbl頁次"), width - 2160, pageTop, 1080, 270},
                                      .page = {QStringLiteral("txt頁次"), width - 1080, pageTop, 1080, 270},
                                      .rule = {QStringLiteral("lin表頭"), L, (wide ? 990 : 1530) + shift, width}};
    report::addPageHeading(h, heading);
    // Only after addPageHeading, because the controls are looked up by name; `h` therefore has to
    // be a section of `layout`.
    for (const char* f : {"txt日期1", "txt日期2"}) layout.control(QString::fromUtf8(f)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    layout.control(QStringLiteral("txt公司名稱")).visible = !wide;   // it would stand over the title
    return heading;
}

void place(report::Layout& layout, const char* name, int left, int width)
{
    // Top and height stay as they were, so a control moves only within its own line.
    report::Control& c = layout.control(QString::fromUtf8(name));
    c.left = left;
    c.width = width;
}

void placeHeading(report::Layout& layout, int titleLeft, int titleWidth, int rightCaption, int rightValue, int valueWidth)
{
    // Works on the controls addListHeading names, so it comes after that call. The dates shrink
    // from 1080 to 900 and close up: 1170 + 900 = 2070 for the tilde, + 270 = 2340 for the second
    // date, which ends at 3240 instead of 3600.
    place(layout, "Label1", titleLeft, titleWidth);
    place(layout, "txt日期1", 1170, 900);
    place(layout, "lbl至", 2070, 270);
    place(layout, "txt日期2", 2340, 900);
    // Each caption is as wide as the gap to its value: 8000 and 9080 give 1080.
    for (const char* caption : {"lbl頁次", "lbl列表日期"}) place(layout, caption, rightCaption, rightValue - rightCaption);
    for (const char* value : {"txt頁次", "txt列印日期"}) place(layout, value, rightValue, valueWidth);
}

report::Control& addCountFooter(report::Section& f, int width, const QString& countName)
{
    f.height = 525;
    f.addLabel(QStringLiteral("lbl合計"), 90, 90, 1170, 300, QStringLiteral("合        計："));
    // No column is bound here; under the default name, MarginColumns::totals can fill it. The
    // control is returned so that the caller can set it up further.
    report::Control& count = f.addField(countName, 1260, 90, 720, 300).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 1980, 90, 300, 300, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 90, 450, width, 450);
    return count;
}

} // namespace listing

namespace listing {

void MarginColumns::line(report::Layout& layout, double amount, double value)
{
    const QString money = QStringLiteral("#,##0");
    layout.control(QStringLiteral("txt小計")).text = db::jetFormat(amount, money);
    layout.control(QStringLiteral("txt成本")).text = db::jetFormat(value, money);
    // The difference is cleared of binary noise before it is formatted to a whole number, where a
    // tiny error beside a half could change the digit shown.
    layout.control(QStringLiteral("txt銷貨毛利")).text = db::jetFormat(SumWithoutNoise(amount - value), money);
    // The sums take the unrounded figures, so a printed total can differ from the sum of the
    // printed lines: three lines of 0.4 show 0 each and total 1. Call this once per line, or the
    // line counts twice.
    m_amount += amount;
    m_value += value;
    ++m_count;
}

void MarginColumns::totals(report::Layout& layout, const QString& countName)
{
    const QString money = QStringLiteral("#,##0");
    if (!countName.isEmpty()) layout.control(countName).text = QString::number(m_count);
    // The margin total is taken from the two cleaned totals, not added up from the margins of the
    // lines.
    const double amount = SumWithoutNoise(m_amount), value = SumWithoutNoise(m_value);
    layout.control(QStringLiteral("txt小計1")).text = db::jetFormat(amount, money);
    layout.control(QStringLiteral("txt成本1")).text = db::jetFormat(value, money);
    layout.control(QStringLiteral("txt銷貨毛利1")).text = db::jetFormat(SumWithoutNoise(amount - value), money);
    // The next block starts from zero; a second call for the same block would print zeros over its
    // totals.
    reset();
}

} // namespace listing

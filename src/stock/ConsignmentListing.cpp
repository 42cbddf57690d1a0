/*
 * Lays out the consignment listings in one of two forms and fills them row by row. The constructor
 * places the controls from a geometry table and the caller's columns, and hooks up handlers that
 * run later, while the report is formatted. Detail boxes take their text from the current record
 * through listingText. The page count is shared: the heading raises it, the customer form's footer
 * clears it after each customer, and reportStart clears it for a new run.
 */
#include "stock/ConsignmentListing.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// A null becomes an empty string before the case is chosen, so Amount shows it as the amount 0 and
// AmountOrEmpty shows nothing. The text is trimmed first, so a value of blanks alone counts as
// empty too.
QString listingText(ListingValue kind, const QVariant& value)
{
    const QString text = value.isNull() ? QString() : VariantText(value).trimmed();
    switch (kind) {
    case ListingValue::AsRead: {
        const auto type = value.metaType().id();
        const bool number = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int || type == QMetaType::LongLong;
        return number ? NumberToText(value.toDouble()) : text;
    }
    case ListingValue::Amount: return FormatAmountAuto(NumberToText(db::jetVal(text)));
    case ListingValue::AmountOrEmpty: return text.isEmpty() ? QString() : FormatAmountAuto(NumberToText(db::jetVal(text)));
    case ListingValue::Date: return RocDateDisplay(text);
    }
    return text;
}

// Where the two forms put their parts (twips).
struct ListingGeometry {
    int right;                          // the rules' right end
    int headingHeight, headingTop, headingRowHeight, headingRule;
    int lineHeight, lineTop, lineBoxHeight, lineRule;
    int footerHeight, footerTop, footerBoxHeight, footerRule;
};
// The initialisers are positional, so a field added or moved in ListingGeometry shifts the numbers
// after it. In the stock form the headings' rule sits at the foot of their row, 1545 + 360 = 1905,
// just inside the section's 1920; a line's box ends at 75 + 360 = 435, above its rule at 450 and
// the section's end at 465.
constexpr ListingGeometry kStockGeometry{10815, 1920, 1545, 360, 1905, 465, 75, 360, 450, 600, 90, 360, 540};
constexpr ListingGeometry kDocumentGeometry{10860, 2130, 1785, 330, 2115, 390, 30, 330, 375, 510, 60, 300, 450};

} // namespace

ConsignmentListing::ConsignmentListing(const QString& name, const QString& title, const QString& sql, const db::Params& params,
                                       const std::vector<ConsignmentListingColumn>& columns, bool byCustomer)
    : report::Layout(name, title), m_byCustomer(byCustomer)
{
    setQuery(sql, params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const ListingGeometry& g = byCustomer ? kDocumentGeometry : kStockGeometry;
    report::Section& h = addGroupHeader(byCustomer ? QStringLiteral("客戶代號") : QString());
    // This group heading stands in for the page header, whose height is 0, so it has to repeat;
    // its onFormat is also where pages are counted.
    h.repeatOnEveryPage = true;
    h.height = g.headingHeight;
    const report::PageHeading heading =
        byCustomer ? report::PageHeading{.company = {90, 0, 10770, 540},
                                         .companyName = login().company.name,
                                         .companySize = 20,
                                         .title = {QStringLiteral("Lbl表名"), 4155, 540, 2625, 525},
                                         .titleText = title,
                                         .titleSize = 18,
                                         .dateCaption = {QStringLiteral("Label6"), 8490, 1380, 1260, 300},
                                         .date = {QStringLiteral("txt印表日期"), 9750, 1380, 1110, 300},
                                         .pageCaption = {QStringLiteral("Label14"), 8490, 1080, 1260, 300},
                                         .page = {QStringLiteral("txt頁次"), 9750, 1080, 1110, 300},
                                         .rule = {QStringLiteral("Line1"), 90, 1725, g.right, 1}}
                   : report::PageHeading{.company = {90, 0, 10725, 540},
                                         .companyName = login().company.name,
                                         .companySize = 20,
                                         .title = {QStringLiteral("Label1"), 4020, 540, 2850, 540},
                                         .titleText = title,
                                         .titleSize = 18,
                                         .dateCaption = {QStringLiteral("Label6"), 90, 1065, 1260, 360},
                                         .date = {QStringLiteral("txt印表日期"), 1350, 1065, 1080, 360},
                                         .pageCaption = {QStringLiteral("Label14"), 8835, 1065, 1260, 360},
                                         .page = {QStringLiteral("txt頁次"), 10095, 1065, 720, 360},
                                         .rule = {QStringLiteral("Line1"), 90, 1455, g.right, 1}};
    report::addPageHeading(h, heading);
    if (byCustomer) {
        h.addLabel(QStringLiteral("Lbl同業"), 90, 1380, 1260, 300, QStringLiteral("客        戶："));
        h.addField(QStringLiteral("Field2"), 1350, 1380, 2040, 300, QStringLiteral("客戶簡稱"));
        // Label14 is the page caption that addPageHeading has just made from `heading`, so this
        // lookup has to come after that call.
        h.control(QStringLiteral("Label14")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Section& d = detail();
    d.height = g.lineHeight;
    for (const ConsignmentListingColumn& k : columns) {
        h.addLabel(QString::fromUtf8(k.label), k.left, g.headingTop, k.width, g.headingRowHeight, QString::fromUtf8(k.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QStringLiteral("lin") + QString::fromUtf8(k.label), k.left, g.headingRule, k.left + k.width, g.headingRule, 1);
        // A lineWidth of 0 falls back to the heading's width; a width of 900 with a lineWidth of
        // 1200 gives a box of 1200 under a heading of 900.
        d.addField(QString::fromUtf8(k.control), k.left, g.lineTop, k.lineWidth ? k.lineWidth : k.width, g.lineBoxHeight,
                   QString::fromUtf8(k.field))
            .setAlign(k.align | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("lin明細"), 90, g.lineRule, g.right, g.lineRule, 1);
    // The handler runs after the constructor has returned, so it holds its own copy of the
    // columns. That copy duplicates the pointers and not the characters, so the column strings
    // must outlive the layout, as literals do.
    d.onFormat = [this, columns] {
        for (const ConsignmentListingColumn& k : columns) {
            report::Control& c = control(QString::fromUtf8(k.control));
            c.text = listingText(k.value, record().value(QString::fromUtf8(k.field)));
        }
    };
    // The heading is a local and is captured by value for the same reason. The increment comes
    // before the call, so a count of 0 prints as page 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };
    report::Section& f = groupFooter(1);
    f.height = g.footerHeight;
    f.addLabel(QStringLiteral("Label7"), 90, g.footerTop, 1260, g.footerBoxHeight, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), byCustomer ? 1335 : 1350, g.footerTop, 630, g.footerBoxHeight)
        .setSummary(report::SummaryFunc::Count)
        .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    // The unit starts where the count's box ends: 1335 + 630 = 1965 by customer, 1350 + 630 = 1980
    // for stock.
    f.addLabel(QStringLiteral("Label8"), byCustomer ? 1965 : 1980, g.footerTop, 360, g.footerBoxHeight, QStringLiteral("筆"));
    f.addLine(QStringLiteral("Line2"), 90, g.footerRule, g.right, g.footerRule, 1);
    if (byCustomer) {
        // Each customer on pages of its own, numbered from 1. The count restarts once the footer's
        // page is known, so a footer carried onto a page of its own is headed with the customer's
        // next page number.
        f.newPage = report::NewPage::After;
        f.onBeforePrint = [this] { m_page = 0; };
    }
}

// Clearing the count here lets a second run of the same object start from page 1 again; the stock
// form has no other reset.
void ConsignmentListing::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    if (m_byCustomer) pageSetup().setMargins(400, 400, 400, 400);
    else pageSetup().setMargins(400, 500, 400, 500);
    m_page = 0;
}

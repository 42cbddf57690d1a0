/*
 * Lays out a listing of stock document lines from a design and a query, and fills it in while it
 * prints. The constructor places the controls and registers the format handlers; these run later
 * and share the page and line counters, which reportStart sets back to zero. Rows must arrive
 * grouped by document number, because a document's first line is found by comparing a row with the
 * one before it.
 */
#include "stock/StockLineListing.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {
const QString kStockListingMing = QStringLiteral("新細明體");
} // namespace

StockLineListing::StockLineListing(const StockListingDesign& design, const StockStatement& source)
    : report::Layout(design.name, design.title), m_design(design)
{
    setQuery(source.sql, source.params);
    defaultFont.family = kStockListingMing;
    defaultFont.size = 12;
    pageSetup().setPaper(design.paper);
    pageSetup().setMargins(design.marginLeft, design.marginTop, design.marginRight, design.marginBottom);
    const int W = int(pageSetup().paperSize().width()) - design.marginLeft - design.marginRight;

    pageHeader().height = 0;
    pageFooter().height = 0;

    // The heading sits in a repeating group header, with the page header and footer given no
    // height; the footer of the same group carries the line total.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    const report::PageHeading heading{.company = {0, 0, W, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 0, 560, W, 440},
                                      .titleText = design.title,
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 0, 1180, 1300, 300},
                                      .date = {QStringLiteral("txt印表日期"), 1300, 1180, 1500, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2600, 1180, 1300, 300},
                                      .page = {QStringLiteral("txt頁次"), W - 1300, 1180, 1300, 300},
                                      .rule = {QStringLiteral("lin表頭"), 0, 1620, W}};
    report::addPageHeading(h, heading);
    int x = 0;
    for (const StockListingColumn& c : design.columns) {
        // Whole-number division drops the remainder: 13 percent of 11000 is 1430, of 11010 it is
        // 1431. The detail loop repeats this sum so that fields stay under their captions, and
        // percentages adding up to more than 100 would run past the right margin.
        const int w = W * c.percent / 100;
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + c.column, x, 1760, w, 300, c.caption);
        cap.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        cap.font.underline = true;
        x += w;
    }
    // The handler runs after the constructor has returned, so it holds its own copy of heading;
    // likewise the detail handler reads m_design and not the design parameter.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    report::Section& d = detail();
    d.height = 465;
    x = 0;
    for (const StockListingColumn& c : design.columns) {
        const int w = W * c.percent / 100;
        d.addField(QStringLiteral("txt") + c.column, x + 30, 60, w - 60, 330, c.column).setAlign(c.align | Qt::AlignTop);
        x += w;
    }
    d.addLine(QStringLiteral("lin明細"), 0, 450, W, 450, 1);
    d.onFormat = [this] {
        const int i = recordIndex();
        const QString number = record().text(m_design.numberColumn).trimmed();
        // For numbers A, A, B the rows 0 and 2 count as first. Row 0 is tested on its own, as it
        // has no predecessor.
        const bool first = i == 0 || rows()[i - 1].text(m_design.numberColumn).trimmed() != number;
        for (const StockListingColumn& c : m_design.columns) {
            report::Control& f = control(QStringLiteral("txt") + c.column);
            // Set on each row, true as well as false, because the same control serves every line
            // and would otherwise stay hidden.
            if (c.firstLineOnly) f.visible = first;
            const QString value = VariantText(record().value(c.column)).trimmed();
            if (c.format == StockListingColumn::Amount) f.text = FormatAmountAuto(value);
            else if (c.format == StockListingColumn::Date) f.text = RocDateDisplay(value);
        }
        ++m_lines;
    };

    report::Section& f = groupFooter(1);
    f.height = 570;
    f.addLabel(QStringLiteral("lbl合計"), 0, 100, 1300, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1300, 100, 900, 300).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(QStringLiteral("lbl筆"), 2250, 100, 400, 300, QStringLiteral("筆"));
    f.addLine(QStringLiteral("lin合計"), 0, 520, W, 520, 2);
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_lines); };
}

// Without the reset, a second run of the same object would continue the page numbers and add its
// lines to the earlier total.
void StockLineListing::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    m_page = 0;
    m_lines = 0;
}

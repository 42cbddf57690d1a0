/*
 * Lays out a stored price list as a printed table and turns the raw values into text while the
 * sections are formatted. The constructor reads the rows and places the controls of heading,
 * detail and footer from one column table per family. The onFormat handlers then find these
 * controls again by name and fill them. Page and line counters live in the report object and are
 * advanced by the handlers, so reportStart has to reset them before a run.
 */
#include "pricing/PriceListReport.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "pricing/PriceLists.h"
#include "report/PageHeading.h"

using namespace pricing;

namespace {

const QString kMing = QStringLiteral("新細明體");

// One printed column. `field` names the value in the query result and also ends the names of the
// column's controls (lbl, ln and txt plus the field), so it may occur once per table.
struct ReportColumn {
    QString field;     // data column
    QString heading;
    int left, width;
    bool amount;       // printed with FormatAmountAuto; otherwise as stored
};

// The fields must be names that ReadPriceListReportRows returns. The last column has to end at the
// width set in the constructor: 9855 + 945 = 10800 for Pound and Other, 10170 + 900 = 11070 for
// Ream and Sheet.
std::vector<ReportColumn> reportColumns(PriceFamily family)
{
    // The literals are decoded as UTF-8, so the code has to be compiled with UTF-8 as the
    // execution character set.
    auto c = [](const char* field, const char* heading, int left, int width, bool amount) {
        return ReportColumn{QString::fromUtf8(field), QString::fromUtf8(heading), left, width, amount};
    };
    switch (family) {
    case PriceFamily::Pound:
        return {c("紙品代號", "紙品代號", 90, 2205, false), c("紙品名稱", "紙品名稱", 2325, 2040, false),
                c("廠牌", "廠牌", 4395, 720, false),       c("長", "長", 5160, 630, false),
                c("寬", "寬", 5820, 630, false),           c("基重", "基重", 6480, 720, true),
                c("令重", "令重", 7230, 720, true),         c("磅價", "磅價", 7980, 900, false),
                c("令價", "令價", 8910, 900, false),        c("日期", "日期", 9855, 945, false)};
    case PriceFamily::Ream:
    case PriceFamily::Sheet: {
        // Both families share positions and widths; they differ in the field and heading of the
        // price before and after discount.
        const bool ream = family == PriceFamily::Ream;
        return {c("紙品代號", "紙品代號", 90, 2190, false),
                c("紙品名稱", "紙品名稱", 2310, 1800, false),
                c("廠牌", "廠牌", 4155, 720, false),
                c("長", "長", 4905, 630, false),
                c("寬", "寬", 5565, 630, false),
                c("基重", "基重", 6225, 720, true),
                c("令重", "令重", 6975, 720, true),
                c(ream ? "折扣前令價" : "折扣前張價", ream ? "折前令價" : "折前張價", 7725, 900, true),
                c("折扣", "折扣", 8670, 540, false),
                c(ream ? "折扣後令價" : "折扣後張價", ream ? "折後令價" : "折後張價", 9240, 900, true),
                c("日期", "日期", 10170, 900, false)};
    }
    // Other takes the table below the switch, which also gives the function a result on each path.
    case PriceFamily::Other: break;
    }
    return {c("紙品代號", "紙品代號", 90, 2220, false), c("紙品名稱", "紙品名稱", 2340, 2355, false),
            c("廠牌", "廠牌", 4725, 720, false),       c("長", "長", 5490, 630, false),
            c("寬", "寬", 6150, 630, false),           c("基重", "基重", 6825, 720, true),
            c("令重", "令重", 7590, 720, true),         c("單價", "單價", 8340, 900, true),
            c("計價單位", "單位", 9270, 540, false),    c("日期", "日期", 9855, 945, false)};
}

QString titleOf(PriceFamily family, bool vendor)
{
    return (vendor ? QStringLiteral("廠商(") : QStringLiteral("客戶(")) + UnitOfFamily(family) + QStringLiteral(")牌價表");
}

} // namespace

PriceListReport::PriceListReport(const QString& name, PriceFamily family, Party party, const QString& partyCode)
    : Layout(name, titleOf(family, party == Party::Vendor)), m_family(family)
{
    const bool vendor = party == Party::Vendor;
    // Ream and Sheet have eleven columns where the others have ten. The 270 units of extra width
    // also move the page and date captions (8730 to 9000) and their values (9810 to 10080), so
    // these stay at the right edge.
    const bool wide = family == PriceFamily::Ream || family == PriceFamily::Sheet;
    const int width = wide ? 11070 : 10800;
    const int labelLeft = wide ? 9000 : 8730, valueLeft = wide ? 10080 : 9810;
    defaultFont = report::Font{kMing, 10};
    // The query runs while the report is built: it prints the list as stored at that moment, and a
    // database error comes out of the constructor.
    setRows(ReadPriceListReportRows(db::conn(), party, family, partyCode));

    report::Section& h = addGroupHeader();
    // The group heading doubles as page heading, which is why its handler counts the pages.
    h.repeatOnEveryPage = true;
    h.height = 2085;
    const int titleLeft = wide ? 4050 : (family == PriceFamily::Other ? 3780 : 3960);
    const int titleWidth = wide ? 3060 : (family == PriceFamily::Other ? 3330 : 2970);
    const report::PageHeading heading{.company = {90, 0, width - 90, 540},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .companyAlign = Qt::AlignHCenter,
                                      .title = {QStringLiteral("lbl標題"), titleLeft, 540, titleWidth, 450},
                                      .titleText = titleOf(family, vendor),
                                      .titleBold = true,
                                      .titleAlign = Qt::AlignHCenter,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), labelLeft, 1395, 1080, 270},
                                      .date = {QStringLiteral("txt印表日期"), valueLeft, 1395, 900, 270},
                                      .pageCaption = {QStringLiteral("lbl頁次"), labelLeft, 1125, 1080, 270},
                                      .page = {QStringLiteral("txt頁次"), valueLeft, 1125, 900, 270},
                                      .rule = {QStringLiteral("Line1"), 0, 1710, width, 1}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl客戶名稱"), 90, 1395, 1170, 270,
               vendor ? QStringLiteral("廠商名稱：") : QStringLiteral("客戶名稱："));
    h.addField(QStringLiteral("txt客戶"), 1260, 1395, 5000, 270);
    report::Section& d = detail();
    d.height = 420;
    for (const ReportColumn& col : reportColumns(family)) {
        // Numbers stand right, the date in the middle, texts left; headings as their columns.
        const bool number = col.amount || QStringList{QStringLiteral("長"), QStringLiteral("寬"), QStringLiteral("折扣"),
                                                      QStringLiteral("磅價"), QStringLiteral("令價")}
                                              .contains(col.field);
        const Qt::Alignment align = number                                 ? Qt::AlignRight
                                    : col.field == QStringLiteral("日期") ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
        h.addLabel(QStringLiteral("lbl") + col.field, col.left, 1770, col.width, 270, col.heading).setAlign(align);
        h.addLine(QStringLiteral("ln") + col.field, col.left, 2070, col.left + col.width, 2070);
        // The control name made here is the one d.onFormat looks up, so both must build it the
        // same way. Alignment does not follow `amount` alone: 磅價 or 折扣 print as stored and still
        // stand right.
        d.addField(QStringLiteral("txt") + col.field, col.left, 60, col.width, 300, col.field).setAlign(align);
    }
    d.addLine(QStringLiteral("Line2"), 0, 405, width, 405);

    // `heading` is captured by value because the local is gone when the pages are formatted.
    // `this` is captured as a pointer, so the report must stay at its address until then.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        // Without a current record there is no row to take the party from, and its field is left
        // alone.
        if (recordIndex() >= 0) {
            // The query returns a vendor's code and short name under these customer names too, so
            // one handler serves both kinds of party.
            const db::Row& r = record();
            control(QStringLiteral("txt客戶")).text =
                r.text(QStringLiteral("客戶代號")).trimmed() + ' ' + r.text(QStringLiteral("客戶簡稱")).trimmed();
        }
    };
    // Counts the lines as they are formatted. The column table is built again from m_family, since
    // the constructor's parameter no longer exists at that time.
    d.onFormat = [this] {
        ++m_count;
        for (const ReportColumn& col : reportColumns(m_family)) {
            report::Control& f = control(QStringLiteral("txt") + col.field);
            // The stored value is read from f.value and the result goes to f.text, so the
            // formatting starts from raw data.
            const QString stored = VariantText(f.value);
            if (col.amount)
                f.text = FormatAmountAuto(NumberToText(db::jetVal(stored)));
            else if (col.field == QStringLiteral("日期"))
                f.text = RocDateDisplay(stored.trimmed());
            else
                f.text = stored.trimmed();
        }
    };
    // Group 1 is the one opened by addGroupHeader above.
    report::Section& foot = groupFooter(1);
    foot.height = 495;
    foot.addLabel(QStringLiteral("lbl合計"), 90, 90, 1080, 270, QStringLiteral("合　　計："));
    foot.addField(QStringLiteral("txt筆數"), 1170, 90, 630, 270).setAlign(Qt::AlignRight);
    foot.addLabel(QStringLiteral("lbl筆"), 1800, 90, 300, 270, QStringLiteral("筆"));
    foot.addLine(QStringLiteral("Line3"), 0, 450, width, 450);
    // The footer comes after the last detail line, when m_count has reached its total.
    foot.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(m_count); };
}

// If the same object runs twice, the counters would otherwise go on from the first run: a list of
// 12 lines would end with 24.
void PriceListReport::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(500, 400, 200, 500);
    m_page = 0;
    m_count = 0;
}

// The caller owns the result. Since building it already queries the database, PrintPriceList makes
// this call inside its try block.
std::unique_ptr<report::Layout> MakePriceListReport(PriceFamily family, Party party, const QString& partyCode)
{
    switch (family) {
    case PriceFamily::Pound: return std::make_unique<rpt客戶牌價表_磅>(party, partyCode);
    case PriceFamily::Ream: return std::make_unique<rpt客戶牌價表_令>(party, partyCode);
    case PriceFamily::Sheet: return std::make_unique<rpt客戶牌價表_張>(party, partyCode);
    case PriceFamily::Other: break;
    }
    return std::make_unique<rpt客戶牌價表_其它>(party, partyCode);
}

/*
 * Lays out consignment movements grouped by product, in two forms chosen by one flag: a landscape
 * page with all columns, or the older portrait page with fewer. The constructor picks the
 * statement, width and column tables by that flag, then builds heading, product, detail and footer
 * sections from them. The callbacks run later, row by row, and read the flag again through
 * m_older. The product and detail callbacks also share the detail section's height, which hides
 * rows that should print no line.
 */
#include "stock/rpt寄庫異動明細.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "master/StockPosting.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// One printed column: field names the data and, behind lbl or txt, the controls; right marks
// values to be right-aligned. Captions are not aligned by it.
struct MovementColumn {
    const char* field;
    const char* caption;
    int left, width;
    bool right;
};
// Columns printed once per product. They end at 6990 + 1125 = 8115, just before the movement
// columns start at 8145, so the two tables have to be changed together.
const std::vector<MovementColumn> kItemColumns = {{"紙品代號", "紙  品  代  號", 90, 1890, false},
                                                  {"紙品名稱", "紙　　品　　名　　稱", 2010, 3270, false},
                                                  {"長", "長", 5310, 540, true},
                                                  {"寬", "寬", 5880, 540, true},
                                                  {"規格單位", "單位", 6450, 510, false},
                                                  {"目前數量", "目前數量", 6990, 1125, true}};
const std::vector<MovementColumn> kLineColumns = {{"單別", "單  別", 8145, 645, false},
                                                  {"單號", "單　　號", 8820, 1065, false},
                                                  {"日期", "單據日期", 9915, 855, false},
                                                  {"數量", "異動數量", 10800, 990, true},
                                                  {"備註", "說                            明", 11820, 2100, false},
                                                  {"廠商簡稱", "送貨地", 13965, 990, false}};
// The older report's earlier column set, on a portrait page.
const std::vector<MovementColumn> kOlderItemColumns = {{"紙品代號", "紙  品  代  號", 90, 1890, false},
                                                       {"紙品名稱", "紙　　品　　名　　稱", 2010, 3270, false},
                                                       {"目前數量", "目前數量", 5310, 1125, true}};
// 長, 寬 and 規格單位 are absent from the older product columns, and 備註 and 廠商簡稱 from these.
const std::vector<MovementColumn> kOlderLineColumns = {{"單別", "單  別", 6600, 645, false},
                                                       {"單號", "單　　號", 7275, 1065, false},
                                                       {"日期", "單據日期", 8370, 855, false},
                                                       {"數量", "異動數量", 9255, 990, true}};
// Each width reaches from the left edge at 90 to the end of the last column: 13965 + 990 - 90 =
// 14865, and 9255 + 990 - 90 = 10155.
constexpr int kMovementWidth = 14865, kOlderMovementWidth = 10155;

} // namespace

ConsignmentMovementLayout::ConsignmentMovementLayout(const QString& name, const ConsignmentMovementFilter& f, bool older)
    : report::Layout(name, QStringLiteral("寄庫異動明細")), m_older(older)
{
    const ConsignmentMovementStatement st = older ? ConsignmentHistoryRows(f) : ConsignmentMovementRows(f);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 9;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int width = older ? kOlderMovementWidth : kMovementWidth;
    const std::vector<MovementColumn>& itemColumns = older ? kOlderItemColumns : kItemColumns;
    const std::vector<MovementColumn>& lineColumns = older ? kOlderLineColumns : kLineColumns;

    // This first group carries the heading on every page. It makes 紙品代號 the second group, which is
    // why the product footer below is groupFooter(2).
    report::Section& h = addGroupHeader(QString());
    h.repeatOnEveryPage = true;
    h.height = 1800;
    const int right = 90 + width;
    const report::PageHeading heading{.company = {90, 0, width, 500},
                                      .companyName = login().company.name,
                                      .companySize = 18,
                                      .title = {QStringLiteral("lbl表名"), 90, 500, width, 420},
                                      .titleText = QStringLiteral("寄庫異動明細"),
                                      .titleSize = 16,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), right - 3255, 1000, 1100, 280},
                                      .date = {QStringLiteral("txt印表日期"), right - 2155, 1000, 1200, 280},
                                      .rule = {QStringLiteral("lin表頭"), 90, 1380, right}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl客戶"), 90, 700, 1300, 280, QStringLiteral("客        戶："));
    h.addField(QStringLiteral("txt客戶"), 1390, 700, 3000, 280).text = f.customer.trimmed();
    h.addLabel(QStringLiteral("lbl日期起迄"), 90, 1000, 1300, 280, QStringLiteral("日期起迄："));
    // An empty end date is shown as 9999999 run through RocDateDisplay, standing for an open end;
    // an empty start date is passed on as it is.
    h.addField(QStringLiteral("txt日期起迄"), 1390, 1000, 3000, 280).text =
        RocDateDisplay(f.dateFrom.trimmed()) + QStringLiteral("～") +
        RocDateDisplay(f.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : f.dateTo.trimmed());
    // Captions and values take their left and width from the same tables, which keeps them in
    // line. No field occurs in both tables of a form, so the control names stay distinct.
    for (const std::vector<MovementColumn>* columns : {&itemColumns, &lineColumns})
        for (const MovementColumn& k : *columns) {
            report::Control& c = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(k.field), k.left, 1440, k.width, 300,
                                            QString::fromUtf8(k.caption));
            c.font.underline = true;
        }
    // The heading defines no page controls, so the page number handed over is just 0.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, 0); };

    report::Section& item = addGroupHeader(QStringLiteral("紙品代號"));
    item.height = 360;
    item.keepTogether = true;   // with its first movement, never alone at a page's foot
    for (const MovementColumn& k : itemColumns) {
        const QString field = QString::fromUtf8(k.field);
        // The control is called txt目前數量 but is bound to the column 庫存; the other controls share
        // their column's name.
        report::Control& c = item.addField(QStringLiteral("txt") + field, k.left, 40, k.width, 300,
                                           field == QStringLiteral("目前數量") ? QStringLiteral("庫存") : field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    // Takes no room and never prints; the unit reaches the page joined to the quantity in the
    // callback below.
    if (!older) item.addField(QStringLiteral("txt計價單位"), 0, 0, 0, 0, QStringLiteral("計價單位")).visible = false;
    item.onFormat = [this] {
        // The detail callback may have left the height at 0 after a row without a line. Unless it
        // is restored here, keepTogether would reckon with no room for the next product's first
        // movement.
        detail().height = 375;   // the room kept under the item for its first line that prints
        const QString quantity = FormatAmountAuto(NumberToText(RoundStock(db::jetVal(record().value(QStringLiteral("庫存"))))));
        // The older form has no 長 or 寬 controls and shows the quantity without a unit, so it must
        // leave before the code below asks for them.
        if (m_older) {
            control(QStringLiteral("txt目前數量")).text = quantity;
            return;
        }
        QString unit = record().text(QStringLiteral("計價單位")).trimmed();
        // A product priced by 磅 shows its stock in 令: a quantity formatted as 12 prints as "12 令".
        // Other units are printed unchanged.
        if (unit == QStringLiteral("磅")) unit = QStringLiteral("令");
        control(QStringLiteral("txt目前數量")).text = quantity + QStringLiteral(" ") + unit;
        for (const char* n : {"長", "寬"}) {
            report::Control& c = control(QStringLiteral("txt") + QString::fromUtf8(n));
            c.text = NumberToText(db::jetVal(c.value));
        }
    };

    report::Section& d = detail();
    d.height = 375;
    for (const MovementColumn& k : lineColumns) {
        report::Control& c = d.addField(QStringLiteral("txt") + QString::fromUtf8(k.field), k.left, 40, k.width, 300, QString::fromUtf8(k.field));
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    // Copied into a local and captured by value, because the callback outlives the reference f.
    const QString firstDate = f.dateFrom.trimmed();
    // The older form compares dates as text, which follows the calendar only while both have the
    // same number of digits: with a first date of 1120201, a row of 1120105 prints nothing. With
    // an empty first date no row compares lower, so every row prints.
    d.onFormat = [this, firstDate] {
        // An opening row, and in the older report a movement before the first date, prints no line.
        const bool silent = m_older ? record().text(QStringLiteral("日期")).trimmed() < firstDate
                                    : record().text(QStringLiteral("單別")).trimmed() == QStringLiteral("起初");
        // Set for each row in both directions, since the height stays as the previous row left it;
        // a lone 0 would hide the rows that follow too.
        detail().height = silent ? 0 : 375;
        control(QStringLiteral("txt數量")).text = FormatAmountAuto(NumberToText(db::jetVal(record().value(QStringLiteral("數量")))));
        report::Control& date = control(QStringLiteral("txt日期"));
        date.text = RocDateDisplay(date.text);
    };
    report::Section& itemEnd = groupFooter(2);
    itemEnd.height = 15;
    itemEnd.addLine(QStringLiteral("lin紙品"), 90, 0, right, 0, 1);
    // Closes the whole listing with one rule, apart from the rule under each product.
    report::Section& end = reportFooter();
    end.height = 45;
    end.addLine(QStringLiteral("lin報表"), 90, 20, right, 20, 1);
}

// The orientation has to agree with the column tables chosen in the constructor: the full set is
// 14865 wide and goes on landscape, the older one 10155 on portrait.
void ConsignmentMovementLayout::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = m_older ? report::Orientation::Portrait : report::Orientation::Landscape;
    pageSetup().setMargins(400, 500, 400, 500);
}

/*
 * Prints stock movements grouped by product, with the product's current stock above its movement
 * lines. The constructor builds the query from the request and nests a product group inside a
 * group that spans the report and supplies the page heading. Rows before the start date stay in
 * the result but are formatted at height 0. The product and detail handlers therefore both set the
 * detail's height, and the order in which they run matters.
 */
#include "stock/rpt紙品異動明細.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "stock/ProductMovement.h"
#include "common/core/globals.h"

namespace {

// The captions of both bands stand on one line of the page heading while the fields are split
// between product and detail, so positions are given outright instead of being added up.
struct MovementListingField {
    const char* caption;
    const char* column;
    int left, width;
    bool product;   // in the product band, else in the detail
    bool right;
};

// Columns must not overlap and must end within the W of 10800: the last one ends at 9870 + 855 =
// 10725. The handlers find fields by these column names with txt in front.
const MovementListingField kMovementFields[] = {
    {"紙  品  代  號", "紙品代號", 90, 1890, true, false},
    {"紙　　品　　名　　稱", "紙品名稱", 2010, 2460, true, false},
    {"目前數量", "庫存", 4485, 990, true, true},
    {"單別", "單別", 5490, 645, false, false},
    {"單　　號", "單號", 6150, 1065, false, false},
    {"單據日期", "日期", 7230, 855, false, false},
    {"倉    別", "倉別", 8100, 750, false, false},
    {"異動數量", "數量", 8865, 990, false, true},
    {"客戶廠商", "客戶簡稱", 9870, 855, false, false},
};

} // namespace

MovementListingFilter MovementListingFilterOf(const PrintRequest& r)
{
    // Filled by position, so the order here must follow the member order of MovementListingFilter.
    return {r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo, r.rptText5};
}

// The request is copied into m_request because the handlers need its dates and warehouse after the
// constructor has returned.
rpt紙品異動明細::rpt紙品異動明細(const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt紙品異動明細"), QStringLiteral("紙品異動明細")), m_request(request)
{
    const StockStatement st = MovementListingStatement(MovementListingFilterOf(request));
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().setMargins(450, 450, 450, 500);
    const int W = 10800;

    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2250;
    const report::PageHeading heading{.company = {0, 0, W, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), 0, 540, W, 440},
                                      .titleText = QStringLiteral("紙品異動明細"),
                                      .titleSize = 18,
                                      .periodCaption = {QStringLiteral("lbl日期起迄"), 90, 1450, 1300, 260},
                                      .periodCaptionText = QStringLiteral("日期起迄："),
                                      .periodFrom = {QStringLiteral("txt日期起"), 1400, 1450, 1100, 260},
                                      .periodTilde = {QStringLiteral("lbl至"), 2500, 1450, 300, 260},
                                      .periodTo = {QStringLiteral("txt日期迄"), 2800, 1450, 1100, 260},
                                      .dateCaption = {QStringLiteral("lbl印表日期"), W - 2600, 1450, 1300, 260},
                                      .date = {QStringLiteral("txt印表日期"), W - 1300, 1450, 1300, 260},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2600, 1150, 1300, 260},
                                      .pageCaptionText = QStringLiteral("頁       次："),
                                      .page = {QStringLiteral("txt頁次"), W - 1300, 1150, 1300, 260},
                                      .rule = {QStringLiteral("lin表頭"), 0, 1800, W}};
    report::addPageHeading(h, heading);
    h.addLabel(QStringLiteral("lbl倉別"), 90, 1150, 1400, 260, QStringLiteral("倉         別："));
    h.addField(QStringLiteral("txt倉別"), 1500, 1150, 1900, 260);
    for (const MovementListingField& c : kMovementFields) {
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(c.column), c.left, 1900, c.width, 260,
                                          QString::fromUtf8(c.caption));
        cap.font.underline = true;
        cap.setAlign((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    // The heading's warehouse, not the detail column of the same name.
    h.onFormat = [this, heading, warehouse = h.find(QStringLiteral("txt倉別"))] {
        // The stored dates are turned into display form only here; the detail handler compares
        // rptDateFrom in its stored form.
        report::fillPageHeading(*this, heading, ++m_page, RocDateDisplay(m_request.rptDateFrom), RocDateDisplay(m_request.rptDateTo));
        // The pointer was looked up once, after the field had been added to this section, and is
        // reused for every heading.
        warehouse->text = m_request.rptText5;
    };

    report::Section& product = addGroupHeader(QStringLiteral("紙品代號"));
    product.height = 340;
    product.keepTogether = true;   // with its first movement, never alone at a page's foot
    report::Section& d = detail();
    d.height = 375;
    for (const MovementListingField& c : kMovementFields) {
        // The flag sends code, name and current stock to the product band and the other six
        // columns to the detail, at the same left edges as their captions.
        report::Section& s = c.product ? product : d;
        s.addField(QStringLiteral("txt") + QString::fromUtf8(c.column), c.left, 40, c.width, 260, QString::fromUtf8(c.column))
            .setAlign((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    // A product whose last row was before the start date leaves the detail at height 0. Without
    // the reset here, the next product would be kept together with a line of no height and could
    // end up alone at the foot of a page.
    product.onFormat = [this] {
        detail().height = 375;   // the room kept under the product for its first line that prints
        const double stock = record().number(QStringLiteral("庫存"));
        // Rounding to three places first removes binary residue: 0.30000000000000004 becomes 0.300
        // before the amount is formatted.
        control(QStringLiteral("txt庫存")).text = FormatAmountAuto(db::jetFormat(stock, QStringLiteral("0.000")));
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        // The comparison below is between texts, so it follows date order only if both dates are
        // written in the same fixed-width form. A row on the start date itself prints, and an
        // empty start date hides nothing, since no text sorts before it.
        const QString date = r.text(QStringLiteral("日期")).trimmed();
        // Movements before the start date count but take no space.
        detail().height = m_request.rptDateFrom > date ? 0 : 375;
        control(QStringLiteral("txt日期")).text = RocDateDisplay(date);
        control(QStringLiteral("txt數量")).text = FormatAmountAuto(NumberToText(r.number(QStringLiteral("數量"))));
    };
    // Groups are numbered from the outside in: 2 is the product group, 1 the group around the
    // whole report.
    report::Section& productFooter = groupFooter(2);
    productFooter.height = 60;
    productFooter.addLine(QStringLiteral("lin紙品"), 0, 30, W, 30, 1);

    report::Section& end = groupFooter(1);
    end.height = 560;
    end.addLine(QStringLiteral("lin合計上"), 0, 40, W, 40, 2);
    end.addLabel(QStringLiteral("lbl合計"), 90, 140, 1100, 260, QStringLiteral("合　　計："));
    end.addField(QStringLiteral("txt件數"), 1200, 140, 1000, 260).setAlign(Qt::AlignRight | Qt::AlignTop);
    end.addLabel(QStringLiteral("lbl件"), 2250, 140, 400, 260, QStringLiteral("件"));
    end.addLine(QStringLiteral("lin合計下"), 0, 500, W, 500, 2);
    // Counts the rows of the query result, not the printed lines: 10 rows of which 4 precede the
    // start date still give 10.
    end.onFormat = [this] { control(QStringLiteral("txt件數")).text = QString::number(rows().size()); };
}

void rpt紙品異動明細::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    // The heading handler increments before printing, so every run starts at page 1.
    m_page = 0;
}

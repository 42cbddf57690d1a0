/*
 * Computes invoice stock in two steps and prints it. RebuildInvoiceStock stores signed movements
 * in a work table under the session's key; InvoiceStockRows composes the SELECT that reads them
 * back through the saved query, and the report lays those rows out by product. The report does not
 * rebuild anything itself, so the rebuild has to run first, with the same end date as the filter.
 */
#include "invoicing/InvoiceStock.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "report/PageHeading.h"

namespace {

// An empty filter becomes "%%", which matches every text. Escaping has to agree with the ESCAPE
// '!' in InvoiceStockRows, so that a percent sign typed by the user is searched for as a
// character.
QString containing(const QString& text) { return Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%"); }

} // namespace

void RebuildInvoiceStock(db::Connection& c, const QString& dateTo)
{
    struct Source {
        const char *view, *kind, *date, *period, *quantity, *amount;
        int sign;
    };
    // The four views name their date, period, quantity and amount columns differently, so each row
    // carries its own names. The sign turns quantities into movements: 10 bought, 4 sold and 1
    // returned through a sales allowance are stored as 10, -4 and 1, which add up to 7.
    const Source sources[] = {{"發票庫存表_進項", "進項", "發票日期", "發票月份", "進項數量", "金額", 1},
                              {"發票庫存表_銷項", "銷項", "發票日期", "發票月份", "銷項數量", "金額", -1},
                              {"發票庫存表_進項折讓", "進項折讓", "作業日期", "發票年月", "數量", "折讓金額", -1},
                              {"發票庫存表_銷項折讓", "銷項折讓", "作業日期", "發票年月", "數量", "折讓金額", 1}};
    // Clearing and all four inserts are committed together, so no half-filled stock becomes
    // visible in between.
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, Utf8("發票庫存表_暫存"));
    // View and column names cannot be bound, so they are put into the text from the fixed table
    // above; values go through the placeholders in the order kind, sign, sign, session, end date.
    // A row without a date fails the comparison and stays out.
    for (const Source& s : sources)
        c.exec(Utf8("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                  "SELECT 產品代號, 產品名稱, 單號, ?, %1, 發票號碼, %2, ? * jet_val(%3), ? * jet_val(%4), ? FROM %5 WHERE %1 <= ?")
                   .arg(Utf8(s.date), Utf8(s.period), Utf8(s.quantity), Utf8(s.amount), Utf8(s.view)),
               {Utf8(s.kind), s.sign, s.sign, WorkSessionKey(), dateTo.trimmed()});
    tx.commit();
}

InvoiceStockStatement InvoiceStockRows(const InvoiceStockFilter& f)
{
    // The parameters follow the placeholders from left to right, the session key first for
    // WorkRowsCondition. The end date limits 發票月份 here in addition to the date limit of the
    // rebuild, so a line dated in time but with a later period is not listed. COALESCE lets lines
    // without a code, name or number pass an empty filter.
    InvoiceStockStatement st{Utf8("SELECT * FROM 發票庫存表 WHERE ") + WorkRowsCondition() +
                                 Utf8(" AND 發票月份 <= ? AND COALESCE(產品代號, '') LIKE ? ESCAPE '!' AND COALESCE(產品名稱, '') LIKE ? ESCAPE '!' "
                                    "AND COALESCE(發票號碼, '') LIKE ? ESCAPE '!'"),
                             {WorkSessionKey(), f.dateTo, containing(f.code), containing(f.name), containing(f.invoice)}};
    // Its placeholder comes after the five above, so its value has to be pushed last.
    if (f.skipBeforeStart) {
        st.sql += Utf8(" AND 日期 >= ?");
        st.params.push_back(f.dateFrom);
    }
    // As the quantities add up in decimals: 0.1 and 0.2 bought, 0.3 sold is no stock.
    if (f.skipNoStock) st.sql += Utf8(" AND %1 > 0").arg(db::roundedSql(db::conn().engine(), Utf8("庫存"), 6));
    // Lines of one product on one invoice tie on the listed keys: the register and the figures keep
    // them in one order on both engines. A converted line without its product or number first.
    st.sql += Utf8(" ORDER BY %1, 日期, 發票月份, 單別, %2, 單號, 數量, 金額")
                  .arg(db::nullsAsEmbedded({Utf8("產品代號")}), db::nullsAsEmbedded({Utf8("發票號碼")}));
    return st;
}

// The query is fixed at construction, while page number, stock and line texts are filled in by the
// onFormat handlers as sections are printed.
rpt發票庫存表::rpt發票庫存表(const InvoiceStockFilter& f) : report::Layout(Utf8("rpt發票庫存表"), Utf8("發票庫存表")), m_filter(f)
{
    const InvoiceStockStatement st = InvoiceStockRows(f);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 10;
    // The common right edge: the last column starts at 9825 and is 990 wide, which ends at 10815.
    // Heading and closing rules run to it too.
    const int W = 10815;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // A group without a field spans the whole report and is repeated on every page, so it takes
    // the place of the page header set to zero height above. It is group 1 and the product group
    // is 2, which the groupFooter calls below rely on.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1875;
    const report::PageHeading heading{.company = {90, 0, W - 90, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 0, 500, W, 420},
                                      .titleText = Utf8("發票庫存表"),
                                      .titleSize = 18,
                                      .periodCaption = {Utf8("lbl發票月份"), 90, 1080, 1100, 280},
                                      .periodCaptionText = Utf8("發票月份："),
                                      .periodFrom = {Utf8("txt日期1"), 1190, 1080, 900, 280},
                                      .periodTilde = {Utf8("lbl至"), 2090, 1080, 250, 280},
                                      .periodTo = {Utf8("txt日期2"), 2340, 1080, 900, 280},
                                      .dateCaption = {Utf8("lbl列表日期"), W - 2700, 1240, 1100, 280},
                                      .date = {Utf8("txt列表日期"), W - 1600, 1240, 1600, 280},
                                      .pageCaption = {Utf8("lbl頁次"), W - 2700, 940, 1100, 280},
                                      .page = {Utf8("txt頁次"), W - 1600, 940, 1600, 280},
                                      .rule = {Utf8("lin表頭"), 90, 1540, W}};
    report::addPageHeading(h, heading);
    struct Col {
        const char *caption, *field;
        int left, width;
        bool right;
    };
    const Col cols[] = {{"紙  品  代  號", "txtPID", 90, 1890, false}, {"紙　　品　　名　　稱", "txtNAME", 2025, 2460, false},
                        {"目前庫存", "txtSTOCK", 4530, 1260, true},     {"單      別", "txt單別", 5835, 915, false},
                        {"發 票 號 碼", "txtID", 6795, 1140, false},   {"日      期", "txtDATE", 7980, 840, false},
                        {"異動數量", "txtQTY", 8850, 945, true},        {"金        額", "txt金額", 9825, 990, true}};
    // Names are derived by cutting the three-letter prefix: "txtPID" gives "lblPID" and "linPID".
    // The left edges and widths are repeated in the product and detail sections below, so a column
    // has to be moved in both places.
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(Utf8("lbl") + Utf8(c.field).mid(3), c.left, 1580, c.width, 260, Utf8(c.caption));
        if (c.right) cap.setAlign(Qt::AlignRight | Qt::AlignTop);
        h.addLine(Utf8("lin") + Utf8(c.field).mid(3), c.left, 1850, c.left + c.width, 1850);
    }
    report::Section& product = addGroupHeader(Utf8("產品代號"));
    product.height = 360;
    product.keepTogether = true;   // a product's line goes over the page with its first invoice line
    product.addField(Utf8("txtPID"), 90, 40, 1890, 280, Utf8("產品代號"));
    product.addField(Utf8("txtNAME"), 2025, 40, 2460, 280, Utf8("產品名稱"));
    // Bound to no field, because its text joins the stock and the unit; the product's onFormat
    // fills it.
    product.addField(Utf8("txtSTOCK"), 4530, 40, 1260, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    report::Section& d = detail();
    d.height = 375;
    d.addField(Utf8("txt單別"), 5835, 40, 915, 280, Utf8("單別"));
    d.addField(Utf8("txtID"), 6795, 40, 1140, 280, Utf8("發票號碼"));
    d.addField(Utf8("txtDATE"), 7980, 40, 840, 280).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(Utf8("txtQTY"), 8850, 40, 945, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(Utf8("txt金額"), 9825, 40, 990, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    report::Section& productFoot = groupFooter(2);
    productFoot.height = 60;
    productFoot.addLine(Utf8("lin紙品"), 90, 20, W, 20);
    report::Section& end = groupFooter(1);
    end.height = 60;
    end.addLine(Utf8("lin表尾"), 90, 20, W, 20);
    // The heading is captured by value since the local is gone when the report prints. The page
    // number goes up each time this section is formatted.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page, m_filter.dateFrom, m_filter.dateTo); };
    // The last line of the previous product may have set the detail height to 0, so it is restored
    // here. 庫存 comes ready in each row and is not summed from the printed lines, so lines left out
    // by the filter do not change it. The outer trim removes the blank left by a missing unit.
    product.onFormat = [this] {
        detail().height = 375;   // the room kept under the product for its first line that prints
        const db::Row& r = record();
        control(Utf8("txtSTOCK")).text =
            (FormatAmountAuto(db::jetFormat(r.number(Utf8("庫存")), Utf8("0.000"))) + Utf8(" ") + r.text(Utf8("計價單位")).trimmed()).trimmed();
    };
    // Dates compare as text, which follows the calendar while they have equal length: with a start
    // of 1130401, a movement of 1130315 gets height 0. An empty start date hides nothing.
    d.onFormat = [this] {
        const db::Row& r = record();
        const QString date = r.text(Utf8("日期")).trimmed();
        control(Utf8("txtDATE")).text = RocDateDisplay(date);
        control(Utf8("txtQTY")).text = FormatAmountAuto(NumberToText(r.number(Utf8("數量"))));
        control(Utf8("txt金額")).text = FormatAmountAuto(NumberToText(r.number(Utf8("金額"))));
        // Movements before the start count in the stock but take no line.
        detail().height = m_filter.dateFrom > date ? 0 : 375;
    };
}

// The counter is reset so that running the same layout again numbers its pages from 1.
void rpt發票庫存表::reportStart()
{
    m_page = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
}

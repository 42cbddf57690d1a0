#include "invoicing/InvoiceStock.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "report/PageHeading.h"

namespace {

QString isk(const char* s) { return QString::fromUtf8(s); }

QString containing(const QString& text) { return isk("%") + LikeEscaped(text.trimmed()) + isk("%"); }

} // namespace

void RebuildInvoiceStock(db::Connection& c, const QString& dateTo)
{
    struct Source {
        const char *view, *kind, *date, *period, *quantity, *amount;
        int sign;
    };
    const Source sources[] = {{"發票庫存表_進項", "進項", "發票日期", "發票月份", "進項數量", "金額", 1},
                              {"發票庫存表_銷項", "銷項", "發票日期", "發票月份", "銷項數量", "金額", -1},
                              {"發票庫存表_進項折讓", "進項折讓", "作業日期", "發票年月", "數量", "折讓金額", -1},
                              {"發票庫存表_銷項折讓", "銷項折讓", "作業日期", "發票年月", "數量", "折讓金額", 1}};
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, isk("發票庫存表_暫存"));
    for (const Source& s : sources)
        c.exec(isk("INSERT INTO 發票庫存表_暫存 (產品代號, 產品名稱, 單號, 單別, 日期, 發票號碼, 發票月份, 數量, 金額, 工作站) "
                  "SELECT 產品代號, 產品名稱, 單號, ?, %1, 發票號碼, %2, ? * jet_val(%3), ? * jet_val(%4), ? FROM %5 WHERE %1 <= ?")
                   .arg(isk(s.date), isk(s.period), isk(s.quantity), isk(s.amount), isk(s.view)),
               {isk(s.kind), s.sign, s.sign, WorkSessionKey(), dateTo.trimmed()});
    tx.commit();
}

InvoiceStockStatement InvoiceStockRows(const InvoiceStockFilter& f)
{
    InvoiceStockStatement st{isk("SELECT * FROM 發票庫存表 WHERE ") + WorkRowsCondition() +
                                 isk(" AND 發票月份 <= ? AND COALESCE(產品代號, '') LIKE ? ESCAPE '!' AND COALESCE(產品名稱, '') LIKE ? ESCAPE '!' "
                                    "AND COALESCE(發票號碼, '') LIKE ? ESCAPE '!'"),
                             {WorkSessionKey(), f.dateTo, containing(f.code), containing(f.name), containing(f.invoice)}};
    if (f.skipBeforeStart) {
        st.sql += isk(" AND 日期 >= ?");
        st.params.push_back(f.dateFrom);
    }
    if (f.skipNoStock) st.sql += isk(" AND 庫存 > 0");
    st.sql += isk(" ORDER BY 產品代號, 日期, 發票月份, 單別, 發票號碼");
    return st;
}

rpt發票庫存表::rpt發票庫存表(const InvoiceStockFilter& f) : report::Layout(isk("rpt發票庫存表"), isk("發票庫存表")), m_filter(f)
{
    const InvoiceStockStatement st = InvoiceStockRows(f);
    setQuery(st.sql, st.params);
    defaultFont.family = isk("新細明體");
    defaultFont.size = 10;
    const int W = 10815;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1875;
    const report::PageHeading heading{.company = {90, 0, W - 90, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {isk("lbl標題"), 0, 500, W, 420},
                                      .titleText = isk("發票庫存表"),
                                      .titleSize = 18,
                                      .periodCaption = {isk("lbl發票月份"), 90, 1080, 1100, 280},
                                      .periodCaptionText = isk("發票月份："),
                                      .periodFrom = {isk("txt日期1"), 1190, 1080, 900, 280},
                                      .periodTilde = {isk("lbl至"), 2090, 1080, 250, 280},
                                      .periodTo = {isk("txt日期2"), 2340, 1080, 900, 280},
                                      .dateCaption = {isk("lbl列表日期"), W - 2700, 1240, 1100, 280},
                                      .date = {isk("txt列表日期"), W - 1600, 1240, 1600, 280},
                                      .pageCaption = {isk("lbl頁次"), W - 2700, 940, 1100, 280},
                                      .page = {isk("txt頁次"), W - 1600, 940, 1600, 280},
                                      .rule = {isk("lin表頭"), 90, 1540, W}};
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
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(isk("lbl") + isk(c.field).mid(3), c.left, 1580, c.width, 260, isk(c.caption));
        if (c.right) cap.setAlign(Qt::AlignRight | Qt::AlignTop);
        h.addLine(isk("lin") + isk(c.field).mid(3), c.left, 1850, c.left + c.width, 1850);
    }
    report::Section& product = addGroupHeader(isk("產品代號"));
    product.height = 360;
    product.addField(isk("txtPID"), 90, 40, 1890, 280, isk("產品代號"));
    product.addField(isk("txtNAME"), 2025, 40, 2460, 280, isk("產品名稱"));
    product.addField(isk("txtSTOCK"), 4530, 40, 1260, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    report::Section& d = detail();
    d.height = 375;
    d.addField(isk("txt單別"), 5835, 40, 915, 280, isk("單別"));
    d.addField(isk("txtID"), 6795, 40, 1140, 280, isk("發票號碼"));
    d.addField(isk("txtDATE"), 7980, 40, 840, 280).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    d.addField(isk("txtQTY"), 8850, 40, 945, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addField(isk("txt金額"), 9825, 40, 990, 280).setAlign(Qt::AlignRight | Qt::AlignTop);
    report::Section& productFoot = groupFooter(2);
    productFoot.height = 60;
    productFoot.addLine(isk("lin紙品"), 90, 20, W, 20);
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page, m_filter.dateFrom, m_filter.dateTo); };
    product.onFormat = [this] {
        const db::Row& r = record();
        control(isk("txtSTOCK")).text =
            (FormatAmountAuto(db::jetFormat(r.number(isk("庫存")), isk("0.000"))) + isk(" ") + r.text(isk("計價單位")).trimmed()).trimmed();
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        const QString date = r.text(isk("日期")).trimmed();
        control(isk("txtDATE")).text = RocDateDisplay(date);
        control(isk("txtQTY")).text = FormatAmountAuto(NumberToText(r.number(isk("數量"))));
        control(isk("txt金額")).text = FormatAmountAuto(NumberToText(r.number(isk("金額"))));
        // Movements before the start count in the stock but take no line.
        detail().height = m_filter.dateFrom > date ? 0 : 375;
    };
}

void rpt發票庫存表::reportStart()
{
    m_page = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
}

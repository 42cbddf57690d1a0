/*
 * Lays out four variants of one purchase statistics list, chosen by two flags: paged by vendor or
 * not, with unit prices or with sales value and margin. The flags decide the layout name, the
 * columns, the heading positions and the totals, so a change to one variant has to be checked
 * against the other three. During the run the detail handler prints a line and adds its figures to
 * the members, and the footer of the outer group prints those sums and clears them. The outer
 * group is the vendor when paging by vendor, otherwise the whole list.
 */
#include "analysis/rpt進貨明細統計.h"
#include "common/core/Text.h"

namespace {

// Takes the flags as arguments because it is called for the base class, before m_byVendor and
// m_prices are initialised. By vendor with prices gives rpt進貨明細統計_廠商1; neither flag gives the bare
// name.
QString layoutName(bool byVendor, bool prices)
{
    return QStringLiteral("rpt進貨明細統計") + (byVendor ? QStringLiteral("_廠商") : QString()) + (prices ? QStringLiteral("1") : QString());
}

// The columns are placed by hand with small gaps, and the remark ends at the print width of 10800
// in each variant: 9930 + 870 here, 9885 + 915 in the vendor list with prices. Widening a column
// means moving the ones to its right.
std::vector<listing::Column> columnsOf(bool byVendor, bool prices)
{
    const Qt::Alignment R = Qt::AlignRight, C = Qt::AlignHCenter;
    if (byVendor && prices)
        return {{"日期", "進貨日期", "", 90, 510, C},           {"進貨單號", "進貨單號", "進貨單號", 615, 1080, C},
                {"單別", "單別", "單別", 1710, 480, C},          {"紙  品  代  號", "紙品代號", "紙品代號", 2205, 2145},
                {"紙  品  名  稱", "紙品名稱", "紙品名稱", 4380, 2310}, {"數       量", "數量", "", 6720, 1110, R},
                {"單    價", "單價", "", 7860, 990, R},          {"金    額", "成本", "", 8880, 990, R},
                {"說    明", "說明", "說明", 9885, 915}};
    std::vector<listing::Column> cols = {{"日期", "進貨日期", "", 90, 450, Qt::AlignHCenter},
                                         {"進貨單號", "進貨單號", "進貨單號", 570, 990},
                                         {"單別", "單別", "單別", 1590, 450}};
    if (byVendor) {
        cols.push_back({"紙    品    代    號", "紙品代號", "紙品代號", 2070, 1905});
        cols.push_back({"紙     品     名     稱", "紙品名稱", "紙品名稱", 4005, 2115});
    } else {
        cols.push_back({"廠    商", "廠商簡稱", "廠商簡稱", 2070, 840});
        // The code column is wider with prices, as the name column then starts further right: 2925
        // + 1935 = 4860 before 4890, against 2925 + 1740 = 4665 before 4695.
        cols.push_back({"紙  品  代  號", "紙品代號", "紙品代號", 2925, prices ? 1935 : 1740});
        cols.push_back(prices ? listing::Column{"紙      品      名      稱", "紙品名稱", "紙品名稱", 4890, 2130}
                              : listing::Column{"紙  品  名  稱", "紙品名稱", "紙品名稱", 4695, 1425});
    }
    // The vendor list with prices has already returned, so the else branch serves the two lists
    // without prices. Both end their name column at 6120, which lets them share the figure columns
    // from 6150 on.
    if (prices && !byVendor) {
        cols.push_back({"數       量", "數量", "", 7050, 1020, R});
        cols.push_back({"單     價", "單價", "", 8100, 885, R});
        cols.push_back({"金     額", "成本", "", 9000, 885, R});
    } else {
        cols.push_back({"數       量", "數量", "", 6150, 1020, R});
        cols.push_back({"銷貨金額", "小計", "", 7185, 885, R});
        cols.push_back({"採購金額", "成本", "", 8085, 885, R});
        cols.push_back({"銷貨毛利", "銷貨毛利", "", 9000, 885, R});
    }
    cols.push_back({"說      明", "說明", "說明", 9930, 870});
    return cols;
}

} // namespace

// The document's fields include the vendor only when the list is not paged by vendor; the vendor
// layouts have no txt廠商簡稱 in the detail, since their heading shows it.
rpt進貨明細統計::rpt進貨明細統計(const PurchaseStatisticsRequest& request, bool prices)
    : report::Layout(layoutName(request.byVendor, prices), QStringLiteral("採購明細統計")), m_byVendor(request.byVendor), m_prices(prices),
      m_document(QStringLiteral("進貨單號"), request.byVendor ? QStringList{QStringLiteral("txt進貨日期"), QStringLiteral("txt進貨單號"),
                                                                             QStringLiteral("txt單別")}
                                                              : QStringList{QStringLiteral("txt進貨日期"), QStringLiteral("txt進貨單號"),
                                                                             QStringLiteral("txt單別"), QStringLiteral("txt廠商簡稱")})
{
    const AnalysisStatement st = PurchaseStatisticsStatementOf(request);
    setQuery(st.sql, st.params);
    defaultFont.family = QStringLiteral("新細明體");
    // The vendor list with prices prints at 11 points throughout; the others smaller in their narrow columns.
    const bool ownSize = m_byVendor && m_prices;
    defaultFont.size = ownSize ? 11 : 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    // The shift makes room for the vendor line. That line stands at 1215 and is 270 high, the date
    // row follows at 1485, and the column captions move from 1590 to 1860.
    const int W = 10800, shift = m_byVendor ? 270 : 0;
    report::Section& h = m_byVendor ? addGroupHeader(QStringLiteral("廠商代號")) : addGroupHeader();
    const report::PageHeading heading =
        listing::addListHeading(*this, h, QStringLiteral("採購明細統計"), QStringLiteral("採購日期："), W, false, shift);
    // The page number and print date rows, the dates and the right-hand captions where the form has
    // them; the vendor layout's rows stand a line lower, under the vendor.
    const int pageTop = m_byVendor ? 1215 : 975, dateTop = pageTop + 270;
    const int rightCaption = m_byVendor ? 8820 : 8940, rightValue = m_byVendor ? 9900 : 9990;
    // The width passed last makes the right-hand values end at the print width: 9900 + 900 by
    // vendor, 9990 + 810 otherwise. The single placements below must come after this call and
    // addListHeading, because they adjust controls that already exist.
    listing::placeHeading(*this, 4170, 2700, rightCaption, rightValue, W - rightValue);
    if (!m_byVendor) {
        listing::place(*this, "lbl日期", 90, 1035);
        listing::place(*this, "txt日期1", 1125, 780);
        listing::place(*this, "lbl至", 1905, 270);
        listing::place(*this, "txt日期2", 2175, 900);
    }
    for (const char* name : {"lbl頁次", "txt頁次"}) control(QString::fromUtf8(name)).top = pageTop;
    for (const char* name : {"lbl日期", "txt日期1", "lbl至", "txt日期2", "lbl列表日期", "txt列印日期"}) control(QString::fromUtf8(name)).top = dateTop;
    if (m_byVendor) {
        h.addLabel(QStringLiteral("lbl廠商"), 90, 1215, 1080, 270, QStringLiteral("廠        商："));
        h.addLabel(QStringLiteral("lbl廠商左"), 1170, 1215, 150, 270, QStringLiteral("["));
        h.addField(QStringLiteral("txt廠商代號"), 1320, 1215, 960, 270, QStringLiteral("廠商代號"));
        h.addLabel(QStringLiteral("lbl廠商右"), 2280, 1215, 180, 270, QStringLiteral("]"));
        h.addField(QStringLiteral("txt廠商簡稱"), 2460, 1215, 3300, 270, QStringLiteral("廠商簡稱"));
    }
    const std::vector<listing::Column> cols = columnsOf(m_byVendor, m_prices);
    report::Section& d = detail();
    d.height = 360;
    listing::addColumns(h, d, cols, 1590 + shift, 1890 + shift, 45, 270, ownSize ? 0 : 8);
    // This has to follow addColumns, which puts the controls into the detail, and it comes before
    // the hidden fields are added, so those keep their own font.
    if (!ownSize)
        for (report::Control& c : d.controls()) c.font.size = 9;   // codes and amounts fill their narrow columns
    listing::addHiddenFields(d, {QStringLiteral("令"), QStringLiteral("張"), QStringLiteral("單位"), QStringLiteral("令數"),
                                 QStringLiteral("銷貨牌價"), QStringLiteral("計價單位")});
    // Without vendor paging the line holds the vendor's code too, unprinted; paged, the heading prints it.
    if (!m_byVendor) listing::addHiddenFields(d, {QStringLiteral("廠商代號")});
    // The remark is Field2 on the forms of these lists; the vendor list with prices has its own name for it.
    if (!ownSize) control(QStringLiteral("txt說明")).name = QStringLiteral("Field2");
    const QString from = HeadingDateText(request.dateFrom), to = HeadingDateText(request.dateTo);
    // By vendor the page number comes from m_pages, keyed on the trimmed code, so it starts again
    // when the vendor changes; otherwise it simply counts the headings. It must be settled before
    // fillPageHeading prints it.
    h.onFormat = [this, heading, from, to] {
        if (m_byVendor) {
            const QString vendor = record().text(QStringLiteral("廠商代號")).trimmed();
            m_page = m_pages.next(vendor);
            control(QStringLiteral("txt廠商代號")).text = vendor;
            control(QStringLiteral("txt廠商簡稱")).text = record().text(QStringLiteral("廠商簡稱")).trimmed();
        } else {
            ++m_page;
        }
        report::fillPageHeading(*this, heading, m_page, from, to);
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        m_document.format(*this);
        control(QStringLiteral("txt進貨日期")).text = MonthDayText(r.value(QStringLiteral("進貨日期")));
        control(QStringLiteral("txt數量")).text = ListingQuantityText(r.text(QStringLiteral("單位")), r.number(QStringLiteral("令")),
                                                                      r.number(QStringLiteral("張")), r.text(QStringLiteral("單位")));
        const PurchaseLineFigures f = PurchaseLineFiguresOf(r);
        const QString amount = QStringLiteral("#,##0");
        control(QStringLiteral("txt成本")).text = db::jetFormat(f.cost, amount);
        // The sums take the computed figures, not the formatted texts. Should two costs be 10.4
        // each, the lines print 10 and 10 while the total prints 21.
        m_cost += f.cost;
        if (m_prices) {
            control(QStringLiteral("txt單價")).text = FormatAmountAuto(NumberToText(r.number(QStringLiteral("單價"))));
        } else {
            control(QStringLiteral("txt小計")).text = db::jetFormat(f.sales, amount);
            control(QStringLiteral("txt銷貨毛利")).text = db::jetFormat(f.margin, amount);
            m_sales += f.sales;
            m_margin += f.margin;
        }
        ++m_count;
    };
    // The vendor layout with prices rules off the runs of one 銷貨單號, the others each purchase document.
    addGroupHeader(m_byVendor && m_prices ? QStringLiteral("銷貨單號") : QStringLiteral("進貨單號")).height = 0;
    report::Section& doc = groupFooter(2);
    doc.height = 15;
    doc.addLine(QStringLiteral("lin單據"), 90, 0, W, 0);
    // Footer 1 belongs to the vendor group or to the group over the whole list, whichever was
    // added first above; footer 2 belongs to the document.
    report::Section& f = groupFooter(1);
    // The vendor layouts count each vendor's lines themselves, the others over the whole run.
    const QString countName = m_byVendor ? QStringLiteral("txt筆數") : QStringLiteral("Field1");
    listing::addCountFooter(f, W, countName);
    listing::place(*this, countName.toUtf8().constData(), 1140, 600);
    listing::place(*this, "lbl筆", 1740, 300);
    // The break after the footer starts the next vendor on a fresh page, under its own heading.
    if (m_byVendor) f.newPage = report::NewPage::After;
    const QString money = QStringLiteral("#,##0");
    // Capturing by reference works here because this helper is called only inside the constructor,
    // unlike the format handlers, which are kept for the run.
    const auto total = [&](const char* name, int left, int width) {
        report::Control& c = f.addField(QString::fromUtf8(name), left, 90, width, 300).setAlign(Qt::AlignRight | Qt::AlignTop);
        if (!ownSize) c.font.size = 9;
    };
    if (m_prices) {
        total("txt成本1", 7920, 1965);
    } else {
        // The totals end where their columns end: 6000 + 2070 = 8070 is the right edge of 小計 at
        // 7185 + 885. The extra width reaches left, giving a sum room for more digits than a
        // line's amount.
        total("txt小計1", 6000, 2070);
        total("txt成本1", 8085, 885);
        total("txt銷貨毛利1", 9000, 885);
    }
    // Prints first and clears afterwards. Without the clearing, a vendor's totals would include
    // those of the vendors before it.
    f.onFormat = [this, money, countName] {
        control(countName).text = QString::number(m_count);
        control(QStringLiteral("txt成本1")).text = db::jetFormat(SumWithoutNoise(m_cost), money);
        if (!m_prices) {
            control(QStringLiteral("txt小計1")).text = db::jetFormat(SumWithoutNoise(m_sales), money);
            control(QStringLiteral("txt銷貨毛利1")).text = db::jetFormat(SumWithoutNoise(m_margin), money);
        }
        m_count = 0;
        m_sales = m_cost = m_margin = 0;
    };
}

// The last footer has already cleared the sums after a complete run, but a run that stopped before
// its footer leaves them filled, so they are cleared here too.
void rpt進貨明細統計::reportStart()
{
    m_page = m_count = 0;
    m_sales = m_cost = m_margin = 0;
    m_pages.reset();
    m_document.reset();
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
}

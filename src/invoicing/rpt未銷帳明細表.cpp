/*
 * Builds a portrait A4 list of invoices whose captions, fields and closing sums all come from one
 * column table. The constructor sets the query and places the controls once, while the heading is
 * filled again as it is formatted for a page, and that step also advances the page counter.
 * reportStart puts the counter back to zero, so a second run of the same object numbers its pages
 * from 1 again.
 */
#include "invoicing/rpt未銷帳明細表.h"
#include "db/Database.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace unpaid_layout {

// Left and right edge of the printed area, shared by the heading, the rules and the columns. The
// last column ends exactly on the right edge: 9525 + 1275 = 10800.
constexpr int kLeft = 90, kRight = 10800;

// One printed column. The column text is both the name of the query field and the stem of the
// control names, and amount decides whether the column gets a thousands format and a sum at the
// end.
struct Col {
    const char* caption;
    const char* column;
    int left, width;
    Qt::Alignment align;
    bool amount;
};
// A new entry also needs a field of the same name in the SELECT list. Positions are absolute, so
// widening one column means moving those to its right.
const Col kCols[] = {
    {"發票號碼", "發票號碼", 90, 1515, Qt::AlignLeft, false},
    {"建檔日期", "建檔日期", 1695, 1065, Qt::AlignLeft, false},
    {"客                 戶", "客戶簡稱", 2865, 2205, Qt::AlignLeft, false},
    {"課稅別", "課稅別", 5190, 885, Qt::AlignHCenter, false},
    {"作廢", "作廢", 6150, 600, Qt::AlignHCenter, false},
    {"合       計", "合計", 6810, 1275, Qt::AlignRight, true},
    {"稅       額", "稅額", 8160, 1275, Qt::AlignRight, true},
    {"總       計", "總計", 9525, 1275, Qt::AlignRight, true},
};

} // namespace unpaid_layout

rpt未銷帳明細表::rpt未銷帳明細表() : report::Layout(QStringLiteral("rpt未銷帳明細表"), QStringLiteral("未銷帳明細表"))
{
    // An invoice whose customer has gone from the master is left out; one without a date comes last
    // on either engine, as on the embedded one.
    setQuery(QStringLiteral("SELECT h.發票號碼, h.建檔日期, c.客戶簡稱, h.課稅別, h.作廢, h.合計, h.稅額, h.總計 "
                            "FROM 發票列印作業 h INNER JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                            "WHERE COALESCE(h.銷帳, 0) = 0 ORDER BY ") +
             db::nullsAsEmbedded({QStringLiteral("h.建檔日期 DESC")}) + QStringLiteral(", h.發票號碼 DESC"));
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;

    // The page header and footer take no space. A group header without a group field does the
    // heading's work, repeated on each page, and its matching footer carries the sums.
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2010;
    const report::PageHeading heading{.company = {unpaid_layout::kLeft, 0, unpaid_layout::kRight - unpaid_layout::kLeft, 480},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("lbl標題"), unpaid_layout::kLeft, 540, unpaid_layout::kRight - unpaid_layout::kLeft, 420},
                                      .titleText = QStringLiteral("未銷帳明細表"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("lbl印表日期"), unpaid_layout::kLeft, 1080, 1260, 300},
                                      .date = {QStringLiteral("txt印表日期"), unpaid_layout::kLeft + 1260, 1080, 1500, 300},
                                      .pageCaption = {QStringLiteral("lbl頁次"), unpaid_layout::kRight - 2400, 1080, 1260, 300},
                                      .page = {QStringLiteral("txt頁次"), unpaid_layout::kRight - 1140, 1080, 1140, 300},
                                      .rule = {QStringLiteral("lin表頭"), unpaid_layout::kLeft, 1470, unpaid_layout::kRight}};
    report::addPageHeading(h, heading);
    report::Section& d = detail();
    d.height = 465;
    for (const unpaid_layout::Col& c : unpaid_layout::kCols) {
        const QString column = QString::fromUtf8(c.column);
        h.addLabel(QStringLiteral("lbl") + column, c.left, 1560, c.width, 330, QString::fromUtf8(c.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignVCenter);
        h.addLine(QStringLiteral("lin") + column, c.left, 1920, c.left + c.width, 1920);
        // The table holds just the horizontal part of the alignment, so the vertical part is added
        // here.
        report::Control& f = d.addField(QStringLiteral("txt") + column, c.left, 60, c.width, 330, column).setAlign(c.align | Qt::AlignVCenter);
        if (c.amount) f.setFormat(QStringLiteral("#,##0"));
    }
    d.addLine(QStringLiteral("lin明細"), unpaid_layout::kLeft, 450, unpaid_layout::kRight, 450);
    // The heading description is captured by value because the local variable is gone by the time
    // a page is formatted. The counter rises before it is passed on, so the first page gets 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };

    // The number of invoices and the sums of every listed row, void ones included.
    report::Section& f = groupFooter(1);
    f.height = 600;
    f.addLabel(QStringLiteral("lbl合計列"), unpaid_layout::kLeft, 90, 1515, 330, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt件數"), 1695, 90, 1065, 330, QStringLiteral("發票號碼"))
        .setSummary(report::SummaryFunc::Count)
        .setAlign(Qt::AlignHCenter | Qt::AlignVCenter);
    f.addLabel(QStringLiteral("lbl件"), 2760, 90, 360, 330, QStringLiteral("件"));
    // The suffix keeps the sum's name apart from the detail field's: the column 合計 gives txt合計 in
    // the detail and txt合計合計 here.
    for (const unpaid_layout::Col& c : unpaid_layout::kCols)
        if (c.amount)
            f.addField(QStringLiteral("txt") + QString::fromUtf8(c.column) + QStringLiteral("合計"), c.left, 90, c.width, 330,
                       QString::fromUtf8(c.column))
                .setSummary(report::SummaryFunc::Sum)
                .setFormat(QStringLiteral("#,##0"))
                .setAlign(Qt::AlignRight | Qt::AlignVCenter);
    f.addLine(QStringLiteral("lin合計"), unpaid_layout::kLeft, 540, unpaid_layout::kRight, 540);
}

void rpt未銷帳明細表::reportStart()
{
    m_page = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 500);
}

/*
 * Prints one complaint per page from a query over 客訴資料. The constructor does all the layout: it
 * sets the query, adds a header grouped on 單號 for the heading, places the labelled fields from a
 * table of coordinates, and ends each group with a page break. Two format handlers then work while
 * the report runs: the header's numbers the complaints through m_running, and the detail's
 * rewrites the dates and the address. reportStart must reset that counter before the first header
 * is formatted.
 */
#include "analysis/rpt客訴明細表.h"
#include "common/ReportDialog.h"
#include "common/core/RocDate.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt客訴明細表::rpt客訴明細表(const PrintRequest& request) : report::Layout(QStringLiteral("rpt客訴明細表"), QStringLiteral("客訴明細表"))
{
    // The range is taken on 單號, the same column the group header below breaks on.
    const PrintStatement st = PrintRangeStatement(QStringLiteral("客訴資料"), QStringLiteral("單號"), request);
    setQuery(st.sql, st.params);

    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 12;
    pageHeader().height = 0;
    pageFooter().height = 0;

    report::Section& h = addGroupHeader(QStringLiteral("單號"));
    h.height = 1575;
    const report::PageHeading heading{.company = {90, 0, 10620, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), 4320, 540, 2160, 540},
                                      .titleText = QStringLiteral("客訴明細表"),
                                      .titleSize = 18,
                                      .titleAlign = Qt::AlignLeft | Qt::AlignTop,
                                      .dateCaption = {QStringLiteral("Label2"), 90, 1215, 1260, 330},
                                      .dateCaptionText = QStringLiteral("列表日期："),
                                      .date = {QStringLiteral("txt列表日期"), 1350, 1215, 1125, 330},
                                      .pageCaption = {QStringLiteral("Label3"), 8715, 1215, 1260, 330},
                                      .page = {QStringLiteral("txt頁次"), 9990, 1215, 720, 330},
                                      .rule = {QStringLiteral("Line1"), 90, 1545, 10710, 1}};
    report::addPageHeading(h, heading);
    // The heading is captured by value because the local is gone once the constructor returns. The
    // increment comes first, so the counter left at 0 by reportStart gives the first complaint
    // number 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_running); };

    report::Section& d = detail();
    d.height = 7410;
    struct Item {
        int top;
        const char* caption;   // nullptr: a field without a label
        int labelLeft;
        const char* column;
        int left, width;
    };
    // Continuation rows stand 345 apart, the height of a field, so 2835, 3180 and 3525 form one
    // unbroken block. The last row ends at 6750 + 345 = 7095, within the detail's height of 7410.
    const Item items[] = {
        {270, "流水單號：", 90, "單號", 1350, 2805},
        {270, "鍵機人員：", 4350, "鍵機人員", 5610, 1980},
        {270, "日        期：", 7830, "日期", 9090, 1575},
        {900, "送貨單號：", 90, "送貨單號", 1350, 2805},
        {900, "客        戶：", 4350, "客戶簡稱", 5610, 1980},
        {900, "分        類：", 7830, "分類", 9090, 1575},
        {1545, "批　　號：", 90, "批號", 1350, 2805},
        {1545, "紙        廠：", 4350, "廠商簡稱", 5610, 1980},
        {2160, "客訴地址：", 90, "客訴地址", 1350, 9300},
        {2835, "客訴情形：", 90, "客訴情形1", 1350, 9300},
        {3180, nullptr, 0, "客訴情形2", 1350, 9300},
        {3525, nullptr, 0, "客訴情形3", 1350, 9300},
        {4155, "我方判斷：", 90, "我方判斷1", 1350, 9300},
        {4500, nullptr, 0, "我方判斷2", 1350, 9300},
        {4845, nullptr, 0, "我方判斷3", 1350, 9300},
        {5460, "處理方式：", 90, "處理方式1", 1350, 9300},
        {5805, nullptr, 0, "處理方式2", 1350, 9300},
        {6150, nullptr, 0, "處理方式3", 1350, 9300},
        {6750, "上游賠錢：", 90, "上游賠錢", 1350, 1350},
        {6750, "理賠日期：", 2700, "上游理賠日期", 3960, 1350},
        {6750, "下游賠錢：", 5310, "下游賠錢", 6570, 1350},
        {6750, "理賠日期：", 7920, "下游理賠日期", 9180, 1350},
    };
    // Label1 to Label3 belong to the heading. The number advances only for items with a caption,
    // so 流水單號 gets Label4 and 鍵機人員 Label5.
    int label = 4;
    for (const Item& k : items) {
        if (k.caption) d.addLabel(QStringLiteral("Label%1").arg(label++), k.labelLeft, k.top, 1260, 345, QString::fromUtf8(k.caption));
        const QString column = QString::fromUtf8(k.column);
        // The format handler finds the date and address fields by this "txt" + column name, so a
        // column renamed in the table must be renamed there too.
        d.addField(QStringLiteral("txt") + column, k.left, k.top, k.width, 345, column);
    }
    d.addField(QStringLiteral("txt客訴客戶"), 1335, 2490, 1080, 345, QStringLiteral("客訴客戶")).visible = false;
    d.onFormat = [this] {
        for (const char* column : {"日期", "上游理賠日期", "下游理賠日期"}) {
            report::Control& f = control(QStringLiteral("txt") + QString::fromUtf8(column));
            // Converts the text already in the field, so the column's value must be there before
            // this handler runs.
            f.text = RocDateDisplay(f.text.trimmed());
        }
        // Without a complaining site the address prints as stored.
        const QString site = record().text(QStringLiteral("客訴客戶")).trimmed();
        // A site 甲廠 with the address 台北市 prints as "[ 甲廠 ]  台北市".
        if (!site.isEmpty())
            control(QStringLiteral("txt客訴地址")).text =
                QStringLiteral("[ ") + site + QStringLiteral(" ]  ") + record().text(QStringLiteral("客訴地址")).trimmed();
    };

    report::Section& f = groupFooter(1);
    f.height = 105;
    // Without this break the next 單號 would follow on the same page.
    f.newPage = report::NewPage::After;
    f.addLine(QStringLiteral("Line2"), 90, 15, 10710, 15);
}

void rpt客訴明細表::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
    // Starts the numbering at 1 again when the same layout is run more than once.
    m_running = 0;
}

/*
 * Builds the landscape list of designated-delivery customers in code: the constructor sets the
 * query, places the controls and hangs the format callbacks that fill in what no column supplies.
 * The heading callback counts pages, the detail callback counts customers, and the group footer
 * prints that last count, so the figures rely on the sections being formatted in reading order.
 * reportStart sets up the paper and puts both counters back to zero for a run.
 */
#include "master/rpt客戶名冊資料表1_簡表.h"
#include "master/DesignatedCustomers.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt客戶名冊資料表1_簡表::rpt客戶名冊資料表1_簡表(const PrintRequest& request)
    : report::Layout(QStringLiteral("rpt客戶名冊資料表1_簡表"), QStringLiteral("指送客戶資料表"))
{
    // The selection carries the SQL together with the values for its placeholders, so the two have
    // to go to setQuery as a pair.
    const DesignatedCustomerSelection sel = DesignatedCustomerRoster(request.rptFrom, request.rptTo, request.rptFilter1);
    setQuery(sel.sql, sel.params);

    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;

    // With the page header and footer at height 0, this repeated group header is what heads each
    // page.
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2085;
    const report::PageHeading heading{.company = {90, 0, 14670, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {QStringLiteral("Label1"), 5985, 540, 2880, 540},
                                      .titleText = QStringLiteral("指送客戶資料表"),
                                      .titleSize = 18,
                                      .dateCaption = {QStringLiteral("Label9"), 90, 1440, 1080, 270},
                                      .date = {QStringLiteral("txt列表日期"), 1080, 1440, 990, 270},
                                      .pageCaption = {QStringLiteral("Label12"), 12960, 1440, 1080, 270},
                                      .page = {QStringLiteral("txt頁次"), 14040, 1440, 720, 270},
                                      .rule = {QStringLiteral("Line3"), 90, 1710, 14760, 1}};
    report::addPageHeading(h, heading);
    struct Heading {
        const char* name;
        const char* caption;
        int left, width;
    };
    const Heading headings[] = {
        {"Label2", "客戶代號", 90, 945},
        {"Label3", "客　　戶　　名　　稱", 1080, 3780},
        {"Label4", "聯  絡  電  話", 4905, 1440},
        {"Label5", "傳  真  號  碼", 6390, 1440},
        {"Label6", "統一編號", 7875, 900},
        {"Label7", "聯 絡 人", 8820, 1035},
        {"Label8", "通　　　　訊　　　　地　　　　址", 9900, 4860},
    };
    // Line2 and Line3 belong to the detail and heading rules, so the seven headings take Line4 to
    // Line10 and the footer's rule is Line11. An eighth heading would collide with that name.
    int line = 4;
    for (const Heading& k : headings) {
        h.addLabel(QString::fromUtf8(k.name), k.left, 1785, k.width, 270, QString::fromUtf8(k.caption))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
        // The rule under the first heading stops at 1035, the others span their heading.
        const int right = k.left == 90 ? 1035 : k.left + k.width;
        h.addLine(QStringLiteral("Line%1").arg(line++), k.left, 2070, right, 2070);
    }
    // The heading is captured by value because the local is gone when the report formats. The
    // counter is raised before use, so the first page prints 1.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++PageCounter); };

    report::Section& d = detail();
    d.height = 375;
    struct Cell {
        const char* column;
        int left, width;
    };
    // Each name is the bound column and, after txt, the control's name, so it must match a column
    // of the query. The lefts repeat those of the headings and have to move with them.
    const Cell cells[] = {{"客戶代號", 90, 990},  {"客戶全銜", 1080, 3780}, {"電話1", 4905, 1440}, {"傳真號碼", 6390, 1440},
                          {"統一編號", 7875, 900}, {"聯絡人", 8820, 1035},  {"通訊地址", 9900, 4860}};
    for (const Cell& k : cells) {
        const QString column = QString::fromUtf8(k.column);
        report::Control& f = d.addField(QStringLiteral("txt") + column, k.left, 60, k.width, 270, column);
        if (column == QStringLiteral("統一編號")) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("Line2"), 90, 360, 14760, 360);
    d.onFormat = [this] { ++RowCounter; };

    report::Section& f = groupFooter(1);
    f.height = 435;
    f.addLabel(QStringLiteral("Label10"), 90, 60, 1080, 270, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1170, 60, 540, 270).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    f.addLabel(QStringLiteral("Label11"), 1710, 60, 360, 270, QStringLiteral("筆"));
    f.addLine(QStringLiteral("Line11"), 90, 360, 14760, 360);
    // No column is bound to this field; the count is complete here because the detail lines come
    // before the footer.
    f.onFormat = [this] { control(QStringLiteral("txt筆數")).text = QString::number(RowCounter); };
}

void rpt客戶名冊資料表1_簡表::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().setMargins(400, 500, 400, 500);
    // Without the reset a second run of the same object would go on counting, and 30 customers
    // would end as 60.
    PageCounter = 0;
    RowCounter = 0;
}

#include "invoicing/rpt未銷帳明細表.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

rpt未銷帳明細表::rpt未銷帳明細表() : report::Layout(QStringLiteral("rpt未銷帳明細表"), QStringLiteral("未銷帳明細表"))
{
    // An invoice whose customer has gone from the master is listed all the same.
    setQuery(QStringLiteral("SELECT h.發票號碼, h.建檔日期, c.客戶簡稱, h.課稅別, h.作廢, h.合計, h.稅額, h.總計 "
                            "FROM 發票列印作業 h LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                            "WHERE COALESCE(h.銷帳, 0) = 0 ORDER BY h.建檔日期 DESC, h.發票號碼 DESC"));
    defaultFont.family = QStringLiteral("新細明體");
    defaultFont.size = 10;
    const int W = 11100;
    struct Col {
        const char* caption;
        const char* field;
        const char* column;
        int width;
        bool amount;
    };
    const Col cols[] = {{"發票號碼", "txt發票號碼", "發票號碼", 1500, false}, {"建檔日期", "txt建檔日期", "建檔日期", 1300, false},
                        {"客　　戶", "txt客戶簡稱", "客戶簡稱", 2200, false}, {"課稅別", "txt課稅別", "課稅別", 900, false},
                        {"作廢", "txt作廢", "作廢", 600, false},             {"合　計", "txt合計", "合計", 1500, true},
                        {"稅　額", "txt稅額", "稅額", 1300, true},           {"總　計", "txt總計", "總計", 1500, true}};

    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1700;
    const report::PageHeading heading{.company = {0, 0, W, 460},
                                      .companyName = login().company.name,
                                      .companyBold = true,
                                      .title = {QStringLiteral("lbl標題"), 0, 500, W, 420},
                                      .titleText = QStringLiteral("未銷帳明細表"),
                                      .dateCaption = {QStringLiteral("lbl印表日期"), 0, 1000, 1150, 280},
                                      .date = {QStringLiteral("txt印表日期"), 1150, 1000, 1500, 280},
                                      .pageCaption = {QStringLiteral("lbl頁次"), W - 2200, 1000, 1150, 280},
                                      .page = {QStringLiteral("txt頁次"), W - 1050, 1000, 1050, 280},
                                      .rule = {QStringLiteral("lin表頭"), 0, 1310, W}};
    report::addPageHeading(h, heading);
    report::Section& d = detail();
    d.height = 320;
    int x = 0;
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(QStringLiteral("lbl") + QString::fromUtf8(c.field).mid(3), x, 1380, c.width - 60, 280,
                                          QString::fromUtf8(c.caption));
        report::Control& f = d.addField(QString::fromUtf8(c.field), x, 20, c.width - 60, 280, QString::fromUtf8(c.column));
        if (c.amount) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            f.setFormat(QStringLiteral("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        }
        x += c.width;
    }
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, ++m_page); };
}

void rpt未銷帳明細表::reportStart()
{
    m_page = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 500);
}

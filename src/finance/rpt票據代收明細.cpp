#include "finance/rpt票據代收明細.h"
#include "common/core/RocDate.h"
#include "report/PageHeading.h"

namespace {

QString sr(const char* s) { return QString::fromUtf8(s); }

struct SlipColumn {
    const char* field;
    const char* caption;
    int left, width;
    bool right;
};
const SlipColumn kSlipColumns[] = {{"序", "序", 90, 450, true},
                                   {"支票號碼", "票 據 號 碼", 600, 1300, false},
                                   {"客戶簡稱", "客　戶", 1950, 1200, false},
                                   {"到期日", "到期日", 3200, 950, false},
                                   {"發票人帳號", "發票人帳號", 4200, 1400, false},
                                   {"支票金額", "票面金額", 5650, 1150, true},
                                   {"票據銀行", "付　款　行　庫", 6850, 1500, false},
                                   {"單號", "單      號", 8400, 1150, false},
                                   {"外埠", "區域", 9600, 550, false},
                                   {"經辦", "經辦簽章", 10200, 900, false}};
constexpr int kSlipWidth = 11010;

} // namespace

rpt票據代收明細::rpt票據代收明細(const PrintRequest& r) : report::Layout(sr("rpt票據代收明細"), sr("票據代收明細表"))
{
    QString sql = sr("SELECT * FROM 票據代收明細表");
    db::Params params;
    if (r.singleRecord()) {
        sql += sr(" WHERE 代收單號 = ?");
        params = {r.rptTo.trimmed()};
    } else if (!r.allRecords() && !r.rptFrom.isEmpty()) {
        sql += sr(" WHERE 代收單號 BETWEEN ? AND ?");
        params = {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    }
    setQuery(sql + sr(" ORDER BY 代收單號, 序"), params);
    defaultFont.family = sr("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(sr("代收單號"));
    h.repeatOnEveryPage = true;
    h.height = 1900;
    const report::PageHeading heading{.company = {90, 0, kSlipWidth, 500},
                                      .companySize = 18,
                                      .title = {sr("lbl表名"), 90, 500, kSlipWidth, 420},
                                      .titleText = sr("票據代收明細表"),
                                      .titleSize = 16,
                                      .dateCaption = {sr("lbl印表日期"), 8400, 1250, 1200, 280},
                                      .date = {sr("txt印表日期"), 9600, 1250, 1500, 280},
                                      .pageCaption = {sr("lbl頁次"), 8400, 950, 1200, 280},
                                      .page = {sr("txt頁次"), 9600, 950, 1500, 280},
                                      .rule = {sr("lin表頭"), 90, 1560, 90 + kSlipWidth}};
    report::addPageHeading(h, heading);
    h.addLabel(sr("lbl代收單號"), 90, 950, 1100, 280, sr("代收單號："));
    h.addField(sr("txt代收單號"), 1190, 950, 1500, 280, sr("代收單號"));
    h.addLabel(sr("lbl代收日期"), 2800, 950, 1100, 280, sr("代收日期："));
    h.addField(sr("txt代收日期"), 3900, 950, 1200, 280, sr("代收日期"));
    h.addField(sr("txt銀行名稱1"), 90, 1250, 6000, 280);
    report::Section& d = detail();
    d.height = 340;
    for (const SlipColumn& k : kSlipColumns) {
        const QString field = sr(k.field);
        h.addLabel(sr("lbl") + field, k.left, 1620, k.width, 260, sr(k.caption)).font.underline = true;
        if (field == sr("經辦")) continue;
        report::Control& c = d.addField(sr("txt") + field, k.left, 30, k.width, 280, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
        if (field == sr("支票金額")) c.setFormat(sr("#,##0"));
    }
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        control(sr("txt代收日期")).text = RocDateDisplay(record().text(sr("代收日期")).trimmed());
        control(sr("txt銀行名稱1")).text = record().text(sr("銀行名稱")).trimmed() + sr("：") + record().text(sr("帳號")).trimmed();
    };
    d.onFormat = [this] {
        control(sr("txt到期日")).text = RocDateDisplay(record().text(sr("到期日")).trimmed());
        control(sr("txt外埠")).text = record().text(sr("外埠")).trimmed() == sr("1") ? sr("外埠") : sr("本埠");
    };
    report::Section& end = groupFooter(1);
    end.height = 900;
    end.newPage = report::NewPage::After;
    end.addLine(sr("lin合計"), 90, 20, 90 + kSlipWidth, 20, 1);
    end.addLabel(sr("lbl合計"), 90, 90, 1100, 280, sr("合　　計："));
    end.addField(sr("txt筆數"), 1190, 90, 600, 280).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count);
    end.addLabel(sr("lbl筆"), 1830, 90, 400, 280, sr("筆"));
    end.addField(sr("txt支票金額1"), 5150, 90, 1650, 280, sr("支票金額"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setFormat(sr("#,##0"))
        .setSummary(report::SummaryFunc::Sum);
    int left = 90;
    for (const char* caption : {"主管：", "審核：", "經辦："}) {
        end.addLabel(sr("lbl") + sr(caption).left(2), left, 520, 800, 280, sr(caption));
        end.addLine(sr("lin") + sr(caption).left(2), left + 800, 780, left + 3000, 780, 1);
        left += 3600;
    }
    end.onFormat = [this] { m_page = 0; };
}

void rpt票據代收明細::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
    m_page = 0;
}

#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "master/PaperUnits.h"

namespace {

QString dn(const char* s) { return QString::fromUtf8(s); }

QString noteSql(const PrintRequest& r)
{
    QString sql = dn("SELECT * FROM 送貨單_寄庫出庫");
    if (r.singleRecord()) sql += dn(" WHERE 單號 = ?");
    else if (!r.allRecords() && !r.rptFrom.isEmpty()) sql += dn(" WHERE 單號 BETWEEN ? AND ?");
    return sql + dn(" ORDER BY 單號");
}

db::Params noteParams(const PrintRequest& r)
{
    if (r.singleRecord()) return {r.rptTo.trimmed()};
    if (!r.allRecords() && !r.rptFrom.isEmpty()) return {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    return {};
}

} // namespace

ConsignmentDeliveryNote::ConsignmentDeliveryNote(const QString& name, const PrintRequest& request, bool thirdLetter)
    : report::Layout(name, dn("寄庫送貨單")), m_thirdLetter(thirdLetter)
{
    setQuery(noteSql(request), noteParams(request));
    defaultFont.family = dn("新細明體");
    defaultFont.size = 11;
    pageHeader().height = 0;
    pageFooter().height = 0;
    const int width = 11000;
    report::Section& h = addGroupHeader(dn("單號"));
    h.height = 2100;
    report::Control& company = h.addField(dn("txt公司名稱"), 0, 0, width, 500);
    company.setFont(dn("標楷體"), 18);
    company.setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(dn("lbl標題"), 0, 500, width, 420, dn("送　貨　單")).setFont(dn("標楷體"), 16).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(dn("lbl客戶"), 0, 1000, 1000, 300, dn("客　戶："));
    h.addField(dn("txt客戶全銜"), 1000, 1000, 5000, 300, dn("客戶全銜"));
    h.addLabel(dn("lbl單號"), 7400, 1000, 1000, 300, dn("單　號："));
    h.addField(dn("txt單號"), 8400, 1000, 2600, 300, dn("單號"));
    h.addLabel(dn("lbl送貨"), 0, 1330, 1000, 300, dn("送　至："));
    h.addField(dn("txt廠商簡稱"), 1000, 1330, 2200, 300, dn("廠商簡稱"));
    h.addField(dn("txt送貨地址"), 3250, 1330, 4100, 300, dn("送貨地址"));
    h.addLabel(dn("lbl日期"), 7400, 1330, 1000, 300, dn("日　期："));
    h.addField(dn("txt日期"), 8400, 1330, 2600, 300, dn("日期"));
    h.addLabel(dn("lbl電話"), 0, 1660, 1000, 300, dn("電　話："));
    h.addField(dn("txt送貨電話"), 1000, 1660, 3000, 300, dn("送貨電話"));
    h.addLine(dn("lin表頭"), 0, 2030, width, 2030, 1);
    struct Column {
        const char* field;
        const char* caption;
        int left, width;
    };
    static const Column columns[] = {{"紙品名稱", "品　　名", 0, 2600}, {"廠牌", "廠牌", 2650, 1100}, {"基重", "基重", 3800, 800},
                                     {"規格", "規　格", 4650, 1800},   {"絲向", "絲向", 6500, 600}, {"數量", "數　量", 7150, 2000},
                                     {"重量", "重量(噸)", 9200, 1800}};
    report::Section& d = detail();
    d.height = 700;
    for (const Column& k : columns) {
        d.addLabel(dn("cap") + dn(k.field), k.left, 20, k.width, 300, dn(k.caption)).font.underline = true;
        d.addField(dn("txt") + dn(k.field), k.left, 360, k.width, 300);
    }
    h.onFormat = [this] {
        control(dn("txt公司名稱")).text = login().company.name;
        control(dn("txt日期")).text = RocDateDisplay(record().text(dn("日期")).trimmed());
    };
    d.onFormat = [this] {
        const db::Row& r = record();
        control(dn("txt紙品名稱")).text = r.text(dn("紙品名稱")).trimmed();
        control(dn("txt廠牌")).text = r.text(dn("廠牌")).trimmed();
        control(dn("txt基重")).text = NumberToText(r.number(dn("基重")));
        control(dn("txt規格")).text = NumberToText(r.number(dn("長"))) + dn("*") + NumberToText(r.number(dn("寬")));
        control(dn("txt絲向")).text = r.text(dn("絲向")).trimmed().left(1);
        const QString unit = r.text(dn("計價單位")).trimmed();
        const double reams = r.number(dn("令")), sheets = r.number(dn("張"));
        const bool byReam = unit == dn("令") || unit == dn("磅");
        control(dn("txt數量")).text = byReam ? dn("%1令%2張").arg(NumberToText(reams), NumberToText(sheets))
                                             : NumberToText(reams + sheets) + unit;
        control(dn("txt重量")).text = NumberToText(RoundTo(byReam ? (reams + sheets / 500.0) * r.number(dn("重量")) : 0, 4));
    };
    report::Section& end = groupFooter(1);
    end.height = 900;
    end.newPage = report::NewPage::After;
    end.addLine(dn("lin備註"), 0, 30, width, 30, 1);
    end.addLabel(dn("lbl備註"), 0, 100, 1000, 300, dn("備　註："));
    end.addField(dn("txt備註"), 1000, 100, 6000, 300, dn("備註"));
    end.addLabel(dn("lbl簽收"), 7400, 500, 3600, 300, dn("簽收：＿＿＿＿＿＿＿＿"));
}

void ConsignmentDeliveryNote::reportStart()
{
    if (m_thirdLetter) pageSetup().setCustomPaper(12240, 5280);
    else pageSetup().setCustomPaper(13680, 7920);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 300, 400, 200);
}

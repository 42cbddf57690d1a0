#include "stock/rpt運送單.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"

namespace {

QString rn(const char* s) { return QString::fromUtf8(s); }

struct NoteColumn {
    const char* field;
    const char* caption;
    int left, width;
    bool right;
};
const NoteColumn kNoteColumns[] = {{"序", "序", 90, 400, true},          {"銷貨單號", "單　號", 540, 1150, false},
                                   {"客戶簡稱", "客　戶", 1740, 1300, false}, {"廠商簡稱", "送貨對象", 3090, 1300, false},
                                   {"運送地點", "運　送　地　點", 4440, 2750, false}, {"公斤", "公噸", 7240, 800, true},
                                   {"車別", "車別", 8090, 700, false},       {"地區", "地區", 8840, 800, false},
                                   {"金額", "單價", 9690, 950, true},         {"合計", "運費", 10690, 900, true}};
constexpr int kNoteWidth = 11500;

QString tripSql(const PrintRequest& r)
{
    QString sql = rn("SELECT h.運送單號, h.日期, h.業務員名稱, h.車別 AS 派車車別, h.地區 AS 派車地區, h.金額 AS 總運費, h.備註1, h.備註2, h.備註3, "
                     "l.序, l.銷貨單號, l.客戶簡稱, l.廠商簡稱, l.運送地點, l.公斤, l.車別, l.地區, l.金額, l.合計 "
                     "FROM 運送資料 h JOIN 運送明細 l ON l.運送單號 = h.運送單號");
    if (r.singleRecord()) sql += rn(" WHERE h.運送單號 = ?");
    else if (!r.allRecords() && !r.rptFrom.isEmpty()) sql += rn(" WHERE h.運送單號 BETWEEN ? AND ?");
    return sql + rn(" ORDER BY h.運送單號, l.序");
}

db::Params tripParams(const PrintRequest& r)
{
    if (r.singleRecord()) return {r.rptTo.trimmed()};
    if (!r.allRecords() && !r.rptFrom.isEmpty()) return {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    return {};
}

} // namespace

rpt運送單::rpt運送單(const PrintRequest& request) : report::Layout(rn("rpt運送單"), rn("派車單"))
{
    setQuery(tripSql(request), tripParams(request));
    defaultFont.family = rn("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(rn("運送單號"));
    h.repeatOnEveryPage = true;
    h.height = 1900;
    const report::PageHeading heading{.company = {90, 0, kNoteWidth, 500},
                                      .companySize = 18,
                                      .title = {rn("lbl標題"), 90, 500, kNoteWidth, 420},
                                      .titleText = rn("派　車　單"),
                                      .titleSize = 16,
                                      .dateCaption = {rn("lbl印表日期"), 8600, 1000, 1200, 280},
                                      .date = {rn("txt印表日期"), 9800, 1000, 1500, 280},
                                      .pageCaption = {rn("lbl頁次"), 8600, 700, 1200, 280},
                                      .page = {rn("txt頁次"), 9800, 700, 1500, 280},
                                      .rule = {rn("lin表頭"), 90, 1500, 90 + kNoteWidth}};
    report::addPageHeading(h, heading);
    h.addLabel(rn("lbl運送單號"), 90, 700, 1100, 280, rn("派車單號："));
    h.addField(rn("txt運送單號"), 1190, 700, 1500, 280, rn("運送單號"));
    h.addLabel(rn("lbl日期"), 2800, 700, 800, 280, rn("日期："));
    h.addField(rn("txt日期"), 3600, 700, 1200, 280, rn("日期"));
    h.addLabel(rn("lbl司機"), 90, 1000, 1100, 280, rn("司　　機："));
    h.addField(rn("txt業務員名稱"), 1190, 1000, 1500, 280, rn("業務員名稱"));
    h.addLabel(rn("lbl車別"), 2800, 1000, 800, 280, rn("車別："));
    h.addField(rn("txt派車車別"), 3600, 1000, 1500, 280, rn("派車車別"));
    h.addLabel(rn("lbl地區"), 5200, 1000, 800, 280, rn("地區："));
    h.addField(rn("txt派車地區"), 6000, 1000, 2400, 280, rn("派車地區"));
    report::Section& d = detail();
    d.height = 340;
    for (const NoteColumn& k : kNoteColumns) {
        const QString field = rn(k.field);
        h.addLabel(rn("lbl") + field, k.left, 1580, k.width, 280, rn(k.caption)).font.underline = true;
        report::Control& c = d.addField(rn("txt") + field, k.left, 30, k.width, 280, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, ++m_page);
        report::Control& date = control(rn("txt日期"));
        date.text = RocDateDisplay(date.text);
    };
    d.onFormat = [this] {
        for (const char* n : {"公斤", "金額", "合計"}) {
            report::Control& c = control(rn("txt") + rn(n));
            c.text = FormatAmountAuto(NumberToText(db::jetVal(c.value)));
        }
    };
    report::Section& end = groupFooter(1);
    end.height = 1300;
    end.newPage = report::NewPage::After;
    end.addLine(rn("lin合計"), 90, 30, 90 + kNoteWidth, 30, 1);
    end.addLabel(rn("lbl合計"), 7490, 90, 2400, 300, rn("運費合計："));
    end.addField(rn("txt總運費"), 9940, 90, 1650, 300, rn("合計"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setFormat(rn("#,##0"))
        .setSummary(report::SummaryFunc::Sum);
    for (int i = 1; i <= 3; ++i) end.addField(rn("txt備註%1").arg(i), 90, 90 + 300 * (i - 1) + 300, 7300, 280, rn("備註%1").arg(i));
    end.onFormat = [this] { m_page = 0; };
}

void rpt運送單::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(400, 500, 400, 500);
    m_page = 0;
}

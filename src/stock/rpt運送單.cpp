/*
 * Prints dispatch notes from rows handed in ready-made, without a query of its own. The
 * constructor counts the rows of each trip, then lays out a header per trip and one ruled detail
 * row per record. While printing, the header handler composes the driver and date, and the detail
 * handler uses the row's 序 and the trip's count to decide on row height and page breaks. The
 * breaks are right only if 序 counts from 1 within each trip.
 */
#include "stock/rpt運送單.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "common/core/Text.h"
#include "stock/DispatchTrips.h"

namespace {

// The x of the right border; the left one is at 90.
constexpr int kRight = 10800;
// With 23 rows to a page, 22 * 450 + 540 = 10440; the header's 3840 brings it to 14280, within the
// 15540 that Letter leaves under a top margin of 300.
constexpr int kRowHeight = 450, kLastRowHeight = 540;

// One column of the table, for both its heading and its cell. `rule` is the x of the vertical line
// at its left, and also part of that line's name, so it must differ between columns.
struct NoteColumn {
    const char* field;
    const char* dataField;
    const char* heading;
    int left, width, headingLeft, rule;
};
const NoteColumn kNoteColumns[] = {{"fld銷貨單號", "銷貨單號", "銷貨單號", 90, 1290, 90, 90},
                                   {"fld客戶名稱", "客戶簡稱", "客戶名稱", 1395, 1035, 1350, 1350},
                                   {"fld廠商名稱", "廠商簡稱", "送貨對象", 2475, 1035, 2430, 2430},
                                   {"fld運送地點", "運送地點", "運　　送　　地　　點", 3555, 4350, 3525, 3510},
                                   {"fld聯絡人", "聯絡人", "聯  絡  人", 7920, 1260, 7935, 7920},
                                   {"fld聯絡電話", "聯絡電話", "聯絡電話", 9225, 1575, 9180, 9180}};

// The address line: address, then the telephone and fax numbers.
QString companyLine()
{
    const auto& co = login().company;
    return co.address.trimmed() + Utf8("　TEL：") + co.phone.trimmed() + Utf8("　FAX：") + co.fax.trimmed();
}

} // namespace

rpt運送單::rpt運送單(const db::Rows& rows) : report::Layout(Utf8("rpt運送單"), Utf8("派車明細表"))
{
    // Counted before printing starts, since the detail handler must know whether more rows follow.
    // The key is trimmed, as it is in the lookup there.
    for (const db::Row& r : rows) ++m_rowsOfTrip[r.text(Utf8("運送單號")).trimmed()];
    setRows(rows);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("運送單號"));
    // Each trip starts a new page, and its later pages get the same header again.
    h.repeatOnEveryPage = true;
    h.newPage = report::NewPage::Before;
    h.height = 3840;
    h.addLabel(Utf8("fld公司名稱"), 90, 0, 10710, 540, login().company.name.trimmed()).setFont(Utf8("標楷體"), 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(Utf8("fld公司地址"), 90, 540, 10710, 270, companyLine()).setAlign(Qt::AlignHCenter | Qt::AlignTop).font.size = 9;
    h.addLabel(Utf8("lbl單別"), 4230, 900, 2430, 540, Utf8("派車明細表")).setFont(Utf8("標楷體"), 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(Utf8("lbl頁次"), 7920, 1395, 1260, 360, Utf8("頁　　次："));
    h.addField(Utf8("fld頁次"), 9180, 1395, 900, 360).setSummary(report::SummaryFunc::PageNumber);
    h.addLabel(Utf8("lbl運送單號"), 180, 1890, 1260, 360, Utf8("派車單號："));
    h.addField(Utf8("fld運送單號"), 1440, 1890, 2340, 360, Utf8("運送單號"));
    h.addLabel(Utf8("lbl業務員名稱"), 3960, 1890, 1260, 360, Utf8("司機名稱："));
    // No data field here or for the date below: the header's handler sets both texts.
    h.addField(Utf8("fld業務員名稱"), 5220, 1890, 2340, 360);
    h.addLabel(Utf8("lbl運送日期"), 7920, 1890, 1260, 360, Utf8("運送日期："));
    h.addField(Utf8("fld運送日期"), 9180, 1890, 1260, 360);
    h.addLabel(Utf8("lbl備註"), 180, 2250, 1260, 360, Utf8("備　　註："));
    // The three remark lines start at 2250, 2610 and 2970; the last ends at 3330, just above the
    // heading rule at 3375.
    for (int i = 0; i < 3; ++i) h.addField(Utf8("fld備註%1").arg(i + 1), 1440, 2250 + 360 * i, 9360, 360, Utf8("備註%1").arg(i + 1));
    h.addLine(Utf8("lin表頭"), 90, 1800, kRight, 1800);
    h.addLine(Utf8("lin左"), 90, 1800, 90, 3840);
    h.addLine(Utf8("lin右"), kRight, 1800, kRight, 3840);
    h.addLine(Utf8("lin標題上"), 90, 3375, kRight, 3375);
    h.addLine(Utf8("lin標題下"), 90, 3825, kRight, 3825);
    report::Section& d = detail();
    d.height = kRowHeight;
    d.canGrow = false;
    for (const NoteColumn& k : kNoteColumns) {
        h.addLabel(Utf8("lbl") + Utf8(k.dataField), k.headingLeft + 30, 3465, k.width - 60, 360, Utf8(k.heading));
        // The first column's line at 90 is left out because the header's left border already
        // covers it.
        if (k.rule != 90) h.addLine(Utf8("lin標題%1").arg(k.rule), k.rule, 3375, k.rule, 3825);
        d.addField(Utf8(k.field), k.left, 60, k.width, 360, Utf8(k.dataField));
        d.addLine(Utf8("lin直%1").arg(k.rule), k.rule, 0, k.rule, kRowHeight);
    }
    d.addLine(Utf8("lin直%1").arg(kRight), kRight, 0, kRight, kRowHeight);
    d.addLine(Utf8("lin底"), 90, 440, kRight, 440);
    d.addLine(Utf8("lin底2"), 90, kRowHeight, kRight, kRowHeight);
    h.onFormat = [this] {
        // The driver's code and name, joined by a full-width space.
        control(Utf8("fld業務員名稱")).text = record().text(Utf8("業務員代號")).trimmed() + Utf8("　") + record().text(Utf8("業務員名稱")).trimmed();
        control(Utf8("fld運送日期")).text = RocDateDisplay(record().text(Utf8("日期")).trimmed());
    };
    d.onFormat = [this, &d] {
        // The 23rd row of a page closes it; the trip's last row leaves the break to the next trip.
        const int row = record().value(Utf8("序")).toInt();
        const bool pageEnd = row % kDispatchNoteRowsPerPage == 0;
        d.height = pageEnd ? kLastRowHeight : kRowHeight;
        // In a trip of 30 rows, row 23 breaks the page. In a trip of 23, row 23 does not, because
        // the next trip's header breaks before itself and a second break would be one too many.
        // None must be set explicitly, as the same section serves every row and would keep the
        // earlier value.
        d.newPage = pageEnd && row < m_rowsOfTrip.value(record().text(Utf8("運送單號")).trimmed()) ? report::NewPage::After
                                                                                                     : report::NewPage::None;
    };
}

void rpt運送單::reportStart()
{
    pageSetup().setPaper(report::Paper::Letter);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 300, 400, 0);
}

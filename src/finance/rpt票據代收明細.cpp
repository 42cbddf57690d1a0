/*
 * Prints collection slips: the constructor builds a query from the print request and lays out one
 * group per 代收單號. The group header doubles as the page heading and carries the slip's number,
 * date, bank and column captions; the detail prints one cheque, and the group footer counts and
 * sums them above the signature lines. Two format handlers rewrite the texts that can't be printed
 * as stored, reading the current record each time. The query has to sort by 代收單號 first, since a
 * slip whose lines were scattered would break into several groups.
 */
#include "finance/rpt票據代收明細.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "report/PageHeading.h"
#include "common/core/globals.h"

namespace {

// One column of the cheque table. `field` is both the data field and the tail of the control names
// (lbl… for the caption, txt… for the value), so the format handlers below depend on its spelling.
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
// Measured from the left edge 90, so the rules end at 90 + 11010 = 11100, where the last column
// ends too (10200 + 900).
constexpr int kSlipWidth = 11010;

} // namespace

rpt票據代收明細::rpt票據代收明細(const PrintRequest& r) : report::Layout(Utf8("rpt票據代收明細"), Utf8("票據代收明細表"))
{
    QString sql = Utf8("SELECT * FROM 票據代收明細表");
    db::Params params;
    // A single slip is looked up by the upper bound alone; rptFrom is not read. A range includes
    // both its ends, and a request for all records adds no condition.
    if (r.singleRecord()) {
        sql += Utf8(" WHERE 代收單號 = ?");
        params = {r.rptTo.trimmed()};
    } else if (!r.allRecords()) {
        sql += Utf8(" WHERE 代收單號 BETWEEN ? AND ?");
        params = {r.rptFrom.trimmed(), r.rptTo.trimmed()};
    }
    // A converted line without its number first, as the embedded engine sorts it; lines of one
    // number (they repeat) by their receipt.
    setQuery(sql + Utf8(" ORDER BY 代收單號, ") + db::nullsAsEmbedded({Utf8("序"), Utf8("單號")}), params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 10;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader(Utf8("代收單號"));
    // The captions and bank lines live in this header, so a slip that runs over one page shows
    // them again on the next.
    h.repeatOnEveryPage = true;
    // Must hold the caption row, which ends at 1620 + 260 = 1880.
    h.height = 1900;
    const report::PageHeading heading{.company = {90, 0, kSlipWidth, 500},
                                      .companyName = login().company.name,
                                      .companySize = 18,
                                      .title = {Utf8("lbl表名"), 90, 500, kSlipWidth, 420},
                                      .titleText = Utf8("票據代收明細表"),
                                      .titleSize = 16,
                                      .rule = {Utf8("lin表頭"), 90, 1560, 90 + kSlipWidth}};
    report::addPageHeading(h, heading);
    h.addLabel(Utf8("lbl代收單號"), 90, 950, 1100, 280, Utf8("代收單號："));
    h.addField(Utf8("txt代收單號"), 1190, 950, 1500, 280, Utf8("代收單號"));
    h.addLabel(Utf8("lbl代收日期"), 2800, 950, 1100, 280, Utf8("代收日期："));
    h.addField(Utf8("txt代收日期"), 3900, 950, 1200, 280, Utf8("代收日期"));
    // Bound to no field: the header's format handler joins bank name and account into it.
    h.addField(Utf8("txt銀行名稱1"), 90, 1250, 6000, 280);
    report::Section& d = detail();
    d.height = 340;
    for (const SlipColumn& k : kSlipColumns) {
        const QString field = Utf8(k.field);
        h.addLabel(Utf8("lbl") + field, k.left, 1620, k.width, 260, Utf8(k.caption)).font.underline = true;
        // 經辦 gets a caption but no value, which leaves the column blank on each line.
        if (field == Utf8("經辦")) continue;
        report::Control& c = d.addField(Utf8("txt") + field, k.left, 30, k.width, 280, field);
        if (k.right) c.setAlign(Qt::AlignRight | Qt::AlignTop);
        if (field == Utf8("支票金額")) c.setFormat(Utf8("#,##0"));
    }
    // `heading` is captured by value because the handler runs after the constructor has returned.
    h.onFormat = [this, heading] {
        report::fillPageHeading(*this, heading, 0);
        control(Utf8("txt代收日期")).text = RocDateDisplay(record().text(Utf8("代收日期")).trimmed());
        control(Utf8("txt銀行名稱1")).text = record().text(Utf8("銀行名稱")).trimmed() + Utf8("：") + record().text(Utf8("帳號")).trimmed();
    };
    d.onFormat = [this] {
        control(Utf8("txt到期日")).text = RocDateDisplay(record().text(Utf8("到期日")).trimmed());
        // Only "1" prints as 外埠; every other value, blank included, prints as 本埠.
        control(Utf8("txt外埠")).text = record().text(Utf8("外埠")).trimmed() == Utf8("1") ? Utf8("外埠") : Utf8("本埠");
    };
    report::Section& end = groupFooter(1);
    end.height = 900;
    // Ends the page after each slip's totals, so two slips don't share one.
    end.newPage = report::NewPage::After;
    end.addLine(Utf8("lin合計"), 90, 20, 90 + kSlipWidth, 20, 1);
    end.addLabel(Utf8("lbl合計"), 90, 90, 1100, 280, Utf8("合　　計："));
    end.addField(Utf8("txt筆數"), 1190, 90, 600, 280).setAlign(Qt::AlignRight | Qt::AlignTop).setSummary(report::SummaryFunc::Count);
    end.addLabel(Utf8("lbl筆"), 1830, 90, 400, 280, Utf8("筆"));
    // Ends at 5150 + 1650 = 6800, like the 支票金額 column (5650 + 1150), so the total stands flush
    // under the amounts.
    end.addField(Utf8("txt支票金額1"), 5150, 90, 1650, 280, Utf8("支票金額"))
        .setAlign(Qt::AlignRight | Qt::AlignTop)
        .setFormat(Utf8("#,##0"))
        .setSummary(report::SummaryFunc::Sum);
    // Three signature blocks 3600 apart, at 90, 3690 and 7290; the line of the first runs from 890
    // to 3090.
    int left = 90;
    for (const char* caption : {"主管：", "審核：", "經辦："}) {
        end.addLabel(Utf8("lbl") + Utf8(caption).left(2), left, 520, 800, 280, Utf8(caption));
        end.addLine(Utf8("lin") + Utf8(caption).left(2), left + 800, 780, left + 3000, 780, 1);
        left += 3600;
    }
}

void rpt票據代收明細::reportStart()
{
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 400, 400);
}

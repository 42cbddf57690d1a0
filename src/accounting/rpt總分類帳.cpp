/*
 * Builds the whole ledger layout in the constructor: a heading repeated on every page, one detail
 * line per row, and a footer with the count and the column sums. One column table places captions,
 * fields and totals, so the three stay aligned. The final text of the amounts is set by the format
 * callbacks, from the fetched values or the sums, while the report is being printed. The query is
 * fixed from the request at construction; the start of a run sets just the page and the page
 * counter.
 */
#include "accounting/rpt總分類帳.h"
#include "accounting/LedgerFormat.h"
#include "accounting/LedgerHeading.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"

namespace general_ledger_layout {

constexpr int kWidth = 10800;
struct Col {
    const char* caption;
    const char* field;
    const char* data;
    int left, width;
};
// The order matters: the code below takes the first two entries as text and entries 2 to 5 as the
// opening, debit, credit and closing amounts. Each column starts 60 after the end of the one
// before, so 1260 + 3300 + 60 = 4620, and the last ends at 9300 + 1500 = 10800, which is kWidth.
const Col kCols[] = {
    {"代　號", "txt會計科目", "會計科目", 0, 1200},     {"科　　　　目", "txt科目名稱", "科目名稱", 1260, 3300},
    {"期初餘額", "txt期初餘額", "期初餘額", 4620, 1500}, {"借方金額", "txt借方金額", "借方金額", 6180, 1500},
    {"貸方金額", "txt貸方金額", "貸方金額", 7740, 1500}, {"期末餘額", "txt餘額", "餘額", 9300, 1500},
};

} // namespace general_ledger_layout


rpt總分類帳::rpt總分類帳(const PrintRequest& request) : Layout(QStringLiteral("rpt總分類帳"), QStringLiteral("總分類帳"))
{
    auto& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    AddLedgerHeading(*this, h, {general_ledger_layout::kWidth, 3600, 7800, QStringLiteral("總分類帳"), QStringLiteral("頁       次："), QStringLiteral("fld頁次"), QStringLiteral("txt列表日期")},
                     m_page, MakeLedgerRange(request.rptDateFrom, request.rptDateTo));
    for (const general_ledger_layout::Col& c : general_ledger_layout::kCols) {
        h.addLabel(QString::fromUtf8(c.caption), c.left, 1900, c.width, 300, QString::fromUtf8(c.caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
        h.addLine(QString::fromUtf8(c.field) + QStringLiteral("_底線"), c.left, 2230, c.left + c.width, 2230);
    }

    auto& d = detail();
    d.height = 390;
    for (int i = 0; i < 6; ++i) {
        auto& f = d.addField(QString::fromUtf8(general_ledger_layout::kCols[i].field), general_ledger_layout::kCols[i].left, 30, general_ledger_layout::kCols[i].width, 300, QString::fromUtf8(general_ledger_layout::kCols[i].data));
        if (i >= 2) f.setFormat(QStringLiteral("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.addLine(QStringLiteral("Line2"), 0, 375, general_ledger_layout::kWidth, 375);
    // The amounts get their text from LedgerAmountText, as the totals in the footer do, so lines
    // and totals are written alike.
    d.onFormat = [this] {
        for (int i = 2; i < 6; ++i) {
            report::Control& f = control(QString::fromUtf8(general_ledger_layout::kCols[i].field));
            f.text = LedgerAmountText(db::jetVal(f.value));
        }
    };

    auto& f = groupFooter(1);
    f.height = 480;
    f.addLine(QStringLiteral("Line3"), 0, 30, general_ledger_layout::kWidth, 30);
    f.addLabel(QStringLiteral("Label20"), 0, 100, 1200, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt筆數"), 1260, 100, 900, 300, QStringLiteral("ID")).setSummary(report::SummaryFunc::Count).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLabel(QStringLiteral("Label21"), 2200, 100, 400, 300, QStringLiteral("筆"));
    f.addField(QStringLiteral("txt期初餘額合計"), general_ledger_layout::kCols[2].left, 100, general_ledger_layout::kCols[2].width, 300, QStringLiteral("期初餘額1")).setSummary(report::SummaryFunc::Sum);
    f.addField(QStringLiteral("txt借方金額合計"), general_ledger_layout::kCols[3].left, 100, general_ledger_layout::kCols[3].width, 300, QStringLiteral("借方金額")).setSummary(report::SummaryFunc::Sum);
    f.addField(QStringLiteral("txt貸方金額合計"), general_ledger_layout::kCols[4].left, 100, general_ledger_layout::kCols[4].width, 300, QStringLiteral("貸方金額")).setSummary(report::SummaryFunc::Sum);
    f.addField(QStringLiteral("txt餘額合計"), general_ledger_layout::kCols[5].left, 100, general_ledger_layout::kCols[5].width, 300, QStringLiteral("餘額")).setSummary(report::SummaryFunc::Sum);
    for (const char* n : {"txt期初餘額合計", "txt借方金額合計", "txt貸方金額合計", "txt餘額合計"})
        control(QString::fromUtf8(n)).setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("Line4"), 0, 440, general_ledger_layout::kWidth, 440);
    // Reads the sums from the controls' values and replaces just their text. The closing total is
    // worked out from the other three and not taken from the sum of its own field: 1000 opening,
    // 500 debit and 200 credit print as 1300.
    f.onFormat = [this] {
        const double opening = db::jetVal(control(QStringLiteral("txt期初餘額合計")).value);
        const double debit = db::jetVal(control(QStringLiteral("txt借方金額合計")).value);
        const double credit = db::jetVal(control(QStringLiteral("txt貸方金額合計")).value);
        control(QStringLiteral("txt期初餘額合計")).text = LedgerAmountText(opening);
        control(QStringLiteral("txt借方金額合計")).text = LedgerAmountText(debit);
        control(QStringLiteral("txt貸方金額合計")).text = LedgerAmountText(credit);
        control(QStringLiteral("txt餘額合計")).text = LedgerAmountText(opening + debit - credit);
    };

    const LedgerStatement st = GeneralLedgerStatement(LedgerRangeOf(request));
    setQuery(st.sql, st.params);
}

void rpt總分類帳::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
    // The counter belongs to the object, so it is cleared here for each run and not just at
    // construction.
    m_page = 0;
}

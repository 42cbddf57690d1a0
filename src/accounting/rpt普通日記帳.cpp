/*
 * Prints the journal as one list with a heading on every page, grouped by voucher so that a rule
 * can follow each one. The constructor builds the sections and sets the query, and the detail
 * handler compares each record with the one before to decide whether the voucher's date, number
 * and kind are shown. That comparison rests on members which reportStart() clears, and on the
 * records of a voucher arriving together.
 */
#include "accounting/rpt普通日記帳.h"
#include "accounting/LedgerFormat.h"
#include "accounting/LedgerHeading.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"

namespace journal_layout {

constexpr int kWidth = 10820;
struct Col {
    const char* caption;
    const char* field;
    int left, width;
};
// The entries must stay in step with the list of source columns in the constructor, as both are
// read with the same index. The last column ends at 9520 + 1300 = 10820, the full width.
const Col kCols[] = {
    {"日　期", "txt傳票日期", 0, 1000},        {"傳票號碼", "txt傳票號碼", 1060, 1400}, {"類別", "txt類別", 2520, 600},
    {"會計科目", "txt會計科目", 3180, 1000},    {"科　目　名　稱", "txt科目名稱", 4240, 2000},
    {"說　　　　明", "txt摘要", 6300, 1800},   {"借方金額", "txt借方金額", 8160, 1300}, {"貸方金額", "txt貸方金額", 9520, 1300},
};

} // namespace journal_layout


rpt普通日記帳::rpt普通日記帳(const PrintRequest& request) : Layout(QStringLiteral("rpt普通日記帳"), QStringLiteral("普通日記帳"))
{
    // A group without a field or key spans the whole listing. It carries the repeated heading, and
    // its footer, number 1, holds the grand totals.
    auto& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    AddLedgerHeading(*this, h, {journal_layout::kWidth, 3600, 7800, QStringLiteral("普通日記帳")}, m_page, MakeLedgerRange(request.rptDateFrom, request.rptDateTo));
    for (const journal_layout::Col& c : journal_layout::kCols) h.addLabel(QString::fromUtf8(c.caption), c.left, 1900, c.width, 300, QString::fromUtf8(c.caption)).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(QStringLiteral("Line2"), 0, 2230, journal_layout::kWidth, 2230);

    // One group per voucher: its number and kind together.
    auto& voucher = addGroupHeader();
    // The separator keeps different pairs apart: number A1 with kind 2 and number A with kind 12
    // would both read A12 without it.
    voucher.groupKey = [](const db::Row& r) {
        return QVariant(r.text(QStringLiteral("傳票單號")).trimmed() + QStringLiteral("\x1f") + r.text(QStringLiteral("類別")).trimmed());
    };
    // The voucher's header prints nothing. The group exists for its footer, number 2, which draws
    // the rule.
    voucher.height = 0;

    auto& d = detail();
    d.height = 360;
    const char* const data[] = {"日期", "傳票單號", "類別", "會計科目", "科目名稱", "說明", "借方金額", "貸方金額"};
    for (int i = 0; i < 8; ++i) {
        auto& f = d.addField(QString::fromUtf8(journal_layout::kCols[i].field), journal_layout::kCols[i].left, 30, journal_layout::kCols[i].width, 300, QString::fromUtf8(data[i]));
        // Columns 6 and 7 are the amounts.
        if (i >= 6) f.setAlign(Qt::AlignRight | Qt::AlignTop);
    }
    d.onFormat = [this] {
        const db::Row& r = record();
        const QString number = r.text(QStringLiteral("傳票單號")).trimmed(), kind = r.text(QStringLiteral("類別")).trimmed();
        // The first-record flag is needed because the remembered texts start empty: a first record
        // with blank number and kind would otherwise look like a continuation and lose its voucher
        // details.
        const bool head = m_first || number != m_lastVoucher || kind != m_lastKind;
        if (head) {
            m_lastVoucher = number;
            m_lastKind = kind;
            m_first = false;
        }
        // Set for each record, both ways, since the same controls serve every line.
        for (const char* n : {"txt傳票日期", "txt傳票號碼", "txt類別"}) control(QString::fromUtf8(n)).visible = head;
        control(QStringLiteral("txt傳票日期")).text = LedgerDateText(r.text(QStringLiteral("日期")));
        // The last two characters drop the leading number, so 1.現收 prints as 現收. The comparison
        // above uses the full text.
        control(QStringLiteral("txt類別")).text = kind.right(2);
        control(QStringLiteral("txt借方金額")).text = LedgerEntryText(r.number(QStringLiteral("借方金額")));
        control(QStringLiteral("txt貸方金額")).text = LedgerEntryText(r.number(QStringLiteral("貸方金額")));
    };

    auto& end = groupFooter(2);
    end.height = 60;
    end.addLine(QStringLiteral("Line3"), 0, 30, journal_layout::kWidth, 30);

    auto& f = groupFooter(1);
    f.height = 480;
    f.addLabel(QStringLiteral("Label20"), journal_layout::kCols[5].left, 100, 1800, 300, QStringLiteral("合　　計："));
    f.addField(QStringLiteral("txt借方金額合計"), journal_layout::kCols[6].left, 100, journal_layout::kCols[6].width, 300, QStringLiteral("借方金額"))
        .setSummary(report::SummaryFunc::Sum)
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addField(QStringLiteral("txt貸方金額合計"), journal_layout::kCols[7].left, 100, journal_layout::kCols[7].width, 300, QStringLiteral("貸方金額"))
        .setSummary(report::SummaryFunc::Sum)
        .setFormat(QStringLiteral("#,##0"))
        .setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("Line4"), 0, 440, journal_layout::kWidth, 440);

    // Built from the same two request dates as the heading, so the printed period matches the
    // rows.
    const LedgerStatement st = JournalStatement(MakeLedgerRange(request.rptDateFrom, request.rptDateTo));
    setQuery(st.sql, st.params);
}

// Clears what the detail handler remembers, so that a new run does not take its first record for a
// continuation of the last voucher printed.
void rpt普通日記帳::reportStart()
{
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 400, 200, 1000);
    m_page = 0;
    m_first = true;
    m_lastVoucher.clear();
    m_lastKind.clear();
}

/*
 * Builds the trial balance as a landscape table: two text columns for the account, then six amount
 * columns of equal width, with a footer that sums each of the six. The same list of amount names
 * gives the query columns, the detail fields and the total fields, and the format callbacks find
 * the controls again through those names. The constructor sets the layout and the query; the start
 * of a run sets the page and clears the page counter.
 */
#include "accounting/rpt試算表.h"
#include "accounting/LedgerFormat.h"
#include "accounting/LedgerHeading.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"

namespace trial_balance_layout {

constexpr int kWidth = 15420;
// Each name is both a column of the query and, after "txt", the name of its detail field; the
// total adds "合計" to that. The captions below are matched by index, so both lists must keep the
// same order and length.
const char* const kAmounts[] = {"期初借方", "期初貸方", "本期借方", "本期貸方", "期末借方", "期末貸方"};
const char* const kCaptions[] = {"期初借方金額", "期初貸方金額", "本期借方金額", "本期貸方金額", "期末借方金額", "期末貸方金額"};
// Columns are 1800 wide with a gap of 60, hence the step of 1860. The last one starts at 4320 + 5
// * 1860 = 13620 and ends at 15420, which is kWidth.
int amountLeft(int i) { return 4320 + i * 1860; }

} // namespace trial_balance_layout


rpt試算表::rpt試算表(const PrintRequest& request) : Layout(QStringLiteral("rpt試算表"), QStringLiteral("試算表"))
{
    auto& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    AddLedgerHeading(*this, h, {trial_balance_layout::kWidth, 5900, 12400, QStringLiteral("試 算 表")}, m_page, MakeLedgerRange(request.rptDateFrom, request.rptDateTo));
    h.addLabel(QStringLiteral("Label2"), 0, 1900, 1200, 300, QStringLiteral("會計科目")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(QStringLiteral("Label3"), 1260, 1900, 3000, 300, QStringLiteral("科　目　名　稱")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < 6; ++i)
        h.addLabel(QStringLiteral("Label") + QString::number(4 + i), trial_balance_layout::amountLeft(i), 1900, 1800, 300, QString::fromUtf8(trial_balance_layout::kCaptions[i]))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(QStringLiteral("Line2"), 0, 2230, trial_balance_layout::kWidth, 2230);

    auto& d = detail();
    d.height = 360;
    d.addField(QStringLiteral("txt會計科目"), 0, 30, 1200, 300, QStringLiteral("會計科目"));
    d.addField(QStringLiteral("txt科目名稱"), 1260, 30, 3000, 300, QStringLiteral("科目名稱"));
    for (int i = 0; i < 6; ++i)
        d.addField(QStringLiteral("txt") + QString::fromUtf8(trial_balance_layout::kAmounts[i]), trial_balance_layout::amountLeft(i), 30, 1800, 300, QString::fromUtf8(trial_balance_layout::kAmounts[i])).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        for (const char* a : trial_balance_layout::kAmounts) {
            report::Control& f = control(QStringLiteral("txt") + QString::fromUtf8(a));
            f.text = LedgerAmountText(db::jetVal(f.value));
        }
    };

    auto& f = groupFooter(1);
    f.height = 480;
    f.addLine(QStringLiteral("Line3"), 0, 30, trial_balance_layout::kWidth, 30);
    f.addLabel(QStringLiteral("Label20"), 1260, 100, 1800, 300, QStringLiteral("合　　計："));
    for (int i = 0; i < 6; ++i)
        f.addField(QStringLiteral("txt") + QString::fromUtf8(trial_balance_layout::kAmounts[i]) + QStringLiteral("合計"), trial_balance_layout::amountLeft(i), 100, 1800, 300, QString::fromUtf8(trial_balance_layout::kAmounts[i]))
            .setSummary(report::SummaryFunc::Sum)
            .setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(QStringLiteral("Line4"), 0, 440, trial_balance_layout::kWidth, 440);
    // Every total stands on its own sum; none is derived from the others.
    f.onFormat = [this] {
        for (const char* a : trial_balance_layout::kAmounts) {
            report::Control& t = control(QStringLiteral("txt") + QString::fromUtf8(a) + QStringLiteral("合計"));
            t.text = LedgerAmountText(db::jetVal(t.value));
        }
    };

    const LedgerStatement st = TrialBalanceStatement(LedgerRangeOf(request));
    setQuery(st.sql, st.params);
}

void rpt試算表::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(600, 400, 400, 600);
    m_page = 0;
}

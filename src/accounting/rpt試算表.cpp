#include "accounting/rpt試算表.h"
#include "accounting/LedgerFormat.h"
#include "accounting/Ledgers.h"
#include "common/core/globals.h"

namespace trial_balance_layout {

constexpr int kWidth = 15420;
const char* const kAmounts[] = {"期初借方", "期初貸方", "本期借方", "本期貸方", "期末借方", "期末貸方"};
const char* const kCaptions[] = {"期初借方金額", "期初貸方金額", "本期借方金額", "本期貸方金額", "期末借方金額", "期末貸方金額"};
int amountLeft(int i) { return 4320 + i * 1860; }

} // namespace trial_balance_layout


rpt試算表::rpt試算表() : Layout(LG("rpt試算表"), LG("試算表"))
{
    auto& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 2280;
    h.addField(LG("txt公司名稱"), 0, 0, trial_balance_layout::kWidth, 480).setFont(LG("標楷體"), 18, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(LG("Label1"), 5900, 540, 3600, 450, LG("試 算 表")).setFont(LG("標楷體"), 16, true).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(LG("Label19"), 12400, 1080, 1300, 300, LG("頁　　次："));
    h.addField(LG("txt頁次"), 13700, 1080, 900, 300);
    h.addLabel(LG("Label10"), 0, 1440, 1300, 300, LG("傳票日期："));
    h.addField(LG("txt日期_起"), 1300, 1440, 1100, 300);
    h.addLabel(LG("Label15"), 2400, 1440, 300, 300, LG("～"));
    h.addField(LG("txt日期_末"), 2700, 1440, 1100, 300);
    h.addLabel(LG("Label9"), 12400, 1440, 1300, 300, LG("印表日期："));
    h.addField(LG("txt印表日期"), 13700, 1440, 1300, 300);
    h.addLine(LG("Line1"), 0, 1830, trial_balance_layout::kWidth, 1830, 2);
    h.addLabel(LG("Label2"), 0, 1900, 1200, 300, LG("會計科目")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLabel(LG("Label3"), 1260, 1900, 3000, 300, LG("科　目　名　稱")).setAlign(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < 6; ++i)
        h.addLabel(LG("Label") + QString::number(4 + i), trial_balance_layout::amountLeft(i), 1900, 1800, 300, LG(trial_balance_layout::kCaptions[i]))
            .setAlign(Qt::AlignHCenter | Qt::AlignTop);
    h.addLine(LG("Line2"), 0, 2230, trial_balance_layout::kWidth, 2230);
    h.onFormat = [this] {
        ++m_page;
        const LedgerRange r = MakeLedgerRange(gRptDateFrom, gRptDateTo);
        control(LG("txt公司名稱")).text = gCompanyName;
        control(LG("txt日期_起")).text = LedgerDateText(r.dateFrom);
        control(LG("txt日期_末")).text = LedgerDateText(r.dateTo);
        control(LG("txt印表日期")).text = TodayRocDateSlashed();
        control(LG("txt頁次")).text = QString::number(m_page);
    };

    auto& d = detail();
    d.height = 360;
    d.addField(LG("txt會計科目"), 0, 30, 1200, 300, LG("會計科目"));
    d.addField(LG("txt科目名稱"), 1260, 30, 3000, 300, LG("科目名稱"));
    for (int i = 0; i < 6; ++i)
        d.addField(LG("txt") + LG(trial_balance_layout::kAmounts[i]), trial_balance_layout::amountLeft(i), 30, 1800, 300, LG(trial_balance_layout::kAmounts[i])).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.onFormat = [this] {
        for (const char* a : trial_balance_layout::kAmounts) {
            report::Control& f = control(LG("txt") + LG(a));
            f.text = LedgerAmountText(db::jetVal(f.value));
        }
    };

    auto& f = groupFooter(1);
    f.height = 480;
    f.addLine(LG("Line3"), 0, 30, trial_balance_layout::kWidth, 30);
    f.addLabel(LG("Label20"), 1260, 100, 1800, 300, LG("合　　計："));
    for (int i = 0; i < 6; ++i)
        f.addField(LG("txt") + LG(trial_balance_layout::kAmounts[i]) + LG("合計"), trial_balance_layout::amountLeft(i), 100, 1800, 300, LG(trial_balance_layout::kAmounts[i]))
            .setSummary(report::SummaryFunc::Sum)
            .setAlign(Qt::AlignRight | Qt::AlignTop);
    f.addLine(LG("Line4"), 0, 440, trial_balance_layout::kWidth, 440);
    f.onFormat = [this] {
        for (const char* a : trial_balance_layout::kAmounts) {
            report::Control& t = control(LG("txt") + LG(a) + LG("合計"));
            t.text = LedgerAmountText(db::jetVal(t.value));
        }
    };

    const LedgerStatement st = TrialBalanceStatement(MakeLedgerRange(gRptDateFrom, gRptDateTo, gRptFrom, gRptTo));
    setQuery(st.sql, st.params);
}

void rpt試算表::reportStart()
{
    pageSetup().orientation = report::Orientation::Landscape;
    pageSetup().setMargins(600, 400, 400, 600);
    m_page = 0;
}

// The payables dialogs: the monthly payment summary and the payables aging.
#include "finance/AgingLayouts.h"
#include "finance/MonthlyBillingLayouts.h"
#include "finance/Receivables.h"
#include "finance/frm應付帳齡分析.h"
#include "finance/frm每月付款總表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Asks for a single row to learn whether the summary has anything to print. The order passed here
// is irrelevant, so the answer serves both layouts.
bool hasMonthlyRows(db::Connection& c, const PayablesFilter& f)
{
    const PartyListingStatement st = MonthlyPaymentsStatement(f, false);
    return !c.query(st.sql + Utf8(" LIMIT 1"), st.params).empty();
}

} // namespace

frm每月付款總表::frm每月付款總表() : PayablesDialog(Utf8("frm每月付款總表"), Utf8("每月付款總表"))
{
    chk依廠商跳頁 = new QCheckBox(Utf8("依廠商跳頁"), this);
    chk依廠商跳頁->setObjectName(Utf8("chk依廠商跳頁"));
    conditions()->addWidget(chk依廠商跳頁, 2, 1);
}

// Nothing runs unless the months pass their check. The filter and the check box are read once, so
// the row check and the layout work from the same conditions.
void frm每月付款總表::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    const bool byVendor = chk依廠商跳頁->isChecked();
    runReport(
        preview, [&f](db::Connection& c) { return hasMonthlyRows(c, f); },
        [&f, byVendor]() -> std::unique_ptr<report::Layout> {
            if (byVendor) return std::make_unique<rpt每月付款總表1>(f);
            return std::make_unique<rpt每月付款總表>(f.from, f.to, f.vendor);
        });
}

// The index of a radio button carries its meaning: 0 sorts by month, 1 by vendor. print() reads
// only button 1, so the captions must keep this order.
frm應付帳齡分析::frm應付帳齡分析() : PayablesDialog(Utf8("frm應付帳齡分析"), Utf8("應付帳齡分析"))
{
    conditions()->addWidget(new QLabel(Utf8("排序方式:"), this), 2, 0);
    auto* order = new QHBoxLayout;
    const char* captions[] = {"依年月排序", "依廠商排序"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇[i] = new QRadioButton(Utf8(captions[i]), this);
        sopt選擇[i]->setObjectName(Utf8("sopt選擇(%1)").arg(i));
        order->addWidget(sopt選擇[i]);
    }
    sopt選擇[1]->setChecked(true);
    order->addStretch(1);
    conditions()->addLayout(order, 2, 1);
}

void frm應付帳齡分析::firstActivation()
{
    // The base class goes first, so that the start month set here is the one that stays. A today
    // of 1130515 gives 11301.
    PayablesDialog::firstActivation();
    txt年月_起->setText(TodayRocDate().left(3) + Utf8("01"));   // January of this year
    txt年月_起->selectAll();
}

void frm應付帳齡分析::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    const bool byVendor = sopt選擇[1]->isChecked();
    // The layout is handed the rows read here, in the order chosen.
    db::Rows rows;
    // The first callback fills rows and the second passes them on, so the check must run before
    // the layout is made. Both hold references to locals of print(), so neither may be called
    // after it returns.
    runReport(
        preview,
        [&f, &rows, byVendor](db::Connection& c) {
            const ReceivableStatement st = PayableAgingStatement({f.vendor, f.from, f.to, byVendor});
            rows = c.query(st.sql, st.params);
            return !rows.empty();
        },
        [&f, &rows, byVendor]() -> std::unique_ptr<report::Layout> {
            const QString to = f.to.isEmpty() ? Utf8("9999999") : f.to;   // the open end the heading shows
            if (byVendor) return std::make_unique<rpt應付帳齡分析1>(rows, f.from, to);
            return std::make_unique<rpt應付帳齡分析>(rows, f.from, to);
        });
}

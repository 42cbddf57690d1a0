// The payables dialogs: frm廠商應付明細, frm每月付款總表 and frm應付帳齡分析.
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/frm廠商應付明細.h"
#include "finance/frm應付帳齡分析.h"
#include "finance/frm每月付款總表.h"
#include "report/LayoutRegistry.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString pd(const char* s) { return QString::fromUtf8(s); }

bool hasMonthlyRows(db::Connection& c, const PayablesFilter& f)
{
    const PartyListingStatement st = MonthlyPaymentsStatement(f, false);
    return !c.query(st.sql + pd(" LIMIT 1"), st.params).empty();
}

// Another area's layout over 每月付款, or "此功能尚未提供" (as a tile without its window) when it is not there.
std::unique_ptr<report::Layout> requestLayout(const QString& name, const PayablesFilter& f, QWidget* w)
{
    std::unique_ptr<report::Layout> layout = report::createLayout(name, MonthlyPaymentsRequest(f));
    if (!layout) msg::info(pd("此功能尚未提供"), msg::kInfo, w);
    return layout;
}

} // namespace

frm每月付款總表::frm每月付款總表() : PayablesDialog(pd("frm每月付款總表"), pd("每月付款總表"))
{
    chk依廠商跳頁 = new QCheckBox(pd("依廠商跳頁"), this);
    chk依廠商跳頁->setObjectName(pd("chk依廠商跳頁"));
    conditions()->addWidget(chk依廠商跳頁, 2, 1);
}

void frm每月付款總表::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    const bool byVendor = chk依廠商跳頁->isChecked();
    runReport(
        preview, [&f](db::Connection& c) { return hasMonthlyRows(c, f); },
        [this, &f, byVendor]() -> std::unique_ptr<report::Layout> {
            if (byVendor) return std::make_unique<rpt每月付款總表1>(f);
            return requestLayout(pd("rpt每月付款總表"), f, this);
        });
}

frm應付帳齡分析::frm應付帳齡分析() : PayablesDialog(pd("frm應付帳齡分析"), pd("應付帳齡分析"))
{
    conditions()->addWidget(new QLabel(pd("排序方式:"), this), 2, 0);
    auto* order = new QHBoxLayout;
    const char* captions[] = {"依年月排序", "依廠商排序"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇[i] = new QRadioButton(pd(captions[i]), this);
        sopt選擇[i]->setObjectName(pd("sopt選擇(%1)").arg(i));
        order->addWidget(sopt選擇[i]);
    }
    sopt選擇[1]->setChecked(true);
    order->addStretch(1);
    conditions()->addLayout(order, 2, 1);
}

void frm應付帳齡分析::firstActivation()
{
    PayablesDialog::firstActivation();
    txt年月_起->setText(TodayRocDate().left(3) + pd("01"));   // January of this year
    txt年月_起->selectAll();
}

void frm應付帳齡分析::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    const bool byVendor = sopt選擇[1]->isChecked();
    // By vendor the layout is handed the rows read here, in the same order.
    db::Rows rows;
    runReport(
        preview,
        [&f, &rows, byVendor](db::Connection& c) {
            const PartyListingStatement st = MonthlyPaymentsStatement(f, byVendor);
            rows = c.query(st.sql, st.params);
            return !rows.empty();
        },
        [this, &f, &rows, byVendor]() {
            std::unique_ptr<report::Layout> layout =
                requestLayout(byVendor ? pd("rpt應付帳齡分析1") : pd("rpt應付帳齡分析"), f, this);
            if (layout && byVendor) layout->取得欲列印陣列資料(ToRecordArray(rows), rows.columns());
            return layout;
        });
}

frm廠商應付明細::frm廠商應付明細() : PayablesDialog(pd("frm廠商應付明細"), pd("廠商應付明細")) {}

void frm廠商應付明細::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    runReport(
        preview,
        [&f](db::Connection& c) {
            const PartyListingStatement st = VendorPayablesStatement(f, false);
            return !c.query(st.sql + pd(" LIMIT 1"), st.params).empty();
        },
        [&f] { return std::make_unique<rpt廠商應付明細>(f); });
}

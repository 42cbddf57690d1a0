// The payable summary dialogs: frm每月付款總表 and frm應付帳齡分析. Both take a payment-month range
// and a vendor text the vendor lookup fills with a short name.
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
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

// The month range row and the vendor row with its lookup button.
void addMonthsAndVendor(QWidget* w, QGridLayout* g, QLineEdit* from, QLineEdit* to, QLineEdit* vendor, QPushButton* lookup)
{
    g->addWidget(new QLabel(pd("付款年月:"), w), 0, 0);
    auto* months = new QHBoxLayout;
    months->addWidget(from);
    months->addWidget(new QLabel(pd("～"), w));
    months->addWidget(to);
    months->addStretch(1);
    g->addLayout(months, 0, 1);
    g->addWidget(new QLabel(pd("廠商名稱:"), w), 1, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(vendor, 1);
    row->addWidget(lookup);
    g->addLayout(row, 1, 1);
    QObject::connect(lookup, &QPushButton::clicked, w, [w, vendor] {
        if (const auto chosen = RunLookup(pd("frm廠商輔助視窗_有帳"), vendor->text().trimmed(), w)) {
            vendor->setText(chosen->name().trimmed());
            vendor->setFocus(Qt::OtherFocusReason);
        }
    });
    QWidget::setTabOrder(from, to);
    QWidget::setTabOrder(to, vendor);
}

bool hasMonthlyRows(db::Connection& c, const MonthlyPaymentsFilter& f)
{
    const PartyListingStatement st = MonthlyPaymentsStatement(f, false);
    return !c.query(st.sql + pd(" LIMIT 1"), st.params).empty();
}

// Another area's layout over 每月付款, or "此功能尚未提供" (as a tile without its window) when it is not there.
std::unique_ptr<report::Layout> requestLayout(const QString& name, const MonthlyPaymentsFilter& f, QWidget* w)
{
    std::unique_ptr<report::Layout> layout = report::createLayout(name, MonthlyPaymentsRequest(f));
    if (!layout) msg::info(pd("此功能尚未提供"), msg::kInfo, w);
    return layout;
}

} // namespace

frm每月付款總表::frm每月付款總表() : ListingDialog(pd("frm每月付款總表"), pd("每月付款總表"))
{
    txt年月_起 = addBox("txt年月_起", 5, false, 7);
    txt年月_末 = addBox("txt年月_末", 5, false, 7);
    txt廠商代號 = addBox("txt廠商代號", 20, true);
    addMonthsAndVendor(this, conditions(), txt年月_起, txt年月_末, txt廠商代號, addButton("scmd廠商代號", pd("...")));
    chk依廠商跳頁 = new QCheckBox(pd("依廠商跳頁"), this);
    chk依廠商跳頁->setObjectName(pd("chk依廠商跳頁"));
    conditions()->addWidget(chk依廠商跳頁, 2, 1);
}

void frm每月付款總表::firstActivation()
{
    txt年月_起->setText(TodayRocDate().left(5));
    txt年月_末->setText(txt年月_起->text());
    txt廠商代號->clear();
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

MonthlyPaymentsFilter frm每月付款總表::filter() const
{
    return {txt年月_起->text().trimmed(), txt年月_末->text().trimmed(), txt廠商代號->text().trimmed()};
}

void frm每月付款總表::print(bool preview)
{
    if (!checkRange(txt年月_起, txt年月_末, 5, pd("「付款年月」輸入錯誤!"))) return;
    const MonthlyPaymentsFilter f = filter();
    const bool byVendor = chk依廠商跳頁->isChecked();
    runReport(
        preview, [&f](db::Connection& c) { return hasMonthlyRows(c, f); },
        [this, &f, byVendor]() -> std::unique_ptr<report::Layout> {
            if (byVendor) return std::make_unique<rpt每月付款總表1>(f);
            return requestLayout(pd("rpt每月付款總表"), f, this);
        });
}

frm應付帳齡分析::frm應付帳齡分析() : ListingDialog(pd("frm應付帳齡分析"), pd("應付帳齡分析"))
{
    txt年月_起 = addBox("txt年月_起", 5, false, 7);
    txt年月_末 = addBox("txt年月_末", 5, false, 7);
    txt廠商代號 = addBox("txt廠商代號", 20, true);
    addMonthsAndVendor(this, conditions(), txt年月_起, txt年月_末, txt廠商代號, addButton("scmd廠商代號", pd("...")));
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
    txt年月_起->setText(TodayRocDate().left(3) + pd("01"));
    txt年月_末->setText(TodayRocDate().left(5));
    txt廠商代號->clear();
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

MonthlyPaymentsFilter frm應付帳齡分析::filter() const
{
    return {txt年月_起->text().trimmed(), txt年月_末->text().trimmed(), txt廠商代號->text().trimmed()};
}

void frm應付帳齡分析::print(bool preview)
{
    if (!checkRange(txt年月_起, txt年月_末, 5, pd("「付款年月」輸入錯誤!"))) return;
    const MonthlyPaymentsFilter f = filter();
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

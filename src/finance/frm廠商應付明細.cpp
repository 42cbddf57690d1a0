#include "finance/frm廠商應付明細.h"
#include "common/LookupWindow.h"
#include "common/core/RocDate.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString vd(const char* s) { return QString::fromUtf8(s); }
} // namespace

frm廠商應付明細::frm廠商應付明細() : ListingDialog(vd("frm廠商應付明細"), vd("廠商應付明細"))
{
    QGridLayout* g = conditions();
    txt年月_起 = addBox("txt年月_起", 5, false, 7);
    txt年月_末 = addBox("txt年月_末", 5, false, 7);
    txt廠商代號 = addBox("txt廠商代號", 20, true);
    g->addWidget(new QLabel(vd("付款年月:"), this), 0, 0);
    auto* months = new QHBoxLayout;
    months->addWidget(txt年月_起);
    months->addWidget(new QLabel(vd("～"), this));
    months->addWidget(txt年月_末);
    months->addStretch(1);
    g->addLayout(months, 0, 1);
    g->addWidget(new QLabel(vd("廠商名稱:"), this), 1, 0);
    QPushButton* lookup = addButton("scmd廠商代號", vd("..."));
    auto* vendor = new QHBoxLayout;
    vendor->addWidget(txt廠商代號, 1);
    vendor->addWidget(lookup);
    g->addLayout(vendor, 1, 1);
    connect(lookup, &QPushButton::clicked, this, [this] {
        if (const auto chosen = RunLookup(vd("frm廠商輔助視窗_有帳"), txt廠商代號->text().trimmed(), this)) {
            txt廠商代號->setText(chosen->name().trimmed());
            txt廠商代號->setFocus(Qt::OtherFocusReason);
        }
    });
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt廠商代號);
}

void frm廠商應付明細::firstActivation()
{
    txt年月_起->setText(TodayRocDate().left(5));
    txt年月_末->setText(txt年月_起->text());
    txt廠商代號->clear();
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

VendorPayablesFilter frm廠商應付明細::filter() const
{
    return {txt年月_起->text().trimmed(), txt年月_末->text().trimmed(), txt廠商代號->text().trimmed()};
}

void frm廠商應付明細::print(bool preview)
{
    if (!checkRange(txt年月_起, txt年月_末, 5, vd("「付款年月」輸入錯誤!"))) return;
    const VendorPayablesFilter f = filter();
    runReport(
        preview,
        [&f](db::Connection& c) {
            const PartyListingStatement st = VendorPayablesStatement(f, false);
            return !c.query(st.sql + vd(" LIMIT 1"), st.params).empty();
        },
        [&f] { return std::make_unique<rpt廠商應付明細>(f); });
}

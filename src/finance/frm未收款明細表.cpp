/*
 * Lists unpaid receivables by billing month or by sales date. The two radio buttons decide which
 * pair of boxes counts: print() checks only that pair and filter() reads only that pair, so the
 * two must keep making the same choice. The resulting filter feeds both the test for rows and the
 * layout.
 */
#include "finance/frm未收款明細表.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frm未收款明細表::frm未收款明細表() : ListingDialog(Utf8("frm未收款明細表"), Utf8("未收款明細表"))
{
    QGridLayout* g = conditions();
    const char* captions[] = {"請款年月:", "銷貨日期:"};
    for (int i = 0; i < 2; ++i) {
        // Both buttons end up under one parent, so Qt keeps them exclusive without a button group.
        sopt日期[i] = new QRadioButton(Utf8(captions[i]), this);
        sopt日期[i]->setObjectName(Utf8("sopt日期(%1)").arg(i));
        g->addWidget(sopt日期[i], i, 0);
    }
    sopt日期[0]->setChecked(true);
    txt年月_起 = addBox("txt年月_起", 5, false, 7);
    txt年月_末 = addBox("txt年月_末", 5, false, 7);
    txt日期_起 = addBox("txt日期_起", 7, false, 7);
    txt日期_末 = addBox("txt日期_末", 7, false, 7);
    txt銷貨單號_起 = addBox("txt銷貨單號_起", 10, true);
    txt銷貨單號_末 = addBox("txt銷貨單號_末", 10, true);
    txt客戶代號 = addBox("txt客戶代號", 20, true);
    addRange(0, txt年月_起, txt年月_末);
    addRange(1, txt日期_起, txt日期_末);
    g->addWidget(new QLabel(Utf8("銷貨單號:"), this), 2, 0);
    addRange(2, txt銷貨單號_起, txt銷貨單號_末);
    g->addWidget(new QLabel(Utf8("客　　戶:"), this), 3, 0);
    addPartyBox(3, txt客戶代號, "scmd客戶代號", Utf8("frm客戶輔助視窗_有帳"));
    chk列印明細 = new QCheckBox(Utf8("列印銷貨明細"), this);
    chk列印明細->setObjectName(Utf8("chk列印明細"));
    chk列印 = new QCheckBox(Utf8("未收金額 = 0 要列印"), this);
    chk列印->setObjectName(Utf8("chk列印"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chk列印明細);
    checks->addWidget(chk列印);
    checks->addStretch(1);
    g->addLayout(checks, 4, 1);
    // Uses clicked, which setChecked does not emit, so the default choice made above moves no
    // focus.
    connect(sopt日期[0], &QRadioButton::clicked, this, [this] { txt年月_起->setFocus(Qt::OtherFocusReason); });
    connect(sopt日期[1], &QRadioButton::clicked, this, [this] { txt日期_起->setFocus(Qt::OtherFocusReason); });
    setTabOrder(sopt日期[0], txt年月_起);
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, sopt日期[1]);
    setTabOrder(sopt日期[1], txt日期_起);
    setTabOrder(txt日期_起, txt日期_末);
    setTabOrder(txt日期_末, txt銷貨單號_起);
    setTabOrder(txt銷貨單號_起, txt銷貨單號_末);
    setTabOrder(txt銷貨單號_末, txt客戶代號);
    // The button is found by the name given to addPartyBox, so this has to come after that call.
    setTabOrder(findChild<QPushButton*>(Utf8("scmd客戶代號")), chk列印明細);
    setTabOrder(chk列印明細, chk列印);
    previewFirstAfter(chk列印);
}

void frm未收款明細表::firstActivation()
{
    txt年月_起->setText(TodayRocDate().left(5));
    txt年月_末->setText(txt年月_起->text());
    // Both pairs are filled, so switching the radio button gives a usable range at once. If today
    // is 1130615, this one starts at 1130601.
    txt日期_起->setText(TodayRocDate().left(5) + Utf8("01"));
    txt日期_末->setText(MonthEndRocDate());
    // Ten z's fill the box's length and sort after digits and plain letters in character code
    // order, giving a high upper bound.
    txt銷貨單號_末->setText(QString(10, QLatin1Char('z')));
    txt年月_起->setFocus(Qt::OtherFocusReason);
    txt年月_起->selectAll();
}

UnpaidListingFilter frm未收款明細表::filter() const
{
    UnpaidListingFilter f;
    f.bySalesDate = sopt日期[1]->isChecked();
    // The pair not chosen is ignored even though it holds text: with sales dates selected, 11306
    // in the month boxes has no effect.
    f.from = (f.bySalesDate ? txt日期_起 : txt年月_起)->text().trimmed();
    f.to = (f.bySalesDate ? txt日期_末 : txt年月_末)->text().trimmed();
    f.customer = txt客戶代號->text().trimmed();
    f.numberFrom = txt銷貨單號_起->text().trimmed();
    f.numberTo = txt銷貨單號_末->text().trimmed();
    return f;
}

void frm未收款明細表::print(bool preview)
{
    const bool bySalesDate = sopt日期[1]->isChecked();
    const bool good = bySalesDate ? checkRange(txt日期_起, txt日期_末, 7, Utf8("「銷貨日期」日期輸入錯誤!"))
                                  : checkRange(txt年月_起, txt年月_末, 5, Utf8("「請款年月」日期輸入錯誤!"));
    if (!good) return;
    const UnpaidListingFilter f = filter();
    // f is borrowed by both lambdas and must stay alive until runReport has finished with them.
    runReport(
        preview,
        [&f](db::Connection& c) {
            const PartyListingStatement st = UnpaidListingStatement(f);
            // One row is enough to know that there is something to print; the statement text must
            // be able to take a LIMIT at its end.
            return !c.query(st.sql + Utf8(" LIMIT 1"), st.params).empty();
        },
        [&f] { return std::make_unique<rpt未收款明細表1>(f); });
}

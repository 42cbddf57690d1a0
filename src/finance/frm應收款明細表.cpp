/*
 * Prints the receivable detail for a range of billing months and a customer text. A print button
 * checks the months, packs the boxes into one MonthlyBillingRequest, tests that its statement
 * finds rows and gives the same request to MonthlyBillingLayout, so both work from identical
 * conditions.
 */
#include "finance/frm應收款明細表.h"
#include "common/FirstActivation.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "finance/ListingChecks.h"
#include "finance/MonthlyBillingLayouts.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

frm應收款明細表::frm應收款明細表(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Runs after the constructor has set the box pointers. If today is 1130615, both months become
    // 11306.
    new FirstActivation(this, [this] {
        txt年月_起->setText(TodayRocDate().left(5));
        txt年月_末->setText(TodayRocDate().left(5));
        txt客戶代號->clear();
        txt年月_起->setFocus(Qt::OtherFocusReason);
        txt年月_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, Utf8("frm應收款明細表"), Utf8("應收帳齡明細表"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    // Sets both box pointers, so the padding, object names and tab order below can only follow it.
    AddDateRange(grid, 0, Utf8("請款年月:"), txt年月_起, txt年月_末, 5);
    // A short month keeps what was typed until it is printed.
    for (QLineEdit* box : {txt年月_起, txt年月_末}) InstallZeroPad(box, -1);
    txt年月_起->setObjectName(Utf8("txt年月_起"));
    txt年月_末->setObjectName(Utf8("txt年月_末"));
    txt客戶代號 = AddLookupFilter(grid, 1, Utf8("客戶名稱:"), Utf8("txt客戶代號"), 20, Utf8("scmd客戶代號"), Utf8("..."),
                                  Utf8("frm客戶輔助視窗"));
    InstallUpperCase(txt客戶代號);
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt客戶代號);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { PrintReceivableAgingDetail(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { PrintReceivableAgingDetail(false); });
    FinishPrintWindow(*this, {460, 200});
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
}

void frm應收款明細表::PrintReceivableAgingDetail(bool preview)
{
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    if (!CheckDateBoxes(txt年月_起, txt年月_末, 5, true, Utf8("「請款年月」輸入錯誤!"), this)) return;
    // The braces fill the request by position, so reordering the members of MonthlyBillingRequest
    // would silently change what is asked for.
    const MonthlyBillingRequest r{txt年月_起->text().trimmed(), txt年月_末->text().trimmed(), txt客戶代號->text().trimmed(), false, 4};
    try {
        // An empty result ends the request before a layout is built; an exception from the test or
        // the layout is reported below.
        if (!ListingHasRows(MonthlyBillingStatement(r), this)) return;
        MonthlyBillingLayout layout(r);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}

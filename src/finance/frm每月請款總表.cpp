/*
 * Collects a month range, a name text and two choices, and prints one of four monthly billing
 * layouts from them. The report choice gives the single text box its meaning, customer or
 * salesman, and with it the label, the page-break caption and the lookup that fills it. A print
 * button goes through print, which checks the months, to PrintMonthlyBillingSummary, which reads
 * the controls into one request, tests it for rows and runs the layout. The controls themselves
 * hold all the state; nothing is kept between two runs.
 */
#include "finance/frm每月請款總表.h"
#include "common/FirstActivation.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/PrintWindow.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "finance/ListingChecks.h"
#include "finance/MonthlyBillingLayouts.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frm每月請款總表::frm每月請款總表(QWidget* parent) : QWidget(parent, Qt::Window)
{
    new FirstActivation(this, [this] {
        // Year and month are the first five characters, so 1130715 puts 11307 into both boxes and
        // the range starts as the current month.
        txt年月_起->setText(TodayRocDate().left(5));
        txt年月_末->setText(TodayRocDate().left(5));
        txt客戶代號->clear();
        // Only the value "1" selects the second method; with any other the constructor's choice of
        // the first one stands. This works on the button while its panel is hidden, so the setting
        // counts even if the user never opens the options.
        if (login().switches.billTotalByMultiply == Utf8("1")) sopt合計算法[1]->setChecked(true);
        txt年月_起->setFocus(Qt::OtherFocusReason);
        txt年月_起->selectAll();
    });
    const PrintWindow pw = BuildPrintWindow(*this, Utf8("frm每月請款總表"), Utf8("每月請款總表"),
                                            {{"ssc預覽列印", "預覽列印"}, {"ssc列印", "列印"}, {"ssc回前畫面_列印", "離　　開"}});
    auto* grid = new QGridLayout(pw.frame);
    auto* choice = new QGroupBox(Utf8("選擇報表"), pw.frame);
    auto* choiceRow = new QHBoxLayout(choice);
    auto* choiceGroup = new QButtonGroup(this);
    const char* reports[2] = {"每月請款總表", "業務員每月總表"};
    for (int i = 0; i < 2; ++i) {
        sopt選擇報表[i] = new QRadioButton(Utf8(reports[i]), choice);
        sopt選擇報表[i]->setObjectName(Utf8("sopt選擇報表(%1)").arg(i));
        choiceGroup->addButton(sopt選擇報表[i]);
        choiceRow->addWidget(sopt選擇報表[i]);
        // The signal is clicked and not toggled on purpose to the order here: setChecked below
        // does not emit clicked, so chooseReport cannot run while the label and the boxes it
        // writes to are still null.
        connect(sopt選擇報表[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    choiceRow->addStretch(1);
    sopt選擇報表[0]->setChecked(true);
    grid->addWidget(choice, 0, 0, 1, 5);
    AddDateRange(grid, 1, Utf8("請款年月:"), txt年月_起, txt年月_末, 5);
    // A short month keeps what was typed until it is printed.
    for (QLineEdit* box : {txt年月_起, txt年月_末}) InstallZeroPad(box, -1);
    txt年月_起->setObjectName(Utf8("txt年月_起"));
    txt年月_末->setObjectName(Utf8("txt年月_末"));
    lbl客戶 = new QLabel(Utf8("客戶名稱:"), pw.frame);
    lbl客戶->setObjectName(Utf8("lbl客戶"));
    txt客戶代號 = new QLineEdit(pw.frame);
    txt客戶代號->setObjectName(Utf8("txt客戶代號"));
    txt客戶代號->setMaxLength(20);
    InstallSelectAllOnFocus(txt客戶代號);
    InstallUpperCase(txt客戶代號);
    auto* lookup = new QPushButton(Utf8("..."), pw.frame);
    lookup->setObjectName(Utf8("scmd客戶代號"));
    lookup->setAutoDefault(false);
    connect(lookup, &QPushButton::clicked, this, [this] { pickFilter(); });
    grid->addWidget(lbl客戶, 2, 0);
    grid->addWidget(txt客戶代號, 2, 1, 1, 3);
    grid->addWidget(lookup, 2, 4);
    chk依客戶跳頁 = new QCheckBox(Utf8("依客戶跳頁"), pw.frame);
    chk依客戶跳頁->setObjectName(Utf8("chk依客戶跳頁"));
    schk選項 = new QCheckBox(Utf8("選項:"), pw.frame);
    schk選項->setObjectName(Utf8("schk選項"));
    m_methodPanel = new QWidget(pw.frame);
    m_methodPanel->setObjectName(Utf8("Picture2(1)"));
    auto* methodRow = new QHBoxLayout(m_methodPanel);
    methodRow->setContentsMargins(0, 0, 0, 0);
    methodRow->addWidget(new QLabel(Utf8("合計算法:"), m_methodPanel));
    auto* methodGroup = new QButtonGroup(this);
    const char* methods[2] = {"用＋", "用＊"};
    for (int i = 0; i < 2; ++i) {
        sopt合計算法[i] = new QRadioButton(Utf8(methods[i]), m_methodPanel);
        sopt合計算法[i]->setObjectName(Utf8("sopt合計算法(%1)").arg(i));
        methodGroup->addButton(sopt合計算法[i]);
        methodRow->addWidget(sopt合計算法[i]);
    }
    methodRow->addStretch(1);
    sopt合計算法[0]->setChecked(true);
    m_methodPanel->setVisible(false);
    // Closing the options only hides the panel. The method chosen there stays checked and is still
    // used for printing.
    connect(schk選項, &QCheckBox::toggled, m_methodPanel, &QWidget::setVisible);
    grid->addWidget(chk依客戶跳頁, 3, 0, 1, 2);
    grid->addWidget(schk選項, 4, 0);
    grid->addWidget(m_methodPanel, 4, 1, 1, 4);
    setTabOrder(txt年月_起, txt年月_末);
    setTabOrder(txt年月_末, txt客戶代號);
    connect(pw.button("ssc預覽列印"), &QPushButton::clicked, this, [this] { print(true); });
    connect(pw.button("ssc列印"), &QPushButton::clicked, this, [this] { print(false); });
    FinishPrintWindow(*this, {480, 320});
    CaptionExitButton(*this, QStringLiteral("離開(ESC)"));
}

void frm每月請款總表::chooseReport(int i)
{
    // Index 1 is the salesman report and 0 the customer report, in the order of the captions in
    // the constructor.
    lbl客戶->setText(i == 1 ? Utf8("業 務 員:") : Utf8("客戶名稱:"));
    chk依客戶跳頁->setText(i == 1 ? Utf8("依業務員跳頁") : Utf8("依客戶跳頁"));
    // A customer's name would filter salesmen wrongly and the other way round, so the text goes
    // with the switch. Clicking the report already chosen empties it too.
    txt客戶代號->clear();
}

void frm每月請款總表::pickFilter()
{
    // The lookup follows the report choice at the moment of the click, so one button serves both
    // meanings of the box.
    const QString lookup = sopt選擇報表[1]->isChecked() ? Utf8("frm人員輔助視窗") : Utf8("frm客戶輔助視窗_有帳");
    // What is typed so far is passed to the lookup. Without a choice, or with an empty code, both
    // text and focus stay as they are.
    if (const auto r = RunLookup(lookup, txt客戶代號->text().trimmed(), this); r && !r->code().isEmpty()) {
        txt客戶代號->setText(r->name());
        txt客戶代號->setFocus(Qt::OtherFocusReason);
    }
}

void frm每月請款總表::print(bool preview)
{
    if (!CheckDateBoxes(txt年月_起, txt年月_末, 5, true, Utf8("「請款年月」輸入錯誤!"), this)) return;
    PrintMonthlyBillingSummary(preview);
}

void frm每月請款總表::PrintMonthlyBillingSummary(bool preview)
{
    // Stops a second run while one is in progress; the guard below is released on every way out,
    // including an empty listing and an exception.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    MonthlyBillingRequest r;
    r.monthFrom = txt年月_起->text().trimmed();
    r.monthTo = txt年月_末->text().trimmed();
    r.filter = txt客戶代號->text().trimmed();
    // The two method buttons exclude each other, so the first one unchecked means the second,
    // "用＊".
    r.multiply = !sopt合計算法[0]->isChecked();
    const bool bySalesman = sopt選擇報表[1]->isChecked(), paged = chk依客戶跳頁->isChecked();
    // Salesman adds 2 and a page break adds 1: customers without breaks give 0, customers with
    // breaks 1, salesmen without breaks 2, salesmen with breaks 3.
    r.layout = bySalesman ? (paged ? 3 : 2) : (paged ? 1 : 0);
    try {
        // The row test and the layout take the same request, so every field, the layout number
        // included, has to be set before this line.
        if (!ListingHasRows(MonthlyBillingStatement(r), this)) return;
        MonthlyBillingLayout layout(r);
        if (preview) layout.preview(this);
        else layout.print(this);
    } catch (const std::exception& e) {
        msg::reportError(Utf8("印表錯誤"), e, this);
    }
}

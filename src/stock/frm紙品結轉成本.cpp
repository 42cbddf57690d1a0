/*
 * Takes a period of intake dates and runs the cost carry-forward over it, moving a bar as the
 * products are worked through. The first show fills in a default period; 計 算 then calls the member
 * CarryForwardPurchaseCost, which checks the dates and hands them to the free function of the same
 * name. A refused date or a failed run leaves the dialog open for another try.
 */
#include "stock/frm紙品結轉成本.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "stock/CostCarryForward.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frm紙品結轉成本::frm紙品結轉成本(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm紙品結轉成本"));
    setWindowTitle(QStringLiteral("所有紙品資料結轉成本"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("入庫日期:"), this);
    caption->setObjectName(QStringLiteral("lbl日期"));
    row->addWidget(caption);
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QLineEdit(this);
        m_dates[i]->setObjectName(QStringLiteral("txt日期(%1)").arg(i));
        // Seven characters hold a ROC date: 1130105 is year 113, month 01, day 05.
        m_dates[i]->setMaxLength(7);
        InstallDateField(m_dates[i], 0);
        row->addWidget(m_dates[i]);
        if (i == 0) row->addWidget(new QLabel(QStringLiteral("～"), this));
    }
    layout->addLayout(row);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // With a range of 0 to 0 Qt would show a moving busy sign; 0 of 1 stands empty until the first
    // progress call.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("計 算"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        // Qt makes a dialog's push buttons auto-default, and Enter in a date box could then press
        // one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { CarryForwardPurchaseCost(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: the cancel button and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
}

void frm紙品結轉成本::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come more than once; only the first may set the dates, or a typed period
    // would be overwritten.
    if (m_shown) return;
    m_shown = true;
    CenterForm(this);
    m_dates[0]->setText(RocDateDaysAgo60());
    m_dates[1]->setText(TodayRocDate());
}

void frm紙品結轉成本::CarryForwardPurchaseCost()
{
    // The bar's repaints run events: what is pressed meanwhile must not start, stop or close anything.
    OperationGuard guard(this);
    if (!CheckDateRange(m_dates[0], m_dates[1], QStringLiteral("「入庫日期」日期輸入錯誤!"), this, 7, true)) return;
    CostCarryForwardResult result;
    try {
        // Held inside the try block, so it is gone before either message box opens.
        BusyPointer busy;
        // The bar shows the product in hand, and repaints between products.
        result = ::CarryForwardPurchaseCost(db::conn(), m_dates[0]->text().trimmed(), m_dates[1]->text().trimmed(),
                                            [this](int r, int n) {
                                                // The total n is known only once the run reports it:
                                                // product 10 of 40 puts the bar at a quarter.
                                                m_progress->setRange(0, n);
                                                m_progress->setValue(r);
                                                LetEventsRun();
                                            });
    } catch (const std::exception& e) {
        // Nothing of the run is kept: the bar does not stand at the product it failed on.
        m_progress->setValue(m_progress->minimum());
        msg::reportError(QStringLiteral("計算錯誤"), e, this);
        return;
    }
    // Without a stamp or a parent window, the label keeps its text.
    if (!result.stamp.isEmpty() && parentWidget())
        if (auto* label = parentWidget()->findChild<QLabel*>(QStringLiteral("lbl上次調整日期"))) label->setText(result.stamp);
    msg::info(QStringLiteral("已結轉「%1」筆資料!").arg(result.products), msg::kInfo, this);
    accept();
}

/*
 * Turns one date range into a printed or previewed complaint share report. Both print buttons go
 * through PrintOrPreview, which pads and checks the two date boxes and calls PrintComplaintShare
 * only when both pass. That method reads the shares for the range, stops with a message when there
 * are none, and otherwise builds the report from them. No copy of the range is kept: the boxes are
 * read at the moment of printing.
 */
#include "analysis/frm客訴比重分析.h"
#include "common/DialogKeys.h"
#include "analysis/Complaints.h"
#include "analysis/rpt客訴比重分析.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frm客訴比重分析::frm客訴比重分析(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The callback is set up while the date boxes are still null, so it must not run until the
    // constructor has created them. It keeps year and month, the first five characters of today's
    // date, and appends the day: 1130515 gives 11305, then 1130501.
    new FirstActivation(this, [this] {
        // The current month.
        txt日期_起->setText(TodayRocDate().left(5) + QStringLiteral("01"));
        txt日期_末->setText(MonthEndRocDate());
        txt日期_起->setFocus(Qt::OtherFocusReason);
        txt日期_起->selectAll();
    });
    // Closing destroys the window, so it has to be created with new, and a pointer kept elsewhere
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm客訴比重分析"));
    setWindowTitle(QStringLiteral("客訴比重分析"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = Toolbar1->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    // An action and the tool button that shows it are separate objects, so the name is set on
    // both.
    if (QWidget* w = Toolbar1->widgetForAction(exit)) w->setObjectName(QStringLiteral("exit"));
    outer->addWidget(Toolbar1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(QStringLiteral("條件設定"), this);
    title->setObjectName(QStringLiteral("Label21"));
    body->addWidget(title);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frame條件設定"));
    auto* grid = new QGridLayout(frame);
    auto* caption = new QLabel(QStringLiteral("日       期:"), frame);
    caption->setObjectName(QStringLiteral("lbl銷帳日"));
    txt日期_起 = new QLineEdit(frame);
    txt日期_起->setObjectName(QStringLiteral("txt日期_起"));
    auto* tilde = new QLabel(QStringLiteral("～"), frame);
    tilde->setObjectName(QStringLiteral("lbl1"));
    txt日期_末 = new QLineEdit(frame);
    txt日期_末->setObjectName(QStringLiteral("txt日期_末"));
    for (QLineEdit* d : {txt日期_起, txt日期_末}) {
        d->setMaxLength(7);
        InstallDateField(d);
    }
    grid->addWidget(caption, 0, 0);
    grid->addWidget(txt日期_起, 0, 1);
    grid->addWidget(tilde, 0, 2);
    grid->addWidget(txt日期_末, 0, 3);
    body->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    ssc列印 = new QPushButton(QStringLiteral("列印"), this);
    ssc列印->setObjectName(QStringLiteral("ssc列印"));
    ssc預覽列印 = new QPushButton(QStringLiteral("預覽列印"), this);
    ssc預覽列印->setObjectName(QStringLiteral("ssc預覽列印"));
    ssc回前畫面_列印 = new QPushButton(QStringLiteral("離　　開"), this);
    ssc回前畫面_列印->setObjectName(QStringLiteral("ssc回前畫面_列印"));
    buttons->addStretch(1);
    for (QPushButton* b : {ssc列印, ssc預覽列印, ssc回前畫面_列印}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    body->addLayout(buttons);
    body->addStretch(1);
    outer->addLayout(body);

    connect(ssc列印, &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    connect(ssc預覽列印, &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    connect(ssc回前畫面_列印, &QPushButton::clicked, this, [this] { close(); });
    connect(exit, &QAction::triggered, this, [this] { close(); });

    resize(440, 200);
    new DialogKeys(this);
    // Stays in the constructor, ahead of the first activation, so that it cannot wipe the month
    // filled in there.
    ClearFormInputs(*this);
    CenterForm(this);
}

void frm客訴比重分析::PrintOrPreview(bool preview)
{
    // Message boxes and print dialogs run their own event loop, in which a second click could
    // arrive. The guard lives until this method returns, so it covers the reading and the report
    // as well as the checks.
    if (OperationGuard::isActive(this)) return;
    OperationGuard guard(this);
    // Both dates are padded before either is checked.
    for (QLineEdit* d : {txt日期_起, txt日期_末}) ZeroPadControl(d, 7);
    // CheckRocDate gives 0 for a date it accepts. The start is tested first, and the first refused
    // box gets the focus and ends the run before the database is touched.
    for (QLineEdit* d : {txt日期_起, txt日期_末}) {
        if (CheckRocDate(d->text().trimmed()) != 0) {
            msg::warning(QStringLiteral("「日期」輸入錯誤!"), msg::kError, this);
            d->setFocus(Qt::OtherFocusReason);
            d->selectAll();
            return;
        }
    }
    PrintComplaintShare(preview);
}

void frm客訴比重分析::PrintComplaintShare(bool preview)
{
    try {
        // Declared outside the inner block because the report needs it after that block has ended
        // and taken the busy pointer with it.
        ComplaintShares shares;
        {
            BusyPointer busy;
            db::Connection& c = db::conn();
            shares = ReadComplaintShares(c, txt日期_起->text().trimmed(), txt日期_末->text().trimmed());
            if (shares.lines.empty()) {
                // The message waits for an answer inside this block, so the pointer is restored by
                // hand first; the destructor would come too late.
                busy.restore();
                msg::warning(QStringLiteral("查無任何資料!"), msg::kInfo, this);
                return;
            }
            RefreshCompanyName(c);
        }
        rpt客訴比重分析 report(shares);
        if (preview) report.preview(this);
        else report.print(this);
    } catch (const std::exception& e) {
        // Also reached when the connection or the reading fails, not just the printing.
        msg::reportError(QStringLiteral("印表錯誤"), e, this);
    }
}

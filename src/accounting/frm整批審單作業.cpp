/*
 * Asks for a first and a last month and hands the pair to ApproveVouchers in a single call. The
 * constructor builds the window, while the proposed months are filled in by the FirstActivation
 * callback. RunBatchApproval pads and checks both boxes, asks for confirmation, and only then
 * touches the database. A bad month, a refusal or an exception ends the run early and leaves the
 * window open for another try.
 */
#include "accounting/frm整批審單作業.h"
#include "common/DialogKeys.h"
#include "accounting/Vouchers.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm整批審單作業::frm整批審單作業(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The callback uses boxes that are created further down, so it must not run before the
    // constructor has finished.
    m_activation = new FirstActivation(this, [this] {
        setEnabled(false);
        // The first three digits of today's date are the year: on 1130507 the boxes propose 11301
        // to 11312, the whole current year.
        const QString year = TodayRocDate().left(3);
        m_from->setText(year + QStringLiteral("01"));
        m_to->setText(year + QStringLiteral("12"));
        setEnabled(true);
        m_from->setFocus(Qt::OtherFocusReason);
        m_from->selectAll();
    });
    // Closing the window deletes it, so it has to be created with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm整批審單作業"));
    setWindowTitle(QStringLiteral("整批審單作業"));
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("txt年月_起"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("txt年月_末"));
    for (QLineEdit* e : {m_from, m_to}) {
        e->setMaxLength(5);
        e->setMaximumWidth(90);
        InstallDateField(e, 5);
    }
    // Enter moves on from every control, the buttons included; only 取消 and the close box leave.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    row->addWidget(new QLabel(QStringLiteral("年　月:"), this));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("～"), this));
    row->addWidget(m_to);
    row->addStretch();
    outer->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    setTabOrder(m_from, m_to);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { RunBatchApproval(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    resize(360, 120);
}

bool frm整批審單作業::event(QEvent* e)
{
    // Centred only while the first activation is still pending; a later show leaves the window
    // where the user put it.
    if (e->type() == QEvent::Show && m_activation->pending()) CenterForm(this);
    return QWidget::event(e);
}

void frm整批審單作業::RunBatchApproval()
{
    for (QLineEdit* box : {m_from, m_to}) {
        ZeroPadControl(box, 5);
        const QString month = box->text().trimmed();
        // CheckRocDate gets a full date, so the first day is appended: 11305 is tested as 1130501.
        // Day 01 exists in every month, which leaves the result to year and month alone; 0 means
        // valid.
        if (month.size() != 5 || CheckRocDate(month + QStringLiteral("01")) != 0) {
            msg::warning(QStringLiteral("「年月」日期輸入錯誤！"), msg::kError, this);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return;
        }
    }
    if (!msg::ask(QStringLiteral("確定要進行整批審單作業嗎?"), msg::kQuestion, this)) return;
    // Pressed again or closed while the vouchers are approved, nothing starts or closes.
    OperationGuard guard(this);
    try {
        // The pointer object lives only inside the try block, so it is gone before either the
        // error or the success message opens.
        BusyPointer busy;
        ApproveVouchers(db::conn(), m_from->text().trimmed(), m_to->text().trimmed());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("整批審單錯誤"), e, this);
        return;
    }
    msg::warning(QStringLiteral("整批審單成功!!"), QStringLiteral("執行結果"), this);
}

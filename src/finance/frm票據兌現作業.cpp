/*
 * Runs the cashing of due cheques up to one date typed by the user. The confirm button passes the
 * box's text to CashDueCheques on the shared connection, and the window closes only when
 * RunCashing returns true. A failed run leaves it open with the date as typed, so the user can try
 * again.
 */
#include "finance/frm票據兌現作業.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "finance/ChequeCashing.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm票據兌現作業::frm票據兌現作業() : QWidget(nullptr, Qt::Window)
{
    // The callback reaches txt年月 through this, and the box is created further down, so it must not
    // run before the constructor ends.
    m_activation = new FirstActivation(this, [this] {
        txt年月->setText(TodayRocDate());
        txt年月->setFocus(Qt::OtherFocusReason);
        txt年月->selectAll();
    });
    // The window has no parent and deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frm票據兌現作業"));
    setWindowTitle(QStringLiteral("票據兌現作業"));
    auto* outer = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("把已到期之應收票據及應付票據，並產生兌現傳票。"), this);
    text->setObjectName(QStringLiteral("Label2"));
    text->setWordWrap(true);
    outer->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("到期日："), this);
    caption->setObjectName(QStringLiteral("lbl日期"));
    txt年月 = new QLineEdit(this);
    txt年月->setObjectName(QStringLiteral("txt年月"));
    txt年月->setMaxLength(8);
    InstallKeyFilter(txt年月, 1);
    InstallSelectAllOnFocus(txt年月);
    row->addWidget(caption);
    row->addWidget(txt年月);
    row->addStretch(1);
    outer->addLayout(row);
    auto* buttons = new QHBoxLayout;
    scmd結轉 = new QPushButton(QStringLiteral("確 定"), this);
    scmd結轉->setObjectName(QStringLiteral("scmd結轉"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {scmd結轉, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    connect(scmd結轉, &QPushButton::clicked, this, [this] {
        if (RunCashing()) close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(420, 180);
}

bool frm票據兌現作業::event(QEvent* e)
{
    // Centred only while the first activation is pending; a later show leaves the window where the
    // user put it.
    if (e->type() == QEvent::Show && m_activation->pending()) CenterForm(this);
    return QWidget::event(e);
}

bool frm票據兌現作業::RunCashing()
{
    ChequeCashingResult result;
    try {
        // Guard and pointer are destroyed before a catch block runs, so the messages there appear
        // after both have ended.
        OperationGuard guard(this);
        BusyPointer busy;
        result = CashDueCheques(db::conn(), txt年月->text());
    } catch (const RuleViolation& v) {
        // A violation without a title of its own goes out under this window's error title.
        if (v.title().isEmpty()) msg::reportError(QStringLiteral("票據兌現作業錯誤"), v.text(), this);
        else msg::show(v, this);
        txt年月->setFocus(Qt::OtherFocusReason);
        return false;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("票據兌現作業錯誤"), e, this);
        return false;
    }
    msg::warning(ChequeCashingMessage(result), msg::kInfo, this);
    return true;
}

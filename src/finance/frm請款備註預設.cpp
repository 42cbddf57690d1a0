#include "finance/frm請款備註預設.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "common/MessageConvention.h"
#include "common/LoadPointer.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "finance/Receivables.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

frm請款備註預設::frm請款備註預設(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm請款備註預設"));
    setWindowTitle(QStringLiteral("請款備註預設"));
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        txt備註[i] = new QLineEdit(this);
        txt備註[i]->setObjectName(QStringLiteral("txt備註(%1)").arg(i));
        InstallCharacterLimit(*txt備註[i], 250);   // a longer stored remark is saved back whole
        v->addWidget(txt備註[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);
    // What is pressed while the defaults are saved neither saves them again nor closes the window
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        {
            OperationGuard guard(this);
            SaveRemarkDefaults();
        }
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    new DialogKeys(this, DialogKeys::escapeIgnored());
    resize(560, 170);
    CenterForm(this);
}

bool frm請款備註預設::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The first one loads the window as it opens: painted once, as the load leaves it.
        std::optional<OpeningLoad> opening;
        if (!std::exchange(m_opened, true)) opening.emplace(*this);
        LoadRemarkDefaults();
    }
    return QWidget::event(e);
}

void frm請款備註預設::LoadRemarkDefaults()
{
    // 確定 stores the boxes: only over defaults it could read.
    auto* ok = findChild<QPushButton*>(QStringLiteral("scmd確定"));
    try {
        BusyPointer busy;
        if (const auto r = ReadBillingRemarks(db::conn()))
            for (int i = 0; i < 3; ++i) txt備註[i]->setText(r->lines[i]);
        ok->setEnabled(true);
    } catch (const std::exception& e) {
        ok->setEnabled(false);
        msg::reportError(msg::kError, e, this);
    }
}

void frm請款備註預設::SaveRemarkDefaults()
{
    BillingRemarks r;
    for (int i = 0; i < 3; ++i) r.lines[i] = txt備註[i]->text();
    try {
        BusyPointer busy;
        WriteBillingRemarks(db::conn(), r);
    } catch (const std::exception& e) {
        msg::reportError(msg::kError, e, this);
    }
}

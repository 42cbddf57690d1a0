#include "pricing/frm裁工加價設定.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/LoadPointer.h"
#include "common/WaitCursor.h"
#include "db/Database.h"
#include "pricing/PriceLookup.h"
#include "pricing/PricingUi.h"
#include "pricing/SurchargeBoxes.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

using namespace pricing;

frm裁工加價設定::frm裁工加價設定(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm裁工加價設定"));
    setWindowTitle(QStringLiteral("裁工小量加價"));
    auto* root = new QVBoxLayout(this);
    SurchargeBoxes boxes = AddSurchargeBoxes(this, root);
    txt令價 = boxes.ream;
    txt磅價 = boxes.pound;
    txt小量加價 = boxes.small;
    txt基本量 = boxes.base;
    SetSurchargeBoxVisible(this, txt基本量, false);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    // What is pressed while the settings are saved neither saves them again nor closes the dialog
    // under the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        {
            OperationGuard guard(this);
            SaveSurchargeSettings();
        }
        close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    // Esc closes nothing: 取 消 and the close box cancel.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
    CenterForm(this);
}

bool frm裁工加價設定::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The first one loads the window as it opens: painted once, as the load leaves it.
        std::optional<OpeningLoad> opening;
        if (!std::exchange(m_opened, true)) opening.emplace(*this);
        LoadSurchargeSettings();
    }
    return QDialog::event(e);
}

void frm裁工加價設定::LoadSurchargeSettings()
{
    // 確定 stores the boxes: only over settings it could read.
    auto* ok = findChild<QPushButton*>(QStringLiteral("scmd確定"));
    try {
        BusyPointer busy;
        if (const auto s = ReadSurchargeDefaults(db::conn())) {
            txt令價->setText(s->reamPercent);
            txt磅價->setText(s->poundAmount);
            txt小量加價->setText(s->smallPercent);
            txt基本量->setText(s->baseQuantity);
        }
        ok->setEnabled(true);
    } catch (const std::exception& ex) {
        ok->setEnabled(false);
        msg::reportError(msg::kError, ex, this);
    }
    // The window opens in 令價; coming back to it leaves the focus in the box the clerk was in.
    if (!focusWidget()) txt令價->setFocus();
    SelectAllText(txt令價);
}

void frm裁工加價設定::SaveSurchargeSettings()
{
    try {
        BusyPointer busy;
        WriteSurchargeDefaults(db::conn(), {txt令價->text(), txt磅價->text(), txt小量加價->text(), txt基本量->text()});
    } catch (const std::exception& ex) {
        msg::reportError(msg::kError, ex, this);
    }
}

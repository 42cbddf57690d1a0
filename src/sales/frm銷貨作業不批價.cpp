/*
 * Carries one checkbox from the request to the stored document or back to the host. The request's
 * key picks the path in both directions: with a blank key the database is not touched, with a
 * filled one the flag is read on first activation and written on 確定. Answer, host field and
 * accept() follow only a successful write, so a failed save leaves the dialog open with nothing
 * handed back.
 */
#include "sales/frm銷貨作業不批價.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/SalesDialogs.h"
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frm銷貨作業不批價::frm銷貨作業不批價(QWidget* parent)
    : SalesDialog(QStringLiteral("frm銷貨作業不批價"), QStringLiteral("不批價"), parent)
{
    auto* root = new QVBoxLayout(this);
    schk不批價 = new QCheckBox(QStringLiteral("不批價"), this);
    schk不批價->setObjectName(QStringLiteral("schk不批價"));
    root->addWidget(schk不批價);
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    addButtonRow(root, {ok, cancel});
    // What is pressed while the flag is saved neither saves it again nor closes the dialog under
    // the save.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        SaveNoPricingFlag();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this);
    adjustSize();
    CenterForm(this);
}

void frm銷貨作業不批價::firstActivation()
{
    // The key is trimmed first, so one made of spaces counts as unsaved. Then arg "1" ticks the
    // box, while "0" or an empty arg leaves it unticked.
    if (openRequest().key.trimmed().isEmpty()) schk不批價->setChecked(openRequest().arg.trimmed() == QStringLiteral("1"));
    else ShowNoPricingFlag();
}

void frm銷貨作業不批價::ShowNoPricingFlag()
{
    try {
        BusyPointer busy;
        // A read that yields no value shows as unticked and leaves 確定 enabled; only an exception
        // disables it.
        schk不批價->setChecked(ReadNoPricingFlag(db::conn(), openRequest().key.trimmed()).value_or(false));
    } catch (const std::exception& e) {
        // 確定 would store the unticked box over a flag it could not read.
        findChild<QPushButton*>(QStringLiteral("scmd確定"))->setEnabled(false);
        msg::reportError(QStringLiteral("錯誤"), e, this);
    }
}

void frm銷貨作業不批價::SaveNoPricingFlag()
{
    const bool set = schk不批價->isChecked();
    const QString number = openRequest().key.trimmed();
    if (!number.isEmpty()) {
        try {
            BusyPointer busy;
            ::SaveNoPricingFlag(db::conn(), number, set);
        } catch (const std::exception& e) {
            msg::reportError(QStringLiteral("儲存錯誤"), e, this);
            return;
        }
    }
    // Stays nullopt after 取消, which keeps a cancelled dialog distinct from a confirmed false.
    m_answer = set;
    if (FormHost* host = openRequest().host) host->setFieldText(QStringLiteral("schk不批價"), set ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

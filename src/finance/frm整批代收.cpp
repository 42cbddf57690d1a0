/*
 * Asks a yes or no question through one tick box and gives the answer purely as the dialog's
 * result code, so the caller has no field to read.
 */
#include "finance/frm整批代收.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frm整批代收::frm整批代收(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm整批代收"));
    setWindowTitle(QStringLiteral("整批代收"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame);
    auto* bulk = new QCheckBox(QStringLiteral("整  批"), frame);
    bulk->setObjectName(QStringLiteral("chk整批"));
    inFrame->addWidget(bulk);
    root->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    const auto [ok, cancel] = MakeConfirmButtons(this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    // Confirming with the box unticked ends like cancel. bulk is captured by value because the
    // constructor's local pointer is gone by the time of the click; the check box itself belongs
    // to the frame.
    connect(ok, &QPushButton::clicked, this, [this, bulk] {
        if (bulk->isChecked()) accept();
        else reject();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this);
    CenterForm(this);
}

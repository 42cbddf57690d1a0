/*
 * Asks for a single product code and keeps it for the caller. 確定 stores the trimmed text in m_code
 * and then accepts; 取消 rejects without touching it, so code() stays nullopt. The code is not
 * looked up here, so whether such a product exists is left to the caller.
 */
#include "master/frm速查.h"
#include "common/DialogKeys.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm速查::frm速查(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm速查"));
    setWindowTitle(QStringLiteral("速查"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame);
    auto* lay = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("紙品代號:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    txt紙品代號 = new QLineEdit(frame);
    txt紙品代號->setObjectName(QStringLiteral("txt紙品代號"));
    // Qt cuts longer typed or pasted text to 19 characters.
    txt紙品代號->setMaxLength(19);
    row->addWidget(label);
    row->addWidget(txt紙品代號, 1);
    lay->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確 定"), frame);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), frame);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    // Enter moves on as Tab does, from a button too. Esc closes nothing.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    InstallSelectAllOnFocus(txt紙品代號);
    connect(ok, &QPushButton::clicked, this, [this] {
        // An empty box still gives a value, an empty string; only a dialog left without 確定 gives
        // nullopt. Stored before accept(), so the code is ready when exec() returns.
        m_code = txt紙品代號->text().trimmed();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    resize(300, 110);
    CenterForm(this);
    ClearFormInputs(*this);
}

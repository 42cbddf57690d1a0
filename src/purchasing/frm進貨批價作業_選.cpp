/*
 * Asks whether unpriced or priced lines are to be listed, starting from the caller's current
 * choice. It changes nothing itself: the caller reads priced() once the dialog is accepted and
 * reloads its list.
 */
#include "purchasing/frm進貨批價作業_選.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm進貨批價作業_選::frm進貨批價作業_選(bool priced, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm進貨批價作業_選"));
    setWindowTitle(QStringLiteral("選"));
    auto* frame = new QGroupBox(this);
    auto* fl = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("未批價"), QStringLiteral("已批價")};
    for (int i = 0; i < 2; ++i) {
        m_options[i] = new QRadioButton(captions[i], frame);
        m_options[i]->setObjectName(QStringLiteral("opt批價(%1)").arg(i));
        // The group is exclusive and one button is checked from the start, so testing a single
        // button is enough to know the choice.
        group->addButton(m_options[i]);
        fl->addWidget(m_options[i], 0, Qt::AlignLeft);
    }
    // Index 0 is unpriced and index 1 is priced; priced() depends on this order.
    m_options[priced ? 1 : 0]->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    // Esc closes nothing: 取 消 and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    CenterForm(this);
}

// Reads the live button, so it has to be called while the dialog still exists. After a cancel it
// may return a choice the user did not confirm.
bool frm進貨批價作業_選::priced() const { return m_options[1]->isChecked(); }

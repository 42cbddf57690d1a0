/*
 * Asks whether batch pricing should list unpriced or priced lines and keeps the reply in m_answer.
 * The optional stays empty until 確定 is clicked, so a caller can tell a cancelled dialog from the
 * reply "unpriced", which is false.
 */
#include "sales/frm銷貨批價作業_選.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "sales/BatchPricing.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm銷貨批價作業_選::frm銷貨批價作業_選(QWidget* parent)
    : SalesDialog(QStringLiteral("frm銷貨批價作業_選"), QStringLiteral("選"), parent)
{
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    m_unpriced = new QRadioButton(QStringLiteral("未批價"), frame);
    m_unpriced->setObjectName(QStringLiteral("opt批價(0)"));
    m_priced = new QRadioButton(QStringLiteral("已批價"), frame);
    m_priced->setObjectName(QStringLiteral("opt批價(1)"));
    options->addWidget(m_unpriced);
    options->addWidget(m_priced);
    root->addWidget(frame);
    // Holds until firstActivation() sets the button from the request, so one of the two is checked
    // from the start.
    m_unpriced->setChecked(true);
    QPushButton* ok = makeButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"));
    QPushButton* cancel = makeButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"));
    addButtonRow(root, {ok, cancel});
    // The answer is stored before accept(), so it is already there when the caller sees the dialog
    // closed.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_answer = m_priced->isChecked();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes nothing: 取 消 and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
    adjustSize();
    CenterForm(this);
}

// Only a trimmed "1" selects 已批價; "0", an empty argument or other text falls back to 未批價.
void frm銷貨批價作業_選::firstActivation()
{
    (openRequest().arg.trimmed() == QStringLiteral("1") ? m_priced : m_unpriced)->setChecked(true);
}

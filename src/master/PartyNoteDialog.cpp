#include "master/PartyNoteDialog.h"
#include "common/DialogKeys.h"
#include "common/FirstActivation.h"
#include "common/PlainTextBox.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "master/DetailSheetWindow.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

PartyNoteDialog::PartyNoteDialog(const QString& name, const QString& title, const QString& textName, QWidget* owner)
    : QDialog(owner)
{
    // Loaded once: a later activation must not overwrite what the user typed.
    new FirstActivation(this, [this] {
        try {
            BusyPointer busy;
            if (const auto text = Load()) m_text->setPlainText(*text);
        } catch (const std::exception& ex) {
            // 確定 would store the empty box over the text it could not read.
            scmd確定->setEnabled(false);
            msg::reportError(QStringLiteral("錯誤"), ex, this);
        }
        m_text->setFocus(Qt::OtherFocusReason);
    });
    setObjectName(name);
    setWindowTitle(title);
    auto* l = new QVBoxLayout(this);
    m_text = new PlainTextBox(this);
    m_text->setObjectName(textName);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    scmd確定 = new QPushButton(QStringLiteral("確 定"), this);
    scmd確定->setObjectName(QStringLiteral("scmd確定"));
    scmd取消 = new QPushButton(QStringLiteral("取 消"), this);
    scmd取消->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {scmd確定, scmd取消}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    l->addLayout(buttons);
    // What is pressed while the text is saved neither saves it again nor closes the window under
    // the save.
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        Confirm();
    });
    connect(scmd取消, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes without saving; Enter starts a line in the text and presses a focused button.
    new DialogKeys(this, {DialogKeys::Escape::Closes, true, {}, false});
    resize(520, 320);
}

bool PartyNoteDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        PlaceSubRecordWindow(this, 0);
    }
    return QDialog::event(e);
}

void PartyNoteDialog::Confirm()
{
    try {
        BusyPointer busy;
        Save(m_text->toPlainText());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
    }
    HandBack(m_text->toPlainText());
    accept();
}

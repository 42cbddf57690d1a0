#include "master/frm客戶經驗傳承.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "master/Customers.h"
#include "master/DetailSheetWindow.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm客戶經驗傳承::frm客戶經驗傳承(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm客戶經驗傳承"));
    setWindowTitle(QStringLiteral("經驗傳承"));
    auto* l = new QVBoxLayout(this);
    txt經驗傳承 = new QPlainTextEdit(this);
    txt經驗傳承->setObjectName(QStringLiteral("txt經驗傳承"));
    txt經驗傳承->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(txt經驗傳承, 1);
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
    connect(scmd確定, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(scmd取消, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
}

bool frm客戶經驗傳承::event(QEvent* e)
{
    // Loaded once: a later activation must not overwrite what the user typed.
    if (e->type() == QEvent::WindowActivate && !m_loaded) {
        m_loaded = true;
        try {
            BusyPointer busy;
            if (const auto text = ReadCustomerExperience(db::conn(), gOpenKey)) txt經驗傳承->setPlainText(*text);
        } catch (const std::exception& ex) {
            msg::reportError(QStringLiteral("錯誤"), ex, this);
        }
        txt經驗傳承->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::event(e);
}

void frm客戶經驗傳承::Confirm()
{
    try {
        BusyPointer busy;
        SaveCustomerExperience(db::conn(), gOpenKey, txt經驗傳承->toPlainText());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
    }
    // The customer window's copy goes on with its own save, whatever happened here.
    if (auto* hidden = qobject_cast<QPlainTextEdit*>(OwnerControl(this, QStringLiteral("txt經驗傳承"))))
        hidden->setPlainText(txt經驗傳承->toPlainText().trimmed());
    accept();
}

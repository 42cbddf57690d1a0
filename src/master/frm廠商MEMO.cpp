#include "master/frm廠商MEMO.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "master/DetailSheetWindow.h"
#include "master/Vendors.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm廠商MEMO::frm廠商MEMO(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm廠商MEMO"));
    setWindowTitle(QStringLiteral("特別注意"));
    auto* l = new QVBoxLayout(this);
    txt備註 = new QPlainTextEdit(this);
    txt備註->setObjectName(QStringLiteral("txt備註"));
    txt備註->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(txt備註, 1);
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

bool frm廠商MEMO::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_loaded) {
        m_loaded = true;
        try {
            BusyPointer busy;
            if (const auto memo = ReadVendorMemo(db::conn(), gOpenKey)) txt備註->setPlainText(memo->trimmed());
        } catch (const std::exception& ex) {
            msg::reportError(QStringLiteral("錯誤"), ex, this);
        }
        txt備註->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::event(e);
}

void frm廠商MEMO::Confirm()
{
    try {
        BusyPointer busy;
        SaveVendorMemo(db::conn(), gOpenKey, txt備註->toPlainText());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("儲存錯誤"), e, this);
    }
    if (QWidget* mark = OwnerControl(this, QStringLiteral("lneMEMO")))
        mark->setVisible(!txt備註->toPlainText().trimmed().isEmpty());
    accept();
}

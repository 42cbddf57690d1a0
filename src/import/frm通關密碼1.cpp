/*
 * Asks for a passcode and reports the outcome through the dialog's result. OK and Enter both go to
 * CheckPasscode, which accepts when the text equals the password of the configured database
 * connection; EXIT rejects. The caller has only the result to go by, as nothing else is handed
 * out.
 */
#include "import/frm通關密碼1.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "db/Database.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frm通關密碼1::frm通關密碼1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm通關密碼1"));
    setWindowTitle(QStringLiteral("通關密碼"));
    auto* grid = new QGridLayout(this);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    grid->addWidget(image, 0, 0, 2, 1);
    auto* label = new QLabel(QStringLiteral("PS:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label, 0, 1);
    txt密碼 = new QLineEdit(this);
    txt密碼->setObjectName(QStringLiteral("txt密碼"));
    txt密碼->setEchoMode(QLineEdit::Password);
    txt密碼->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // each character shows as "*"
    grid->addWidget(txt密碼, 0, 2, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd確定"));
    // With auto-default left on, Enter in the text field would press OK as well as emit
    // returnPressed, and the check could run twice.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("EXIT"), this);
    cancel->setObjectName(QStringLiteral("cmd取消"));
    cancel->setAutoDefault(false);
    grid->addWidget(ok, 1, 2);
    grid->addWidget(cancel, 1, 3);
    connect(ok, &QPushButton::clicked, this, [this] { CheckPasscode(); });
    connect(txt密碼, &QLineEdit::returnPressed, this, [this] { CheckPasscode(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only EXIT and the close box leave
    CenterForm(this);
}

void frm通關密碼1::CheckPasscode()
{
    // isConfigured is tested first, so configured() is read only when there is a configuration;
    // without one, no entry is accepted.
    if (db::isConfigured() && txt密碼->text() == db::configured().password) {
        accept();
        return;
    }
    // A mismatch leaves the dialog open with the typed text in place, so the user can correct it
    // or leave with EXIT.
    msg::show(QStringLiteral("PS Error！"), msg::kInfo, msg::Icon::Warning, msg::Buttons::Ok, msg::Answer::Ok, this);
}

/*
 * Asks for a user code and password and lets the program go on only after both the check and the
 * session registration succeed. Each time the dialog is shown, the code list is filled again, and
 * every change of the code looks up the matching name. The buttons are part of the background
 * picture: invisible hover areas bring up highlighted pictures, and those take the clicks.
 * LoginAction sets gLoginOk and accepts; cancelling or a refusal from the third attempt on rejects
 * the dialog and ends the program.
 */
#include "app/frm登入畫面.h"
#include "app/CheckUser.h"
#include "app/PictureBox.h"
#include "app/Pictures.h"
#include "app/Session.h"
#include "app/Shell.h"
#include "common/FirstActivation.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {
const QString kLoginErrorTitle = QStringLiteral("登入錯誤");
}

frm登入畫面::frm登入畫面(QWidget* parent) : QDialog(parent)
{
    // Once each time the window is shown: the code list, a stale session row of this workstation
    // removed, the focus in the password box.
    m_activation = new FirstActivation(
        this,
        [this] {
            fillCodeList();
            RegisterSession(false);
            m_password->setFocus(Qt::OtherFocusReason);
        },
        FirstActivation::At::Activation, FirstActivation::Once::PerShow);
    using namespace app::pictures;
    setObjectName(QStringLiteral("frm登入畫面"));
    setWindowTitle(QStringLiteral("登入畫面"));
    setFixedSize(kLoginSize);

    m_background = new app::PictureBox(this);
    m_background->setObjectName(QStringLiteral("pic登入畫面"));
    m_background->setGeometry(QRect(QPoint(0, 0), kLoginSize));

    QFont prompt = font();
    prompt.setPixelSize(16);

    auto* label4 = new QLabel(QStringLiteral("請輸入代號："), m_background);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setFont(prompt);
    label4->setGeometry(78, 104, 118, 28);

    m_code = new QComboBox(m_background);
    m_code->setObjectName(QStringLiteral("cbo代號"));
    m_code->setEditable(true);
    m_code->setInsertPolicy(QComboBox::NoInsert);
    // A typed code stays as typed: the list completes nothing into it.
    m_code->setCompleter(nullptr);
    m_code->setFont(prompt);
    m_code->setGeometry(200, 104, 180, 28);

    m_name = new QLabel(m_background);
    m_name->setObjectName(QStringLiteral("lbl姓名"));
    m_name->setFont(prompt);
    m_name->setStyleSheet(QStringLiteral("color: red;"));
    m_name->setGeometry(200, 134, 180, 26);

    auto* label3 = new QLabel(QStringLiteral("請輸入密碼："), m_background);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(prompt);
    label3->setGeometry(78, 166, 118, 28);

    m_password = new QLineEdit(m_background);
    m_password->setObjectName(QStringLiteral("txt密碼"));
    m_password->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_password->setMaxLength(20);
    m_password->setFont(prompt);
    m_password->setGeometry(200, 166, 180, 28);
    InstallSelectAllOnFocus(m_password);

    // Hover areas over the drawn buttons, and the highlighted buttons shown over them.
    auto hoverArea = [this](const char* name, QRect r) {
        auto* l = new QLabel(m_background);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(r);
        l->setAttribute(Qt::WA_TranslucentBackground);
        // Without mouse tracking the label would get move events only while a button is pressed.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    m_okArea = hoverArea("Label1", kLoginOkRect);
    m_cancelArea = hoverArea("Label2", kLoginCancelRect);

    auto highlight = [this](const char* name, QRect r, const QString& text) {
        auto* p = new app::PictureBox(m_background);
        p->setObjectName(QString::fromUtf8(name));
        p->setGeometry(r);
        p->setAttribute(Qt::WA_TranslucentBackground);
        p->setPixmap(QPixmap::fromImage(loginButton(text, true)));
        p->setCursor(Qt::PointingHandCursor);
        // Stays hidden until eventFilter sees the pointer over the matching area. The picture has
        // the same rectangle as the area, so once shown it covers it and receives the click.
        p->hide();
        return p;
    };
    m_okImage = highlight("Picture1", kLoginOkRect, QStringLiteral("確定"));
    m_cancelImage = highlight("Picture2", kLoginCancelRect, QStringLiteral("取消"));
    connect(m_okImage, &app::PictureBox::clicked, this, &frm登入畫面::LoginAction);
    connect(m_cancelImage, &app::PictureBox::clicked, this, &frm登入畫面::CancelAction);

    m_version = new QLabel(m_background);
    m_version->setObjectName(QStringLiteral("lbl版本"));
    m_version->setGeometry(8, 290, kLoginSize.width() - 20, 22);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setStyleSheet(QStringLiteral("color: white;"));

    setTabOrder(m_code, m_password);
    m_code->installEventFilter(this);
    // The editable combo box takes its typing in an inner line edit, which receives the keys first
    // and therefore needs the filter too.
    if (m_code->lineEdit()) m_code->lineEdit()->installEventFilter(this);
    m_password->installEventFilter(this);

    connect(m_code, &QComboBox::editTextChanged, this, &frm登入畫面::lookUpName);
    // Choosing the entry that is already current changes no text, so editTextChanged alone would
    // not look up the name again.
    connect(m_code, &QComboBox::activated, this, &frm登入畫面::lookUpName);

    // load
    CenterForm(this);
    ClearFormInputs(*this);
    m_background->showPicture(kLoginFile, &loginBackground);
    m_name->clear();
    m_version->setText(app::VersionLine());
}

bool frm登入畫面::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // QDialog's own Escape handling would only reject the dialog; CancelAction also ends
            // the program.
            CancelAction();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::event(e);
}

void frm登入畫面::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_activation->run();
}

bool frm登入畫面::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            CancelAction();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter logs in only from the password box; in the code box it moves the focus on.
            if (watched == m_password) LoginAction();
            else focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        // Showing one highlight hides the other, so at most one is visible. It stays until the
        // pointer enters the other area.
        if (watched == m_okArea) {
            m_okImage->show();
            m_okImage->raise();
            m_cancelImage->hide();
        } else if (watched == m_cancelArea) {
            m_cancelImage->show();
            m_cancelImage->raise();
            m_okImage->hide();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frm登入畫面::fillCodeList()
{
    WaitCursor wait;
    LetEventsRun();
    // Filling the box is no typing in it: the code it ends on is looked up once, below.
    const QSignalBlocker filling(m_code);
    m_code->clear();
    m_name->clear();
    try {
        const db::Rows rows = db::conn().query(QStringLiteral("SELECT 代號, 管理者 FROM 使用者資料"));
        std::vector<std::pair<QString, QString>> users;   // (管理者, 代號)
        for (const db::Row& r : rows) users.emplace_back(r.text(1), r.text(0));
        // administrators ("Y") first, then by code
        std::stable_sort(users.begin(), users.end(), [](const auto& a, const auto& b) {
            // Compares the flag in descending order, so "Y" comes before "N" or an empty value,
            // and the codes in ascending order. For example (Y, B02), (N, A01), (Y, A05) gives
            // A05, B02, A01.
            if (a.first != b.first) return a.first > b.first;
            return a.second < b.second;
        });
        for (const auto& u : users) m_code->addItem(u.second.trimmed());
        // With no users there is nothing to look up, and the name stays empty.
        if (m_code->count() > 0) {
            m_code->setCurrentIndex(0);
            lookUpName();
        }
    } catch (const std::exception&) {
        // the list keeps what was added
    }
}

void frm登入畫面::lookUpName()
{
    // Cleared first, so the name of the previous code does not remain when the query finds nothing
    // or fails.
    m_name->clear();
    WaitCursor wait;
    LetEventsRun();
    try {
        // The text is read after LetEventsRun, so the query uses the code as it stands then. It is
        // bound as a parameter and never becomes part of the SQL text.
        const db::Rows rows = db::conn().query(QStringLiteral("SELECT 姓名 FROM 人員資料 WHERE 人員代號 = ?"),
                                               {m_code->currentText().trimmed()});
        // A name is shown only for exactly one match; an unknown or half-typed code, or one with
        // several rows, leaves it blank.
        if (rows.size() == 1) m_name->setText(rows.front().text(0).trimmed());
    } catch (const std::exception& e) {
        wait.restore();
        msg::reportError(QStringLiteral("依代號取得人員姓名錯誤"), e, this);
    }
}

void frm登入畫面::LoginAction()
{
    // Counted before the check, so the third call already sees 3: refusals on attempts 1 and 2
    // offer another try, and one on attempt 3 ends the program. A successful check does not reset
    // the count.
    ++m_attempts;
    const QString code = m_code->currentText().trimmed();
    // What the session held before this attempt: an accepted password whose session cannot be
    // registered leaves it so, lest the next user inherit this one's rights.
    const LoginSettings before = login();
    const QString reamWeightFormatBefore = gReamWeightFormat;
    if (CheckUser(code, m_password->text()) != 0) {
        // From the third refused attempt on; an attempt that failed to register also counts.
        if (m_attempts >= 3) {
            msg::show(QStringLiteral("密碼己錯誤三次, 跳離!"), kLoginErrorTitle, msg::Icon::Information,
                      msg::Buttons::Ok, msg::Answer::Ok, this);
            reject();
            app::EndProgram();
            return;
        }
        msg::show(QStringLiteral("密碼錯誤, 請再試一次!"), kLoginErrorTitle, msg::Icon::Information, msg::Buttons::Ok,
                  msg::Answer::Ok, this);
        m_password->setFocus(Qt::OtherFocusReason);
        m_password->selectAll();
        return;
    }
    // Read anew instead of reusing `before`, so that changes CheckUser made are kept and only the
    // user code is replaced.
    LoginSettings settings = login();
    settings.user.code = code;
    setLogin(std::move(settings));
    if (RegisterSession(true) != 0) {
        // Puts both saved values back and leaves the dialog open for another try; gLoginOk is not
        // set.
        setLogin(before);
        gReamWeightFormat = reamWeightFormatBefore;
        return;
    }
    // Set only after both steps succeeded, and before accept() closes the dialog, so the flag is
    // already valid when the caller goes on.
    gLoginOk = true;
    accept();
}

void frm登入畫面::CancelAction()
{
    reject();
    app::EndProgram();
}

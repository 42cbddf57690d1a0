/*
 * Collects a user's code, name, password and permission ticks and saves them through the functions
 * of Users.h, for a new user or, when m_edit is set, for an existing one. The boxes are held by
 * their position in permissionModules(), the index that loading and saving share. The stored user
 * is loaded at the first show, not in the constructor. The toolbar and F8 each make their own
 * checks and then meet in SaveUser, whose result 0 closes the window. An event filter on the child
 * widgets sees the keys before they do.
 */
#include "common/ModalChild.h"
#include "common/WaitCursor.h"
#include "admin/frm使用者設定.h"
#include "admin/AdminUi.h"
#include "admin/Permissions.h"
#include "admin/Users.h"
#include "common/FormInput.h"
#include "common/FormRegistry.h"
#include "common/LookupWindow.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// Takes a double because the permission boxes use fractional sizes, 11.25 and 9.75.
QFont mingFont(double points)
{
    QFont f(QStringLiteral("新細明體"));
    f.setPointSizeF(points);
    return f;
}

// Gives -1 for an unknown key. The constructor uses the result directly as an index, so the keys
// it lays out must be in permissionModules().
int moduleIndex(const QString& key)
{
    const auto& mods = permissionModules();
    for (size_t i = 0; i < mods.size(); ++i)
        if (mods[i].key == key) return int(i);
    return -1;
}

} // namespace

// Without edit the window adds a user. The order matters near the end: the event filter goes on
// the children that exist at that moment, so a widget created later would not pass its keys
// through it.
frm使用者設定::frm使用者設定(const std::optional<UserToEdit>& edit, QWidget* parent) : QDialog(parent), m_edit(edit)
{
    setObjectName(QStringLiteral("frm使用者設定"));
    setWindowTitle(QStringLiteral("使用者設定"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = makeKeyedToolbar(this, QStringLiteral("Toolbar1"),
                                {{QStringLiteral("save"), QStringLiteral("  儲存  "), QStringLiteral("儲存")},
                                 {QStringLiteral("exit"), QStringLiteral("   離開   "), QStringLiteral("離開")}});
    root->addWidget(Toolbar1);
    // A click while an operation is still running is dropped, so messages and questions of one
    // save cannot start a second.
    connect(toolAction(Toolbar1, QStringLiteral("save")), &QAction::triggered, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        SaveFromToolbar();
    });
    connect(toolAction(Toolbar1, QStringLiteral("exit")), &QAction::triggered, this, [this] { reject(); });

    auto* body = new QWidget(this);
    auto* bodyLay = new QVBoxLayout(body);
    root->addWidget(body, 1);

    const QFont textFont = mingFont(12);
    auto makeBox = [&](const QString& name, bool masked, int maxLength = 20) {
        auto* e = new QLineEdit(body);
        e->setObjectName(name);
        e->setFont(textFont);
        e->setMaxLength(maxLength);
        // Input methods are switched off along with the masking, so a password is typed as plain
        // keys.
        if (masked) {
            e->setEchoMode(QLineEdit::Password);
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        return e;
    };
    auto makeLabel = [&](const QString& text) {
        auto* l = new QLabel(text, body);
        l->setFont(textFont);
        return l;
    };
    txt代號 = makeBox(QStringLiteral("txt代號"), false);
    txt使用者名稱 = makeBox(QStringLiteral("txt使用者名稱"), false);
    txt密碼 = makeBox(QStringLiteral("txt密碼"), true);
    txt確認密碼 = makeBox(QStringLiteral("txt確認密碼"), true);
    txt管理者 = makeBox(QStringLiteral("txt管理者"), false, 1);
    txt管理者->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("名稱：")), 0, 0);
    fields->addWidget(txt代號, 0, 1);
    fields->addWidget(txt使用者名稱, 0, 2);
    fields->addWidget(makeLabel(QStringLiteral("密碼：")), 1, 0);
    fields->addWidget(txt密碼, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("確認密碼：")), 2, 0);
    fields->addWidget(txt確認密碼, 2, 1);
    QLabel* adminLabel = makeLabel(QStringLiteral("管理者："));
    adminLabel->hide();
    fields->addWidget(adminLabel, 3, 0);
    fields->addWidget(txt管理者, 3, 1);
    fields->setColumnStretch(3, 1);
    bodyLay->addLayout(fields);

    // The permission boxes: one group per module, in three bands.
    fra權限設定 = new QFrame(body);
    fra權限設定->setObjectName(QStringLiteral("fra權限設定"));
    fra權限設定->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(fra權限設定);
    bodyLay->addWidget(fra權限設定, 1);

    // Sized up front, because the groups are made in screen order but stored by table position.
    const auto& mods = permissionModules();
    m_moduleBoxes.resize(mods.size());
    m_featureBoxes.resize(mods.size());
    // Builds one module's group and files its boxes under the module's index. Feature box k stands
    // for character k of the feature string, so the order of creation must stay that of
    // m.features.
    auto makeGroup = [&](const QString& key) {
        const int i = moduleIndex(key);
        const ModuleInfo& m = mods[size_t(i)];
        auto* w = new QWidget(fra權限設定);
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(1);
        auto* box = new QCheckBox(m.caption, w);
        box->setObjectName(QStringLiteral("chk") + m.rightColumn());
        box->setFont(mingFont(11.25));
        box->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
        lay->addWidget(box, 0, Qt::AlignLeft);
        m_moduleBoxes[size_t(i)] = box;
        auto* featureLay = new QVBoxLayout;
        featureLay->setContentsMargins(16, 0, 0, 0);
        featureLay->setSpacing(1);
        lay->addLayout(featureLay);
        for (int k = 0; k < m.features.size(); ++k) {
            auto* f = new QCheckBox(m.features[k], w);
            f->setObjectName(QStringLiteral("chk%1(%2)").arg(m.key).arg(k));
            f->setFont(mingFont(9.75));
            f->setStyleSheet(QStringLiteral("color: rgb(128, 0, 128);"));
            featureLay->addWidget(f, 0, Qt::AlignLeft);
            m_featureBoxes[size_t(i)].push_back(f);
        }
        // The link runs one way: the module box sets its features, while a feature box leaves the
        // module box alone. toggled comes on a change only, so setting a box to the state it
        // already has does not touch the features.
        if (!m.features.isEmpty())
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
                for (QCheckBox* f : m_featureBoxes[size_t(i)]) f->setChecked(on);
            });
        lay->addStretch(1);
        return w;
    };
    const QStringList upper{"銷貨", "進貨", "紙品", "生產"}, middle{"應收", "應付", "發票", "基本"},
        lower{"績效", "運送", "會計", "維護"};
    // Made band by band, so that Tab reads the groups row by row, left to right.
    for (int c = 0; c < 4; ++c) grid->addWidget(makeGroup(upper[c]), 0, c);
    for (int c = 0; c < 4; ++c) grid->addWidget(makeGroup(middle[c]), 1, c);
    for (int c = 0; c < 4; ++c) grid->addWidget(makeGroup(lower[c]), 2, c);
    auto* column = new QWidget(fra權限設定);
    auto* colLay = new QVBoxLayout(column);
    colLay->setContentsMargins(0, 0, 0, 0);
    for (const char* key : {"客訴系統", "銷售分析", "電子發票"}) colLay->addWidget(makeGroup(QString::fromUtf8(key)));
    colLay->addStretch(1);
    grid->addWidget(column, 2, 4);
    // Purchase position 4 (採購明細統計) is kept but never shown.
    m_featureBoxes[size_t(moduleIndex(QStringLiteral("進貨")))][3]->hide();

    root->addWidget(makeDateStatusBar(this));

    // Field behaviour.
    InstallUpperCase(txt代號);
    for (QLineEdit* e : {txt代號, txt使用者名稱, txt密碼, txt確認密碼}) InstallSelectAllOnFocus(e);
    // A name belongs to the code it was found with, so a change of code drops it. Code that fills
    // both boxes must therefore set the code first.
    connect(txt代號, &QLineEdit::textChanged, this, [this] { txt使用者名稱->clear(); });
    setTabOrder(txt代號, txt使用者名稱);
    setTabOrder(txt使用者名稱, txt密碼);
    setTabOrder(txt密碼, txt確認密碼);

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    ClearFormInputs(*this);
    CenterForm(this);
    m_firstActivation = true;
}

bool frm使用者設定::Editing() const { return m_edit.has_value(); }
bool frm使用者設定::AdminEdited() const { return m_edit && m_edit->admin; }

// Loading happens once, at the first show; the focus goes to the password box at every show when
// editing, as the code is fixed then.
void frm使用者設定::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_firstActivation) {
        OperationGuard guard(this, OperationGuard::QueuedInput::Keep);
        FirstActivation();
    }
    if (Editing()) txt密碼->setFocus();
}

// Returning to the window, for example from another one, puts the cursor back in the password box.
// Before the first load has begun this does nothing.
void frm使用者設定::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_firstActivation && Editing())
        txt密碼->setFocus();
}

// The flag falls first, so a further show while events run does not load again. The window stays
// disabled meanwhile, which keeps the user from changing boxes that are still being filled.
void frm使用者設定::FirstActivation()
{
    m_firstActivation = false;
    setEnabled(false);
    if (Editing()) SetReadOnlyLook(*txt代號);
    // Done in both modes: the name comes from the stored row or from the staff lookup.
    SetReadOnlyLook(*txt使用者名稱);
    if (AdminEdited()) {
        fra權限設定->hide();
        CheckAllBoxes();
    }
    LoadUser();
    setEnabled(true);
}

// Fills the window from the two stored rows, each only if it exists, so a user without a detail
// row keeps the boxes as they were. The password is not loaded; an empty box on saving means keep
// it.
void frm使用者設定::LoadUser()
{
    try {
        WaitCursor wait;
        const StoredUser u = ReadUser(db::conn(), m_edit ? m_edit->code : QString());
        if (u.found) {
            txt管理者->setText(u.管理者);
            txt代號->setText(u.代號);   // clears the name box
            txt使用者名稱->setText(u.姓名);
        }
        if (u.hasDetail) {
            const auto& mods = permissionModules();
            for (size_t i = 0; i < mods.size(); ++i) {
                // The order matters: a flag of "1" ticks all features, and a string "0100" then
                // leaves just the second ticked. The other way round the module box would
                // overwrite them.
                m_moduleBoxes[i]->setChecked(u.rights.moduleFlags[i]);   // sets its feature boxes first
                const QString& s = u.rights.featureStrings[i];
                // A string shorter than the list leaves the remaining boxes unticked.
                for (size_t k = 0; k < m_featureBoxes[i].size(); ++k)
                    m_featureBoxes[i][k]->setChecked(int(k) < s.size() && s[int(k)] == '1');
            }
        }
        // The stored strings may have unticked some boxes, and for an administrator all of them
        // count as granted.
        if (AdminEdited()) CheckAllBoxes();
    } catch (const std::exception& ex) {
        // Saved, the unticked boxes would take away the rights of a user that could not be read.
        if (Editing()) toolAction(Toolbar1, QStringLiteral("save"))->setEnabled(false);
        msg::reportError(QStringLiteral("取得使用者資料錯誤"), ex, this);
    }
}

// Ticking a module box ticks its features through the signal, but not if it was ticked already;
// the inner loop covers that case.
void frm使用者設定::CheckAllBoxes()
{
    for (size_t i = 0; i < m_moduleBoxes.size(); ++i) {
        m_moduleBoxes[i]->setChecked(true);
        LetEventsRun();
        for (QCheckBox* f : m_featureBoxes[i]) {
            f->setChecked(true);
            LetEventsRun();
        }
    }
}

// Turns what was typed, a staff code or a name, into a staff member's code and name. An exact
// match is taken at once; otherwise the lookup window opens with the text as its key.
void frm使用者設定::CodeEntered()
{
    // The code of an existing user is fixed.
    if (Editing()) return;
    const QString text = txt代號->text().trimmed();
    std::optional<LookupChoice> chosen;
    try {
        WaitCursor wait;
        // A failed query is reported and leaves chosen empty, so the lookup window is offered then
        // too.
        if (const auto staff = FindStaffMember(db::conn(), text)) chosen = LookupChoice{{staff->first, staff->second}};
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("依人員代號取得人員資料錯誤"), ex, this);
    }
    if (!chosen) {
        if (ModalChild lookup = ChildForm<LookupWindow>(createForm(QStringLiteral("frm人員輔助視窗")), this); lookup.get()) {
            lookup->setRequest({.key = text});
            lookup.exec();
            // Leaves before the choice is read or the fields are touched.
            if (!lookup.standing()) return;
            chosen = lookup->choice();
        }
    }
    // Code before name, because changing the code clears the name box. With nothing chosen both
    // end up empty, so an unknown code does not stay in the window.
    txt代號->setText(chosen ? chosen->code() : QString());
    txt使用者名稱->setText(chosen ? chosen->name() : QString());
}

// Both boxes are emptied, since with masked text nobody can tell which one was mistyped. The
// callers choose the title and whether it shows as an error or a warning.
void frm使用者設定::PasswordMismatch(const QString& title, bool critical)
{
    const QString text = QStringLiteral("密碼與確認密碼不符合! 請重新輸入密碼!");
    if (critical) msg::error(text, title, this);
    else msg::warning(text, title, this);
    txt密碼->clear();
    txt確認密碼->clear();
    txt密碼->setFocus();
}

// Moves to the code box only when adding; for an existing user the code cannot be changed there.
void frm使用者設定::RefuseUserName(const QString& text)
{
    msg::error(text, QStringLiteral("儲存錯誤"), this);
    if (!Editing()) txt代號->setFocus(Qt::OtherFocusReason);
}

// The toolbar's way to save: the name is checked first, and for edited users as well.
void frm使用者設定::SaveFromToolbar()
{
    if (txt使用者名稱->text().trimmed().isEmpty()) {
        RefuseUserName(QStringLiteral("使用者名稱不可為空白!"));
        return;
    }
    if (txt密碼->text() != txt確認密碼->text()) {
        PasswordMismatch(QStringLiteral("儲存錯誤"), true);
        return;
    }
    if (SaveUser() == 0) accept();
}

// The F8 way to save: the passwords are compared first, with a warning under another title, and
// the name is required of new users only.
void frm使用者設定::SaveFromKey()
{
    if (txt密碼->text() != txt確認密碼->text()) {
        PasswordMismatch(QStringLiteral("密碼錯誤"), false);
        return;
    }
    // A new user must be a staff member chosen by code or name.
    if (!Editing() && txt使用者名稱->text().trimmed().isEmpty()) {
        RefuseUserName(QStringLiteral("使用者名稱不可為空白!"));
        return;
    }
    if (SaveUser() == 0) accept();
}

// Takes a copy of the window's state. Whether the user is an administrator comes from m_edit, not
// from the hidden txt管理者, and the password is passed as typed because WriteUser trims it.
UserSave frm使用者設定::ShownUser() const
{
    UserSave u;
    u.adding = !Editing();
    u.editCode = m_edit ? m_edit->code : QString();
    u.administrator = AdminEdited();
    u.code = txt代號->text().trimmed();
    u.name = txt使用者名稱->text().trimmed();
    u.password = txt密碼->text();
    for (size_t i = 0; i < m_moduleBoxes.size(); ++i) {
        u.rights.moduleFlags[i] = m_moduleBoxes[i]->isChecked();
        QString s;
        // Four boxes with the second and fourth ticked give "0101"; a module without features
        // gives "". Hidden boxes are counted too, which keeps later positions in place.
        for (QCheckBox* f : m_featureBoxes[i]) s += f->isChecked() ? '1' : '0';
        u.rights.featureStrings[i] = s;
    }
    return u;
}

// Returns 0 when saved, 1 when refused or declined and 9 after an error; the callers close the
// window on 0 alone, so otherwise the input stays for another try.
int frm使用者設定::SaveUser()
{
    // Disabling the action stops the toolbar but not F8, so a user that could not be loaded is
    // held back here.
    if (!toolAction(Toolbar1, QStringLiteral("save"))->isEnabled()) return 1;
    // One copy serves the check and the write, so what was checked is what gets written.
    const UserSave u = ShownUser();
    try {
        BusyPointer busy;
        // Run ahead of the question, so nobody confirms a save that the rules refuse.
        CheckUserSave(db::conn(), u);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        txt密碼->setFocus();
        return 1;
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return 9;
    }
    if (!msg::ask(QStringLiteral("確定儲存此筆資料?"), QStringLiteral("儲存詢問"), this)) return 1;
    try {
        BusyPointer busy;
        // WriteUser checks the rules again, as the database may have changed while the question
        // was open; hence the second RuleViolation handler.
        WriteUser(db::conn(), u);
    } catch (const RuleViolation& v) {
        msg::show(v, this);
        return 1;
    } catch (const db::Error& ex) {
        // The code is already taken, which the user can correct, so it is shown as a refusal.
        // Other database errors, such as an edited user deleted meanwhile, are reported as
        // failures.
        if (ex.isUniqueViolation()) {
            RefuseUserName(QStringLiteral("使用者名稱重複!"));
            return 1;
        }
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return 9;
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return 9;
    }
    msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
    return 0;
}

// Handles key presses sent to any child present at construction; returning true keeps the key from
// the control itself. Other events and keys pass on.
bool frm使用者設定::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Unmasks txt密碼 until the window is gone. The stored password is never put in that box, so
    // only what was typed shows.
    if (k->key() == Qt::Key_H && mods == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) {
        txt密碼->setEchoMode(QLineEdit::Normal);
        return true;
    }
    switch (k->key()) {
    case Qt::Key_F8: {
        // The key is swallowed even when a save is running, so it neither starts a second one nor
        // reaches the control.
        if (OperationGuard::isActive(this)) return true;
        OperationGuard guard(this);
        SaveFromKey();
        return true;
    }
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The staff lookup comes before the focus moves on, so the name is filled by the time the
        // next box has the cursor.
        if (o == txt代號) CodeEntered();
        focusNextChild();
        return true;
    default: return QDialog::eventFilter(o, e);
    }
}

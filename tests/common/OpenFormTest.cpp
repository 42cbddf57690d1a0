// Opening windows by name on a record, the host a dialog edits, and the keys of a dialog.
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "common/DialogKeys.h"
#include "common/NamedFields.h"
#include "common/NamedForms.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog that keeps what it was opened on and answers by its buttons.
class RecordDialog : public QDialog, public OpensOnRecord {
public:
    RecordDialog()
    {
        // The name begins with frm and ends with 測試, which is how TearDown recognises a window a
        // test left open.
        setObjectName(S("frm開啟測試"));
        auto* lay = new QVBoxLayout(this);
        for (const char* name : {"scmd確定", "scmd取消"}) {
            auto* b = new QPushButton(S(name), this);
            b->setObjectName(S(name));
            // Inside a QDialog a push button is auto-default unless told otherwise, and Enter
            // could then click it. Here only a real click answers.
            b->setAutoDefault(false);
            lay->addWidget(b);
        }
        // The buttons are looked up by object name, so the loop above must have named them first.
        connect(ui::find<QPushButton>(this, S("scmd確定")), &QPushButton::clicked, this, &QDialog::accept);
        connect(ui::find<QPushButton>(this, S("scmd取消")), &QPushButton::clicked, this, &QDialog::reject);
    }
};

// A window built from its request.
class BuiltOnRequest : public QWidget {
public:
    // The request is read during construction, so this window needs the builder that receives it.
    // RecordDialog is built without one and gets its request afterwards through OpensOnRecord.
    explicit BuiltOnRequest(const OpenRequest& r) : unit(r.arg) { setObjectName(S("frm建構測試")); }
    QString unit;
};

// Registers three kinds of window under test names before each test: one that is handed its
// request after it is built, one built from the request, and a plain widget that knows nothing of
// requests.
class OpenFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerForm(S("frm開啟測試"), [] { return new RecordDialog; });
        registerFormOn(S("frm建構測試"), [](const OpenRequest& r) { return new BuiltOnRequest(r); });
        registerForm(S("frm一般測試"), [] {
            auto* w = new QWidget;
            w->setObjectName(S("frm一般測試"));
            return w;
        });
    }
    void TearDown() override
    {
        // Removes windows that a failed test did not close, so that the next test does not find
        // them open under the same name. Windows on a test's stack are already gone by now.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(S("frm")) && w->objectName().endsWith(S("測試"))) delete w;
        ui::settle();
    }
    MessageRecorder rec;
};

TEST_F(OpenFormTest, TheRegistryHandsTheRequestToTheWindowItBuilds)
{
    // The window comes back without an owner, so the test holds it in a unique_ptr. The request's
    // fields are key, mode and arg, in that order.
    std::unique_ptr<QWidget> opened(createForm(S("frm開啟測試"), {S("C001"), S("客戶"), S("令")}));
    const OpenRequest& r = dynamic_cast<RecordDialog*>(opened.get())->openRequest();
    EXPECT_EQ(r.key, S("C001"));
    EXPECT_EQ(r.mode, S("客戶"));
    EXPECT_EQ(r.arg, S("令"));
    std::unique_ptr<QWidget> built(createForm(S("frm建構測試"), {{}, {}, S("張")}));
    EXPECT_EQ(dynamic_cast<BuiltOnRequest*>(built.get())->unit, S("張"));
    // A window that takes no request is still built when one is given, and an unknown name yields
    // null.
    std::unique_ptr<QWidget> plain(createForm(S("frm一般測試"), {S("X")}));
    EXPECT_NE(plain, nullptr);
    EXPECT_EQ(createForm(S("frm沒有這個")), nullptr);
}

TEST_F(OpenFormTest, AModalWindowAnswersWhetherItWasAcceptedAndIsGoneAfterwards)
{
    QWidget caller;
    caller.setObjectName(S("frm呼叫測試"));
    caller.show();
    struct Case {
        const char* button;
        bool accepted;
    };
    for (const Case& k : {Case{"scmd確定", true}, Case{"scmd取消", false}}) {
        // QPointer turns null when the window is deleted. Key and owner are copied while the
        // dialog is open, since it no longer exists once ShowNamedFormModal returns.
        QPointer<QWidget> seen;
        QString key;
        QWidget* owner = nullptr;
        ui::whenModal([&](QWidget* w) {
            seen = w;
            key = dynamic_cast<RecordDialog*>(w)->openRequest().key;
            owner = w->parentWidget();
            // The click ends the dialog, and the modal call below returns only after that.
            ui::click(ui::find<QPushButton>(w, S(k.button)));
        });
        EXPECT_EQ(ShowNamedFormModal(S("frm開啟測試"), &caller, {S("K1")}), k.accepted) << k.button;
        EXPECT_EQ(key, S("K1"));
        EXPECT_EQ(owner, &caller);   // over its caller
        EXPECT_TRUE(seen.isNull());  // gone once answered
    }
    // Forgets earlier messages, so the text checked below can only come from the unknown name.
    rec.clear();
    EXPECT_FALSE(ShowNamedFormModal(S("frm沒有這個"), &caller));
    EXPECT_EQ(rec.lastText(), S("此功能尚未提供"));
}

TEST_F(OpenFormTest, AModelessWindowOpenAlreadyComesToTheFrontAsItIs)
{
    QWidget* first = ShowNamedForm(S("frm開啟測試"), nullptr, {S("A")});
    ASSERT_NE(first, nullptr);
    ui::settle();
    EXPECT_EQ(OpenNamedForm(S("frm開啟測試")), first);
    // The second request is dropped: the same window comes back and still holds key A, so a record
    // being worked on is not replaced by B.
    EXPECT_EQ(ShowNamedForm(S("frm開啟測試"), nullptr, {S("B")}), first);
    EXPECT_EQ(dynamic_cast<RecordDialog*>(first)->openRequest().key, S("A"));
    first->close();   // deletes itself
    ui::settle();
    // `first` points to a deleted window by now, so the check goes by name and must not use the
    // pointer.
    EXPECT_EQ(OpenNamedForm(S("frm開啟測試")), nullptr);
}

TEST_F(OpenFormTest, TheHostFieldsAreTheWindowsOwnNotThoseOfADialogOverIt)
{
    QWidget host;
    auto* code = new QLineEdit(S("1102"), &host);
    code->setObjectName(S("txt會計科目(0)"));
    auto* name = new QLabel(S("銀行存款"), &host);
    name->setObjectName(S("lbl科目名稱(0)"));
    auto* unit = new QComboBox(&host);
    unit->setObjectName(S("cbo計價單位"));
    unit->addItems({S("令"), S("張")});
    // The dialog is a child of the host in Qt's object tree, so a plain recursive search by name
    // could also reach its box. The different texts show which of the two was read or written.
    auto* dialog = new QDialog(&host);   // a child window with a box of the same name
    (new QLineEdit(S("dialog's"), dialog))->setObjectName(S("txt會計科目(0)"));
    NamedFields fields(&host);
    EXPECT_EQ(fields.fieldText(S("txt會計科目(0)")), S("1102"));
    EXPECT_EQ(fields.fieldText(S("lbl科目名稱(0)")), S("銀行存款"));
    // A name the host does not have reads as an empty text.
    EXPECT_EQ(fields.fieldText(S("txt沒有")), QString());
    fields.setFieldText(S("txt會計科目(0)"), S("2301"));
    fields.setFieldText(S("lbl科目名稱(0)"), S("銷項稅額"));
    // 令 is current after addItems, so ending on 張 proves that the entry was really changed.
    fields.setFieldText(S("cbo計價單位"), S("張"));
    EXPECT_EQ(code->text(), S("2301"));
    EXPECT_EQ(name->text(), S("銷項稅額"));
    EXPECT_EQ(unit->currentText(), S("張"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>()->text(), S("dialog's"));
}

// A dialog with two boxes, a grid and a button under the given key handling.
class KeyDialog : public QDialog {
public:
    explicit KeyDialog(const DialogKeys::Options& options)
    {
        auto* lay = new QVBoxLayout(this);
        // Creation order is Qt's default tab order: first, second, grid, button. Enter in the
        // first box is therefore expected to land in the second.
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        grid = new QTableWidget(2, 2, this);
        button = new QPushButton(S("確定"), this);
        // Without this the dialog itself could press the button on Enter, and the click count
        // would no longer show what DialogKeys did.
        button->setAutoDefault(false);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, grid, button}) lay->addWidget(w);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        new DialogKeys(this, options);
    }
    QLineEdit *first, *second;
    QTableWidget* grid;
    QPushButton* button;
    int clicks = 0;
};

TEST(DialogKeys, EnterMovesOnEscClosesAndEachDialogChoosesWhatItDoesItsOwnWay)
{
    struct Case {
        const char* what;
        DialogKeys::Options options;
        const char* from;   // "first", "grid" or "button"
        Qt::Key key;
        // Left empty where focus is not checked: after Esc the dialog is closed, and for Enter on
        // a button under the default options it only matters that the button was not clicked.
        const char* focusAfter;
        bool open;
        int clicks;
    };
    const Case cases[] = {
        {"Enter in a box moves on", {}, "first", Qt::Key_Return, "second", true, 0},
        {"the keypad's Enter too", {}, "first", Qt::Key_Enter, "second", true, 0},
        {"a grid keeps its Enter", {}, "grid", Qt::Key_Return, "grid", true, 0},
        {"Esc closes", {}, "first", Qt::Key_Escape, "", false, 0},
        {"Esc ignored", DialogKeys::escapeIgnored(), "first", Qt::Key_Escape, "first", true, 0},
        {"Enter presses the button", DialogKeys::buttonsPressed(), "button", Qt::Key_Return, "button", true, 1},
        {"Enter moves on from a button", {}, "button", Qt::Key_Return, "", true, 0},
        {"Enter left to the box", DialogKeys::escapeOnly(), "first", Qt::Key_Return, "first", true, 0},
        {"no window keys: Enter presses a button", DialogKeys::noWindowKeys(), "button", Qt::Key_Return, "button", true, 1},
        {"no window keys: Enter left to the box", DialogKeys::noWindowKeys(), "first", Qt::Key_Return, "first", true, 0},
        {"no window keys: Esc does nothing", DialogKeys::noWindowKeys(), "first", Qt::Key_Escape, "first", true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KeyDialog d(k.options);
        d.show();
        // Keyboard focus belongs to the active window, so the dialog is activated before focus is
        // set and read.
        QApplication::setActiveWindow(&d);
        ui::settle();
        // Keyed by std::string so that the cases' char pointers compare by content. A misspelt
        // name makes at() throw instead of passing unnoticed.
        const std::map<std::string, QWidget*> named{{"first", d.first}, {"second", d.second}, {"grid", d.grid}, {"button", d.button}};
        QWidget* from = named.at(k.from);
        from->setFocus();
        QTest::keyClick(from, k.key);
        ui::settle();
        EXPECT_EQ(d.isVisible(), k.open);
        if (k.open && *k.focusAfter) EXPECT_EQ(QApplication::focusWidget(), named.at(k.focusAfter));
        EXPECT_EQ(d.clicks, k.clicks);
    }
}

TEST(DialogKeys, TheHandlerSeesAKeyBeforeTheBoxAndMayTakeIt)
{
    QStringList seen;
    KeyDialog* made = nullptr;
    DialogKeys::Options options;
    options.handler = [&](QWidget* target, QKeyEvent* e) {
        seen << target->objectName();
        // Returning true takes the key, so the box never gets it. Returning false lets the usual
        // handling go on, as the Return below shows by moving the focus.
        return e->key() == Qt::Key_F9;   // takes F9 only
    };
    KeyDialog d(options);
    made = &d;
    d.first->setObjectName(S("first"));
    bool boxSawF9 = false;
    // Only observes: it notes F9 and returns false, so it stops no event itself. Qt runs an
    // object's latest filter first, so F9 stays unseen here only if it was taken before reaching
    // the box's own filters.
    struct Watch : QObject {
        bool* saw;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) *saw = true;
            return false;
        }
    } watch;
    // Must be set before the filter is installed, since eventFilter writes through this pointer.
    watch.saw = &boxSawF9;
    d.first->installEventFilter(&watch);
    d.show();
    QApplication::setActiveWindow(&d);
    d.first->setFocus();
    QTest::keyClick(d.first, Qt::Key_F9);
    QTest::keyClick(d.first, Qt::Key_Return);
    EXPECT_FALSE(boxSawF9);
    EXPECT_EQ(seen, QStringList({S("first"), S("first")}));   // once a key, though Enter travels up
    EXPECT_EQ(QApplication::focusWidget(), made->second);
}

} // namespace

// A record window and a dialog handle each key once: also when their key handling installs an
// application filter of its own (an operation guard, a dialog's keys) and leaves the key to the
// window, and also for a key pressed again before the last one's release came.
#include "DbFixture.h"
#include "Ui.h"
#include "common/DialogKeys.h"
#include "common/RecordForm.h"
#include "common/WaitCursor.h"
#include <QDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace key_handled_once_test {
namespace {

// What a key handler does on the way before it leaves the key to the window.
enum class OnTheWay { Nothing, Guard, DialogBuilt };

void doOnTheWay(OnTheWay what, QWidget* window)
{
    switch (what) {
    case OnTheWay::Nothing: break;
    case OnTheWay::Guard: {
        OperationGuard guard(window);
        break;
    }
    case OnTheWay::DialogBuilt: {
        QDialog d(window);
        new DialogKeys(&d);
        break;
    }
    }
}

// Filters installed after the window's own start from a list without empty slots, as in a
// program where every filter installed earlier is still there: Qt puts a new one at the front,
// and the key being filtered comes to the filters behind it a second time unless they see to it.
struct FreshFilterList : QObject {
    FreshFilterList() { qApp->installEventFilter(this); }
    ~FreshFilterList() override { qApp->removeEventFilter(this); }
};

class KeyWindow : public RecordForm {
public:
    KeyWindow()
    {
        QFormLayout* form = addFieldForm();
        first = new QLineEdit(recordPage());
        second = new QLineEdit(recordPage());
        third = new QLineEdit(recordPage());
        form->addRow(S("一:"), first);
        form->addRow(S("二:"), second);
        form->addRow(S("三:"), third);
    }
    bool FormKeyDown(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_A || e->key() == Qt::Key_F9) {
            ++handled;
            doOnTheWay(onTheWay, this);
            return false;
        }
        return RecordForm::FormKeyDown(e);
    }
    QLineEdit *first, *second, *third;
    OnTheWay onTheWay = OnTheWay::Nothing;
    int handled = 0;
};

class KeyHandledOnceTest : public test::DbTest {};

const struct {
    const char* what;
    OnTheWay onTheWay;
} kWays[] = {
    {"nothing", OnTheWay::Nothing},
    {"a guard begun", OnTheWay::Guard},
    {"a dialog built", OnTheWay::DialogBuilt},
};

TEST_F(KeyHandledOnceTest, ARecordWindowsHandlerRunsOnceAndEnterMovesOnOnce)
{
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.what);
        auto form = std::make_unique<KeyWindow>();
        form->show();
        QApplication::setActiveWindow(form.get());
        ui::settle();
        form->onTheWay = way.onTheWay;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F9}) {
            SCOPED_TRACE(key);
            ui::focus(form->first);
            form->handled = 0;
            {
                FreshFilterList fresh;
                QTest::keyClick(form->first, key);
            }
            ui::settle();
            EXPECT_EQ(form->handled, 1);
            // Enter moves on by one box, a function key not at all.
            EXPECT_EQ(QApplication::focusWidget(), key == Qt::Key_Return ? form->second : form->first);
        }
    }
}

TEST_F(KeyHandledOnceTest, AKeyPressedBeforeTheLastOnesReleaseIsHandledToo)
{
    // The release of a key can be lost to the window (dropped while an operation ran); the next
    // press, made where the last one was, is a key of its own, also on a control that holds the
    // last one's.
    auto form = std::make_unique<KeyWindow>();
    form->show();
    QApplication::setActiveWindow(form.get());
    ui::settle();
    ui::focus(form->first);
    QTest::keyPress(form->first, Qt::Key_A);
    QTest::keyPress(form->recordPage(), Qt::Key_A);
    QTest::keyPress(form->first, Qt::Key_A);
    EXPECT_EQ(form->handled, 3);
}

// Enter pressed by the program twice in a row (after a lookup) is two keys, each moving on.
TEST_F(KeyHandledOnceTest, EnterPressedByTheProgramTwiceIsHandledTwice)
{
    auto form = std::make_unique<KeyWindow>();
    form->show();
    QApplication::setActiveWindow(form.get());
    ui::settle();
    PressEnter(form->first);
    PressEnter(form->second);
    ui::settle();
    EXPECT_EQ(form->handled, 2);
    EXPECT_EQ(QApplication::focusWidget(), form->third);
}

// A dialog whose handler does something on the way and leaves the key to the dialog.
TEST_F(KeyHandledOnceTest, ADialogsHandlerRunsOnceAndEnterMovesOnOnce)
{
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.what);
        QDialog d;
        auto* lay = new QFormLayout(&d);
        QLineEdit* boxes[] = {new QLineEdit(&d), new QLineEdit(&d), new QLineEdit(&d)};
        for (QLineEdit* box : boxes) lay->addRow(box);
        int handled = 0;
        DialogKeys::Options options;
        options.handler = [&](QWidget*, QKeyEvent*) {
            ++handled;
            doOnTheWay(way.onTheWay, &d);
            return false;
        };
        new DialogKeys(&d, options);
        d.show();
        QApplication::setActiveWindow(&d);
        ui::settle();
        boxes[0]->setFocus();
        {
            FreshFilterList fresh;
            QTest::keyClick(boxes[0], Qt::Key_Return);
        }
        ui::settle();
        EXPECT_EQ(handled, 1);
        EXPECT_EQ(QApplication::focusWidget(), boxes[1]);
        // A key pressed again before its release came is a key of its own.
        handled = 0;
        QTest::keyPress(boxes[1], Qt::Key_A);
        QTest::keyPress(boxes[1], Qt::Key_A);
        EXPECT_EQ(handled, 2);
        EXPECT_EQ(boxes[1]->text(), S("aa"));
    }
}

} // namespace
} // namespace key_handled_once_test

// A window closed while a modal dialog of its own is open (the system ending the session, the main
// window closing its windows): the window goes, the dialog with it or after it, and nothing that
// waited on the dialog touches the window gone.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include <QDialog>
#include <QPointer>
#include <QAbstractButton>
#include <QTimer>
#include <functional>

namespace modal_children_test {

class ModalChildren : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        apptest::signInClerkWithEveryRight();
        for (const char* p : {"P01", "P02"})
            c().exec("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 庫存數量) VALUES (?, '道林紙', '令', 31, 43, 80, 25, 0)",
                     {QString::fromLatin1(p)});
        c().exec("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('01', '道林')");
        c().exec("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P01', 'A', 0)");
    }
};

struct Case {
    const char* window;
    const char* button;    // clicked to open the dialog (a toolbar's button by its key)
    bool pickARow = false;  // the dialog is a lookup: a row is chosen in it after its window went
};

// Whether the dialog closes with its window: a lookup may stay and answer nothing.
bool goesAlong(const Case& k) { return !k.pickARow; }

// The window is closed from inside the dialog's loop and deleted there; the dialog, if it is still
// open afterwards, is answered (a lookup's row chosen) or closed.
TEST_F(ModalChildren, AWindowClosedWhileItsDialogIsOpenGoesWithoutHarm)
{
    const Case cases[] = {
        {"frm紙品基本資料", "scmd倉別"},          // its stock per warehouse
        {"frm紙品基本資料", "scmd特性"},          // its characteristics
        {"frm紙品基本資料", "scmd廠牌"},          // a window opened by name over it
        {"frm紙品基本資料", "scmd類別", true},    // a lookup that answers after the window went
        {"frm系統權限管理", "Toolbar1_add"},      // a user's settings
        {"frm庫存查詢作業", "選項"},              // its options, from its own toolbar
        {"frm發票列印作業", "設定"},              // the print margins, from a record window's toolbar
        {"frm銷貨出庫作業", "速查"},              // the pricing quick find
        {"frm銷貨批價作業", "選項"},              // the batch pricing's options
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.button);
        QPointer<QWidget> window = createForm(QString::fromUtf8(k.window));
        ASSERT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose);   // as the main window opens it
        window->show();
        ui::settle();
        if (auto* record = dynamic_cast<RecordForm*>(window.data())) record->OpenRecordForEdit(QStringLiteral("P01"));
        ui::settle();
        auto* button = window->findChild<QAbstractButton*>(QString::fromUtf8(k.button));
        if (!button) {
            ADD_FAILURE() << "no button " << k.button;
            delete window.data();
            continue;
        }
        ASSERT_TRUE(button->isEnabled());
        QPointer<QWidget> dialog;
        bool opened = false, leftOpen = false;
        ui::whenModal([&](QWidget* m) {
            opened = true;
            dialog = m;
            rec.answer(msg::Answer::Yes);   // a leave question, if the window asks one
            window->close();
            // Once the window's deferred delete has run in this loop: answer or close what is left.
            QTimer::singleShot(0, m, [&, pick = k.pickARow] {
                QTimer::singleShot(0, QApplication::instance(), [&, pick] {
                    if (!dialog) return;
                    leftOpen = dialog->isVisible();
                    if (pick) {
                        if (auto* list = dialog->findChild<ResultGrid*>()) {
                            list->setFocus();
                            ui::key(list, Qt::Key_Return);
                        }
                    }
                    if (auto* d = qobject_cast<QDialog*>(dialog.data()); d && d->isVisible()) d->reject();
                });
            });
        });
        ui::click(button);
        ui::settle();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(window) << "the window is gone";
        EXPECT_FALSE(dialog && dialog->isVisible()) << "its dialog is closed";
        if (goesAlong(k)) EXPECT_FALSE(leftOpen) << "its dialog went with it";
        rec.clear();
        if (window) delete window.data();
        if (dialog) delete dialog.data();
        ui::settle();
    }
}

} // namespace modal_children_test

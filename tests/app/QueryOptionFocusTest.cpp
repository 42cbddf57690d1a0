// Where the cursor is after a click on a query option of the condition frame: in the condition
// box where the window puts it there, on the option itself where the window moves nothing or the
// option hides the box.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/core/RocDate.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

using namespace apptest;

namespace query_option_focus_test {

class QueryOptionFocus : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
    // The window on its query page with the condition frame open; empty when it is no record
    // window or F2 did not go there.
    static std::unique_ptr<QWidget> openConditionFrame(const char* window)
    {
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(window)));
        if (!w) return w;
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        ui::settle();
        // The toolbar's 查詢: the purchase entry binds no F2.
        if (auto* search = w->findChild<QToolButton*>(QStringLiteral("search"))) ui::click(search);
        else ui::key(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F2);
        auto* form = qobject_cast<RecordForm*>(w.get());
        if (!form || form->currentMode() != RecordMode::Query) return {};
        ui::click(ui::find<QAbstractButton>(w.get(), QStringLiteral("scmd查詢條件")));
        return w;
    }
};

TEST_F(QueryOptionFocus, TheClickedOptionHandsTheFocusOnOnlyWhereTheWindowDoes)
{
    const struct {
        const char *window, *option;
        const char* focused;   // nullptr: the option keeps the focus
    } cases[] = {
        {"frm客戶管理系統", "sopt查詢條件(0)", "txt查詢內容(0)"},
        {"frm客戶管理系統", "sopt查詢條件(8)", nullptr},   // the role list replaces the box
        {"frm廠商管理系統", "sopt查詢條件(1)", "txt查詢內容(0)"},
        {"frm廠商管理系統", "sopt查詢條件(5)", nullptr},   // the vendor kind replaces the box
        {"frm客戶發票登錄", "sopt查詢條件(1)", nullptr},
        {"frm客戶發票登錄", "sopt查詢條件(2)", nullptr},
        {"frm廠商發票登錄", "sopt查詢條件(0)", nullptr},
        {"frm補填發票號碼", "sopt查詢條件(3)", "txt查詢內容(0)"},
        {"frm紙品基本資料", "sopt查詢條件(6)", "cbo查詢廠牌"},
        {"frm銀行基本資料", "sopt查詢條件(1)", "txt查詢內容(0)"},
        {"frm會計科目資料", "sopt查詢條件(2)", "txt查詢內容(0)"},
        {"frm會計科目資料", "sopt查詢條件(3)", nullptr},   // the side list replaces the box
        {"frm票據代收作業", "sopt查詢條件(3)", "txt查詢內容(0)"},
        {"frm票據代收作業", "sopt查詢條件(4)", nullptr},   // the due dates replace the box
        {"frm發票列印作業", "sopt查詢條件(0)", nullptr},
        {"frm發票列印作業", "sopt查詢條件(1)", nullptr},
        {"frm發票列印作業", "sopt查詢條件(2)", "txt查詢內容(0)"},   // the invoice month alone
        {"frm發票列印作業", "sopt查詢條件(3)", nullptr},   // the tax kinds replace the box
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.option);
        MessageRecorder rec;
        std::unique_ptr<QWidget> w = openConditionFrame(k.window);
        ASSERT_TRUE(w);
        auto* option = ui::find<QAbstractButton>(w.get(), QString::fromUtf8(k.option));
        ui::click(option);
        ASSERT_TRUE(option->isChecked());
        QWidget* expected = k.focused ? ui::find<QWidget>(w.get(), QString::fromUtf8(k.focused)) : option;
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        w.reset();
        ui::settle();
    }
}

// What a click on a document window's query option does to the condition boxes: box 0 takes the
// option's length and its text (typed text goes), the further boxes (dates, a second condition) show
// or hide, and the cursor goes into box 0.
TEST_F(QueryOptionFocus, AClickedOptionOfADocumentWindowSetsItsBoxesUp)
{
    const QString none;
    const QString daysAgo60 = RocDateDaysAgo60(), period = CurrentInvoicePeriod();
    const struct {
        const char* window;
        int option;
        int length;            // of box 0
        QString text;          // box 0 after the click
        const char* shown;     // the further boxes shown, of 1 to 3
        bool focused = true;   // box 0 takes the cursor
    } cases[] = {
        {"frm銷貨作業系統", 1, 20, none, "123"},
        {"frm銷貨作業系統", 2, 19, none, "23"},
        {"frm銷貨作業系統", 4, 10, none, ""},
        {"frm銷貨作業系統", 5, 20, none, "1"},
        {"frm進貨作業系統", 1, 20, none, "123"},
        {"frm進貨作業系統", 4, 15, none, ""},
        {"frm進貨作業系統", 5, 20, none, "23"},
        {"frm進料入庫作業", 0, 10, none, "23"},
        {"frm進料入庫作業", 2, 20, none, "123"},
        {"frm進料入庫作業", 5, 10, none, ""},
        {"frm收款銷帳作業", 2, 20, none, "23"},
        {"frm收款銷帳作業", 3, 7, daysAgo60, "1"},
        {"frm收款銷帳作業", 5, 14, none, ""},
        {"frm付款銷帳作業", 1, 10, none, "23"},
        {"frm付款銷帳作業", 3, 7, daysAgo60, "1"},
        {"frm付款銷帳作業", 5, 14, none, ""},
        {"frm入庫調整作業", 3, 16, none, "12"},
        {"frm出庫調整作業", 1, 20, none, "12"},
        {"frm紙品撥入撥出", 4, 15, none, "12"},
        {"frm寄庫出庫作業", 0, 9, none, "12"},
        {"frm寄庫出庫作業", 4, 30, none, "12"},
        {"frm銷項折讓作業", 0, 10, none, ""},
        {"frm銷項折讓作業", 1, 7, period, ""},
        {"frm銷項折讓作業", 4, 50, none, "12"},
        {"frm進項折讓作業", 1, 7, period, ""},
        {"frm發票列印作業", 1, 20, none, "23", false},
        {"frm發票列印作業", 2, 7, period, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " option " + std::to_string(k.option));
        MessageRecorder rec;
        std::unique_ptr<QWidget> w = openConditionFrame(k.window);
        ASSERT_TRUE(w);
        auto* box0 = ui::find<QLineEdit>(w.get(), QStringLiteral("txt查詢內容(0)"));
        box0->setText(QStringLiteral("typed"));
        ui::click(ui::find<QAbstractButton>(w.get(), QStringLiteral("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(box0->maxLength(), k.length);
        EXPECT_EQ(box0->text(), k.text);
        QString shown;
        for (int i = 1; i <= 3; ++i) {
            auto* box = w->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(%1)").arg(i));
            if (box && box->isVisible()) shown += QString::number(i);
        }
        EXPECT_EQ(shown, QString::fromUtf8(k.shown));
        EXPECT_EQ(QApplication::focusWidget() == box0, k.focused)
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        w.reset();
        ui::settle();
    }
}

} // namespace query_option_focus_test

// A group of options is one stop of Tab, and of Enter where Enter moves on as Tab does: the chosen
// option, whichever it is and however it was chosen; an unchosen option is passed by.
#include "AppTestSupport.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace apptest;

namespace option_tab_stop_test {
namespace {

struct Case {
    const char* window;
    const char* mode;     // toolbar key pressed after opening ("" none)
    const char* opener;   // button clicked then ("" none)
    const char* choose;   // option the program chooses before the walk ("" the window's own)
    Qt::Key key;
    QStringList walk;     // from the box before the group to the box after it
};

void PrintTo(const Case& k, std::ostream* os)
{
    *os << k.window << ' ' << k.mode << ' ' << k.choose << (k.key == Qt::Key_Tab ? " Tab" : " Enter");
}

QString S(const char* s) { return QString::fromUtf8(s); }

// The window as the main window opens it, shown and active.
QWidget* openWindow(const char* name)
{
    registerAllForms();
    signInClerkWithEveryRight();
    QWidget* window = createForm(S(name));
    if (!window) return nullptr;
    window->show();
    QApplication::setActiveWindow(window);
    ui::settle();
    return window;
}

class OptionTabStopTest : public ShellTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OptionTabStopTest, TheChosenOptionIsTheGroupsOnlyStop)
{
    const Case& k = GetParam();
    QPointer<QWidget> window = openWindow(k.window);
    ASSERT_TRUE(window);
    if (*k.mode) ui::click(ui::find<QToolButton>(window, QString::fromUtf8(k.mode)));
    if (*k.opener) ui::click(ui::find<QPushButton>(window, QString::fromUtf8(k.opener)));
    if (*k.choose) {
        // As a remembered setting chooses it: no option has had the focus yet.
        ui::find<QRadioButton>(window, QString::fromUtf8(k.choose))->setChecked(true);
    }
    ui::settle();
    ASSERT_FALSE(k.walk.isEmpty());
    ui::focus(ui::find<QWidget>(window, k.walk.front()));
    QStringList walk{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    while (walk.size() < k.walk.size()) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        ui::key(at, k.key);
        walk << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(walk, k.walk);
    delete window.data();
}

// The stop follows the choice made with the arrow keys or by the program; focus the program gives an
// unchosen option stays there, and Tab leaves the group from it.
using OptionChoiceTest = ShellTest;

TEST_F(OptionChoiceTest, TheStopFollowsTheChoiceMadeByArrowOrByCode)
{
    QPointer<QWidget> window = openWindow("frm未收款明細表");
    ASSERT_TRUE(window);
    auto* byMonth = ui::find<QRadioButton>(window, S("sopt日期(0)"));
    auto* byDate = ui::find<QRadioButton>(window, S("sopt日期(1)"));
    const auto tabFrom = [&](const char* name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ui::focus(ui::find<QWidget>(window, S(name)));
        ui::key(QApplication::focusWidget(), Qt::Key_Tab, mods);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };

    ui::focus(byMonth);
    ui::key(byMonth, Qt::Key_Down);
    EXPECT_TRUE(byDate->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), byDate);
    EXPECT_EQ(tabFrom("txt年月_末"), S("sopt日期(1)"));
    EXPECT_EQ(tabFrom("ssc回前畫面_列印"), S("txt年月_起"));

    byMonth->setChecked(true);
    EXPECT_EQ(tabFrom("txt年月_末"), S("txt日期_起"));
    EXPECT_EQ(tabFrom("txt日期_起", Qt::ShiftModifier), S("txt年月_末"));
    EXPECT_EQ(tabFrom("ssc回前畫面_列印"), S("sopt日期(0)"));

    byDate->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), byDate);
    EXPECT_TRUE(byMonth->isChecked());
    ui::key(byDate, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S("txt日期_起"));
    EXPECT_EQ(tabFrom("ssc回前畫面_列印"), S("sopt日期(0)"));
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OptionTabStopTest,
    ::testing::Values(
        Case{"frm未收款明細表", "", "", "", Qt::Key_Tab, {S("txt年月_末"), S("txt日期_起")}},
        Case{"frm未收款明細表", "", "", "", Qt::Key_Return, {S("txt年月_末"), S("txt日期_起")}},
        Case{"frm未收款明細表", "", "", "sopt日期(1)", Qt::Key_Return,
             {S("ssc回前畫面_列印"), S("txt年月_起"), S("txt年月_末"), S("sopt日期(1)"), S("txt日期_起")}},
        Case{"frm紙品基本資料", "search", "scmd查詢條件", "", Qt::Key_Tab, {S("MSHFlexGrid1"), S("sopt查詢條件(0)"), S("txt查詢內容(0)")}},
        Case{"frm紙品基本資料", "search", "scmd查詢條件", "sopt查詢條件(2)", Qt::Key_Return,
             {S("scmd取消"), S("sopt查詢條件(2)"), S("chk庫存")}},
        Case{"frm銀行基本資料", "print", "", "", Qt::Key_Tab, {S("ssc回前畫面_列印"), S("sopt條件設定(1)"), S("txt列印範圍(0)")}},
        Case{"frm銀行基本資料", "print", "", "sopt條件設定(2)", Qt::Key_Return,
             {S("ssc回前畫面_列印"), S("sopt條件設定(2)"), S("txt列印範圍(0)")}},
        Case{"frm客戶比重分析", "", "", "", Qt::Key_Tab, {S("txt基重"), S("sopt選擇報表(0)"), S("ssc預覽列印")}},
        Case{"frm客戶比重分析", "", "", "sopt選擇報表(1)", Qt::Key_Return, {S("txt基重"), S("sopt選擇報表(1)"), S("ssc預覽列印")}}));

} // namespace
} // namespace option_tab_stop_test

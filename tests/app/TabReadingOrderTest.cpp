// The route of Tab and Shift+Tab through a window: the controls it stops at, in the order a clerk
// reads them, a lookup button right after the box it fills.
#include "AppTestSupport.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include <QPointer>
#include <QToolButton>
#include <algorithm>

using namespace apptest;

namespace tab_reading_order_test {
namespace {

// Each Case gives a window, an optional toolbar key, a direction and the expected stops. The test
// opens the window through openWindow, focuses the route's first control, sends the key once for
// each further stop and compares the names met with the route. focusedName supplies those names,
// so a stop is known by its object name alone. The lists and helpers after the test build the
// longer routes, and reversed turns a Tab route into its Shift+Tab one.
QString S(const char* s) { return QString::fromUtf8(s); }

struct Case {
    const char* window;
    const char* mode;   // toolbar key pressed after opening ("" none)
    Qt::KeyboardModifiers mods;
    // The length sets the number of key presses: four names mean three presses. A route that comes
    // round repeats its first name at the end.
    QStringList route;  // the control focused first, then each stop of the key
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& k, std::ostream* os) { *os << k.window << ' ' << k.mode << (k.mods ? " Shift+Tab" : " Tab"); }

// Returns null when createForm does; otherwise the caller owns the window and deletes it.
QWidget* openWindow(const char* name)
{
    registerAllForms();
    signInClerkWithEveryRight();
    QWidget* window = createForm(S(name));
    if (!window) return nullptr;
    window->show();
    // QApplication::focusWidget() is null while no window of the program is active, which would
    // end the walk at once.
    QApplication::setActiveWindow(window);
    ui::settle();
    return window;
}

// Gives an empty name both when nothing has the focus and when the focused widget is unnamed; it
// does not look at parents.
QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

class TabReadingOrderTest : public ShellTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TabReadingOrderTest, StopsAtTheControlsInReadingOrder)
{
    const Case& k = GetParam();
    QPointer<QWidget> window = openWindow(k.window);
    ASSERT_TRUE(window);
    if (*k.mode) ui::click(ui::find<QToolButton>(window, S(k.mode)));
    ui::settle();
    // front() on an empty list is undefined, so this must come before the focus call.
    ASSERT_FALSE(k.route.isEmpty());
    ui::focus(ui::find<QWidget>(window, k.route.front()));
    QStringList route{focusedName()};
    // If the focus is lost the walk stops early, and the shorter list fails the comparison.
    while (route.size() < k.route.size()) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        ui::key(at, Qt::Key_Tab, k.mods);
        route << focusedName();
    }
    EXPECT_EQ(route, k.route);
    delete window.data();
}

// Works on its own copy, so the shared constants keep their order. A closed route stays closed: A,
// B, C, A becomes A, C, B, A.
QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

// Eleven stops ending in the grid, without coming round. The Shift+Tab case takes mid(0, 10),
// which drops fml明細 and starts at scmd顯示資料.
const QStringList kStockQuery{S("txt紙品代號"), S("txt紙品名稱"), S("txt長"),  S("txt寬"),    S("cbo基重"),      S("txt紙類"),
                              S("scmd紙類"),    S("cbo倉別"),     S("scmd選"), S("scmd顯示資料"), S("fml明細")};
const QStringList kMovementListing{S("txt日期_起"), S("txt日期_末"), S("txt產品代號"), S("scmd產品代號"),     S("txt產品名稱"),
                                   S("cbo倉別"),    S("ssc預覽列印"), S("ssc列印"),     S("ssc回前畫面_列印"), S("txt日期_起")};
// Here the lookup button follows both check boxes instead of its box, and print comes before
// preview, unlike in kMovementListing.
const QStringList kInvoiceStock{S("txt年月_起"),   S("txt年月_末"),      S("txt產品代號"), S("txt產品名稱"), S("txt發票號碼"),
                                S("chk未異動不印"), S("chk庫存不印"),     S("scmd產品代號"), S("ssc列印"),     S("ssc預覽列印"),
                                S("ssc回前畫面_列印"), S("txt年月_起")};
// The box and its lookup button share the suffix: 客戶代號 gives txt客戶代號, then scmd客戶代號.
QStringList taxRegister(const char* party)
{
    return {S("txt日期_起"), S("txt日期_末"), S("txt") + S(party), S("scmd") + S(party),
            S("ssc列印"),    S("ssc預覽列印"), S("ssc回前畫面_列印"), S("txt日期_起")};
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TabReadingOrderTest,
    ::testing::Values(Case{"frm庫存查詢作業", "", Qt::NoModifier, kStockQuery},
                      Case{"frm庫存查詢作業", "", Qt::ShiftModifier, reversed(kStockQuery.mid(0, 10))},
                      Case{"frm紙品異動明細", "", Qt::NoModifier, kMovementListing},
                      Case{"frm紙品異動明細", "", Qt::ShiftModifier, reversed(kMovementListing)},
                      Case{"frm發票庫存表", "", Qt::NoModifier, kInvoiceStock},
                      Case{"frm發票庫存表", "", Qt::ShiftModifier, reversed(kInvoiceStock)},
                      Case{"frm銷項稅額表", "", Qt::NoModifier, taxRegister("客戶代號")},
                      Case{"frm進項稅額表", "", Qt::ShiftModifier, reversed(taxRegister("廠商代號"))},
                      Case{"frm付款銷帳作業", "print", Qt::NoModifier,
                           {S("txt列印範圍(4)"), S("txt列印範圍(5)"), S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"),
                            S("sopt選擇報表(0)")}},
                      Case{"frm銷貨作業系統", "print", Qt::NoModifier,
                           {S("chk選項"), S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"), S("sopt條件設定(0)")}},
                      Case{"frm銷貨出庫作業", "print", Qt::ShiftModifier,
                           {S("sopt條件設定(0)"), S("ssc回前畫面_列印"), S("ssc預覽列印"), S("ssc列印"), S("txt列印範圍(2)")}},
                      Case{"frm紙類價格設定", "search", Qt::NoModifier,
                           {S("MSHFlexGrid1"), S("MSHFlexGrid2"), S("scmd查詢條件"), S("scmd回前畫面_查詢"), S("MSHFlexGrid1")}},
                      Case{"frm紙品類別設定", "search", Qt::ShiftModifier,
                           {S("MSHFlexGrid1"), S("scmd回前畫面_查詢"), S("scmd查詢條件"), S("MSHFlexGrid2"), S("MSHFlexGrid1")}},
                      Case{"frm發票列印作業", "search", Qt::NoModifier,
                           {S("MSHFlexGrid1"), S("opt排序(1)"), S("scmd查詢條件"), S("scmd回前畫面_查詢"), S("MSHFlexGrid1")}},
                      Case{"frm紙品輔助視窗_銷貨", "", Qt::NoModifier,
                           {S("txt日期_起"), S("txt日期_末"), S("txt篩選"), S("scmd確定"), S("MSHFlexGrid1"), S("txt日期_起")}},
                      Case{"frm使用者設定", "", Qt::NoModifier,
                           {S("chk銷貨(6)"), S("chk進貨權限"), S("chk進貨(0)"), S("chk進貨(1)"), S("chk進貨(2)"), S("chk紙品權限")}},
                      Case{"frm使用者設定", "", Qt::ShiftModifier, {S("chk應收權限"), S("chk生產(4)"), S("chk生產(3)")}}));

} // namespace
} // namespace tab_reading_order_test

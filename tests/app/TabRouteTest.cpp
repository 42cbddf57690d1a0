// The route of Tab through a window: where the focus is when the window opens (in the mode given)
// and each control Tab reaches from there, round to the first again; Shift+Tab runs it backwards.
// Then routes from a given control, in the order a clerk reads the window.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

using namespace apptest;

namespace tab_route_test {
namespace {

struct Case {
    const char* window;
    const char* mode;    // toolbar key pressed after opening ("" none)
    QStringList route;   // from the control the window opens on (or `from`); a route into a grid ends there
    const char* from = "";
    const char* press = "";   // a button clicked after the mode ("" none)
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.window << ' ' << k.mode; }

QString S(const char* s) { return QString::fromUtf8(s); }

// The focused control by name: an editor or a combo box's line edit by the control it belongs to.
QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    for (QWidget* v = w; v; v = v->parentWidget())
        if (qobject_cast<QAbstractItemView*>(v) && !v->objectName().isEmpty()) return v->objectName();
    return w ? w->objectName() : S("(none)");
}

class TabRouteTest : public RecordWindowsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TabRouteTest, TabRunsTheRouteAndShiftTabRunsItBack)
{
    const Case& k = GetParam();
    MessageRecorder rec;
    QPointer<QWidget> window = createForm(S(k.window));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    ui::settle();
    if (*k.mode) {
        ui::click(ui::find<QToolButton>(window, S(k.mode)));
        ui::settle();
    }
    if (*k.press) {
        ui::click(ui::find<QPushButton>(window, S(k.press)));
        ui::settle();
    }
    if (*k.from) ui::focus(ui::find<QWidget>(window, S(k.from)));
    const auto walk = [&](Qt::KeyboardModifiers mods) {
        QStringList walked{focusedName()};
        while (walked.size() < k.route.size()) {
            QWidget* at = QApplication::focusWidget();
            if (!at || !window->isAncestorOf(at)) break;
            ui::key(at, Qt::Key_Tab, mods);
            ui::settle();
            walked << focusedName();
        }
        return walked;
    };
    EXPECT_EQ(walk(Qt::NoModifier).join(S(" > ")), k.route.join(S(" > ")));
    // Back the same way from the first control, when the route comes round to it.
    if (k.route.size() > 1 && k.route.front() == k.route.back()) {
        ui::focus(ui::find<QWidget>(window, k.route.front()));
        QStringList back = k.route;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(walk(Qt::ShiftModifier).join(S(" > ")), back.join(S(" > ")));
    }
    delete window.data();
}

// A peer lending print page: the ranges as their rows read, then print, preview and back, then the
// chosen option where the window offers them.
QStringList peerPrintRoute(bool options)
{
    QStringList route;
    for (int i : {0, 1, 6, 7, 2, 3, 4, 5}) route << S("txt列印範圍(%1)").arg(i);
    route << S("ssc列印") << S("ssc預覽列印") << S("ssc回前畫面_列印");
    if (options) route << S("sopt條件設定(0)");
    return route << route.front();
}

// The condition frame of a query page: the chosen option, the condition, the boxes under it as they
// read, 確定 and 取消; then the page's own filters and the list under the frame.
QStringList frameRoute(QStringList boxes, QStringList after = {})
{
    QStringList route{S("sopt查詢條件(0)"), S("txt查詢內容(0)")};
    for (const QString& i : boxes) route << S("txt查詢內容(%1)").arg(i);
    route << S("scmd確定") << S("scmd取消") << after << S("MSHFlexGrid1");
    return route << route.front();
}

QStringList batchPricingRoute(const char* party)
{
    return {S("txt日期(0)"), S("txt日期(1)"), S("txt") + S(party), S("scmd") + S(party),
            S("scmd顯示資料"), S("scmd查單價"), S("fml明細")};
}

const Case kCases[] = {
    // Print windows: the fields, then the buttons.
    {"frm依客戶排發票明細", "",
     {S("txt客戶代號(0)"), S("txt客戶代號(1)"), S("txt建檔日期_起"), S("txt建檔日期_末"), S("chk未銷帳"), S("ssc列印"), S("ssc預覽列印"),
      S("ssc轉Excel檔"), S("ssc回前畫面_列印"), S("txt客戶代號(0)")}},
    {"frm依單號排發票明細", "",
     {S("txt發票號碼(0)"), S("txt發票號碼(1)"), S("txt建檔日期(0)"), S("txt建檔日期(1)"), S("chk未銷帳"), S("ssc列印"), S("ssc預覽列印"),
      S("ssc轉Excel檔"), S("ssc回前畫面_列印"), S("txt發票號碼(0)")}},
    {"frm客戶比重分析", "",
     {S("txt日期_起"), S("txt日期_末"), S("txt客戶代號"), S("scmd客戶代號"), S("cbo類別"), S("txt基重"), S("sopt選擇報表(0)"), S("ssc預覽列印"),
      S("ssc列印"), S("ssc回前畫面_列印"), S("txt日期_起")}},
    {"frm紙品比重分析", "",
     {S("txt日期_起"), S("txt日期_末"), S("opt選擇(0)"), S("cbo類別"), S("cbo認定類別"), S("txt基重"), S("ssc預覽列印"), S("ssc列印"),
      S("ssc回前畫面_列印"), S("txt日期_起")}},
    // The sales pricing window: the header top to bottom, the approval mark beside the remark,
    // then the grid.
    {"frm銷貨出庫作業1", "add",
     {S("txt客戶代號"), S("txt請款年月"), S("txt會計科目(0)"), S("txt會計科目(1)"), S("txt備註"), S("chk審核"), S("fml明細")}},
    {"frm銷貨出庫作業", "add",
     {S("txt客戶代號"), S("txt請款年月"), S("txt會計科目(0)"), S("txt會計科目(1)"), S("txt備註"), S("chk審核"), S("fml明細")}},
    // The peer lending windows: the header top to bottom, then the grid.
    {"frm同業借入歸還作業", "add", {S("txt客戶代號"), S("txt日期"), S("Txt原單號"), S("txt備註"), S("fml明細")}},
    {"frm同業借入歸還作業", "add", {S("txt單號"), S("txt客戶代號")}, "txt單號"},
    {"frm同業借出歸還作業", "add", {S("txt客戶代號"), S("txt日期"), S("fml明細")}},
    {"frm同業借入作業", "add", {S("txt日期"), S("txt備註"), S("fml明細")}},
    {"frm銷貨作業系統", "search",
     frameRoute({S("2"), S("3")}, {S("opt單別(3)"), S("chk議價查詢"), S("chk裁切查詢"), S("chk未回簽")}), "", "scmd查詢條件"},
    {"frm銷貨出庫作業", "search",
     frameRoute({S("2"), S("3")}, {S("txt查詢(0)"), S("txt查詢(1)"), S("chk未審核"), S("chk未請款"), S("chk未填發票"),
                                   S("chk裁切查詢"), S("chk議價查詢"), S("opt排序(0)")}),
     "", "scmd查詢條件"},
    {"frm同業借出作業", "search", frameRoute({S("1"), S("2")}), "", "scmd查詢條件"},
    {"frm客戶價格資料", "search", frameRoute({S("1"), S("2")}), "", "scmd查詢條件"},
    {"frm客戶發票登錄", "search", frameRoute({S("2"), S("3")}), "", "scmd查詢條件"},
    // The invoice number's row lies over the dates'.
    {"frm銷項發票作業", "search", frameRoute({S("3"), S("1"), S("2")}), "", "scmd查詢條件"},
    {"frm銀行基本資料", "search", frameRoute({}), "", "scmd查詢條件"},
    // The sales line's stock-item dialog: the product lookup beside the code box right after it,
    // then the fields top to bottom, the consignment buttons and 確定 and 離開.
    {"frm銷貨紙品扣庫存", "",
     {S("txt紙品代號"), S("scmd紙品代號"), S("txt紙品名稱"), S("cbo廠牌"), S("txt基重"), S("txt長"), S("txt寬"), S("txt令重"),
      S("cbo單位"), S("txt說明"), S("scmd寄庫入庫"), S("scmd寄庫出庫"), S("scmd確定"), S("scmd取消"), S("txt紙品代號")}},
    // The stock adjustments' print pages: the dates, the warehouse, the codes and the name top to
    // bottom, then the buttons (and the stock-out's range options, none chosen as the page opens).
    {"frm入庫調整作業", "print",
     {S("txt列印範圍(0)"), S("txt列印範圍(1)"), S("cbo倉別列印"), S("txt列印範圍(2)"), S("txt列印範圍(3)"), S("txt列印範圍(4)"),
      S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"), S("txt列印範圍(0)")}},
    {"frm出庫調整作業", "print",
     {S("txt列印範圍(0)"), S("txt列印範圍(1)"), S("cbo倉別列印"), S("txt列印範圍(2)"), S("txt列印範圍(3)"), S("txt列印範圍(4)"),
      S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"), S("sopt條件設定(0)")}},
    {"frm同業借出作業", "print", peerPrintRoute(true)},
    {"frm同業借入作業", "print", peerPrintRoute(true)},
    {"frm同業借入歸還作業", "print", peerPrintRoute(true)},
    {"frm同業借出歸還作業", "print", peerPrintRoute(false)},
    // The batch pricing windows: the dates, the party and its lookup, 確定 and 查單價, then the
    // lines; their option dialogs: the chosen option, 確定 and 取消.
    {"frm銷貨批價作業", "", batchPricingRoute("客戶代號")},
    {"frm進貨批價作業", "", batchPricingRoute("廠商代號")},
    {"frm銷貨批價作業_選", "", {S("opt批價(0)"), S("scmd確定"), S("scmd取消"), S("opt批價(0)")}},
    {"frm進貨批價作業_選", "", {S("opt批價(0)"), S("scmd確定"), S("scmd取消"), S("opt批價(0)")}},
    // A new consignment intake: the boxes top to bottom, the lookup buttons click-only.
    {"frm寄庫入庫作業", "add",
     {S("txt單號"), S("txt日期"), S("txt客戶代號"), S("txt紙品代號"), S("txt紙品名稱"), S("txt令"), S("txt張"), S("txt備註"),
      S("txt單號")},
     "txt單號"},
    // The purchase remarks: the five lines, then 確定 and 取消.
    {"frm進貨備註", "",
     {S("txt備註1"), S("txt備註2"), S("txt備註3"), S("txt備註4"), S("txt備註5"), S("scmd確定"), S("scmd取消"), S("txt備註1")}},
};

INSTANTIATE_TEST_SUITE_P(Windows, TabRouteTest, ::testing::ValuesIn(kCases));


// The route from a given control, one way: Tab, or Shift+Tab backwards.
struct FromCase {
    const char* window;
    const char* mode;   // toolbar key pressed after opening ("" none)
    Qt::KeyboardModifiers mods;
    QStringList route;  // the control focused first, then each stop of the key
};

void PrintTo(const FromCase& k, std::ostream* os) { *os << k.window << ' ' << k.mode << (k.mods ? " Shift+Tab" : " Tab"); }

class TabFromAControlTest : public RecordWindowsTest, public ::testing::WithParamInterface<FromCase> {};

TEST_P(TabFromAControlTest, StopsAtTheControlsInReadingOrder)
{
    const FromCase& k = GetParam();
    ASSERT_FALSE(k.route.isEmpty());
    MessageRecorder rec;
    QPointer<QWidget> window = createForm(S(k.window));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    ui::settle();
    if (*k.mode) ui::click(ui::find<QToolButton>(window, S(k.mode)));
    ui::settle();
    ui::focus(ui::find<QWidget>(window, k.route.front()));
    QStringList route{focusedName()};
    while (route.size() < k.route.size()) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        ui::key(at, Qt::Key_Tab, k.mods);
        route << focusedName();
    }
    EXPECT_EQ(route, k.route);
    delete window.data();
}

QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

const QStringList kStockQuery{S("txt紙品代號"), S("txt紙品名稱"), S("txt長"),  S("txt寬"),    S("cbo基重"),      S("txt紙類"),
                              S("scmd紙類"),    S("cbo倉別"),     S("scmd選"), S("scmd顯示資料"), S("fml明細")};
const QStringList kMovementListing{S("txt日期_起"), S("txt日期_末"), S("txt產品代號"), S("scmd產品代號"),     S("txt產品名稱"),
                                   S("cbo倉別"),    S("ssc預覽列印"), S("ssc列印"),     S("ssc回前畫面_列印"), S("txt日期_起")};
const QStringList kInvoiceStock{S("txt年月_起"),   S("txt年月_末"),      S("txt產品代號"), S("txt產品名稱"), S("txt發票號碼"),
                                S("chk未異動不印"), S("chk庫存不印"),     S("scmd產品代號"), S("ssc列印"),     S("ssc預覽列印"),
                                S("ssc回前畫面_列印"), S("txt年月_起")};
QStringList taxRegister(const char* party)
{
    return {S("txt日期_起"), S("txt日期_末"), S("txt") + S(party), S("scmd") + S(party),
            S("ssc列印"),    S("ssc預覽列印"), S("ssc回前畫面_列印"), S("txt日期_起")};
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TabFromAControlTest,
    ::testing::Values(FromCase{"frm庫存查詢作業", "", Qt::NoModifier, kStockQuery},
                      FromCase{"frm庫存查詢作業", "", Qt::ShiftModifier, reversed(kStockQuery.mid(0, 10))},
                      FromCase{"frm紙品異動明細", "", Qt::NoModifier, kMovementListing},
                      FromCase{"frm紙品異動明細", "", Qt::ShiftModifier, reversed(kMovementListing)},
                      FromCase{"frm發票庫存表", "", Qt::NoModifier, kInvoiceStock},
                      FromCase{"frm發票庫存表", "", Qt::ShiftModifier, reversed(kInvoiceStock)},
                      FromCase{"frm銷項稅額表", "", Qt::NoModifier, taxRegister("客戶代號")},
                      FromCase{"frm進項稅額表", "", Qt::ShiftModifier, reversed(taxRegister("廠商代號"))},
                      FromCase{"frm付款銷帳作業", "print", Qt::NoModifier,
                           {S("txt列印範圍(4)"), S("txt列印範圍(5)"), S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"),
                            S("sopt選擇報表(0)")}},
                      FromCase{"frm銷貨作業系統", "print", Qt::NoModifier,
                           {S("chk選項"), S("ssc列印"), S("ssc預覽列印"), S("ssc回前畫面_列印"), S("sopt條件設定(0)")}},
                      FromCase{"frm銷貨出庫作業", "print", Qt::ShiftModifier,
                           {S("sopt條件設定(0)"), S("ssc回前畫面_列印"), S("ssc預覽列印"), S("ssc列印"), S("txt列印範圍(2)")}},
                      FromCase{"frm紙類價格設定", "search", Qt::NoModifier,
                           {S("MSHFlexGrid1"), S("MSHFlexGrid2"), S("scmd查詢條件"), S("scmd回前畫面_查詢"), S("MSHFlexGrid1")}},
                      FromCase{"frm紙品類別設定", "search", Qt::ShiftModifier,
                           {S("MSHFlexGrid1"), S("scmd回前畫面_查詢"), S("scmd查詢條件"), S("MSHFlexGrid2"), S("MSHFlexGrid1")}},
                      FromCase{"frm發票列印作業", "search", Qt::NoModifier,
                           {S("MSHFlexGrid1"), S("opt排序(1)"), S("scmd查詢條件"), S("scmd回前畫面_查詢"), S("MSHFlexGrid1")}},
                      FromCase{"frm紙品輔助視窗_銷貨", "", Qt::NoModifier,
                           {S("txt日期_起"), S("txt日期_末"), S("txt篩選"), S("scmd確定"), S("MSHFlexGrid1"), S("txt日期_起")}},
                      FromCase{"frm使用者設定", "", Qt::NoModifier,
                           {S("chk銷貨(6)"), S("chk進貨權限"), S("chk進貨(0)"), S("chk進貨(1)"), S("chk進貨(2)"), S("chk紙品權限")}},
                      FromCase{"frm使用者設定", "", Qt::ShiftModifier, {S("chk應收權限"), S("chk生產(4)"), S("chk生產(3)")}}));

} // namespace
} // namespace tab_route_test

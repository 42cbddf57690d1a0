// Key rules that many windows share, each window opened by name as the main window opens it and
// driven with keys: which line-grid cells Delete empties, that a key typed below an empty row is
// refused with its warning, which query pages take their first condition in capitals, and where
// Enter from the header lands in the grid.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <span>

using namespace apptest;

namespace window_key_rules_test {
namespace {

class WindowKeyRulesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
        screenWidth = 1366;
        // A lookup or dialog that a key or a move opens is sent away.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == window) return;
            ++dismissed;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->hide();
        });
        watchdog.start(20);
    }
    void TearDown() override
    {
        watchdog.stop();
        closeWindow();
        ShellTest::TearDown();
    }
    // The window opened by name, on a new record when it keeps records.
    QWidget* openWindow(const QString& name)
    {
        closeWindow();
        window = createForm(name);
        if (!window) throw std::runtime_error("no window " + name.toStdString());
        if (auto* d = dynamic_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        ui::settle();
        if (auto* rf = dynamic_cast<RecordForm*>(window.data()))
            if (auto* add = rf->findChild<QToolButton*>(QStringLiteral("add")); add && add->isEnabled()) {
                ui::click(add);
                ui::settle();
            }
        return window;
    }
    void closeWindow()
    {
        if (!window) return;
        window->hide();
        delete window.data();
        ui::settle();
    }
    SheetGrid* lineGrid() { return ui::find<SheetGrid>(window, QStringLiteral("fml明細")); }
    // Each case's text typed over its box's text, in its window (opened once for a run of its cases).
    struct TypedCase {
        const char* window;
        const char* box;
        const char* typed;
        const char* shown;
    };
    void typeIntoEachBox(std::span<const TypedCase> cases)
    {
        for (const TypedCase& k : cases) {
            SCOPED_TRACE(std::string(k.window) + " " + k.box);
            if (!window || window->objectName() != QString::fromUtf8(k.window)) openWindow(QString::fromUtf8(k.window));
            auto* box = ui::find<QLineEdit>(window, QString::fromUtf8(k.box));
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) {
                ADD_FAILURE() << "not open to typing";
                continue;
            }
            ui::focus(box);
            box->selectAll();
            ui::type(box, QString::fromUtf8(k.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(k.shown));
        }
    }

    QPointer<QWidget> window;
    QTimer watchdog;
    int dismissed = 0;   // lookups and dialogs the watchdog sent away
};

// Delete empties a cell where the grid's own handling of the key is let through, and nothing
// elsewhere.
TEST_F(WindowKeyRulesTest, DeleteEmptiesOnlyTheCellsWhoseColumnLetsTheGridClearThem)
{
    const struct Case {
        const char* window;
        const char* heading;
        bool clears;
    } cases[] = {
        {"frm銷貨作業系統", "包裝方式", true},   {"frm銷貨作業系統", "說明", true},     {"frm銷貨作業系統", "紙品名稱", false},
        {"frm銷貨作業系統1", "說明", true},      {"frm銷貨出庫作業", "發票號碼", true}, {"frm銷貨出庫作業", "說明", true},
        {"frm銷貨出庫作業", "單價", false},      {"frm銷貨出庫作業1", "發票號碼", true}, {"frm收款銷帳作業", "折讓金額", true},
        {"frm收款銷帳作業", "本次沖帳", true},   {"frm收款銷帳作業", "備註", true},     {"frm收款銷帳作業", "發票號碼", false},
        {"frm付款銷帳作業", "折讓稅額", true},   {"frm付款銷帳作業", "本次付款", true}, {"frm付款銷帳作業", "未付金額", false},
        {"frm發票列印作業", "數量", true},       {"frm發票列印作業", "單價", true},     {"frm進貨作業系統", "說明", true},
        {"frm進貨作業系統", "紙品代號", false},  {"frm運送作業系統", "運送地點", false},
        {"frm收支管理作業", "收入對象", true},   {"frm收支管理作業", "支出金額", true},
        {"frm進料入庫作業", "發票號碼", true},   {"frm進料入庫作業", "單價", false},    {"frm進料入庫作業1", "說明", false},
        {"frm進貨作業系統1", "廠牌", true},      {"frm進貨作業系統1", "單位", false},   {"frm銷貨出庫作業1", "說明", true},
        {"frm補填發票號碼", "備註", false},      {"frm同業借出作業", "備註", true},     {"frm同業借出作業", "紙品名稱", false},
        {"frm同業借入作業", "借入倉別", true},   {"frm同業借出歸還作業", "備註", false}, {"frm同業借入歸還作業", "令", false},
        {"frm傳票輸入作業", "借方說明", true},   {"frm傳票輸入作業", "借方科目", false}, {"frm月過帳作業", "借方科目", false},
        {"frm入庫調整作業", "數量", true},       {"frm出庫調整作業", "基重", false},    {"frm紙品撥入撥出", "撥入倉別", true},
        {"frm紙品撥入撥出", "紙品名稱", false},  {"frm運送作業系統", "金額", false},    {"frm銷項折讓作業", "折讓金額", false},
        {"frm票據代收作業", "支票金額", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.heading);
        openWindow(QString::fromUtf8(k.window));
        SheetGrid* g = lineGrid();
        const int col = g->colOf(QString::fromUtf8(k.heading));
        ASSERT_GT(col, 0);
        g->setTextRC(1, col, QStringLiteral("X"));
        if (g->lineProtocol() && g->lineCount() < 1) g->setLineCount(1);
        ui::focus(g);
        g->setActiveCell(1, col);
        ui::settle();
        ui::key(g, Qt::Key_Delete);
        EXPECT_EQ(g->textRC(1, col), k.clears ? QString() : QStringLiteral("X"));
        EXPECT_FALSE(g->isEditing());
    }
}

// Enter in the header box that leads into the line grid puts the cursor on the grid's first cell,
// wherever it stood in the grid before; the other boxes move on as Tab does.
TEST_F(WindowKeyRulesTest, EnterFromTheBoxBeforeTheGridLandsOnItsFirstCell)
{
    const struct Case {
        const char* window;
        const char* box;
    } cases[] = {
        {"frm進貨作業系統", "txt確認日期"}, {"frm進料入庫作業", "txt備註"},     {"frm進料入庫作業1", "txt備註"},
        {"frm銷貨出庫作業", "txt備註"},     {"frm銷貨出庫作業1", "txt備註"},    {"frm補填發票號碼", "txt統一編號"},
        {"frm收款銷帳作業", "txt備註"},     {"frm付款銷帳作業", "txt備註"},     {"frm發票列印作業", "txt備註3"},
        {"frm銷項發票作業", "txt備註"},     {"frm進項發票作業", "txt備註"},     {"frm同業借出作業", "txt備註"},
        {"frm同業借入作業", "txt備註"},     {"frm同業借入歸還作業", "txt備註"}, {"frm運送作業系統", "txt金額"},
        {"frm收支管理作業", "txt年月"},     {"frm入庫調整作業", "txt備註"},     {"frm出庫調整作業", "txt備註"},
        {"frm紙品撥入撥出", "txt備註"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.box);
        openWindow(QString::fromUtf8(k.window));
        SheetGrid* g = lineGrid();
        g->setActiveCell(3, 2);
        ui::focus(ui::find<QLineEdit>(window, QString::fromUtf8(k.box)));
        ui::settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->activeRow(), 1);
        EXPECT_EQ(g->activeCol(), 1);
        EXPECT_FALSE(g->isEditing());
    }
}

// Lines are typed from the top without gaps: below an empty row Enter, Backspace and a character are
// each refused with the warning, and the cursor stays.
TEST_F(WindowKeyRulesTest, EveryTypedKeyBelowAnEmptyRowIsRefusedWithTheWarning)
{
    for (const char* name : {"frm已採購未到貨", "frm大宗郵件明細", "frm發票列印作業", "frm銷貨作業系統", "frm進貨作業系統",
                             "frm傳票輸入作業", "frm收支管理作業", "frm寄庫庫存管理", "frm紙品倉別", "frm客戶明細",
                             "frm進料入庫作業", "frm進料入庫作業1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm進貨作業系統1", "frm銷貨作業系統1"}) {
        openWindow(QString::fromUtf8(name));
        SheetGrid* g = lineGrid();
        const int row = std::max(g->lastDataRow(), g->lineCount()) + 2;
        ASSERT_LE(row, g->rows()) << name;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_1}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(key).toStdString());
            rec.clear();
            ui::focus(g);
            g->setActiveCell(row, 1);
            ui::settle();
            QTest::keyClick(g, key);
            ui::settle();
            EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("前一列資料尚未輸入!")});
            EXPECT_EQ(rec.lastTitle(), QStringLiteral("警告"));
            EXPECT_FALSE(g->isEditing());
            EXPECT_EQ(g->activeRow(), row);
            EXPECT_EQ(g->activeCol(), 1);
        }
    }
}

// The lookup button beside a line grid is enabled in its lookup columns: on any row in the stock,
// peer and invoice windows, below a filled row only in the others; wherever it is enabled below an empty
// row, a click on it opens nothing and starts no line. On row 1 it is enabled everywhere.
TEST_F(WindowKeyRulesTest, TheLookupButtonFollowsTheCursorIntoItsColumns)
{
    const struct Case {
        const char* window;
        const char* heading;
        const char* button;
        bool belowEmptyRow;
    } cases[] = {
        {"frm入庫調整作業", "紙品代號", "cmd輔助", true},  {"frm出庫調整作業", "紙品代號", "cmd輔助", true},
        {"frm紙品撥入撥出", "紙品代號", "cmd輔助", true},  {"frm同業借出作業", "紙品代號", "cmd輔助", true},
        {"frm同業借出作業", "借出同業", "cmd輔助", true},  {"frm同業借入作業", "借入同業", "cmd輔助", true},
        {"frm進項發票作業", "代號", "cmd輔助", true},      {"frm銷項發票作業", "代號", "cmd輔助", true},
        {"frm進項折讓作業", "發票號碼", "cmd輔助", true},  {"frm銷項折讓作業", "發票號碼", "cmd輔助", true},
        {"frm發票列印作業", "品名代號", "scmd輔助", true},
        {"frm銷貨作業系統", "紙品代號", "cmd輔助", false}, {"frm銷貨作業系統1", "包裝方式", "cmd輔助", false},
        {"frm進貨作業系統", "紙品代號", "cmd輔助", false}, {"frm進料入庫作業", "採購單號", "scmd輔助", false},
        {"frm銷貨出庫作業", "銷貨單號", "scmd輔助", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.heading);
        openWindow(QString::fromUtf8(k.window));
        SheetGrid* g = lineGrid();
        auto* button = ui::find<QPushButton>(window, QString::fromUtf8(k.button));
        const int col = g->colOf(QString::fromUtf8(k.heading));
        ASSERT_GT(col, 0);
        const int lines = g->lineCount(), row = std::max(g->lastDataRow(), lines) + 2;
        ui::focus(g);
        g->setActiveCell(row, col);
        ui::settle();
        EXPECT_EQ(button->isEnabled(), k.belowEmptyRow);
        if (button->isEnabled()) {
            rec.clear();
            dismissed = 0;
            ui::click(button);
            ui::settle(50);
            EXPECT_EQ(dismissed, 0) << "a lookup opened";
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
            EXPECT_EQ(g->lineCount(), lines);
        }
        g->setActiveCell(1, col);
        ui::settle();
        EXPECT_TRUE(button->isEnabled());
    }
}

// In these windows no key acts below an empty row: the arrow keys leave the cursor where it is.
// (The cheque collection's grid holds no row below its lines.)
TEST_F(WindowKeyRulesTest, BelowAnEmptyRowTheArrowKeysMoveNothingWhereTheWindowDropsEveryKey)
{
    for (const char* name : {"frm運送作業系統", "frm傳票輸入作業", "frm現金支出傳票", "frm現金收入傳票", "frm月過帳作業",
                             "frm銷貨出庫作業1", "frm進料入庫作業1"}) {
        openWindow(QString::fromUtf8(name));
        SheetGrid* g = lineGrid();
        const int row = std::max(g->lastDataRow(), g->lineCount()) + 2;
        ASSERT_LT(row, g->rows()) << name;
        ui::focus(g);
        g->setActiveCell(row, 2);
        ui::settle();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(key).toStdString());
            rec.clear();
            QTest::keyClick(g, key);
            ui::settle();
            EXPECT_EQ(g->activeRow(), row);
            EXPECT_EQ(g->activeCol(), 2);
            EXPECT_TRUE(rec.empty());
        }
    }
}

// The first condition box of a query page takes letters in capitals where the window says so, and
// as typed elsewhere.
TEST_F(WindowKeyRulesTest, TheFirstConditionBoxTakesCapitalsWhereTheWindowSaysSo)
{
    const struct Case {
        const char* window;
        bool capitals;
    } cases[] = {
        {"frm寄庫庫存管理", true}, {"frm寄庫入庫作業", true}, {"frm寄庫出庫作業", true},   {"frm票據代收作業", true},
        {"frm月過帳作業", true},   {"frm銷貨作業系統", true}, {"frm紙品廠牌設定", false}, {"frm紙類名稱設定", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(QString::fromUtf8(k.window));
        ui::click(ui::find<QToolButton>(window, QStringLiteral("search")));
        ui::click(ui::find<QPushButton>(window, QStringLiteral("scmd查詢條件")));
        auto* box = ui::find<QLineEdit>(window, QStringLiteral("txt查詢內容(0)"));
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        ui::type(box, QStringLiteral("a"));
        EXPECT_EQ(box->text(), k.capitals ? QStringLiteral("A") : QStringLiteral("a"));
    }
}

// Each header box of a record page takes the characters its window lets through, typed into it
// on a new record: digits and "-" in a date or month, capitals in a code or number, what is typed
// in a box without a rule of its own.
TEST_F(WindowKeyRulesTest, EachHeaderBoxTakesTheCharactersItsWindowLetsThrough)
{
    const TypedCase cases[] = {
        // Sales entry, both layouts.
        {"frm銷貨作業系統", "txt銷貨單號", "ab1", "AB1"},       {"frm銷貨作業系統", "txt銷貨日期", "1a/-2.", "1-2"},
        {"frm銷貨作業系統", "txt請款年月", "1a/-2.", "1-2"},    {"frm銷貨作業系統", "txt發票號碼", "ab1", "AB1"},
        {"frm銷貨作業系統", "txt電話", "ab-1", "ab-1"},         {"frm銷貨作業系統", "txt送貨電話", "ab-1", "ab-1"},
        {"frm銷貨作業系統", "txt客戶代號", "ab1", "AB1"},       {"frm銷貨作業系統", "txt廠商簡稱", "ab1", "AB1"},
        {"frm銷貨作業系統", "txt鍵機人員代號", "ab1", "AB1"},   {"frm銷貨作業系統", "txt業務員代號", "ab1", "AB1"},
        {"frm銷貨作業系統", "txt下單號碼", "ab1", "ab1"},
        {"frm銷貨作業系統1", "txt銷貨單號", "ab1", "AB1"},      {"frm銷貨作業系統1", "txt銷貨日期", "1a/-2.", "1-2"},
        {"frm銷貨作業系統1", "txt請款年月", "1a/-2.", "1-2"},
        {"frm銷貨作業系統1", "txt電話", "ab-1", "ab-1"},        {"frm銷貨作業系統1", "txt送貨電話", "ab-1", "ab-1"},
        {"frm銷貨作業系統1", "txt客戶代號", "ab1", "AB1"},      {"frm銷貨作業系統1", "txt廠商簡稱", "ab1", "AB1"},
        // Purchase entry, both layouts.
        {"frm進貨作業系統", "txt進貨單號", "ab1", "AB1"},       {"frm進貨作業系統", "txt進貨日期", "1a/-2.", "1-2"},
        {"frm進貨作業系統", "txt預定日期", "1a/-2.", "1-2"},    {"frm進貨作業系統", "txt確認日期", "1a/-2.", "1-2"},
        {"frm進貨作業系統", "txt付款年月", "1a/-2.", "1-2"},    {"frm進貨作業系統", "txt廠商代號", "ab1", "AB1"},
        {"frm進貨作業系統", "txt客戶", "ab1", "AB1"},           {"frm進貨作業系統", "txt鍵機人員代號", "ab1", "AB1"},
        {"frm進貨作業系統", "txt發票號碼", "ab1", "AB1"},       {"frm進貨作業系統", "txt聯絡電話", "ab-1", "ab-1"},
        {"frm進貨作業系統", "txt傳真電話", "ab-1", "ab-1"},
        {"frm進貨作業系統1", "txt進貨單號", "ab1", "AB1"},      {"frm進貨作業系統1", "txt進貨日期", "1a/-2.", "1-2"},
        {"frm進貨作業系統1", "txt付款年月", "1a/-2.", "1-2"},   {"frm進貨作業系統1", "txt廠商代號", "ab1", "AB1"},
        {"frm進貨作業系統1", "txt客戶", "ab1", "AB1"},          {"frm進貨作業系統1", "txt鍵機人員代號", "ab1", "AB1"},
        {"frm進貨作業系統1", "txt聯絡電話", "ab-1", "ab-1"},
        {"frm進貨作業系統1", "txt傳真電話", "ab-1", "ab-1"},
        // Sales and intake pricing, wide layouts.
        {"frm銷貨出庫作業1", "txt出庫單號", "ab1", "AB1"},      {"frm銷貨出庫作業1", "txt客戶代號", "ab1", "AB1"},
        {"frm銷貨出庫作業1", "txt請款年月", "1a/-2.", "1-2"},   {"frm銷貨出庫作業1", "txt出庫日期", "1a/-2.", "1-2"},
        {"frm銷貨出庫作業1", "txt會計科目(0)", "ab1", "AB1"},   {"frm銷貨出庫作業1", "txt會計科目(1)", "ab1", "AB1"},
        {"frm進料入庫作業1", "txt入庫單號", "ab1", "AB1"},      {"frm進料入庫作業1", "txt廠商代號", "ab1", "AB1"},
        {"frm進料入庫作業1", "txt入庫日期", "1a/-2.", "1-2"},   {"frm進料入庫作業1", "txt付款年月", "1a/-2.", "1-2"},
        // Complaints.
        {"frm客訴作業系統", "txt單號", "ab1", "AB1"},           {"frm客訴作業系統", "txt鍵機人員代號", "ab1", "AB1"},
        {"frm客訴作業系統", "txt日期", "1a/-2.", "1-2"},        {"frm客訴作業系統", "txt送貨單號", "ab1", "AB1"},
        {"frm客訴作業系統", "txt客戶代號", "ab1", "AB1"},       {"frm客訴作業系統", "txt批號", "ab1", "ab1"},
        {"frm客訴作業系統", "txt廠商代號", "ab1", "AB1"},       {"frm客訴作業系統", "txt客訴客戶", "ab1", "AB1"},
        {"frm客訴作業系統", "txt上游賠錢", "1a-2.5/", "1-2.5"}, {"frm客訴作業系統", "txt下游賠錢", "1a-2.5/", "1-2.5"},
        {"frm客訴作業系統", "txt上游理賠日期", "1a/-2.", "1-2"}, {"frm客訴作業系統", "txt下游理賠日期", "1a/-2.", "1-2"},
        {"frm客訴作業系統", "txt客訴地址", "ab1", "ab1"},
        // Designated-delivery customers and memos.
        {"frm指送客戶系統", "txt客戶代號", "ab1", "AB1"},       {"frm指送客戶系統", "txt建檔日期", "1a/-2.", "1-2"},
        {"frm指送客戶系統", "txt業務員代號", "ab1", "AB1"},     {"frm指送客戶系統", "txt統一編號", "ab1", "ab1"},
        {"frm指送客戶系統", "txt客戶簡稱", "ab1", "ab1"},
        {"frm備忘錄", "txt日期", "1a/-2.", "1-2"},              {"frm備忘錄", "txt對象", "ab1", "ab1"},
    };
    typeIntoEachBox(cases);
}

// Each condition box of a listing or analysis dialog takes the characters its window lets through:
// digits and "-" in a date or month, "." as well in a rate or weight, capitals in a code, what is
// typed in a name.
TEST_F(WindowKeyRulesTest, EachConditionBoxOfAListingTakesTheCharactersItsWindowLetsThrough)
{
    const TypedCase cases[] = {
        {"frm未收款明細表", "txt年月_起", "1a/-2.", "1-2"},     {"frm未收款明細表", "txt年月_末", "1a/-2.", "1-2"},
        {"frm未收款明細表", "txt銷貨單號_起", "ab1", "AB1"},    {"frm未收款明細表", "txt銷貨單號_末", "ab1", "AB1"},
        {"frm未收款明細表", "txt客戶代號", "ab1", "AB1"},
        {"frm廠商應付明細", "txt年月_起", "1a/-2.", "1-2"},     {"frm廠商應付明細", "txt年月_末", "1a/-2.", "1-2"},
        {"frm廠商應付明細", "txt廠商代號", "ab1", "AB1"},
        {"frm每月付款總表", "txt年月_起", "1a/-2.", "1-2"},     {"frm每月付款總表", "txt廠商代號", "ab1", "AB1"},
        {"frm應付帳齡分析", "txt年月_起", "1a/-2.", "1-2"},     {"frm應付帳齡分析", "txt廠商代號", "ab1", "AB1"},
        {"frm每月請款總表", "txt年月_起", "1a/-2.", "1-2"},     {"frm每月請款總表", "txt客戶代號", "ab1", "AB1"},
        {"frm應收帳齡分析", "txt日期_起", "1a/-2.", "1-2"},     {"frm應收帳齡分析", "txt日期_末", "1a/-2.", "1-2"},
        {"frm應收款明細表", "txt年月_起", "1a/-2.", "1-2"},     {"frm應收款明細表", "txt客戶代號", "ab1", "AB1"},
        {"frm業務對帳明細", "txt日期_起", "1a/-2.", "1-2"},     {"frm業務對帳明細", "txt業務員", "ab1", "AB1"},
        {"frm銷貨業績統計", "txt日期_起", "1a/-2.", "1-2"},     {"frm銷貨業績統計", "txt百分比", "1a-2.5/", "1-2.5"},
        {"frm銷貨業績統計", "txt客戶代號", "ab1", "AB1"},
        {"frm銷貨日報明細", "txt日期_末", "1a/-2.", "1-2"},     {"frm銷貨日報明細", "txt客戶代號", "ab1", "AB1"},
        {"frm銷貨日報明細", "txt業務員", "ab1", "AB1"},         {"frm銷貨日報明細", "txt紙品名稱", "ab1", "ab1"},
        {"frm業務客戶分析", "txt日期_起", "1a/-2.", "1-2"},     {"frm業務客戶分析", "txt客戶代號", "ab1", "AB1"},
        {"frm營業額比重分析", "txt日期_起", "1a/-2.", "1-2"},   {"frm營業額比重分析", "txt客戶代號", "ab1", "AB1"},
        {"frm營業額比重分析", "txt業務人員", "ab1", "ab1"},
        {"frm業績統計長條圖", "txt日期_末", "1a/-2.", "1-2"},
        {"frm長時未交易客戶", "txt客戶代號", "ab1", "AB1"},     {"frm長時未交易客戶", "txt未交易天數", "1a/-2.", "1-2"},
        {"frm客戶比重分析", "txt日期_起", "1a/-2.", "1-2"},     {"frm客戶比重分析", "txt基重", "1a-2.5/", "1-2.5"},
        {"frm分類統計分析", "txt日期_起", "1a/-2.", "1-2"},     {"frm分類統計分析", "txt百分比", "1a-2.5/", "1-2.5"},
        {"frm分類統計分析", "txt客戶代號", "ab1", "AB1"},       {"frm分類統計分析", "txt業務員", "ab1", "ab1"},
        {"frm分類統計分析", "txt類別代號(0)", "ab1", "AB1"},    {"frm分類統計分析", "txt類別代號(1)", "ab1", "AB1"},
        {"frm進貨明細統計", "txt日期_起", "1a/-2.", "1-2"},     {"frm進貨明細統計", "txt廠商代號", "ab1", "AB1"},
        {"frm紙品進銷分析", "txt異動日期_起", "1a/-2.", "1-2"}, {"frm紙品進銷分析", "txt紙品代號", "ab1", "AB1"},
        {"frm紙品進銷分析", "txt客戶代號", "ab1", "AB1"},       {"frm紙品進銷分析", "txt廠商代號", "ab1", "AB1"},
        {"frm統一發票明細", "txt發票月份", "1a/-2.", "1-2"},    {"frm依客戶排發票明細", "txt客戶代號(0)", "ab1", "AB1"},
        {"frm依客戶排發票明細", "txt客戶代號(1)", "ab1", "AB1"}, {"frm依單號排發票明細", "txt發票號碼(0)", "ab1", "AB1"},
        {"frm依單號排發票明細", "txt發票號碼(1)", "ab1", "AB1"}, {"frm發票營業額總表", "txt建檔日期_起", "1a/-2.", "1a/-2."},
        // The bulk price-list windows: the wide pound window takes its category as typed.
        {"frm整批磅價調整作業1", "txt客戶廠商代號", "ab1", "AB1"}, {"frm整批磅價調整作業1", "txt紙類代號", "ab1", "ab1"},
        {"frm整批磅價調整作業1", "txt日期(0)", "1a/-2.", "1-2"},  {"frm整批磅價調整作業1", "txt每磅單價", "1a-2.5/", "1-2.5"},
        {"frm整批令價調整作業1", "txt客戶廠商代號", "ab1", "AB1"}, {"frm整批令價調整作業1", "txt紙類代號", "ab1", "AB1"},
        {"frm整批令價調整作業1", "txt日期(1)", "1a/-2.", "1-2"},  {"frm整批令價調整作業1", "txt折扣前令價", "1a-2.5/", "1-2.5"},
        {"frm整批令價調整作業1", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm整批張價調整作業1", "txt紙類代號", "ab1", "AB1"},     {"frm整批張價調整作業1", "txt折扣前張價", "1a-2.5/", "1-2.5"},
        {"frm整批令價調整作業", "txt客戶廠商代號", "ab1", "AB1"},  {"frm整批令價調整作業", "txt紙類代號", "ab1", "AB1"},
        {"frm整批令價調整作業", "txt日期(0)", "1a/-2.", "1-2"},   {"frm整批令價調整作業", "txt折扣前令價", "1a-2.5/", "1-2.5"},
        {"frm整批令價調整作業", "txt折扣", "1a-2.5/", "1-2.5"},
        // The heavy-paper and other-unit price-list windows and the product list-price windows, both
        // layouts: the discount-priced ones take their category in capitals, the single-price ones as typed.
        {"frm整批令價調整作業_厚紙", "txt紙類代號", "ab1", "AB1"},   {"frm整批令價調整作業_厚紙", "txt客戶廠商代號", "ab1", "AB1"},
        {"frm整批令價調整作業_厚紙", "txt日期(0)", "1a/-2.", "1-2"},  {"frm整批令價調整作業_厚紙", "txt日期(1)", "1a/-2.", "1-2"},
        {"frm整批令價調整作業_厚紙", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm整批令價調整作業1_厚紙", "txt紙類代號", "ab1", "AB1"},  {"frm整批令價調整作業1_厚紙", "txt客戶廠商代號", "ab1", "AB1"},
        {"frm整批令價調整作業1_厚紙", "txt日期(0)", "1a/-2.", "1-2"},
        {"frm整批令價調整作業1_厚紙", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm整批其它調整作業", "txt紙類代號", "ab1", "ab1"},        {"frm整批其它調整作業", "txt客戶廠商代號", "ab1", "AB1"},
        {"frm整批其它調整作業", "txt日期(0)", "1a/-2.", "1-2"},      {"frm整批其它調整作業", "txt單價", "1a-2.5/", "1-2.5"},
        {"frm整批其它調整作業1", "txt紙類代號", "ab1", "ab1"},       {"frm整批其它調整作業1", "txt客戶廠商代號", "ab1", "AB1"},
        {"frm整批其它調整作業1", "txt日期(1)", "1a/-2.", "1-2"},     {"frm整批其它調整作業1", "txt單價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批張價調整作業", "txt紙類代號", "ab1", "AB1"},    {"frm紙品整批張價調整作業", "txt折扣前張價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批張價調整作業", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm紙品整批張價調整作業1", "txt紙類代號", "ab1", "AB1"},   {"frm紙品整批張價調整作業1", "txt折扣前張價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批令價調整作業", "txt紙類代號", "ab1", "AB1"},    {"frm紙品整批令價調整作業", "txt折扣前令價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批令價調整作業1", "txt紙類代號", "ab1", "AB1"},   {"frm紙品整批令價調整作業1", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm紙品整批磅價調整作業", "txt紙類代號", "ab1", "ab1"},    {"frm紙品整批磅價調整作業", "txt每磅單價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批磅價調整作業1", "txt紙類代號", "ab1", "ab1"},   {"frm紙品整批磅價調整作業1", "txt每磅單價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批令價調整作業_厚紙", "txt紙類代號", "ab1", "AB1"}, {"frm紙品整批令價調整作業_厚紙", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm紙品整批令價調整作業1_厚紙", "txt紙類代號", "ab1", "AB1"}, {"frm紙品整批令價調整作業1_厚紙", "txt折扣", "1a-2.5/", "1-2.5"},
        {"frm紙品整批其它調整作業", "txt紙類代號", "ab1", "ab1"},    {"frm紙品整批其它調整作業", "txt單價", "1a-2.5/", "1-2.5"},
        {"frm紙品整批其它調整作業1", "txt紙類代號", "ab1", "ab1"},   {"frm紙品整批其它調整作業1", "txt單價", "1a-2.5/", "1-2.5"},
        // Consignment outbound: codes and the ship-to name in capitals, whole reams, sheets with a decimal point.
        {"frm寄庫出庫作業", "txt單號", "ab1", "AB1"},       {"frm寄庫出庫作業", "txt日期", "1a/-2.", "1-2"},
        {"frm寄庫出庫作業", "txt客戶代號", "ab1", "AB1"},   {"frm寄庫出庫作業", "txt紙品代號", "ab1", "AB1"},
        {"frm寄庫出庫作業", "txt紙品名稱", "ab1", "ab1"},   {"frm寄庫出庫作業", "txt令", "1a-2.5/", "1-25"},
        {"frm寄庫出庫作業", "txt張", "1a-2.5/", "1-2.5"},   {"frm寄庫出庫作業", "txt廠商簡稱", "ab1", "AB1"},
        {"frm寄庫出庫作業", "txt送貨電話", "ab1", "ab1"},   {"frm寄庫出庫作業", "txt備註", "ab1", "ab1"},
        // The consignment movement report: the customer text in capitals, the product texts as typed.
        {"frm寄庫異動明細", "txt產品代號", "ab1", "ab1"},   {"frm寄庫異動明細", "txt產品名稱", "ab1", "ab1"},
        {"frm寄庫異動明細", "txt日期_起", "1a/-2.", "1-2"}, {"frm寄庫異動明細", "txt日期_末", "1a/-2.", "1-2"},
        {"frm寄庫異動明細", "txt客戶代號", "ab1", "AB1"},
        // The receivables, notes, stock, freight, ledger and statement print dialogs.
        {"frm請款明細表", "txt年月_起", "1a/-2.", "1-2"},       {"frm請款明細表", "txt客戶代號(1)", "ab1", "AB1"},
        {"frm請款明細表", "txt業務員", "ab1", "ab1"},           {"frm請款明細表", "txt區域", "ab1", "ab1"},
        {"frm應收票據明細", "txt日期_起", "1a/-2.", "1-2"},     {"frm應收票據明細", "txt入帳銀行", "ab1", "ab1"},
        {"frm應付票據明細", "txt日期_末", "1a/-2.", "1-2"},     {"frm應付票據明細", "txt入帳銀行", "ab1", "ab1"},
        {"frm大宗郵件明細", "txt請款年月", "1a/-2.", "1-2"},
        {"frm借出借入餘額表", "txt日期_起", "1a/-2.", "1-2"},   {"frm借出借入餘額表", "txt產品代號", "ab1", "ab1"},
        {"frm借出借入餘額表", "txt產品名稱", "ab1", "ab1"},     {"frm借出借入餘額表", "txt廠商代號", "ab1", "AB1"},
        {"frm紙品異動明細", "txt日期_起", "1a/-2.", "1-2"},     {"frm紙品異動明細", "txt產品代號", "ab1", "ab1"},
        {"frm運費成本明細", "txt業務員代號", "ab1", "AB1"},     {"frm運費成本明細", "txt日期_起", "1a/-2.", "1-2"},
        {"frm運費成本總表", "txt日期_末", "1a/-2.", "1-2"},
        {"frm總分類帳", "txt傳票日期(0)", "1a/-2.", "1-2"},     {"frm總分類帳", "txt科目代號(1)", "ab1", "AB1"},
        {"frm普通日記帳", "txt傳票日期(1)", "1a/-2.", "1-2"},   {"frm明細分類帳", "txt科目代號(0)", "ab1", "AB1"},
        {"frm損益表", "txt年月", "1a/-2.", "1-2"},              {"frm資產負債表", "txt年月1", "1a/-2.", "1-2"},
        // The small dialogs: dates and months, amounts without a decimal point, codes in capitals.
        {"frm整批審單作業", "txt年月_起", "1a/-2.", "1-2"},     {"frm票據兌現作業", "txt年月", "1a/-2.", "1-2"},
        {"frm紙品結轉成本", "txt日期(1)", "1a/-2.", "1-2"},     {"frm發票金額", "txt發票稅額", "1a-2.5/", "1-25"},
        {"frm複製資料1", "txt單號", "ab1", "AB1"},
        {"frm會計科目", "txt會計科目(1)", "ab1", "AB1"},        {"frm會計科目_付款", "txt會計科目(4)", "ab1", "AB1"},
    };
    typeIntoEachBox(cases);
}

// The quick filters above a pricing window's list (party and month) take what is typed as it is typed;
// each keystroke lists again.
TEST_F(WindowKeyRulesTest, ThePricingListsQuickFiltersTakeEveryKey)
{
    for (const char* name : {"frm進料入庫作業", "frm進料入庫作業1", "frm銷貨出庫作業", "frm銷貨出庫作業1"}) {
        SCOPED_TRACE(name);
        openWindow(QString::fromUtf8(name));
        ui::click(ui::find<QToolButton>(window, QStringLiteral("search")));
        for (const char* box : {"txt查詢(0)", "txt查詢(1)"}) {
            SCOPED_TRACE(box);
            auto* e = ui::find<QLineEdit>(window, QString::fromUtf8(box));
            ASSERT_TRUE(e->isVisible());
            e->selectAll();
            ui::type(e, QStringLiteral("1a-."));
            EXPECT_EQ(e->text(), QStringLiteral("1a-."));
        }
    }
}

// Esc closes a small window only where it is the window's cancel key; elsewhere only 取消 or the close box
// leave it, and what was typed stays.
TEST_F(WindowKeyRulesTest, EscClosesOnlyTheWindowsWhoseCancelKeyItIs)
{
    const struct Case {
        const char* window;
        bool closes;
    } cases[] = {
        {"frm客戶明細", false},     {"frm客戶銀行資料", false}, {"frm客戶發票資料", false}, {"frm客戶徵信", false},
        {"frm客戶送貨地點", false}, {"frm客戶紙類折扣", false}, {"frm廠商明細", false},     {"frm廠商送貨地點", false},
        {"frm廠商紙類折扣", false}, {"frm銷貨議價", false},     {"frm銷貨紙品特性", false}, {"frm紙品特性", false},
        {"frm複製資料", false},     {"frm速查", false},         {"frm裁工加價設定", false}, {"frm裁工加價", false},
        {"frm裁工加價1", false},    {"frm裁工加價2", false},    {"frm進貨備註", false},     {"frm銷貨備註", false},
        {"frm銷貨備註_預設值", false}, {"frm進貨紙品入庫存", false}, {"frm紙品結轉成本", false}, {"frm紙品銷貨牌價", false},
        {"frm銷貨出庫作業_紙品牌價", false}, {"frm進料入庫作業_紙品牌價", false}, {"frm紙品出庫明細", false},
        {"frm銷貨紙品扣庫存", false},
        {"frm客戶牌價_磅", false},  {"frm廠商牌價_令", false},  {"frm紙品入庫明細", false}, {"frm記錄", false},
        {"frm速查_批價", false},    {"frm送貨單_邊界設定", false}, {"frm發票列印作業_邊界設定", false},
        {"frm紙品代號說明", false}, {"frm單位數量", true},
        {"frm請款備註預設", false}, {"frm等級", false}, {"frm整批調整", false}, {"frm整批調整_紙品", false},
        {"frm資料庫資料清除", false}, {"frm資料匯出", false}, {"frm通關密碼1", false}, {"frm資料轉檔", false},
        {"frm資料匯入", false}, {"frm紙品廠牌設定_轉檔", false}, {"frm依客戶排發票明細轉Excel", false},
        {"frm依單號排發票明細轉Excel", false}, {"frm發票營業額總表轉Excel", false}, {"frm系統維護作業", true}, {"frm大宗郵件明細", true},
        {"frm前期未收", true}, {"frm業務對帳明細", true}, {"frm客戶輔助視窗_有帳", true},
        {"frm客戶經驗傳承", true},  {"frm廠商MEMO", true},      {"frm銷貨鍵機人員", false}, {"frm計算令價", true},
        {"frm票據兌現作業", false}, {"frm運送備註", false},     {"frm運送金額", false},     {"frm複製資料1", false},
        {"frm會計科目", false},     {"frm會計科目_銷帳", false}, {"frm會計科目_付款", false}, {"frm整批代收", true},
        {"frm發票月份資料", true},  {"frm寄庫異動明細", true},  {"frm借出借入餘額表", true}, {"frm應收票據明細", true},
        {"frm銷貨作業套表說明", false}, {"frm速查_單號", false}, {"frm銷貨批價作業_選", false}, {"frm進貨批價作業_選", false},
        {"frm庫存查詢作業_選", false}, {"frm系統設定", false},   {"frm關於系統", false},     {"frm銷貨作業不批價", true},
        // The print dialogs of the receivables, payables, stock, freight, ledgers, statements and invoices.
        {"frm未收款明細表", true},  {"frm請款明細表", true},    {"frm應付票據明細", true},  {"frm廠商應付明細", true},
        {"frm每月付款總表", true},  {"frm應付帳齡分析", true},  {"frm每月請款總表", true},  {"frm應收帳齡分析", true},
        {"frm應收款明細表", true},  {"frm應付帳款排行榜", true}, {"frm紙品異動明細", true},  {"frm運費成本明細", true},
        {"frm運費成本總表", true},  {"frm總分類帳", true},      {"frm試算表", true},        {"frm普通日記帳", true},
        {"frm現金帳", true},        {"frm明細分類帳", true},    {"frm損益表", true},        {"frm資產負債表", true},
        {"frm發票庫存表", true},    {"frm銷項稅額表", true},    {"frm進項稅額表", true},    {"frm依客戶排發票明細", true},
        {"frm依單號排發票明細", true}, {"frm發票營業額總表", true}, {"frm統一發票明細", true},
        {"frm發票金額", false},     {"frm整批審單作業", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(QString::fromUtf8(k.window));
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !window->isAncestorOf(focused)) {
            // A window that gives the focus to none of its controls: the clerk clicks into the first box,
            // or presses the key over the window.
            focused = window->findChild<QLineEdit*>();
            if (focused) ui::focus(focused);
            else focused = window;
        }
        auto* box = qobject_cast<QLineEdit*>(focused);
        if (box) ui::type(box, QStringLiteral("1"));
        const QString typed = box ? box->text() : QString();
        ui::key(focused, Qt::Key_Escape);
        ui::settle();
        EXPECT_EQ(!window || !window->isVisible(), k.closes);
        if (window && box) EXPECT_EQ(box->text(), typed);
    }
}

// Where Enter moves on anywhere in a window, it moves on from a focused button too, to the next
// control in Tab order, and presses nothing. Gives the number of buttons pressed so.
int enterOnEveryButton(QPointer<QWidget>& window, MessageRecorder& rec)
{
    int pressed = 0;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus)) continue;
        SCOPED_TRACE(window->objectName().toStdString() + " " + b->objectName().toStdString());
        QWidget* next = b->nextInFocusChain();
        while (next != b && !(window->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
            next = next->nextInFocusChain();
        ui::focus(b);
        EXPECT_EQ(QApplication::focusWidget(), b);
        rec.clear();
        ui::key(b, Qt::Key_Return);
        ui::settle();
        if (!window || !window->isVisible()) {
            ADD_FAILURE() << "closed";
            return pressed;
        }
        EXPECT_TRUE(rec.empty()) << rec.texts().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), next);
        ++pressed;
    }
    return pressed;
}

TEST_F(WindowKeyRulesTest, EnterOnAButtonMovesOnWhereEnterMovesOnAnywhere)
{
    const struct Case {
        const char* window;
        int buttons;   // at least this many buttons take the focus by Tab
    } cases[] = {
        {"frm客訴比重分析", 2}, {"frm系統維護作業", 2}, {"frm銷貨日報明細", 2}, {"frm未收款明細表", 2},
        {"frm業務對帳明細", 2}, {"frm整批調整_紙品", 2}, {"frm請款備註預設", 2}, {"frm依客戶排發票明細", 2},
        {"frm複製資料", 2},     {"frm速查", 2},         {"frm單位數量", 1},     {"frm記錄", 1},
        {"frm整批審單作業", 2}, {"frm整批代收", 2},     {"frm計算令價", 1},
        {"frm請款明細表", 2},   {"frm應收票據明細", 2}, {"frm應付票據明細", 2}, {"frm廠商應付明細", 2},
        {"frm每月付款總表", 2}, {"frm應付帳齡分析", 2}, {"frm每月請款總表", 2}, {"frm應收帳齡分析", 2},
        {"frm應收款明細表", 2}, {"frm應付帳款排行榜", 2}, {"frm大宗郵件明細", 2}, {"frm借出借入餘額表", 2},
        {"frm寄庫異動明細", 2}, {"frm運費成本明細", 2}, {"frm運費成本總表", 2}, {"frm總分類帳", 2},
        {"frm試算表", 2},       {"frm普通日記帳", 2},   {"frm現金帳", 2},       {"frm明細分類帳", 2},
        {"frm損益表", 2},       {"frm資產負債表", 2},   {"frm運送備註", 2},     {"frm運送金額", 2},
        {"frm庫存查詢作業_選", 2}, {"frm會計科目", 2},  {"frm會計科目_付款", 2}, {"frm會計科目_銷帳", 2},
        {"frm發票金額", 2},     {"frm票據兌現作業", 2}, {"frm複製資料1", 2},    {"frm紙品結轉成本", 2},
        {"frm發票庫存表", 2},   {"frm銷項稅額表", 2},   {"frm進項稅額表", 2},   {"frm依單號排發票明細", 2},
        {"frm發票營業額總表", 2}, {"frm統一發票明細", 2},
        {"frm紙品入庫明細", 2}, {"frm紙品出庫明細", 2}, {"frm紙品異動明細", 4}, {"frm庫存查詢作業", 3},
        // Record windows: their buttons that Tab stops on.
        {"frm收款銷帳作業", 1}, {"frm銷項發票作業", 1}, {"frm入庫調整作業", 1}, {"frm寄庫庫存管理", 1},
        {"frm進項折讓作業", 1}, {"frm補填發票號碼", 1},
        // The document quick find, a lookup whose Enter moves on in every control.
        {"frm速查_單號", 2},
    };
    for (const Case& k : cases) {
        openWindow(QString::fromUtf8(k.window));
        EXPECT_GE(enterOnEveryButton(window, rec), k.buttons) << k.window;
    }
}

// In the lookups and in the windows that bind no key of their own, Enter on a focused button presses
// it, as a click does: a filter box's 確定 lists again, a leaving button closes the window.
TEST_F(WindowKeyRulesTest, EnterOnAButtonPressesItWhereTheWindowBindsNoEnter)
{
    const struct Case {
        const char* window;
        const char* button;
        bool closes;
    } cases[] = {
        {"frm前期未收", "scmd確定", true},           {"frm運送輔助視窗", "scmd確定", false},
        {"frm同業歸還輔助視窗", "scmd確定", false},   {"frm紙品輔助視窗", "scmd確定", false},
        {"frm紙品輔助視窗1", "scmd確定", false},      {"frm紙類輔助視窗", "scmd確定", false},
        {"frm客戶輔助視窗1", "scmd確定", false},      {"frm客戶輔助視窗4", "scmd確定", false},
        {"frm客戶輔助視窗6", "scmd確定", false},      {"frm紙品輔助視窗_銷貨", "scmd確定", false},
        {"frm紙品輔助視窗_寄庫", "scmd確定", false},  {"frm紙品輔助視窗_進貨", "scmd確定", false},
        {"frm紙品輔助視窗_進料入庫", "scmd確定", false}, {"frm紙品輔助視窗_牌價", "scmd確定", false},
        {"frm紙品輔助視窗_價格", "scmd確定", false},  {"frm銷項折讓作業輔助視窗", "scmd確定", false},
        {"frm進項折讓作業輔助視窗", "scmd確定", false}, {"frm銷貨輔助視窗_銷項", "scmd確定", false},
        {"frm進貨輔助視窗_進項", "scmd確定", false},
        // Windows without keys of their own.
        {"frm依客戶排發票明細轉Excel", "scmd離開", true}, {"frm依單號排發票明細轉Excel", "scmd離開", true},
        {"frm發票營業額總表轉Excel", "scmd離開", true}, {"frm資料匯入", "scmd離開", true},
        {"frm資料轉檔", "scmd離開", true},             {"frm紙品廠牌設定_轉檔", "cmd離開", true},
        {"frm通關密碼1", "cmd取消", true},             {"frm關於系統", "cmdOK", true},
        {"frm系統設定", "cmd離開", true},             {"frm資料匯出", "scmd離開", true},
        {"frm資料庫資料清除", "cmd離開", true},
        // Note windows whose only key is Esc.
        {"frm客戶經驗傳承", "scmd取消", true},       {"frm廠商MEMO", "scmd取消", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        openWindow(QString::fromUtf8(k.window));
        auto* b = window->findChild<QPushButton*>(QString::fromUtf8(k.button));
        ASSERT_TRUE(b) << k.window;
        ASSERT_TRUE(b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus));
        QSignalSpy clicks(b, &QPushButton::clicked);
        ui::focus(b);
        ASSERT_EQ(QApplication::focusWidget(), b);
        ui::key(b, Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(!window || !window->isVisible(), k.closes);
    }
}

// A filter box's 確定 pressed by Enter lists the categories the box names, and the list takes the focus
// as after a click.
TEST_F(WindowKeyRulesTest, EnterOnTheFilterBoxButtonListsWhatTheBoxNames)
{
    c().exec(QStringLiteral("INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('001', '銅版紙'), ('002', '模造紙')"));
    openWindow(QStringLiteral("frm紙類輔助視窗"));
    auto* list = ui::find<ResultGrid>(window, QStringLiteral("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 2);
    auto* box = ui::find<QLineEdit>(window, QStringLiteral("txt篩選"));
    ui::focus(box);
    ui::type(box, QStringLiteral("002"));
    auto* ok = ui::find<QPushButton>(window, QStringLiteral("scmd確定"));
    ui::key(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ok);
    ui::key(ok, Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(list->dataRows(), 1);
    EXPECT_EQ(list->textMatrix(1, 0), QStringLiteral("002"));
    EXPECT_EQ(QApplication::focusWidget(), list);
}

// Toolbar keys are clicked, never focused: no window opens on one, and Tab never stops on one.
TEST_F(WindowKeyRulesTest, TabNeverStopsOnAToolbarKey)
{
    const auto toolbarKey = [](QWidget* w) {
        if (!qobject_cast<QToolButton*>(w)) return false;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QToolBar*>(p) || p->objectName().startsWith(QStringLiteral("Toolbar"))) return true;
        return false;
    };
    QStringList windows;
    for (const char* kind : {"令價", "張價", "磅價", "其它"})
        for (const char* wide : {"", "1"}) {
            windows << QStringLiteral("frm紙品整批%1調整作業%2").arg(QString::fromUtf8(kind), QString::fromUtf8(wide))
                    << QStringLiteral("frm整批%1調整作業%2").arg(QString::fromUtf8(kind), QString::fromUtf8(wide));
        }
    for (const char* wide : {"", "1"})
        windows << QStringLiteral("frm紙品整批令價調整作業%1_厚紙").arg(QString::fromUtf8(wide))
                << QStringLiteral("frm整批令價調整作業%1_厚紙").arg(QString::fromUtf8(wide));
    windows << QStringLiteral("frm銷貨批價作業") << QStringLiteral("frm客戶管理系統");
    for (const QString& name : windows) {
        SCOPED_TRACE(name.toStdString());
        openWindow(name);
        // A window that gives the focus to none of its controls: Tab from the window itself.
        QWidget* at = QApplication::focusWidget();
        if (!at || !window->isAncestorOf(at)) at = window;
        EXPECT_FALSE(toolbarKey(at)) << at->objectName().toStdString();
        // Every stop of Tab, once round the window.
        for (QWidget* w = at->nextInFocusChain(); w != at; w = w->nextInFocusChain())
            if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
                EXPECT_FALSE(toolbarKey(w)) << w->objectName().toStdString();
        for (int i = 0; i < 30; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !window->isAncestorOf(f)) f = window;
            ui::key(f, Qt::Key_Tab);
            EXPECT_FALSE(toolbarKey(QApplication::focusWidget())) << i;
        }
    }
}

} // namespace
} // namespace window_key_rules_test

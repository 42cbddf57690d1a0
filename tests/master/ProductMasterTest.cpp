// The product master driven as a user drives it: entry of a new product with its ream weight,
// the save with its price lists, the stock per warehouse, the delete guard, the query page and
// the roster.
#include "ProductWindowFixture.h"
#include "support/EditLogin.h"
#include "DocumentTemplates.h"
#include "ReportCapture.h"
#include "LookupAnswer.h"
#include "QueuedWhileSaving.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/FormInput.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "master/frm紙品倉別.h"
#include "master/frm紙品特性.h"
#include "master/Forms.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"
#include "master/frm紙品基本資料.h"
#include "master/rpt紙品名冊資料表.h"
#include "master/StockRebuild.h"
#include "db/Batch.h"
#include <QRegularExpression>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace product_master_test {
using namespace pf;

namespace {

class ProductMasterTest : public pw::WindowTest<frm紙品基本資料> {
protected:
    frm紙品基本資料* pm() { return static_cast<frm紙品基本資料*>(form.data()); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    // Types into a box and presses Enter there, as a user does.
    void enter(const char* name, const QString& text)
    {
        ui::retype(edit(name), text);
        ui::key(edit(name), Qt::Key_Return);
    }
    void chooseUnit(const char* name, const QString& text)
    {
        QComboBox* c = combo(name);
        const int i = c->findText(text);
        if (i >= 0) c->setCurrentIndex(i);
        else c->setEditText(text);
        ui::settle();
    }
    // A product typed on the add page: code (Enter decodes it), name, unit, prices; then F8.
    void typeNewProduct(const QString& code, const QString& name, const QString& unit)
    {
        key(Qt::Key_F1);
        enter("txt紙品代號", code);
        edit("txt紙品名稱")->setText(name);
        chooseUnit("cbo計價單位", unit);
        rec.clear();
        key(Qt::Key_F8);
    }
    // The product codes the query list shows, in its order.
    QStringList listed()
    {
        auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
        QStringList keys;
        for (int r = 1; r <= grid->dataRows(); ++r) keys << grid->hiddenKey(r);
        return keys;
    }
    // The stock per warehouse window of a product, opened and shown as the product master opens it.
    static std::unique_ptr<frm紙品倉別> stockWindow(const QString& code)
    {
        auto w = std::make_unique<frm紙品倉別>();
        w->openOn({code});
        w->show();
        ui::settle();
        return w;
    }
    void addMovementIn(const QString& no, const QString& product, const QString& warehouse, double quantity)
    {
        addRow(c(), S("入庫資料"), {{S("入庫單號"), no}, {S("入庫日期"), S("1130301")}, {S("倉別"), warehouse}});
        addRow(c(), S("入庫明細"), {{S("入庫單號"), no}, {S("紙品代號"), product}, {S("數量"), quantity}});
    }
};

TEST_F(ProductMasterTest, OpensOnTheHighestCodeOrReportsAnEmptyTable)
{
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_TRUE(pm()->EmptyTableSeen);
    EXPECT_FALSE(button("scmd特性")->isEnabled());
    EXPECT_FALSE(button("scmd倉別")->isEnabled());
    delete form.data();
    ui::settle();

    addProduct(c(), S("A0108000310004300"), S("一號"));
    addProduct(c(), S("B0108000310004300"), S("二號"));
    rec.clear();
    open();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("B0108000310004300"));
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("二號"));
    EXPECT_EQ(label("Lbl類別")->text(), S("銅版"));
    EXPECT_EQ(edit("txt令重")->text(), S("75.84"));
    EXPECT_TRUE(button("scmd倉別")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt紙品名稱"));
    EXPECT_TRUE(edit("txt紙品代號")->isReadOnly());
    EXPECT_TRUE(edit("txt庫存數量")->isReadOnly());
}

// A product another workstation removed: its reload fails and the page shows nothing of it, as
// the page of an empty table: no brand, pricing unit, category, roll box or 牌價 buttons.
TEST_F(ProductMasterTest, AProductThatCannotBeShownAgainLeavesNothingOfItOnThePage)
{
    open();
    const auto page = [&] {
        return QStringList{combo("cbo廠牌")->currentText(), combo("cbo計價單位")->currentText(),
                           combo("cbo規格單位")->currentText(), label("Lbl類別")->text(),
                           ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked() ? S("roll") : S("sheet"),
                           button("scmd進貨牌價")->isVisibleTo(form) ? S("牌價") : S("-")};
    };
    const QStringList empty = page();
    delete form.data();
    ui::settle();
    addProduct(c(), S("B0108000310004300"), S("二號"));
    c().exec(S("UPDATE 紙品資料 SET 捲筒 = 1, 包裝方式 = '令包', 絲向 = '長絲'"));
    open();
    ASSERT_EQ(label("Lbl類別")->text(), S("銅版"));
    ASSERT_NE(page(), empty);
    c().exec(S("DELETE FROM 紙品資料"));
    rec.clear();
    ui::click(tool("reload"));
    ASSERT_EQ(rec.texts(), QStringList({S("確定要還原此筆資料?"), S("依紙品代號顯示資料發生錯誤!")}));
    EXPECT_EQ(page(), empty);
    EXPECT_TRUE(combo("cbo包裝方式")->currentText().isEmpty());
    EXPECT_TRUE(combo("cbo絲向")->currentText().isEmpty());
}

// The characteristics and stock buttons serve the product shown: a product removed meanwhile and
// reloaded takes them off (the stock window would store balances for a product no longer stored),
// and the next product shown puts them on again.
TEST_F(ProductMasterTest, ThePerProductButtonsGoOffWithAProductThatCannotBeShownAgain)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("B01"));
    ASSERT_TRUE(button("scmd倉別")->isEnabled());
    c().exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'B01'"));
    ui::click(tool("reload"));
    ASSERT_EQ(rec.lastText(), S("依紙品代號顯示資料發生錯誤!"));
    EXPECT_FALSE(button("scmd倉別")->isEnabled());
    EXPECT_FALSE(button("scmd特性")->isEnabled());
    ui::click(tool("first"));
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    EXPECT_TRUE(button("scmd倉別")->isEnabled());
    EXPECT_TRUE(button("scmd特性")->isEnabled());
}

TEST_F(ProductMasterTest, TheQueryPagesSizeBoxesTakeTypingAfterAnEmptyTableLockedEveryInput)
{
    open();
    key(Qt::Key_F2);
    // Edit mode on the empty table again: every input of the window is locked, the query page's too.
    ui::click(tool("edit"));
    EXPECT_TRUE(IsLocked(edit("txt查詢內容(1)")));
    key(Qt::Key_F2);
    ui::click(button("scmd查詢條件"));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    for (const char* box : {"txt查詢內容(0)", "txt查詢內容(1)", "txt查詢內容(2)"}) {
        EXPECT_TRUE(edit(box)->isVisibleTo(form)) << box;
        EXPECT_FALSE(IsLocked(edit(box))) << box;
    }
}

TEST_F(ProductMasterTest, OpensOnTheProductAnotherWindowHandsOver)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    openOn({S("A01")});
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A01"));
    delete form.data();
    ui::settle();
    openOn({S("NONE")});
    EXPECT_EQ(rec.lastText(), S("依紙品代號顯示資料發生錯誤!"));
}

// Each product reached by the paging keys is shown recounted: a stored balance that its movements
// contradict is corrected on the page and in the database. The movement ledger, which nothing on
// the page reads, keeps what the listings last put there.
TEST_F(ProductMasterTest, PagingShowsEachProductRecounted)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    addMovementIn(S("I1"), S("A01"), S("甲倉"), 100);
    addMovementIn(S("I2"), S("A01"), S("乙倉"), 20.5);
    addMovementIn(S("I3"), S("B01"), S("甲倉"), 7);
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('A01', '甲倉', 90), ('A01', '丙倉', 4)"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 94 WHERE 紙品代號 = 'A01'"));
    c().exec(S("INSERT INTO 盤點記錄表 (紙品代號, 單別, 數量, 工作站) VALUES ('Z9', '調整入', 1, ?)"), {gSessionId});
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("B01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("7"));
    key(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("120.5"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("120.5"));
    const db::Rows balances = c().query(S("SELECT 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'A01' ORDER BY 倉別"));
    QStringList shown;
    for (const db::Row& r : balances) shown << r.text(0) + S("=") + r.text(1);
    EXPECT_EQ(shown, QStringList({S("乙倉=20.5"), S("甲倉=100")}));
    key(Qt::Key_PageDown);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("B01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("7"));
    EXPECT_EQ(stored(S("SELECT 紙品代號 || '/' || 單別 FROM 盤點記錄表")), S("Z9/調整入"));
    EXPECT_TRUE(rec.empty());
}

// A product that nothing moved since the stock was last recounted (no mark names it) is shown with
// its stored figures, which are its movements': its display writes nothing, and on a server the step,
// the display with that check, and the look for its use past the sales lines (its movement names it)
// take a round trip each. One moved since, or one with a sales line under its code lacking its
// deduction row, is recounted on the page as before.
TEST_F(ProductMasterTest, OnlyAProductThatMayHaveMovedIsRecountedOnItsDisplay)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    addMovementIn(S("I1"), S("A01"), S("甲倉"), 100);
    addMovementIn(S("I2"), S("B01"), S("甲倉"), 7);
    RebuildStockFromMovements(c(), StockRebuild{});
    ASSERT_EQ(rowsOf(c(), S("紙品庫存待核")), 0);
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("B01"));
    const auto writes = [](const QStringList& sent) {
        QStringList out;
        for (const QString& s : sent)
            if (QRegularExpression(S("^\\s*(BEGIN|SAVEPOINT|INSERT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption)
                    .match(s)
                    .hasMatch())
                out << s;
        return out;
    };
    // Once there and back first: the server prepares each statement at its first use.
    key(Qt::Key_PageUp);
    key(Qt::Key_PageDown);
    const db::Traffic before = db::traffic(c());
    const QStringList sent = test::StatementsSent(c(), [&] { key(Qt::Key_PageUp); });
    const quint64 trips = db::traffic(c()).roundTrips - before.roundTrips;
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("100"));
    EXPECT_EQ(writes(sent), QStringList());
    if (c().engine() == db::Engine::Postgres) EXPECT_EQ(trips, 3u) << sent.join(S("\n")).toStdString();
    EXPECT_TRUE(IsLocked(combo("cbo計價單位"))) << "a product in use keeps its unit";

    // Moved since: recounted on the page and in the database.
    addMovementIn(S("I3"), S("A01"), S("乙倉"), 20.5);
    key(Qt::Key_PageDown);
    key(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("120.5"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'A01' AND 倉別 = '乙倉'")), S("20.5"));

    // A sales line under its code without its deduction row (its sale marked, the product not): the
    // display books it.
    addRow(c(), S("銷貨資料"), {{S("銷貨單號"), S("S1")}, {S("銷貨日期"), S("1130302")}, {S("倉別"), S("甲倉")}, {S("單別"), S("銷貨")}});
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 1}, {S("紙品代號"), S("A01")}, {S("紙品代號1"), S("A01")}, {S("令數"), 4}});
    c().exec(S("DELETE FROM 紙品庫存待核"));
    key(Qt::Key_PageDown);
    key(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("116.5"));
    EXPECT_EQ(rowsOf(c(), S("銷貨扣庫存記錄"), S("銷貨單號 = 'S1'")), 1);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" / ")).toStdString();
}

// Balances that could not be read are not replaced: 確定 stays off and the product's rows and total
// stay as they are.
TEST_F(ProductMasterTest, BalancesThatFailedToLoadAreNotReplaced)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('A01', '甲倉', 90), ('A01', '丙倉', 4)"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 94 WHERE 紙品代號 = 'A01'"));
    c().execScript(S("ALTER TABLE 紙品倉別 RENAME TO 紙品倉別_away"));
    rec.clear();
    auto w = stockWindow(S("A01"));
    c().execScript(S("ALTER TABLE 紙品倉別_away RENAME TO 紙品倉別"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
    auto* ok = ui::find<QPushButton>(w.get(), S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    rec.clear();
    ui::click(ok);
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rowsOf(c(), S("紙品倉別")), 2);
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("94"));
    w = stockWindow(S("A01"));
    EXPECT_TRUE(ui::find<QPushButton>(w.get(), S("scmd確定"))->isEnabled());
}

// A stored characteristic longer than its box of 255 is shown and stored back whole; typing is held
// to 255.
TEST_F(ProductMasterTest, ACharacteristicLongerThanItsBoxIsStoredBackWhole)
{
    addProduct(c(), S("A01"), S("一號"));
    const QString longer(262, QLatin1Char('n'));
    c().exec(S("UPDATE 紙品資料 SET 特性2 = ? WHERE 紙品代號 = 'A01'"), {longer});
    auto w = std::make_unique<frm紙品特性>();
    w->openOn({S("A01")});
    w->show();
    ui::settle();
    EXPECT_EQ(ui::find<QLineEdit>(w.get(), S("txt特性2"))->text(), longer);
    ui::retype(ui::find<QLineEdit>(w.get(), S("txt特性5")), QString(258, QLatin1Char('m')));
    ui::click(ui::find<QPushButton>(w.get(), S("scmd確定")));
    EXPECT_EQ(stored(S("SELECT 特性2 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), longer);
    EXPECT_EQ(stored(S("SELECT 特性5 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), QString(255, QLatin1Char('m')));
}

// Characteristics that could not be read are not stored over: 確定 stays off.
TEST_F(ProductMasterTest, CharacteristicsThatFailedToLoadAreNotStoredOver)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("UPDATE 紙品資料 SET 特性1 = '舊' WHERE 紙品代號 = 'A01'"));
    c().execScript(S("ALTER TABLE 紙品資料 RENAME TO 紙品資料_away"));
    rec.clear();
    auto w = std::make_unique<frm紙品特性>();
    w->openOn({S("A01")});
    w->show();
    ui::settle();
    c().execScript(S("ALTER TABLE 紙品資料_away RENAME TO 紙品資料"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
    ui::find<QLineEdit>(w.get(), S("txt特性2"))->setText(S("新"));
    auto* ok = ui::find<QPushButton>(w.get(), S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    ui::click(ok);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(stored(S("SELECT 特性1 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("舊"));
    EXPECT_TRUE(stored(S("SELECT 特性2 FROM 紙品資料 WHERE 紙品代號 = 'A01'")).isEmpty());
}

// The balances per warehouse and the characteristics, every box and the first lines' open cells
// retyped, then 取消 or the close box: nothing stored.
TEST_F(ProductMasterTest, TheProductsSubWindowsLeftUnconfirmedStoreNothing)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('A01', '甲倉', 90), ('A01', '丙倉', 4)"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 94, 特性1 = '舊' WHERE 紙品代號 = 'A01'"));
    const std::function<std::unique_ptr<QDialog>()> windows[] = {
        [&] { return std::unique_ptr<QDialog>(stockWindow(S("A01")).release()); },
        [&] {
            auto w = std::make_unique<frm紙品特性>();
            w->openOn({S("A01")});
            w->show();
            ui::settle();
            return std::unique_ptr<QDialog>(w.release());
        }};
    for (const auto& open : windows)
        for (const char* how : {"取消", "close box"}) {
            const QString dump = test::DumpDatabase(c());
            std::unique_ptr<QDialog> w = open();
            SCOPED_TRACE(w->objectName().toStdString() + " by " + how);
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) ui::retype(e, S("7"));
            for (SheetGrid* g : w->findChildren<SheetGrid*>())
                for (int row = 1; row <= 2 && row < g->rows(); ++row)
                    for (int col = 1; col <= g->cols(); ++col) {
                        if (g->isColHidden(col) || g->isCellLocked(row, col)) continue;
                        g->setFocus(Qt::OtherFocusReason);
                        g->setActiveCell(row, col);
                        ui::settle();
                        if (g->beginEdit() && g->editor()) {
                            g->editor()->setText(S("7"));
                            g->endEdit();
                            ui::settle();
                            if (g->isEditing()) g->cancelEdit();
                        }
                    }
            rec.clear();
            if (S(how) == S("取消")) ui::click(ui::find<QPushButton>(w.get(), S("scmd取消")));
            else w->close();
            ui::settle();
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(test::DumpDatabase(c()), dump);
        }
}

// What waited while the balances per warehouse or the characteristics were saved (確定 again,
// 取消, Esc, the close box) neither saves them again nor closes the window under the save: the
// product holds what one save writes.
TEST_F(ProductMasterTest, TheProductsSubWindowsSaveOnceWhatIsPressedDuringTheSave)
{
    struct Window {
        const char* name;
        const char* saveMark;
        std::function<std::unique_ptr<QDialog>()> openAndType;
        std::function<void()> expectStored;
    };
    const Window windows[] = {
        {"frm紙品倉別", "DELETE FROM 紙品倉別",
         [&] {
             auto w = stockWindow(S("A01"));
             w->grid()->setFocus();
             w->grid()->setActiveCell(1, 2);
             QTest::keyClicks(QApplication::focusWidget(), S("80"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             ui::settle();
             return std::unique_ptr<QDialog>(w.release());
         },
         [&] {
             EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("80"));
             EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 紙品倉別")), S("1"));
             EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 倉別 = '甲倉'")), S("80"));
         }},
        {"frm紙品特性", "UPDATE 紙品資料 SET 特性1",
         [&] {
             auto w = std::make_unique<frm紙品特性>();
             w->openOn({S("A01")});
             w->show();
             ui::settle();
             ui::retype(ui::find<QLineEdit>(w.get(), S("txt特性1")), S("matte"));
             return std::unique_ptr<QDialog>(w.release());
         },
         [&] { EXPECT_EQ(stored(S("SELECT 特性1 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("matte")); }},
    };
    addProduct(c(), S("A01"), S("一號"));
    for (const Window& win : windows)
        for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
            SCOPED_TRACE(std::string(win.name) + ", " + k.name);
            c().exec(S("DELETE FROM 紙品倉別"));
            c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('A01', '甲倉', 90)"));
            c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 90, 特性1 = '舊' WHERE 紙品代號 = 'A01'"));
            std::unique_ptr<QDialog> w = win.openAndType();
            rec.clear();
            const test::SavingSeen seen = test::pressSaving(c(), w.get(), S(win.saveMark), k);
            EXPECT_EQ(seen.saves, 1);
            EXPECT_EQ(seen.hiddenWrites, 0);
            EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
            win.expectStored();
        }
}

// The stock shown counts each sales line once: a line deducted under another product's code is not
// deducted again, and a row of the product under another line number leaves the line to be deducted.
TEST_F(ProductMasterTest, TheShownStockCountsEachSalesLineOnce)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    addMovementIn(S("I1"), S("A01"), S("甲倉"), 100);
    addRow(c(), S("銷貨資料"), {{S("銷貨單號"), S("S1")}, {S("銷貨日期"), S("1130302")}, {S("倉別"), S("甲倉")}, {S("單別"), S("銷貨")}});
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 1}, {S("紙品代號"), S("A01")}, {S("紙品代號1"), S("A01")}, {S("令數"), 10}});
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("序"), 2}, {S("紙品代號"), S("A01")}, {S("紙品代號1"), S("A01")}, {S("令數"), 4}});
    for (const auto& [line, product, reams] : std::vector<std::tuple<int, const char*, double>>{{1, "B01", 10}, {3, "A01", 4}})
        addRow(c(), S("銷貨扣庫存記錄"), {{S("銷貨單號"), S("S1")}, {S("銷貨序"), line}, {S("紙品代號"), S(product)}, {S("倉別"), S("甲倉")},
                                          {S("單別"), S("銷貨")}, {S("數量"), reams}});
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("B01"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("-10"));
    key(Qt::Key_PageUp);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A01"));
    // 100 in, less the row of line 3 and line 2 now deducted.
    EXPECT_EQ(edit("txt庫存數量")->text(), S("92"));
    const db::Rows rows = c().query(S("SELECT 銷貨序, 紙品代號, 倉別, 數量 FROM 銷貨扣庫存記錄 ORDER BY 銷貨序, 紙品代號"));
    QStringList deducted;
    for (const db::Row& r : rows) deducted << S("%1 %2 %3 %4").arg(r.text(0), r.text(1), r.text(2), NumberToText(r.number(3)));
    EXPECT_EQ(deducted, QStringList({S("1 B01 甲倉 10"), S("2 A01 甲倉 4"), S("3 A01 甲倉 4")}));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'A01'")), S("92"));
    EXPECT_TRUE(rec.empty());
}

// Showing a product shows what is stored: its ream weight, weight and list prices are not worked
// out again from its sizes, roll flag or the ream-weight pattern, paging between rolls and sheets.
TEST_F(ProductMasterTest, AShownProductKeepsItsStoredReamWeightAndPrices)
{
    addProduct(c(), S("A01"), S("捲筒紙"), S("磅"));
    addProduct(c(), S("B01"), S("平版紙"), S("磅"));
    c().exec(S("UPDATE 紙品資料 SET 捲筒 = 1, 令重 = 250.5, 重量 = 0.5, 每磅售價 = 3, 銷貨牌價 = 123, 進貨牌價 = 99 "
               "WHERE 紙品代號 = 'A01'"));
    c().exec(S("UPDATE 紙品資料 SET 捲筒 = 0, 令重 = 70.25, 重量 = 0.03, 每磅售價 = 4, 銷貨牌價 = 77, 進貨牌價 = 66, 規格單位 = '台尺' "
               "WHERE 紙品代號 = 'B01'"));
    gReamWeightFormat = S("0.0");
    open();
    const struct {
        const char* code;
        const char* reamWeight;
        const char* weight;
        const char* sale;
        const char* purchase;
    } shown[] = {{"B01", "70.25", "0.03", "77", "66"}, {"A01", "250.5", "0.5", "123", "99"}, {"B01", "70.25", "0.03", "77", "66"}};
    for (size_t i = 0; i < std::size(shown); ++i) {
        if (i == 1) key(Qt::Key_PageUp);
        if (i == 2) key(Qt::Key_PageDown);
        ASSERT_EQ(edit("txt紙品代號")->text(), S(shown[i].code));
        EXPECT_EQ(ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked(), i == 1);
        EXPECT_EQ(edit("txt令重")->text(), S(shown[i].reamWeight)) << shown[i].code;
        EXPECT_EQ(edit("txt重量")->text(), S(shown[i].weight)) << shown[i].code;
        EXPECT_EQ(edit("txt銷貨牌價")->text(), S(shown[i].sale)) << shown[i].code;
        EXPECT_EQ(edit("txt進貨牌價")->text(), S(shown[i].purchase)) << shown[i].code;
    }
    gReamWeightFormat = S("0.00");
}

// The ream weight and weight a new product gets from its size, basis weight, size unit, roll flag
// and pricing unit, as the user enters them.
TEST_F(ProductMasterTest, ANewProductGetsItsReamWeightFromSizeAndBasisWeight)
{
    open();
    key(Qt::Key_F1);
    EXPECT_EQ(combo("cbo規格單位")->currentText(), S("英吋"));
    EXPECT_EQ(combo("cbo計價單位")->currentText(), S("令"));
    EXPECT_TRUE(button("scmd進貨牌價")->isVisibleTo(form));
    EXPECT_TRUE(button("scmd銷貨牌價")->isVisibleTo(form));
    EXPECT_FALSE(button("scmd特性")->isEnabled());   // a new product has no stored row to open them on
    EXPECT_FALSE(button("scmd倉別")->isEnabled());
    chooseUnit("cbo計價單位", S("張"));
    EXPECT_TRUE(button("scmd進貨牌價")->isVisibleTo(form));
    EXPECT_TRUE(button("scmd銷貨牌價")->isVisibleTo(form));
    chooseUnit("cbo計價單位", S("磅"));
    EXPECT_FALSE(button("scmd進貨牌價")->isVisibleTo(form));
    EXPECT_FALSE(button("scmd銷貨牌價")->isVisibleTo(form));
    struct Case {
        const char* unit;
        const char* length;
        const char* width;
        const char* basis;
        bool roll;
        const char* pricing;
        const char* format;
        const char* reamWeight;
        const char* weight;
    } cases[] = {
        {"英吋", "31", "43", "80", false, "令", "0.00", "75.84", "0.0344"},
        {"英吋", "31", "43", "80", false, "令", "0.0", "75.8", "0.0344"},
        {"台尺", "2.6", "3.6", "80", false, "令", "0.00", "75.84", "0.0344"},
        {"公分", "78.7", "109.2", "80", false, "令", "0.00", "75.79", "0.0344"},
        {"英吋", "25", "35", "70", false, "張", "0.00", "43.56", "0.0198"},
        {"台尺", "3", "4", "120", false, "令", "0.00", "145.84", "0.0662"},
        {"", "31", "43", "80", false, "令", "0.00", "0", "0"},
        {"呎", "31", "43", "80", false, "令", "0.00", "0", "0"},
        {"英吋", "31", "43", "80", true, "公斤", "0.00", "1", "0.001"},
        {"英吋", "31", "43", "80", true, "令", "0.00", "1", "0.0004536"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.unit) + " " + k.length + "x" + k.width + " " + k.basis + (k.roll ? " roll " : " ") + k.pricing);
        gReamWeightFormat = S(k.format);
        if (ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked() != k.roll) ui::clickBox(ui::find<QCheckBox>(form, S("chk捲筒")));
        chooseUnit("cbo計價單位", S(k.pricing));
        ui::retype(edit("txt長"), S(k.length));
        ui::retype(edit("txt寬"), S(k.width));
        chooseUnit("cbo規格單位", S(k.unit));
        enter("txt基重", S(k.basis));
        EXPECT_EQ(edit("txt令重")->text(), S(k.reamWeight));
        EXPECT_EQ(edit("txt重量")->text(), S(k.weight));
    }
}

// A pick of the unit shown runs what a change of it runs: the ream weight from the boxes as they
// stand, the sizes and basis weight typed since without Enter included.
TEST_F(ProductMasterTest, APickOfTheShownUnitRecomputesTheReamWeight)
{
    open();
    key(Qt::Key_F1);
    ui::pick(combo("cbo規格單位"), S("英吋"));
    ui::pick(combo("cbo計價單位"), S("令"));
    const struct {
        const char* box;
        const char* picked;
        const char* basis;
        const char* reamWeight;
    } cases[] = {{"cbo規格單位", "英吋", "80", "75.84"}, {"cbo計價單位", "令", "70", "66.36"}};
    ui::retype(edit("txt長"), S("31"));
    ui::retype(edit("txt寬"), S("43"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        ui::retype(edit("txt基重"), S(k.basis));
        EXPECT_NE(edit("txt令重")->text(), S(k.reamWeight));
        ASSERT_EQ(combo(k.box)->currentText(), S(k.picked));
        ui::pick(combo(k.box), S(k.picked));
        EXPECT_EQ(edit("txt令重")->text(), S(k.reamWeight));
    }
}

TEST_F(ProductMasterTest, EntryRulesOfSizesCodesAndPoundPrices)
{
    open();
    key(Qt::Key_F1);
    // A typed code fills size, basis weight, brand, category, name and grain.
    enter("txt紙品代號", S("a011208000310004300"));
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A011208000310004300"));
    EXPECT_EQ(edit("txt基重")->text(), S("80"));
    EXPECT_EQ(edit("txt長")->text(), S("31"));
    EXPECT_EQ(edit("txt寬")->text(), S("43"));
    EXPECT_EQ(edit("txt令重")->text(), S("75.84"));
    EXPECT_EQ(combo("cbo廠牌")->currentText(), S("A牌"));
    EXPECT_EQ(edit("txt類別代號")->text(), S("01"));
    EXPECT_EQ(label("Lbl類別")->text(), S("銅版"));
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("銅版"));
    EXPECT_EQ(combo("cbo絲向")->currentText(), S("直絲"));
    // Enter in a size proposes the unit by area and recomputes with it.
    enter("txt長", S("3"));
    enter("txt寬", S("4"));
    EXPECT_EQ(combo("cbo規格單位")->currentText(), S("台尺"));
    EXPECT_EQ(combo("cbo絲向")->currentText(), S("直絲"));
    EXPECT_EQ(edit("txt令重")->text(), S("97.23"));
    enter("txt長", S("43"));
    enter("txt寬", S("31"));
    EXPECT_EQ(combo("cbo規格單位")->currentText(), S("英吋"));
    EXPECT_EQ(combo("cbo絲向")->currentText(), S("橫絲"));
    EXPECT_EQ(edit("txt令重")->text(), S("75.84"));
    // Number boxes swallow letters.
    ui::retype(edit("txt基重"), S("8a0"));
    EXPECT_EQ(edit("txt基重")->text(), S("80"));
    ui::retype(edit("txt每束張數"), S("5.5"));
    EXPECT_EQ(edit("txt每束張數")->text(), S("55"));
    // A pound product's list prices follow its ream weight; Enter in a pound price sets them for 令 too.
    chooseUnit("cbo計價單位", S("磅"));
    EXPECT_FALSE(button("scmd進貨牌價")->isVisibleTo(form));
    enter("txt每磅進價", S("32.5"));
    EXPECT_EQ(edit("txt進貨牌價")->text(), S("2464.8"));
    ui::retype(edit("txt每磅售價"), S("40"));
    enter("txt基重", S("80"));
    EXPECT_EQ(edit("txt銷貨牌價")->text(), S("3033.6"));
    chooseUnit("cbo計價單位", S("公斤"));
    enter("txt每磅售價", S("50"));
    EXPECT_EQ(edit("txt銷貨牌價")->text(), S("3033.6"));
    chooseUnit("cbo計價單位", S("令"));
    enter("txt每磅售價", S("50"));
    EXPECT_EQ(edit("txt銷貨牌價")->text(), S("3792"));
    // A typed ream weight is kept; the weight follows it.
    enter("txt令重", S("75.8391"));
    EXPECT_EQ(edit("txt令重")->text(), S("75.8391"));
    EXPECT_EQ(edit("txt重量")->text(), S("0.0344"));
}

// The main road: a new product saved with its price lists, its stock per warehouse from its
// movements and corrected by hand, its roster.
TEST_F(ProductMasterTest, SavesANewProductShowsItsStockAndPrintsTheRoster)
{
    open();
    typeNewProduct(S("A011208000310004300"), S("雪銅"), S("令"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_TRUE(edit("txt紙品代號")->text().isEmpty());
    const QString code = S("A011208000310004300");
    EXPECT_EQ(stored(S("SELECT 令重 FROM 紙品資料 WHERE 紙品代號 = ?"), {code}), S("75.84"));
    EXPECT_EQ(stored(S("SELECT 重量 FROM 紙品資料 WHERE 紙品代號 = ?"), {code}), S("0.0344"));
    EXPECT_EQ(stored(S("SELECT 類別 || '/' || 類別代號 || '/' || 廠牌 || '/' || 規格單位 FROM 紙品資料")), S("銅版/01/A牌/英吋"));
    EXPECT_EQ(stored(S("SELECT 銷貨牌價折扣 FROM 紙品資料")), S("100"));
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_令"), S("紙品代號 = ?"), {code}), 2);
    EXPECT_EQ(rowsOf(c(), S("廠商牌價明細_令"), S("紙品代號 = ?"), {code}), 1);

    // Movements by other documents: the display recounts them.
    addMovementIn(S("I1"), code, S("甲倉"), 100);
    addMovementIn(S("I2"), code, S("乙倉"), 20.5);
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt紙品代號")->text(), code);
    EXPECT_EQ(edit("txt庫存數量")->text(), S("120.5"));
    EXPECT_TRUE(button("scmd倉別")->isEnabled());

    // The stock per warehouse window shows the balances; a correction reaches the product.
    QStringList shown;
    ui::whenModal([&](QWidget* w) {
        // The window takes input once its lines are loaded and it has the keyboard: what is typed
        // then reaches it, not the window below.
        EXPECT_EQ(QApplication::activeWindow(), w);
        auto* grid = ui::find<SheetGrid>(w, S("fml明細"));
        EXPECT_TRUE(grid->hasFocus());
        for (int r = 1; r <= grid->lineCount(); ++r) shown << grid->textRC(r, 1) + S("=") + grid->textRC(r, 2);
        grid->setFocus();
        grid->setActiveCell(2, 2);
        QTest::keyClicks(QApplication::focusWidget(), S("30"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd倉別"));
    EXPECT_EQ(shown, QStringList({S("乙倉=20.5"), S("甲倉=100")}));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("50.5"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {code}), S("50.5"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = '甲倉'"), {code}), S("30"));

    // The roster of the page's product onwards.
    addProduct(c(), S("A02"), S("後一號"));
    addProduct(c(), S("A00"), S("前一號"));
    ReportCapture cap;
    key(Qt::Key_F4);   // no print key on this window's keyboard
    EXPECT_EQ(pm()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(pm()->recordPage()->isVisible());
    ui::click(tool("print"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(0)"))->text(), code);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(1)"))->text(), QString(19, QLatin1Char('z')));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt紙品名冊資料表"));
    EXPECT_EQ(doc.texts(S("txt紙品代號")), QStringList({code, S("A02")}));
    EXPECT_EQ(doc.texts(S("txt令重")), QStringList({S("75.84"), S("75.84")}));
    EXPECT_EQ(doc.texts(S("txt庫存數量")), QStringList({S("50.5"), S("0")}));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList({S("2")}));
    EXPECT_EQ(doc.texts(S("txt公司名稱")), QStringList({S("中興紙業")}));
    EXPECT_EQ(doc.texts(S("fld紙品代號2")), QStringList({QString(19, QLatin1Char('z'))}));

    // The page shows no single-record label; its option still prints the page's product alone.
    EXPECT_TRUE(ui::find<QLineEdit>(form, S("txt列印範圍(0)"))->isVisible());
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl列印單筆"))->isVisible());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl列印單筆"))->isVisible());
    cap.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList{code});
}

TEST_F(ProductMasterTest, TheRosterNarrowsByNameSizeAndStock)
{
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("A02"), S("雪銅特"));
    addProduct(c(), S("A03"), S("模造"));
    addProduct(c(), S("A04"), S(""));
    addProduct(c(), S("A05"), S("x"));
    c().exec(S("UPDATE 紙品資料 SET 紙品名稱 = NULL WHERE 紙品代號 = 'A05'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = -2, 長 = 25 WHERE 紙品代號 = 'A02'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5 WHERE 紙品代號 = 'A03'"));
    open();
    ReportCapture cap;
    ui::click(tool("print"));
    struct Case {
        const char* from;
        const char* to;
        const char* name;
        const char* length;
        int stock;
        QStringList codes;
    } cases[] = {
        // An empty name part adds no condition: a product without a name is listed too.
        {"", "", "", "", 2, {S("A01"), S("A02"), S("A03"), S("A04"), S("A05")}},
        {"A02", "", "", "", 2, {S("A02"), S("A03"), S("A04"), S("A05")}},
        {"", "A0", "", "", 2, {S("A01"), S("A02"), S("A03"), S("A04"), S("A05")}},  // "A0" + z: every code beginning A0
        {"", "", "雪", "", 2, {S("A01"), S("A02")}},
        {"", "", "", "31", 2, {S("A01"), S("A03"), S("A04"), S("A05")}},
        {"", "", "", "31.0", 2, {}},
        {"", "", "", "", 0, {S("A02"), S("A03")}},
        {"", "", "", "", 1, {S("A02")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "~" + k.to + " " + k.name + " " + k.length + " " + std::to_string(k.stock));
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
        ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(0)")), S(k.from));
        ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(1)")), S(k.to));
        ui::find<QLineEdit>(form, S("txt列印範圍(2)"))->setText(S(k.name));
        ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(3)")), S(k.length));
        ui::click(ui::find<QRadioButton>(form, QStringLiteral("opt庫存(%1)").arg(k.stock)));
        ASSERT_TRUE(ui::find<QRadioButton>(form, QStringLiteral("opt庫存(%1)").arg(k.stock))->isChecked());
        cap.clear();
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        if (k.codes.isEmpty()) {
            EXPECT_EQ(cap.count(), 0);
            EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
            continue;
        }
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), k.codes);
        EXPECT_EQ(cap.last().doc.texts(S("txt筆數")), QStringList{QString::number(k.codes.size())});
    }
    // The weights and the stock print as numbers, an empty one as 0; the size as stored, an empty one
    // empty.
    c().exec(S("UPDATE 紙品資料 SET 長 = NULL, 寬 = 31.5, 基重 = NULL, 令重 = NULL WHERE 紙品代號 = 'A04'"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(0)")), S("A04"));
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(1)")), S("A04"));
    ui::find<QLineEdit>(form, S("txt列印範圍(2)"))->clear();
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(3)")), S(""));
    ui::click(ui::find<QRadioButton>(form, S("opt庫存(2)")));
    cap.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Page& sized = cap.last().doc.pages.front();
    EXPECT_EQ(sized.texts(S("txt紙品代號")), QStringList{S("A04")});
    EXPECT_EQ(sized.text(S("txt長")), S(""));
    EXPECT_EQ(sized.text(S("txt寬")), S("31.5"));
    EXPECT_EQ(sized.text(S("txt基重")), S("0"));
    EXPECT_EQ(sized.text(S("txt令重")), S("0"));

    // The size box takes digits only.
    ui::retype(ui::find<QLineEdit>(form, S("txt列印範圍(4)")), S("4x3"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(4)"))->text(), S("43"));
    // What the other boxes take from the keys typed.
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } keys[] = {{"txt列印範圍(0)", "a1b", "A1B"}, {"txt列印範圍(1)", "a1", "A1"}, {"txt列印範圍(2)", "ab", "ab"},
                {"txt列印範圍(3)", "3a1.5-", "31.5-"}};
    for (const auto& k : keys) {
        ui::retype(ui::find<QLineEdit>(form, S(k.box)), S(k.typed));
        EXPECT_EQ(ui::find<QLineEdit>(form, S(k.box))->text(), S(k.shown)) << k.box;
    }
}

// Paging through the products, the pricing unit is locked only on a product priced by ream, pound
// or sheet that a line names (here through the last column looked at); the others keep it open.
TEST_F(ProductMasterTest, PagingLocksThePricingUnitOnlyOfAUsedProductPricedByReamPoundOrSheet)
{
    const struct {
        const char* code;
        const char* unit;
        bool used, locked;
    } products[] = {{"A01", "令", false, false}, {"A02", "磅", true, true}, {"A03", "公斤", true, false}, {"A04", "張", false, false},
                    {"A05", "張", true, true}};
    for (const auto& p : products) {
        addProduct(c(), S(p.code), S("紙") + S(p.code), S(p.unit));
        if (p.used)
            addRow(c(), S("紙品借入借出明細"),
                   {{S("單號"), S("L") + S(p.code)}, {S("借入借出"), S("借入")}, {S("借還"), S("借")}, {S("序"), 1}, {S("紙品代號"), S(p.code)}});
    }
    open();
    key(Qt::Key_Home, Qt::ControlModifier);
    for (const auto& p : products) {
        ASSERT_EQ(edit("txt紙品代號")->text(), S(p.code));
        EXPECT_EQ(combo("cbo計價單位")->currentText(), S(p.unit)) << p.code;
        EXPECT_EQ(IsLocked(combo("cbo計價單位")), p.locked) << p.code;
        key(Qt::Key_PageDown);
    }
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
}

TEST_F(ProductMasterTest, RefusesToDeleteAProductThatADocumentLineUses)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("A02"), S("二號"));
    addProduct(c(), S("A03"), S("三號"));
    // A sales line of another subsystem names A02 as its stock item.
    addRow(c(), S("銷貨明細"), {{S("銷貨單號"), S("S1")}, {S("紙品代號"), S("X")}, {S("紙品代號1"), S("A02")}});
    openOn({S("A02")});
    // A used product priced by ream keeps its unit.
    EXPECT_TRUE(IsLocked(combo("cbo計價單位")));
    rec.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("因為此筆紙品資料包含相關其它資料紀錄, 故無法刪除紀錄!")}));
    EXPECT_EQ(rec.last().title, S("刪除錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 3);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A02"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A delete the database fails after the product and its balances went: its words under the same
    // title, every row back, the product still shown.
    c().exec(S("DELETE FROM 銷貨明細"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('A', 5, 'A02')"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, S("紙品銷貨牌價"), S("刪除錯誤"), [&] { key(Qt::Key_F3); });
    EXPECT_EQ(rec.count(), 2);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A02"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    // Once the line is gone the product goes, with its agreement lines and sales prices, and the
    // one after it is shown.
    addRow(c(), S("客戶價格明細"), {{S("流水單號"), S("A1")}, {S("序"), 1}, {S("紙品代號"), S("A02")}});
    addRow(c(), S("廠商價格明細"), {{S("流水單號"), S("B1")}, {S("序"), 1}, {S("紙品代號"), S("A02")}});
    addRow(c(), S("紙品銷貨牌價"), {{S("客戶代號"), S("C1")}, {S("紙品代號"), S("A02")}});
    addRow(c(), S("紙品銷貨牌價"), {{S("客戶代號"), S("C1")}, {S("紙品代號"), S("A03")}});
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(rowsOf(c(), S("客戶價格明細")), 0);
    EXPECT_EQ(rowsOf(c(), S("廠商價格明細")), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品銷貨牌價 WHERE 紙品代號 = 'A02'")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品銷貨牌價 WHERE 紙品代號 = 'A03'")).toInt(), 1);
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 2);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A03"));
    // The last one: the highest left is shown.
    key(Qt::Key_F3);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A01"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
}

// Bad input: a message of the save, nothing stored.
TEST_F(ProductMasterTest, BadInputGivesTheMessageAndSavesNothing)
{
    addProduct(c(), S("A01"), S("一號"));
    open();
    const QString before = test::DumpDatabase(c());
    struct Case {
        const char* code;
        const char* name;
        const char* category;   // typed and resolved with Enter, or left unresolved with "?"
        const char* text;
        const char* title;
        const char* focus;   // the box the cursor is in afterwards: the first blank one, or where it was
    } cases[] = {
        {"", "紙", "01", "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!", "錯誤", "txt紙品代號"},
        {"", "", "", "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!", "錯誤", "txt紙品代號"},
        {"A09", "", "01", "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!", "錯誤", "txt紙品名稱"},
        {"A09", "紙", "", "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!", "錯誤", "txt類別代號"},
        {"A09", "紙", "?01", "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!", "錯誤", "txt類別代號"},
        {"A01", "紙", "01", "紙品代號重複!", "儲存錯誤", "txt紙品名稱"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + "/" + k.name + "/" + k.category);
        key(Qt::Key_F1);
        ui::retype(edit("txt紙品代號"), S(k.code));
        edit("txt紙品名稱")->setText(S(k.name));
        const QString category = S(k.category);
        if (category.startsWith(QLatin1Char('?'))) ui::retype(edit("txt類別代號"), category.mid(1));   // no Enter: no name
        else if (!category.isEmpty()) enter("txt類別代號", category);
        ui::focus(edit("txt紙品名稱"));
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        if (category.startsWith(QLatin1Char('?'))) EXPECT_TRUE(edit("txt類別代號")->text().isEmpty());
    }
    // A code longer than its box takes only its first 19 characters.
    key(Qt::Key_F1);
    ui::retype(edit("txt紙品代號"), S("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(edit("txt紙品代號")->text(), S("ABCDEFGHIJKLMNOPQRS"));
    ui::commitText(edit("txt紙品代號"), QString(20, QChar(0x7D19)));
    EXPECT_EQ(edit("txt紙品代號")->text(), QString(19, QChar(0x7D19)));
    // An edited code that another product has: 更新錯誤, nothing changed.
    addProduct(c(), S("A05"), S("五號"));
    const QString before2 = test::DumpDatabase(c());
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt紙品代號")->text(), S("A05"));
    rec.clear();
    ui::click(edit("txt紙品代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改紙品編號?"));
    ui::retype(edit("txt紙品代號"), S("A01"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("紙品代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before2);
}

// Values stored longer than their boxes (a count in sheets, a price, a name written elsewhere) are
// shown whole, and an edit saves them back as they were; typing stays within each box's length.
TEST_F(ProductMasterTest, ValuesLongerThanTheirBoxesAreShownAndSavedWhole)
{
    const QString name = S("一二三四五六七八九十一二三四五六七八");   // 18 characters in a box of 16
    addProduct(c(), S("A01"), S("一號"), S("張"));
    c().exec(S("UPDATE 紙品資料 SET 紙品名稱 = ?, 庫存數量 = 123456789, 每磅進價 = 12345.678, 銷貨牌價 = 1234567.5, "
               "條束 = 123456789"),
             {name});
    open();
    const struct {
        const char* box;
        QString shown;
    } cases[] = {{"txt紙品名稱", name},        {"txt庫存數量", S("123456789")}, {"txt每磅進價", S("12345.678")},
                 {"txt銷貨牌價", S("1234567.5")}, {"txt條數", S("123456789")}};
    for (const auto& k : cases) EXPECT_EQ(edit(k.box)->text(), k.shown) << k.box;
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(stored(S("SELECT 紙品名稱 FROM 紙品資料")), name);
    EXPECT_EQ(stored(S("SELECT 每磅進價 FROM 紙品資料")), S("12345.678"));
    EXPECT_EQ(stored(S("SELECT 銷貨牌價 FROM 紙品資料")), S("1234567.5"));
    EXPECT_EQ(stored(S("SELECT 條束 FROM 紙品資料")), S("123456789"));
    // Typed, a box takes no more than its length.
    for (const char* box : {"txt紙品名稱", "txt每磅進價"}) {
        ui::retype(edit(box), S("1"));
        ui::type(edit(box), S("234567890123456789"));
        EXPECT_EQ(edit(box)->text().size(), std::string_view(box) == "txt紙品名稱" ? 16 : 8) << box;
    }
}

TEST_F(ProductMasterTest, AnEditChangingTheUnitRebuildsThePriceListsOnce)
{
    addProduct(c(), S("A01"), S("一號"), S("令"));
    addRow(c(), S("客戶牌價明細_令"), {{S("客戶代號"), S("C1")}, {S("紙品代號"), S("A01")}});
    open();
    chooseUnit("cbo計價單位", S("張"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_令")), 0);
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_張")), 2);
    EXPECT_EQ(pm()->LoadedPricingUnit, S("張"));
    // The second save of the same record seeds nothing again.
    c().exec(S("UPDATE 客戶牌價明細_張 SET 折扣 = 77"));
    key(Qt::Key_F8);
    EXPECT_EQ(stored(S("SELECT MIN(折扣) FROM 客戶牌價明細_張")), S("77"));
    // A code change moves the product and shows it under its new code.
    rec.clear();
    ui::click(edit("txt紙品代號"));
    ui::retype(edit("txt紙品代號"), S("A09"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定修改紙品編號?"), S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(rf()->currentKey(), S("A09"));
    EXPECT_TRUE(edit("txt紙品代號")->isReadOnly());
    EXPECT_EQ(rowsOf(c(), S("客戶牌價明細_張"), S("紙品代號 = 'A09'")), 2);
}

TEST_F(ProductMasterTest, TheQueryPageAndTheAnomalyList)
{
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("A02"), S("模造"));
    addProduct(c(), S("B01"), S("雪面"));
    c().exec(S("UPDATE 紙品資料 SET 廠牌 = '' WHERE 紙品代號 = 'A02'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 3, 倉別 = '甲倉' WHERE 紙品代號 = 'B01'"));
    open();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    key(Qt::Key_F2);
    EXPECT_EQ(listed(), QStringList({S("A01"), S("A02"), S("B01")}));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    EXPECT_EQ(grid->heading(13), S("H紙品代號"));
    // Option 紙名長寬: name, length and width boxes.
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    EXPECT_TRUE(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->isVisible());
    // The name box upper-cases typed letters; the size boxes take them as typed.
    ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(0)")), S("ab"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->text(), S("AB"));
    ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(1)")), S("ab"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(1)"))->text(), S("ab"));
    ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->setText(S("雪"));
    ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(1)")), S("31"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listed(), QStringList({S("A01"), S("B01")}));
    // The filter bar for one run.
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    ui::click(ui::find<QWidget>(form, S("cmd確定")));
    EXPECT_EQ(listed(), QStringList({S("B01")}));
    rf()->RunQuery();
    EXPECT_EQ(listed(), QStringList({S("A01"), S("B01")}));
    // The anomaly list: products whose brand, category or basis weight is empty; one missing (null)
    // there is not listed.
    c().exec(S("UPDATE 紙品資料 SET 廠牌 = NULL, 類別 = NULL WHERE 紙品代號 = 'B01'"));
    ui::click(tool("異常查詢"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Anomaly);
    EXPECT_TRUE(ui::find<QToolButton>(form, S("異常查詢"))->isChecked());
    EXPECT_EQ(ui::find<QToolButton>(form, S("異常查詢"))->text(), S("異常查詢"));
    EXPECT_FALSE(tool("search")->isChecked());
    EXPECT_TRUE(listed().isEmpty());
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(listed(), QStringList({S("A02")}));
    grid->setRow(1);
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A02"));
    // Back to the search: the last conditions come back.
    key(Qt::Key_F2);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->text(), QString());
}

// A left click on the query page itself runs the list again, without the filter bar; another
// button, or a click on a control of the page (the condition frame's caption), does not.
TEST_F(ProductMasterTest, ALeftClickOnTheQueryPageItselfRunsTheListAgain)
{
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("B01"), S("雪面"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 3 WHERE 紙品代號 = 'B01'"));
    open();
    key(Qt::Key_F2);
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    ui::click(ui::find<QWidget>(form, S("cmd確定")));
    ASSERT_EQ(listed(), QStringList({S("B01")}));
    QWidget* page = ui::find<QWidget>(form, S("pic查詢明細表"));
    const QPoint margin(2, 2);
    ASSERT_EQ(page->childAt(margin), nullptr);
    QTest::mouseClick(page, Qt::RightButton, {}, margin);
    ui::settle();
    EXPECT_EQ(listed(), QStringList({S("B01")})) << "the right button";
    QTest::mousePress(page, Qt::LeftButton, {}, margin);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(-20, -20));
    ui::settle();
    EXPECT_EQ(listed(), QStringList({S("B01")})) << "let go beside the page";
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    auto* caption = ui::find<QLabel>(form, S("Label22"));
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    ui::settle();
    EXPECT_EQ(listed(), QStringList({S("B01")})) << "the condition frame's caption";
    ui::click(ui::find<QWidget>(form, S("scmd取消")));
    QTest::mouseClick(page, Qt::LeftButton, {}, margin);
    ui::settle();
    EXPECT_EQ(listed(), QStringList({S("A01"), S("B01")}));
}

TEST_F(ProductMasterTest, TheFilterBarWithoutABrandOrWarehouseKeepsProductsThatHaveNone)
{
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("A02"), S("模造"));
    addProduct(c(), S("A03"), S("道林"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5, 倉別 = NULL, 廠牌 = NULL WHERE 紙品代號 = 'A01'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5, 倉別 = '甲倉' WHERE 紙品代號 = 'A02'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 0 WHERE 紙品代號 = 'A03'"));
    open();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    key(Qt::Key_F2);
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    ui::click(ui::find<QWidget>(form, S("cmd確定")));
    QStringList keys;
    for (int r = 1; r <= grid->dataRows(); ++r) keys << grid->hiddenKey(r);
    EXPECT_EQ(keys, QStringList({S("A01"), S("A02")}));
}

// The query page is built when the user first goes to it: its lists then hold what the record
// page's were filled with at opening, none chosen, and a brand chosen there narrows the list.
TEST_F(ProductMasterTest, TheQueryPageListsHoldTheRecordPageListsWhenFirstShown)
{
    addBrand(c(), S("1"), S("A牌"));
    addBrand(c(), S("2"), S("B牌"));
    addCategory(c(), S("99"), S("模造"));
    addPhrase(c(), S("1"), S("03-倉別"), S("甲倉"));
    addPhrase(c(), S("2"), S("03-倉別"), S("乙倉"));
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("A02"), S("模造"));
    c().exec(S("UPDATE 紙品資料 SET 倉別 = '甲倉'"));
    c().exec(S("UPDATE 紙品資料 SET 廠牌 = 'B牌' WHERE 紙品代號 = 'A02'"));
    open();
    ASSERT_FALSE(rf()->pagesBuilt());
    key(Qt::Key_F2);
    ASSERT_TRUE(rf()->pagesBuilt());
    const struct {
        const char* query;
        const char* record;
    } lists[] = {{"cbo廠牌查詢", "cbo廠牌"}, {"cbo查詢廠牌", "cbo廠牌"}, {"cbo查詢紙類", "cbo認定類別"}, {"cbo倉別查詢", "cbo倉別"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.query);
        EXPECT_FALSE(ComboItems(*combo(l.record)).isEmpty());
        EXPECT_EQ(ComboItems(*combo(l.query)), ComboItems(*combo(l.record)));
        EXPECT_EQ(combo(l.query)->currentIndex(), -1);
        EXPECT_EQ(combo(l.query)->currentText(), QString());
        EXPECT_FALSE(IsLocked(combo(l.query)));
    }
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    combo("cbo廠牌查詢")->setCurrentIndex(combo("cbo廠牌查詢")->findText(S("B牌")));
    ui::click(ui::find<QWidget>(form, S("cmd確定")));
    ASSERT_EQ(grid->dataRows(), 1);
    EXPECT_EQ(grid->hiddenKey(1), S("A02"));
}

// Opened on an empty table, the kept lists are locked until the add page; the query page's lists,
// built later, are locked with them and unlock with them.
TEST_F(ProductMasterTest, TheQueryPageListsLockWithTheRecordPageListsOnAnEmptyTable)
{
    addBrand(c(), S("1"), S("A牌"));
    open();
    ASSERT_TRUE(pm()->EmptyTableSeen);
    ASSERT_TRUE(IsLocked(combo("cbo廠牌")));
    key(Qt::Key_F2);
    ASSERT_TRUE(rf()->pagesBuilt());
    const char* const queryLists[] = {"cbo廠牌查詢", "cbo查詢廠牌", "cbo查詢紙類", "cbo倉別查詢"};
    for (const char* name : queryLists) EXPECT_TRUE(IsLocked(combo(name))) << name;
    key(Qt::Key_F1);
    EXPECT_FALSE(IsLocked(combo("cbo廠牌")));
    for (const char* name : queryLists) EXPECT_FALSE(IsLocked(combo(name))) << name;
}

TEST_F(ProductMasterTest, TheQueryPageFindsACodeOrANameWhereverItStands)
{
    addProduct(c(), S("A01"), S("雪銅"));
    addProduct(c(), S("A02"), S("模造"));
    addProduct(c(), S("B01"), S("雪面A0"));
    addProduct(c(), S("XA015"), S("銅版"));
    open();
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    key(Qt::Key_F2);
    const struct {
        int option;   // 0 code, 1 name
        const char *text, *listed;
    } cases[] = {{0, "01", "A01 B01 XA015"}, {0, "a0", "A01 A02 XA015"}, {0, "A015", "XA015"}, {0, "A01X", ""},
                 {0, "%", ""},               {0, "", "A01 A02 B01 XA015"}, {1, "雪", "A01 B01"}, {1, "銅", "A01 XA015"},
                 {1, "A0", "B01"},           {1, "雪面a", "B01"}};
    for (const auto& k : cases) {
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->setText(S(k.text));
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        QStringList keys;
        for (int r = 1; r <= grid->dataRows(); ++r) keys << grid->hiddenKey(r);
        EXPECT_EQ(keys.join(u' '), S(k.listed)) << k.option << " " << k.text;
    }
}

// Choosing a query option puts the cursor where its condition is typed or chosen.
TEST_F(ProductMasterTest, AChosenQueryOptionTakesTheCursorToItsInput)
{
    addProduct(c(), S("A01"), S("雪銅"));
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    const struct { int option; const char* input; } cases[] = {
        {0, "txt查詢內容(0)"}, {2, "txt查詢內容(0)"}, {5, "txt查詢內容(0)"}, {6, "cbo查詢廠牌"}, {7, "cbo查詢紙類"}};
    for (const auto& k : cases) {
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        QWidget* input = ui::find<QWidget>(form, S(k.input));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(input->isVisible()) << k.option;
        EXPECT_TRUE(focused && (focused == input || input->isAncestorOf(focused)))
            << k.option << " " << (focused ? focused->objectName().toStdString() : std::string("none"));
    }
}

TEST_F(ProductMasterTest, QuickFindOpensAProductOrSearchesForIt)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("A011"), S("二號"));
    addProduct(c(), S("B01"), S("三號"));
    open();
    auto* quick = ui::find<QLineEdit>(form, S("txt紙品代號1"));
    ui::click(button("scmd紙品代號查詢"));
    EXPECT_EQ(rec.lastText(), S("請輸入欲查詢資料!"));
    ui::retype(quick, S("A01"));
    ui::click(button("scmd紙品代號查詢"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A01"));
    ui::retype(quick, S("01"));
    // The list is read once, for the code typed: not first for the conditions the query page would
    // bring back (none yet here).
    const QStringList sent = test::StatementsSent(c(), [&] { ui::click(button("scmd紙品代號查詢")); });
    EXPECT_EQ(sent.filter(S("H紙品代號")).size(), 1) << sent.join(S("\n")).toStdString();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(grid->dataRows(), 3);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->text(), S("01"));
    EXPECT_FALSE(tool("save")->isEnabled());
    // After a search by name, the code's: the same rows in the code's order, read once.
    ui::click(tool("add"));
    ui::click(tool("search"));
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(1)")));
    ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->setText(S("三"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(grid->dataRows(), 1);
    ui::click(tool("add"));
    ui::retype(quick, S("01"));
    const QStringList again = test::StatementsSent(c(), [&] { ui::click(button("scmd紙品代號查詢")); });
    EXPECT_EQ(again.filter(S("H紙品代號")).size(), 1) << again.join(S("\n")).toStdString();
    QStringList codes;
    for (int r = 1; r <= grid->dataRows(); ++r) codes << grid->textMatrix(r, 0);
    EXPECT_EQ(codes, (QStringList{S("A01"), S("A011"), S("B01")}));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(0)"))->isChecked());
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(0)"))->text(), S("01"));
}

TEST_F(ProductMasterTest, TheCharacteristicsDialogSavesIntoTheProductAndThePage)
{
    addProduct(c(), S("A01"), S("一號"));
    open();
    ui::whenModal([&](QWidget* w) {
        ui::find<QLineEdit>(w, S("txt特性1"))->setText(S(" 防潮 "));
        ui::find<QLineEdit>(w, S("txt特性6"))->setText(S("注意"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd特性"));
    EXPECT_EQ(stored(S("SELECT 特性1 || '|' || 特性6 FROM 紙品資料")), S("防潮|注意"));
    EXPECT_EQ(edit("txt特性1")->text(), S("防潮"));
    EXPECT_EQ(edit("txt特性6")->text(), S("注意"));
    // 取消 leaves both alone.
    ui::whenModal([&](QWidget* w) {
        ui::find<QLineEdit>(w, S("txt特性1"))->setText(S("改"));
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    ui::click(button("scmd特性"));
    EXPECT_EQ(edit("txt特性1")->text(), S("防潮"));
    EXPECT_EQ(stored(S("SELECT 特性1 FROM 紙品資料")), S("防潮"));
    // A click into another note puts the cursor there, so that what is typed adds to the note.
    ui::whenModal([&](QWidget* w) {
        auto* note = ui::find<QLineEdit>(w, S("txt特性6"));
        ui::settle();
        QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(note->width() - 4, note->height() / 2));
        ui::settle();
        QTest::keyClicks(note, S("X"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd特性"));
    EXPECT_EQ(stored(S("SELECT 特性6 FROM 紙品資料")), S("注意X"));
}

// The notes of a product another workstation deleted meanwhile: the dialog opens empty, and 確 定
// writes nothing but hands the notes, trimmed, to the page, whose save stores them.
TEST_F(ProductMasterTest, TheNotesOfAProductNoLongerStoredGoToThePageOnly)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("UPDATE 紙品資料 SET 特性1 = '舊'"));
    open();
    c().exec(S("DELETE FROM 紙品資料"));
    QStringList shown;
    ui::whenModal([&](QWidget* w) {
        for (int i = 1; i <= 6; ++i) shown << ui::find<QLineEdit>(w, QStringLiteral("txt特性%1").arg(i))->text();
        ui::find<QLineEdit>(w, S("txt特性2"))->setText(S("  新註  "));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd特性"));
    EXPECT_EQ(shown, QStringList(6, QString()));
    EXPECT_EQ(edit("txt特性1")->text(), QString());
    EXPECT_EQ(edit("txt特性2")->text(), S("新註"));
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 0);
}

// The stock per warehouse window on its own: two lines of one warehouse cannot be saved, a
// warehouse cannot be typed, quantities are read as numbers.
TEST_F(ProductMasterTest, TheStockWindowRefusesTwoLinesOfOneWarehouse)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('甲倉', 150, 'A01')"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 150"));
    const auto w = stockWindow(S("A01"));
    SheetGrid* grid = w->grid();
    ASSERT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->displayTextRC(1, 2), S("150.000"));
    // Typing in the warehouse column does nothing; the list offers the warehouses.
    grid->setFocus();
    grid->setActiveCell(2, 1);
    QTest::keyClicks(grid, S("x"));
    ui::settle();
    EXPECT_TRUE(grid->textRC(2, 1).isEmpty());
    const int list = grid->protocolDropDownId();
    ASSERT_NE(list, 0);
    EXPECT_EQ(grid->dropDownItems(list), QStringList({S(""), S("甲倉"), S("乙倉")}));
    grid->dropDownPick(list, 1);
    grid->setActiveCell(2, 2);
    QTest::keyClicks(QApplication::focusWidget(), S("12.5kg"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(grid->textRC(2, 2), S("12.5"));
    const QString before = test::DumpDatabase(c());
    grid->setActiveCell(1, 2);
    rec.clear();
    ui::click(ui::find<QPushButton>(w.get(), S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("倉別重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(w->isVisible());
    // The cursor on the line that repeats the warehouse, in its warehouse.
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(std::pair(grid->activeRow(), grid->activeCol()), std::pair(2, 1));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // Below an empty line nothing can be typed.
    grid->setActiveCell(5, 2);
    rec.clear();
    QTest::keyClicks(grid, S("1"));
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
    // The line removed, the save replaces the rows and writes the total.
    grid->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(w.get(), S("scmd刪除")));
    ui::click(ui::find<QPushButton>(w.get(), S("scmd確定")));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品倉別")), S("150"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料")), S("150"));
}

// A delete after the code box was edited deletes the product shown, not the code typed; No to the
// question changes nothing and says nothing more.
TEST_F(ProductMasterTest, TheDeleteTakesTheShownProductNotTheTypedCode)
{
    addProduct(c(), S("A01"), S("一號"));
    addProduct(c(), S("B01"), S("二號"));
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("B01"));
    ui::click(edit("txt紙品代號"));
    ASSERT_EQ(rec.lastText(), S("確定修改紙品編號?"));
    ui::retype(edit("txt紙品代號"), S("A01"));
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("確定要刪除此筆資料?")});
    EXPECT_EQ(rowsOf(c(), S("紙品資料")), 2);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!"))) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(S("SELECT 紙品代號 FROM 紙品資料")), S("A01"));
    EXPECT_EQ(edit("txt紙品代號")->text(), S("A01"));
}

// A category text that is neither a code nor a name opens the lookup on it, whose Esc empties code
// and name; the lookup button's Esc leaves both as they were.
TEST_F(ProductMasterTest, TheCategoryLookupsEscEmptiesAfterEnterButNotAfterTheButton)
{
    if (!hasForm(S("frm紙類輔助視窗"))) registerMasterForms();
    addProduct(c(), S("A01"), S("一號"));
    open();
    ASSERT_EQ(edit("txt類別代號")->text(), S("01"));
    QString key;
    QStringList listed;
    auto escape = [&] {
        ui::whenModal([&](QWidget* m) {
            key = test::lookupKey(m);
            auto* list = ui::find<ResultGrid>(m, S("MSHFlexGrid1"));
            ui::settle();
            listed.clear();
            for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0);
            ui::key(list, Qt::Key_Escape);
        });
    };
    escape();
    ui::click(button("scmd類別"));
    EXPECT_EQ(key, S("01"));
    EXPECT_EQ(edit("txt類別代號")->text(), S("01"));
    EXPECT_EQ(label("Lbl類別")->text(), S("銅版"));

    // The exact name is taken without a lookup.
    bool opened = false;
    test::closeNextLookup(opened, 300);
    ui::focus(edit("txt類別代號"));
    edit("txt類別代號")->setText(S("模造"));
    ui::key(edit("txt類別代號"), Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(edit("txt類別代號")->text(), S("02"));
    EXPECT_EQ(label("Lbl類別")->text(), S("模造"));

    escape();
    ui::focus(edit("txt類別代號"));
    edit("txt類別代號")->setText(S("版"));
    ui::key(edit("txt類別代號"), Qt::Key_Return);
    EXPECT_EQ(key, S("版"));
    EXPECT_EQ(listed, QStringList{S("01")});
    EXPECT_EQ(edit("txt類別代號")->text(), QString());
    EXPECT_EQ(label("Lbl類別")->text(), QString());
}

// A product without warehouse rows: the stock window opens empty, and its save writes the total 0,
// which the product master then shows; 離 開 after an edit changes nothing.
TEST_F(ProductMasterTest, TheStockWindowOfAProductWithoutWarehouseRows)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5"));
    open();
    ui::whenModal([&](QWidget* m) {
        auto* w = dynamic_cast<frm紙品倉別*>(m);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->grid()->lineCount(), 0);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    ui::click(button("scmd倉別"));
    ui::settle();
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料")), S("0"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("0"));
    EXPECT_EQ(rowsOf(c(), S("紙品倉別")), 0);

    const QString before = test::DumpDatabase(c());
    ui::whenModal([&](QWidget* m) {
        auto* w = dynamic_cast<frm紙品倉別*>(m);
        ASSERT_NE(w, nullptr);
        SheetGrid* grid = w->grid();
        grid->setFocus();
        grid->setActiveCell(1, 1);
        grid->dropDownPick(grid->protocolDropDownId(), 1);
        grid->setActiveCell(1, 2);
        QTest::keyClicks(QApplication::focusWidget(), S("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    ui::click(button("scmd倉別"));
    ui::settle();
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(edit("txt庫存數量")->text(), S("0"));
}

// F9 in the warehouse column picks a warehouse phrase and moves on to the line's quantity; below
// an empty line it opens nothing; the Delete key clears no cell.
TEST_F(ProductMasterTest, TheStockWindowsWarehouseLookupAndDeleteKey)
{
    if (!hasForm(S("frm片語輔助視窗"))) registerMasterForms();
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('甲倉', 150, 'A01')"));
    const auto w = stockWindow(S("A01"));
    SheetGrid* grid = w->grid();
    grid->setFocus();
    grid->setActiveCell(2, 1);
    QStringList offered;
    ui::whenModal([&](QWidget* m) {
        auto* list = ui::find<ResultGrid>(m, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 1);
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    ui::key(grid, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(offered, QStringList({S("甲倉"), S("乙倉")}));
    EXPECT_EQ(grid->textRC(2, 1), S("乙倉"));
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_EQ(grid->activeCol(), 2);

    bool opened = false;
    grid->setActiveCell(4, 1);   // below the empty line 3
    test::closeNextLookup(opened, 300);
    ui::key(grid, Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(grid->textRC(4, 1).isEmpty());

    for (int col : {1, 2}) {
        grid->setActiveCell(1, col);
        ui::key(grid, Qt::Key_Delete);
    }
    EXPECT_EQ(grid->textRC(1, 1), S("甲倉"));
    EXPECT_EQ(grid->textRC(1, 2), S("150"));
}

// The product's total is the sum of its warehouses' quantities as they are written, whatever the
// binary fractions of the sum: 37.873 and -44.84 add up to -6.96700000000001 in binary, 100.125
// and -100.12 to 0.00499999999999545.
TEST_F(ProductMasterTest, TheStockWindowsTotalIsTheSumOfTheQuantitiesAsWritten)
{
    struct Case {
        QStringList quantities;
        const char* total;
    };
    const Case cases[] = {
        {{S("37.873"), S("-44.84")}, "-6.967"},
        {{S("100.125"), S("-100.12")}, "0.005"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.total);
        c().exec(S("DELETE FROM 紙品倉別"));
        c().exec(S("DELETE FROM 紙品資料"));
        addProduct(c(), S("A01"), S("一號"));
        frm紙品倉別 w;
        w.openOn({S("A01")});
        w.show();
        ui::settle();
        SheetGrid* grid = w.grid();
        for (int i = 0; i < int(k.quantities.size()); ++i) {
            grid->setFocus();
            grid->setActiveCell(i + 1, 1);
            grid->dropDownPick(grid->protocolDropDownId(), i + 1);
            grid->setActiveCell(i + 1, 2);
            QTest::keyClicks(QApplication::focusWidget(), k.quantities[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ui::settle();
        }
        EXPECT_EQ(w.total(), S(k.total));
        ui::click(ui::find<QPushButton>(&w, S("scmd確定")));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料")), S(k.total));
    }
}

// A quantity typed past 20 bytes is cut to its first 20, announced and kept in the edit; the number
// it then holds is written with its fifteen digits, as every quantity of the window is.
TEST_F(ProductMasterTest, TheStockWindowCutsAQuantityTypedPastTwentyBytes)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('甲倉', 150, 'A01')"));
    const auto w = stockWindow(S("A01"));
    SheetGrid* grid = w->grid();
    grid->setFocus();
    grid->setActiveCell(1, 2);
    QTest::keyClicks(QApplication::focusWidget(), S("123456789012345678901"));
    rec.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->editor()->text(), S("12345678901234600000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 2), S("12345678901234600000"));
    EXPECT_EQ(w->total(), S("12345678901234600000"));
}

TEST_F(ProductMasterTest, TheButtonsOpenTheRelatedWindows)
{
    addProduct(c(), S("A01"), S("一號"), S("令"), S("02"), S("模造"));
    open();
    // The category master opens on the product's category.
    ui::click(button("scmd紙類"));
    QWidget* categories = OpenNamedForm(S("frm紙類名稱設定"));
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(ui::find<QLineEdit>(categories, S("txt代號"))->text(), S("02"));
    delete categories;
    // The brand master modally; the movement listing is not built here yet.
    QString modal;
    ui::whenModal([&](QWidget* w) {
        modal = w->objectName();
        ui::key(w, Qt::Key_Escape);
    });
    ui::click(button("scmd廠牌"));
    EXPECT_EQ(modal, S("frm紙品廠牌設定"));
    rec.clear();
    ui::click(tool("異動表"));
    EXPECT_EQ(rec.lastText(), S("此功能尚未提供"));
}

// A roster of several pages: the heading with its page number on every page, the count once, on
// the last page after the last line.
TEST_F(ProductMasterTest, ALongRosterRepeatsItsHeadingAndCountsOnce)
{
    for (int i = 1; i <= 70; ++i) addProduct(c(), QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("模造紙%1").arg(i));
    rpt紙品名冊資料表 roster(PrintRequest{.rptFrom = S("-9"), .rptOption1 = 3});
    const report::Document d = roster.run();
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(p.text(S("txt頁次")), QString::number(p.number));
        EXPECT_TRUE(p.containsText(S("紙品名冊資料表")));
        EXPECT_TRUE(p.containsText(S("紙    品    代    號")));
        EXPECT_EQ(p.texts(S("txt筆數")).size(), p.number == d.pageCount() ? 1 : 0);
        lines += p.texts(S("txt紙品代號")).size();
    }
    EXPECT_EQ(lines, 70);
    EXPECT_EQ(d.pages.back().text(S("txt筆數")), S("70"));
    EXPECT_EQ(d.pages.back().texts(S("txt紙品代號")).last(), S("B070"));
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(ProductMasterTest, DISABLED_ScreenShots)
{
    addProduct(c(), S("A011208000310004300"), S("雪銅"));
    for (int i = 1; i <= 60; ++i) addProduct(c(), QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("模造紙%1").arg(i));
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    if (!dir.isEmpty()) {
        EditLogin([&](LoginSettings& s) { s.company.name = S("中興紙業股份有限公司"); });
        rpt紙品名冊資料表 roster(PrintRequest{.rptFrom = S("-9"), .rptOption1 = 3});
        roster.exportPdf(QDir(dir).filePath(S("rpt紙品名冊資料表.pdf")));
    }
    open();
    shoot(S("frm紙品基本資料"), 1024);
    shoot(S("frm紙品基本資料"), 1366);
    key(Qt::Key_F2);
    shoot(S("frm紙品基本資料-查詢"), 1024);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    shoot(S("frm紙品基本資料-條件"), 1024);
    ui::click(tool("print"));
    shoot(S("frm紙品基本資料-列印"), 1024);
}

} // namespace

} // namespace product_master_test

namespace product_master_test {
namespace {

// A quantity is the number it begins with (12.5kg is 12.5, abc is 0); keys typed in the warehouse
// column do nothing; a quantity stored with three decimals comes back without them once saved.
TEST_F(ProductMasterTest, TheStockWindowTakesTheNumberAQuantityBeginsWith)
{
    addProduct(c(), S("A01"), S("一號"));
    c().exec(S("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES ('W1', 150.000, 'A01'), ('W2', 1, 'A01'), "
               "('W3', 1, 'A01'), ('W4', 1, 'A01')"));
    const auto w = stockWindow(S("A01"));
    SheetGrid* grid = w->grid();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    QTest::keyClicks(QApplication::focusWidget(), S("x"));
    ui::settle();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->textRC(1, 1), S("W1"));
    const char* typed[] = {"12.5kg", "abc", "-3"};
    for (int i = 0; i < 3; ++i) {
        grid->setFocus();
        grid->setActiveCell(i + 2, 2);
        QTest::keyClicks(QApplication::focusWidget(), S(typed[i]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    EXPECT_EQ(grid->textRC(2, 2) + S("|") + grid->textRC(3, 2) + S("|") + grid->textRC(4, 2), S("12.5|0|-3"));
    ui::click(ui::find<QPushButton>(w.get(), S("scmd確定")));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品資料")), S("159.5"));
    EXPECT_EQ(stored(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 倉別 = 'W1'")), S("150"));
}

} // namespace
} // namespace product_master_test

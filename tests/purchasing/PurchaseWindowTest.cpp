// Purchase entry driven as a clerk drives it, in both layouts: documents keyed, edited, trimmed and
// deleted with the stock equal to its recount after every step, a return taken over, a copy,
// automatic pricing, the grid's rules, the query page and the purchase orders.
#include "FormTest.h"
#include "GridTyping.h"
#include "HourglassReads.h"
#include "LookupAnswer.h"
#include "PurchaseTestSupport.h"
#include "ReportCapture.h"
#include "support/EditLogin.h"
#include "admin/Permissions.h"
#include "common/FormRegistry.h"
#include "common/NamedForms.h"
#include "common/RecordForm.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "master/Forms.h"
#include "master/frm紙品輔助視窗1.h"
#include "purchasing/Forms.h"
#include "purchasing/PurchaseOrders.h"
#include "purchasing/frm進貨作業系統.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace {

// Chinese text committed into a box as an input method does.
void commit(QWidget* box, const QString& text)
{
    ui::focus(box);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

class PurchaseWindowTest : public test::FormTest<frm進貨作業系統>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<frm進貨作業系統>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        pt::prepare(c());
        c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額) VALUES ('S01', '王小明', 'N', 0)"));
        if (!hasForm(S("frm進貨作業系統"))) registerPurchasingForms();
        if (!hasForm(S("frm紙品輔助視窗1"))) registerForm(S("frm紙品輔助視窗1"), [] { return new frm紙品輔助視窗1; });
        EditLogin([](LoginSettings& s) {
            s.user.code = S("S01");
            s.user.name = S("王小明");
        });
    }
    void TearDown() override
    {
        test::FormTest<frm進貨作業系統>::TearDown();
        today.reset();
    }

    frm進貨作業系統* openWindow() { return open(new frm進貨作業系統(GetParam())); }
    frm進貨作業系統* w() { return static_cast<frm進貨作業系統*>(form.data()); }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    int col(const char* heading) { return grid()->colOf(S(heading)); }
    QString text(int row, const char* heading) { return grid()->textRC(row, col(heading)); }
    void goTo(int row, const char* heading)
    {
        ui::focus(grid());
        grid()->setActiveCell(row, col(heading));
        ui::settle();
    }
    void typeCell(int row, const char* heading, const QString& typed)
    {
        goTo(row, heading);
        for (QChar ch : typed) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    void clickCell(int row, const char* heading)
    {
        const QModelIndex i = grid()->model()->index(row - 1, col(heading) - 1);
        grid()->scrollTo(i);
        ui::settle();
        ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(i).center());
        ui::settle();
    }
    void enterIn(const char* box, const QString& typed)
    {
        ui::retype(edit(box), typed);
        ui::key(edit(box), Qt::Key_Return);
        ui::settle();
    }
    void toolKey(const char* key)
    {
        QAction* a = w()->toolbar()->findChild<QAction*>(S(key));
        ASSERT_TRUE(a) << key;
        a->trigger();
        ui::settle();
    }
    // A new document of `kind` for V01 with its lines keyed in: {code, reams, sheets}.
    void keyDocument(const char* kind, const std::vector<std::tuple<const char*, const char*, const char*>>& lines)
    {
        toolKey("add");
        combo("cbo單別")->setEditText(S(kind));
        enterIn("txt廠商代號", S("v01"));
        int row = 0;
        for (const auto& [code, reams, sheets] : lines) {
            typeCell(++row, "紙品代號", S(code));
            if (*reams) typeCell(row, "令", S(reams));
            if (*sheets) typeCell(row, "張 . .", S(sheets));
        }
    }
    void save()
    {
        rec.clear();
        toolKey("save");
        ui::settle();
    }
    double stock(const char* product, const char* warehouse = "A")
    {
        const test::Balances b = test::StockBalances(c());
        const auto it = b.find(S("倉 %1 %2").arg(S(product), S(warehouse)));
        return it == b.end() ? 0.0 : it->second;
    }
    void expectSound()
    {
        const QStringList b = pt::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
    }

    std::unique_ptr<ScopedToday> today;
};

// Add, edit 10 -> 4, remove a line, delete, for each kind: every step through the window, the
// stock moving by the kind's sign and equal to the recount after each.
TEST_P(PurchaseWindowTest, EveryStepKeepsStockEqualToTheRecountForEachKind)
{
    openWindow();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    // Nothing shown yet: the kind and warehouse lists name nothing either.
    for (const char* list : {"cbo單別", "cbo倉別"}) EXPECT_EQ(combo(list)->currentText(), QString()) << list;
    for (const char* kind : {"進貨", "退貨", "寄存"}) {
        SCOPED_TRACE(kind);
        const double sign = S(kind) == S("退貨") ? -1 : 1;
        keyDocument(kind, {{"P01", "10", ""}, {"P03", "", "500"}});
        EXPECT_EQ(text(1, "令數"), S("10"));
        EXPECT_EQ(text(2, "令數"), S("500")) << "a sheet line counts its sheets";
        save();
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S("|")).toStdString();
        EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
        EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
        const QString number = edit("txt進貨單號")->text();
        EXPECT_EQ(number, S("1131202001"));
        expectSound();
        EXPECT_DOUBLE_EQ(stock("P01"), sign * 10);
        EXPECT_DOUBLE_EQ(stock("P03"), sign * 500);

        typeCell(1, "令", S("4"));
        save();
        EXPECT_TRUE(rec.contains(S("確定更新此筆資料?")));
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        expectSound();
        EXPECT_DOUBLE_EQ(stock("P01"), sign * 4);

        goTo(2, "說明");
        ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
        ui::settle();
        EXPECT_EQ(grid()->lineCount(), 1);
        save();
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        expectSound();
        EXPECT_DOUBLE_EQ(stock("P03"), 0);
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 進貨單號 = ?"), {number}).toInt(), 1);

        rec.clear();
        toolKey("del");
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        expectSound();
        EXPECT_DOUBLE_EQ(stock("P01"), 0);
        EXPECT_EQ(count("進貨資料"), 0);
        EXPECT_EQ(count("進貨加庫存記錄"), 0);
    }
}

// A return taken over from a purchase: header and lines arrive, the lines are new lines of the
// return and take out their full quantity; its delete brings the stock back.
// A deleted line leaves the row it empties empty: the next line keyed goes on right below the
// last line, and the save stores every line once.
TEST_P(PurchaseWindowTest, ALineKeyedAfterADeleteGoesRightBelowTheLastLine)
{
    open();
    keyDocument("進貨", {{"P01", "10", ""}, {"P02", "3", ""}, {"P01", "2", ""}});
    goTo(1, "說明");
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    for (int col = 1; col <= grid()->cols(); ++col) EXPECT_EQ(grid()->textRC(3, col), QString()) << col;
    rec.clear();
    typeCell(4, "紙品代號", S("P02"));
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
    typeCell(3, "紙品代號", S("P02"));
    typeCell(3, "令", S("5"));
    EXPECT_EQ(grid()->lineCount(), 3);
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S("|")).toStdString();
    const db::Rows lines = c().query(S("SELECT 紙品代號, 令數 FROM 進貨明細 ORDER BY 序"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text(0), S("P02"));
    EXPECT_EQ(lines[1].text(0), S("P01"));
    EXPECT_EQ(lines[2].text(0), S("P02"));
    EXPECT_DOUBLE_EQ(lines[2].number(1), 5);
    expectSound();
    // A new document, and the one shown again, start from rows the earlier lines left empty.
    toolKey("add");
    for (int row = 1; row <= 4; ++row) EXPECT_FALSE(FmlRowHasData(*grid(), row)) << row;
    toolKey("edit");
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 3);
    for (int row = 4; row <= 6; ++row) EXPECT_FALSE(FmlRowHasData(*grid(), row)) << row;
}

TEST_P(PurchaseWindowTest, AReturnTakenOverTakesOutTheFullQuantity)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}, {"P03", 0, 300, 2}}, "V01", "B"));
    openWindow();
    EXPECT_EQ(stock("P01", "B"), 10);
    toolKey("add");
    combo("cbo單別")->setEditText(S("退貨"));
    ASSERT_TRUE(ui::find<QWidget>(form, S("pic原進貨單號"))->isVisible());
    enterIn("txt原進貨單號", S("1131202001"));
    EXPECT_NE(form->focusWidget(), edit("txt原進貨單號")) << "Enter goes on from the loaded number";
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("甲紙廠"));
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("B"));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(text(1, "已入數量"), S("0"));
    EXPECT_EQ(text(1, "入清"), S("N"));
    EXPECT_TRUE(text(1, "進貨單號").isEmpty()) << "a line taken over is a new line of the return";
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT 原進貨單號 FROM 進貨資料 WHERE 單別 = '退貨'")).toString(), S("1131202001"));
    EXPECT_DOUBLE_EQ(stock("P01", "B"), 0);
    EXPECT_DOUBLE_EQ(stock("P03", "B"), 0);
    expectSound();
    toolKey("del");
    ui::settle();
    EXPECT_DOUBLE_EQ(stock("P01", "B"), 10);
    EXPECT_DOUBLE_EQ(stock("P03", "B"), 300);
    expectSound();

    // Refusals of the take-over.
    toolKey("add");
    combo("cbo單別")->setEditText(S("退貨"));
    rec.clear();
    enterIn("txt原進貨單號", {});
    EXPECT_EQ(rec.lastText(), S("請輸入原進貨單號!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(form->focusWidget(), edit("txt原進貨單號"));
    // A number with no lines empties the lines typed before it.
    typeCell(1, "紙品代號", S("P01"));
    ASSERT_EQ(grid()->lineCount(), 1);
    enterIn("txt原進貨單號", S("1131202999"));
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(text(1, "紙品代號").isEmpty());
    // A stored number without lines fills the header all the same.
    DocumentModel bare = pt::purchase("進貨", {}, "V02");
    bare.header[S("發票號碼")] = S("AB00000001");
    const QString lineless = SaveDocument(c(), PurchaseDocument(), bare);
    typeCell(1, "紙品代號", S("P01"));
    goTo(1, "說明");
    ASSERT_TRUE(ui::find<QPushButton>(form, S("cmd刪除"))->isEnabled());
    rec.clear();
    enterIn("txt原進貨單號", lineless);
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V02"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("乙紙業"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_EQ(edit("txt原進貨單號")->text(), lineless);
    EXPECT_FALSE(ui::find<QPushButton>(form, S("cmd刪除"))->isEnabled());
}

// The number box opens only after its question is answered Yes, and stays open until another
// document shows; a step past the first document leaves it closed. Add starts a document of today,
// the user as clerk, kind 進貨, the first warehouse, no lines, copy and remarks off.
TEST_P(PurchaseWindowTest, TheNumberOpensAfterItsQuestionAndAddStartsFromTheDefaults)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}, "V01", "B"));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}, "V01", "B"));
    openWindow();
    toolKey("first");
    rec.clear();
    toolKey("previous");
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_TRUE(edit("txt進貨單號")->isReadOnly());
    const auto clickNumber = [&] {
        rec.clear();
        QTest::mouseClick(edit("txt進貨單號"), Qt::LeftButton);
        ui::settle();
    };
    rec.answer(msg::Answer::No);
    clickNumber();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改進貨單號?")});
    EXPECT_TRUE(edit("txt進貨單號")->isReadOnly());
    rec.answer(msg::Answer::Yes);
    clickNumber();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改進貨單號?")});
    EXPECT_FALSE(edit("txt進貨單號")->isReadOnly());
    clickNumber();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_FALSE(edit("txt進貨單號")->isReadOnly());
    toolKey("next");
    EXPECT_TRUE(edit("txt進貨單號")->isReadOnly());
    rec.answer(msg::Answer::No);
    clickNumber();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改進貨單號?")});

    toolKey("add");
    EXPECT_EQ(edit("txt進貨日期")->text(), S("1131202"));
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), login().user.code);
    EXPECT_EQ(combo("cbo單別")->currentText(), S("進貨"));
    EXPECT_EQ(combo("cbo倉別")->currentText(), combo("cbo倉別")->itemText(0));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd複製"))->isEnabled());
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd備註"))->isEnabled());
}

// 還原 answered No keeps what was typed in the header and the grid, answered Yes shows the stored
// document again; first and last say nothing; Enter in 實際到貨 goes to the grid's first cell from
// wherever the grid's cursor was.
TEST_P(PurchaseWindowTest, ReloadAsksBeforeItDropsTheEditsAndEnterInTheArrivalDateGoesToTheGrid)
{
    const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}, {"P01", 2}, {"P01", 3}}));
    openWindow();
    ASSERT_EQ(w()->currentKey(), number);
    rec.clear();
    toolKey("first");
    toolKey("last");
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    const QString remark = text(2, "說明"), phone = edit("txt聯絡電話")->text();
    typeCell(2, "說明", S("AB"));
    ui::retype(edit("txt聯絡電話"), S("02-9"));
    rec.clear();
    rec.answer(msg::Answer::No);
    toolKey("reload");
    ASSERT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(rec.last().title, S("還原詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(text(2, "說明"), S("AB"));
    EXPECT_EQ(edit("txt聯絡電話")->text(), S("02-9"));
    rec.answer(msg::Answer::Yes);
    toolKey("reload");
    EXPECT_EQ(text(2, "說明"), remark);
    EXPECT_EQ(edit("txt聯絡電話")->text(), phone);
    EXPECT_EQ(grid()->lineCount(), 3);

    if (GetParam()) return;   // the wide layout shows no arrival date: its last box is the clerk's
    goTo(3, "說明");
    ui::focus(edit("txt確認日期"));
    QTest::keyClick(edit("txt確認日期"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, 1));
}

// The vendor master opens on its first vendor when the typed vendor names none or several, also
// for a user whose 基本 right is "1" alone (it has no second place to be "0"); the product master
// opens on no product from a row without a line.
TEST_P(PurchaseWindowTest, TheMastersOpenOnNothingWhereTheDocumentNamesNone)
{
    if (!hasForm(S("frm廠商管理系統"))) registerMasterForms();   // a stub lookup alone may stand
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V03', '甲紙廠')"));   // a second 甲紙廠
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    EditLogin([](LoginSettings& s) {
        featureStringIn(s, PermissionModule::基本) = S("1");
        featureStringIn(s, PermissionModule::紙品) = S("1");
    });
    openWindow();
    const auto opened = [&](const char* button, const char* name) {
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S(button)));
        ui::settle();
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
        auto* master = dynamic_cast<RecordForm*>(OpenNamedForm(S(name)));
        const QString key = master ? master->openRequest().key : S("not opened");
        delete master;
        return key;
    };
    for (const auto& [typed, key] : {std::pair{"V01", "V01"}, std::pair{"甲紙廠", ""}, std::pair{"ZZ", ""}}) {
        edit("txt廠商代號")->setText(S(typed));
        EXPECT_EQ(opened("scmd廠商", "frm廠商管理系統"), S(key)) << typed;
    }
    for (const auto& [row, key] : {std::pair{1, "P01"}, std::pair{2, ""}}) {
        goTo(row, "紙品代號");
        EXPECT_EQ(opened("scmd紙品", "frm紙品基本資料"), S(key)) << row;
    }
}

// A date of six digits and a month of four still in their boxes at the save are padded before
// they are checked, stored and numbered by; a number typed with blanks is stored trimmed.
TEST_P(PurchaseWindowTest, TheSavePadsTheDateAndMonthStillInTheirBoxes)
{
    openWindow();
    keyDocument("進貨", {{"P01", "2", ""}});
    ui::retype(edit("txt付款年月"), S("9912"));
    ui::retype(edit("txt進貨日期"), S("991203"));
    ASSERT_EQ(QApplication::focusWidget(), edit("txt進貨日期"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 進貨單號 || '/' || 進貨日期 || '/' || 付款年月 FROM 進貨資料")).toString(),
              S("0991203001/0991203/09912"));
    EXPECT_EQ(edit("txt進貨單號")->text(), S("0991203001"));

    keyDocument("進貨", {{"P01", "1", ""}});
    edit("txt進貨單號")->setText(S(" X12 "));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨資料 WHERE 進貨單號 = 'X12'")).toInt(), 1);
    EXPECT_EQ(edit("txt進貨單號")->text(), S("X12"));
}

// A line removed from the grid before a copy is left out of the copy; the shown document keeps it,
// its stock and its stock log.
TEST_P(PurchaseWindowTest, ACopyAfterALineWasRemovedLeavesTheSourceAlone)
{
    const QString source = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}, {"P02", 5}}));
    openWindow();
    ASSERT_EQ(w()->currentKey(), source);
    goTo(2, "說明");
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 1);
    ui::whenModal([](QWidget* m) {
        ui::retype(ui::find<QLineEdit>(m, S("txt日期")), S("1131203"));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd複製")));
    ui::settle();
    ASSERT_TRUE(rec.contains(S("資料複製完畢!"))) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 進貨單號 = ?"), {source}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {source}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 進貨單號 <> ?"), {source}).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("P01"), 20);
    EXPECT_DOUBLE_EQ(stock("P02"), 5);
    expectSound();
}

// A number another document has is refused under the save's title in add mode and under the
// update's title in edit mode; nothing is written.
TEST_P(PurchaseWindowTest, ATakenNumberIsRefusedUnderTheModesTitle)
{
    const QString first = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    const QString second = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}));
    openWindow();
    toolKey("add");
    enterIn("txt廠商代號", S("V01"));
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("3"));
    ui::retype(edit("txt進貨單號"), first);
    rec.clear();
    save();
    EXPECT_EQ(rec.texts(), QStringList{S("採購單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(count("進貨資料"), 2);
    EXPECT_DOUBLE_EQ(stock("P01"), 3);

    toolKey("edit");
    ASSERT_EQ(w()->currentKey(), second);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt進貨單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt進貨單號"), first);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    save();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("採購單號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨資料 WHERE 進貨單號 = ?"), {second}).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("P01"), 3);
}

// A taken number typed in lower case or with blanks around it is that number, for a new document
// and for a shown one renumbered: refused under the mode's title, nothing written.
TEST_P(PurchaseWindowTest, ATakenNumberTypedInLowerCaseOrWithBlanksIsRefused)
{
    DocumentModel typed = pt::purchase("進貨", {{"P01", 1}});
    typed.header[S("進貨單號")] = S("AB1");
    SaveDocument(c(), PurchaseDocument(), typed);
    DocumentModel shown = pt::purchase("進貨", {{"P01", 2}});
    shown.header[S("進貨單號")] = S("CD2");
    SaveDocument(c(), PurchaseDocument(), shown);
    const QString dump = test::DumpDatabase(c());
    const char* forms[] = {"ab1", " AB1 ", "aB1  "};
    openWindow();
    toolKey("add");
    enterIn("txt廠商代號", S("V01"));
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("3"));
    for (const char* number : forms) {
        SCOPED_TRACE(number);
        ui::retype(edit("txt進貨單號"), S(number));
        save();
        EXPECT_EQ(rec.texts(), QStringList{S("採購單號重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
    toolKey("edit");
    ASSERT_EQ(w()->currentKey(), S("CD2"));
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt進貨單號"), Qt::LeftButton);
    ui::settle();
    for (const char* number : forms) {
        SCOPED_TRACE(number);
        ui::retype(edit("txt進貨單號"), S(number));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        save();
        EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("採購單號重複!")}));
        EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

// An edit whose update question is answered No writes nothing and keeps what was typed.
TEST_P(PurchaseWindowTest, AnEditAnsweredNoWritesNothingAndKeepsTheTyping)
{
    const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}));
    openWindow();
    ASSERT_EQ(edit("txt進貨單號")->text(), number);
    edit("txt備註1")->setText(S("改過"));   // as the input method writes it
    typeCell(1, "令", S("5"));
    rec.answer(msg::Answer::No);
    save();
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(edit("txt備註1")->text(), S("改過"));
    EXPECT_EQ(text(1, "令"), S("5"));
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(備註1, '') FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString(), QString());
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 令數 FROM 進貨明細 WHERE 進貨單號 = ?"), {number})), 2);
    EXPECT_DOUBLE_EQ(stock("P01"), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 記錄_進貨 WHERE 進貨單號 = ?"), {number}).toInt(), 1);
}

// Outside add mode Enter in the original purchase's number loads nothing: a shown return keeps its
// own lines.
TEST_P(PurchaseWindowTest, TheOriginalPurchaseIsTakenOverInAddModeOnly)
{
    const QString source = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}, {"P03", 0, 300, 2}}, "V01", "B"));
    DocumentModel back = pt::purchase("退貨", {{"P01", 1}}, "V01", "B");
    back.header[S("原進貨單號")] = source;
    const QString number = SaveDocument(c(), PurchaseDocument(), back);
    openWindow();
    ASSERT_EQ(edit("txt進貨單號")->text(), number);
    ASSERT_EQ(grid()->lineCount(), 1);
    rec.clear();
    edit("txt原進貨單號")->setFocus();
    ui::key(edit("txt原進貨單號"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_FALSE(text(1, "進貨單號").isEmpty());
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    combo("cbo單別")->setEditText(S("進貨"));
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic原進貨單號"))->isVisible());
}

// The prior-unpaid button shows for an administrator, or for a user whose fourth payables feature
// is on; a feature string too short to have a fourth character hides it.
TEST_P(PurchaseWindowTest, ThePriorUnpaidButtonFollowsTheFourthPayablesFeature)
{
    const struct {
        const char *admin, *payable;
        bool shown;
    } cases[] = {{"N", "111", false}, {"N", "0001", true}, {"N", "1110", false}, {"N", "", false}, {"Y", "", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.admin) + " " + k.payable);
        EditLogin([&](LoginSettings& s) {
            s.user.isAdmin = S(k.admin);
            s.features.payable = S(k.payable);
        });
        openWindow();
        EXPECT_EQ(ui::find<QPushButton>(form, S("scmd前期未付"))->isVisible(), k.shown);
        delete form.data();
    }
}

// The original purchase's number shows with the kinds that name one (退貨, 寄存) and is read-only
// there; any other kind, one the list lacks too (an old document's empty kind), hides it.
TEST_P(PurchaseWindowTest, TheOriginalPurchasePanelShowsWithTheKindsThatNameOne)
{
    const struct {
        const char* kind;
        const char* date;
    } documents[] = {{"退貨", "1131201"}, {"", "1131202"}, {"寄存", "1131203"}, {"進貨", "1131204"}};
    for (const auto& d : documents) {
        DocumentModel m = pt::purchase(*d.kind ? d.kind : "進貨", {{"P01", 1}});
        m.header[S("進貨日期")] = S(d.date);
        const QString number = SaveDocument(c(), PurchaseDocument(), m);
        if (!*d.kind) c().exec(S("UPDATE 進貨資料 SET 單別 = '' WHERE 進貨單號 = ?"), {number});
    }
    openWindow();
    toolKey("first");
    for (const auto& d : documents) {
        SCOPED_TRACE(d.kind);
        EXPECT_EQ(combo("cbo單別")->currentText(), S(d.kind));
        const bool names = S(d.kind) == S("退貨") || S(d.kind) == S("寄存");
        EXPECT_EQ(ui::find<QWidget>(form, S("pic原進貨單號"))->isVisible(), names);
        if (names) EXPECT_TRUE(edit("txt原進貨單號")->isReadOnly());
        EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd確定原進貨單號"))->isVisible());
        toolKey("next");
    }
}

// Intake lines whose payments cancel out have been paid nothing, whatever the binary noise of their
// sum: the purchase shows 0 paid and its delete asks; a cent paid is shown and refuses it.
TEST_P(PurchaseWindowTest, IntakePaymentsThatCancelOutShowNothingPaid)
{
    const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}, {"P01", 2}, {"P01", 3}}));
    const double paid[] = {0.7, 0.1, -0.8};
    for (int i = 0; i < 3; ++i)
        test::InsertRow(c(), S("進料入庫明細"), {S("入庫單號"), S("序"), S("進貨單號"), S("進貨序"), S("令數"), S("已付金額")},
                        {S("I1"), i + 1, number, i + 1, double(i + 1), paid[i]});
    openWindow();
    toolKey("first");
    ASSERT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(edit("txt已付金額")->text(), S("0"));
    rec.clear();
    rec.answer(msg::Answer::No);
    toolKey("del");
    ui::settle();
    EXPECT_EQ(rec.texts().value(0), S("確定要刪除此筆資料?"));
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = -0.79 WHERE 入庫單號 = 'I1' AND 序 = 3"));
    toolKey("reload");
    ui::settle();
    EXPECT_EQ(edit("txt已付金額")->text(), S("0.01"));
    rec.clear();
    toolKey("del");
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("有付帳紀錄故無法刪除!")});
}

// With automatic pricing the save prices the lines into an intake document once; a second save
// prices nothing; a paid line locks the grid row and refuses its removal and the delete.
TEST_P(PurchaseWindowTest, AutomaticPricingPricesOnceAndPaidLinesStayPut)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    openWindow();
    keyDocument("進貨", {{"P01", "10", ""}, {"P03", "", "500"}});
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(count("進料入庫明細"), 2);
    EXPECT_EQ(text(1, "已入數量"), S("10"));
    EXPECT_EQ(text(1, "入清"), S("N"));
    EXPECT_TRUE(edit("txt廠商代號")->isReadOnly()) << "priced goods keep their vendor";
    const double owed = c().scalar(S("SELECT 總計 FROM 進料入庫資料")).toDouble();
    ui::focus(ui::find<QWidget>(form, S("fml明細")));
    save();
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    // The document is shown again as stored, taken up at its customer.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶"));
    EXPECT_EQ(count("進料入庫明細"), 2) << "a second save prices nothing";
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總計 FROM 進料入庫資料")).toDouble(), owed);
    expectSound();

    // Paid after the document was shown: the delete asks, then finds the payment.
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 100 WHERE 進貨序 = 1"));
    rec.clear();
    toolKey("del");
    ui::settle();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("有付帳紀錄故無法刪除!")}));
    toolKey("reload");
    EXPECT_EQ(text(1, "入清"), S("Y"));
    EXPECT_EQ(edit("txt已付金額")->text(), S("100"));
    typeCell(1, "令", S("3"));
    EXPECT_EQ(text(1, "令"), S("10")) << "a paid line takes no key";
    // Shown paid: refused before anything is asked.
    rec.clear();
    toolKey("del");
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("有付帳紀錄故無法刪除!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("進貨資料"), 1);
    expectSound();
}

// A paid line that the display or a deleted line above brings under the cursor keeps its buttons
// off, as when the cursor moves onto it.
TEST_P(PurchaseWindowTest, APaidLineMovedUpByADeletionIsNeitherRemovedNorLookedUpInto)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    openWindow();
    keyDocument("進貨", {{"P01", "10", ""}, {"P03", "", "500"}});
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    QPushButton* remove = ui::find<QPushButton>(form, S("cmd刪除"));
    QPushButton* lookup = ui::find<QPushButton>(form, S("cmd輔助"));
    // Shown with the cursor on a paid line: its buttons are off from the start.
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = 100 WHERE 進貨序 = 1"));
    toolKey("reload");
    ASSERT_EQ(grid()->activeRow(), 1);
    ASSERT_EQ(text(1, "入清"), S("Y"));
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(lookup->isEnabled());
    c().exec(S("UPDATE 進料入庫明細 SET 已付金額 = CASE WHEN 進貨序 = 2 THEN 100 ELSE 0 END"));
    toolKey("reload");
    ASSERT_EQ(text(2, "入清"), S("Y"));
    goTo(1, "紙品代號");
    ASSERT_TRUE(remove->isEnabled());
    ui::click(remove);
    ui::settle();
    ASSERT_EQ(text(1, "紙品代號"), S("P03"));
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(lookup->isEnabled());
    // The paid line takes no key, not even Delete in its remark; in a new document it would.
    grid()->setTextRC(1, col("說明"), S("AB"));
    typeCell(1, "說明", S("X"));
    EXPECT_EQ(text(1, "說明"), S("AB"));
    goTo(1, "說明");
    ui::key(grid(), Qt::Key_Delete);
    EXPECT_EQ(text(1, "說明"), S("AB"));
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    grid()->setTextRC(1, col("入清"), S("Y"));
    typeCell(1, "說明", S("X"));
    EXPECT_EQ(text(1, "說明"), S("X"));
    EXPECT_TRUE(remove->isEnabled());
}

// Priced goods keep the vendor and payment month: Enter in the read-only vendor box, clicked into,
// looks nothing up and leaves both as they are, also a month later and when the vendor is gone.
TEST_P(PurchaseWindowTest, EnterInThePricedDocumentsReadOnlyVendorBoxChangesNothing)
{
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    openWindow();
    keyDocument("進貨", {{"P01", "10", ""}});
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_TRUE(edit("txt廠商代號")->isReadOnly());
    ASSERT_EQ(edit("txt付款年月")->text(), S("11312"));
    today.reset();
    today = std::make_unique<ScopedToday>(QDate(2025, 1, 6));
    for (const bool vendorGone : {false, true}) {
        SCOPED_TRACE(vendorGone ? "vendor gone" : "vendor there");
        if (vendorGone) c().exec(S("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V01'"));
        ui::click(edit("txt廠商代號"));
        ASSERT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
        bool lookedUp = false;
        test::closeNextLookup(lookedUp, 300);
        ui::key(edit("txt廠商代號"), Qt::Key_Return);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_FALSE(lookedUp);
        EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("甲紙廠"));
        EXPECT_EQ(edit("txt付款年月")->text(), S("11312"));
    }
}

// Goods priced into intake at another workstation after the purchase was shown: a change of its
// vendor, date or payment month is refused under "錯誤" with nothing written; a save that keeps them
// goes through with the other fields changed.
TEST_P(PurchaseWindowTest, APurchasePricedIntoIntakeSinceTheDisplayKeepsItsVendorDateAndMonth)
{
    const QString number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}}));
    ASSERT_EQ(count("進料入庫明細"), 0);
    std::unique_ptr<db::Connection> other = db::openAnother(c());
    ASSERT_TRUE(other);
    const auto priceElsewhere = [&] {
        test::InsertRow(*other, S("進料入庫明細"), {S("入庫單號"), S("序"), S("進貨單號"), S("進貨序"), S("令數"), S("已付金額")},
                        {S("I1"), 1, number, 1, 10.0, 0.0});
    };
    const auto unpriceElsewhere = [&] { other->exec(S("DELETE FROM 進料入庫明細 WHERE 入庫單號 = 'I1'")); };
    openWindow();
    struct Case {
        const char* box;
        const char* text;
    };
    for (const Case& k : {Case{"txt廠商代號", "v02"}, Case{"txt進貨日期", "1131203"}, Case{"txt付款年月", "11401"}}) {
        SCOPED_TRACE(k.box);
        toolKey("first");
        ASSERT_EQ(rf()->currentKey(), number);
        ASSERT_FALSE(edit(k.box)->isReadOnly());
        enterIn(k.box, S(k.text));
        ASSERT_EQ(edit(k.box)->text(), S(k.text).toUpper());
        priceElsewhere();
        const QString dump = test::DumpDatabase(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        toolKey("save");
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("此筆資料已入庫, 無法變更「廠商」、「採購日期」及「付款年月」!")) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(test::DumpDatabase(*other), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        unpriceElsewhere();
        toolKey("reload");
        ui::settle();
    }
    // Priced meanwhile, the header kept: the invoice number and a remark are saved.
    toolKey("first");
    priceElsewhere();
    enterIn("txt發票號碼", S("AB12345678"));
    enterIn("txt備註1", S("RUSH"));
    save();
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString().trimmed(), S("AB12345678"));
    EXPECT_EQ(c().scalar(S("SELECT 備註1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString().trimmed(), S("RUSH"));
    EXPECT_EQ(c().scalar(S("SELECT 廠商代號 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString().trimmed(), S("V01"));
    // A converted purchase's 6-digit date and 4-digit month are the same day and month as the window's.
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = '991231', 付款年月 = '9912' WHERE 進貨單號 = ?"), {number});
    toolKey("reload");
    ui::settle();
    enterIn("txt備註1", S("LATE"));
    save();
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(c().scalar(S("SELECT 備註1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString().trimmed(), S("LATE"));
}

// The grid: quantities, weights and the header's total, the byte limits, the keys each cell takes,
// a stored line's product, and the product lookup on a code that is not one.
TEST_P(PurchaseWindowTest, TheGridComputesQuantitiesAndKeepsItsRules)
{
    c().exec(S("UPDATE 紙品資料 SET 重量 = 0.0454"));
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("p01"));
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
    EXPECT_EQ(text(1, "單位"), S("令"));
    EXPECT_EQ(text(1, "紙品代號1"), S("P01")) << "the stock item starts as the product";
    typeCell(1, "令", S("5"));
    typeCell(1, "張 . .", S("250"));
    EXPECT_EQ(text(1, "張 . ."), S("250.000"));
    EXPECT_EQ(text(1, "令數"), S("5.5"));
    EXPECT_EQ(text(1, "公斤"), S("0.2497"));
    // Emptied, a quantity stays empty as in sales entry, and counts nothing.
    goTo(1, "張 . .");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(text(1, "張 . ."), S(""));
    EXPECT_EQ(text(1, "令數"), S("5"));
    typeCell(1, "張 . .", S("250"));
    typeCell(2, "紙品代號", S("P02"));
    EXPECT_EQ(text(2, "單位"), S("令")) << "a product priced by the pound enters in reams";
    typeCell(2, "令", S("5"));
    typeCell(2, "張 . .", S("1"));
    EXPECT_EQ(text(2, "令數"), S("5.002"));
    typeCell(3, "紙品代號", S("P03"));
    typeCell(3, "令", S("7"));
    EXPECT_TRUE(text(3, "令").isEmpty()) << "a sheet line takes no reams";
    typeCell(3, "張 . .", S("250"));
    EXPECT_EQ(text(3, "令數"), S("250"));
    EXPECT_EQ(text(3, "公斤"), S("0.0227")) << "250 sheets weigh half a ream";
    EXPECT_EQ(edit("txt總公斤")->text(), S("0.4995"));
    // A new line's code typed on is amended and looked up; nothing chosen keeps the product.
    QString amended;
    ui::whenModal([&amended](QWidget* m) {
        amended = ui::find<QLineEdit>(m, S("txt篩選"))->text();
        ui::key(m, Qt::Key_Escape);
    });
    typeCell(1, "紙品代號", S("9"));
    EXPECT_EQ(amended, S("P019"));
    grid()->cancelEdit();
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));

    const struct {
        const char* heading;
        QString typed, kept, message;
    } limits[] = {
        {"廠牌", S("永豐餘紙業"), S("永豐餘"), S("最多只可輸入6個字!")},
        {"說明", QString(26, QChar(0x7D19)), QString(25, QChar(0x7D19)), S("最多只可輸入50個字!")},
        {"紙品代號", S("ABCDEFGHIJKLMNOPQRST"), {}, S("最多只可輸入19個字元!")},
        {"令", S("12345678901"), S("1234567890"), S("最多只可輸入10個字!")},
        {"張 . .", S("12345678.25"), S("12345678.2"), S("最多只可輸入10個字!")},
        {"張 . .", S("1234567.5"), S("1234567.500"), {}},   // the typed text fits
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.heading);
        rec.clear();
        goTo(4, l.heading);
        const int lines = grid()->lineCount();
        bool lookedUp = false;
        ui::whenModal(
            [&lookedUp](QWidget* m) {
                lookedUp = true;
                ui::key(m, Qt::Key_Escape);
            },
            300);
        grid()->beginEdit();
        grid()->editor()->setText(l.typed);
        grid()->endEdit();
        ui::settle(350);
        ui::dropPendingModals();
        if (l.message.isEmpty()) {
            EXPECT_TRUE(rec.empty());
        } else {
            EXPECT_EQ(rec.lastText(), l.message);
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        }
        if (l.heading == std::string("紙品代號")) {
            // Cut and refused before any look-up: the line count stays.
            EXPECT_FALSE(lookedUp);
            EXPECT_EQ(grid()->lineCount(), lines);
            ASSERT_TRUE(grid()->editor());
            EXPECT_EQ(grid()->editor()->text(), l.typed.left(19));
        }
        if (!l.kept.isEmpty()) EXPECT_EQ(text(4, l.heading), l.kept);
        grid()->cancelEdit();
    }
    // 4 lines now (a brand or a remark starts one), so drop the last before saving.
    while (grid()->lineCount() > 3) {
        goTo(grid()->lineCount(), "說明");
        ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    }
    enterIn("txt廠商代號", S("V01"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 總公斤 FROM 進貨資料")).toDouble(), 0.4995);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 公斤 FROM 進貨明細 WHERE 序 = 3")).toDouble(), 0.0227);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 議價 IS NOT NULL")).toInt(), 0) << "no negotiated price entered";
    // A stored line keeps its product.
    typeCell(1, "紙品代號", S("P04"));
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));

    // A code that is no product opens the lookup with the typed text.
    QString shown;
    ui::whenModal([&shown](QWidget* m) {
        shown = ui::find<QLineEdit>(m, S("txt篩選")) ? ui::find<QLineEdit>(m, S("txt篩選"))->text() : QString();
        ui::key(m, Qt::Key_Escape);
    });
    typeCell(4, "紙品代號", S("ZZ"));
    EXPECT_EQ(shown, S("ZZ"));
    EXPECT_EQ(grid()->lineCount(), 3) << "no line without a product";
}

// Delete empties a line's remark and brand and nothing else: not its product, reams or sheets.
TEST_P(PurchaseWindowTest, DeleteEmptiesOnlyTheRemarkAndTheBrandOfALine)
{
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("3"));
    typeCell(1, "張 . .", S("250"));
    typeCell(1, "說明", S("ABC"));
    const struct {
        const char* heading;
        const char* after;
    } cases[] = {{"紙品代號", "P01"}, {"令", "3"}, {"張 . .", "250.000"}, {"說明", ""}, {"廠牌", ""}};
    for (const auto& k : cases) {
        goTo(1, k.heading);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        ui::settle();
        EXPECT_EQ(text(1, k.heading), S(k.after)) << k.heading;
    }
    EXPECT_EQ(text(1, "令數"), S("3.5"));
}

// The prior-unpaid button shows for an administrator and for a user whose payables feature 4 is on,
// for nobody else.
TEST_P(PurchaseWindowTest, ThePriorUnpaidButtonShowsForAdministratorsAndThePayablesFeature)
{
    const struct {
        const char *admin, *payable;
        bool shown;
    } cases[] = {{"Y", "", true}, {"N", "0001", true}, {"N", "1110", false}, {"N", "000", false}, {"N", "", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.admin) + " " + k.payable);
        EditLogin([&](LoginSettings& s) {
            s.user.isAdmin = S(k.admin);
            s.features.payable = S(k.payable);
        });
        openWindow();
        EXPECT_EQ(ui::find<QPushButton>(form, S("scmd前期未付"))->isVisible(), k.shown);
        delete form.data();
    }
}

// The hint on the sheets of a line counted in another unit than reams or sheets: shown there only,
// and on such a line the reams column takes no digits.
TEST_P(PurchaseWindowTest, TheSheetsHintShowsOnALineOfAnotherUnit)
{
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P03"));
    typeCell(2, "紙品代號", S("P04"));
    QWidget* hint = ui::find<QWidget>(form, S("pic張訊息"));
    const struct {
        int row;
        const char* heading;
        bool shown;
    } moves[] = {{1, "張 . .", false}, {2, "張 . .", true}, {2, "令", false}, {3, "張 . .", false}, {2, "張 . .", true}};
    for (const auto& m : moves) {
        goTo(m.row, m.heading);
        EXPECT_EQ(hint->isVisible(), m.shown) << m.row << " " << m.heading;
    }
    typeCell(2, "令", S("3"));
    EXPECT_EQ(text(2, "令"), QString());
    typeCell(2, "張 . .", S("4"));
    EXPECT_EQ(text(2, "令數"), S("4"));
}

// The shown figures take their columns' formats: sizes and weights two places (a half-way one up,
// a zero as 0.00), reams whole (a minus kept), sheets three places; an empty cell stays empty and
// the cells keep what was written.
TEST_P(PurchaseWindowTest, TheGridShowsItsFiguresInTheColumnsFormats)
{
    c().exec(S("UPDATE 紙品資料 SET 基重 = 0, 長 = 31, 寬 = 43.125 WHERE 紙品代號 = 'P01'"));
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("-2"));
    typeCell(2, "紙品代號", S("P03"));
    typeCell(2, "張 . .", S("250"));
    const auto shown = [&](int row) {
        QStringList out;
        for (const char* h : {"基重", "長", "寬", "令", "張 . ."}) out << grid()->displayTextRC(row, col(h));
        return out.join(S("|"));
    };
    EXPECT_EQ(shown(1), S("0.00|31.00|43.13|-2|"));
    EXPECT_EQ(text(1, "寬"), S("43.125"));
    EXPECT_EQ(shown(2).section(S("|"), 3), S("|250.000"));
}

// A product named in digits and a remark typed in digits stay at the left, the counts at the right.
TEST_P(PurchaseWindowTest, TheNameAndTheRemarkStayAtTheLeftInDigits)
{
    c().exec(S("UPDATE 紙品資料 SET 紙品名稱 = '700' WHERE 紙品代號 = 'P01'"));
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("2"));
    typeCell(1, "說明", S("123"));
    const auto side = [&](const char* heading) {
        return grid()->model()->index(0, col(heading) - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    ASSERT_EQ(text(1, "紙品名稱"), S("700"));
    ASSERT_EQ(text(1, "說明"), S("123"));
    EXPECT_EQ(side("紙品名稱"), Qt::AlignLeft);
    EXPECT_EQ(side("說明"), Qt::AlignLeft);
    EXPECT_EQ(side("令"), Qt::AlignRight);
}

// A key typed into a new line's filled product code goes on after the code, also a key that is the
// whole code, and the amended code is looked up; a remark or a quantity is typed afresh.
TEST_P(PurchaseWindowTest, TypingIntoAFilledCodeGoesOnAfterItAndElsewhereReplaces)
{
    for (const char* code : {"5", "55"})
        c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 規格單位, 庫存數量, 捲筒) "
                   "VALUES (?, ?, '令', 31, 43, 80, 20, '正隆', '台尺', 0, 0)"),
               {S(code), S("模造紙%1").arg(S(code))});
    openWindow();
    toolKey("add");
    rec.clear();
    const struct {
        const char* heading;
        const char* held;
        const char* typed;
        const char* cell;
    } cases[] = {{"紙品代號", "5", "5", "55"}, {"說明", "AB", "C", "C"}, {"令", "5", "3", "3"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.heading);
        typeCell(1, k.heading, S(k.held));
        typeCell(1, k.heading, S(k.typed));
        EXPECT_EQ(text(1, k.heading), S(k.cell));
    }
    EXPECT_EQ(text(1, "紙品名稱"), S("模造紙55"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// The stock item dialog changes the line's stock item, which the save moves stock into.
TEST_P(PurchaseWindowTest, TheStockItemOfALineTakesTheStock)
{
    openWindow();
    keyDocument("進貨", {{"P01", "6", ""}});
    ui::whenModal([](QWidget* m) {
        ui::retype(ui::find<QLineEdit>(m, S("txt紙品代號")), S("P04"));
        commit(ui::find<QLineEdit>(m, S("txt說明")), S("入紙管"));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    clickCell(1, "代");
    EXPECT_EQ(text(1, "紙品代號1"), S("P04"));
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("P04"), 6);
    EXPECT_DOUBLE_EQ(stock("P01"), 0);
    EXPECT_EQ(c().scalar(S("SELECT 說明1 FROM 進貨明細")).toString(), S("入紙管"));
    expectSound();
    // On a stored line the product stays locked; 離 開 changes nothing.
    ui::whenModal([](QWidget* m) {
        EXPECT_TRUE(ui::find<QLineEdit>(m, S("txt紙品代號"))->isReadOnly());
        EXPECT_FALSE(ui::find<QPushButton>(m, S("scmd紙品代號"))->isEnabled());
        ui::click(ui::find<QPushButton>(m, S("scmd取消")));
    });
    clickCell(1, "代");
    EXPECT_EQ(text(1, "紙品代號1"), S("P04"));
    // The free row below the lines opens nothing.
    bool opened = false;
    ui::whenModal(
        [&opened](QWidget* m) {
            opened = true;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        },
        300);
    clickCell(2, "代");
    ui::settle(350);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
}

// The negotiated-price dialog as the window sees it: what it was given, and a note it hands back.
class NegotiatedNote : public LineDialog {
public:
    NegotiatedNote() { setObjectName(S("frm銷貨議價")); }
    void setLine(const QVariantMap& values) override { given = values; }
    QVariantMap line() const override { return {{S("議價"), S(" 880 ")}, {S("議價說明"), S("特價")}}; }
    static inline QVariantMap given;
};

// A click in the 議價 cell opens the negotiated-price dialog on any line, a paid one too, with the
// line's note; the note confirmed goes back into the line, trimmed. The first free row opens nothing.
TEST_P(PurchaseWindowTest, TheNegotiatedPriceCellOpensItsDialogOnEveryLine)
{
    registerForm(S("frm銷貨議價"), [] { return new NegotiatedNote; });
    openWindow();
    keyDocument("進貨", {{"P01", "6", ""}});
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    c().exec(S("UPDATE 進貨明細 SET 議價說明 = ' 舊價 '"));
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數, 已付金額) SELECT 'X1', 1, 進貨單號, 1, '進貨', 6, 100 "
               "FROM 進貨資料"));
    rec.answer(msg::Answer::Yes);
    toolKey("reload");
    ASSERT_EQ(text(1, "入清"), S("Y"));
    int opened = 0;
    ui::whenModal([&](QWidget* m) {
        ++opened;
        static_cast<QDialog*>(m)->accept();
    });
    clickCell(1, "議價");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(NegotiatedNote::given.value(S("議價說明")).toString(), S("舊價"));
    EXPECT_EQ(text(1, "議價"), S("880"));
    EXPECT_EQ(text(1, "議價說明"), S("特價"));
    opened = 0;
    ui::whenModal(
        [&](QWidget* m) {
            ++opened;
            static_cast<QDialog*>(m)->reject();
        },
        2000);
    for (const char* heading : {"議價", "代"}) clickCell(2, heading);
    ui::dropPendingModals();
    EXPECT_EQ(opened, 0);
}

// The window closed while a line's dialog is open (the main window closing its windows) takes the
// dialog along, and nothing that waited on it touches the window gone.
TEST_P(PurchaseWindowTest, ALineDialogGoesWithItsWindow)
{
    registerForm(S("frm銷貨議價"), [] { return new NegotiatedNote; });
    for (const char* heading : {"代", "議價"}) {
        SCOPED_TRACE(heading);
        openWindow();
        keyDocument("進貨", {{"P01", "6", ""}});
        QPointer<QWidget> window = form.data();
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> dialog;
        bool opened = false, leftOpen = false;
        ui::whenModal([&](QWidget* m) {
            opened = true;
            dialog = m;
            rec.answer(msg::Answer::Yes);   // the leave question of the unsaved document
            window->close();
            // Once the window's deferred delete has run: a dialog left open is closed here.
            QTimer::singleShot(0, m, [&] {
                QTimer::singleShot(0, QApplication::instance(), [&] {
                    auto* d = qobject_cast<QDialog*>(dialog.data());
                    leftOpen = d && d->isVisible();
                    if (leftOpen) d->reject();
                });
            });
        });
        // The click as pressed and let go, the window gone between them.
        const QModelIndex i = grid()->model()->index(0, col(heading) - 1);
        grid()->scrollTo(i);
        ui::settle();
        QPointer<QWidget> viewport = grid()->viewport();
        const QPoint at = grid()->visualRect(i).center();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        if (viewport) QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        ui::settle();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(window) << "the window is gone";
        EXPECT_FALSE(leftOpen) << "its dialog went with it";
        EXPECT_FALSE(dialog);
        rec.clear();
        if (dialog) delete dialog.data();
        if (window) delete window.data();
        ui::settle();
    }
}

// Copy stores the document shown under the dialog's number and date, full quantities moved; the
// copy's payment month is its date's, its arrival dates and invoice empty, its lines neither
// priced nor paid.
TEST_P(PurchaseWindowTest, CopyStoresANewDocument)
{
    DocumentModel source = pt::purchase("進貨", {{"P01", 10}});
    source.header[S("預定日期")] = S("1131205");
    source.header[S("確認日期")] = S("1131206");
    source.header[S("發票號碼")] = S("AB12345678");
    SaveDocument(c(), PurchaseDocument(), source);
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y'"));
    c().exec(S("UPDATE 進貨資料 SET 已付金額 = 100"));
    openWindow();
    EXPECT_TRUE(ui::find<QPushButton>(form, S("scmd複製"))->isEnabled());
    bool stayedOnEsc = false;
    ui::whenModal([&stayedOnEsc](QWidget* m) {
        ui::key(m, Qt::Key_Escape);
        stayedOnEsc = m->isVisible();
        ui::click(ui::find<QPushButton>(m, S("scmd取消")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd複製")));
    ui::settle();
    EXPECT_TRUE(stayedOnEsc) << "Esc is no cancel key of the copy dialog";
    EXPECT_EQ(count("進貨資料"), 1) << "a cancelled copy writes nothing";
    // Under a number taken: refused as an update.
    ui::whenModal([](QWidget* m) {
        ui::retype(ui::find<QLineEdit>(m, S("txt代號")), S("1131202001"));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd複製")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("採購單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(count("進貨資料"), 1);
    ui::whenModal([](QWidget* m) {
        EXPECT_EQ(ui::find<QLineEdit>(m, S("txt代號"))->text(), S("1131202002"));
        ui::retype(ui::find<QLineEdit>(m, S("txt日期")), S("1140105"));
        ui::click(ui::find<QPushButton>(m, S("scmd複製")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd複製")));
    ui::settle();
    EXPECT_TRUE(rec.contains(S("資料複製完畢!")));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(edit("txt進貨單號")->text(), S("1131202002"));
    EXPECT_EQ(c().scalar(S("SELECT 進貨日期 || '/' || 付款年月 || '/' || COALESCE(預定日期, '') || '/' || COALESCE(確認日期, '') "
                           "|| '/' || COALESCE(發票號碼, '') FROM 進貨資料 WHERE 進貨單號 = '1131202002'")).toString(),
              S("1140105/11401///"));
    EXPECT_EQ(c().scalar(S("SELECT 批價 || 入清 FROM 進貨明細 WHERE 進貨單號 = '1131202002'")).toString(), S("NN"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 已付金額 FROM 進貨資料 WHERE 進貨單號 = '1131202002'"))), 0);
    // The copy's stock moves on its own date.
    EXPECT_EQ(c().scalar(S("SELECT MIN(日期) || '/' || MAX(日期) FROM 進貨加庫存記錄 WHERE 進貨單號 = '1131202002'")).toString(), S("1140105/1140105"));
    // The source stays as it was.
    EXPECT_EQ(c().scalar(S("SELECT 進貨日期 || '/' || 預定日期 || '/' || 確認日期 || '/' || 發票號碼 || '/' || CAST(已付金額 AS INTEGER) "
                           "FROM 進貨資料 WHERE 進貨單號 = '1131202001'")).toString(),
              S("1131202/1131205/1131206/AB12345678/100"));
    EXPECT_EQ(c().scalar(S("SELECT 批價 FROM 進貨明細 WHERE 進貨單號 = '1131202001'")).toString(), S("Y"));
    EXPECT_DOUBLE_EQ(stock("P01"), 20);
    expectSound();
    toolKey("add");
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd複製"))->isEnabled());
}

// A copy is a save of the document shown: a field the save would refuse refuses the copy too,
// with the save's message and the cursor in that field, and nothing is stored.
TEST_P(PurchaseWindowTest, ACopyIsRefusedWhereASaveOfTheShownDocumentWouldBe)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}}));
    const struct {
        const char* field;
        const char* typed;
        const char* text;
        const char* title;
    } cases[] = {{"txt預定日期", "1131345", "「預定到貨」日期輸入錯誤!", "錯誤"},
                 {"txt確認日期", "1131232", "「實際到貨」日期輸入錯誤!", "錯誤"},
                 {"txt預定日期", "11312", "「預定到貨」日期輸入錯誤!", "錯誤"},
                 {"txt確認日期", "11312", "「實際到貨」日期輸入錯誤!", "錯誤"},
                 {"txt付款年月", "11313", "「付款年月」日期輸入錯誤!", "警告"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        openWindow();
        if (!edit(k.field)->isVisible()) {   // the wide layout shows no arrival dates
            delete form.data();
            continue;
        }
        ui::retype(edit(k.field), S(k.typed));
        ui::whenModal([](QWidget* m) {
            ui::retype(ui::find<QLineEdit>(m, S("txt日期")), S("1140105"));
            ui::click(ui::find<QPushButton>(m, S("scmd複製")));
        });
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd複製")));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        if (!rec.empty()) EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(form->focusWidget(), edit(k.field));
        EXPECT_EQ(count("進貨資料"), 1);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        delete form.data();
    }
}

// The copy's number comes from the purchase date shown: a date the save would refuse (empty, no
// real day, no day at all) refuses the copy before its dialog opens, with the save's message and the
// cursor in the date, and nothing is stored.
TEST_P(PurchaseWindowTest, ACopyOfADocumentWithoutARealPurchaseDateIsRefusedBeforeItsDialog)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}}));
    for (const char* typed : {"", "1131345", "11312"}) {
        SCOPED_TRACE(typed);
        openWindow();
        ui::retype(edit("txt進貨日期"), S(typed));
        bool dialog = false;
        ui::whenModal([&dialog](QWidget* m) {
            dialog = true;
            ui::click(ui::find<QPushButton>(m, S("scmd取消")));
        });
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd複製")));
        ui::settle();
        ui::dropPendingModals();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(rec.texts(), QStringList{S("「採購日期」日期輸入錯誤!")});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        if (!rec.empty()) EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(form->focusWidget(), edit("txt進貨日期"));
        EXPECT_EQ(count("進貨資料"), 1);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        delete form.data();
    }
}

// Navigation runs by date, then number; the edit key shows the newest document.
TEST_P(PurchaseWindowTest, NavigationFollowsDateThenNumber)
{
    DocumentModel later = pt::purchase("進貨", {{"P01", 1}});
    later.header[S("進貨日期")] = S("1131203");
    SaveDocument(c(), PurchaseDocument(), later);   // 1131203001
    DocumentModel typed = pt::purchase("進貨", {{"P01", 1}});
    typed.header[S("進貨單號")] = S("A001");   // a typed number on the earlier date
    SaveDocument(c(), PurchaseDocument(), typed);
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));   // 1131202001
    openWindow();
    EXPECT_EQ(w()->currentKey(), S("1131203001"));
    toolKey("first");
    EXPECT_EQ(w()->currentKey(), S("1131202001"));
    toolKey("next");
    EXPECT_EQ(w()->currentKey(), S("A001"));
    toolKey("next");
    EXPECT_EQ(w()->currentKey(), S("1131203001"));
    rec.clear();
    toolKey("next");
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    toolKey("first");
    toolKey("edit");
    EXPECT_EQ(w()->currentKey(), S("1131203001"));
    // Edit mode looks for the newest again: one stored since the window opened is found.
    DocumentModel newer = pt::purchase("進貨", {{"P01", 1}});
    newer.header[S("進貨日期")] = S("1131205");
    SaveDocument(c(), PurchaseDocument(), newer);
    toolKey("edit");
    EXPECT_EQ(w()->currentKey(), S("1131205001"));
}

// A converted purchase without a date comes before the dated ones, so the window opens on the
// newest dated one, on either engine; the undated one only when no purchase has a date.
TEST_P(PurchaseWindowTest, AnUndatedPurchaseIsNotTheNewest)
{
    DocumentModel dated = pt::purchase("進貨", {{"P01", 1}});
    dated.header[S("進貨日期")] = S("1131203");
    SaveDocument(c(), PurchaseDocument(), dated);   // 1131203001
    DocumentModel undated = pt::purchase("進貨", {{"P01", 1}});
    undated.header[S("進貨單號")] = S("Z001");
    SaveDocument(c(), PurchaseDocument(), undated);
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = NULL WHERE 進貨單號 = 'Z001'"));
    openWindow();
    EXPECT_EQ(w()->currentKey(), S("1131203001"));
    toolKey("edit");
    EXPECT_EQ(w()->currentKey(), S("1131203001"));
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = NULL"));
    toolKey("edit");
    EXPECT_EQ(w()->currentKey(), S("Z001"));
}

// The query page lists one row per line; the kind filter, the negotiated filter and the orders.
TEST_P(PurchaseWindowTest, TheQueryListsLinesByTheChosenOrderAndFilters)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}, {"P02", 2}}, "V01"));
    DocumentModel ret = pt::purchase("退貨", {{"P01", 1}}, "V02");
    ret.line(ret.lines().front().number)->values[S("議價說明")] = S("特價");
    SaveDocument(c(), PurchaseDocument(), ret);
    SaveDocument(c(), PurchaseDocument(), pt::purchase("寄存", {{"P03", 0, 5}}, "V01"));
    openWindow();
    toolKey("search");
    EXPECT_EQ(w()->currentMode(), RecordMode::Query);
    EXPECT_EQ(listedKeys(), (QStringList{S("1131202003"), S("1131202001"), S("1131202001"), S("1131202002")}))
        << "by vendor, newest number first";
    toolKey("search1");
    EXPECT_EQ(w()->currentMode(), RecordMode::Query1);
    EXPECT_TRUE(w()->toolbar()->findChild<QAction*>(S("search1"))->isChecked());
    EXPECT_FALSE(w()->toolbar()->findChild<QAction*>(S("search"))->isChecked());
    EXPECT_EQ(listedKeys(), (QStringList{S("1131202003"), S("1131202002"), S("1131202001"), S("1131202001")}));
    ui::click(ui::find<QRadioButton>(form, S("opt單別(1)")));
    EXPECT_EQ(listedKeys(), QStringList{S("1131202002")});
    ui::click(ui::find<QRadioButton>(form, S("opt單別(3)")));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    EXPECT_EQ(listedKeys(), QStringList{S("1131202002")});
    // A negotiated price of 0 entered is one.
    c().exec(S("UPDATE 進貨明細 SET 議價 = 0 WHERE 進貨單號 = '1131202003'"));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    EXPECT_EQ(listedKeys(), (QStringList{S("1131202003"), S("1131202002")}));
    toolKey("查當日");
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131202"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131202"));
}

// 查當日 clicked on 查詢's page and left by the back button: 查詢's key shows pressed, and a condition
// then presets 查詢's dates and the list runs by vendor again.
TEST_P(PurchaseWindowTest, TheBackFromTodayToTheQueryDatesAndOrdersAsTheQuery)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}, "V01"));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}, "V02"));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}, "V01"));
    openWindow();
    toolKey("search");
    const QStringList byVendor{S("1131202003"), S("1131202001"), S("1131202002")};
    ASSERT_EQ(listedKeys(), byVendor);
    toolKey("查當日");
    ASSERT_EQ(listedKeys(), (QStringList{S("1131202003"), S("1131202002"), S("1131202001")}));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(w()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(w()->toolbar()->findChild<QAction*>(S("search"))->isChecked());
    EXPECT_FALSE(w()->toolbar()->findChild<QAction*>(S("查當日"))->isChecked());
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(w()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo60().left(5) + S("01"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), MonthEndRocDate());
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), byVendor);
}

// The query list's columns, in order, the hidden ones hidden, in either layout; under 送貨地址
// the purchase's delivery address, not the vendor's name again (that stands under 廠商).
TEST_P(PurchaseWindowTest, TheQueryListsColumnsInOrderWithTheDeliveryAddressUnderItsHeading)
{
    DocumentModel d = pt::purchase("進貨", {{"P01", 1}});
    d.header[S("客戶簡稱")] = S("丙印刷");
    d.header[S("送貨地址")] = S("台北市中山路1號");
    const QString number = SaveDocument(c(), PurchaseDocument(), d);
    openWindow();
    toolKey("search1");
    auto* grid = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ASSERT_EQ(grid->dataRows(), 1);
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"採購單號", 1000}, {"採購日", 0}, {"廠商", 900},   {"紙品代號", 2000}, {"紙品名稱", 1700},
                   {"廠牌", 700},      {"基重", 550}, {"長", 550},     {"寬", 550},        {"計價", 450},
                   {"令", 500},        {"張", 500},   {"發票號碼", 0}, {"鍵機人員", 0},    {"說明", 2000},
                   {"送貨地址", 900},  {"議", 300},   {"單別", 500},   {"H進貨單號", 0}};
    ASSERT_EQ(grid->cols(), int(std::size(columns)));
    for (int i = 0; i < int(std::size(columns)); ++i) {
        EXPECT_EQ(grid->heading(i), S(columns[i].heading)) << i;
        EXPECT_EQ(grid->colWidthTwips(i) == 0, columns[i].width == 0) << columns[i].heading;
    }
    EXPECT_EQ(grid->textMatrix(1, grid->colOf(S("廠商"))), S("甲紙廠"));
    EXPECT_EQ(grid->textMatrix(1, grid->colOf(S("送貨地址"))), S("台北市中山路1號"));
    EXPECT_EQ(grid->textMatrix(1, grid->colOf(S("H進貨單號"))), number);
}

// The query page by a whole number lists that purchase and a longer number holding it; a pattern
// character is looked for as typed.
TEST_P(PurchaseWindowTest, TheQueryFindsAWholeNumberAndTheLongerNumbersHoldingIt)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));   // 1131202001
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P02", 1}}));   // 1131202002
    DocumentModel other = pt::purchase("進貨", {{"P01", 2}});
    other.header[S("進貨單號")] = S("11312020011");
    SaveDocument(c(), PurchaseDocument(), other);
    openWindow();
    toolKey("search1");
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {{"1131202001", {S("11312020011"), S("1131202001")}},
                 {"1131202002", {S("1131202002")}},
                 {"113120200_", {}},
                 {"20011", {S("11312020011")}}};
    for (const auto& k : cases) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(w()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
        ui::retype(edit("txt查詢內容(0)"), S(k.text));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.found) << k.text;
    }
}

// Purchase orders: the chosen document exactly, padded to whole pages, titled by kind, two
// workstations' rows apart; an empty choice prints nothing.
TEST_P(PurchaseWindowTest, PurchaseOrdersPrintExactlyTheChosenDocuments)
{
    std::vector<pt::Line> six;
    for (int i = 0; i < 6; ++i) six.push_back({"P01", double(i + 1)});
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", six));   // 1131202001
    SaveDocument(c(), PurchaseDocument(), pt::purchase("退貨", {{"P03", 0, 1250}}));   // 1131202002
    DocumentModel other = pt::purchase("進貨", {{"P01", 1}});
    other.header[S("進貨單號")] = S("11312020011");   // contains the first number
    SaveDocument(c(), PurchaseDocument(), other);
    openWindow();
    toolKey("first");
    ASSERT_EQ(w()->currentKey(), S("1131202001"));
    toolKey("print");
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ui::settle();
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt採購單1"));
    EXPECT_EQ(doc.pageCount(), 1) << "10 lines a page: 6 lines and 4 empty ones";
    EXPECT_EQ(doc.texts(S("fld進貨單號")), QStringList{S("1131202001")});
    EXPECT_EQ(doc.pages.front().find(S("lin下")).size(), 10u);

    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic紙張"))->isVisible());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ui::settle();
    const report::Document& all = cap.last().doc;
    EXPECT_EQ(all.name, S("rpt採購單2"));
    EXPECT_EQ(all.pageCount(), 4) << "2 pages of 5 for six lines, one for each other document";
    EXPECT_TRUE(all.texts(S("lbl單別")).contains(S("進貨退回單")));
    EXPECT_TRUE(all.texts(S("lbl單別")).contains(S("採 購 單")));
    EXPECT_TRUE(all.texts(S("fld張")).contains(S("1,250")));
    EXPECT_EQ(all.texts(S("fld頁次")), (QStringList{S("1"), S("2"), S("1"), S("1")}));

    // Another workstation's print leaves this one's rows alone.
    const QString mine = gSessionId;
    gSessionId = S("OTHERPC\\clerk");
    FillPurchaseOrders(c(), {PurchaseOrderRange::Single, S("1131202002"), {}, {}, 5});
    gSessionId = mine;
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細報表 WHERE 工作站 = ?"), {mine}).toInt(), 20);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細報表 WHERE 工作站 <> ?"), {mine}).toInt(), 5);

    // Nothing chosen: nothing printed.
    toolKey("add");
    toolKey("print");
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(0)")));
    cap.clear();
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ui::settle();
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));

    // A failed print is told over the window under 印表錯誤 as information; nothing is shown and the
    // print page stays.
    c().exec(S("DROP VIEW 採購單"));
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ui::settle();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("印表錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(rec.last().parent, form);
    EXPECT_TRUE(cap.empty());
    EXPECT_EQ(w()->currentMode(), RecordMode::Print);
}

// The paper options stand beside their caption "紙張大小：", one after the other, in both layouts.
TEST_P(PurchaseWindowTest, ThePaperOptionsStandBesideTheirCaption)
{
    openWindow();
    toolKey("print");
    ui::settle();
    QLabel* caption = nullptr;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == S("紙張大小：")) caption = l;
    ASSERT_TRUE(caption && caption->isVisible());
    const auto x = [&](QWidget* w) { return w->mapTo(form, QPoint(0, 0)).x(); };
    const int captionEnd = x(caption) + caption->fontMetrics().horizontalAdvance(caption->text());
    auto* first = ui::find<QRadioButton>(form, S("opt紙張大小(0)"));
    auto* second = ui::find<QRadioButton>(form, S("opt紙張大小(1)"));
    EXPECT_LE(x(first) - captionEnd, 16);
    EXPECT_LE(x(second) - (x(first) + first->sizeHint().width()), 16);
}

// The paper and the layout choose the purchase order and its lines a page: 中一刀 with 採購單1 ten,
// 1/3 Letter with 採購單1 the letter layout of five, 採購單2 five on either paper.
TEST_P(PurchaseWindowTest, ThePaperAndLayoutChooseThePurchaseOrderAndItsPage)
{
    std::vector<pt::Line> six;
    for (int i = 0; i < 6; ++i) six.push_back({"P01", double(i + 1)});
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", six));
    openWindow();
    toolKey("print");
    const struct {
        int layout, paper;
        const char* name;
        int pages;
        QSizeF sheet;   // twips: half or a third of a Letter sheet
    } cases[] = {{0, 0, "rpt採購單1", 1, {12240, 7920}}, {0, 1, "rpt採購單", 2, {12240, 5280}},
                 {1, 0, "rpt採購單2", 2, {12240, 7920}}, {1, 1, "rpt採購單2", 2, {12240, 7920}}};
    ReportCapture cap;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The paper is offered with 採購單1 only.
        ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(0)")));
        ui::click(ui::find<QRadioButton>(form, S("opt紙張大小(%1)").arg(k.paper)));
        ASSERT_TRUE(ui::find<QRadioButton>(form, S("opt紙張大小(%1)").arg(k.paper))->isChecked());
        ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(k.layout)));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle();
        ASSERT_FALSE(cap.empty());
        EXPECT_EQ(cap.last().doc.name, S(k.name));
        EXPECT_EQ(cap.last().doc.pageCount(), k.pages);
        EXPECT_EQ(cap.last().doc.paperSize(), k.sheet);
        EXPECT_EQ(cap.last().doc.setup.orientation, report::Orientation::Portrait);
        cap.clear();
    }
}

// The two purchase-order layouts with a letterhead take the company name as the company record
// holds it when printing, not as it was at login.
TEST_P(PurchaseWindowTest, PurchaseOrdersHeadTheCompanyNameOfTheCompanyRecord)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    c().exec(S("DELETE FROM 公司基本資料"));
    c().exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES (' 大華紙業股份有限公司 ')"));
    EditLogin([](LoginSettings& s) { s.company.name = S("登入時的公司"); });
    openWindow();
    toolKey("first");
    toolKey("print");
    ReportCapture cap;
    for (const char* layout : {"sopt選擇報表(0)", "sopt選擇報表(1)"}) {
        ui::click(ui::find<QRadioButton>(form, S(layout)));
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle();
        ASSERT_FALSE(cap.empty()) << layout;
        EXPECT_EQ(cap.last().doc.pages.front().text(S("fld公司名稱")), S("大華紙業股份有限公司")) << cap.last().doc.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PurchaseWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? std::string("Wide") : std::string("Normal"); });

} // namespace

namespace {

// A purchase made from a sale (vendor short name ".", the sale's number, no stock log yet) opens,
// edits and deletes like any other, its stock equal to the recount after each step.
TEST_P(PurchaseWindowTest, APurchaseMadeFromASaleEditsLikeAnyOther)
{
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 單別, 廠商代號, 廠商簡稱, 倉別, 付款年月, 銷貨單號, 已付金額) "
               "VALUES ('1131202001', '1131202', '進貨', 'V01', '.', 'A', '11312', 'S1131202001', 30)"));
    c().exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 紙品名稱, 單位, 令, 張, 令數, 計價單位, 單價, 小計) "
               "VALUES ('1131202001', 1, 'P01', '道林紙', '令', 3, 0, 3, '令', 100, 300)"));
    c().exec(S("INSERT INTO 記錄_進貨 (進貨單號, 序, 人員, 時間) VALUES ('1131202001', 1, '王小明', '1131202-10:00:00')"));
    openWindow();
    ASSERT_EQ(w()->currentKey(), S("1131202001"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("."));
    EXPECT_EQ(text(1, "令"), S("3"));
    typeCell(1, "令", S("5"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S("|")).toStdString();
    EXPECT_DOUBLE_EQ(stock("P01"), 5);
    EXPECT_EQ(c().scalar(S("SELECT 銷貨單號 FROM 進貨資料")).toString(), S("S1131202001")) << "the sale's number stays";
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 已付金額 FROM 進貨資料"))), 30) << "the stored paid amount stays";
    expectSound();
    toolKey("del");
    ui::settle();
    EXPECT_DOUBLE_EQ(stock("P01"), 0);
    EXPECT_EQ(count("進貨資料"), 0);
    expectSound();
}

} // namespace

namespace {

// The remarks dialog writes a stored document's remarks at once and into the window's boxes.
TEST_P(PurchaseWindowTest, RemarksAreWrittenIntoTheDocumentAndTheWindow)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    ui::whenModal([](QWidget* m) {
        ui::retype(ui::find<QLineEdit>(m, S("txt備註2")), S("  second  "));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd備註")));
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 備註2 FROM 進貨資料")).toString(), S("second"));
    EXPECT_EQ(edit("txt備註2")->text(), S("second"));
    ui::whenModal([](QWidget* m) {
        ui::retype(ui::find<QLineEdit>(m, S("txt備註1")), S("dropped"));
        ui::click(ui::find<QPushButton>(m, S("scmd取消")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd備註")));
    ui::settle();
    EXPECT_TRUE(edit("txt備註1")->text().isEmpty());
    EXPECT_TRUE(c().scalar(S("SELECT COALESCE(備註1, '') FROM 進貨資料")).toString().isEmpty());
    // A remark takes 100 characters and no 101st.
    ui::whenModal([](QWidget* m) {
        auto* e = ui::find<QLineEdit>(m, S("txt備註3"));
        e->clear();
        QTest::keyClicks(e, QString(101, u'x'));
        EXPECT_EQ(e->text(), QString(100, u'x'));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd備註")));
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 備註3 FROM 進貨資料")).toString(), QString(100, u'x'));
    // A document no longer stored: no row is written, the window's boxes still take the remarks.
    c().exec(S("DELETE FROM 進貨明細"));
    c().exec(S("DELETE FROM 進貨資料"));
    ui::whenModal([](QWidget* m) {
        EXPECT_EQ(ui::find<QLineEdit>(m, S("txt備註2"))->text(), QString()) << "nothing stored to read";
        ui::retype(ui::find<QLineEdit>(m, S("txt備註4")), S(" four "));
        ui::click(ui::find<QPushButton>(m, S("scmd確定")));
    });
    ui::click(ui::find<QPushButton>(form, S("scmd備註")));
    ui::settle();
    EXPECT_EQ(edit("txt備註4")->text(), S("four"));
    EXPECT_EQ(count("進貨資料"), 0);
}

// Refusals: the save names what is missing and writes nothing; the number changes only after the
// question; the prior-period button needs a vendor.
TEST_P(PurchaseWindowTest, RefusalsAndTheNumberChange)
{
    EditLogin([](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("2"));
    save();
    EXPECT_EQ(rec.lastText(), S("「廠商」欄位不可為空白!"));
    EXPECT_EQ(count("進貨資料"), 0);
    ui::retype(edit("txt進貨日期"), S("1131332"));
    enterIn("txt廠商代號", S("V01"));
    save();
    EXPECT_EQ(rec.lastText(), S("「採購日期」日期輸入錯誤!"));
    EXPECT_EQ(count("進貨資料"), 0);
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd前期未付")));
    EXPECT_EQ(rec.lastText(), S("「甲紙廠」無未付款資料!"));
    ui::retype(edit("txt進貨日期"), S("1131202"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));

    // The number: a mouse press asks first; the document then moves to the new number.
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt進貨單號"), Qt::LeftButton);
    ui::settle();
    EXPECT_TRUE(rec.contains(S("確定修改進貨單號?")));
    ui::retype(edit("txt進貨單號"), S("P1131202"));
    save();
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 進貨單號 FROM 進貨資料")).toString(), S("P1131202"));
    for (const char* table : {"記錄_進貨", "進料入庫明細", "進貨加庫存記錄", "進貨明細", "進貨資料"})
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM %1 WHERE 進貨單號 <> 'P1131202'").arg(S(table))).toInt(), 0) << table;
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = 'P1131202'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("P01"), 2);
    expectSound();
    rec.clear();
    ui::retype(edit("txt廠商代號"), {});
    ui::click(ui::find<QPushButton>(form, S("scmd前期未付")));
    EXPECT_EQ(rec.lastText(), S("「廠商」欄位不可為空白!"));
}

// A fetch of the header that cannot read says so under its own title: the prior unpaid amounts,
// the ship-to party and the vendor (both then fall back on their lookups).
TEST_P(PurchaseWindowTest, FailedFetchesAreReportedUnderTheirOwnTitles)
{
    EditLogin([](LoginSettings& s) {
        s.user.isAdmin = S("Y");
        s.features.basic = S("1111111111");
    });
    openWindow();
    toolKey("add");
    enterIn("txt廠商代號", S("V01"));
    const struct {
        const char *breaking, *field, *button, *title;
    } cases[] = {{"DROP VIEW 每月付款", nullptr, "scmd前期未付", "依廠商代號取得未付金額錯誤"},
                 {"ALTER TABLE 客戶資料 RENAME TO 客戶資料_gone", "txt客戶", nullptr, "依客戶代號取得客戶資料錯誤!"},
                 {"ALTER TABLE 廠商資料 RENAME TO 廠商資料_gone", "txt廠商代號", nullptr, "依廠商代號取得廠商資料錯誤!"},
                 {nullptr, nullptr, "scmd廠商", "依廠商代號取得廠商資料錯誤!"}};   // the vendor master's button
    for (const auto& k : cases) {
        if (k.breaking) c().execScript(S(k.breaking));
        rec.clear();
        if (k.field) {
            ui::whenModal([](QWidget* m) { m->close(); });
            enterIn(k.field, S("X01"));
        } else {
            ui::find<QLineEdit>(form, S("txt廠商代號"))->setText(S("V01"));
            ui::click(ui::find<QPushButton>(form, S(k.button)));
        }
        const std::vector<RecordedMessage> shown = rec.messages();
        ASSERT_FALSE(shown.empty()) << k.title;
        EXPECT_EQ(shown.front().title, S(k.title));
    }
}

// The header's vendor, ship-to party and keying clerk, a line's product typed by code and the
// vendor the master button opens on are each read under the hourglass.
TEST_P(PurchaseWindowTest, TheFetchesByCodeReadUnderTheHourglass)
{
    EditLogin([](LoginSettings& s) {
        s.user.isAdmin = S("Y");
        s.features.basic = S("1111111111");
    });
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商) VALUES ('C01', '乙紙行', 0, 1)"));
    openWindow();
    toolKey("add");
    const struct {
        const char* what;
        std::function<void()> act;
        const char* read;
    } cases[] = {{"vendor", [&] { enterIn("txt廠商代號", S("V01")); }, "FROM 廠商資料 WHERE"},
                 {"ship-to", [&] { enterIn("txt客戶", S("C01")); }, "FROM 客戶資料 WHERE"},
                 {"clerk", [&] { enterIn("txt鍵機人員代號", S("S01")); }, "FROM 人員資料 WHERE"},
                 {"product", [&] { typeCell(1, "紙品代號", S("P01")); }, "FROM 紙品資料 WHERE 紙品代號 = ?"},
                 {"master", [&] {
                      ui::whenModal([](QWidget* m) { m->close(); });
                      ui::click(ui::find<QPushButton>(form, S("scmd廠商")));
                      ui::settle();
                  }, "FROM 廠商資料 WHERE 廠商代號 = ? OR"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        HourglassReads reads(c());
        k.act();
        EXPECT_GE(reads.count(S(k.read)), 1);
        EXPECT_EQ(reads.bare(S(k.read)), QStringList{});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(edit("txt客戶")->text(), S("乙紙行"));
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("S01"));
}

// A code typed over without Enter never gets its name: the vendor's then counts as none and
// refuses the save, the keying clerk's is saved empty.
TEST_P(PurchaseWindowTest, CodesWhoseNameNeverResolvedCountAsNone)
{
    openWindow();
    toolKey("add");
    ui::retype(edit("txt廠商代號"), S("V01"));
    typeCell(1, "紙品代號", S("P01"));
    typeCell(1, "令", S("2"));
    save();
    EXPECT_EQ(rec.lastText(), S("「廠商」欄位不可為空白!"));
    EXPECT_TRUE(edit("txt廠商代號")->text().isEmpty());
    EXPECT_EQ(count("進貨資料"), 0);

    enterIn("txt廠商代號", S("V01"));
    ui::retype(edit("txt鍵機人員代號"), S("S01"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 廠商代號 || '/' || 廠商簡稱 || '/' || COALESCE(鍵機人員代號, '') || '/' || "
                           "COALESCE(鍵機人員, '') FROM 進貨資料")).toString(),
              S("V01/甲紙廠//"));
}

// Over an empty query list 看此資料 opens nothing until 取消 turns it on; it then opens the blank
// number, which no document has.
TEST_P(PurchaseWindowTest, TheViewButtonAfterCancelOverAnEmptyListOpensTheBlankNumber)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("search");
    test::ExpectViewOverAnEmptyListOpensTheBlankNumber(w(), rec, S("依進貨單號顯示資料發生錯誤!"), S("txt進貨單號"));
}

// Copy and remarks go on with a document opened by its number, before it is shown: a listed
// document removed meanwhile at another workstation leaves them on, with the inputs locked.
TEST_P(PurchaseWindowTest, CopyAndRemarksStayOnWhenAnOpenedDocumentCannotBeShown)
{
    const QString stored = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("add");
    ASSERT_FALSE(ui::find<QPushButton>(form, S("scmd複製"))->isEnabled());
    toolKey("search");
    ASSERT_EQ(listedKeys(), QStringList{stored});
    c().exec(S("DELETE FROM 進貨資料 WHERE 進貨單號 = ?"), {stored});
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依進貨單號顯示資料發生錯誤!"));
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
    for (const char* name : {"scmd複製", "scmd備註"}) EXPECT_TRUE(ui::find<QPushButton>(form, S(name))->isEnabled()) << name;
    for (const char* k : {"複製", "備註"}) EXPECT_TRUE(form->findChild<QAction*>(S(k))->isEnabled()) << k;
}

// Edit mode turns copy and remarks on with the newest document found, before it is shown: a display
// that fails leaves them on with the inputs locked; an empty table turns them off.
TEST_P(PurchaseWindowTest, EditModeLeavesCopyAndRemarksOnWhenTheNewestDocumentCannotBeShown)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    ASSERT_TRUE(ui::find<QPushButton>(form, S("scmd複製"))->isEnabled());
    const auto copyAndRemarksOn = [&](bool on) {
        for (const char* name : {"scmd複製", "scmd備註"}) EXPECT_EQ(ui::find<QPushButton>(form, S(name))->isEnabled(), on) << name;
        for (const char* k : {"複製", "備註"}) EXPECT_EQ(form->findChild<QAction*>(S(k))->isEnabled(), on) << k;
    };
    c().execScript(S("ALTER TABLE 進貨明細 RENAME TO 進貨明細_gone"));
    rec.clear();
    toolKey("edit");
    EXPECT_EQ(rec.lastText(), S("依進貨單號顯示資料發生錯誤!"));
    copyAndRemarksOn(true);
    c().execScript(S("ALTER TABLE 進貨明細_gone RENAME TO 進貨明細"));
    c().exec(S("DELETE FROM 進貨明細"));
    c().exec(S("DELETE FROM 進貨資料"));
    rec.clear();
    toolKey("edit");
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    copyAndRemarksOn(false);
}

// The number the quick-find dialog hands back, as a clerk would type and choose it there.
class TypedPurchaseNumber : public LookupWindow {
public:
    static inline QString typed;
    db::Rows ReadList(const QString&) override { return db::conn().query(S("SELECT CAST(? AS TEXT) AS 單號"), {typed}); }
};

// 速查 from a new document: a stored number is shown for editing with copy and remarks on, a number
// not on file is named in the message and changes nothing, leaving the dialog without a choice does nothing.
TEST_P(PurchaseWindowTest, QuickFindShowsTheTypedDocumentOrSaysItIsNotThere)
{
    registerForm(S("frm速查_單號"), [] { return new TypedPurchaseNumber; });
    const QString first = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P04", 2}}));
    openWindow();
    const auto copyAndRemarksOn = [&](bool on) {
        for (const char* name : {"scmd複製", "scmd備註"}) EXPECT_EQ(ui::find<QPushButton>(form, S(name))->isEnabled(), on) << name;
        for (const char* k : {"複製", "備註"}) EXPECT_EQ(form->findChild<QAction*>(S(k))->isEnabled(), on) << k;
    };
    const auto find = [&](const QString& n, bool choose) {
        TypedPurchaseNumber::typed = n;
        ui::whenModal([choose](QWidget* d) {
            if (!choose) return ui::key(d, Qt::Key_Escape);
            auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
            list->setFocus();
            list->setRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        });
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd速查")));
        ui::settle();
    };
    const struct {
        const char* typed;
        bool choose;
        const char* message;   // nullptr: none
        bool shown;            // the document comes up for editing
    } cases[] = {
        {"1139999001", true, "找不到進貨單號「1139999001」!", false},
        {"", false, nullptr, false},
        {nullptr, true, nullptr, true},   // the first stored number
    };
    for (const auto& k : cases) {
        const QString typed = k.typed ? S(k.typed) : first;
        SCOPED_TRACE(typed.toStdString());
        toolKey("add");
        edit("txt廠商代號")->setText(S("V01"));
        find(typed, k.choose);
        if (k.message) {
            EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        } else {
            EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" / ")).toStdString();
        }
        if (k.shown) {
            EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
            EXPECT_EQ(w()->currentKey(), first);
            EXPECT_EQ(edit("txt進貨單號")->text(), first);
            EXPECT_EQ(text(1, "紙品代號").trimmed(), S("P01"));
        } else {
            EXPECT_EQ(w()->currentMode(), RecordMode::Add);
            EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
        }
        copyAndRemarksOn(k.shown);
    }
}

// Back from the query page returns to the document; query and print pages then alternate.
TEST_P(PurchaseWindowTest, TheQueryAndPrintPagesAlternateOnTheirBackButtons)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("search");
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(w()->isToolKeyEnabled(S("del")));
    toolKey("search");
    toolKey("print");
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("1131202001"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    EXPECT_EQ(w()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(w()->currentMode(), RecordMode::Print);
}

// On the print page the chosen range and layout are drawn blue, as on every print page, the other
// options grey; the shown document's number is red only while the single document is chosen.
TEST_P(PurchaseWindowTest, ThePrintPageDrawsTheChosenOptionsBlue)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("print");
    const auto colour = [&](const QString& name) { return ui::find<QWidget>(form, name)->palette().color(QPalette::WindowText); };
    const QColor red(255, 0, 0), blue(0, 0, 255), grey(128, 128, 128);
    // Before any click the first choices are drawn as chosen, the current document red.
    EXPECT_EQ(colour(S("lbl列印單筆")), red);
    for (const auto& [group, count] : {std::pair{"sopt條件設定(%1)", 3}, std::pair{"sopt選擇報表(%1)", 2}})
        for (int k = 0; k < count; ++k) EXPECT_EQ(colour(S(group).arg(k)), k == 0 ? blue : grey) << group << " " << k;
    for (const auto& [group, count] : {std::pair{"sopt條件設定(%1)", 3}, std::pair{"sopt選擇報表(%1)", 2}}) {
        for (int chosen : {count - 1, 0}) {
            ui::click(ui::find<QRadioButton>(form, S(group).arg(chosen)));
            for (int k = 0; k < count; ++k) EXPECT_EQ(colour(S(group).arg(k)), k == chosen ? blue : grey) << group << " " << chosen << " " << k;
            if (count == 3) EXPECT_EQ(colour(S("lbl列印單筆")), chosen == 0 ? red : grey) << chosen;
        }
    }
}

// The print range: only 列印範圍 opens the two bounds, with the cursor in the first; the query
// page's filters carry their own captions.
TEST_P(PurchaseWindowTest, OnlyThePrintRangeOpensItsBoundsAndTheFiltersKeepTheirCaptions)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("print");
    const struct {
        int option;
        bool open;
    } cases[] = {{2, true}, {0, false}, {2, true}, {1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(k.option)));
        for (const char* bound : {"txt列印範圍(0)", "txt列印範圍(1)"}) EXPECT_EQ(IsLocked(edit(bound)), !k.open) << bound;
        if (k.open) EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    }
    toolKey("search");
    EXPECT_EQ(ui::find<QCheckBox>(form, S("chk議價查詢"))->text(), S("議價"));
    QStringList kinds;
    for (int i = 0; i < 4; ++i) kinds << ui::find<QRadioButton>(form, S("opt單別(%1)").arg(i))->text();
    EXPECT_EQ(kinds, (QStringList{S("進貨"), S("退貨"), S("寄存"), S("全部")}));
}

} // namespace

namespace {

// A click into the delivery address puts the cursor where it lands, so that what is typed adds to
// the address; the telephone selects its text and what is typed replaces it.
TEST_P(PurchaseWindowTest, AClickIntoTheDeliveryAddressAddsToIt)
{
    openWindow();
    toolKey("add");
    const std::pair<const char*, const char*> cases[] = {{"txt送貨地址", "ABC"}, {"txt聯絡電話", "C"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt進貨日期"), S("AB"), QStringLiteral("C")), S(typed)) << box;
}

// The vendor's delivery points hand the chosen party's short name, telephone, fax and first address
// to the ship-to fields over what they held, the cursor going to the telephone; left with Esc they
// change nothing; a second opening lists the points of the vendor then typed.
TEST_P(PurchaseWindowTest, TheVendorsDeliveryPointsFillTheShipToFieldsOrLeaveThem)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 傳真號碼, 送貨地址1, 客戶, 廠商) VALUES "
               "('C01', '大華印刷', '02-1111', '02-2222', '台北市', 0, 1), ('C02', '永和印刷', '03-3333', '03-4444', '桃園市', 0, 1)"));
    c().exec(S("INSERT INTO 廠商送貨地點 (代號, 簡稱, 區域, 廠商代號) VALUES ('C01', '', '', 'V01'), ('C02', '', '', 'V02')"));
    if (c().scalar(S("SELECT COUNT(*) FROM 廠商資料 WHERE 廠商代號 = 'V02'")).toInt() == 0)
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V02', '二廠')"));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P02", 1}}));
    openWindow();
    toolKey("add");
    enterIn("txt廠商代號", S("V01"));
    const char* const fields[] = {"txt客戶", "txt聯絡電話", "txt傳真電話", "txt送貨地址"};
    const auto shown = [&] {
        QStringList out;
        for (const char* f : fields) out << edit(f)->text();
        return out;
    };
    for (const char* f : fields) ui::retype(edit(f), S("9"));
    // Each opening: the codes listed, then the first row chosen or Esc.
    const auto openPoints = [&](bool choose) {
        QStringList listed;
        ui::whenModal([&listed, choose](QWidget* m) {
            ui::settle();
            auto* list = ui::find<ResultGrid>(m, S("MSHFlexGrid1"));
            for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0);
            if (choose) ui::key(list, Qt::Key_Return);
            else QTest::keyClick(m, Qt::Key_Escape);
        });
        ui::click(ui::find<QPushButton>(form, S("scmd廠商代號1")));
        ui::settle();
        return listed;
    };
    EXPECT_EQ(openPoints(false), QStringList{S("C01")});
    EXPECT_EQ(shown(), QStringList({S("9"), S("9"), S("9"), S("9")}));
    EXPECT_EQ(openPoints(true), QStringList{S("C01")});
    EXPECT_EQ(shown(), QStringList({S("大華印刷"), S("02-1111"), S("02-2222"), S("台北市")}));
    EXPECT_EQ(form->focusWidget(), edit("txt聯絡電話"));
    enterIn("txt廠商代號", S("V02"));
    EXPECT_EQ(openPoints(true), QStringList{S("C02")});
    EXPECT_EQ(shown(), QStringList({S("永和印刷"), S("03-3333"), S("03-4444"), S("桃園市")}));
}

// Header and line lookups: the ship-to party by Enter and from the vendor's delivery points, and a
// line from the vendor's purchase history (a product priced by the pound enters in reams).
TEST_P(PurchaseWindowTest, ShipToAndHistoryLookupsFillTheDocument)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 傳真號碼, 送貨地址1, 客戶, 廠商) VALUES "
               "('C01', '大華印刷', '02-1111', '02-2222', '台北市', 0, 1)"));
    c().exec(S("INSERT INTO 廠商送貨地點 (代號, 簡稱, 區域, 廠商代號) VALUES ('C01', '', '', 'V01')"));
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P02", 1}}));
    openWindow();
    toolKey("add");
    enterIn("txt廠商代號", S("V01"));
    enterIn("txt客戶", S("C01"));
    EXPECT_EQ(edit("txt客戶")->text(), S("大華印刷"));
    EXPECT_EQ(edit("txt聯絡電話")->text(), S("02-1111"));
    EXPECT_EQ(edit("txt傳真電話")->text(), S("02-2222"));
    EXPECT_EQ(edit("txt送貨地址")->text(), S("台北市"));
    ui::retype(edit("txt送貨地址"), S("x"));
    ui::whenModal([](QWidget* m) { ui::key(ui::find<QWidget>(m, S("MSHFlexGrid1")), Qt::Key_Return); });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號1")));
    ui::settle();
    EXPECT_EQ(edit("txt送貨地址")->text(), S("台北市"));

    ui::whenModal([](QWidget* m) {
        ui::settle();
        ui::key(ui::find<QWidget>(m, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd查歷史")));
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(text(1, "紙品代號"), S("P02"));
    EXPECT_EQ(text(1, "單位"), S("令"));
    EXPECT_EQ(text(1, "紙品代號1"), S("P02"));
    typeCell(1, "令", S("2"));
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 進貨資料 WHERE 進貨單號 = '1131202002'")).toString(), S("大華印刷"));
    EXPECT_DOUBLE_EQ(stock("P02"), 3);
    expectSound();
}

} // namespace

namespace {

// The history opens on the vendor's whole history, whatever product the line under the cursor holds.
TEST_P(PurchaseWindowTest, TheHistoryIsNotFilteredByTheActiveLine)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}, {"P02", 1}}));
    openWindow();
    keyDocument("進貨", {{"P01", "1", ""}});
    goTo(1, "紙品代號");
    QString filter;
    int listed = -1;
    ui::whenModal([&](QWidget* m) {
        ui::settle();
        filter = ui::find<QLineEdit>(m, S("txt篩選"))->text();
        auto* list = ui::find<ResultGrid>(m, S("MSHFlexGrid1"));
        listed = list->dataRows();
        ui::key(list, Qt::Key_Return);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd查歷史")));
    ui::settle();
    EXPECT_EQ(filter, QString());
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(grid()->lineCount(), 2);
}

// The save's checks, one refusal at a time in their order, each before the edit's question, with
// its own title and icon and the focus on the field to correct; the warehouse's phrase is judged
// after the question. Each case breaks the field it names and the ones after it.
TEST_P(PurchaseWindowTest, TheSaveChecksComeInTheirOrderBeforeAnythingIsAsked)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2}}));
    openWindow();
    ASSERT_EQ(w()->currentKey(), S("1131202001"));
    const auto set = [this](const char* box, const char* value) { edit(box)->setText(S(value)); };
    // The wide layout keeps the arrival dates hidden: no focus to look at there.
    const auto hiddenWide = [this](const char* box) { return GetParam() ? nullptr : box; };
    expectChecksInOrder({
        {"number",
         [&] {
             set("txt進貨單號", "");
             combo("cbo倉別")->setEditText({});
         },
         "「進貨單號」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt進貨單號"},
        {"warehouse",
         [&] {
             combo("cbo倉別")->setEditText({});
             ui::retype(edit("txt廠商代號"), S("V02"));   // never resolved
         },
         "[倉別] 欄位不可為空白 !", "警告", msg::Icon::Warning, "cbo倉別"},
        {"vendor",
         [&] {
             ui::retype(edit("txt廠商代號"), S("V02"));
             set("txt進貨日期", "1131340");
         },
         "「廠商」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt廠商代號"},
        {"date",
         [&] {
             set("txt進貨日期", "1131340");
             set("txt預定日期", "1131399");
         },
         "「採購日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt進貨日期"},
        {"empty date", [&] { set("txt進貨日期", ""); }, "「採購日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt進貨日期"},
        {"expected arrival",
         [&] {
             set("txt預定日期", "1131399");
             set("txt確認日期", "1131300");
         },
         "「預定到貨」日期輸入錯誤!", "錯誤", msg::Icon::Warning, hiddenWide("txt預定日期")},
        {"arrival",
         [&] {
             set("txt確認日期", "1131300");
             set("txt付款年月", "11313");
         },
         "「實際到貨」日期輸入錯誤!", "錯誤", msg::Icon::Warning, hiddenWide("txt確認日期")},
        {"payment month", [&] { set("txt付款年月", "11313"); }, "「付款年月」日期輸入錯誤!", "警告", msg::Icon::Warning, "txt付款年月"},
    }, [this] { toolKey("reload"); }, [this] { toolKey("save"); });
    // A warehouse that is no warehouse phrase: refused by the save, after the question, and the
    // warehouse box gets the focus.
    toolKey("reload");
    combo("cbo倉別")->setEditText(S("Z"));
    ui::focus(edit("txt進貨日期"));
    save();
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("「倉別」輸入錯誤!")}));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == combo("cbo倉別") || combo("cbo倉別")->isAncestorOf(focused)) << (focused ? qPrintable(focused->objectName()) : "none");
    EXPECT_EQ(c().scalar(S("SELECT 倉別 FROM 進貨資料")).toString(), S("A"));
    EXPECT_DOUBLE_EQ(stock("P01"), 2);
    // A vendor removed since the document was shown: refused as none, writing nothing, and the
    // vendor box gets the focus.
    toolKey("reload");
    c().exec(S("DELETE FROM 廠商資料 WHERE 廠商代號 = ?"), {c().scalar(S("SELECT 廠商代號 FROM 進貨資料"))});
    const QString before = test::DumpDatabase(c());
    ui::focus(edit("txt進貨日期"));
    rec.clear();
    save();
    EXPECT_EQ(rec.lastText(), S("「廠商」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The keying clerk is found by code or name, also one who has left; of two sharing a name, the
// lower code.
TEST_P(PurchaseWindowTest, TheClerkIsFoundByCodeOrNameLeftOrNot)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額, 離職日期) VALUES ('S09', '李四', 'N', 0, '1120101'), "
               "('S05', '李四', 'N', 0, '')"));
    openWindow();
    toolKey("add");
    const std::pair<const char*, const char*> cases[] = {{"s01", "S01/王小明"}, {"S09", "S09/李四"}, {"李四", "S05/李四"}};
    for (const auto& [typed, found] : cases) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt鍵機人員代號"), {});
        commit(edit("txt鍵機人員代號"), S(typed));
        ui::key(edit("txt鍵機人員代號"), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(edit("txt鍵機人員代號")->text() + S("/") + ui::find<QLabel>(form, S("lbl鍵機人員"))->text(), S(found));
    }
}

// Enter in an empty vendor or clerk box looks the empty text up as any other: the one vendor whose
// index code is empty text (a missing one is no match) is taken at once; with two such vendors the
// lookup opens on an empty search text.
TEST_P(PurchaseWindowTest, AnEmptyBoxIsLookedUpLikeAnyText)
{
    c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = '' WHERE 廠商代號 = 'V02'"));
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額) VALUES ('S07', '', 'N', 0)"));
    if (!hasForm(S("frm廠商管理系統"))) registerMasterForms();   // a stub lookup alone may stand
    openWindow();
    toolKey("add");
    const struct {
        const char* box;
        const char* label;
        const char* emptyVendors;   // vendors given an empty index code before the Enter
        const char* found;          // code/name after the Enter
        bool lookup;
    } cases[] = {
        {"txt廠商代號", "lbl廠商簡稱", "", "V02/乙紙業", false},
        {"txt鍵機人員代號", "lbl鍵機人員", "", "S07/", false},
        {"txt廠商代號", "lbl廠商簡稱", "V01", "/", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " " + k.found);
        if (*k.emptyVendors) c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = '' WHERE 廠商代號 = ?"), {S(k.emptyVendors)});
        ui::retype(edit(k.box), {});
        bool shown = false;
        QString searched = S("-");
        ui::whenModal(
            [&](QWidget* w) {
                shown = true;
                searched = test::lookupKey(w);
                ui::key(w, Qt::Key_Escape);
            },
            300);
        ui::key(edit(k.box), Qt::Key_Return);
        ui::settle(350);
        ui::dropPendingModals();
        EXPECT_EQ(shown, k.lookup);
        if (k.lookup) EXPECT_EQ(searched, QString());
        EXPECT_EQ(edit(k.box)->text() + S("/") + ui::find<QLabel>(form, S(k.label))->text(), S(k.found));
    }
}

// The same steps keyed in the normal and the wide layout, each on a database of its own, leave
// the same rows: documents, lines, stock and its log, the edit log, the priced lines, their
// intake documents and vouchers.
TEST_P(PurchaseWindowTest, BothLayoutsLeaveTheSameRows)
{
    if (GetParam()) GTEST_SKIP() << "the normal instance runs both layouts";
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    const auto steps = [this](bool wide) {
        open(new frm進貨作業系統(wide));
        keyDocument("進貨", {{"P01", "10", ""}, {"P03", "", "500"}, {"P02", "3", "250"}});
        save();
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        typeCell(1, "令", S("4"));
        goTo(2, "說明");
        ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
        save();
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        ui::whenModal([](QWidget* m) { ui::click(ui::find<QPushButton>(m, S("scmd複製"))); });
        ui::click(ui::find<QPushButton>(form, S("scmd複製")));
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
        toolKey("add");
        combo("cbo單別")->setEditText(S("退貨"));
        enterIn("txt原進貨單號", S("1131202001"));
        typeCell(1, "令", S("1"));
        save();
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        toolKey("previous");
        toolKey("del");
        ui::settle();
        EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
        expectSound();
        delete form.data();
        ui::settle();
        // Every row the steps wrote, the times of day left out.
        QStringList rows;
        for (const char* table : {"進貨資料", "進貨明細", "進貨加庫存記錄", "記錄_進貨", "進料入庫資料", "進料入庫明細", "紙品倉別",
                                  "紙品資料", "轉帳傳票作業", "轉帳傳票作業明細"})
            for (const db::Row& r : c().query(S("SELECT * FROM %1").arg(S(table)))) {
                QStringList cells{S(table)};
                for (int i = 0; i < r.size(); ++i)
                    if (r.columns().at(i).compare(S("時間"), Qt::CaseInsensitive) != 0) cells << VariantText(r[i]).trimmed();
                rows << cells.join(S("|"));
            }
        rows.sort();
        return rows;
    };
    const QStringList normal = steps(false);
    EXPECT_GT(normal.size(), 20);
    QStringList wide;
    onAnotherDatabase([&] {
        pt::prepare(c());
        c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 管理者, 責任額) VALUES ('S01', '王小明', 'N', 0)"));
        wide = steps(true);
    });
    EXPECT_EQ(normal, wide);
}

// The wide layout keeps the arrival dates, the invoice number, the totals and the remarks hidden: a
// stored document's values are in them all the same and an edit saves them back; Enter walks the
// shown boxes and goes on from the keying clerk to the first cell of the grid.
TEST_P(PurchaseWindowTest, TheWideLayoutHidesWhatItDoesNotShowAndEnterPassesOnlyTheShownBoxes)
{
    DocumentModel stored = pt::purchase("進貨", {{"P01", 2}});
    stored.header[S("預定日期")] = S("1131205");
    stored.header[S("發票號碼")] = S("AB12345678");
    stored.header[S("備註3")] = S("三樓");
    const QString number = SaveDocument(c(), PurchaseDocument(), stored);
    openWindow();
    ASSERT_EQ(w()->currentKey(), number);
    const bool wide = GetParam();
    for (const char* name : {"txt預定日期", "txt確認日期", "cmd確認日期", "txt發票號碼", "txt已付金額", "txt總公斤", "txt備註1",
                             "txt備註2", "txt備註3", "txt備註4", "txt備註5"})
        EXPECT_EQ(ui::find<QWidget>(form, S(name))->isVisible(), !wide) << name;
    for (const char* name : {"txt進貨單號", "txt廠商代號", "txt進貨日期", "txt客戶", "txt送貨地址", "cbo倉別", "txt聯絡電話",
                             "txt傳真電話", "txt付款年月", "txt鍵機人員代號", "scmd鍵機人員代號"})
        EXPECT_TRUE(ui::find<QWidget>(form, S(name))->isVisible()) << name;
    EXPECT_EQ(edit("txt預定日期")->text(), S("1131205"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB12345678"));
    EXPECT_EQ(edit("txt備註3")->text(), S("三樓"));
    typeCell(1, "令", S("3"));
    save();
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    const db::Row r = c().query(S("SELECT 預定日期, 發票號碼, 備註3 FROM 進貨資料 WHERE 進貨單號 = ?"), {number})[0];
    EXPECT_EQ(VariantText(r[0]).trimmed(), S("1131205"));
    EXPECT_EQ(VariantText(r[1]).trimmed(), S("AB12345678"));
    EXPECT_EQ(VariantText(r[2]).trimmed(), S("三樓"));

    toolKey("add");
    ui::focus(edit("txt進貨日期"));
    QStringList walked;
    for (int i = 0; i < 25 && !grid()->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != grid(); ++i) {
        QWidget* f = QApplication::focusWidget();
        walked << (qobject_cast<QComboBox*>(f->parentWidget()) ? f->parentWidget() : f)->objectName();
        QTest::keyClick(f, Qt::Key_Return);
        ui::settle();
    }
    const QStringList shown = {S("txt進貨日期"), S("txt聯絡電話"), S("txt傳真電話"), S("txt付款年月"), S("txt客戶"),
                               S("txt送貨地址"), S("cbo倉別"), S("txt鍵機人員代號")};
    const QStringList normal = {S("txt進貨日期"), S("txt預定日期"), S("txt聯絡電話"), S("txt傳真電話"), S("txt付款年月"),
                                S("txt客戶"), S("txt送貨地址"), S("txt發票號碼"), S("cbo倉別"), S("txt鍵機人員代號"),
                                S("txt備註1"), S("txt備註2"), S("txt備註3"), S("txt備註4"), S("txt備註5"), S("txt確認日期")};
    EXPECT_EQ(walked, wide ? shown : normal);
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);
}

} // namespace

namespace {

// The function keys the tooltips name do nothing in any mode: the mode, the page, the shown
// document, what was typed and the window stay, nothing is asked or stored; the toolbar still acts.
TEST_P(PurchaseWindowTest, TheFunctionKeysDoNothingInAnyModeAndTheToolbarActs)
{
    for (int i = 0; i < 3; ++i) SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    ASSERT_EQ(w()->currentKey(), S("1131202003"));
    const struct Mode {
        const char* name;
        std::function<void()> enter;
        RecordMode mode;
    } modes[] = {
        {"edit", [this] { toolKey("previous"); }, RecordMode::Edit},
        {"add",
         [this] {
             toolKey("add");
             ui::retype(edit("txt廠商代號"), S("V01"));
         },
         RecordMode::Add},
        {"search", [this] { toolKey("search"); }, RecordMode::Query},
        {"search1", [this] { toolKey("search1"); }, RecordMode::Query1},
        {"today", [this] { toolKey("查當日"); }, RecordMode::QueryToday},
        {"print", [this] { toolKey("print"); }, RecordMode::Print},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F1, Qt::NoModifier},       {Qt::Key_F2, Qt::NoModifier},     {Qt::Key_F3, Qt::NoModifier},
        {Qt::Key_F4, Qt::NoModifier},       {Qt::Key_F5, Qt::NoModifier},     {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F7, Qt::NoModifier},       {Qt::Key_F8, Qt::NoModifier},     {Qt::Key_PageUp, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Escape, Qt::NoModifier},
    };
    const auto shownPage = [this] {
        return w()->printPage()->isVisible() ? "print" : w()->queryPage()->isVisible() ? "query" : "record";
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        toolKey("edit");
        m.enter();
        ASSERT_EQ(w()->currentMode(), m.mode);
        const QString page = S(shownPage());
        const QString shown = w()->currentKey();
        for (const auto& [k, mods] : keys) {
            SCOPED_TRACE(QKeySequence(k | mods).toString().toStdString());
            rec.clear();
            key(k, mods);
            ui::settle();
            ASSERT_TRUE(form && form->isVisible());
            EXPECT_EQ(w()->currentMode(), m.mode);
            EXPECT_EQ(S(shownPage()), page);
            EXPECT_EQ(w()->currentKey(), shown);
            EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" / ")).toStdString();
            if (m.mode == RecordMode::Add) EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
        }
    }
    EXPECT_EQ(count("進貨資料"), 3);

    // The grid keeps its own F9: the product lookup.
    toolKey("add");
    goTo(1, "紙品代號");
    QString opened;
    ui::whenModal([&](QWidget* lookup) {
        opened = lookup->objectName();
        ui::key(lookup, Qt::Key_Escape);
    });
    key(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(opened, S("frm紙品輔助視窗1"));
    EXPECT_EQ(w()->currentMode(), RecordMode::Add);

    // The toolbar: the moves, the modes, the delete and the exit.
    toolKey("edit");
    toolKey("first");
    EXPECT_EQ(w()->currentKey(), S("1131202001"));
    toolKey("next");
    EXPECT_EQ(w()->currentKey(), S("1131202002"));
    toolKey("last");
    EXPECT_EQ(w()->currentKey(), S("1131202003"));
    toolKey("print");
    EXPECT_EQ(w()->currentMode(), RecordMode::Print);
    toolKey("add");
    EXPECT_EQ(w()->currentMode(), RecordMode::Add);
    toolKey("edit");
    rec.clear();
    toolKey("del");
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(count("進貨資料"), 2);
    toolKey("exit");
    EXPECT_TRUE(!form || !form->isVisible());
}

} // namespace

namespace {

// After the shown purchase was removed elsewhere, previous lands on the last purchase of the
// order and next stays with the last-record notice.
TEST_P(PurchaseWindowTest, AMoveFromAPurchaseRemovedElsewhereStartsFromTheEnd)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    test::ExpectStepsFromARemovedRecordStartFromTheEnd(
        rec, numbers,
        [&] {
            EXPECT_EQ(edit("txt進貨單號")->text(), w()->currentKey());
            return w()->currentKey();
        },
        [&](const char* key) { toolKey(key); }, [&](const QString& number) { RemoveDocument(c(), PurchaseDocument(), number); });
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
}

// An empty purchase table: edit mode with everything locked, the information message, and only
// the keys that need no document.
TEST_P(PurchaseWindowTest, AnEmptyTableOpensLockedWithOnlyTheKeysThatNeedNoDocument)
{
    openWindow();
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
    for (const char* box : {"txt廠商代號", "txt進貨日期", "txt進貨單號"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
    for (const char* box : {"cbo單別", "cbo倉別"}) EXPECT_TRUE(IsLocked(combo(box))) << box;
    const auto on = [&](const char* k) { return w()->toolbar()->findChild<QAction*>(S(k))->isEnabled(); };
    for (const char* k : {"add", "edit", "search", "print", "exit"}) EXPECT_TRUE(on(k)) << k;
    for (const char* k : {"reload", "del", "first", "previous", "next", "last", "save"}) EXPECT_FALSE(on(k)) << k;
}

} // namespace

namespace {

// The query page's entries: the first after add or edit mode starts on 採購單號 with empty
// conditions; later ones bring the last query's back. The dates run from the first of the month 60
// days back to the month's end (15 March: from 1 January), 查當日's are today.
TEST_P(PurchaseWindowTest, TheQueryEntriesSetTheirDatesAndBringTheLastConditionsBack)
{
    today.reset();
    today = std::make_unique<ScopedToday>(QDate(2024, 3, 15));
    DocumentModel d = pt::purchase("進貨", {{"P01", 1}});
    d.header[S("進貨日期")] = S("1130310");
    const QString stored = SaveDocument(c(), PurchaseDocument(), d);
    openWindow();
    const std::pair<const char*, std::pair<const char*, const char*>> dates[] = {
        {"search", {"1130101", "1130331"}}, {"search1", {"1130101", "1130331"}}, {"查當日", {"1130315", "1130315"}}};
    for (const auto& [key, range] : dates) {
        toolKey(key);
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), S(range.first)) << key;
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), S(range.second)) << key;
    }
    toolKey("edit");
    toolKey("search");
    EXPECT_TRUE(w()->queryOptionButton(0)->isChecked());
    EXPECT_TRUE(edit("txt查詢內容(0)")->text().isEmpty());
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(w()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));
    ui::commitText(edit("txt查詢內容(0)"), S("甲紙"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(listedKeys(), QStringList{stored});
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    ui::settle();
    ASSERT_EQ(w()->currentMode(), RecordMode::Edit);
    toolKey("search");
    EXPECT_TRUE(w()->queryOptionButton(1)->isChecked());
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("甲紙"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1130101"));
    toolKey("add");
    toolKey("search");
    EXPECT_TRUE(w()->queryOptionButton(0)->isChecked());
    EXPECT_TRUE(edit("txt查詢內容(0)")->text().isEmpty());
}

// A condition is sought and kept without its blanks; what is typed and cancelled runs nothing, and
// the next entry brings back the last query's condition with fresh dates.
TEST_P(PurchaseWindowTest, TheQueryKeepsTheTrimmedConditionOfTheLastRunNotACancelledOne)
{
    const QString stored = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("search");
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(w()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));
    ui::commitText(edit("txt查詢內容(0)"), S(" 甲紙 "));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(listedKeys(), QStringList{stored});
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::retype(edit("txt查詢內容(0)"), S("XX"));
    edit("txt查詢內容(2)")->setText(S("1000101"));
    ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    EXPECT_EQ(listedKeys(), QStringList{stored}) << "nothing ran";
    toolKey("print");
    toolKey("search");
    EXPECT_TRUE(w()->queryOptionButton(1)->isChecked());
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("甲紙"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001"));
    EXPECT_EQ(listedKeys(), QStringList{stored});
}

// Back from the query or print page: to the document with the focus where it was and the record
// keys on, or to the new document with only the save on. The print page of a new document has no
// number to offer.
TEST_P(PurchaseWindowTest, BackFromTheQueryPageRestoresTheFocusAndTheModesKeys)
{
    const QString stored = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    const char* const recordKeys[] = {"reload", "del", "save", "first", "previous", "next", "last"};
    for (const bool adding : {false, true})
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(std::string(adding ? "add" : "edit") + (printing ? " print" : " query"));
        toolKey(adding ? "add" : "edit");
        ui::focus(edit("txt聯絡電話"));
        toolKey(printing ? "print" : "search");
        if (printing) {
            ASSERT_TRUE(w()->printPage()->isVisible());
            EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), adding ? QString() : stored);
            EXPECT_EQ(edit("txt列印範圍(0)")->text(), adding ? QString() : stored);
        } else {
            ASSERT_TRUE(w()->queryPage()->isVisible());
        }
        ui::click(ui::find<QPushButton>(form, S(printing ? "ssc回前畫面_列印" : "scmd回前畫面_查詢")));
        ui::settle();
        EXPECT_EQ(w()->currentMode(), adding ? RecordMode::Add : RecordMode::Edit);
        EXPECT_TRUE(w()->recordPage()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit("txt聯絡電話"));
        for (const char* k : recordKeys) EXPECT_EQ(w()->isToolKeyEnabled(S(k)), !adding || QByteArray(k) == "save") << k;
    }
}

// A listed document removed meanwhile: the failed display locks the inputs and the window keeps
// the number it was asked for.
TEST_P(PurchaseWindowTest, AnOpenedDocumentRemovedMeanwhileKeepsItsNumberWithTheInputsLocked)
{
    const QString stored = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("search");
    ASSERT_EQ(listedKeys(), QStringList{stored});
    c().exec(S("DELETE FROM 進貨資料 WHERE 進貨單號 = ?"), {stored});
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("依進貨單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(w()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(w()->currentKey(), stored);
    EXPECT_TRUE(IsLocked(edit("txt廠商代號")));
    EXPECT_TRUE(edit("txt進貨單號")->text().isEmpty());
}

} // namespace

namespace {

// A shown document: each line's intake quantity and paid flag, the paid total, the fields priced
// goods lock, the total weight as a plain number; a vendor gone or no lines show all the same; a
// number no longer stored clears the window.
TEST_P(PurchaseWindowTest, TheDisplayShowsEachLinesIntakeAndWhatItLocks)
{
    DocumentModel lineless = pt::purchase("進貨", {}, "V02");
    lineless.header[S("進貨日期")] = S("1131201");
    const QString empty = SaveDocument(c(), PurchaseDocument(), lineless);
    const QString priced = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 5}, {"P01", 4}, {"P01", 3}}));
    c().exec(S("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V02'"));
    c().exec(S("UPDATE 進貨資料 SET 總公斤 = CASE WHEN 進貨單號 = ? THEN NULL ELSE 12.50 END"), {empty});
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 令數, 已付金額) VALUES "
               "('X1', 1, ?, 2, '進貨', '2', 0), ('X1', 2, ?, 3, '進貨', '3', 50)"),
             {priced, priced});
    openWindow();
    ASSERT_EQ(w()->currentKey(), priced);
    EXPECT_EQ(edit("txt總公斤")->text(), S("12.5"));
    EXPECT_EQ(edit("txt已付金額")->text(), S("50"));
    const std::tuple<int, const char*, const char*> lines[] = {{1, "", "N"}, {2, "2", "N"}, {3, "3", "Y"}};
    for (const auto& [row, received, paid] : lines) {
        EXPECT_EQ(text(row, "已入數量"), S(received)) << row;
        EXPECT_EQ(text(row, "入清"), S(paid)) << row;
    }
    for (const char* box : {"txt進貨日期", "txt廠商代號", "txt付款年月"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd廠商代號"))->isEnabled());

    rec.clear();
    toolKey("first");
    ASSERT_EQ(w()->currentKey(), empty);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" / ")).toStdString();
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("乙紙業"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(text(1, "紙品代號").isEmpty());
    EXPECT_FALSE(ui::find<QPushButton>(form, S("cmd刪除"))->isEnabled());
    EXPECT_EQ(edit("txt總公斤")->text(), S("0"));
    EXPECT_EQ(edit("txt已付金額")->text(), S("0"));
    for (const char* box : {"txt進貨日期", "txt廠商代號", "txt付款年月"}) EXPECT_FALSE(edit(box)->isReadOnly()) << box;
    EXPECT_TRUE(ui::find<QPushButton>(form, S("scmd廠商代號"))->isEnabled());

    c().exec(S("DELETE FROM 進貨資料 WHERE 進貨單號 = ?"), {empty});
    rec.clear();
    toolKey("reload");
    EXPECT_EQ(rec.lastText(), S("依進貨單號顯示資料發生錯誤!"));
    EXPECT_TRUE(edit("txt進貨單號")->text().isEmpty());
    EXPECT_TRUE(edit("txt廠商代號")->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// At either end a step keeps the document and says where it is; a document whose date changed
// after it was numbered takes its new date's place in the order.
TEST_P(PurchaseWindowTest, StepsStopAtTheEndsAndFollowAChangedDate)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    c().exec(S("UPDATE 進貨資料 SET 進貨日期 = '1131203' WHERE 進貨單號 = ?"), {numbers[0]});
    openWindow();
    EXPECT_EQ(w()->currentKey(), numbers[0]) << "the newest by date";
    const struct {
        const char *first, *step, *notice;
        QString stays;
    } ends[] = {{"first", "previous", "目前的資料錄位置在第一筆!", numbers[1]}, {"last", "next", "目前的資料錄位置在最後一筆!", numbers[0]}};
    for (const auto& e : ends) {
        toolKey(e.first);
        ASSERT_EQ(w()->currentKey(), e.stays) << e.first;
        rec.clear();
        toolKey(e.step);
        EXPECT_EQ(rec.texts(), QStringList{S(e.notice)});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(w()->currentKey(), e.stays);
        EXPECT_EQ(edit("txt進貨單號")->text(), e.stays);
    }
    toolKey("previous");
    EXPECT_EQ(w()->currentKey(), numbers[2]);
}

} // namespace

namespace {

// A typed vendor or ship-to party is taken only when exactly one row matches (a party that is only
// a customer never does); otherwise the lookup opens on the typed text, and leaving it empties what
// the choice fills: the vendor's code and name (the payment month still becomes this month), the
// party's name, telephone, fax and address. A missing fax comes as empty text.
TEST_P(PurchaseWindowTest, ATypedKeyTakesTheOneMatchElseTheLookupOpensOnIt)
{
    if (!hasForm(S("frm廠商管理系統"))) registerMasterForms();   // a stub lookup alone may stand
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 發票稅率, 索引簡碼) VALUES ('V03', '甲紙廠', 5, 'V02')"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 傳真號碼, 送貨地址1, 客戶, 廠商) VALUES "
               "('C01', '大華', '02-1', NULL, '台北市', 0, 1), ('C02', '大華', '02-2', '02-3', '新竹市', 0, 0), "
               "('C09', '客戶甲', '02-9', '02-9', '高雄市', 1, 0)"));
    openWindow();
    toolKey("add");
    ui::retype(edit("txt進貨日期"), S("1131105"));
    const struct {
        const char* box;
        const char* typed;
        bool lookup;
        const char* after;   // the box's text and what the choice fills, "/"-joined
    } cases[] = {
        {"txt廠商代號", "V01", false, "V01/甲紙廠/11312"},
        {"txt廠商代號", "甲紙廠", true, "//11312"},   // two vendors' short name
        {"txt廠商代號", "V02", true, "//11312"},      // one vendor's code, another's index code
        {"txt客戶", "C01", false, "大華/02-1//台北市"},
        {"txt客戶", "大華", true, "///"},             // two parties' short name
        {"txt客戶", "C09", true, "///"},              // a customer only
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " " + k.typed);
        const bool vendor = QByteArray(k.box) == "txt廠商代號";
        if (vendor) edit("txt付款年月")->setText(S("11305"));
        else
            for (const char* b : {"txt聯絡電話", "txt傳真電話"}) edit(b)->setText(S("x"));
        ui::commitText(edit(k.box), S(k.typed));
        if (!vendor) edit("txt送貨地址")->setText(S("x"));
        bool shown = false;
        QString searched;
        ui::whenModal(
            [&](QWidget* m) {
                shown = true;
                searched = test::lookupKey(m);
                ui::key(m, Qt::Key_Escape);
            },
            300);
        ui::key(edit(k.box), Qt::Key_Return);
        ui::settle(350);
        ui::dropPendingModals();
        EXPECT_EQ(shown, k.lookup);
        if (k.lookup) EXPECT_EQ(searched, S(k.typed));
        const QStringList after = vendor ? QStringList{edit(k.box)->text(), ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(),
                                                       edit("txt付款年月")->text()}
                                         : QStringList{edit(k.box)->text(), edit("txt聯絡電話")->text(),
                                                       edit("txt傳真電話")->text(), edit("txt送貨地址")->text()};
        EXPECT_EQ(after.join(S("/")), S(k.after));
    }
    // The vendor button left without a choice changes nothing.
    enterIn("txt廠商代號", S("V01"));
    edit("txt付款年月")->setText(S("11305"));
    ui::whenModal([](QWidget* m) { ui::key(m, Qt::Key_Escape); });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    ui::settle();
    EXPECT_EQ(edit("txt廠商代號")->text() + ui::find<QLabel>(form, S("lbl廠商簡稱"))->text() + edit("txt付款年月")->text(),
              S("V01甲紙廠11305"));
}

// Typing into the ship-to box empties the address at once, the telephone and fax stay; Enter in
// the empty box looks nothing up. The code boxes and the invoice number take letters in upper case.
TEST_P(PurchaseWindowTest, TheShipToBoxEmptiesTheAddressAndTheCodeBoxesTypeUpperCase)
{
    if (!hasForm(S("frm客戶輔助視窗1"))) registerMasterForms();
    openWindow();
    toolKey("add");
    for (const auto& [b, t] : {std::pair{"txt客戶", "AB"}, {"txt聯絡電話", "02-1"}, {"txt傳真電話", "02-2"}, {"txt送貨地址", "台北市"}})
        edit(b)->setText(S(t));
    ui::focus(edit("txt客戶"));
    edit("txt客戶")->end(false);
    ui::key(edit("txt客戶"), Qt::Key_Backspace);
    EXPECT_EQ(edit("txt客戶")->text(), S("A"));
    EXPECT_TRUE(edit("txt送貨地址")->text().isEmpty());
    EXPECT_EQ(edit("txt聯絡電話")->text() + edit("txt傳真電話")->text(), S("02-102-2"));
    ui::retype(edit("txt客戶"), {});
    edit("txt聯絡電話")->setText(S("02-1"));
    bool lookedUp = false;
    ui::whenModal(
        [&](QWidget* m) {
            lookedUp = true;
            ui::key(m, Qt::Key_Escape);
        },
        300);
    ui::key(edit("txt客戶"), Qt::Key_Return);
    ui::settle(350);
    ui::dropPendingModals();
    EXPECT_FALSE(lookedUp);
    EXPECT_EQ(edit("txt聯絡電話")->text(), S("02-1"));
    for (const char* box : {"txt廠商代號", "txt客戶", "txt發票號碼", "txt鍵機人員代號"}) {
        ui::retype(edit(box), S("ab1"));
        EXPECT_EQ(edit(box)->text(), S("AB1")) << box;
    }
}

// The date boxes take digits and "-" only; leaving one pads a six-digit date (a four-digit month)
// with a leading zero and leaves any other length; 今 puts today into the arrival date.
TEST_P(PurchaseWindowTest, TheDateBoxesTakeDigitsAndPadASixDigitDate)
{
    openWindow();
    toolKey("add");
    std::vector<const char*> boxes = {"txt進貨日期", "txt付款年月"};
    if (!GetParam()) boxes.insert(boxes.end(), {"txt預定日期", "txt確認日期"});
    for (const char* b : boxes) {
        ui::retype(edit(b), S("1a-2B"));
        EXPECT_EQ(edit(b)->text(), S("1-2")) << b;
    }
    const struct {
        const char *box, *typed, *left;
    } cases[] = {{"txt進貨日期", "991101", "0991101"}, {"txt進貨日期", "1131101", "1131101"}, {"txt進貨日期", "99111", "99111"},
                 {"txt進貨日期", "", ""},              {"txt付款年月", "9911", "09911"},     {"txt付款年月", "11312", "11312"}};
    for (const auto& k : cases) {
        ui::retype(edit(k.box), S(k.typed));
        ui::focus(edit("txt聯絡電話"));
        EXPECT_EQ(edit(k.box)->text(), S(k.left)) << k.box << " " << k.typed;
    }
    if (GetParam()) return;   // the wide layout shows no arrival date
    ui::click(ui::find<QPushButton>(form, S("cmd確認日期")));
    EXPECT_EQ(edit("txt確認日期")->text(), S("1131202"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt確認日期"));
}

} // namespace

namespace {

// The product lookup's row of `code` as the grid takes it (elements 0 to 10).
QStringList productRow(db::Connection& c, const char* code)
{
    QStringList out;
    const db::Row r = c.query(S("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量 FROM 紙品資料 "
                                "WHERE 紙品代號 = ?"),
                              {S(code)})
                          .front();
    for (int i = 0; i < 11; ++i) out << VariantText(r[i]).trimmed();
    return out;
}

// The grid's keys: nothing is typed below an empty row, in any column, with the warning (row 1 is
// never refused); F9 looks up only in a new line's code below a filled row and leaves the cursor in
// the quantity its unit takes; the hint beside 張 shows for another unit; Delete clears a remark or
// a brand only; F2 opens no edit.
TEST_P(PurchaseWindowTest, TheGridsKeysFollowTheRowAboveTheUnitAndTheColumn)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 規格單位, 庫存數量, 捲筒) "
               "VALUES ('P05', '紙箱', '箱', 0, 0, 0, 0, '', '', 0, 0)"));
    openWindow();
    toolKey("add");
    rec.clear();
    typeCell(1, "說明", S("AB"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(text(1, "說明"), S("AB"));
    for (const char* heading : {"紙品代號", "廠牌", "令", "張 . .", "說明"}) {
        SCOPED_TRACE(heading);
        rec.clear();
        typeCell(3, heading, S("1"));
        EXPECT_EQ(rec.texts().value(0), S("前一列資料尚未輸入!"));
        EXPECT_EQ(rec.last().title, S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_TRUE(text(3, heading).isEmpty());
        EXPECT_EQ(grid()->lineCount(), 1);
    }
    goTo(1, "說明");
    ui::key(grid(), Qt::Key_Delete);
    EXPECT_TRUE(text(1, "說明").isEmpty());

    // F9 where it looks nothing up: below an empty row, outside the code.
    for (const auto& [row, heading] : {std::pair{3, "紙品代號"}, std::pair{1, "說明"}}) {
        bool opened = false;
        test::closeNextLookup(opened, 300);
        goTo(row, heading);
        ui::key(grid(), Qt::Key_F9);
        ui::settle(350);
        ui::dropPendingModals();
        EXPECT_FALSE(opened) << row << " " << heading;
        EXPECT_FALSE(ui::find<QPushButton>(form, S("cmd輔助"))->isEnabled()) << row << " " << heading;
    }
    // F9 on each unit: the cursor goes to 令 for reams (a pound product enters in reams), else to 張.
    const struct {
        const char *code, *unit, *lands;
        bool hint;
    } picks[] = {{"P02", "令", "令", false}, {"P03", "張", "張 . .", false}, {"P05", "箱", "張 . .", true}};
    int row = 1;
    for (const auto& p : picks) {
        SCOPED_TRACE(p.code);
        goTo(row, "紙品代號");
        ASSERT_TRUE(ui::find<QPushButton>(form, S("cmd輔助"))->isEnabled());
        const QStringList chosen = productRow(c(), p.code);
        ui::whenModal([&](QWidget* m) { test::answerLookup(m, chosen); });
        ui::key(grid(), Qt::Key_F9);
        ui::settle();
        EXPECT_EQ(text(row, "紙品代號"), S(p.code));
        EXPECT_EQ(text(row, "單位"), S(p.unit));
        EXPECT_EQ(grid()->activeRow(), row);
        EXPECT_EQ(grid()->heading(grid()->activeCol()), S(p.lands));
        EXPECT_EQ(grid()->lineCount(), row);
        goTo(row, "張 . .");
        EXPECT_EQ(ui::find<QWidget>(form, S("pic張訊息"))->isVisible(), p.hint);
        ++row;
    }
    goTo(row, "張 . .");
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic張訊息"))->isVisible()) << "an empty row";

    // Delete clears a remark or a brand, nothing else.
    for (const char* heading : {"紙品代號", "令", "張 . .", "廠牌", "說明"}) {
        grid()->setTextRC(1, col(heading), S("5"));
        goTo(1, heading);
        ui::key(grid(), Qt::Key_Delete);
        const bool clears = QByteArray(heading) == "廠牌" || QByteArray(heading) == "說明";
        EXPECT_EQ(text(1, heading), clears ? QString() : S("5")) << heading;
    }
    goTo(1, "說明");
    ui::key(grid(), Qt::Key_F2);
    EXPECT_FALSE(grid()->isEditing());
}

// Where the cursor goes when an entry in the line grid ends: on from the cell by the key that ended
// it, as the grid does everywhere (Enter and Tab to the next shown column, the arrows a row); a code
// that is no product, left in the lookup without a choice, is dropped without a word, the cursor
// staying on its cell and the row as it was.
TEST_P(PurchaseWindowTest, AnEntryEndedInTheLineGridMovesOnByItsKey)
{
    openWindow();
    toolKey("add");
    typeCell(1, "紙品代號", S("P01"));
    typeCell(2, "紙品代號", S("P01"));
    const struct Case {
        int row;
        const char *heading, *typed;
        Qt::Key key;
        int toRow;
        const char* lands;
    } cases[] = {
        {1, "紙品代號", "P01", Qt::Key_Return, 1, "紙品名稱"},
        {1, "紙品代號", "P01", Qt::Key_Tab, 1, "紙品名稱"},
        {1, "紙品代號", "P01", Qt::Key_Down, 2, "紙品代號"},
        {2, "廠牌", "AB", Qt::Key_Return, 2, "基重"},
        {2, "廠牌", "AB", Qt::Key_Up, 1, "廠牌"},
        {1, "令", "2", Qt::Key_Return, 1, "張 . ."},
        {1, "張 . .", "100", Qt::Key_Tab, 1, "單位"},
        {2, "張 . .", "100", Qt::Key_Up, 1, "張 . ."},
        {1, "說明", "x", Qt::Key_Return, 1, "議價"},
        {1, "說明", "x", Qt::Key_Down, 2, "說明"},
        {3, "紙品代號", "P01", Qt::Key_Return, 3, "紙品名稱"},   // the first free row: a new line
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + k.heading + " " + std::to_string(k.key));
        goTo(k.row, k.heading);
        rec.clear();
        test::typeOverCell(S(k.typed), k.key);
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->activeRow(), k.toRow);
        EXPECT_EQ(grid()->heading(grid()->activeCol()), S(k.lands));
        EXPECT_EQ(rec.texts(), QStringList());
    }
    EXPECT_EQ(grid()->lineCount(), 3);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        SCOPED_TRACE(std::to_string(key));
        goTo(4, "紙品代號");
        rec.clear();
        EXPECT_TRUE(test::typeCodeLeftInTheLookup(S("ZZ"), key));
        EXPECT_EQ(rec.texts(), QStringList());
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(4, col("紙品代號")));
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->lineCount(), 3);
        EXPECT_EQ(text(4, "紙品代號"), QString());
        EXPECT_EQ(text(4, "紙品名稱"), QString());
    }
}

// F9 and the lookup button on a stored line's code look nothing up.
TEST_P(PurchaseWindowTest, AStoredLinesCodeIsNotLookedUp)
{
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    goTo(1, "紙品代號");
    EXPECT_FALSE(ui::find<QPushButton>(form, S("cmd輔助"))->isEnabled());
    bool opened = false;
    test::closeNextLookup(opened, 300);
    ui::key(grid(), Qt::Key_F9);
    ui::settle(350);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(text(1, "紙品代號"), S("P01"));
}

} // namespace

namespace {

// A take-over from a document of any kind and vendor: the source's vendor replaces the one typed,
// its stored total weight is shown as stored, a priced line keeps its mark but arrives unreceived
// and unpaid.
TEST_P(PurchaseWindowTest, ATakeOverBringsTheSourcesVendorWeightAndPricedMark)
{
    const QString source = SaveDocument(c(), PurchaseDocument(), pt::purchase("寄存", {{"P01", 4}, {"P03", 0, 250}}, "V02"));
    c().exec(S("UPDATE 進貨資料 SET 總公斤 = '99.5' WHERE 進貨單號 = ?"), {source});
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y' WHERE 進貨單號 = ? AND 序 = 1"), {source});
    openWindow();
    toolKey("add");
    combo("cbo單別")->setEditText(S("退貨"));
    enterIn("txt廠商代號", S("V01"));
    enterIn("txt原進貨單號", source);
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V02"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl廠商簡稱"))->text(), S("乙紙業"));
    EXPECT_EQ(edit("txt總公斤")->text(), S("99.5"));
    const std::tuple<int, const char*, const char*> lines[] = {{1, "Y", "4"}, {2, "N", "0"}};
    for (const auto& [row, priced, reams] : lines) {
        EXPECT_EQ(text(row, "批價"), S(priced)) << row;
        EXPECT_EQ(text(row, "已入數量"), S("0")) << row;
        EXPECT_EQ(text(row, "入清"), S("N")) << row;
        EXPECT_EQ(text(row, "令"), S(reams)) << row;
    }
}

// 前期未付 asks for the vendor's unpaid total over all months: none, or months that add up to 0,
// is no unpaid amount; a total other than 0 opens the list.
TEST_P(PurchaseWindowTest, PriorUnpaidLooksAtTheVendorsTotalOverAllMonths)
{
    EditLogin([](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    registerForm(S("frm前期未收"), [] {
        auto* d = new QDialog;
        d->setObjectName(S("frm前期未收"));
        return d;
    });
    openWindow();
    toolKey("add");
    // No vendor yet: refused, the cursor in the vendor box.
    ui::focus(edit("txt進貨日期"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd前期未付")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("「廠商」欄位不可為空白!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    enterIn("txt廠商代號", S("V01"));
    const struct {
        const char* months;   // 付款年月:稅後金額 of V01's intake documents
        bool opens;
    } cases[] = {{"", false}, {"11311:100,11312:-100", false}, {"11311:100,11312:-60", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.months);
        c().exec(S("DELETE FROM 進料入庫資料"));
        int n = 0;
        for (const QString& m : S(k.months).split(S(","), Qt::SkipEmptyParts))
            c().exec(S("INSERT INTO 進料入庫資料 (入庫單號, 廠商代號, 付款年月, 總計, 稅額, 稅後金額) VALUES (?, 'V01', ?, ?, 0, ?)"),
                     {S("X%1").arg(++n), m.section(u':', 0, 0), m.section(u':', 1).toDouble(), m.section(u':', 1).toDouble()});
        rec.clear();
        bool opened = false;
        ui::whenModal(
            [&](QWidget* m) {
                opened = true;
                m->close();
            },
            500);
        ui::click(ui::find<QPushButton>(form, S("scmd前期未付")));
        ui::settle(550);
        ui::dropPendingModals();
        EXPECT_EQ(opened, k.opens);
        if (k.opens) {
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        } else {
            EXPECT_EQ(rec.texts(), QStringList{S("「甲紙廠」無未付款資料!")});
            EXPECT_EQ(rec.lastTitle(), S("訊息"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Information);
        }
    }
}

// With no warehouse phrases the warehouse list is empty.
TEST_P(PurchaseWindowTest, NoWarehousePhrasesLeaveTheListEmpty)
{
    c().exec(S("DELETE FROM 片語資料"));
    openWindow();
    EXPECT_EQ(combo("cbo倉別")->count(), 0);
}

// The invoice-number condition hides the dates and searches without them; any other condition
// shows them again with fresh dates, today's both under 查當日.
TEST_P(PurchaseWindowTest, TheInvoiceConditionSearchesWithoutDatesAndTheOthersGetFreshOnes)
{
    DocumentModel old = pt::purchase("進貨", {{"P01", 1}});
    old.header[S("進貨日期")] = S("1120101");
    old.header[S("發票號碼")] = S("AB123");
    const QString stored = SaveDocument(c(), PurchaseDocument(), old);
    openWindow();
    for (const auto& [key, from, to] : {std::tuple{"search", "1131001", "1131231"}, std::tuple{"查當日", "1131202", "1131202"}}) {
        SCOPED_TRACE(key);
        toolKey(key);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(w()->queryOptionButton(4), Qt::LeftButton, QPoint(8, 8));
        EXPECT_FALSE(edit("txt查詢內容(2)")->isVisible());
        ui::retype(edit("txt查詢內容(0)"), S("AB"));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), QStringList{stored});
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        edit("txt查詢內容(2)")->setText(S("1000101"));
        ui::click(w()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
        EXPECT_TRUE(edit("txt查詢內容(2)")->isVisible());
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), S(from));
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), S(to));
        ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    }
}

} // namespace

namespace {

// Removed lines: in an edit a stored line's stock goes back at the save, a line added since the
// display and removed again moves nothing; in a new document a removed line moves nothing.
TEST_P(PurchaseWindowTest, OnlyAStoredLineRemovedGivesItsStockBack)
{
    openWindow();
    keyDocument("進貨", {{"P01", "10", ""}, {"P03", "", "500"}, {"P04", "", "7"}});
    goTo(3, "說明");
    ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
    ui::settle();
    save();
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("P04"), 0);
    typeCell(3, "紙品代號", S("P04"));
    typeCell(3, "張 . .", S("9"));
    ASSERT_EQ(grid()->lineCount(), 3);
    for (int row : {3, 1}) {
        goTo(row, "說明");
        ui::click(ui::find<QPushButton>(form, S("cmd刪除")));
        ui::settle();
    }
    ASSERT_EQ(grid()->lineCount(), 1);
    save();
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(stock("P01"), 0);
    EXPECT_DOUBLE_EQ(stock("P03"), 500);
    EXPECT_DOUBLE_EQ(stock("P04"), 0);
    EXPECT_EQ(count("進貨明細"), 1);
    expectSound();
}

} // namespace

namespace {

// The condition frame's lookup buttons: the vendor lookup for the vendor condition, the product
// lookup for the product code and name, the staff lookup for the clerk, each on the box's text; the
// choice fills the box with the name (the product code for the code condition) and takes the
// focus. The vendor condition's paper box has its own product lookup, filled with the name.
TEST_P(PurchaseWindowTest, TheConditionLookupsFillTheirBoxes)
{
    if (!hasForm(S("frm廠商管理系統"))) registerMasterForms();   // a stub lookup alone may stand
    SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1}}));
    openWindow();
    toolKey("search");
    const QStringList chosen{S("C0"), S("C1"), S("C2"), S("C3")};
    const struct {
        int option;
        const char *button, *box, *lookup, *filled;
    } cases[] = {
        {1, "scmd客戶查詢", "txt查詢內容(0)", "frm廠商輔助視窗", "C1"}, {1, "scmd紙品查詢", "txt查詢內容(1)", "frm紙品輔助視窗", "C2"},
        {2, "scmd客戶查詢", "txt查詢內容(0)", "frm紙品輔助視窗", "C0"}, {3, "scmd客戶查詢", "txt查詢內容(0)", "frm紙品輔助視窗", "C2"},
        {5, "scmd客戶查詢", "txt查詢內容(0)", "frm人員輔助視窗", "C1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.button);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(w()->queryOptionButton(k.option), Qt::LeftButton, QPoint(8, 8));
        ASSERT_TRUE(ui::find<QPushButton>(form, S(k.button))->isVisible());
        edit(k.box)->setText(S(" AB "));
        QString opened, searched;
        ui::whenModal([&](QWidget* m) {
            opened = m->objectName();
            searched = test::lookupKey(m);
            test::answerLookup(m, chosen);
        });
        ui::click(ui::find<QPushButton>(form, S(k.button)));
        ui::settle();
        EXPECT_EQ(opened, S(k.lookup));
        EXPECT_EQ(searched, S("AB"));
        EXPECT_EQ(edit(k.box)->text(), S(k.filled));
        EXPECT_EQ(form->focusWidget(), edit(k.box));
        ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    }
    for (int option : {0, 4}) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(w()->queryOptionButton(option), Qt::LeftButton, QPoint(8, 8));
        EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd客戶查詢"))->isVisible()) << option;
        EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd紙品查詢"))->isVisible()) << option;
        ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    }
}

} // namespace

namespace {

// The print range as the print page presets it: the shown document and every one numbered after it.
TEST_P(PurchaseWindowTest, TheDefaultPrintRangeStartsAtTheShownDocument)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", double(i + 1)}}));
    openWindow();
    toolKey("first");
    toolKey("next");
    ASSERT_EQ(w()->currentKey(), numbers[1]);
    toolKey("print");
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), numbers[1]);
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
    ui::settle();
    ASSERT_EQ(cap.count(), 1);
    QStringList printed = cap.last().doc.texts(S("fld進貨單號"));
    printed.removeDuplicates();
    EXPECT_EQ(printed, (QStringList{numbers[1], numbers[2]}));
    // Bounds left empty, or the first above the second, take no document.
    const std::pair<QString, QString> empty[] = {{QString(), QString()}, {numbers[2], numbers[0]}};
    for (const auto& [from, to] : empty) {
        SCOPED_TRACE((from + S("~") + to).toStdString());
        ui::retype(edit("txt列印範圍(0)"), from);
        ui::retype(edit("txt列印範圍(1)"), to);
        cap.clear();
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("ssc預覽列印")));
        ui::settle();
        EXPECT_TRUE(cap.empty());
        EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    }
}

} // namespace

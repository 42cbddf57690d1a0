// The sales entry window, in both layouts, driven as a clerk drives it: a sale keyed line by line,
// an edit that removes a line and adds one, a return taken over from its sale, a copy, consignment
// in and out, a purchase made from a sale, a delete. After every step stock, deductions,
// consignment and billing agree; both layouts leave the same tables.
#include "FormTest.h"
#include "BillingTestSupport.h"
#include "SalesTestSupport.h"
#include "support/EditLogin.h"
#include "common/FormInput.h"
#include "common/LineDialog.h"
#include "common/LookupWindow.h"
#include "common/NamedForms.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "master/Forms.h"
#include "sales/BackfillDocument.h"
#include "sales/BatchPricing.h"
#include "sales/BillingDocument.h"
#include "sales/Forms.h"
#include "stock/Forms.h"
#include "sales/SalesWindowData.h"
#include "sales/frm銷貨作業系統.h"
#include "GridTyping.h"
#include "HourglassReads.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "LookupAnswer.h"
#include "common/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

using F = frm銷貨作業系統;

namespace {

class SalesWindowTest : public test::FormTest<F>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        test::FormTest<F>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        registerMasterForms();
        registerSalesForms();
        st::prepare(c());
        c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V01', '大華紙業'), ('V99', '.')"));
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = S("1");
            s.user.code = S("A01");
            s.user.name = S("王小明");
        });
    }
    void TearDown() override
    {
        test::FormTest<F>::TearDown();
        today.reset();
    }
    F* openWindow() { return open(new F(GetParam())); }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    // The no-pricing dialog ticked and confirmed (the normal layout's button).
    void tickNoPricing()
    {
        ui::whenModal([](QWidget* w) {
            ui::clickBox(ui::find<QCheckBox>(w, S("schk不批價")));
            ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        });
        ui::click(button("scmd不批價"));
        ui::settle();
    }
    void activate()
    {
        if (QApplication::activeWindow() == form) return;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        activate();
        key(k, mods);
        ui::settle();
    }
    void typeCell(int row, int col, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // A cell's text replaced: typed into (which goes on after its text), all of it selected and typed over.
    void retypeCell(int row, int col, const QString& text)
    {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // A field typed into and left with Enter.
    void enterField(const char* name, const QString& text)
    {
        activate();
        // Chinese comes from the input method, the rest key by key.
        if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() > 127; })) {
            ui::focus(edit(name));
            edit(name)->setText(text);
        } else {
            ui::retype(edit(name), text);
        }
        ui::key(edit(name), Qt::Key_Return);
        ui::settle();
    }
    // The window opened on a new sale to `customer`.
    void startSale(const char* customer = "C01")
    {
        openWindow();
        press(Qt::Key_F1);
        enterField("txt客戶代號", S(customer));
    }
    // A new sale of one line, 2 reams of P01, the cursor in its packing cell.
    void startLineAtPacking()
    {
        startSale();
        typeCell(1, F::kCode, S("P01"));
        typeCell(1, F::kReams, S("2"));
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, F::kPacking);
        ui::settle();
    }
    void save(const QString& expected)
    {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), expected) << rec.texts().join(S(" | ")).toStdString();
    }
    void expectInStep(const char* step)
    {
        const QStringList b = st::broken(c());
        EXPECT_TRUE(b.isEmpty()) << step << ": " << b.join(S("; ")).toStdString();
    }
    QString number() { return edit("txt銷貨單號")->text(); }
    double scalar(const char* sql, const db::Params& p = {}) { return db::jetVal(c().scalar(S(sql), p)); }

    // Every row of the tables the scenario writes, every column but the clock times, one text.
    QString tables()
    {
        QStringList out;
        for (const char* table : {"銷貨資料", "銷貨明細", "銷貨扣庫存記錄", "記錄_銷貨", "客戶送貨地點", "紙品倉別", "紙品資料",
                                  "寄庫入庫資料", "寄庫出庫資料", "寄庫客戶庫存明細", "寄庫庫存資料", "銷貨出庫資料", "銷貨出庫明細",
                                  "轉帳傳票作業", "轉帳傳票作業明細", "進貨資料", "進貨明細", "進貨加庫存記錄", "記錄_進貨", "單號_tmp",
                                  "銷貨明細報表"}) {
            QStringList rows;
            for (const db::Row& r : c().query(S("SELECT * FROM %1").arg(S(table)))) {
                QStringList cells{S(table)};
                for (int i = 0; i < r.size(); ++i)
                    if (r.columns().at(i).compare(S("時間"), Qt::CaseInsensitive) != 0) cells << VariantText(r[i]).trimmed();
                rows << cells.join(S("|"));
            }
            rows.sort();
            out << rows;
        }
        return out.join(S("\n"));
    }

    std::unique_ptr<ScopedToday> today;
};

// The tables each layout left after the scenario, to compare the two.
std::map<bool, QString>& leftTables()
{
    static std::map<bool, QString> tables;
    return tables;
}

TEST_P(SalesWindowTest, EveryStepThroughTheWindowKeepsStockConsignmentAndBillingInStep)
{
    openWindow();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    for (const char* name : {"txt銷貨單號", "txt銷貨日期", "txt客戶代號", "txt備註1"}) {
        EXPECT_TRUE(IsLocked(edit(name))) << name;
        EXPECT_EQ(edit(name)->text(), QString()) << name;
    }
    EXPECT_EQ(grid()->lineCount(), 0);
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;

    // A new sale: the customer by its code, then two lines keyed cell by cell.
    press(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("A01"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("王小明"));
    EXPECT_FALSE(button("scmd複製")->isEnabled());
    EXPECT_FALSE(tool("複製")->isEnabled());   // Toolbar2 follows
    enterField("txt客戶代號", S("c01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt請款年月")->text(), st::kMonth);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("C01"));   // the ship-to defaults to the buyer
    typeCell(1, F::kCode, S("p01"));
    typeCell(1, F::kReams, S("10"));
    typeCell(2, F::kCode, S("P02"));
    typeCell(2, F::kReams, S("5"));
    typeCell(2, F::kSheets, S("250"));
    EXPECT_EQ(grid()->textRC(1, F::kName), S("道林紙"));
    EXPECT_EQ(grid()->textRC(2, F::kUnit), S("令"));          // 磅 lines count reams
    EXPECT_EQ(grid()->textRC(2, F::kPricingUnit), S("磅"));
    EXPECT_EQ(grid()->textRC(2, F::kCount), S("5.5"));
    save(S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));   // a new document's notice
    const QString sale = number();
    EXPECT_EQ(sale, st::kDate + S("001"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(button("scmd複製")->isEnabled());
    EXPECT_TRUE(tool("複製")->isEnabled());
    EXPECT_EQ(st::stockEqualsMovements(c()), QString());
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'A'"), -5.5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {sale}), 2);   // priced at once
    expectInStep("new sale");

    // The edit: line 2 removed, a sheet-counted line added.
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kCode);
    ui::click(button("cmd刪除"));
    EXPECT_EQ(grid()->lineCount(), 1);
    typeCell(2, F::kCode, S("P03"));
    typeCell(2, F::kReams, S("4"));   // a line counted in sheets takes no reams
    EXPECT_EQ(grid()->textRC(2, F::kReams), QString());
    grid()->setActiveCell(2, F::kName);
    press(Qt::Key_Delete);            // nor does Delete empty its name
    EXPECT_EQ(grid()->textRC(2, F::kName), S("牛皮紙"));
    typeCell(2, F::kSheets, S("300"));
    EXPECT_EQ(grid()->textRC(2, F::kCount), S("300"));
    typeCell(3, F::kReams, S("4"));   // nor does a row without a product: it has no unit yet
    EXPECT_EQ(grid()->textRC(3, F::kReams), QString());
    EXPECT_EQ(grid()->lineCount(), 2);
    save(S("資料更新完畢!"));
    EXPECT_EQ(rec.texts().first(), S("確定更新此筆資料?"));
    // Shown again as stored: a priced sale is taken up at its ship-to party.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商簡稱"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 銷貨單號 = ? AND 紙品代號 = 'P02'", {sale}), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 紙品代號 = 'P03'", {sale}), 300);
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P02' AND 倉別 = 'A'"), 0);
    expectInStep("edit");

    // A return taken over from the sale: every line at its full quantity; Enter on the number moves on.
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("銷退"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic原銷貨單號"))->isVisible());
    enterField("txt原銷貨單號", sale);
    EXPECT_EQ(QApplication::focusWidget(), grid()) << "Enter goes on from the loaded number";
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(1, F::kNumber), QString());   // new lines, not the sale's
    save(S("資料儲存完畢!"));
    const QString ret = number();
    EXPECT_EQ(c().scalar(S("SELECT 原銷貨單號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {ret}).toString(), sale);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(令數) FROM 銷貨明細 WHERE 銷貨單號 = ?", {ret}), 310);
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"), 0);
    expectInStep("return");
    // The stored return shown: writing its type opens the original-sale panel in both layouts, its
    // confirm button hidden.
    ui::click(tool("last"));
    ASSERT_EQ(number(), ret);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic原銷貨單號"))->isVisible());
    EXPECT_FALSE(button("scmd確定原銷貨單號")->isVisible());

    // A copy of the sale, under the proposed number.
    ui::click(tool("first"));
    ui::settle();
    EXPECT_EQ(number(), sale);
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd複製"))); });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    const QString copy = number();
    EXPECT_NE(copy, sale);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(令數) FROM 銷貨明細 WHERE 銷貨單號 = ?", {copy}), 310);
    EXPECT_EQ(scalar("SELECT COALESCE(已收金額, 0) FROM 銷貨資料 WHERE 銷貨單號 = ?", {copy}), 0);
    expectInStep("copy");

    // Consignment in for C02, then out: the customer's consigned products fill the lines.
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("寄入"));
    enterField("txt客戶代號", S("C02"));
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("3"));
    save(S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C02' AND 紙品代號 = 'P01'"), 3);
    expectInStep("consignment in");
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("寄出"));
    enterField("txt客戶代號", S("C02"));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_EQ(grid()->textRC(1, F::kReams), S("3"));
    EXPECT_EQ(grid()->textRC(1, F::kCount), S("3"));
    // The filled line's quantity, amount and tons are reckoned at once (no list price or weight here).
    EXPECT_EQ(grid()->textRC(1, F::kQuantity), S("3"));
    EXPECT_EQ(grid()->textRC(1, F::kAmount), S("0"));
    EXPECT_EQ(grid()->textRC(1, F::kTons), S("0"));
    EXPECT_EQ(edit("txt總噸數")->text(), S("0"));
    save(S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C02' AND 紙品代號 = 'P01'"), 0);
    expectInStep("consignment out");

    // The sale made into a purchase, once.
    ui::click(tool("first"));
    ui::settle();
    ASSERT_EQ(number(), sale);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(button("scmd轉採購"));
    EXPECT_EQ(rec.lastText(), S("資料轉採購成功!"));
    EXPECT_FALSE(button("scmd轉採購")->isEnabled());
    const QString purchase = edit("txt採購單號")->text();
    EXPECT_EQ(purchase, st::kDate + S("001"));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨單號 FROM 進貨資料 WHERE 進貨單號 = ?"), {purchase}).toString(), sale);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(令數) FROM 進貨明細 WHERE 進貨單號 = ?", {purchase}), 310);
    EXPECT_EQ(st::stockEqualsMovements(c()), QString());
    EXPECT_EQ(st::rebuildChangesNothing(c()), QString());

    // The copy deleted.
    rf()->OpenRecordForEdit(copy);
    ASSERT_EQ(number(), copy);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨資料 WHERE 銷貨單號 = ?", {copy}), 0);
    expectInStep("delete");

    // The delivery notes of every document, on plain paper and as actually issued.
    ui::click(tool("print"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
    ui::retype(edit("txt列印範圍(0)"), S("0"));
    ReportCapture cap;
    QStringList printed;
    for (int layout : {1, 2}) {
        auto* option = ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(layout));
        ui::click(option, Qt::LeftButton, QPoint(8, option->height() / 2));
        cap.clear();
        ui::click(button("ssc預覽列印"));
        ASSERT_EQ(cap.count(), 1) << layout;
        printed << cap.last().doc.name;
        // The notes print the time of printing: the two layouts' runs may fall in two minutes.
        for (const report::Page& page : cap.last().doc.pages)
            printed << page.texts().join(S("|")).replace(QRegularExpression(S("\\b\\d\\d:\\d\\d\\b")), S("hh:mm"));
    }
    EXPECT_EQ(printed.size(), 2 + 2 * 4) << "four documents on one note each";
    EXPECT_TRUE(printed.join(S("\n")).contains(S("hh:mm"))) << "the printing time is masked";

    leftTables()[GetParam()] = tables() + S("\n") + printed.join(S("\n"));
    if (leftTables().size() == 2) EXPECT_EQ(leftTables()[false], leftTables()[true]);
}

// A line dialog as the window opens it by name: it sees the line and its document, and hands back
// a split over two warehouses and a negotiated price.
class SplitDialog : public LineDialog {
public:
    static inline QVariantMap seen;
    void setLine(const QVariantMap& values) override { seen = values; }
    QVariantMap line() const override
    {
        const QVariantList split{QVariantMap{{S("倉別"), S("A")}, {S("日期"), st::kDate}, {S("數量"), 4.0}},
                                 QVariantMap{{S("倉別"), S("B")}, {S("日期"), st::kDate}, {S("數量"), 6.0}}};
        return {{kSplitChoice, split}, {S("議價"), 95.0}};
    }
    int exec() override { return QDialog::Accepted; }
};

// The billing month of a taken customer: the month its closing day gives the sale date, then the
// customer's month count in 30 days from the 10th, a negative count going back.
TEST_P(SalesWindowTest, ATakenCustomerBillsByItsClosingDayAndMonthCount)
{
    openWindow();
    press(Qt::Key_F1);
    struct Case {
        const char* closingDay;
        const char* months;
        const char* date;
        const char* month;
    };
    // An empty sale date bills by today, here the last day of a year.
    ScopedToday today(QDate(2026, 12, 31));
    for (const Case& k : {Case{"25", "2", "0991228", "10003"}, Case{"31", "1", "0991215", "10001"}, Case{"0", "0", "0991130", "09911"},
                          Case{"0", "-1", "0991215", "09911"}, Case{"25", "-2", "1000126", "09912"},
                          // the turn of the year, the leap day, a closing day past a short month's end
                          Case{"25", "0", "1151231", "11601"}, Case{"25", "1", "1151226", "11602"}, Case{"0", "0", "1160101", "11601"},
                          Case{"28", "0", "1130229", "11303"}, Case{"28", "0", "1120228", "11202"}, Case{"31", "0", "1151130", "11511"},
                          Case{"30", "0", "1151231", "11601"}, Case{"25", "0", "", "11601"}, Case{"31", "0", "", "11512"}}) {
        c().exec(S("UPDATE 客戶資料 SET 結帳日 = ?, 月數 = ? WHERE 客戶代號 = 'C01'"), {S(k.closingDay), S(k.months)});
        ui::retype(edit("txt銷貨日期"), S(k.date));
        enterField("txt客戶代號", S("C01"));
        EXPECT_EQ(edit("txt請款年月")->text(), S(k.month)) << k.closingDay << " / " << k.months << " / " << k.date;
    }
}

// The 出庫 cell opens the warehouse rows of a line with a stock item on a document that has its
// number, since the rows go under that number at once: without the item, or without the number,
// it says so and opens nothing.
TEST_P(SalesWindowTest, TheWarehouseRowsOpenOnlyOnANumberedDocumentsStockLine)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    ASSERT_FALSE(grid()->textRC(1, F::kCode1).trimmed().isEmpty());
    ASSERT_TRUE(number().isEmpty());
    QStringList opened;
    const auto closeWhatOpens = [&] {
        ui::whenModal([&](QWidget* w) {
            opened << w->objectName();
            w->close();
        });
    };
    closeWhatOpens();
    rec.clear();
    emit grid()->sheetClick(1, F::kOut);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("請先儲存資料 !")});
    EXPECT_EQ(rec.last().title, S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    // Without the stock item, that is all it says.
    const QString item = grid()->textRC(1, F::kCode1);
    grid()->setTextRC(1, F::kCode1, {});
    rec.clear();
    emit grid()->sheetClick(1, F::kOut);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("無扣庫存資料!")});
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(opened.isEmpty());
    ui::dropPendingModals();
    grid()->setTextRC(1, F::kCode1, item);

    save(S("資料儲存完畢!"));
    ASSERT_FALSE(number().isEmpty());
    closeWhatOpens();
    rec.clear();
    emit grid()->sheetClick(1, F::kOut);
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(opened, QStringList{S("frm紙品出庫明細")});
}

TEST_P(SalesWindowTest, ALineDialogsSplitIsPostedAndAPaidSaleCannotBeDeleted)
{
    registerForm(S("frm銷貨紙品扣庫存"), [] { return new SplitDialog; });
    openWindow();
    press(Qt::Key_F1);
    // No customer taken over: refused before anything is written. The product comes from the lookup (F9).
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kCode);
    ui::whenModal([](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        list->setFocus();
        list->setRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    press(Qt::Key_F9);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_EQ(grid()->lineCount(), 1);
    typeCell(1, F::kReams, S("10"));
    save(S("「客戶」欄位不可為空白!"));
    EXPECT_EQ(count("銷貨資料"), 0);
    enterField("txt客戶代號", S("甲紙行"));   // by its short name
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    activate();
    EXPECT_TRUE(grid()->isColumnHidden(F::kOut - 1));   // 出庫 is not shown
    const QRect r = grid()->visualRect(grid()->model()->index(0, F::kDai - 1));
    ui::click(grid()->viewport(), Qt::LeftButton, r.center());
    ui::settle();
    EXPECT_EQ(SplitDialog::seen.value(S("紙品代號")).toString(), S("P01"));
    EXPECT_EQ(SplitDialog::seen.value(S("客戶代號")).toString(), S("C01"));
    EXPECT_EQ(SplitDialog::seen.value(S("單別")).toString(), S("銷貨"));
    EXPECT_EQ(grid()->textRC(1, F::kNegotiated), S("95"));
    // The ream line's cutting surcharge, from its dialog; the mark follows.
    EXPECT_EQ(grid()->textRC(1, F::kCut), QString());
    ui::whenModal([](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt令價")), S("5"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    activate();
    const QRect cut = grid()->visualRect(grid()->model()->index(0, F::kCut - 1));
    ui::click(grid()->viewport(), Qt::LeftButton, cut.center());
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, F::kReamSurcharge), S("5"));
    EXPECT_EQ(grid()->textRC(1, F::kCut), S("‧"));
    save(S("資料儲存完畢!"));
    const QString sale = number();
    EXPECT_DOUBLE_EQ(scalar("SELECT 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 倉別 = 'A'", {sale}), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 倉別 = 'B'", {sale}), 6);
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"), -6);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令價加價 FROM 銷貨明細 WHERE 銷貨單號 = ?", {sale}), 5);
    expectInStep("split");

    // Shown again, the split stays; saved unchanged it posts the same.
    save(S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 倉別 = 'B'", {sale}), 6);
    expectInStep("split saved again");

    // Money received on its priced line: the delete is refused and nothing moves.
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 銷貨單號 = ?"), {sale});
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_TRUE(grid()->isCellLocked(1, F::kReams));   // its quantity stays
    typeCell(1, F::kReams, S("12"));
    EXPECT_EQ(grid()->textRC(1, F::kReams), S("10"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("有銷帳紀錄故無法刪除!"));
    EXPECT_EQ(count("銷貨資料"), 1);
    expectInStep("refused delete");
    press(Qt::Key_F1);
    EXPECT_FALSE(grid()->isCellLocked(1, F::kReams));
}

// The cutting mark follows the surcharge dialog by the line's pricing unit (a ream line: its ream
// and small-quantity surcharges, not the carried base quantity); another line dialog leaves it as
// it stands.
TEST_P(SalesWindowTest, AnotherLineDialogLeavesTheCuttingMarkAsTheSurchargeDialogSetIt)
{
    registerForm(S("frm銷貨紙品扣庫存"), [] { return new SplitDialog; });
    DocumentModel d = st::sale("銷貨", {{"P01", 10}});
    d.line(1)->values[S("令價加價")] = 5.0;
    d.line(1)->values[S("基本量")] = 100.0;
    const QString stored = SaveDocument(c(), SalesDocument(), d);
    openWindow();
    ASSERT_EQ(number(), stored);
    EXPECT_EQ(grid()->textRC(1, F::kCut), S("‧"));
    auto clickCell = [&](int col) {
        activate();
        const QRect r = grid()->visualRect(grid()->model()->index(0, col - 1));
        ui::click(grid()->viewport(), Qt::LeftButton, r.center());
        ui::settle();
    };
    ui::whenModal([](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt令價")), QString());
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    clickCell(F::kCut);
    EXPECT_EQ(grid()->textRC(1, F::kReamSurcharge), QString());
    EXPECT_EQ(grid()->textRC(1, F::kBaseQuantity), S("100"));
    EXPECT_EQ(grid()->textRC(1, F::kCut), QString());
    clickCell(F::kDai);
    EXPECT_EQ(grid()->textRC(1, F::kNegotiated), S("95"));
    EXPECT_EQ(grid()->textRC(1, F::kCut), QString()) << "the split dialog writes no surcharge";
}

// The surcharge dialog left with 取消 still sets the mark from what the line handed over: a ream line
// carrying only its base quantity loses the mark its load gave it, and keeps the quantity.
TEST_P(SalesWindowTest, ACancelledSurchargeDialogSetsTheMarkFromTheLinesOwnValues)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 10}});
    d.line(1)->values[S("基本量")] = 100.0;
    const QString stored = SaveDocument(c(), SalesDocument(), d);
    openWindow();
    ASSERT_EQ(number(), stored);
    EXPECT_EQ(grid()->textRC(1, F::kCut), S("‧"));
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd取消"))); });
    activate();
    const QRect cut = grid()->visualRect(grid()->model()->index(0, F::kCut - 1));
    ui::click(grid()->viewport(), Qt::LeftButton, cut.center());
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, F::kBaseQuantity), S("100"));
    EXPECT_EQ(grid()->textRC(1, F::kReamSurcharge), QString());
    EXPECT_EQ(grid()->textRC(1, F::kCut), QString());
}

// Opened from a new line without surcharges, each cutting dialog shows the settings' defaults of its
// pricing unit: 確定 hands them to the line, 取消 leaves the line bare; opened again it shows what the
// line holds, and the sale stores what the lines show.
TEST_P(SalesWindowTest, ACuttingDialogProposesTheSettingsDefaultsToALineWithoutSurcharges)
{
    c().exec(S("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (10, 0.5, 5, 500)"));
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    typeCell(2, F::kCode, S("P03"));
    typeCell(2, F::kSheets, S("100"));
    typeCell(3, F::kCode, S("P02"));
    typeCell(3, F::kReams, S("1"));
    ASSERT_EQ(grid()->lineCount(), 3);
    // One opening: the dialog's name and its boxes as shown, then the button pressed.
    const auto openCut = [&](int row, const char* button, std::function<void(QWidget*)> type = {}) {
        QStringList seen;
        ui::whenModal([&](QWidget* w) {
            seen << w->objectName();
            for (const char* box : {"txt令價", "txt磅價", "txt小量加價", "txt基本量"})
                if (auto* b = w->findChild<QLineEdit*>(S(box)); b && b->isVisible()) seen << S(box) + S("=") + b->text();
            if (type) type(w);
            ui::click(ui::find<QPushButton>(w, S(button)));
        });
        activate();
        const QRect r = grid()->visualRect(grid()->model()->index(row - 1, F::kCut - 1));
        ui::click(grid()->viewport(), Qt::LeftButton, r.center());
        ui::settle();
        return seen;
    };
    const auto surcharges = [&](int row) {
        return QStringList{grid()->textRC(row, F::kReamSurcharge), grid()->textRC(row, F::kPoundSurcharge),
                           grid()->textRC(row, F::kSmallSurcharge), grid()->textRC(row, F::kBaseQuantity), grid()->textRC(row, F::kCut)};
    };
    const QStringList ream{S("frm裁工加價"), S("txt令價=10"), S("txt小量加價=5")};
    EXPECT_EQ(openCut(1, "scmd取消"), ream);
    EXPECT_EQ(surcharges(1), QStringList({S(""), S(""), S(""), S(""), S("")}));
    EXPECT_EQ(openCut(1, "scmd確定"), ream);
    EXPECT_EQ(surcharges(1), QStringList({S("10"), S(""), S("5"), S("500"), S("‧")}));   // the hidden base quantity too
    EXPECT_EQ(openCut(1, "scmd確定", [](QWidget* w) { ui::retype(ui::find<QLineEdit>(w, S("txt令價")), S("8")); }), ream);
    EXPECT_EQ(surcharges(1), QStringList({S("8"), S(""), S("5"), S("500"), S("‧")}));
    EXPECT_EQ(openCut(1, "scmd取消"), (QStringList{S("frm裁工加價"), S("txt令價=8"), S("txt小量加價=5")}));
    EXPECT_EQ(surcharges(1), QStringList({S("8"), S(""), S("5"), S("500"), S("‧")}));

    EXPECT_EQ(openCut(2, "scmd確定"), (QStringList{S("frm裁工加價2"), S("txt小量加價=5")}));
    EXPECT_EQ(surcharges(2), QStringList({S(""), S(""), S("5"), S("500"), S("‧")}));
    EXPECT_EQ(openCut(3, "scmd確定"), (QStringList{S("frm裁工加價1"), S("txt磅價=0.5")}));
    EXPECT_EQ(surcharges(3), QStringList({S(""), S("0.5"), S(""), S(""), S("‧")}));

    save(S("資料儲存完畢!"));
    const QString sale = number();
    const auto stored = [&](int line) {
        const db::Row r = c().query(S("SELECT 令價加價, 磅價加價, 小量加價, 基本量 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = ?"), {sale, line})[0];
        std::vector<double> out;
        for (int i = 0; i < 4; ++i) out.push_back(db::jetVal(r[i]));
        return out;
    };
    EXPECT_EQ(stored(1), (std::vector<double>{8, 0, 5, 500}));
    EXPECT_EQ(stored(2), (std::vector<double>{0, 0, 5, 500}));
    EXPECT_EQ(stored(3), (std::vector<double>{0, 0.5, 0, 0}));
}

// The hint beside the grid: on the sheets of a line counted in another unit than reams or sheets,
// and not on a line that takes no input.
TEST_P(SalesWindowTest, TheSheetsHintShowsOnALineOfAnotherUnitThatTakesInput)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 令重) VALUES ('P04', '紙箱', '箱', 0)"));
    startSale();
    typeCell(1, F::kCode, S("P04"));
    typeCell(1, F::kSheets, S("30"));
    typeCell(2, F::kCode, S("P01"));
    typeCell(2, F::kReams, S("2"));
    typeCell(3, F::kCode, S("P03"));
    typeCell(3, F::kSheets, S("100"));
    ASSERT_EQ(grid()->textRC(1, F::kUnit), S("箱"));
    auto hintAt = [&](int row, int col) {
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        ui::settle();
        return ui::find<QWidget>(form, S("pic張訊息"))->isVisible();
    };
    const struct {
        int row, col;
        bool shown;
    } cases[] = {{1, F::kSheets, true}, {1, F::kName, false}, {2, F::kSheets, false}, {3, F::kSheets, false}, {4, F::kSheets, false}};
    for (const auto& k : cases) EXPECT_EQ(hintAt(k.row, k.col), k.shown) << k.row << " " << k.col;
    save(S("資料儲存完畢!"));
    const QString sale = number();
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 銷貨單號 = ? AND 銷貨序 = 1"), {sale});
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ASSERT_EQ(grid()->textRC(1, F::kUnit), S("箱"));
    EXPECT_FALSE(hintAt(1, F::kSheets)) << "money received on the line";
}

TEST_P(SalesWindowTest, NavigationFollowsTheDateAndThePrintPageRemembersItsChoices)
{
    for (const char* date : {"1131203", "1131201", "1131202"}) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}});
        d.header[S("銷貨日期")] = S(date);
        SaveDocument(c(), SalesDocument(), d);
    }
    // A number typed by hand: highest as text, yet dated before the newest.
    DocumentModel typed = st::sale("銷貨", {{"P01", 1}});
    typed.header[S("銷貨單號")] = S("1131299001");
    typed.header[S("銷貨日期")] = S("1131201");
    SaveDocument(c(), SalesDocument(), typed);
    // Prior unpaid amounts: only for administrators and users who see receivables, and for a customer.
    EditLogin([&](LoginSettings& s) { s.user.isAdmin = S("N"); });
    openWindow();
    EXPECT_FALSE(button("scmd前期未收")->isVisible());
    delete form.data();
    EditLogin([&](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    openWindow();
    ASSERT_TRUE(button("scmd前期未收")->isVisible());
    rec.clear();
    ui::retype(edit("txt客戶代號"), S("C02"));
    edit("txt客戶代號")->clear();
    ui::click(button("scmd前期未收"));
    EXPECT_EQ(rec.lastText(), S("「客戶」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    // A customer with nothing billed and unpaid: a notice naming it, and no list.
    press(Qt::Key_F1);
    enterField("txt客戶代號", S("C02"));
    ASSERT_EQ(label("lbl客戶簡稱")->text(), S("乙印刷"));
    rec.clear();
    ui::click(button("scmd前期未收"));
    EXPECT_EQ(rec.texts(), QStringList{S("「乙印刷」無未收款資料!")});
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    ui::click(tool("edit"));
    EXPECT_EQ(number(), S("1131203001"));   // the newest
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt已收金額")->text(), S("0"));
    press(Qt::Key_PageUp);   // Page Up moves in the grid, not between documents
    EXPECT_EQ(number(), S("1131203001"));
    ui::click(tool("previous"));
    EXPECT_EQ(number(), S("1131202001"));
    ui::click(tool("previous"));
    EXPECT_EQ(number(), S("1131299001"));
    ui::click(tool("first"));
    EXPECT_EQ(number(), S("1131201001"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));

    // The query list: by customer (F2), by number, today's; a customer's documents by name.
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P02", 2}}, "C02"));
    press(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131231"));
    EXPECT_EQ(listedKeys().size(), 5);
    ui::click(tool("search1"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query1);
    EXPECT_EQ(listedKeys(), QStringList({S("1131299001"), S("1131203001"), S("1131202002"), S("1131202001"), S("1131201001")}));
    ui::click(tool("查當日"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::QueryToday);
    EXPECT_EQ(listedKeys(), QStringList({S("1131202002"), S("1131202001")}));   // today's, by number as 查詢2
    // 寄存 lists the documents stored with that older kind, not 寄入 and 寄出.
    ui::click(ui::find<QRadioButton>(form, S("opt單別(2)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_EQ(listedKeys(), QStringList());
    c().exec(S("UPDATE 銷貨資料 SET 單別 = '寄存' WHERE 銷貨單號 = '1131202001'"));
    ui::click(ui::find<QRadioButton>(form, S("opt單別(2)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_EQ(listedKeys(), QStringList({S("1131202001")}));
    c().exec(S("UPDATE 銷貨資料 SET 單別 = '銷貨' WHERE 銷貨單號 = '1131202001'"));
    ui::click(ui::find<QRadioButton>(form, S("opt單別(3)")), Qt::LeftButton, QPoint(8, 8));
    ui::click(button("scmd查詢條件"));
    ui::click(rf()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));
    EXPECT_TRUE(edit("txt查詢內容(1)")->isVisible());
    edit("txt查詢內容(0)")->setText(S("乙"));   // from the input method
    ui::click(button("scmd確定"));
    EXPECT_EQ(listedKeys(), QStringList({S("1131202002")}));
    ui::click(button("scmd看此資料"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), S("1131202002"));
    ui::click(tool("first"));

    // The pre-printed layouts, then the plain ones; the choices are stored for the next opening.
    ui::click(tool("print1"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    auto* form3 = ui::find<QRadioButton>(form, S("sopt選擇報表(5)"));
    EXPECT_TRUE(form3->isVisible());
    EXPECT_FALSE(ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->isVisible());
    ui::click(form3, Qt::LeftButton, QPoint(8, form3->height() / 2));   // on its circle
    // The options show under 選項, those a pre-printed form prints.
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk列印客戶簡稱"))->isVisible());
    ui::clickBox(ui::find<QCheckBox>(form, S("chk選項")));
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk列印客戶簡稱"))->isVisible());
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk列印業務代號"))->isVisible());
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk列印公司抬頭"))->isVisible());
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic紙張大小"))->isVisible());
    ui::clickBox(ui::find<QCheckBox>(form, S("chk列印客戶簡稱")));
    EXPECT_EQ(c().scalar(S("SELECT 代碼 FROM 系統報表設定 WHERE 名稱 = '銷貨作業'")).toString(), S("-5--1-"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl列印單筆"))->text(), S("1131201001"));
    delete form.data();
    openWindow();
    ui::click(tool("print1"));
    ui::settle();
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(5)"))->isChecked());
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk列印客戶簡稱"))->isChecked());
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk列印公司抬頭"))->isChecked());
    // Edit mode looks for the newest again: one stored since the window opened is found.
    DocumentModel newer = st::sale("銷貨", {{"P01", 1}});
    newer.header[S("銷貨日期")] = S("1131204");
    SaveDocument(c(), SalesDocument(), newer);
    ui::click(tool("edit"));
    EXPECT_EQ(number(), S("1131204001"));
}

// The quick find as the window opens it by name: it lists the number the user typed.
class TypedNumber : public LookupWindow {
public:
    static inline QString typed;
    db::Rows ReadList(const QString&) override { return db::conn().query(S("SELECT CAST(? AS TEXT) AS 單號"), {typed}); }
};

// The query page by number as a clerk types it: a whole number, in the other case, a part of one,
// the date boxes' edges; each lists what the contains-search on the number lists.
TEST_P(SalesWindowTest, TheQueryPageFindsAWholeNumberAsItsPartsAreFound)
{
    for (const char* date : {"1131201", "1131201", "1131202"}) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}});
        d.header[S("銷貨日期")] = S(date);
        SaveDocument(c(), SalesDocument(), d);
    }
    DocumentModel typed = st::sale("銷貨", {{"P01", 1}});
    typed.header[S("銷貨單號")] = S("113120100a");
    typed.header[S("銷貨日期")] = S("1131201");
    SaveDocument(c(), SalesDocument(), typed);
    openWindow();
    press(Qt::Key_F2);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    const struct {
        const char *text, *from, *to;
        QStringList found;
    } cases[] = {{"1131201001", "1131001", "1131231", {S("1131201001")}},
                 {"113120100A", "1131001", "1131231", {S("113120100a")}},
                 {"113120100a", "1131201", "1131201", {S("113120100a")}},
                 {"1131201", "1131001", "1131231", {S("113120100a"), S("1131201002"), S("1131201001")}},   // newest first
                 {"1131202001", "1131202", "1131202", {S("1131202001")}},
                 {"1131202001", "1131203", "1131231", {}},
                 {"1131201001", "1131001", "1131130", {}},
                 {"113120100_", "1131001", "1131231", {}}};
    for (const auto& k : cases) {
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
        ui::retype(edit("txt查詢內容(0)"), S(k.text));
        ui::retype(edit("txt查詢內容(2)"), S(k.from));
        ui::retype(edit("txt查詢內容(3)"), S(k.to));
        ui::click(button("scmd確定"));
        EXPECT_EQ(listedKeys(), k.found) << k.text << " " << k.from << "-" << k.to;
    }
}

// The date range as a clerk types it, each box left with Tab: both ends included and compared as
// text, an empty start below every date, an empty end above none; a sale without a date is never
// in a range.
TEST_P(SalesWindowTest, TheQueryPageListsTheTypedDateRange)
{
    for (const char* date : {"0991231", "1000105", "1131201", "1131225", "1140105"}) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}});
        d.header[S("銷貨日期")] = S(date);
        SaveDocument(c(), SalesDocument(), d);
    }
    c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = NULL WHERE 銷貨單號 = '1131201001'"));
    openWindow();
    press(Qt::Key_F2);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    const struct {
        const char *from, *to;
        QStringList found;
    } cases[] = {{"1131225", "", {}},
                 {"", "1131231", {S("1131225001"), S("1000105001"), S("0991231001")}},
                 {"", "", {}},
                 {"1140105", "1131225", {}},
                 {"1131225", "1140105", {S("1140105001"), S("1131225001")}},
                 {"1131225", "1131225", {S("1131225001")}},
                 {"991231", "1000105", {S("1000105001"), S("0991231001")}},
                 {"11312", "1140105", {S("1140105001"), S("1131225001")}},   // a month starts at its first day
                 {"1131201", "11401", {S("1131225001")}}};                    // and ends before it
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return})
        for (const auto& k : cases) {
            ui::click(button("scmd查詢條件"));
            ui::click(rf()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
            ui::retype(edit("txt查詢內容(0)"), QString());
            for (const auto& [box, text] : {std::pair{"txt查詢內容(2)", k.from}, std::pair{"txt查詢內容(3)", k.to}}) {
                ui::retype(edit(box), S(text));
                ui::key(edit(box), leave);
            }
            if (rf()->currentMode() == RecordMode::Query && !button("scmd查詢條件")->isEnabled()) ui::click(button("scmd確定"));
            EXPECT_EQ(listedKeys(), k.found) << k.from << "-" << k.to << " " << leave;
        }
}

// The query list shows each sale's number and dates whole (it once showed "1131201…" on every row).
TEST_P(SalesWindowTest, TheQueryListShowsNumbersAndDatesWhole)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    press(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 1);
    QStringList seen;
    for (int col = 0; col < list->cols(); ++col) {
        const QString h = list->heading(col);
        if (list->isColumnHidden(col) || !(h.contains(S("單號")) || h.contains(S("日期")))) continue;
        const QString text = list->textMatrix(1, col);
        seen << h;
        EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 8, list->columnWidth(col)) << h.toStdString() << " " << text.toStdString();
    }
    EXPECT_TRUE(seen.contains(S("銷貨單號"))) << seen.join(S(" ")).toStdString();
}

// First rows read apart from the list: the list's own first rows (the list goes on after them),
// or, where something was stored between the two reads, other rows (the list shows whole afresh).
class FirstRowsApart : public F {
public:
    using F::F;
    static inline int offset = 0;

protected:
    void BuildQuerySql() override
    {
        F::BuildQuerySql();
        setQueryFirstRows(querySql() + QStringLiteral(" LIMIT 2 OFFSET %1").arg(offset), QueryParams);
    }
};

TEST_P(SalesWindowTest, TheQueryListIsWholeWhateverItsFirstRowsWere)
{
    for (const char* date : {"1131201", "1131202", "1131203", "1131204"}) {
        DocumentModel d = st::sale("銷貨", {{"P01", 1}});
        d.header[S("銷貨日期")] = S(date);
        SaveDocument(c(), SalesDocument(), d);
    }
    openWindow();
    press(Qt::Key_F2);
    const QStringList whole = listedKeys();
    ASSERT_EQ(whole.size(), 4);
    for (int offset : {0, 1}) {
        delete form.data();
        FirstRowsApart::offset = offset;
        open(new FirstRowsApart(GetParam()));
        press(Qt::Key_F2);
        EXPECT_EQ(listedKeys(), whole) << offset;
        EXPECT_EQ(rf()->panelText(2), S("4")) << offset;
    }
}

TEST_P(SalesWindowTest, QuickFindShowsTheTypedDocumentOrSaysItIsNotThere)
{
    registerForm(S("frm速查_單號"), [] { return new TypedNumber; });
    const QString first = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P02", 1}}));
    openWindow();
    ASSERT_NE(number(), first);
    const auto find = [&](const QString& n) {
        TypedNumber::typed = n;
        ui::whenModal([](QWidget* w) {
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            list->setFocus();
            list->setRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        });
        rec.clear();
        ui::click(button("scmd速查"));
        ui::settle();
    };
    find(first);
    EXPECT_EQ(number(), first);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    find(S("1139999001"));
    EXPECT_EQ(rec.lastText(), S("找不到銷貨單號「1139999001」!"));
    EXPECT_EQ(number(), first);
    // From add mode, with a new document begun, it asks nothing and shows the stored one for editing.
    press(Qt::Key_F1);
    enterField("txt客戶代號", S("c01"));
    find(first);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(number(), first);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

TEST_P(SalesWindowTest, SideWindowsOpenOnlyWithTheirRights)
{
    EditLogin([&](LoginSettings& s) {
        s.features.paper = S("10");   // the product master, not the stock query
        s.features.basic = S("0");
        s.rights.salesAnalysis = S("0");
    });
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    for (const char* name : {"scmd客戶", "scmd庫存查詢", "scmd寄庫入庫", "scmd寄庫出庫"}) {
        rec.clear();
        ui::click(button(name));
        EXPECT_EQ(rec.lastText(), S("你的權限無法使用該項功能!")) << name;
    }
    for (const char* key : {"客戶", "查詢", "寄庫入庫"}) {   // Toolbar2 and Toolbar3 alike
        rec.clear();
        ui::click(tool(key));
        EXPECT_EQ(rec.lastText(), S("你的權限無法使用該項功能!")) << key;
    }
    EXPECT_EQ(OpenNamedForm(S("frm客戶管理系統")), nullptr);
    EXPECT_EQ(OpenNamedForm(S("frm庫存查詢作業")), nullptr);
    rec.clear();
    ui::click(button("scmd紙品"));
    QWidget* product = OpenNamedForm(S("frm紙品基本資料"));
    ASSERT_NE(product, nullptr);
    delete product;
}

// 查庫存 opens the stock query on the current line's product, listing nothing until asked; pressed
// again over another line it brings the open window forward as it stands; closed, it leaves the sale
// as it was, and the toolbar's 查詢 opens it afresh without a product.
TEST_P(SalesWindowTest, TheStockQueryOpensOnTheCurrentLinesProductAndOnceOpenKeepsIt)
{
    registerStockForms();
    EditLogin([](LoginSettings& s) { s.features.paper = S("11"); });
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P02", 2}}));
    openWindow();
    ASSERT_EQ(number(), stored);
    const auto stockWindows = [] {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == S("frm庫存查詢作業") && w->isVisible()) out << w;
        return out;
    };
    const auto press = [&](int row) {
        activate();
        grid()->setActiveCell(row, F::kName);
        ui::settle();
        ui::click(button("scmd庫存查詢"));
        ui::settle();
    };
    rec.clear();
    press(2);
    ASSERT_EQ(stockWindows().size(), 1) << rec.texts().join(S(" | ")).toStdString();
    QPointer<QWidget> stock = stockWindows().front();
    EXPECT_FALSE(stock->isModal());
    EXPECT_EQ(ui::find<QLineEdit>(stock, S("txt紙品代號"))->text(), S("P02"));
    EXPECT_EQ(ui::find<SheetGrid>(stock, S("fml明細"))->textRC(1, 1), QString()) << "nothing listed before 確 定";
    press(1);
    ASSERT_EQ(stockWindows().size(), 1);
    EXPECT_EQ(stockWindows().front(), stock.data());
    EXPECT_EQ(ui::find<QLineEdit>(stock, S("txt紙品代號"))->text(), S("P02"));
    stock->close();
    ui::settle();
    EXPECT_TRUE(stockWindows().isEmpty());
    EXPECT_EQ(number(), stored);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(grid()->lineCount(), 2);
    activate();
    ui::click(tool("查詢"));
    ui::settle();
    ASSERT_EQ(stockWindows().size(), 1);
    EXPECT_EQ(ui::find<QLineEdit>(stockWindows().front(), S("txt紙品代號"))->text(), QString());
    stockWindows().front()->close();
    ui::settle();
}

// 查歷史 adds a line after the last one from the customer's sales history: the product as the master
// holds it, its list price (not the price it was sold at), a pound product counted in reams; the
// cursor goes two columns on in the new line.
TEST_P(SalesWindowTest, TheHistoryButtonAddsTheChosenProductAfterTheLastLine)
{
    c().exec(S("UPDATE 紙品資料 SET 銷貨牌價 = 777, 重量 = 0.0091, 批號 = 'L9', 特性1 = '亮面', 每束張數 = 250 WHERE 紙品代號 = 'P02'"));
    const QString old = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P02", 2, 0, 55}}));
    openWindow();
    ASSERT_EQ(number(), old);
    const int lines = grid()->lineCount();
    activate();
    grid()->setActiveCell(1, F::kName);
    ui::settle();
    QString searched;
    ui::whenModal([&](QWidget* w) {
        searched = test::lookupKey(w);
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::find<QLineEdit>(w, S("txt日期_起"))->setText(S("1000101"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd查歷史"));
    ui::settle();
    EXPECT_EQ(searched, S("P02"));
    const int row = lines + 1;
    ASSERT_EQ(grid()->lineCount(), row);
    const struct {
        int col;
        const char* text;
    } cells[] = {{F::kCode, "P02"},  {F::kName, "銅版紙"}, {F::kCode1, "P02"},   {F::kName1, "銅版紙"},
                 {F::kUnit, "令"},   {F::kUnit1, "令"},     {F::kPricingUnit, "磅"}, {F::kPrice, "777"},
                 {F::kWeight, "0.0091"}, {F::kTrait1, "亮面"}, {F::kBundle, "250"}};
    for (const auto& k : cells) EXPECT_EQ(grid()->textRC(row, k.col).trimmed(), S(k.text)) << k.col;
    EXPECT_EQ(label("lbl重量")->text(), S("0.0091"));
    EXPECT_EQ(label("lbl批號")->text(), S("L9"));
    EXPECT_EQ(grid()->activeRow(), row);
    EXPECT_EQ(grid()->activeCol(), int(F::kName) + 2);
}

// A line without its consignment document hands the consignment window what the sales window shows
// of it: a line typed since the document was saved, and one whose reams were changed, start their
// new consignment document with the window's customer, item and quantities.
TEST_P(SalesWindowTest, AConsignmentWindowStartsANewDocumentFromTheLineAsShown)
{
    registerStockForms();
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    openWindow();
    ASSERT_EQ(number(), sale);
    c().exec(S("UPDATE 銷貨資料 SET 廠商代號 = 'C02', 廠商簡稱 = '乙方' WHERE 銷貨單號 = ?"), {sale});
    typeCell(1, F::kReams, S("3"));
    typeCell(2, F::kCode, S("P02"));
    typeCell(2, F::kReams, S("1"));
    typeCell(2, F::kSheets, S("250"));
    edit("txt電話")->setText(S("02-1234"));
    const struct {
        const char* button;
        const char* window;
        int row;
        const char *item, *reams, *line;
    } cases[] = {{"scmd寄庫入庫", "frm寄庫入庫作業", 1, "P01", "3", "1"},
                 {"scmd寄庫入庫", "frm寄庫入庫作業", 2, "P02", "1", "0"},
                 {"scmd寄庫出庫", "frm寄庫出庫作業", 2, "P02", "1", "0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " row " + std::to_string(k.row));
        activate();
        grid()->setActiveCell(k.row, F::kCode);
        ui::settle();
        ui::click(button(k.button));
        ui::settle();
        QWidget* w = OpenNamedForm(S(k.window));
        ASSERT_NE(w, nullptr);
        const auto box = [w](const char* name) { return ui::find<QLineEdit>(w, S(name))->text(); };
        EXPECT_EQ(box("txt客戶代號"), edit("txt客戶代號")->text());
        EXPECT_EQ(ui::find<QLabel>(w, S("lbl客戶簡稱"))->text(), label("lbl客戶簡稱")->text());
        EXPECT_EQ(box("txt紙品代號"), S(k.item));
        EXPECT_EQ(box("txt令"), S(k.reams));
        EXPECT_EQ(box("txt張"), grid()->textRC(k.row, F::kSheets).trimmed());   // as the line shows them
        EXPECT_EQ(box("txt銷貨單號"), sale);
        EXPECT_EQ(box("txt銷貨序"), S(k.line));
        if (S(k.window) == S("frm寄庫出庫作業")) EXPECT_EQ(box("txt送貨電話"), S("02-1234"));
        delete w;
        ui::settle();
    }
}

// A withdrawal keyed for a sale's line in the consignment window (part of the line, to another
// party) while the sale stays shown: the sale edited and saved afterwards keeps it as saved there,
// and it goes with the line when the line is removed.
TEST_P(SalesWindowTest, AWithdrawalKeptForASalesLineOutlivesLaterEditsOfTheSale)
{
    registerStockForms();
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 20}}));
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 1}}));
    const auto balance = [this] { return scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'"); };
    const auto withdrawal = [this, &sale] {
        return test::RowTexts(c().query(S("SELECT 令, 廠商簡稱 FROM 寄庫出庫資料 WHERE 銷貨單號 = ? AND 銷貨序 = 1"), {sale}));
    };
    openWindow();
    ASSERT_EQ(number(), sale);
    activate();
    grid()->setActiveCell(1, F::kCode);
    ui::settle();
    ui::click(button("scmd寄庫出庫"));
    ui::settle();
    QWidget* w = OpenNamedForm(S("frm寄庫出庫作業"));
    ASSERT_NE(w, nullptr);
    ui::retype(ui::find<QLineEdit>(w, S("txt令")), S("4"));
    ui::find<QLineEdit>(w, S("txt廠商簡稱"))->setText(S("印刷廠"));
    rec.clear();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ui::settle();
    ui::key(w, Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    delete w;
    ui::settle();
    EXPECT_DOUBLE_EQ(balance(), 16);

    // The sale shown before the withdrawal was saved, edited and saved.
    enterField("txt備註1", S("改"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(withdrawal(), QStringList{S("4|印刷廠")});
    EXPECT_DOUBLE_EQ(balance(), 16);
    expectInStep("an edit after the withdrawal");
    // The line removed: its withdrawal goes and the balance gets it back.
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kCode);
    ui::click(button("cmd刪除"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(withdrawal(), QStringList());
    EXPECT_DOUBLE_EQ(balance(), 20);
    expectInStep("the line removed");
}

// A withdrawal started in the consignment window from a line typed but not yet saved (序 0) is stored
// without a link to the sale, which has no such line: it stays, as saved, through the saves and the
// delete of the sale.
TEST_P(SalesWindowTest, AWithdrawalSavedForALineNotYetSavedOutlivesTheSaleSave)
{
    registerStockForms();
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 20}}));
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P02", 1}}));
    const auto balance = [this] { return scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P01'"); };
    const auto withdrawals = [this] { return test::RowTexts(c().query(S("SELECT 銷貨單號, 銷貨序, 令, 廠商簡稱 FROM 寄庫出庫資料"))); };
    openWindow();
    ASSERT_EQ(number(), sale);
    typeCell(2, F::kCode, S("P01"));
    typeCell(2, F::kReams, S("3"));
    activate();
    grid()->setActiveCell(2, F::kCode);
    ui::settle();
    ui::click(button("scmd寄庫出庫"));
    ui::settle();
    QWidget* w = OpenNamedForm(S("frm寄庫出庫作業"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt令"))->text(), S("3"));
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt銷貨單號"))->text(), sale);
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt銷貨序"))->text(), S("0"));
    ui::find<QLineEdit>(w, S("txt廠商簡稱"))->setText(S("印刷廠"));
    rec.clear();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ui::settle();
    ui::key(w, Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    delete w;
    ui::settle();
    const QStringList saved{S("|0|3|印刷廠")};
    ASSERT_EQ(withdrawals(), saved);
    EXPECT_DOUBLE_EQ(balance(), 17);

    save(S("資料更新完畢!"));
    EXPECT_EQ(withdrawals(), saved);
    EXPECT_DOUBLE_EQ(balance(), 17);
    expectInStep("the sale saved with its new line");
    enterField("txt備註1", S("改"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(withdrawals(), saved);
    EXPECT_DOUBLE_EQ(balance(), 17);

    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(withdrawals(), saved);
    EXPECT_DOUBLE_EQ(balance(), 17);
    expectInStep("the sale deleted");
}

// A line handed to a consignment window that is open already waits: that window stays as it was,
// and the next one to open, from the menu too, takes the line once.
TEST_P(SalesWindowTest, ALineHandedToAnOpenConsignmentWindowComesUpWhenItNextOpens)
{
    registerStockForms();
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    openWindow();
    ASSERT_EQ(number(), sale);
    const auto fromMenu = [] {
        QWidget* w = ShowNamedForm(S("frm寄庫出庫作業"), nullptr);
        ui::settle();
        return w;
    };
    const auto link = [](QWidget* w) { return ui::find<QLineEdit>(w, S("txt銷貨單號"))->text(); };
    QWidget* w = fromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(link(w).isEmpty());
    activate();
    grid()->setActiveCell(1, F::kCode);
    ui::settle();
    ui::click(button("scmd寄庫出庫"));
    ui::settle();
    EXPECT_EQ(OpenNamedForm(S("frm寄庫出庫作業")), w);
    EXPECT_TRUE(link(w).isEmpty()) << "the open window is only brought to the front";
    delete w;
    ui::settle();
    w = fromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(link(w), sale);
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt銷貨序"))->text(), S("1"));
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt紙品代號"))->text(), S("P01"));
    delete w;
    ui::settle();
    w = fromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(link(w).isEmpty()) << "taken once";
    delete w;
    ui::settle();
}

TEST_P(SalesWindowTest, ACopyAndAWithdrawalAreRefusedWhereTheyMayNotBe)
{
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 2}}, "C02"));
    openWindow();
    const int documents = count("銷貨資料");
    // A copy left with 取消 writes nothing; a customer who may not be delivered to gets none.
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd取消"))); });
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(count("銷貨資料"), documents);
    c().exec(S("UPDATE 客戶資料 SET 等級 = '不可出貨' WHERE 客戶代號 = 'C02'"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    rec.clear();
    ui::click(button("scmd複製"));
    EXPECT_EQ(rec.lastText(), S("「乙印刷」不可出貨!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("銷貨資料"), documents);
    c().exec(S("UPDATE 客戶資料 SET 等級 = NULL WHERE 客戶代號 = 'C02'"));

    // A withdrawal beyond the consigned balance.
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("寄出"));
    enterField("txt客戶代號", S("C02"));
    ASSERT_EQ(grid()->lineCount(), 1);
    typeCell(1, F::kReams, S("3"));
    save(S("明細第 1 筆寄庫庫存不足, 無法儲存!"));
    EXPECT_EQ(count("銷貨資料"), documents);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C02' AND 紙品代號 = 'P01'"), 2);
    expectInStep("refused withdrawal");
}

// A return against a sale whose lines are gone takes its customer over and then finds nothing.
TEST_P(SalesWindowTest, AReturnAgainstASaleWithoutLinesTakesItsCustomerAndFindsNothing)
{
    const QString bare = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    c().exec(S("DELETE FROM 銷貨明細 WHERE 銷貨單號 = ?"), {bare});
    openWindow();
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("銷退"));
    rec.clear();
    enterField("txt原銷貨單號", bare);
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(grid()->lineCount(), 0);
}

// A return taking over a sale of another customer than the one taken before keeps nothing of that
// customer: its telephone, its notes and the telephone of the ship-to it defaulted to go; the sale's
// own ship-to comes in. The same customer keeps its telephone.
TEST_P(SalesWindowTest, AReturnOfAnotherCustomersSaleKeepsNothingOfTheCustomerBefore)
{
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '02-1111', 經驗傳承 = 'notes of C02' WHERE 客戶代號 = 'C02'"));
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '02-2222' WHERE 客戶代號 = 'C01'"));
    DocumentModel original = st::sale("銷貨", {{"P01", 1}});
    original.header[S("廠商簡稱")] = S("甲紙行");
    original.header[S("廠商代號")] = S("C01");
    original.header[S("送貨地址")] = S("台北市");
    const QString sale = SaveDocument(c(), SalesDocument(), original);
    openWindow();
    const struct {
        const char* before;
        const char* phone;
    } cases[] = {{"C02", ""}, {"C01", "02-2222"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.before);
        press(Qt::Key_F1);
        combo("cbo單別")->setCurrentText(S("銷退"));
        enterField("txt客戶代號", S(k.before));
        ASSERT_EQ(edit("txt廠商代號")->text(), S(k.before));
        enterField("txt原銷貨單號", sale);
        EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
        EXPECT_EQ(edit("txt電話")->text(), S(k.phone));
        EXPECT_EQ(edit("txt廠商代號")->text(), S("C01"));
        EXPECT_EQ(edit("txt送貨地址")->text(), S("台北市"));
        EXPECT_EQ(edit("txt送貨電話")->text(), S(k.phone));
        EXPECT_EQ(ui::find<QLineEdit>(form, S("txt交代"))->text(), QString());
    }
}

TEST_P(SalesWindowTest, AReturnNeedsItsSaleAndASaleBeyondTheStockIsRefused)
{
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    openWindow();
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("銷退"));
    rec.clear();
    enterField("txt原銷貨單號", S("   "));
    EXPECT_EQ(rec.texts(), QStringList{S("請輸入原銷貨單號!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt原銷貨單號"));
    enterField("txt原銷貨單號", S("1139999001"));
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(button("cmd刪除")->isEnabled());

    // With 無庫存不可出貨 a sale may not take more than its warehouse holds; a return is not checked.
    combo("cbo單別")->setCurrentText(S("銷貨"));
    enterField("txt客戶代號", S("C01"));
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("5"));
    typeCell(2, F::kCode, S("P02"));
    typeCell(2, F::kReams, S("1"));
    save(S("第「1 , 2」筆明細庫存數不足!"));
    EXPECT_EQ(rec.lastTitle(), QCoreApplication::applicationName());   // no title of its own
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("銷貨資料"), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);   // the page keeps what was typed
    EXPECT_EQ(grid()->lineCount(), 2);
    // A stock that cannot be read is the check's failure: nothing saved, the page as typed.
    c().execScript(S("ALTER TABLE 紙品倉別 RENAME TO 紙品倉別_別處"));
    rec.clear();
    press(Qt::Key_F8);
    c().execScript(S("ALTER TABLE 紙品倉別_別處 RENAME TO 紙品倉別"));
    ASSERT_EQ(rec.messages().size(), 1u) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(rec.lastText().contains(S("紙品倉別"))) << rec.lastText().toStdString();
    EXPECT_EQ(rec.last().title, S("檢查明細中紙品庫存量錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("銷貨資料"), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 2);
    combo("cbo單別")->setCurrentText(S("銷退"));
    save(S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"), 5);
    expectInStep("return");
}

// The newest sale opens with its customer's grade and note and the first line's stock, batch and
// consigned reams; another line shows its own. The print choices stored before the window opened
// are read as it is first activated and are on the print page the first time it shows, after the
// query page (choices another workstation stores meanwhile are not), and one changed there leaves
// the others as read.
TEST_P(SalesWindowTest, OpeningShowsTheNewestSalesCustomerFirstLineStockAndStoredPrintChoices)
{
    c().exec(S("UPDATE 客戶資料 SET 等級 = 'A', 經驗傳承 = '先電話' WHERE 客戶代號 = 'C01'"));
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C02"));
    DocumentModel d = st::sale("銷貨", {{"P02", 2}, {"P01", 4}});
    d.header[S("銷貨日期")] = S("1131203");
    const QString newest = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("UPDATE 紙品資料 SET 批號 = 'B-9' WHERE 紙品代號 = 'P02'"));
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = 12.5 WHERE 紙品代號 = 'P02' AND 倉別 = 'A'"));
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P02', 7.5), ('C02', 'P01', 3)"));
    c().exec(S("INSERT INTO 系統報表設定 (名稱, 代碼) VALUES ('銷貨作業', '-6-111')"));
    openWindow();
    EXPECT_EQ(number(), newest);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(label("lbl客戶等級")->text(), S("A"));
    EXPECT_EQ(edit("txt交代")->text(), S("先電話"));
    EXPECT_EQ(label("lbl庫存")->text(), S("12.5"));
    EXPECT_EQ(label("lbl批號")->text(), S("B-9"));
    EXPECT_EQ(label("lbl寄庫庫存")->text(), S("7.5"));
    EXPECT_EQ(label("lbl重量")->text(), grid()->textRC(1, F::kWeight).trimmed());
    grid()->setActiveCell(2, F::kCode);
    ui::settle();
    EXPECT_EQ(label("lbl庫存")->text(), ReadSalesProduct(c(), S("P01"), S("A"), S("C01"))->text(S("目前庫存")).trimmed());
    EXPECT_EQ(label("lbl寄庫庫存")->text(), QString());   // C01 holds none of P01

    c().exec(S("UPDATE 系統報表設定 SET 代碼 = '-2-000' WHERE 名稱 = '銷貨作業'"));
    HourglassReads reads(c());
    press(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(tool("print1"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(6)"))->isChecked());
    for (const char* box : {"chk列印公司抬頭", "chk列印客戶簡稱", "chk列印業務代號"}) EXPECT_TRUE(ui::find<QCheckBox>(form, S(box))->isChecked()) << box;
    ui::clickBox(ui::find<QCheckBox>(form, S("chk選項")));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk列印業務代號")));
    // The print page reads no choice: the window read them as it opened. The box changed is
    // stored under the hourglass.
    EXPECT_EQ(reads.count(S("SELECT 代碼 FROM 系統報表設定")), 0);
    EXPECT_GE(reads.count(S("系統報表設定")), 1);
    EXPECT_EQ(reads.bare(S("系統報表設定")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(c().scalar(S("SELECT 代碼 FROM 系統報表設定 WHERE 名稱 = '銷貨作業'")).toString(), S("-6-110"));
}

// The layout remembered for a print kind is the one chosen and printed when the page opens, also
// one the page does not offer; a code past the nine layouts leaves the page's own default.
TEST_P(SalesWindowTest, ThePrintPageChoosesAndPrintsTheRememberedLayoutEvenWhenItIsNotOffered)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    const struct {
        const char *code, *toolKey;
        int chosen;
        const char* layout;
    } cases[] = {{"3", "print", 3, "rpt送貨單_出庫1_xp"},
                 {"8", "print", 8, "rpt送貨單1_xp"},
                 {"A", "print", 1, "rpt送貨單_xp"},
                 {"-1", "print1", 1, "rpt送貨單_xp"},
                 {"-5", "print1", 5, "rpt送貨單_套表2_xp"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        c().exec(S("DELETE FROM 系統報表設定"));
        c().exec(S("INSERT INTO 系統報表設定 (名稱, 代碼) VALUES ('銷貨作業', ?)"), {S(k.code)});
        openWindow();
        ui::click(tool(k.toolKey));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        EXPECT_TRUE(ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(k.chosen))->isChecked());
        ReportCapture cap;
        ui::click(button("ssc預覽列印"));
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().doc.name, S(k.layout));
        delete form.data();
    }
}

// What is pressed while the delivery notes are made (預覽列印 again, 離開) is dropped: one report, and
// the window stays open on its print page.
TEST_P(SalesWindowTest, InputQueuedWhileTheNotesAreMadeIsDropped)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        openWindow();
        ui::click(tool("print"));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        ReportCapture cap;
        k.queue(form);
        ui::click(button("ssc預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1);
        delete form.data();
        ui::settle();
    }
}

// The paper chosen on the print page is the sheet the plain notes print on, half or a third of a
// Letter sheet, upright; the pre-printed forms keep their third of a sheet whatever is chosen.
TEST_P(SalesWindowTest, ThePaperChosenIsTheSheetTheNotesPrintOn)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    ui::click(tool("print"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    ui::clickBox(ui::find<QCheckBox>(form, S("chk選項")));
    const struct {
        const char* toolKey;
        int layout, paper;
        const char* name;
        int height;
    } cases[] = {{"print", 1, 0, "rpt送貨單_xp", 7920},      {"print", 1, 1, "rpt送貨單_xp", 5280},
                 {"print", 8, 0, "rpt送貨單1_xp", 7920},     {"print", 2, 1, "rpt送貨單_出庫_xp", 5280},
                 {"print1", 0, 0, "rpt送貨單_套表_xp", 5280}};
    ReportCapture cap;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.paper));
        if (k.toolKey != std::string("print")) {
            ui::click(tool(k.toolKey));
            ui::settle();
        }
        // On its mark: the options stretch across the page.
        auto* layout = ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(k.layout));
        ui::click(layout, Qt::LeftButton, QPoint(8, layout->height() / 2));
        ASSERT_TRUE(layout->isChecked());
        if (auto* paper = ui::find<QRadioButton>(form, QStringLiteral("opt紙張大小(%1)").arg(k.paper)); paper->isVisible())
            ui::click(paper, Qt::LeftButton, QPoint(8, paper->height() / 2));
        cap.clear();
        ui::click(button("ssc預覽列印"));
        ASSERT_EQ(cap.count(), 1);
        EXPECT_EQ(cap.last().doc.name, S(k.name));
        EXPECT_EQ(cap.last().doc.paperSize(), QSizeF(12240, k.height));
        EXPECT_EQ(cap.last().doc.setup.orientation, report::Orientation::Portrait);
    }
}

// Each character of the stored choices is one choice in its place: a layout for each print kind, the
// paper, the three boxes; a code that ends early leaves the choices after it unremembered.
TEST_P(SalesWindowTest, EachStoredPrintChoiceIsReadFromItsOwnPlace)
{
    const struct {
        const char *code, *toolKey;
        int layout, paper;
        const char* boxes;   // company heading, customer name, salesman code
    } cases[] = {{"84011-", "print", 8, 0, "110"}, {"84011-", "print1", 4, 0, "110"}, {"2", "print", 2, 0, "000"},
                 {"2", "print1", 0, 0, "000"},     {"--1001", "print", 1, 1, "001"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " " + k.toolKey);
        c().exec(S("DELETE FROM 系統報表設定"));
        c().exec(S("INSERT INTO 系統報表設定 (名稱, 代碼) VALUES ('銷貨作業', ?)"), {S(k.code)});
        openWindow();
        ui::click(tool(k.toolKey));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        EXPECT_TRUE(ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(k.layout))->isChecked());
        EXPECT_TRUE(ui::find<QRadioButton>(form, QStringLiteral("opt紙張大小(%1)").arg(k.paper))->isChecked());
        QString boxes;
        for (const char* box : {"chk列印公司抬頭", "chk列印客戶簡稱", "chk列印業務代號"})
            boxes += ui::find<QCheckBox>(form, S(box))->isChecked() ? u'1' : u'0';
        EXPECT_EQ(boxes, S(k.boxes));
        delete form.data();
    }
}

// On no sale the window leaves copy and remarks off; a new sale starts with the default remarks
// trimmed (empty, and nothing said, without a default row) and the warehouses in their codes' order.
TEST_P(SalesWindowTest, ANewSaleStartsWithTheTrimmedDefaultRemarksAndTheWarehousesInCodeOrder)
{
    c().exec(S("DELETE FROM 片語資料 WHERE 類別 = '03-倉別'"));
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('03-002', '03-倉別', 'B', ''), ('03-001', '03-倉別', 'A', '')"));
    const auto remarks = [&] {
        QStringList out;
        for (int i = 1; i <= 5; ++i) out << edit(QStringLiteral("txt備註%1").arg(i).toUtf8().constData())->text();
        return out;
    };
    openWindow();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    for (const char* b : {"scmd複製", "scmd備註"}) EXPECT_FALSE(button(b)->isEnabled()) << b;
    EXPECT_FALSE(tool("複製")->isEnabled());
    rec.clear();
    press(Qt::Key_F1);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(remarks(), QStringList(5, QString()));
    QStringList warehouses;
    for (int i = 0; i < combo("cbo倉別")->count(); ++i) warehouses << combo("cbo倉別")->itemText(i);
    EXPECT_EQ(warehouses, QStringList({S("A"), S("B")}));
    delete form.data();

    c().exec(S("INSERT INTO 銷貨備註預設值 (備註1, 備註2, 備註3) VALUES ('  貨到付款  ', NULL, '謝謝')"));
    openWindow();
    HourglassReads reads(c());
    press(Qt::Key_F1);
    EXPECT_EQ(remarks(), QStringList({S("貨到付款"), QString(), S("謝謝"), QString(), QString()}));
    // Read under the hourglass.
    EXPECT_EQ(reads.count(S("FROM 銷貨備註預設值")), 1);
    EXPECT_EQ(reads.bare(S("FROM 銷貨備註預設值")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A stored choice that is no choice's character (a lower-case letter, a blank) ends the read there:
// the choices after it keep the window's own (company heading ticked, the other two not).
TEST_P(SalesWindowTest, AStoredPrintChoiceThatCannotBeReadLeavesTheChoicesAfterItAsTheyWere)
{
    for (const char* stored : {"-6-1x1", "-6-1a1", "-6-1 1"}) {
        SCOPED_TRACE(stored);
        c().exec(S("DELETE FROM 系統報表設定"));
        c().exec(S("INSERT INTO 系統報表設定 (名稱, 代碼) VALUES ('銷貨作業', ?)"), {S(stored)});
        openWindow();
        ui::click(tool("print1"));
        ui::settle();
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(6)"))->isChecked());
        EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk列印公司抬頭"))->isChecked());
        EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk列印客戶簡稱"))->isChecked());
        EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk列印業務代號"))->isChecked());
        ui::clickBox(ui::find<QCheckBox>(form, S("chk選項")));
        ui::clickBox(ui::find<QCheckBox>(form, S("chk列印客戶簡稱")));
        EXPECT_EQ(c().scalar(S("SELECT 代碼 FROM 系統報表設定 WHERE 名稱 = '銷貨作業'")).toString(), S("-6-110"));
        delete form.data();
    }
}

// The save's checks, each alone and together with the ones after it: the first of them in the
// window's order speaks, under "警告" with the exclamation icon, and the focus goes to its field.
TEST_P(SalesWindowTest, TheSavesChecksComeInTheirOrderUnderTheirOwnWords)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    struct Case {
        const char* what;
        bool add;
        std::function<void()> spoil;
        const char* text;
        const char* focus;   // "" the focus is not told
    } cases[] = {
        {"an emptied number, with a date that is no day", false,
         [&] {
             edit("txt銷貨單號")->clear();
             ui::retype(edit("txt銷貨日期"), S("1131232"));
         },
         "「銷貨單號」欄位不可為空白!", "txt銷貨單號"},
        {"no warehouse, no customer and a date that is no day", true,
         [&] {
             combo("cbo倉別")->setCurrentIndex(-1);
             ui::retype(edit("txt銷貨日期"), S("1131232"));
         },
         "[倉別] 欄位不可為空白 !", ""},
        {"no customer and a date that is no day", true, [&] { ui::retype(edit("txt銷貨日期"), S("1131232")); },
         "「客戶」欄位不可為空白!", "txt客戶代號"},
        {"a customer code typed but not taken over", true, [&] { ui::retype(edit("txt客戶代號"), S("C01")); },
         "「客戶」欄位不可為空白!", "txt客戶代號"},
        {"a date that is no day, with a month that is none", true,
         [&] {
             enterField("txt客戶代號", S("C01"));
             ui::retype(edit("txt銷貨日期"), S("1131232"));
             ui::retype(edit("txt請款年月"), S("11313"));
         },
         "「銷貨日期」日期輸入錯誤!", "txt銷貨日期"},
        {"a month that is none", true,
         [&] {
             enterField("txt客戶代號", S("C01"));
             ui::retype(edit("txt請款年月"), S("11313"));
         },
         "「請款年月」日期輸入錯誤!", "txt請款年月"},
        // A year and month alone name no day to number the sale by.
        {"a date of a year and month only", true,
         [&] {
             enterField("txt客戶代號", S("C01"));
             ui::retype(edit("txt銷貨日期"), S("11312"));
         },
         "「銷貨日期」日期輸入錯誤!", "txt銷貨日期"},
        // Last: the customer stays removed.
        {"a customer removed since it was taken over", true,
         [&] {
             enterField("txt客戶代號", S("C01"));
             c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
         },
         "「客戶」欄位不可為空白!", "txt客戶代號"},
    };
    openWindow();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.add) press(Qt::Key_F1);
        else rf()->OpenRecordForEdit(stored);
        k.spoil();
        const QString before = test::DumpDatabase(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.texts().first(), S(k.text)) << rec.texts().join(S(" | ")).toStdString();   // before any question
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        if (*k.focus) EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// A warehouse that is no warehouse phrase (here one taken out of the phrases after the window
// listed it) is refused by the save itself, in an edit after the question, under "警告" with the
// exclamation icon, and the warehouse box gets the focus.
TEST_P(SalesWindowTest, AWarehouseThatIsNoPhraseIsRefusedWithTheFocusOnIt)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    c().exec(S("DELETE FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 = 'A'"));
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "add" : "edit");
        if (add) {
            press(Qt::Key_F1);
            enterField("txt客戶代號", S("C01"));
        } else {
            rf()->OpenRecordForEdit(stored);
        }
        ASSERT_EQ(combo("cbo倉別")->currentText(), S("A"));
        ui::focus(edit("txt銷貨日期"));
        const QString before = test::DumpDatabase(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        const QStringList expected = add ? QStringList{S("「倉別」輸入錯誤!")} : QStringList{S("確定更新此筆資料?"), S("「倉別」輸入錯誤!")};
        ASSERT_EQ(rec.texts(), expected);
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == combo("cbo倉別") || combo("cbo倉別")->isAncestorOf(focused)) << (focused ? qPrintable(focused->objectName()) : "none");
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// A salesman or keying clerk whose code never resolved to a name is saved without one; Enter on a
// staff member's name takes that member over.
TEST_P(SalesWindowTest, StaffCodesWithoutTheirNamesAreSavedEmpty)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名) VALUES ('S01', '陳業務')"));
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("1"));
    ui::retype(edit("txt業務員代號"), S("X9"));       // typed, never looked up
    ui::retype(edit("txt鍵機人員代號"), S("S01"));
    save(S("資料儲存完畢!"));
    const db::Row h = c().query(S("SELECT COALESCE(業務員代號, ''), COALESCE(業務員名稱, ''), COALESCE(鍵機人員代號, ''), "
                                  "COALESCE(鍵機人員, '') FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number()}).front();
    EXPECT_EQ(QStringList({h.text(0), h.text(1), h.text(2), h.text(3)}), QStringList({QString(), QString(), QString(), QString()}));
    if (GetParam()) return;   // the wide layout hides the salesman's box: no Enter reaches it
    enterField("txt業務員代號", S("陳業務"));   // by the name
    EXPECT_EQ(edit("txt業務員代號")->text(), S("S01"));
    EXPECT_EQ(label("lbl業務員名稱")->text(), S("陳業務"));
}

// Deleting the last document empties the page: the names beside the customer, salesman and
// keying-clerk codes go with their codes, as they go with any change of them.
TEST_P(SalesWindowTest, TheLastDocumentDeletedLeavesNoNamesBehind)
{
    DocumentModel stored = st::sale("銷貨", {{"P01", 2}});
    stored.header[S("業務員代號")] = S("S01");
    stored.header[S("業務員名稱")] = S("陳業務");
    stored.header[S("鍵機人員代號")] = S("K01");
    stored.header[S("鍵機人員")] = S("林鍵機");
    SaveDocument(c(), SalesDocument(), stored);
    openWindow();
    ASSERT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    ASSERT_EQ(label("lbl業務員名稱")->text(), S("陳業務"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    for (const char* name : {"txt客戶代號", "txt業務員代號", "txt鍵機人員代號"}) EXPECT_EQ(edit(name)->text(), QString()) << name;
    for (const char* name : {"lbl客戶簡稱", "lbl客戶等級", "lbl業務員名稱", "lbl鍵機人員"}) EXPECT_EQ(label(name)->text(), QString()) << name;
}

// The copy's number comes from the date shown: a stored date the save would refuse (the date box
// is locked on a stored sale) is refused first, with the save's own message, and no number is
// proposed.
TEST_P(SalesWindowTest, ACopyOfADocumentWithoutARealSalesDateIsRefusedBeforeItsDialog)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    const int documents = count("銷貨資料");
    for (const char* date : {"", "1131345", "11312"}) {
        SCOPED_TRACE(date);
        c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = ? WHERE 銷貨單號 = ?"), {S(date), stored});
        openWindow();
        ASSERT_EQ(number(), stored);
        bool dialog = false;
        ui::whenModal([&dialog](QWidget* m) {
            dialog = true;
            ui::click(ui::find<QPushButton>(m, S("scmd取消")));
        });
        rec.clear();
        ui::click(button("scmd複製"));
        ui::settle();
        ui::dropPendingModals();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(rec.texts(), QStringList{S("「銷貨日期」日期輸入錯誤!")});
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(form->focusWidget(), edit("txt銷貨日期"));
        EXPECT_EQ(count("銷貨資料"), documents);
        delete form.data();
    }
}

// 複製 copies the document as the window shows it: an edit not saved yet goes into the copy, the
// stored document stays as stored.
TEST_P(SalesWindowTest, ACopyTakesWhatTheWindowShows)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}, {"P02", 2}}));
    openWindow();
    ASSERT_EQ(number(), stored);
    typeCell(1, F::kReams, S("7"));
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kCode);
    ui::click(button("cmd刪除"));
    ui::retype(edit("txt下單號碼"), S("PO-77"));
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd複製"))); });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    const QString copy = number();
    ASSERT_NE(copy, stored);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 銷貨單號 = ?", {copy}), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨明細 WHERE 銷貨單號 = ?", {copy}), 7);
    EXPECT_EQ(c().scalar(S("SELECT 下單號碼 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {copy}).toString(), S("PO-77"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 銷貨單號 = ?", {stored}), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(令數) FROM 銷貨明細 WHERE 銷貨單號 = ?", {stored}), 6);
    expectInStep("copy of the shown document");
}

// The copy dialog proposes the next number of the shown document's date; kept, that number is the
// copy's, under the date the dialog gives, on which every line leaves its warehouses, a split one's
// too.
TEST_P(SalesWindowTest, TheCopyProposesTheNextNumberOfTheShownDocumentsDate)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 4}});
    d.header[S("銷貨日期")] = S("1131115");
    st::split(*d.line(d.lines().front().number), {{"A", 1}, {"B", 3}});
    const QString stored = SaveDocument(c(), SalesDocument(), d);
    ASSERT_EQ(stored, S("1131115001"));
    openWindow();
    ASSERT_EQ(number(), stored);
    QString proposed, date;
    ui::whenModal([&](QWidget* w) {
        proposed = ui::find<QLineEdit>(w, S("txt代號"))->text();
        date = ui::find<QLineEdit>(w, S("txt日期"))->text();
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(proposed, S("1131115002"));
    EXPECT_EQ(date, st::kDate);
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(number(), S("1131115002"));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨日期 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number()}).toString(), st::kDate);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 日期 = ?"), {number(), st::kDate}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number()}).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 日期 = '1131115'"), {stored}).toInt(), 2);
    expectInStep("copy of a split sale");
    // The copy shown, dated today, is copied in turn; another workstation takes the proposal while
    // the dialog is open: the copy takes the next number of that date.
    ui::whenModal([&](QWidget* w) {
        proposed = ui::find<QLineEdit>(w, S("txt代號"))->text();
        SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(proposed, st::kDate + S("001"));
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(number(), st::kDate + S("002"));
}

// A new document under a number another document holds: refused as a save, nothing stored, the
// entries and the number stay, so that the next save is refused the same way.
TEST_P(SalesWindowTest, ANewDocumentUnderATakenNumberIsRefusedAndKeepsItsEntries)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    ui::retype(edit("txt銷貨單號"), stored);
    const QString dump = test::DumpDatabase(c());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        save(S("銷貨單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(number(), stored);
        EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    }
}

// A taken number typed in lower case or with blanks around it is that number: refused as above,
// nothing stored, the window still adding.
TEST_P(SalesWindowTest, ATakenNumberTypedInLowerCaseOrWithBlanksIsRefused)
{
    DocumentModel typed = st::sale("銷貨", {{"P01", 4}});
    typed.header[S("銷貨單號")] = S("AB1");
    SaveDocument(c(), SalesDocument(), typed);
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    const QString dump = test::DumpDatabase(c());
    for (const char* number : {"ab1", " AB1 ", "aB1  "}) {
        SCOPED_TRACE(number);
        ui::retype(edit("txt銷貨單號"), S(number));
        save(S("銷貨單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

// A copy is saved from a shown document: refused, it is reported as an update, and the shown
// document stays in edit mode as it was.
TEST_P(SalesWindowTest, ACopyUnderATakenNumberIsRefusedAsAnUpdate)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    ASSERT_EQ(number(), stored);
    const int documents = count("銷貨資料");
    ui::whenModal([&](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt代號")), stored);
        ui::click(ui::find<QPushButton>(w, S("scmd複製")));
    });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("銷貨單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("銷貨資料"), documents);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), stored);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Copy and remarks go on with a document opened by its number, before it is shown: a listed
// document removed meanwhile at another workstation leaves them on, with the inputs locked.
TEST_P(SalesWindowTest, CopyAndRemarksStayOnWhenAnOpenedDocumentCannotBeShown)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    press(Qt::Key_F1);
    ASSERT_FALSE(button("scmd複製")->isEnabled());
    ui::click(tool("search"));
    ui::settle();
    ASSERT_EQ(listedKeys(), QStringList{stored});
    c().exec(S("DELETE FROM 銷貨明細 WHERE 銷貨單號 = ?"), {stored});
    c().exec(S("DELETE FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored});
    rec.clear();
    ui::click(button("scmd看此資料"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依銷貨單號顯示資料發生錯誤!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    for (const char* name : {"scmd複製", "scmd備註"}) EXPECT_TRUE(button(name)->isEnabled()) << name;
    for (const char* key : {"複製", "備註"}) EXPECT_TRUE(tool(key)->isEnabled()) << key;
    EXPECT_TRUE(tool("del")->isEnabled());
}

// A shown sale whose facts cannot be read is not shown half: the inputs lock and the display failure
// is reported under "錯誤", as for a document that cannot be read.
TEST_P(SalesWindowTest, ASaleWhoseFactsCannotBeReadIsReportedAsNotShown)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    c().exec(S("ALTER TABLE 寄庫客戶庫存明細 RENAME TO 寄庫客戶庫存明細_別處"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依銷貨單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_TRUE(IsLocked(ui::find<QLineEdit>(form, S("txt客戶代號"))));
}

// A shown sale deleted at another workstation meanwhile is not shown again, and nothing of it stays:
// neither its customer's name, grade and memo, nor the first line's stock, nor its purchase.
TEST_P(SalesWindowTest, ASaleGoneMeanwhileLeavesNothingOfItShown)
{
    c().exec(S("UPDATE 客戶資料 SET 等級 = 'A', 經驗傳承 = '先電話' WHERE 客戶代號 = 'C01'"));
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 銷貨單號) VALUES ('1131202501', '1131202', ?)"), {stored});
    openWindow();
    ASSERT_EQ(number(), stored);
    ASSERT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    ASSERT_TRUE(ui::find<QWidget>(form, S("pic採購單號"))->isVisible());
    ASSERT_TRUE(ui::find<QWidget>(form, S("picMEMO"))->isVisible());
    ASSERT_FALSE(label("lbl庫存")->text().isEmpty());
    c().exec(S("DELETE FROM 銷貨明細 WHERE 銷貨單號 = ?"), {stored});
    c().exec(S("DELETE FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored});
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依銷貨單號顯示資料發生錯誤!"));
    for (const char* name : {"lbl客戶簡稱", "lbl客戶等級", "lbl業務員名稱", "lbl鍵機人員", "lbl庫存", "lbl批號", "lbl重量"})
        EXPECT_EQ(label(name)->text(), QString()) << name;
    for (const char* name : {"txt交代", "txt已收金額", "txt採購單號"}) EXPECT_EQ(edit(name)->text(), QString()) << name;
    for (const char* name : {"picMEMO", "pic採購單號", "pic原銷貨單號"})
        EXPECT_FALSE(ui::find<QWidget>(form, S(name))->isVisible()) << name;
    EXPECT_FALSE(button("scmd轉採購")->isEnabled());
}

// The batch pricing lists a line as not yet priced by its mark: a sale keyed here and a copy of
// it carry the mark "N" on every line, a line added in an edit too, while a line the batch
// pricing marked "Y" keeps its mark through the edit.
TEST_P(SalesWindowTest, KeyedAndCopiedLinesAreLeftForTheBatchPricing)
{
    const auto marks = [&](const QString& sale) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 批價 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"), {sale})) out << r.text(0);
        return out;
    };
    const auto unpriced = [&] {
        QStringList out;
        for (const QStringList& row : ReadBatchPricingLines(c(), BatchPricingFilter{st::kDate, st::kDate, QString(), false, st::kDate}))
            out << row[0];
        return out;
    };
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    save(S("資料儲存完畢!"));
    const QString sale = number();
    EXPECT_EQ(marks(sale), QStringList{S("N")});
    EXPECT_EQ(unpriced(), QStringList{sale});

    c().exec(S("UPDATE 銷貨明細 SET 批價 = 'Y' WHERE 銷貨單號 = ?"), {sale});   // priced by the batch pricing
    ui::click(tool("reload"));
    ui::settle();
    typeCell(2, F::kCode, S("P03"));
    typeCell(2, F::kSheets, S("100"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(marks(sale), (QStringList{S("Y"), S("N")}));

    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd複製"))); });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    ASSERT_EQ(rec.lastText(), S("資料複製完畢!"));
    const QString copy = number();
    ASSERT_NE(copy, sale);
    EXPECT_EQ(marks(copy), (QStringList{S("N"), S("N")}));
    EXPECT_EQ(unpriced(), (QStringList{sale, copy, copy}));
}

// What a clerk types into the line grid: each column's byte limit with its own message (reams and
// sheets cut after their pattern, their stock-item copies and the packing then left alone), the
// brand not typed at all.
TEST_P(SalesWindowTest, TheGridCutsEachColumnWithItsOwnWords)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    const QString packing = grid()->textRC(1, F::kPacking);
    const struct {
        int col;
        QString typed, kept;
        const char* message;
    } cases[] = {{F::kReams, S("12345678901"), S("1234567890"), "最多只可輸入10個字!"},
                 {F::kSheets, S("12345678901"), S("1234567890"), "最多只可輸入10個字!"},
                 {F::kName, S("ABCDEFGHIJK"), S("道林紙ABCDEFGHIJ"), "最多只可輸入16個字!"},   // typed on after the name
                 {F::kPacking, S("123456789012345678901"), S("12345678901234567890"), "最多只可輸入20個字!"},
                 {F::kRemark, QString(51, QLatin1Char('r')), QString(50, QLatin1Char('r')), "最多只可輸入50個字!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        rec.clear();
        typeCell(1, k.col, k.typed);
        EXPECT_EQ(grid()->textRC(1, k.col), k.kept);
        EXPECT_EQ(rec.lastText(), S(k.message));
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    }
    EXPECT_EQ(grid()->textRC(1, F::kReams1), QString());   // the over-long counts were not copied
    EXPECT_EQ(grid()->textRC(1, F::kSheets1), QString());
    rec.clear();
    typeCell(1, F::kBrand, S("XYZ"));
    EXPECT_EQ(grid()->textRC(1, F::kBrand), S("正隆"));
    // Within its limit a count takes its pattern and its copy, and the packing follows.
    typeCell(1, F::kSheets, S("12.5"));
    EXPECT_EQ(grid()->textRC(1, F::kSheets), S("12.500"));
    EXPECT_EQ(grid()->textRC(1, F::kSheets1), S("12.500"));
    EXPECT_NE(grid()->textRC(1, F::kPacking), packing);
    EXPECT_EQ(rec.texts(), QStringList());
    // The limit is the typed text's: eight digits pass and take their three decimals.
    typeCell(1, F::kSheets, S("12345678"));
    EXPECT_EQ(grid()->textRC(1, F::kSheets), S("12345678.000"));
    EXPECT_EQ(grid()->textRC(1, F::kSheets1), S("12345678.000"));
    EXPECT_EQ(rec.texts(), QStringList());
    // A value taken in the first free row makes it a line, and the delete-line button goes on there.
    ASSERT_EQ(grid()->lineCount(), 1);
    typeCell(2, F::kRemark, S("x"));
    EXPECT_EQ(grid()->lineCount(), 2);
    grid()->setActiveCell(2, F::kRemark);
    ui::settle();
    EXPECT_TRUE(button("cmd刪除")->isEnabled());
}

// The name, the packing and the remark are texts: written in digits they stay at the left, where
// the counts keep to the right.
TEST_P(SalesWindowTest, FiguresTypedIntoTheTextColumnsStayAtTheLeft)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    const auto side = [this](int col) {
        return grid()->model()->index(0, col - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    const struct {
        int col;
        const char* typed;
        Qt::Alignment side;
    } cases[] = {{F::kName, "123", Qt::AlignLeft},
                 {F::kPacking, "500", Qt::AlignLeft},
                 {F::kRemark, "88", Qt::AlignLeft},
                 {F::kReams, "2", Qt::AlignRight}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        retypeCell(1, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, k.col).toInt(), QString::fromUtf8(k.typed).toInt());
        EXPECT_EQ(side(k.col), k.side);
    }
}

// A line counted in sheets weighs its sheets / 500 reams; the document's tons, which dispatch
// charges freight on, add them up.
TEST_P(SalesWindowTest, ALineInSheetsWeighsItsSheetsInReams)
{
    c().exec(S("UPDATE 紙品資料 SET 重量 = 0.043"));
    startSale();
    typeCell(1, F::kCode, S("P03"));
    typeCell(1, F::kSheets, S("500"));
    typeCell(2, F::kCode, S("P01"));
    typeCell(2, F::kReams, S("2"));
    typeCell(2, F::kSheets, S("250"));
    EXPECT_EQ(grid()->textRC(1, F::kTons), S("0.043"));
    EXPECT_EQ(grid()->textRC(2, F::kTons), S("0.1075"));
    EXPECT_EQ(edit("txt總噸數")->text(), S("0.1505"));
    save(S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 總噸數 FROM 銷貨資料 WHERE 銷貨單號 = ?", {number()}), 0.1505);
    EXPECT_DOUBLE_EQ(scalar("SELECT 噸數 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 紙品代號 = 'P03'", {number()}), 0.043);
}

// Line amounts whose decimal value is half-way but whose binary product lies just below it (0.5
// ream at 2.01 is 1.00499999999999989, 50 reams at 1.13 are 56.499999999999993) round away from
// zero: the sale's 小計 to cents on the sheet and as saved, its priced line to whole units with its
// tax and total.
TEST_P(SalesWindowTest, HalfWayLineAmountsRoundAsTheirDecimalsDo)
{
    c().exec(S("DELETE FROM 客戶牌價明細_令"));   // the priced lines take the sale's own prices
    startSale();
    const struct {
        const char *reams, *sheets, *price;
        const char *count, *amount, *priced;
    } lines[] = {
        {"", "250", "2.01", "0.5", "1.01", "1 0 1"},
        {"50", "", "1.13", "50", "56.5", "57 3 60"},          // tax 2.85, total 59.85
        {"1", "1", "1250", "1.002", "1252.5", "1253 63 1316"},  // tax 62.65, total 1315.65
    };
    int row = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.price);
        typeCell(++row, F::kCode, S("P01"));
        if (*l.reams) typeCell(row, F::kReams, S(l.reams));
        if (*l.sheets) typeCell(row, F::kSheets, S(l.sheets));
        typeCell(row, F::kPrice, S(l.price));
        EXPECT_EQ(grid()->textRC(row, F::kCount), S(l.count));
        EXPECT_EQ(grid()->textRC(row, F::kAmount), S(l.amount));
    }
    save(S("資料儲存完畢!"));
    QStringList stored, priced;
    for (const db::Row& r : c().query(S("SELECT 令數, 小計 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"), {number()}))
        stored << r.text(0) + S(" ") + r.text(1);
    for (const db::Row& r : c().query(S("SELECT 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? ORDER BY 銷貨序"), {number()}))
        priced << r.text(0) + S(" ") + r.text(1) + S(" ") + r.text(2);
    QStringList expectedStored, expectedPriced;
    for (const auto& l : lines) {
        expectedStored << S(l.count) + S(" ") + S(l.amount);
        expectedPriced << S(l.priced);
    }
    EXPECT_EQ(stored, expectedStored);
    EXPECT_EQ(priced, expectedPriced);
}

// Every 令 or 張 taken writes the packing as whole bundles and the sheets left over, from the
// line's sheets per bundle; a line without a bundle size gets 0束0張 over whatever was typed, and
// an entry cut to its ten characters leaves the stock item's copy and the packing as they were.
TEST_P(SalesWindowTest, TheReamsAndSheetsTypedWriteThePackingInWholeBundles)
{
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 250 ELSE 0 END"));
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(2, F::kCode, S("P01"));
    typeCell(3, F::kCode, S("P03"));
    typeCell(3, F::kPacking, S("BOX"));
    const struct Case {
        int row, col;
        const char* typed;
        const char *reams, *reams1, *sheets, *packing, *message;
    } cases[] = {
        {1, F::kSheets, "250", "", "", "250.000", "1束0張", ""},
        {1, F::kReams, "2", "2", "2", "250.000", "5束0張", ""},
        {1, F::kSheets, "100", "2", "2", "100.000", "4束100張", ""},
        {2, F::kReams, "-2", "-2", "-2", "", "-4束0張", ""},
        {3, F::kSheets, "300", "", "", "300.000", "0束0張", ""},
        {1, F::kReams, "12345678901", "1234567890", "2", "100.000", "4束100張", "最多只可輸入10個字!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + k.typed);
        rec.clear();
        typeCell(k.row, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(k.row, F::kReams), S(k.reams));
        EXPECT_EQ(grid()->textRC(k.row, F::kReams1), S(k.reams1));
        EXPECT_EQ(grid()->textRC(k.row, F::kSheets), S(k.sheets));
        EXPECT_EQ(grid()->textRC(k.row, F::kPacking), S(k.packing));
        EXPECT_EQ(rec.lastText(), S(k.message));
    }
}

// The line panel and the line's sheets per bundle are the product sold, whatever stock item the
// line takes: the bundle size a move onto the line writes is saved with it.
TEST_P(SalesWindowTest, TheLinePanelShowsTheProductSoldWhateverItsStockItem)
{
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 250 WHEN 'P02' THEN 100 ELSE 0 END"));
    DocumentModel d = st::sale("銷貨", {{"P01", 2}, {"P03", 1}});
    d.line(1)->values[S("紙品代號1")] = S("P02");
    d.line(1)->values[S("紙品名稱1")] = S("銅版紙");
    const QString stored = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("DELETE FROM 紙品倉別"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P01', 'A', 7), ('P02', 'A', 3)"));
    openWindow();
    ASSERT_EQ(number(), stored);
    EXPECT_EQ(label("lbl庫存")->text(), S("7"));   // the first line as shown
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kName);
    grid()->setActiveCell(1, F::kName);
    ui::settle();
    EXPECT_EQ(label("lbl庫存")->text(), S("7"));
    EXPECT_EQ(grid()->textRC(1, F::kBundle), S("250"));
    save(S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 每束張數 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = 1", {stored}), 250);
}

// The current line's panel holds the captions and the figures of the line, in both layouts.
TEST_P(SalesWindowTest, TheLinePanelHoldsItsCaptionsAndFigures)
{
    openWindow();
    QWidget* panel = form->findChild<QWidget*>(S("pic訊息視窗"));
    ASSERT_TRUE(panel);
    for (const char* name : {"lbl重量", "lbl庫存", "lbl批號", "lbl已批價", "lbl寄庫庫存"}) EXPECT_EQ(label(name)->parentWidget(), panel) << name;
    QStringList captions;
    for (QLabel* l : panel->findChildren<QLabel*>()) captions << l->text();
    for (const char* caption : {"批價:", "重量:", "庫存:", "寄庫庫存:"}) EXPECT_TRUE(captions.contains(S(caption))) << caption;
    EXPECT_EQ(label("lbl批號")->isHidden(), GetParam());   // the wide layout keeps the batch off screen
}

// A cell below an empty row leaves the panel as it was; the first free row empties it.
TEST_P(SalesWindowTest, TheLinePanelKeepsItsLineBelowAGap)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 2}});
    d.line(1)->values[S("重量")] = 0.03;
    const QString stored = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("DELETE FROM 紙品倉別"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P01', 'A', 7)"));
    openWindow();
    ASSERT_EQ(number(), stored);
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kName);
    ui::settle();
    ASSERT_EQ(label("lbl重量")->text(), S("0.03"));
    grid()->setActiveCell(4, F::kName);
    ui::settle();
    EXPECT_EQ(label("lbl重量")->text(), S("0.03"));
    EXPECT_EQ(label("lbl庫存")->text(), S("7"));
    EXPECT_EQ(label("lbl已批價")->text(), S("N"));
    EXPECT_FALSE(button("cmd刪除")->isEnabled());
    grid()->setActiveCell(2, F::kName);
    ui::settle();
    for (const char* name : {"lbl重量", "lbl庫存", "lbl已批價"}) EXPECT_EQ(label(name)->text(), QString()) << name;
}

// A line whose product has left the product master: the panel shows no stock of it (nor of the line
// before) and the line's sheets per bundle become 0.
TEST_P(SalesWindowTest, ALineOfAProductNoLongerKeptShowsNoStockAndNoBundle)
{
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 250 WHEN 'P03' THEN 100 ELSE 0 END"));
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P03", 0, 300}}));
    c().exec(S("DELETE FROM 紙品倉別"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P01', 'A', 7), ('P03', 'A', 3)"));
    c().exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P03'"));
    openWindow();
    ASSERT_EQ(number(), stored);
    ASSERT_EQ(label("lbl庫存")->text(), S("7"));
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kName);
    ui::settle();
    EXPECT_EQ(label("lbl庫存")->text(), QString());
    EXPECT_EQ(label("lbl批號")->text(), QString());
    EXPECT_EQ(label("lbl寄庫庫存")->text(), QString());
    EXPECT_EQ(grid()->textRC(2, F::kBundle), S("0"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
}

// A line's product that cannot be read when the clerk moves onto the line is reported under the
// product read's title; the panel shows nothing of the line before and the line keeps its sheets
// per bundle.
TEST_P(SalesWindowTest, AProductThatCannotBeReadOnAMoveIsReported)
{
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 250 WHEN 'P02' THEN 100 ELSE 0 END"));
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P02", 1}}));
    c().exec(S("DELETE FROM 紙品倉別"));
    c().exec(S("INSERT INTO 紙品倉別 (紙品代號, 倉別, 庫存數量) VALUES ('P01', 'A', 7), ('P02', 'A', 3)"));
    openWindow();
    ASSERT_EQ(number(), stored);
    ASSERT_EQ(label("lbl庫存")->text(), S("7"));
    const QString bundle = grid()->textRC(2, F::kBundle);
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kName);
    ui::settle();
    c().execScript(S("ALTER TABLE 寄庫客戶庫存明細 RENAME TO 寄庫客戶庫存明細_gone"));
    rec.clear();
    QTest::keyClick(grid(), Qt::Key_Down);
    ui::settle();
    c().execScript(S("ALTER TABLE 寄庫客戶庫存明細_gone RENAME TO 寄庫客戶庫存明細"));
    ASSERT_EQ(grid()->activeRow(), 2);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("依紙品代號取得紙品資料錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(label("lbl庫存")->text().isEmpty());
    EXPECT_EQ(grid()->textRC(2, F::kBundle), bundle);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Read again, the line shows its product; each move reads it under the hourglass.
    rec.clear();
    HourglassReads reads(c());
    QTest::keyClick(grid(), Qt::Key_Up);
    QTest::keyClick(grid(), Qt::Key_Down);
    ui::settle();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(label("lbl庫存")->text(), S("3"));
    EXPECT_EQ(reads.count(S("每束張數")), 2);
    EXPECT_EQ(reads.bare(S("每束張數")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A stored document shown, reloaded or moved to puts the cursor on its first line's product, which
// the line keeps: the product lookup stays off there until a new line is reached.
TEST_P(SalesWindowTest, AStoredDocumentShownLeavesTheProductLookupOff)
{
    startLineAtPacking();
    save(S("資料儲存完畢!"));
    for (const char* key : {"edit", "reload", "first"}) {
        SCOPED_TRACE(key);
        ui::click(tool(key));
        ui::settle();
        ASSERT_EQ(grid()->lineCount(), 1);
        ASSERT_EQ(grid()->activeRow(), 1);
        ASSERT_EQ(grid()->activeCol(), F::kCode);
        EXPECT_FALSE(button("cmd輔助")->isEnabled());
    }
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kCode);
    ui::settle();
    EXPECT_TRUE(button("cmd輔助")->isEnabled()) << "a new line";
}

// The lookup button is F9 in the active cell: the product lookup in the product column of a new
// line (not of a stored one, where it is off), the packing phrases in the packing column, whose
// choice moves the cursor on; on a stored line only the wide layout looks up packing.
TEST_P(SalesWindowTest, TheLookupButtonIsF9InTheProductAndPackingColumns)
{
    startLineAtPacking();
    ASSERT_TRUE(button("cmd輔助")->isEnabled());
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("04-001"), S("捆裝")});
    });
    ui::click(button("cmd輔助"));
    ui::settle();
    EXPECT_EQ(asked, S("04-包裝方式"));
    EXPECT_EQ(grid()->textRC(1, F::kPacking), S("捆裝"));
    EXPECT_EQ(grid()->activeCol(), F::kPacking + 1);
    save(S("資料儲存完畢!"));
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kName);
    grid()->setActiveCell(1, F::kCode);
    ui::settle();
    EXPECT_FALSE(button("cmd輔助")->isEnabled());   // a stored line keeps its product
    grid()->setActiveCell(1, F::kPacking);
    ui::settle();
    EXPECT_TRUE(button("cmd輔助")->isEnabled());
    bool opened = false;
    ui::whenModal(
        [&](QWidget* w) {
            opened = true;
            test::answerLookup(w, {S("04-002"), S("散裝")});
        },
        2000);
    ui::click(button("cmd輔助"));
    ui::settle();
    ui::dropPendingModals();
    EXPECT_EQ(opened, GetParam());
    EXPECT_EQ(grid()->textRC(1, F::kPacking), GetParam() ? S("散裝") : S("捆裝"));
}

// F9 and the lookup button in the product column of a new line search with the cell's code; the
// product chosen takes the line and the cursor goes to its quantity.
TEST_P(SalesWindowTest, TheProductLookupSearchesWithTheCodeInTheCell)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "查紙品" : "F9");
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, F::kCode);
        ui::settle();
        QString asked = S("(not opened)");
        ui::whenModal([&](QWidget* w) {
            asked = test::lookupKey(w);
            test::answerLookup(w, {S("P03")});
        });
        if (byButton) ui::click(button("cmd輔助"));
        else press(Qt::Key_F9);
        ui::settle();
        EXPECT_EQ(asked, S("P01"));
        EXPECT_EQ(grid()->textRC(1, F::kCode), S("P03"));
        EXPECT_EQ(grid()->activeCol(), F::kSheets);   // a sheet product: on to 張
        retypeCell(1, F::kCode, S("P01"));
    }
    // F9 or 查紙品 while a code is being typed on a new line searches once, with what was typed so far.
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "查紙品 while typing" : "F9 while typing");
        const int row = byButton ? 3 : 2;
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, F::kCode);
        QTest::keyClicks(QApplication::focusWidget(), S("P0"));
        ASSERT_TRUE(grid()->isEditing());
        QStringList asked;
        ui::whenModal([&](QWidget* w) {
            asked << test::lookupKey(w);
            test::answerLookup(w, {S("P02")});
        });
        ui::whenModal([&](QWidget* w) {
            asked << test::lookupKey(w);
            test::answerLookup(w, {S("P02")});
        }, 1000);
        if (byButton) ui::click(button("cmd輔助"));
        else press(Qt::Key_F9);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(asked, QStringList{S("P0")});
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->textRC(row, F::kCode), S("P02"));
        EXPECT_EQ(grid()->activeCol(), F::kReams);   // priced by the pound, counted in reams
        EXPECT_EQ(grid()->lineCount(), row);
    }
}

// A code typed on a new line whose product cannot be read is reported, then looked up as a code
// that matches no product: the lookup opens with the typed code and its choice takes the line.
TEST_P(SalesWindowTest, ACodeWhoseProductCannotBeReadIsReportedThenLookedUp)
{
    startSale();
    c().execScript(S("ALTER TABLE 寄庫客戶庫存明細 RENAME TO 寄庫客戶庫存明細_別處"));
    rec.clear();
    QString asked = S("(not opened)");
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        c().execScript(S("ALTER TABLE 寄庫客戶庫存明細_別處 RENAME TO 寄庫客戶庫存明細"));
        test::answerLookup(w, {S("P03")});
    }, 2000);
    typeCell(1, F::kCode, S("P01"));
    ui::dropPendingModals();
    if (asked == S("(not opened)")) c().execScript(S("ALTER TABLE 寄庫客戶庫存明細_別處 RENAME TO 寄庫客戶庫存明細"));
    ASSERT_GE(rec.count(), 1);
    EXPECT_EQ(rec.all().front().title, S("依紙品代號取得紙品資料錯誤"));
    EXPECT_EQ(rec.all().front().icon, msg::Icon::Critical);
    EXPECT_EQ(asked, S("P01"));
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P03"));
    EXPECT_EQ(grid()->textRC(1, F::kName), S("牛皮紙"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A code typed in small letters is the product's; part of a code opens the lookup on what was typed
// and the product chosen takes both code columns, a pound-priced one in reams. A product entered on
// the first free row counts a line, one entered again on a line does not; F9 below a gap opens nothing.
TEST_P(SalesWindowTest, ATypedCodeTakesItsProductAndPartOfOneOpensTheLookup)
{
    startSale();
    bool opened = false;
    test::closeNextLookup(opened);
    typeCell(1, F::kCode, S("p01"));
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_EQ(grid()->lineCount(), 1);

    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("P02")});
    });
    typeCell(2, F::kCode, S("P0"));
    EXPECT_EQ(asked, S("P0"));
    QStringList line;
    for (int col : {int(F::kCode), int(F::kCode1), int(F::kUnit), int(F::kUnit1), int(F::kPricingUnit)}) line << grid()->textRC(2, col);
    EXPECT_EQ(line, QStringList({S("P02"), S("P02"), S("令"), S("令"), S("磅")}));
    EXPECT_EQ(grid()->lineCount(), 2);
    retypeCell(1, F::kCode, S("P03"));
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P03"));
    EXPECT_EQ(grid()->lineCount(), 2);

    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(4, F::kCode);
    ui::settle();
    test::closeNextLookup(opened);
    press(Qt::Key_F9);
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(grid()->lineCount(), 2);
}

// A product code typed past 17 bytes is cut to 17 with its message and refused: no product is
// looked up, no line is counted, and the cut code stays in the cell being edited.
TEST_P(SalesWindowTest, AProductCodeTypedPastSeventeenBytesIsCutAndRefused)
{
    startSale();
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, F::kCode);
    bool looked = false;
    test::closeNextLookup(looked);
    rec.clear();
    QTest::keyClicks(QApplication::focusWidget(), S("ABCDEFGHIJKLMNOPQR"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入17個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    ASSERT_TRUE(grid()->editor());
    EXPECT_EQ(grid()->editor()->text(), S("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(grid()->lineCount(), 0);
    grid()->cancelEdit();
}

// Where the cursor goes when an entry in the line grid ends: the key that ended it moves it on from
// the cell as the grid does everywhere (Enter and Tab to the next column, the arrows a row), the
// handler placing nothing; a code that finds no product and is left in the lookup without a choice
// is refused without a word, the cursor staying in the cell being typed and the line untouched.
TEST_P(SalesWindowTest, AnEntryEndedInTheLineGridMovesOnByItsKey)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(2, F::kCode, S("P01"));
    const struct Case {
        int row, col;
        const char* typed;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {
        {1, F::kCode, "P01", Qt::Key_Return, 1, F::kName},
        {1, F::kCode, "P01", Qt::Key_Tab, 1, F::kName},
        {1, F::kCode, "P01", Qt::Key_Down, 2, F::kCode},
        {2, F::kName, "A", Qt::Key_Return, 2, F::kBrand},
        {2, F::kName, "A", Qt::Key_Up, 1, F::kName},
        {1, F::kReams, "2", Qt::Key_Return, 1, F::kSheets},
        {1, F::kReams, "2", Qt::Key_Down, 2, F::kReams},
        {1, F::kSheets, "100", Qt::Key_Tab, 1, F::kPacking},   // past the hidden amount columns
        {2, F::kSheets, "100", Qt::Key_Up, 1, F::kSheets},
        {1, F::kPacking, "BOX", Qt::Key_Return, 1, F::kDai},
        {1, F::kRemark, "x", Qt::Key_Down, 2, F::kRemark},
        {3, F::kCode, "P01", Qt::Key_Return, 3, F::kName},   // the first free row: a new line
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + std::to_string(k.col) + " " + k.typed + " " + std::to_string(k.key));
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(k.row, k.col);
        ui::settle();
        rec.clear();
        test::typeOverCell(S(k.typed), k.key);
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(k.toRow, k.toCol));
        EXPECT_EQ(rec.texts(), QStringList());
    }
    EXPECT_EQ(grid()->lineCount(), 3);

    // A code that is no product, the lookup left without a choice.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        SCOPED_TRACE(std::to_string(key));
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(4, F::kCode);
        ui::settle();
        rec.clear();
        EXPECT_TRUE(test::typeCodeLeftInTheLookup(S("ZZ"), key));
        EXPECT_EQ(rec.texts(), QStringList());
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(4, int(F::kCode)));
        ASSERT_TRUE(grid()->isEditing());
        EXPECT_EQ(grid()->editor()->text(), S("ZZ"));
        EXPECT_EQ(grid()->lineCount(), 3);
        grid()->cancelEdit();
        ui::settle();
        EXPECT_EQ(grid()->textRC(4, F::kCode), QString());
        EXPECT_EQ(grid()->textRC(4, F::kName), QString());
    }
}
// A ship-to party's delivery address longer than the box comes in and is saved whole; typing into
// the box is still held to its length.
TEST_P(SalesWindowTest, ALongDeliveryAddressIsTakenAndSavedWhole)
{
    const QString address = QString(S("新北市倉庫路")).repeated(15);   // 90 characters
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 電話1, 通訊地址, 送貨地址1) VALUES "
               "('T01', '丙倉庫', 0, 1, '02-1111', '台北市一路', ?)"),
             {address});
    startSale();
    enterField("txt廠商簡稱", S("丙倉庫"));
    EXPECT_EQ(edit("txt送貨地址")->text(), address);
    ui::focus(edit("txt送貨地址"));
    edit("txt送貨地址")->end(false);
    QTest::keyClicks(edit("txt送貨地址"), S("X"));
    EXPECT_EQ(edit("txt送貨地址")->text(), address) << "typing past the box's length is held";
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    save(S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 送貨地址 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number()}).toString(), address);
}

// The ship-to party by Enter: a party that may receive goods, with its delivery address and phone;
// a buyer only is not found, and the lookup left without a choice empties the ship-to fields. The
// ship-to button takes the same.
TEST_P(SalesWindowTest, TheShipToPartyComesWithItsDeliveryAddressAndPhone)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 電話1, 通訊地址, 送貨地址1) VALUES "
               "('T01', '丙倉庫', 0, 1, '02-1111', '台北市一路', '新北市倉庫路'), ('T02', '丁書局', 1, 0, '02-2222', '', '')"));
    startSale();
    enterField("txt廠商簡稱", S("丙倉庫"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("T01")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(edit("txt送貨地址")->text(), S("新北市倉庫路"));
    EXPECT_EQ(edit("txt送貨電話")->text(), S("02-1111"));
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    enterField("txt廠商簡稱", S("丁書局"));
    for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) EXPECT_EQ(edit(box)->text(), QString()) << box;
    ui::whenModal([](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        list->setFocus();
        for (int r = 1; r <= list->dataRows(); ++r)
            if (list->textMatrix(r, 0).trimmed() == S("T01")) list->setRow(r);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ui::click(button("scmd廠商代號"));
    ui::settle();
    EXPECT_EQ(edit("txt廠商代號")->text(), S("T01"));
    EXPECT_EQ(edit("txt送貨地址")->text(), S("新北市倉庫路"));
    EXPECT_EQ(edit("txt送貨電話")->text(), S("02-1111"));
    // Typed letters come in upper case: a code typed small finds its party.
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); }, 2000);
    enterField("txt廠商簡稱", S("t01"));
    ui::dropPendingModals();
    EXPECT_EQ(edit("txt廠商代號")->text(), S("T01"));
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("丙倉庫"));
}

// The ship-to proposed from the buyer follows the buyer when the clerk takes another one, also when
// the customer is left without a choice; a ship-to party chosen for the sale stays.
TEST_P(SalesWindowTest, TheProposedShipToFollowsTheBuyerAChosenOneStays)
{
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '02-2222', 通訊地址 = '台中市二路' WHERE 客戶代號 = 'C02'"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 電話1, 送貨地址1) VALUES ('T01', '丙倉庫', 0, 1, '02-1111', '新北市倉庫路')"));
    const auto shipTo = [&] {
        QStringList out;
        for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) out << edit(box)->text();
        return out.join(S("|"));
    };
    startSale("C01");
    ASSERT_EQ(shipTo(), S("甲紙行|C01||"));
    enterField("txt客戶代號", S("C02"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("乙印刷"));
    EXPECT_EQ(shipTo(), S("乙印刷|C02|台中市二路|02-2222"));
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    enterField("txt客戶代號", S("X99"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());
    EXPECT_EQ(shipTo(), S("|||"));

    enterField("txt客戶代號", S("C01"));
    enterField("txt廠商簡稱", S("丙倉庫"));
    ASSERT_EQ(shipTo(), S("丙倉庫|T01|新北市倉庫路|02-1111"));
    enterField("txt客戶代號", S("C02"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("乙印刷"));
    EXPECT_EQ(shipTo(), S("丙倉庫|T01|新北市倉庫路|02-1111"));
}

// A buyer typed, or chosen in the lookup by Enter or by its button, is read under the hourglass.
TEST_P(SalesWindowTest, TheBuyerIsReadUnderTheHourglass)
{
    openWindow();
    press(Qt::Key_F1);
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {{"typed", [&] { enterField("txt客戶代號", S("C01")); }},
                 {"lookup by Enter", [&] {
                      ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("C02")}); });
                      enterField("txt客戶代號", S("zz"));
                  }},
                 {"lookup button", [&] {
                      ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("C01")}); });
                      ui::click(button("scmd客戶代號"));
                      ui::settle();
                  }}};
    QStringList taken;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        HourglassReads reads(c());
        k.act();
        taken << edit("txt客戶代號")->text();
        EXPECT_GE(reads.count(S("FROM 客戶資料 c")), 1);
        EXPECT_EQ(reads.bare(S("FROM 客戶資料 c")), QStringList{});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(taken, QStringList({S("C01"), S("C02"), S("C01")}));
}

// The buyer left without a choice after Enter empties every field it fills and bills the sale's own
// month; its button left so changes nothing; an empty memo leaves the panel a memo opened; a later
// date leaves the month until the buyer is taken again.
TEST_P(SalesWindowTest, ABuyerLeftWithoutAChoiceEmptiesItsFieldsWhereItsButtonChangesNothing)
{
    c().exec(S("UPDATE 客戶資料 SET 等級 = 'A', 電話1 = '02-1111', 業務員代號 = 'S01', 業務員名稱 = '陳業務', 經驗傳承 = '先電話', "
               "月數 = 1, 通訊地址 = '台北市' WHERE 客戶代號 = 'C01'"));
    const auto fields = [&] {
        QStringList out;
        for (const char* box : {"txt客戶代號", "txt電話", "txt業務員代號", "txt交代", "txt請款年月", "txt廠商簡稱", "txt送貨地址", "txt送貨電話"})
            out << edit(box)->text();
        for (const char* l : {"lbl客戶簡稱", "lbl客戶等級", "lbl業務員名稱"}) out << label(l)->text();
        return out.join(S("|"));
    };
    startSale("C01");
    const QString taken = S("C01|02-1111|S01|先電話|11401|甲紙行|台北市|02-1111|甲紙行|A|陳業務");
    ASSERT_EQ(fields(), taken);
    QWidget* memo = ui::find<QWidget>(form, S("picMEMO"));
    EXPECT_TRUE(memo->isVisible());

    bool opened = false;
    test::closeNextLookup(opened);
    ui::click(button("scmd客戶代號"));
    ui::settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(fields(), taken);

    ui::retype(edit("txt銷貨日期"), S("1131230"));
    ui::focus(edit("txt電話"));
    EXPECT_EQ(edit("txt請款年月")->text(), S("11401"));
    enterField("txt客戶代號", S("C01"));
    EXPECT_EQ(edit("txt請款年月")->text(), S("11402"));

    enterField("txt客戶代號", S("C02"));
    EXPECT_EQ(edit("txt交代")->text(), QString());
    EXPECT_TRUE(memo->isVisible());

    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    enterField("txt客戶代號", S("X99"));
    EXPECT_EQ(asked, S("X99"));
    EXPECT_EQ(fields(), S("||||11312||||||"));
}

// The designated-place button offers the customer's own delivery places only while the switch
// 指送客戶獨立 reads 0; any other reading, none loaded included, offers the independent parties. The
// switch is taken as the login loaded it, at each click.
TEST_P(SalesWindowTest, TheDesignatedPlaceButtonFollowsTheDesignatedCustomerSwitch)
{
    startSale("C01");
    const struct {
        const char *value, *lookup;
    } cases[] = {{"0", "frm客戶輔助視窗4"}, {"1", "frm客戶輔助視窗6"}, {"", "frm客戶輔助視窗6"}, {"2", "frm客戶輔助視窗6"}, {"0", "frm客戶輔助視窗4"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        EditLogin([&](LoginSettings& s) { s.switches.designatedCustSeparate = S(k.value); });
        QString shown;
        ui::whenModal([&](QWidget* w) {
            shown = w->objectName();
            test::answerLookup(w, {});
        });
        ui::click(button("scmd廠商代號1"));
        ui::settle();
        EXPECT_EQ(shown, S(k.lookup));
    }
}

// A ship-to party stored without a code, matched by its short name, is no party found: the lookup
// is asked with the text, and left without a choice every ship-to field ends empty.
TEST_P(SalesWindowTest, AShipToPartyStoredWithoutACodeIsAskedForInTheLookup)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 電話1, 送貨地址1) VALUES ('', '無代號倉', 0, 1, '02-9999', '某路')"));
    startSale();
    QString asked = S("-");
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    enterField("txt廠商簡稱", S("無代號倉"));
    ui::dropPendingModals();
    EXPECT_EQ(asked, S("無代號倉"));
    for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) EXPECT_EQ(edit(box)->text(), QString()) << box;
}

// Enter in an empty ship-to box does nothing; in one of blanks it seeks the empty text and, finding
// no one party, opens the lookup on an empty text. A character typed after a choice drops the code
// and the address but keeps the phone; a button left without a choice changes nothing.
TEST_P(SalesWindowTest, TheShipToBoxSeeksWhatIsTypedAndATypedCharacterDropsTheChoice)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶, 廠商, 電話1, 送貨地址1) VALUES ('T01', '丙倉庫', 0, 1, '02-1111', '新北市倉庫路')"));
    const auto shipTo = [&] {
        QStringList out;
        for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) out << edit(box)->text();
        return out.join(S("|"));
    };
    startSale();
    ui::focus(edit("txt廠商簡稱"));
    QTest::keyClick(edit("txt廠商簡稱"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit("txt廠商簡稱"), Qt::Key_Backspace);
    ASSERT_EQ(edit("txt廠商簡稱")->text(), QString());
    bool opened = false;
    test::closeNextLookup(opened);
    ui::key(edit("txt廠商簡稱"), Qt::Key_Return);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(edit("txt廠商簡稱")->text(), QString());

    QString asked = S("-");
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    enterField("txt廠商簡稱", S("   "));
    EXPECT_EQ(asked, QString());
    EXPECT_EQ(shipTo(), S("|||"));

    enterField("txt廠商簡稱", S("丙倉庫"));
    ASSERT_EQ(shipTo(), S("丙倉庫|T01|新北市倉庫路|02-1111"));
    for (const char* b : {"scmd廠商代號", "scmd廠商代號1"}) {
        test::closeNextLookup(opened);
        ui::click(button(b));
        ui::settle();
        EXPECT_TRUE(opened) << b;
        EXPECT_EQ(shipTo(), S("丙倉庫|T01|新北市倉庫路|02-1111")) << b;
    }
    ui::focus(edit("txt廠商簡稱"));
    QTest::keyClick(edit("txt廠商簡稱"), Qt::Key_End);
    QTest::keyClicks(edit("txt廠商簡稱"), S("x"));
    EXPECT_EQ(shipTo(), S("丙倉庫X|||02-1111"));
}

// A staff code box takes the first of the staff whose code or name is typed, one who has left too,
// without the lookup; nobody found and the lookup left, code and name empty; its button left
// changes nothing and moves the focus nowhere; typing empties the name at once.
TEST_P(SalesWindowTest, AStaffBoxTakesTheFirstStaffFoundAndItsButtonLeftChangesNothing)
{
    if (GetParam()) return;   // the wide layout hides both staff boxes
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 離職日期) VALUES ('S01', '陳業務', NULL), ('S02', '林離職', '1120101'), "
               "('S03', '陳業務', NULL), ('S04', 'S01', NULL)"));
    startSale();
    struct Case {
        const char *typed, *code, *name;
    };
    for (const Case& k : {Case{"S02", "S02", "林離職"}, Case{"林離職", "S02", "林離職"}, Case{"陳業務", "S01", "陳業務"},
                          Case{"S01", "S01", "陳業務"}}) {
        bool opened = false;
        test::closeNextLookup(opened);
        enterField("txt鍵機人員代號", S(k.typed));
        ui::dropPendingModals();
        EXPECT_FALSE(opened) << k.typed;
        EXPECT_EQ(edit("txt鍵機人員代號")->text(), S(k.code)) << k.typed;
        EXPECT_EQ(label("lbl鍵機人員")->text(), S(k.name)) << k.typed;
    }
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0).trimmed();
        test::answerLookup(w, {});
    });
    ui::focus(edit("txt業務員代號"));
    ui::click(button("scmd鍵機人員代號"));
    ui::settle();
    EXPECT_EQ(listed, QStringList({S("S01"), S("S03"), S("S04")}));
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("S01"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("陳業務"));
    EXPECT_NE(form->focusWidget(), edit("txt廠商簡稱"));

    ui::focus(edit("txt鍵機人員代號"));
    QTest::keyClick(edit("txt鍵機人員代號"), Qt::Key_End);
    QTest::keyClicks(edit("txt鍵機人員代號"), S("9"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), QString());
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    enterField("txt鍵機人員代號", S("X9"));
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), QString());
    EXPECT_EQ(label("lbl鍵機人員")->text(), QString());
}

// The date and the month take digits and the minus sign only, and are padded only from six and four
// characters; the invoice number takes letters in upper case.
TEST_P(SalesWindowTest, TheDateAndMonthTakeDigitsAndArePaddedOnlyFromOneShort)
{
    startSale();
    struct Case {
        const char *box, *typed, *left;
    };
    for (const Case& k : {Case{"txt銷貨日期", "11a3/12", "11312"}, Case{"txt銷貨日期", "991228", "0991228"},
                          Case{"txt銷貨日期", "99122", "99122"}, Case{"txt銷貨日期", "", ""}, Case{"txt請款年月", "9911", "09911"},
                          Case{"txt請款年月", "9b9/1", "991"}, Case{"txt請款年月", "", ""}, Case{"txt請款年月", "-1", "-1"}}) {
        ui::focus(edit(k.box));
        QTest::keyClick(edit(k.box), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit(k.box), Qt::Key_Backspace);
        QTest::keyClicks(edit(k.box), S(k.typed));
        ui::focus(edit("txt電話"));
        EXPECT_EQ(edit(k.box)->text(), S(k.left)) << k.box << " " << k.typed;
    }
    if (GetParam()) return;   // the wide layout hides the invoice number
    ui::focus(edit("txt發票號碼"));
    QTest::keyClicks(edit("txt發票號碼"), S("ab12345678"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB12345678"));
}

// A click into the delivery address or a remark line puts the cursor where it lands, and Tab leaves
// it at the end, so that what is typed adds to the text; the telephone selects its text and what is
// typed replaces it.
TEST_P(SalesWindowTest, AClickIntoTheDeliveryAddressOrARemarkAddsToIt)
{
    startSale();
    const std::pair<const char*, const char*> cases[] = {{"txt送貨地址", "ABC"}, {"txt備註1", "ABC"}, {"txt備註5", "ABC"}, {"txt送貨電話", "C"}};
    for (const auto& [box, typed] : cases) {
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt銷貨日期"), S("AB"), QStringLiteral("C")), S(typed)) << box;
        EXPECT_EQ(ui::tabInAndType(edit(box), edit("txt銷貨日期"), S("AB"), QStringLiteral("C")), S(typed)) << box << " by Tab";
    }
}

// The query page's criteria as listed: a customer by code or name, a product by code or name, a
// billing month that contains the text; a product criterion left empty still asks for a line;
// newest documents first, by customer code for 查詢1.
TEST_P(SalesWindowTest, TheQueryCriteriaFindAndOrderAsListed)
{
    const QString a = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C01"));
    const QString b = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P03", 1}}, "C02"));
    const QString empty = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {}, "C01"));
    const QString later = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P02", 1}}, "C01"));
    openWindow();
    press(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), QStringList({later, empty, a, b})) << rec.texts().join(S(" | ")).toStdString();   // C01's newest first, then C02's
    const struct {
        int option;
        const char *text, *second;
        QStringList found;
    } cases[] = {{1, "C0", "", {later, a, b}},        // codes; the one without lines is not found
                 {1, "甲", "道林", {a}},               // a name and a product name
                 {1, "甲", "P02", {later}},            // a product code
                 {2, "", "", {later, a, b}},
                 {5, "C02", "131", {b}},               // a part of the billing month
                 {5, "乙", "11311", {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(k.option), Qt::LeftButton, QPoint(8, 8));
        if (QString::fromUtf8(k.text).contains(QChar(0x7532)) || QString::fromUtf8(k.text).contains(QChar(0x4e59)))
            edit("txt查詢內容(0)")->setText(S(k.text));   // from the input method
        else ui::retype(edit("txt查詢內容(0)"), S(k.text));
        if (*k.second) {
            if (QString::fromUtf8(k.second).at(0).unicode() > 127) edit("txt查詢內容(1)")->setText(S(k.second));
            else ui::retype(edit("txt查詢內容(1)"), S(k.second));
        }
        ui::click(button("scmd確定"));
        EXPECT_EQ(listedKeys(), k.found);
    }
    ui::click(button("scmd查詢條件"));
    ui::click(rf()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
    ui::click(button("scmd確定"));
    ui::click(tool("search1"));   // by number alone
    EXPECT_EQ(listedKeys(), QStringList({later, empty, b, a}));
    ui::click(tool("查當日"));      // today's (all of them here), by number too
    EXPECT_EQ(listedKeys(), QStringList({later, empty, b, a}));
}

// Back on the query page with no add or edit between, every criterion box holds what the last run
// searched for, the second criterion (product or billing month) too, whatever was typed and
// cancelled after it, and the list is the one that run gave; the dates are the mode's again.
TEST_P(SalesWindowTest, TheQueryPageComesBackWithTheLastRunsCriteria)
{
    const QString a = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C01"));
    const QString b = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P03", 1}}, "C02"));
    const QString later = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C02"));
    c().exec(S("UPDATE 銷貨資料 SET 請款年月 = '11401' WHERE 銷貨單號 = ?"), {later});
    openWindow();
    press(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    const auto openFirstRowAndComeBack = [&] {
        ui::focus(list);
        ui::key(list, Qt::Key_Return);
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
        ui::click(tool("search"));
    };
    const struct {
        int option;
        const char *text, *second;
        QStringList found;
    } cases[] = {{5, "C02", "11312", {b}},          // a customer's billing month
                 {1, "C0", "P01", {a, later}}};    // customers and a product, by customer
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(k.option), Qt::LeftButton, QPoint(8, 8));
        ui::retype(edit("txt查詢內容(0)"), S(k.text));
        ui::retype(edit("txt查詢內容(1)"), S(k.second));
        if (k.option == 1) ui::retype(edit("txt查詢內容(2)"), S("1131202"));
        ui::click(button("scmd確定"));
        ASSERT_EQ(listedKeys(), k.found);
        openFirstRowAndComeBack();
        EXPECT_EQ(rf()->queryOption(), k.option);
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(k.text));
        EXPECT_EQ(edit("txt查詢內容(1)")->text(), S(k.second));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001"));
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131231"));
        EXPECT_EQ(listedKeys(), k.found);
        // Typed and cancelled: not searched, so not remembered.
        ui::click(button("scmd查詢條件"));
        ui::retype(edit("txt查詢內容(1)"), S("999"));
        ui::click(button("scmd取消"));
        openFirstRowAndComeBack();
        EXPECT_EQ(edit("txt查詢內容(1)")->text(), S(k.second));
        EXPECT_EQ(listedKeys(), k.found);
    }
    // After an add the page starts again from 銷貨單號 with nothing in the second box.
    press(Qt::Key_F1);
    ui::click(tool("search"));
    EXPECT_EQ(rf()->queryOption(), 0);
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), QString());
    EXPECT_EQ(listedKeys().size(), 3);
}

// Another condition empties both criterion boxes and sets the dates of the mode again: the two
// months' span for 查詢, today in both boxes while 查當日 is the pressed key.
TEST_P(SalesWindowTest, AnotherConditionEmptiesTheCriteriaAndResetsTheModesDates)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    for (const bool today : {false, true}) {
        SCOPED_TRACE(today ? "查當日" : "查詢");
        ui::click(tool(today ? "查當日" : "search"));
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));
        ui::retype(edit("txt查詢內容(0)"), S("C0"));
        ui::retype(edit("txt查詢內容(1)"), S("P01"));
        ui::retype(edit("txt查詢內容(2)"), S("1120101"));
        ui::retype(edit("txt查詢內容(3)"), S("1120131"));
        ui::click(rf()->queryOptionButton(5), Qt::LeftButton, QPoint(8, 8));
        EXPECT_EQ(edit("txt查詢內容(0)")->text(), QString());
        EXPECT_EQ(edit("txt查詢內容(1)")->text(), QString());
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), today ? st::kDate : S("1131001"));
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), today ? st::kDate : S("1131231"));
        ui::click(rf()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), today ? st::kDate : S("1131001"));
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), today ? st::kDate : S("1131231"));
        ui::click(button("scmd取消"));
    }
}

// Back from 查詢1's page to the 查當日 it was entered from, the page is 查當日's again, as its
// pressed key shows: a condition chosen takes today's dates, and a run lists by number.
TEST_P(SalesWindowTest, BackIntoTodaysQueryPresetsTodayAndListsByNumber)
{
    const QString a = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C01"));
    const QString b = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P03", 1}}, "C02"));
    openWindow();
    // Back with `button` into 查當日: its key pressed, today's dates for a condition, by number.
    const auto backIntoToday = [&](const char* button_, int option) {
        ui::click(button(button_));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::QueryToday);
        EXPECT_TRUE(tool("查當日")->isChecked());
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(option), Qt::LeftButton, QPoint(8, 8));
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), st::kDate);
        EXPECT_EQ(edit("txt查詢內容(3)")->text(), st::kDate);
        ui::click(button("scmd確定"));
        EXPECT_EQ(listedKeys(), QStringList({b, a}));   // by number, newest first
    };
    ui::click(tool("查當日"));
    ui::click(tool("search"));
    EXPECT_EQ(listedKeys(), QStringList({a, b}));   // by customer
    backIntoToday("scmd回前畫面_查詢", 2);
    ui::click(tool("search"));
    EXPECT_EQ(listedKeys(), QStringList({a, b}));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001"));
    // From the print page likewise.
    ui::click(tool("查當日"));
    ui::click(tool("print"));
    backIntoToday("ssc回前畫面_列印", 3);
}

// The lookups beside the criteria: a product's code for 紙品代號, its name for 紙品名稱, a customer's
// short name otherwise; each shows only where its criterion takes it.
TEST_P(SalesWindowTest, TheCriteriaLookupsFillTheirBoxes)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    press(Qt::Key_F2);
    const auto pickFirst = [] {
        ui::whenModal([](QWidget* w) {
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            list->setFocus();
            list->setRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        });
    };
    const struct {
        int option;
        bool customer, product;
        const char* box0;
    } cases[] = {{0, false, false, ""}, {1, true, true, "甲紙行"}, {2, true, false, "P01"}, {3, true, false, "道林紙"}, {4, false, false, ""},
                 {5, true, false, "甲紙行"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(button("scmd查詢條件"));
        ui::click(rf()->queryOptionButton(k.option), Qt::LeftButton, QPoint(8, 8));
        EXPECT_EQ(button("scmd客戶查詢")->isVisible(), k.customer);
        EXPECT_EQ(button("scmd紙品查詢")->isVisible(), k.product);
        if (k.customer) {
            pickFirst();
            ui::click(button("scmd客戶查詢"));
            ui::settle();
            EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(k.box0));
        }
        if (k.product) {
            pickFirst();
            ui::click(button("scmd紙品查詢"));
            ui::settle();
            EXPECT_EQ(edit("txt查詢內容(1)")->text(), S("道林紙"));
        }
        ui::click(button("scmd取消"));
    }
}

// Enter or the right button on a listed line without a document number opens nothing; a start date
// typed with six digits takes its leading zero when its box is left.
TEST_P(SalesWindowTest, AListedLineWithoutANumberOpensNothingAndASixDigitDateIsPadded)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES ('', '1131202', 'C01', '銷貨')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱) VALUES ('', 1, 'P01', '道林紙')"));
    openWindow();
    press(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    const int blank = int(listedKeys().indexOf(QString())) + 1;
    ASSERT_GT(blank, 0) << listedKeys().join(S(",")).toStdString();
    ASSERT_EQ(listedKeys().size(), 2);
    list->setRow(blank);
    ui::focus(list);
    ui::key(list, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    const QPoint at = list->visualRect(list->model()->index(blank, 1)).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);

    ui::click(button("scmd查詢條件"));
    ui::click(rf()->queryOptionButton(0), Qt::LeftButton, QPoint(8, 8));
    ui::retype(edit("txt查詢內容(2)"), S("991201"));
    ui::focus(edit("txt查詢內容(3)"));
    ui::settle();
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("0991201"));
    ui::retype(edit("txt查詢內容(3)"), S("11312"));
    ui::focus(edit("txt查詢內容(2)"));
    ui::settle();
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("11312"));
}

// Under 選項 a layout shows the print options it prints: a plain goods-issue note the paper size,
// the company heading and the customer name, a pre-printed form the customer name and the salesman
// code; without 選項 none of them shows, whatever the layout.
TEST_P(SalesWindowTest, ThePrintOptionsShownFollowTheLayoutUnderTheOptionsBox)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    const auto shown = [&] {
        QString out;
        for (const char* name : {"pic紙張大小", "chk列印公司抬頭", "chk列印客戶簡稱", "chk列印業務代號"})
            out += ui::find<QWidget>(form, S(name))->isVisible() ? u'1' : u'0';
        return out;
    };
    const auto choose = [&](int layout) {
        auto* option = ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(layout));
        ui::click(option, Qt::LeftButton, QPoint(8, option->height() / 2));
        ui::settle();
    };
    const struct {
        const char* toolKey;
        int layout;
        const char* options;
    } cases[] = {{"print", 2, "1110"}, {"print", 1, "1111"}, {"print", 8, "1111"}, {"print1", 0, "0011"}, {"print1", 5, "0011"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.toolKey) + " " + std::to_string(k.layout));
        ui::click(tool(k.toolKey));
        ui::settle();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        auto* options = ui::find<QCheckBox>(form, S("chk選項"));
        if (options->isChecked()) ui::clickBox(options);
        choose(k.layout);
        EXPECT_EQ(shown(), S("0000"));
        ui::clickBox(options);
        EXPECT_EQ(shown(), S(k.options));
        // Chosen again under 選項, the same; 選項 cleared hides them all.
        choose(k.layout);
        EXPECT_EQ(shown(), S(k.options));
        ui::clickBox(options);
        EXPECT_EQ(shown(), S("0000"));
    }
}

// Every criterion box, the second one (product or billing month) too, selects its whole text when
// it is entered by Tab or a click, so what is typed replaces it.
TEST_P(SalesWindowTest, TheCriterionBoxesSelectTheirTextOnEntry)
{
    openWindow();
    press(Qt::Key_F2);
    ui::click(button("scmd查詢條件"));
    ui::click(rf()->queryOptionButton(1), Qt::LeftButton, QPoint(8, 8));   // all four boxes shown
    const char* const boxes[] = {"txt查詢內容(0)", "txt查詢內容(1)", "txt查詢內容(2)", "txt查詢內容(3)"};
    for (const char* name : boxes) edit(name)->setText(S("1131202"));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(boxes[i]);
        QLineEdit* box = edit(boxes[i]);
        ui::focus(edit(boxes[(i + 1) % 4]));   // the focus comes from another box
        box->deselect();
        ui::focus(box);
        ui::settle();
        EXPECT_EQ(box->selectedText(), S("1131202"));
        ui::type(box, S("5"));
        EXPECT_EQ(box->text(), S("5"));
    }
}

// The print page: the range runs from the shown document to ten z's, its boxes take input for
// 列印範圍 only; the keys of the two print kinds show which one is pressed.
TEST_P(SalesWindowTest, ThePrintPageStartsAtTheShownDocument)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    ui::click(tool("print"));
    ui::settle();
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), stored);
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
    EXPECT_TRUE(tool("print")->isChecked());
    EXPECT_FALSE(tool("print1")->isChecked());
    EXPECT_FALSE(button("scmd套表說明")->isVisible());   // the help goes with the pre-printed forms
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(1)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_TRUE(edit("txt列印範圍(0)")->isReadOnly());
    ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")), Qt::LeftButton, QPoint(8, 8));
    EXPECT_FALSE(edit("txt列印範圍(0)")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
    ui::click(tool("print1"));
    ui::settle();
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_FALSE(tool("print")->isChecked());
    EXPECT_TRUE(button("scmd套表說明")->isVisible());
    ui::click(tool("search1"));
    EXPECT_TRUE(tool("search1")->isChecked());
    EXPECT_FALSE(tool("search")->isChecked());
    EXPECT_EQ(tool("search")->text(), S("查詢1"));
    EXPECT_EQ(tool("search")->toolTip(), S("查詢1 (依客戶排序)"));
}

// A converted document's number longer than the range box starts the range whole, so that the
// range takes in no document before it; what is typed over it is held to the box's ten again.
TEST_P(SalesWindowTest, ALongerDocumentNumberStartsThePrintRangeWhole)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    const QString longer = S("S11312020001");
    for (const char* table : {"銷貨明細", "銷貨資料"})
        c().exec(S("UPDATE %1 SET 銷貨單號 = ? WHERE 銷貨單號 = ?").arg(S(table)), {longer, stored});
    openWindow();
    ui::click(tool("print"));
    ui::settle();
    ASSERT_EQ(label("lbl列印單筆")->text(), longer);
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), longer);
    ui::type(edit("txt列印範圍(0)"), S("S1131202000"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("S113120200"));
    // Entered again, the page shows the number whole once more.
    ui::click(tool("edit"));
    ui::click(tool("print"));
    ui::settle();
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), longer);
}

// The toolbar's sixteen keys from left to right, each captioned as its button shows it (the blanks
// widen add and first) and tipped with its key.
TEST_P(SalesWindowTest, TheToolbarShowsItsKeysInOrderWithTheirCaptionsAndTips)
{
    openWindow();
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } keys[] = {
        {"add", "    新增    ", "新增(F1)"},    {"edit", "修改  ", "修改"},
        {"search", "查詢1", "查詢1 (依客戶排序)"}, {"search1", "查詢2", "查詢2  (依銷貨單號排序)"},
        {"查當日", "查當日", "查當日銷貨資料"},  {"print", "列印", "列印(F4)"},
        {"print1", "套表", "套表"},               {"設定", "設定", "設定"},
        {"reload", "還原", "還原"},               {"del", "刪除", "刪除(F3)"},
        {"first", "  第一筆  ", "第一筆(Ctrl-Home)"}, {"previous", "上一筆", "上一筆(Page Up)"},
        {"next", "下一筆", "下一筆(Page Down)"},   {"last", "最末筆", "最末筆(Ctrl-End)"},
        {"save", "儲存", "儲存(F8)"},             {"exit", "離開", "離開(ESC)"},
    };
    QStringList shown, expected;
    for (QAction* a : rf()->toolbar()->actions()) {
        auto* b = qobject_cast<QToolButton*>(rf()->toolbar()->widgetForAction(a));
        if (!a->isSeparator() && b && a->isVisible()) shown << b->objectName() + S("|") + b->text() + S("|") + a->toolTip();
    }
    for (const auto& k : keys) expected << S(k.key) + S("|") + S(k.caption) + S("|") + S(k.tip);
    EXPECT_EQ(shown, expected);
}

// The print page shows what it will print: the chosen range and layout in blue, the others grey,
// the document's number red while 列印單筆 is chosen; locked range boxes are passed by Tab and Enter.
TEST_P(SalesWindowTest, ThePrintPageShowsItsChoicesAndPassesTheLockedRangeBy)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    ui::click(tool("print"));
    ui::settle();
    const auto option = [this](const char* name, int i) { return ui::find<QRadioButton>(form, S("%1(%2)").arg(S(name)).arg(i)); };
    const auto colour = [](QWidget* w) { return w->palette().color(QPalette::WindowText); };
    const QColor blue(Qt::blue), grey(0x80, 0x80, 0x80), red(Qt::red);
    const struct {
        int range;
        bool rangeOpen;
    } cases[] = {{0, false}, {2, true}, {GetParam() ? 0 : 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.range);
        ui::click(option("sopt條件設定", k.range), Qt::LeftButton, QPoint(8, 8));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(option("sopt條件設定", i)), i == k.range ? blue : grey) << i;
        EXPECT_EQ(colour(label("lbl列印單筆")), k.range == 0 ? red : grey);
        EXPECT_EQ(label("lbl列印單筆")->text(), stored);
        for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) {
            EXPECT_EQ(edit(box)->isReadOnly(), !k.rangeOpen) << box;
            EXPECT_EQ(bool(edit(box)->focusPolicy() & Qt::TabFocus), k.rangeOpen) << box;
        }
    }
    // The layout clicked turns blue, the one chosen before grey.
    QRadioButton* note2 = option("sopt選擇報表", 8);
    ui::click(note2, Qt::LeftButton, QPoint(8, 8));
    for (int i : {1, 2, 8}) EXPECT_EQ(colour(option("sopt選擇報表", i)), i == 8 ? blue : grey) << i;
    // Entering the page again opens the range boxes whatever is chosen.
    ui::click(tool("edit"));
    ui::click(tool("print"));
    ui::settle();
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) {
        EXPECT_FALSE(edit(box)->isReadOnly()) << box;
        EXPECT_TRUE(edit(box)->focusPolicy() & Qt::TabFocus) << box;
    }
    EXPECT_EQ(colour(option("sopt選擇報表", 8)), blue);
}

// F4 before either print key opens the pre-printed forms (套表1 to 套表5, 套表1 chosen, the help
// shown); the print key the plain-paper ones (送貨單1, 實際出庫單, 送貨單2, 送貨單1 chosen).
// 實際出庫單2 is offered by neither.
TEST_P(SalesWindowTest, F4BeforeAnyPrintKeyOpensThePrePrintedForms)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    const auto offered = [&] {
        QStringList out;
        for (int i = 0; i < 9; ++i) {
            auto* o = ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i));
            if (o->isVisible()) out << o->text() + (o->isChecked() ? S("*") : QString());
        }
        return out;
    };
    press(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_FALSE(tool("print")->isChecked());
    EXPECT_TRUE(button("scmd套表說明")->isVisible());
    EXPECT_EQ(offered(), QStringList({S("套表1*"), S("套表2"), S("套表3"), S("套表4"), S("套表5")}));
    ui::click(tool("print"));
    ui::settle();
    EXPECT_FALSE(button("scmd套表說明")->isVisible());
    EXPECT_EQ(offered(), QStringList({S("送貨單1*"), S("實際出庫單"), S("送貨單2")}));
}

// A new document has no number until it is saved: the print page opened from add mode starts
// from nothing, not from the document shown before.
TEST_P(SalesWindowTest, ThePrintPageOfANewDocumentStartsFromNoNumber)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    this->key(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    this->key(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(label("lbl列印單筆")->text(), QString());
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), QString());
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzzzzzzz"));
}

// The no-pricing dialog of a new document marks the window only: the document shown before keeps
// its stored mark. Opened again, it shows the window's mark, and 確定 without a click keeps it.
TEST_P(SalesWindowTest, TheNoPricingDialogOfANewDocumentLeavesTheDocumentShownBefore)
{
    if (GetParam()) GTEST_SKIP() << "the wide layout has no no-pricing button";
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    this->key(Qt::Key_F1);
    tickNoPricing();
    auto* mark = ui::find<QCheckBox>(form, S("schk不批價"));
    EXPECT_TRUE(mark->isChecked());
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 不批價 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored})), 0);
    for (bool cancel : {true, false}) {
        bool shown = false;
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            shown = ui::find<QCheckBox>(w, S("schk不批價"))->isChecked();
            ui::click(ui::find<QPushButton>(w, S(cancel ? "scmd取消" : "scmd確定")));
        });
        ui::click(button("scmd不批價"));
        ui::settle();
        EXPECT_TRUE(shown) << cancel;
        EXPECT_TRUE(mark->isChecked()) << cancel;
    }
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 不批價 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored})), 0);
}

// The remark list offers the remark phrases; one picked is cut to the 50 bytes of the column, never inside a character.
TEST_P(SalesWindowTest, TheRemarkListOffersThePhrasesAndCutsAPickToFiftyBytes)
{
    const QString shortPhrase(20, QChar(0x6025));        // 40 bytes
    const QString longPhrase = S("a") + QString(30, QChar(0x4EF6));   // 61 bytes
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('18-001', '18-說明', ?), ('18-002', '18-說明', ?)"),
             {shortPhrase, longPhrase});
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    openWindow();
    ASSERT_EQ(number(), sale);
    ui::click(tool("edit"));
    struct Case {
        QString phrase, kept;
    } const cases[] = {{shortPhrase, shortPhrase}, {longPhrase, longPhrase.left(25)}};
    for (const Case& k : cases) {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, F::kCode);
        grid()->setActiveCell(1, F::kRemark);
        ui::settle();
        const int list = grid()->protocolDropDownId();
        ASSERT_NE(list, 0);
        if (&k == &cases[0]) EXPECT_EQ(grid()->dropDownItems(list), (QStringList{QString(), shortPhrase, longPhrase}));
        grid()->dropDownPick(list, grid()->dropDownItems(list).indexOf(k.phrase));
        EXPECT_EQ(grid()->textRC(1, F::kRemark), k.kept) << k.phrase.size();
    }
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 銷貨明細 WHERE 銷貨單號 = ?"), {sale}).toString(), longPhrase.left(25));
}

// Billed lines whose receipts cancel out have received nothing, whatever the binary noise of their
// sum: the sale shows 0 received and its delete asks; a cent received is shown and refuses it.
TEST_P(SalesWindowTest, ReceiptsThatCancelOutShowNothingReceived)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}, {"P01", 2}, {"P01", 3}}));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES ('1131202901', ?, 'C01', ?)"), {st::kDate, st::kMonth});
    const double received[] = {0.7, 0.1, -0.8};
    for (int i = 0; i < 3; ++i)
        c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 令數, 已收金額) VALUES ('1131202901', ?, ?, ?, '銷貨', ?, ?)"),
                 {i + 1, sale, i + 1, double(i + 1), received[i]});
    openWindow();
    ASSERT_EQ(number(), sale);
    EXPECT_EQ(edit("txt已收金額")->text(), S("0"));
    rec.clear();
    rec.answer(msg::Answer::No);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts().value(0), S("確定要刪除此筆資料?"));
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = -0.79 WHERE 出庫單號 = '1131202901' AND 序 = 3"));
    ui::click(tool("reload"));
    ui::settle();
    EXPECT_EQ(edit("txt已收金額")->text(), S("0.01"));
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("有銷帳紀錄故無法刪除!")});
}

// Money received at another workstation after the sale was shown: the page still shows nothing
// received, so the delete asks, and is then refused under "錯誤" with nothing changed.
TEST_P(SalesWindowTest, AReceiptRecordedSinceTheDisplayRefusesTheDeleteAfterTheQuestion)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {sale}), 1);
    openWindow();
    ASSERT_EQ(number(), sale);
    ASSERT_EQ(edit("txt已收金額")->text(), S("0"));
    c().exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = 100 WHERE 銷貨單號 = ?"), {sale});
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("有銷帳紀錄故無法刪除!")}));
    EXPECT_EQ(rec.messages().front().title, S("刪除詢問"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), sale);
}

// A sale a dispatch trip carries, itself or through a consignment outbound document made from its
// lines, is kept: the delete asks, then names the dispatch window under 刪除警告 and changes
// nothing, so a later sale given its number is not taken for one on the trip. A consignment trip
// line whose document merely has the sale's number does not hold it.
TEST_P(SalesWindowTest, ASaleOnADispatchTripIsNotDeleted)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    c().exec(S("INSERT INTO 寄庫出庫資料 (單號, 日期, 客戶代號, 銷貨單號, 銷貨序) VALUES ('K1', ?, 'C01', ?, 1)"), {st::kDate, sale});
    c().exec(S("INSERT INTO 運送資料 (運送單號, 日期) VALUES ('113120001', ?)"), {st::kDate});
    const struct {
        const char* document;
        const char* source;
    } cases[] = {{nullptr, ""}, {nullptr, nullptr}, {"K1", "寄庫"}, {"K1", " 寄庫"}};
    openWindow();
    ASSERT_EQ(number(), sale);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.document ? k.document : "the sale");
        c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源, 確認) VALUES ('113120001', 1, ?, ?, 'Y')"),
                 {k.document ? S(k.document) : sale, k.source ? QVariant(S(k.source)) : QVariant()});
        const QString dump = test::DumpDatabase(c());
        rec.clear();
        press(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『派車作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
        EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(number(), sale);
        c().exec(S("DELETE FROM 運送明細"));
    }
    c().exec(S("UPDATE 寄庫出庫資料 SET 單號 = ?, 銷貨單號 = NULL"), {sale});
    c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源, 確認) VALUES ('113120001', 1, ?, '寄庫', 'Y')"), {sale});
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts().mid(0, 2), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(count("銷貨資料"), 0);
    EXPECT_EQ(count("運送明細"), 1);
}

// A sale a priced line of which an invoice backfill invoices is kept: the delete asks, then names
// the backfill window under 刪除警告 and changes nothing, so the backfill line never names a line a
// later sale given the number brings. A backfill line naming a priced line the sale does not have
// does not keep it.
TEST_P(SalesWindowTest, ASaleWhosePricedLineAnInvoiceBackfillInvoicesIsNotDeleted)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P01", 3}}));
    const db::Rows priced = c().query(S("SELECT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND 銷貨序 = 2"), {sale});
    ASSERT_EQ(priced.size(), 1u);
    const QString billing = priced.front().text(0);
    c().exec(S("INSERT INTO 補填發票資料 (單號, 客戶代號, 發票號碼) VALUES ('1131202001', 'C01', 'AB12345678')"));
    c().exec(S("INSERT INTO 補填發票明細 (單號, 序, 出庫單號, 銷貨單號, 銷貨序) VALUES ('1131202001', 1, ?, ?, 2)"), {billing, sale});
    openWindow();
    ASSERT_EQ(number(), sale);
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), sale);

    c().exec(S("UPDATE 補填發票明細 SET 銷貨序 = 3"));
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts().mid(0, 2), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(count("銷貨資料"), 0);
    EXPECT_EQ(count("補填發票明細"), 1);
}

// An edit that would take away a consignment outbound document a dispatch trip carries (the line
// it was made from removed) is refused under the save's title, naming the line and the dispatch
// window, and writes nothing; removing the other lines goes through, also one whose document only
// a sale's trip line (without the 寄庫 source) names, and the carried document stays.
TEST_P(SalesWindowTest, AnEditRemovingALineWhoseWithdrawalIsOnADispatchTripIsRefused)
{
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 10}}, "C02"));
    DocumentModel marked = st::sale("銷貨", {{"P01", 1}, {"P01", 1}}, "C02");
    marked.line(marked.lines().front().number)->choices[kConsignOutChoice] = true;
    const QString sale = SaveDocument(c(), SalesDocument(), marked);
    const QString out = SaveDocument(c(), SalesDocument(), st::sale("寄出", {{"P01", 1}, {"P01", 1}, {"P01", 1}}, "C02"));
    const auto outbound = [&](const QString& number, int line) {
        return c().scalar(S("SELECT 單號 FROM 寄庫出庫資料 WHERE 銷貨單號 = ? AND 銷貨序 = ?"), {number, line}).toString();
    };
    c().exec(S("INSERT INTO 運送資料 (運送單號, 日期) VALUES ('113120001', ?)"), {st::kDate});
    c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源, 確認) VALUES ('113120001', 1, ?, '寄庫', 'Y'), "
               "('113120001', 2, ?, ' 寄庫', 'Y'), ('113120001', 3, ?, '', 'Y')"),
             {outbound(out, 2), outbound(sale, 1), outbound(out, 3)});
    const struct {
        QString number;
        int removed;               // the row refused
        std::vector<int> others;   // the rows then removed, from the bottom
        int carried;               // the line whose document stays
    } cases[] = {{out, 2, {3, 1}, 2}, {sale, 1, {2}, 1}};
    openWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number.toStdString());
        const QString document = outbound(k.number, k.carried);
        rec.answer(msg::Answer::Yes);
        rf()->OpenRecordForEdit(k.number);
        ui::settle();
        ASSERT_EQ(number(), k.number);
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(k.removed, F::kCode);
        ui::click(button("cmd刪除"));
        const QString dump = test::DumpDatabase(c());
        save(S("『派車作業系統』中\r\n包含明細第 %1 筆的寄庫出庫單「%2」, 故無法儲存!").arg(k.removed).arg(document));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(number(), k.number);

        rec.answer(msg::Answer::Yes);
        rf()->OpenRecordForEdit(k.number);
        ui::settle();
        for (int row : k.others) {
            activate();
            grid()->setFocus(Qt::MouseFocusReason);
            grid()->setActiveCell(row, F::kCode);
            ui::click(button("cmd刪除"));
        }
        save(S("資料更新完畢!"));
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(c().query(S("SELECT 單號 FROM 寄庫出庫資料 WHERE 銷貨單號 = ?"), {k.number}).size(), 1u);
        EXPECT_EQ(outbound(k.number, k.carried), document);
    }
    EXPECT_EQ(count("運送明細"), 3);
    expectInStep("the trip's documents kept");
}

// A sale shown unpriced and priced at another workstation before the save: a change of its customer,
// date or billing month is refused under "錯誤" with nothing written; a save that keeps them goes
// through with the other fields changed.
TEST_P(SalesWindowTest, ASalePricedSinceTheDisplayKeepsItsCustomerDateAndMonth)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricing = S("0"); });
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {sale}), 0);
    std::unique_ptr<db::Connection> other = db::openAnother(c());
    ASSERT_TRUE(other);
    const auto priceElsewhere = [&] {
        other->exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES ('1131202901', ?, 'C01', ?)"), {st::kDate, st::kMonth});
        other->exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 令數) VALUES ('1131202901', 1, ?, 1, '銷貨', 2)"), {sale});
    };
    const auto unpriceElsewhere = [&] {
        other->exec(S("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = '1131202901'"));
        other->exec(S("DELETE FROM 銷貨出庫資料 WHERE 出庫單號 = '1131202901'"));
    };
    openWindow();
    ASSERT_EQ(number(), sale);
    struct Case {
        const char* field;
        const char* text;
    };
    for (const Case& k : {Case{"txt客戶代號", "C02"}, Case{"txt銷貨日期", "1131203"}, Case{"txt請款年月", "11401"}}) {
        SCOPED_TRACE(k.field);
        ui::click(tool("reload"));
        ui::settle();
        ASSERT_EQ(number(), sale);
        ASSERT_FALSE(IsLocked(edit(k.field)));
        enterField(k.field, S(k.text));
        ASSERT_EQ(edit(k.field)->text(), S(k.text));
        priceElsewhere();
        const QString dump = test::DumpDatabase(c());
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("此筆資料已批價, 無法變更「客戶」、「銷貨日期」及「請款年月」!")) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(test::DumpDatabase(*other), dump);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        unpriceElsewhere();
    }
    // Priced meanwhile, the header kept: the order number and the line's remark are saved.
    ui::click(tool("reload"));
    ui::settle();
    priceElsewhere();
    enterField("txt下單號碼", S("PO-77"));
    typeCell(1, F::kRemark, S("RUSH"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 下單號碼 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {sale}).toString().trimmed(), S("PO-77"));
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = 1"), {sale}).toString().trimmed(), S("RUSH"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶代號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {sale}).toString().trimmed(), S("C01"));
    // A converted sale's 6-digit date and 4-digit month are the same day and month as the window's.
    c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = '991231', 請款年月 = '9912' WHERE 銷貨單號 = ?"), {sale});
    ui::click(tool("reload"));
    ui::settle();
    enterField("txt下單號碼", S("PO-78"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 下單號碼 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {sale}).toString().trimmed(), S("PO-78"));
}

// A line with money received takes no key in an edit (its remark and packing stay, Delete and the
// arrow keys change nothing) and cannot be removed; a document showing money received is refused before anything
// is asked; the consignment windows get the line's 序, 0 for a line not saved yet.
TEST_P(SalesWindowTest, APaidLineIsLockedAndThePaidDocumentIsRefusedAtOnce)
{
    registerMasterForms();
    static QStringList opened;
    opened.clear();
    registerFormOn(S("frm寄庫入庫作業"), [](const OpenRequest& r) {
        opened << r.key + S("/") + r.arg;
        return new QWidget;
    });
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('18-001', '18-說明', '自取')"));
    DocumentModel d = st::sale("銷貨", {{"P01", 2}, {"P02", 1}});
    d.line(1)->values[S("說明")] = S("急件");
    const QString sale = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES ('1131202901', ?, 'C01', ?)"), {st::kDate, st::kMonth});
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 令數, 已收金額) VALUES ('1131202901', 1, ?, 1, '銷貨', 2, 100)"), {sale});
    openWindow();
    ASSERT_EQ(number(), sale);
    EXPECT_EQ(edit("txt已收金額")->text(), S("100"));
    EXPECT_EQ(grid()->textRC(1, F::kPaid), S("Y"));
    EXPECT_EQ(grid()->textRC(2, F::kPaid), S("N"));
    for (int col : {int(F::kName), int(F::kReams), int(F::kPacking), int(F::kRemark)}) EXPECT_TRUE(grid()->isCellLocked(1, col)) << col;
    EXPECT_FALSE(grid()->isCellLocked(2, F::kRemark));
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    // The remark list comes up on the free line only: no phrase can be picked into the paid one.
    grid()->setActiveCell(2, F::kRemark);
    ui::settle();
    const int list = grid()->dropDownFind(S("fml明細"));
    ASSERT_NE(list, 0);
    EXPECT_TRUE(grid()->dropDownVisible(list));
    grid()->setActiveCell(1, F::kRemark);
    ui::settle();
    EXPECT_FALSE(grid()->dropDownVisible(list));
    EXPECT_FALSE(button("cmd刪除")->isEnabled());
    press(Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(1, F::kRemark), S("急件"));
    // Nor do the arrow keys, Enter or Tab move off it.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return, Qt::Key_Tab}) {
        press(k);
        EXPECT_EQ(grid()->activeRow(), 1) << k;
        EXPECT_EQ(grid()->activeCol(), int(F::kRemark)) << k;
    }
    rec.clear();
    ui::click(button("scmd寄庫入庫"));
    grid()->setActiveCell(3, F::kCode);
    typeCell(3, F::kCode, S("P03"));
    ui::click(button("scmd寄庫入庫"));
    EXPECT_EQ(opened, QStringList({sale + S("/1"), sale + S("/0")}));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("有銷帳紀錄故無法刪除!")}));   // no question first
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::Ok);
    EXPECT_EQ(count("銷貨資料"), 1);
}

// A line with money received that the display or a deleted line above brings under the cursor is
// as locked as one moved onto: neither removed nor looked up into, nor offered the remark list.
TEST_P(SalesWindowTest, APaidLineMovedUpByADeletionStaysLocked)
{
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('18-001', '18-說明', '自取')"));
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}, {"P02", 1}, {"P03", 1}}));
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月) VALUES ('1131202901', ?, 'C01', ?)"), {st::kDate, st::kMonth});
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 單別, 令數, 已收金額) VALUES ('1131202901', 1, ?, 1, '銷貨', 2, 100), "
               "('1131202901', 2, ?, 3, '銷貨', 1, 100)"),
             {sale, sale});
    openWindow();
    ASSERT_EQ(number(), sale);
    // Shown with the cursor on a paid line: its buttons are off from the start.
    ASSERT_EQ(grid()->activeRow(), 1);
    EXPECT_FALSE(button("cmd刪除")->isEnabled());
    EXPECT_FALSE(button("cmd輔助")->isEnabled());
    activate();
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, F::kRemark);
    ui::settle();
    const int list = grid()->dropDownFind(S("fml明細"));
    ASSERT_TRUE(list != 0 && grid()->dropDownVisible(list));
    ASSERT_TRUE(button("cmd刪除")->isEnabled());
    ui::click(button("cmd刪除"));
    ui::settle();
    ASSERT_EQ(grid()->textRC(2, F::kCode), S("P03"));
    EXPECT_FALSE(button("cmd刪除")->isEnabled());
    EXPECT_FALSE(grid()->dropDownVisible(list));
    grid()->setActiveCell(2, F::kCode);
    EXPECT_FALSE(button("cmd輔助")->isEnabled());
    grid()->deleteActiveLine();
    EXPECT_EQ(grid()->lineCount(), 2);
}

// The keying-clerk and no-pricing dialogs write into the window what they change; an edit of the
// lines not saved yet stays on the page.
TEST_P(SalesWindowTest, TheSideDialogsWriteIntoTheWindowAndKeepItsEdit)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名) VALUES ('S01', '陳業務')"));
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    ASSERT_EQ(number(), stored);
    typeCell(1, F::kReams, S("9"));
    ui::whenModal([](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt鍵機人員代號")), S("S01"));
        ui::key(ui::find<QLineEdit>(w, S("txt鍵機人員代號")), Qt::Key_Return);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    // Toolbar2 keeps the keying clerk in both layouts.
    ui::click(tool("鍵機人員"));
    ui::settle();
    EXPECT_EQ(edit("txt鍵機人員代號")->text(), S("S01"));
    EXPECT_EQ(label("lbl鍵機人員")->text(), S("陳業務"));
    EXPECT_EQ(grid()->textRC(1, F::kReams), S("9"));
    if (!GetParam()) {   // the wide layout does without the no-pricing button
        tickNoPricing();
        EXPECT_TRUE(ui::find<QCheckBox>(form, S("schk不批價"))->isChecked());
        EXPECT_EQ(scalar("SELECT 不批價 FROM 銷貨資料 WHERE 銷貨單號 = ?", {stored}), 1);
        EXPECT_EQ(grid()->textRC(1, F::kReams), S("9"));
    }
    save(S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 鍵機人員代號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored}).toString(), S("S01"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨明細 WHERE 銷貨單號 = ?", {stored}), 9);
}

// A line keyed without a negotiated price or surcharge stores neither, so that neither the query
// list nor its filters nor the billing window take it for one; a 議價 of 0 entered is one.
TEST_P(SalesWindowTest, ALineKeyedWithoutANegotiatedPriceOrSurchargeCarriesNoMark)
{
    startSale();
    typeCell(1, F::kCode, S("p01"));
    typeCell(1, F::kReams, S("10"));
    typeCell(2, F::kCode, S("P03"));
    typeCell(2, F::kSheets, S("300"));
    save(S("資料儲存完畢!"));
    const QString sale = number();
    const char* const marked = "SELECT COUNT(*) FROM %1 WHERE 議價 IS NOT NULL OR 令價加價 IS NOT NULL OR 磅價加價 IS NOT NULL "
                               "OR 小量加價 IS NOT NULL OR 基本量 IS NOT NULL";
    for (const char* table : {"銷貨明細", "銷貨出庫明細"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(scalar(S(marked).arg(S(table)).toUtf8().constData()), 0);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {sale}), 2);

    // The billing window shows the priced lines without the surcharge mark or panel.
    {
        std::unique_ptr<QWidget> billing(createForm(S("frm銷貨出庫作業")));
        billing->show();
        ui::settle();
        auto* lines = ui::find<SheetGrid>(billing.get(), S("fml明細"));
        ASSERT_EQ(lines->lineCount(), 2);
        const int cutMark = lines->colOf(S("裁"));
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(row);
            lines->setActiveCell(row, lines->colOf(S("單價")));
            ui::settle();
            EXPECT_EQ(lines->textRC(row, cutMark), QString());
            EXPECT_FALSE(ui::find<QLabel>(billing.get(), S("pic加裁工"))->isVisible());
        }
    }
    activate();

    // The query list: neither mark, and the 議價 and 裁切 filters find no line.
    const auto listed = [&](const char* heading) {
        auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
        int col = 0;
        while (col < list->cols() && list->textMatrix(0, col) != S(heading)) ++col;
        QStringList out;
        for (int r = 1; r <= list->dataRows(); ++r) out << list->textMatrix(r, col);
        return out;
    };
    press(Qt::Key_F2);
    EXPECT_EQ(listed("議"), QStringList({S(""), S("")}));
    EXPECT_EQ(listed("裁"), QStringList({S(""), S("")}));
    for (const char* filter : {"chk議價查詢", "chk裁切查詢"}) {
        SCOPED_TRACE(filter);
        ui::clickBox(ui::find<QCheckBox>(form, S(filter)));
        EXPECT_EQ(listedKeys(), QStringList());
        ui::clickBox(ui::find<QCheckBox>(form, S(filter)));
    }

    // A 議價 of 0 entered through its dialog is a negotiated price.
    rf()->OpenRecordForEdit(sale);
    activate();
    ui::whenModal([](QWidget* w) {
        ui::retype(ui::find<QLineEdit>(w, S("txt議價")), S("0"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    const QRect r = grid()->visualRect(grid()->model()->index(0, F::kNegotiated - 1));
    ui::click(grid()->viewport(), Qt::LeftButton, r.center());
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, F::kNegotiated), S("0"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 議價 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = 1"), {sale}).isNull(), false);
    EXPECT_TRUE(c().scalar(S("SELECT 議價 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = 2"), {sale}).isNull());
    press(Qt::Key_F2);
    EXPECT_EQ(listed("議"), QStringList({S("Y"), S("")}));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk議價查詢")));
    EXPECT_EQ(listedKeys(), QStringList({sale}));
}

// The wide layout does without the keying clerk's and the no-pricing buttons, the 寄存 filter and
// the print of every document.
TEST_P(SalesWindowTest, TheWideLayoutLeavesOutWhatItDoesWithout)
{
    openWindow();
    for (const char* name : {"scmd鍵機", "scmd不批價"}) EXPECT_EQ(button(name)->isVisible(), !GetParam()) << name;
    press(Qt::Key_F2);
    EXPECT_EQ(ui::find<QRadioButton>(form, S("opt單別(2)"))->isVisible(), !GetParam());
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt單別(0)"))->isVisible());
    press(Qt::Key_F4);
    EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isVisible(), !GetParam());
    for (int i : {0, 2}) EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(%1)").arg(i))->isVisible()) << i;
}

// The wide layout keeps the salesman, the keying clerk, the order and invoice numbers, the received
// amount, the ship-to code, the remarks, the grade, the currency and the no-pricing mark hidden: a
// stored sale's values are in them and an edit saves them back. Enter and Tab pass only the shown
// boxes, and Enter goes on to the grid where the salesman's box would take it.
TEST_P(SalesWindowTest, TheWideLayoutHidesWhatItDoesNotShowAndTheKeysPassOnlyTheShownBoxes)
{
    DocumentModel stored = st::sale("銷貨", {{"P01", 2}});
    stored.header[S("下單號碼")] = S("PO-7");
    stored.header[S("廠商代號")] = S("V01");
    stored.header[S("備註2")] = S("後門卸貨");
    const QString number = SaveDocument(c(), SalesDocument(), stored);
    openWindow();
    ASSERT_EQ(ui::find<QLineEdit>(form, S("txt銷貨單號"))->text(), number);
    const bool wide = GetParam();
    for (const char* name : {"txt業務員代號", "scmd業務員代號", "lbl業務員名稱", "txt鍵機人員代號", "scmd鍵機人員代號", "lbl鍵機人員",
                             "txt下單號碼", "txt發票號碼", "txt已收金額", "txt廠商代號", "txt備註1", "txt備註2", "txt備註3",
                             "txt備註4", "txt備註5", "lbl客戶等級", "cbo幣別", "schk不批價", "lbl批號"})
        EXPECT_EQ(ui::find<QWidget>(form, S(name))->isVisible(), !wide) << name;
    for (const char* name : {"txt銷貨單號", "cbo單別", "txt客戶代號", "lbl客戶簡稱", "txt銷貨日期", "txt廠商簡稱", "txt送貨地址",
                             "cbo倉別", "txt送貨電話", "txt電話", "chk回簽", "txt請款年月", "txt總噸數"})
        EXPECT_TRUE(ui::find<QWidget>(form, S(name))->isVisible()) << name;
    EXPECT_EQ(edit("txt下單號碼")->text(), S("PO-7"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(edit("txt備註2")->text(), S("後門卸貨"));
    typeCell(1, F::kReams, S("3"));
    save(S("資料更新完畢!"));
    const db::Row r = c().query(S("SELECT 下單號碼, 廠商代號, 備註2 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number})[0];
    EXPECT_EQ(VariantText(r[0]).trimmed(), S("PO-7"));
    EXPECT_EQ(VariantText(r[1]).trimmed(), S("V01"));
    EXPECT_EQ(VariantText(r[2]).trimmed(), S("後門卸貨"));

    const auto walk = [](Qt::Key key, int steps) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || qobject_cast<SheetGrid*>(f) || (f->parentWidget() && qobject_cast<SheetGrid*>(f->parentWidget()->parentWidget())))
                break;
            names << (qobject_cast<QComboBox*>(f->parentWidget()) ? f->parentWidget() : f)->objectName();
            QTest::keyClick(f, key);
            ui::settle();
        }
        return names;
    };
    startSale();
    ui::focus(edit("txt請款年月"));
    // The normal layout stops at the salesman's box, where Enter with no code opens the staff lookup.
    const QStringList entered = walk(Qt::Key_Return, wide ? 10 : 3);
    const QStringList enteredWide{S("txt請款年月"), S("cbo倉別")};
    const QStringList enteredNormal{S("txt請款年月"), S("cbo倉別"), S("cbo幣別")};
    EXPECT_EQ(entered, wide ? enteredWide : enteredNormal);
    if (wide) {
        EXPECT_TRUE(grid()->hasFocus() || grid()->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(grid()->activeRow(), 1);
        EXPECT_EQ(grid()->activeCol(), 1);
    } else {
        EXPECT_EQ(QApplication::focusWidget(), edit("txt業務員代號"));
    }
    ui::focus(edit("txt送貨電話"));
    const QStringList tabbed = walk(Qt::Key_Tab, 3);
    const QStringList tabbedWide{S("txt送貨電話"), S("txt送貨地址"), S("txt廠商簡稱")};
    const QStringList tabbedNormal{S("txt送貨電話"), S("txt送貨地址"), S("txt廠商代號")};
    EXPECT_EQ(tabbed, wide ? tabbedWide : tabbedNormal);
}

// The ship-to party's name takes 20 characters as typed; the billing month and the tonnage stand
// centred in their boxes.
TEST_P(SalesWindowTest, TheShipToNameTakesTwentyCharactersAndTheMonthAndTonnageAreCentred)
{
    startSale();
    ui::focus(edit("txt廠商簡稱"));
    QTest::keyClicks(edit("txt廠商簡稱"), S("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("ABCDEFGHIJKLMNOPQRST"));
    for (const char* name : {"txt請款年月", "txt總噸數"})
        EXPECT_EQ(edit(name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << name;
}

// Moving into a line's remark offers the remark phrases after the cell's own text; a picked phrase
// takes the column's 50 bytes, as a typed remark does.
TEST_P(SalesWindowTest, TheRemarkListOffersThePhrasesAndCutsAPickToTheColumn)
{
    const QString longPhrase(30, QChar(0x6025));   // 60 bytes
    c().exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('18-001', '18-說明', '急件', ''), ('18-002', '18-說明', ?, ''), "
               "('04-001', '04-包裝方式', '牛皮紙', '')"),
             {longPhrase});
    startLineAtPacking();
    typeCell(1, F::kRemark, S("AB"));
    activate();
    grid()->setActiveCell(1, F::kName);
    grid()->setActiveCell(1, F::kRemark);
    ui::settle();
    const int id = grid()->dropDownFind(S("fml明細"));
    ASSERT_NE(id, 0);
    EXPECT_TRUE(grid()->dropDownVisible(id));
    EXPECT_EQ(grid()->dropDownItems(id), (QStringList{S("AB"), S("急件"), longPhrase}));
    grid()->dropDownPick(id, 2);
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, F::kRemark), QString(25, QChar(0x6025)));
    grid()->setActiveCell(1, F::kName);
    ui::settle();
    EXPECT_FALSE(grid()->dropDownVisible(id));
    save(S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 銷貨明細")).toString().trimmed(), QString(25, QChar(0x6025)));
}

// A packing phrase longer than the line's packing column is taken to the column's 20 bytes, as a
// typed packing is, so the stored line holds what the grid shows.
TEST_P(SalesWindowTest, APackingPhraseIsTakenToThePackingColumnsLength)
{
    startLineAtPacking();
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("04-009"), S("每束五百張牛皮紙包裝加膠膜")}); });
    ui::click(button("cmd輔助"));
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, F::kPacking), S("每束五百張牛皮紙包裝"));
    save(S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 包裝方式 FROM 銷貨明細")).toString(), S("每束五百張牛皮紙包裝"));
}

// The conversion into a purchase is offered only while a stored sale is shown: not on an empty table,
// not once its last sale is deleted.
TEST_P(SalesWindowTest, OnlyAStoredSaleShownCanBeMadeIntoAPurchase)
{
    openWindow();
    EXPECT_FALSE(button("scmd轉採購")->isEnabled());
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    rf()->OpenRecordForEdit(stored);
    ui::settle();
    EXPECT_TRUE(button("scmd轉採購")->isEnabled());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    ASSERT_EQ(count("銷貨資料"), 0);
    EXPECT_FALSE(button("scmd轉採購")->isEnabled());
    rec.clear();
    ui::click(button("scmd轉採購"));
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(count("進貨資料"), 0);
}

// The conversion asks first; only Yes writes the purchase, its lines and its log entry.
TEST_P(SalesWindowTest, OnlyYesToThePurchaseQuestionWritesThePurchase)
{
    openWindow();
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    const struct {
        msg::Answer answer;
        int purchases;
    } cases[] = {{msg::Answer::No, 0}, {msg::Answer::Yes, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.purchases);
        rf()->OpenRecordForEdit(stored);
        ui::settle();
        rec.clear();
        rec.answer(k.answer);
        ui::click(button("scmd轉採購"));
        ASSERT_FALSE(rec.empty());
        const RecordedMessage question = rec.messages().front();
        EXPECT_EQ(question.title, S("詢問"));
        EXPECT_EQ(question.icon, msg::Icon::Question);
        EXPECT_EQ(question.buttons, msg::Buttons::YesNo);
        EXPECT_EQ(question.defaultAnswer, msg::Answer::Yes);
        EXPECT_EQ(rec.texts(), k.purchases ? QStringList({S("確定轉採購?"), S("資料轉採購成功!")}) : QStringList({S("確定轉採購?")}));
        EXPECT_EQ(count("進貨資料"), k.purchases);
        EXPECT_EQ(count("進貨明細"), k.purchases);
        EXPECT_EQ(count("記錄_進貨"), k.purchases);
        EXPECT_EQ(button("scmd轉採購")->isEnabled(), k.purchases == 0);
        EXPECT_EQ(edit("txt採購單號")->text().isEmpty(), k.purchases == 0);
    }
    EXPECT_EQ(count("銷貨資料"), 1);
}

// A conversion refused for want of the vendor "." or failing in the database writes nothing and
// leaves the button on and the purchase number off the page, so that it can be tried again.
TEST_P(SalesWindowTest, AFailedConversionIntoAPurchaseCanBeTriedAgain)
{
    openWindow();
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    rf()->OpenRecordForEdit(stored);
    ui::settle();
    const QString dump = test::DumpDatabase(c());
    const struct {
        const char* name;
        std::function<void()> before, after;
        const char* text;   // the whole text, or a part of it
        const char* title;
        msg::Icon icon;
    } cases[] = {
        {"no vendor \".\"", [&] { c().exec(S("UPDATE 廠商資料 SET 廠商簡稱 = '點' WHERE 廠商代號 = 'V99'")); },
         [&] { c().exec(S("UPDATE 廠商資料 SET 廠商簡稱 = '.' WHERE 廠商代號 = 'V99'")); },
         "請先到「廠商管理系統」新增一筆廠商簡稱為「.」資料！", "提示", msg::Icon::Warning},
        {"the log cannot be written", [&] { c().execScript(S("ALTER TABLE 記錄_進貨 RENAME TO 記錄_進貨_別處")); },
         [&] { c().execScript(S("ALTER TABLE 記錄_進貨_別處 RENAME TO 記錄_進貨")); }, "記錄_進貨", "儲存錯誤", msg::Icon::Critical},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        k.before();
        rec.clear();
        rec.answer(msg::Answer::Yes);
        ui::click(button("scmd轉採購"));
        k.after();
        ASSERT_EQ(rec.count(), 2) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_TRUE(rec.lastText().contains(S(k.text))) << rec.lastText().toStdString();
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_TRUE(button("scmd轉採購")->isEnabled());
        EXPECT_TRUE(edit("txt採購單號")->text().isEmpty());
        EXPECT_FALSE(ui::find<QWidget>(form, S("pic採購單號"))->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    rec.clear();
    ui::click(button("scmd轉採購"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定轉採購?"), S("資料轉採購成功!")}));
    EXPECT_FALSE(button("scmd轉採購")->isEnabled());
}

// A sale made into a purchase and then deleted leaves the purchase without the link: the next sale
// of the day, which takes the freed number, shows no purchase of its own and can be converted.
TEST_P(SalesWindowTest, ADeletedSaleTakesItsLinkOffThePurchaseMadeFromIt)
{
    openWindow();
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('5201', '進貨'), ('2201', '應付帳款'), ('1301', '進項稅額')"));
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    rf()->OpenRecordForEdit(stored);
    ui::settle();
    rec.clear();
    ui::click(button("scmd轉採購"));
    ASSERT_EQ(rec.lastText(), S("資料轉採購成功!"));
    const QString purchase = edit("txt採購單號")->text().trimmed();
    ASSERT_FALSE(purchase.isEmpty());
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    ASSERT_EQ(count("銷貨資料"), 0);
    EXPECT_EQ(count("進貨資料"), 1);   // the purchase stays
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(銷貨單號, '') FROM 進貨資料 WHERE 進貨單號 = ?"), {purchase}).toString(), QString());

    ASSERT_EQ(SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}})), stored);
    rf()->OpenRecordForEdit(stored);
    ui::settle();
    EXPECT_TRUE(edit("txt採購單號")->text().isEmpty());
    EXPECT_TRUE(button("scmd轉採購")->isEnabled());
    rec.clear();
    ui::click(button("scmd轉採購"));
    EXPECT_EQ(rec.lastText(), S("資料轉採購成功!"));
    EXPECT_EQ(count("進貨資料"), 2);
}

// Typing into a line's product code, its name or its remark goes on after what the cell holds, also
// a key that is the whole text; into the packing it replaces it.
TEST_P(SalesWindowTest, TypingAmendsTheProductItsNameAndTheRemarkAndReplacesThePacking)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    const struct {
        int col;
        const char* first;
        const char* typed;
        const char* held;
    } cases[] = {{F::kRemark, "AB", "C", "ABC"},
                 {F::kRemark, "5", "5", "55"},
                 {F::kName, nullptr, "X", "道林紙X"},
                 {F::kPacking, "Q", "R", "R"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        if (k.first) retypeCell(1, k.col, S(k.first));
        typeCell(1, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, k.col), S(k.held));
    }
    // A new line's code typed on: the amended code is looked up; nothing chosen keeps the product.
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    typeCell(1, F::kCode, S("9"));
    EXPECT_EQ(asked, S("P019"));
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    // A stored line keeps its product: typing into its code opens no edit.
    grid()->cancelEdit();
    save(S("資料儲存完畢!"));
    bool opened = false;
    test::closeNextLookup(opened, 300);
    typeCell(1, F::kCode, S("9"));
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_FALSE(grid()->isEditing());
}

// An older document stored with a kind no longer offered shows that kind, with its original sale, in
// both layouts; a new document is offered the current kinds only.
TEST_P(SalesWindowTest, AnOlderConsignedDocumentShowsItsKindAndOriginalSale)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    DocumentModel d = st::sale("銷貨", {{"P01", 1}});
    d.header[S("銷貨日期")] = S("1131203");
    const QString old = SaveDocument(c(), SalesDocument(), d);
    c().exec(S("UPDATE 銷貨資料 SET 單別 = '寄存', 原銷貨單號 = ? WHERE 銷貨單號 = ?"), {sale, old});
    openWindow();
    ASSERT_EQ(number(), old);
    auto* kind = ui::find<QComboBox>(form, S("cbo單別"));
    EXPECT_EQ(kind->currentText(), S("寄存"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic原銷貨單號"))->isVisible());
    EXPECT_EQ(edit("txt原銷貨單號")->text(), sale);
    EXPECT_TRUE(IsLocked(edit("txt原銷貨單號")));
    ui::click(tool("first"));
    ui::settle();
    EXPECT_EQ(kind->currentText(), S("銷貨"));
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic原銷貨單號"))->isVisible());
    press(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(ComboItems(*kind), SalesKinds());
}

// An older document of the kind no longer offered is edited and saved under its kind: its lines post
// neither warehouse stock nor consignment, and its priced line follows the new quantity.
TEST_P(SalesWindowTest, AnOlderConsignedDocumentSavesAnEditWithoutPostingStock)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    DocumentModel d = st::sale("銷貨", {{"P01", 1}});
    d.header[S("銷貨日期")] = S("1131203");
    const QString old = SaveDocument(c(), SalesDocument(), d);
    // Stored as such a document was: no deduction, the stock as before it.
    c().exec(S("UPDATE 銷貨資料 SET 單別 = '寄存', 原銷貨單號 = ? WHERE 銷貨單號 = ?"), {sale, old});
    c().exec(S("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {old});
    c().exec(S("UPDATE 紙品倉別 SET 庫存數量 = -4 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = -4 WHERE 紙品代號 = 'P01'"));
    expectInStep("older document");
    openWindow();
    ASSERT_EQ(number(), old);
    typeCell(1, F::kReams, S("3"));
    enterField("txt備註1", S("x"));
    save(S("資料更新完畢!"));
    EXPECT_EQ(rec.texts().first(), S("確定更新此筆資料?"));
    EXPECT_EQ(c().scalar(S("SELECT 單別 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {old}).toString(), S("寄存"));
    EXPECT_EQ(c().scalar(S("SELECT 備註1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {old}).toString(), S("x"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨明細 WHERE 銷貨單號 = ?", {old}), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"), -4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?", {old}), 0);
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM 寄庫入庫資料) + (SELECT COUNT(*) FROM 寄庫出庫資料) + "
                     "(SELECT COUNT(*) FROM 寄庫客戶庫存明細)"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {old}), 3);
    expectInStep("older document edited");
    EXPECT_EQ(combo("cbo單別")->currentText(), S("寄存"));
    // A copy is a new document: it takes none of the kinds no longer offered.
    const int documents = count("銷貨資料");
    ui::whenModal([](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd複製"))); });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("「單別」輸入錯誤!"));
    EXPECT_EQ(count("銷貨資料"), documents);
}

// The customer's "..." button takes no focus: a lookup left without a choice gives the cursor back to
// the box as it was typed.
TEST_P(SalesWindowTest, TheCustomerButtonLeavesTheCursorInTheBoxBeingTyped)
{
    openWindow();
    press(Qt::Key_F1);
    activate();
    ui::focus(edit("txt客戶代號"));
    QTest::keyClicks(edit("txt客戶代號"), S("C0"));
    bool opened = false;
    test::closeNextLookup(opened, 500);
    ui::click(button("scmd客戶代號"));
    ui::settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(form->focusWidget(), edit("txt客戶代號"));   // the window's own, as it is active again
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C0"));
}

// A consignment-in sale, priced at once, whose stock was partly taken out by a consignment-out sale:
// an edit below what was taken out is not refused (only a withdrawal is held to the balance) and posts
// the difference, its priced line priced again; its delete then takes its whole quantity back out of
// the balance, its consignment and priced lines with it. Warehouse stock never moves.
TEST_P(SalesWindowTest, AConsignmentInSaleTakenOutIsEditedAndDeletedByTheBalanceRule)
{
    const QString in = SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 5}}, "C02"));
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {in}), 1);   // billed
    SaveDocument(c(), SalesDocument(), st::sale("寄出", {{"P01", 3}}, "C02"));
    auto balance = [&] { return scalar("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = 'C02' AND 紙品代號 = 'P01'"); };
    ASSERT_DOUBLE_EQ(balance(), 2);
    openWindow();
    ui::click(tool("first"));
    ui::settle();
    ASSERT_EQ(number(), in);
    typeCell(1, F::kReams, S("2"));
    save(S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(balance(), -1);
    EXPECT_EQ(c().scalar(S("SELECT 令 FROM 寄庫入庫資料 WHERE 銷貨單號 = ?"), {in}).toString(), S("2"));
    EXPECT_DOUBLE_EQ(scalar("SELECT 令數 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {in}), 2);
    expectInStep("consignment in edited below what was taken out");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.texts().mid(0, 2), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_DOUBLE_EQ(balance(), -3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 寄庫入庫資料 WHERE 銷貨單號 = ?", {in}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {in}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 紙品倉別 WHERE 庫存數量 <> 0"), 0);
    expectInStep("consignment in deleted");
}

// A document stored with a warehouse or currency its lists no longer offer shows them as stored, and
// the save of an edit then refuses the warehouse by name; a new document is offered the lists only,
// and a return takes both over from its sale as they are.
TEST_P(SalesWindowTest, AStoredWarehouseOrCurrencyNotListedShowsAsStored)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    c().exec(S("UPDATE 銷貨資料 SET 倉別 = '舊倉', 幣別 = '日圓' WHERE 銷貨單號 = ?"), {sale});
    openWindow();
    ASSERT_EQ(number(), sale);
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("舊倉"));
    EXPECT_EQ(combo("cbo幣別")->currentText(), S("日圓"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「倉別」輸入錯誤!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    press(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(ComboItems(*combo("cbo倉別")).indexOf(S("舊倉")), -1);
    EXPECT_EQ(ComboItems(*combo("cbo幣別")), (QStringList{S("台幣"), S("人民幣"), S("美金"), S("港幣")}));
    EXPECT_EQ(combo("cbo倉別")->currentIndex(), 0);
    // A return taken over from that sale takes its warehouse and currency as stored, and its save
    // refuses the warehouse, which is not the first of the list.
    combo("cbo單別")->setCurrentText(S("銷退"));
    enterField("txt原銷貨單號", sale);
    EXPECT_EQ(combo("cbo倉別")->currentText(), S("舊倉"));
    EXPECT_EQ(combo("cbo幣別")->currentText(), S("日圓"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「倉別」輸入錯誤!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// In a new document the original-sale panel follows the kind chosen: shown for 銷退 only.
TEST_P(SalesWindowTest, TheOriginalSalePanelFollowsTheKindChosen)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    press(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    QWidget* panel = ui::find<QWidget>(form, S("pic原銷貨單號"));
    EXPECT_FALSE(panel->isVisible());
    for (const auto& [kind, shown] : {std::pair{"銷退", true}, std::pair{"銷貨", false}, std::pair{"寄入", false},
                                      std::pair{"銷退", true}}) {
        combo("cbo單別")->setCurrentText(S(kind));
        ui::settle();
        EXPECT_EQ(panel->isVisible(), shown) << kind;
    }
}

// A customer code whose fetch fails is reported and then looked up with the typed text, as one
// that matches nobody; the row chosen there is taken over.
TEST_P(SalesWindowTest, ACustomerFetchThatFailsGoesOnToTheLookup)
{
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P01', 3)"));
    c().exec(S("DROP VIEW 客戶寄庫"));
    openWindow();
    press(Qt::Key_F1);
    ui::find<QComboBox>(form, S("cbo單別"))->setCurrentText(S("寄出"));
    rec.clear();
    QString asked, lookup;
    ui::whenModal([&](QWidget* w) {
        lookup = w->objectName();
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("C01"), S("甲紙行")});
    });
    enterField("txt客戶代號", S("c01"));
    EXPECT_EQ(rec.lastTitle(), S("依客戶代號取得客戶資料錯誤"));
    EXPECT_EQ(lookup, S("frm客戶輔助視窗7"));
    EXPECT_EQ(asked, S("C01"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("甲紙行"));
}

// A return's lines taken over from its sale keep each product's pricing unit and the cutting mark
// of a line with a surcharge, and the mark opens the surcharge dialog of that unit.
TEST_P(SalesWindowTest, AReturnsLinesKeepThePricingUnitAndTheCuttingMark)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 2}, {"P03", 0, 300}});
    d.line(1)->values[S("令價加價")] = S("5");
    const QString sale = SaveDocument(c(), SalesDocument(), d);
    openWindow();
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("銷退"));
    enterField("txt原銷貨單號", sale);
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(1, F::kPricingUnit), S("令"));
    EXPECT_EQ(grid()->textRC(1, F::kCut), S("‧"));
    EXPECT_EQ(grid()->textRC(2, F::kPricingUnit), S("張"));
    EXPECT_EQ(grid()->textRC(2, F::kCut), QString());
    EXPECT_EQ(grid()->textRC(1, F::kPaid), S("N"));
    // The ream line's dialog shows its surcharge; cleared there, the mark goes.
    QString ream;
    ui::whenModal([&](QWidget* w) {
        ream = ui::find<QLineEdit>(w, S("txt令價"))->text();
        ui::retype(ui::find<QLineEdit>(w, S("txt令價")), QString());
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    activate();
    const QRect cut = grid()->visualRect(grid()->model()->index(0, F::kCut - 1));
    ui::click(grid()->viewport(), Qt::LeftButton, cut.center());
    ui::settle();
    EXPECT_EQ(ream, S("5"));
    EXPECT_EQ(grid()->textRC(1, F::kCut), QString());
}

// A return takes its sale's lines in their numbers' order, none of them locked, a line of a product
// gone without a pricing unit, a line with a pound surcharge alone marked. A sale whose customer is
// gone leaves the customer shown and takes the rest.
TEST_P(SalesWindowTest, AReturnTakesItsSalesLinesInOrderAndKeepsTheCustomerOfASaleWhoseCustomerIsGone)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 1}, {"P02", 2}, {"P03", 0, 300}}, "C02");
    d.line(2)->values[S("磅價加價")] = S("3");
    d.header[S("備註1")] = S("原單備註");
    const QString sale = SaveDocument(c(), SalesDocument(), d);
    // Stored as 1, 3, 2: P01, P03, P02.
    c().exec(S("UPDATE 銷貨明細 SET 序 = 9 WHERE 銷貨單號 = ? AND 序 = 2"), {sale});
    c().exec(S("UPDATE 銷貨明細 SET 序 = 2 WHERE 銷貨單號 = ? AND 序 = 3"), {sale});
    c().exec(S("UPDATE 銷貨明細 SET 序 = 3 WHERE 銷貨單號 = ? AND 序 = 9"), {sale});
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位) VALUES ('P09', '舊紙', '令')"));
    c().exec(S("UPDATE 銷貨明細 SET 紙品代號 = 'P09' WHERE 銷貨單號 = ? AND 序 = 1"), {sale});
    c().exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P09'"));
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C02'"));
    openWindow();
    press(Qt::Key_F1);
    enterField("txt客戶代號", S("C01"));
    combo("cbo單別")->setCurrentText(S("銷退"));
    rec.clear();
    enterField("txt原銷貨單號", sale);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    ASSERT_EQ(grid()->lineCount(), 3);
    QStringList lines;
    for (int row = 1; row <= 3; ++row)
        lines << QStringList({grid()->textRC(row, F::kCode), grid()->textRC(row, F::kPaid), grid()->textRC(row, F::kPricingUnit),
                              grid()->textRC(row, F::kCut)})
                     .join(S("|"));
    EXPECT_EQ(lines, QStringList({S("P09|N||"), S("P03|N|張|"), S("P02|N|磅|‧")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt備註1")->text(), S("原單備註"));
}

// A sale whose customer is no longer on file is not shown: the message, an empty locked page, no
// name left over from the document shown before; the others show as ever.
TEST_P(SalesWindowTest, ASaleWhoseCustomerIsGoneIsNotShown)
{
    const QString kept = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    DocumentModel d = st::sale("銷貨", {{"P02", 3}}, "C02");
    d.header[S("銷貨日期")] = S("1131203");
    SaveDocument(c(), SalesDocument(), d);
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C02'"));
    openWindow();
    EXPECT_EQ(rec.lastText(), S("依銷貨單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    const auto expectEmpty = [&](const char* step) {
        EXPECT_EQ(number(), QString()) << step;
        EXPECT_EQ(edit("txt客戶代號")->text(), QString()) << step;
        EXPECT_EQ(label("lbl客戶簡稱")->text(), QString()) << step;
        EXPECT_EQ(grid()->lineCount(), 0) << step;
        EXPECT_TRUE(IsLocked(edit("txt客戶代號"))) << step;
        // The failed display leaves the normal pointer and a grid and window that take input.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << step;
        EXPECT_TRUE(grid()->eventsEnabled()) << step;
        EXPECT_TRUE(form->isEnabled()) << step;
    };
    expectEmpty("opened");
    ui::click(tool("first"));
    ui::settle();
    ASSERT_EQ(number(), kept);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.clear();
    ui::click(tool("next"));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("依銷貨單號顯示資料發生錯誤!"));
    expectEmpty("moved on");
    EXPECT_EQ(count("銷貨資料"), 2) << "the sale is kept";
}

// The wide screen lays the same grid out with more room for the product name and the remark,
// less for the narrow 代 column; on both every shown column fits without scrolling.
TEST_P(SalesWindowTest, TheWideLayoutGivesTheNameAndTheRemarkMoreRoom)
{
    if (GetParam()) GTEST_SKIP() << "compares both layouts at once";
    DocumentModel d = st::sale("銷貨", {{"P01", 1}});
    d.line(1)->values[S("說明")] = S("先送一半");
    SaveDocument(c(), SalesDocument(), d);
    std::map<bool, std::map<int, int>> widths;
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "normal");
        delete form.data();
        open(new F(wide));
        ASSERT_EQ(grid()->textRC(1, F::kRemark), S("先送一半"));
        EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0);
        for (int col : {int(F::kName), int(F::kRemark), int(F::kDai)}) widths[wide][col] = grid()->columnWidth(col - 1);
    }
    EXPECT_GT(widths[true][F::kName], widths[false][F::kName]);
    EXPECT_GT(widths[true][F::kRemark], widths[false][F::kRemark]);
    EXPECT_LT(widths[true][F::kDai], widths[false][F::kDai]);
}

// Back from the print page into edit mode offers the seven record keys again, whichever of the two
// print keys opened the page and whatever mode the last toolbar click before it left.
TEST_P(SalesWindowTest, BackFromThePrintPageIntoEditOffersTheRecordKeysAgain)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 3}}));
    openWindow();
    const auto keys = [this] {
        QString on;
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) on += tool(k)->isEnabled() ? u'1' : u'0';
        return on;
    };
    for (const char* print : {"print1", "print"}) {
        SCOPED_TRACE(print);
        ui::click(tool("add"));
        EXPECT_EQ(keys(), S("0010000"));
        ui::click(tool("edit"));
        ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
        ui::click(tool(print));
        ui::settle();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
        EXPECT_EQ(keys(), S("0000000"));
        ui::click(button("ssc回前畫面_列印"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(keys(), S("1111111"));
    }
}

// A consignment withdrawal's customer brings one line per consigned product in code order, over the
// lines typed before: a fraction of a ream as its odd sheets, a pound product in reams, a sheet
// product in sheets, the packing from each product's own bundle; the labels show the last product.
// A customer left unfound leaves the lines as they were.
TEST_P(SalesWindowTest, AWithdrawalsCustomerBringsEachConsignedProductAsALine)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 令重, 每束張數, 批號) VALUES ('P04', '白紙', '令', 20, NULL, 'B-4')"));
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 500 WHEN 'P02' THEN 0 ELSE 250 END WHERE 紙品代號 <> 'P04'"));
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P04', 12), ('C01', 'P01', 12.5), "
               "('C01', 'P03', 3000), ('C01', 'P02', 2)"));
    openWindow();
    press(Qt::Key_F1);
    typeCell(1, F::kCode, S("P01"));
    typeCell(2, F::kCode, S("P02"));
    combo("cbo單別")->setCurrentText(S("寄出"));
    // A customer holding nothing is not found; the lookup left, the lines stay.
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {}); });
    enterField("txt客戶代號", S("C02"));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, F::kCode), S("P02"));

    enterField("txt客戶代號", S("C01"));
    ASSERT_EQ(grid()->lineCount(), 4);
    const int columns[] = {F::kCode, F::kUnit, F::kUnit1, F::kPricingUnit, F::kReams, F::kSheets, F::kCount,
                           F::kReams1, F::kSheets1, F::kCount1, F::kPacking};
    QStringList lines;
    for (int row = 1; row <= 4; ++row) {
        QStringList cells;
        for (int col : columns) cells << grid()->textRC(row, col);
        lines << cells.join(S("|"));
    }
    EXPECT_EQ(lines, QStringList({S("P01|令|令|令|12|250|12.5|12|250|12.5|12束250張"), S("P02|令|令|磅|2||2|2||2|0束0張"),
                                  S("P03|張|張|張||3000|3000||3000|3000|12束0張"), S("P04|令|令|令|12||12|12||12|0束0張")}));
    EXPECT_EQ(label("lbl批號")->text(), S("B-4"));
    EXPECT_EQ(label("lbl寄庫庫存")->text(), S("12"));
}

// Back from the print page opened while adding: the new document with only its save key on and the
// cursor where it was; opened from the query page: that page, whose own back leads to the print page.
TEST_P(SalesWindowTest, BackFromThePrintPageIntoAddOffersOnlySaveAndIntoTheQueryPageLeadsBackToIt)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    openWindow();
    const auto keys = [this] {
        QString on;
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) on += tool(k)->isEnabled() ? u'1' : u'0';
        return on;
    };
    press(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    ui::focus(edit("txt銷貨日期"));
    ui::click(tool("print"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    ui::click(button("ssc回前畫面_列印"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_TRUE(rf()->recordPage()->isVisible());
    EXPECT_EQ(keys(), S("0010000"));
    EXPECT_EQ(form->focusWidget(), edit("txt銷貨日期"));

    ui::click(tool("search"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(tool("print"));
    ui::settle();
    ASSERT_TRUE(rf()->printPage()->isVisible());
    ui::click(button("ssc回前畫面_列印"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_TRUE(rf()->queryPage()->isVisible());
    ui::click(button("scmd回前畫面_查詢"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(rf()->printPage()->isVisible());
}

// The no-pricing box shows what the document and its dialog set: neither a click nor the keyboard
// changes it, so Tab passes it by.
TEST_P(SalesWindowTest, TheNoPricingBoxTakesNeitherClickNorKey)
{
    if (GetParam()) return;   // the wide layout does not show the box
    startSale();
    auto* box = ui::find<QCheckBox>(form, S("schk不批價"));
    QStringList tabbed;
    ui::focus(edit("txt銷貨單號"));
    for (int i = 0; i < 40; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || qobject_cast<SheetGrid*>(f) || (f->parentWidget() && qobject_cast<SheetGrid*>(f->parentWidget()->parentWidget())))
            break;
        tabbed << f->objectName();
        if (f == box) QTest::keyClick(f, Qt::Key_Space);
        QTest::keyClick(f, Qt::Key_Tab);
        ui::settle();
    }
    EXPECT_FALSE(tabbed.contains(S("schk不批價"))) << tabbed.join(S(" ")).toStdString();
    EXPECT_FALSE(box->isChecked());
}

// What each cell takes as typed: reams only on a ream line, sheets with a sign and a point but no
// letter, nothing below a gap (with its warning, and F9 there opens nothing).
TEST_P(SalesWindowTest, EachCellTakesOnlyTheKeysOfItsColumnAndLine)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(2, F::kCode, S("P03"));
    ASSERT_EQ(grid()->lineCount(), 2);
    const struct {
        int row, col;
        const char *typed, *kept;
    } cases[] = {
        {2, F::kReams, "5", ""},             // a sheet line takes no reams
        {2, F::kSheets, "-1.5", "-1.500"},   // a sign and a point
        {2, F::kSheets, "x", "-1.500"},      // no letter
        {1, F::kReams, "-3", "-3"},
        {1, F::kReams, "1.5", "15"},         // whole reams: the point is dropped
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + k.typed);
        rec.clear();
        retypeCell(k.row, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(k.row, k.col), S(k.kept));
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    }
    // Row 4 below the empty row 3: the key is dropped with the warning, F9 looks nothing up.
    for (int col : {int(F::kRemark), int(F::kCode)}) {
        SCOPED_TRACE(col);
        rec.clear();
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(4, col);
        QTest::keyClicks(QApplication::focusWidget(), S("A"));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
        EXPECT_EQ(rec.lastTitle(), S("警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->textRC(4, col), QString());
        // Tab and Shift+Tab are refused there as well, and the cursor stays.
        for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
            rec.clear();
            QTest::keyClick(grid(), tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            ui::settle();
            EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
            EXPECT_EQ(grid()->activeRow(), 4);
            EXPECT_EQ(grid()->activeCol(), col);
        }
    }
    bool looked = false;
    test::closeNextLookup(looked);
    rec.clear();
    press(Qt::Key_F9);
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(grid()->lineCount(), 2);
    // Delete empties the packing and the remark only.
    typeCell(1, F::kRemark, S("r"));
    ASSERT_FALSE(grid()->textRC(1, F::kPacking).isEmpty());
    for (int col : {int(F::kPacking), int(F::kRemark), int(F::kReams), int(F::kCode)}) {
        SCOPED_TRACE(col);
        const QString before = grid()->textRC(1, col);
        ASSERT_FALSE(before.isEmpty());
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, col);
        press(Qt::Key_Delete);
        EXPECT_EQ(grid()->textRC(1, col), col == F::kPacking || col == F::kRemark ? QString() : before);
    }
}

// A withdrawal for a customer with consigned products fills a line for each, by code: whole reams
// and the sheets left over on a ream (or pound) line, the count itself on a sheet line, the
// packing from the bundle size; the panel shows the last product. A customer without any leaves
// the lines as they were.
TEST_P(SalesWindowTest, AWithdrawalTakesTheCustomersConsignedProductsAsLines)
{
    c().exec(S("UPDATE 紙品資料 SET 每束張數 = CASE 紙品代號 WHEN 'P01' THEN 250 ELSE NULL END, 重量 = 0.02, 批號 = 'B-' || 紙品代號"));
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C02', 'P03', 1500), ('C02', 'P01', 2.2), ('C02', 'P02', 3)"));
    openWindow();
    press(Qt::Key_F1);
    combo("cbo單別")->setCurrentText(S("寄出"));
    enterField("txt客戶代號", S("C02"));
    ASSERT_EQ(grid()->lineCount(), 3);
    const struct {
        const char *code, *unit, *pricingUnit, *reams, *sheets, *count, *packing;
    } lines[] = {{"P01", "令", "令", "2", "100", "2.2", "4束100張"},
                 {"P02", "令", "磅", "3", "", "3", "0束0張"},
                 {"P03", "張", "張", "", "1500", "1500", "0束0張"}};
    int row = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.code);
        ++row;
        EXPECT_EQ(grid()->textRC(row, F::kCode), S(l.code));
        EXPECT_EQ(grid()->textRC(row, F::kUnit), S(l.unit));
        EXPECT_EQ(grid()->textRC(row, F::kUnit1), S(l.unit));
        EXPECT_EQ(grid()->textRC(row, F::kPricingUnit), S(l.pricingUnit));
        EXPECT_EQ(grid()->textRC(row, F::kReams), S(l.reams));
        EXPECT_EQ(grid()->textRC(row, F::kReams1), S(l.reams));
        EXPECT_EQ(grid()->textRC(row, F::kSheets).toDouble(), S(l.sheets).toDouble());
        EXPECT_EQ(grid()->textRC(row, F::kSheets1), grid()->textRC(row, F::kSheets));
        EXPECT_EQ(grid()->textRC(row, F::kCount), S(l.count));
        EXPECT_EQ(grid()->textRC(row, F::kCount1), S(l.count));
        EXPECT_EQ(grid()->textRC(row, F::kPacking), S(l.packing));
        EXPECT_EQ(grid()->textRC(row, F::kQuantity), S(l.count));
    }
    // The tons follow the filled lines at once: 2.2 and 3 reams, 1500 sheets (3 reams), 0.02 a ream.
    EXPECT_EQ(grid()->textRC(1, F::kTons), S("0.044"));
    EXPECT_EQ(grid()->textRC(3, F::kTons), S("0.06"));
    EXPECT_EQ(edit("txt總噸數")->text(), S("0.164"));
    EXPECT_EQ(label("lbl批號")->text(), S("B-P03"));
    EXPECT_EQ(label("lbl寄庫庫存")->text(), S("1500"));
    // A customer without consigned products: the lines stay, and nothing is said.
    c().exec(S("INSERT INTO 寄庫客戶庫存明細 (客戶代號, 紙品代號, 令數) VALUES ('C01', 'P01', 0)"));
    rec.clear();
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("C01"), S("甲紙行")}); });
    enterField("txt客戶代號", S("C01"));
    ui::dropPendingModals();
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
}

// An edited withdrawal whose fourth line goes beyond the consigned balance: the warning names line
// 4 under the save's title whatever the mode; the stored document and balance stay, and saving
// again is refused the same way.
TEST_P(SalesWindowTest, AnEditedWithdrawalBeyondTheConsignedStockNamesItsLineAndStoresNothing)
{
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 10}}, "C02"));
    const QString out =
        SaveDocument(c(), SalesDocument(), st::sale("寄出", {{"P01", 1}, {"P01", 1}, {"P01", 1}, {"P01", 1}}, "C02"));
    openWindow();
    ASSERT_EQ(number(), out);
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(4, F::kReams, S("8"));
    const QString dump = test::DumpDatabase(c());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        save(S("明細第 4 筆寄庫庫存不足, 無法儲存!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        EXPECT_EQ(QApplication::focusWidget(), grid()) << "the line to correct";
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(4, int(F::kReams)));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(number(), out);
        EXPECT_EQ(grid()->textRC(4, F::kReams).toDouble(), 8);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    expectInStep("refused edited withdrawal");
}

// A copy of a withdrawal posts it in full: beyond the consigned balance it is refused with its line
// under the save's title, as a new or an edited one is, and nothing is stored.
TEST_P(SalesWindowTest, ACopiedWithdrawalBeyondTheConsignedStockIsRefusedUnderTheSavesTitle)
{
    SaveDocument(c(), SalesDocument(), st::sale("寄入", {{"P01", 3}}, "C02"));
    const QString out = SaveDocument(c(), SalesDocument(), st::sale("寄出", {{"P01", 2}}, "C02"));
    openWindow();
    ASSERT_EQ(number(), out);
    const QString dump = test::DumpDatabase(c());
    ui::whenModal([&](QWidget* w) { ui::click(ui::find<QPushButton>(w, S("scmd複製"))); });
    rec.clear();
    ui::click(button("scmd複製"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("明細第 1 筆寄庫庫存不足, 無法儲存!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), out);
}

// What a shown document has been through sets its page: priced (a billing item, whatever was
// received on it) locks date, month and customer and sends the focus to the ship-to name; a
// purchase made from it shows its number and turns the conversion off; its customer's notes open
// the notes panel. A document without lines shows an empty grid and no first-line facts.
TEST_P(SalesWindowTest, TheShownDocumentsPricingPurchaseAndNotesSetItsPage)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricing.clear(); });
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 總噸數) "
               "VALUES ('1131202001', '1131202', '11312', '銷貨', 'C01', 'A', NULL)"));
    const QString nullPaid = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    const QString zeroPaid = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C02"));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 已收金額) VALUES ('E1', 1, ?, 1, NULL), ('E1', 2, ?, 1, 0)"),
             {nullPaid, zeroPaid});
    c().exec(S("INSERT INTO 進貨資料 (進貨單號, 進貨日期, 銷貨單號) VALUES ('1131202501', '1131202', ?)"), {zeroPaid});
    c().exec(S("UPDATE 客戶資料 SET 經驗傳承 = '先電話' WHERE 客戶代號 = 'C02'"));
    const struct {
        QString number;
        int lines;
        bool priced;
        const char* purchase;
        bool memo;
    } cases[] = {{S("1131202001"), 0, false, "", false}, {nullPaid, 1, true, "", false}, {zeroPaid, 1, true, "1131202501", true}};
    openWindow();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number.toStdString());
        rf()->OpenRecordForEdit(k.number);
        ui::settle();
        ASSERT_EQ(number(), k.number);
        EXPECT_EQ(grid()->lineCount(), k.lines);
        if (k.lines) EXPECT_EQ(grid()->textRC(1, F::kPaid), S("N"));
        else {
            EXPECT_FALSE(button("cmd刪除")->isEnabled());
            for (const char* l : {"lbl重量", "lbl庫存", "lbl批號", "lbl寄庫庫存"}) EXPECT_EQ(label(l)->text(), QString()) << l;
        }
        EXPECT_EQ(edit("txt已收金額")->text(), S("0"));
        if (!k.lines) EXPECT_EQ(edit("txt總噸數")->text(), S("0"));
        for (const char* b : {"txt銷貨日期", "txt請款年月", "txt客戶代號"}) EXPECT_EQ(IsLocked(edit(b)), k.priced) << b;
        EXPECT_EQ(button("scmd客戶代號")->isEnabled(), !k.priced);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.priced ? "txt廠商簡稱" : "txt客戶代號"));
        EXPECT_EQ(edit("txt採購單號")->text(), S(k.purchase));
        EXPECT_EQ(ui::find<QWidget>(form, S("pic採購單號"))->isVisible(), *k.purchase != 0);
        EXPECT_EQ(button("scmd轉採購")->isEnabled(), *k.purchase == 0);
        EXPECT_EQ(ui::find<QWidget>(form, S("picMEMO"))->isVisible(), k.memo);
    }
}

// The customer, date and billing month a priced document keeps come open again, in the Tab order
// and in the window's colour, on the next document shown that is not priced and in a new one.
TEST_P(SalesWindowTest, APricedDocumentsBoxesOpenAgainOnAnUnpricedOneAndInANewOne)
{
    EditLogin([&](LoginSettings& s) { s.switches.autoPricing.clear(); });
    const QString plain = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C02"));
    const QString priced = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    c().exec(S("INSERT INTO 銷貨出庫明細 (出庫單號, 序, 銷貨單號, 銷貨序, 已收金額) VALUES ('E1', 1, ?, 1, 0)"), {priced});
    openWindow();
    ASSERT_EQ(number(), priced);
    const auto expectOpen = [&](bool open, const char* step) {
        for (const char* b : {"txt銷貨日期", "txt請款年月", "txt客戶代號"}) {
            EXPECT_EQ(IsLocked(edit(b)), !open) << step << " " << b;
            EXPECT_EQ(HasTabStop(edit(b)), open) << step << " " << b;
            EXPECT_EQ(BackColor(edit(b)), open ? WindowBackgroundColor() : QColor(0xFF, 0xFF, 0xC0)) << step << " " << b;
        }
        EXPECT_EQ(button("scmd客戶代號")->isEnabled(), open) << step;
    };
    expectOpen(false, "opened");
    const struct {
        const char* key;
        const QString& shown;
    } steps[] = {{"first", plain}, {"next", priced}, {"previous", plain}};
    for (const auto& k : steps) {
        ui::click(tool(k.key));
        ui::settle();
        ASSERT_EQ(number(), k.shown) << k.key;
        expectOpen(k.shown == plain, k.key);
    }
    rf()->OpenRecordForEdit(priced);
    ui::settle();
    expectOpen(false, "opened by number");
    ui::click(tool("add"));
    ui::settle();
    expectOpen(true, "add");
}

// Months whose unpaid amounts cancel out leave nothing unpaid, however the sum of their binary
// fractions comes out; a cent left unpaid, or paid beyond, opens the prior-period list.
TEST_P(SalesWindowTest, UnpaidMonthsThatCancelOutLeaveNothingUnpaid)
{
    static QStringList opened;
    opened.clear();
    registerFormOn(S("frm前期未收"), [](const OpenRequest& r) {
        opened << r.key + S("/") + r.mode;
        return new QDialog;
    });
    EditLogin([&](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 出庫日期, 客戶代號, 請款年月, 稅後金額) VALUES "
               "('1131001901', '1131001', 'C01', '11310', 0.1), ('1131101901', '1131101', 'C01', '11311', 0.2), "
               "('1131201901', '1131201', 'C01', '11312', -0.3)"));
    ASSERT_NE(scalar("SELECT SUM(未收金額) FROM 每月請款 WHERE 客戶代號 = 'C01'"), 0.0) << "the sum leaves no residue to ignore";
    startSale();
    for (const char* last : {"-0.3", "-0.29", "-0.31"}) {   // nothing, a cent unpaid, a cent paid beyond
        SCOPED_TRACE(last);
        c().exec(S("UPDATE 銷貨出庫資料 SET 稅後金額 = ? WHERE 出庫單號 = '1131201901'"), {QString::fromLatin1(last).toDouble()});
        rec.clear();
        opened.clear();
        ui::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        ui::click(button("scmd前期未收"));
        ui::settle();
        if (S(last) == S("-0.3")) {
            EXPECT_EQ(rec.texts(), QStringList{S("「甲紙行」無未收款資料!")});
            EXPECT_TRUE(opened.isEmpty());
        } else {
            EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(opened, QStringList{S("C01/前期未收")});
        }
    }
}

// A save the database fails for another reason than a taken number shows the database's own
// words under the save's title, "儲存錯誤" for a new document and "更新錯誤" for a stored one;
// nothing is stored, the page stays as it was and the pointer is the normal one.
TEST_P(SalesWindowTest, ASaveTheDatabaseFailsShowsItsTextUnderTheModesTitle)
{
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    ASSERT_EQ(number(), stored);
    typeCell(1, F::kReams, S("3"));
    const QString dump = test::DumpDatabase(c());
    c().execScript(S("ALTER TABLE 記錄_銷貨 RENAME TO 記錄_銷貨_別處"));
    const struct {
        bool add;
        const char* title;
    } cases[] = {{false, "更新錯誤"}, {true, "儲存錯誤"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        if (k.add) {
            press(Qt::Key_F1);
            enterField("txt客戶代號", S("C01"));
            typeCell(1, F::kCode, S("P01"));
            typeCell(1, F::kReams, S("2"));
        }
        rec.clear();
        rec.answer(msg::Answer::Yes);
        press(Qt::Key_F8);
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.last().title, S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_TRUE(rec.lastText().contains(S("記錄_銷貨"))) << rec.lastText().toStdString();
        EXPECT_EQ(rf()->currentMode(), k.add ? RecordMode::Add : RecordMode::Edit);
        EXPECT_EQ(grid()->textRC(1, F::kReams).toDouble(), k.add ? 2 : 3);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    c().execScript(S("ALTER TABLE 記錄_銷貨_別處 RENAME TO 記錄_銷貨"));
    EXPECT_EQ(test::DumpDatabase(c()), dump);
}

// Only an edit save asks first, a question under "詢問" with Yes and No; No changes nothing.
TEST_P(SalesWindowTest, OnlyAnEditSaveAsksAndNoLeavesEverything)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    openWindow();
    typeCell(1, F::kReams, S("3"));
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    press(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.last().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.last().title, S("詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(grid()->textRC(1, F::kReams).toDouble(), 3);

    press(Qt::Key_F1);
    enterField("txt客戶代號", S("C01"));
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
}

// A stored document renumbered to another document's number is refused as an update; both stay.
TEST_P(SalesWindowTest, AStoredDocumentRenumberedOntoATakenNumberIsRefusedAsAnUpdate)
{
    const QString taken = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 4}}));
    const QString shown = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}, "C02"));
    openWindow();
    ASSERT_EQ(number(), shown);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    ASSERT_TRUE(rec.contains(S("確定修改銷貨單號?")));
    ui::retype(edit("txt銷貨單號"), taken);
    const QString dump = test::DumpDatabase(c());
    save(S("銷貨單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(number(), taken);
    // The window still holds the edited document under its stored number: a delete takes that one.
    EXPECT_EQ(rf()->currentKey(), shown);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!"))) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨資料 WHERE 銷貨單號 = ?", {shown}), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨資料 WHERE 銷貨單號 = ?", {taken}), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 銷貨單號 = ?", {taken}), 1);
}

// A document renumbered takes the invoice backfill of its priced line along: the backfill still
// names the line, and deleting the backfill frees the line's invoice number.
TEST_P(SalesWindowTest, ARenumberedDocumentKeepsItsInvoiceBackfill)
{
    const QString sale = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));
    if (scalar("SELECT COUNT(*) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?", {sale}) == 0)
        SaveDocument(c(), BillingDocument(), bt::billing("C01", {{"銷貨", "P01", 2, 900, 5, "令", sale, 1}}));
    const db::Row priced = c().query(S("SELECT 出庫單號, 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {sale}).front();
    DocumentModel fill;
    fill.header[S("發票日期")] = st::kDate;
    fill.header[S("客戶代號")] = S("C01");
    fill.header[S("發票號碼")] = S("AB12345678");
    fill.addLine({{S("出庫單號"), priced.text(0)}, {S("銷貨單號"), sale}, {S("銷貨序"), 1}, {S("單別"), S("銷貨")}, {S("紙品代號"), S("P01")},
                  {S("小計"), priced.number(1)}, {S("稅額"), priced.number(2)}, {S("合計"), priced.number(3)}});
    const QString backfill = SaveDocument(c(), BackfillDocument(), fill);
    openWindow();
    ASSERT_EQ(number(), sale);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    const QString renamed = sale.left(7) + S("099");
    ui::retype(edit("txt銷貨單號"), renamed);
    save(S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨單號 FROM 補填發票明細")).toString(), renamed);
    EXPECT_EQ(c().scalar(S("SELECT 發票號碼 FROM 銷貨出庫明細")).toString(), S("AB12345678"));
    RemoveDocument(c(), BackfillDocument(), backfill);
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(發票號碼, '') FROM 銷貨出庫明細")).toString(), S(""));
}

// The copy and remarks buttons and keys are off on an empty table's edit mode and throughout add
// mode, on while a stored document is shown.
TEST_P(SalesWindowTest, CopyAndRemarksAreOnOnlyWhileAStoredDocumentIsShown)
{
    const auto on = [this] {
        QString out;
        for (const char* name : {"scmd複製", "scmd備註"}) out += button(name)->isEnabled() ? u'1' : u'0';
        for (const char* key : {"複製", "備註"}) out += tool(key)->isEnabled() ? u'1' : u'0';
        return out;
    };
    openWindow();
    EXPECT_EQ(on(), S("0000")) << "an empty table";
    press(Qt::Key_F1);
    EXPECT_EQ(on(), S("0000")) << "add mode";
    const QString stored = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    ui::click(tool("edit"));
    ui::settle();
    ASSERT_EQ(number(), stored);
    EXPECT_EQ(on(), S("1111")) << "a stored document shown";
    press(Qt::Key_F1);
    EXPECT_EQ(on(), S("0000")) << "add mode again";
    rf()->OpenRecordForEdit(stored);
    ui::settle();
    EXPECT_EQ(on(), S("1111")) << "shown by its number";
}

// Each line's count follows its unit (令 and 磅 add their sheets / 500 to three places, any other
// unit counts itself); a negative quantity gives a negative amount and weight, its half cent away
// from zero; the total shows without trailing zeros. A new sale's total starts empty, as the
// clearing of the add page leaves it, until its first line is reckoned.
TEST_P(SalesWindowTest, TheLineFiguresFollowTheUnitAndRoundAwayFromZero)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 令重, 庫存數量) VALUES ('P04', '卡紙', '包', 20, 0)"));
    c().exec(S("UPDATE 紙品資料 SET 重量 = 0.0272"));
    startSale();
    EXPECT_EQ(edit("txt總噸數")->text(), QString());
    const struct {
        const char *product, *reams, *sheets, *price;
        const char *count, *amount, *tons;
    } lines[] = {
        {"P01", "2", "250", "1200", "2.5", "3000", "0.068"},
        {"P02", "2", "250", "1200", "2.5", "3000", "0.068"},      // 磅 counts as 令
        {"P01", "1", "0.7", "100", "1.001", "100.1", "0.0272"},   // 0.0014 ream rounds to 0.001
        {"P04", "", "3", "10", "3", "30", "0.0816"},             // another unit counts itself
        {"P01", "-1", "", "0.125", "-1", "-0.13", "-0.0272"},
    };
    int row = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(row + 1);
        typeCell(++row, F::kCode, S(l.product));
        if (*l.reams) typeCell(row, F::kReams, S(l.reams));
        if (*l.sheets) typeCell(row, F::kSheets, S(l.sheets));
        typeCell(row, F::kPrice, S(l.price));
        EXPECT_EQ(grid()->textRC(row, F::kCount), S(l.count));
        EXPECT_EQ(grid()->textRC(row, F::kQuantity), S(l.count));
        EXPECT_EQ(grid()->textRC(row, F::kAmount), S(l.amount));
        EXPECT_EQ(grid()->textRC(row, F::kTons), S(l.tons));
    }
    EXPECT_EQ(edit("txt總噸數")->text(), S("0.2176"));
}

// Enter in a staff code takes the one staff member of that code or name, one who has left too;
// anything else is looked up with the typed text, and no choice empties code and name. Enter in the
// ship-to name does nothing while it is empty; a name no party has is looked up with that name,
// and no choice empties the ship-to. Typing the name empties the code and address, not the phone.
TEST_P(SalesWindowTest, StaffAndShipToEntriesTakeOneMatchOrLookUpTheTypedText)
{
    c().exec(S("INSERT INTO 人員資料 (人員代號, 姓名, 離職日期) VALUES ('S01', '陳業務', NULL), ('S02', '林離職', '1120101')"));
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '02-2222', 通訊地址 = '台中市二路' WHERE 客戶代號 = 'C01'"));
    startSale();
    const auto shipTo = [&] {
        QStringList out;
        for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) out << edit(box)->text();
        return out.join(S("|"));
    };
    ASSERT_EQ(shipTo(), S("甲紙行|C01|台中市二路|02-2222"));
    if (!GetParam()) {   // the wide layout shows neither staff box
        const struct {
            const char *box, *label, *typed;
            const char *lookedUp, *code, *name;   // lookedUp: the lookup's search text, "-" none opened
        } cases[] = {{"txt業務員代號", "lbl業務員名稱", "S02", "-", "S02", "林離職"},
                     {"txt業務員代號", "lbl業務員名稱", "林離職", "-", "S02", "林離職"},
                     {"txt鍵機人員代號", "lbl鍵機人員", "S01", "-", "S01", "陳業務"},
                     {"txt業務員代號", "lbl業務員名稱", "X9", "X9", "", ""}};
        for (const auto& k : cases) {
            SCOPED_TRACE(k.typed);
            QString asked = S("-");
            ui::whenModal([&](QWidget* w) {
                asked = test::lookupKey(w);
                test::answerLookup(w, {});
            });
            enterField(k.box, S(k.typed));
            ui::dropPendingModals();
            EXPECT_EQ(asked, S(k.lookedUp));
            EXPECT_EQ(edit(k.box)->text(), S(k.code));
            EXPECT_EQ(label(k.label)->text(), S(k.name));
        }
    }
    // An empty ship-to name: Enter changes nothing and opens nothing.
    ui::retype(edit("txt廠商簡稱"), QString());
    EXPECT_EQ(shipTo(), S("|||02-2222"));   // typing emptied the code and the address only
    bool looked = false;
    test::closeNextLookup(looked);
    ui::key(edit("txt廠商簡稱"), Qt::Key_Return);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(shipTo(), S("|||02-2222"));
    // A name no party has: looked up with it; no choice empties the ship-to.
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = w->objectName() + S("/") + test::lookupKey(w);
        test::answerLookup(w, {});
    });
    enterField("txt廠商簡稱", S("無此廠"));
    EXPECT_EQ(asked, S("frm客戶輔助視窗1/無此廠"));
    EXPECT_EQ(shipTo(), S("|||"));
}

// A customer's notes open the notes panel; one without notes empties them and leaves the panel
// as it was, open or closed.
TEST_P(SalesWindowTest, ACustomerWithoutNotesLeavesTheNotesPanelAsItWas)
{
    c().exec(S("UPDATE 客戶資料 SET 經驗傳承 = '先電話' WHERE 客戶代號 = 'C02'"));
    startSale("C02");
    QWidget* memo = ui::find<QWidget>(form, S("picMEMO"));
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(edit("txt交代")->text(), S("先電話"));
    enterField("txt客戶代號", S("C01"));
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(edit("txt交代")->text(), QString());
    ui::click(button("scmd離開MEMO"));
    EXPECT_FALSE(memo->isVisible());
    enterField("txt客戶代號", S("C01"));
    EXPECT_FALSE(memo->isVisible());
}

// A new document starts with the default remarks: five empty boxes when there are none (the shown
// document's remarks do not stay), an empty box for a default left null.
TEST_P(SalesWindowTest, ANewDocumentStartsWithTheDefaultRemarks)
{
    DocumentModel d = st::sale("銷貨", {{"P01", 1}});
    for (int i = 1; i <= 5; ++i) d.header[S("備註%1").arg(i)] = S("舊%1").arg(i);
    SaveDocument(c(), SalesDocument(), d);
    const auto remarks = [this] {
        QStringList out;
        for (int i = 1; i <= 5; ++i) out << edit(QStringLiteral("txt備註%1").arg(i).toUtf8().constData())->text();
        return out;
    };
    openWindow();
    ASSERT_EQ(remarks().first(), S("舊1"));
    press(Qt::Key_F1);
    EXPECT_EQ(remarks(), QStringList({QString(), QString(), QString(), QString(), QString()}));
    c().exec(S("INSERT INTO 銷貨備註預設值 (備註1, 備註2, 備註3, 備註4, 備註5) VALUES ('一', '二', NULL, '四', '五')"));
    press(Qt::Key_F1);
    EXPECT_EQ(remarks(), QStringList({S("一"), S("二"), QString(), S("四"), S("五")}));
}

// Each mode's page, pressed key and status panels: F4 before either print key offers the
// pre-printed layouts under a pressed 套表, the print key the three plain ones with 送貨單1 chosen;
// the query modes count in a raised and a sunken panel. A new document left for the query page
// comes back as typed, with the focus where it was and only save among the record keys.
TEST_P(SalesWindowTest, TheModesShowTheirPagesKeysAndStatusPanels)
{
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    const auto panels = [this] {
        QString out;
        for (int i = 1; i <= 3; ++i) {
            auto* p = ui::find<QLabel>(form, S("StatusBar1.Panel%1").arg(i));
            out += p->text() + (p->frameShadow() == QFrame::Raised && p->frameShape() == QFrame::Panel   ? S("/raised|")
                                : p->frameShadow() == QFrame::Sunken && p->frameShape() == QFrame::Panel ? S("/sunken|")
                                : p->frameShape() == QFrame::NoFrame                                      ? S("/flat|")
                                                                                                          : S("/other|"));
        }
        return out;
    };
    const auto layouts = [this] {
        QString shown;
        int chosen = -1;
        for (int i = 0; i <= 8; ++i) {
            auto* o = ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i));
            if (o->isVisible()) shown += QString::number(i);
            if (o->isChecked()) chosen = i;
        }
        return shown + S("/") + QString::number(chosen);
    };
    const auto keys = [this] {
        QString on;
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) on += tool(k)->isEnabled() ? u'1' : u'0';
        return on;
    };
    EXPECT_EQ(panels(), S("/flat|/flat|/flat|"));
    press(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_FALSE(tool("print")->isChecked());
    EXPECT_EQ(layouts(), S("04567/0"));
    EXPECT_EQ(panels(), S("/flat|/flat|/flat|"));
    ui::click(tool("print"));
    ui::settle();
    EXPECT_EQ(layouts(), S("128/1"));
    for (const char* k : {"search", "search1", "查當日"}) {
        SCOPED_TRACE(k);
        ui::click(tool(k));
        ui::settle();
        EXPECT_EQ(panels(), S("查詢筆數/raised|%1/sunken|/flat|").arg(rf()->panelText(2)));
    }

    ui::click(tool("add"));
    ui::settle();
    EXPECT_EQ(panels(), S("/flat|/flat|/flat|"));
    enterField("txt客戶代號", S("C01"));
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("2"));
    ui::retype(edit("txt送貨地址"), S("PO7"));
    ui::click(tool("search"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(button("scmd回前畫面_查詢"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic基本資料"))->isVisible());
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt送貨地址")->text(), S("PO7"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, F::kCode), S("P01"));
    EXPECT_EQ(grid()->textRC(1, F::kReams).toDouble(), 2);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt送貨地址"));
    EXPECT_EQ(keys(), S("0010000"));
    EXPECT_EQ(panels(), S("/flat|/flat|/flat|"));
}

// The print page opened from the query page and the query page opened from the print page swap
// with their back buttons, each with its key pressed, the list as it was (not run again); add ends
// the swap.
TEST_P(SalesWindowTest, TheBackButtonsSwapThePrintAndQueryPagesWithoutQueryingAgain)
{
    const QString first = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    ui::click(tool("print"));
    ui::click(tool("search"));
    ui::settle();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    ASSERT_EQ(listedKeys(), QStringList{first});
    SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 2}}));   // a query run again would list it
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui::click(button("scmd回前畫面_查詢"));
        ui::settle();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
        EXPECT_TRUE(rf()->printPage()->isVisible());
        EXPECT_TRUE(tool("print")->isChecked());
        EXPECT_FALSE(tool("search")->isChecked());
        ui::click(button("ssc回前畫面_列印"));
        ui::settle();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
        EXPECT_TRUE(rf()->queryPage()->isVisible());
        EXPECT_TRUE(tool("search")->isChecked());
        EXPECT_FALSE(tool("print")->isChecked());
        EXPECT_EQ(listedKeys(), QStringList{first});
    }
    ui::click(tool("add"));
    ui::click(tool("search"));
    ui::click(button("scmd回前畫面_查詢"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// The edit key brings the newest document back over unsaved changes; the number box asks once per
// document; F8 and F3 act only while their buttons are on, and no key notes the mode for the back
// buttons.
TEST_P(SalesWindowTest, TheKeysActOnlyWhereTheirButtonsDoAndNoteNothingForTheBackButtons)
{
    DocumentModel older = st::sale("銷貨", {{"P01", 1}});
    older.header[S("銷貨日期")] = S("1131201");
    const QString first = SaveDocument(c(), SalesDocument(), older);
    DocumentModel newer = st::sale("銷貨", {{"P01", 2}});
    newer.header[S("銷貨日期")] = S("1131203");
    const QString newest = SaveDocument(c(), SalesDocument(), newer);
    openWindow();
    ASSERT_EQ(number(), newest);
    ui::click(tool("first"));
    ASSERT_EQ(number(), first);
    rec.clear();
    ui::click(tool("first"));
    EXPECT_EQ(number(), first);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();

    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改銷貨單號?")});
    ui::click(tool("next"));
    ASSERT_EQ(number(), newest);
    rec.clear();
    rec.answer(msg::Answer::No);
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改銷貨單號?")});

    ui::click(tool("first"));
    const QString dump = test::DumpDatabase(c());
    const QString address = edit("txt送貨地址")->text();
    ui::retype(edit("txt送貨地址"), S("UNSAVED"));
    rec.clear();
    ui::click(tool("edit"));
    EXPECT_EQ(number(), newest);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();
    ui::click(tool("first"));
    EXPECT_EQ(edit("txt送貨地址")->text(), address);

    ui::click(tool("add"));   // notes edit mode for the back buttons
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    press(Qt::Key_F2);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Query);
    press(Qt::Key_F8);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    ui::click(button("scmd回前畫面_查詢"));
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit) << "the mode of the last toolbar click, not of the key";
}

// A step past the first document withdraws a number change that was allowed: the number box is
// read-only again and the next click asks again; after No every click asks. F4 opens the print
// page of the print key clicked last.
TEST_P(SalesWindowTest, AStepPastTheFirstWithdrawsANumberChangeAndF4KeepsThePrintKind)
{
    const QString only = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 1}}));
    openWindow();
    ASSERT_EQ(number(), only);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
    ui::settle();
    ASSERT_TRUE(rf()->codeEditConfirmed());
    ASSERT_FALSE(IsLocked(edit("txt銷貨單號")));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(number(), only);
    EXPECT_FALSE(rf()->codeEditConfirmed());
    EXPECT_TRUE(IsLocked(edit("txt銷貨單號")));
    rec.clear();
    for (int i = 0; i < 2; ++i) {
        rec.answer(msg::Answer::No);
        QTest::mouseClick(edit("txt銷貨單號"), Qt::LeftButton);
        ui::settle();
    }
    EXPECT_EQ(rec.texts(), (QStringList{S("確定修改銷貨單號?"), S("確定修改銷貨單號?")}));
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_FALSE(rf()->codeEditConfirmed());

    const auto formsOffered = [&] { return ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->isVisible(); };
    ui::click(tool("print"));
    ui::settle();
    ui::click(tool("edit"));
    press(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_TRUE(tool("print")->isChecked());
    EXPECT_FALSE(formsOffered());
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->isVisible());
    ui::click(tool("print1"));
    ui::settle();
    ui::click(tool("edit"));
    press(Qt::Key_F4);
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_TRUE(formsOffered());
}

// Esc and the exit key close the window in the middle of an unsaved new document, asking nothing
// and storing nothing.
TEST_P(SalesWindowTest, EscOrExitDropsAnUnsavedNewDocumentWithoutAQuestion)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Esc" : "exit");
        startSale();
        typeCell(1, F::kCode, S("P01"));
        typeCell(1, F::kReams, S("2"));
        ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
        rec.clear();
        if (byKey) press(Qt::Key_Escape);
        else ui::click(tool("exit"));
        ui::settle();
        EXPECT_TRUE(form.isNull() || !form->isVisible());
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨資料"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM 銷貨明細"), 0);
        if (form) delete form.data();
    }
}

// A new sale's lines are stored numbered as its rows, a line typed and removed before the first
// save leaving no gap.
TEST_P(SalesWindowTest, ANewSalesLinesAreNumberedAsItsRows)
{
    startSale();
    typeCell(1, F::kCode, S("P01"));
    typeCell(1, F::kReams, S("1"));
    typeCell(2, F::kCode, S("P02"));
    typeCell(2, F::kReams, S("2"));
    typeCell(3, F::kCode, S("P01"));
    typeCell(3, F::kReams, S("3"));
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setActiveCell(1, F::kCode);
    ui::settle();
    ui::click(button("cmd刪除"));
    ASSERT_EQ(grid()->lineCount(), 2);
    save(S("資料儲存完畢!"));
    const db::Rows r = c().query(S("SELECT 序, 令 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"), {number()});
    QStringList got;
    for (const db::Row& x : r) got << x.text(0) + S("/") + x.text(1);
    EXPECT_EQ(got, QStringList({S("1/2"), S("2/3")}));
}

INSTANTIATE_TEST_SUITE_P(NormalAndWide, SalesWindowTest, ::testing::Values(false, true));

} // namespace


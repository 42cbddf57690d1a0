// The invoice issuing window driven as a clerk drives it: a new invoice, its lines and totals, the
// customer, saving, editing, voiding, renumbering, deleting, the query page and the monthly billing.
#include "InvoiceTest.h"
#include "support/EditLogin.h"
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "invoicing/UniformInvoice.h"
#include "invoicing/frm發票列印作業.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace it {
namespace {

class InvoiceWindowTest : public FormTest<frm發票列印作業> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        addCustomer(c(), S("C01"), S("大同"), S("外稅"), S("DT"));
        addCustomer(c(), S("C02"), S("中華"), S("內稅"));
        addCustomer(c(), S("C03"), S("台塑"), S("零稅"));
        addCustomer(c(), S("C04"), S("大同"), S("不開"));   // shares the short name of C01
        addBooklet(c(), S("1131112"), S("AB00000000"));
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    QCheckBox* check(const char* name) { return ui::find<QCheckBox>(form, S(name)); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    void typeCell(int row, int col, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, col);
        for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    // A line typed cell by cell: description, quantity, price.
    void typeLine(int row, const QString& description, const QString& quantity, const QString& price)
    {
        typeCell(row, 2, description);
        typeCell(row, 3, quantity);
        typeCell(row, 5, price);
    }
    // Typed (Chinese set as an input method would) and confirmed with Enter.
    void chooseCustomer(const QString& text)
    {
        bool ascii = true;
        for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
        if (ascii) {
            ui::retype(edit("txt客戶代號"), text);
        } else {
            ui::focus(edit("txt客戶代號"));
            edit("txt客戶代號")->setText(text);
        }
        key(Qt::Key_Return);
    }
    QStringList totals() { return {label("lbl合計")->text(), label("lbl稅額")->text(), label("lbl總計")->text()}; }
    QString stored(const char* column, const QString& number)
    {
        return c().scalar(S("SELECT %1 FROM 發票列印作業 WHERE 發票號碼 = ?").arg(S(column)), {number}).toString();
    }
    // A stored invoice of C01 with one line, printed or not.
    QString storeInvoice(const QString& number, bool printed = false, const QString& created = S("113-11-15"))
    {
        DocumentModel d = invoiceModel({{S("紙"), 2, 500}}, number);
        d.header[S("建檔日期")] = created;
        const QString n = SaveInvoice(c(), d);
        if (printed) c().exec(S("UPDATE 發票列印作業 SET 列印 = 'Y' WHERE 發票號碼 = ?"), {n});
        return n;
    }
};

TEST_F(InvoiceWindowTest, OpensWithANewInvoiceOfTheCurrentPeriod)
{
    storeInvoice(S("AB00000000"));
    open();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(form->windowTitle(), S("電子發票作業"));
    EXPECT_EQ(edit("txt建檔日期")->text(), S("113-11-15"));
    EXPECT_TRUE(QRegularExpression(S("^\\d\\d:\\d\\d$")).match(label("lbl建檔時間")->text()).hasMatch());
    EXPECT_EQ(edit("txt發票月份")->text(), S("1131112"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_EQ(combo("cbo課稅別")->currentText(), S("應稅"));
    EXPECT_EQ(combo("cbo作廢")->currentText(), S("N"));
    EXPECT_FALSE(check("chk內稅")->isChecked());
    EXPECT_EQ(totals(), QStringList({S("0"), S("0"), S("0")}));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt發票號碼"));
    EXPECT_EQ(grid()->rows(), 6);
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    for (const char* k : {"add", "edit", "search", "print", "設定", "未銷表", "save", "exit"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;

    // A period without booklet: nothing to offer.
    c().exec(S("DELETE FROM 發票月份資料"));
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt發票號碼")->text(), S(""));
}

// Two booklets of one period: with the first one's last number issued, a new invoice is offered
// the second one's first number, saved under it, and the next is offered the number after it.
TEST_F(InvoiceWindowTest, TheFirstBookletUsedUpTheNextOneServes)
{
    addBooklet(c(), S("1131112"), S("CD00000500"));
    storeInvoice(S("AB00000249"));
    open();
    ASSERT_EQ(edit("txt發票號碼")->text(), S("CD00000500"));
    chooseCustomer(S("C01"));
    typeLine(1, S("p"), S("1"), S("100"));
    rec.clear();
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("資料儲存完畢!"))) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalarText(c(), "SELECT 客戶代號 FROM 發票列印作業 WHERE 發票號碼 = 'CD00000500'"), S("C01"));
    EXPECT_EQ(count("發票列印作業"), 2);
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("CD00000501"));
}

// 修改 with no invoice stored, entered from a new invoice (the opening) or after the last one is
// deleted: the page is locked and the product pick of the lines is disabled with it, until the
// cursor of a new invoice stands in 品名代號 again.
TEST_F(InvoiceWindowTest, EditModeWithNoInvoiceDisablesTheProductPick)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the last invoice deleted" : "edit on an empty table");
        if (deleted) storeInvoice(S("AB00000000"));
        open();
        ASSERT_TRUE(button("scmd輔助")->isEnabled());
        ui::click(tool("edit"));
        if (deleted) {
            ASSERT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
            rec.answer(msg::Answer::Yes);
            key(Qt::Key_F3);
            ASSERT_EQ(count("發票列印作業"), 0);
        }
        EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_FALSE(button("scmd輔助")->isEnabled());
        key(Qt::Key_F1);
        grid()->setActiveCell(1, 2);
        grid()->setActiveCell(1, 1);
        EXPECT_TRUE(button("scmd輔助")->isEnabled()) << "a new invoice picks products in 品名代號 again";
        delete form.data();
        ui::settle();
        rec.clear();
    }
}

// A stored invoice not yet printed is shown in 修改 with its line buttons off, the cursor on its
// first product: F9 picks there all the same, and the first move in the sheet turns them on.
TEST_F(InvoiceWindowTest, AShownInvoiceKeepsItsLineButtonsOffUntilTheCursorMoves)
{
    addProduct(c(), S("P01"), S("道林紙"), 10);
    storeInvoice(S("AB00000000"));
    open();
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
    ASSERT_EQ(grid()->lineCount(), 1);
    ASSERT_EQ(grid()->activeRow(), 1);
    ASSERT_EQ(grid()->activeCol(), 1);
    EXPECT_FALSE(button("scmd輔助")->isEnabled());
    EXPECT_FALSE(button("scmd刪除")->isEnabled());
    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P01")));
    grid()->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")).size(), 1);
    EXPECT_EQ(grid()->textRC(1, 1), S("P01"));
    EXPECT_EQ(grid()->activeCol(), 3) << "the pick moves on to 數量";
    grid()->setActiveCell(1, 1);
    ui::settle();
    EXPECT_TRUE(button("scmd輔助")->isEnabled());
    EXPECT_TRUE(button("scmd刪除")->isEnabled());
}

TEST_F(InvoiceWindowTest, LinesTotalsAndTheSaveOfANewInvoice)
{
    addSale(c(), S("1131115001"), S("C01"));
    open();
    chooseCustomer(S("dt"));   // typed letters become upper case; the index code finds C01
    EXPECT_EQ(lookups.shownCount(), 0);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    typeLine(1, S("paper A"), S("12"), S("3.5"));
    EXPECT_EQ(grid()->textRC(1, 3), S("12.00"));
    EXPECT_EQ(grid()->textRC(1, 5), S("3.5000"));
    EXPECT_EQ(grid()->textRC(1, 6), S("42"));
    typeLine(2, S("paper B"), S("0.5"), S("5"));
    EXPECT_EQ(grid()->textRC(2, 6), S("3"));
    typeCell(3, 2, S("freight"));
    typeCell(3, 3, S("1"));
    typeCell(3, 6, S("2956"));   // an amount typed over
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(totals(), QStringList({S("3001"), S("150"), S("3151")}));
    ui::clickBox(check("chk內稅"));
    EXPECT_EQ(totals(), QStringList({S("2858"), S("143"), S("3001")}));
    combo("cbo課稅別")->setCurrentIndex(1);
    EXPECT_EQ(totals(), QStringList({S("3001"), S("0"), S("3001")}));
    combo("cbo課稅別")->setCurrentIndex(0);
    EXPECT_EQ(totals(), QStringList({S("2858"), S("143"), S("3001")}));
    // Line 3 has no price: the save refuses.
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(count("發票列印作業"), 0);
    typeCell(3, 5, S("2956"));
    ui::retype(edit("txt備註1"), S("thanks"));
    rec.clear();
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);   // no print
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.all()[0].text, S("資料儲存完畢!"));
    EXPECT_EQ(rec.all()[0].title, S("資料儲存"));
    EXPECT_EQ(rec.all()[1].text, S("確定要列印嗎?"));
    const db::Row h = c().query(S("SELECT 客戶代號, 建檔日期, 發票月份, 課稅別, 作廢, 合計, 稅額, 總計, 備註1, 列印, 內稅, 銷帳, "
                                  "建檔時間 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'"))[0];
    EXPECT_EQ(h.text(0), S("C01"));
    EXPECT_EQ(h.text(1), S("113-11-15"));
    EXPECT_EQ(h.text(2), S("1131112"));
    EXPECT_EQ(h.text(3), S("應稅"));
    EXPECT_EQ(h.text(4), S("N"));
    EXPECT_EQ(h.number(5), 2858);
    EXPECT_EQ(h.number(6), 143);
    EXPECT_EQ(h.number(7), 3001);
    EXPECT_EQ(h.text(8), S("thanks"));
    EXPECT_EQ(h.text(9), S("N"));
    EXPECT_EQ(h.number(10), 1);
    EXPECT_EQ(h.number(11), 0);
    EXPECT_FALSE(h.text(12).isEmpty());
    const db::Rows lines = c().query(S("SELECT 序, 發票品名, 數量, 單價, 金額 FROM 發票明細 WHERE 發票號碼 = 'AB00000000' ORDER BY 序"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text(1), S("paper A"));
    EXPECT_EQ(lines[0].number(2), 12);
    EXPECT_EQ(lines[0].number(3), 3.5);
    EXPECT_EQ(lines[2].number(4), 2956);
    // A new invoice leaves the sales documents alone; the window offers the next number.
    EXPECT_EQ(scalarText(c(), "SELECT 發票號碼 FROM 銷貨資料"), S(""));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_EQ(grid()->lineCount(), 0);
}

// A quantity or price typed too long is cut with its message and leaves the amount and the totals
// as they were; one within its length reckons them again.
// Figures whose product lies half-way in decimals but just below the half in binary (0.57 x 50 is
// 28.499999999999996) round as their decimal value does, on the sheet, in the totals and as saved.
TEST_F(InvoiceWindowTest, HalfWayFiguresRoundAwayFromZeroAsTheirDecimalsDo)
{
    open();
    chooseCustomer(S("C01"));
    const struct {
        const char *quantity, *price;
        const char *shownQuantity, *shownPrice, *amount;
    } lines[] = {
        {"0.57", "50", "0.57", "50.0000", "29"},
        {"50", "1.13", "50.00", "1.1300", "57"},        // 56.499999999999993
        {"0.285", "100", "0.29", "100.0000", "29"},     // the quantity to two places first
        {"2", "1.00025", "2.00", "1.0003", "2"},         // the price to four places
        {"3", "0.5", "3.00", "0.5000", "2"},             // 1.5
        {"71", "1", "71.00", "1.0000", "71"},
    };
    int row = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.quantity);
        typeLine(++row, S("paper"), S(l.quantity), S(l.price));
        EXPECT_EQ(grid()->textRC(row, 3), S(l.shownQuantity));
        EXPECT_EQ(grid()->textRC(row, 5), S(l.shownPrice));
        EXPECT_EQ(grid()->textRC(row, 6), S(l.amount));
    }
    EXPECT_EQ(totals(), QStringList({S("190"), S("10"), S("200")}));   // 9.5
    ui::clickBox(check("chk內稅"));
    EXPECT_EQ(totals(), QStringList({S("181"), S("9"), S("190")}));    // 180.95
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);   // no print
    key(Qt::Key_F8);
    ASSERT_FALSE(rec.all().empty());
    EXPECT_EQ(rec.all()[0].text, S("資料儲存完畢!"));
    const db::Row h = c().query(S("SELECT 合計, 稅額, 總計 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'"))[0];
    EXPECT_EQ(QStringList({h.text(0), h.text(1), h.text(2)}), QStringList({S("181"), S("9"), S("190")}));
    QStringList stored;
    for (const db::Row& r : c().query(S("SELECT 數量, 單價, 金額 FROM 發票明細 WHERE 發票號碼 = 'AB00000000' ORDER BY 序")))
        stored << r.text(0) + S(" x ") + r.text(1) + S(" = ") + r.text(2);
    EXPECT_EQ(stored, QStringList({S("0.57 x 50 = 29"), S("50 x 1.13 = 57"), S("0.29 x 100 = 29"), S("2 x 1.0003 = 2"),
                                   S("3 x 0.5 = 2"), S("71 x 1 = 71")}));
}

TEST_F(InvoiceWindowTest, AnOverLongQuantityOrPriceLeavesTheAmount)
{
    open();
    chooseCustomer(S("C01"));
    expectFiguresOnLine1(grid(),
                         {{3, "123456789", "12345678", "最多只可輸入8個字!", "200"},
                          {5, "9999999999.12345", "9999999999.1235", "最多只可輸入15個字!", "200"},
                          {3, "3", "3.00", "", "300"},
                          {5, "150", "150.0000", "", "300"}},
                         [&] { typeLine(1, S("paper"), S("2"), S("100")); }, [&](int col, const QString& t) { typeCell(1, col, t); }, 6,
                         [&] { return label("lbl合計")->text(); });
}

// Esc in a line's cell cancels that edit; the unsaved invoice and its window stay.
TEST_F(InvoiceWindowTest, EscInACellCancelsTheEditOnly)
{
    open();
    chooseCustomer(S("C01"));
    typeLine(1, S("paper A"), S("12"), S("3.5"));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 3);
    QTest::keyClicks(QApplication::focusWidget(), S("99"));
    ASSERT_TRUE(grid()->isEditing());
    key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(grid()->textRC(1, 3), S("12.00"));
    EXPECT_EQ(grid()->textRC(1, 2), S("paper A"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(totals(), QStringList({S("42"), S("2"), S("44")}));
    EXPECT_EQ(count("發票列印作業"), 0);
}

// Each refusal writes nothing; one that names a field or a line puts the cursor there, wherever
// the clerk was (here in a remark).
TEST_F(InvoiceWindowTest, RequiredFieldsAndRefusals)
{
    addProduct(c(), S("P01"), S("道林紙"), 10);
    const QString required = S("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n(2)「發票明細」需至少有一筆資料!");
    struct Case {
        const char* what;
        std::function<void()> act;
        QString text;
        QString title;
        const char* focus = nullptr;   // the box then focused, or the grid's cell at row, col
        int row = 0, col = 0;
    };
    const Case cases[] = {
        {"no lines", [&] { chooseCustomer(S("C01")); }, required, S("錯誤")},
        {"customer typed without Enter",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt客戶代號"), S("C02"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         required, S("錯誤")},
        {"no number",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票號碼"), S(""));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         required, S("錯誤")},
        {"no date",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt建檔日期"), S(""));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         required, S("錯誤")},
        {"no period",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票月份"), S(""));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         required, S("錯誤")},
        {"total zero",
         [&] {
             chooseCustomer(S("C01"));
             typeLine(1, S("p"), S("0"), S("100"));
         },
         S("發票總金額不可為零!"), S("警告")},
        {"number outside the range",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票號碼"), S("AB00000250"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         S("發票號碼「AB00000250」不在發票月份「1131112」的發票號碼範圍內!"), S("錯誤"), "txt發票號碼"},
        {"number of another track",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票號碼"), S("XY00000001"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         S("發票號碼「XY00000001」不在發票月份「1131112」的發票號碼範圍內!"), S("錯誤"), "txt發票號碼"},
        {"number of another form",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票號碼"), S("AB0000001"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         S("「發票號碼」須為兩個大寫英文字母加八位數字!"), S("錯誤"), "txt發票號碼"},
        {"number typed in a period without booklet",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt發票月份"), S("1130102"));
             ui::retype(edit("txt發票號碼"), S("AB00000001"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         S("發票月份「1130102」尚未登錄發票號碼, 請先在「發票月份資料」登錄!"), S("錯誤"), "txt發票月份"},
        {"date that is no day",
         [&] {
             chooseCustomer(S("C01"));
             ui::retype(edit("txt建檔日期"), S("113-13-01"));
             typeLine(1, S("p"), S("1"), S("100"));
         },
         S("「建檔日期」日期輸入錯誤!"), S("錯誤"), "txt建檔日期"},
        // The stock message has no title of its own: the program's name stands over it.
        {"lines above stock",
         [&] {
             EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
             chooseCustomer(S("C01"));
             typeCell(1, 1, S("P01"));
             typeCell(1, 3, S("11"));
             typeCell(2, 1, S("P01"));
             typeCell(2, 3, S("2"));
         },
         S("第「1」筆明細庫存數不足!"), QCoreApplication::applicationName(), nullptr, 1, 3},
        {"later lines above stock",
         [&] {
             EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
             chooseCustomer(S("C01"));
             typeLine(1, S("p"), S("1"), S("100"));
             for (int row : {2, 3}) {
                 typeCell(row, 1, S("P01"));
                 typeCell(row, 3, S("11"));
             }
         },
         S("第「2 , 3」筆明細庫存數不足!"), QCoreApplication::applicationName(), nullptr, 2, 3},
        {"a line without its price",
         [&] {
             chooseCustomer(S("C01"));
             typeLine(1, S("p"), S("1"), S("100"));
             typeCell(2, 2, S("q"));
             typeCell(2, 3, S("1"));
         },
         S("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"), S("訊息"), nullptr, 2, 5},
        {"a customer removed since it was chosen",
         [&] {
             chooseCustomer(S("C01"));
             typeLine(1, S("p"), S("1"), S("100"));
             c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
         },
         S("客戶代號「C01」不存在, 請重新選擇客戶!"), S("錯誤"), "txt客戶代號"},
        // Last: the booklet stays used up.
        {"the offered number's booklet used up meanwhile",
         [&] {
             chooseCustomer(S("C02"));
             typeLine(1, S("p"), S("1"), S("100"));
             c().exec(S("INSERT INTO 發票列印作業 (發票號碼, 發票月份) VALUES ('AB00000249', '1131112')"));
         },
         S("發票月份「1131112」的發票號碼已用完, 請先在「發票月份資料」登錄新的發票號碼!"), S("錯誤"), "txt發票月份"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        rec.clear();
        k.act();
        ui::focus(edit("txt備註1"));
        const QString before = test::DumpDatabase(c());
        key(Qt::Key_F8);
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.lastText(), k.text);
        EXPECT_EQ(rec.lastTitle(), k.title);
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        if (k.focus) EXPECT_EQ(QApplication::focusWidget(), ui::find<QWidget>(form, S(k.focus)));
        if (k.row) {
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(grid()->activeRow(), k.row);
            EXPECT_EQ(grid()->activeCol(), k.col);
        }
        if (!k.focus && !k.row) EXPECT_EQ(QApplication::focusWidget(), edit("txt備註1")) << "no field named: the cursor stays";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete form.data();
        ui::settle();
    }
}

TEST_F(InvoiceWindowTest, AFailedStockCheckIsReportedUnderItsTitle)
{
    addProduct(c(), S("P01"), S("道林紙"), 10);
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    open();
    chooseCustomer(S("C01"));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("2"));
    c().execScript(S("ALTER TABLE 紙品資料 RENAME TO 紙品資料_gone"));
    rec.clear();
    key(Qt::Key_F8);
    c().execScript(S("ALTER TABLE 紙品資料_gone RENAME TO 紙品資料"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("檢查明細中紙品庫存量錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("發票列印作業"), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

TEST_F(InvoiceWindowTest, TheCustomerSetsTheTaxControls)
{
    open();
    typeLine(1, S("p"), S("1"), S("1050"));
    chooseCustomer(S("C02"));   // 內稅
    EXPECT_TRUE(check("chk內稅")->isChecked());
    EXPECT_EQ(combo("cbo課稅別")->currentText(), S("應稅"));
    EXPECT_EQ(totals(), QStringList({S("1000"), S("50"), S("1050")}));
    chooseCustomer(S("C03"));   // 零稅
    EXPECT_FALSE(check("chk內稅")->isChecked());
    EXPECT_EQ(combo("cbo課稅別")->currentText(), S("零稅率"));
    EXPECT_EQ(totals(), QStringList({S("1050"), S("0"), S("1050")}));
    chooseCustomer(S("C04"));   // 不開: unchanged
    EXPECT_EQ(combo("cbo課稅別")->currentText(), S("零稅率"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    // A text that matches two customers opens the lookup with it; a cancelled lookup empties the code.
    lookups.answer(S("frm客戶輔助視窗"), {});
    chooseCustomer(S("大同"));
    EXPECT_EQ(lookups.shown(S("frm客戶輔助視窗")), QStringList({S("大同")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S(""));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S(""));
    // The lookup button: a choice fills the customer and moves into the date.
    lookups.answer(S("frm客戶輔助視窗"), customerLookupRow(c(), S("C01")));
    ui::click(button("scmd客戶代號"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(combo("cbo課稅別")->currentText(), S("應稅"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt建檔日期"));
    // Ticking 銷帳 fills today's date.
    ui::clickBox(check("chk銷帳"));
    EXPECT_EQ(edit("txt銷帳日期")->text(), S("1131115"));
    ui::clickBox(check("chk銷帳"));
    EXPECT_EQ(edit("txt銷帳日期")->text(), S(""));
}

TEST_F(InvoiceWindowTest, ProductsForTheLines)
{
    addProduct(c(), S("P01"), S("道林紙"), 10, S("磅"), 1250);
    addProduct(c(), S("P02"), S("銅版紙"), 0, S("令"), 800);
    open();
    chooseCustomer(S("C01"));
    typeCell(1, 3, S("2"));
    typeCell(1, 1, S("p01"));   // upper-cased, found at once
    EXPECT_EQ(lookups.shownCount(), 0);
    EXPECT_EQ(grid()->textRC(1, 1), S("P01"));
    EXPECT_EQ(grid()->textRC(1, 2), S("道林紙  45.5  80g  31*43"));
    EXPECT_EQ(grid()->textRC(1, 4), S("令"));
    EXPECT_EQ(grid()->textRC(1, 5), S("1250"));
    // The quantity typed before is priced at once, as a pick prices it.
    EXPECT_EQ(grid()->textRC(1, 6), S("2500"));
    EXPECT_EQ(totals(), QStringList({S("2500"), S("125"), S("2625")}));
    grid()->setActiveCell(1, 1);
    key(Qt::Key_Delete);
    typeCell(1, 1, S("P02"));   // another product: the amount follows its price
    EXPECT_EQ(grid()->textRC(1, 5), S("800"));
    EXPECT_EQ(grid()->textRC(1, 6), S("1600"));
    EXPECT_EQ(totals(), QStringList({S("1600"), S("80"), S("1680")}));
    // A line without a quantity keeps its amount until one is typed.
    typeCell(2, 2, S("freight"));
    typeCell(2, 6, S("300"));
    typeCell(2, 1, S("P01"));
    EXPECT_EQ(grid()->textRC(2, 5), S("1250"));
    EXPECT_EQ(grid()->textRC(2, 6), S("300"));
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    // F9 on the code picks through the lookup and computes the amount.
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P01")));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 1);
    key(Qt::Key_F9);
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")), QStringList({S("P02")}));   // the code in the cell
    EXPECT_EQ(grid()->textRC(1, 6), S("2500"));
    EXPECT_EQ(totals(), QStringList({S("2500"), S("125"), S("2625")}));
    EXPECT_EQ(grid()->activeCol(), 3);
    // With the switch on a product without stock is not found directly; a cancelled lookup rejects the entry.
    lookups.answer(S("frm紙品輔助視窗1"), {});
    grid()->setActiveCell(2, 1);
    for (QChar ch : S("P02")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")), QStringList({S("P02"), S("P02")}));
    EXPECT_EQ(lookups.forInvoice(S("frm紙品輔助視窗1")), QList<bool>({true, true}));   // in stock only, when so set
    EXPECT_TRUE(grid()->isEditing());
    grid()->cancelEdit();
    EXPECT_EQ(grid()->lineCount(), 1);
    // F9 on a code being typed searches with what is typed; the line so made is deleted again.
    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P01")));
    grid()->setActiveCell(2, 1);
    QTest::keyClicks(QApplication::focusWidget(), S("p0"));
    ASSERT_TRUE(grid()->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")).value(2), S("P0"));
    EXPECT_EQ(grid()->textRC(2, 1), S("P01"));
    ASSERT_EQ(grid()->lineCount(), 2);
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    // So does 輔助(F9): one lookup, with what is typed.
    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P01")));
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(2, 1);
    QTest::keyClicks(QApplication::focusWidget(), S("p0"));
    ASSERT_TRUE(grid()->isEditing());
    ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
    ui::settle();
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")).mid(3), QStringList{S("P0")});
    EXPECT_EQ(grid()->textRC(2, 1), S("P01"));
    ASSERT_EQ(grid()->lineCount(), 2);
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 1);
    grid()->setFocus(Qt::MouseFocusReason);
    // Delete in the code cell also empties the description, and Delete in the description the code.
    grid()->setActiveCell(1, 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(1, 1), S(""));
    EXPECT_EQ(grid()->textRC(1, 2), S(""));
    typeCell(1, 1, S("P01"));
    ASSERT_EQ(grid()->textRC(1, 2), S("道林紙  45.5  80g  31*43"));
    grid()->setActiveCell(1, 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(1, 1), S(""));
    EXPECT_EQ(grid()->textRC(1, 2), S(""));
    EXPECT_EQ(grid()->textRC(1, 5), S("1250"));
    // Eleven Chinese characters are cut to twenty bytes and refused.
    grid()->setActiveCell(2, 1);
    grid()->beginEdit();
    grid()->editor()->setText(S("一二三四五六七八九十壹"));
    EXPECT_FALSE(grid()->endEdit());
    EXPECT_EQ(rec.lastText(), S("最多只可輸入20個字!"));
    EXPECT_EQ(grid()->editor()->text(), S("一二三四五六七八九十"));
    grid()->cancelEdit();
    EXPECT_EQ(grid()->lineCount(), 1);
}

// A product code emptied in its cell is looked for as any other entry: the lookup opens with no
// search text; closed without a choice the entry is refused and the line keeps its product, a
// product chosen there takes the line.
TEST_F(InvoiceWindowTest, AnEmptiedProductCodeOpensTheLookup)
{
    addProduct(c(), S("P01"), S("道林紙"), 10, S("令"), 1250);
    addProduct(c(), S("P02"), S("銅版紙"), 10, S("令"), 800);
    open();
    chooseCustomer(S("C01"));
    typeCell(1, 1, S("P01"));
    typeCell(1, 3, S("2"));
    ASSERT_EQ(lookups.shownCount(), 0);
    const auto emptyTheCode = [&] {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, 1);
        grid()->beginEdit();
        grid()->editor()->setText(QString());
        return grid()->endEdit();
    };
    lookups.answer(S("frm紙品輔助視窗1"), {});
    EXPECT_FALSE(emptyTheCode());
    EXPECT_EQ(lookups.shown(S("frm紙品輔助視窗1")), QStringList({S("")}));
    grid()->cancelEdit();
    EXPECT_EQ(grid()->textRC(1, 1), S("P01"));
    EXPECT_EQ(grid()->textRC(1, 2), S("道林紙  45.5  80g  31*43"));
    EXPECT_EQ(grid()->lineCount(), 1);

    lookups.answer(S("frm紙品輔助視窗1"), productLookupRow(c(), S("P02")));
    EXPECT_TRUE(emptyTheCode());
    EXPECT_EQ(grid()->textRC(1, 1), S("P02"));
    EXPECT_EQ(grid()->textRC(1, 2), S("銅版紙  45.5  80g  31*43"));
    EXPECT_EQ(grid()->textRC(1, 5), S("800"));
    EXPECT_EQ(grid()->lineCount(), 1);
}

// Typing into a filled cell: the description is amended, a quantity replaced.
TEST_F(InvoiceWindowTest, TypingAmendsTheDescriptionAndReplacesAQuantity)
{
    open();
    typeLine(1, S("A4"), S("12"), S("5"));
    typeCell(1, 2, S(" paper"));
    typeCell(1, 3, S("3"));
    EXPECT_EQ(grid()->textRC(1, 2), S("A4 paper"));
    EXPECT_EQ(grid()->textRC(1, 3), S("3.00"));
    EXPECT_EQ(grid()->textRC(1, 6), S("15"));
}

TEST_F(InvoiceWindowTest, EditVoidRenumberAndDelete)
{
    storeInvoice(S("AB00000000"));
    storeInvoice(S("AB00000001"), true);
    addSale(c(), S("1131115001"), S("C01"), S("AB00000000"));
    open();
    ui::click(tool("edit"));
    // Edit mode opens on the highest number; a printed invoice shows read-only, the void flag open.
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_FALSE(f()->isEditable());
    EXPECT_TRUE(edit("txt建檔日期")->isReadOnly());
    EXPECT_TRUE(IsLocked(combo("cbo課稅別")));
    EXPECT_FALSE(check("chk內稅")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo作廢"));
    EXPECT_EQ(grid()->lineCount(), 1);
    combo("cbo作廢")->setCurrentIndex(1);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.all()[0].text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(stored("作廢", S("AB00000001")), S("Y"));
    EXPECT_EQ(stored("列印", S("AB00000001")), S("N"));

    // 上一筆 to the unprinted one: editable, focus in the date.
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
    EXPECT_TRUE(f()->isEditable());
    EXPECT_FALSE(edit("txt建檔日期")->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt建檔日期"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
    EXPECT_EQ(grid()->lineCount(), 1);

    // Renumbering: agreed once, typed, saved; the sales document follows.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt發票號碼"), Qt::LeftButton);
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("確定修改發票號碼?"));
    // Agreed, the number opens for typing and the cursor goes on to the tax kind.
    EXPECT_FALSE(IsLocked(edit("txt發票號碼")));
    EXPECT_EQ(QApplication::focusWidget(), combo("cbo課稅別"));
    ui::retype(edit("txt發票號碼"), S("AB00000005"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000005"));
    EXPECT_EQ(rf()->currentKey(), S("AB00000005"));
    EXPECT_EQ(scalarText(c(), "SELECT 發票號碼 FROM 銷貨資料"), S("AB00000005"));
    EXPECT_EQ(count("發票列印作業"), 2);

    // Delete: the sales document lets go; the window goes on to the highest remaining number.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.all()[0].text, S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.all()[0].title, S("刪除詢問"));
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(scalarText(c(), "SELECT 發票號碼 FROM 銷貨資料"), S(""));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    EXPECT_EQ(count("發票明細"), 1);
}

// Edit mode opens on the highest number of every period, whatever was shown; a printed invoice
// has its customer and billing buttons off, an unprinted one opens with its date selected; 下一筆
// on the last invoice keeps it with the notice.
TEST_F(InvoiceWindowTest, EditModeOpensOnTheHighestNumberOfAllPeriods)
{
    addBooklet(c(), S("1130910"), S("XY00000000"));
    storeInvoice(S("AB00000000"));
    DocumentModel d = invoiceModel({{S("紙"), 1, 100}}, S("XY00000000"));
    d.header[S("發票月份")] = S("1130910");
    d.header[S("建檔日期")] = S("113-09-15");
    SaveInvoice(c(), d);
    c().exec(S("UPDATE 發票列印作業 SET 列印 = 'Y' WHERE 發票號碼 = 'XY00000000'"));
    open();
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001")) << "the proposal of today's period";
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000000"));
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_FALSE(button("scmd確定請款年月")->isEnabled());
    rec.clear();
    ui::click(tool("next"));
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在最後一筆!")});
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000000"));
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
    EXPECT_TRUE(button("scmd客戶代號")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt建檔日期"));
    EXPECT_EQ(edit("txt建檔日期")->selectedText(), S("113-11-15"));
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt發票號碼")->text(), S("XY00000000"));
}

// F3 and F8 act only while their toolbar key does; the keys of the record buttons act not at all.
TEST_F(InvoiceWindowTest, TheDeleteAndSaveKeysFollowTheirButtonsAndTheRecordKeysDoNothing)
{
    open();
    ASSERT_FALSE(tool("del")->isEnabled());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    ui::click(tool("edit"));
    ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    ASSERT_FALSE(tool("save")->isEnabled());
    rec.clear();
    key(Qt::Key_F8);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();

    for (const char* number : {"AB00000000", "AB00000001", "AB00000002"}) storeInvoice(S(number));
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    rec.clear();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Home, Qt::ControlModifier},
                {Qt::Key_End, Qt::ControlModifier}};
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
        ui::settle();
        EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000001")) << k.key;
        EXPECT_EQ(rf()->currentKey(), S("AB00000001")) << k.key;
    }
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// 上一筆 on the first invoice keeps it whole: a save right after it stores the same lines.
TEST_F(InvoiceWindowTest, ASaveAfterAStepAtTheFirstInvoiceKeepsItsLines)
{
    DocumentModel d = invoiceModel({{S("紙"), 2, 500}, {S("板"), 1, 300}}, S("AB00000000"));
    d.header[S("建檔日期")] = S("113-11-15");
    SaveInvoice(c(), d);
    open();
    ui::click(tool("edit"));
    ui::click(tool("previous"));
    ASSERT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(2, 2), S("板"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    QStringList lines;
    for (const db::Row& r : c().query(S("SELECT 發票品名, 金額 FROM 發票明細 WHERE 發票號碼 = 'AB00000000' ORDER BY 序")))
        lines << r.text(0) + S(" ") + r.text(1);
    EXPECT_EQ(lines, QStringList({S("紙 1000"), S("板 300")}));
    EXPECT_EQ(stored("總計", S("AB00000000")), S("1365"));
}

// A number another invoice has is refused before anything is written: "發票號碼重複!" under the
// save's own title, as the database's refusal would be; the invoice and its sales documents keep
// their number.
TEST_F(InvoiceWindowTest, ANumberInUseIsRefusedUnderTheSavesTitle)
{
    storeInvoice(S("AB00000000"));
    storeInvoice(S("AB00000001"));
    addSale(c(), S("1131115001"), S("C01"), S("AB00000001"));
    open();
    chooseCustomer(S("C01"));
    typeLine(1, S("p"), S("1"), S("100"));
    const QString before = test::DumpDatabase(c());
    // Typed in lower case, it is the same number.
    for (const char* typed : {"AB00000000", "ab00000000"}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt發票號碼"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("發票號碼重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(grid()->lineCount(), 1);
    }

    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt發票號碼")->text(), S("AB00000001"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt發票號碼"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt發票號碼"), S("AB00000000"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("發票號碼重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(scalarText(c(), "SELECT 發票號碼 FROM 銷貨資料"), S("AB00000001"));
    EXPECT_EQ(rf()->currentKey(), S("AB00000001"));
}

// An invoice whose customer has gone from the master is not shown: the window says so, its page
// empty and locked, and the query page leaves it out; the invoices of customers on file show.
TEST_F(InvoiceWindowTest, AnInvoiceWhoseCustomerHasGoneIsNeitherShownNorListed)
{
    storeInvoice(S("AB00000000"));
    DocumentModel d = invoiceModel({{S("紙"), 1, 100}}, S("AB00000001"));
    d.header[S("客戶代號")] = S("C02");
    SaveInvoice(c(), d);
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C02'"));
    const QString before = test::DumpDatabase(c());
    open();
    rec.clear();
    ui::click(tool("edit"));   // the highest number, AB00000001
    EXPECT_EQ(rec.texts(), QStringList{S("依發票號碼顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    for (const char* b : {"txt發票號碼", "txt客戶代號", "txt建檔日期", "txt備註1"}) {
        EXPECT_EQ(edit(b)->text(), S("")) << b;
        EXPECT_TRUE(IsLocked(edit(b))) << b;
    }
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S(""));
    EXPECT_EQ(totals(), QStringList({S(""), S(""), S("")}));
    EXPECT_EQ(grid()->lineCount(), 0);
    // 上一筆 reaches the invoice of a customer on file.
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    EXPECT_EQ(grid()->lineCount(), 1);
    key(Qt::Key_F2);
    ASSERT_EQ(rf()->queryGrid()->dataRows(), 1);
    EXPECT_EQ(rf()->queryGrid()->textMatrix(1, 0), S("AB00000000"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S(" 確 定 "));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S(" 取 消 "));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// A stored tax kind or void flag the lists lack shows as stored: a save of another change is
// refused with the box's message and keeps it, and the list offers it no longer once the invoice
// is left. Blanks after a listed value are no value of their own.
TEST_F(InvoiceWindowTest, AStoredValueTheListsLackShowsAsStoredAndIsRefusedAtTheSave)
{
    const struct {
        const char* column;
        const char* box;
        QVariant stored;
        const char *shown, *refusal, *kept;
    } cases[] = {
        {"作廢", "cbo作廢", S("y"), "y", "「作廢」輸入錯誤!", "y"},
        {"作廢", "cbo作廢", QVariant(), "", "「作廢」輸入錯誤!", ""},
        {"課稅別", "cbo課稅別", S("免税"), "免税", "「課稅別」輸入錯誤!", "免税"},
        {"課稅別", "cbo課稅別", S(" "), "", "「課稅別」輸入錯誤!", ""},
        {"課稅別", "cbo課稅別", S("零稅率  "), "零稅率", "", "零稅率"},
    };
    const QString number = storeInvoice(S("AB00000000"));
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored.toString().toStdString() + " in " + k.column);
        c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'N', 課稅別 = '應稅', 備註1 = NULL"));
        c().exec(S("UPDATE 發票列印作業 SET %1 = ?").arg(S(k.column)), {k.stored});
        ui::click(tool("edit"));
        ASSERT_EQ(edit("txt發票號碼")->text(), number);
        EXPECT_EQ(combo(k.box)->currentText(), S(k.shown));
        ui::retype(edit("txt備註1"), S("x1"));
        rec.clear();
        key(Qt::Key_F8);
        if (*k.refusal) {
            EXPECT_EQ(rec.lastText(), S(k.refusal));
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(scalarText(c(), "SELECT COALESCE(備註1, '') FROM 發票列印作業"), S(""));
        } else {
            EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
            EXPECT_EQ(scalarText(c(), "SELECT 備註1 FROM 發票列印作業"), S("x1"));
        }
        EXPECT_EQ(stored(k.column, number).trimmed(), S(k.kept));
        ui::click(tool("add"));
        EXPECT_EQ(ComboItems(*combo("cbo作廢")), QStringList({S("N"), S("Y")}));
        EXPECT_EQ(ComboItems(*combo("cbo課稅別")), QStringList({S("應稅"), S("零稅率"), S("免稅")}));
    }
}

// A printed invoice offers no change of its tax kind: one the list lacks is kept as stored, so that
// the invoice can still be voided. Once saved it is unprinted, the kind open again and refused.
TEST_F(InvoiceWindowTest, APrintedInvoiceKeepsAStoredTaxKindTheListLacksAndCanBeVoided)
{
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {{S("免税"), "免税"}, {S(" "), ""}, {QVariant(), ""}};
    const QString number = storeInvoice(S("AB00000000"));
    open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored.toString().toStdString());
        c().exec(S("UPDATE 發票列印作業 SET 作廢 = 'N', 列印 = 'Y', 課稅別 = ?"), {k.stored});
        const QStringList totals = {stored("合計", number), stored("稅額", number), stored("總計", number)};
        ui::click(tool("edit"));
        ASSERT_EQ(edit("txt發票號碼")->text(), number);
        EXPECT_TRUE(IsLocked(combo("cbo課稅別")));
        EXPECT_EQ(combo("cbo課稅別")->currentText(), S(k.shown));
        combo("cbo作廢")->setCurrentIndex(1);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(stored("作廢", number), S("Y"));
        EXPECT_EQ(stored("列印", number), S("N"));
        EXPECT_EQ(stored("課稅別", number).trimmed(), S(k.shown));
        EXPECT_EQ(QStringList({stored("合計", number), stored("稅額", number), stored("總計", number)}), totals);
        // Unprinted now: the kind may be chosen, and one the list lacks is refused.
        ui::click(tool("edit"));
        EXPECT_FALSE(IsLocked(combo("cbo課稅別")));
        combo("cbo作廢")->setCurrentIndex(0);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("「課稅別」輸入錯誤!"));
        EXPECT_EQ(stored("作廢", number), S("Y"));
    }
}

// A printed invoice shows its header and lines read-only: what they were stored with passes the
// save as stored, so that the invoice can still be voided. Once unprinted it is checked again.
TEST_F(InvoiceWindowTest, APrintedInvoiceKeepsItsStoredDatesAndLinesAndCanBeVoided)
{
    addProduct(c(), S("P01"), S("道林紙"), 10);
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    const struct {
        const char* what;
        const char* change;
        const char* refused;
    } cases[] = {
        {"lines above today's stock", "UPDATE 紙品資料 SET 庫存數量 = 1", "第「1」筆明細庫存數不足!"},
        {"a date that is no day", "UPDATE 發票列印作業 SET 建檔日期 = '113-02-30'", "「建檔日期」日期輸入錯誤!"},
        {"a period that is none", "UPDATE 發票列印作業 SET 發票月份 = '1131213'", "「發票月份」日期輸入錯誤!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c().exec(S("DELETE FROM 發票明細"));
        c().exec(S("DELETE FROM 發票列印作業"));
        c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 10"));
        const QString number = storeInvoice(S("AB00000000"), true);
        c().exec(S("UPDATE 發票明細 SET 品名代號 = 'P01'"));   // 數量 2
        c().exec(S(k.change));
        open();
        ui::click(tool("edit"));
        ASSERT_EQ(edit("txt發票號碼")->text(), number);
        ASSERT_FALSE(f()->isEditable());
        combo("cbo作廢")->setCurrentIndex(1);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(stored("作廢", number), S("Y"));
        EXPECT_EQ(stored("列印", number), S("N"));
        // Unprinted now: the same values are refused.
        ui::click(tool("edit"));
        ASSERT_TRUE(f()->isEditable());
        combo("cbo作廢")->setCurrentIndex(0);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.refused));
        EXPECT_EQ(stored("作廢", number), S("Y"));
        delete form.data();
        ui::settle();
    }
}

TEST_F(InvoiceWindowTest, TheQueryPage)
{
    storeInvoice(S("AB00000000"), false, S("113-11-01"));
    storeInvoice(S("AB00000001"), false, S("113-09-01"));   // the first day of the month 60 days back
    storeInvoice(S("AB00000002"), false, S("113-08-31"));   // before it
    DocumentModel d = invoiceModel({{S("紙"), 1, 100}}, S("AB00000003"));
    d.header[S("客戶代號")] = S("C03");
    d.header[S("課稅別")] = S("零稅率");
    SaveInvoice(c(), d);
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(2)"))->text(), S("113-09-01"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt查詢內容(3)"))->text(), S("113-11-30"));
    ASSERT_EQ(g->dataRows(), 3);
    // Newest creation date first; the last column hands the number on.
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000003"));
    EXPECT_EQ(g->textMatrix(3, 0), S("AB00000001"));
    EXPECT_EQ(g->textMatrix(1, 2), S("台塑"));
    EXPECT_EQ(g->heading(9), S("H發票號碼"));
    EXPECT_EQ(rf()->panelText(2), S("3"));
    // Sort by number: descending.
    ui::click(ui::find<QRadioButton>(form, S("opt排序(0)")));
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000003"));
    EXPECT_EQ(g->textMatrix(3, 0), S("AB00000001"));
    // Condition 發票月份 ignores the dates.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    EXPECT_EQ(rf()->queryText()->text(), S("1131112"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(g->dataRows(), 4);
    // Condition 課稅別 takes the combo.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(3)")));
    combo("cbo查詢_課稅別")->setCurrentIndex(1);
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    ASSERT_EQ(g->dataRows(), 1);
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000003"));
    // Opening the row shows it in edit mode.
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000003"));
    // Back on the query page the condition and dates come back; the tax kind list starts again at 應稅.
    key(Qt::Key_F2);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(3)"))->isChecked());
    EXPECT_EQ(combo("cbo查詢_課稅別")->currentText(), S("應稅"));
    EXPECT_EQ(g->dataRows(), 2);
}

// Condition 客戶名稱 finds the invoices whose customer code or short name holds the text; 作廢
// takes its list's choice, whatever the text box holds.
TEST_F(InvoiceWindowTest, TheCustomerAndVoidConditions)
{
    storeInvoice(S("AB00000000"), false, S("113-11-01"));
    DocumentModel d = invoiceModel({{S("紙"), 1, 100}}, S("AB00000001"));
    d.header[S("客戶代號")] = S("C03");
    d.header[S("建檔日期")] = S("113-11-02");
    d.header[S("作廢")] = S("Y");
    SaveInvoice(c(), d);
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    const auto listed = [&] {
        QStringList out;
        for (int r = 1; r <= g->dataRows(); ++r) out << g->textMatrix(r, 0);
        return out;
    };
    const struct {
        int option;
        const char* text;
        int voidIndex;
        QStringList expected;
    } cases[] = {
        {1, "C01", 0, {S("AB00000000")}}, {1, "塑", 0, {S("AB00000001")}}, {1, "c0", 0, {S("AB00000001"), S("AB00000000")}},
        {1, "", 0, {S("AB00000001"), S("AB00000000")}}, {4, "", 1, {S("AB00000001")}}, {4, "", 0, {S("AB00000000")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.option) + " " + k.text);
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        if (k.option == 4) combo("cbo查詢_作廢")->setCurrentIndex(k.voidIndex);
        else rf()->queryText()->setText(S(k.text));
        ui::click(button("scmd確定"));
        EXPECT_EQ(listed(), k.expected);
    }
}

// By date within the page's dates, the list's first 100 rows read on their own are its first rows:
// several invoices of a day, newest number first, an invoice without a date left out.
TEST_F(InvoiceWindowTest, TheFirstRowsByDateAreTheListsFirstRows)
{
    open();
    key(Qt::Key_F2);
    rf()->RunQuery();
    const db::Params& dates = rf()->queryParams();
    ASSERT_GE(dates.size(), size_t(2));
    const QString from = dates[dates.size() - 2].toString(), to = dates.back().toString();
    db::Transaction tx(c());
    for (int i = 0; i < 103; ++i)
        test::InsertRow(c(), S("發票列印作業"), {S("發票號碼"), S("建檔日期"), S("客戶代號"), S("發票月份")},
                        {S("AB%1").arg(i * 37 % 103, 8, 10, QLatin1Char('0')), i % 4 == 0 ? to : from, S("C01"), S("1131112")});
    test::InsertRow(c(), S("發票列印作業"), {S("發票號碼"), S("客戶代號"), S("發票月份")}, {S("AB99999999"), S("C01"), S("1131112")});
    tx.commit();
    rf()->RunQuery();
    ASSERT_FALSE(rf()->queryFirstSql().isEmpty());
    const auto numbers = [&](const QString& sql, const db::Params& params) {
        QStringList out;
        for (const db::Row& r : c().query(sql, params)) out << r.text(0);
        return out;
    };
    const QStringList whole = numbers(rf()->querySql(), rf()->queryParams());
    ASSERT_EQ(whole.size(), 103);
    EXPECT_EQ(numbers(rf()->queryFirstSql(), rf()->queryFirstParams()), whole.mid(0, 100));
    EXPECT_EQ(rf()->queryGrid()->dataRows(), 103);
}

// Invoices of older data without a creation date or a total are listed where the embedded engine
// puts them, on either engine: last by date (newest first), first by total.
TEST_F(InvoiceWindowTest, InvoicesWithoutADateOrTotalComeInTheSamePlaceOnEitherEngine)
{
    storeInvoice(S("AB00000000"), false, S("113-11-01"));
    storeInvoice(S("AB00000001"), false, S("113-11-02"));
    c().exec(S("INSERT INTO 發票列印作業 (發票號碼, 發票月份, 客戶代號) VALUES ('AB00000002', '1131112', 'C01')"));
    c().exec(S("UPDATE 發票列印作業 SET 建檔日期 = NULL WHERE 發票號碼 = 'AB00000000'"));
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));   // the period, without dates
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    const struct {
        int sort;
        QStringList listed;
    } cases[] = {{1, {S("AB00000001"), S("AB00000002"), S("AB00000000")}}, {3, {S("AB00000002"), S("AB00000001"), S("AB00000000")}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sort);
        ui::click(ui::find<QRadioButton>(form, S("opt排序(%1)").arg(k.sort)));
        QStringList shown;
        for (int r = 1; r <= g->dataRows(); ++r) shown << g->textMatrix(r, 0);
        EXPECT_EQ(shown, k.listed);
    }
}

// The creation dates are stored dashed: a range typed as six or seven digits selects the same
// invoices as the range typed with dashes, both ends included; other text is compared as typed.
TEST_F(InvoiceWindowTest, TheQueryDatesTypedAsDigitsSelectAsTheirDashedForm)
{
    storeInvoice(S("AB00000000"), false, S("113-10-31"));   // a day before the range
    storeInvoice(S("AB00000001"), false, S("113-11-01"));   // its first day
    storeInvoice(S("AB00000002"), false, S("113-11-30"));   // its last day
    storeInvoice(S("AB00000003"), false, S("113-12-01"));   // a day after it
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    const QStringList inside{S("AB00000002"), S("AB00000001")};
    const struct {
        const char* from;
        const char* to;
        QStringList listed;
    } cases[] = {
        {"113-11-01", "113-11-30", inside}, {"1131101", "1131130", inside},       {"1131101", "113-11-30", inside},
        {"991101", "1131130", {S("AB00000002"), S("AB00000001"), S("AB00000000")}}, {"113-11", "113-12", inside},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + k.to);
        ui::click(button("scmd查詢條件"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(1)")));
        ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(2)")), S(k.from));
        ui::retype(ui::find<QLineEdit>(form, S("txt查詢內容(3)")), S(k.to));
        ui::click(button("scmd確定"));
        QStringList shown;
        for (int r = 1; r <= g->dataRows(); ++r) shown << g->textMatrix(r, 0);
        EXPECT_EQ(shown, k.listed);
    }
}

// A sort option does what 確定 does: with the condition frame open, the frame goes, its three buttons
// come back, the list is searched with the conditions as they stand and takes the focus.
// The condition boxes take what is typed: the number as typed and the dates of the form 113-11-01
// with any character.
TEST_F(InvoiceWindowTest, TheQueryBoxesTakeKeysAsTyped)
{
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    QLineEdit* end = ui::find<QLineEdit>(form, S("txt查詢內容(3)"));
    EXPECT_EQ(ui::clickInAndType(rf()->queryText(), end, QString(), S("ab01")), S("ab01"));
    EXPECT_EQ(ui::clickInAndType(ui::find<QLineEdit>(form, S("txt查詢內容(2)")), end, QString(), S("113/1a")), S("113/1a"));
    EXPECT_EQ(ui::clickInAndType(end, rf()->queryText(), QString(), S("113.12")), S("113.12"));
}

TEST_F(InvoiceWindowTest, ASortOptionDoesWhatConfirmDoes)
{
    for (const char* number : {"AB00000000", "AB00000001"}) storeInvoice(S(number), false, S("113-11-01"));
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    ASSERT_EQ(g->dataRows(), 2);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ASSERT_TRUE(rf()->queryFrame()->isVisible());
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
    ui::retype(rf()->queryText(), S("AB00000001"));
    auto* byNumber = ui::find<QRadioButton>(form, S("opt排序(0)"));
    ui::click(byNumber, Qt::LeftButton, QPoint(8, byNumber->height() / 2));
    EXPECT_FALSE(rf()->queryFrame()->isVisible());
    for (const char* name : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"}) EXPECT_TRUE(button(name)->isEnabled()) << name;
    ASSERT_EQ(g->dataRows(), 1);
    EXPECT_EQ(g->textMatrix(1, 0), S("AB00000001"));
    EXPECT_TRUE(g->hasFocus());
}

// A number typed whole, in either case, or in part, finds what the contains-search finds.
TEST_F(InvoiceWindowTest, TheQueryPageFindsANumberAsTheContainsSearchDoes)
{
    for (const char* number : {"AB00000000", "AB00000001", "AB00000010"}) storeInvoice(S(number), false, S("113-11-01"));
    // Numbers stored otherwise than the window saves them: in lower case, of another range, longer
    // than the width.
    c().exec(S("UPDATE 發票列印作業 SET 發票號碼 = 'ab00000010' WHERE 發票號碼 = 'AB00000010'"));
    for (const char* number : {"AC00000001", "XAB00000000"})
        c().exec(S("INSERT INTO 發票列印作業 (發票號碼, 建檔日期, 客戶代號) VALUES (?, '113-11-01', 'C01')"), {S(number)});
    open();
    key(Qt::Key_F2);
    ResultGrid* g = rf()->queryGrid();
    for (const char* typed : {"AB00000001", "ab00000001", "AB00000010", "Ab00000000", "00000001", "B0000000", "XAB0000000", "AB00000002"}) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(0)")));
        ui::retype(rf()->queryText(), S(typed));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        QStringList shown, expected;
        for (int r = 1; r <= g->dataRows(); ++r) shown << g->textMatrix(r, 0);
        for (const db::Row& r : c().query(S("SELECT 發票號碼 FROM 發票列印作業 WHERE upper(發票號碼) LIKE upper(?) ORDER BY 發票號碼 DESC"),
                                          {S("%") + rf()->queryText()->text().trimmed() + S("%")}))
            expected << r.text(0);
        EXPECT_EQ(shown, expected) << typed;
        EXPECT_EQ(expected.isEmpty(), QByteArray(typed) == "AB00000002") << typed;
    }
}

// What is pressed while the month's billing is read (its 確定 again, 離開, Esc, typing into the month)
// is dropped: the lines come in once and the window stays open.
TEST_F(InvoiceWindowTest, InputQueuedWhileTheMonthsBillingIsReadIsDropped)
{
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES ('113110001', 'C01', '11311', 12000, 600, 12600)"));
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"確定 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd確定請款年月"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QLineEdit>(f, S("txt請款年月")), Qt::Key_Escape); }},
        {"typing", [](QWidget* f) { ui::queueKey(ui::find<QLineEdit>(f, S("txt請款年月")), Qt::Key_9, Qt::NoModifier, S("9")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        chooseCustomer(S("C01"));
        ui::retype(edit("txt請款年月"), S("11311"));
        rec.clear();
        k.queue(form);
        ui::click(button("scmd確定請款年月"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(grid()->textRC(1, 5), S("12000"));
        EXPECT_EQ(edit("txt請款年月")->text(), S("11311"));
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
        delete form.data();
        ui::settle();
    }
}

TEST_F(InvoiceWindowTest, MonthlyBillingBecomesTheLines)
{
    c().exec(S("INSERT INTO 銷貨出庫資料 (出庫單號, 客戶代號, 請款年月, 總計, 稅額, 稅後金額) VALUES ('113110001', 'C01', '11311', 12000, 600, 12600)"));
    open();
    chooseCustomer(S("C01"));
    typeLine(1, S("old"), S("1"), S("5"));
    QLineEdit* month = edit("txt請款年月");
    const struct {
        const char* typed;
        const char* message;
        const char* title;
    } refusals[] = {{"", "「請款年月」欄位不可為空白!", "錯誤"}, {"11313", "「請款年月」日期輸入錯誤!", "錯誤"}, {"113", "「請款年月」日期輸入錯誤!", "錯誤"}};
    for (const auto& r : refusals) {
        ui::retype(month, S(r.typed));
        ui::click(button("scmd確定請款年月"));
        EXPECT_EQ(rec.lastText(), S(r.message)) << r.typed;
        EXPECT_EQ(grid()->textRC(1, 2), S("old"));
    }
    // Four digits take their leading zero and are taken as the month they then are.
    rec.clear();
    ui::retype(month, S("9911"));
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(month->text(), S("09911"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    typeLine(1, S("old"), S("1"), S("5"));
    ui::retype(month, S("11311"));
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(1, 2), S("印刷品"));
    EXPECT_EQ(grid()->textRC(1, 3), S("1"));
    EXPECT_EQ(grid()->textRC(1, 5), S("12000"));
    EXPECT_EQ(grid()->textRC(1, 6), S("12000"));
    EXPECT_EQ(totals(), QStringList({S("12000"), S("600"), S("12600")}));
    // Again: replaced, never appended. With the stock switch on, a line without a product is no stock.
    EditLogin([&](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.clear();
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.all()[0].text, S("資料儲存完畢!"));
    // Another month: nothing, and the lines are gone.
    ui::retype(month, S("11310"));
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(totals()[2], S("0"));
}

} // namespace
} // namespace it

namespace it {
namespace {

class DeliveryNoteTest : public FormTest<frm發票列印作業> {};

TEST_F(DeliveryNoteTest, AnInvoiceStartedFromADeliveryNote)
{
    addCustomer(c(), S("C02"), S("中華"), S("內稅"));
    addBooklet(c(), S("1131112"), S("AB00000000"));
    addSale(c(), S("1131115001"), S("C02"));
    for (int i = 1; i <= 7; ++i)
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令數, 單價, 小計) VALUES ('1131115001', ?, ?, ?, ?, 100, ?)"),
                 {i, S("P%1").arg(i), S("紙%1").arg(i), i, 100 * i});
    open();
    f()->StartInvoiceFromDeliveryNote(S("1131115001"));
    SheetGrid* g = ui::find<SheetGrid>(form, S("fml明細"));
    EXPECT_EQ(g->lineCount(), 4);   // the note's first four lines
    EXPECT_EQ(g->textRC(2, 2), S("紙2"));
    EXPECT_EQ(g->textRC(2, 6), S("200"));
    EXPECT_EQ(g->textRC(5, 2), S(""));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    EXPECT_TRUE(ui::find<QCheckBox>(form, S("chk內稅"))->isChecked());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl總計"))->text(), S("1000"));
    rec.answer(msg::Answer::Ok);
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(scalarText(c(), "SELECT 送貨單號 FROM 發票列印作業 WHERE 發票號碼 = 'AB00000000'"), S("1131115001"));
    EXPECT_EQ(scalarText(c(), "SELECT 發票號碼 FROM 銷貨資料"), S(""));   // the sales document stays as it was
    // Started again, the note shows its invoice.
    f()->StartInvoiceFromDeliveryNote(S("1131115001"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt發票號碼")->text(), S("AB00000000"));
}

} // namespace
} // namespace it


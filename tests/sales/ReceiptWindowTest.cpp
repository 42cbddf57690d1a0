// The receipt window driven as a clerk drives it: open items of a customer, the write-off grid,
// the batch write-off and cash discount, save, edit and delete, the account dialog, the query page
// and the two prints.
#include "BillingTestSupport.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "accounting/Vouchers.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "sales/ReceiptDocument.h"
#include "sales/ReceiptReports.h"
#include "master/Forms.h"
#include "sales/Forms.h"
#include "sales/frm收款銷帳作業.h"
#include "support/EditLogin.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

using st::u;
using namespace bt;

namespace {

class ReceiptWindowTest : public test::FormTest<frm收款銷帳作業> {
protected:
    void SetUp() override
    {
        test::FormTest<frm收款銷帳作業>::SetUp();
        registerSalesForms();
        today = std::make_unique<ScopedToday>(QDate(2025, 1, 10));   // 1140110
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = u("");
            s.switches.autoPricingAccumulate = u("");
            s.switches.noAutoVoucher = u("");
            s.switches.custPriceWriteBack = u("");
        });
        st::prepare(c());
        c().exec(u("UPDATE 客戶資料 SET 現金折扣 = '' "));
        c().exec(u("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1202', '應收票據'), ('4102', '銷貨退回折讓'), "
                   "('4191', '銷貨折讓')"));
        // C01: lines 1050, 2100, 3150 and a return of 525; C02 (tax 0): one line of 1000.
        SaveDocument(c(), BillingDocument(),
                     billing("C01", {{"銷貨", "P01", 1, 1000, 5, "令", u("S1"), 1}, {"銷貨", "P01", 2, 1000, 5, "令", u("S1"), 2},
                                     {"銷退", "P01", 0.5, 1000, 5, "令", u("S1"), 3}, {"銷貨", "P01", 3, 1000, 5, "令", u("S1"), 4}}));
        SaveDocument(c(), BillingDocument(), billing("C02", {{"銷貨", "P01", 1, 1000, 0, "令", u("S2"), 1}}));
    }
    void TearDown() override
    {
        test::FormTest<frm收款銷帳作業>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, u("fml明細")); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, u(name)); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, u(name)); }
    int colOf(const char* heading) { return grid()->colOf(u(heading)); }
    void typeCell(int row, const char* heading, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, colOf(heading));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    QString cell(int row, const char* heading) { return grid()->textRC(row, colOf(heading)); }
    double received(const char* billingNo, int line)
    {
        return db::jetVal(c().scalar(u("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = ?"), {kBillDate + u(billingNo), line}));
    }
    // A new receipt of the customer typed into the code box.
    void startReceipt(const char* customer)
    {
        key(Qt::Key_F1);
        ui::retype(edit("txt客戶代號"), u(customer));
        key(Qt::Key_Return);
    }

    std::unique_ptr<ScopedToday> today;
};

// A receipt as stored by an earlier save, with its accounts.
DocumentModel storedReceipt(const char* date, const char* customer, double cash)
{
    DocumentModel d;
    d.header[u("日期")] = u(date);
    d.header[u("客戶代號")] = u(customer);
    d.header[u("現金")] = cash;
    const char* accounts[] = {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"};
    const char* codes[] = {"1202", "1101", "4102", "1201"};
    for (int i = 0; i < 4; ++i) d.header[u(accounts[i])] = u(codes[i]);
    return d;
}

TEST_F(ReceiptWindowTest, AReceiptWrittenOffSavedEditedAndDeleted)
{
    open();
    EXPECT_EQ(form->windowTitle(), u("收款銷帳作業"));
    EXPECT_EQ(rf()->currentMode(), u("修改"));
    EXPECT_EQ(rec.lastText(), u("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(tool("print")->text(), u("報表"));
    EXPECT_EQ(tool("print")->toolTip(), u("報表(F4)"));

    startReceipt("c01");
    EXPECT_EQ(rf()->currentMode(), u("新增"));
    EXPECT_EQ(edit("txt日期")->text(), u("1140110"));
    EXPECT_EQ(edit("txt客戶代號")->text(), u("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), u("甲紙行"));
    // The first receipt takes the fixed accounts.
    EXPECT_EQ(edit("txt會計科目(0)")->text(), u("1202"));
    EXPECT_EQ(label("lbl科目名稱(3)")->text(), u("應收帳款"));
    ASSERT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(cell(1, "銷貨單號"), u("S1"));
    EXPECT_EQ(cell(3, "未收金額"), u("-525"));
    EXPECT_EQ(label("lbl應收合計")->text(), u("5775"));

    // Cash and cheque; the batch write-off takes the return first, then the lines in order.
    ui::retype(edit("txt現金"), u("2000"));
    ui::retype(edit("txt支票金額"), u("1000"));
    EXPECT_EQ(label("lbl合計")->text(), u("3000"));
    ui::click(button("scmd整批銷帳"));
    EXPECT_EQ(cell(3, "本次沖帳"), u("-525"));
    EXPECT_EQ(cell(1, "本次沖帳"), u("1050"));
    EXPECT_EQ(cell(2, "本次沖帳"), u("2100"));
    EXPECT_EQ(cell(4, "本次沖帳"), u("375"));
    EXPECT_EQ(label("lbl收款未銷")->text(), u("0"));
    // An allowance brings its tax at the customer's rate and leaves the rest to write off.
    typeCell(4, "折讓金額", u("130"));
    EXPECT_EQ(cell(4, "折讓稅額"), u("7"));
    EXPECT_EQ(cell(4, "本次沖帳"), u("3013"));
    typeCell(4, "本次沖帳", u("0"));
    typeCell(2, "本次沖帳", u("1000"));
    EXPECT_EQ(label("lbl收款未銷")->text(), u("1475"));
    // Nothing is typed below the lines.
    grid()->setActiveCell(5, colOf("本次沖帳"));
    QTest::keyClicks(grid(), u("5"));
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(grid()->textRC(5, colOf("本次沖帳")), QString());

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), u("修改"));
    const QString number = rf()->currentKey();
    EXPECT_EQ(number, u("1140110001"));
    EXPECT_EQ(received("001", 1), 1050);
    EXPECT_EQ(received("001", 2), 1000);
    EXPECT_EQ(received("001", 3), -525);
    EXPECT_EQ(received("001", 4), 137);
    const db::Row h = c().query(u("SELECT 合計, 收款未銷, 已兌現, 支票會計科目, 貸方科目名稱 FROM 收款銷帳資料"))[0];
    EXPECT_EQ(h.number(0), 3000);
    EXPECT_EQ(h.number(1), 1475);
    EXPECT_EQ(h.text(2), u("N"));
    EXPECT_EQ(h.text(3), u("1202"));
    EXPECT_EQ(h.text(4), u("應收帳款"));
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT COUNT(*) FROM 收款銷帳明細"))), 4);
    // The voucher shows; the stored receipt keeps its customer and lines.
    EXPECT_EQ(label("lbl傳票號碼")->text(), FindAutomaticVoucher(c(), kVoucherTagReceipt, number));
    EXPECT_FALSE(label("lbl傳票號碼")->text().isEmpty());
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));

    // An edit: a line set to nothing is dropped and its amount taken back.
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(2, "本次沖帳", u("0"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.all().front().text, u("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), u("資料更新完畢!"));
    EXPECT_EQ(received("001", 2), 0);
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT COUNT(*) FROM 收款銷帳明細"))), 3);
    // The window shows the receipt as stored: the line set to nothing has gone from the grid.
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(cell(2, "序"), u("3"));
    EXPECT_EQ(bt::receivedMatchesReceipts(c()), QString());

    // More than the line has open is refused and nothing changes.
    const QString before = test::DumpDatabase(c());
    typeCell(1, "本次沖帳", u("1051"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("銷貨單號 S1 第 1 筆沖帳金額超過未收金額 1050, 無法儲存!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);

    // A cashed cheque locks the receipt.
    c().exec(u("UPDATE 收款銷帳資料 SET 已兌現 = 'Y'"));
    rf()->OpenRecordForEdit(number);
    EXPECT_TRUE(label("lbl已兌現")->isVisible());
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), u("此筆資料已兌現, 故無法「修改」或「刪除」!"));
    c().exec(u("UPDATE 收款銷帳資料 SET 已兌現 = 'N'"));
    rf()->OpenRecordForEdit(number);
    EXPECT_FALSE(label("lbl已兌現")->isVisible());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(u("資料刪除完畢!")));
    EXPECT_EQ(count("收款銷帳資料"), 0);
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(received("001", line), 0) << line;
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
}

// The cash discount spreads from the last line up; a customer without tax gets no allowance tax; a
// new receipt takes the accounts of the newest one; a tax-only line is stored.
TEST_F(ReceiptWindowTest, DiscountTaxAndAccountsFollowTheCustomer)
{
    c().exec(u("UPDATE 客戶資料 SET 現金折扣 = '10' WHERE 客戶代號 = 'C01'"));
    open();
    startReceipt("C01");
    // 10 % of 5775 = 578, all of it on the last line, which has that much open.
    EXPECT_EQ(label("lbl現金折扣")->text(), u("578"));
    EXPECT_TRUE(ui::find<QWidget>(form, u("pic現金折扣"))->isVisible());
    EXPECT_EQ(cell(4, "折讓金額"), u("578"));
    EXPECT_EQ(cell(3, "折讓金額"), QString());
    EXPECT_EQ(db::jetVal(cell(4, "折讓稅額")), 0);

    startReceipt("C02");
    EXPECT_FALSE(ui::find<QWidget>(form, u("pic現金折扣"))->isVisible());
    typeCell(1, "折讓金額", u("100"));
    EXPECT_EQ(cell(1, "折讓稅額"), u("0"));
    EXPECT_EQ(cell(1, "本次沖帳"), u("900"));
    typeCell(1, "折讓金額", u("0"));
    typeCell(1, "折讓稅額", u("3"));
    EXPECT_EQ(cell(1, "本次沖帳"), u("997"));
    typeCell(1, "本次沖帳", u("0"));
    edit("txt會計科目(2)")->setText(u("4191"));
    ui::find<QLabel>(form, u("lbl科目名稱(2)"))->setText(u("銷貨折讓"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料儲存完畢!"));
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {kBillDate + u("002")})), 3);
    EXPECT_EQ(db::jetVal(c().scalar(u("SELECT 原折讓稅額 FROM 收款銷帳明細"))), 3);
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt會計科目(2)")->text(), u("4191"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), u("銷貨折讓"));
}

// The pickers of the record page: the customer among those with open items, the cheque's bank and
// drawer's account among the customer's in their order, the paying-in bank with its ledger account.
TEST_F(ReceiptWindowTest, PickersFillTheCustomerTheChequeAndThePayingInBank)
{
    c().exec(u("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號) VALUES ('C01', 2, '土銀', '222'), ('C01', 1, '台銀', '111'), "
               "('C02', 1, '華銀', '333')"));
    c().exec(u("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '999', '1103')"));
    open();
    key(Qt::Key_F1);
    QStringList customers, banks;
    QString key;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->objectName(), u("frm客戶輔助視窗_帳款"));
        key = test::lookupKey(w);
        auto* list = ui::find<ResultGrid>(w, u("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) customers << list->textMatrix(r, 0);
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::retype(edit("txt客戶代號"), u("ZZ"));
    ui::click(button("scmd客戶代號"));
    EXPECT_EQ(key, QString());
    EXPECT_EQ(customers, QStringList({u("C01"), u("C02")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), u("C01"));
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(form->focusWidget(), edit("txt支票金額"));
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->windowTitle(), u("銀行輔助視窗(客戶)"));
        auto* list = ui::find<ResultGrid>(w, u("MSHFlexGrid1"));
        EXPECT_EQ(list->textMatrix(0, 0), u("銀行名稱"));
        for (int r = 1; r <= list->dataRows(); ++r) banks << list->textMatrix(r, 0) + u("/") + list->textMatrix(r, 1);
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd票據銀行"));
    EXPECT_EQ(banks, QStringList({u("台銀/111"), u("土銀/222")}));
    EXPECT_EQ(edit("txt票據銀行")->text(), u("土銀"));
    EXPECT_EQ(edit("txt發票人帳號")->text(), u("222"));
    EXPECT_EQ(form->focusWidget(), edit("txt現金"));
    registerMasterForms();
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->objectName(), u("frm銀行輔助視窗"));
        ui::key(ui::find<ResultGrid>(w, u("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd入帳銀行"));
    EXPECT_EQ(edit("txt入帳銀行")->text(), u("台灣銀行"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), u("1103"));
}

// Esc, the exit key and the close box ask before the window goes.
// C01's receipt of 1050 in cash that writes off its first line whole, paid into `bank`.
DocumentModel firstLineReceipt(const QString& bank = {})
{
    DocumentModel d = storedReceipt("1140105", "C01", 1050);
    if (!bank.isEmpty()) d.header[u("入帳銀行")] = bank;
    d.addLine({{u("單號"), u("S1")}, {u("出庫單號"), kBillDate + u("001")}, {u("銷貨序"), 1}, {u("請款年月"), st::kMonth},
               {u("應收金額"), 1050.0}, {u("未收金額"), 1050.0}, {u("本次沖帳"), 1050.0}});
    return d;
}

TEST_F(ReceiptWindowTest, LeavingAsksFirst)
{
    open();
    rec.answer(msg::Answer::No);
    key(Qt::Key_Escape);
    EXPECT_EQ(rec.lastText(), u("確定離開收款銷帳系統嗎？"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    rec.answer(msg::Answer::No);
    tool("exit")->click();
    ui::settle();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    key(Qt::Key_Escape);   // answered yes
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
}

// Enter walks the record page's fields in their order and leaves the remark for the grid's first
// cell; a shown receipt keeps its number, customer and month out of the walk until the clerk agrees
// to renumber it; the marks of a collected or cashed cheque follow their fields.
TEST_F(ReceiptWindowTest, EnterWalksTheFieldsAndAShownReceiptKeepsItsKeys)
{
    const QString stored = SaveDocument(c(), ReceiptDocument(), firstLineReceipt());
    open();
    auto walk = [&](const char* from, int steps) {
        QStringList seen;
        QWidget* w = edit(from);
        w->setFocus(Qt::OtherFocusReason);
        ui::settle();
        for (int i = 0; i < steps; ++i) {
            ui::key(QApplication::focusWidget(), Qt::Key_Return);
            ui::settle();
            seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return seen;
    };
    const QStringList all{u("txt客戶代號"), u("txt日期"),     u("txt支票金額"), u("txt支票號碼"), u("txt到期日"), u("txt入帳銀行"),
                          u("txt票據銀行"), u("txt現金"),     u("txt請款年月"), u("txt發票人帳號"), u("txt發票號碼"), u("txt備註")};
    // The stored receipt: the focus in its date, its keys out of the walk.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(walk("txt日期", 7),
              QStringList({u("txt支票金額"), u("txt支票號碼"), u("txt到期日"), u("txt入帳銀行"), u("txt票據銀行"), u("txt現金"), u("txt發票人帳號")}));
    for (const char* key : {"txt銷帳單號", "txt客戶代號", "txt請款年月"}) EXPECT_TRUE(edit(key)->isReadOnly()) << key;
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_FALSE(button("scmd確定請款年月")->isEnabled());
    // Enter in the remark lands in the grid's first cell.
    EXPECT_EQ(walk("txt備註", 1), QStringList({u("fml明細")}));
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    // Renumbering is asked once the clerk presses the number; no leaves it read-only.
    rec.answer(msg::Answer::No);
    ui::click(edit("txt銷帳單號"));
    EXPECT_EQ(rec.lastText(), u("確定修改銷帳單號?"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_TRUE(edit("txt銷帳單號")->isReadOnly());
    ui::click(edit("txt銷帳單號"));   // answered yes
    EXPECT_FALSE(edit("txt銷帳單號")->isReadOnly());
    // A refused move sets it back.
    rec.clear();
    tool("previous")->click();
    ui::settle();
    EXPECT_EQ(rec.lastText(), u("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(rec.lastTitle(), u("訊息"));
    EXPECT_TRUE(edit("txt銷帳單號")->isReadOnly());
    EXPECT_EQ(rf()->currentKey(), stored);

    // The marks follow their fields exactly.
    struct Mark {
        const char *field, *text, *label;
        bool shown;
    };
    const Mark marks[] = {{"txt已兌現", "Y", "lbl已兌現", true}, {"txt已兌現", "y", "lbl已兌現", false}, {"txt已兌現", "N", "lbl已兌現", false},
                          {"txt代收單號", "A001", "lbl已代收", true}, {"txt代收單號", "  ", "lbl已代收", false}};
    for (const Mark& m : marks) {
        edit(m.field)->setText(u(m.text));
        EXPECT_EQ(label(m.label)->isVisible(), m.shown) << m.field << " " << m.text;
    }

    // A new receipt walks every field from its number on.
    key(Qt::Key_F1);
    EXPECT_FALSE(edit("txt銷帳單號")->isReadOnly());
    ui::retype(edit("txt客戶代號"), u("C01"));
    EXPECT_EQ(walk("txt銷帳單號", 12), all);
}

// The account dialog shows the window's accounts and writes a choice back only on 確定.
// After the shown receipt was removed elsewhere, previous lands on the last receipt and next stays
// with the last-record notice.
TEST_F(ReceiptWindowTest, AMoveFromAReceiptRemovedElsewhereStartsFromTheEnd)
{
    QStringList numbers;
    for (const char* date : {"1140105", "1140106", "1140107"}) {
        DocumentModel d = storedReceipt(date, "C01", 100);
        d.addLine({{u("單號"), u("S1")}, {u("出庫單號"), kBillDate + u("001")}, {u("銷貨序"), 1}, {u("請款年月"), st::kMonth},
                   {u("應收金額"), 1050.0}, {u("未收金額"), 1050.0}, {u("本次沖帳"), 100.0}});
        numbers << SaveDocument(c(), ReceiptDocument(), d);
    }
    open();
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[2]);
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[1]);
    RemoveDocument(c(), ReceiptDocument(), numbers[1]);
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[2]);
    EXPECT_TRUE(rec.empty());
    ui::click(tool("first"));
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[0]);
    RemoveDocument(c(), ReceiptDocument(), numbers[0]);
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[0]);
    EXPECT_EQ(rec.texts(), QStringList({u("目前的資料錄位置在最後一筆!")}));
    EXPECT_EQ(rf()->currentMode(), u("修改"));
}

TEST_F(ReceiptWindowTest, AccountDialogEditsTheWindowsAccounts)
{
    open();
    startReceipt("C01");
    QString shown[5];
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), u("frm會計科目_銷帳"));
        for (int i = 0; i < 5; ++i) shown[i] = ui::find<QLineEdit>(w, u("txt會計科目(%1)").arg(i))->text();
        ui::find<QLineEdit>(w, u("txt會計科目(4)"))->setText(u("1102"));
        ui::click(ui::find<QPushButton>(w, u("scmd確定")));
    });
    QToolBar* bar = ui::find<QToolBar>(form, u("Toolbar2"));
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(shown[0], u("1202"));
    EXPECT_EQ(shown[3], u("1201"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), u("1102"));
}

// In the dialog Enter resolves a typed code as stored; a code left unresolved is dropped and 確定
// refuses while a voucher account is missing; 取消 leaves the window as it was.
TEST_F(ReceiptWindowTest, AccountDialogResolvesRefusesAndCancels)
{
    open();
    startReceipt("C01");
    QToolBar* bar = ui::find<QToolBar>(form, u("Toolbar2"));
    auto row = [](QWidget* w, const char* kind, int i) { return ui::find<QWidget>(w, u("%1(%2)").arg(u(kind)).arg(i)); };
    auto code = [&](QWidget* w, int i) { return static_cast<QLineEdit*>(row(w, "txt會計科目", i)); };
    auto name = [&](QWidget* w, int i) { return static_cast<QLabel*>(row(w, "lbl科目名稱", i))->text(); };
    QString resolved[2], afterRefusal[2];
    bool openAfterRefusal = false, focusOnFirst = false;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), u("會計科目"));
        EXPECT_EQ(name(w, 0), u("應收票據"));   // copied from the window
        ui::retype(code(w, 2), u(" 4191 "));
        ui::key(code(w, 2), Qt::Key_Return);
        resolved[0] = code(w, 2)->text();
        resolved[1] = name(w, 2);
        ui::retype(code(w, 1), u("9999"));   // left with Tab: never resolved
        ui::key(code(w, 1), Qt::Key_Tab);
        ui::click(ui::find<QPushButton>(w, u("scmd確定")));
        openAfterRefusal = w->isVisible();
        focusOnFirst = QApplication::focusWidget() == code(w, 0);
        afterRefusal[0] = code(w, 1)->text();
        afterRefusal[1] = code(w, 2)->text();
        ui::click(ui::find<QPushButton>(w, u("scmd取消")));
    });
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(resolved[0], u("4191"));
    EXPECT_EQ(resolved[1], u("銷貨折讓"));
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages().back().text, u("「會計科目」欄位不可為空白!"));
    EXPECT_EQ(rec.messages().back().title, u("錯誤"));
    EXPECT_EQ(rec.messages().back().icon, msg::Icon::Critical);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(focusOnFirst);
    EXPECT_EQ(afterRefusal[0], QString());
    EXPECT_EQ(afterRefusal[1], u("4191"));
    // Cancelled: the window keeps its accounts.
    EXPECT_EQ(edit("txt會計科目(1)")->text(), u("1101"));
    EXPECT_EQ(edit("txt會計科目(2)")->text(), u("4102"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), u("銷貨退回折讓"));

    // Confirmed: the resolved account and its name reach the window.
    ui::whenModal([&](QWidget* w) {
        ui::retype(code(w, 2), u("4191"));
        ui::key(code(w, 2), Qt::Key_Return);
        ui::click(ui::find<QPushButton>(w, u("scmd確定")));
    });
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(edit("txt會計科目(2)")->text(), u("4191"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), u("銷貨折讓"));
}

// The newest receipt opens with its voucher and its cashed cheque's voucher, and the amounts of its
// first line's priced line; one whose customer has gone from the master is not shown.
TEST_F(ReceiptWindowTest, OpeningShowsTheNewestReceiptsVouchersAndItsLinesPricedAmounts)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), [] {
        DocumentModel d = storedReceipt("1140105", "C01", 3150);
        d.addLine({{u("單號"), u("S1")}, {u("出庫單號"), kBillDate + u("001")}, {u("銷貨序"), 4}, {u("請款年月"), st::kMonth},
                   {u("應收金額"), 3150.0}, {u("未收金額"), 3150.0}, {u("本次沖帳"), 3150.0}});
        return d;
    }());
    c().exec(u("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11401109998', '1140110', ?), ('11401109999', '1140110', ?)"),
             {kVoucherTagReceiptCashed + first, kVoucherTagReceiptCashed + first});
    open();
    EXPECT_EQ(rf()->currentKey(), first);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), u("甲紙行"));
    const QString own = FindAutomaticVoucher(c(), kVoucherTagReceipt, first);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(label("lbl傳票號碼")->text(), own);
    EXPECT_TRUE(label("lbl傳票號碼")->isVisible());
    EXPECT_EQ(label("lbl傳票號碼2")->text(), u("11401109998"));
    EXPECT_TRUE(label("lbl傳票號碼2")->isVisible());
    EXPECT_EQ(label("lbl小計")->text(), u("3,000"));
    EXPECT_EQ(label("lbl稅額")->text(), u("150"));
    EXPECT_EQ(label("lbl稅後金額")->text(), u("3,150"));

    // Without the cashed voucher its caption hides; the customer gone, the receipt is not shown.
    c().exec(u("DELETE FROM 轉帳傳票作業 WHERE 單號 = ?"), {kVoucherTagReceiptCashed + first});
    rf()->OpenRecordForEdit(first);
    EXPECT_FALSE(label("lbl傳票號碼2")->isVisible());
    EXPECT_EQ(label("lbl傳票號碼")->text(), own);
    c().exec(u("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    rec.clear();
    rf()->OpenRecordForEdit(first);
    EXPECT_TRUE(rec.contains(u("依銷帳單號顯示資料發生錯誤!"))) << rec.lastText().toStdString();
}

TEST_F(ReceiptWindowTest, QueryListsAndPrintsTheReceipts)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), firstLineReceipt(u("台銀")));
    open();
    EXPECT_EQ(rf()->currentKey(), first);
    key(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), QStringList({first}));
    rf()->SetQueryOption(6);
    edit("txt查詢內容(0)")->setText(u("S2"));
    rf()->RunQuery();
    EXPECT_TRUE(listedKeys().isEmpty());
    // By number: whole, in part, within the dates or not, a pattern character as typed.
    const struct {
        QString text;
        const char *from, *to;
        bool found;
    } byNumber[] = {{first, "1140101", "1140131", true},      {first, "1140105", "1140105", true},
                    {first, "1140106", "1140131", false},     {first.right(3), "1140101", "1140131", true},
                    {first.left(9) + u("_"), "1140101", "1140131", false}};
    rf()->SetQueryOption(0);
    for (const auto& k : byNumber) {
        ui::retype(edit("txt查詢內容(0)"), k.text);
        edit("txt查詢內容(2)")->setText(u(k.from));
        edit("txt查詢內容(3)")->setText(u(k.to));
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), k.found ? QStringList({first}) : QStringList()) << k.text.toStdString() << " " << k.from;
    }

    // By date: an empty end is filled up with "z" and shows so, a month gets the rest of its days;
    // the date option's boxes take any key, so a customer code typed afterwards keeps its letters.
    rf()->SetQueryOption(3);
    const struct {
        const char *from, *to, *shown;
        bool found;
    } byDate[] = {{"1140101", "", "zzzzzzz", true}, {"1140101", "11401", "11401zz", true}, {"1140106", "", "zzzzzzz", false}};
    for (const auto& k : byDate) {
        ui::retype(edit("txt查詢內容(0)"), u(k.from));
        ui::retype(edit("txt查詢內容(1)"), u(k.to));
        rf()->RunQuery();
        EXPECT_EQ(edit("txt查詢內容(1)")->text(), u(k.shown));
        EXPECT_EQ(listedKeys(), k.found ? QStringList({first}) : QStringList()) << k.from << " " << k.to;
    }
    rf()->SetQueryOption(1);
    ui::retype(edit("txt查詢內容(0)"), u("c01"));
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), u("c01"));
    edit("txt查詢內容(2)")->setText(u("1140101"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({first}));

    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), first);
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& check = cap.last().doc;
    EXPECT_EQ(check.name, u("rpt收款銷帳核對單"));
    ASSERT_EQ(check.pageCount(), 1);
    EXPECT_EQ(check.pages[0].text(u("txt銷帳單號")), first);
    EXPECT_EQ(check.texts(u("txt單號")), QStringList({u("S1")}));
    EXPECT_EQ(check.pages[0].text(u("txt筆數")), u("1"));
    EXPECT_EQ(check.pages[0].text(u("txt本次沖漲")), u("1,050"));

    ui::find<QRadioButton>(form, u("sopt選擇報表(1)"))->click();
    edit("txt列印範圍(0)")->setText(u("1140101"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, u("rpt收款銷帳明細表"));
    EXPECT_EQ(cap.last().doc.texts(u("txtID")), QStringList({first}));
    EXPECT_EQ(cap.last().doc.texts(u("txtAMT_S")), QStringList({u("1,050")}));
    EXPECT_EQ(cap.last().doc.texts(u("txt日期1")), QStringList({u("114/01/01")}));
    edit("txt列印範圍(5)")->setText(u("土銀"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), u("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(cap.count(), 2);
}

// The print page presets its ranges for the report chosen and shows the paying-in bank row for the
// listing only; the back buttons of the query and print pages take turns without running the list again.
TEST_F(ReceiptWindowTest, PrintPagePresetsFollowTheReportAndTheBackButtonsTakeTurns)
{
    const QString stored = SaveDocument(c(), ReceiptDocument(), firstLineReceipt());
    open();
    auto ranges = [&] {
        QStringList texts;
        for (int i = 0; i < 6; ++i) texts << edit(QStringLiteral("txt列印範圍(%1)").arg(i).toUtf8().constData())->text();
        return texts;
    };
    const QStringList checkList{QString(), u("9999999"), stored, stored, QString(), QString()};
    tool("search")->click();
    ui::settle();
    tool("print")->click();
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), u("列印"));
    EXPECT_EQ(ranges(), checkList);
    EXPECT_TRUE(ui::find<QRadioButton>(form, u("sopt條件設定(1)"))->isChecked());
    EXPECT_FALSE(edit("txt列印範圍(5)")->isVisible());
    ui::find<QRadioButton>(form, u("sopt選擇報表(1)"))->click();
    EXPECT_TRUE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), QStringList({RocDateDaysAgo90(), MonthEndRocDate(), QString(), u("zzzzzzzzzz"), QString(), QString()}));
    edit("txt列印範圍(5)")->setText(u("土銀"));
    edit("txt列印範圍(0)")->setText(u("1140101"));
    // Back to the query page and again to the print page, whose texts stay as they were.
    ui::click(button("ssc回前畫面_列印"));
    EXPECT_EQ(rf()->currentMode(), u("查詢"));
    ui::click(button("scmd回前畫面_查詢"));
    EXPECT_EQ(rf()->currentMode(), u("列印"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), u("1140101"));
    EXPECT_EQ(edit("txt列印範圍(5)")->text(), u("土銀"));
    // The check list hides the bank row and empties it; entering the page again keeps the listing
    // chosen but presets the ranges as for the check list.
    ui::find<QRadioButton>(form, u("sopt選擇報表(0)"))->click();
    EXPECT_FALSE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), checkList);
    ui::find<QRadioButton>(form, u("sopt選擇報表(1)"))->click();
    tool("print")->click();
    ui::settle();
    EXPECT_TRUE(ui::find<QRadioButton>(form, u("sopt選擇報表(1)"))->isChecked());
    EXPECT_TRUE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), checkList);
}

// The check list gives each receipt whole pages of 25 slots; the closing count runs over its pages.
TEST_F(ReceiptWindowTest, CheckListPagesHold25SlotsPerReceipt)
{
    std::vector<Priced> lines;
    for (int i = 1; i <= 26; ++i) lines.push_back({"銷貨", "P01", 1, 100, 5, "令", u("S9"), i});
    SaveDocument(c(), BillingDocument(), billing("C01", lines));
    DocumentModel d = storedReceipt("1140105", "C01", 26 * 105.0);
    for (int i = 1; i <= 26; ++i)
        d.addLine({{u("單號"), u("S9")}, {u("出庫單號"), kBillDate + u("003")}, {u("銷貨序"), i}, {u("本次沖帳"), 105.0}});
    const QString big = SaveDocument(c(), ReceiptDocument(), d);
    DocumentModel e = storedReceipt("1140106", "C02", 10);
    e.addLine({{u("單號"), u("S2")}, {u("出庫單號"), kBillDate + u("002")}, {u("銷貨序"), 1}, {u("本次沖帳"), 10.0}});
    const QString small = SaveDocument(c(), ReceiptDocument(), e);
    ReceiptPrintFilter f;
    rpt收款銷帳核對單 layout(FillReceiptCheckList(c(), f));
    const report::Document doc = layout.run();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].text(u("txt銷帳單號")), big);
    EXPECT_EQ(doc.pages[1].text(u("txt銷帳單號")), big);
    EXPECT_EQ(doc.pages[2].text(u("txt銷帳單號")), small);
    EXPECT_EQ(doc.pages[0].texts(u("txt筆數")).last(), u("25"));
    EXPECT_EQ(doc.pages[1].texts(u("txt筆數")).last(), u("26"));
    EXPECT_EQ(doc.pages[2].texts(u("txt筆數")).last(), u("1"));
    EXPECT_EQ(doc.pages[1].texts(u("lbl簽核0")).size(), 1);
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(u("\n")).toStdString();
    ExpectPdfExport(layout, u("rpt收款銷帳核對單"));
    rpt收款銷帳明細表 listing(f);
    const report::Document list = listing.run();
    EXPECT_EQ(list.texts(u("txtID")), QStringList({big, small}));
    EXPECT_TRUE(list.cutTexts().isEmpty()) << list.cutTexts().join(u("\n")).toStdString();
    ExpectPdfExport(listing, u("rpt收款銷帳明細表"));
}

} // namespace

// The receipt window driven as a clerk drives it: open items of a customer, the write-off grid,
// the batch write-off and cash discount, save, edit and delete, the account dialog, the query page
// and the two prints.
#include "HourglassReads.h"
#include "BillingTestSupport.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "WindowPaints.h"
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
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>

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
            s.switches.autoPricing = S("");
            s.switches.autoPricingAccumulate = S("");
            s.switches.noAutoVoucher = S("");
            s.switches.custPriceWriteBack = S("");
        });
        st::prepare(c());
        c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '' "));
        c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1101', '現金'), ('1202', '應收票據'), ('4102', '銷貨退回折讓'), "
                   "('4191', '銷貨折讓')"));
        // C01: lines 1050, 2100, 3150 and a return of 525; C02 (tax 0): one line of 1000.
        SaveDocument(c(), BillingDocument(),
                     billing("C01", {{"銷貨", "P01", 1, 1000, 5, "令", S("S1"), 1}, {"銷貨", "P01", 2, 1000, 5, "令", S("S1"), 2},
                                     {"銷退", "P01", 0.5, 1000, 5, "令", S("S1"), 3}, {"銷貨", "P01", 3, 1000, 5, "令", S("S1"), 4}}));
        SaveDocument(c(), BillingDocument(), billing("C02", {{"銷貨", "P01", 1, 1000, 0, "令", S("S2"), 1}}));
    }
    void TearDown() override
    {
        test::FormTest<frm收款銷帳作業>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QLabel* label(const char* name) { return ui::find<QLabel>(form, S(name)); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    int colOf(const char* heading) { return grid()->colOf(S(heading)); }
    void typeCell(int row, const char* heading, const QString& text)
    {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(row, colOf(heading));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    }
    QString cell(int row, const char* heading) { return grid()->textRC(row, colOf(heading)); }
    void clickCell(int row, const char* heading)
    {
        const QModelIndex at = grid()->model()->index(row - 1, colOf(heading) - 1);
        grid()->scrollTo(at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(at).center());
        ui::settle();
    }
    double received(const char* billingNo, int line)
    {
        return db::jetVal(c().scalar(S("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = ?"), {kBillDate + S(billingNo), line}));
    }
    // A new receipt of the customer typed into the code box.
    void startReceipt(const char* customer)
    {
        key(Qt::Key_F1);
        ui::retype(edit("txt客戶代號"), S(customer));
        key(Qt::Key_Return);
    }

    std::unique_ptr<ScopedToday> today;
};

// A receipt as stored by an earlier save, with its accounts.
DocumentModel storedReceipt(const char* date, const char* customer, double cash)
{
    DocumentModel d;
    d.header[S("日期")] = S(date);
    d.header[S("客戶代號")] = S(customer);
    d.header[S("現金")] = cash;
    const char* accounts[] = {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"};
    const char* codes[] = {"1202", "1101", "4102", "1201"};
    for (int i = 0; i < 4; ++i) d.header[S(accounts[i])] = S(codes[i]);
    return d;
}

// C01's receipt writing off the whole of S1's line 4 (3,000 and 150 tax).
DocumentModel receiptOfS1Line4()
{
    DocumentModel d = storedReceipt("1140105", "C01", 3150);
    d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 4}, {S("請款年月"), st::kMonth},
               {S("應收金額"), 3150.0}, {S("未收金額"), 3150.0}, {S("本次沖帳"), 3150.0}});
    return d;
}

TEST_F(ReceiptWindowTest, AReceiptWrittenOffSavedEditedAndDeleted)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("收款銷帳作業"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(tool("print")->text(), S("報表"));
    EXPECT_EQ(tool("print")->toolTip(), S("報表(F4)"));

    startReceipt("c01");
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt日期")->text(), S("1140110"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    // The first receipt takes the fixed accounts.
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("1202"));
    EXPECT_EQ(label("lbl科目名稱(3)")->text(), S("應收帳款"));
    ASSERT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(cell(1, "銷貨單號"), S("S1"));
    EXPECT_EQ(cell(3, "未收金額"), S("-525"));
    EXPECT_EQ(label("lbl應收合計")->text(), S("5775"));

    // Cash and cheque; the batch write-off takes the return first, then the lines in order.
    ui::retype(edit("txt現金"), S("2000"));
    ui::retype(edit("txt支票金額"), S("1000"));
    EXPECT_EQ(label("lbl合計")->text(), S("3000"));
    ui::click(button("scmd整批銷帳"));
    EXPECT_EQ(cell(3, "本次沖帳"), S("-525"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("1050"));
    EXPECT_EQ(cell(2, "本次沖帳"), S("2100"));
    EXPECT_EQ(cell(4, "本次沖帳"), S("375"));
    EXPECT_EQ(label("lbl收款未銷")->text(), S("0"));
    // An allowance brings its tax at the customer's rate and leaves the rest to write off.
    typeCell(4, "折讓金額", S("130"));
    EXPECT_EQ(cell(4, "折讓稅額"), S("7"));
    EXPECT_EQ(cell(4, "本次沖帳"), S("3013"));
    typeCell(4, "本次沖帳", S("0"));
    typeCell(2, "本次沖帳", S("1000"));
    EXPECT_EQ(label("lbl收款未銷")->text(), S("1475"));
    // Nothing is typed below the lines.
    grid()->setActiveCell(5, colOf("本次沖帳"));
    QTest::keyClicks(grid(), S("5"));
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(grid()->textRC(5, colOf("本次沖帳")), QString());

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    const QString number = rf()->currentKey();
    EXPECT_EQ(number, S("1140110001"));
    EXPECT_EQ(received("001", 1), 1050);
    EXPECT_EQ(received("001", 2), 1000);
    EXPECT_EQ(received("001", 3), -525);
    EXPECT_EQ(received("001", 4), 137);
    const db::Row h = c().query(S("SELECT 合計, 收款未銷, 已兌現, 支票會計科目, 貸方科目名稱 FROM 收款銷帳資料"))[0];
    EXPECT_EQ(h.number(0), 3000);
    EXPECT_EQ(h.number(1), 1475);
    EXPECT_EQ(h.text(2), S("N"));
    EXPECT_EQ(h.text(3), S("1202"));
    EXPECT_EQ(h.text(4), S("應收帳款"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳明細"))), 4);
    // The voucher shows; the stored receipt keeps its customer and lines.
    EXPECT_EQ(label("lbl傳票號碼")->text(), FindAutomaticVoucher(c(), kVoucherTagReceipt, number));
    EXPECT_FALSE(label("lbl傳票號碼")->text().isEmpty());
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));

    // An edit: a line set to nothing is dropped and its amount taken back.
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(2, "本次沖帳", S("0"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.all().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(received("001", 2), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳明細"))), 3);
    // The window shows the receipt as stored: the line set to nothing has gone from the grid.
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(cell(2, "序"), S("3"));
    EXPECT_EQ(bt::receivedMatchesReceipts(c()), QString());

    // More than the line has open is refused and nothing changes, the cursor on that amount.
    const QString before = test::DumpDatabase(c());
    typeCell(1, "本次沖帳", S("1051"));
    ui::focus(edit("txt日期"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("銷貨單號 S1 第 1 筆沖帳金額超過未收金額 1050, 無法儲存!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, grid()->colOf(S("本次沖帳"))));

    // A cashed cheque locks the receipt.
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y'"));
    rf()->OpenRecordForEdit(number);
    EXPECT_TRUE(label("lbl已兌現")->isVisible());
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("此筆資料已兌現, 故無法「修改」或「刪除」!"));
    c().exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'N'"));
    rf()->OpenRecordForEdit(number);
    EXPECT_FALSE(label("lbl已兌現")->isVisible());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("收款銷帳資料"), 0);
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(received("001", line), 0) << line;
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
}

// A new receipt dated by a year and month alone, which name no day to number it by, is refused as a
// date that is no day, the cursor in the date, and nothing is written.
TEST_F(ReceiptWindowTest, ANewReceiptDatedByAYearAndMonthAloneIsRefusedAtItsDate)
{
    open();
    const QString before = test::DumpDatabase(c());
    expectChecksInOrder({{"a year and month alone", [&] { edit("txt日期")->setText(S("11401")); }, "「日期」日期輸入錯誤!", "錯誤",
                          msg::Icon::Warning, "txt日期"}},
                        [this] {
                            startReceipt("c01");
                            ui::retype(edit("txt現金"), S("1050"));
                            typeCell(1, "本次沖帳", S("1050"));
                        });
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// A customer gone since the receipt took it is refused as one not given, with the cursor in its
// code; nothing is written.
TEST_F(ReceiptWindowTest, ACustomerGoneSinceItWasTakenIsRefusedAtItsCode)
{
    open();
    startReceipt("c01");
    ui::retype(edit("txt現金"), S("1050"));
    typeCell(1, "本次沖帳", S("1050"));
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    const QString before = test::DumpDatabase(c());
    ui::focus(edit("txt備註"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「客戶」、「日期」欄位不可為空白!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// A key typed into a filled remark goes on after it; an amount is typed afresh; a double click opens
// the remark as it stands.
TEST_F(ReceiptWindowTest, ALinesRemarkIsExtendedByTypingAndAnAmountRetyped)
{
    open();
    startReceipt("c01");
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(2, "備註", S("ab"));
    typeCell(2, "備註", S("c"));
    EXPECT_EQ(cell(2, "備註"), S("abc"));
    typeCell(2, "本次沖帳", S("12"));
    typeCell(2, "本次沖帳", S("3"));
    EXPECT_EQ(cell(2, "本次沖帳"), S("3"));
    ui::doubleClickCell(grid(), grid()->model()->index(1, colOf("備註") - 1));
    ASSERT_NE(grid()->editor(), nullptr);
    EXPECT_EQ(grid()->editor()->text(), S("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(cell(2, "備註"), S("abc"));
}

// A remark typed in digits and a product named in digits stay at the left, the amounts at the right.
TEST_F(ReceiptWindowTest, TheNameAndTheRemarkStayAtTheLeftInDigits)
{
    c().exec(S("UPDATE 銷貨出庫明細 SET 紙品名稱 = '700'"));
    open();
    startReceipt("c01");
    ASSERT_GT(grid()->lineCount(), 0);
    typeCell(1, "備註", S("123"));
    typeCell(1, "本次沖帳", S("5"));
    const auto side = [&](const char* heading) {
        return grid()->model()->index(0, colOf(heading) - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    ASSERT_EQ(cell(1, "紙品名稱"), S("700"));
    ASSERT_EQ(cell(1, "備註"), S("123"));
    EXPECT_EQ(side("紙品名稱"), Qt::AlignLeft);
    EXPECT_EQ(side("備註"), Qt::AlignLeft);
    EXPECT_EQ(side("本次沖帳"), Qt::AlignRight);
    EXPECT_EQ(side("基重"), Qt::AlignRight);
}

// An amount longer than ten bytes is made a whole number first and then cut to ten bytes, with the
// message; the remark is cut as typed.
TEST_F(ReceiptWindowTest, ALongAmountIsCutAfterItIsMadeAWholeNumber)
{
    open();
    startReceipt("c01");
    ASSERT_EQ(grid()->lineCount(), 4);
    struct Case {
        const char* heading;
        const char* typed;
        const char* kept;
        bool cut;   // with the message
    };
    const Case cases[] = {
        {"本次沖帳", "00000000012", "12", true},
        {"本次沖帳", "-0000000005", "-5", true},
        {"本次沖帳", "12345678901", "1234567890", true},
        {"本次沖帳", "0000000012", "12", false},
        {"折讓稅額", "000000000007", "7", true},
        {"本次沖帳", "-", "-", false},   // not a number: kept as typed, counting 0
        {"折讓金額", "00000000100", "100", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.heading) + " " + k.typed);
        rec.clear();
        typeCell(2, k.heading, S(k.typed));
        EXPECT_EQ(cell(2, k.heading), S(k.kept));
        EXPECT_EQ(rec.texts(), k.cut ? QStringList{S("最多只可輸入10個字元!")} : QStringList());
    }
    // The allowance of 100 brought its tax and left the rest to write off.
    EXPECT_EQ(cell(2, "折讓稅額"), S("5"));
    EXPECT_EQ(cell(2, "本次沖帳"), S("1995"));
}

// The open items by month (typed with four digits) and invoice, in their order; no customer gives one
// empty row that takes nothing typed. A cut amount and remark say so under 訊息; an entry in 本次沖帳
// moves nothing else, a click on it offers the line's open amount net of its allowance and tax.
TEST_F(ReceiptWindowTest, TheOpenItemsByMonthAndInvoiceAndTheCellRules)
{
    DocumentModel older = billing("C01", {{"銷貨", "P01", 1, 200, 5, "令", S("S3"), 1}});
    older.header[S("請款年月")] = S("09912");
    SaveDocument(c(), BillingDocument(), older);
    c().exec(S("UPDATE 銷貨出庫明細 SET 發票號碼 = 'AB12345678' WHERE 銷貨單號 = 'S1' AND 銷貨序 = 2"));
    open();
    startReceipt("C01");
    ASSERT_EQ(grid()->lineCount(), 5);
    QStringList order;
    for (int r = 1; r <= 5; ++r) order << cell(r, "年月") + S("/") + cell(r, "銷貨單號") + S("/") + cell(r, "序");
    EXPECT_EQ(order, (QStringList{S("09912/S3/1"), S("11312/S1/1"), S("11312/S1/2"), S("11312/S1/3"), S("11312/S1/4")}));
    ui::retype(edit("txt請款年月"), S("9912"));
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(edit("txt請款年月")->text(), S("09912"));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(cell(1, "銷貨單號"), S("S3"));
    ui::retype(edit("txt請款年月"), S(""));
    ui::retype(edit("txt發票號碼"), S("AB12345678"));
    ui::click(button("scmd確定請款年月"));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(cell(1, "未收金額"), S("2100"));

    // The amounts: a cut entry under 訊息, 本次沖帳 alone, a click giving the rest of the line.
    typeCell(1, "折讓金額", S("101"));
    EXPECT_EQ(cell(1, "折讓稅額"), S("5"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("1994"));
    typeCell(1, "本次沖帳", S("7"));
    EXPECT_EQ(cell(1, "折讓金額"), S("101"));
    EXPECT_EQ(cell(1, "折讓稅額"), S("5"));
    clickCell(1, "本次沖帳");
    EXPECT_EQ(cell(1, "本次沖帳"), S("1994"));
    rec.clear();
    typeCell(1, "本次沖帳", S("12345678901"));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("最多只可輸入10個字元!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    ui::doubleClickCell(grid(), grid()->model()->index(0, colOf("備註") - 1));
    ASSERT_NE(grid()->editor(), nullptr);
    grid()->editor()->setText(QString(51, QChar(0x7D19)));
    rec.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(cell(1, "備註"), QString(50, QChar(0x7D19)));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("最多只可輸入100個字元!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);

    // No customer: one empty row, sums 0, nothing typed.
    key(Qt::Key_F1);
    ui::click(button("scmd確定請款年月"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(label("lbl應收合計")->text(), S("0"));
    EXPECT_EQ(label("lbl沖帳合計")->text(), S("0"));
    rec.clear();
    for (const char* heading : {"本次沖帳", "備註"}) {
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, colOf(heading));
        QTest::keyClicks(QApplication::focusWidget(), S("5a"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        EXPECT_EQ(cell(1, heading), S("")) << heading;
    }
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// Converted open items without a month, or without their sale, come first on both engines, as the
// embedded engine sorts a missing value: the batch write-off then takes them first.
// What is pressed while the open items are read (their 確定 again, 離開, Esc, typing into the
// month) is dropped: the items come in once and the window stays open.
TEST_F(ReceiptWindowTest, InputQueuedWhileTheOpenItemsAreReadIsDropped)
{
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
        startReceipt("C01");
        ASSERT_EQ(grid()->lineCount(), 4);
        ui::retype(edit("txt請款年月"), st::kMonth);
        rec.clear();
        k.queue(form);
        ui::click(button("scmd確定請款年月"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(grid()->lineCount(), 4);
        EXPECT_EQ(edit("txt請款年月")->text(), st::kMonth);
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

// What is pressed while the check list is made (預覽列印 again, 離開, Esc) is dropped: one report, and
// the window stays open on its print page.
TEST_F(ReceiptWindowTest, InputQueuedWhileTheCheckListIsMadeIsDropped)
{
    const QString stored = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc預覽列印"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QPushButton>(f, S("ssc預覽列印")), Qt::Key_Escape); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        ReportCapture cap;
        key(Qt::Key_F4);
        ASSERT_EQ(edit("txt列印範圍(2)")->text(), stored);
        rec.clear();
        k.queue(form);
        ui::click(button("ssc預覽列印"));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
        delete form.data();
        ui::settle();
    }
}

TEST_F(ReceiptWindowTest, OpenItemsWithoutAMonthOrASaleComeFirst)
{
    SaveDocument(c(), BillingDocument(), billing("C01", {{"銷貨", "P01", 1, 200, 5, "令", S("S3"), 1}}));
    c().exec(S("UPDATE 銷貨出庫資料 SET 請款年月 = NULL WHERE 出庫單號 IN (SELECT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = 'S3')"));
    c().exec(S("UPDATE 銷貨出庫明細 SET 銷貨單號 = NULL, 銷貨序 = NULL WHERE 銷貨單號 = 'S1' AND 銷貨序 = 4"));
    open();
    startReceipt("C01");
    ASSERT_EQ(grid()->lineCount(), 5);
    QStringList order;
    for (int r = 1; r <= 5; ++r) order << cell(r, "年月") + S("/") + cell(r, "銷貨單號") + S("/") + cell(r, "未收金額");
    EXPECT_EQ(order, (QStringList{S("/S3/210"), S("11312//3150"), S("11312/S1/1050"), S("11312/S1/2100"), S("11312/S1/-525")}));
}

// Two lines of one billing document without their sale list by what they show, also after the first
// was rewritten (to the end of the server's table).
TEST_F(ReceiptWindowTest, OpenItemsWithoutTheirSaleListByAmount)
{
    c().exec(S("UPDATE 銷貨出庫明細 SET 銷貨單號 = NULL, 銷貨序 = NULL WHERE 銷貨單號 = 'S1' AND 銷貨序 IN (2, 4)"));
    for (const char* code : {"Q", "P01"})
        c().exec(S("UPDATE 銷貨出庫明細 SET 紙品代號 = ? WHERE 銷貨單號 IS NULL AND jet_val(小計) = 2000"), {S(code)});
    open();
    startReceipt("C01");
    ASSERT_EQ(grid()->lineCount(), 4);
    QStringList order;
    for (int r = 1; r <= 4; ++r) order << cell(r, "銷貨單號") + S("/") + cell(r, "未收金額");
    EXPECT_EQ(order, (QStringList{S("/2100"), S("/3150"), S("S1/1050"), S("S1/-525")}));
    // Such a line names no priced line of its own: its write-off is refused, nothing booked.
    const QString before = test::DumpDatabase(c());
    typeCell(1, "本次沖帳", S("100"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("銷貨單號  第 0 筆的批價資料已不存在, 無法儲存!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// The batch write-off: a total of 0 changes nothing; a total below the first line goes whole onto it.
// The cash discount: no rate or "0" changes nothing, the panel shown only with a rate. The amount
// panel negates a return's amounts and is empty without a sales number. A stored line offers, on a
// click, the open amount it was taken in with, net of its allowance and tax.
TEST_F(ReceiptWindowTest, TheBatchWriteOffTheDiscountAndTheAmountPanel)
{
    open();
    startReceipt("C01");
    ASSERT_EQ(grid()->lineCount(), 4);
    typeCell(2, "本次沖帳", S("33"));
    ui::click(button("scmd整批銷帳"));
    EXPECT_EQ(cell(2, "本次沖帳"), S("33"));
    EXPECT_EQ(cell(1, "本次沖帳"), S(""));
    ui::retype(edit("txt現金"), S("300"));
    ui::click(button("scmd整批銷帳"));
    EXPECT_EQ(cell(3, "本次沖帳"), S("-525"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("825"));
    EXPECT_EQ(cell(2, "本次沖帳"), S("0"));
    EXPECT_EQ(db::jetVal(cell(4, "本次沖帳")), 0);
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic現金折扣"))->isVisible());
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(cell(r, "折讓金額"), S("")) << r;

    c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '0' WHERE 客戶代號 = 'C01'"));
    startReceipt("C01");
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic現金折扣"))->isVisible());
    EXPECT_EQ(label("lbl現金折扣")->text(), S("0"));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(cell(r, "折讓金額"), S("")) << r;

    // The return's amounts negated, the empty row's none.
    grid()->setActiveCell(3, colOf("本次沖帳"));
    ui::settle();
    EXPECT_EQ(label("lbl小計")->text(), S("-500"));
    EXPECT_EQ(label("lbl稅額")->text(), S("-25"));
    EXPECT_EQ(label("lbl稅後金額")->text(), S("-525"));
    grid()->setActiveCell(4, colOf("本次沖帳"));
    ui::settle();
    EXPECT_EQ(label("lbl稅後金額")->text(), S("3,150"));

    // A stored line: its open amount as taken in, 3150, less its allowance and tax.
    c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '' WHERE 客戶代號 = 'C01'"));
    DocumentModel d = receiptOfS1Line4();
    d.line(d.lines().front().number)->values[S("本次沖帳")] = 1000.0;
    d.line(d.lines().front().number)->values[S("折讓金額")] = 100.0;
    d.line(d.lines().front().number)->values[S("折讓稅額")] = 5.0;
    const QString stored = SaveDocument(c(), ReceiptDocument(), d);
    c().exec(S("UPDATE 收款銷帳明細 SET 未收金額 = 3150"));
    rf()->OpenRecordForEdit(stored);
    ASSERT_EQ(grid()->lineCount(), 1);
    clickCell(1, "本次沖帳");
    EXPECT_EQ(cell(1, "本次沖帳"), S("3045"));
}

// The save's checks of a stored receipt, in their order, each before the question, with its title,
// icon and the cursor in the box refused.
TEST_F(ReceiptWindowTest, TheSaveChecksComeInTheirOrderBeforeTheQuestion)
{
    open();
    startReceipt("c01");
    ui::retype(edit("txt現金"), S("1050"));
    typeCell(1, "本次沖帳", S("1050"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const auto set = [this](const char* box, const char* value) { edit(box)->setText(S(value)); };
    expectChecksInOrder(
        {
            {"number",
             [&] {
                 set("txt銷帳單號", "");
                 set("txt日期", "");
             },
             "「銷帳單號」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt銷帳單號"},
            {"date missing",
             [&] {
                 set("txt日期", "");
                 set("txt到期日", "1140230");
             },
             "「客戶」、「日期」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt客戶代號"},
            {"date",
             [&] {
                 set("txt日期", "1140132");
                 set("txt到期日", "1140230");
             },
             "「日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
            {"due date",
             [&] {
                 set("txt到期日", "1140230");
                 typeCell(1, "本次沖帳", S("0"));
             },
             "「到期日」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt到期日"},
            {"nothing written off", [&] { typeCell(1, "本次沖帳", S("0")); }, "至少要有一筆銷帳資料才可儲存!", "警告", msg::Icon::Warning,
             nullptr},
        },
        [this] {
            rec.answer(msg::Answer::Yes);
            ui::click(tool("reload"));
            ui::settle();
        });
    EXPECT_EQ(received("001", 1), 1050);
}

// The cash discount spreads from the last line up; a customer without tax gets no allowance tax; a
// new receipt takes the accounts of the newest one; a tax-only line is stored.
TEST_F(ReceiptWindowTest, DiscountTaxAndAccountsFollowTheCustomer)
{
    c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '10' WHERE 客戶代號 = 'C01'"));
    open();
    startReceipt("C01");
    // 10 % of 5775 = 578, all of it on the last line, which has that much open.
    EXPECT_EQ(label("lbl現金折扣")->text(), S("578"));
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic現金折扣"))->isVisible());
    EXPECT_EQ(cell(4, "折讓金額"), S("578"));
    EXPECT_EQ(cell(3, "折讓金額"), QString());
    EXPECT_EQ(db::jetVal(cell(4, "折讓稅額")), 0);

    startReceipt("C02");
    EXPECT_FALSE(ui::find<QWidget>(form, S("pic現金折扣"))->isVisible());
    typeCell(1, "折讓金額", S("100"));
    EXPECT_EQ(cell(1, "折讓稅額"), S("0"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("900"));
    typeCell(1, "折讓金額", S("0"));
    typeCell(1, "折讓稅額", S("3"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("997"));
    typeCell(1, "本次沖帳", S("0"));
    edit("txt會計科目(2)")->setText(S("4191"));
    ui::find<QLabel>(form, S("lbl科目名稱(2)"))->setText(S("銷貨折讓"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 已收金額 FROM 銷貨出庫明細 WHERE 出庫單號 = ?"), {kBillDate + S("002")})), 3);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 原折讓稅額 FROM 收款銷帳明細"))), 3);
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S("4191"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), S("銷貨折讓"));
}

// A half-way cash discount goes up, shown and spread, though its binary product lies below the
// half: 16.15 % of 1000 is 161.49999999999997 in binary.
TEST_F(ReceiptWindowTest, AHalfWayCashDiscountRoundsAwayFromZero)
{
    c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '16.15' WHERE 客戶代號 = 'C02'"));
    open();
    startReceipt("C02");
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(label("lbl現金折扣")->text(), S("162"));
    EXPECT_EQ(cell(1, "折讓金額"), S("162"));
    EXPECT_EQ(db::jetVal(cell(1, "折讓稅額")), 0);
}

// A customer whose invoice tax rate is below 0 brings no tax with an allowance, typed or shown.
TEST_F(ReceiptWindowTest, ANegativeRateBringsNoAllowanceTax)
{
    c().exec(S("UPDATE 客戶資料 SET 發票稅率 = -5 WHERE 客戶代號 = 'C01'"));
    const QString stored = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    open();
    const std::function<void()> ways[] = {[&] { startReceipt("C01"); }, [&] { rf()->OpenRecordForEdit(stored); }};
    for (const auto& way : ways) {
        way();
        ASSERT_EQ(edit("txt客戶代號")->text(), S("C01"));
        const int row = grid()->lineCount();
        ASSERT_GE(row, 1);
        typeCell(row, "折讓金額", S("130"));
        EXPECT_EQ(cell(row, "折讓稅額"), S("0"));
    }
}

// The pickers of the record page: the customer among those with open items, the cheque's bank and
// drawer's account among the customer's in their order, the paying-in bank with its ledger account.
TEST_F(ReceiptWindowTest, PickersFillTheCustomerTheChequeAndThePayingInBank)
{
    c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號) VALUES ('C01', 2, '土銀', '222'), ('C01', 1, '台銀', '111'), "
               "('C02', 1, '華銀', '333')"));
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '999', '1103')"));
    open();
    key(Qt::Key_F1);
    QStringList customers, banks;
    QString key;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->objectName(), S("frm客戶輔助視窗_帳款"));
        key = test::lookupKey(w);
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) customers << list->textMatrix(r, 0);
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::retype(edit("txt客戶代號"), S("ZZ"));
    ui::click(button("scmd客戶代號"));
    EXPECT_EQ(key, QString());
    EXPECT_EQ(customers, QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(grid()->lineCount(), 4);
    EXPECT_EQ(form->focusWidget(), edit("txt支票金額"));
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->windowTitle(), S("銀行輔助視窗(客戶)"));
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        EXPECT_EQ(list->textMatrix(0, 0), S("銀行名稱"));
        for (int r = 1; r <= list->dataRows(); ++r) banks << list->textMatrix(r, 0) + S("/") + list->textMatrix(r, 1);
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd票據銀行"));
    EXPECT_EQ(banks, QStringList({S("台銀/111"), S("土銀/222")}));
    EXPECT_EQ(edit("txt票據銀行")->text(), S("土銀"));
    EXPECT_EQ(edit("txt發票人帳號")->text(), S("222"));
    EXPECT_EQ(form->focusWidget(), edit("txt現金"));
    registerMasterForms();
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->objectName(), S("frm銀行輔助視窗"));
        ui::key(ui::find<ResultGrid>(w, S("MSHFlexGrid1")), Qt::Key_Return);
    });
    ui::click(button("scmd入帳銀行"));
    EXPECT_EQ(edit("txt入帳銀行")->text(), S("台灣銀行"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1103"));
}

// The customer by its index code, without a lookup; the same customer picked again reloads its lines;
// a month typed after the lines empties them but keeps the customer, and Enter in the code loads
// that month. A saved receipt's code takes no Enter; a customer without banks gives an empty bank
// list that leaves the cheque's bank and account as they were.
TEST_F(ReceiptWindowTest, TheCustomerByIndexCodeThePickAgainTheMonthAndAnEmptyBankList)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'IDX', 現金折扣 = '1' WHERE 客戶代號 = 'C01'"));
    DocumentModel older = billing("C01", {{"銷貨", "P01", 1, 200, 5, "令", S("S3"), 1}});
    older.header[S("請款年月")] = S("11311");
    SaveDocument(c(), BillingDocument(), older);
    open();
    key(Qt::Key_F1);
    bool looked = true;
    test::closeNextLookup(looked);
    ui::retype(edit("txt客戶代號"), S("idx"));
    key(Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(grid()->lineCount(), 5);

    // Picked again: the code stays, the lines are read afresh.
    typeCell(2, "本次沖帳", S("5"));
    ui::whenModal([](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd客戶代號"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(cell(2, "本次沖帳"), S(""));

    // A month: the lines go, the customer and its discount stay; Enter loads the month's lines.
    ui::retype(edit("txt請款年月"), S("11311"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    EXPECT_EQ(edit("txt現金折扣")->text(), S("1"));
    edit("txt客戶代號")->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(cell(1, "銷貨單號"), S("S3"));

    // No banks on file: an empty list, Esc, and the fields as they were.
    c().exec(S("DELETE FROM 客戶銀行明細"));
    ui::retype(edit("txt票據銀行"), S("X"));
    ui::retype(edit("txt發票人帳號"), S("9"));
    int listed = -1;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        listed = ui::find<ResultGrid>(w, S("MSHFlexGrid1"))->dataRows();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ui::click(button("scmd票據銀行"));
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(edit("txt票據銀行")->text(), S("X"));
    EXPECT_EQ(edit("txt發票人帳號")->text(), S("9"));

    // Saved: Enter in its read-only code changes nothing.
    ui::retype(edit("txt現金"), S("10"));
    typeCell(1, "本次沖帳", S("10"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_EQ(grid()->lineCount(), 1);
    looked = true;
    test::closeNextLookup(looked);
    edit("txt客戶代號")->setFocus();
    key(Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(cell(1, "本次沖帳"), S("10"));
}

// A customer picked among those with open items keeps its name, and its receipt saves, where its code
// is also another such customer's index code or short name: the lines are loaded by the code picked.
TEST_F(ReceiptWindowTest, APickedCustomerWhoseCodeIsAnothersIndexCodeOrShortNameStaysNamed)
{
    const struct {
        const char* other;   // C02's column that reads C01
        bool typed;          // typed and Enter, else the button
    } cases[] = {{"索引簡碼", true}, {"索引簡碼", false}, {"客戶簡稱", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.other) + (k.typed ? " typed" : " button"));
        c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = NULL, 客戶簡稱 = '乙印刷' WHERE 客戶代號 = 'C02'"));
        c().exec(S("UPDATE 客戶資料 SET %1 = 'C01' WHERE 客戶代號 = 'C02'").arg(S(k.other)));
        open();
        key(Qt::Key_F1);
        int listed = 0;
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            listed = list->dataRows();
            list->setRow(1);
            ui::key(list, Qt::Key_Return);
        });
        if (k.typed) {
            ui::retype(edit("txt客戶代號"), S("C01"));
            key(Qt::Key_Return);
        } else {
            ui::click(button("scmd客戶代號"));
        }
        EXPECT_EQ(listed, 2);
        EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
        EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
        ASSERT_EQ(grid()->lineCount(), 4);
        ui::retype(edit("txt現金"), S("10"));
        typeCell(1, "本次沖帳", S("10"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        delete form.data();
    }
}

// With the receipt window alone open, its customer's bank picker docks at the screen's top right,
// as the firm's bank lookup does.
TEST_F(ReceiptWindowTest, TheCustomersBankPickerDocksBesideTheReceiptWindowAlone)
{
    c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號) VALUES ('C01', 1, '台銀', '111')"));
    open();
    key(Qt::Key_F1);
    ui::retype(edit("txt客戶代號"), S("C01"));
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++windows;
    ASSERT_EQ(windows, 1);
    bool docked = false;
    test::noteNextModalDocked(docked);
    ui::click(button("scmd票據銀行"));
    EXPECT_TRUE(docked);
}

// C01's receipts of 100 in cash on S1's first line, one a date; their numbers.
QStringList storeReceiptsOf100(db::Connection& c, std::initializer_list<const char*> dates)
{
    QStringList numbers;
    for (const char* date : dates) {
        DocumentModel d = storedReceipt(date, "C01", 100);
        d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), 1050.0}, {S("未收金額"), 1050.0}, {S("本次沖帳"), 100.0}});
        numbers << SaveDocument(c, ReceiptDocument(), d);
    }
    return numbers;
}

// Esc, the exit key and the close box ask before the window goes.
// C01's receipt of 1050 in cash that writes off its first line whole, paid into `bank`.
DocumentModel firstLineReceipt(const QString& bank = {})
{
    DocumentModel d = storedReceipt("1140105", "C01", 1050);
    if (!bank.isEmpty()) d.header[S("入帳銀行")] = bank;
    d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
               {S("應收金額"), 1050.0}, {S("未收金額"), 1050.0}, {S("本次沖帳"), 1050.0}});
    return d;
}

TEST_F(ReceiptWindowTest, LeavingAsksFirst)
{
    open();
    test::ExpectEachWayOutAsks(rec, form,
                               {{"Esc", [&] { key(Qt::Key_Escape); }},
                                {"exit", [&] { tool("exit")->click(); }},
                                {"close box", [&] { form->close(); }}},
                               S("確定離開收款銷帳系統嗎？"));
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
    const QStringList all{S("txt客戶代號"), S("txt日期"),     S("txt支票金額"), S("txt支票號碼"), S("txt到期日"), S("txt入帳銀行"),
                          S("txt票據銀行"), S("txt現金"),     S("txt請款年月"), S("txt發票人帳號"), S("txt發票號碼"), S("txt備註")};
    // The stored receipt: the focus in its date, its keys out of the walk.
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(walk("txt日期", 7),
              QStringList({S("txt支票金額"), S("txt支票號碼"), S("txt到期日"), S("txt入帳銀行"), S("txt票據銀行"), S("txt現金"), S("txt發票人帳號")}));
    for (const char* key : {"txt銷帳單號", "txt客戶代號", "txt請款年月"}) EXPECT_TRUE(edit(key)->isReadOnly()) << key;
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_FALSE(button("scmd確定請款年月")->isEnabled());
    // Enter in the remark lands in the grid's first cell.
    EXPECT_EQ(walk("txt備註", 1), QStringList({S("fml明細")}));
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    // Renumbering is asked once the clerk presses the number; no leaves it read-only.
    rec.answer(msg::Answer::No);
    ui::click(edit("txt銷帳單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改銷帳單號?"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_TRUE(edit("txt銷帳單號")->isReadOnly());
    ui::click(edit("txt銷帳單號"));   // answered yes
    EXPECT_FALSE(edit("txt銷帳單號")->isReadOnly());
    // A refused move sets it back.
    rec.clear();
    tool("previous")->click();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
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
        edit(m.field)->setText(S(m.text));
        EXPECT_EQ(label(m.label)->isVisible(), m.shown) << m.field << " " << m.text;
    }

    // A new receipt walks every field from its number on.
    key(Qt::Key_F1);
    EXPECT_FALSE(edit("txt銷帳單號")->isReadOnly());
    ui::retype(edit("txt客戶代號"), S("C01"));
    EXPECT_EQ(walk("txt銷帳單號", 12), all);
}

// An empty table: the record page locked under its notice, the record keys off while the mode keys
// work, F3 and F8 doing nothing. Then the numbers of a date, one typed as typed, the edit key on the
// highest, first on the first without a word, a receipt without lines in one empty row, and a
// receipt whose customer is gone refused under 錯誤.
TEST_F(ReceiptWindowTest, AnEmptyTableTheNumbersOfADateAndAReceiptThatCannotBeShown)
{
    open();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(ui::find<QWidget>(form, S("pic基本資料"))->isVisible());
    EXPECT_TRUE(IsLocked(edit("txt日期")));
    for (const char* k : {"reload", "del", "first", "previous", "next", "last", "save"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    for (const char* k : {"add", "edit", "search", "print", "exit"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
    rec.clear();
    const QString before = test::DumpDatabase(c());
    key(Qt::Key_F3);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" / ")).toStdString();
    EXPECT_EQ(test::DumpDatabase(c()), before);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);

    // Two receipts of today: 001 and 002; a number typed is kept as typed. No renumber question in add mode.
    for (const char* typed : {"", "", "r99"}) {
        SCOPED_TRACE(typed);
        startReceipt("C01");
        rec.clear();
        ui::click(edit("txt銷帳單號"));
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        ui::retype(edit("txt銷帳單號"), S(typed));
        ui::retype(edit("txt現金"), S("100"));
        typeCell(1, "本次沖帳", S("100"));
        key(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    }
    EXPECT_EQ(c().query(S("SELECT 銷帳單號 FROM 收款銷帳資料 ORDER BY 銷帳單號")).size(), 3u);
    QStringList numbers;
    for (const db::Row& r : c().query(S("SELECT 銷帳單號 FROM 收款銷帳資料 ORDER BY 銷帳單號"))) numbers << r.text(0);
    EXPECT_EQ(numbers, (QStringList{S("1140110001"), S("1140110002"), S("R99")}));

    // The edit key goes to the highest number, in text order; first on the first shows it, silently.
    ui::click(tool("first"));
    ASSERT_EQ(rf()->currentKey(), S("1140110001"));
    ui::click(tool("edit"));
    EXPECT_EQ(rf()->currentKey(), S("R99"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(edit("txt日期")->selectedText(), edit("txt日期")->text());
    ui::click(tool("first"));
    rec.clear();
    ui::click(tool("first"));
    EXPECT_EQ(rf()->currentKey(), S("1140110001"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    rec.clear();
    ui::click(tool("last"));
    ui::click(tool("next"));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("目前的資料錄位置在最後一筆!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(rf()->currentKey(), S("R99"));

    // Without lines: one empty row.
    c().exec(S("DELETE FROM 收款銷帳明細 WHERE 銷帳單號 = 'R99'"));
    rf()->OpenRecordForEdit(S("R99"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(cell(1, "銷貨單號"), S(""));

    // A customer code with no customer: not shown, locked, under 錯誤 with the stop icon.
    c().exec(S("UPDATE 收款銷帳資料 SET 客戶代號 = 'C99' WHERE 銷帳單號 = 'R99'"));
    rec.clear();
    rf()->OpenRecordForEdit(S("R99"));
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("依銷帳單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(IsLocked(edit("txt日期")));
}

// Three receipts, each writing off one of C01's lines: a reload of the middle one after its amount
// was changed shows the stored amount again; a delete shows the highest receipt left with its own
// line and gives the deleted receipt's amount back to its line.
TEST_F(ReceiptWindowTest, AReloadAndADeleteShowStoredReceiptsWithTheirOwnLines)
{
    const struct {
        const char* date;
        int line;
        double amount;
    } written[] = {{"1140105", 1, 1050}, {"1140106", 2, 2100}, {"1140107", 4, 3150}};
    QStringList numbers;
    for (const auto& w : written) {
        DocumentModel d = storedReceipt(w.date, "C01", w.amount);
        d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), w.line}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), w.amount}, {S("未收金額"), w.amount}, {S("本次沖帳"), w.amount}});
        numbers << SaveDocument(c(), ReceiptDocument(), d);
    }
    open();
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[2]);
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[1]);
    ASSERT_EQ(grid()->lineCount(), 1);
    typeCell(1, "本次沖帳", S("100"));
    ASSERT_EQ(db::jetVal(cell(1, "本次沖帳")), 100);
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[1]);
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(db::jetVal(cell(1, "本次沖帳")), 2100);
    EXPECT_EQ(cell(1, "序").trimmed(), S("2"));

    rec.clear();
    ui::click(tool("del"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(received("001", 2), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[2]);
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(cell(1, "序").trimmed(), S("4"));
    ui::click(tool("del"));
    EXPECT_EQ(received("001", 4), 0);
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[0]);
    EXPECT_EQ(cell(1, "序").trimmed(), S("1"));
    EXPECT_EQ(received("001", 1), 1050);
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
}

// After the shown receipt was removed elsewhere, previous lands on the last receipt and next stays
// with the last-record notice.
TEST_F(ReceiptWindowTest, AMoveFromAReceiptRemovedElsewhereStartsFromTheEnd)
{
    const QStringList numbers = storeReceiptsOf100(c(), {"1140105", "1140106", "1140107"});
    open();
    test::ExpectStepsFromARemovedRecordStartFromTheEnd(
        rec, numbers, [&] { return edit("txt銷帳單號")->text(); }, [&](const char* key) { ui::click(tool(key)); },
        [&](const QString& number) { RemoveDocument(c(), ReceiptDocument(), number); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// A receipt that cannot be shown leaves nothing of the receipt shown before: whose customer has gone
// from the master keeps its header without the customer and the lines; one removed elsewhere and
// reloaded leaves no 外埠 ticked.
TEST_F(ReceiptWindowTest, AReceiptThatCannotBeShownLeavesNoCustomerLinesOrTickOfAnother)
{
    const QStringList numbers = storeReceiptsOf100(c(), {"1140105", "1140106"});
    c().exec(S("UPDATE 收款銷帳資料 SET 外埠 = 1"));
    c().exec(S("UPDATE 收款銷帳資料 SET 客戶代號 = 'C99' WHERE 銷帳單號 = ?"), {numbers[0]});
    open();
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[1]);
    ASSERT_EQ(grid()->lineCount(), 1);
    auto* outOfTown = ui::find<QCheckBox>(form, S("chk外埠"));
    ASSERT_TRUE(outOfTown->isChecked());
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("依銷帳單號顯示資料發生錯誤!"));
    EXPECT_EQ(edit("txt銷帳單號")->text(), numbers[0]) << "the header stays";
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());
    EXPECT_EQ(grid()->lineCount(), 0);

    rf()->OpenRecordForEdit(numbers[1]);
    ASSERT_TRUE(outOfTown->isChecked());
    RemoveDocument(c(), ReceiptDocument(), numbers[1]);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.lastText(), S("依銷帳單號顯示資料發生錯誤!"));
    EXPECT_EQ(edit("txt銷帳單號")->text(), QString());
    EXPECT_FALSE(outOfTown->isChecked());
    EXPECT_EQ(grid()->lineCount(), 0);
}

// A new receipt typed with the number another receipt holds, in lower case or with blanks around it,
// is refused with "銷帳單號重複!" under "儲存錯誤"; nothing is written and the window stays adding.
TEST_F(ReceiptWindowTest, ANewReceiptUnderATakenNumberIsRefused)
{
    DocumentModel stored = receiptOfS1Line4();
    stored.header[S("銷帳單號")] = S("R1");
    SaveDocument(c(), ReceiptDocument(), stored);
    open();
    startReceipt("C02");
    ASSERT_GE(grid()->lineCount(), 1);
    typeCell(1, "折讓金額", S("100"));
    const QString before = test::DumpDatabase(c());
    for (const char* typed : {"r1", " R1 "}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt銷帳單號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("銷帳單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

// A shown receipt renumbered to another receipt's number is refused under "更新錯誤"; both stay.
TEST_F(ReceiptWindowTest, ANumberAnotherReceiptHasIsRefusedUnderTheUpdateTitle)
{
    const QStringList numbers = storeReceiptsOf100(c(), {"1140105", "1140106"});
    open();
    ASSERT_EQ(edit("txt銷帳單號")->text(), numbers[1]);
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt銷帳單號"));
    ASSERT_FALSE(edit("txt銷帳單號")->isReadOnly());
    ui::retype(edit("txt銷帳單號"), numbers[0]);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("銷帳單號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("收款銷帳資料"), 2);
}

// With automatic vouchers off, a receipt renumbered keeps the voucher it had under its new number:
// the window shows it, and the receipt's delete takes it; no voucher books a receipt that is gone.
TEST_F(ReceiptWindowTest, ARenumberedReceiptKeepsItsVoucherWhileVouchersAreOff)
{
    const QStringList numbers = storeReceiptsOf100(c(), {"1140105"});
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagReceipt, numbers[0]);
    ASSERT_FALSE(voucher.isEmpty());
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    open();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt銷帳單號"));
    ui::retype(edit("txt銷帳單號"), S("1140105099"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("1140105099"));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagReceipt, S("1140105099")), voucher);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagReceipt, numbers[0]).isEmpty());
    EXPECT_EQ(label("lbl傳票號碼")->text(), voucher);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(借方金額) FROM 轉帳傳票作業明細 WHERE ID = ?"), {voucher})), 100);
    EXPECT_EQ(received("001", 1), 100);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(received("001", 1), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '收款%'"))), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {voucher})), 0);
}

// The window opens with one paint of its record page, and each step through the receipts paints
// it once: with the receipt, its lines and its totals.
TEST_F(ReceiptWindowTest, TheOpeningAndEachStepPaintTheReceiptOnceWithItsLines)
{
    const std::vector<double> amounts = {100, 200, 300};
    for (size_t i = 0; i < amounts.size(); ++i) {
        DocumentModel d = storedReceipt(i == 0 ? "1140105" : i == 1 ? "1140106" : "1140107", "C01", amounts[i]);
        d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), 1050.0}, {S("未收金額"), 1050.0}, {S("本次沖帳"), amounts[i]}});
        SaveDocument(c(), ReceiptDocument(), d);
    }
    auto* made = new frm收款銷帳作業;
    const auto look = [this] {
        return edit("txt銷帳單號")->text() + S(" ") + cell(1, "本次沖帳") + S(" ") + label("lbl小計")->text();
    };
    test::PaintPasses paints(ui::find<QWidget>(made, S("pic基本資料")), look);
    open(made);
    EXPECT_EQ(paints.seen, QStringList{look()});
    for (const char* k : {"previous", "first", "next", "last"}) {
        SCOPED_TRACE(k);
        paints.drain();
        ui::click(tool(k));
        ui::settle();
        EXPECT_EQ(paints.seen, QStringList{look()});
    }
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// The account dialog shows the window's accounts and writes a choice back only on 確定.
TEST_F(ReceiptWindowTest, AccountDialogEditsTheWindowsAccounts)
{
    open();
    startReceipt("C01");
    QString shown[5];
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), S("frm會計科目_銷帳"));
        for (int i = 0; i < 5; ++i) shown[i] = ui::find<QLineEdit>(w, S("txt會計科目(%1)").arg(i))->text();
        ui::find<QLineEdit>(w, S("txt會計科目(4)"))->setText(S("1102"));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    QToolBar* bar = ui::find<QToolBar>(form, S("Toolbar2"));
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(shown[0], S("1202"));
    EXPECT_EQ(shown[3], S("1201"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1102"));
}

// In the dialog Enter resolves a typed code as stored; a code left unresolved is dropped and 確定
// refuses while a voucher account is missing; 取消 leaves the window as it was.
TEST_F(ReceiptWindowTest, AccountDialogResolvesRefusesAndCancels)
{
    open();
    startReceipt("C01");
    QToolBar* bar = ui::find<QToolBar>(form, S("Toolbar2"));
    auto row = [](QWidget* w, const char* kind, int i) { return ui::find<QWidget>(w, S("%1(%2)").arg(S(kind)).arg(i)); };
    auto code = [&](QWidget* w, int i) { return static_cast<QLineEdit*>(row(w, "txt會計科目", i)); };
    auto name = [&](QWidget* w, int i) { return static_cast<QLabel*>(row(w, "lbl科目名稱", i))->text(); };
    QString resolved[2], afterRefusal[2];
    bool openAfterRefusal = false, focusOnFirst = false;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("會計科目"));
        EXPECT_EQ(name(w, 0), S("應收票據"));   // copied from the window
        ui::retype(code(w, 2), S(" 4191 "));
        ui::key(code(w, 2), Qt::Key_Return);
        resolved[0] = code(w, 2)->text();
        resolved[1] = name(w, 2);
        ui::retype(code(w, 1), S("9999"));   // left with Tab: never resolved
        ui::key(code(w, 1), Qt::Key_Tab);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        openAfterRefusal = w->isVisible();
        focusOnFirst = QApplication::focusWidget() == code(w, 0);
        afterRefusal[0] = code(w, 1)->text();
        afterRefusal[1] = code(w, 2)->text();
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(resolved[0], S("4191"));
    EXPECT_EQ(resolved[1], S("銷貨折讓"));
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages().back().text, S("「會計科目」欄位不可為空白!"));
    EXPECT_EQ(rec.messages().back().title, S("錯誤"));
    EXPECT_EQ(rec.messages().back().icon, msg::Icon::Critical);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(focusOnFirst);
    EXPECT_EQ(afterRefusal[0], QString());
    EXPECT_EQ(afterRefusal[1], S("4191"));
    // Cancelled: the window keeps its accounts.
    EXPECT_EQ(edit("txt會計科目(1)")->text(), S("1101"));
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S("4102"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), S("銷貨退回折讓"));

    // Confirmed: the resolved account and its name reach the window.
    ui::whenModal([&](QWidget* w) {
        ui::retype(code(w, 2), S("4191"));
        ui::key(code(w, 2), Qt::Key_Return);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
    });
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S("4191"));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), S("銷貨折讓"));
}

// A new receipt takes the accounts of the newest receipt by date and, within its date, by number,
// empty columns as empty; the dialog then refuses until they are chosen, an empty paying-in account
// passing. Enter on an empty code opens the lookup on every account; letters arrive in capitals. The
// names shown are the receipt's own, not the chart's of today.
TEST_F(ReceiptWindowTest, ANewReceiptsAccountsComeFromTheNewestReceipt)
{
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('A100', '雜項')"));
    DocumentModel typed = storedReceipt("1140101", "C01", 100);
    typed.header[S("銷帳單號")] = S("Z999");
    QStringList numbers;
    for (DocumentModel d : {typed, storedReceipt("1140107", "C01", 100), storedReceipt("1140107", "C01", 100)}) {
        d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), 1050.0}, {S("未收金額"), 1050.0}, {S("本次沖帳"), 100.0}});
        numbers << SaveDocument(c(), ReceiptDocument(), d);
    }
    ASSERT_EQ(numbers[2], S("1140107002"));
    registerMasterForms();
    c().exec(S("UPDATE 收款銷帳資料 SET 折讓會計科目 = NULL, 折讓科目名稱 = '', 支票科目名稱 = '應收票據(舊)', 現金科目名稱 = '現金', "
               "貸方科目名稱 = '應收帳款' WHERE 銷帳單號 = ?"), {numbers[2]});
    open();
    HourglassReads reads(c());
    key(Qt::Key_F1);
    // The latest receipt's accounts are read under the hourglass.
    EXPECT_EQ(reads.count(S("FROM 收款銷帳資料 ORDER BY")), 1);
    EXPECT_EQ(reads.bare(S("FROM 收款銷帳資料 ORDER BY")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("1202"));
    EXPECT_EQ(label("lbl科目名稱(0)")->text(), S("應收票據(舊)"));
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S(""));
    EXPECT_EQ(label("lbl科目名稱(2)")->text(), S(""));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S(""));

    QToolBar* bar = ui::find<QToolBar>(form, S("Toolbar2"));
    auto code = [](QWidget* w, int i) { return ui::find<QLineEdit>(w, S("txt會計科目(%1)").arg(i)); };
    auto name = [](QWidget* w, int i) { return ui::find<QLabel>(w, S("lbl科目名稱(%1)").arg(i))->text(); };
    QString shownName, lookupKey = S("?"), upper, upperName;
    bool refusedOpen = false, lookupOpened = false;
    ui::whenModal([&](QWidget* w) {
        shownName = name(w, 0);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        refusedOpen = w->isVisible();
        ui::whenModal([&](QWidget* lookup) {
            lookupOpened = true;
            lookupKey = test::lookupKey(lookup);
            test::answerLookup(lookup, {});
        });
        code(w, 2)->setFocus();
        ui::key(code(w, 2), Qt::Key_Return);
        ui::retype(code(w, 2), S("a100"));
        ui::key(code(w, 2), Qt::Key_Return);
        upper = code(w, 2)->text();
        upperName = name(w, 2);
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        if (w->isVisible()) ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    rec.clear();
    bar->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(shownName, S("應收票據(舊)"));
    EXPECT_TRUE(refusedOpen);
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages().front().text, S("「會計科目」欄位不可為空白!"));
    EXPECT_TRUE(lookupOpened);
    EXPECT_EQ(lookupKey, S(""));
    EXPECT_EQ(upper, S("A100"));
    EXPECT_EQ(upperName, S("雜項"));
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S("A100")) << rec.texts().join(S(" / ")).toStdString();
    EXPECT_EQ(label("lbl科目名稱(0)")->text(), S("應收票據(舊)")) << "the receipt's name written back";
    EXPECT_EQ(edit("txt會計科目代號")->text(), S(""));
}

// The newest receipt opens with its voucher and its cashed cheque's voucher, and the amounts of its
// first line's priced line; one whose customer has gone from the master is not shown.
TEST_F(ReceiptWindowTest, OpeningShowsTheNewestReceiptsVouchersAndItsLinesPricedAmounts)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11401109998', '1140110', ?), ('11401109999', '1140110', ?)"),
             {kVoucherTagReceiptCashed + first, kVoucherTagReceiptCashed + first});
    open();
    EXPECT_EQ(rf()->currentKey(), first);
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
    const QString own = FindAutomaticVoucher(c(), kVoucherTagReceipt, first);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(label("lbl傳票號碼")->text(), own);
    EXPECT_TRUE(label("lbl傳票號碼")->isVisible());
    EXPECT_EQ(label("lbl傳票號碼2")->text(), S("11401109998"));
    EXPECT_TRUE(label("lbl傳票號碼2")->isVisible());
    EXPECT_EQ(label("lbl小計")->text(), S("3,000"));
    EXPECT_EQ(label("lbl稅額")->text(), S("150"));
    EXPECT_EQ(label("lbl稅後金額")->text(), S("3,150"));

    // Without the cashed voucher its caption hides; the customer gone, the receipt is not shown.
    c().exec(S("DELETE FROM 轉帳傳票作業 WHERE 單號 = ?"), {kVoucherTagReceiptCashed + first});
    rf()->OpenRecordForEdit(first);
    EXPECT_FALSE(label("lbl傳票號碼2")->isVisible());
    EXPECT_EQ(label("lbl傳票號碼")->text(), own);
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C01'"));
    rec.clear();
    rf()->OpenRecordForEdit(first);
    EXPECT_TRUE(rec.contains(S("依銷帳單號顯示資料發生錯誤!"))) << rec.lastText().toStdString();
    EXPECT_TRUE(IsLocked(edit("txt日期"))) << "the inputs lock";
}

// The customer and the first line's priced amounts come with the receipt; where the stored codes
// carry blanks the window shows what their trimmed codes read, and a line without a priced line
// shows no amounts.
TEST_F(ReceiptWindowTest, AShownReceiptsCustomerAndPricedAmountsAreThoseOfItsTrimmedCodes)
{
    const QString number = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    open();
    const struct {
        const char *customer, *sale;
        int line;
        const char *net, *tax, *total;
    } cases[] = {{"C01", "S1", 4, "3,000", "150", "3,150"},
                 {"C01 ", "S1 ", 4, "3,000", "150", "3,150"},
                 {"C01", "S1", 9, "", "", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.customer) + "|" + k.sale + "|" + std::to_string(k.line));
        c().exec(S("UPDATE 收款銷帳資料 SET 客戶代號 = ? WHERE 銷帳單號 = ?"), {S(k.customer), number});
        c().exec(S("UPDATE 收款銷帳明細 SET 單號 = ?, 銷貨序 = ? WHERE 銷帳單號 = ?"), {S(k.sale), k.line, number});
        rec.clear();
        rf()->OpenRecordForEdit(number);
        ASSERT_EQ(rf()->currentKey(), number) << rec.texts().join('\n').toStdString();
        EXPECT_EQ(label("lbl客戶簡稱")->text(), S("甲紙行"));
        EXPECT_EQ(label("lbl小計")->text(), S(k.net));
        EXPECT_EQ(label("lbl稅額")->text(), S(k.tax));
        EXPECT_EQ(label("lbl稅後金額")->text(), S(k.total));
    }
}

// A receipt whose cheque is on a collection slip or cashed is shown with its mark and can be typed
// into, but its save and its delete refuse it before anything is asked or checked: the one message,
// under 警告, and the database as it was. A receipt on a slip names the slip first.
TEST_F(ReceiptWindowTest, AReceiptOnACollectionSlipOrCashedIsNeitherSavedNorDeleted)
{
    const QString number = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    open();
    const struct {
        const char *slip, *cashed, *mark, *text;
    } cases[] = {{"D001", "N", "lbl已代收", "此筆資料已代收，故無法「修改」或「刪除」!"},
                 {"", "Y", "lbl已兌現", "此筆資料已兌現, 故無法「修改」或「刪除」!"},
                 {" D001", "Y", "lbl已代收", "此筆資料已代收，故無法「修改」或「刪除」!"},
                 {"", " Y ", "lbl已兌現", "此筆資料已兌現, 故無法「修改」或「刪除」!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("[") + k.slip + "|" + k.cashed + "]");
        c().exec(S("UPDATE 收款銷帳資料 SET 代收單號 = ?, 已兌現 = ? WHERE 銷帳單號 = ?"), {S(k.slip), S(k.cashed), number});
        rf()->OpenRecordForEdit(number);
        ASSERT_EQ(rf()->currentKey(), number);
        EXPECT_TRUE(label(k.mark)->isVisible());
        const QString before = test::DumpDatabase(c());
        ui::retype(edit("txt現金"), S("100"));   // an amount the save would refuse otherwise too
        for (Qt::Key action : {Qt::Key_F8, Qt::Key_F3}) {
            rec.clear();
            rec.answer(msg::Answer::Yes);
            key(action);
            ASSERT_EQ(rec.texts(), QStringList{S(k.text)}) << (action == Qt::Key_F8 ? "save" : "delete");
            EXPECT_EQ(rec.last().title, S("警告"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(test::DumpDatabase(c()), before);
            EXPECT_EQ(rf()->currentKey(), number);
            EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
            EXPECT_EQ(edit("txt現金")->text(), S("100"));
        }
    }
    // Off the slip and not cashed, the same receipt is deleted.
    c().exec(S("UPDATE 收款銷帳資料 SET 代收單號 = NULL, 已兌現 = 'N' WHERE 銷帳單號 = ?"), {number});
    rf()->OpenRecordForEdit(number);
    EXPECT_FALSE(label("lbl已代收")->isVisible());
    EXPECT_FALSE(label("lbl已兌現")->isVisible());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("收款銷帳資料"), 0);
    EXPECT_EQ(received("001", 4), 0);
}

// A stored receipt shows its customer's name and cash discount, the discount reckoned on its own
// lines, however the receipt before it showed; a customer without one hides the discount.
TEST_F(ReceiptWindowTest, AShownReceiptTakesItsCustomersCashDiscount)
{
    c().exec(S("UPDATE 客戶資料 SET 現金折扣 = '10' WHERE 客戶代號 = 'C01'"));
    const QString discounted = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    const QString plain = SaveDocument(c(), ReceiptDocument(), [] {
        DocumentModel d = storedReceipt("1140106", "C02", 1000);
        d.addLine({{S("單號"), S("S2")}, {S("出庫單號"), kBillDate + S("002")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), 1000.0}, {S("未收金額"), 1000.0}, {S("本次沖帳"), 1000.0}});
        return d;
    }());
    // A receipt stored without a cash amount: shown as 0, its totals of that 0.
    c().exec(S("UPDATE 收款銷帳資料 SET 現金 = NULL WHERE 銷帳單號 = ?"), {plain});
    open();
    const struct {
        QString number, name, rate;
        bool discountShown;
        const char *discount, *total, *unapplied, *due;
    } shown[] = {{discounted, S("甲紙行"), S("10"), true, "315", "3150", "0", "3150"},
                 {plain, S("乙印刷"), S(""), false, nullptr, "0", "-1000", "1000"},
                 {discounted, S("甲紙行"), S("10"), true, "315", "3150", "0", "3150"}};
    for (const auto& e : shown) {
        SCOPED_TRACE(e.number.toStdString());
        rf()->OpenRecordForEdit(e.number);
        EXPECT_EQ(rf()->currentKey(), e.number);
        EXPECT_EQ(label("lbl客戶簡稱")->text(), e.name);
        EXPECT_EQ(edit("txt現金折扣")->text(), e.rate);
        EXPECT_EQ(ui::find<QWidget>(form, S("pic現金折扣"))->isVisible(), e.discountShown);
        if (e.discount) EXPECT_EQ(label("lbl現金折扣")->text(), S(e.discount));
        EXPECT_EQ(label("lbl合計")->text(), S(e.total));
        EXPECT_EQ(label("lbl收款未銷")->text(), S(e.unapplied));
        EXPECT_EQ(label("lbl應收合計")->text(), S(e.due));
        EXPECT_EQ(label("lbl沖帳合計")->text(), S(e.due));
    }
}

TEST_F(ReceiptWindowTest, QueryListsAndPrintsTheReceipts)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), firstLineReceipt(S("台銀")));
    open();
    EXPECT_EQ(rf()->currentKey(), first);
    key(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), QStringList({first}));
    rf()->SetQueryOption(6);
    edit("txt查詢內容(0)")->setText(S("S2"));
    rf()->RunQuery();
    EXPECT_TRUE(listedKeys().isEmpty());
    // By number: whole, in part, within the dates or not, a pattern character as typed.
    const struct {
        QString text;
        const char *from, *to;
        bool found;
    } byNumber[] = {{first, "1140101", "1140131", true},      {first, "1140105", "1140105", true},
                    {first, "1140106", "1140131", false},     {first.right(3), "1140101", "1140131", true},
                    {first.left(9) + S("_"), "1140101", "1140131", false}};
    rf()->SetQueryOption(0);
    for (const auto& k : byNumber) {
        ui::retype(edit("txt查詢內容(0)"), k.text);
        edit("txt查詢內容(2)")->setText(S(k.from));
        edit("txt查詢內容(3)")->setText(S(k.to));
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
        ui::retype(edit("txt查詢內容(0)"), S(k.from));
        ui::retype(edit("txt查詢內容(1)"), S(k.to));
        rf()->RunQuery();
        EXPECT_EQ(edit("txt查詢內容(1)")->text(), S(k.shown));
        EXPECT_EQ(listedKeys(), k.found ? QStringList({first}) : QStringList()) << k.from << " " << k.to;
    }
    rf()->SetQueryOption(1);
    ui::retype(edit("txt查詢內容(0)"), S("c01"));
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("c01"));
    edit("txt查詢內容(2)")->setText(S("1140101"));
    rf()->RunQuery();
    EXPECT_EQ(listedKeys(), QStringList({first}));

    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), first);
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& check = cap.last().doc;
    EXPECT_EQ(check.name, S("rpt收款銷帳核對單"));
    ASSERT_EQ(check.pageCount(), 1);
    EXPECT_EQ(check.pages[0].text(S("txt銷帳單號")), first);
    EXPECT_EQ(check.texts(S("txt單號")), QStringList({S("S1")}));
    EXPECT_EQ(check.pages[0].text(S("txt筆數")), S("1"));
    EXPECT_EQ(check.pages[0].text(S("txt本次沖漲")), S("1,050"));
    // Both documents print on the printer's own paper, the check list upright, the listing across.
    EXPECT_EQ(check.setup.paper, report::PageSetup{}.paper);
    EXPECT_EQ(check.setup.orientation, report::Orientation::Portrait);

    ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->click();
    edit("txt列印範圍(0)")->setText(S("1140101"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, S("rpt收款銷帳明細表"));
    EXPECT_EQ(cap.last().doc.texts(S("txtID")), QStringList({first}));
    EXPECT_EQ(cap.last().doc.texts(S("txtAMT_S")), QStringList({S("1,050")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt日期1")), QStringList({S("114/01/01")}));
    EXPECT_EQ(cap.last().doc.setup.paper, report::PageSetup{}.paper);
    EXPECT_EQ(cap.last().doc.setup.orientation, report::Orientation::Landscape);
    edit("txt列印範圍(5)")->setText(S("土銀"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.lastText(), S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(cap.count(), 2);
}

// The first query page: the receipts of today minus 60 days to the end of the month, newest date
// first and within a date the highest number, never one whose customer is gone; the status bar counts
// them. Opened from a row and back: the conditions and the row position again, the last row once the
// list is shorter; after add mode the presets again. A drag leaves the row it started on selected;
// an empty list opens nothing; the print page's ranges take capitals.
// On the print page each "～" of a range stands midway between the range's two boxes.
TEST_F(ReceiptWindowTest, ThePrintRangesTildesStandMidwayBetweenTheirBoxes)
{
    open();
    key(Qt::Key_F4);
    ui::settle();
    const auto rect = [&](QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
    const std::pair<const char*, const char*> ranges[] = {{"txt列印範圍(0)", "txt列印範圍(1)"}, {"txt列印範圍(2)", "txt列印範圍(3)"}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(from);
        const QRect a = rect(edit(from)), b = rect(edit(to));
        QLabel* tilde = nullptr;
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == S("～") && std::abs(rect(l).center().y() - a.center().y()) < a.height() / 2) tilde = l;
        ASSERT_TRUE(tilde);
        const int advance = tilde->fontMetrics().horizontalAdvance(tilde->text());
        const int textLeft = rect(tilde).left() +
                             QStyle::alignedRect(Qt::LeftToRight, tilde->alignment(), QSize(advance, 1), tilde->contentsRect()).left();
        const int before = textLeft - a.right(), after = b.left() - (textLeft + advance);
        EXPECT_LE(std::abs(before - after), 4) << before << " " << after;
    }
}

TEST_F(ReceiptWindowTest, TheQueryPagesPresetsOrderAndRowPosition)
{
    DocumentModel typed = storedReceipt("1140106", "C01", 100);
    typed.header[S("銷帳單號")] = S("Z999");
    QStringList numbers;
    for (DocumentModel d : {storedReceipt("1131101", "C01", 100), storedReceipt("1140105", "C01", 100), typed,
                            storedReceipt("1140107", "C01", 100), storedReceipt("1140107", "C01", 100), storedReceipt("1140108", "C01", 100)}) {
        d.addLine({{S("單號"), S("S1")}, {S("出庫單號"), kBillDate + S("001")}, {S("銷貨序"), 1}, {S("請款年月"), st::kMonth},
                   {S("應收金額"), 1050.0}, {S("未收金額"), 1050.0}, {S("本次沖帳"), 100.0}});
        numbers << SaveDocument(c(), ReceiptDocument(), d);
    }
    c().exec(S("UPDATE 收款銷帳資料 SET 客戶代號 = 'C99' WHERE 銷帳單號 = ?"), {numbers[5]});
    open();
    key(Qt::Key_F2);
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    EXPECT_EQ(rf()->queryOption(), 0);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(""));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo60());
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), MonthEndRocDate());
    EXPECT_EQ(listedKeys(), (QStringList{S("1140107002"), S("1140107001"), S("Z999"), S("1140105001")}));
    EXPECT_EQ(rf()->panelText(1), S("查詢筆數"));
    EXPECT_EQ(rf()->panelText(2), S("4"));

    // A drag from row 2 to row 4 leaves row 2.
    const auto rowCentre = [list](int r) { return list->visualRect(list->model()->index(r - 1, 0)).center(); };
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    for (int r : {3, 4}) {
        QMouseEvent move(QEvent::MouseMove, rowCentre(r), list->viewport()->mapToGlobal(rowCentre(r)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(4));
    ui::settle();
    EXPECT_EQ(list->row(), 2);

    list->setRow(3);
    ui::click(button("scmd看此資料"));
    ASSERT_EQ(rf()->currentKey(), S("Z999"));
    ui::click(tool("search"));
    EXPECT_EQ(list->row(), 3);
    list->setRow(4);
    ui::click(button("scmd看此資料"));
    RemoveDocument(c(), ReceiptDocument(), S("1140107002"));
    ui::click(tool("search"));
    EXPECT_EQ(list->dataRows(), 3);
    EXPECT_EQ(list->row(), 3);

    // Other conditions, then add mode: the presets again.
    ui::click(button("scmd查詢條件"));
    ui::click(rf()->queryOptionButton(5));
    ui::retype(edit("txt查詢內容(0)"), S("X"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(list->dataRows(), 0);
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    ui::key(list, Qt::Key_Return);
    ui::click(list->viewport(), Qt::RightButton, QPoint(20, 30));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->queryOption(), 0);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S(""));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), RocDateDaysAgo60());
    EXPECT_EQ(list->dataRows(), 3);

    key(Qt::Key_F4);
    for (int i = 0; i < 6; ++i) {
        QLineEdit* range = edit(QStringLiteral("txt列印範圍(%1)").arg(i).toUtf8().constData());
        if (!range->isVisible()) continue;
        ui::retype(range, S("ab1"));
        EXPECT_EQ(range->text(), S("AB1")) << i;
    }
}

// An empty text adds no condition: a cash receipt without a billing month or a cheque number, and
// without lines, is listed under every option but the sales number, which looks at the lines.
TEST_F(ReceiptWindowTest, AnEmptyQueryTextListsAReceiptWithoutMonthChequeOrLines)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), firstLineReceipt(S("台銀")));
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號) VALUES ('1140102001', '1140102', 'C01')"));
    open();
    key(Qt::Key_F2);
    for (int option = 0; option <= 6; ++option) {
        SCOPED_TRACE(option);
        rf()->SetQueryOption(option);
        edit("txt查詢內容(0)")->clear();
        if (option != 3) {
            edit("txt查詢內容(2)")->setText(S("1140101"));
            edit("txt查詢內容(3)")->setText(S("1140131"));
        }
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), option == 6 ? QStringList({first}) : QStringList({first, S("1140102001")}));
    }
}

// Nothing typed in a text option lists the receipts whose searched value is missing (a converted
// receipt without a month or cheque, a customer without a short name); a typed text still narrows.
TEST_F(ReceiptWindowTest, AnEmptyQueryTextListsReceiptsWithoutTheValue)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), firstLineReceipt(S("台銀")));
    c().exec(S("UPDATE 收款銷帳資料 SET 請款年月 = NULL, 支票號碼 = NULL"));
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = NULL WHERE 客戶代號 = 'C01'"));
    open();
    key(Qt::Key_F2);
    const struct {
        int option;
        const char* text;
        bool found;
    } cases[] = {{2, "", true}, {2, "x", false}, {4, "", true}, {4, "114", false}, {5, "", true}, {5, "9", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        rf()->SetQueryOption(k.option);
        ui::retype(edit("txt查詢內容(0)"), S(k.text));
        if (k.option == 2) {
            edit("txt查詢內容(2)")->setText(S("1140101"));
            edit("txt查詢內容(3)")->setText(S("1141231"));
        }
        rf()->RunQuery();
        EXPECT_EQ(listedKeys(), k.found ? QStringList({first}) : QStringList()) << k.text;
    }
}

TEST_F(ReceiptWindowTest, TheQueryPageLeavesTheListToAClickOrToConfirm)
{
    const QString first = SaveDocument(c(), ReceiptDocument(), firstLineReceipt(S("台銀")));
    open();
    test::ExpectQueryListFocusedOnlyByConfirm(rf());
    EXPECT_EQ(rf()->currentKey(), first);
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
    const QStringList checkList{QString(), S("9999999"), stored, stored, QString(), QString()};
    tool("search")->click();
    ui::settle();
    tool("print")->click();
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(ranges(), checkList);
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt條件設定(1)"))->isChecked());
    EXPECT_FALSE(edit("txt列印範圍(5)")->isVisible());
    ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->click();
    EXPECT_TRUE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), QStringList({RocDateDaysAgo90(), MonthEndRocDate(), QString(), S("zzzzzzzzzz"), QString(), QString()}));
    edit("txt列印範圍(5)")->setText(S("土銀"));
    edit("txt列印範圍(0)")->setText(S("1140101"));
    // Back to the query page and again to the print page, whose texts stay as they were.
    ui::click(button("ssc回前畫面_列印"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(button("scmd回前畫面_查詢"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("1140101"));
    EXPECT_EQ(edit("txt列印範圍(5)")->text(), S("土銀"));
    // The check list hides the bank row and empties it; entering the page again keeps the listing
    // chosen but presets the ranges as for the check list.
    ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->click();
    EXPECT_FALSE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), checkList);
    ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->click();
    tool("print")->click();
    ui::settle();
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->isChecked());
    EXPECT_TRUE(edit("txt列印範圍(5)")->isVisible());
    EXPECT_EQ(ranges(), checkList);
}

// The chosen report of the print page is drawn blue, the other grey, from the page's first showing on.
TEST_F(ReceiptWindowTest, ThePrintPageDrawsTheChosenReportBlue)
{
    open();
    tool("print")->click();
    ui::settle();
    const auto colour = [&](int i) {
        return ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(i))->palette().color(QPalette::WindowText);
    };
    // Before any click the check list, chosen as the window opens, is drawn as chosen.
    ASSERT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->isChecked());
    EXPECT_EQ(colour(0), QColor(0, 0, 255));
    EXPECT_EQ(colour(1), QColor(128, 128, 128));
    for (int chosen : {1, 0}) {
        // A click on the option's circle.
        QRadioButton* option = ui::find<QRadioButton>(form, QStringLiteral("sopt選擇報表(%1)").arg(chosen));
        ui::click(option, Qt::LeftButton, QPoint(8, option->height() / 2));
        ASSERT_TRUE(option->isChecked());
        for (int k = 0; k < 2; ++k) EXPECT_EQ(colour(k), k == chosen ? QColor(0, 0, 255) : QColor(128, 128, 128)) << chosen << " " << k;
    }
}

// A new receipt has no number until it is saved: its print page and its account dialog start from
// none, not from the receipt shown before.
TEST_F(ReceiptWindowTest, ANewReceiptTakesNothingOfTheReceiptShownBefore)
{
    const QString stored = SaveDocument(c(), ReceiptDocument(), firstLineReceipt());
    open();
    ASSERT_EQ(edit("txt銷帳單號")->text(), stored);
    QString voucherShown = S("?");
    ui::whenModal([&](QWidget* w) {
        voucherShown = ui::find<QLabel>(w, S("lbl傳票單號"))->text();
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    ui::find<QToolBar>(form, S("Toolbar2"))->actions().front()->trigger();
    ui::settle();
    ASSERT_FALSE(voucherShown.trimmed().isEmpty()) << "the stored receipt has its voucher";
    key(Qt::Key_F1);
    ui::whenModal([&](QWidget* w) {
        voucherShown = ui::find<QLabel>(w, S("lbl傳票單號"))->text();
        ui::click(ui::find<QPushButton>(w, S("scmd取消")));
    });
    ui::find<QToolBar>(form, S("Toolbar2"))->actions().front()->trigger();
    ui::settle();
    EXPECT_EQ(voucherShown.trimmed(), QString());
    key(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(edit("txt列印範圍(2)")->text(), QString());
    EXPECT_EQ(edit("txt列印範圍(3)")->text(), QString());
}

// The check list gives each receipt whole pages of 25 slots; the closing count runs over its pages.
TEST_F(ReceiptWindowTest, CheckListPagesHold25SlotsPerReceipt)
{
    std::vector<Priced> lines;
    for (int i = 1; i <= 26; ++i) lines.push_back({"銷貨", "P01", 1, 100, 5, "令", S("S9"), i});
    SaveDocument(c(), BillingDocument(), billing("C01", lines));
    DocumentModel d = storedReceipt("1140105", "C01", 26 * 105.0);
    for (int i = 1; i <= 26; ++i)
        d.addLine({{S("單號"), S("S9")}, {S("出庫單號"), kBillDate + S("003")}, {S("銷貨序"), i}, {S("本次沖帳"), 105.0}});
    const QString big = SaveDocument(c(), ReceiptDocument(), d);
    DocumentModel e = storedReceipt("1140106", "C02", 10);
    e.addLine({{S("單號"), S("S2")}, {S("出庫單號"), kBillDate + S("002")}, {S("銷貨序"), 1}, {S("本次沖帳"), 10.0}});
    const QString small = SaveDocument(c(), ReceiptDocument(), e);
    ReceiptPrintFilter f;
    rpt收款銷帳核對單 layout(FillReceiptCheckList(c(), f));
    const report::Document doc = layout.run();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].text(S("txt銷帳單號")), big);
    EXPECT_EQ(doc.pages[1].text(S("txt銷帳單號")), big);
    EXPECT_EQ(doc.pages[2].text(S("txt銷帳單號")), small);
    EXPECT_EQ(doc.pages[0].texts(S("txt筆數")).last(), S("25"));
    EXPECT_EQ(doc.pages[1].texts(S("txt筆數")).last(), S("26"));
    EXPECT_EQ(doc.pages[2].texts(S("txt筆數")).last(), S("1"));
    EXPECT_EQ(doc.pages[1].texts(S("lbl簽核0")).size(), 1);
    EXPECT_TRUE(doc.cutTexts().isEmpty()) << doc.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(layout, S("rpt收款銷帳核對單"));
    rpt收款銷帳明細表 listing(f);
    const report::Document list = listing.run();
    EXPECT_EQ(list.texts(S("txtID")), QStringList({big, small}));
    EXPECT_TRUE(list.cutTexts().isEmpty()) << list.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(listing, S("rpt收款銷帳明細表"));
}

// A listing of several pages: the heading and the column captions on every page, the totals once,
// after the last receipt on the last page.
TEST_F(ReceiptWindowTest, ALongListingRepeatsItsHeadingAndTotalsOnce)
{
    for (int i = 1; i <= 60; ++i)
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 現金, 合計, 收款未銷) VALUES (?, '1140105', 'C01', 10, 10, 10)"),
                 {S("1140105%1").arg(i, 3, 10, QLatin1Char('0'))});
    const report::Document d = rpt收款銷帳明細表(ReceiptPrintFilter{}).run();
    ASSERT_GE(d.pageCount(), 3);
    int lines = 0;
    for (const report::Page& p : d.pages) {
        SCOPED_TRACE(p.number);
        EXPECT_TRUE(p.containsText(S("收款銷帳明細表")));
        EXPECT_EQ(p.find(S("lbltxtID")).size(), 1u);
        EXPECT_EQ(p.text(S("txt單號2")), S("zzzzzzzzzz"));
        EXPECT_EQ(p.texts(S("txtAMT_S")).size(), p.number == d.pageCount() ? 1 : 0);
        lines += p.texts(S("txtID")).size();
    }
    EXPECT_EQ(lines, 60);
    EXPECT_EQ(d.pages.back().text(S("txtAMT_S")), S("600"));
}

// A receipt without lines prints one page of 25 empty slots counting 0; a line without a sales
// number prints but does not count. The check list rounds its amounts to whole units, the listing keeps
// their decimals; an amount never entered prints blank in both. An empty end date and number print
// as 999/99/99 and zzzzzzzzzz; a customer text is looked for inside the code and the short name.
// Nothing selected empties the check list's slots and says so under 訊息.
TEST_F(ReceiptWindowTest, TheCheckListsSlotsAndTheListingsAmountsAndRanges)
{
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 現金, 合計, 收款未銷) VALUES ('1140105001', '1140105', 'C01', 1234.5, 1234.5, 1234.5)"));
    DocumentModel e = storedReceipt("1140106", "C02", 10);
    e.addLine({{S("單號"), S("S2")}, {S("出庫單號"), kBillDate + S("002")}, {S("銷貨序"), 1}, {S("本次沖帳"), 10.0}});
    const QString second = SaveDocument(c(), ReceiptDocument(), e);
    c().exec(S("INSERT INTO 收款銷帳明細 (銷帳單號, 序, 單號, 本次沖帳) VALUES (?, 2, '', 0)"), {second});
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = 'XA1Y' WHERE 客戶代號 = 'C02'"));

    ReceiptPrintFilter one;
    one.numberFrom = one.numberTo = S("1140105001");
    const report::Document empty = rpt收款銷帳核對單(FillReceiptCheckList(c(), one)).run();
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.pages[0].texts(S("txt筆數")), QStringList{S("0")});
    EXPECT_EQ(empty.pages[0].find(S("lin左")).size(), 25u);
    EXPECT_TRUE(empty.texts(S("txt應收金額")).isEmpty()) << empty.texts(S("txt應收金額")).join(S(",")).toStdString();
    EXPECT_EQ(empty.pages[0].text(S("txt現金")), S("1,235"));
    EXPECT_EQ(empty.pages[0].text(S("txt支票金額")), S(""));

    ReceiptPrintFilter byCustomer;
    byCustomer.customer = S("A1");
    ASSERT_EQ(SelectedReceipts(c(), byCustomer).size(), 1u);
    const report::Document counted = rpt收款銷帳核對單(FillReceiptCheckList(c(), byCustomer)).run();
    ASSERT_EQ(counted.pageCount(), 1);
    EXPECT_EQ(counted.pages[0].text(S("txt銷帳單號")), second);
    EXPECT_EQ(counted.pages[0].texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(counted.texts(S("txt本次沖漲")), (QStringList{S("10"), S("0")}));

    const report::Document listing = rpt收款銷帳明細表(ReceiptPrintFilter{}).run();
    EXPECT_EQ(listing.texts(S("txtID")), (QStringList{S("1140105001"), second}));
    EXPECT_EQ(listing.texts(S("txtAMT")).first(), S("1,234.5"));
    EXPECT_EQ(listing.pages[0].text(S("txt日期2")), S("999/99/99"));
    EXPECT_EQ(listing.pages[0].text(S("txt單號2")), S("zzzzzzzzzz"));
    // A double rule across the width closes the heading, above the column headings.
    std::vector<double> rules;
    for (const report::Item& i : listing.pages[0].items)
        if (i.kind == report::Item::Kind::Line && i.line.y1() == i.line.y2() && i.line.length() > 14000 &&
            i.line.y1() < listing.pages[0].find(S("lbltxtID")).front()->rect.top())
            rules.push_back(i.line.y1());
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_NEAR(std::abs(rules[1] - rules[0]), 45, 1);
    // Each column heading stands over its own underline.
    for (const char* column : {"txtID", "txtSNAME", "txtDATE", "Field2", "Field3", "Field1", "Field4", "txtCAMT", "txtAMT",
                               "txt票據銀行", "txtNAMT", "Field5"}) {
        SCOPED_TRACE(column);
        const auto caption = listing.pages[0].find(S("lbl") + S(column));
        const auto rule = listing.pages[0].find(S("lin") + S(column));
        ASSERT_EQ(caption.size(), 1u);
        ASSERT_EQ(rule.size(), 1u);
        EXPECT_GT(rule.front()->line.y1(), caption.front()->rect.top());
        EXPECT_EQ(rule.front()->line.y1(), rule.front()->line.y2());
        EXPECT_LE(rule.front()->line.y1() - caption.front()->rect.bottom(), 60);
        EXPECT_NEAR(rule.front()->line.x1(), caption.front()->rect.left(), 1);
    }

    // Nothing selected, from the print page.
    open();
    key(Qt::Key_F4);
    ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->click();
    edit("txt列印範圍(2)")->setText(S("X"));
    edit("txt列印範圍(3)")->setText(S("X"));
    rec.clear();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    EXPECT_TRUE(cap.empty());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("資料庫中沒有符合條件的資料!"));
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 收款銷帳明細_P"))), 0);
}

// The listing's receipt dates as typed on the print page (keys, then Tab), previewed: the receipts
// listed and the heading's dates, or the message; open ends, a start after the end, a year end, one
// day, a six-digit year-99 date beside a later one.
TEST_F(ReceiptWindowTest, TheListingTakesTheTypedReceiptDates)
{
    for (const auto& [number, date] : {std::pair{"0991231001", "0991231"}, {"1131205001", "1131205"}, {"1140105001", "1140105"}})
        c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 現金, 合計, 收款未銷) VALUES (?, ?, 'C01', 100, 100, 100)"),
                 {S(number), S(date)});
    open();
    key(Qt::Key_F4);
    ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->click();
    const struct {
        const char *from, *to;
        QStringList receipts;   // sorted; none: nothing to print
        const char *shownFrom, *shownTo;
    } cases[] = {
        {"1131205", "", {S("1131205001"), S("1140105001")}, "113/12/05", "999/99/99"},
        {"", "1131205", {S("0991231001"), S("1131205001")}, "", "113/12/05"},
        {"1131206", "1131205", {}, "", ""},
        {"1131225", "1140105", {S("1140105001")}, "113/12/25", "114/01/05"},
        {"1131205", "1131205", {S("1131205001")}, "113/12/05", "113/12/05"},
        {"991231", "1131205", {S("0991231001"), S("1131205001")}, "99/12/31", "113/12/05"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "～" + k.to);
        ui::retype(edit("txt列印範圍(0)"), S(k.from));
        ui::key(edit("txt列印範圍(0)"), Qt::Key_Tab);
        ui::retype(edit("txt列印範圍(1)"), S(k.to));
        ui::key(edit("txt列印範圍(1)"), Qt::Key_Tab);
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        if (k.receipts.isEmpty()) {
            EXPECT_EQ(rec.texts(), QStringList{S("資料庫中沒有符合條件的資料!")});
            EXPECT_TRUE(cap.empty());
            continue;
        }
        EXPECT_EQ(rec.texts(), QStringList());
        ASSERT_EQ(cap.count(), 1);
        QStringList receipts = cap.last().doc.texts(S("txtID"));
        receipts.sort();
        EXPECT_EQ(receipts, k.receipts);
        EXPECT_EQ((QStringList{cap.last().doc.pages[0].text(S("txt日期1")), cap.last().doc.pages[0].text(S("txt日期2"))}),
                  (QStringList{S(k.shownFrom), S(k.shownTo)}));
    }
}

// The check list heads a receipt with its number, date and customer in 14 points and the rest of
// its block in 12, its lines in 11; the listing's rows are in 11 points and its totals in 12.
TEST_F(ReceiptWindowTest, TheCheckListAndTheListingPrintEachTextInItsSize)
{
    DocumentModel e = storedReceipt("1140106", "C02", 10);
    e.addLine({{S("單號"), S("S2")}, {S("出庫單號"), kBillDate + S("002")}, {S("銷貨序"), 1}, {S("本次沖帳"), 10.0}});
    SaveDocument(c(), ReceiptDocument(), e);
    const ReceiptPrintFilter f;
    struct Size {
        const char* name;
        double size;
    };
    const auto expectSizes = [](const report::Document& doc, std::initializer_list<Size> sizes) {
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_FALSE(doc.pages.empty());
        for (const Size& k : sizes) {
            SCOPED_TRACE(k.name);
            const auto items = doc.pages.front().find(S(k.name));
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.front()->font.size, k.size);
        }
    };
    rpt收款銷帳核對單 check(FillReceiptCheckList(c(), f));
    expectSizes(check.run(), {{"lbl標題", 18}, {"txt銷帳單號", 14}, {"txt銷帳日期", 14}, {"lbl客戶簡稱", 14},
                              {"txt客戶簡稱", 14}, {"lbl支票號碼", 12}, {"txt現金", 12}, {"txt合計", 12}, {"txt單號", 11},
                              {"txt本次沖漲", 11}, {"lbl筆數", 12}});
    rpt收款銷帳明細表 list(f);
    expectSizes(list.run(), {{"lbl日期起迄", 12}, {"txt列表日期", 12}, {"lbltxtID", 11}, {"txtID", 11}, {"txtAMT", 11},
                             {"lbl合計", 12}, {"txtCAMT_S", 12}, {"txtAMT_S", 12}, {"txtNAMT_S", 12}});
}

// The header's typed keys: the number, customer, cheque number and invoice number in upper case;
// the amounts, dates and month digits and "-" only; a six-digit date and a four-digit month get a
// leading zero when left, five digits stay as typed.
TEST_F(ReceiptWindowTest, TheHeaderBoxesTakeTheirKeys)
{
    open();
    key(Qt::Key_F1);
    const struct {
        const char *box, *typed, *shown, *left;
    } cases[] = {
        {"txt銷帳單號", "ab1", "AB1", "AB1"},   {"txt客戶代號", "ab1", "AB1", "AB1"},   {"txt支票號碼", "ab1", "AB1", "AB1"},
        {"txt發票號碼", "ab1", "AB1", "AB1"},   {"txt支票金額", "1a2.5", "125", "125"}, {"txt現金", "-3b", "-3", "-3"},
        {"txt日期", "991a101", "991101", "0991101"}, {"txt到期日", "99111", "99111", "99111"},
        {"txt請款年月", "99.11", "9911", "09911"},  {"txt備註", "ab1", "ab1", "ab1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        ui::retype(edit(k.box), S(k.typed));
        EXPECT_EQ(edit(k.box)->text(), S(k.shown));
        ui::focus(edit(QByteArray(k.box) == "txt發票人帳號" ? "txt備註" : "txt發票人帳號"));
        EXPECT_EQ(edit(k.box)->text(), S(k.left));
    }
}

} // namespace
// A receipt another workstation or the conversion stored without its amounts, cheque or accounts
// shows its cash and cheque as 0 and the out-of-town box unticked; saved unchanged, it stores the
// zeros and empty texts the window writes, and leaves the cheque's cashed and collection marks,
// which only the cheque windows write, as they were.
TEST_F(ReceiptWindowTest, AReceiptWithNullColumnsShowsZerosAndSavesWhatTheWindowWrites)
{
    const QString number = SaveDocument(c(), ReceiptDocument(), receiptOfS1Line4());
    c().exec(S("UPDATE 收款銷帳資料 SET 現金 = NULL, 支票金額 = NULL, 外埠 = NULL, 合計 = NULL, 收款未銷 = NULL, 請款年月 = NULL, "
               "支票號碼 = NULL, 到期日 = NULL, 入帳銀行 = NULL, 備註 = NULL, 支票會計科目 = NULL, 支票科目名稱 = NULL, 已兌現 = NULL, 代收單號 = NULL"));
    c().exec(S("UPDATE 收款銷帳明細 SET 紙品代號 = NULL, 應收金額 = NULL, 折讓金額 = NULL, 折讓稅額 = NULL, 原折讓金額 = NULL, "
               "原折讓稅額 = NULL, 備註 = NULL"));
    open();
    ASSERT_EQ(rf()->currentKey(), number);
    EXPECT_EQ(edit("txt現金")->text(), S("0"));
    EXPECT_EQ(edit("txt支票金額")->text(), S("0"));
    EXPECT_EQ(edit("txt支票號碼")->text(), QString());
    EXPECT_EQ(edit("txt到期日")->text(), QString());
    EXPECT_FALSE(ui::find<QCheckBox>(form, S("chk外埠"))->isChecked());
    EXPECT_FALSE(label("lbl已兌現")->isVisible());
    EXPECT_EQ(label("lbl合計")->text(), S("0"));
    EXPECT_EQ(label("lbl收款未銷")->text(), S("-3150"));
    EXPECT_EQ(cell(1, "本次沖帳"), S("3150"));
    EXPECT_EQ(cell(1, "折讓金額"), QString());

    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    const db::Row h = c().query(S("SELECT 現金, 支票金額, 外埠, 合計, 收款未銷, 支票號碼, 已兌現, 代收單號 FROM 收款銷帳資料"))[0];
    EXPECT_EQ(h.number(0), 0);
    EXPECT_FALSE(h.isNull(0));
    EXPECT_EQ(h.number(1), 0);
    EXPECT_FALSE(h.isNull(1));
    EXPECT_EQ(h.text(2), S("0"));
    EXPECT_EQ(h.number(3), 0);
    EXPECT_EQ(h.number(4), -3150);
    EXPECT_EQ(h.text(5), QString());
    EXPECT_FALSE(h.isNull(5));
    EXPECT_TRUE(h.isNull(6));
    EXPECT_TRUE(h.isNull(7));
    const db::Row l = c().query(S("SELECT 本次沖帳, 折讓金額, 原本次沖帳, 原折讓金額, 原資料 FROM 收款銷帳明細"))[0];
    EXPECT_EQ(l.number(0), 3150);
    EXPECT_EQ(l.number(1), 0);
    EXPECT_FALSE(l.isNull(1));
    EXPECT_EQ(l.number(2), 3150);
    EXPECT_EQ(l.number(3), 0);
    EXPECT_EQ(l.text(4), S("Y"));
    EXPECT_EQ(received("001", 4), 3150);
}

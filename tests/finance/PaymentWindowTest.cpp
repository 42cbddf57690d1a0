// The payment window driven as a clerk drives it: the vendor's open lines with the due date from
// the payment days, the total spread over them returns first, an allowance with its tax, the save
// keeping only the lines with an amount, and the stored payment shown again.
#include "HourglassReads.h"
#include "FormTest.h"
#include "PaymentTestSupport.h"
#include "support/EditLogin.h"
#include "LookupAnswer.h"
#include "accounting/Vouchers.h"
#include "common/FormInput.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "accounting/Forms.h"
#include "finance/Forms.h"
#include "master/Forms.h"
#include "common/ResultGrid.h"
#include "finance/PaymentForm.h"
#include <QApplication>
#include <QTest>
#include <QAction>
#include <QToolBar>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>

namespace payment_window_test {
using paytest::kFirst;
using paytest::kSecond;

namespace {

class PaymentWindowTest : public test::FormTest<PaymentForm> {
protected:
    void SetUp() override
    {
        test::FormTest<PaymentForm>::SetUp();
        SetTodayFunction([] { return QDate(2024, 12, 2); });
        paytest::prepare(c());
        registerFinanceForms();
        if (!hasForm(S("frm會計科目_付款"))) registerAccountingForms();
        c().exec(S("UPDATE 廠商資料 SET 付款天數 = '45', 電話1 = '02-1234' WHERE 廠商代號 = 'V01'"));
    }
    void TearDown() override
    {
        SetTodayFunction({});
        test::FormTest<PaymentForm>::TearDown();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // A new payment of V01 for 11312, its open lines loaded by Enter on the vendor.
    void openNewPaymentOfV01()
    {
        open();
        ui::click(tool("add"));
        ui::retype(edit("txt請款年月"), S("11312"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
    }
    // A new payment of V01 that pays its first line, 1890, in cash, saved.
    void saveCashPaymentOfV01()
    {
        openNewPaymentOfV01();
        ui::retype(edit("txt現金"), S("1890"));
        typeInCell(1, PaymentForm::kPaid, S("1890"));
        key(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    }
    QString label(const char* name) { return ui::find<QLabel>(form, S(name))->text(); }
    // The strip shows bought lines only: every priced line, and every stored payment line, is given
    // one purchase number (so that the open lines keep their order).
    void buyEveryLine()
    {
        c().exec(S("UPDATE 進料入庫明細 SET 進貨單號 = 'P1'"));
        c().exec(S("UPDATE 付款銷帳明細 SET 單號 = 'P1'"));
    }
    // Types into a cell of the line grid and ends the entry with Enter.
    void typeInCell(int row, int col, const QString& text)
    {
        grid()->setActiveCell(row, col);
        grid()->setFocus();
        ui::type(grid(), text);
        key(Qt::Key_Return);
        ui::settle();
    }
    // A new payment of V01 with the month box empty, which lists V01's open lines of every month.
    void openV01sLinesOfEveryMonth()
    {
        open();
        ui::click(tool("add"));
        edit("txt請款年月")->clear();
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
    }
    // Each line as 入庫單號/序: 未付金額 折讓金額 折讓稅額 本次付款.
    QStringList lines()
    {
        QStringList out;
        SheetGrid* g = grid();
        for (int row = 1; row <= g->lineCount(); ++row)
            out << S("%1/%2: %3 %4 %5 %6")
                       .arg(g->textRC(row, PaymentForm::kIntake), g->textRC(row, PaymentForm::kPurchaseLine),
                            g->textRC(row, PaymentForm::kUnpaid), g->textRC(row, PaymentForm::kAllowance),
                            g->textRC(row, PaymentForm::kAllowanceTax), g->textRC(row, PaymentForm::kPaid));
        return out;
    }
};

// The close box, the exit key and Esc each ask once; No keeps the window and what was typed.
TEST_F(PaymentWindowTest, LeavingAsksOnceByEveryWayOut)
{
    openNewPaymentOfV01();
    expectEachWayOutAsks({{"close box", [&] { form->close(); }},
                          {"exit", [&] { tool("exit")->click(); }},
                          {"Esc", [&] { key(Qt::Key_Escape); }}},
                         S("確定離開付款銷帳系統嗎？"), [&] { EXPECT_EQ(edit("txt廠商代號")->text(), S("V01")); });
    rec.clear();
    key(Qt::Key_Escape);   // answered yes
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(rec.texts(), QStringList{S("確定離開付款銷帳系統嗎？")});
}

// The toolbar's rules: one before the first key, one after each of 報表, 刪除, 最末筆, 儲存 and 離開.
TEST_F(PaymentWindowTest, TheToolbarHasARuleAtEachEndAndBetweenItsGroups)
{
    open();
    QStringList keys;
    for (QAction* a : ui::find<QToolBar>(form, S("Toolbar1"))->actions()) keys << (a->isSeparator() ? S("-") : a->objectName());
    EXPECT_EQ(keys.join(S(" ")), S("- add edit search print - reload del - first previous next last - save - exit -"));
}

// The totals row below the grid: each total in its own panel with its caption centred under it,
// so that a value is never read as the caption's beside it, and a total of nine digits shows whole.
TEST_F(PaymentWindowTest, EachTotalShowsWholeWithItsCaptionUnderIt)
{
    open();
    const std::pair<const char*, const char*> totals[] = {
        {"lbl應付合計", "應付合計"}, {"lbl已付合計", "已付合計"}, {"lbl未付合計", "未付合計"}, {"lbl折讓合計", "折讓合計"},
        {"lbl折讓稅額", "折讓稅額"}, {"lbl沖帳合計2", "沖帳合計"}, {"lbl總未付款", "總未付款"}};
    for (const auto& [name, text] : totals) ui::find<QLabel>(form, S(name))->setText(S("-123,456,789"));
    ui::settle();
    for (const auto& [name, text] : totals) {
        SCOPED_TRACE(name);
        auto* value = ui::find<QLabel>(form, S(name));
        QLabel* caption = nullptr;
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->text() == S(text) && l->isVisible()) caption = l;
        ASSERT_TRUE(caption);
        const QRect v(value->mapTo(form, QPoint(0, 0)), value->size());
        const QRect t(caption->mapTo(form, QPoint(0, 0)), caption->size());
        EXPECT_GE(t.top(), v.bottom());
        EXPECT_LE(t.top() - v.bottom(), 8);
        EXPECT_LE(std::abs(t.center().x() - v.center().x()), 2);
        EXPECT_GE(value->contentsRect().width(), value->fontMetrics().horizontalAdvance(value->text()));
        EXPECT_LE(v.right(), form->width());
    }
}

TEST_F(PaymentWindowTest, TheVendorsOpenLinesArePaidReturnsFirstAndTheSavedPaymentShowsAgain)
{
    open();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    HourglassReads reads(c());
    ui::click(tool("add"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    // The latest payment's accounts are read under the hourglass.
    EXPECT_EQ(reads.count(S("FROM 付款銷帳資料 ORDER BY")), 1);
    EXPECT_EQ(reads.bare(S("FROM 付款銷帳資料 ORDER BY")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("2201"));
    EXPECT_EQ(label("lbl科目名稱(3)"), S("進貨退出折讓"));
    ui::retype(edit("txt請款年月"), S("11312"));
    edit("txt廠商代號")->setText(S("甲紙廠"));   // typed through the input method
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(label("lbl廠商簡稱"), S("甲紙廠"));
    EXPECT_EQ(label("lbl付款天數"), S("45"));
    EXPECT_EQ(edit("txt到期日")->text(), S("1140115"));
    // 1890, 536 and 126 on the first document; 1050 and a return of 63 on the second.
    EXPECT_EQ(lines(), (QStringList{kFirst + S("/1: 1890   "), kSecond + S("/1: 1050   "), kFirst + S("/2: 536   "),
                                    kSecond + S("/2: -63   "), kFirst + S("/3: 126   ")}));
    // Free intake lines: the strip stays empty (a bought line's strip is held by the strip's tests).
    grid()->setActiveCell(1, PaymentForm::kPaid);
    ui::settle();
    EXPECT_EQ(label("lbl小計") + S("/") + label("lbl稅額") + S("/") + label("lbl稅後金額"), S("//"));
    ui::retype(edit("txt現金"), S("1500"));
    ui::retype(edit("txt支票金額"), S("500"));
    EXPECT_EQ(label("lbl合計"), S("2000"));
    ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
    EXPECT_EQ(lines(), (QStringList{kFirst + S("/1: 1890   1890"), kSecond + S("/1: 1050   173"), kFirst + S("/2: 536   0"),
                                    kSecond + S("/2: -63   -63"), kFirst + S("/3: 126   0")}));
    // An allowance of 100 on the second document's line: its tax is 5 %, the rest is paid.
    SheetGrid* g = grid();
    g->setActiveCell(2, PaymentForm::kAllowance);
    g->setFocus();
    ui::type(g, S("100"));
    key(Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(lines().at(1), kSecond + S("/1: 1050 100 5 945"));
    EXPECT_EQ(label("lbl收款未銷"), S("%1").arg(2000 - 1890 - 945 + 63));
    ui::retype(edit("txt支票號碼"), S("AB123"));

    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt付款單號")->text();
    EXPECT_EQ(number, S("1131202001"));
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 1890);
    EXPECT_EQ(paytest::paidOf(c(), kSecond, 1), 1050);
    EXPECT_EQ(paytest::paidOf(c(), kSecond, 2), -63);
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 2), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 付款銷帳明細 WHERE 付款單號 = ?"), {number})), 3);
    EXPECT_EQ(c().scalar(S("SELECT 到期日 || '/' || 支票號碼 || '/' || 已兌現 FROM 付款銷帳資料")).toString(), S("1140115/AB123/N"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(借方金額) FROM 轉帳傳票作業明細 WHERE ID = ?"),
                                    {FindAutomaticVoucher(c(), kVoucherTagPayment, number)})),
              2000 + 100 + 5);
    const QStringList b = it::broken(c());
    EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();

    EXPECT_EQ(label("lbl傳票號碼"), FindAutomaticVoucher(c(), kVoucherTagPayment, number));
    EXPECT_FALSE(label("lbl傳票號碼").isEmpty());
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl傳票號碼1"))->isVisible());
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl傳票號碼3"))->isVisible()) << "no cashing voucher";
    // Shown again: the stored lines only, the vendor and month fixed.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(lines(), (QStringList{kFirst + S("/1: 1890 0 0 1890"), kSecond + S("/1: 1050 100 5 945"), kSecond + S("/2: -63 0 0 -63")}));
    EXPECT_EQ(label("lbl廠商簡稱"), S("甲紙廠"));
    EXPECT_TRUE(IsLocked(edit("txt廠商代號")));
    EXPECT_TRUE(IsLocked(edit("txt請款年月")));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期")) << "a shown payment waits in its date";
    for (const char* button : {"scmd廠商代號", "scmd確定請款年月"})
        EXPECT_FALSE(ui::find<QPushButton>(form, S(button))->isEnabled()) << button;
    ui::click(tool("add"));
    for (const char* button : {"scmd廠商代號", "scmd確定請款年月"})
        EXPECT_TRUE(ui::find<QPushButton>(form, S(button))->isEnabled()) << button;
}

// Deleting the last payment empties the page: the vendor's name, phone and payment days go with
// its code, as they go with any change of it.
// What is pressed while the vendor's open lines are read (their 確定 again, 離開, Esc, typing into the
// month) is dropped: the lines come in once and the window stays open.
TEST_F(PaymentWindowTest, InputQueuedWhileTheOpenLinesAreReadIsDropped)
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
        openNewPaymentOfV01();
        const QStringList loaded = lines();
        ASSERT_EQ(loaded.size(), 5);
        rec.clear();
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("scmd確定請款年月")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(lines(), loaded);
        EXPECT_EQ(edit("txt請款年月")->text(), S("11312"));
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

TEST_F(PaymentWindowTest, TheLastPaymentDeletedLeavesNoVendorBehind)
{
    buyEveryLine();
    saveCashPaymentOfV01();
    ASSERT_EQ(label("lbl廠商簡稱") + S("/") + label("lbl廠商電話") + S("/") + label("lbl付款天數"), S("甲紙廠/02-1234/45"));
    ASSERT_FALSE(label("lbl小計").isEmpty());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(edit("txt廠商代號")->text(), QString());
    EXPECT_EQ(label("lbl廠商簡稱") + label("lbl廠商電話") + label("lbl付款天數"), QString());
    EXPECT_EQ(label("lbl小計") + label("lbl稅額") + label("lbl稅後金額"), QString());   // nor its priced line
    EXPECT_EQ(grid()->lineCount(), 0);
}

// A delete answered No changes nothing; answered Yes it gives back what the stored lines paid, not
// what was typed since, and removes the voucher even with automatic vouchers switched off.
TEST_F(PaymentWindowTest, ADeleteTakesBackTheStoredAmountsAndTheVoucher)
{
    saveCashPaymentOfV01();
    const QString number = edit("txt付款單號")->text();
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagPayment, number);
    ASSERT_FALSE(voucher.isEmpty());
    typeInCell(1, PaymentForm::kPaid, S("100"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("確定要刪除此筆資料?")});
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 0);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagPayment, number).isEmpty());
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {voucher})), 0);
}

// With automatic vouchers off, a payment renumbered keeps the voucher it had under its new number,
// and its delete takes it: no voucher books a payment that is gone.
TEST_F(PaymentWindowTest, ARenumberedPaymentKeepsItsVoucherWhileVouchersAreOff)
{
    saveCashPaymentOfV01();
    const QString number = edit("txt付款單號")->text();
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagPayment, number);
    ASSERT_FALSE(voucher.isEmpty());
    EditLogin([](LoginSettings& s) { s.switches.noAutoVoucher = S("1"); });
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt付款單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt付款單號"), S("1131202099"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("1131202099"));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, S("1131202099")), voucher);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagPayment, number).isEmpty());
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 1890);
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE 單號 LIKE '付款%'"))), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {voucher})), 0);
}

// An update shows the payment again as stored, waiting in its date: a further update of the same
// line corrects the purchase line's paid amount from what the last update stored.
TEST_F(PaymentWindowTest, AnUpdatedPaymentIsShownAgainAsStored)
{
    saveCashPaymentOfV01();
    rec.answer(msg::Answer::Yes);
    for (const QString paid : {S("1000"), S("900")}) {
        typeInCell(1, PaymentForm::kPaid, paid);
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("資料更新完畢!")})) << paid.toStdString();
        EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), paid.toInt());
        ASSERT_EQ(grid()->lineCount(), 1) << "the lines left unpaid are not stored";
        EXPECT_EQ(grid()->textRC(1, PaymentForm::kPaid), paid);
        EXPECT_EQ(QApplication::focusWidget(), edit("txt日期")) << paid.toStdString();
    }
}

// A vendor typed and loaded with "確定" (no Enter) takes its own payment days for the due date.
TEST_F(PaymentWindowTest, ATypedVendorTakesItsOwnPaymentDays)
{
    c().exec(S("UPDATE 廠商資料 SET 付款天數 = '30' WHERE 廠商代號 = 'V02'"));
    openNewPaymentOfV01();
    EXPECT_EQ(edit("txt到期日")->text(), S("1140115"));
    ui::retype(edit("txt廠商代號"), S("V02"));
    HourglassReads reads(c());
    ui::click(ui::find<QPushButton>(form, S("scmd確定請款年月")));
    // The vendor and its open lines are read under the hourglass.
    EXPECT_GE(reads.count(S("FROM 廠商資料")), 2);
    EXPECT_EQ(reads.bare(S("FROM 廠商資料")), QStringList{});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(edit("txt到期日")->text(), S("1131231"));
    EXPECT_EQ(label("lbl付款天數"), S("30"));
    EXPECT_EQ(label("lbl廠商簡稱"), S("乙紙業")) << "the name of the code loaded";
    EXPECT_EQ(lines(), QStringList{S("1131202003/1: 200   ")});
    // A click on 本次付款 pays the line.
    SheetGrid* g = grid();
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, PaymentForm::kPaid - 1)).center());
    EXPECT_EQ(lines(), QStringList{S("1131202003/1: 200   200")});
    // A code that names no vendor has no payment days: another month leaves the due date as it was,
    // not worked out from the days of the vendor loaded before.
    ui::retype(edit("txt廠商代號"), S("ZZZ"));
    ui::retype(edit("txt請款年月"), S("11401"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定請款年月")));
    EXPECT_EQ(edit("txt到期日")->text(), S("1131231"));
    EXPECT_EQ(label("lbl付款天數"), QString());
    EXPECT_EQ(grid()->lineCount(), 0);
}

// Enter on the vendor code moves on to the date as in every header field, whether the code named a
// vendor, the lookup chose one or the lookup was left without a choice.
TEST_F(PaymentWindowTest, EnterOnTheVendorMovesOnToTheDateWhateverTheLookupChose)
{
    const struct {
        const char* typed;
        QStringList chosen;   // the lookup's answer; empty: left without a choice
        const char *code, *name;
        int lines;
        bool lookupOpens;
    } cases[] = {
        {"V01", {}, "V01", "甲紙廠", 5, false},
        {"V0", {S("V01"), S("甲紙廠"), S("02-1234"), S(""), S(""), S("5"), S("45")}, "V01", "甲紙廠", 5, true},
        {"V0", {}, "V0", "", 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        open();
        ui::click(tool("add"));
        ui::retype(edit("txt請款年月"), S("11312"));
        ui::retype(edit("txt廠商代號"), S(k.typed));
        ui::focus(edit("txt廠商代號"));
        bool opened = false;
        ui::whenModal([&](QWidget* w) {
            opened = true;
            EXPECT_EQ(test::lookupKey(w), S(k.typed));
            test::answerLookup(w, k.chosen);
        });
        key(Qt::Key_Return);
        ui::settle();
        if (!k.lookupOpens) ui::dropPendingModals();
        QApplication::setActiveWindow(form);
        ui::settle();
        EXPECT_EQ(opened, k.lookupOpens);
        EXPECT_EQ(edit("txt廠商代號")->text(), S(k.code));
        EXPECT_EQ(label("lbl廠商簡稱"), S(k.name));
        EXPECT_EQ(grid()->lineCount(), k.lines);
        EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
        delete form.data();
        ui::settle();
    }
}

// A four-digit month is padded before the read; an empty month reads every open line and leaves the
// due date as it was. The vendor by its index code without a lookup; by the lookup button, the focus
// in the cheque amount. The batch write-off with no total changes nothing; a return line's amounts
// show negated in the strip.
TEST_F(PaymentWindowTest, TheMonthTheVendorByIndexCodeOrButtonAndTheReturnsStrip)
{
    buyEveryLine();
    c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = 'IDX1' WHERE 廠商代號 = 'V01'"));
    open();
    ui::click(tool("add"));
    ui::retype(edit("txt請款年月"), S("1312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    EXPECT_EQ(edit("txt請款年月")->text(), S("01312"));
    EXPECT_EQ(grid()->lineCount(), 0);

    ui::click(tool("add"));
    edit("txt請款年月")->clear();
    ui::retype(edit("txt到期日"), S("1140301"));
    bool looked = true;
    test::closeNextLookup(looked);
    ui::retype(edit("txt廠商代號"), S("idx1"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(edit("txt到期日")->text(), S("1140301"));

    typeInCell(1, PaymentForm::kPaid, S("5"));
    const QStringList before = lines();
    ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
    EXPECT_EQ(lines(), before);
    int returned = 0;
    for (int r = 1; r <= grid()->lineCount(); ++r)
        if (grid()->textRC(r, PaymentForm::kIntake) == kSecond && grid()->textRC(r, PaymentForm::kPurchaseLine) == S("2")) returned = r;
    ASSERT_GT(returned, 0);
    grid()->setActiveCell(returned, PaymentForm::kPaid);
    ui::settle();
    EXPECT_EQ(label("lbl小計"), S("-60"));
    EXPECT_EQ(label("lbl稅額"), S("-3"));
    EXPECT_EQ(label("lbl稅後金額"), S("-63"));

    ui::click(tool("add"));
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("V01"), S("甲紙廠"), S("02-1234"), S(""), S(""), S("5"), S("45")}); });
    ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
    QApplication::setActiveWindow(form);
    ui::settle();
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt支票金額"));
}

// The bank picked for the payment gives its name and its ledger account, the focus goes on to the
// cash, and the save keeps both; the pick closed without a choice changes neither.
TEST_F(PaymentWindowTest, TheBankPickedGivesItsNameAndAccountWhichTheSaveKeeps)
{
    if (!hasForm(S("frm銀行輔助視窗"))) registerMasterForms();
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號, 會計科目代號) VALUES ('0001', '台灣銀行', '999', '1103'), "
               "('0002', '土地銀行', '888', '1104')"));
    openNewPaymentOfV01();
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        EXPECT_EQ(w->objectName(), S("frm銀行輔助視窗"));
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 1);
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd入帳銀行")));
    QApplication::setActiveWindow(form);
    ui::settle();
    EXPECT_EQ(listed, (QStringList{S("台灣銀行"), S("土地銀行")}));
    EXPECT_EQ(edit("txt入帳銀行")->text(), S("土地銀行"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1104"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt現金"));

    ui::whenModal([](QWidget* w) { ui::key(w, Qt::Key_Escape); });
    ui::click(ui::find<QPushButton>(form, S("scmd入帳銀行")));
    EXPECT_EQ(edit("txt入帳銀行")->text(), S("土地銀行"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1104"));

    ui::retype(edit("txt現金"), S("1890"));
    typeInCell(1, PaymentForm::kPaid, S("1890"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 入帳銀行 || '/' || 會計科目代號 FROM 付款銷帳資料")).toString(), S("土地銀行/1104"));
    EXPECT_EQ(edit("txt會計科目代號")->text(), S("1104")) << "the stored payment shows it again";
}

// A vendor taken whose code is also another open vendor's index code or short name keeps its name,
// and its payment saves: by its code typed, picked from the list, or through the button.
TEST_F(PaymentWindowTest, APickedVendorWhoseCodeIsAnothersIndexCodeOrShortNameStaysNamed)
{
    const struct {
        const char* other;   // V02's column that reads V01
        bool typed;          // typed and Enter, else the button
    } cases[] = {{"索引簡碼", true}, {"索引簡碼", false}, {"廠商簡稱", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.other) + (k.typed ? " typed" : " button"));
        c().exec(S("UPDATE 廠商資料 SET 索引簡碼 = NULL, 廠商簡稱 = '乙紙廠' WHERE 廠商代號 = 'V02'"));
        c().exec(S("UPDATE 廠商資料 SET %1 = 'V01' WHERE 廠商代號 = 'V02'").arg(S(k.other)));
        open();
        ui::click(tool("add"));
        ui::retype(edit("txt請款年月"), S("11312"));
        int listed = 0;
        ui::whenModal([&](QWidget* w) {
            ui::settle();
            auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
            listed = list->dataRows();
            list->setRow(1);
            ui::key(list, Qt::Key_Return);
        });
        if (k.typed) {
            ui::retype(edit("txt廠商代號"), S("V01"));
            ui::focus(edit("txt廠商代號"));
            key(Qt::Key_Return);
        } else {
            ui::click(ui::find<QPushButton>(form, S("scmd廠商代號")));
        }
        QApplication::setActiveWindow(form);
        ui::settle();
        EXPECT_EQ(listed, 2);
        EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
        EXPECT_EQ(label("lbl廠商簡稱"), S("甲紙廠"));
        ASSERT_GT(grid()->lineCount(), 0);
        // Each case pays the first line still open.
        const QString unpaid = grid()->textRC(1, PaymentForm::kUnpaid);
        ui::retype(edit("txt現金"), unpaid);
        typeInCell(1, PaymentForm::kPaid, unpaid);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        delete form.data();
    }
}

// A converted intake document without a month lists its open lines first on both engines, as the
// embedded engine sorts a missing value.
TEST_F(PaymentWindowTest, OpenLinesWithoutAMonthComeFirst)
{
    c().exec(S("UPDATE 進料入庫資料 SET 付款年月 = NULL WHERE 入庫單號 = ?"), {kSecond});
    openV01sLinesOfEveryMonth();
    EXPECT_EQ(lines(), (QStringList{kSecond + S("/1: 1050   "), kSecond + S("/2: -63   "), kFirst + S("/1: 1890   "),
                                    kFirst + S("/2: 536   "), kFirst + S("/3: 126   ")}));
}

// Two lines of one intake document without their purchase list by what they show, also after the
// first was rewritten (to the end of the server's table).
TEST_F(PaymentWindowTest, OpenLinesWithoutTheirPurchaseListByAmount)
{
    c().exec(S("UPDATE 進料入庫明細 SET 進貨單號 = NULL, 進貨序 = NULL WHERE 入庫單號 = ? AND 序 IN (1, 3)"), {kFirst});
    const QVariant code = c().scalar(S("SELECT 紙品代號 FROM 進料入庫明細 WHERE 入庫單號 = ? AND 序 = 1"), {kFirst});
    for (const QVariant& v : {QVariant(S("Q")), code})
        c().exec(S("UPDATE 進料入庫明細 SET 紙品代號 = ? WHERE 入庫單號 = ? AND 序 = 1"), {v, kFirst});
    openV01sLinesOfEveryMonth();
    EXPECT_EQ(lines(), (QStringList{kFirst + S("/0: 1890   "), kFirst + S("/0: 126   "), kSecond + S("/1: 1050   "),
                                    kFirst + S("/2: 536   "), kSecond + S("/2: -63   ")}));
    // The batch takes such a line first; it names no priced line of its own, so the save is refused.
    ui::retype(edit("txt現金"), S("100"));
    ui::click(ui::find<QPushButton>(form, S("scmd整批銷帳")));
    EXPECT_EQ(lines().at(0), kFirst + S("/0: 1890   163"));
    const QString before = test::DumpDatabase(c());
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("明細第 1 筆 (入庫單號「%1」) 找不到此廠商的進料明細, 無法儲存!").arg(kFirst));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, grid()->colOf(S("入庫單號"))));
}

// An allowance brings 5 % tax rounded half away from zero and the rest to pay; a tax typed by hand
// replaces the rest, the allowance typed again recomputes the tax. A negative payment stays; "." and
// letters are dropped where they do not belong, Delete in a locked column does nothing; 明細刪除
// keeps the line. Without lines the total is the money and all of it unapplied.
TEST_F(PaymentWindowTest, TheAllowanceTaxTheTypedTaxAndTheCellsThatTakeNothing)
{
    open();
    ui::click(tool("add"));
    ui::retype(edit("txt現金"), S("100"));
    EXPECT_EQ(label("lbl合計"), S("100"));
    EXPECT_EQ(label("lbl收款未銷"), S("100"));
    EXPECT_EQ(label("lbl沖帳合計"), S("0"));
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 5);
    typeInCell(1, PaymentForm::kAllowance, S("1234"));
    EXPECT_EQ(lines().at(0), kFirst + S("/1: 1890 1234 62 594"));
    typeInCell(1, PaymentForm::kAllowanceTax, S("60"));
    EXPECT_EQ(lines().at(0), kFirst + S("/1: 1890 1234 60 596"));
    typeInCell(1, PaymentForm::kAllowance, S("1234"));
    EXPECT_EQ(lines().at(0), kFirst + S("/1: 1890 1234 62 594"));
    typeInCell(4, PaymentForm::kPaid, S("-300"));
    EXPECT_EQ(grid()->textRC(4, PaymentForm::kPaid), S("-300"));
    typeInCell(2, PaymentForm::kPaid, S("1.5"));
    EXPECT_EQ(grid()->textRC(2, PaymentForm::kPaid), S("15"));
    for (int col : {int(PaymentForm::kInvoice), int(PaymentForm::kName), int(PaymentForm::kUnpaid)}) {
        const QString was = grid()->textRC(3, col);
        typeInCell(3, col, S("ab"));
        EXPECT_EQ(grid()->textRC(3, col), was) << col;
        grid()->setActiveCell(3, col);
        QTest::keyClick(grid(), Qt::Key_Delete);
        ui::settle();
        EXPECT_EQ(grid()->textRC(3, col), was) << col;
    }
    grid()->setActiveCell(2, PaymentForm::kPaid);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(grid()->textRC(2, PaymentForm::kPaid), S("15"));
}

// The click pays whatever row it is on: a row without a line shows 0 there and stays no line.
TEST_F(PaymentWindowTest, AClickOnThePaymentCellOfARowWithoutALineShowsZero)
{
    open();
    ui::click(tool("add"));
    ui::retype(edit("txt廠商代號"), S("V01"));   // the grid emptied for the new vendor, no line loaded
    SheetGrid* g = grid();
    ASSERT_EQ(g->lineCount(), 0);
    ASSERT_GT(g->rows(), 1);
    ui::click(g->viewport(), Qt::LeftButton, g->visualRect(g->model()->index(0, PaymentForm::kPaid - 1)).center());
    EXPECT_EQ(g->textRC(1, PaymentForm::kPaid), S("0"));
    EXPECT_EQ(g->lineCount(), 0);
    EXPECT_EQ(label("lbl沖帳合計"), S("0"));
}

// A cashed payment is refused before anything changes.
TEST_F(PaymentWindowTest, ACashedPaymentIsNeitherChangedNorDeleted)
{
    const QString n = paytest::save(c(), paytest::payment(300, 0, {{kFirst, 1, 300}}));
    c().exec(S("UPDATE 付款銷帳資料 SET 已兌現 = 'Y' WHERE 付款單號 = ?"), {n});
    open();
    EXPECT_EQ(edit("txt付款單號")->text(), n);
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl已兌現"))->isVisible());
    ui::retype(edit("txt現金"), S("400"));
    // Refused before any other check or question.
    edit("txt日期")->setText({});
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("此筆資料已兌現, 故無法「修改」或「刪除」!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("此筆資料已兌現, 故無法「修改」或「刪除」!")});
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 現金 FROM 付款銷帳資料"))), 300);
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 300);
}

// A payment whose vendor has left the vendor master is not shown: the window says so and takes no
// input; the vendor's other payments still show.
TEST_F(PaymentWindowTest, APaymentWhoseVendorIsGoneIsNotShown)
{
    const QString kept = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    const QString orphan = paytest::save(c(), paytest::payment(200, 0, {{kFirst, 1, 200}}));
    c().exec(S("UPDATE 付款銷帳資料 SET 廠商代號 = 'GONE' WHERE 付款單號 = ?"), {orphan});
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("依付款單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_TRUE(IsLocked(edit("txt現金")));
    EXPECT_EQ(grid()->lineCount(), 0);
    rec.clear();
    key(Qt::Key_Home, Qt::ControlModifier);
    ui::settle();
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(edit("txt付款單號")->text(), kept);
    EXPECT_EQ(label("lbl廠商簡稱").isEmpty(), false);
    EXPECT_EQ(grid()->lineCount(), 1);
}

// A payment whose vouchers or vendor cannot be read is not shown: reported once, as a payment not
// shown, with the inputs locked.
TEST_F(PaymentWindowTest, APaymentWhoseVouchersOrVendorCannotBeReadIsNotShown)
{
    const QString first = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    paytest::save(c(), paytest::payment(200, 0, {{kFirst, 1, 200}}));
    open();
    ASSERT_TRUE(rec.texts().isEmpty());
    for (const char* table : {"轉帳傳票作業", "廠商資料"}) {
        SCOPED_TRACE(table);
        const QString t = S(table), gone = t + S("_gone");
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(t, gone));
        rec.clear();
        key(Qt::Key_Home, Qt::ControlModifier);
        ui::settle();
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(gone, t));
        EXPECT_EQ(rec.texts(), QStringList{S("依付款單號顯示資料發生錯誤!")});
        EXPECT_TRUE(IsLocked(edit("txt現金")));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Shown again once it can be read.
        rec.clear();
        key(Qt::Key_Home, Qt::ControlModifier);
        ui::settle();
        EXPECT_TRUE(rec.texts().isEmpty());
        EXPECT_EQ(edit("txt付款單號")->text(), first);
    }
}

// A changed month empties the grid to rows that take no typing; loading, or showing a payment,
// leaves as many rows as lines.
TEST_F(PaymentWindowTest, TheGridHasAsManyRowsAsLinesAndNoneToTypeInAfterAChange)
{
    const QString one = paytest::save(c(), paytest::payment(300, 0, {{kFirst, 1, 300}}));
    const QString three = paytest::save(c(), paytest::payment(300, 0, {{kFirst, 2, 100}, {kFirst, 3, 100}, {kSecond, 1, 100}}));
    open();
    EXPECT_EQ(edit("txt付款單號")->text(), three);
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->rows(), 3);
    key(Qt::Key_Home, Qt::ControlModifier);
    ui::settle();
    EXPECT_EQ(edit("txt付款單號")->text(), one);
    EXPECT_EQ(grid()->rows(), 1);
    // A payment of more lines after one of fewer shows them all.
    ui::click(tool("next"));
    EXPECT_EQ(edit("txt付款單號")->text(), three);
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(3, PaymentForm::kPaid), S("100"));
    ui::click(tool("add"));
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定請款年月")));
    ASSERT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(grid()->rows(), 5);
    ui::retype(edit("txt請款年月"), S("11311"));
    EXPECT_EQ(grid()->lineCount(), 0);
    ASSERT_EQ(grid()->rows(), 100);
    typeInCell(2, PaymentForm::kPaid, S("100"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_TRUE(grid()->textRC(2, PaymentForm::kPaid).isEmpty());
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定請款年月")));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(grid()->rows(), 5);
    ui::click(tool("edit"));
    EXPECT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->rows(), 3);
}

TEST(PaymentSpread, ReturnsFirstThenInOrder)
{
    struct Case {
        double amount;
        std::vector<double> unpaid, paid;
    } const cases[] = {
        {1000, {-200, 500, 800}, {-200, 500, 700}},
        {300, {500, 0, 800}, {300, 0, 0}},
        {2000, {100, -50, 200}, {100, -50, 200}},
    };
    for (const Case& k : cases) EXPECT_EQ(SpreadPayment(k.amount, k.unpaid), k.paid) << k.amount;
}

} // namespace

namespace {

// The invoice amounts: Enter in the amount gives tax and total, Enter in the tax the total; "確定"
// hands the three back, "取消" nothing, and Esc does not close the dialog.
TEST_F(PaymentWindowTest, TheInvoiceDialogWorksOutTaxAndTotalAndHandsThemBack)
{
    open();
    ui::click(tool("add"));
    struct Case {
        const char* amount;
        const char* tax;   // typed after the amount's Enter; null: left as worked out
        const char* button;
        const char* shown;   // amount/tax/total in the payment window afterwards
    } const cases[] = {
        {"1234", nullptr, "cmd確定", "1234/62/1296"},
        {"-1000", nullptr, "cmd確定", "-1000/-50/-1050"},
        // The ten digits an amount takes make a total of eleven, handed back whole.
        {"9999999999", nullptr, "cmd確定", "9999999999/500000000/10499999999"},
        {"1000", "60", "cmd確定", "1000/60/1060"},
        {"500", nullptr, "cmd取消", "1000/60/1060"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        ui::whenModal([&](QWidget* dialog) {
            auto* amount = ui::find<QLineEdit>(dialog, S("txt發票金額"));
            ui::focus(amount);
            ui::retype(amount, S(k.amount));
            ui::key(amount, Qt::Key_Return);
            auto* tax = ui::find<QLineEdit>(dialog, S("txt發票稅額"));
            EXPECT_EQ(QApplication::focusWidget(), tax) << "Enter moves on";
            if (k.tax) {
                ui::retype(tax, S(k.tax));
                ui::key(tax, Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), ui::find<QLineEdit>(dialog, S("txt發票合計")));
            }
            ui::key(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(dialog->isVisible()) << "Esc is no cancel key";
            ui::click(ui::find<QPushButton>(dialog, S(k.button)));
        });
        ui::click(ui::find<QPushButton>(form, S("scmd發票號碼")));
        EXPECT_EQ(edit("txt發票金額")->text() + S("/") + edit("txt發票稅額")->text() + S("/") + edit("txt發票合計")->text(), S(k.shown));
    }
}

// The invoice dialog as drawn: its boxes in 新細明體 12 points, right of their captions, the two
// buttons under them with 取消 on the left, neither of them the default button.
TEST_F(PaymentWindowTest, TheInvoiceDialogStandsAsDrawn)
{
    open();
    ui::click(tool("add"));
    ui::whenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->size(), QSize(2970 / 15, 2340 / 15)) << "the client area";
        const char* const boxes[] = {"txt發票金額", "txt發票稅額", "txt發票合計"};
        const char* const captions[] = {"發票金額:", "發票稅額:", "發票合計:"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(boxes[i]);
            auto* box = ui::find<QLineEdit>(dialog, S(boxes[i]));
            EXPECT_EQ(box->geometry(), QRect(1380 / 15, (240 + 480 * i) / 15, 1275 / 15, 375 / 15));
            EXPECT_EQ(box->font().family(), S("新細明體"));
            EXPECT_EQ(box->font().pointSize(), 12);
            EXPECT_TRUE(box->alignment() & Qt::AlignRight);
            QLabel* caption = nullptr;
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (l->text() == S(captions[i])) caption = l;
            ASSERT_TRUE(caption);
            EXPECT_EQ(caption->x(), 300 / 15);
            EXPECT_EQ(caption->width(), 1020 / 15);
            EXPECT_EQ(caption->y(), (300 + 480 * i) / 15);
        }
        auto* cancel = ui::find<QPushButton>(dialog, S("cmd取消"));
        auto* ok = ui::find<QPushButton>(dialog, S("cmd確定"));
        EXPECT_EQ(cancel->geometry(), QRect(720 / 15, 1860 / 15, 675 / 15, 315 / 15));
        EXPECT_EQ(ok->geometry(), QRect(1680 / 15, 1860 / 15, 675 / 15, 315 / 15));
        for (QPushButton* b : {cancel, ok}) EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
        ui::click(cancel);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd發票號碼")));
}

// The invoice difference: worked out when the dialog hands the invoice total back, and brought up
// to a changed cash or cheque amount by a click on the total.
TEST_F(PaymentWindowTest, TheInvoiceDifferenceFollowsTheTotalOnAClickOnIt)
{
    open();
    ui::click(tool("add"));
    auto enterInvoiceTotal = [&](const QString& total) {
        ui::whenModal([&](QWidget* dialog) {
            ui::retype(ui::find<QLineEdit>(dialog, S("txt發票合計")), total);
            ui::click(ui::find<QPushButton>(dialog, S("cmd確定")));
        });
        ui::click(ui::find<QPushButton>(form, S("scmd發票號碼")));
    };
    ui::retype(edit("txt支票金額"), S("12450"));
    enterInvoiceTotal(S("13000"));
    EXPECT_EQ(label("lbl發票合計") + S("/") + label("lbl折讓金額"), S("13000/550"));
    ui::retype(edit("txt現金"), S("50"));
    EXPECT_EQ(label("lbl合計"), S("12500"));
    EXPECT_EQ(label("lbl折讓金額"), S("550")) << "the difference waits for the click";
    ui::click(ui::find<QLabel>(form, S("lbl合計")));
    EXPECT_EQ(label("lbl發票合計") + S("/") + label("lbl折讓金額"), S("13000/500"));
    enterInvoiceTotal(QString());
    EXPECT_EQ(label("lbl發票合計") + S("/") + label("lbl折讓金額"), S("0/0"));
    ui::click(ui::find<QLabel>(form, S("lbl合計")));
    EXPECT_EQ(label("lbl折讓金額"), S("0"));
}

// A stored payment without a cash or cheque amount shows them as 0; missing invoice amounts stay
// empty.
TEST_F(PaymentWindowTest, MissingAmountsOfAStoredPaymentShowAsZero)
{
    const QString number = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    c().exec(S("UPDATE 付款銷帳資料 SET 現金 = NULL, 支票金額 = NULL, 發票金額 = NULL WHERE 付款單號 = ?"), {number});
    open();
    ASSERT_EQ(edit("txt付款單號")->text(), number);
    EXPECT_EQ(edit("txt現金")->text() + S("/") + edit("txt支票金額")->text() + S("/") + edit("txt發票金額")->text(), S("0/0/"));
    EXPECT_EQ(label("lbl合計"), S("0"));
}

// The grid's headings as designed, the two hidden ones that repeat or misspell a name included.
TEST_F(PaymentWindowTest, TheGridHeadingsReadAsDesigned)
{
    open();
    QStringList headings;
    for (int col = PaymentForm::kMonth; col <= PaymentForm::kNumber; ++col) headings << grid()->heading(col);
    EXPECT_EQ(headings.join(S("|")), S("年月|採購單號|入庫單號|序|紙品代號|紙品名稱|基重|應付金額|已付金額|未付金額|折讓金額|折讓稅額|"
                                       "本次付款|發票號碼|備註|原資料|原本次沖漲|原折讓金額|原折讓稅額|序|付款單號"));
}

// The amount columns show whole numbers, halves away from zero; the cells keep what was loaded.
TEST_F(PaymentWindowTest, TheAmountColumnsShowWholeNumbers)
{
    c().exec(S("UPDATE 進料入庫明細 SET 合計 = 510.5, 已付金額 = 0.5 WHERE 入庫單號 = ? AND 進貨序 = 2"), {kFirst});
    c().exec(S("UPDATE 進料入庫明細 SET 合計 = 60.5 WHERE 入庫單號 = ? AND 進貨序 = 2"), {kSecond});
    openNewPaymentOfV01();
    SheetGrid* g = grid();
    const auto rowOf = [&](const QString& intake) {
        for (int row = 1; row <= g->lineCount(); ++row)
            if (g->textRC(row, PaymentForm::kIntake) == intake && g->textRC(row, PaymentForm::kPurchaseLine) == S("2")) return row;
        return 0;
    };
    const int half = rowOf(kFirst), negative = rowOf(kSecond);
    ASSERT_GT(half, 0);
    ASSERT_GT(negative, 0);
    const auto shown = [&](int row) {
        QStringList out;
        for (int col : {PaymentForm::kDue, PaymentForm::kPaidBefore, PaymentForm::kUnpaid}) out << g->displayTextRC(row, col);
        return out.join(S(" "));
    };
    EXPECT_EQ(shown(half), S("511 1 510"));
    EXPECT_EQ(g->textRC(half, PaymentForm::kDue), S("510.5"));
    EXPECT_EQ(shown(negative), S("-61 0 -61"));
    typeInCell(half, PaymentForm::kAllowance, S("0"));
    EXPECT_EQ(g->displayTextRC(half, PaymentForm::kAllowance), S("0"));
    EXPECT_EQ(g->displayTextRC(half, PaymentForm::kAllowanceTax), S("0"));
    EXPECT_EQ(g->displayTextRC(half, PaymentForm::kPaid), S("510"));
}

// Typing into a filled cell: a remark is amended, an amount replaced.
TEST_F(PaymentWindowTest, TypingAmendsARemarkAndReplacesAnAmount)
{
    openNewPaymentOfV01();
    typeInCell(1, PaymentForm::kRemark, S("AB"));
    typeInCell(1, PaymentForm::kRemark, S("c"));
    EXPECT_EQ(grid()->textRC(1, PaymentForm::kRemark), S("ABc"));
    typeInCell(1, PaymentForm::kPaid, S("12"));
    typeInCell(1, PaymentForm::kPaid, S("3"));
    EXPECT_EQ(grid()->textRC(1, PaymentForm::kPaid), S("3"));
}

// An amount longer than ten bytes is made a whole number first and then cut to ten bytes, with the
// message.
TEST_F(PaymentWindowTest, ALongAmountIsCutAfterItIsMadeAWholeNumber)
{
    openNewPaymentOfV01();
    struct Case {
        int col;
        const char* typed;
        const char* kept;
        bool cut;   // with the message
    };
    const Case cases[] = {
        {PaymentForm::kPaid, "00000000012", "12", true},
        {PaymentForm::kPaid, "-0000000005", "-5", true},
        {PaymentForm::kPaid, "12345678901", "1234567890", true},
        {PaymentForm::kPaid, "0000000012", "12", false},
        {PaymentForm::kAllowanceTax, "000000000007", "7", true},
        {PaymentForm::kAllowance, "00000000100", "100", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        typeInCell(1, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, k.col), S(k.kept));
        EXPECT_EQ(rec.texts(), k.cut ? QStringList{S("最多只可輸入10個字元!")} : QStringList());
    }
    EXPECT_EQ(grid()->textRC(1, PaymentForm::kAllowanceTax), S("5"));
}

// A remark longer than 100 bytes keeps its first 100 (50 Chinese characters), with the message.
TEST_F(PaymentWindowTest, ALongRemarkIsCutToItsFirstHundredBytes)
{
    openNewPaymentOfV01();
    ui::focus(grid());
    grid()->setActiveCell(1, PaymentForm::kRemark);
    ui::settle();
    rec.clear();
    grid()->beginEdit();
    grid()->editor()->setText(QString(60, QChar(0x7D19)));
    grid()->endEdit();
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, PaymentForm::kRemark), QString(50, QChar(0x7D19)));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入100個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
}

// The header's typed keys: the number, vendor, cheque number and invoice number in upper case;
// the amounts, dates and month digits and "-" only; a six-digit date and a four-digit month get a
// leading zero when left, five digits stay as typed.
TEST_F(PaymentWindowTest, TheHeaderBoxesTakeTheirKeys)
{
    open();
    ui::click(tool("add"));
    const struct {
        const char *box, *typed, *shown, *left;
    } cases[] = {
        {"txt付款單號", "ab1", "AB1", "AB1"},   {"txt廠商代號", "ab1", "AB1", "AB1"}, {"txt支票號碼", "ab1", "AB1", "AB1"},
        {"txt備註", "ab1", "AB1", "AB1"},       {"txt支票金額", "1a2.5", "125", "125"}, {"txt現金", "-3b", "-3", "-3"},
        {"txt日期", "991a101", "991101", "0991101"}, {"txt到期日", "99111", "99111", "99111"},
        {"txt請款年月", "99.11", "9911", "09911"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        ui::retype(edit(k.box), S(k.typed));
        EXPECT_EQ(edit(k.box)->text(), S(k.shown));
        ui::focus(edit(QByteArray(k.box) == "txt備註" ? "txt支票號碼" : "txt備註"));
        EXPECT_EQ(edit(k.box)->text(), S(k.left));
    }
}

// The small button beside the write-off total makes that total the cheque amount.
TEST_F(PaymentWindowTest, TheWriteOffButtonMakesTheWriteOffTotalTheChequeAmount)
{
    openNewPaymentOfV01();
    ASSERT_EQ(grid()->lineCount(), 5);
    EXPECT_EQ(grid()->rows(), 5) << "as many rows as lines";
    // Nothing is typed after the lines.
    typeInCell(6, PaymentForm::kPaid, S("100"));
    EXPECT_EQ(grid()->lineCount(), 5);
    EXPECT_TRUE(grid()->textRC(6, PaymentForm::kPaid).isEmpty());
    for (int row : {1, 4}) typeInCell(row, PaymentForm::kPaid, row == 1 ? S("1890") : S("-63"));
    // Totals as plain numbers.
    EXPECT_EQ(label("lbl沖帳合計2"), S("1827"));
    EXPECT_EQ(label("lbl未付合計"), S("3539"));
    ui::click(ui::find<QPushButton>(form, S("scmd沖帳金額")));
    EXPECT_EQ(edit("txt支票金額")->text(), S("1827"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt支票金額"));
    EXPECT_EQ(label("lbl合計"), S("1827"));
    EXPECT_EQ(label("lbl收款未銷"), S("0"));
}

// The query page's seven conditions, the date ranges of the first four, newest first; coming back
// after a payment was picked brings the last conditions back.
TEST_F(PaymentWindowTest, TheQueryPageFindsPaymentsByEachCondition)
{
    DocumentModel a = paytest::payment(0, 1890, {{kFirst, 1, 1890}});
    a.header[S("支票號碼")] = S("CH100");
    a.header[S("備註")] = S("INV9");
    DocumentModel b = paytest::payment(500, 0, {{kFirst, 2, 300}, {kFirst, 3, 126}});
    b.header[S("日期")] = S("1131015");
    b.header[S("請款年月")] = S("11310");
    const QString pa = paytest::save(c(), a), pb = paytest::save(c(), b);
    const QString pc = paytest::save(c(), paytest::payment(200, 0, {{S("1131202003"), 1, 200}}, "V02"));
    c().exec(S("UPDATE 付款銷帳明細 SET 單號 = 'PO77' WHERE 付款單號 = ?"), {pb});
    c().exec(S("UPDATE 付款銷帳明細 SET 單號 = '1131202777' WHERE 付款單號 = ?"), {pc});
    // Converted rows may hold no remark, no cheque number, a vendor without a short name.
    c().exec(S("UPDATE 付款銷帳資料 SET 備註 = NULL, 支票號碼 = NULL WHERE 付款單號 <> ?"), {pa});
    c().exec(S("UPDATE 廠商資料 SET 廠商簡稱 = NULL WHERE 廠商代號 = 'V02'"));
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消"));
    EXPECT_EQ(listedKeys(), (QStringList{pc, pa, pb})) << "from 60 days ago to the month's end, newest first";
    const QByteArray whole = pa.toUtf8(), pattern = (pa.left(9) + S("_")).toUtf8();
    const struct {
        int option;
        const char *text, *end;
        QStringList found;
    } cases[] = {
        {0, "", nullptr, {pc, pa, pb}},
        {0, whole.constData(), nullptr, {pa}},
        {0, pattern.constData(), nullptr, {}},   // looked for as typed
        {6, "1131202777", nullptr, {pc}},        // a whole number of a line
        {1, "v02", nullptr, {pc}},
        {2, "甲", nullptr, {pa, pb}},
        {2, "", nullptr, {pc, pa, pb}},   // nothing typed: no condition, a missing value listed too
        {3, "1131001", "11310", {pb}},   // a shortened end date covers its whole month
        {4, "inv", nullptr, {pa}},
        {5, "CH1", nullptr, {pa}},
        {4, "", nullptr, {pc, pa, pb}},   // an empty text adds no condition: no remark or cheque number either
        {5, "", nullptr, {pc, pa, pb}},
        {6, "PO7", nullptr, {pb}},       // listed once for its two lines
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(ui::find<QWidget>(form, S("txt查詢內容(1)"))->isVisibleTo(form), k.option == 3);
        EXPECT_EQ(ui::find<QWidget>(form, S("txt查詢內容(2)"))->isVisibleTo(form), k.option <= 2);
        edit("txt查詢內容(0)")->setText(S(k.text));
        if (k.end) ui::retype(edit("txt查詢內容(1)"), S(k.end));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.found);
        // The end date shows the filled-up text it was searched with.
        if (k.end) EXPECT_EQ(edit("txt查詢內容(1)")->text(), S(k.end) + S("zz"));
    }
    // The date range of a condition excludes what lies outside it.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(1)")));
    edit("txt查詢內容(0)")->setText(S("V01"));
    ui::retype(edit("txt查詢內容(2)"), S("1131101"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_EQ(listedKeys(), QStringList{pa});
    ui::click(ui::find<QPushButton>(form, S("scmd看此資料")));
    EXPECT_EQ(edit("txt付款單號")->text(), pa);
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131101"));
    EXPECT_EQ(listedKeys(), QStringList{pa});
}

} // namespace

namespace {

// The save's checks in their order, each before anything is asked, with its own title and icon
// and the focus on the field to correct. Each case breaks its field and the one after it.
TEST_F(PaymentWindowTest, TheSaveChecksComeInTheirOrderBeforeAnythingIsAsked)
{
    openNewPaymentOfV01();
    ASSERT_EQ(grid()->lineCount(), 5);
    const auto startNew = [this] {
        ui::click(tool("add"));
        ui::retype(edit("txt請款年月"), S("11312"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
    };
    expectChecksInOrder({
        {"vendor",
         [&] {
             ui::retype(edit("txt廠商代號"), S("V01"));   // typed over, never resolved
             edit("txt日期")->setText(S("1131340"));
         },
         "「廠商」、「日期」欄位不可為空白!", "錯誤", msg::Icon::Critical, "txt廠商代號"},
        {"empty date", [&] { edit("txt日期")->setText({}); }, "「廠商」、「日期」欄位不可為空白!", "錯誤", msg::Icon::Critical,
         "txt廠商代號"},
        {"date",
         [&] {
             edit("txt日期")->setText(S("1131340"));
             edit("txt到期日")->setText(S("1131399"));
         },
         "「日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
        {"due date", [&] { edit("txt到期日")->setText(S("1131399")); }, "「到期日」日期輸入錯誤!", "錯誤", msg::Icon::Warning,
         "txt到期日"},
        {"due date of a year and month alone", [&] { edit("txt到期日")->setText(S("11312")); }, "「到期日」日期輸入錯誤!", "錯誤",
         msg::Icon::Warning, "txt到期日"},
        {"nothing written off", [] {}, "至少要有一筆銷帳資料才可儲存!", "警告", msg::Icon::Warning, nullptr},
        // Last, at the number: a year and month alone name no day to number the payment by.
        {"a date of a year and month alone",
         [&] {
             edit("txt日期")->setText(S("11312"));
             ui::retype(edit("txt現金"), S("1890"));
             typeInCell(1, PaymentForm::kPaid, S("1890"));
         },
         "「日期」日期輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
    }, startNew);
    EXPECT_EQ(count("付款銷帳資料"), 0);
    startNew();

    // A stored payment: its number may not be emptied; a sound edit is asked about first.
    grid()->setActiveCell(1, PaymentForm::kPaid);
    ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(0, PaymentForm::kPaid - 1)).center());
    ui::retype(edit("txt現金"), S("1890"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt付款單號"), Qt::LeftButton);
    ui::settle();
    edit("txt付款單號")->setText({});
    edit("txt日期")->setText(S("1131340"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「付款單號」欄位不可為空白!")});
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt付款單號"));
    ui::click(tool("reload"));
    ui::retype(edit("txt支票號碼"), S("AB1"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT 支票號碼 FROM 付款銷帳資料")).toString(), S("AB1"));
}

// A vendor gone since the payment took it is refused as one not given, with the cursor in its
// code; nothing is written.
TEST_F(PaymentWindowTest, AVendorGoneSinceItWasTakenIsRefusedAtItsCode)
{
    openNewPaymentOfV01();
    ui::retype(edit("txt現金"), S("1890"));
    typeInCell(1, PaymentForm::kPaid, S("1890"));
    c().exec(S("DELETE FROM 廠商資料 WHERE 廠商代號 = 'V01'"));
    const QString before = test::DumpDatabase(c());
    ui::focus(edit("txt備註"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「廠商」、「日期」欄位不可為空白!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// A date typed with a two-digit year is padded before it numbers the payment. An edit answered No
// changes nothing; renamed to a free number, the payment, its lines and its voucher go with it.
TEST_F(PaymentWindowTest, APaddedDateNumbersAndARenameTakesTheVoucherAlong)
{
    openNewPaymentOfV01();
    edit("txt日期")->setText(S("991202"));
    ui::retype(edit("txt現金"), S("1890"));
    typeInCell(1, PaymentForm::kPaid, S("1890"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString number = edit("txt付款單號")->text();
    EXPECT_EQ(number, S("0991202001"));
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagPayment, number);
    ASSERT_FALSE(voucher.isEmpty());

    const QString before = test::DumpDatabase(c());
    ui::retype(edit("txt支票號碼"), S("NO"));
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(test::DumpDatabase(c()), before);

    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt付款單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt付款單號"), S("0991202050"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("0991202050"));
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 付款銷帳資料 WHERE 付款單號 = ?"), {number})), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 付款銷帳明細 WHERE 付款單號 = '0991202050'"))), 1);
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagPayment, number).isEmpty());
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, S("0991202050")), voucher);
    EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), 1890);
}

// A payment's number typed by hand is kept upper-cased and trimmed: typed again in lower case or
// with blanks around it for a new payment, it is the stored one's and refused under "儲存錯誤".
TEST_F(PaymentWindowTest, ATakenNumberTypedInLowerCaseOrWithBlanksIsRefused)
{
    const auto payTheFirstLine = [&](const char* cash) {
        grid()->setActiveCell(1, PaymentForm::kPaid);
        ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(0, PaymentForm::kPaid - 1)).center());
        ui::retype(edit("txt現金"), S(cash));
    };
    openNewPaymentOfV01();
    payTheFirstLine("1890");
    ui::retype(edit("txt付款單號"), S(" ab1"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_EQ(rf()->currentKey(), S("AB1"));

    ui::click(tool("add"));
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    payTheFirstLine("1050");
    const QString before = test::DumpDatabase(c());
    for (const char* number : {"ab1", " AB1 ", "aB1  "}) {
        SCOPED_TRACE(number);
        ui::retype(edit("txt付款單號"), S(number));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("付款單號重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

// A number another payment has is refused under the save's own title: "儲存錯誤" for a new
// payment, "更新錯誤" for a stored one renamed to it; nothing is stored either way.
TEST_F(PaymentWindowTest, ANumberAnotherPaymentHasIsRefusedUnderTheSavesTitle)
{
    const auto payTheFirstLine = [&](const char* cash) {
        grid()->setActiveCell(1, PaymentForm::kPaid);
        ui::click(grid()->viewport(), Qt::LeftButton, grid()->visualRect(grid()->model()->index(0, PaymentForm::kPaid - 1)).center());
        ui::retype(edit("txt現金"), S(cash));
    };
    openNewPaymentOfV01();
    payTheFirstLine("1890");
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString first = edit("txt付款單號")->text();

    ui::click(tool("add"));
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    payTheFirstLine("1050");
    ui::retype(edit("txt付款單號"), first);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.lastText(), S("付款單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("付款銷帳資料"), 1);

    ui::retype(edit("txt付款單號"), QString());
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_NE(edit("txt付款單號")->text(), first);
    rec.answer(msg::Answer::Yes);
    QTest::mouseClick(edit("txt付款單號"), Qt::LeftButton);
    ui::settle();
    ui::retype(edit("txt付款單號"), first);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定更新此筆資料?"), S("付款單號重複!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(count("付款銷帳資料"), 2);
}

// An empty table: locked under its notice; F1 a payment dated today with its keys. In add mode F3
// and Ctrl+Home do nothing. A month typed empties the lines; Enter in the remark lands in the grid.
// A stored payment: read-only keys, the renumber question once until Yes and never in add mode, the
// cashed badge for "Y" alone, and a reload answered No keeps what was typed.
TEST_F(PaymentWindowTest, AnEmptyTableTheAddKeysAndAStoredPaymentsKeys)
{
    c().exec(S("DELETE FROM 付款銷帳資料"));
    open();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(IsLocked(edit("txt日期")));
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt付款單號")->text(), S(""));
    EXPECT_EQ(edit("txt日期")->text(), S("1131202"));
    EXPECT_EQ(edit("txt已兌現")->text(), S("N"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt廠商代號"));
    for (const char* k : {"reload", "del", "first", "previous", "next", "last"}) EXPECT_FALSE(tool(k)->isEnabled()) << k;
    EXPECT_TRUE(tool("save")->isEnabled());
    rec.clear();
    ui::click(edit("txt付款單號"));
    key(Qt::Key_F3);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" / ")).toStdString();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);

    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    ASSERT_GT(grid()->lineCount(), 0);
    ui::retype(edit("txt請款年月"), S("11313"));
    EXPECT_EQ(grid()->lineCount(), 0);
    ui::focus(edit("txt備註"));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 1);

    // A stored payment.
    const QString stored = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    ui::click(tool("edit"));
    ASSERT_EQ(rf()->currentKey(), stored);
    for (const char* box : {"txt付款單號", "txt廠商代號", "txt請款年月"}) EXPECT_TRUE(edit(box)->isReadOnly()) << box;
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(edit("txt付款單號"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改付款單號?")});
    EXPECT_TRUE(edit("txt付款單號")->isReadOnly());
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt付款單號"));
    EXPECT_FALSE(edit("txt付款單號")->isReadOnly());
    ui::click(edit("txt付款單號"));
    EXPECT_EQ(rec.count(), 2) << "asked no more";
    for (const auto& [mark, shown] : {std::pair{"Y", true}, {"y", false}}) {
        c().exec(S("UPDATE 付款銷帳資料 SET 已兌現 = ?"), {S(mark)});
        rf()->OpenRecordForEdit(stored);
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl已兌現"))->isVisible(), shown) << mark;
    }
    EXPECT_EQ(label("lbl已兌現"), S(" 已兌現 "));
    ui::retype(edit("txt備註"), S("CHANGED"));
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
    EXPECT_EQ(edit("txt備註")->text(), S("CHANGED"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(edit("txt備註")->text(), S(""));
}

// Of the paging keys only Ctrl+Home, with Ctrl alone, moves; Page Up, Page Down, Ctrl+End, Home and
// Ctrl+Shift+Home do nothing.
TEST_F(PaymentWindowTest, OnlyCtrlHomeMovesByKey)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    open();
    ASSERT_EQ(rf()->currentKey(), numbers.last());
    for (const auto& [k, mods] : {std::pair<Qt::Key, Qt::KeyboardModifiers>{Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
                                  {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier},
                                  {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}}) {
        key(k, mods);
        ui::settle();
        EXPECT_EQ(rf()->currentKey(), numbers.last()) << k;
    }
    key(Qt::Key_Home, Qt::ControlModifier);
    ui::settle();
    EXPECT_EQ(rf()->currentKey(), numbers.first());
    EXPECT_EQ(edit("txt付款單號")->text(), numbers.first());
    ui::click(tool("next"));
    EXPECT_EQ(rf()->currentKey(), numbers.at(1));
}

// Three payments: first, next and last move through them and each end says so, keeping the payment
// shown; one payment alone is both ends. A payment without lines shows one empty row; an empty
// allowance name stays empty; each voucher's caption shows with its ID only.
TEST_F(PaymentWindowTest, TheMovesTheEndsAndWhatAStoredPaymentShows)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    open();
    const auto step = [&](const char* k) {
        rec.clear();
        ui::click(tool(k));
        ui::settle();
        return rf()->currentKey();
    };
    ASSERT_EQ(step("previous"), numbers[1]);
    EXPECT_EQ(step("first"), numbers[0]);
    EXPECT_EQ(step("previous"), numbers[0]);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(rec.last().title, S("訊息"));
    EXPECT_EQ(step("next"), numbers[1]);
    EXPECT_EQ(step("next"), numbers[2]);
    EXPECT_EQ(step("next"), numbers[2]);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在最後一筆!")});
    EXPECT_EQ(step("first"), numbers[0]);
    EXPECT_EQ(step("last"), numbers[2]);

    for (int i : {0, 1}) RemoveDocument(c(), PaymentDocument(), numbers[i]);
    rf()->OpenRecordForEdit(numbers[2]);
    for (const char* k : {"previous", "next"}) {
        EXPECT_EQ(step(k), numbers[2]) << k;
        EXPECT_EQ(rec.count(), 1) << k;
    }
    for (const char* k : {"first", "last"}) EXPECT_EQ(step(k), numbers[2]) << k;

    // No lines, no allowance name, a cashing voucher beside its own.
    c().exec(S("DELETE FROM 付款銷帳明細"));
    c().exec(S("UPDATE 付款銷帳資料 SET 折讓科目名稱 = ''"));
    const QString own = FindAutomaticVoucher(c(), kVoucherTagPayment, numbers[2]);
    ASSERT_FALSE(own.isEmpty());
    rf()->OpenRecordForEdit(numbers[2]);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(label("lbl小計"), S(""));
    EXPECT_EQ(edit("txt會計科目(3)")->text(), S("5202"));
    EXPECT_EQ(label("lbl科目名稱(3)"), S(""));
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl傳票號碼1"))->isVisible());
    EXPECT_EQ(label("lbl傳票號碼"), own);
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl傳票號碼3"))->isVisible());
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11312059999', '1131205', ?)"), {kVoucherTagPaymentCashed + numbers[2]});
    c().exec(S("DELETE FROM 轉帳傳票作業 WHERE 單號 = ?"), {kVoucherTagPayment + numbers[2]});
    rf()->OpenRecordForEdit(numbers[2]);
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl傳票號碼1"))->isVisible());
    EXPECT_TRUE(ui::find<QLabel>(form, S("lbl傳票號碼3"))->isVisible());
    EXPECT_EQ(label("lbl傳票號碼2"), S("11312059999"));
}

// The strip under the grid shows the priced line of the first line as soon as a payment is shown,
// on opening, after a move and after a reload (read afresh: amounts changed since are shown), and
// as soon as a vendor's open lines come in; a new payment starts with it empty.
TEST_F(PaymentWindowTest, TheStripShowsTheFirstLinesPricedLineAsAPaymentIsShown)
{
    paytest::save(c(), paytest::payment(100, 0, {{kSecond, 2, -63}}));
    paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    buyEveryLine();
    open();
    const auto strip = [&] { return label("lbl小計") + S("/") + label("lbl稅額") + S("/") + label("lbl稅後金額"); };
    EXPECT_EQ(strip(), S("1,800/90/1,890"));
    ui::click(tool("previous"));
    EXPECT_EQ(strip(), S("-60/-3/-63"));   // a return's line negative
    ui::click(tool("next"));
    EXPECT_EQ(strip(), S("1,800/90/1,890"));
    c().exec(S("UPDATE 進料入庫明細 SET 小計 = 2000, 稅額 = 100, 合計 = 2100 WHERE 入庫單號 = ? AND 進貨序 = 1"), {kFirst});
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(strip(), S("2,000/100/2,100"));
    ui::click(tool("add"));
    EXPECT_EQ(strip(), S("//"));
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::retype(edit("txt廠商代號"), S("V01"));
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);
    ASSERT_GT(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(strip(), S("2,000/100/2,100"));
}

// The strip shows a line's priced amounts by its purchase number: a free intake line, which has
// none, leaves the strip empty though its intake document prices it.
TEST_F(PaymentWindowTest, AFreeIntakeLineLeavesTheStripEmpty)
{
    c().exec(S("UPDATE 進料入庫明細 SET 進貨單號 = 'PO1' WHERE 入庫單號 = ? AND 進貨序 = 1"), {kFirst});
    openNewPaymentOfV01();
    int bought = 0, free = 0;
    for (int r = 1; r <= grid()->lineCount(); ++r) {
        const QString line = grid()->textRC(r, PaymentForm::kIntake) + S("/") + grid()->textRC(r, PaymentForm::kPurchaseLine);
        if (line == kFirst + S("/1")) bought = r;
        if (line == kFirst + S("/2")) free = r;
    }
    ASSERT_GT(bought, 0);
    ASSERT_GT(free, 0);
    const auto strip = [&] { return label("lbl小計") + S("/") + label("lbl稅額") + S("/") + label("lbl稅後金額"); };
    grid()->setActiveCell(bought, PaymentForm::kPaid);
    ui::settle();
    EXPECT_EQ(strip(), S("1,800/90/1,890"));
    grid()->setActiveCell(free, PaymentForm::kPaid);
    ui::settle();
    EXPECT_EQ(strip(), S("//"));
    grid()->setActiveCell(bought, PaymentForm::kPaid);
    ui::settle();
    EXPECT_EQ(strip(), S("1,800/90/1,890"));
}

// A stored payment is taken up at its date, the date's text selected, when the window opens on it
// and after a move, wherever the cursor stood before.
TEST_F(PaymentWindowTest, AShownPaymentWaitsInItsDateSelected)
{
    for (int i = 0; i < 2; ++i) paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    open();
    const auto takenUpAtTheDate = [&] {
        EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
        EXPECT_FALSE(edit("txt日期")->text().isEmpty());
        EXPECT_EQ(edit("txt日期")->selectedText(), edit("txt日期")->text());
    };
    takenUpAtTheDate();
    edit("txt備註")->setFocus();
    ui::click(tool("previous"));
    takenUpAtTheDate();
}

// A stored payment's vouchers, vendor and first priced line are read with the payment itself: on a server a move
// waits for the number (and, stepping, whether the shown payment is still there), then for one
// reply; the page shows each payment's own vendor and vouchers, also under a code stored with
// blanks. On the embedded engine the same statements run.
TEST_F(PaymentWindowTest, APaymentsVouchersAndVendorAreReadWithIt)
{
    c().exec(S("UPDATE 廠商資料 SET 付款天數 = '30', 電話1 = '03-555' WHERE 廠商代號 = 'V02'"));
    const QString first = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    const QString second = paytest::save(c(), paytest::payment(200, 0, {{S("1131202003"), 1, 200}}, "V02"));
    c().exec(S("UPDATE 付款銷帳資料 SET 廠商代號 = 'V02 ' WHERE 付款單號 = ?"), {second});
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE, 單號) VALUES ('11312059999', '1131205', ?)"), {kVoucherTagPaymentCashed + second});
    open();
    // Statements a server prepares once per connection, prepared by the first moves.
    for (const char* k : {"first", "next", "previous", "last"}) ui::click(tool(k));
    ui::settle();
    const bool server = c().engine() == db::Engine::Postgres;
    const struct {
        const char* step;
        const QString& number;
        const char *vendor, *phone, *days, *cashed;
        quint64 statements, trips;
    } cases[] = {
        {"first", first, "甲紙廠", "02-1234", "45", "", 7, 2},
        {"next", second, "乙紙業", "03-555", "30", "11312059999", 8, 2},
        {"previous", first, "甲紙廠", "02-1234", "45", "", 8, 2},
        {"last", second, "乙紙業", "03-555", "30", "11312059999", 7, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.step);
        rec.clear();
        const db::Traffic before = db::traffic(c());
        ui::click(tool(k.step));
        ui::settle();
        const db::Traffic after = db::traffic(c());
        EXPECT_TRUE(rec.texts().isEmpty()) << rec.lastText().toStdString();
        EXPECT_EQ(edit("txt付款單號")->text(), k.number);
        EXPECT_EQ(label("lbl廠商簡稱"), S(k.vendor));
        EXPECT_EQ(label("lbl廠商電話"), S(k.phone));
        EXPECT_EQ(label("lbl付款天數"), S(k.days));
        const QString own = FindAutomaticVoucher(c(), kVoucherTagPayment, k.number);
        EXPECT_EQ(label("lbl傳票號碼"), own);
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl傳票號碼1"))->isVisible(), !own.isEmpty());
        EXPECT_EQ(label("lbl傳票號碼2"), S(k.cashed));
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl傳票號碼3"))->isVisible(), *k.cashed != 0);
        EXPECT_EQ(grid()->lineCount(), 1);
        // The number (with the look at the shown one, in its round trip on a server), the payment with
        // its lines, two vouchers, the vendor and the first line's priced line.
        EXPECT_EQ(after.statements - before.statements, k.statements);
        EXPECT_EQ(after.roundTrips - before.roundTrips, server ? k.trips : k.statements);
    }
}

// After the shown payment was removed elsewhere, previous lands on the last payment and next stays
// with the last-record notice.
TEST_F(PaymentWindowTest, AMoveFromAPaymentRemovedElsewhereStartsFromTheEnd)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    open();
    test::ExpectStepsFromARemovedRecordStartFromTheEnd(
        rec, numbers, [&] { return edit("txt付款單號")->text(); }, [&](const char* key) { ui::click(tool(key)); },
        [&](const QString& number) { RemoveDocument(c(), PaymentDocument(), number); });
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// With every payment removed elsewhere no step finds another: each shows the loaded number again,
// which fails, and leaves the page empty and locked, without the vendor or the voucher of the payment
// shown before.
TEST_F(PaymentWindowTest, StepsWhenEveryPaymentWasRemovedElsewhereFailToShowTheLoadedOne)
{
    const QString number = paytest::save(c(), paytest::payment(100, 0, {{kFirst, 1, 100}}));
    open();
    ASSERT_EQ(edit("txt付款單號")->text(), number);
    ASSERT_FALSE(label("lbl傳票號碼").isEmpty());
    ASSERT_EQ(label("lbl廠商簡稱"), S("甲紙廠"));
    RemoveDocument(c(), PaymentDocument(), number);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要還原此筆資料?"), S("依付款單號顯示資料發生錯誤!")}));
    EXPECT_EQ(label("lbl傳票號碼") + label("lbl傳票號碼2"), QString());
    EXPECT_FALSE(ui::find<QLabel>(form, S("lbl傳票號碼1"))->isVisibleTo(form));
    EXPECT_EQ(label("lbl廠商簡稱") + label("lbl廠商電話") + label("lbl付款天數"), QString());
    for (const char* step : {"first", "previous", "next", "last"}) {
        SCOPED_TRACE(step);
        rec.clear();
        ui::click(tool(step));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S("依付款單號顯示資料發生錯誤!")});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_TRUE(IsLocked(edit("txt現金")));
        EXPECT_EQ(edit("txt現金")->text(), QString());
        EXPECT_EQ(grid()->lineCount(), 0);
    }
}

// The second toolbar's 會計科目 opens the voucher accounts of the payment as loaded: what the
// dialog changes comes back into the window, and the save books the voucher on it.
TEST_F(PaymentWindowTest, TheVoucherAccountsAreChangedInTheirDialogAndBookedBySave)
{
    for (const auto& [code, name] : {std::pair{"2203", "應付票據"}, {"1101", "現金"}, {"1102", "銀行存款"}, {"5202", "進貨退出折讓"}})
        if (c().scalar(S("SELECT COUNT(*) FROM 會計科目資料 WHERE 會計科目 = ?"), {S(code)}).toInt() == 0)
            c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, ?)"), {S(code), S(name)});
    const QString n = paytest::save(c(), paytest::payment(300, 0, {{kFirst, 1, 300}}));
    const QString voucher = FindAutomaticVoucher(c(), kVoucherTagPayment, n);
    open();
    ASSERT_EQ(rf()->currentKey(), n);
    QAction* accounts = ui::find<QToolBar>(form, S("Toolbar2"))->findChild<QAction*>(S("會計科目"));
    ASSERT_TRUE(accounts);
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        EXPECT_EQ(d->objectName(), S("frm會計科目_付款"));
        EXPECT_EQ(ui::find<QLabel>(d, S("lbl傳票單號"))->text(), voucher);
        QLineEdit* cash = ui::find<QLineEdit>(d, S("txt會計科目(2)"));
        EXPECT_EQ(cash->text(), S("1101"));
        ui::retype(cash, S("1102"));
        ui::key(cash, Qt::Key_Return);
        ui::settle();
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    accounts->trigger();
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(edit("txt會計科目(2)")->text(), S("1102"));
    EXPECT_EQ(label("lbl科目名稱(2)"), S("銀行存款"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 現金會計科目 || '/' || 現金科目名稱 FROM 付款銷帳資料")).toString(), S("1102/銀行存款"));
    EXPECT_EQ(FindAutomaticVoucher(c(), kVoucherTagPayment, n), voucher) << "the voucher keeps its number";
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT SUM(貸方金額) FROM 轉帳傳票作業明細 WHERE ID = ? AND 貸方代號 = '1102'"), {voucher})), 300);

    // A new payment has no voucher to show; cancelling changes nothing.
    ui::click(tool("add"));
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        EXPECT_TRUE(ui::find<QLabel>(d, S("lbl傳票單號"))->text().isEmpty());
        ui::retype(ui::find<QLineEdit>(d, S("txt會計科目(0)")), S("1101"));
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    });
    accounts->trigger();
    ui::settle();
    EXPECT_EQ(edit("txt會計科目(0)")->text(), S("2201"));
}

// A new payment starts from the accounts of the newest payment, by date and within its date by
// number, whatever order they were entered in; an empty account comes over empty. A window opened
// after another payment became the newest takes that one's.
TEST_F(PaymentWindowTest, ANewPaymentStartsFromTheAccountsOfTheNewestPayment)
{
    const std::vector<paytest::Line> paid{{kFirst, 1, 10}};
    DocumentModel later = paytest::payment(10, 0, paid);
    later.header[S("日期")] = S("1131220");
    QStringList numbers;
    for (const DocumentModel& d : {later, paytest::payment(10, 0, paid), paytest::payment(10, 0, paid)}) numbers << paytest::save(c(), d);
    ASSERT_LT(numbers[1], numbers[2]);
    const char* const columns[] = {"借方", "支票", "現金", "折讓"};
    const auto setAccounts = [&](const QString& number, const QString& mark) {
        for (const char* col : columns)
            c().exec(S("UPDATE 付款銷帳資料 SET %1會計科目 = ?, %1科目名稱 = ? WHERE 付款單號 = ?").arg(S(col)),
                     {mark + S(col).left(1), S("%1%2").arg(mark, S(col)), number});
    };
    for (int i = 0; i < 3; ++i) setAccounts(numbers[i], S("N%1").arg(i));
    const auto shownAccounts = [&] {
        QStringList out;
        for (int i = 0; i < 4; ++i) out << edit(S("txt會計科目(%1)").arg(i).toUtf8().constData())->text() + S("/") + label(S("lbl科目名稱(%1)").arg(i).toUtf8().constData());
        return out;
    };

    open();
    ui::click(tool("add"));
    EXPECT_EQ(shownAccounts(), QStringList({S("N0借/N0借方"), S("N0支/N0支票"), S("N0現/N0現金"), S("N0折/N0折讓")}));
    delete form.data();

    c().exec(S("DELETE FROM 付款銷帳資料 WHERE 付款單號 = ?"), {numbers[0]});
    c().exec(S("UPDATE 付款銷帳資料 SET 折讓會計科目 = NULL, 折讓科目名稱 = '' WHERE 付款單號 = ?"), {numbers[2]});
    open();
    ui::click(tool("add"));
    EXPECT_EQ(shownAccounts(), QStringList({S("N2借/N2借方"), S("N2支/N2支票"), S("N2現/N2現金"), S("/")}));
}

// A line's 序 is its row in the grid, rows left without an amount leaving gaps, also after the
// vendor's open lines were loaded a second time.
TEST_F(PaymentWindowTest, EachLineIsStoredUnderItsRowNumber)
{
    openNewPaymentOfV01();
    ASSERT_EQ(grid()->lineCount(), 5);
    ui::focus(edit("txt廠商代號"));
    key(Qt::Key_Return);   // the open lines again
    ASSERT_EQ(grid()->lineCount(), 5);
    ui::retype(edit("txt現金"), S("1176"));
    typeInCell(2, PaymentForm::kPaid, S("1050"));
    typeInCell(5, PaymentForm::kPaid, S("126"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    QStringList stored;
    for (const db::Row& r : c().query(S("SELECT 序, 入庫單號, 本次沖帳 FROM 付款銷帳明細 ORDER BY 序")))
        stored << S("%1 %2 %3").arg(r.text(0), r.text(1)).arg(r.number(2));
    EXPECT_EQ(stored, (QStringList{S("2 ") + kSecond + S(" 1050"), S("5 ") + kFirst + S(" 126")}));
}

// The open lines show what was open when they were loaded; a payment saved at another workstation
// since then that leaves less open than this one writes off within the amount shown refuses the
// save, changing nothing, so a line is not paid twice. What is still open, or a write-off beyond
// the amount shown, is saved.
TEST_F(PaymentWindowTest, APaymentSavedMeanwhileForALineRefusesPayingItsOpenAmountAgain)
{
    struct Case {
        const char* name;
        bool onTheLine;   // the payment meanwhile pays the window's first line, else the second document's
        double meanwhile, typed;
        const char* refusal;   // nullptr: saved
    };
    const Case cases[] = {
        {"paid in full meanwhile", true, 1890, 1890, "明細第 1 筆 (入庫單號「%1」) 已有其他付款沖帳, 未付金額只剩 0, 無法儲存!"},
        {"paid in part meanwhile, the whole shown paid", true, 1000, 1890,
         "明細第 1 筆 (入庫單號「%1」) 已有其他付款沖帳, 未付金額只剩 890, 無法儲存!"},
        {"paid in part meanwhile, what is left paid", true, 1000, 800, nullptr},
        {"more than was shown, the clerk's own", true, 1890, 2000, nullptr},
        {"another line paid meanwhile", false, 1050, 1890, nullptr},
    };
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui::click(tool("add"));
        ui::retype(edit("txt請款年月"), S("11312"));
        ui::retype(edit("txt廠商代號"), S("V01"));
        ui::focus(edit("txt廠商代號"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->lineCount(), 5);
        ui::retype(edit("txt現金"), QString::number(k.typed));
        typeInCell(1, PaymentForm::kPaid, QString::number(k.typed));

        paytest::save(c(), paytest::payment(k.meanwhile, 0, {{k.onTheLine ? kFirst : kSecond, 1, k.meanwhile}}));
        const double before = paytest::paidOf(c(), kFirst, 1);
        const QString stored = test::DumpDatabase(c());
        ui::focus(edit("txt現金"));
        rec.clear();
        key(Qt::Key_F8);
        if (k.refusal) {
            EXPECT_EQ(rec.lastText(), S(k.refusal).arg(kFirst));
            EXPECT_EQ(rec.lastTitle(), S("警告"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(test::DumpDatabase(c()), stored);
            EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
            EXPECT_EQ(QApplication::focusWidget(), grid()) << "the line paid meanwhile";
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(1, int(PaymentForm::kPaid)));
        } else {
            EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
            EXPECT_EQ(paytest::paidOf(c(), kFirst, 1), before + k.typed);
        }
        const QStringList b = it::broken(c());
        EXPECT_TRUE(b.isEmpty()) << b.join(S("\n")).toStdString();
        for (const db::Row& r : c().query(S("SELECT 付款單號 FROM 付款銷帳資料 ORDER BY 付款單號")))
            RemoveDocument(c(), PaymentDocument(), r.text(0));
        ASSERT_EQ(paytest::paidOf(c(), kFirst, 1), 0);
    }
}

} // namespace

} // namespace payment_window_test

// The cheque cashing run: a month of received and issued cheques cashed up to a cut-off, one
// balanced voucher per cheque, a deleted voucher giving its cheque back, two workstations at once,
// the refused cut-offs, and the window.
#include "DbFixture.h"
#include "FormTest.h"
#include "DocumentTemplates.h"
#include "Invariants.h"
#include "Ui.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "finance/ChequeCashing.h"
#include "finance/frm票據兌現作業.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

void prepareCheques(db::Connection& c)
{
    for (auto [code, name] : {std::pair{"1102", "銀行存款"}, std::pair{"1103", "台銀存款"}, std::pair{"1202", "應收票據"},
                              std::pair{"2203", "應付票據"}})
        c.exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES (?, ?)"), {S(code), S(name)});
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C01', '大同')"));
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱) VALUES ('V01', '正隆')"));
    // November 2024: a received cheque due every day, an issued one every third day; the 30th's
    // receipt has no due date, the 29th's no amount.
    for (int day = 1; day <= 30; ++day) {
        const QString due = day == 30 ? QString() : S("11311%1").arg(day, 2, 10, QLatin1Char('0'));
        c.exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 會計科目代號, 已兌現) "
                 "VALUES (?, '1131001', 'C01', ?, ?, ?, ?, 'N')"),
               {S("R%1").arg(day, 3, 10, QLatin1Char('0')), day == 29 ? 0.0 : 1000.0 * day, S("AA%1").arg(day), due,
                day % 2 ? S("1103") : QString()});
        if (day % 3 == 0)
            c.exec(S("INSERT INTO 付款銷帳資料 (付款單號, 日期, 廠商代號, 支票金額, 支票號碼, 到期日, 會計科目代號) "
                     "VALUES (?, '1131001', 'V01', ?, ?, ?, '1103')"),
                   {S("P%1").arg(day, 3, 10, QLatin1Char('0')), 500.0 * day, S("BB%1").arg(day), due});
    }
}

class ChequeCashingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        prepareCheques(c());
    }
    int count(const QString& sql) { return c().scalar(sql).toInt(); }
    QString today() { return TodayRocDate(); }
};

TEST_F(ChequeCashingTest, AMonthOfChequesGetsOneBalancedVoucherEach)
{
    const ChequeCashingResult r = CashDueCheques(c(), S("1131115"));
    // Received 1..15, issued 3, 6, 9, 12, 15.
    EXPECT_EQ(r.cashed, 20);
    // Received 16..28 and 30 (no due date); issued 18..30 (5 of them).
    EXPECT_EQ(r.remaining, 14 + 5);
    EXPECT_EQ(ChequeCashingMessage(r), S("處理完畢，共 20 張支票兌現，剩餘 19 張支票未兌現!!"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 收款銷帳資料 WHERE 已兌現 = 'Y'")), 15);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 付款銷帳資料 WHERE 已兌現 = 'Y'")), 5);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業")), 20);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")), 20);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業 WHERE DATE <> ?").replace(S("?"), S("'%1'").arg(today()))), 0);
    EXPECT_TRUE(test::CheckInvariants(c()).isEmpty()) << test::CheckInvariants(c()).join(S("; ")).toStdString();

    const db::Rows received = c().query(S("SELECT l.借方代號, l.借方科目, l.借方金額, l.貸方代號, l.貸方科目, l.貸方金額, l.說明, l.借方單號 "
                                         "FROM 轉帳傳票作業 h JOIN 轉帳傳票作業明細 l ON l.ID = h.ID WHERE h.單號 = '收兌R002'"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front().text(0), S("1102")) << "no account on the receipt";
    EXPECT_EQ(received.front().text(1), S("銀行存款"));
    EXPECT_EQ(received.front().number(2), 2000);
    EXPECT_EQ(received.front().text(3), S("1202"));
    EXPECT_EQ(received.front().text(4), S("應收票據"));
    EXPECT_EQ(received.front().number(5), 2000);
    EXPECT_EQ(received.front().text(6), S("大同兌現 ( AA2 )"));
    EXPECT_EQ(received.front().text(7), S("收兌R002"));
    const db::Rows issued = c().query(S("SELECT l.借方代號, l.貸方代號, l.貸方科目, l.說明 FROM 轉帳傳票作業 h "
                                       "JOIN 轉帳傳票作業明細 l ON l.ID = h.ID WHERE h.單號 = '付兌P009'"));
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued.front().text(0), S("2203"));
    EXPECT_EQ(issued.front().text(1), S("1103"));
    EXPECT_EQ(issued.front().text(2), S("台銀存款"));
    EXPECT_EQ(issued.front().text(3), S("正隆兌現 ( BB9 )"));

    // The rest of the month; nothing is cashed twice, the 30th's cheques have no due date.
    const ChequeCashingResult rest = CashDueCheques(c(), S("1131130"));
    EXPECT_EQ(rest.cashed, 13 + 4);
    EXPECT_EQ(rest.remaining, 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM 轉帳傳票作業")), 37);
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT 單號) FROM 轉帳傳票作業")), 37);
    EXPECT_EQ(CashDueCheques(c(), S("1131130")).cashed, 0);
}

TEST_F(ChequeCashingTest, DeletingACashingVoucherGivesItsChequeBack)
{
    CashDueCheques(c(), S("1131105"));
    const QString id = FindAutomaticVoucher(c(), kVoucherTagReceiptCashed, S("R004"));
    ASSERT_FALSE(id.isEmpty());
    RemoveTransferVoucher(c(), id);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R004'")).toString(), S("N"));
    const ChequeCashingResult again = CashDueCheques(c(), S("1131105"));
    EXPECT_EQ(again.cashed, 1);
    EXPECT_FALSE(FindAutomaticVoucher(c(), kVoucherTagReceiptCashed, S("R004")).isEmpty());
}

TEST_F(ChequeCashingTest, RefusedCutOffsAndAMissingAccountLeaveEverythingAsItWas)
{
    const QString before = test::DumpDatabase(c());
    const struct {
        QString cutOff;
        const char* refusal;
    } cases[] = {{S("   "), "請輸入「到期日」！"},
                 {S("1131345"), "「到期日」日期輸入錯誤!"},
                 {S("11311"), "「到期日」日期輸入錯誤!"},
                 {S("11311011"), "「到期日」日期輸入錯誤!"},
                 {S("2991231"), "「到期日」不可晚於今天!"}};
    for (const auto& k : cases) EXPECT_EQ(test::RefusalOf([&] { CashDueCheques(c(), k.cutOff); }), S(k.refusal)) << k.cutOff.toStdString();
    c().exec(S("DELETE FROM 會計科目資料 WHERE 會計科目 = '2203'"));
    const QString withoutAccount = test::DumpDatabase(c());
    EXPECT_FALSE(test::RefusalOf([&] { CashDueCheques(c(), S("1131110")); }).isEmpty());
    EXPECT_EQ(test::DumpDatabase(c()), withoutAccount) << "a failed run cashes nothing";
    EXPECT_NE(before, withoutAccount);
}

TEST_F(ChequeCashingTest, ADueDateOfSpacesIsNoDueDate)
{
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 已兌現) "
               "VALUES ('R901', '1131001', 'C01', 700, 'CC1', '   ', 'N')"));
    const ChequeCashingResult r = CashDueCheques(c(), S("1131115"));
    EXPECT_EQ(r.cashed, 20);
    EXPECT_EQ(r.remaining, 14 + 5 + 1);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R901'")).toString(), S("N"));
    EXPECT_TRUE(FindAutomaticVoucher(c(), kVoucherTagReceiptCashed, S("R901")).isEmpty());
}

// A negative cheque amount is cashed like any other, both sides of its line carrying it; a
// customer no longer in the master leaves the description without a name.
TEST_F(ChequeCashingTest, ANegativeChequeIsCashedWithItsAmountOnBothSides)
{
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 支票金額, 支票號碼, 到期日, 會計科目代號, 已兌現) "
               "VALUES ('R000', '1131001', 'C99', -300, 'NEG', '1131101', '1103', 'N')"));
    EXPECT_EQ(CashDueCheques(c(), S("1131101")).cashed, 2);
    const db::Rows lines = c().query(S("SELECT l.借方金額, l.貸方金額, l.說明, l.貸方說明 FROM 轉帳傳票作業 h "
                                      "JOIN 轉帳傳票作業明細 l ON l.ID = h.ID WHERE h.單號 = '收兌R000'"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().number(0), -300);
    EXPECT_EQ(lines.front().number(1), -300);
    EXPECT_EQ(lines.front().text(2), S("兌現 ( NEG )"));
    EXPECT_EQ(lines.front().text(3), S("兌現 ( NEG )"));
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = 'R000'")).toString(), S("Y"));
}

TEST_F(ChequeCashingTest, TwoWorkstationsCashingAtOnceNeverCashAChequeTwice)
{
    const std::vector<int> status = test::RunWorkstations(4, [](db::Connection& conn, int) {
        CashDueCheques(conn, S("1131130"));
        return 0;
    });
    for (int s : status) EXPECT_EQ(s, 0);
    db::Connection& conn = db::conn();
    EXPECT_EQ(conn.scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(), 28 + 9);
    EXPECT_EQ(conn.scalar(S("SELECT COUNT(DISTINCT 單號) FROM 轉帳傳票作業")).toInt(), 28 + 9);
    EXPECT_EQ(conn.scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細")).toInt(), 28 + 9);
    EXPECT_TRUE(test::CheckInvariants(conn).isEmpty());
}

using CashingWindowTest = test::FormTest<frm票據兌現作業>;

TEST_F(CashingWindowTest, RunsUpToTheDateAndCloses)
{
    prepareCheques(c());
    ScopedToday day(QDate(2024, 11, 10));
    open();
    auto* date = ui::find<QLineEdit>(form, S("txt年月"));
    EXPECT_EQ(date->text(), S("1131110"));
    date->setText(S("113"));
    ui::click(ui::find<QPushButton>(form, S("scmd結轉")));
    EXPECT_EQ(rec.lastText(), S("「到期日」日期輸入錯誤!"));
    ASSERT_FALSE(form.isNull());
    date->setText(S("1131103"));
    ui::click(ui::find<QPushButton>(form, S("scmd結轉")));
    EXPECT_EQ(rec.lastText(), S("處理完畢，共 4 張支票兌現，剩餘 35 張支票未兌現!!"));
    ui::settle();
    EXPECT_TRUE(form.isNull()) << "the window closes after a run";
}

// The vouchers are dated and numbered by the window's today, the day of the run, whatever the
// server's date; a cut-off after the window's today (not after the server's) cashes what is due
// up to it, under that same day.
TEST_F(CashingWindowTest, VouchersAreDatedByTheWindowsToday)
{
    prepareCheques(c());
    ScopedToday day(QDate(2024, 11, 10));
    open();
    auto* date = ui::find<QLineEdit>(form, S("txt年月"));
    ASSERT_EQ(date->text(), S("1131110"));
    ui::retype(date, S("1131112"));
    ui::click(ui::find<QPushButton>(form, S("scmd結轉")));
    // Received 1..12, issued 3, 6, 9, 12.
    EXPECT_EQ(rec.lastText(), S("處理完畢，共 16 張支票兌現，剩餘 23 張支票未兌現!!"));
    QStringList ids;
    for (const db::Row& r : c().query(S("SELECT ID, DATE FROM 轉帳傳票作業 ORDER BY ID"))) {
        EXPECT_EQ(r.text(1), S("1131110")) << r.text(0).toStdString();
        ids << r.text(0);
    }
    ASSERT_EQ(ids.size(), 16);
    EXPECT_EQ(ids.front(), S("11311100001"));
    EXPECT_EQ(ids.back(), S("11311100016"));
}

// The cut-off box takes eight characters: blanks alone ask for a date under 訊息, eight digits are
// no date under 錯誤; each refusal keeps the window open with the cursor back in the box.
TEST_F(CashingWindowTest, ACutOffOfBlanksOrEightDigitsIsRefusedUnderItsTitle)
{
    ScopedToday day(QDate(2024, 11, 10));
    open();
    auto* date = ui::find<QLineEdit>(form, S("txt年月"));
    EXPECT_EQ(date->maxLength(), 8);
    const struct {
        const char* typed;
        const char* text;
        const char* title;
    } cases[] = {{"   ", "請輸入「到期日」！", "訊息"}, {"11311101", "「到期日」日期輸入錯誤!", "錯誤"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        date->setText(S(k.typed));
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd結轉")));
        ui::settle();
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), date);
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(), 0);
}

// No cheque due: the run says it cashed none, closes, and writes no voucher.
TEST_F(CashingWindowTest, NoChequeDueCashesNoneAndCloses)
{
    ScopedToday day(QDate(2024, 11, 10));
    open();
    ui::click(ui::find<QPushButton>(form, S("scmd結轉")));
    EXPECT_EQ(rec.texts(), QStringList{S("處理完畢，共 0 張支票兌現，剩餘 0 張支票未兌現!!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    ui::settle();
    EXPECT_TRUE(form.isNull()) << "the window closes after a run";
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業")).toInt(), 0);
}

} // namespace

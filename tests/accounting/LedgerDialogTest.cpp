// The ledger and statement dialogs as a user meets them: their defaults, the date and month
// checks, the account entry with its lookup, the empty range, the journal's voucher heads and the
// sign option of the income schedules.
#include "BooksFixture.h"
#include "LookupAnswer.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "accounting/LedgerFormat.h"
#include "accounting/StatementDialog.h"
#include "accounting/StatementLayout.h"
#include "accounting/Statements.h"
#include "accounting/frm普通日記帳.h"
#include "accounting/frm試算表.h"
#include "accounting/rpt損益表.h"
#include "accounting/frm明細分類帳.h"
#include "common/ResultGrid.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include <QCheckBox>
#include <QLabel>

namespace ledger_dialog_test {
using namespace books;

namespace {

class LedgerDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMasterForms();
        today = std::make_unique<ScopedToday>(QDate(2010, 11, 23));
        writeChart(c());
    }
    void TearDown() override
    {
        closeWindow();
        today.reset();
        DbTest::TearDown();
    }
    QLineEdit* box(const char* name) { return ui::find<QLineEdit>(window, S(name)); }
    QPushButton* button(const char* name) { return ui::find<QPushButton>(window, S(name)); }

    std::vector<Entry> entries;
    std::unique_ptr<ScopedToday> today;
};

TEST_F(LedgerDialogTest, DatesOpenOnTheCurrentMonthAndAreCheckedBeforeAnythingPrints)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1101", 100, "4101", 100}});
    open<frm試算表>();
    EXPECT_EQ(box("txt傳票日期(0)")->text(), S("0991101"));
    EXPECT_EQ(box("txt傳票日期(1)")->text(), S("0991130"));
    EXPECT_EQ(QApplication::focusWidget(), box("txt傳票日期(0)"));
    EXPECT_TRUE(box("txt科目代號(0)")->text().isEmpty());

    // Six digits get their leading zero on leaving; letters are not typed.
    ui::retype(box("txt傳票日期(0)"), S("991101a"));
    ui::focus(box("txt傳票日期(1)"));
    EXPECT_EQ(box("txt傳票日期(0)")->text(), S("0991101"));

    ReportCapture cap;
    const struct {
        const char* from;
        const char* to;
        const char* focused;
    } refused[] = {{"0991301", "0991130", "txt傳票日期(0)"}, {"0991101", "09-1130", "txt傳票日期(1)"}, {"09a", "", "txt傳票日期(0)"}};
    for (const auto& k : refused) {
        SCOPED_TRACE(k.from);
        box("txt傳票日期(0)")->setText(S(k.from));
        box("txt傳票日期(1)")->setText(S(k.to));
        rec.clear();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(rec.lastText(), S("「傳票日期」日期輸入錯誤!"));
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(QApplication::focusWidget(), box(k.focused));
    }
    EXPECT_TRUE(cap.empty());

    // A range without entries and nothing before it.
    box("txt傳票日期(0)")->setText(S("0991001"));
    box("txt傳票日期(1)")->setText(S("0991031"));
    rec.clear();
    ui::click(button("ssc列印"));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_TRUE(cap.empty());
    // Both dates empty: every date; printed (not previewed).
    box("txt傳票日期(0)")->clear();
    box("txt傳票日期(1)")->clear();
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt日期_末")).value(0), S("999/99/99"));
    // Empty account boxes: every account.
    const QStringList accounts = cap.last().doc.texts(S("txt會計科目"));
    EXPECT_TRUE(accounts.contains(S("1101")) && accounts.contains(S("4101"))) << accounts.join(S(",")).toStdString();
}

TEST_F(LedgerDialogTest, EnterOnAnAccountNamesItOrLooksItUp)
{
    open<frm明細分類帳>();
    ui::retype(box("txt科目代號(0)"), S("1101"));
    ui::key(box("txt科目代號(0)"), Qt::Key_Return);
    EXPECT_EQ(ui::find<QLabel>(window, S("lbl科目(0)"))->text(), S("現金"));
    EXPECT_EQ(QApplication::focusWidget(), box("txt科目代號(1)"));
    // Typing clears the name at once.
    ui::type(box("txt科目代號(0)"), S("2"));
    EXPECT_TRUE(ui::find<QLabel>(window, S("lbl科目(0)"))->text().isEmpty());

    // No such account: the lookup searches for the text; a pick fills code and name.
    ui::retype(box("txt科目代號(1)"), S("41"));
    QString searched;
    ui::whenModal([&](QWidget* w) {
        searched = test::lookupKey(w);
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        list->setRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ui::key(box("txt科目代號(1)"), Qt::Key_Return);
    EXPECT_EQ(searched, S("41"));
    EXPECT_EQ(box("txt科目代號(1)")->text(), S("4101"));
    EXPECT_EQ(ui::find<QLabel>(window, S("lbl科目(1)"))->text(), S("銷貨收入"));
    // Esc in the lookup empties box and name.
    ui::retype(box("txt科目代號(1)"), S("99"));
    ui::whenModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    ui::key(box("txt科目代號(1)"), Qt::Key_Return);
    EXPECT_TRUE(box("txt科目代號(1)")->text().isEmpty());
    EXPECT_TRUE(ui::find<QLabel>(window, S("lbl科目(1)"))->text().isEmpty());
    // The lookup button with Esc keeps the box.
    ui::retype(box("txt科目代號(1)"), S("4101"));
    ui::whenModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    ui::click(ui::find<QPushButton>(window, S("scmd科目代號(1)")));
    EXPECT_EQ(box("txt科目代號(1)")->text(), S("4101"));
}

TEST_F(LedgerDialogTest, TheJournalPrintsEachVouchersHeadOnItsFirstEntry)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1201", 1000, "4101", 1000}, {"5101", 600, "2101", 600}});
    cash(c(), entries, true, S("09911050001"), S("0991105"), {{"4101", 300}});
    cash(c(), entries, false, S("09911050001"), S("0991105"), {{"6101", 200}});
    transfer(c(), entries, S("09912010001"), S("0991201"), {{"1101", 5, "4101", 5}});
    open<frm普通日記帳>();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt普通日記帳"));
    // Three vouchers of one number on one day, each with its head: receipt, payment, transfer.
    EXPECT_EQ(doc.texts(S("txt傳票號碼")), QStringList({S("09911050001"), S("09911050001"), S("09911050001")}));
    EXPECT_EQ(doc.texts(S("txt類別")), QStringList({S("現收"), S("現支"), S("轉帳")}));
    EXPECT_EQ(doc.texts(S("txt會計科目")),
              QStringList({S("1101"), S("4101"), S("6101"), S("1101"), S("1201"), S("4101"), S("5101"), S("2101")}));
    EXPECT_EQ(doc.texts(S("txt借方金額合計")).value(0), S("2,100"));
    EXPECT_EQ(doc.texts(S("txt貸方金額合計")).value(0), S("2,100"));
    // Four vouchers' rules... three in the range.
    EXPECT_EQ(int(doc.pages[0].find(S("Line3")).size()), 3);
}

TEST_F(LedgerDialogTest, AWorkTableThatCannotBeBuiltStopsThePrintInsteadOfPrintingTheLastFigures)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1101", 100, "4101", 100}});
    open<frm試算表>();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    // The work table still holds this workstation's figures when the next build fails.
    c().exec(S("ALTER TABLE 轉帳傳票作業明細 RENAME TO 轉帳傳票作業明細_x"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(cap.count(), 1);
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastTitle(), S("處理資料錯誤"));
}

TEST_F(LedgerDialogTest, StatementDialogsCheckTheirMonthsAndFindNothingOutsideTheirClasses)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1101", 100, "3101", 100}});
    open<frm損益表>();
    EXPECT_EQ(box("txt年月")->text(), S("09911"));
    EXPECT_EQ(box("txt年月1")->text(), S("09911"));
    ReportCapture cap;
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"09913", "09911", "「年月」輸入錯誤!"}, {"09911", "0990", "「年月」輸入錯誤!"},
                 {"09911", "09900", "「年月」輸入錯誤!"}, {"9911", "9911", "查無任何資料!"}, {"09911", "", "查無任何資料!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "-" + k.to);
        box("txt年月")->setText(S(k.from));
        box("txt年月1")->setText(S(k.to));
        rec.clear();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(rec.lastText(), S(k.message));
    }
    EXPECT_EQ(box("txt年月")->text(), S("09911"));
    EXPECT_TRUE(cap.empty());
    // The balance sheet opens on January to this month and finds the capital.
    open<frm資產負債表>();
    EXPECT_EQ(box("txt年月")->text(), S("09901"));
    EXPECT_EQ(box("txt年月1")->text(), S("09911"));
    auto* compact = ui::find<QCheckBox>(window, S("chk間距"));
    EXPECT_FALSE(compact->isVisible());
    ui::clickBox(ui::find<QCheckBox>(window, S("chk選")));
    EXPECT_TRUE(compact->isVisible());
    ui::clickBox(compact);
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt資產負債表_報告式1"));
    EXPECT_EQ(cap.last().doc.texts(S("txt資產總額")).value(0), S("100"));
    EXPECT_EQ(cap.last().doc.texts(S("txt年月1")).value(0), S("99/01"));
}


// An account whose postings cancel out over the period (10.1 and 20.2 against 30.3, which miss each
// other by a hair in binary) is in no schedule: the expense under the income statement, the cash
// under the balance sheet.
TEST_F(LedgerDialogTest, AnAccountWhosePostingsCancelOutIsInNoSchedule)
{
    transfer(c(), entries, S("09911050001"), S("0991105"),
             {{"6101", 10.1, "1101", 10.1}, {"6101", 20.2, "1101", 20.2}, {"1101", 30.3, "6101", 30.3}, {"1201", 100, "4101", 100}});
    const StatementPeriod p{S("09911"), S("09911")};
    EXPECT_TRUE(IncomeSchedule(c(), S("61"), p, true).empty());
    QStringList assets;
    for (const ScheduleLine& l : BalanceSchedule(c(), QLatin1Char('1'), p)) assets << l.code;
    EXPECT_EQ(assets, QStringList{S("1201")});
    open<frm損益表>();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt金額")), QStringList{S("100")});
}

// The schedules' account lines follow each other at their pitch, 407 twips in the normal income
// statement and 332 in the compact one, their fields 360 and 320 high.
TEST_F(LedgerDialogTest, ScheduleLinesKeepTheirPitchAndFieldHeightInEachForm)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"6101", 500, "1101", 500}, {"6102", 70, "1101", 70}});
    const StatementPeriod p{S("09911"), S("09911")};
    const struct {
        bool compact;
        double pitch, field;
    } forms[] = {{false, 407, 360}, {true, 332, 320}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.compact ? "compact" : "normal");
        const report::Document doc = form.compact ? rpt損益表1(p, true).run() : rpt損益表(p, true).run();
        std::vector<QRectF> lines;
        for (const report::Page& page : doc.pages)
            for (const report::Item* item : page.find(S("txt金額"))) lines.push_back(item->rect);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[1].top() - lines[0].top(), form.pitch);
        for (const QRectF& r : lines) EXPECT_DOUBLE_EQ(r.height(), form.field);
    }
}

TEST_F(LedgerDialogTest, ReturnsPrintNegativeUnderTheClassSignAndPositiveOnTheirOwnSide)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1201", 8000, "4101", 8000}, {"4102", 5000, "1201", 5000}});
    const StatementPeriod p{S("09911"), S("09911")};
    const struct {
        bool classSign;
        double returns;
    } cases[] = {{true, -5000}, {false, 5000}};
    for (const auto& k : cases) {
        const std::vector<ScheduleLine> lines = IncomeSchedule(c(), S("41"), p, k.classSign);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].code, S("4101"));
        EXPECT_DOUBLE_EQ(lines[0].amount, 8000);
        EXPECT_EQ(lines[1].code, S("4102"));
        EXPECT_DOUBLE_EQ(lines[1].amount, k.returns);
    }
    // The class total is the same either way.
    EXPECT_DOUBLE_EQ(ComputeIncomeStatement(c(), p).revenue, 3000);
    // An account without a name in the chart, which its entries name two ways: a line for each
    // name, by the names.
    {
        c().exec(S("UPDATE 會計科目資料 SET 科目名稱 = NULL WHERE 會計科目 = '4101'"));
        transfer(c(), entries, S("09911060001"), S("0991106"), {{"1201", 300, "4101", 300}});
        c().exec(S("UPDATE 轉帳傳票作業明細 SET 貸方科目 = '乙銷貨' WHERE ID = '09911060001'"));
        c().exec(S("UPDATE 轉帳傳票作業明細 SET 貸方科目 = '甲銷貨' WHERE ID = '09911050001' AND 貸方代號 = '4101'"));
        QStringList names;
        for (const ScheduleLine& l : IncomeSchedule(c(), S("41"), p, true)) names << l.code + S("|") + l.name;
        EXPECT_EQ(names, (QStringList{S("4101|乙銷貨"), S("4101|甲銷貨"), S("4102|銷貨退回")}));
        c().exec(S("DELETE FROM 轉帳傳票作業明細 WHERE ID = '09911060001'"));
        c().exec(S("DELETE FROM 轉帳傳票作業 WHERE ID = '09911060001'"));
        c().exec(S("UPDATE 會計科目資料 SET 科目名稱 = '銷貨收入' WHERE 會計科目 = '4101'"));
    }
    open<frm損益表>();
    ui::clickBox(ui::find<QCheckBox>(window, S("chk選")));
    ui::clickBox(ui::find<QCheckBox>(window, S("chk折讓")));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt金額")), QStringList({S("8,000"), S("5,000")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt營業收入")).value(0), S("3,000"));
}

// An older chart: 4101 under a class no statement reads, 5201 missing. Both dialogs name them,
// whether their statement then finds something to print or not; an ordinary account under such a
// class (6101), a fixed one without entries (4102) and one outside the period (5202) are not named.
TEST_F(LedgerDialogTest, StatementDialogsNameTheFixedAccountsTheirStatementsLeaveOut)
{
    transfer(c(), entries, S("09911050001"), S("0991105"),
             {{"1201", 8000, "4101", 8000}, {"5201", 3000, "2101", 3000}, {"6101", 500, "1101", 500}});
    transfer(c(), entries, S("09910050001"), S("0991005"), {{"2101", 100, "5202", 100}});
    c().exec(S("UPDATE 會計科目資料 SET 分類代號 = '40' WHERE 會計科目 = '4101'"));
    c().exec(S("UPDATE 會計科目資料 SET 分類代號 = '9' WHERE 會計科目 IN ('6101', '4102')"));
    const QString named = S("下列固定科目的本期金額未列入損益表及資產負債表:\n"
                            "4101 銷貨收入: 科目分類「40」不是報表讀取的分類\n"
                            "5201: 會計科目資料中沒有此科目\n"
                            "請以資料匯入的「會計科目」重設會計科目, 或洽系統管理者更正。");
    const struct {
        bool income;
        QStringList messages;
        int printed;
    } cases[] = {
        // Nothing of the income classes is left: the warning, then nothing to print.
        {true, {named, S("查無任何資料!")}, 0},
        {false, {named}, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.income ? "income statement" : "balance sheet");
        if (k.income) open<frm損益表>();
        else open<frm資產負債表>();
        box("txt年月")->setText(S("09911"));
        box("txt年月1")->setText(S("09911"));
        ReportCapture cap;
        rec.clear();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(rec.texts(), k.messages);
        EXPECT_EQ(cap.count(), k.printed);
    }
    // Each period names its own: October holds 5202's entry alone, December nothing.
    const std::vector<UncountedAccount> october = UncountedFixedAccounts(c(), {S("09910"), S("09910")});
    ASSERT_EQ(october.size(), 1u);
    EXPECT_EQ(october[0].code, S("5202"));
    EXPECT_FALSE(october[0].charted);
    EXPECT_TRUE(UncountedFixedAccounts(c(), {S("09912"), S("09912")}).empty());
}

TEST_F(LedgerDialogTest, TheMonthBeforeCrossesTheYear)
{
    const struct {
        const char* month;
        const char* before;
    } cases[] = {{"10001", "09912"}, {"09905", "09904"}, {"09912", "09911"}, {"10010", "10009"}};
    for (const auto& k : cases) EXPECT_EQ(MonthBefore(S(k.month)), S(k.before)) << k.month;
}

} // namespace

} // namespace ledger_dialog_test

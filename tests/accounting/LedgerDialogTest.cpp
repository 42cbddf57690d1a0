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
#include "accounting/frm現金帳.h"
#include "accounting/frm總分類帳.h"
#include "accounting/rpt現金帳.h"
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

// The date caption stands beside its box in the dialogs with and without the account range.
TEST_F(LedgerDialogTest, TheDateCaptionStandsBesideItsBox)
{
    const auto check = [&] {
        QLabel* caption = nullptr;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == S("傳票日期:")) caption = l;
        ASSERT_TRUE(caption);
        const int end = caption->mapTo(window, QPoint(0, 0)).x() + caption->fontMetrics().horizontalAdvance(caption->text());
        EXPECT_LE(box("txt傳票日期(0)")->mapTo(window, QPoint(0, 0)).x() - end, 16);
    };
    {
        SCOPED_TRACE("journal");
        open<frm普通日記帳>();
        check();
        closeWindow();
    }
    {
        SCOPED_TRACE("subsidiary ledger");
        open<frm明細分類帳>();
        check();
    }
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
    searched = S("unset");
    ui::whenModal([&](QWidget* w) {
        searched = test::lookupKey(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ui::click(ui::find<QPushButton>(window, S("scmd科目代號(1)")));
    EXPECT_EQ(searched, QString());
    EXPECT_EQ(box("txt科目代號(1)")->text(), S("4101"));
}

// The date boxes open with the first one's text selected and take digits and "-" only; a month
// of five characters passes and bounds the range as typed, so that the month's first day is in it;
// an end before the start finds no entry, where the general ledger and the trial balance still
// list the accounts by their openings; a print run twice gives the same pages; Esc in a box
// closes the dialog.
TEST_F(LedgerDialogTest, TheDateBoxesTakeWhatTheCheckPassesAndTheRangeIsAsTyped)
{
    transfer(c(), entries, S("09910310001"), S("0991031"), {{"1101", 7, "4101", 7}});
    transfer(c(), entries, S("09911010001"), S("0991101"), {{"1101", 100, "4101", 100}});
    open<frm普通日記帳>();
    EXPECT_EQ(box("txt傳票日期(0)")->selectedText(), S("0991101"));
    ui::retype(box("txt傳票日期(0)"), S("09-11xy"));
    EXPECT_EQ(box("txt傳票日期(0)")->text(), S("09-11"));
    ReportCapture cap;
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("「傳票日期」日期輸入錯誤!")});
    EXPECT_TRUE(cap.empty());
    ui::retype(box("txt傳票日期(0)"), S("09911"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(box("txt傳票日期(0)")->text(), S("09911"));
    EXPECT_EQ(cap.last().doc.texts(S("txt傳票號碼")), QStringList{S("09911010001")});
    // Run again, the same pages.
    const report::Document first = cap.last().doc;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt會計科目")), first.texts(S("txt會計科目")));
    EXPECT_EQ(cap.last().doc.pageCount(), first.pageCount());

    // The end before the start.
    const struct {
        std::function<QWidget*()> open;
        bool lists;
    } dialogs[] = {{[&] { return open<frm普通日記帳>(); }, false}, {[&] { return open<frm明細分類帳>(); }, false},
                   {[&] { return open<frm現金帳>(); }, false}, {[&] { return open<frm總分類帳>(); }, true},
                   {[&] { return open<frm試算表>(); }, true}};
    for (const auto& d : dialogs) {
        d.open();
        SCOPED_TRACE(window->objectName().toStdString());
        box("txt傳票日期(0)")->setText(S("0991130"));
        box("txt傳票日期(1)")->setText(S("0991102"));
        rec.clear();
        const int before = cap.count();
        ui::click(button("ssc預覽列印"));
        if (!d.lists) {
            EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
            EXPECT_EQ(cap.count(), before);
        } else {
            ASSERT_EQ(cap.count(), before + 1) << rec.lastText().toStdString();
            EXPECT_TRUE(cap.last().doc.texts(S("txt會計科目")).contains(S("1101")));
        }
    }

    // From 4 with no end: every account from 4 upward.
    QPointer<QWidget> dialog = open<frm試算表>();
    box("txt科目代號(0)")->setText(S("4"));
    ui::click(button("ssc預覽列印"));
    ASSERT_FALSE(cap.last().doc.texts(S("txt會計科目")).isEmpty());
    for (const QString& a : cap.last().doc.texts(S("txt會計科目"))) EXPECT_GE(a, S("4"));
    EXPECT_TRUE(cap.last().doc.texts(S("txt會計科目")).contains(S("4101")));

    // Esc with the focus in a box.
    ui::focus(box("txt傳票日期(1)"));
    QTest::keyClick(box("txt傳票日期(1)"), Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

// The subsidiary ledger's entries: a cash entry shows its description on either side, a transfer
// entry with only a credit its credit description, one without an amount above 0 the choice of the
// row before it (on the print's first row neither); a credit-side account debited past its credits
// runs below nothing; entries of nothing on both sides are not printed, and a range of nothing but
// them finds nothing; an open end is printed as 999/99/99.
TEST_F(LedgerDialogTest, TheSubsidiaryLedgerShowsEachEntrysDescriptionAndSignedBalance)
{
    transfer(c(), entries, S("09911010001"), S("0991101"), {{"1101", -3, "", 0}});
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1201", 100, "4101", 100}});
    transfer(c(), entries, S("09911060001"), S("0991106"), {{"", 0, "2101", 50}});
    transfer(c(), entries, S("09911070001"), S("0991107"), {{"2101", -5, "", 0}});
    transfer(c(), entries, S("09911080001"), S("0991108"), {{"2101", 200, "", 0}, {"1501", 0, "1501", 0}});
    cash(c(), entries, true, S("09911090001"), S("0991109"), {{"4101", 30}});
    open<frm明細分類帳>();
    box("txt傳票日期(1)")->clear();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    const struct {
        const char* account;
        int debitNotes, creditNotes;
        QStringList balances;
    } pages[] = {{"1101", 1, 0, {S("-3"), S("27")}},
                 {"1201", 1, 0, {S("100")}},
                 {"2101", 1, 2, {S("50"), S("55"), S("-145")}},
                 {"4101", 1, 1, {S("100"), S("130")}}};
    ASSERT_EQ(doc.pageCount(), 4);
    for (int p = 0; p < 4; ++p) {
        const report::Page& page = doc.pages[size_t(p)];
        SCOPED_TRACE(pages[p].account);
        EXPECT_EQ(page.text(S("txt日期_末")), S("999/99/99"));
        EXPECT_EQ(page.texts(S("txt說明")).size(), pages[p].debitNotes);
        EXPECT_EQ(page.texts(S("txt貸方說明")).size(), pages[p].creditNotes);
        EXPECT_EQ(page.texts(S("txt餘額")), pages[p].balances);
    }
    EXPECT_EQ(doc.pages[0].texts(S("txt說明")), QStringList{S("現金說明")});
    EXPECT_EQ(doc.pages[3].texts(S("txt說明")), QStringList{S("現金說明")});
    EXPECT_EQ(doc.pages[2].text(S("txt餘額1")), S("-145"));

    box("txt科目代號(0)")->setText(S("1501"));
    box("txt科目代號(1)")->setText(S("1501"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(cap.count(), 1);
}

// The voucher dates as typed (keys, then Tab), previewed on the ledgers, the trial balance, the
// journal and the cash book: each account's opening, its entries' running balances or its period's figures, the journal's
// vouchers, and the heading's ends; open ends, a start after the end, a year end, one day, a year-99
// date beside a 100+ one, a month as the start. A balance-sheet account opens on every earlier entry,
// an income account on its start's year only.
TEST_F(LedgerDialogTest, TheTypedDateRangeOpensAndListsEachAccount)
{
    for (const auto& [date, amount] : std::vector<std::pair<const char*, double>>{
             {"0991231", 100}, {"1000105", 50}, {"1131225", 10}, {"1140105", 1}})
        transfer(c(), entries, S(date) + S("0001"), S(date), {{"1101", amount, "4101", amount}});
    const struct {
        const char *from, *to;
        const char* trial;        // per account: opening, period and closing debit and credit
        const char* subsidiary;   // per account by name: opening, then the running balances; empty: nothing to print
        const char* general;      // per account: opening, debits, credits, closing
        const char* journal;      // the vouchers
        const char* cash;         // 1101's opening, then its running balances
        const char *shownFrom, *shownTo;
    } ranges[] = {
        {"1131225", "", "1101 150 0 11 0 161 0 / 4101 0 150 0 11 0 161",
         "現金 150 160,161 / 銷貨收入 0 10,11", "1101 150 11 0 161 / 4101 0 0 11 11", "11312250001,11401050001",
         "150 160,161", "113/12/25", "999/99/99"},
        {"", "1000105", "1101 0 0 150 0 150 0 / 4101 0 0 0 150 0 150",
         "現金 0 100,150 / 銷貨收入 0 100,150", "1101 0 150 0 150 / 4101 0 0 150 150", "09912310001,10001050001",
         "0 100,150", "", "100/01/05"},
        {"", "", "1101 0 0 161 0 161 0 / 4101 0 0 0 161 0 161",
         "現金 0 100,150,160,161 / 銷貨收入 0 100,150,160,161", "1101 0 161 0 161 / 4101 0 0 161 161",
         "09912310001,10001050001,11312250001,11401050001", "0 100,150,160,161", "", "999/99/99"},
        {"1140106", "1131225", "1101 161 0 0 0 161 0 / 4101 0 161 0 0 0 161",
         "", "1101 161 0 0 161 / 4101 1 0 0 1", "", "", "114/01/06", "113/12/25"},
        {"1131225", "1140105", "1101 150 0 11 0 161 0 / 4101 0 150 0 11 0 161",
         "現金 150 160,161 / 銷貨收入 0 10,11", "1101 150 11 0 161 / 4101 0 0 11 11", "11312250001,11401050001",
         "150 160,161", "113/12/25", "114/01/05"},
        {"1000105", "1000105", "1101 100 0 50 0 150 0 / 4101 0 100 0 50 0 150",
         "現金 100 150 / 銷貨收入 0 50", "1101 100 50 0 150 / 4101 0 0 50 50", "10001050001", "100 150",
         "100/01/05", "100/01/05"},
        {"991231", "1000105", "1101 0 0 150 0 150 0 / 4101 0 0 0 150 0 150",
         "現金 0 100,150 / 銷貨收入 0 100,150", "1101 0 150 0 150 / 4101 0 0 150 150", "09912310001,10001050001",
         "0 100,150", "99/12/31", "100/01/05"},
        {"11401", "1140131", "1101 160 0 1 0 161 0 / 4101 0 160 0 1 0 161",
         "現金 160 161 / 銷貨收入 0 1", "1101 160 1 0 161 / 4101 0 0 1 1", "11401050001", "160 161", "1/14/01",
         "114/01/31"},
    };
    const auto typeRange = [this](const char* from, const char* to) {
        ui::retype(box("txt傳票日期(0)"), S(from));
        ui::key(box("txt傳票日期(0)"), Qt::Key_Tab);
        ui::retype(box("txt傳票日期(1)"), S(to));
        ui::key(box("txt傳票日期(1)"), Qt::Key_Tab);
        box("txt科目代號(0)")->setText(S("1101"));
        box("txt科目代號(1)")->setText(S("4101"));
    };
    ReportCapture cap;
    enum Book { Subsidiary, General, Journal, Cash, Trial };
    for (const Book book : {Subsidiary, General, Journal, Cash, Trial}) {
        const bool general = book == General;
        if (book == General) open<frm總分類帳>();
        if (book == Subsidiary) open<frm明細分類帳>();
        if (book == Journal) open<frm普通日記帳>();
        if (book == Cash) open<frm現金帳>();
        if (book == Trial) open<frm試算表>();
        for (const auto& r : ranges) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + r.from + "～" + r.to);
            if (book == Journal || book == Cash) {
                ui::retype(box("txt傳票日期(0)"), S(r.from));
                ui::key(box("txt傳票日期(0)"), Qt::Key_Tab);
                ui::retype(box("txt傳票日期(1)"), S(r.to));
                ui::key(box("txt傳票日期(1)"), Qt::Key_Tab);
            } else {
                typeRange(r.from, r.to);
            }
            cap.clear();
            rec.clear();
            ui::click(button("ssc預覽列印"));
            const QString expected = S(book == General      ? r.general
                                       : book == Subsidiary ? r.subsidiary
                                       : book == Journal    ? r.journal
                                       : book == Cash       ? r.cash
                                                            : r.trial);
            if (expected.isEmpty()) {
                EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
                EXPECT_TRUE(cap.empty());
                continue;
            }
            EXPECT_EQ(rec.texts(), QStringList());
            ASSERT_EQ(cap.count(), 1);
            const report::Document& doc = cap.last().doc;
            QStringList accounts;
            if (book == Trial) {
                const QStringList codes = doc.texts(S("txt會計科目"));
                for (int i = 0; i < codes.size(); ++i) {
                    QStringList line{codes[i]};
                    for (const char* f : {"txt期初借方", "txt期初貸方", "txt本期借方", "txt本期貸方", "txt期末借方", "txt期末貸方"})
                        line << doc.texts(S(f)).value(i);
                    accounts << line.join(S(" "));
                }
            } else if (book == Journal) {
                accounts << doc.texts(S("txt傳票號碼")).join(S(","));
            } else if (book == Cash) {
                accounts << doc.texts(S("txt期初餘額")).join(S(",")) + S(" ") + doc.texts(S("txt餘額")).join(S(","));
            } else if (general) {
                const QStringList codes = doc.texts(S("txt會計科目"));
                for (int i = 0; i < codes.size(); ++i)
                    accounts << codes[i] + S(" ") + doc.texts(S("txt期初餘額")).value(i) + S(" ") + doc.texts(S("txt借方金額")).value(i) +
                                    S(" ") + doc.texts(S("txt貸方金額")).value(i) + S(" ") + doc.texts(S("txt餘額")).value(i);
            } else {
                for (const report::Page& page : doc.pages)
                    accounts << page.text(S("txt科目名稱")) + S(" ") + page.text(S("txt期初餘額")) + S(" ") + page.texts(S("txt餘額")).join(S(","));
            }
            EXPECT_EQ(accounts.join(S(" / ")), expected);
            EXPECT_EQ((QStringList{doc.pages[0].text(S("txt日期_起")), doc.pages[0].text(S("txt日期_末"))}),
                      (QStringList{S(r.shownFrom), S(r.shownTo)}));
        }
    }
}

// The account range takes both its ends and nothing beside them, compared as text: an empty start
// is the lowest code, an empty end every code after the start, a start alone one account.
TEST_F(LedgerDialogTest, TheAccountRangeTakesBothEndsAndAnEmptyEndReachesTheLastAccount)
{
    transfer(c(), entries, S("09911050001"), S("0991105"),
             {{"1101", 10, "4101", 10}, {"1201", 20, "2101", 20}, {"1501", 30, "3101", 30}, {"6101", 40, "1101", 40}});
    const struct {
        const char *from, *to;
        QStringList accounts;
    } ranges[] = {
        {"1201", "2101", {S("1201"), S("1501"), S("2101")}},
        {"2", "", {S("2101"), S("3101"), S("4101"), S("6101")}},
        {"1101", "1101", {S("1101")}},
        {"", "1201", {S("1101"), S("1201")}},
        {"11011", "1200", {}},
        {"6102", "", {}},
    };
    QMap<QString, QString> names;
    for (const books::Account& a : books::chart()) names[S(a.code)] = S(a.name);
    ReportCapture cap;
    for (int book = 0; book < 3; ++book) {
        if (book == 0) open<frm總分類帳>();
        if (book == 1) open<frm試算表>();
        if (book == 2) open<frm明細分類帳>();
        for (const auto& r : ranges) {
            SCOPED_TRACE(window->objectName().toStdString() + " " + r.from + "～" + r.to);
            box("txt傳票日期(0)")->setText(S("0991101"));
            box("txt傳票日期(1)")->setText(S("0991130"));
            box("txt科目代號(0)")->setText(S(r.from));
            box("txt科目代號(1)")->setText(S(r.to));
            cap.clear();
            rec.clear();
            ui::click(button("ssc預覽列印"));
            if (r.accounts.isEmpty()) {
                EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
                EXPECT_TRUE(cap.empty());
                continue;
            }
            ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
            const report::Document& doc = cap.last().doc;
            QStringList shown, expected;
            if (book == 2) {
                for (const report::Page& page : doc.pages) shown << page.text(S("txt科目名稱"));
                for (const QString& a : r.accounts) expected << names.value(a);
            } else {
                shown = doc.texts(S("txt會計科目"));
                expected = r.accounts;
            }
            EXPECT_EQ(shown, expected);
        }
        closeWindow();
    }
}

// An account whose entries run over a page heads every page; the opening line stands on its first
// page only and the balance runs on.
TEST_F(LedgerDialogTest, AnAccountOverSeveralPagesHeadsEachAndRunsItsBalanceOn)
{
    transfer(c(), entries, S("09910010001"), S("0991001"), {{"1501", 1000, "3101", 1000}});
    std::vector<books::TransferLine> lines(80, {"1501", 1, "3101", 1});
    transfer(c(), entries, S("09911050001"), S("0991105"), lines);
    open<frm明細分類帳>();
    box("txt科目代號(0)")->setText(S("1501"));
    box("txt科目代號(1)")->setText(S("1501"));
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    ASSERT_GE(doc.pageCount(), 2);
    QStringList balances;
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("txt科目名稱")), S("運輸設備"));
        EXPECT_EQ(page.find(S("txt期初餘額")).size(), page.number == 1 ? 1u : 0u);
        balances << page.texts(S("txt餘額"));
    }
    ASSERT_EQ(balances.size(), 80);
    EXPECT_EQ(balances.front(), S("1,001"));
    EXPECT_EQ(balances.back(), S("1,080"));
    EXPECT_EQ(doc.pages.back().text(S("txt餘額1")), S("1,080"));
}

// The general ledger's lines: a balance-sheet account opens with every earlier year, an income
// account with its year up to the day before the start (the start and end days are the period's),
// a debit-normal account debited 1,000 and credited 300 opens at 700 and one missing from the chart
// at -700; the total line counts the openings debit-positive; amounts show their decimals, an
// empty one 0; an entry without an account is listed nowhere.
TEST_F(LedgerDialogTest, TheGeneralLedgerOpensEachAccountByItsWindowAndTotalsDebitPositive)
{
    transfer(c(), entries, S("09812310001"), S("0981231"), {{"1201", 1000, "3101", 1000}, {"3101", 800, "2101", 800}});
    transfer(c(), entries, S("09910150001"), S("0991015"), {{"3101", 300, "1201", 300}, {"2101", 300, "3101", 300}});
    transfer(c(), entries, S("09910010001"), S("0991001"), {{"9901", 1000, "3101", 1000}, {"3101", 300, "9901", 300}});
    transfer(c(), entries, S("09911010001"), S("0991101"), {{"1201", 100, "3101", 100}});
    transfer(c(), entries, S("09911300001"), S("0991130"), {{"3101", 50, "2101", 50}});
    transfer(c(), entries, S("09911150001"), S("0991115"), {{"1501", 1234.5, "3101", 1234.5}});
    books::insert(c(), "轉帳傳票作業明細", {{"ID", S("09911150001")}, {"NO", 2}, {"借方代號", S("")}, {"借方金額", 999}});
    for (const auto& [date, amount] : std::vector<std::pair<const char*, double>>{
             {"0981215", 10}, {"0990101", 1}, {"0990314", 5}, {"0990315", 7}, {"0991010", 20}})
        transfer(c(), entries, S(date) + S("0001"), S(date), {{"3101", amount, "4101", amount}});
    open<frm總分類帳>();
    ReportCapture cap;
    const auto print = [&](const char* from, const char* to, const char* a1, const char* a2) {
        box("txt傳票日期(0)")->setText(S(from));
        box("txt傳票日期(1)")->setText(S(to));
        box("txt科目代號(0)")->setText(S(a1));
        box("txt科目代號(1)")->setText(S(a2));
        const int before = cap.count();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(cap.count(), before + 1) << rec.lastText().toStdString();
        return cap.empty() ? report::Document{} : cap.last().doc;
    };
    const auto lines = [](const report::Document& doc) {
        QStringList out;
        const QStringList codes = doc.texts(S("txt會計科目"));
        for (int i = 0; i < codes.size(); ++i)
            out << codes[i] + S(" ") + doc.texts(S("txt期初餘額")).value(i) + S(" ") + doc.texts(S("txt借方金額")).value(i) + S(" ") +
                       doc.texts(S("txt貸方金額")).value(i) + S(" ") + doc.texts(S("txt餘額")).value(i);
        return out;
    };
    const auto totals = [](const report::Document& doc) {
        QStringList out;
        for (const char* f : {"txt筆數", "txt期初餘額合計", "txt借方金額合計", "txt貸方金額合計", "txt餘額合計"}) out << doc.texts(S(f)).value(0);
        return out;
    };
    report::Document doc = print("0991101", "0991130", "1201", "2101");
    EXPECT_EQ(lines(doc), (QStringList{S("1201 700 100 0 800"), S("1501 0 1,234.5 0 1,234.5"), S("2101 500 0 50 550")}));
    EXPECT_EQ(totals(doc), (QStringList{S("3"), S("200"), S("1,334.5"), S("50"), S("1,484.5")}));
    doc = print("0991101", "0991130", "9901", "");
    EXPECT_EQ(lines(doc), QStringList{S("9901 -700 0 0 -700")});
    doc = print("0990315", "", "4101", "4101");
    EXPECT_EQ(lines(doc), QStringList{S("4101 6 0 27 33")});
    doc = print("0990101", "0991231", "4101", "4101");
    EXPECT_EQ(lines(doc), QStringList{S("4101 0 0 33 33")});
    doc = print("0991101", "0991130", "", "");
    EXPECT_FALSE(doc.texts(S("txt會計科目")).contains(QString()));
    EXPECT_EQ(doc.texts(S("txt筆數")).value(0), QString::number(doc.texts(S("txt會計科目")).size()));
    EXPECT_EQ(doc.texts(S("txt借方金額合計")).value(0), S("1,384.5"));   // the line without an account left out
}

// The trial balance's edges: the day before the start opens, the first and last days are the
// period's, the day after counts nowhere; 3213 is never listed, alone it finds nothing; an empty
// start opens nothing and heads the page with no start; figures show their decimals; a second
// print is the first again.
TEST_F(LedgerDialogTest, TheTrialBalanceCountsEachEntryByItsDayAndLeavesOut3213)
{
    transfer(c(), entries, S("09910310001"), S("0991031"), {{"1201", 12345, "4101", 12345}});
    transfer(c(), entries, S("09911010001"), S("0991101"), {{"1201", 1234.5, "3213", 1234.5}});
    transfer(c(), entries, S("09911300001"), S("0991130"), {{"5101", 10, "1201", 10}});
    transfer(c(), entries, S("09912010001"), S("0991201"), {{"5101", 99, "1201", 99}});
    open<frm試算表>();
    ReportCapture cap;
    const auto lines = [](const report::Document& doc) {
        QStringList out;
        const QStringList codes = doc.texts(S("txt會計科目"));
        for (int i = 0; i < codes.size(); ++i) {
            QStringList line{codes[i]};
            for (const char* f : {"txt期初借方", "txt期初貸方", "txt本期借方", "txt本期貸方", "txt期末借方", "txt期末貸方"})
                line << doc.texts(S(f)).value(i);
            out << line.join(S(" "));
        }
        return out;
    };
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const QStringList first = lines(cap.last().doc);
    EXPECT_EQ(first, (QStringList{S("1201 12,345 0 1,234.5 10 13,569.5 0"), S("4101 0 12,345 0 0 0 12,345"),
                                  S("5101 0 0 10 0 10 0")}));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(lines(cap.last().doc), first);

    box("txt傳票日期(0)")->clear();
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 3);
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt日期_起")), QString());
    for (const QString& l : lines(cap.last().doc)) EXPECT_TRUE(l.section(S(" "), 1, 2) == S("0 0")) << l.toStdString();

    box("txt科目代號(0)")->setText(S("3213"));
    box("txt科目代號(1)")->setText(S("3213"));
    rec.clear();
    ui::click(button("ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(cap.count(), 3);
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

// A voucher continued over a page break shows no head on the new page; an amount of 0 on either
// side prints blank, and the totals cover every page.
TEST_F(LedgerDialogTest, TheJournalHeadsAVoucherOnceAcrossPagesAndBlanksItsZeroSides)
{
    std::vector<books::TransferLine> lines(40, {"1201", 5000, "", 0});
    lines.push_back({"", 0, "4101", 200000});
    transfer(c(), entries, S("09911050001"), S("0991105"), lines);
    transfer(c(), entries, S("09911060001"), S("0991106"), {{"1201", 0, "4101", 5000}});
    open<frm普通日記帳>();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts(S("txt傳票號碼")), QStringList{S("09911050001")});
    const report::Page& last = doc.pages.back();
    EXPECT_EQ(last.texts(S("txt傳票號碼")), QStringList{S("09911060001")});
    EXPECT_EQ(last.texts(S("txt類別")).size(), 1);
    // The last voucher: a debit of 0 and a credit of 5,000. Each of the 43 entries prints one side.
    EXPECT_EQ(doc.texts(S("txt借方金額")), QStringList(40, S("5,000")));
    EXPECT_EQ(doc.texts(S("txt貸方金額")), (QStringList{S("200,000"), S("5,000")}));
    EXPECT_EQ(doc.texts(S("txt會計科目")).size(), 43);
    EXPECT_EQ(doc.texts(S("txt借方金額合計")), QStringList{S("200,000")});
    EXPECT_EQ(doc.texts(S("txt貸方金額合計")), QStringList{S("205,000")});
}

// The cash book with an open start: every cash entry up to the end, opening at 0; an entry of 0
// on both sides is not printed. The counter-account cash book shows cash received in the debit
// column and paid in the credit column, opens at 0 with nothing before, and numbers its later
// pages without the opening line.
TEST_F(LedgerDialogTest, TheCashBooksOpenAtNothingBeforeTheirFirstEntry)
{
    cash(c(), entries, true, S("R0001"), S("0981105"), {{"4101", 500}});
    cash(c(), entries, false, S("P0001"), S("0991105"), {{"6101", 300}});
    transfer(c(), entries, S("09911060001"), S("0991106"), {{"1101", 0, "4101", 0}});
    open<frm現金帳>();
    box("txt傳票日期(0)")->clear();
    ReportCapture cap;
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt期初餘額")), QStringList{S("0")});
    EXPECT_EQ(cap.last().doc.texts(S("txt傳票號碼")), (QStringList{S("R0001"), S("P0001")}));
    EXPECT_EQ(cap.last().doc.texts(S("txt餘額")), (QStringList{S("500"), S("200")}));
    EXPECT_EQ(cap.last().doc.pages[0].text(S("txt日期_起")), QString());

    for (int i = 1; i <= 40; ++i) cash(c(), entries, true, S("R1%1").arg(i, 3, 10, QLatin1Char('0')), S("0991110"), {{"4101", 1}});
    const report::Document doc = rpt現金帳(PrintRequest{.rptDateFrom = S("0981001"), .rptDateTo = S("0991130")}).run();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].text(S("txt期初金額")), S("0"));
    EXPECT_EQ(doc.texts(S("txt借方金額")).value(0), S("500"));
    EXPECT_EQ(doc.texts(S("txt貸方金額")), QStringList{S("300")});
    EXPECT_EQ(doc.texts(S("txt餘額")).mid(0, 2), (QStringList{S("500"), S("200")}));
    EXPECT_EQ(doc.texts(S("txt餘額")).back(), S("240"));
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
        EXPECT_EQ(page.find(S("txt期初金額")).empty(), page.number > 1);
        EXPECT_EQ(page.find(S("Label21")).empty(), page.number > 1);
    }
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
    // Both months are padded before either is checked: a refused first month leaves the last padded too.
    const struct {
        const char* from;
        const char* to;
        const char* message;
        const char* toShown;
    } cases[] = {{"09913", "09911", "「年月」輸入錯誤!", "09911"}, {"09913", "9911", "「年月」輸入錯誤!", "09911"},
                 {"09911", "0990", "「年月」輸入錯誤!", "00990"}, {"09911", "09900", "「年月」輸入錯誤!", "09900"},
                 {"9911", "9911", "查無任何資料!", "09911"}, {"09911", "", "查無任何資料!", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "-" + k.to);
        box("txt年月")->setText(S(k.from));
        box("txt年月1")->setText(S(k.to));
        rec.clear();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(rec.lastText(), S(k.message));
        EXPECT_EQ(box("txt年月1")->text(), S(k.toShown));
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


// The statement dialogs open with the first month selected; a month holding "-" is refused at the
// first bad box, which takes the focus; a span whose first month is after its last finds nothing,
// one across years prints as typed. The income statement opens by default on its normal layout with
// returns under the class sign; options hidden again still count; a preview and then a print each
// check and lay out anew.
TEST_F(LedgerDialogTest, TheStatementDialogsCheckEachMonthInTurnAndKeepHiddenOptions)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1201", 8000, "4101", 8000}, {"4102", 5000, "1201", 5000}});
    open<frm損益表>();
    EXPECT_EQ(QApplication::focusWidget(), box("txt年月"));
    EXPECT_EQ(box("txt年月")->selectedText(), S("09911"));
    ui::retype(box("txt年月"), S("099-1x"));
    EXPECT_EQ(box("txt年月")->text(), S("099-1"));
    ReportCapture cap;
    const struct {
        const char* from;
        const char* to;
        const char* message;
        const char* focused;
    } refused[] = {{"099-1", "09913", "「年月」輸入錯誤!", "txt年月"}, {"09911", "09-11", "「年月」輸入錯誤!", "txt年月1"},
                   {"09912", "09911", "查無任何資料!", nullptr}};
    for (const auto& k : refused) {
        SCOPED_TRACE(std::string(k.from) + "-" + k.to);
        box("txt年月")->setText(S(k.from));
        box("txt年月1")->setText(S(k.to));
        rec.clear();
        ui::click(button("ssc預覽列印"));
        EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
        if (k.focused) EXPECT_EQ(QApplication::focusWidget(), box(k.focused));
    }
    EXPECT_TRUE(cap.empty());
    // Across years, as typed; the normal layout, returns negative.
    box("txt年月")->setText(S("09907"));
    box("txt年月1")->setText(S("10006"));
    ui::click(button("ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt損益表"));
    EXPECT_EQ(cap.last().doc.texts(S("txt金額")), (QStringList{S("8,000"), S("-5,000")}));
    EXPECT_EQ(cap.last().output, report::Output::Preview);
    // The compact layout ticked, then the options hidden again: still compact, printed this time.
    auto* choose = ui::find<QCheckBox>(window, S("chk選"));
    ui::clickBox(choose);
    ui::clickBox(ui::find<QCheckBox>(window, S("chk間距")));
    ui::clickBox(choose);
    EXPECT_FALSE(ui::find<QCheckBox>(window, S("chk間距"))->isVisible());
    EXPECT_FALSE(ui::find<QCheckBox>(window, S("chk折讓"))->isVisible());
    ui::click(button("ssc列印"));
    ASSERT_EQ(cap.count(), 2) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt損益表1"));
    EXPECT_EQ(cap.last().output, report::Output::Print);
    EXPECT_EQ(cap.last().doc.texts(S("txt金額")), (QStringList{S("8,000"), S("-5,000")}));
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

// With nothing posted the balance sheet lists the chart's classes: a class copied without its name on
// one account comes before its named line on either engine, as the embedded engine sorts it.
TEST_F(LedgerDialogTest, AClassWithoutItsNameOnOneAccountListsItFirst)
{
    test::InsertRow(c(), S("會計科目資料"), {S("會計科目"), S("科目名稱"), S("分類代號"), S("科目分類")}, {S("1991"), S("甲"), S("19"), S("雜項資產")});
    test::InsertRow(c(), S("會計科目資料"), {S("會計科目"), S("科目名稱"), S("分類代號"), S("科目分類")}, {S("1992"), S("乙"), S("19"), QVariant()});
    QStringList names;
    for (const ScheduleLine& l : BalanceSchedule(c(), QLatin1Char('1'), StatementPeriod{S("09901"), S("09901")}))
        if (l.classCode == S("19")) names << l.className;
    EXPECT_EQ(names, (QStringList{S(""), S("雜項資產")}));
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

// What is pressed while a ledger or statement is made (預覽列印 again, 離開) is dropped: one
// report, and the dialog stays open.
TEST_F(LedgerDialogTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    transfer(c(), entries, S("09911050001"), S("0991105"), {{"1101", 100, "3101", 100}});
    const struct {
        const char* dialog;
        std::function<void()> open;
    } dialogs[] = {{"明細分類帳", [this] { open<frm明細分類帳>(); }}, {"資產負債表", [this] { open<frm資產負債表>(); }}};
    for (const auto& d : dialogs)
        for (const char* queued : {"ssc預覽列印", "ssc回前畫面_列印"}) {
            SCOPED_TRACE(std::string(d.dialog) + " " + queued);
            d.open();
            ReportCapture cap;
            ui::queueClick(button(queued));
            ui::click(button("ssc預覽列印"));
            ui::settle(20);
            ASSERT_TRUE(window && window->isVisible()) << "the dialog stays open";
            EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        }
}

} // namespace

} // namespace ledger_dialog_test

// Month posting: the proposal of a month's lines, the voucher saved, changed and deleted as a
// document, the window driven as a user drives it, the query list and the voucher print.
#include "BooksFixture.h"
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "ReportCapture.h"
#include "accounting/MonthPosting.h"
#include "accounting/frm月過帳作業.h"
#include "accounting/rpt傳票.h"
#include "common/FormInput.h"
#include "common/ReportDialog.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/WorkTable.h"
#include "common/core/globals.h"
#include "master/Forms.h"
#include <QRadioButton>

namespace month_posting_test {
using namespace books;

namespace {

// Month 09911's totals per account, in account order: 1101 (debit 500, credit 300), 1201 (debit
// 1000), 2101 (nothing), 4101 (credit 1200).
void novemberTotals(db::Connection& c, std::vector<Entry>& e)
{
    transfer(c, e, S("09911050001"), S("0991105"),
             {{"1101", 500, "", 0}, {"", 0, "1101", 300}, {"1201", 1000, "", 0}, {"2101", 0, "", 0}, {"", 0, "4101", 1200}});
}

QStringList lineTexts(const PostingLine& l)
{
    return {l.debitCode, l.debitName, l.debitAmount, l.creditCode, l.creditName, l.creditAmount};
}

DocumentModel voucher(const QString& month, const std::vector<QStringList>& lines, const QString& date = S("0991130"))
{
    DocumentModel d;
    d.header[S("過帳年月")] = month;
    d.header[S("日期")] = date;
    const char* const cols[] = {"借方代號", "借方科目", "借方金額", "貸方代號", "貸方科目", "貸方金額"};
    for (const QStringList& l : lines) {
        DocumentValues v;
        for (int i = 0; i < 6; ++i) v[S(cols[i])] = l.value(i);
        d.addLine(v);
    }
    return d;
}

class MonthPostingTest : public test::FormTest<frm月過帳作業> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerMasterForms();
        writeChart(c());
        today = std::make_unique<ScopedToday>(QDate(2010, 11, 23));
    }
    void TearDown() override
    {
        today.reset();
        FormTest::TearDown();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    // The window opened, a new voucher and the proposal of month 09911's two lines.
    void openOnNovembersProposal()
    {
        novemberTotals(c(), entries);
        open();
        key(Qt::Key_F1);
        ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    }
    db::Rows storedLines(const char* month)
    {
        return c().query(S("SELECT * FROM 過帳明細 WHERE 過帳年月 = ? ORDER BY 序"), {S(month)});
    }
    std::vector<Entry> entries;
    std::unique_ptr<ScopedToday> today;
};

// The proposal takes each account's sums as its entries add up in decimals: entries that cancel out
// propose no line, and 28 entries of 3.30 propose 92.4, not 92.3999999999999.
TEST_F(MonthPostingTest, TheProposalTakesEachAccountsSumsInDecimals)
{
    std::vector<books::TransferLine> lines(28, {"1101", 3.3, "4101", 3.3});
    for (double a : {0.1, 0.2, -0.3}) lines.push_back({"1201", a, "2101", a});
    transfer(c(), entries, S("09912010001"), S("0991210"), lines);
    ASSERT_NE(c().scalar(S("SELECT 借方金額 FROM 過帳查詢 WHERE 過帳年月 = '09912' AND 會計科目 = '1201'")).toDouble(), 0.0);
    const std::vector<PostingLine> proposed = ProposePostingLines(c(), S("09912"));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(lineTexts(proposed[0]), (QStringList{S("1101"), S("現金"), S("92.4"), S("4101"), S("銷貨收入"), S("92.4")}));
}

TEST_F(MonthPostingTest, TheProposalPairsTheMonthsDebitAndCreditAccountsLineByLine)
{
    const struct {
        const char* name;
        std::vector<books::TransferLine> lines;
        std::vector<QStringList> expected;
    } cases[] = {
        {"as many debits as credits",
         {{"1101", 500, "", 0}, {"", 0, "1101", 300}, {"1201", 1000, "", 0}, {"2101", 0, "", 0}, {"", 0, "4101", 1200}},
         {{S("1101"), S("現金"), S("500"), S("1101"), S("現金"), S("300")},
          {S("1201"), S("應收帳款"), S("1000"), S("4101"), S("銷貨收入"), S("1200")}}},
        {"three debits, one credit",
         {{"1201", 100, "", 0}, {"5101", 200, "", 0}, {"6101", 300, "4101", 600}},
         {{S("1201"), S("應收帳款"), S("100"), S("4101"), S("銷貨收入"), S("600")},
          {S("5101"), S("銷貨成本"), S("200"), S(""), S(""), S("0")},
          {S("6101"), S("租金支出"), S("300"), S(""), S(""), S("0")}}},
        {"one debit, three credits",
         {{"1101", 600, "2101", 100}, {"", 0, "3101", 200}, {"", 0, "4101", 300.5}},
         {{S("1101"), S("現金"), S("600"), S("2101"), S("應付帳款"), S("100")},
          {S(""), S(""), S("0"), S("3101"), S("股本"), S("200")},
          {S(""), S(""), S("0"), S("4101"), S("銷貨收入"), S("300.5")}}},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString month = S("0990%1").arg(++n);
        transfer(c(), entries, S("0990%10100001").arg(n), month + S("10"), k.lines);
        const std::vector<PostingLine> lines = ProposePostingLines(c(), month);
        ASSERT_EQ(lines.size(), k.expected.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lineTexts(lines[i]), k.expected[i]) << "line " << i + 1;
    }
    // Another workstation's proposal stays its own.
    const QString mine = gSessionId;
    auto mineCount = [&] { return c().scalar(S("SELECT COUNT(*) FROM 過帳資料_暫存 WHERE 工作站 = ?"), {mine}).toInt(); };
    EXPECT_EQ(mineCount(), 3);
    gSessionId = S("OTHERPC\\other");
    EXPECT_EQ(ProposePostingLines(c(), S("09901")).size(), 2u);
    gSessionId = mine;
    EXPECT_EQ(mineCount(), 3);
    for (const char* month : {"0991", "09913", ""}) {
        try {
            ProposePostingLines(c(), S(month));
            ADD_FAILURE() << "accepted " << month;
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S("「過帳年月」輸入錯誤!"));
        }
    }
}

// The templates: a month's voucher a document, one month after another.
test::DocumentCase postingCase()
{
    test::DocumentCase k;
    k.type = &PostingVoucherType();
    k.prepare = [](db::Connection&) {};
    k.newDocument = [](int i) {
        return voucher(S("%1%2").arg(99 + i / 12, 3, 10, QLatin1Char('0')).arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                       {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")},
                        {S("1201"), S("應收帳款"), S("100"), S(""), S(""), S("0")},
                        {S(""), S(""), S("0"), S("2101"), S("應付帳款"), S("100")}});
    };
    k.edit = [](DocumentModel& d) {
        d.line(1)->values[S("借方金額")] = S("450");
        d.removeLine(2);
        d.addLine({{S("借方代號"), S("6101")}, {S("借方金額"), S("50")}});
    };
    // Each month's debits and credits as its voucher's lines give them.
    k.balances = [](db::Connection& c) {
        test::Balances b;
        for (const db::Row& r : c.query(S("SELECT 過帳年月, SUM(jet_val(借方金額)), SUM(jet_val(貸方金額)), COUNT(*) FROM 過帳明細 GROUP BY 過帳年月"))) {
            b[S("借 %1").arg(r.text(0))] = r.number(1);
            b[S("貸 %1").arg(r.text(0))] = r.number(2);
            b[S("行 %1").arg(r.text(0))] = r.number(3);
        }
        return b;
    };
    k.invariants = {[](db::Connection& c) {
        const QVariant orphans = c.scalar(S("SELECT COUNT(*) FROM 過帳明細 d WHERE NOT EXISTS "
                                            "(SELECT 1 FROM 過帳資料 h WHERE h.過帳年月 = d.過帳年月)"));
        return orphans.toInt() == 0 ? QString() : S("lines without their voucher");
    }};
    return k;
}

TEST_F(MonthPostingTest, EveryFailedStatementOfASaveOrDeleteLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(postingCase()); }
TEST_F(MonthPostingTest, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(postingCase()); }

TEST_F(MonthPostingTest, AUserProposesSavesChangesAndDeletesAMonthsVoucher)
{
    novemberTotals(c(), entries);
    open();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));

    // A new voucher proposes this month and today.
    rec.clear();
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt過帳年月")->text(), S("09911"));
    EXPECT_EQ(edit("txt日期")->text(), S("0991123"));
    ui::retype(edit("txt過帳年月"), S("9911"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(edit("txt過帳年月")->text(), S("09911"));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->readRange(1, 1, 2, 6),
              SheetArray({{S("1101"), S("現金"), S("500"), S("1101"), S("現金"), S("300")},
                          {S("1201"), S("應收帳款"), S("1000"), S("4101"), S("銷貨收入"), S("1200")}}));
    EXPECT_EQ(edit("txt借方金額")->text(), S("1500"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("1500"));

    // Typing into the grid changes nothing.
    grid()->setFocus();
    grid()->setActiveCell(1, 3);
    QTest::keyClicks(grid(), S("9"));
    EXPECT_EQ(grid()->textRC(1, 3), S("500"));

    ui::retype(edit("txt日期"), S("991130"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 過帳資料 WHERE 過帳年月 = '09911'")).toString(), S("0991130"));
    db::Rows lines = storedLines("09911");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].integer(S("序")), 2);
    EXPECT_EQ(lines[1].text(S("貸方代號")), S("4101"));
    EXPECT_DOUBLE_EQ(lines[1].number(S("貸方金額")), 1200);

    // The same month again is refused and nothing is written.
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("過帳年月重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(count("過帳資料"), 1);
    EXPECT_EQ(storedLines("09911").size(), 2);

    // Bad months and dates are refused before anything is written.
    const struct {
        const char* month;
        const char* date;
        const char* message;
    } refused[] = {{"09913", "0991130", "「過帳年月」輸入錯誤!"}, {"", "0991130", "「過帳年月」輸入錯誤!"},
                   {"09910", "0991340", "「日期」輸入錯誤!"}};
    for (const auto& k : refused) {
        rec.clear();
        edit("txt過帳年月")->setText(S(k.month));
        edit("txt日期")->setText(S(k.date));
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.month;
    }
    EXPECT_EQ(count("過帳資料"), 1);

    // Edit mode shows the voucher; the first line deleted, the rest renumbered from 1.
    ui::click(tool("edit"));
    EXPECT_EQ(edit("txt過帳年月")->text(), S("09911"));
    ASSERT_EQ(grid()->lineCount(), 2);
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(edit("txt借方金額")->text(), S("1000"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.all().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    lines = storedLines("09911");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].integer(S("序")), 1);
    EXPECT_EQ(lines[0].text(S("借方代號")), S("1201"));

    // Delete: asked, then gone with its lines; nothing is left.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.all()[1].title, S("資料刪除"));
    EXPECT_EQ(rec.all()[1].icon, msg::Icon::Information);
    EXPECT_EQ(rec.all()[2].title, S("訊息"));
    EXPECT_EQ(rec.all()[2].icon, msg::Icon::Information);
    EXPECT_EQ(count("過帳資料"), 0);
    EXPECT_EQ(count("過帳明細"), 0);
}

// A new voucher saved as it opens takes this month and today; a month of four digits gets its
// zero and an emptied date is stored empty; debits and credits that differ are saved as they are.
TEST_F(MonthPostingTest, ANewVoucherIsSavedAsItStandsWithItsMonthPaddedAndItsDateAsTyped)
{
    transfer(c(), entries, S("09910050001"), S("0991005"), {{"1201", 1000, "", 0}, {"", 0, "4101", 900}});
    open();
    key(Qt::Key_F1);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 過帳資料 WHERE 過帳年月 = '09911'")).toString(), S("0991123"));
    EXPECT_EQ(storedLines("09911").size(), 0u);

    key(Qt::Key_F1);
    ui::retype(edit("txt過帳年月"), S("9910"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(edit("txt借方金額")->text(), S("1000"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("900"));
    edit("txt日期")->clear();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 過帳資料 WHERE 過帳年月 = '09910'")).toString(), QString());
    const db::Rows lines = storedLines("09910");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].number(S("借方金額")), 1000);
    EXPECT_DOUBLE_EQ(lines[0].number(S("貸方金額")), 900);
}

// A voucher shown, at the opening, by a move or by the reload, is taken up at its date: the date
// box has the focus with its whole text selected.
TEST_F(MonthPostingTest, AShownVoucherIsTakenUpAtItsDate)
{
    const std::vector<QStringList> lines{{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}};
    SaveDocument(c(), PostingVoucherType(), voucher(S("09910"), lines, S("0991031")));
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), lines));
    open();
    QLineEdit* date = edit("txt日期");
    const auto expectTakenUp = [&](const char* after, const char* shown) {
        SCOPED_TRACE(after);
        EXPECT_EQ(date->text(), S(shown));
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText(), date->text());
    };
    expectTakenUp("opening", "0991130");
    grid()->setFocus();
    ui::click(rf()->toolButton("previous"));
    expectTakenUp("previous", "0991031");
    grid()->setFocus();
    rec.answer(msg::Answer::Yes);
    ui::click(rf()->toolButton("reload"));
    expectTakenUp("reload", "0991031");
}

// The totals are the lines' amounts as they add up in decimals: 28 lines of 3.30 on each side are
// 92.4, not the 92.3999999999999 their binary sum leaves.
TEST_F(MonthPostingTest, TheTotalsAreTheAmountsAddedUpInDecimals)
{
    SaveDocument(c(), PostingVoucherType(),
                 voucher(S("09911"), std::vector<QStringList>(28, {S("1101"), S("現金"), S("3.3"), S("4101"), S("銷貨收入"), S("3.3")})));
    open();
    ASSERT_EQ(grid()->lineCount(), 28);
    EXPECT_EQ(edit("txt借方金額")->text(), S("92.4"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("92.4"));
}

// An update leaves the voucher as the clerk left it: the lines, the date and the focus stay, and
// the next save updates the same month again.
TEST_F(MonthPostingTest, AnUpdateLeavesTheVoucherOnScreenAsItStands)
{
    SaveDocument(c(), PostingVoucherType(),
                 voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S(""), S(""), S("0")},
                                      {S("1201"), S("應收帳款"), S("1000"), S(""), S(""), S("0")},
                                      {S(""), S(""), S("0"), S("4101"), S("銷貨收入"), S("1500")}}));
    open();
    ASSERT_EQ(grid()->lineCount(), 3);
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    grid()->setActiveCell(2, 6);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 2);
    EXPECT_EQ(grid()->activeCol(), 6);
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(edit("txt借方金額")->text(), S("1000"));

    ui::retype(edit("txt日期"), S("0991129"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("過帳資料"), 1);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 過帳資料 WHERE 過帳年月 = '09911'")).toString(), S("0991129"));
    const db::Rows lines = storedLines("09911");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].integer(S("序")), 1);
    EXPECT_EQ(lines[0].text(S("借方代號")), S("1201"));
    EXPECT_EQ(lines[1].integer(S("序")), 2);
    EXPECT_EQ(lines[1].text(S("貸方代號")), S("4101"));
}

// A stored voucher keeps its month: a click on it asks nothing and leaves it read-only, so the
// save rewrites the voucher shown.
TEST_F(MonthPostingTest, AStoredVouchersMonthCannotBeChanged)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    QLineEdit* month = edit("txt過帳年月");
    rec.clear();
    ui::click(month);
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(month->isReadOnly());
    QTest::keyClicks(month, S("2"));
    EXPECT_EQ(month->text(), S("09911"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 過帳資料 WHERE 過帳年月 = '09911'")).toInt(), 1);
    EXPECT_EQ(count("過帳資料"), 1);
}

// No to the update or the delete question leaves the stored voucher as it was.
TEST_F(MonthPostingTest, NoToAQuestionChangesNothingStored)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    const struct {
        Qt::Key key;
        const char* question;
        const char* title;
    } cases[] = {{Qt::Key_F8, "確定更新此筆資料?", "詢問"}, {Qt::Key_F3, "確定要刪除此筆資料?", "刪除詢問"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.question);
        ui::retype(edit("txt日期"), S("0991129"));
        rec.clear();
        rec.answer(msg::Answer::No);
        key(k.key);
        EXPECT_EQ(rec.texts(), QStringList{S(k.question)});
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Question);
        EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
        EXPECT_EQ(count("過帳資料"), 1);
        EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 過帳資料 WHERE 過帳年月 = '09911'")).toString(), S("0991130"));
        EXPECT_EQ(storedLines("09911").size(), 1u);
        EXPECT_EQ(edit("txt過帳年月")->text(), S("09911"));
    }
}

// Each refusal of a save names its box under "錯誤" and puts the cursor there, the date checked
// before the month; a month saved already is refused under "儲存錯誤" with the cursor left where
// it was. Nothing is written and the input stays as typed.
TEST_F(MonthPostingTest, EachRefusalOfASaveTellsItsBoxAndPutsTheCursorThere)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09910"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    const struct {
        const char* month;
        const char* date;
        const char* text;
        const char* title;
        msg::Icon icon;
        const char* focus;   // objectName of the box the cursor is in afterwards; nullptr: the grid, as it was
    } cases[] = {
        {"09911", "0991340", "「日期」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
        {"09911", "09911", "「日期」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
        {"09913", "0991340", "「日期」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt日期"},
        {"09913", "0991130", "「過帳年月」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt過帳年月"},
        {"", "", "「過帳年月」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt過帳年月"},
        {"099", "0991130", "「過帳年月」輸入錯誤!", "錯誤", msg::Icon::Warning, "txt過帳年月"},
        {"09910", "0991130", "過帳年月重複!", "儲存錯誤", msg::Icon::Critical, nullptr},
    };
    const QString before = test::DumpDatabase(c());
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.month) + " " + k.date);
        key(Qt::Key_F1);
        ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
        edit("txt過帳年月")->setText(S(k.month));
        edit("txt日期")->setText(S(k.date));
        grid()->setFocus();
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, k.icon);
        EXPECT_EQ(QApplication::focusWidget(), k.focus ? static_cast<QWidget*>(edit(k.focus)) : grid());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(edit("txt過帳年月")->text(), S(k.month));
        EXPECT_EQ(test::DumpDatabase(c()), before);
    }
}

// The proposal pads a four-digit month before checking it; three digits or month 13 are refused.
TEST_F(MonthPostingTest, TheProposalPadsAFourDigitMonthAndRefusesWhatIsNoMonth)
{
    open();
    key(Qt::Key_F1);
    QLineEdit* month = edit("txt過帳年月");
    ui::retype(month, S("9911"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(month->text(), S("09911"));
    EXPECT_FALSE(rec.contains(S("「過帳年月」輸入錯誤!")));
    for (const char* bad : {"0991", "09913"}) {
        ui::retype(month, S(bad));
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
        EXPECT_EQ(rec.texts(), QStringList{S("「過帳年月」輸入錯誤!")}) << bad;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    }
}

TEST_F(MonthPostingTest, TheMonthBoxTakesLettersUpperCasedWhichTheSaveAndTheProposalRefuse)
{
    open();
    key(Qt::Key_F1);
    QLineEdit* month = edit("txt過帳年月");
    ui::retype(month, S("a9911"));
    EXPECT_EQ(month->text(), S("A9911"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(rec.lastText(), S("「過帳年月」輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("「過帳年月」輸入錯誤!"));
    EXPECT_EQ(count("過帳資料"), 0);
    // Four digits get their leading zero on leaving the box.
    ui::retype(month, S("9911"));
    ui::focus(edit("txt日期"));
    EXPECT_EQ(month->text(), S("09911"));
}

TEST_F(MonthPostingTest, EitherQueryOptionStartsFromTheMonthsOfTheLastSixtyDaysAndTheFirstFormIsChosen)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    ui::click(tool("search"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(ui::find<QPushButton>(form, S("scmd取消"))->text(), S("取 消"));
    // Codes centred and amounts to the right, headings and lines alike.
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 1);
    for (const auto& [col, align] : {std::pair{2, Qt::AlignHCenter}, {4, Qt::AlignRight}, {5, Qt::AlignHCenter}, {7, Qt::AlignRight}}) {
        for (int row : {0, 1}) {
            const QAbstractItemModel* m = list->model();
            const QVariant a = row == 0 ? m->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole) : m->data(m->index(0, col), Qt::TextAlignmentRole);
            EXPECT_EQ(a.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, align) << col << " " << row;
        }
    }
    QLineEdit* from = edit("txt查詢內容(2)");
    QLineEdit* to = edit("txt查詢內容(3)");
    EXPECT_EQ(from->text(), S("0990901"));
    EXPECT_EQ(to->text(), S("0991130"));
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        from->setText(S("0990101"));
        to->setText(S("0990131"));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(option)));
        EXPECT_EQ(from->text(), S("0990901"));
        EXPECT_EQ(to->text(), S("0991130"));
    }
    // The print page opens on the first voucher form, drawn in blue, the other in grey.
    ui::click(tool("print"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->isChecked());
    EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt選擇報表(0)"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(ui::find<QRadioButton>(form, S("sopt選擇報表(1)"))->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

// Only the first entry into the query page starts from the voucher option: later entries, after add
// and edit too, bring back the texts of the last search, and the account option starts afresh.
TEST_F(MonthPostingTest, TheQueryPageBringsBackTheLastSearchButTheAccountOptionStartsAfresh)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    QLineEdit* text = edit("txt查詢內容(0)");
    QLineEdit* from = edit("txt查詢內容(2)");
    QLineEdit* to = edit("txt查詢內容(3)");
    auto* list = ui::find<ResultGrid>(form, S("MSHFlexGrid1"));
    const auto search = [&](int option, const char* typed, const char* first, const char* last) {
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(option)));
        text->setText(S(typed));
        from->setText(S(first));
        to->setText(S(last));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    };
    const auto expectBoxes = [&](const char* typed, const char* first, const char* last) {
        EXPECT_EQ(text->text(), S(typed));
        EXPECT_EQ(from->text(), S(first));
        EXPECT_EQ(to->text(), S(last));
    };
    ui::click(tool("search"));
    expectBoxes("", "0990901", "0991130");
    search(0, "0991", "0991101", "0991130");
    ASSERT_EQ(list->dataRows(), 1);
    for (const char* mode : {"add", "edit"}) {
        SCOPED_TRACE(mode);
        ui::click(tool(mode));
        ui::click(tool("search"));
        expectBoxes("0991", "0991101", "0991130");
        EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(0)"))->isChecked());
        EXPECT_EQ(list->dataRows(), 1);
    }
    search(1, "4101", "0990101", "0990131");
    EXPECT_EQ(list->dataRows(), 0);
    ui::click(tool("edit"));
    ui::click(tool("search"));
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("sopt查詢條件(1)"))->isChecked());
    expectBoxes("", "0990901", "0991130");
    EXPECT_EQ(list->dataRows(), 1);
}

// F2 brings the query page up with the focus outside the list, so that Enter opens no voucher; the
// list takes it from 確 定, after which Enter opens the listed voucher.
TEST_F(MonthPostingTest, TheQueryPageLeavesItsListToAClickOrToConfirm)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    test::ExpectQueryListFocusedOnlyByConfirm(rf());
    EXPECT_EQ(edit("txt過帳年月")->text(), S("09911"));
}

// A later F2 with the account option chosen leaves the cursor in no hidden condition box.
TEST_F(MonthPostingTest, ALaterAccountSearchLeavesTheCursorInNoHiddenBox)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    test::ExpectALaterAccountSearchLeavesTheCursorInNoHiddenBox(rf());
}

// Lines change only through the proposal, the lookup and line deletion: a key below an empty row is
// refused with its message, and neither Delete nor F2 touches a line's cell.
TEST_F(MonthPostingTest, AKeyBelowAnEmptyRowIsRefusedAndNoKeyChangesALine)
{
    novemberTotals(c(), entries);
    open();
    key(Qt::Key_F1);
    grid()->setFocus();
    grid()->setActiveCell(3, 1);
    for (Qt::Key k : {Qt::Key_1, Qt::Key_A, Qt::Key_Backspace}) {
        rec.clear();
        QTest::keyClick(grid(), k);
        EXPECT_EQ(rec.count(), 1) << k;
        EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
        EXPECT_EQ(rec.lastTitle(), S("警告"));
    }
    // An input method's commit of several characters is one entry, refused once.
    rec.clear();
    ui::commitInput(grid(), S("現金"));
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    EXPECT_FALSE(grid()->isEditing());
    // A move is no character: dropped without a word.
    rec.clear();
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(grid()->activeRow(), 3);
    EXPECT_EQ(grid()->textRC(3, 1), QString());
    EXPECT_EQ(grid()->lineCount(), 0);

    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ASSERT_EQ(grid()->lineCount(), 2);
    grid()->setFocus();
    grid()->setActiveCell(1, 3);
    rec.clear();
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F2, Qt::Key_Backspace}) QTest::keyClick(grid(), k);
    QTest::keyClicks(grid(), S("7"));
    EXPECT_EQ(grid()->textRC(1, 3), S("500"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(edit("txt借方金額")->text(), S("1500"));
}

// The two totals are read-only and no stop of Tab or Enter: Enter in the date goes on into the
// grid, on a new voucher and on a shown one alike.
TEST_F(MonthPostingTest, EnterInTheDateGoesIntoTheGridPastTheReadOnlyTotals)
{
    SaveDocument(c(), PostingVoucherType(), voucher(S("09910"), {{S("1101"), S("現金"), S("100"), S("4101"), S("銷貨收入"), S("100")}}));
    open();
    for (Qt::Key start : {Qt::Key_F1, Qt::Key_unknown}) {
        SCOPED_TRACE(start == Qt::Key_F1 ? "a new voucher" : "the shown voucher");
        if (start == Qt::Key_F1) key(Qt::Key_F1);
        else ui::click(tool("edit"));
        ASSERT_EQ(rf()->currentMode(), start == Qt::Key_F1 ? RecordMode::Add : RecordMode::Edit);
        for (const char* total : {"txt借方金額", "txt貸方金額"}) {
            EXPECT_TRUE(edit(total)->isReadOnly()) << total;
            EXPECT_FALSE(edit(total)->focusPolicy() & Qt::TabFocus) << total;
            EXPECT_EQ(BackColor(edit(total)), kReadOnlyColor) << total;
        }
        ui::focus(edit("txt日期"));
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), grid());
    }
}

// The grid holds 100 rows for a blank voucher and exactly the lines of a proposed or shown one; a
// deleted line leaves its row empty at the bottom.
TEST_F(MonthPostingTest, TheGridHoldsExactlyTheLinesOfAProposedOrShownVoucher)
{
    novemberTotals(c(), entries);
    SaveDocument(c(), PostingVoucherType(), voucher(S("09910"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}));
    open();
    EXPECT_EQ(grid()->rows(), 1) << "shown";
    key(Qt::Key_F1);
    EXPECT_EQ(grid()->rows(), 100) << "blank";
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->rows(), 2) << "proposed";
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->rows(), 2) << "a deleted line";
    EXPECT_EQ(grid()->textRC(2, 1), QString());
    ui::focus(edit("txt過帳年月"));
    QTest::keyClicks(edit("txt過帳年月"), S("2"));
    EXPECT_EQ(grid()->rows(), 100) << "another month typed";
}

TEST_F(MonthPostingTest, TheAccountLookupFillsASideAndMovesToItsAmount)
{
    openOnNovembersProposal();
    // The proposal's two lines fill the grid; line 2 deleted, its empty row takes a line again.
    grid()->setFocus();
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
    grid()->setFocus();
    grid()->setActiveCell(2, 4);
    ui::whenModal([&](QWidget* w) {
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r)
            if (list->textMatrix(r, 0) == S("2101")) list->setRow(r);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(grid(), Qt::Key_F9);
    EXPECT_EQ(grid()->textRC(2, 4), S("2101"));
    EXPECT_EQ(grid()->textRC(2, 5), S("應付帳款"));
    EXPECT_EQ(grid()->activeCol(), 6);
    EXPECT_EQ(grid()->lineCount(), 2);
    // The name column: the code goes to its left.
    grid()->setActiveCell(2, 2);
    ui::whenModal([&](QWidget* w) {
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r)
            if (list->textMatrix(r, 0) == S("5101")) list->setRow(r);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
    EXPECT_EQ(grid()->textRC(2, 1), S("5101"));
    EXPECT_EQ(grid()->textRC(2, 2), S("銷貨成本"));
    EXPECT_EQ(grid()->activeCol(), 4);
}

// A code cell opened with a double click (typing stays refused) and left with Enter takes its
// account again, and the cursor goes on to the amount of its side, as the account lookup sends it.
TEST_F(MonthPostingTest, ACodeCellLeftWithEnterMovesToItsSidesAmount)
{
    openOnNovembersProposal();
    ASSERT_EQ(grid()->lineCount(), 2);
    const struct {
        int col;
        const char *code, *name;
    } cases[] = {{1, "1201", "應收帳款"}, {4, "4101", "銷貨收入"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.col);
        grid()->setFocus();
        grid()->setActiveCell(2, k.col);
        ui::doubleClickCell(grid(), grid()->model()->index(1, k.col - 1));
        ASSERT_NE(grid()->editor(), nullptr);
        QTest::keyClicks(grid()->editor(), S("9"));
        QTest::keyClick(grid()->editor(), Qt::Key_Return);
        ui::settle();
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->textRC(2, k.col), S(k.code));
        EXPECT_EQ(grid()->textRC(2, k.col + 1), S(k.name));
        EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(2, k.col + 2));
    }
}

// The lookup serves the codes and names of a line, not its amounts: there the button is off and F9
// opens nothing.
TEST_F(MonthPostingTest, TheLookupServesEveryColumnOfALineButItsAmounts)
{
    openOnNovembersProposal();
    ASSERT_EQ(grid()->lineCount(), 2);
    auto* lookupButton = ui::find<QPushButton>(form, S("scmd輔助"));
    for (int col = 1; col <= 6; ++col) {
        SCOPED_TRACE(col);
        const bool amount = col == 3 || col == 6;
        grid()->setFocus();
        grid()->setActiveCell(1, col);
        ui::settle();
        EXPECT_EQ(lookupButton->isEnabled(), !amount);
        bool opened = false;
        test::closeNextLookup(opened);
        QTest::keyClick(grid(), Qt::Key_F9);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(opened, !amount);
    }
    EXPECT_EQ(grid()->textRC(1, 3), S("500"));
    EXPECT_EQ(grid()->textRC(1, 4), S("1101"));
}

TEST_F(MonthPostingTest, VouchersPrintDebitsThenCreditsPaddedToWholePages)
{
    SaveDocument(c(), PostingVoucherType(),
                 voucher(S("09911"), {{S("1101"), S("現金"), S("500"), S("1101"), S("現金"), S("300")},
                                      {S("1201"), S("應收帳款"), S("1000"), S("4101"), S("銷貨收入"), S("1200")},
                                      {S(""), S(""), S("0"), S(""), S(""), S("0")}}));
    books::insert(c(), "過帳資料", {{"過帳年月", S("09912")}, {"日期", S("")}});
    const struct {
        int perPage;
        std::vector<int> order;
    } cases[] = {{7, {1, 3, 202, 204, 305, 306, 307}}, {12, {1, 3, 202, 204, 305, 306, 307, 308, 309, 310, 311, 312}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.perPage);
        PostingPrintSelection single;
        single.month = S("09911");
        const db::Rows rows = PreparePostingVoucherPrint(c(), single, k.perPage);
        ASSERT_EQ(rows.size(), int(k.order.size()));
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].integer(S("序")), k.order[size_t(i)]);
            EXPECT_EQ(rows[i].text(4), S("09911"));
            EXPECT_EQ(rows[i].text(5), S("0991130"));
            EXPECT_DOUBLE_EQ(rows[i].number(11), 1500);
            EXPECT_DOUBLE_EQ(rows[i].number(12), 1500);
        }
        EXPECT_EQ(rows[1].text(6), S("1201"));
        EXPECT_EQ(rows[2].text(6), S("1101"));
        EXPECT_TRUE(rows[4].isNull(6));
    }
    // A voucher without a coded line prints one blank page.
    PostingPrintSelection blank;
    blank.month = S("09912");
    EXPECT_EQ(PreparePostingVoucherPrint(c(), blank, 7).size(), 7);
}

// A voucher of more than 200 debit and credit rows still prints every debit in line order, then
// every credit, then the blank rows; one of 200 rows keeps the numbers 1.., 200 + i and 300 + i.
TEST_F(MonthPostingTest, AVoucherOfMoreThan200RowsPrintsEachSideInLineOrder)
{
    const auto lines = [](int n) {
        std::vector<QStringList> out;
        for (int k = 1; k <= n; ++k)
            out.push_back({S("1101"), S("現金"), QString::number(k), S("4101"), S("銷貨收入"), QString::number(1000 + k)});
        return out;
    };
    SaveDocument(c(), PostingVoucherType(), voucher(S("09910"), lines(100)));   // 200 rows
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), lines(150)));   // 300 rows
    const struct {
        const char* month;
        int sides, firstCredit, firstBlank;
    } cases[] = {{"09910", 100, 202, 501}, {"09911", 150, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.month);
        PostingPrintSelection single;
        single.month = S(k.month);
        const db::Rows rows = PreparePostingVoucherPrint(c(), single, 7);
        const int coded = 2 * k.sides;
        ASSERT_EQ(rows.size(), (coded / 7 + 1) * 7);
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            if (r < k.sides) {
                EXPECT_DOUBLE_EQ(rows[r].number(9), r + 1);
                EXPECT_TRUE(rows[r].isNull(10));
            } else if (r < coded) {
                EXPECT_TRUE(rows[r].isNull(9));
                EXPECT_DOUBLE_EQ(rows[r].number(10), 1000 + r - k.sides + 1);
            } else {
                EXPECT_TRUE(rows[r].isNull(6));
            }
        }
        if (k.firstCredit) {
            EXPECT_EQ(rows[k.sides].integer(S("序")), k.firstCredit);
            EXPECT_EQ(rows[coded].integer(S("序")), k.firstBlank);
        }
    }
}

TEST_F(MonthPostingTest, TheVoucherFormShowsTotalsOnTheVouchersLastPageOnly)
{
    std::vector<QStringList> lines;
    for (int i = 1; i <= 5; ++i) lines.push_back({S("1101"), S("現金"), QString::number(i * 100), S("4101"), S("銷貨收入"), QString::number(i * 100)});
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), lines, S("1000105")));
    SaveDocument(c(), PostingVoucherType(), voucher(S("09912"), {lines[0]}, S("0991231")));
    open();
    ui::click(tool("print"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    ReportDialog* page = rf()->reportDialog();
    EXPECT_EQ(page->singleLabel()->text(), S("09912"));
    EXPECT_EQ(page->rangeBox(1)->text(), S("zzzzzzzzzzz"));
    page->chooseOption(ReportDialog::All);
    ReportCapture cap;
    ui::click(page->previewButton());
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt傳票"));
    // 09911: ten rows on two pages of seven; 09912: one page.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].text(S("fld傳票號碼")), S("09911"));
    EXPECT_EQ(doc.pages[0].text(S("lbl抬頭")), S("轉帳傳票"));
    EXPECT_EQ(doc.pages[0].text(S("fld頁次")), S("1"));
    EXPECT_EQ(doc.pages[0].text(S("fld借方合計")), S("********"));
    EXPECT_EQ(doc.pages[1].text(S("fld頁次")), S("2"));
    EXPECT_EQ(doc.pages[1].text(S("fld借方合計")), S("1,500"));
    EXPECT_EQ(doc.pages[1].text(S("fld傳票日期")), S("100 年 01 月 05 日"));
    EXPECT_EQ(doc.pages[2].text(S("fld傳票號碼")), S("09912"));
    EXPECT_EQ(doc.pages[2].text(S("fld頁次")), S("1"));
    EXPECT_EQ(doc.pages[2].text(S("fld貸方合計")), S("100"));
    EXPECT_EQ(doc.pages[0].texts(S("fld借方金額")), QStringList({S("100"), S("200"), S("300"), S("400"), S("500")}));

    // The second form: twelve rows a page, the title after the company.
    ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(1)")));
    ui::click(page->previewButton());
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, S("rpt傳票1"));
    EXPECT_EQ(cap.last().doc.pageCount(), 2);
    EXPECT_TRUE(cap.last().doc.pages[0].text(S("fld公司名稱")).endsWith(S("－轉帳傳票")));
}

// A posting voucher of many pages on either form: numbered within the voucher, "********" in the
// totals of every page but its last, the totals on the last; the next voucher starts again at 1.
TEST_F(MonthPostingTest, ALongVoucherHoldsItsTotalsBackOnEveryPageButItsLast)
{
    std::vector<QStringList> lines;
    for (int i = 1; i <= 13; ++i) lines.push_back({S("1101"), S("現金"), QString::number(i), S("4101"), S("銷貨收入"), QString::number(i)});
    SaveDocument(c(), PostingVoucherType(), voucher(S("09911"), lines, S("0991130")));
    SaveDocument(c(), PostingVoucherType(), voucher(S("09912"), {lines[0]}, S("0991231")));
    open();
    ui::click(tool("print"));
    ReportDialog* page = rf()->reportDialog();
    page->chooseOption(ReportDialog::All);
    ReportCapture cap;
    for (int form : {0, 1}) {
        ui::click(ui::find<QRadioButton>(this->form, S("sopt選擇報表(%1)").arg(form)));
        ui::click(page->previewButton());
        ASSERT_EQ(cap.count(), form + 1) << rec.lastText().toStdString();
        const report::Document doc = cap.last().doc;
        SCOPED_TRACE(doc.name.toStdString());
        // 26 rows: four pages of seven or three of twelve, then the one-line voucher's page.
        const int pages = form == 0 ? 4 : 3;
        ASSERT_EQ(doc.pageCount(), pages + 1);
        for (int p = 0; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const report::Page& sheet = doc.pages[size_t(p)];
            const bool mine = p < pages;
            EXPECT_EQ(sheet.text(S("fld傳票號碼")), mine ? S("09911") : S("09912"));
            EXPECT_EQ(sheet.text(S("fld頁次")), QString::number(mine ? p + 1 : 1));
            const QString total = !mine ? S("1") : p + 1 < pages ? S("********") : S("91");
            EXPECT_EQ(sheet.texts(S("fld借方合計")), QStringList{total});
            EXPECT_EQ(sheet.texts(S("fld貸方合計")), QStringList{total});
            EXPECT_EQ(sheet.text(S("fld傳票日期")), mine ? S("99 年 11 月 30 日") : S("99 年 12 月 31 日"));
        }
    }
}

TEST_F(MonthPostingTest, TheQueryListsTheLinesOfVouchersDatedInTheRange)
{
    SaveDocument(c(), PostingVoucherType(),
                 voucher(S("09910"), {{S("1101"), S("現金"), S("500"), S("4101"), S("銷貨收入"), S("500")}}, S("0991031")));
    SaveDocument(c(), PostingVoucherType(),
                 voucher(S("09911"), {{S("1201"), S("應收帳款"), S("700"), S("4101"), S("銷貨收入"), S("700")},
                                      {S("5101"), S("銷貨成本"), S("300"), S("2101"), S("應付帳款"), S("300")}},
                         S("0991130")));
    books::insert(c(), "過帳資料", {{"過帳年月", S("09909")}, {"日期", S("")}});
    const struct {
        int option;
        const char* text;
        const char* from;
        const char* to;
        QStringList months;
    } cases[] = {
        {0, "0991", "0991001", "0991231", {S("09911"), S("09911"), S("09910")}},
        {1, "2101", "0991001", "0991231", {S("09911")}},
        {1, "銷貨", "0991101", "0991130", {S("09911"), S("09911")}},
        {0, "", "0990101", "0991231", {S("09911"), S("09911"), S("09910")}},
        // Nothing typed asks nothing of the accounts: 09910's line without them is listed too.
        {1, "", "0990101", "0991231", {S("09911"), S("09911"), S("09910")}},
    };
    c().exec(S("UPDATE 過帳明細 SET 借方代號 = NULL, 借方科目 = NULL, 貸方代號 = NULL, 貸方科目 = NULL WHERE 過帳年月 = '09910'"));
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " " + k.from);
        const PostingQuery q = PostingQueryStatement(k.option, S(k.text), S(k.from), S(k.to));
        QStringList months;
        for (const db::Row& r : c().query(q.sql, q.params)) months << r.text(S("H過帳年月"));
        EXPECT_EQ(months, k.months);
    }
}

} // namespace

} // namespace month_posting_test

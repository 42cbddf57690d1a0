// The transfer voucher window driven as a clerk drives it: lines typed into the grid, the checks of
// the save, the approval lock, renumbering, copying, the query list and the voucher forms.
#include "AccountingFixture.h"
#include "ReportCapture.h"
#include "accounting/Accounts.h"
#include "accounting/VoucherForm.h"
#include "accounting/VoucherPrint.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm複製資料1.h"
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace at;

class TransferWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        seedChart(c());
        addSummary(c(), S("00001"), S("收回貨款"));
    }
    SheetGrid* grid() { return child<SheetGrid>(S("fml明細")); }
    VoucherForm* vf() { return dynamic_cast<VoucherForm*>(form.data()); }
    QCheckBox* approval() { return child<QCheckBox>(S("chk審單")); }
    QWidget* copyButton() { return child<QToolBar>(S("Toolbar2"))->findChild<QWidget*>(S("複製")); }
    // One line: debit account and amount, then credit account and amount, typed as a clerk types them.
    void typeLine(int row, const QString& debit, const QString& debitAmount, const QString& credit, const QString& creditAmount)
    {
        if (!debit.isEmpty()) {
            typeCell(grid(), row, 1, debit);
            typeCell(grid(), row, 3, debitAmount);
        }
        if (!credit.isEmpty()) {
            typeCell(grid(), row, 6, credit);
            typeCell(grid(), row, 8, creditAmount);
        }
    }
    QString storedVoucher(const QString& id)
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT NO, 借方代號, 借方科目, 借方金額, 說明, 貸方代號, 貸方科目, 貸方金額, 貸方說明 "
                                            "FROM 轉帳傳票作業明細 WHERE ID = ? ORDER BY NO"),
                                          {id})) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << VariantText(r[i]);
            out << cells.join(S("|"));
        }
        return out.join(S("\n"));
    }
    QString saveVoucher(const QString& date, std::vector<std::tuple<const char*, double, const char*, double>> lines,
                        bool approved = false)
    {
        DocumentModel d;
        d.header[S("DATE")] = date;
        d.header[S("審單")] = approved ? S("V") : QString();
        for (const auto& [debit, a, credit, b] : lines) d.addLine(transferLine(S(debit), a, S(credit), b, S("說明")));
        return SaveDocument(c(), TransferVoucherType(), d);
    }
};

TEST_F(TransferWindowTest, AVoucherTypedIntoTheGridIsSavedAsTyped)
{
    open("frm傳票輸入作業");
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_FALSE(vf()->isCopyEnabled());
    rec.clear();
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt日期")->text(), S("1131205"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    // A code typed in lower case is resolved from the chart; the cursor goes to that side's amount.
    typeCell(grid(), 1, 1, S("1201"));
    EXPECT_EQ(grid()->textRC(1, 2), S("應收帳款"));
    EXPECT_EQ(grid()->activeCol(), 3);
    EXPECT_EQ(grid()->lineCount(), 1);
    typeCell(grid(), 1, 3, S("0001050"));
    EXPECT_EQ(grid()->textRC(1, 3), S("1050"));
    typeCell(grid(), 1, 5, S("A1,"));
    typeLine(1, {}, {}, S("4101"), S("1000"));
    typeLine(2, {}, {}, S("2301"), S("50"));
    // A description typed on its own row is a line of its own.
    typeCell(grid(), 3, 5, S("memo"));
    EXPECT_EQ(edit("txt借方金額")->text(), S("1050"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("1050"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("11312050001"));
    EXPECT_TRUE(vf()->isCopyEnabled());
    EXPECT_EQ(storedVoucher(S("11312050001")),
              S("1|1201|應收帳款|1050|A1,|4101|銷貨收入|1000|\n"
                "2|||||2301|銷項稅額|50|\n"
                "3||||memo||||"));
    EXPECT_EQ(transferVouchersBalance(c()), QString());
}

// Esc in a cell cancels that edit only: the voucher typed so far and its window stay; Esc
// outside an edit still closes the window.
TEST_F(TransferWindowTest, EscInACellCancelsTheEditOnly)
{
    open("frm傳票輸入作業");
    key(Qt::Key_F1);
    typeLine(1, S("1201"), S("1050"), S("4101"), S("1050"));
    QApplication::setActiveWindow(form);
    grid()->setFocus(Qt::MouseFocusReason);
    grid()->setActiveCell(1, 5);
    QTest::keyClicks(QApplication::focusWidget(), S("memo"));
    ASSERT_TRUE(grid()->isEditing());
    key(Qt::Key_Escape);
    ui::settle();
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_FALSE(grid()->isEditing());
    EXPECT_EQ(grid()->textRC(1, 5), QString());
    EXPECT_EQ(grid()->textRC(1, 1), S("1201"));
    EXPECT_EQ(edit("txt借方金額")->text(), S("1050"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(storedVoucher(S("11312050001")), S("1|1201|應收帳款|1050||4101|銷貨收入|1050|"));
    rec.clear();
    key(Qt::Key_Escape);
    ui::settle();
    EXPECT_TRUE(!form || !form->isVisible());
}

TEST_F(TransferWindowTest, ACodeNotInTheChartOpensTheLookupAndEscKeepsTheCell)
{
    open("frm傳票輸入作業");
    key(Qt::Key_F1);
    QString searched;
    chooseInLookup({}, &searched);
    typeCell(grid(), 1, 1, S("61"));
    EXPECT_EQ(searched, S("61"));
    EXPECT_EQ(grid()->lineCount(), 0);
    grid()->cancelEdit();
    EXPECT_EQ(grid()->textRC(1, 1), QString());
    chooseInLookup(S("6105"), &searched);
    typeCell(grid(), 1, 1, S("61"));
    EXPECT_EQ(grid()->textRC(1, 1), S("6105"));
    EXPECT_EQ(grid()->textRC(1, 2), S("文具用品"));
    // F9 in the description column takes a summary phrase; the summary lookup opens with the text
    // the window's previous lookup was given.
    grid()->setActiveCell(1, 5);
    QString summarySearched = S("unset");
    ui::whenModal([&summarySearched](QWidget* w) {
        ui::settle();
        summarySearched = test::lookupKey(w);
        QTest::keyClick(dynamic_cast<LookupWindow*>(w)->grid(), Qt::Key_Return);
    });
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(summarySearched, S("61"));
    EXPECT_EQ(grid()->textRC(1, 5), S("收回貨款"));
    // Typing below an empty row is refused.
    grid()->setActiveCell(3, 1);
    rec.clear();
    QTest::keyClicks(grid(), S("1"));
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
}

// Over-long entries keep what fits with the message: an 11-character code looks nothing up and
// leaves the name; an amount of 11 digits keeps 10, a negative one stays, no point is typed; a
// description of 26 Chinese characters keeps 25.
TEST_F(TransferWindowTest, OverLongCellsKeepWhatFitsWithTheirMessage)
{
    open("frm傳票輸入作業");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("1201"));
    ASSERT_EQ(grid()->textRC(1, 2), S("應收帳款"));
    bool looked = false;
    ui::whenModal([&looked](QWidget* lookup) {
        looked = true;
        QTest::keyClick(lookup, Qt::Key_Escape);
    }, 1000);
    rec.clear();
    typeCell(grid(), 1, 1, S("12345678901"));
    ui::dropPendingModals();
    EXPECT_FALSE(looked);
    EXPECT_EQ(grid()->textRC(1, 1), S("1234567890"));
    EXPECT_EQ(grid()->textRC(1, 2), S("應收帳款"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    const struct {
        const char* typed;
        const char* kept;
        const char* message;
    } amounts[] = {{"-300", "-300", ""}, {"12.5", "125", ""}, {"12345678901", "1234567890", "最多只可輸入10個字元!"}};
    for (const auto& k : amounts) {
        SCOPED_TRACE(k.typed);
        rec.clear();
        typeCell(grid(), 1, 3, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, 3), S(k.kept));
        EXPECT_EQ(rec.texts(), *k.message ? QStringList{S(k.message)} : QStringList{});
    }
    grid()->setActiveCell(1, 5);
    ui::settle();
    rec.clear();
    grid()->beginEdit();
    grid()->editor()->setText(QString(26, QChar(0x7D19)));
    grid()->endEdit();
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 5), QString(25, QChar(0x7D19)));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入50個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
}

// The grid's own keys: Delete clears no code or name, F2 opens no edit; the lookup button is off in
// an amount column; F9 in a name cell takes an account and moves on to that side's amount; the only
// line deleted leaves no line, both totals 0 and the delete button off.
TEST_F(TransferWindowTest, TheGridsKeysAndTheLookupOfANameCell)
{
    open("frm傳票輸入作業");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("1201"));
    typeCell(grid(), 1, 3, S("40"));
    auto* lookupButton = child<QPushButton>(S("scmd輔助"));
    for (int column : {1, 2, 5}) {
        SCOPED_TRACE(column);
        const QString before = grid()->textRC(1, column);
        grid()->setActiveCell(1, column);
        QTest::keyClick(grid(), Qt::Key_Delete);
        QTest::keyClick(grid(), Qt::Key_F2);
        ui::settle();
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->textRC(1, column), before);
    }
    grid()->setActiveCell(1, 3);
    ui::settle();
    EXPECT_FALSE(lookupButton->isEnabled());
    grid()->setActiveCell(1, 6);
    ui::settle();
    EXPECT_TRUE(lookupButton->isEnabled());
    chooseInLookup(S("4101"));
    grid()->setActiveCell(1, 7);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 6), S("4101"));
    EXPECT_EQ(grid()->textRC(1, 7), S("銷貨收入"));
    EXPECT_EQ(grid()->activeCol(), 8);
    grid()->setActiveCell(1, 1);
    ui::click(child<QPushButton>(S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(edit("txt借方金額")->text(), S("0"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("0"));
    EXPECT_FALSE(child<QPushButton>(S("scmd刪除"))->isEnabled());
}

TEST_F(TransferWindowTest, RefusedVouchersLeaveTheDatabaseAndTheWindowAsTheyWere)
{
    open("frm傳票輸入作業");
    struct Case {
        const char* what;
        std::function<void()> type;
        const char* text;
        const char* title;
        int row = 0, col = 0;   // a line's refusal: the cell the cursor goes to
    };
    const Case cases[] = {
        {"unbalanced", [&] { typeLine(1, S("1201"), S("1000"), {}, {}), typeLine(2, {}, {}, S("4101"), S("999")); },
         "借貸不合不能儲存!", "警告"},
        {"zero amount",
         [&] {
             typeCell(grid(), 1, 1, S("6105"));
             typeCell(grid(), 1, 5, S("x"));
         },
         "金額不可為零!", "警告", 1, 3},
        {"amount without account",
         [&] {
             typeCell(grid(), 1, 3, S("10"));
             typeLine(1, {}, {}, S("1101"), S("10"));
         },
         "科目不可為空白!", "警告", 1, 1},
        // A debit amount without its code beside a credit code without its amount: the zero amount
        // is found before the missing code.
        {"an amount without account beside an account without amount",
         [&] {
             typeCell(grid(), 1, 3, S("10"));
             typeCell(grid(), 1, 6, S("1101"));
             typeLine(2, {}, {}, S("4101"), S("10"));
         },
         "金額不可為零!", "警告", 1, 8},
        {"a month for a date", [&] { ui::retype(edit("txt日期"), S("11312")); }, "「日期」日期輸入錯誤!", "錯誤"},
        // An amount cell keeps a text that is no number as typed, and it counts 0, not its leading digits.
        {"an amount that is no number against a number", [&] { typeLine(1, S("1201"), S("1-2"), S("4101"), S("1")); },
         "借貸不合不能儲存!", "警告"},
        {"amounts that are no number on both sides", [&] { typeLine(1, S("1201"), S("5-"), S("4101"), S("5-")); },
         "金額不可為零!", "警告", 1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        key(Qt::Key_F1);
        k.type();
        const QString before = dump();
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);   // input to correct, not a failure
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (k.row) {
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(k.row, k.col));
        }
    }
}

// A new voucher typed with the number another voucher holds (in lower case or with blanks around
// it too) is refused with "單號重複!" under "儲存錯誤"; nothing is written and the window stays adding.
TEST_F(TransferWindowTest, ANewVoucherUnderATakenNumberIsRefused)
{
    for (const char* id : {"X1312010001", "X1"})
        c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE) VALUES (?, '1131201')"), {S(id)});
    open("frm傳票輸入作業");
    key(Qt::Key_F1);
    typeLine(1, S("6105"), S("30"), S("1101"), S("30"));
    const QString before = dump();
    for (const char* typed : {"X1312010001", "x1312010001", " X1 "}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt單號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

TEST_F(TransferWindowTest, AnApprovedVoucherIsLockedUntilItsBoxIsUnticked)
{
    const QString id = saveVoucher(S("1131205"), {{"6105", 30, "1101", 30}}, true);
    open("frm傳票輸入作業");
    ASSERT_TRUE(approval()->isChecked());
    EXPECT_EQ(vf()->approvedAtDisplay(), S("1"));
    const QString before = dump();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("此筆資料已審單, 故無法「修改」或「刪除」!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    for (const bool toolbar : {false, true}) {
        rec.clear();
        if (toolbar) ui::click(tool("del"));
        else key(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList{S("此筆資料已審單, 故無法「修改」或「刪除」!")}) << toolbar;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    }
    EXPECT_EQ(dump(), before);
    // Unticked and saved: stored unapproved. Ticked and saved: locked from then on.
    ui::clickBox(approval());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 審單 FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString(), QString());
    ui::clickBox(approval());
    key(Qt::Key_F8);
    EXPECT_EQ(c().scalar(S("SELECT 審單 FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString(), S("V"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("此筆資料已審單, 故無法「修改」或「刪除」!"));
    // Unticking lifts the lock for a delete too.
    ui::clickBox(approval());
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.messages().front().text, S("確定要刪除此筆資料?"));
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("轉帳傳票作業"), 0);
    EXPECT_EQ(count("轉帳傳票作業明細"), 0);
}

// A voucher shown unapproved and approved by the batch approval at another workstation before the
// save: the save (its box left or ticked) and the delete are refused with the approval's message and
// nothing is written; unapproved again there, the same save goes through with its new line.
// The approval lock holds for the voucher on the page: once the display of an approved voucher
// finds it gone, a delete is asked and answered as the voucher's, not refused as approved.
TEST_F(TransferWindowTest, AFailedDisplayLiftsTheApprovalLock)
{
    const QString gone = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}}, true);
    open("frm傳票輸入作業");
    ASSERT_TRUE(approval()->isChecked());
    c().exec(S("DELETE FROM 轉帳傳票作業明細"));
    c().exec(S("DELETE FROM 轉帳傳票作業"));
    ui::click(tool("reload"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("單號「%1」的資料已不存在(可能已被其他工作站刪除)!").arg(gone)}));
}

TEST_F(TransferWindowTest, AVoucherApprovedSinceTheDisplayIsNeitherSavedOverNorDeleted)
{
    const QString id = saveVoucher(S("1131205"), {{"6105", 30, "1101", 30}});
    std::unique_ptr<db::Connection> other = db::openAnother(c());
    ASSERT_TRUE(other);
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號")->text(), id);
    ASSERT_FALSE(approval()->isChecked());
    typeLine(2, S("6105"), S("5"), S("1101"), S("5"));
    ApproveVouchers(*other, S("11312"), S("11312"));
    const QString before = dump();
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "box ticked" : "box left");
        if (ticked) ui::clickBox(approval());
        ASSERT_EQ(approval()->isChecked(), ticked);
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("此筆資料已審單, 故無法「修改」或「刪除」!")) << rec.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(test::DumpDatabase(*other), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
    ui::clickBox(approval());
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("此筆資料已審單, 故無法「修改」或「刪除」!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(dump(), before);
    other->exec(S("UPDATE 轉帳傳票作業 SET 審單 = NULL WHERE ID = ?"), {id});
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("轉帳傳票作業明細"), 2);
    EXPECT_NE(c().scalar(S("SELECT 審單 FROM 轉帳傳票作業 WHERE ID = ?"), {id}).toString(), S("V"));
}

// An update is asked first and No leaves the voucher as stored; an add is not asked, and one with
// no date passes the date check and takes today's number.
TEST_F(TransferWindowTest, AnUpdateIsAskedFirstAndAnAddWithoutADateTakesTodaysNumber)
{
    const QString id = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號")->text(), id);
    typeLine(2, S("6105"), S("5"), S("1101"), S("5"));
    const QString before = dump();
    rec.clear();
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("確定更新此筆資料?")});
    EXPECT_EQ(rec.lastTitle(), S("詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    key(Qt::Key_F1);
    ui::retype(edit("txt日期"), QString());
    typeLine(1, S("6105"), S("7"), S("1101"), S("7"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(edit("txt單號")->text(), S("11312050001"));
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(DATE, '') FROM 轉帳傳票作業 WHERE ID = '11312050001'")).toString(), QString());
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

TEST_F(TransferWindowTest, ARenumberedVoucherMovesWithItsLinesAndAClashChangesNothing)
{
    const QString a = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    const QString b = saveVoucher(S("1131202"), {{"1201", 70, "4101", 70}});
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號")->text(), b);
    ui::click(tool("first"));
    ASSERT_EQ(edit("txt單號")->text(), a);
    rec.clear();
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改單號?"));
    ui::retype(edit("txt單號"), b);
    const QString before = dump();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(dump(), before);
    ui::retype(edit("txt單號"), S("11312019000"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt單號")->text(), S("11312019000"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = '11312019000'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = ?"), {a}).toInt(), 0);
    // The next voucher of that day continues after the typed number.
    EXPECT_EQ(saveVoucher(S("1131201"), {{"6105", 1, "1101", 1}}), S("11312019001"));
}

TEST_F(TransferWindowTest, ACopyIsNewUnapprovedAndWithoutSourceReferences)
{
    WriteAutomaticVoucher(c(), {kVoucherTagSales, S("A1"), {}, S("1131120"),
                                {{{S("1201"), {}, 105, S("銷貨A1"), S("A1")}, {S("4101"), {}, 100, S("銷貨A1"), S("A1")}},
                                 {{}, {S("2301"), {}, 5, S("銷貨A1"), S("A1")}}}});
    c().exec(S("UPDATE 轉帳傳票作業 SET 審單 = 'V'"));
    open("frm傳票輸入作業");
    EXPECT_EQ(edit("txt單號1")->text(), S("銷貨A1"));
    EXPECT_TRUE(vf()->isCopyEnabled());
    // The button shows its caption with the blanks that widen it.
    auto* button = qobject_cast<QToolButton*>(copyButton());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), S("  複製  "));
    EXPECT_EQ(button->toolTip(), S("複製"));
    QString proposed;
    ui::whenModal([this, &proposed](QWidget* d) {
        ui::settle();
        proposed = ui::find<QLineEdit>(d, S("txt單號"))->text();
        EXPECT_EQ(ui::find<QLineEdit>(d, S("txt日期"))->text(), S("1131205"));
        ui::find<QLineEdit>(d, S("txt日期"))->setText(S("1131301"));
        rec.clear();
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
        EXPECT_EQ(rec.lastText(), S("「日期」輸入錯誤!"));
        ui::find<QLineEdit>(d, S("txt日期"))->setText(S("1131210"));
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
    });
    ui::click(copyButton());
    ui::settle();
    EXPECT_EQ(proposed, S("11312050001"));   // today's next number, whatever the copy's date
    EXPECT_EQ(rec.lastText(), S("資料複製完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(edit("txt單號")->text(), S("11312050001"));
    const db::Rows copy = c().query(S("SELECT DATE, 單號, 審單 FROM 轉帳傳票作業 WHERE ID = '11312050001'"));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy[0].text(0), S("1131210"));
    EXPECT_TRUE(copy[0].isNull(1));
    EXPECT_NE(copy[0].text(2), S("V"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = '11312050001' AND (借方單號 <> '' OR 貸方單號 <> '')")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE ID = '11312050001'")).toInt(), 2);
}

// The copy dialog left by 取消 or its close box copies nothing; the window stays on the voucher.
TEST_F(TransferWindowTest, ACopyLeftWithoutConfirmingWritesNothing)
{
    const QString id = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號")->text(), id);
    const QString before = dump();
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        ui::whenModal([closeBox](QWidget* d) {
            ui::settle();
            if (closeBox) d->close();
            else ui::click(ui::find<QPushButton>(d, S("scmd取消")));
        });
        rec.clear();
        ui::click(copyButton());
        ui::settle();
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(edit("txt單號")->text(), id);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
}

// A full box of the copy dialog takes no typed key: the clerk shortens it first.
TEST_F(TransferWindowTest, AFullBoxOfTheCopyDialogTakesOnlyTheKeysThatShortenIt)
{
    saveVoucher(S("1131204"), {{"6105", 30, "1101", 30}});
    open("frm傳票輸入作業");
    QStringList seen;
    ui::whenModal([&seen](QWidget* d) {
        ui::settle();
        for (const char* name : {"txt單號", "txt日期"}) {
            auto* box = ui::find<QLineEdit>(d, S(name));
            const QString full = box->text();
            ui::focus(box);   // the whole text selected
            QTest::keyClicks(box, S("9"));
            seen << box->text();
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, S("98"));
            seen << box->text();
            EXPECT_EQ(box->text(), full.left(full.size() - 1) + S("9")) << name;
        }
        ui::click(ui::find<QPushButton>(d, S("scmd取消")));
    });
    ui::click(copyButton());
    ui::settle();
    EXPECT_EQ(seen, QStringList({S("11312050001"), S("11312050009"), S("1131205"), S("1131209")}));
}

// A proposed number longer than the box lets a clerk type stands whole and comes back whole; once
// shortened, the box is held to its 11 characters again.
TEST_F(TransferWindowTest, ACopyDialogProposalLongerThanTheBoxStandsWhole)
{
    for (const bool shortened : {false, true}) {
        SCOPED_TRACE(shortened);
        QString shown, typed;
        ui::whenModal([&](QWidget* d) {
            ui::settle();
            auto* box = ui::find<QLineEdit>(d, S("txt單號"));
            shown = box->text();
            if (shortened) {
                QTest::keyClick(box, Qt::Key_End);
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, S("7"));
                typed = box->text();
            }
            ui::click(ui::find<QPushButton>(d, S("scmd複製")));
        });
        QString number = S("113120510000"), date;
        ASSERT_TRUE(frm複製資料1::AskVoucherCopy(nullptr, number, date));
        EXPECT_EQ(shown, S("113120510000"));
        EXPECT_EQ(number, shortened ? S("11312051000") : S("113120510000"));
        if (shortened) EXPECT_EQ(typed, S("11312051000"));
        EXPECT_EQ(date, S("1131205"));
    }
}

// The source reference of an automatic voucher and the totals are shown with it only: a display of
// a voucher gone meanwhile, and edit mode once the last voucher is deleted, leave their boxes as
// empty as the page.
TEST_F(TransferWindowTest, TheSourceReferenceGoesWithItsVoucher)
{
    WriteAutomaticVoucher(c(), {kVoucherTagReceiptCashed, S("R001"), {}, S("1131203"), {{{S("1102"), {}, 10}, {S("1202"), {}, 10}}}});
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號1")->text(), S("收兌R001"));
    c().exec(S("DELETE FROM 轉帳傳票作業明細"));
    c().exec(S("DELETE FROM 轉帳傳票作業"));
    rec.clear();
    ui::click(tool("reload"));
    EXPECT_EQ(rec.lastText(), S("依單號顯示資料發生錯誤!"));
    EXPECT_EQ(edit("txt單號1")->text(), QString());
    // The totals go with it.
    EXPECT_EQ(edit("txt借方金額")->text(), QString());
    EXPECT_EQ(edit("txt貸方金額")->text(), QString());
    WriteAutomaticVoucher(c(), {kVoucherTagReceiptCashed, S("R001"), {}, S("1131203"), {{{S("1102"), {}, 10}, {S("1202"), {}, 10}}}});
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt單號1")->text(), S("收兌R001"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(edit("txt單號1")->text(), QString());
    EXPECT_EQ(edit("txt借方金額")->text(), QString());
    EXPECT_EQ(edit("txt貸方金額")->text(), QString());
}

TEST_F(TransferWindowTest, OpensOnTheVoucherHandedOverAndDeletingACashedChequeVoucherReopensIt)
{
    c().exec(S("INSERT INTO 收款銷帳資料 (銷帳單號, 日期, 客戶代號, 已兌現) VALUES ('R001', '1131201', 'C01', 'Y')"));
    const QString cashed = WriteAutomaticVoucher(c(), {kVoucherTagReceiptCashed, S("R001"), {}, S("1131203"),
                                                       {{{S("1102"), {}, 10}, {S("1202"), {}, 10}}}});
    saveVoucher(S("1131204"), {{"6105", 30, "1101", 30}});
    open("frm傳票輸入作業", {cashed});
    EXPECT_EQ(edit("txt單號")->text(), cashed);
    EXPECT_TRUE(rec.empty());
    key(Qt::Key_F3);
    EXPECT_EQ(c().scalar(S("SELECT 已兌現 FROM 收款銷帳資料")).toString(), S("N"));
    EXPECT_EQ(edit("txt單號")->text(), S("11312040001"));   // the highest remaining
}

TEST_F(TransferWindowTest, TheQueryListsLinesNewestFirstWithinTheDates)
{
    saveVoucher(S("1131001"), {{"6105", 30, "1101", 30}});   // 60 days back is 1131006: its month is in
    saveVoucher(S("1130901"), {{"6105", 1, "1101", 1}});     // before the range
    saveVoucher(S("1131205"), {{"1201", 1000, "4101", 1000}, {"6105", 20, "1102", 20}});
    open("frm傳票輸入作業");
    key(Qt::Key_F2);
    EXPECT_EQ(child<QPushButton>(S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(child<QPushButton>(S("scmd取消"))->text(), S("取 消"));
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), S("1131001"));
    EXPECT_EQ(edit("txt查詢內容(3)")->text(), S("1131231"));
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    ASSERT_EQ(list->dataRows(), 3);
    EXPECT_EQ(rf()->panelText(2), S("3"));
    EXPECT_EQ(list->textMatrix(1, 0), S("11312050001"));
    EXPECT_EQ(list->textMatrix(1, 2), S("1201"));
    EXPECT_EQ(list->textMatrix(2, 2), S("6105"));
    EXPECT_EQ(list->textMatrix(3, 0), S("11310010001"));
    // By account, text or amount with nothing typed: every line, one without the text too.
    c().exec(S("UPDATE 轉帳傳票作業明細 SET 說明 = NULL, 貸方說明 = NULL"));
    for (int option : {1, 2, 3}) {
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        ui::click(child<QRadioButton>(S("sopt查詢條件(%1)").arg(option)));
        edit("txt查詢內容(0)")->setText(QString());
        ui::click(child<QPushButton>(S("scmd確定")));
        EXPECT_EQ(list->dataRows(), 3) << option;
    }
    // By amount, as stored.
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QRadioButton>(S("sopt查詢條件(3)")));
    edit("txt查詢內容(0)")->setText(S("1000"));
    ui::click(child<QPushButton>(S("scmd確定")));
    ASSERT_EQ(list->dataRows(), 1);
    EXPECT_EQ(list->textMatrix(1, 4), S("1000"));
    // Opening the row shows its voucher; the query page comes back with the same condition.
    QTest::keyClick(list, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("11312050001"));
    key(Qt::Key_F2);
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("1000"));
    EXPECT_EQ(list->dataRows(), 1);
}

// The transfer window's condition and range boxes take what is typed; the cash windows' take the
// condition and the range in capitals and the dates as digits, padded to seven on leaving.
TEST_F(TransferWindowTest, TheQueryAndPrintBoxesTakeKeysAsTheirWindowHasThem)
{
    const struct {
        const char* window;
        bool cash;
    } windows[] = {{"frm傳票輸入作業", false}, {"frm現金支出傳票", true}, {"frm現金收入傳票", true}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        open(w.window);
        key(Qt::Key_F2);
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        QLineEdit* other = edit("txt查詢內容(3)");
        EXPECT_EQ(ui::clickInAndType(edit("txt查詢內容(0)"), other, QString(), S("ab1.-")), w.cash ? S("AB1.-") : S("ab1.-"));
        EXPECT_EQ(ui::clickInAndType(edit("txt查詢內容(2)"), other, QString(), S("99a1101")), w.cash ? S("991101") : S("99a1101"));
        ui::focus(other);
        EXPECT_EQ(edit("txt查詢內容(2)")->text(), w.cash ? S("0991101") : S("99a1101"));
        ui::click(child<QPushButton>(S("scmd取消")));
        key(Qt::Key_F4);
        ui::click(child<QRadioButton>(S("sopt條件設定(2)")));
        EXPECT_EQ(ui::clickInAndType(edit("txt列印範圍(0)"), edit("txt列印範圍(1)"), QString(), S("ab1")), w.cash ? S("AB1") : S("ab1"));
        delete form.data();
        ui::settle();
    }
}

// 列印單筆 while the window shows no voucher (an empty table) prints nothing and says so.
TEST_F(TransferWindowTest, PrintingTheOneOnDisplayWithNoneShownPrintsNothing)
{
    addCompany(c());
    open("frm傳票輸入作業");
    ReportCapture cap;
    key(Qt::Key_F4);
    ASSERT_TRUE(child<QRadioButton>(S("sopt條件設定(0)"))->isChecked());
    rec.clear();
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(cap.empty());
}

// A voucher's totals are its amounts as they add up in decimals, in the window and on its form:
// 28 lines of 3.30 are 92.4, not the 92.3999999999999 their binary sum leaves.
TEST_F(TransferWindowTest, TheTotalsAreTheAmountsAddedUpInDecimals)
{
    addCompany(c());
    saveVoucher(S("1131205"), std::vector<std::tuple<const char*, double, const char*, double>>(28, {"6105", 3.3, "1101", 3.3}));
    open("frm傳票輸入作業");
    EXPECT_EQ(edit("txt借方金額")->text(), S("92.4"));
    EXPECT_EQ(edit("txt貸方金額")->text(), S("92.4"));
    ReportCapture cap;
    key(Qt::Key_F4);
    ASSERT_TRUE(child<QRadioButton>(S("sopt條件設定(0)"))->isChecked());
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document doc = cap.last().doc;
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages.back().text(S("fld借方合計")), S("92.4"));
    EXPECT_EQ(doc.pages.back().text(S("fld貸方合計")), S("92.4"));
}

// A voucher of three pages: each page numbered within the voucher, "********" in the totals of the
// first two, the totals and the date on the third; the next voucher begins on a new page at 1.
TEST_F(TransferWindowTest, AVoucherOfThreePagesHoldsItsTotalsBackUntilItsLastPage)
{
    addCompany(c());
    std::vector<std::tuple<const char*, double, const char*, double>> lines;
    for (int i = 1; i <= 10; ++i) lines.emplace_back("6105", 10.0 * i, "1101", 10.0 * i);   // 20 rows on three pages of seven
    const QString big = saveVoucher(S("1131205"), lines);
    const QString small = saveVoucher(S("1131206"), {{"6105", 5, "1101", 5}});
    open("frm傳票輸入作業");
    ReportCapture cap;
    key(Qt::Key_F4);
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document doc = cap.last().doc;
    ASSERT_EQ(doc.pageCount(), 4);
    const struct {
        QString voucher, page, total, date;
    } pages[] = {{big, S("1"), S("********"), S("113 年 12 月 05 日")}, {big, S("2"), S("********"), S("113 年 12 月 05 日")},
                 {big, S("3"), S("550"), S("113 年 12 月 05 日")}, {small, S("1"), S("5"), S("113 年 12 月 06 日")}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const report::Page& page = doc.pages[size_t(p)];
        EXPECT_EQ(page.text(S("fld傳票號碼")), pages[p].voucher);
        EXPECT_EQ(page.text(S("fld頁次")), pages[p].page);
        EXPECT_EQ(page.text(S("fld借方合計")), pages[p].total);
        EXPECT_EQ(page.text(S("fld貸方合計")), pages[p].total);
        EXPECT_EQ(page.text(S("fld傳票日期")), pages[p].date);
        EXPECT_EQ(page.texts(S("fld借方合計")).size(), 1);
        EXPECT_EQ(page.texts(S("lbl主管")).size(), 1);
        EXPECT_EQ(page.text(S("lbl抬頭")), S("轉帳傳票"));
        EXPECT_TRUE(page.find(S("lbl接下頁")).empty()) << "no carried-over mark, the totals' ******** say it";
    }
    // Seven rows a page: the debits of the voucher's ten lines on its first two pages, the fillers on its last.
    EXPECT_EQ(doc.pages[0].texts(S("fld借方金額")).size() + doc.pages[0].texts(S("fld貸方金額")).size(), 7);
    EXPECT_EQ(doc.pages[2].texts(S("fld借方金額")).size() + doc.pages[2].texts(S("fld貸方金額")).size(), 6);

    // The second form on full sheets, 32 rows a page: a voucher of 40 lines fills three.
    std::vector<std::tuple<const char*, double, const char*, double>> forty(40, {"6105", 1, "1101", 1});
    const QString longest = saveVoucher(S("1131207"), forty);
    ui::click(child<QRadioButton>(S("sopt選擇報表(1)")));
    ui::click(child<QRadioButton>(S("sopt印表機(1)")));
    ui::clickBox(child<QCheckBox>(S("chk全張")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    const report::Document full = cap.last().doc;
    ASSERT_EQ(full.pageCount(), 5);
    for (int p = 2; p < 5; ++p) {
        SCOPED_TRACE(p);
        const report::Page& page = full.pages[size_t(p)];
        EXPECT_EQ(page.text(S("fld傳票號碼")), longest);
        EXPECT_EQ(page.text(S("fld頁次")), QString::number(p - 1));
        EXPECT_EQ(page.texts(S("fld借方合計")), QStringList{p < 4 ? S("********") : S("40")});
        EXPECT_EQ(page.texts(S("fld借方金額")).size() + page.texts(S("fld貸方金額")).size(), p < 4 ? 32 : 16);
    }
}

// A voucher of more than 1000 debit and credit rows still prints every debit in line order, then
// every credit, then the blank rows, each under a 序 of its own; one of 1000 rows keeps the numbers
// k, 1000 + k and 2000 + k.
TEST_F(TransferWindowTest, AVoucherOfMoreThan1000RowsPrintsEachSideInLineOrder)
{
    std::vector<DocumentValues> paired, creditFirst{transferLine({}, 0, S("1101"), 1000, S("1"))};
    for (int n = 1; n <= 502; ++n) paired.push_back(transferLine(S("6105"), n, S("1101"), n, QString::number(n)));
    for (int n = 2; n <= 1001; ++n) creditFirst.push_back(transferLine(S("6105"), 1, {}, 0, QString::number(n)));
    const struct {
        const char* name;
        std::vector<DocumentValues> lines;
        int firstCredit, firstBlank;   // 0: not checked
    } cases[] = {{"1000 rows", {paired.begin(), paired.begin() + 500}, 1002, 3001},
                 {"1001 rows, a credit first", creditFirst, 0, 0},   // its credit and last debit were both 1001
                 {"1004 rows", paired, 0, 0}};                        // debit 1003 came after credit 1002
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        DocumentModel d;
        d.header[S("DATE")] = S("1131205");
        QStringList debits, credits;
        for (const DocumentValues& l : k.lines) {
            d.addLine(l);
            if (!l.value(S("借方代號")).toString().isEmpty()) debits << l.value(S("說明")).toString();
            if (!l.value(S("貸方代號")).toString().isEmpty()) credits << l.value(S("貸方說明")).toString();
        }
        const QString id = SaveDocument(c(), TransferVoucherType(), d);
        const db::Rows rows = FillVoucherPrint(c(), VoucherPrintKind::Transfer, S("-8"), id, 7);
        const int coded = int(debits.size() + credits.size());
        ASSERT_EQ(rows.size(), (coded + 6) / 7 * 7);
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            if (r > 0) EXPECT_LT(rows[r - 1].integer(S("序")), rows[r].integer(S("序")));
            if (r < debits.size()) {
                EXPECT_EQ(rows[r].text(8), debits[r]);
                EXPECT_FALSE(rows[r].isNull(9));
            } else if (r < coded) {
                EXPECT_EQ(rows[r].text(8), credits[r - debits.size()]);
                EXPECT_FALSE(rows[r].isNull(10));
            } else {
                EXPECT_TRUE(rows[r].isNull(6));
            }
        }
        if (k.firstCredit) {
            EXPECT_EQ(rows[debits.size()].integer(S("序")), k.firstCredit);
            EXPECT_EQ(rows[coded].integer(S("序")), k.firstBlank);
        }
    }
}

TEST_F(TransferWindowTest, VoucherFormsPrintWholePagesPerVoucher)
{
    addCompany(c());
    // 8 rows: 4 debit, 4 credit -> two pages of seven on the first form.
    const QString big = saveVoucher(S("1131205"), {{"6105", 10, "1101", 10}, {"6105", 20, "1101", 20}, {"5201", 30, "1102", 30}, {"1201", 40, "4101", 40}});
    const QString small = saveVoucher(S("1131205"), {{"6105", 5, "1101", 5}});
    open("frm傳票輸入作業");
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(child<QLabel>(S("lbl列印單筆"))->text(), small);
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document doc = cap.last().doc;   // a copy: the next capture moves the list
    EXPECT_EQ(doc.name, S("rpt傳票_xp"));
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.setup.paper, report::Paper::Custom);   // the dot-matrix sheet
    const report::Page& first = doc.pages[0];
    EXPECT_EQ(first.text(S("lbl抬頭")), S("轉帳傳票"));
    EXPECT_EQ(first.text(S("fld公司名稱")), S("大華紙業股份有限公司"));
    EXPECT_EQ(first.text(S("fld傳票號碼")), big);
    EXPECT_EQ(first.text(S("fld頁次")), S("1"));
    // Debits first, then credits indented, the totals held back while the voucher goes on.
    EXPECT_EQ(first.texts(S("fld會計科目")).mid(0, 5),
              QStringList({S("6105"), S("6105"), S("5201"), S("1201"), S("　1101")}));
    EXPECT_EQ(first.text(S("fld借方合計")), S("********"));
    EXPECT_EQ(doc.pages[1].text(S("fld頁次")), S("2"));
    EXPECT_EQ(doc.pages[1].text(S("fld借方合計")), S("100"));
    EXPECT_EQ(doc.pages[1].text(S("fld傳票日期")), S("113 年 12 月 05 日"));
    EXPECT_EQ(doc.pages[2].text(S("fld傳票號碼")), small);
    EXPECT_EQ(doc.pages[2].text(S("fld頁次")), S("1"));
    EXPECT_EQ(doc.pages[2].texts(S("lbl主管")).size(), 1);
    // The rows of this print are this workstation's only.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 傳票報表 WHERE 工作站 = ?"), {gSessionId}).toInt(), 21);

    // The second form on a full sheet: 32 lines a page, one page per voucher.
    ui::click(child<QRadioButton>(S("sopt選擇報表(1)")));
    ui::click(child<QRadioButton>(S("sopt印表機(1)")));
    ui::clickBox(child<QCheckBox>(S("chk全張")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.name, S("rpt傳票1_xp"));
    EXPECT_EQ(cap.last().doc.pageCount(), 2);
    EXPECT_EQ(cap.last().doc.pages[0].text(S("fld公司名稱")), S("大華紙業股份有限公司－轉帳傳票"));
    EXPECT_EQ(cap.last().doc.setup.paper, report::Paper::A4);
    // Each form rules its five columns where its paper form has them.
    struct Form {
        const report::Document* doc;
        std::vector<int> bounds;
    };
    for (const Form& f : {Form{&doc, {90, 1350, 4410, 8640, 9720, 10800}}, Form{&cap.last().doc, {90, 1350, 4410, 8730, 9720, 10800}}}) {
        const report::Page& page = f.doc->pages.front();
        const double origin = page.find(S("lin標題0")).front()->rect.left();
        for (int i = 1; i < 6; ++i) {
            const auto rules = page.find(S("lin標題%1").arg(i));
            ASSERT_EQ(rules.size(), 1u) << f.doc->name.toStdString() << i;
            EXPECT_DOUBLE_EQ(rules.front()->rect.left() - origin, f.bounds[size_t(i)] - f.bounds[0]) << f.doc->name.toStdString() << i;
        }
    }
    if (const QString dir = qEnvironmentVariable("ZELVORA_LOOK_DIR"); !dir.isEmpty()) {
        report::writePdf(doc, QDir(dir).filePath(S("rpt傳票_xp.pdf")));
        report::writePdf(cap.last().doc, QDir(dir).filePath(S("rpt傳票1_xp.pdf")));
    }

    // Nothing in the range: the message, and no preview.
    ui::click(child<QRadioButton>(S("sopt條件設定(2)")));
    edit("txt列印範圍(0)")->setText(S("2"));
    edit("txt列印範圍(1)")->setText(S("3"));
    rec.clear();
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 2);
}

// The copy key serves a stored voucher on the page: the edit key whose voucher cannot be read (its
// lines unreadable here) leaves the page empty and the copy key off, in the three voucher windows.
TEST_F(TransferWindowTest, TheCopyKeyIsOffAfterTheEditKeyFailsToShowItsVoucher)
{
    const struct {
        const char *window, *lines;
    } windows[] = {{"frm傳票輸入作業", "轉帳傳票作業明細"}, {"frm現金支出傳票", "現金支出明細"}, {"frm現金收入傳票", "現金收入明細"}};
    saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    for (CashVoucherKind kind : {CashVoucherKind::Payment, CashVoucherKind::Receipt}) {
        DocumentModel d;
        d.header[S("異動日期")] = S("1131201");
        d.addLine(cashLine(S("6105"), 30, S("說明")));
        totalUp(d);
        SaveDocument(c(), CashVoucherType(kind), d);
    }
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        open(w.window);
        ASSERT_TRUE(vf()->isCopyEnabled());
        c().exec(S("ALTER TABLE %1 RENAME TO zt_lines").arg(S(w.lines)));
        rec.clear();
        ui::click(tool("edit"));
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_TRUE(rec.lastText().endsWith(S("顯示資料發生錯誤!"))) << rec.lastText().toStdString();
        EXPECT_FALSE(vf()->isCopyEnabled());
        c().exec(S("ALTER TABLE zt_lines RENAME TO %1").arg(S(w.lines)));
        ui::click(tool("edit"));
        EXPECT_TRUE(vf()->isCopyEnabled());
        delete form.data();
        ui::settle();
    }
}

// A voucher deleted at another workstation while shown is neither updated nor deleted: the refusal
// names it by its 單號, as the window's other messages do.
TEST_F(TransferWindowTest, AVoucherDeletedMeanwhileIsRefusedByItsNumber)
{
    const QString gone = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    open("frm傳票輸入作業");
    ASSERT_EQ(edit("txt單號")->text(), gone);
    c().exec(S("DELETE FROM 轉帳傳票作業明細"));
    c().exec(S("DELETE FROM 轉帳傳票作業"));
    const struct {
        Qt::Key key;
        const char* title;
        const char* text;
    } cases[] = {{Qt::Key_F8, "更新錯誤", "單號「%1」的資料已不存在(可能已被其他工作站刪除), 無法更新!"},
                 {Qt::Key_F3, "刪除錯誤", "單號「%1」的資料已不存在(可能已被其他工作站刪除)!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        rec.clear();
        key(k.key);
        EXPECT_EQ(rec.lastText(), S(k.text).arg(gone));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(count("轉帳傳票作業"), 0);
    }
}

// The account window opens a voucher by its number: shown for editing, or, when it was deleted
// meanwhile, an empty locked page with the record keys still on.
TEST_F(TransferWindowTest, OpenedOnAVoucherNumberShowsItOrSaysItIsGone)
{
    const QString a = saveVoucher(S("1131201"), {{"6105", 30, "1101", 30}});
    saveVoucher(S("1131202"), {{"1201", 70, "4101", 70}});
    open("frm傳票輸入作業", {a});
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(edit("txt單號")->text(), a);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    form->close();
    ui::settle();
    rec.clear();
    open("frm傳票輸入作業", {S("11312019999")});
    EXPECT_EQ(rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(edit("txt單號")->text().isEmpty());
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_TRUE(rf()->isToolKeyEnabled(S(k))) << k;
}

} // namespace

// The two return windows driven as a clerk drives them: the peer chosen, what is still out loaded
// as the lines, quantities lowered or raised, lines removed, saved, changed and deleted; the return
// of lent paper refuses more than is out, the return of borrowed paper names the borrowing it returns.
#include "LendingWindows.h"
#include "common/FormInput.h"
#include "stock/frm同業借入歸還作業.h"
#include "stock/frm同業借出歸還作業.h"

namespace {

using lw::chooseInLookup;
using Col = PeerLendingForm::Column;

class LentReturnWindowTest : public lw::WindowTest<frm同業借出歸還作業> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SaveDocument(c(), PeerType(PeerLending()),
                     lf::document(PeerLending(), {{"P02", "B", "V01", 2, 125}, {"P01", "A", "V01", 3, 250}, {"P01", "A", "V02", 1, 0}}));
    }
    QLabel* peerName() { return ui::find<QLabel>(form, S("lbl客戶簡稱")); }
    void enterPeer(const QString& code)
    {
        activate();
        ui::retype(edit("txt客戶代號"), code);
        press(Qt::Key_Return);
    }
};

TEST_F(LentReturnWindowTest, TheLinesAreWhatIsOutAndNoLineBringsBackMore)
{
    open();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_FALSE(edit("Txt原單號")->isVisible());
    EXPECT_FALSE(edit("txt備註")->isVisible());
    EXPECT_FALSE(button("cmd輔助")->isVisible());
    rec.clear();
    press(Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt客戶代號"));
    EXPECT_TRUE(button("scmd客戶代號")->isEnabled());

    enterPeer(S("v01"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("V01"));
    EXPECT_EQ(peerName()->text(), S("甲紙行"));
    EXPECT_EQ(QApplication::focusWidget(), grid());
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(row(1, {1, 2, 3, 4, 5, 6, 7, 8, 11}),
              QStringList({S("P01"), S("道林紙"), S("3"), S("250"), S("V01"), S("甲紙行"), S("A"), S("3.5"), S("3.5")}));
    EXPECT_EQ(row(2, {1, 3, 4, 7, 8, 11}), QStringList({S("P02"), S("2"), S("125"), S("B"), S("2.25"), S("2.25")}));
    EXPECT_EQ(grid()->heading(Col::kWarehouse), S("歸還倉別"));

    // Only the quantities and the remark take keys; Delete erases nothing.
    typeCell(1, Col::kCode, S("X"));
    typeCell(1, Col::kWarehouse, S("X"));
    grid()->setActiveCell(1, Col::kReams);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(row(1, {1, 3, 7}), QStringList({S("P01"), S("3"), S("A")}));

    // Raised above what is out: the warning at once, and the save refuses it.
    typeCell(1, Col::kReams, S("4"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("不可大於借出數量「3.5」令!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(grid()->textRC(1, Col::kCount), S("4.5"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("序「1」不可大於借出數量「3.5」令!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    // The second line above what is out, the clerk in the date: the cursor goes to its reams.
    typeCell(1, Col::kReams, S("3"));
    typeCell(2, Col::kReams, S("3"));
    ui::focus(edit("txt日期"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("序「2」不可大於借出數量「2.25」令!"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(2, int(Col::kReams)));
    typeCell(2, Col::kReams, S("2"));

    // One ream back now; the other line not returned this time.
    typeCell(1, Col::kReams, S("1"));
    typeCell(1, Col::kSheets, S("0"));
    grid()->setActiveCell(2, Col::kCode);
    ui::click(button("cmd刪除"));
    EXPECT_EQ(grid()->lineCount(), 1);
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownNumber(), S("113120001"));
    EXPECT_EQ(peerName()->text(), S("甲紙行"));
    EXPECT_EQ(BackColor(edit("txt客戶代號")), kReadOnlyColor);
    EXPECT_FALSE(button("scmd客戶代號")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    const db::Rows header = c().query(S("SELECT 同業代號, 同業名稱, 原單號, 借入借出, 借還 FROM 紙品借入借出資料 WHERE 借還 = '還'"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].text(0) + header[0].text(1) + header[0].text(2) + header[0].text(3) + header[0].text(4), S("V01甲紙行借出還"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-3.5"));
    lf::Amounts out = lf::outstandingOf(c(), S("借出"));
    EXPECT_TRUE(lf::sameAmounts(out, {{S("V01/P01/A"), 2.5}, {S("V01/P02/B"), 2.25}, {S("V02/P01/A"), 1}})) << lf::describe(out);

    // Enter in the peer box of a stored return loads what is still out with its peer, as in 新增;
    // the box stays read-only, and 還原 brings the stored lines back.
    rec.clear();
    ui::focus(edit("txt客戶代號"));
    press(Qt::Key_Return);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("V01"));
    EXPECT_EQ(peerName()->text(), S("甲紙行"));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(row(1, {1, 3, 4, 8, 11}), QStringList({S("P01"), S("2"), S("250"), S("2.5"), S("2.5")}));
    EXPECT_EQ(BackColor(edit("txt客戶代號")), kReadOnlyColor);
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(rec.lastText(), S("確定要還原此筆資料?"));
    ASSERT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(row(1, {1, 3, 4}), QStringList({S("P01"), S("1"), S("0")}));

    // A change of the stored return may take what it gave back plus what is still out, no more.
    rec.clear();
    const QString stamped = grid()->textRC(1, Col::kTime);
    typeCell(1, Col::kReams, S("4"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();   // no warning in 修改
    EXPECT_EQ(grid()->textRC(1, Col::kTime), stamped);   // nor a new time
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("序「1」不可大於借出數量「3.5」令!"));
    typeCell(1, Col::kReams, S("3"));
    typeCell(1, Col::kSheets, S("250"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    out = lf::outstandingOf(c(), S("借出"));
    EXPECT_TRUE(lf::sameAmounts(out, {{S("V01/P02/B"), 2.25}, {S("V02/P01/A"), 1}})) << lf::describe(out);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-1"));

    // Deleted: all of it is out again.
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    out = lf::outstandingOf(c(), S("借出"));
    EXPECT_TRUE(lf::sameAmounts(out, {{S("V01/P01/A"), 3.5}, {S("V01/P02/B"), 2.25}, {S("V02/P01/A"), 1}})) << lf::describe(out);
    EXPECT_EQ(test::StockMatchesMovements(c(), lf::movementsSql()), S(""));
}

// A stored return keeps its peer: Enter in its read-only box may open the vendor lookup (two vendors
// answer to its code), and neither another peer chosen there nor none changes the return; the same
// peer chosen loads what is out with it, as Enter on a code found at once does.
TEST_F(LentReturnWindowTest, AStoredReturnKeepsItsPeerWhateverItsPeerBoxLooksUp)
{
    open();
    press(Qt::Key_F1);
    enterPeer(S("V01"));
    typeCell(1, Col::kReams, S("1"));
    typeCell(1, Col::kSheets, S("0"));
    grid()->setActiveCell(2, Col::kCode);
    ui::click(button("cmd刪除"));
    press(Qt::Key_F8);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 索引簡碼) VALUES ('V09', '丙紙業', 'V01')"));
    const struct {
        int row;   // in the vendor lookup, which lists V01 and V09; 0 closes it
        int lines;
    } cases[] = {{2, 1}, {0, 1}, {1, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        rec.clear();
        chooseInLookup(k.row);
        activate();
        ui::focus(edit("txt客戶代號"));
        press(Qt::Key_Return);
        ui::dropPendingModals();
        EXPECT_EQ(edit("txt客戶代號")->text(), S("V01"));
        EXPECT_EQ(peerName()->text(), S("甲紙行"));
        ASSERT_EQ(grid()->lineCount(), k.lines);
        EXPECT_EQ(grid()->textRC(1, Col::kCode), S("P01"));
        EXPECT_EQ(grid()->textRC(1, Col::kReams), k.lines == 1 ? S("1") : S("2"));
    }
}

// A number typed into a new return is its number, its letters upper-cased and blanks around it
// dropped; one another return holds, typed in any of these forms, is refused as a save.
TEST_F(LentReturnWindowTest, ANewReturnIsSavedUnderATypedNumberUnlessAnotherReturnHoldsIt)
{
    open();
    struct Case {
        const char* number;
        const char* text;
        const char* stored = nullptr;   // the number shown after the save, when not the typed one
    } const cases[] = {{"113129990", "資料儲存完畢!"}, {"113129990", "單號重複!"}, {" 113129990 ", "單號重複!"},
                       {"r11312999 ", "資料儲存完畢!", "R11312999"}, {" r11312999", "單號重複!"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        press(Qt::Key_F1);
        ui::retype(edit("txt單號"), S(k.number));
        enterPeer(S("V01"));
        typeCell(1, Col::kReams, S("1"));
        typeCell(1, Col::kSheets, S("0"));
        const QString before = test::DumpDatabase(c());
        rec.clear();
        press(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        if (QString::fromUtf8(k.text) == S("單號重複!")) {
            EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
            EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
            EXPECT_EQ(test::DumpDatabase(c()), before);
        } else {
            EXPECT_EQ(shownNumber(), S(k.stored ? k.stored : k.number));
        }
    }
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 單號 IN ('113129990', 'R11312999')")).toInt(), 2);
}

TEST_F(LentReturnWindowTest, APeerNotFoundOrWithNothingOutLeavesNoLines)
{
    open();
    press(Qt::Key_F1);
    rec.clear();
    // Not a vendor: the lookup opens with the text; closed without a choice, the peer goes.
    chooseInLookup(0);
    enterPeer(S("ZZ"));
    EXPECT_EQ(edit("txt客戶代號")->text(), S(""));
    EXPECT_EQ(peerName()->text(), S(""));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(rec.lastText(), S("此同業無任何欲歸還資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    // The lookup button: the chosen vendor's lines, the date next.
    rec.clear();
    chooseInLookup(2);
    ui::click(button("scmd客戶代號"));
    activate();
    EXPECT_EQ(edit("txt客戶代號")->text(), S("V02"));
    EXPECT_EQ(peerName()->text(), S("乙紙業"));
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // A new code typed blanks the name until Enter.
    ui::retype(edit("txt客戶代號"), S("V0"));
    EXPECT_EQ(peerName()->text(), S(""));
}

// What is out failing to be read is said as the failure alone, not as a peer with nothing out.
TEST_F(LentReturnWindowTest, AFailedReadOfWhatIsOutSaysTheFailureOnly)
{
    open();
    press(Qt::Key_F1);
    c().exec(S("DROP VIEW 同業借出歸還查詢"));
    rec.clear();
    enterPeer(S("V01"));
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastTitle(), S("以原單號顯示資料錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(grid()->lineCount(), 0);
}

// Half a sheet out (令數 2.001 and 12.001) loads as a whole sheet, halves away from zero, though the
// binary difference of 2.001 and 2 lies just below 0.001.
TEST_F(LentReturnWindowTest, HalfASheetOutLoadsAsAWholeSheet)
{
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P03", "A", "V02", 2, 0.5}, {"P03", "B", "V02", 12, 0.5}}));
    open();
    press(Qt::Key_F1);
    rec.clear();
    enterPeer(S("V02"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(row(2, {1, 3, 4, 7, 8}), QStringList({S("P03"), S("2"), S("1"), S("A"), S("2.001")}));
    EXPECT_EQ(row(3, {1, 3, 4, 7, 8}), QStringList({S("P03"), S("12"), S("1"), S("B"), S("12.001")}));
}

// A converted line without its warehouse is out on its own and loads first among its product's, as
// on the embedded engine, where the server put a missing value last.
TEST_F(LentReturnWindowTest, ALineWithoutItsWarehouseLoadsFirstAmongItsProducts)
{
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P03", "B", "V02", 1, 0}, {"P03", "A", "V02", 2, 0}}));
    c().exec(S("UPDATE 紙品借入借出明細 SET 倉別 = NULL WHERE 紙品代號 = 'P03' AND 倉別 = 'A'"));
    open();
    press(Qt::Key_F1);
    rec.clear();
    enterPeer(S("V02"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(row(1, {1, 3, 7}), QStringList({S("P01"), S("1"), S("A")}));
    EXPECT_EQ(row(2, {1, 3, 7}), QStringList({S("P03"), S("2"), S("")}));
    EXPECT_EQ(row(3, {1, 3, 7}), QStringList({S("P03"), S("1"), S("B")}));
}

class BorrowedReturnWindowTest : public lw::WindowTest<frm同業借入歸還作業> {};

TEST_F(BorrowedReturnWindowTest, AFailedReadOfWhatIsOutSaysTheFailureOnly)
{
    open();
    press(Qt::Key_F1);
    c().exec(S("DROP VIEW 同業借入歸還查詢"));
    rec.clear();
    ui::retype(edit("txt客戶代號"), S("V02"));
    press(Qt::Key_Return);
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastTitle(), S("以原單號顯示資料錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(grid()->lineCount(), 0);
}

TEST_F(BorrowedReturnWindowTest, AReturnMayGiveBackMoreAndNamesTheBorrowingItReturns)
{
    const QString older = SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V02", 2, 0}}));
    const QString newer = SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P03", "B", "V02", 0, 250}}));
    open();
    press(Qt::Key_F1);
    rec.clear();
    ui::focus(edit("txt客戶代號"));
    edit("txt客戶代號")->setText(S("乙紙業"));   // a short name, as the input method leaves it
    press(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(row(2, {1, 3, 4, 8}), QStringList({S("P03"), S("0"), S("250"), S("0.5")}));
    typeCell(1, Col::kReams, S("5"));   // more than was borrowed: no warning here
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();

    // The borrowing returned, picked among the open lines of borrowings, newest first.
    activate();
    ui::focus(edit("Txt原單號"));
    std::vector<QStringList> listed;
    ui::whenModal([&](QWidget* w) {
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r) listed.push_back(list->rowTexts(r));
        list->setRow(2);
        QTest::keyClick(list, Qt::Key_Return);
    });
    press(Qt::Key_Return);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0][0], newer);
    EXPECT_EQ(listed[1], QStringList({older, S("1131201"), S("2"), S("0"), S("乙紙業"), S("A"), S("2"), S("0"), S("2")}));
    EXPECT_EQ(edit("Txt原單號")->text(), older);

    // A line typed below the loaded ones has no peer or warehouse.
    typeCell(3, Col::kReams, S("1"));
    rec.clear();
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第 3 筆明細的同業或歸還倉別不能為空!"));
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    grid()->setActiveCell(3, Col::kCode);
    ui::click(button("cmd刪除"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-3"));
    EXPECT_EQ(st::balance(c(), S("P03"), S("B")), S("0"));
    EXPECT_EQ(c().scalar(S("SELECT 原單號 FROM 紙品借入借出資料 WHERE 借還 = '還'")).toString(), older);
    // Keyed against it, that borrowing's line is no longer open.
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借入"), {}).size(), 1);
    EXPECT_TRUE(edit("Txt原單號")->isVisible());

    // In 修改 Enter in the box opens nothing.
    rec.clear();
    activate();
    ui::focus(edit("Txt原單號"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(rec.empty());
}

// A stored return renumbered onto another return's number is refused with "單號重複!" under
// "更新錯誤" and nothing is written; a return of lent paper's number is free to it.
TEST_F(BorrowedReturnWindowTest, ARenumberOntoAnotherReturnsNumberIsRefusedAndALentReturnsIsFree)
{
    const QString older = SaveDocument(c(), PeerType(PeerBorrowingReturn()), lf::document(PeerBorrowingReturn(), {{"P01", "A", "V02", 1, 0}}));
    SaveDocument(c(), PeerType(PeerBorrowingReturn()), lf::document(PeerBorrowingReturn(), {{"P01", "A", "V02", 2, 0}}));
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P02", "B", "V01", 3, 0}}));
    DocumentModel lent = lf::document(PeerLendingReturn(), {{"P02", "B", "V01", 1, 0}});
    lent.header[S("單號")] = S("113120077");
    SaveDocument(c(), PeerType(PeerLendingReturn()), lent);
    open();
    ASSERT_NE(shownNumber(), older);
    ui::click(edit("txt單號"));   // 確定修改單號? yes
    const QString before = test::DumpDatabase(c());
    rec.clear();
    ui::retype(edit("txt單號"), older + QLatin1Char(' '));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    rec.clear();
    ui::retype(edit("txt單號"), S("113120077"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(shownNumber(), S("113120077"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 單號 = '113120077'")).toInt(), 2);
}

// A click into the borrowing's number puts the cursor where it lands, so that what is typed adds to
// the number; the remark selects its text and what is typed replaces it.
// Borrowings are not returns: with none of the latter the window opens on the empty table.
TEST_F(BorrowedReturnWindowTest, BorrowingsAloneLeaveTheWindowOnAnEmptyTable)
{
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V02", 2, 0}}));
    open();
    EXPECT_EQ(rec.texts(), QStringList{S("資料庫無任何資料, 請先新增資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), QString());
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
}

TEST_F(BorrowedReturnWindowTest, AClickIntoTheBorrowingsNumberAddsToIt)
{
    open();
    press(Qt::Key_F1);
    const std::pair<const char*, const char*> cases[] = {{"Txt原單號", "ABC"}, {"txt備註", "C"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt日期"), S("AB"), QStringLiteral("C")), S(typed)) << box;
}

// The open-lending lookup over many lendings still out shows their first lines at once, in the
// order of the whole list, and reads the others only as the list is scrolled.
TEST_F(BorrowedReturnWindowTest, TheOpenLineLookupShowsTheFirstLinesOfManyStillOut)
{
    {
        db::Transaction tx(c());
        for (int i = 0; i < 100; ++i) {
            const QString n = S("L%1").arg(i, 4, 10, QLatin1Char('0'));
            c().exec(S("INSERT INTO 紙品借入借出資料 (單號, 借入借出, 借還, 日期) VALUES (?, '借出', '借', '1131201')"), {n});
            for (int k = 1; k <= 2; ++k)
                c().exec(S("INSERT INTO 紙品借入借出明細 (單號, 借入借出, 借還, 序, 紙品代號, 倉別, 同業代號, 同業名稱, 令, 張, 令數) "
                           "VALUES (?, '借出', '借', ?, 'P01', 'A', 'V01', '甲紙廠', 1, 0, 1)"),
                         {n, k});
        }
        tx.commit();
    }
    QStringList every;
    for (const db::Row& r : ReadOpenPeerLines(c(), S("借出"), {})) every << r.text(0).trimmed();
    ASSERT_EQ(every.size(), 200);
    QStringList shown;
    ui::whenModal([&](QWidget* w) {
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        for (int i = 1; i <= list->dataRows(); ++i) shown << list->textMatrix(i, 0);
        ui::key(list, Qt::Key_Escape);
    });
    RunLookup(S("frm同業歸還輔助視窗"), {.kind = S("借出")});
    EXPECT_GE(shown.size(), 40);
    EXPECT_LT(shown.size(), 200) << "every line read before any was shown";
    EXPECT_EQ(shown, every.mid(0, int(shown.size())));
}

// The open-lending lookup on its own: the lines of lendings still out, a filter on the number,
// right-aligned quantities, a double click choosing nothing, and Esc choosing nothing.
TEST_F(BorrowedReturnWindowTest, TheOpenLineLookupFiltersByNumberAndHandsBackTheChosenLine)
{
    const QString first = SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}}));
    const QString second = SaveDocument(c(), PeerType(PeerLending()),
                                        lf::document(PeerLending(), {{"P02", "B", "V02", 2, 100}, {"P03", "A", "V02", 1, 0}}));
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 5, 0}}));
    std::vector<int> rows;
    QStringList headings;
    bool openAfterDoubleClick = false;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("同業歸還輔助視窗"));
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        for (int c = 0; c < list->cols(); ++c) headings << list->heading(c);
        rows.push_back(list->dataRows());
        ui::retype(w->findChild<QLineEdit*>(S("txt篩選")), first.right(4));
        ui::click(w->findChild<QPushButton*>(S("scmd確定")));
        rows.push_back(list->dataRows());
        ui::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        openAfterDoubleClick = w->isVisible();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    const auto chosen = RunLookup(S("frm同業歸還輔助視窗"), {.kind = S("借出")});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(headings, QStringList({S("原借入單號"), S("借入日期"), S("令"), S("張"), S("同業名稱"), S("倉別"), S("應入令數"),
                                     S("已入令數"), S("未入令數")}));
    EXPECT_EQ(rows, std::vector<int>({3, 1}));
    EXPECT_TRUE(openAfterDoubleClick);
    EXPECT_EQ(chosen->code(), first);
    EXPECT_EQ(chosen->text(8), S("1"));

    // Searched by a part of a number from the start; Esc hands back nothing.
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>(S("txt篩選"))->text(), second.left(5));
        EXPECT_EQ(w->findChild<ResultGrid*>(S("MSHFlexGrid1"))->dataRows(), 3);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunLookup(S("frm同業歸還輔助視窗"), {.key = second.left(5), .kind = S("借出")}));
}

TEST(PeerWindowNames, TheMenuItemsNamesOpenTheirWindows)
{
    lw::registerLookups();
    const struct {
        const char* name;
        const char* caption;
    } windows[] = {{"frm同業借入作業", "同業借入作業"},
                   {"frm同業借入歸還作業", "同業借入歸還作業"},
                   {"frm同業借出作業", "同業借出作業"},
                   {"frm同業借出歸還作業", "同業借出歸還作業"},
                   {"frm借出借入餘額表", "借出借入餘額表"}};
    for (const auto& k : windows) {
        std::unique_ptr<QWidget> w(createForm(S(k.name)));
        ASSERT_TRUE(w) << k.name;
        EXPECT_EQ(w->objectName(), S(k.name));
        EXPECT_EQ(w->windowTitle(), S(k.caption));
    }
}

} // namespace

namespace {

// The quantities keep whole numbers of at most 10 digits, the remark its first 30 bytes; a row under
// a blank one takes no keys, F9 opens nothing, and 刪除 goes off with the last line.
TEST_F(LentReturnWindowTest, CellsKeepWhatFitsAndTheLastLineTakesTheDeleteAway)
{
    open();
    press(Qt::Key_F1);
    rec.clear();
    enterPeer(S("V01"));
    ASSERT_EQ(grid()->lineCount(), 2);
    const struct {
        const char* typed;
        const char* reams;
        const char* messages;   // 2.25 reams are out on line 2
    } cases[] = {
        {"0012", "12", "不可大於借出數量「2.25」令!"},
        {"", "0", ""},
        {"-", "0", ""},
        {"12345678901", "1234567890", "最多只可輸入10個字!|不可大於借出數量「2.25」令!"},
    };
    for (const auto& k : cases) {
        rec.clear();
        enterCell(2, Col::kReams, S(k.typed));
        EXPECT_EQ(grid()->textRC(2, Col::kReams), S(k.reams)) << k.typed;
        EXPECT_EQ(rec.texts().join(S("|")), S(k.messages)) << k.typed;
    }
    typeCell(2, Col::kReams, S("0"));
    typeCell(2, Col::kSheets, S("1"));
    EXPECT_EQ(grid()->textRC(2, Col::kCount), S("0.002"));
    rec.clear();
    enterCell(2, grid()->colOf(S("備註")), QString(16, QChar(0x7d19)));
    EXPECT_EQ(grid()->textRC(2, grid()->colOf(S("備註"))), QString(15, QChar(0x7d19)));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入30個字!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    rec.clear();
    typeCell(4, Col::kReams, S("1"));
    EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
    EXPECT_EQ(grid()->textRC(4, Col::kReams), S(""));
    rec.clear();
    grid()->setActiveCell(2, Col::kCode);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_TRUE(rec.empty());
    grid()->setActiveCell(2, Col::kCode);
    ui::click(button("cmd刪除"));
    grid()->setActiveCell(1, Col::kCode);
    ui::click(button("cmd刪除"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(button("cmd刪除")->isEnabled());
}
} // namespace

namespace {

// Where the cursor stands once an entry of a return line ends: the key that ended it moves it on
// (past the hidden peer code and counts), a cut entry or one above what is out as well.
TEST_F(LentReturnWindowTest, TheKeyEndingAnEntryMovesTheCursorOnPastTheHiddenColumns)
{
    open();
    press(Qt::Key_F1);
    enterPeer(S("V01"));
    ASSERT_EQ(grid()->lineCount(), 2);
    lw::expectCursorMoves(rec, grid(), [this] { activate(); },
                      {
                          {1, Col::kCode, "", Qt::Key_Return, 1, Col::kName, ""},
                          {1, Col::kReams, "2", Qt::Key_Return, 1, Col::kSheets, ""},
                          {1, Col::kReams, "9", Qt::Key_Tab, 1, Col::kSheets, "不可大於借出數量「3.5」令!"},
                          {1, Col::kReams, "3", Qt::Key_Return, 1, Col::kSheets, ""},
                          {1, Col::kSheets, "100", Qt::Key_Return, 1, Col::kPeerName, ""},
                          {1, Col::kSheets, "12345678901", Qt::Key_Return, 1, Col::kPeerName, "最多只可輸入10個字!|不可大於借出數量「3.5」令!"},
                          {1, Col::kWarehouse, "", Qt::Key_Return, 1, Col::kRemark, ""},
                          {1, Col::kRemark, "ok", Qt::Key_Return, 2, Col::kCode, ""},
                          {1, Col::kSheets, "0", Qt::Key_Down, 2, Col::kSheets, ""},
                      });
}

// The return of borrowed paper: the same walk, more than was borrowed taken without a word.
TEST_F(BorrowedReturnWindowTest, TheKeyEndingAnEntryMovesTheCursorOnPastTheHiddenColumns)
{
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V02", 2, 0}, {"P03", "B", "V02", 0, 250}}));
    open();
    press(Qt::Key_F1);
    ui::focus(edit("txt客戶代號"));
    edit("txt客戶代號")->setText(S("V02"));
    press(Qt::Key_Return);
    ASSERT_EQ(grid()->lineCount(), 2);
    lw::expectCursorMoves(rec, grid(), [this] { activate(); },
                      {
                          {1, Col::kName, "x", Qt::Key_Return, 1, Col::kReams, ""},
                          {1, Col::kReams, "9", Qt::Key_Return, 1, Col::kSheets, ""},
                          {1, Col::kSheets, "12345678901", Qt::Key_Tab, 1, Col::kPeerName, "最多只可輸入10個字!"},
                          {1, Col::kPeerName, "", Qt::Key_Return, 1, Col::kWarehouse, ""},
                          {1, Col::kWarehouse, "", Qt::Key_Tab, 1, Col::kRemark, ""},
                          {2, Col::kRemark, "ok", Qt::Key_Return, 3, Col::kCode, ""},
                          {1, Col::kReams, "1", Qt::Key_Down, 2, Col::kReams, ""},
                      });
}

} // namespace

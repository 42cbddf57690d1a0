// The lending and borrowing windows driven as a clerk drives them: keying lines with products and
// peers resolved or looked up and warehouses picked, saving, changing, moving between documents,
// deleting, and the refusals of every kind of field.
#include "LendingWindows.h"
#include "LookupAnswer.h"
#include "StockChecks.h"
#include "common/FormInput.h"
#include "stock/frm同業借入作業.h"
#include "stock/frm同業借出作業.h"
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

using lw::chooseInLookup;

class LendingWindowTest : public lw::WindowTest<frm同業借出作業> {
protected:
    // A line as a clerk keys it: product code, reams, sheets, peer name, warehouse.
    void keyLine(int r, const QString& product, const QString& reams, const QString& sheets, const QString& peer,
                 const QString& warehouse)
    {
        typeCell(r, PeerLendingForm::kCode, product);
        typeCell(r, PeerLendingForm::kReams, reams);
        typeCell(r, PeerLendingForm::kSheets, sheets);
        if (peer.front().unicode() < 128) typeCell(r, PeerLendingForm::kPeerName, peer);
        else enterCell(r, PeerLendingForm::kPeerName, peer);
        pickWarehouse(r, warehouse);
    }
};

TEST_F(LendingWindowTest, OpensWithoutDocumentsThenSavesWhatTheClerkKeyed)
{
    // A borrowing exists; the lending window does not see it.
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 9, 0}}));
    open();
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(rf()->isToolKeyEnabled(S(k))) << k;
    press(Qt::Key_F8);   // save is disabled
    EXPECT_EQ(rec.count(), 1);

    rec.clear();
    press(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt日期")->text(), S("1131201"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(BackColor(edit("txt單號")), kKeyFieldColor);
    keyLine(1, S("p01"), S("0003"), S("250"), S("V01"), S("A"));
    // A name typed as the product, resolved to its code; a peer by its index code.
    enterCell(2, PeerLendingForm::kCode, S("銅版紙"));
    typeCell(2, PeerLendingForm::kReams, S("2"));
    typeCell(2, PeerLendingForm::kPeerName, S("YI"));
    pickWarehouse(2, S("B"));
    EXPECT_EQ(row(1, {1, 2, 3, 4, 5, 6, 7, 8}), QStringList({S("P01"), S("道林紙"), S("3"), S("250"), S("V01"), S("甲紙行"), S("A"), S("3.5")}));
    EXPECT_EQ(row(2, {1, 2, 3, 4, 5, 6, 7, 8}), QStringList({S("P02"), S("銅版紙"), S("2"), S(""), S("V02"), S("乙紙業"), S("B"), S("2")}));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kTime).size(), 8);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    press(Qt::Key_F8);

    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料更新"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shownNumber(), S("113120001"));
    EXPECT_EQ(BackColor(edit("txt單號")), kReadOnlyColor);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出明細 WHERE 單號 = '113120001' AND 借入借出 = '借出' AND 借還 = '借'")).toInt(), 2);
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("5.5"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("B")), S("-2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 5.5);
    EXPECT_EQ(test::StockMatchesMovements(c(), lf::movementsSql()), S(""));
}

// The date box as the save takes it: a peer document is numbered by the day it is saved, so an
// empty date is saved empty; six digits get their leading zero; a day that is no day is refused.
TEST_F(LendingWindowTest, TheDateIsSavedEmptyOrPaddedAndAnImpossibleOneIsRefused)
{
    open();
    const struct {
        const char *typed, *message, *stored;
    } cases[] = {{"", "資料儲存完畢!", ""}, {"991101", "資料儲存完畢!", "0991101"}, {"1131131", "「日期」日期輸入錯誤!", nullptr}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        press(Qt::Key_F1);
        keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
        ui::retype(edit("txt日期"), S(k.typed));
        const int before = c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料")).toInt();
        rec.clear();
        press(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.message));
        if (!k.stored) {
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料")).toInt(), before);
            continue;
        }
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(c().scalar(S("SELECT COALESCE(日期, '') FROM 紙品借入借出資料 WHERE 單號 = ? AND 借入借出 = '借出' AND 借還 = '借'"),
                             {shownNumber()})
                      .toString(),
                  S(k.stored));
        EXPECT_EQ(edit("txt日期")->text(), S(k.stored)) << "shown as saved";
    }
}

TEST_F(LendingWindowTest, LookupsFillALineAndAClosedLookupFillsNothing)
{
    open();
    press(Qt::Key_F1);
    rec.clear();
    // An unknown code opens the product lookup with it; Esc leaves the line unwritten.
    chooseInLookup(0);
    typeCell(1, PeerLendingForm::kCode, S("X9"));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kName), S(""));
    grid()->cancelEdit();
    // F9 on the code opens it too; the chosen row fills code and name and the cell moves right.
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, PeerLendingForm::kCode);
    chooseInLookup(3);
    press(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(row(1, {1, 2}), QStringList({S("P03"), S("模造紙")}));
    EXPECT_EQ(grid()->activeCol(), PeerLendingForm::kName);
    EXPECT_EQ(grid()->lineCount(), 1);
    // 輔助 on the peer column: the vendor lookup.
    activate();
    grid()->setActiveCell(1, PeerLendingForm::kPeerName);
    EXPECT_TRUE(button("cmd輔助")->isEnabled());
    chooseInLookup(2);
    ui::click(button("cmd輔助"));
    ui::settle();
    EXPECT_EQ(row(1, {5, 6}), QStringList({S("V02"), S("乙紙業")}));
    // The warehouse column keeps the button as it was; the quantity columns disable it.
    grid()->setActiveCell(1, PeerLendingForm::kWarehouse);
    EXPECT_TRUE(button("cmd輔助")->isEnabled());
    grid()->setActiveCell(1, PeerLendingForm::kReams);
    EXPECT_FALSE(button("cmd輔助")->isEnabled());
    grid()->setActiveCell(1, PeerLendingForm::kWarehouse);
    EXPECT_FALSE(button("cmd輔助")->isEnabled());
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// A lookup left with Esc on a line that holds its product and peer refuses the edit: the line keeps
// both with their names, and only the line's time is stamped again.
TEST_F(LendingWindowTest, ALookupLeftOnAFilledLineKeepsItsProductAndPeerAndStampsItsTime)
{
    open();
    press(Qt::Key_F1);
    chooseInLookup(3);
    typeCell(1, PeerLendingForm::kCode, S("X9"));
    chooseInLookup(2);
    typeCell(1, PeerLendingForm::kPeerName, S("ZZ"));
    ASSERT_EQ(row(1, {1, 2, 5, 6}), QStringList({S("P03"), S("模造紙"), S("V02"), S("乙紙業")}));
    const struct {
        int col;
        const char* typed;
    } cases[] = {{PeerLendingForm::kCode, "Q7"}, {PeerLendingForm::kPeerName, "QQ"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        grid()->setTextRC(1, PeerLendingForm::kTime, S("00:00:00"));
        activate();
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(1, k.col);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        bool opened = false;
        test::closeNextLookup(opened);
        QTest::keyClicks(QApplication::focusWidget(), S(k.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_TRUE(opened);
        grid()->cancelEdit();
        ui::settle();
        EXPECT_EQ(row(1, {1, 2, 5, 6}), QStringList({S("P03"), S("模造紙"), S("V02"), S("乙紙業")}));
        EXPECT_NE(grid()->textRC(1, PeerLendingForm::kTime), S("00:00:00"));
        EXPECT_EQ(grid()->lineCount(), 1);
    }
}

// F9 or 輔助(F9) on a cell being typed in searches with what is typed; the choice fills the line once,
// and the typed text is not looked up again when the cell is left.
TEST_F(LendingWindowTest, F9OnACellBeingTypedSearchesWithTheTypedText)
{
    const struct {
        int col;
        const char* typed;
        QStringList chosen;
        std::initializer_list<int> cols;
        QStringList filled;
    } cases[] = {
        {PeerLendingForm::kCode, "P0", {S("P03"), S(""), S("模造紙")}, {1, 2}, {S("P03"), S("模造紙")}},
        {PeerLendingForm::kPeerName, "V0", {S("V02"), S("乙紙業")}, {5, 6}, {S("V02"), S("乙紙業")}},
    };
    for (const bool byButton : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(byButton ? "輔助(F9), " : "F9, ") + k.typed);
            delete form.data();
            open();
            press(Qt::Key_F1);
            rec.clear();
            activate();
            grid()->setFocus(Qt::MouseFocusReason);
            grid()->setActiveCell(1, k.col);
            QTest::keyClicks(grid(), S(k.typed));
            ASSERT_TRUE(grid()->isEditing());
            QString searched;
            int shown = 0;
            ui::whenModal([&, chosen = k.chosen](QWidget* w) {
                ++shown;
                searched = test::lookupKey(w);
                test::answerLookup(w, chosen);
            });
            ui::whenModal([&](QWidget* w) {
                ++shown;
                test::answerLookup(w, {});
            }, 1000);
            if (byButton) ui::click(button("cmd輔助"));
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            ui::settle();
            EXPECT_EQ(searched, S(k.typed));
            EXPECT_EQ(row(1, k.cols), k.filled);
            EXPECT_EQ(grid()->activeCol(), k.col + 1);
            EXPECT_EQ(grid()->lineCount(), 1);
            // Left now, the cell keeps the choice and opens nothing more.
            press(Qt::Key_Tab);
            ui::settle();
            ui::dropPendingModals();
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(row(1, k.cols), k.filled);
            EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        }
}

// Delete takes a product with its name and a peer with its hidden code; a name alone stays; a
// quantity, the warehouse or the remark is emptied and the line's reams counted again.
TEST_F(LendingWindowTest, DeleteTakesAProductOrAPeerWithItsNameAndNeverANameAlone)
{
    open();
    press(Qt::Key_F1);
    keyLine(1, S("P01"), S("3"), S("0"), S("V01"), S("A"));
    keyLine(2, S("P02"), S("2"), S("250"), S("V01"), S("A"));
    typeCell(2, PeerLendingForm::kRemark, S("RUSH"));
    rec.clear();
    struct Case {
        int row, col;
        QStringList after;   // columns 1, 2, 3, 4, 5, 6, 7, 8 (令數), 10
    };
    const Case cases[] = {
        {1, PeerLendingForm::kName, {S("P01"), S("道林紙"), S("3"), S("0"), S("V01"), S("甲紙行"), S("A"), S("3"), S("")}},
        {1, PeerLendingForm::kCode, {S(""), S(""), S("3"), S("0"), S("V01"), S("甲紙行"), S("A"), S("3"), S("")}},
        {1, PeerLendingForm::kPeerName, {S(""), S(""), S("3"), S("0"), S(""), S(""), S("A"), S("3"), S("")}},
        {2, PeerLendingForm::kSheets, {S("P02"), S("銅版紙"), S("2"), S(""), S("V01"), S("甲紙行"), S("A"), S("2"), S("RUSH")}},
        {2, PeerLendingForm::kRemark, {S("P02"), S("銅版紙"), S("2"), S(""), S("V01"), S("甲紙行"), S("A"), S("2"), S("")}},
        {2, PeerLendingForm::kReams, {S("P02"), S("銅版紙"), S(""), S(""), S("V01"), S("甲紙行"), S("A"), S("0"), S("")}},
        {2, PeerLendingForm::kWarehouse, {S("P02"), S("銅版紙"), S(""), S(""), S("V01"), S("甲紙行"), S(""), S("0"), S("")}},
    };
    for (const Case& k : cases) {
        activate();
        grid()->setFocus();
        grid()->setActiveCell(k.row, k.col);
        QTest::keyClick(grid(), Qt::Key_Delete);
        EXPECT_EQ(row(k.row, {1, 2, 3, 4, 5, 6, 7, 8, 10}), k.after) << k.row << " " << k.col;
    }
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // The line so emptied is refused by the save.
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第 [ 1 ] 行明細的同業或借出倉別不能為空!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料")).toInt(), 0);
}

// Bad input of every kind of field: the message, and nothing saved.
TEST_F(LendingWindowTest, BadInputIsRefusedWithItsMessageAndSavesNothing)
{
    const QString stored = SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}}));
    DocumentModel lettered = lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}});
    lettered.header[S("單號")] = S("L113120001");
    SaveDocument(c(), PeerType(PeerLending()), lettered);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
        const char* title;
        int row = 0, col = 0;   // a refused line: the cell the cursor then goes to, from the date
    } cases[] = {
        {"a line without warehouse",
         [&] {
             press(Qt::Key_F1);
             typeCell(1, PeerLendingForm::kCode, S("P01"));
             typeCell(1, PeerLendingForm::kReams, S("2"));
             typeCell(1, PeerLendingForm::kPeerName, S("V01"));
             ui::focus(edit("txt日期"));
             press(Qt::Key_F8);
         },
         "第 [ 1 ] 行明細的同業或借出倉別不能為空!", "揭示", 1, PeerLendingForm::kWarehouse},
        {"a line without peer",
         [&] {
             press(Qt::Key_F1);
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             typeCell(2, PeerLendingForm::kCode, S("P02"));
             typeCell(2, PeerLendingForm::kReams, S("2"));
             pickWarehouse(2, S("B"));
             ui::focus(edit("txt日期"));
             press(Qt::Key_F8);
         },
         "第 [ 2 ] 行明細的同業或借出倉別不能為空!", "揭示", 2, PeerLendingForm::kPeerName},
        {"a second line of no quantity",
         [&] {
             press(Qt::Key_F1);
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             keyLine(2, S("P02"), S("0"), S("0"), S("V01"), S("B"));
             ui::focus(edit("txt日期"));
             press(Qt::Key_F8);
         },
         "第 [ 2 ] 行明細的數量不能為零!", "揭示", 2, PeerLendingForm::kReams},
        {"a date that is no day",
         [&] {
             press(Qt::Key_F1);
             ui::retype(edit("txt日期"), S("1131131"));
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             press(Qt::Key_F8);
         },
         "「日期」日期輸入錯誤!", "錯誤"},
        {"an emptied number of a stored document",
         [&] {
             ui::click(tool("edit"));
             ui::click(edit("txt單號"));   // 確定修改單號? yes
             ui::retype(edit("txt單號"), QString());
             press(Qt::Key_F8);
         },
         "「單號」欄位不可為空白!", "錯誤"},
        {"a typed number in use",
         [&] {
             press(Qt::Key_F1);
             ui::retype(edit("txt單號"), stored);
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             press(Qt::Key_F8);
         },
         "單號重複!", "儲存錯誤"},
        {"a typed number in use, blanks around it",
         [&] {
             press(Qt::Key_F1);
             ui::retype(edit("txt單號"), S(" ") + stored + S(" "));
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             press(Qt::Key_F8);
         },
         "單號重複!", "儲存錯誤"},
        {"a hand-typed number in use, typed in lower case",
         [&] {
             press(Qt::Key_F1);
             ui::retype(edit("txt單號"), S("l113120001 "));
             keyLine(1, S("P01"), S("1"), S("0"), S("V01"), S("A"));
             press(Qt::Key_F8);
         },
         "單號重複!", "儲存錯誤"},
        {"more than ten digits of reams",
         [&] {
             press(Qt::Key_F1);
             typeCell(1, PeerLendingForm::kCode, S("P01"));
             typeCell(1, PeerLendingForm::kReams, S("12345678901"));
         },
         "最多只可輸入10個字!", "訊息"},
        {"a remark of more than 30 bytes",
         [&] {
             press(Qt::Key_F1);
             typeCell(1, PeerLendingForm::kCode, S("P01"));
             enterCell(1, PeerLendingForm::kRemark, S("一二三四五六七八九十一二三四五六"));
         },
         "最多只可輸入30個字!", "訊息"},
        {"a peer name of more than 20 bytes",
         [&] {
             press(Qt::Key_F1);
             typeCell(1, PeerLendingForm::kCode, S("P01"));
             enterCell(1, PeerLendingForm::kPeerName, S("一二三四五六七八九十壹"));
             // Refused: the entry stays open, cut to its bytes, and no peer is looked up.
             ASSERT_NE(grid()->editor(), nullptr);
             EXPECT_EQ(grid()->editor()->text(), S("一二三四五六七八九十"));
             grid()->cancelEdit();
             EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kPeerCode), QString());
         },
         "最多只可輸入20個字元!", "訊息"},
        {"a product code of more than 19 characters",
         [&] {
             press(Qt::Key_F1);
             typeCell(1, PeerLendingForm::kCode, S("ABCDEFGHIJKLMNOPQRST"));
             grid()->cancelEdit();
         },
         "最多只可輸入19個字元!", "訊息"},
        {"typing below an empty row",
         [&] {
             press(Qt::Key_F1);
             typeCell(3, PeerLendingForm::kReams, S("5"));
         },
         "前一列資料尚未輸入!", "警告"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString before = test::DumpDatabase(c());
        open();
        rec.clear();
        k.act();
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        if (k.row) {
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(k.row, k.col));
        }
        delete form.data();
        ui::settle();
    }
}

TEST_F(LendingWindowTest, QuantitiesAreWholeNumbersAndTheirReamsFollow)
{
    open();
    press(Qt::Key_F1);
    typeCell(1, PeerLendingForm::kCode, S("P01"));
    const struct {
        const char* reams;
        const char* sheets;
        const char* shownReams;
        const char* shownSheets;
        const char* count;
    } cases[] = {{"0012", "0", "12", "0", "12"}, {"3", "250", "3", "250", "3.5"}, {"", "1", "0", "1", "0.002"},
                 {"0", "600", "0", "600", "1.2"}, {"-", "5", "0", "5", "0.01"},   {"-2", "0", "-2", "0", "-2"}};
    for (const auto& k : cases) {
        typeCell(1, PeerLendingForm::kReams, S(k.reams));
        if (!*k.reams) {   // an emptied cell
            grid()->setActiveCell(1, PeerLendingForm::kReams);
            grid()->beginEdit();
            grid()->editor()->clear();
            QTest::keyClick(grid()->editor(), Qt::Key_Return);
        }
        typeCell(1, PeerLendingForm::kSheets, S(k.sheets));
        EXPECT_EQ(row(1, {3, 4, 8}), QStringList({S(k.shownReams), S(k.shownSheets), S(k.count)})) << k.reams << " " << k.sheets;
    }
    // Letters go nowhere in the quantity, name and warehouse columns.
    typeCell(1, PeerLendingForm::kReams, S("a"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kReams), S("-2"));
    typeCell(1, PeerLendingForm::kName, S("x"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kName), S("道林紙"));
    typeCell(1, PeerLendingForm::kWarehouse, S("x"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kWarehouse), S(""));
}

// A key typed into a filled product code or remark goes on after the cell's text, also a key that
// is the whole text, and Backspace shortens it; a quantity is typed afresh. A double click edits
// the text as it stands.
TEST_F(LendingWindowTest, TypingIntoAFilledCodeOrRemarkGoesOnAfterItsText)
{
    open();
    press(Qt::Key_F1);
    keyLine(1, S("P01"), S("3"), S("0"), S("V01"), S("A"));
    rec.clear();
    const struct {
        int col;
        const char* held;
        const char* typed;
        const char* cell;
    } cases[] = {// Backspace takes the last character off a remark, a Chinese one whole; a quantity it empties.
                 {PeerLendingForm::kRemark, "ABC", "\b", "AB"},
                 {PeerLendingForm::kRemark, "甲乙", "\bD", "甲D"},
                 {PeerLendingForm::kRemark, "A", "\b", ""},
                 {PeerLendingForm::kSheets, "250", "\b", "0"},
                 {PeerLendingForm::kRemark, "AB", "C", "ABC"},
                 {PeerLendingForm::kRemark, "5", "5", "55"},
                 {PeerLendingForm::kReams, "5", "5", "5"},
                 {PeerLendingForm::kSheets, "250", "7", "7"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.held + std::string(" ") + k.typed);
        enterCell(1, k.col, S(k.held));
        typeCell(1, k.col, S(k.typed));
        EXPECT_EQ(grid()->textRC(1, k.col), S(k.cell));
    }
    // The code typed on is looked up as amended; nothing chosen keeps the product.
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    typeCell(1, PeerLendingForm::kCode, S("2"));
    EXPECT_EQ(asked, S("P012"));
    grid()->cancelEdit();
    EXPECT_EQ(row(1, {1, 2}), QStringList({S("P01"), S("道林紙")}));
    activate();
    ui::doubleClickCell(grid(), grid()->model()->index(0, PeerLendingForm::kRemark - 1));
    ASSERT_NE(grid()->editor(), nullptr);
    EXPECT_EQ(grid()->editor()->text(), S("55"));
    grid()->cancelEdit();
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
}

// A stored lending changed in the window, saved, changed again and deleted: the stock follows what
// is stored, not what the window showed.
TEST_F(LendingWindowTest, AChangeAndADeleteMoveStockByWhatIsStored)
{
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}}));
    const QString number = SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 3, 0}}));
    open();
    EXPECT_TRUE(rec.empty());
    ASSERT_EQ(shownNumber(), number);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    // 3 reams from A become 2 from B.
    typeCell(1, PeerLendingForm::kReams, S("2"));
    pickWarehouse(1, S("B"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.messages().front().text, S("確定更新此筆資料?"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-1"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("-2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), -3);
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kTime), S("10:00:00"));   // not stamped in 修改

    // Changed in the grid but not saved, then deleted: the stored line goes back.
    rec.clear();
    typeCell(1, PeerLendingForm::kReams, S("7"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.messages()[0].text, S("確定要刪除此筆資料?"));
    EXPECT_EQ(rec.messages()[0].title, S("刪除詢問"));
    EXPECT_EQ(rec.messages()[1].text, S("資料刪除完畢!"));
    EXPECT_EQ(rec.messages()[1].title, S("資料刪除"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("0"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("-1"));
    EXPECT_EQ(shownNumber(), S("113120001"));   // the latest left
    EXPECT_EQ(test::StockMatchesMovements(c(), lf::movementsSql()), S(""));

    // A delete answered No changes nothing.
    rec.clear();
    const QString before = test::DumpDatabase(c());
    rec.answer(msg::Answer::No);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.count(), 1);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// A line keeps its reams (令數 = 令 + 張 / 500) whatever its product's unit, and moves the product's
// stock in the unit that stock is kept in, as a sale does: sheets for a product priced by the sheet.
// A change and a delete give back what was taken; the movements and the recount agree.
TEST_F(LendingWindowTest, ALineMovesStockInTheUnitItsProductIsCountedIn)
{
    c().exec(S("UPDATE 紙品資料 SET 計價單位 = '張' WHERE 紙品代號 = 'P02'"));
    c().exec(S("UPDATE 紙品資料 SET 計價單位 = '令' WHERE 紙品代號 = 'P03'"));
    open();
    press(Qt::Key_F1);
    const struct {
        const char *product, *reams, *sheets, *stored, *stock;
    } cases[] = {{"P01", "3", "250", "3.5", "-3.5"}, {"P02", "0", "300", "0.6", "-300"}, {"P03", "0", "300", "0.6", "-0.6"}};
    int r = 0;
    for (const auto& k : cases) keyLine(++r, S(k.product), S(k.reams), S(k.sheets), S("V01"), S("A"));
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.product);
        EXPECT_EQ(c().scalar(S("SELECT 令數 FROM 紙品借入借出明細 WHERE 紙品代號 = ?"), {S(k.product)}).toDouble(), QString::fromUtf8(k.stored).toDouble());
        EXPECT_EQ(st::balance(c(), S(k.product), S("A")), S(k.stock));
    }
    EXPECT_DOUBLE_EQ(st::total(c(), S("P02")), -300);
    EXPECT_EQ(test::StockEqualsMovementView(c()), S(""));
    EXPECT_EQ(test::RecountChangesNothing(c()), S(""));

    // 300 sheets become 1 ream and 100 sheets, 600 sheets of a product counted in sheets.
    typeCell(2, PeerLendingForm::kReams, S("1"));
    typeCell(2, PeerLendingForm::kSheets, S("100"));
    rec.clear();
    press(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("-600"));
    EXPECT_EQ(c().scalar(S("SELECT 令數 FROM 紙品借入借出明細 WHERE 紙品代號 = 'P02'")).toDouble(), 1.2);
    EXPECT_EQ(test::StockEqualsMovementView(c()), S(""));
    RecountProductStock(c(), S("P02"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("-600"));

    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    ASSERT_TRUE(rec.contains(S("資料刪除完畢!")));
    for (const auto& k : cases) EXPECT_EQ(st::balance(c(), S(k.product), S("A")), S("0")) << k.product;
}

// A stored line whose warehouse row has gone since (removed by hand or by another workstation):
// a change and a delete give its reams back there all the same, the row coming back with them.
TEST_F(LendingWindowTest, AChangeAndADeleteGiveBackToAWarehouseWhoseRowHasGone)
{
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 3, 0}}));
    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'"));
    open();
    typeCell(1, PeerLendingForm::kReams, S("2"));
    pickWarehouse(1, S("B"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("3"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("-2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 1);

    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'B'"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(st::balance(c(), S("P01"), S("B")), S("2"));
    EXPECT_DOUBLE_EQ(st::total(c(), S("P01")), 5);
}

// Paper came back against the lending: its delete, an edit below what came back and a renumber
// are refused with their message, and nothing changes; the cursor then goes to the line's reams or
// to the number, wherever the clerk was.
TEST_F(LendingWindowTest, ALendingThatPaperCameBackAgainstKeepsIt)
{
    const QString number = SaveDocument(c(), PeerType(PeerLending()),
                                        lf::document(PeerLending(), {{"P02", "B", "V01", 1, 0}, {"P01", "A", "V01", 3, 0}}));
    DocumentModel back = lf::document(PeerLendingReturn(), {{"P01", "A", "V01", 2, 0}});
    back.header[S("原單號")] = number;
    const QString returned = SaveDocument(c(), PeerType(PeerLendingReturn()), back);
    open();
    ASSERT_EQ(shownNumber(), number);
    ASSERT_EQ(grid()->textRC(2, PeerLendingForm::kCode), S("P01"));
    const QString before = test::DumpDatabase(c());
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("此單已有歸還資料 (歸還單號 %1), 不可刪除!").arg(returned));
    EXPECT_EQ(shownNumber(), number);
    rec.clear();
    typeCell(2, PeerLendingForm::kReams, S("1"));
    ui::focus(edit("txt日期"));
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("紙品「P01」(倉別「A」) 已歸還 2 令, 明細不可少於已歸還的數量!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(2, int(PeerLendingForm::kReams)));

    typeCell(2, PeerLendingForm::kReams, S("3"));
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));   // 確定修改單號? yes
    ui::retype(edit("txt單號"), S("113120009"));
    ui::focus(edit("txt日期"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("此單已有歸還資料, 不可更改單號!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt單號"));
}

TEST_F(LendingWindowTest, MovesOnlyThroughItsOwnKindWithTheToolbar)
{
    for (int i = 0; i < 3; ++i)
        SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", double(i + 1), 0}}));
    // Numbers of other kinds around and above the lendings'.
    for (int i = 0; i < 5; ++i) SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {}));
    open();
    EXPECT_EQ(shownNumber(), S("113120003"));
    ui::click(tool("next"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    EXPECT_EQ(shownNumber(), S("113120003"));
    ui::click(tool("first"));
    EXPECT_EQ(shownNumber(), S("113120001"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kReams), S("1"));
    rec.clear();
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    ui::click(tool("next"));
    EXPECT_EQ(shownNumber(), S("113120002"));
    ui::click(tool("last"));
    EXPECT_EQ(shownNumber(), S("113120003"));
    // The paging keys do nothing in this window.
    for (Qt::Key k : {Qt::Key_PageUp, Qt::Key_PageDown}) key(k);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shownNumber(), S("113120003"));

    // Renumbering asks first; the saved document is shown under its new number.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改單號?"));
    ui::retype(edit("txt單號"), S("113120009"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(shownNumber(), S("113120009"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出明細 WHERE 單號 = '113120009' AND 借入借出 = '借出'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 單號 = '113120003'")).toInt(), 1);   // the borrowing
}

// Enter walks the header as Tab does; from the remark it lands on the grid's first cell.
TEST_F(LendingWindowTest, EnterWalksTheHeaderIntoTheGridsFirstCell)
{
    open();
    press(Qt::Key_F1);
    grid()->setActiveCell(3, PeerLendingForm::kRemark);
    ui::focus(edit("txt日期"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt備註"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), PeerLendingForm::kCode);
    // F3 does nothing in 新增: its button is disabled.
    rec.clear();
    press(Qt::Key_F3);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

class BorrowingWindowTest : public lw::WindowTest<frm同業借入作業> {};

// The number box asks before each change until it is agreed to, and a step to an end locks it
// again; the reload asks and then reads the stored document back; a number that is only another
// kind's is no document of this window.
TEST_F(BorrowingWindowTest, TheNumberChangeTheReloadAndAnotherKindsNumber)
{
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 1, 0}}));
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 2, 0}}));
    DocumentModel lending = lf::document(PeerLending(), {});
    lending.header[S("單號")] = S("113120077");
    SaveDocument(c(), PeerType(PeerLending()), lending);
    open();
    ASSERT_EQ(shownNumber(), S("113120002"));
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(edit("txt單號"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, S("確定修改單號?"));
    EXPECT_EQ(rec.last().title, S("詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(rec.last().buttons, msg::Buttons::YesNo);
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));   // asked again
    EXPECT_EQ(rec.count(), 2);
    EXPECT_FALSE(edit("txt單號")->isReadOnly());
    ui::click(edit("txt單號"));   // agreed: not asked again
    EXPECT_EQ(rec.count(), 2);
    ui::click(tool("next"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在最後一筆!"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_TRUE(edit("txt單號")->isReadOnly());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));   // the agreement went with the step
    EXPECT_EQ(rec.texts(), QStringList{S("確定修改單號?")});

    // The reload: No keeps what was typed, Yes reads the stored document in 修改.
    ui::retype(edit("txt備註"), S("XX"));
    rec.clear();
    rec.answer(msg::Answer::No);
    ui::click(tool("reload"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, S("確定要還原此筆資料?"));
    EXPECT_EQ(rec.last().title, S("還原詢問"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_EQ(edit("txt備註")->text(), S("XX"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("reload"));
    EXPECT_EQ(edit("txt備註")->text(), S("測試"));
    EXPECT_EQ(shownNumber(), S("113120002"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);

    // A lending's number opened here: the failed display, inputs locked.
    rec.clear();
    rf()->OpenRecordForEdit(S("113120077"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().text, S("依單號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.last().title, S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(edit("txt日期")->isReadOnly());
    EXPECT_EQ(grid()->lineCount(), 0);
}


// A stored borrowing renumbered onto another borrowing's number, or a new one typed with it (blanks
// around it go), is refused with "單號重複!" under the save's title and nothing is written; a
// lending's number is free to a borrowing, and the two stand side by side.
TEST_F(BorrowingWindowTest, ANumberAnotherBorrowingHoldsIsRefusedAndALendingsIsFree)
{
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 1, 0}}));
    SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {{"P01", "A", "V01", 2, 0}}));
    DocumentModel lending = lf::document(PeerLending(), {{"P02", "B", "V01", 4, 0}});
    lending.header[S("單號")] = S("113120077");
    SaveDocument(c(), PeerType(PeerLending()), lending);
    open();
    ASSERT_EQ(shownNumber(), S("113120002"));
    const auto saveAs = [&](const char* number) {
        rec.clear();
        ui::retype(edit("txt單號"), S(number));
        press(Qt::Key_F8);
    };
    ui::click(edit("txt單號"));   // 確定修改單號? yes
    const QString before = test::DumpDatabase(c());
    for (const char* number : {"113120001", " 113120001 "}) {
        SCOPED_TRACE(number);
        saveAs(number);
        EXPECT_EQ(rec.lastText(), S("單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(test::DumpDatabase(c()), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    }
    saveAs("113120077");
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 單號 = '113120077'")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出明細 WHERE 單號 = '113120077' AND 借入借出 = '借出'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料 WHERE 單號 = '113120002'")).toInt(), 0);

    const QString renumbered = test::DumpDatabase(c());
    press(Qt::Key_F1);
    typeCell(1, PeerLendingForm::kCode, S("P01"));
    typeCell(1, PeerLendingForm::kReams, S("1"));
    typeCell(1, PeerLendingForm::kPeerName, S("V01"));
    pickWarehouse(1, S("A"));
    for (const char* number : {"113120077", "113120001 "}) {
        SCOPED_TRACE(number);
        saveAs(number);
        EXPECT_EQ(rec.lastText(), S("單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(test::DumpDatabase(c()), renumbered);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}
TEST_F(BorrowingWindowTest, ABorrowingAddsToStockUnderTheBorrowingCaptions)
{
    open();
    EXPECT_EQ(form->windowTitle(), S("同業借入作業"));
    EXPECT_EQ(grid()->heading(PeerLendingForm::kPeerName), S("借入同業"));
    EXPECT_EQ(grid()->heading(PeerLendingForm::kWarehouse), S("借入倉別"));
    press(Qt::Key_F1);
    rec.clear();
    typeCell(1, PeerLendingForm::kCode, S("P02"));
    typeCell(1, PeerLendingForm::kReams, S("4"));
    typeCell(1, PeerLendingForm::kPeerName, S("V02"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("第 [ 1 ] 行明細的同業或借入倉別不能為空!"));
    pickWarehouse(1, S("A"));
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(st::balance(c(), S("P02"), S("A")), S("4"));
    EXPECT_EQ(c().scalar(S("SELECT 借入借出 || 借還 FROM 紙品借入借出資料")).toString(), S("借入借"));
}

// The borrowing window's back buttons return to the mode of the last toolbar click: its function
// keys note none.
TEST_F(BorrowingWindowTest, TheBackButtonsFollowTheToolbarNotTheKeys)
{
    open();
    expectBackFollowsTheToolbarNotTheKeys();
}

// The four peer windows' toolbars: every button's caption, as its button shows it, and tooltip;
// print names no key.
class PeerToolbarTest : public test::DbTest {};

TEST_F(PeerToolbarTest, EveryPeerWindowCaptionsItsToolbarAlike)
{
    lw::registerLookups();
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"add", "新增  ", "新增(F1)"}, {"edit", "修改  ", "修改"}, {"search", "查詢", "查詢(F2)"}, {"print", "列印", "列印"},
        {"reload", "還原", "還原"}, {"del", "刪除", "刪除(F3)"}, {"first", "  第一筆  ", "第一筆(Ctrl-Home)"},
        {"previous", "上一筆", "上一筆(Page Up)"}, {"next", "下一筆", "下一筆(Page Down)"}, {"last", "最末筆", "最末筆(Ctrl-End)"},
        {"save", "儲存", "儲存(F8)"}, {"exit", "離開", "離開(ESC)"}};
    for (const char* name : {"frm同業借出作業", "frm同業借出歸還作業", "frm同業借入作業", "frm同業借入歸還作業"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> w(createForm(S(name)));
        auto* form = qobject_cast<RecordForm*>(w.get());
        ASSERT_TRUE(form);
        w->show();
        ui::settle();
        for (const auto& b : buttons) {
            QAction* a = form->toolbar()->findChild<QAction*>(S(b.key));
            ASSERT_TRUE(a) << b.key;
            EXPECT_EQ(a->text(), S(b.caption)) << b.key;
            EXPECT_EQ(a->toolTip(), S(b.tip)) << b.key;
            // The button shows the caption with its blanks.
            auto* button = qobject_cast<QToolButton*>(form->toolbar()->widgetForAction(a));
            ASSERT_TRUE(button) << b.key;
            EXPECT_EQ(button->text(), S(b.caption)) << b.key;
        }
    }
}

} // namespace

// The warehouse column's list: the cell's own text first (an empty item on an empty cell), then
// every warehouse in code order, the cell's own among them; typed letters enter nothing, and what
// is picked is what the line stores.
TEST_F(LendingWindowTest, TheWarehouseListOffersTheCellsTextThenEveryWarehouse)
{
    open();
    press(Qt::Key_F1);
    rec.clear();
    typeCell(1, PeerLendingForm::kCode, S("P01"));
    typeCell(1, PeerLendingForm::kReams, S("2"));
    typeCell(1, PeerLendingForm::kPeerName, S("V01"));
    grid()->setActiveCell(1, PeerLendingForm::kWarehouse);
    int id = grid()->protocolDropDownId();
    ASSERT_TRUE(id && grid()->dropDownVisible(id));
    EXPECT_EQ(grid()->dropDownItems(id), QStringList({S(""), S("A"), S("B")}));
    EXPECT_EQ(grid()->dropDownSelected(id), -1);
    typeCell(1, PeerLendingForm::kWarehouse, S("XYZ"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kWarehouse), S(""));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    pickWarehouse(1, S("B"));
    EXPECT_EQ(grid()->textRC(1, PeerLendingForm::kWarehouse), S("B"));
    grid()->setActiveCell(1, PeerLendingForm::kCode);
    grid()->setActiveCell(1, PeerLendingForm::kWarehouse);
    id = grid()->protocolDropDownId();
    EXPECT_EQ(grid()->dropDownItems(id), QStringList({S("B"), S("A"), S("B")}));
    EXPECT_EQ(grid()->dropDownSelected(id), 2);
    press(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 倉別 FROM 紙品借入借出明細")).toString(), S("B"));
}

// With no warehouse phrase the list holds only the cell's own text.
TEST_F(LendingWindowTest, WithoutWarehousesTheListHoldsOnlyTheCellsText)
{
    c().exec(S("DELETE FROM 片語資料"));
    open();
    press(Qt::Key_F1);
    typeCell(1, PeerLendingForm::kCode, S("P01"));
    grid()->setActiveCell(1, PeerLendingForm::kWarehouse);
    const int id = grid()->protocolDropDownId();
    ASSERT_TRUE(id && grid()->dropDownVisible(id));
    EXPECT_EQ(grid()->dropDownItems(id), QStringList({S("")}));
}

namespace {

// Where the cursor stands once an entry of a lending or borrowing line ends: a code or a peer found
// moves on to the next column shown (the peer's code being hidden), as do a cut entry and the
// columns that take no typing; the remark, last shown, goes on to the next line.
template <class Form>
class PeerLineCursorTest : public lw::WindowTest<Form> {};
using PeerLineWindows = ::testing::Types<frm同業借出作業, frm同業借入作業>;
TYPED_TEST_SUITE(PeerLineCursorTest, PeerLineWindows);

TYPED_TEST(PeerLineCursorTest, TheKeyEndingAnEntryMovesTheCursorOn)
{
    using F = PeerLendingForm;
    this->open();
    this->press(Qt::Key_F1);
    lw::expectCursorMoves(this->rec, this->grid(), [this] { this->activate(); },
                          {
                              {1, F::kCode, "p01", Qt::Key_Return, 1, F::kName, ""},
                              {1, F::kName, "x", Qt::Key_Return, 1, F::kReams, ""},
                              {1, F::kReams, "2", Qt::Key_Return, 1, F::kSheets, ""},
                              {1, F::kSheets, "12345678901", Qt::Key_Tab, 1, F::kPeerName, "最多只可輸入10個字!"},
                              {1, F::kPeerName, "V01", Qt::Key_Return, 1, F::kWarehouse, ""},
                              {1, F::kWarehouse, "", Qt::Key_Return, 1, F::kRemark, ""},
                              {1, F::kRemark, "ok", Qt::Key_Return, 2, F::kCode, ""},
                              {1, F::kReams, "3", Qt::Key_Down, 2, F::kReams, ""},
                          });
    EXPECT_EQ(this->row(1, {F::kCode, F::kPeerCode, F::kPeerName}), QStringList({S("P01"), S("V01"), S("甲紙行")}));
    EXPECT_EQ(this->grid()->lineCount(), 1);
}

} // namespace

// The sub-record windows of the customer and vendor masters, driven over their master window as
// the sub-record bar opens them: sheet entry with its limits and gaps, lookups, saving in one
// transaction and the marks they set on the master window.
#include "MasterTest.h"
#include "QueuedWhileSaving.h"
#include "PartyFixture.h"
#include "PartyWindows.h"
#include "common/SheetGrid.h"
#include "common/WideScreen.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/frm客戶徵信.h"
#include "master/frm客戶明細.h"
#include "master/frm客戶管理系統.h"
#include "master/frm客戶發票資料.h"
#include "master/frm客戶紙類折扣.h"
#include "master/frm客戶經驗傳承.h"
#include "master/frm客戶送貨地點.h"
#include "master/frm客戶銀行資料.h"
#include "master/frm廠商MEMO.h"
#include "master/frm廠商明細.h"
#include "master/frm廠商管理系統.h"
#include "master/frm廠商紙類折扣.h"
#include "master/frm廠商送貨地點.h"
#include "LookupAnswer.h"
#include "DocumentTemplates.h"
#include <QSet>
#include <QTimer>
#include <map>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace party_sub_record_test {
using namespace party;

namespace {

class CustomerSubRecordTest : public mt::FormTest<frm客戶管理系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        addCustomer(c(), S("C001"), S("甲"));
        addCustomer(c(), S("C002"), S("乙"));
    }
    // The sub-record window over the customer window, as the bar opens it (shown and activated).
    template <class W>
    W* child()
    {
        auto* w = new W(form);
        w->openOn({rf()->currentKey()});
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ui::settle();
        return w;
    }
    bool shownMark(const char* name) { return !ui::find<QFrame>(form, S(name))->isHidden(); }
    QStringList column(const char* sql)
    {
        QStringList out;
        for (const db::Row& r : c().query(S(sql))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join(S("|"));
        }
        return out;
    }
    static void clickCell(SheetGrid* s, int row, int col)
    {
        const QRect r = s->visualRect(s->model()->index(row - 1, col - 1));
        ui::click(s->viewport(), Qt::LeftButton, r.center());
    }
};

TEST_F(CustomerSubRecordTest, ContactsAreTypedFromTheTopCutAtTheirLimitsAndSavedInOrder)
{
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 電話) VALUES ('C001', 2, '王二', '02'), ('C001', 1, '林一', NULL)"));
    openOn({S("C001")});
    auto* w = child<frm客戶明細>();
    SheetGrid* s = w->sheet();
    EXPECT_EQ(w->LineCount(), 2);
    EXPECT_EQ(s->textRC(1, 1), S("林一"));
    EXPECT_EQ(s->textRC(2, 3), S("02"));
    // A line below a blank line is refused.
    rec.clear();
    s->setFocus();
    s->setActiveCell(4, 1);
    QTest::keyClicks(s, S("x"));
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_FALSE(s->isEditing());
    // 22 bytes into 聯絡人: cut to 20, announced, and the edit stays open (the line does not count).
    rec.clear();
    EXPECT_FALSE(typeCell(s, 3, 1, S("一二三四五六七八九十壹")));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(s->editor()->text(), S("一二三四五六七八九十"));
    EXPECT_EQ(w->LineCount(), 2);
    QTest::keyClick(s->editor(), Qt::Key_Return);
    EXPECT_EQ(w->LineCount(), 3);
    EXPECT_TRUE(typeCell(s, 4, 2, S("Taipei")));
    EXPECT_EQ(w->LineCount(), 4);
    // Deleting line 2 of 4: the lines below move up.
    s->setActiveCell(2, 1);
    ui::click(w->deleteButton());
    EXPECT_EQ(w->LineCount(), 3);
    ui::click(w->okButton());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(column("SELECT 序, 聯絡人, 地址 FROM 客戶明細 WHERE 客戶代號 = 'C001' ORDER BY 序"),
              QStringList({S("1|林一|"), S("2|一二三四五六七八九十|"), S("3||Taipei")}));
    delete w;
}

// Each contact column's limit in bytes: a text that fits is taken unchanged; a longer one is cut to
// the limit without splitting a character, announced, and left in the cell's edit.
TEST_F(CustomerSubRecordTest, EachContactColumnCutsAtItsBytes)
{
    openOn({S("C001")});
    auto* w = child<frm客戶明細>();
    SheetGrid* s = w->sheet();
    const QString zh40(40, QChar(0x5730)), zh9(9, QChar(0x96FB)), zh10(10, QChar(0x6797));
    const struct {
        int col;
        QString typed, kept;
        const char* message;   // nullptr: taken as typed
    } cases[] = {
        {1, zh10, zh10, nullptr},
        {2, zh40, zh40, nullptr},
        {2, zh40 + S("a"), zh40, "最多只可輸入80個字元!"},
        {6, zh40 + S("a"), zh40, "最多只可輸入80個字元!"},
        {3, zh9 + S("abc"), zh9 + S("ab"), "最多只可輸入20個字元!"},
        {3, S("1234567890123456789") + QChar(0x96FB), S("1234567890123456789"), "最多只可輸入20個字元!"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.col);
        rec.clear();
        const bool taken = typeCell(s, 1, k.col, k.typed);
        if (!k.message) {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
            EXPECT_EQ(s->textRC(1, k.col), k.kept);
            continue;
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(rec.texts(), QStringList{S(k.message)});
        ASSERT_TRUE(s->editor());
        EXPECT_EQ(s->editor()->text(), k.kept);
        s->cancelEdit();
    }
    delete w;
}

// A sub-record sheet opened on no rows: empty, nothing to delete, and 確定 stores nothing, closes
// and leaves the customer's mark hidden.
TEST_F(CustomerSubRecordTest, AnEmptySheetStoresNothingAndShowsNoMark)
{
    openOn({S("C001")});
    auto check = [&](DetailSheetWindow* w, const char* table, const char* mark) {
        SCOPED_TRACE(table);
        EXPECT_EQ(w->LineCount(), 0);
        EXPECT_FALSE(w->deleteButton()->isEnabled());
        rec.clear();
        ui::click(w->okButton());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(count(table), 0);
        if (mark) EXPECT_FALSE(shownMark(mark));
        delete w;
    };
    check(child<frm客戶銀行資料>(), "客戶銀行明細", "lne銀行");
    check(child<frm客戶發票資料>(), "客戶發票資料", "lne發票資料");
    check(child<frm客戶送貨地點>(), "客戶送貨地點", nullptr);
}

// A line emptied cell by cell above a filled one is kept, as a row of empty texts under its number;
// a sheet opened without lines stores nothing.
TEST_F(CustomerSubRecordTest, AnEmptiedContactAboveAFilledOneIsStoredEmpty)
{
    openOn({S("C001")});
    auto* w = child<frm客戶明細>();
    EXPECT_EQ(w->LineCount(), 0);
    EXPECT_FALSE(w->deleteButton()->isEnabled());
    ui::click(w->okButton());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("客戶明細"), 0);
    delete w;

    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 電話) VALUES ('C001', 1, '林一', NULL), ('C001', 2, '王二', '02')"));
    w = child<frm客戶明細>();
    SheetGrid* s = w->sheet();
    ASSERT_EQ(w->LineCount(), 2);
    s->setFocus();
    s->setActiveCell(1, 1);
    QTest::keyClick(s, Qt::Key_Delete);
    ui::settle();
    ASSERT_EQ(s->textRC(1, 1), QString());
    ui::click(w->okButton());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(column("SELECT 序, COALESCE(聯絡人, ''), COALESCE(電話, '') FROM 客戶明細 WHERE 客戶代號 = 'C001' ORDER BY 序"),
              QStringList({S("1||"), S("2|王二|02")}));
    delete w;
}

TEST_F(CustomerSubRecordTest, CancellingWritesNothingAndAFailedSaveKeepsTheWindowOpen)
{
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林一')"));
    openOn({S("C001")});
    auto* w = child<frm客戶明細>();
    typeCell(w->sheet(), 2, 1, S("ABC"));
    ui::click(w->cancelButton());
    EXPECT_EQ(count("客戶明細"), 1);
    delete w;
    w = child<frm客戶明細>();
    typeCell(w->sheet(), 2, 1, S("ABC"));
    c().execScript(S("DROP TABLE 客戶明細"));
    rec.clear();
    ui::click(w->okButton());
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->LineCount(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    delete w;
}

// A sheet whose lines could not be read is not saved: its save would replace the customer's
// stored rows, which it never showed, by what was typed into the empty sheet.
TEST_F(CustomerSubRecordTest, ASheetThatFailedToLoadKeepsTheStoredRows)
{
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林一'), ('C001', 2, '王二')"));
    c().exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼) VALUES ('C001', '11312', 'AB12345678')"));
    c().exec(S("INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, '舊')"));
    openOn({S("C001")});
    struct Case {
        const char* table;
        std::function<DetailSheetWindow*()> open;
        int rows;
    };
    const Case cases[] = {{"客戶明細", [&] { return child<frm客戶明細>(); }, 2},
                          {"客戶發票資料", [&] { return child<frm客戶發票資料>(); }, 1},
                          {"客戶特性說明", [&] { return child<frm客戶徵信>(); }, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        const QString table = S(k.table);
        c().execScript(S("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        rec.clear();
        DetailSheetWindow* w = k.open();
        c().execScript(S("ALTER TABLE %1_away RENAME TO %1").arg(table));
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
        EXPECT_EQ(w->LineCount(), 0);
        typeCell(w->sheet(), 1, 1, S("11401"));
        EXPECT_FALSE(w->okButton()->isEnabled());
        rec.clear();
        ui::click(w->okButton());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(count(k.table), k.rows);
        ui::click(w->cancelButton());
        EXPECT_FALSE(w->isVisible());
        delete w;
    }
    // Read as it should be, the sheet saves again.
    auto* w = child<frm客戶明細>();
    EXPECT_TRUE(w->okButton()->isEnabled());
    EXPECT_EQ(w->LineCount(), 2);
    delete w;
}

// Through the bar as a user opens it: the bank accounts, cut but counted, and the bank mark.
TEST_F(CustomerSubRecordTest, BankAccountsSavedFromTheBarSetTheBankMark)
{
    openOn({S("C001")});
    EXPECT_FALSE(shownMark("lne銀行"));
    QStringList seen;
    ui::whenModal([&](QWidget* m) {
        auto* w = dynamic_cast<frm客戶銀行資料*>(m);
        ASSERT_NE(w, nullptr);
        SheetGrid* s = w->sheet();
        // 銀行名稱 of 21 bytes: cut to 20, and the line counts all the same.
        EXPECT_TRUE(typeCell(s, 1, 1, S("ABCDEFGHIJKLMNOPQRSTU")));
        EXPECT_TRUE(typeCell(s, 1, 3, QString(60, QChar(0x5F80))));   // 往 x 60: 120 bytes
        for (const RecordedMessage& r : rec.messages()) seen << r.text;
        EXPECT_EQ(w->LineCount(), 1);
        EXPECT_FALSE(w->lookupButton()->isEnabled());
        ui::click(w->okButton());
    });
    ui::click(ui::find<QWidget>(form, S("銀行")));
    EXPECT_EQ(seen, QStringList({S("最多只可輸入20個字!"), S("最多只可輸入100個字!")}));
    EXPECT_EQ(column("SELECT 序, 銀行, 帳號, 往來狀況 FROM 客戶銀行明細 WHERE 客戶代號 = 'C001'"),
              QStringList{S("1|ABCDEFGHIJKLMNOPQRST||") + QString(50, QChar(0x5F80))});
    EXPECT_TRUE(shownMark("lne銀行"));
    // Every line deleted and saved: the mark goes.
    auto* w = child<frm客戶銀行資料>();
    w->sheet()->setActiveCell(1, 1);
    ui::click(w->deleteButton());
    ui::click(w->okButton());
    EXPECT_EQ(count("客戶銀行明細"), 0);
    EXPECT_FALSE(shownMark("lne銀行"));
    delete w;
}

// A receipt on another workstation stores a new account of the customer while the window is open:
// the save keeps it after the window's lines, and removes only what the user deleted.
TEST_F(CustomerSubRecordTest, AnAccountStoredElsewhereWhileTheBanksAreOpenIsKept)
{
    const struct {
        const char* name;
        std::function<void(frm客戶銀行資料*)> act;
        QStringList stored;
    } cases[] = {
        {"a line changed",
         [](frm客戶銀行資料* w) { EXPECT_TRUE(typeCell(w->sheet(), 1, 3, S("ok"))); },
         {S("1|台銀|111|ok"), S("2|土銀|222|"), S("3|華南|333|")}},
        {"a line deleted",
         [](frm客戶銀行資料* w) {
             w->sheet()->setActiveCell(1, 1);
             ui::click(w->deleteButton());
         },
         {S("1|土銀|222|"), S("2|華南|333|")}},
        {"the new account typed here too",
         [](frm客戶銀行資料* w) {
             EXPECT_TRUE(typeCell(w->sheet(), 3, 1, S("華南")));
             EXPECT_TRUE(typeCell(w->sheet(), 3, 2, S("333")));
             EXPECT_TRUE(typeCell(w->sheet(), 3, 3, S("here")));
         },
         {S("1|台銀|111|"), S("2|土銀|222|"), S("3|華南|333|here")}},
    };
    openOn({S("C001")});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(S("DELETE FROM 客戶銀行明細"));
        c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES ('C001', 1, '台銀', '111', ''), "
                   "('C001', 2, '土銀', '222', ''), ('C002', 1, '台銀', '999', '')"));
        auto* w = child<frm客戶銀行資料>();
        ASSERT_EQ(w->LineCount(), 2);
        // The receipt's row, as it stores an account the customer has not had.
        c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES ('C001', 3, '華南', '333', '')"));
        k.act(w);
        rec.clear();
        ui::click(w->okButton());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u' ').toStdString();
        EXPECT_EQ(column("SELECT 序, 銀行, 帳號, 往來狀況 FROM 客戶銀行明細 WHERE 客戶代號 = 'C001' ORDER BY 序"), k.stored);
        EXPECT_EQ(column("SELECT 帳號 FROM 客戶銀行明細 WHERE 客戶代號 = 'C002'"), QStringList{S("999")});
        EXPECT_TRUE(shownMark("lne銀行"));
        delete w;
    }
}

TEST_F(CustomerSubRecordTest, CreditDataComesFromTheCustomerWindowAndGoesBackWithTheMark)
{
    mt::addPhrase(c(), S("14-001"), S("14-客戶性質"), S("經銷  "));
    mt::addPhrase(c(), S("14-002"), S("14-客戶性質"), S("印刷"));
    openOn({S("C001")});
    ui::find<QLineEdit>(form, S("txt資本額"))->setText(S(" 500萬 "));   // unsaved in the window
    auto* w = child<frm客戶徵信>();
    auto* capital = ui::find<QLineEdit>(w, S("txt資本額"));
    EXPECT_EQ(capital->text(), S("500萬"));
    auto* nature = ui::find<QComboBox>(w, S("cbo客戶性質"));
    ASSERT_EQ(nature->count(), 2);
    EXPECT_EQ(nature->itemText(0), S("經銷"));
    ui::retype(ui::find<QLineEdit>(w, S("txt創立年份")), S("19901231ABC"));
    EXPECT_EQ(ui::find<QLineEdit>(w, S("txt創立年份"))->text(), S("19901231AB"));   // 10 bytes
    nature->setEditText(S("印刷"));
    typeCell(w->sheet(), 1, 1, S("pays on time"));
    // A note of 130 Chinese characters: cut to 250 bytes, announced, and the line counts.
    rec.clear();
    EXPECT_TRUE(typeCell(w->sheet(), 2, 1, QString(130, QChar(0x5F80))));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入250個字!")});
    EXPECT_EQ(w->sheet()->textRC(2, 1), QString(125, QChar(0x5F80)));
    ui::click(w->okButton());
    EXPECT_EQ(c().scalar(S("SELECT 資本額 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("500萬"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶性質 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("印刷"));
    EXPECT_EQ(c().scalar(S("SELECT 特性說明 FROM 客戶特性說明 WHERE 客戶代號 = 'C001' AND 序 = 1")), S("pays on time"));
    EXPECT_EQ(c().scalar(S("SELECT 特性說明 FROM 客戶特性說明 WHERE 客戶代號 = 'C001' AND 序 = 2")), QString(125, QChar(0x5F80)));
    EXPECT_EQ(ui::find<QComboBox>(form, S("cbo客戶性質"))->currentText(), S("印刷"));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt創立年份"))->text(), S("19901231AB"));
    EXPECT_TRUE(shownMark("lne徵信"));
    delete w;
    // Cancelled: the customer window keeps what it had.
    w = child<frm客戶徵信>();
    ui::find<QLineEdit>(w, S("txt資本額"))->setText(S("1億"));
    ui::click(w->cancelButton());
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt資本額"))->text(), S("500萬"));
    delete w;
    // Nothing left at all: the mark goes.
    w = child<frm客戶徵信>();
    for (const char* name : {"txt員工人數", "txt創立年份", "txt資本額"}) ui::find<QLineEdit>(w, S(name))->clear();
    ui::find<QComboBox>(w, S("cbo客戶性質"))->setEditText(QString());
    for (int i = 0; i < 2; ++i) {
        w->sheet()->setActiveCell(1, 1);
        ui::click(w->deleteButton());
    }
    ui::click(w->okButton());
    EXPECT_FALSE(shownMark("lne徵信"));
    delete w;
}

// A credit box whose text fills its bytes takes no typed key, not even over its selected text;
// Enter, Backspace, Delete, Insert, Home, End, Left and Right still act.
TEST_F(CustomerSubRecordTest, AFullCreditBoxTakesOnlyTheKeysThatShortenOrMove)
{
    openOn({S("C001")});
    auto* w = child<frm客戶徵信>();
    struct Case {
        const char* box;
        const char* full;   // as many bytes as the box takes
    };
    for (const Case& k : {Case{"txt創立年份", "19901231AB"}, Case{"txt資本額", "一二三四五六七八九十"}}) {
        SCOPED_TRACE(k.box);
        auto* box = ui::find<QLineEdit>(w, S(k.box));
        box->setText(S(k.full));
        ui::focus(box);
        EXPECT_EQ(box->selectedText(), S(k.full));
        QTest::keyClicks(box, S("7"));
        EXPECT_EQ(box->text(), S(k.full));
        ui::key(box, Qt::Key_End);
        ui::key(box, Qt::Key_Left);
        EXPECT_EQ(box->cursorPosition(), int(box->text().size()) - 1);
        ui::key(box, Qt::Key_Right);
        ui::key(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), S(k.full).chopped(1));
        QTest::keyClicks(box, S("7"));   // room again
        EXPECT_EQ(box->text(), S(k.full).chopped(1) + S("7"));
        ui::key(box, Qt::Key_Home);
        ui::key(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), (S(k.full).chopped(1) + S("7")).mid(1));
    }
    delete w;
}

TEST_F(CustomerSubRecordTest, ExperienceNotesAreStoredAsTypedAndHandedBackTrimmed)
{
    openOn({S("C001")});
    EXPECT_FALSE(shownMark("lne經驗傳承"));
    auto* w = child<frm客戶經驗傳承>();
    auto* box = ui::find<QPlainTextEdit>(w, S("txt經驗傳承"));
    box->setPlainText(S("  先問帳期\n再出貨  "));
    ui::click(ui::find<QWidget>(w, S("scmd確定")));
    EXPECT_EQ(c().scalar(S("SELECT 經驗傳承 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("  先問帳期\n再出貨  "));
    EXPECT_EQ(ui::find<QPlainTextEdit>(form, S("txt經驗傳承"))->toPlainText(), S("先問帳期\n再出貨"));
    EXPECT_TRUE(shownMark("lne經驗傳承"));
    delete w;
    w = child<frm客戶經驗傳承>();
    EXPECT_EQ(ui::find<QPlainTextEdit>(w, S("txt經驗傳承"))->toPlainText(), S("  先問帳期\n再出貨  "));
    ui::find<QPlainTextEdit>(w, S("txt經驗傳承"))->setPlainText(S("改掉"));
    ui::key(w, Qt::Key_Escape);
    EXPECT_EQ(c().scalar(S("SELECT 經驗傳承 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("  先問帳期\n再出貨  "));
    delete w;
}

// What waited while the notes were saved (確定 again, 取消, Esc, the close box) neither saves them
// again nor closes the window under the save: the customer holds the text typed.
TEST_F(CustomerSubRecordTest, WhatIsPressedWhileTheNotesAreSavedSavesOnceAndClosesOnce)
{
    openOn({S("C001")});
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(k.name);
        c().exec(S("UPDATE 客戶資料 SET 經驗傳承 = '舊' WHERE 客戶代號 = 'C001'"));
        auto* w = child<frm客戶經驗傳承>();
        ui::find<QPlainTextEdit>(w, S("txt經驗傳承"))->setPlainText(S("先問帳期"));
        const test::SavingSeen seen = test::pressSaving(c(), w, S("UPDATE 客戶資料 SET 經驗傳承"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        EXPECT_EQ(c().scalar(S("SELECT 經驗傳承 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("先問帳期"));
        EXPECT_EQ(ui::find<QPlainTextEdit>(form, S("txt經驗傳承"))->toPlainText(), S("先問帳期"));
        delete w;
        ui::settle();
    }
}

// Notes that could not be read are not stored over: 確定 stays off and the customer window's copy
// is left alone.
TEST_F(CustomerSubRecordTest, ExperienceNotesThatFailedToLoadAreNotStoredOver)
{
    c().exec(S("UPDATE 客戶資料 SET 經驗傳承 = '舊' WHERE 客戶代號 = 'C001'"));
    openOn({S("C001")});
    const QString shown = ui::find<QPlainTextEdit>(form, S("txt經驗傳承"))->toPlainText();
    c().execScript(S("ALTER TABLE 客戶資料 RENAME TO 客戶資料_away"));
    rec.clear();
    auto* w = child<frm客戶經驗傳承>();
    c().execScript(S("ALTER TABLE 客戶資料_away RENAME TO 客戶資料"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    ui::find<QPlainTextEdit>(w, S("txt經驗傳承"))->setPlainText(S("新"));
    auto* ok = ui::find<QPushButton>(w, S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    ui::click(ok);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(c().scalar(S("SELECT 經驗傳承 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("舊"));
    EXPECT_EQ(ui::find<QPlainTextEdit>(form, S("txt經驗傳承"))->toPlainText(), shown);
    delete w;
}

// The notes take Enter as a new line; Tab leaves them for the buttons, as in every other box.
TEST_F(CustomerSubRecordTest, TabLeavesTheExperienceNotesAndTypesNoTab)
{
    openOn({S("C001")});
    auto* w = child<frm客戶經驗傳承>();
    auto* box = ui::find<QPlainTextEdit>(w, S("txt經驗傳承"));
    ui::type(box, S("net 30"));
    QTest::keyClick(box, Qt::Key_Return);
    ui::type(box, S("cash"));
    QTest::keyClick(box, Qt::Key_Tab);
    ui::settle();
    EXPECT_EQ(box->toPlainText(), S("net 30\ncash"));
    EXPECT_EQ(QApplication::focusWidget(), ui::find<QWidget>(w, S("scmd確定")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    delete w;
}

TEST_F(CustomerSubRecordTest, DeliveryPointsResolveTypedCustomersAndRefuseTheSameOneTwice)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'YI' WHERE 客戶代號 = 'C002'"));
    addCustomer(c(), S("C003"), S("丙"), S("索引簡碼"), S("BING"));
    addCustomer(c(), S("C004"), S("丁"), S("索引簡碼"), S("BING"));
    mt::addPhrase(c(), S("11-002"), S("11-地區"), S("南區"));
    mt::addPhrase(c(), S("11-001"), S("11-地區"), S("北區"));
    openOn({S("C001")});
    auto* w = child<frm客戶送貨地點>();
    SheetGrid* s = w->sheet();
    EXPECT_EQ(w->windowTitle(), S("指送客戶"));
    // An index code naming one customer fills code and short name.
    EXPECT_TRUE(typeCell(s, 1, 1, S("yi")));
    EXPECT_EQ(s->textRC(1, 1), S("C002"));
    EXPECT_EQ(s->textRC(1, 2), S("乙"));
    // Two customers share BING: the lookup opens with what was typed.
    QString searched;
    answerLookup(S("C004"), S("丁"), &searched);
    EXPECT_TRUE(typeCell(s, 2, 2, S("BING")));
    EXPECT_EQ(searched, S("BING"));
    EXPECT_EQ(s->textRC(2, 1), S("C004"));
    EXPECT_EQ(s->textRC(2, 2), S("丁"));
    // Closed without a choice: the entry stays as typed.
    answerLookup(QString(), QString());
    EXPECT_TRUE(typeCell(s, 3, 1, S("ZZ")));
    EXPECT_EQ(s->textRC(3, 1), S("ZZ"));
    EXPECT_TRUE(s->textRC(3, 2).isEmpty());
    // The area list: the cell's text first, then the 11-地區 phrases in code order.
    s->setActiveCell(1, 3);
    ui::settle();
    const int list = s->protocolDropDownId();
    ASSERT_NE(list, 0);
    EXPECT_EQ(s->dropDownItems(list), QStringList({QString(), S("北區"), S("南區")}));
    s->dropDownPick(list, 2);
    EXPECT_EQ(s->textRC(1, 3), S("南區"));
    // F9 on the code column opens the lookup too.
    s->setActiveCell(3, 1);
    answerLookup(S("C003"), S("丙"));
    QTest::keyClick(s, Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(s->textRC(3, 1), S("C003"));
    EXPECT_EQ(s->activeCol(), 2);
    ui::click(w->okButton());
    EXPECT_EQ(column("SELECT 代號, 簡稱, COALESCE(區域, '') FROM 客戶送貨地點 WHERE 客戶代號 = 'C001' ORDER BY 代號"),
              QStringList({S("C002|乙|南區"), S("C003|丙|"), S("C004|丁|")}));
    delete w;
    // The same customer twice: refused, and the stored lines stay.
    w = child<frm客戶送貨地點>();
    answerLookup(S("C002"), S("乙"));
    typeCell(w->sheet(), 4, 1, S("BING"));
    w->sheet()->setActiveCell(1, 3);
    rec.clear();
    ui::click(w->okButton());
    EXPECT_EQ(rec.texts(), QStringList{S("客戶代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(w->isVisible());
    // The cursor on the line that repeats the customer, in its code.
    EXPECT_EQ(w->focusWidget(), w->sheet());
    EXPECT_EQ(std::pair(w->sheet()->activeRow(), w->sheet()->activeCol()), std::pair(4, 1));
    EXPECT_EQ(count("客戶送貨地點"), 3);
    delete w;
}

// F9 or 輔助(F9) on a customer being typed in a delivery point looks up the typed text; the choice
// fills code and short name, and leaving the cell after it looks nothing up again.
TEST_F(CustomerSubRecordTest, F9OnADeliveryCustomerBeingTypedLooksItUpOnce)
{
    addCustomer(c(), S("C003"), S("丙"), S("索引簡碼"), S("BING"));
    openOn({S("C001")});
    auto* w = child<frm客戶送貨地點>();
    SheetGrid* s = w->sheet();
    const struct {
        int col;
        bool button;
    } cases[] = {{1, false}, {2, false}, {1, true}, {2, true}};
    int row = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("column %1 %2").arg(k.col).arg(k.button ? S("button") : S("F9")).toStdString());
        QApplication::setActiveWindow(w);
        s->setFocus(Qt::OtherFocusReason);
        s->setActiveCell(++row, k.col);
        ui::settle();
        QTest::keyClicks(QApplication::focusWidget(), S("BI"));
        ui::settle();
        ASSERT_TRUE(s->isEditing());
        QSet<QWidget*> shown;
        int lookups = 0;
        QString searched = S("-");
        ui::whenModal([&](QWidget* m) {
            shown << m;
            ++lookups;
            searched = test::lookupKey(m);
            test::answerLookup(m, {S("C003"), S("丙")});
        });
        ui::whenModal([&](QWidget* m) {
            shown << m;
            ++lookups;
            test::answerLookup(m, {});
        }, 5000);
        if (k.button) ui::click(w->lookupButton());
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        QTest::keyClick(s, Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(lookups, 1);
        EXPECT_EQ(searched, S("BI"));
        EXPECT_EQ(s->textRC(row, 1), S("C003"));
        EXPECT_EQ(s->textRC(row, 2), S("丙"));
    }
    delete w;
}

// A code typed in lower case is found as the customer's code without a lookup; the area list of a
// line offers its own area once, chosen, then the other areas; below a blank line no list comes,
// a key is refused and F9 does nothing.
TEST_F(CustomerSubRecordTest, DeliveryPointCodesAndTheAreaList)
{
    mt::addPhrase(c(), S("11-001"), S("11-地區"), S("北區"));
    mt::addPhrase(c(), S("11-002"), S("11-地區"), S("南區"));
    addCustomer(c(), S("C003"), S("丙"));
    openOn({S("C001")});
    auto* w = child<frm客戶送貨地點>();
    SheetGrid* s = w->sheet();
    bool opened = false;
    test::closeNextLookup(opened, 300);
    EXPECT_TRUE(typeCell(s, 1, 1, S("c003")));
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(s->textRC(1, 1), S("C003"));
    EXPECT_EQ(s->textRC(1, 2), S("丙"));

    s->setActiveCell(1, 3);
    ui::settle();
    int list = s->protocolDropDownId();
    ASSERT_NE(list, 0);
    s->dropDownPick(list, 1);
    ASSERT_EQ(s->textRC(1, 3), S("北區"));
    s->setActiveCell(1, 2);
    s->setActiveCell(1, 3);
    ui::settle();
    list = s->protocolDropDownId();
    EXPECT_EQ(s->dropDownItems(list), QStringList({S("北區"), S("南區")}));
    EXPECT_EQ(s->dropDownSelected(list), 0);

    s->setActiveCell(3, 3);   // below the blank line 2
    ui::settle();
    EXPECT_FALSE(s->dropDownVisible(list));
    rec.clear();
    QTest::keyClicks(s, S("x"));
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    opened = false;
    test::closeNextLookup(opened, 300);
    s->setActiveCell(1, 3);
    QTest::keyClick(s, Qt::Key_F9);
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(s->textRC(1, 3), S("北區"));
    delete w;
}

// 22 bytes typed as a delivery customer's code or short name: cut to 20, announced, the edit left
// open, and no customer is looked for.
TEST_F(CustomerSubRecordTest, AnOverlongDeliveryCustomerIsCutAndLooksNothingUp)
{
    openOn({S("C001")});
    auto* w = child<frm客戶送貨地點>();
    SheetGrid* s = w->sheet();
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        bool lookedUp = false;
        ui::whenModal(
            [&](QWidget* d) {
                lookedUp = true;
                ui::key(d, Qt::Key_Escape);
            },
            300);
        rec.clear();
        EXPECT_FALSE(typeCell(s, 1, col, S("一二三四五六七八九十壹")));
        ui::settle(350);
        ui::dropPendingModals();
        EXPECT_FALSE(lookedUp);
        EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字元!")});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        ASSERT_TRUE(s->editor());
        EXPECT_EQ(s->editor()->text(), S("一二三四五六七八九十"));
        EXPECT_EQ(w->LineCount(), 0);
        s->cancelEdit();
    }
    delete w;
}

// A sale on another workstation stores its new ship-to party among the customer's delivery points
// while the window is open: the save keeps it and removes only what the user deleted.
TEST_F(CustomerSubRecordTest, AShipToStoredElsewhereWhileTheDeliveryPointsAreOpenIsKept)
{
    addCustomer(c(), S("C003"), S("丙"));
    const struct {
        const char* name;
        std::function<void(frm客戶送貨地點*)> act;
        QStringList stored;
    } cases[] = {
        {"a line deleted",
         [](frm客戶送貨地點* w) {
             w->sheet()->setActiveCell(1, 1);
             ui::click(w->deleteButton());
         },
         {S("C003|丙|")}},
        {"the ship-to typed here too", [](frm客戶送貨地點* w) { EXPECT_TRUE(typeCell(w->sheet(), 2, 1, S("C003"))); },
         {S("C002|乙|北區"), S("C003|丙|")}},
    };
    openOn({S("C001")});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(S("DELETE FROM 客戶送貨地點"));
        c().exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C001', 'C002', '乙', '北區')"));
        auto* w = child<frm客戶送貨地點>();
        ASSERT_EQ(w->LineCount(), 1);
        // The sale's row, as it stores a ship-to party the customer has not had.
        c().exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C001', 'C003', '丙', '')"));
        k.act(w);
        rec.clear();
        ui::click(w->okButton());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u' ').toStdString();
        EXPECT_EQ(column("SELECT 代號, 簡稱, COALESCE(區域, '') FROM 客戶送貨地點 WHERE 客戶代號 = 'C001' ORDER BY 代號"), k.stored);
        delete w;
    }
}

TEST_F(CustomerSubRecordTest, InvoiceNotesCheckTheMonthAndSetTheInvoiceMark)
{
    ScopedToday day(QDate(2024, 7, 9));
    openOn({S("C001")});
    auto* w = child<frm客戶發票資料>();
    SheetGrid* s = w->sheet();
    EXPECT_EQ(s->activeRow(), 1);
    EXPECT_EQ(s->activeCol(), 1);
    clickCell(s, 1, 1);
    EXPECT_EQ(s->textRC(1, 1), S("11307"));
    EXPECT_EQ(w->LineCount(), 1);
    EXPECT_TRUE(typeCell(s, 1, 2, S("ab-123")));
    EXPECT_EQ(s->textRC(1, 2), S("AB-123"));
    EXPECT_TRUE(typeCell(s, 2, 1, S("9911")));
    EXPECT_EQ(s->textRC(2, 1), S("09911"));
    struct Bad {
        const char* typed;
        const char* message;
    };
    for (const Bad& b : {Bad{"09913", "請款年月輸入錯誤!"}, Bad{"1130", "請款年月輸入錯誤!"}, Bad{"11a3-01", "請款年月輸入錯誤!"}}) {
        rec.clear();
        EXPECT_FALSE(typeCell(s, 3, 1, S(b.typed))) << b.typed;
        EXPECT_EQ(rec.texts(), QStringList{S(b.message)}) << b.typed;
        EXPECT_EQ(rec.lastTitle(), S("日期輸入錯誤"));
        s->cancelEdit();
    }
    // 說明 takes 255 bytes: 127 Chinese characters and a letter fill it; one letter more is cut.
    rec.clear();
    const QString full = QString(127, QChar(0x8AAA)) + S("a");
    EXPECT_TRUE(typeCell(s, 2, 3, full));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(s->textRC(2, 3), full);
    EXPECT_FALSE(typeCell(s, 1, 3, full + S("b")));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入255個字元!")});
    EXPECT_EQ(s->editor()->text(), full);
    s->cancelEdit();
    // A month cleared is refused as well, and the line keeps its month.
    s->setFocus();
    s->setActiveCell(2, 1);
    QTest::keyClicks(s, S("1"));
    ASSERT_TRUE(s->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    rec.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("請款年月輸入錯誤!")});
    EXPECT_TRUE(s->isEditing());
    s->cancelEdit();
    EXPECT_EQ(s->textRC(2, 1), S("09911"));
    EXPECT_EQ(w->LineCount(), 2);
    // 26 Chinese characters of invoice numbers: cut to 50 bytes and refused.
    rec.clear();
    EXPECT_FALSE(typeCell(s, 2, 2, QString(26, QChar(0x865F))));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入50個字元!")});
    s->cancelEdit();
    ui::click(w->okButton());
    EXPECT_EQ(column("SELECT 請款年月, 發票號碼 FROM 客戶發票資料 WHERE 客戶代號 = 'C001' ORDER BY 請款年月"),
              QStringList({S("09911|"), S("11307|AB-123")}));
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 客戶發票資料 WHERE 客戶代號 = 'C001' AND 請款年月 = '09911'")).toString(),
              QString(127, QChar(0x8AAA)) + S("a"));
    EXPECT_TRUE(shownMark("lne發票資料"));
    delete w;
    // Opened again: the last month's note is ready for typing.
    w = child<frm客戶發票資料>();
    EXPECT_EQ(w->sheet()->activeRow(), 2);
    EXPECT_EQ(w->sheet()->activeCol(), 3);
    delete w;
}

// On a line below a blank one the invoice notes take no key: the cursor stays, no cell opens or
// empties; Enter and typed characters are refused with the gap message, Tab still moves on.
TEST_F(CustomerSubRecordTest, InvoiceNotesBelowABlankLineTakeNoKey)
{
    c().exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼, 說明) VALUES ('C001', '11312', 'AB12345678', '月結')"));
    openOn({S("C001")});
    auto* w = child<frm客戶發票資料>();
    SheetGrid* s = w->sheet();
    struct Case {
        Qt::Key key;
        int col;        // active column afterwards
        bool refused;   // the gap message
    };
    const Case cases[] = {
        {Qt::Key_F2, 2, false},     {Qt::Key_Up, 2, false},       {Qt::Key_Left, 2, false},     {Qt::Key_Home, 2, false},
        {Qt::Key_PageUp, 2, false}, {Qt::Key_Delete, 2, false},   {Qt::Key_Return, 2, true},    {Qt::Key_A, 2, true},
        {Qt::Key_Tab, 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        s->setFocus();
        s->setActiveCell(3, 2);
        ui::settle();
        rec.clear();
        QTest::keyClick(s, k.key);
        ui::settle();
        EXPECT_EQ(s->activeRow(), 3);
        EXPECT_EQ(s->activeCol(), k.col);
        EXPECT_FALSE(s->isEditing());
        EXPECT_EQ(rec.texts(), k.refused ? QStringList{S("前一列資料尚未輸入!")} : QStringList{});
    }
    // Above the gap the keys act as ever: F2 opens the cell, Up moves.
    s->setActiveCell(2, 2);
    ui::settle();
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->activeRow(), 1);
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(s->isEditing());
    s->cancelEdit();
    delete w;
}

TEST_F(CustomerSubRecordTest, CategoryDiscountsChangeOnlyTheStoredCategories)
{
    addCategory(c(), S("B1"), S("銅版紙"));
    addCategory(c(), S("A1"), S("模造紙"));
    c().exec(S("INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C001', 'B1', 100, 100), ('C001', 'A1', 100, 100), "
               "('C001', 'Z9', 100, 100)"));
    openOn({S("C001")});
    auto* w = child<frm客戶紙類折扣>();
    SheetGrid* s = w->sheet();
    EXPECT_EQ(w->okButton()->text(), S("儲 存"));
    EXPECT_TRUE(w->okButton()->isEnabled());
    EXPECT_EQ(s->rows(), 2);
    EXPECT_EQ(s->textRC(1, 1), S("A1"));
    EXPECT_EQ(s->textRC(1, 2), S("模造紙"));
    EXPECT_EQ(s->textRC(2, 3), S("100"));
    EXPECT_TRUE(typeCell(s, 1, 3, S("92.285")));   // half-way by its decimals, though below it in binary
    EXPECT_EQ(s->textRC(1, 3), S("92.29"));
    EXPECT_TRUE(typeCell(s, 1, 3, S("9x5")));   // the letter is dropped
    EXPECT_EQ(s->textRC(1, 3), S("95.00"));
    rec.clear();
    EXPECT_TRUE(typeCell(s, 1, 4, S("1234567")));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入6個字元!")});
    EXPECT_EQ(s->textRC(1, 4), S("123456"));
    EXPECT_TRUE(typeCell(s, 2, 3, S("100")));
    EXPECT_EQ(s->textRC(2, 3), S("100.00"));
    // The limit is the typed entry's, not the shown text's.
    rec.clear();
    EXPECT_TRUE(typeCell(s, 2, 4, S("1000")));
    EXPECT_EQ(s->textRC(2, 4), S("1000.00"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    // A discount typed and taken back to nothing is stored as 0.
    s->setActiveCell(2, 4);
    QTest::keyClicks(s, S("5"));
    ASSERT_TRUE(s->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(s->textRC(2, 4), QString());
    // The category columns take nothing.
    s->setActiveCell(2, 1);
    QTest::keyClicks(s, S("Q"));
    EXPECT_EQ(s->textRC(2, 1), S("B1"));
    ui::click(w->okButton());
    EXPECT_EQ(column("SELECT 代號, 令折扣, 張折扣 FROM 客戶紙類折扣 WHERE 客戶代號 = 'C001' ORDER BY 代號"),
              QStringList({S("A1|95|123456"), S("B1|100|0")}));   // the gone category's row goes
    delete w;
    // A line deleted is gone for good; the blank line left takes no discount.
    w = child<frm客戶紙類折扣>();
    w->sheet()->setActiveCell(1, 1);
    ui::click(w->deleteButton());
    typeCell(w->sheet(), 2, 3, S("9"));
    EXPECT_TRUE(w->sheet()->textRC(2, 3).isEmpty());
    ui::click(w->okButton());
    EXPECT_EQ(column("SELECT 代號 FROM 客戶紙類折扣 WHERE 客戶代號 = 'C001'"), QStringList{S("B1")});
    delete w;
    // A customer without rows: one empty line and nothing to save.
    ui::click(tool("last"));
    ASSERT_EQ(rf()->currentKey(), S("C002"));
    w = child<frm客戶紙類折扣>();
    EXPECT_EQ(w->sheet()->rows(), 1);
    EXPECT_FALSE(w->okButton()->isEnabled());
    delete w;
}

// A key typed into a filled cell of the line sheets goes on after the cell's text, where the cell
// is edited from its text; the invoice notes' month and the discounts are typed afresh.
TEST_F(CustomerSubRecordTest, TypingIntoAFilledCellGoesOnAfterItsTextWhereTheSheetKeepsIt)
{
    addCategory(c(), S("A1"), S("模造紙"));
    for (const char* sql : {"INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 電話) VALUES ('C001', 1, 'Lin', '02')",
                            "INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號) VALUES ('C001', 1, 'BOT', '123')",
                            "INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, 'pays')",
                            "INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C001', 'C00', '', '')",
                            "INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼) VALUES ('C001', '11307', 'AB')",
                            "INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C001', 'A1', 100, 100)"})
        c().exec(S(sql));
    openOn({S("C001")});
    const struct {
        const char* window;
        std::function<DetailSheetWindow*()> open;
        int col;
        const char* typed;
        const char* cell;
        const char* neighbour;   // column 2 afterwards, where the entry resolves a customer
    } cases[] = {
        {"contacts", [&] { return child<frm客戶明細>(); }, 3, "7", "027", nullptr},
        {"bank accounts", [&] { return child<frm客戶銀行資料>(); }, 2, "4", "1234", nullptr},
        {"credit notes", [&] { return child<frm客戶徵信>(); }, 1, " on time", "pays on time", nullptr},
        {"delivery points", [&] { return child<frm客戶送貨地點>(); }, 1, "2", "C002", "乙"},
        {"invoice number", [&] { return child<frm客戶發票資料>(); }, 2, "c", "ABC", nullptr},
        {"invoice month", [&] { return child<frm客戶發票資料>(); }, 1, "11308", "11308", nullptr},
        {"discount", [&] { return child<frm客戶紙類折扣>(); }, 3, "95", "95.00", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        DetailSheetWindow* w = k.open();
        rec.clear();
        EXPECT_TRUE(typeCell(w->sheet(), 1, k.col, S(k.typed)));
        EXPECT_EQ(w->sheet()->textRC(1, k.col), S(k.cell));
        if (k.neighbour) EXPECT_EQ(w->sheet()->textRC(1, 2), S(k.neighbour));
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u' ').toStdString();
        delete w;
    }
}

// Delete empties the cell under the cursor in every sheet that lets the key through to the sheet;
// the category discounts refuse it. The line stays a line.
TEST_F(CustomerSubRecordTest, DeleteEmptiesACellWhereTheSheetTakesTheKey)
{
    addCategory(c(), S("A1"), S("模造紙"));
    const char* const rows[] = {
        "INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 地址, 電話, 傳真, 行動電話, 備註) VALUES ('C001', 1, '林', '台北', '02', '03', '09', '註')",
        "INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES ('C001', 1, '台銀', '123', '好')",
        "INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, '準時')",
        "INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C001', 'C002', '乙', '北區')",
        "INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼, 說明) VALUES ('C001', '11312', 'AB12345678', '月結')",
        "INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C001', 'A1', 90, 95)",
    };
    for (const char* sql : rows) c().exec(S(sql));
    openOn({S("C001")});
    struct Case {
        const char* name;
        std::function<DetailSheetWindow*()> open;
        int columns;
        bool clears;
    };
    const std::vector<Case> cases = {
        {"frm客戶明細", [this] { return child<frm客戶明細>(); }, 6, true},
        {"frm客戶銀行資料", [this] { return child<frm客戶銀行資料>(); }, 3, true},
        {"frm客戶徵信", [this] { return child<frm客戶徵信>(); }, 1, true},
        {"frm客戶送貨地點", [this] { return child<frm客戶送貨地點>(); }, 3, true},
        {"frm客戶發票資料", [this] { return child<frm客戶發票資料>(); }, 3, true},
        {"frm客戶紙類折扣", [this] { return child<frm客戶紙類折扣>(); }, 4, false},
    };
    for (const Case& k : cases) {
        DetailSheetWindow* w = k.open();
        SheetGrid* s = w->sheet();
        ASSERT_EQ(w->LineCount(), 1) << k.name;
        for (int col = 1; col <= k.columns; ++col) {
            const QString before = s->textRC(1, col);
            ASSERT_FALSE(before.isEmpty()) << k.name << " " << col;
            s->setFocus(Qt::MouseFocusReason);
            s->setActiveCell(1, col);
            ui::settle();
            QTest::keyClick(s, Qt::Key_Delete);
            ui::settle();
            EXPECT_EQ(s->textRC(1, col), k.clears ? QString() : before) << k.name << " " << col;
        }
        EXPECT_EQ(w->LineCount(), 1) << k.name;
        delete w;
    }
}

// Each window opens centred across the screen, at its own height or centred both ways.
TEST_F(CustomerSubRecordTest, EachWindowOpensAtItsPlaceOnTheScreen)
{
    open();
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        int topTwips;   // 0: centred both ways
    };
    const std::vector<Case> cases = {
        {"frm客戶明細", [this] { return child<frm客戶明細>(); }, 2750},
        {"frm客戶銀行資料", [this] { return child<frm客戶銀行資料>(); }, 3000},
        {"frm客戶送貨地點", [this] { return child<frm客戶送貨地點>(); }, 2750},
        {"frm客戶發票資料", [this] { return child<frm客戶發票資料>(); }, 2600},
        {"frm客戶徵信", [this] { return child<frm客戶徵信>(); }, 0},
        {"frm客戶紙類折扣", [this] { return child<frm客戶紙類折扣>(); }, 0},
        {"frm客戶經驗傳承", [this] { return child<frm客戶經驗傳承>(); }, 0},
    };
    const QRect area = ui::testWorkArea();
    for (const Case& k : cases) {
        QWidget* w = k.open();
        const QRect frame = w->frameGeometry();
        EXPECT_NEAR(frame.center().x(), area.center().x(), 2) << k.name;
        if (k.topTwips) EXPECT_EQ(frame.top(), area.top() + k.topTwips / 15) << k.name;
        else EXPECT_NEAR(frame.center().y(), area.center().y(), 2 + screen::TitleBarPixels(*w)) << k.name;
        delete w;
    }
}

// The bar serves the customer shown: a customer removed meanwhile and reloaded leaves no customer
// to keep sub-records for (a contact saved then would wait for the next customer given the code),
// so the bar goes off with the page until a customer is shown again.
// The party shown (`gone`) removed by another workstation and reloaded: the bar goes off; the first
// party (`first`) shown then puts it on again.
void expectTheBarOffWhileTheShownPartyIsGone(RecordForm* w, MessageRecorder& rec, db::Connection& c, const char* table,
                                             const char* key, const QString& gone, const QString& first)
{
    ASSERT_EQ(w->currentKey(), gone);
    auto* bar = ui::find<QWidget>(w, S("Toolbar2"));
    ASSERT_TRUE(bar->isEnabled());
    c.exec(S("DELETE FROM %1 WHERE %2 = ?").arg(S(table), S(key)), {gone});
    ui::click(w->toolButton(S("reload")));
    ASSERT_EQ(rec.lastText(), S("依%1顯示資料發生錯誤!").arg(S(key)));
    EXPECT_FALSE(bar->isEnabled());
    ui::click(w->toolButton(S("first")));
    ASSERT_EQ(w->currentKey(), first);
    EXPECT_TRUE(bar->isEnabled());
}

TEST_F(CustomerSubRecordTest, TheBarGoesOffWithACustomerThatCannotBeShownAgain)
{
    open();
    expectTheBarOffWhileTheShownPartyIsGone(rf(), rec, c(), "客戶資料", "客戶代號", S("C002"), S("C001"));
    auto* bar = ui::find<QWidget>(form, S("Toolbar2"));
    // Gone again: off; the edit key on the customer with the highest code: on.
    c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 = 'C001'"));
    addCustomer(c(), S("C003"), S("丙"));
    ui::click(tool("reload"));
    EXPECT_FALSE(bar->isEnabled());
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt客戶代號")->text(), S("C003"));
    EXPECT_TRUE(bar->isEnabled());
}

class VendorSubRecordTest : public mt::FormTest<frm廠商管理系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        addVendor(c(), S("V001"), S("甲"));
        addCustomer(c(), S("C001"), S("大同"));
    }
    template <class W>
    W* child()
    {
        auto* w = new W(form);
        w->openOn({rf()->currentKey()});
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ui::settle();
        return w;
    }
    bool memoMark() { return !ui::find<QFrame>(form, S("lneMEMO"))->isHidden(); }
};

TEST_F(VendorSubRecordTest, TheBarGoesOffWithAVendorThatCannotBeShownAgain)
{
    addVendor(c(), S("V002"), S("乙"));
    open();
    expectTheBarOffWhileTheShownPartyIsGone(rf(), rec, c(), "廠商資料", "廠商代號", S("V002"), S("V001"));
}

TEST_F(VendorSubRecordTest, ContactsCutTheTelephonesAtEighteenBytes)
{
    open();
    auto* w = child<frm廠商明細>();
    SheetGrid* s = w->sheet();
    EXPECT_EQ(s->heading(2), S("電話１"));
    EXPECT_TRUE(s->isColHidden(6));
    EXPECT_TRUE(typeCell(s, 1, 1, S("LIN")));
    rec.clear();
    EXPECT_FALSE(typeCell(s, 1, 2, QString(10, QChar(0x96FB))));   // 20 bytes
    EXPECT_EQ(rec.lastText(), S("最多只可輸入18個字元!"));
    QTest::keyClick(s->editor(), Qt::Key_Return);
    EXPECT_FALSE(typeCell(s, 1, 5, QString(31, QChar('n'))));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入30個字元!"));
    QTest::keyClick(s->editor(), Qt::Key_Return);
    ui::click(w->okButton());
    EXPECT_EQ(c().scalar(S("SELECT 電話1 FROM 廠商明細 WHERE 廠商代號 = 'V001' AND 序 = 1")), QString(9, QChar(0x96FB)));
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 廠商明細 WHERE 廠商代號 = 'V001'")), QString(30, QChar('n')));
    delete w;
}

// The contacts have no lookup: 輔助(F9) does nothing, not even take the cursor back into the sheet.
TEST_F(VendorSubRecordTest, TheContactsLookupButtonDoesNothing)
{
    open();
    auto* w = child<frm廠商明細>();
    SheetGrid* s = w->sheet();
    EXPECT_TRUE(typeCell(s, 1, 1, S("LIN")));
    s->setActiveCell(1, 3);
    w->lookupButton()->setFocus(Qt::OtherFocusReason);
    rec.clear();
    ui::click(w->lookupButton());
    ui::settle();
    EXPECT_EQ(w->focusWidget(), w->lookupButton());
    EXPECT_EQ(s->activeRow(), 1);
    EXPECT_EQ(s->activeCol(), 3);
    EXPECT_FALSE(s->isEditing());
    EXPECT_TRUE(rec.empty());
    delete w;
}

TEST_F(VendorSubRecordTest, TheMemoIsStoredAsTypedAndBlanksShowNoMark)
{
    open();
    auto* w = child<frm廠商MEMO>();
    ui::find<QPlainTextEdit>(w, S("txt備註"))->setPlainText(S("  交期常延誤"));
    ui::click(ui::find<QWidget>(w, S("scmd確定")));
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 廠商資料 WHERE 廠商代號 = 'V001'")), S("  交期常延誤"));
    EXPECT_TRUE(memoMark());
    delete w;
    w = child<frm廠商MEMO>();
    EXPECT_EQ(ui::find<QPlainTextEdit>(w, S("txt備註"))->toPlainText(), S("交期常延誤"));
    ui::find<QPlainTextEdit>(w, S("txt備註"))->setPlainText(S("   "));
    ui::click(ui::find<QWidget>(w, S("scmd確定")));
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 廠商資料 WHERE 廠商代號 = 'V001'")), S("   "));
    EXPECT_FALSE(memoMark());
    delete w;
}

TEST_F(VendorSubRecordTest, DeliveryPointsAndDiscountsAreTheVendors)
{
    addCategory(c(), S("A1"), S("模造紙"));
    c().exec(S("INSERT INTO 廠商紙類折扣 (廠商代號, 代號, 令折扣, 張折扣) VALUES ('V001', 'A1', 100, 100)"));
    open();
    auto* points = child<frm廠商送貨地點>();
    EXPECT_EQ(points->windowTitle(), S("送貨地點"));
    EXPECT_TRUE(typeCell(points->sheet(), 1, 2, S("大同")));
    EXPECT_EQ(points->sheet()->textRC(1, 1), S("C001"));
    ui::click(points->okButton());
    EXPECT_EQ(c().scalar(S("SELECT 簡稱 FROM 廠商送貨地點 WHERE 廠商代號 = 'V001' AND 代號 = 'C001'")), S("大同"));
    delete points;
    auto* discounts = child<frm廠商紙類折扣>();
    EXPECT_EQ(discounts->sheet()->heading(5), S("廠商代號"));
    EXPECT_TRUE(typeCell(discounts->sheet(), 1, 3, S("97.5")));
    ui::click(discounts->okButton());
    EXPECT_EQ(c().scalar(S("SELECT 令折扣 FROM 廠商紙類折扣 WHERE 廠商代號 = 'V001'")).toDouble(), 97.5);
    delete discounts;
}

// F2 and Delete do nothing anywhere in the vendor's discounts, below the blank lines that deleted
// lines leave too: no cell opens, none empties, nothing is said.
TEST_F(VendorSubRecordTest, DiscountsTakeNeitherF2NorDeleteBelowABlankLine)
{
    addCategory(c(), S("A1"), S("模造紙"));
    addCategory(c(), S("B1"), S("銅版紙"));
    addCategory(c(), S("C1"), S("道林紙"));
    c().exec(S("INSERT INTO 廠商紙類折扣 (廠商代號, 代號, 令折扣, 張折扣) VALUES ('V001', 'A1', 100, 100), ('V001', 'B1', 90, 95), "
               "('V001', 'C1', 80, 85)"));
    open();
    auto* w = child<frm廠商紙類折扣>();
    SheetGrid* s = w->sheet();
    ASSERT_EQ(s->rows(), 3);
    for (int i = 0; i < 2; ++i) {
        s->setActiveCell(1, 1);
        ui::click(w->deleteButton());
    }
    ASSERT_EQ(s->textRC(1, 1), S("C1"));
    for (const auto& [row, key] : {std::pair{3, Qt::Key_F2}, {3, Qt::Key_Delete}, {1, Qt::Key_F2}, {1, Qt::Key_Delete}}) {
        SCOPED_TRACE(row);
        s->setFocus();
        s->setActiveCell(row, 3);
        ui::settle();
        rec.clear();
        QTest::keyClick(s, key);
        ui::settle();
        EXPECT_FALSE(s->isEditing());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u' ').toStdString();
    }
    EXPECT_EQ(s->textRC(1, 3), S("80"));
    delete w;
}

// An area picked from the list is kept up to 80 bytes, four times what may be typed.
// A line with no customer is saved with an empty code; a second such line collides with it.
TEST_F(VendorSubRecordTest, DeliveryLinesWithoutACustomerShareTheEmptyCode)
{
    open();
    auto* w = child<frm廠商送貨地點>();
    SheetGrid* s = w->sheet();
    EXPECT_TRUE(typeCell(s, 1, 3, S("north")));
    rec.clear();
    ui::click(w->okButton());
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(代號, '') || '|' || 區域 FROM 廠商送貨地點 WHERE 廠商代號 = 'V001'")).toString(),
              S("|north"));
    delete w;
    w = child<frm廠商送貨地點>();
    s = w->sheet();
    ASSERT_EQ(w->LineCount(), 1);
    EXPECT_TRUE(typeCell(s, 2, 3, S("south")));
    rec.clear();
    ui::click(w->okButton());
    EXPECT_EQ(rec.texts(), QStringList{S("客戶代號重複!")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(std::pair(s->activeRow(), s->activeCol()), std::pair(2, 1));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商送貨地點")).toInt(), 1);
    delete w;
}

TEST_F(VendorSubRecordTest, APickedAreaKeepsUpToEightyBytes)
{
    const QString fifteen(15, QChar(0x5317));   // 30 bytes
    const QString fifty(50, QChar(0x5357));     // 100 bytes
    mt::addPhrase(c(), S("11-001"), S("11-地區"), fifteen + S("  "));
    mt::addPhrase(c(), S("11-002"), S("11-地區"), fifty);
    open();
    auto* w = child<frm廠商送貨地點>();
    SheetGrid* s = w->sheet();
    ASSERT_TRUE(typeCell(s, 1, 2, S("大同")));
    struct Case {
        QString phrase, kept;
    } const cases[] = {{fifteen, fifteen}, {fifty, fifty.left(40)}};
    for (const Case& k : cases) {
        s->setActiveCell(1, 1);
        s->setActiveCell(1, 3);
        ui::settle();
        const int list = s->protocolDropDownId();
        ASSERT_NE(list, 0);
        s->dropDownPick(list, s->dropDownItems(list).indexOf(k.phrase));
        EXPECT_EQ(s->textRC(1, 3), k.kept) << k.phrase.size();
    }
    rec.clear();
    ui::click(w->okButton());
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(c().scalar(S("SELECT 區域 FROM 廠商送貨地點 WHERE 廠商代號 = 'V001'")).toString(), fifty.left(40));
    delete w;
}

// What the party window shows: its boxes, lists, notes and marks.
std::map<QString, QString> partyPage(const QWidget* form)
{
    std::map<QString, QString> s;
    auto own = [form](const QWidget* e) { return e->window() == form->window(); };   // not the sub-window's
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        if (own(e) && !qobject_cast<QComboBox*>(e->parent())) s[e->objectName()] = e->text();
    for (QComboBox* e : form->findChildren<QComboBox*>())
        if (own(e)) s[e->objectName()] = e->currentText();
    for (QPlainTextEdit* e : form->findChildren<QPlainTextEdit*>())
        if (own(e)) s[e->objectName()] = e->toPlainText();
    for (QFrame* e : form->findChildren<QFrame*>())
        if (own(e) && e->objectName().startsWith(S("lne"))) s[e->objectName()] = e->isHidden() ? S("hidden") : S("shown");
    return s;
}

// Every box, cell and line of a sub-record window changed, a line deleted, then 取消, the close
// box or Esc: nothing stored, the party window as it was.
struct Leaving {
    const char* name;
    std::function<QDialog*()> open;
};

void changeEverything(QDialog* w)
{
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) ui::retype(e, S("7"));
    for (QComboBox* e : w->findChildren<QComboBox*>())
        if (e->isVisible() && e->isEditable()) e->setEditText(S("改"));
    for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
        if (e->isVisible() && !e->isReadOnly()) e->setPlainText(S("改掉"));
    if (auto* d = dynamic_cast<DetailSheetWindow*>(w)) {
        SheetGrid* s = d->sheet();
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= s->cols(); ++col) {
                if (s->isColHidden(col) || s->isCellLocked(row, col)) continue;
                typeCell(s, row, col, S("1"));
                if (s->isEditing()) s->cancelEdit();
            }
        s->setActiveCell(1, 1);
        ui::click(d->deleteButton());
        ui::settle();
    }
}

void leaveEach(const std::vector<Leaving>& windows, QWidget* form, db::Connection& c)
{
    // A lookup a typed code opens is left without a choice.
    QDialog* w = nullptr;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&w] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != w) d->reject();
    });
    watchdog.start(20);
    for (const Leaving& k : windows)
        for (const char* how : {"取消", "close box", "Esc"}) {
            SCOPED_TRACE(std::string(k.name) + " by " + how);
            const QString dump = test::DumpDatabase(c);
            const std::map<QString, QString> before = partyPage(form);
            w = k.open();
            changeEverything(w);
            if (S(how) == S("取消")) ui::click(ui::find<QPushButton>(w, S("scmd取消")));
            else if (S(how) == S("close box")) w->close();
            else {
                QApplication::setActiveWindow(w);
                w->setFocus();
                ui::key(w, Qt::Key_Escape);
            }
            ui::settle();
            if (S(how) != S("Esc")) EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(test::DumpDatabase(c), dump);
            EXPECT_EQ(partyPage(form), before);
            delete w;
            w = nullptr;
        }
}

TEST_F(CustomerSubRecordTest, LeavingASubRecordWindowUnsavedStoresNothingAndChangesNothingInTheCustomer)
{
    addCategory(c(), S("A1"), S("模造紙"));
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林一'), ('C001', 2, '王二')"));
    c().exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼) VALUES ('C001', '11312', 'AB12345678')"));
    c().exec(S("INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, '舊')"));
    c().exec(S("UPDATE 客戶資料 SET 經驗傳承 = '舊', 資本額 = '1億' WHERE 客戶代號 = 'C001'"));
    openOn({S("C001")});
    leaveEach({{"明細", [&] { return child<frm客戶明細>(); }},
               {"銀行", [&] { return child<frm客戶銀行資料>(); }},
               {"紙類折扣", [&] { return child<frm客戶紙類折扣>(); }},
               {"發票資料", [&] { return child<frm客戶發票資料>(); }},
               {"徵信", [&] { return child<frm客戶徵信>(); }},
               {"送貨地點", [&] { return child<frm客戶送貨地點>(); }},
               {"經驗傳承", [&] { return child<frm客戶經驗傳承>(); }}},
              form, c());
}

TEST_F(VendorSubRecordTest, LeavingASubRecordWindowUnsavedStoresNothingAndChangesNothingInTheVendor)
{
    addCategory(c(), S("A1"), S("模造紙"));
    c().exec(S("INSERT INTO 廠商紙類折扣 (廠商代號, 代號, 令折扣, 張折扣) VALUES ('V001', 'A1', 100, 100)"));
    c().exec(S("INSERT INTO 廠商明細 (廠商代號, 序, 聯絡人) VALUES ('V001', 1, '林一')"));
    open();
    leaveEach({{"明細", [&] { return child<frm廠商明細>(); }},
               {"紙類折扣", [&] { return child<frm廠商紙類折扣>(); }},
               {"送貨地點", [&] { return child<frm廠商送貨地點>(); }},
               {"MEMO", [&] { return child<frm廠商MEMO>(); }}},
              form, c());
}

} // namespace

} // namespace party_sub_record_test

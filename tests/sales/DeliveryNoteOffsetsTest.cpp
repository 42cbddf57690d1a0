// 邊界設定 of the pre-printed delivery notes, driven as a user would, and the table it keeps.
#include "DbFixture.h"
#include "QueuedWhileSaving.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "sales/DeliveryNoteData.h"
#include "sales/Forms.h"
#include "sales/frm送貨單_邊界設定.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Opens the offsets dialog, types into its boxes, presses its buttons, and then compares what the
// user sees with what the table 送貨單設定 holds. The table is the shared state: rows the dialog should
// show are stored before open(), since the boxes are filled when it opens. Results are read back
// either raw through stored() or through sales::ReadDeliveryNoteOffsets, which supplies defaults
// for an empty table. Messages the dialog raises are collected in rec, so a test can also demand
// that none appeared.
class DeliveryNoteOffsetsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // open() asks createForm for the dialog by name, so the forms have to be registered before
        // a test starts.
        registerSalesForms();
    }
    // The caller owns the dialog; it is destroyed at the end of the enclosing block, which lets
    // one test open several in turn.
    std::unique_ptr<QWidget> open()
    {
        std::unique_ptr<QWidget> d(createForm(S("frm送貨單_邊界設定")));
        d->show();
        ui::settle();
        return d;
    }
    QLineEdit* box(QWidget* d, const char* name) { return ui::find<QLineEdit>(d, S(name)); }
    void press(QWidget* d, const char* name) { ui::click(ui::find<QPushButton>(d, S(name))); }
    // No ORDER BY here: callers first assert that a single row is left and only then look at row
    // 0.
    db::Rows stored() { return c().query(S("SELECT 上邊界, 左邊界 FROM 送貨單設定")); }
};

TEST_F(DeliveryNoteOffsetsTest, AnEmptyTableShowsAndPrintsTheDefaults)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), S("邊界設定"));
    EXPECT_EQ(box(d.get(), "txt上")->text(), S("300"));
    EXPECT_EQ(box(d.get(), "txt左")->text(), S("200"));
    // The boxes and the reader are checked separately, so a default changed in only one of them
    // fails.
    const sales::NoteOffsets o = sales::ReadDeliveryNoteOffsets(c());
    EXPECT_EQ(o.top, 300);
    EXPECT_EQ(o.left, 200);
}

// What waited while the offsets were saved (確定 again, 取消, Esc, the close box) neither saves them
// again nor closes the dialog under the save: one row, the one typed.
TEST_F(DeliveryNoteOffsetsTest, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(k.name);
        // Removes the row saved in the round before, so the 450 found below was written by this
        // round.
        c().exec(S("DELETE FROM 送貨單設定"));
        auto d = open();
        ui::retype(box(d.get(), "txt上"), S("450"));
        const test::SavingSeen seen = test::pressSaving(c(), d.get(), S("DELETE FROM 送貨單設定"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        // Exactly one result is allowed: a queued 取消 or Esc that got through would add a second
        // one or change it.
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        const db::Rows rows = stored();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].integer(S("上邊界")), 450);
    }
}

// Offsets that could not be read are not stored over: 確定 stays off.
TEST_F(DeliveryNoteOffsetsTest, OffsetsThatFailedToLoadAreNotStoredOver)
{
    c().exec(S("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (500, 150)"));
    // With the table renamed away the load fails while its row survives. It is renamed back before
    // 確定 is pressed, so a save could succeed again and only the disabled button protects the 500
    // and 150.
    c().execScript(S("ALTER TABLE 送貨單設定 RENAME TO 送貨單設定_away"));
    auto d = open();
    c().execScript(S("ALTER TABLE 送貨單設定_away RENAME TO 送貨單設定"));
    EXPECT_EQ(rec.lastTitle(), S("取得資料錯誤"));
    auto* ok = ui::find<QPushButton>(d.get(), S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    ui::click(ok);
    EXPECT_TRUE(d->isVisible());
    const db::Rows rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer(S("上邊界")), 500);
    EXPECT_EQ(rows[0].integer(S("左邊界")), 150);
}

TEST_F(DeliveryNoteOffsetsTest, TheUserChangesAnOffsetAndTheTableKeepsOneRow)
{
    // The NULL is replaced by its default on its own: the boxes show 300 and 150, both from the
    // first row, and the 500s appear nowhere. Saving then has to replace both rows with one.
    c().exec(S("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (NULL, 150), (500, 500)"));
    auto d = open();
    EXPECT_EQ(box(d.get(), "txt上")->text(), S("300"));   // a stored row without a top offset
    EXPECT_EQ(box(d.get(), "txt左")->text(), S("150"));
    ui::retype(box(d.get(), "txt上"), S("-4a5"));          // letters are not taken, the minus sign is
    EXPECT_EQ(box(d.get(), "txt上")->text(), S("-45"));
    ui::retype(box(d.get(), "txt左"), S(""));              // an empty box stores its default
    press(d.get(), "scmd確定");
    EXPECT_FALSE(d->isVisible());
    const db::Rows rows = stored();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer(S("上邊界")), -45);
    // The emptied box gives the default 200, not the 150 it showed before.
    EXPECT_EQ(rows[0].integer(S("左邊界")), 200);
    EXPECT_TRUE(rec.empty());
}

// Three dialogs are left or refused in turn over the same stored 420 and 180; the read at the end
// covers them all.
TEST_F(DeliveryNoteOffsetsTest, CancelAndRefusedTextLeaveTheTableAsItWas)
{
    sales::WriteDeliveryNoteOffsets(c(), S("420"), S("180"));
    {
        auto d = open();
        ui::retype(box(d.get(), "txt上"), S("999"));
        press(d.get(), "scmd取消");
        EXPECT_FALSE(d->isVisible());
    }
    {
        // The close box, both boxes typed.
        auto d = open();
        ui::retype(box(d.get(), "txt上"), S("999"));
        ui::retype(box(d.get(), "txt左"), S("-5"));
        d->close();
        ui::settle();
        EXPECT_FALSE(d->isVisible());
    }
    {
        auto d = open();
        EXPECT_EQ(box(d.get(), "txt上")->text(), S("420"));
        // Digits and minus signs can be typed in any order, so a text like this is caught only
        // when 確定 is pressed.
        ui::retype(box(d.get(), "txt左"), S("1-2"));   // no number: refused, the dialog stays
        // Puts the cursor in the other box first, so finding it in 「左」 afterwards proves the
        // refusal moved it.
        ui::focus(box(d.get(), "txt上"));
        press(d.get(), "scmd確定");
        EXPECT_EQ(rec.lastText(), S("「左」欄位輸入錯誤!"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(box(d.get(), "txt左")->text(), S("1-2"));
        EXPECT_EQ(box(d.get(), "txt上")->text(), S("420"));
        // The refused offset takes the cursor, its text selected.
        EXPECT_EQ(QApplication::focusWidget(), box(d.get(), "txt左"));
        EXPECT_EQ(box(d.get(), "txt左")->selectedText(), S("1-2"));
        // Makes 「左」 valid again, leaving the lone minus in 「上」 as the only reason to refuse.
        ui::retype(box(d.get(), "txt左"), S("180"));
        ui::retype(box(d.get(), "txt上"), S("-"));
        ui::focus(box(d.get(), "txt左"));
        press(d.get(), "scmd確定");
        EXPECT_EQ(rec.lastText(), S("「上」欄位輸入錯誤!"));
        EXPECT_EQ(QApplication::focusWidget(), box(d.get(), "txt上"));
    }
    const sales::NoteOffsets o = sales::ReadDeliveryNoteOffsets(c());
    EXPECT_EQ(o.top, 420);
    EXPECT_EQ(o.left, 180);
}

TEST_F(DeliveryNoteOffsetsTest, AFailedSaveIsReportedAndClosesTheDialog)
{
    auto d = open();
    ui::retype(box(d.get(), "txt上"), S("150"));
    // Dropped after the dialog has loaded, so that the load succeeds and only the save fails.
    // Unlike refused text, this failure closes the dialog, after a single message.
    c().exec(S("DROP TABLE 送貨單設定"));
    press(d.get(), "scmd確定");
    EXPECT_EQ(rec.lastTitle(), S("儲存資料錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rec.count(), 1);
    EXPECT_FALSE(d->isVisible());
}

} // namespace

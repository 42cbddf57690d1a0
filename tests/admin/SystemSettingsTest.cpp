// The system switches dialog.
#include "AdminFixture.h"
#include "DocumentTemplates.h"
#include "QueuedWhileSaving.h"
#include "admin/SystemSettings.h"
#include "admin/frm系統設定.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace admintest;

namespace {

// The tests share a reader for the stored row and a finder for the dialog's check boxes. Each test
// fills or leaves empty the table 系統資料 itself before it opens the dialog.
class SystemSettings : public AdminTest {
protected:
    // Expects exactly one stored row, so a save that added a second row fails here too. The check
    // is an EXPECT because ASSERT macros need a void function; an empty row is returned so that
    // r[0] is not read from an empty result.
    db::Row row()
    {
        const db::Rows r = c().query("SELECT * FROM 系統資料");
        EXPECT_EQ(r.size(), 1);
        return r.empty() ? db::Row() : r[0];
    }
    // The check boxes are named after their columns: "自動批價" finds schk自動批價.
    static QCheckBox* box(QWidget* d, const QString& column) { return ui::find<QCheckBox>(d, "schk" + column); }
};

// What waited while the switches were saved (確定 again, 回前畫面, Esc, the close box) neither saves
// them again nor closes the dialog under the save.
TEST_F(SystemSettings, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    c().exec("INSERT INTO 系統資料 (客戶單價回填, 令重小數位數) VALUES (0, 2)");
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving("cmd離開")) {
        SCOPED_TRACE(k.name);
        // Each round starts from 0 again. Without this the second round would load the 1 saved by
        // the first, the click would untick the box and the final check for 1 would fail.
        c().exec("UPDATE 系統資料 SET 客戶單價回填 = 0");
        frm系統設定 d;
        d.show();
        ui::settle();
        clickBox(box(&d, "客戶單價回填"));
        const test::SavingSeen seen = test::pressSaving(c(), &d, "UPDATE 系統資料 SET", k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        // One entry means the dialog ended once; a queued key or click that closed it again would
        // add a second.
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(row().integer("客戶單價回填"), 1);
    }
}

TEST_F(SystemSettings, AChangedSwitchIsStoredForTheNextLogin)
{
    // Two switches are stored as NULL and the two stamps have text, so the save below is checked
    // against nulls and against columns the dialog does not edit.
    c().exec("INSERT INTO 系統資料 (客戶單價回填, 廠商單價回填, 請款單合計用乘算, 不要自動產生會計傳票, 令重小數位數, 指送客戶獨立,"
             " 自動批價, 自動批價累加, 銷貨月流水號, 無庫存不可出貨, 備份時間, 整批磅價調整時間)"
             " VALUES (1, 0, NULL, 0, 2, 0, 1, 0, 0, NULL, '2024/01/02  10:00:00', '2024/01/03')");
    frm系統設定 d;
    d.show();
    ui::settle();
    EXPECT_TRUE(box(&d, "客戶單價回填")->isChecked());
    EXPECT_FALSE(box(&d, "請款單合計用乘算")->isChecked()) << "null reads as 0";
    EXPECT_TRUE(box(&d, "自動批價")->isChecked());
    auto* decimals = ui::find<QComboBox>(&d, "cbo令重小數位數");
    EXPECT_EQ(decimals->currentText(), "2");
    EXPECT_EQ(box(&d, "無庫存不可出貨")->text(), "無庫存不可出貨、開發票");

    // One switch goes from 0 to 1, one from 1 to 0, and the decimals from 2 to 1. The other
    // switches must come back with the values they were loaded with.
    clickBox(box(&d, "銷貨月流水號"));
    clickBox(box(&d, "客戶單價回填"));
    decimals->setCurrentIndex(decimals->findText("1"));
    ui::click(ui::find<QPushButton>(&d, "scmd確定"));

    EXPECT_TRUE(rec.empty()) << "no message on success";
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const db::Row r = row();
    const std::pair<const char*, qlonglong> expected[] = {
        {"客戶單價回填", 0}, {"廠商單價回填", 0}, {"請款單合計用乘算", 0}, {"不要自動產生會計傳票", 0}, {"令重小數位數", 1},
        {"指送客戶獨立", 0}, {"自動批價", 1},     {"自動批價累加", 0},     {"銷貨月流水號", 1},        {"無庫存不可出貨", 0}};
    // 請款單合計用乘算 and 無庫存不可出貨 were NULL and must now hold a real 0, so null is checked apart from the
    // number.
    for (const auto& [col, v] : expected) {
        EXPECT_FALSE(r.isNull(col)) << col;
        EXPECT_EQ(r.integer(col), v) << col;
    }
    // The stamps share the row with the switches, so a save that rewrote the whole row would lose
    // them. 重整時間 was not given a value and must stay null.
    EXPECT_EQ(r.text("備份時間"), "2024/01/02  10:00:00");
    EXPECT_EQ(r.text("整批磅價調整時間"), "2024/01/03");
    EXPECT_TRUE(r.isNull("重整時間"));
    // The note tells the user when the change takes effect.
    bool note = false;
    for (QLabel* l : d.findChildren<QLabel*>()) note |= l->text() == "PS. 若有變更則下次進軟體時才會生效。";
    EXPECT_TRUE(note);
}

TEST_F(SystemSettings, AutoPricingBoxesExcludeEachOther)
{
    frm系統設定 d;
    d.show();
    ui::settle();
    QCheckBox* single = box(&d, "自動批價");
    QCheckBox* accumulate = box(&d, "自動批價累加");
    // Both boxes start clear. Ticking the first, then the second, moves the tick over; ticking the
    // first again moves it back; unticking it leaves both clear, so having neither is allowed.
    clickBox(single);
    EXPECT_TRUE(single->isChecked());
    clickBox(accumulate);
    EXPECT_TRUE(accumulate->isChecked());
    EXPECT_FALSE(single->isChecked());
    clickBox(single);
    EXPECT_FALSE(accumulate->isChecked());
    clickBox(single);
    EXPECT_FALSE(single->isChecked());
    EXPECT_FALSE(accumulate->isChecked()) << "unchecking one leaves the other as it was";
}

TEST_F(SystemSettings, EmptyTableGetsItsRowAndLeavingWritesNothing)
{
    {
        // The first dialog lives in its own block, so it is gone before the second one opens on
        // the table that is still empty.
        frm系統設定 d;
        d.show();
        ui::settle();
        // With no row to read, the list has no choice at all (-1) instead of its first entry.
        EXPECT_EQ(ui::find<QComboBox>(&d, "cbo令重小數位數")->currentIndex(), -1);
        clickBox(box(&d, "廠商單價回填"));
        ui::click(ui::find<QPushButton>(&d, "cmd離開"));
        EXPECT_FALSE(d.isVisible());
        // Neither opening the dialog nor leaving it with a changed box creates the row; the save
        // further down does.
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 系統資料").toInt(), 0);
    }
    frm系統設定 d;
    d.show();
    ui::settle();
    clickBox(box(&d, "廠商單價回填"));
    ui::click(ui::find<QPushButton>(&d, "scmd確定"));
    const db::Row r = row();
    EXPECT_EQ(r.integer("廠商單價回填"), 1);
    EXPECT_EQ(r.integer("令重小數位數"), 0) << "no choice is stored as 0";
    EXPECT_EQ(r.integer("客戶單價回填"), 0);
}

// A stored row, every switch turned and every list and box changed, then 回前畫面, Esc or the close
// box: the row as it was.
TEST_F(SystemSettings, LeavingChangedSwitchesStoresNothing)
{
    {
        frm系統設定 d;
        d.show();
        ui::settle();
        // Saving on the empty table creates the row which the three rounds below must leave
        // untouched.
        ui::click(ui::find<QPushButton>(&d, "scmd確定"));
    }
    ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM 系統資料").toInt(), 1);
    for (const char* how : {"回前畫面", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        // The whole database is compared, so a write to another table would be noticed as well.
        const QString dump = test::DumpDatabase(c());
        frm系統設定 d;
        d.show();
        ui::settle();
        for (QCheckBox* b : d.findChildren<QCheckBox*>())
            if (b->isVisible() && b->isEnabled()) clickBox(b);
        // The next entry is chosen, wrapping at the end: with 3 entries, index 2 goes to 0, and no
        // choice (-1) also goes to 0. A list with one entry could not change.
        for (QComboBox* b : d.findChildren<QComboBox*>())
            if (b->isVisible() && b->isEnabled() && b->count() > 1) b->setCurrentIndex((b->currentIndex() + 1) % b->count());
        // The text field inside a combo box belongs to that list, which was changed above, so it
        // is skipped.
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parent())) retypeText(e, "7");
        // Messages raised while the fields were changed do not count; the check below is about
        // leaving.
        rec.clear();
        if (QString(how) == "回前畫面") ui::click(ui::find<QPushButton>(&d, "cmd離開"));
        else if (QString(how) == "Esc") ui::key(&d, Qt::Key_Escape);
        else d.close();
        ui::settle();
        EXPECT_TRUE(rec.empty());
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

TEST_F(SystemSettings, DesignatedCustomersShowAsTheLoginReadsThem)
{
    // The same 2 ticks 指送客戶獨立 but not 客戶單價回填, so the boxes do not share one "not zero" rule. Five
    // decimals match no entry of the list, which then shows no choice.
    c().exec("INSERT INTO 系統資料 (指送客戶獨立, 令重小數位數, 客戶單價回填) VALUES (2, 5, 2)");
    frm系統設定 d;
    d.show();
    ui::settle();
    EXPECT_TRUE(box(&d, "指送客戶獨立")->isChecked());
    EXPECT_FALSE(box(&d, "客戶單價回填")->isChecked());
    EXPECT_EQ(ui::find<QComboBox>(&d, "cbo令重小數位數")->currentIndex(), -1);
}

// A new installation's database opens with the switches its login uses: only 指送客戶獨立 ticked, ream
// weights to two decimals; 確定 without a change stores the same row.
TEST_F(SystemSettings, ANewDatabaseShowsItsDefaultsAndKeepsThemThroughASave)
{
    startShipped();
    frm系統設定 d;
    d.show();
    ui::settle();
    for (const QString& col : systemSwitchColumns()) {
        // This column is shown by a combo box, so there is no check box to find for it.
        if (col == "令重小數位數") continue;
        EXPECT_EQ(box(&d, col)->isChecked(), col == "指送客戶獨立") << col.toStdString();
    }
    EXPECT_EQ(ui::find<QComboBox>(&d, "cbo令重小數位數")->currentText(), "2");
    // All switch columns are joined into one text for a single comparison. The separator keeps
    // neighbours apart: 1 and 12 give "1|12", 11 and 2 give "11|2".
    const QString sql = "SELECT " + systemSwitchColumns().join(" || '|' || ") + " FROM 系統資料";
    const QString before = c().scalar(sql).toString();
    ui::click(ui::find<QPushButton>(&d, "scmd確定"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c().scalar(sql).toString(), before);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 系統資料").toInt(), 1);
}

TEST_F(SystemSettings, SaveErrorWritesNothingAndKeepsTheDialog)
{
    c().exec("INSERT INTO 系統資料 (客戶單價回填) VALUES (0)");
    failOn("系統資料", "UPDATE");
    frm系統設定 d;
    d.show();
    ui::settle();
    clickBox(box(&d, "客戶單價回填"));
    ui::click(ui::find<QPushButton>(&d, "scmd確定"));
    EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_TRUE(d.isVisible());
    // The user's tick survives the failed save, while the stored value is still 0.
    EXPECT_TRUE(box(&d, "客戶單價回填")->isChecked());
    EXPECT_EQ(row().integer("客戶單價回填"), 0);
}

// Switches that could not be read are not saved over: 確定 stays off.
TEST_F(SystemSettings, SwitchesThatFailedToLoadAreNotSavedOver)
{
    c().exec("INSERT INTO 系統資料 (客戶單價回填, 自動批價) VALUES (1, 1)");
    // With the table renamed the dialog's load fails. The name is put back before 確定 is pressed,
    // so that a save, if one were made, would find the table and show up in the row.
    c().execScript("ALTER TABLE 系統資料 RENAME TO 系統資料_away");
    frm系統設定 d;
    d.show();
    ui::settle();
    c().execScript("ALTER TABLE 系統資料_away RENAME TO 系統資料");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "顯示錯誤");
    auto* ok = ui::find<QPushButton>(&d, "scmd確定");
    EXPECT_FALSE(ok->isEnabled());
    rec.clear();
    ui::click(ok);
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(row().integer("客戶單價回填"), 1);
    EXPECT_EQ(row().integer("自動批價"), 1);
}

TEST_F(SystemSettings, StampsAreWrittenWithoutTouchingTheSwitches)
{
    // No row was inserted before, so the stamp has to be stored in an empty table too.
    WriteSystemStamp(c(), "紙品成本結轉時間", "2024/05/06");
    EXPECT_EQ(ReadSystemStamp(c(), "紙品成本結轉時間"), "2024/05/06");
    WriteSystemSwitches(c(), {1, 1, 0, 0, 1, 2, 0, 1, 0, 1});
    WriteSystemStamp(c(), "備份時間", "2024/05/07  09:00:00");
    const auto sw = ReadSystemSwitches(c());
    ASSERT_TRUE(sw);
    // All ten values return in the order they were given, the 2 included, although a stamp was
    // written in between.
    EXPECT_EQ(*sw, (std::vector<double>{1, 1, 0, 0, 1, 2, 0, 1, 0, 1}));
    EXPECT_EQ(ReadSystemStamp(c(), "紙品成本結轉時間"), "2024/05/06");
    // The name of a switch column is refused as a stamp, so this function cannot overwrite a
    // switch with text.
    EXPECT_THROW(WriteSystemStamp(c(), "客戶單價回填", "x"), std::invalid_argument);
}

} // namespace

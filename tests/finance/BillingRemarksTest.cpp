// The billing remark defaults: the first stored row shown, one row stored as typed, and the window
// closing on 確定 whatever the save did.
#include "FormTest.h"
#include "MessageRecorder.h"
#include "QueuedWhileSaving.h"
#include "finance/Receivables.h"
#include "finance/frm請款備註預設.h"
#include <QPushButton>

namespace {

class BillingRemarks : public test::FormTest<frm請款備註預設> {
protected:
    QLineEdit* box(int i) { return ui::find<QLineEdit>(form, S("txt備註(%1)").arg(i)); }
    MessageRecorder rec;
};

TEST_F(BillingRemarks, ShowsTheFirstRowTrimmedAndStoresOneRowAsTyped)
{
    c().exec(S("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES ('  請於月底前付款 ', NULL, '謝謝'), ('第二列', 'x', 'y')"));
    open();
    EXPECT_EQ(box(0)->text(), S("請於月底前付款"));
    EXPECT_EQ(box(1)->text(), S(""));
    EXPECT_EQ(box(2)->text(), S("謝謝"));
    box(1)->setText(S(" 匯款帳號 123 "));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_FALSE(form && form->isVisible());
    const db::Rows rows = c().query(S("SELECT 備註, 備註1, 備註2 FROM 請款備註預設"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(1), S(" 匯款帳號 123 "));
    EXPECT_EQ(ReadBillingRemarks(c())->lines[1], S("匯款帳號 123"));
    EXPECT_TRUE(rec.empty());
}

// A stored remark longer than its box of 250 is shown and stored back whole; typing is held to 250.
TEST_F(BillingRemarks, ARemarkLongerThanItsBoxIsStoredBackWhole)
{
    const QString longer(256, QLatin1Char('p'));
    c().exec(S("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES (?, NULL, NULL)"), {longer});
    open();
    EXPECT_EQ(box(0)->text(), longer);
    ui::retype(box(2), QString(253, QLatin1Char('q')));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    const db::Rows rows = c().query(S("SELECT 備註, 備註2 FROM 請款備註預設"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), longer);
    EXPECT_EQ(rows[0].text(1), QString(250, QLatin1Char('q')));
}

TEST_F(BillingRemarks, AnEmptyTableOpensEmptyAndCancelStoresNothing)
{
    open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box(i)->text(), S(""));
    box(0)->setText(S("不存"));
    ui::click(ui::find<QPushButton>(form, S("scmd取消")));
    EXPECT_EQ(count("請款備註預設"), 0);
    EXPECT_FALSE(ReadBillingRemarks(c()));
    WriteBillingRemarks(c(), {});
    EXPECT_EQ(count("請款備註預設"), 1);
}

// 確定 on an empty table stores the one row, blank as the boxes are.
TEST_F(BillingRemarks, ConfirmingThreeEmptyBoxesStoresOneRow)
{
    open();
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_FALSE(form && form->isVisible());
    const db::Rows rows = c().query(S("SELECT 備註, 備註1, 備註2 FROM 請款備註預設"));
    ASSERT_EQ(rows.size(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[0].text(i), QString()) << i;
    EXPECT_TRUE(rec.empty());
}

// What waited while the defaults were saved (確定 again, 取消, Esc, the close box) neither saves them
// again nor closes the window under the save: one row, the one typed.
TEST_F(BillingRemarks, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(k.name);
        c().exec(S("DELETE FROM 請款備註預設"));
        open();
        box(0)->setText(S("月底前付款"));
        const test::SavingSeen seen = test::pressSaving(c(), form, S("DELETE FROM 請款備註預設"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_FALSE(form && form->isVisible());
        EXPECT_EQ(count("請款備註預設"), 1);
        EXPECT_EQ(ReadBillingRemarks(c())->lines[0], S("月底前付款"));
        EXPECT_TRUE(rec.empty());
        delete form.data();
        ui::settle();
    }
}

// Defaults that could not be read are not stored over: 確定 stays off.
TEST_F(BillingRemarks, DefaultsThatFailedToLoadAreNotStoredOver)
{
    c().exec(S("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES ('舊', NULL, NULL)"));
    c().execScript(S("ALTER TABLE 請款備註預設 RENAME TO 請款備註預設_away"));
    open();
    c().execScript(S("ALTER TABLE 請款備註預設_away RENAME TO 請款備註預設"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    auto* ok = ui::find<QPushButton>(form, S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    box(1)->setText(S("新"));
    ui::click(ok);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReadBillingRemarks(c())->lines[0], S("舊"));
    EXPECT_TRUE(ReadBillingRemarks(c())->lines[1].isEmpty());
}

} // namespace

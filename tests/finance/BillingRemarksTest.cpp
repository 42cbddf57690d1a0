// The billing remark defaults: the first stored row shown, one row stored as typed, and the window
// closing on 確定 whatever the save did.
#include "FormTest.h"
#include "MessageRecorder.h"
#include "finance/Receivables.h"
#include "finance/frm請款備註預設.h"
#include <QPushButton>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class BillingRemarks : public test::FormTest<frm請款備註預設> {
protected:
    QLineEdit* box(int i) { return ui::find<QLineEdit>(form, u("txt備註(%1)").arg(i)); }
    MessageRecorder rec;
};

TEST_F(BillingRemarks, ShowsTheFirstRowTrimmedAndStoresOneRowAsTyped)
{
    c().exec(u("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES ('  請於月底前付款 ', NULL, '謝謝'), ('第二列', 'x', 'y')"));
    open();
    EXPECT_EQ(box(0)->text(), u("請於月底前付款"));
    EXPECT_EQ(box(1)->text(), u(""));
    EXPECT_EQ(box(2)->text(), u("謝謝"));
    box(1)->setText(u(" 匯款帳號 123 "));
    ui::click(ui::find<QPushButton>(form, u("scmd確定")));
    EXPECT_FALSE(form && form->isVisible());
    const db::Rows rows = c().query(u("SELECT 備註, 備註1, 備註2 FROM 請款備註預設"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(1), u(" 匯款帳號 123 "));
    EXPECT_EQ(ReadBillingRemarks(c())->lines[1], u("匯款帳號 123"));
    EXPECT_TRUE(rec.empty());
}

TEST_F(BillingRemarks, AnEmptyTableOpensEmptyAndCancelStoresNothing)
{
    open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box(i)->text(), u(""));
    box(0)->setText(u("不存"));
    ui::click(ui::find<QPushButton>(form, u("scmd取消")));
    EXPECT_EQ(count("請款備註預設"), 0);
    EXPECT_FALSE(ReadBillingRemarks(c()));
    WriteBillingRemarks(c(), {});
    EXPECT_EQ(count("請款備註預設"), 1);
}

} // namespace

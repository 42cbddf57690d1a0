// The invoice backfill window driven as a clerk drives it.
#include "BillingTestSupport.h"
#include "FormTest.h"
#include "LookupAnswer.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "invoicing/Forms.h"
#include "sales/BackfillDocument.h"
#include "sales/Forms.h"
#include "sales/frm補填發票號碼.h"
#include "support/EditLogin.h"
#include <QLabel>
#include <QPushButton>

using st::u;
using namespace bt;

namespace {

class BackfillWindowTest : public test::FormTest<frm補填發票號碼> {
protected:
    void SetUp() override
    {
        test::FormTest<frm補填發票號碼>::SetUp();
        registerSalesForms();
        registerInvoicingForms();
        today = std::make_unique<ScopedToday>(QDate(2025, 1, 10));
        EditLogin([&](LoginSettings& s) {
            s.switches.autoPricing = u("");
            s.switches.autoPricingAccumulate = u("");
            s.switches.noAutoVoucher = u("");
            s.switches.custPriceWriteBack = u("");
        });
        st::prepare(c());
        SaveDocument(c(), BillingDocument(),
                     billing("C01", {{"銷貨", "P01", 1, 1000, 5, "令", u("S1"), 1}, {"銷退", "P01", 0.5, 1000, 5, "令", u("S1"), 2},
                                     {"銷貨", "P01", 2, 1000, 5, "令", u("S1"), 3}}));
    }
    void TearDown() override
    {
        test::FormTest<frm補填發票號碼>::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, u("fml明細")); }
    QString invoiceOf(int line)
    {
        return c().scalar(u("SELECT 發票號碼 FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = ?"), {kBillDate + u("001"), line}).toString().trimmed();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(BackfillWindowTest, ACustomersLinesTakeTheInvoice)
{
    open();
    EXPECT_EQ(form->windowTitle(), u("補填發票號碼"));
    EXPECT_EQ(rf()->currentMode(), u("新增"));
    EXPECT_EQ(edit("txt發票日期")->text(), u("1140110"));
    ui::retype(edit("txt客戶代號"), u("C01"));
    key(Qt::Key_Return);
    EXPECT_EQ(ui::find<QLabel>(form, u("lbl客戶簡稱"))->text(), u("甲紙行"));
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(edit("txt合計")->text(), u("2500"));   // 1000 - 500 + 2000
    EXPECT_EQ(edit("txt總計")->text(), u("2625"));
    // The return line is taken off; the picker brings it back.
    grid()->setActiveCell(2, 1);
    ui::click(ui::find<QPushButton>(form, u("scmd刪除")));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(edit("txt合計")->text(), u("3000"));
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), u("frm銷貨輔助視窗_補填發票"));
        EXPECT_EQ(test::lookupRequest(w).partyCode, u("C01"));
        EXPECT_EQ(test::lookupRequest(w).exclude.size(), 2);
        test::answerLookup(w, {kBillDate + u("001"), u("S1"), u("2"), u("銷退"), u("P01"), u("道林紙"), u(""), u(""), u(""), u("令"),
                               u("0.5"), u("1000"), u("500"), u("25"), u("525")});
    });
    grid()->setFocus(Qt::OtherFocusReason);
    grid()->setActiveCell(3, 1);
    ui::click(ui::find<QPushButton>(form, u("scmd輔助")));
    ui::settle();
    ASSERT_EQ(grid()->lineCount(), 3);
    EXPECT_EQ(grid()->textRC(3, 2), u("S1"));
    EXPECT_EQ(edit("txt合計")->text(), u("2500"));
    ui::retype(edit("txt發票號碼"), u("AB1234567"));
    rec.answer(msg::Answer::No);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("發票號碼不是10碼, 是否繼續?"));
    EXPECT_EQ(count("補填發票資料"), 0);
    ui::retype(edit("txt發票號碼"), u("AB12345678"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), u("修改"));
    EXPECT_EQ(rf()->currentKey(), u("1140110001"));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), u("AB12345678")) << line;
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly());
    key(Qt::Key_F3);
    EXPECT_TRUE(rec.contains(u("資料刪除完畢!")));
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(invoiceOf(line), u("")) << line;
}

TEST_F(BackfillWindowTest, NoCustomerNoSave)
{
    open();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), u("「客戶」欄位不可為空白!"));
    EXPECT_EQ(count("補填發票資料"), 0);
}

} // namespace

// The sales pricing window, both layouts, for a customer whose sales carry no billing month: the
// customer resolves with an empty month, and the bulk add and the F9 pick bring those sales in.
#include "BillingTestSupport.h"
#include "FormTest.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "accounting/Forms.h"
#include "master/Forms.h"
#include "pricing/Forms.h"
#include "sales/Forms.h"
#include "sales/frm銷貨出庫作業.h"
#include "sales/frm銷貨輔助視窗_銷貨.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

using C = frm銷貨出庫作業;

namespace {

// Runs the pricing window against a customer whose sales have a NULL billing month, once for each
// layout. SetUp stores two one-line sales for C02, opens the window and types the customer key, so
// each test starts with the customer already entered. The tests then bring the sales in by the
// bulk add or by the F9 pick, and compare the sheet's rows as sale/line keys.
class BillingNoMonth : public test::FormTest<QWidget>, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // 2024-12-31 is 1131231 in the ROC form the sales use, so both sales (1131201 and 1131202)
        // fall in the current month.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 31));
        registerMasterForms();
        registerPricingForms();
        registerAccountingForms();
        registerSalesForms();
        bt::billingSwitches(false);
        st::prepare(c());
        // C02's two sales, neither with a billing month.
        c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) VALUES "
                   "('X1', '1131201', NULL, '銷貨', 'C02', 'A', 0), ('X2', '1131202', NULL, '銷貨', 'C02', 'A', 0)"));
        for (const char* s : {"X1", "X2"})
            c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令, 張, 令數, 單位, 單價) "
                       "VALUES (?, 1, 'P01', '道林紙', 2, 0, 2, '令', 100)"),
                     {S(s)});
        open(createForm(GetParam() ? S("frm銷貨出庫作業1") : S("frm銷貨出庫作業")));
        rec.clear();
        activate();
        key(Qt::Key_F1);
        edit("txt客戶代號")->setFocus();
        ui::retype(edit("txt客戶代號"), S("C02"));
        QTest::keyClick(edit("txt客戶代號"), Qt::Key_Return);
        ui::settle();
    }
    void TearDown() override
    {
        // The fixed date is released last, so the base teardown still runs under it.
        FormTest::TearDown();
        today.reset();
    }
    void activate()
    {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QStringList lineKeys()
    {
        QStringList keys;
        for (int r = 1; r <= grid()->lineCount(); ++r) keys << grid()->textRC(r, C::kSale) + S("/") + grid()->textRC(r, C::kSaleLine);
        return keys;
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_P(BillingNoMonth, TheBulkAddTakesTheSalesWithoutAMonth)
{
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C02"));
    EXPECT_EQ(edit("txt請款年月")->text(), QString());
    ui::click(ui::find<QPushButton>(form, S("scmd整批新增")));
    // Two sales of one line each make the 2 in the message.
    EXPECT_EQ(rec.lastText(), S("整批新增 2 筆明細資料!"));
    EXPECT_EQ(lineKeys(), QStringList({S("X1/1"), S("X2/1")}));
}

TEST_P(BillingNoMonth, TheLookupOffersTheSalesWithoutAMonth)
{
    QStringList listed;
    // The handler is set before F9 is pressed, since it has to act while the lookup is open; what
    // it lists is checked afterwards.
    ui::whenModal([&](QWidget* d) {
        auto* list = ui::find<ResultGrid>(d, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 3) + S("/") + list->textMatrix(r, 4);
        // With nothing to mark, Escape closes the lookup and the expectation on the list reports
        // the failure.
        if (listed.isEmpty()) {
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        // Only the first row is marked, so the sheet gets X1/1 although the lookup lists both
        // sales.
        list->setRow(1);
        auto* lookup = dynamic_cast<frm銷貨輔助視窗_銷貨*>(d);
        lookup->ToggleMark();
        lookup->ConfirmMarks();
    });
    activate();
    grid()->setFocus();
    grid()->setActiveCell(1, C::kSale);
    key(Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(listed, QStringList({S("X1/1"), S("X2/1")}));
    EXPECT_EQ(lineKeys(), QStringList({S("X1/1")}));
}

INSTANTIATE_TEST_SUITE_P(NormalAndWide, BillingNoMonth, ::testing::Values(false, true));

} // namespace

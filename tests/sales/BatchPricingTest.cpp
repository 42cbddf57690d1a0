// Batch pricing of sales lines: the listing, cell entry, confirmation and the save into the sales
// lines, the customers' agreements and the products' list prices; its option dialog and the price
// history.
#include "SalesDialogTestSupport.h"
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "sales/BatchPricing.h"
#include "sales/frm銷貨批價作業.h"
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace sdt;

namespace {

class BatchPricing : public test::FormTest<frm銷貨批價作業> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerMasterForms();
        registerSalesForms();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));   // 1131205
        lk::addCustomer(c(), S("C01"), S("甲紙行"));
        lk::addCustomer(c(), S("XC01"), S("乙紙行"));
        lk::addCustomer(c(), S("C02"), S("丙紙行"));
        for (const char* p : {"P1", "P2"}) lk::addProduct(c(), S(p), S(p) + S("紙"));
        addSale(c(), S("S1"), S("C01"), S("1131201"));
        addSale(c(), S("S2"), S("XC01"), S("1131202"));
        addSale(c(), S("S3"), S("C02"), S("1131203"));
        addSale(c(), S("S0"), S("C01"), S("1131001"));   // before the default range
        addSaleLine(c(), S("S1"), 1, S("P1"), 3);
        addSaleLine(c(), S("S1"), 2, S("P2"), 2, S("Y"), 50);
        addSaleLine(c(), S("S2"), 1, S("P1"), 1.5);
        addSaleLine(c(), S("S3"), 1, S("P2"), 4);
        addSaleLine(c(), S("S0"), 1, S("P1"), 1);
        c().exec(S("UPDATE 銷貨明細 SET 批價 = NULL WHERE 銷貨單號 = 'S3'"));   // no flag at all: never listed
        // C01's agreement valid today for P1, an expired one, and one of another customer.
        c().exec(S("INSERT INTO 客戶價格資料 (流水單號, 客戶代號, 有效日期1, 有效日期2) VALUES "
                   "('A1', 'C01', '1130101', '1131231'), ('A0', 'C01', '1120101', '1121231'), ('A2', 'C02', '1130101', '1131231')"));
        c().exec(S("INSERT INTO 客戶價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('A1', 1, 'P1', 120), ('A0', 1, 'P1', 80), "
                   "('A2', 1, 'P1', 99)"));
    }
    void TearDown() override
    {
        ui::dropPendingModals();
        FormTest::TearDown();
        today.reset();
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QStringList rows()
    {
        QStringList out;
        auto* g = grid();
        for (int r = 1; r <= static_cast<frm銷貨批價作業*>(form.data())->lineCount(); ++r)
            out << QStringList{g->textRC(r, kBatchSalesNo), g->textRC(r, kBatchProduct), g->textRC(r, kBatchReams),
                               g->textRC(r, kBatchPrice), g->textRC(r, kBatchSubtotal), g->textRC(r, kBatchConfirm),
                               g->textRC(r, kBatchChanged)}
                       .join(S("|"));
        return out;
    }
    void typeCell(int row, int col, const QString& text) { sdt::typeCell(grid(), row, col, text); }
    void clickCell(int row, int col) { sdt::clickCell(grid(), row, col); }
    // 選項: the priced lines.
    void choosePricedLines()
    {
        ui::whenModal([](QWidget* d) {
            ui::settle();
            ui::click(ui::find<QRadioButton>(d, S("opt批價(1)")));
            ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        });
        tool("選項")->click();
        ui::settle();
    }
    double line(const char* number, int seq, const char* column)
    {
        return c().scalar(S("SELECT %1 FROM 銷貨明細 WHERE 銷貨單號 = ? AND 序 = ?").arg(S(column)), {S(number), seq}).toDouble();
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_F(BatchPricing, ListsUnpricedLinesOfTheLastMonthWithTheAgreementPriceValidToday)
{
    open();
    ui::settle(20);
    EXPECT_EQ(edit("txt日期(0)")->text(), S("1131105"));
    EXPECT_EQ(edit("txt日期(1)")->text(), S("1131205"));
    EXPECT_EQ(rows(), (QStringList{S("S1|P1|3|120|360|N|"), S("S2|P1|1.5|0|0|N|")}))
        << "the agreement price listed in place of the stored one prices the 小計 too";
    EXPECT_EQ(ui::find<QLabel>(form, S("Panel2"))->text(), S("2"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl請款年月"))->text(), S("11312"));

    // A customer code typed without Enter is ignored; confirmed, the codes that end with it.
    edit("txt客戶代號")->setText(S("C01"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_TRUE(edit("txt客戶代號")->text().isEmpty());
    EXPECT_EQ(rows().size(), 2);
    edit("txt客戶代號")->setText(S("C01"));
    ui::key(edit("txt客戶代號"), Qt::Key_Return);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl客戶簡稱"))->text(), S("甲紙行"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(rows().size(), 2) << "C01 and XC01";

    edit("txt日期(0)")->setText(S("1131399"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(rec.lastText(), S("「銷貨日期」日期輸入錯誤!"));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(ui::find<QLabel>(form, S("Panel2"))->text(), S("2")) << "a refused listing leaves the count panel as it was";

    // The priced lines, through the option dialog.
    edit("txt日期(0)")->setText(S("1131105"));
    choosePricedLines();
    EXPECT_TRUE(ui::find<QRadioButton>(form, S("opt批價(1)"))->isChecked());
    EXPECT_EQ(rows(), QStringList{S("S1|P2|2|50|100|Y|")});
}

// A listing leaves the cursor where clearing the grid puts it, on the first line's 銷貨單號, also
// when it is run again from a price cell.
TEST_F(BatchPricing, AListingPutsTheCursorOnTheFirstCell)
{
    open();
    ui::settle(20);
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), kBatchSalesNo);
    grid()->setActiveCell(2, kBatchPrice);
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), kBatchSalesNo);
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl請款年月"))->text(), S("11312"));
}

TEST_F(BatchPricing, TypedPricesAreRoundedConfirmedAndSavedIntoLineAgreementAndListPrice)
{
    open();
    ui::settle(20);
    typeCell(2, kBatchPrice, S("12.3456"));   // S2: 1.5 reams
    EXPECT_EQ(grid()->textRC(2, kBatchPrice), S("12.346"));
    EXPECT_EQ(grid()->textRC(2, kBatchSubtotal), S("18.52"));
    typeCell(1, kBatchSubtotal, S("400.005"));
    EXPECT_EQ(grid()->textRC(1, kBatchSubtotal), S("400.01"));
    typeCell(1, kBatchPrice, S("12345678901"));
    EXPECT_EQ(rec.lastText(), S("最多只可輸入10個字!"));
    EXPECT_EQ(grid()->textRC(1, kBatchPrice), S("1234567890"));
    typeCell(1, kBatchPrice, S("125"));
    EXPECT_EQ(grid()->textRC(1, kBatchSubtotal), S("375"));
    clickCell(1, kBatchConfirm);
    EXPECT_EQ(rows()[0], S("S1|P1|3|125|375|Y|Y"));
    // S2 changed but not confirmed: dropped on save.
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(line("S1", 1, "單價"), 125);
    EXPECT_EQ(line("S1", 1, "小計"), 375);
    EXPECT_EQ(c().scalar(S("SELECT 批價 FROM 銷貨明細 WHERE 銷貨單號 = 'S1' AND 序 = 1")).toString(), S("Y"));
    EXPECT_EQ(line("S2", 1, "單價"), 0);
    EXPECT_EQ(c().scalar(S("SELECT 價格 FROM 客戶價格明細 WHERE 流水單號 = 'A1'")).toDouble(), 125);
    EXPECT_EQ(c().scalar(S("SELECT 價格 FROM 客戶價格明細 WHERE 流水單號 = 'A0'")).toDouble(), 80) << "expired";
    EXPECT_EQ(c().scalar(S("SELECT 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P1'")).toDouble(), 125);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨出庫明細")).toInt(), 0) << "no billing document";
    EXPECT_EQ(grid()->rows(), 50);
    EXPECT_TRUE(rows().isEmpty());
    // The count panel shows the last listing's count until the next listing.
    EXPECT_EQ(ui::find<QLabel>(form, S("Panel2"))->text(), S("2"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(ui::find<QLabel>(form, S("Panel2"))->text(), S("1"));
}

// Half-way values round away from zero on their decimal form, not on their binary one: a price
// typed 16.0005 is 16.001, 1.5 reams at 199.95 come to 299.93 and a 小計 typed 1.005 is 1.01, and
// so they are saved.
TEST_F(BatchPricing, HalfWayPricesAndSubtotalsRoundAwayFromZeroAndAreSavedSo)
{
    open();
    ui::settle(20);
    typeCell(2, kBatchPrice, S("16.0005"));   // S2: 1.5 reams
    EXPECT_EQ(grid()->textRC(2, kBatchPrice), S("16.001"));
    EXPECT_EQ(grid()->textRC(2, kBatchSubtotal), S("24"));
    typeCell(2, kBatchPrice, S("199.95"));
    EXPECT_EQ(grid()->textRC(2, kBatchSubtotal), S("299.93"));
    clickCell(2, kBatchConfirm);
    typeCell(1, kBatchPrice, S("16.0005"));
    typeCell(1, kBatchSubtotal, S("1.005"));
    EXPECT_EQ(grid()->textRC(1, kBatchSubtotal), S("1.01"));
    clickCell(1, kBatchConfirm);
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(line("S2", 1, "單價"), 199.95);
    EXPECT_EQ(line("S2", 1, "小計"), 299.93);
    EXPECT_EQ(line("S1", 1, "單價"), 16.001);
    EXPECT_EQ(line("S1", 1, "小計"), 1.01);
}

TEST_F(BatchPricing, ConfirmingAllSavesEveryListedLineAndUnconfirmingAPricedLineUnpricesIt)
{
    open();
    ui::settle(20);
    tool("整批確認")->click();
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(line("S1", 1, "單價"), 120) << "the agreement price listed is saved";
    EXPECT_EQ(line("S1", 1, "小計"), 360) << "with the 小計 it listed";
    EXPECT_EQ(line("S2", 1, "單價"), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨明細 WHERE 批價 = 'Y'")).toInt(), 3);
    EXPECT_EQ(c().scalar(S("SELECT 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P1'")).toDouble(), 0) << "the last saved line's price";

    // The priced listing: 確認 clicked to N and saved unprices the line.
    choosePricedLines();
    ASSERT_EQ(rows().size(), 3);
    // A line already at the agreement price keeps its stored 小計, a typed one too.
    c().exec(S("UPDATE 銷貨明細 SET 小計 = 355 WHERE 銷貨單號 = 'S1' AND 序 = 1"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    EXPECT_EQ(rows()[0], S("S1|P1|3|120|355|Y|"));
    clickCell(1, kBatchConfirm);
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 批價 FROM 銷貨明細 WHERE 銷貨單號 = 'S1' AND 序 = 1")).toString(), S("N"));
}

// The window is disabled while its first listing runs: a failure of it is reported over a window
// that takes no input, which is enabled again afterwards.
TEST_F(BatchPricing, TheWindowIsDisabledWhileItsFirstListingRuns)
{
    c().exec(S("DROP VIEW 銷貨批價查詢"));
    std::vector<bool> enabledAtMessage;
    rec.onMessage = [&](const RecordedMessage&) { enabledAtMessage.push_back(form->isEnabled()); };
    open();
    ui::settle(20);
    rec.onMessage = {};
    EXPECT_EQ(rec.lastTitle(), S("取得批價資料錯誤"));
    EXPECT_EQ(enabledAtMessage, std::vector<bool>{false});
    EXPECT_TRUE(form->isEnabled());
}

// The toolbar keys are clicked, never focused: the window opens in the first date box and Tab goes
// round the fields without stopping on 儲存 (where a space bar would save and clear the grid).
TEST_F(BatchPricing, TheToolbarTakesNoFocusOnOpeningNorByTab)
{
    open();
    ui::settle(20);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), S("txt日期(0)"));
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        EXPECT_FALSE(qobject_cast<QToolButton*>(f)) << f->objectName().toStdString();
    }
}

// Below a blank row every typed key, Enter and Backspace included, is refused with the warning; the
// grid of 50 empty rows after a save has such rows.
TEST_F(BatchPricing, EveryTypedKeyBelowABlankRowIsRefusedWithTheWarning)
{
    open();
    ui::settle(20);
    tool("save")->click();
    ui::settle();
    ASSERT_EQ(grid()->rows(), 50);
    ui::focus(grid());
    for (int col : {kBatchPrice, kBatchSalesNo})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_5}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(col).arg(key).toStdString());
            rec.clear();
            grid()->setActiveCell(3, col);
            QTest::keyClick(grid(), key);
            ui::settle();
            EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
            EXPECT_FALSE(grid()->isEditing());
            EXPECT_EQ(grid()->activeRow(), 3);
            EXPECT_EQ(grid()->activeCol(), col);
        }
    // Row 1 has no row above it: Enter moves on.
    rec.clear();
    grid()->setActiveCell(1, kBatchPrice);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(grid()->activeCol(), kBatchPrice + 1);
}

TEST_F(BatchPricing, ThePriceHistoryShowsTheCustomersPricedSalesOfTheProduct)
{
    addSale(c(), S("S4"), S("C01"), S("1131204"));
    addSaleLine(c(), S("S4"), 1, S("P1"), 2, S("Y"), 110);
    addSaleLine(c(), S("S0"), 2, S("P1"), 1, S("Y"), 100);
    // A converted sale without a date: after the dated ones, on both engines.
    addSale(c(), S("S5"), S("C01"), S("1131205"));
    addSaleLine(c(), S("S5"), 1, S("P1"), 1, S("Y"), 90);
    c().exec(S("UPDATE 銷貨資料 SET 銷貨日期 = NULL WHERE 銷貨單號 = 'S5'"));
    open();
    ui::settle(20);
    grid()->setActiveCell(1, kBatchPrice);
    QStringList listed;
    QString label;
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        label = ui::find<QLabel>(d, S("lbl紙品"))->text();
        for (int r = 1; r <= gridOf(d)->dataRows(); ++r) listed << gridOf(d)->textMatrix(r, 1) + S(" ") + gridOf(d)->textMatrix(r, 3);
        ui::key(gridOf(d), Qt::Key_Escape);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd查單價")));
    EXPECT_EQ(label, S("P1  P1名"));
    EXPECT_EQ(listed, (QStringList{S("S4 110"), S("S0 100"), S("S5 90")}));
}

// A save that fails half-way changes no sales line, agreement or list price, and leaves the grid
// as it was, so that it can be saved again.
TEST_F(BatchPricing, AFailedSaveChangesNothingAndCanBeRepeated)
{
    open();
    ui::settle(20);
    typeCell(1, kBatchPrice, S("125"));
    clickCell(1, kBatchConfirm);
    const QStringList before = rows();
    const QString stored = test::DumpDatabase(c());
    c().execScript(S("ALTER TABLE 紙品資料 RENAME TO 紙品資料_gone"));
    rec.clear();
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rows(), before);
    c().execScript(S("ALTER TABLE 紙品資料_gone RENAME TO 紙品資料"));
    EXPECT_EQ(test::DumpDatabase(c()), stored);
    rec.clear();
    tool("save")->click();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(line("S1", 1, "單價"), 125);
}

} // namespace

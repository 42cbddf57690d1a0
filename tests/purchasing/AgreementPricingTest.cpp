// Purchase pricing by agreements: lines offered at today's agreement price, confirmed lines saved
// with their price into the line, the agreement and the product; the window driven as a clerk.
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "HourglassReads.h"
#include "PurchaseTestSupport.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "purchasing/AgreementPricing.h"
#include "purchasing/frm進貨批價作業.h"
#include "purchasing/Forms.h"
#include "master/Forms.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include <QStatusBar>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QTest>
#include <QToolBar>

namespace {

class AgreementPricingTest : public test::FormTest<frm進貨批價作業> {
protected:
    void SetUp() override
    {
        test::FormTest<frm進貨批價作業>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 10));
        pt::prepare(c());
        // V01's agreements for P01: an old one, and two valid today, the later-ending one wins.
        c().exec(S("INSERT INTO 廠商價格資料 (流水單號, 廠商代號, 有效日期1, 有效日期2) VALUES "
                   "('A1', 'V01', '1130101', '1130630'), ('A2', 'V01', '1131201', '1131215'), ('A3', 'V01', '1131101', '1131231')"));
        c().exec(S("INSERT INTO 廠商價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('A1', 1, 'P01', 50), ('A2', 1, 'P01', 70), "
                   "('A3', 1, 'P01', 80)"));
        if (!hasForm(S("frm單價輔助視窗_進貨"))) registerPurchasingForms();
        first = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 2, 0, 100}, {"P02", 3, 0, 30}}));
        SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 1, 0, 100}}, "V02"));
    }
    void TearDown() override
    {
        test::FormTest<frm進貨批價作業>::TearDown();
        today.reset();
    }
    std::unique_ptr<ScopedToday> today;
    QString first;
};

TEST_F(AgreementPricingTest, LinesComeAtTodaysAgreementPriceAndConfirmedOnesAreSaved)
{
    std::vector<AgreementPricingLine> lines = ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S("01"), false, S("1131210"));
    ASSERT_EQ(lines.size(), 2u) << "V02 does not end with 01";
    EXPECT_DOUBLE_EQ(lines[0].price, 80) << "the agreement ending latest";
    EXPECT_DOUBLE_EQ(lines[1].price, 30) << "no agreement: the line's own price";
    lines[0].changed = true;
    lines[0].priced = S("Y");
    lines[0].amount = 160;
    lines[1].changed = true;   // changed but not confirmed: not saved while listing unpriced lines
    lines[1].price = 35;
    SaveAgreementPricing(c(), lines, false, S("1131210"));
    const db::Row saved = c().query(S("SELECT 單價, 小計, 批價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first}).front();
    EXPECT_DOUBLE_EQ(saved.number(0), 80);
    EXPECT_DOUBLE_EQ(saved.number(1), 160);
    EXPECT_EQ(saved.text(2), S("Y"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 2"), {first}).toDouble(), 30);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P01'")).toDouble(), 80);
    EXPECT_EQ(ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S("V01"), true, S("1131210")).size(), 1u);
    EXPECT_EQ(ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S("V01"), false, S("1131210")).size(), 1u);
}

// An agreement naming the product on two lines prices by its first line and takes the price back
// there, also after that line was rewritten (to the end of the server's table).
TEST_F(AgreementPricingTest, AnAgreementNamingTheProductTwiceGivesItsFirstLine)
{
    c().exec(S("INSERT INTO 廠商價格明細 (流水單號, 序, 紙品代號, 價格) VALUES ('A3', 2, 'P01', 90)"));
    for (const char* code : {"Q", "P01"})
        c().exec(S("UPDATE 廠商價格明細 SET 紙品代號 = ? WHERE 流水單號 = 'A3' AND 序 = 1"), {S(code)});
    std::vector<AgreementPricingLine> lines = ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S("V01"), false, S("1131210"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].price, 80);
    lines[0].changed = true;
    lines[0].priced = S("Y");
    lines[0].price = 85;
    lines[0].amount = 170;
    SaveAgreementPricing(c(), lines, false, S("1131210"));
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 序, 價格 FROM 廠商價格明細 WHERE 流水單號 = 'A3' ORDER BY 序"))),
              (QStringList{S("1|85"), S("2|90")}));
}

// A line whose 批價 holds no value at all is listed neither as unpriced nor as priced.
TEST_F(AgreementPricingTest, ALineWithoutAnyPricedFlagIsInNeitherListing)
{
    c().exec(S("UPDATE 進貨明細 SET 批價 = NULL WHERE 進貨單號 = ? AND 序 = 2"), {first});
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 2);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(grid->textRC(r, 2), S("P01"));
    for (bool priced : {false, true})
        for (const AgreementPricingLine& l : ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), {}, priced, S("1131210")))
            EXPECT_FALSE(l.number == first && l.line == 2) << priced;
}

// No vendor chosen adds no condition: a purchase stored without a vendor is offered too; a vendor
// chosen keeps the codes ending with it.
TEST_F(AgreementPricingTest, NoVendorChosenOffersAPurchaseWithoutAVendor)
{
    c().exec(S("UPDATE 進貨資料 SET 廠商代號 = NULL WHERE 進貨單號 = ?"), {first});
    const auto numbers = [&](const char* vendor) {
        QStringList out;
        for (const AgreementPricingLine& l : ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S(vendor), false, S("1131210")))
            out << l.number;
        out.removeDuplicates();
        return out;
    };
    EXPECT_EQ(numbers("").size(), 2);
    EXPECT_TRUE(numbers("").contains(first));
    EXPECT_FALSE(numbers("02").contains(first));
    EXPECT_EQ(numbers("02").size(), 1);
}

// The purchase dates are compared as text, both ends included: an empty start has no lower bound,
// an empty end lets no date through.
TEST_F(AgreementPricingTest, TheDateBoxesBoundTheLinesAsText)
{
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const struct {
        const char *from, *to;
        int lines;
    } cases[] = {{"1131202", "1131202", 3}, {"", "1131231", 3}, {"1131201", "", 0}, {"1131203", "1131231", 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from) + "~" + k.to);
        ui::retype(edit("txt日期(0)"), S(k.from));
        ui::retype(edit("txt日期(1)"), S(k.to));
        ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
        ui::settle();
        EXPECT_EQ(grid->lineCount(), k.lines);
    }
}

// The "～" between the two dates stands midway between them, not against the first.
TEST_F(AgreementPricingTest, TheTildeStandsMidwayBetweenTheDates)
{
    open();
    QLabel* tilde = nullptr;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == S("～")) tilde = l;
    ASSERT_TRUE(tilde);
    const auto x = [&](QWidget* w) { return w->mapTo(form, QPoint(0, 0)).x(); };
    const int advance = tilde->fontMetrics().horizontalAdvance(tilde->text());
    const int textLeft = x(tilde) + QStyle::alignedRect(Qt::LeftToRight, tilde->alignment(), QSize(advance, 1),
                                                         tilde->contentsRect()).left();
    const int gapBefore = textLeft - (x(edit("txt日期(0)")) + edit("txt日期(0)")->width());
    const int gapAfter = x(edit("txt日期(1)")) - (textLeft + advance);
    EXPECT_LE(std::abs(gapBefore - gapAfter), 4) << gapBefore << " " << gapAfter;
}

TEST_F(AgreementPricingTest, TheClerkCorrectsConfirmsAndSaves)
{
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3) << "the last 90 days, every vendor";
    // The first line: the price corrected to 75.5 gives 令數 × 進價.
    ui::focus(grid);
    grid->setActiveCell(1, 9);
    ui::settle();
    QTest::keyClick(grid, Qt::Key_F2);
    ui::settle();
    EXPECT_FALSE(grid->isEditing()) << "F2 opens no edit";
    QTest::keyClicks(QApplication::focusWidget(), S("75.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(grid->textRC(1, 10), S("151"));
    // Only the first line is confirmed.
    const QModelIndex confirm = grid->model()->index(0, 10);
    grid->scrollTo(confirm);
    ui::settle();
    ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(confirm).center());
    ui::settle();
    EXPECT_EQ(grid->textRC(1, 11), S("Y"));
    rec.clear();
    static_cast<frm進貨批價作業*>(form.data())->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first}).toDouble(), 75.5);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 價格 FROM 廠商價格明細 WHERE 流水單號 = 'A3'")).toDouble(), 75.5);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 價格 FROM 廠商價格明細 WHERE 流水單號 = 'A2'")).toDouble(), 70);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 批價 = 'Y'")).toInt(), 1);
}

// A save that fails half-way changes no purchase line, agreement or list price and leaves the grid
// as it was, so that it can be saved again.
TEST_F(AgreementPricingTest, AFailedSaveChangesNothingAndCanBeRepeated)
{
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3);
    ui::focus(grid);
    grid->setActiveCell(1, 9);
    ui::settle();
    QTest::keyClicks(QApplication::focusWidget(), S("75.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    const QModelIndex confirm = grid->model()->index(0, 10);
    grid->scrollTo(confirm);
    ui::settle();
    ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(confirm).center());
    ui::settle();
    ASSERT_EQ(grid->textRC(1, 11), S("Y"));
    QStringList shown;
    for (int r = 1; r <= grid->lineCount(); ++r)
        for (int col = 1; col <= grid->cols(); ++col) shown << grid->textRC(r, col);
    const QString stored = test::DumpDatabase(c());
    // The list price is written last: its table gone, the lines and the agreement go back.
    c().execScript(S("ALTER TABLE 紙品資料 RENAME TO 紙品資料_gone"));
    rec.clear();
    form->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    c().execScript(S("ALTER TABLE 紙品資料_gone RENAME TO 紙品資料"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), stored);
    QStringList now;
    for (int r = 1; r <= grid->lineCount(); ++r)
        for (int col = 1; col <= grid->cols(); ++col) now << grid->textRC(r, col);
    EXPECT_EQ(now, shown);
    rec.clear();
    form->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first}).toDouble(), 75.5);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 價格 FROM 廠商價格明細 WHERE 流水單號 = 'A3'")).toDouble(), 75.5);
}

// A vendor typed but never taken is dropped by the fetch; the stored 小計 stands beside the agreement
// price until 進價 is typed: three places for the price, two for 令數 × 進價, halves away from zero, an
// entry of more than ten bytes cut with its message; 整批確認 saves every line priced, and the count
// stays until the next fetch.
TEST_F(AgreementPricingTest, TypedPricesRoundAndTheBulkConfirmationSavesEveryLine)
{
    c().exec(S("UPDATE 進貨明細 SET 小計 = 200 WHERE 進貨單號 = ? AND 序 = 1"), {first});
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ui::retype(edit("txt廠商代號"), S("V02"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ui::settle();
    EXPECT_TRUE(edit("txt廠商代號")->text().isEmpty());
    ASSERT_EQ(grid->lineCount(), 3) << "every vendor";
    EXPECT_EQ(grid->textRC(1, 9), S("80"));
    EXPECT_EQ(grid->textRC(1, 10), S("200")) << "the stored subtotal";
    const auto typePrice = [&](int row, const char* text) {
        ui::focus(grid);
        grid->setActiveCell(row, 9);
        ui::settle();
        QTest::keyClicks(QApplication::focusWidget(), S(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    typePrice(1, "12.34567");
    EXPECT_EQ(grid->textRC(1, 9), S("12.346"));
    EXPECT_EQ(grid->textRC(1, 10), S("24.69"));
    typePrice(2, "12.345");
    EXPECT_EQ(grid->textRC(2, 10), S("37.04")) << "3 × 12.345, half away from zero";
    rec.clear();
    typePrice(3, "12345678901");
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(grid->textRC(3, 9), S("1234567890"));
    auto* w = static_cast<frm進貨批價作業*>(form.data());
    w->findChild<QAction*>(S("整批確認"))->trigger();
    w->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 批價 = 'Y'")).toInt(), 3);
    const db::Row saved = c().query(S("SELECT 單價, 小計 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 2"), {first}).front();
    EXPECT_DOUBLE_EQ(saved.number(0), 12.345);
    EXPECT_DOUBLE_EQ(saved.number(1), 37.04);
    const QList<QLabel*> panels = ui::find<QStatusBar>(form, S("StatusBar1"))->findChildren<QLabel*>();
    ASSERT_GE(panels.size(), 2);
    EXPECT_EQ(panels[1]->text(), S("3")) << "the count of the last fetch";
}

// Listing the priced lines, a 確認 clicked from Y to N saves the line unpriced; the lines not touched
// are not written.
TEST_F(AgreementPricingTest, APricedLineClickedToNIsSavedUnpriced)
{
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y'"));
    open();
    auto* w = static_cast<frm進貨批價作業*>(form.data());
    ui::whenModal([](QWidget* d) {
        ui::click(ui::find<QRadioButton>(d, S("opt批價(1)")));
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    });
    w->findChild<QAction*>(S("選項"))->trigger();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3);
    const QModelIndex confirm = grid->model()->index(0, 10);
    grid->scrollTo(confirm);
    ui::settle();
    ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(confirm).center());
    ui::settle();
    EXPECT_EQ(grid->textRC(1, 11), S("N"));
    w->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(c().scalar(S("SELECT 批價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first}).toString(), S("N"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first}).toDouble(), 80);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 2"), {first}).toDouble(), 30);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 進貨明細 WHERE 批價 = 'Y'")).toInt(), 2);
}

// A line another workstation removed after the fetch: the save still writes its price into the
// agreement and the product, without an error.
TEST_F(AgreementPricingTest, ALineRemovedMeanwhileStillPricesTheAgreementAndTheProduct)
{
    std::vector<AgreementPricingLine> lines = ReadAgreementPricingLines(c(), S("1131201"), S("1131231"), S("V01"), false, S("1131210"));
    ASSERT_FALSE(lines.empty());
    c().exec(S("DELETE FROM 進貨明細 WHERE 進貨單號 = ? AND 序 = 1"), {first});
    lines[0].changed = true;
    lines[0].priced = S("Y");
    lines[0].price = 66;
    EXPECT_NO_THROW(SaveAgreementPricing(c(), lines, false, S("1131210")));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 價格 FROM 廠商價格明細 WHERE 流水單號 = 'A3'")).toDouble(), 66);
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P01'")).toDouble(), 66);
}

// The vendor box keeps letters as typed; Enter takes the vendor a text names exactly, else the lookup
// opens on the text.
TEST_F(AgreementPricingTest, TheVendorBoxKeepsItsLettersAndEnterTakesTheVendor)
{
    if (!hasForm(S("frm廠商管理系統"))) registerMasterForms();   // a stub lookup alone may stand
    open();
    auto* vendor = ui::find<QLineEdit>(form, S("txt廠商代號"));
    auto* name = ui::find<QLabel>(form, S("lbl廠商簡稱"));
    ui::focus(vendor);
    QTest::keyClicks(vendor, S("v01"));
    EXPECT_EQ(vendor->text(), S("v01"));
    QString searched;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        searched = list->textMatrix(1, 0);
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::key(vendor, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(searched, S("V01"));
    EXPECT_EQ(vendor->text(), S("V01"));
    EXPECT_EQ(name->text(), S("甲紙廠"));
    ui::focus(vendor);
    vendor->selectAll();
    vendor->insert(S("乙紙業"));
    EXPECT_TRUE(name->text().isEmpty());
    ui::key(vendor, Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(vendor->text(), S("V02"));
    EXPECT_EQ(name->text(), S("乙紙業"));
}

// The vendor a typed text names is looked for under the hourglass.
TEST_F(AgreementPricingTest, TheVendorIsSoughtUnderTheHourglass)
{
    open();
    auto* vendor = ui::find<QLineEdit>(form, S("txt廠商代號"));
    ui::focus(vendor);
    vendor->selectAll();
    vendor->insert(S("乙紙業"));
    HourglassReads reads(c());
    ui::key(vendor, Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(vendor->text(), S("V02"));
    EXPECT_GT(reads.count(S("FROM 廠商資料")), 0);
    EXPECT_EQ(reads.bare(S("FROM 廠商資料")), QStringList{});
}

// 查單價 shows what the vendor has been charged for the product of the line: its priced lines,
// newest first, the product in the label; nothing comes back.
TEST_F(AgreementPricingTest, ThePriceHistoryOfTheLinesVendorAndProduct)
{
    const auto priced = [&](const char* date, double reams, double price) {
        DocumentModel d = pt::purchase("進貨", {{"P01", reams, 0, price}});
        d.header[S("進貨日期")] = S(date);
        const QString number = SaveDocument(c(), PurchaseDocument(), d);
        c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y' WHERE 進貨單號 = ?"), {number});
        return number;
    };
    const QString older = priced("1131115", 4, 95), newer = priced("1131120", 1, 120);
    // The line's own name, not the product's.
    c().exec(S("UPDATE 進貨明細 SET 紙品名稱 = '道林紙 特' WHERE 進貨單號 = ? AND 紙品代號 = 'P01'"), {first});
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->textRC(1, 1), first);
    ASSERT_EQ(grid->textRC(1, 2), S("P01"));
    grid->setActiveCell(1, 2);
    QString name, label;
    QStringList rows;
    bool stayed = false;
    int rowAfter = -1;
    ui::whenModal([&](QWidget* w) {
        name = w->objectName();
        label = ui::find<QLabel>(w, S("lbl紙品"))->text();
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        for (int r = 1; r <= list->dataRows(); ++r)
            rows << list->textMatrix(r, 1) + S(" ") + list->textMatrix(r, 2) + S(" ") + list->textMatrix(r, 3);
        // Nothing on the list chooses or closes: it only shows.
        const QPoint second = list->visualRect(list->model()->index(1, 1)).center();
        list->setFocus();
        ui::key(list, Qt::Key_Return);
        ui::doubleClickCell(list, list->model()->index(1, 1));
        ui::click(list->viewport(), Qt::RightButton, second);
        ui::settle();
        stayed = w->isVisible();
        rowAfter = list->row();
        ui::key(w, Qt::Key_Escape);
    });
    ui::click(ui::find<QPushButton>(form, S("scmd查單價")));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(rowAfter, 2);
    EXPECT_EQ(name, S("frm單價輔助視窗_進貨"));
    EXPECT_EQ(label, S("P01  道林紙 特"));
    EXPECT_EQ(rows, (QStringList{newer + S(" 1 120"), older + S(" 4 95")})) << "V01's priced lines of P01 only";
}

// 選項 switches between the unpriced and the priced lines; its 取消 keeps the mode and the lines.
TEST_F(AgreementPricingTest, TheOptionDialogSwitchesToThePricedLines)
{
    c().exec(S("UPDATE 進貨明細 SET 批價 = 'Y' WHERE 進貨單號 = ? AND 序 = 2"), {first});
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 2) << "the unpriced lines";
    auto* options = static_cast<frm進貨批價作業*>(form.data())->findChild<QAction*>(S("選項"));
    const auto choose = [&](int option, bool confirm) {
        bool shownChecked = false;
        ui::whenModal([&](QWidget* w) {
            EXPECT_EQ(w->objectName(), S("frm進貨批價作業_選"));
            shownChecked = ui::find<QRadioButton>(w, S("opt批價(1)"))->isChecked();
            ui::click(ui::find<QRadioButton>(w, S("opt批價(%1)").arg(option)));
            ui::click(ui::find<QPushButton>(w, confirm ? S("scmd確定") : S("scmd取消")));
        });
        options->trigger();
        ui::settle();
        return shownChecked;
    };
    EXPECT_FALSE(choose(1, true)) << "the dialog opens on the window's mode";
    EXPECT_TRUE(static_cast<frm進貨批價作業*>(form.data())->listsPriced());
    ASSERT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->textRC(1, 2), S("P02"));
    EXPECT_TRUE(choose(0, false));
    EXPECT_TRUE(static_cast<frm進貨批價作業*>(form.data())->listsPriced());
    EXPECT_EQ(grid->lineCount(), 1);
}

// The grid holds the fetched lines and no row more (one empty row when none came), so nothing can
// be typed below them; a save leaves fifty empty rows.
TEST_F(AgreementPricingTest, TheGridHoldsTheFetchedLinesAndNoRowMore)
{
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3);
    EXPECT_EQ(grid->rows(), 3);
    ui::focus(grid);
    grid->setActiveCell(3, 9);
    ui::settle();
    QTest::keyClick(grid, Qt::Key_Down);
    ui::settle();
    EXPECT_EQ(grid->activeRow(), 3) << "no row below the last line";
    static_cast<frm進貨批價作業*>(form.data())->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(grid->rows(), 50);
    ui::retype(edit("txt日期(0)"), S("1131211"));
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(grid->rows(), 1);
    const QList<QLabel*> panels = ui::find<QStatusBar>(form, S("StatusBar1"))->findChildren<QLabel*>();
    ASSERT_GE(panels.size(), 2);
    EXPECT_EQ(panels[1]->text(), S("0"));
    // Nothing listed: the bulk confirmation marks nothing and the save changes nothing, yet reports its end.
    const QString before = test::DumpDatabase(c());
    auto* w = static_cast<frm進貨批價作業*>(form.data());
    w->findChild<QAction*>(S("整批確認"))->trigger();
    ui::settle();
    EXPECT_TRUE(grid->textRC(1, 11).isEmpty());
    rec.clear();
    w->findChild<QAction*>(S("save"))->trigger();
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// A product named in digits stays at the left; a price typed stays at the right.
TEST_F(AgreementPricingTest, TheNameStaysAtTheLeftInDigits)
{
    c().exec(S("UPDATE 進貨明細 SET 紙品名稱 = '700', 單位 = '5'"));
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_GT(grid->lineCount(), 0);
    ui::focus(grid);
    grid->setActiveCell(1, 9);
    QTest::keyClicks(QApplication::focusWidget(), S("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    const auto side = [&](int col) {
        return grid->model()->index(0, col - 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    ASSERT_EQ(grid->textRC(1, 3), S("700"));
    EXPECT_EQ(side(3), Qt::AlignLeft);
    EXPECT_EQ(side(8), Qt::AlignLeft);
    EXPECT_EQ(grid->textRC(1, 9), S("12"));
    EXPECT_EQ(side(9), Qt::AlignRight);
}

// A date that is no calendar day stops the fetch with its message, the cursor in that box and the
// grid empty; a fetch that fails is reported under its own title.
TEST_F(AgreementPricingTest, ABadDateOrAFailedFetchLeavesTheGridEmpty)
{
    open();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 3);
    for (const char* box : {"txt日期(0)", "txt日期(1)"}) {
        SCOPED_TRACE(box);
        ui::retype(edit("txt日期(0)"), S("1131201"));
        ui::retype(edit("txt日期(1)"), S("1131231"));
        ui::retype(edit(box), S("1131399"));
        rec.clear();
        ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S("「進貨日期」日期輸入錯誤!")});
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), edit(box));
        EXPECT_EQ(grid->lineCount(), 0);
        EXPECT_TRUE(grid->textRC(1, 1).isEmpty());
    }
    ui::retype(edit("txt日期(1)"), S("1131231"));
    c().exec(S("DROP VIEW 進貨批價查詢"));
    rec.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd顯示資料")));
    ui::settle();
    EXPECT_EQ(rec.lastTitle(), S("取得批價資料錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(grid->lineCount(), 0);
}

} // namespace

// The price-list editors driven as a user drives them: loading under the filters, entries and
// their rules, the product pick, deleting lines, the save of the filtered rows and the print.
#include "PricingWindows.h"
#include "LookupAnswer.h"
#include "common/core/RocDate.h"
#include "common/WideScreen.h"
#include "pricing/PriceListEditor.h"
#include <QDir>
#include <functional>

using namespace pt;

namespace {

class PriceListEditorTest : public test::FormTest<QDialog> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerWindows();
        addCategory(c(), S("A01"), S("銅版"));
        addCategory(c(), S("B01"), S("模造"));
        auto pound = [&](const char* code, double reamWeight, const char* category) {
            addProduct(c(), S(code), {{"紙品名稱", S("紙") + S(code)}, {"計價單位", S("磅")}, {"令重", reamWeight},
                                      {"類別", S(category)}, {"每磅售價", 12.0}, {"銷貨牌價", 507.6},
                                      {"每磅進價", 10.0}, {"進貨牌價", 423.0}});
        };
        pound("A1", 42.3, "銅版");
        pound("A2", 50.5, "銅版");
        pound("A3", 52.15, "模造");
        pound("B1", 40, "銅版");
        pound("X9", 30, "銅版");
        addPrice(c(), "客戶牌價明細", S("C1"), S("A1"), {10, 423}, S("1130101"));
        addPrice(c(), "客戶牌價明細", S("C1"), S("A2"), {0.2, 10.1}, S("1130101"));
        addPrice(c(), "客戶牌價明細", S("C1"), S("A3"), {0.3, 15.65}, S("1130101"));
        addPrice(c(), "客戶牌價明細", S("C1"), S("B1"), {1, 40}, S("1130101"));
        addPrice(c(), "客戶牌價明細", S("C1"), S("GONE"), {1, 1}, S("1130101"));   // its product is gone
        addPrice(c(), "客戶牌價明細", S("C2"), S("A1"), {9, 380.7}, S("1130101"));
        party = S("C1");
    }

    PriceListEditor* openEditor(const char* name)
    {
        auto* w = dynamic_cast<PriceListEditor*>(createForm(S(name), {party}));
        open(w);
        ui::settle();
        return w;
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    QString party;   // the party the editor is opened on
    QPushButton* button(const char* name) { return ui::find<QPushButton>(form, S(name)); }
    QString cell(int row, int col) { return grid()->textRC(row, col); }
    double stored(const char* table, const char* party, const char* product, const char* column)
    {
        return c().scalar(S("SELECT %1 FROM %2 WHERE 客戶代號 = ? AND 紙品代號 = ?").arg(S(column), S(table)),
                          {S(party), S(product)})
            .toDouble();
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 1; r <= static_cast<PriceListEditor*>(form.data())->lineCount(); ++r) out << cell(r, 1);
        return out;
    }
};

TEST_F(PriceListEditorTest, APoundPriceSetsTheReamPriceAndTheSaveStoresNumbers)
{
    openEditor("frm客戶牌價_磅");
    EXPECT_EQ(form->windowTitle(), S("客戶牌價(磅)"));
    ASSERT_EQ(codes(), (QStringList{S("A1"), S("A2"), S("A3"), S("B1")}));   // GONE has no product
    struct Case {
        int row;
        const char* typed;
        const char* pound;
        const char* ream;
    } const cases[] = {
        {1, "12.5", "12.500", "528.75"},   // 42.30 x 12.5
        {2, "0.25", "0.250", "12.63"},     // 12.625: halves away from zero
        {3, "0.333", "0.333", "17.37"},
    };
    for (const Case& k : cases) {
        enterCell(grid(), k.row, 8, S(k.typed));
        EXPECT_EQ(cell(k.row, 8), S(k.pound)) << k.typed;
        EXPECT_EQ(cell(k.row, 9), S(k.ream)) << k.typed;
    }
    // A ream price typed by hand changes neither the pound price nor the date; a pound price typed
    // after it computes the ream price again.
    enterCell(grid(), 4, 9, S("77"));
    EXPECT_EQ(cell(4, 8), S("1"));
    enterCell(grid(), 4, 8, S("2"));
    EXPECT_EQ(cell(4, 9), S("80"));
    EXPECT_EQ(cell(4, 10), S("1130101"));
    enterCell(grid(), 1, 9, S("600"));
    EXPECT_EQ(cell(1, 9), S("600.00"));
    EXPECT_EQ(cell(1, 8), S("12.500"));
    EXPECT_EQ(cell(1, 10), S("1130101"));
    EXPECT_TRUE(rec.empty());

    ui::click(button("scmd確定"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C1", "A1", "磅價"), 12.5);
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C1", "A1", "令價"), 600);
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C1", "A2", "令價"), 12.63);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 客戶牌價明細 WHERE 客戶代號 = 'C1' AND 紙品代號 = 'A1'")).toString(),
              S("1130101"));
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("紙品代號 = 'GONE'")), 1);    // never shown, never removed
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C2", "A1", "磅價"), 9);              // another party's list stays
}

TEST_F(PriceListEditorTest, EntriesOverTheirLimitsAndDatesFollowTheirRules)
{
    openEditor("frm客戶牌價_磅");
    // A price past its ten bytes is refused, the pound price and the ream price worked from it
    // kept: its first ten bytes would be a tenth of the price typed, which the save would write.
    const QString pound = cell(1, 8), ream = cell(1, 9);
    enterCell(grid(), 1, 8, S("12345678901"));
    ASSERT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(cell(1, 8), pound);
    EXPECT_EQ(cell(1, 9), ream);
    rec.clear();
    enterCell(grid(), 1, 8, S("1234567890"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(cell(1, 8), S("1234567890.000"));
    EXPECT_EQ(cell(1, 9), S("52222221747"));   // 42.3 x 1234567890
    rec.clear();

    struct Case {
        const char* typed;
        const char* cell;
        const char* message;
        const char* title;
    } const cases[] = {
        {"990215", "0990215", "", ""},                              // six digits get their leading zero
        {"1130132", "0990215", "日期輸入錯誤!", "錯誤"},              // no such day: the cell keeps its date
        {"11302150", "0990215", "最多只可輸入7個字元!", "訊息"},       // cut to 7: refused even so
        {"11302", "11302", "", ""},                                  // a year and month passes
    };
    for (const Case& k : cases) {
        rec.clear();
        enterCell(grid(), 1, 10, S(k.typed));
        EXPECT_EQ(cell(1, 10), S(k.cell)) << k.typed;
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
        if (rec.empty()) continue;
        EXPECT_EQ(rec.count(), 1) << k.typed;
        EXPECT_EQ(rec.lastTitle(), S(k.title)) << k.typed;
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning) << k.typed;
    }
    // Delete empties the date, and only the date.
    grid()->setActiveCell(1, 10);
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(1, 10), QString());
    grid()->setActiveCell(1, 8);
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(1, 8), S("1234567890.000"));
    // Letters and entries in the product columns are refused.
    enterCell(grid(), 2, 8, S("1a2"));
    EXPECT_EQ(cell(2, 8), S("12.000"));
    enterCell(grid(), 2, 2, S("zz"));
    EXPECT_EQ(cell(2, 2), S("紙A2"));

    ui::click(button("scmd確定"));
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 客戶牌價明細 WHERE 客戶代號 = 'C1' AND 紙品代號 = 'A1'")).toString(), QString());
}

TEST_F(PriceListEditorTest, ThePickAddsAProductNotYetListedWithItsListPricesAndToday)
{
    ScopedToday today(QDate(2024, 5, 6));
    party = S("V1");
    openEditor("frm廠商牌價_磅");   // a vendor without rows: one empty row that takes no typing
    EXPECT_EQ(static_cast<PriceListEditor*>(form.data())->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 1);
    enterCell(grid(), 1, 8, S("5"));
    EXPECT_EQ(cell(1, 8), QString());
    EXPECT_FALSE(button("scmd確定")->isEnabled());
    EXPECT_FALSE(button("scmd刪除")->isEnabled());

    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0);
        list->setRow(2);
        ui::key(list, Qt::Key_Return);
    });
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    press(Qt::Key_F9);
    EXPECT_EQ(offered, (QStringList{S("A1"), S("A2"), S("A3"), S("B1"), S("X9")}));
    ASSERT_EQ(static_cast<PriceListEditor*>(form.data())->lineCount(), 1);
    EXPECT_EQ(cell(1, 1), S("A2"));
    EXPECT_EQ(cell(1, 7), S("50.5"));
    EXPECT_EQ(cell(1, 8), S("10"));     // the vendor side: 每磅進價
    EXPECT_EQ(cell(1, 9), S("423"));    // and 進貨牌價, not 令重 x 磅價
    EXPECT_EQ(cell(1, 10), S("1130506"));
    EXPECT_TRUE(button("scmd確定")->isEnabled());
    // The pick ends with an Enter: the cursor moves on from where F9 was pressed.
    EXPECT_EQ(grid()->activeRow(), 1);
    EXPECT_EQ(grid()->activeCol(), 2);

    // The next pick leaves out the product on screen.
    offered.clear();
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0);
        ui::key(w, Qt::Key_Escape);
    });
    ui::click(button("scmd輔助"));
    EXPECT_FALSE(offered.contains(S("A2")));
    EXPECT_EQ(static_cast<PriceListEditor*>(form.data())->lineCount(), 1);

    ui::click(button("scmd確定"));
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 廠商牌價明細 WHERE 廠商代號 = 'V1' AND 紙品代號 = 'A2'")).toString(),
              S("1130506"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 令價 FROM 廠商牌價明細 WHERE 廠商代號 = 'V1'")).toDouble(), 423);
}

// A filter changed empties the listed lines and leaves the sheet its rows: nothing can be typed
// there, 確定 is off until the list is loaded again, and a pick makes its product the one line.
TEST_F(PriceListEditorTest, AFilterChangedEmptiesTheLinesAndKeepsTheRows)
{
    openEditor("frm客戶牌價_磅");
    ASSERT_EQ(codes(), (QStringList{S("A1"), S("A2"), S("A3"), S("B1")}));
    ASSERT_EQ(grid()->rows(), 4);
    ui::type(edit("txt紙品代號"), S("A"));
    EXPECT_EQ(static_cast<PriceListEditor*>(form.data())->lineCount(), 0);
    EXPECT_EQ(grid()->rows(), 4);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(cell(r, 1), QString()) << r;
    EXPECT_FALSE(button("scmd確定")->isEnabled());
    enterCell(grid(), 1, 8, S("5"));
    EXPECT_EQ(cell(1, 8), QString());
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("X9")}); });
    ui::click(button("scmd輔助"));
    ui::settle();
    EXPECT_EQ(codes(), QStringList{S("X9")});
    EXPECT_EQ(grid()->rows(), 1);
    ui::click(button("scmd篩選"));
    EXPECT_EQ(codes(), (QStringList{S("A1"), S("A2"), S("A3")}));
    EXPECT_EQ(grid()->rows(), 3);
}

// The pick leaves out the products of the party's stored rows that the filters hide, as well as
// those on screen; 取消 after an edit closes without a question and stores nothing.
TEST_F(PriceListEditorTest, ThePickLeavesOutHiddenRowsAndCancelStoresNothing)
{
    openEditor("frm客戶牌價_磅");
    ui::type(edit("txt紙品代號"), S("B"));
    ui::click(button("scmd篩選"));
    ASSERT_EQ(codes(), QStringList{S("B1")});
    QStringList offered;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0);
        ui::key(w, Qt::Key_Escape);
    });
    ui::click(button("scmd輔助"));
    EXPECT_EQ(offered, QStringList{S("X9")});

    const QString dump = test::DumpDatabase(c());
    enterCell(grid(), 1, 8, S("3"));
    ASSERT_EQ(cell(1, 9), S("120"));
    rec.clear();
    ui::click(button("scmd取消"));
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(test::DumpDatabase(c()), dump);
}

// Every open cell of the first line typed and the second line deleted, then 取消 or the close box:
// nothing asked, nothing stored, in each family's list.
TEST_F(PriceListEditorTest, ALeftListStoresNothingInEveryFamily)
{
    for (const char* name : {"frm客戶牌價_磅", "frm客戶牌價_令", "frm客戶牌價_張", "frm客戶牌價_其它"})
        for (const char* how : {"取消", "close box"}) {
            SCOPED_TRACE(std::string(name) + " by " + how);
            const QString dump = test::DumpDatabase(c());
            PriceListEditor* w = openEditor(name);
            ASSERT_TRUE(w);
            if (w->lineCount() >= 1)
                for (int col = 1; col <= grid()->cols(); ++col)
                    if (!grid()->isColHidden(col) && !grid()->isCellLocked(1, col)) {
                        enterCell(grid(), 1, col, col == 10 ? S("1130202") : S("3"));
                        if (grid()->isEditing()) grid()->cancelEdit();
                    }
            if (w->lineCount() >= 2) {
                grid()->setActiveCell(2, 1);
                ui::click(button("scmd刪除"));
                ui::settle();
            }
            rec.clear();
            if (S(how) == S("取消")) ui::click(button("scmd取消"));
            else w->close();
            ui::settle();
            EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
            EXPECT_TRUE(!form || !form->isVisible());
            EXPECT_EQ(test::DumpDatabase(c()), dump);
            delete form.data();
        }
}

TEST_F(PriceListEditorTest, ASaveReplacesOnlyTheRowsTheFiltersSelect)
{
    openEditor("frm客戶牌價_磅");
    // A filter change empties the grid; nothing can be saved until the list is loaded again.
    ui::type(edit("txt紙品代號"), S("A"));
    EXPECT_EQ(static_cast<PriceListEditor*>(form.data())->lineCount(), 0);
    EXPECT_FALSE(button("scmd確定")->isEnabled());
    ui::click(button("scmd篩選"));
    EXPECT_EQ(codes(), (QStringList{S("A1"), S("A2"), S("A3")}));

    // The category found by its name: the box shows its code, the label its name.
    edit("txt紙類代號")->setText(S("銅版"));
    ui::key(edit("txt紙類代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt紙類代號")->text(), S("A01"));
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl紙類"))->text(), S("銅版"));
    EXPECT_EQ(codes(), (QStringList{S("A1"), S("A2")}));

    grid()->setActiveCell(2, 1);
    ui::click(button("scmd刪除"));
    EXPECT_EQ(codes(), QStringList{S("A1")});
    ui::click(button("scmd確定"));
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1' AND 紙品代號 = 'A2'")), 0);
    for (const char* kept : {"A1", "A3", "B1", "GONE"})
        EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1' AND 紙品代號 = ?"), {S(kept)}), 1) << kept;

    // A category text that is neither code nor name opens the lookup; leaving it drops the filter.
    escapeNextLookup();
    edit("txt紙類代號")->setText(S("ZZ"));
    ui::key(edit("txt紙類代號"), Qt::Key_Return);
    EXPECT_EQ(edit("txt紙類代號")->text(), QString());
    EXPECT_EQ(ui::find<QLabel>(form, S("lbl紙類"))->text(), QString());
    EXPECT_EQ(codes(), (QStringList{S("A1"), S("A3")}));
}

TEST_F(PriceListEditorTest, DeletingEveryLineAndSavingEmptiesTheScopeWithoutAMessage)
{
    openEditor("frm客戶牌價_磅");
    for (int i = 0; i < 4; ++i) {
        grid()->setActiveCell(1, 1);
        ui::click(button("scmd刪除"));
    }
    EXPECT_TRUE(button("scmd確定")->isEnabled());
    ui::click(button("scmd確定"));
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1'")), 1);   // the row without a product
    // Closing after edits stores nothing and asks nothing.
    ui::click(button("scmd取消"));
    EXPECT_TRUE(rec.empty());
}

// Another workstation stores a price of the party while the list is open (a billing's price
// memory, a new product's seeding): the save keeps that row and still removes the deleted line.
TEST_F(PriceListEditorTest, ARowStoredElsewhereWhileTheListIsOpenIsKept)
{
    openEditor("frm客戶牌價_磅");
    ASSERT_EQ(codes(), (QStringList{S("A1"), S("A2"), S("A3"), S("B1")}));
    addPrice(c(), "客戶牌價明細", S("C1"), S("X9"), {11, 330}, S("1130305"));
    c().exec(S("UPDATE 客戶牌價明細 SET 磅價 = 13 WHERE 客戶代號 = 'C1' AND 紙品代號 = 'A3'"));
    grid()->setActiveCell(2, 1);
    ui::click(button("scmd刪除"));
    rec.clear();
    ui::click(button("scmd確定"));
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1' AND 紙品代號 = 'A2'")), 0);
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C1", "X9", "磅價"), 11);
    EXPECT_EQ(VariantText(c().scalar(S("SELECT 日期 FROM 客戶牌價明細 WHERE 客戶代號 = 'C1' AND 紙品代號 = 'X9'"))), S("1130305"));
    EXPECT_DOUBLE_EQ(stored("客戶牌價明細", "C1", "A3", "磅價"), 0.3);   // a shown line: the later save stands
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1'")), 5);  // A1, A3, B1, X9 and the row without a product
    // Saved again: the rows as saved count as shown.
    grid()->setActiveCell(1, 1);
    ui::click(button("scmd刪除"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1' AND 紙品代號 = 'A1'")), 0);
    EXPECT_EQ(countRows(c(), S("客戶牌價明細"), S("客戶代號 = 'C1' AND 紙品代號 = 'X9'")), 1);
}

TEST_F(PriceListEditorTest, PrintShowsTheWholeStoredListOfTheParty)
{
    setCompany(c(), S("測試紙業"));
    addCustomer(c(), S("C1"), S("大華"));
    openEditor("frm客戶牌價_磅");
    ui::type(edit("txt紙品代號"), S("B"));
    ReportCapture cap;
    ui::click(button("scmd列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt客戶牌價表_磅"));
    EXPECT_EQ(doc.texts(S("txt紙品代號")), (QStringList{S("A1"), S("A2"), S("A3"), S("B1")}));
    EXPECT_EQ(doc.texts(S("txt客戶")).value(0), S("C1 大華"));
    EXPECT_EQ(doc.texts(S("txt公司名稱")).value(0), S("測試紙業"));
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("4")});
    EXPECT_EQ(doc.texts(S("lbl標題")).value(0), S("客戶(磅)牌價表"));

    static_cast<PriceListEditor*>(form.data())->openOn({S("C9")});
    ui::click(button("scmd列印"));
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
}

// What is pressed while the list is saved or printed (確定 or 列印 again, 離開, the close box) is
// dropped: one save or one listing, and the editor stays open.
TEST_F(PriceListEditorTest, InputQueuedWhileTheListIsSavedOrPrintedIsDropped)
{
    setCompany(c(), S("測試紙業"));
    addCustomer(c(), S("C1"), S("大華"));
    struct Case {
        const char* name;
        const char* pressed;   // the button that runs the work
        std::function<void(QWidget* f)> queue;
    };
    auto find = [](QWidget* f, const char* name) { return ui::find<QPushButton>(f, S(name)); };
    const Case cases[] = {
        {"確定 again", "scmd確定", [&](QWidget* f) { ui::queueClick(find(f, "scmd確定")); }},
        {"離開 while saving", "scmd確定", [&](QWidget* f) { ui::queueClick(find(f, "scmd取消")); }},
        {"the close box while saving", "scmd確定", [](QWidget* f) { ui::queueSystemClose(f); }},
        {"列印 again", "scmd列印", [&](QWidget* f) { ui::queueClick(find(f, "scmd列印")); }},
        {"離開 while printing", "scmd列印", [&](QWidget* f) { ui::queueClick(find(f, "scmd取消")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        openEditor("frm客戶牌價_磅");
        ReportCapture cap;
        rec.clear();
        k.queue(form);
        ui::click(button(k.pressed));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the editor stays open";
        if (S(k.pressed) == S("scmd確定")) {
            EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
        } else {
            EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        }
        delete form.data();
        ui::settle();
    }
}

TEST_F(PriceListEditorTest, QuickFindGoesToTheProductsLine)
{
    openEditor("frm客戶牌價_磅");
    rec.answerInput(S("A3"));
    ui::click(button("scmd速查"));
    EXPECT_EQ(grid()->activeRow(), 3);
    rec.answerInput(S("Q1"));
    ui::click(button("scmd速查"));
    EXPECT_EQ(rec.lastText(), S("找不到紙品代號： Q1"));
    EXPECT_EQ(rec.lastTitle(), S("明細查詢"));
}

class DiscountEditorTest : public PriceListEditorTest {
protected:
    void SetUp() override
    {
        PriceListEditorTest::SetUp();
        addProduct(c(), S("R1"), {{"紙品名稱", S("令紙")}, {"計價單位", S("令")}, {"類別", S("銅版")}, {"規格單位", S("英吋")},
                                  {"折扣前進貨牌價", 1000.0}, {"進貨牌價折扣", 90.0}, {"進貨牌價", 905.0}});
        addProduct(c(), S("R2"), {{"紙品名稱", S("令紙2")}, {"計價單位", S("令")}});
        addPrice(c(), "廠商牌價明細_令", S("V1"), S("R1"), {1000, 100, 1000}, S("1130101"));
        party = S("V1");
    }
};

TEST_F(DiscountEditorTest, TheNetPriceFollowsAnEnteredListPriceOrDiscount)
{
    openEditor("frm廠商牌價_令");
    EXPECT_EQ(form->windowTitle(), S("廠商牌價(令)"));
    EXPECT_EQ(grid()->heading(8), S("折前令價"));
    struct Case {
        int col;
        const char* typed;
        const char* shown;
        const char* net;
        const char* message;
    } const cases[] = {
        {9, "95", "95.00", "950", ""},
        {8, "12.25", "12.25", "11.64", ""},          // 95 / 100 x 12.25 = 11.6375
        {9, "50", "50.00", "6.13", ""},               // 6.125: halves away from zero
        {8, "12.346", "12.35", "6.18", ""},           // the rounded entry is used
        {10, "7", "7.00", "7.00", ""},                // a typed net price stands
        // Past its bytes an entry is refused, its cell and the net price kept: its first bytes
        // would be another number (eleven digits keep ten, a tenth of the price typed).
        {9, "1234567", "50.00", "7.00", "最多只可輸入6個字元!"},
        {8, "12345678901", "12.35", "7.00", "最多只可輸入10個字元!"},
        {10, "12345678901", "7.00", "7.00", "最多只可輸入10個字元!"},
        {9, "123456", "123456.00", "15246.82", ""},   // at its bytes it is taken
        {8, "1234567890", "1234567890.00", "1524148134278.4", ""},
        {8, "12.35", "12.35", "15246.82", ""},
    };
    for (const Case& k : cases) {
        rec.clear();
        enterCell(grid(), 1, k.col, S(k.typed));
        EXPECT_EQ(cell(1, k.col), S(k.shown)) << k.typed;
        EXPECT_EQ(cell(1, 10), S(k.net)) << k.typed;
        EXPECT_EQ(rec.lastText(), S(k.message)) << k.typed;
    }
    // An emptied discount gives a net price of 0.
    grid()->setActiveCell(1, 9);
    typeKeys(S("5"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 9), QString());
    EXPECT_EQ(cell(1, 10), S("0"));
    enterCell(grid(), 1, 9, S("95"));
    ui::click(button("scmd確定"));
    const db::Rows r = c().query(S("SELECT 折扣前令價, 折扣, 折扣後令價, 日期 FROM 廠商牌價明細_令 WHERE 廠商代號 = 'V1'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].number(0), 12.35);
    EXPECT_DOUBLE_EQ(r[0].number(1), 95);
    EXPECT_DOUBLE_EQ(r[0].number(2), 11.73);
    EXPECT_EQ(r[0].text(3), S("1130101"));   // a price change keeps the date
}

// The cells hold the shortest number, the columns show two decimals: a computed 950 shows 950.00,
// a picked price of four decimals shows rounded and is stored as it is.
TEST_F(DiscountEditorTest, TheColumnsShowTwoDecimalsOfWhatTheCellsHold)
{
    addProduct(c(), S("R3"), {{"紙品名稱", S("令紙3")}, {"計價單位", S("令")}, {"折扣前進貨牌價", 12.3456}, {"進貨牌價折扣", 90.0},
                              {"進貨牌價", 11.1111}});
    openEditor("frm廠商牌價_令");
    enterCell(grid(), 1, 9, S("95"));
    EXPECT_EQ(cell(1, 10), S("950"));
    EXPECT_EQ(grid()->displayTextRC(1, 10), S("950.00"));
    enterCell(grid(), 1, 9, S("100"));
    EXPECT_EQ(grid()->displayTextRC(1, 10), S("1000.00"));
    EXPECT_EQ(grid()->displayTextRC(1, 9), S("100.00"));
    QStringList offered;
    ui::whenModal([&offered](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        int pick = 0;
        for (int r = 1; r <= list->dataRows(); ++r) {
            offered << list->textMatrix(r, 0).trimmed();
            if (offered.back() == S("R3")) pick = r;
        }
        list->setRow(pick);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd輔助"));
    EXPECT_EQ(offered, QStringList({S("R2"), S("R3")}));   // 令 products only, R1 being listed
    ASSERT_EQ(cell(2, 1), S("R3"));
    EXPECT_EQ(QStringList({cell(2, 8), cell(2, 9), cell(2, 10)}), QStringList({S("12.3456"), S("90"), S("11.1111")}));
    EXPECT_EQ(QStringList({grid()->displayTextRC(2, 8), grid()->displayTextRC(2, 10)}), QStringList({S("12.35"), S("11.11")}));
    ui::click(button("scmd確定"));
    const db::Rows r = c().query(S("SELECT 折扣前令價, 折扣, 折扣後令價 FROM 廠商牌價明細_令 WHERE 廠商代號 = 'V1' AND 紙品代號 = 'R3'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].number(0), 12.3456);
    EXPECT_DOUBLE_EQ(r[0].number(2), 11.1111);
}

// An emptied discount is stored as 0; a typed net price, and six typed digits of discount, as typed.
TEST_F(DiscountEditorTest, AnEmptiedDiscountAndATypedNetPriceAreStoredAsTheyStand)
{
    openEditor("frm廠商牌價_令");
    rec.clear();
    enterCell(grid(), 1, 9, S("123456"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    EXPECT_EQ(grid()->displayTextRC(1, 9), S("123456.00"));
    grid()->setActiveCell(1, 9);
    typeKeys(S("5"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    ASSERT_EQ(cell(1, 10), S("0"));
    enterCell(grid(), 1, 10, S("777"));
    ui::click(button("scmd確定"));
    const db::Rows r = c().query(S("SELECT 折扣前令價, 折扣, 折扣後令價 FROM 廠商牌價明細_令 WHERE 廠商代號 = 'V1'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].number(0), 1000);
    EXPECT_DOUBLE_EQ(r[0].number(1), 0);
    EXPECT_DOUBLE_EQ(r[0].number(2), 777);
}

// A stored row whose product is now priced by another unit is shown, saved and printed; the pick
// offers 令 products only.
TEST_F(DiscountEditorTest, ARowOfAProductOfAnotherUnitNowStaysOnTheList)
{
    setCompany(c(), S("測試紙業"));
    addVendor(c(), S("V1"), S("大成"));
    addPrice(c(), "廠商牌價明細_令", S("V1"), S("A1"), {500, 90, 450}, S("1120101"));
    openEditor("frm廠商牌價_令");
    ASSERT_EQ(codes(), QStringList({S("A1"), S("R1")}));
    QStringList offered;
    ui::whenModal([&offered](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        for (int r = 1; r <= list->dataRows(); ++r) offered << list->textMatrix(r, 0).trimmed();
        ui::key(w, Qt::Key_Escape);
    });
    ui::click(button("scmd輔助"));
    EXPECT_EQ(offered, QStringList{S("R2")});
    enterCell(grid(), 1, 9, S("80"));
    ui::click(button("scmd確定"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 折扣後令價 FROM 廠商牌價明細_令 WHERE 廠商代號 = 'V1' AND 紙品代號 = 'A1'")).toDouble(), 400);
    ReportCapture cap;
    ui::click(button("scmd列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("A1"), S("R1")}));
}

TEST_F(DiscountEditorTest, APickedProductKeepsItsOwnNetPriceAndTheSheetListIsApart)
{
    openEditor("frm廠商牌價_令");
    ui::click(button("scmd刪除"));   // R1 gone from the screen: not offered until the save removes it
    pickInNextLookup(1);
    ui::click(button("scmd輔助"));
    EXPECT_EQ(cell(1, 1), S("R2"));
    ui::click(button("scmd確定"));
    pickInNextLookup(1);
    ui::click(button("scmd輔助"));
    EXPECT_EQ(cell(2, 1), S("R1"));
    EXPECT_EQ(cell(2, 8), S("1000"));
    EXPECT_EQ(cell(2, 9), S("90"));
    EXPECT_EQ(cell(2, 10), S("905"));   // as the product holds it, not 1000 x 90 / 100
    ui::click(button("scmd確定"));
    EXPECT_EQ(countRows(c(), S("廠商牌價明細_令"), S("廠商代號 = 'V1'")), 2);
    EXPECT_EQ(countRows(c(), S("廠商牌價明細_張")), 0);
}

TEST_F(PriceListEditorTest, TheOtherUnitListShowsTheUnitAndStoresThePrice)
{
    addProduct(c(), S("K1"), {{"紙品名稱", S("紙管")}, {"計價單位", S("支")}, {"銷貨牌價", 12.5}});
    addProduct(c(), S("K2"), {{"紙品名稱", S("無單位")}});
    openEditor("frm客戶牌價_其它");
    int offered = 0;
    ui::whenModal([&](QWidget* w) {
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        ui::settle();
        offered = list->dataRows();
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    ui::click(button("scmd輔助"));
    EXPECT_EQ(offered, 1);   // a product without a unit is offered under none
    EXPECT_EQ(cell(1, 8), S("12.5"));
    EXPECT_EQ(cell(1, 9), S("支"));
    enterCell(grid(), 1, 8, S("13.5"));
    EXPECT_EQ(cell(1, 8), S("13.50"));
    ui::click(button("scmd確定"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 單價 FROM 客戶牌價明細_其它 WHERE 客戶代號 = 'C1' AND 紙品代號 = 'K1'")).toDouble(),
                     13.5);
}

// The vendor's other-unit list: a row whose product is now priced by the pound stays on it; a
// picked product comes at its plain purchase price, its unit and today; a typed price shows two
// decimals and keeps the line's date; an emptied price is stored as 0.
TEST_F(PriceListEditorTest, TheVendorsOtherUnitListKeepsDatesAndStoresPlainNumbers)
{
    ScopedToday today(QDate(2024, 5, 6));
    setCompany(c(), S("測試紙業"));
    addVendor(c(), S("V1"), S("大成"));
    addProduct(c(), S("K1"), {{"紙品名稱", S("紙管")}, {"計價單位", S("支")}, {"進貨牌價", 12.5}});
    addPrice(c(), "廠商牌價明細_其它", S("V1"), S("A1"), {7}, S("1120101"));
    party = S("V1");
    openEditor("frm廠商牌價_其它");
    ASSERT_EQ(codes(), QStringList{S("A1")});
    EXPECT_EQ(cell(1, 9), S("磅"));
    pickInNextLookup(1);
    ui::click(button("scmd輔助"));
    ASSERT_EQ(codes(), QStringList({S("A1"), S("K1")}));
    EXPECT_EQ(QStringList({cell(2, 8), cell(2, 9), cell(2, 10)}), QStringList({S("12.5"), S("支"), S("1130506")}));
    enterCell(grid(), 1, 8, S("12.5"));
    EXPECT_EQ(cell(1, 8), S("12.50"));
    EXPECT_EQ(cell(1, 10), S("1120101"));
    rec.clear();
    enterCell(grid(), 2, 8, S("12345678901"));
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(cell(2, 8), S("12.5"));   // refused: the picked price stays
    grid()->setActiveCell(2, 8);
    typeKeys(S("5"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(2, 8), QString());
    ui::click(button("scmd確定"));
    QStringList stored;
    for (const db::Row& r : c().query(S("SELECT 紙品代號, 單價, 日期 FROM 廠商牌價明細_其它 WHERE 廠商代號 = 'V1' ORDER BY 紙品代號")))
        stored << S("%1 %2 %3").arg(r.text(0).trimmed(), NumberToText(r.number(1)), r.text(2).trimmed());
    EXPECT_EQ(stored, QStringList({S("A1 12.5 1120101"), S("K1 0 1130506")}));
    ReportCapture cap;
    ui::click(button("scmd列印"));
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt紙品代號")), QStringList({S("A1"), S("K1")}));
}

// The customer's per-sheet list: the net price from the list price and discount, a typed net price
// leaving the discount alone; 30 February refused, six digits padded, an empty date saved empty.
TEST_F(PriceListEditorTest, TheCustomersSheetListReckonsTheNetPriceAndChecksItsDates)
{
    addProduct(c(), S("S1"), {{"紙品名稱", S("張紙")}, {"計價單位", S("張")}});
    addPrice(c(), "客戶牌價明細_張", S("C1"), S("S1"), {1000, 100, 1000}, S("1130101"));
    openEditor("frm客戶牌價_張");
    ASSERT_EQ(codes(), QStringList{S("S1")});
    enterCell(grid(), 1, 9, S("95"));
    EXPECT_EQ(cell(1, 10), S("950"));
    enterCell(grid(), 1, 8, S("1234.567"));
    EXPECT_EQ(cell(1, 8), S("1234.57"));
    enterCell(grid(), 1, 9, S("100"));
    EXPECT_EQ(cell(1, 10), S("1234.57"));
    enterCell(grid(), 1, 10, S("1200"));
    EXPECT_EQ(cell(1, 9), S("100.00"));
    rec.clear();
    enterCell(grid(), 1, 11, S("1130230"));
    EXPECT_EQ(rec.texts(), QStringList{S("日期輸入錯誤!")});
    EXPECT_EQ(cell(1, 11), S("1130101"));
    enterCell(grid(), 1, 11, S("990101"));
    EXPECT_EQ(cell(1, 11), S("0990101"));
    ui::click(button("scmd確定"));
    EXPECT_EQ(VariantText(c().scalar(S("SELECT 日期 FROM 客戶牌價明細_張 WHERE 客戶代號 = 'C1'"))), S("0990101"));
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT 折扣後張價 FROM 客戶牌價明細_張 WHERE 客戶代號 = 'C1'")).toDouble(), 1200);
    grid()->setFocus();
    grid()->setActiveCell(1, 11);
    press(Qt::Key_Delete);
    ASSERT_EQ(cell(1, 11), S(""));
    ui::click(button("scmd確定"));
    EXPECT_EQ(VariantText(c().scalar(S("SELECT 日期 FROM 客戶牌價明細_張 WHERE 客戶代號 = 'C1'"))), S(""));
}

// Pictures only (ZELVORA_SHOTS_DIR, --gtest_also_run_disabled_tests): nothing is asserted.
TEST_F(PriceListEditorTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    for (int width : {1024, 1366})
        for (const char* name : {"frm客戶牌價_磅", "frm客戶牌價_令", "frm客戶牌價_張", "frm客戶牌價_其它", "frm廠商牌價_磅",
                                 "frm廠商牌價_令", "frm廠商牌價_張", "frm廠商牌價_其它"}) {
            screen::SetWidthFunction([width] { return width; });
            openEditor(name);
            if (!dir.isEmpty()) form->grab().save(QDir(dir).filePath(S("%1-%2.png").arg(S(name)).arg(width)));
        }
}

} // namespace

// Where the cursor stands after an entry, column by column: the key that ended it moves it on, a
// refused entry as well (the cell keeping what it held), and the columns that take no typing let
// Enter and Tab through.
TEST_F(DiscountEditorTest, TheKeyEndingAnEntryMovesTheCursorOnInEveryColumn)
{
    addPrice(c(), "客戶牌價明細_令", S("C1"), S("R1"), {1000, 100, 1000}, S("1130101"));
    addPrice(c(), "客戶牌價明細_令", S("C1"), S("R2"), {500, 100, 500}, S("1130101"));
    party = S("C1");
    openEditor("frm客戶牌價_令");
    ASSERT_EQ(grid()->heading(11), S("日期"));
    struct Case {
        int row, col;
        const char* typed;   // "" presses the key on the cell without typing
        Qt::Key key;
        int toRow, toCol;
        const char* cell;
        const char* message;
    } const cases[] = {
        {1, 8, "1200", Qt::Key_Return, 1, 9, "1200.00", ""},
        {1, 9, "95", Qt::Key_Tab, 1, 10, "95.00", ""},
        {1, 10, "1100", Qt::Key_Return, 1, 11, "1100.00", ""},
        {1, 10, "12345678901", Qt::Key_Return, 1, 11, "1100.00", "最多只可輸入10個字元!"},
        {1, 9, "1234567", Qt::Key_Tab, 1, 10, "95.00", "最多只可輸入6個字元!"},
        {1, 11, "1130230", Qt::Key_Return, 2, 1, "1130101", "日期輸入錯誤!"},
        {1, 11, "11302150", Qt::Key_Tab, 2, 1, "1130101", "最多只可輸入7個字元!"},
        {1, 11, "990215", Qt::Key_Return, 2, 1, "0990215", ""},   // 規格單位 is hidden: on to the next line
        {2, 10, "700", Qt::Key_Return, 2, 11, "700.00", ""},
        {2, 10, "12345678901", Qt::Key_Tab, 2, 11, "700.00", "最多只可輸入10個字元!"},
        {1, 1, "", Qt::Key_Return, 1, 2, "R1", ""},
        {1, 2, "", Qt::Key_Tab, 1, 3, "令紙", ""},
        {1, 8, "900", Qt::Key_Down, 2, 8, "900.00", ""},
        {2, 8, "", Qt::Key_Down, 2, 8, "500", ""},
    };
    for (const Case& k : cases) {
        rec.clear();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        grid()->setFocus();
        grid()->setActiveCell(k.row, k.col);
        typeKeys(S(k.typed));
        press(k.key);
        ui::settle();
        const QString at = QStringLiteral("%1 in column %2").arg(S(k.typed)).arg(k.col);
        EXPECT_EQ(cell(k.row, k.col), S(k.cell)) << at.toStdString();
        EXPECT_EQ(rec.lastText(), S(k.message)) << at.toStdString();
        EXPECT_LE(rec.count(), 1) << at.toStdString();
        EXPECT_EQ(grid()->activeRow(), k.toRow) << at.toStdString();
        EXPECT_EQ(grid()->activeCol(), k.toCol) << at.toStdString();
        EXPECT_TRUE(grid()->hasFocus() || grid()->isAncestorOf(QApplication::focusWidget())) << at.toStdString();
    }
}

// Put-away of a purchase line over warehouses: the stock follows its log rows (stock equal to the
// recount) through a save, a second save and the purchase's own next save; the dialog proposes what
// is left of the line and refuses a line without a warehouse.
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "PurchaseTestSupport.h"
#include "QueuedWhileSaving.h"
#include "common/FormRegistry.h"
#include "common/LineDialog.h"
#include "common/SheetGrid.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "purchasing/Forms.h"
#include "purchasing/PutAway.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PutAwayTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 2));
        pt::prepare(c());
        number = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}}));
        key = {S("X1"), number, 1, S("P01"), S("道林紙"), S("進貨")};
    }
    void TearDown() override
    {
        test::DbTest::TearDown();
        today.reset();
    }
    // The put-away dialog of the purchase's line 1, of `reamCount` reams to warehouse B, shown.
    std::unique_ptr<QWidget> openDialog(double reamCount)
    {
        if (!hasForm(S("frm紙品入庫明細"))) registerPurchasingForms();
        std::unique_ptr<QWidget> w(createForm(S("frm紙品入庫明細")));
        if (auto* d = dynamic_cast<LineDialog*>(w.get())) {
            d->setLine({{S("入庫單號"), S("X1")}, {S("單別"), S("進貨")}, {S("紙品代號"), S("P01")}, {S("紙品名稱"), S("道林紙")},
                        {S("進貨單號"), number}, {S("進貨序"), 1}, {S("倉別"), S("B")}, {S("單位"), S("令")}, {S("令數"), reamCount}});
            d->show();
            ui::settle();
        }
        return w;
    }
    // The dialog's grid with row 1 proposed by a click on its date; nullptr for no line dialog.
    static SheetGrid* proposeFirstRow(QWidget* w)
    {
        if (!dynamic_cast<LineDialog*>(w)) return nullptr;
        auto* grid = ui::find<SheetGrid>(w, S("fml明細"));
        ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(0, 0)).center());
        ui::settle();
        return grid;
    }
    double stock(const char* w)
    {
        const test::Balances b = test::StockBalances(c());
        const auto it = b.find(S("倉 P01 %1").arg(S(w)));
        return it == b.end() ? 0.0 : it->second;
    }
    void expectStockEqualsRecount()
    {
        for (const auto& check : {test::StockEqualsMovementView, test::RecountChangesNothing}) {
            const QString broken = check(c());
            EXPECT_TRUE(broken.isEmpty()) << broken.toStdString();
        }
    }
    std::unique_ptr<ScopedToday> today;
    QString number;
    PutAwayKey key;
};

TEST_F(PutAwayTest, TheStockFollowsThePutAwayRowsAndTheirRecount)
{
    // The purchase's 10 reams in A are spread over A and B: the line counts once.
    EXPECT_DOUBLE_EQ(stock("A"), 10);
    SavePutAway(c(), key, {});
    EXPECT_DOUBLE_EQ(stock("A"), 10) << "a put-away saved with no rows leaves the line its own";
    expectStockEqualsRecount();
    SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 4, 0, 4, S("A"), {}}, {S("1131202"), S("P01"), S("令"), 6, 0, 6, S("B"), {}}});
    EXPECT_DOUBLE_EQ(stock("A"), 4);
    EXPECT_DOUBLE_EQ(stock("B"), 6);
    expectStockEqualsRecount();
    EXPECT_EQ(ReadPutAway(c(), key).size(), 2u);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number})), 2);
    // Saved again: what the stored rows moved is taken back first.
    SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 3, 250, 3.5, S("B"), {}}});
    EXPECT_DOUBLE_EQ(stock("B"), 3.5);
    EXPECT_DOUBLE_EQ(stock("A"), 0);
    expectStockEqualsRecount();
    // A return turns the moves round.
    PutAwayKey back = key;
    back.kind = S("退貨");
    back.intake = S("X2");
    SavePutAway(c(), back, {{S("1131202"), S("P01"), S("令"), 1, 0, 1, S("A"), {}}});
    EXPECT_DOUBLE_EQ(stock("A"), -1);
    EXPECT_DOUBLE_EQ(stock("B"), 3.5) << "another intake's put-away stays";
    expectStockEqualsRecount();
    // A put-away of the other kind is not the line's: the purchase's next save puts the line's own
    // row back in place of the put-away.
    DocumentModel d = *LoadDocument(c(), PurchaseDocument(), number);
    SaveDocument(c(), PurchaseDocument(), d);
    EXPECT_DOUBLE_EQ(stock("A"), 10);
    EXPECT_DOUBLE_EQ(stock("B"), 0);
    EXPECT_TRUE(pt::broken(c()).isEmpty()) << pt::broken(c()).join(S("\n")).toStdString();
}

// Converted rows have no 序: they come first, by warehouse, also after the first of them was
// rewritten (to the end of the server's table); the purchase's next save keeps the first one's date.
TEST_F(PutAwayTest, RowsWithoutTheirNumberComeFirstByWarehouse)
{
    SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 2, 0, 2, S("A"), {}}, {S("1131202"), S("P01"), S("令"), 3, 0, 3, S("B"), {}},
                           {S("1131202"), S("P01"), S("令"), 5, 0, 5, S("C"), {}}});
    c().exec(S("UPDATE 進貨加庫存記錄 SET 序 = NULL WHERE 進貨單號 = ? AND 倉別 IN ('A', 'B')"), {number});
    c().exec(S("UPDATE 進貨加庫存記錄 SET 日期 = '1131201' WHERE 進貨單號 = ? AND 倉別 = 'A'"), {number});
    QStringList read;
    for (const PutAwayLine& l : ReadPutAway(c(), key)) read << l.warehouse + S(" ") + l.date;
    EXPECT_EQ(read, (QStringList{S("A 1131201"), S("B 1131202"), S("C 1131202")}));

    // Converted rows of no intake document are the line's own: rewritten as one.
    c().exec(S("UPDATE 進貨加庫存記錄 SET 入庫單號 = NULL WHERE 進貨單號 = ?"), {number});
    DocumentModel d = *LoadDocument(c(), PurchaseDocument(), number);
    SaveDocument(c(), PurchaseDocument(), d);
    EXPECT_EQ(test::RowTexts(c().query(S("SELECT 日期, 倉別, 數量 FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number})),
              QStringList{S("1131201||10")}.replaceInStrings(S("||"), S("|") + d.text(S("倉別")) + S("|")));
}

// A purchase saved again keeps its line's put-away over warehouses while the line keeps its stock
// item and quantity: the goods stay where they were put. A line changed is booked afresh in the
// document's warehouse (A); a line removed or the document deleted takes each row back out of its
// own warehouse.
TEST_F(PutAwayTest, ThePurchasesNextSaveKeepsTheLinesPutAway)
{
    struct Case {
        const char* what;
        std::function<void(DocumentModel&)> change;
        std::map<QString, double> stock;   // "product warehouse"
        int putAwayRows;
    };
    const auto quantity = [](double reams) {
        return [reams](DocumentModel& d) {
            d.line(1)->values[S("令")] = reams;
            d.line(1)->values[S("令數")] = reams;
        };
    };
    const Case cases[] = {
        {"a remark", [](DocumentModel& d) { d.header[S("備註1")] = S("改"); }, {{S("P01 A"), 0}, {S("P01 B"), 4}, {S("P01 C"), 6}}, 2},
        {"more reams", quantity(12), {{S("P01 A"), 12}, {S("P01 B"), 0}, {S("P01 C"), 0}}, 0},
        {"the same reams, counted anew", quantity(10), {{S("P01 A"), 0}, {S("P01 B"), 4}, {S("P01 C"), 6}}, 2},
        {"the line removed",
         [](DocumentModel& d) {
             d.addLine(pt::lineValues({"P01", 5}));
             d.removeLine(1);
         },
         {{S("P01 A"), 5}, {S("P01 B"), 0}, {S("P01 C"), 0}}, 0},
        {"another stock item",
         [](DocumentModel& d) {
             d.line(1)->values[S("紙品代號1")] = S("P03");
             d.line(1)->values[S("紙品名稱1")] = S("牛皮紙");
         },
         {{S("P01 A"), 0}, {S("P01 B"), 0}, {S("P01 C"), 0}, {S("P03 A"), 10}}, 0},
    };
    RemoveDocument(c(), PurchaseDocument(), number);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        number = key.purchase = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 10}}));
        SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 4, 0, 4, S("B"), {}}, {S("1131202"), S("P01"), S("令"), 6, 0, 6, S("C"), {}}});
        DocumentModel d = *LoadDocument(c(), PurchaseDocument(), number);
        k.change(d);
        SaveDocument(c(), PurchaseDocument(), d);
        const test::Balances b = test::StockBalances(c());
        for (const auto& [where, expected] : k.stock) {
            const auto it = b.find(S("倉 ") + where);
            EXPECT_DOUBLE_EQ(it == b.end() ? 0.0 : it->second, expected) << where.toStdString();
        }
        EXPECT_EQ(ReadPutAway(c(), key).size(), size_t(k.putAwayRows));
        expectStockEqualsRecount();
        // Saved once more unchanged, nothing moves; deleted, everything goes back.
        DocumentModel again = *LoadDocument(c(), PurchaseDocument(), number);
        SaveDocument(c(), PurchaseDocument(), again);
        EXPECT_EQ(test::StockBalances(c()), b);
        RemoveDocument(c(), PurchaseDocument(), number);
        for (const auto& [where, stock] : test::StockBalances(c()))
            if (where.startsWith(S("倉 "))) EXPECT_DOUBLE_EQ(stock, 0) << where.toStdString();
        EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number})), 0);
        expectStockEqualsRecount();
    }
}

// Two lines in one warehouse post one after the other; balances are stored as plain decimal text;
// a save of no lines takes the stored ones back out; a return into a warehouse without a row leaves
// it below zero; a balance row gone before a save is not made again by the reversal.
TEST_F(PutAwayTest, LinesPostInTurnAndTheBalancesAreStoredAsPlainText)
{
    const auto balanceText = [&](const char* w) {
        const db::Rows r = c().query(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = ?"), {S(w)});
        return r.empty() ? S("missing") : VariantText(r.front()[0]).trimmed();
    };
    SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 9, 0, 9, S("C"), {}}, {S("1131202"), S("P01"), S("令"), 3, 0, 3, S("C"), {}},
                           {S("1131202"), S("P01"), S("令"), 3, 125, 3.25, S("D"), {}}});
    EXPECT_EQ(balanceText("C"), S("12"));
    EXPECT_EQ(balanceText("D"), S("3.25"));
    expectStockEqualsRecount();
    SavePutAway(c(), key, {});
    EXPECT_EQ(balanceText("C"), S("0"));
    EXPECT_EQ(balanceText("D"), S("0"));
    EXPECT_TRUE(ReadPutAway(c(), key).empty());
    expectStockEqualsRecount();

    PutAwayKey back = key;
    back.kind = S("退貨");
    back.intake = S("X3");
    SavePutAway(c(), back, {{S("1131202"), S("P01"), S("令"), 2, 0, 2, S("E"), {}}});
    EXPECT_EQ(balanceText("E"), S("-2"));
    expectStockEqualsRecount();
    SavePutAway(c(), back, {{S("1131202"), S("P01"), S("令"), 1, 0, 1, S("F"), {}}});
    EXPECT_EQ(balanceText("E"), S("0")) << "the return's reversal adds back";
    EXPECT_EQ(balanceText("F"), S("-1"));

    c().exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'F'"));
    SavePutAway(c(), back, {{S("1131202"), S("P01"), S("令"), 1, 0, 1, S("G"), {}}});
    EXPECT_EQ(balanceText("F"), S("missing"));
    EXPECT_EQ(balanceText("G"), S("-1"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P01'"))),
                     db::jetVal(c().scalar(S("SELECT SUM(jet_val(庫存數量)) FROM 紙品倉別 WHERE 紙品代號 = 'P01'"))))
        << "the product is totalled again";
}

TEST_F(PutAwayTest, ALineWithoutAWarehouseIsRefusedAndNothingMoves)
{
    const QString before = test::DumpDatabase(c());
    try {
        SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 4, 0, 4, S("B"), {}}, {S("1131202"), S("P01"), S("令"), 6, 0, 6, {}, {}},
                               {S("1131202"), S("P01"), S("令"), 1, 0, 1, S("B"), {}}});
        ADD_FAILURE() << "saved without a warehouse";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("第 2 筆尚未選擇倉別!"));
        EXPECT_EQ(v.title(), S("警告"));
        EXPECT_EQ(v.icon(), RuleViolation::Icon::Exclamation);
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);
    EXPECT_DOUBLE_EQ(stock("B"), 0);
    EXPECT_TRUE(ReadPutAway(c(), key).empty());
}

TEST_F(PutAwayTest, TheDialogProposesWhatIsLeftOfTheLine)
{
    std::unique_ptr<QWidget> w = openDialog(10.5);
    auto* d = dynamic_cast<LineDialog*>(w.get());
    ASSERT_TRUE(d);
    auto* grid = ui::find<SheetGrid>(d, S("fml明細"));
    const auto clickDate = [&](int row) {
        const QModelIndex i = grid->model()->index(row - 1, 0);
        ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(i).center());
        ui::settle();
    };
    auto* add = ui::find<QPushButton>(d, S("scmd輔助"));
    const auto clickCell = [&](int row, int col) {
        ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(row - 1, col - 1)).center());
        ui::settle();
    };
    clickCell(1, 4);
    EXPECT_FALSE(add->isEnabled()) << "新增(F9) only on a date";
    clickDate(1);
    EXPECT_TRUE(add->isEnabled());
    clickCell(3, 1);
    EXPECT_FALSE(add->isEnabled()) << "below an empty row";
    clickDate(1);
    EXPECT_EQ(grid->textRC(1, 1), S("1131202"));
    EXPECT_EQ(grid->textRC(1, 4), S("10"));
    EXPECT_EQ(grid->textRC(1, 5), S("250"));
    EXPECT_EQ(grid->textRC(1, 6), S("10.5"));
    EXPECT_EQ(grid->textRC(1, 7), S("B"));
    clickDate(2);
    EXPECT_TRUE(grid->textRC(2, 1).isEmpty()) << "nothing left to propose";
    ui::click(ui::find<QPushButton>(d, S("scmd確定")));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_TRUE(d->line().value(S("儲存")).toBool());
    EXPECT_DOUBLE_EQ(stock("B"), 10.5);
    EXPECT_DOUBLE_EQ(stock("A"), 0) << "the purchase's own row gives way to the put-away";
    expectStockEqualsRecount();
}

// A put-away emptied in the dialog gives the line its own row back, in the purchase's warehouse and
// of its kind, so the line counts once again; while another intake's put-away stands for the line
// its own row stays away.
TEST_F(PutAwayTest, APutAwayEmptiedGivesTheLineItsOwnRowBack)
{
    const auto putAway = [&](bool empty) {
        std::unique_ptr<QWidget> w = openDialog(10);
        auto* d = dynamic_cast<LineDialog*>(w.get());
        if (!d) return QString(S("no dialog"));
        auto* grid = ui::find<SheetGrid>(d, S("fml明細"));
        if (empty)
            while (grid->lineCount() > 0) {
                ui::focus(grid);
                grid->setActiveCell(1, 4);
                ui::settle();
                ui::click(ui::find<QPushButton>(d, S("scmd刪除")));
                ui::settle();
            }
        else
            proposeFirstRow(d);
        rec.clear();
        ui::click(ui::find<QPushButton>(d, S("scmd確定")));
        ui::settle();
        return rec.lastText();
    };
    ASSERT_EQ(putAway(false), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("A"), 0);
    EXPECT_DOUBLE_EQ(stock("B"), 10);
    ASSERT_EQ(putAway(true), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("A"), 10);
    EXPECT_DOUBLE_EQ(stock("B"), 0);
    const db::Rows own = c().query(S("SELECT 紙品代號, 倉別, 單別, 數量, COALESCE(入庫單號, '') FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(QStringList({own[0].text(0).trimmed(), own[0].text(1).trimmed(), own[0].text(2).trimmed(), own[0].text(4).trimmed()}),
              QStringList({S("P01"), S("A"), S("進貨"), QString()}));
    EXPECT_DOUBLE_EQ(own[0].number(3), 10);
    expectStockEqualsRecount();
    EXPECT_TRUE(pt::broken(c()).isEmpty()) << pt::broken(c()).join(S("\n")).toStdString();

    // Another intake's put-away stands for the line: emptying this one brings no own row.
    ASSERT_EQ(putAway(false), S("資料儲存完畢!"));
    PutAwayKey other = key;
    other.intake = S("X2");
    SavePutAway(c(), other, {{S("1131202"), S("P01"), S("令"), 2, 0, 2, S("A"), {}}});
    ASSERT_EQ(putAway(true), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("A"), 2);
    EXPECT_DOUBLE_EQ(stock("B"), 0);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number})), 1);
    expectStockEqualsRecount();
}

// Stored rows that could not be read are not replaced: the save stays off, so that the rows and
// the stock they moved stay as they are.
TEST_F(PutAwayTest, RowsThatFailedToLoadAreNotReplaced)
{
    SavePutAway(c(), key, {{S("1131202"), S("P01"), S("令"), 4, 0, 4, S("A"), {}}, {S("1131202"), S("P01"), S("令"), 6, 0, 6, S("B"), {}}});
    const double a = stock("A"), b = stock("B");
    c().execScript(S("ALTER TABLE 進貨加庫存記錄 RENAME TO 進貨加庫存記錄_away"));
    rec.clear();
    std::unique_ptr<QWidget> w = openDialog(10);
    c().execScript(S("ALTER TABLE 進貨加庫存記錄_away RENAME TO 進貨加庫存記錄"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
    SheetGrid* grid = proposeFirstRow(w.get());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->textRC(1, 7), S("B"));
    auto* save = ui::find<QPushButton>(w.get(), S("scmd確定"));
    EXPECT_FALSE(save->isEnabled());
    rec.clear();
    ui::click(save);
    ui::settle();
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ReadPutAway(c(), key).size(), 2u);
    EXPECT_DOUBLE_EQ(stock("A"), a);
    EXPECT_DOUBLE_EQ(stock("B"), b);
    expectStockEqualsRecount();
    // Read as it should be, the lines save again.
    w = openDialog(10);
    EXPECT_TRUE(ui::find<QPushButton>(w.get(), S("scmd確定"))->isEnabled());
    EXPECT_EQ(ui::find<SheetGrid>(w.get(), S("fml明細"))->lineCount(), 2);
}

// A purchase's remarks that could not be read are not stored over: 確定 stays off.
TEST_F(PutAwayTest, PurchaseRemarksThatFailedToLoadAreNotStoredOver)
{
    if (!hasForm(S("frm進貨備註"))) registerPurchasingForms();
    c().exec(S("UPDATE 進貨資料 SET 備註1 = '舊一' WHERE 進貨單號 = ?"), {number});
    c().execScript(S("ALTER TABLE 進貨資料 RENAME TO 進貨資料_away"));
    rec.clear();
    std::unique_ptr<QWidget> w(createForm(S("frm進貨備註"), OpenRequest{.key = number}));
    w->setWindowModality(Qt::NonModal);
    w->show();
    ui::settle();
    c().execScript(S("ALTER TABLE 進貨資料_away RENAME TO 進貨資料"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), S("顯示資料錯誤"));
    ui::find<QLineEdit>(w.get(), S("txt備註2"))->setText(S("新"));
    auto* ok = ui::find<QPushButton>(w.get(), S("scmd確定"));
    EXPECT_FALSE(ok->isEnabled());
    ui::click(ok);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(c().scalar(S("SELECT 備註1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString(), S("舊一"));
    EXPECT_TRUE(c().scalar(S("SELECT 備註2 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString().isEmpty());
}

// A purchase's remarks retyped in every box and left by 取消 or the close box: nothing stored.
TEST_F(PutAwayTest, PurchaseRemarksLeftUnconfirmedAreNotStored)
{
    if (!hasForm(S("frm進貨備註"))) registerPurchasingForms();
    c().exec(S("UPDATE 進貨資料 SET 備註1 = '舊一', 備註3 = '舊三' WHERE 進貨單號 = ?"), {number});
    for (const char* how : {"取消", "close box"}) {
        SCOPED_TRACE(how);
        const QString dump = test::DumpDatabase(c());
        std::unique_ptr<QWidget> w(createForm(S("frm進貨備註"), OpenRequest{.key = number}));
        w->setWindowModality(Qt::NonModal);
        w->show();
        ui::settle();
        EXPECT_EQ(ui::find<QLineEdit>(w.get(), S("txt備註3"))->text(), S("舊三"));
        for (int i = 1; i <= 5; ++i) ui::retype(ui::find<QLineEdit>(w.get(), S("txt備註%1").arg(i)), S("new%1").arg(i));
        rec.clear();
        if (S(how) == S("取消")) ui::click(ui::find<QPushButton>(w.get(), S("scmd取消")));
        else w->close();
        ui::settle();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(rec.empty());
        EXPECT_EQ(test::DumpDatabase(c()), dump);
    }
}

// What waited while a put-away or a purchase's remarks were saved (儲存 again, 離開, Esc, the close
// box) neither saves again nor closes the dialog under the save: the stock and the remarks are
// what one save writes.
TEST_F(PutAwayTest, WhatIsPressedDuringTheSaveSavesOnceAndClosesOnce)
{
    if (!hasForm(S("frm進貨備註"))) registerPurchasingForms();
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(std::string("frm紙品入庫明細, ") + k.name);
        std::unique_ptr<QWidget> w = openDialog(10);
        ASSERT_TRUE(proposeFirstRow(w.get()));
        rec.clear();
        const test::SavingSeen seen =
            test::pressSaving(c(), static_cast<QDialog*>(w.get()), S("DELETE FROM 進貨加庫存記錄 WHERE 入庫單號 = ?"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
        EXPECT_DOUBLE_EQ(stock("B"), 10);
        EXPECT_DOUBLE_EQ(stock("A"), 0);
        expectStockEqualsRecount();
    }
    for (const test::QueuedWhileSaving& k : test::inputQueuedWhileSaving()) {
        SCOPED_TRACE(std::string("frm進貨備註, ") + k.name);
        c().exec(S("UPDATE 進貨資料 SET 備註1 = '舊一' WHERE 進貨單號 = ?"), {number});
        std::unique_ptr<QWidget> w(createForm(S("frm進貨備註"), OpenRequest{.key = number}));
        w->setWindowModality(Qt::NonModal);
        w->show();
        ui::settle();
        ui::retype(ui::find<QLineEdit>(w.get(), S("txt備註1")), S("new1"));
        rec.clear();
        const test::SavingSeen seen = test::pressSaving(c(), static_cast<QDialog*>(w.get()), S("UPDATE 進貨資料 SET 備註1"), k);
        EXPECT_EQ(seen.saves, 1);
        EXPECT_EQ(seen.hiddenWrites, 0);
        EXPECT_EQ(seen.ends, QList<int>{QDialog::Accepted});
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(c().scalar(S("SELECT 備註1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).toString(), S("new1"));
    }
}

// A date typed into a row that is no day (a year and month alone included) is refused with its
// message and the cell keeps what it held; a six-digit date gets its leading zero.
TEST_F(PutAwayTest, ATypedDateThatIsNoDayIsRefused)
{
    std::unique_ptr<QWidget> w = openDialog(10);
    SheetGrid* grid = proposeFirstRow(w.get());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->textRC(1, 1), S("1131202"));
    const auto typeDate = [&](const QString& typed) {
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(1, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    for (const char* refused : {"1131340", "11312", "1131"}) {
        SCOPED_TRACE(refused);
        rec.clear();
        typeDate(S(refused));
        EXPECT_EQ(rec.texts(), QStringList{S("[入庫日期] 輸入錯誤!")});
        EXPECT_EQ(rec.last().title, S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(grid->textRC(1, 1), S("1131202"));
    }
    rec.clear();
    typeDate(S("131203"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
    EXPECT_EQ(grid->textRC(1, 1), S("0131203"));
}

// What is left, 2.001 reams, is 2 reams and half a sheet: one sheet, halves away from zero, though
// 2.001 less 2 lies just below 0.001 in binary.
TEST_F(PutAwayTest, AHalfSheetLeftIsProposedAsAWholeSheet)
{
    std::unique_ptr<QWidget> w = openDialog(2.001);
    SheetGrid* grid = proposeFirstRow(w.get());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->textRC(1, 4), S("2"));
    EXPECT_EQ(grid->textRC(1, 5), S("1"));
    EXPECT_EQ(grid->textRC(1, 6), S("2.002"));
}

} // namespace

// The warehouse column's list offers the cell's text first and then every warehouse in code order,
// the cell's own among them; the warehouse picked is the one the row stores.
TEST_F(PutAwayTest, TheWarehouseListOffersTheCellsTextThenEveryWarehouse)
{
    const double a = stock("A"), b = stock("B");
    std::unique_ptr<QWidget> w = openDialog(10);
    SheetGrid* grid = proposeFirstRow(w.get());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->textRC(1, 7), S("B"));
    QStringList warehouses;
    for (const db::Row& r : c().query(S("SELECT 內容 FROM 片語資料 WHERE 類別 = '03-倉別' ORDER BY 代號"))) warehouses << r.text(S("內容"));
    ASSERT_TRUE(warehouses.contains(S("B")) && warehouses.contains(S("A")));
    ui::click(grid->viewport(), Qt::LeftButton, grid->visualRect(grid->model()->index(0, 6)).center());
    ui::settle();
    const int id = grid->protocolDropDownId();
    ASSERT_TRUE(id && grid->dropDownVisible(id));
    EXPECT_EQ(grid->dropDownItems(id), QStringList{S("B")} + warehouses);
    EXPECT_EQ(grid->dropDownSelected(id), int(warehouses.lastIndexOf(S("B"))) + 1);
    grid->dropDownPick(id, int(warehouses.indexOf(S("A"))) + 1);
    ui::settle();
    EXPECT_EQ(grid->textRC(1, 7), S("A"));
    ui::click(ui::find<QPushButton>(w.get(), S("scmd確定")));
    ui::settle();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(stock("A"), a) << "the line's 10 reams, put away where the purchase had them";
    EXPECT_DOUBLE_EQ(stock("B"), b);
}

// The warehouse split of a sales line, driven as a clerk does; what it hands back is what the sales
// save posts.
#include "SalesDialogTestSupport.h"
#include "SalesTestSupport.h"
#include "sales/SalesDialogs.h"
#include "sales/SalesWindowData.h"
#include "common/SheetGrid.h"
#include "master/StockPosting.h"
#include <QComboBox>

using namespace sdt;

namespace {

// Runs the split dialog on one sales line, edits its grid by clicks and typing, and compares the
// grid text and the returned line with expected strings. The callback given to runLine works while
// the dialog is open and finishes by pressing 確定 or 取消; ok tells which way it closed, and the
// split comes back under 扣庫存. Several tests then put that value into the line's choices, save the
// document and read the rows back, so dialog and save are checked against the same stored split.
class WarehouseSplit : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        st::prepare(c());
    }
    // The quantity goes into 令數 whatever the unit is, so a line counted in 張 carries its sheets
    // there. The sale date 1131202 and warehouse A are what a proposed row is expected to start
    // with. Without a number the line stands for a sale that is not stored yet.
    QVariantMap lineOf(double reams, const QString& number = {}, int line = 1)
    {
        return {{S("紙品代號"), S("P01")}, {S("紙品代號1"), S("P01")}, {S("單位"), S("令")}, {S("令數"), reams},
                {S("銷貨單號"), number},    {S("銷貨序"), line},          {S("單別"), S("銷貨")}, {S("倉別"), S("A")},
                {S("銷貨日期"), S("1131202")}, {S("客戶代號"), S("C01")}};
    }
    static SheetGrid* gridIn(QWidget* w) { return ui::find<SheetGrid>(w, S("fml明細")); }
    // Joins columns 1 to 7: date, paper, unit, 令, 張, quantity and warehouse. A row with nothing in
    // it therefore reads as six bars, which is how the tests recognise that nothing was proposed.
    static QString row(SheetGrid* g, int r)
    {
        QStringList cells;
        for (int col = 1; col <= 8; ++col)
            if (col != 8) cells << g->textRC(r, col);
        return cells.join(S("|"));
    }
    // Writes each row as warehouse, date, 令/張=quantity, in the order of the list. A missing 扣庫存, a
    // null one and an empty list all give an empty result here, so tests that must tell them apart
    // look at the line itself.
    static QStringList splitOf(const QVariantMap& line)
    {
        QStringList out;
        for (const QVariant& v : line.value(S("扣庫存")).toList()) {
            const QVariantMap m = v.toMap();
            out << S("%1 %2 %3/%4=%5")
                       .arg(m.value(S("倉別")).toString(), m.value(S("日期")).toString(), m.value(S("令")).toString(),
                            m.value(S("張")).toString(), m.value(S("數量")).toString());
        }
        return out;
    }
};

TEST_F(WarehouseSplit, AClickOnAnEmptyDateProposesWhatIsLeftToSplit)
{
    QStringList rows;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(5.2), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        // A click on the empty date fills the row with the whole line: 5.2 reams become 5 reams
        // and 100 sheets, since 0.2 of this paper's 500-sheet ream is 100.
        clickCell(g, 1, 1);
        rows << row(g, 1);
        typeCell(g, 1, 4, S("3"));   // 3 of the 5.2 reams from A
        typeCell(g, 1, 5, S("0"));
        // The first row now holds 3 reams and 0 sheets, so 5.2 - 3 = 2.2 is left, proposed as 2
        // reams and 100 sheets.
        clickCell(g, 2, 1);
        rows << row(g, 2);
        clickCell(g, 3, 1);          // nothing left: nothing proposed
        rows << row(g, 3);
        click(w, "scmd取消");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(rows, (QStringList{S("1131202|P01|令|5|100|5.200|A"), S("1131202|P01|令|2|100|2.200|A"), S("||||||")}));
    EXPECT_TRUE(line.value(S("扣庫存")).isNull()) << "離開 hands nothing back";
}

// Half a sheet left (3.001 reams) is proposed as a whole sheet, halves away from zero, though 3.001
// less 3 lies just below 0.001 in binary.
TEST_F(WarehouseSplit, AHalfSheetLeftIsProposedAsAWholeSheet)
{
    QStringList rows;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(3.001), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        clickCell(g, 1, 1);
        rows << row(g, 1);
        click(w, "scmd取消");
    });
    EXPECT_FALSE(ok);
    // 0.001 of a 500-sheet ream is half a sheet. Rounded up to 1 sheet it counts 1/500 = 0.002, so
    // the proposed row reads 3.002, slightly more than the line's 3.001.
    EXPECT_EQ(rows, QStringList{S("1131202|P01|令|3|1|3.002|A")});
}

TEST_F(WarehouseSplit, TheSplitComesBackOnlyWhenItAddsUpToTheLine)
{
    std::vector<QStringList> messages;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(3.2), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        typeCell(g, 1, 1, S("1131203"));
        typeCell(g, 1, 4, S("2"));
        // Sheets may exceed a full ream: 2 + 600/500 = 3.2 matches the line, so the missing
        // warehouse is the one thing left for 確定 to refuse.
        typeCell(g, 1, 5, S("600"));     // 2 reams 600 sheets = 3.2
        click(w, "scmd確定");            // no warehouse yet
        messages.push_back(rec.texts());
        // Cleared after each refusal so that the next entry of messages holds the texts of one
        // press of 確定 alone. The dialog stays open after a refusal and the edits go on in the same
        // grid.
        rec.clear();
        // The warehouse cell has to be active and the events settled before the list is asked for,
        // because the list's content depends on the active cell. The pick goes by position, so B
        // is looked up in the list first.
        g->setActiveCell(1, 7);
        ui::settle();
        g->dropDownPick(g->protocolDropDownId(), g->dropDownItems(g->protocolDropDownId()).indexOf(S("B")));
        // The 600 sheets stay in the row, so it now counts 1 + 600/500 = 2.2, one ream short of
        // the line.
        typeCell(g, 1, 4, S("1"));       // now 2.2 of 3.2
        click(w, "scmd確定");
        messages.push_back(rec.texts());
        rec.clear();
        clickCell(g, 2, 1);              // the remaining 1 from A, on the sale date
        // The proposal takes the line's sale date and warehouse, not the 1131203 and B of the row
        // above.
        EXPECT_EQ(row(g, 2), S("1131202|P01|令|1|0|1.000|A"));
        click(w, "scmd確定");
    });
    EXPECT_EQ(messages[0], QStringList{S("第 1 筆尚未選擇倉別!")});
    EXPECT_EQ(messages[1], QStringList{S("扣庫存數量合計 2.2 與令數 3.2 不符, 無法儲存!")});
    EXPECT_TRUE(ok);
    EXPECT_EQ(splitOf(line), (QStringList{S("B 1131203 1/600=2.2"), S("A 1131202 1/0=1")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄")).toInt(), 0) << "the dialog stores nothing";
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品倉別")).toInt(), 0);
}

TEST_F(WarehouseSplit, AStoredLineShowsItsRowsAndTheSaveOfTheSplitMovesStockByWarehouse)
{
    DocumentModel doc = st::sale("銷貨", {{"P01", 3, 250}});
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    // The line number is read from the stored line, since both the dialog and edited.line(seq)
    // find the line by it.
    const int seq = int(c().scalar(S("SELECT 序 FROM 銷貨明細 WHERE 銷貨單號 = ?"), {number}).toLongLong());
    // A recognisable time is planted in the stored row. Later checks can then tell a row that kept
    // its first time from one that was given a new one.
    c().exec(S("UPDATE 銷貨扣庫存記錄 SET 時間 = '01:02:03' WHERE 銷貨單號 = ?"), {number});
    QStringList shown;
    // The line passed in carries no 扣庫存, so the dialog has to take its rows from the stored split
    // of this number and line.
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(3.5, number, seq), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        shown << row(g, 1) << row(g, 2);
        // With the 250 sheets left in place the row becomes 1 + 250/500 = 1.5, which leaves 3.5 -
        // 1.5 = 2 for the second row.
        typeCell(g, 1, 4, S("1"));   // 1.5 left in A
        clickCell(g, 2, 1);
        g->setActiveCell(2, 7);
        ui::settle();
        g->dropDownPick(g->protocolDropDownId(), g->dropDownItems(g->protocolDropDownId()).indexOf(S("B")));
        click(w, "scmd確定");
    });
    EXPECT_EQ(shown, (QStringList{S("1131202|P01|令|3|250|3.500|A"), S("||||||")}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(splitOf(line), (QStringList{S("A 1131202 1/250=1.5"), S("B 1131202 2/0=2")}));

    // The sales window copies the split into its line and saves the document.
    DocumentModel edited = *LoadDocument(c(), SalesDocument(), number);
    edited.line(seq)->choices[S("扣庫存")] = line.value(S("扣庫存"));
    SaveDocument(c(), SalesDocument(), edited);
    const auto stock = [&](const char* w) {
        return c().scalar(S("SELECT 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = ?"), {S(w)}).toDouble();
    };
    // The first save had the whole 3.5 reams on A. After the second save A stands at -1.5 alone,
    // so the earlier movement must be taken back before the new split is posted; otherwise A would
    // carry both.
    EXPECT_DOUBLE_EQ(stock("A"), -1.5);
    EXPECT_DOUBLE_EQ(stock("B"), -2);
    // The sum still equals the line's quantity, so saving again replaces the rows of the old split
    // instead of adding to them, which would give 7.
    EXPECT_DOUBLE_EQ(c().scalar(S("SELECT SUM(數量) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}).toDouble(), 3.5);
    // Each row as the dialog showed it: its own 令 and 張, and the time it was first written or proposed.
    const auto logRows = [&] {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 倉別, 令, 張, 數量, 時間 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 倉別"), {number}))
            out << S("%1 %2/%3=%4 %5").arg(r.text(0).trimmed(), QString::number(r.number(1)), QString::number(r.number(2)),
                                           QString::number(r.number(3)), r.text(4).trimmed() == S("01:02:03") ? S("kept") : S("new"));
        return out;
    };
    // A's row existed before and keeps its planted time although its quantity went from 3.5 to
    // 1.5, while B's row was added by the dialog and has a time of its own.
    EXPECT_EQ(logRows(), (QStringList{S("A 1/250=1.5 kept"), S("B 2/0=2 new")}));
    // Saved again as read back, the rows stay as they are.
    const QStringList before = logRows();
    // The raw times are compared as well, because logRows shows B's time merely as "new" and would
    // not notice it being replaced by another one.
    const auto times = [&] {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 時間 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 倉別"), {number})) out << r.text(0);
        return out;
    };
    const auto timesBefore = times();
    SaveDocument(c(), SalesDocument(), *LoadDocument(c(), SalesDocument(), number));
    EXPECT_EQ(logRows(), before);
    EXPECT_EQ(times(), timesBefore);
    // A copy's rows are written at its save.
    const QString copy = CopySalesDocument(c(), *LoadDocument(c(), SalesDocument(), number), QString(), S("1131202"));
    // The original's A row still has the planted time, so a copy that took over the times would
    // show one match here. The count of 2 below makes sure the zero does not come from a copy
    // without rows.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? AND 時間 = '01:02:03'"), {copy}).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {copy}).toInt(), 2);

    // Opened again on the line as the sales window holds it: the split it carries.
    QStringList again;
    QVariantMap held = lineOf(3.5, number, seq);
    // The split now travels inside the line, as LoadDocument puts it in the choices, and the
    // dialog must show the same two rows from it.
    held[S("扣庫存")] = LoadDocument(c(), SalesDocument(), number)->line(seq)->choices.value(S("扣庫存"));
    runLine("frm紙品出庫明細", held, [&](QWidget* w) {
        again << row(gridIn(w), 1) << row(gridIn(w), 2);
        click(w, "scmd取消");
    });
    EXPECT_EQ(again, (QStringList{S("1131202|P01|令|1|250|1.500|A"), S("1131202|P01|令|2|0|2.000|B")}));
}

// A line counted in sheets splits its sheets: its stored row shows as it is and is saved again
// unchanged, a new row proposes the sheets left, and the sales save writes each row's 0 令 and its
// sheets, read back as they were given.
TEST_F(WarehouseSplit, ALineCountedInSheetsSplitsItsSheets)
{
    DocumentModel doc = st::sale("銷貨", {{"P03", 0, 750}});
    doc.line(1)->values[S("單位")] = S("張");
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    const int seq = int(c().scalar(S("SELECT 序 FROM 銷貨明細 WHERE 銷貨單號 = ?"), {number}).toLongLong());
    QVariantMap given = lineOf(750, number, seq);
    // Both paper code fields are changed together so that the line names P03 throughout.
    given[S("紙品代號")] = given[S("紙品代號1")] = S("P03");
    given[S("單位")] = S("張");
    QStringList shown;
    auto [same, unchanged] = runLine("frm紙品出庫明細", given, [&](QWidget* w) {
        shown << row(gridIn(w), 1);
        click(w, "scmd確定");
    });
    // For a line in 張 the quantity is the number of sheets itself: 0 令 and 750 張 count 750, with
    // no division by the ream.
    EXPECT_EQ(shown, QStringList{S("1131202|P03|張|0|750|750.000|A")});
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(S(" | ")).toStdString();
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(splitOf(same), QStringList{S("A 1131202 0/750=750")});

    shown.clear();
    auto [line, ok] = runLine("frm紙品出庫明細", given, [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        // Typing 500 over the stored 750 leaves 750 - 500 = 250 sheets, and the next row proposes
        // them as sheets with 0 令.
        typeCell(g, 1, 5, S("500"));
        shown << row(g, 1);
        clickCell(g, 2, 1);   // the 250 sheets left
        shown << row(g, 2);
        g->setActiveCell(2, 7);
        ui::settle();
        g->dropDownPick(g->protocolDropDownId(), g->dropDownItems(g->protocolDropDownId()).lastIndexOf(S("B")));
        click(w, "scmd確定");
    });
    EXPECT_EQ(shown, (QStringList{S("1131202|P03|張|0|500|500.000|A"), S("1131202|P03|張|0|250|250.000|A")}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(splitOf(line), (QStringList{S("A 1131202 0/500=500"), S("B 1131202 0/250=250")}));

    DocumentModel edited = *LoadDocument(c(), SalesDocument(), number);
    edited.line(seq)->choices[S("扣庫存")] = line.value(S("扣庫存"));
    SaveDocument(c(), SalesDocument(), edited);
    QStringList logged;
    // Read in the order of 序, the rows' place in the split, so the result can be compared with the
    // order shown in the dialog.
    for (const db::Row& r : c().query(S("SELECT 倉別, 令, 張, 數量 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 序"), {number}))
        logged << S("%1 %2/%3=%4").arg(r.text(0).trimmed(), QString::number(r.number(1)), QString::number(r.number(2)), QString::number(r.number(3)));
    EXPECT_EQ(logged, (QStringList{S("A 0/500=500"), S("B 0/250=250")}));
    given[S("扣庫存")] = LoadDocument(c(), SalesDocument(), number)->line(seq)->choices.value(S("扣庫存"));
    shown.clear();
    auto [again, saved] = runLine("frm紙品出庫明細", given, [&](QWidget* w) {
        shown << row(gridIn(w), 1) << row(gridIn(w), 2);
        click(w, "scmd確定");
    });
    EXPECT_EQ(shown, (QStringList{S("1131202|P03|張|0|500|500.000|A"), S("1131202|P03|張|0|250|250.000|B")}));
    EXPECT_TRUE(saved);
    // A split that went through save, load and the dialog again comes out equal to the one first
    // handed back, dates and sheets included.
    EXPECT_EQ(splitOf(again), splitOf(line));
}

TEST_F(WarehouseSplit, AStoredSplitReadsBackByWarehouseAfterItsFirstRowWasRewritten)
{
    DocumentModel doc = st::sale("銷貨", {{"P01", 3, 0}});
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    DocumentModel edited = *LoadDocument(c(), SalesDocument(), number);
    const int seq = edited.lines().front().number;
    // These rows give a quantity but no 令 or 張. They are read back below as 1/0 and 2/0, so the
    // two parts are worked out from the quantity when they are absent.
    edited.line(seq)->choices[S("扣庫存")] =
        QVariantList{QVariantMap{{S("倉別"), S("A")}, {S("數量"), 1.0}, {S("日期"), S("1131202")}},
                     QVariantMap{{S("倉別"), S("B")}, {S("數量"), 2.0}, {S("日期"), S("1131202")}}};
    SaveDocument(c(), SalesDocument(), edited);
    // The rows carry their place in the split; the first one rewritten (a column of an index) goes to the end
    // of the server's table and indexes.
    c().exec(S("UPDATE 銷貨扣庫存記錄 SET 日期 = '1131201' WHERE 銷貨單號 = ? AND 倉別 = 'A'"), {number});

    QStringList read;
    // The order is checked on three ways of reading: ReadSplitRows here, the choices filled by
    // LoadDocument, and the dialog reading the stored rows for itself. Column 6 of the result is
    // the warehouse.
    for (const db::Row& r : ReadSplitRows(c(), number, S("P01"), seq)) read << r.text(6).trimmed();
    EXPECT_EQ(read, (QStringList{S("A"), S("B")}));
    QVariantMap held = lineOf(3, number, seq);
    held[S("扣庫存")] = LoadDocument(c(), SalesDocument(), number)->line(seq)->choices.value(S("扣庫存"));
    EXPECT_EQ(splitOf(held), (QStringList{S("A 1131201 1/0=1"), S("B 1131202 2/0=2")}));
    QStringList shown;
    runLine("frm紙品出庫明細", lineOf(3, number, seq), [&](QWidget* w) {
        shown << row(gridIn(w), 1) << row(gridIn(w), 2);
        click(w, "scmd取消");
    });
    EXPECT_EQ(shown, (QStringList{S("1131201|P01|令|1|0|1.000|A"), S("1131202|P01|令|2|0|2.000|B")}));
}

// A split's rows are numbered 1 to n in the order the clerk gave them, and come back in that order.
TEST_F(WarehouseSplit, AStoredSplitComesBackInTheOrderItWasGiven)
{
    const QString number = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 3, 0}}));
    DocumentModel edited = *LoadDocument(c(), SalesDocument(), number);
    const int seq = edited.lines().front().number;
    // B is given before A on purpose, so that sorting by warehouse would give a different order
    // from the clerk's. The rows have no date and come back with 1131202.
    edited.line(seq)->choices[S("扣庫存")] =
        QVariantList{QVariantMap{{S("倉別"), S("B")}, {S("數量"), 2.0}, {S("令"), 2.0}, {S("張"), 0.0}},
                     QVariantMap{{S("倉別"), S("A")}, {S("數量"), 1.0}, {S("令"), 1.0}, {S("張"), 0.0}}};
    SaveDocument(c(), SalesDocument(), edited);
    QStringList stored;
    for (const db::Row& r : c().query(S("SELECT 倉別, 序 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 倉別"), {number}))
        stored << r.text(0).trimmed() + S("=") + QString::number(r.number(1));
    // The query sorts by warehouse, so A is listed first although its place is 2; B, given first,
    // has place 1.
    EXPECT_EQ(stored, (QStringList{S("A=2"), S("B=1")}));
    QStringList shown;
    runLine("frm紙品出庫明細", lineOf(3, number, seq), [&](QWidget* w) {
        shown << row(gridIn(w), 1) << row(gridIn(w), 2);
        click(w, "scmd取消");
    });
    EXPECT_EQ(shown, (QStringList{S("1131202|P01|令|2|0|2.000|B"), S("1131202|P01|令|1|0|1.000|A")}));
    QVariantMap held = lineOf(3, number, seq);
    held[S("扣庫存")] = LoadDocument(c(), SalesDocument(), number)->line(seq)->choices.value(S("扣庫存"));
    EXPECT_EQ(splitOf(held), (QStringList{S("B 1131202 2/0=2"), S("A 1131202 1/0=1")}));
}

TEST_F(WarehouseSplit, DeletingEveryRowHandsBackNoSplitSoTheLineStandsInTheDocumentsWarehouse)
{
    DocumentModel doc = st::sale("銷貨", {{"P01", 2, 0}});
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    // Starts as true, the opposite of what is expected, so the check below fails if the callback
    // never gets to read the button.
    bool deleteEnabledOnEmptyRow = true;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(2, number, 1), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        g->setActiveCell(2, 1);
        ui::settle();
        deleteEnabledOnEmptyRow = ui::find<QPushButton>(w, S("scmd刪除"))->isEnabled();
        g->setActiveCell(1, 4);
        ui::settle();
        click(w, "scmd刪除");
        // With no rows left 確定 is accepted although 0 does not add up to the line's 2 reams: the
        // comparison with 令數 does not hold back an empty split.
        EXPECT_EQ(g->lineCount(), 0);
        click(w, "scmd確定");
    });
    EXPECT_FALSE(deleteEnabledOnEmptyRow);
    ASSERT_TRUE(ok);
    // The key must be present with an empty list. That is a deliberate "no split", unlike the
    // failed load in the next test, where the key is absent.
    EXPECT_TRUE(line.contains(S("扣庫存")));
    EXPECT_TRUE(line.value(S("扣庫存")).toList().isEmpty());
}

// A stored split that could not be read is not handed back: 確定 stays off, so that the document's
// next save keeps the split it has.
TEST_F(WarehouseSplit, AStoredSplitThatFailedToLoadIsNotHandedBack)
{
    DocumentModel doc = st::sale("銷貨", {{"P01", 2, 0}});
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    // The table is renamed before the dialog opens so that reading the stored split fails. The
    // recorder is cleared afterwards, so the one message counted comes from opening the dialog.
    c().execScript(S("ALTER TABLE 銷貨扣庫存記錄 RENAME TO 銷貨扣庫存記錄_away"));
    rec.clear();
    bool okEnabled = true;
    int messages = 0;
    QString title;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(2, number, 1), [&](QWidget* w) {
        // The table is back before the button is looked at, so 確定 is off because of the failed
        // load and not because the table is still missing. Pressing it must have no effect, and 取消
        // then closes the dialog.
        c().execScript(S("ALTER TABLE 銷貨扣庫存記錄_away RENAME TO 銷貨扣庫存記錄"));
        messages = rec.count();
        title = rec.lastTitle();
        okEnabled = ui::find<QPushButton>(w, S("scmd確定"))->isEnabled();
        click(w, "scmd確定");
        click(w, "scmd取消");
    });
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(title, S("顯示資料錯誤"));
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(line.contains(S("扣庫存")));
}

TEST_F(WarehouseSplit, DatesAreCheckedAndPaddedAndQuantitiesAreWholeNumbers)
{
    QStringList rows;
    runLine("frm紙品出庫明細", lineOf(4), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        // A six-digit date gets a leading zero and becomes 0991123: year 099, month 11, day 23. Of
        // the refused ones, 0991332 has month 13 and day 32, and 09911 is too short; after each
        // the cell holds 0991123 again.
        typeCell(g, 1, 1, S("991123"));
        rows << g->textRC(1, 1);
        for (const char* refused : {"0991332", "09911"}) {
            rec.clear();
            typeCell(g, 1, 1, S(refused));
            rows << rec.lastText() + S(" ") + g->textRC(1, 1);
        }
        // The point is dropped, so 2.6 is taken as 26. With -250 sheets the row counts 26 -
        // 250/500 = 25.5, and its warehouse stays empty because the row was typed and not proposed
        // by a click.
        typeCell(g, 1, 4, S("2.6"));   // digits and "-" only
        typeCell(g, 1, 5, S("-250"));
        rows << row(g, 1);
        // Row 2 is still empty, so typing in row 3 is refused with a message and the cell stays
        // blank; rows have to be filled without gaps.
        typeCell(g, 3, 4, S("1"));   // below an empty row
        rows << rec.lastText() << g->textRC(3, 4);
        click(w, "scmd取消");
    });
    EXPECT_EQ(rows, (QStringList{S("0991123"), S("[出庫日期] 輸入錯誤! 0991123"), S("[出庫日期] 輸入錯誤! 0991123"), S("0991123|P01|令|26|-250|25.500|"),
                                 S("前一列資料尚未輸入!"), QString()}));
}

} // namespace

namespace {

// The warehouse column's list: the cell's warehouse first, then every warehouse in code order, the
// cell's own among them; the warehouse picked is the one handed back.
TEST_F(WarehouseSplit, TheWarehouseListOffersTheCellsTextThenEveryWarehouse)
{
    QStringList warehouses;
    for (const db::Row& r : c().query(S("SELECT 內容 FROM 片語資料 WHERE 類別 = '03-倉別' ORDER BY 代號"))) warehouses << r.text(0);
    // Both codes must exist, since indexOf would return -1 for a missing B and the pick below
    // would land on entry 0, the cell's own text.
    ASSERT_TRUE(warehouses.contains(S("A")) && warehouses.contains(S("B")));
    QStringList items, itemsEmpty;
    int selected = -2;
    auto [line, ok] = runLine("frm紙品出庫明細", lineOf(2), [&](QWidget* w) {
        SheetGrid* g = gridIn(w);
        clickCell(g, 1, 1);
        g->setActiveCell(1, 7);
        ui::settle();
        const int id = g->protocolDropDownId();
        items = g->dropDownItems(id);
        selected = g->dropDownSelected(id);
        // The cell's own text takes entry 0, so a warehouse's place in the list is its place in
        // the query result plus 1.
        g->dropDownPick(id, int(warehouses.indexOf(S("B"))) + 1);
        // Making the warehouse cell of an empty row active proposes nothing, unlike a click on its
        // date. Its list starts with an empty entry, and the row does not appear in the split
        // handed back.
        g->setActiveCell(2, 7);
        ui::settle();
        itemsEmpty = g->dropDownItems(g->protocolDropDownId());
        click(w, "scmd確定");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(items, QStringList{S("A")} + warehouses);
    // The entry marked as selected is A's place in the full list of warehouses, not the copy of
    // the cell's text at entry 0.
    EXPECT_EQ(selected, int(warehouses.lastIndexOf(S("A"))) + 1);
    EXPECT_EQ(itemsEmpty, QStringList{QString()} + warehouses);
    EXPECT_EQ(splitOf(line), QStringList{S("B 1131202 2/0=2")});
}

} // namespace

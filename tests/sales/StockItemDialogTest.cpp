// The stock item and consignment marks of a sales line.
#include "SalesDialogTestSupport.h"
#include "SalesTestSupport.h"
#include "sales/frm銷貨紙品扣庫存.h"
#include <QComboBox>
#include <QFrame>

using namespace sdt;

namespace {

// Each test opens the dialog through runLine on the values from lineOf and drives it inside the
// callback. What the callback sees goes into locals that are checked once the dialog has closed,
// against the values handed back and the flag saying whether anything was.
class StockItemDialog : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        st::prepare(c());
        // 正隆 is the brand lineOf gives its line, so the line's own brand is one of the choices.
        c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('01', '正隆'), ('02', '永豐')"));
    }
    QVariantMap lineOf(const QString& number = {}, int seq = 1, const QString& kind = S("銷貨"))
    {
        // Names ending in 1 describe the stock item, while 令 and 張 are the quantity sold. The
        // empty width and the padded 令重1 and 說明1 are deliberate: the tests check how the dialog
        // shows them and whether they come back trimmed.
        return {{S("紙品代號1"), S("P01")}, {S("紙品名稱1"), S("道林紙")}, {S("廠牌1"), S("正隆")}, {S("基重1"), S("80")},
                {S("長1"), S("31")},        {S("寬1"), S("")},           {S("令重1"), S(" 20 ")}, {S("單位1"), S("令")},
                {S("說明1"), S(" 備 ")},    {S("令"), 3},                {S("張"), 250},          {S("銷貨單號"), number},
                {S("銷貨序"), seq},         {S("單別"), kind},           {S("客戶代號"), S("C01")}};
    }
    static QString combo(QWidget* w, const char* name) { return ui::find<QComboBox>(w, S(name))->currentText(); }
};

TEST_F(StockItemDialog, AnotherProductChosenComesBackAsTheLinesStockItem)
{
    QString shownWidth;
    auto [line, ok] = runLine("frm銷貨紙品扣庫存", lineOf(), [&](QWidget* w) {
        shownWidth = edit(w, "txt寬")->text();
        // Exactly the two brands inserted in SetUp, so an extra blank entry would fail here.
        EXPECT_EQ(ui::find<QComboBox>(w, S("cbo廠牌"))->count(), 2);
        // Set up before the click, because the click returns only after the lookup it opens has
        // been answered.
        ui::whenModal([](QWidget* lookup) {
            ui::settle();
            chooseCode(lookup, S("P02"));
        });
        edit(w, "txt紙品代號")->setText(S("P02"));
        click(w, "scmd紙品代號");
        edit(w, "txt說明")->setText(S(" 改用銅版 "));
        click(w, "scmd確定");
    });
    EXPECT_EQ(shownWidth, S("0")) << "an empty number shows 0";
    ASSERT_TRUE(ok);
    EXPECT_EQ(line.value(S("紙品代號1")).toString(), S("P02"));
    EXPECT_EQ(line.value(S("紙品名稱1")).toString(), S("銅版紙"));
    EXPECT_EQ(line.value(S("單位1")).toString(), S("令")) << "a pound-priced product is kept in reams";
    EXPECT_EQ(line.value(S("令重1")).toDouble(), 20.0);
    EXPECT_EQ(line.value(S("說明1")).toString(), S("改用銅版"));
    // Neither consignment button was pressed, so the result must not carry the key at all.
    EXPECT_FALSE(line.contains(kConsignInChoice));
}

TEST_F(StockItemDialog, LeavingAfterALookupKeepsTheLinesItem)
{
    auto [line, ok] = runLine("frm銷貨紙品扣庫存", lineOf(), [&](QWidget* w) {
        ui::whenModal([](QWidget* lookup) {
            ui::settle();
            chooseCode(lookup, S("P03"));
        });
        // Emptied first, so the P03 read below can only have come from the lookup.
        edit(w, "txt紙品代號")->clear();
        click(w, "scmd紙品代號");
        EXPECT_EQ(edit(w, "txt紙品代號")->text(), S("P03"));
        click(w, "scmd取消");
    });
    // With no mark made, leaving reports no result, and the product already shown in the dialog is
    // dropped.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(line.isEmpty());
}

TEST_F(StockItemDialog, AStoredLinesItemIsReadOnlyAndEachConsignmentDirectionIsMarkedOnce)
{
    DocumentModel doc = st::sale("銷貨", {{"P01", 3, 250}});
    const QString number = SaveDocument(c(), SalesDocument(), doc);
    c().exec(S("INSERT INTO 寄庫出庫資料 (單號, 日期, 客戶代號, 紙品代號, 令, 張, 銷貨單號, 銷貨序) "
               "VALUES ('11312010001', '1131201', 'C01', 'P01', '1', '0', ?, 1)"),
             {number});
    QStringList messages;
    // Each flag starts at the opposite of what is expected, so a callback that never ran fails the
    // checks.
    bool codeReadOnly = false, lookupEnabled = true, inMarked = true, outMarked = false, inMarkedAfter = false;
    auto [line, ok] = runLine("frm銷貨紙品扣庫存", lineOf(number, 1), [&](QWidget* w) {
        codeReadOnly = edit(w, "txt紙品代號")->isReadOnly();
        lookupEnabled = ui::find<QPushButton>(w, S("scmd紙品代號"))->isEnabled();
        inMarked = ui::find<QFrame>(w, S("lne寄庫入庫"))->isVisible();
        outMarked = ui::find<QFrame>(w, S("lne寄庫出庫"))->isVisible();
        click(w, "scmd寄庫出庫");   // stored already
        click(w, "scmd寄庫入庫");
        inMarkedAfter = ui::find<QFrame>(w, S("lne寄庫入庫"))->isVisible();
        click(w, "scmd寄庫入庫");   // once only
        messages = rec.texts();
        click(w, "scmd取消");
    });
    EXPECT_TRUE(codeReadOnly);
    EXPECT_FALSE(lookupEnabled);
    EXPECT_FALSE(inMarked);
    EXPECT_TRUE(outMarked);
    EXPECT_TRUE(inMarkedAfter);
    // One message per click, in click order: the stored withdrawal is refused, the first deposit
    // is accepted, the second is refused.
    EXPECT_EQ(messages, (QStringList{S("已做過寄庫出庫動作!"), S("寄庫入庫將於銷貨單儲存時過帳!"), S("已做過寄庫入庫動作!")}));
    ASSERT_TRUE(ok) << "離開 after a mark hands the mark back";
    EXPECT_TRUE(line.value(kConsignInChoice).toBool());
    // A refused click leaves no choice behind; only the deposit accepted in this dialog is handed
    // back.
    EXPECT_FALSE(line.contains(kConsignOutChoice));
    EXPECT_EQ(line.value(S("紙品代號1")).toString(), S("P01"));
    EXPECT_EQ(line.value(S("說明1")).toString(), S(" 備 ")) << "the stock item as the line has it";
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 寄庫入庫資料")).toInt(), 0) << "the dialog stores nothing";
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 寄庫客戶庫存明細")).toInt(), 0);
}

// Esc closes nothing; the close box leaves as 離開 does, the mark made kept.
TEST_F(StockItemDialog, EscKeepsTheDialogOpenAndTheCloseBoxKeepsAMarkMade)
{
    bool openAfterEsc = false;
    QString typed;
    auto [line, ok] = runLine("frm銷貨紙品扣庫存", lineOf(), [&](QWidget* w) {
        QLineEdit* note = edit(w, "txt說明");
        ui::retype(note, S("xy"));
        ui::key(note, Qt::Key_Escape);
        // Pending events run first, so a close triggered by Esc would show in the visibility read
        // next.
        ui::settle();
        openAfterEsc = w->isVisible();
        typed = note->text();
        click(w, "scmd寄庫入庫");
        w->close();
    });
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(typed, S("xy"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(line.value(kConsignInChoice).toBool());
    EXPECT_EQ(line.value(S("紙品代號1")).toString(), S("P01")) << "the stock item as the line has it";
}

TEST_F(StockItemDialog, TheDocumentsOwnConsignmentKindCountsAsDone)
{
    QStringList messages;
    // The number is empty, so no stored record can explain the refusal; it comes from the 單別 寄入
    // alone.
    runLine("frm銷貨紙品扣庫存", lineOf({}, 1, S("寄入")), [&](QWidget* w) {
        click(w, "scmd寄庫入庫");
        messages = rec.texts();
        click(w, "scmd取消");
    });
    EXPECT_EQ(messages, QStringList{S("已做過寄庫入庫動作!")});
}

} // namespace

// The cash payment and cash receipt windows: one window in two kinds over their own tables, with
// the cash line added when a voucher prints, and the listings by number and by date.
#include "AccountingFixture.h"
#include "ReportCapture.h"
#include "accounting/VoucherForm.h"
#include "accounting/VoucherPrint.h"
#include "accounting/rpt現金支出明細表.h"
#include "common/FormInput.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>

namespace {

using namespace at;

class CashWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        seedChart(c());
    }
    SheetGrid* grid() { return child<SheetGrid>(S("fml明細")); }
    QString saveCash(CashVoucherKind kind, const QString& date, std::vector<std::pair<const char*, double>> lines)
    {
        DocumentModel d;
        d.header[S("異動日期")] = date;
        for (const auto& [account, amount] : lines) {
            DocumentValues v = cashLine(S(account), amount, S("說明"));
            v[S("科目名稱")] = c().scalar(S("SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = ?"), {S(account)});
            d.addLine(v);
        }
        totalUp(d);
        return SaveDocument(c(), CashVoucherType(kind), d);
    }
};

TEST_F(CashWindowTest, ASavedPaymentLeavesTheWindowReadyForTheNext)
{
    open("frm現金支出傳票");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("6105"));
    EXPECT_EQ(grid()->textRC(1, 2), S("文具用品"));
    EXPECT_EQ(grid()->textRC(1, 4), S("61"));   // the hidden class code
    EXPECT_EQ(grid()->textRC(1, 5), S("營業費用"));
    EXPECT_EQ(grid()->activeCol(), 3);
    typeCell(grid(), 1, 3, S("0012"));
    EXPECT_EQ(grid()->textRC(1, 3), S("12"));
    typeCell(grid(), 2, 1, S("5201"));
    typeCell(grid(), 2, 3, S("-2"));
    EXPECT_EQ(edit("txt合計")->text(), S("10"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt傳票單號")->text(), QString());
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 現金支出資料 WHERE 傳票單號 = '11312050001'")).toDouble(), 10);
    EXPECT_EQ(c().scalar(S("SELECT 分類代號 FROM 現金支出明細 WHERE 序 = 1")).toString(), S("61"));
    EXPECT_EQ(count("現金收入資料"), 0);
}

// Below an empty row every key is dropped; a character, Backspace and Enter each with the message,
// a move without a word. The three voucher windows alike.
TEST_F(CashWindowTest, EveryKeyBelowAnEmptyRowIsDroppedAndACharacterSaysWhy)
{
    for (const char* window : {"frm現金支出傳票", "frm現金收入傳票", "frm傳票輸入作業"}) {
        SCOPED_TRACE(window);
        open(window);
        key(Qt::Key_F1);
        grid()->setFocus();
        grid()->setActiveCell(3, 1);
        for (Qt::Key k : {Qt::Key_1, Qt::Key_A, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter}) {
            rec.clear();
            QTest::keyClick(grid(), k);
            ui::settle();
            ASSERT_EQ(rec.count(), 1) << k;
            EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
            EXPECT_EQ(rec.lastTitle(), S("警告"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        }
        rec.clear();
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_F9, Qt::Key_Delete}) QTest::keyClick(grid(), k);
        ui::settle();
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->activeRow(), 3);
        EXPECT_EQ(grid()->activeCol(), 1);
        EXPECT_EQ(grid()->textRC(3, 1), QString());
        EXPECT_EQ(grid()->lineCount(), 0);
        delete form.data();
        ui::settle();
    }
}

// A key typed into a filled description goes on after its text, also a key that is the whole text;
// an amount is typed afresh. A double click edits a description as it stands. The three voucher
// windows alike.
TEST_F(CashWindowTest, TypingIntoAFilledDescriptionGoesOnAfterItsText)
{
    const struct {
        const char* window;
        std::vector<int> descriptions;
    } windows[] = {{"frm現金支出傳票", {6}}, {"frm現金收入傳票", {6}}, {"frm傳票輸入作業", {5, 10}}};
    const struct {
        int row;
        const char* held;
        const char* typed;
        const char* cell;
    } cases[] = {{1, "AB", "C", "ABC"}, {2, "5", "5", "55"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        open(w.window);
        key(Qt::Key_F1);
        typeCell(grid(), 1, 1, S("6105"));
        typeCell(grid(), 1, 3, S("12"));
        rec.clear();
        for (int col : w.descriptions)
            for (const auto& k : cases) {
                SCOPED_TRACE(std::to_string(col) + " " + k.held + " " + k.typed);
                typeCell(grid(), k.row, col, S(k.held));
                typeCell(grid(), k.row, col, S(k.typed));
                EXPECT_EQ(grid()->textRC(k.row, col), S(k.cell));
            }
        typeCell(grid(), 1, 3, S("7"));
        EXPECT_EQ(grid()->textRC(1, 3), S("7"));
        ui::doubleClickCell(grid(), grid()->model()->index(0, w.descriptions.front() - 1));
        ASSERT_NE(grid()->editor(), nullptr);
        EXPECT_EQ(grid()->editor()->text(), S("ABC"));
        grid()->cancelEdit();
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        delete form.data();
        ui::settle();
    }
}

// Each column of a cash line as its keys have it: Delete empties only the amount and the
// description, the lookup button serves only the code and the description, a letter starts an
// edit only in the code and the description, and F9 in the amount opens nothing. Both cash
// windows alike.
TEST_F(CashWindowTest, EachColumnOfALineTakesTheKeysItsColumnHas)
{
    const struct Column {
        int col;
        bool deleteClears, lookupButton, typed;
    } columns[] = {{1, false, true, true}, {2, false, false, false}, {3, true, false, false}, {5, false, false, false}, {6, true, true, true}};
    for (const char* window : {"frm現金支出傳票", "frm現金收入傳票"}) {
        SCOPED_TRACE(window);
        open(window);
        key(Qt::Key_F1);
        auto* lookupButton = ui::find<QPushButton>(form, S("scmd輔助"));
        typeCell(grid(), 1, 1, S("6105"));
        typeCell(grid(), 1, 3, S("12"));
        typeCell(grid(), 1, 6, S("memo"));
        const QStringList filled = {S("6105"), S("文具用品"), S("12"), S("61"), S("營業費用"), S("memo")};
        const auto line1 = [&] {
            QStringList cells;
            for (int c = 1; c <= 6; ++c) cells << grid()->textRC(1, c);
            return cells;
        };
        ASSERT_EQ(line1(), filled);
        rec.clear();
        for (const Column& k : columns) {
            SCOPED_TRACE(k.col);
            grid()->setActiveCell(1, k.col);
            ui::settle();
            EXPECT_EQ(lookupButton->isEnabled(), k.lookupButton);
            if (k.col == 3) {
                QTest::keyClick(grid(), Qt::Key_F9);
                ui::settle();
            }
            QTest::keyClicks(grid(), S("x"));
            ui::settle();
            EXPECT_EQ(grid()->isEditing(), k.typed);
            if (grid()->isEditing()) grid()->cancelEdit();
            EXPECT_EQ(line1(), filled);
            QTest::keyClick(grid(), Qt::Key_Delete);
            ui::settle();
            QStringList expected = filled;
            if (k.deleteClears) expected[k.col - 1].clear();
            EXPECT_EQ(line1(), expected);
            EXPECT_EQ(grid()->lineCount(), 1);
            EXPECT_EQ(edit("txt合計")->text(), k.col == 3 ? S("0") : S("12"));
            if (k.deleteClears) {
                typeCell(grid(), 1, k.col, filled[k.col - 1]);
                ASSERT_EQ(line1(), filled);
            }
        }
        EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
        delete form.data();
        ui::settle();
    }
}

// A receipt line as its cells take it: a code in lower case found in the chart without the lookup,
// an unknown code's lookup closed without a choice cancelling the entry, a code over ten bytes cut
// with its message and looked up nowhere, an amount of digits and "-" only, F9 only in the code and
// the description, a summary replacing the description, and the only line deleted.
TEST_F(CashWindowTest, AReceiptLineTakesWhatEachOfItsCellsTakes)
{
    addAccount(c(), S("A101"), S("暫收款"), S("21"), S("流動負債"), S("貸方"));
    addSummary(c(), S("00001"), S("收回貨款"));
    open("frm現金收入傳票");
    key(Qt::Key_F1);
    auto* remove = child<QPushButton>(S("scmd刪除"));
    bool opened = false;
    test::closeNextLookup(opened);
    typeCell(grid(), 1, 1, S("a101"));
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ((QStringList{grid()->textRC(1, 1), grid()->textRC(1, 2), grid()->textRC(1, 4), grid()->textRC(1, 5)}),
              (QStringList{S("A101"), S("暫收款"), S("21"), S("流動負債")}));
    EXPECT_EQ(grid()->activeCol(), 3);
    EXPECT_EQ(grid()->lineCount(), 1);

    // The amount takes digits and "-" only; 0012 is 12, and the cursor goes on to 分類.
    grid()->setActiveCell(1, 3);
    for (const char* refused : {"x", ".", "+", " "}) {
        QTest::keyClicks(grid(), S(refused));
        EXPECT_FALSE(grid()->isEditing()) << refused;
    }
    typeCell(grid(), 1, 3, S("0012"));
    EXPECT_EQ(grid()->textRC(1, 3), S("12"));
    EXPECT_EQ(grid()->activeCol(), 5);

    // F9 and the lookup button serve neither the name, the amount nor the class.
    for (int col : {2, 3, 5}) {
        SCOPED_TRACE(col);
        grid()->setActiveCell(1, col);
        ui::settle();
        EXPECT_FALSE(child<QPushButton>(S("scmd輔助"))->isEnabled());
        test::closeNextLookup(opened);
        QTest::keyClick(grid(), Qt::Key_F9);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_FALSE(opened);
    }

    // An unknown code opens the lookup on it; closed without a choice, the entry is cancelled.
    QString searched;
    chooseInLookup({}, &searched);
    typeCell(grid(), 2, 1, S("99"));
    EXPECT_EQ(searched, S("99"));
    grid()->cancelEdit();
    EXPECT_EQ(grid()->textRC(2, 1), QString());
    EXPECT_EQ(grid()->lineCount(), 1);

    // A summary chosen replaces the description typed.
    typeCell(grid(), 1, 6, S("memo"));
    ui::whenModal([](QWidget* w) {
        ui::settle();
        QTest::keyClick(dynamic_cast<LookupWindow*>(w)->grid(), Qt::Key_Return);
    });
    grid()->setActiveCell(1, 6);
    QTest::keyClick(grid(), Qt::Key_F9);
    ui::settle();
    EXPECT_EQ(grid()->textRC(1, 6), S("收回貨款"));

    // The only line deleted: no line is left and the delete button goes off.
    grid()->setActiveCell(1, 1);
    ui::settle();
    ASSERT_TRUE(remove->isEnabled());
    ui::click(remove);
    ui::settle();
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(grid()->textRC(1, 1), QString());

    // Six Chinese characters are twelve bytes: cut to five, with the message, and no account read.
    rec.clear();
    grid()->setActiveCell(1, 1);
    grid()->beginEdit();
    grid()->editor()->setText(S("一二三四五六"));
    test::closeNextLookup(opened);
    grid()->endEdit();
    ui::settle();
    ui::dropPendingModals();
    EXPECT_FALSE(opened);
    EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入10個字元!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    if (grid()->isEditing()) grid()->cancelEdit();
    EXPECT_EQ(grid()->textRC(1, 1), S("一二三四五"));
    EXPECT_EQ(grid()->textRC(1, 2), QString());
}

// F9 or the lookup button on a code being typed looks up the typed code; the account chosen fills
// the line and the cursor goes on to its amount, and leaving the cell starts no second lookup. The
// three voucher windows alike, on either side of a transfer line.
TEST_F(CashWindowTest, TheLookupOfACodeBeingTypedSearchesTheTypedCodeOnce)
{
    const struct {
        const char* window;
        int code;
    } cases[] = {{"frm現金支出傳票", 1}, {"frm現金收入傳票", 1}, {"frm傳票輸入作業", 1}, {"frm傳票輸入作業", 6}};
    for (const auto& k : cases)
        for (bool button : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 column %2 %3").arg(S(k.window)).arg(k.code).arg(button ? S("button") : S("F9")).toStdString());
            open(k.window);
            key(Qt::Key_F1);
            grid()->setFocus(Qt::MouseFocusReason);
            grid()->setActiveCell(1, k.code);
            for (QChar ch : S("61")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            ui::settle();
            ASSERT_TRUE(grid()->isEditing());
            QSet<QWidget*> shown;
            QString searched = S("-");
            ui::whenModal([&](QWidget* w) {
                shown << w;
                searched = test::lookupKey(w);
                ui::settle();
                ResultGrid* list = dynamic_cast<LookupWindow*>(w)->grid();
                for (int r = 1; r <= list->dataRows(); ++r)
                    if (list->textMatrix(r, 0) == S("6105")) list->setRow(r);
                dynamic_cast<LookupWindow*>(w)->TakeLookupRow();
            });
            ui::whenModal([&](QWidget* w) {
                shown << w;
                QTest::keyClick(w, Qt::Key_Escape);
            }, 1000);
            if (button) ui::click(child<QPushButton>(S("scmd輔助")));
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            ui::settle();
            EXPECT_EQ(grid()->activeCol(), k.code + 2);
            QTest::keyClick(grid(), Qt::Key_Tab);
            ui::settle();
            ui::dropPendingModals();
            EXPECT_EQ(shown.size(), 1);
            EXPECT_EQ(searched, S("61"));
            EXPECT_EQ(grid()->textRC(1, k.code), S("6105"));
            EXPECT_EQ(grid()->textRC(1, k.code + 1), S("文具用品"));
            EXPECT_EQ(grid()->lineCount(), 1);
            delete form.data();
            ui::settle();
        }
}

// F9 or 輔助 on a description being typed opens the summary lookup once: a phrase chosen replaces the
// typing, so that leaving the cell keeps the phrase; Esc in the lookup leaves the typing going on.
TEST_F(CashWindowTest, ASummaryChosenForADescriptionBeingTypedReplacesTheTyping)
{
    addSummary(c(), S("00001"), S("收回貨款"));
    const struct {
        const char* window;
        int text;
    } cases[] = {{"frm現金支出傳票", 6}, {"frm現金收入傳票", 6}, {"frm傳票輸入作業", 5}, {"frm傳票輸入作業", 10}};
    for (const auto& k : cases)
        for (bool button : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 column %2 %3").arg(S(k.window)).arg(k.text).arg(button ? S("button") : S("F9")).toStdString());
            open(k.window);
            key(Qt::Key_F1);
            typeCell(grid(), 1, 1, S("6105"));
            for (bool choose : {false, true}) {
                QApplication::setActiveWindow(form);
                grid()->setFocus(Qt::MouseFocusReason);
                grid()->setActiveCell(1, k.text);
                for (QChar ch : S("ab")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                ui::settle();
                ASSERT_TRUE(grid()->isEditing());
                QSet<QWidget*> shown;
                for (int i = 0; i < 2; ++i)
                    ui::whenModal([&, choose](QWidget* w) {
                        shown << w;
                        ui::settle();
                        if (choose) QTest::keyClick(dynamic_cast<LookupWindow*>(w)->grid(), Qt::Key_Return);
                        else QTest::keyClick(w, Qt::Key_Escape);
                    }, i == 0 ? 30000 : 500);
                if (button) ui::click(child<QPushButton>(S("scmd輔助")));
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
                ui::settle();
                ui::dropPendingModals();
                EXPECT_EQ(shown.size(), 1);
                if (!choose) {
                    ASSERT_TRUE(grid()->isEditing());
                    EXPECT_EQ(grid()->editor()->text(), S("ab"));
                    grid()->cancelEdit();
                    continue;
                }
                // The cash windows leave the cursor on the phrase, still open for typing on after it.
                if (grid()->isEditing()) EXPECT_EQ(grid()->editor()->text(), S("收回貨款"));
                QApplication::setActiveWindow(form);
                QTest::keyClick(grid()->isEditing() ? static_cast<QWidget*>(grid()->editor()) : grid(), Qt::Key_Tab);
                ui::settle();
                EXPECT_EQ(grid()->textRC(1, k.text), S("收回貨款"));
            }
            delete form.data();
            ui::settle();
        }
}

// A remark of 26 Chinese characters keeps 25 with its message, in either cash window.
TEST_F(CashWindowTest, ALongRemarkKeepsItsFirstFiftyBytes)
{
    for (const char* window : {"frm現金支出傳票", "frm現金收入傳票"}) {
        SCOPED_TRACE(window);
        open(window);
        key(Qt::Key_F1);
        typeCell(grid(), 1, 1, S("6105"));
        grid()->setActiveCell(1, 6);
        ui::settle();
        rec.clear();
        grid()->beginEdit();
        grid()->editor()->setText(QString(26, QChar(0x7D19)));
        grid()->endEdit();
        ui::settle();
        EXPECT_EQ(grid()->textRC(1, 6), QString(25, QChar(0x7D19)));
        EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入50個字元!")});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        delete form.data();
        ui::settle();
    }
}

TEST_F(CashWindowTest, RefusalsDifferFromTheTransferWindowsWhereTheyShould)
{
    open("frm現金收入傳票");
    struct Case {
        const char* what;
        std::function<void()> type;
        const char* text;
        const char* title;
        int row = 0, col = 0;   // a line's refusal: the cell the cursor goes to
    };
    const Case cases[] = {
        // A line with only a description is no cash line.
        {"description only", [&] { typeCell(grid(), 1, 6, S("memo")); }, "金額不可為零!", "警告", 1, 3},
        {"amount without account", [&] { typeCell(grid(), 1, 3, S("5")); }, "科目不可為空白!", "警告", 1, 1},
        {"no such day", [&] { ui::retype(edit("txt日期"), S("1130230")); }, "「日期」輸入錯誤!", "錯誤"},
        // An amount kept as typed because it is no number counts 0, in the total too.
        {"an amount that is no number",
         [&] {
             typeCell(grid(), 1, 1, S("6105"));
             typeCell(grid(), 1, 3, S("1-2"));
             EXPECT_EQ(edit("txt合計")->text(), S("0"));
         },
         "金額不可為零!", "警告", 1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        key(Qt::Key_F1);
        k.type();
        const QString before = dump();
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.text));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);   // input to correct, not a failure
        EXPECT_EQ(dump(), before);
        if (k.row) {
            EXPECT_EQ(QApplication::focusWidget(), grid());
            EXPECT_EQ(std::pair(grid()->activeRow(), grid()->activeCol()), std::pair(k.row, k.col));
        }
    }
}

TEST_F(CashWindowTest, RemovingEveryLineSavesATotalOfZero)
{
    const QString number = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 40}});
    open("frm現金支出傳票");
    ASSERT_EQ(edit("txt傳票單號")->text(), number);
    grid()->setActiveCell(1, 1);
    ui::click(child<QPushButton>(S("scmd刪除")));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(edit("txt合計")->text(), S("0"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 現金支出資料")).toDouble(), 0);
    EXPECT_EQ(count("現金支出明細"), 0);
}

// A stored voucher shows the total of its lines, or, without lines (a voucher brought over from
// elsewhere), the total it was stored with.
TEST_F(CashWindowTest, AStoredVoucherShowsTheTotalOfItsLinesOrTheOneItWasStoredWith)
{
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期, 合計) VALUES ('11312010001', '1131201', 500)"));
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期, 合計) VALUES ('11312010002', '1131201', 700)"));
    c().exec(S("INSERT INTO 現金支出明細 (傳票單號, 序, 會計科目, 科目名稱, 金額) VALUES ('11312010002', 1, '6105', '文具用品', 300)"));
    open("frm現金支出傳票");
    const struct {
        const char* tool;
        const char* number;
        const char* total;
    } cases[] = {{"last", "11312010002", "300"}, {"first", "11312010001", "500"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        ui::click(tool(k.tool));
        ASSERT_EQ(edit("txt傳票單號")->text(), S(k.number));
        EXPECT_EQ(edit("txt合計")->text(), S(k.total));
    }
}

// The total is the lines' amounts as they add up in decimals: 28 lines of 3.30 are 92.4, shown and
// saved, not the 92.3999999999999 their binary sum leaves.
TEST_F(CashWindowTest, TheTotalIsTheAmountsAddedUpInDecimals)
{
    const QString number = saveCash(CashVoucherKind::Payment, S("1131205"), std::vector<std::pair<const char*, double>>(28, {"6105", 3.3}));
    open("frm現金支出傳票");
    ASSERT_EQ(edit("txt傳票單號")->text(), number);
    EXPECT_EQ(edit("txt合計")->text(), S("92.4"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 現金支出資料 WHERE 傳票單號 = ?"), {number}).toDouble(), 92.4);
}

// A total longer than the eleven characters the box takes is shown and saved whole, in both kinds:
// 199999999.99 stays so, not 199999999.9; 10 lines of 9999999999 are 99999999990 and one more
// 109999999989, not a tenth of it.
TEST_F(CashWindowTest, ATotalLongerThanItsBoxIsShownAndSavedWhole)
{
    const struct {
        CashVoucherKind kind;
        const char* window;
        const char* table;
        std::vector<std::pair<const char*, double>> lines;
        const char* total;
    } cases[] = {
        {CashVoucherKind::Payment, "frm現金支出傳票", "現金支出資料", {{"6105", 99999999.99}, {"6105", 99999999.99}, {"6105", 0.01}}, "199999999.99"},
        {CashVoucherKind::Receipt, "frm現金收入傳票", "現金收入資料", std::vector<std::pair<const char*, double>>(11, {"4101", 9999999999}), "109999999989"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        const QString number = saveCash(k.kind, S("1131205"), k.lines);
        open(k.window);
        ASSERT_EQ(edit("txt傳票單號")->text(), number);
        EXPECT_EQ(edit("txt合計")->text(), S(k.total));
        rec.clear();
        key(Qt::Key_F8);
        ASSERT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join('|').toStdString();
        EXPECT_EQ(c().scalar(S("SELECT 合計 FROM %1 WHERE 傳票單號 = ?").arg(S(k.table)), {number}).toString(),
                  QString::number(S(k.total).toDouble(), 'g', 15));
        delete form.data();
        ui::settle();
    }
}

TEST_F(CashWindowTest, ARenumberedPaymentMovesToTheFirstVoucher)
{
    saveCash(CashVoucherKind::Payment, S("1131201"), {{"6105", 1}});
    const QString b = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 2}});
    open("frm現金支出傳票");
    ui::click(edit("txt傳票單號"));
    EXPECT_EQ(rec.lastText(), S("確定修改傳票單號?"));
    // An emptied number is refused where the clerk stands; nothing is written.
    ui::retype(edit("txt傳票單號"), QString());
    ui::focus(edit("txt日期"));
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("「傳票單號」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 現金支出明細 WHERE 傳票單號 = ?"), {b}).toInt(), 1);
    ui::retype(edit("txt傳票單號"), S("11312010001"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("傳票單號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    ui::retype(edit("txt傳票單號"), S("11311300001"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt傳票單號")->text(), S("11311300001"));   // the first in number order
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 現金支出明細 WHERE 傳票單號 = ?"), {b}).toInt(), 0);
}

// A copy is taken in 修改 mode and is refused like an update when the number box was emptied,
// after the copy dialog was answered; nothing is written.
TEST_F(CashWindowTest, ACopyFromAnEmptiedNumberBoxIsRefusedAsAnUpdateIs)
{
    saveCash(CashVoucherKind::Payment, S("1131201"), {{"6105", 1}});
    open("frm現金支出傳票");
    ui::click(edit("txt傳票單號"));
    ASSERT_EQ(rec.lastText(), S("確定修改傳票單號?"));
    ui::retype(edit("txt傳票單號"), QString());
    bool asked = false;
    ui::whenModal([&asked](QWidget* d) {
        ui::settle();
        asked = true;
        ui::find<QLineEdit>(d, S("txt單號"))->setText(S("11312090001"));
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
    });
    rec.clear();
    ui::click(child<QToolBar>(S("Toolbar2"))->findChild<QWidget*>(S("複製")));
    ui::settle();
    EXPECT_TRUE(asked);
    ASSERT_EQ(rec.count(), 1) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastText(), S("「傳票單號」欄位不可為空白!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 現金支出資料")).toInt(), 1);
}

// A copy of an approved voucher, in either window, is a new unapproved voucher of that window's
// tables under the dialog's number and date, with the lines as the grid shows them; the voucher
// copied from stays as stored.
TEST_F(CashWindowTest, ACopyOfAnApprovedVoucherIsStoredUnapprovedWithTheLinesShown)
{
    const struct {
        const char* window;
        CashVoucherKind kind;
        const char *header, *lines, *other;
    } windows[] = {{"frm現金支出傳票", CashVoucherKind::Payment, "現金支出資料", "現金支出明細", "現金收入資料"},
                   {"frm現金收入傳票", CashVoucherKind::Receipt, "現金收入資料", "現金收入明細", "現金支出資料"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const QString source = saveCash(w.kind, S("1131201"), {{"6105", 5}, {"5201", 7}});
        c().exec(S("UPDATE %1 SET 審單 = 'V' WHERE 傳票單號 = ?").arg(S(w.header)), {source});
        const int others = count(w.other);
        open(w.window);
        ASSERT_EQ(edit("txt傳票單號")->text(), source);
        typeCell(grid(), 2, 3, S("9"));   // not saved: the copy takes it, the source keeps 7
        QString proposed;
        ui::whenModal([&](QWidget* d) {
            ui::settle();
            proposed = ui::find<QLineEdit>(d, S("txt單號"))->text();
            ui::find<QLineEdit>(d, S("txt日期"))->setText(S("1131210"));
            ui::click(ui::find<QPushButton>(d, S("scmd複製")));
        });
        rec.clear();
        ui::click(child<QToolBar>(S("Toolbar2"))->findChild<QWidget*>(S("複製")));
        ui::settle();
        EXPECT_EQ(rec.texts(), QStringList{S("資料複製完畢!")});
        ASSERT_FALSE(proposed.isEmpty());
        EXPECT_EQ(edit("txt傳票單號")->text(), proposed);
        const db::Rows copy = c().query(S("SELECT 異動日期, COALESCE(審單, ''), 合計 FROM %1 WHERE 傳票單號 = ?").arg(S(w.header)), {proposed});
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_EQ(copy[0].text(0), S("1131210"));
        EXPECT_EQ(copy[0].text(1), QString());
        EXPECT_EQ(copy[0].number(2), 14);
        EXPECT_EQ(c().scalar(S("SELECT SUM(金額) FROM %1 WHERE 傳票單號 = ?").arg(S(w.lines)), {proposed}).toDouble(), 14);
        EXPECT_EQ(c().scalar(S("SELECT 審單 FROM %1 WHERE 傳票單號 = ?").arg(S(w.header)), {source}).toString(), S("V"));
        EXPECT_EQ(c().scalar(S("SELECT SUM(金額) FROM %1 WHERE 傳票單號 = ?").arg(S(w.lines)), {source}).toDouble(), 12);
        EXPECT_EQ(count(w.other), others);
        delete form.data();
        ui::settle();
    }
}

// A copy under a number another voucher holds is refused as an update; the window stays on the
// voucher copied from.
TEST_F(CashWindowTest, ACopyUnderATakenNumberIsRefusedAndStaysOnTheSource)
{
    const QString a = saveCash(CashVoucherKind::Payment, S("1131201"), {{"6105", 1}});
    const QString b = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 2}});
    open("frm現金支出傳票");
    ASSERT_EQ(edit("txt傳票單號")->text(), b);
    const QString before = dump();
    ui::whenModal([&](QWidget* d) {
        ui::settle();
        ui::find<QLineEdit>(d, S("txt單號"))->setText(a);
        ui::click(ui::find<QPushButton>(d, S("scmd複製")));
    });
    rec.clear();
    ui::click(child<QToolBar>(S("Toolbar2"))->findChild<QWidget*>(S("複製")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("傳票單號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(edit("txt傳票單號")->text(), b);
    EXPECT_EQ(rf()->currentKey(), b);
}

// Three stored vouchers of each kind: a reload of the middle one after its line was changed shows
// the stored line and total again; a delete shows the highest-numbered voucher left, with its lines.
TEST_F(CashWindowTest, AReloadAndADeleteShowStoredVouchersWithTheirOwnLines)
{
    const struct {
        const char* window;
        CashVoucherKind kind;
    } windows[] = {{"frm現金支出傳票", CashVoucherKind::Payment}, {"frm現金收入傳票", CashVoucherKind::Receipt}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const QString first = saveCash(w.kind, S("1131201"), {{"6105", 10}});
        const QString middle = saveCash(w.kind, S("1131202"), {{"6105", 20}, {"5201", 2}});
        const QString last = saveCash(w.kind, S("1131203"), {{"6105", 30}});
        open(w.window);
        ASSERT_EQ(edit("txt傳票單號")->text(), last);
        ui::click(tool("previous"));
        ASSERT_EQ(edit("txt傳票單號")->text(), middle);
        typeCell(grid(), 1, 3, S("99"));
        ASSERT_EQ(edit("txt合計")->text(), S("101"));
        rec.clear();
        ui::click(tool("reload"));
        EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
        EXPECT_EQ(edit("txt傳票單號")->text(), middle);
        EXPECT_EQ(grid()->lineCount(), 2);
        EXPECT_EQ(grid()->textRC(1, 3), S("20"));
        EXPECT_EQ(edit("txt合計")->text(), S("22"));

        rec.clear();
        ui::click(tool("del"));
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(edit("txt傳票單號")->text(), last);
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(grid()->textRC(1, 3), S("30"));
        ui::click(tool("del"));
        EXPECT_EQ(edit("txt傳票單號")->text(), first);
        EXPECT_EQ(grid()->textRC(1, 3), S("10"));
        EXPECT_EQ(edit("txt合計")->text(), S("10"));
        for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_TRUE(tool(k)->isEnabled()) << k;
        delete form.data();
        ui::settle();
    }
}

TEST_F(CashWindowTest, AReceiptPrintsItsCashLineFirstOnTheDebitSide)
{
    const QString number = saveCash(CashVoucherKind::Receipt, S("1131205"), {{"4101", 100}, {"2301", 50}});
    saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 30}});
    const db::Rows rows = FillVoucherPrint(c(), VoucherPrintKind::CashReceipt, S("-8"), number, 7);
    ASSERT_EQ(rows.size(), 7);
    const auto cell = [&](int r, int col) { return VariantText(rows[r][col]); };
    EXPECT_EQ(cell(0, 6), S("1101"));
    EXPECT_EQ(cell(0, 7), S("現金"));
    EXPECT_EQ(cell(0, 9), S("150"));
    EXPECT_EQ(cell(0, 10), QString());
    EXPECT_EQ(cell(1, 6), S("4101"));
    EXPECT_EQ(cell(1, 10), S("100"));
    EXPECT_EQ(cell(2, 10), S("50"));
    EXPECT_EQ(cell(3, 6), QString());   // blank rows to the page's end
    EXPECT_EQ(cell(6, 4), number);
    EXPECT_EQ(cell(0, 11), S("150"));
    EXPECT_EQ(cell(0, 12), S("150"));
    // A payment: its lines first on the debit side, cash after them; 24 lines on a full sheet.
    const db::Rows payment = FillVoucherPrint(c(), VoucherPrintKind::CashPayment, S("-9"), {}, 24);
    ASSERT_EQ(payment.size(), 24);
    EXPECT_EQ(VariantText(payment[0][6]), S("6105"));
    EXPECT_EQ(VariantText(payment[0][9]), S("30"));
    EXPECT_EQ(VariantText(payment[1][6]), S("1101"));
    EXPECT_EQ(VariantText(payment[1][10]), S("30"));
    // Each print keeps only its own rows.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 傳票報表")).toInt(), 24);

    addCompany(c());
    open("frm現金收入傳票");
    ReportCapture cap;
    key(Qt::Key_F4);
    // The page opens on the listing by date: the voucher's month up to its date.
    EXPECT_TRUE(child<QRadioButton>(S("sopt選擇報表(1)"))->isChecked());
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("1131201"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("1131205"));
    EXPECT_FALSE(child<QWidget>(S("pic印表機"))->isVisibleTo(form));
    ui::click(child<QRadioButton>(S("sopt選擇報表(2)")));
    EXPECT_TRUE(child<QWidget>(S("pic印表機"))->isVisibleTo(form));
    EXPECT_EQ(child<QLabel>(S("lbl列印單筆"))->text(), number);
    ui::click(child<QRadioButton>(S("sopt條件設定(0)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.pages[0].text(S("lbl抬頭")), S("現收傳票"));
    EXPECT_EQ(cap.last().doc.pages[0].texts(S("fld會計科目")).mid(0, 3), QStringList({S("1101"), S("　4101"), S("　2301")}));

    // The listing by date, "列印全部": every line, the number and date on a voucher's first line only.
    saveCash(CashVoucherKind::Receipt, S("1131203"), {{"1201", 7}});
    ui::click(child<QRadioButton>(S("sopt選擇報表(1)")));
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    const report::Document listing = cap.last().doc;
    EXPECT_EQ(listing.name, S("rpt現金收入明細表"));
    EXPECT_EQ(listing.texts(S("txt科目名稱")), QStringList({S("應收帳款"), S("銷貨收入"), S("銷項稅額")}));
    EXPECT_EQ(listing.texts(S("txt傳票單號")), QStringList({S("11312030001"), number}));
    EXPECT_EQ(listing.pages.back().text(S("txt筆數")), S("3"));
    EXPECT_EQ(listing.pages.back().text(S("txt金額合計")), S("157"));
    EXPECT_EQ(listing.pages.front().text(S("txt代號2")), S("zzzzzzzzzzz"));
    EXPECT_EQ(listing.pages.front().text(S("lbl起迄")), S("日期起迄："));
    if (const QString dir = qEnvironmentVariable("ZELVORA_LOOK_DIR"); !dir.isEmpty())
        report::writePdf(listing, QDir(dir).filePath(S("rpt現金收入明細表.pdf")));
}

// Both cash listings over three pages and more: the heading with the page number 1, 2, 3 … on every
// page, a voucher's number on its first line only (not again where it continues on a new page), the
// count and sum under the last line only.
TEST_F(CashWindowTest, TheListingsNumberTheirPagesAndTotalOnTheLast)
{
    for (const bool receipts : {false, true}) {
        SCOPED_TRACE(receipts);
        const CashVoucherKind kind = receipts ? CashVoucherKind::Receipt : CashVoucherKind::Payment;
        const QString big = saveCash(kind, S("1131202"), std::vector<std::pair<const char*, double>>(100, {"6105", 2}));
        const QString small = saveCash(kind, S("1131203"), {{"6105", 5}});
        rpt現金支出明細表 listing(receipts, false, S("-9"), QString());
        const report::Document doc = listing.run();
        ASSERT_GE(doc.pageCount(), 3);
        for (const report::Page& page : doc.pages) {
            SCOPED_TRACE(page.number);
            EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
            EXPECT_TRUE(page.containsText(receipts ? S("現金收入明細表") : S("現金支出明細表")));
            EXPECT_FALSE(page.texts(S("txt會計科目")).isEmpty());
            EXPECT_EQ(page.find(S("txt金額合計")).size(), page.number == doc.pageCount() ? 1u : 0u);
        }
        EXPECT_EQ(doc.texts(S("txt傳票單號")), (QStringList{big, small}));
        EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("101")});
        EXPECT_EQ(doc.texts(S("txt金額合計")), QStringList{S("205")});
    }
}

// By number, a voucher of one line first and last around a long one, and one of its own: each
// voucher's number and date on its first line, a line without its description printed blank, the
// count and sum once; one voucher of one line alone prints and exports on one page.
TEST_F(CashWindowTest, TheListingByNumberOfOneLineVouchersAroundALongOne)
{
    const QString first = saveCash(CashVoucherKind::Payment, S("1131202"), {{"6105", 3}});
    const QString longOne = saveCash(CashVoucherKind::Payment, S("1131203"), std::vector<std::pair<const char*, double>>(60, {"6105", 1}));
    const QString last = saveCash(CashVoucherKind::Payment, S("1131204"), {{"6105", 4}});
    c().exec(S("UPDATE 現金支出明細 SET 說明 = NULL WHERE 傳票單號 = ?"), {last});
    rpt現金支出明細表 listing(false, false, S("-9"), QString());
    const report::Document doc = listing.run();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(S("txt傳票單號")), (QStringList{first, longOne, last}));
    EXPECT_EQ(doc.texts(S("txt異動日期")), (QStringList{S("113/12/02"), S("113/12/03"), S("113/12/04")}));
    EXPECT_EQ(doc.pages[1].texts(S("txt傳票單號")), QStringList{last}) << "the long voucher goes on without its number";
    EXPECT_EQ(doc.texts(S("txt會計科目")).size(), 62);
    EXPECT_EQ(doc.texts(S("txt說明")).size(), 61);
    EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{S("62")});
    EXPECT_EQ(doc.pages[1].texts(S("txt金額合計")), QStringList{S("67")});

    rpt現金支出明細表 one(false, false, S("-8"), first);
    const report::Document single = one.run();
    ASSERT_EQ(single.pageCount(), 1);
    EXPECT_EQ(single.pages[0].text(S("txt代號1")), first);
    EXPECT_EQ(single.texts(S("txt傳票單號")), QStringList{first});
    EXPECT_EQ(single.texts(S("txt筆數")), QStringList{S("1")});
    EXPECT_EQ(single.texts(S("txt金額合計")), QStringList{S("3")});
    ExpectPdfExport(one, S("rpt現金支出明細表"));
}

// Receipt forms: each voucher, its cash line first, fills whole pages of 7 lines or 24 on a full
// sheet; an approved voucher prints as any other, a range without an end selects nothing.
TEST_F(CashWindowTest, EachReceiptFillsWholePagesOfTheForm)
{
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計) VALUES ('11312010001', '1131201', 0)"));
    std::vector<std::pair<const char*, double>> six(6, {"4101", 1}), seven(7, {"4101", 1});
    const QString sixLines = saveCash(CashVoucherKind::Receipt, S("1131202"), six);
    const QString sevenLines = saveCash(CashVoucherKind::Receipt, S("1131203"), seven);
    c().exec(S("UPDATE 現金收入資料 SET 審單 = 'V' WHERE 傳票單號 = ?"), {sixLines});
    const struct {
        int perPage;
        std::vector<int> rows;   // of the vouchers without lines, with six and with seven
    } cases[] = {{7, {7, 7, 14}}, {24, {24, 24, 24}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.perPage);
        const db::Rows rows = FillVoucherPrint(c(), VoucherPrintKind::CashReceipt, S("-9"), {}, k.perPage);
        std::map<QString, int> perVoucher;
        for (const db::Row& r : rows) ++perVoucher[VariantText(r[4])];
        EXPECT_EQ(perVoucher, (std::map<QString, int>{{S("11312010001"), k.rows[0]}, {sixLines, k.rows[1]}, {sevenLines, k.rows[2]}}));
        // The voucher without lines: its cash line, then only fillers.
        EXPECT_EQ(VariantText(rows[0][6]), S("1101"));
        EXPECT_EQ(VariantText(rows[1][6]), QString());
    }
    EXPECT_TRUE(FillVoucherPrint(c(), VoucherPrintKind::CashReceipt, S("11312010001"), {}, 7).empty());

    addCompany(c());
    open("frm現金收入傳票");
    ReportCapture cap;
    key(Qt::Key_F4);
    ui::click(child<QRadioButton>(S("sopt選擇報表(2)")));
    // The dot-matrix printer takes no full sheet: the box is cleared and hidden.
    ui::click(child<QRadioButton>(S("sopt印表機(1)")));
    auto* full = child<QCheckBox>(S("chk全張"));
    ASSERT_TRUE(full->isVisibleTo(form));
    ui::clickBox(full);
    ASSERT_TRUE(full->isChecked());
    ui::click(child<QRadioButton>(S("sopt印表機(0)")));
    EXPECT_FALSE(full->isChecked());
    EXPECT_FALSE(full->isVisibleTo(form));
    ui::click(child<QRadioButton>(S("sopt條件設定(2)")));
    edit("txt列印範圍(0)")->setText(S("11312010001"));
    edit("txt列印範圍(1)")->clear();
    rec.clear();
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(cap.count(), 0);
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.pageCount(), 4);
    // The dot-matrix sheet: 8.5 by 5.5 inches, upright.
    EXPECT_EQ(cap.last().doc.setup.paper, report::Paper::Custom);
    EXPECT_EQ(cap.last().doc.setup.paperSize(), QSizeF(12240, 7920));
    EXPECT_EQ(cap.last().doc.setup.orientation, report::Orientation::Portrait);
}

// A receipt of 50 lines on full sheets: 24 rows on each of its three pages, numbered 1 to 3 within
// the voucher, "********" in the totals of the first two and the voucher's total on the third.
TEST_F(CashWindowTest, AFullSheetReceiptRunsTwentyFourRowsAPageOverItsPages)
{
    const QString number = saveCash(CashVoucherKind::Receipt, S("1131202"), std::vector<std::pair<const char*, double>>(50, {"4101", 2}));
    addCompany(c());
    open("frm現金收入傳票");
    ReportCapture cap;
    key(Qt::Key_F4);
    ui::click(child<QRadioButton>(S("sopt選擇報表(2)")));
    ui::click(child<QRadioButton>(S("sopt印表機(1)")));
    ui::clickBox(child<QCheckBox>(S("chk全張")));
    ui::click(child<QRadioButton>(S("sopt條件設定(1)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    const report::Document doc = cap.last().doc;
    ASSERT_EQ(doc.pageCount(), 3);   // the cash line and 50 lines: 51 rows padded to 72
    for (const report::Page& page : doc.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.text(S("fld傳票號碼")), number);
        EXPECT_EQ(page.text(S("fld頁次")), QString::number(page.number));
        const QString total = page.number < 3 ? S("********") : S("100");
        EXPECT_EQ(page.texts(S("fld借方合計")), QStringList{total});
        EXPECT_EQ(page.texts(S("fld貸方合計")), QStringList{total});
    }
    int rows = 0;
    for (const report::Page& page : doc.pages) {
        const int onPage = int(page.find(S("fld借方金額")).size() + page.find(S("fld貸方金額")).size());
        EXPECT_EQ(onPage, page.number < 3 ? 24 : 3) << page.number;
        rows += onPage;
    }
    EXPECT_EQ(rows, 51);
}

// The listing by date of the one shown lists every voucher of the date shown.
TEST_F(CashWindowTest, TheListingOfTheDateShownListsEveryVoucherOfThatDate)
{
    const QString a = saveCash(CashVoucherKind::Receipt, S("1131203"), {{"4101", 1}});
    const QString b = saveCash(CashVoucherKind::Receipt, S("1131203"), {{"1201", 2}});
    saveCash(CashVoucherKind::Receipt, S("1131204"), {{"2301", 3}});
    addCompany(c());
    open("frm現金收入傳票");
    ui::click(tool("previous"));
    ASSERT_EQ(edit("txt傳票單號")->text(), b);
    ReportCapture cap;
    key(Qt::Key_F4);
    EXPECT_EQ(child<QLabel>(S("lbl列印單筆"))->text(), S("1131203"));
    ui::click(child<QRadioButton>(S("sopt條件設定(0)")));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1) << rec.lastText().toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("txt傳票單號")), (QStringList{a, b}));
}

TEST_F(CashWindowTest, TheListingByDateTakesAVoucherWithoutADateFirstOnBothEngines)
{
    for (const CashVoucherKind kind : {CashVoucherKind::Receipt, CashVoucherKind::Payment}) {
        const bool receipts = kind == CashVoucherKind::Receipt;
        const QString later = saveCash(kind, S("1131203"), {{"4101", 1}});
        const QString earlier = saveCash(kind, S("1131201"), {{"4101", 2}});
        const QString undated = saveCash(kind, S("1131205"), {{"4101", 3}});
        c().exec(S("UPDATE %1 SET 異動日期 = NULL WHERE 傳票單號 = ?").arg(receipts ? S("現金收入資料") : S("現金支出資料")), {undated});
        QStringList listed;
        const CashListingQuery q = CashListing(receipts, true, S("-9"), {});
        for (const db::Row& r : c().query(q.sql, q.params)) listed << r.text(0);
        EXPECT_EQ(listed, (QStringList{undated, earlier, later})) << receipts;
    }
}

// Nothing typed adds no condition: the number option lists a voucher without lines, the options on
// the lines every line, one without a description too, but no voucher without lines.
TEST_F(CashWindowTest, AnEmptyQueryTextListsAVoucherWithoutLinesOnlyByItsNumber)
{
    const QString lined = saveCash(CashVoucherKind::Payment, S("1131203"), {{"6105", 1}});
    const QString bare = saveCash(CashVoucherKind::Payment, S("1131204"), {{"6105", 2}});
    c().exec(S("DELETE FROM 現金支出明細 WHERE 傳票單號 = ?"), {bare});
    c().exec(S("UPDATE 現金支出明細 SET 說明 = NULL WHERE 傳票單號 = ?"), {lined});
    open("frm現金支出傳票");
    key(Qt::Key_F2);
    EXPECT_EQ(child<QPushButton>(S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(child<QPushButton>(S("scmd取消"))->text(), S("取 消"));
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    for (const auto& [option, listed] : std::vector<std::pair<int, QStringList>>{
             {0, {bare, lined}}, {1, {lined}}, {2, {lined}}, {3, {lined}}}) {
        SCOPED_TRACE(option);
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        ui::click(child<QRadioButton>(S("sopt查詢條件(%1)").arg(option)));
        edit("txt查詢內容(0)")->clear();
        ui::click(child<QPushButton>(S("scmd確定")));
        QStringList shown;
        for (int r = 1; r <= list->dataRows(); ++r) shown << list->textMatrix(r, 0);
        EXPECT_EQ(shown, listed);
    }
}

// A receipt of several lines is listed once a line, in line order, the newest voucher first,
// whatever order its lines were written in.
TEST_F(CashWindowTest, TheReceiptQueryListsEachLineInLineOrderNewestVoucherFirst)
{
    const QString older = saveCash(CashVoucherKind::Receipt, S("1131202"), {{"4101", 1}});
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計) VALUES ('11312040001', '1131204', 6)"));
    for (const auto& [line, account] : std::vector<std::pair<int, const char*>>{{3, "2301"}, {1, "4101"}, {2, "1201"}})
        c().exec(S("INSERT INTO 現金收入明細 (傳票單號, 序, 會計科目, 金額) VALUES ('11312040001', ?, ?, ?)"),
                 {line, S(account), line});
    open("frm現金收入傳票");
    key(Qt::Key_F2);
    EXPECT_EQ(child<QPushButton>(S("scmd確定"))->text(), S("確 定"));
    EXPECT_EQ(child<QPushButton>(S("scmd取消"))->text(), S("取 消"));
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    QStringList shown;
    for (int r = 1; r <= list->dataRows(); ++r) shown << list->textMatrix(r, 0) + S("/") + list->textMatrix(r, 2);
    EXPECT_EQ(shown, (QStringList{S("11312040001/4101"), S("11312040001/1201"), S("11312040001/2301"), older + S("/4101")}));
    EXPECT_EQ(rf()->panelText(2), S("4"));
}

// A voucher listed but deleted at another workstation before it is chosen: the failed display names
// the voucher number and leaves an empty, locked page in 修改.
TEST_F(CashWindowTest, AListedVoucherDeletedMeanwhileIsReportedWhenChosen)
{
    const QString gone = saveCash(CashVoucherKind::Receipt, S("1131203"), {{"4101", 1}});
    saveCash(CashVoucherKind::Receipt, S("1131204"), {{"4101", 2}});
    open("frm現金收入傳票");
    key(Qt::Key_F2);
    ResultGrid* list = child<ResultGrid>(S("MSHFlexGrid1"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    edit("txt查詢內容(0)")->clear();
    ui::click(child<QPushButton>(S("scmd確定")));
    int row = 0;
    for (int r = 1; r <= list->dataRows(); ++r)
        if (list->textMatrix(r, 0) == gone) row = r;
    ASSERT_GT(row, 0);
    list->setRow(row);
    c().exec(S("DELETE FROM 現金收入明細 WHERE 傳票單號 = ?"), {gone});
    c().exec(S("DELETE FROM 現金收入資料 WHERE 傳票單號 = ?"), {gone});
    rec.clear();
    ui::click(child<QPushButton>(S("scmd看此資料")));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("依傳票單號顯示資料發生錯誤!")});
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(edit("txt傳票單號")->text().isEmpty());
    EXPECT_TRUE(IsLocked(edit("txt傳票單號")));
    EXPECT_EQ(grid()->lineCount(), 0);
}

// The cash windows write their keys' captions without the blanks the transfer window puts around them.
TEST_F(CashWindowTest, TheToolbarKeysReadAsEachWindowWritesThem)
{
    struct Case {
        const char* window;
        const char *add, *edit, *first;
    } const cases[] = {
        {"frm現金支出傳票", "新增", "修改", "第一筆"},
        {"frm現金收入傳票", "新增", "修改", "第一筆"},
        {"frm傳票輸入作業", "新增  ", "修改  ", "  第一筆  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        delete form.data();
        ui::settle();
        open(k.window);
        EXPECT_EQ(tool("add")->text(), S(k.add));
        EXPECT_EQ(tool("edit")->text(), S(k.edit));
        EXPECT_EQ(tool("first")->text(), S(k.first));
        EXPECT_EQ(tool("add")->toolTip(), S("新增(F1)"));
        EXPECT_EQ(tool("first")->toolTip(), S("第一筆(Ctrl-Home)"));
    }
}

TEST_F(CashWindowTest, TheTwoKindsKeepTheirOwnVouchers)
{
    saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 1}});
    const QString receipt = saveCash(CashVoucherKind::Receipt, S("1131205"), {{"4101", 2}});
    EXPECT_EQ(receipt, S("11312050001"));
    open("frm現金收入傳票");
    EXPECT_EQ(grid()->textRC(1, 1), S("4101"));
    key(Qt::Key_F3);
    EXPECT_EQ(count("現金收入資料"), 0);
    EXPECT_EQ(count("現金支出資料"), 1);
    EXPECT_EQ(count("現金支出明細"), 1);
}

// A new voucher typed with the number another voucher of its window holds (in lower case or with
// blanks around it too) is refused with "傳票單號重複!" under "儲存錯誤" and nothing is written; the
// number of the other window's voucher is free to it.
TEST_F(CashWindowTest, ANewVoucherUnderATakenNumberIsRefusedAndTheOtherKindsIsFree)
{
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期) VALUES ('X1', '1131201')"));
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期) VALUES ('Y1', '1131201')"));
    open("frm現金支出傳票");
    key(Qt::Key_F1);
    typeCell(grid(), 1, 1, S("6105"));
    typeCell(grid(), 1, 3, S("12"));
    const QString before = dump();
    for (const char* typed : {"X1", "x1", " X1 "}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt傳票單號"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("傳票單號重複!"));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
    ui::retype(edit("txt傳票單號"), S("y1"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 合計 FROM 現金支出資料 WHERE 傳票單號 = 'Y1'")).toDouble(), 12);
    EXPECT_EQ(count("現金收入資料"), 1);
}

// ---- batch approval --------------------------------------------------------------------------------------

TEST_F(CashWindowTest, BatchApprovalAsksThenApprovesTheMonthsAndLocksTheVouchers)
{
    const QString in = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 1}});
    const QString out = saveCash(CashVoucherKind::Payment, S("1121231"), {{"6105", 1}});
    open("frm整批審單作業");
    EXPECT_EQ(edit("txt年月_起")->text(), S("11301"));
    EXPECT_EQ(edit("txt年月_末")->text(), S("11312"));
    ui::retype(edit("txt年月_末"), S("1313"));
    ui::focus(edit("txt年月_起"));   // leaving pads four digits
    EXPECT_EQ(edit("txt年月_末")->text(), S("01313"));
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("「年月」日期輸入錯誤！"));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt年月_末"));
    ui::retype(edit("txt年月_末"), S("11312"));
    rec.answer(msg::Answer::No);
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("確定要進行整批審單作業嗎?"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 現金支出資料 WHERE 審單 = 'V'")).toInt(), 0);
    rec.clear();
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(rec.lastText(), S("整批審單成功!!"));
    EXPECT_EQ(rec.lastTitle(), S("執行結果"));
    EXPECT_EQ(c().scalar(S("SELECT 審單 FROM 現金支出資料 WHERE 傳票單號 = ?"), {in}).toString(), S("V"));
    EXPECT_NE(c().scalar(S("SELECT 審單 FROM 現金支出資料 WHERE 傳票單號 = ?"), {out}).toString(), S("V"));
    delete form.data();
    ui::settle();

    open("frm現金支出傳票");
    ASSERT_EQ(edit("txt傳票單號")->text(), in);
    EXPECT_TRUE(child<QCheckBox>(S("chk審單"))->isChecked());
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("此筆資料已審單, 故無法「修改」或「刪除」!"));
    EXPECT_EQ(count("現金支出資料"), 2);
}

// What is pressed while the batch approval runs (queued as its question is answered) is dropped:
// the months are approved once, with one question and one result, and the window stays open.
TEST_F(CashWindowTest, InputQueuedWhileTheBatchApprovalRunsIsDropped)
{
    const QString in = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 1}});
    struct Case {
        const char* name;
        std::function<void(QWidget* form)> queue;
    };
    const Case cases[] = {
        {"確定 again", [](QWidget* f) { ui::queueSystemClick(ui::find<QPushButton>(f, S("scmd確定"))); }},
        {"確定 again, posted", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd確定"))); }},
        {"取消", [](QWidget* f) { ui::queueSystemClick(ui::find<QPushButton>(f, S("scmd取消"))); }},
        {"取消, posted", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd取消"))); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c().exec(S("UPDATE 現金支出資料 SET 審單 = NULL"));
        open("frm整批審單作業");
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ui::settle();
        rec.clear();
        bool queued = false;
        rec.onMessage = [&](const RecordedMessage& m) {
            if (m.text == S("確定要進行整批審單作業嗎?") && !std::exchange(queued, true)) k.queue(form);
        };
        ui::click(child<QPushButton>(S("scmd確定")));
        ui::settle(20);
        rec.onMessage = {};
        EXPECT_EQ(rec.texts(), QStringList({S("確定要進行整批審單作業嗎?"), S("整批審單成功!!")}));
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(c().scalar(S("SELECT 審單 FROM 現金支出資料 WHERE 傳票單號 = ?"), {in}).toString(), S("V"));
        delete form.data();
        ui::settle();
    }
}

// A payment shown unapproved and approved by the batch approval at another workstation before the
// save: the save and the delete are refused with the approval's message and nothing is written;
// unapproved again there, the same save goes through with its new line.
TEST_F(CashWindowTest, APaymentApprovedSinceTheDisplayIsNeitherSavedOverNorDeleted)
{
    const QString number = saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 1}});
    std::unique_ptr<db::Connection> other = db::openAnother(c());
    ASSERT_TRUE(other);
    open("frm現金支出傳票");
    ASSERT_EQ(edit("txt傳票單號")->text(), number);
    ASSERT_FALSE(child<QCheckBox>(S("chk審單"))->isChecked());
    typeCell(grid(), 2, 1, S("6105"));
    typeCell(grid(), 2, 3, S("5"));
    ApproveVouchers(*other, S("11312"), S("11312"));
    const QString before = dump();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("此筆資料已審單, 故無法「修改」或「刪除」!")) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(dump(), before);
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), (QStringList{S("確定要刪除此筆資料?"), S("此筆資料已審單, 故無法「修改」或「刪除」!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除錯誤"));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(test::DumpDatabase(*other), before);
    other->exec(S("UPDATE 現金支出資料 SET 審單 = NULL WHERE 傳票單號 = ?"), {number});
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(count("現金支出明細"), 2);
    EXPECT_NE(c().scalar(S("SELECT 審單 FROM 現金支出資料 WHERE 傳票單號 = ?"), {number}).toString(), S("V"));
}

// F2 brings the query page up with the focus outside the list, so that Enter opens no voucher; the
// list takes it from 確 定, after which Enter opens the listed voucher. The transfer and cash
// payment windows alike.
TEST_F(CashWindowTest, TheQueryPageLeavesItsListToAClickOrToConfirm)
{
    saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 40}});
    saveCash(CashVoucherKind::Receipt, S("1131205"), {{"4101", 30}});
    DocumentModel transfer;
    transfer.header[S("DATE")] = S("1131205");
    transfer.addLine(transferLine(S("1201"), 50, S("4101"), 50, S("說明")));
    SaveDocument(c(), TransferVoucherType(), transfer);
    for (const char* window : {"frm現金支出傳票", "frm現金收入傳票", "frm傳票輸入作業"}) {
        SCOPED_TRACE(window);
        open(window);
        test::ExpectQueryListFocusedOnlyByConfirm(rf());
        delete form.data();
        ui::settle();
    }
}

// A later F2 with the account option chosen leaves the cursor in no hidden condition box: the
// cash and transfer windows alike.
TEST_F(CashWindowTest, ALaterAccountSearchLeavesTheCursorInNoHiddenBox)
{
    saveCash(CashVoucherKind::Payment, S("1131205"), {{"6105", 40}});
    for (const char* window : {"frm現金支出傳票", "frm現金收入傳票", "frm傳票輸入作業"}) {
        SCOPED_TRACE(window);
        open(window);
        test::ExpectALaterAccountSearchLeavesTheCursorInNoHiddenBox(rf());
        delete form.data();
        ui::settle();
    }
}

} // namespace

namespace {

using namespace at;

// The copy key of both cash windows by mode: off as the window opens on nothing, in add mode and
// when edit mode finds no voucher; on with a voucher shown, also one opened from the query list.
TEST_F(CashWindowTest, TheCopyKeyIsOnWhileAVoucherIsShown)
{
    for (const auto& [window, kind] : {std::pair{"frm現金支出傳票", CashVoucherKind::Payment}, std::pair{"frm現金收入傳票", CashVoucherKind::Receipt}}) {
        SCOPED_TRACE(window);
        c().exec(S("DELETE FROM 現金支出明細"));
        c().exec(S("DELETE FROM 現金支出資料"));
        c().exec(S("DELETE FROM 現金收入明細"));
        c().exec(S("DELETE FROM 現金收入資料"));
        auto* w = open<VoucherForm>(window);
        ASSERT_TRUE(w);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_FALSE(w->isCopyEnabled()) << "no voucher to show";
        key(Qt::Key_F1);
        EXPECT_FALSE(w->isCopyEnabled()) << "add mode";
        saveCash(kind, S("1131203"), {{"4101", 1}});
        ui::click(tool("edit"));
        ASSERT_FALSE(rf()->currentKey().isEmpty());
        EXPECT_TRUE(w->isCopyEnabled()) << "a voucher shown";
        key(Qt::Key_F1);
        EXPECT_FALSE(w->isCopyEnabled()) << "add mode after a voucher was shown";
        key(Qt::Key_F2);
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        edit("txt查詢內容(0)")->clear();
        ui::click(child<QPushButton>(S("scmd確定")));
        ASSERT_GT(child<ResultGrid>(S("MSHFlexGrid1"))->dataRows(), 0);
        ui::click(child<QPushButton>(S("scmd看此資料")));
        ui::settle();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_TRUE(w->isCopyEnabled()) << "a voucher opened from the list";
        delete form.data();
        ui::settle();
    }
}

// The total goes with its voucher: a display that finds the voucher gone meanwhile, and edit mode
// once the last voucher is deleted, leave 合計 as empty as the page, not at 0 or the last total.
TEST_F(CashWindowTest, TheTotalGoesWithItsVoucher)
{
    for (const auto& [window, kind, head, lines] : {std::tuple{"frm現金支出傳票", CashVoucherKind::Payment, "現金支出資料", "現金支出明細"},
                                                   std::tuple{"frm現金收入傳票", CashVoucherKind::Receipt, "現金收入資料", "現金收入明細"}}) {
        SCOPED_TRACE(window);
        const QString gone = saveCash(kind, S("1131203"), {{"4101", 7}});
        open(window);
        ASSERT_EQ(edit("txt合計")->text(), S("7"));
        c().exec(S("DELETE FROM %1 WHERE 傳票單號 = ?").arg(S(lines)), {gone});
        c().exec(S("DELETE FROM %1 WHERE 傳票單號 = ?").arg(S(head)), {gone});
        rec.clear();
        ui::click(tool("reload"));
        ASSERT_EQ(rec.lastText(), S("依傳票單號顯示資料發生錯誤!"));
        EXPECT_EQ(edit("txt合計")->text(), QString());
        ui::click(tool("edit"));
        ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        EXPECT_EQ(edit("txt合計")->text(), QString());
        key(Qt::Key_F1);
        EXPECT_EQ(edit("txt合計")->text(), S("0")) << "a new voucher starts at 0";
        delete form.data();
        ui::settle();
    }
}

} // namespace

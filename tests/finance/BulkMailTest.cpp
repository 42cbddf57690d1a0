// The bulk-mail list and its labels: the customers open in a month, the marked lines stored as this
// workstation's list, the name line and postcode of a label, both label layouts on their page model.
#include "FormTest.h"
#include "LookupAnswer.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "ReceivablesFixture.h"
#include "common/FormRegistry.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/core/globals.h"
#include "finance/BulkMail.h"
#include "finance/Forms.h"
#include "finance/frm大宗郵件明細.h"
#include "master/Forms.h"
#include <QApplication>
#include <QPushButton>

namespace bulk_mail_test {
using namespace bt;

namespace {

TEST(MailingLabelText, NameLineAndPostcode)
{
    EXPECT_EQ(MailingLabelName(S("大華紙業股份有限公司"), S(" 王經理 ")), S("大華紙業股份有限公司　王經理　收"));
    EXPECT_EQ(MailingLabelName(S("大華紙業股份有限公司"), S("  ")), S("大華紙業股份有限公司　收"));
    struct Case {
        const char *address, *postcode, *rest;
    };
    for (const Case& k : {Case{"100台北市中正區", "100", "台北市中正區"}, Case{"100 台北市", "100", "台北市"},
                          Case{"台北市中山路100號", "", "台北市中山路100號"}, Case{"10048", "10048", ""}, Case{"", "", ""}})
        EXPECT_EQ(SplitPostcode(S(k.address)), std::make_pair(S(k.postcode), S(k.rest))) << k.address;
}

class BulkMail : public test::FormTest<frm大宗郵件明細> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
        if (!hasForm(S("frm大宗郵件明細"))) registerFinanceForms();
        prepareReceivables(c());
        c().exec(S("UPDATE 客戶資料 SET 客戶全銜 = '乙印刷有限公司', 通訊地址 = '104 台北市中山區', 聯絡人 = '陳小姐', 電話1 = '02-2222' "
                   "WHERE 客戶代號 = 'C02'"));
        c().exec(S("UPDATE 客戶資料 SET 客戶全銜 = '丙商行', 通訊地址 = '台中市北區' WHERE 客戶代號 = 'C03'"));
    }
    QStringList stored()
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 序, 客戶代號, 工作站 FROM 大宗郵件 ORDER BY 序")))
            out << r.text(0) + S(" ") + r.text(1) + (r.text(2) == gSessionId ? QString() : S(" other"));
        return out;
    }
    SheetGrid* grid() { return ui::find<SheetGrid>(form, S("fml明細")); }
    MessageRecorder rec;
};

// 確認 with no month does nothing; a month without open receivables empties the grid unsaid.
TEST_F(BulkMail, AnEmptyMonthDoesNothingAndAMonthWithoutReceivablesListsNoneUnsaid)
{
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    rec.clear();
    ui::retype(edit("txt請款年月"), QString());
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    EXPECT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(1, 1), S("C02"));
    ui::retype(edit("txt請款年月"), S("11401"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_EQ(grid()->textRC(1, 1), QString());
    EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
}

// What is pressed while the month's customers are read (確認 again, a label print, 回前畫面, Esc,
// typing) is dropped: the list comes in once and the window stays open.
TEST_F(BulkMail, InputQueuedWhileTheMonthIsReadIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"確認 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("cmd確認"))); }},
        {"明細列印", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd明細列印"))); }},
        {"回前畫面", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("ssc回前畫面"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QLineEdit>(f, S("txt請款年月")), Qt::Key_Escape); }},
        {"typing", [](QWidget* f) { ui::queueKey(ui::find<QLineEdit>(f, S("txt請款年月")), Qt::Key_9, Qt::NoModifier, S("9")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        ui::retype(edit("txt請款年月"), S("11312"));
        rec.clear();
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("cmd確認")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(grid()->lineCount(), 2);
        EXPECT_EQ(edit("txt請款年月")->text(), S("11312"));
        EXPECT_TRUE(rec.empty()) << rec.texts().join(S("|")).toStdString();
        EXPECT_TRUE(stored().isEmpty());
        form->close();
        ui::settle();
    }
}

TEST_F(BulkMail, TheMonthsOpenCustomersAreListedOnce)
{
    auto codes = [&](const char* month) {
        QStringList out;
        for (const BulkMailLine& l : ReadBulkMailCandidates(c(), S(month))) out << l.code;
        return out;
    };
    EXPECT_EQ(codes("11312"), QStringList({S("C02"), S("C03")}));   // C01's month is paid
    EXPECT_EQ(codes("11311"), QStringList({S("C01")}));
    EXPECT_EQ(codes("11401"), QStringList());
}

TEST_F(BulkMail, PrintingStoresTheMarkedLinesOfThisWorkstationAndShowsTheirLabels)
{
    c().exec(S("INSERT INTO 大宗郵件 (序, 客戶代號, 工作站) VALUES (1, 'C01', 'OTHERPC')"));
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(grid()->textRC(1, 1), S("C02"));
    EXPECT_EQ(grid()->textRC(1, 7), S("Y"));
    // Line 1 marked N by typing: only line 2 is stored, as 序 2.
    grid()->setFocus();
    grid()->setActiveCell(1, 7);
    ui::type(grid(), S("n"));
    ui::key(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->textRC(1, 7), S("N"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("scmd直式信封")));
    EXPECT_EQ(stored(), QStringList({S("1 C01 other"), S("2 C03")}));
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    EXPECT_EQ(cap.last().doc.name, S("rpt客戶名條列印_直式_XP"));
    EXPECT_EQ(cap.last().doc.texts(S("fld客戶全銜")), QStringList{S("丙商行　收")});
    EXPECT_EQ(cap.last().doc.texts(S("txt通訊地址")), QStringList{S("台中市北區")});

    grid()->setActiveCell(1, 7);
    ui::type(grid(), S("y"));
    ui::key(grid(), Qt::Key_Return);
    cap.clear();
    ui::click(ui::find<QPushButton>(form, S("scmd橫式信封")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& d = cap.last().doc;
    EXPECT_EQ(d.pageCount(), 2);   // a label a page
    EXPECT_EQ(d.pages[0].text(S("txt郵遞區號")), S("104"));
    EXPECT_EQ(d.pages[0].text(S("txt通訊地址")), S("台北市中山區"));
    EXPECT_EQ(d.pages[0].text(S("fld客戶全銜")), S("乙印刷有限公司　陳小姐　收"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
    rpt客戶名條列印_直式_XP vertical;
    ExpectPdfExport(vertical, S("rpt客戶名條列印_直式_XP"));
}

// The longest name line (a full name of 25 characters, a contact of 10) and the longest address
// (40 characters) print whole on both labels, in a smaller size, each on its own line; short ones
// keep the label's 14 points.
TEST_F(BulkMail, TheLongestNameAndAddressPrintWholeOnBothLabels)
{
    const QString name = S("大華紙業股份有限公司台北分公司第一印刷事業部門一組");          // 25
    const QString contact = S("歐陽小明業務經理助理");                                 // 10
    const QString address = S("台北市中山區南京東路三段一百號十二樓之三大華紙業股份有限公司收發室");   // 32
    const QString longest = address + S("轉交歐陽先生");
    ASSERT_EQ(name.size(), 25);
    ASSERT_EQ(contact.size(), 10);
    c().exec(S("UPDATE 客戶資料 SET 客戶全銜 = ?, 聯絡人 = ?, 通訊地址 = ? WHERE 客戶代號 = 'C03'"),
             {name, contact, S("10491") + longest.left(37)});
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    for (const char* button : {"scmd直式信封", "scmd橫式信封"}) {
        SCOPED_TRACE(button);
        ReportCapture cap;
        ui::click(ui::find<QPushButton>(form, S(button)));
        ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
        const report::Document& d = cap.last().doc;
        ASSERT_EQ(d.pageCount(), 2);
        EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join('\n').toStdString();
        EXPECT_TRUE(d.touchingTexts().isEmpty()) << d.touchingTexts().join('\n').toStdString();
        const report::Page& longPage = d.pages[1];
        EXPECT_EQ(longPage.text(S("fld客戶全銜")), name + S("　") + contact + S("　收"));
        EXPECT_EQ(longPage.text(S("txt通訊地址")), longest.left(37));
        EXPECT_EQ(longPage.text(S("txt郵遞區號")), S("10491"));
        for (const char* field : {"fld客戶全銜", "txt通訊地址"}) {
            const report::Item* it = longPage.find(S(field)).front();
            EXPECT_LT(it->font.size, 14) << field;
            EXPECT_GE(it->font.size, 7) << field;
            EXPECT_EQ(report::measureText(*it).narrowed, 1) << field;
        }
        // The short label before it keeps its size.
        EXPECT_EQ(d.pages[0].find(S("fld客戶全銜")).front()->font.size, 14);
        EXPECT_EQ(d.pages[0].find(S("txt通訊地址")).front()->font.size, 14);
    }
}

TEST_F(BulkMail, APartyTwiceIsRefusedAndTheStoredListStays)
{
    WriteBulkMailList(c(), {{S("C01"), S("甲紙行")}});
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    grid()->setTextRC(2, 1, S("C02"));
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("scmd明細列印")));
    EXPECT_EQ(rec.texts(), QStringList{S("客戶代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(stored(), QStringList{S("1 C01")});
    EXPECT_TRUE(cap.empty());
    // All lines marked N: the list is emptied and nothing is printed.
    rec.clear();
    for (int row = 1; row <= 2; ++row) grid()->setTextRC(row, 7, S("N"));
    ui::click(ui::find<QPushButton>(form, S("scmd直式信封")));
    EXPECT_EQ(rec.texts(), QStringList{S("查無任何資料!")});
    EXPECT_EQ(stored(), QStringList());
}

TEST_F(BulkMail, DeleteClearsThePrintMarkAndADoubleClickTogglesIt)
{
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    auto cellPoint = [&](int row, int col) {
        grid()->scrollTo(grid()->model()->index(row - 1, col - 1));
        return grid()->visualRect(grid()->model()->index(row - 1, col - 1)).center();
    };
    grid()->setFocus();
    // Delete clears the mark only in its own column; the code stays.
    grid()->setActiveCell(1, 1);
    ui::key(grid(), Qt::Key_Delete);
    grid()->setActiveCell(1, 7);
    ui::key(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(1, 1), S("C02"));
    EXPECT_EQ(grid()->textRC(1, 7), QString());
    EXPECT_FALSE(grid()->isEditing());
    // Empty becomes Y, Y becomes N, N becomes Y; nothing opens for editing.
    ui::click(grid()->viewport(), Qt::LeftButton, cellPoint(1, 7));
    EXPECT_EQ(grid()->textRC(1, 7), QString());
    for (const char* next : {"Y", "N", "Y", "N"}) {
        ui::doubleClick(grid()->viewport(), cellPoint(1, 7));
        EXPECT_EQ(grid()->textRC(1, 7), S(next));
        EXPECT_FALSE(grid()->isEditing());
    }
    // On a line without a code the mark stays empty.
    ui::doubleClick(grid()->viewport(), cellPoint(3, 7));
    EXPECT_EQ(grid()->textRC(3, 7), QString());
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("scmd明細列印")));
    EXPECT_EQ(stored(), QStringList{S("2 C03")});
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
    // A mark typed on a line without a code is cleared by Delete as on any line.
    grid()->setFocus();
    grid()->setActiveCell(3, 7);
    ui::type(grid(), S("Y"));
    key(Qt::Key_Tab);   // Enter on the cell, empty until the entry ends, is swallowed
    ASSERT_EQ(grid()->textRC(3, 7), S("Y"));
    grid()->setActiveCell(3, 7);
    ui::key(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->textRC(3, 7), QString());
}

// The print mark takes Y, N, "." and "*", a small letter upper-cased; any other key leaves it.
TEST_F(BulkMail, ThePrintMarkTakesYNDotAndStarUpperCased)
{
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    const struct {
        const char* typed;
        const char* mark;
    } cases[] = {{"y", "Y"}, {"n", "N"}, {".", "."}, {"*", "*"}, {"x", "*"}, {"1", "*"}, {"Y", "Y"}, {"a", "Y"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        grid()->setFocus();
        grid()->setActiveCell(1, 7);
        ui::type(grid(), S(k.typed));
        if (grid()->isEditing()) grid()->endEdit();
        EXPECT_EQ(grid()->textRC(1, 7), S(k.mark));
    }
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
}

// The customer and vendor lookups serve the code cell alike: both offered there, neither elsewhere
// nor on a line below an empty one, and alike when the window opens and after the grid is filled.
TEST_F(BulkMail, BothLookupButtonsServeTheCodeCellOnly)
{
    open();
    QPushButton* customers = ui::find<QPushButton>(form, S("cmd輔助"));
    QPushButton* vendors = ui::find<QPushButton>(form, S("cmd輔助1"));
    EXPECT_EQ(vendors->isEnabled(), customers->isEnabled());
    grid()->setFocus();
    grid()->setActiveCell(1, 7);
    EXPECT_FALSE(customers->isEnabled());
    EXPECT_FALSE(vendors->isEnabled());
    grid()->setActiveCell(1, 1);
    EXPECT_TRUE(customers->isEnabled());
    EXPECT_TRUE(vendors->isEnabled());
    // Line 3 lies below an empty line: no lookup adds a party there, by button or by key.
    grid()->setActiveCell(3, 1);
    EXPECT_FALSE(customers->isEnabled());
    EXPECT_FALSE(vendors->isEnabled());
    if (!hasForm(S("frm廠商輔助視窗"))) registerMasterForms();
    int shown = 0;
    const auto answer = [&](QWidget* w) {
        ++shown;
        test::answerLookup(w, {S("V01"), S("甲紙廠")});
    };
    ui::whenModal(answer);
    ui::click(vendors);
    ui::whenModal(answer);
    grid()->setActiveCell(3, 1);
    ui::key(grid(), Qt::Key_F12);
    ui::dropPendingModals();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(grid()->textRC(3, 1), QString());
    // A character typed there is refused with a warning, in the mark column as in the code column.
    for (int col : {7, 1}) {
        SCOPED_TRACE(col);
        rec.clear();
        grid()->setActiveCell(3, col);
        ui::type(grid(), S("y"));
        EXPECT_EQ(rec.lastText(), S("前一列資料尚未輸入!"));
        EXPECT_EQ(grid()->textRC(3, col), QString());
        EXPECT_FALSE(grid()->isEditing());
    }
    // The fill moves nothing, yet leaves the buttons alike.
    grid()->setActiveCell(1, 7);
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    EXPECT_EQ(vendors->isEnabled(), customers->isEnabled());
}

// Codes come from the lookups alone: no typed key, Backspace included, opens the code cell; Enter
// moves on. Below an empty line every typed key, Backspace and Enter too, is refused with the warning.
TEST_F(BulkMail, TheCodeCellTakesNoTypedKeyAndALineBelowAnEmptyOneRefusesEveryTypedKey)
{
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    grid()->setFocus();
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_A, Qt::Key_1, Qt::Key_Delete, Qt::Key_F2}) {
        SCOPED_TRACE(key);
        grid()->setActiveCell(1, 1);
        QTest::keyClick(grid(), key, Qt::NoModifier);
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->textRC(1, 1), S("C02"));
        EXPECT_EQ(grid()->activeCol(), 1);
    }
    ui::key(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->activeCol(), 2);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
    for (int col : {1, 7})
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Y}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(col).arg(key).toStdString());
            rec.clear();
            grid()->setActiveCell(4, col);
            QTest::keyClick(grid(), key, Qt::NoModifier);
            EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
            EXPECT_FALSE(grid()->isEditing());
            EXPECT_EQ(grid()->activeRow(), 4);
            EXPECT_EQ(grid()->activeCol(), col);
        }
}

// An empty grid prints nothing unsaid and leaves the stored list; a vendor picked with F12 in the
// vendor lookup is stored under its code and labelled with its full name; a four-digit month gains
// its zero as the box is left.
TEST_F(BulkMail, AnEmptyGridPrintsNothingAndAVendorFromF12IsStoredAndLabelledByItsFullName)
{
    WriteBulkMailList(c(), {{S("C01"), S("甲紙行")}});
    c().exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜, 通訊地址, 聯絡人) VALUES ('V01', '甲紙廠', '甲紙廠股份有限公司', '100台北市中正區', '')"));
    open();
    ReportCapture cap;
    ui::click(ui::find<QPushButton>(form, S("scmd明細列印")));
    EXPECT_TRUE(cap.empty());
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
    EXPECT_EQ(stored(), QStringList{S("1 C01")});

    ui::focus(edit("txt請款年月"));
    QTest::keyClicks(edit("txt請款年月"), S("9911"));
    QTest::keyClick(edit("txt請款年月"), Qt::Key_Tab);
    EXPECT_EQ(edit("txt請款年月")->text(), S("09911"));

    if (!hasForm(S("frm廠商輔助視窗"))) registerMasterForms();
    QString shown;
    ui::whenModal([&](QWidget* w) {
        ui::settle();
        shown = w->objectName();
        auto* list = ui::find<ResultGrid>(w, S("MSHFlexGrid1"));
        list->setRow(1);
        ui::key(list, Qt::Key_Return);
    });
    grid()->setFocus();
    grid()->setActiveCell(1, 1);
    ui::key(grid(), Qt::Key_F12);
    EXPECT_EQ(shown, S("frm廠商輔助視窗"));
    EXPECT_EQ(grid()->textRC(1, 1), S("V01"));
    EXPECT_EQ(grid()->textRC(1, 5), S("甲紙廠股份有限公司"));
    EXPECT_EQ(grid()->textRC(1, 7), S("Y"));
    ui::click(ui::find<QPushButton>(form, S("scmd直式信封")));
    EXPECT_EQ(stored(), QStringList{S("1 V01")});
    ASSERT_EQ(cap.count(), 1) << rec.texts().join('\n').toStdString();
    EXPECT_EQ(cap.last().doc.texts(S("fld客戶全銜")), QStringList{S("甲紙廠股份有限公司　收")});
    EXPECT_EQ(cap.last().doc.texts(S("txt郵遞區號")), QStringList{S("100")});
}

// Deleting the last filled line leaves the active line empty: the delete button is off until a
// filled line is active again.
TEST_F(BulkMail, DeletingTheLastFilledLineTurnsTheDeleteButtonOffUntilAFilledLineIsActive)
{
    open();
    ui::retype(edit("txt請款年月"), S("11312"));
    ui::click(ui::find<QPushButton>(form, S("cmd確認")));
    ASSERT_EQ(grid()->lineCount(), 2);
    QPushButton* del = ui::find<QPushButton>(form, S("cmd刪除"));
    grid()->setFocus();
    grid()->setActiveCell(2, 1);
    ASSERT_TRUE(del->isEnabled());
    ui::click(del);
    EXPECT_EQ(grid()->lineCount(), 1);
    EXPECT_EQ(grid()->textRC(2, 1), QString());
    EXPECT_EQ(grid()->activeRow(), 2);
    EXPECT_FALSE(del->isEnabled());
    grid()->setActiveCell(2, 7);
    EXPECT_FALSE(del->isEnabled());
    grid()->setActiveCell(1, 7);
    EXPECT_TRUE(del->isEnabled());
    ui::click(del);
    EXPECT_EQ(grid()->lineCount(), 0);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
}

TEST_F(BulkMail, ACodeOrShortNameEnteredInTheCodeColumnFillsTheLineFromTheCustomerAsItIsNow)
{
    open();
    // A customer added, and one changed, after the window opened.
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 通訊地址, 電話1, 聯絡人) "
               "VALUES ('C09', ' 新客戶 ', '新客戶有限公司', '台南市', '06-9999', '林先生')"));
    c().exec(S("UPDATE 客戶資料 SET 聯絡人 = '王小姐' WHERE 客戶代號 = 'C02'"));
    auto enter = [&](int row, const QString& text) {
        grid()->setFocus();
        grid()->setActiveCell(row, 1);
        EXPECT_TRUE(grid()->beginEdit());
        grid()->editor()->setText(text);
        grid()->endEdit();
        QStringList line;
        for (int col = 1; col <= 7; ++col) line << grid()->textRC(row, col);
        return line;
    };
    EXPECT_EQ(enter(1, S("新客戶")), QStringList({S("C09"), S("新客戶"), S("06-9999"), S("林先生"), S("新客戶有限公司"), S("台南市"), S("Y")}));
    const QString c02 = c().scalar(S("SELECT 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = 'C02'")).toString().trimmed();
    EXPECT_EQ(enter(2, S(" C02")), QStringList({S("C02"), c02, S("02-2222"), S("王小姐"), S("乙印刷有限公司"), S("104 台北市中山區"), S("Y")}));
    // Neither a code nor a short name: the customer lookup opens with the text.
    if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {S("C03"), S("丙商行"), S("02-3333"), S(""), S(""), S(""), S(""), S(""), S("台中市北區"), S(""), S(""), S(""),
                         S(""), S(""), S(""), S(""), S(""), S("丙商行")});
    });
    const QStringList third = enter(3, S("無此客戶"));
    EXPECT_EQ(asked, S("無此客戶"));
    EXPECT_EQ(third.mid(0, 2), QStringList({S("C03"), S("丙商行")}));
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('\n').toStdString();
}

} // namespace

} // namespace bulk_mail_test

// The consignment windows driven as a clerk drives them: intake and outbound documents keyed,
// saved, edited and deleted, refusals, the outbound document of a sales line, the item window.
#include "ConsignmentTestSupport.h"
#include "DocumentTemplates.h"
#include "HourglassReads.h"
#include "LookupAnswer.h"
#include "db/Table.h"
#include "ReportCapture.h"
#include "master/Forms.h"
#include "master/MasterTest.h"
#include "stock/Forms.h"
#include "stock/frm寄庫入庫作業.h"
#include "stock/frm寄庫出庫作業.h"
#include "stock/frm寄庫庫存管理.h"
#include "stock/rpt寄庫庫存明細表.h"
#include "stock/rpt送貨單_寄庫出庫_xp.h"
#include "common/ReportDialog.h"
#include <QSet>
#include <QRadioButton>
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include <QFormLayout>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <QToolButton>

namespace {

void registerWindows()
{
    if (!hasForm(S("frm客戶輔助視窗"))) registerMasterForms();
    if (!hasForm(S("frm寄庫入庫作業"))) registerStockForms();
}

template <class Form>
class ConsignmentWindowTest : public mt::FormTest<Form> {
protected:
    void SetUp() override
    {
        mt::FormTest<Form>::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 5));
        cs::prepare(this->c());
        registerWindows();
    }
    void TearDown() override
    {
        mt::FormTest<Form>::TearDown();
        today.reset();
    }
    QLabel* label(const char* name) { return ui::find<QLabel>(this->form, S(name)); }
    // Types a code and presses Enter, as a clerk resolves a customer or an item.
    void enter(const char* box, const QString& text)
    {
        ui::retype(this->edit(box), text);
        ui::key(this->edit(box), Qt::Key_Return);
        ui::settle();
    }
    double balance(const char* customer, const char* product)
    {
        return db::jetVal(this->c().scalar(S("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ? AND 紙品代號 = ?"),
                                           {S(customer), S(product)}));
    }
    int documents(const char* table) { return this->c().scalar(S("SELECT COUNT(*) FROM %1").arg(S(table))).toInt(); }

    // The query page of both document windows: the documents of a date range that starts on the first
    // of the month 60 days ago and ends with this month, highest number first; the conditions of the
    // last search come back when the page is entered again without a new or edited document between.
    void expectTheQueryListsTheDateRangeNewestFirst(ConsignmentDirection direction)
    {
        const ConsignmentDocumentType& type = ConsignmentDocument(direction);
        for (const auto& [customer, date] : {std::pair{"C01", "1130930"}, {"C01", "1131001"}, {"C02", "1131205"}, {"C01", "1140101"}}) {
            if (direction == ConsignmentDirection::Withdrawal)
                SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S(customer), S("P01"), 1, 0, S(date)));
            SaveDocument(this->c(), type, cs::document(this->c(), S(customer), S("P01"), 1, 0, S(date)));
        }
        this->open();
        this->key(Qt::Key_F2);
        EXPECT_EQ(ui::find<QPushButton>(this->form, S("scmd確定"))->text(), S("確 定"));
        EXPECT_EQ(ui::find<QPushButton>(this->form, S("scmd取消"))->text(), S("取 消"));
        EXPECT_EQ(this->edit("txt查詢內容(1)")->text(), S("1131001"));
        EXPECT_EQ(this->edit("txt查詢內容(2)")->text(), S("1131231"));
        // Numbered in the month they were saved in: 113120001 to 113120004 in date order.
        EXPECT_EQ(this->listedKeys(), (QStringList{S("113120003"), S("113120002")}));
        auto* grid = ui::find<ResultGrid>(this->form, S("MSHFlexGrid1"));
        EXPECT_EQ(grid->cols(), 10) << "no column beyond the ten of the list";
        ui::click(ui::find<QPushButton>(this->form, S("scmd查詢條件")));
        ui::click(this->rf()->queryOptionButton(1));
        EXPECT_EQ(this->edit("txt查詢內容(1)")->text(), S("1131001")) << "an option resets the dates";
        this->edit("txt查詢內容(0)")->setText(S("中"));
        this->edit("txt查詢內容(1)")->clear();
        ui::click(ui::find<QPushButton>(this->form, S("scmd確定")));
        EXPECT_EQ(this->listedKeys(), QStringList{S("113120003")}) << "customer code or short name";
        ui::click(ui::find<QPushButton>(this->form, S("scmd查詢條件")));
        this->edit("txt查詢內容(0)")->clear();
        ui::click(ui::find<QPushButton>(this->form, S("scmd確定")));
        EXPECT_EQ(this->listedKeys(), (QStringList{S("113120003"), S("113120002"), S("113120001")})) << "no start date: no lower bound";
        ui::click(ui::find<QPushButton>(this->form, S("scmd回前畫面_查詢")));
        this->key(Qt::Key_F2);
        EXPECT_EQ(this->edit("txt查詢內容(1)")->text(), QString()) << "the last search's conditions come back";
        EXPECT_EQ(this->listedKeys().size(), 3);
        // Nothing typed asks nothing of the column: a document without a remark or sale is listed too.
        this->c().exec(S("UPDATE %1 SET 備註 = NULL, 銷貨單號 = NULL").arg(ConsignmentDocumentTable(direction)));
        for (int option : {4, 5}) {
            ui::click(ui::find<QPushButton>(this->form, S("scmd查詢條件")));
            ui::click(this->rf()->queryOptionButton(option));
            this->edit("txt查詢內容(0)")->clear();
            ui::click(ui::find<QPushButton>(this->form, S("scmd確定")));
            EXPECT_EQ(this->listedKeys(), (QStringList{S("113120003"), S("113120002")})) << option;
        }
    }

    // The record page's rows as a clerk reads them: each row's caption and what stands on the row,
    // the sales link's two boxes without a caption between them and its line number centred.
    void expectTheRecordPageReads(const QStringList& captions)
    {
        this->open();
        QWidget* page = ui::find<QWidget>(this->form, S("pic基本資料"));
        QFormLayout* rows = page->findChild<QFormLayout*>();
        ASSERT_NE(rows, nullptr);
        QStringList shown;
        for (int r = 0; r < rows->rowCount(); ++r)
            if (QLayoutItem* item = rows->itemAt(r, QFormLayout::LabelRole))
                if (auto* caption = qobject_cast<QLabel*>(item->widget())) shown << caption->text();
        EXPECT_EQ(shown, captions);
        for (QLabel* l : page->findChildren<QLabel*>()) EXPECT_NE(l->text(), S("序:"));
        EXPECT_TRUE(this->edit("txt銷貨序")->alignment() & Qt::AlignHCenter);
        for (const char* quantity : {"txt令", "txt張"}) EXPECT_TRUE(this->edit(quantity)->alignment() & Qt::AlignRight) << quantity;
    }

    // A document shown, at the opening, by a move or by the reload, is taken up at its date: the
    // date box has the focus with its whole text selected.
    void expectAShownDocumentIsTakenUpAtItsDate(ConsignmentDirection direction)
    {
        if (direction == ConsignmentDirection::Withdrawal)
            SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C01"), S("P01"), 5, 0));
        for (int i = 0; i < 2; ++i) SaveDocument(this->c(), ConsignmentDocument(direction), cs::document(this->c(), S("C01"), S("P01"), 1, 0));
        this->open();
        QLineEdit* date = this->edit("txt日期");
        const auto expectTakenUp = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(QApplication::focusWidget(), date);
            EXPECT_EQ(date->selectedText(), date->text());
            EXPECT_FALSE(date->text().isEmpty());
        };
        expectTakenUp("opening");
        ui::focus(this->edit("txt紙品代號"));
        ui::click(this->rf()->toolButton("previous"));
        expectTakenUp("previous");
        ui::focus(this->edit("txt紙品代號"));
        this->rec.answer(msg::Answer::Yes);
        ui::click(this->rf()->toolButton("reload"));
        expectTakenUp("reload");
    }

    // A shown document keeps its customer and its item: Enter in their read-only boxes may open the
    // lookup, but neither another customer or item chosen there nor none changes the document; the
    // same customer or item chosen again stays. The save then posts to the same balance.
    void expectAShownDocumentKeepsItsCustomerAndItem(ConsignmentDirection direction)
    {
        if (direction == ConsignmentDirection::Withdrawal)
            SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C01"), S("P01"), 5, 0));
        SaveDocument(this->c(), ConsignmentDocument(direction), cs::document(this->c(), S("C01"), S("P01"), 1, 0));
        // Two parties answer to "C01", so Enter in the customer box opens the lookup; P01 is kept for
        // no customer, so Enter in the item box opens its lookup too.
        this->c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 索引簡碼) VALUES ('C09', '永豐', 'C01')"));
        this->open();
        const auto shown = [&] {
            return QStringList{this->edit("txt客戶代號")->text(), label("lbl客戶簡稱")->text(), this->edit("txt紙品代號")->text(),
                               this->edit("txt紙品名稱")->text(), this->edit("txt令")->text(), label("lbl單位")->text()};
        };
        const QStringList before = shown();
        ASSERT_EQ(before.value(0), S("C01"));
        ASSERT_TRUE(this->edit("txt客戶代號")->isReadOnly());
        const QString p01 = cs::productName(this->c(), S("P01")), p03 = cs::productName(this->c(), S("P03"));
        const struct {
            const char* box;
            QStringList answer;
        } cases[] = {
            {"txt客戶代號", {S("C02"), S("中華")}},
            {"txt客戶代號", {}},
            {"txt客戶代號", {S("C01"), S("大同")}},
            {"txt紙品代號", {S("P03"), p03, S(""), S(""), S(""), S(""), S(""), S("張")}},
            {"txt紙品代號", {}},
            {"txt紙品代號", {S("P01"), p01, S(""), S(""), S(""), S(""), S(""), S("令")}},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.box) + " " + k.answer.value(0).toStdString());
            bool asked = false;
            ui::whenModal([&](QWidget* w) {
                asked = true;
                test::answerLookup(w, k.answer);
            });
            ui::focus(this->edit(k.box));
            ui::key(this->edit(k.box), Qt::Key_Return);
            ui::settle();
            ui::dropPendingModals();
            EXPECT_TRUE(asked);
            EXPECT_EQ(shown(), before);
        }
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("資料更新完畢!"));
        const QString table = ConsignmentDocumentTable(direction);
        EXPECT_EQ(this->c().scalar(S("SELECT 客戶代號 FROM %1").arg(table)).toString().trimmed(), S("C01"));
        EXPECT_EQ(this->c().scalar(S("SELECT 紙品代號 FROM %1").arg(table)).toString().trimmed(), S("P01"));
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), direction == ConsignmentDirection::Intake ? 1 : 4);
        EXPECT_DOUBLE_EQ(balance("C02", "P01"), 0);
    }

    // The item's pricing unit is part of a document's display: when it cannot be read the document
    // is not shown, and the inputs are locked as after any failed display.
    void expectADocumentWhoseItemCannotBeReadIsNotShown(ConsignmentDirection direction)
    {
        if (direction == ConsignmentDirection::Withdrawal)
            SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C01"), S("P01"), 5, 0));
        for (int i = 0; i < 2; ++i) SaveDocument(this->c(), ConsignmentDocument(direction), cs::document(this->c(), S("C01"), S("P01"), 1, 0));
        this->open();
        ASSERT_FALSE(this->edit("txt單號")->text().isEmpty());
        this->c().execScript(S("ALTER TABLE 寄庫庫存資料 RENAME TO 寄庫庫存資料_gone"));
        this->rec.clear();
        ui::click(this->rf()->toolButton("previous"));
        this->c().execScript(S("ALTER TABLE 寄庫庫存資料_gone RENAME TO 寄庫庫存資料"));
        ASSERT_EQ(this->rec.texts(), QStringList{S("依單號顯示資料發生錯誤!")});
        EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
        EXPECT_TRUE(this->edit("txt日期")->isReadOnly());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // A number another document of the window holds is refused under the save's own title, typed
    // for a new one (blanks around it, a hand-typed number's letters in lower case) or given to a
    // shown one, and no balance moves.
    void expectANumberAnotherDocumentHoldsIsRefused(ConsignmentDirection direction)
    {
        const bool in = direction == ConsignmentDirection::Intake;
        const QString duplicate = in ? S("入庫單號重複!") : S("出庫單號重複!");
        const auto& type = ConsignmentDocument(direction);
        SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C02"), S("P01"), 5, 0));
        const QString taken = SaveDocument(this->c(), type, cs::document(this->c(), S("C02"), S("P01"), 1, 0));
        DocumentModel lettered = cs::document(this->c(), S("C02"), S("P01"), 1, 0);
        lettered.header[S("單號")] = S("K113120001");
        SaveDocument(this->c(), type, lettered);
        const QString shown = SaveDocument(this->c(), type, cs::document(this->c(), S("C02"), S("P01"), 1, 0));
        this->c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C02', 客戶簡稱 = '中華' WHERE 紙品代號 = 'P01'"));
        const double held = balance("C02", "P01");
        const QString before = test::DumpDatabase(this->c());
        this->open();
        for (const QString& typed : {taken, S(" ") + taken, taken + S(" "), S("k113120001"), S(" k113120001 ")}) {
            SCOPED_TRACE(typed.toStdString());
            this->rf()->EnterAddMode();
            ui::settle();
            enter("txt客戶代號", S("C02"));
            enter("txt紙品代號", S("P01"));
            ui::retype(this->edit("txt令"), S("1"));
            ui::retype(this->edit("txt單號"), typed);
            this->rec.clear();
            this->key(Qt::Key_F8);
            EXPECT_EQ(this->rec.lastText(), duplicate);
            EXPECT_EQ(this->rec.lastTitle(), S("儲存錯誤"));
            EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
            EXPECT_EQ(test::DumpDatabase(this->c()), before);
        }

        this->rf()->OpenRecordForEdit(shown);
        ui::settle();
        this->rec.answer(msg::Answer::Yes);
        ui::click(this->edit("txt單號"));
        ui::retype(this->edit("txt單號"), taken);
        ui::retype(this->edit("txt令"), S("2"));
        this->rec.clear();
        this->rec.answer(msg::Answer::Yes);
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), duplicate);
        EXPECT_EQ(this->rec.lastTitle(), S("更新錯誤"));
        EXPECT_EQ(test::DumpDatabase(this->c()), before);
        EXPECT_DOUBLE_EQ(balance("C02", "P01"), held);
    }

    // A window opened on a sales line without its document starts a new one; a document saved for
    // that line elsewhere in the meantime refuses the save, so that the line moves the balance once.
    void expectASalesLineServedMeanwhileIsRefused(ConsignmentDirection direction)
    {
        const bool in = direction == ConsignmentDirection::Intake;
        SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C01"), S("P01"), 10, 0));
        this->c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES ('1131205001', '1131205', 'C01', '銷貨')"));
        this->c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令, 張) VALUES ('1131205001', 1, 'P01', '道林紙', 2, 0)"));
        this->openOn(OpenRequest{.key = S("1131205001"), .arg = S("1")});
        ASSERT_EQ(this->rf()->currentMode(), RecordMode::Add);
        ASSERT_EQ(this->edit("txt銷貨序")->text(), S("1"));

        DocumentModel other = cs::document(this->c(), S("C01"), S("P01"), 2, 0);
        other.header[S("銷貨單號")] = S("1131205001");
        other.header[S("銷貨序")] = 1;
        const QString served = SaveDocument(this->c(), ConsignmentDocument(direction), other);
        const double held = balance("C01", "P01");
        const QString before = test::DumpDatabase(this->c());
        this->rec.clear();
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(),
                  S("銷貨單號「1131205001」第 1 序已有%1單「%2」, 無法儲存!").arg(in ? S("寄庫入庫") : S("寄庫出庫"), served));
        EXPECT_EQ(this->rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(this->rec.lastTitle(), S("警告"));
        EXPECT_EQ(test::DumpDatabase(this->c()), before);
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), held);

        // Once that document is gone the line is served again by the window's new one.
        RemoveDocument(this->c(), ConsignmentDocument(direction), served);
        this->rec.clear();
        this->key(Qt::Key_F8);
        EXPECT_EQ(this->rec.lastText(), S("資料儲存完畢!"));
        EXPECT_FALSE(ConsignmentDocumentOfSalesLine(this->c(), direction, S("1131205001"), 1).isEmpty());
        EXPECT_DOUBLE_EQ(balance("C01", "P01"), held);
    }

    // The print page's range options colour and point but lock no box: after 列印單筆 or 列印全部
    // the number boxes still take typing; 列印範圍 puts the cursor into what it chooses by (the
    // intake listing's date, the outbound notes' first number).
    void expectTheRangeOptionsLockNoBox(ConsignmentDirection direction)
    {
        SaveDocument(this->c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(this->c(), S("C01"), S("P01"), 5, 0));
        if (direction == ConsignmentDirection::Withdrawal)
            SaveDocument(this->c(), ConsignmentDocument(direction), cs::document(this->c(), S("C01"), S("P01"), 1, 0));
        this->open();
        ui::click(this->rf()->toolButton("print"));
        ui::settle();
        ReportDialog* page = this->rf()->reportDialog();
        for (int option : {ReportDialog::Single, ReportDialog::All}) {
            ui::click(page->optionButton(option));
            // The intake page has no number range: its listing's boxes stay open instead.
            const bool in = direction == ConsignmentDirection::Intake;
            for (QLineEdit* box : {in ? this->edit("txt列印範圍(4)") : page->rangeBox(0), in ? this->edit("txt列印範圍(5)") : page->rangeBox(1)}) {
                ui::retype(box, S("A1"));
                EXPECT_EQ(box->text(), S("A1")) << option << " " << box->objectName().toStdString();
            }
        }
        ui::click(page->optionButton(ReportDialog::Range));
        QWidget* chosenBy = direction == ConsignmentDirection::Intake ? static_cast<QWidget*>(this->edit("txt列印範圍(0)")) : page->rangeBox(0);
        EXPECT_EQ(QApplication::focusWidget(), chosenBy)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }

    // A new document without its item code or name is refused under 錯誤 with the stop icon; the
    // outbound window puts the cursor into the empty box, the intake window leaves it where it was.
    void expectAnEmptyItemIsRefused(bool cursorToTheBox)
    {
        this->open();
        this->rf()->EnterAddMode();
        ui::settle();
        for (const char* empty : {"txt紙品代號", "txt紙品名稱"}) {
            SCOPED_TRACE(empty);
            this->edit("txt紙品代號")->setText(S("P01"));
            this->edit("txt紙品名稱")->setText(S("道林紙"));
            this->edit(empty)->clear();
            ui::retype(this->edit("txt令"), S("2"));
            this->rec.clear();
            this->key(Qt::Key_F8);
            ASSERT_EQ(this->rec.count(), 1);
            EXPECT_EQ(this->rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(this->rec.last().icon, msg::Icon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), this->edit(cursorToTheBox ? empty : "txt令"));
        }
    }

    std::unique_ptr<ScopedToday> today;
};

using IntakeWindowTest = ConsignmentWindowTest<frm寄庫入庫作業>;
using OutboundWindowTest = ConsignmentWindowTest<frm寄庫出庫作業>;
using ItemWindowTest = ConsignmentWindowTest<frm寄庫庫存管理>;

TEST_F(IntakeWindowTest, KeysSavesEditsAndDeletesADocumentPostingOnlyTheDifference)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 1, 0));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("113120001"));
    rf()->EnterAddMode();
    ui::settle();
    EXPECT_EQ(edit("txt日期")->text(), S("1131205"));
    enter("txt客戶代號", S("c01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    // An item kept for no customer is not found by its code: the lookup opens on the code typed.
    QStringList listed;
    ui::whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("寄庫輔助視窗"));
        auto* list = w->findChild<ResultGrid*>(S("MSHFlexGrid1"));
        EXPECT_EQ(w->findChild<QLineEdit*>(S("txt篩選"))->text(), S("P03"));
        for (int r = 1; r <= list->dataRows(); ++r) listed << list->textMatrix(r, 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    enter("txt紙品代號", S("P03"));   // priced by 張: 令 is closed
    EXPECT_EQ(listed, QStringList{S("P03")});
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("牛皮紙"));
    EXPECT_EQ(label("lbl單位")->text(), S("張"));
    EXPECT_TRUE(edit("txt令")->isReadOnly());
    ui::retype(edit("txt張"), S("300"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), S("113120002"));
    EXPECT_DOUBLE_EQ(balance("C01", "P03"), 300);
    // Typed in the window, it has no sales line: the box stays empty over the 0 stored.
    EXPECT_EQ(edit("txt銷貨序")->text(), S(""));
    EXPECT_EQ(c().scalar(S("SELECT 銷貨序 FROM 寄庫入庫資料 WHERE 單號 = '113120002'")).toDouble(), 0);
    EXPECT_TRUE(edit("txt客戶代號")->isReadOnly()) << "customer and item are fixed once stored";

    ui::retype(edit("txt張"), S("450"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("確定更新此筆資料?")));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(balance("C01", "P03"), 450);
    ui::retype(edit("txt備註"), S("note"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_DOUBLE_EQ(balance("C01", "P03"), 450) << "a remark changes no balance";

    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_DOUBLE_EQ(balance("C01", "P03"), 0);
    EXPECT_EQ(documents("寄庫入庫資料"), 1);
    EXPECT_TRUE(cs::noWarehouseStock(c()).isEmpty());
}

// A delete takes back the quantity stored, whatever the boxes show unsaved; the last document
// deleted leaves the page locked with the empty-table notice.
TEST_F(IntakeWindowTest, ADeleteTakesBackTheStoredQuantityWhateverTheBoxesShow)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 3, 0));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    ASSERT_DOUBLE_EQ(balance("C01", "P01"), 3);
    ui::retype(edit("txt令"), S("8"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 0);
    EXPECT_EQ(documents("寄庫入庫資料"), 0);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(IsLocked(edit("txt令")));
}

TEST_F(IntakeWindowTest, AnEditKeepsTheCustomerOfADocumentWithoutItsShortName)
{
    DocumentModel d = cs::document(c(), S("C02"), S("P01"), 3, 0);
    d.header[S("客戶簡稱")] = QString();
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), d);
    open();
    ui::retype(edit("txt令"), S("4"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶代號 FROM 寄庫入庫資料")).toString(), S("C02"));
    EXPECT_DOUBLE_EQ(balance("C02", "P01"), 4);
    EXPECT_DOUBLE_EQ(balance("", "P01"), 0);
}

TEST_F(IntakeWindowTest, IncompleteEntriesAreRefusedWithTheirMessages)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    const struct {
        const char *code, *name, *date, *message;
    } cases[] = {{"", "道林紙", "1131205", "「紙品代號」欄位不可為空白!"},
                 {"P01", "", "1131205", "「紙品名稱」欄位不可為空白!"},
                 {"P01", "道林紙", "", "「入庫日期」日期輸入錯誤!"},
                 {"P01", "道林紙", "1131345", "「入庫日期」日期輸入錯誤!"},
                 {"P01", "別的紙", "1131205", "寄庫庫存中無符合的資料, 請先新增寄庫資料!"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        edit("txt紙品代號")->setText(S(k.code));
        edit("txt紙品名稱")->setText(S(k.name));
        edit("txt日期")->setText(S(k.date));
        edit("txt令")->setText(S("2"));
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.message));
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
    EXPECT_EQ(documents("寄庫入庫資料"), 0);
    EXPECT_TRUE(cs::balances(c()).empty());
}

TEST_F(IntakeWindowTest, AnEmptyItemIsRefusedWithTheCursorLeftWhereItWas) { expectAnEmptyItemIsRefused(false); }
TEST_F(OutboundWindowTest, AnEmptyItemIsRefusedWithTheCursorInTheEmptyBox) { expectAnEmptyItemIsRefused(true); }

TEST_F(IntakeWindowTest, TheRecordPageReadsAsDesigned)
{
    expectTheRecordPageReads({S("入庫單號:"), S("客戶名稱:"), S("紙品代號:"), S("紙品名稱:"), S("入庫數量:"), S("備        註:"), S("銷貨單號:")});
}
TEST_F(OutboundWindowTest, TheRecordPageReadsAsDesigned)
{
    expectTheRecordPageReads({S("出庫單號:"), S("客戶名稱:"), S("紙品代號:"), S("紙品名稱:"), S("出庫數量:"), S("送貨地址:"), S("送貨電話:"),
                              S("備        註:"), S("銷貨單號:")});
    const char* const keys[][2] = {{"add", "新增"},     {"edit", "修改"},     {"search", "查詢"}, {"print", "列印"},
                                   {"print1", "套表"},  {"設定", "設定"},     {"reload", "還原"}, {"del", "刪除"},
                                   {"first", "第一筆"}, {"previous", "上一筆"}, {"next", "下一筆"}, {"last", "最末筆"},
                                   {"save", "儲存"},    {"exit", "離開"}};
    for (const auto& [k, caption] : keys) EXPECT_EQ(tool(k)->text(), S(caption)) << k;
}
TEST_F(IntakeWindowTest, TheQueryListsTheDateRangeNewestFirst) { expectTheQueryListsTheDateRangeNewestFirst(ConsignmentDirection::Intake); }
TEST_F(OutboundWindowTest, TheQueryListsTheDateRangeNewestFirst) { expectTheQueryListsTheDateRangeNewestFirst(ConsignmentDirection::Withdrawal); }
TEST_F(IntakeWindowTest, ThePrintPagesRangeOptionsLockNoBox) { expectTheRangeOptionsLockNoBox(ConsignmentDirection::Intake); }
TEST_F(OutboundWindowTest, ThePrintPagesRangeOptionsLockNoBox) { expectTheRangeOptionsLockNoBox(ConsignmentDirection::Withdrawal); }

// A renumbered outbound document takes its dispatch lines along, 寄庫 read with blanks around it
// as the trip window reads it; a sale of the same number keeps its own.
TEST_F(OutboundWindowTest, ARenumberedDocumentKeepsItsDispatchLines)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 5, 0));
    const QString number = SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 2, 0));
    for (const auto& [line, source] : {std::pair{1, "寄庫"}, {2, ""}, {3, "寄庫 "}, {4, " "}})
        c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源) VALUES ('T1', ?, ?, ?)"), {line, number, S(source)});
    open();
    ASSERT_EQ(edit("txt單號")->text(), number);
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));
    EXPECT_TRUE(rec.contains(S("確定修改單號?")));
    ui::retype(edit("txt單號"), S("X1"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt單號")->text(), S("X1"));
    QStringList trip;
    for (const db::Row& r : c().query(S("SELECT 銷貨單號 FROM 運送明細 ORDER BY 序"))) trip << r.text(0).trimmed();
    EXPECT_EQ(trip, QStringList({S("X1"), number, S("X1"), number}));
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 3);
}

// An outbound document a dispatch trip carries is kept: the delete asks, then names the dispatch
// window under 刪除警告 and changes nothing, so a later document given its number is not taken for
// one on the trip. A trip line of a sale with the same number does not hold it.
TEST_F(OutboundWindowTest, ADocumentOnADispatchTripIsNotDeleted)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 5, 0));
    const QString number = SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 2, 0));
    c().exec(S("INSERT INTO 運送明細 (運送單號, 序, 銷貨單號, 來源) VALUES ('T1', 1, ?, '寄庫'), ('T1', 2, ?, '')"), {number, number});
    open();
    ASSERT_EQ(edit("txt單號")->text(), number);
    const QString dump = test::DumpDatabase(c());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("『派車作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(test::DumpDatabase(c()), dump);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), number);
    c().exec(S("DELETE FROM 運送明細 WHERE 序 = 1"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts().mid(0, 2), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_EQ(documents("寄庫出庫資料"), 0);
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 5);
    EXPECT_EQ(count("運送明細"), 1);
}

// Page Up, Page Down, Ctrl+Home and Ctrl+End do not move between outbound documents; the toolbar does.
TEST_F(IntakeWindowTest, AShownDocumentIsTakenUpAtItsDate) { expectAShownDocumentIsTakenUpAtItsDate(ConsignmentDirection::Intake); }
TEST_F(IntakeWindowTest, AShownDocumentKeepsItsCustomerAndItemWhateverTheirBoxesLookUp)
{
    expectAShownDocumentKeepsItsCustomerAndItem(ConsignmentDirection::Intake);
}
TEST_F(OutboundWindowTest, AShownDocumentKeepsItsCustomerAndItemWhateverTheirBoxesLookUp)
{
    expectAShownDocumentKeepsItsCustomerAndItem(ConsignmentDirection::Withdrawal);
}
TEST_F(IntakeWindowTest, ADocumentWhoseItemCannotBeReadIsNotShown)
{
    expectADocumentWhoseItemCannotBeReadIsNotShown(ConsignmentDirection::Intake);
}
TEST_F(OutboundWindowTest, ADocumentWhoseItemCannotBeReadIsNotShown)
{
    expectADocumentWhoseItemCannotBeReadIsNotShown(ConsignmentDirection::Withdrawal);
}
TEST_F(OutboundWindowTest, AShownDocumentIsTakenUpAtItsDate) { expectAShownDocumentIsTakenUpAtItsDate(ConsignmentDirection::Withdrawal); }

TEST_F(OutboundWindowTest, OnlyTheToolbarMovesBetweenDocuments)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 5, 0));
    const QString first = SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 1, 0));
    const QString last = SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 1, 0));
    open();
    ASSERT_EQ(edit("txt單號")->text(), last);
    key(Qt::Key_PageUp);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(edit("txt單號")->text(), last);
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    ui::click(rf()->toolButton("previous"));
    EXPECT_EQ(edit("txt單號")->text(), first);
    key(Qt::Key_PageDown);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(edit("txt單號")->text(), first);
}

// A move that stops at either end leaves the document's boxes as its display locked them: the
// sales link and the reams of an item counted in sheets take no typing there either.
TEST_F(OutboundWindowTest, AMoveStoppedAtAnEndLeavesTheShownBoxesLocked)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P03"), QVariant(), 900));
    for (int i = 0; i < 2; ++i)
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P03"), QVariant(), 100));
    open();
    const char* const shownLocked[] = {"txt單號", "txt客戶代號", "txt紙品代號", "txt紙品名稱", "txt令", "txt銷貨單號", "txt銷貨序"};
    for (const char* box : shownLocked) ASSERT_TRUE(IsLocked(edit(box))) << box << " as shown";
    for (const char* end : {"next", "previous", "previous"}) {
        SCOPED_TRACE(end);
        rec.clear();
        ui::click(rf()->toolButton(end));
        for (const char* box : shownLocked) EXPECT_TRUE(IsLocked(edit(box))) << box;
        EXPECT_FALSE(IsLocked(edit("txt張")));
    }
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    ui::focus(edit("txt銷貨單號"));
    QTest::keyClicks(edit("txt銷貨單號"), S("A1"));
    EXPECT_EQ(edit("txt銷貨單號")->text(), QString());
}

// The intake listing from the print page: the customer picked through the lookup narrows it to
// that customer's documents; filters that select nothing say so and print nothing.
// 令 takes whole reams (digits and "-"), 張 a decimal point too.
TEST_F(IntakeWindowTest, TheQuantityBoxesTakeWholeReamsAndDecimalSheets)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    ui::retype(edit("txt令"), S("1.5a"));
    ui::retype(edit("txt張"), S("2.5a"));
    EXPECT_EQ(edit("txt令")->text(), S("15"));
    EXPECT_EQ(edit("txt張")->text(), S("2.5"));
}

// The customer by Enter: a short name or index code of one customer gives its code, one two share
// opens the lookup on it, and a lookup left empties code and name; the button always lists every
// customer and, left, changes nothing. An item of 令 leaves 令 as it was, one of 張 empties and
// locks it and shows its unit.
TEST_F(IntakeWindowTest, TheCustomerAndItemBoxesResolveByEnterAndTheirButtons)
{
    c().exec(S("UPDATE 客戶資料 SET 索引簡碼 = 'DT' WHERE 客戶代號 = 'C01'"));
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C03', '永豐'), ('C04', '永豐')"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    QStringList asked;
    const auto leaveLookup = [&] {
        ui::whenModal([&](QWidget* w) {
            asked << test::lookupKey(w);
            test::answerLookup(w, {});
        });
    };
    const auto customer = [&] { return edit("txt客戶代號")->text() + S("/") + label("lbl客戶簡稱")->text(); };
    {
        HourglassReads reads(c());
        enter("txt客戶代號", S("dt"));
        // Looked for under the hourglass.
        EXPECT_EQ(reads.count(S("FROM 客戶資料 WHERE")), 1);
        EXPECT_EQ(reads.bare(S("FROM 客戶資料 WHERE")), QStringList{});
    }
    EXPECT_EQ(customer(), S("C01/大同"));
    edit("txt客戶代號")->setText(S("中華"));   // from the input method
    ui::key(edit("txt客戶代號"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(customer(), S("C02/中華"));
    EXPECT_TRUE(asked.isEmpty());
    leaveLookup();
    edit("txt客戶代號")->setText(S("永豐"));
    ui::key(edit("txt客戶代號"), Qt::Key_Return);
    ui::settle();
    EXPECT_EQ(asked, QStringList{S("永豐")});
    EXPECT_EQ(customer(), S("/"));
    enter("txt客戶代號", S("C02"));
    leaveLookup();
    ui::click(ui::find<QPushButton>(form, S("scmd客戶代號")));
    ui::settle();
    EXPECT_EQ(asked, QStringList({S("永豐"), S("")}));
    EXPECT_EQ(customer(), S("C02/中華"));

    // Items of every customer through the lookup: 令 keeps its box, 張 closes it.
    QApplication::setActiveWindow(form);
    ui::retype(edit("txt令"), S("3"));
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, {S("P01"), cs::productName(c(), S("P01")), S(""), S(""), S(""), S(""), S(""), S("令")}); });
    ui::click(ui::find<QPushButton>(form, S("scmd紙品")));
    ui::settle();
    EXPECT_EQ(edit("txt紙品代號")->text(), S("P01"));
    EXPECT_EQ(label("lbl單位")->text(), S("張"));
    EXPECT_EQ(edit("txt令")->text(), S("3"));
    EXPECT_FALSE(edit("txt令")->isReadOnly());
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, {S("P03"), cs::productName(c(), S("P03")), S(""), S(""), S(""), S(""), S(""), S("張")}); });
    ui::click(ui::find<QPushButton>(form, S("scmd紙品")));
    ui::settle();
    EXPECT_EQ(label("lbl單位")->text(), S("張"));
    EXPECT_EQ(edit("txt令")->text(), QString());
    EXPECT_TRUE(edit("txt令")->isReadOnly());
    // A six-digit date takes its leading zero when left, five digits stay.
    for (const auto& [typed, left] : {std::pair{"991201", "0991201"}, std::pair{"11312", "11312"}}) {
        ui::retype(edit("txt日期"), S(typed));
        ui::focus(edit("txt備註"));
        EXPECT_EQ(edit("txt日期")->text(), S(left));
    }
}

// The print page's date boxes pad a six-digit date when they are left; the product-code boxes keep
// what is typed.
TEST_F(IntakeWindowTest, ThePrintPagesDateBoxesPadWhenLeftAndTheCodeBoxesDoNot)
{
    open();
    key(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    const struct {
        int box;
        const char *typed, *left;
    } cases[] = {{0, "991201", "0991201"}, {1, "991231", "0991231"}, {0, "11312", "11312"}, {2, "991201", "991201"}, {3, "P0", "P0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.box) + " " + k.typed);
        QLineEdit* box = edit(QStringLiteral("txt列印範圍(%1)").arg(k.box).toUtf8().constData());
        ui::retype(box, S(k.typed));
        ui::focus(edit("txt列印範圍(4)"));
        ui::settle();
        EXPECT_EQ(box->text(), S(k.left));
    }
}

// The intake listing prints what its six boxes select, whatever the range option: the page offers
// no number range beside the options, only the document shown beside 列印單筆.
TEST_F(IntakeWindowTest, ThePrintPageOffersNoNumberRange)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 1, 0));
    open();
    key(Qt::Key_F4);
    ReportDialog* page = rf()->reportDialog();
    EXPECT_TRUE(page->singleLabel()->isVisibleTo(form));
    for (int option : {ReportDialog::Single, ReportDialog::All, ReportDialog::Range})
        EXPECT_TRUE(page->optionButton(option)->isVisibleTo(form)) << option;
    for (QWidget* w : {static_cast<QWidget*>(page->rangeBox(0)), static_cast<QWidget*>(page->rangeBox(1)), ui::find<QWidget>(page, S("Label2"))})
        EXPECT_FALSE(w->isVisibleTo(form)) << w->objectName().toStdString();
    ui::click(page->optionButton(ReportDialog::Range));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt列印範圍(0)"));
}

TEST_F(IntakeWindowTest, ThePrintPageListsTheCustomerPickedThroughTheLookup)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 1, 0));
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C02"), S("P03"), 0, 300));
    const QString name = S("中華紙業股份有限公司台北分公司");   // longer than the box
    c().exec(S("UPDATE 客戶資料 SET 客戶簡稱 = ? WHERE 客戶代號 = 'C02'"), {name});
    c().exec(S("UPDATE 寄庫入庫資料 SET 客戶簡稱 = ? WHERE 客戶代號 = 'C02'"), {name});
    open();
    ReportCapture capture;
    key(Qt::Key_F4);
    // The listing's six boxes, in their order: dates, product codes, product name, customer.
    const struct {
        int box, maxLength;
        const char* preset;
    } boxes[] = {{0, 7, "1131201"}, {1, 7, "1131231"}, {2, 19, ""}, {3, 19, "zzzzzzzzzzzzzzzzzzz"}, {4, 50, ""}, {5, 10, ""}};
    for (const auto& b : boxes) {
        QLineEdit* box = edit(QStringLiteral("txt列印範圍(%1)").arg(b.box).toUtf8().constData());
        // The customer box holds typing to its length without cutting the short name picked.
        const int held = box->property("maxCharacters").toInt();
        EXPECT_EQ(held > 0 ? held : box->maxLength(), b.maxLength) << b.box;
        EXPECT_EQ(box->text(), S(b.preset)) << b.box;
    }
    ui::whenModal([&](QWidget* w) { test::answerLookup(w, {S("C02"), name}); });
    ui::click(ui::find<QPushButton>(form, S("scmd客戶")));
    EXPECT_EQ(edit("txt列印範圍(5)")->text(), name);
    ui::click(rf()->reportDialog()->previewButton());
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().doc.name, S("rpt寄庫入庫明細表"));
    EXPECT_EQ(capture.last().doc.texts(S("txt產品代號")), QStringList{S("P03")});
    edit("txt列印範圍(0)")->setText(S("1140101"));
    edit("txt列印範圍(1)")->clear();
    ui::click(rf()->reportDialog()->previewButton());
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(capture.count(), 1);
}

// The ship-to party: Enter takes the one party whose code, short name or index code is typed, with
// its first delivery address and telephone; anything else opens the party lookup, and closing it
// without a choice leaves no party. Typing in the name drops the code and the address only.
TEST_F(OutboundWindowTest, EnterInTheShipToNameFindsThePartyOrOpensTheLookup)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 送貨地址1, 客戶, 廠商) VALUES ('V01', '印刷廠', '02-1234', '台北市中山路1號', 0, 1)"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    enter("txt廠商簡稱", S("V01"));
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("印刷廠"));
    EXPECT_EQ(edit("txt廠商代號")->text(), S("V01"));
    EXPECT_EQ(edit("txt送貨地址")->text(), S("台北市中山路1號"));
    EXPECT_EQ(edit("txt送貨電話")->text(), S("02-1234"));
    ui::retype(edit("txt廠商簡稱"), S("X"));
    EXPECT_EQ(edit("txt廠商代號")->text(), QString());
    EXPECT_EQ(edit("txt送貨地址")->text(), QString());
    EXPECT_EQ(edit("txt送貨電話")->text(), S("02-1234"));
    bool looked = false;
    ui::whenModal([&](QWidget* w) {
        looked = w->objectName() == S("frm客戶輔助視窗1");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ui::key(edit("txt廠商簡稱"), Qt::Key_Return);
    ui::settle();
    EXPECT_TRUE(looked);
    for (const char* box : {"txt廠商簡稱", "txt廠商代號", "txt送貨地址", "txt送貨電話"}) EXPECT_EQ(edit(box)->text(), QString()) << box;
}

// With no customer entered an item code typed finds only an item kept for no customer, one whose
// customer is an empty text; an item whose customer is missing (null) is left to the lookup.
TEST_F(OutboundWindowTest, AnItemTypedWithoutACustomerIsFoundOnlyAsAnItemOfNoCustomer)
{
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = '' WHERE 紙品代號 = 'P01'"));
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = NULL WHERE 紙品代號 = 'P02'"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    const struct {
        const char* code;
        bool lookup;
        const char* found;
    } cases[] = {{"P01", false, "P01"}, {"P02", true, ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        bool looked = false;
        ui::whenModal([&](QWidget* w) {
            looked = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        enter("txt紙品代號", S(k.code));
        ui::dropPendingModals();
        EXPECT_EQ(looked, k.lookup);
        EXPECT_EQ(edit("txt紙品代號")->text(), S(k.found));
    }
}

// A click into the delivery address puts the cursor where it lands, so that what is typed adds to
// the address; the telephone beside it selects its text and what is typed replaces it.
TEST_F(OutboundWindowTest, AClickIntoTheDeliveryAddressAddsToIt)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1, 送貨地址1, 客戶, 廠商) VALUES ('V01', '印刷廠', '02-1234', '台北市中山路1號', 0, 1)"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    enter("txt廠商簡稱", S("V01"));
    const std::pair<const char*, const char*> cases[] = {{"txt送貨地址", "台北市中山路1號B1"}, {"txt送貨電話", "B1"}};
    for (const auto& [box, typed] : cases)
        EXPECT_EQ(ui::clickInAndType(edit(box), edit("txt備註"), edit(box)->text(), QStringLiteral("B1")), S(typed)) << box;
}

TEST_F(OutboundWindowTest, AWithdrawalBeyondTheBalanceIsRefused)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C02"), S("P01"), 3, 0));
    open();
    rf()->EnterAddMode();
    ui::settle();
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C02', 客戶簡稱 = '中華' WHERE 紙品代號 = 'P01'"));
    enter("txt客戶代號", S("C02"));
    enter("txt紙品代號", S("P01"));   // kept for this customer: found by its code
    ui::retype(edit("txt令"), S("3"));
    ui::retype(edit("txt張"), S("1"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("庫存不足,無法儲存!"));
    EXPECT_EQ(documents("寄庫出庫資料"), 0);
    ui::retype(edit("txt張"), QString());
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(balance("C02", "P01"), 0);
    EXPECT_EQ(c().scalar(S("SELECT 運送 FROM 寄庫出庫資料")).toString(), S("N"));
}

// A new withdrawal takes the next number of the month it is saved in, whatever month its date
// names; the date is stored as typed.
TEST_F(OutboundWindowTest, ANewDocumentIsNumberedInTheMonthOfTheSave)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C02"), S("P01"), 5, 0));
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C02', 客戶簡稱 = '中華' WHERE 紙品代號 = 'P01'"));
    open();
    for (const auto& [date, number] : {std::pair{"1131128", "113120001"}, {"1140103", "113120002"}}) {
        SCOPED_TRACE(date);
        rf()->EnterAddMode();
        ui::settle();
        enter("txt客戶代號", S("C02"));
        enter("txt紙品代號", S("P01"));
        ui::retype(edit("txt令"), S("1"));
        ui::retype(edit("txt日期"), S(date));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        EXPECT_EQ(edit("txt單號")->text(), S(number));
        EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 寄庫出庫資料 WHERE 單號 = ?"), {S(number)}).toString(), S(date));
    }
    EXPECT_DOUBLE_EQ(balance("C02", "P01"), 3);
}

// The date of a new withdrawal as the save takes it: six digits get their leading zero, an empty or
// impossible date is refused, and so is a year and month alone (no day). A customer code
// typed but never found (no name beside it) is dropped by the save, which then finds no balance.
TEST_F(OutboundWindowTest, TheSaveTakesTheDateAsTypedOrPaddedAndDropsACustomerNeverFound)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C02"), S("P01"), 5, 0));
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C02', 客戶簡稱 = '中華' WHERE 紙品代號 = 'P01'"));
    open();
    const struct {
        const char *date, *message, *stored;
    } cases[] = {{"991101", "資料儲存完畢!", "0991101"},
                 {"11312", "「出庫日期」日期輸入錯誤!", nullptr},
                 {"", "「出庫日期」日期輸入錯誤!", nullptr},
                 {"1131131", "「出庫日期」日期輸入錯誤!", nullptr}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.date);
        rf()->EnterAddMode();
        ui::settle();
        enter("txt客戶代號", S("C02"));
        enter("txt紙品代號", S("P01"));
        ui::retype(edit("txt令"), S("1"));
        ui::retype(edit("txt日期"), S(k.date));
        const int before = documents("寄庫出庫資料");
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S(k.message));
        if (!k.stored) {
            EXPECT_EQ(rec.lastTitle(), S("錯誤"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
            EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
            EXPECT_EQ(documents("寄庫出庫資料"), before);
            continue;
        }
        EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 寄庫出庫資料 WHERE 單號 = ?"), {edit("txt單號")->text()}).toString(), S(k.stored));
    }
    EXPECT_DOUBLE_EQ(balance("C02", "P01"), 4);

    rf()->EnterAddMode();
    ui::settle();
    enter("txt客戶代號", S("C02"));
    enter("txt紙品代號", S("P01"));
    ASSERT_EQ(edit("txt紙品名稱")->text(), cs::productName(c(), S("P01")));
    ui::retype(edit("txt客戶代號"), S("C02"));   // typed again and left without Enter: no name
    ui::retype(edit("txt令"), S("1"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("庫存不足,無法儲存!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(documents("寄庫出庫資料"), 1);
    EXPECT_DOUBLE_EQ(balance("C02", "P01"), 4);
}

TEST_F(IntakeWindowTest, ANumberAnotherDocumentHoldsIsRefused) { expectANumberAnotherDocumentHoldsIsRefused(ConsignmentDirection::Intake); }
TEST_F(OutboundWindowTest, ANumberAnotherDocumentHoldsIsRefused) { expectANumberAnotherDocumentHoldsIsRefused(ConsignmentDirection::Withdrawal); }

TEST_F(IntakeWindowTest, ASalesLineServedMeanwhileIsRefused) { expectASalesLineServedMeanwhileIsRefused(ConsignmentDirection::Intake); }
TEST_F(OutboundWindowTest, ASalesLineServedMeanwhileIsRefused) { expectASalesLineServedMeanwhileIsRefused(ConsignmentDirection::Withdrawal); }

TEST_F(OutboundWindowTest, OpenedOnASalesLineShowsItsDocumentOrANewOneKeepingTheLink)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 10, 0));
    // A stored sale with two 寄出 lines: line 1 has its document, line 2 not yet.
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別, 廠商代號, 廠商簡稱, 送貨地址, 電話) "
               "VALUES ('1131205001', '1131205', 'C01', '寄出', 'V9', '印刷廠', '台北市', '02-9')"));
    for (int line : {1, 2})
        c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令, 張) VALUES ('1131205001', ?, 'P01', '道林紙', ?, 0)"),
                 {line, line * 2});
    DocumentModel first = cs::document(c(), S("C01"), S("P01"), 2, 0);
    first.header[S("銷貨單號")] = S("1131205001");
    first.header[S("銷貨序")] = 1;
    const QString number = SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), first);

    openOn(OpenRequest{.key = S("1131205001"), .arg = S("1")});
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt單號")->text(), number);
    delete form.data();

    openOn(OpenRequest{.key = S("1131205001"), .arg = S("2")});
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt客戶代號")->text(), S("C01"));
    EXPECT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    EXPECT_EQ(edit("txt紙品名稱")->text(), S("道林紙"));
    EXPECT_EQ(edit("txt令")->text(), S("4"));
    EXPECT_EQ(edit("txt廠商簡稱")->text(), S("印刷廠"));
    EXPECT_EQ(edit("txt銷貨序")->text(), S("2"));
    // The link is shown, not typed; the number is left to the save.
    for (const char* link : {"txt銷貨單號", "txt銷貨序"}) EXPECT_TRUE(IsLocked(edit(link))) << link;
    EXPECT_EQ(edit("txt單號")->text(), QString());
    EXPECT_FALSE(IsLocked(edit("txt單號")));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    const QString saved = ConsignmentDocumentOfSalesLine(c(), ConsignmentDirection::Withdrawal, S("1131205001"), 2);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved, S("113120002"));
    const db::Row shipTo = c().query(S("SELECT 廠商代號, 廠商簡稱, 送貨地址, 送貨電話 FROM 寄庫出庫資料 WHERE 單號 = ?"), {saved}).front();
    EXPECT_EQ((QStringList{shipTo.text(0), shipTo.text(1), shipTo.text(2), shipTo.text(3)}),
              (QStringList{S("V9"), S("印刷廠"), S("台北市"), S("02-9")}));
    EXPECT_DOUBLE_EQ(balance("C01", "P01"), 4);
}

// A sales line of an item counted in sheets: the reams it hands over stay in the closed reams box and
// count with the sheets, one for one.
TEST_F(OutboundWindowTest, ASalesLineOfAnItemCountedInSheetsWithdrawsReamsAndSheetsAlike)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P03"), 0, 300));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES ('1131205001', '1131205', 'C01', '寄出')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令, 張) VALUES ('1131205001', 1, 'P03', '牛皮紙', 3, 250)"));
    openOn(OpenRequest{.key = S("1131205001"), .arg = S("1")});
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt令")->text(), S("3"));
    EXPECT_TRUE(edit("txt令")->isReadOnly());
    EXPECT_EQ(edit("txt張")->text(), S("250"));
    EXPECT_EQ(label("lbl單位")->text(), S("張"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_DOUBLE_EQ(balance("C01", "P03"), 300 - 253);
}

// A sales line whose product is no consignment item: the unit is the item's alone, so none shows
// and the reams box is closed; the save then names the missing item. A failed read of the item
// says so instead of opening a document without its unit.
TEST_F(OutboundWindowTest, ASalesLineOfAProductThatIsNoConsignmentItemOpensWithoutAUnit)
{
    c().exec(S("DELETE FROM 寄庫庫存資料 WHERE 紙品代號 = 'P01'"));
    c().exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 客戶代號, 單別) VALUES ('1131205001', '1131205', 'C01', '寄出')"));
    c().exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令, 張) VALUES ('1131205001', 1, 'P01', '道林紙', 3, 250)"));
    openOn(OpenRequest{.key = S("1131205001"), .arg = S("1")});
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("P01"));
    EXPECT_EQ(edit("txt單位")->text(), QString()) << "not the product master's 令";
    EXPECT_EQ(label("lbl單位")->text(), QString());
    EXPECT_TRUE(edit("txt令")->isReadOnly());
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("寄庫庫存中無符合的資料, 請先新增寄庫資料!")});
    EXPECT_EQ(documents("寄庫出庫資料"), 0);
    delete form.data();

    c().execScript(S("ALTER TABLE 寄庫庫存資料 RENAME TO 寄庫庫存資料_gone"));
    rec.clear();
    openOn(OpenRequest{.key = S("1131205001"), .arg = S("1")});
    c().execScript(S("ALTER TABLE 寄庫庫存資料_gone RENAME TO 寄庫庫存資料"));
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.all().front().title, S("依銷貨單號取得資料錯誤"));
    EXPECT_EQ(rec.all().front().icon, msg::Icon::Critical);
    EXPECT_NE(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt銷貨單號")->text(), QString());
}

TEST_F(OutboundWindowTest, PrintsDeliveryNotesOrTheListing)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 10, 0));
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P03"), 0, 900));
    for (const char* product : {"P01", "P03"}) {
        DocumentModel out = cs::document(c(), S("C01"), S(product), product == std::string("P01") ? 2 : 0, 250);
        out.header[S("廠商簡稱")] = S("印刷廠");
        out.header[S("送貨地址")] = S("台北市中山路1號");
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), out);
    }
    rpt送貨單_寄庫出庫_xp notes(PrintRequest{.rptFrom = S("-9")});
    const report::Document d = notes.run();
    EXPECT_EQ(d.pageCount(), 2) << "one note per document";
    EXPECT_EQ(d.texts(S("txt數量")), (QStringList{S("2 令 250 張"), S("250 張")}));
    EXPECT_EQ(d.texts(S("txt總噸數")).value(0), db::jetFormat(2.5 * c().scalar(S("SELECT 重量 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P01'")).toDouble(), S("0.0000")));
    EXPECT_EQ(d.texts(S("txt送貨地址")).value(0), S("台北市中山路1號"));
    EXPECT_TRUE(d.cutTexts().isEmpty()) << d.cutTexts().join(S("\n")).toStdString();
    ExpectPdfExport(notes, S("rpt送貨單_寄庫出庫_xp"));
    rpt送貨單_寄庫出庫1_xp third(PrintRequest{.rptFrom = S("-9")});
    EXPECT_TRUE(third.run().cutTexts().isEmpty());
    // The pre-printed forms sit where 送貨單設定 puts them.
    c().exec(S("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (500, 350)"));
    rpt送貨單_寄庫出庫_套表_xp form1(PrintRequest{.rptFrom = S("-9")});
    const report::Document f = form1.run();
    EXPECT_EQ(f.texts(S("fld客戶名稱")).value(0), S("C01") + QChar(0x3000));
    EXPECT_EQ(f.texts(S("fld包裝方式")).value(0), S("0束0張")) << "no sheets per bundle";
    EXPECT_EQ(f.setup.marginTop, 500);
    EXPECT_EQ(f.setup.marginLeft, 350);

    open();
    ReportCapture capture;
    auto option = [&](int i) { return ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i)); };
    auto preview = [&] {
        emit rf()->reportDialog()->previewRequested();
        ui::settle();
        return capture.count() ? capture.last().doc.name : QString();
    };
    // F4 before either print key: the two pre-printed forms, the first chosen, 套表 shown pressed.
    key(Qt::Key_F4);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_FALSE(tool("print")->isChecked());
    EXPECT_FALSE(option(1)->isVisibleTo(form));
    EXPECT_TRUE(option(3)->isVisibleTo(form));
    rf()->reportDialog()->chooseOption(1);
    EXPECT_EQ(preview(), S("rpt送貨單_寄庫出庫_套表_xp"));
    // 列印: the plain note and the listing, the note chosen, on the paper chosen.
    ui::click(tool("print"));
    ui::settle();
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_FALSE(option(0)->isVisibleTo(form));
    EXPECT_TRUE(ui::find<QWidget>(form, S("frame紙張大小"))->isVisibleTo(form));
    EXPECT_FALSE(ui::find<QWidget>(form, S("frame列印條件"))->isVisibleTo(form)) << "the listing's filters belong to the listing";
    rf()->reportDialog()->chooseOption(1);
    EXPECT_EQ(preview(), S("rpt送貨單_寄庫出庫_xp"));
    ui::find<QRadioButton>(form, S("opt紙張大小(1)"))->setChecked(true);
    EXPECT_EQ(preview(), S("rpt送貨單_寄庫出庫1_xp"));
    ui::click(option(2));
    EXPECT_TRUE(ui::find<QWidget>(form, S("frame列印條件"))->isVisibleTo(form));
    EXPECT_FALSE(ui::find<QWidget>(form, S("frame條件設定"))->isVisibleTo(form)) << "the listing prints no number range";
    EXPECT_TRUE(rf()->reportDialog()->previewButton()->isVisibleTo(form));
    EXPECT_EQ(ui::find<QLineEdit>(form, S("txt列印範圍(3)"))->text(), QString(17, QLatin1Char('z')));
    EXPECT_EQ(rf()->reportDialog()->rangeBox(0)->objectName(), S("txt列印範圍(6)"));
    EXPECT_EQ(rf()->reportDialog()->rangeBox(1)->objectName(), S("txt列印範圍(7)"));
    EXPECT_EQ(preview(), S("rpt寄庫出庫明細表"));
    // 套表: the pre-printed forms again; the second one.
    ui::click(tool("print1"));
    ui::settle();
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(tool("print1")->isChecked());
    EXPECT_FALSE(tool("print")->isChecked());
    ui::click(option(3));
    EXPECT_EQ(preview(), S("rpt送貨單_寄庫出庫_套表1_xp"));
    EXPECT_EQ(capture.count(), 5);
}

// A click on the report already chosen chooses it again: the cursor goes to the note's number range,
// or to the listing's first date, as a click on another report puts it there.
TEST_F(OutboundWindowTest, AClickOnTheChosenReportPutsTheCursorWhereItsBoxesStart)
{
    open();
    ui::click(tool("print"));
    ui::settle();
    auto option = [&](int i) { return ui::find<QRadioButton>(form, S("sopt選擇報表(%1)").arg(i)); };
    QLineEdit* numberFrom = rf()->reportDialog()->rangeBox(0);
    QLineEdit* dateFrom = ui::find<QLineEdit>(form, S("txt列印範圍(0)"));
    ASSERT_TRUE(option(1)->isChecked());
    ui::focus(rf()->reportDialog()->rangeBox(1));
    ui::click(option(1));
    EXPECT_EQ(QApplication::focusWidget(), numberFrom);
    ui::click(option(2));
    ASSERT_EQ(QApplication::focusWidget(), dateFrom);
    ui::focus(ui::find<QLineEdit>(form, S("txt列印範圍(4)")));
    ui::click(option(2));
    EXPECT_EQ(QApplication::focusWidget(), dateFrom);
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_TRUE(ui::find<QWidget>(form, S("frame列印條件"))->isVisibleTo(form));
}

// The notes' range: the page starts on the document shown and keeps the range option chosen; a
// range whose end box is emptied runs to the last document.
TEST_F(OutboundWindowTest, TheNotesStartOnTheShownDocumentAndAnOpenRangeRunsToTheLast)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 10, 0));
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 1, 0));
    open();
    ReportCapture capture;
    ReportDialog* page = rf()->reportDialog();
    auto previewPages = [&] {
        const int before = capture.count();
        emit page->previewRequested();
        ui::settle();
        return capture.count() > before ? capture.last().doc.pageCount() : 0;
    };
    ui::click(tool("print"));
    ui::settle();
    EXPECT_EQ(page->option(), int(ReportDialog::Single));
    EXPECT_EQ(page->singleLabel()->text(), numbers.last());
    EXPECT_EQ(previewPages(), 1) << "the document shown";
    page->chooseOption(ReportDialog::Range);
    page->rangeBox(0)->setText(numbers[1]);
    page->rangeBox(1)->clear();
    EXPECT_EQ(previewPages(), 2) << "from the second document to the last";
    // The number boxes take what is typed.
    for (QLineEdit* box : {page->rangeBox(0), page->rangeBox(1)}) {
        ui::retype(box, S("a1"));
        EXPECT_EQ(box->text(), S("a1")) << box->objectName().toStdString();
    }
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    ui::click(tool("print"));
    ui::settle();
    EXPECT_EQ(page->option(), int(ReportDialog::Range)) << "the range option stays as chosen";
    EXPECT_EQ(page->rangeBox(0)->text(), numbers.last());
}

TEST(ConsignmentNoteText, QuantitySizeAndPacking)
{
    EXPECT_EQ(ConsignmentNoteQuantity(3, 250, S("令")), S("3 令 250 張"));
    EXPECT_EQ(ConsignmentNoteQuantity(0, 250, S("磅")), S("250 張"));
    EXPECT_EQ(ConsignmentNoteQuantity(0, 0, S("令")), QString());
    EXPECT_EQ(ConsignmentNoteQuantity(0, 1200, S("張")), S("1,200 張"));
    EXPECT_EQ(ConsignmentNoteSize(31, 43, S("直絲")), S("31*43(直)"));
    EXPECT_EQ(ConsignmentNoteSize(31, 43, QString()), S("31*43"));
    EXPECT_EQ(ConsignmentNoteSize(0, 0, S("直")), QString());
    EXPECT_EQ(ConsignmentNotePacking(3, 250, 250), S("7束0張"));
    EXPECT_EQ(ConsignmentNotePacking(3, 250, 300), S("5束250張"));
    EXPECT_EQ(ConsignmentNotePacking(3, 250, 0), S("0束0張"));
    // A bundle size and a total half-way between two whole numbers go to the even one.
    const struct {
        double reams, sheets, perBundle;
        const char* packing;
    } halves[] = {{1, 0, 250.5, "2束0張"}, {1, 0, 251.5, "1束248張"}, {1, 0, 0.5, "0束0張"},
                  {0, 500.5, 250, "2束0張"}, {0, 501.5, 250, "2束2張"}, {-1, 0, 250.5, "-2束0張"}};
    for (const auto& h : halves)
        EXPECT_EQ(ConsignmentNotePacking(h.reams, h.sheets, h.perBundle), S(h.packing)) << h.reams << " " << h.sheets << " " << h.perBundle;
}

TEST_F(ItemWindowTest, ShowsBalancesAndRefusesToChangeAnItemWithDocuments)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 2.5}, {S("C02"), S("中華"), 4}});
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 3, 0));
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt紙品代號")->text(), S("P04"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    EXPECT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->textRC(2, 2), S("中華"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("6.5"));
    edit("txt紙品名稱")->setText(S("模造紙二"));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P04'")).toString(), S("模造紙二"));

    rf()->OpenRecordForEdit(S("P01"));
    ui::settle();
    EXPECT_EQ(grid->lineCount(), 1);
    edit("txt紙品名稱")->setText(S("改名"));
    edit("txt紙品代號")->clear();   // the refusal comes before the empty-field check and the question
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("此筆資料有出、入庫資料, 故無法修改資料!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList{S("此筆資料有出、入庫資料, 故無法刪除資料!")}) << "before the question";
    EXPECT_EQ(c().scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P01'")).toString(), S("道林紙"));

    // Documents saved on another workstation after the item was shown: refused inside the delete.
    rf()->OpenRecordForEdit(S("P04"));
    ui::settle();
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C02"), S("P04"), 1, 0));
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("此筆資料有出、入庫資料, 故無法刪除資料!"));
    EXPECT_EQ(rec.lastTitle(), S("刪除錯誤"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 寄庫庫存資料 WHERE 紙品代號 = 'P04'")).toInt(), 1);
}

// A balance line's customer still being typed when the item is saved is chosen first, under the
// normal pointer, and saved with it; the item and its balances are shown under the hourglass.
TEST_F(ItemWindowTest, ACustomerBeingTypedIsChosenBeforeTheSave)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 2.5}});
    HourglassReads reads(c());
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P04"));
    EXPECT_EQ(reads.count(S("FROM 寄庫客戶庫存明細 WHERE 紙品代號 = ?")), 1);
    EXPECT_EQ(reads.bare(S("紙品代號 = ?")), QStringList{});
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    QApplication::setActiveWindow(form);
    grid->setFocus(Qt::MouseFocusReason);
    ui::settle();
    grid->setActiveCell(2, 1);
    QTest::keyClicks(QApplication::focusWidget(), S("C0"));
    QStringList seen;
    bool busy = true;
    ui::whenModal([&](QWidget* w) {
        seen << w->objectName() + S(" ") + rec.texts().join(S("|"));
        busy = QApplication::overrideCursor() != nullptr;
        test::answerLookup(w, {S("C02"), S("中華")});
    });
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    ui::settle();
    EXPECT_EQ(seen, QStringList{S("frm客戶輔助視窗2 ")}) << "the lookup, before the question";
    EXPECT_FALSE(busy);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("資料更新完畢!")}));
    EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 寄庫客戶庫存明細 WHERE 紙品代號 = 'P04' AND 客戶代號 = 'C02'")).toString(), S("中華"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A code another item holds: a new item is refused as a save, a renamed one as an update; the
// renamed item keeps its code and balances.
TEST_F(ItemWindowTest, ACodeAnotherItemHoldsIsRefused)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 2.5}});
    open();
    const QString before = test::DumpDatabase(c());
    key(Qt::Key_F1);
    edit("txt紙品代號")->setText(S("P01"));
    edit("txt紙品名稱")->setText(S("新紙"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("紙品代號重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(test::DumpDatabase(c()), before);

    rf()->OpenRecordForEdit(S("P04"));
    ui::settle();
    edit("txt紙品代號")->setText(S("P01"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("紙品代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// An item with documents shows its pricing unit read-only, one without takes it. A new item saved
// after another was shown leaves that one's balances; an edit without lines deletes them all; a
// renamed item is shown under its new code, still in 修改. A code taken is refused with the
// critical icon.
TEST_F(ItemWindowTest, SavesWriteOnlyTheirOwnItemsBalancesAndARenameShowsTheNewCode)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P04"));
    WriteConsignmentItem(c(), item, S("P04"), {{S("C01"), S("大同"), 2.5}, {S("C02"), S("中華"), 4}});
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 3, 0));
    const auto balances = [&](const char* code) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT 客戶代號, 令數 FROM 寄庫客戶庫存明細 WHERE 紙品代號 = ? ORDER BY 客戶代號"), {S(code)}))
            out << r.text(0) + S(" ") + NumberToText(r.number(1));
        return out;
    };
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P04"));
    EXPECT_FALSE(IsLocked(combo("cbo計價單位")));
    rf()->OpenRecordForEdit(S("P01"));
    ui::settle();
    EXPECT_TRUE(IsLocked(combo("cbo計價單位")));
    rf()->OpenRecordForEdit(S("P04"));
    ui::settle();
    const QStringList p01 = balances("P01");

    // Added after P04 was shown: P04 keeps its two balances, P09 has the one line typed.
    key(Qt::Key_F1);
    edit("txt紙品代號")->setText(S("P09"));
    edit("txt紙品名稱")->setText(S("新紙"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    EXPECT_EQ(grid->lineCount(), 0);
    grid->setFocus(Qt::MouseFocusReason);
    grid->setActiveCell(1, 3);
    QTest::keyClicks(QApplication::focusWidget(), S("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(grid->lineCount(), 1);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(balances("P04"), QStringList({S("C01 2.5"), S("C02 4")}));
    EXPECT_EQ(balances("P09"), QStringList({S(" 7")}));
    EXPECT_EQ(balances("P01"), p01);

    // P04 saved without lines: its balances go.
    rf()->OpenRecordForEdit(S("P04"));
    ui::settle();
    ASSERT_EQ(grid->lineCount(), 2);
    for (int left = 1; left >= 0; --left) {
        grid->setActiveCell(1, 1);
        ui::settle();
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ASSERT_EQ(grid->lineCount(), left);
    }
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(balances("P04"), QStringList());

    // Renamed to a code another item holds: refused; to a free one: shown under it.
    for (const auto& [to, refused] : {std::pair{"P09", true}, std::pair{"P08", false}}) {
        SCOPED_TRACE(to);
        rf()->OpenRecordForEdit(S("P04"));
        ui::settle();
        rec.answer(msg::Answer::Yes);
        ui::click(edit("txt紙品代號"));
        ui::settle();
        edit("txt紙品代號")->setText(S(to));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        key(Qt::Key_F8);
        if (refused) {
            EXPECT_EQ(rec.lastText(), S("紙品代號重複!"));
            EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
            EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 寄庫庫存資料 WHERE 紙品代號 = 'P04'")).toInt(), 1);
        } else {
            EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
            EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
            EXPECT_EQ(edit("txt紙品代號")->text(), S("P08"));
            EXPECT_EQ(rf()->currentKey(), S("P08"));
        }
    }
}

// A press on the code box asks once per item shown in 修改 and never in 新增; PageUp stopped at the
// first item says so, keeps the item and locks the box again, and the next press asks again.
TEST_F(ItemWindowTest, TheCodeBoxAsksOncePerItemAndAgainAfterAStopAtAnEnd)
{
    open();
    const auto press = [&] {
        rec.clear();
        rec.answer(msg::Answer::Yes);
        QTest::mousePress(edit("txt紙品代號"), Qt::LeftButton);
        QTest::mouseRelease(edit("txt紙品代號"), Qt::LeftButton);
        ui::settle();
        return rec.texts();
    };
    const QStringList asked{S("確定修改紙品編號?")};
    key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P01"));
    EXPECT_TRUE(edit("txt紙品代號")->isReadOnly());
    EXPECT_EQ(press(), asked);
    EXPECT_EQ(rec.last().icon, msg::Icon::Question);
    EXPECT_FALSE(edit("txt紙品代號")->isReadOnly());
    EXPECT_EQ(press(), QStringList());
    rec.clear();
    key(Qt::Key_PageUp);
    EXPECT_EQ(rec.texts(), QStringList{S("目前的資料錄位置在第一筆!")});
    EXPECT_EQ(edit("txt紙品代號")->text(), S("P01"));
    EXPECT_TRUE(edit("txt紙品代號")->isReadOnly());
    EXPECT_EQ(press(), asked);
    key(Qt::Key_PageDown);
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P02"));
    EXPECT_EQ(press(), asked);
    key(Qt::Key_F1);
    EXPECT_EQ(press(), QStringList());
}

// A customer code typed without its customer being found leaves the page's code box at the save,
// also when the save then stops at an empty name, and the item is stored without a customer.
TEST_F(ItemWindowTest, ACustomerCodeNotFoundIsEmptiedByTheSave)
{
    open();
    ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
    const QString shown = edit("txt紙品代號")->text();
    edit("txt客戶代號")->setText(S("C01"));   // typed, not confirmed with Enter
    const QString name = edit("txt紙品名稱")->text();
    edit("txt紙品名稱")->clear();
    edit("txt客戶代號")->setFocus();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「紙品代號」、「紙品名稱」欄位不可為空白!")});
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt紙品名稱")) << "the cursor in the blank name";

    edit("txt客戶代號")->setText(S("C02"));
    edit("txt紙品名稱")->setText(name);
    rec.answer(msg::Answer::Yes);
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(客戶代號, '') || '/' || COALESCE(客戶簡稱, '') FROM 寄庫庫存資料 WHERE 紙品代號 = ?"), {shown})
                  .toString(),
              S("/"));
}

// Deleting the last item empties the page: no customer's name stays beside the emptied code.
TEST_F(ItemWindowTest, TheLastItemDeletedLeavesNoCustomerNameBehind)
{
    c().exec(S("DELETE FROM 寄庫庫存資料 WHERE 紙品代號 <> 'P04'"));
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C01', 客戶簡稱 = '大同' WHERE 紙品代號 = 'P04'"));
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P04"));
    ASSERT_EQ(label("lbl客戶簡稱")->text(), S("大同"));
    rec.answer(msg::Answer::Yes);
    rec.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_EQ(edit("txt客戶代號")->text(), QString());
    EXPECT_EQ(label("lbl客戶簡稱")->text(), QString());
    // The page locked, the record keys off.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_TRUE(IsLocked(edit("txt紙品名稱")));
    for (const char* k : {"reload", "del", "save", "first", "previous", "next", "last"}) EXPECT_FALSE(rf()->toolButton(k)->isEnabled()) << k;
}

// An item that cannot be shown, gone meanwhile or its balances unreadable, leaves none of the item
// shown before: its brand, units and roll go as they go when no item is left, also after the
// display had filled the fields.
TEST_F(ItemWindowTest, AnItemThatCannotBeShownLeavesNoneOfTheItemBefore)
{
    c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('01', '永豐'), ('02', '華紙')"));
    open();
    const auto page = [this] {
        return QStringList{edit("txt紙品名稱")->text(), combo("cbo廠牌")->currentText(), combo("cbo規格單位")->currentText(),
                           combo("cbo計價單位")->currentText(), ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked() ? S("捲筒") : QString(),
                           label("lbl客戶簡稱")->text()};
    };
    const auto showRoll = [this] {
        c().exec(S("UPDATE 寄庫庫存資料 SET 廠牌 = '華紙', 規格單位 = '公分', 捲筒 = 1, 客戶代號 = 'C01', 客戶簡稱 = '大同' WHERE 紙品代號 = 'P04'"));
        ui::click(tool("edit"));
        ASSERT_EQ(edit("txt紙品代號")->text(), S("P04"));
        ASSERT_TRUE(ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked());
    };
    const QStringList none{QString(), S("永豐"), S("英吋"), combo("cbo計價單位")->itemText(0), QString(), QString()};
    showRoll();
    c().exec(S("ALTER TABLE 寄庫客戶庫存明細 RENAME TO 寄庫客戶庫存明細_暫"));
    rec.answer(msg::Answer::Yes);
    rec.clear();
    ui::click(tool("reload"));
    c().exec(S("ALTER TABLE 寄庫客戶庫存明細_暫 RENAME TO 寄庫客戶庫存明細"));
    ASSERT_EQ(rec.lastText(), S("依紙品代號顯示資料發生錯誤!"));
    EXPECT_EQ(page(), none) << "the balances unreadable";

    showRoll();
    c().exec(S("DELETE FROM 寄庫庫存資料 WHERE 紙品代號 = 'P04'"));
    rec.answer(msg::Answer::Yes);
    rec.clear();
    ui::click(tool("reload"));
    ASSERT_EQ(rec.lastText(), S("依紙品代號顯示資料發生錯誤!"));
    EXPECT_EQ(page(), none) << "the item gone";
    c().exec(S("DELETE FROM 寄庫庫存資料"));
    ui::click(tool("edit"));
    EXPECT_EQ(page(), none) << "no item left";
}

// The product button fills the item from the product chosen, its pricing unit too: the product's
// own ream weight and weight stand, unless its roll flag changes the box, which computes them again
// (a roll priced by 公斤 weighs 0.001 a unit, by 令 0.0004536).
TEST_F(ItemWindowTest, TheProductButtonFillsTheItemWithItsPricingUnit)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 重量, 廠牌, 規格單位, 庫存數量, 捲筒) VALUES "
               "('R01', '捲筒紙', '公斤', 31, 43, 80, 5, 0.002, '正隆', '台尺', 0, 1), "
               "('R02', '平版紙', '令', 25, 35, 70, 70, 0.03, '永豐', '英吋', 0, 0), "
               "('R03', '捲筒紙二', '令', 25, 35, 70, 70, 0.03, '永豐', '英吋', 0, 1)"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    const struct {
        const char *code, *unit, *pricing, *ream, *weight;
        bool roll;
    } cases[] = {
        {"R02", "英吋", "令", "70", "0.03", false},        // the stored figures stand
        {"R01", "台尺", "公斤", "1", "0.001", true},        // the box ticked: computed for a roll
        {"R03", "英吋", "令", "70", "0.03", true},          // still a roll: the stored figures stand
        {"R02", "英吋", "令", "43.56", "0.0198", false},   // the box cleared: 25 x 35 x 70 in inches
    };
    test::LookupOpenings seen;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        QApplication::setActiveWindow(form);
        edit("txt紙品代號")->setText(S(k.code));
        test::pickInList(seen, S(k.code));
        ui::click(ui::find<QPushButton>(form, S("scmd紙品")));
        ui::settle();
        EXPECT_EQ(edit("txt紙品代號")->text(), S(k.code));
        EXPECT_EQ(combo("cbo規格單位")->currentText(), S(k.unit));
        EXPECT_EQ(combo("cbo計價單位")->currentText(), S(k.pricing));
        EXPECT_EQ(ui::find<QCheckBox>(form, S("chk捲筒"))->isChecked(), k.roll);
        EXPECT_EQ(edit("txt令重")->text(), S(k.ream));
        EXPECT_EQ(edit("txt重量")->text(), S(k.weight));
    }
    EXPECT_EQ(seen.count(), 4);
}

// 輔助 (F9) looks up the customer of a line that may be typed, from its 客戶代號 cell only.
// 紙品轉入 asks first; on Yes every product missing from the items becomes one, and the items
// already there keep their customer and stock.
TEST_F(ItemWindowTest, TheImportButtonAsksAndAddsTheMissingProducts)
{
    c().exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 計價單位, 長, 寬, 基重, 令重, 廠牌, 類別, 性質, 規格單位, 批號, 進貨牌價, 庫存數量) "
               "VALUES ('P05', '新聞紙', '令', 31, 43, 45, 0, '正隆', '道林', '', '台尺', '', 0, 0)"));
    c().exec(S("UPDATE 寄庫庫存資料 SET 客戶代號 = 'C01', 客戶簡稱 = '大同' WHERE 紙品代號 = 'P01'"));
    open();
    auto* button = ui::find<QPushButton>(form, S("scmd紙品轉入"));
    auto items = [&] { return c().scalar(S("SELECT COUNT(*) FROM 寄庫庫存資料")).toInt(); };
    const int before = items();
    rec.answer(msg::Answer::No);
    ui::click(button);
    EXPECT_EQ(rec.lastText(), S("確定將紙品資料轉入?"));
    EXPECT_EQ(items(), before);
    rec.answer(msg::Answer::Yes);
    ui::click(button);
    EXPECT_EQ(rec.lastText(), S("紙品資料轉入完畢!"));
    EXPECT_EQ(items(), before + 1);
    EXPECT_EQ(c().scalar(S("SELECT 紙品名稱 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P05'")).toString().trimmed(), S("新聞紙"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶代號 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P01'")).toString(), S("C01"));
}

// What is pressed while the products are imported (紙品轉入 again, 離開, Esc, the close box) is
// dropped: one question, one import, and the window stays open.
TEST_F(ItemWindowTest, InputQueuedWhileTheImportRunsIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"紙品轉入 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd紙品轉入"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QLineEdit>(f, S("txt紙品名稱")), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        rec.clear();
        rec.answer(msg::Answer::Yes);
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("scmd紙品轉入")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(rec.texts(), (QStringList{S("確定將紙品資料轉入?"), S("紙品資料轉入完畢!")}));
        delete form.data();
        ui::settle();
    }
}

// What is pressed while the query page's 預覽列印 makes the listing (預覽列印 again, 回前畫面, 離開,
// Esc, the close box) is dropped: one listing, and the window stays open on the query page.
TEST_F(ItemWindowTest, InputQueuedWhileTheQueryPagesListingIsMadeIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    const Case cases[] = {
        {"預覽列印 again", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd預覽列印"))); }},
        {"回前畫面", [](QWidget* f) { ui::queueClick(ui::find<QPushButton>(f, S("scmd回前畫面_查詢"))); }},
        {"離開", [](QWidget* f) { ui::queueClick(ui::find<QToolButton>(f, S("exit"))); }},
        {"Esc", [](QWidget* f) { ui::queueKey(ui::find<QPushButton>(f, S("scmd預覽列印")), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open();
        key(Qt::Key_F2);
        ASSERT_TRUE(ui::find<QPushButton>(form, S("scmd預覽列印"))->isEnabled());
        ReportCapture capture;
        k.queue(form);
        ui::click(ui::find<QPushButton>(form, S("scmd預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
        EXPECT_EQ(capture.count(), 1) << rec.lastText().toStdString();
        delete form.data();
        ui::settle();
    }
}

TEST_F(ItemWindowTest, TheLookupButtonServesTheCustomerCodeCellOfATypeableLine)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    auto* lookup = ui::find<QPushButton>(form, S("scmd輔助"));
    const struct {
        int row, col;
        bool enabled;
    } cases[] = {{1, 1, true}, {1, 2, false}, {1, 3, false}, {2, 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row * 10 + k.col);
        grid->setActiveCell(k.row, k.col);
        ui::settle();
        EXPECT_EQ(lookup->isEnabled(), k.enabled);
    }
    ui::whenModal([](QWidget* w) { test::answerLookup(w, {S("C02"), S("中華")}); });
    grid->setActiveCell(1, 1);
    ui::click(lookup);
    EXPECT_EQ(grid->textRC(1, 1), S("C02"));
    EXPECT_EQ(grid->textRC(1, 2), S("中華"));
    grid->setActiveCell(2, 1);
    ui::settle();
    EXPECT_TRUE(lookup->isEnabled()) << "the line above holds a customer now";
}

// F9 or 輔助 on a customer being typed in a line looks up the typed text; the choice fills the line
// and no second lookup follows it.
TEST_F(ItemWindowTest, F9OnACustomerBeingTypedLooksUpTheTypedText)
{
    open();
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "button" : "F9");
        rf()->EnterAddMode();
        ui::settle();
        auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
        ui::focus(grid);
        grid->setActiveCell(1, 1);
        ui::type(grid, S("c0"));
        ui::settle();
        ASSERT_TRUE(grid->isEditing());
        QString searched;
        QSet<QWidget*> shown;
        int lookups = 0;
        ui::whenModal([&](QWidget* w) {
            shown << w;
            ++lookups;
            searched = test::lookupKey(w);
            test::answerLookup(w, {S("C02"), S("中華")});
        });
        ui::whenModal([&](QWidget* w) {
            shown << w;
            ++lookups;
            test::answerLookup(w, {});
        }, 1000);
        if (button) ui::click(ui::find<QPushButton>(form, S("scmd輔助")));
        else ui::key(QApplication::focusWidget(), Qt::Key_F9);
        ui::settle();
        ui::key(grid, Qt::Key_Tab);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(lookups, 1);
        EXPECT_EQ(searched, S("c0"));   // as typed: the column keeps every character
        EXPECT_EQ(grid->textRC(1, 1), S("C02"));
        EXPECT_EQ(grid->textRC(1, 2), S("中華"));
    }
}

// Enter on a short name two customers share opens the lookup on it, and a lookup left empties code
// and name. A code typed into a line always opens the lookup of the customers not on a line yet,
// the edited line's own too; below an empty line nothing is typed; Delete and F2 change no cell;
// the total stock follows the lines wherever the cursor stands.
TEST_F(ItemWindowTest, TheCustomerFieldsAndTheBalanceLinesGoThroughTheLookups)
{
    c().exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C03', '大同'), ('C04', '永豐')"));
    open();
    rf()->EnterAddMode();
    ui::settle();
    QString asked;
    ui::whenModal([&](QWidget* w) {
        asked = test::lookupKey(w);
        test::answerLookup(w, {});
    });
    edit("txt客戶代號")->setText(S("大同"));   // from the input method
    HourglassReads reads(c());
    ui::key(edit("txt客戶代號"), Qt::Key_Return);
    ui::settle();
    EXPECT_GE(reads.count(S("FROM 客戶資料 WHERE")), 1);
    EXPECT_EQ(reads.bare(S("FROM 客戶資料 WHERE")), QStringList{}) << "looked for under the hourglass";
    EXPECT_EQ(asked, S("大同"));
    EXPECT_EQ(edit("txt客戶代號")->text() + label("lbl客戶簡稱")->text(), QString());

    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const auto back = [&] {
        QApplication::setActiveWindow(form);   // back from a modal lookup
        grid->setFocus(Qt::MouseFocusReason);
        ui::settle();
    };
    const auto type = [&](int row, int col, const QString& text) {
        back();
        grid->setActiveCell(row, col);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
    };
    QList<QStringList> held;
    const auto choose = [&](const QStringList& row) {
        ui::whenModal([&held, row](QWidget* w) {
            EXPECT_EQ(w->objectName(), S("frm客戶輔助視窗2"));
            held << test::lookupRequest(w).exclude;
            test::answerLookup(w, row);
        });
    };
    choose({S("C01"), S("大同")});
    type(1, 1, S("C01"));
    choose({S("C02"), S("中華")});
    type(2, 1, S("C0"));
    ASSERT_EQ(grid->lineCount(), 2);
    type(1, 3, S("2.5"));
    type(2, 3, S("4"));
    // Retyping line 1's code: its own customer is held too.
    choose({S("C04"), S("永豐")});
    type(1, 1, S("C04"));
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held[0], QStringList());
    EXPECT_EQ(held[1], QStringList({S("C01")}));
    EXPECT_EQ(held[2], QStringList({S("C01"), S("C02")}));
    EXPECT_EQ(grid->textRC(1, 1) + grid->textRC(1, 2), S("C04永豐"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("6.5"));

    rec.clear();
    back();
    grid->setActiveCell(4, 3);
    QTest::keyClicks(QApplication::focusWidget(), S("9"));
    ui::settle();
    EXPECT_EQ(rec.texts(), QStringList{S("前一列資料尚未輸入!")});
    EXPECT_EQ(rec.lastTitle(), S("警告"));
    EXPECT_EQ(grid->textRC(4, 3), QString());
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F2}) {
        grid->setActiveCell(2, 3);
        ui::settle();
        QTest::keyClick(grid, k);
        ui::settle();
        EXPECT_EQ(grid->editor(), nullptr) << k;
        EXPECT_EQ(grid->textRC(2, 3).toDouble(), 4) << k;
    }
    for (int row : {1, 2, 5}) {
        grid->setActiveCell(row, 2);
        ui::settle();
        EXPECT_EQ(edit("txt庫存數量")->text(), S("6.5")) << row;
    }
    for (int left = 1; left >= 0; --left) {
        grid->setActiveCell(1, 1);
        ui::settle();
        ui::click(ui::find<QPushButton>(form, S("scmd刪除")));
        ASSERT_EQ(grid->lineCount(), left);
    }
    EXPECT_EQ(edit("txt庫存數量")->text(), S("0"));
}

// A balance cell typed past 20 bytes is cut to 20 with its message and the entry is refused: the
// customer lookup does not open, no line is counted, and the cut text can be entered as it stands.
TEST_F(ItemWindowTest, ABalanceCellTypedPastTwentyBytesIsCutAndRefused)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    const struct {
        int col;
        const char* typed;
        const char* kept;
    } cases[] = {{1, "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"},
                 {2, "abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrst"},
                 {3, "1234567890.1234567890", "1234567890.123"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.col);
        grid->setFocus(Qt::MouseFocusReason);
        grid->setActiveCell(1, k.col);
        rec.clear();
        bool looked = false;
        test::closeNextLookup(looked);
        QTest::keyClicks(QApplication::focusWidget(), S(k.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::settle();
        ui::dropPendingModals();
        EXPECT_FALSE(looked);
        EXPECT_EQ(rec.texts(), QStringList{S("最多只可輸入20個字元!")});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        ASSERT_TRUE(grid->editor());
        EXPECT_EQ(grid->editor()->text(), S(k.kept));
        EXPECT_EQ(grid->lineCount(), 0);
        grid->cancelEdit();
        ui::settle();
    }
}

// Over an empty search 看此資料 opens nothing until 取消 turns it on; it then opens the blank code.
TEST_F(ItemWindowTest, TheViewButtonAfterCancelOverAnEmptyListOpensTheBlankCode)
{
    open();
    key(Qt::Key_F2);
    test::ExpectViewOverAnEmptyListOpensTheBlankNumber(rf(), rec, S("依紙品代號顯示資料發生錯誤!"), S("txt紙品代號"));
}

TEST_F(ItemWindowTest, TheQueryListsItemsWithTheirBalancesByCodeCustomerStockAndBrand)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 7}, {S("C02"), S("中華"), 0}});
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(listedKeys(), (QStringList{S("P01"), S("P02"), S("P02"), S("P03"), S("P04")}));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    EXPECT_EQ(listedKeys(), QStringList{S("P02")});
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    ui::find<QComboBox>(form, S("cbo廠牌查詢"))->setEditText(S("正"));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(listedKeys(), (QStringList{S("P01"), S("P03")})) << "the brands containing the text, once";
    EXPECT_EQ(ui::find<ResultGrid>(form, S("MSHFlexGrid1"))->model()->headerData(11, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                  Qt::AlignRight,
              Qt::AlignRight) << "庫存 right-aligned, heading too";
    rf()->RunQuery();
    EXPECT_EQ(listedKeys().size(), 5);
}

// A condition box left empty adds no condition: the name options list an item stored without a
// name; the customer option, on the balance rows, every balance row. What is typed still narrows.
TEST_F(ItemWindowTest, AnEmptyConditionBoxListsEveryItemUnderEachOption)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 7}, {S("C02"), S("中華"), 0}});
    c().exec(S("UPDATE 寄庫庫存資料 SET 紙品名稱 = NULL, 長 = NULL WHERE 紙品代號 = 'P04'"));
    const QStringList every{S("P01"), S("P02"), S("P02"), S("P03"), S("P04")};
    open();
    key(Qt::Key_F2);
    const struct Case {
        int option;
        const char* text;
        QStringList listed;
    } cases[] = {
        {5, "", {S("P02"), S("P02")}},
        {5, "大", {S("P02")}},
        {5, "C0", {S("P02"), S("P02")}},
        {1, "", every},
        {2, "", every},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        SCOPED_TRACE(k.text);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(rf()->queryOptionButton(k.option));
        edit("txt查詢內容(0)")->setText(S(k.text));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.listed);
    }
    // 庫存 > 0 still keeps the lines with a balance above 0 under an empty customer box.
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    ui::click(rf()->queryOptionButton(5));
    edit("txt查詢內容(0)")->clear();
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    EXPECT_EQ(listedKeys(), QStringList{S("P02")});
}

// Ticking or clearing 庫存 > 0 does what 確定 does: with the condition frame open, the frame goes, its
// three buttons come back, the list is searched again with the conditions as they stand and takes
// the focus. The first condition box takes letters in capitals, the others as typed.
TEST_F(ItemWindowTest, TheStockBoxDoesWhatConfirmDoesAndTheFirstConditionTakesCapitals)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 7}});
    open();
    key(Qt::Key_F2);
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    QWidget* frame = rf()->queryFrame();
    ASSERT_TRUE(frame->isVisible());
    ui::type(edit("txt查詢內容(0)"), S("p0"));
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("P0"));
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    EXPECT_FALSE(frame->isVisible());
    for (const char* b : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"}) EXPECT_TRUE(ui::find<QPushButton>(form, S(b))->isEnabled()) << b;
    EXPECT_EQ(listedKeys(), QStringList{S("P02")});
    EXPECT_TRUE(ui::find<ResultGrid>(form, S("MSHFlexGrid1"))->hasFocus());
}

// A pick of the size unit shown runs what a change of it runs: the ream weight from the boxes as
// they stand (sizes typed without Enter recompute nothing by themselves).
TEST_F(ItemWindowTest, APickOfTheShownSizeUnitRecomputesTheReamWeight)
{
    open();
    rf()->EnterAddMode();
    ui::settle();
    ui::pick(combo("cbo規格單位"), S("英吋"));
    for (auto [box, text] : {std::pair{"txt長", "31"}, {"txt寬", "43"}, {"txt基重", "80"}}) ui::retype(edit(box), S(text));
    EXPECT_NE(edit("txt令重")->text(), S("75.84"));
    ui::pick(combo("cbo規格單位"), S("英吋"));
    EXPECT_EQ(edit("txt令重")->text(), S("75.84"));
    EXPECT_EQ(edit("txt重量")->text(), S("0.0344"));
}

// The ream weight is rounded to the decimals the setting 令重小數位數 gave at login, for every size unit.
TEST_F(ItemWindowTest, TheReamWeightTakesTheDecimalsOfTheSetting)
{
    const struct {
        const char *format, *unit, *length, *width, *basis, *ream;
    } cases[] = {
        {"0.00", "台尺", "2.6", "3.6", "80", "75.79"}, {"0.0", "台尺", "2.6", "3.6", "80", "75.8"},
        {"0.00", "英吋", "31", "43", "80", "75.84"},   {"0.0", "英吋", "31", "43", "80", "75.8"},
        {"0.00", "公分", "100", "70", "100", "77.16"}, {"0.0", "公分", "100", "70", "100", "77.2"},
    };
    open();
    rf()->EnterAddMode();
    ui::settle();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.format) + " " + k.unit);
        gReamWeightFormat = S(k.format);
        for (auto [box, text] : {std::pair{"txt長", k.length}, {"txt寬", k.width}, {"txt基重", k.basis}}) ui::retype(edit(box), S(text));
        ui::pick(combo("cbo規格單位"), S(k.unit));
        EXPECT_EQ(edit("txt令重")->text(), S(k.ream));
    }
}

// The query page is built when the user first goes to it: its brand list then holds the brands
// the record page's was filled with at opening, none chosen, so that 確定 alone narrows nothing;
// one picked there narrows the list, and the add mode empties it again.
TEST_F(ItemWindowTest, TheQueryBrandListHoldsTheRecordPageBrandsWhenFirstShown)
{
    c().exec(S("DELETE FROM 紙品廠牌資料"));
    c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('1', '永豐'), ('2', '正隆')"));
    open();
    ASSERT_FALSE(rf()->pagesBuilt());
    EXPECT_EQ(ComboItems(*combo("cbo廠牌")), (QStringList{S("永豐"), S("正隆")}));
    key(Qt::Key_F2);
    ASSERT_TRUE(rf()->pagesBuilt());
    QComboBox* brands = combo("cbo廠牌查詢");
    EXPECT_EQ(ComboItems(*brands), ComboItems(*combo("cbo廠牌")));
    EXPECT_EQ(brands->currentText(), QString());
    EXPECT_EQ(IsLocked(brands), IsLocked(combo("cbo廠牌")));
    const QStringList all = listedKeys();
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(listedKeys(), all);
    brands->setCurrentIndex(brands->findText(S("正隆")));
    ui::click(ui::find<QPushButton>(form, S("cmd確定")));
    EXPECT_EQ(listedKeys(), (QStringList{S("P01"), S("P03")}));
    key(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(brands->currentText(), QString());
}

// An empty table locks the query page's brand list with the record page's lists; the add mode
// opens all of them again, so that the list takes a brand for the rest of the window's life, and so
// does the next item shown (one another workstation added).
TEST_F(ItemWindowTest, TheAddModeOrAnItemShownOpensTheQueryBrandListAnEmptyTableLocked)
{
    const auto emptyTable = [&] {
        c().exec(S("DELETE FROM 寄庫客戶庫存明細"));
        c().exec(S("DELETE FROM 寄庫庫存資料"));
    };
    emptyTable();
    open();
    key(Qt::Key_F2);
    QComboBox* brands = combo("cbo廠牌查詢");
    ASSERT_TRUE(IsLocked(brands));
    key(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_FALSE(IsLocked(combo("cbo廠牌")));
    EXPECT_FALSE(IsLocked(brands));
    edit("txt紙品代號")->setText(S("P09"));
    edit("txt紙品名稱")->setText(S("道林紙"));
    key(Qt::Key_F8);
    ASSERT_EQ(rec.lastText(), S("資料儲存完畢!"));
    key(Qt::Key_F2);
    EXPECT_FALSE(IsLocked(brands));

    emptyTable();
    ui::click(rf()->toolButton("edit"));
    key(Qt::Key_F2);
    ASSERT_TRUE(IsLocked(brands));
    c().exec(S("INSERT INTO 寄庫庫存資料 (紙品代號, 紙品名稱) VALUES ('P10', '道林紙')"));
    ui::click(rf()->toolButton("edit"));
    ASSERT_EQ(rf()->currentKey(), S("P10"));
    EXPECT_FALSE(IsLocked(combo("cbo廠牌")));
    key(Qt::Key_F2);
    EXPECT_FALSE(IsLocked(brands));
}

// The name options take a size, basis weight or ream weight in further boxes, as the numbers read.
TEST_F(ItemWindowTest, TheNameOptionsNarrowBySizeBasisWeightAndReamWeight)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 7}, {S("C02"), S("中華"), 1}});
    c().exec(S("UPDATE 寄庫庫存資料 SET 紙品名稱 = '道林紙', 長 = 31, 寬 = 43, 基重 = 80, 令重 = 100.5 WHERE 紙品代號 = 'P01'"));
    c().exec(S("UPDATE 寄庫庫存資料 SET 紙品名稱 = '道林紙', 長 = 25, 寬 = 35, 基重 = 120, 令重 = 60 WHERE 紙品代號 = 'P02'"));
    c().exec(S("UPDATE 寄庫庫存資料 SET 紙品名稱 = '銅版紙', 長 = 31, 寬 = 43, 基重 = 80 WHERE 紙品代號 IN ('P03', 'P04')"));
    open();
    key(Qt::Key_F2);
    const struct {
        int option;
        const char *name, *first, *second;
        QStringList found;
    } cases[] = {
        {2, "道林", "31", "", {S("P01")}},
        {2, "道林", "", "35", {S("P02"), S("P02")}},
        {2, "", "31", "43", {S("P01"), S("P03"), S("P04")}},
        {3, "道林", "120", nullptr, {S("P02"), S("P02")}},
        {4, "", "100.5", nullptr, {S("P01")}},
        {4, "", "60.0", nullptr, {}},
        {5, "中華", nullptr, nullptr, {S("P02")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(edit("txt查詢內容(1)")->isVisibleTo(form), k.first != nullptr);
        EXPECT_EQ(edit("txt查詢內容(2)")->isVisibleTo(form), k.second != nullptr);
        edit("txt查詢內容(0)")->setText(S(k.name));
        if (k.first) ui::retype(edit("txt查詢內容(1)"), S(k.first));
        if (k.second) ui::retype(edit("txt查詢內容(2)"), S(k.second));
        ui::click(ui::find<QPushButton>(form, S("scmd確定")));
        EXPECT_EQ(listedKeys(), k.found);
    }
}

// The listing prints the last search as it was searched: its filters, whatever the boxes or the
// print page's range say since, its figures as they read, the number of lines at its end.
TEST_F(ItemWindowTest, TheListingPrintsTheLastSearch)
{
    Record item = *ReadRecord(c(), db::table(S("寄庫庫存資料")), S("P02"));
    WriteConsignmentItem(c(), item, S("P02"), {{S("C01"), S("大同"), 1500}, {S("C02"), S("中華"), 1.25}});
    c().exec(S("UPDATE 寄庫庫存資料 SET 基重 = 80, 令重 = 12.35 WHERE 紙品代號 = 'P02'"));
    open();
    ReportCapture capture;
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit) << "F4 opens nothing";
    ui::click(rf()->toolButton(S("print")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit) << "nor the print key";
    key(Qt::Key_F2);
    ui::clickBox(ui::find<QCheckBox>(form, S("chk庫存")));
    ASSERT_EQ(listedKeys(), (QStringList{S("P02"), S("P02")}));
    edit("txt查詢內容(0)")->setText(S("P04"));   // typed, not searched
    ui::click(ui::find<QPushButton>(form, S("scmd預覽列印")));
    ASSERT_EQ(capture.count(), 1);
    const report::Document d = capture.last().doc;
    EXPECT_EQ(d.name, S("rpt寄庫庫存明細表"));
    EXPECT_EQ(d.texts(S("Label1")).value(0), S("寄庫庫存明細表"));
    EXPECT_EQ(d.texts(S("txt產品代號")), (QStringList{S("P02"), S("P02")}));
    EXPECT_EQ(d.texts(S("Field4")), (QStringList{S("大同"), S("中華")}));
    EXPECT_EQ(d.texts(S("txt庫存數量")), (QStringList{S("1,500"), S("1.25")}));
    EXPECT_EQ(d.texts(S("txt基重")).value(0), S("80"));
    EXPECT_EQ(d.texts(S("txt令重")).value(0), S("12.35"));
    EXPECT_EQ(d.texts(S("txt筆數")), QStringList{S("2")});
    EXPECT_EQ(d.texts(S("Label7")), QStringList{S("合　　計：")});
    EXPECT_EQ(d.texts(S("txt頁次")), QStringList{S("1")});
    // The print page, reached from the query page (searched again while shown), prints the same
    // listing whatever range is chosen.
    ui::click(rf()->toolButton(S("search")));
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    ui::click(ui::find<QPushButton>(form, S("scmd回前畫面_查詢")));
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    rf()->reportDialog()->chooseOption(0);
    emit rf()->reportDialog()->previewRequested();
    ASSERT_EQ(capture.count(), 2);
    EXPECT_EQ(capture.last().doc.texts(S("txt產品代號")), (QStringList{S("P02"), S("P02")}));
    // A search without lines has nothing to print.
    ui::click(ui::find<QPushButton>(form, S("ssc回前畫面_列印")));
    ui::click(ui::find<QPushButton>(form, S("scmd查詢條件")));
    edit("txt查詢內容(0)")->setText(S("ZZ"));
    ui::click(ui::find<QPushButton>(form, S("scmd確定")));
    EXPECT_FALSE(ui::find<QPushButton>(form, S("scmd預覽列印"))->isEnabled());
    rf()->PrintRecords(true);
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(capture.count(), 2);
    rpt寄庫庫存明細表 all(rf()->querySql(), rf()->queryParams());
    ExpectPdfExport(all, S("rpt寄庫庫存明細表"));
}

// Pictures of the window's record and query pages at both widths, to look at by eye:
//   ZELVORA_SHOTS_DIR=/tmp/shots xvfb-run -a build/tests/test_stock --gtest_also_run_disabled_tests \
//       --gtest_filter='ItemWindowTest.DISABLED_ScreenShots'
TEST_F(ItemWindowTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    if (dir.isEmpty()) return;
    open();
    for (const char* page : {"record", "query"}) {
        if (QString::fromUtf8(page) == S("query")) key(Qt::Key_F2);
        for (int width : {1024, 1366}) {
            form->resize(width, width * 600 / 1024);
            ui::settle();
            form->grab().save(QDir(dir).filePath(QStringLiteral("frm寄庫庫存管理-%1-%2.png").arg(QString::fromUtf8(page)).arg(width)));
        }
    }
}

// The outbound window's pages with a document, at both widths, for the eye:
//   ZELVORA_SHOTS_DIR=/tmp/shots build/tests/test_stock --gtest_also_run_disabled_tests \
//       --gtest_filter='OutboundWindowTest.DISABLED_ScreenShots'
TEST_F(OutboundWindowTest, DISABLED_ScreenShots)
{
    const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
    if (dir.isEmpty()) return;
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P01"), 5, 0));
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Withdrawal), cs::document(c(), S("C01"), S("P01"), 2, 250));
    open();
    const std::pair<const char*, std::function<void()>> pages[] = {{"record", [] {}},
                                                                   {"query", [&] { key(Qt::Key_F2); }},
                                                                   {"print", [&] { ui::click(tool("print")); }},
                                                                   {"listing", [&] { ui::click(ui::find<QRadioButton>(form, S("sopt選擇報表(2)"))); }},
                                                                   {"print1", [&] { ui::click(tool("print1")); }}};
    for (const auto& [page, go] : pages) {
        go();
        for (int width : {1024, 1366}) {
            form->resize(std::min(width, form->width()), form->height());
            ui::settle();
            form->grab().save(QDir(dir).filePath(QStringLiteral("frm寄庫出庫作業-%1-%2.png").arg(QString::fromUtf8(page)).arg(width)));
        }
    }
}

} // namespace

// A stored intake document in edit mode: Tab runs through the boxes the clerk may change, as they
// read top to bottom, and comes round to the first; the boxes fixed once stored are passed over.
TEST_F(IntakeWindowTest, TabRunsThroughTheBoxesAStoredDocumentLeavesOpen)
{
    struct Route { const char* item; QVariant reams; QVariant sheets; QStringList stops; };
    const Route routes[] = {
        {"P01", 1, 0, {S("txt日期"), S("txt令"), S("txt張"), S("txt備註"), S("txt日期")}},
        {"P03", QVariant(), 900, {S("txt日期"), S("txt張"), S("txt備註"), S("txt日期")}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.item);
        c().exec(S("DELETE FROM %1").arg(ConsignmentDocumentTable(ConsignmentDirection::Intake)));
        SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S(r.item), r.reams, r.sheets));
        open();
        ASSERT_EQ(rf()->currentMode(), RecordMode::Edit);
        ui::focus(edit(r.stops.front().toUtf8().constData()));
        for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
            while (walked.size() < r.stops.size() && QApplication::focusWidget()) {
                ui::key(QApplication::focusWidget(), Qt::Key_Tab, mods);
                ui::settle();
                walked << QApplication::focusWidget()->objectName();
            }
            QStringList expected = r.stops;
            if (mods) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(walked.join(S(" > ")), expected.join(S(" > ")));
        }
    }
    // The number once its change is confirmed takes part again, before the date.
    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt單號"));
    ui::settle();
    ASSERT_EQ(QApplication::focusWidget(), edit("txt單號"));
    ui::key(edit("txt單號"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt日期"));
    ui::key(edit("txt日期"), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), edit("txt單號"));
}

// Opening the window repairs a balance its documents disagree with before the first item shows,
// and the total shown is the sum of the balances: the documents never write the item's own total.
TEST_F(ItemWindowTest, TheFirstItemShowsItsRepairedBalancesAndTheirSum)
{
    SaveDocument(c(), ConsignmentDocument(ConsignmentDirection::Intake), cs::document(c(), S("C01"), S("P04"), 3, 250));
    c().exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = 3 WHERE 客戶代號 = 'C01' AND 紙品代號 = 'P04'"));
    ASSERT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 庫存數量 FROM 寄庫庫存資料 WHERE 紙品代號 = 'P04'"))), 0);
    open();
    ASSERT_EQ(edit("txt紙品代號")->text(), S("P04"));
    auto* grid = ui::find<SheetGrid>(form, S("fml明細"));
    ASSERT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->textRC(1, 3), S("3.5"));
    EXPECT_EQ(edit("txt庫存數量")->text(), S("3.5"));
    EXPECT_TRUE(rec.empty()) << rec.lastText().toStdString();
    // An item without balances shows its stored total.
    rf()->OpenRecordForEdit(S("P01"));
    ui::settle();
    EXPECT_EQ(grid->lineCount(), 0);
    EXPECT_EQ(edit("txt庫存數量")->text(), S("0"));
}

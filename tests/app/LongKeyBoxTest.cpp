// A master's next code that is longer than its code box lets a user type (the code after 9999 in a
// box of four, after 03-999 in a box of six) is shown whole, saved whole, shown whole again after
// the save, and an edit of the record keeps it: the box never cuts it into another code.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "ReportCapture.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace apptest;

namespace long_key_box_test {

struct LongKeyCase {
    const char* form;
    const char* seed;      // the rows holding the highest code
    const char* keyBox;
    const char* proposal;  // what the next code is
    std::vector<std::pair<const char*, const char*>> fields;   // boxes or lists to fill, name -> text
    const char* table;
    const char* keyColumn;
};

class LongKeyBox : public RecordWindowsTest {};

TEST_F(LongKeyBox, ANextCodeLongerThanItsBoxIsSavedAndShownWhole)
{
    const LongKeyCase cases[] = {
        {"frm銀行基本資料", "INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('9999', '台銀')", "txt銀行代號", "10000",
         {{"txt銀行名稱", "土銀"}}, "銀行資料", "銀行代號"},
        {"frm片語基本資料", "INSERT INTO 片語資料 (代號, 類別, 內容) VALUES ('01-999', '01-計價單位', '令')", "txt代號", "01-1000",
         {{"txt內容", "才"}}, "片語資料", "代號"},
        {"frm紙類名稱設定", "INSERT INTO 紙品類別資料 (代號, 類別) VALUES ('999', '道林')", "txt代號", "1000", {{"txt類別", "銅版"}},
         "紙品類別資料", "代號"},
        {"frm摘要基本資料", "INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('99999', '付款')", "txt代號", "100000",
         {{"txt摘要說明", "收款"}}, "摘要資料", "代號"},
        {"frm運費價格資料", "INSERT INTO 運費價格資料 (代號, 車別, 地區, 金額) VALUES ('9999', '小貨車', '台北', 100)", "txt代號", "10000",
         {{"cbo車別", "大貨車"}, {"cbo地區", "桃園"}, {"txt金額", "200"}}, "運費價格資料", "代號"},
    };
    for (const LongKeyCase& k : cases) {
        SCOPED_TRACE(k.form);
        c().exec(S(k.seed));
        MessageRecorder rec;
        ASSERT_TRUE(openShown(k.form));
        auto* code = ui::find<QLineEdit>(form, S(k.keyBox));
        ui::click(ui::find<QToolButton>(form, S("add")));
        for (const auto& [name, text] : k.fields) {
            if (auto* list = form->findChild<QComboBox*>(S(name))) list->setEditText(S(text));
            else ui::find<QLineEdit>(form, S(name))->setText(S(text));
        }
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QToolButton>(form, S("save")));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!")) << rec.texts().join(S(" | ")).toStdString();
        const QString keys = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(S(k.keyColumn), S(k.table));
        QStringList stored;
        for (const db::Row& r : c().query(keys)) stored << r.text(0).trimmed();
        EXPECT_TRUE(stored.contains(S(k.proposal))) << stored.join(S(",")).toStdString();
        // Opened from the query list (some windows start the next record after a save), shown
        // whole, and an edit saved without a code change keeps the code.
        form->OpenRecordForEdit(S(k.proposal));
        ui::settle();
        EXPECT_EQ(code->text(), S(k.proposal));
        const auto& [name, text] = k.fields.front();
        if (auto* list = form->findChild<QComboBox*>(S(name))) list->setEditText(S(text) + S("二"));
        else ui::find<QLineEdit>(form, S(name))->setText(S(text) + S("二"));
        rec.clear();
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QToolButton>(form, S("save")));
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
        QStringList after;
        for (const db::Row& r : c().query(keys)) after << r.text(0).trimmed();
        EXPECT_EQ(after, stored);
        EXPECT_EQ(code->text(), S(k.proposal));
        form->close();
        delete form.data();
        ui::settle();
    }
}

// A document stored under a number longer than its box (an older program's) is shown under it
// whole, and an edit saved without a number change keeps it.
TEST_F(LongKeyBox, ADocumentNumberLongerThanItsBoxIsShownAndKeptWhole)
{
    const QString number = S("113120100001");   // twelve characters, the box takes eleven
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期) VALUES (?, '1131201')"), {number});
    MessageRecorder rec;
    ASSERT_TRUE(openShown("frm現金支出傳票"));
    form->OpenRecordForEdit(number);
    ui::settle();
    auto* box = ui::find<QLineEdit>(form, S("txt傳票單號"));
    EXPECT_EQ(box->text(), number);
    ui::find<QLineEdit>(form, S("txt日期"))->setText(S("1131202"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QToolButton>(form, S("save")));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!")) << rec.texts().join(S(" | ")).toStdString();
    const db::Rows rows = c().query(S("SELECT 傳票單號, 異動日期 FROM 現金支出資料"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), number);
    EXPECT_EQ(rows[0].text(1), S("1131202"));
    EXPECT_EQ(box->text(), number);
}

// The print page of a record stored under a key longer than the print range takes starts the
// range at that key whole, so that the print takes in no record before it (a cut key, one that
// sorts before the shown one, would); what the user types there is held to the range's length.
TEST_F(LongKeyBox, APrintRangeStartsAtALongerKeyWhole)
{
    const struct {
        const char *form, *seed, *key, *before, *keyColumn;
        int rangeLength;
    } cases[] = {
        {"frm摘要基本資料", "INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('12345', '付款'), ('123456', '收款')", "123456", "12345",
         "代號", 5},
        {"frm客戶管理系統",
         "INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES ('C000000001', '甲'), ('C0000000011', '乙')", "C0000000011",
         "C000000001", "客戶代號", 10},
        // The invoice registration presets its range by number itself.
        {"frm客戶發票登錄",
         "INSERT INTO 客戶發票登錄資料 (發票號碼, 發票日期) VALUES ('AB12345678', '1131201'), ('AB123456789', '1131201')",
         "AB123456789", "AB12345678", "發票號碼", 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form);
        c().exec(S(k.seed));
        MessageRecorder rec;
        ASSERT_TRUE(openShown(k.form));
        form->OpenRecordForEdit(S(k.key));
        ui::settle();
        ui::click(ui::find<QToolButton>(form, S("print")));
        auto* from = ui::find<QLineEdit>(form, S("txt列印範圍(0)"));
        EXPECT_EQ(from->text(), S(k.key));
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
        EXPECT_EQ(form->printRequest().rptFrom, S(k.key));
        {
            ReportCapture cap;
            ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
            ASSERT_EQ(cap.count(), 1);
            const QStringList printed = cap.last().doc.texts(S("txt") + S(k.keyColumn));
            EXPECT_FALSE(printed.contains(S(k.before))) << printed.join(S(",")).toStdString();
            EXPECT_TRUE(printed.contains(S(k.key))) << printed.join(S(",")).toStdString();
        }
        ui::retype(from, S("ABCDEFGHIJKLMN"));
        EXPECT_EQ(from->text(), S("ABCDEFGHIJKLMN").left(k.rangeLength));
        form->close();
        delete form.data();
        ui::settle();
    }
}

// The document windows whose print page is their own start its number range (or, for a receipt or
// a payment, the range's both ends) at a stored number longer than the range boxes whole, as the
// shared print page does; typing there is still held to the boxes' length.
TEST_F(LongKeyBox, AnOwnPrintPageTakesALongerDocumentNumberWhole)
{
    const QString number = S("11312010001");   // eleven characters, the range boxes take ten
    const struct {
        const char *form, *table, *numberColumn, *dateColumn, *partyColumn;
        std::vector<const char*> boxes;   // the range boxes the shown number goes into
        const char* endBox;               // the range's end, ten z's all the same (none: the number)
    } cases[] = {
        {"frm銷貨作業系統", "銷貨資料", "銷貨單號", "銷貨日期", "客戶代號", {"txt列印範圍(0)"}, "txt列印範圍(1)"},
        {"frm進貨作業系統", "進貨資料", "進貨單號", "進貨日期", "廠商代號", {"txt列印範圍(0)"}, "txt列印範圍(1)"},
        {"frm收款銷帳作業", "收款銷帳資料", "銷帳單號", "日期", "客戶代號", {"txt列印範圍(2)", "txt列印範圍(3)"}, nullptr},
        {"frm付款銷帳作業", "付款銷帳資料", "付款單號", "日期", "廠商代號", {"txt列印範圍(2)", "txt列印範圍(3)"}, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form);
        c().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, '1131201', 'P01')")
                     .arg(S(k.table), S(k.numberColumn), S(k.dateColumn), S(k.partyColumn)),
                 {number});
        MessageRecorder rec;
        ASSERT_TRUE(openShown(k.form));
        form->OpenRecordForEdit(number);
        ui::settle();
        ASSERT_EQ(form->currentKey(), number);
        ui::click(ui::find<QToolButton>(form, S("print")));
        if (k.endBox) EXPECT_EQ(ui::find<QLineEdit>(form, S(k.endBox))->text(), S("zzzzzzzzzz"));
        for (const char* name : k.boxes) {
            auto* box = ui::find<QLineEdit>(form, S(name));
            EXPECT_EQ(box->text(), number) << name;
            ui::retype(box, S("ABCDEFGHIJKLMN"));
            EXPECT_EQ(box->text(), S("ABCDEFGHIJ")) << name;
        }
        form->close();
        delete form.data();
        ui::settle();
    }
}

} // namespace long_key_box_test

// The freight rate window: the record pattern on its table, the automatic code, the checks and
// what a save stores, and the listing by code, vehicle type or area.
#include "common/FormInput.h"
#include "common/ResultGrid.h"
#include "ReportCapture.h"
#include "master/MasterTest.h"
#include "stock/frm運費價格資料.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class FreightPriceWindowTest : public mt::FormTest<frm運費價格資料> {
protected:
    void SetUp() override
    {
        mt::FormTest<frm運費價格資料>::SetUp();
        mt::addPhrase(c(), S("01"), S("10-車別"), S("小貨車"));
        mt::addPhrase(c(), S("02"), S("10-車別"), S("大貨車"));
        mt::addPhrase(c(), S("03"), S("11-地區"), S("台北"));
        mt::addPhrase(c(), S("04"), S("11-地區"), S("台中"));
    }
    void rate(const char* code, const char* vehicle, const char* area, double amount)
    {
        c().exec(S("INSERT INTO 運費價格資料 (代號, 車別, 地區, 金額) VALUES (?, ?, ?, ?)"), {S(code), S(vehicle), S(area), amount});
    }
    ResultGrid* grid() { return ui::find<ResultGrid>(form, S("MSHFlexGrid1")); }
    QStringList listed()
    {
        QStringList out;
        for (int r = 1; r <= grid()->dataRows(); ++r) out << grid()->textMatrix(r, 0);
        return out;
    }
    // A new rate saved from add mode with the code box as typed ("" leaves the code to the window).
    void addRate(const QString& code, const QString& vehicle, const QString& area, const QString& amount)
    {
        ui::click(tool("add"));
        ui::retype(edit("txt代號"), code);
        combo("cbo車別")->setEditText(vehicle);
        combo("cbo地區")->setEditText(area);
        ui::retype(edit("txt金額"), amount);
        rec.clear();
        ui::click(tool("save"));
    }
};

TEST_F(FreightPriceWindowTest, AnEmptyTableStartsLockedAndTheFirstRateIs0001)
{
    open();
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    EXPECT_TRUE(edit("txt金額")->isReadOnly());
    addRate(QString(), S("小貨車"), S("台北"), QString());
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(c().scalar(S("SELECT 代號 FROM 運費價格資料")).toString(), S("0001"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 金額 FROM 運費價格資料"))), 0) << "a blank amount is 0";
}

// The empty table locks every box; the add key opens the vehicle and area lists again, so the
// first rate can be typed in.
TEST_F(FreightPriceWindowTest, AddModeOpensTheListsAnEmptyTableLocked)
{
    open();
    ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
    key(Qt::Key_F1);
    ui::retype(combo("cbo車別"), S("VAN"));
    ui::retype(combo("cbo地區"), S("NORTH"));
    ui::retype(edit("txt金額"), S("800"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    const db::Rows rows = c().query(S("SELECT 車別, 地區, 金額 FROM 運費價格資料"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text(0), S("VAN"));
    EXPECT_EQ(rows.front().text(1), S("NORTH"));
    EXPECT_DOUBLE_EQ(rows.front().number(2), 800);
}

// The lists hold the phrases with none of them chosen until a rate is shown: a first rate saved
// without a vehicle type or area picked is refused, not stored with the first phrases.
TEST_F(FreightPriceWindowTest, NoPhraseIsChosenBeforeARateIsShown)
{
    open();
    for (const char* list : {"cbo車別", "cbo地區"}) {
        EXPECT_EQ(combo(list)->count(), 2) << list;
        EXPECT_EQ(combo(list)->currentText(), QString()) << list;
    }
    key(Qt::Key_F1);
    for (const char* list : {"cbo車別", "cbo地區"}) EXPECT_EQ(combo(list)->currentText(), QString()) << list;
    ui::retype(edit("txt金額"), S("800"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("「類別」、「地區」欄位不可為空白!")});
    EXPECT_EQ(count("運費價格資料"), 0);
    combo("cbo車別")->setCurrentIndex(1);
    combo("cbo地區")->setCurrentIndex(0);
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    const db::Rows rows = c().query(S("SELECT 車別, 地區 FROM 運費價格資料"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().text(0), S("大貨車"));
    EXPECT_EQ(rows.front().text(1), S("台北"));
}

// Add mode empties the code box: the code is given when the rate is saved, from the codes stored
// then; a code typed is kept.
TEST_F(FreightPriceWindowTest, AddModeLeavesTheCodeBlankForTheSave)
{
    rate("0001", "小貨車", "台北", 500);
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("0001"));
    key(Qt::Key_F1);
    EXPECT_EQ(edit("txt代號")->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt代號"));
    rate("0002", "大貨車", "台中", 900);   // another workstation's, after add mode was entered
    combo("cbo車別")->setEditText(S("大貨車"));
    combo("cbo地區")->setEditText(S("台北"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(c().scalar(S("SELECT 代號 FROM 運費價格資料 WHERE 車別 = '大貨車' AND 地區 = '台北'")).toString(), S("0003"));
}

// The code box: read-only yellow while a rate is shown, editable in the key-field colour for a new
// rate, yellow again when a rate is shown after it.
TEST_F(FreightPriceWindowTest, TheCodeBoxColourFollowsTheMode)
{
    rate("0001", "小貨車", "台北", 500);
    open();
    ASSERT_EQ(edit("txt代號")->text(), S("0001"));
    EXPECT_EQ(BackColor(edit("txt代號")), kReadOnlyColor);
    key(Qt::Key_F1);
    EXPECT_FALSE(edit("txt代號")->isReadOnly());
    EXPECT_EQ(BackColor(edit("txt代號")), kKeyFieldColor);
    ui::click(tool("edit"));
    ASSERT_EQ(edit("txt代號")->text(), S("0001"));
    EXPECT_EQ(BackColor(edit("txt代號")), kReadOnlyColor);
}

// The next code is the highest code's number plus one in four digits: a code of letters counts 0.
TEST_F(FreightPriceWindowTest, TheAutomaticCodeFollowsTheHighestCodesNumber)
{
    const struct {
        const char* highest;
        const char* next;
    } cases[] = {{"0099", "0100"}, {"0999", "1000"}, {"12AB", "0013"}, {"A001", "0001"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.highest);
        c().exec(S("DELETE FROM 運費價格資料"));
        rate(k.highest, "小貨車", "台北", 500);
        open();
        addRate(QString(), S("大貨車"), S("台中"), S("800"));
        EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
        EXPECT_EQ(c().scalar(S("SELECT 代號 FROM 運費價格資料 WHERE 車別 = '大貨車'")).toString(), S(k.next));
        form->close();
        ui::settle();
    }
}

TEST_F(FreightPriceWindowTest, TheChecksAndWhatASaveStores)
{
    rate("0001", "小貨車", "台北", 1000);
    open();
    const struct {
        const char* name;
        const char* code;
        const char* vehicle;
        const char* area;
        const char* amount;
        const char* message;
        const char* title;
        bool written;
        double stored;           // the 金額 stored under the code
        const char* focus = {};  // a refused blank: the list the cursor goes to
    } cases[] = {
        {"no vehicle type", "", " ", "台北", "100", "「類別」、「地區」欄位不可為空白!", "錯誤", false, 0, "cbo車別"},
        {"no area", "", "小貨車", "", "100", "「類別」、「地區」欄位不可為空白!", "錯誤", false, 0, "cbo地區"},
        {"a code that exists", "0001", "大貨車", "台中", "100", "代號重複!", "儲存錯誤", true, 1000},
        {"a typed code in capitals, a text no phrase holds, a pair filed already", "ab", "機車", "台北", "12.5", "資料儲存完畢!",
         "資料儲存", true, 12.5},
        {"that code typed in lower case", "ab", "小貨車", "台中", "5", "代號重複!", "儲存錯誤", true, 12.5},
        {"that code with a blank before and after it", " AB ", "小貨車", "台中", "5", "代號重複!", "儲存錯誤", true, 12.5},
        {"the leading number of the amount", "x1", "小貨車", "台北", "1-2", "資料儲存完畢!", "資料儲存", true, 1},
        {"a negative amount", "x2", "小貨車", "台北", "-30", "資料儲存完畢!", "資料儲存", true, -30},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int before = c().scalar(S("SELECT COUNT(*) FROM 運費價格資料")).toInt();
        addRate(S(k.code), S(k.vehicle), S(k.area), S(k.amount));
        EXPECT_EQ(rec.lastText(), S(k.message));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        if (k.focus) {
            QWidget* focused = QApplication::focusWidget();
            EXPECT_TRUE(focused && (focused == combo(k.focus) || combo(k.focus)->isAncestorOf(focused)))
                << (focused ? focused->objectName().toStdString() : std::string("no focus"));
        }
        const QString code = S(k.code).trimmed().toUpper();
        if (!k.written) EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運費價格資料")).toInt(), before);
        else EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 金額 FROM 運費價格資料 WHERE 代號 = ?"), {code})), k.stored);
    }
    EXPECT_EQ(c().scalar(S("SELECT 車別 FROM 運費價格資料 WHERE 代號 = 'AB'")).toString(), S("機車"));
}

// Code contains the text; vehicle type and area are chosen from their phrases; amounts right-aligned.
TEST_F(FreightPriceWindowTest, TheListingByCodeVehicleTypeOrArea)
{
    rate("0001", "小貨車", "台北", 1000);
    rate("0010", "大貨車", "台北", 800);
    rate("0002", "大貨車", "台中", 1500);
    rate("0100", "小貨車", "台中", 700);
    open();
    ui::click(tool("search"));
    EXPECT_EQ(listed(), (QStringList{S("0001"), S("0002"), S("0010"), S("0100")}));
    EXPECT_EQ(grid()->textMatrix(2, 3), S("1500"));
    EXPECT_TRUE(qvariant_cast<Qt::Alignment>(grid()->model()->index(0, 3).data(Qt::TextAlignmentRole)) & Qt::AlignRight);
    EXPECT_TRUE(qvariant_cast<Qt::Alignment>(grid()->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole)) & Qt::AlignRight);
    const int widths[] = {1300, 2500, 2500, 1500, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(grid()->colWidthTwips(i), widths[i], 15) << i;
    const std::pair<const char*, const char*> captions[] = {{"scmd查詢條件", "查詢條件"}, {"scmd看此資料", "看此資料"},
        {"scmd回前畫面_查詢", "回前畫面"}, {"scmd確定", " 確 定 "}, {"scmd取消", " 取 消 "},
        {"sopt查詢條件(0)", "代　　號"}, {"sopt查詢條件(1)", "車　　別"}, {"sopt查詢條件(2)", "地　　區"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(ui::find<QAbstractButton>(form, S(name))->text(), S(caption)) << name;
    const struct {
        int option;
        const char* label;
        const char* text;
        QStringList list;
        QStringList codes;
    } cases[] = {
        {0, "代　　號:", "1", {}, {S("0001"), S("0010"), S("0100")}},
        {1, "車　　別:", "大貨車", {S("小貨車"), S("大貨車")}, {S("0002"), S("0010")}},
        {2, "地　　區:", "台中", {S("台北"), S("台中")}, {S("0002"), S("0100")}},
        {0, "代　　號:", "", {}, {S("0001"), S("0002"), S("0010"), S("0100")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
        ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(%1)").arg(k.option)));
        EXPECT_EQ(ui::find<QLabel>(form, S("lbl查詢名稱(0)"))->text(), S(k.label));
        if (k.option == 0) {
            EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 4);
            edit("txt查詢內容(0)")->setText(S(k.text));
        } else {
            QStringList items;
            for (int i = 0; i < combo("cbo查詢類別")->count(); ++i) items << combo("cbo查詢類別")->itemText(i);
            EXPECT_EQ(items, k.list);
            combo("cbo查詢類別")->setEditText(S(k.text));
        }
        ui::click(ui::find<QWidget>(form, S("scmd確定")));
        EXPECT_EQ(listed(), k.codes);
    }
}


// Edit opens on the highest code; previous stops at the first rate; a renamed code that exists is
// refused under the edit's title; a delete shows the highest code left.
TEST_F(FreightPriceWindowTest, EditsRenamesNavigatesAndDeletes)
{
    rate("0001", "小貨車", "台北", 1000);
    rate("0002", "大貨車", "台中", 1500);
    open();
    EXPECT_EQ(rf()->currentKey(), S("0002"));
    EXPECT_EQ(combo("cbo車別")->currentText(), S("大貨車"));
    ui::retype(edit("txt金額"), S("1600"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_DOUBLE_EQ(db::jetVal(c().scalar(S("SELECT 金額 FROM 運費價格資料 WHERE 代號 = '0002'"))), 1600);

    ui::click(tool("first"));
    EXPECT_EQ(rf()->currentKey(), S("0001"));
    ui::click(tool("previous"));
    EXPECT_EQ(rec.lastText(), S("目前的資料錄位置在第一筆!"));
    EXPECT_EQ(rf()->currentKey(), S("0001"));

    rec.answer(msg::Answer::Yes);
    ui::click(edit("txt代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改代號?"));
    EXPECT_FALSE(edit("txt代號")->isReadOnly());
    ui::retype(edit("txt代號"), S("0002"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運費價格資料")).toInt(), 2);
    ui::retype(edit("txt代號"), S("0009"));
    rec.answer(msg::Answer::Yes);
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 車別 FROM 運費價格資料 WHERE 代號 = '0009'")).toString(), S("小貨車"));
    EXPECT_EQ(rf()->currentKey(), S("0009"));

    rec.answer(msg::Answer::Yes);
    ui::click(tool("del"));
    EXPECT_EQ(rec.lastText(), S("資料刪除完畢!"));
    EXPECT_EQ(rf()->currentKey(), S("0002"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運費價格資料")).toInt(), 1);
    // The last rate deleted: nothing is left to show.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(tool("del"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!"), S("資料庫無任何資料, 請先新增資料!")}));
    EXPECT_EQ(rec.lastTitle(), S("訊息"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 運費價格資料")).toInt(), 0);
    EXPECT_TRUE(edit("txt代號")->text().isEmpty());
}

// A move stopped at either end takes back a confirmed code change: the box is read-only again and
// the next click asks again.
TEST_F(FreightPriceWindowTest, AMoveStoppedAtAnEndLocksTheCodeAgain)
{
    rate("0001", "小貨車", "台北", 1000);
    rate("0002", "大貨車", "台中", 1500);
    open();
    const struct {
        const char *end, *move, *text, *key;
    } cases[] = {{"first", "previous", "目前的資料錄位置在第一筆!", "0001"}, {"last", "next", "目前的資料錄位置在最後一筆!", "0002"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.move);
        ui::click(tool(k.end));
        rec.answer(msg::Answer::Yes);
        ui::click(edit("txt代號"));
        ASSERT_FALSE(edit("txt代號")->isReadOnly());
        rec.clear();
        ui::click(tool(k.move));
        EXPECT_EQ(rec.texts(), QStringList{S(k.text)});
        EXPECT_EQ(rec.lastTitle(), S("訊息"));
        EXPECT_EQ(rf()->currentKey(), S(k.key));
        EXPECT_TRUE(edit("txt代號")->isReadOnly());
        rec.clear();
        rec.answer(msg::Answer::No);
        ui::click(edit("txt代號"));
        EXPECT_EQ(rec.texts(), QStringList{S("確定修改代號?")});
    }
}

// A rate another workstation deleted or renumbered while it is shown here: its edit is refused
// under 更新錯誤 and adds nothing; a rate still stored takes the edit.
TEST_F(FreightPriceWindowTest, AnEditOfARateGoneElsewhereIsRefusedAndAddsNothing)
{
    const struct {
        const char* meanwhile;
        const char* message;
        const char* title;
        const char* stored;   // codes and amounts afterwards
    } cases[] = {
        {"DELETE FROM 運費價格資料 WHERE 代號 = '0002'", "此筆資料已不存在, 無法更新!", "更新錯誤", "0001|1000"},
        {"UPDATE 運費價格資料 SET 代號 = '0003' WHERE 代號 = '0002'", "此筆資料已不存在, 無法更新!", "更新錯誤", "0001|1000;0003|1500"},
        {"UPDATE 運費價格資料 SET 金額 = 1100 WHERE 代號 = '0001'", "資料更新完畢!", "資料更新", "0001|1100;0002|1600"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.meanwhile);
        c().exec(S("DELETE FROM 運費價格資料"));
        rate("0001", "小貨車", "台北", 1000);
        rate("0002", "大貨車", "台中", 1500);
        open();
        ASSERT_EQ(rf()->currentKey(), S("0002"));
        c().exec(S(k.meanwhile));
        ui::retype(edit("txt金額"), S("1600"));
        rec.clear();
        ui::click(tool("save"));
        EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S(k.message)}));
        EXPECT_EQ(rec.lastTitle(), S(k.title));
        EXPECT_EQ(test::RowTexts(c().query(S("SELECT 代號, 金額 FROM 運費價格資料 ORDER BY 代號"))).join(u';'), S(k.stored));
        EXPECT_EQ(edit("txt金額")->text(), S("1600"));
        delete form.data();
        ui::settle();
    }
}

// A rate that cannot be shown and a failed read of the highest code name the freight code.
TEST_F(FreightPriceWindowTest, AFailedDisplayOrReadNamesTheFreightCode)
{
    rate("0001", "小貨車", "台北", 1000);
    open();
    ui::click(tool("search"));
    ASSERT_EQ(listed(), QStringList{S("0001")});
    c().exec(S("DELETE FROM 運費價格資料"));
    rec.clear();
    ui::click(ui::find<QWidget>(form, S("scmd看此資料")));
    EXPECT_EQ(rec.lastText(), S("依運費代號顯示資料發生錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    c().execScript(S("ALTER TABLE 運費價格資料 RENAME TO 運費價格資料_gone"));
    rec.clear();
    ui::click(tool("edit"));
    EXPECT_EQ(rec.lastTitle(), S("取得所有運費代號錯誤"));
    c().execScript(S("ALTER TABLE 運費價格資料_gone RENAME TO 運費價格資料"));
}

// The print page's range runs from the rate shown to four z, and each range box takes a fifth
// character, one more than the code.
TEST_F(FreightPriceWindowTest, ThePrintRangeBoxesTakeFiveCharacters)
{
    rate("0001", "小貨車", "台北", 1000);
    open();
    ui::click(tool("print"));
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), S("0001"));
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzz"));
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) {
        SCOPED_TRACE(box);
        edit(box)->clear();
        edit(box)->setFocus();
        ui::type(edit(box), S("123456"));
        EXPECT_EQ(edit(box)->text(), S("12345"));
    }
}

// The rates have no printed listing: the print page's preview and print produce nothing and say
// nothing, over rates in the range or none.
TEST_F(FreightPriceWindowTest, ThePrintPageButtonsProduceNothing)
{
    rate("0001", "小貨車", "台北", 1000);
    open();
    ui::click(tool("print"));
    ReportCapture cap;
    for (const char* to : {"zzzz", "0000"}) {
        SCOPED_TRACE(to);
        ui::click(ui::find<QRadioButton>(form, S("sopt條件設定(2)")));
        ui::retype(edit("txt列印範圍(1)"), S(to));
        rec.clear();
        for (const char* button : {"ssc預覽列印", "ssc列印"}) ui::click(ui::find<QAbstractButton>(form, S(button)));
        EXPECT_EQ(rec.count(), 0) << rec.lastText().toStdString();
        EXPECT_TRUE(cap.empty());
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    }
}

} // namespace

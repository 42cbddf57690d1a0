// Memos and announcements: numbering, the window as a user drives it (add, edit, code change,
// query, delete, print), the two layouts on their page model and as PDF.
#include "AdminFixture.h"
#include "FormTest.h"
#include "ReportCapture.h"
#include "support/EditLogin.h"
#include "admin/Memos.h"
#include "admin/frm備忘錄.h"
#include "admin/rpt備忘錄資料表.h"
#include "admin/rpt公告.h"
#include "common/ResultGrid.h"
#include "common/core/RocDate.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QLabel>
#include <QRadioButton>

namespace {

using test::InsertRow;
using V = std::vector<std::pair<const char*, QVariant>>;

void addMemo(db::Connection& c, const char* code, const char* date, const char* to, const char* text)
{
    InsertRow(c, "備忘錄", V{{"代號", code}, {"日期", date}, {"對象", to}, {"摘要", text}});
}

class Memo : public test::FormTest<frm備忘錄> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        report::installFontSubstitutions();
    }
    QString stored(const char* column, const QString& code)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM 備忘錄 WHERE 代號 = ?").arg(QString::fromUtf8(column)), {code}).toString();
    }
    int memos() { return c().scalar("SELECT COUNT(*) FROM 備忘錄").toInt(); }
    QPlainTextEdit* text() { return ui::find<QPlainTextEdit>(form, "txt摘要"); }
    ScopedToday today{QDate(2026, 12, 17)};   // 1151217
};

TEST_F(Memo, CodesRunByTheDayAndPastNinetyNine)
{
    EXPECT_EQ(NextMemoCode(c(), "1151217"), "115121701");
    addMemo(c(), "115121601", "1151216", "", "");
    addMemo(c(), "115121701", "1151217", "", "");
    addMemo(c(), "115121709", "1151217", "", "");
    EXPECT_EQ(NextMemoCode(c(), "1151217"), "115121710");
    addMemo(c(), "115121799", "1151217", "", "");
    EXPECT_EQ(NextMemoCode(c(), "1151217"), "1151217100");
    addMemo(c(), "1151217100", "1151217", "", "");
    EXPECT_EQ(NextMemoCode(c(), "1151217"), "1151217101") << "not 100 again, which would be refused as a duplicate";
}

TEST_F(Memo, TheUserAddsEditsAndDeletesMemos)
{
    open();
    EXPECT_EQ(rec.texts(), QStringList{"資料庫無任何資料, 請先新增資料!"});

    // Two new memos: the codes are handed out at the save.
    key(Qt::Key_F1);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt日期")->text(), "1151217");
    EXPECT_EQ(edit("txt代號")->text(), "");
    ui::type(edit("txt代號"), "X9");
    EXPECT_EQ(edit("txt代號")->text(), "") << "the code is given at the save, not typed";
    for (const char* to : {"全體同仁", "業務部"}) {
        admintest::retypeText(edit("txt對象"), QString::fromUtf8(to));
        text()->setPlainText(" 週五盤點\n請準時 ");
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{"資料儲存完畢!"});
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add) << "ready for the next memo";
    }
    EXPECT_EQ(stored("對象", "115121701"), "全體同仁");
    EXPECT_EQ(stored("摘要", "115121701"), "週五盤點\n請準時");
    EXPECT_EQ(stored("對象", "115121702"), "業務部");

    // Edit shows the highest code; a changed addressee is stored after the question.
    key(Qt::Key_F8);   // nothing typed in add mode: a third memo
    ASSERT_EQ(memos(), 3);
    ui::click(rf()->toolButton("edit"));
    EXPECT_EQ(edit("txt代號")->text(), "115121703");
    admintest::retypeText(edit("txt對象"), "倉庫");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    EXPECT_EQ(stored("對象", "115121703"), "倉庫");

    // A code changed to one that exists is refused and the memo keeps its code.
    rec.clear();
    ui::click(edit("txt代號"));
    EXPECT_EQ(rec.texts(), QStringList{"確定修改代號?"});
    ui::retype(edit("txt代號"), "115121701");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{"確定更新此筆資料?", "代號重複!"}));
    EXPECT_EQ(rec.lastTitle(), "更新錯誤");
    EXPECT_EQ(stored("對象", "115121703"), "倉庫");
    // A free code: stored under it, and the window goes to the first memo.
    ui::retype(edit("txt代號"), "A1");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    EXPECT_EQ(stored("對象", "A1"), "倉庫");
    EXPECT_EQ(memos(), 3);
    EXPECT_EQ(edit("txt代號")->text(), "115121701");

    // Delete: the highest code left is shown.
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
    EXPECT_EQ(memos(), 2);
    EXPECT_EQ(edit("txt代號")->text(), "A1");
}

// Enter moves on from the one-line boxes and starts a new line in the memo's text.
TEST_F(Memo, EnterStartsANewLineInTheTextAndMovesOnElsewhere)
{
    open();
    key(Qt::Key_F1);
    QLineEdit* to = edit("txt對象");
    ui::key(edit("txt日期"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), to);
    ui::key(to, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), text());
    ui::type(text(), "ab");
    ui::key(text(), Qt::Key_Return);
    ui::type(text(), "cd");
    EXPECT_EQ(QApplication::focusWidget(), text());
    EXPECT_EQ(text()->toPlainText(), "ab\ncd");
}

// The addressee takes a hundred characters, what its column holds; the text of the memo has no limit.
TEST_F(Memo, TheAddresseeTakesAHundredCharacters)
{
    open();
    key(Qt::Key_F1);
    ui::retype(edit("txt對象"), QString(120, QLatin1Char('A')));
    text()->setPlainText(QString(500, QLatin1Char('B')));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{"資料儲存完畢!"});
    EXPECT_EQ(stored("對象", "115121701"), QString(100, QLatin1Char('A')));
    EXPECT_EQ(stored("摘要", "115121701").size(), 500);
}

// The hundredth memo of a day has a ten-character code: shown whole, and saved again under it.
TEST_F(Memo, TheHundredthMemoOfADayKeepsItsLongCodeWhenEdited)
{
    addMemo(c(), "115121710", "1151217", "甲", "");
    addMemo(c(), "115121799", "1151217", "乙", "");
    open();
    key(Qt::Key_F1);
    admintest::retypeText(edit("txt對象"), "丙");
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{"資料儲存完畢!"});
    EXPECT_EQ(stored("對象", "1151217100"), "丙");

    ui::click(rf()->toolButton("edit"));   // the highest code in text order
    ASSERT_EQ(edit("txt代號")->text(), "115121799");
    rec.clear();
    key(Qt::Key_PageUp);
    EXPECT_EQ(rec.texts(), QStringList{});
    EXPECT_EQ(edit("txt代號")->text(), "1151217100");
    admintest::retypeText(edit("txt對象"), "丁");
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    EXPECT_EQ(stored("對象", "1151217100"), "丁");
    EXPECT_EQ(stored("對象", "115121710"), "甲");
    EXPECT_EQ(memos(), 3);
}

TEST_F(Memo, QueryListsTheRangeNewestFirstAndOpensAMemo)
{
    addMemo(c(), "115121701", "1151217", "全體同仁", "年終尾牙");
    addMemo(c(), "115121702", "1151217", "業務部", "盤點");
    addMemo(c(), "115100101", "1151001", "業務部", "十月份的");   // outside the default range
    addMemo(c(), "115110101", "1151101", "", "空白對象");
    open();
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Query);
    EXPECT_EQ(edit("txt查詢內容(1)")->text(), "1151001");
    EXPECT_EQ(edit("txt查詢內容(2)")->text(), "1151231");
    EXPECT_EQ(listedKeys(), (QStringList{"115121702", "115121701", "115110101", "115100101"}));
    EXPECT_EQ(rf()->panelText(2), "4");

    ui::click(ui::find<QWidget>(form, "scmd查詢條件"));
    ui::click(rf()->queryOptionButton(1));
    admintest::retypeText(edit("txt查詢內容(0)"), "業務");
    ui::retype(edit("txt查詢內容(1)"), "1151101");
    ui::click(ui::find<QWidget>(form, "scmd確定"));
    EXPECT_EQ(listedKeys(), QStringList{"115121702"});

    ui::find<ResultGrid>(form, "MSHFlexGrid1")->setRow(1);
    ui::click(ui::find<QWidget>(form, "scmd看此資料"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt代號")->text(), "115121702");
    EXPECT_EQ(text()->toPlainText(), "盤點");
}

// An empty text sought adds no condition: every memo of the date range is listed, one without an
// addressee or text too; a text is sought within the column.
TEST_F(Memo, AnEmptyTextSoughtListsEveryMemoOfTheRange)
{
    addMemo(c(), "115121701", "1151217", "業務部", "盤點");
    InsertRow(c(), "備忘錄", V{{"代號", "115121702"}, {"日期", "1151217"}, {"對象", QVariant()}, {"摘要", QVariant()}});
    open();
    key(Qt::Key_F2);
    struct Case {
        int option;
        QString sought;
        QStringList listed;
    };
    for (const Case& k : {Case{0, "", {"115121702", "115121701"}}, Case{1, "", {"115121702", "115121701"}},
                          Case{2, "", {"115121702", "115121701"}}, Case{1, "業務", {"115121701"}}, Case{2, "點", {"115121701"}}}) {
        ui::click(ui::find<QWidget>(form, "scmd查詢條件"));
        ui::click(rf()->queryOptionButton(k.option));
        admintest::retypeText(edit("txt查詢內容(0)"), k.sought);
        ui::click(ui::find<QWidget>(form, "scmd確定"));
        EXPECT_EQ(listedKeys(), k.listed) << k.option << " " << k.sought.toStdString();
    }
}

// The add key keeps the memo shown last as the print page's single memo and the start of its range.
TEST_F(Memo, ThePrintPageAfterTheAddKeyStartsAtTheMemoShownLast)
{
    addMemo(c(), "115121701", "1151217", "全體同仁", "尾牙");
    addMemo(c(), "115121702", "1151217", "業務部", "盤點");
    open();
    key(Qt::Key_F1);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Add);
    key(Qt::Key_F4);
    ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(ui::find<QLabel>(form, "lbl列印單筆")->text(), "115121702");
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), "115121702");
    // The page opens on the single memo and the memo listing.
    EXPECT_TRUE(ui::find<QRadioButton>(form, "sopt條件設定(0)")->isChecked());
    EXPECT_TRUE(ui::find<QRadioButton>(form, "sopt選擇報表(0)")->isChecked());
}

// The range boxes take the codes as typed, and so does the query's text sought.
TEST_F(Memo, TheRangeAndTheTextSoughtTakeLettersAsTyped)
{
    addMemo(c(), "115121701", "1151217", "全體同仁", "尾牙");
    open();
    key(Qt::Key_F4);
    ui::click(ui::find<QRadioButton>(form, "sopt條件設定(2)"));
    for (const char* box : {"txt列印範圍(0)", "txt列印範圍(1)"}) {
        edit(box)->selectAll();
        ui::type(edit(box), "ab1z");
        EXPECT_EQ(edit(box)->text(), "ab1z") << box;
    }
    key(Qt::Key_F2);
    ui::click(ui::find<QWidget>(form, "scmd查詢條件"));
    edit("txt查詢內容(0)")->selectAll();
    ui::type(edit("txt查詢內容(0)"), "ab1");
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), "ab1");
}

TEST_F(Memo, PrintsTheListingOrTheAnnouncementOnePerPage)
{
    addMemo(c(), "115121701", "1151217", "全體同仁", "年終尾牙訂於一月十日晚間舉行，請各部門主管統計人數。");
    addMemo(c(), "115121702", "1151217", "業務部", "盤點");
    c().exec("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')");
    EditLogin([](LoginSettings& s) { s.company.name = "中興紙業"; });
    open();
    ReportCapture cap;
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_F4);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
    EXPECT_EQ(edit("txt列印範圍(0)")->text(), "115121701");
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), "zzzzzzzzz");
    ui::click(ui::find<QRadioButton>(form, "sopt條件設定(1)"));
    ui::click(ui::find<QWidget>(form, "ssc預覽列印"));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& listing = cap.last().doc;
    EXPECT_EQ(listing.name, "rpt備忘錄資料表");
    ASSERT_EQ(listing.pageCount(), 2);
    EXPECT_EQ(listing.texts("txt代號"), (QStringList{"115121701", "115121702"}));
    EXPECT_EQ(listing.texts("txt日期"), (QStringList{"115/12/17", "115/12/17"}));
    EXPECT_EQ(listing.pages[0].text("txt公司名稱"), "中興紙業");
    EXPECT_EQ(listing.pages[1].text("txt頁次"), "2");
    EXPECT_EQ(listing.pages[0].text("txt列表日期"), "115/12/17");
    EXPECT_TRUE(listing.pages[0].containsText("備忘錄資料表"));

    ui::click(ui::find<QRadioButton>(form, "sopt選擇報表(1)"));
    ui::click(ui::find<QRadioButton>(form, "sopt條件設定(0)"));
    ui::click(ui::find<QWidget>(form, "ssc預覽列印"));
    ASSERT_EQ(cap.count(), 2);
    const report::Document& notice = cap.last().doc;
    EXPECT_EQ(notice.name, "rpt公告");
    ASSERT_EQ(notice.pageCount(), 1);
    EXPECT_TRUE(notice.pages[0].containsText("公　告"));
    EXPECT_EQ(notice.pages[0].text("txt對象"), "全體同仁");
    EXPECT_TRUE(notice.pages[0].find("txt代號").empty()) << "an announcement prints neither code nor date";
    EXPECT_FALSE(notice.pages[0].containsText("中興紙業"));

    rpt備忘錄資料表 all(PrintRequest{.rptFrom = "-9"});
    ExpectPdfExport(all, "rpt備忘錄資料表");
    rpt公告 one(PrintRequest{.rptFrom = "-8", .rptTo = "115121701"});
    ExpectPdfExport(one, "rpt公告");

    // Nothing in the range.
    c().exec("DELETE FROM 備忘錄");
    rec.clear();
    ui::click(ui::find<QWidget>(form, "ssc預覽列印"));
    EXPECT_EQ(rec.texts(), QStringList{"查無任何資料!"});
}

TEST_F(Memo, TheListingPrintsTheDateWithoutTheYearsLeadingZero)
{
    addMemo(c(), "099110101", "0991101", "業務部", "盤點");
    addMemo(c(), "100010501", "1000105", "", "");
    addMemo(c(), "115121701", "1151217", "", "");
    rpt備忘錄資料表 all(PrintRequest{.rptFrom = "-9"});
    const report::Document doc = all.run();
    EXPECT_EQ(doc.texts("txt代號"), (QStringList{"099110101", "100010501", "115121701"}));
    EXPECT_EQ(doc.texts("txt日期"), (QStringList{"99/11/01", "100/01/05", "115/12/17"}));
}

} // namespace

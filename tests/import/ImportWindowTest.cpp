// The import windows, the chooser, the passcode and the conversion window, driven as a user would.
#include "ImportFixture.h"
#include "Ui.h"
#include "import/Conversion.h"
#include "import/Forms.h"
#include "maintenance/frm系統維護作業.h"
#include "maintenance/DataRepair.h"
#include "common/core/globals.h"
#include "import/LegacyImport.h"
#include "common/FormRegistry.h"
#include "common/core/RocDate.h"
#include "db/CommitFault.h"
#include "db/Database.h"
#include "db/Table.h"
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace importtest;

namespace {

// Adds window handling to the import fixture: forms are opened by registered name, shown without
// blocking, and deleted before the database is taken down. Message boxes and file choosers do not
// wait for a user; `rec` records them and gives the answers queued beforehand.
class ImportWindows : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // SetUp runs before every test in the process, so the forms are registered just when they
        // are not there yet.
        if (!hasForm(QStringLiteral("frm資料匯入"))) registerImportForms();
    }
    void TearDown() override
    {
        // Handlers left waiting hold references to locals of the finished test, so they are
        // dropped before anything else can show a window. The source opener goes for the same
        // reason.
        ui::dropPendingModals();
        SetConversionSourceOpener({});
        // Windows go before the base TearDown, while the database and the home folder setting are
        // still in place.
        for (QPointer<QWidget>& w : opened)
            if (w) delete w.data();
        ImportTest::TearDown();
    }
    // Creates a form by its registered name and shows it with show(), not exec(), so the test
    // keeps control and can press its buttons. The window is noted in `opened`, and TearDown
    // deletes it.
    template <class T = QDialog>
    T* open(const QString& name)
    {
        auto* w = dynamic_cast<T*>(createForm(name));
        EXPECT_TRUE(w) << name.toStdString();
        opened.push_back(w);
        w->show();
        ui::settle();
        return w;
    }
    static QString text(QWidget* w, const char* name) { return ui::find<QLabel>(w, name)->text(); }
    // A backup is recognised by today's date in its file name, so a dBase file written to the same
    // folder, such as B13.dbf, does not count.
    bool backupMade() const { return !QDir(home).entryList(QDir::Files).filter(TodayRocDate()).isEmpty(); }

    // QPointer turns null when a window is deleted earlier, which keeps TearDown from deleting it
    // twice.
    std::vector<QPointer<QWidget>> opened;
};

// Code A is stored beforehand and the file holds B, A, A. The first run therefore adds B alone and
// counts both A records as met again; the second run, with the box ticked, starts from an emptied
// table.
TEST_F(ImportWindows, BrandImportAsTheUserRunsIt)
{
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '舊')");
    const QString path = WriteDbf(file("B13.dbf"), Fields(2, 10), {{{"B", Big5("乙")}}, {{"A", Big5("甲")}}, {{"A", Big5("再")}}});
    QDialog* w = open("frm紙品廠牌設定_轉檔");
    EXPECT_EQ(w->windowTitle(), "匯入「紙品廠牌資料」");
    for (const char* counter : {"lbl資料總筆數", "lbl已轉檔筆數", "lbl重複筆數"}) EXPECT_EQ(text(w, counter), "0");
    EXPECT_EQ(text(w, "lbl開始時間"), "");

    ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), path);
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
    EXPECT_EQ(text(w, "lbl資料總筆數"), "3");
    EXPECT_EQ(text(w, "lbl已轉檔筆數"), "1");
    EXPECT_EQ(text(w, "lbl重複筆數"), "2");
    auto* list = ui::find<QListWidget>(w, "lst重複明細");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "A");
    // The panel still shows B's name: the two A records after it were not saved and did not
    // overwrite it.
    EXPECT_EQ(ui::find<QLineEdit>(w, "txt名稱")->text(), "乙");
    EXPECT_FALSE(text(w, "lbl結束時間").isEmpty());
    EXPECT_EQ(value("紙品廠牌資料", "代號", "A", "名稱"), "舊");

    // Ticked: the stored brands are replaced by the file's.
    rec.clear();
    ui::clickBox(ui::find<QCheckBox>(w, "chk刪除資料"));
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
    // With the old brands gone, B and the first A are stored and just the second A is a duplicate.
    // The value kept is the first one in the file, 甲 and not 再.
    EXPECT_EQ(text(w, "lbl重複筆數"), "1");
    EXPECT_EQ(value("紙品廠牌資料", "代號", "A", "名稱"), "甲");
}

// A file with fields but no records is a valid run: it ends with the done message and zero
// counters instead of an error.
TEST_F(ImportWindows, AnEmptyFileImportsNothingAndSaysItIsDone)
{
    const QString path = WriteDbf(file("B13.dbf"), Fields(2, 10), {});
    QDialog* w = open("frm紙品廠牌設定_轉檔");
    ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), path);
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
    for (const char* counter : {"lbl資料總筆數", "lbl已轉檔筆數", "lbl重複筆數"}) EXPECT_EQ(text(w, counter), "0") << counter;
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 紙品廠牌資料").toInt(), 0);

    // With 刪除所有廠牌資料 ticked the empty file empties the stored brands.
    c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('A', '舊'), ('B', '舊')");
    // Two brands are stored by now, so the final count of 0 comes from the deletion and not from a
    // table that was empty anyway.
    ui::clickBox(ui::find<QCheckBox>(w, "chk刪除資料"));
    rec.clear();
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
    for (const char* counter : {"lbl資料總筆數", "lbl已轉檔筆數", "lbl重複筆數"}) EXPECT_EQ(text(w, counter), "0") << counter;
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 紙品廠牌資料").toInt(), 0);
}

// C01.dbf is never written, so the run meets a path that does not exist. It must still set the end
// time and give both buttons back, or the user could neither retry nor leave.
TEST_F(ImportWindows, AFailedRunSaysWhyAndTheWindowStaysUsable)
{
    QDialog* w = open("frm客戶管理系統_轉檔");
    ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), file("C01.dbf"));
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), "客戶檔路徑錯誤!");
    EXPECT_EQ(rec.lastTitle(), "轉檔錯誤");
    EXPECT_FALSE(text(w, "lbl結束時間").isEmpty());
    EXPECT_TRUE(ui::find<QPushButton>(w, "cmd開始")->isEnabled());
    EXPECT_TRUE(ui::find<QPushButton>(w, "cmd離開")->isEnabled());
    EXPECT_EQ(ui::find<QListWidget>(w, "lst重複客戶名稱")->count(), 0);
    ui::click(ui::find<QPushButton>(w, "cmd離開"));
    EXPECT_FALSE(w->isVisible());
}

// The customer and vendor imports as the user runs them: a record whose code is stored already,
// and the second of two records of one code, are listed by their full names and leave the stored
// party as it was; a run whose commit fails says why and writes none of its records.
TEST_F(ImportWindows, PartyImportsListCodesMetAgainAndAFailedRunWritesNothing)
{
    // Both windows go through the same steps; what differs is kept here. nameField counts from
    // zero, so 3 means the full name is in F04 and the short name in F05.
    const struct {
        const char* window;
        const char* file;
        int fields;
        const char* table;
        const char* codeColumn;
        const char* nameColumn;
        size_t nameField;   // the full name's field, the short name's follows it
        const char* stored;
    } kinds[] = {
        {"frm客戶管理系統_轉檔", "C01.dbf", 22, "客戶資料", "客戶代號", "客戶全銜", 3, "C1"},
        {"frm廠商管理系統_轉檔", "D01.dbf", 18, "廠商資料", "廠商代號", "廠商全銜", 2, "0001"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.window);
        c().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(k.table, k.codeColumn, k.nameColumn),
                 {QString::fromUtf8(k.stored), QStringLiteral("舊公司")});
        // Builds a record with every field present but only the code and the two names filled. The
        // short name is the first character of the full one; an empty name leaves both fields
        // empty.
        const auto row = [&](const QString& code, const QString& name) {
            DbfRow r;
            r.values.resize(size_t(k.fields));
            r.values[0] = code.toLatin1();
            r.values[k.nameField] = Big5(name);
            r.values[k.nameField + 1] = Big5(name.left(1));
            return r;
        };
        const QString stored = QString::fromUtf8(k.stored);
        // Of the five records, the first meets the stored code, X2 is new once and met again
        // twice, and X3 is new. That gives 5 read, 2 imported and 3 repeated.
        const QString path = WriteDbf(file(k.file), Fields(k.fields),
                                      {row(stored, "甲公司"), row("X2", "乙公司"), row("X2", "丙公司"), row("X2", ""), row("X3", "丁公司")});
        QDialog* w = open(k.window);
        ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), path);
        // The recorder still holds the messages of the previous kind, so it is cleared before the
        // exact comparison below.
        rec.clear();
        ui::click(ui::find<QPushButton>(w, "cmd開始"));
        EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
        EXPECT_EQ(text(w, "lbl資料總筆數"), "5");
        EXPECT_EQ(text(w, "lbl已轉檔筆數"), "2");
        // A record met again without a full name counts and is listed as an empty line.
        EXPECT_EQ(text(w, "lbl重複筆數"), "3");
        auto* list = ui::find<QListWidget>(w, "lst重複客戶名稱");
        QStringList listed;
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        // The list follows the file's order and shows the names from the repeated records, not the
        // name already stored.
        EXPECT_EQ(listed, (QStringList{"甲公司", "丙公司", ""}));
        EXPECT_EQ(value(k.table, k.codeColumn, stored, k.nameColumn), "舊公司");
        EXPECT_EQ(value(k.table, k.codeColumn, "X2", k.nameColumn), "乙公司");
        EXPECT_EQ(value(k.table, k.codeColumn, "X3", k.nameColumn), "丁公司");
        // The stored party plus X2 and X3.
        EXPECT_EQ(count(k.table), 3);

        // Run again over a commit that fails: the new records are not kept, nor is the count of any.
        const QString again = WriteDbf(file(k.file), Fields(k.fields), {row("X4", "戊公司"), row("X5", "己公司")});
        ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), again);
        // The fault strikes at the commit, after the records have been handled, so it shows that
        // they share one transaction and that the counters are taken back with it.
        db::setCommitFault([] { throw db::Error(QStringLiteral("disk full (injected)")); });
        rec.clear();
        ui::click(ui::find<QPushButton>(w, "cmd開始"));
        // Removed straight after the run: a fault left in place would also hit later commits, such
        // as those of the next kind in the loop.
        db::setCommitFault({});
        ASSERT_EQ(rec.count(), 1);
        EXPECT_TRUE(rec.lastText().contains("disk full (injected)")) << rec.lastText().toStdString();
        EXPECT_EQ(rec.lastTitle(), "轉檔錯誤");
        EXPECT_EQ(text(w, "lbl已轉檔筆數"), "0");
        EXPECT_EQ(text(w, "lbl重複筆數"), "0");
        EXPECT_EQ(count(k.table), 3);
        EXPECT_EQ(value(k.table, k.codeColumn, "X4", k.nameColumn), "<none>");
        EXPECT_TRUE(ui::find<QPushButton>(w, "cmd開始")->isEnabled());
    }
}

// The row panel shows the record being saved: texts as read, numbers as text, the stock box empty
// while the product is written with a stock of 0.
TEST_F(ImportWindows, ProductImportShowsTheRecordInItsPanel)
{
    // The names have gaps, so a value's place in the record follows this list and not the field
    // number: the second value belongs to F03, the eleventh to F29.
    const std::vector<DbfField> fields = {{"F01", 19}, {"F03", 4}, {"F04", 4}, {"F05", 8}, {"F06", 3}, {"F08", 8}, {"F13", 6},
                                          {"F17", 8},  {"F18", 8}, {"F20", 8}, {"F29", 16}, {"F30", 8}, {"F31", 8}, {"F32", 8}};
    // The record mixes a decimal with a trailing zero, empty fields and the text abc among the
    // values, so the panel has to cope with more than tidy input.
    const QString path = WriteDbf(file("B01.dbf"), fields,
                                  {{{"P1", Big5("吋"), Big5("令"), "52.50", "", "12", Big5("永豐"), "80", "1200", "abc",
                                     Big5("道林紙"), "31", "43", ""}}});
    QDialog* w = open("frm紙品基本資料_轉檔");
    ui::retype(ui::find<QLineEdit>(w, "txt舊資料庫路徑"), path);
    ui::click(ui::find<QPushButton>(w, "cmd開始"));
    EXPECT_EQ(rec.texts(), QStringList{"轉檔完畢!"});
    // Expected texts after the run: 52.50 is shown as the number 52.5, and boxes without a usable
    // number show 0, while the stock and barcode boxes stay empty.
    const std::pair<const char*, QString> shown[] = {
        {"txt紙品代號", "P1"}, {"txt紙品名稱", "道林紙"}, {"txt長", "31"},     {"txt令重", "52.5"},
        {"txt安全庫存", "12"}, {"txt銷貨牌價", "0"},      {"txt重量", "0"},    {"txt每磅加價", "0"},
        {"txt庫存數量", ""},   {"txt條碼", ""},
    };
    for (const auto& [box, text] : shown) EXPECT_EQ(ui::find<QLineEdit>(w, box)->text(), text) << box;
    auto* unit = ui::find<QComboBox>(w, "cbo規格單位");
    // The file's 吋 is shown under the program's own unit name, 英吋.
    EXPECT_EQ(unit->currentText(), "英吋");
    EXPECT_EQ(value("紙品資料", "紙品代號", "P1", "庫存數量"), "0");

    // What is typed into a panel list stays there: Enter makes it no item of the list.
    const int items = unit->count();
    unit->setFocus();
    // An editable combo box can add typed text to its list on Enter, which would offer a made-up
    // unit for later records.
    unit->lineEdit()->setText(QStringLiteral("丈"));
    QTest::keyClick(unit, Qt::Key_Return);
    EXPECT_EQ(unit->count(), items);
    EXPECT_EQ(unit->findText(QStringLiteral("丈")), -1);
}

TEST_F(ImportWindows, EveryImportWindowChoosesItsFileAndFitsTheScreen)
{
    // Pairs each import kind with a field found in its window and with the start of the file
    // filter its chooser must show.
    const std::tuple<LegacyFile, const char*, const char*> codeFields[] = {
        {LegacyFile::Brands, "txt代號", "紙品廠牌資料(B13.dbf) ("},     {LegacyFile::PaperTypes, "txt類別", "紙品類別資料(B17.dbf) ("},
        {LegacyFile::Products, "cbo計價單位", "紙品基本資料(B01.dbf) ("}, {LegacyFile::Customers, "cbo稅率別", "客戶資料(C01.dbf) ("},
        {LegacyFile::Vendors, "cbo品質等級", "廠商資料(D01.dbf) ("}};
    for (const auto& [kind, field, filter] : codeFields) {
        const LegacyFileInfo& info = LegacyFileOf(kind);
        SCOPED_TRACE(info.form.toStdString());
        QDialog* w = open(info.form);
        EXPECT_TRUE(w->findChild<QWidget*>(QString::fromUtf8(field)));
        EXPECT_TRUE(w->findChild<QListWidget*>(info.duplicatesList));
        // Upper bounds for the size the layout asks for. Adding or widening fields in one of these
        // windows can break them.
        EXPECT_LE(w->sizeHint().width(), 1024);
        EXPECT_LE(w->sizeHint().height(), 740);
        auto* box = ui::find<QLineEdit>(w, "txt舊資料庫路徑");
        const QString before = box->text();
        // No file answer is queued, so the chooser counts as cancelled and the path must stay as
        // it was.
        ui::click(ui::find<QPushButton>(w, "cmd開啟舊資料庫檔案"));   // cancelled
        EXPECT_EQ(box->text(), before);
        ASSERT_FALSE(rec.empty());
        // For a file chooser the recorder keeps the filter text as the title; just its beginning
        // is compared.
        EXPECT_TRUE(rec.last().title.startsWith(QString::fromUtf8(filter))) << rec.last().title.toStdString();
        // The answer has to be queued before the click, because the chooser is answered while the
        // click is being handled.
        rec.answerFile(file(info.fileName));
        ui::click(ui::find<QPushButton>(w, "cmd開啟舊資料庫檔案"));
        EXPECT_EQ(box->text(), file(info.fileName));
        w->close();
    }
}

TEST_F(ImportWindows, MaintenanceWindowOpensTheChooserAndTheConversionAfterThePasscode)
{
    // This window lives on the stack and not in `opened`, so it is gone before TearDown runs.
    frm系統維護作業 maintenance;
    maintenance.show();
    ui::settle();
    QString shown;
    // The handler is set before the click because the click does not return until the modal window
    // has closed. The name is noted first and checked afterwards.
    ui::whenModal([&](QWidget* m) {
        shown = m->objectName();
        m->close();
    });
    ui::click(ui::find<QPushButton>(&maintenance, "scmd資料匯入"));
    EXPECT_EQ(shown, "frm資料匯入");
    EXPECT_TRUE(rec.empty());

    // The conversion button asks the database password as the chooser's way in does: a wrong one
    // and EXIT open nothing, the right one opens the conversion.
    QStringList opened;
    // After a wrong password the passcode window stays open, so the same handler goes on to press
    // the cancel button; otherwise the modal window would keep the click from returning.
    ui::whenModal([&](QWidget* passcode) {
        opened << passcode->objectName();
        ui::find<QLineEdit>(passcode, "txt密碼")->setText("not the password");
        ui::click(ui::find<QPushButton>(passcode, "cmd確定"));
        ui::click(ui::find<QPushButton>(passcode, "cmd取消"));
    });
    ui::click(ui::find<QPushButton>(&maintenance, "scmd資料轉檔"));
    EXPECT_EQ(opened, QStringList{"frm通關密碼1"});
    EXPECT_EQ(rec.texts(), QStringList{"PS Error！"});
    ui::whenModal([&](QWidget* passcode) {
        opened << passcode->objectName();
        ui::find<QLineEdit>(passcode, "txt密碼")->setText(db::configured().password);
        // A second handler is set inside the first: the conversion window appears while the click
        // on 確定 is still being handled.
        ui::whenModal([&](QWidget* next) {
            opened << next->objectName();
            next->close();
        });
        ui::click(ui::find<QPushButton>(passcode, "cmd確定"));
    });
    ui::click(ui::find<QPushButton>(&maintenance, "scmd資料轉檔"));
    // The list runs over both attempts: one passcode window from the refused one, then a passcode
    // window and the conversion window from the accepted one.
    EXPECT_EQ(opened, (QStringList{"frm通關密碼1", "frm通關密碼1", "frm資料轉檔"}));
    EXPECT_TRUE(maintenance.isVisible());
}

// The comparison has no trimming and no case folding. A refusal keeps the window and the typed
// text; cancelling, closing and confirming each leave their own dialog result.
TEST_F(ImportWindows, PasscodeIsTheDatabasePasswordExactly)
{
    const QString password = db::configured().password;
    QDialog* w = open("frm通關密碼1");
    auto* box = ui::find<QLineEdit>(w, "txt密碼");
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    box->setText("Ab c");
    EXPECT_EQ(box->displayText(), "****");
    // The wrong entries are the password with a space after it, with one before it, in another
    // case, and an unrelated text. If upper case changes nothing, as with 1234, it would be the
    // right password, so an x is added: 1234x.
    for (const QString& wrong : {password + " ", " " + password, password.toUpper() == password ? password + "x" : password.toUpper(), QString("x")}) {
        rec.clear();
        box->setText(wrong);
        // Enter in the box confirms just as the button does.
        ui::key(box, Qt::Key_Return);
        EXPECT_EQ(rec.texts(), QStringList{"PS Error！"});
        EXPECT_EQ(rec.lastTitle(), "訊息");
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(rec.last().buttons, msg::Buttons::Ok);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(box->text(), wrong);
    }
    rec.clear();
    box->setText(password);
    ui::click(ui::find<QPushButton>(w, "cmd確定"));
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // A new window starts with an empty box; the password accepted a moment ago is not carried
    // over.
    QDialog* again = open("frm通關密碼1");
    EXPECT_EQ(ui::find<QLineEdit>(again, "txt密碼")->text(), "");
    ui::click(ui::find<QPushButton>(again, "cmd取消"));
    EXPECT_EQ(again->result(), QDialog::Rejected);

    // The window's own close box leaves it unconfirmed, as EXIT does, even with the password typed.
    QDialog* closed = open("frm通關密碼1");
    ui::find<QLineEdit>(closed, "txt密碼")->setText(password);
    closed->close();
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(closed->result(), QDialog::Rejected);

    // An empty box is compared as typed: it passes only when the password is empty.
    QDialog* empty = open("frm通關密碼1");
    rec.clear();
    ui::click(ui::find<QPushButton>(empty, "cmd確定"));
    // What is expected depends on the configured password, so the test holds for a database with a
    // password and for one without.
    EXPECT_EQ(rec.texts(), password.isEmpty() ? QStringList{} : QStringList{"PS Error！"});
    EXPECT_EQ(empty->isVisible(), !password.isEmpty());
}

// Walks through all the options. The import options open their window and leave the chooser open;
// options 7 and 8 work on the database directly and ask first.
TEST_F(ImportWindows, ChooserOpensTheImportsAndResetsOnlyAfterAQuestionAndABackup)
{
    QDialog* w = open("frm資料匯入");
    EXPECT_TRUE(ui::find<QRadioButton>(w, "opt匯入資料(0)")->isChecked());
    EXPECT_FALSE(w->findChild<QRadioButton*>("opt匯入資料(2)"));
    EXPECT_FALSE(w->findChild<QRadioButton*>("opt匯入資料(4)"));

    // The numbers skip 2 and 4, which the chooser does not offer, so an option's number is not its
    // position in the list.
    const std::pair<const char*, const char*> imports[] = {{"opt匯入資料(0)", "frm客戶管理系統_轉檔"},
                                                           {"opt匯入資料(1)", "frm廠商管理系統_轉檔"},
                                                           {"opt匯入資料(3)", "frm紙品基本資料_轉檔"},
                                                           {"opt匯入資料(5)", "frm紙品類別設定_轉檔"},
                                                           {"opt匯入資料(6)", "frm紙品廠牌設定_轉檔"}};
    for (const auto& [option, form] : imports) {
        QString shown;
        ui::click(ui::find<QRadioButton>(w, option));
        // Set anew on each pass, after the option is chosen and before 確定 opens the modal window.
        ui::whenModal([&](QWidget* m) {
            shown = m->objectName();
            m->close();
        });
        ui::click(ui::find<QPushButton>(w, "scmd確定"));
        EXPECT_EQ(shown, form);
        EXPECT_TRUE(w->isVisible());
    }

    // The chart: refused while the defaults are empty, after the question and the backup.
    c().exec("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('9001', '自訂')");
    ui::click(ui::find<QRadioButton>(w, "opt匯入資料(7)"));
    rec.answer(msg::Answer::No);
    ui::click(ui::find<QPushButton>(w, "scmd確定"));
    // The question is the single message: answering No ends the run before the backup is made.
    EXPECT_EQ(rec.count(), 1);
    EXPECT_FALSE(backupMade());
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd確定"));
    EXPECT_EQ(rec.lastText(), "預設的會計科目或科目分類是空的, 無法重設會計科目!");
    EXPECT_EQ(rec.lastTitle(), "匯入會計科目錯誤");
    EXPECT_EQ(count("會計科目資料"), 1);
    // The backup exists although the reset was refused, which shows that it comes before the check
    // of the defaults.
    EXPECT_TRUE(backupMade());

    // The price lists.
    c().exec("INSERT INTO 紙品資料 (紙品代號, 計價單位, 銷貨牌價) VALUES ('P1', '令', 900)");
    c().exec("INSERT INTO 客戶資料 (客戶代號) VALUES ('C1')");
    ui::click(ui::find<QRadioButton>(w, "opt匯入資料(8)"));
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd確定"));
    EXPECT_EQ(rec.lastText(), "資料匯入完畢!");
    EXPECT_EQ(value("客戶牌價明細_令", "客戶代號", "C1", "日期"), TodayRocDate());
    EXPECT_TRUE(w->isVisible());
}

// What is pressed while the price lists are rebuilt (queued as its question is answered) is
// dropped: one question, one backup and rebuild, one message, and the chooser stays open.
TEST_F(ImportWindows, InputQueuedWhileTheChooserRunsIsDropped)
{
    c().exec("INSERT INTO 紙品資料 (紙品代號, 計價單位, 銷貨牌價) VALUES ('P1', '令', 900)");
    c().exec("INSERT INTO 客戶資料 (客戶代號) VALUES ('C1')");
    // `queue` puts one kind of input in line for the chooser; the name appears in the trace when
    // that case fails.
    struct Case {
        const char* name;
        std::function<void(QWidget* w)> queue;
    };
    const Case cases[] = {
        {"確定 again", [](QWidget* w) { ui::queueSystemClick(ui::find<QPushButton>(w, "scmd確定")); }},
        {"確定 again, posted", [](QWidget* w) { ui::queueClick(ui::find<QPushButton>(w, "scmd確定")); }},
        {"離開, posted", [](QWidget* w) { ui::queueClick(ui::find<QPushButton>(w, "scmd離開")); }},
        {"the close box", [](QWidget* w) { ui::queueSystemClose(w); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QDialog* w = open("frm資料匯入");
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ui::settle();
        ui::click(ui::find<QRadioButton>(w, "opt匯入資料(8)"));
        rec.clear();
        bool queued = false;
        // The hook runs as the question comes up, so the input is already waiting when the rebuild
        // starts. The exchange lets it queue just once, even if the question came a second time.
        rec.onMessage = [&](const RecordedMessage& m) {
            if (m.text.startsWith("所有客戶與廠商的牌價") && !std::exchange(queued, true)) k.queue(w);
        };
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QPushButton>(w, "scmd確定"));
        // Input that was wrongly kept gets time to arrive here, before the messages are counted.
        ui::settle(20);
        // The hook refers to locals of this pass and must not outlive them.
        rec.onMessage = {};
        // Two messages are the question and the done message. A second run would add to them, and
        // a queued close that got through would hide the chooser.
        ASSERT_EQ(rec.count(), 2) << rec.texts().join("|").toStdString();
        EXPECT_EQ(rec.lastText(), "資料匯入完畢!");
        EXPECT_TRUE(w->isVisible()) << "the chooser stays open";
        w->close();
        ui::settle();
    }
}

// Clicking the label lbl轉檔 asks for the passcode. A refused passcode leaves the chooser open; an
// accepted one opens the conversion and the chooser is closed afterwards.
TEST_F(ImportWindows, HiddenSpotLeadsThroughThePasscodeToTheConversion)
{
    QDialog* w = open("frm資料匯入");
    auto* spot = ui::find<QLabel>(w, "lbl轉檔");
    // The right button is no click: no passcode is asked.
    int asked = 0;
    // Counts the windows that ask and turns them away without a password.
    const auto refuse = [&](QWidget* m) {
        ++asked;
        static_cast<QDialog*>(m)->reject();
    };
    ui::whenModal(refuse);
    ui::click(spot, Qt::RightButton);
    ui::settle();
    EXPECT_EQ(asked, 0);
    // The handler set before the right click is still waiting if no window came. It is set again
    // just when that click used it up, so the left click finds one either way.
    if (asked) ui::whenModal(refuse);
    ui::click(spot);
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(w->isVisible());

    QString conversion;
    ui::whenModal([&](QWidget* m) {
        ui::find<QLineEdit>(m, "txt密碼")->setText(db::configured().password);
        ui::whenModal([&](QWidget* next) {
            conversion = next->objectName();
            next->close();
        });
        ui::click(ui::find<QPushButton>(m, "cmd確定"));
    });
    ui::click(spot);
    EXPECT_EQ(conversion, "frm資料轉檔");
    EXPECT_FALSE(w->isVisible());

    // The same from the maintenance window, which shows the chooser modally.
    frm系統維護作業 maintenance;
    maintenance.show();
    ui::settle();
    conversion.clear();
    // Three handlers deep, one for each modal window on the way: the chooser, the passcode, then
    // the conversion. Each is set before the click that opens the next window.
    ui::whenModal([&](QWidget* chooser) {
        ui::whenModal([&](QWidget* passcode) {
            ui::find<QLineEdit>(passcode, "txt密碼")->setText(db::configured().password);
            ui::whenModal([&](QWidget* next) {
                conversion = next->objectName();
                next->close();
            });
            ui::click(ui::find<QPushButton>(passcode, "cmd確定"));
        });
        ui::click(ui::find<QLabel>(chooser, "lbl轉檔"));
    });
    ui::click(ui::find<QPushButton>(&maintenance, "scmd資料匯入"));
    EXPECT_EQ(conversion, "frm資料轉檔");
    EXPECT_TRUE(maintenance.isVisible());
}

// Follows one window from cancelled and refused paths to a finished conversion, which replaces the
// stored bank, makes the day's backup and closes the window.
TEST_F(ImportWindows, ConversionRefusesABadPathAndConvertsAfterABackup)
{
    QDialog* w = open("frm資料轉檔");
    EXPECT_LE(w->sizeHint().width(), 1024);
    EXPECT_EQ(text(w, "Panel1"), "執行轉檔前請先確認其他電腦已經退出軟體!");
    EXPECT_EQ(text(w, "Panel3"), "");
    EXPECT_EQ(text(w, "lbl總進度"), "");
    auto* path = ui::find<QLineEdit>(w, "txt舊資料庫路徑");
    ui::click(ui::find<QPushButton>(w, "cmd開啟舊資料庫檔案"));   // cancelled: the box stays empty
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().title, "Microsoft Access 資料庫(*.mdb)");
    EXPECT_EQ(path->text(), "");
    rec.answerFile("/old/舊 資料/Zelvora.mdb");
    ui::click(ui::find<QPushButton>(w, "cmd開啟舊資料庫檔案"));
    EXPECT_EQ(path->text(), "/old/舊 資料/Zelvora.mdb");
    // A path of blanks counts as none, and a semicolon or a closing square bracket is refused as
    // well. The message comes before any question, and the window stays for another try.
    for (const QString& bad : {QString("   "), QString("/old/a;b.mdb"), QString("/old/a]b.mdb")}) {
        rec.clear();
        path->setText(bad);
        ui::click(ui::find<QPushButton>(w, "scmd開始"));
        EXPECT_EQ(rec.texts(), QStringList{"請選擇來源檔路徑!"});
        EXPECT_TRUE(w->isVisible());
    }
    // Checked before the successful run below, which does make a copy.
    EXPECT_FALSE(backupMade());

    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    // Puts an in-memory source in place of the file. The path is typed with a blank on either
    // side, and the comparison inside shows that it arrives trimmed.
    SetConversionSourceOpener([](const QString& p) {
        EXPECT_EQ(p, "/old/Zelvora.mdb");
        auto src = std::make_unique<FakeSource>();
        // The source has this one table alone; for all others FakeSource reports that they do not
        // exist.
        src->tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0002", "舊的"}}};
        return src;
    });
    rec.clear();
    path->setText(" /old/Zelvora.mdb ");
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    // The question and the closing report.
    ASSERT_EQ(rec.count(), 2);
    EXPECT_TRUE(rec.lastText().startsWith("資料轉檔完畢！"));
    EXPECT_TRUE(rec.lastText().contains("銀行資料: 讀取 1 筆, 寫入 1 筆, 拒絕 0 筆"));
    EXPECT_EQ(value("銀行資料", "銀行代號", "0002", "銀行名稱"), "舊的");
    // Bank 0001 is gone and 0002 has taken its place: the older table replaces the stored rows and
    // is not merged with them.
    EXPECT_EQ(count("銀行資料"), 1);
    // The copy's extension depends on the engine under test: .db for SQLite, .dump otherwise.
    const QString copy = TodayRocDate() + (db::configured().engine == db::Engine::SQLite ? ".db" : ".dump");
    EXPECT_TRUE(QFileInfo::exists(QDir(home).filePath(copy))) << "the copy before the conversion is named by the day";
    // The status bar's last panel keeps the percentage the progress frame shows.
    EXPECT_EQ(text(w, "lbl總進度"), "100 %");
    EXPECT_EQ(text(w, "Panel3"), "100 %");
    EXPECT_FALSE(w->isVisible());
}

// The register of signed-in workstations keeps this one's row (the conversion runs alone, and
// emptying it would sign the running session out); the repair resumes after the steps the older
// company record's marker counts, a failed step says so under its own
// title and the run still ends done; a second run of the day leaves one copy, the newer.
TEST_F(ImportWindows, AConversionKeepsItsSignInAndResumesTheRepairAfterTheOlderMarker)
{
    // Signs in the running session itself, so the test can tell whether the conversion leaves this
    // row alone.
    c().exec("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES (?, '0991123', 'AM 08:00:00', '我')", {gSessionId});
    SetConversionSourceOpener([](const QString&) {
        auto src = std::make_unique<FakeSource>();
        // The marker has five characters, so the repair is expected to begin with step 6.
        src->tables["公司基本資料"] = {{"公司名稱", "選項"}, {{"舊公司", "22222"}}};
        src->tables["SYSUSER"] = {{"ID", "IDATE", "ITIME", "USER"}, {{"ws-old", "0991001", "AM 09:00:00", "舊人"}}};
        return src;
    });
    // The lock lets the hook be called from a thread other than the test's.
    std::mutex m;
    std::vector<int> steps;
    SetFixupStepHook([&](int s) {
        {
            std::lock_guard<std::mutex> lock(m);
            steps.push_back(s);
        }
        // The step is noted before it fails, and the throw comes after the lock is released.
        if (s == 7) throw std::runtime_error("磁碟已滿");
    });
    QDialog* w = open("frm資料轉檔");
    ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    // The hook refers to `m` and `steps`, so it is removed here. The second conversion below then
    // runs without the failing step.
    SetFixupStepHook({});
    // The question, the report of step 7 and the done message, in that order.
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.messages().at(1).text, "磁碟已滿");
    EXPECT_EQ(rec.messages().at(1).title, "修正資料7錯誤");
    EXPECT_TRUE(rec.lastText().startsWith("資料轉檔完畢！"));
    EXPECT_EQ(rec.lastTitle(), "訊息");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 6);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM SYSUSER WHERE ID = ?", {gSessionId}).toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM SYSUSER WHERE ID = 'ws-old'").toInt(), 0) << "the older file's sign-ins are not copied";
    // Step 6 added one character to the five read from the older file; the failed step 7 added
    // none.
    EXPECT_EQ(value("公司基本資料", "公司名稱", "舊公司", "選項"), "222222");

    const QStringList copies = QDir(home).entryList(QDir::Files).filter(TodayRocDate());
    const QString copy = QDir(home).filePath(TodayRocDate() + (db::configured().engine == db::Engine::SQLite ? ".db" : ".dump"));
    ASSERT_TRUE(QFileInfo::exists(copy)) << copies.join(", ").toStdString();
    const QDateTime first = QFileInfo(copy).lastModified();
    // The wait exceeds one second so that the new time differs even on a file system that stores
    // whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    QDialog* again = open("frm資料轉檔");
    ui::find<QLineEdit>(again, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(again, "scmd開始"));
    EXPECT_TRUE(rec.lastText().startsWith("資料轉檔完畢！"));
    // The same list of names as before: the second copy took the first one's place and no numbered
    // copy was added.
    EXPECT_EQ(QDir(home).entryList(QDir::Files).filter(TodayRocDate()), copies);
    EXPECT_GT(QFileInfo(copy).lastModified(), first);
}

// A table that cannot be read stops the run: the database as it was, no repair, no done message.
TEST_F(ImportWindows, AConversionStoppedByAReadErrorRunsNoRepairAndSaysNotDone)
{
    // Passes all tables through except the customers, whose reading throws. The columns are still
    // answered, so the failure comes while the rows are being read.
    struct Failing : FakeSource {
        void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) override
        {
            if (table == "客戶資料") throw std::runtime_error("讀取錯誤");
            FakeSource::readRows(table, row);
        }
    };
    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    // Leaves a single company row with a known marker, so the scalar read at the end can mean no
    // other row.
    c().exec("DELETE FROM 公司基本資料");
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 選項) VALUES ('現在公司', '22')");
    SetConversionSourceOpener([](const QString&) {
        auto src = std::make_unique<Failing>();
        src->tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0002", "舊的"}}};
        src->tables["客戶資料"] = {{"客戶代號"}, {{"C1"}}};
        return src;
    });
    // Atomic because the repair's steps may be counted from another thread.
    std::atomic<int> stepsRun{0};
    SetFixupStepHook([&](int) { ++stepsRun; });
    QDialog* w = open("frm資料轉檔");
    ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    SetFixupStepHook({});
    EXPECT_EQ(rec.lastText(), "讀取錯誤");
    EXPECT_EQ(rec.lastTitle(), "資料庫轉檔錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_FALSE(rec.texts().join("|").contains("資料轉檔完畢"));
    EXPECT_EQ(stepsRun.load(), 0);
    // The bank table could be read, yet the old row is still there: the failure of one table
    // undoes the work on the others.
    EXPECT_EQ(value("銀行資料", "銀行代號", "0001", "銀行名稱"), "現在");
    EXPECT_EQ(c().scalar("SELECT 選項 FROM 公司基本資料").toString(), "22");
    EXPECT_FALSE(w->isVisible());
}

// Another workstation still signed in: the conversion says so as the maintenance window's refusals
// do, asks nothing, makes no copy and changes nothing; once it has left, the conversion runs.
TEST_F(ImportWindows, AConversionIsRefusedWhileAnotherWorkstationIsSignedIn)
{
    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    c().exec("INSERT INTO SYSUSER (ID, IDATE, ITIME, \"USER\") VALUES ('ws-other', '0991123', 'AM 08:00:00', '小王')");
    SetConversionSourceOpener([](const QString&) {
        auto src = std::make_unique<FakeSource>();
        src->tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0002", "舊的"}}};
        return src;
    });
    QDialog* w = open("frm資料轉檔");
    ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    // The refusal names the user who is signed in. It is the only message, so the conversion's
    // question was never asked.
    ASSERT_EQ(rec.texts(), QStringList{"尚有其他人使用本系統 (小王), 請其他電腦退出軟體!!"});
    EXPECT_EQ(rec.last().title, "警告");
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(backupMade());
    EXPECT_EQ(value("銀行資料", "銀行代號", "0001", "銀行名稱"), "現在");

    // The same window is used again, which shows that a refusal leaves it ready for another start.
    c().exec("DELETE FROM SYSUSER WHERE ID = 'ws-other'");
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    ASSERT_EQ(rec.count(), 2);
    EXPECT_TRUE(rec.lastText().startsWith("資料轉檔完畢！"));
    EXPECT_EQ(value("銀行資料", "銀行代號", "0002", "銀行名稱"), "舊的");
}

// While the tables are copied the progress frame counts them: the bar from 1 to the number of the
// program's tables at the running number of the one in hand, the percentage that share rounded,
// and the status bar names the table copied, never the backup's or the repair's steps.
TEST_F(ImportWindows, TheConversionsProgressFrameCountsTheTables)
{
    // Slows the reading of a table by 150 ms, so that the progress display has time to show its
    // name.
    struct SlowSource : FakeSource {
        void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            FakeSource::readRows(table, row);
        }
    };
    std::vector<QString> replaced;
    // Only tables whose contents are replaced are picked, since the test relies on the chosen ones
    // being read.
    for (const db::Table* t : db::allTables())
        if (ConversionClassOf(t->qname()) == ConvertedTable::Class::Replaced) replaced.push_back(t->qname());
    // More than three keeps the first, middle and last picks different tables; with four they are
    // at 0, 2 and 3.
    ASSERT_GT(replaced.size(), size_t(3));
    const QStringList slow = {replaced.front(), replaced[replaced.size() / 2], replaced.back()};
    SetConversionSourceOpener([&](const QString&) {
        auto src = std::make_unique<SlowSource>();
        // One column and no rows: the table exists and is read slowly, but brings no data that
        // could be refused.
        for (const QString& t : slow) src->tables[t] = {db::table(t).columnNames().mid(0, 1), {}};
        return src;
    });
    QDialog* w = open("frm資料轉檔");
    auto* bar = ui::find<QProgressBar>(w, "ProgressBar1");
    // What the window shows at the moment the bar moves, kept for checking after the run.
    struct Seen {
        int value, maximum;
        QString percent, panel2;
    };
    std::vector<Seen> seen;
    // The labels are read inside the signal, so the percentage must already be set when the bar's
    // value changes. Updating the bar first would record the previous percentage.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
        seen.push_back({v, bar->maximum(), text(w, "lbl總進度"), text(w, "Panel2")});
    });
    ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    ASSERT_TRUE(rec.lastText().startsWith("資料轉檔完畢！")) << rec.lastText().toStdString();
    // The bar counts all the program's tables, including those that the source lacks.
    const int tables = int(db::allTables().size());
    ASSERT_FALSE(seen.empty());
    QStringList named;
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(s.maximum, tables);
        // With 8 tables the first would give 12.5, shown as 13 %.
        EXPECT_EQ(s.percent, QStringLiteral("%1 %").arg(qRound(100.0 * s.value / tables)));
        // The panel may be empty between tables, but any text in it must be the name of a table.
        EXPECT_TRUE(s.panel2.isEmpty() || db::findTable(s.panel2)) << s.panel2.toStdString();
        if (!s.panel2.isEmpty()) named << s.panel2;
    }
    // The last slow table has to be seen by name, so the display must keep up to the end of the
    // copying.
    EXPECT_TRUE(named.contains(slow.last())) << named.join(", ").toStdString();
    EXPECT_EQ(text(w, "lbl總進度"), "100 %");
}

// Two older rows share the code 0002, so the second is refused. One refusal is enough to undo the
// run: the report still counts 1 row written, but the database keeps bank 0001.
TEST_F(ImportWindows, AConversionWithRefusedRowsChangesNothing)
{
    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    SetConversionSourceOpener([](const QString&) {
        auto src = std::make_unique<FakeSource>();
        src->tables["銀行資料"] = {{"銀行代號", "銀行名稱"}, {{"0002", "舊的"}, {"0002", "重複"}}};
        return src;
    });
    QDialog* w = open("frm資料轉檔");
    ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText("/old/Zelvora.mdb");
    rec.answer(msg::Answer::Yes);
    ui::click(ui::find<QPushButton>(w, "scmd開始"));
    EXPECT_EQ(rec.lastTitle(), "資料庫轉檔錯誤");
    EXPECT_TRUE(rec.lastText().startsWith("有 1 筆資料無法寫入, 資料庫沒有變更。"));
    EXPECT_TRUE(rec.lastText().contains("銀行資料: 讀取 2 筆, 寫入 1 筆, 拒絕 1 筆"));
    EXPECT_EQ(value("銀行資料", "銀行代號", "0001", "銀行名稱"), "現在");
    EXPECT_EQ(count("銀行資料"), 1);
}

// A source that is no older database (an empty file, one of another kind, a folder, none at all)
// is refused with the reason, and the database stays as it was.
TEST_F(ImportWindows, AConversionFromWhatIsNoDatabaseSaysSoAndChangesNothing)
{
    c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在')");
    // Writes a file into the test's folder and returns its path. The file is closed when the
    // lambda ends, so its bytes are on disk before the conversion opens it.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QDir().mkpath(file("folder.mdb"));
    struct Case {
        QString path, message;
    };
    // No opener is set in this test, so the paths are really looked at. Files with the wrong
    // contents get one message; a folder is reported as not found, like a path that does not
    // exist.
    const Case cases[] = {
        {write("empty.mdb", {}), "來源檔不是可以轉換的資料庫: " + file("empty.mdb")},
        {write("text.mdb", QByteArray(5000, 'x')), "來源檔不是可以轉換的資料庫: " + file("text.mdb")},
        {file("folder.mdb"), "找不到來源檔: " + file("folder.mdb")},
        {file("none.mdb"), "找不到來源檔: " + file("none.mdb")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        QDialog* w = open("frm資料轉檔");
        ui::find<QLineEdit>(w, "txt舊資料庫路徑")->setText(k.path);
        rec.clear();
        // The Yes is queued for the question before the run; the reason for the refusal is then
        // the last message.
        rec.answer(msg::Answer::Yes);
        ui::click(ui::find<QPushButton>(w, "scmd開始"));
        EXPECT_EQ(rec.lastText(), k.message);
        EXPECT_EQ(rec.lastTitle(), "資料庫轉檔錯誤");
        EXPECT_EQ(value("銀行資料", "銀行代號", "0001", "銀行名稱"), "現在");
        EXPECT_EQ(count("銀行資料"), 1);
        // The run may have closed the window itself; if not, it is closed before the next case
        // opens its own.
        if (w->isVisible()) w->close();
    }
}

} // namespace

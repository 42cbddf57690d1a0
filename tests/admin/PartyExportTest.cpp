// The customer and vendor text export: CP950 bytes, CR LF, quoting, characters CP950 cannot hold.
#include "AdminFixture.h"
#include "admin/Forms.h"
#include "admin/PartyExport.h"
#include "admin/frm資料匯出.h"
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace admintest;
using test::InsertRow;
using V = std::vector<std::pair<const char*, QVariant>>;

namespace {

class PartyExport : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // 𠀋 (U+2000B) has no CP950 code; 許 ends in the byte 0x5C.
        InsertRow(c(), "廠商資料", V{{"廠商代號", "V01"}, {"廠商簡稱", " 永豐紙業 "}, {"廠商全銜", "𠀋記, 有限"}, {"聯絡人", "許先生"},
                                    {"發票稅率", 0.05}, {"備註", " 說 \"好\" "}});
    }
    // The expected line: every column of the table in its order, the given values in place, the others empty.
    QByteArray expectedVendorLine(const std::map<QString, QByteArray>& values)
    {
        QList<QByteArray> cells;
        for (const QString& col : c().columnsOf("廠商資料")) cells << (values.count(col) ? values.at(col) : QByteArray());
        return cells.join(',') + "\r\n";
    }
    QTemporaryDir dir;
};

TEST_F(PartyExport, TheFileHoldsEveryColumnInCp950ByteForByte)
{
    const QString path = dir.filePath("廠商.TXT");
    writeAll(path, "an older export");
    const PartyExportResult r = ExportPartyTable(c(), PartyTable::Vendors, path);
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(r.unencodable, QStringList{"V01 廠商全銜: 𠀋"});
    const QByteArray want = expectedVendorLine({
        {"廠商代號", "V01"},
        {"廠商簡稱", QByteArray::fromHex("a5c3c2d7afc8b77e")},
        {"廠商全銜", "\"?" + QByteArray::fromHex("b04f") + ", " + QByteArray::fromHex("a6b3adad") + "\""},
        {"聯絡人", QByteArray::fromHex("b35ca5fda5cd")},
        {"發票稅率", "0.05"},
        {"備註", "\"" + QByteArray::fromHex("bba1") + " \"\"" + QByteArray::fromHex("a66e") + "\"\"\""},
    });
    EXPECT_EQ(readAll(path).toHex(' ').toStdString(), want.toHex(' ').toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"廠商.TXT"}) << "no work file is left";

    // An empty table gives an empty file.
    const QString customers = dir.filePath("客戶.TXT");
    EXPECT_EQ(ExportPartyTable(c(), PartyTable::Customers, customers).rows, 0);
    EXPECT_EQ(readAll(customers), QByteArray());

    // A target that cannot be written fails and leaves no file.
    EXPECT_ANY_THROW(ExportPartyTable(c(), PartyTable::Vendors, dir.filePath("missing/x.txt")));
}

// A link planted at the export's name (pointing at a file of the user's own) is replaced by the
// export, which writes nothing through it, as a backup is written; a file others could read stays
// only as readable as a new file of the user's.
TEST_F(PartyExport, ALinkPlantedAtTheExportsNameIsReplacedNotWrittenThrough)
{
    const QString victim = dir.filePath("profile"), path = dir.filePath("廠商.TXT");
    writeAll(victim, "the user's own file");
    ASSERT_TRUE(QFile::link(victim, path));
    ExportPartyTable(c(), PartyTable::Vendors, path);
    EXPECT_EQ(readAll(victim), "the user's own file");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(readAll(path).startsWith("V01,"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"profile", "廠商.TXT"})) << "no work file is left";
}

TEST_F(PartyExport, TheUserExportsTheChosenTable)
{
    frm資料匯出 w;
    w.show();
    ui::settle();
    EXPECT_TRUE(ui::find<QRadioButton>(&w, "opt匯出資料(0)")->isChecked());

    // Cancelling the file dialog writes nothing and says nothing more.
    ui::click(ui::find<QPushButton>(&w, "scmd確定"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().kind, RecordedMessage::Kind::File);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});

    rec.clear();
    ui::click(ui::find<QRadioButton>(&w, "opt匯出資料(1)"));
    const QString path = dir.filePath("out.txt");
    rec.answerFile(path);
    ui::click(ui::find<QPushButton>(&w, "scmd確定"));
    ASSERT_EQ(rec.count(), 3);
    EXPECT_EQ(rec.all().at(0).text, "匯出「廠商資料」至");
    EXPECT_EQ(rec.all().at(1).text, "資料匯出至檔案完畢!");
    EXPECT_EQ(rec.all().at(2).title, "警告");
    EXPECT_TRUE(rec.all().at(2).text.contains("V01 廠商全銜: 𠀋"));
    EXPECT_TRUE(readAll(path).startsWith("V01," + QByteArray::fromHex("a5c3c2d7afc8b77e") + ","));
    EXPECT_TRUE(ui::find<QPushButton>(&w, "scmd確定")->isEnabled());
    ui::click(ui::find<QPushButton>(&w, "scmd離開"));
    EXPECT_FALSE(w.isVisible());
}

// A file that cannot be made (its folder missing) is reported under the export's error title,
// naming the file; nothing is left behind and the window stays usable for the next export.
TEST_F(PartyExport, AFileThatCannotBeMadeIsReportedAndTheWindowStaysUsable)
{
    frm資料匯出 w;
    w.show();
    ui::settle();
    const QString missing = dir.filePath("沒有這個資料夾/客戶.TXT");
    rec.answerFile(missing);
    ui::click(ui::find<QPushButton>(&w, "scmd確定"));
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.last().title, "匯出資料錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(rec.last().text, "無法寫入檔案 " + QDir::toNativeSeparators(missing) + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ui::find<QPushButton>(&w, "scmd確定")->isEnabled());
    EXPECT_TRUE(ui::find<QPushButton>(&w, "scmd離開")->isEnabled());
    rec.clear();
    rec.answerFile(dir.filePath("客戶.TXT"));
    ui::click(ui::find<QPushButton>(&w, "scmd確定"));
    EXPECT_EQ(rec.texts(), QStringList{"資料匯出至檔案完畢!"});
    EXPECT_EQ(rec.last().title, "訊息");
    EXPECT_EQ(rec.last().icon, msg::Icon::Information);
    EXPECT_TRUE(QFile::exists(dir.filePath("客戶.TXT")));
}

// What is pressed while the file is written (確定 again, 離開, the close box) is dropped: one file,
// one message, and the window stays open.
TEST_F(PartyExport, InputQueuedWhileTheFileIsWrittenIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(QWidget* w)> queue;
    };
    auto button = [](QWidget* w, const char* name) { return ui::find<QPushButton>(w, QString::fromUtf8(name)); };
    const Case cases[] = {
        {"確定 again", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd確定")); }},
        {"離開", [&](QWidget* w) { ui::queueSystemClick(button(w, "scmd離開")); }},
        {"the close box", [](QWidget* w) { ui::queueSystemClose(w); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        frm資料匯出 w;
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ui::settle();
        rec.clear();
        rec.answerFile(dir.filePath("客戶.TXT"));
        k.queue(&w);
        ui::click(button(&w, "scmd確定"));
        ui::settle(20);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        ASSERT_EQ(rec.count(), 2);
        EXPECT_EQ(rec.all().at(0).text, "匯出「客戶資料」至");
        EXPECT_EQ(rec.all().at(1).text, "資料匯出至檔案完畢!");
    }
}

// The window binds no key of its own: Enter on a focused button presses it, as a click does.
TEST_F(PartyExport, EnterOnAFocusedButtonPressesIt)
{
    frm資料匯出 w;
    w.show();
    ui::settle();
    const QString path = dir.filePath("客戶.TXT");
    rec.answerFile(path);
    auto* start = ui::find<QPushButton>(&w, "scmd確定");
    ui::focus(start);
    ui::key(start, Qt::Key_Return);
    ui::settle();
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.all().at(0).text, "匯出「客戶資料」至");
    EXPECT_EQ(rec.all().at(1).text, "資料匯出至檔案完畢!");
    EXPECT_TRUE(QFile::exists(path));

    auto* leave = ui::find<QPushButton>(&w, "scmd離開");
    ui::focus(leave);
    ui::key(leave, Qt::Key_Return);
    ui::settle();
    EXPECT_FALSE(w.isVisible());
}

} // namespace

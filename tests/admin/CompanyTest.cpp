// The company master record window and its logo.
#include "common/WideScreen.h"
#include "AdminFixture.h"
#include "DocumentTemplates.h"
#include "HourglassReads.h"
#include "admin/Company.h"
#include "admin/frm公司基本資料.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using namespace admintest;

namespace {

class CompanyRecordWindow : public AdminTest {
protected:
    // A picture file of the given size and format; returns its path.
    QString picture(const QString& name, QSize size, const char* format)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int x = 0; x < size.width(); x += 7) p.fillRect(x, 0, 3, size.height(), QColor(x % 256, 80, 160));
        p.end();
        const QString path = QDir(home).filePath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QVariant storedImage() { return c().scalar("SELECT IMAGE FROM 公司基本資料"); }
    static QLineEdit* edit(QWidget* w, const QString& name) { return ui::find<QLineEdit>(w, name); }
    void chooseLogo(QWidget* w, const QString& path)
    {
        rec.answerFile(path);
        ui::click(ui::find<QPushButton>(w, "cmdLoadPhoto"));
    }
};

TEST_F(CompanyRecordWindow, ASaveKeyPressedWhileTheRecordLoadsIsDropped)
{
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 電話) VALUES (?, ?)", {QString("舊名"), QString("02-1234")});
    frm公司基本資料 w;
    ui::queueKey(edit(&w, "txt公司名稱"), Qt::Key_F8);
    w.show();
    ui::settle();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(edit(&w, "txt公司名稱")->text(), "舊名");
    EXPECT_EQ(c().scalar("SELECT 公司名稱 FROM 公司基本資料").toString(), "舊名");
    EXPECT_EQ(c().scalar("SELECT 電話 FROM 公司基本資料").toString(), "02-1234");
    // Centred at the size it shows with.
    const QRect screen = screen::WorkArea();
    EXPECT_NEAR(w.frameGeometry().left(), screen.left() + (screen.width() - w.frameGeometry().width()) / 2,
                w.frameGeometry().width() - w.width() + 1);
}

TEST_F(CompanyRecordWindow, TextFieldsRoundTripAndForeignColumnsStay)
{
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 稅籍號碼, 結轉成本, 選項, 啟用日期) VALUES (?, ?, ?, ?, ?)",
             {QString("舊名"), QString("T-123"), 1, QString("V7"), QString("1130101")});
    frm公司基本資料 w;
    w.show();
    ui::settle();
    EXPECT_EQ(edit(&w, "txt公司名稱")->text(), "舊名");
    EXPECT_TRUE(edit(&w, "txt公司名稱")->hasFocus());
    EXPECT_TRUE(edit(&w, "txt啟用日期")->isHidden());

    retypeText(edit(&w, "txt公司名稱"), "  永豐紙業股份有限公司 ");
    retypeText(edit(&w, "txt請款名稱"), "別的名稱");
    ui::focus(edit(&w, "txt公司名稱"));
    ui::key(edit(&w, "txt公司名稱"), Qt::Key_Return);   // copies the name into the billing name
    EXPECT_EQ(edit(&w, "txt請款名稱")->text(), "  永豐紙業股份有限公司 ");
    EXPECT_TRUE(edit(&w, "txt請款名稱")->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    retypeText(edit(&w, "txt公司地址"), "台北市中正區一路1號");
    retypeText(edit(&w, "txt電話"), "02-2345-6789");
    retypeText(edit(&w, "txt傳真"), "02-2345-6790 ");
    retypeText(edit(&w, "txt統一編號"), "12345678");
    ui::focus(edit(&w, "txt系統設定"));
    EXPECT_EQ(edit(&w, "txt系統設定")->text(), kSoftwareCreditLine);
    EXPECT_TRUE(edit(&w, "txt系統設定")->isReadOnly());
    ui::key(edit(&w, "txt統一編號"), Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    EXPECT_EQ(rec.lastTitle(), "資料儲存");

    const db::Rows rows = c().query("SELECT * FROM 公司基本資料");
    ASSERT_EQ(rows.size(), 1);
    const db::Row& r = rows[0];
    EXPECT_EQ(r.text("公司名稱"), "永豐紙業股份有限公司");
    EXPECT_EQ(r.text("請款名稱"), "永豐紙業股份有限公司");
    EXPECT_EQ(r.text("公司地址"), "台北市中正區一路1號");
    EXPECT_EQ(r.text("電話"), "02-2345-6789");
    EXPECT_EQ(r.text("傳真"), "02-2345-6790");
    EXPECT_EQ(r.text("統一編號"), "12345678");
    EXPECT_EQ(r.text("系統設定"), kSoftwareCreditLine);
    EXPECT_EQ(r.text("啟用日期"), "1130101");
    EXPECT_EQ(r.text("稅籍號碼"), "T-123");
    EXPECT_EQ(r.integer("結轉成本"), 1);
    EXPECT_EQ(r.text("選項"), "V7");
    EXPECT_TRUE(r.isNull("IMAGE"));
}

// The save's hourglass is drawn before it writes, as every save's is.
TEST_F(CompanyRecordWindow, TheSaveDrawsItsHourglassBeforeItWrites)
{
    frm公司基本資料 w;
    w.show();
    ui::settle();
    retypeText(edit(&w, "txt公司名稱"), "永豐紙業");
    PendingEventsBeforeWrites writes(c());
    ui::key(edit(&w, "txt公司名稱"), Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    EXPECT_GT(writes.writes, 0);
    EXPECT_EQ(writes.early, 0);
}

// Stored texts longer than their boxes are shown and saved back whole.
TEST_F(CompanyRecordWindow, StoredTextsLongerThanTheirBoxesAreSavedBackWhole)
{
    const QString address(104, QLatin1Char('a')), phone = QString("02-2345-6789 轉 1234567");
    ASSERT_GT(phone.size(), 20);
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 公司地址, 電話) VALUES (?, ?, ?)", {QString("甲"), address, phone});
    frm公司基本資料 w;
    w.show();
    ui::settle();
    EXPECT_EQ(edit(&w, "txt公司地址")->text(), address);
    EXPECT_EQ(edit(&w, "txt電話")->text(), phone);
    ui::key(edit(&w, "txt公司名稱"), Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), "資料儲存完畢!");
    const db::Rows rows = c().query("SELECT 公司地址, 電話 FROM 公司基本資料");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), address);
    EXPECT_EQ(rows[0].text(1), phone);
}

TEST_F(CompanyRecordWindow, TextIsKeptToItsLengthInCharacters)
{
    frm公司基本資料 w;
    w.show();
    ui::settle();
    typeText(edit(&w, "txt統一編號"), "一二三四五六七八九十一二三四五六");   // 16 characters in a box of 15
    EXPECT_EQ(edit(&w, "txt統一編號")->text(), "一二三四五六七八九十一二三四五");
}

TEST_F(CompanyRecordWindow, LogosRoundTripInEachFormat)
{
    struct Case { const char* name; QSize size; const char* format; };
    const Case cases[] = {{"logo.jpg", {64, 40}, "JPG"}, {"logo.png", {300, 74}, "PNG"}, {"logo.bmp", {120, 90}, "BMP"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = picture(k.name, k.size, k.format);
        const QByteArray bytes = bytesOf(path);
        {
            frm公司基本資料 w;
            w.show();
            ui::settle();
            chooseLogo(&w, path);
            EXPECT_TRUE(w.hasLogo());
            EXPECT_TRUE(ui::find<QLabel>(&w, "imgView2")->isVisible());
            EXPECT_EQ(bytesOf(w.logoFile()), bytes) << "the work file holds the chosen picture";
            ui::click(toolButton(&w, "save"));
        }
        EXPECT_EQ(storedImage().toByteArray(), bytes);

        // Read back in a new window: the same bytes are the logo again and survive a save.
        QFile::remove(QDir(home).filePath("0X2341KLZX.tmp"));
        frm公司基本資料 w;
        w.show();
        ui::settle();
        EXPECT_TRUE(w.hasLogo());
        EXPECT_EQ(w.logoFile(), QDir(home).filePath("0X2341KLZX.tmp"));
        EXPECT_EQ(bytesOf(w.logoFile()), bytes);
        EXPECT_TRUE(ui::find<QLabel>(&w, "imgView2")->isVisible());
        ui::click(toolButton(&w, "save"));
        EXPECT_EQ(storedImage().toByteArray(), bytes);
    }
    EXPECT_GT(bytesOf(QDir(home).filePath("logo.bmp")).size(), 25000) << "a logo of several chunks";
}

TEST_F(CompanyRecordWindow, ThumbnailKeepsProportionsInTheLogoArea)
{
    struct Case { QSize size; QRect expected; };
    // The logo area is 192 × 148 pixels.
    const Case cases[] = {
        {{100, 50}, {46, 49, 100, 50}},    // smaller: natural size, centred
        {{384, 74}, {0, 55, 192, 37}},     // wider, less high: full width, centred vertically
        {{400, 600}, {46, 0, 99, 148}},    // larger in both: the smaller ratio
    };
    frm公司基本資料 w;
    w.show();
    ui::settle();
    for (const Case& k : cases) {
        chooseLogo(&w, picture("t.png", k.size, "PNG"));
        EXPECT_EQ(ui::find<QLabel>(&w, "imgView2")->geometry(), k.expected) << k.size.width() << "x" << k.size.height();
    }
}

TEST_F(CompanyRecordWindow, UnreadablePictureIsRefusedAndTheStoredLogoKept)
{
    const QByteArray logo = bytesOf(picture("logo.png", {50, 50}, "PNG"));
    c().exec("INSERT INTO 公司基本資料 (公司名稱, IMAGE) VALUES (?, ?)", {QString("甲"), logo});
    // A Windows metafile header: not a picture this system can draw.
    const QString wmf = QDir(home).filePath("logo.wmf");
    {
        QFile f(wmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("d7cdc69a0000000000000010a00500000000000000"));
    }
    frm公司基本資料 w;
    w.show();
    ui::settle();
    chooseLogo(&w, wmf);
    EXPECT_EQ(rec.lastTitle(), "無法載入圖檔");
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_TRUE(w.hasLogo());
    EXPECT_TRUE(ui::find<QLabel>(&w, "imgView2")->isVisible());
    EXPECT_EQ(bytesOf(w.logoFile()), logo);
    ui::click(toolButton(&w, "save"));
    EXPECT_EQ(storedImage().toByteArray(), logo);

    // After 清除內容 a refused picture brings no stale logo back.
    ui::click(ui::find<QPushButton>(&w, "cmdClear"));
    chooseLogo(&w, wmf);
    EXPECT_FALSE(w.hasLogo());
    ui::click(toolButton(&w, "save"));
    EXPECT_TRUE(storedImage().isNull());
}

TEST_F(CompanyRecordWindow, StoredPictureInAnUnknownFormatIsKept)
{
    const QByteArray wmf = QByteArray::fromHex("d7cdc69a0000000000000010a00500000000000000");
    c().exec("INSERT INTO 公司基本資料 (公司名稱, IMAGE) VALUES (?, ?)", {QString("甲"), wmf});
    frm公司基本資料 w;
    w.show();
    ui::settle();
    EXPECT_TRUE(rec.empty());
    EXPECT_TRUE(w.hasLogo());
    EXPECT_FALSE(ui::find<QLabel>(&w, "imgView2")->isVisible());
    // Viewing it reports the picture and closes the viewer; the program goes on.
    ui::click(ui::find<QPushButton>(&w, "cmdDetail"));
    ui::settle();
    EXPECT_EQ(rec.lastTitle(), "錯誤代碼:481");
    ui::click(toolButton(&w, "save"));
    EXPECT_EQ(storedImage().toByteArray(), wmf);
}

TEST_F(CompanyRecordWindow, ClearingTheLogoStoresNullAndNoRowAddsOne)
{
    frm公司基本資料 w;
    w.show();
    ui::settle();
    EXPECT_FALSE(w.hasLogo());
    EXPECT_TRUE(edit(&w, "txt公司名稱")->text().isEmpty());
    ui::click(ui::find<QPushButton>(&w, "cmdDetail"));   // nothing to view
    EXPECT_TRUE(rec.empty());
    chooseLogo(&w, picture("a.png", {20, 20}, "PNG"));
    ui::click(ui::find<QPushButton>(&w, "cmdClear"));
    EXPECT_FALSE(ui::find<QLabel>(&w, "imgView2")->isVisible());
    EXPECT_TRUE(QFile::exists(w.logoFile())) << "the work file stays";
    ui::click(toolButton(&w, "save"));
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 公司基本資料").toInt(), 1);
    EXPECT_TRUE(storedImage().isNull());

    // Cancelling the file dialog changes nothing and says nothing.
    rec.clear();
    ui::click(ui::find<QPushButton>(&w, "cmdLoadPhoto"));
    EXPECT_EQ(rec.messages().size(), 0u);
    EXPECT_FALSE(w.hasLogo());
}

TEST_F(CompanyRecordWindow, SaveErrorLeavesTheRowAndTheInput)
{
    c().exec("INSERT INTO 公司基本資料 (公司名稱) VALUES ('甲')");
    failOn("公司基本資料", "UPDATE");
    frm公司基本資料 w;
    w.show();
    ui::settle();
    retypeText(edit(&w, "txt公司名稱"), "乙");
    ui::click(toolButton(&w, "save"));
    EXPECT_EQ(rec.lastTitle(), "儲存錯誤");
    EXPECT_EQ(edit(&w, "txt公司名稱")->text(), "乙");
    EXPECT_EQ(c().scalar("SELECT 公司名稱 FROM 公司基本資料").toString(), "甲");
}

// Every box retyped and a logo chosen, then 離開, Esc or the close box: nothing asked, nothing stored.
TEST_F(CompanyRecordWindow, LeavingAnEditedRecordStoresNothing)
{
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 電話) VALUES (?, ?)", {QString("舊名"), QString("02-1234")});
    const QString logo = picture("logo.png", QSize(40, 20), "PNG");
    for (const char* how : {"exit", "Esc", "close"}) {
        SCOPED_TRACE(how);
        const QString dump = test::DumpDatabase(c());
        auto* w = new frm公司基本資料;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        ui::settle();
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) retypeText(e, "7");
        chooseLogo(w, logo);
        rec.clear();
        if (QString(how) == "exit") ui::click(toolButton(w, "exit"));
        else if (QString(how) == "Esc") ui::key(edit(w, "txt公司名稱"), Qt::Key_Escape);
        else w->close();
        ui::settle();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
        EXPECT_EQ(test::DumpDatabase(c()), dump);
        delete w;
    }
}

// Company data that could not be read is not saved over: the save key stays off, and F8 writes
// nothing either.
TEST_F(CompanyRecordWindow, ARecordThatFailedToLoadIsNotSavedOver)
{
    c().exec("INSERT INTO 公司基本資料 (公司名稱, 電話) VALUES ('甲', '02-1234')");
    c().execScript("ALTER TABLE 公司基本資料 RENAME TO 公司基本資料_away");
    frm公司基本資料 w;
    w.show();
    ui::settle();
    c().execScript("ALTER TABLE 公司基本資料_away RENAME TO 公司基本資料");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "取得公司基本資料錯誤");
    EXPECT_FALSE(toolButton(&w, "save")->isEnabled());
    retypeText(edit(&w, "txt電話"), "09");
    rec.clear();
    ui::key(edit(&w, "txt電話"), Qt::Key_F8);
    ui::click(toolButton(&w, "save"));
    EXPECT_TRUE(rec.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(c().scalar("SELECT 公司名稱 FROM 公司基本資料").toString(), "甲");
    EXPECT_EQ(c().scalar("SELECT 電話 FROM 公司基本資料").toString(), "02-1234");
}

// A table holding several company rows: a save writes its fields into every row, so that each
// reader of "the first row" finds what was saved. The server engine has no stable first row: an
// updated row is written anew after the others, so a save into the first row alone would have the
// next read take a row the save left as it was. The columns other windows keep stay per row.
TEST_F(CompanyRecordWindow, ASaveReachesTheRowEveryReaderTakesOfSeveral)
{
    db::Connection& c = this->c();
    c.exec("DELETE FROM 公司基本資料");
    c.exec("INSERT INTO 公司基本資料 (公司名稱, 稅籍號碼, 結轉成本) VALUES ('甲', 'T1', 1), ('乙', 'T2', 0)");
    for (const char* name : {"新名", "再名"}) {
        SCOPED_TRACE(name);
        CompanyRecord rec = ReadCompany(c).value();
        rec.公司名稱 = QString::fromUtf8(name);
        WriteCompany(c, rec);
        EXPECT_EQ(ReadCompany(c).value().公司名稱, QString::fromUtf8(name));
        EXPECT_EQ(c.scalar("SELECT 公司名稱 FROM 公司基本資料 LIMIT 1").toString(), QString::fromUtf8(name));
    }
    EXPECT_EQ(test::RowTexts(c.query("SELECT 稅籍號碼, 結轉成本 FROM 公司基本資料 ORDER BY 稅籍號碼")), (QStringList{"T1|1", "T2|0"}));
}

} // namespace

// The real message boxes, as the user sees them.
#include "Ui.h"
#include "common/MessageConvention.h"
#include "common/PhraseWrap.h"
#include "common/WaitCursor.h"
#include <QFile>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The width of the box that shows `text` under `title`.
int boxWidth(const QString& text, const QString& title)
{
    int width = 0;
    ui::whenModal([&](QWidget* box) {
        width = box->frameGeometry().width();
        static_cast<QMessageBox*>(box)->accept();
    });
    msg::error(text, title);
    return width;
}

TEST(MessageBox, IsWideEnoughForItsWholeTitle)
{
    // A window manager's title bar also holds the window's icon and three buttons (about 110 px).
    for (const char* title : {"儲存錯誤", "錯誤", "取得所有人員代號錯誤", "依條件搜尋陣列錯誤"}) {
        const QString t = QString::fromUtf8(title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(t) + 110;
        EXPECT_GE(boxWidth(QStringLiteral("!"), t), needed) << title;
    }
}

} // namespace

namespace {

TEST(MessageBox, LongTextsBreakBetweenPhrasesOnly)
{
    const QFontMetrics fm(QApplication::font());
    const int limit = fm.horizontalAdvance(QStringLiteral("紙紙紙紙紙紙紙紙紙紙"));   // ten characters
    struct Case {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"短訊息", "短訊息"},
        {"資料庫連線失敗，請確認伺服器已啟動，再重新登入。", "資料庫連線失敗，\n請確認伺服器已啟動，\n再重新登入。"},
        {"品名 ABCDEFGHIJKLMNOPQRSTUVWXYZ 不存在!", "品名 \nABCDEFGHIJKLMNOPQRSTUVWXYZ \n不存在!"},   // a word stays whole
        {"一句沒有標點而比一行更長的訊息", "一句沒有標點而比一行更長的訊息"},   // never cut inside
        {"第一行\n第二行", "第一行\n第二行"},
    };
    for (const Case& c : cases) {
        const QString wrapped = msg::WrapAtPhrases(QString::fromUtf8(c.text), fm, limit);
        EXPECT_EQ(wrapped, QString::fromUtf8(c.wrapped).replace(QStringLiteral(" \n"), QStringLiteral("\n"))) << c.text;
        EXPECT_EQ(QString(wrapped).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString::fromUtf8(c.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')))
            << "nothing lost";
    }
}

TEST(MessageBox, ShowsTheLinesAsBrokenWithoutBreakingThemAgain)
{
    const QString text = QStringLiteral("資料庫錯誤：無法連線到伺服器，請確認設定檔中的主機名稱與連接埠是否正確，或洽詢系統管理員協助處理。");
    QString shown;
    bool wraps = true;
    ui::whenModal([&](QWidget* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown = label->text();
        wraps = label->wordWrap();
        // Every line fits the label: nothing is cut or broken again.
        for (const QString& line : shown.split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << line.toStdString();
        static_cast<QMessageBox*>(box)->accept();
    });
    msg::error(text);
    EXPECT_FALSE(wraps);
    EXPECT_GT(shown.count(QLatin1Char('\n')), 0);
    for (const QString& line : shown.split(QLatin1Char('\n')).mid(0, shown.count(QLatin1Char('\n'))))
        EXPECT_TRUE(QStringLiteral("，：。").contains(line.back())) << "a line ends inside a phrase: " << line.toStdString();
}

} // namespace

namespace {

// What a key or the close box answers in the real box: Enter the default button, Esc and the
// close box the cautious answer (No, Cancel), the one button of a notice.
TEST(MessageBox, KeysAnswerAsTheButtonsSay)
{
    struct Case {
        const char* what;
        msg::Buttons buttons;
        msg::Answer defaultAnswer;
        int key;   // 0: the close box
        msg::Answer expected;
        QStringList captions;
    } cases[] = {
        {"Enter on a question", msg::Buttons::YesNo, msg::Answer::Yes, Qt::Key_Return, msg::Answer::Yes, {"是", "否"}},
        {"Enter on a question that defaults to No", msg::Buttons::YesNo, msg::Answer::No, Qt::Key_Return, msg::Answer::No, {"是", "否"}},
        {"Esc on a question", msg::Buttons::YesNo, msg::Answer::Yes, Qt::Key_Escape, msg::Answer::No, {"是", "否"}},
        {"the close box of a question", msg::Buttons::YesNo, msg::Answer::Yes, 0, msg::Answer::No, {"是", "否"}},
        {"Esc on OK and cancel", msg::Buttons::OkCancel, msg::Answer::Ok, Qt::Key_Escape, msg::Answer::Cancel, {"確定", "取消"}},
        {"Esc on yes, no and cancel", msg::Buttons::YesNoCancel, msg::Answer::Yes, Qt::Key_Escape, msg::Answer::Cancel, {"是", "否", "取消"}},
        {"Esc on a notice", msg::Buttons::Ok, msg::Answer::Ok, Qt::Key_Escape, msg::Answer::Ok, {"確定"}},
        {"Enter on a notice", msg::Buttons::Ok, msg::Answer::Ok, Qt::Key_Return, msg::Answer::Ok, {"確定"}},
    };
    for (const Case& c : cases) {
        QStringList captions;
        // The box keeps the arrow pointer up while it is open, which ui::whenModal waits out.
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(5, answer);
                return;
            }
            for (QAbstractButton* b : box->buttons()) captions << b->text();
            if (c.key) QTest::keyClick(box, Qt::Key(c.key));
            else box->close();
        };
        QTimer::singleShot(0, answer);
        const msg::Answer got = msg::show(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), msg::Icon::Question, c.buttons,
                                          c.defaultAnswer);
        EXPECT_EQ(int(got), int(c.expected)) << c.what;
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected) << c.what;
    }
}

} // namespace

namespace {

// The real save dialog takes the name of a file that exists without a question of its own: the
// exports replace it, and the backup asks its own question.
TEST(FileDialog, ASaveDialogTakesAnExistingFileWithoutAsking)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("客戶.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an older export");
    f.close();
    bool asked = false;
    ui::whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        bool accepting = true;
        // A question shown while the name is taken is answered No, as a cautious user would.
        QTimer::singleShot(300, d, [&] {
            if (!accepting) return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                box->done(QMessageBox::No);
            }
        });
        d->selectFile(path);
        static_cast<QDialog*>(d)->accept();
        accepting = false;
        if (d->isVisible()) d->reject();
    });
    msg::FileDialogRequest req;
    req.title = QStringLiteral("匯出「客戶資料」至");
    req.filter = QStringLiteral("Export Files 匯出檔案(*.txt)");
    req.folder = dir.path();
    req.proposedName = QStringLiteral("客戶.txt");
    EXPECT_EQ(msg::saveFile(req, nullptr), path);
    EXPECT_FALSE(asked);
}

// The name proposed comes back as proposed, its extension's case too: the filter's own pattern
// (*.txt) does not rename 客戶.TXT to another file.
TEST(FileDialog, TheProposedNameKeepsItsExtensionAsWritten)
{
    QTemporaryDir dir;
    QString shown;
    ui::whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shown = name->text();
        static_cast<QDialog*>(d)->accept();
        if (d->isVisible()) d->reject();
    });
    msg::FileDialogRequest req;
    req.title = QStringLiteral("匯出「客戶資料」至");
    req.filter = QStringLiteral("Export Files 匯出檔案(*.txt)");
    req.folder = dir.path();
    req.proposedName = QStringLiteral("客戶.TXT");
    EXPECT_EQ(msg::saveFile(req, nullptr), dir.filePath(QStringLiteral("客戶.TXT")));
    EXPECT_EQ(shown, QStringLiteral("客戶.TXT"));
}

} // namespace

namespace {

// A question, an input box or a file dialog shown while the program works shows the normal
// pointer while the user answers, and the hourglass again after it.
TEST(MessageBox, TheUserAnswersUnderTheNormalPointer)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        std::function<void()> ask;
    } cases[] = {
        {"question", [] { msg::ask(QStringLiteral("確定更新此筆資料?"), msg::kQuestion); }},
        {"input", [] {
             QString typed;
             msg::input(QStringLiteral("請輸入密碼"), msg::kQuestion, {}, typed);
         }},
        {"file", [&dir] {
             msg::FileDialogRequest req;
             req.title = QStringLiteral("開啟");
             req.folder = dir.path();
             msg::openFile(req);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        int shape = -1;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            poll.stop();
            shape = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -2;
            if (auto* box = qobject_cast<QMessageBox*>(m)) box->done(QMessageBox::No);
            else static_cast<QDialog*>(m)->reject();
        });
        poll.start();
        {
            BusyPointer busy;
            k.ask();
            ASSERT_TRUE(QApplication::overrideCursor());
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(shape, int(Qt::ArrowCursor));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace

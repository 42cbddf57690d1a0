/*
 * Prepares a database and a program folder for each admin test, writes its rows directly in SQL
 * and imitates a user at the keyboard. SetUp builds on the database fixture, so the base runs
 * first there and last in TearDown. Values travel as bound parameters, while table and column
 * names are pasted into the statements and must therefore be plain identifiers chosen by the test.
 */
#include "AdminFixture.h"
#include "admin/Permissions.h"
#include "common/core/globals.h"
#include "master/frm人員輔助視窗.h"
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QStyleOptionButton>
#include <QTimer>

namespace admintest {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE returns from this helper only; the calling test records the failure and runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}


void AdminTest::SetUp()
{
    DbTest::SetUp();
    registerStaffLookupForm();
    // Counts across all tests of the process, giving home1, home2 and so on, so no test finds
    // files left by an earlier one.
    static int n = 0;
    home = QDir(test::tempFolder()).filePath(QStringLiteral("home%1").arg(++n));
    QDir().mkpath(home);
    qputenv("ZELVORA_HOME", home.toUtf8());
}

void AdminTest::TearDown()
{
    // Windows close while the database and ZELVORA_HOME are still there for their close handling.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    qunsetenv("ZELVORA_HOME");
    DbTest::TearDown();
}

void AdminTest::addStaff(const QString& code, const QString& name, const QString& left, const QString& dept)
{
    // A null date, the default, is stored as NULL; an empty but non-null string stays a text.
    c().exec(QStringLiteral("INSERT INTO 人員資料 (人員代號, 姓名, 離職日期, 部門) VALUES (?, ?, ?, ?)"),
             {code, name, left.isNull() ? QVariant() : QVariant(left), dept});
}

void AdminTest::addUser(const QString& code, const QString& name, const QString& admin,
                        const std::map<QString, QString>& rights, const std::map<QString, QString>& flags,
                        const std::map<QString, QString>& features, const QString& passwordHash)
{
    QStringList cols{"管理者", "代號", "姓名", "密碼"};
    db::Params p{admin, code, name, passwordHash};
    QStringList dcols{"代號"};
    db::Params dp{code};
    // Columns and values must grow in step, since they are matched by position. The right goes to
    // the main row, the flag and features to the detail row; a map key that names no module is
    // ignored.
    for (const ModuleInfo& m : permissionModules()) {
        cols << m.rightColumn();
        p.emplace_back(rights.count(m.key) ? rights.at(m.key) : QStringLiteral("0"));
        dcols << m.key << m.featureColumn();
        dp.emplace_back(flags.count(m.key) ? flags.at(m.key) : QStringLiteral("0"));
        dp.emplace_back(features.count(m.key) ? features.at(m.key) : QStringLiteral("0000000000"));
    }
    auto marks = [](qsizetype k) { return QStringList(k, QStringLiteral("?")).join(", "); };
    c().exec(QStringLiteral("INSERT INTO 使用者資料 (%1) VALUES (%2)").arg(cols.join(", "), marks(cols.size())), p);
    c().exec(QStringLiteral("INSERT INTO 使用者資料明細 (%1) VALUES (%2)").arg(dcols.join(", "), marks(dcols.size())), dp);
}

QVariant AdminTest::value(const QString& table, const QString& column, const QString& code)
{
    const db::Rows r = c().query(QStringLiteral("SELECT %1 FROM %2 WHERE 代號 = ?").arg(column, table), {code});
    return r.empty() ? QVariant() : r[0][0];
}

int AdminTest::count(const QString& table, const QString& code)
{
    return int(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 代號 = ?").arg(table), {code}).toLongLong());
}

// The trigger fires per row on both engines, so an UPDATE or DELETE that matches no row still
// succeeds.
void AdminTest::failOn(const QString& table, const QString& operation)
{
    static int n = 0;
    const QString name = QStringLiteral("zt_fail_%1").arg(++n);
    if (test::engineUnderTest() == db::Engine::SQLite) {
        c().execScript(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'blocked by test'); END")
                           .arg(name, operation, table));
    } else {
        c().execScript(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                                      "'blocked by test'; END $$; CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                      "EXECUTE FUNCTION %1()")
                           .arg(name, operation, table));
    }
}

void typeText(QWidget* w, const QString& text)
{
    ui::focus(w);
    QString ascii;
    auto flush = [&] {
        if (!ascii.isEmpty()) QTest::keyClicks(w, ascii);
        ascii.clear();
    };
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            ascii += ch;
            continue;
        }
        // Pending ASCII goes out before the committed character to keep the order: "A中b" becomes
        // the key A, a commit of 中, then the key b in the last flush.
        flush();
        QInputMethodEvent e;
        e.setCommitString(QString(ch));
        QApplication::sendEvent(w, &e);
    }
    flush();
    QApplication::processEvents();
}

void retypeText(QWidget* w, const QString& text)
{
    ui::focus(w);
    if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
    // Typing an empty text would send no key and leave the old content, so Delete removes the
    // selection.
    if (text.isEmpty()) QTest::keyClick(w, Qt::Key_Delete);
    else typeText(w, text);
}

QToolButton* toolButton(QWidget* window, const QString& key)
{
    return ui::find<QToolButton>(window, QStringLiteral("Toolbar1_") + key);
}

// Call this before the step that opens the modal window: that step may block in its own event
// loop, where the timer still fires.
void whenModalOver(QWidget* current, std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, started, current] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != current) {
            // Stopped before the action, which may run an event loop of its own and would
            // otherwise be started again. Deletion is deferred because the timer owns the
            // connection to this running lambda.
            timer->stop();
            timer->deleteLater();
            action(m);
        } else if (started->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

} // namespace admintest

#pragma once
// Shared set-up of the shell's tests: users with rights, a recorded program end, a fixed clock
// and screen width.
#include "DbFixture.h"
#include "support/EditLogin.h"
#include "admin/Permissions.h"
#include "app/Session.h"
#include "app/AppForms.h"
#include "app/Shell.h"
#include "Ui.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <QPointer>
#include "common/core/globals.h"
#include <QApplication>
#include <QDateTime>
#include <QWidget>
#include <map>

namespace apptest {

// Salted hashes are slow by design: each password is hashed once per test run.
inline QString hashOf(const QString& password)
{
    static std::map<QString, QString> cache;
    auto it = cache.find(password);
    if (it == cache.end()) it = cache.emplace(password, HashPassword(password)).first;
    return it->second;
}

struct NewUser {
    QString code;
    QString password;
    QString name;
    QString admin = QStringLiteral("N");
    QString right = QStringLiteral("1");       // every ModuleRight
    QString features = QStringLiteral("1111111111");   // every FeatureString
    bool detailRow = true;
    bool staffRow = true;
};

inline void addUser(db::Connection& c, const NewUser& u)
{
    QStringList cols{QStringLiteral("管理者"), QStringLiteral("代號"), QStringLiteral("姓名"), QStringLiteral("密碼")};
    db::Params p{u.admin, u.code, u.name, hashOf(u.password)};
    QStringList dcols{QStringLiteral("代號")};
    db::Params dp{u.code};
    for (const ModuleInfo& m : permissionModules()) {
        cols << m.rightColumn();
        p.push_back(u.right);
        dcols << m.featureColumn();
        dp.push_back(u.features);
    }
    auto marks = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); };
    c.exec(QStringLiteral("INSERT INTO 使用者資料 (%1) VALUES (%2)").arg(cols.join(", "), marks(cols.size())), p);
    if (u.detailRow)
        c.exec(QStringLiteral("INSERT INTO 使用者資料明細 (%1) VALUES (%2)").arg(dcols.join(", "), marks(dcols.size())), dp);
    if (u.staffRow)
        c.exec(QStringLiteral("INSERT INTO 人員資料 (人員代號, 姓名) VALUES (?, ?)"), {u.code.trimmed(), u.name});
}

inline int countRows(db::Connection& c, const QString& table)
{
    return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong());
}

// The session of clerk U1 (王小明) on PC01 with every module and every feature allowed.
inline void signInClerkWithEveryRight()
{
    gSessionId = QStringLiteral("PC01\\clerk1");
    EditLogin([&](LoginSettings& s) {
        s.user.code = QStringLiteral("U1");
        s.user.name = QStringLiteral("王小明");
        for (const ModuleInfo& m : permissionModules()) {
            moduleRightIn(s, m.module) = "1";
            featureStringIn(s, m.module) = "111111111";
        }
    });
}

// The record window registered under `name`, created, shown and made the active window; nullptr
// when the name makes no record window.
inline RecordForm* showRecordForm(const QString& name)
{
    auto* w = qobject_cast<RecordForm*>(createForm(name));
    if (!w) return nullptr;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ui::settle();
    return w;
}

// DbTest plus: the program's end recorded, not performed; a fixed clock; a wide screen.
class ShellTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        endCount = 0;
        app::ResetProgramEnding();
        app::SetEndProgramHook([this] { ++endCount; });
        app::SetSessionClock([this] { return now; });
        app::SetScreenWidthFunction([this] { return screenWidth; });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->parentWidget()) continue;
            w->hide();
            w->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::SetEndProgramHook({});
        app::SetSessionClock({});
        app::SetScreenWidthFunction({});
        app::ResetProgramEnding();
        test::DbTest::TearDown();
    }

    int endCount = 0;
    QDateTime now{QDate(2010, 11, 23), QTime(8, 5, 9)};
    int screenWidth = 1280;
};

// ShellTest with every window registered and a clerk signed in with every right; `form` is the
// record window shown.
class RecordWindowsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
    RecordForm* openShown(const char* name)
    {
        form = showRecordForm(QString::fromUtf8(name));
        return form;
    }

    QPointer<RecordForm> form;
};

// A row of every column of `t`: texts "S<i>" (cut to the column's bytes), dates 113-01-01 (or the
// month 113-01), numbers i.
inline Record SampleRow(const db::Table& t, int i)
{
    Record r;
    for (const db::Column& col : t.columns) {
        if (col.kind == db::Kind::Date) r.set(col.qname(), col.bytes == 5 ? QStringLiteral("11301") : QStringLiteral("1130101"));
        else if (col.isText()) r.set(col.qname(), LeftBytes(QStringLiteral("S%1").arg(i), col.bytes ? col.bytes : 10));
        else if (col.isNumber()) r.set(col.qname(), double(i));
    }
    return r;
}

// Inserts the columns `r` holds (an auto number left to the database).
inline void InsertSampleRow(db::Connection& c, const db::Table& t, const Record& r)
{
    QStringList cols;
    db::Params values;
    for (const db::Column& col : t.columns) {
        if (col.kind == db::Kind::AutoId || !r.has(col.qname())) continue;
        cols << db::sqlName(col.qname());
        values.push_back(r.value(col.qname()));
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::sqlName(t.name), cols.join(QStringLiteral(", ")),
                    QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           values);
}

} // namespace apptest

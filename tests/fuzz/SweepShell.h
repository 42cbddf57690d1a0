#pragma once
// The shell the window sweeps run in: a private home, every window registered, A01 signed in on a
// snapshot holding the masters and the seeds, every question answered No, and (once watched) every
// modal window but the one swept closed as it shows.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

namespace fuzzsweep {

class SweepShell : public apptest::ShellTest {
protected:
    std::unique_ptr<QTemporaryDir> m_home;
    QTimer watchdog;
    QPointer<QWidget> window;
    // Sees each modal window the watchdog is about to close.
    std::function<void(QWidget*)> onModal;

    // The snapshot `snapshot`, made once with the masters, `rounds` rounds of the seeds and `more`.
    void startSweep(const QString& snapshot, int rounds = 1, const std::function<void(db::Connection&)>& more = {})
    {
        ShellTest::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("ZELVORA_HOME", m_home->path().toUtf8());
        registerAllForms();
        startFromSnapshot(snapshot, [this, snapshot, rounds, more] {
            db::Connection& db = c();
            apptest::addUser(db, {.code = "A01", .password = "pw", .name = "陳主任", .admin = "Y"});
            ASSERT_EQ(CheckUser("A01", "pw"), 0);
            signedIn()[snapshot] = login();
            fuzzdocs::InsertMasters(db);
            for (int n = 0; n < rounds; ++n)
                for (const fuzzdocs::Seed& s : fuzzdocs::Seeds()) s.save(db, s.make(db, n));
            if (more) more(db);
        });
        m_snapshot = snapshot;
    }
    // Signed in, questions answered No; with `watch`, the modal windows closed as they show.
    void beginSweep(bool watch = true)
    {
        setLogin(signedIn()[m_snapshot]);
        if (watch) {
            QObject::connect(&watchdog, &QTimer::timeout, [this] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m || m == window) return;
                if (onModal) onModal(m);
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->hide();
            });
            watchdog.start(20);
        }
        rec.onMessage = [this](const RecordedMessage&) { rec.answer(msg::Answer::No); };
    }
    void TearDown() override
    {
        watchdog.stop();
        closeWindow();
        rec.onMessage = {};
        ShellTest::TearDown();
        qunsetenv("ZELVORA_HOME");
    }
    void closeWindow()
    {
        if (!window) return;
        window->hide();
        delete window.data();
        ui::settle();
    }
    // The record window `name`, shown as a window of its own (nullptr, and nothing open, when it is
    // no record window).
    RecordForm* openRecordWindow(const QString& name)
    {
        closeWindow();
        window = createForm(name);
        auto* rf = dynamic_cast<RecordForm*>(window.data());
        if (!rf) {
            closeWindow();
            return nullptr;
        }
        if (auto* d = dynamic_cast<QDialog*>(window.data())) d->setModal(false);
        window->show();
        ui::settle();
        return rf;
    }
    // The mode its toolbar key (`add`, `edit`) enters, when the key is there and enabled.
    static void pressModeKey(RecordForm* rf, const char* mode)
    {
        if (auto* b = rf->findChild<QToolButton*>(QString::fromLatin1(mode)); b && b->isEnabled()) {
            ui::click(b);
            ui::settle();
        }
    }

private:
    static std::map<QString, LoginSettings>& signedIn()
    {
        static std::map<QString, LoginSettings> settings;
        return settings;
    }
    QString m_snapshot;
};

} // namespace fuzzsweep

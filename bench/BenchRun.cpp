// The benchmark: each step timed many times on the generated data, beside the same rows fetched
// by hand-written SQL through the engine's own API; one table printed and written as CSV.
#include "BenchRun.h"
#include "common/core/WorkTable.h"
#include "pricing/BulkAdjust.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/IntakeDocument.h"
#include "stock/PeerLending.h"
#include "sales/SalesBilling.h"
#include "sales/SalesDialogs.h"
#include "sales/SalesWindowData.h"
#include "finance/NotesListing.h"
#include "finance/BillingStatementReport.h"
#include "finance/PayableListings.h"
#include "stock/ConsignmentItems.h"
#include "stock/ConsignmentMovement.h"
#include "stock/DispatchTrips.h"
#include <QRegularExpression>
#include "BenchData.h"
#include "BenchDocuments.h"
#include "HandStatements.h"
#include "HandWorkbook.h"
#include "QuietMessages.h"
#include "finance/PaymentDocument.h"
#include "RawDb.h"
#include "LoadTest.h"
#include "db/Batch.h"
#include "db/PeerStockQuantity.h"
#include "accounting/Ledgers.h"
#include "maintenance/Maintenance.h"
#include "app/AppForms.h"
#include "app/CheckUser.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include "common/core/ListQuery.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "invoicing/InvoiceListings.h"
#include "invoicing/InvoiceLists.h"
#include "invoicing/PagedExcelExport.h"
#include "invoicing/PeriodRegister.h"
#include "analysis/AnalysisListings.h"
#include "common/core/RocDate.h"
#include "analysis/PurchaseCost.h"
#include "analysis/TurnoverShares.h"
#include "analysis/rpt客戶比重分析.h"
// Receivable and payable listings and aging.
#include "finance/Receivables.h"
#include "analysis/rpt業務客戶分析.h"
#include "analysis/rpt長時未交易客戶.h"
#include "master/Lookups.h"
#include "db/ProductSearch.h"
#include "pricing/PriceLists.h"
#include "master/StockRebuild.h"
#include "sales/frm銷貨出庫作業.h"
#include "common/SheetGrid.h"
#include "stock/PeerLending.h"
#include "stock/ProductMovement.h"
#include "stock/StockAdjustment.h"
#include "stock/StockQuery.h"
#include "stock/WarehouseTransfer.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcessEnvironment>
#include <QPointer>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sched.h>

namespace bench {

namespace {

struct Stats {
    double median = -1, p95 = -1;
};

Stats statsOf(std::vector<double> ms)
{
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.95)};
}

// Maintenance: work on the whole database that grows with it and that nobody waits on at a window
// (a verified backup, the compaction, the recount from every movement), timed once a side and held
// to its hand-written side alone.
// Load: workstations saving at once for a while (bench/LoadTest.cpp), their saves' waits.
enum class Kind { Interactive, Heavy, Maintenance, Start, Load };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Interactive: return "interactive";
    case Kind::Heavy: return "heavy";
    case Kind::Maintenance: return "maintenance";
    case Kind::Start: return "start";
    case Kind::Load: return "load";
    }
    return "";
}

struct Result {
    QString step;
    Kind kind;
    Stats layer, raw;
    int rows = -1, rawRows = -1;
    QString note;
    double longest = -1;   // a load step's longest wait
    int failed = 0;        // a load step's saves that failed (a lock not had)
    int refused = 0;       // a load step's saves refused by a rule
};

// While a step and its hand side are timed on a server of this machine, the two sides' server
// processes share the CPU the program's one is on: each side has a process of its own, and a busy
// machine slows a CPU for spells of a few seconds (the process's own CPU time doubles, with no wait),
// which would fall on one side only. Left as it is where the processes cannot be placed (another
// user's server, or one on another machine).
class SharedServerCpu {
public:
    SharedServerCpu(db::Connection& c, const RawDb& raw)
    {
        if (c.engine() != db::Engine::Postgres || !raw.serverProcess()) return;
        const int own = int(db::jetVal(c.scalar(QStringLiteral("SELECT pg_backend_pid()"))));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(own));
        if (!stat.open(QIODevice::ReadOnly)) return;
        // The CPU it last ran on: the 39th field, the 37th after the name's closing parenthesis.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        bool ok = false;
        const int cpu = fields.value(36).toInt(&ok);
        if (!ok) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        for (const int pid : {own, raw.serverProcess()}) {
            cpu_set_t was;
            if (sched_getaffinity(pid, sizeof was, &was) != 0 || sched_setaffinity(pid, sizeof one, &one) != 0) break;
            m_placed.push_back({pid, was});
        }
    }
    ~SharedServerCpu()
    {
        for (const auto& [pid, was] : m_placed) sched_setaffinity(pid, sizeof was, &was);
    }
    SharedServerCpu(const SharedServerCpu&) = delete;
    SharedServerCpu& operator=(const SharedServerCpu&) = delete;

private:
    std::vector<std::pair<int, cpu_set_t>> m_placed;
};

class Runner {
public:
    Runner(const RunOptions& o) : m_o(o), m_raw(o.info), m_rng(20260219) {}

    int run()
    {
        db::configure(m_o.info);
        db::migrate(c());   // an older data set brought up to date before anything is timed
        gSessionId = QStringLiteral("BENCH\\bench");
        registerAllForms();
        if (CheckUser(kBenchUser, kBenchPassword) != 0) throw std::runtime_error("the bench user cannot log in");
        completeData(c());
        coldStart();
        windows();
        queryPagesFirstScreens();
        unpricedBacklog();
        unreceivedBacklog();
        peerBacklog();
        lookups();
        billingBulkAdd();
        saves();
        stock();
        listings();
        statements();
        analysesAndPayables();
        maintenance();
        bulkAdjustment();
        workstations();
        // The reports' work rows of this session and of the hand-written side, as a clerk's next
        // report would clear them.
        for (const db::Table* t : db::allTables())
            if (t->perSession) {
                ClearWorkTable(c(), *t);
                c().exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::sqlName(t->name), WorkRowsCondition()), {S("bench-raw")});
            }
        return print();
    }

private:
    db::Connection& c() { return db::conn(); }
    int repeat(Kind k) const
    {
        if (k == Kind::Maintenance) return 1;
        return k == Kind::Heavy ? std::max(3, m_o.repeat / 4) : m_o.repeat;
    }

    template <class F>
    Stats time(int n, F f, int* rows = nullptr, const std::function<void()>& before = {})
    {
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            if (before) before();   // untimed
            QElapsedTimer t;
            t.start();
            const int r = f();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            if (rows) *rows = r;
        }
        return statsOf(ms);
    }

    bool wanted(const QString& step) const
    {
        return m_o.only.isEmpty() || step.contains(QRegularExpression(m_o.only));
    }

    void add(Result r)
    {
        std::fprintf(stderr, "  %s %9.2f ms %s\n", qPrintable(pad(r.step, 62)), r.layer.median, qPrintable(r.note));
        m_results.push_back(std::move(r));
    }

    // A step with its hand-written counterpart (rawSql empty: none).
    template <class F>
    void step(const QString& name, Kind kind, F f, const QString& rawSql = {}, const db::Params& rawParams = {})
    {
        std::function<int()> g;
        if (!rawSql.isEmpty()) g = [this, rawSql, rawParams] { return m_raw.fetch(rawSql, rawParams); };
        stepBeside(name, kind, f, g);
    }

    // A step beside a hand-written counterpart that does more than read (none when empty);
    // `before`, when given, runs untimed ahead of every run of either side. Each side runs once
    // untimed first, but a maintenance step's (once is its whole run). The two sides take turns run
    // by run, so that a slow spell of the machine falls on both alike.
    template <class F>
    void stepBeside(const QString& name, Kind kind, F f, const std::function<int()>& g, const std::function<void()>& before = {})
    {
        if (!wanted(name)) return;
        Result r{name, kind};
        int runs = repeat(kind);
        bool ownOk = true, rawOk = bool(g);
        // Runs one side's work; a failure is noted and ends that side's runs.
        const auto attempt = [&r](bool& ok, const char* failure, auto&& work) {
            if (!ok) return;
            try {
                work();
            } catch (const std::exception& e) {
                r.note += QString::fromUtf8(failure) + QString::fromUtf8(e.what()).left(120);
                ok = false;
            }
        };
        if (kind != Kind::Maintenance) {
            attempt(ownOk, "failed: ", [&] {
                if (before) before();
                QElapsedTimer warm;
                warm.start();
                f();   // once untimed: statements prepared, pages warm
                // A heavy step that takes only milliseconds gets as many runs as an interactive one,
                // and up to five times as many, enough to fill half a second: the median of three is
                // at the mercy of one slow run.
                if (kind == Kind::Heavy && warm.nsecsElapsed() < 50'000'000)
                    runs = std::max({runs, m_o.repeat, std::min(5 * m_o.repeat, int(500'000'000 / std::max<qint64>(warm.nsecsElapsed(), 1)))});
            });
            attempt(rawOk, " raw failed: ", [&] {
                if (before) before();
                g();
            });
        }
        std::optional<SharedServerCpu> shared;
        if (rawOk && kind != Kind::Maintenance) shared.emplace(c(), m_raw);
        std::vector<double> own, raw;
        const auto timed = [&before](auto&& side, int& rows, std::vector<double>& ms) {
            if (before) before();   // untimed
            QElapsedTimer t;
            t.start();
            rows = side();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        };
        for (int i = 0; i < runs && (ownOk || rawOk); ++i) {
            attempt(ownOk, "failed: ", [&] { timed(f, r.rows, own); });
            attempt(rawOk, " raw failed: ", [&] { timed(g, r.rawRows, raw); });
        }
        if (ownOk) r.layer = statsOf(own);
        if (rawOk) r.raw = statsOf(raw);
        add(r);
        // With ZELVORA_BENCH_TRACE set, a heavy step's sides run once more, untimed, each statement
        // listed with the time since the one before (what that one cost, with the code between).
        if (kind == Kind::Heavy && qEnvironmentVariableIsSet("ZELVORA_BENCH_TRACE")) {
            const auto traced = [&before](const char* side, auto&& work, auto&& setLog) {
                QStringList texts;
                QElapsedTimer clock;
                if (before) before();
                clock.start();
                setLog([&](const QString& sql) {
                    texts << QStringLiteral("%1 ms  %2").arg(double(clock.nsecsElapsed()) / 1e6, 7, 'f', 3).arg(sql.left(300));
                    clock.restart();
                });
                work();
                texts << QStringLiteral("%1 ms  (end)").arg(double(clock.nsecsElapsed()) / 1e6, 7, 'f', 3);
                setLog({});
                std::fprintf(stderr, "    %s:\n", side);
                for (const QString& t : texts) std::fprintf(stderr, "      | %s\n", qPrintable(t));
            };
            attempt(ownOk, "failed: ", [&] {
                // On the embedded engine with the work its engine did (a few steps a row read): a
                // step whose steps grow faster than its rows reads more than them.
                const quint64 before = db::traffic(c()).steps;
                traced("program", f, [this](std::function<void(const QString&)> log) { db::setStatementLog(c(), std::move(log)); });
                if (const quint64 steps = db::traffic(c()).steps - before)
                    std::fprintf(stderr, "    program: %llu engine steps\n", static_cast<unsigned long long>(steps));
            });
            attempt(rawOk, " raw failed: ", [&] {
                traced("by hand", g, [this](std::function<void(const QString&)> log) { m_raw.setStatementLog(std::move(log)); });
            });
        }
    }

    static int drain(db::Connection& c, const QString& sql, const db::Params& params)
    {
        db::Cursor cur(c, sql, params);
        int n = 0;
        while (cur.next()) ++n;
        return n;
    }

    // ---- start -------------------------------------------------------------------------------------

    // The program itself (built beside this one), from its start to its main window shown (the bench
    // user logged in through the login window), on this database through an installation folder of
    // its own.
    void coldStart()
    {
        const QString step = S("cold start to main window");
        if (!wanted(step)) return;
        Result r{step, Kind::Start};
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(S("../zelvora"));
        QTemporaryDir home;
        QFile ini(QDir(home.path()).filePath(S("zelvora.ini")));
        if (!QFileInfo::exists(program) || !home.isValid() || !ini.open(QIODevice::WriteOnly)) {
            r.note = S("failed: no program beside the benchmark");
            add(r);
            return;
        }
        const db::ConnectionInfo& i = m_o.info;
        const bool pg = i.engine == db::Engine::Postgres;
        QTextStream(&ini) << "[Database]\nEngine=" << (pg ? "postgres" : "sqlite") << "\nFile=" << QFileInfo(i.path).absoluteFilePath()
                          // The program refuses an empty password; a server of the bench trusts its socket's users.
                          << "\nPassword=" << (i.password.isEmpty() ? S("bench-key") : i.password) << "\nHost=" << i.host << "\nPort=" << i.port << "\nName=" << i.database
                          << "\nUser=" << i.user << "\n";
        ini.close();
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("ZELVORA_HOME"), home.path());
        env.insert(S("ZELVORA_EXIT_AT_MAIN_WINDOW"), S("1"));
        // The program runs once per workstation and user (a lock file in the user's runtime folder):
        // the other engine's run or a program already open must not turn this start away.
        env.insert(S("TMPDIR"), home.path());
        env.insert(S("XDG_RUNTIME_DIR"), home.path());
        env.insert(S("QT_QPA_PLATFORM"), S("offscreen"));
        std::vector<double> ms;
        for (int n = 0; n < std::max(3, m_o.repeat / 3); ++n) {
            QProcess p;
            p.setProcessEnvironment(env);
            QElapsedTimer t;
            t.start();
            p.start(program, {});
            p.write((kBenchUser + S("\n") + kBenchPassword + S("\n")).toUtf8());
            p.closeWriteChannel();
            // Up to the line the program writes once its main window is shown; its ending is not timed.
            qint64 shownAt = -1;
            QByteArray out;
            while (shownAt < 0 && p.state() != QProcess::NotRunning && p.waitForReadyRead(60000))
                if ((out += p.readAllStandardOutput()).contains("main window shown")) shownAt = t.nsecsElapsed();
            if (!p.waitForFinished(60000) || p.exitCode() != 0 || shownAt < 0) {
                const bool ran = p.state() == QProcess::NotRunning;
                p.kill();
                p.waitForFinished(5000);
                // The end of what it printed says why; the platform's warnings come first.
                r.note = (ran ? QStringLiteral("failed: exit %1: ").arg(p.exitCode()) : QStringLiteral("failed: no main window in 60 s: ")) +
                         QString::fromUtf8(p.readAllStandardError()).right(200).simplified();
                break;
            }
            ms.push_back(double(shownAt) / 1e6);
        }
        r.layer = statsOf(ms);
        add(r);
    }

    // ---- windows -----------------------------------------------------------------------------------

    void windows()
    {
        QuietMessages messages;
        // Modal windows a window opens on its own (an options dialog) are closed at once.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(m)) QMetaObject::invokeMethod(d, [d] { d->reject(); }, Qt::QueuedConnection);
            if (QWidget* p = QApplication::activePopupWidget()) p->close();
        });
        watchdog.start(20);
        for (const QString& name : registeredFormNames()) {
            if (!m_o.only.isEmpty() && !wanted(QStringLiteral("open %1").arg(name)) && !wanted(QStringLiteral("%1 first record").arg(name)) &&
                !wanted(QStringLiteral("%1 next record").arg(name)) && !wanted(QStringLiteral("%1 last record").arg(name)) &&
                !wanted(QStringLiteral("%1 query page").arg(name)))
                continue;   // none of its steps asked for
            QPointer<QWidget> w;
            Traced traced(c());
            // Closing the previous instance is not part of opening the window: it runs untimed.
            auto closePrevious = [&] {
                if (!w) return;
                delete w.data();
                QApplication::processEvents();
            };
            auto open = [&] {
                const auto before = traced.start();
                w = createForm(name);
                if (!w) throw std::runtime_error("no window");
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->show();
                QApplication::processEvents();
                traced.stop(before);
                return -1;
            };
            const QString openStep = QStringLiteral("open %1").arg(name);
            if (wanted(openStep)) {
                stepBeside(openStep, Kind::Interactive, open, {}, closePrevious);
                traced.report(openStep, m_results);
            } else
                try {
                    open();   // untimed: the window's other steps are wanted
                } catch (const std::exception&) {
                }
            auto* form = qobject_cast<RecordForm*>(w.data());
            if (form && form->isVisible()) {
                // Each move with its paint, as the opening; its statements and round trips noted.
                const auto move = [&](const char* which, void (RecordForm::*go)()) {
                    const QString moveStep = QStringLiteral("%1 %2 record").arg(name, QLatin1String(which));
                    step(moveStep, Kind::Interactive, [&] {
                        const auto before = traced.start();
                        (form->*go)();
                        QApplication::processEvents();
                        traced.stop(before);
                        return -1;
                    });
                    traced.report(moveStep, m_results);
                };
                move("first", &RecordForm::GoFirst);
                move("next", &RecordForm::GoNext);
                move("last", &RecordForm::GoLast);
                // A search as a clerk types it, one that finds rows: the newest key, else its beginning
                // (a month of documents, a range of codes), else its first letters.
                const QString key = form->currentKey().trimmed();
                if (!key.isEmpty()) {
                    form->EnterQueryMode();
                    QApplication::processEvents();
                    // The date range a search page offers (the last weeks) widened over the data, as a
                    // clerk looking for an older document does.
                    QList<QLineEdit*> dates;
                    // (on the page, or among the condition boxes of its query frame, shown or not); a
                    // month box preset to this month is emptied (no month), as for an older document.
                    const QString month = TodayRocDate().left(5);
                    const QRegularExpression date(S("^\\d{7}$|^\\d{3}([/-])\\d{2}\\1\\d{2}$"));
                    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
                        if (e == form->queryText()) continue;
                        const QString name = e->objectName(), text = e->text().trimmed();
                        if ((e->isVisible() || name.startsWith(S("txt查詢"))) && text == month) e->clear();
                        else if ((e->isVisible() || name.startsWith(S("txt查詢內容"))) && date.match(text).hasMatch()) dates << e;
                    }
                    if (dates.size() >= 2) {
                        // In the box's own form: 0900101, 090/01/01 or 090-01-01.
                        const auto widened = [](const QLineEdit* e, const QString& date) {
                            const QString t = e->text();
                            return t.size() == 7 ? date : date.left(3) + t[3] + date.mid(3, 2) + t[3] + date.right(2);
                        };
                        dates.front()->setText(widened(dates.front(), S("0900101")));
                        dates.back()->setText(widened(dates.back(), S("1991231")));
                    }
                    auto search = [&](const QString& text) {
                        form->queryText()->setText(text);
                        form->RunQuery();
                        return form->queryGrid()->dataRows();
                    };
                    QString text;
                    auto pick = [&] {
                        for (const QString& t : {key, key.left(5), key.left(3), key.left(1)})
                            if (search(t) > 0) {
                                text = t;
                                return;
                            }
                    };
                    pick();
                    // A page whose first search is by name: the clerk chooses the search by code.
                    if (text.isEmpty() && form->queryOption() != 0 && form->queryOptionButton(0)) {
                        form->SetQueryOption(0);
                        pick();
                    }
                    const QString stepName = QStringLiteral("%1 query page '%2'").arg(name, text.isEmpty() ? key.left(5) : text);
                    step(stepName, Kind::Interactive, [&] { return search(text.isEmpty() ? key.left(5) : text); });
                    if (text.isEmpty() && !m_results.empty() && m_results.back().step == stepName) m_results.back().note += S(" finds no rows");
                }
            }
            if (w) {
                w->close();
                delete w.data();
            }
            QApplication::processEvents();
        }
    }

    // ---- query pages sorted by keys that may be missing ------------------------------------------------

    // The query pages whose list is sorted by keys a row may lack (the server told where a missing one
    // goes, NULLS FIRST or LAST): the first screenful as the page reads it (its cursor's first fetch of
    // 100 rows), on the conditions and in the order the window opens the page with on a day of the data,
    // and over the year before it (the dates widened; a month box preset to the month kept, then
    // emptied); and the opened page's whole list. By hand the same statement in the plain order of its
    // keys (a missing key where the engine puts it), its first 100 rows, and the whole list so.
    void queryPagesFirstScreens()
    {
        static const char* const pages[] = {"frm銷貨出庫作業", "frm銷項發票作業", "frm進項發票作業", "frm進料入庫作業", "frm進貨作業系統",
                                            "frm發票列印作業"};
        QuietMessages messages;
        const ScopedToday today(QDate(2024, 11, 30));
        for (const char* page : pages) {
            const QString name = S(page);
            const QString prefix = name + S(" query page ");
            if (!wanted(prefix + S("first screen")) && !wanted(prefix + S("whole list"))) continue;
            std::unique_ptr<QWidget> w(createForm(name));
            auto* form = qobject_cast<RecordForm*>(w.get());
            if (!form) continue;
            form->show();
            QApplication::processEvents();
            form->EnterQueryMode();
            QApplication::processEvents();
            firstScreenSteps(prefix + S("first screen as opened"), prefix + S("whole list as opened"), pageStatement(*form));
            // The year before: the dates on the page (or among its condition boxes) widened, with a
            // month box preset to this month as it is and then emptied.
            const QString month = TodayRocDate().left(5);
            const QRegularExpression date(S("^\\d{7}$|^\\d{3}([/-])\\d{2}\\1\\d{2}$"));
            QList<QLineEdit*> dates, months;
            for (QLineEdit* e : form->queryPage()->findChildren<QLineEdit*>()) {
                if (e == form->queryText()) continue;
                const QString text = e->text().trimmed();
                if (text == month) months << e;
                else if (date.match(text).hasMatch()) dates << e;
            }
            // In the box's own form: 1121201, 112/12/01 or 112-12-01.
            const auto widened = [](const QLineEdit* e, const QString& date) {
                const QString t = e->text();
                return t.size() == 7 ? date : date.left(3) + t[3] + date.mid(3, 2) + t[3] + date.right(2);
            };
            if (dates.size() >= 2) {
                dates.front()->setText(widened(dates.front(), S("1121201")));
                dates.back()->setText(widened(dates.back(), S("1131130")));
            }
            if (!months.isEmpty()) {
                firstScreenSteps(prefix + S("first screen over a year, month kept"), {}, pageStatement(*form));
                for (QLineEdit* e : months) e->clear();
            }
            firstScreenSteps(prefix + S("first screen over a year"), {}, pageStatement(*form));
        }
    }

    // The statements the page would run now (the list's, and its first rows' where it has one of
    // their own), built as its run builds them, the run left out.
    struct PageStatement {
        QString sql;
        db::Params params;
        QString firstSql;
        db::Params firstParams;
    };
    static PageStatement pageStatement(RecordForm& form)
    {
        struct Built : RecordForm {
            static void build(RecordForm& f)
            {
                (f.*(&Built::setQueryFirstRows))(QString(), {});
                (f.*(&Built::BuildQuerySql))();
            }
        };
        form.buildPages();
        Built::build(form);
        return {form.querySql(), form.queryParams(), form.queryFirstSql(), form.queryFirstParams()};
    }

    // The first screen as the page shows it: its first rows' own statement read whole (by hand as
    // many rows of the list), else the list's cursor's first 100 rows.
    void firstScreenSteps(const QString& firstStep, const QString& wholeStep, const PageStatement& page)
    {
        constexpr int kFirstRows = 100;
        const QString& sql = page.sql;
        const db::Params& params = page.params;
        QString plain = sql;
        plain.remove(S(" NULLS FIRST")).remove(S(" NULLS LAST"));
        int shown = kFirstRows;
        if (!page.firstSql.isEmpty() && wanted(firstStep)) shown = int(c().query(page.firstSql, page.firstParams).size());
        step(firstStep, Kind::Interactive,
             [&] {
                 if (!page.firstSql.isEmpty()) return int(c().query(page.firstSql, page.firstParams).size());
                 db::Cursor cursor(c(), sql, params, db::Cursor::Plan::FirstRows, kFirstRows);
                 int n = 0;
                 while (n < kFirstRows && cursor.next()) ++n;
                 return n;
             },
             plain + S(" LIMIT ") + QString::number(shown), params);
        if (!wholeStep.isEmpty())
            step(wholeStep, Kind::Heavy,
                 [&] {
                     db::Cursor cursor(c(), sql, params, db::Cursor::Plan::FirstRows, kFirstRows);
                     int n = 0;
                     while (cursor.next()) ++n;
                     return n;
                 },
                 plain, params);
    }

    // ---- the unpriced-sales lookup over a backlog ----------------------------------------------------

    // The lookup of the customers and months still to price while 100 000 lines of sales wait to be
    // priced in the last month for five customers (written untimed before and removed after): the
    // window opened, and its first screenful read as it reads it. By hand, the same rows by the same
    // walk through the index of the sales to price, fetched at once.
    void unpricedBacklog()
    {
        constexpr int kSales = 25000, kLines = 4;
        const QString listStep = QStringLiteral("frm未批價查詢 first screenful over %1 more unpriced lines").arg(kSales * kLines);
        if (!wanted(listStep) && !wanted(QStringLiteral("open frm未批價查詢 over"))) return;
        const bool pg = c().engine() == db::Engine::Postgres;
        const QString month = c().scalar(S("SELECT MAX(請款年月) FROM 銷貨資料")).toString();
        const QString product = productCode(1);
        const bool productMarked = c().scalar(S("SELECT 1 FROM 紙品庫存待核 WHERE 紙品代號 = ?"), {product}).isValid();
        // Five customers' sales, numbered Q + nine digits; four lines each.
        const QString firstFive = firstFiveOf(S("客戶資料"), S("客戶代號"));
        inRawTransaction([&] {
            m_raw.exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 已批價) "
                         "SELECT 'Q' || substr(CAST(1000000000 + n.i * 5 + f.j AS TEXT), 2), ?, ?, '銷貨', f.k, ?, 0 FROM n CROSS JOIN (%2) f")
                           .arg(kSales / 5 - 1)
                           .arg(firstFive),
                       {month + S("01"), month, warehouseName(1)});
            m_raw.exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 令數, 令, 張, 單價, 小計) SELECT h.銷貨單號, s.序, ?, ?, 1, 1, 0, 100, 100 "
                         "FROM 銷貨資料 h CROSS JOIN (SELECT 1 AS 序 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) s "
                         "WHERE h.銷貨單號 >= 'Q' AND h.銷貨單號 < 'R'"),
                       {product, S("道林紙")});
        });
        if (pg) m_raw.exec(S("ANALYZE 銷貨資料"));
        const auto remove = [&] {
            inRawTransaction([&] {
                m_raw.exec(S("DELETE FROM 銷貨明細 WHERE 銷貨單號 >= 'Q' AND 銷貨單號 < 'R'"));
                m_raw.exec(S("DELETE FROM 銷貨資料 WHERE 銷貨單號 >= 'Q' AND 銷貨單號 < 'R'"));
                m_raw.exec(S("DELETE FROM 銷貨扣庫存待核 WHERE 銷貨單號 >= 'Q' AND 銷貨單號 < 'R'"));
                if (!productMarked) m_raw.exec(S("DELETE FROM 紙品庫存待核 WHERE 紙品代號 = ?"), {product});
            });
            // The removed rows' index entries cleared, as autovacuum would before the next clerk.
            if (pg) m_raw.exec(S("VACUUM (ANALYZE) 銷貨資料, 銷貨明細"));
        };
        try {
            timeOpening(S("frm未批價查詢"), QStringLiteral("open frm未批價查詢 over %1 more unpriced lines").arg(kSales * kLines));
            // Its first screenful, read as the window reads it.
            stepBeside(listStep, Kind::Interactive, [&] {
                ListCursor list(c(), UnpricedCustomerLookupQuery({}), 40);
                int n = 0;
                while (n < 40 && list.next()) ++n;
                return n;
            }, [&] {
                const QString open = S("COALESCE(h.已批價, 0) = 0 AND COALESCE(h.不批價, 0) = 0 AND COALESCE(h.單別, '') <> '寄出'");
                const QString fence = pg ? S(" OFFSET 0") : QString();
                const QString toPrice = S("EXISTS (SELECT 1 FROM 銷貨資料 h WHERE h.客戶代號 = c.客戶代號 AND ") + open + fence + S(")");
                const QString monthAfter = S("(SELECT h.請款年月 FROM 銷貨資料 h WHERE h.客戶代號 = w.k AND h.請款年月 > COALESCE(w.m, '') AND ") + open +
                                           S(" ORDER BY h.請款年月 LIMIT 1)");
                const QString sql =
                    S("SELECT c.客戶代號, c.客戶簡稱, w.m, c.電話1, c.發票稅率, c.結帳日, c.月數 FROM (WITH RECURSIVE w(k, m) AS ("
                      "SELECT (SELECT c.客戶代號 FROM 客戶資料 c WHERE ") + toPrice + S(" ORDER BY c.客戶代號 LIMIT 1), (SELECT 請款年月 FROM 銷貨資料 WHERE 1 = 0) "
                      "UNION ALL SELECT CASE WHEN ") + monthAfter + S(" IS NULL THEN (SELECT c.客戶代號 FROM 客戶資料 c WHERE c.客戶代號 > w.k AND ") + toPrice +
                    S(" ORDER BY c.客戶代號 LIMIT 1) ELSE w.k END, ") + monthAfter + S(" FROM w WHERE w.k IS NOT NULL) SELECT k, m FROM w) w ") +
                    (pg ? S("CROSS JOIN LATERAL (SELECT * FROM 客戶資料 c WHERE c.客戶代號 = w.k OFFSET 0) c WHERE ") : S("CROSS JOIN 客戶資料 c WHERE c.客戶代號 = w.k AND ")) +
                    S("w.m IS NOT NULL AND EXISTS (SELECT 1 FROM 銷貨資料 h WHERE h.客戶代號 = w.k AND h.請款年月 = w.m AND ") + open +
                    S(" AND EXISTS (SELECT 1 FROM 銷貨明細 d WHERE d.銷貨單號 = h.銷貨單號 AND NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 x "
                      "WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序))") + fence + S(") LIMIT 40");
                return m_raw.fetch(sql);
            });
        } catch (...) {
            remove();
            throw;
        }
        remove();
    }

    // The steps `timed` over a backlog, which `remove` takes away afterwards, whether they went through or not.
    static void overBacklog(const std::function<void()>& timed, const std::function<void()>& remove)
    {
        try {
            timed();
        } catch (...) {
            remove();
            throw;
        }
        remove();
    }

    // `writes` on the hand-written side's connection in one transaction, rolled back when they fail.
    void inRawTransaction(const std::function<void()>& writes)
    {
        m_raw.exec(S("BEGIN"));
        try {
            writes();
        } catch (...) {
            m_raw.rollbackQuietly();
            throw;
        }
        m_raw.exec(S("COMMIT"));
    }

    // A statement giving the first five codes of `table` (rows j 0 to 4, code k), for a backlog's parties.
    static QString firstFiveOf(const QString& table, const QString& code)
    {
        QString out = S("SELECT 0 AS j, (SELECT %2 FROM %1 ORDER BY %2 LIMIT 1) AS k").arg(table, code);
        for (int j = 1; j < 5; ++j) out += S(" UNION ALL SELECT %3, (SELECT %2 FROM %1 ORDER BY %2 LIMIT 1 OFFSET %3)").arg(table, code).arg(j);
        return out;
    }

    // The window `form` opened as step `name`, as the other windows are timed (it has no hand-written
    // side): the previous one closed untimed before each run. The rows its list shows.
    int timeOpening(const QString& form, const QString& name)
    {
        QuietMessages messages;
        QPointer<QWidget> w;
        int shown = 0;
        auto closePrevious = [&] {
            delete w.data();
            QApplication::processEvents();
        };
        stepBeside(name, Kind::Interactive, [&] {
            w = createForm(form);
            if (!w) throw std::runtime_error("no window");
            w->show();
            QApplication::processEvents();
            ResultGrid* grid = w->findChild<ResultGrid*>();
            return shown = grid ? grid->dataRows() : -1;
        }, {}, closePrevious);
        closePrevious();
        return shown;
    }

    // ---- the vendors' lookup over a backlog of purchases to take in -------------------------------

    // The lookup of the vendors and months with purchase lines not yet taken in, while 100 000 lines
    // of purchases wait in the last payment month for five vendors (written untimed before and
    // removed after): the window opened; and the intake window's vendor typed, the first of the five
    // by its code (its months with lines to take in). By hand, that vendor's months by a walk through
    // the index of the purchases to take in.
    void unreceivedBacklog()
    {
        constexpr int kPurchases = 25000, kLines = 4;
        const QString openStep = QStringLiteral("open frm未入庫查詢 over %1 more unreceived purchase lines").arg(kPurchases * kLines);
        const QString typedStep = QStringLiteral("frm進料入庫作業1 vendor typed over %1 more unreceived lines").arg(kPurchases * kLines);
        if (!wanted(openStep) && !wanted(S("frm進料入庫作業1 vendor typed"))) return;
        const bool pg = c().engine() == db::Engine::Postgres;
        // The vendor typed: the first on file, one of the five.
        const QString vendor = c().scalar(S("SELECT 廠商代號 FROM 廠商資料 ORDER BY 廠商代號 LIMIT 1")).toString();
        const auto typedVendor = [&](const QString& name) {
            stepBeside(name, Kind::Interactive, [&] { return int(FindOpenVendors(c(), vendor).size()); }, [&] {
                const QString open = S("COALESCE(h.已入庫, 0) = 0 AND h.單別 IN ('進貨', '退貨') AND h.廠商代號 = ?");
                const QString month = S("(SELECT h.付款年月 FROM 進貨資料 h WHERE ") + open + S(" AND h.付款年月 %1 ORDER BY h.付款年月 LIMIT 1)");
                const QString fence = pg ? S(" OFFSET 0") : QString();
                const QString hasLine = S("EXISTS (SELECT 1 FROM 進貨明細 d WHERE d.進貨單號 = h.進貨單號 AND ABS(COALESCE(d.令數, 0) - "
                                          "COALESCE(d.已入數量, 0)) >= 0.0005") + fence + S(")");
                const QString inMonth = S("(SELECT 1 FROM 進貨資料 h WHERE ") + open + S(" AND h.付款年月 %1 AND ") + hasLine + S(" LIMIT 1)");
                const QString sql =
                    S("WITH RECURSIVE m(mo, f) AS (SELECT (SELECT 付款年月 FROM 進貨資料 WHERE 1 = 0), 0 UNION ALL SELECT CASE WHEN m.f = 0 THEN ") +
                    month.arg(S("IS NOT NULL")) + S(" ELSE ") + month.arg(S("> m.mo")) +
                    S(" END, 1 FROM m WHERE m.f = 0 OR m.mo IS NOT NULL) SELECT v.廠商代號, v.廠商簡稱, m.mo, v.電話1, v.發票稅率, v.付款天數 "
                      "FROM m CROSS JOIN 廠商資料 v WHERE v.廠商代號 = ? AND (m.f = 0 OR m.mo IS NOT NULL) AND "
                      "CASE WHEN m.f = 0 THEN ") + inMonth.arg(S("IS NULL")) + S(" ELSE ") + inMonth.arg(S("= m.mo")) + S(" END IS NOT NULL");
                return m_raw.fetch(sql, {vendor, vendor, vendor, vendor, vendor});
            });
        };
        // Once on the data as it is, once over the backlog.
        typedVendor(S("frm進料入庫作業1 vendor typed"));
        const QString month = c().scalar(S("SELECT MAX(付款年月) FROM 進貨資料")).toString();
        inRawTransaction([&] {
            m_raw.exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO 進貨資料 (進貨單號, 進貨日期, 付款年月, 單別, 廠商代號, 倉別) "
                         "SELECT 'Q' || substr(CAST(1000000000 + n.i * 5 + f.j AS TEXT), 2), ?, ?, '進貨', f.k, ? FROM n CROSS JOIN (%2) f")
                           .arg(kPurchases / 5 - 1)
                           .arg(firstFiveOf(S("廠商資料"), S("廠商代號"))),
                       {month + S("01"), month, warehouseName(1)});
            m_raw.exec(S("INSERT INTO 進貨明細 (進貨單號, 序, 紙品代號, 紙品名稱, 令數, 令, 張, 單價, 小計, 已入數量) "
                         "SELECT h.進貨單號, s.序, ?, ?, 1, 1, 0, 100, 100, 0 FROM 進貨資料 h CROSS JOIN "
                         "(SELECT 1 AS 序 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) s WHERE h.進貨單號 >= 'Q' AND h.進貨單號 < 'R'"),
                       {productCode(1), S("道林紙")});
        });
        if (pg) m_raw.exec(S("ANALYZE 進貨資料"));
        const auto remove = [&] {
            inRawTransaction([&] {
                m_raw.exec(S("DELETE FROM 進貨明細 WHERE 進貨單號 >= 'Q' AND 進貨單號 < 'R'"));
                m_raw.exec(S("DELETE FROM 進貨資料 WHERE 進貨單號 >= 'Q' AND 進貨單號 < 'R'"));
            });
            if (pg) m_raw.exec(S("VACUUM (ANALYZE) 進貨資料, 進貨明細"));
        };
        overBacklog([&] {
            timeOpening(S("frm未入庫查詢"), openStep);
            typedVendor(typedStep);
        }, remove);
    }

    // ---- the peer-return lookup over borrowings still out --------------------------------------------

    // The lookup of the borrowed lines a return can be keyed against, its first screenful read as the
    // window reads it: on the data as it is, and while 80 000 lines of 20 000 borrowings are still
    // out (written untimed before and removed after). By hand, the same statement's first rows.
    void peerBacklog()
    {
        constexpr int kBorrowings = 20000, kLines = 4;
        const QString name = S("frm同業歸還輔助視窗 first screenful");
        const QString overStep = QStringLiteral("%1 over %2 more borrowed lines").arg(name).arg(kBorrowings * kLines);
        if (!wanted(name)) return;
        const bool pg = c().engine() == db::Engine::Postgres;
        const auto screenful = [&](const QString& step) {
            const ListQuery q = OpenPeerLinesQuery(c().engine(), S("借入"), {});
            stepBeside(step, Kind::Interactive, [&] {
                ListCursor list(c(), q, 40);
                int n = 0;
                while (n < 40 && list.next()) ++n;
                return n;
            }, [&] {
                // The embedded engine's side without the program's functions: SQLite's own rounding.
                QString sql = q.reads[0].sql;
                return m_raw.fetch(sql.replace(S("round_to("), S("ROUND(")) + S(" LIMIT 40"), q.reads[0].params);
            });
        };
        screenful(name);
        if (!wanted(overStep)) return;
        inRawTransaction([&] {
            m_raw.exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO 紙品借入借出資料 (單號, 借入借出, 借還, 日期, 同業代號, 同業名稱) "
                         "SELECT 'Q' || substr(CAST(1000000000 + n.i AS TEXT), 2), '借入', '借', ?, ?, '同業' FROM n")
                           .arg(kBorrowings - 1),
                       {c().scalar(S("SELECT MAX(日期) FROM 紙品借入借出資料")), c().scalar(S("SELECT MIN(廠商代號) FROM 廠商資料"))});
            m_raw.exec(S("INSERT INTO 紙品借入借出明細 (單號, 借入借出, 借還, 序, 紙品代號, 紙品名稱, 倉別, 同業代號, 同業名稱, 令, 張, 令數) "
                         "SELECT h.單號, h.借入借出, h.借還, s.序, ?, ?, ?, h.同業代號, h.同業名稱, 1, 0, 1 FROM 紙品借入借出資料 h CROSS JOIN "
                         "(SELECT 1 AS 序 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) s "
                         "WHERE h.單號 >= 'Q' AND h.單號 < 'R' AND h.借入借出 = '借入' AND h.借還 = '借'"),
                       {productCode(1), S("道林紙"), warehouseName(1)});
        });
        if (pg) m_raw.exec(S("ANALYZE 紙品借入借出資料"));
        const auto remove = [&] {
            inRawTransaction([&] {
                m_raw.exec(S("DELETE FROM 紙品借入借出明細 WHERE 單號 >= 'Q' AND 單號 < 'R' AND 借入借出 = '借入' AND 借還 = '借'"));
                m_raw.exec(S("DELETE FROM 紙品借入借出資料 WHERE 單號 >= 'Q' AND 單號 < 'R' AND 借入借出 = '借入' AND 借還 = '借'"));
            });
            if (pg) m_raw.exec(S("VACUUM (ANALYZE) 紙品借入借出資料, 紙品借入借出明細"));
        };
        overBacklog([&] { screenful(overStep); }, remove);
    }

    // ---- lookups -----------------------------------------------------------------------------------

    void lookups()
    {
        const QString code = productCode(123).left(6), name = S("道林紙80g1");
        // As the lookup window reads them: the first screenfuls of a list read as the user scrolls.
        constexpr int kFirstRows = 100;
        auto firstRows = [this](const ListQuery& q) {
            ListCursor list(c(), q);
            int n = 0;
            while (n < kFirstRows && list.next()) ++n;
            return n;
        };
        // The hand-written side finds the products as the lookups do, by the fragments beginning with
        // the text's last window and, for a text long enough, with its first one as well; it checks the
        // match on those.
        auto candidates = [](const QString& key, db::Params& p) {
            QStringList windows{key.right(kProductFragmentLength).toUpper()};
            if (key.size() >= 2 * kProductFragmentLength) windows << key.left(kProductFragmentLength).toUpper();
            QStringList sets;
            for (const QString& w : windows) {
                QString end = w;
                end.back() = QChar(end.back().unicode() + 1);
                p.insert(p.end(), {w, end});
                sets << S("SELECT 紙品代號 FROM 紙品搜尋片段 WHERE 片段 >= ? AND 片段 < ?");
            }
            return S("p.紙品代號 IN (") + sets.join(S(" INTERSECT ")) + S(")");
        };
        // A lookup whose search finds nothing lists every row instead, as the window does.
        const auto orEvery = [this](const QString& sql, const db::Params& params, const QString& every, const db::Params& everyParams) {
            return std::function<int()>([=, this] {
                const int n = m_raw.fetch(sql, params);
                return n > 0 ? n : m_raw.fetch(every, everyParams);
            });
        };
        const QString productColumns = S("SELECT p.紙品代號, p.紙品名稱, p.長, p.寬, p.廠牌, p.計價單位, p.基重, p.令重, ");
        for (const QString& key : {code, name}) {
            const QString by = key == code ? S("code") : S("name");
            db::Params general, withStock{warehouseName(1)};
            const QString found = candidates(key, general);
            candidates(key, withStock);
            general.insert(general.end(), {S("%") + key + S("%"), S("%") + key + S("%")});
            withStock.insert(withStock.end(), {key + S("%"), S("%") + key + S("%")});
            stepBeside(QStringLiteral("product lookup by %1 '%2'").arg(by, key), Kind::Interactive,
                       [&] { return firstRows(ProductLookupQuery(c(), key, {}, LookupColumns::Shown)); },
                       orEvery(productColumns + S("p.庫存數量 FROM 紙品資料 p WHERE ") + found +
                                   S(" AND (upper(p.紙品代號) LIKE upper(?) OR upper(p.紙品名稱) LIKE upper(?)) ORDER BY p.紙品代號 LIMIT 100"),
                               general, productColumns + S("p.庫存數量 FROM 紙品資料 p ORDER BY p.紙品代號 LIMIT 100"), {}));
            const QString stockFrom = S("COALESCE(w.庫存數量, 0) FROM 紙品資料 p LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 AND w.倉別 = ? ");
            stepBeside(QStringLiteral("product lookup with stock by %1 '%2'").arg(by, key), Kind::Interactive,
                       [&] { return firstRows(ProductStockLookupQuery(c(), key, {QString(), warehouseName(1)}, LookupColumns::Shown)); },
                       [=, this] {
                           return m_raw.fetch(productColumns + stockFrom + S("WHERE ") + found +
                                                  S(" AND (upper(p.紙品代號) LIKE upper(?) OR upper(p.紙品名稱) LIKE upper(?)) "
                                                    "ORDER BY p.紙品代號 LIMIT 100"),
                                              withStock);
                       });
        }
        // Common texts: one character in every name, two in an eighth of them.
        for (const QString& key : {S("紙"), S("模造")})
            step(QStringLiteral("product lookup by name '%1'").arg(key), Kind::Interactive,
                 [&] { return firstRows(ProductLookupQuery(c(), key, {}, LookupColumns::Shown)); },
                 S("SELECT 紙品代號, 紙品名稱, 長, 寬, 廠牌, 計價單位, 基重, 令重, 庫存數量 FROM 紙品資料 "
                   "WHERE upper(紙品代號) LIKE upper(?) OR upper(紙品名稱) LIKE upper(?) ORDER BY 紙品代號 LIMIT 100"),
                 {S("%") + key + S("%"), S("%") + key + S("%")});
        const QString customerRaw = S("SELECT 客戶代號, 客戶簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號 FROM 客戶資料 ");
        const QString partyMatch = S("WHERE upper(%1代號) LIKE upper(?) OR upper(%1簡稱) LIKE upper(?) OR 索引簡碼 = ? ORDER BY %1代號");
        for (const QString& key : {customerCode(42).left(5), S("大同印刷")}) {
            stepBeside(QStringLiteral("customer lookup '%1'").arg(key), Kind::Interactive, [&] { return int(ReadCustomerLookup(c(), key).size()); },
                       orEvery(customerRaw + partyMatch.arg(S("客戶")), {S("%") + key + S("%"), S("%") + key + S("%"), key},
                               customerRaw + S("ORDER BY 客戶代號"), {}));
        }
        const QString vendorRaw = S("SELECT 廠商代號, 廠商簡稱, 統一編號 FROM 廠商資料 ");
        for (const QString& key : {vendorCode(7).left(4), S("正隆紙業1")}) {
            stepBeside(QStringLiteral("vendor lookup '%1'").arg(key), Kind::Interactive, [&] { return int(ReadVendorLookup(c(), key).size()); },
                       orEvery(vendorRaw + partyMatch.arg(S("廠商")), {S("%") + key + S("%"), S("%") + key + S("%"), key},
                               vendorRaw + S("ORDER BY 廠商代號"), {}));
        }
        // A vendor's open payables and the intake window's open purchase lines of a vendor.
        step(QStringLiteral("open items of vendor %1").arg(vendorCode(3)), Kind::Interactive,
             [&] { return OpenPayables(c(), vendorCode(3), QString()).size(); },
             S("SELECT h.付款年月, d.進貨單號, d.入庫單號, d.進貨序, d.紙品代號, d.紙品名稱, d.基重, "
               "CASE WHEN d.單別 = '退貨' THEN -d.合計 ELSE d.合計 END, d.已付金額, "
               "CASE WHEN d.單別 = '退貨' THEN -d.合計 ELSE d.合計 END - d.已付金額, d.發票號碼 "
               "FROM 進料入庫明細 d JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號 WHERE h.廠商代號 = ? "
               "AND ABS(CASE WHEN d.單別 = '退貨' THEN -d.合計 ELSE d.合計 END - d.已付金額) >= 0.005 "
               "ORDER BY h.付款年月, d.進貨單號, d.進貨序, d.入庫單號"),
             {vendorCode(3)});
        step(QStringLiteral("vendors with open payables '%1'").arg(vendorCode(3)), Kind::Interactive,
             [&] { return FindVendorsWithPayables(c(), vendorCode(3)).size(); });
        step(QStringLiteral("price list of customer %1").arg(customerCode(0)), Kind::Interactive,
             [&] { return pricing::ReadPriceListLines(c(), pricing::Party::Customer, pricing::PriceFamily::Ream, customerCode(0), {}).size(); },
             S("SELECT l.紙品代號, p.紙品名稱, p.廠牌, p.長, p.寬, p.基重, p.令重, l.折扣前令價, l.折扣, l.折扣後令價, l.日期, p.規格單位 "
               "FROM 客戶牌價明細_令 l JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號 WHERE l.客戶代號 = ? ORDER BY l.紙品代號"),
             {customerCode(0)});
        step(S("account lookup '11'"), Kind::Interactive, [&] { return ReadAccountLookup(c(), S("11")).size(); },
             S("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 LIKE ? OR 科目名稱 LIKE ? ORDER BY 會計科目"),
             {S("%11%"), S("%11%")});
        // The sales window's query page searched by a month's number prefix over all dates, in its
        // first order (by customer code, the newest number first): the first screenful the page
        // shows, the lines of its first 100 documents, read whole in one statement as the page reads
        // it. By hand, the numbers are found as the page finds them: those beginning with the text by
        // a range, those holding it after k characters by a range after each beginning of k
        // characters, and the longer ones.
        {
            SalesQueryCriteria month;
            month.text = S("11312");
            const SalesQuery sq = SalesQueryStatement(month, c().engine());
            ListQuery page;
            page.add(sq.firstSql, sq.params);
            page.reads.back().few = true;
            // The numbers' beginnings of 5 characters by leaps through the index, and of 1 to 5 from them.
            const QString numbers =
                S("WITH RECURSIVE b(x) AS (SELECT (SELECT substr(銷貨單號, 1, 5) FROM 銷貨資料 WHERE length(銷貨單號) >= 5 "
                  "ORDER BY 銷貨單號 LIMIT 1) UNION ALL SELECT (SELECT substr(銷貨單號, 1, 5) FROM 銷貨資料 WHERE 銷貨單號 > b.x || ? "
                  "AND length(銷貨單號) >= 5 AND substr(銷貨單號, 1, 5) > b.x ORDER BY 銷貨單號 LIMIT 1) FROM b WHERE b.x IS NOT NULL), "
                  "s(x) AS (SELECT substr(x, 1, 1) FROM b UNION SELECT substr(x, 1, 2) FROM b UNION SELECT substr(x, 1, 3) FROM b "
                  "UNION SELECT substr(x, 1, 4) FROM b UNION SELECT x FROM b) "
                  "SELECT 銷貨單號 FROM 銷貨資料 WHERE 銷貨單號 >= '11312' AND 銷貨單號 < '11313' UNION ALL "
                  "SELECT 銷貨資料.銷貨單號 FROM s JOIN 銷貨資料 ON 銷貨資料.銷貨單號 >= s.x || '11312' AND 銷貨資料.銷貨單號 < s.x || '11313' "
                  "UNION ALL SELECT 銷貨單號 FROM 銷貨資料 WHERE length(銷貨單號) > 10 AND 銷貨單號 LIKE '%11312%'");
            step(S("sales query page by month"), Kind::Interactive,
                 [&] {
                     ListCursor list(c(), page);
                     int n = 0;
                     while (list.next()) ++n;
                     return n;
                 },
                 S("SELECT h.銷貨單號, h.銷貨日期, c.客戶簡稱, d.紙品代號, d.紙品名稱, d.廠牌, d.基重, d.長, d.寬, d.單位, d.令, d.張, "
                   "h.發票號碼, d.說明, h.廠商簡稱, CASE WHEN d.議價 IS NULL AND COALESCE(d.議價說明, '') = '' THEN '' ELSE 'Y' END, "
                   "CASE WHEN d.令價加價 IS NULL AND d.小量加價 IS NULL AND d.基本量 IS NULL THEN '' ELSE 'Y' END, h.單別, "
                   "p.進貨單號, p.廠商簡稱, h.銷貨單號 "
                   "FROM (SELECT h.銷貨單號 FROM 銷貨資料 h JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE h.銷貨單號 IN (") +
                     numbers +
                     S(") ORDER BY h.客戶代號, h.銷貨單號 DESC LIMIT 100) f JOIN 銷貨資料 h ON h.銷貨單號 = f.銷貨單號 "
                       "LEFT JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                       "LEFT JOIN 進貨資料 p ON p.銷貨單號 = h.銷貨單號 ORDER BY h.客戶代號, h.銷貨單號 DESC, d.序, p.進貨單號"),
                 {QString::fromUcs4(U"\U0010FFFF", 1)});
        }
    }

    // ---- billing window: a month's unpriced lines brought in --------------------------------------

    // The billing window's bulk add for the customer and month with the most unpriced lines: read
    // from 銷貨明細查詢, each priced from the customer's lists, written into the grid.
    void billingBulkAdd()
    {
        const QString stepPrefix = S("billing bulk add of a month");
        if (!wanted(stepPrefix)) return;
        const db::Rows top = c().query(S("SELECT h.客戶代號, h.請款年月, COUNT(*) FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 "
                                         "WHERE NOT EXISTS (SELECT 1 FROM 銷貨出庫明細 x WHERE x.銷貨單號 = d.銷貨單號 AND x.銷貨序 = d.序) "
                                         "GROUP BY h.客戶代號, h.請款年月 ORDER BY COUNT(*) DESC LIMIT 1"));
        if (top.empty()) return;
        QuietMessages messages;
        std::unique_ptr<QWidget> w(createForm(S("frm銷貨出庫作業")));
        auto* form = dynamic_cast<frm銷貨出庫作業*>(w.get());
        if (!form) return;
        form->show();
        QApplication::processEvents();
        const QString customer = top[0].text(0).trimmed(), month = top[0].text(1).trimmed();
        auto* grid = form->lineGrid();
        step(QStringLiteral("%1 (%2, %3, %4 lines)").arg(stepPrefix, customer, month).arg(top[0].number(2)), Kind::Heavy, [&] {
            static_cast<RecordForm*>(form)->EnterAddMode();
            form->findChild<QLineEdit*>(S("txt客戶代號"))->setText(customer);
            form->findChild<QLineEdit*>(S("txt請款年月"))->setText(month);
            form->findChild<QLineEdit*>(S("txt發票稅率"))->setText(S("5"));
            form->AddUnpricedSalesLines();
            return grid->lineCount();
        });
    }

    // ---- saves -------------------------------------------------------------------------------------

    // A save, edit or delete by hand, doing what the program's does with the fewest statements: the
    // write lock; for a new document the next number of its own series read under it, for a stored
    // one its header and lines read; the products, warehouses, accounts and party checked, a
    // delete's refusing rules read (deleteReads); what the stored document wrote beside its two
    // tables taken back (undoWrites); header and lines written (a new document's lines in one
    // statement, an edit's header, its removed, changed and added lines); the stock moved by the difference per product and warehouse with the products'
    // totals; what the document writes beside them; committed. On a server the reads go in one round
    // trip and the writes with the commit in another. `stored`: the document as stored (none: a new
    // one); `doc`: as it is written (none: the delete). Returns the number.
    QString rawWrite(const DocumentKind& k, const DocumentModel* stored, const DocumentModel* doc)
    {
        const bool pg = c().engine() == db::Engine::Postgres;
        const DocumentType& t = *k.type;
        const QString header = QString::fromUtf8(t.headerTable.name), lines = QString::fromUtf8(t.lineTable.name);
        const QString num = t.numberColumn;
        QString kindWhere;
        QStringList kindCols;
        db::Params kindValues;
        for (auto it = t.kind.begin(); it != t.kind.end(); ++it) {
            kindWhere += QStringLiteral(" AND %1 = ?").arg(it.key());
            kindCols << it.key();
            kindValues.push_back(it.value());
        }
        auto marks = [](qsizetype n) { return QStringList(n, S("?")).join(S(", ")); };
        auto distinct = [](const QStringList& l) {
            QStringList out;
            for (const QString& x : l)
                if (!x.isEmpty() && !out.contains(x)) out << x;
            return out;
        };
        auto keyed = [&](const QString& number) {
            db::Params p{number};
            p.insert(p.end(), kindValues.begin(), kindValues.end());
            return p;
        };
        const std::vector<DocumentKind::Move> added = doc && k.moves ? k.moves(*doc) : std::vector<DocumentKind::Move>{};
        const std::vector<DocumentKind::Move> taken = stored && k.moves ? k.moves(*stored) : std::vector<DocumentKind::Move>{};
        QStringList products, warehouses, accounts;
        for (const auto& m : added) {
            products << m.product;
            warehouses << m.warehouse;
        }
        for (const auto& m : taken) products << m.product;
        if (doc) {
            for (const DocumentLine& l : doc->lines())
                for (const char* col : {"借方代號", "貸方代號", "會計科目"}) accounts << l.text(S(col));
            for (const char* col : {"借方會計科目", "貸方會計科目"}) accounts << doc->text(S(col));
        }
        products = distinct(products);
        warehouses = distinct(warehouses);
        accounts = distinct(accounts);
        QString partyTable, partyColumn;
        if (doc)
            for (const auto& [table, column] : {std::pair{S("客戶資料"), S("客戶代號")}, std::pair{S("廠商資料"), S("廠商代號")}})
                if (k.partyLookedUp && !doc->text(column).isEmpty()) partyTable = table, partyColumn = column;

        std::vector<RawDb::Statement> reads{{pg ? S("BEGIN") : S("BEGIN IMMEDIATE"), {}}};
        if (pg) reads.push_back({S("SELECT pg_advisory_xact_lock(7305202612)"), {}});
        const size_t atNumber = reads.size();
        // A stored document's header and lines; a typed number checked free under the lock; else the
        // series' last read.
        const QString storedNumber = stored ? stored->storedNumber() : QString();
        const QString typed = !stored && k.typedNumber ? doc->text(num) : QString();
        if (stored) {
            reads.push_back({QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(header, num, kindWhere), keyed(storedNumber)});
            if (t.hasLines())
                reads.push_back({QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3 ORDER BY %4").arg(lines, num, kindWhere, t.lineNumberColumn),
                                 keyed(storedNumber)});
        } else if (!typed.isEmpty()) {
            reads.push_back({QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?%3").arg(num, header, kindWhere), keyed(typed)});
        } else {
            reads.push_back({QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 >= 'Y' AND %1 < 'Z'%3").arg(num, header, kindWhere), kindValues});
        }
        const size_t atBalances = reads.size();
        if (!products.isEmpty())
            reads.push_back({QStringLiteral("SELECT p.紙品代號, w.倉別, w.庫存數量 FROM 紙品資料 p LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 "
                                            "WHERE p.紙品代號 IN (%1)").arg(marks(products.size())),
                             db::Params(products.begin(), products.end())});
        const size_t atWarehouses = reads.size();
        if (!warehouses.isEmpty())
            reads.push_back({QStringLiteral("SELECT DISTINCT 內容 FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 IN (%1)").arg(marks(warehouses.size())),
                             db::Params(warehouses.begin(), warehouses.end())});
        const size_t atAccounts = reads.size();
        if (!accounts.isEmpty())
            reads.push_back({QStringLiteral("SELECT 會計科目 FROM 會計科目資料 WHERE 會計科目 IN (%1)").arg(marks(accounts.size())),
                             db::Params(accounts.begin(), accounts.end())});
        const size_t atParty = reads.size();
        if (!partyTable.isEmpty())
            reads.push_back({QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(partyColumn, partyTable), {doc->text(partyColumn)}});
        if (doc && k.extraReads)
            for (const DocumentKind::Write& r : k.extraReads(*doc)) reads.push_back({r.sql, r.params});
        const size_t atDeleteReads = reads.size();
        if (!doc && k.deleteReads)
            for (const DocumentKind::Write& r : k.deleteReads(storedNumber)) reads.push_back({r.sql, r.params});
        try {
            const std::vector<RawDb::Cells> got = m_raw.batch(reads);
            for (size_t i = atDeleteReads; i < got.size(); ++i)
                if (!got[i].empty()) throw std::runtime_error("the delete is refused");
            // Stock per product: its warehouses' balances as read, then moved.
            std::map<QString, std::map<QString, std::pair<double, bool>>> stock;   // product -> warehouse -> (quantity, stored)
            if (!products.isEmpty()) {
                for (const auto& row : got[atBalances]) {
                    auto& p = stock[row[0].toString()];
                    if (!row[1].isNull()) p[row[1].toString()] = {row[2].toDouble(), true};
                }
                if (stock.size() != size_t(products.size())) throw std::runtime_error("unknown product");
            }
            if (!warehouses.isEmpty() && got[atWarehouses].size() != size_t(warehouses.size())) throw std::runtime_error("unknown warehouse");
            if (!accounts.isEmpty() && got[atAccounts].size() != size_t(accounts.size())) throw std::runtime_error("unknown account");
            if (!partyTable.isEmpty() && got[atParty].empty()) throw std::runtime_error("unknown party");
            if (stored && got[atNumber].empty()) throw std::runtime_error("the stored document is gone");
            if (!typed.isEmpty() && !got[atNumber].empty()) throw std::runtime_error("the typed number is taken");
            QString number = storedNumber;
            if (!stored && !typed.isEmpty()) number = typed;
            if (!stored && typed.isEmpty()) {
                const QString last = got[atNumber].empty() || got[atNumber][0][0].isNull() ? QString() : got[atNumber][0][0].toString();
                number = S("Y") + QString::number(last.mid(1).toLongLong() + 1).rightJustified(8, QLatin1Char('0'));
            }

            std::vector<RawDb::Statement> writes;
            if (stored && k.undoWrites)
                for (const DocumentKind::Write& w : k.undoWrites(*stored, storedNumber)) writes.push_back({w.sql, w.params});
            // The header's and lines' own columns as the document holds them.
            QStringList cols;
            db::Params values;
            if (doc)
                for (auto it = doc->header.begin(); it != doc->header.end(); ++it)
                    if (it.key() != num && !kindCols.contains(it.key()) && t.headerTable.column(it.key())) {
                        cols << it.key();
                        values.push_back(it.value());
                    }
            QStringList lineCols;
            if (doc && !doc->lines().empty())
                for (const QString& col : doc->lines().front().values.keys())
                    if (t.lineTable.column(col) && col != num && col != t.lineNumberColumn && !kindCols.contains(col)) lineCols << col;
            auto insertLines = [&](const std::vector<const DocumentLine*>& rows) {
                if (rows.empty()) return;
                QStringList tuples;
                db::Params lv;
                for (const DocumentLine* l : rows) {
                    tuples << S("(") + marks(2 + kindCols.size() + lineCols.size()) + S(")");
                    lv.push_back(number);
                    lv.push_back(l->number);
                    lv.insert(lv.end(), kindValues.begin(), kindValues.end());
                    for (const QString& col : lineCols) lv.push_back(l->values.value(col));
                }
                writes.push_back({QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                      .arg(lines, (QStringList{num, t.lineNumberColumn} + kindCols + lineCols).join(S(", ")), tuples.join(S(", "))),
                                  lv});
            };
            if (!doc) {
                if (t.hasLines()) writes.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(lines, num, kindWhere), keyed(number)});
                writes.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ?%3").arg(header, num, kindWhere), keyed(number)});
            } else if (!stored) {
                values.insert(values.begin(), kindValues.begin(), kindValues.end());
                values.insert(values.begin(), number);
                writes.push_back({QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(header, (QStringList{num} + kindCols + cols).join(S(", ")), marks(1 + kindCols.size() + cols.size())),
                                  values});
                if (t.hasLines()) {
                    std::vector<const DocumentLine*> all;
                    for (const DocumentLine& l : doc->lines()) all.push_back(&l);
                    insertLines(all);
                }
            } else {
                QStringList sets;
                for (const QString& col : cols) sets << col + S(" = ?");
                const db::Params where = keyed(number);
                values.insert(values.end(), where.begin(), where.end());
                if (!sets.isEmpty())
                    writes.push_back({QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4").arg(header, sets.join(S(", ")), num, kindWhere), values});
                if (t.hasLines()) {
                    // By line number: the stored lines the edit left out deleted, those it changed
                    // updated, its new ones added in one statement.
                    QStringList gone;
                    db::Params goneValues{number};
                    for (const DocumentLine& l : stored->lines())
                        if (!doc->line(l.number)) {
                            gone << S("?");
                            goneValues.push_back(l.number);
                        }
                    goneValues.insert(goneValues.end(), kindValues.begin(), kindValues.end());
                    if (!gone.isEmpty())
                        writes.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)%5")
                                              .arg(lines, num, t.lineNumberColumn, gone.join(S(", ")), kindWhere),
                                          goneValues});
                    std::vector<const DocumentLine*> fresh;
                    for (const DocumentLine& l : doc->lines()) {
                        const DocumentLine* was = stored->line(l.number);
                        if (!was) {
                            fresh.push_back(&l);
                            continue;
                        }
                        QStringList lineSets;
                        db::Params lv;
                        for (const QString& col : lineCols)
                            if (l.values.value(col).toString() != was->values.value(col).toString()) {
                                lineSets << col + S(" = ?");
                                lv.push_back(l.values.value(col));
                            }
                        if (lineSets.isEmpty()) continue;
                        lv.push_back(number);
                        lv.push_back(l.number);
                        lv.insert(lv.end(), kindValues.begin(), kindValues.end());
                        writes.push_back({QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?%5")
                                              .arg(lines, lineSets.join(S(", ")), num, t.lineNumberColumn, kindWhere),
                                          lv});
                    }
                    insertLines(fresh);
                }
            }
            // The stock moved by what the document moves now less what it moved as stored.
            std::map<std::pair<QString, QString>, double> moved;
            for (const auto& m : added) moved[{m.product, m.warehouse}] += m.quantity;
            for (const auto& m : taken) moved[{m.product, m.warehouse}] -= m.quantity;
            QStringList touched;
            for (const auto& [where, delta] : moved) {
                if (delta == 0) continue;
                auto& [q, inStock] = stock[where.first][where.second];
                q += delta;
                writes.push_back({inStock ? S("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?")
                                          : S("INSERT INTO 紙品倉別 (庫存數量, 紙品代號, 倉別) VALUES (?, ?, ?)"),
                                  {q, where.first, where.second}});
                inStock = true;
                if (!touched.contains(where.first)) touched << where.first;
            }
            for (const QString& p : touched) {
                double total = 0;
                for (const auto& [w, qs] : stock[p]) total += qs.first;
                writes.push_back({S("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {total, p}});
            }
            if (doc && k.extraWrites)
                for (const DocumentKind::Write& w : k.extraWrites(*doc, number)) writes.push_back({w.sql, w.params});
            writes.push_back({S("COMMIT"), {}});
            m_raw.batch(writes);
            return number;
        } catch (...) {
            m_raw.rollbackQuietly();
            throw;
        }
    }

    // What one save, edit or delete sent (the last one timed): statements and round trips, shown
    // under its step and kept in its note. With ZELVORA_BENCH_TRACE set, every statement's text too.
    class Traced {
    public:
        explicit Traced(db::Connection& c) : m_c(c), m_trace(qEnvironmentVariableIsSet("ZELVORA_BENCH_TRACE")) {}
        ~Traced() { db::setStatementLog(m_c, {}); }
        db::Traffic start()
        {
            if (m_trace) {
                m_texts.clear();
                m_clock.start();
                db::setStatementLog(m_c, [this](const QString& sql) {
                    // Each statement with the time since the one before (what that one cost, with the code between).
                    m_texts << QStringLiteral("%1 ms  %2").arg(double(m_clock.nsecsElapsed()) / 1e6, 7, 'f', 3).arg(sql.left(300));
                    m_clock.restart();
                });
            }
            return db::traffic(m_c);
        }
        void stop(const db::Traffic& before)
        {
            if (m_trace) m_texts << QStringLiteral("%1 ms  (end)").arg(double(m_clock.nsecsElapsed()) / 1e6, 7, 'f', 3);
            db::setStatementLog(m_c, {});
            m_last = {db::traffic(m_c).statements - before.statements, db::traffic(m_c).roundTrips - before.roundTrips};
            m_seen = true;
        }
        void report(const QString& step, std::vector<Result>& results)
        {
            if (!m_seen) return;
            m_seen = false;
            const QString note = QStringLiteral(" program %1 statements, %2 round trips;").arg(m_last.statements).arg(m_last.roundTrips);
            std::fprintf(stderr, "    %s\n", qPrintable(note));
            for (const QString& t : m_texts) std::fprintf(stderr, "      | %s\n", qPrintable(t));
            m_texts.clear();
            if (!results.empty() && results.back().step == step) results.back().note += note;
        }

    private:
        db::Connection& m_c;
        bool m_trace;
        bool m_seen = false;
        db::Traffic m_last;
        QStringList m_texts;
        QElapsedTimer m_clock;
    };

    // The hand-written side of the step just timed, run `runs` times (its rows and the statements and
    // round trips of its last run joined to the step's result).
    void besideLast(const QString& step, int runs, const std::function<int()>& run)
    {
        if (!wanted(step)) return;
        Result raw{step, Kind::Interactive};
        RawDb::Traffic sent;
        try {
            raw.raw = time(runs, [&] {
                const RawDb::Traffic before = m_raw.traffic();
                const int rows = run();
                sent = {m_raw.traffic().statements - before.statements, m_raw.traffic().roundTrips - before.roundTrips};
                return rows;
            }, &raw.rawRows);
            raw.note = QStringLiteral(" by hand %1 statements, %2 round trips;").arg(sent.statements).arg(sent.roundTrips);
            std::fprintf(stderr, "    %s\n", qPrintable(raw.note));
        } catch (const std::exception& e) {
            raw.note = QStringLiteral(" raw failed: ") + QString::fromUtf8(e.what()).left(120);
        }
        if (!m_results.empty() && m_results.back().step == step) {
            Result& r = m_results.back();
            r.raw = raw.raw;
            r.rawRows = raw.rawRows;
            r.note += raw.note;
        }
    }

    void saves()
    {
        for (const DocumentKind& k : documentKinds()) {
            const int lines = std::min(20, k.maxLines);
            const QString saveStep = QStringLiteral("save a %1-line %2").arg(lines).arg(k.name);
            if (!wanted(saveStep) && !wanted(QStringLiteral("edit a %1-line %2").arg(lines).arg(k.name)) &&
                !wanted(QStringLiteral("delete a %1-line %2").arg(lines).arg(k.name)))
                continue;   // nothing made or saved
            try {
                savesOf(k, lines);
            } catch (const std::exception& e) {
                // What the steps need could not be made: the kind's steps that are left fail.
                Result r{saveStep, Kind::Interactive};
                r.note = QStringLiteral("failed: ") + QString::fromUtf8(e.what()).left(120);
                add(r);
            }
        }
    }

    // The consignment balances (a product's, a customer's product's) by their keys; those the
    // documents of a kind opened are left at nothing when the documents go, and go with them.
    struct OpenedBalance {
        const char *table, *key, *quantity;
    };
    static constexpr OpenedBalance kOpenedBalances[] = {{"寄庫庫存資料", "TRIM(紙品代號)", "庫存數量"},
                                                        {"寄庫客戶庫存明細", "TRIM(COALESCE(客戶代號, '')) || '/' || TRIM(紙品代號)", "令數"}};
    std::vector<QSet<QString>> balanceKeys()
    {
        std::vector<QSet<QString>> keys;
        for (const OpenedBalance& b : kOpenedBalances) {
            QSet<QString>& k = keys.emplace_back();
            for (const db::Row& r : c().query(QStringLiteral("SELECT %1 FROM %2").arg(S(b.key), S(b.table)))) k.insert(r.text(0));
        }
        return keys;
    }
    void removeOpenedBalances(const std::vector<QSet<QString>>& before)
    {
        for (size_t i = 0; i < std::size(kOpenedBalances); ++i) {
            const OpenedBalance& b = kOpenedBalances[i];
            for (const db::Row& r : c().query(QStringLiteral("SELECT %1 FROM %2 WHERE COALESCE(%3, 0) = 0").arg(S(b.key), S(b.table), S(b.quantity))))
                if (!before[i].contains(r.text(0)))
                    c().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(S(b.table), S(b.key)), {r.text(0)});
        }
    }

    // The save, edit and delete steps of one kind, each beside its hand-written side.
    void savesOf(const DocumentKind& k, int lines)
    {
        const std::vector<QSet<QString>> opened = balanceKeys();
        const int products = std::min(dataSize(m_o.size).products, 2000), warehouses = dataSize(m_o.size).warehouses;
        const int n = repeat(Kind::Interactive) + 1;
        {
            const QString saveStep = QStringLiteral("save a %1-line %2").arg(lines).arg(k.name);
            const QString editStep = QStringLiteral("edit a %1-line %2").arg(lines).arg(k.name);
            const QString deleteStep = QStringLiteral("delete a %1-line %2").arg(lines).arg(k.name);
            // The documents made (and what they need saved first) before the clock runs; what was
            // saved for them goes again at the end, after them.
            std::vector<DocumentKind::Made> made;
            auto make = [&] {
                DocumentModel d = k.make(m_rng, lines, S("1131230"), products, warehouses);
                if (k.prepare)
                    for (DocumentKind::Made& m : k.prepare(c(), d)) made.push_back(std::move(m));
                return d;
            };
            auto ready = [&] {
                std::vector<DocumentModel> docs;
                for (int i = 0; i < n; ++i) docs.push_back(make());
                return docs;
            };
            std::vector<QString> saved, byHand;
            std::vector<DocumentModel> docs = ready();
            size_t next = 0;
            auto take = [&]() -> const DocumentModel& {
                if (next >= docs.size()) throw std::runtime_error("more saves than documents made");
                return docs[next++];
            };
            // Between a window's saves the clerk reads its message: the program's idle work (the
            // log's checkpoint, see SqliteConnection) runs then, untimed, as it does at the window.
            const auto idle = [] { QApplication::processEvents(); };
            // The hand-written side's documents as stored, each with its edit, loaded before the clock runs.
            auto loaded = [&](const std::vector<QString>& numbers) {
                std::vector<DocumentModel> out;
                for (const QString& number : numbers)
                    if (std::optional<DocumentModel> d = LoadDocument(c(), *k.type, number)) out.push_back(std::move(*d));
                return out;
            };
            Traced traced(c());
            stepBeside(saveStep, Kind::Interactive, [&] {
                const auto before = traced.start();
                saved.push_back(k.save(c(), take()));
                traced.stop(before);
                return lines;
            }, {}, idle);
            traced.report(saveStep, m_results);
            if (wanted(saveStep)) {
                docs = ready();
                next = 0;
                idle();   // the program's last save's idle work is not the hand-written side's
                besideLast(saveStep, repeat(Kind::Interactive), [&] {
                    byHand.push_back(rawWrite(k, nullptr, &take()));
                    return lines;
                });
            }
            // Run without the save step (--only), the edit and delete steps find their documents saved
            // before the clock runs, on both sides: a save timed inside them is not theirs.
            auto savedAhead = [&](const QString& step) {
                if (!wanted(step) || wanted(saveStep)) return;
                while (saved.size() < size_t(n)) saved.push_back(k.save(c(), make()));
                if (byHand.empty()) {
                    docs = ready();
                    for (int i = 0; i < repeat(Kind::Interactive); ++i) byHand.push_back(rawWrite(k, nullptr, &docs[size_t(i)]));
                }
                idle();
            };
            savedAhead(editStep);
            // An edit as the window makes it: the stored document loaded, changed and saved again.
            size_t edited = 0;
            stepBeside(editStep, Kind::Interactive, [&] {
                if (saved.empty()) throw std::runtime_error("nothing saved to edit");
                QString& number = saved[edited++ % saved.size()];
                std::optional<DocumentModel> doc = LoadDocument(c(), *k.type, number);
                if (!doc) throw std::runtime_error("the saved document is gone");
                k.edit(m_rng, *doc, products, warehouses);
                const auto before = traced.start();
                number = k.save(c(), *doc);
                traced.stop(before);
                return lines;
            }, {}, idle);
            traced.report(editStep, m_results);
            if (wanted(editStep) && !byHand.empty()) {
                const std::vector<DocumentModel> stored = loaded(byHand);
                std::vector<DocumentModel> changed = stored;
                for (DocumentModel& d : changed) k.edit(m_rng, d, products, warehouses);
                size_t i = 0;
                idle();
                besideLast(editStep, int(std::min(stored.size(), size_t(repeat(Kind::Interactive)))), [&] {
                    rawWrite(k, &stored[i], &changed[i]);
                    ++i;
                    return lines;
                });
            }
            savedAhead(deleteStep);
            size_t gone = 0;
            stepBeside(deleteStep, Kind::Interactive, [&] {
                if (gone >= saved.size()) saved.push_back(k.save(c(), make()));
                const auto before = traced.start();
                k.remove(c(), saved[gone++]);
                traced.stop(before);
                return lines;
            }, {}, idle);
            traced.report(deleteStep, m_results);
            if (wanted(deleteStep)) {
                // Documents of its own for the hand-written delete when no save or edit step ran by hand.
                if (byHand.empty())
                    for (int i = 0; i < repeat(Kind::Interactive); ++i) byHand.push_back(rawWrite(k, nullptr, &docs[size_t(i) % docs.size()]));
                const std::vector<DocumentModel> stored = loaded(byHand);
                size_t i = 0;
                idle();
                besideLast(deleteStep, int(std::min(stored.size(), size_t(repeat(Kind::Interactive)))), [&] {
                    rawWrite(k, &stored[i], nullptr);
                    byHand.erase(std::find(byHand.begin(), byHand.end(), stored[i].storedNumber()));
                    ++i;
                    return lines;
                });
            }
            // What is left of both sides, then what was saved for them: the data as the kind found it.
            try {
                for (; gone < saved.size(); ++gone) k.remove(c(), saved[gone]);
                for (const QString& number : byHand) k.remove(c(), number);
                for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDocument(c(), *it->type, it->number);
                removeOpenedBalances(opened);
            } catch (const std::exception& e) {
                if (!m_results.empty()) m_results.back().note += QStringLiteral(" failed to remove what it saved: ") + QString::fromUtf8(e.what()).left(120);
            }
        }
    }

    // ---- stock -------------------------------------------------------------------------------------

    // Every movement of one product (or all), signed, from the documents' own tables.
    static QString movementsSql(bool oneProduct)
    {
        const QString where = oneProduct ? S(" AND d.紙品代號 = ?") : QString();
        const QString k = oneProduct ? S(" AND k.紙品代號 = ?") : QString();
        return S("SELECT d.紙品代號, h.倉別, d.數量 AS q, h.入庫日期 AS 日期 FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號 WHERE 1=1") + where +
               S(" UNION ALL SELECT d.紙品代號, h.倉別, 0 - d.數量, h.出庫日期 FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號 WHERE 1=1") + where +
               S(" UNION ALL SELECT d.紙品代號, d.撥出倉別, 0 - d.令數, h.日期 FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 WHERE 1=1") + where +
               S(" UNION ALL SELECT d.紙品代號, d.撥入倉別, d.令數, h.日期 FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 WHERE 1=1") + where +
               S(" UNION ALL SELECT d.紙品代號, d.倉別, CASE WHEN (d.借入借出 = '借入' AND d.借還 = '借') OR (d.借入借出 = '借出' AND d.借還 = '還') "
                 "THEN " ZELVORA_PEER_LINE_STOCK_SQL " ELSE 0 - " ZELVORA_PEER_LINE_STOCK_SQL " END, h.日期 FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 "
                 "AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE 1=1") + where +
               S(" UNION ALL SELECT k.紙品代號, k.倉別, CASE WHEN k.單別 = '進貨' THEN k.數量 ELSE 0 - k.數量 END, k.日期 FROM 進貨加庫存記錄 k WHERE 1=1") + k +
               S(" UNION ALL SELECT k.紙品代號, k.倉別, CASE WHEN k.單別 = '銷退' THEN k.數量 ELSE 0 - k.數量 END, k.日期 FROM 銷貨扣庫存記錄 k WHERE 1=1") + k;
    }

    void stock()
    {
        const QString code = productCode(0);
        const db::Params seven(7, code);
        stepBeside(QStringLiteral("product stock recount %1").arg(code), Kind::Interactive, [&] {
            RecountProductStock(c(), code);
            return 1;
        }, [&] {
            // The window's work by hand: under the write lock, the workstation's ledger rows cleared,
            // the product recounted (lacking sales rows looked for, sums compared with the balances,
            // the differing ones written), its movements written as ledger rows; committed.
            const QString session = WorkSessionKey();
            try {
                m_raw.batch(ledgerCleared(session));
                recountByHand(code);
                db::Params ledger{session};
                for (const QVariant& v : seven) ledger.push_back(v);
                m_raw.batch({{S("INSERT INTO 盤點記錄表 (工作站, 紙品代號, 倉別, 數量, 日期) SELECT ?, 紙品代號, 倉別, q, 日期 FROM (") +
                                  movementsSql(true) + S(") m"),
                              ledger},
                             {S("COMMIT"), {}}});
            } catch (...) {
                m_raw.rollbackQuietly();
                throw;
            }
            return 1;
        });
        StockQueryFilter f;
        f.code = code;
        step(QStringLiteral("stock query of %1").arg(code), Kind::Interactive, [&] {
            const StockStatement s = StockQueryStatement(f, RecountStockQueryProducts(c(), f));
            return drain(c(), s.sql, s.params);
        }, S("SELECT p.紙品代號, p.紙品名稱, p.基重, p.長, p.寬, p.令重, p.庫存數量, p.計價單位, p.廠牌, w.倉別, w.庫存數量 FROM 紙品資料 p "
             "LEFT JOIN 紙品倉別 w ON w.紙品代號 = p.紙品代號 WHERE p.紙品代號 LIKE ? ORDER BY p.紙品代號, w.倉別"),
             {S("%") + code + S("%")});
        MovementListingFilter m;
        m.dateTo = S("9999999");
        m.code = code;
        stepBeside(QStringLiteral("movement listing of %1").arg(code), Kind::Interactive, [&] {
            RebuildMovementLedger(c(), m);
            const StockStatement s = MovementListingStatement(m);
            return drain(c(), s.sql, s.params);
        }, [&] {
            // The products whose code contains the text, found as the window finds them (those under
            // the rarer of the text's first and last four characters in the search fragments, counted up
            // to 2001, then tested). Then, as
            // the window leaves them for its report, under the write lock: the workstation's ledger rows
            // cleared, each product recounted as the window recounts it first (its sales lines without a
            // stock row looked for, its sums per warehouse compared with its stored balances and total,
            // the differing ones written) and its movements written as ledger rows with the product's
            // name and stock and the counterparties' names; committed. The listing is read from them.
            const RawDb::Cells counted = m_raw.rows(
                S("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM 紙品搜尋片段 WHERE 片段 >= ? AND 片段 < ? LIMIT 2001) a), "
                  "(SELECT COUNT(*) FROM (SELECT 1 FROM 紙品搜尋片段 WHERE 片段 >= ? AND 片段 < ? LIMIT 2001) b)"),
                {code.left(4), fragmentEnd(code.left(4)), code.right(4), fragmentEnd(code.right(4))});
            const QString window = counted.at(0).at(1).toInt() < counted.at(0).at(0).toInt() ? code.right(4) : code.left(4);
            const RawDb::Cells found = m_raw.rows(
                S("SELECT 紙品代號 FROM 紙品資料 WHERE 紙品代號 IN (SELECT 紙品代號 FROM 紙品搜尋片段 WHERE 片段 >= ? AND 片段 < ?) "
                  "AND upper(紙品代號) LIKE upper(?) ORDER BY 紙品代號"),
                {window, fragmentEnd(window), S("%") + code + S("%")});
            const QString session = WorkSessionKey();
            try {
                m_raw.batch(ledgerCleared(session));
                std::vector<RawDb::Statement> rest;
                for (const auto& r : found) {
                    const QString product = r[0].toString();
                    const auto [name, stock] = recountByHand(product);
                    db::Params ledger;
                    for (int i = 0; i < 7; ++i) ledger.insert(ledger.end(), {session, name, stock, product});
                    rest.push_back({namedLedgerSql(), ledger});
                }
                rest.push_back({S("COMMIT"), {}});
                rest.push_back({S("SELECT 紙品代號, 紙品名稱, 日期, 單別, 單號, 倉別, 數量, 庫存, 客戶簡稱 FROM 盤點記錄表 WHERE 工作站 = ? "
                                  "ORDER BY 紙品代號, 日期, 單別, 單號, 倉別"),
                                {session}});
                return int(m_raw.batch(rest).back().size());
            } catch (...) {
                m_raw.rollbackQuietly();
                throw;
            }
        });
    }

    // The write lock taken as the program takes it, then the workstation's ledger rows cleared.
    std::vector<RawDb::Statement> ledgerCleared(const QString& session)
    {
        const bool pg = c().engine() == db::Engine::Postgres;
        std::vector<RawDb::Statement> out{{pg ? S("BEGIN") : S("BEGIN IMMEDIATE"), {}}};
        if (pg) out.push_back({S("SELECT pg_advisory_xact_lock(7305202612)"), {}});
        out.push_back({S("DELETE FROM 盤點記錄表 WHERE 工作站 = ?"), {session}});
        return out;
    }

    // One product's movements as ledger rows of the workstation, each kind's part bound with the
    // workstation, the product's name and stock, then the product: each row's kind and number, the
    // product's name (the line's own when the product is not on file) and stock, the peer's, vendor's
    // or customer's name.
    static QString namedLedgerSql()
    {
        const QString row = S("SELECT ?, d.紙品代號, COALESCE(CAST(? AS TEXT), d.紙品名稱), COALESCE(CAST(? AS DOUBLE PRECISION), 0), ");
        return S("INSERT INTO 盤點記錄表 (工作站, 紙品代號, 紙品名稱, 庫存, 單號, 單別, 日期, 數量, 倉別, 時間, 客戶簡稱) ") + row +
               S("h.入庫單號, '調整入', h.入庫日期, d.數量, h.倉別, d.時間, NULL FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號 "
                 "WHERE d.紙品代號 = ? UNION ALL ") + row +
               S("h.出庫單號, '調整出', h.出庫日期, 0 - d.數量, h.倉別, d.時間, NULL FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號 "
                 "WHERE d.紙品代號 = ? UNION ALL ") + row +
               S("h.單號, '撥出', h.日期, 0 - d.令數, d.撥出倉別, d.時間, NULL FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 "
                 "WHERE d.紙品代號 = ? UNION ALL ") + row +
               S("h.單號, '撥入', h.日期, d.令數, d.撥入倉別, d.時間, NULL FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 "
                 "WHERE d.紙品代號 = ? UNION ALL ") + row +
               S("h.單號, CASE WHEN h.借入借出 = '借入' THEN CASE WHEN h.借還 = '借' THEN '借入' ELSE '借入還' END "
                 "WHEN h.借還 = '借' THEN '借出' ELSE '借出還' END, h.日期, CASE WHEN (h.借入借出 = '借入' AND h.借還 = '借') "
                 "OR (h.借入借出 = '借出' AND h.借還 = '還') THEN " ZELVORA_PEER_LINE_STOCK_SQL " ELSE 0 - " ZELVORA_PEER_LINE_STOCK_SQL " END, d.倉別, d.時間, d.同業名稱 "
                 "FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 "
                 "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE d.紙品代號 = ? AND h.借入借出 IN ('借入', '借出') AND h.借還 IN ('借', '還') UNION ALL ") + row +
               S("d.進貨單號, CASE WHEN d.單別 = '退貨' THEN '進貨退' ELSE d.單別 END, d.日期, "
                 "CASE WHEN d.單別 = '退貨' THEN 0 - d.數量 ELSE d.數量 END, d.倉別, d.時間, v.廠商簡稱 "
                 "FROM 進貨加庫存記錄 d LEFT JOIN 進貨資料 v ON v.進貨單號 = d.進貨單號 WHERE d.紙品代號 = ? "
                 "AND (d.單別 = '進貨' OR d.單別 = '退貨' OR d.單別 = '寄存') UNION ALL "
                 "SELECT ?, d.紙品代號, CAST(? AS TEXT), COALESCE(CAST(? AS DOUBLE PRECISION), 0), d.銷貨單號, d.單別, d.日期, "
                 "CASE WHEN d.單別 = '銷貨' THEN 0 - d.數量 ELSE d.數量 END, d.倉別, d.時間, c.客戶簡稱 "
                 "FROM 銷貨扣庫存記錄 d LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 LEFT JOIN 客戶資料 c ON c.客戶代號 = s.客戶代號 "
                 "WHERE d.紙品代號 = ? AND (d.單別 = '銷貨' OR d.單別 = '銷退')");
    }

    // One product's stock recounted by hand: its sale and return lines without a stock row counted
    // (the program has added them in its first run), its sums per warehouse against its stored balances and total, and only the
    // differing ones written. Gives the product's name and stock as it leaves them (none when the product is not on file).
    std::pair<QVariant, QVariant> recountByHand(const QString& product)
    {
        const std::vector<RawDb::Cells> got = m_raw.batch({
            {S("SELECT COUNT(*) FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 WHERE TRIM(h.單別) IN ('銷貨', '銷退') "
               "AND (d.紙品代號1 = ? OR d.紙品代號 = ?) "
               "AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序)"),
             {product, product}},
            {S("SELECT COALESCE(倉別, ''), SUM(q) FROM (") + movementsSql(true) + S(") m GROUP BY COALESCE(倉別, '')"), db::Params(7, product)},
            {S("SELECT 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 = ?"), {product}},
            {S("SELECT 庫存數量, 紙品名稱 FROM 紙品資料 WHERE 紙品代號 = ?"), {product}},
        });
        QHash<QString, double> stored;
        for (const auto& w : got[2]) stored.insert(w[0].toString(), w[1].toDouble());
        double total = 0;
        for (const auto& w : got[1]) {
            const double q = round3(w[1].toDouble());
            total += q;
            if (!stored.contains(w[0].toString()) || std::abs(stored.value(w[0].toString()) - q) >= 0.0005)
                m_raw.exec(S("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {q, product, w[0]});
        }
        if (!got[1].empty() && (got[3].empty() || std::abs(got[3].front()[0].toDouble() - round3(total)) >= 0.0005))
            m_raw.exec(S("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {round3(total), product});
        if (got[3].empty()) return {};
        return {got[3].front()[1], got[1].empty() ? got[3].front()[0] : QVariant(round3(total))};
    }

    // The first text above every text that begins with `t` (its last character one up).
    static QString fragmentEnd(QString t)
    {
        t.back() = QChar(t.back().unicode() + 1);
        return t;
    }

    // A stock quantity as the recount stores it.
    static double round3(double v) { return std::round(v * 1000) / 1000; }

    // `sql` (ending in "IN (") for 400 keys a statement, sent together.
    static std::vector<RawDb::Statement> inParts(const QString& sql, const QStringList& keys)
    {
        std::vector<RawDb::Statement> out;
        for (qsizetype i = 0; i < keys.size(); i += 400) {
            const QStringList part = keys.mid(i, 400);
            out.push_back({sql + QStringList(part.size(), S("?")).join(S(", ")) + S(")"), db::Params(part.begin(), part.end())});
        }
        return out;
    }

    // The writes that bring the stored balances (`balances`: product, warehouse, quantity) and totals
    // (`products`: product, total) to the rounded sums per product and warehouse, by hand: the
    // differing balances, the missing ones, those no movement names; the totals of products that moved.
    static std::vector<RawDb::Statement> rawStockWrites(const std::map<std::pair<QString, QString>, double>& sums,
                                                        const RawDb::Cells& balances, const RawDb::Cells& products)
    {
        std::map<std::pair<QString, QString>, double> stored;
        std::map<QString, double> totals;
        for (const auto& r : balances) stored[{r[0].toString(), r[1].toString()}] = r[2].toDouble();
        std::vector<RawDb::Statement> writes;
        for (const auto& [key, q] : sums) {
            totals[key.first] += q;
            const auto it = stored.find(key);
            if (it == stored.end())
                writes.push_back({S("INSERT INTO 紙品倉別 (庫存數量, 紙品代號, 倉別) VALUES (?, ?, ?)"), {q, key.first, key.second}});
            else if (std::fabs(it->second - q) > 0.0005)
                writes.push_back({S("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {q, key.first, key.second}});
        }
        for (const auto& [key, q] : stored)
            if (!sums.count(key)) writes.push_back({S("DELETE FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {key.first, key.second}});
        for (const auto& r : products) {
            const auto it = totals.find(r[0].toString());
            if (it != totals.end() && (r[1].isNull() || std::fabs(r[1].toDouble() - round3(it->second)) > 0.0005))
                writes.push_back({S("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {round3(it->second), it->first}});
        }
        return writes;
    }

    // The recount of the marked products by hand: under the write lock, the marks read, their sales
    // lines lacking a stock row counted, their movements summed per product and warehouse (each
    // marked product's rows through its index), balances and totals read, compared, the differing
    // rows written and the marks cleared; committed. Returns the rows written.
    int rawMarkedRecount()
    {
        const bool pg = c().engine() == db::Engine::Postgres;
        // Rows of `from` for each mark m (a product's, or a sale's), found through the key's index.
        const auto ofMarks = [pg](const QString& select, const QString& from, const QString& where, const QString& tail = {},
                                  const QString& marks = S("紙品庫存待核")) {
            return pg ? S("SELECT s.* FROM %5 m CROSS JOIN LATERAL (SELECT %1 FROM %2 WHERE %3%4 OFFSET 0) s").arg(select, from, where, tail, marks)
                      : S("SELECT %1 FROM %5 m CROSS JOIN %2 WHERE %3%4").arg(select, from, where, tail, marks);
        };
        std::vector<RawDb::Statement> reads{{pg ? S("BEGIN") : S("BEGIN IMMEDIATE"), {}}};
        if (pg) reads.push_back({S("SELECT pg_advisory_xact_lock(7305202612)"), {}});
        const size_t at = reads.size();
        reads.push_back({S("SELECT (SELECT COUNT(*) FROM 紙品庫存全部待核), (SELECT COUNT(*) FROM 紙品庫存待核)"), {}});
        // The marked sales' lines without a stock row (the saves wrote them all).
        reads.push_back({S("SELECT COUNT(*) FROM (") +
                             ofMarks(S("d.序"), S("銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號"),
                                     S("d.銷貨單號 = m.銷貨單號 AND TRIM(h.單別) IN ('銷貨', '銷退') AND NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k "
                                       "WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序)"),
                                     {}, S("銷貨扣庫存待核")) +
                             S(") x"),
                         {}});
        QStringList arms;
        const struct {
            const char *select, *from, *where;
        } parts[] = {
            {"d.紙品代號, h.倉別, SUM(d.數量)", "入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號", ""},
            {"d.紙品代號, h.倉別, 0 - SUM(d.數量)", "出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號", ""},
            {"d.紙品代號, d.撥出倉別, 0 - SUM(d.令數)", "紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號", ""},
            {"d.紙品代號, d.撥入倉別, SUM(d.令數)", "紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號", ""},
            {"d.紙品代號, d.倉別, SUM(CASE WHEN (d.借入借出 = '借入' AND d.借還 = '借') OR (d.借入借出 = '借出' AND d.借還 = '還') "
             "THEN " ZELVORA_PEER_LINE_STOCK_SQL " ELSE 0 - " ZELVORA_PEER_LINE_STOCK_SQL " END)",
             "紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 "
             "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號", ""},
            {"d.紙品代號, d.倉別, SUM(CASE WHEN d.單別 = '退貨' THEN 0 - d.數量 ELSE d.數量 END)", "進貨加庫存記錄 d",
             " AND d.單別 IN ('進貨', '退貨', '寄存')"},
            {"d.紙品代號, d.倉別, SUM(CASE WHEN d.單別 = '銷退' THEN d.數量 ELSE 0 - d.數量 END)", "銷貨扣庫存記錄 d", " AND d.單別 IN ('銷貨', '銷退')"},
        };
        for (const auto& p : parts) {
            const QString select = S(p.select), keys = select.section(S(", "), 0, 1);
            arms << ofMarks(S("%1 AS 紙品代號, %2 AS 倉別, %3 AS q").arg(select.section(S(", "), 0, 0), select.section(S(", "), 1, 1),
                                                                     select.section(S(", "), 2)),
                            S(p.from), S("d.紙品代號 = m.紙品代號") + S(p.where), S(" GROUP BY ") + keys);
        }
        // Each product's movements summed per warehouse (a movement without one in ""), in one statement.
        reads.push_back({S("SELECT x.紙品代號, COALESCE(x.倉別, ''), SUM(x.q) FROM (") + arms.join(S(" UNION ALL ")) +
                             S(") x GROUP BY x.紙品代號, COALESCE(x.倉別, '')"),
                         {}});
        reads.push_back({ofMarks(S("w.紙品代號, w.倉別, w.庫存數量"), S("紙品倉別 w"), S("w.紙品代號 = m.紙品代號")), {}});
        reads.push_back({ofMarks(S("p.紙品代號, p.庫存數量"), S("紙品資料 p"), S("p.紙品代號 = m.紙品代號")), {}});
        reads.push_back({S("SELECT 紙品代號 FROM 紙品庫存待核"), {}});
        reads.push_back({S("SELECT 銷貨單號 FROM 銷貨扣庫存待核"), {}});
        try {
            const std::vector<RawDb::Cells> got = m_raw.batch(reads);
            if (got[at].front()[0].toLongLong() != 0) throw std::runtime_error("every product marked");
            if (got[at + 1].front().front().toLongLong() != 0) throw std::runtime_error("sales lines without their stock rows");
            std::map<std::pair<QString, QString>, double> sums;
            for (const auto& r : got[at + 2]) sums[{r[0].toString(), r[1].toString()}] = round3(r[2].toDouble());
            std::vector<RawDb::Statement> writes = rawStockWrites(sums, got[at + 3], got[at + 4]);
            const int written = int(writes.size());
            for (const auto& [marks, sql] : {std::pair{&got[at + 5], S("DELETE FROM 紙品庫存待核 WHERE 紙品代號 IN (")},
                                             std::pair{&got[at + 6], S("DELETE FROM 銷貨扣庫存待核 WHERE 銷貨單號 IN (")}}) {
                QStringList keys;
                for (const auto& m : *marks) keys << m[0].toString();
                for (RawDb::Statement& st : inParts(sql, keys)) writes.push_back(std::move(st));
            }
            writes.push_back({S("COMMIT"), {}});
            m_raw.batch(writes);
            return written;
        } catch (...) {
            m_raw.rollbackQuietly();
            throw;
        }
    }

    // The whole recount by hand: under the write lock, sales lines lacking their stock row counted,
    // the movements summed per product and warehouse, the balances and totals read, compared, and
    // the differing rows written; committed. Returns the rows written.
    int rawRecount()
    {
        const bool pg = c().engine() == db::Engine::Postgres;
        std::vector<RawDb::Statement> reads{{pg ? S("BEGIN") : S("BEGIN IMMEDIATE"), {}}};
        if (pg) reads.push_back({S("SELECT pg_advisory_xact_lock(7305202612)"), {}});
        // One pass over each ordered read: neither hashed nor shared out among workers.
        if (pg) reads.push_back({S("SET LOCAL work_mem = '256MB'"), {}});
        if (pg) reads.push_back({S("SET LOCAL max_parallel_workers_per_gather = 0"), {}});
        if (pg) reads.push_back({S("SET LOCAL enable_hashagg = off"), {}});
        const size_t at = reads.size();
        // The embedded engine merges the two key indexes rather than looking up each line.
        reads.push_back({pg ? S("SELECT COUNT(*) FROM (SELECT 1 FROM 銷貨明細 d WHERE NOT EXISTS (SELECT 1 FROM 銷貨扣庫存記錄 k "
                                "WHERE k.銷貨單號 = d.銷貨單號 AND k.銷貨序 = d.序) OFFSET 0) x")
                            : S("SELECT COUNT(*) FROM (SELECT 銷貨單號, 序 FROM 銷貨明細 EXCEPT SELECT 銷貨單號, 銷貨序 FROM 銷貨扣庫存記錄 "
                                "ORDER BY 1, 2) x"),
                         {}});
        reads.push_back({S("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別"), {}});
        reads.push_back({S("SELECT 紙品代號, 庫存數量 FROM 紙品資料"), {}});
        // Each table grouped on its own (the stock logs through their covering index), merged below.
        const size_t sumsAt = reads.size();
        QStringList parts;
        for (const char* sql : {"SELECT d.紙品代號, h.倉別, SUM(d.數量) FROM 入庫明細 d JOIN 入庫資料 h ON h.入庫單號 = d.入庫單號 GROUP BY 1, 2",
                                "SELECT d.紙品代號, h.倉別, 0 - SUM(d.數量) FROM 出庫明細 d JOIN 出庫資料 h ON h.出庫單號 = d.出庫單號 GROUP BY 1, 2",
                                "SELECT d.紙品代號, d.撥出倉別, 0 - SUM(d.令數) FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 GROUP BY 1, 2",
                                "SELECT d.紙品代號, d.撥入倉別, SUM(d.令數) FROM 紙品撥入撥出明細 d JOIN 紙品撥入撥出資料 h ON h.單號 = d.單號 GROUP BY 1, 2",
                                "SELECT d.紙品代號, d.倉別, SUM(CASE WHEN (d.借入借出 = '借入' AND d.借還 = '借') OR (d.借入借出 = '借出' AND d.借還 = '還') "
                                "THEN " ZELVORA_PEER_LINE_STOCK_SQL " ELSE 0 - " ZELVORA_PEER_LINE_STOCK_SQL " END) FROM 紙品借入借出明細 d JOIN 紙品借入借出資料 h ON h.單號 = d.單號 "
                                "AND h.借入借出 = d.借入借出 AND h.借還 = d.借還 LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 GROUP BY 1, 2",
                                "SELECT 紙品代號, 倉別, SUM(CASE WHEN 單別 = '退貨' THEN 0 - 數量 ELSE 數量 END) FROM 進貨加庫存記錄 "
                                "WHERE 單別 IN ('進貨', '退貨', '寄存') GROUP BY 1, 2",
                                "SELECT 紙品代號, 倉別, SUM(CASE WHEN 單別 = '銷退' THEN 數量 ELSE 0 - 數量 END) FROM 銷貨扣庫存記錄 "
                                "WHERE 單別 IN ('銷貨', '銷退') GROUP BY 1, 2"})
            parts << S(sql);
        if (!pg)
            for (const QString& sql : parts) reads.push_back({sql, {}});
        else {
            // The server compares the sums with the balances itself, all in product and warehouse
            // order (the parts typed alike so that they merge in order): only the differing rows come
            // back, and those of the warehouse "" and of none, put together below.
            reads.resize(sumsAt - 2);
            QStringList typed;
            for (const QString& sql : parts)
                typed << S("SELECT 紙品代號, 倉別, CAST(q AS float8), CAST(NULL AS float8), 1 FROM (%1) x(紙品代號, 倉別, q)").arg(sql);
            typed << S("SELECT 紙品代號, 倉別, CAST(0 AS float8), 庫存數量, 0 FROM 紙品倉別");
            reads.push_back({S("SELECT 紙品代號, 倉別, SUM(q), ROUND(SUM(q)::numeric, 3)::float8, MAX(w), SUM(n), SUM(1 - n) FROM (") +
                                 typed.join(S(" UNION ALL ")) +
                                 S(") m(紙品代號, 倉別, q, w, n) WHERE 紙品代號 IS NOT NULL GROUP BY 1, 2 HAVING 倉別 IS NULL OR 倉別 = '' "
                                   "OR SUM(n) = 0 OR SUM(1 - n) = 0 OR MAX(w) IS NULL "
                                   "OR abs(MAX(w) - ROUND(SUM(q)::numeric, 3)::float8) > 0.0005"),
                             {}});
        }
        try {
            const std::vector<RawDb::Cells> got = m_raw.batch(reads);
            if (got[at].front().front().toLongLong() != 0) throw std::runtime_error("sales lines without their stock rows");
            if (pg) {
                std::vector<RawDb::Statement> writes;
                auto write = [&](const QVariant& product, const QVariant& warehouse, bool moved, bool hasStored, double q) {
                    if (!moved)
                        writes.push_back({S("DELETE FROM 紙品倉別 WHERE 紙品代號 = ? AND 倉別 = ?"), {product, warehouse}});
                    else if (!hasStored)
                        writes.push_back({S("INSERT INTO 紙品倉別 (庫存數量, 紙品代號, 倉別) VALUES (?, ?, ?)"), {q, product, warehouse}});
                    else
                        writes.push_back({S("UPDATE 紙品倉別 SET 庫存數量 = ? WHERE 紙品代號 = ? AND 倉別 = ?"), {q, product, warehouse}});
                };
                struct Empty {
                    double sum = 0, stored = 0;
                    bool moved = false, hasStored = false;
                };
                std::map<QString, Empty> empties;
                for (const auto& r : got.back()) {
                    const bool moved = r[5].toLongLong() > 0, hasStored = r[6].toLongLong() > 0;
                    if (!r[1].isNull() && !r[1].toString().isEmpty()) {
                        write(r[0], r[1], moved, hasStored, r[3].toDouble());
                        continue;
                    }
                    Empty& e = empties[r[0].toString()];
                    e.sum += moved ? r[2].toDouble() : 0;
                    e.moved = e.moved || moved;
                    if (hasStored) {
                        e.hasStored = true;
                        e.stored = r[4].toDouble();
                    }
                }
                for (const auto& [product, e] : empties) {
                    const double q = std::round(e.sum * 1000) / 1000;
                    if (!e.moved || !e.hasStored || std::fabs(e.stored - q) > 0.0005) write(product, S(""), e.moved, e.hasStored, q);
                }
                int written = int(writes.size());
                // The totals from the balances now stored, where they differ.
                writes.push_back({S("SELECT p.紙品代號, t.q FROM (SELECT 紙品代號, ROUND(SUM(庫存數量)::numeric, 3)::float8 AS q FROM 紙品倉別 "
                                    "GROUP BY 1) t JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號 WHERE p.庫存數量 IS NULL OR abs(p.庫存數量 - t.q) > 0.0005"),
                                  {}});
                const std::vector<RawDb::Cells> totals = m_raw.batch(writes);
                writes.clear();
                for (const auto& r : totals.back())
                    writes.push_back({S("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {r[1], r[0]}});
                written += int(writes.size());
                writes.push_back({S("COMMIT"), {}});
                m_raw.batch(writes);
                return written;
            }
            std::map<std::pair<QString, QString>, double> sums;
            for (size_t i = sumsAt; i < got.size(); ++i)
                for (const auto& r : got[i]) sums[{r[0].toString(), r[1].toString()}] += r[2].toDouble();
            for (auto& [key, q] : sums) q = round3(q);
            const size_t balancesAt = sumsAt - 2;
            std::vector<RawDb::Statement> writes = rawStockWrites(sums, got[balancesAt], got[balancesAt + 1]);
            const int written = int(writes.size());
            writes.push_back({S("COMMIT"), {}});
            m_raw.batch(writes);
            return written;
        } catch (...) {
            m_raw.rollbackQuietly();
            throw;
        }
    }

    // ---- listings ----------------------------------------------------------------------------------

    // A working day's documents saved as their windows save them (untimed, ahead of a recount):
    // ten 20-line sales, a 20-line purchase, a stock-in and a stock-out of five lines, two transfers
    // of five. Their numbers go to `saved` (kind, number) for removing them afterwards.
    void saveADay(std::vector<std::pair<const DocumentKind*, QString>>& saved)
    {
        const int products = std::min(dataSize(m_o.size).products, 2000), warehouses = dataSize(m_o.size).warehouses;
        const std::pair<const char*, std::pair<int, int>> day[] = {
            {"sale", {10, 20}}, {"purchase", {1, 20}}, {"stock-in", {1, 5}}, {"stock-out", {1, 5}}, {"transfer", {2, 5}}};
        for (const auto& [name, howMany] : day)
            for (const DocumentKind& k : documentKinds())
                if (k.name == QString::fromUtf8(name))
                    for (int i = 0; i < howMany.first; ++i) {
                        DocumentModel d = k.make(m_rng, std::min(howMany.second, k.maxLines), S("1131230"), products, warehouses);
                        if (k.prepare) throw std::logic_error("a day's documents need nothing saved first");
                        saved.push_back({&k, k.save(c(), d)});
                    }
    }

    void listings()
    {
        const QString from = S("1130101"), to = S("1131231");
        {
            // What the stock query of many products meets: the products a day of documents marked.
            std::vector<std::pair<const DocumentKind*, QString>> saved;
            const QString step = S("stock recount (every product, after a day's documents)");
            if (wanted(step)) RebuildStockFromMovements(c(), {});   // untimed: what earlier writes marked (all, after an upgrade)
            stepBeside(step, Kind::Heavy, [&] {
                RebuildStockFromMovements(c(), {});
                return 1;
            }, [this] {
                rawMarkedRecount();
                return 1;
            }, [&] { saveADay(saved); });
            for (const auto& [k, number] : saved) k->remove(c(), number);
            if (!saved.empty()) RebuildStockFromMovements(c(), {});
        }
        StockRebuild every;
        every.everyMovement = true;
        const QString repair = S("stock recount from every movement (the data repair's)");
        // Untimed, so that neither side alone meets the movements cold (it is a few seconds, unlike a backup).
        if (wanted(repair)) RebuildStockFromMovements(c(), every);
        stepBeside(repair, Kind::Maintenance, [&] {
            RebuildStockFromMovements(c(), every);
            return 1;
        }, [this] {
            rawRecount();
            return 1;
        });
        step(S("stock listing (every product)"), Kind::Heavy, [&] {
            const StockStatement s = StockListingStatement({});
            return drain(c(), s.sql, s.params);
        }, S("SELECT 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 庫存數量, 計價單位, 廠牌, 進貨牌價 FROM 紙品資料 ORDER BY 紙品代號"));
        for (AdjustmentKind k : {AdjustmentKind::In, AdjustmentKind::Out}) {
            const AdjustmentNames& n = AdjustmentNamesOf(k);
            AdjustmentListingFilter f;
            f.dateFrom = from;
            f.dateTo = to;
            f.codeTo = S("ZZZZZZZZZZ");
            step(QStringLiteral("%1 listing, a year").arg(n.caption), Kind::Heavy, [&] {
                const StockStatement s = AdjustmentListingStatement(k, f, c().engine());
                return drain(c(), s.sql, s.params);
            }, QStringLiteral("SELECT h.%1, h.%2, h.倉別, d.紙品代號, d.紙品名稱, d.數量, d.單位 FROM %3 h JOIN %4 d ON d.%1 = h.%1 "
                              "WHERE h.%2 >= ? AND h.%2 <= ? ORDER BY h.%1, d.序")
                   .arg(n.number, n.date, n.header, n.lines),
                 {from, to});
        }
        step(S("transfer listing, a year"), Kind::Heavy, [&] {
            const StockStatement s = TransferListingStatement(from, to, QString(), S("ZZZZZZZZZZ"), QString(), c().engine());
            return drain(c(), s.sql, s.params);
        }, S("SELECT h.單號, h.日期, d.紙品代號, d.紙品名稱, d.令, d.張, d.撥出倉別, d.撥入倉別 FROM 紙品撥入撥出資料 h "
             "JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號 WHERE h.日期 >= ? AND h.日期 <= ? ORDER BY h.單號, d.序"),
             {from, to});
        PeerListingFilter pf{PeerLending(), from, to, QString(), S("ZZZZZZZZZZ"), QString(), QString(), QString(), S("99999999999")};
        step(S("peer lending listing, a year"), Kind::Heavy, [&] {
            const PeerStatement s = PeerListingStatement(pf);
            return drain(c(), s.sql, s.params);
        }, S("SELECT h.單號, h.日期, d.紙品代號, d.紙品名稱, d.令, d.張, d.同業名稱, d.倉別, d.備註 FROM 紙品借入借出資料 h "
             "JOIN 紙品借入借出明細 d ON d.單號 = h.單號 AND d.借入借出 = h.借入借出 AND d.借還 = h.借還 "
             "WHERE h.借入借出 = '借出' AND h.借還 = '借' AND h.日期 >= ? AND h.日期 <= ? ORDER BY h.單號, d.序"),
             {from, to});
        PeerBalanceFilter bf;
        bf.dateFrom = from;
        bf.dateTo = to;
        const QString peerReams = c().engine() == db::Engine::Postgres ? S("CAST(round(CAST(COALESCE(d.令數, 0) AS NUMERIC), 3) AS DOUBLE PRECISION)")
                                                                       : S("round(COALESCE(d.令數, 0), 3)");
        step(S("peer balance listing, a year"), Kind::Heavy, [&] {
            const PeerStatement s = PeerBalanceStatement(bf);
            return drain(c(), s.sql, s.params);
        }, // The rows the listing prints: each line with its peer and its product's name and size, its
           // kind's name and its reams to three places, signed by the kind, in the kinds' order.
           S("SELECT d.同業代號, d.同業名稱, d.紙品代號, p.紙品名稱, p.長, p.寬, p.基重, h.日期, "
             "CASE WHEN d.借入借出 = '借入' AND d.借還 = '借' THEN '1-借入' WHEN d.借入借出 = '借入' THEN '2-借入歸還' "
             "WHEN d.借還 = '借' THEN '3-借出' ELSE '4-借出歸還' END AS k, h.單號, d.倉別, d.序, "
             "CASE WHEN (d.借入借出 = '借入' AND d.借還 = '借') OR (d.借入借出 = '借出' AND d.借還 = '還') THEN ") + peerReams +
               S(" ELSE -") + peerReams + S(" END FROM 紙品借入借出資料 h "
             "JOIN 紙品借入借出明細 d ON d.單號 = h.單號 AND d.借入借出 = h.借入借出 AND d.借還 = h.借還 "
             "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 "
             "WHERE h.日期 >= ? AND h.日期 <= ? ORDER BY d.同業代號, d.紙品代號, h.日期, k, h.單號, d.倉別, d.序"),
             {from, to});
        ConsignmentMovementFilter mf;
        mf.dateFrom = from;
        mf.dateTo = to;
        stepBeside(S("consignment movement listing, a year"), Kind::Heavy, [&] {
            RepairConsignmentBalances(c());
            const ConsignmentMovementStatement s = ConsignmentMovementRows(mf);
            return drain(c(), s.sql, s.params);
        }, [&] {
            // The balances that differ from what every consignment document gives (the repair the
            // listing makes first, when a write since its last look left the mark; none after the first
            // run), then the rows the report prints: each movement of the year signed, and every item's
            // consigned total.
            const bool marked = !m_raw.rows(S("SELECT 待核 FROM 寄庫庫存待核 LIMIT 1")).empty();
            const QString moved = S("SELECT d.客戶代號, d.紙品代號, %1CASE WHEN TRIM(i.計價單位) IN ('令', '磅') THEN COALESCE(d.令, 0) + "
                                    "ROUND(CAST(COALESCE(d.張, 0) / 500.0 AS NUMERIC), 3) ELSE COALESCE(d.令, 0) + COALESCE(d.張, 0) END) AS q "
                                    "FROM %2 d LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號");
            std::vector<RawDb::Statement> statements{
                {S("SELECT b.客戶代號, b.紙品代號, m.q FROM 寄庫客戶庫存明細 b JOIN (SELECT 客戶代號, 紙品代號, SUM(q) AS q FROM (") +
                     moved.arg(S("("), S("寄庫入庫資料")) + S(" UNION ALL ") + moved.arg(S("0 - ("), S("寄庫出庫資料")) +
                     S(") u GROUP BY 客戶代號, 紙品代號) m ON m.客戶代號 = b.客戶代號 AND m.紙品代號 = b.紙品代號 "
                       "WHERE ABS(COALESCE(b.令數, 0) - m.q) >= 0.0005"),
                 {}},
                // The delivery place printed beside each withdrawal, and the unit the item's total is printed in.
                {S("SELECT d.紙品代號, d.紙品名稱, i.長, i.寬, i.規格單位, d.日期, '入庫', d.單號, d.令, d.張, d.備註, '', i.計價單位 FROM 寄庫入庫資料 d "
             "LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 WHERE d.日期 >= ? AND d.日期 <= ? "
             "UNION ALL SELECT d.紙品代號, d.紙品名稱, i.長, i.寬, i.規格單位, d.日期, '出庫', d.單號, 0 - d.令, 0 - d.張, d.備註, d.廠商簡稱, "
             "i.計價單位 FROM 寄庫出庫資料 d LEFT JOIN 寄庫庫存資料 i ON i.紙品代號 = d.紙品代號 WHERE d.日期 >= ? AND d.日期 <= ? "
             "UNION ALL SELECT i.紙品代號, i.紙品名稱, i.長, i.寬, i.規格單位, '', '起初', '', SUM(b.令數), 0, '', '', i.計價單位 FROM 寄庫庫存資料 i "
             "LEFT JOIN 寄庫客戶庫存明細 b ON b.紙品代號 = i.紙品代號 GROUP BY i.紙品代號, i.紙品名稱, i.長, i.寬, i.規格單位, i.計價單位 "
             "ORDER BY 1, 6, 7, 8"),
                 {from, to, from, to}},
            };
            if (!marked) statements.erase(statements.begin());
            const std::vector<RawDb::Cells> got = m_raw.batch(statements);
            if (marked) {
                for (const auto& r : got[0])
                    m_raw.exec(S("UPDATE 寄庫客戶庫存明細 SET 令數 = ? WHERE 客戶代號 = ? AND 紙品代號 = ?"), {r[2], r[0], r[1]});
                m_raw.exec(S("DELETE FROM 寄庫庫存待核"));
            }
            return int(got.back().size());
        });
        NotesListingFilter nf;
        nf.byDueDate = true;
        nf.dateFrom = from;
        nf.dateTo = to;
        step(S("cheques due listing, a year"), Kind::Heavy, [&] {
            const NotesStatement s = NotesListingStatement(nf);
            return drain(c(), s.sql, s.params);
        }, S("SELECT t.到期日, t.支票金額, t.支票號碼, k.客戶簡稱, t.日期, t.票據銀行, t.入帳銀行 FROM 收款銷帳資料 t "
             "JOIN 客戶資料 k ON k.客戶代號 = t.客戶代號 WHERE t.到期日 >= ? AND t.到期日 <= ? AND t.支票金額 > 0 "
             "ORDER BY t.入帳銀行, t.到期日, t.客戶代號, t.日期, t.銷帳單號"),
             {from, to});
        step(S("dispatch listing, a year"), Kind::Heavy, [&] {
            const DispatchStatement s = FreightCostStatement(false, QString(), from, to, c().engine());
            return drain(c(), s.sql, s.params);
        }, S("SELECT d.運送單號, d.序, h.日期, h.業務員代號, h.業務員名稱, d.銷貨單號, d.運送地點, d.公斤, d.車別, d.地區, d.合計 "
             "FROM 運送資料 h JOIN 運送明細 d ON d.運送單號 = h.運送單號 WHERE h.日期 >= ? AND h.日期 <= ? "
             "ORDER BY h.業務員代號, h.日期, d.運送單號, d.序"),
             {from, to});
        for (const PartySide* side : {&kCustomerSide, &kVendorSide}) {
            const QString pre = side->customer ? S("銷項") : S("進項");
            step(QStringLiteral("%1 register listing, a year").arg(pre), Kind::Heavy, [&] {
                PrintRequest r;
                r.rptDateFrom = from;
                r.rptDateTo = to;
                r.rptTo = S("ZZZZZZZZZZ");
                r.rptFilter4 = S("ZZZZZZZZZZ");
                const ListingStatement s = RegisterListingStatement(*side, r);
                return drain(c(), s.sql, s.params);
            }, // Every column the listing prints: the party's code and name, kind, unit, price and gross as well.
               QStringLiteral("SELECT h.單號, h.發票號碼, h.單別, h.發票日期, h.發票月份, h.%2, h.%3, d.序, d.產品代號, d.產品名稱, d.數量, "
                              "d.單位, d.單價, d.金額, h.合計, h.稅額, h.總計 "
                              "FROM %1發票資料 h JOIN %1發票明細 d ON d.單號 = h.單號 WHERE h.發票日期 >= ? AND h.發票日期 <= ? "
                              "ORDER BY h.發票月份, h.發票日期, h.發票號碼, h.單別, h.單號, d.序")
                   .arg(pre, side->codeColumn(), side->nameColumn()),
                 {from, to});
        }
        // The trial balance by hand, written afresh with the same kept month sums: the whole months
        // before the start date's month (opening) and from it up to the end date's month (period)
        // from 會計科目月計; the entries of the start date's month before it (opening, taken out of
        // the period again) and of the end date's month up to it (period) from the vouchers, each
        // transfer line once for both its sides, cash vouchers against 1101; the sums netted per
        // account as the print shows them.
        const QString from5 = from.left(5), to5 = to.left(5);
        const QString edge = S("SELECT CASE WHEN k.s = 1 THEN d.借方代號 ELSE d.貸方代號 END AS acct, "
                               "%1 * CASE WHEN k.s = 1 THEN COALESCE(d.借方金額, 0) ELSE 0 END AS od, "
                               "%1 * CASE WHEN k.s = 2 THEN COALESCE(d.貸方金額, 0) ELSE 0 END AS oc, "
                               "%2 * CASE WHEN k.s = 1 THEN COALESCE(d.借方金額, 0) ELSE 0 END AS pd, "
                               "%2 * CASE WHEN k.s = 2 THEN COALESCE(d.貸方金額, 0) ELSE 0 END AS pc "
                               "FROM 轉帳傳票作業 h JOIN 轉帳傳票作業明細 d ON d.ID = h.ID CROSS JOIN (SELECT 1 AS s UNION ALL SELECT 2) k "
                               "WHERE h.DATE >= ? AND h.DATE %3 ? AND ((k.s = 1 AND d.借方代號 <> '') OR (k.s = 2 AND d.貸方代號 <> '')) "
                               "UNION ALL SELECT CASE WHEN k.s = 1 THEN '1101' ELSE d.會計科目 END, %1 * CASE WHEN k.s = 1 THEN COALESCE(d.金額, 0) ELSE 0 END, "
                               "%1 * CASE WHEN k.s = 2 THEN COALESCE(d.金額, 0) ELSE 0 END, %2 * CASE WHEN k.s = 1 THEN COALESCE(d.金額, 0) ELSE 0 END, "
                               "%2 * CASE WHEN k.s = 2 THEN COALESCE(d.金額, 0) ELSE 0 END "
                               "FROM 現金收入資料 h JOIN 現金收入明細 d ON d.傳票單號 = h.傳票單號 CROSS JOIN (SELECT 1 AS s UNION ALL SELECT 2) k "
                               "WHERE h.異動日期 >= ? AND h.異動日期 %3 ? AND (k.s = 1 OR d.會計科目 <> '') "
                               "UNION ALL SELECT CASE WHEN k.s = 1 THEN d.會計科目 ELSE '1101' END, %1 * CASE WHEN k.s = 1 THEN COALESCE(d.金額, 0) ELSE 0 END, "
                               "%1 * CASE WHEN k.s = 2 THEN COALESCE(d.金額, 0) ELSE 0 END, %2 * CASE WHEN k.s = 1 THEN COALESCE(d.金額, 0) ELSE 0 END, "
                               "%2 * CASE WHEN k.s = 2 THEN COALESCE(d.金額, 0) ELSE 0 END "
                               "FROM 現金支出資料 h JOIN 現金支出明細 d ON d.傳票單號 = h.傳票單號 CROSS JOIN (SELECT 1 AS s UNION ALL SELECT 2) k "
                               "WHERE h.異動日期 >= ? AND h.異動日期 %3 ? AND (k.s = 2 OR d.會計科目 <> '')");
        const QStringList parts{
            S("SELECT 會計科目 AS acct, SUM(CASE WHEN 年月 < ? THEN 借方金額 ELSE 0 END) AS od, SUM(CASE WHEN 年月 < ? THEN 貸方金額 ELSE 0 END) AS oc, "
              "SUM(CASE WHEN 年月 >= ? THEN 借方金額 ELSE 0 END) AS pd, SUM(CASE WHEN 年月 >= ? THEN 貸方金額 ELSE 0 END) AS pc "
              "FROM 會計科目月計 WHERE 年月 < ? GROUP BY 會計科目"),
            edge.arg(S("1"), S("-1"), S("<")),
            edge.arg(S("0"), S("1"), S("<=")),
        };
        db::Params trialParams{from5, from5, from5, from5, to5};
        for (int i = 0; i < 3; ++i) trialParams.insert(trialParams.end(), {from5, from});
        for (int i = 0; i < 3; ++i) trialParams.insert(trialParams.end(), {to5, to});
        step(S("trial balance, a year"), Kind::Heavy, [&] { return TrialBalanceRows(c(), MakeLedgerRange(from, to)).size(); },
             S("SELECT g.acct, a.科目名稱, CASE WHEN g.od > g.oc THEN g.od - g.oc ELSE 0 END, CASE WHEN g.oc > g.od THEN g.oc - g.od ELSE 0 END, "
               "g.pd, g.pc, CASE WHEN g.od + g.pd > g.oc + g.pc THEN g.od + g.pd - g.oc - g.pc ELSE 0 END, "
               "CASE WHEN g.oc + g.pc > g.od + g.pd THEN g.oc + g.pc - g.od - g.pd ELSE 0 END "
               "FROM (SELECT acct, SUM(od) AS od, SUM(oc) AS oc, SUM(pd) AS pd, SUM(pc) AS pc FROM (") +
                 parts.join(S(" UNION ALL ")) +
                 S(") x GROUP BY acct) g LEFT JOIN 會計科目資料 a ON a.會計科目 = g.acct "
                   "WHERE TRIM(g.acct) <> '3213' AND (g.od <> g.oc OR g.pd <> 0 OR g.pc <> 0) ORDER BY g.acct"),
             trialParams);
        // The general ledger of the year by hand, from the same kept month sums: opening the balance
        // sheet's months before the start date's month and its entries of that month before the
        // start date (a year from January 1st: the other accounts open with nothing), the period the
        // months from the start date's month up to the end date's, its entries up to the end date,
        // less the entries before the start date again; each account's entry count deciding its row,
        // its opening on its own side as the print shows it.
        const QString balanceSheet = S("CASE WHEN substr(acct, 1, 1) IN ('1', '2', '3') THEN 1 ELSE 0 END");
        // The trial balance's edge entries, each side's amounts as its opening figures alone.
        const QString edgeSums = S("SELECT acct, %2 * od AS od, %2 * oc AS oc, %2 AS n, %3 * od AS pd, %3 * oc AS pc, %3 AS pn FROM (%1) e");
        const QStringList ledgerParts{
            S("SELECT 會計科目 AS acct, CASE WHEN 年月 < ? AND substr(會計科目, 1, 1) IN ('1', '2', '3') THEN 借方金額 ELSE 0 END AS od, "
              "CASE WHEN 年月 < ? AND substr(會計科目, 1, 1) IN ('1', '2', '3') THEN 貸方金額 ELSE 0 END AS oc, "
              "CASE WHEN 年月 < ? AND substr(會計科目, 1, 1) IN ('1', '2', '3') THEN 筆數 ELSE 0 END AS n, "
              "CASE WHEN 年月 >= ? THEN 借方金額 ELSE 0 END AS pd, CASE WHEN 年月 >= ? THEN 貸方金額 ELSE 0 END AS pc, "
              "CASE WHEN 年月 >= ? THEN 筆數 ELSE 0 END AS pn FROM 會計科目月計 WHERE 年月 < ?"),
            edgeSums.arg(edge.arg(S("1"), S("0"), S("<")), balanceSheet, S("-1")),
            edgeSums.arg(edge.arg(S("1"), S("0"), S("<=")), S("0"), S("1")),
        };
        db::Params ledgerParams{from5, from5, from5, from5, from5, from5, to5};
        for (int i = 0; i < 3; ++i) ledgerParams.insert(ledgerParams.end(), {from5, from});
        for (int i = 0; i < 3; ++i) ledgerParams.insert(ledgerParams.end(), {to5, to});
        step(S("general ledger, a year"), Kind::Heavy,
             [&] {
                 const LedgerRange range = MakeLedgerRange(from, to);
                 BuildGeneralLedgerTable(c(), range);
                 const LedgerStatement s = GeneralLedgerStatement(range);
                 return drain(c(), s.sql, s.params);
             },
             S("SELECT g.acct, a.科目名稱, g.o, CASE WHEN TRIM(a.借貸) = '借方' THEN g.o ELSE -g.o END, g.pd, g.pc, "
               "CASE WHEN TRIM(a.借貸) = '借方' THEN g.o + g.pd - g.pc ELSE g.o - g.pd + g.pc END "
               "FROM (SELECT x.acct, CASE WHEN TRIM(b.借貸) = '借方' THEN SUM(x.od) - SUM(x.oc) ELSE SUM(x.oc) - SUM(x.od) END AS o, "
               "SUM(x.pd) AS pd, SUM(x.pc) AS pc FROM (") +
                 ledgerParts.join(S(" UNION ALL ")) +
                 S(") x LEFT JOIN 會計科目資料 b ON b.會計科目 = x.acct GROUP BY x.acct, b.借貸 HAVING SUM(x.n) + SUM(x.pn) > 0) g "
                   "LEFT JOIN 會計科目資料 a ON a.會計科目 = g.acct WHERE g.acct <> '' ORDER BY g.acct"),
             ledgerParams);
        const QString account = QString::number(1101);
        // One account's entries of the year from every voucher kind, with the account's name and the
        // opening balance every row carries (a debit account of class 1, so every earlier year
        // counts: the kept month sums before the start date's month and the entries from that month's
        // start). Transfer sides through their account's index; cash vouchers through their dates,
        // each line of a receipt debiting cash and each line of a payment crediting it, and the cash
        // lines that name the account themselves through its index. A transfer line's two texts
        // both, as the program reads them: which one the print shows depends on the amounts.
        const QString entry = S("SELECT %1 AS dt, %2 AS no, %3 AS kind, %4 AS seq, %5 AS text, %6 AS text2, %7 AS dr, %8 AS cr FROM %9 WHERE %10");
        const QString transferFrom = S("轉帳傳票作業明細 d CROSS JOIN 轉帳傳票作業 h");
        const QString receiptFrom = S("現金收入資料 h JOIN 現金收入明細 d ON d.傳票單號 = h.傳票單號");
        const QString paymentFrom = S("現金支出資料 h JOIN 現金支出明細 d ON d.傳票單號 = h.傳票單號");
        const QString amount = S("COALESCE(d.金額, 0)");
        const QString period = S(" AND %1 >= ? AND %1 <= ?");
        const QStringList ledgerArms{
            entry.arg(S("h.DATE"), S("h.ID"), S("'3.轉帳'"), S("d.NO"), S("d.說明"), S("d.貸方說明"), S("COALESCE(d.借方金額, 0)"), S("0"), transferFrom,
                      S("h.ID = d.ID AND d.借方代號 = ?") + period.arg(S("h.DATE"))),
            entry.arg(S("h.DATE"), S("h.ID"), S("'3.轉帳'"), S("d.NO"), S("d.說明"), S("d.貸方說明"), S("0"), S("COALESCE(d.貸方金額, 0)"), transferFrom,
                      S("h.ID = d.ID AND d.貸方代號 = ?") + period.arg(S("h.DATE"))),
            entry.arg(S("h.異動日期"), S("h.傳票單號"), S("'1.現收'"), S("d.序"), S("d.說明"), S("d.說明"), amount, S("0"), receiptFrom,
                      S("1 = 1") + period.arg(S("h.異動日期"))),
            entry.arg(S("h.異動日期"), S("h.傳票單號"), S("'1.現收'"), S("d.序"), S("d.說明"), S("d.說明"), S("0"), amount, receiptFrom,
                      S("d.會計科目 = ?") + period.arg(S("h.異動日期"))),
            entry.arg(S("h.異動日期"), S("h.傳票單號"), S("'2.現支'"), S("d.序"), S("d.說明"), S("d.說明"), amount, S("0"), paymentFrom,
                      S("d.會計科目 = ?") + period.arg(S("h.異動日期"))),
            entry.arg(S("h.異動日期"), S("h.傳票單號"), S("'2.現支'"), S("d.序"), S("d.說明"), S("d.說明"), S("0"), amount, paymentFrom,
                      S("1 = 1") + period.arg(S("h.異動日期"))),
        };
        const QString openingSql = S(
            "SELECT COALESCE(SUM(v), 0) AS opening FROM ("
            "SELECT COALESCE(借方金額, 0) - COALESCE(貸方金額, 0) AS v FROM 會計科目月計 WHERE 會計科目 = ? AND 年月 < ? "
            "UNION ALL SELECT d.借方金額 FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID WHERE d.借方代號 = ? AND h.DATE >= ? AND h.DATE < ? "
            "UNION ALL SELECT 0 - d.貸方金額 FROM 轉帳傳票作業明細 d JOIN 轉帳傳票作業 h ON h.ID = d.ID WHERE d.貸方代號 = ? AND h.DATE >= ? AND h.DATE < ? "
            "UNION ALL SELECT SUM(d.金額) FROM 現金收入資料 h JOIN 現金收入明細 d ON d.傳票單號 = h.傳票單號 WHERE h.異動日期 >= ? AND h.異動日期 < ? "
            "UNION ALL SELECT 0 - SUM(d.金額) FROM 現金收入資料 h JOIN 現金收入明細 d ON d.傳票單號 = h.傳票單號 WHERE d.會計科目 = ? AND h.異動日期 >= ? AND h.異動日期 < ? "
            "UNION ALL SELECT SUM(d.金額) FROM 現金支出資料 h JOIN 現金支出明細 d ON d.傳票單號 = h.傳票單號 WHERE d.會計科目 = ? AND h.異動日期 >= ? AND h.異動日期 < ? "
            "UNION ALL SELECT 0 - SUM(d.金額) FROM 現金支出資料 h JOIN 現金支出明細 d ON d.傳票單號 = h.傳票單號 WHERE h.異動日期 >= ? AND h.異動日期 < ?) o");
        step(QStringLiteral("ledger of account %1, a year").arg(account), Kind::Heavy,
             [&] {
                 const LedgerStatement s = SubsidiaryLedgerStatement(MakeLedgerRange(from, to, account, account), c().engine());
                 return drain(c(), s.sql, s.params);
             },
             S("SELECT x.*, a.科目名稱, a.借貸, o.opening FROM (") + ledgerArms.join(S(" UNION ALL ")) +
                 S(") x CROSS JOIN (") + openingSql + S(") o LEFT JOIN 會計科目資料 a ON a.會計科目 = ? "
                   "WHERE x.dr <> 0 OR x.cr <> 0 ORDER BY x.dt, x.no, x.kind, x.seq"),
             {account, from, to, account, from, to, from, to, account, from, to, account, from, to, from, to,
              account, from5, account, from5, from, account, from5, from, from5, from, account, from5, from, account, from5, from,
              from5, from, account});
        step(S("output tax listing, a year"), Kind::Heavy, [&] {
            PrintRequest r;
            r.rptDateFrom = from;
            r.rptDateTo = to;
            const ListingStatement s = OutputTaxRegisterStatement(r);
            return drain(c(), s.sql, s.params);
        }, S("SELECT h.單號, h.發票號碼, h.發票日期, h.發票月份, h.客戶代號, h.客戶簡稱, h.合計, h.稅額, h.總計 FROM 銷項發票資料 h "
             "WHERE h.發票日期 >= ? AND h.發票日期 <= ? ORDER BY h.發票月份, h.發票號碼, h.客戶代號, h.發票日期"),
             {from, to});
        // Invoice listings, the turnover summary and the register of a period.
        const QString dashFrom = S("113-01-01"), dashTo = S("113-12-31");
        const QString listed = S("SELECT h.發票號碼, h.建檔日期, h.發票月份, c.客戶簡稱, h.合計, h.稅額, h.總計, h.課稅別, h.作廢, c.統一編號 "
                                 "FROM 發票列印作業 h JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE h.建檔日期 >= ? AND h.建檔日期 <= ? ");
        for (const auto by : {InvoiceListRequest::By::Customer, InvoiceListRequest::By::Number}) {
            const bool byCustomer = by == InvoiceListRequest::By::Customer;
            const InvoiceListRequest r{by, QString(), S("zzzzzzzzzz"), dashFrom, dashTo};
            step(byCustomer ? S("invoice listing by customer, a year") : S("invoice listing by number, a year"), Kind::Heavy, [&] {
                const InvoiceListStatement st = InvoiceListStatementOf(r);
                return drain(c(), st.sql, st.params);
            }, listed + (byCustomer ? S("AND COALESCE(h.作廢, 'N') <> 'Y' ORDER BY h.客戶代號, h.發票號碼") : S("ORDER BY h.發票月份, h.發票號碼")),
                 {dashFrom, dashTo});
        }
        // Merged by hand: a branch "HEAD-n" counts under HEAD when HEAD is a customer with valid
        // invoices in the range.
        const QString head = c().engine() == db::Engine::Postgres ? S("split_part(h.客戶代號, '-', 1)")
                                                                  : S("substr(h.客戶代號, 1, instr(h.客戶代號, '-') - 1)");
        const QString mergedCode = S("CASE WHEN h.客戶代號 LIKE '%-%' AND EXISTS (SELECT 1 FROM 客戶資料 k WHERE k.客戶代號 = HEAD) "
                                     "AND HEAD IN (SELECT x.客戶代號 FROM 發票列印作業 x WHERE COALESCE(x.作廢, 'N') <> 'Y' "
                                     "AND x.建檔日期 >= ? AND x.建檔日期 <= ?) THEN HEAD ELSE h.客戶代號 END")
                                       .replace(S("HEAD"), head);
        const auto turnover = [&](bool merged) {
            const TurnoverRequest r{dashFrom, dashTo, true, false, merged};
            FillTurnoverWorkTable(c(), r);
            const InvoiceListStatement st = TurnoverSummaryStatement(r);
            return drain(c(), st.sql, st.params);
        };
        step(S("invoice turnover summary, a year"), Kind::Heavy, [&] { return turnover(false); },
             S("SELECT h.客戶代號, c.客戶簡稱, c.統一編號, c.電話1, SUM(h.合計), SUM(h.稅額), SUM(h.總計) FROM 發票列印作業 h "
               "JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE COALESCE(h.作廢, 'N') <> 'Y' AND h.建檔日期 >= ? AND h.建檔日期 <= ? "
               "GROUP BY h.客戶代號, c.客戶簡稱, c.統一編號, c.電話1 ORDER BY SUM(h.總計) DESC, h.客戶代號"),
             {dashFrom, dashTo});
        // Merging, the program hands the summary over in its work table (the Excel export reads it
        // there): by hand the same rows written there in one statement, then summed.
        stepBeside(S("invoice turnover summary, branches merged, a year"), Kind::Heavy, [&] { return turnover(true); }, [&] {
            const bool pg = c().engine() == db::Engine::Postgres;
            m_raw.exec(pg ? S("BEGIN") : S("BEGIN IMMEDIATE"));
            try {
                m_raw.exec(S("DELETE FROM 發票列印作業_tmp WHERE 工作站 = ?"), {S("bench-raw")});
                m_raw.exec(S("INSERT INTO 發票列印作業_tmp (工作站, 客戶代號, 合計, 稅額, 總計, 發票月份) SELECT ?, ") + mergedCode +
                               S(", h.合計, h.稅額, h.總計, h.發票月份 FROM 發票列印作業 h WHERE COALESCE(h.作廢, 'N') <> 'Y' AND h.建檔日期 >= ? AND h.建檔日期 <= ?"),
                           {S("bench-raw"), dashFrom, dashTo, dashFrom, dashTo});
                m_raw.exec(S("COMMIT"));
            } catch (...) {
                m_raw.rollbackQuietly();
                throw;
            }
            return m_raw.fetch(S("SELECT t.客戶代號, c.客戶簡稱, c.統一編號, c.電話1, SUM(t.合計), SUM(t.稅額), SUM(t.總計) FROM 發票列印作業_tmp t "
                                 "JOIN 客戶資料 c ON c.客戶代號 = t.客戶代號 WHERE t.工作站 = ? "
                                 "GROUP BY t.客戶代號, c.客戶簡稱, c.統一編號, c.電話1 ORDER BY SUM(t.總計) DESC, t.客戶代號"),
                               {S("bench-raw")});
        });
        {
            // By hand: every number of the period's ranges of 250 made by a recursive count, with its
            // invoice's values trimmed (a number without one blank, its date "9999999"), written to the
            // work table in one statement as the program keeps it there, then
            // read with the buyer's tax id; and the counts and whole-number sums per booklet, kind and
            // void mark that the register prints under its lines.
            const bool pg = c().engine() == db::Engine::Postgres;
            const QString number = pg ? S("substr(m.發票號碼, 1, 2) || lpad(CAST(CAST(substr(m.發票號碼, 3) AS BIGINT) + n.i AS TEXT), 8, '0')")
                                      : S("substr(m.發票號碼, 1, 2) || printf('%08d', CAST(substr(m.發票號碼, 3) AS INTEGER) + n.i)");
            const QString period = S("1130102");
            stepBeside(S("invoice register of a period (40 booklets)"), Kind::Heavy, [&] {
                FillPeriodRegister(c(), period);
                return int(ReadPeriodRegister(c(), period)[0].size());
            }, [&, pg, number, period] {
                m_raw.exec(pg ? S("BEGIN") : S("BEGIN IMMEDIATE"));
                try {
                    m_raw.exec(S("DELETE FROM 發票列印作業報表 WHERE 工作站 = ?"), {S("bench-raw")});
                    m_raw.exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249), "
                                 "x AS (SELECT ") + number + S(" AS no FROM 發票月份資料 m CROSS JOIN n WHERE m.發票月份 = ?) "
                                 "INSERT INTO 發票列印作業報表 (工作站, 發票號碼, 建檔日期, 建檔時間, 發票月份, 客戶代號, 作廢, 課稅別, 合計, 稅額, 總計) "
                                 "SELECT ?, x.no, CASE WHEN h.發票號碼 IS NULL THEN '9999999' ELSE TRIM(COALESCE(h.建檔日期, '')) END, "
                                 "TRIM(COALESCE(h.建檔時間, '')), CASE WHEN h.發票號碼 IS NULL THEN ? ELSE TRIM(COALESCE(h.發票月份, '')) END, "
                                 "TRIM(COALESCE(h.客戶代號, '')), TRIM(COALESCE(h.作廢, '')), TRIM(COALESCE(h.課稅別, '')), "
                                 "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.合計, 0) END, "
                                 "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.稅額, 0) END, "
                                 "CASE WHEN h.發票號碼 IS NULL THEN NULL ELSE COALESCE(h.總計, 0) END "
                                 "FROM x LEFT JOIN 發票列印作業 h ON h.發票號碼 = x.no"),
                               {period, S("bench-raw"), period});
                    m_raw.exec(S("COMMIT"));
                } catch (...) {
                    m_raw.rollbackQuietly();
                    throw;
                }
                auto whole = [pg](const char* col) {
                    return pg ? S("SUM(round(CAST(h.%1 AS NUMERIC)))").arg(S(col)) : S("SUM(ROUND(h.%1))").arg(S(col));
                };
                m_raw.fetch(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249), "
                              "x AS (SELECT m.發票號碼 AS first, ") + number + S(" AS no FROM (SELECT DISTINCT 發票號碼 FROM 發票月份資料 "
                              "WHERE 發票月份 = ?) m CROSS JOIN n) "
                              "SELECT x.first, h.作廢, h.課稅別, COUNT(*), ") + whole("合計") + S(", ") + whole("稅額") + S(", ") + whole("總計") +
                                S(" FROM x JOIN 發票列印作業 h ON h.發票號碼 = x.no GROUP BY x.first, h.作廢, h.課稅別"),
                            {period});
                return m_raw.fetch(S("SELECT r.發票號碼, r.發票月份, k.統一編號, r.作廢, r.課稅別, r.稅額, r.合計, r.總計, r.建檔日期 "
                                     "FROM 發票列印作業報表 r LEFT JOIN 客戶資料 k ON k.客戶代號 = r.客戶代號 WHERE r.工作站 = ? AND r.發票月份 = ? "
                                     "ORDER BY r.發票號碼"),
                                   {S("bench-raw"), period});
            });
        }
        // Sales analyses over a year. By hand, as the program lists them: the rows summed by the
        // engine, then each line's texts, its rank (customers of equal sums share one) and its share
        // of the total in percent to cents.
        const auto ranked = [this](const QString& sql, int amount, bool tiesShare) {
            const RawDb::Cells rows = m_raw.rows(sql, {S("11301"), S("11312")});
            // A server's numbers come as text: read as a program without Qt's locale rules would.
            std::vector<double> amounts;
            amounts.reserve(rows.size());
            double total = 0;
            for (const auto& r : rows) {
                const QVariant& v = r[size_t(amount)];
                double a = 0;
                if (v.typeId() == QMetaType::QString) {
                    const QByteArray digits = v.toString().toLatin1();
                    std::from_chars(digits.constData(), digits.constData() + digits.size(), a);
                } else {
                    a = v.toDouble();
                }
                amounts.push_back(a);
                total += a;
            }
            struct Line {
                QString texts[5];
                double amount = 0;
                int rank = 0;
                QString share;
            };
            std::vector<Line> lines;
            lines.reserve(rows.size());
            int rank = 0;
            double previous = 0;
            for (size_t n = 0; n < rows.size(); ++n) {
                Line l;
                for (int i = 0; i < amount; ++i) l.texts[i] = rows[n][size_t(i)].toString();
                l.amount = amounts[n];
                if (rank == 0 || !tiesShare || l.amount < previous) ++rank;
                previous = l.amount;
                l.rank = rank;
                char text[64];
                std::snprintf(text, sizeof text, "%.2f", total == 0 ? 0.0 : l.amount / total * 100);
                l.share = total == 0 ? S("0") : QString::fromLatin1(text);
                lines.push_back(std::move(l));
            }
            return int(lines.size());
        };
        // The documents summed by customer code, the customers joined to the sums.
        stepBeside(S("turnover share per customer, a year"), Kind::Heavy, [&] {
            return int(ReadCustomerTurnoverShares(c(), {S("11301"), S("11312")}).lines.size());
        }, [ranked] {
            return ranked(S("SELECT o.客戶代號, k.客戶簡稱, k.電話1, k.業務員代號, k.業務員名稱, o.合計 FROM (SELECT 客戶代號, SUM(總計) AS 合計 "
                            "FROM 銷貨出庫資料 WHERE 請款年月 BETWEEN ? AND ? AND 客戶代號 IS NOT NULL GROUP BY 客戶代號) o "
                            "LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號 WHERE o.合計 <> 0 ORDER BY o.合計 DESC, o.客戶代號"),
                          5, true);
        });
        stepBeside(S("turnover share per salesman, a year"), Kind::Heavy, [&] {
            return int(ReadSalesmanTurnoverShares(c(), {S("11301"), S("11312")}).lines.size());
        }, [ranked] {
            return ranked(S("SELECT k.業務員代號, k.業務員名稱, SUM(o.總計) FROM 銷貨出庫資料 o LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號 "
                            "WHERE o.請款年月 BETWEEN ? AND ? AND o.客戶代號 IS NOT NULL "
                            "GROUP BY k.業務員代號, k.業務員名稱 HAVING SUM(o.總計) <> 0 ORDER BY SUM(o.總計) DESC, k.業務員代號"),
                          2, false);
        });
        // What each customer bought per category and basis weight, and the product share, over a year;
        // by hand the groups in one statement (the share's base, the year's total, is their sum).
        for (const ShareLayout layout : {ShareLayout::CustomerFirst, ShareLayout::CategoryFirst, ShareLayout::Product}) {
            const CustomerShareRequest r{from, to, QString(), QString(), QString(), false};
            const bool product = layout == ShareLayout::Product;
            const QString keys = product ? S("p.類別, d.基重") : S("h.客戶代號, k.客戶簡稱, p.類別, d.基重");
            const QString order = layout == ShareLayout::CustomerFirst ? S("h.客戶代號, p.類別, d.基重, SUM(d.小計) DESC")
                                  : layout == ShareLayout::CategoryFirst ? S("p.類別, d.基重, h.客戶代號, SUM(d.小計) DESC")
                                                                         : S("SUM(d.小計) DESC, p.類別, d.基重");
            step(product ? S("product share, a year") : layout == ShareLayout::CustomerFirst ? S("customer share by customer, a year")
                                                                                             : S("customer share by category, a year"),
                 Kind::Heavy, [&] { return int(ReadCustomerShares(c(), r, layout).rows.size()); },
                 S("SELECT ") + keys + S(", SUM(d.令數), SUM(d.小計) FROM 銷貨資料 h "
                                           "JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 "
                                           "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE h.銷貨日期 BETWEEN ? AND ? GROUP BY ") +
                     keys + S(" HAVING SUM(d.小計) <> 0 ORDER BY ") + order,
                 {from, to});
        }
        {
            // By hand: the month's lines; each product's lines in its newest intake document (as
            // 紙品最近進價 names it), which cost the lines it alone holds; the batches of the other
            // products newest first, each of their lines' moving average over them; the work rows
            // replaced in one transaction, many rows a statement on a server. A month and a year, to
            // see the build follow the lines it reads.
            // In the program's order: by date and sale, a sale line's billing lines by their number.
            const QString lines = pricedLinesInRange(S("d.紙品代號, d.銷貨單號, d.銷貨序, d.令數, p.進貨牌價, DT, d.出庫單號, d.序"));
            const bool pg = c().engine() == db::Engine::Postgres;
            const struct {
                const char* name;
                QString from, to;
            } spans[] = {{"purchase cost build, a month", S("1131101"), S("1131130")}, {"purchase cost build, a year", from, to}};
            for (const auto& span : spans) {
                const QString monthFrom = span.from, monthTo = span.to;
                const db::Params range{monthFrom, monthTo, monthFrom, monthTo};
                stepBeside(S(span.name), Kind::Heavy, [&] {
                    return BuildPurchaseCostTable(c(), {monthFrom, monthTo}, BatchOrder::DateNumberAndPurchase).lines;
                }, [&, pg] {
                    const RawDb::Cells sold = m_raw.rows(lines + S(" ORDER BY 6, 2, 7, 8"), range);
                    QStringList products;
                    for (const auto& l : sold)
                        if (!l[0].isNull()) products << l[0].toString();
                    products.removeDuplicates();
                    struct Newest {
                        double reams = 0, price = 0;
                        int lines = 0;
                    };
                    QHash<QString, Newest> newest;
                    for (const auto& part : m_raw.batch(inParts(S("SELECT k.紙品代號, b.令數, b.小計, b.單價 FROM 紙品最近進價 k JOIN 進料入庫明細 b "
                                                                  "ON b.紙品代號 = k.紙品代號 AND b.入庫單號 = k.入庫單號 "
                                                                  "WHERE COALESCE(b.單別, '') <> '退貨' AND k.紙品代號 IN ("),
                                                                products)))
                        for (const auto& b : part) {
                            Newest& n = newest[b[0].toString().trimmed()];
                            n.reams = b[1].toDouble();
                            n.price = n.reams != 0 ? b[2].toDouble() / n.reams : b[3].toDouble();
                            ++n.lines;
                        }
                    // Each line's cost over batches newest first; nullopt when they hold less.
                    const auto averaged = [](const std::vector<std::pair<double, double>>& batches, double quantity) -> std::optional<double> {
                        double rest = quantity, amount = 0;
                        for (const auto& [q, price] : batches) {
                            if (q >= rest) return std::round((amount + price * rest) / quantity * 100) / 100;
                            amount += price * q;
                            rest -= q;
                        }
                        return std::nullopt;
                    };
                    std::vector<std::optional<double>> costs(sold.size());
                    std::vector<char> skip(sold.size(), 0), later(sold.size(), 0);
                    QStringList rest;
                    for (size_t i = 0; i < sold.size(); ++i) {
                        const auto found = newest.constFind(sold[i][0].toString().trimmed());
                        if (found == newest.constEnd()) continue;
                        const double quantity = sold[i][3].toDouble();
                        if (found->lines == 1 && quantity == 0) skip[i] = 1;
                        else if (found->lines == 1 && found->reams >= quantity) costs[i] = averaged({{found->reams, found->price}}, quantity);
                        else {
                            later[i] = 1;
                            rest << sold[i][0].toString();
                        }
                    }
                    if (!rest.isEmpty()) {
                        // The batches of the products left from the index on the batches alone, and the
                        // intake dates apart; each product's batches sorted newest first here.
                        rest.removeDuplicates();
                        std::vector<RawDb::Statement> reads{{S("SELECT 入庫單號, COALESCE(入庫日期, '') FROM 進料入庫資料"), {}}};
                        for (RawDb::Statement& st : inParts(S("SELECT 紙品代號, 入庫單號, 進貨單號, 令數, CASE WHEN 令數 <> 0 THEN 小計 / 令數 ELSE 單價 END "
                                                              "FROM 進料入庫明細 WHERE COALESCE(單別, '') <> '退貨' AND 紙品代號 IN ("),
                                                            rest))
                            reads.push_back(std::move(st));
                        const std::vector<RawDb::Cells> read = m_raw.batch(reads);
                        QHash<QString, QString> dates;
                        for (const auto& h : read[0]) dates.insert(h[0].toString(), h[1].toString());
                        struct Read {
                            QString date, number, purchase;
                            double reams, price;
                        };
                        QHash<QString, std::vector<Read>> byProduct;
                        for (size_t i = 1; i < read.size(); ++i)
                            for (const auto& b : read[i]) {
                                const auto date = dates.constFind(b[1].toString());
                                if (date != dates.constEnd())
                                    byProduct[b[0].toString().trimmed()].push_back({*date, b[1].toString(), b[2].toString(), b[3].toDouble(), b[4].toDouble()});
                            }
                        QHash<QString, std::vector<std::pair<double, double>>> batches;
                        for (auto it = byProduct.begin(); it != byProduct.end(); ++it) {
                            std::sort(it->begin(), it->end(), [](const Read& x, const Read& y) {
                                return std::tie(x.date, x.number, x.purchase) > std::tie(y.date, y.number, y.purchase);
                            });
                            for (const Read& r : *it) batches[it.key()].push_back({r.reams, r.price});
                        }
                        for (size_t i = 0; i < sold.size(); ++i) {
                            if (!later[i]) continue;
                            const auto found = batches.constFind(sold[i][0].toString().trimmed());
                            const double quantity = sold[i][3].toDouble();
                            if (found == batches.constEnd()) continue;
                            if (quantity == 0) skip[i] = 1;
                            else costs[i] = averaged(*found, quantity);
                        }
                    }
                    std::vector<RawDb::Statement> writes{{S("DELETE FROM 紙品進貨單價_tmp WHERE 工作站 = 'bench-raw'"), {}}};
                    const QString insert = S("INSERT INTO 紙品進貨單價_tmp (工作站, 紙品代號, 銷貨單號, 序, 進貨單價) VALUES ");
                    const int perStatement = pg ? 32 : 1;
                    int written = 0;
                    RawDb::Statement st;
                    int rows = 0;
                    for (size_t i = 0; i < sold.size(); ++i) {
                        if (skip[i]) continue;
                        const auto& l = sold[i];
                        st.params.insert(st.params.end(), {S("bench-raw"), l[0].toString().trimmed(), l[1].toString().trimmed(), l[2].toLongLong(),
                                                           costs[i] ? *costs[i] : l[4].toDouble()});
                        ++written;
                        if (++rows == perStatement) {
                            st.sql = insert + QStringList(rows, S("(?, ?, ?, ?, ?)")).join(S(", "));
                            writes.push_back(std::move(st));
                            st = {};
                            rows = 0;
                        }
                    }
                    if (rows > 0) {
                        st.sql = insert + QStringList(rows, S("(?, ?, ?, ?, ?)")).join(S(", "));
                        writes.push_back(std::move(st));
                    }
                    writes.push_back({S("COMMIT"), {}});
                    m_raw.exec(S("BEGIN"));
                    try {
                        m_raw.batch(writes);
                    } catch (...) {
                        m_raw.rollbackQuietly();
                        throw;
                    }
                    return written;
                });
            }
        }
        const SalesmanCustomerRequest sc{from, to, QString(), QString(), false};
        // By hand: one grouped pass over the year's lines, each costed at its product's kept newest
        // batch price (紙品最近進價), else its list price; the lines by their sale's date, those of
        // undated sales and those without their sale (each through an index on its date) by the
        // shipment's.
        step(S("salesman-customer analysis, a year"), Kind::Heavy, [&] { return ReadSalesmanCustomerAnalysis(c(), sc).rows.size(); },
             S("SELECT e, en, cu, cn, SUM(amount), SUM(cost), SUM(amount - cost) FROM (") +
                 pricedLinesInRangeSplit(S("o.客戶代號 AS cu, COALESCE(k.客戶簡稱, o.客戶簡稱) AS cn, d.小計 AS amount, d.令數 * ") + kLastBatchCost +
                                         S(" AS cost")) +
                 S(") x GROUP BY e, en, cu, cn ORDER BY e, cu"),
             {from, to, from, to, from, to});
        step(S("long-inactive customers"), Kind::Heavy, [&] {
            const InactiveCustomersStatement st = InactiveCustomersStatementOf({QString(), S("90")}, c().engine(), c().serverToday());
            return drain(c(), st.sql, st.params);
        }, // Each customer's last sale by one seek, against a cut-off day worked out beforehand.
           S("SELECT x.客戶代號, x.客戶簡稱, x.聯絡人, x.電話1, (SELECT MAX(s.銷貨單號) FROM 銷貨資料 s WHERE s.客戶代號 = x.客戶代號 "
             "AND s.單別 = '銷貨' AND s.銷貨日期 = x.d), x.業務員名稱, x.d FROM (SELECT k.客戶代號, k.客戶簡稱, k.聯絡人, k.電話1, "
             "k.業務員名稱, (SELECT MAX(s.銷貨日期) FROM 銷貨資料 s WHERE s.客戶代號 = k.客戶代號 AND s.單別 = '銷貨') AS d "
             "FROM 客戶資料 k) x WHERE x.d < ? ORDER BY x.客戶代號"),
           {RocDateOf(RocToday().addDays(-90))});
        // The cost analysis and the detail lists of a month.
        {
            const QString monthFrom = S("1131101"), monthTo = S("1131130");
            CostAnalysisRequest cost{monthFrom, monthTo};
            cost.movingAverage = false;
            step(S("cost analysis, a month (last transaction cost)"), Kind::Heavy, [&] {
                return drain(c(), CostAnalysisStatementOf(cost).sql, CostAnalysisStatementOf(cost).params);
            }, // The columns the analysis prints and selects by, its cost, margin and margin rate among them.
               pricedLinesInRange(S("DT, d.銷貨單號, d.銷貨序, d.單別, o.客戶代號, COALESCE(k.客戶簡稱, o.客戶簡稱), "
                                    "COALESCE(s.業務員代號, k.業務員代號), COALESCE(s.業務員名稱, k.業務員名稱), p.類別, d.紙品代號, d.紙品名稱, "
                                    "p.廠牌, d.磅價, d.單價, d.長, d.寬, d.基重, d.令重, d.令, d.張, d.單位, d.小計, d.令數 * ") +
                                  kLastBatchCost + S(" AS cost, d.小計 - d.令數 * ") + kLastBatchCost +
                                  S(", CASE WHEN d.小計 <> 0 THEN (d.小計 - d.令數 * ") + kLastBatchCost +
                                  S(") * 100.0 / d.小計 ELSE 0 END")) +
                   S(" ORDER BY 2, 3"),
               {monthFrom, monthTo, monthFrom, monthTo});
            step(S("sales detail list, a month"), Kind::Heavy, [&] {
                const AnalysisStatement st = SalesDetailStatementOf({monthFrom, monthTo});
                return drain(c(), st.sql, st.params);
            }, // The columns the list prints, the product's pricing unit among them.
               S("SELECT s.銷貨日期, d.銷貨單號, d.序, s.單別, s.客戶代號, k.客戶簡稱, s.業務員代號, s.業務員名稱, d.紙品代號, d.紙品名稱, "
                 "d.廠牌, d.長, d.寬, d.基重, d.令重, d.令, d.張, d.單位, d.令數, p.計價單位, d.說明, s.廠商簡稱, s.倉別 "
                 "FROM 銷貨明細 d JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 "
                 "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE s.銷貨日期 BETWEEN ? AND ? ORDER BY d.銷貨單號, d.序"),
               {monthFrom, monthTo});
            step(S("purchase daily detail, a month"), Kind::Heavy, [&] {
                const AnalysisStatement st = PurchaseDailyStatementOf({monthFrom, monthTo});
                return drain(c(), st.sql, st.params);
            }, // The columns the list prints, the sizes among them, and those its layout carries unprinted.
               S("SELECT h.進貨日期, d.進貨單號, d.序, h.單別, h.廠商代號, h.廠商簡稱, d.紙品代號, d.紙品名稱, d.長, d.寬, d.基重, d.令, d.張, d.單位, "
                 "d.令數, d.計價單位, d.說明 "
                 "FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號 WHERE h.進貨日期 BETWEEN ? AND ? ORDER BY d.進貨單號, d.序"),
               {monthFrom, monthTo});
        }
    }

    // ---- billing statements and the receivable and payable listings --------------------------------

    void statements()
    {
        const QString month = S("11311");
        BillingStatementFilter f;
        f.from = f.to = month;
        // The columns the selection hands to the layouts, ordered as the statements print them.
        const auto lines = [](bool anyCustomer) {
            return S("SELECT d.出庫單號, d.序, h.請款年月, h.客戶代號, c.客戶全銜, s.銷貨日期, d.銷貨單號, d.單別, d.紙品名稱, "
                     "COALESCE(l.廠牌, p.廠牌), d.基重, d.長, d.寬, d.令重, d.令, d.張, d.單位, d.計價單位, d.折扣前單價, d.單價, d.磅價, "
                     "d.折扣, d.令價加價, d.磅價加價, p.絲向, d.小計, d.稅額, d.合計, l.說明, s.廠商簡稱, c.業務員名稱, c.通訊地址, "
                     "c.電話1, c.傳真號碼, c.聯絡人, c.統一編號, c.收款方式, c.稅率別, c.發票稅率, c.現金折扣 FROM 銷貨出庫資料 h "
                     "JOIN 銷貨出庫明細 d ON d.出庫單號 = h.出庫單號 LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                     "LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 LEFT JOIN 銷貨明細 l ON l.銷貨單號 = d.銷貨單號 AND l.序 = d.銷貨序 "
                     "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE h.請款年月 BETWEEN ? AND ? AND h.客戶代號") +
                   (anyCustomer ? S(" || ''") : QString()) +
                   S(" BETWEEN ? AND ? ORDER BY h.客戶代號, h.請款年月, h.出庫日期, d.銷貨單號, d.序, d.出庫單號");
        };
        step(S("billing statement lines, a month"), Kind::Heavy, [&] { return BillingStatementSelection(c(), f).size(); },
             lines(true), {month, month, QString(), S("zzzzzzzzzz")});
        // The statements of a run by hand: the remarks and the company, the lines, each customer's open
        // amounts of the months before the run's last (the program's own statement: the open lines,
        // which keep what is still owed, from their index), the invoices of the run's months; the
        // statements laid out from them (LayStatementsByHand). Counts the lines it laid out.
        const auto byHand = [this, &lines](bool anyCustomer, const QString& from, const QString& to, const QString& customerFrom,
                                   const QString& customerTo) {
            HandStatementSheet sheet;
            for (const auto& r : m_raw.rows(S("SELECT 備註, 備註1, 備註2 FROM 請款備註預設 LIMIT 1")))
                for (int k = 0; k < 3; ++k) sheet.remarks[k] = r[size_t(k)].toString().trimmed();
            for (const auto& r : m_raw.rows(S("SELECT 公司名稱, 公司地址, 電話, 傳真 FROM 公司基本資料 LIMIT 1"))) {
                sheet.company = r[0].toString().trimmed();
                sheet.address = r[1].toString().trimmed();
                sheet.phone = r[2].toString().trimmed();
                sheet.fax = r[3].toString().trimmed();
            }
            const RawDb::Cells rows = m_raw.rows(lines(anyCustomer), {from, to, anyCustomer ? QString() : customerFrom,
                                                                       anyCustomer ? S("zzzzzzzzzz") : customerTo});
            const RawDb::Cells prior = m_raw.rows(PriorUnpaidStatement(customerFrom == customerTo), {customerFrom, customerTo, to});
            const RawDb::Cells invoices = m_raw.rows(S("SELECT 客戶代號, 請款年月, 發票號碼, 說明 FROM 客戶發票資料 WHERE 客戶代號 BETWEEN ? AND ? "
                                                       "AND 請款年月 BETWEEN ? AND ? ORDER BY 客戶代號, 請款年月, 發票號碼"),
                                                     {customerFrom, customerTo, from, to});
            const std::vector<report::Page> pages = LayStatementsByHand(rows, sheet, prior, invoices);
            return pages.empty() ? 0 : int(rows.size());
        };
        // The whole run of one month: every customer's statement laid out, with its earlier open amount and invoice.
        const db::Rows range = c().query(S("SELECT MIN(客戶代號), MAX(客戶代號) FROM 銷貨出庫資料 WHERE 請款年月 = ?"), {month});
        const QString first = range.empty() ? QString() : range[0].text(0), last = range.empty() ? QString() : range[0].text(1);
        // The statements of a selection laid out; each side counts the statement lines it laid out or read.
        const auto laidOut = [this](const BillingStatementFilter& which) {
            BillingStatementOptions o;
            o.sheet = ReadStatementSheet(c());
            db::Rows selection = BillingStatementSelection(c(), which);
            const int n = int(selection.size());
            BillingStatementReport r(o, std::move(selection));
            r.run();
            return n;
        };
        stepBeside(S("billing statements laid out, a month"), Kind::Heavy, [&] { return laidOut(f); },
                   [&] { return byHand(true, month, month, first, last); });
        // One customer's statements over a year, the way a clerk prints them again.
        const QString customer = first;
        BillingStatementFilter one;
        one.from = S("11301");
        one.to = S("11312");
        one.customerFrom = one.customerTo = customer;
        stepBeside(S("billing statements of one customer laid out, a year"), Kind::Heavy, [&] { return laidOut(one); },
                   [&] { return byHand(false, one.from, one.to, customer, customer); });
        // The dialog's default: the month's unpaid lines.
        step(S("unpaid receivables listing, a month"), Kind::Heavy, [&] {
            const PartyListingStatement s = UnpaidListingStatement({false, month, month, {}, {}, {}});
            return drain(c(), s.sql, s.params);
        }, QStringLiteral("SELECT h.客戶代號, c.客戶簡稱, h.請款年月, s.銷貨日期, d.銷貨單號, d.出庫單號, d.銷貨序, d.紙品代號, "
                          "d.紙品名稱, d.基重, %1 AS due, COALESCE(d.已收金額, 0), %1 - COALESCE(d.已收金額, 0), d.發票號碼 "
                          "FROM 銷貨出庫資料 h JOIN 銷貨出庫明細 d ON d.出庫單號 = h.出庫單號 "
                          "LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 "
                          "WHERE h.請款年月 BETWEEN ? AND ? AND ABS(%1 - COALESCE(d.已收金額, 0)) >= 0.005 "
                          "ORDER BY h.客戶代號, h.請款年月, d.銷貨單號, d.銷貨序, d.出庫單號")
               .arg(S("CASE WHEN TRIM(d.單別) = '銷退' THEN -COALESCE(d.合計, 0) ELSE COALESCE(d.合計, 0) END")),
             {month, month});
        step(S("vendor payables detail listing, a year"), Kind::Heavy, [&] {
            const PartyListingStatement s = VendorPayablesStatement({S("11301"), S("11312"), {}}, true);
            return drain(c(), s.sql, s.params);
        }, S("SELECT h.付款年月, h.廠商代號, v.廠商簡稱, v.廠商全銜, h.入庫日期, d.入庫單號, d.序, d.進貨序, d.單別, d.紙品代號, "
             "d.紙品名稱, d.基重, d.令數, d.單價, d.小計, d.稅額, d.合計, d.發票號碼, d.說明1 FROM 進料入庫資料 h "
             "JOIN 進料入庫明細 d ON d.入庫單號 = h.入庫單號 LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號 "
             "WHERE h.付款年月 BETWEEN ? AND ? AND h.付款年月 <> '' ORDER BY h.廠商代號, h.付款年月, h.入庫日期, d.入庫單號, d.序"),
             {S("11301"), S("11312")});
        // Receivable and payable listings and aging over a year.
        {
            const ReceivableAgingRequest aging{.monthFrom = S("11301"), .monthTo = S("11312"), .rowsKind = 3};
            step(S("receivable aging by customer, a year"), Kind::Heavy, [&] {
                const ReceivableStatement st = ReceivableAgingStatement(aging);
                return drain(c(), st.sql, st.params);
            }, // Billed and written off per customer and month, each summed once over the year's documents,
               // with the customer's details the layouts print.
               S("SELECT b.客戶代號, b.請款年月, c.客戶簡稱, c.電話1, c.聯絡人, c.收款日期, c.月數, c.授信額度, c.業務員代號, "
                 "c.業務員名稱, b.n, b.tax, b.t, COALESCE(r.a, 0), COALESCE(r.at, 0), COALESCE(r.p, 0) "
                 "FROM (SELECT 客戶代號, 請款年月, SUM(總計) AS n, SUM(稅額) AS tax, SUM(稅後金額) AS t FROM 銷貨出庫資料 "
                 "WHERE 請款年月 >= ? AND 請款年月 <= ? GROUP BY 客戶代號, 請款年月) b "
                 "LEFT JOIN 客戶資料 c ON c.客戶代號 = b.客戶代號 "
                 "LEFT JOIN (SELECT h.客戶代號, h.請款年月, SUM(d.折讓金額) AS a, SUM(d.折讓稅額) AS at, SUM(d.本次沖帳) AS p "
                 "FROM 銷貨出庫資料 h JOIN 收款銷帳明細 d ON d.出庫單號 = h.出庫單號 WHERE h.請款年月 >= ? AND h.請款年月 <= ? "
                 "GROUP BY h.客戶代號, h.請款年月) r ON r.客戶代號 = b.客戶代號 AND r.請款年月 = b.請款年月 "
                 "ORDER BY b.客戶代號, b.請款年月"),
                 {S("11301"), S("11312"), S("11301"), S("11312")});
            step(S("payable aging by vendor, a year"), Kind::Heavy, [&] {
                const ReceivableStatement st = PayableAgingStatement({{}, S("11301"), S("11312"), true});
                return drain(c(), st.sql, st.params);
            }, kPayablesByVendorMonth + S(" ORDER BY b.廠商代號, b.付款年月"),
                 {S("11301"), S("11312"), S("11301"), S("11312")});
            step(S("monthly billing summary by salesman, a year"), Kind::Heavy, [&] {
                const ReceivableStatement st = MonthlyBillingStatement({S("11301"), S("11312"), {}, false, 3});
                return drain(c(), st.sql, st.params);
            }, // Billed, written off and the goods' cost per customer over the year, each summed once.
               S("SELECT k.業務員代號, k.業務員名稱, b.客戶代號, k.客戶簡稱, b.t, b.tax, b.g, COALESCE(g.cost, 0), "
                 "COALESCE(r.a, 0), COALESCE(r.at, 0), COALESCE(r.p, 0) "
                 "FROM (SELECT 客戶代號, SUM(總計) AS t, SUM(稅額) AS tax, SUM(稅後金額) AS g FROM 銷貨出庫資料 "
                 "WHERE 客戶代號 IS NOT NULL AND 請款年月 >= ? AND 請款年月 <= ? GROUP BY 客戶代號) b "
                 "LEFT JOIN (SELECT h.客戶代號, SUM(d.折讓金額) AS a, SUM(d.折讓稅額) AS at, SUM(d.本次沖帳) AS p "
                 "FROM 銷貨出庫資料 h JOIN 收款銷帳明細 d ON d.出庫單號 = h.出庫單號 WHERE h.請款年月 >= ? AND h.請款年月 <= ? "
                 "GROUP BY h.客戶代號) r ON r.客戶代號 = b.客戶代號 "
                 "LEFT JOIN (SELECT h.客戶代號, SUM(CASE WHEN l.單別 = '銷退' THEN -l.令數 ELSE l.令數 END * p.進貨牌價 "
                 "* CASE WHEN l.計價單位 = '磅' THEN l.令重 ELSE 1 END) AS cost FROM 銷貨出庫資料 h "
                 "JOIN 銷貨出庫明細 l ON l.出庫單號 = h.出庫單號 LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號 "
                 "WHERE h.請款年月 >= ? AND h.請款年月 <= ? GROUP BY h.客戶代號) g ON g.客戶代號 = b.客戶代號 "
                 "LEFT JOIN 客戶資料 k ON k.客戶代號 = b.客戶代號 ORDER BY COALESCE(k.業務員代號, ''), b.客戶代號"),
                 {S("11301"), S("11312"), S("11301"), S("11312"), S("11301"), S("11312")});
            step(S("salesman reconciliation, a month"), Kind::Heavy, [&] {
                const ReceivableStatement st = SalesmanReconciliationStatement({S("1131101"), S("1131130"), {}});
                return drain(c(), st.sql, st.params);
            }, // The printed columns: the brand from the sale's line or else the product.
               S("SELECT k.業務員代號, k.業務員名稱, h.客戶代號, COALESCE(k.客戶簡稱, h.客戶簡稱), s.銷貨日期, d.銷貨單號, d.銷貨序, "
                 "d.單別, COALESCE(l.廠牌, p.廠牌), d.紙品名稱, d.基重, d.長, d.寬, d.規格單位, d.令重, d.令, d.張, d.令數, d.單位, "
                 "d.計價單位, d.單價, d.磅價, d.折扣, d.議價, d.小計, s.廠商簡稱, d.說明 FROM 銷貨資料 s "
                 "JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
                 "LEFT JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 LEFT JOIN 銷貨明細 l ON l.銷貨單號 = d.銷貨單號 AND l.序 = d.銷貨序 "
                 "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE s.銷貨日期 >= ? AND s.銷貨日期 <= ? "
                 "ORDER BY COALESCE(k.業務員代號, ''), h.客戶代號, s.銷貨日期, d.銷貨單號, d.銷貨序, d.出庫單號, d.序"),
                 {S("1131101"), S("1131130")});
        }
    }

    // ---- the analyses, the payable listings and the invoice listing's export -----------------------

    // The priced sales lines of a date range by hand: the lines of the range's sales, then the lines
    // without a dated sale whose shipment falls in the range, each read through its date's index
    // (four parameters: the range twice). `columns` names the line's date DT; aliases d (line),
    // o (shipment), s (sale), k (customer), p (product).
    static QString pricedLinesInRange(const QString& columns)
    {
        const QString parties = partiesOf(columns);
        return S("SELECT ") + QString(columns).replace(S("DT"), S("s.銷貨日期")) +
               S(" FROM 銷貨資料 s JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 JOIN 銷貨出庫資料 o ON o.出庫單號 = d.出庫單號") + parties +
               S("WHERE s.銷貨日期 BETWEEN ? AND ? UNION ALL SELECT ") + QString(columns).replace(S("DT"), S("o.出庫日期")) +
               S(" FROM 銷貨出庫資料 o JOIN 銷貨出庫明細 d ON d.出庫單號 = o.出庫單號 LEFT JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號") +
               parties + S("WHERE o.出庫日期 BETWEEN ? AND ? AND s.銷貨日期 IS NULL");
    }
    // The same lines in three branches, each read through an index on its date: the range's dated
    // sales, its undated ones, and its shipments' lines without their sale. `columns` follow the
    // salesman's e and en (six parameters: the range three times).
    static QString pricedLinesInRangeSplit(const QString& columns)
    {
        const QString parties = partiesOf(columns);
        const QString bySale = S("SELECT COALESCE(s.業務員代號, k.業務員代號) AS e, COALESCE(s.業務員名稱, k.業務員名稱) AS en, ") + columns +
                               S(" FROM 銷貨資料 s JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 JOIN 銷貨出庫資料 o ON o.出庫單號 = d.出庫單號") + parties;
        return bySale + S("WHERE s.銷貨日期 BETWEEN ? AND ? UNION ALL ") + bySale +
               S("WHERE s.銷貨日期 IS NULL AND o.出庫日期 BETWEEN ? AND ? UNION ALL SELECT k.業務員代號, k.業務員名稱, ") + columns +
               S(" FROM 銷貨出庫資料 o JOIN 銷貨出庫明細 d ON d.出庫單號 = o.出庫單號") + parties +
               S("WHERE o.出庫日期 BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM 銷貨資料 s WHERE s.銷貨單號 = d.銷貨單號)");
    }
    // Each line's unit cost by hand: its product's newest batch price as 紙品最近進價 keeps it (returns
    // are no batch), else the list price (0 without a product record).
    static inline const QString kLastBatchCost = QString::fromUtf8("COALESCE(n.進價, p.進貨牌價, 0)");
    // The customer and the product of a priced line, and the product's newest batch (n) where the
    // columns read its price.
    static QString partiesOf(const QString& columns)
    {
        return S(" LEFT JOIN 客戶資料 k ON k.客戶代號 = o.客戶代號 LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 ") +
               (columns.contains(S("n.進價")) ? S("LEFT JOIN 紙品最近進價 n ON n.紙品代號 = d.紙品代號 ") : QString());
    }

    // Payables per vendor and payment month by hand: the documents and the payments written off on
    // them, each summed once over the months (four parameters: the months twice).
    static inline const QString kPayablesByVendorMonth = QString::fromUtf8(
        "SELECT b.廠商代號, b.付款年月, v.廠商簡稱, v.電話1, b.t, b.tax, b.g, COALESCE(w.a, 0), COALESCE(w.at, 0), "
        "b.g - COALESCE(w.a, 0) - COALESCE(w.at, 0), COALESCE(w.p, 0), b.g - COALESCE(w.a, 0) - COALESCE(w.at, 0) - COALESCE(w.p, 0) "
        "FROM (SELECT 廠商代號, 付款年月, SUM(總計) AS t, SUM(稅額) AS tax, SUM(稅後金額) AS g FROM 進料入庫資料 "
        "WHERE 付款年月 >= ? AND 付款年月 <= ? GROUP BY 廠商代號, 付款年月) b "
        "LEFT JOIN (SELECT h.廠商代號, h.付款年月, SUM(x.原折讓金額) AS a, SUM(x.原折讓稅額) AS at, SUM(x.原本次沖帳) AS p "
        "FROM 進料入庫資料 h JOIN 付款銷帳明細 x ON x.入庫單號 = h.入庫單號 WHERE h.付款年月 >= ? AND h.付款年月 <= ? "
        "GROUP BY h.廠商代號, h.付款年月) w ON w.廠商代號 = b.廠商代號 AND w.付款年月 = b.付款年月 "
        "LEFT JOIN 廠商資料 v ON v.廠商代號 = b.廠商代號");

    void analysesAndPayables()
    {
        const QString from = S("1130101"), to = S("1131231");
        {
            CostAnalysisRequest r{S("1131101"), S("1131130")};
            r.movingAverage = false;
            step(S("category summary, a month (last transaction cost)"), Kind::Heavy, [&] {
                const AnalysisStatement st = CategorySummaryStatementOf(r);
                return drain(c(), st.sql, st.params);
            }, S("SELECT 類別, 單位, COUNT(*), SUM(令), SUM(張), SUM(令數), SUM(小計) FROM (") +
                   pricedLinesInRange(S("p.類別, d.單位, d.令, d.張, d.令數, d.小計")) +
                   S(") x GROUP BY 類別, 單位 ORDER BY SUM(小計) DESC, 類別"),
               {r.dateFrom, r.dateTo, r.dateFrom, r.dateTo});
        }
        step(S("gross margin analysis, a year"), Kind::Heavy, [&] {
            int n = 0;
            ReadGrossMarginLines(c(), {from, to}, [&n](const db::Row&, const QVariant&, const QVariant&) { ++n; });
            return n;
        }, // The columns the listing prints or groups by.
           S("SELECT s.銷貨日期, d.銷貨單號, s.單別, s.客戶代號, k.客戶簡稱, s.業務員代號, s.業務員名稱, d.紙品代號, "
             "d.紙品名稱, d.小計, p.進貨牌價, d.單位, d.令數, d.令, d.張, p.計價單位 FROM 銷貨資料 s "
             "JOIN 銷貨明細 d ON d.銷貨單號 = s.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 "
             "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE s.銷貨日期 BETWEEN ? AND ? AND s.單別 IN ('銷貨', '銷退') ") +
                 // The same order; on SQLite the one its indexes give without sorting the lines.
                 (c().engine() == db::Engine::SQLite
                      ? S("ORDER BY s.銷貨日期, s.銷貨單號, s.客戶代號, s.單別, s.業務員代號, s.業務員名稱, s.rowid, d.序")
                      : S("ORDER BY s.銷貨日期, d.銷貨單號, d.序")),
             {from, to});
        step(S("sales statistics, a month"), Kind::Heavy, [&] {
            const AnalysisStatement st = SalesStatisticsStatementOf({S("1131101"), S("1131130")});
            return drain(c(), st.sql, st.params);
        }, pricedLinesInRange(S("DT AS dt, d.銷貨單號, d.銷貨序, d.單別, o.客戶代號, COALESCE(k.客戶簡稱, o.客戶簡稱), p.類別, "
                                "d.紙品代號, d.紙品名稱, d.磅價, d.單價, d.令重, d.基重, d.令, d.張, d.單位, d.令數, p.進貨牌價, d.小計")) +
               S(" ORDER BY 1, 2, 3"),
             {S("1131101"), S("1131130"), S("1131101"), S("1131130")});
        step(S("purchase statistics by vendor, a year"), Kind::Heavy, [&] {
            PurchaseStatisticsRequest r{from, to};
            r.byVendor = true;
            const AnalysisStatement st = PurchaseStatisticsStatementOf(r);
            return drain(c(), st.sql, st.params);
        }, S("SELECT h.進貨日期, d.進貨單號, d.序, h.單別, h.廠商代號, h.廠商簡稱, p.類別, d.紙品代號, d.紙品名稱, d.令, d.張, d.單位, "
             "d.令數, d.計價單位, d.單價, d.小計, p.銷貨牌價, d.說明 FROM 進貨資料 h JOIN 進貨明細 d ON d.進貨單號 = h.進貨單號 "
             "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE h.進貨日期 BETWEEN ? AND ? "
             "ORDER BY h.廠商代號, h.進貨日期, d.進貨單號, d.序"),
             {from, to});
        {
            const PaperMovementRequest r{from, to, productCode(0)};
            step(QStringLiteral("paper in/out of %1, a year").arg(r.product), Kind::Heavy, [&] {
                const AnalysisStatement st = PaperMovementStatementOf(r);
                const db::Rows lines = c().queryPlannedEachRun(st.sql, st.params);
                PaperMovementTotalsOf(lines);
                return lines.size();
            }, S("SELECT '進' AS k, h.進貨日期 AS dt, h.單別, d.進貨單號, d.序, h.廠商簡稱, "
                 "CASE WHEN h.單別 = '退貨' THEN -d.令數 ELSE d.令數 END, NULL, d.單位, "
                 "(SELECT MAX(r.磅價) FROM 進料入庫明細 r WHERE r.進貨單號 = d.進貨單號 AND r.進貨序 = d.序), d.單價, d.小計 "
                 "FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號 "
                 "WHERE d.紙品代號 = ? AND h.進貨日期 BETWEEN ? AND ? AND h.單別 IN ('進貨', '退貨') "
                 "UNION ALL SELECT '銷', s.銷貨日期, s.單別, d.銷貨單號, d.序, k.客戶簡稱, NULL, "
                 "CASE WHEN s.單別 = '銷退' THEN -d.令數 ELSE d.令數 END, d.單位, "
                 "(SELECT MAX(r.磅價) FROM 銷貨出庫明細 r WHERE r.銷貨單號 = d.銷貨單號 AND r.銷貨序 = d.序), d.單價, d.小計 "
                 "FROM 銷貨明細 d JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 LEFT JOIN 客戶資料 k ON k.客戶代號 = s.客戶代號 "
                 "WHERE d.紙品代號 = ? AND s.銷貨日期 BETWEEN ? AND ? AND s.單別 IN ('銷貨', '銷退') ORDER BY 2, 3, 4, 5"),
                 {r.product, from, to, r.product, from, to});
        }
        // Payables over a year: the monthly payments by payment month and the ranking of vendors.
        step(S("monthly payments summary, a year"), Kind::Heavy, [&] {
            const ReceivableStatement st = MonthlyBillingStatement({S("11301"), S("11312"), {}, false, 0, true});
            return drain(c(), st.sql, st.params);
        }, kPayablesByVendorMonth + S(" ORDER BY b.付款年月, b.廠商代號"),
             {S("11301"), S("11312"), S("11301"), S("11312")});
        step(S("payables ranking, a year"), Kind::Heavy, [&] {
            const ReceivableStatement st = PayablesRankingStatement(c().engine(), S("11301"), S("11312"), {});
            return drain(c(), st.sql, st.params);
        }, S("SELECT h.廠商代號, v.廠商簡稱, v.電話1, SUM(h.總計) FROM 進料入庫資料 h LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號 "
             "WHERE h.付款年月 BETWEEN ? AND ? GROUP BY h.廠商代號, v.廠商簡稱, v.電話1 HAVING SUM(h.總計) <> 0 "
             "ORDER BY SUM(h.總計) DESC, h.廠商代號"),
             {S("11301"), S("11312")});
        // The invoice listing by customer written to a workbook; beside it, the same rows read and the
        // same cells written through libxlsxwriter by hand.
        {
            const QString dashFrom = S("113-01-01"), dashTo = S("113-12-31");
            const InvoiceListRequest r{InvoiceListRequest::By::Customer, QString(), S("zzzzzzzzzz"), dashFrom, dashTo};
            QTemporaryDir folder;
            stepBeside(S("invoice listing by customer to Excel, a year"), Kind::Heavy, [&] {
                const InvoiceListStatement st = InvoiceListStatementOf(r);
                const db::Rows rows = c().query(st.sql, st.params);
                WritePagedSheet(rows, InvoiceListSheet(r, S("bench")), QDir(folder.path()).filePath(S("list.xlsx")));
                return rows.size();
            }, [&] {
                const RawDb::Cells rows =
                    m_raw.rows(S("SELECT h.發票號碼, h.建檔日期, h.發票月份, c.客戶簡稱, h.合計, h.稅額, h.總計, h.課稅別, h.作廢, c.統一編號 "
                                 "FROM 發票列印作業 h JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE h.建檔日期 >= ? AND h.建檔日期 <= ? "
                                 "AND COALESCE(h.作廢, 'N') <> 'Y' ORDER BY h.客戶代號, h.發票號碼"),
                               {dashFrom, dashTo});
                return WriteInvoiceListByHand(rows, {S("bench"), QString(), S("zzzzzzzzzz"), dashFrom, dashTo, TodayRocDateSlashed()},
                                              QDir(folder.path()).filePath(S("hand.xlsx")));
            });
        }
    }

    // ---- maintenance: backup and compaction of the whole data set ---------------------------------

    // The floor both are held to: the database read and written once, nothing checked or sealed (the
    // file copied and flushed; on the server pg_dump's directory format written by as many jobs as
    // the backup runs, ServerDumpJobs, each table's data compressed into a file). Each side writes a new
    // backup to the same target (the one before removed untimed, so that the disk holds no more than
    // one copy beside the database). The compaction runs with no other connection open, as the
    // maintenance window runs it.
    // A backup or the server's floor (a folder).
    static void removeBackup(const QString& target)
    {
        if (QFileInfo(target).isDir()) QDir(target).removeRecursively();
        else QFile::remove(target);
    }

    void maintenance()
    {
        QTemporaryDir folder;
        const QString target = QDir(folder.path()).filePath(S("bench-backup"));
        const bool pg = m_o.info.engine == db::Engine::Postgres;
        const QString floorStep = S("backup floor: the database read and written once");
        stepBeside(floorStep, Kind::Maintenance, [&] {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(S("PGPASSWORD"), m_o.info.password);
            p.setProcessEnvironment(env);
            if (pg)
                p.start(S("pg_dump"), {S("--no-password"), S("--host"), m_o.info.host, S("--port"), QString::number(m_o.info.port), S("--username"),
                                       m_o.info.user, S("--format=directory"), S("--jobs=%1").arg(ServerDumpJobs()), S("--file=") + target,
                                       S("--dbname"), m_o.info.database});
            else
                p.start(S("dd"), {S("if=") + m_o.info.path, S("of=") + target, S("bs=4M"), S("conv=fsync"), S("status=none")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0) throw std::runtime_error(p.readAllStandardError().toStdString());
            return 1;
        }, {}, [&] { removeBackup(target); });
        removeBackup(target);
        stepBeside(S("backup, verified"), Kind::Maintenance, [&] {
            BackupDatabase(c(), db::configured(), target);
            return 1;
        }, [&] {
            m_raw.backup(target);
            return 1;
        }, [&] { removeBackup(target); });
        removeBackup(target);
        stepBeside(S("compaction"), Kind::Maintenance, [&] {
            m_raw.close();
            db::closeCached();
            CompactDatabase(*db::open(db::configured()));
            m_raw.reopen();
            return 1;
        }, [&] {
            db::closeCached();
            m_raw.compact();
            return 1;
        });
        // How many times the floor each took.
        const auto floor = std::find_if(m_results.begin(), m_results.end(), [&](const Result& r) { return r.step == floorStep; });
        if (floor == m_results.end() || floor->layer.median <= 0) return;
        for (Result& r : m_results)
            if ((r.step == S("backup, verified") || r.step == S("compaction")) && r.layer.median > 0)
                r.note += QStringLiteral(" %1x the floor").arg(r.layer.median / floor->layer.median, 0, 'f', 1);
    }

    // ---- bulk adjustment of the customers' ream price lists -------------------------------------------

    // The largest paper category's ream products: every customer's list, and a year's open billing
    // lines repriced, re-totalled and re-vouchered. The hand-written side does the same in a few
    // set-wide statements (the vouchers' amounts rewritten in place).
    void bulkAdjustment()
    {
        const bool pg = c().engine() == db::Engine::Postgres;
        const QString category =
            c().scalar(S("SELECT 類別 FROM 紙品資料 WHERE 計價單位 = '令' GROUP BY 類別 ORDER BY COUNT(*) DESC, 類別 LIMIT 1")).toString();
        pricing::BulkSelection sel;
        sel.category = category;
        QStringList products;
        for (const db::Row& r : pricing::ListProductsForAdjustment(c(), pricing::BulkKind::HeavyPaper, sel)) products << r.text(0);
        pricing::PartyAdjustment a;
        a.kind = pricing::BulkKind::Ream;
        a.dateFrom = S("1130101");
        a.dateTo = S("1131231");
        a.adjustmentDate = S("1131231");
        const pricing::DocumentSettlers settle{SettleBillingDocuments, SettleIntakeDocuments};
        // Each run, of either side, sets other prices than the run before it: every list row, line
        // amount, total and voucher amount changes.
        int runs = 0;
        auto nextPrices = [&runs]() -> std::vector<double> {
            return runs++ % 2 == 0 ? std::vector<double>{1250, 95, 1187.5} : std::vector<double>{1260, 95, 1197};
        };
        // By hand: the open lines with their customer's rate kept in a temporary table, each table
        // written by one statement (the server joins the kept lines; the embedded engine, without
        // UPDATE ... FROM, looks each row's values up in it), a voucher line only where its amount changes.
        // The lines of the category's products nothing is received on, by product, less the invoiced
        // ones: on the server tested afterwards (told of the invoice number in the same read, it walks
        // every line not yet invoiced instead).
        auto openLines = [](const QString& invoiceColumn, const QString& invoiceTest) {
            return S("SELECT d.出庫單號 AS 出庫單號, d.序 AS 序, k.發票稅率 AS 稅率%1 FROM 銷貨出庫明細 d "
                     "JOIN 銷貨資料 s ON s.銷貨單號 = d.銷貨單號 JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 JOIN 客戶資料 k ON k.客戶代號 = h.客戶代號 "
                     "WHERE d.紙品代號 IN (SELECT 紙品代號 FROM 紙品資料 WHERE 類別 = ? AND 計價單位 = '令') AND COALESCE(d.已收金額, 0) = 0 "
                     "AND d.計價單位 = '令' AND d.議價 IS NULL AND COALESCE(d.議價說明, '') = '' "
                     "AND s.銷貨日期 >= ? AND s.銷貨日期 <= ?%2")
                .arg(invoiceColumn, invoiceTest);
        };
        const QString open = pg ? S("WITH x AS MATERIALIZED (%1) SELECT 出庫單號, 序, 稅率 FROM x WHERE 發票號碼 = ''")
                                      .arg(openLines(S(", COALESCE(d.發票號碼, '') AS 發票號碼"), {}))
                                : openLines({}, S(" AND COALESCE(d.發票號碼, '') = ''"));
        // Halves rounded away from zero, as the program rounds (the server's round of a double rounds them to even).
        auto whole = [pg](const QString& x) { return pg ? S("round((%1)::numeric)").arg(x) : S("ROUND(%1)").arg(x); };
        auto signedSum = [](const char* col) {
            return S("COALESCE(SUM(CASE WHEN TRIM(COALESCE(d.單別, '')) = '銷退' THEN 0 - COALESCE(d.%1, 0) ELSE COALESCE(d.%1, 0) END), 0)").arg(S(col));
        };
        const QString retotal = S("UPDATE 銷貨出庫資料 SET (總計, 稅額, 稅後金額) = (SELECT %1, %2, %3 FROM 銷貨出庫明細 d "
                                  "WHERE d.出庫單號 = 銷貨出庫資料.出庫單號) WHERE 出庫單號 IN (SELECT 出庫單號 FROM bench_open)")
                                    .arg(signedSum("小計"), signedSum("稅額"), signedSum("合計"));
        // The sales vouchers of the touched documents, with the amounts they are to book: the party
        // 稅後金額, revenue 稅後金額 less 稅額, the tax line 稅額.
        const QString amounts = S("SELECT v.ID AS ID, h.稅後金額 AS 稅後金額, h.稅額 AS 稅額 FROM 轉帳傳票作業 v JOIN 銷貨出庫資料 h ON h.出庫單號 = substr(v.單號, 3) "
                                  "WHERE v.單號 IN (SELECT DISTINCT '銷貨' || 出庫單號 FROM bench_open)");
        const QString step = S("bulk ream price adjustment, largest category, a year's lines");
        Traced traced(c());
        stepBeside(step, Kind::Heavy, [&] {
            std::vector<pricing::AdjustedProduct> rows;
            const std::vector<double> prices = nextPrices();
            for (const QString& p : products) rows.push_back({p, prices});
            const auto before = traced.start();
            const int repriced = pricing::ApplyPartyAdjustment(c(), a, rows, S("2024/12/31 12:00:00"), settle).linesRepriced;
            traced.stop(before);
            return repriced;
        }, [&] {
            const std::vector<double> p = nextPrices();
            std::vector<RawDb::Statement> work;
            work.push_back({S("CREATE TEMP TABLE bench_open AS ") + open, {category, a.dateFrom, a.dateTo}});
            work.push_back({S("CREATE UNIQUE INDEX bench_open_key ON bench_open (出庫單號, 序)"), {}});
            if (pg) work.push_back({S("ANALYZE bench_open"), {}});   // a temporary table has no statistics of its own
            work.push_back({S("UPDATE 客戶牌價明細_令 SET 折扣前令價 = ?, 折扣 = ?, 折扣後令價 = ?, 日期 = ? "
                              "WHERE 紙品代號 IN (SELECT 紙品代號 FROM 紙品資料 WHERE 類別 = ? AND 計價單位 = '令') "
                              "AND EXISTS (SELECT 1 FROM 客戶資料 k WHERE k.客戶代號 = 客戶牌價明細_令.客戶代號)"),
                            {p[0], p[1], p[2], a.adjustmentDate, category}});
            const db::Params lineValues{p[0], p[1], p[2], p[2], p[2], p[2]};
            if (pg) {
                const QString subtotal = whole(S("? * d.令數"));
                work.push_back({S("UPDATE 銷貨出庫明細 d SET 折扣前單價 = ?, 折扣 = ?, 單價 = ?, 小計 = %1, 稅額 = %2, 合計 = %3 "
                                  "FROM bench_open o WHERE d.出庫單號 = o.出庫單號 AND d.序 = o.序")
                                    .arg(subtotal, whole(S("round(o.稅率) / 100 * ") + subtotal), whole(S("(round(o.稅率) / 100 + 1) * ") + subtotal)),
                                lineValues});
            } else {
                const QString kept = S("FROM bench_open o WHERE o.出庫單號 = 銷貨出庫明細.出庫單號 AND o.序 = 銷貨出庫明細.序");
                const QString subtotal = whole(S("? * 令數"));
                work.push_back({S("UPDATE 銷貨出庫明細 SET 折扣前單價 = ?, 折扣 = ?, 單價 = ?, 小計 = %1, 稅額 = (SELECT %2 %4), 合計 = (SELECT %3 %4) "
                                  "WHERE (出庫單號, 序) IN (SELECT 出庫單號, 序 FROM bench_open)")
                                    .arg(subtotal, whole(S("round(o.稅率) / 100 * ") + subtotal), whole(S("(round(o.稅率) / 100 + 1) * ") + subtotal), kept),
                                lineValues});
            }
            work.push_back({retotal, {}});
            work.push_back({S("CREATE TEMP TABLE bench_amounts AS ") + amounts, {}});
            work.push_back({pg ? S("ANALYZE bench_amounts") : S("CREATE UNIQUE INDEX bench_amounts_id ON bench_amounts (ID)"), {}});
            work.push_back({S("UPDATE 轉帳傳票作業 SET 審單 = NULL WHERE ID IN (SELECT ID FROM bench_amounts) AND 審單 IS NOT NULL"), {}});
            if (pg) {
                const QString debit = S("CASE WHEN t.NO = 1 THEN b.稅後金額 ELSE t.借方金額 END");
                const QString credit = S("CASE WHEN t.NO = 1 THEN b.稅後金額 - b.稅額 ELSE b.稅額 END");
                work.push_back({S("UPDATE 轉帳傳票作業明細 t SET 借方金額 = %1, 貸方金額 = %2 FROM bench_amounts b WHERE t.ID = b.ID "
                                  "AND (t.借方金額 IS DISTINCT FROM %1 OR t.貸方金額 IS DISTINCT FROM %2)")
                                    .arg(debit, credit),
                                {}});
            } else {
                const QString of = S("FROM bench_amounts b WHERE b.ID = 轉帳傳票作業明細.ID");
                const QString debit = S("CASE WHEN NO = 1 THEN (SELECT b.稅後金額 %1) ELSE 借方金額 END").arg(of);
                const QString credit = S("(SELECT CASE WHEN 轉帳傳票作業明細.NO = 1 THEN b.稅後金額 - b.稅額 ELSE b.稅額 END %1)").arg(of);
                work.push_back({S("UPDATE 轉帳傳票作業明細 SET 借方金額 = %1, 貸方金額 = %2 WHERE ID IN (SELECT ID FROM bench_amounts) "
                                  "AND (借方金額 IS NOT %1 OR 貸方金額 IS NOT %2)")
                                    .arg(debit, credit),
                                {}});
            }
            work.push_back({S("UPDATE 系統資料 SET 整批令價調整時間 = ?"), {S("2024/12/31 12:00:00")}});
            work.push_back({S("SELECT COUNT(*) FROM bench_open"), {}});
            work.push_back({S("DROP TABLE bench_open"), {}});
            work.push_back({S("DROP TABLE bench_amounts"), {}});
            m_raw.exec(pg ? S("BEGIN") : S("BEGIN IMMEDIATE"));
            int repriced = 0;
            if (pg) {
                repriced = m_raw.batch(work)[work.size() - 3].at(0).at(0).toInt();
            } else {
                for (const RawDb::Statement& w : work) {
                    if (w.sql.startsWith(S("SELECT"))) repriced = m_raw.rows(w.sql, w.params).at(0).at(0).toInt();
                    else m_raw.exec(w.sql, w.params);
                }
            }
            m_raw.exec(S("COMMIT"));
            return repriced;
        }, [&] {
            // The window's message after an adjustment is the program's idle point (its log's
            // checkpoint runs there).
            QApplication::processEvents();
            // Every run of either side rewrites the same rows: on the server each starts from the
            // tables as autovacuum keeps them between two adjustments, not on the dead row versions
            // of the runs before it (which made each later run slower than the one before).
            if (pg)
                for (const char* table : {"銷貨出庫明細", "銷貨出庫資料", "轉帳傳票作業明細", "轉帳傳票作業", "客戶牌價明細_令"})
                    c().exec(S("VACUUM %1").arg(S(table)));
        });
        traced.report(step, m_results);
    }

    // ---- the table -----------------------------------------------------------------------------------

    // The ratio to the hand-written side a step may reach: twice, the ledger and the peer balance
    // listing (plain reads of one index) a fifth more.
    // How many times its hand side a step may take: a heavy listing or job 1.2, the rest 2.
    static double ratioTarget(const Result& r)
    {
        return r.kind == Kind::Heavy || r.step.startsWith(S("ledger of account")) || r.step.startsWith(S("peer balance listing")) ? 1.2 : 2.0;
    }

    // A window's opening or a step through its records is held to 12 ms p95; other interactive steps to 20.
    static double interactiveLimit(const Result& r)
    {
        return r.step.startsWith(S("open ")) || r.step.endsWith(S("record")) ? 12 : 20;
    }

    // ---- many workstations ---------------------------------------------------------------------------

    // Workstations saving at once (each a process of its own), with nothing else running and with the
    // recount of every product and a year's general ledger back to back: the server's ten and twenty,
    // the embedded engine's four (several processes on one file), every kind alike; the most of them
    // once more with three saves in five sales over a trader's customers. Median and p95 are the
    // saves' waits; the note gives the saves a second, the longest wait, what was refused or failed
    // and each kind's p95.
    void workstations()
    {
        const bool server = m_o.info.engine == db::Engine::Postgres;
        struct Run {
            int workstations;
            bool longJobs;
            LoadMix mix;
        };
        const std::vector<Run> runs = server ? std::vector<Run>{{10, false, LoadMix::Even}, {10, true, LoadMix::Even}, {20, true, LoadMix::Even},
                                                                {20, true, LoadMix::Sales}}
                                             : std::vector<Run>{{4, false, LoadMix::Even}, {4, true, LoadMix::Even}, {4, true, LoadMix::Sales}};
        for (const auto& [ownCount, longJobs, mix] : runs) {
            const int count = m_o.loadWorkstations > 0 ? m_o.loadWorkstations : ownCount;
            const QString name = QStringLiteral("%1 workstations saving%3%4 (%2)")
                                     .arg(count)
                                     .arg(longJobs ? S("the recount and a year's ledger back to back") : S("nothing else"))
                                     .arg(mix == LoadMix::Sales ? S(", 60 % sales") : QString())
                                     .arg(m_o.loadDay.isValid() ? S(", all of one day") : QString());
            if (!wanted(name)) continue;
            LoadOptions o;
            o.workstations = count;
            o.mix = mix;
            o.seconds = m_o.loadSeconds;
            o.longJobs = longJobs;
            o.day = m_o.loadDay;
            o.program = m_o.program;
            o.workerArgs = m_o.loadWorkerArgs;
            Result r{name, Kind::Load};
            try {
                const LoadResult l = loadTest(o, c());
                r.layer = {l.p50, l.p95};
                r.rows = int(l.waits.size());
                r.longest = l.longest;
                r.failed = l.failed;
                r.refused = l.refused;
                r.note = QStringLiteral("%1 saves/s, longest %2 ms, %3 refused, %4 in error%5%6")
                             .arg(double(l.waits.size()) / std::max(1.0, l.seconds), 0, 'f', 1)
                             .arg(l.longest, 0, 'f', 0)
                             .arg(l.refused)
                             .arg(l.failed)
                             .arg(longJobs ? QStringLiteral(", %1 recounts, %2 ledgers").arg(l.recounts).arg(l.ledgers) : QString())
                             .arg(l.failed ? QStringLiteral(" (") + l.firstFailure.left(80) + QStringLiteral(")") : QString());
                if (l.refused) r.note += QStringLiteral(" (first refusal: ") + l.firstRefusal.section(QLatin1Char(' '), 1).left(60) + QStringLiteral(")");
                if (const auto over = std::count_if(l.waits.begin(), l.waits.end(), [](double ms) { return ms > 1000; }))
                    r.note += QStringLiteral(", %1 over 1 s").arg(over);
                if (l.left) r.note += QStringLiteral(", %1 not removed").arg(l.left);
                QStringList kinds;
                for (const auto& [kind, waits] : l.byKind) kinds << QStringLiteral("%1 %2").arg(kind).arg(loadQuantile(waits, 0.95), 0, 'f', 0);
                r.note += QStringLiteral("; p95 by kind: ") + kinds.join(QStringLiteral(", "));
            } catch (const std::exception& e) {
                r.note = QStringLiteral("failed: ") + QString::fromUtf8(e.what()).left(120);
            }
            add(r);
        }
    }

    // On target: interactive steps within 20 ms at p95, heavy ones within a second (the whole
    // recount two), and every step with a hand-written side within its ratio of it; a difference
    // under a millisecond is not held against a step (a round trip or two). A maintenance step is
    // held to its hand-written side alone.
    // The two sides of a step must do the same work: a step whose sides return different numbers of
    // rows is refused (failed), whatever its times.
    static bool rowsDiffer(const Result& r) { return r.rows >= 0 && r.rawRows >= 0 && r.rows != r.rawRows; }

    QString verdict(const Result& r) const
    {
        if (r.layer.median < 0) return S("FAILED");
        if (rowsDiffer(r)) return S("ROWS DIFFER");
        if (r.kind == Kind::Start) return S("-");
        if (r.kind == Kind::Load) {
            // While the long jobs run: on the server p95 within 100 ms, on both no wait past a
            // second and no save failed.
            if (r.failed > 0) return S("failed saves");
            // Every document the workstations save is valid: a refusal is the data's (a series full).
            if (r.refused > 0) return S("refused saves");
            if (r.longest > 1000) return S("> 1 s wait");
            if (m_o.info.engine == db::Engine::Postgres && r.layer.p95 > 100) return S("> 100 ms");
            return S("ok");
        }
        if (r.note.contains(S("finds no rows"))) return S("no rows");
        const double limit = ratioTarget(r);
        if (r.kind == Kind::Maintenance) {
            if (r.raw.median <= 0) return S("no raw side");
            return r.layer.median <= limit * r.raw.median ? S("ok") : QStringLiteral("> %1x raw").arg(limit);
        }
        const bool near = r.raw.median <= 0 || r.layer.median <= limit * r.raw.median || r.layer.median - r.raw.median < 1.0;
        QString over;
        if (r.kind == Kind::Heavy) {
            const double budget = r.step.startsWith(S("stock recount (every")) ? 2000 : 1000;
            if (r.layer.median > budget) over = QStringLiteral("> %1 s").arg(budget / 1000);
        } else if (r.layer.p95 > interactiveLimit(r)) {
            over = QStringLiteral("> %1 ms").arg(interactiveLimit(r));
        }
        if (!over.isEmpty()) return over;
        return near ? S("ok") : QStringLiteral("> %1x raw").arg(limit);
    }

    // `text` cut or padded to `width` columns of a terminal (CJK characters take two).
    static QString pad(const QString& text, int width)
    {
        QString out;
        int used = 0;
        for (QChar ch : text) {
            const int w = ch.unicode() >= 0x2E80 ? 2 : 1;
            if (used + w > width) break;
            out += ch;
            used += w;
        }
        return out + QString(width - used, QLatin1Char(' '));
    }

    int print()
    {
        const QString engine = m_o.info.engine == db::Engine::Postgres ? S("postgres") : S("sqlite");
        QFile csv(m_o.csv);
        const bool writeCsv = !m_o.csv.isEmpty() && csv.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&csv);
        if (writeCsv) out << "step,engine,median_ms,p95_ms,rows,raw_median_ms,raw_p95_ms,raw_rows,ratio,verdict,kind,note\n";
        std::printf("%-62s %-8s %9s %9s %7s %9s %9s %7s %6s  %-11s %s\n", "step", "engine", "median", "p95", "rows", "raw med", "raw p95",
                    "rows", "ratio", "kind", "verdict");
        int misses = 0;
        for (const Result& r : m_results) {
            const double ratio = r.raw.median > 0 && r.layer.median >= 0 ? r.layer.median / r.raw.median : -1;
            const QString v = verdict(r);
            if (v != S("ok") && v != S("-")) ++misses;
            auto num = [](double d) { return d < 0 ? QString(S("-")) : QString::number(d, 'f', 2); };
            auto count = [](int n) { return n < 0 ? QString(S("-")) : QString::number(n); };
            std::printf("%s %-8s %9s %9s %7s %9s %9s %7s %6s  %-11s %s %s\n", qPrintable(pad(r.step, 62)), qPrintable(engine),
                        qPrintable(num(r.layer.median)), qPrintable(num(r.layer.p95)), qPrintable(count(r.rows)), qPrintable(num(r.raw.median)),
                        qPrintable(num(r.raw.p95)), qPrintable(count(r.rawRows)), qPrintable(ratio < 0 ? S("-") : QString::number(ratio, 'f', 2)),
                        kindName(r.kind), qPrintable(v), qPrintable(r.note));
            if (writeCsv) {
                QString step = r.step, note = r.note;
                step.replace(S("\""), S("\"\""));
                note.replace(S("\""), S("\"\""));
                out << '"' << step << "\"," << engine << ',' << num(r.layer.median) << ',' << num(r.layer.p95) << ',' << count(r.rows) << ','
                    << num(r.raw.median) << ',' << num(r.raw.p95) << ',' << count(r.rawRows) << ','
                    << (ratio < 0 ? S("") : QString::number(ratio, 'f', 2)) << ',' << v << ',' << kindName(r.kind) << ",\"" << note << "\"\n";
            }
        }
        const int failed = int(std::count_if(m_results.begin(), m_results.end(), [](const Result& r) {
            return r.layer.median < 0 || r.note.contains(S("failed")) || rowsDiffer(r);
        }));
        std::printf("%d steps, %d off target, %d failed (%s, size %s)\n", int(m_results.size()), misses, failed, qPrintable(engine),
                    qPrintable(m_o.size));
        return failed;
    }

    const RunOptions& m_o;
    RawDb m_raw;
    std::mt19937_64 m_rng;
    std::vector<Result> m_results;
};

} // namespace

int runBenchmark(const RunOptions& options)
{
    Runner r(options);
    return r.run();
}

} // namespace bench

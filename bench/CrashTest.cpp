// Kill test: worker processes save, edit and delete documents of every kind and run the operations
// that write several documents at once (CrashOperations.h) through the code the windows use, and are
// killed with SIGKILL at random moments; after each round the database must hold no document without
// its lines, no line without its document, stock per warehouse equal to the movements, balanced
// vouchers, unique numbers, priced documents totalled from their lines, cashed cheques with their
// vouchers, and each operation's rows as one run left them.
#include "BenchData.h"
#include "BenchDocuments.h"
#include "BenchRun.h"
#include "CrashOperations.h"
#include "Invariants.h"
#include "common/core/DuplicateRows.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Table.h"
#include "master/StockPosting.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <memory>
#include <random>

namespace bench {

namespace {

constexpr int kProducts = 50, kWarehouses = 4;

// Some stored numbers of a kind (the newest ones), to edit or delete one of them.
QStringList storedNumbers(db::Connection& c, const DocumentKind& k)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(k.type->numberColumn, QString::fromUtf8(k.type->headerTable.name));
    db::Params params;
    for (auto it = k.type->kind.begin(); it != k.type->kind.end(); ++it) {
        sql += QStringLiteral(" AND %1 = ?").arg(it.key());
        params.push_back(it.value());
    }
    sql += QStringLiteral(" ORDER BY %1 DESC LIMIT 20").arg(k.type->numberColumn);
    QStringList out;
    for (const db::Row& r : c.query(sql, params)) out << r.text(0);
    return out;
}

const DocumentKind& kindNamed(const QString& name)
{
    for (const DocumentKind& k : documentKinds())
        if (k.name == name) return k;
    throw std::invalid_argument("no such document kind");
}

// A fault of the kind the checks are there for, done in place of a save: two transactions where
// the program has one (killed in between, half a document stays), or a duplicate written outright.
void plantFault(db::Connection& c, const QString& plant, std::mt19937_64& rng, const QString& number, const QString& date)
{
    const auto gap = [] { QThread::msleep(120); };
    // A document of `kind` committed in two parts: its header with lines [0, split), then the rest.
    const auto inTwoCommits = [&](const QString& kind, int lines, int split) {
        const DocumentKind& k = kindNamed(kind);
        const DocumentModel doc = k.make(rng, lines, date, kProducts, kWarehouses);
        {
            db::Transaction tx(c);
            insertDocumentRows(c, *k.type, number, doc, true, 0, split);
            tx.commit();
        }
        gap();
        db::Transaction tx(c);
        insertDocumentRows(c, *k.type, number, doc, false, split, 99);
        tx.commit();
    };
    if (plant == QLatin1String("header-first")) {
        // A cash voucher: its header, total and all, before its lines.
        inTwoCommits(QStringLiteral("cash-payment"), 3, 0);
    } else if (plant == QLatin1String("unbalanced")) {
        inTwoCommits(QStringLiteral("transfer-voucher"), 4, 2);
    } else if (plant == QLatin1String("stock-outside")) {
        const DocumentKind& k = kindNamed(QStringLiteral("stock-in"));
        const DocumentModel doc = k.make(rng, 3, date, kProducts, kWarehouses);
        std::vector<StockMove> moves;
        for (const DocumentLine& l : doc.lines())
            moves.push_back({l.text(QStringLiteral("紙品代號")), doc.text(QStringLiteral("倉別")), l.amount(QStringLiteral("數量"))});
        {
            db::Transaction tx(c);
            insertDocumentRows(c, *k.type, number, doc, true, 0, 99);
            tx.commit();
        }
        gap();
        db::Transaction tx(c);
        MoveStock(c, moves);
        tx.commit();
    } else if (plant == QLatin1String("one-number")) {
        // A stock-out numbered outside its save's transaction, so that no lock keeps the number its
        // own: another workstation's stock-out saved meanwhile takes the same one.
        const DocumentKind& k = kindNamed(QStringLiteral("stock-out"));
        DocumentModel doc = k.make(rng, 2, date, kProducts, kWarehouses);
        const QString taken = k.type->newNumber(c, doc);
        {
            auto other = db::open(db::configured());
            k.save(*other, k.make(rng, 1, date, kProducts, kWarehouses));
        }
        doc.header[k.type->numberColumn] = taken;
        k.save(c, doc);
    } else if (plant == QLatin1String("invoice-repeat")) {
        // An entry of the newest invoice number again, under a key of its own.
        db::Transaction tx(c);
        const db::Rows rows = c.query(QStringLiteral("SELECT 單號 FROM 銷項發票資料 ORDER BY 單號 DESC LIMIT 1"));
        if (!rows.empty()) {
            const QString from = rows.front().text(0);
            c.exec(QStringLiteral("INSERT INTO 銷項發票資料 (單號, 發票號碼, 單別, 發票日期, 發票月份, 客戶代號, 合計, 稅額, 總計) "
                                  "SELECT ?, 發票號碼, 單別, 發票日期, 發票月份, 客戶代號, 合計, 稅額, 總計 FROM 銷項發票資料 WHERE 單號 = ?"),
                   {number, from});
            c.exec(QStringLiteral("INSERT INTO 銷項發票明細 (單號, 序, 產品代號, 數量, 金額, 銷項數量) "
                                  "SELECT ?, 序, 產品代號, 數量, 金額, 銷項數量 FROM 銷項發票明細 WHERE 單號 = ?"),
                   {number, from});
        }
        tx.commit();
    } else {
        plantOperationFault(c, plant, rng, number, date);
    }
}

} // namespace

QStringList plantableFaults()
{
    return QStringList{QStringLiteral("header-first"), QStringLiteral("unbalanced"), QStringLiteral("invoice-repeat"),
                       QStringLiteral("stock-outside"), QStringLiteral("one-number")} +
           operationFaults();
}

int crashWorker(const db::ConnectionInfo& info, quint64 seed, int operations, const QString& plant)
{
    db::configure(info);
    gSessionId = QStringLiteral("CRASH\\%1").arg(seed);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(seed);
    const auto& kinds = documentKinds();
    // Days over a whole year, so that no monthly or daily number series fills up.
    auto someDate = [&rng] {
        return QStringLiteral("113%1%2").arg(1 + int(rng() % 12), 2, 10, QLatin1Char('0')).arg(1 + int(rng() % 28), 2, 10, QLatin1Char('0'));
    };
    const auto& runs = crashOperations();
    for (int done = 0; operations <= 0 || done < operations; ++done) {
        const DocumentKind& k = kinds[size_t(rng() % kinds.size())];
        // One action in five is an operation of several documents (batch pricing, a recount ...),
        // about as often as a kind of document is saved.
        const CrashOperation* op = rng() % 5 == 0 ? &runs[size_t(rng() % runs.size())] : nullptr;
        const QString doing = op ? op->name : k.name;
        const int action = int(rng() % 10);
        char what = 's';
        bool planting = false;
        try {
            if (!plant.isEmpty() && rng() % 3 == 0) {
                planting = true;
                // Numbers of their own, apart from every series (9 characters, the shortest key).
                plantFault(c, plant, rng, QStringLiteral("Z%1").arg((seed * 10000 + quint64(done)) % 100000000, 8, 10, QLatin1Char('0')), someDate());
                what = 'p';
            } else if (op) {
                op->run(c, rng, someDate());
                what = 'o';
            } else if (action < 4) {
                DocumentModel doc = k.make(rng, 1 + int(rng() % 6), someDate(), kProducts, kWarehouses);
                if (k.prepare) k.prepare(c, doc);
                k.save(c, doc);
            } else if (action == 4) {
                // A stored document entered again as a new one: a typed number (an invoice, a month)
                // comes again and must be refused, a handed-out one is handed out afresh.
                const QStringList numbers = storedNumbers(c, k);
                if (numbers.isEmpty() || k.prepare) continue;
                const std::optional<DocumentModel> stored = LoadDocument(c, *k.type, numbers[int(rng() % quint64(numbers.size()))]);
                if (!stored) continue;
                DocumentModel doc;
                doc.header = stored->header;
                if (!k.typedNumber) doc.header.remove(k.type->numberColumn);
                for (const DocumentLine& l : stored->lines()) doc.addLine(l.values);
                k.save(c, doc);
            } else {
                const QStringList numbers = storedNumbers(c, k);
                if (numbers.isEmpty()) continue;
                const QString number = numbers[int(rng() % quint64(numbers.size()))];
                if (action < 8) {
                    std::optional<DocumentModel> doc = LoadDocument(c, *k.type, number);
                    if (!doc) continue;
                    k.edit(rng, *doc, kProducts, kWarehouses);
                    k.save(c, *doc);
                    what = 'e';
                } else {
                    k.remove(c, number);
                    what = 'd';
                }
            }
            std::printf("%c\n", what);
        } catch (const DuplicateRows& e) {
            std::printf("u %s: %s\n", qPrintable(planting ? plant : doing), qPrintable(e.text().simplified()));
        } catch (const RuleViolation&) {
            std::printf("r\n");   // refused (a number in use, a return beyond the lent paper ...)
        } catch (const db::Error& e) {
            // A save must never run into a key already stored: its number was taken under the lock.
            if (e.isUniqueViolation() && !op && !planting && k.typedNumber) std::printf("r\n");   // the number typed was in use
            else if (e.isUniqueViolation()) std::printf("u %s: %s\n", qPrintable(planting ? plant : doing), qPrintable(e.message().simplified()));
            else std::printf("x\n");   // busy
        }
        std::fflush(stdout);
    }
    return 0;
}

int crashTest(const CrashOptions& o)
{
    db::configure(o.info);
    db::Connection& c = db::conn();
    prepareCrashOperations(c);
    std::mt19937_64 rng(1000003);
    struct Worker {
        std::unique_ptr<QProcess> p;
    };
    qlonglong saves = 0, edits = 0, deletes = 0, operations = 0, refused = 0, failed = 0, planted = 0;
    int kills = 0, violations = 0, rounds = 0;
    // A lasting fault shows in every later round, its values moving as others work: each damaged
    // row is counted once.
    QSet<QString> seen;
    auto violation = [&](const QString& text) {
        if (seen.contains(test::DamagedRow(text))) return;
        seen.insert(test::DamagedRow(text));
        ++violations;
        std::printf("  violation: %s\n", qPrintable(text));
    };
    quint64 nextSeed = 1;
    auto tally = [&](QProcess& p) {
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            if (line == "s") ++saves;
            else if (line == "e") ++edits;
            else if (line == "d") ++deletes;
            else if (line == "o") ++operations;
            else if (line == "r") ++refused;
            else if (line == "x") ++failed;
            else if (line == "p") ++planted;
            else if (line.startsWith("u ")) violation(QStringLiteral("duplicate key on a save: ") + QString::fromUtf8(line.mid(2)));
        }
    };
    auto start = [&](Worker& w) {
        w.p = std::make_unique<QProcess>();
        w.p->setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args = o.workerArgs + QStringList{QStringLiteral("--seed"), QString::number(nextSeed++)};
        if (!o.plant.isEmpty()) args << QStringLiteral("--plant") << o.plant;
        w.p->start(o.program, args);
        w.p->waitForStarted(10000);
    };
    auto kill = [&](Worker& w) {
        if (!w.p) return;
        if (w.p->state() != QProcess::NotRunning) {
            w.p->kill();   // SIGKILL
            ++kills;
        }
        w.p->waitForFinished(10000);
        tally(*w.p);
        w.p.reset();
    };
    QElapsedTimer spent;
    spent.start();
    while (kills < o.kills) {
        ++rounds;
        std::vector<Worker> workers(size_t(o.workers));
        for (Worker& w : workers) start(w);
        // Kills one worker at a random moment, and starts another in its place.
        // A worker is killed only once it is at work (it has reported an operation): a start-up takes
        // longer than most waits here, and a worker killed while starting tests nothing.
        auto atWork = [&](Worker& w) {
            if (w.p->bytesAvailable() == 0) w.p->waitForReadyRead(10000);
        };
        for (int i = 0; i < o.workers * 3 && kills < o.kills; ++i) {
            Worker& victim = workers[size_t(rng() % workers.size())];
            atWork(victim);
            QThread::msleep(rng() % 200);
            for (Worker& w : workers) tally(*w.p);
            kill(victim);
            start(victim);
        }
        for (Worker& w : workers) atWork(w);
        QThread::msleep(rng() % 200);
        for (Worker& w : workers) kill(w);
        for (const QString& b : test::CheckInvariants(c, test::AllInvariants()) + crashOperationViolations(c)) violation(b);
        std::printf("round %d: %lld saves, %lld edits, %lld deletes, %lld operations, %lld refused, %lld failed, %lld planted, %d kills, "
                    "%d violations (%.0f s)\n",
                    rounds, saves, edits, deletes, operations, refused, failed, planted, kills, violations, spent.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    std::printf("crash test %s%s: %lld saves, %lld edits, %lld deletes, %lld operations, %d kills, %d violations\n",
                o.info.engine == db::Engine::Postgres ? "postgres" : "sqlite",
                o.plant.isEmpty() ? "" : qPrintable(QStringLiteral(" (planted: %1)").arg(o.plant)), saves, edits, deletes, operations, kills,
                violations);
    return violations;
}

} // namespace bench

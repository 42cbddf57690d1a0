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
#include "common/core/Text.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace bench {

namespace {

constexpr int kProducts = 50, kWarehouses = 4;

// Some stored numbers of a kind (the newest of those it may edit), to edit or delete one of them.
QStringList storedNumbers(db::Connection& c, const DocumentKind& k)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 h WHERE 1 = 1").arg(k.type->numberColumn, QString::fromUtf8(k.type->headerTable.name));
    if (!k.editable.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(k.editable);
    db::Params params;
    // Of the kinds' year (a date's first three characters, however it is written): the operations'
    // own documents, a year before, are theirs alone.
    if (!k.type->dateColumn.isEmpty()) {
        sql += QStringLiteral(" AND substr(h.%1, 1, 3) >= ?").arg(k.type->dateColumn);
        params.push_back(QStringLiteral("113"));
    }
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

namespace {

// What a worker reports of each action, a line each: "<outcome> <act> <name>[ <detail>]", the name a
// kind's or an operation's; the outcome ok, refused (a rule: the detail its text), failed (the
// database: busy, the server away), none (an edit or delete found no document to take), dup (a
// duplicate key met by a save: the detail its text) or planted. In a round of a lost server the worker reports instead "L <act> <outcome> <kind>
// <number> <before> <after>": the document's state (a digest of it as loaded, "-" when none) before
// and after the action, the number "?" when a new save's failed before it had one.
enum Act { New, Edit, Delete, Operation, kActs };
const char* const kActNames[] = {"new", "edit", "delete", "operation"};

void report(const char* outcome, Act act, const QString& name, const QString& detail = {})
{
    std::printf("%s %s %s%s%s\n", outcome, kActNames[act], qPrintable(name), detail.isEmpty() ? "" : " ",
                qPrintable(detail.simplified()));
    std::fflush(stdout);
}

Act actNamed(const QByteArray& name)
{
    for (int a = 0; a < kActs; ++a)
        if (name == kActNames[a]) return Act(a);
    return Operation;
}

// Whether whoever started the worker closed its input: it is to stop after the action under way.
bool stopAsked()
{
    pollfd in{0, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0) return false;
    char byte;
    return ::read(0, &byte, 1) <= 0;
}

// A document as loaded, in a few characters: the columns its own saves write (not what others write
// on it: a cheque cashed, an amount received); "-" when it is not stored.
QString digestOf(db::Connection& c, const DocumentType& t, const QString& number)
{
    const std::optional<DocumentModel> doc = LoadDocument(c, t, number);
    if (!doc) return QStringLiteral("-");
    const QStringList headerColumns = t.writtenHeaderColumns(), lineColumns = t.writtenLineColumns();
    QStringList parts;
    for (auto it = doc->header.begin(); it != doc->header.end(); ++it)
        if (headerColumns.contains(it.key(), Qt::CaseInsensitive)) parts << it.key() + QLatin1Char('=') + VariantText(it.value());
    parts.sort();
    for (const DocumentLine& l : doc->lines()) {
        QStringList cells;
        for (auto it = l.values.begin(); it != l.values.end(); ++it)
            if (lineColumns.contains(it.key(), Qt::CaseInsensitive)) cells << it.key() + QLatin1Char('=') + VariantText(it.value());
        cells.sort();
        parts << QString::number(l.number) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
    return QString::fromLatin1(QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5).toHex().left(12));
}

// The same once the server answers again (it may be restarting), however long that takes.
QString digestWhenServed(db::Connection& c, const DocumentType& t, const QString& number)
{
    for (;;) {
        try {
            return digestOf(c, t, number);
        } catch (const db::Error&) {
            QThread::msleep(100);
        }
    }
}

const char* outcomeOf(const db::Error& e) { return e.kind() == db::Error::Kind::LostUnsure ? "unsure" : "failed"; }

// The stored document `number` edited as a user edits it, or deleted; false when it is no longer stored.
bool editOrRemove(db::Connection& c, std::mt19937_64& rng, const DocumentKind& k, Act act, const QString& number)
{
    if (act == Delete) {
        k.remove(c, number);
        return true;
    }
    std::optional<DocumentModel> doc = LoadDocument(c, *k.type, number);
    if (!doc) return false;
    k.edit(rng, *doc, kProducts, kWarehouses);
    k.save(c, *doc);
    return true;
}

// A worker of a round that loses the server: documents of every kind saved, edited and deleted,
// each edit and delete on one of its own, each action reported with the states before and after.
void ledgerWorker(db::Connection& c, std::mt19937_64& rng, const std::function<QString()>& someDate)
{
    const auto& kinds = documentKinds();
    std::map<const DocumentKind*, QStringList> mine;
    const auto line = [](Act act, const char* outcome, const DocumentKind& k, const QString& number, const QString& before, const QString& after) {
        std::printf("L %s %s %s %s %s %s\n", kActNames[act], outcome, qPrintable(k.name), qPrintable(number.isEmpty() ? QStringLiteral("?") : number),
                    qPrintable(before), qPrintable(after));
        std::fflush(stdout);
    };
    const auto kindOfType = [&](const DocumentType* t) -> const DocumentKind* {
        for (const DocumentKind& k : kinds)
            if (k.type == t) return &k;
        return nullptr;
    };
    while (!stopAsked()) {
        const DocumentKind& k = kinds[size_t(rng() % kinds.size())];
        const int action = int(rng() % 10);
        QStringList& own = mine[&k];
        if (action < 5 || own.isEmpty()) {
            DocumentModel doc = k.make(rng, 1 + int(rng() % 6), someDate(), kProducts, kWarehouses);
            const QString typed = k.typedNumber ? doc.text(k.type->numberColumn) : QString();
            try {
                if (k.prepare)
                    for (const DocumentKind::Made& m : k.prepare(c, doc))
                        if (const DocumentKind* of = kindOfType(m.type)) line(New, "made", *of, m.number, QStringLiteral("-"), QStringLiteral("+"));
                const QString number = k.save(c, doc);
                line(New, "ok", k, number, QStringLiteral("-"), digestWhenServed(c, *k.type, number));
                own << number;
            } catch (const DuplicateRows& e) {
                report("dup", New, k.name, e.text());
            } catch (const RuleViolation&) {
                line(New, "refused", k, typed, QStringLiteral("-"), QStringLiteral("-"));
            } catch (const db::Error& e) {
                if (e.isUniqueViolation() && !k.typedNumber) report("dup", New, k.name, e.message());
                else line(New, e.isUniqueViolation() ? "refused" : outcomeOf(e), k, typed, QStringLiteral("-"), QStringLiteral("-"));
                if (!e.isUniqueViolation()) QThread::msleep(50);
            }
            continue;
        }
        const QString number = own[int(rng() % quint64(own.size()))];
        const QString before = digestWhenServed(c, *k.type, number);
        const Act act = action < 8 ? Edit : Delete;
        const char* outcome = "ok";
        try {
            if (!editOrRemove(c, rng, k, act, number)) continue;
        } catch (const DuplicateRows& e) {
            report("dup", act, k.name, e.text());
            outcome = "failed";
        } catch (const RuleViolation&) {
            outcome = "refused";
        } catch (const db::Error& e) {
            outcome = outcomeOf(e);
        }
        const QString after = digestWhenServed(c, *k.type, number);
        if (after == QLatin1String("-")) own.removeAll(number);
        line(act, outcome, k, number, before, after);
        // A server away is not asked again at once.
        if (std::strcmp(outcome, "failed") == 0) QThread::msleep(50);
    }
}

} // namespace

int crashWorker(const db::ConnectionInfo& info, quint64 seed, int operations, const QString& plant, bool ledger)
{
    db::configure(info);
    gSessionId = QStringLiteral("CRASH\\%1").arg(seed);
    db::Connection& c = db::conn();
    std::mt19937_64 rng(seed);
    const auto& kinds = documentKinds();
    // Days over a whole year, so that no monthly or daily number series fills up.
    std::function<QString()> someDate = [&rng] {
        return QStringLiteral("113%1%2").arg(1 + int(rng() % 12), 2, 10, QLatin1Char('0')).arg(1 + int(rng() % 28), 2, 10, QLatin1Char('0'));
    };
    if (ledger) {
        ledgerWorker(c, rng, someDate);
        return 0;
    }
    const auto& runs = crashOperations();
    for (int done = 0; operations <= 0 || done < operations; ++done) {
        const DocumentKind& k = kinds[size_t(rng() % kinds.size())];
        // One action in five is an operation of several documents (batch pricing, a recount ...),
        // about as often as a kind of document is saved.
        const CrashOperation* op = rng() % 5 == 0 ? &runs[size_t(rng() % runs.size())] : nullptr;
        const int action = int(rng() % 10);
        const bool planting = !plant.isEmpty() && rng() % 3 == 0;
        Act act = planting || op ? Operation : action < 5 ? New : action < 8 ? Edit : Delete;
        const QString name = planting ? plant : op ? op->name : k.name;
        try {
            if (planting) {
                // Numbers of their own, apart from every series (9 characters, the shortest key).
                plantFault(c, plant, rng, QStringLiteral("Z%1").arg((seed * 10000 + quint64(done)) % 100000000, 8, 10, QLatin1Char('0')), someDate());
                report("planted", act, name);
                continue;
            }
            if (op) {
                op->run(c, rng, someDate());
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
                if (numbers.isEmpty()) {
                    report("none", act, name);
                    continue;
                }
                if (!editOrRemove(c, rng, k, act, numbers[int(rng() % quint64(numbers.size()))])) continue;
            }
            report("ok", act, name);
        } catch (const DuplicateRows& e) {
            report("dup", act, name, e.text());
        } catch (const RuleViolation& e) {
            report("refused", act, name, e.text());   // a number in use, a return beyond the lent paper ...
        } catch (const db::Error& e) {
            // A save must never run into a key already stored: its number was taken under the lock.
            if (e.isUniqueViolation() && !op && !planting && k.typedNumber) report("refused", act, name, e.message());   // the number typed was in use
            else if (e.isUniqueViolation()) report("dup", act, name, e.message());
            else report("failed", act, name, e.message().left(60));   // busy
        }
    }
    return 0;
}

namespace {

// What the workers reported of one kind or operation.
struct Tally {
    qlonglong ok[kActs] = {}, refused[kActs] = {}, failed[kActs] = {};
    qlonglong none[kActs] = {};   // an edit or delete that found no document of the kind to take
    QMap<QString, int> reasons[kActs];   // the refusals' texts, counted
    QString topReason(Act a) const
    {
        QString top;
        int most = 0;
        for (auto it = reasons[a].begin(); it != reasons[a].end(); ++it)
            if (it.value() > most) most = it.value(), top = it.key();
        return top;
    }
};

// A worker's process and what it has written so far.
struct Worker {
    std::unique_ptr<QProcess> p;
    QByteArray partial;      // the start of a line still being written
    QList<QByteArray> lines; // its complete lines not yet tallied
    int ledgerLines = 0;     // of a round that loses the server: its actions reported
    int ledgerDone = 0;      // and those that got through
    void read()
    {
        partial += p->readAllStandardOutput();
        const qsizetype end = partial.lastIndexOf('\n');
        if (end < 0) return;
        for (const QByteArray& l : partial.left(end).split('\n'))
            if (!l.isEmpty()) {
                lines << l;
                ledgerLines += l.startsWith("L ");
                ledgerDone += l.startsWith("L ") && l.split(' ').value(2) == "ok";
            }
        partial.remove(0, end + 1);
    }
};

// A document a round that loses the server saw: its number's actions in their order.
struct LedgerEntry {
    Act act;
    QByteArray outcome, before, after;
    int worker = 0;
};

// The numbers of a kind's documents entered as such.
QSet<QString> enteredNumbers(db::Connection& c, const DocumentKind& k)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 h WHERE 1 = 1").arg(k.type->numberColumn, QString::fromUtf8(k.type->headerTable.name));
    if (!k.entered.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(k.entered);
    db::Params params;
    for (auto it = k.type->kind.begin(); it != k.type->kind.end(); ++it) {
        sql += QStringLiteral(" AND %1 = ?").arg(it.key());
        params.push_back(it.value());
    }
    QSet<QString> out;
    for (const db::Row& r : c.query(sql, params)) out.insert(r.text(0));
    return out;
}

// The checks of a round that lost the server: every action acknowledged is stored as the worker
// saw it afterwards, every one refused or failed left the document as it was, and no document is
// stored that no worker acknowledged (but for as many as ended unsure). A document a save made
// first for its own (a receipt's billing document) is only to be stored: the save writes on it.
QStringList ledgerViolations(db::Connection& c, const std::vector<QList<QByteArray>>& workersLines, const std::map<QString, QSet<QString>>& before)
{
    QStringList out;
    std::map<QString, std::map<QString, std::vector<LedgerEntry>>> seen;   // kind -> number -> actions
    std::map<QString, int> unsure;
    for (int worker = 0; worker < int(workersLines.size()); ++worker)
    for (const QByteArray& l : workersLines[size_t(worker)]) {
        const QList<QByteArray> f = l.split(' ');
        if (f.size() != 7 || f[0] != "L") continue;
        const Act act = actNamed(f[1]);
        const QString kind = QString::fromUtf8(f[3]), number = QString::fromUtf8(f[4]);
        const QByteArray& outcome = f[2];
        const LedgerEntry e{act, outcome, f[5], f[6], worker};
        const QString what = QStringLiteral("%1 %2 of %3 %4").arg(QString::fromLatin1(outcome), QString::fromLatin1(kActNames[act]), kind, number);
        if (outcome == "unsure") ++unsure[kind];
        if (act == New) {
            if (outcome == "made") seen[kind][number].push_back(e);
            if (outcome == "ok" && e.after == "-") out << QStringLiteral("lost server: %1 reported, not stored").arg(what);
            if (outcome == "ok" && before.count(kind) && before.at(kind).contains(number)) out << QStringLiteral("lost server: %1 took a number stored before").arg(what);
            if (outcome == "ok") seen[kind][number].push_back(e);
            continue;
        }
        if (outcome == "ok" && act == Edit && (e.after == e.before || e.after == "-")) out << QStringLiteral("lost server: %1 reported, not stored").arg(what);
        if (outcome == "ok" && act == Delete && e.after != "-") out << QStringLiteral("lost server: %1 reported, still stored").arg(what);
        if ((outcome == "failed" || outcome == "refused") && e.after != e.before) out << QStringLiteral("lost server: %1 reported, yet the document changed").arg(what);
        seen[kind][number].push_back(e);
    }
    for (const DocumentKind& k : documentKinds()) {
        const QSet<QString> now = enteredNumbers(c, k);
        const auto& mine = seen[k.name];
        for (const auto& [number, actions] : mine) {
            // Each worker's actions come in their order, but not those of two workers: a number one
            // deleted another's new save may take again. The document stands as one worker's last
            // action on it left it.
            const QByteArray have = digestOf(c, *k.type, number).toLatin1();
            std::map<int, QByteArray> lastOf;
            for (const LedgerEntry& e : actions) lastOf[e.worker] = e.after;
            const bool stands = std::any_of(lastOf.begin(), lastOf.end(), [&](const auto& w) { return w.second == "+" ? have != "-" : w.second == have; });
            if (!stands) {
                // Its actions as its worker saw them, to tell what left it so.
                QStringList seenActs;
                for (const LedgerEntry& e : actions)
                    seenActs << QStringLiteral("%1 %2 %3→%4").arg(QString::fromLatin1(kActNames[e.act]), QString::fromLatin1(e.outcome),
                                                                  QString::fromLatin1(e.before), QString::fromLatin1(e.after));
                out << QStringLiteral("lost server: %1 %2 stands otherwise than its last action left it (%3; stored %4)")
                           .arg(k.name, number, seenActs.join(QStringLiteral(", ")), QString::fromLatin1(have));
            }
        }
        QStringList unknown;
        for (const QString& n : now)
            if (!mine.count(n) && !(before.count(k.name) && before.at(k.name).contains(n))) unknown << n;
        if (unknown.size() > unsure[k.name])
            out << QStringLiteral("lost server: %1 stored that no worker reported saved: %2").arg(k.name, unknown.join(QLatin1Char(' ')));
    }
    return out;
}

} // namespace

int crashTest(const CrashOptions& o, int* uncovered)
{
    db::configure(o.info);
    db::Connection& c = db::conn();
    prepareCrashOperations(c);
    std::mt19937_64 rng(1000003);
    qlonglong planted = 0;
    int kills = 0, violations = 0, rounds = 0, restarts = 0;
    std::map<QString, Tally> tallies;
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
    auto tally = [&](Worker& w) {
        w.read();
        for (const QByteArray& line : std::exchange(w.lines, {})) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 3 || f[0] == "L") continue;
            const Act act = actNamed(f[1]);
            const QString name = QString::fromUtf8(f[2]);
            const QString detail = QString::fromUtf8(line.mid(f[0].size() + f[1].size() + f[2].size() + 3));
            Tally& t = tallies[name];
            if (f[0] == "ok") ++t.ok[act];
            else if (f[0] == "refused") ++t.refused[act], ++t.reasons[act][detail.left(40)];
            else if (f[0] == "failed") ++t.failed[act];
            else if (f[0] == "none") ++t.none[act];
            else if (f[0] == "planted") ++planted;
            else if (f[0] == "dup") violation(QStringLiteral("duplicate key on a save: %1: %2").arg(name, detail));
        }
    };
    auto start = [&](Worker& w, bool ledger = false) {
        w = Worker();
        w.p = std::make_unique<QProcess>();
        w.p->setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args = o.workerArgs + QStringList{QStringLiteral("--seed"), QString::number(nextSeed++)};
        if (ledger) args << QStringLiteral("--ledger") << QStringLiteral("1");
        else if (!o.plant.isEmpty()) args << QStringLiteral("--plant") << o.plant;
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
        tally(w);
        w.p.reset();
    };
    // A worker is at work once it has reported an action: a start-up takes longer than most waits
    // here, and a worker killed while starting tests nothing.
    auto atWork = [&](Worker& w) {
        if (w.p->bytesAvailable() == 0) w.p->waitForReadyRead(10000);
    };
    auto checkRound = [&] {
        for (const QString& b : test::CheckInvariants(c, test::AllInvariants()) + crashOperationViolations(c)) violation(b);
    };
    const bool loseServer = o.info.engine == db::Engine::Postgres && o.restartEvery > 0;
    QElapsedTimer spent;
    spent.start();
    while (kills < o.kills) {
        ++rounds;
        if (loseServer && (rounds - 1) % o.restartEvery == 0) {
            // A round that loses the server under load: the workers' sessions end (the server
            // restarted, or each ended by itself) while they work; they go on and stop when asked.
            std::map<QString, QSet<QString>> before;
            for (const DocumentKind& k : documentKinds()) before[k.name] = enteredNumbers(c, k);
            std::vector<Worker> workers(size_t(o.workers));
            for (Worker& w : workers) start(w, true);
            // A workstation that reports nothing for two minutes once the server is back did not
            // recover from it: however slow the machine, each action takes less.
            constexpr qint64 kStalled = 120000;
            const auto stalled = [&](Worker& w) {
                violation(QStringLiteral("a workstation made no progress after the server was lost"));
                w.p->kill();
                w.p->waitForFinished(10000);
            };
            // Until the worker has reported `lines` actions and got `done` through.
            const auto progress = [&](Worker& w, int lines, int done) {
                QElapsedTimer quiet;
                quiet.start();
                while ((w.ledgerLines < lines || w.ledgerDone < done) && w.p->state() != QProcess::NotRunning) {
                    const int had = w.ledgerLines;
                    w.p->waitForReadyRead(1000);
                    w.read();
                    if (w.ledgerLines != had) quiet.restart();
                    else if (quiet.elapsed() > kStalled) stalled(w);
                }
            };
            for (Worker& w : workers) progress(w, 1, 0);
            if (!o.restart.isEmpty()) {
                if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), o.restart}) != 0) violation(QStringLiteral("the server did not restart"));
            } else {
                c.query(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()"));
            }
            ++restarts;
            // Each goes on, and gets saves through again once the server is back.
            for (Worker& w : workers) progress(w, w.ledgerLines + 3, w.ledgerDone + 2);
            std::vector<QList<QByteArray>> lines;
            for (Worker& w : workers) {
                w.p->closeWriteChannel();
                QElapsedTimer quiet;
                quiet.start();
                while (w.p->state() != QProcess::NotRunning) {
                    const int had = w.ledgerLines;
                    w.p->waitForFinished(1000);
                    w.read();
                    if (w.ledgerLines != had) quiet.restart();
                    else if (quiet.elapsed() > kStalled) stalled(w);
                }
                w.read();
                if (w.p->exitStatus() != QProcess::NormalExit || w.p->exitCode() != 0)
                    violation(QStringLiteral("a worker of the lost server ended with %1: %2").arg(w.p->exitCode()).arg(QString::fromUtf8(w.p->readAllStandardError().left(200))));
                lines.push_back(w.lines);
                tally(w);
            }
            for (const QString& v : ledgerViolations(c, lines, before)) violation(v);
            checkRound();
            QMap<QByteArray, int> outcomes;
            for (const QList<QByteArray>& own : lines)
                for (const QByteArray& l : own)
                    if (l.startsWith("L ")) ++outcomes[l.split(' ').value(2)];
            QStringList counted;
            for (auto it = outcomes.begin(); it != outcomes.end(); ++it) counted << QStringLiteral("%1 %2").arg(it.value()).arg(QString::fromLatin1(it.key()));
            std::printf("round %d: the server lost under load: %s, %d violations\n", rounds, qPrintable(counted.join(QStringLiteral(", "))), violations);
            std::fflush(stdout);
            continue;
        }
        std::vector<Worker> workers(size_t(o.workers));
        for (Worker& w : workers) start(w);
        // Kills one worker at a random moment, and starts another in its place.
        for (int i = 0; i < o.workers * 3 && kills < o.kills; ++i) {
            Worker& victim = workers[size_t(rng() % workers.size())];
            atWork(victim);
            QThread::msleep(rng() % 200);
            for (Worker& w : workers) tally(w);
            kill(victim);
            start(victim);
        }
        for (Worker& w : workers) atWork(w);
        QThread::msleep(rng() % 200);
        for (Worker& w : workers) kill(w);
        checkRound();
        qlonglong done[kActs] = {}, refused = 0, failed = 0;
        for (const auto& [name, t] : tallies)
            for (int a = 0; a < kActs; ++a) done[a] += t.ok[a], refused += t.refused[a], failed += t.failed[a];
        std::printf("round %d: %lld saves, %lld edits, %lld deletes, %lld operations, %lld refused, %lld failed, %lld planted, %d kills, "
                    "%d restarts, %d violations (%.0f s)\n",
                    rounds, done[New], done[Edit], done[Delete], done[Operation], refused, failed, planted, kills, restarts, violations,
                    spent.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    // What got through, kind by kind and operation by operation; a kind whose edits or deletes never
    // get through (or an operation that never does), though tried a few times, is a gap in the test.
    int gaps = 0;
    std::printf("%-24s %8s %8s %8s %8s   refused (new/edit/delete/op)\n", "", "new", "edited", "deleted", "ran");
    const auto row = [&](const QString& name, bool operation) {
        const Tally& t = tallies[name];
        std::printf("%-24s %8lld %8lld %8lld %8lld   %lld/%lld/%lld/%lld\n", qPrintable(name), t.ok[New], t.ok[Edit], t.ok[Delete],
                    t.ok[Operation], t.refused[New], t.refused[Edit], t.refused[Delete], t.refused[Operation]);
        // Finding nothing to take counts once a few of the kind were saved: they are then left out.
        for (const Act a : operation ? std::vector<Act>{Operation} : std::vector<Act>{New, Edit, Delete}) {
            const qlonglong tried = t.refused[a] + t.failed[a] + (t.ok[New] >= 5 ? t.none[a] : 0);
            if (t.refused[a] > t.ok[a] && t.ok[a] > 0)
                std::printf("  most %s of %s refused: %s\n", kActNames[a], qPrintable(name), qPrintable(t.topReason(a)));
            else if (t.ok[a] == 0 && tried >= 5) {
                ++gaps;
                std::printf("  gap: no %s of %s got through (%lld refused, %lld found none to take: %s)\n", kActNames[a], qPrintable(name),
                            t.refused[a], t.none[a], qPrintable(t.topReason(a)));
            }
        }
    };
    for (const DocumentKind& k : documentKinds()) row(k.name, false);
    for (const CrashOperation& op : crashOperations()) row(op.name, true);
    if (uncovered) *uncovered = gaps;
    qlonglong done[kActs] = {};
    for (const auto& [name, t] : tallies)
        for (int a = 0; a < kActs; ++a) done[a] += t.ok[a];
    std::printf("crash test %s%s: %lld saves, %lld edits, %lld deletes, %lld operations, %d kills, %d restarts, %d violations, %d gaps\n",
                o.info.engine == db::Engine::Postgres ? "postgres" : "sqlite",
                o.plant.isEmpty() ? "" : qPrintable(QStringLiteral(" (planted: %1)").arg(o.plant)), done[New], done[Edit], done[Delete],
                done[Operation], kills, restarts, violations, gaps);
    return violations;
}

} // namespace bench

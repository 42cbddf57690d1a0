/*
 * Puts a document kind through saves, edits and deletes and compares what the database holds
 * before and after. Each check starts with the case's `prepare`, then works through SaveDocument,
 * LoadDocument and RemoveDocument, and judges the outcome by full dumps, by balances or by the
 * case's invariants. Differences travel as text, where an empty string means equal, so a failed
 * expectation can print what differs. The checks build on the state their own earlier steps leave,
 * so the order of saves, edits and deletes within each one matters.
 */
#include "DocumentTemplates.h"
#include "DbFixture.h"
#include "FailingConnection.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/Table.h"
#include <QSet>
#include <cmath>
#include <optional>

namespace test {
namespace {

// Goes through the union of both maps' names, so a balance found on one side only is compared with
// 0. With {A: 5} and {A: 5, B: 2} only B is listed, as 0 against 2.
QString describe(const Balances& a, const Balances& b)
{
    QStringList out;
    QSet<QString> names;
    for (const auto& [n, v] : a) names.insert(n);
    for (const auto& [n, v] : b) names.insert(n);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    for (const QString& n : sorted) {
        const double x = a.count(n) ? a.at(n) : 0, y = b.count(n) ? b.at(n) : 0;
        // Sums of doubles added up in another order can differ in their last digits, so a gap of
        // up to 1e-6 counts as equal: 0.1 + 0.2 matches 0.3.
        if (std::fabs(x - y) > 1e-6) out << QStringLiteral("%1: %2 / %3").arg(n, NumberToText(x), NumberToText(y));
    }
    return out.join(QStringLiteral("; "));
}

// The lines of one dump that the other lacks, both ways.
QString dumpDifference(const QString& before, const QString& after)
{
    const QStringList a = before.split(QLatin1Char('\n')), b = after.split(QLatin1Char('\n'));
    const QSet<QString> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    QStringList out;
    for (const QString& l : a)
        if (!sb.contains(l)) out << QStringLiteral("- ") + l;
    for (const QString& l : b)
        if (!sa.contains(l)) out << QStringLiteral("+ ") + l;
    // Twelve lines at most, the lost ones before the added ones, keep a failure message readable.
    return out.mid(0, 12).join(QLatin1Char('\n'));
}

// Balances of the same names and values (a missing one is 0).
void expectSame(const Balances& actual, const Balances& expected, const char* what)
{
    const QString difference = describe(actual, expected);
    EXPECT_TRUE(difference.isEmpty()) << what << ": " << difference.toStdString();
}

// Uses EXPECT, so one broken invariant does not keep the later ones from being checked and
// reported.
void expectInvariants(const DocumentCase& k, db::Connection& c, const char* when)
{
    for (const auto& invariant : k.invariants) {
        const QString broken = invariant(c);
        EXPECT_TRUE(broken.isEmpty()) << when << ": " << broken.toStdString();
    }
}

} // namespace

QString DumpDatabase(db::Connection& c)
{
    // The two engines keep their table lists in different catalogs. SQLite's own sqlite_ tables
    // are left out, and on the server only the current schema counts.
    const QString list =
        c.engine() == db::Engine::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND table_type = 'BASE TABLE' ORDER BY table_name");
    QStringList out;
    for (const db::Row& t : c.query(list)) {
        const QString table = t.text(0);
        if (table == QStringLiteral("資料異動")) continue;   // the kept lists' marks are random numbers, not data
        QStringList rows;
        for (const db::Row& r : c.query(QStringLiteral("SELECT * FROM \"%1\"").arg(table))) {
            QStringList values;
            // A null is written as a word, so a column changing between null and empty text shows
            // up as a difference.
            for (int i = 0; i < r.size(); ++i) values << (r.isNull(i) ? QStringLiteral("NULL") : VariantText(r[i]));
            rows << table + QLatin1Char('|') + values.join(QLatin1Char('|'));
        }
        // A SELECT without ORDER BY promises no row order. Sorting here makes two dumps of the
        // same rows equal as text, which the callers compare with == and !=.
        rows.sort();
        out << rows;
    }
    return out.join(QLatin1Char('\n'));
}

// Rows at 0 are left out, so a balance row that a delete leaves at 0 gives the same map as no row
// at all. Rows of the same product and warehouse add up, while a product's total is taken as it
// stands.
Balances StockBalances(db::Connection& c)
{
    Balances out;
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別")))
        if (r.number(2) != 0) out[QStringLiteral("倉 %1 %2").arg(r.text(0), r.text(1))] += r.number(2);
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 庫存數量 FROM 紙品資料")))
        if (r.number(1) != 0) out[QStringLiteral("總 %1").arg(r.text(0))] = r.number(1);
    return out;
}

// Reads the movements by position: product, warehouse, signed quantity. Movements of +10 and -4
// for one product and warehouse give 6, so its balance row must hold 6, and so must the product's
// total if it has no other warehouse. A balance whose product has no master row is compared with a
// total of 0 and reported unless it is 0 too.
QString StockMatchesMovements(db::Connection& c, const QString& movementsSql)
{
    Balances moved, stored, totals, sums;
    for (const db::Row& r : c.query(movementsSql)) moved[r.text(0).trimmed() + QLatin1Char('/') + r.text(1).trimmed()] += r.number(2);
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別"))) {
        stored[r.text(0) + QLatin1Char('/') + r.text(1)] += r.number(2);
        sums[r.text(0)] += r.number(2);
    }
    for (const db::Row& r : c.query(QStringLiteral("SELECT 紙品代號, 庫存數量 FROM 紙品資料"))) {
        totals[r.text(0)] = r.number(1);
        sums[r.text(0)] += 0;
    }
    QStringList broken;
    const QString stock = describe(stored, moved);
    if (!stock.isEmpty()) broken << QStringLiteral("balances / movements: ") + stock;
    const QString total = describe(totals, sums);
    if (!total.isEmpty()) broken << QStringLiteral("totals / sums of balances: ") + total;
    return broken.join(QStringLiteral("\n"));
}

// Builds the lines anew from their values and then sets their choices. Anything else a loaded
// document may carry stays behind.
DocumentModel AsNewDocument(const DocumentModel& doc)
{
    DocumentModel copy;
    copy.header = doc.header;
    copy.choices = doc.choices;
    for (const DocumentLine& l : doc.lines()) copy.addLine(l.values).choices = l.choices;
    return copy;
}

// ---- 1. failures ------------------------------------------------------------------------------------

void ExpectEveryFailedStatementLeavesNothing(const DocumentCase& k)
{
    // Document 1 is stored first to give the edit and the delete something to work on; document 0
    // is the one the new save adds.
    db::Connection& c = db::conn();
    const DocumentType& type = *k.type;
    k.prepare(c);
    const QString stored = SaveDocument(c, type, k.newDocument(1));
    DocumentModel edited = *LoadDocument(c, type, stored);
    k.edit(edited);

    // The order matters: each operation finally gets through and its result stays for the next
    // one. The delete comes last because it removes the document that the edit saves.
    const struct {
        const char* name;
        std::function<void(db::Connection&)> run;
    } operations[] = {
        {"new save", [&](db::Connection& f) { SaveDocument(f, type, k.newDocument(0)); }},
        {"edit save", [&](db::Connection& f) { SaveDocument(f, type, edited); }},
        {"delete", [&](db::Connection& f) { RemoveDocument(f, type, stored); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        const QString before = DumpDatabase(c);
        // Each run fails one statement later, until n lies beyond the operation's last one. An
        // operation of 7 statements fails in runs 1 to 7 and gets through in run 8, so the loop
        // ends with n at 8.
        int n = 1;
        for (;; ++n) {
            FailingConnection f(c, n);
            try {
                op.run(f);
            } catch (const std::exception& e) {
                // An error of the operation's own ends the test here; otherwise the check below
                // would take the run for one that got through.
                if (!f.failed()) {
                    ADD_FAILURE() << "failed without an injected failure: " << e.what();
                    return;
                }
            }
            // Asks the connection and not the catch, so an injected failure that the operation
            // swallowed still has to leave the database unchanged.
            if (!f.failed()) break;
            ASSERT_FALSE(c.inTransaction()) << "transaction left open after statement " << n;
            const QString after = DumpDatabase(c);
            if (after != before) {
                ADD_FAILURE() << "a failure at statement " << n << " (" << f.lastStatement().toStdString()
                              << ") left changes:\n" << dumpDifference(before, after).toStdString();
                return;
            }
        }
        EXPECT_GT(n, 4) << "too few statements to count as a save";
        // An operation that did nothing would pass every comparison above, so the run that got
        // through must have changed something.
        EXPECT_NE(DumpDatabase(c), before) << "the operation got through without changing anything";
        expectInvariants(k, c, op.name);
    }
}

// ---- 2. workstations at once -----------------------------------------------------------------------------

void ExpectConcurrentSavesKeepInvariants(const DocumentCase& k, int processes, int each)
{
    const DocumentType& type = *k.type;
    k.prepare(db::conn());
    if (type.locksShared && engineUnderTest() == db::Engine::Postgres) {
        // A type whose saves lock what they share never takes the whole database (a hook that opens a
        // transaction of its own that may write anything would: every other save then waits for it).
        db::Connection& c = db::conn();
        // Index processes * each lies just past those the workstations use: with 10 and 4 they
        // take 0 to 39 and this document is 40. It is deleted again, so it does not count among
        // the documents expected below.
        const QStringList sent = StatementsSent(c, [&] {
            const QString n = SaveDocument(c, type, k.newDocument(processes * each));
            DocumentModel d = *LoadDocument(c, type, n);
            k.edit(d);
            SaveDocument(c, type, d);
            RemoveDocument(c, type, d.text(type.numberColumn).isEmpty() ? n : d.text(type.numberColumn));
        });
        for (const QString& sql : sent) EXPECT_FALSE(sql.contains(QStringLiteral("pg_advisory_xact_lock(7305202612)"))) << sql.toStdString();
    }
    const std::vector<int> statuses = RunWorkstations(processes, [&](db::Connection& c, int p) {
        QStringList mine;
        // Each process has its own range of indexes, so no two make the same document: with 4
        // each, process 3 makes 12 to 15.
        for (int i = 0; i < each; ++i) mine << SaveDocument(c, type, k.newDocument(p * each + i));
        // An edit of the first document and a delete of the last, amid the others' saves.
        DocumentModel d = *LoadDocument(c, type, mine.first());
        k.edit(d);
        SaveDocument(c, type, d);
        // With one document per process, first and last are the same, and the edited one is kept.
        if (each > 1) RemoveDocument(c, type, mine.last());
        return 0;
    });
    for (int status : statuses) EXPECT_EQ(status, 0) << "a workstation's save failed";
    db::Connection& c = db::conn();
    // Ten processes with four saves and one delete each leave 30 documents. The set's size below
    // must be 30 as well, which shows that no number was given twice.
    const int expected = processes * (each > 1 ? each - 1 : each);
    // The documents of the type (of its kind, where kinds share the tables).
    const QStringList numbers = DocumentNumbers(c, type);
    EXPECT_EQ(numbers.size(), expected);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), expected);
    for (const QString& n : numbers) EXPECT_EQ(n.size(), SerialNumberLength(type.numberSeries())) << n.toStdString();
    expectInvariants(k, c, "after the workstations");
}

// ---- 3. edit and delete ------------------------------------------------------------------------------------

void ExpectEditAndDeleteRestoreBalances(const DocumentCase& k)
{
    // Takes the balances at each stage and then walks back: start, with the other document, with
    // the edited one, with the other again, start. The other document stays stored throughout the
    // edit and the first delete, so a change that spills over onto its balances shows.
    db::Connection& c = db::conn();
    const DocumentType& type = *k.type;
    k.prepare(c);
    const Balances start = k.balances(c);
    const QString other = SaveDocument(c, type, k.newDocument(1));
    const Balances withOther = k.balances(c);
    const QString number = SaveDocument(c, type, k.newDocument(0));
    EXPECT_FALSE(describe(k.balances(c), withOther).isEmpty()) << "the document moved no balance";
    expectInvariants(k, c, "after the save");

    DocumentModel doc = *LoadDocument(c, type, number);
    k.edit(doc);
    EXPECT_EQ(SaveDocument(c, type, doc), number);
    const Balances edited = k.balances(c);
    expectInvariants(k, c, "after the edit");

    // The edited document saved afresh, beside the other one, in a database of its own.
    {
        // The inner block ends before the database is dropped, so its connection is out of the way
        // by then. The documents are saved in the same order as above, to compare like with like.
        const db::ConnectionInfo info = freshDatabase();
        {
            auto fresh = db::open(info);
            k.prepare(*fresh);
            SaveDocument(*fresh, type, k.newDocument(1));
            SaveDocument(*fresh, type, AsNewDocument(doc));
            expectSame(k.balances(*fresh), edited, "the edit left other balances than a fresh save");
        }
        dropDatabase(info);
    }

    // Saving the stored document again unchanged moves nothing.
    SaveDocument(c, type, *LoadDocument(c, type, number));
    expectSame(k.balances(c), edited, "an unchanged save moved balances");

    RemoveDocument(c, type, number);
    expectSame(k.balances(c), withOther, "the delete left balances behind");
    expectInvariants(k, c, "after the delete");
    RemoveDocument(c, type, other);
    expectSame(k.balances(c), start, "deleting every document left balances behind");
}

// ---- 4. a lost session ------------------------------------------------------------------------------------

namespace {

// The kind's documents and every balance they move.
struct StoredDocuments {
    QStringList numbers;
    Balances balances;
};
// The numbers are sorted so that two lists compare regardless of the order they were read in. A
// case without `balances` gives an empty map, and then only the numbers and invariants are
// checked.
StoredDocuments storedDocuments(const DocumentCase& k, db::Connection& c)
{
    QStringList numbers = DocumentNumbers(c, *k.type);
    numbers.sort();
    return {numbers, k.balances ? k.balances(c) : Balances{}};
}

} // namespace

void ExpectSavesAroundALostSessionStoreWhatTheyReport(const DocumentCase& k)
{
    db::Connection& c = db::conn();
    if (c.engine() != db::Engine::Postgres) GTEST_SKIP() << "a server's sessions only";
    const DocumentType& type = *k.type;
    k.prepare(c);
    // `made` only goes up, so each new document gets an index of its own, also after a save that
    // failed.
    int made = 0, edits = 0;
    QStringList stored;   // documents to edit and delete
    // Each operation with what it works on made afresh: a new document, the edit of a stored one, the
    // delete of another.
    const struct {
        // `make` does the loading and preparing and returns the bare operation, so only its own
        // statements are counted and interrupted. That operation runs twice, first as a trial and
        // then for real, and so holds its document or number by value.
        const char* name;
        std::function<std::function<QString()>()> make;
    } operations[] = {
        {"new save", [&] { return [&, doc = k.newDocument(made++)] { return SaveDocument(c, type, doc); }; }},
        {"edit save",
         [&] {
             // One not edited before.
             DocumentModel doc = *LoadDocument(c, type, stored[edits++ % stored.size()]);
             k.edit(doc);
             return std::function<QString()>([&, doc] { return SaveDocument(c, type, doc); });
         }},
        {"delete",
         [&] {
             // Tops the list up to two, so a document is left after the delete. The trial run
             // already takes the number off the list, so each moment deletes a different document.
             if (stored.size() < 2) stored << SaveDocument(c, type, k.newDocument(made++));
             return std::function<QString()>([&, number = stored.back()] {
                 RemoveDocument(c, type, number);
                 stored.removeAll(number);
                 return QString();
             });
         }},
    };
    stored << SaveDocument(c, type, k.newDocument(made++)) << SaveDocument(c, type, k.newDocument(made++));
    for (const auto& op : operations) {
        // The session ended before the operation, at its first statement, amid it, and as it commits.
        for (int moment = 0; moment < 4; ++moment) {
            SCOPED_TRACE(testing::Message() << op.name << ", moment " << moment);
            const std::function<QString()> run = op.make();
            // What it leaves done alone, rolled back.
            StoredDocuments expected;
            QString expectedNumber;
            qsizetype statements = 0;
            {
                // Never committed, so the trial is undone at the end of this block, and the real
                // run starts from the same state and must draw the same number. `before` is read
                // only after that.
                db::Transaction outer(c);
                statements = StatementsSent(c, [&] { expectedNumber = run(); }).size();
                expected = storedDocuments(k, c);
            }
            const StoredDocuments before = storedDocuments(k, c);
            // For an operation of 12 statements the four moments are 0, 1, 6 and 13, the last
            // being one past the statements counted.
            const int at = moment == 0 ? 0 : moment == 1 ? 1 : moment == 2 ? int(statements / 2) : int(statements) + 1;
            QString number;
            std::optional<db::Error> failure;
            try {
                WithServerProcessEndedAt(c, at, [&] { number = run(); });
            } catch (const db::Error& e) {
                failure = e;
            }
            ASSERT_FALSE(c.inTransaction());
            const StoredDocuments after = storedDocuments(k, c);
            // Either outcome is accepted as long as the report matches the database: a failure
            // must leave the state before, a success that of the trial.
            if (failure) {
                EXPECT_TRUE(failure->kind() == db::Error::Kind::Lost || failure->kind() == db::Error::Kind::CannotOpen) << failure->what();
                EXPECT_EQ(after.numbers, before.numbers) << "reported failed, but documents changed";
                expectSame(after.balances, before.balances, "reported failed, but balances moved");
            } else {
                EXPECT_EQ(number, expectedNumber);
                EXPECT_EQ(after.numbers, expected.numbers) << "reported done, but the documents stored differ";
                expectSame(after.balances, expected.balances, "reported done, but the balances differ");
                // Saved documents join the list for the later edits and deletes. The std::string
                // makes this a comparison of text rather than of pointers.
                if (op.name == std::string("new save") && !number.isEmpty()) stored << number;
            }
            expectInvariants(k, c, op.name);
        }
    }
}

} // namespace test

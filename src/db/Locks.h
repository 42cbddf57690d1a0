#pragma once
// What a write transaction of Writes::Declared (db/Database.h) shares with others, locked before it
// reads what decides its change, and held to its end. Each lock is sent with the transaction's next
// statement (no round trip of its own), so the reads after it see what the transactions that held
// it before wrote. On the embedded engine, whose write transactions hold the whole file one after
// another, none is needed and nothing is sent.
//
//   db::Transaction tx(c, db::Writes::Declared);
//   db::lockRows(c, "銷貨資料", "銷貨單號", {stored});           // the stored document (an edit)
//   db::lockRows(c, "紙品資料", "紙品代號", products);           // the stock it moves
//   db::lockKeys(c, "單號", {series});                          // its number series
//
// Two transactions wait for each other only where their locks meet. They take them in one order, so
// that neither waits for the other while holding what the other waits for: the stored documents
// saved or deleted, the parties (a customer's billing and consignment), the stock items (紙品資料
// rows), the number series, then the other documents written on and their vouchers' sources, the
// vouchers' number series, and last the months of the accounts' sums (會計科目月計); each kind's keys
// in their text order. A number series, which every save of its day shares, comes after what only
// some saves share: it is held only by a save that already has the rest, never while it waits.
// A wait the server still breaks off (a deadlock, a serialization failure) is an Error of kind
// Conflict, and retryingConflicts runs the work again.
#include "db/Database.h"
#include <functional>
#include <optional>

namespace db {

// Keys of a kind ("單號" for number series, "客戶" ...), and those `alsoOf` (a SELECT of one text
// column: a stored document's party) gives: a transaction locking one waits while another holds it.
void lockKeys(Connection& c, const QString& space, QStringList keys, const std::optional<Command>& alsoOf = {});
// The same keys shared: transactions sharing one wait only for one that locks it (lockKeys).
void lockKeysShared(Connection& c, const QString& space, QStringList keys);

// The rows of `table` whose `column` holds one of `keys` (and those whose key `alsoOf`, a SELECT of
// one column, gives: the stored lines' products), locked for change now, all together: while one is
// held by another transaction none of the others is (after a few rounds, in the column's order). A
// key already locked in the transaction is not sent again. `table` and `column` are the code's own.
void lockRows(Connection& c, const QString& table, const QString& column, QStringList keys, const std::optional<Command>& alsoOf = {});

// Whether the open transaction holds the rows of `table` of these keys (locked by lockRows or
// lockRange); always so on the embedded engine and outside a transaction.
bool rowsLocked(Connection& c, const QString& table, const QStringList& keys);

// The rows of `table` whose `column` holds one of `keys` locked for change now, in the column's
// order; the keys of those there are (on the embedded engine the same, unlocked).
QStringList lockRowsNow(Connection& c, const QString& table, const QString& column, const QStringList& keys);
// The same passing over the rows another transaction holds: those it locked, and in `busy` the keys
// of rows there are that it did not (none on the embedded engine), for a long job that would
// otherwise hold the rows it has while it waits for the rest.
QStringList lockFreeRowsNow(Connection& c, const QString& table, const QString& column, const QStringList& keys, QStringList& busy);

// The rows of `table` whose `column` lies in [from, to) (`to` empty: no end), locked for change in
// its order, now; their keys. On the embedded engine the keys alone.
QStringList lockRange(Connection& c, const QString& table, const QString& column, const QString& from, const QString& to);

// Runs `work`, which opens and commits a transaction of its own, again (a few times, after a short
// pause) when the server broke it off for meeting another transaction, and at once on a new session
// when the server's session was lost with nothing of it stored (Error::Kind::Lost): nothing of an
// attempt broken off stays. Inside an open transaction it runs once, and a conflict goes to its owner.
void retryingConflicts(Connection& c, const std::function<void()>& work);

// Held while this connection runs a job that no other connection may run at the same time (the
// recount of every product, which reads the marks of what moved while it works): another one waits
// for it. Let go when the object goes, or the connection or process ends.
class JobLock {
public:
    JobLock(Connection& c, const QString& job);
    ~JobLock();
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;

private:
    Connection& m_c;
    QString m_job;
};

// Test seam: locks of the kinds for which it answers true are not taken (a fault the tests of the
// locking must catch). Empty by default.
void setLockFault(std::function<bool(const QString& space)> skipped);

} // namespace db

#pragma once
// The database layer: one interface over two engines (SQLCipher file, PostgreSQL).
//
//   auto& c = db::conn();                       // the process's cached connection
//   db::Rows rows = c.query("SELECT 代號, 姓名 FROM 人員資料 WHERE 代號 = ?", {code});
//   for (const db::Row& r : rows) r.text("姓名");
//   db::Transaction tx(c);                      // holds the write lock
//   c.exec("INSERT INTO T (a, b) VALUES (?, ?)", {1, QString("x")});
//   tx.commit();                                // destructor rolls back otherwise
//   db::Cursor cur(c, "SELECT …", {…});         // rows as they come (large results, reports)
//   while (cur.next()) use(cur.row());
//
// Parameters are '?' placeholders bound from QVariant by type: null QVariant -> NULL,
// bool/int/qlonglong -> integer, double -> real, QString -> text, QByteArray -> blob.
// Each connection keeps its statements prepared, keyed by their text: write the values as
// parameters, never into the text, and the same statement is parsed once. A connection belongs
// to one thread.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QThread;

namespace db {

enum class Engine { SQLite, Postgres };

using Params = std::vector<QVariant>;

// What a write transaction may change, which decides what it waits for on a server. On the
// embedded engine every write transaction holds the file's write lock, each in its turn.
enum class Writes {
    // Anything, without saying what it shares: it has the database to itself (every other write
    // transaction waits for it to end, and it for them).
    Any,
    // Only what it locks itself before reading what decides the change (db::lockKeys, db::lockRows)
    // and rows that are its own (a new document's): it runs beside the other transactions of this
    // kind and waits where they meet.
    Declared,
    // This workstation's work tables alone: it waits for no other writer and none waits for it.
    WorkTables,
};

// Every failure of the layer: the engine's own message plus the failing statement.
class Error : public std::runtime_error {
public:
    // Busy: the lock waited for was not had in time (another workstation's write); Conflict: the
    // server broke the transaction off for meeting another one (a deadlock, a serialization
    // failure), which the same work done again gets through. Lost: the session with the server was
    // lost and nothing of the work stored (its transaction rolled back); the connection opens a new
    // one at its next use. LostUnsure: lost while a write was on its way (a commit whose reply never
    // came), and the server could not be asked whether it took it.
    enum class Kind { Other, UniqueViolation, Busy, WrongPassword, CannotOpen, NoSuchObject, Conflict, Lost, LostUnsure };
    Error(const QString& message, const QString& sql = {}, Kind kind = Kind::Other, int code = 0);
    QString message() const { return m_message; }   // the engine's message alone
    QString sql() const { return m_sql; }
    Kind kind() const { return m_kind; }
    int code() const { return m_code; }
    bool isUniqueViolation() const { return m_kind == Kind::UniqueViolation; }
    bool isConflict() const { return m_kind == Kind::Conflict; }

private:
    QString m_message, m_sql;
    Kind m_kind;
    int m_code;
};

namespace detail {
// The cells of one or more rows, row after row, with their column names. Shared by the Rows
// of one result and every Row taken from it, so a copied Row stays valid on its own. Cells are
// kept in chunks that never move once written.
struct RowStore {
    std::shared_ptr<const QStringList> columns;
    int width = 0;
    std::vector<std::vector<QVariant>> chunks;

    // Room for one more row in the last chunk; its cells are then push_back'ed there.
    std::vector<QVariant>& rowSpace()
    {
        if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < size_t(width)) newChunk();
        return chunks.back();
    }
    void newChunk(size_t rowsHint = 0);
    // A first chunk for about that many rows (a result whose size is known).
    void reserveRows(size_t rows)
    {
        if (chunks.empty()) newChunk(rows);
    }
};
} // namespace detail

// One row of a client-side result: columns by position or by name (case-insensitive).
// A cheap handle into its result's storage; copies keep that storage alive.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> cols, std::vector<QVariant> vals);
    // The row whose first cell is `first`, inside `store`.
    Row(std::shared_ptr<const detail::RowStore> store, const QVariant* first)
        : m_store(std::move(store)), m_first(first) {}
    int size() const { return m_store ? m_store->width : 0; }
    int indexOf(const QString& column) const;            // -1 when absent
    const QVariant& operator[](int i) const { return cell(i); }
    const QVariant& value(const QString& column) const;  // throws Error when absent
    bool isNull(const QString& column) const { return value(column).isNull(); }
    bool isNull(int i) const { return cell(i).isNull(); }
    QString text(const QString& column) const;           // null -> ""
    QString text(int i) const;
    double number(const QString& column) const;          // Jet val(): leading number of the text, 0 for null
    double number(int i) const;
    qlonglong integer(const QString& column) const { return qlonglong(number(column)); }
    QByteArray blob(const QString& column) const;
    const QStringList& columns() const;

private:
    const QVariant& cell(int i) const
    {
        if (i < 0 || i >= size()) throw std::out_of_range("db::Row: no such column");
        return m_first[i];
    }
    std::shared_ptr<const detail::RowStore> m_store;
    const QVariant* m_first = nullptr;
};

// A whole result fetched at once (static, read-only).
class Rows {
public:
    Rows() : m_cols(std::make_shared<QStringList>()) {}
    Rows(std::shared_ptr<const QStringList> cols, std::vector<Row> rows)
        : m_cols(std::move(cols)), m_rows(std::move(rows)) {}
    // Every row of one storage.
    explicit Rows(const std::shared_ptr<const detail::RowStore>& store);
    int size() const { return int(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    const Row& operator[](int i) const { return m_rows.at(size_t(i)); }
    const Row& front() const { return m_rows.front(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }
    const QStringList& columns() const { return *m_cols; }

private:
    std::shared_ptr<const QStringList> m_cols;
    std::vector<Row> m_rows;
};

class Connection;
class CursorImpl;

// Reads a result row by row as the engine hands it over, without holding it whole.
//
//   db::Cursor cur(c, "SELECT 代號, 名稱 FROM 片語資料 ORDER BY 代號");
//   while (cur.next()) use(cur.row());
//
// row() is rewritten by the next step unless it was copied (a copy stays valid). On PostgreSQL
// the connection serves nothing else until the cursor is at its end or destroyed.
class Cursor {
public:
    // How the engine plans the statement: for reading it whole (reports), or for its first rows
    // coming at once (a list read as the user scrolls).
    enum class Plan { AllRows, FirstRows };
    // A list planned for its first rows has this many handed over at once, unless told otherwise.
    static constexpr int kFirstRows = 100;
    Cursor(Connection& c, const QString& sql, const Params& params = {}, Plan plan = Plan::AllRows, int firstRows = kFirstRows);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    bool next();                        // false after the last row
    const Row& row() const;
    const QStringList& columns() const; // known after the first next()

private:
    std::unique_ptr<CursorImpl> m_impl;
};

// Collects rows one by one into a Rows sharing one storage (a cursor's rows kept for later).
class RowsBuilder {
public:
    explicit RowsBuilder(const QStringList& columns);
    void add(const Row& row);           // the row's cells, by position
    // The same with the cells of some columns (by position) replaced.
    void add(const Row& row, std::initializer_list<std::pair<int, QVariant>> replaced);
    void add(std::initializer_list<QVariant> cells);   // a row of these cells (as many as the columns)
    Rows take();                        // the rows so far; the builder starts again empty

private:
    std::shared_ptr<detail::RowStore> m_store;
};

// One statement with its values, for Connection::execAll.
struct Command {
    QString sql;
    Params params;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // Runs a statement; returns the number of rows changed.
    virtual qlonglong exec(const QString& sql, const Params& params = {}) = 0;
    virtual Rows query(const QString& sql, const Params& params = {}) = 0;
    // The same, planned for its values at every run, never on a plan kept for any values (a server
    // takes one after a few runs of a statement): for a heavy read whose best plan depends on the
    // range it reads (a year of lines summed by the server).
    virtual Rows queryPlannedEachRun(const QString& sql, const Params& params = {}) { return query(sql, params); }
    // A write planned so (a work table filled from a range of the books); the rows changed.
    virtual qlonglong execPlannedEachRun(const QString& sql, const Params& params = {}) { return exec(sql, params); }
    // Several statements separated by ';', no parameters (schema scripts).
    virtual void execScript(const QString& sql) = 0;
    virtual bool inTransaction() const = 0;
    // The rows one by one; use db::Cursor rather than this.
    virtual std::unique_ptr<CursorImpl> openCursor(const QString& sql, const Params& params) = 0;
    // The same, planned as `plan` asks (for its first rows: `firstRows` of them at once); by default
    // openCursor.
    virtual std::unique_ptr<CursorImpl> openPlannedCursor(const QString& sql, const Params& params, Cursor::Plan plan, int firstRows);
    // Whether a table or view of that name exists.
    virtual bool hasTable(const QString& name) = 0;
    virtual QStringList columnsOf(const QString& table) = 0;

    // Runs the statements in order, as exec() one after another would; the first failure is thrown
    // and nothing after it runs. Inside a transaction a server gets them all at once (one round
    // trip instead of one each): for a document's lines, whose counts nobody reads.
    virtual void execAll(const std::vector<Command>& commands);
    // The results of several queries, in order, as query() one after another would give them;
    // the first failure is thrown. Inside a transaction a server gets them all at once: for the
    // checks of a document's lines, one read per line.
    virtual std::vector<Rows> queryAll(const std::vector<Command>& queries);

    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});

    // The database's wall clock: the server's on PostgreSQL, so that every workstation reads one
    // clock, in this workstation's time zone; this machine's (localNow) on the embedded engine.
    virtual QDateTime serverNow() = 0;
    QDate serverToday() { return serverNow().date(); }

    // Transaction primitives; use db::Transaction rather than these.
    virtual void begin(Writes writes) = 0;   // takes the write lock `writes` asks for
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // What the open transaction's lock covers (Writes::Any outside one and where the engine's lock
    // always covers everything), and the lock made to cover `writes` as well (a nested transaction
    // asking more than the open one).
    virtual Writes writesHeld() const { return Writes::Any; }
    virtual void widen(Writes) {}
    // Gives what the connection keeps of the opening thread's (its timers) to `thread`, the one that
    // uses it from now on; called on the opening thread.
    virtual void handTo(QThread* thread) { (void)thread; }
};

// RAII transaction holding the write lock; rolls back unless committed.
// Nested use on a connection already in a transaction joins the outer one (whose lock is made to
// cover what the nested one asks).
class Transaction {
public:
    explicit Transaction(Connection& c, Writes writes = Writes::Any);
    ~Transaction();
    void commit();
    void rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_owner = false;
    bool m_done = false;
};

// Where the database is and how to reach it.
struct ConnectionInfo {
    Engine engine = Engine::SQLite;
    QString path;          // SQLite file
    QString password;      // SQLCipher key / PostgreSQL password (never logged)
    QString host, database, user;   // PostgreSQL; host may be a socket folder
    int port = 5432;
    QString sslMode;       // PostgreSQL: libpq's sslmode ("" its default); verify-ca / verify-full check the server
    QString sslRootCert;   // the certificate authority those two check the server's certificate against
    int connectTimeout = 10;   // PostgreSQL: seconds a connection may take to be made
};

std::unique_ptr<Connection> open(const ConnectionInfo& info);

// Another connection to the database `c` is connected to, with its settings (readers of a long job
// in threads of their own); null for a connection that cannot (a test's stand-in).
std::unique_ptr<Connection> openAnother(Connection& c);
bool canOpenAnother(Connection& c);

// The process's cached connection (opened on first use after configure()).
void configure(const ConnectionInfo& info);
// Opens `info`'s database on a thread of its own (deriving the embedded engine's key takes a
// noticeable moment) for the calling thread: its first conn() after configure(info) takes it,
// waiting for it if need be; an open that failed there is tried again by conn() itself.
void openAhead(const ConnectionInfo& info);
const ConnectionInfo& configured();
Connection& conn();
void closeCached();
bool isConfigured();

// How long a statement waits for a lock that another connection holds (the embedded file's write
// lock, a row or key on a server) before it is refused with an Error of kind Busy: a minute unless
// set otherwise (tests). Read as a wait begins on the embedded engine, as a connection opens on a
// server.
int writeLockWait();
void setWriteLockWait(int milliseconds);

// SQLite: the database file's bytes exactly as stored (still encrypted), as they stand at one moment,
// handed to `write` in order a piece at a time with the file's whole size. The moment is one read
// transaction during which nothing is written into the file (taken while the log is empty: others'
// writes go on into the log meanwhile); `sameState` runs inside it. `c` must not be in a
// transaction. Throws Error (on PostgreSQL too), and what `write` throws.
void readDatabaseFile(Connection& c, const std::function<void(const char* bytes, qint64 size, qint64 total)>& write,
                      const std::function<void()>& sameState = {});

// A new empty file beside the database file named (on its file system) for the engine to write a
// whole database into, made by `make`; `letGo` is called before the engine puts it in the
// database's place (whoever made it holds it open no longer). Whoever made it removes it unless it
// was put there.
struct ScratchFile {
    std::function<QString(const QString& databaseFile)> make;
    std::function<void()> letGo;
    explicit operator bool() const { return bool(make); }
};

// SQLite: the database `c` is connected to replaced page by page by the one in the file `path`,
// keyed with `key`, in one write transaction; `progress` sees the pages copied of all, and an
// exception from it ends the copy with nothing changed. A backup whose pages are of another size
// than the database's is first rewritten at the database's size into a `scratch` file (progress
// sees none of that rewrite but may stop it). Throws Error (on PostgreSQL too).
void replaceDatabaseWith(Connection& c, const QString& path, const QString& key,
                         const std::function<void(qint64 done, qint64 total)>& progress = {}, const ScratchFile& scratch = {});

// Runs the script `sql`, calling `tick` every so often while the engine works on it (on PostgreSQL
// once, before): an exception from `tick` interrupts the work, which the engine rolls back, and is
// rethrown.
void execScriptWatched(Connection& c, const QString& sql, const std::function<void()>& tick);

// Compacts the whole database, `tick` called as by execScriptWatched. SQLite, when the database can
// be had to itself and `scratch` is given: the database written anew into a scratch file, with the
// page size new files take, while nobody else may read or write it, which then takes the database
// file's place in one rename (`c` is connected to it afterwards; the file replaced is made
// unreadable for a connection that had opened it but not yet read). Otherwise VACUUM in place (the
// page size kept), in the rollback journal's mode when the database can be had to itself, else in
// the log's mode, then the log emptied. PostgreSQL: VACUUM (FULL, ANALYZE). `c` must not be in a
// transaction.
void compactDatabase(Connection& c, const std::function<void()>& tick = {}, const ScratchFile& scratch = {});

// Update the row matched by the key columns, or insert it when there is none.
void upsert(Connection& c, const QString& table,
            const std::vector<std::pair<QString, QVariant>>& keys,
            const std::vector<std::pair<QString, QVariant>>& values);

// ORDER BY keys ("h.廠商代號", "h.付款年月 DESC") for columns that may be null, each sorting a null
// as the embedded engine does, before every value ascending and after them descending; the server
// sorts a null the other way. A sort on an index's order (a first row read along it) keeps its keys.
// Written for `engine`: the embedded engine's keys as they are, so that it may still read them
// along an index; the server's with NULLS FIRST or NULLS LAST.
QString nullsAsEmbedded(const QStringList& keys, Engine engine);
// The same for the configured database's engine; with none configured, in a form both engines
// read alike (a sort key of its own per column, which keeps either from reading an index in order).
QString nullsAsEmbedded(const QStringList& keys);

// The statement reading `columns` of the row of `table` with the newest `date`, the highest `number`
// among them, as the embedded engine orders a missing date: after every dated row, so that an
// undated row (converted data) is the newest only when no row has a date; then by number. Each part
// reads along an index of the date (and number).
QString newestByDateSql(const QString& columns, const QString& table, const QString& date, const QString& number);

// The first rows (Cursor::kFirstRows) of a list of documents' lines, read from its first documents
// alone: `columns` ("SELECT ... ", naming the documents `h`) over `documents` ("SELECT h.a, h.b FROM
// <table> h") with `where` (conditions on the documents' own columns only), the first of them in
// `documentOrder`, joined to their `lines`, in the list's `order` (" ORDER BY ...", beginning with
// `documentOrder`). Spares a sort of every line of the range before the first row comes.
QString firstLinesOfFirstDocuments(const QString& columns, const QString& documents, const QString& where, const QString& documentOrder,
                                   const QString& lines, const QString& order);

// Keyset navigation over a table's key column in plain code order (the same on both engines).
enum class KeyStep { First, Previous, Next, Last };
// The key one step from `current` (First and Last ignore it), trimmed; nullopt when there is none.
// Keys are compared trimmed: stored keys that trim to `current` are the current row itself, and a
// `current` no longer stored steps from where it would stand. Table and column are SQL names.
std::optional<QString> neighbourKey(Connection& c, const QString& table, const QString& keyColumn,
                                    const QString& current, KeyStep step);

// The same over the rows that `condition` (" AND ..." with its `params`, or "") selects, in the order
// of `order` (columns, the key last; nulls count as empty text or 0): the order of windows whose
// records run by period, date and number, or that keep several kinds of document in one table.
// A `current` no longer stored steps by its key alone.
struct KeyRange {
    QString condition;        // " AND 借入借出 = ?" ...
    Params params;
    QStringList order;        // {"發票月份", "發票日期", "單號"}; empty: the key column alone
};
std::optional<QString> neighbourKey(Connection& c, const QString& table, const QString& keyColumn,
                                    const QString& current, KeyStep step, const KeyRange& range);
// The same, where a `current` no longer stored in the table (removed meanwhile) steps from the end:
// Previous gives the last key, Next nullopt. Whether it is stored is read with the step (on a
// server in the same round trip); `stored`: whether a step of Previous or Next found it stored.
std::optional<QString> neighbourKeyFromTheEnd(Connection& c, const QString& table, const QString& keyColumn,
                                              const QString& current, KeyStep step, const KeyRange& range, bool* stored = nullptr);

// This machine's clock (tests replace it); an empty function restores the system clock.
void setLocalClock(std::function<QDateTime()> clock);
QDateTime localNow();

// Jet's Val(): the longest leading decimal number of a text, leading ASCII blanks skipped; 0 when none
// or when it is beyond a double's range.
double jetVal(const QString& text);
double jetVal(const QVariant& v);
// A number written by a format pattern, as the reports give them: "0", "0.00", "#,##0", "#,##0.00", "0.0%"
// ("," groups thousands, "%" writes hundredths). The value is rounded to the pattern's decimals by
// roundDecimal.
QString jetFormat(double value, const QString& pattern);
// The program's one rounding rule: the value's decimal form of 15 significant digits rounded to
// `decimals` places, halves away from zero (1.005 -> 1.01, 2.675 -> 2.68, -2.5 -> -3 with 0
// decimals); the result is the double nearest that decimal, so NumberToText writes its digits.
// Code rounds through RoundTo (common/core/Text.h); the format patterns and the embedded engine's
// jet_format round here, below it.
double roundDecimal(double value, int decimals);
// The SQL of `expression` rounded by that rule on the connection's engine, a double precision:
// the embedded engine's round_to (this function), the server's numeric round (a double's numeric
// is its 15-digit decimal form, rounded halves away from zero).
QString roundedSql(const Connection& c, const QString& expression, int decimals);
QString roundedSql(Engine engine, const QString& expression, int decimals);
// An aggregate without parameters (SUM(...)) rounded as roundedSql rounds it. The server computes
// an aggregate named more than once once, and takes a sum the rounding would give back (money
// summed in whole units or to the places kept) as it is instead of through a numeric.
QString roundedAggregateSql(Engine engine, const QString& aggregate, int decimals);

} // namespace db

#pragma once
// What the two engines share inside the layer.
#include "db/Batch.h"
#include "db/Database.h"
#include <QSet>
#include <algorithm>

namespace db {
// Prepared statements a connection keeps at most.
inline constexpr size_t kMaxCachedStatements = 256;
std::unique_ptr<Connection> openSqlite(const ConnectionInfo& info);
// The embedded engine's settings for the whole process, before its first connection opens.
void prepareSqliteProcess();
std::unique_ptr<Connection> openPostgres(const ConnectionInfo& info);
// Creates the Jet functions (jet_val, jet_iif, jet_format, jet_left, jet_right, jet_mid) in a
// PostgreSQL database.
extern const char* const kPostgresFunctions;

// A parameter as both engines bind it.
struct BoundValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qlonglong integer = 0;
    double real = 0;
    QByteArray bytes;   // Text: UTF-8; Blob: the bytes. Kept between calls, its buffer reused.
};
void bindValue(const QVariant& v, BoundValue& out);
// A bound Integer or Real as the text a server is sent for it, into `bytes` (its buffer reused).
void writeNumberText(BoundValue& b);

// A statement as the server is sent it, outside quoted texts, names and comments: each LIKE made
// ILIKE with its pattern (a '?' or a quoted text) in the C collation, so that letters of ASCII
// compare without case and every other character as it is, as the embedded engine's LIKE compares
// them; each cast to text ("CAST(x AS TEXT)") in the C collation, so that it compares and sorts by
// code as the columns do, whatever the database's own collation; with `placeholders` the '?'
// numbered $1, $2 … (`count` of them). `caseKept` is the same with each LIKE as written, which finds
// the same rows when no bound text holds an ASCII letter (asciiLettersIn) and spares the server the
// folding of every row; empty when the statement has no LIKE, or one whose pattern is neither a '?'
// nor a quoted text without ASCII letters.
struct ServerStatement {
    QByteArray text, caseKept;
    int count = 0;
};
ServerStatement serverStatement(const QString& sql, bool placeholders = true);
bool asciiLettersIn(const Params& params);

// Whether a statement is worth keeping prepared: queries and row changes, not schema changes,
// settings or transaction control.
bool isCacheable(const QString& sql);

// The statements of a script: its non-empty pieces between ';' (a ';' inside a literal miscounts).
quint64 statementsIn(const QString& sql);

// A number as Jet shows it in text: whole numbers without a decimal point ("2", "1234.5").
QString numberText(double d);

// Equal texts of a column share one string while a result of many rows is read (a listing repeats
// its customer's name, address and units on every line, and a string of its own per cell costs an
// allocation each): each column remembers kTextSlots texts, found by their length and first and
// last bytes; the whole text decides a match.
inline constexpr size_t kTextSlots = 16;   // a power of two
inline constexpr int kSharedTextsFrom = 16;   // results of fewer rows read each text on its own
inline size_t textSlotOf(const char* v, int len)
{
    quint64 h = quint64(len) * 0x9E3779B97F4A7C15ull;
    const int head = std::min(len, 8);
    for (int i = 0; i < head; ++i) h = (h ^ uchar(v[i])) * 0x100000001B3ull;
    for (int i = std::max(head, len - 8); i < len; ++i) h = (h ^ uchar(v[i])) * 0x100000001B3ull;
    return size_t(h ^ (h >> 32)) & (kTextSlots - 1);
}

// Throws Error when `sql` writes (INSERT, UPDATE, DELETE) a table not described as a work table.
void refuseSharedWrite(const QString& sql);

// Base of the engines' connections: counts what they send (db::traffic).
class CountingConnection : public Connection {
public:
    Traffic traffic;
    std::function<void(const QString&)> log;

    void noteStatement(const QString& sql, quint64 statements = 1)
    {
        traffic.statements += statements;
        if (log) log(sql);
    }
    void noteRoundTrip() { ++traffic.roundTrips; }
    // In a transaction of Writes::WorkTables, which no writer's lock covers: a statement that writes
    // a table other than a work table of this workstation's rows is refused before it is sent.
    bool workTablesOnly = false;
    void checkWrite(const QString& sql) const
    {
        if (workTablesOnly) refuseSharedWrite(sql);
    }
    // db::execLater: by default at once.
    virtual void execLater(const std::vector<Command>& commands) { execAll(commands); }
    // db::useKeptPlans: by default nothing to do.
    virtual void useKeptPlans() {}
    // db::insertRows: whether rows go into `table` many a statement; by default so.
    virtual bool insertsManyRows(const QString&) { return true; }
    // db::lockKeys, db::lockRows: what the open transaction holds (its kind and key), so that a key
    // is sent once. Emptied as a transaction begins.
    QSet<QString> lockedKeys;
    // db::JobLock: the job `job` held (`on`) or let go; by default nothing to hold.
    virtual void holdJob(const QString&, bool) {}
    // db::openAnother: by default none.
    virtual std::unique_ptr<Connection> another() { return nullptr; }
    // db::readDatabaseFile, db::replaceDatabaseWith: by default refused.
    virtual void readDatabaseFile(const std::function<void(const char*, qint64, qint64)>&, const std::function<void()>&)
    {
        throw Error(QStringLiteral("此資料庫無法以複製檔案備份"));
    }
    virtual void replaceDatabaseWith(const QString&, const QString&, const std::function<void(qint64, qint64)>&, const ScratchFile&)
    {
        throw Error(QStringLiteral("此資料庫無法以備份檔還原"));
    }
    // db::execScriptWatched: by default `tick` once before the script.
    virtual void execScriptWatched(const QString& sql, const std::function<void()>& tick)
    {
        if (tick) tick();
        execScript(sql);
    }
    // db::compactDatabase.
    virtual void compactDatabase(const std::function<void()>& tick, const ScratchFile& scratch) = 0;
};

// Base of the engines' cursors: one Row handed out, rewritten in place while nobody holds a copy.
class CursorImpl {
public:
    virtual ~CursorImpl() = default;
    virtual bool next() = 0;
    const Row& row() const { return m_row; }
    const QStringList& columns() const { return *m_cols; }

protected:
    // Cells for the next row, as many as there are columns.
    QVariant* nextCells();
    std::shared_ptr<const QStringList> m_cols = std::make_shared<QStringList>();

private:
    std::shared_ptr<detail::RowStore> m_store;
    Row m_row;
};

} // namespace db

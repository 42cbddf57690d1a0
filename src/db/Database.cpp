/*
 * Holds the engine-neutral half of database access: result rows, value binding, transactions, the
 * shared connection, batch statements and the number rules that SQL and C++ have to agree on.
 * Results live in chunked stores that Row objects point into and keep alive, so a cursor refills
 * its store only when no copy of the last row is held. conn() opens the connection lazily after
 * configure(), taking over the one openAhead() prepared when it is for the same database. The
 * batch builders that return Commands run nothing; they choose between one and many rows a
 * statement by engine and table. Abilities beyond the basic Connection are reached by a cast to
 * CountingConnection, with a fallback or, for maintenance, an error.
 */
#include "db/Database.h"
#include "db/Batch.h"
#include "db/CommitFault.h"
#include "db/Table.h"
#include "db/engines.h"
#include <QRegularExpression>
#include <QThread>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <future>
#include <cmath>
#include <map>
#include <optional>

namespace db {

// The message is kept twice: as UTF-8 text for code that catches std::exception and as the
// original QString for code that shows it.
Error::Error(const QString& message, const QString& sql, Kind kind, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_kind(kind), m_code(code)
{
}

void detail::RowStore::newChunk(size_t rowsHint)
{
    // Chunks double from one row to about 64 KB, so that small results stay small and large
    // ones are not copied as they grow.
    const size_t w = size_t(std::max(width, 1));
    // With 8 columns the cap is 256 rows. Without a hint the chunks hold 1, 2, 4 and so on up to
    // 256 rows; a hint is held to the same cap.
    const size_t cap = std::max<size_t>(2048 / w, 1);
    const size_t last = chunks.empty() ? 0 : chunks.back().capacity() / w;
    const size_t rows = std::clamp<size_t>(rowsHint ? rowsHint : last * 2, 1, cap);
    // Rows point straight at the cells of a chunk, so its full size is reserved here: filling it
    // up to that size then never moves a cell.
    chunks.emplace_back().reserve(rows * w);
}

// Makes a row that owns a store of its own. A null column list becomes an empty one, since
// indexOf() and columns() dereference it without a check.
Row::Row(std::shared_ptr<const QStringList> cols, std::vector<QVariant> vals)
{
    auto store = std::make_shared<detail::RowStore>();
    store->columns = cols ? std::move(cols) : std::make_shared<const QStringList>();
    store->width = int(vals.size());
    store->chunks.push_back(std::move(vals));
    // Taken from the chunk and not from the argument, whose cells have been moved into the store
    // by now.
    m_first = store->chunks.back().data();
    m_store = std::move(store);
}

int Row::indexOf(const QString& column) const
{
    if (!m_store) return -1;
    const QStringList& cols = *m_store->columns;
    // Bounded by the name list and by the width, as a row built by hand may have more names than
    // cells or the reverse. The first of several equal names wins.
    for (int i = 0; i < cols.size() && i < m_store->width; ++i)
        if (cols.at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const QVariant& Row::value(const QString& column) const
{
    const int i = indexOf(column);
    // A name that is not in the result is an error and not a null, so a misspelt column cannot
    // pass for an empty one. A default-made row, which has no store, ends here too.
    if (i < 0) throw Error(QStringLiteral("查無欄位: %1").arg(column));
    return cell(i);
}

const QStringList& Row::columns() const
{
    static const QStringList none;
    return m_store ? *m_store->columns : none;
}

QString numberText(double d)
{
    // Whole numbers below 10^15 are written without an exponent, and a negative zero becomes "0".
    // Other values get 15 significant digits, which hides binary residue: 0.1 + 0.2 reads "0.3".
    if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
    return QString::number(d, 'g', 15);
}

static QString asText(const QVariant& v)
{
    if (v.isNull()) return {};
    // Doubles go through numberText() and not QVariant's own conversion, so a figure reads the
    // same wherever its text is taken from a row.
    if (v.typeId() == QMetaType::Double) return numberText(v.toDouble());
    return v.toString();
}

QString Row::text(const QString& column) const { return asText(value(column)); }
QString Row::text(int i) const { return asText(cell(i)); }
// Numbers go through jetVal(), so a null or a text that does not begin with a number counts as 0
// and does not throw.
double Row::number(const QString& column) const { return jetVal(value(column)); }
double Row::number(int i) const { return jetVal(cell(i)); }
QByteArray Row::blob(const QString& column) const { return value(column).toByteArray(); }

// Lays Row views over a filled store without copying cells. Each Row shares ownership of the
// store, so a single row copied out of the result keeps all of its cells in memory.
Rows::Rows(const std::shared_ptr<const detail::RowStore>& store) : m_cols(store->columns)
{
    const size_t w = size_t(store->width);
    // A result without columns has no rows to lay out, and the division below would be by zero.
    if (w == 0) return;
    size_t n = 0;
    for (const auto& chunk : store->chunks) n += chunk.size() / w;
    m_rows.reserve(n);
    // Chunks differ in size, so each is walked by itself; the bound passes over a last row that is
    // not complete.
    for (const auto& chunk : store->chunks)
        for (size_t i = 0; i + w <= chunk.size(); i += w) m_rows.emplace_back(store, chunk.data() + i);
}

// Gives the cells the next fetched row is written into, in the store that m_row already points at.
// The caller fills the cells after this returns, and row() then shows them.
QVariant* CursorImpl::nextCells()
{
    // Reused unless the caller kept a copy of the last row (ours and m_row's make two).
    if (!m_store || m_store.use_count() > 2) {
        // A third owner means the caller kept a copy of the last row. Writing into that store
        // would change the kept row, so a new one is made, sharing the column list.
        m_store = std::make_shared<detail::RowStore>();
        m_store->columns = m_cols;
        m_store->width = int(m_cols->size());
        m_store->chunks.emplace_back(size_t(m_store->width));
        m_row = Row(m_store, m_store->chunks.back().data());
    }
    return m_store->chunks.back().data();
}

// A plan other than AllRows tells the engine that the first rows matter most; the count is raised
// to at least 1 so that the engine never gets zero or a negative number.
Cursor::Cursor(Connection& c, const QString& sql, const Params& params, Plan plan, int firstRows)
    : m_impl(plan == Plan::AllRows ? c.openCursor(sql, params) : c.openPlannedCursor(sql, params, plan, std::max(firstRows, 1)))
{
}
Cursor::~Cursor() = default;

// The default for an engine that has no separate planning: both the plan and the number of first
// rows are dropped, and the result is the same as that of an ordinary cursor.
std::unique_ptr<CursorImpl> Connection::openPlannedCursor(const QString& sql, const Params& params, Cursor::Plan, int)
{
    return openCursor(sql, params);
}
bool Cursor::next() { return m_impl->next(); }
const Row& Cursor::row() const { return m_impl->row(); }
const QStringList& Cursor::columns() const { return m_impl->columns(); }

RowsBuilder::RowsBuilder(const QStringList& columns) : m_store(std::make_shared<detail::RowStore>())
{
    m_store->columns = std::make_shared<const QStringList>(columns);
    m_store->width = int(columns.size());
}

void RowsBuilder::add(const Row& row)
{
    std::vector<QVariant>& cells = m_store->rowSpace();
    // Each stored row has exactly the store's width: a shorter source is filled up with nulls and
    // a longer one is cut. The Rows constructor relies on this, as it finds rows by stepping that
    // many cells.
    for (int i = 0; i < m_store->width; ++i) cells.push_back(i < row.size() ? row[i] : QVariant());
}

void RowsBuilder::add(const Row& row, std::initializer_list<std::pair<int, QVariant>> replaced)
{
    std::vector<QVariant>& cells = m_store->rowSpace();
    // The chunk may already hold earlier rows, so the start of this one is noted before its cells
    // are pushed; replacements count from here, and a column index outside the width is passed
    // over.
    const size_t first = cells.size();
    for (int i = 0; i < m_store->width; ++i) cells.push_back(i < row.size() ? row[i] : QVariant());
    for (const auto& [i, cell] : replaced)
        if (i >= 0 && i < m_store->width) cells[first + size_t(i)] = cell;
}

void RowsBuilder::add(std::initializer_list<QVariant> cells)
{
    std::vector<QVariant>& row = m_store->rowSpace();
    auto cell = cells.begin();
    for (int i = 0; i < m_store->width; ++i) row.push_back(cell != cells.end() ? *cell++ : QVariant());
}

Rows RowsBuilder::take()
{
    // The rows handed out share this store, so the builder goes on with a fresh one of the same
    // columns. Adding to the old store would extend data that belongs to a result already given
    // away.
    Rows out(m_store);
    auto fresh = std::make_shared<detail::RowStore>();
    fresh->columns = m_store->columns;
    fresh->width = m_store->width;
    m_store = std::move(fresh);
    return out;
}

// Writes the shortest digits that read back as the same value, with a point whatever the locale. A
// kind other than Integer is taken as real, so callers pass Integer or Real only. 32 bytes are
// enough: a 64-bit integer needs at most 20 and a shortest double 24.
void writeNumberText(BoundValue& b)
{
    b.bytes.resize(32);
    char* const at = b.bytes.data();
    char* const end = b.kind == BoundValue::Kind::Integer ? std::to_chars(at, at + 32, b.integer).ptr : std::to_chars(at, at + 32, b.real).ptr;
    b.bytes.truncate(qsizetype(end - at));
}

// Sorts a QVariant into one of the kinds null, integer, real, blob or text. Only the member
// belonging to the kind is written, and a reused `out` keeps old values in the others, so readers
// have to go by `kind`.
void bindValue(const QVariant& v, BoundValue& out)
{
    // Tested before the type, because a typed null, such as a null QString, has to be bound as
    // NULL and not as empty text.
    if (v.isNull()) {
        out.kind = BoundValue::Kind::Null;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        out.kind = BoundValue::Kind::Integer;
        out.integer = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out.kind = BoundValue::Kind::Real;
        out.real = v.toDouble();
        return;
    case QMetaType::QByteArray:
        out.kind = BoundValue::Kind::Blob;
        out.bytes = v.toByteArray();   // shares the caller's bytes
        return;
    default: break;
    }
    out.kind = BoundValue::Kind::Text;
    const QString converted = v.typeId() == QMetaType::QString ? QString() : v.toString();
    // A QString is read in place inside the variant; other types, such as dates, are first
    // converted to text. `converted` lives to the end of the function, so the reference stays
    // valid.
    const QString& s = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : converted;
    static thread_local QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace() is an upper bound, so the buffer is cut to the bytes really written.
    // Resizing also parts it from a blob's bytes that an earlier call may have shared.
    out.bytes.resize(utf8.requiredSpace(s.size()));
    char* end = utf8.appendToBuffer(out.bytes.data(), s);
    out.bytes.truncate(end - out.bytes.constData());
}

quint64 statementsIn(const QString& sql)
{
    quint64 n = 0;
    // Blank pieces do not count: "a; b; " gives 2, not 3.
    for (QStringView piece : QStringView(sql).split(QLatin1Char(';')))
        if (!piece.trimmed().isEmpty()) ++n;
    return n;
}

bool isCacheable(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('('))) ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    for (const char* k : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES", "REPLACE"})
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Connection::execAll(const std::vector<Command>& commands)
{
    // The default runs the commands one after another. The first that throws ends the loop with
    // the earlier ones done, so a caller who needs all or nothing opens a Transaction around the
    // call.
    for (const Command& c : commands) exec(c.sql, c.params);
}

std::vector<Rows> Connection::queryAll(const std::vector<Command>& queries)
{
    std::vector<Rows> out;
    out.reserve(queries.size());
    // Results stand in the order of the queries; neighbourKeyFromTheEnd() relies on that when it
    // reads them by position.
    for (const Command& q : queries) out.push_back(query(q.sql, q.params));
    return out;
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    Rows r = query(sql, params);
    // No row gives an invalid QVariant, which isNull() reports just as it does a stored NULL, so
    // the two cannot be told apart by that test.
    if (r.empty() || r[0].size() == 0) return {};
    return r[0][0];
}

namespace {
// How much of the database a lock of `w` covers.
int breadth(Writes w) { return w == Writes::Any ? 2 : w == Writes::Declared ? 1 : 0; }
} // namespace

// The outermost Transaction begins and owns the database transaction; one opened inside it joins.
// If the inner one needs a broader lock than the one held, the lock is widened: Declared outside
// and Any inside widens, the reverse leaves it alone.
Transaction::Transaction(Connection& c, Writes writes) : m_c(c)
{
    if (!c.inTransaction()) {
        c.begin(writes);
        m_owner = true;
    } else if (breadth(c.writesHeld()) < breadth(writes)) {
        c.widen(writes);
    }
}

Transaction::~Transaction()
{
    // Reached with the work unfinished, usually while an exception passes. A failing rollback is
    // swallowed, as throwing from a destructor at that moment would end the program. A joined
    // transaction does nothing here and leaves the decision to the owner.
    if (m_owner && !m_done) {
        try {
            m_c.rollback();
        } catch (...) {
        }
    }
}

namespace {
std::function<void()> g_commitFault;
} // namespace

void setCommitFault(std::function<void()> fault) { g_commitFault = std::move(fault); }

void Transaction::commit()
{
    if (m_owner && !m_done) {
        // Both this hook and the commit may throw. m_done is then still false, so the destructor
        // rolls back.
        if (g_commitFault) g_commitFault();
        m_c.commit();
    }
    // For a joined transaction this is the whole effect: its changes become permanent only with
    // the owner's commit.
    m_done = true;
}

void Transaction::rollback()
{
    // Called on a joined transaction this undoes nothing by itself; the statements stand or fall
    // with the owner.
    if (m_owner && !m_done) m_c.rollback();
    m_done = true;
}

namespace {
std::function<QDateTime()> g_localClock;
ConnectionInfo g_info;
bool g_configured = false;
std::unique_ptr<Connection> g_conn;
// openAhead()'s connection as it opens, for the info it was asked for.
std::future<std::unique_ptr<Connection>> g_ahead;
ConnectionInfo g_aheadInfo;

// Compares the fields that decide which database is reached and how. A field added to
// ConnectionInfo belongs here too, or conn() could take over a connection opened with other
// settings.
bool sameDatabase(const ConnectionInfo& a, const ConnectionInfo& b)
{
    return a.engine == b.engine && a.path == b.path && a.password == b.password && a.host == b.host && a.database == b.database &&
           a.user == b.user && a.port == b.port && a.sslMode == b.sslMode && a.sslRootCert == b.sslRootCert;
}
} // namespace

void configure(const ConnectionInfo& info)
{
    // Drops the cached connection, so references got from conn() end here. The next conn() opens
    // with the new info.
    g_conn.reset();
    g_info = info;
    g_configured = true;
}

// Opens a connection on another thread while the caller does other work. It is handed to the
// calling thread once open, so this has to be called on the thread that will use conn(). A failure
// stays in the future until conn() collects it.
void openAhead(const ConnectionInfo& info)
{
    // An earlier opening is waited for before its info and its future are replaced; its connection
    // is then dropped.
    if (g_ahead.valid()) g_ahead.wait();
    g_aheadInfo = info;
    QThread* user = QThread::currentThread();
    g_ahead = std::async(std::launch::async, [info, user] {
        std::unique_ptr<Connection> c = open(info);
        c->handTo(user);
        return c;
    });
}

const ConnectionInfo& configured() { return g_info; }
bool isConfigured() { return g_configured; }

Connection& conn()
{
    if (!g_configured) throw Error(QStringLiteral("資料庫尚未設定"));
    if (!g_conn && g_ahead.valid()) {
        try {
            // get() waits for the opening to finish and leaves the future invalid, so the prepared
            // connection is tried once. If configure() has named another database since, it is
            // closed when this block ends.
            std::unique_ptr<Connection> ahead = g_ahead.get();
            if (sameDatabase(g_aheadInfo, g_info)) g_conn = std::move(ahead);
        } catch (const std::exception&) {
            // opened again below, its error thrown from here
        }
    }
    if (!g_conn) g_conn = open(g_info);
    return *g_conn;
}

void closeCached() { g_conn.reset(); }

// Gives null for a connection that is not a CountingConnection; canOpenAnother() answers the same
// question beforehand.
std::unique_ptr<Connection> openAnother(Connection& c)
{
    auto* counting = dynamic_cast<CountingConnection*>(&c);
    return counting ? counting->another() : nullptr;
}

bool canOpenAnother(Connection& c) { return dynamic_cast<CountingConnection*>(&c) != nullptr; }

namespace {
int g_lockWait = 60000;
} // namespace

int writeLockWait() { return g_lockWait; }
void setWriteLockWait(int milliseconds) { g_lockWait = milliseconds; }

void setLocalClock(std::function<QDateTime()> clock) { g_localClock = std::move(clock); }
QDateTime localNow() { return g_localClock ? g_localClock() : QDateTime::currentDateTime(); }

// Makes ORDER BY keys place nulls as SQLite does, which counts a null as smaller than any value:
// first when ascending, last when descending. With no engine configured yet, it writes a form that
// both engines understand.
QString nullsAsEmbedded(const QStringList& keys)
{
    if (isConfigured()) return nullsAsEmbedded(keys, configured().engine);
    QStringList out;
    for (const QString& key : keys) {
        const bool descending = key.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        const QString column = descending ? key.chopped(5).trimmed() : key;
        // "日期" becomes "CASE WHEN 日期 IS NULL THEN 0 ELSE 1 END, 日期", nulls first; "日期 DESC" gets 1
        // and 0 instead, nulls last. The added term sorts ascending in both cases.
        out << QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END, %3")
                   .arg(column, descending ? QStringLiteral("1 ELSE 0") : QStringLiteral("0 ELSE 1"), key);
    }
    return out.join(QStringLiteral(", "));
}

QString nullsAsEmbedded(const QStringList& keys, Engine engine)
{
    // SQLite already sorts this way, so its keys stay plain and an index can still serve the
    // order. Postgres counts nulls as largest and needs the place spelled out.
    if (engine == Engine::SQLite) return keys.join(QStringLiteral(", "));
    QStringList out;
    for (const QString& key : keys)
        out << key + (key.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    return out.join(QStringLiteral(", "));
}

QString firstLinesOfFirstDocuments(const QString& columns, const QString& documents, const QString& where, const QString& documentOrder,
                                   const QString& lines, const QString& order)
{
    // The limit is set twice: on the documents, so that few of them are joined to their lines, and
    // on the joined lines. As long as each document has at least one line, that many documents are
    // enough to fill the rows.
    const QString limit = QStringLiteral(" LIMIT %1").arg(Cursor::kFirstRows);
    // The pieces are joined as they stand: `columns` has to end with a blank, and `where`, `lines`
    // and `order` have to begin with one when they are not empty.
    return columns + QStringLiteral("FROM (") + documents + where + QStringLiteral(" ORDER BY ") + documentOrder + limit + QStringLiteral(") h") +
           lines + order + limit;
}

// Picks the row with the latest date, and the highest number among equal dates; a row without a
// date is taken only when no row has one.
QString newestByDateSql(const QString& columns, const QString& table, const QString& date, const QString& number)
{
    // Dated and undated rows are read apart, since the engines place nulls differently when
    // sorting. 無日期 is 0 for the dated row and 1 for the other, so the last ORDER BY prefers the
    // dated one. Each limited read sits in its own subquery because SQLite allows no ORDER BY or
    // LIMIT directly on an arm of a UNION.
    return QStringLiteral("SELECT %1 FROM (SELECT 0 AS 無日期, %1 FROM (SELECT %1 FROM %2 WHERE %3 IS NOT NULL "
                          "ORDER BY %3 DESC, %4 DESC LIMIT 1) a UNION ALL SELECT 1, %1 FROM (SELECT %1 FROM %2 "
                          "WHERE %3 IS NULL ORDER BY %4 DESC LIMIT 1) b) n ORDER BY 無日期 LIMIT 1")
        .arg(columns, table, date, number);
}

namespace {

// A step's first read, and what the step makes of its rows (with the further reads it may need).
struct StepRead {
    // Kept apart from `finish` so that a caller can send this read together with another one, as
    // neighbourKeyFromTheEnd() does.
    Command first;
    std::function<std::optional<QString>(const Rows&)> finish;
};

std::optional<QString> firstKey(const Rows& r)
{
    // A null key counts as no key. On the server a null also says that the current row was found
    // but has no neighbour.
    if (r.empty() || r[0].isNull(0)) return std::nullopt;
    return r[0].text(0).trimmed();
}

// Steps in plain key order, without conditions. The result may hold a reference to the connection,
// which therefore has to outlive it.
StepRead plainStep(Connection& c, const QString& table, const QString& keyColumn, const QString& current, KeyStep step)
{
    // The statements of the last table stepped through, kept so that each step reuses them.
    struct Texts {
        QString table, key, sql[4];
    };
    static thread_local Texts last;
    // Both names have to match before the stored texts are reused; each thread has its own set, so
    // no lock is needed.
    if (last.table != table || last.key != keyColumn || last.sql[0].isEmpty()) {
        last.table = table;
        last.key = keyColumn;
        const QString head = QStringLiteral("SELECT ") + keyColumn + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + keyColumn;
        const QString order = QStringLiteral(" ORDER BY ") + keyColumn;
        last.sql[int(KeyStep::First)] = head + QStringLiteral(" IS NOT NULL") + order + QStringLiteral(" ASC LIMIT 1");
        last.sql[int(KeyStep::Previous)] = head + QStringLiteral(" < ?") + order + QStringLiteral(" DESC LIMIT 1");
        last.sql[int(KeyStep::Next)] = head + QStringLiteral(" > ?") + order + QStringLiteral(" ASC LIMIT 1");
        last.sql[int(KeyStep::Last)] = head + QStringLiteral(" IS NOT NULL") + order + QStringLiteral(" DESC LIMIT 1");
    }
    const QString sql = last.sql[int(step)];
    if (step == KeyStep::First || step == KeyStep::Last) return {{sql, {}}, firstKey};
    // Stepping Next from "A1" may first find "A1 ", which trims to the current key; the read is
    // then repeated from "A1 " itself. Each round moves strictly past the stored key, so the loop
    // ends.
    return {{sql, {current}}, [&c, sql, current](const Rows& first) -> std::optional<QString> {
                // Stored keys that differ from the current one only by surrounding blanks are passed over.
                Rows r = first;
                for (;;) {
                    if (r.empty()) return std::nullopt;
                    const QString stored = r[0].text(0), trimmed = stored.trimmed();
                    if (stored != current && trimmed != current) return trimmed;
                    r = c.query(sql, {stored});
                }
            }};
}

// Steps through the rows that meet the range's condition, in the range's order. The neighbour is
// found by comparing all order columns of the current row, not just its key.
StepRead rangeStep(Connection& c, const QString& table, const QString& keyColumn, const QString& current, KeyStep step,
                   const KeyRange& range)
{
    QStringList order = range.order.isEmpty() ? QStringList{keyColumn} : range.order;
    // The key closes the order as a tie-breaker. Without it, rows with equal order values would
    // have no fixed sequence and a step could skip some of them.
    if (order.last().compare(keyColumn, Qt::CaseInsensitive) != 0) order << keyColumn;
    // Each order column with nulls read as empty text (or 0 for a number column); `outer` the same
    // of the current row where a read names it `a`.
    const Table* described = findTable(table);
    QStringList exprs, outer;
    for (const QString& col : order) {
        const Column* d = described ? described->column(col) : nullptr;
        const QString empty = d && d->isNumber() ? QStringLiteral("0") : QStringLiteral("''");
        exprs << QStringLiteral("COALESCE(%1, %2)").arg(col, empty);
        outer << QStringLiteral("COALESCE(a.%1, %2)").arg(col, empty);
    }
    // First is the top of the ascending order and Last the top of the descending one, so all four
    // steps are a LIMIT 1 in one of two directions.
    const bool forward = step == KeyStep::First || step == KeyStep::Next;
    QStringList orderBy;
    for (const QString& e : exprs) orderBy << e + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    const auto headNaming = [&](const QString& alias) {
        // The range's condition is appended as it is and so has to begin with " AND" when not
        // empty.
        return QStringLiteral("SELECT %1 FROM %2%3 WHERE %1 IS NOT NULL%4").arg(keyColumn, table, alias, range.condition);
    };
    const QString head = headNaming({});
    const QString tail = QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1");
    if (step == KeyStep::First || step == KeyStep::Last) return {{head + tail, range.params}, firstKey};

    const QString cmp = forward ? QStringLiteral(" > ") : QStringLiteral(" < ");
    // The rows after (before) the current one, whose order values `at` gives (a mark each, or the
    // columns of the current row), and which value each of its places takes in turn:
    // (a, b, key) after (x, y, k): a > x OR (a = x AND (b > y OR (b = y AND key > k))). The first
    // column is bounded on its own as well, so that an index on the order seeks to the current row
    // rather than reading from one end.
    const auto beyond = [&](const QStringList& at, std::vector<int>& uses) {
        QString tuple;
        std::vector<int> tupleUses;
        // Built from the last column outwards. For (date, key) the inner part is "key > ?" and the
        // result "date > ? OR (date = ? AND (key > ?))", whose marks take values 0, 0, 1. With the
        // bound "date >= ?" in front, `uses` becomes 0, 0, 0, 1.
        for (int i = int(exprs.size()) - 1; i >= 0; --i) {
            const QString strict = exprs[i] + cmp + at[i];
            if (tuple.isEmpty()) {
                tuple = strict;
                tupleUses = {i};
            } else {
                tuple = QStringLiteral("%1 OR (%2 = %3 AND (%4))").arg(strict, exprs[i], at[i], tuple);
                tupleUses.insert(tupleUses.begin(), {i, i});
            }
        }
        uses = {0};
        uses.insert(uses.end(), tupleUses.begin(), tupleUses.end());
        return QStringLiteral(" AND ") + exprs[0] + (forward ? QStringLiteral(" >= ") : QStringLiteral(" <= ")) + at[0] +
               QStringLiteral(" AND (") + tuple + QLatin1Char(')');
    };
    // A current key outside the range (or no longer stored) steps by its key alone.
    Params byKeyParams = range.params;
    // Parameters follow the marks in the text: the range's condition stands in `head`, before the
    // comparison with the key.
    byKeyParams.push_back(current);
    const Command byKey{head + QStringLiteral(" AND ") + keyColumn + cmp + QStringLiteral("?") + tail, byKeyParams};
    const auto stepByKey = [&c, byKey] { return firstKey(c.query(byKey.sql, byKey.params)); };
    // In the read of the current row the key comes first and the range's condition after it, the
    // reverse of the step by key.
    Params atParams{current};
    atParams.insert(atParams.end(), range.params.begin(), range.params.end());

    if (c.engine() == Engine::Postgres) {
        // On the server the step goes with the read of the current row (one round trip): the step's
        // read names the current row `a`, its own rows' columns stand unqualified.
        std::vector<int> uses;
        const QString where = beyond(outer, uses);
        // The inner SELECT stands first in the text and holds the range's condition once, so the
        // range's parameters come once for it and then again, after the current key, for the outer
        // read.
        Params params = range.params;
        params.insert(params.end(), atParams.begin(), atParams.end());
        // No row at all means that the current key is outside the range, and the step goes by key.
        // One row holding a null means that the key is there but nothing lies beyond it.
        return {{QStringLiteral("SELECT (%1%2%3) FROM %4 a WHERE a.%5 = ?%6")
                     .arg(headNaming(QStringLiteral(" x")), where, tail, table, keyColumn, range.condition),
                 params},
                [stepByKey](const Rows& at) { return at.empty() ? stepByKey() : firstKey(at); }};
    }
    std::vector<int> uses;
    const QString where = beyond(QStringList(exprs.size(), QStringLiteral("?")), uses);
    const QString sql = head + where + tail;
    // The embedded engine reads the order values of the current row first and steps with a second
    // query.
    return {{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(exprs.join(QStringLiteral(", ")), table, keyColumn, range.condition),
             atParams},
            [&c, sql, uses, range, stepByKey](const Rows& at) -> std::optional<QString> {
                if (at.empty()) return stepByKey();
                Params params = range.params;
                // Each value is bound as often as its column is named in the comparison, in the
                // order that `uses` recorded.
                for (int i : uses) params.push_back(at[0][i]);
                return firstKey(c.query(sql, params));
            }};
}

StepRead stepRead(Connection& c, const QString& table, const QString& keyColumn, const QString& current, KeyStep step,
                  const KeyRange& range)
{
    // An unrestricted range ordered by the key alone takes the plain path, which compares the bare
    // key column without COALESCE and so can use its index.
    if (range.condition.isEmpty() && (range.order.isEmpty() || range.order == QStringList{keyColumn}))
        return plainStep(c, table, keyColumn, current, step);
    return rangeStep(c, table, keyColumn, current, step, range);
}

} // namespace

std::optional<QString> neighbourKey(Connection& c, const QString& table, const QString& keyColumn,
                                    const QString& current, KeyStep step)
{
    const StepRead s = plainStep(c, table, keyColumn, current, step);
    return s.finish(c.query(s.first.sql, s.first.params));
}

std::optional<QString> neighbourKey(Connection& c, const QString& table, const QString& keyColumn,
                                    const QString& current, KeyStep step, const KeyRange& range)
{
    const StepRead s = stepRead(c, table, keyColumn, current, step, range);
    return s.finish(c.query(s.first.sql, s.first.params));
}

// Steps from a key that may not be stored yet, such as that of a new record, which is treated as
// standing after the last one: Previous then gives the last key and Next gives none.
std::optional<QString> neighbourKeyFromTheEnd(Connection& c, const QString& table, const QString& keyColumn,
                                              const QString& current, KeyStep step, const KeyRange& range, bool* stored)
{
    if (stored) *stored = false;
    // First and Last do not depend on the current key. With an empty key there is nothing to look
    // up, and `stored` stays false.
    if ((step != KeyStep::Previous && step != KeyStep::Next) || current.isEmpty())
        return neighbourKey(c, table, keyColumn, current, step, range);
    const StepRead s = stepRead(c, table, keyColumn, current, step, range);
    // The check for the key and the first read of the step go out together; if the key turns out
    // not to be stored, the second result is simply not used.
    const std::vector<Rows> got =
        c.queryAll({{QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyColumn), {current}}, s.first});
    if (got[0].empty()) {
        if (step == KeyStep::Next) return std::nullopt;
        return neighbourKey(c, table, keyColumn, current, KeyStep::Last, range);
    }
    if (stored) *stored = true;
    return s.finish(got[1]);
}

namespace {

// The sizes of the groups `rows` rows go in: powers of two, largest first, each at most `most`.
std::vector<size_t> rowGroups(size_t rows, size_t most)
{
    // With 45 rows and at most 32 a group this gives 32, 8, 4 and 1. Sizes limited to powers of
    // two mean that few different statement texts arise, and prepared ones can be reused. No rows
    // give no groups.
    size_t top = 1;
    while (top * 2 <= most) top *= 2;
    std::vector<size_t> out;
    for (size_t size = top; rows > 0; size = std::max<size_t>(1, size / 2))
        while (rows >= size) {
            out.push_back(size);
            rows -= size;
        }
    return out;
}

// Rows a statement takes at most: 32, and the embedded engine's 999 bound values.
size_t rowsPerStatement(qsizetype width) { return std::clamp<size_t>(size_t(999 / std::max<qsizetype>(1, width)), 1, 32); }

// Only described columns reach a statement.
void requireColumn(const Table& t, const QString& column)
{
    // The session column of a per-session table is accepted although it is not among the described
    // columns. Anything else unknown is a programming error, hence logic_error and not a database
    // Error.
    if (!t.column(column) && !(t.perSession && column == QString::fromUtf8(kSessionColumn))) throw std::logic_error("no column " + column.toStdString() + " in " + std::string(t.name));
}

QString joined(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names) out << sqlName(n);
    return out.join(QStringLiteral(", "));
}

} // namespace

// Builds INSERT commands and leaves running them to the caller. Columns are checked only for
// tables that findTable() knows. Rows keep their order across the commands.
std::vector<Command> insertRows(Connection& connection, const QString& table, const QStringList& columns, const std::vector<Params>& rows)
{
    if (const Table* t = findTable(table))
        for (const QString& c : columns) requireColumn(*t, c);
    const QString row = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    std::vector<Command> out;
    auto* counting = dynamic_cast<CountingConnection*>(&connection);
    // A CountingConnection decides for each table whether many rows may share a statement; for
    // other connections only the server gets them.
    const bool many = counting ? counting->insertsManyRows(table) : connection.engine() == Engine::Postgres;
    // With 6 columns 999 / 6 = 166, so the limit of 32 rows applies; with 40 columns it is 24, and
    // rowGroups() then uses groups of at most 16.
    const size_t most = many ? rowsPerStatement(columns.size()) : 1;
    size_t at = 0;
    for (const size_t n : rowGroups(rows.size(), most)) {
        Command c{QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(sqlName(table), joined(columns), QStringList(qsizetype(n), row).join(QStringLiteral(", "))), {}};
        c.params.reserve(n * size_t(columns.size()));
        // `at` runs on through all groups, while `i` counts the rows of this statement; the
        // parameters lie row after row, as the marks do.
        for (size_t i = 0; i < n; ++i, ++at) {
            // A short or long row would shift the values of all rows behind it, so it is refused
            // before any command is returned.
            if (rows[at].size() != size_t(columns.size())) throw std::logic_error("insertRows: a row of another width");
            c.params.insert(c.params.end(), rows[at].begin(), rows[at].end());
        }
        out.push_back(std::move(c));
    }
    return out;
}

// One statement per row, with a row's values in the order of `sets` and then `keys`. All rows
// share one statement text, so it need be prepared only once.
std::vector<Command> updateRows(const QString& table, const QStringList& sets, const QStringList& keys, const std::vector<Params>& rows,
                                Setting how)
{
    const Table* t = findTable(table);
    QStringList assign, where;
    for (const QString& c : sets) {
        if (t) requireColumn(*t, c);
        // Added puts the value on top of the stored one and counts a null there as 0: a stored 5
        // and a value of 3 give 8.
        const QString v = how == Setting::Added ? QStringLiteral("COALESCE(%1, 0) + ?").arg(sqlName(c)) : QStringLiteral("?");
        assign << sqlName(c) + QStringLiteral(" = ") + v;
    }
    for (const QString& c : keys) {
        if (t) requireColumn(*t, c);
        where << sqlName(c) + QStringLiteral(" = ?");
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(sqlName(table), assign.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    std::vector<Command> out;
    for (const Params& r : rows) {
        if (r.size() != size_t(sets.size() + keys.size())) throw std::logic_error("updateRows: a row of another width");
        out.push_back({sql, r});
    }
    return out;
}

namespace {

// A value bound into a server's VALUES list as its column is typed, a null too.
QString castAs(const Column& c)
{
    // Parameters in a VALUES list are not tied to a target column, so the server would not give
    // them its type by itself. Date columns are cast as text, like Text.
    switch (c.kind) {
    case Kind::Integer:
    case Kind::AutoId: return QStringLiteral("CAST(? AS BIGINT)");
    case Kind::Real:
    case Kind::Money: return QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    case Kind::Blob: return QStringLiteral("CAST(? AS BYTEA)");
    case Kind::Text:
    case Kind::Date: break;
    }
    return QStringLiteral("CAST(? AS TEXT)");
}

// Each row a value for each of `sets`, then of `keys`; no key set as well.
void requireRowsOf(const std::vector<Params>& rows, const QStringList& sets, const QStringList& keys, const char* caller)
{
    // Widths are checked here so that later code may index a row's values without a test.
    for (const Params& r : rows)
        if (r.size() != size_t(sets.size() + keys.size())) throw std::logic_error(std::string(caller) + ": a row of another width");
    // The joined forms list both sets and keys as columns of `v`; a name in both would stand there
    // twice and make references to it ambiguous.
    for (const QString& k : keys)
        if (sets.contains(k)) throw std::logic_error(std::string(caller) + ": a key set as well");
}

// Of rows with the same keys (the values from `keysFrom` on), the last one, in the order of those last rows.
std::vector<size_t> lastRowOfEachKey(const std::vector<Params>& rows, size_t keysFrom)
{
    // When several source rows match one target row, the server applies just one of them, with no
    // promise which. Keeping the last gives what separate updates in order would leave.
    std::map<std::vector<QString>, size_t> lastOf;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<QString> key;
        // The prefix tells a null from an empty text: a null is "" and an empty text is "v". Keys
        // compare by text, so the number 1 and the text "1" count as the same key.
        for (size_t k = keysFrom; k < rows[i].size(); ++k) key.push_back(rows[i][k].isNull() ? QString() : QStringLiteral("v") + rows[i][k].toString());
        lastOf[key] = i;
    }
    std::vector<size_t> kept;
    for (const auto& [key, i] : lastOf) kept.push_back(i);
    // The map sorts by key, so the positions are put back into row order. Rows with keys A, B, A
    // give positions 1 and 2.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// A text as an element of a server's array literal: quoted, so that an empty text, a text "NULL"
// and braces, commas and spaces are read as they are.
void appendArrayText(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    for (const QChar ch : text) {
        // Inside the quotes only the quote and the backslash have a meaning of their own, so only
        // these two are escaped.
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += ch;
    }
    out += QLatin1Char('"');
}

// The server's array literal of the values of column `k` of the rows `kept`, each element the text
// its bound value is sent as, so that the array's element type reads it as the column's CAST of
// the bound value does. Nothing when one value would be read otherwise there: a fraction for a
// whole-number column (the cast rounds it), a number for a text column, bytes.
std::optional<QString> arrayLiteral(const std::vector<Params>& rows, const std::vector<size_t>& kept, size_t k, const Column& col)
{
    // An empty answer makes updateRowsAtOnce() fall back to a VALUES list with a CAST per value.
    const bool whole = col.kind == Kind::Integer || col.kind == Kind::AutoId;
    const bool number = whole || col.kind == Kind::Real || col.kind == Kind::Money;
    if (col.kind == Kind::Blob) return std::nullopt;
    QString out = QStringLiteral("{");
    BoundValue b;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out += QLatin1Char(',');
        bindValue(rows[kept[i]][k], b);
        switch (b.kind) {
        // Written without quotes, which makes it a real null; a text "NULL" goes through
        // appendArrayText() and stays a text.
        case BoundValue::Kind::Null: out += QStringLiteral("NULL"); continue;
        case BoundValue::Kind::Integer:
        case BoundValue::Kind::Real:
            if (!number || (whole && b.kind == BoundValue::Kind::Real)) return std::nullopt;
            writeNumberText(b);
            out += QLatin1String(b.bytes);
            continue;
        case BoundValue::Kind::Blob: return std::nullopt;
        case BoundValue::Kind::Text: break;
        }
        appendArrayText(out, QString::fromUtf8(b.bytes));
    }
    return out + QLatin1Char('}');
}

} // namespace

// Two texts, a and b c, give {"a","b c"}; an empty list gives {}, an array without elements.
QString textArray(const QStringList& texts)
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) out += QLatin1Char(',');
        appendArrayText(out, texts[i]);
    }
    return out + QLatin1Char('}');
}

namespace {

// The rows on the embedded engine, which has no UPDATE ... FROM: as many a statement as its bound
// values take (in groups of powers of two, so that few statement texts are kept prepared), each
// row's values looked up among the statement's by its keys. The rows must have distinct keys.
std::vector<Command> updateRowsByValues(const QString& table, const QStringList& sets, const QStringList& keys,
                                        const std::vector<Params>& rows, const std::vector<size_t>& kept)
{
    // For sets A, B and key K the statement reads: WITH v (v0, v1, v2) AS (VALUES ...) UPDATE t
    // SET (A, B) = (SELECT v0, v1 FROM v WHERE v.v2 = t.K) WHERE K IN (SELECT v2 FROM v). The
    // neutral names v0, v1 and so on keep the list's columns apart from the table's own.
    const QString name = sqlName(table);
    QStringList given, setTo, picked, match, keyColumns, keyed;
    for (qsizetype k = 0; k < sets.size() + keys.size(); ++k) given << QStringLiteral("v%1").arg(k);
    for (qsizetype k = 0; k < sets.size(); ++k) {
        setTo << sqlName(sets[k]);
        picked << given[k];
    }
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const QString v = given[sets.size() + k];
        keyColumns << sqlName(keys[k]);
        match << QStringLiteral("v.%1 = %2.%3").arg(v, name, keyColumns.back());
        keyed << v;
    }
    // A single name stands bare and several are bracketed as a row value, both in SET and before
    // IN.
    auto listed = [](const QStringList& names) {
        return names.size() == 1 ? names.front() : QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    const QString row = QLatin1Char('(') + QStringList(given.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    std::vector<Command> out;
    size_t at = 0;
    // Bound values are the only limit here: with 3 values a row 333 rows would fit, so the largest
    // group is 256. The closing IN keeps rows that are not in the list untouched; without it their
    // columns would be set to null.
    for (const size_t n : rowGroups(kept.size(), std::max<size_t>(1, size_t(999 / given.size())))) {
        Command c{QStringLiteral("WITH v (%1) AS (VALUES %2) UPDATE %3 SET %4 = (SELECT %5 FROM v WHERE %6) WHERE %7 IN (SELECT %8 FROM v)")
                      .arg(given.join(QStringLiteral(", ")), QStringList(qsizetype(n), row).join(QStringLiteral(", ")), name, listed(setTo),
                           picked.join(QStringLiteral(", ")), match.join(QStringLiteral(" AND ")), listed(keyColumns), keyed.join(QStringLiteral(", "))),
                  {}};
        // `kept` picks the rows, so earlier ones with a repeated key are left out and each lookup
        // finds one row.
        for (size_t i = 0; i < n; ++i, ++at) c.params.insert(c.params.end(), rows[kept[at]].begin(), rows[kept[at]].end());
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

// Builds as few statements as the engine and table allow. Both joined forms keep the last of rows
// with equal keys, as separate updates would end up.
std::vector<Command> updateRowsAtOnce(Connection& connection, const QString& table, const QStringList& sets, const QStringList& keys,
                                      const std::vector<Params>& rows)
{
    const Engine engine = connection.engine();
    if (!findTable(table)) return updateRows(table, sets, keys, rows);   // a table not described: a row a statement
    // A single row gains nothing from being joined.
    if (rows.size() <= 1) return updateRows(engine, table, sets, keys, rows);
    if (engine != Engine::Postgres) {
        // A table with triggers runs them in a frame made afresh for each statement, which for
        // large triggers costs several times the row's write: there many rows a statement.
        auto* counting = dynamic_cast<CountingConnection*>(&connection);
        if (!counting || !counting->insertsManyRows(table)) return updateRows(engine, table, sets, keys, rows);
        const Table& t = db::table(table);
        for (const QString& c : sets + keys) requireColumn(t, c);
        requireRowsOf(rows, sets, keys, "updateRowsAtOnce");
        return updateRowsByValues(table, sets, keys, rows, lastRowOfEachKey(rows, size_t(sets.size())));
    }
    const Table& t = db::table(table);
    requireRowsOf(rows, sets, keys, "updateRowsAtOnce");
    // On the server each column travels as one array parameter, so the statement text is the same
    // for any number of rows and a whole batch is one command.
    const std::vector<size_t> kept = lastRowOfEachKey(rows, size_t(sets.size()));
    QStringList arrays, assign, match;
    Params params;
    const QStringList columns = sets + keys;
    for (qsizetype k = 0; k < columns.size(); ++k) {
        const Column* col = t.column(columns[k]);
        if (!col) throw std::logic_error("no column " + columns[k].toStdString() + " in " + std::string(t.name));
        std::optional<QString> values = arrayLiteral(rows, kept, size_t(k), *col);
        // One value that an array would read differently sends the whole batch through the VALUES
        // form, whose casts handle it.
        if (!values) return updateRows(engine, table, sets, keys, rows);
        params.emplace_back(std::move(*values));
        // Turns "CAST(? AS BIGINT)" into "CAST(? AS BIGINT[])" by cutting the closing bracket, so
        // array and single values get their types from one place.
        arrays << castAs(*col).chopped(1) + QStringLiteral("[])");
    }
    for (const QString& c : sets) assign << QStringLiteral("%1 = v.%1").arg(sqlName(c));
    for (const QString& c : keys) match << QStringLiteral("%1.%2 = v.%2").arg(sqlName(table), sqlName(c));
    return {{QStringLiteral("UPDATE %1 SET %2 FROM unnest(%3) AS v (%4) WHERE %5")
                 .arg(sqlName(table), assign.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")), joined(columns),
                      match.join(QStringLiteral(" AND "))),
             std::move(params)}};
}

// Adds an optional condition to the updates. `where` goes in brackets, so an OR inside it cannot
// undo the match on the keys. On the server the columns in `sets` and `keys` exist in the table
// and in `v`, so `where` has to name them with the table's name.
std::vector<Command> updateRows(Engine engine, const QString& table, const QStringList& sets, const QStringList& keys,
                                const std::vector<Params>& rows, const QString& where, const Params& whereParams)
{
    const Table& t = db::table(table);
    requireRowsOf(rows, sets, keys, "updateRows");
    const size_t width = size_t(sets.size() + keys.size());
    if (engine == Engine::SQLite) {
        // Here rows with equal keys are all run in order, which leaves the last one's values, the
        // same outcome as on the server.
        std::vector<Command> out = updateRows(table, sets, keys, rows);
        if (!where.isEmpty())
            for (Command& c : out) {
                c.sql += QStringLiteral(" AND (%1)").arg(where);
                // The condition stands at the end of each statement, so its parameters follow the
                // row's own.
                c.params.insert(c.params.end(), whereParams.begin(), whereParams.end());
            }
        return out;
    }
    const std::vector<size_t> kept = lastRowOfEachKey(rows, size_t(sets.size()));
    QStringList values, assign, match;
    for (const QString& c : sets + keys) {
        const Column* col = t.column(c);
        if (!col) throw std::logic_error("no column " + c.toStdString() + " in " + std::string(t.name));
        values << castAs(*col);
    }
    for (const QString& c : sets) assign << QStringLiteral("%1 = v.%1").arg(sqlName(c));
    for (const QString& c : keys) match << QStringLiteral("%1.%2 = v.%2").arg(sqlName(table), sqlName(c));
    if (!where.isEmpty()) match << QStringLiteral("(%1)").arg(where);
    const QString row = QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    std::vector<Command> out;
    size_t at = 0;
    // Each command repeats the condition and its parameters, because it runs independently of the
    // others.
    for (const size_t n : rowGroups(kept.size(), rowsPerStatement(qsizetype(width)))) {
        Command c{QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v (%4) WHERE %5")
                      .arg(sqlName(table), assign.join(QStringLiteral(", ")), QStringList(qsizetype(n), row).join(QStringLiteral(", ")),
                           joined(sets + keys), match.join(QStringLiteral(" AND "))),
                  {}};
        for (size_t i = 0; i < n; ++i, ++at) c.params.insert(c.params.end(), rows[kept[at]].begin(), rows[kept[at]].end());
        c.params.insert(c.params.end(), whereParams.begin(), whereParams.end());
        out.push_back(std::move(c));
    }
    return out;
}

// Replaces %1 in the statement with a list of marks. `before` holds the parameters of marks ahead
// of the list and `after` those behind it.
std::vector<Command> commandsIn(const QString& sql, const QStringList& keys, const Params& before, const Params& after)
{
    std::vector<Command> out;
    // 900 keys give three commands, of 400, 400 and 100 keys. No keys give no command, so an empty
    // IN () is never written.
    for (qsizetype from = 0; from < keys.size(); from += 400) {
        const QStringList some = keys.mid(from, 400);
        Command c{sql.arg(QStringList(some.size(), QStringLiteral("?")).join(QStringLiteral(", "))), before};
        c.params.insert(c.params.end(), some.begin(), some.end());
        c.params.insert(c.params.end(), after.begin(), after.end());
        out.push_back(std::move(c));
    }
    return out;
}

// Rows come back command by command. An ORDER BY, LIMIT or aggregate in the statement therefore
// holds only within 400 keys, and a key repeated in two groups gives its rows twice.
std::vector<Row> queryIn(Connection& c, const QString& sql, const QStringList& keys, const Params& before, const Params& after)
{
    std::vector<Row> out;
    for (const Command& q : commandsIn(sql, keys, before, after))
        for (const Row& r : c.query(q.sql, q.params)) out.push_back(r);
    return out;
}

std::vector<Command> commandsInAtOnce(Engine engine, const QString& sql, const QStringList& keys, const Params& before, const Params& after)
{
    // For one key, or on the embedded engine, the ordinary IN list is used.
    if (engine != Engine::Postgres || keys.size() <= 1) return commandsIn(sql, keys, before, after);
    static const QString in = QStringLiteral("IN (%1)");
    // The list is replaced as text, so it has to be written exactly "IN (%1)" and once. NOT IN is
    // refused, since putting "= ANY" behind NOT would not give its opposite.
    if (sql.count(in) != 1 || sql.contains(QStringLiteral("NOT ") + in))
        throw std::logic_error("commandsInAtOnce: the statement must hold IN (%1) once: " + sql.toStdString());
    Command c{QString(sql).replace(in, QStringLiteral("= ANY(CAST(? AS TEXT[]))")), before};
    // The keys are a single parameter here, between those of `before` and `after`, just where the
    // list stood.
    c.params.emplace_back(textArray(keys));
    c.params.insert(c.params.end(), after.begin(), after.end());
    return {std::move(c)};
}

std::vector<Row> queryInAtOnce(Connection& c, const QString& sql, const QStringList& keys, const Params& before, const Params& after)
{
    std::vector<Row> out;
    for (const Command& q : commandsInAtOnce(c.engine(), sql, keys, before, after))
        for (const Row& r : c.query(q.sql, q.params)) out.push_back(r);
    return out;
}

void execLater(Connection& c, const std::vector<Command>& commands)
{
    if (commands.empty()) return;
    // A connection that is not a CountingConnection runs the commands at once through execAll(). A
    // caller should therefore not count on them being still pending, nor on an error coming later.
    if (auto* counting = dynamic_cast<CountingConnection*>(&c)) counting->execLater(commands);
    else c.execAll(commands);
}

namespace {
CountingConnection& engineOf(Connection& c)
{
    auto* counting = dynamic_cast<CountingConnection*>(&c);
    // Maintenance has no sensible substitute, so an unsuited connection is an error.
    // useKeptPlans(), traffic() and setStatementLog() do without it quietly, as they only tune or
    // observe.
    if (!counting) throw Error(QStringLiteral("此連線不支援資料庫維護"));
    return *counting;
}
} // namespace

void readDatabaseFile(Connection& c, const std::function<void(const char*, qint64, qint64)>& write, const std::function<void()>& sameState)
{
    engineOf(c).readDatabaseFile(write, sameState);
}

void replaceDatabaseWith(Connection& c, const QString& path, const QString& key, const std::function<void(qint64, qint64)>& progress,
                         const ScratchFile& scratch)
{
    engineOf(c).replaceDatabaseWith(path, key, progress, scratch);
}

void execScriptWatched(Connection& c, const QString& sql, const std::function<void()>& tick)
{
    engineOf(c).execScriptWatched(sql, tick);
}

void compactDatabase(Connection& c, const std::function<void()>& tick, const ScratchFile& scratch) { engineOf(c).compactDatabase(tick, scratch); }

void useKeptPlans(Connection& c)
{
    if (auto* counting = dynamic_cast<CountingConnection*>(&c)) counting->useKeptPlans();
}

Traffic traffic(const Connection& c)
{
    const auto* counting = dynamic_cast<const CountingConnection*>(&c);
    // For other connections the counters are all at their initial values, which does not mean that
    // no statements were sent.
    return counting ? counting->traffic : Traffic{};
}

void setStatementLog(Connection& c, std::function<void(const QString&)> log)
{
    if (auto* counting = dynamic_cast<CountingConnection*>(&c)) counting->log = std::move(log);
}

// Updates the row with the given keys, or inserts it when there is none. Table and column names go
// into the text as given, without sqlName(), so the caller passes them in a form SQL accepts.
void upsert(Connection& c, const QString& table, const std::vector<std::pair<QString, QVariant>>& keys,
            const std::vector<std::pair<QString, QVariant>>& values)
{
    // Holds the update and the insert together; inside a caller's transaction it joins that one,
    // and the change then waits for the caller's commit.
    Transaction tx(c);
    QStringList where, sets;
    Params p;
    // Values before keys, because SET stands before WHERE and the marks are filled in order.
    for (const auto& [col, v] : values) {
        sets << col + QStringLiteral(" = ?");
        p.push_back(v);
    }
    for (const auto& [col, v] : keys) {
        where << col + QStringLiteral(" = ?");
        p.push_back(v);
    }
    qlonglong changed = 0;
    // With no values to set there is nothing to update, so the row is only looked for. Both
    // engines count matched rows even if nothing in them changed, so 0 means that the row does not
    // exist.
    if (!sets.isEmpty())
        changed = c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(", "), where.join(" AND ")), p);
    else
        changed = c.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where.join(" AND ")),
                          Params(p.begin(), p.end())).size();
    if (changed == 0) {
        QStringList cols, marks;
        Params ip;
        for (const auto& [col, v] : keys) {
            cols << col;
            marks << QStringLiteral("?");
            ip.push_back(v);
        }
        for (const auto& [col, v] : values) {
            cols << col;
            marks << QStringLiteral("?");
            ip.push_back(v);
        }
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), ip);
    }
    tx.commit();
}

double jetVal(const QString& text)
{
    // Grid cells are mostly empty or plain figures: those need no pattern.
    if (text.isEmpty()) return 0.0;
    // Short text of digits, points and minus signs is converted directly. If that fails, as for
    // "1-2", the pattern below still reads the leading number, here 1.
    if (text.size() <= 17) {
        bool plain = true;
        for (const QChar ch : text)
            if (!(ch.unicode() >= '0' && ch.unicode() <= '9') && ch != u'.' && ch != u'-') {
                plain = false;
                break;
            }
        if (plain) {
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (ok) return d;
        }
    }
    // Reads the number at the start and ignores the rest: " -3.5kg" gives -3.5, "1,234" gives 1
    // and "abc" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return 0.0;
    // A number beyond a double's range reads as 0, as text that holds none.
    const double d = m.captured(1).toDouble();
    return std::isfinite(d) ? d : 0.0;
}

double jetVal(const QVariant& v)
{
    if (v.isNull()) return 0.0;
    // Numeric types convert directly, with true as 1; the other types are read through their text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return v.toDouble();
    default: return jetVal(v.toString());
    }
}

namespace {

// Stops at 10^22, the largest power of ten that a double holds exactly; scaledDigits() needs exact
// operands to round only once.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr qint64 kWholePowersOfTen[] = {1,           10,           100,           1000,           10000,
                                        100000,      1000000,      10000000,      100000000,      1000000000,
                                        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                        1000000000000000};

// digits x 10^exponent for a whole number of at most 15 digits: the double nearest it (one
// correctly rounded operation on exact operands, as reading its text would give).
double scaledDigits(qint64 digits, int exponent)
{
    // 12345 with exponent -2 is 12345 / 100 = 123.45. Dividing by 100 is exact in its operands,
    // while multiplying by 0.01 would bring in that number's own error.
    if (digits == 0) return 0.0;
    if (exponent >= 0 && exponent <= 22) return double(digits) * kPowersOfTen[exponent];
    if (exponent < 0 && exponent >= -22) return double(digits) / kPowersOfTen[-exponent];
    // Exponents beyond the table go through text. It has no decimal point, so the locale does not
    // affect strtod().
    char text[48];
    const auto r = std::to_chars(text, text + 24, digits);
    *r.ptr = 'e';
    const auto e = std::to_chars(r.ptr + 1, text + sizeof text - 1, exponent);
    *e.ptr = '\0';
    return std::strtod(text, nullptr);
}

} // namespace

QString roundedSql(const Connection& c, const QString& expression, int decimals) { return roundedSql(c.engine(), expression, decimals); }

// Postgres has no two-argument round for doubles, so the value passes through NUMERIC, which
// rounds halves away from zero. round_to is not built into SQLite and has to be registered on the
// connection.
QString roundedSql(Engine engine, const QString& expression, int decimals)
{
    return engine == Engine::Postgres
               ? QStringLiteral("CAST(round(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(expression).arg(decimals)
               : QStringLiteral("round_to(%1, %2)").arg(expression).arg(decimals);
}

// Skips the slow numeric conversion for values that are already rounded. The expression is
// repeated several times in the text, so it must not contain parameter marks.
QString roundedAggregateSql(Engine engine, const QString& aggregate, int decimals)
{
    if (engine != Engine::Postgres || decimals < 0 || decimals > 15) return roundedSql(engine, aggregate, decimals);
    // Taken as it is: a whole number below 10^15, or the double nearest k / 10^decimals for a whole k
    // below 10^15. Either is the double nearest a decimal of at most 15 digits and `decimals` places,
    // which is the value's own 15-digit form, so the rounding gives it back. Zero goes through the
    // numeric, which has no -0.
    const QString& a = aggregate;
    QString kept = a + QStringLiteral(" = trunc(") + a + QStringLiteral(") AND abs(") + a + QStringLiteral(") < 1e15");
    if (decimals > 0) {
        // With 2 decimals the second test is a = round(a * 1e2) / 1e2 AND abs(a) < 1e13, since 13
        // digits before the point and 2 after make 15. A null fails both tests and comes out of
        // the ELSE as null.
        const QString scale = QStringLiteral("1e") + QString::number(decimals);
        kept = QLatin1Char('(') + kept + QStringLiteral(" OR ") + a + QStringLiteral(" = round(") + a + QStringLiteral(" * ") + scale +
               QStringLiteral(") / ") + scale + QStringLiteral(" AND abs(") + a + QStringLiteral(") < 1e") + QString::number(15 - decimals) +
               QLatin1Char(')');
    }
    return QStringLiteral("CASE WHEN ") + a + QStringLiteral(" <> 0 AND ") + kept + QStringLiteral(" THEN ") + a + QStringLiteral(" ELSE ") +
           roundedSql(engine, a, decimals) + QStringLiteral(" END");
}

// Rounds halves away from zero, judging the half by the value's 15-digit decimal form and not by
// its binary one, so that 1.005 gives 1.01 at 2 places.
double roundDecimal(double value, int decimals)
{
    if (value == 0.0) return 0.0;
    if (!std::isfinite(value)) return value;
    const double magnitude = std::fabs(value);
    double rounded;
    // Far enough from a half, the 15-digit form and the binary value round alike: the 15-digit form
    // moves the value by at most 5e-15 of itself, the scaling by one unit in its last place.
    const double scaled = decimals >= 0 && decimals <= 22 ? magnitude * kPowersOfTen[decimals] : 1e300;
    const double whole = std::floor(scaled), fraction = scaled - whole;
    // The quick way serves values clearly off a half: 233.99999999999997 has a fraction near 1 and
    // becomes 234. Near a half, above 10^14, or with places outside the table (scaled is then
    // 1e300), the digits decide.
    if (scaled < 1e14 && std::fabs(fraction - 0.5) > scaled * 1e-14) {
        rounded = (fraction > 0.5 ? whole + 1 : whole) / kPowersOfTen[decimals];
    } else {
        // d.dddddddddddddde±x: the 15 significant digits and the exponent.
        char text[32];
        // 1.005 is written 1.00500000000000e+00, which makes digits = 100500000000000 and exponent
        // = 0.
        const auto r = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14);
        qint64 digits = text[0] - '0';
        for (int i = 2; i < 16; ++i) digits = digits * 10 + (text[i] - '0');
        int exponent = 0;
        // The sign of the exponent is at position 17. from_chars() accepts a minus but not a plus,
        // so a plus is stepped over.
        std::from_chars(text + (text[17] == '+' ? 18 : 17), r.ptr, exponent);
        // magnitude = digits x 10^(exponent - 14); keep the digits down to the wanted place.
        const int kept = exponent + 1 + decimals;
        // The wanted place lies at or beyond the fifteenth digit, so there is nothing to cut.
        if (kept >= 15) {
            rounded = scaledDigits(digits, exponent - 14);
        } else if (kept < 0) {
            // The value is below a tenth of the last wanted place and cannot reach a half of it.
            rounded = 0.0;
        } else {
            // For 1.005 at 2 places kept = 3 and unit = 10^12: k = 100, the remainder 5 x 10^11 is
            // exactly half, so k becomes 101 and the result 1.01. With kept = 0, as for 0.6 at 0
            // places, k starts at 0 and may still become 1.
            const qint64 unit = kWholePowersOfTen[15 - kept];
            qint64 k = digits / unit;
            if (digits % unit >= unit / 2) ++k;
            rounded = scaledDigits(k, -decimals);
        }
    }
    // Returned without the sign, so that -0.001 at 2 places is 0 and not -0.
    if (rounded == 0.0) return 0.0;
    return value < 0 ? -rounded : rounded;
}

// Masks such as "###/##/##" or "000": the rounded whole number's digits fill the
// placeholders from the right; '0' pads with zeros, '#' stays empty; literals stay.
static QString jetFormatMask(double value, const QString& pat)
{
    const double r = roundDecimal(std::fabs(value), 0);
    // Zero has no digits, so '#' places stay empty and '0' places are filled: 0 in "000" gives
    // "000".
    QString digits = r == 0.0 ? QString() : QString::number(qlonglong(r));
    QString out;
    int placeholders = 0;
    for (QChar ch : pat)
        if (ch == '#' || ch == '0') ++placeholders;
    int d = int(digits.size()) - 1;
    // Runs from the right: 1130105 in "###/##/##" becomes 113/01/05, and 7 in "000" becomes 007.
    for (int i = int(pat.size()) - 1; i >= 0; --i) {
        const QChar ch = pat[i];
        if (ch == '#' || ch == '0') {
            --placeholders;
            if (d >= 0) {
                // The first placeholder takes every digit left over.
                if (placeholders == 0) {
                    // 12345 in "000" places 5 and 4, and the leftmost place takes 123, so digits
                    // beyond the mask are kept and not cut.
                    out.prepend(digits.left(d + 1));
                    d = -1;
                } else {
                    out.prepend(digits[d--]);
                }
            } else if (ch == '0') {
                out.prepend('0');
            }
        } else {
            out.prepend(ch);
        }
    }
    // The sign belongs to the rounded value: -0.4 rounds to zero and shows no minus.
    return (value < 0 && r != 0.0 ? QStringLiteral("-") : QString()) + out;
}

QString jetFormat(double value, const QString& pattern)
{
    // Matches patterns such as "#,##0.00" or "0.0%"; one of any other shape is treated as a mask.
    // An empty pattern stays on this path and gives the rounded whole number.
    static const QRegularExpression numeric(QStringLiteral("^[#,]*0*(\\.0*#*)?%?$"));
    if (!pattern.isEmpty() && !numeric.match(pattern).hasMatch()) return jetFormatMask(value, pattern);
    QString pat = pattern;
    bool percent = false;
    if (pat.endsWith('%')) {
        percent = true;
        // Scaled before rounding, so the decimals count in the percentage: 0.256 with "0.0%" gives
        // 25.6%.
        value *= 100.0;
        pat.chop(1);
    }
    const int dot = pat.indexOf('.');
    const int decimals = dot < 0 ? 0 : int(pat.size() - dot - 1);
    const bool grouping = pat.contains(',');
    // Formatting works on the magnitude and the sign is added last, so the zero padding and the
    // commas below never meet a minus sign.
    const double r = roundDecimal(std::fabs(value), decimals);
    const bool negative = value < 0 && r != 0.0;
    QString s = QString::number(r, 'f', decimals);
    // As many integer digits as the pattern has zeros before the point.
    const int minDigits = int((dot < 0 ? pat : pat.left(dot)).count('0'));
    const int intLen = int(s.indexOf('.') < 0 ? s.size() : s.indexOf('.'));
    // "000" with 7 gives 007. The padding comes before the grouping, so added zeros are grouped
    // like other digits.
    if (intLen < minDigits) s.prepend(QString(minDigits - intLen, '0'));
    if (grouping) {
        const int point = s.indexOf('.');
        QString intPart = point < 0 ? s : s.left(point);
        const QString frac = point < 0 ? QString() : s.mid(point);
        // Works from the right, so an inserted comma does not shift the places still to come:
        // 1234567 gets commas at 4 and then 1, giving 1,234,567.
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, ',');
        s = intPart + frac;
    }
    // A pattern of '#' without any '0' shows nothing for zero: "#,###" gives an empty text, while
    // "#,##0" gives 0.
    if (pat.startsWith('#') && !pat.contains('0') && r == 0.0) s.clear();
    return (negative ? QStringLiteral("-") : QString()) + s + (percent ? QStringLiteral("%") : QString());
}

} // namespace db

// The embedded engine: an SQLCipher file keyed with the installation's password.
#include "db/Database.h"
#include "db/SqliteFile.h"
#include "db/engines.h"
#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <fcntl.h>
#include <optional>
#include <nettle/pbkdf2.h>
#include <sodium.h>
#include <sqlite3.h>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unordered_map>

namespace db {
namespace {

// The engine has no code of its own for a missing table, column or function: its message says it
// (an insert's missing column as "table t has no column named c").
Error::Kind kindOf(int rc, const QString& message = {})
{
    if (rc == SQLITE_ERROR
        && (message.startsWith(QLatin1String("no such table")) || message.startsWith(QLatin1String("no such column"))
            || message.startsWith(QLatin1String("no such function"))
            || (message.startsWith(QLatin1String("table ")) && message.contains(QLatin1String(" has no column named ")))))
        return Error::Kind::NoSuchObject;
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return Error::Kind::UniqueViolation;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Error::Kind::Busy;
    case SQLITE_NOTADB: return Error::Kind::WrongPassword;
    case SQLITE_CANTOPEN: return Error::Kind::CannotOpen;
    default: return Error::Kind::Other;
    }
}

std::function<qint64(const QString&)>& freeSpaceFunction()
{
    static std::function<qint64(const QString&)> f;
    return f;
}

qint64 freeSpaceOf(const QString& folder)
{
    if (freeSpaceFunction()) return freeSpaceFunction()(folder);
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0) return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// A disk with less room than this cannot take the log files a connection writes beside the file.
constexpr qint64 kFullDisk = 1 << 20;

bool failedToWrite(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

// Why the database `path` would not open (the engine's code `rc`), in words that say what to do:
// a folder or file this user cannot write (every connection writes its log files beside the file),
// a full disk; otherwise the engine's code.
Error cannotOpen(const QString& path, int rc)
{
    const QFileInfo fi(path);
    const QString folder = fi.absolutePath(), file = fi.absoluteFilePath();
    const QByteArray f = QFile::encodeName(folder);
    struct statvfs st {};
    const bool readOnlyDisk = ::statvfs(f.constData(), &st) == 0 && (st.f_flag & ST_RDONLY);
    const qint64 free = freeSpaceOf(folder);
    QString text;
    if (readOnlyDisk || ::access(f.constData(), W_OK | X_OK) != 0) {
        text = QStringLiteral("資料庫所在的資料夾 %1 無法寫入 (%2)。\n"
                              "本系統開啟資料庫時要在同一個資料夾寫入它的記錄檔: 請讓執行本系統的使用者可以寫入這個資料夾, "
                              "或把資料庫移到可以寫入的資料夾並修改安裝設定檔, 再重新啟動本系統。")
                   .arg(folder, readOnlyDisk ? QStringLiteral("磁碟是唯讀的") : QStringLiteral("資料夾唯讀或沒有寫入權限"));
    } else if (fi.exists() && ::access(QFile::encodeName(file).constData(), R_OK | W_OK) != 0) {
        text = QStringLiteral("資料庫檔案 %1 無法讀寫 (檔案唯讀或沒有權限)。\n"
                              "請讓執行本系統的使用者可以讀寫這個檔案, 再重新啟動本系統。")
                   .arg(file);
    } else if ((rc & 0xFF) == SQLITE_FULL || (failedToWrite(rc) && free >= 0 && free < kFullDisk)) {
        text = QStringLiteral("資料庫 %1 所在的磁碟已滿%2。\n"
                              "請清出磁碟空間 (例如刪除不需要的檔案, 或把舊的備份移到別處) 後再重新啟動本系統。")
                   .arg(file, free >= 0 ? QStringLiteral(" (只剩 %1 KB)").arg(free / 1024) : QString());
    } else if (failedToWrite(rc)) {
        text = QStringLiteral("無法在資料庫 %1 所在的磁碟寫入 (錯誤碼 %2)。\n"
                              "請確認磁碟空間足夠、磁碟可以寫入後再重新啟動本系統。")
                   .arg(file)
                   .arg(rc);
    } else {
        text = QStringLiteral("無法開啟資料庫 %1 (錯誤碼 %2)").arg(file).arg(rc);
    }
    return Error(text, {}, Error::Kind::CannotOpen, rc);
}

// A statement that could not write the file `path` of an open database: a full disk, a file or disk
// that may not be written, a failing disk is said so with what to do, and that nothing was stored
// (the transaction it belonged to goes back whole); the engine's message stays as the detail.
// Any other failure keeps the engine's message.
Error statementError(const QString& path, const QString& message, const QString& sql, int rc, Error::Kind kind)
{
    const int primary = rc & 0xFF;
    if (!failedToWrite(rc) || primary == SQLITE_CANTOPEN) return Error(message, sql, kind, rc);
    const QString file = QFileInfo(path).absoluteFilePath();
    const qint64 free = freeSpaceOf(QFileInfo(path).absolutePath());
    const QString detail = QStringLiteral("\n\n詳細訊息: ") + message;
    QString text;
    if (primary == SQLITE_FULL || (free >= 0 && free < kFullDisk)) {
        text = QStringLiteral("資料庫 %1 所在的磁碟已滿%2, 這項作業沒有完成, 資料沒有存入。\n"
                              "請清出磁碟空間 (例如刪除不需要的檔案, 或把舊的備份移到別處) 後再試一次。")
                   .arg(file, free >= 0 ? QStringLiteral(" (只剩 %1 KB)").arg(free / 1024) : QString());
    } else if (primary == SQLITE_READONLY) {
        text = QStringLiteral("資料庫 %1 無法寫入 (檔案或磁碟唯讀), 這項作業沒有完成, 資料沒有存入。\n"
                              "請讓執行本系統的使用者可以寫入這個檔案和它所在的資料夾, 再重新啟動本系統。")
                   .arg(file);
    } else {
        text = QStringLiteral("讀寫資料庫 %1 時磁碟發生錯誤 (錯誤碼 %2), 這項作業沒有完成, 資料沒有存入。\n"
                              "請確認磁碟空間足夠、磁碟可以寫入後再試一次。")
                   .arg(file)
                   .arg(rc);
    }
    return Error(text + detail, sql, kind, rc);
}

// A database file that does not exist yet is made readable and writable by its owner only, before
// the engine opens it (its log files take the file's permissions); an existing one is left as it is.
void createOwnerOnly(const QByteArray& path)
{
    if (path.isEmpty() || path.startsWith(':') || path.startsWith("file:")) return;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// The page size named by the rollback journal beside `path` (0: none). A journal left by a writer
// that died is played back into the file as the connection's first read begins, at the page size
// the cipher was given: the cipher must have the journal's own (another size overruns its buffers).
int journalPageSize(const QByteArray& path)
{
    const int fd = ::open((path + "-journal").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    unsigned char head[28] = {};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (n != ssize_t(sizeof head) || std::memcmp(head, magic, sizeof magic) != 0) return 0;
    const int size = int(head[24]) << 24 | int(head[25]) << 16 | int(head[26]) << 8 | int(head[27]);
    return size == kSqlitePageSize || size == kOlderSqlitePageSize ? size : 0;
}

// Which file a path names at this moment.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

// Flushes the folder holding `path` (a rename in it made durable); false where that failed.
bool syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void runOn(sqlite3* handle, const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) return;
    const QString m = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_free(err);
    throw Error(m, QString::fromUtf8(sql), kindOf(sqlite3_extended_errcode(handle), m), rc);
}

sqlite3_int64 numberOn(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_int64 value = 0;
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}

// `tick` called every so often while the connection `handle` works, between start() and stop(): an
// exception from it interrupts the statement running and is kept for rethrow().
class Watch {
public:
    Watch(sqlite3* handle, const std::function<void()>& tick) : m_handle(handle), m_tick(tick) {}
    ~Watch() { stop(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void start()
    {
        if (m_tick) sqlite3_progress_handler(m_handle, 1000, &Watch::onProgress, this);
    }
    void stop() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    void rethrow() const
    {
        if (m_stopped) std::rethrow_exception(m_stopped);
    }

private:
    static int onProgress(void* self)
    {
        auto* w = static_cast<Watch*>(self);
        if (w->m_stopped) return 1;
        try {
            w->m_tick();
        } catch (...) {
            w->m_stopped = std::current_exception();
            return 1;
        }
        return 0;
    }
    sqlite3* m_handle;
    const std::function<void()>& m_tick;
    std::exception_ptr m_stopped;
};

// Writes the main database of `handle` anew into the empty file `into`, keyed with `key`, with pages
// of `pageSize` bytes, its tables and indexes copied in order (no free pages left), and flushes it.
// `tick` is called every so often; an exception from it stops the work and is rethrown.
void rewriteDatabase(sqlite3* handle, const QString& into, const QByteArray& key, int pageSize, const std::function<void()>& tick)
{
    sqlite3_stmt* attach = nullptr;
    int rc = sqlite3_prepare_v2(handle, "ATTACH DATABASE ? AS rewritten KEY ?", -1, &attach, nullptr);
    const QByteArray file = into.toUtf8();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(attach);
    }
    sqlite3_finalize(attach);
    if (rc != SQLITE_DONE) throw Error(QStringLiteral("無法建立 %1: %2").arg(into, QString::fromUtf8(sqlite3_errmsg(handle))), {}, kindOf(rc), rc);
    // A table is copied row for row in its order only while foreign keys go unchecked.
    const bool foreignKeys = numberOn(handle, "PRAGMA foreign_keys") != 0;
    Watch watch(handle, tick);
    try {
        const QByteArray settings = QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA rewritten.cipher_page_size=%1; PRAGMA rewritten.page_size=%1; "
                                                   "PRAGMA rewritten.journal_mode=OFF; PRAGMA rewritten.synchronous=FULL")
                                        .arg(pageSize)
                                        .toUtf8();
        runOn(handle, settings.constData());
        const QByteArray stamps = QStringLiteral("PRAGMA rewritten.user_version=%1; PRAGMA rewritten.application_id=%2")
                                      .arg(numberOn(handle, "PRAGMA main.user_version"))
                                      .arg(numberOn(handle, "PRAGMA main.application_id"))
                                      .toUtf8();
        watch.start();
        runOn(handle, "BEGIN");
        runOn(handle, "SELECT sqlcipher_export('rewritten')");
        runOn(handle, stamps.constData());
        if (numberOn(handle, "SELECT (SELECT count(*) FROM main.sqlite_master) - (SELECT count(*) FROM rewritten.sqlite_master)") != 0)
            throw Error(QStringLiteral("重整後的資料表與資料庫不同"));
        runOn(handle, "COMMIT");
        watch.stop();
        runOn(handle, "DETACH DATABASE rewritten");
        if (foreignKeys) runOn(handle, "PRAGMA foreign_keys=ON");
    } catch (...) {
        watch.stop();
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "DETACH DATABASE rewritten", nullptr, nullptr, nullptr);
        if (foreignKeys) sqlite3_exec(handle, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        watch.rethrow();
        throw;
    }
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) throw Error(QStringLiteral("無法寫入 %1: %2").arg(into, QString::fromLocal8Bit(std::strerror(errno))));
}

// Jet functions the saved queries use.
QString textArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    }
}

// A text of nothing but up to 15 ASCII digits (a date's part, most stored numbers): its value, as
// jetVal reads it, without converting the text or running the expression.
std::optional<sqlite3_int64> plainDigits(sqlite3_value* v)
{
    const auto* p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!p || n < 1 || n > 15) return std::nullopt;
    sqlite3_int64 r = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return std::nullopt;
        r = r * 10 + (p[i] - '0');
    }
    return r;
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** v)
{
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_NULL: sqlite3_result_int(ctx, 0); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(v[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(v[0])); return;
    default: {
        if (const auto digits = plainDigits(v[0])) return sqlite3_result_int64(ctx, *digits);
        const double d = jetVal(textArg(v[0]));
        if (d == double(sqlite3_int64(d)) && std::abs(d) < 9e15) sqlite3_result_int64(ctx, sqlite3_int64(d));
        else sqlite3_result_double(ctx, d);
    }
    }
}

bool truthy(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0.0;
    default: return jetVal(textArg(v)) != 0.0;
    }
}

void fnIif(sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, truthy(v[0]) ? v[1] : v[2]); }

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void fnFormat(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double d = sqlite3_value_type(v[0]) == SQLITE_TEXT ? jetVal(textArg(v[0])) : sqlite3_value_double(v[0]);
    resultText(ctx, jetFormat(d, textArg(v[1])));
}

bool anyNull(int argc, sqlite3_value** v)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) return true;
    return false;
}

void fnRoundTo(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (anyNull(argc, v)) {
        sqlite3_result_null(ctx);
        return;
    }
    const double d = sqlite3_value_type(v[0]) == SQLITE_TEXT ? jetVal(textArg(v[0])) : sqlite3_value_double(v[0]);
    sqlite3_result_double(ctx, roundDecimal(d, sqlite3_value_int(v[1])));
}

// A count or position argument: whole part, as the server's functions take it.
int countArg(sqlite3_value* v) { return int(qBound(-1e9, std::trunc(sqlite3_value_double(v)), 1e9)); }

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (anyNull(argc, v)) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(v[0]).left(qMax(0, countArg(v[1]))));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (anyNull(argc, v)) return sqlite3_result_null(ctx);
    resultText(ctx, textArg(v[0]).right(qMax(0, countArg(v[1]))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (anyNull(argc, v)) return sqlite3_result_null(ctx);
    const QString s = textArg(v[0]);
    const int start = qMax(1, countArg(v[1])) - 1;
    resultText(ctx, argc > 2 ? s.mid(start, qMax(0, countArg(v[2]))) : s.mid(start));
}

// roc_days(text): the day number (days since 1970-01-01) of a RocDate "YYYMMDD" or "YYMMDD";
// null for anything else. jet_date(): today's RocDate on this workstation's clock.
void fnRocDays(sqlite3_context* ctx, int, sqlite3_value** v)
{
    const QString s = textArg(v[0]).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,7}$"));
    if (!digits.match(s).hasMatch()) return sqlite3_result_null(ctx);
    const int n = int(s.size());
    const QDate d(s.left(n - 4).toInt() + 1911, s.mid(n - 4, 2).toInt(), s.right(2).toInt());
    if (!d.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, QDate(1970, 1, 1).daysTo(d));
}

void fnJetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDate d = QDate::currentDate();
    resultText(ctx, QStringLiteral("%1%2%3")
                        .arg(d.year() - 1911, 3, 10, QLatin1Char('0'))
                        .arg(d.month(), 2, 10, QLatin1Char('0'))
                        .arg(d.day(), 2, 10, QLatin1Char('0')));
}

// The texts of a result read whole, shared within their column once the result has many rows; the
// engine's bytes of a text last only until the next step, so a text is matched against the string
// it was read into.
class SharedTexts {
public:
    explicit SharedTexts(int width) : m_width(width) {}
    QString text(int column, const char* v, int len)
    {
        if (m_slots.empty()) return QString::fromUtf8(v, len);
        Slot& s = m_slots[size_t(column) * kTextSlots + textSlotOf(v, len)];
        if (s.size == len && QAnyStringView::equal(QUtf8StringView(v, len), s.value)) return s.value;
        s.size = len;
        s.value = QString::fromUtf8(v, len);
        return s.value;
    }
    void rowRead()
    {
        if (++m_rows == kSharedTextsFrom) m_slots.resize(size_t(m_width) * kTextSlots);
    }

private:
    struct Slot {
        int size = -1;   // of the text's UTF-8 bytes
        QString value;
    };
    int m_width, m_rows = 0;
    std::vector<Slot> m_slots;
};

void appendCell(std::vector<QVariant>& out, sqlite3_stmt* st, int i, SharedTexts& texts)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: out.emplace_back(); break;
    case SQLITE_INTEGER: out.emplace_back(qlonglong(sqlite3_column_int64(st, i))); break;
    case SQLITE_FLOAT: out.emplace_back(sqlite3_column_double(st, i)); break;
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        out.emplace_back(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
        break;
    }
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        out.emplace_back(texts.text(i, p, sqlite3_column_bytes(st, i)));
    }
    }
}

// Rewrites a cell in place: a cell holding the same type as before keeps its storage, and one
// holding the same text as before keeps it as it is (a listing's account, kind or date repeated row
// after row is not converted again).
void assignCell(QVariant& out, sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: out = QVariant(); break;
    case SQLITE_INTEGER: out.setValue(qlonglong(sqlite3_column_int64(st, i))); break;
    case SQLITE_FLOAT: out.setValue(sqlite3_column_double(st, i)); break;
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        out.setValue(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
        break;
    }
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int len = sqlite3_column_bytes(st, i);
        if (out.typeId() == QMetaType::QString
            && QAnyStringView::equal(QUtf8StringView(p, len), *static_cast<const QString*>(out.constData())))
            return;
        out.setValue(QString::fromUtf8(p, len));
    }
    }
}

// The writers of one file take the file's write lock in the order they asked for it, whatever
// their process: <database>-writers holds a count of the tickets handed out, and a writer holds a
// lock on its ticket's byte of that file from its ticket until its transaction ends. It waits for
// the byte of the ticket before its own to be let go (by that transaction's end, or by the system
// when that connection or its process ends), then takes the engine's lock, which is then free unless
// a writer outside the queue holds it (the engine's own wait then follows). Where the file cannot be
// made (a folder nobody may write in), the engine's wait alone.
class WriterQueue {
public:
    // The file is made by the first write: a connection that only reads (a backup's check) leaves none.
    explicit WriterQueue(const QString& database) : m_path((database + QStringLiteral("-writers")).toLocal8Bit()) {}
    ~WriterQueue()
    {
        if (m_count) ::munmap(m_count, kCountBytes);
        if (m_fd >= 0) ::close(m_fd);
    }
    WriterQueue(const WriterQueue&) = delete;
    WriterQueue& operator=(const WriterQueue&) = delete;

    // A ticket, and the wait until the writer before it is done (at most `waitMs`; then false: that
    // writer still holds the lock).
    bool takeTurn(int waitMs)
    {
        if (!opened()) return true;
        const quint64 ticket = reinterpret_cast<std::atomic<quint64>*>(m_count)->fetch_add(1);
        m_mine = kQueue + off_t(ticket % kPlaces);
        QElapsedTimer waited;
        waited.start();
        while (!lock(m_mine, F_WRLCK, false) && waited.elapsed() < waitMs) sqlite3_sleep(1);   // a writer 1 024 tickets ago
        const off_t before = kQueue + off_t((ticket + kPlaces - 1) % kPlaces);
        // Asked again often at first: most writers ahead end within a few milliseconds.
        for (int asked = 0; held(before); ++asked) {
            if (waited.elapsed() >= waitMs) {
                done();
                return false;
            }
            ::usleep(asked < 50 ? 100 : 1000);
        }
        return true;
    }
    // The transaction ended (or never began): the next writer's turn.
    void done()
    {
        if (m_mine < 0) return;
        lock(m_mine, F_UNLCK, false);
        m_mine = -1;
    }
    // A job no other connection runs at once, on a byte of its own; waits for it.
    void job(const QString& name, bool on)
    {
        if (!opened()) return;
        quint32 h = 2166136261u;
        for (const char ch : name.toUtf8()) h = (h ^ quint8(ch)) * 16777619u;
        lock(kJobs + off_t(h % 4093), on ? F_WRLCK : F_UNLCK, true);
    }

private:
    static constexpr size_t kCountBytes = 4096;
    static constexpr off_t kJobs = 8192, kQueue = 16384;
    static constexpr quint64 kPlaces = 1024;

    bool lock(off_t at, short type, bool wait)
    {
        struct flock f {};
        f.l_type = type;
        f.l_whence = SEEK_SET;
        f.l_start = at;
        f.l_len = 1;
        for (;;) {
            if (::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &f) == 0) return true;
            if (errno != EINTR) return false;
        }
    }
    bool held(off_t at)
    {
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = at;
        f.l_len = 1;
        return ::fcntl(m_fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
    }
    bool opened()
    {
        if (m_fd < 0 && !m_tried) {
            m_tried = true;
            m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            struct stat st {};
            if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_size < off_t(kCountBytes)) ::ftruncate(m_fd, off_t(kCountBytes));
            void* map = m_fd >= 0 ? ::mmap(nullptr, kCountBytes, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0) : MAP_FAILED;
            if (map == MAP_FAILED) {
                if (m_fd >= 0) ::close(m_fd);
                m_fd = -1;
            } else {
                m_count = map;
            }
        }
        return m_fd >= 0;
    }
    QByteArray m_path;
    int m_fd = -1;
    bool m_tried = false;
    void* m_count = nullptr;
    off_t m_mine = -1;   // the byte of this connection's ticket while it has one
};

// A prepared statement, kept in the connection's cache or used once.
struct Stmt {
    QString sql;
    sqlite3_stmt* st = nullptr;
    bool cached = false;
    bool busy = false;
    bool broken = false;                    // failed: prepared afresh next time
    std::vector<BoundValue> params;         // bound without copying: they live as long as the statement
    std::vector<QByteArray> names;          // column names behind `cols`
    std::shared_ptr<const QStringList> cols = std::make_shared<QStringList>();
};



class SqliteConnection final : public CountingConnection {
public:
    explicit SqliteConnection(const ConnectionInfo& info) : m_info(info), m_writers(info.path)
    {
        m_path = info.path;
        createOwnerOnly(info.path.toUtf8());
        openHandle();
    }

    ~SqliteConnection() override { closeHandle(); }

    Engine engine() const override { return Engine::SQLite; }

    qlonglong exec(const QString& sql, const Params& params) override
    {
        Lease l(*this, sql, params);
        const int rc = stepRetrying(l.s->st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(*l.s, rc);
        return sqlite3_changes(m_db);
    }

    Rows query(const QString& sql, const Params& params) override
    {
        Lease l(*this, sql, params);
        sqlite3_stmt* st = l.s->st;
        int rc = stepRetrying(st);
        auto store = std::make_shared<detail::RowStore>();
        // Read after the first step: a statement prepared again for a changed schema may have other columns.
        store->columns = columnsOf(*l.s);
        const int n = store->width = int(store->columns->size());
        SharedTexts texts(n);
        while (rc == SQLITE_ROW) {
            std::vector<QVariant>& cells = store->rowSpace();
            for (int i = 0; i < n; ++i) appendCell(cells, st, i, texts);
            texts.rowRead();
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE) fail(*l.s, rc);
        return Rows(store);
    }

    std::unique_ptr<CursorImpl> openCursor(const QString& sql, const Params& params) override
    {
        return std::make_unique<SqliteCursor>(*this, sql, params);
    }

    void execScript(const QString& sql) override
    {
        checkWrite(sql);
        noteStatement(sql, statementsIn(sql));
        noteRoundTrip();
        char* err = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            QString m = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_free(err);
            throw statementError(m_path, m, sql, rc, kindOf(sqlite3_extended_errcode(m_db), m));
        }
    }

    bool inTransaction() const override { return !sqlite3_get_autocommit(m_db); }

    void readDatabaseFile(const std::function<void(const char*, qint64, qint64)>& write, const std::function<void()>& sameState) override
    {
        if (inTransaction()) throw Error(QStringLiteral("交易進行中, 無法複製資料庫"));
        noteStatement(QStringLiteral("-- read the database file"));
        const bool wal = query(QStringLiteral("PRAGMA journal_mode"), {}).front().text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        beginFrozenRead(wal);
        try {
            const qint64 pageSize = query(QStringLiteral("PRAGMA main.page_size"), {}).front().number(0);
            const qint64 total = query(QStringLiteral("PRAGMA main.page_count"), {}).front().number(0) * pageSize;
            const auto before = fileStamp(m_path);
            sqlite3_file* file = nullptr;
            if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
                throw Error(QStringLiteral("無法讀取資料庫檔案 %1").arg(m_path));
            // The connection's own file: a second descriptor of it, once closed, would drop this
            // process's locks on it.
            std::vector<char> buffer(size_t(4) << 20);
            for (qint64 at = 0; at < total;) {
                const int n = int(std::min<qint64>(qint64(buffer.size()), total - at));
                const int rc = file->pMethods->xRead(file, buffer.data(), n, at);
                if (rc != SQLITE_OK) throw Error(QStringLiteral("無法讀取資料庫檔案 %1 (錯誤碼 %2)").arg(m_path).arg(rc), {}, kindOf(rc), rc);
                at += n;
                write(buffer.data(), n, total);
            }
            if (sameState) sameState();
            if (fileStamp(m_path) != before) throw Error(QStringLiteral("資料庫檔案在複製時被改動, 請稍後再試"));
            execScript(QStringLiteral("COMMIT"));
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    void replaceDatabaseWith(const QString& path, const QString& key, const std::function<void(qint64, qint64)>& progress,
                             const ScratchFile& scratch) override
    {
        if (inTransaction()) throw Error(QStringLiteral("交易進行中, 無法還原資料庫"));
        noteStatement(QStringLiteral("-- restore"));
        const QByteArray k = key.toUtf8();
        // Only read, but writable: a file attached beside it is written, and the last connection to
        // a file in the log's mode takes the log and its index away as it closes.
        auto openFile = [&](const QString& file) {
            sqlite3* handle = nullptr;
            int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc == SQLITE_OK) rc = keySqliteFile(handle, file.toUtf8(), k);
            if (rc != SQLITE_OK) {
                const QString m = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
                sqlite3_close(handle);
                throw Error(rc == SQLITE_NOTADB ? QStringLiteral("備份檔的密碼與資料庫不同，或檔案不是本系統的備份: %1").arg(path)
                                                : QStringLiteral("無法開啟備份檔 %1: %2").arg(path, m),
                            {}, kindOf(rc), rc);
            }
            return handle;
        };
        sqlite3* source = openFile(path);
        int rc = SQLITE_OK;
        // The engine copies pages of one size only: a backup of the other size is rewritten first.
        const sqlite3_int64 pageSize = numberOn(m_db, "PRAGMA main.page_size");
        if (numberOn(source, "PRAGMA main.page_size") != pageSize) {
            try {
                if (!scratch) throw Error(QStringLiteral("備份檔的資料頁大小與資料庫不同, 無法還原: %1").arg(path));
                const QString into = scratch.make(QFileInfo(m_path).canonicalFilePath());
                rewriteDatabase(source, into, k, int(pageSize), [&] {
                    if (progress) progress(0, 1);
                });
                sqlite3_close(source);
                source = nullptr;
                source = openFile(into);
            } catch (...) {
                sqlite3_close(source);
                throw;
            }
        }
        try {
            inRollbackJournal([&] {
                sqlite3_backup* b = sqlite3_backup_init(m_db, "main", source, "main");
                if (!b) throw Error(QStringLiteral("無法還原資料庫: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
                // One write transaction from the first step to the last: a copy ended early changes
                // nothing. Reported between steps only: the last step commits.
                try {
                    while ((rc = sqlite3_backup_step(b, 256)) == SQLITE_OK)
                        if (progress) progress(qint64(sqlite3_backup_pagecount(b)) - sqlite3_backup_remaining(b), sqlite3_backup_pagecount(b));
                } catch (...) {
                    sqlite3_backup_finish(b);
                    throw;
                }
                const int finished = sqlite3_backup_finish(b);
                if (rc == SQLITE_DONE) rc = finished;
                if (rc != SQLITE_OK) throw Error(QStringLiteral("無法還原資料庫: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))), {}, kindOf(rc), rc);
            });
        } catch (...) {
            sqlite3_close(source);
            throw;
        }
        sqlite3_close(source);
        m_manyRows.clear();
    }

    void execScriptWatched(const QString& sql, const std::function<void()>& tick) override
    {
        Watch watch(m_db, tick);
        watch.start();
        try {
            execScript(sql);
        } catch (...) {
            watch.stop();
            watch.rethrow();
            throw;
        }
        watch.stop();
        watch.rethrow();
    }

    void compactDatabase(const std::function<void()>& tick, const ScratchFile& scratch) override
    {
        if (inTransaction()) throw Error(QStringLiteral("交易進行中, 無法重整"));
        const bool alone = scratch && leaveLog(true);
        if (!alone) {
            inRollbackJournal([&] { execScriptWatched(QStringLiteral("VACUUM"), tick); });
            return;
        }
        // The file itself, where a link names it: the new one goes beside it.
        const QString live = QFileInfo(m_path).canonicalFilePath();
        try {
            compactInto(live, scratch.make(live), tick, scratch.letGo);
        } catch (...) {
            if (m_db) {
                try {
                    backToLog(true);
                } catch (...) {
                }
            }
            throw;
        }
    }

    bool hasTable(const QString& name) override
    {
        return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?)"),
                      {name})
                    .empty();
    }

    QStringList columnsOf(const QString& table) override
    {
        QString quoted = table;
        quoted.replace('"', QStringLiteral("\"\""));
        QStringList out;
        for (const Row& r : query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), {})) out << r.text("name");
        return out;
    }

    QDateTime serverNow() override { return localNow(); }

    // Looked up once a table, uncounted; a trigger made later only changes the form its rows take.
    bool insertsManyRows(const QString& table) override
    {
        if (const auto it = m_manyRows.find(table); it != m_manyRows.end()) return it->second;
        const QByteArray text = table.toUtf8();
        bool triggers = false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = lower(?)", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            triggers = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        m_manyRows.emplace(table, triggers);
        return triggers;
    }

    // Every write transaction takes the file's write lock at once, in its turn (WriterQueue): the
    // engine's own wait sleeps up to a tenth of a second between asks, so that a writer that lets
    // the lock go and takes it again at once (a long job's next part, a workstation saving one
    // document after another) would keep it from those waiting.
    void begin(Writes writes) override
    {
        if (!m_writers.takeTurn(writeLockWait()))
            throw Error(QStringLiteral("database is locked"), QStringLiteral("BEGIN IMMEDIATE"), Error::Kind::Busy, SQLITE_BUSY);
        try {
            execScript(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            m_writers.done();
            throw;
        }
        workTablesOnly = writes == Writes::WorkTables;
        m_writes = writes;
    }
    Writes writesHeld() const override { return m_writes; }
    void widen(Writes writes) override
    {
        m_writes = writes;
        workTablesOnly = false;
    }
    void holdJob(const QString& job, bool on) override { m_writers.job(job, on); }
    std::unique_ptr<Connection> another() override { return std::make_unique<SqliteConnection>(m_info); }
    void commit() override
    {
        execScript(QStringLiteral("COMMIT"));
        m_writers.done();
        workTablesOnly = false;
    }
    void rollback() override
    {
        workTablesOnly = false;
        if (inTransaction()) execScript(QStringLiteral("ROLLBACK"));
        m_writers.done();
    }

private:
    // Opens the file and reads its first page with the key. A file put in the path's place while
    // this opened (a compaction's new file: the one it replaced no longer opens) is opened again.
    void openHandle()
    {
        const QByteArray path = m_path.toUtf8();
        bool derivedHere = true;
        for (int attempt = 0;; ++attempt) {
            const FileIdentity before = identityOf(path);
            // A connection belongs to one thread (its statement cache is not shared either): no
            // locking on every call.
            int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc != SQLITE_OK) {
                const QString m = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
                sqlite3_close(m_db);
                m_db = nullptr;
                if (failedToWrite(rc)) throw cannotOpen(m_path, rc);
                throw Error(QStringLiteral("無法開啟資料庫 %1: %2").arg(m_path, m), {}, Error::Kind::CannotOpen, rc);
            }
            sqlite3_extended_result_codes(m_db, 1);
            sqlite3_busy_handler(m_db, &SqliteConnection::onBusy, this);
            // The first read decrypts page 1: a wrong key fails here. Whatever fails with the key
            // derived here is tried again on a fresh handle the cipher's own way.
            rc = derivedHere ? keySqliteFileFromItsSalt(m_db, path, m_info.password.toUtf8()) : keySqliteFile(m_db, path, m_info.password.toUtf8());
            if (rc == SQLITE_OK) break;
            sqlite3_close(m_db);
            m_db = nullptr;
            if (derivedHere) {
                derivedHere = false;
                --attempt;
                continue;
            }
            if (rc == SQLITE_NOTADB && attempt == 0 && !(identityOf(path) == before)) continue;
            if (rc == SQLITE_NOTADB)
                throw Error(QStringLiteral("資料庫密碼錯誤，或檔案不是本系統的資料庫: %1").arg(m_path), {}, Error::Kind::WrongPassword, rc);
            if (failedToWrite(rc)) throw cannotOpen(m_path, rc);
            throw Error(QStringLiteral("無法開啟資料庫 %1 (錯誤碼 %2)").arg(m_path).arg(rc), {}, kindOf(rc), rc);
        }
        try {
            execScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-65536"));
        } catch (const Error& e) {
            if (!failedToWrite(e.code())) throw;
            sqlite3_close(m_db);
            m_db = nullptr;
            throw cannotOpen(m_path, e.code());
        }
        m_pageSize = qMax<sqlite3_int64>(512, numberOn(m_db, "PRAGMA main.page_size"));
        // In place of the automatic checkpoint inside the commit that fills the log (see afterCommit).
        sqlite3_wal_hook(m_db, &SqliteConnection::walCommitted, this);
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(m_db, "jet_val", 1, flags, nullptr, fnVal, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_iif", 3, flags, nullptr, fnIif, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_format", 2, flags, nullptr, fnFormat, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_left", 2, flags, nullptr, fnLeft, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_right", 2, flags, nullptr, fnRight, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_mid", 2, flags, nullptr, fnMid, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_mid", 3, flags, nullptr, fnMid, nullptr, nullptr);
        sqlite3_create_function(m_db, "roc_days", 1, flags, nullptr, fnRocDays, nullptr, nullptr);
        sqlite3_create_function(m_db, "round_to", 2, flags, nullptr, fnRoundTo, nullptr, nullptr);
        sqlite3_create_function(m_db, "jet_date", 0, SQLITE_UTF8, nullptr, fnJetDate, nullptr, nullptr);
    }

    void closeHandle()
    {
        m_last = nullptr;
        for (auto& [sql, s] : m_cache) sqlite3_finalize(s->st);
        m_cache.clear();
        m_manyRows.clear();
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    // The log's pages go into the database file by a checkpoint. The engine's own runs inside the
    // commit that takes the log past 1000 pages, so that save waits for it (up to a second on a
    // large file). Here that commit only asks for one when the thread is next idle (after the
    // save's message is up), a bulk write's too; a log that grows past 10 000 KB while that request
    // waits (writes one after another, never idle) is checkpointed at once, as is one of a thread
    // without an event loop. Commits are whole in the log either way. Told in bytes: the same for
    // files of either page size.
    static constexpr qint64 kIdleCheckpointBytes = 1000 * 1024, kCheckpointNowBytes = 10000 * 1024;

    static int walCommitted(void* self, sqlite3*, const char*, int pages)
    {
        static_cast<SqliteConnection*>(self)->afterCommit(pages);
        return SQLITE_OK;
    }

    void afterCommit(int pages)
    {
        const qint64 logged = qint64(pages) * m_pageSize;
        if ((logged >= kCheckpointNowBytes && m_checkpointPending) ||
            (logged >= kIdleCheckpointBytes && !QAbstractEventDispatcher::instance(QThread::currentThread()))) {
            checkpoint();
            return;
        }
        if (logged < kIdleCheckpointBytes || m_checkpointPending) return;
        m_checkpointPending = true;
        QTimer::singleShot(0, &m_idle, [this] {
            m_checkpointPending = false;
            if (sqlite3_get_autocommit(m_db)) checkpoint();   // in a transaction: the next commit asks again
        });
    }

    // A read transaction during which nothing is written into the database file. In the log's mode
    // that holds when the read begins while the log is empty: such a read takes the file alone,
    // and a checkpoint, the only writer of the file, waits until it ends (others' writes still go
    // into the log). The log is emptied first; a write that comes between makes it try again.
    void beginFrozenRead(bool wal)
    {
        const QByteArray log = QFile::encodeName(m_path + QStringLiteral("-wal"));
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (attempt) QThread::msleep(25 * attempt);
            if (wal) sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            execScript(QStringLiteral("BEGIN"));
            try {
                query(QStringLiteral("SELECT count(*) FROM main.sqlite_master"), {});
            } catch (...) {
                rollbackQuietly();
                throw;
            }
            struct stat st {};
            if (!wal || ::stat(log.constData(), &st) != 0 || st.st_size == 0) return;
            rollbackQuietly();
        }
        throw Error(QStringLiteral("資料庫持續有資料寫入, 無法取得一致的備份, 請稍後再試"));
    }

    // Runs `work` (which writes the whole file) in the rollback journal's mode when no other
    // connection is open to the database, then in the log's mode again: in the log's mode every page
    // written goes into the log, where finding a page costs more with every page already there
    // (minutes for a few million). Otherwise in the log's mode, the log emptied afterwards.
    template <class Work>
    void inRollbackJournal(Work work)
    {
        const bool journaled = leaveLog(false);
        try {
            work();
        } catch (...) {
            try {
                backToLog(journaled);
            } catch (...) {
            }
            throw;
        }
        backToLog(journaled);
    }

    // The rollback journal's mode, when no other connection is open to the database (true); with
    // `holdFile` the file stays locked against every other connection from that moment on, until
    // backToLog.
    bool leaveLog(bool holdFile)
    {
        if (holdFile) execScript(QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE"));
        // Asked once, without the retries of a statement that meets a lock.
        m_busyLimit = 200;
        QByteArray mode;
        sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", [](void* out, int n, char** values, char**) {
            if (n > 0 && values[0]) *static_cast<QByteArray*>(out) = values[0];
            return 0;
        }, &mode, nullptr);
        m_busyLimit = -1;
        noteStatement(QStringLiteral("PRAGMA journal_mode=DELETE"));
        const bool journaled = mode.compare("delete", Qt::CaseInsensitive) == 0;
        if (holdFile && !journaled) execScript(QStringLiteral("PRAGMA main.locking_mode=NORMAL"));
        return journaled;
    }
    void backToLog(bool journaled)
    {
        if (!journaled) {
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            return;
        }
        execScript(QStringLiteral("PRAGMA main.locking_mode=NORMAL; PRAGMA journal_mode=WAL"));
    }

    // The database written anew into `into` while this connection holds the file (leaveLog(true)),
    // then put in its place; this connection then opens the new file.
    void compactInto(const QString& live, const QString& into, const std::function<void()>& tick, const std::function<void()>& letGo)
    {
        const QByteArray livePath = QFile::encodeName(live);
        struct stat liveStat {};
        if (::stat(livePath.constData(), &liveStat) != 0)
            throw Error(QStringLiteral("無法讀取資料庫檔案 %1: %2").arg(live, QString::fromLocal8Bit(std::strerror(errno))));
        noteStatement(QStringLiteral("-- compact into a new file"));
        rewriteDatabase(m_db, into, m_info.password.toUtf8(), kSqlitePageSize, tick);
        // A descriptor of the new file closed once this connection holds locks on it would drop them.
        if (letGo) letGo();
        const QByteArray intoPath = QFile::encodeName(into);
        ::chmod(intoPath.constData(), liveStat.st_mode & 07777);
        if (std::rename(intoPath.constData(), livePath.constData()) != 0)
            throw Error(QStringLiteral("無法寫入 %1: %2").arg(live, QString::fromLocal8Bit(std::strerror(errno))));
        // From here the path names the new file. The one replaced is still locked by this
        // connection: its first page is wiped, so that a connection that opened it meanwhile and
        // reads it now finds no database (and opens the path again) rather than the data as they
        // were, once the rename is sure to last.
        if (syncFolderOf(live)) {
            sqlite3_file* file = nullptr;
            if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods) {
                const std::vector<char> zeros(size_t(kSqlitePageSize), 0);
                file->pMethods->xWrite(file, zeros.data(), int(zeros.size()), 0);
            }
        }
        closeHandle();
        openHandle();
    }

    struct FileStamp {
        qint64 size = -1, seconds = 0, nanoseconds = 0;
        bool operator!=(const FileStamp& o) const { return size != o.size || seconds != o.seconds || nanoseconds != o.nanoseconds; }
    };
    static FileStamp fileStamp(const QString& path)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
        return {qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
    }

    void rollbackQuietly()
    {
        try {
            rollback();
        } catch (...) {
        }
    }

    void handTo(QThread* thread) override { m_idle.moveToThread(thread); }

    // Passive: copies what no reader still needs, waits for nobody; a failure leaves the log as it is.
    void checkpoint() { sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }

    static int onBusy(void* self, int count)
    {
        auto* c = static_cast<SqliteConnection*>(self);
        if (count == 0) c->m_busySince.start();
        if (c->m_busySince.elapsed() >= (c->m_busyLimit >= 0 ? c->m_busyLimit : writeLockWait())) return 0;
        sqlite3_sleep(1);
        return 1;
    }
    QElapsedTimer m_busySince;
    int m_busyLimit = -1;   // ms; below zero writeLockWait()
    ConnectionInfo m_info;
    WriterQueue m_writers;
    Writes m_writes = Writes::Any;   // the open transaction's, as asked (the file's lock covers all)

    QObject m_idle;   // the idle checkpoint's timer dies with the connection
    bool m_checkpointPending = false;
    qint64 m_pageSize = kSqlitePageSize;   // the file's
    QString m_path;

    // A statement taken for one call (prepared and bound), given back when the call ends.
    struct Lease {
        Lease(SqliteConnection& c, const QString& sql, const Params& params) : c(c), s(c.acquire(sql))
        {
            c.noteStatement(sql);
            c.noteRoundTrip();
            try {
                c.bind(*s, params);
            } catch (...) {
                c.release(s);
                throw;
            }
        }
        ~Lease() { c.release(s); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteConnection& c;
        Stmt* s;
    };

    class SqliteCursor final : public CursorImpl {
    public:
        SqliteCursor(SqliteConnection& c, const QString& sql, const Params& params) : m_lease(std::in_place, c, sql, params) {}
        bool next() override
        {
            if (!m_lease) return false;
            Stmt& s = *m_lease->s;
            const int rc = m_started ? sqlite3_step(s.st) : m_lease->c.stepRetrying(s.st);
            if (!m_started) {
                m_cols = m_lease->c.columnsOf(s);
                m_started = true;
            }
            if (rc == SQLITE_ROW) {
                QVariant* cells = nextCells();
                for (int i = 0; i < int(m_cols->size()); ++i) assignCell(cells[i], s.st, i);
                return true;
            }
            if (rc != SQLITE_DONE) {
                try {
                    m_lease->c.fail(s, rc);
                } catch (...) {
                    m_lease.reset();
                    throw;
                }
            }
            m_lease.reset();   // done: the statement no longer holds a read snapshot
            return false;
        }

    private:
        std::optional<Lease> m_lease;
        bool m_started = false;
    };

    Stmt* acquire(const QString& sql)
    {
        checkWrite(sql);
        // The statement of the last call again, recognised by its text's storage (a shared copy
        // is kept, so equal storage means equal text).
        if (m_last && !m_last->busy && m_last->sql.constData() == sql.constData() && m_last->sql.size() == sql.size()) {
            m_last->busy = true;
            return m_last;
        }
        auto it = m_cache.find(sql);
        if (it != m_cache.end() && !it->second->busy) {
            it->second->busy = true;
            return m_last = it->second.get();
        }
        auto s = std::make_unique<Stmt>();
        s->sql = sql;
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s->st, nullptr);
        if (rc != SQLITE_OK) {
            const QString m = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(s->st);
            throw Error(m, sql, kindOf(sqlite3_extended_errcode(m_db), m), rc);
        }
        s->busy = true;
        // A statement already running (a cursor reading it) leaves its cache entry alone.
        if (it == m_cache.end() && isCacheable(sql)) {
            if (m_cache.size() >= kMaxCachedStatements) dropIdleStatements();
            s->cached = true;
            return m_last = m_cache.emplace(sql, std::move(s)).first->second.get();
        }
        return s.release();
    }

    void release(Stmt* s)
    {
        traffic.steps += quint64(sqlite3_stmt_status(s->st, SQLITE_STMTSTATUS_VM_STEP, 1));
        sqlite3_reset(s->st);
        s->busy = false;
        if (!s->cached) {
            sqlite3_finalize(s->st);
            delete s;
        } else if (s->broken) {
            if (m_last == s) m_last = nullptr;
            sqlite3_finalize(s->st);
            m_cache.erase(s->sql);
        }
    }

    void dropIdleStatements()
    {
        m_last = nullptr;
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->second->busy) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second->st);
            it = m_cache.erase(it);
        }
    }

    void bind(Stmt& s, const Params& params)
    {
        const int expected = sqlite3_bind_parameter_count(s.st);
        if (expected != int(params.size()))
            throw Error(QStringLiteral("參數個數不符: 需要 %1 個, 傳入 %2 個").arg(expected).arg(params.size()), s.sql);
        if (s.params.size() < params.size()) s.params.resize(params.size());
        for (int i = 0; i < expected; ++i) {
            BoundValue& b = s.params[size_t(i)];
            bindValue(params[size_t(i)], b);
            const int idx = i + 1;
            int rc = SQLITE_OK;
            switch (b.kind) {
            case BoundValue::Kind::Null: rc = sqlite3_bind_null(s.st, idx); break;
            case BoundValue::Kind::Integer: rc = sqlite3_bind_int64(s.st, idx, b.integer); break;
            case BoundValue::Kind::Real: rc = sqlite3_bind_double(s.st, idx, b.real); break;
            case BoundValue::Kind::Text: rc = sqlite3_bind_text(s.st, idx, b.bytes.constData(), int(b.bytes.size()), SQLITE_STATIC); break;
            case BoundValue::Kind::Blob: rc = sqlite3_bind_blob(s.st, idx, b.bytes.constData(), int(b.bytes.size()), SQLITE_STATIC); break;
            }
            if (rc != SQLITE_OK) fail(s, rc);
        }
    }

    // The statement's column names, shared between its results while they stay the same.
    std::shared_ptr<const QStringList> columnsOf(Stmt& s)
    {
        const int n = sqlite3_column_count(s.st);
        bool same = int(s.names.size()) == n;
        for (int i = 0; same && i < n; ++i) same = s.names[size_t(i)] == sqlite3_column_name(s.st, i);
        if (!same) {
            auto cols = std::make_shared<QStringList>();
            s.names.clear();
            for (int i = 0; i < n; ++i) {
                s.names.emplace_back(sqlite3_column_name(s.st, i));
                cols->append(QString::fromUtf8(s.names.back()));
            }
            s.cols = std::move(cols);
        }
        return s.cols;
    }

    // The busy timeout covers lock waits; a snapshot conflict in WAL at a statement's first step
    // is retried briefly.
    int stepRetrying(sqlite3_stmt* st)
    {
        int rc;
        for (int attempt = 0;; ++attempt) {
            rc = sqlite3_step(st);
            if ((rc & 0xff) != SQLITE_BUSY || inTransaction() || attempt > 200) return rc;
            sqlite3_reset(st);
            sqlite3_sleep(50);
        }
    }

    [[noreturn]] void fail(Stmt& s, int rc)
    {
        const int ext = sqlite3_extended_errcode(m_db);
        const QString m = QString::fromUtf8(sqlite3_errmsg(m_db));
        const Error::Kind kind = kindOf(ext, m);
        // A statement that broke for another reason than the data is prepared afresh next time.
        if ((rc & 0xff) != SQLITE_CONSTRAINT && kind != Error::Kind::Busy) s.broken = true;
        throw statementError(m_path, m, s.sql, rc, kind);
    }

    sqlite3* m_db = nullptr;
    std::unordered_map<QString, std::unique_ptr<Stmt>> m_cache;
    std::unordered_map<QString, bool> m_manyRows;   // insertsManyRows, by table
    Stmt* m_last = nullptr;   // in m_cache
};

} // namespace

int keySqliteFile(sqlite3* handle, const QByteArray& path, const QByteArray& key)
{
    auto firstRead = [&] { return sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); };
    if (key.isEmpty()) return firstRead();
    if (const int rc = sqlite3_key(handle, key.constData(), int(key.size())); rc != SQLITE_OK) return rc;
    const int journaled = journalPageSize(path);
    const int first = journaled ? journaled : kSqlitePageSize;
    int rc = SQLITE_NOTADB;
    // A failed try leaves the derived key in place: the other size costs one page's decryption.
    for (const int size : {first, first == kSqlitePageSize ? kOlderSqlitePageSize : kSqlitePageSize}) {
        const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(size);
        if ((rc = sqlite3_exec(handle, pragma.constData(), nullptr, nullptr, nullptr)) != SQLITE_OK) return rc;
        if ((rc = firstRead()) != SQLITE_NOTADB) return rc;
    }
    return rc;
}

int keySqliteFileFromItsSalt(sqlite3* handle, const QByteArray& path, const QByteArray& key)
{
    // The cipher's defaults for its files: their first 16 bytes are the salt.
    constexpr int kSaltBytes = 16, kKeyBytes = 32, kRounds = 64000;
    if (key.isEmpty() || key.startsWith("x'") || key.startsWith("X'")) return keySqliteFile(handle, path, key);
    // Read through the handle's own descriptor of the file: closing another one would let go of
    // every lock this process holds on the file, and another process could then take it alone
    // (and remove the log the connections here still write).
    unsigned char salt[kSaltBytes];
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->xRead(file, salt, int(sizeof salt), 0) != SQLITE_OK)
        return keySqliteFile(handle, path, key);
    unsigned char derived[kKeyBytes];
    pbkdf2_hmac_sha1(size_t(key.size()), reinterpret_cast<const uint8_t*>(key.constData()), kRounds, sizeof salt, salt, sizeof derived, derived);
    QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char*>(derived), sizeof derived).toHex() +
                     QByteArray(reinterpret_cast<const char*>(salt), sizeof salt).toHex() + "'";
    const int rc = keySqliteFile(handle, path, raw);
    sodium_memzero(derived, sizeof derived);
    sodium_memzero(raw.data(), size_t(raw.size()));
    return rc;
}

SqliteFileCheck checkSqliteFile(const QString& path, const QByteArray& key, const std::function<void()>& tick)
{
    SqliteFileCheck out;
    sqlite3* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // Writable as the restore opens it, but nothing here writes: no statement changes the file.
    int rc = sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = keySqliteFile(handle, file, key);
    if (rc != SQLITE_OK) {
        out.opened = rc == SQLITE_NOTADB ? SqliteFileCheck::Opened::WrongKey : SqliteFileCheck::Opened::Damaged;
        out.error = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        sqlite3_close(handle);
        return out;
    }
    out.opened = SqliteFileCheck::Opened::Yes;
    out.pageSize = numberOn(handle, "PRAGMA main.page_size");
    out.pageCount = numberOn(handle, "PRAGMA main.page_count");
    out.hasMigrations = numberOn(handle, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_migrations'") > 0;
    Watch watch(handle, tick);
    QStringList findings;
    sqlite3_stmt* st = nullptr;
    watch.start();
    rc = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(10)", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(st);
    watch.stop();
    sqlite3_close(handle);
    watch.rethrow();
    if (rc != SQLITE_DONE) findings << error;
    out.integrity = findings.isEmpty() ? error : findings.join(QLatin1Char('\n'));
    return out;
}

bool isUnreadableBackupPage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::unique_ptr<Connection> openSqlite(const ConnectionInfo& info) { return std::make_unique<SqliteConnection>(info); }

void setFreeSpaceFunction(std::function<qint64(const QString&)> function) { freeSpaceFunction() = std::move(function); }

} // namespace db

#pragma once
// The database layer: one interface over two engines (SQLCipher file, PostgreSQL).
//
//   auto& c = db::conn();                       // the process's cached connection
//   db::Rows rows = c.query("SELECT 代號, 姓名 FROM 人員資料 WHERE 代號 = ?", {code});
//   for (const db::Row& r : rows) r.text("姓名");
//   db::Transaction tx(c);                      // holds the write lock
//   c.exec("INSERT INTO T (a, b) VALUES (?, ?)", {1, QString("x")});
//   tx.commit();                                // destructor rolls back otherwise
//
// Parameters are '?' placeholders bound from QVariant by type: null QVariant -> NULL,
// bool/int/qlonglong -> integer, double -> real, QString -> text, QByteArray -> blob.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {

enum class Engine { SQLite, Postgres };

using Params = std::vector<QVariant>;

// Every failure of the layer: the engine's own message plus the failing statement.
class Error : public std::runtime_error {
public:
    enum class Kind { Other, UniqueViolation, Busy, WrongPassword, CannotOpen, NoSuchObject };
    Error(const QString& message, const QString& sql = {}, Kind kind = Kind::Other, int code = 0);
    QString message() const { return m_message; }   // the engine's message alone
    QString sql() const { return m_sql; }
    Kind kind() const { return m_kind; }
    int code() const { return m_code; }
    bool isUniqueViolation() const { return m_kind == Kind::UniqueViolation; }

private:
    QString m_message, m_sql;
    Kind m_kind;
    int m_code;
};

// One row of a client-side result: columns by position or by name (case-insensitive).
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> cols, std::vector<QVariant> vals)
        : m_cols(std::move(cols)), m_vals(std::move(vals)) {}
    int size() const { return int(m_vals.size()); }
    int indexOf(const QString& column) const;            // -1 when absent
    const QVariant& operator[](int i) const { return m_vals.at(size_t(i)); }
    const QVariant& value(const QString& column) const;  // throws Error when absent
    bool isNull(const QString& column) const { return value(column).isNull(); }
    bool isNull(int i) const { return m_vals.at(size_t(i)).isNull(); }
    QString text(const QString& column) const;           // null -> ""
    QString text(int i) const;
    double number(const QString& column) const;          // Jet val(): leading number of the text, 0 for null
    double number(int i) const;
    qlonglong integer(const QString& column) const { return qlonglong(number(column)); }
    QByteArray blob(const QString& column) const;
    const QStringList& columns() const { return *m_cols; }

private:
    std::shared_ptr<const QStringList> m_cols;
    std::vector<QVariant> m_vals;
};

// A whole result fetched at once (static, read-only).
class Rows {
public:
    Rows() : m_cols(std::make_shared<QStringList>()) {}
    Rows(std::shared_ptr<const QStringList> cols, std::vector<Row> rows)
        : m_cols(std::move(cols)), m_rows(std::move(rows)) {}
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

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // Runs a statement; returns the number of rows changed.
    virtual qlonglong exec(const QString& sql, const Params& params = {}) = 0;
    virtual Rows query(const QString& sql, const Params& params = {}) = 0;
    // Several statements separated by ';', no parameters (schema scripts).
    virtual void execScript(const QString& sql) = 0;
    virtual bool inTransaction() const = 0;
    // Whether a table or view of that name exists.
    virtual bool hasTable(const QString& name) = 0;
    virtual QStringList columnsOf(const QString& table) = 0;

    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});

    // Transaction primitives; use db::Transaction rather than these.
    virtual void begin() = 0;      // takes the database's write lock
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// RAII transaction holding the write lock; rolls back unless committed.
// Nested use on a connection already in a transaction joins the outer one.
class Transaction {
public:
    explicit Transaction(Connection& c);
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
};

std::unique_ptr<Connection> open(const ConnectionInfo& info);

// The process's cached connection (opened on first use after configure()).
void configure(const ConnectionInfo& info);
const ConnectionInfo& configured();
Connection& conn();
void closeCached();
bool isConfigured();

// Update the row matched by the key columns, or insert it when there is none.
void upsert(Connection& c, const QString& table,
            const std::vector<std::pair<QString, QVariant>>& keys,
            const std::vector<std::pair<QString, QVariant>>& values);

// Jet's Val(): the longest leading decimal number of a text, leading spaces skipped; 0 when none.
double jetVal(const QString& text);
double jetVal(const QVariant& v);
// VB Format(number, pattern) for the numeric patterns the reports use: "0", "0.00", "#,##0", "#,##0.00", "0.0%".
QString jetFormat(double value, const QString& pattern);

} // namespace db

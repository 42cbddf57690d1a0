#pragma once
// What the two engines share inside the layer.
#include "db/Batch.h"
#include "db/Database.h"

namespace db {
// Prepared statements a connection keeps at most.
inline constexpr size_t kMaxCachedStatements = 256;
std::unique_ptr<Connection> openSqlite(const ConnectionInfo& info);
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

// Whether a statement is worth keeping prepared: queries and row changes, not schema changes,
// settings or transaction control.
bool isCacheable(const QString& sql);

// The statements of a script: its non-empty pieces between ';' (a ';' inside a literal miscounts).
quint64 statementsIn(const QString& sql);

// A number as Jet shows it in text: whole numbers without a decimal point ("2", "1234.5").
QString numberText(double d);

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
    // db::execLater: by default at once.
    virtual void execLater(const std::vector<Command>& commands) { execAll(commands); }
    // db::useKeptPlans: by default nothing to do.
    virtual void useKeptPlans() {}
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

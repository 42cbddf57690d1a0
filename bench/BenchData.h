#pragma once
// A busy paper trader's years of records, generated from a fixed seed into a scratch database
// through the db layer: masters, sales and purchases with their stock logs, stock adjustments,
// transfers, peer lending, vouchers, invoices and price lists. Consistent across tables: every document has
// its lines, stock per warehouse equals the movements, every voucher balances.
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace bench {

struct DataSize {
    QString name;
    int years = 1;
    int customers = 0, vendors = 0, products = 0, warehouses = 0;
    int sales = 0;              // documents; lines 1..9 each (5 on average)
    int purchases = 0;          // documents; lines 1..9 each
    int voucherLines = 0;       // transfer voucher lines, 2..8 per voucher
    int adjustments = 0;        // stock-in and stock-out documents each, 1..5 lines
    int transfers = 0;          // 1..5 lines
    int lendings = 0;           // peer lending documents of the four kinds, 1..3 lines
    int invoices = 0;           // issued uniform invoices, and as many register entries each side
    int priceLines = 0;         // price-list lines per customer and per vendor (priced per ream)
};

// "small": one year, for CI; "full": ten years of a busy trader. Unknown names give an empty name.
DataSize dataSize(const QString& name);

struct GeneratedCounts {
    qlonglong rows = 0;         // every row written
    qlonglong salesLines = 0, purchaseLines = 0, voucherLines = 0;
};

// Fills an empty database holding the schema. `progress` gets a line now and then. Deterministic:
// the same size and seed give the same rows. Throws db::Error.
GeneratedCounts generate(db::Connection& c, const DataSize& size, quint64 seed,
                         const std::function<void(const QString&)>& progress = {});

// The fixed names the benchmark reaches for.
QString productCode(int i);          // "P000001" ...
QString customerCode(int i);         // "C00001" ...
QString vendorCode(int i);           // "V0001" ...
QString warehouseName(int i);        // "倉01" ...
inline QString u(const char* s) { return QString::fromUtf8(s); }
inline const QString kBenchUser = QStringLiteral("B01");
inline const QString kBenchPassword = QStringLiteral("bench");

} // namespace bench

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

struct SettledCounts {
    bool alreadySettled = false;   // receipts named billing lines before: nothing was done
    qlonglong invoicedLines = 0, writeOffLines = 0, paidDocuments = 0, payingReceipts = 0, paidIntakes = 0;
};

// What a working company's receipts and invoices leave on the billing lines, written set-based on a
// generated database (by generate(), and on its own to bring older generated data up to date):
// - each issued uniform invoice numbers the billing lines of its customer's document of its month;
// - each receipt writes off, oldest first, its customer's billing documents of the months before its
//   own that no earlier receipt paid, as the receipt save writes them: one line per priced line in
//   full (原 amounts kept), 已收金額 on the priced lines, the cheque amount, 合計 and 收款未銷.
// - intake documents before the last three months that no payment names are paid in full by a
//   payment of the same number (lines, 已付金額, totals as the payment save writes them).
// Receipts with nothing to pay keep their advance line. Documents after a customer's last receipt
// stay open. Deterministic; runs in the caller's transaction; a database whose receipts already name
// billing lines is left alone. Throws db::Error.
SettledCounts settle(db::Connection& c);

// The accounts the automatic vouchers name beside the generated chart (tax, receivables and
// payables, cheques, the bank), added where missing: older generated data lacks them.
void addVoucherAccounts(db::Connection& c);

// The fixed names the benchmark reaches for.
QString productCode(int i);          // "P000001" ...
QString customerCode(int i);         // "C00001" ...
QString vendorCode(int i);           // "V0001" ...
QString warehouseName(int i);        // "倉01" ...
inline QString u(const char* s) { return QString::fromUtf8(s); }
inline const QString kBenchUser = QStringLiteral("B01");
inline const QString kBenchPassword = QStringLiteral("bench");

} // namespace bench

#pragma once
// What the sales entry window reads beside the document itself, and the two things it writes
// beside the sales save: a copy of a stored sale and a purchase made from a stored sale. Widget-free.
#include "common/core/Document.h"
#include <QString>
#include <optional>
#include <map>
#include <set>

namespace db { class Connection; }

// A buyer as the sales window takes it over.
struct SalesCustomer {
    QString code, name, grade, phone, closingDay, salesman, salesmanName, memo, address;
    double taxRate = 0;
    int months = 0;
};

// The one buyer whose code, short name or index code is `key` exactly (not graded "不可出貨"; a
// grade left empty is no refusal); with `consignedOnly` only customers holding consigned stock.
// nullopt when none or several match.
std::optional<SalesCustomer> FindSalesCustomer(db::Connection& c, const QString& key, bool consignedOnly);
// The customer of that code, whatever its grade.
std::optional<SalesCustomer> ReadSalesCustomer(db::Connection& c, const QString& code);

// The staff member whose code or name is `key` exactly (code, name), the first the database gives;
// nullopt when none.
std::optional<std::pair<QString, QString>> FindSalesStaff(db::Connection& c, const QString& key);

// A ship-to party as the sales window takes it over: its code, short name, phone (電話1) and
// delivery address (送貨地址1).
struct SalesShipTo {
    QString code, name, phone, address;
};
// The one party that may receive goods (a vendor, or neither customer nor vendor) whose code, short
// name or index code is `key` exactly; nullopt when none or several match.
std::optional<SalesShipTo> FindSalesShipTo(db::Connection& c, const QString& key);

// The billing month of a sale: the sale's month (one on after the closing day), then day 10 of it
// plus 30 days per counted month.
QString SalesBillingMonth(const QString& closingDay, int months, const QString& saleDate);

// What the window shows beside a line's product: its 目前庫存 in the document's warehouse, its 批號
// and the customer's consigned quantity (寄庫數), as ReadSalesProduct gives them; and its 每束張數,
// which the line takes over.
struct SalesStockKey {
    QString product, warehouse, customer;
    bool operator==(const SalesStockKey&) const = default;
};
struct SalesProductHint {
    QString stock, batch, consigned;
    double bundle = 0;
};
// nullopt for an unknown code.
std::optional<SalesProductHint> ReadSalesProductHint(db::Connection& c, const SalesStockKey& key);

// What happened to a stored sale afterwards.
struct SalesDocumentFacts {
    bool priced = false;        // a priced line names it
    double received = 0;        // Σ 已收金額 of its priced lines
    QString purchase;           // the purchase made from it, "" when none
    std::set<int> paidLines;    // lines whose priced line has money received
    std::map<int, QString> pricingUnits;   // each line's product's 計價單位
    std::optional<SalesCustomer> customer;           // the customer of `customer`, when on file
    std::optional<SalesProductHint> line;            // the hint of `line`, when one was asked for and is on file
};
// All read at once (one round trip on a server).
SalesDocumentFacts ReadSalesDocumentFacts(db::Connection& c, const QString& number, const QString& customer,
                                          const std::optional<SalesStockKey>& line = std::nullopt);
// The same by the stored document alone, to send with it: its customer, and the hint of its first
// line's product in its warehouse for its customer. SalesDocumentFactsOf takes their rows; the hint
// counts only when read under `line` (*lineRead says whether it was).
std::vector<db::Command> SalesDocumentFactsReads(const QString& number);
SalesDocumentFacts SalesDocumentFactsOf(const std::vector<db::Rows>& read, const std::optional<SalesStockKey>& line, bool* lineRead);

// A product as a sales line takes it: the master row (紙品資料) with its 目前庫存 in `warehouse` and
// the customer's consigned quantity as 寄庫數 (null when the customer holds none). nullopt for an
// unknown code.
std::optional<db::Row> ReadSalesProduct(db::Connection& c, const QString& code, const QString& warehouse,
                                        const QString& customer);

// The customer's consigned products (寄庫紙品資料), by product code.
db::Rows ReadConsignedProducts(db::Connection& c, const QString& customer);

// The sale one step from `current` in the order of 銷貨日期, then 銷貨單號 (First and Last ignore
// `current`); nullopt past an end or when there is none. A `current` no longer stored stands after
// the last. Headers without a date (none the save writes; converted data may hold them) come first,
// by number. Reads along the index on (銷貨日期, 銷貨單號).
std::optional<QString> SalesNeighbour(db::Connection& c, const QString& current, db::KeyStep step);
// The read of the newest dated sale, the Last step's first, to send with others.
db::Command SalesNewestRead();

// The number the next sale of `date` would take (the shown proposal; the save hands out its own).
QString ProposeSalesNumber(db::Connection& c, const QString& date);

// A new sale copied from `shown`, the document as the window shows it (saved or not): header and
// lines, every line at its full quantity, dated `date` with the billing month of that date;
// numbered `number`, or when that is empty the next of `numberDate`'s series (of `date` when that is
// empty too), the columns others write at their start values. Returns the new number. One
// transaction.
QString CopySalesDocument(db::Connection& c, const DocumentModel& shown, const QString& number, const QString& date,
                          const QString& numberDate = {});

// A purchase made from the stored sale (to the vendor whose short name is "."), saved as a purchase
// document so that it posts its stock, and linked to the sale by 銷貨單號. Refused when the sale
// already has a purchase, or no such vendor exists. Returns the purchase number. One transaction.
QString ConvertSaleIntoPurchase(db::Connection& c, const QString& salesNumber);

// The query list of the sales window: one row per line (one per document without lines) of the
// documents the criterion finds, with the 21 columns of the list, the number again last.
struct SalesQueryCriteria {
    int option = 0;          // 0 銷貨單號, 1 客戶名稱 (+ product), 2 紙品代號, 3 紙品名稱, 4 發票號碼, 5 客戶名稱 (+ 請款年月)
    QString text, second;    // the main and the second criterion
    QString from, to;        // the date range (options 0 to 3), RocDate; an empty end sets no bound
    // The query page's boxes: both ends apply as typed, compared as text, so that an empty start is
    // below every date and an empty end above none.
    bool typedRange = false;
    int kind = 3;            // 0 銷貨, 1 銷退, 2 consignment (寄入, 寄出), 3 all
    bool negotiated = false, cut = false, unsigned_ = false;
    bool byCustomer = true;  // ordered by customer, else by number
};
struct SalesQuery {
    QString sql;
    db::Params params;
    // Where only whole documents are chosen (no condition on their lines): the list's first rows,
    // those of its first 100 documents, read without sorting the whole list first (with the same
    // `params`). Else empty.
    QString firstSql;
};
// The statement is written for `engine`.
SalesQuery SalesQueryStatement(const SalesQueryCriteria& k, db::Engine engine);

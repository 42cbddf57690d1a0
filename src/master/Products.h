#pragma once
// The paper products, table 紙品資料: the product save with the code and name it carries into
// every table that names the product, the pricing-unit rule over the party price lists and the
// seeding of a new product's price-list rows, the delete and its usage guard, the notes and the
// stock per warehouse a user corrects by hand.
#include "common/core/Record.h"
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db { class Connection; struct Command; class Rows; }

// The record of a product: every column of 紙品資料 (texts trimmed, numbers as numbers); nullopt
// when no row has the code. Throws db::Error.
std::optional<Record> ReadProduct(db::Connection& c, const QString& code);

// Whether a document line, movement, settlement or register line of another subsystem names the
// product (seventeen code columns, checked in a fixed order up to the first hit). Throws db::Error.
bool IsProductInUse(db::Connection& c, const QString& code);

// The product master's record and, where `askUse` holds for it, whether it is in use
// (IsProductInUse): the record is read with the first usage column (one round trip), the others
// only when that one does not name the product.
struct ShownProduct {
    std::optional<Record> record;   // nullopt: no such product
    bool inUse = false;
};
ShownProduct ReadShownProduct(db::Connection& c, const QString& code, const std::function<bool(const Record&)>& askUse);
// The same with `before` sent ahead of those reads (one round trip): nullopt, with nothing read
// further, when `goOn` does not hold for `before`'s rows.
std::optional<ShownProduct> ReadShownProduct(db::Connection& c, const QString& code, const std::function<bool(const Record&)>& askUse,
                                             const std::vector<db::Command>& before,
                                             const std::function<bool(const std::vector<db::Rows>&)>& goOn);

// The defaults a save puts on the page before anything is checked: a before-discount list price
// of 0 (or none) takes the list price, with the discount "100"; sales side, then purchase side.
void ApplyProductDefaults(Record& r);
// The checks of a save, on the page's record: a category code without a category name
// (類別) is emptied; an empty code, name or category code is refused with
// "「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!" (title "錯誤", stop icon).
void CheckProduct(Record& r);

// One transaction.
//   oldKey empty: a new product; its row (庫存數量 included), then one price-list row per
//     customer and per vendor in the family of its pricing unit (below).
//   oldKey set: an edited product. First the product's code (when it changed) and its name go into
//     every table that names it (warehouse balances, document and register lines, stock logs,
//     price records and the eight price lists), then the row under oldKey is rewritten (庫存數量
//     left alone), then the pricing-unit rule with `loadedPricingUnit`, the unit the product was
//     shown with:
//       same unit: nothing;
//       neither unit 磅/令/張: the unit of the product's priced sales and intake lines and of its
//         adjustment lines takes the new one; the price lists stay;
//       otherwise: the product leaves all eight price lists and is seeded anew.
// Seeding: 磅 -> 客戶牌價明細/廠商牌價明細 (磅價, 令價), 令 -> _令 (折扣前令價, 折扣, 折扣後令價),
// 張 -> _張, any other unit -> _其它 (單價); 日期 today. For 令 and 張 the discount of each side is
// the one of the newest row (by 日期) of that side's family whose product is of the same category
// name; none, 0 or no number gives 100; the price after discount is before x discount / 100 to
// 2 decimals. A duplicate code throws db::Error (isUniqueViolation); an edited product that is no
// longer stored throws std::runtime_error. Nothing stays written after a throw.
void WriteProduct(db::Connection& c, const Record& r, const QString& oldKey, const QString& loadedPricingUnit);

// One transaction: refuses a product in use (IsProductInUse) with RuleViolation
// "因為此筆紙品資料包含相關其它資料紀錄, 故無法刪除紀錄!" (title "刪除錯誤", stop icon); otherwise
// deletes its row, its warehouse balances, its rows of the eight price lists, its price agreement
// lines and its per-customer sales prices (紙品銷貨牌價). Returns the code
// that follows it in code order ("" after the last). A code no longer stored throws
// std::runtime_error. Throws db::Error.
QString RemoveProduct(db::Connection& c, const QString& code);

// The six characteristic notes (特性1..特性6, trimmed) into the product's row, one transaction;
// false (nothing written) when no row has the code. Throws db::Error.
bool WriteProductNotes(db::Connection& c, const QString& code, const QStringList& notes);

// Price columns of one product (`columns`, numeric columns of 紙品資料, e.g. 進貨牌價) set to
// `values`, in the caller's transaction; false when no row has the code. A name that is not a
// column of the table throws std::invalid_argument. Throws db::Error.
bool WriteProductPrices(db::Connection& c, const QString& code, const QStringList& columns, const std::vector<double>& values);
// The same write as a statement, for a document's products sent together (Connection::execAll).
db::Command ProductPricesCommand(const QString& code, const QStringList& columns, const std::vector<double>& values);

// One warehouse balance as a user enters it.
struct WarehouseBalance {
    QString warehouse;
    double quantity = 0;
};
// One transaction: the product's balances become `balances` (warehouse trimmed) and, when the
// product row exists, its total their sum; returns the sum. A warehouse given twice throws
// db::Error (isUniqueViolation) and nothing changes.
double WriteProductStock(db::Connection& c, const QString& code, const std::vector<WarehouseBalance>& balances);

// The brand and category a typed product code names (ProductCodeLayout): the 名稱 of the brand
// whose 代號 is its first character, the 代號 and 類別 of the category whose 代號 is characters
// 2-3; empty when there is none. Throws db::Error.
struct CodeClassification {
    std::optional<QString> brandName;
    std::optional<std::pair<QString, QString>> category;   // code, name
};
CodeClassification ClassifyProductCode(db::Connection& c, const QString& code);

// "`column` IN (the products whose code or name contains `key`, found through 紙品搜尋片段)", its
// parameters appended to `p`; empty when the text is common or empty: test such a text row by row.
// The caller keeps its own contains test: the products found are a superset of those it passes.
// `most`, when given, gets the most products the condition lets through.
// `shown`, for a list read for its first rows: the list's own condition on the products (on
// p.紙品代號, p.紙品名稱 and p.庫存數量) and its parameters. On the server, a text no longer than a fragment that a
// screenful of the first products in code order meets is then common without counting its fragments.
struct ProductsShown {
    QString condition;
    std::vector<QVariant> params;
};
QString ProductsContaining(db::Connection& c, const QString& key, const QString& column, std::vector<QVariant>& p,
                           int* most = nullptr, const ProductsShown* shown = nullptr);

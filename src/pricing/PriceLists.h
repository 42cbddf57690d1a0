#pragma once
// A party's price list of one family as its editor and report see it: the lines joined with
// 紙品資料 under the editor's filters, the replacement of those lines in one transaction, the
// rows of the report, the products the editor's pick offers, the paper category found by code
// or name.
#include "pricing/PriceLookup.h"
#include "common/core/ListQuery.h"
#include "db/Database.h"
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pricing {

// The editor's filters: a product-code prefix and a category name (紙品資料.類別); empty = none.
struct PriceListFilter {
    QString productPrefix;
    QString category;
};

// The columns of the editor's grid, in order: 紙品代號, 紙品名稱, 廠牌, 長, 寬, 基重, 令重, then
// 磅價, 令價, 日期 | 折扣前X價, 折扣, 折扣後X價, 日期, 規格單位 | 單價, 計價單位, 日期.
QStringList PriceListLineColumns(PriceFamily family);

// The party's rows of the family joined with 紙品資料 (rows without a product are never read),
// limited by the filter, ordered by 紙品代號; columns as PriceListLineColumns.
db::Rows ReadPriceListLines(db::Connection& c, Party party, PriceFamily family, const QString& partyCode,
                            const PriceListFilter& filter);

// One line of an editor: the product, the family's prices in table order, the date as shown.
struct PriceListLine {
    QString product;
    std::vector<double> prices;
    QString date;
};

// In one transaction: deletes the party's rows that ReadPriceListLines would read with the same
// filter, then inserts the lines (party code trimmed). Throws on any failure, leaving the rows as
// they were; a product twice among the lines is refused by the table's key. Given `shown` (the
// products an editor loaded), only those and the lines' products are deleted: a row another
// writer stored since the load (a billing's price memory, a new product's seeding) stays.
void ReplacePriceListLines(db::Connection& c, Party party, PriceFamily family, const QString& partyCode,
                           const PriceListFilter& filter, const std::vector<PriceListLine>& lines,
                           const QStringList* shown = nullptr);

// The report's rows: the party's code and short name (named 客戶代號 and 客戶簡稱 for either
// party), 紙品代號, the product's 紙品名稱, 廠牌, 長, 寬, 基重, 令重, then 磅價, 令價, 日期 |
// 折扣前X價, 折扣, 折扣後X價, 日期, 規格單位 | 單價, 計價單位, 日期; ordered by 紙品代號. A row
// whose party or product is missing is not listed.
db::Rows ReadPriceListReportRows(db::Connection& c, Party party, PriceFamily family, const QString& partyCode);

// The 26 product columns the product picks return, in their order (紙品代號, 性質, 紙品名稱, 長, 寬,
// 廠牌, 規格單位, 計價單位, 基重, 令重, 重量, 安全庫存, 庫存上限, 包裝方式, 進貨牌價, 銷貨牌價, 每磅加價,
// 絲向, 條碼, 類別, 每磅進價, 每磅售價, 折扣前進貨牌價, 進貨牌價折扣, 折扣前銷貨牌價, 銷貨牌價折扣).
const QStringList& ProductPickColumns();

// The products a pick offers, ordered by 紙品代號: code beginning with `search` or name
// containing it (empty: all), not among `exclude`, of the unit ("磅", "令", "張"; any other text:
// a unit present and none of the three; every unit when `anyUnit`). With a party, also without a
// row yet in that party's table of the unit.
struct ProductPickQuery {
    QString search;
    QStringList exclude;
    QString priceKind;
    bool anyUnit = false;
    std::optional<std::pair<Party, QString>> party;
};
db::Rows ReadProductPickList(db::Connection& c, const ProductPickQuery& q);
// The same rows as statements, for a list read as the user scrolls (ListCursor).
ListQuery ProductPickListQuery(const ProductPickQuery& q);

// The first paper category whose 代號 or 類別 equals `text` exactly: (代號, 類別), trimmed.
std::optional<std::pair<QString, QString>> FindPaperCategory(db::Connection& c, const QString& text);

// The rows of 紙品銷貨牌價 of a product, in the grid's order: 客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期.
db::Rows ReadProductSalesPrices(db::Connection& c, const QString& product);
struct ProductSalesPrice {
    QString customer, shortName;
    double price = 0;
    QString date;
};
// Replaces the product's rows in one transaction; the same customer twice is refused by the key
// (db::Error, isUniqueViolation) and changes nothing.
void WriteProductSalesPrices(db::Connection& c, const QString& product, const std::vector<ProductSalesPrice>& rows);

} // namespace pricing

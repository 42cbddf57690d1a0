#pragma once
// Paper categories (紙類, table 紙品類別資料) and their heavy-paper prices by sheet size and basis
// weight (紙品類別明細): the code proposal, the saves with what they carry into the products and
// the party discounts, the deletes, the price lines of a category and the same-basis-weight
// adjustment of a price grid. Brands (紙品廠牌資料) are the generic store's.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Record;
namespace db { class Connection; }

// The code proposed for a new category: the highest code's letters before its first digit and the
// number from there on plus one, as wide as before ("009" -> "010", "A09" -> "A10"); a highest code
// without a digit comes back unchanged; "" on an empty table. Throws db::Error.
QString ProposeCategoryCode(db::Connection& c);

// The category master's checks, trimmed code and name: RuleViolation "「代號」欄位不可為空白!" or
// "「紙類」欄位不可為空白!" (title "警告", exclamation icon).
void CheckCategory(const Record& r);

// One transaction. A new category (oldKey empty) is inserted. An edited one first carries its code
// and name into the products of the old code (類別代號, 類別), its price lines and the customer and
// vendor category discounts (代號), then its row is rewritten; this runs on every edit save, also
// when nothing changed. A duplicate code throws db::Error (isUniqueViolation), a category no longer
// stored std::runtime_error; nothing stays written then.
void WriteCategory(db::Connection& c, const Record& r, const QString& oldKey);

// One transaction: the category, its price lines and its customer and vendor discounts. The products
// keep the code and name they carry. Throws db::Error.
void RemoveCategory(db::Connection& c, const QString& code);

// The category whose code or name equals `text` (trimmed code and name; the lowest code when
// several match); nullopt when none. Throws db::Error.
std::optional<std::pair<QString, QString>> FindCategoryByCodeOrName(db::Connection& c, const QString& text);

// The category's name; nullopt when no category has the code. Throws db::Error.
std::optional<QString> CategoryName(db::Connection& c, const QString& code);

// One heavy-paper price line of a category.
struct CategoryPriceLine {
    QString size;            // 尺寸, "31*43"
    double basisWeight = 0;  // 基重
    double reamPrice = 0;    // 令價
    double sheetPrice = 0;   // 張價
    QString fixed;           // 不調整: "Y" keeps the ream price unscaled
};

// The category's price lines in line order (序). Throws db::Error.
std::vector<CategoryPriceLine> ReadCategoryPrices(db::Connection& c, const QString& code);

// One transaction. The heavy-paper price window's save: with `oldKey` set the lines of the old code
// are replaced; a new group (oldKey empty) is added to a code that has no lines yet (a code with
// lines throws db::Error, isUniqueViolation). Lines are numbered 1..n under `code`.
void WriteCategoryPrices(db::Connection& c, const QString& code, const std::vector<CategoryPriceLine>& lines,
                         const QString& oldKey);

// One transaction: the price lines of the category; the category itself stays. Throws db::Error.
void RemoveCategoryPrices(db::Connection& c, const QString& code);

// One transaction. The combined category and price window's save: an edited category (oldKey set)
// carries its code and name into the products of the old code and the customer and vendor category
// discounts (代號), loses its old price lines and its row is rewritten; a new one is inserted; then the lines are added under
// the new code, numbered 1..n. Duplicates and a vanished category throw as WriteCategory.
void WriteCategoryWithPrices(db::Connection& c, const QString& code, const QString& name,
                             const std::vector<CategoryPriceLine>& lines, const QString& oldKey);

// The same-basis-weight adjustment of a price grid. `lines` holds the grid's lines, cells 0..4 being
// 尺寸, 基重, 令價, 張價, 不調整 as texts; `reference` is the active line (0-based). When the
// reference's trimmed size is not exactly "31*43", "43*31", "2.6*3.6" or "3.6*2.6", nothing changes
// and false comes back. Otherwise every other line of the same basis weight not marked "Y" takes
// the reference's ream and sheet prices scaled by its sheet area over the standard area
// (StandardAreaFor), rounded to whole numbers.
bool AdjustSameBasisWeight(std::vector<std::vector<QString>>& lines, int reference);

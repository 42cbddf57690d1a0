#include "master/Products.h"
#include "master/ProductPrices.h"
#include "common/core/Record.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/ProductSearch.h"
#include "db/Table.h"
#include "master/PaperUnits.h"
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

const QString kProducts = QStringLiteral("紙品資料");

struct CodeColumn {
    const char* table;
    const char* code;
};

// The line columns that make a product "in use", in the order they are checked.
const CodeColumn kUsage[] = {
    {"銷貨明細", "紙品代號"},       {"銷貨明細", "紙品代號1"},     {"進貨明細", "紙品代號"},
    {"銷貨出庫明細", "紙品代號"},   {"進料入庫明細", "紙品代號"},  {"進料入庫明細", "紙品代號1"},
    {"紙品撥入撥出明細", "紙品代號"}, {"補填發票明細", "紙品代號"}, {"入庫明細", "紙品代號"},
    {"出庫明細", "紙品代號"},       {"收款銷帳明細", "紙品代號"},  {"付款銷帳明細", "紙品代號"},
    {"進項發票明細", "產品代號"},   {"銷項發票明細", "產品代號"},  {"進項折讓明細", "產品代號"},
    {"銷項折讓明細", "產品代號"},   {"紙品借入借出明細", "紙品代號"},
    // The stock item a purchase line put into stock: its balances and stock log name it.
    {"進貨明細", "紙品代號1"},
};

struct Rename {
    const char* table;
    const char* code;
    const char* name;   // nullptr: the table keeps no name
};

// A table whose lines keep their product's pricing unit, and the column.
struct UnitColumn {
    const char* table;
    const char* column;
};

// Where an edited product's code and name go, in this order. The warehouse balances (first) only
// move when the code changed; the rest also take a corrected name. Consignment documents name a
// consignment item (寄庫庫存資料), and stay with it and its balances.
const db::WrittenTables<Rename> kRenames = {
    {"紙品倉別", "紙品代號", nullptr},
    {"入庫明細", "紙品代號", "紙品名稱"},
    {"出庫明細", "紙品代號", "紙品名稱"},
    {"紙品借入借出明細", "紙品代號", "紙品名稱"},
    {"收款銷帳明細", "紙品代號", "紙品名稱"},
    {"客戶價格明細", "紙品代號", nullptr},
    {"進貨加庫存記錄", "紙品代號", nullptr},
    {"銷貨扣庫存記錄", "紙品代號", nullptr},
    {"紙品撥入撥出明細", "紙品代號", "紙品名稱"},
    {"進料入庫明細", "紙品代號", "紙品名稱"},
    {"進料入庫明細", "紙品代號1", "紙品名稱1"},
    {"進貨明細", "紙品代號", "紙品名稱"},
    {"進貨明細", "紙品代號1", "紙品名稱1"},
    {"進項折讓明細", "產品代號", "產品名稱"},
    {"進項發票明細", "產品代號", "產品名稱"},
    {"補填發票明細", "紙品代號", "紙品名稱"},
    {"廠商價格明細", "紙品代號", nullptr},
    {"銷貨出庫明細", "紙品代號", "紙品名稱"},
    {"銷貨明細", "紙品代號", "紙品名稱"},
    {"銷貨明細", "紙品代號1", "紙品名稱1"},
    {"銷項折讓明細", "產品代號", "產品名稱"},
    {"銷項發票明細", "產品代號", "產品名稱"},
    {"紙品銷貨牌價", "紙品代號", nullptr},
    {"付款銷帳明細", "紙品代號", "紙品名稱"},
    {"客戶牌價明細", "紙品代號", nullptr},
    {"客戶牌價明細_令", "紙品代號", nullptr},
    {"客戶牌價明細_張", "紙品代號", nullptr},
    {"客戶牌價明細_其它", "紙品代號", nullptr},
    {"廠商牌價明細", "紙品代號", nullptr},
    {"廠商牌價明細_令", "紙品代號", nullptr},
    {"廠商牌價明細_張", "紙品代號", nullptr},
    {"廠商牌價明細_其它", "紙品代號", nullptr},
};

// The eight party price lists, customers first, each side base, _令, _張, _其它.
const db::WrittenTables kPriceLists{"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它",
                                    "廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"};

bool isFamilyUnit(const QString& unit)
{
    return unit == QStringLiteral("磅") || unit == QStringLiteral("令") || unit == QStringLiteral("張");
}

// The table suffix of a pricing unit's price-list family.
QString familySuffix(const QString& unit)
{
    if (unit == QStringLiteral("磅")) return {};
    if (unit == QStringLiteral("令")) return QStringLiteral("_令");
    if (unit == QStringLiteral("張")) return QStringLiteral("_張");
    return QStringLiteral("_其它");
}

// The discount of the newest price row of a family table whose product is of category `name`;
// 100 when there is none or it reads as 0.
double takenDiscount(db::Connection& c, const QString& table, const QString& party, const QString& name)
{
    double discount = 0;
    if (!name.isEmpty()) {
        const db::Rows rows = c.query(
            QStringLiteral("SELECT f.折扣 FROM %1 f JOIN 紙品資料 p ON p.紙品代號 = f.紙品代號 WHERE p.類別 = ? "
                           "ORDER BY COALESCE(f.日期, '') DESC, f.%2, f.紙品代號 LIMIT 1")
                .arg(table, party),
            {name});
        if (!rows.empty()) discount = rows.front().number(0);
    }
    return discount == 0 ? 100.0 : discount;
}

// One price-list row per customer and per vendor for the product, in the family of its unit.
void seedPriceLists(db::Connection& c, const Record& r, const QString& code)
{
    const QString unit = r.text(QStringLiteral("計價單位")).trimmed();
    const QString suffix = familySuffix(unit);
    const QString today = TodayRocDate();
    const QString category = r.text(QStringLiteral("類別")).trimmed();
    struct Side {
        QString table, party, parties;
        const char* poundPrice;    // 每磅售價 / 每磅進價
        const char* listPrice;     // 銷貨牌價 / 進貨牌價
        const char* beforePrice;   // 折扣前銷貨牌價 / 折扣前進貨牌價
    };
    const Side sides[] = {
        {QStringLiteral("客戶牌價明細") + suffix, QStringLiteral("客戶代號"), QStringLiteral("客戶資料"), "每磅售價", "銷貨牌價",
         "折扣前銷貨牌價"},
        {QStringLiteral("廠商牌價明細") + suffix, QStringLiteral("廠商代號"), QStringLiteral("廠商資料"), "每磅進價", "進貨牌價",
         "折扣前進貨牌價"},
    };
    for (const Side& s : sides) {
        QString columns;
        db::Params values;
        if (unit == QStringLiteral("磅")) {
            columns = QStringLiteral("磅價, 令價");
            values = {r.number(QString::fromUtf8(s.poundPrice)), r.number(QString::fromUtf8(s.listPrice))};
        } else if (unit == QStringLiteral("令") || unit == QStringLiteral("張")) {
            const double before = r.number(QString::fromUtf8(s.beforePrice));
            const double discount = takenDiscount(c, s.table, s.party, category);
            columns = unit == QStringLiteral("令") ? QStringLiteral("折扣前令價, 折扣, 折扣後令價")
                                                  : QStringLiteral("折扣前張價, 折扣, 折扣後張價");
            values = {before, discount, RoundTo(before * discount / 100, 2)};
        } else {
            columns = QStringLiteral("單價");
            values = {r.number(QString::fromUtf8(s.listPrice))};
        }
        QStringList marks;
        for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
        db::Params params = {code};
        params.insert(params.end(), values.begin(), values.end());
        params.push_back(today);
        c.exec(QStringLiteral("INSERT INTO %1 (%2, 紙品代號, %3, 日期) SELECT TRIM(%2), ?, %4, ? FROM %5")
                   .arg(kPriceLists(s.table), s.party, columns, marks.join(QStringLiteral(", ")), s.parties),
               params);
    }
}

// The page's value of a column as stored: texts trimmed, numbers as numbers.
QVariant storedValue(const db::Column& col, const Record& r)
{
    if (col.isNumber()) return r.number(col.qname());
    return r.text(col.qname()).trimmed();
}

db::Command usageRead(const CodeColumn& u, const QString& code)
{
    return {QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(QString::fromUtf8(u.table), QString::fromUtf8(u.code)), {code}};
}

// Whether a usage column from the `from`th on names the product: probed one by one in their order up
// to the first that does; on a server all at once (one round trip).
bool usedFrom(db::Connection& c, const QString& code, size_t from)
{
    if (c.engine() == db::Engine::Postgres) {
        std::vector<db::Command> reads;
        for (size_t i = from; i < std::size(kUsage); ++i) reads.push_back(usageRead(kUsage[i], code));
        if (reads.empty()) return false;
        const std::vector<db::Rows> found = c.queryAll(reads);
        return std::any_of(found.begin(), found.end(), [](const db::Rows& r) { return !r.empty(); });
    }
    for (size_t i = from; i < std::size(kUsage); ++i) {
        const db::Command read = usageRead(kUsage[i], code);
        if (!c.query(read.sql, read.params).empty()) return true;
    }
    return false;
}

} // namespace

std::optional<Record> ReadProduct(db::Connection& c, const QString& code)
{
    return ReadRecord(c, db::table(kProducts), code);
}

bool IsProductInUse(db::Connection& c, const QString& code) { return usedFrom(c, code.trimmed(), 0); }

ShownProduct ReadShownProduct(db::Connection& c, const QString& code, const std::function<bool(const Record&)>& askUse)
{
    return *ReadShownProduct(c, code, askUse, {}, [](const std::vector<db::Rows>&) { return true; });
}

std::optional<ShownProduct> ReadShownProduct(db::Connection& c, const QString& code, const std::function<bool(const Record&)>& askUse,
                                             const std::vector<db::Command>& before,
                                             const std::function<bool(const std::vector<db::Rows>&)>& goOn)
{
    const QString key = code.trimmed();
    std::vector<db::Command> reads = before;
    reads.push_back(RecordRead(db::table(kProducts), key));
    reads.push_back(usageRead(kUsage[0], key));
    std::vector<db::Rows> got = c.queryAll(reads);
    const db::Rows record = got[before.size()], firstUse = got[before.size() + 1];
    got.resize(before.size());
    if (!goOn(got)) return std::nullopt;
    ShownProduct p{RecordFrom(db::table(kProducts), record), false};
    if (p.record && askUse(*p.record)) p.inUse = !firstUse.empty() || usedFrom(c, key, 1);
    return p;
}

void ApplyProductDefaults(Record& r)
{
    const char* const sides[][3] = {{"折扣前銷貨牌價", "銷貨牌價", "銷貨牌價折扣"}, {"折扣前進貨牌價", "進貨牌價", "進貨牌價折扣"}};
    for (const auto& s : sides) {
        if (r.number(QString::fromUtf8(s[0])) != 0) continue;
        r.set(QString::fromUtf8(s[0]), r.value(QString::fromUtf8(s[1])));
        r.set(QString::fromUtf8(s[2]), 100.0);
    }
}

void CheckProduct(Record& r)
{
    if (r.text(QStringLiteral("類別")).trimmed().isEmpty()) r.set(QStringLiteral("類別代號"), QString());
    for (const char* column : {"紙品代號", "紙品名稱", "類別代號"})
        if (r.text(QString::fromUtf8(column)).trimmed().isEmpty())
            throw FieldRuleViolation(QStringLiteral("「紙品代號」、「紙品名稱」、「紙類」欄位不可為空白!"), QString::fromUtf8(column),
                                     QStringLiteral("錯誤"));
}

void WriteProduct(db::Connection& c, const Record& r, const QString& oldKey, const QString& loadedPricingUnit)
{
    const db::Table& t = db::table(kProducts);
    const QString code = r.text(QStringLiteral("紙品代號")).trimmed();
    const QString name = r.text(QStringLiteral("紙品名稱")).trimmed();
    const QString old = oldKey.trimmed();
    const bool adding = old.isEmpty();
    db::Transaction tx(c);

    if (!adding) {
        for (const Rename& m : kRenames) {
            const QString table = kRenames(m.table), column = QString::fromUtf8(m.code);
            if (!m.name) {
                if (code != old) c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {code, old});
                continue;
            }
            c.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?").arg(table, column, QString::fromUtf8(m.name)),
                   {code, name, old});
        }
    }

    QStringList columns;
    db::Params values;
    for (const db::Column& col : t.columns) {
        if (!r.has(col.qname())) continue;
        if (!adding && col.qname() == QStringLiteral("庫存數量")) continue;
        columns << db::sqlName(col.name);
        values.push_back(col.qname() == QStringLiteral("紙品代號") ? QVariant(code) : storedValue(col, r));
    }
    if (adding) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        c.exec(QStringLiteral("INSERT INTO 紙品資料 (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
        seedPriceLists(c, r, code);
        tx.commit();
        return;
    }
    QStringList sets;
    for (const QString& col : columns) sets << col + QStringLiteral(" = ?");
    values.push_back(old);
    if (c.exec(QStringLiteral("UPDATE 紙品資料 SET %1 WHERE 紙品代號 = ?").arg(sets.join(QStringLiteral(", "))), values) == 0)
        throw std::runtime_error(QStringLiteral("紙品資料中已無紙品代號「%1」的資料, 可能已被其他工作站刪除。").arg(old).toStdString());

    const QString newUnit = r.text(QStringLiteral("計價單位")).trimmed();
    const QString oldUnit = loadedPricingUnit.trimmed();
    if (newUnit != oldUnit) {
        if (!isFamilyUnit(newUnit) && !isFamilyUnit(oldUnit)) {
            static const db::WrittenTables<UnitColumn> kUnitColumns = {
                {"銷貨出庫明細", "計價單位"}, {"進料入庫明細", "計價單位"}, {"入庫明細", "單位"}, {"出庫明細", "單位"}};
            for (const UnitColumn& u : kUnitColumns)
                c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE 紙品代號 = ?").arg(kUnitColumns(u.table), QString::fromUtf8(u.column)),
                       {newUnit, code});
        } else {
            for (const char* table : kPriceLists) c.exec(QStringLiteral("DELETE FROM %1 WHERE 紙品代號 = ?").arg(kPriceLists(table)), {code});
            seedPriceLists(c, r, code);
        }
    }
    tx.commit();
}

QString RemoveProduct(db::Connection& c, const QString& code)
{
    const QString key = code.trimmed();
    db::Transaction tx(c);
    if (usedFrom(c, key, 0))
        throw RuleViolation(QStringLiteral("因為此筆紙品資料包含相關其它資料紀錄, 故無法刪除紀錄!"), QStringLiteral("刪除錯誤"));
    if (c.query(QStringLiteral("SELECT 1 FROM 紙品資料 WHERE 紙品代號 = ?"), {key}).empty())
        throw std::runtime_error(QStringLiteral("紙品資料中已無紙品代號「%1」的資料, 可能已被其他工作站刪除。").arg(key).toStdString());
    const QString following =
        db::neighbourKey(c, kProducts, QStringLiteral("紙品代號"), key, db::KeyStep::Next).value_or(QString());
    c.exec(QStringLiteral("DELETE FROM 紙品資料 WHERE 紙品代號 = ?"), {key});
    c.exec(QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ?"), {key});
    for (const char* table : kPriceLists) c.exec(QStringLiteral("DELETE FROM %1 WHERE 紙品代號 = ?").arg(kPriceLists(table)), {key});
    // Its other prices too: the agreements' lines of it and its per-customer sales prices, so that a
    // product later given the code starts without them.
    static const db::WrittenTables kOtherPrices{"客戶價格明細", "廠商價格明細", "紙品銷貨牌價"};
    for (const char* table : kOtherPrices) c.exec(QStringLiteral("DELETE FROM %1 WHERE 紙品代號 = ?").arg(kOtherPrices(table)), {key});
    tx.commit();
    return following;
}

bool WriteProductNotes(db::Connection& c, const QString& code, const QStringList& notes)
{
    db::Params values;
    for (int i = 0; i < 6; ++i) values.push_back(notes.value(i).trimmed());
    values.push_back(code.trimmed());
    db::Transaction tx(c);
    const qlonglong n = c.exec(
        QStringLiteral("UPDATE 紙品資料 SET 特性1 = ?, 特性2 = ?, 特性3 = ?, 特性4 = ?, 特性5 = ?, 特性6 = ? WHERE 紙品代號 = ?"), values);
    tx.commit();
    return n > 0;
}

bool WriteProductPrices(db::Connection& c, const QString& code, const QStringList& columns, const std::vector<double>& values)
{
    if (columns.isEmpty()) return false;
    const db::Command write = ProductPricesCommand(code, columns, values);
    return c.exec(write.sql, write.params) == 1;
}

db::Command ProductPricesCommand(const QString& code, const QStringList& columns, const std::vector<double>& values)
{
    if (columns.isEmpty()) throw std::invalid_argument("no price column");
    QStringList sets;
    db::Params p;
    for (int i = 0; i < columns.size(); ++i) {
        if (!db::table(QStringLiteral("紙品資料")).column(columns[i]))
            throw std::invalid_argument("not a column of 紙品資料: " + columns[i].toStdString());
        sets << columns[i] + QStringLiteral(" = ?");
        p.emplace_back(i < int(values.size()) ? values[size_t(i)] : 0.0);
    }
    p.emplace_back(code.trimmed());
    return {QStringLiteral("UPDATE 紙品資料 SET %1 WHERE 紙品代號 = ?").arg(sets.join(QStringLiteral(", "))), p};
}

std::vector<db::Command> ProductPricesCommands(db::Connection& c, const QStringList& columns, const std::vector<db::Params>& rows)
{
    if (columns.isEmpty()) throw std::invalid_argument("no price column");
    return db::updateRowsAtOnce(c, QStringLiteral("紙品資料"), columns, {QStringLiteral("紙品代號")}, rows);
}

double WriteProductStock(db::Connection& c, const QString& code, const std::vector<WarehouseBalance>& balances)
{
    const QString key = code.trimmed();
    double total = 0;
    for (const WarehouseBalance& b : balances) total += b.quantity;
    total = SumWithoutNoise(total);
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 庫存數量 = ? WHERE 紙品代號 = ?"), {total, key});
    c.exec(QStringLiteral("DELETE FROM 紙品倉別 WHERE 紙品代號 = ?"), {key});
    for (const WarehouseBalance& b : balances)
        c.exec(QStringLiteral("INSERT INTO 紙品倉別 (倉別, 庫存數量, 紙品代號) VALUES (?, ?, ?)"), {b.warehouse.trimmed(), b.quantity, key});
    tx.commit();
    return total;
}

CodeClassification ClassifyProductCode(db::Connection& c, const QString& code)
{
    CodeClassification out;
    const db::Rows brand = c.query(QStringLiteral("SELECT 名稱 FROM 紙品廠牌資料 WHERE 代號 = ?"), {code.left(1)});
    if (!brand.empty()) out.brandName = brand.front().text(0).trimmed();
    const db::Rows category = c.query(QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 = ?"), {code.mid(1, 2)});
    if (!category.empty()) out.category = std::pair{category.front().text(0).trimmed(), category.front().text(1).trimmed()};
    return out;
}

namespace {

// A search text is looked up in 紙品搜尋片段 when one of its windows begins at most this many
// fragments: the products found are few, read by their codes and sorted. A commoner text is
// matched row by row, which finds a screenful of it soon.
constexpr int kProductFragmentLimit = 2000;
// Windows of a long text counted to find its least common one (any of them must begin a fragment
// of a product that contains the text): its first and its last.
constexpr int kProductWindowsCounted = 2;
// A list's first screenful, and the first products in code order looked at for it: a text met that
// often there is read row by row at once.
constexpr int kProductScreenful = 100;
constexpr int kProductsLookedAtFirst = 200;

// The first text above every text that begins with `chars`; empty when there is none.
QString productRangeEnd(QList<uint> chars)
{
    uint& last = chars.back();
    if (last >= 0x10FFFF) return {};
    last = last + 1 == 0xD800 ? 0xE000 : last + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

} // namespace

// Fragments hold ASCII letters upper-cased, as UPPER on both engines gives them.
QString ProductsContaining(db::Connection& c, const QString& key, const QString& column, db::Params& p, int* most,
                           const ProductsShown* shown)
{
    const QList<uint> chars = UpperAscii(key).toUcs4();
    if (chars.isEmpty()) return {};
    const qsizetype length = std::min<qsizetype>(chars.size(), kProductFragmentLength);
    const qsizetype lastStart = chars.size() - length;
    const qsizetype windows = std::min<qsizetype>(lastStart + 1, kProductWindowsCounted);
    struct Range {
        qsizetype start;
        QString from, to;
    };
    std::vector<Range> ranges;
    for (qsizetype i = 0; i < windows; ++i) {
        const qsizetype start = windows == 1 ? 0 : i * lastStart / (windows - 1);
        const QList<uint> window = chars.mid(start, length);
        const QString end = productRangeEnd(window);
        if (end.isEmpty()) continue;
        ranges.push_back({start, QString::fromUcs4(reinterpret_cast<const char32_t*>(window.constData()), window.size()), end});
    }
    if (ranges.empty()) return {};
    QStringList counts;
    db::Params bounds;
    for (const Range& r : ranges) {
        counts << QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM 紙品搜尋片段 WHERE 片段 >= ? AND 片段 < ? LIMIT %1) w)")
                      .arg(kProductFragmentLimit + 1);
        bounds.insert(bounds.end(), {r.from, r.to});
    }
    QString counting = QStringLiteral("SELECT ") + counts.join(QStringLiteral(", "));
    // On the server, where counting a common text's fragments costs more than reading a screenful of
    // products (the embedded engine counts them faster), the fragments are counted only when the
    // first products do not settle it (-1: they do).
    if (shown && windows == 1 && c.engine() == db::Engine::Postgres) {
        counting = QStringLiteral("SELECT CASE WHEN (SELECT COUNT(*) FROM (SELECT 1 FROM (SELECT 紙品代號, 紙品名稱, 庫存數量 FROM 紙品資料 "
                                  "ORDER BY 紙品代號 LIMIT %1) p WHERE %2 LIMIT %3) s) >= %3 THEN -1 ELSE %4 END")
                       .arg(QString::number(kProductsLookedAtFirst), shown->condition, QString::number(kProductScreenful), counts.front());
        bounds.insert(bounds.begin(), shown->params.begin(), shown->params.end());
    }
    const db::Row counted = c.query(counting, bounds).front();
    if (counted.number(0) < 0) return {};
    auto count = [&](size_t i) { return counted.number(int(i)); };
    size_t rarest = 0;
    for (size_t i = 1; i < ranges.size(); ++i)
        if (count(i) < count(rarest)) rarest = i;
    if (count(rarest) > kProductFragmentLimit) return {};
    // With it, the least common uncommon window apart from it (overlapping windows find the same products).
    std::optional<size_t> second;
    for (size_t i = 0; i < ranges.size(); ++i)
        if (std::abs(ranges[i].start - ranges[rarest].start) >= length && count(i) <= kProductFragmentLimit &&
            (!second || count(i) < count(*second)))
            second = i;
    if (most) *most = int(count(rarest));
    QStringList found;
    for (const size_t i : second ? std::vector<size_t>{rarest, *second} : std::vector<size_t>{rarest}) {
        found << QStringLiteral("SELECT g.紙品代號 FROM 紙品搜尋片段 g WHERE g.片段 >= ? AND g.片段 < ?");
        p.insert(p.end(), {ranges[i].from, ranges[i].to});
    }
    return QStringLiteral("%1 IN (%2)").arg(column, found.join(QStringLiteral(" INTERSECT ")));
}

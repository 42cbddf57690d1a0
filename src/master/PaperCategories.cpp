/*
 * Stores paper categories and their price lines, and keeps the copies of a category's code in the
 * products and discount tables in step with it. Writers trim the keys, open a transaction and
 * commit as their last step, so an exception on the way leaves the tables as they were. An empty
 * old key selects an insert; otherwise dependent rows are handled under the old code before the
 * category row itself. AdjustSameBasisWeight works on grid texts alone, without the database.
 */
#include "master/PaperCategories.h"
#include "common/core/Numbering.h"
#include "common/core/Record.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "master/PaperUnits.h"
#include <stdexcept>

namespace {

void insertPriceLines(db::Connection& c, const QString& code, const std::vector<CategoryPriceLine>& lines)
{
    // The numbers follow the vector's order from 1, and ReadCategoryPrices sorts by them, so a
    // grid comes back in the order it was saved. The code is bound as given; callers pass it
    // trimmed.
    int n = 0;
    for (const CategoryPriceLine& l : lines)
        c.exec(QStringLiteral("INSERT INTO 紙品類別明細 (尺寸, 基重, 令價, 張價, 不調整, 序, 代號) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {l.size.trimmed(), l.basisWeight, l.reamPrice, l.sheetPrice, l.fixed.trimmed(), qlonglong(++n), code});
}

void rewriteCategoryRow(db::Connection& c, const QString& code, const QString& name, const QString& old)
{
    // An update that touches no row means the old code is gone. Throwing here, before the caller
    // commits, also undoes the product and discount changes already made.
    if (c.exec(QStringLiteral("UPDATE 紙品類別資料 SET 代號 = ?, 類別 = ? WHERE 代號 = ?"), {code, name, old}) == 0)
        throw std::runtime_error(QStringLiteral("紙品類別資料中已無代號「%1」的資料, 可能已被其他工作站刪除。").arg(old).toStdString());
}

void renameProducts(db::Connection& c, const QString& code, const QString& name, const QString& old)
{
    // Products hold the category's name beside its code, so both are written. Rows are found by
    // the old code alone, whatever name they carry.
    c.exec(QStringLiteral("UPDATE 紙品資料 SET 類別代號 = ?, 類別 = ? WHERE 類別代號 = ?"), {code, name, old});
}

} // namespace

QString ProposeCategoryCode(db::Connection& c)
{
    bool found = false;
    const QString highest = HighestKey(c, QStringLiteral("紙品類別資料"), QStringLiteral("代號"), &found);
    return found ? NextMasterCode(highest) : QString();
}

void CheckCategory(const Record& r)
{
    // The code is checked first, so with both fields blank only the code is reported.
    if (r.text(QStringLiteral("代號")).trimmed().isEmpty())
        throw FieldRuleViolation(QStringLiteral("「代號」欄位不可為空白!"), QStringLiteral("代號"), QStringLiteral("警告"),
                                 RuleViolation::Icon::Exclamation);
    if (r.text(QStringLiteral("類別")).trimmed().isEmpty())
        throw FieldRuleViolation(QStringLiteral("「紙類」欄位不可為空白!"), QStringLiteral("類別"), QStringLiteral("警告"),
                                 RuleViolation::Icon::Exclamation);
}

void WriteCategory(db::Connection& c, const Record& r, const QString& oldKey)
{
    const QString code = r.text(QStringLiteral("代號")).trimmed();
    const QString name = r.text(QStringLiteral("類別")).trimmed();
    const QString old = oldKey.trimmed();
    db::Transaction tx(c);
    if (old.isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {code, name});
    } else {
        renameProducts(c, code, name, old);
        // These tables are given the new code only; unlike the products, they receive no name
        // here.
        static const db::WrittenTables kRenamed{"紙品類別明細", "客戶紙類折扣", "廠商紙類折扣"};
        for (const char* table : kRenamed) c.exec(QStringLiteral("UPDATE %1 SET 代號 = ? WHERE 代號 = ?").arg(kRenamed(table)), {code, old});
        rewriteCategoryRow(c, code, name, old);
    }
    tx.commit();
}

void RemoveCategory(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    static const db::WrittenTables kRemoved{"紙品類別資料", "紙品類別明細", "客戶紙類折扣", "廠商紙類折扣"};
    for (const char* table : kRemoved) c.exec(QStringLiteral("DELETE FROM %1 WHERE 代號 = ?").arg(kRemoved(table)), {code.trimmed()});
    tx.commit();
}

std::optional<std::pair<QString, QString>> FindCategoryByCodeOrName(db::Connection& c, const QString& text)
{
    // A code match has no precedence over a name match: if "B" is both the code of one category
    // and the name of category "A", the row of "A" comes back. The text is compared as given; only
    // the result is trimmed.
    const db::Rows rows =
        c.query(QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 = ? OR 類別 = ? ORDER BY 代號 LIMIT 1"), {text, text});
    if (rows.empty()) return std::nullopt;
    return std::pair{rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

std::optional<QString> CategoryName(db::Connection& c, const QString& code)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 類別 FROM 紙品類別資料 WHERE 代號 = ?"), {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    return rows.front().text(0).trimmed();
}

std::vector<CategoryPriceLine> ReadCategoryPrices(db::Connection& c, const QString& code)
{
    std::vector<CategoryPriceLine> out;
    // Columns are read by position and fill CategoryPriceLine in its member order, so the SELECT
    // list and the struct must change together.
    for (const db::Row& r : c.query(QStringLiteral("SELECT 尺寸, 基重, 令價, 張價, 不調整 FROM 紙品類別明細 WHERE 代號 = ? ORDER BY 序"),
                                    {code.trimmed()}))
        out.push_back({r.text(0).trimmed(), r.number(1), r.number(2), r.number(3), r.text(4).trimmed()});
    return out;
}

void WriteCategoryPrices(db::Connection& c, const QString& code, const std::vector<CategoryPriceLine>& lines,
                         const QString& oldKey)
{
    db::Transaction tx(c);
    // Deleting first lets the new lines take numbers 1..n again under an unchanged code. Only the
    // old code's lines go, not those already stored under a different new code.
    if (!oldKey.trimmed().isEmpty()) c.exec(QStringLiteral("DELETE FROM 紙品類別明細 WHERE 代號 = ?"), {oldKey.trimmed()});
    insertPriceLines(c, code.trimmed(), lines);
    tx.commit();
}

void RemoveCategoryPrices(db::Connection& c, const QString& code)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 紙品類別明細 WHERE 代號 = ?"), {code.trimmed()});
    tx.commit();
}

void WriteCategoryWithPrices(db::Connection& c, const QString& code, const QString& name,
                             const std::vector<CategoryPriceLine>& lines, const QString& oldKey)
{
    const QString newCode = code.trimmed(), newName = name.trimmed(), old = oldKey.trimmed();
    db::Transaction tx(c);
    if (old.isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO 紙品類別資料 (代號, 類別) VALUES (?, ?)"), {newCode, newName});
    } else {
        renameProducts(c, newCode, newName, old);
        // The discounts follow as in the category window: a category later given the old code
        // starts without them.
        static const db::WrittenTables kDiscounts{"客戶紙類折扣", "廠商紙類折扣"};
        for (const char* table : kDiscounts) c.exec(QStringLiteral("UPDATE %1 SET 代號 = ? WHERE 代號 = ?").arg(kDiscounts(table)), {newCode, old});
        // The old lines are dropped rather than renamed, because `lines` is the complete new set;
        // an empty one leaves the category without prices.
        c.exec(QStringLiteral("DELETE FROM 紙品類別明細 WHERE 代號 = ?"), {old});
        rewriteCategoryRow(c, newCode, newName, old);
    }
    insertPriceLines(c, newCode, lines);
    tx.commit();
}

bool AdjustSameBasisWeight(std::vector<std::vector<QString>>& lines, int reference)
{
    if (reference < 0 || reference >= int(lines.size())) return false;
    // Grid lines may be shorter than five cells; a missing cell reads as empty text.
    auto cell = [&](int line, int col) { return col < int(lines[size_t(line)].size()) ? lines[size_t(line)][size_t(col)] : QString(); };
    const QString size = cell(reference, 0).trimmed();
    if (size != QStringLiteral("31*43") && size != QStringLiteral("2.6*3.6") && size != QStringLiteral("43*31") &&
        size != QStringLiteral("3.6*2.6"))
        return false;
    const double basis = db::jetVal(cell(reference, 1));
    const double ream = db::jetVal(cell(reference, 2));
    const double sheet = db::jetVal(cell(reference, 3));
    for (int r = 0; r < int(lines.size()); ++r) {
        if (cell(r, 4).trimmed() == QStringLiteral("Y")) continue;
        // The reference keeps its own prices as typed, unrounded. Basis weights are compared as
        // numbers, not as texts.
        if (r == reference || db::jetVal(cell(r, 1)) != basis) continue;
        double first = 0, second = 0;
        ParseSizeText(cell(r, 0).trimmed(), first, second);
        const double area = first * second;
        // With a reference ream price of 1000, a "25*35" line has area 875, so 875 / 1333 = 0.6564
        // and its price becomes 656. A "2.6*3.6" line is measured against 9.36 and keeps a factor
        // of 1.
        const double scale = area / StandardAreaFor(area);
        std::vector<QString>& line = lines[size_t(r)];
        // A short line is widened so that cells 2 and 3 can be written.
        if (line.size() < 4) line.resize(4);
        line[2] = NumberToText(RoundTo(ream * scale, 0));
        line[3] = NumberToText(RoundTo(sheet * scale, 0));
    }
    return true;
}

/*
 * Builds and runs the SQL for reading, replacing and printing price lists, for the product pick
 * and for a product's sales prices. Table and column names depend on party and family and are
 * placed into the statement text, while codes, prices, dates and search texts are bound.
 * Parameters are positional, so each one has to be added in the order in which its question mark
 * stands in the finished statement. Both writers delete and insert inside one transaction.
 */
#include "pricing/PriceLists.h"
#include <QSet>
#include "pricing/PriceLookup.h"
#include "pricing/PriceMath.h"

namespace pricing {

namespace {

// The SELECT lists and PriceListLineColumns both take the order from here, so they stay in step
// when a column is added.
QStringList productColumns() { return {QStringLiteral("紙品名稱"), QStringLiteral("廠牌"), QStringLiteral("長"),
                                       QStringLiteral("寬"), QStringLiteral("基重"), QStringLiteral("令重")}; }

// "t.磅價, t.令價, t.日期" and the product columns that follow the prices.
QString familySelect(PriceFamily family)
{
    // What follows the prices differs by family: Pound has the date alone, Ream and Sheet the date
    // and then 規格單位, Other 計價單位 and then the date. PriceListLineColumns repeats this order and has
    // to change with it.
    QStringList out;
    for (const QString& col : PriceColumns(family)) out << QStringLiteral("t.") + col;
    switch (family) {
    case PriceFamily::Pound: out << QStringLiteral("t.日期"); break;
    case PriceFamily::Ream:
    case PriceFamily::Sheet: out << QStringLiteral("t.日期") << QStringLiteral("p.規格單位"); break;
    case PriceFamily::Other: out << QStringLiteral("p.計價單位") << QStringLiteral("t.日期"); break;
    }
    return out.join(QStringLiteral(", "));
}

// The prefixes oblige a statement using these lists to call 紙品資料 p and the price table t.
QString productSelect()
{
    QStringList out;
    for (const QString& col : productColumns()) out << QStringLiteral("p.") + col;
    return out.join(QStringLiteral(", "));
}

} // namespace

// Names the columns in the order in which ReadPriceListLines selects them: code, product columns,
// prices, then the family's remaining columns. Code that reads the result by position can rely on
// it while both are kept equal.
QStringList PriceListLineColumns(PriceFamily family)
{
    QStringList cols{QStringLiteral("紙品代號")};
    cols << productColumns() << PriceColumns(family);
    switch (family) {
    case PriceFamily::Pound: cols << QStringLiteral("日期"); break;
    case PriceFamily::Ream:
    case PriceFamily::Sheet: cols << QStringLiteral("日期") << QStringLiteral("規格單位"); break;
    case PriceFamily::Other: cols << QStringLiteral("計價單位") << QStringLiteral("日期"); break;
    }
    return cols;
}

db::Rows ReadPriceListLines(db::Connection& c, Party party, PriceFamily family, const QString& partyCode,
                            const PriceListFilter& filter)
{
    // The inner join leaves out list rows whose product has no row in 紙品資料. The values go through
    // one arg() call, so a percent sign inside a value is not taken for a further marker.
    QString sql = QStringLiteral("SELECT t.紙品代號, %1, %2 FROM %3 t INNER JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號 "
                                 "WHERE t.%4 = ?")
                      .arg(productSelect(), familySelect(family), PriceListTable(party, family), PartyColumn(party));
    db::Params params{partyCode.trimmed()};
    // A blank filter adds no condition and no parameter. The ESCAPE sign has to match the one used
    // by LikePrefix.
    if (!filter.productPrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND t.紙品代號 LIKE ? ESCAPE '!'");
        params.emplace_back(LikePrefix(filter.productPrefix.trimmed()));
    }
    if (!filter.category.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.類別 = ?");
        params.emplace_back(filter.category.trimmed());
    }
    sql += QStringLiteral(" ORDER BY t.紙品代號");
    return c.query(sql, params);
}

// Works in two ways. With `shown`, the named products and those in `lines` are deleted and the
// filter is not consulted. Without it, every row the filter selects is deleted, whether or not the
// caller has seen it.
void ReplacePriceListLines(db::Connection& c, Party party, PriceFamily family, const QString& partyCode,
                           const PriceListFilter& filter, const std::vector<PriceListLine>& lines, const QStringList* shown)
{
    const QString table = PriceListTable(party, family);
    const QString partyCol = PartyColumn(party);
    const QStringList prices = PriceColumns(family);
    // The subselect over 紙品資料 limits the deletion to rows that the join in ReadPriceListLines can
    // return; a row whose product is missing there stays.
    QString del = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND 紙品代號 IN (SELECT p.紙品代號 FROM 紙品資料 p")
                      .arg(kPartyPriceLists(table), partyCol);
    db::Params params{partyCode.trimmed()};
    // This condition belongs inside the subselect, before the closing bracket, so its parameter
    // also precedes that of the product prefix.
    if (!filter.category.trimmed().isEmpty()) {
        del += QStringLiteral(" WHERE p.類別 = ?");
        params.emplace_back(filter.category.trimmed());
    }
    del += ')';
    if (!filter.productPrefix.trimmed().isEmpty()) {
        del += QStringLiteral(" AND 紙品代號 LIKE ? ESCAPE '!'");
        params.emplace_back(LikePrefix(filter.productPrefix.trimmed()));
    }
    // One question mark is repeated per price. Two price columns give "?, ?, " between the two
    // leading marks and the final one, five marks for party, product, two prices and date.
    const QString ins = QStringLiteral("INSERT INTO %1 (%2, 紙品代號, %3, 日期) VALUES (?, ?, %4?)")
                            .arg(kPartyPriceLists(table), partyCol, prices.join(QStringLiteral(", ")),
                                 QStringLiteral("?, ").repeated(int(prices.size())));
    // Deletion and insertion belong together: a failure before commit() must not leave the party
    // with its old rows gone and the new ones half written.
    db::Transaction tx(c);
    if (shown) {
        // Shown A and B with lines B and C gives A, B and C: A was removed in the grid, and C may
        // have been stored by someone else since the load and would then stand twice. The set
        // keeps B from being deleted two times.
        QSet<QString> gone;
        for (const QString& product : *shown) gone.insert(product.trimmed());
        for (const PriceListLine& l : lines) gone.insert(l.product.trimmed());
        const QString one = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND 紙品代號 = ?").arg(kPartyPriceLists(table), partyCol);
        for (const QString& product : gone) c.exec(one, {partyCode.trimmed(), product});
    } else {
        c.exec(del, params);
    }
    for (const PriceListLine& l : lines) {
        db::Params v{partyCode.trimmed(), l.product.trimmed()};
        // A line with fewer prices than the table has columns is filled up with 0; surplus prices
        // are ignored.
        for (int i = 0; i < prices.size(); ++i) v.emplace_back(i < int(l.prices.size()) ? l.prices[size_t(i)] : 0.0);
        v.emplace_back(l.date.trimmed());
        c.exec(ins, v);
    }
    tx.commit();
}

// The party's code and short name are repeated on each row, under the customer names even for a
// vendor, so the report needs one set of field names. A party missing from its master table gives
// no rows, just as an empty list does.
db::Rows ReadPriceListReportRows(db::Connection& c, Party party, PriceFamily family, const QString& partyCode)
{
    const bool customer = party == Party::Customer;
    const QString master = customer ? QStringLiteral("客戶資料") : QStringLiteral("廠商資料");
    const QString shortName = customer ? QStringLiteral("客戶簡稱") : QStringLiteral("廠商簡稱");
    const QString code = PartyColumn(party);
    const QString sql = QStringLiteral("SELECT h.%1 AS 客戶代號, h.%2 AS 客戶簡稱, t.紙品代號, %3, %4 FROM %5 h "
                                       "INNER JOIN %6 t ON t.%1 = h.%1 INNER JOIN 紙品資料 p ON p.紙品代號 = t.紙品代號 "
                                       "WHERE h.%1 = ? ORDER BY t.紙品代號")
                            .arg(code, shortName, productSelect(), familySelect(family), master,
                                 PriceListTable(party, family));
    return c.query(sql, {partyCode.trimmed()});
}

// The order matters beyond the SELECT: PriceListEditor::fillProductCells picks values by position,
// so inserting a name before 令重 would shift what it takes.
const QStringList& ProductPickColumns()
{
    static const QStringList cols{
        QStringLiteral("紙品代號"), QStringLiteral("性質"), QStringLiteral("紙品名稱"), QStringLiteral("長"),
        QStringLiteral("寬"), QStringLiteral("廠牌"), QStringLiteral("規格單位"), QStringLiteral("計價單位"),
        QStringLiteral("基重"), QStringLiteral("令重"), QStringLiteral("重量"), QStringLiteral("安全庫存"),
        QStringLiteral("庫存上限"), QStringLiteral("包裝方式"), QStringLiteral("進貨牌價"), QStringLiteral("銷貨牌價"),
        QStringLiteral("每磅加價"), QStringLiteral("絲向"), QStringLiteral("條碼"), QStringLiteral("類別"),
        QStringLiteral("每磅進價"), QStringLiteral("每磅售價"), QStringLiteral("折扣前進貨牌價"),
        QStringLiteral("進貨牌價折扣"), QStringLiteral("折扣前銷貨牌價"), QStringLiteral("銷貨牌價折扣")};
    return cols;
}

ListQuery ProductPickListQuery(const ProductPickQuery& q)
{
    QStringList cols;
    for (const QString& col : ProductPickColumns()) cols << QStringLiteral("p.") + col;
    QString sql = QStringLiteral("SELECT %1 FROM 紙品資料 p").arg(cols.join(QStringLiteral(", ")));
    db::Params params;
    const QString kind = q.priceKind.trimmed();
    // The family comes from the unit even when anyUnit is set, and then still decides which price
    // table the party's products are looked up in.
    const PriceFamily family = FamilyOfUnit(kind);
    // A product already in the party's list finds a partner x and is dropped by the IS NULL
    // condition further down; the two parts work only together. The join stands before WHERE, so
    // the party's code is the first parameter.
    if (q.party) {
        sql += QStringLiteral(" LEFT JOIN (SELECT 紙品代號 FROM %1 WHERE %2 = ?) x ON x.紙品代號 = p.紙品代號")
                   .arg(PriceListTable(q.party->first, family), PartyColumn(q.party->first));
        params.emplace_back(q.party->second.trimmed());
    }
    if (q.search.isEmpty()) {
        // What LIKE '%' matches, without a function call per row.
        sql += QStringLiteral(" WHERE (p.紙品代號 IS NOT NULL OR p.紙品名稱 IS NOT NULL)");
    } else {
        // The code has to begin with the search text, while the name may contain it anywhere.
        sql += QStringLiteral(" WHERE (p.紙品代號 LIKE ? ESCAPE '!' OR p.紙品名稱 LIKE ? ESCAPE '!')");
        params.emplace_back(LikePrefix(q.search));
        params.emplace_back(LikeContains(q.search));
    }
    // Other means whatever is not sold by the three listed units. A product whose 計價單位 is NULL
    // meets neither this condition nor the one below, since SQL comparisons with NULL are not
    // true.
    if (!q.anyUnit && family == PriceFamily::Other) {
        sql += QStringLiteral(" AND p.計價單位 NOT IN ('磅', '令', '張')");
    } else if (!q.anyUnit) {
        sql += QStringLiteral(" AND p.計價單位 = ?");
        params.emplace_back(kind);
    }
    // Blank codes are skipped, so two codes and a blank give NOT IN (?, ?). With no code left the
    // condition is omitted, as an empty list is not valid in standard SQL.
    QStringList marks;
    for (const QString& code : q.exclude) {
        if (code.trimmed().isEmpty()) continue;
        marks << QStringLiteral("?");
        params.emplace_back(code.trimmed());
    }
    if (!marks.isEmpty()) sql += QStringLiteral(" AND p.紙品代號 NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    if (q.party) sql += QStringLiteral(" AND x.紙品代號 IS NULL");
    // Products of the other units are few and come in code order from their partial index
    // (紙品資料_其他計價單位), whose condition the statement repeats.
    sql += QStringLiteral(" ORDER BY p.紙品代號");
    ListQuery list;
    list.add(sql, params);
    return list;
}

db::Rows ReadProductPickList(db::Connection& c, const ProductPickQuery& q)
{
    return ReadAll(c, ProductPickListQuery(q));
}

// The same text is tried as code and as name, hence bound twice. If it is the code of one category
// and the name of another, the lower code wins. The result is code first, name second.
std::optional<std::pair<QString, QString>> FindPaperCategory(db::Connection& c, const QString& text)
{
    const db::Rows r = c.query(
        QStringLiteral("SELECT 代號, 類別 FROM 紙品類別資料 WHERE 代號 = ? OR 類別 = ? ORDER BY 代號 LIMIT 1"), {text, text});
    if (r.empty()) return std::nullopt;
    return std::make_pair(r[0].text(0).trimmed(), r[0].text(1).trimmed());
}

db::Rows ReadProductSalesPrices(db::Connection& c, const QString& product)
{
    return c.query(QStringLiteral("SELECT 客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期 FROM 紙品銷貨牌價 WHERE 紙品代號 = ? "
                                  "ORDER BY 客戶代號"),
                   {product});
}

// Replaces the product's whole set of prices, so an empty `rows` removes them all. `product` is
// bound as given while the other texts are trimmed; ReadProductSalesPrices also compares it
// untrimmed, so both need the same spelling.
void WriteProductSalesPrices(db::Connection& c, const QString& product, const std::vector<ProductSalesPrice>& rows)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 紙品銷貨牌價 WHERE 紙品代號 = ?"), {product});
    for (const ProductSalesPrice& r : rows)
        c.exec(QStringLiteral("INSERT INTO 紙品銷貨牌價 (客戶代號, 客戶簡稱, 銷貨牌價, 銷貨日期, 紙品代號) VALUES (?, ?, ?, ?, ?)"),
               {r.customer.trimmed(), r.shortName.trimmed(), r.price, r.date.trimmed(), product});
    tx.commit();
}

} // namespace pricing

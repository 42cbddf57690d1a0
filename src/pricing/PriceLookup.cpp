#include "pricing/PriceLookup.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "master/PaperUnits.h"
#include "pricing/PriceMath.h"
#include <QStringList>

namespace pricing {

PriceFamily FamilyOfUnit(const QString& pricingUnit)
{
    const QString u = pricingUnit.trimmed();
    if (u == QStringLiteral("磅")) return PriceFamily::Pound;
    if (u == QStringLiteral("令")) return PriceFamily::Ream;
    if (u == QStringLiteral("張")) return PriceFamily::Sheet;
    return PriceFamily::Other;
}

QString UnitOfFamily(PriceFamily family)
{
    switch (family) {
    case PriceFamily::Pound: return QStringLiteral("磅");
    case PriceFamily::Ream: return QStringLiteral("令");
    case PriceFamily::Sheet: return QStringLiteral("張");
    case PriceFamily::Other: break;
    }
    return QStringLiteral("其它");
}

QString PriceListTable(Party party, PriceFamily family)
{
    QString t = party == Party::Customer ? QStringLiteral("客戶牌價明細") : QStringLiteral("廠商牌價明細");
    switch (family) {
    case PriceFamily::Pound: break;
    case PriceFamily::Ream: t += QStringLiteral("_令"); break;
    case PriceFamily::Sheet: t += QStringLiteral("_張"); break;
    case PriceFamily::Other: t += QStringLiteral("_其它"); break;
    }
    return t;
}

QString PartyColumn(Party party) { return party == Party::Customer ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號"); }

QString PartyKindText(Party party) { return party == Party::Customer ? QStringLiteral("客戶") : QStringLiteral("廠商"); }

QStringList PriceColumns(PriceFamily family)
{
    switch (family) {
    case PriceFamily::Pound: return {QStringLiteral("磅價"), QStringLiteral("令價")};
    case PriceFamily::Ream: return {QStringLiteral("折扣前令價"), QStringLiteral("折扣"), QStringLiteral("折扣後令價")};
    case PriceFamily::Sheet: return {QStringLiteral("折扣前張價"), QStringLiteral("折扣"), QStringLiteral("折扣後張價")};
    case PriceFamily::Other: break;
    }
    return {QStringLiteral("單價")};
}

namespace {

PartyPrice priceOfRow(PriceFamily family, const db::Row& r)
{
    PartyPrice p;
    p.family = family;
    p.date = r.text(QStringLiteral("日期")).trimmed();
    switch (family) {
    case PriceFamily::Pound:
        p.poundPrice = r.number(0);
        p.reamPrice = r.number(1);
        break;
    case PriceFamily::Ream:
    case PriceFamily::Sheet:
        p.listPrice = r.number(0);
        p.discount = r.number(1);
        p.netPrice = r.number(2);
        break;
    case PriceFamily::Other:
        p.netPrice = r.number(0);
        break;
    }
    return p;
}

db::Params pricesOf(const PartyPrice& p)
{
    switch (p.family) {
    case PriceFamily::Pound: return {p.poundPrice, p.reamPrice};
    case PriceFamily::Ream:
    case PriceFamily::Sheet: return {p.listPrice, p.discount, p.netPrice};
    case PriceFamily::Other: break;
    }
    return {p.netPrice};
}

} // namespace

namespace {

db::Command partyPriceRead(Party party, const QString& partyCode, const QString& productCode, PriceFamily family)
{
    return {QStringLiteral("SELECT %1, 日期 FROM %2 WHERE %3 = ? AND 紙品代號 = ? ORDER BY COALESCE(日期, '') DESC LIMIT 1")
                .arg(PriceColumns(family).join(QStringLiteral(", ")), PriceListTable(party, family), PartyColumn(party)),
            {partyCode.trimmed(), productCode.trimmed()}};
}

} // namespace

std::optional<PartyPrice> ReadPartyPrice(db::Connection& c, Party party, const QString& partyCode,
                                         const QString& productCode, const QString& pricingUnit)
{
    const PriceFamily family = FamilyOfUnit(pricingUnit);
    const db::Command read = partyPriceRead(party, partyCode, productCode, family);
    const db::Rows rows = c.query(read.sql, read.params);
    if (rows.empty()) return std::nullopt;
    return priceOfRow(family, rows[0]);
}

std::vector<std::optional<PartyPrice>> ReadPartyPrices(db::Connection& c, Party party, const QString& partyCode,
                                                       const std::vector<std::pair<QString, QString>>& productUnits)
{
    return PartyPricesOf(productUnits, c.queryAll(PartyPricesRead(party, partyCode, productUnits)));
}

std::vector<db::Command> PartyPricesRead(Party party, const QString& partyCode,
                                         const std::vector<std::pair<QString, QString>>& productUnits)
{
    std::vector<db::Command> reads;
    for (const auto& [product, unit] : productUnits) reads.push_back(partyPriceRead(party, partyCode, product, FamilyOfUnit(unit)));
    return reads;
}

std::vector<std::optional<PartyPrice>> PartyPricesOf(const std::vector<std::pair<QString, QString>>& productUnits,
                                                     const std::vector<db::Rows>& rows)
{
    std::vector<std::optional<PartyPrice>> out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.push_back(rows[i].empty() ? std::nullopt
                                      : std::optional<PartyPrice>(priceOfRow(FamilyOfUnit(productUnits[i].second), rows[i][0])));
    return out;
}

void WriteBackPartyPrice(db::Connection& c, Party party, const QString& partyCode, const QString& productCode,
                         const QString& pricingUnit, const PartyPrice& prices, const QString& documentDate)
{
    const PriceFamily family = FamilyOfUnit(pricingUnit);
    PartyPrice p = prices;
    p.family = family;
    const QString table = PriceListTable(party, family);
    const QString partyCol = PartyColumn(party);
    const QStringList cols = PriceColumns(family);
    const QString code = partyCode.trimmed(), product = productCode.trimmed();
    db::Transaction tx(c);
    const std::optional<PartyPrice> current = ReadPartyPrice(c, party, code, product, pricingUnit);
    db::Params values = pricesOf(p);
    values.emplace_back(documentDate);
    if (!current) {
        values.insert(values.begin(), {code, product});
        c.exec(QStringLiteral("INSERT INTO %1 (%2, 紙品代號, %3, 日期) VALUES (?, ?, %4?)")
                   .arg(kPartyPriceLists(table), partyCol, cols.join(QStringLiteral(", ")),
                        QStringLiteral("?, ").repeated(int(cols.size()))),
               values);
    } else if (current->date <= documentDate) {
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        values.emplace_back(code);
        values.emplace_back(product);
        c.exec(QStringLiteral("UPDATE %1 SET %2, 日期 = ? WHERE %3 = ? AND 紙品代號 = ?")
                   .arg(kPartyPriceLists(table), sets.join(QStringLiteral(", ")), partyCol),
               values);
    }
    tx.commit();
}

// ---- surcharges --------------------------------------------------------------------------------

std::optional<LineSurcharges> ReadSurchargeDefaults(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT 令價, 磅價, 小量加價, 基本量 FROM 裁工加價資料 LIMIT 1"));
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows[0];
    return LineSurcharges{VariantText(r[0]).trimmed(), VariantText(r[1]).trimmed(), VariantText(r[2]).trimmed(),
                          VariantText(r[3]).trimmed()};
}

void WriteSurchargeDefaults(db::Connection& c, const LineSurcharges& s)
{
    auto value = [](const QString& text) -> QVariant {
        if (text.trimmed().isEmpty()) return {};
        return db::jetVal(text);
    };
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM 裁工加價資料"));
    c.exec(QStringLiteral("INSERT INTO 裁工加價資料 (令價, 磅價, 小量加價, 基本量) VALUES (?, ?, ?, ?)"),
           {value(s.reamPercent), value(s.poundAmount), value(s.smallPercent), value(s.baseQuantity)});
    tx.commit();
}

// ---- pricing a line ----------------------------------------------------------------------------

namespace {

struct ProductPrices {
    double poundPrice = 0;       // 每磅售價 / 每磅進價
    double poundSurcharge = 0;   // 每磅加價
    double reamWeight = 0;       // 令重
    double listPrice = 0;        // 折扣前銷貨牌價 / 折扣前進貨牌價
    double discount = 0;         // 銷貨牌價折扣 / 進貨牌價折扣
};

ProductPrices readProduct(db::Connection& c, bool sales, const QString& product)
{
    const QString sql = sales ? QStringLiteral("SELECT 每磅售價, 每磅加價, 令重, 折扣前銷貨牌價, 銷貨牌價折扣 FROM 紙品資料 "
                                               "WHERE 紙品代號 = ?")
                              : QStringLiteral("SELECT 每磅進價, 每磅加價, 令重, 折扣前進貨牌價, 進貨牌價折扣 FROM 紙品資料 "
                                               "WHERE 紙品代號 = ?");
    const db::Rows rows = c.query(sql, {product.trimmed()});
    if (rows.empty()) return {};
    const db::Row& r = rows[0];
    return {r.number(0), r.number(1), r.number(2), r.number(3), r.number(4)};
}

// 小計 of a quantity at the price, raised by the line's percentage surcharges.
double raised(double quantity, double unitPrice, const LineSurcharges& s)
{
    return PricedSubtotal(quantity, unitPrice, db::jetVal(s.reamPercent), db::jetVal(s.smallPercent));
}

bool countedInReamsOrSheets(const QString& lineUnit)
{
    const QString u = lineUnit.trimmed();
    return u == QStringLiteral("令") || u == QStringLiteral("張");
}

std::optional<bool> surchargeMark(PriceFamily family, const LineSurcharges& s)
{
    switch (family) {
    case PriceFamily::Ream:
    case PriceFamily::Sheet: return !(s.reamPercent.trimmed().isEmpty() && s.smallPercent.trimmed().isEmpty());
    case PriceFamily::Pound: return !s.poundAmount.trimmed().isEmpty();
    case PriceFamily::Other: break;
    }
    return std::nullopt;
}

} // namespace

LinePrice PriceLine(db::Connection& c, PricingPath path, const PriceRequest& r)
{
    const bool sales = path == PricingPath::AutomaticSale || path == PricingPath::BulkAddSale || path == PricingPath::PickedSale;
    const PriceFamily family = FamilyOfUnit(r.pricingUnit);
    const ProductPrices product = readProduct(c, sales, r.product);
    const double reamWeight = r.reamWeight ? *r.reamWeight : product.reamWeight;
    std::optional<PartyPrice> row;
    try {
        row = ReadPartyPrice(c, sales ? Party::Customer : Party::Vendor, r.party, r.product, r.pricingUnit);
    } catch (const std::exception& e) {
        if (!r.listReadFailed) throw;
        r.listReadFailed(e);
    }
    const double poundSurcharge = sales ? db::jetVal(r.surcharges.poundAmount) : 0.0;

    LinePrice p;
    p.fromList = row.has_value();
    p.quantity = RoundTo(r.quantity, 3);
    // Start values: the product's list prices and the line's own unit price.
    p.poundPrice = product.poundPrice;
    p.listPrice = product.listPrice;
    p.discount = product.discount;
    p.unitPrice = r.ownUnitPrice;

    switch (family) {
    case PriceFamily::Pound:
        p.listPrice = 0;
        p.discount = 0;
        p.poundPrice = (row ? row->poundPrice : product.poundPrice) + product.poundSurcharge + poundSurcharge;
        p.unitPrice = RoundTo(reamWeight * p.poundPrice, 2);
        p.productPoundSurcharge = product.poundSurcharge;
        break;
    case PriceFamily::Ream:
    case PriceFamily::Sheet:
        p.poundPrice = 0;
        if (row) {
            p.listPrice = row->listPrice;
            p.discount = row->discount;
            p.unitPrice = row->netPrice;
        }
        // A picked line takes its price from list price and discount again.
        if (path == PricingPath::PickedSale) p.unitPrice = RoundTo(p.listPrice * p.discount / 100, 2);
        break;
    case PriceFamily::Other:
        p.poundPrice = 0;
        p.listPrice = 0;
        p.discount = 0;
        if (row) p.unitPrice = row->netPrice;
        break;
    }

    switch (path) {
    case PricingPath::AutomaticSale:
        p.subtotal = family == PriceFamily::Ream || family == PriceFamily::Sheet ? raised(p.quantity, p.unitPrice, r.surcharges)
                                                                                : PricedSubtotal(p.quantity, p.unitPrice);
        break;
    case PricingPath::BulkAddSale:
    case PricingPath::PickedSale:
        if (countedInReamsOrSheets(r.lineUnit))
            p.subtotal = raised(p.quantity, p.unitPrice, r.surcharges);
        else
            p.subtotal = PricedSubtotal(r.sheets, p.unitPrice);
        break;
    case PricingPath::AutomaticIntake:
        p.subtotal = PricedSubtotal(p.quantity, p.unitPrice);
        break;
    case PricingPath::IntakeLine:
        p.subtotal = PricedSubtotal(r.lineUnit.trimmed() == QStringLiteral("令") ? p.quantity : r.sheets, p.unitPrice);
        break;
    }
    const LineTax tax = TaxOfSubtotal(p.subtotal, r.taxRate);
    p.tax = tax.tax;
    p.total = tax.total;
    if (sales) p.surchargeMark = surchargeMark(family, r.surcharges);
    return p;
}

} // namespace pricing

/*
 * Lists the products of one pricing family, works out new prices for them and writes the prices
 * back. BulkPriceColumns ties the ends together: the query selects its columns and the apply
 * writes them in the same order, so a change there moves both. The pricing functions in between
 * work on plain numbers, except for the one that reads a category's heavy-paper references. The
 * apply keeps its product writes and the stamp in one transaction.
 */
#include "pricing/ProductBulkAdjust.h"
#include "admin/SystemSettings.h"
#include "common/core/Text.h"
#include "master/Products.h"
#include "pricing/PriceMath.h"
#include <stdexcept>

namespace pricing {

Side SideOfText(const QString& text) { return text == QStringLiteral("銷貨") ? Side::Sales : Side::Purchase; }

QString BulkStampColumn(BulkKind kind)
{
    switch (kind) {
    case BulkKind::Sheet: return QStringLiteral("紙品整批張價調整時間");
    case BulkKind::Ream:
    case BulkKind::HeavyPaper: return QStringLiteral("紙品整批令價調整時間");
    case BulkKind::Pound: return QStringLiteral("紙品整批磅價調整時間");
    case BulkKind::Other: break;
    }
    return QStringLiteral("紙品整批其它調整時間");
}

QStringList BulkPriceColumns(BulkKind kind, Side side)
{
    const QString s = side == Side::Sales ? QStringLiteral("銷貨") : QStringLiteral("進貨");
    switch (kind) {
    case BulkKind::Sheet:
    case BulkKind::Ream:
    case BulkKind::HeavyPaper:
        return {QStringLiteral("折扣前") + s + QStringLiteral("牌價"), s + QStringLiteral("牌價折扣"), s + QStringLiteral("牌價")};
    case BulkKind::Pound:
        return {side == Side::Sales ? QStringLiteral("每磅售價") : QStringLiteral("每磅進價"), s + QStringLiteral("牌價")};
    case BulkKind::Other: break;
    }
    return {s + QStringLiteral("牌價")};
}

QString BulkStampText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")); }

db::Rows ListProductsForAdjustment(db::Connection& c, BulkKind kind, const BulkSelection& s)
{
    const QStringList prices = BulkPriceColumns(kind, s.side);
    const bool discountFamily = kind == BulkKind::Sheet || kind == BulkKind::Ream || kind == BulkKind::HeavyPaper;
    QString cols = QStringLiteral("紙品代號, 紙品名稱, 廠牌, 長, 寬, 基重, 令重");
    if (discountFamily)
        cols += QStringLiteral(", 計價單位, %1, 規格單位").arg(prices.join(QStringLiteral(", ")));
    else
        cols += QStringLiteral(", ") + prices.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1 FROM 紙品資料 WHERE 類別 = ?").arg(cols);
    // The ? marks bind by position, so each condition below has to append its parameters in the
    // order in which its text joins the statement.
    db::Params p{s.category.trimmed()};
    // With emptyMatchesAll off the condition stays even for an empty prefix. The pattern is then a
    // bare "%", which drops the rows whose brand is NULL.
    if (!s.emptyMatchesAll || !s.brandPrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 廠牌 LIKE ? ESCAPE '!'");
        p.emplace_back(LikePrefix(s.brandPrefix.trimmed()));
    }
    if (!s.emptyMatchesAll || !s.nameFragment.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 紙品名稱 LIKE ? ESCAPE '!'");
        p.emplace_back(LikeContains(s.nameFragment.trimmed()));
    }
    switch (kind) {
    case BulkKind::Sheet: sql += QStringLiteral(" AND 計價單位 = '張'"); break;
    case BulkKind::Ream:
    case BulkKind::HeavyPaper: sql += QStringLiteral(" AND 計價單位 = '令'"); break;
    case BulkKind::Pound: sql += QStringLiteral(" AND 計價單位 = '磅'"); break;
    case BulkKind::Other: sql += QStringLiteral(" AND 計價單位 NOT IN ('令', '張', '磅')"); break;
    }
    if (kind == BulkKind::Sheet || kind == BulkKind::Ream) {
        sql += QStringLiteral(" AND 基重 = ?");
        p.emplace_back(db::jetVal(s.basisWeight));
    }
    // A size that does not begin with a nonzero number sets no condition. "31*43" begins with 31,
    // so it is split and binds 31, 43, 43, 31 to the four marks.
    if (kind != BulkKind::HeavyPaper && db::jetVal(s.size.trimmed()) != 0) {
        double l = 0, w = 0;
        ParseSizeText(s.size.trimmed(), l, w);
        sql += QStringLiteral(" AND ((長 = ? AND 寬 = ?) OR (長 = ? AND 寬 = ?))");
        p.insert(p.end(), {l, w, w, l});
    }
    sql += QStringLiteral(" ORDER BY 紙品代號 LIMIT 65536");
    return c.query(sql, p);
}

double ReferenceArea(const QString& sizeUnit, double length, double width)
{
    if (sizeUnit.trimmed() == QStringLiteral("英吋")) return length * width;
    // A 31 x 43 size gives 1333 for 英吋 and, divided and rounded, 9.36 for other units.
    // RepriceHeavyLines divides by the same two figures.
    return RoundTo(length * width / 142.4145299, 6);
}

double NetListPrice(double list, double discount) { return RoundTo(list * discount / 100, 2); }

DiscountPrices ProposeDiscountPrices(double listedPrice, double length, double width, const QString& sizeUnit,
                                     double typedPrice, double typedDiscount, double refLength, double refWidth)
{
    DiscountPrices p;
    if (typedPrice != 0) {
        p.list = RoundTo(typedPrice, 2);
    } else {
        const double area = ReferenceArea(sizeUnit, refLength, refWidth);
        // Floating-point division by zero raises no exception; it would carry an infinity or NaN
        // on into the proposed price.
        if (area == 0) throw std::domain_error("除數為零");
        // A listed price of 1000 for a 25 x 35 product in 英吋, with 31 x 43 typed, gives 1000 * 875
        // / 1333 = 656.41.
        p.list = RoundTo(listedPrice * (width * length) / area, 2);
    }
    p.discount = typedDiscount;
    // Taken from the rounded list price, so the three stored figures agree with each other.
    p.net = NetListPrice(p.list, p.discount);
    return p;
}

std::vector<HeavyReference> ReadHeavyReferences(db::Connection& c, const QString& category)
{
    // The CASE terms put NULL first whatever the engine's own rule is. The order decides prices: a
    // row marked in 不調整 comes after the unmarked ones and so overrides them where both fit.
    const db::Rows rows = c.query(
        QStringLiteral("SELECT d.尺寸, d.基重, d.令價, d.不調整 FROM 紙品類別資料 k LEFT JOIN 紙品類別明細 d ON d.代號 = k.代號 "
                       "WHERE k.類別 = ? ORDER BY CASE WHEN d.不調整 IS NULL THEN 0 ELSE 1 END, d.不調整, "
                       "CASE WHEN d.尺寸 IS NULL THEN 0 ELSE 1 END, d.尺寸, CASE WHEN d.基重 IS NULL THEN 0 ELSE 1 END, d.基重, "
                       "k.代號, d.序"),   // rows alike in all three in their lines' order: the last of them prices
        {category.trimmed()});
    std::vector<HeavyReference> out;
    for (const db::Row& r : rows)
        out.push_back({r.text(0).trimmed(), r.number(1), r.number(2), r.text(3).trimmed()});
    return out;
}

namespace {

// Looks at the area alone, so the order of the sides does not matter. 2.6 * 3.6 need not equal
// 9.36 to the last binary digit, hence the pass through 15 significant digits before the
// comparison.
bool standardSize(double a, double b)
{
    const double area = a * b;
    return area == 1333.0 || QString::number(area, 'g', 15).toDouble() == 9.36;
}

} // namespace

bool HeavyReferenceFits(const HeavyReference& ref, const HeavyLine& line)
{
    double a = 0, b = 0;
    ParseSizeText(ref.size, a, b);
    if (ref.basisWeight != line.basisWeight) return false;
    // A reference of standard area fits any product size of its weight, because its price can be
    // scaled by area; one of another size fits just that size.
    return standardSize(a, b) || (line.length == a && line.width == b) || (line.length == b && line.width == a);
}

void RepriceHeavyLines(const std::vector<HeavyReference>& refs, std::vector<HeavyLine>& lines,
                       const std::function<void(int, int)>& progress)
{
    for (size_t k = 0; k < refs.size(); ++k) {
        const HeavyReference& ref = refs[k];
        for (size_t i = 0; i < lines.size(); ++i) {
            if (progress) progress(int(k), int(i));
            HeavyLine& line = lines[i];
            if (!HeavyReferenceFits(ref, line)) continue;
            const double standard = line.sizeUnit.trimmed() == QStringLiteral("英吋") ? 1333.0 : 9.36;
            // For a 25 x 35 product in 英吋 a reference price of 1000 becomes 656.41, or stays 1000
            // when the reference is marked "Y". The result does not build on the line's earlier
            // price, so several fitting references replace one another and never compound.
            const double price = ref.fixed == QStringLiteral("Y") ? ref.reamPrice
                                                                  : line.width * line.length / standard * ref.reamPrice;
            line.prices.list = RoundTo(price, 2);
            line.prices.net = NetListPrice(line.prices.list, line.prices.discount);
            line.repriced = true;
        }
    }
}

int ApplyProductListPrices(db::Connection& c, BulkKind kind, Side side, const std::vector<AdjustedProduct>& lines,
                           const QString& stamp, const std::function<void(int r, int n)>& progress)
{
    if (lines.empty()) return 0;
    const QStringList cols = BulkPriceColumns(kind, side);
    int written = 0;
    db::Transaction tx(c);
    const int n = int(lines.size());
    for (int r = 1; r <= n; ++r) {
        // The callback runs inside the open transaction, and an exception from it leaves before
        // the commit just as a failed write does.
        if (progress) progress(r, n);
        const AdjustedProduct& line = lines[size_t(r - 1)];
        if (WriteProductPrices(c, line.product, cols, line.prices)) ++written;
    }
    WriteSystemStamp(c, BulkStampColumn(kind), stamp);
    tx.commit();
    return written;
}

} // namespace pricing

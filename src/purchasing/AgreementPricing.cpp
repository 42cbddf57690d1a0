/*
 * Lists purchase lines at the price their vendor's dated agreement gives today, and saves
 * confirmed prices to the purchase, the agreement and the product. Both directions share one
 * agreement query whose order and LIMIT 1 pick the row, so a save updates the row the listing took
 * its price from while `today` and the agreements stay the same. In between, the window edits the
 * returned lines and sets `changed`, on which the save depends.
 */
#include "purchasing/AgreementPricing.h"
#include "common/core/Text.h"

namespace {

// The agreement lines of the vendor and product valid on `today`, the latest ending first; of an
// agreement naming the product twice, its first line.
const char* const kAgreement =
    "SELECT d.流水單號, d.序, d.價格 FROM 廠商價格明細 d JOIN 廠商價格資料 h ON h.流水單號 = d.流水單號 "
    "WHERE h.廠商代號 = ? AND d.紙品代號 = ? AND h.有效日期1 <= ? AND h.有效日期2 >= ? "
    "ORDER BY h.有效日期2 DESC, h.有效日期1 DESC, h.流水單號 DESC, d.序";

} // namespace

std::vector<AgreementPricingLine> ReadAgreementPricingLines(db::Connection& c, const QString& from, const QString& to,
                                                            const QString& vendor, bool priced, const QString& today)
{
    QString sql = Utf8("SELECT 進貨單號, 序, 紙品代號, 紙品名稱, 令數, 基重, 長, 寬, 單位, 單價, 小計, 批價, 廠商代號 FROM 進貨批價查詢 "
                     "WHERE 進貨日期 BETWEEN ? AND ?");
    db::Params params{from.trimmed(), to.trimmed()};
    // The vendor codes ending with the one chosen; none chosen adds no condition.
    if (!vendor.trimmed().isEmpty()) {
        sql += Utf8(" AND 廠商代號 LIKE ? ESCAPE '!'");
        // A vendor ending of 01 finds both 01 and A01.
        params.push_back(Utf8("%") + LikeEscaped(vendor.trimmed()));
    }
    // A line without any flag is in neither listing.
    sql += priced ? Utf8(" AND 批價 = 'Y'") : Utf8(" AND 批價 <> 'Y'");
    std::vector<AgreementPricingLine> out;
    for (const db::Row& r : c.query(sql + Utf8(" ORDER BY 進貨單號, 序"), params)) {
        AgreementPricingLine l;
        l.number = r.text(0).trimmed();
        l.line = int(r.number(1));
        l.product = r.text(2).trimmed();
        l.name = r.text(3).trimmed();
        l.quantity = r.number(4);
        l.basis = r.number(5);
        l.length = r.number(6);
        l.width = r.number(7);
        l.unit = r.text(8).trimmed();
        l.price = r.number(9);
        l.amount = r.number(10);
        l.priced = r.text(11).trimmed();
        l.vendor = r.text(12).trimmed();
        // Asked with the line's own vendor, as the ending chosen may match several. Without an
        // agreement the line keeps its stored 單價.
        const db::Rows agreed = c.query(Utf8(kAgreement) + Utf8(" LIMIT 1"), {l.vendor, l.product, today, today});
        if (!agreed.empty()) l.price = agreed.front().number(2);
        out.push_back(l);
    }
    return out;
}

void SaveAgreementPricing(db::Connection& c, const std::vector<AgreementPricingLine>& lines, bool priced, const QString& today)
{
    db::Transaction t(c);
    for (const AgreementPricingLine& l : lines) {
        // From the unpriced listing, an edited line not flagged Y is skipped. From the priced
        // listing, a line whose flag was cleared is written too, which makes it unpriced again.
        if (!l.changed || (!priced && l.priced != Utf8("Y"))) continue;
        c.exec(Utf8("UPDATE 進貨明細 SET 單價 = ?, 小計 = ?, 批價 = ? WHERE 進貨單號 = ? AND 序 = ?"),
               {l.price, l.amount, l.priced, l.number, l.line});
        const db::Rows agreed = c.query(Utf8(kAgreement) + Utf8(" LIMIT 1"), {l.vendor, l.product, today, today});
        if (!agreed.empty())
            c.exec(Utf8("UPDATE 廠商價格明細 SET 價格 = ? WHERE 流水單號 = ? AND 序 = ?"),
                   {l.price, agreed.front().text(0), agreed.front().integer(Utf8("序"))});
        // Lines are saved in list order: two of one product at 12 and then 13 leave 13 here.
        c.exec(Utf8("UPDATE 紙品資料 SET 進貨牌價 = ? WHERE 紙品代號 = ?"), {l.price, l.product});
    }
    t.commit();
}

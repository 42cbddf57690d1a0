/*
 * Lists sales lines for pricing as rows of text and writes the edited rows back to the sales.
 * Reading and saving share the column order and one agreement query, so the agreement whose price
 * is shown is chosen by the same rule as the one a save updates. The remaining functions are
 * single look-ups of a customer, a billing month and past prices.
 */
#include "sales/BatchPricing.h"
#include "common/core/Text.h"
#include "master/PaperUnits.h"
#include "master/Products.h"

namespace {

// The first row is the agreement that counts; its keys are selected along with the price so that a
// save can update that very row. On 1130501, of two valid agreements ending 1130630 and 1131231,
// the latter wins.
const char* const kAgreementRows =
    "SELECT d.流水單號, d.序, d.價格 FROM 客戶價格明細 d JOIN 客戶價格資料 h ON h.流水單號 = d.流水單號 "
    "WHERE h.客戶代號 = ? AND d.紙品代號 = ? AND h.有效日期1 <= ? AND h.有效日期2 >= ? "
    "ORDER BY h.有效日期2 DESC, h.有效日期1 DESC, h.流水單號 DESC, d.序";

} // namespace

const QStringList& BatchPricingHeadings()
{
    // Same order as BatchPricingColumn, which starts at 1: a heading's index is its column less
    // one.
    static const QStringList headings{Utf8("銷貨單號"), Utf8("紙品代號"), Utf8("紙品名稱"), Utf8("令數"),
                                      Utf8("基重"),     Utf8("長"),       Utf8("寬"),       Utf8("單位"),
                                      Utf8("售價"),     Utf8("小計"),     Utf8("確認"),     Utf8("更改過"),
                                      Utf8("客戶代號"), Utf8("序")};
    return headings;
}

std::vector<QStringList> ReadBatchPricingLines(db::Connection& c, const BatchPricingFilter& f)
{
    QString sql = Utf8("SELECT 銷貨單號, 紙品代號, 紙品名稱, 令數, 基重, 長, 寬, 單位, 單價, 小計, 批價, 客戶代號, 序 FROM 銷貨批價查詢 "
                       "WHERE 銷貨日期 >= ? AND 銷貨日期 <= ?");
    db::Params params{f.from, f.to};
    // No customer chosen adds no condition: a sale without a customer is listed too.
    if (!f.customer.isEmpty()) {
        // The leading % makes it a match on the end of the code: "01" finds "A01" but not "011".
        sql += Utf8(" AND 客戶代號 LIKE ? ESCAPE '!'");
        params.push_back(Utf8("%") + LikeEscaped(f.customer));
    }
    // A NULL 批價 satisfies neither condition, so such a line appears in neither list.
    sql += (f.priced ? Utf8(" AND 批價 = 'Y'") : Utf8(" AND 批價 <> 'Y'")) + Utf8(" ORDER BY 銷貨單號, 序");
    const db::Rows rows = c.query(sql, params);
    std::vector<QStringList> out;
    for (const db::Row& r : rows) {
        const double reams = RoundTo(r.number(3), 3);
        QString price = VariantText(r[8]).trimmed();
        QString subtotal = VariantText(r[9]).trimmed();
        // The agreement price replaces the stored one, and the 小計 follows it as an edited price's does.
        if (const auto agreed = AgreementPrice(c, r.text(11).trimmed(), r.text(1).trimmed(), f.today);
            agreed && *agreed != r.number(8)) {
            // Reached only when the agreement differs from the stored price; otherwise the stored
            // 小計 stays, even if it is not price times reams.
            price = NumberToText(*agreed);
            subtotal = NumberToText(LineAmount(RoundTo(*agreed, 3), reams));
        }
        // The empty text is 更改過, so a line that merely shows an agreement price is not saved until
        // it is marked "Y".
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), NumberToText(reams),
                       VariantText(r[4]).trimmed(), VariantText(r[5]).trimmed(), VariantText(r[6]).trimmed(),
                       r.text(7).trimmed(), price, subtotal, r.text(10).trimmed(), QString(), r.text(11).trimmed(),
                       VariantText(r[12]).trimmed()});
    }
    return out;
}

std::optional<double> AgreementPrice(db::Connection& c, const QString& customer, const QString& product, const QString& today)
{
    const db::Rows rows = c.query(Utf8(kAgreementRows), {customer, product, today, today});
    // No agreement is distinct from an agreed price of 0, which is returned as a price.
    if (rows.empty()) return std::nullopt;
    return rows.front().number(2);
}

void SaveBatchPricing(db::Connection& c, const std::vector<QStringList>& rows, bool priced, const QString& today)
{
    db::Transaction tx(c);
    for (const QStringList& row : rows) {
        // Takes the 1-based column; a cell missing from a short row reads as empty, so a row
        // without 更改過 is skipped.
        auto cell = [&](int col) { return row.value(col - 1).trimmed(); };
        if (cell(kBatchChanged) != Utf8("Y")) continue;
        // Among priced lines an empty 確認 is saved as well, which is how a line's "Y" in 批價 can be
        // taken back.
        if (!priced && cell(kBatchConfirm) != Utf8("Y")) continue;
        // The price and 小計 as the window's cells round them, whoever hands the rows over.
        const double price = RoundTo(db::jetVal(cell(kBatchPrice)), 3);
        c.exec(Utf8("UPDATE 銷貨明細 SET 單價 = ?, 小計 = ?, 批價 = ? WHERE 銷貨單號 = ? AND 序 = ?"),
               {price, RoundTo(db::jetVal(cell(kBatchSubtotal)), 2), cell(kBatchConfirm), cell(kBatchSalesNo),
                qlonglong(db::jetVal(cell(kBatchLine)))});
        const db::Rows agreement = c.query(Utf8(kAgreementRows), {cell(kBatchCustomer), cell(kBatchProduct), today, today});
        // An existing agreement takes the new price; none is created.
        if (!agreement.empty())
            c.exec(Utf8("UPDATE 客戶價格明細 SET 價格 = ? WHERE 流水單號 = ? AND 序 = ?"),
                   {price, agreement.front().text(0), agreement.front()[1]});
        // Rows are written in order, so a product saved at 12.5 and then at 13 keeps 13.
        WriteProductPrices(c, cell(kBatchProduct), {Utf8("銷貨牌價")}, {price});
    }
    tx.commit();
}

std::optional<std::pair<QString, QString>> FindCustomerExactly(db::Connection& c, const QString& text)
{
    const db::Rows rows = c.query(Utf8("SELECT 客戶代號, 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ? "
                                         "ORDER BY 客戶代號"),
                                  {text, text, text});
    // One customer matching in two columns is still one row; a text that is one customer's code
    // and another's short name gives nothing.
    if (rows.size() != 1) return std::nullopt;
    return std::pair{rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

QString SaleBillingMonth(db::Connection& c, const QString& salesNumber)
{
    return c.scalar(Utf8("SELECT 請款年月 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {salesNumber}).toString().trimmed();
}

db::Rows ReadPriceHistory(db::Connection& c, const QString& customer, const QString& product)
{
    // Within one date the higher document number comes first, its lines in their own order.
    return c.query(Utf8("SELECT h.銷貨日期, h.銷貨單號, d.令數, d.單價 FROM 銷貨資料 h JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 "
                          "WHERE h.客戶代號 = ? AND d.紙品代號 = ? AND d.批價 = 'Y' ORDER BY ") +
                       db::nullsAsEmbedded({Utf8("h.銷貨日期 DESC")}, c.engine()) + Utf8(", h.銷貨單號 DESC, d.序"),
                   {customer, product});
}

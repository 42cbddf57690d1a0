/*
 * Keeps intake documents in step with the purchases they price and the payments made on them.
 * Pricing or repricing a purchase writes intake lines and returns the number of the document
 * touched; its header totals and voucher are brought up to date separately, by settling that
 * number. Two stored sums are derived here from other tables: 已入數量 on the purchase line from the
 * intake lines, and 已付金額 on the intake line from the payment lines. They are summed again from the
 * stored rows rather than adjusted, so repeating a call does no harm.
 */
#include "purchasing/IntakeBilling.h"
#include "accounting/Vouchers.h"
#include "common/core/Numbering.h"
#include "common/core/PricedDocument.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include "master/StockPosting.h"
#include "pricing/PriceLookup.h"
#include <cmath>

namespace {

const PricedDocumentTables kIntake{Utf8("進料入庫資料"), Utf8("進料入庫明細"), Utf8("入庫單號"), Utf8("退貨")};

// The 進料 voucher: the vendor is owed 稅後金額, the purchase takes the rest of it beside the tax.
const PricedVoucherRule kIntakeVoucher{kVoucherTagIntake,
                                       Utf8("SELECT h.入庫單號, h.入庫日期, COALESCE(v.廠商簡稱, h.廠商簡稱), h.借方會計科目, h.借方科目名稱, "
                                          "h.貸方會計科目, h.貸方科目名稱, h.總計, h.稅額, h.稅後金額 "
                                          "FROM 進料入庫資料 h LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號 WHERE h.入庫單號 IN (%1)"),
                                       false,
                                       {Utf8("5201"), Utf8("進貨")},
                                       {Utf8("2201"), Utf8("應付帳款")},
                                       {Utf8("1301"), Utf8("進項稅額")}};

// The stored payment lines naming the priced line `a` (a row of 進料入庫明細), summed.
QString paidSum(const QString& a, const QString& extra = {})
{
    // A priced line without a purchase number may hold NULL, which equals nothing in SQL, so it is
    // compared as ''. The outer COALESCE gives 0 when no payment names the line. `extra` goes
    // inside the subquery's WHERE and may bring its own placeholder.
    return Utf8("(SELECT COALESCE(SUM(COALESCE(pay.原本次沖帳, 0) + COALESCE(pay.原折讓金額, 0) + COALESCE(pay.原折讓稅額, 0)), 0) "
              "FROM 付款銷帳明細 pay WHERE pay.單號 = COALESCE(%1.進貨單號, '') AND pay.入庫單號 = %1.入庫單號 AND pay.進貨序 = %1.進貨序%2)")
        .arg(a, extra);
}

} // namespace

QString IntakeLinePaidCondition(const QString& a)
{
    // A payment line counts even when its amounts add up to 0. The outer brackets let a caller put
    // NOT in front of the whole condition, as RepriceIntakeLine does.
    return Utf8("(COALESCE(%1.已付金額, 0) <> 0 OR EXISTS (SELECT 1 FROM 付款銷帳明細 pay WHERE pay.單號 = COALESCE(%1.進貨單號, '') "
              "AND pay.入庫單號 = %1.入庫單號 AND pay.進貨序 = %1.進貨序))")
        .arg(a);
}

void RetotalIntakeDocument(db::Connection& c, const QString& number) { RetotalPricedDocument(c, kIntake, number); }

void SettleIntakeDocuments(db::Connection& c, const std::set<QString>& numbers)
{
    const QStringList keys(numbers.begin(), numbers.end());
    // Totals come before vouchers, because the voucher query reads 總計, 稅額 and 稅後金額 from the
    // header.
    SettlePricedTotals(c, kIntake, keys);
    SettlePricedVouchers(c, kIntakeVoucher, keys);
}

std::vector<db::Rows> SettleSavedIntakeDocument(db::Connection& c, const QString& number, const QString& storedNumber,
                                                const std::vector<db::Command>& alongside, const QString& expectedDate,
                                                const QStringList& expectedAccounts)
{
    // The header must hold the new sums before the voucher is built from it.
    RetotalIntakeDocument(c, number);
    if (login().switches.noAutoVoucher.trimmed() != Utf8("1"))
        return WritePricedVouchers(c, kIntakeVoucher, {number}, storedNumber, alongside, PricedVoucherExpected{expectedDate, expectedAccounts});
    // With automatic vouchers off there is no voucher read to join, so the caller's reads are sent
    // alone.
    return alongside.empty() ? std::vector<db::Rows>() : c.queryAll(alongside);
}

void ResumIntakePaidAmounts(db::Connection& c, const QString& intakeNumber)
{
    // Only the lines whose payments differ from what they hold are written again.
    db::execLater(c, {{Utf8("UPDATE 進料入庫明細 SET 已付金額 = %1 WHERE 入庫單號 = ? AND (已付金額 IS NULL OR 已付金額 <> %1)")
                           .arg(paidSum(Utf8("進料入庫明細"))),
                       {intakeNumber}}});
}

// Finds the priced lines through the payment's own stored lines, so these must still exist when
// the statement runs, also when the payment is being taken back. If payments of 300 and 200 name a
// line and the second is left out, 已付金額 becomes 300. The placeholder of the left-out payment
// stands in the SET part, ahead of the two in the WHERE, hence three bindings instead of two.
void ResumPaidAmountsOfPayment(db::Connection& c, const QString& paymentNumber, bool leaveOut)
{
    // The documents first, so that only their lines are looked at.
    const QString named = Utf8("入庫單號 IN (SELECT docs.入庫單號 FROM 付款銷帳明細 docs WHERE docs.付款單號 = ?) "
                             "AND EXISTS (SELECT 1 FROM 付款銷帳明細 own WHERE own.付款單號 = ? AND own.單號 = COALESCE(進料入庫明細.進貨單號, '') "
                             "AND own.入庫單號 = 進料入庫明細.入庫單號 AND own.進貨序 = 進料入庫明細.進貨序)");
    // Sent with the caller's next statement.
    if (leaveOut)
        db::execLater(c, {{Utf8("UPDATE 進料入庫明細 SET 已付金額 = %1 WHERE %2").arg(paidSum(Utf8("進料入庫明細"), Utf8(" AND pay.付款單號 <> ?")), named),
                           {paymentNumber, paymentNumber, paymentNumber}}});
    else
        db::execLater(c, {{Utf8("UPDATE 進料入庫明細 SET 已付金額 = %1 WHERE %2").arg(paidSum(Utf8("進料入庫明細")), named),
                           {paymentNumber, paymentNumber}}});
}

QString PricePurchaseAutomatically(db::Connection& c, const AutomaticIntakePricing& p)
{
    // A line of 10 with 4 already taken in is open for 6. The difference is rounded before the
    // test, so that floating-point residue does not keep a finished line open.
    std::vector<db::Row> open;
    for (const db::Row& r : c.query(Utf8("SELECT * FROM 進貨批價查詢 WHERE 進貨單號 = ? ORDER BY 序"), {p.purchaseNumber}))
        if (RoundStock(r.number(Utf8("令數")) - r.number(Utf8("已入數量"))) != 0) open.push_back(r);
    if (open.empty()) return {};
    QString target;
    if (p.accumulate) {
        // A document with an empty 單別 accepts a purchase of either kind.
        const db::Rows last = c.query(Utf8("SELECT 入庫單號 FROM 進料入庫資料 WHERE 廠商代號 = ? AND 付款年月 = ? AND (單別 = ? OR 單別 = '') "
                                         "ORDER BY 入庫單號 DESC LIMIT 1"),
                                      {p.vendor, p.paymentMonth, p.kind});
        if (!last.empty()) target = last.front().text(0).trimmed();
        // A purchase line stands once in a document: the rest of a line already priced there (its
        // priced line paid, so not repriced) goes into a document of its own.
        if (!target.isEmpty()) {
            // The line numbers are integers put straight into the IN list, which cannot be empty
            // because `open` is not.
            QStringList lines;
            for (const db::Row& r : open) lines << QString::number(r.integer(Utf8("序")));
            if (!c.query(Utf8("SELECT 1 FROM 進料入庫明細 WHERE 入庫單號 = ? AND 進貨單號 = ? AND 進貨序 IN (%1) LIMIT 1").arg(lines.join(Utf8(", "))),
                         {target, p.purchaseNumber})
                     .empty())
                target.clear();
        }
    }
    // Numbers the intake lines: a new document starts at 1, while one whose highest 序 is 7
    // continues with 8.
    int counter = 0;
    if (target.isEmpty()) {
        target = NextSerialNumber(c, Utf8("進料入庫資料"), Utf8("入庫單號"), kDailySerial, p.purchaseDate);
        // The header starts with totals of 0 and is not re-totalled in this function; the number
        // returned lets the caller do so with SettleIntakeDocuments.
        c.exec(Utf8("INSERT INTO 進料入庫資料 (入庫單號, 入庫日期, 廠商代號, 廠商簡稱, 倉別, 備註, 付款年月, 總計, 稅額, 稅後金額, 單別, "
                  "借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱, 審核) "
                  "VALUES (?, ?, ?, ?, ?, '', ?, 0, 0, 0, ?, '5201', '進貨', '2201', '應付帳款', 0)"),
               {target, p.purchaseDate, p.vendor, p.vendorName, p.warehouse, p.paymentMonth, p.kind});
    } else {
        counter = int(db::jetVal(c.scalar(Utf8("SELECT MAX(序) FROM 進料入庫明細 WHERE 入庫單號 = ?"), {target})));
    }
    // The bound values below must follow this column order, with the literals for 選, 發票號碼, 確認,
    // 已付金額 and 說明1 left out. The units change names on the way: the query's 單位 is stored as 規格單位
    // and its 單位1 as 單位. The columns ending in 1 receive the same product, sizes and quantity as
    // the plain ones.
    const QString insert = Utf8("INSERT INTO 進料入庫明細 (入庫單號, 序, 進貨單號, 進貨序, 單別, 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, "
                              "規格單位, 令, 張, 令數, 單位, 計價單位, 選, 磅價, 折扣前單價, 折扣, 單價, 小計, 稅額, 合計, 發票號碼, "
                              "確認, 已付金額, 紙品代號1, 紙品名稱1, 基重1, 長1, 寬1, 單位1, 令數1, 說明1, 議價, 議價說明) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, '', 'Y', 0, "
                              "?, ?, ?, ?, ?, ?, ?, '', ?, ?)");
    std::vector<db::Command> inserts;
    for (const db::Row& r : open) {
        pricing::PriceRequest q;
        q.party = p.vendor;
        q.product = r.text(Utf8("紙品代號")).trimmed();
        q.pricingUnit = r.text(Utf8("計價單位")).trimmed();
        q.lineUnit = r.text(Utf8("單位")).trimmed();
        q.quantity = RoundStock(r.number(Utf8("令數")) - r.number(Utf8("已入數量")));
        q.sheets = r.number(Utf8("張"));
        q.ownUnitPrice = r.number(Utf8("單價"));
        q.reamWeight = r.number(Utf8("令重"));
        q.taxRate = r.number(Utf8("發票稅率"));
        const pricing::LinePrice price = pricing::PriceLine(c, pricing::PricingPath::AutomaticIntake, q);
        const QString name = r.text(Utf8("紙品名稱")).trimmed(), sizeUnit = r.text(Utf8("單位")).trimmed();
        inserts.push_back({insert,
                           {target, ++counter, p.purchaseNumber, r.integer(Utf8("序")), r.text(Utf8("單別")).trimmed(), q.product, name,
                            r.number(Utf8("基重")), r.number(Utf8("長")), r.number(Utf8("寬")), r.number(Utf8("令重")), sizeUnit,
                            r.number(Utf8("令")), r.number(Utf8("張")), price.quantity, r.text(Utf8("單位1")).trimmed(), q.pricingUnit,
                            price.poundPrice, price.listPrice, price.discount, price.unitPrice, price.subtotal, price.tax,
                            price.total, q.product, name, r.number(Utf8("基重")), r.number(Utf8("長")), r.number(Utf8("寬")), sizeUnit,
                            price.quantity, r.value(Utf8("議價")), r.text(Utf8("議價說明")).trimmed()}});
    }
    c.execAll(inserts);
    // Has to follow the inserts, since it sums the stored intake lines. Without it the purchase
    // lines would still look open and could be priced a second time.
    KeepReceivedQuantities(c, {p.purchaseNumber});
    return target;
}

QString RepriceIntakeLine(db::Connection& c, const QString& purchaseNumber, int line, double delta, double reams,
                          double sheets, double quantity)
{
    // The order by document and line decides which one takes the change when a purchase line is
    // priced in several parts.
    const db::Rows rows = c.query(Utf8("SELECT b.入庫單號, b.序, b.單價, b.發票稅率, d.令數 FROM 進貨批價 b "
                                     "JOIN 進料入庫明細 d ON d.入庫單號 = b.入庫單號 AND d.序 = b.序 "
                                     "WHERE b.進貨單號 = ? AND b.進貨序 = ? AND NOT %1 ORDER BY b.入庫單號, b.序")
                                      .arg(IntakeLinePaidCondition(Utf8("b"))),
                                  {purchaseNumber, line});
    if (rows.empty()) return {};
    const db::Row& r = rows.front();
    // The change is added to what this priced line holds, not to the purchase line's quantity: 10
    // priced with a delta of -4 becomes 6, and at a unit price of 100 the subtotal becomes 600.
    const double q = RoundStock(r.number(4) + delta);
    const double subtotal = PricedSubtotal(q, r.number(2));
    const LineTax t = TaxOfSubtotal(subtotal, r.number(3));
    // A purchase line raised from 10 to 12 and priced in one piece reaches 12, so 令 and 張 are
    // taken over. If it was priced as 4 and 6, the first part becomes 6, which is not 12, and
    // keeps its own.
    const bool whole_line = std::fabs(q - RoundStock(quantity)) < 1e-9;
    // For a part, the text sets 令 and 張 to themselves and has two placeholders fewer, so both
    // parameter lists must change along with it.
    c.exec(Utf8("UPDATE 進料入庫明細 SET 令 = %1, 張 = %2, 令數 = ?, 小計 = ?, 稅額 = ?, 合計 = ? WHERE 入庫單號 = ? AND 序 = ?")
               .arg(whole_line ? Utf8("?") : Utf8("令"), whole_line ? Utf8("?") : Utf8("張")),
           whole_line ? db::Params{reams, sheets, q, subtotal, t.tax, t.total, r.text(0), qlonglong(r.number(1))}
                      : db::Params{q, subtotal, t.tax, t.total, r.text(0), qlonglong(r.number(1))});
    KeepReceivedQuantities(c, {purchaseNumber});
    return r.text(0).trimmed();
}

// Reads the stored lines, so a caller about to delete or move them has to ask beforehand.
std::set<QString> IntakeDocumentsOfPurchase(db::Connection& c, const QString& purchaseNumber)
{
    std::set<QString> out;
    for (const db::Row& r : c.query(Utf8("SELECT DISTINCT 入庫單號 FROM 進料入庫明細 WHERE 進貨單號 = ?"), {purchaseNumber}))
        out.insert(r.text(0).trimmed());
    return out;
}

void KeepReceivedQuantities(db::Connection& c, const QStringList& purchaseNumbers)
{
    // The two-argument arg() replaces both markers in one pass, so the literal %1 given for %2
    // survives for commandsIn to fill with the purchase numbers. Chained arg() calls would
    // overwrite it.
    std::vector<db::Command> writes = db::commandsIn(
        Utf8("UPDATE 進貨明細 SET 已入數量 = %1 WHERE 進貨單號 IN (%2)").arg(db::PurchaseLineReceived(Utf8("進貨明細")), Utf8("%1")),
        purchaseNumbers);
    for (const db::Command& w : db::commandsIn(Utf8("UPDATE 進貨資料 SET 已入庫 = %1 WHERE 進貨單號 IN (%2)")
                                                   .arg(db::PurchaseReceivedInFull(Utf8("進貨資料")), Utf8("%1")),
                                               purchaseNumbers))
        writes.push_back(w);
    // The order matters: 已入數量 is written first and 已入庫 after it.
    c.execAll(writes);
}

// The purchases are found through the document's stored lines, so these must still be there when
// the statements run. For a purchase line of which this document took 6 and another 4, leaving it
// out gives an 已入數量 of 4; otherwise it is 10.
void KeepReceivedQuantitiesOf(db::Connection& c, const QString& intakeNumber, bool leaveOut)
{
    // The document's own lines left out by their number ("" is no intake number).
    const QString received = db::PurchaseLineReceived(Utf8("進貨明細"), Utf8(" AND x.入庫單號 <> ?"));
    db::execLater(c, {{Utf8("UPDATE 進貨明細 SET 已入數量 = %1 WHERE 進貨單號 IN (SELECT o.進貨單號 FROM 進料入庫明細 o WHERE o.入庫單號 = ?)").arg(received),
                       {leaveOut ? intakeNumber : QString(), intakeNumber}},
                      {Utf8("UPDATE 進貨資料 SET 已入庫 = %1 WHERE 進貨單號 IN (SELECT o.進貨單號 FROM 進料入庫明細 o WHERE o.入庫單號 = ?)")
                           .arg(db::PurchaseReceivedInFull(Utf8("進貨資料"))),
                       {intakeNumber}}});
}

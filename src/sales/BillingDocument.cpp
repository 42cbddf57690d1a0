#include "sales/BillingDocument.h"
#include "master/Products.h"
#include "master/ProductPrices.h"
#include "accounting/Vouchers.h"
#include "sales/BackfillDocument.h"
#include "common/core/PricedDocument.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Database.h"
#include "db/Table.h"
#include "master/PaperUnits.h"
#include "master/StockPosting.h"
#include "pricing/PriceLookup.h"
#include "sales/SalesBilling.h"
#include <algorithm>
#include <map>

namespace {

void refuseBilling(const QString& text, RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, Utf8("錯誤"), icon);
}

// A line refused: the cursor goes to its cell of `column`.
void refuseBillingLine(const QString& text, const DocumentLine& line, const QString& column)
{
    throw LineRuleViolation(text, line.number, column, Utf8("錯誤"), RuleViolation::Icon::Exclamation);
}

QString checkedBillingDate(const DocumentModel& doc)
{
    const QString date = doc.text(Utf8("出庫日期"));
    if (date.isEmpty() || CheckRocDate(date) == 9) refuseBilling(Utf8("「出庫日期」日期輸入錯誤!"));
    return date;
}

// The receipts written off against the priced line `line` (a row of 銷貨出庫明細): write-off,
// allowance and its tax.
QString receivedOf(const QString& line)
{
    return Utf8("SELECT COALESCE(SUM(COALESCE(r.原本次沖帳, 0) + COALESCE(r.原折讓金額, 0) + COALESCE(r.原折讓稅額, 0)), 0) "
              "FROM 收款銷帳明細 r WHERE r.單號 = %1.銷貨單號 AND r.出庫單號 = %1.出庫單號 AND r.銷貨序 = %1.銷貨序")
        .arg(line);
}

// The reads of checkPricedOnce: for each line of a sale, another billing document pricing it.
std::vector<db::Command> pricedElsewhereReads(const DocumentModel& doc, const QString& own)
{
    std::vector<db::Command> reads;
    for (const DocumentLine& l : doc.lines())
        if (!l.text(Utf8("銷貨單號")).isEmpty())
            reads.push_back({Utf8("SELECT 出庫單號 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND 銷貨序 = ? AND 出庫單號 <> ? "
                                "ORDER BY 出庫單號 LIMIT 1"),
                             {l.text(Utf8("銷貨單號")), int(l.amount(Utf8("銷貨序"))), own}});
    return reads;
}

// A sales line stands in one billing document only, once (`others`: pricedElsewhereReads' rows).
void checkPricedOnce(const DocumentModel& doc, const std::vector<db::Rows>& others)
{
    std::map<std::pair<QString, int>, int> seen;
    int p = 0;
    size_t read = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        const QString sale = l.text(Utf8("銷貨單號"));
        if (sale.isEmpty()) continue;
        const int line = int(l.amount(Utf8("銷貨序")));
        if (const auto it = seen.find({sale, line}); it != seen.end())
            refuseBillingLine(Utf8("明細第 %1 筆與第 %2 筆是同一筆銷貨明細, 無法儲存!").arg(p).arg(it->second), l, Utf8("銷貨單號"));
        seen[{sale, line}] = p;
        const db::Rows& other = others[read++];
        if (!other.empty())
            refuseBillingLine(Utf8("明細第 %1 筆 (銷貨單號「%2」第 %3 序) 已批價於出庫單號「%4」, 無法儲存!")
                                  .arg(p)
                                  .arg(sale)
                                  .arg(line)
                                  .arg(other.front().text(0).trimmed()),
                              l, Utf8("銷貨單號"));
    }
}

db::Command receivedLinesRead(const DocumentModel& doc)
{
    // A converted receipt line without its sale first, as the embedded engine reads it.
    return {Utf8("SELECT DISTINCT r.單號, r.銷貨序, d.合計, d.單別 FROM 收款銷帳明細 r LEFT JOIN 銷貨出庫明細 d ON d.出庫單號 = r.出庫單號 "
                 "AND d.銷貨單號 = r.單號 AND d.銷貨序 = r.銷貨序 WHERE r.出庫單號 = ? ORDER BY ") +
                db::nullsAsEmbedded({Utf8("r.單號"), Utf8("r.銷貨序")}),
            {doc.storedNumber()}};
}

// Receipts name a priced line by its sales line: a stored line with receipts must stay, with the
// amount and kind it was written off against (`received`: receivedLinesRead's rows).
void checkReceivedLinesKept(const DocumentModel& doc, const db::Rows& received)
{
    for (const db::Row& r : received) {
        const QString sale = r.text(0).trimmed();
        const int line = int(r.number(1));
        const auto kept = std::find_if(doc.lines().begin(), doc.lines().end(), [&](const DocumentLine& l) {
            return l.text(Utf8("銷貨單號")) == sale && int(l.amount(Utf8("銷貨序"))) == line;
        });
        if (kept == doc.lines().end()) refuseBilling(Utf8("銷貨單號「%1」第 %2 序已有銷帳紀錄, 不可刪除!").arg(sale).arg(line));
        if (!r.isNull(2) && (std::fabs(r.number(2) - kept->amount(Utf8("合計"))) > 0.005 || r.text(3).trimmed() != kept->text(Utf8("單別"))))
            refuseBillingLine(Utf8("銷貨單號「%1」第 %2 序已有銷帳紀錄, 不可修改金額!").arg(sale).arg(line), *kept, Utf8("合計"));
    }
}

// The sales lines of the stored document's priced lines that an invoice backfill names, with their
// quantity and amounts.
db::Command backfilledLinesRead(const DocumentModel& doc)
{
    return {Utf8("SELECT DISTINCT d.銷貨單號, d.銷貨序, d.令數, d.單價, d.小計, d.稅額, d.合計 FROM 銷貨出庫明細 d "
                 "JOIN 補填發票明細 b ON b.出庫單號 = d.出庫單號 AND b.銷貨序 = d.銷貨序 "
                 "AND COALESCE(b.銷貨單號, '') = COALESCE(d.銷貨單號, '') WHERE d.出庫單號 = ?"),
            {doc.storedNumber()}};
}

// A priced line an invoice backfill names stays, as the document does: gone, the backfill line would
// name the line a later pricing of its sales line brings under the number. Nor does it change its
// quantity or amounts, which the backfill holds (`backfilled`: backfilledLinesRead's rows).
void checkBackfilledLinesKept(const DocumentModel& doc, const db::Rows& backfilled)
{
    const QString title = Utf8("更新錯誤");
    for (const db::Row& r : backfilled) {
        const QString sale = r.text(0).trimmed();
        const int line = int(r.number(1));
        const auto kept = std::find_if(doc.lines().begin(), doc.lines().end(), [&](const DocumentLine& l) {
            return l.text(Utf8("銷貨單號")) == sale && int(l.amount(Utf8("銷貨序"))) == line;
        });
        if (kept == doc.lines().end()) RefuseDeletingBackfilled(backfilled);
        if (std::fabs(RoundStock(kept->amount(Utf8("令數"))) - RoundStock(r.number(2))) > 1e-9)
            RefuseChangingBackfilled(doc, kept->number, Utf8("令"), Utf8("數量"), title);
        // At the first amount changed.
        const QString amounts[] = {Utf8("單價"), Utf8("小計"), Utf8("稅額"), Utf8("合計")};
        for (int i = 0; i < 4; ++i)
            if (std::fabs(kept->amount(amounts[i]) - r.number(3 + i)) > 0.005)
                RefuseChangingBackfilled(doc, kept->number, amounts[i], Utf8("金額"), title);
    }
}

double twoDecimals(double v) { return RoundTo(v, 2); }

// What a priced line leaves in the customer's list of its pricing unit.
pricing::PartyPrice rememberedPrice(const DocumentLine& l)
{
    const pricing::PriceFamily family = pricing::FamilyOfUnit(l.text(Utf8("計價單位")));
    pricing::PartyPrice p;
    p.family = family;
    const double unitPrice = l.amount(Utf8("單價"));
    switch (family) {
    case pricing::PriceFamily::Pound: {
        const double surcharges = l.amount(Utf8("磅價加價")) + l.amount(Utf8("每磅加價"));
        p.poundPrice = l.amount(Utf8("磅價")) - surcharges;
        p.reamPrice = surcharges == 0 ? unitPrice : twoDecimals(p.poundPrice * l.amount(Utf8("令重")));
        break;
    }
    case pricing::PriceFamily::Ream: {
        const QString surcharge = l.text(Utf8("令價加價"));
        p.listPrice = l.amount(Utf8("折扣前單價"));
        p.discount = l.amount(Utf8("折扣")) - l.amount(Utf8("令價加價"));
        p.netPrice = surcharge.isEmpty() ? unitPrice : twoDecimals(p.discount * p.listPrice / 100);
        break;
    }
    case pricing::PriceFamily::Sheet:
        p.listPrice = l.amount(Utf8("折扣前單價"));
        p.discount = l.amount(Utf8("折扣"));
        p.netPrice = unitPrice;
        break;
    case pricing::PriceFamily::Other:
        p.netPrice = unitPrice;
        break;
    }
    return p;
}

// A negotiated price (議價 or its note entered, a 0 too) is the customer's for this sale only.
bool negotiated(const DocumentLine& l)
{
    return !l.text(Utf8("議價")).isEmpty() || !l.text(Utf8("議價說明")).isEmpty();
}

void writePriceMemory(db::Connection& c, const DocumentModel& doc)
{
    const QString customer = doc.text(Utf8("客戶代號")), date = doc.text(Utf8("出庫日期"));
    const bool writeBack = login().switches.custPriceWriteBack.trimmed() == Utf8("1");
    // Of several lines of one product (and list), the last one's prices stand.
    std::map<std::pair<QString, pricing::PriceFamily>, const DocumentLine*> remembered;
    std::map<QString, const DocumentLine*> products;
    for (const DocumentLine& l : doc.lines()) {
        const QString product = l.text(Utf8("紙品代號"));
        if (writeBack && !negotiated(l)) remembered[{product, pricing::FamilyOfUnit(l.text(Utf8("計價單位")))}] = &l;
        products[product] = &l;
    }
    for (const auto& [key, l] : remembered)
        pricing::WriteBackPartyPrice(c, pricing::Party::Customer, customer, key.first, l->text(Utf8("計價單位")), rememberedPrice(*l), date);
    // The products' prices in few statements: those with a pound price and those without.
    std::vector<db::Params> listOnly, withPound;
    for (const auto& [product, l] : products) {
        // 每磅售價 from the product's last pound-priced line.
        const DocumentLine* pound = nullptr;
        for (const DocumentLine& x : doc.lines())
            if (x.text(Utf8("紙品代號")) == product && pricing::FamilyOfUnit(x.text(Utf8("計價單位"))) == pricing::PriceFamily::Pound) pound = &x;
        if (pound) withPound.push_back({l->amount(Utf8("單價")), pound->amount(Utf8("磅價")), product});
        else listOnly.push_back({l->amount(Utf8("單價")), product});
    }
    std::vector<db::Command> writes = ProductPricesCommands(c, {Utf8("銷貨牌價")}, listOnly);
    for (db::Command& w : ProductPricesCommands(c, {Utf8("銷貨牌價"), Utf8("每磅售價")}, withPound))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
}

} // namespace

BillingDocumentType::BillingDocumentType() : DocumentType(db::table(Utf8("銷貨出庫資料")), db::table(Utf8("銷貨出庫明細")))
{
    numberColumn = Utf8("出庫單號");
    dateColumn = Utf8("出庫日期");
    series = kDailySerial;
    // 總計, 稅額, 稅後金額: the re-total; 已收金額: receipts; 發票號碼: invoice backfill.
    headerColumns = {Utf8("出庫日期"), Utf8("客戶代號"), Utf8("客戶簡稱"), Utf8("請款年月"), Utf8("備註"), Utf8("借方會計科目"),
                     Utf8("借方科目名稱"), Utf8("貸方會計科目"), Utf8("貸方科目名稱"), Utf8("審核")};
    for (const db::Column& col : lineTable.columns)
        if (col.qname() != Utf8("已收金額") && col.qname() != Utf8("發票號碼")) lineColumns << col.qname();
    addedLineValues = {{Utf8("已收金額"), 0.0}};
}

// A line's amounts are whole, its 合計 their sum (DerivePricedLineAmounts).
void BillingDocumentType::deriveLine(const DocumentModel&, DocumentValues& line) const { DerivePricedLineAmounts(line); }

QString BillingDocumentType::newNumber(db::Connection& c, const DocumentModel& doc) const
{
    const QString date = checkedBillingDate(doc);
    // A year and month alone pass the date check but name no day to number by.
    if (date.size() != 7)
        throw FieldRuleViolation(Utf8("「出庫日期」日期輸入錯誤!"), Utf8("出庫日期"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    return NextSerialNumber(c, headerTable.qname(), numberColumn, series, date);
}

void BillingDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    // Read at once, refused in this order.
    const std::vector<db::Rows> got =
        c.queryAll({{Utf8("SELECT 1 FROM 銷貨出庫明細 d WHERE d.出庫單號 = ? AND (COALESCE(d.已收金額, 0) <> 0 OR (%1) <> 0) LIMIT 1")
                         .arg(receivedOf(Utf8("d"))),
                     {number}},
                    BackfilledDocumentRead(BackfilledDocument::Billing, number)});
    if (!got[0].empty()) refuseBilling(Utf8("有銷帳紀錄故無法刪除!"));
    RefuseDeletingBackfilled(got[1]);
}

void BillingDocumentType::reverse(db::Connection& c, const QString& number) const
{
    MarkSalesPricedBy(c, number, true);
}

void BillingDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    RemoveAutomaticVoucher(c, kVoucherTagSales, number);
}

void BillingDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString customer = doc.text(Utf8("客戶代號"));
    // Everything read at once, judged in the order the user is told.
    std::vector<db::Command> reads = pricedElsewhereReads(doc, doc.isNew() ? number : doc.storedNumber());
    const size_t priced = reads.size();
    reads.push_back({Utf8("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}});
    reads.push_back({Utf8("SELECT 1 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {number}});
    if (!doc.isNew()) {
        reads.push_back(receivedLinesRead(doc));
        reads.push_back({Utf8("SELECT 客戶代號 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {doc.storedNumber()}});
        reads.push_back(backfilledLinesRead(doc));
    }
    const std::vector<db::Rows> got = c.queryAll(reads);
    // A customer removed since it was taken over is refused as none, at its field.
    if (customer.isEmpty() || got[priced].empty())
        throw FieldRuleViolation(Utf8("「客戶代號」欄位不可為空白!"), Utf8("客戶代號"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    checkedBillingDate(doc);
    const QString month = doc.text(Utf8("請款年月"));
    if (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9)
        throw FieldRuleViolation(Utf8("「請款年月」日期輸入錯誤!"), Utf8("請款年月"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    if (doc.lines().empty()) refuseBilling(Utf8("至少要有一筆紙品出庫資料才可儲存!"), RuleViolation::Icon::Stop);
    // Under the save's own title, as the database's refusal of the number would be.
    if (number != doc.storedNumber() && !got[priced + 1].empty())
        throw RuleViolation(Utf8("批價單號重複!"), doc.isNew() ? Utf8("儲存錯誤") : Utf8("更新錯誤"), RuleViolation::Icon::Stop);
    checkPricedOnce(doc, std::vector<db::Rows>(got.begin(), got.begin() + std::ptrdiff_t(priced)));
    if (!doc.isNew()) {
        // The receipts were the stored customer's.
        const db::Rows& received = got[priced + 2];
        const db::Rows& stored = got[priced + 3];
        const bool customerChanged = !stored.empty() && stored.front().text(0).trimmed() != customer;
        if (!received.empty() && customerChanged) refuseBilling(Utf8("此單已有銷帳紀錄, 不可更改客戶!"));
        // A backfill's invoice is the stored customer's: its lines would name another customer's billing.
        if (!got[priced + 4].empty() && customerChanged) refuseBilling(Utf8("此單已有補填發票紀錄, 不可更改客戶!"));
        checkReceivedLinesKept(doc, received);
        checkBackfilledLinesKept(doc, got[priced + 4]);
    }
}

void BillingDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString stored = doc.storedNumber();
    // Writes whose counts nobody reads go with the next statement.
    std::vector<db::Command> writes;
    if (!doc.isNew() && stored != number) {
        writes.push_back({Utf8("UPDATE 收款銷帳明細 SET 出庫單號 = ? WHERE 出庫單號 = ?"), {number, stored}});
        // So do the invoice backfills, which free the lines' invoice numbers when they go.
        writes.push_back({Utf8("UPDATE 補填發票明細 SET 出庫單號 = ? WHERE 出庫單號 = ?"), {number, stored}});
        // The voucher follows under its own ID.
        writes.push_back(RenumberAutomaticVoucher(kVoucherTagSales, stored, number));
    }
    // The customer's name as the window shows it; a document handed over without one takes it from file.
    writes.push_back({Utf8("UPDATE 銷貨出庫資料 SET 客戶簡稱 = (SELECT k.客戶簡稱 FROM 客戶資料 k WHERE k.客戶代號 = 銷貨出庫資料.客戶代號) "
                         "WHERE 出庫單號 = ? AND TRIM(COALESCE(客戶簡稱, '')) = ''"),
                      {number}});
    // Only the lines whose receipts differ from what they hold are written again.
    writes.push_back({Utf8("UPDATE 銷貨出庫明細 SET 已收金額 = (%1) WHERE 出庫單號 = ? AND (已收金額 IS NULL OR 已收金額 <> (%1))")
                          .arg(receivedOf(Utf8("銷貨出庫明細"))),
                      {number}});
    // An invoice number typed on a line in the window; otherwise the backfill's stays.
    for (const DocumentLine& l : doc.lines())
        if (l.choices.contains(Utf8("發票號碼")))
            writes.push_back({Utf8("UPDATE 銷貨出庫明細 SET 發票號碼 = ? WHERE 出庫單號 = ? AND 序 = ?"),
                              {LeftBytes(l.choices.value(Utf8("發票號碼")).toString().trimmed(), 10), number, l.number}});
    db::execLater(c, writes);
    SettleSavedBillingDocument(c, number);
    MarkSalesPricedBy(c, number, false);
    writePriceMemory(c, doc);
}

const BillingDocumentType& BillingDocument()
{
    static const BillingDocumentType type;
    return type;
}

QStringList BillingCreditWarnings(db::Connection& c, const QString& customer, double totalAfterTax)
{
    QStringList out;
    const db::Rows limits = c.query(Utf8("SELECT 授信額度, 單筆上限 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer.trimmed()});
    if (limits.empty()) return out;
    const double credit = limits.front().number(0), single = limits.front().number(1);
    if (credit != 0) {
        const QVariant open = c.scalar(Utf8("SELECT SUM(未收金額) FROM 銷貨未銷明細 WHERE 客戶代號 = ?"), {customer.trimmed()});
        // The open lines as their figures add up: lines that reach the limit exactly do not pass it.
        const double owed = SumWithoutNoise(db::jetVal(open));
        if (!open.isNull() && owed > credit)
            out << Utf8("此客戶未收金額: %1\n已超出授信額度: %2\n\n確定要儲存?").arg(FormatGrouped(owed, 0), FormatGrouped(credit, 0));
    }
    if (single > 0 && totalAfterTax > single) out << Utf8("此筆已超出單筆上限「%1」, 確定要儲存?").arg(NumberToText(single));
    return out;
}

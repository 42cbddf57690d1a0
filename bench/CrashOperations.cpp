/*
 * Gives a kill-test worker its price, cost, stock and rename operations, the checks that show one
 * of them half committed, and deliberately split versions of such writes that prove the checks
 * work. Preparation has to run first, because the operations and checks rely on the products,
 * agreements and renamed parties it inserts. An operation usually saves a source document of its
 * own, then runs the application's routine over it with one random price or quantity for the whole
 * run. The checks use that: rows one run writes together must hold equal values, so a difference
 * means a run committed in parts. The split versions do their work in two or more commits with a
 * pause between, where a kill leaves the first part alone. The database is the state they share;
 * groups of products are kept apart so that one operation's prices do not disturb another's check.
 */
#include "CrashOperations.h"
#include "BenchData.h"
#include "BenchDocuments.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include "finance/ChequeCashing.h"
#include "master/Customers.h"
#include "master/PartyRules.h"
#include "master/Products.h"
#include "master/Vendors.h"
#include "master/StockPosting.h"
#include "master/StockRebuild.h"
#include "pricing/BulkAdjust.h"
#include "pricing/PriceAgreement.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/AgreementPricing.h"
#include "purchasing/IntakeDocument.h"
#include "purchasing/PurchaseDocument.h"
#include "purchasing/PutAway.h"
#include "sales/BatchPricing.h"
#include "sales/BillingDocument.h"
#include "sales/SalesBilling.h"
#include "sales/SalesDocument.h"
#include "stock/CostCarryForward.h"
#include <QDateTime>
#include <QThread>
#include <set>
#include <stdexcept>

namespace bench {

namespace {

// The kill test's own rows, apart from the first 50 products and the customers and vendors the
// document kinds use: each price operation writes its own products, and its documents are dated a
// year before the kinds' (so that no kind's edit, which takes the newest documents, reaches them).
const QStringList& batchProducts()
{
    // Numbering starts at 50 because the random picks in this code use rng() % 50, which ends at
    // 49. The lists are function statics, built at first use, and the references to them stay
    // valid afterwards.
    static const QStringList p{productCode(50), productCode(51), productCode(52)};
    return p;
}
// Kept apart from the batch products because both operations write 銷貨牌價. A shared product would
// take the price of whichever ran last, and a complete run would then look like one committed in
// parts.
const QStringList& bulkProducts()
{
    static const QStringList p{productCode(53), productCode(54), productCode(55)};
    return p;
}
// These are compared through the list customer's rows in 客戶牌價明細_令, which preparation inserts with
// equal prices.
const QStringList& listProducts()
{
    static const QStringList p{productCode(56), productCode(57)};
    return p;
}
// Two products always bought together at one price and quantity: their average costs are one.
const QStringList& costPair()
{
    static const QStringList p{productCode(58), productCode(59)};
    return p;
}
// Products priced from the agreement vendor's agreement.
const QStringList& agreementProducts()
{
    static const QStringList p{productCode(60), productCode(61), productCode(62)};
    return p;
}
QString batchCustomer() { return customerCode(7); }
QString agreementVendor() { return vendorCode(10); }
QString listCustomer() { return customerCode(8); }
QString costVendor() { return vendorCode(9); }
// bulkRows selects by this category, and preparation gives it to the bulk products alone. A
// product added under it would be repriced along with them without being part of the comparison.
const QString kBulkCategory = QStringLiteral("整批測試");
const QString kOwnCategory = QStringLiteral("測試");
// yearBefore puts 112 in place of the first three digits, so 1130615 becomes 1120615, and these
// bounds span that year. The dates are fixed-width text, so comparing them as text orders them by
// day.
const QString kYearFrom = QStringLiteral("1120101"), kYearTo = QStringLiteral("1121231");
const QString kCostFrom = QStringLiteral("1120601"), kCostTo = QStringLiteral("1120630");

// The worker's day a year earlier.
QString yearBefore(const QString& date) { return QStringLiteral("112") + date.mid(3); }

// `text` placeholders for a list.
QString marksFor(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// The values keep the list's order and number, so they pair with the question marks marksFor gives
// for a list of the same size.
db::Params paramsOf(const QStringList& values)
{
    return db::Params(values.begin(), values.end());
}

// A sale of the customer with a line of each product (批價 "N": on the batch pricing's list).
QString saveSale(db::Connection& c, std::mt19937_64& rng, const QString& customer, const QStringList& products, const QString& day)
{
    // Price and subtotal stay 0 on the lines, since pricing them is the work of the operation that
    // follows. The month is cut from the day: 1120615 gives 11206. Reams run from 1 to 9, so no
    // line has a zero quantity. The returned number lets billedSale load the sale again.
    DocumentModel sale;
    sale.header[S("銷貨日期")] = day;
    sale.header[S("請款年月")] = day.left(5);
    sale.header[S("單別")] = S("銷貨");
    sale.header[S("客戶代號")] = customer;
    sale.header[S("倉別")] = warehouseName(0);
    sale.header[S("不批價")] = 0;
    for (const QString& p : products) {
        const double reams = double(1 + rng() % 9);
        sale.addLine({{S("紙品代號"), p}, {S("紙品名稱"), S("測試紙")}, {S("紙品代號1"), p}, {S("紙品名稱1"), S("測試紙")}, {S("單位"), S("令")},
                      {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams}, {S("單價"), 0.0}, {S("小計"), 0.0}, {S("批價"), S("N")}});
    }
    return SaveDocument(c, SalesDocument(), sale);
}

// ---- batch pricing ------------------------------------------------------------------------------

// The batch customer's unpriced lines as the window lists them, each given `price`, confirmed.
std::vector<QStringList> batchRows(db::Connection& c, double price)
{
    // Reads the customer's unpriced lines of the whole year, not just those of the sale saved a
    // moment ago. Lines a killed run left behind are therefore picked up by the next one and get
    // its price too.
    std::vector<QStringList> rows = ReadBatchPricingLines(c, {kYearFrom, kYearTo, batchCustomer(), false, TodayRocDate()});
    for (QStringList& r : rows) {
        // The column constants count from one and the list from zero, hence the - 1 on each. The
        // cells are text, so the reams are parsed before multiplying: price 250 and reams "4" give
        // a subtotal of "1000".
        r[kBatchPrice - 1] = NumberToText(price);
        r[kBatchSubtotal - 1] = NumberToText(price * db::jetVal(r[kBatchReams - 1]));
        r[kBatchConfirm - 1] = S("Y");
        r[kBatchChanged - 1] = S("Y");
    }
    return rows;
}

void batchPricing(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    // The sale comes first so that there are lines of all three batch products to price. A single
    // price from 100 to 999 goes to the whole run, which lets crashOperationViolations expect one
    // list price across the products and the customer's agreement.
    saveSale(c, rng, batchCustomer(), batchProducts(), yearBefore(date));
    SaveBatchPricing(c, batchRows(c, double(100 + rng() % 900)), false, TodayRocDate());
}

// ---- the product master's bulk adjustment -------------------------------------------------------

std::vector<pricing::AdjustedProduct> bulkRows(db::Connection& c, std::mt19937_64& rng)
{
    // The selection matches what preparation stored: the bulk category and a basis weight of 80.
    // Changing either side alone leaves nothing to adjust, and the operation would pass without
    // testing anything.
    pricing::BulkSelection s;
    s.side = pricing::Side::Sales;
    s.category = kBulkCategory;
    s.basisWeight = S("80");
    s.emptyMatchesAll = true;
    // One list price (500 to 1499) and one discount (70 to 100) are drawn before the loop and
    // shared by the rows. Drawing them per product would make a complete run fail the check that
    // the three price columns agree.
    const double list = double(500 + rng() % 1000), discount = double(70 + rng() % 31);
    std::vector<pricing::AdjustedProduct> rows;
    for (const db::Row& r : pricing::ListProductsForAdjustment(c, pricing::BulkKind::Ream, s))
        rows.push_back({r.text(0).trimmed(), {list, discount, pricing::NetListPrice(list, discount)}});
    return rows;
}

QString stamp() { return pricing::BulkStampText(QDateTime::currentDateTime()); }

// Needs no source document, as it writes to the product master itself. The date goes unused but
// stays in the signature so that the function fits the table in crashOperations.
void productAdjustment(db::Connection& c, std::mt19937_64& rng, const QString&)
{
    pricing::ApplyProductListPrices(c, pricing::BulkKind::Ream, pricing::Side::Sales, bulkRows(c, rng), stamp());
}

// ---- the party price lists' bulk adjustment -----------------------------------------------------

// A sale of the list customer and the billing document pricing it, open lines the adjustment reprices.
void billedSale(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const QString day = yearBefore(date);
    const QString sale = saveSale(c, rng, listCustomer(), listProducts(), day);
    // The sale is read back because the billing lines must refer to its lines by the numbers they
    // were stored under, and take their reams from it.
    const std::optional<DocumentModel> stored = LoadDocument(c, SalesDocument(), sale);
    DocumentModel b;
    b.header[S("出庫日期")] = day;
    b.header[S("請款年月")] = day.left(5);
    b.header[S("客戶代號")] = listCustomer();
    b.header[S("借方會計科目")] = S("1101");   // accounts the generated chart has
    b.header[S("貸方會計科目")] = S("1108");
    b.header[S("審核")] = 0;
    // Prices start at 900 with a discount of 100 and no tax, so the amounts of a line agree with
    // each other: 4 reams give a subtotal of 3600 and a total of 3600.
    for (const DocumentLine& l : stored->lines()) {
        const double reams = l.amount(S("令數"));
        b.addLine({{S("銷貨單號"), sale}, {S("銷貨序"), l.number}, {S("單別"), S("銷貨")}, {S("紙品代號"), l.text(S("紙品代號"))},
                   {S("紙品名稱"), S("測試紙")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams}, {S("折扣前單價"), 900.0},
                   {S("折扣"), 100.0}, {S("單價"), 900.0}, {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("小計"), 900 * reams},
                   {S("稅額"), 0.0}, {S("合計"), 900 * reams}});
    }
    SaveDocument(c, BillingDocument(), b);
}

// The settlers are a parameter so that one function serves both the real operation and its split
// version: listAdjustment passes the routines that re-total documents, listAdjustApart passes a
// recorder and re-totals later.
pricing::PartyAdjustResult adjustList(db::Connection& c, std::mt19937_64& rng, const pricing::DocumentSettlers& settle)
{
    pricing::PartyAdjustment a;
    a.kind = pricing::BulkKind::Ream;
    a.side = pricing::Side::Sales;
    a.party = listCustomer();
    a.dateFrom = kYearFrom;
    a.dateTo = kYearTo;
    a.adjustmentDate = TodayRocDate();
    // One price for both list products, with a discount of 100, so the price before and after
    // discount is the same number. The check on the price list compares all three columns and
    // relies on this.
    const double price = double(500 + rng() % 1000);
    std::vector<pricing::AdjustedProduct> rows;
    for (const QString& p : listProducts()) rows.push_back({p, {price, 100, price}});
    return pricing::ApplyPartyAdjustment(c, a, rows, stamp(), settle);
}

// A fresh billed sale is made first so that the adjustment has open lines to reprice and a billing
// document to settle, besides the price list rows.
void listAdjustment(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    billedSale(c, rng, date);
    adjustList(c, rng, {SettleBillingDocuments, SettleIntakeDocuments});
}

// ---- cheques, cost, put-away, recount -----------------------------------------------------------

void chequeCashing(db::Connection& c, std::mt19937_64&, const QString&) { CashDueCheques(c, TodayRocDate()); }

// An intake of the cost pair in the carry-forward's month, both lines at one price and quantity.
void pairIntake(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    DocumentModel in;
    in.header[S("入庫日期")] = kCostFrom.left(5) + date.right(2);
    in.header[S("付款年月")] = kCostFrom.left(5);
    in.header[S("廠商代號")] = costVendor();
    in.header[S("單別")] = S("進貨");
    in.header[S("借方會計科目")] = S("1101");
    in.header[S("貸方會計科目")] = S("1108");
    // Quantity and price are drawn once, outside the loop. Intakes add up over the month, yet the
    // averages of the two products stay equal: 3 reams at 600 and then 1 at 800 give 2600 / 4 =
    // 650 for both. Separate draws would break the check on the pair.
    const double reams = double(1 + rng() % 9), price = double(500 + rng() % 500);
    int position = 0;
    for (const QString& p : costPair())
        in.addLine({{S("進貨單號"), QString()}, {S("進貨序"), ++position}, {S("單別"), S("進貨")}, {S("紙品代號"), p}, {S("紙品名稱"), S("測試紙")},
                    {S("紙品代號1"), p}, {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams},
                    {S("折扣前單價"), price}, {S("折扣"), 100.0}, {S("單價"), price}, {S("小計"), reams * price}, {S("稅額"), 0.0},
                    {S("合計"), reams * price}, {S("確認"), S("Y")}});
    SaveDocument(c, IntakeDocument(), in);
}

// The intake changes the month's average, so the carry-forward has a new cost to write to both
// products. A kill between the two writes would show as two different values of 進貨牌價.
void costCarryForward(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    pairIntake(c, rng, date);
    CarryForwardPurchaseCost(c, kCostFrom, kCostTo);
}

// A line of one of the newest purchases, put away over one or two warehouses.
struct PutAwayRun {
    PutAwayKey key;
    std::vector<PutAwayLine> lines;
};

// Picks at random among the 40 lines that come first when purchases are ordered newest first. With
// no purchase yet it returns nothing, and both callers then do nothing.
std::optional<PutAwayRun> putAwayRun(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const db::Rows lines = c.query(S("SELECT h.進貨單號, d.序, d.紙品代號, d.紙品名稱, h.單別, d.單位 FROM 進貨明細 d "
                                     "JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號 ORDER BY h.進貨單號 DESC, d.序 LIMIT 40"));
    if (lines.empty()) return std::nullopt;
    const db::Row& r = lines[size_t(rng() % lines.size())];
    PutAwayRun run;
    const QString purchase = r.text(0).trimmed();
    // The intake number is derived from the purchase number, W and its last nine characters, not
    // drawn at random. Picking the same purchase line again thus yields the same key, and the run
    // replaces an earlier put-away as well as adding new ones.
    run.key = {S("W") + purchase.right(9), purchase, int(r.number(1)), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed()};
    // One or two lines of 1 to 5 reams, the quantity equal to the reams as there are no loose
    // sheets. The warehouses are drawn independently, so both lines may name the same one.
    for (int i = 0, n = 1 + int(rng() % 2); i < n; ++i) {
        const double reams = double(1 + rng() % 5);
        run.lines.push_back({date, run.key.product, r.text(5).trimmed(), reams, 0, reams, warehouseName(int(rng() % 4)), S("10:00:00")});
    }
    return run;
}

void putAway(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    if (const std::optional<PutAwayRun> run = putAwayRun(c, rng, date)) SavePutAway(c, run->key, run->lines);
}

// A sale as a conversion leaves it: header and lines, nothing priced, no deduction row (the recount
// gives each line one).
QString convertedSale(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    // Nine digits padded with zeros keep the number at a fixed width: 42 becomes K000000042.
    const QString number = S("K%1").arg(quint64(rng() % 1000000000), 9, 10, QLatin1Char('0'));
    db::Transaction tx(c);
    // The random number may already be taken. The function then returns an empty string without
    // committing, and a caller that goes on to use the sale must test for that, as recountApart
    // does.
    if (!c.query(S("SELECT 1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}).empty()) return {};
    c.exec(S("INSERT INTO 銷貨資料 (銷貨單號, 銷貨日期, 請款年月, 單別, 客戶代號, 倉別, 不批價, 已批價) VALUES (?, ?, ?, '銷貨', ?, ?, 0, 0)"),
           {number, date, date.left(5), customerCode(int(rng() % 5)), warehouseName(int(rng() % 4))});
    for (int i = 1, n = 1 + int(rng() % 3); i <= n; ++i) {
        const QString product = productCode(int(rng() % 50));
        const double reams = double(1 + rng() % 9);
        // The same reams go into all four ream columns, and the subtotal follows from the fixed
        // price of 1000: 3 reams give 3000. The recount takes its quantities from these lines, so
        // the columns have to agree.
        c.exec(S("INSERT INTO 銷貨明細 (銷貨單號, 序, 紙品代號, 紙品名稱, 紙品代號1, 紙品名稱1, 單位, 令, 張, 令數, 令1, 張1, 令數1, 單價, 小計) "
                 "VALUES (?, ?, ?, '紙', ?, '紙', '令', ?, 0, ?, ?, 0, ?, 1000, ?)"),
               {number, i, product, product, reams, reams, reams, reams, 1000 * reams});
    }
    // Header and lines become visible in one commit. A kill before it leaves no trace of the sale,
    // so the only half-done work a check can find comes from the recount itself.
    tx.commit();
    return number;
}

// Half the draws convert a sale and rebuild with the default options, a quarter recount a single
// product and a quarter go through every movement. The result of convertedSale is not needed here:
// on a number already taken, the rebuild runs without a new sale.
void stockRecount(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    switch (rng() % 4) {
    case 0:
    case 1:
        convertedSale(c, rng, date);
        RebuildStockFromMovements(c, {});
        break;
    case 2: RecountProductStock(c, productCode(int(rng() % 50))); break;
    default: {
        StockRebuild every;
        every.everyMovement = true;
        RebuildStockFromMovements(c, every);
    }
    }
}

// ---- purchase agreement pricing -----------------------------------------------------------------

// A purchase of the agreement vendor with a line of each of its products, unpriced.
void agreementPurchase(db::Connection& c, std::mt19937_64& rng, const QString& day)
{
    // Price and subtotal are left at 0 so that agreementRows finds the lines unpriced. All three
    // agreement products appear in each purchase, so one pricing run covers the whole group the
    // check compares.
    DocumentModel p;
    p.header[S("進貨日期")] = day;
    p.header[S("付款年月")] = day.left(5);
    p.header[S("單別")] = S("進貨");
    p.header[S("廠商代號")] = agreementVendor();
    p.header[S("倉別")] = warehouseName(0);
    for (const QString& code : agreementProducts()) {
        const double reams = double(1 + rng() % 9);
        p.addLine({{S("紙品代號"), code}, {S("紙品名稱"), S("測試紙")}, {S("紙品代號1"), code}, {S("紙品名稱1"), S("測試紙")}, {S("單位"), S("令")},
                   {S("計價單位"), S("令")}, {S("令"), reams}, {S("張"), 0.0}, {S("令數"), reams}, {S("單價"), 0.0}, {S("小計"), 0.0}});
    }
    SaveDocument(c, PurchaseDocument(), p);
}

// The agreement vendor's unpriced lines as the window lists them, each given `price`, confirmed.
std::vector<AgreementPricingLine> agreementRows(db::Connection& c, double price)
{
    // As in batch pricing, the whole year's unpriced lines are taken, including those of runs that
    // were killed. They all get the caller's one price, and the amount is that price times the
    // line's own quantity.
    std::vector<AgreementPricingLine> lines = ReadAgreementPricingLines(c, kYearFrom, kYearTo, agreementVendor(), false, TodayRocDate());
    for (AgreementPricingLine& l : lines) {
        l.price = price;
        l.amount = price * l.quantity;
        l.priced = S("Y");
        l.changed = true;
    }
    return lines;
}

void agreementPricing(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    agreementPurchase(c, rng, yearBefore(date));
    SaveAgreementPricing(c, agreementRows(c, double(100 + rng() % 900)), false, TodayRocDate());
}

// ---- code renames ---------------------------------------------------------------------------------

// A customer, a vendor and a product of the kill test's own, each renamed back and forth between two
// codes, with documents naming them (a year before the kinds', as the price operations' are).
struct Renamed {
    // This text only labels a violation's message. The code that chooses how to rename compares
    // the master table's name instead, so a new entry also needs a branch in renameOnce and
    // renameApart.
    const char* what;
    QString master, column, a, b;
    std::vector<std::pair<QString, QString>> copies;   // (table, column) that name it
};

// The order is relied on: preparation takes entry 0 as the customer, 1 as the vendor and 2 as the
// product. The party copies come from the lists the application itself cascades over, while the
// product's are written out here, so a new table holding product codes has to be added by hand to
// be checked.
const std::vector<Renamed>& renamed()
{
    static const std::vector<Renamed> all = [] {
        const auto copiesOf = [](const PartyCodeCopies& copies) {
            std::vector<std::pair<QString, QString>> out;
            for (const PartyCodeCopy& p : copies) out.emplace_back(QString::fromUtf8(p.table), QString::fromUtf8(p.codeColumn));
            return out;
        };
        std::vector<Renamed> r{
            {"customer", S("客戶資料"), S("客戶代號"), S("C08001"), S("C08002"), copiesOf(CustomerCodeCopies())},
            {"vendor", S("廠商資料"), S("廠商代號"), S("V8001"), S("V8002"), copiesOf(VendorCodeCopies())},
            {"product", S("紙品資料"), S("紙品代號"), S("P080001"), S("P080002"),
             {{S("紙品倉別"), S("紙品代號")}, {S("入庫明細"), S("紙品代號")}, {S("銷貨明細"), S("紙品代號")}, {S("銷貨明細"), S("紙品代號1")},
              {S("銷貨扣庫存記錄"), S("紙品代號")}, {S("進貨明細"), S("紙品代號")}, {S("進貨加庫存記錄"), S("紙品代號")},
              {S("客戶牌價明細_令"), S("紙品代號")}, {S("廠商牌價明細_令"), S("紙品代號")}}},
        };
        return r;
    }();
    return all;
}

// Its code now, and the other one.
std::pair<QString, QString> renamedCodes(db::Connection& c, const Renamed& r)
{
    // Which code is current is read from the master table and not remembered, because several
    // workers rename the same records. When the first code has no row, the second is taken to be
    // the current one without looking.
    const bool atA = !c.query(S("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.master, r.column), {r.a}).empty();
    return atA ? std::pair{r.a, r.b} : std::pair{r.b, r.a};
}

// Renamed as its master window saves the record under another code.
void renameOnce(db::Connection& c, const Renamed& r)
{
    // Writing a record that holds the new code, while passing the old one as its former key, is
    // what makes the save a rename. The record can be gone by the time it is read, if another
    // worker renamed it after the lookup; the function then returns and leaves the next draw to
    // try again.
    const auto [from, to] = renamedCodes(c, r);
    if (r.master == S("客戶資料")) {
        std::optional<Record> rec = ReadCustomer(c, from);
        if (!rec) return;
        rec->set(r.column, to);
        WriteCustomer(c, *rec, from);
    } else if (r.master == S("廠商資料")) {
        std::optional<Record> rec = ReadVendor(c, from);
        if (!rec) return;
        rec->set(r.column, to);
        WriteVendor(c, *rec, from);
    } else {
        std::optional<Record> rec = ReadProduct(c, from);
        if (!rec) return;
        rec->set(r.column, to);
        WriteProduct(c, *rec, from, rec->text(S("計價單位")));
    }
}

void codeRename(db::Connection& c, std::mt19937_64& rng, const QString&) { renameOnce(c, renamed()[size_t(rng() % renamed().size())]); }

// ---- planted faults -----------------------------------------------------------------------------

void pause() { QThread::msleep(120); }

// Makes one commit of what f does; if f throws, the commit is never reached. The planted faults
// call it twice with pause() between, and those 120 milliseconds are the window in which a kill
// leaves the first half alone.
template <class F>
void inTransaction(db::Connection& c, F f)
{
    db::Transaction tx(c);
    f();
    tx.commit();
}

// Throws on an unknown name, so a renamed document kind stops the plant at once instead of letting
// it do nothing.
const DocumentKind& kindOf(const QString& name)
{
    for (const DocumentKind& k : documentKinds())
        if (k.name == name) return k;
    throw std::invalid_argument("no such document kind");
}

// A backfill whose amounts differ from its billing document's: its rows and the priced lines
// committed, the billing document re-totalled in a second commit.
void backfillApart(db::Connection& c, std::mt19937_64& rng, const QString& number, const QString& date)
{
    const DocumentKind& k = kindOf(S("invoice-backfill"));
    DocumentModel doc = k.make(rng, 2, date, 50, 4);
    k.prepare(c, doc);
    const QString billing = doc.lines().front().text(S("出庫單號"));
    inTransaction(c, [&] {
        for (const DocumentLine& l : doc.lines()) {
            // Adding 10 to each net amount guarantees that the billing document's stored totals no
            // longer match its lines. A line of 900 with tax 45 becomes 910 and 955. Without the
            // difference, a kill before the re-totalling would leave nothing to see.
            const double net = l.amount(S("小計")) + 10;
            c.exec(S("UPDATE 銷貨出庫明細 SET 小計 = ?, 稅額 = ?, 合計 = ?, 發票號碼 = ? WHERE 出庫單號 = ? AND 銷貨序 = ?"),
                   {net, l.amount(S("稅額")), net + l.amount(S("稅額")), doc.text(S("發票號碼")), billing, l.amount(S("銷貨序"))});
        }
        // Writes the backfill's header and its lines under the number the caller supplied. The 99
        // is just an upper bound, as insertDocumentRows stops at the last line.
        insertDocumentRows(c, *k.type, number, doc, true, 0, 99);
    });
    pause();
    inTransaction(c, [&] { SettleBillingDocuments(c, {billing}); });
}

// Batch pricing's rows saved in two runs: the first product's, then the others'.
void pricingApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    saveSale(c, rng, batchCustomer(), batchProducts(), yearBefore(date));
    // The rows are split by product, since the check compares products with each other. After the
    // first save, product 50 has the new list price while 51 and 52 keep the old one. The next
    // complete run gives all three one price again.
    std::vector<QStringList> first, rest;
    for (QStringList& r : batchRows(c, double(100 + rng() % 900)))
        (r[kBatchProduct - 1] == batchProducts().front() ? first : rest).push_back(std::move(r));
    SaveBatchPricing(c, first, false, TodayRocDate());
    pause();
    SaveBatchPricing(c, rest, false, TodayRocDate());
}

void productAdjustApart(db::Connection& c, std::mt19937_64& rng)
{
    std::vector<pricing::AdjustedProduct> rows = bulkRows(c, rng);
    // Must come before the split, which takes the front row and everything after it; both need at
    // least one row.
    if (rows.empty()) return;
    const std::vector<pricing::AdjustedProduct> first{rows.front()}, rest(rows.begin() + 1, rows.end());
    pricing::ApplyProductListPrices(c, pricing::BulkKind::Ream, pricing::Side::Sales, first, stamp());
    pause();
    pricing::ApplyProductListPrices(c, pricing::BulkKind::Ream, pricing::Side::Sales, rest, stamp());
}

// The price lists and open lines repriced, the billing documents they touch settled apart.
void listAdjustApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    billedSale(c, rng, date);
    std::set<QString> touched;
    // Takes the place of both settlers and merely notes which documents were touched. The repriced
    // lines are then committed with the old document totals still in place, until the second
    // commit below settles them. The side is Sales, so those are billing documents.
    const auto later = [&touched](db::Connection&, const std::set<QString>& documents) { touched = documents; };
    adjustList(c, rng, {later, later});
    pause();
    inTransaction(c, [&] { SettleBillingDocuments(c, touched); });
}

// A receipt's cheque, due, given its cashing voucher in one commit and marked cashed in another.
void cashingApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const DocumentKind& k = kindOf(S("receipt"));
    DocumentModel doc = k.make(rng, 1, date, 50, 4);
    // Has to equal the 1000 on both sides of the voucher written below. With equal amounts, the
    // missing cashed mark is the only thing a kill in the pause leaves out of step.
    doc.header[S("支票金額")] = 1000.0;
    doc.header[S("支票號碼")] = S("CK");
    doc.header[S("到期日")] = date;
    k.prepare(c, doc);
    const QString receipt = k.save(c, doc);
    // The voucher carries the receipt-cashed tag and the receipt's number, which tie it to the
    // receipt. If the worker dies before the next commit, that voucher exists for a cheque still
    // not marked as cashed.
    inTransaction(c, [&] {
        TransferLine line;
        line.debit = {S("1102"), {}, 1000, kVoucherTagReceiptCashed + receipt, S("兌現")};
        line.credit = {S("1202"), S("應收票據"), 1000, kVoucherTagReceiptCashed + receipt, S("兌現")};
        WriteAutomaticVoucher(c, AutomaticVoucher{kVoucherTagReceiptCashed, receipt, {}, TodayRocDate(), {line}});
    });
    pause();
    inTransaction(c, [&] { c.exec(S("UPDATE 收款銷帳資料 SET 已兌現 = 'Y' WHERE 銷帳單號 = ?"), {receipt}); });
}

// The pair's average costs written one product a commit.
void carryForwardApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    pairIntake(c, rng, date);
    const db::Rows rows = c.query(S("SELECT 紙品代號, SUM(數量), SUM(小計) FROM 進料入庫 WHERE 入庫日期 BETWEEN ? AND ? "
                                    "GROUP BY 紙品代號 ORDER BY 紙品代號"),
                                  {kCostFrom, kCostTo});
    bool first = true;
    for (const db::Row& r : rows) {
        if (!first) pause();
        first = false;
        // The average is rounded to three decimals by formatting it and reading it back: 2600 / 3
        // becomes 866.667. A quantity of zero gives a cost of 0 and avoids the division.
        const double q = r.number(1), cost = q == 0 ? 0 : db::jetVal(db::jetFormat(r.number(2) / q, S("0.000")));
        inTransaction(c, [&] { WriteProductPrices(c, r.text(0), {S("進貨牌價")}, {cost}); });
    }
}

// Put-away's stock log rows committed, the stock they move in a second commit.
void putAwayApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const std::optional<PutAwayRun> run = putAwayRun(c, rng, date);
    if (!run) return;
    const PutAwayKey& k = run->key;
    const QString where = S(" WHERE 入庫單號 = ? AND 紙品代號 = ? AND 進貨單號 = ? AND 進貨序 = ?");
    const db::Params key{k.intake, k.product, k.purchase, k.line};
    const double sign = k.kind == S("退貨") ? -1 : 1;
    // Collects the movements of the old rows and the new ones during the first commit. The old
    // quantities have to be read before the DELETE, as afterwards nothing tells what those rows
    // had moved.
    std::vector<StockMove> moves;
    inTransaction(c, [&] {
        for (const db::Row& r : c.query(S("SELECT 紙品代號, 倉別, 數量, 單別 FROM 進貨加庫存記錄") + where, key))
            moves.push_back({r.text(0), r.text(1), (r.text(3).trimmed() == S("退貨") ? -1 : 1) * r.number(2), true});
        c.exec(S("DELETE FROM 進貨加庫存記錄") + where, key);
        int n = 0;
        for (const PutAwayLine& l : run->lines) {
            c.exec(S("INSERT INTO 進貨加庫存記錄 (日期, 紙品代號, 單位, 令, 張, 數量, 倉別, 時間, 單別, 進貨序, 進貨單號, 紙品名稱, 入庫單號, 序) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {l.date, k.product, l.unit, l.reams, l.sheets, l.quantity, l.warehouse, l.time, sign < 0 ? S("退貨") : S("進貨"), k.line,
                    k.purchase, k.name, k.intake, ++n});
            moves.push_back({k.product, l.warehouse, sign * l.quantity});
        }
    });
    // At this point the log already shows the new put-away while the balances still reflect the
    // old one. A kill here loses the moves, which live only in this process.
    pause();
    inTransaction(c, [&] { MoveStock(c, moves); });
}

// A month's posting voucher deleted header first, its lines in a second commit.
void postingDeleteApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    db::Rows months = c.query(S("SELECT 過帳年月 FROM 過帳資料 ORDER BY 過帳年月 DESC LIMIT 20"));
    QString month;
    // With no month posted yet there would be nothing to delete, so one is posted first and its
    // key taken from the save. Otherwise one of the latest 20 is chosen at random.
    if (months.empty()) {
        const DocumentKind& k = kindOf(S("month-posting"));
        month = k.save(c, k.make(rng, 3, date, 50, 4));
    } else {
        month = months[size_t(rng() % months.size())].text(0);
    }
    // Deleting the header first means a kill in the pause leaves lines in 過帳明細 that belong to no
    // posting.
    inTransaction(c, [&] { c.exec(S("DELETE FROM 過帳資料 WHERE 過帳年月 = ?"), {month}); });
    pause();
    inTransaction(c, [&] { c.exec(S("DELETE FROM 過帳明細 WHERE 過帳年月 = ?"), {month}); });
}

// The recount's deduction rows for a converted sale committed before the balances it moves.
void recountApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const QString sale = convertedSale(c, rng, date);
    // Empty means the number was already taken and no sale was made, so there is nothing to plant
    // on.
    if (sale.isEmpty()) return;
    inTransaction(c, [&] {
        // Builds the deduction log straight from the sale's lines, one row for each, with the
        // reams as the quantity. The sale now looks deducted although no balance has moved.
        c.exec(S("INSERT INTO 銷貨扣庫存記錄 (日期, 紙品代號, 單位, 倉別, 時間, 銷貨序, 單別, 序, 銷貨單號, 令, 張, 數量) "
                 "SELECT TRIM(h.銷貨日期), TRIM(d.紙品代號1), TRIM(d.單位), TRIM(h.倉別), '10:00:00', d.序, TRIM(h.單別), d.序, "
                 "TRIM(d.銷貨單號), d.令, d.張, d.令數 FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號 WHERE d.銷貨單號 = ?"),
               {sale});
    });
    pause();
    // Its own products only: a recount of every marked product, by any worker, mends the damage of
    // every plant before it, which then shows only when the round's last kill lands in its pause.
    StockRebuild own;
    // The list has to be created before products are appended through the dereference in the next
    // line. DISTINCT keeps a product sold on two lines from being listed twice.
    own.products = QStringList();
    for (const db::Row& r : c.query(S("SELECT DISTINCT TRIM(紙品代號1) FROM 銷貨明細 WHERE 銷貨單號 = ?"), {sale})) *own.products << r.text(0);
    RebuildStockFromMovements(c, own);
}

// The agreement vendor's lines priced in two runs: the first product's, then the others'.
void agreementPricingApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    agreementPurchase(c, rng, yearBefore(date));
    // Split by product for the same reason as in pricingApart: after the first save, one product
    // has a new 進貨牌價 and agreement price while the other two keep theirs.
    std::vector<AgreementPricingLine> first, rest;
    for (AgreementPricingLine& l : agreementRows(c, double(100 + rng() % 900)))
        (l.product == agreementProducts().front() ? first : rest).push_back(std::move(l));
    SaveAgreementPricing(c, first, false, TodayRocDate());
    pause();
    SaveAgreementPricing(c, rest, false, TodayRocDate());
}

// A rename committed in two parts: the copies of the code (for a product, its balances) first, the
// master row (and for a product the rest) in a second commit.
void renameApart(db::Connection& c, std::mt19937_64& rng)
{
    const Renamed& r = renamed()[size_t(rng() % renamed().size())];
    const auto [from, to] = renamedCodes(c, r);
    if (r.master == S("紙品資料")) {
        // Moves only the stock balances to the new code. The master row still has the old one, so
        // renameOnce, which looks up the current code again, normally renames in the same
        // direction and completes the change. A kill before that leaves the product named by both
        // codes.
        inTransaction(c, [&] { c.exec(S("UPDATE 紙品倉別 SET 紙品代號 = ? WHERE 紙品代號 = ?"), {to, from}); });
        pause();
        renameOnce(c, r);
        return;
    }
    const bool customer = r.master == S("客戶資料");
    // The short name is read while the master row is still under the old code; CascadePartyCode
    // takes it along with the two codes.
    const QString name = c.scalar(S("SELECT %1 FROM %2 WHERE %3 = ?").arg(customer ? S("客戶簡稱") : S("廠商簡稱"), r.master, r.column), {from}).toString().trimmed();
    inTransaction(c, [&] { CascadePartyCode(c, customer ? CustomerCodeCopies() : VendorCodeCopies(), from, to, name, false); });
    pause();
    // The master row comes last. Until this commit, the documents name the new code and the master
    // table has only the old one, which crashOperationViolations reports as named by both codes.
    inTransaction(c, [&] { c.exec(S("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.master, r.column), {to, from}); });
}

// A receipt's edit committed in two parts: the billing line's received amount raised first, the
// receipt's own line that writes it off in a second commit.
void receiptEditApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const DocumentKind& k = kindOf(S("receipt"));
    DocumentModel doc = k.make(rng, 1, date, 50, 4);
    // A due date far in the future, so that the cheque-cashing operation, which deals with cheques
    // that are due, does not touch this receipt between the two commits.
    doc.header[S("到期日")] = S("1991231");
    k.prepare(c, doc);
    const QString receipt = k.save(c, doc);
    const DocumentLine& l = doc.lines().front();
    inTransaction(c, [&] {
        // COALESCE is needed because a line never paid may hold NULL, and NULL + 100 stays NULL,
        // which would leave the received amount unchanged.
        c.exec(S("UPDATE 銷貨出庫明細 SET 已收金額 = COALESCE(已收金額, 0) + 100 WHERE 出庫單號 = ? AND 銷貨序 = ?"),
               {l.text(S("出庫單號")), l.amount(S("銷貨序"))});
    });
    pause();
    inTransaction(c, [&] {
        // The write-off rises by 100 and the receipt's unapplied amount falls by 100, so the
        // receipt balances again in itself and matches the 100 added to the billing line above.
        c.exec(S("UPDATE 收款銷帳明細 SET 本次沖帳 = 本次沖帳 + 100 WHERE 銷帳單號 = ?"), {receipt});
        c.exec(S("UPDATE 收款銷帳資料 SET 收款未銷 = 收款未銷 - 100 WHERE 銷帳單號 = ?"), {receipt});
    });
}

// A purchase's edit committed in two parts: a line and its stock log row a ream more, the stock it
// moves in a second commit.
void purchaseEditApart(db::Connection& c, std::mt19937_64& rng, const QString& date)
{
    const DocumentKind& k = kindOf(S("purchase"));
    DocumentModel doc = k.make(rng, 1, date, 50, 4);
    // Fixes the document type as a purchase whatever was generated, so that one ream more on the
    // line means one ream more in stock. For a return the sign would be the opposite.
    doc.header[S("單別")] = S("進貨");
    const QString purchase = k.save(c, doc);
    const QString product = doc.lines().front().text(S("紙品代號")), warehouse = doc.text(S("倉別"));
    inTransaction(c, [&] {
        // Line and log row grow by the same ream in one commit and so still agree with each other.
        // Only the balance lags behind, by the 1.0 moved after the pause.
        c.exec(S("UPDATE 進貨明細 SET 令 = 令 + 1, 令數 = 令數 + 1 WHERE 進貨單號 = ?"), {purchase});
        c.exec(S("UPDATE 進貨加庫存記錄 SET 令 = 令 + 1, 數量 = 數量 + 1 WHERE 進貨單號 = ?"), {purchase});
    });
    pause();
    inTransaction(c, [&] { MoveStock(c, {{product, warehouse, 1.0}}); });
}

} // namespace

// Writes bare rows and nothing else: no totals, stock or other side effects of a real save, and no
// transaction, which the caller must open. Lines are taken from index `from` up to but not
// including `to`, so a plant can write a document's header and lines in separate commits: true, 0,
// 0 gives the header alone, and false, 0, 99 the lines.
void insertDocumentRows(db::Connection& c, const DocumentType& t, const QString& number, const DocumentModel& doc, bool header, int from,
                        int to)
{
    auto insert = [&c](const QString& table, QStringList cols, db::Params values) {
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), marksFor(cols.size())), values);
    };
    // Columns and values are built in parallel lists that are matched by position in the INSERT,
    // so anything added to one must be added to the other at the same place.
    QStringList kindCols;
    db::Params kindValues;
    for (auto it = t.kind.begin(); it != t.kind.end(); ++it) {
        kindCols << it.key();
        kindValues.push_back(it.value());
    }
    if (header) {
        QStringList cols = QStringList{t.numberColumn} + kindCols;
        db::Params values{number};
        values.insert(values.end(), kindValues.begin(), kindValues.end());
        // A header field that repeats the number or a kind column is skipped, because naming a
        // column twice makes the INSERT invalid. The number passed in and the type's own kind
        // values win over what the document holds.
        for (auto it = doc.header.begin(); it != doc.header.end(); ++it)
            if (!cols.contains(it.key())) {
                cols << it.key();
                values.push_back(it.value());
            }
        insert(QString::fromUtf8(t.headerTable.name), cols, values);
    }
    for (int i = from; i < to && i < int(doc.lines().size()); ++i) {
        const DocumentLine& l = doc.lines()[size_t(i)];
        QStringList cols = QStringList{t.numberColumn, t.lineNumberColumn} + kindCols;
        db::Params values{number, l.number};
        values.insert(values.end(), kindValues.begin(), kindValues.end());
        // No such filter applies to lines: their values must not contain the number, line number
        // or kind columns, which are already in the list.
        for (auto it = l.values.begin(); it != l.values.end(); ++it) {
            cols << it.key();
            values.push_back(it.value());
        }
        insert(QString::fromUtf8(t.lineTable.name), cols, values);
    }
}

const std::vector<CrashOperation>& crashOperations()
{
    static const std::vector<CrashOperation> ops{
        {S("batch-pricing"), batchPricing},         {S("product-adjustment"), productAdjustment}, {S("price-list-adjustment"), listAdjustment},
        {S("cheque-cashing"), chequeCashing},       {S("cost-carry-forward"), costCarryForward},  {S("put-away"), putAway},
        {S("stock-recount"), stockRecount},         {S("agreement-pricing"), agreementPricing},   {S("code-rename"), codeRename},
    };
    return ops;
}

void prepareCrashOperations(db::Connection& c)
{
    // The first batch product marks the preparation as done, so calling this again on the same
    // database changes nothing. A group of rows added later will not reach a database prepared
    // earlier.
    if (!c.query(S("SELECT 1 FROM 紙品資料 WHERE 紙品代號 = ?"), {batchProducts().front()}).empty()) return;
    db::Transaction tx(c);
    // The groups are told apart by address, which works because each function returns the same
    // static list every time. The starting prices already satisfy the checks: batch products sell
    // at 1000 and agreement products cost 1000, the price in both agreements below, so no
    // violation appears before the first pricing run.
    for (const QStringList* group : {&batchProducts(), &bulkProducts(), &listProducts(), &costPair(), &agreementProducts()})
        for (const QString& p : *group)
            c.exec(S("INSERT INTO 紙品資料 (紙品代號, 紙品名稱, 長, 寬, 規格單位, 計價單位, 基重, 令重, 類別, 庫存數量, 進貨牌價, 銷貨牌價, "
                     "折扣前銷貨牌價, 銷貨牌價折扣) VALUES (?, '測試紙', 31, 43, '台尺', '令', 80, 34.4, ?, 0, ?, 1000, 1000, 100)"),
                   {p, group == &bulkProducts() ? kBulkCategory : kOwnCategory, group == &agreementProducts() ? 1000 : 800});
    // The batch customer's agreement and the agreement vendor's, valid on every day the kill test
    // sees, on their products.
    const auto agreement = [&](const AgreementParty& party, const QString& code, const QString& name, const QStringList& products) {
        DocumentModel a;
        a.header[party.codeColumn] = code;
        a.header[party.nameColumn] = name;
        a.header[S("有效日期1")] = S("1010101");
        a.header[S("有效日期2")] = S("1991231");
        for (const QString& p : products) a.addLine({{S("紙品代號"), p}, {S("價格"), 1000.0}});
        SaveDocument(c, AgreementTypeOf(party), a);
    };
    agreement(CustomerAgreements(), batchCustomer(), S("批價客戶"), batchProducts());
    agreement(VendorAgreements(), agreementVendor(), S("議價廠商"), agreementProducts());
    addVoucherAccounts(c);
    // The renamed ones, with documents naming them: a sale and its billing document, a purchase, a
    // stock-in, the product's price lists.
    c.exec(S("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜, 建檔日期) VALUES (?, '改號客戶', '改號客戶', '1120101')"), {renamed()[0].a});
    c.exec(S("INSERT INTO 廠商資料 (廠商代號, 廠商簡稱, 廠商全銜, 建檔日期) VALUES (?, '改號廠商', '改號廠商', '1120101')"), {renamed()[1].a});
    const QString product = renamed()[2].a;
    Record p;
    for (const auto& [column, value] : std::vector<std::pair<const char*, QVariant>>{
             {"紙品代號", product}, {"紙品名稱", S("改號紙")}, {"類別", kOwnCategory}, {"類別代號", S("T")}, {"計價單位", S("令")},
             {"長", 31}, {"寬", 43}, {"基重", 80}, {"令重", 34.4}, {"進貨牌價", 800}, {"銷貨牌價", 1000}})
        p.set(S(column), value);
    WriteProduct(c, p, {}, {});
    // A fixed seed gives the same quantities each time a database is prepared.
    std::mt19937_64 rng(17);
    // The sale, the billing document and the purchase put the renamed codes into the tables listed
    // as their copies. Without such rows, a rename that missed those tables would go unnoticed.
    const QString sale = saveSale(c, rng, renamed()[0].a, {product}, kYearFrom);
    DocumentModel b;
    b.header[S("出庫日期")] = kYearFrom;
    b.header[S("請款年月")] = kYearFrom.left(5);
    b.header[S("客戶代號")] = renamed()[0].a;
    b.header[S("借方會計科目")] = S("1101");
    b.header[S("貸方會計科目")] = S("1108");
    b.header[S("審核")] = 0;
    for (const DocumentLine& l : LoadDocument(c, SalesDocument(), sale)->lines())
        b.addLine({{S("銷貨單號"), sale}, {S("銷貨序"), l.number}, {S("單別"), S("銷貨")}, {S("紙品代號"), product}, {S("紙品名稱"), S("改號紙")},
                   {S("令"), l.amount(S("令數"))}, {S("張"), 0.0}, {S("令數"), l.amount(S("令數"))}, {S("單價"), 900.0}, {S("單位"), S("令")},
                   {S("計價單位"), S("令")}, {S("小計"), 900 * l.amount(S("令數"))}, {S("稅額"), 0.0}, {S("合計"), 900 * l.amount(S("令數"))}});
    SaveDocument(c, BillingDocument(), b);
    DocumentModel purchase;
    purchase.header[S("進貨日期")] = kYearFrom;
    purchase.header[S("付款年月")] = kYearFrom.left(5);
    purchase.header[S("單別")] = S("進貨");
    purchase.header[S("廠商代號")] = renamed()[1].a;
    purchase.header[S("倉別")] = warehouseName(1);
    purchase.addLine({{S("紙品代號"), product}, {S("紙品名稱"), S("改號紙")}, {S("紙品代號1"), product}, {S("紙品名稱1"), S("改號紙")},
                      {S("單位"), S("令")}, {S("計價單位"), S("令")}, {S("令"), 5.0}, {S("張"), 0.0}, {S("令數"), 5.0}, {S("單價"), 800.0},
                      {S("小計"), 4000.0}});
    SaveDocument(c, PurchaseDocument(), purchase);
    // The list customer's ream price list of its products.
    for (const QString& p : listProducts())
        c.exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣前令價, 折扣, 折扣後令價, 日期) VALUES (?, ?, 1000, 100, 1000, ?)"),
               {listCustomer(), p, kYearFrom});
    tx.commit();
}

// Returns one message for each violation and an empty list when there is none. It reads the
// current rows only and changes nothing.
QStringList crashOperationViolations(db::Connection& c)
{
    QStringList out;
    // The values `sql` lists for a group of rows one run writes together: more than one is a run
    // committed in parts.
    const auto agreeing = [&](const QString& what, const QString& sql, const db::Params& params) {
        // The queries select distinct values, so a group written by one run gives exactly one row.
        // No row at all passes as well, which means that missing products are not reported here.
        const db::Rows rows = c.query(sql, params);
        if (rows.size() < 2) return;
        QStringList values;
        // The message shows each differing set of values, columns joined by slashes: [900/80/720
        // 1000/100/1000] tells that part of the group has the old prices and part the new.
        for (const db::Row& r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            values << cells.join(QLatin1Char('/'));
        }
        out << QStringLiteral("%1 [%2]").arg(what, values.join(QStringLiteral(" ")));
    };
    // The products' list price (`listPrice`) and the party's agreement prices of them (`side`: 客戶 or
    // 廠商), which one pricing run gives one value.
    const auto agreed = [&](const QString& what, const char* listPrice, const char* side, const QString& party, const QStringList& products) {
        // The product marks occur twice in the query with the party's mark between them, so the
        // products are bound, then the party, then the products again. The cast to one numeric
        // type in the query keeps equal prices from counting as two values when the two columns
        // are of different types.
        db::Params params = paramsOf(products);
        params.push_back(party);
        params.insert(params.end(), products.begin(), products.end());
        agreeing(what.arg(party),
                 S("SELECT DISTINCT CAST(x.價 AS DOUBLE PRECISION) FROM (SELECT %2 AS 價 FROM 紙品資料 WHERE 紙品代號 IN (%1) UNION ALL "
                   "SELECT d.價格 FROM %3價格明細 d JOIN %3價格資料 h ON h.流水單號 = d.流水單號 WHERE h.%3代號 = ? AND d.紙品代號 IN (%1)) x")
                     .arg(marksFor(products.size()), S(listPrice), S(side)),
                 params);
    };
    agreed(S("batch-priced list prices differ from each other or from the agreement: %1"), "銷貨牌價", "客戶", batchCustomer(), batchProducts());
    agreeing(S("bulk-adjusted list prices differ: %1").arg(kBulkCategory),
             S("SELECT DISTINCT 折扣前銷貨牌價, 銷貨牌價折扣, 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 IN (%1)").arg(marksFor(bulkProducts().size())),
             paramsOf(bulkProducts()));
    // The customer comes before the products because its mark is the first in the query.
    db::Params list{listCustomer()};
    list.insert(list.end(), listProducts().begin(), listProducts().end());
    agreeing(S("bulk-adjusted price list rows differ: %1").arg(listCustomer()),
             S("SELECT DISTINCT 折扣前令價, 折扣, 折扣後令價 FROM 客戶牌價明細_令 WHERE 客戶代號 = ? AND 紙品代號 IN (%1)").arg(marksFor(listProducts().size())),
             list);
    agreeing(S("carried-forward costs of the pair differ: %1").arg(costPair().join(S(" "))),
             S("SELECT DISTINCT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 IN (%1)").arg(marksFor(costPair().size())), paramsOf(costPair()));
    agreed(S("agreement-priced purchase prices differ from each other or from the agreement: %1"), "進貨牌價", "廠商", agreementVendor(),
           agreementProducts());
    // A renamed one is named by one of its codes everywhere, its master row by exactly one.
    for (const Renamed& r : renamed()) {
        // For each code, the table columns in which it occurs; they serve both for the decision
        // and for the message. The master table is added to the copies so that it is counted in
        // the same loop.
        QStringList atA, atB;
        auto looks = r.copies;
        looks.emplace_back(r.master, r.column);
        for (const auto& [table, column] : looks) {
            // An aggregate without GROUP BY returns one row even for an empty table, so front()
            // has a row to take.
            const db::Row n = c.query(S("SELECT SUM(CASE WHEN %1 = ? THEN 1 ELSE 0 END), SUM(CASE WHEN %1 = ? THEN 1 ELSE 0 END) FROM %2 "
                                        "WHERE %1 IN (?, ?)")
                                          .arg(column, table),
                                      {r.a, r.b, r.a, r.b})
                                  .front();
            if (n.number(0) > 0) atA << table + S(".") + column;
            if (n.number(1) > 0) atB << table + S(".") + column;
        }
        const QString master = r.master + S(".") + r.column;
        // Two cases count: both codes in use somewhere, or the master table holding both or
        // neither, which is what equal contains() results mean. With the master at P080001 and
        // sale lines at P080002, both lists have entries and the first case reports it. Documents
        // that are all on one code pass only if the master is on it too.
        if ((!atA.isEmpty() && !atB.isEmpty()) || atA.contains(master) == atB.contains(master))
            out << S("renamed %1 named by both codes or neither: %2/%3 [%4 | %5]")
                       .arg(QString::fromLatin1(r.what), r.a, r.b, atA.join(S(" ")), atB.join(S(" ")));
    }
    return out;
}

// These names must match the comparisons in plantOperationFault exactly; one listed only here
// would make it throw when planted.
QStringList operationFaults()
{
    return {S("backfill-apart"),       S("pricing-apart"),        S("product-adjust-apart"), S("list-adjust-apart"),
            S("cashing-apart"),        S("carry-forward-apart"),  S("putaway-apart"),        S("posting-delete-apart"),
            S("recount-apart"),        S("agreement-pricing-apart"), S("rename-apart"),      S("receipt-edit-apart"),
            S("purchase-edit-apart")};
}

// The number is used by the backfill alone, which writes its rows by hand; the others get their
// numbers from the saves they call or from existing rows. An unknown name throws, so a mistyped
// fault cannot pass for one that the checks failed to catch.
void plantOperationFault(db::Connection& c, const QString& fault, std::mt19937_64& rng, const QString& number, const QString& date)
{
    if (fault == S("backfill-apart")) backfillApart(c, rng, number, date);
    else if (fault == S("pricing-apart")) pricingApart(c, rng, date);
    else if (fault == S("product-adjust-apart")) productAdjustApart(c, rng);
    else if (fault == S("list-adjust-apart")) listAdjustApart(c, rng, date);
    else if (fault == S("cashing-apart")) cashingApart(c, rng, date);
    else if (fault == S("carry-forward-apart")) carryForwardApart(c, rng, date);
    else if (fault == S("putaway-apart")) putAwayApart(c, rng, date);
    else if (fault == S("posting-delete-apart")) postingDeleteApart(c, rng, date);
    else if (fault == S("recount-apart")) recountApart(c, rng, date);
    else if (fault == S("agreement-pricing-apart")) agreementPricingApart(c, rng, date);
    else if (fault == S("rename-apart")) renameApart(c, rng);
    else if (fault == S("receipt-edit-apart")) receiptEditApart(c, rng, date);
    else if (fault == S("purchase-edit-apart")) purchaseEditApart(c, rng, date);
    else throw std::invalid_argument("unknown fault to plant");
}

} // namespace bench

#include "sales/SalesDocument.h"
#include "common/MessageConvention.h"
#include "common/core/DuplicateRows.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Locks.h"
#include "db/Table.h"
#include "master/PaperUnits.h"
#include "master/StockPosting.h"
#include "sales/BackfillDocument.h"
#include "sales/SalesBilling.h"
#include "stock/ConsignmentPosting.h"
#include "stock/DispatchTrips.h"
#include <QCoreApplication>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kSale = QStringLiteral("銷貨");
const QString kReturn = QStringLiteral("銷退");
const QString kIntake = QStringLiteral("寄入");
const QString kWithdrawal = QStringLiteral("寄出");
// An older kind no longer offered: its documents post neither stock nor consignment.
const QString kOlderDeposit = QStringLiteral("寄存");

bool movesStock(const QString& kind) { return kind == kSale || kind == kReturn; }

// The stock item a line moves: 紙品代號1, or the product sold when the line names none.
QString stockItem(const DocumentLine& l)
{
    const QString item = l.text(Utf8("紙品代號1"));
    return item.isEmpty() ? l.text(Utf8("紙品代號")) : item;
}

struct Allocation {
    QString warehouse;
    double quantity = 0;
    QString date;   // the day it leaves that warehouse: the document's date when none is given
    // A split row's own 令 and 張 and the time it was proposed, when the split names them.
    std::optional<double> reams, sheets;
    QString time;
};

// Where a sale or return line takes its 令數 from: the split chosen for it when it adds up to the
// line, else the document's warehouse.
std::vector<Allocation> allocationOf(const DocumentLine& l, const QString& warehouse)
{
    const double total = RoundStock(l.amount(Utf8("令數")));
    const QVariantList split = l.choices.value(kSplitChoice).toList();
    // A line counted in sheets (its 單位 neither 令 nor 磅) splits its sheets: a row of them is 0 令 and its 張.
    const QString unit = l.text(Utf8("單位"));
    const bool bySheets = unit != Utf8("令") && unit != Utf8("磅");
    std::vector<Allocation> out;
    double sum = 0;
    for (const QVariant& v : split) {
        const QVariantMap m = v.toMap();
        QString day = m.value(Utf8("日期")).toString().trimmed();
        if (day.size() != 7 || CheckRocDate(day) == 9) day.clear();
        Allocation a{m.value(Utf8("倉別")).toString().trimmed(), RoundStock(db::jetVal(m.value(Utf8("數量")))), day};
        if (a.warehouse.isEmpty()) continue;
        const double reams = db::jetVal(m.value(Utf8("令"))), sheets = db::jetVal(m.value(Utf8("張")));
        const double count = RoundStock(ReamCount(reams, sheets, unit));
        if ((m.contains(Utf8("令")) || m.contains(Utf8("張"))) && std::fabs(count - a.quantity) < 1e-9) {
            a.reams = reams;
            a.sheets = sheets;
        } else if (bySheets) {
            a.reams = 0.0;
            a.sheets = a.quantity;
        }
        a.time = m.value(Utf8("時間")).toString().trimmed();
        sum += a.quantity;
        out.push_back(a);
    }
    if (out.empty() || std::fabs(RoundStock(sum) - total) > 1e-9) return {{warehouse, total}};
    return out;
}

void refuse(const QString& text, const QString& title = Utf8("警告"))
{
    throw RuleViolation(text, title, RuleViolation::Icon::Exclamation);
}

QString nowText() { return db::localNow().time().toString(Utf8("HH:mm:ss")); }

// The tables that name a sales document by its number.
void renumber(db::Connection& c, const QString& from, const QString& to)
{
    static const db::WrittenTables kNaming{"記錄_銷貨", "銷貨扣庫存記錄", "銷貨出庫明細"};
    for (const char* table : kNaming) c.exec(Utf8("UPDATE %1 SET 銷貨單號 = ? WHERE 銷貨單號 = ?").arg(kNaming(table)), {to, from});
    RenumberSalesConsignment(c, from, to);
    // Dispatch lines of consignment documents (來源 寄庫) hold those documents' numbers.
    c.exec(Utf8("UPDATE 運送明細 SET 銷貨單號 = ? WHERE 銷貨單號 = ? AND NOT %1").arg(ConsignedDispatchLine()), {to, from});
    c.exec(Utf8("UPDATE 收款銷帳明細 SET 單號 = ? WHERE 單號 = ?"), {to, from});
    // The invoice backfills name the priced lines by the sale too: deleting one frees the lines' invoice numbers.
    c.exec(Utf8("UPDATE 補填發票明細 SET 銷貨單號 = ? WHERE 銷貨單號 = ?"), {to, from});
    // A purchase made from the sale names it: the sale is not made into a purchase a second time.
    c.exec(Utf8("UPDATE 進貨資料 SET 銷貨單號 = ? WHERE 銷貨單號 = ?"), {to, from});
    // A return (or deposit) taken over from the sale names it as its original.
    c.exec(Utf8("UPDATE 銷貨資料 SET 原銷貨單號 = ? WHERE 原銷貨單號 = ?"), {to, from});
}

// The deduction log of a sale by line; the rows of a line's split in their order (序 1 to n), then
// by warehouse (the first of a line gives a new warehouse's time).
QString splitRowsOrder()
{
    return db::nullsAsEmbedded({Utf8("銷貨序"), Utf8("序"), Utf8("倉別"), Utf8("日期"), Utf8("數量")});
}

db::Command stockLogRead(const QString& number)
{
    return {Utf8("SELECT 紙品代號, 倉別, 數量, 單別, 銷貨序, 時間 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY ") + splitRowsOrder(),
            {number}};
}

// What the stored deduction log moved, taken back: each row by the kind it was written under.
std::vector<StockMove> takenBack(const db::Rows& log)
{
    std::vector<StockMove> moves;
    for (const db::Row& r : log) {
        const QString kind = r.text(3).trimmed();
        if (movesStock(kind)) moves.push_back({r.text(0), r.text(1), (kind == kSale ? -1.0 : 1.0) * r.number(2), true});
    }
    return moves;
}

// The stock check of a sale: every (stock item, warehouse) must hold what the lines take from it,
// with what the stored document took given back (an edit posts only the difference, later). Lines
// named by their place in the document.
void checkStock(db::Connection& c, const DocumentModel& doc, const QString& warehouse)
{
    std::map<std::pair<QString, QString>, std::pair<double, QList<int>>> need;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        for (const Allocation& a : allocationOf(l, warehouse)) {
            auto& n = need[{stockItem(l), a.warehouse}];
            n.first += a.quantity;
            if (!n.second.contains(p)) n.second << p;
        }
    }
    // The balances of every item the lines take, read at once (a missing one holds nothing).
    std::map<std::pair<QString, QString>, double> stock;
    QStringList items;
    for (const auto& [where, n] : need)
        if (!items.contains(where.first)) items << where.first;
    std::vector<db::Command> reads = db::commandsIn(Utf8("SELECT 紙品代號, 倉別, 庫存數量 FROM 紙品倉別 WHERE 紙品代號 IN (%1) ORDER BY 紙品代號, 倉別"), items);
    if (!doc.isNew()) reads.push_back(stockLogRead(doc.storedNumber()));
    std::vector<db::Rows> got;
    try {
        got = c.queryAll(reads);
    } catch (const db::Error& e) {
        // The check's own failure has its own title; a lock, a conflict or a lost session stays the save's.
        if (e.kind() != db::Error::Kind::Other && e.kind() != db::Error::Kind::NoSuchObject) throw;
        throw RuleViolation(msg::errorText(e), Utf8("檢查明細中紙品庫存量錯誤"));
    }
    for (size_t i = 0; i + (doc.isNew() ? 0 : 1) < got.size(); ++i)
        for (const db::Row& r : got[i]) stock.try_emplace({r.text(0), r.text(1)}, r.number(2));
    // A balance row the stored document took from gets it back; a row since removed is not made again.
    if (!doc.isNew())
        for (const StockMove& m : takenBack(got.back()))
            if (const auto it = stock.find({m.product.trimmed(), m.warehouse.trimmed()}); it != stock.end())
                it->second = RoundStock(it->second - m.quantity);
    QList<int> short_;
    for (const auto& [where, n] : need) {
        const auto it = stock.find(where);
        if (RoundStock((it == stock.end() ? 0.0 : it->second) - n.first) < 0)
            for (int line : n.second)
                if (!short_.contains(line)) short_ << line;
    }
    if (short_.isEmpty()) return;
    std::sort(short_.begin(), short_.end());
    QStringList lines;
    for (int line : short_) lines << QString::number(line);
    refuse(Utf8("第「%1」筆明細庫存數不足!").arg(lines.join(Utf8(" , "))), QCoreApplication::applicationName());
}

db::Command paidLinesRead(const DocumentModel& doc)
{
    return {Utf8("SELECT 銷貨序, 令數 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND COALESCE(已收金額, 0) <> 0 ORDER BY 銷貨序"), {doc.storedNumber()}};
}

// The customer, date and billing month of the stored document once one of its lines is priced;
// no row while none is.
db::Command pricedHeaderRead(const DocumentModel& doc)
{
    return {Utf8("SELECT 客戶代號, 銷貨日期, 請款年月 FROM 銷貨資料 h WHERE 銷貨單號 = ? "
                 "AND EXISTS (SELECT 1 FROM 銷貨出庫明細 p WHERE p.銷貨單號 = h.銷貨單號)"),
            {doc.storedNumber()}};
}

// A priced document keeps the customer, date and month its billing documents hold, even when it was
// priced at another workstation after this one showed it (`priced`: pricedHeaderRead's rows).
void checkPricedHeader(const db::Rows& priced, const DocumentModel& doc)
{
    if (priced.empty()) return;
    const db::Row& r = priced.front();
    // A converted document may hold a 6-digit date or a 4-digit month, which a box pads once entered.
    const QString date = ZeroPadded(r.text(1).trimmed(), 7), month = ZeroPadded(r.text(2).trimmed(), 5);
    if (r.text(0).trimmed() != doc.text(Utf8("客戶代號")) || date != ZeroPadded(doc.text(Utf8("銷貨日期")), 7) || month != ZeroPadded(doc.text(Utf8("請款年月")), 5))
        refuse(Utf8("此筆資料已批價, 無法變更「客戶」、「銷貨日期」及「請款年月」!"), Utf8("錯誤"));
}

// The priced lines of the stored document that an invoice backfill names, as its delete finds them.
db::Command backfilledSalesLinesRead(const DocumentModel& doc)
{
    return {Utf8("SELECT DISTINCT d.銷貨序, d.令數 FROM 銷貨出庫明細 d JOIN 補填發票明細 b ON b.出庫單號 = d.出庫單號 "
                 "AND b.銷貨序 = d.銷貨序 AND b.銷貨單號 = d.銷貨單號 WHERE d.銷貨單號 = ? ORDER BY d.銷貨序"),
            {doc.storedNumber()}};
}

bool quantityChanged(const DocumentLine& l, const db::Row& priced)
{
    return std::fabs(RoundStock(l.amount(Utf8("令數"))) - priced.number(1)) > 1e-9;
}

// A priced line with money received may neither go nor change its quantity (`paid`: paidLinesRead's rows).
void checkPaidLines(const db::Rows& paid, const DocumentModel& doc)
{
    for (const db::Row& r : paid) {
        const DocumentLine* l = doc.line(int(r.number(0)));
        if (!l) refuse(Utf8("有銷帳紀錄故無法刪除!"), Utf8("錯誤"));
        if (quantityChanged(*l, r))
            throw LineRuleViolation(Utf8("明細第 %1 筆已有銷帳紀錄, 無法變更數量!").arg(doc.placeOf(l->number)), l->number, Utf8("令"),
                                    Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    }
}

// Nor may one an invoice backfill names: repriced, it would no longer hold the backfill's amounts
// (`backfilled`: backfilledSalesLinesRead's rows).
void checkBackfilledLines(const db::Rows& backfilled, const DocumentModel& doc)
{
    for (const db::Row& r : backfilled) {
        const DocumentLine* l = doc.line(int(r.number(0)));
        if (!l) {
            RefuseDeletingBackfilled(backfilled);
            continue;
        }
        if (quantityChanged(*l, r)) RefuseChangingBackfilled(doc, l->number, Utf8("令"), Utf8("數量"), Utf8("儲存錯誤"));
    }
}

// What the lines of a sale or return move, after `moves` (those taking back the stored log).
std::vector<StockMove> lineMoves(const DocumentModel& doc, const QString& kind, const QString& warehouse, std::vector<StockMove> moves = {})
{
    const double sign = kind == kSale ? -1.0 : 1.0;
    for (const DocumentLine& l : doc.lines())
        for (const Allocation& a : allocationOf(l, warehouse)) moves.push_back({stockItem(l), a.warehouse, sign * a.quantity});
    return moves;
}

// The deduction log and stock of the lines, after `moves` (those taking back the stored log): each
// balance moved once; the stock left alone when `moved` already. `storedLog`: the log as stored
// (stockLogRead), whose rows keep the time they were first written.
void postStockLines(db::Connection& c, const DocumentModel& doc, const QString& number, const QString& kind,
                    const QString& warehouse, const QString& date, std::vector<StockMove> moves, const StockRead& stockRead,
                    const db::Rows& read, bool moved, const db::Rows& storedLog)
{
    const QVariant now = nowText();
    // A line's stored rows by (銷貨序, stock item): warehouse and time.
    std::map<std::pair<int, QString>, std::vector<std::pair<QString, QVariant>>> written;
    for (const db::Row& r : storedLog) written[{int(r.number(4)), r.text(0).trimmed()}].push_back({r.text(1).trimmed(), r[5]});
    const auto timeOf = [&](const DocumentLine& l, const Allocation& a) -> QVariant {
        // A new document (a copy too) logs the time of its save.
        if (doc.isNew()) return now;
        if (!a.time.isEmpty()) return a.time;
        const QString& where = a.warehouse;
        const auto it = written.find({l.number, stockItem(l).trimmed()});
        if (it == written.end()) return now;
        for (const auto& [w, t] : it->second)
            if (w == where.trimmed()) return t;
        return it->second.front().second;
    };
    std::vector<db::Params> logRows;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        const std::vector<Allocation> parts = allocationOf(l, warehouse);
        for (const Allocation& a : parts) {
            // One warehouse: the line's own 令 and 張 under its place in the document; a split: each
            // row's own, else its quantity in reams, numbered in the split's order.
            const bool whole = parts.size() == 1;
            const int seq = whole ? p : int(&a - parts.data()) + 1;
            logRows.push_back({number, l.number, seq, kind, a.date.isEmpty() ? date : a.date, timeOf(l, a), stockItem(l),
                               l.text(Utf8("單位")), a.warehouse, whole ? l.amount(Utf8("令")) : a.reams.value_or(a.quantity),
                               whole ? l.amount(Utf8("張")) : a.sheets.value_or(0.0), a.quantity});
        }
    }
    db::execLater(c, db::insertRows(c, Utf8("銷貨扣庫存記錄"),
                             {Utf8("銷貨單號"), Utf8("銷貨序"), Utf8("序"), Utf8("單別"), Utf8("日期"), Utf8("時間"), Utf8("紙品代號"), Utf8("單位"), Utf8("倉別"),
                              Utf8("令"), Utf8("張"), Utf8("數量")},
                             logRows));
    if (!moved) MoveStockAsRead(c, lineMoves(doc, kind, warehouse, std::move(moves)), stockRead, read);
}

// The consignment movements of a line: that of a 寄入 / 寄出 document, and those its choices mark.
std::vector<ConsignmentDirection> consignmentOf(const DocumentLine& l, const QString& kind)
{
    std::vector<ConsignmentDirection> out;
    if (kind == kIntake || l.choices.value(kConsignInChoice).toBool()) out.push_back(ConsignmentDirection::Intake);
    if (kind == kWithdrawal || l.choices.value(kConsignOutChoice).toBool()) out.push_back(ConsignmentDirection::Withdrawal);
    return out;
}

// The lines of the stored document that its deduction log (stockLogRead's rows) has as sale or
// return lines, when the document saved is one: their consignment documents that the lines do not
// mark stay as stored.
QSet<int> storedSaleLines(const QString& kind, const db::Rows& storedLog)
{
    QSet<int> lines;
    if (movesStock(kind))
        for (const db::Row& r : storedLog)
            if (movesStock(r.text(3).trimmed())) lines.insert(int(r.number(4)));
    return lines;
}

// A consignment outbound document that a dispatch trip carries does not go with an edit that leaves
// its line without one (`dispatched`: DispatchedConsignmentOfSaleRead's rows of the stored document):
// the line removed, or no longer a withdrawal nor marked for one nor a stored sale line keeping it.
// A line is named by its place in the document, a removed one by its place in the stored document.
void checkDispatchedWithdrawals(db::Connection& c, const db::Rows& dispatched, const DocumentModel& doc, const QString& kind)
{
    if (dispatched.empty()) return;
    const db::Command log = stockLogRead(doc.storedNumber());
    const QSet<int> saleLines = storedSaleLines(kind, c.query(log.sql, log.params));
    for (const db::Row& r : dispatched) {
        const int line = int(r.number(0));
        const DocumentLine* l = doc.line(line);
        if (l) {
            const std::vector<ConsignmentDirection> marked = consignmentOf(*l, kind);
            if (saleLines.contains(line) || std::find(marked.begin(), marked.end(), ConsignmentDirection::Withdrawal) != marked.end())
                continue;
            int p = 0;
            for (const DocumentLine& x : doc.lines()) {
                ++p;
                if (x.number == line) break;
            }
            RefuseRemovingDispatched(p, r.text(1));
        }
        int p = 0;
        for (const db::Row& stored : c.query(Utf8("SELECT 序 FROM 銷貨明細 WHERE 銷貨單號 = ? ORDER BY 序"), {doc.storedNumber()})) {
            ++p;
            if (int(stored.number(0)) == line) break;
        }
        RefuseRemovingDispatched(p, r.text(1));
    }
}

// `stored`: the document's consignment documents as read before (SalesConsignmentReads); `storedLog`:
// its deduction log as stored (stockLogRead). A line stored and saved again as a sale or return line
// whose consignment document the line does not mark (one saved in the consignment windows after the
// sale was shown) keeps it as stored, with its posting; a marked one follows the line.
void postConsignmentLines(db::Connection& c, const DocumentModel& doc, const QString& number, const QString& kind,
                          const QString& customer, const QString& name, const std::vector<db::Rows>& stored,
                          const db::Rows& storedLog)
{
    static const ConsignmentDirection kStoredOrder[] = {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal};
    const QSet<int> saleLines = storedSaleLines(kind, storedLog);
    std::set<std::pair<ConsignmentDirection, int>> keep;
    for (size_t i = 0; i < stored.size() && i < std::size(kStoredOrder); ++i)
        for (const db::Row& r : stored[i]) {
            const std::pair<ConsignmentDirection, int> of{kStoredOrder[i], int(r.number(1))};
            const DocumentLine* l = doc.line(of.second);
            if (!saleLines.contains(of.second) || !l || keep.count(of)) continue;
            if (l->choices.value(of.first == ConsignmentDirection::Intake ? kConsignInChoice : kConsignOutChoice).toBool()) continue;
            RepostSalesLineConsignment(c, of.first, number, of.second);
            keep.insert(of);
        }
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        for (const ConsignmentDirection direction : consignmentOf(l, kind)) {
            if (keep.count({direction, l.number})) continue;
            SalesLineConsignment s;
            s.direction = direction;
            s.salesNumber = number;
            s.line = l.number;
            s.customer = customer;
            s.customerName = name;
            s.product = stockItem(l);
            s.productName = l.text(Utf8("紙品名稱1")).isEmpty() ? l.text(Utf8("紙品名稱")) : l.text(Utf8("紙品名稱1"));
            s.reams = l.text(Utf8("令"));
            s.sheets = l.text(Utf8("張"));
            s.shipToCode = doc.text(Utf8("廠商代號"));
            s.shipToName = doc.text(Utf8("廠商簡稱"));
            s.address = doc.text(Utf8("送貨地址"));
            s.phone = doc.text(Utf8("電話"));
            const double balance = PostSalesLineConsignment(c, s);
            if (direction == ConsignmentDirection::Withdrawal && balance < -1e-9)
                throw LineRuleViolation(Utf8("明細第 %1 筆寄庫庫存不足, 無法儲存!").arg(p), l.number, Utf8("令"), Utf8("儲存錯誤"),
                                        RuleViolation::Icon::Exclamation);
            keep.insert({direction, l.number});
        }
    }
    RemoveSalesConsignmentAsRead(c, stored, keep);
}

// Whether the save prices the document into its customer's billing document of the month.
bool pricedAutomatically(const DocumentModel& doc, const QString& kind)
{
    const LoginSettings::Switches& on = login().switches;
    const bool pricing = on.autoPricing.trimmed() == Utf8("1") || on.autoPricingAccumulate.trimmed() == Utf8("1");
    return pricing && !doc.text(Utf8("請款年月")).isEmpty() && kind != kWithdrawal && doc.amount(Utf8("不批價")) == 0;
}

// `priced`: the document's priced lines (出庫單號, 序, 銷貨序, 令數).
void postBilling(db::Connection& c, const DocumentModel& doc, const QString& number, const QString& kind,
                 const QString& customer, const QString& name, const QString& date, const db::Rows& priced)
{
    std::set<QString> touched;
    // Priced lines of lines no longer in the document are deleted (none of them paid: check); those
    // of lines whose quantity changed are priced again.
    for (const db::Row& r : priced) {
        const DocumentLine* l = doc.line(int(r.number(2)));
        if (!l) {
            c.exec(Utf8("DELETE FROM 銷貨出庫明細 WHERE 出庫單號 = ? AND 序 = ?"), {r.text(0), qlonglong(r.number(1))});
            touched.insert(r.text(0).trimmed());
        } else if (std::fabs(RoundStock(l->amount(Utf8("令數"))) - r.number(3)) > 1e-9) {
            const QString billing = RepriceSalesLine(c, number, l->number, l->amount(Utf8("令")), l->amount(Utf8("張")),
                                                     RoundStock(l->amount(Utf8("令數"))));
            if (!billing.isEmpty()) touched.insert(billing);
        }
    }
    if (pricedAutomatically(doc, kind)) {
        const QString billing = PriceSaleAutomatically(
            c, {number, date, customer, name, doc.text(Utf8("請款年月")), login().switches.autoPricingAccumulate.trimmed() == Utf8("1")});
        if (!billing.isEmpty()) touched.insert(billing);
    }
    SettleBillingDocuments(c, touched);
    MarkSalePriced(c, number);
}

// A ship-to code the customer does not know yet (`known`: its row, as read).
void rememberShipTo(db::Connection& c, const DocumentModel& doc, const QString& customer, const db::Rows& known)
{
    const QString code = doc.text(Utf8("廠商代號"));
    if (code.isEmpty() || !known.empty()) return;
    db::execLater(c, {{Utf8("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES (?, ?, ?, '')"), {customer, code, doc.text(Utf8("廠商簡稱"))}}});
}

} // namespace

const QStringList& SalesKinds()
{
    static const QStringList kinds{kSale, kReturn, kIntake, kWithdrawal};
    return kinds;
}

SalesDocumentType::SalesDocumentType() : DocumentType(db::table(Utf8("銷貨資料")), db::table(Utf8("銷貨明細")))
{
    numberColumn = Utf8("銷貨單號");
    dateColumn = Utf8("銷貨日期");
    dateMessage = Utf8("「銷貨日期」日期輸入錯誤!");
    dateTitle = Utf8("警告");
    // 發票號碼 (invoice issuing), 已收金額 (receipts) and 運送 (dispatch) are written by others.
    headerColumns = {Utf8("銷貨日期"), Utf8("請款年月"), Utf8("回簽"), Utf8("不批價"), Utf8("單別"), Utf8("客戶代號"), Utf8("幣別"),
                     Utf8("倉別"), Utf8("廠商代號"), Utf8("廠商簡稱"), Utf8("送貨地址"), Utf8("鍵機人員代號"), Utf8("鍵機人員"),
                     Utf8("業務員代號"), Utf8("業務員名稱"), Utf8("下單號碼"), Utf8("原銷貨單號"), Utf8("備註1"), Utf8("備註2"),
                     Utf8("備註3"), Utf8("備註4"), Utf8("備註5"), Utf8("總噸數"), Utf8("電話"), Utf8("送貨電話")};
    locksShared = true;
    // Checked before its locks and number; the stock check takes the locks itself.
    locksSharedAfterCheck = true;
}

// A customer's billing documents, consignment balances and ship-to codes are shared by its sales:
// the customer stored and the one saved, unless a new document writes none of them (it is priced
// by hand, consigns nothing and names no ship-to code); then the stock the stored deduction log
// and the lines move.
void SalesDocumentType::lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const
{
    std::optional<db::Command> storedCustomer;
    if (!stored.isEmpty()) storedCustomer = db::Command{Utf8("SELECT 客戶代號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {stored}};
    const QString kind = doc.text(Utf8("單別"));
    const bool consigns = std::any_of(doc.lines().begin(), doc.lines().end(), [&](const DocumentLine& l) { return !consignmentOf(l, kind).empty(); });
    const bool shared = !stored.isEmpty() || consigns || pricedAutomatically(doc, kind) || !doc.text(Utf8("廠商代號")).isEmpty();
    if (shared)
        db::lockKeys(c, Utf8("客戶"), doc.text(Utf8("客戶代號")).isEmpty() ? QStringList() : QStringList{doc.text(Utf8("客戶代號"))}, storedCustomer);
    QStringList items;
    for (const DocumentLine& l : doc.lines()) items << stockItem(l);
    std::optional<db::Command> storedItems;
    if (!stored.isEmpty()) storedItems = db::Command{Utf8("SELECT 紙品代號 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {stored}};
    LockStock(c, items, storedItems);
}

NumberSeries SalesDocumentType::numberSeries() const
{
    return login().switches.monthlySalesSerial.trimmed() == Utf8("1") ? kDailyNumberMonthlySerial : kDailySerial;
}

QString SalesDocumentType::newNumber(db::Connection& c, const DocumentModel& doc) const
{
    const QString from = doc.choices.value(kNumberDateChoice).toString().trimmed();
    if (from.isEmpty()) return DocumentType::newNumber(c, doc);
    CheckDocumentDate(*this, doc);
    return NextSerialNumber(c, headerTable.qname(), numberColumn, numberSeries(), from, kind);
}

void SalesDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    // Read at once, refused in this order.
    const std::vector<db::Rows> got =
        c.queryAll({{Utf8("SELECT 1 FROM 銷貨出庫明細 WHERE 銷貨單號 = ? AND COALESCE(已收金額, 0) <> 0 LIMIT 1"), {number}},
                    DispatchedDocumentRead(DispatchedDocument::Sale, number), BackfilledDocumentRead(BackfilledDocument::Sale, number)});
    if (!got[0].empty()) refuse(Utf8("有銷帳紀錄故無法刪除!"), Utf8("錯誤"));
    RefuseDeletingDispatched(got[1]);
    RefuseDeletingBackfilled(got[2]);
}

void SalesDocumentType::reverse(db::Connection& c, const QString& number) const
{
    // The deduction log, the balances of its products (locked by lockShared) and the consignment
    // documents, read at once.
    std::vector<db::Command> reads{stockLogRead(number),
                                   StockReadOfItems({Utf8("SELECT 紙品代號 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}})};
    for (db::Command& r : ReverseSalesConsignmentReads(number)) reads.push_back(std::move(r));
    const std::vector<db::Rows> got = c.queryAll(reads);
    MoveStockAsReadOfItems(c, takenBack(got[0]), reads[1], got[1]);
    db::execLater(c, {{Utf8("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}}});
    ReverseSalesConsignmentAsRead(c, std::vector<db::Rows>(got.begin() + 2, got.end()));
}

// The stock and its deduction log are taken back by post(), together with the new lines' stock.
void SalesDocumentType::reverseForEdit(db::Connection& c, const QString& number) const { ReverseSalesConsignment(c, number); }

void SalesDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    // The billing documents pricing its lines and its consignment documents, read at once; the
    // writes go with the next statement.
    std::vector<db::Command> reads{BillingDocumentsOfSaleRead(number)};
    for (db::Command& r : SalesConsignmentReads(number)) reads.push_back(std::move(r));
    const std::vector<db::Rows> got = c.queryAll(reads);
    db::execLater(c, {{Utf8("DELETE FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {number}}});
    SettleBillingDocuments(c, BillingDocumentsOfSale(got[0]));
    RemoveSalesConsignmentAsRead(c, std::vector<db::Rows>(got.begin() + 1, got.end()), {});
    db::execLater(c, {{Utf8("DELETE FROM 記錄_銷貨 WHERE 銷貨單號 = ?"), {number}},
                      // A purchase made from the sale stays, without the link: a later sale given the
                      // freed number is not taken for one already made into a purchase.
                      {Utf8("UPDATE 進貨資料 SET 銷貨單號 = NULL WHERE 銷貨單號 = ?"), {number}}});
}

void SalesDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString kind = doc.text(Utf8("單別"));
    // A document stored under the older kind is saved under it; no document takes it anew.
    if (!SalesKinds().contains(kind) &&
        !(kind == kOlderDeposit && !doc.isNew() &&
          c.scalar(Utf8("SELECT 單別 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {doc.storedNumber()}).toString().trimmed() == kind))
        refuse(Utf8("「單別」輸入錯誤!"));
    const QString warehouse = doc.text(Utf8("倉別"));
    if (warehouse.isEmpty()) refuse(Utf8("[倉別] 欄位不可為空白 !"));
    const QString customer = doc.text(Utf8("客戶代號"));
    // The document's warehouse and those a split line takes from must be warehouse phrases.
    QStringList warehouses{warehouse};
    if (movesStock(kind))
        for (const DocumentLine& l : doc.lines())
            for (const Allocation& a : allocationOf(l, warehouse))
                if (!warehouses.contains(a.warehouse)) warehouses << a.warehouse;
    // The customer, the number and the warehouses read at once, judged in the order the user is told.
    std::vector<db::Command> reads{{Utf8("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}},
                                   {Utf8("SELECT 1 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {number}}};
    for (db::Command& read : db::commandsIn(Utf8("SELECT DISTINCT 內容 FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 IN (%1)"), warehouses))
        reads.push_back(std::move(read));
    const size_t phrasesEnd = reads.size();
    if (!doc.isNew()) {
        reads.push_back(pricedHeaderRead(doc));
        reads.push_back(DispatchedConsignmentOfSaleRead(doc.storedNumber()));
        reads.push_back(paidLinesRead(doc));
        reads.push_back(backfilledSalesLinesRead(doc));
    }
    const std::vector<db::Rows> got = c.queryAll(reads);
    if (!doc.isNew()) checkPricedHeader(got[phrasesEnd], doc);
    // A customer removed since it was taken over is refused as none, at its field.
    if (customer.isEmpty() || got[0].empty())
        throw FieldRuleViolation(Utf8("「客戶」欄位不可為空白!"), Utf8("客戶代號"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    CheckDocumentDate(*this, doc);
    const QString month = doc.text(Utf8("請款年月"));
    if (!month.isEmpty() && (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9))
        throw FieldRuleViolation(Utf8("「請款年月」日期輸入錯誤!"), Utf8("請款年月"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    // The stock of a sale is looked at before the warehouses are.
    if (kind == kSale && login().switches.noShipWithoutStock.trimmed() == Utf8("1")) {
        if (doc.isNew()) lockShared(c, doc, {});   // taken before its number; an edit holds them already
        checkStock(c, doc, warehouse);
    }
    QSet<QString> phrases;
    for (size_t i = 2; i < phrasesEnd; ++i)
        for (const db::Row& r : got[i]) phrases.insert(r.text(0));
    // The document's own warehouse is refused at its field; a line's split is not on the header.
    if (!phrases.contains(warehouse))
        throw FieldRuleViolation(Utf8("「倉別」輸入錯誤!"), Utf8("倉別"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    for (const QString& w : warehouses)
        if (!phrases.contains(w)) refuse(Utf8("「倉別」輸入錯誤!"));
    if (!number.isEmpty() && number != doc.storedNumber() && !got[1].empty()) throw RuleViolation(Utf8("銷貨單號重複!"));
    if (!doc.isNew()) {
        checkPaidLines(got[phrasesEnd + 2], doc);
        checkBackfilledLines(got[phrasesEnd + 3], doc);
        checkDispatchedWithdrawals(c, got[phrasesEnd + 1], doc, kind);
    }
}

namespace {

// What post() decides by, read at once: the customer's name, the priced lines, the consignment
// documents (the rows naming the number), in an edit the stored deduction log, the ship-to code
// known, and the stock of the lines' items (nothing sent before the stock moves changes it).
struct PostReads {
    std::vector<db::Command> commands;
    size_t consignmentEnd = 0, atLog = 0, atShipTo = 0;
    StockRead stockRead;
};

PostReads postReads(const DocumentModel& doc, const QString& number)
{
    PostReads r;
    const QString customer = doc.text(Utf8("客戶代號")), kind = doc.text(Utf8("單別"));
    r.commands = {{Utf8("SELECT 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}},
                  {Utf8("SELECT 出庫單號, 序, 銷貨序, 令數 FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {number}}};
    const std::vector<db::Command> consignment = SalesConsignmentReads(number);
    r.commands.insert(r.commands.end(), consignment.begin(), consignment.end());
    r.consignmentEnd = r.atLog = r.commands.size();
    if (!doc.isNew()) r.commands.push_back(stockLogRead(number));
    const QString shipTo = doc.text(Utf8("廠商代號"));
    if (!shipTo.isEmpty()) r.commands.push_back({Utf8("SELECT 1 FROM 客戶送貨地點 WHERE 客戶代號 = ? AND 代號 = ?"), {customer, shipTo}});
    r.atShipTo = r.commands.size() - 1;
    QStringList items;
    if (movesStock(kind))
        for (const DocumentLine& l : doc.lines()) items << stockItem(l);
    r.stockRead = StockReadOf(items);
    // An edit's stock read holds the products its stored deduction log takes back too.
    if (r.stockRead.command && !doc.isNew())
        r.stockRead.command = StockReadOfItems({Utf8("SELECT 紙品代號 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}}, r.stockRead.codes);
    if (r.stockRead.command) r.commands.push_back(*r.stockRead.command);
    return r;
}

// post()'s reads of a new document but those naming its number: they go before it is known.
std::vector<db::Command> readsNotNaming(const PostReads& r)
{
    std::vector<db::Command> reads{r.commands[0]};
    reads.insert(reads.end(), r.commands.begin() + std::ptrdiff_t(r.consignmentEnd), r.commands.end());
    return reads;
}

// The same rows in post()'s order, given those naming the number (`naming`; `others` as sent).
std::vector<db::Rows> postRows(std::vector<db::Rows> others, std::vector<db::Rows> naming)
{
    std::vector<db::Rows> rows{std::move(others[0])};
    for (db::Rows& n : naming) rows.push_back(std::move(n));
    for (size_t i = 1; i < others.size(); ++i) rows.push_back(std::move(others[i]));
    return rows;
}

// The rows that name the numbers of the day's series above its highest, read ahead of the series'
// lock (a number is written only by the save holding it): the series' highest and the priced lines
// and consignment documents naming a number above it, in one statement reading that highest once
// (`highest`: SerialNumberReadAhead's read). Each row leads with what it is: 0 the highest, 1 a
// priced line, 2 and 3 the consignment documents of either direction; then the number.
db::Command readAheadCommand(const db::Command& highest, const QString& numberColumn)
{
    db::Params params;
    const QString above = AboveSeriesHighest(numberColumn, Utf8("銷貨單號"));
    QString sql = Utf8("WITH %1 SELECT 1, 銷貨單號, 出庫單號, 序, 銷貨序, 令數 FROM 銷貨出庫明細 WHERE %2").arg(SeriesReadAheadTables(highest, params), above);
    int read = 2;
    for (const ConsignmentDirection d : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal})
        sql += Utf8(" UNION ALL SELECT %1, 銷貨單號, 單號, NULL, 銷貨序, NULL FROM %2 WHERE %3").arg(QString::number(read++), ConsignmentDocumentTable(d), above);
    sql += Utf8(" UNION ALL SELECT 0, %1, NULL, NULL, NULL, NULL FROM series_top").arg(db::sqlName(numberColumn));
    return {sql, params};
}

struct ReadAhead {
    db::Rows highest;               // as SerialNumberRead reads it
    std::vector<db::Rows> naming;   // as post() reads them, each row with the number it names last
};

ReadAhead readAheadOf(const db::Rows& rows, const QString& numberColumn)
{
    static const auto lineColumns = std::make_shared<const QStringList>(
        QStringList{Utf8("出庫單號"), Utf8("序"), Utf8("銷貨序"), Utf8("令數"), Utf8("銷貨單號")});
    static const auto consignmentColumns = std::make_shared<const QStringList>(QStringList{Utf8("單號"), Utf8("銷貨序"), Utf8("銷貨單號")});
    std::vector<db::Row> highest;
    std::vector<std::vector<db::Row>> naming(3);
    for (const db::Row& r : rows) {
        const int read = int(r.number(0));
        if (read == 0) highest.emplace_back(std::make_shared<const QStringList>(QStringList{numberColumn}), std::vector<QVariant>{r[1]});
        else if (read == 1) naming[0].emplace_back(lineColumns, std::vector<QVariant>{r[2], r[3], r[4], r[5], r[1]});
        else naming[size_t(read - 1)].emplace_back(consignmentColumns, std::vector<QVariant>{r[2], r[4], r[1]});
    }
    ReadAhead a{db::Rows(std::make_shared<const QStringList>(QStringList{numberColumn}), std::move(highest)), {}};
    a.naming.emplace_back(lineColumns, std::move(naming[0]));
    for (size_t i = 1; i < naming.size(); ++i) a.naming.emplace_back(consignmentColumns, std::move(naming[i]));
    return a;
}

// Of the rows read ahead, those naming `number`.
std::vector<db::Rows> namingNumber(const std::vector<db::Rows>& readAhead, const QString& number)
{
    std::vector<db::Rows> kept;
    for (const db::Rows& rows : readAhead) {
        const int at = int(rows.columns().size()) - 1;
        std::vector<db::Row> own;
        for (const db::Row& r : rows)
            if (r.text(at) == number) own.push_back(r);
        kept.emplace_back(std::make_shared<const QStringList>(rows.columns()), std::move(own));
    }
    return kept;
}

} // namespace

// On a server the day's series, which every sale and return of the day waits for, is held for the
// writes that carry the number and the commit alone: a new sale or return reads what post() reads
// and moves its stock before it takes the number (a round trip of its own), with the rows naming
// the numbers above the series' highest, of which it keeps those naming its own.
QString SalesDocumentType::newNumber(db::Connection& c, const DocumentModel& doc, SaveReads& reads) const
{
    if (c.engine() != db::Engine::Postgres) return newNumber(c, doc);
    const QString from = doc.choices.value(kNumberDateChoice).toString().trimmed();
    const QString date = from.isEmpty() ? numberDate(doc) : from;
    if (!from.isEmpty()) CheckDocumentDate(*this, doc);
    const QString table = headerTable.qname();
    const NumberSeries series = numberSeries();
    const std::optional<db::Command> highest = SerialNumberReadAhead(table, numberColumn, series, date, kind);
    const PostReads r = postReads(doc, {});
    std::vector<db::Command> sent = readsNotNaming(r);
    if (highest) sent.insert(sent.begin(), readAheadCommand(*highest, numberColumn));
    // Without a stock to move all of it is read with the number, under the series.
    const bool ahead = r.stockRead.command.has_value();
    std::vector<db::Rows> got;
    if (ahead) {
        got = c.queryAll(sent);
        reads.stockMoved = MoveStockAtOnceAsRead(c, lineMoves(doc, doc.text(Utf8("單別")), doc.text(Utf8("倉別"))), r.stockRead, got.back());
    }
    std::optional<QString> number;
    if (highest) {
        // The series locked; the lock goes with the next statement, which reads the highest again
        // when it was read ahead.
        const std::optional<db::Command> serial = SerialNumberRead(c, table, numberColumn, series, date, kind);
        const db::Rows top = ahead ? c.query(serial->sql, serial->params) : db::Rows();
        if (!ahead) got = c.queryAll(sent);
        const ReadAhead a = readAheadOf(got[0], numberColumn);
        number = SerialNumberFrom(ahead ? top : a.highest, table, numberColumn, series, date, kind);
        // The rows naming it are among those read unless the highest went since.
        const QString before = a.highest.empty() ? QString() : a.highest.front().text(0);
        if (number && (before.isEmpty() || (before.size() == number->size() && *number > before))) {
            reads.rows = postRows(std::vector<db::Rows>(std::make_move_iterator(got.begin() + 1), std::make_move_iterator(got.end())),
                                  namingNumber(a.naming, *number));
            return *number;
        }
    }
    // Numbered otherwise, or the highest went since: post() reads what names the number, and the
    // stock unless it moved.
    if (!number) number = newNumber(c, doc);
    if (reads.stockMoved) reads.rows = c.queryAll(postReads(doc, *number).commands);
    return *number;
}

void SalesDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const { post(c, doc, number, SaveReads{}); }

void SalesDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number, const SaveReads& reads) const
{
    try {
        if (!doc.isNew() && doc.storedNumber() != number) renumber(c, doc.storedNumber(), number);
        const QString kind = doc.text(Utf8("單別")), warehouse = doc.text(Utf8("倉別")), date = doc.text(Utf8("銷貨日期"));
        const QString customer = doc.text(Utf8("客戶代號"));
        const PostReads r = postReads(doc, number);
        const std::vector<db::Rows> got = doc.isNew() && !reads.rows.empty() ? reads.rows : c.queryAll(r.commands);
        const QString name = got[0].empty() ? QString() : got[0].front().text(0).trimmed();
        std::vector<StockMove> stored;
        if (!doc.isNew()) {
            stored = takenBack(got[r.atLog]);
            db::execLater(c, {{Utf8("DELETE FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ?"), {number}}});
        }
        if (doc.choices.contains(kInvoiceChoice))
            db::execLater(c, {{Utf8("UPDATE 銷貨資料 SET 發票號碼 = ? WHERE 銷貨單號 = ?"), {doc.choices.value(kInvoiceChoice).toString().trimmed(), number}}});
        StockRead stockRead = r.stockRead;
        if (!doc.isNew() && stockRead.command)
            for (const StockMove& m : stored)
                if (!stockRead.codes.contains(m.product.trimmed())) stockRead.codes << m.product.trimmed();
        if (movesStock(kind))
            postStockLines(c, doc, number, kind, warehouse, date, std::move(stored), stockRead, stockRead.command ? got.back() : db::Rows(),
                           doc.isNew() && reads.stockMoved, doc.isNew() ? db::Rows() : got[r.atLog]);
        else MoveStock(c, stored);
        postConsignmentLines(c, doc, number, kind, customer, name, std::vector<db::Rows>(got.begin() + 2, got.begin() + std::ptrdiff_t(r.consignmentEnd)),
                             doc.isNew() ? db::Rows() : got[r.atLog]);
        postBilling(c, doc, number, kind, customer, name, date, got[1]);
        if (!doc.text(Utf8("廠商代號")).isEmpty()) rememberShipTo(c, doc, customer, got[r.atShipTo]);
        WriteEditLog(c, Utf8("記錄_銷貨"), Utf8("銷貨單號"), number);
    } catch (const db::Error& e) {
        if (!e.isUniqueViolation()) throw;
        throw DuplicateRows(duplicateRowsText(number, e));
    }
}

QString SalesDocumentType::duplicateRowsText(const QString&, const db::Error& e) const
{
    return Utf8("銷貨單的相關資料重複, 無法儲存!\n%1").arg(QString::fromStdString(e.what()));
}

// 令數 and 數量 from 令, 張 and 單位, 小計 = 單價 x 數量: a line stores and moves what its entered
// figures give, whoever hands it over (a sale's or return's copies follow in completeLine).
void SalesDocumentType::deriveLine(const DocumentModel&, DocumentValues& line) const
{
    const auto number = [&line](const char* column) { return db::jetVal(line.value(Utf8(column))); };
    const double count = ReamCount(number("令"), number("張"), line.value(Utf8("單位")).toString().trimmed());
    line[Utf8("令數")] = count;
    line[Utf8("數量")] = count;
    line[Utf8("小計")] = LineAmount(number("單價"), count);
}

// A line without a stock item of its own moves the product sold, under its name; a sale or return
// line's copies of its quantities (令1, 張1, 令數1) and 已出數量 follow its own.
void SalesDocumentType::completeLine(const DocumentModel& doc, DocumentValues& line) const
{
    // 批價 is the batch pricing's mark: a new document (a copy too) and a line added to a stored
    // one start unmarked, so that the batch pricing lists them as not yet priced.
    if (doc.storedNumber().isEmpty() || line.value(Utf8("批價")).toString().trimmed().isEmpty()) line[Utf8("批價")] = Utf8("N");
    if (line.value(Utf8("紙品代號1")).toString().isEmpty()) {
        line[Utf8("紙品代號1")] = line.value(Utf8("紙品代號"));
        line[Utf8("紙品名稱1")] = line.value(Utf8("紙品名稱"));
    }
    if (!movesStock(doc.text(Utf8("單別")))) return;
    for (const auto& [copy, from] : {std::pair{"令1", "令"}, {"張1", "張"}, {"令數1", "令數"}, {"已出數量", "令數"}})
        line[Utf8(copy)] = line.value(Utf8(from));
}

// The deduction log and the consignment documents of the sale; the latter count for a sale or
// return only.
std::vector<db::Command> SalesDocumentType::choiceReads(const QString& number) const
{
    std::vector<db::Command> reads{
        {Utf8("SELECT 銷貨序, 倉別, 數量, 日期, 令, 張, 時間 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY ") + splitRowsOrder(), {number}}};
    for (const ConsignmentDirection d : {ConsignmentDirection::Intake, ConsignmentDirection::Withdrawal})
        reads.push_back({Utf8("SELECT 銷貨序 FROM %1 WHERE %2").arg(ConsignmentDocumentTable(d), ConsignmentOfSale()), {number, number}});
    return reads;
}

void SalesDocumentType::loadChoicesFrom(DocumentModel& doc, const std::vector<db::Rows>& read) const
{
    const QString warehouse = doc.text(Utf8("倉別"));
    std::map<int, QVariantList> split;
    const QString date = doc.text(Utf8("銷貨日期"));
    for (const db::Row& r : read[0]) {
        QVariantMap part{{Utf8("倉別"), r.text(1).trimmed()}, {Utf8("數量"), r.number(2)}, {Utf8("日期"), r.text(3).trimmed()},
                         {Utf8("時間"), r.text(6).trimmed()}};
        // A row's 令 and 張 as stored, where they give its quantity by the line's 單位 (a converted
        // row may hold none).
        const DocumentLine* of = doc.line(int(r.number(0)));
        const QString unit = of ? of->text(Utf8("單位")) : Utf8("令");
        if (std::fabs(RoundStock(ReamCount(r.number(4), r.number(5), unit)) - RoundStock(r.number(2))) < 1e-9) {
            part[Utf8("令")] = r.number(4);
            part[Utf8("張")] = r.number(5);
        }
        split[int(r.number(0))].push_back(part);
    }
    for (const auto& [line, parts] : split) {
        DocumentLine* l = doc.line(line);
        if (!l) continue;
        const QVariantMap first = parts.front().toMap();
        if (parts.size() > 1 || first.value(Utf8("倉別")).toString() != warehouse || first.value(Utf8("日期")).toString() != date)
            l->choices[kSplitChoice] = parts;
    }
    if (!movesStock(doc.text(Utf8("單別")))) return;
    const QString consigned[] = {kConsignInChoice, kConsignOutChoice};
    for (size_t i = 1; i < read.size(); ++i)
        for (const db::Row& r : read[i])
            if (DocumentLine* l = doc.line(int(r.number(0)))) l->choices[consigned[i - 1]] = true;
}

const SalesDocumentType& SalesDocument()
{
    static const SalesDocumentType type;
    return type;
}

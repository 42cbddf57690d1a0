#include "purchasing/PurchaseDocument.h"
#include "common/core/DuplicateRows.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/OpenLines.h"
#include "db/Locks.h"
#include "db/Table.h"
#include "master/PaperUnits.h"
#include "master/StockPosting.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/PurchaseEntry.h"
#include <cmath>
#include <map>
#include <set>

namespace {

const QString kPurchase = QStringLiteral("進貨");
const QString kPurchaseReturn = QStringLiteral("退貨");
const QString kDeposit = QStringLiteral("寄存");

void refusePurchase(const QString& text, const QString& title, RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, title, icon);
}

// The stock item a line moves: 紙品代號1, or the product ordered when the line names none.
QString purchasedItem(const DocumentLine& l)
{
    const QString item = l.text(Utf8("紙品代號1"));
    return item.isEmpty() ? l.text(Utf8("紙品代號")) : item;
}

// Stock leaves the warehouse on returns only.
double stockSign(const QString& kind) { return kind.trimmed() == kPurchaseReturn ? -1.0 : 1.0; }

// A date that may be empty, else must be a day.
void checkOptionalDate(const DocumentModel& doc, const char* column, const char* message)
{
    // A year and month alone pass the date check but name no day.
    const QString date = doc.text(Utf8(column));
    if (CheckRocDate(date) == 9 || (!date.isEmpty() && date.size() != 7))
        throw FieldRuleViolation(Utf8(message), Utf8(column), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
}

// The tables that name a purchase document by its number.
void renumberPurchase(db::Connection& c, const QString& from, const QString& to)
{
    static const db::WrittenTables kNaming{"記錄_進貨", "進料入庫明細", "進貨加庫存記錄"};
    for (const char* table : kNaming) c.exec(Utf8("UPDATE %1 SET 進貨單號 = ? WHERE 進貨單號 = ?").arg(kNaming(table)), {to, from});
    c.exec(Utf8("UPDATE 付款銷帳明細 SET 單號 = ? WHERE 單號 = ?"), {to, from});
    // A return taken over from the purchase names it as its original.
    c.exec(Utf8("UPDATE 進貨資料 SET 原進貨單號 = ? WHERE 原進貨單號 = ?"), {to, from});
}

QString vendorName(db::Connection& c, const DocumentModel& doc)
{
    const db::Rows rows = c.query(Utf8("SELECT 廠商簡稱 FROM 廠商資料 WHERE 廠商代號 = ?"), {doc.text(Utf8("廠商代號"))});
    const QString name = rows.empty() ? QString() : rows.front().text(0).trimmed();
    return name.isEmpty() ? doc.text(Utf8("廠商簡稱")) : name;
}

db::Command stockLogRead(const QString& number)
{
    // The first row of a line gives what its rewritten row keeps; converted rows have no 序.
    return {Utf8("SELECT 紙品代號, 倉別, 數量, 單別, 進貨序, 日期, 時間, 序, 單位, 入庫單號 FROM 進貨加庫存記錄 WHERE 進貨單號 = ? ORDER BY ") +
                db::nullsAsEmbedded({Utf8("進貨序"), Utf8("序"), Utf8("倉別"), Utf8("日期")}),
            {number}};
}

// What the stored stock log moved, taken back: each row by the kind it was written under.
std::vector<StockMove> takenBack(const db::Rows& log)
{
    std::vector<StockMove> moves;
    for (const db::Row& r : log) moves.push_back({r.text(0), r.text(1), stockSign(r.text(3)) * r.number(2), true});
    return moves;
}

// What the stored document logged per line (stockLogRead's rows): its quantity before this save. A
// line put away (rows of an intake document, of any total) has its quantity as loaded.
std::map<int, double> loggedQuantities(const db::Rows& log, const DocumentModel& doc)
{
    std::map<int, double> out;
    std::set<int> putAway;
    for (const db::Row& r : log) {
        out[int(r.number(4))] += r.number(2);
        if (!r.text(9).trimmed().isEmpty()) putAway.insert(int(r.number(4)));
    }
    for (const DocumentLine& l : doc.loadedLines())
        if (putAway.count(l.number)) out[l.number] = RoundStock(l.amount(Utf8("令數")));
    return out;
}

// One stock log row per line, in the document's warehouse, and the stock it moves after `moves`
// (those taking back the stored log, `log`): each balance moved once. A line's row stored before
// keeps when and in which unit and place it was first written. A line put away over warehouses (rows
// of an intake document, all of the document's kind) keeps its rows while it keeps its stock item
// and its quantity as loaded: the goods stay where they were put. Changed, it is booked afresh in
// the document's warehouse, to be put away again.
void postPurchaseStock(db::Connection& c, const DocumentModel& doc, const QString& number, const db::Rows& log,
                       const StockRead& stockRead, const db::Rows& read)
{
    const QString kind = doc.text(Utf8("單別")), warehouse = doc.text(Utf8("倉別")), date = doc.text(Utf8("進貨日期"));
    const QString time = db::localNow().time().toString(Utf8("HH:mm:ss"));
    using LineKey = std::pair<QString, int>;
    std::map<LineKey, db::Row> stored;
    // Per line put away: whether its rows of an intake document are all of the document's kind.
    std::map<LineKey, bool> putAway;
    for (const db::Row& r : log) {
        const LineKey k{r.text(0).trimmed(), int(r.number(4))};
        stored.emplace(k, r);
        if (r.text(9).trimmed().isEmpty()) continue;
        const bool same = stockSign(r.text(3)) == stockSign(kind);
        if (const auto [it, fresh] = putAway.emplace(k, same); !fresh) it->second = it->second && same;
    }
    std::map<int, const DocumentLine*> loaded;
    for (const DocumentLine& l : doc.loadedLines()) loaded[l.number] = &l;
    std::set<LineKey> kept;
    for (const DocumentLine& l : doc.lines()) {
        const LineKey k{purchasedItem(l), l.number};
        const auto p = putAway.find(k);
        const auto was = loaded.find(l.number);
        if (p != putAway.end() && p->second && was != loaded.end() && purchasedItem(*was->second) == k.first &&
            RoundStock(was->second->amount(Utf8("令數"))) == RoundStock(l.amount(Utf8("令數"))))
            kept.insert(k);
    }
    std::vector<StockMove> moves;
    for (const db::Row& r : log)
        if (!kept.count({r.text(0).trimmed(), int(r.number(4))})) moves.push_back({r.text(0), r.text(1), stockSign(r.text(3)) * r.number(2), true});
    std::vector<db::Params> rows;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        if (kept.count({purchasedItem(l), l.number})) continue;
        const double q = RoundStock(l.amount(Utf8("令數")));
        const QString name = l.text(Utf8("紙品名稱1")).isEmpty() ? l.text(Utf8("紙品名稱")) : l.text(Utf8("紙品名稱1"));
        const auto found = stored.find({purchasedItem(l), l.number});
        const db::Row* before = found == stored.end() ? nullptr : &found->second;
        rows.push_back({number, purchasedItem(l), l.number, before ? (*before)[5] : QVariant(date),
                        before ? (*before)[8] : QVariant(l.text(Utf8("計價單位"))), warehouse, before ? (*before)[6] : QVariant(time),
                        kind, before ? (*before)[7] : QVariant(p),
                        l.amount(Utf8("令")), l.amount(Utf8("張")), q, name});
        moves.push_back({purchasedItem(l), warehouse, stockSign(kind) * q});
    }
    // Every row goes but those of the lines kept.
    QString keep;
    db::Params params{number};
    for (const LineKey& k : kept) {
        keep += (keep.isEmpty() ? QString() : Utf8(" OR ")) + Utf8("(進貨序 = ? AND TRIM(紙品代號) = ?)");
        params.insert(params.end(), {k.second, k.first});
    }
    std::vector<db::Command> writes{
        {Utf8("DELETE FROM 進貨加庫存記錄 WHERE 進貨單號 = ?") + (keep.isEmpty() ? QString() : Utf8(" AND NOT (%1)").arg(keep)), params}};
    for (db::Command& w : db::insertRows(c, Utf8("進貨加庫存記錄"),
                                         {Utf8("進貨單號"), Utf8("紙品代號"), Utf8("進貨序"), Utf8("日期"), Utf8("單位"), Utf8("倉別"), Utf8("時間"), Utf8("單別"),
                                          Utf8("序"), Utf8("令"), Utf8("張"), Utf8("數量"), Utf8("紙品名稱")},
                                         rows))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
    MoveStockAsRead(c, moves, stockRead, read);
}

// Whether the save prices the document into its vendor's intake document of the month.
bool pricedAutomatically(const DocumentModel& doc)
{
    const LoginSettings::Switches& on = login().switches;
    return (on.autoPricingAccumulate.trimmed() == Utf8("1") || on.autoPricing.trimmed() == Utf8("1")) && !doc.text(Utf8("付款年月")).isEmpty();
}

// `priced`: the document's priced lines (入庫單號, 序, 進貨序).
void postIntake(db::Connection& c, const DocumentModel& doc, const QString& number, const std::map<int, double>& before,
                const db::Rows& priced)
{
    std::set<QString> touched;
    // Priced lines of lines no longer in the document go (none of them paid: check); a changed
    // quantity goes into the line's first unpaid priced line.
    for (const db::Row& r : priced)
        if (!doc.line(int(r.number(2)))) {
            db::execLater(c, {{Utf8("DELETE FROM 進料入庫明細 WHERE 入庫單號 = ? AND 序 = ?"), {r.text(0), qlonglong(r.number(1))}}});
            touched.insert(r.text(0).trimmed());
        }
    for (const DocumentLine& l : doc.lines()) {
        const auto old = before.find(l.number);
        if (old == before.end()) continue;
        const double q = RoundStock(l.amount(Utf8("令數"))), delta = RoundStock(q - old->second);
        if (delta == 0) continue;
        const QString intake = RepriceIntakeLine(c, number, l.number, delta, l.amount(Utf8("令")), l.amount(Utf8("張")), q);
        if (!intake.isEmpty()) touched.insert(intake);
    }
    const bool accumulate = login().switches.autoPricingAccumulate.trimmed() == Utf8("1");
    const QString month = doc.text(Utf8("付款年月"));
    if (pricedAutomatically(doc)) {
        const QString intake = PricePurchaseAutomatically(
            c, {number, doc.text(Utf8("進貨日期")), doc.text(Utf8("廠商代號")), vendorName(c, doc), doc.text(Utf8("倉別")), month,
                doc.text(Utf8("單別")), accumulate});
        if (!intake.isEmpty()) touched.insert(intake);
    }
    SettleIntakeDocuments(c, touched);
}

} // namespace

const QStringList& PurchaseKinds()
{
    static const QStringList kinds{kPurchase, kPurchaseReturn, kDeposit};
    return kinds;
}

PurchaseDocumentType::PurchaseDocumentType() : DocumentType(db::table(Utf8("進貨資料")), db::table(Utf8("進貨明細")))
{
    numberColumn = Utf8("進貨單號");
    dateColumn = Utf8("進貨日期");
    dateMessage = Utf8("「採購日期」日期輸入錯誤!");
    dateTitle = Utf8("錯誤");
    // 已付金額 (payments) and 銷貨單號 (a purchase made from a sale) are written by others.
    headerColumns = {Utf8("進貨日期"), Utf8("預定日期"), Utf8("確認日期"), Utf8("發票號碼"), Utf8("付款年月"), Utf8("單別"), Utf8("廠商代號"),
                     Utf8("廠商簡稱"), Utf8("鍵機人員代號"), Utf8("鍵機人員"), Utf8("原進貨單號"), Utf8("聯絡電話"), Utf8("傳真電話"),
                     Utf8("倉別"), Utf8("備註1"), Utf8("備註2"), Utf8("備註3"), Utf8("備註4"), Utf8("備註5"), Utf8("總公斤"),
                     Utf8("客戶簡稱"), Utf8("送貨地址")};
    // 已入數量: kept by the intake lines' writers.
    for (const db::Column& col : lineTable.columns)
        if (col.qname() != Utf8("已入數量")) lineColumns << col.qname();
    locksShared = true;
    locksSharedAfterCheck = true;
}

// A vendor's intake documents are shared by its purchases: the vendor stored and the one saved
// (unless a new document is priced by hand, which writes none of them); then the products of the stored stock log, lines and intake lines (whose newest batches the intake
// lines' triggers keep) and of the lines saved.
void PurchaseDocumentType::lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const
{
    std::optional<db::Command> storedVendor, storedItems;
    if (!stored.isEmpty()) {
        storedVendor = db::Command{Utf8("SELECT 廠商代號 FROM 進貨資料 WHERE 進貨單號 = ?"), {stored}};
        storedItems = db::Command{Utf8("SELECT 紙品代號 FROM 進貨加庫存記錄 WHERE 進貨單號 = ? UNION SELECT 紙品代號 FROM 進貨明細 "
                                    "WHERE 進貨單號 = ? UNION SELECT 紙品代號 FROM 進料入庫明細 WHERE 進貨單號 = ?"),
                                  {stored, stored, stored}};
    }
    if (!stored.isEmpty() || pricedAutomatically(doc))
        db::lockKeys(c, Utf8("廠商"), doc.text(Utf8("廠商代號")).isEmpty() ? QStringList() : QStringList{doc.text(Utf8("廠商代號"))}, storedVendor);
    QStringList items;
    for (const DocumentLine& l : doc.lines()) items << purchasedItem(l) << l.text(Utf8("紙品代號"));
    LockStock(c, items, storedItems);
}

void PurchaseDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    if (!c.query(Utf8("SELECT 1 FROM 進料入庫明細 d WHERE d.進貨單號 = ? AND %1 LIMIT 1").arg(IntakeLinePaidCondition(Utf8("d"))),
                 {number})
             .empty())
        refusePurchase(Utf8("有付帳紀錄故無法刪除!"), Utf8("錯誤"));
}

void PurchaseDocumentType::reverse(db::Connection& c, const QString& number) const
{
    // The stock log with the balances of its products (locked by lockShared), read at once.
    const std::vector<db::Command> reads{stockLogRead(number),
                                         StockReadOfItems({Utf8("SELECT 紙品代號 FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number}})};
    const std::vector<db::Rows> got = c.queryAll(reads);
    MoveStockAsReadOfItems(c, takenBack(got[0]), reads[1], got[1]);
}

// The stock is taken back by post(), together with the new lines' stock.
void PurchaseDocumentType::reverseForEdit(db::Connection&, const QString&) const {}

void PurchaseDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    // The writes go with the next statement.
    const std::set<QString> intake = IntakeDocumentsOfPurchase(c, number);
    db::execLater(c, {{Utf8("DELETE FROM 進料入庫明細 WHERE 進貨單號 = ?"), {number}}});
    if (!intake.empty()) SettleIntakeDocuments(c, intake);
    db::execLater(c, {{Utf8("DELETE FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number}}, {Utf8("DELETE FROM 記錄_進貨 WHERE 進貨單號 = ?"), {number}}});
}

void PurchaseDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString warehouse = doc.text(Utf8("倉別"));
    if (warehouse.isEmpty()) throw FieldRuleViolation(Utf8("[倉別] 欄位不可為空白 !"), Utf8("倉別"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    const QString vendor = doc.text(Utf8("廠商代號"));
    // Read at once, judged in the order the user is told: the vendor, the warehouse phrase, the
    // number taken and, in an edit, the stored lines with paid priced lines.
    std::vector<db::Command> reads{{Utf8("SELECT 1 FROM 廠商資料 WHERE 廠商代號 = ?"), {vendor}},
                                   {Utf8("SELECT 1 FROM 片語資料 WHERE 類別 = '03-倉別' AND 內容 = ?"), {warehouse}},
                                   {Utf8("SELECT 1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}}};
    // Goods priced into intake documents keep the stored vendor, date and month, even when they were
    // priced at another workstation after this one showed the document.
    if (!doc.isNew()) {
        reads.push_back({Utf8("SELECT d.進貨序 FROM 進料入庫明細 d WHERE d.進貨單號 = ? AND %1").arg(IntakeLinePaidCondition(Utf8("d"))),
                         {doc.storedNumber()}});
        reads.push_back(PurchaseIntakeStateRead(doc.storedNumber()));
        reads.push_back({Utf8("SELECT 廠商代號, 進貨日期, 付款年月 FROM 進貨資料 WHERE 進貨單號 = ?"), {doc.storedNumber()}});
    }
    const std::vector<db::Rows> got = c.queryAll(reads);
    if (!doc.isNew() && PurchaseIntakeStateOf(got[4]).received > 0 && !got[5].empty()) {
        const db::Row& r = got[5].front();
        // A converted document may hold a 6-digit date or a 4-digit month, which a box pads once entered.
        const QString date = ZeroPadded(r.text(1).trimmed(), 7), month = ZeroPadded(r.text(2).trimmed(), 5);
        if (r.text(0).trimmed() != vendor || date != ZeroPadded(doc.text(Utf8("進貨日期")), 7) || month != ZeroPadded(doc.text(Utf8("付款年月")), 5))
            refusePurchase(Utf8("此筆資料已入庫, 無法變更「廠商」、「採購日期」及「付款年月」!"), Utf8("錯誤"));
    }
    // A vendor removed since it was taken over is refused as none, at its field.
    if (vendor.isEmpty() || got[0].empty())
        throw FieldRuleViolation(Utf8("「廠商」欄位不可為空白!"), Utf8("廠商代號"), Utf8("錯誤"), RuleViolation::Icon::Stop);
    CheckDocumentDate(*this, doc);
    checkOptionalDate(doc, "預定日期", "「預定到貨」日期輸入錯誤!");
    checkOptionalDate(doc, "確認日期", "「實際到貨」日期輸入錯誤!");
    const QString month = doc.text(Utf8("付款年月"));
    if (!month.isEmpty() && (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9))
        throw FieldRuleViolation(Utf8("「付款年月」日期輸入錯誤!"), Utf8("付款年月"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    if (!PurchaseKinds().contains(doc.text(Utf8("單別")))) refusePurchase(Utf8("「單別」輸入錯誤!"), Utf8("警告"));
    if (got[1].empty())
        throw FieldRuleViolation(Utf8("「倉別」輸入錯誤!"), Utf8("倉別"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    if (!number.isEmpty() && number != doc.storedNumber() && !got[2].empty()) throw RuleViolation(Utf8("採購單號重複!"));
    // A line removed from the document may not take paid money with it.
    if (!doc.isNew())
        for (const db::Row& r : got[3])
            if (!doc.line(int(r.number(0)))) refusePurchase(Utf8("有付帳紀錄故無法刪除!"), Utf8("錯誤"));
}

void PurchaseDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    try {
        if (!doc.isNew() && doc.storedNumber() != number) renumberPurchase(c, doc.storedNumber(), number);
        std::vector<db::Command> writes;
        if (doc.isNew()) writes.push_back({Utf8("UPDATE 進貨資料 SET 已付金額 = 0 WHERE 進貨單號 = ?"), {number}});
        db::execLater(c, writes);
        // Read at once: the document's priced lines, in an edit the stored stock log, and the stock
        // of the lines' items (nothing sent before the stock moves changes it).
        std::vector<db::Command> reads{{Utf8("SELECT 入庫單號, 序, 進貨序 FROM 進料入庫明細 WHERE 進貨單號 = ?"), {number}}};
        if (!doc.isNew()) reads.push_back(stockLogRead(number));
        QStringList items;
        for (const DocumentLine& l : doc.lines()) items << purchasedItem(l);
        StockRead stockRead = StockReadOf(items);
        // An edit's holds the products its stored stock log takes back too.
        if (stockRead.command && !doc.isNew())
            stockRead.command = StockReadOfItems({Utf8("SELECT 紙品代號 FROM 進貨加庫存記錄 WHERE 進貨單號 = ?"), {number}}, stockRead.codes);
        if (stockRead.command) reads.push_back(*stockRead.command);
        const std::vector<db::Rows> got = c.queryAll(reads);
        const db::Rows log = doc.isNew() ? db::Rows() : got[1];
        if (stockRead.command)
            for (const db::Row& r : log)
                if (!stockRead.codes.contains(r.text(0).trimmed())) stockRead.codes << r.text(0).trimmed();
        postPurchaseStock(c, doc, number, log, stockRead, stockRead.command ? got.back() : db::Rows());
        postIntake(c, doc, number, loggedQuantities(log, doc), got[0]);
        WriteEditLog(c, Utf8("記錄_進貨"), Utf8("進貨單號"), number);
        // Its lines as saved, with what intake holds of them: whether any is left to take in.
        db::execLater(c, {{Utf8("UPDATE 進貨資料 SET 已入庫 = %1 WHERE 進貨單號 = ?").arg(db::PurchaseReceivedInFull(Utf8("進貨資料"))), {number}}});
    } catch (const db::Error& e) {
        if (!e.isUniqueViolation()) throw;
        throw DuplicateRows(duplicateRowsText(number, e));
    }
}

// A line without a stock item of its own moves the product bought, under its name; its copies of
// the quantities (令1, 張1, 令數1) follow its own; 批價 and 入清 are "Y" or "N".
// 令數 from 令, 張 and the counting unit (計價單位, 磅 counted as 令; 單位 is the size unit): a line
// stores and moves what its entered quantities give, whoever hands it over (its copy 令數1 follows in
// completeLine).
void PurchaseDocumentType::deriveLine(const DocumentModel&, DocumentValues& line) const
{
    line[Utf8("令數")] = ReamCount(db::jetVal(line.value(Utf8("令"))), db::jetVal(line.value(Utf8("張"))),
                                line.value(Utf8("計價單位")).toString().trimmed());
}

void PurchaseDocumentType::completeLine(const DocumentModel&, DocumentValues& line) const
{
    if (line.value(Utf8("紙品代號1")).toString().isEmpty()) {
        line[Utf8("紙品代號1")] = line.value(Utf8("紙品代號"));
        line[Utf8("紙品名稱1")] = line.value(Utf8("紙品名稱"));
    }
    for (const auto& [copy, from] : {std::pair{"令1", "令"}, {"張1", "張"}, {"令數1", "令數"}}) line[Utf8(copy)] = line.value(Utf8(from));
    for (const char* flag : {"批價", "入清"})
        line[Utf8(flag)] = line.value(Utf8(flag)).toString().trimmed() == Utf8("Y") ? Utf8("Y") : Utf8("N");
}

QString PurchaseDocumentType::duplicateRowsText(const QString&, const db::Error& e) const
{
    return Utf8("採購單的相關資料重複, 無法儲存!\n%1").arg(QString::fromStdString(e.what()));
}

const PurchaseDocumentType& PurchaseDocument()
{
    static const PurchaseDocumentType type;
    return type;
}

#include "purchasing/IntakeDocument.h"
#include "accounting/Vouchers.h"
#include "common/core/PricedDocument.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/LineMarks.h"
#include "db/PeriodOrder.h"
#include "db/Table.h"
#include "master/PaperUnits.h"
#include "master/Products.h"
#include "master/ProductPrices.h"
#include "pricing/PriceLookup.h"
#include "purchasing/IntakeBilling.h"
#include "purchasing/IntakeLookups.h"
#include <cmath>
#include <map>
#include <set>
#include <optional>

namespace {

void refuseIntake(const QString& text, RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, Utf8("錯誤"), icon);
}

// A line refused: the cursor goes to its cell of `column`.
void refuseIntakeLine(const QString& text, const DocumentLine& line, const QString& column)
{
    throw LineRuleViolation(text, line.number, column, Utf8("錯誤"), RuleViolation::Icon::Exclamation);
}

// A priced line counts as paid when payment lines name it.
const char* const kPaidLines =
    "SELECT DISTINCT pay.單號, pay.進貨序 FROM 付款銷帳明細 pay WHERE pay.入庫單號 = ? ORDER BY pay.單號, pay.進貨序";

// (進貨單號, 進貨序): the key by which payments name a priced line of a document.
using LineKey = std::pair<QString, int>;

LineKey keyOf(const DocumentLine& l) { return {l.text(Utf8("進貨單號")), int(std::lround(l.amount(Utf8("進貨序"))))}; }

// A line that payments name stays, with the amounts they were paid against (`paid`: kPaidLines'
// rows, `vendor`: the stored document's 廠商代號).
void checkPaidLinesKept(db::Connection& c, const DocumentModel& doc, const db::Rows& paid, const db::Rows& vendor)
{
    std::map<LineKey, const DocumentLine*> lines;
    for (const DocumentLine& l : doc.lines()) lines[keyOf(l)] = &l;
    // The payments were made to the stored vendor.
    if (!paid.empty() && !vendor.empty() && vendor.front().text(0).trimmed() != doc.text(Utf8("廠商代號")))
        refuseIntake(Utf8("此單已有付款紀錄, 不可更改廠商!"));
    for (const db::Row& r : paid) {
        const LineKey key{r.text(0).trimmed(), int(std::lround(r.number(1)))};
        const auto it = lines.find(key);
        const QString where = key.first.isEmpty() ? Utf8("第 %1 序").arg(key.second)
                                                  : Utf8("進貨單號「%1」第 %2 序").arg(key.first).arg(key.second);
        if (it == lines.end()) refuseIntake(Utf8("%1已有付款紀錄, 不可刪除!").arg(where));
        const db::Rows stored = c.query(Utf8("SELECT 合計, 單別 FROM 進料入庫明細 WHERE 入庫單號 = ? AND COALESCE(進貨單號, '') = ? "
                                           "AND 進貨序 = ?"),
                                        {doc.storedNumber(), key.first, key.second});
        for (const db::Row& s : stored)
            if (std::fabs(s.number(0) - it->second->amount(Utf8("合計"))) > 0.005 ||
                s.text(1).trimmed() != it->second->text(Utf8("單別")))
                refuseIntakeLine(Utf8("%1已有付款紀錄, 不可修改金額!").arg(where), *it->second, Utf8("合計"));
    }
}

// Payments name a priced line by its purchase line: each stands once in a document.
void checkLinesOnce(const DocumentModel& doc)
{
    std::map<LineKey, int> seen;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        const LineKey key = keyOf(l);
        if (const auto it = seen.find(key); it != seen.end())
            refuseIntakeLine(Utf8("明細第 %1 筆與第 %2 筆是同一筆進貨明細, 無法儲存!").arg(p).arg(it->second), l, Utf8("進貨單號"));
        seen[key] = p;
    }
}

// The lookups and the bulk add offer only the purchase lines with a quantity still open: a line the
// document takes up anew (not one it held when stored) whose purchase line other intake documents
// have taken in full since it was offered is refused, so the goods are not priced twice. `held`:
// the purchase lines of the stored document; `purchased`: 進貨單號, 序, 令數, what the other intake
// documents took and the latest of them, per purchase line.
void checkPurchaseLinesOpen(const DocumentModel& doc, const db::Rows& held, const std::vector<db::Rows>& purchased)
{
    std::set<LineKey> kept;
    for (const db::Row& r : held) kept.insert({r.text(0).trimmed(), int(std::lround(r.number(1)))});
    std::map<LineKey, const db::Row*> lines;
    for (const db::Rows& part : purchased)
        for (const db::Row& r : part) lines.try_emplace({r.text(0).trimmed(), int(std::lround(r.number(1)))}, &r);
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        const LineKey key = keyOf(l);
        if (key.first.isEmpty() || kept.count(key)) continue;
        const auto it = lines.find(key);
        if (it == lines.end()) continue;
        const db::Row& r = *it->second;
        if (RoundTo(r.number(2) - r.number(3), 3) == 0 && !r.isNull(4))
            refuseIntakeLine(Utf8("明細第 %1 筆 (採購單號「%2」第 %3 序) 已批價於入庫單號「%4」, 無法儲存!")
                                 .arg(p)
                                 .arg(key.first)
                                 .arg(key.second)
                                 .arg(r.text(4).trimmed()),
                             l, Utf8("進貨單號"));
    }
}

pricing::PartyPrice listedPrice(const DocumentLine& l)
{
    pricing::PartyPrice p;
    p.family = pricing::FamilyOfUnit(l.text(Utf8("計價單位")));
    switch (p.family) {
    case pricing::PriceFamily::Pound:
        p.poundPrice = l.amount(Utf8("磅價"));
        p.reamPrice = l.amount(Utf8("單價"));
        break;
    case pricing::PriceFamily::Ream:
    case pricing::PriceFamily::Sheet:
        p.listPrice = l.amount(Utf8("折扣前單價"));
        p.discount = l.amount(Utf8("折扣"));
        p.netPrice = l.amount(Utf8("單價"));
        break;
    case pricing::PriceFamily::Other:
        p.netPrice = l.amount(Utf8("單價"));
        break;
    }
    return p;
}

bool pricesWrittenBack() { return login().switches.vendPriceWriteBack.trimmed() == Utf8("1"); }

// The (product, pricing unit) of each line with a product, in document order.
std::vector<std::pair<QString, QString>> pricedProducts(const DocumentModel& doc)
{
    std::vector<std::pair<QString, QString>> asked;
    for (const DocumentLine& l : doc.lines())
        if (!l.text(Utf8("紙品代號")).isEmpty()) asked.emplace_back(l.text(Utf8("紙品代號")), l.text(Utf8("計價單位")));
    return asked;
}

// Without the write-back nothing in the save changes the vendor's lists: writeBackPrices's reads of
// them, to send with the save's others. None with the write-back, which reads line by line.
std::vector<db::Command> listedPricesRead(const DocumentModel& doc)
{
    if (pricesWrittenBack()) return {};
    return pricing::PartyPricesRead(pricing::Party::Vendor, doc.text(Utf8("廠商代號")), pricedProducts(doc));
}

// Line by line, in document order, so that the last line of a product stands. `listedRows`: what
// listedPricesRead's statements gave.
void writeBackPrices(db::Connection& c, const DocumentModel& doc, const std::vector<db::Rows>& listedRows)
{
    const QString vendor = doc.text(Utf8("廠商代號")), date = doc.text(Utf8("入庫日期"));
    const bool writeBack = pricesWrittenBack();
    // The products' prices are written together at the end.
    std::vector<std::optional<pricing::PartyPrice>> lists;
    if (!writeBack) lists = pricing::PartyPricesOf(pricedProducts(doc), listedRows);
    // Each item's prices as its last line leaves them (每磅進價 from its last pound-priced line),
    // written in few statements at the end.
    QStringList items;
    std::map<QString, std::pair<double, std::optional<double>>> prices;
    size_t read = 0;
    for (const DocumentLine& l : doc.lines()) {
        const QString product = l.text(Utf8("紙品代號")), unit = l.text(Utf8("計價單位"));
        if (product.isEmpty()) continue;
        // A list row dated after this document holds a newer price than the line's.
        const std::optional<pricing::PartyPrice> listed =
            writeBack ? pricing::ReadPartyPrice(c, pricing::Party::Vendor, vendor, product, unit) : lists[read++];
        const bool newer = listed && !listed->date.trimmed().isEmpty() && listed->date.trimmed() > date;
        if (newer) continue;
        if (writeBack) pricing::WriteBackPartyPrice(c, pricing::Party::Vendor, vendor, product, unit, listedPrice(l), date);
        const QString item = l.text(Utf8("紙品代號1")).isEmpty() ? product : l.text(Utf8("紙品代號1"));
        if (!items.contains(item)) items << item;
        auto& [list, pound] = prices[item];
        list = l.amount(Utf8("單價"));
        if (pricing::FamilyOfUnit(unit) == pricing::PriceFamily::Pound) pound = l.amount(Utf8("磅價"));
    }
    std::vector<db::Params> listOnly, withPound;
    for (const QString& item : items) {
        const auto& [list, pound] = prices[item];
        if (pound) withPound.push_back({list, *pound, item});
        else listOnly.push_back({list, item});
    }
    std::vector<db::Command> writes = ProductPricesCommands(c, {Utf8("進貨牌價")}, listOnly);
    for (db::Command& w : ProductPricesCommands(c, {Utf8("進貨牌價"), Utf8("每磅進價")}, withPound))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
}

} // namespace

IntakeDocumentType::IntakeDocumentType() : DocumentType(db::table(Utf8("進料入庫資料")), db::table(Utf8("進料入庫明細")))
{
    numberColumn = Utf8("入庫單號");
    dateColumn = Utf8("入庫日期");
    dateMessage = Utf8("「入庫日期」日期輸入錯誤!");
    series = kDailySerial;
    // 總計, 稅額, 稅後金額: the re-total; 已付金額: payments.
    headerColumns = {Utf8("入庫日期"), Utf8("廠商代號"), Utf8("廠商簡稱"), Utf8("倉別"), Utf8("備註"), Utf8("付款年月"), Utf8("單別"),
                     Utf8("借方會計科目"), Utf8("借方科目名稱"), Utf8("貸方會計科目"), Utf8("貸方科目名稱"), Utf8("審核")};
    for (const db::Column& col : lineTable.columns)
        if (col.qname() != Utf8("已付金額")) lineColumns << col.qname();
    addedLineValues = {{Utf8("已付金額"), 0.0}};
}

// A line's amounts are whole, its 合計 their sum (DerivePricedLineAmounts).
void IntakeDocumentType::deriveLine(const DocumentModel&, DocumentValues& line) const { DerivePricedLineAmounts(line); }

// A saved line is confirmed.
void IntakeDocumentType::completeLine(const DocumentModel&, DocumentValues& line) const { line[Utf8("確認")] = Utf8("Y"); }

void IntakeDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    if (!c.query(Utf8("SELECT 1 FROM 進料入庫明細 d WHERE d.入庫單號 = ? AND %1 LIMIT 1").arg(IntakeLinePaidCondition(Utf8("d"))), {number})
             .empty())
        refuseIntake(Utf8("有銷帳紀錄故無法刪除!"));
}

void IntakeDocumentType::reverse(db::Connection& c, const QString& number) const { KeepReceivedQuantitiesOf(c, number, true); }

void IntakeDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    RemoveAutomaticVoucher(c, kVoucherTagIntake, number);
}

void IntakeDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    CheckDocumentDate(*this, doc);
    const QString month = doc.text(Utf8("付款年月"));
    if (month.size() != 5 || CheckRocDate(month + Utf8("01")) == 9)
        throw FieldRuleViolation(Utf8("「付款年月」日期輸入錯誤!"), Utf8("付款年月"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    if (doc.lines().empty()) refuseIntake(Utf8("至少要有一筆紙品入庫資料才可儲存!"), RuleViolation::Icon::Stop);
    // Read at once: a typed new number taken, and in an edit the stored lines' payments and vendor.
    // A number handed out under this save's lock is free.
    const bool typedNumber = number != doc.storedNumber() && !doc.text(numberColumn).isEmpty();
    std::vector<db::Command> reads;
    if (typedNumber) reads.push_back({Utf8("SELECT 1 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {number}});
    if (!doc.isNew()) {
        reads.push_back({Utf8(kPaidLines), {doc.storedNumber()}});
        reads.push_back({Utf8("SELECT 廠商代號 FROM 進料入庫資料 WHERE 入庫單號 = ?"), {doc.storedNumber()}});
    }
    // The purchase lines the document names, with what the other intake documents took of them and
    // the latest of those, and in an edit the purchase lines it already held.
    QStringList purchases;
    for (const DocumentLine& l : doc.lines())
        if (!l.text(Utf8("進貨單號")).isEmpty() && !purchases.contains(l.text(Utf8("進貨單號")))) purchases << l.text(Utf8("進貨單號"));
    const size_t atHeld = reads.size();
    if (!doc.isNew() && !purchases.isEmpty())
        reads.push_back({Utf8("SELECT DISTINCT COALESCE(進貨單號, ''), 進貨序 FROM 進料入庫明細 WHERE 入庫單號 = ?"), {doc.storedNumber()}});
    const size_t atPurchased = reads.size();
    for (db::Command& read : db::commandsIn(Utf8("SELECT d.進貨單號, d.序, COALESCE(jet_val(d.令數), 0), "
                                               "COALESCE((SELECT SUM(COALESCE(jet_val(x.令數), 0)) FROM 進料入庫明細 x "
                                               "WHERE x.進貨單號 = d.進貨單號 AND x.進貨序 = d.序 AND x.入庫單號 <> ?), 0), "
                                               "(SELECT MAX(x.入庫單號) FROM 進料入庫明細 x WHERE x.進貨單號 = d.進貨單號 AND x.進貨序 = d.序 "
                                               "AND x.入庫單號 <> ?) FROM 進貨明細 d WHERE d.進貨單號 IN (%1)"),
                                            purchases, {doc.storedNumber(), doc.storedNumber()}))
        reads.push_back(std::move(read));
    const std::vector<db::Rows> got = reads.empty() ? std::vector<db::Rows>() : c.queryAll(reads);
    // Under the operation's title (儲存錯誤, 更新錯誤), as a duplicate key is reported.
    if (typedNumber && !got[0].empty()) throw RuleViolation(Utf8("入庫單號重複!"));
    checkLinesOnce(doc);
    if (!doc.isNew()) checkPaidLinesKept(c, doc, got[typedNumber ? 1 : 0], got[typedNumber ? 2 : 1]);
    checkPurchaseLinesOpen(doc, atHeld < atPurchased ? got[atHeld] : db::Rows(),
                           std::vector<db::Rows>(got.begin() + std::ptrdiff_t(atPurchased), got.end()));
}

void IntakeDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString stored = doc.storedNumber();
    // Payments name the priced lines by the document's number: they follow a renumbering.
    // Writes whose counts nobody reads go with the next statement.
    std::vector<db::Command> writes;
    if (!doc.isNew() && stored != number) {
        writes.push_back({Utf8("UPDATE 付款銷帳明細 SET 入庫單號 = ? WHERE 入庫單號 = ?"), {number, stored}});
        // So do the put-away rows of its lines, which the put-away finds by the document's number.
        writes.push_back({Utf8("UPDATE 進貨加庫存記錄 SET 入庫單號 = ? WHERE 入庫單號 = ?"), {number, stored}});
        // A voucher not rebuilt (automatic vouchers off) follows the number, so the delete still takes it.
        if (login().switches.noAutoVoucher.trimmed() == Utf8("1"))
            writes.push_back(RenumberAutomaticVoucher(kVoucherTagIntake, stored, number));
    }
    writes.push_back({Utf8("UPDATE 進料入庫資料 SET 廠商簡稱 = COALESCE((SELECT v.廠商簡稱 FROM 廠商資料 v WHERE v.廠商代號 = 進料入庫資料.廠商代號), "
                         "廠商簡稱) WHERE 入庫單號 = ?"),
                      {number}});
    db::execLater(c, writes);
    KeepReceivedQuantitiesOf(c, number, false);
    ResumIntakePaidAmounts(c, number);
    const std::vector<db::Rows> listed =
        SettleSavedIntakeDocument(c, number, doc.isNew() ? QString() : stored, listedPricesRead(doc), doc.text(Utf8("入庫日期")),
                                  {doc.text(Utf8("借方會計科目")), doc.text(Utf8("貸方會計科目"))});
    writeBackPrices(c, doc, listed);
}

const IntakeDocumentType& IntakeDocument()
{
    static const IntakeDocumentType type;
    return type;
}

QStringList LastIntakeAccounts(db::Connection& c)
{
    const db::Rows rows = c.query(db::newestByDateSql(Utf8("借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱"), Utf8("進料入庫資料"),
                                                      Utf8("入庫日期"), Utf8("入庫單號")));
    if (rows.empty()) return {Utf8("5201"), Utf8("進貨"), Utf8("2201"), Utf8("應付帳款")};
    QStringList out;
    for (int i = 0; i < 4; ++i) out << rows.front().text(i).trimmed();
    return out;
}

db::Rows FindOpenVendors(db::Connection& c, const QString& key)
{
    const db::Command read = OpenVendorsRead(c.engine(), key.trimmed());
    return c.query(read.sql, read.params);
}

std::vector<DocumentValues> OpenPurchaseLinesForIntake(db::Connection& c, const QString& vendor, const QString& kind,
                                                       double taxRate, const QStringList& taken, const QString& only,
                                                       const ListReadFailed& listReadFailed)
{
    db::Params params{vendor.trimmed()};
    QString sql = Utf8("SELECT * FROM 進貨批價查詢 WHERE 廠商代號 = ?");
    if (kind.trimmed() == Utf8("進貨") || kind.trimmed() == Utf8("退貨")) {
        sql += Utf8(" AND 單別 = ?");
        params.push_back(kind.trimmed());
    } else {
        sql += Utf8(" AND 單別 IN ('進貨', '退貨')");
    }
    std::vector<DocumentValues> out;
    for (const db::Row& r : c.query(sql + Utf8(" ORDER BY 進貨單號, 序"), params)) {
        const double open = RoundTo(r.number(Utf8("令數")) - r.number(Utf8("已入數量")), 3);
        if (open == 0 || taken.contains(r.text(Utf8("進貨單號序")).trimmed())) continue;
        if (!only.isEmpty() && r.text(Utf8("進貨單號")).trimmed() + NumberToText(r.number(Utf8("序"))) != only) continue;
        const QString unit = r.text(Utf8("單位1")).trimmed();
        pricing::PriceRequest q;
        q.party = vendor.trimmed();
        q.product = r.text(Utf8("紙品代號")).trimmed();
        q.pricingUnit = r.text(Utf8("計價單位")).trimmed();
        q.lineUnit = unit;
        q.quantity = open;
        // A line counted in sheets holds its sheets in 令數: only the open ones are charged.
        q.sheets = unit == Utf8("令") ? r.number(Utf8("張")) : open;
        q.ownUnitPrice = r.number(Utf8("單價"));
        q.reamWeight = r.number(Utf8("令重"));
        q.taxRate = taxRate;
        q.listReadFailed = listReadFailed;
        const pricing::LinePrice p = pricing::PriceLine(c, pricing::PricingPath::IntakeLine, q);
        const QString code = q.product, name = r.text(Utf8("紙品名稱")).trimmed();
        out.push_back({{Utf8("進貨單號"), r.text(Utf8("進貨單號")).trimmed()}, {Utf8("進貨序"), r.integer(Utf8("序"))},
                       {Utf8("單別"), r.text(Utf8("單別")).trimmed()}, {Utf8("紙品代號"), code}, {Utf8("紙品名稱"), name},
                       {Utf8("基重"), r.number(Utf8("基重"))}, {Utf8("長"), r.number(Utf8("長"))}, {Utf8("寬"), r.number(Utf8("寬"))},
                       {Utf8("令重"), r.number(Utf8("令重"))}, {Utf8("規格單位"), r.text(Utf8("單位")).trimmed()},
                       {Utf8("令"), r.number(Utf8("令"))}, {Utf8("張"), r.number(Utf8("張"))}, {Utf8("令數"), open},
                       {Utf8("磅價"), p.poundPrice}, {Utf8("折扣前單價"), p.listPrice}, {Utf8("折扣"), p.discount},
                       {Utf8("單價"), p.unitPrice}, {Utf8("單位"), unit}, {Utf8("計價單位"), q.pricingUnit},
                       {Utf8("小計"), p.subtotal}, {Utf8("稅額"), p.tax}, {Utf8("合計"), p.subtotal + p.tax},
                       {Utf8("議價"), r.isNull(Utf8("議價")) ? QVariant() : QVariant(r.number(Utf8("議價")))},
                       {Utf8("議價說明"), r.text(Utf8("議價說明")).trimmed()},
                       {Utf8("說明"), r.text(Utf8("說明")).trimmed()}});
    }
    return out;
}

IntakeQuery IntakeListingQuery(int option, const QString& text, const QString& paper, const QString& from, const QString& to,
                               const IntakeListFilters& filters)
{
    IntakeQuery q;
    // A priced line whose purchase line is gone is listed too, without brand, remark and address.
    const QString columns = Utf8("SELECT h.入庫日期 AS 日期, d.進貨單號 AS 採購單號, d.進貨序 AS 序, h.廠商簡稱 AS 廠商, h.付款年月 AS 付款月, "
                                 "d.紙品代號, d.紙品名稱, p.廠牌, d.基重, d.長, d.寬, d.單位 AS 計價, d.令, d.張, d.令數, d.單價, "
                                 "d.合計 AS 稅後金額, CASE WHEN ") +
                            db::LineNegotiated(Utf8("d.")) +
                            Utf8(" THEN 'Y' ELSE '' END AS 議, "
                                 "d.發票號碼, p.說明, o.送貨地址 AS 指送地址, d.單別, h.入庫單號, h.入庫單號 AS \"H入庫單號\" ");
    const QString lines = Utf8(" JOIN 進料入庫明細 d ON d.入庫單號 = h.入庫單號 "
                               "LEFT JOIN 進貨明細 p ON p.進貨單號 = d.進貨單號 AND p.序 = d.進貨序 LEFT JOIN 進貨資料 o ON o.進貨單號 = p.進貨單號");
    QString where = Utf8(" WHERE 1 = 1");
    bool onLines = false;   // a condition on the lines, not only on the documents
    // What the clerk types is text: a % or _ in it is looked for as itself.
    const auto pattern = [](const QString& value) { return Utf8("%") + LikeEscaped(value.trimmed()) + Utf8("%"); };
    // Nothing typed asks nothing: a line without a name or invoice number is listed too.
    const auto contains = [&](std::initializer_list<const char*> columns, const QString& value) {
        if (value.trimmed().isEmpty()) return;
        QStringList any;
        for (const char* column : columns) {
            onLines = onLines || QByteArray(column).startsWith("d.");
            any << Utf8("%1 LIKE ? ESCAPE '!'").arg(Utf8(column));
            q.params.push_back(pattern(value));
        }
        where += Utf8(" AND (%1)").arg(any.join(Utf8(" OR ")));
    };
    static const char* const searched[] = {"h.入庫單號", "d.進貨單號", nullptr, "d.紙品代號", "d.紙品名稱", "d.發票號碼"};
    if (option == 2) {
        contains({"h.廠商代號", "h.廠商簡稱"}, text);
        contains({"d.紙品代號", "d.紙品名稱"}, paper);
    } else if (option == 0 || option == 1) {
        const NumberCondition n = option == 0 ? NumberContains(Utf8("h.入庫單號"), Utf8("進料入庫資料"), Utf8("入庫單號"), text)
                                              : NumberContains(Utf8("d.進貨單號"), Utf8("進料入庫明細"), Utf8("進貨單號"), text);
        onLines = option == 1;
        where += Utf8(" AND ") + n.sql;
        q.params.insert(q.params.end(), n.params.begin(), n.params.end());
    } else if (option >= 0 && option <= 5) {
        contains({searched[option]}, text);
    }
    if (option != 5) {
        where += Utf8(" AND h.入庫日期 BETWEEN ? AND ?");
        q.params.insert(q.params.end(), {from.trimmed(), to.trimmed()});
    }
    if (!filters.vendor.trimmed().isEmpty()) {
        where += Utf8(" AND (h.廠商代號 LIKE ? ESCAPE '!' OR h.廠商簡稱 LIKE ? ESCAPE '!')");
        const QString pattern = Utf8("%") + LikeEscaped(filters.vendor.trimmed()) + Utf8("%");
        q.params.insert(q.params.end(), {pattern, pattern});
    }
    if (!filters.month.trimmed().isEmpty()) {
        // A whole month typed is found through the month's index.
        const NumberCondition m = MonthContains(Utf8("h.付款年月"), Utf8("進料入庫資料"), Utf8("付款年月"), filters.month);
        where += Utf8(" AND ") + m.sql;
        q.params.insert(q.params.end(), m.params.begin(), m.params.end());
    }
    if (filters.unapproved) where += Utf8(" AND (h.審核 = 0 OR h.審核 IS NULL)");
    if (filters.negotiated) where += Utf8(" AND ") + db::LineNegotiated(Utf8("d."));
    if (filters.noInvoice) where += Utf8(" AND (d.發票號碼 = '' OR d.發票號碼 IS NULL)");
    if (filters.unbilled) where += Utf8(" AND (h.付款年月 = '' OR h.付款年月 IS NULL OR d.合計 = 0 OR d.合計 IS NULL)");
    onLines = onLines || filters.negotiated || filters.noInvoice || filters.unbilled;
    const QString documentOrder = filters.order == 0   ? db::nullsAsEmbedded({Utf8("h.付款年月 DESC"), Utf8("h.廠商代號")}) + Utf8(", h.入庫單號 DESC")
                                  : filters.order == 1 ? Utf8("h.入庫單號 DESC")
                                                       : QString();
    const QString order = Utf8(" ORDER BY ") +
                          (documentOrder.isEmpty() ? db::nullsAsEmbedded({Utf8("d.進貨單號 DESC")}) + Utf8(", h.入庫單號 DESC") : documentOrder) +
                          Utf8(", d.序");
    q.sql = columns + Utf8("FROM 進料入庫資料 h") + lines + where + order;
    // Where only the documents' own columns are searched, in an order of theirs: the first 100 lines
    // of the first 100 documents are the list's first rows, read without sorting every line of the
    // dates first.
    if (!onLines && !documentOrder.isEmpty())
        q.firstSql = db::firstLinesOfFirstDocuments(columns, Utf8("SELECT h.入庫單號, h.入庫日期, h.廠商代號, h.廠商簡稱, h.付款年月 FROM 進料入庫資料 h"),
                                                    where, documentOrder, lines, order);
    return q;
}

std::optional<DocumentValues> ProductLineForIntake(db::Connection& c, const QString& vendor, const QString& code,
                                                   PoundLinePrice pound, const ListReadFailed& listReadFailed)
{
    const db::Rows rows = c.query(
        Utf8("SELECT 紙品代號, 紙品名稱, 基重, 長, 寬, 令重, 規格單位, 計價單位, 進貨牌價, 每磅進價 FROM 紙品資料 WHERE 紙品代號 = ?"), {code});
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    pricing::PriceRequest q;
    q.party = vendor.trimmed();
    q.product = r.text(0).trimmed();
    q.pricingUnit = r.text(7).trimmed();
    // A product priced per pound is counted in reams.
    q.lineUnit = q.pricingUnit == Utf8("磅") ? Utf8("令") : q.pricingUnit;
    q.ownUnitPrice = r.number(8);
    q.listReadFailed = listReadFailed;
    pricing::LinePrice p = pricing::PriceLine(c, pricing::PricingPath::IntakeLine, q);
    if (pound == PoundLinePrice::AsListed && q.pricingUnit == Utf8("磅")) {
        std::optional<pricing::PartyPrice> listed;
        try {
            listed = pricing::ReadPartyPrice(c, pricing::Party::Vendor, q.party, q.product, q.pricingUnit);
        } catch (const std::exception&) {
            // PriceLine has told of this list already.
            if (!listReadFailed) throw;
        }
        p.poundPrice = listed ? listed->poundPrice : r.number(9);
        p.unitPrice = listed ? listed->reamPrice : RoundTo(r.number(5) * p.poundPrice, 2);
    }
    return DocumentValues{{Utf8("進貨單號"), QString()}, {Utf8("單別"), Utf8("進貨")}, {Utf8("紙品代號"), q.product},
                          {Utf8("紙品名稱"), r.text(1).trimmed()}, {Utf8("基重"), r.number(2)}, {Utf8("長"), r.number(3)},
                          {Utf8("寬"), r.number(4)}, {Utf8("令重"), r.number(5)}, {Utf8("規格單位"), r.text(6).trimmed()},
                          {Utf8("單位"), q.lineUnit}, {Utf8("計價單位"), q.pricingUnit}, {Utf8("磅價"), p.poundPrice},
                          {Utf8("折扣前單價"), p.listPrice}, {Utf8("折扣"), p.discount}, {Utf8("單價"), p.unitPrice}};
}

namespace {

const db::PeriodOrder kIntakeOrder{Utf8("進料入庫資料"), Utf8("付款年月"), Utf8("廠商代號"), Utf8("入庫日期"), Utf8("入庫單號")};

} // namespace

std::optional<QString> InitialIntakeDocument(db::Connection& c, const std::optional<db::Rows>& read)
{
    return db::OpeningDocument(c, kIntakeOrder, read);
}

db::Command InitialIntakeDocumentRead() { return db::OpeningDocumentRead(kIntakeOrder); }

std::optional<QString> NeighbourIntakeDocument(db::Connection& c, const QString& current, db::KeyStep step)
{
    return db::NeighbourDocument(c, kIntakeOrder, current, step);
}

db::Command IntakeLineRemarksRead(const QString& number)
{
    return {Utf8("SELECT d.序, p.說明 FROM 進料入庫明細 d LEFT JOIN 進貨明細 p ON p.進貨單號 = d.進貨單號 AND p.序 = d.進貨序 "
                 "WHERE d.入庫單號 = ?"),
            {number.trimmed()}};
}

std::map<int, QString> IntakeLineRemarksOf(const db::Rows& rows)
{
    std::map<int, QString> out;
    for (const db::Row& r : rows) out[int(std::lround(r.number(0)))] = r.text(1).trimmed();
    return out;
}

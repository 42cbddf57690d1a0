#include "sales/SalesWindowData.h"
#include <optional>
#include "common/core/RocDate.h"
#include "common/core/NumberSearch.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include "db/LineMarks.h"
#include "purchasing/PurchaseDocument.h"
#include "sales/SalesDocument.h"

namespace {

const char* const kCustomerColumns =
    "c.客戶代號, c.客戶簡稱, c.等級, c.電話1, c.發票稅率, c.結帳日, c.業務員代號, c.業務員名稱, c.月數, c.經驗傳承, c.通訊地址";

SalesCustomer salesCustomerOf(const db::Row& r)
{
    SalesCustomer s;
    s.code = r.text(0).trimmed();
    s.name = r.text(1).trimmed();
    s.grade = r.text(2).trimmed();
    s.phone = r.text(3).trimmed();
    s.taxRate = db::jetVal(r[4]);
    s.closingDay = r.text(5).trimmed();
    s.salesman = r.text(6).trimmed();
    s.salesmanName = r.text(7).trimmed();
    s.months = int(db::jetVal(r.text(8)));
    s.memo = r.text(9).trimmed();
    s.address = r.text(10).trimmed();
    return s;
}

db::Command customerRead(const QString& code)
{
    return {Utf8("SELECT %1 FROM 客戶資料 c WHERE c.客戶代號 = ?").arg(Utf8(kCustomerColumns)), {code.trimmed()}};
}

// The product's `columns` with its 目前庫存 in the warehouse and the customer's 寄庫數 (null when the
// customer holds none of it).
db::Command productStockRead(const char* columns, const SalesStockKey& k)
{
    return {Utf8("SELECT %1, COALESCE((SELECT w.庫存數量 FROM 紙品倉別 w WHERE w.紙品代號 = p.紙品代號 AND w.倉別 = ?), 0) AS 目前庫存, "
               "(SELECT SUM(k.令數) FROM 寄庫客戶庫存明細 k WHERE k.紙品代號 = p.紙品代號 AND k.客戶代號 = ?) AS 寄庫數 "
               "FROM 紙品資料 p WHERE p.紙品代號 = ?")
                .arg(Utf8(columns)),
            {k.warehouse.trimmed(), k.customer.trimmed(), k.product.trimmed()}};
}

db::Command productHintRead(const SalesStockKey& k) { return productStockRead("p.批號, p.每束張數", k); }

std::optional<SalesProductHint> productHintOf(const db::Rows& rows)
{
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return SalesProductHint{r.text(Utf8("目前庫存")).trimmed(), r.text(Utf8("批號")).trimmed(), r.text(Utf8("寄庫數")).trimmed(),
                            db::jetVal(r.value(Utf8("每束張數")))};
}

} // namespace

std::optional<SalesCustomer> FindSalesCustomer(db::Connection& c, const QString& key, bool consignedOnly)
{
    // An empty key is sought too: it finds the one buyer whose code, name or index code is empty.
    const QString k = key.trimmed();
    const QString join = consignedOnly ? Utf8(" JOIN 客戶寄庫 k ON k.客戶代號 = c.客戶代號") : QString();
    const db::Rows rows = c.query(Utf8("SELECT %1 FROM 客戶資料 c%2 WHERE (c.客戶代號 = ? OR c.客戶簡稱 = ? OR c.索引簡碼 = ?) "
                                     "AND (COALESCE(c.客戶, 0) = 1 OR (COALESCE(c.客戶, 0) = 0 AND COALESCE(c.廠商, 0) = 0)) "
                                     "AND COALESCE(c.等級, '') <> '不可出貨' LIMIT 2")
                                      .arg(Utf8(kCustomerColumns), join),
                                  {k, k, k});
    if (rows.size() != 1) return std::nullopt;
    return salesCustomerOf(rows.front());
}

std::optional<SalesCustomer> ReadSalesCustomer(db::Connection& c, const QString& code)
{
    const db::Command read = customerRead(code);
    const db::Rows rows = c.query(read.sql, read.params);
    if (rows.empty()) return std::nullopt;
    return salesCustomerOf(rows.front());
}

std::optional<std::pair<QString, QString>> FindSalesStaff(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    const db::Rows rows = c.query(Utf8("SELECT 人員代號, 姓名 FROM 人員資料 WHERE 人員代號 = ? OR 姓名 = ? ORDER BY 人員代號 LIMIT 1"), {k, k});
    if (rows.empty()) return std::nullopt;
    return std::pair{rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

std::optional<SalesShipTo> FindSalesShipTo(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    const db::Rows rows = c.query(Utf8("SELECT 客戶代號, 客戶簡稱, 電話1, 送貨地址1 FROM 客戶資料 WHERE (客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ?) "
                                     "AND (COALESCE(廠商, 0) = 1 OR (COALESCE(客戶, 0) = 0 AND COALESCE(廠商, 0) = 0)) LIMIT 2"),
                                  {k, k, k});
    if (rows.size() != 1) return std::nullopt;
    const db::Row& r = rows.front();
    return SalesShipTo{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed()};
}

QString SalesBillingMonth(const QString& closingDay, int months, const QString& saleDate)
{
    return BillingMonthAfterMonthCount(BillingMonthForClosingDay(closingDay, saleDate.trimmed()), months);
}

std::optional<SalesProductHint> ReadSalesProductHint(db::Connection& c, const SalesStockKey& key)
{
    const db::Command read = productHintRead(key);
    return productHintOf(c.query(read.sql, read.params));
}

namespace {

// The facts that depend on the number alone: the priced lines, each line's pricing unit, the purchase.
std::vector<db::Command> numberFactsReads(const QString& number)
{
    return {{Utf8("SELECT 銷貨序, COALESCE(已收金額, 0) FROM 銷貨出庫明細 WHERE 銷貨單號 = ?"), {number}},
            {Utf8("SELECT d.序, p.計價單位 FROM 銷貨明細 d LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE d.銷貨單號 = ?"), {number}},
            {Utf8("SELECT 進貨單號 FROM 進貨資料 WHERE 銷貨單號 = ? ORDER BY 進貨單號 LIMIT 1"), {number}}};
}

SalesDocumentFacts numberFactsOf(const std::vector<db::Rows>& got)
{
    SalesDocumentFacts f;
    for (const db::Row& r : got[0]) {
        f.priced = true;
        f.received += r.number(1);
        if (r.number(1) != 0) f.paidLines.insert(int(r.number(0)));
    }
    // As the billed lines' figures add up: receipts that cancel out are none.
    f.received = SumWithoutNoise(f.received);
    for (const db::Row& r : got[1]) f.pricingUnits[int(r.number(0))] = r.text(1).trimmed();
    if (!got[2].empty()) f.purchase = got[2].front().text(0).trimmed();
    return f;
}

} // namespace

SalesDocumentFacts ReadSalesDocumentFacts(db::Connection& c, const QString& number, const QString& customer,
                                          const std::optional<SalesStockKey>& line)
{
    std::vector<db::Command> reads = numberFactsReads(number);
    reads.push_back(customerRead(customer));
    if (line) reads.push_back(productHintRead(*line));
    const std::vector<db::Rows> got = c.queryAll(reads);
    SalesDocumentFacts f = numberFactsOf(got);
    if (!got[3].empty()) f.customer = salesCustomerOf(got[3].front());
    if (line) f.line = productHintOf(got[4]);
    return f;
}

std::vector<db::Command> SalesDocumentFactsReads(const QString& number)
{
    std::vector<db::Command> reads = numberFactsReads(number);
    // The customer and the first line's product hint through the stored header, each with the key
    // it was read under.
    reads.push_back({Utf8("SELECT %1 FROM 銷貨資料 h JOIN 客戶資料 c ON c.客戶代號 = TRIM(h.客戶代號) WHERE h.銷貨單號 = ?").arg(Utf8(kCustomerColumns)),
                     {number}});
    reads.push_back({Utf8("SELECT TRIM(d.紙品代號) AS 鍵紙品, TRIM(h.倉別) AS 鍵倉別, TRIM(h.客戶代號) AS 鍵客戶, p.紙品代號, p.批號, p.每束張數, "
                          "COALESCE((SELECT w.庫存數量 FROM 紙品倉別 w WHERE w.紙品代號 = p.紙品代號 AND w.倉別 = TRIM(h.倉別)), 0) AS 目前庫存, "
                          "(SELECT SUM(k.令數) FROM 寄庫客戶庫存明細 k WHERE k.紙品代號 = p.紙品代號 AND k.客戶代號 = TRIM(h.客戶代號)) AS 寄庫數 "
                          "FROM 銷貨資料 h JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 LEFT JOIN 紙品資料 p ON p.紙品代號 = TRIM(d.紙品代號) "
                          "WHERE h.銷貨單號 = ? ORDER BY d.序 LIMIT 1"),
                     {number}});
    return reads;
}

SalesDocumentFacts SalesDocumentFactsOf(const std::vector<db::Rows>& read, const std::optional<SalesStockKey>& line, bool* lineRead)
{
    SalesDocumentFacts f = numberFactsOf(read);
    if (!read[3].empty()) f.customer = salesCustomerOf(read[3].front());
    bool known = false;
    if (line && !read[4].empty()) {
        const db::Row& r = read[4].front();
        known = r.text(0) == line->product.trimmed() && r.text(1) == line->warehouse.trimmed() && r.text(2) == line->customer.trimmed();
        if (known && !r.isNull(3)) f.line = productHintOf(read[4]);
    }
    if (lineRead) *lineRead = known;
    return f;
}

std::optional<db::Row> ReadSalesProduct(db::Connection& c, const QString& code, const QString& warehouse,
                                        const QString& customer)
{
    const db::Command read = productStockRead("p.*", {code, warehouse, customer});
    const db::Rows rows = c.query(read.sql, read.params);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

db::Rows ReadConsignedProducts(db::Connection& c, const QString& customer)
{
    return c.query(Utf8("SELECT * FROM 寄庫紙品資料 WHERE 客戶代號 = ? ORDER BY 紙品代號"), {customer.trimmed()});
}

db::Command SalesNewestRead() { return {Utf8("SELECT 銷貨單號 FROM 銷貨資料 WHERE 銷貨日期 IS NOT NULL ORDER BY 銷貨日期 DESC, 銷貨單號 DESC LIMIT 1"), {}}; }

std::optional<QString> SalesNeighbour(db::Connection& c, const QString& current, db::KeyStep step)
{
    const auto first = [&](const QString& sql, const db::Params& p) -> std::optional<QString> {
        const db::Rows r = c.query(sql, p);
        if (r.empty()) return std::nullopt;
        return r.front().text(0).trimmed();
    };
    const QString head = Utf8("SELECT 銷貨單號 FROM 銷貨資料 WHERE 銷貨日期 IS NOT NULL");
    const QString up = Utf8(" ORDER BY 銷貨日期, 銷貨單號 LIMIT 1"), down = Utf8(" ORDER BY 銷貨日期 DESC, 銷貨單號 DESC LIMIT 1");
    // The undated headers, before the dated ones, by number.
    const QString undated = Utf8("SELECT 銷貨單號 FROM 銷貨資料 WHERE 銷貨日期 IS NULL");
    const QString numberUp = Utf8(" ORDER BY 銷貨單號 LIMIT 1"), numberDown = Utf8(" ORDER BY 銷貨單號 DESC LIMIT 1");
    const auto firstOfAll = [&] {
        if (auto u = first(undated + numberUp, {})) return u;
        return first(head + up, {});
    };
    const auto lastOfAll = [&] {
        const db::Command newest = SalesNewestRead();
        if (auto d = first(newest.sql, newest.params)) return d;
        return first(undated + numberDown, {});
    };
    if (step == db::KeyStep::First) return firstOfAll();
    if (step == db::KeyStep::Last) return lastOfAll();
    const db::Rows at = c.query(Utf8("SELECT 銷貨日期, 銷貨單號 FROM 銷貨資料 WHERE 銷貨單號 = ?"), {current});
    if (at.empty()) return step == db::KeyStep::Previous ? lastOfAll() : std::nullopt;
    const QVariant date = at.front()[0], number = at.front()[1];
    if (at.front().isNull(0)) {
        if (step == db::KeyStep::Previous) return first(undated + Utf8(" AND 銷貨單號 < ?") + numberDown, {number});
        if (auto u = first(undated + Utf8(" AND 銷貨單號 > ?") + numberUp, {number})) return u;
        return first(head + up, {});
    }
    if (step == db::KeyStep::Next) {
        if (auto same = first(head + Utf8(" AND 銷貨日期 = ? AND 銷貨單號 > ? ORDER BY 銷貨單號 LIMIT 1"), {date, number})) return same;
        return first(head + Utf8(" AND 銷貨日期 > ?") + up, {date});
    }
    if (auto same = first(head + Utf8(" AND 銷貨日期 = ? AND 銷貨單號 < ? ORDER BY 銷貨單號 DESC LIMIT 1"), {date, number})) return same;
    if (auto earlier = first(head + Utf8(" AND 銷貨日期 < ?") + down, {date})) return earlier;
    return first(undated + numberDown, {});
}

QString ProposeSalesNumber(db::Connection& c, const QString& date)
{
    return NextSerialNumber(c, Utf8("銷貨資料"), Utf8("銷貨單號"), SalesDocument().numberSeries(), date.trimmed());
}

QString CopySalesDocument(db::Connection& c, const DocumentModel& shown, const QString& number, const QString& date,
                          const QString& numberDate)
{
    DocumentModel copy;
    if (!numberDate.trimmed().isEmpty()) copy.choices[kNumberDateChoice] = numberDate.trimmed();
    copy.header = shown.header;
    copy.header[Utf8("銷貨單號")] = number.trimmed();
    copy.header[Utf8("銷貨日期")] = date.trimmed();
    copy.header[Utf8("回簽")] = Utf8("0");
    copy.header[Utf8("不批價")] = 0;
    for (const DocumentLine& l : shown.lines()) {
        DocumentValues values = l.values;
        values.remove(Utf8("序"));
        values.remove(Utf8("銷貨單號"));
        // The consignment made for a line of the shown document stays that line's.
        DocumentLine& line = copy.addLine(values);
        line.choices = l.choices;
        line.choices.remove(kConsignInChoice);
        line.choices.remove(kConsignOutChoice);
        // A split's warehouses are kept; its rows leave them on the copy's date.
        if (line.choices.contains(kSplitChoice)) {
            QVariantList parts = line.choices.value(kSplitChoice).toList();
            for (QVariant& part : parts) {
                QVariantMap m = part.toMap();
                m[Utf8("日期")] = date.trimmed();
                m.remove(Utf8("時間"));
                part = m;
            }
            line.choices[kSplitChoice] = parts;
        }
    }
    db::Transaction tx(c);
    // A copy is billed by its date and the customer's closing day; the month count is not added.
    if (const std::optional<SalesCustomer> cust = ReadSalesCustomer(c, shown.text(Utf8("客戶代號"))))
        copy.header[Utf8("請款年月")] = BillingMonthForClosingDay(cust->closingDay, date.trimmed());
    const QString saved = SaveDocument(c, SalesDocument(), copy);
    tx.commit();
    return saved;
}

QString ConvertSaleIntoPurchase(db::Connection& c, const QString& salesNumber)
{
    db::Transaction tx(c);
    // Of several purchases of the sale (converted data, a number typed on a purchase) the first is named.
    const db::Rows made = c.query(Utf8("SELECT 進貨單號 FROM 進貨資料 WHERE 銷貨單號 = ? ORDER BY 進貨單號 LIMIT 1"), {salesNumber});
    if (!made.empty())
        throw RuleViolation(Utf8("此銷貨單已轉採購, 採購單號「%1」!").arg(made.front().text(0).trimmed()), Utf8("提示"),
                            RuleViolation::Icon::Exclamation);
    const std::optional<DocumentModel> sale = LoadDocument(c, SalesDocument(), salesNumber);
    if (!sale) throw RuleViolation(Utf8("銷貨單號「%1」的資料已不存在(可能已被其他工作站刪除)!").arg(salesNumber));
    const db::Rows vendor = c.query(Utf8("SELECT 廠商代號 FROM 廠商資料 WHERE 廠商簡稱 = '.' ORDER BY 廠商代號 LIMIT 1"));
    if (vendor.empty())
        throw RuleViolation(Utf8("請先到「廠商管理系統」新增一筆廠商簡稱為「.」資料！"), Utf8("提示"), RuleViolation::Icon::Exclamation);
    const QString date = sale->text(Utf8("銷貨日期"));
    DocumentModel p;
    // Saved without its payment month, which is set after the save: the placeholder vendor's
    // purchase is not priced into an intake document (nor given a voucher) until it is saved again.
    p.header = {{Utf8("進貨日期"), date},
                {Utf8("單別"), Utf8("進貨")},
                {Utf8("廠商代號"), vendor.front().text(0).trimmed()},
                {Utf8("廠商簡稱"), Utf8(".")},
                {Utf8("鍵機人員代號"), sale->text(Utf8("鍵機人員代號"))},
                {Utf8("鍵機人員"), sale->text(Utf8("鍵機人員"))},
                {Utf8("倉別"), sale->text(Utf8("倉別"))},
                {Utf8("總公斤"), sale->amount(Utf8("總噸數"))}};
    for (int i = 1; i <= 5; ++i) p.header[Utf8("備註%1").arg(i)] = sale->text(Utf8("備註%1").arg(i));
    for (const DocumentLine& l : sale->lines()) {
        const QString code = l.text(Utf8("紙品代號"));
        const db::Rows product = c.query(Utf8("SELECT 性質, 規格單位 FROM 紙品資料 WHERE 紙品代號 = ?"), {code});
        DocumentValues v{{Utf8("紙品代號"), code},
                         {Utf8("性質"), product.empty() ? QString() : product.front().text(0).trimmed()},
                         {Utf8("單位"), product.empty() ? QString() : product.front().text(1).trimmed()},
                         {Utf8("計價單位"), l.text(Utf8("單位"))},
                         {Utf8("公斤"), l.amount(Utf8("噸數"))},
                         {Utf8("批價"), Utf8("N")},
                         {Utf8("已入數量"), 0},
                         {Utf8("入清"), Utf8("N")}};
        for (const char* text : {"紙品名稱", "廠牌", "說明", "紙品代號1", "紙品名稱1", "廠牌1", "單位1", "說明1", "議價說明"})
            v[Utf8(text)] = l.text(Utf8(text));
        for (const char* number : {"基重", "長", "寬", "令", "張", "令數", "單價", "小計", "重量", "基重1", "長1", "寬1", "令重1",
                                   "令1", "張1", "令數1"})
            v[Utf8(number)] = l.amount(Utf8(number));
        v[Utf8("議價")] = l.values.value(Utf8("議價"));   // blank stays blank
        p.addLine(v);
    }
    const QString number = SaveDocument(c, PurchaseDocument(), p);
    c.exec(Utf8("UPDATE 進貨資料 SET 銷貨單號 = ?, 付款年月 = ? WHERE 進貨單號 = ?"), {salesNumber, date.left(5), number});
    tx.commit();
    return number;
}

SalesQuery SalesQueryStatement(const SalesQueryCriteria& k, db::Engine engine)
{
    SalesQuery q;
    QString where = Utf8(" WHERE 1 = 1");
    bool onLines = false;   // a condition on the lines, not only on the documents
    const auto containing = [&](const QString& condition, const QString& text) {
        if (text.trimmed().isEmpty()) return;
        where += condition;
        // What the user types is text: a % or _ in it is looked for as itself.
        q.params.push_back(Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%"));
    };
    const auto contains = [&](const char* column, const QString& text) {
        if (QByteArray(column).startsWith("d.") && !text.trimmed().isEmpty()) onLines = true;
        containing(Utf8(" AND %1 LIKE ? ESCAPE '!'").arg(Utf8(column)), text);
    };
    const auto containsEither = [&](const char* first, const char* second, const QString& text) {
        if (text.trimmed().isEmpty()) return;
        if (QByteArray(first).startsWith("d.")) onLines = true;
        where += Utf8(" AND (%1 LIKE ? ESCAPE '!' OR %2 LIKE ? ESCAPE '!')").arg(Utf8(first), Utf8(second));
        const QString pattern = Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%");
        q.params.push_back(pattern);
        q.params.push_back(pattern);
    };
    // A product condition left empty still asks for a line: a document without lines is not found.
    const auto anyLine = [&](const QString& text) {
        if (text.trimmed().isEmpty()) where += Utf8(" AND EXISTS (SELECT 1 FROM 銷貨明細 x WHERE x.銷貨單號 = h.銷貨單號)");
    };
    // A number search found in the number's index gives the documents as rows of their own too,
    // with the columns the other conditions read.
    bool numberRows = false;
    QStringList rowColumns{Utf8("客戶代號")};
    switch (k.option) {
    case 1:
        containsEither("h.客戶代號", "c.客戶簡稱", k.text);
        containsEither("d.紙品代號", "d.紙品名稱", k.second);
        anyLine(k.second);
        break;
    case 2:
        contains("d.紙品代號", k.text);
        anyLine(k.text);
        break;
    case 3:
        contains("d.紙品名稱", k.text);
        anyLine(k.text);
        break;
    case 4: contains("h.發票號碼", k.text); break;
    case 5:
        containsEither("h.客戶代號", "c.客戶簡稱", k.text);
        contains("h.請款年月", k.second);
        break;
    default:
        // Numbers searched through: in their index alone, then their sales read by number.
        if (!k.text.trimmed().isEmpty()) {
            NumberCondition n = NumberContains(Utf8("h.銷貨單號"), Utf8("銷貨資料"), Utf8("銷貨單號"), k.text);
            if (n.scan) n = NumberContains(Utf8("銷貨單號"), Utf8("銷貨資料"), Utf8("銷貨單號"), k.text);
            else numberRows = true;
            where += n.scan ? Utf8(" AND h.銷貨單號 IN (SELECT 銷貨單號 FROM 銷貨資料 WHERE %1)").arg(n.sql) : Utf8(" AND ") + n.sql;
            q.params.insert(q.params.end(), n.params.begin(), n.params.end());
        }
        break;
    }
    // The conditions after the number's, on the documents' own columns.
    const qsizetype others = where.size();
    if (k.option <= 3) {
        if (k.typedRange || !k.from.trimmed().isEmpty()) {
            where += Utf8(" AND h.銷貨日期 >= ?");
            q.params.push_back(k.from.trimmed());
        }
        if (k.typedRange || !k.to.trimmed().isEmpty()) {
            where += Utf8(" AND h.銷貨日期 <= ?");
            q.params.push_back(k.to.trimmed());
        }
        if (k.typedRange || !k.from.trimmed().isEmpty() || !k.to.trimmed().isEmpty()) rowColumns << Utf8("銷貨日期");
    }
    if (k.kind == 0) where += Utf8(" AND h.單別 = '銷貨'");
    else if (k.kind == 1) where += Utf8(" AND h.單別 = '銷退'");
    else if (k.kind == 2) where += Utf8(" AND h.單別 = '寄存'");   // the older kind; 寄入 and 寄出 list under 全部
    if (k.kind >= 0 && k.kind <= 2) rowColumns << Utf8("單別");
    if (k.negotiated) where += Utf8(" AND ") + db::LineNegotiated(Utf8("d."));
    if (k.cut) where += Utf8(" AND ") + db::LineSurcharged(Utf8("d."));
    onLines = onLines || k.negotiated || k.cut;
    if (k.unsigned_) {
        where += Utf8(" AND COALESCE(h.回簽, '0') <> '1'");
        rowColumns << Utf8("回簽");
    }
    // The list's columns; a line comes once for each purchase made from its sale, with that
    // purchase's own vendor.
    const QString listColumns = Utf8("SELECT h.銷貨單號, h.銷貨日期 AS 日期, c.客戶簡稱 AS 客戶, d.紙品代號, d.紙品名稱, d.廠牌, d.基重, d.長, "
                                     "d.寬, d.單位 AS 計價, d.令, d.張, h.發票號碼, d.說明, h.廠商簡稱 AS 送貨地址, "
                                     "CASE WHEN %1 THEN 'Y' ELSE '' END AS 議, CASE WHEN %2 THEN 'Y' ELSE '' END AS 裁, "
                                     "h.單別, p.進貨單號 AS 採購單號, p.廠商簡稱 AS 廠商, h.銷貨單號 AS \"H銷貨單號\" ")
                                    .arg(db::LineNegotiated(Utf8("d.")), db::LineSurcharged(Utf8("d.")));
    // The newest documents first, each with its lines in order; by customer, each customer's so.
    const QString order = k.byCustomer ? Utf8(" ORDER BY h.客戶代號, h.銷貨單號 DESC, d.序, p.進貨單號")
                                       : Utf8(" ORDER BY h.銷貨單號 DESC, d.序, p.進貨單號");
    // A sale whose customer is no longer on file cannot be shown: it is not listed either.
    const QString lines = Utf8(" LEFT JOIN 銷貨明細 d ON d.銷貨單號 = h.銷貨單號 JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 "
                               "LEFT JOIN 進貨資料 p ON p.銷貨單號 = h.銷貨單號");
    q.sql = listColumns + Utf8("FROM 銷貨資料 h") + lines + where + order;
    if (onLines) return q;
    // A subquery both engines keep apart from the statement around it, rather than merge into it.
    const QString apart = engine == db::Engine::SQLite ? Utf8(" LIMIT -1") : Utf8(" OFFSET 0");
    // The first documents (`chosen`: the rest of the statement reading them, `h`), then their lines.
    const auto firstPage = [&](const QString& chosen) {
        return listColumns + Utf8("FROM (SELECT h.銷貨單號, h.銷貨日期, h.客戶代號, h.發票號碼, h.廠商簡稱, h.單別 FROM %1%2) h").arg(chosen, apart) +
               lines + order;
    };
    // Each document gives a row at least: its first 100 give the first screenful.
    const QString firstOrder = k.byCustomer ? Utf8(" ORDER BY h.客戶代號, h.銷貨單號 DESC") : Utf8(" ORDER BY h.銷貨單號 DESC");
    if (!numberRows) {
        q.firstSql = firstPage(Utf8("(SELECT h.銷貨單號 AS 單號 FROM 銷貨資料 h JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號") + where +
                               firstOrder + Utf8(" LIMIT 100) f JOIN 銷貨資料 h ON h.銷貨單號 = f.單號"));
        return q;
    }
    // The first 100 from the number's index with their customers, each looked up once: the
    // numbers found are read as rows, not looked up one by one to be sorted. The server takes
    // them as one value, so that its plan for the documents does not hang on its estimate of them.
    const NumberCondition rows = NumberRows(Utf8("銷貨資料"), Utf8("銷貨單號"), rowColumns, k.text);
    // Kept apart: both engines would push the conditions on the documents' columns into each part
    // of the numbers' statement and read the parts by the date index across every year (SQLite the
    // longer numbers, the server each range of a month's search within its dates, 100 ms).
    const QString first = Utf8("SELECT h.銷貨單號 FROM (%1%2) h JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 WHERE 1 = 1%3%4 LIMIT 100")
                              .arg(rows.sql, apart, where.mid(others), firstOrder);
    q.firstSql = firstPage(
        (engine == db::Engine::Postgres ? Utf8("銷貨資料 h WHERE h.銷貨單號 = ANY (ARRAY(%1))") : Utf8("銷貨資料 h WHERE h.銷貨單號 IN (%1)")).arg(first));
    return q;
}

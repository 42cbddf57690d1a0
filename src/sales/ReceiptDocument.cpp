#include "sales/ReceiptDocument.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/OpenBillings.h"
#include "db/OpenLines.h"
#include "db/Table.h"
#include "common/core/Text.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <optional>
#include <tuple>

namespace {

void refuseReceipt(const QString& text, const QString& title = Utf8("錯誤"), RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, title, icon);
}

// A line refused (by its number): the cursor goes to its cell of `column`.
[[noreturn]] void refuseLine(const QString& text, int line, const QString& column)
{
    throw LineRuleViolation(text, line, column, Utf8("警告"), RuleViolation::Icon::Exclamation);
}

QString checkedReceiptDate(const DocumentModel& doc)
{
    const QString date = doc.text(Utf8("日期"));
    if (date.isEmpty())
        throw FieldRuleViolation(Utf8("「客戶」、「日期」欄位不可為空白!"), Utf8("客戶代號"), Utf8("錯誤"), RuleViolation::Icon::Stop);
    if (CheckRocDate(date) == 9) throw FieldRuleViolation(Utf8("「日期」日期輸入錯誤!"), Utf8("日期"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    return date;
}

db::Command lockedRead(const QString& number)
{
    return {Utf8("SELECT 代收單號, 已兌現 FROM 收款銷帳資料 WHERE 銷帳單號 = ?"), {number}};
}

// A cheque on a collection document or cashed belongs to those documents now (`rows`: lockedRead's).
void refuseLocked(const db::Rows& rows)
{
    if (rows.empty()) return;
    if (!rows.front().text(0).trimmed().isEmpty())
        refuseReceipt(Utf8("此筆資料已代收，故無法「修改」或「刪除」!"), Utf8("警告"));
    if (rows.front().text(1).trimmed() == Utf8("Y")) refuseReceipt(Utf8("此筆資料已兌現, 故無法「修改」或「刪除」!"), Utf8("警告"));
}

// What the receipt's stored lines wrote off, by priced line (moveReceived's rows).
db::Command bookedRead(const QString& number)
{
    return {Utf8("SELECT 單號, 出庫單號, 銷貨序, SUM(COALESCE(原本次沖帳, 0) + COALESCE(原折讓金額, 0) + "
               "COALESCE(原折讓稅額, 0)) FROM 收款銷帳明細 WHERE 銷帳單號 = ? GROUP BY 單號, 出庫單號, 銷貨序"),
            {number}};
}

// Adds (sign 1) or takes back (-1) on their priced lines what `booked` (bookedRead's rows) holds;
// sent with the next statement.
void moveReceived(db::Connection& c, const db::Rows& booked, int sign)
{
    // Priced line by priced line through its index (a pass over every priced line takes seconds).
    std::vector<db::Params> amounts;
    for (const db::Row& r : booked) amounts.push_back({sign * r.number(3), r[0], r[1], r[2]});
    db::execLater(c, db::updateRows(Utf8("銷貨出庫明細"), {Utf8("已收金額")}, {Utf8("銷貨單號"), Utf8("出庫單號"), Utf8("銷貨序")}, amounts,
                             db::Setting::Added));
}

double bookedOf(const DocumentLine& l) { return l.amount(Utf8("本次沖帳")) + l.amount(Utf8("折讓金額")) + l.amount(Utf8("折讓稅額")); }

// The priced lines of the billing documents the lines name (refuseOverWriteOff's rows).
std::vector<db::Command> pricedLinesRead(const DocumentModel& doc)
{
    QStringList billings;
    for (const DocumentLine& l : doc.lines())
        if (!billings.contains(l.text(Utf8("出庫單號")))) billings << l.text(Utf8("出庫單號"));
    return db::commandsIn(Utf8("SELECT d.銷貨單號, d.出庫單號, d.銷貨序, ") + db::SalesLineDue(Utf8("d.")) +
                                 Utf8(", jet_val(d.已收金額), h.客戶代號 FROM 銷貨出庫明細 d JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
                                      "WHERE d.出庫單號 IN (%1)"),
                          billings);
}

// Every line names a priced line of the receipt's customer, and what the receipts book on it stays
// between 0 and what it bills (negative for a return). Runs after the stored receipt was taken
// back, so 已收金額 holds the other receipts' amounts as committed; `rows`: what pricedLinesRead's
// statements gave.
void refuseOverWriteOff(const DocumentModel& doc, const std::vector<db::Rows>& rows)
{
    struct Booked {
        QString sale, billing;
        int line = 0;
        double amount = 0;
        int first = 0;   // the first line booking it: the cursor goes there
    };
    std::vector<Booked> priced;
    for (const DocumentLine& l : doc.lines()) {
        const QString sale = l.text(Utf8("單號")), billing = l.text(Utf8("出庫單號"));
        const int line = int(l.amount(Utf8("銷貨序")));
        auto same = std::find_if(priced.begin(), priced.end(),
                                 [&](const Booked& b) { return b.sale == sale && b.billing == billing && b.line == line; });
        if (same == priced.end()) priced.push_back({sale, billing, line, bookedOf(l), l.number});
        else same->amount += bookedOf(l);
    }
    // Each line's own priced line picked out of those read.
    struct Due {
        double due = 0, received = 0;
        int rows = 0;
    };
    std::map<std::tuple<QString, QString, int>, Due> dues;
    std::set<QString> othersBillings;
    for (const db::Rows& part : rows)
        for (const db::Row& r : part) {
            if (r.isNull(0) || r.isNull(2)) continue;
            if (r.text(5).trimmed() != doc.text(Utf8("客戶代號"))) {
                othersBillings.insert(r.text(1).trimmed());
                continue;
            }
            Due& d = dues[{r.text(0), r.text(1), int(r.number(2))}];
            if (++d.rows == 1) d = {r.number(3), r.number(4), 1};
        }
    for (const Booked& b : priced) {
        const QString which = Utf8("銷貨單號 %1 第 %2 筆").arg(b.sale).arg(b.line);
        const auto it = dues.find({b.sale, b.billing, b.line});
        if (it == dues.end() && othersBillings.count(b.billing))
            refuseLine(which + Utf8("找不到此客戶的批價資料, 無法儲存!"), b.first, Utf8("出庫單號"));
        if (it == dues.end() || it->second.rows != 1) refuseLine(which + Utf8("的批價資料已不存在, 無法儲存!"), b.first, Utf8("出庫單號"));
        const double due = it->second.due, received = it->second.received + b.amount;
        if (received < std::min(0.0, due) - 0.005 || received > std::max(0.0, due) + 0.005)
            refuseLine(which + Utf8("沖帳金額超過未收金額 %1, 無法儲存!").arg(NumberToText(due - it->second.received)), b.first,
                       Utf8("本次沖帳"));
    }
}

// The reads rememberBank judges: whether the customer has the cheque's bank and account on file,
// and its highest 序. None without a bank or an account.
std::vector<db::Command> bankReads(const DocumentModel& doc)
{
    const QString bank = doc.text(Utf8("票據銀行")), account = doc.text(Utf8("發票人帳號")), customer = doc.text(Utf8("客戶代號"));
    if (bank.isEmpty() && account.isEmpty()) return {};
    return {{Utf8("SELECT 1 FROM 客戶銀行明細 WHERE 客戶代號 = ? AND COALESCE(銀行, '') = ? AND COALESCE(帳號, '') = ?"), {customer, bank, account}},
            {Utf8("SELECT COALESCE(MAX(序), 0) FROM 客戶銀行明細 WHERE 客戶代號 = ?"), {customer}}};
}

// `rows`: what bankReads's statements gave.
void rememberBank(db::Connection& c, const DocumentModel& doc, const std::vector<db::Rows>& rows)
{
    if (rows.empty() || !rows[0].empty()) return;
    const int next = int(db::jetVal(rows[1].empty() ? QVariant() : rows[1].front()[0])) + 1;
    db::execLater(c, {{Utf8("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行, 帳號, 往來狀況) VALUES (?, ?, ?, ?, '')"),
                       {doc.text(Utf8("客戶代號")), next, doc.text(Utf8("票據銀行")), doc.text(Utf8("發票人帳號"))}}});
}

// The receipt's header as its voucher books it, with its lines' allowances and the customer's short name.
db::Command receiptVoucherRead(const QString& number)
{
    return {Utf8("SELECT COALESCE(現金, 0), COALESCE(支票金額, 0), 支票會計科目, 支票科目名稱, 現金會計科目, 現金科目名稱, "
               "折讓會計科目, 折讓科目名稱, 貸方會計科目, 貸方科目名稱, 日期, "
               "(SELECT COALESCE(SUM(COALESCE(折讓金額, 0)), 0) FROM 收款銷帳明細 WHERE 銷帳單號 = ?), "
               "(SELECT COALESCE(SUM(COALESCE(折讓稅額, 0)), 0) FROM 收款銷帳明細 WHERE 銷帳單號 = ?), "
               "(SELECT k.客戶簡稱 FROM 客戶資料 k WHERE k.客戶代號 = 收款銷帳資料.客戶代號) "
               "FROM 收款銷帳資料 WHERE 銷帳單號 = ?"),
            {number, number, number}};
}

// The voucher's own reads, made with receiptVoucherRead: the accounts and the date as the save wrote them.
VoucherReadsAhead receiptVoucherAhead(db::Connection& c, const DocumentModel& doc, const QString& number)
{
    QStringList accounts{Utf8("2301")};
    for (const char* column : {"支票會計科目", "現金會計科目", "折讓會計科目", "貸方會計科目"}) accounts << doc.text(Utf8(column)).trimmed();
    const QString date = doc.text(Utf8("日期")).trimmed();
    return VoucherReadsAhead(c, {AutomaticVoucher{kVoucherTagReceipt, number, doc.storedNumber(), {}, {}}}, accounts,
                             date.isEmpty() ? TodayRocDate() : date);
}

// `h`: receiptVoucherRead's row; `ahead`: receiptVoucherAhead's, read.
void writeReceiptVoucher(db::Connection& c, const DocumentModel& doc, const QString& number, const db::Row& h, const VoucherReadsAhead& ahead)
{
    const QString reference = kVoucherTagReceipt + number;
    const QString text = h.text(13).trimmed() + Utf8(",") + number;
    std::vector<TransferSide> debits;
    auto debit = [&](double amount, const QString& account, const QString& name) {
        if (amount != 0) debits.push_back({account.trimmed(), name.trimmed(), amount, reference, text});
    };
    debit(h.number(0), h.text(4), h.text(5));
    debit(h.number(1), h.text(2), h.text(3));
    debit(h.number(11), h.text(6), h.text(7));
    debit(h.number(12), Utf8("2301"), Utf8("銷項稅額"));
    double credit = 0;
    for (const TransferSide& d : debits) credit += d.amount;
    AutomaticVoucher v{kVoucherTagReceipt, number, doc.storedNumber(), h.text(10).trimmed(), {}};
    if (credit != 0)
        for (const TransferSide& d : debits)
            v.lines.push_back({d, v.lines.empty() ? TransferSide{h.text(8).trimmed(), h.text(9).trimmed(), credit, reference, text}
                                                  : TransferSide{}});
    WriteAutomaticVouchers(c, {v}, &ahead);
}

} // namespace

ReceiptDocumentType::ReceiptDocumentType() : DocumentType(db::table(Utf8("收款銷帳資料")), db::table(Utf8("收款銷帳明細")))
{
    numberColumn = Utf8("銷帳單號");
    dateColumn = Utf8("日期");
    series = kDailySerial;
    for (const db::Column& col : headerTable.columns)
        if (col.qname() != Utf8("已兌現") && col.qname() != Utf8("代收單號")) headerColumns << col.qname();
    for (const db::Column& col : lineTable.columns)
        if (!col.qname().startsWith(Utf8("原"))) lineColumns << col.qname();
}

QString ReceiptDocumentType::newNumber(db::Connection& c, const DocumentModel& doc) const
{
    return NextSerialNumber(c, headerTable.qname(), numberColumn, series, checkedReceiptDate(doc));
}

void ReceiptDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    const db::Command read = lockedRead(number);
    refuseLocked(c.query(read.sql, read.params));
}

void ReceiptDocumentType::reverse(db::Connection& c, const QString& number) const
{
    const db::Command read = bookedRead(number);
    moveReceived(c, c.query(read.sql, read.params), -1);
}

void ReceiptDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    RemoveAutomaticVoucher(c, kVoucherTagReceipt, number);
}

void ReceiptDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    // Every read of the checks sent at once, judged in the order the user is told.
    const QString customer = doc.text(Utf8("客戶代號"));
    const bool renumbered = number != doc.storedNumber();
    std::vector<db::Command> reads{{Utf8("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}},
                                   {Utf8("SELECT 1 FROM 收款銷帳資料 WHERE 銷帳單號 = ?"), {number}}};
    if (!doc.isNew()) reads.push_back(lockedRead(doc.storedNumber()));
    const size_t priced = reads.size();
    for (db::Command& read : pricedLinesRead(doc)) reads.push_back(std::move(read));
    std::vector<db::Rows> got = c.queryAll(reads);
    if (!doc.isNew()) refuseLocked(got[2]);
    if (customer.isEmpty() || got[0].empty())
        throw FieldRuleViolation(Utf8("「客戶」、「日期」欄位不可為空白!"), Utf8("客戶代號"), Utf8("錯誤"), RuleViolation::Icon::Stop);
    checkedReceiptDate(doc);
    if (CheckRocDate(doc.text(Utf8("到期日"))) == 9)
        throw FieldRuleViolation(Utf8("「到期日」日期輸入錯誤!"), Utf8("到期日"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    double booked = 0;
    for (const DocumentLine& l : doc.lines()) booked += bookedOf(l);
    if (std::fabs(booked) < 0.005) refuseReceipt(Utf8("至少要有一筆銷帳資料才可儲存!"), Utf8("警告"));
    // Under the save's own title, as the database's refusal of the number would be.
    if (renumbered && !got[1].empty())
        refuseReceipt(Utf8("銷帳單號重複!"), doc.isNew() ? Utf8("儲存錯誤") : Utf8("更新錯誤"), RuleViolation::Icon::Stop);
    refuseOverWriteOff(doc, std::vector<db::Rows>(got.begin() + std::ptrdiff_t(priced), got.end()));
}

void ReceiptDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const bool voucher = login().switches.noAutoVoucher.trimmed() != Utf8("1");
    // Sent with the read of what the lines book (moveReceived).
    std::vector<db::Command> writes{
        {Utf8("UPDATE 收款銷帳資料 SET 合計 = COALESCE(現金, 0) + COALESCE(支票金額, 0), 收款未銷 = COALESCE(現金, 0) + "
              "COALESCE(支票金額, 0) - (SELECT COALESCE(SUM(COALESCE(本次沖帳, 0)), 0) FROM 收款銷帳明細 d WHERE d.銷帳單號 = ?)") +
             (doc.isNew() ? Utf8(", 已兌現 = 'N', 代收單號 = ''") : QString()) + Utf8(" WHERE 銷帳單號 = ?"),
         {number, number}},
        {Utf8("UPDATE 收款銷帳明細 SET 原資料 = 'Y', 原本次沖帳 = COALESCE(本次沖帳, 0), 原折讓金額 = COALESCE(折讓金額, 0), "
              "原折讓稅額 = COALESCE(折讓稅額, 0) WHERE 銷帳單號 = ?"),
         {number}}};
    // A renumbered receipt whose voucher is not rebuilt keeps it under the new number, so that the
    // receipt's delete still takes it.
    if (!voucher && !doc.isNew() && doc.storedNumber() != number)
        writes.push_back(RenumberAutomaticVoucher(kVoucherTagReceipt, doc.storedNumber(), number));
    db::execLater(c, writes);
    // What the lines book, the bank on file, the voucher's header and the voucher's own reads at
    // once: none of them reads what the others write.
    std::optional<VoucherReadsAhead> ahead;
    if (voucher) ahead = receiptVoucherAhead(c, doc, number);
    std::vector<db::Command> reads{bookedRead(number)};
    if (voucher) reads.push_back(receiptVoucherRead(number));
    const size_t bank = reads.size();
    for (db::Command& read : bankReads(doc)) reads.push_back(std::move(read));
    const size_t aheadAt = reads.size();
    if (ahead) reads.insert(reads.end(), ahead->commands.begin(), ahead->commands.end());
    std::vector<db::Rows> got = c.queryAll(reads);
    if (ahead) ahead->take(std::vector<db::Rows>(got.begin() + std::ptrdiff_t(aheadAt), got.end()));
    moveReceived(c, got[0], 1);
    rememberBank(c, doc, std::vector<db::Rows>(got.begin() + std::ptrdiff_t(bank), got.begin() + std::ptrdiff_t(aheadAt)));
    if (voucher) writeReceiptVoucher(c, doc, number, got[1].front(), *ahead);
}

const ReceiptDocumentType& ReceiptDocument()
{
    static const ReceiptDocumentType type;
    return type;
}

// ---- what the receipt window computes ------------------------------------------------------------

namespace {

ReceiptCustomer customerOf(const db::Row& r)
{
    return {r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(),
            r.text(4).trimmed(), r.number(5), r.text(6).trimmed()};
}

} // namespace

namespace {

// Whether customer k has a priced line still open, among the documents kept as having one. The
// first condition is the one the partial index carries; the second is the open-item view's own.
QString openLineOf()
{
    return db::CustomerHasMarkedBilling(Utf8("k.客戶代號"), db::kBillingOpen,
                                        db::SalesLineOpen(Utf8("d.")) + Utf8(" AND ") + db::SalesLineOpenViewed(Utf8("d.")));
}

} // namespace

std::optional<ReceiptCustomer> FindOpenItemsCustomer(db::Connection& c, const QString& text)
{
    const QString t = text.trimmed();
    const db::Rows rows = c.query(Utf8("SELECT k.客戶代號, k.客戶簡稱, k.電話1, k.傳真號碼, k.聯絡人, k.發票稅率, k.現金折扣 FROM 客戶資料 k "
                                     "WHERE (k.客戶代號 = ? OR k.客戶簡稱 = ? OR k.索引簡碼 = ?) AND ") +
                                      openLineOf() + Utf8(" ORDER BY k.客戶代號 LIMIT 2"),
                                  {t, t, t});
    if (rows.size() != 1) return std::nullopt;
    return customerOf(rows.front());
}

ListQuery OpenItemsCustomersQuery(const QString& text)
{
    // `from`: the customers after a code, for the next page.
    const auto select = [](const QString& match, const QString& from = {}) {
        return Utf8("SELECT k.客戶代號, k.客戶簡稱, k.電話1 AS 聯絡電話, k.傳真號碼, k.聯絡人, k.發票稅率, k.現金折扣 FROM 客戶資料 k WHERE ") + from +
               openLineOf() + match + Utf8(" ORDER BY k.客戶代號");
    };
    const QString t = text.trimmed(), pattern = Utf8("%") + LikeEscaped(t) + Utf8("%");
    ListQuery q;
    // Each read in pages by code, each page a statement the server keeps prepared.
    auto paged = [&](const QString& match, const db::Params& params) {
        q.add(select(match), params);
        q.reads.back().after = [select, match, params](const db::Row& last) {
            db::Params rest{last[0]};
            rest.insert(rest.end(), params.begin(), params.end());
            return ListQuery::Read{select(match, Utf8("k.客戶代號 > ? AND ")), rest};
        };
    };
    // Nothing typed matches every code: the read without parameters alone, which the server plans once.
    if (!t.isEmpty())
        paged(Utf8(" AND (k.客戶代號 LIKE ? ESCAPE '!' OR k.客戶簡稱 LIKE ? ESCAPE '!' OR k.索引簡碼 = ?)"), {pattern, pattern, t});
    paged(QString(), {});
    return q;
}

db::Rows ReadOpenItemsCustomers(db::Connection& c, const QString& text) { return ReadAll(c, OpenItemsCustomersQuery(text)); }

db::Command ReceiptCustomerRead(const QString& code)
{
    return {Utf8("SELECT 客戶代號, 客戶簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 現金折扣 FROM 客戶資料 WHERE 客戶代號 = ?"), {code.trimmed()}};
}

db::Command StoredReceiptCustomerRead(const QString& number)
{
    return {Utf8("SELECT c.客戶代號, c.客戶簡稱, c.電話1, c.傳真號碼, c.聯絡人, c.發票稅率, c.現金折扣 FROM 收款銷帳資料 h "
                 "JOIN 客戶資料 c ON c.客戶代號 = TRIM(h.客戶代號) WHERE h.銷帳單號 = ?"),
            {number.trimmed()}};
}

std::optional<ReceiptCustomer> ReceiptCustomerFrom(const db::Rows& rows)
{
    if (rows.empty()) return std::nullopt;
    return customerOf(rows.front());
}

std::optional<ReceiptCustomer> ReadReceiptCustomer(db::Connection& c, const QString& code)
{
    const db::Command read = ReceiptCustomerRead(code);
    return ReceiptCustomerFrom(c.query(read.sql, read.params));
}

db::Rows OpenItems(db::Connection& c, const QString& customer, const QString& month, const QString& invoice)
{
    QString sql = Utf8("SELECT 請款年月, 銷貨單號, 出庫單號, 銷貨序, 紙品代號, 紙品名稱, 基重, 應收金額, 已收金額, 未收金額, 發票號碼 "
                     "FROM 銷貨未銷明細 WHERE 客戶代號 = ?");
    db::Params params{customer.trimmed()};
    if (!month.trimmed().isEmpty()) {
        sql += Utf8(" AND 請款年月 = ?");
        params.push_back(month.trimmed());
    }
    if (!invoice.trimmed().isEmpty()) {
        sql += Utf8(" AND 發票號碼 = ?");
        params.push_back(invoice.trimmed());
    }
    // A converted line may lack its month or sale: it comes first on both engines. Lines of one
    // billing document without their sale follow one another by what the list shows of them.
    return c.query(sql + Utf8(" ORDER BY ") +
                       db::nullsAsEmbedded({Utf8("請款年月"), Utf8("銷貨單號"), Utf8("銷貨序")}, c.engine()) + Utf8(", 出庫單號, ") +
                       db::nullsAsEmbedded({Utf8("紙品代號"), Utf8("紙品名稱"), Utf8("基重"), Utf8("應收金額"), Utf8("已收金額"), Utf8("發票號碼")},
                                           c.engine()),
                   params);
}

double AllowanceTax(double allowance, double ratePercent) { return RoundTo(allowance * ratePercent / 100, 0); }

void SpreadReceiptTotal(std::vector<WriteOffAmounts>& lines, double total)
{
    if (total == 0) return;
    double rest = total;
    for (WriteOffAmounts& l : lines)
        if (l.open < 0) {
            l.writeOff = l.open - l.allowance - l.tax;
            rest -= l.writeOff;
        }
    for (WriteOffAmounts& l : lines)
        if (l.open > 0) {
            const double full = l.open - l.allowance - l.tax;
            l.writeOff = full <= rest ? full : rest;
            rest -= l.writeOff;
        }
}

void SpreadCashDiscount(std::vector<WriteOffAmounts>& lines, double discount)
{
    if (discount == 0) return;
    for (auto l = lines.rbegin(); l != lines.rend(); ++l) {
        l->tax = 0;
        if (l->open > discount) {
            l->allowance = discount;
            return;
        }
        l->allowance = l->open;
        discount -= l->open;
    }
}

QStringList DefaultReceiptAccounts(db::Connection& c)
{
    const db::Rows rows = c.query(Utf8("SELECT 支票會計科目, 支票科目名稱, 現金會計科目, 現金科目名稱, 折讓會計科目, 折讓科目名稱, "
                                     "貸方會計科目, 貸方科目名稱 FROM 收款銷帳資料 ORDER BY 日期 DESC, 銷帳單號 DESC LIMIT 1"));
    if (rows.empty())
        return {Utf8("1202"), Utf8("應收票據"), Utf8("1101"), Utf8("現金"), Utf8("4102"), Utf8("銷貨退回折讓"), Utf8("1201"), Utf8("應收帳款")};
    QStringList out;
    for (int i = 0; i < 8; ++i) out << rows.front().text(i).trimmed();
    return out;
}

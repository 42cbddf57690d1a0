#include "finance/PaymentDocument.h"
#include "accounting/Vouchers.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Table.h"
#include "purchasing/IntakeBilling.h"
#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

void refusePayment(const QString& text, const QString& title = Utf8("錯誤"), RuleViolation::Icon icon = RuleViolation::Icon::Exclamation)
{
    throw RuleViolation(text, title, icon);
}

// A line refused (by its number): the cursor goes to its cell of `column`.
void refusePaymentLine(const QString& text, int line, const QString& column, const QString& title = Utf8("錯誤"))
{
    throw LineRuleViolation(text, line, column, title, RuleViolation::Icon::Exclamation);
}

bool isZero(double v) { return std::fabs(v) < 0.005; }

db::Command cashedRead(const QString& number) { return {Utf8("SELECT 已兌現 FROM 付款銷帳資料 WHERE 付款單號 = ?"), {number}}; }

// A cashed cheque belongs to the cashing voucher now (`rows`: cashedRead's).
void refuseCashed(const db::Rows& rows)
{
    if (!rows.empty() && rows.front().text(0).trimmed() == Utf8("Y"))
        refusePayment(Utf8("此筆資料已兌現, 故無法「修改」或「刪除」!"), Utf8("警告"));
}

// The open amount a line loaded from the vendor's open items showed (未收金額, after 已收金額 paid)
// is what the clerk paid against: a payment saved at another workstation since then that leaves
// less open than this payment writes off within that amount refuses the save, so the line is not
// paid twice. A write-off beyond the amount shown is the clerk's own and stays accepted; the
// stored lines of the payment (原資料 "Y") showed what was open when they were first taken in.
void refuseOpenAmountTakenMeanwhile(const DocumentModel& doc, const std::map<std::tuple<QString, QString, double>, double>& paidNow)
{
    struct Taken {
        int position = 0, line = 0;
        QString intake;
        double shownOpen = 0, shownPaid = 0, booked = 0;
    };
    std::map<std::tuple<QString, QString, double>, Taken> taken;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        if (l.text(Utf8("原資料")) == Utf8("Y")) continue;
        const std::tuple<QString, QString, double> key{l.text(Utf8("單號")), l.text(Utf8("入庫單號")),
                                                       double(std::llround(l.amount(Utf8("進貨序"))))};
        auto [it, added] = taken.try_emplace(key);
        if (added) it->second = {p, l.number, l.text(Utf8("入庫單號")), l.amount(Utf8("未收金額")), l.amount(Utf8("已收金額")), 0};
        it->second.booked += l.amount(Utf8("本次沖帳")) + l.amount(Utf8("折讓金額")) + l.amount(Utf8("折讓稅額"));
    }
    const auto within = [](double amount, double open) {
        return amount >= std::min(0.0, open) - 0.005 && amount <= std::max(0.0, open) + 0.005;
    };
    for (const auto& [key, t] : taken) {
        const auto now = paidNow.find(key);
        if (now == paidNow.end()) continue;
        const double open = t.shownOpen - (now->second - t.shownPaid);
        if (within(t.booked, t.shownOpen) && !within(t.booked, open))
            refusePaymentLine(Utf8("明細第 %1 筆 (入庫單號「%2」) 已有其他付款沖帳, 未付金額只剩 %3, 無法儲存!")
                                  .arg(t.position)
                                  .arg(t.intake)
                                  .arg(NumberToText(open)),
                              t.line, Utf8("本次沖帳"), Utf8("警告"));
    }
}

void writePaymentVoucher(db::Connection& c, const DocumentModel& doc, const QString& number)
{
    const db::Row h = c.query(Utf8("SELECT COALESCE(現金, 0), COALESCE(支票金額, 0), 借方會計科目, 借方科目名稱, 支票會計科目, 支票科目名稱, "
                                 "現金會計科目, 現金科目名稱, 折讓會計科目, 折讓科目名稱, 日期, "
                                 "(SELECT COALESCE(SUM(COALESCE(折讓金額, 0)), 0) FROM 付款銷帳明細 WHERE 付款單號 = ?), "
                                 "(SELECT COALESCE(SUM(COALESCE(折讓稅額, 0)), 0) FROM 付款銷帳明細 WHERE 付款單號 = ?), "
                                 "(SELECT v.廠商簡稱 FROM 廠商資料 v WHERE v.廠商代號 = 付款銷帳資料.廠商代號) "
                                 "FROM 付款銷帳資料 WHERE 付款單號 = ?"),
                              {number, number, number})
                          .front();
    const double cash = h.number(0), cheque = h.number(1), allowance = h.number(11), tax = isZero(allowance) ? 0 : h.number(12);
    const QString reference = kVoucherTagPayment + number;
    const QString text = h.text(13).trimmed() + Utf8(",") + number;
    std::vector<TransferSide> credits;
    auto credit = [&](double amount, const QString& account, const QString& name) {
        if (!isZero(amount)) credits.push_back({account.trimmed(), name.trimmed(), amount, reference, text});
    };
    credit(cash, h.text(6), h.text(7));
    credit(cheque, h.text(4), h.text(5));
    credit(allowance, h.text(8), h.text(9));
    credit(tax, Utf8("1301"), Utf8("進項稅額"));
    AutomaticVoucher v{kVoucherTagPayment, number, doc.storedNumber(), h.text(10).trimmed(), {}};
    // Cash and cheque cancelling out with no allowance: nothing paid, no voucher.
    if (!(isZero(cash + cheque) && isZero(allowance)))
        for (const TransferSide& side : credits)
            v.lines.push_back({v.lines.empty() ? TransferSide{h.text(2).trimmed(), h.text(3).trimmed(), cash + cheque + allowance + tax,
                                                              reference, text}
                                               : TransferSide{},
                               side});
    WriteAutomaticVoucher(c, v);
}

} // namespace

PaymentDocumentType::PaymentDocumentType() : DocumentType(db::table(Utf8("付款銷帳資料")), db::table(Utf8("付款銷帳明細")))
{
    numberColumn = Utf8("付款單號");
    dateColumn = Utf8("日期");
    series = kDailySerial;
    for (const db::Column& col : headerTable.columns)
        if (col.qname() != Utf8("已兌現")) headerColumns << col.qname();
    for (const db::Column& col : lineTable.columns)
        if (!col.qname().startsWith(Utf8("原"))) lineColumns << col.qname();
}

void PaymentDocumentType::deleteGuard(db::Connection& c, const QString& number) const
{
    const db::Command read = cashedRead(number);
    refuseCashed(c.query(read.sql, read.params));
}

void PaymentDocumentType::reverse(db::Connection& c, const QString& number) const
{
    ResumPaidAmountsOfPayment(c, number, true);
}

void PaymentDocumentType::removeOwned(db::Connection& c, const QString& number) const
{
    RemoveAutomaticVoucher(c, kVoucherTagPayment, number);
}

void PaymentDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    // Every read of the checks sent at once, judged in the order the user is told: the vendor, the
    // number, the stored payment's cheque, and the vendor's lines of the intake documents named.
    const QString vendor = doc.text(Utf8("廠商代號"));
    QStringList intakes;
    for (const DocumentLine& l : doc.lines())
        if (!intakes.contains(l.text(Utf8("入庫單號")))) intakes << l.text(Utf8("入庫單號"));
    std::vector<db::Command> reads{{Utf8("SELECT 1 FROM 廠商資料 WHERE 廠商代號 = ?"), {vendor}},
                                   {Utf8("SELECT 1 FROM 付款銷帳資料 WHERE 付款單號 = ?"), {number}},
                                   cashedRead(doc.storedNumber())};
    for (db::Command& read : db::commandsIn(Utf8("SELECT COALESCE(d.進貨單號, ''), d.入庫單號, d.進貨序, jet_val(d.已付金額) FROM 進料入庫明細 d "
                                               "JOIN 進料入庫資料 h ON h.入庫單號 = d.入庫單號 WHERE d.入庫單號 IN (%1) AND h.廠商代號 = ?"),
                                            intakes, {}, {vendor}))
        reads.push_back(std::move(read));
    const std::vector<db::Rows> got = c.queryAll(reads);
    if (!doc.isNew()) refuseCashed(got[2]);
    if (vendor.isEmpty() || doc.text(Utf8("日期")).isEmpty() || got[0].empty())
        throw FieldRuleViolation(Utf8("「廠商」、「日期」欄位不可為空白!"), Utf8("廠商代號"), Utf8("錯誤"), RuleViolation::Icon::Stop);
    CheckDocumentDate(*this, doc);
    if (CheckRocDate(doc.text(Utf8("到期日"))) == 9)
        throw FieldRuleViolation(Utf8("「到期日」日期輸入錯誤!"), Utf8("到期日"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    std::map<std::tuple<QString, QString, double>, int> counts;
    std::map<std::tuple<QString, QString, double>, double> paidNow;   // by the other payments (this one taken back)
    for (size_t i = 3; i < got.size(); ++i)
        for (const db::Row& r : got[i])
            if (!r.isNull(1) && !r.isNull(2)) {
                ++counts[{r.text(0), r.text(1), r.number(2)}];
                paidNow[{r.text(0), r.text(1), r.number(2)}] = r.number(3);
            }
    double booked = 0;
    int p = 0;
    for (const DocumentLine& l : doc.lines()) {
        ++p;
        const double allowance = l.amount(Utf8("折讓金額")), tax = l.amount(Utf8("折讓稅額")), paid = l.amount(Utf8("本次沖帳"));
        // The voucher books an allowance's tax only with the allowance.
        if (isZero(allowance) && !isZero(tax))
            refusePaymentLine(Utf8("明細第 %1 筆有折讓稅額而無折讓金額, 無法儲存!").arg(p), l.number, Utf8("折讓金額"));
        if (isZero(allowance) && isZero(paid)) refusePaymentLine(Utf8("明細第 %1 筆無銷帳金額, 無法儲存!").arg(p), l.number, Utf8("本次沖帳"));
        booked += allowance + tax + paid;
        const auto found = counts.find({l.text(Utf8("單號")), l.text(Utf8("入庫單號")), double(std::llround(l.amount(Utf8("進貨序"))))});
        if (found == counts.end() || found->second != 1)
            refusePaymentLine(Utf8("明細第 %1 筆 (入庫單號「%2」) 找不到此廠商的進料明細, 無法儲存!").arg(p).arg(l.text(Utf8("入庫單號"))),
                              l.number, Utf8("入庫單號"));
    }
    if (isZero(booked)) refusePayment(Utf8("至少要有一筆銷帳資料才可儲存!"), Utf8("警告"));
    refuseOpenAmountTakenMeanwhile(doc, paidNow);
    // Under the save's own title, as the database's refusal of the number would be.
    if (number != doc.storedNumber() && !got[1].empty())
        refusePayment(Utf8("付款單號重複!"), doc.isNew() ? Utf8("儲存錯誤") : Utf8("更新錯誤"), RuleViolation::Icon::Stop);
}

void PaymentDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const bool voucher = login().switches.noAutoVoucher.trimmed() != Utf8("1");
    // Sent with the voucher's read of them.
    std::vector<db::Command> writes{
        {Utf8("UPDATE 付款銷帳明細 SET 原資料 = 'Y', 原本次沖帳 = COALESCE(本次沖帳, 0), 原折讓金額 = COALESCE(折讓金額, 0), "
              "原折讓稅額 = COALESCE(折讓稅額, 0) WHERE 付款單號 = ?"),
         {number}},
        {Utf8("UPDATE 付款銷帳資料 SET 合計 = COALESCE(現金, 0) + COALESCE(支票金額, 0), "
              "收款未銷 = COALESCE(現金, 0) + COALESCE(支票金額, 0) - "
              "(SELECT COALESCE(SUM(COALESCE(本次沖帳, 0)), 0) FROM 付款銷帳明細 WHERE 付款單號 = ?)") +
             (doc.isNew() ? Utf8(", 已兌現 = 'N'") : QString()) + Utf8(" WHERE 付款單號 = ?"),
         {number, number}}};
    // A renumbered payment whose voucher is not rebuilt keeps it under the new number, so that the
    // payment's delete still takes it.
    if (!voucher && !doc.isNew() && doc.storedNumber() != number)
        writes.push_back(RenumberAutomaticVoucher(kVoucherTagPayment, doc.storedNumber(), number));
    db::execLater(c, writes);
    ResumPaidAmountsOfPayment(c, number, false);
    if (voucher) writePaymentVoucher(c, doc, number);
}

const PaymentDocumentType& PaymentDocument()
{
    static const PaymentDocumentType type;
    return type;
}

QString PaymentDueDate(const QString& paymentMonth, const QString& paymentDays)
{
    const QString month = paymentMonth.trimmed(), daysText = paymentDays.trimmed();
    if (month.size() != 5 || daysText.isEmpty()) return {};
    bool ok = false;
    const int days = int(std::lround(db::jetVal(daysText)));
    const int year = month.left(3).toInt(&ok) + 1911;
    if (!ok) return {};
    const QDate base(year, month.right(2).toInt(), 1);
    if (!base.isValid()) return {};
    QDate due = base.addDays(days);
    if (days % 30 == 0) due = QDate(due.year(), due.month(), due.daysInMonth());
    return RocDateOf(due);
}

QStringList LastPaymentAccounts(db::Connection& c)
{
    const db::Rows rows = c.query(Utf8("SELECT 借方會計科目, 借方科目名稱, 支票會計科目, 支票科目名稱, 現金會計科目, 現金科目名稱, "
                                     "折讓會計科目, 折讓科目名稱 FROM 付款銷帳資料 ORDER BY 日期 DESC, 付款單號 DESC LIMIT 1"));
    if (rows.empty())
        return {Utf8("2201"), Utf8("應付帳款"), Utf8("2203"), Utf8("應付票據"), Utf8("1101"), Utf8("現金"), Utf8("5202"), Utf8("進貨退出折讓")};
    QStringList out;
    for (int i = 0; i < 8; ++i) out << rows.front().text(i).trimmed();
    return out;
}

namespace {

// A vendor with a line still unpaid: its pricing documents are walked newest first (old payables
// are settled), each line looked up among the open lines' index, stopping at the first.
const char* const kHasOpenPayables = "(SELECT o.入庫單號 FROM 進貨未銷明細 o WHERE o.廠商代號 = v.廠商代號 "
                                     "ORDER BY o.付款年月 DESC LIMIT 1) IS NOT NULL";

} // namespace

db::Rows FindVendorsWithPayables(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    return c.query(Utf8("SELECT v.廠商代號, v.廠商簡稱, v.電話1, v.傳真號碼, v.聯絡人, v.發票稅率, v.付款天數 FROM 廠商資料 v "
                      "WHERE (v.廠商代號 = ? OR v.廠商簡稱 = ? OR v.索引簡碼 = ?) AND ") +
                       Utf8(kHasOpenPayables) + Utf8(" ORDER BY v.廠商代號"),
                   {k, k, k});
}

ListQuery PayableVendorListQuery(const QString& key, bool openOnly)
{
    const QString source = openOnly ? Utf8("SELECT v.廠商代號, v.廠商簡稱, v.電話1, v.傳真號碼, v.聯絡人, v.發票稅率, v.付款天數 "
                                         "FROM 廠商資料 v WHERE ") + Utf8(kHasOpenPayables)
                                    : Utf8("SELECT v.廠商代號, v.廠商簡稱, v.電話1 FROM 廠商資料 v "
                                         "WHERE EXISTS (SELECT 1 FROM 進料入庫資料 h WHERE h.廠商代號 = v.廠商代號 AND TRIM(h.廠商代號) <> '')");
    ListQuery q;
    const QString k = key.trimmed();
    if (!k.isEmpty())
        q.add(source + Utf8(" AND (v.廠商代號 LIKE ? ESCAPE '!' OR v.廠商簡稱 LIKE ? ESCAPE '!' OR v.索引簡碼 = ?) ORDER BY v.廠商代號"),
              {Utf8("%") + LikeEscaped(k) + Utf8("%"), Utf8("%") + LikeEscaped(k) + Utf8("%"), k});
    q.add(source + Utf8(" ORDER BY v.廠商代號"));
    return q;
}

db::Rows PayableVendorLookup(db::Connection& c, const QString& key, bool openOnly)
{
    return ReadAll(c, PayableVendorListQuery(key, openOnly));
}

db::Rows OpenPayables(db::Connection& c, const QString& vendor, const QString& month)
{
    QString sql = Utf8("SELECT 付款年月, 進貨單號, 入庫單號, 進貨序, 紙品代號, 紙品名稱, 基重, 應付金額, 已付金額, 未付金額, 發票號碼 "
                     "FROM 進貨未銷明細 WHERE 廠商代號 = ?");
    db::Params params{vendor.trimmed()};
    if (!month.trimmed().isEmpty()) {
        sql += Utf8(" AND 付款年月 = ?");
        params.push_back(month.trimmed());
    }
    // A converted line may lack its month or purchase: it comes first on both engines. Lines of one
    // intake document without their purchase follow one another by what the list shows of them.
    return c.query(sql + Utf8(" ORDER BY ") +
                       db::nullsAsEmbedded({Utf8("付款年月"), Utf8("進貨單號"), Utf8("進貨序")}, c.engine()) + Utf8(", 入庫單號, ") +
                       db::nullsAsEmbedded({Utf8("紙品代號"), Utf8("紙品名稱"), Utf8("基重"), Utf8("應付金額"), Utf8("已付金額"), Utf8("發票號碼")},
                                           c.engine()),
                   params);
}

std::vector<double> SpreadPayment(double amount, const std::vector<double>& unpaid)
{
    std::vector<double> out(unpaid.size(), 0);
    for (size_t i = 0; i < unpaid.size(); ++i)
        if (unpaid[i] < 0) {
            out[i] = unpaid[i];
            amount -= unpaid[i];
        }
    for (size_t i = 0; i < unpaid.size(); ++i)
        if (unpaid[i] > 0) {
            out[i] = std::min(unpaid[i], std::max(amount, 0.0));
            amount -= out[i];
        }
    return out;
}

#include "sales/BackfillDocument.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include "sales/SalesBilling.h"
#include <cmath>
#include <set>

namespace {

QString bf(const char* s) { return QString::fromUtf8(s); }

[[noreturn]] void refuseBackfill(const QString& text, RuleViolation::Icon icon = RuleViolation::Icon::Stop)
{
    throw RuleViolation(text, bf("錯誤"), icon);
}

const QString kPricedLine = QStringLiteral("出庫單號 = ? AND COALESCE(銷貨單號, '') = ? AND 銷貨序 = ?");

db::Params pricedKey(const QString& billing, const QString& sale, int line) { return {billing, sale, line}; }

bool near(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

BackfillDocumentType::BackfillDocumentType() : DocumentType(db::table(bf("補填發票資料")), db::table(bf("補填發票明細")))
{
    numberColumn = bf("單號");
    series = kDailySerial;
    dateMessage.clear();
}

QString BackfillDocumentType::newNumber(db::Connection& c, const DocumentModel&) const
{
    return NextSerialNumber(c, headerTable.qname(), numberColumn, series, TodayRocDate());
}

void BackfillDocumentType::reverse(db::Connection& c, const QString& number) const
{
    for (const db::Row& l : StoredLines(c, *this, number))
        c.exec(bf("UPDATE 銷貨出庫明細 SET 發票號碼 = '' WHERE ") + kPricedLine,
               pricedKey(l.text(bf("出庫單號")).trimmed(), l.text(bf("銷貨單號")).trimmed(), int(l.number(bf("銷貨序")))));
}

void BackfillDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString customer = doc.text(bf("客戶代號"));
    if (customer.isEmpty() || c.query(bf("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}).empty())
        refuseBackfill(bf("「客戶」欄位不可為空白!"));
    if (CheckRocDate(doc.text(bf("發票日期"))) == 9) refuseBackfill(bf("「發票日期」日期輸入錯誤!"), RuleViolation::Icon::Exclamation);
    if (number != doc.storedNumber() && StoredHeader(c, *this, number)) refuseBackfill(bf("單號重複!"));
    const QString own = doc.isNew() ? number : doc.storedNumber();
    std::set<std::tuple<QString, QString, int>> seen;
    for (const DocumentLine& l : doc.lines()) {
        const QString billing = l.text(bf("出庫單號")), sale = l.text(bf("銷貨單號"));
        const int line = int(l.amount(bf("銷貨序")));
        const QString which = bf("批價單號 %1 銷貨單號 %2-%3").arg(billing, sale).arg(line);
        if (!seen.insert({billing, sale, line}).second) refuseBackfill(which + bf(" 重複!"));
        const db::Rows priced = c.query(bf("SELECT d.小計, d.稅額, d.合計, COALESCE(d.已收金額, 0), h.客戶代號 FROM 銷貨出庫明細 d "
                                           "JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 WHERE d.出庫單號 = ? AND COALESCE(d.銷貨單號, '') = ? "
                                           "AND d.銷貨序 = ?"),
                                        pricedKey(billing, sale, line));
        // A line whose priced line is gone (or is not one line) is kept and writes nothing there.
        if (priced.size() != 1) continue;
        const db::Row& p = priced.front();
        // Another customer's line would carry this customer's invoice.
        if (p.text(4).trimmed() != customer) refuseBackfill(which + bf(" 不是此客戶的批價資料!"));
        if (p.number(3) != 0 && !(near(p.number(0), l.amount(bf("小計"))) && near(p.number(1), l.amount(bf("稅額"))) &&
                                  near(p.number(2), l.amount(bf("合計")))))
            refuseBackfill(bf("%1 已收款, 金額不可變更!").arg(which), RuleViolation::Icon::Exclamation);
        const db::Rows other = c.query(bf("SELECT 單號 FROM 補填發票明細 WHERE ") + kPricedLine + bf(" AND 單號 <> ?"),
                                       {billing, sale, line, own});
        if (!other.empty()) refuseBackfill(bf("%1 已在補填單 %2!").arg(which, other.front().text(0).trimmed()));
    }
}

void BackfillDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString&) const
{
    const QString invoice = doc.text(bf("發票號碼"));
    std::set<QString> changed;
    for (const DocumentLine& l : doc.lines()) {
        const QString billing = l.text(bf("出庫單號"));
        const db::Params key = pricedKey(billing, l.text(bf("銷貨單號")), int(l.amount(bf("銷貨序"))));
        const db::Rows before = c.query(bf("SELECT 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE ") + kPricedLine, key);
        if (before.size() != 1) continue;
        const double net = l.amount(bf("小計")), tax = l.amount(bf("稅額")), total = l.amount(bf("合計"));
        if (!(near(before.front().number(0), net) && near(before.front().number(1), tax) && near(before.front().number(2), total)))
            changed.insert(billing);
        db::Params params{net, tax, total, invoice};
        for (const QVariant& v : key) params.push_back(v);
        c.exec(bf("UPDATE 銷貨出庫明細 SET 小計 = ?, 稅額 = ?, 合計 = ?, 發票號碼 = ? WHERE ") + kPricedLine, params);
    }
    if (!changed.empty()) SettleBillingDocuments(c, changed);
}

const BackfillDocumentType& BackfillDocument()
{
    static const BackfillDocumentType type;
    return type;
}

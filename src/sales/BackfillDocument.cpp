/*
 * Ties one invoice number to lines already priced by billing documents, and guards those lines
 * while a backfill names them. Billing number, sale number and line address a priced line
 * throughout. check only reads, and refuses by exception; reverse works from the stored lines,
 * post from the document being saved. On a resave reverse has to come before post, or it would
 * blank the invoice numbers just written. The free functions let other documents refuse a delete
 * or change that a backfill stands in the way of.
 */
#include "sales/BackfillDocument.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include "sales/SalesBilling.h"
#include <cmath>
#include <set>

namespace {

[[noreturn]] void refuseBackfill(const QString& text, RuleViolation::Icon icon = RuleViolation::Icon::Stop)
{
    throw RuleViolation(text, Utf8("錯誤"), icon);
}

// A line refused: the cursor goes to its cell of `column`.
[[noreturn]] void refuseBackfillLine(const QString& text, const DocumentLine& line, const QString& column,
                                     RuleViolation::Icon icon = RuleViolation::Icon::Stop)
{
    throw LineRuleViolation(text, line.number, column, Utf8("錯誤"), icon);
}

// Carries no table alias, so it serves both 銷貨出庫明細 and 補填發票明細. The COALESCE lets a priced line
// whose sale number is NULL match the empty text of a document line, which a plain = would miss.
// Parameters follow pricedKey's order.
const QString kPricedLine = QStringLiteral("出庫單號 = ? AND COALESCE(銷貨單號, '') = ? AND 銷貨序 = ?");

db::Params pricedKey(const QString& billing, const QString& sale, int line) { return {billing, sale, line}; }

// A tolerance of half a cent keeps floating-point residue from counting as a change: 100 and
// 100.004 agree, 100 and 100.01 do not.
bool near(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

BackfillDocumentType::BackfillDocumentType() : DocumentType(db::table(Utf8("補填發票資料")), db::table(Utf8("補填發票明細")))
{
    numberColumn = Utf8("單號");
    series = kDailySerial;
    dateMessage.clear();
}

QString BackfillDocumentType::newNumber(db::Connection& c, const DocumentModel&) const
{
    return NextSerialNumber(c, headerTable.qname(), numberColumn, series, TodayRocDate());
}

// Goes by the lines as stored, so a line dropped in the edit gives up its invoice number too.
// Where the priced line is gone the UPDATE touches no row.
void BackfillDocumentType::reverse(db::Connection& c, const QString& number) const
{
    for (const db::Row& l : StoredLines(c, *this, number))
        c.exec(Utf8("UPDATE 銷貨出庫明細 SET 發票號碼 = '' WHERE ") + kPricedLine,
               pricedKey(l.text(Utf8("出庫單號")).trimmed(), l.text(Utf8("銷貨單號")).trimmed(), int(l.number(Utf8("銷貨序")))));
}

void BackfillDocumentType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString customer = doc.text(Utf8("客戶代號"));
    // A customer removed since it was chosen is refused as no customer, at the customer field.
    if (customer.isEmpty() || c.query(Utf8("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}).empty())
        throw FieldRuleViolation(Utf8("「客戶」欄位不可為空白!"), Utf8("客戶代號"), Utf8("錯誤"));
    if (CheckRocDate(doc.text(Utf8("發票日期"))) == 9) refuseBackfill(Utf8("「發票日期」日期輸入錯誤!"), RuleViolation::Icon::Exclamation);
    // Under the save's own title, as the database's refusal of the number would be.
    if (number != doc.storedNumber() && StoredHeader(c, *this, number))
        throw RuleViolation(Utf8("單號重複!"), doc.isNew() ? Utf8("儲存錯誤") : Utf8("更新錯誤"), RuleViolation::Icon::Stop);
    // The number the document's lines are stored under. When the user changes the number,
    // excluding the new one instead would report the document's own stored lines as another
    // backfill's.
    const QString own = doc.isNew() ? number : doc.storedNumber();
    // Catches repeats within the document, which the query for other backfills cannot see because
    // it leaves out this document's number.
    std::set<std::tuple<QString, QString, int>> seen;
    for (const DocumentLine& l : doc.lines()) {
        const QString billing = l.text(Utf8("出庫單號")), sale = l.text(Utf8("銷貨單號"));
        const int line = int(l.amount(Utf8("銷貨序")));
        const QString which = Utf8("批價單號 %1 銷貨單號 %2-%3").arg(billing, sale).arg(line);
        if (!seen.insert({billing, sale, line}).second) refuseBackfillLine(which + Utf8(" 重複!"), l, Utf8("出庫單號"));
        const db::Rows priced = c.query(Utf8("SELECT d.小計, d.稅額, d.合計, COALESCE(d.已收金額, 0), h.客戶代號 FROM 銷貨出庫明細 d "
                                           "JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 WHERE d.出庫單號 = ? AND COALESCE(d.銷貨單號, '') = ? "
                                           "AND d.銷貨序 = ?"),
                                        pricedKey(billing, sale, line));
        // A line whose priced line is gone (or is not one line) is kept and writes nothing there.
        if (priced.size() != 1) continue;
        const db::Row& p = priced.front();
        // Another customer's line would carry this customer's invoice.
        if (p.text(4).trimmed() != customer) refuseBackfillLine(which + Utf8(" 不是此客戶的批價資料!"), l, Utf8("出庫單號"));
        // Columns 0 to 2 of the row stand in the order of amounts, so i indexes both. With money
        // received, a 合計 of 1000 entered as 1050 is refused at 合計 if 小計 and 稅額 still agree.
        if (p.number(3) != 0) {
            // At the first amount changed.
            const QString amounts[] = {Utf8("小計"), Utf8("稅額"), Utf8("合計")};
            for (int i = 0; i < 3; ++i)
                if (!near(p.number(i), l.amount(amounts[i])))
                    refuseBackfillLine(Utf8("%1 已收款, 金額不可變更!").arg(which), l, amounts[i], RuleViolation::Icon::Exclamation);
        }
        const db::Rows other = c.query(Utf8("SELECT 單號 FROM 補填發票明細 WHERE ") + kPricedLine + Utf8(" AND 單號 <> ?"),
                                       {billing, sale, line, own});
        if (!other.empty()) refuseBackfillLine(Utf8("%1 已在補填單 %2!").arg(which, other.front().text(0).trimmed()), l, Utf8("出庫單號"));
    }
}

void BackfillDocumentType::post(db::Connection& c, const DocumentModel& doc, const QString&) const
{
    const QString invoice = doc.text(Utf8("發票號碼"));
    std::set<QString> changed;
    for (const DocumentLine& l : doc.lines()) {
        const QString billing = l.text(Utf8("出庫單號"));
        const db::Params key = pricedKey(billing, l.text(Utf8("銷貨單號")), int(l.amount(Utf8("銷貨序"))));
        // Read before the UPDATE, which overwrites the amounts the comparison needs.
        const db::Rows before = c.query(Utf8("SELECT 小計, 稅額, 合計 FROM 銷貨出庫明細 WHERE ") + kPricedLine, key);
        if (before.size() != 1) continue;
        const double net = l.amount(Utf8("小計")), tax = l.amount(Utf8("稅額")), total = l.amount(Utf8("合計"));
        // A new invoice number alone does not put the billing document in the set; a 小計 going from
        // 1000 to 1050 does. Being a set, it holds a billing document with several changed lines
        // once, and settling waits until all lines are written.
        if (!(near(before.front().number(0), net) && near(before.front().number(1), tax) && near(before.front().number(2), total)))
            changed.insert(billing);
        db::Params params{net, tax, total, invoice};
        for (const QVariant& v : key) params.push_back(v);
        c.exec(Utf8("UPDATE 銷貨出庫明細 SET 小計 = ?, 稅額 = ?, 合計 = ?, 發票號碼 = ? WHERE ") + kPricedLine, params);
    }
    if (!changed.empty()) SettleBillingDocuments(c, changed);
}

const BackfillDocumentType& BackfillDocument()
{
    static const BackfillDocumentType type;
    return type;
}

db::Command BackfilledDocumentRead(BackfilledDocument kind, const QString& number)
{
    // Sale numbers that are NULL or '' on either side match each other. The text takes in only one
    // of two fixed column names, while the number is bound. One row suffices, since the refusal
    // asks only whether there is any.
    return {Utf8("SELECT 1 FROM 銷貨出庫明細 d JOIN 補填發票明細 b ON b.出庫單號 = d.出庫單號 AND b.銷貨序 = d.銷貨序 "
                 "AND (b.銷貨單號 = d.銷貨單號 OR (COALESCE(b.銷貨單號, '') = '' AND COALESCE(d.銷貨單號, '') = '')) "
                 "WHERE d.%1 = ? LIMIT 1")
                .arg(kind == BackfilledDocument::Sale ? Utf8("銷貨單號") : Utf8("出庫單號")),
            {number}};
}

void RefuseDeletingBackfilled(const db::Rows& read)
{
    if (!read.empty())
        throw RuleViolation(Utf8("『補填發票號碼』中\r\n包含此筆相關資料, 故無法刪除資料!"), Utf8("刪除警告"),
                            RuleViolation::Icon::Exclamation);
}

void RefuseChangingBackfilled(const DocumentModel& doc, int line, const QString& column, const QString& what, const QString& title)
{
    // The message shows the line's place in the document, while the exception carries the line
    // number that locates the cell.
    throw LineRuleViolation(Utf8("『補填發票號碼』中\r\n包含明細第 %1 筆相關資料, 故無法變更%2!").arg(doc.placeOf(line)).arg(what), line, column, title,
                            RuleViolation::Icon::Exclamation);
}

void RefuseDeletingBackfilled(db::Connection& c, BackfilledDocument kind, const QString& number)
{
    const db::Command read = BackfilledDocumentRead(kind, number);
    RefuseDeletingBackfilled(c.query(read.sql, read.params));
}

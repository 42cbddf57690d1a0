/*
 * Keeps cheque collection slips and the receipts they collect in step, and supplies the lists from
 * which cheques, banks and accounts are chosen. The link between the two is 代收單號 on the receipt:
 * check refuses a receipt linked to another slip, post writes the link and the deposit bank, and
 * reverse clears the link. The candidate reads share one condition and one order, so the full
 * list, its pages and the picker agree on which cheques qualify and how they are sorted. Statement
 * builders stand apart from the reads that run them, so a caller can also send a statement
 * together with others.
 */
#include "finance/ChequeCollection.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Batch.h"
#include "db/Table.h"
#include <QMap>

namespace {

// The receipts the lines name, each once.
QStringList receiptsOf(const DocumentModel& doc)
{
    QStringList out;
    for (const DocumentLine& l : doc.lines())
        if (!out.contains(l.text(Utf8("銷帳單號")))) out << l.text(Utf8("銷帳單號"));
    return out;
}

} // namespace

CollectionSlipType::CollectionSlipType() : DocumentType(db::table(Utf8("票據代收資料")), db::table(Utf8("票據代收明細")))
{
    numberColumn = Utf8("代收單號");
    dateColumn = Utf8("代收日期");
    series = kDailySerial;
    dateMessage = Utf8("「代收日期」日期輸入錯誤!");
    // The detail table's 入帳銀行 is not among these columns; post fills it from the slip's bank.
    lineColumns = {Utf8("銷帳單號"), Utf8("客戶代號"), Utf8("客戶簡稱"), Utf8("票據銀行"), Utf8("支票金額"), Utf8("支票號碼"), Utf8("到期日")};
    // A slip's line numbers repeat (new lines count from 1 again); its cheques, one per receipt, do not.
    lineOrderAfter = {Utf8("銷帳單號")};
}

// Finds receipts by the slip number stored on them, not by the document's lines, so a cheque taken
// off the slip during an edit is released as well. Only the link is cleared; 入帳銀行 keeps its value.
// On an edit this must be queued before post, or it would wipe the links post sets.
void CollectionSlipType::reverse(db::Connection& c, const QString& number) const
{
    db::execLater(c, {{Utf8("UPDATE 收款銷帳資料 SET 代收單號 = '' WHERE 代收單號 = ?"), {number}}});
}

void CollectionSlipType::check(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    if (doc.text(Utf8("銀行名稱")).isEmpty())
        throw RuleViolation(Utf8("「代收日期」、「銀行名稱」欄位不可為空白!"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    if (doc.lines().empty()) throw RuleViolation(Utf8("請在「代收」欄位中點選要的資料!"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    // The collection slips the receipts are on, read at once.
    QMap<QString, QString> slips;
    // A receipt that is not found has no entry in the map and reads as empty below, so it counts
    // as being on no slip.
    for (const db::Row& r : db::queryIn(c, Utf8("SELECT 銷帳單號, COALESCE(代收單號, '') FROM 收款銷帳資料 WHERE 銷帳單號 IN (%1)"), receiptsOf(doc)))
        if (!slips.contains(r.text(0))) slips.insert(r.text(0), r.text(1).trimmed());
    for (const DocumentLine& l : doc.lines()) {
        const QString on = slips.value(l.text(Utf8("銷帳單號")));
        // The receipts of an edited slip still carry its stored number at this point, so that
        // number is accepted beside the new one. If a slip stored as A is saved as B, receipts on
        // A or B pass and one on C is refused, with the error tied to its line.
        if (!on.isEmpty() && on != number && on != doc.storedNumber())
            throw LineRuleViolation(Utf8("銷帳單號「%1」的支票已在代收單「%2」中!").arg(l.text(Utf8("銷帳單號")), on), l.number,
                                    Utf8("銷帳單號"), Utf8("警告"), RuleViolation::Icon::Exclamation);
    }
}

// Needs the slip and its lines to be written before these updates run, since they find the rows by
// slip number. The account falls back to 1102 only where the slip has none, so a chosen account
// stays.
void CollectionSlipType::post(db::Connection& c, const DocumentModel& doc, const QString& number) const
{
    const QString bank = doc.text(Utf8("銀行名稱"));
    // Sent with the commit.
    std::vector<db::Command> writes{
        {Utf8("UPDATE 票據代收資料 SET 會計科目代號 = '1102' WHERE 代收單號 = ? AND COALESCE(會計科目代號, '') = ''"), {number}},
        {Utf8("UPDATE 票據代收明細 SET 入帳銀行 = ? WHERE 代收單號 = ?"), {bank, number}}};
    // Bank and number are bound ahead of the receipts because their placeholders come before the
    // IN list. The receipts may be spread over several commands, hence the loop.
    for (db::Command& w : db::commandsIn(Utf8("UPDATE 收款銷帳資料 SET 入帳銀行 = ?, 代收單號 = ? WHERE 銷帳單號 IN (%1)"), receiptsOf(doc), {bank, number}))
        writes.push_back(std::move(w));
    db::execLater(c, writes);
}

const CollectionSlipType& CollectionSlip()
{
    // Built on the first call and then shared, so the table definitions are not asked for during
    // program start-up.
    static const CollectionSlipType type;
    return type;
}

namespace {

// Receipts whose cheque can still be collected: an amount, a due date, not cashed.
const char* const kCollectable = "支票金額 > 0 AND COALESCE(到期日, '') <> '' AND COALESCE(已兌現, '') IN ('', 'N')";
// 天數 counts from the window's today (a stored slip's lines count from it too), given as the first
// parameter (todayDays), not from the engine's clock.
const char* const kCandidateColumns =
    "銷帳單號, 客戶代號, 客戶簡稱, 票據銀行, 支票金額, 支票號碼, 到期日, roc_days(到期日) - CAST(? AS INTEGER) AS 天數, 入帳銀行";
// Today as a day number from 1970-01-01, the same scale as roc_days, so the difference is the days
// left: 10 for a cheque due in ten days, negative once it is overdue.
QVariant todayDays() { return qint64(QDate(1970, 1, 1).daysTo(RocToday())); }
// By deposit bank (none first, missing or empty alike, on both engines), due date and receipt.
const char* const kCandidateOrder = " ORDER BY COALESCE(入帳銀行, ''), 到期日, 銷帳單號";

} // namespace

db::Rows ReadCandidateCheques(db::Connection& c)
{
    // The column list itself holds a "?", which makes today the first parameter of every statement
    // using kCandidateColumns.
    return c.query(Utf8("SELECT %1 FROM 票據代收查詢 WHERE COALESCE(代收單號, '') = '' AND %2").arg(Utf8(kCandidateColumns), Utf8(kCollectable)) +
                       Utf8(kCandidateOrder),
                   {todayDays()});
}

db::Rows ReadCandidateCheques(db::Connection& c, int count, const std::optional<db::Row>& after)
{
    const db::Command read = CandidateChequesRead(count, after);
    return c.query(read.sql, read.params);
}

db::Command CandidateChequesRead(int count, const std::optional<db::Row>& after)
{
    QString sql = Utf8("SELECT %1 FROM 票據代收查詢 WHERE COALESCE(代收單號, '') = '' AND %2").arg(Utf8(kCandidateColumns), Utf8(kCollectable));
    db::Params params{todayDays()};
    if (after) {
        // Past the last cheque in the list's order.
        const QString bank = after->text(Utf8("入帳銀行"));
        // Due date and receipt are bound as read, while the bank is taken as text so that a
        // missing one becomes empty, as in the COALESCE of the sort order.
        const QVariant due = after->value(Utf8("到期日")), receipt = after->value(Utf8("銷帳單號"));
        // Continues by sort key instead of by row offset, so cheques collected since the last page
        // do not shift the next one. After bank A, due 1130510, receipt R5 come the banks beyond
        // A, then within A later due dates, then on 1130510 receipts above R5. The condition must
        // follow kCandidateOrder column by column, or pages would skip or repeat rows.
        sql += Utf8(" AND (COALESCE(入帳銀行, '') > ? OR (COALESCE(入帳銀行, '') = ? AND (到期日 > ? OR (到期日 = ? AND 銷帳單號 > ?))))");
        params.insert(params.end(), {bank, bank, due, due, receipt});
    }
    // A negative count is read as 0 and gives no rows, because some engines take a negative LIMIT
    // as no limit.
    return {sql + Utf8(kCandidateOrder) + Utf8(" LIMIT %1").arg(std::max(count, 0)), params};
}

ListQuery PickableChequeList(const QStringList& exclude)
{
    // Leaves out 天數, so unlike the candidate reads this statement has no parameter for today and
    // the excluded receipts come first.
    QString sql = Utf8("SELECT 銷帳單號, 客戶簡稱 AS 客戶, 票據銀行, 支票金額, 支票號碼, 到期日, 入帳銀行 FROM 票據代收查詢 "
                     "WHERE COALESCE(代收單號, '') = '' AND %1").arg(Utf8(kCollectable));
    db::Params params;
    for (const QString& receipt : exclude) params.push_back(receipt.trimmed());
    // One "?" per receipt: three give "?, ?, ?". With nothing to exclude the clause is left off,
    // since an empty NOT IN list is not valid in standard SQL.
    if (!params.empty()) sql += Utf8(" AND 銷帳單號 NOT IN (%1)").arg(QStringList(int(params.size()), Utf8("?")).join(Utf8(", ")));
    ListQuery q;
    q.add(sql + Utf8(kCandidateOrder), params);
    return q;
}

db::Rows ReadPickableCheques(db::Connection& c, const QStringList& exclude) { return ReadAll(c, PickableChequeList(exclude)); }

std::optional<db::Row> ReadChequeOfReceipt(db::Connection& c, const QString& receipt)
{
    // No test of 代收單號 here, so a cheque already on a slip can be looked up again while that slip
    // is edited.
    const db::Rows rows = c.query(Utf8("SELECT %1 FROM 票據代收查詢 WHERE 銷帳單號 = ? AND %2").arg(Utf8(kCandidateColumns), Utf8(kCollectable)),
                                  {todayDays(), receipt.trimmed()});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<QStringList> FindSlipBank(db::Connection& c, const QString& text)
{
    const db::Rows rows = c.query(Utf8("SELECT 銀行代號, 銀行名稱, 帳號, 會計科目代號 FROM 銀行資料 WHERE 銀行代號 = ? OR 銀行名稱 = ? "
                                     "ORDER BY 銀行代號 LIMIT 1"),
                                  {text.trimmed(), text.trimmed()});
    if (rows.empty()) return std::nullopt;
    QStringList out;
    // Callers take the four values by position, so this order must stay that of the SELECT.
    for (int i = 0; i < 4; ++i) out << rows.front().text(i).trimmed();
    return out;
}

std::optional<std::pair<QString, QString>> FindSlipAccount(db::Connection& c, const QString& text)
{
    // Runs the same two halves a batched read uses, so both ways give the same account.
    const db::Command read = SlipAccountRead(text);
    return SlipAccountOf(c.query(read.sql, read.params));
}

db::Command SlipAccountRead(const QString& text)
{
    return {Utf8("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 = ? OR 科目名稱 = ? ORDER BY 會計科目 LIMIT 1"),
            {text.trimmed(), text.trimmed()}};
}

// Expects the rows of SlipAccountRead, code in column 0 and name in column 1.
std::optional<std::pair<QString, QString>> SlipAccountOf(const db::Rows& rows)
{
    if (rows.empty()) return std::nullopt;
    return std::make_pair(rows.front().text(0).trimmed(), rows.front().text(1).trimmed());
}

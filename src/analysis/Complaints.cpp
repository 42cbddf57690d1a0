/*
 * Checks, stores and reads complaints in 客訴資料, finds the parties they name and counts them per
 * category. A save takes two calls in order: CheckComplaint normalises and validates the record in
 * place, then WriteComplaint converts and stores it without checking again. Reading and writing
 * both take their columns from the table definition, so the two stay in step. The lookups return
 * plain lists whose meaning lies in the column order of their SELECT.
 */
#include "analysis/Complaints.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "db/Database.h"
#include "db/Table.h"
#include "master/Phrases.h"
#include <QRegularExpression>

namespace {

const db::Table& complaintTable() { return db::table(QStringLiteral("客訴資料")); }

bool isComplaintAmount(const QString& column)
{
    return column == QStringLiteral("上游賠錢") || column == QStringLiteral("下游賠錢");
}

// Gives the value to bind for a column: amounts become numbers or null, everything else trimmed
// text. Text that is no number would turn into 0 here, which is why CheckComplaint has to run
// first.
QVariant complaintValue(const Record& r, const QString& column)
{
    const QString text = r.text(column).trimmed();
    if (!isComplaintAmount(column)) return text;
    return text.isEmpty() ? QVariant() : QVariant(text.toDouble());
}

} // namespace

// Changes `r` before it tests anything, so a refused record keeps its padded dates and dropped
// codes.
void CheckComplaint(Record& r, bool editing)
{
    const QString dates[] = {QStringLiteral("日期"), QStringLiteral("上游理賠日期"), QStringLiteral("下游理賠日期")};
    for (const QString& column : dates) {
        const QString text = r.text(column).trimmed();
        // 991101 becomes 0991101. With equal lengths, dates compare correctly as text, which the
        // date range in ReadComplaintShares relies on.
        if (text.size() == 6) r.set(column, QStringLiteral("0") + text);
    }
    const std::pair<const char*, const char*> pairs[] = {
        {"客戶代號", "客戶簡稱"}, {"鍵機人員代號", "鍵機人員"}, {"廠商代號", "廠商簡稱"}};
    for (const auto& [code, name] : pairs)
        if (r.text(QString::fromUtf8(name)).trimmed().isEmpty()) r.set(QString::fromUtf8(code), QString());
    // A new complaint may pass with a blank number, because WriteComplaint draws one for it.
    if (editing && r.text(QStringLiteral("單號")).trimmed().isEmpty())
        throw ComplaintFieldError(QStringLiteral("「單號」欄位不可為空白!"), QStringLiteral("單號"), RuleViolation::Icon::Stop);
    for (const QString& column : dates)
        if (CheckRocDate(r.text(column).trimmed()) != 0)
            throw ComplaintFieldError(QStringLiteral("「%1」日期輸入錯誤!").arg(column), column,
                                      RuleViolation::Icon::Exclamation);
    // Takes 12, -12.5, 12. and .5; refuses 1,500, +5 and 1e3.
    static const QRegularExpression amount(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    for (const QString& column : {QStringLiteral("上游賠錢"), QStringLiteral("下游賠錢")}) {
        const QString text = r.text(column).trimmed();
        if (!text.isEmpty() && !amount.match(text).hasMatch())
            throw ComplaintFieldError(QStringLiteral("「%1」輸入錯誤!").arg(column), column, RuleViolation::Icon::Exclamation);
    }
}

QString NextComplaintNumber(db::Connection& c, const QString& today)
{
    return NextSerialNumber(c, QStringLiteral("客訴資料"), QStringLiteral("單號"), kMonthlySerial, today);
}

std::optional<Record> ReadComplaint(db::Connection& c, const QString& number)
{
    const db::Table& t = complaintTable();
    QStringList cols;
    for (const db::Column& col : t.columns) cols << db::sqlName(col.name);
    const db::Rows rows =
        c.query(QStringLiteral("SELECT %1 FROM 客訴資料 WHERE 單號 = ?").arg(cols.join(QStringLiteral(", "))), {number.trimmed()});
    if (rows.empty()) return std::nullopt;
    Record r;
    // Cells are read by position, which holds because the SELECT lists the columns in the order of
    // `t.columns`.
    for (int i = 0; i < int(t.columns.size()); ++i) r.set(t.columns[size_t(i)].qname(), rows.front().text(i).trimmed());
    return r;
}

QString WriteComplaint(db::Connection& c, const Record& r, const QString& oldNumber, const QString& today, QString* drawn)
{
    const db::Table& t = complaintTable();
    // Opened before the number is drawn, so drawing and inserting are one unit; leaving by an
    // exception skips the commit.
    db::Transaction tx(c);
    Record row = r;
    QString number = r.text(QStringLiteral("單號")).trimmed();
    // A number typed for a new complaint is kept; only a blank one is drawn.
    if (oldNumber.trimmed().isEmpty() && number.isEmpty()) {
        number = NextComplaintNumber(c, today);
        if (drawn) *drawn = number;
    }
    row.set(QStringLiteral("單號"), number);
    QStringList cols, sets;
    db::Params values;
    // Names, assignments and values grow together in one order, so each placeholder meets its own
    // value in the INSERT as well as in the UPDATE.
    for (const db::Column& col : t.columns) {
        cols << db::sqlName(col.name);
        sets << db::sqlName(col.name) + QStringLiteral(" = ?");
        values.push_back(complaintValue(row, col.qname()));
    }
    if (oldNumber.trimmed().isEmpty()) {
        c.exec(QStringLiteral("INSERT INTO 客訴資料 (%1) VALUES (%2)")
                   .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               values);
    } else {
        // The key goes last, after the SET values. It is the old number, since the SET may give
        // the row a new one.
        values.push_back(oldNumber.trimmed());
        if (c.exec(QStringLiteral("UPDATE 客訴資料 SET %1 WHERE 單號 = ?").arg(sets.join(QStringLiteral(", "))), values) == 0)
            throw RuleViolation(QStringLiteral("此筆資料已不存在, 無法更新!"), QStringLiteral("更新錯誤"));
    }
    tx.commit();
    return number;
}

namespace {

// The row when exactly one matches, each column trimmed.
QStringList onlyComplaintParty(const db::Rows& rows)
{
    QStringList out;
    // Two rows are enough to tell a single match from several, hence the LIMIT 2 in the callers. A
    // key that fits three customers arrives as two rows and yields an empty list, so an ambiguous
    // key never picks a party.
    if (rows.size() != 1) return out;
    for (int i = 0; i < rows.front().size(); ++i) out << rows.front().text(i).trimmed();
    return out;
}

} // namespace

// A customer whose code and short name both equal the key is still one row, and so counts as a
// single match.
QStringList FetchCustomerByKey(db::Connection& c, const QString& key)
{
    return onlyComplaintParty(c.query(
        QStringLiteral("SELECT 客戶代號, 客戶簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 結帳日, 通訊地址, 送貨地址1, "
                       "送貨地址2, 送貨地址3, 業務員代號, 業務員名稱 FROM 客戶資料 "
                       "WHERE 客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ? LIMIT 2"),
        {key, key, key}));
}

QStringList FetchVendorByKey(db::Connection& c, const QString& key)
{
    return onlyComplaintParty(c.query(
        QStringLiteral("SELECT 廠商代號, 廠商簡稱, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址1, 送貨地址2, "
                       "送貨地址3 FROM 廠商資料 WHERE 廠商代號 = ? OR 廠商簡稱 = ? OR 索引簡碼 = ? LIMIT 2"),
        {key, key, key}));
}

// Unlike the customer and vendor lookups, several matches are no obstacle: of two people with the
// same name, the one with the lower code is returned.
QStringList FetchStaffByKey(db::Connection& c, const QString& key)
{
    const db::Rows rows = c.query(
        QStringLiteral("SELECT 人員代號, 姓名 FROM 人員資料 WHERE 人員代號 = ? OR 姓名 = ? ORDER BY 人員代號 LIMIT 1"), {key, key});
    if (rows.empty()) return {};
    return {rows.front().text(0).trimmed(), rows.front().text(1).trimmed()};
}

QStringList ComplaintCategories(db::Connection& c) { return PhraseTexts(c, QStringLiteral("12-分類")); }

ComplaintShares ReadComplaintShares(db::Connection& c, const QString& from, const QString& to)
{
    ComplaintShares out;
    // Grouping by the COALESCE puts null and empty categories into one line instead of two.
    const db::Rows rows = c.query(QStringLiteral("SELECT COALESCE(分類, '') AS 分類, COUNT(*) AS 筆數 FROM 客訴資料 "
                                                 "WHERE 日期 >= ? AND 日期 <= ? GROUP BY COALESCE(分類, '') "
                                                 "ORDER BY COUNT(*) DESC, COALESCE(分類, '')"),
                                  {from, to});
    for (const db::Row& row : rows) {
        out.lines.push_back({row.text(0), int(row.number(1)), {}});
        out.total += out.lines.back().count;
    }
    // Needs a second pass, as the total is known only after the last line. Counts of 3, 2 and 1
    // total 6 and give 50.00, 33.33 and 16.67.
    for (ComplaintShareLine& line : out.lines) line.share = ComplaintShareText(line.count, out.total);
    return out;
}

QString ComplaintShareText(double count, double total)
{
    // Avoids dividing by zero; this text has no decimals, unlike a computed share of 0.00.
    if (total == 0) return QStringLiteral("0 ％");
    return db::jetFormat(count / total * 100.0, QStringLiteral("0.00")) + QStringLiteral(" ％");
}

/*
 * Checks transfer and cash vouchers before a save and writes the automatic transfer vouchers
 * booked from other documents. The document types lock the months a voucher touches, refuse one
 * approved since it was shown, then run the checks. Automatic vouchers are found again by 單號, a
 * tag plus the document's number: WritePricedVouchers turns priced headers into lines, and
 * WriteAutomaticVouchers compares these with the stored ones and sends the differences. Its locks
 * and reads sit in VoucherReadsAhead, which a caller can build early to join them with its own
 * queries. Locks go sources, number series, months, ahead of the reads they protect.
 */
#include "accounting/Vouchers.h"
#include "common/core/Numbering.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "db/Batch.h"
#include "db/Locks.h"
#include "db/Database.h"
#include "db/Table.h"
#include <QMap>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <cmath>

namespace {

const QString kWarningTitle = QStringLiteral("警告");
const QString kErrorTitle = QStringLiteral("錯誤");

// Sums and differences of fractions seldom come out as exactly 0: 0.1 + 0.2 - 0.3 leaves about
// 5.6e-17, which counts as zero here.
bool isZero(double v) { return std::fabs(v) < 1e-9; }

// A voucher date: empty, or a real day of seven characters.
bool isVoucherDate(const QString& date)
{
    return date.isEmpty() || (date.size() == 7 && CheckRocDate(date) == 0);
}

// Drops empty codes and repeats and keeps the order of first use: 1101, "", 1101, 2101 becomes
// 1101, 2101. Both the read and the check of accounts go through it, so what is demanded is what
// was asked for.
QStringList askedAccounts(const QStringList& codes)
{
    QStringList asked;
    for (const QString& code : codes)
        if (!code.isEmpty() && !asked.contains(code)) asked << code;
    return asked;
}

// The statements reading the accounts of `codes` (accountNames' rows).
std::vector<db::Command> accountsRead(const QStringList& codes)
{
    return db::commandsIn(QStringLiteral("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 IN (%1)"), askedAccounts(codes));
}

// Refuses every account of `codes` that the chart of accounts does not hold (`rows`: what
// accountsRead's statements gave); the names of those it holds, by account.
QMap<QString, QString> accountNames(const std::vector<db::Rows>& rows, const QStringList& codes)
{
    QMap<QString, QString> names;
    for (const db::Rows& part : rows)
        for (const db::Row& r : part)
            if (!names.contains(r.text(0))) names.insert(r.text(0), r.text(1).trimmed());
    // The first missing code in the order of `codes` is the one reported.
    for (const QString& code : askedAccounts(codes))
        if (!names.contains(code)) throw RuleViolation(QStringLiteral("會計科目「%1」不存在!").arg(code), kErrorTitle);
    return names;
}

QMap<QString, QString> requireAccounts(db::Connection& c, const QStringList& codes)
{
    return accountNames(c.queryAll(accountsRead(codes)), codes);
}

// Blank texts are stored as null. The comparison with stored lines tells null from empty text, so
// the values to write have to pass through here before storedAs sees them.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// A month is the first five characters of a seven-character date: 1130415 books in 11304. A
// voucher moved from 11303 to 11304 changes the sums of both, so the new date comes in `dates` and
// the old one through `storedDates`.
void LockVoucherMonths(db::Connection& c, const QStringList& dates, const std::optional<db::Command>& storedDates)
{
    QStringList months;
    for (const QString& d : dates) months << d.trimmed().left(5);
    std::optional<db::Command> storedMonths;
    // The alias s(d) names the first column of the inner query, so `storedDates` has to select the
    // date there. Its parameters are passed on unchanged because the wrapping adds no placeholder.
    if (storedDates) storedMonths = db::Command{QStringLiteral("SELECT substr(TRIM(d), 1, 5) FROM (%1) AS s(d)").arg(storedDates->sql), storedDates->params};
    db::lockKeys(c, QStringLiteral("會計科目月計"), months, storedMonths);
}

namespace {

// The save of a voucher shown unapproved and approved since is refused.
void refuseApprovedSinceShown(db::Connection& c, const DocumentType& type, const DocumentModel& doc)
{
    // A new voucher has no stored row to compare, and a document without this choice did not
    // record what was shown; both pass. The stored number is used, not the one on the document,
    // since the save may be renumbering the voucher.
    const auto shown = doc.choices.constFind(kApprovalShownChoice);
    if (doc.isNew() || shown == doc.choices.constEnd()) return;
    RefuseApprovedSinceShown(c, type, doc.storedNumber(), shown->toString().trimmed() == QLatin1String("V"));
}

// Ties the transfer voucher's tables and column names to the shared document save, and adds the
// two steps of its own: the month locks and the checks.
class TransferVoucherDocType : public DocumentType {
public:
    TransferVoucherDocType() : DocumentType(db::table(QStringLiteral("轉帳傳票作業")), db::table(QStringLiteral("轉帳傳票作業明細")))
    {
        numberColumn = QStringLiteral("ID");
        numberName = QStringLiteral("單號");
        lineNumberColumn = QStringLiteral("NO");
        dateColumn = QStringLiteral("DATE");
        undatedTakesToday = true;
        series = kVoucherSerial;
        headerColumns = QStringList{QStringLiteral("DATE"), QStringLiteral("審單")};
        locksShared = true;
        locksSharedBeforeNumber = false;
    }

    // Beside its number series it shares the accounts' month sums alone.
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const override
    {
        // Without a header there is no new date and just the stored voucher's month is locked;
        // without a stored number it is the other way round.
        LockVoucherMonths(c, doc.header.isEmpty() ? QStringList() : QStringList{doc.text(dateColumn)},
                          stored.isEmpty() ? std::nullopt
                                           : std::optional<db::Command>({QStringLiteral("SELECT DATE FROM 轉帳傳票作業 WHERE ID = ?"), {stored}}));
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        // The approval test comes first, so a voucher approved in the meantime is refused for that
        // reason and not for a mistake in its lines.
        refuseApprovedSinceShown(c, *this, doc);
        CheckTransferVoucher(c, doc);
    }
};

// One class serves payments and receipts: their tables differ by kind, while the column names are
// the same in both.
class CashVoucherDocType : public DocumentType {
public:
    explicit CashVoucherDocType(CashVoucherKind kind)
        : DocumentType(db::table(kind == CashVoucherKind::Payment ? QStringLiteral("現金支出資料") : QStringLiteral("現金收入資料")),
                       db::table(kind == CashVoucherKind::Payment ? QStringLiteral("現金支出明細") : QStringLiteral("現金收入明細")))
    {
        numberColumn = QStringLiteral("傳票單號");
        lineNumberColumn = QStringLiteral("序");
        dateColumn = QStringLiteral("異動日期");
        undatedTakesToday = true;
        series = kVoucherSerial;
        locksShared = true;
        locksSharedBeforeNumber = false;
    }

    // As a transfer voucher.
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const override
    {
        LockVoucherMonths(c, doc.header.isEmpty() ? QStringList() : QStringList{doc.text(dateColumn)},
                          stored.isEmpty() ? std::nullopt
                                           : std::optional<db::Command>({QStringLiteral("SELECT 異動日期 FROM %1 WHERE 傳票單號 = ?").arg(headerTable.qname()), {stored}}));
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        refuseApprovedSinceShown(c, *this, doc);
        CheckCashVoucher(c, doc);
    }
};

} // namespace

// ---- checks ---------------------------------------------------------------------------------------

namespace {

// CheckTransferLines without its reads: the accounts the lines use, to be read.
QStringList checkTransferAmounts(const std::vector<TransferLine>& lines)
{
    double debits = 0, credits = 0;
    for (const TransferLine& l : lines) {
        debits += l.debit.amount;
        credits += l.credit.amount;
    }
    // Amounts are whole currency units; the margin only absorbs the binary rounding of fractions.
    if (std::fabs(debits - credits) > 1e-6) throw RuleViolation(QStringLiteral("借貸不合不能儲存!"), kWarningTitle);
    // At the cell to correct.
    for (const TransferLine& l : lines) {
        // A side may be left wholly empty, with neither account nor amount; that is how a line
        // books on one side alone. Account 1101 with amount 0 is refused here, as is an amount of
        // 500 without an account. A voucher without lines passes, since 0 equals 0.
        if (!l.debit.account.trimmed().isEmpty() && isZero(l.debit.amount))
            throw LineRuleViolation(QStringLiteral("金額不可為零!"), l.line, QStringLiteral("借方金額"), kWarningTitle);
        if (!l.credit.account.trimmed().isEmpty() && isZero(l.credit.amount))
            throw LineRuleViolation(QStringLiteral("金額不可為零!"), l.line, QStringLiteral("貸方金額"), kWarningTitle);
        if (l.debit.account.trimmed().isEmpty() && !isZero(l.debit.amount))
            throw LineRuleViolation(QStringLiteral("科目不可為空白!"), l.line, QStringLiteral("借方代號"), kWarningTitle);
        if (l.credit.account.trimmed().isEmpty() && !isZero(l.credit.amount))
            throw LineRuleViolation(QStringLiteral("科目不可為空白!"), l.line, QStringLiteral("貸方代號"), kWarningTitle);
    }
    QStringList codes;
    // Codes of empty sides go in as blanks; askedAccounts drops them before the accounts are read.
    for (const TransferLine& l : lines) codes << l.debit.account.trimmed() << l.credit.account.trimmed();
    return codes;
}

} // namespace

// The balance and cell checks run before the database is asked, so an unbalanced voucher is
// reported as such even when it also uses an unknown account.
void CheckTransferLines(db::Connection& c, const std::vector<TransferLine>& lines) { requireAccounts(c, checkTransferAmounts(lines)); }

std::vector<TransferLine> TransferLinesOf(const DocumentModel& doc)
{
    std::vector<TransferLine> out;
    for (const DocumentLine& l : doc.lines()) {
        TransferLine t;
        t.debit = {l.text(QStringLiteral("借方代號")), l.text(QStringLiteral("借方科目")), l.amount(QStringLiteral("借方金額")),
                   l.text(QStringLiteral("借方單號")), l.text(QStringLiteral("說明"))};
        t.credit = {l.text(QStringLiteral("貸方代號")), l.text(QStringLiteral("貸方科目")), l.amount(QStringLiteral("貸方金額")),
                    l.text(QStringLiteral("貸方單號")), l.text(QStringLiteral("貸方說明"))};
        // Carries the document's own line number along, so that a refused line can be pointed out
        // at its cell.
        t.line = l.number;
        out.push_back(std::move(t));
    }
    return out;
}

// An empty date passes this check; other dates have to be real days.
void CheckTransferVoucher(db::Connection& c, const DocumentModel& doc)
{
    if (!isVoucherDate(doc.text(QStringLiteral("DATE")))) throw RuleViolation(QStringLiteral("「日期」日期輸入錯誤!"), kErrorTitle);
    CheckTransferLines(c, TransferLinesOf(doc));
}

// The order of the checks decides which message the user sees first: date, zero amounts, blank
// accounts, unknown accounts, and last the total. Lines of 60 and 40 need a 合計 of 100.
void CheckCashVoucher(db::Connection& c, const DocumentModel& doc)
{
    if (!isVoucherDate(doc.text(QStringLiteral("異動日期")))) throw RuleViolation(QStringLiteral("「日期」輸入錯誤!"), kErrorTitle);
    const QString amount = QStringLiteral("金額"), account = QStringLiteral("會計科目");
    double sum = 0;
    for (const DocumentLine& l : doc.lines()) {
        if (isZero(l.amount(amount))) throw LineRuleViolation(QStringLiteral("金額不可為零!"), l.number, amount, kWarningTitle);
        sum += l.amount(amount);
    }
    QStringList codes;
    for (const DocumentLine& l : doc.lines()) {
        if (l.text(account).isEmpty()) throw LineRuleViolation(QStringLiteral("科目不可為空白!"), l.number, account, kWarningTitle);
        codes << l.text(account);
    }
    requireAccounts(c, codes);
    if (std::fabs(sum - doc.amount(QStringLiteral("合計"))) > 1e-6)
        throw RuleViolation(QStringLiteral("借貸不合不能儲存!"), kWarningTitle);
}

// ---- automatic vouchers ------------------------------------------------------------------------

namespace {

// A condition always true of an automatic voucher's source (a tag and a number), on the server
// only. Hand-made vouchers have an empty 單號, and where they are most of them, the server's reused
// plan for "單號 = ?" expects every voucher to match and walks the whole ID index for the first;
// this range tells it that few do, so that it seeks the index on (單號, ID), as it does for a given
// value. The embedded engine plans a statement once, for the equality, and would take the range
// instead.
QString sourceGiven(db::Engine e, const QString& alias = {})
{
    // `alias` brings its own dot: "h." gives " AND h.單號 > ''". The condition has no placeholder,
    // so the parameters of a query are the same on both engines.
    return e == db::Engine::Postgres ? QStringLiteral(" AND %1單號 > ''").arg(alias) : QString();
}

} // namespace

// The statement is kept apart from the reading of its result, AutomaticVoucherOf, so that a caller
// can send it together with other reads. With several vouchers under one 單號 the lowest ID is
// taken.
db::Command AutomaticVoucherRead(db::Engine e, const QString& tag, const QString& number)
{
    return {QStringLiteral("SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?%1 ORDER BY 單號, ID LIMIT 1").arg(sourceGiven(e)), {tag + number.trimmed()}};
}

QString AutomaticVoucherOf(const db::Rows& rows) { return rows.empty() ? QString() : rows.front().text(0).trimmed(); }

QString FindAutomaticVoucher(db::Connection& c, const QString& tag, const QString& number)
{
    const db::Command read = AutomaticVoucherRead(c.engine(), tag, number);
    return AutomaticVoucherOf(c.query(read.sql, read.params));
}

namespace {

// Unlike AutomaticVoucherRead this has no limit, because several vouchers can carry the same 單號
// and a removal has to reach them all.
db::Command vouchersRead(db::Engine e, const QString& source)
{
    return {QStringLiteral("SELECT ID FROM 轉帳傳票作業 WHERE 單號 = ?%1 ORDER BY 單號, ID").arg(sourceGiven(e)), {source}};
}

// Removes the vouchers `rows` (vouchersRead's) with their lines; the ID of the first, "" when there
// was none.
QString removeVouchers(db::Connection& c, const db::Rows& rows)
{
    std::vector<db::Command> deletes;
    for (const db::Row& r : rows) {
        // Lines go before their header, and both deletes use the ID just as it was read; the
        // trimmed form is for the caller's result.
        deletes.push_back({QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE ID = ?"), {r.text(0)}});
        deletes.push_back({QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE ID = ?"), {r.text(0)}});
    }
    db::execLater(c, deletes);
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

// Removes the vouchers of one 單號 with their lines; the ID of the first, "" when there was none.
QString removeVouchersOf(db::Connection& c, const QString& source)
{
    const db::Command read = vouchersRead(c.engine(), source);
    return removeVouchers(c, c.query(read.sql, read.params));
}

} // namespace

// front() is valid because the list version returns one entry per voucher, an empty one for a
// voucher without lines.
QString WriteAutomaticVoucher(db::Connection& c, const AutomaticVoucher& v) { return WriteAutomaticVouchers(c, {v}).front(); }

namespace {

// The columns of a voucher line an automatic voucher writes, before its ID and NO.
const QStringList& voucherLineColumns()
{
    // The order is a contract: the stored lines are read from column 5 on in this order, and the
    // values to write are pushed as five debit and then five credit fields in the same order. A
    // change here has to be made there too.
    static const QStringList columns{QStringLiteral("借方代號"), QStringLiteral("借方科目"), QStringLiteral("借方金額"), QStringLiteral("借方單號"),
                                     QStringLiteral("說明"),     QStringLiteral("貸方代號"), QStringLiteral("貸方科目"), QStringLiteral("貸方金額"),
                                     QStringLiteral("貸方單號"), QStringLiteral("貸方說明")};
    return columns;
}

// A voucher as stored: its header's DATE, 單號 and 審單, and its lines' values (voucherLineColumns) by NO.
struct StoredVoucher {
    // Kept exactly as stored, including spaces around it, since the writer decides by them whether
    // the voucher can stay under this ID.
    QString id;
    QVariant date, source, approved;
    std::map<qlonglong, db::Params> lines;
};

// Whether a stored value is the one writing `written` would store: the same kind (none, number,
// text) and the same value. In doubt, not the same, and the value is written.
bool storedAs(const QVariant& stored, const QVariant& written)
{
    if (stored.isNull() || written.isNull()) return stored.isNull() && written.isNull();
    const bool number = written.typeId() == QMetaType::Double;
    const bool storedNumber = stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong;
    // A stored integer 500 equals a written 500.0, because a whole amount may come back from the
    // database as an integer. The text "500" does not equal 500.0 and is written over.
    if (number || storedNumber) return number && storedNumber && stored.toDouble() == written.toDouble();
    return stored.typeId() == QMetaType::QString && written.typeId() == QMetaType::QString && stored.toString() == written.toString();
}

bool storedAs(const db::Params& stored, const db::Params& written)
{
    if (stored.size() != written.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i)
        if (!storedAs(stored[i], written[i])) return false;
    return true;
}

// The 單號 the voucher is to carry after the write.
QString sourceOf(const AutomaticVoucher& v) { return v.tag + v.number.trimmed(); }
// The 單號 the voucher was last stored under, for a document whose number has changed. With tag T,
// number 2 and stored number 1 this is T1 while sourceOf gives T2; without a stored number both
// are the same.
QString storedOf(const AutomaticVoucher& v) { return v.storedNumber.trimmed().isEmpty() ? sourceOf(v) : v.tag + v.storedNumber.trimmed(); }

// The order follows the vouchers and repeats are dropped. WriteAutomaticVouchers compares this
// list with that of a read made ahead, so both have to be built here.
QStringList voucherSources(const std::vector<AutomaticVoucher>& vouchers)
{
    QStringList sources;
    for (const AutomaticVoucher& v : vouchers) sources << storedOf(v) << sourceOf(v);
    sources.removeDuplicates();
    return sources;
}

} // namespace

// Takes the locks at once but just prepares the reads; the caller runs `commands` and hands the
// results to take(). The commands stand in a fixed order, stored vouchers, accounts, then perhaps
// the number series, and storedReads and accountReads mark the borders between them.
VoucherReadsAhead::VoucherReadsAhead(db::Connection& c, const std::vector<AutomaticVoucher>& vouchers, const QStringList& codes, const QString& date)
    : sources(voucherSources(vouchers)), accounts(askedAccounts(codes)), seriesDate(date)
{
    const db::Engine e = c.engine();
    // The vouchers of these sources are written by the writers of their documents alone; then the
    // series that may number them and the months they and the stored ones book in.
    db::lockKeys(c, QStringLiteral("傳票來源"), sources);
    QStringList dates{date};
    // An undated voucher is numbered in today's series, so today stands in for its date here. The
    // month locks below take the date as given, since that is what gets stored.
    for (const AutomaticVoucher& v : vouchers) dates << (v.date.trimmed().isEmpty() ? TodayRocDate() : v.date.trimmed());
    LockSerialNumbers(c, QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), kVoucherSerial, dates);
    dates.clear();
    for (const AutomaticVoucher& v : vouchers) dates << v.date.trimmed();
    LockVoucherMonths(c, dates, db::Command{QStringLiteral("SELECT DATE FROM 轉帳傳票作業 WHERE 單號 = ANY(CAST(? AS TEXT[]))"), {db::textArray(sources)}});
    // The stored vouchers in the order of the index on (單號, ID): ordered by ID alone, a planner that
    // takes most vouchers to share one 單號 walks the whole ID index instead.
    QStringList lineColumns;
    for (const QString& col : voucherLineColumns()) lineColumns << QStringLiteral("d.") + col;
    // The left join keeps a voucher without lines, as one row whose NO is null. The second
    // argument puts a literal %1 back into the text, for commandsInAtOnce to fill with the
    // sources. The column positions, 單號 0, ID 1, DATE 2, 審單 3, NO 4 and line values from 5, are
    // relied on by WriteAutomaticVouchers.
    commands = db::commandsInAtOnce(e,
                                    QStringLiteral("SELECT h.單號, h.ID, h.DATE, h.審單, d.NO, %1 FROM 轉帳傳票作業 h LEFT JOIN 轉帳傳票作業明細 d ON d.ID = h.ID "
                                                   "WHERE h.單號 IN (%2)%3 ORDER BY h.單號, h.ID")
                                        .arg(lineColumns.join(QStringLiteral(", ")), QStringLiteral("%1"), sourceGiven(e, QStringLiteral("h."))),
                                    sources);
    storedReads = commands.size();
    for (db::Command& read : accountsRead(accounts)) commands.push_back(std::move(read));
    accountReads = commands.size() - storedReads;
    // The series read may be missing, so it has to stay last: the writer notices it by there being
    // more results than storedReads and accountReads account for.
    if (!seriesDate.isEmpty())
        if (const auto series = SerialNumberRead(c, QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), kVoucherSerial, seriesDate))
            commands.push_back(*series);
}

// Expects the results in the order of `commands`, one for each.
void VoucherReadsAhead::take(std::vector<db::Rows> got) { rows = std::move(got); }

// Brings the stored vouchers in line with `vouchers` and returns their IDs in the same order. A
// voucher without lines means that none should exist: what is stored under its sources is removed
// and its ID is "". An existing voucher keeps its ID, so numbers do not change when a document is
// saved again.
std::vector<QString> WriteAutomaticVouchers(db::Connection& c, const std::vector<AutomaticVoucher>& vouchers, const VoucherReadsAhead* ahead)
{
    QStringList codes;
    for (const AutomaticVoucher& v : vouchers) {
        // The whole list is checked before the transaction starts, so one bad voucher stops the
        // call before locks are taken here or rows written.
        if (!isVoucherDate(v.date.trimmed())) throw RuleViolation(QStringLiteral("「日期」日期輸入錯誤!"), kErrorTitle);
        codes << checkTransferAmounts(v.lines);
    }

    // What it shares with other saves it locks: the sources' vouchers, the series, the month sums
    // (their triggers' upserts).
    db::Transaction tx(c, db::Writes::Declared);
    // The accounts and the vouchers to replace read at once (or ahead): each stored number's, and a
    // voucher left under a new number (written before by hand or by an older save), which goes too.
    const QStringList sources = voucherSources(vouchers);
    // The series of the first voucher with lines, read with them: it numbers that voucher when it
    // needs a new number and nothing was removed before it.
    const auto firstWithLines = std::find_if(vouchers.begin(), vouchers.end(), [](const AutomaticVoucher& v) { return !v.lines.empty(); });
    // Points into `vouchers` and is compared by address in the loop below, which therefore has to
    // go over the list by reference.
    const AutomaticVoucher* numbered = firstWithLines == vouchers.end() ? nullptr : &*firstWithLines;
    const QString seriesDate = !numbered ? QString() : numbered->date.trimmed().isEmpty() ? TodayRocDate() : numbered->date.trimmed();
    // Reads made ahead are used if they were made for the same sources, the same series date and
    // at least the accounts needed now. If the guess was wrong in one of these, the locks and
    // reads are done afresh below.
    bool covered = ahead && ahead->sources == sources && (!numbered || ahead->seriesDate == seriesDate);
    for (const QString& code : askedAccounts(codes)) covered = covered && ahead->accounts.contains(code);
    std::optional<VoucherReadsAhead> own;
    if (!covered) {
        own.emplace(c, vouchers, codes, seriesDate);
        own->take(c.queryAll(own->commands));
    }
    const VoucherReadsAhead& read = covered ? *ahead : *own;
    const std::vector<db::Rows>& got = read.rows;
    const size_t accounts = read.storedReads;
    const bool seriesRead = numbered && got.size() > read.storedReads + read.accountReads;
    // The leading :: reaches the function, because the variable being declared already hides its
    // name. An unknown account throws here, before the first write is queued.
    const QMap<QString, QString> accountNames =
        ::accountNames(std::vector<db::Rows>(got.begin() + std::ptrdiff_t(accounts), got.begin() + std::ptrdiff_t(accounts + read.accountReads)), codes);
    std::map<QString, std::vector<StoredVoucher>> stored;   // the vouchers under each 單號, lowest ID first
    for (size_t i = 0; i < accounts; ++i)
        for (const db::Row& r : got[i]) {
            std::vector<StoredVoucher>& under = stored[r.text(0)];
            // Rows of one voucher stand together thanks to the order by 單號 and ID, so comparing
            // with the last one is enough. Rows for ID 5 with NO 1 and 2, then ID 7 with NO 1,
            // give two vouchers, the first with two lines.
            if (under.empty() || under.back().id != r.text(1)) under.push_back({r.text(1), r[2], r[0], r[3], {}});
            // This is the row the left join gives for a voucher without lines.
            if (r.isNull(4)) continue;
            db::Params values;
            for (int k = 0; k < int(voucherLineColumns().size()); ++k) values.push_back(r[5 + k]);
            under.back().lines[qlonglong(r.number(4))] = std::move(values);
        }

    // Written in order; a voucher that needs a new number first sends what comes before it, so that
    // it is numbered as if each voucher had been written alone. A voucher kept under its ID is written
    // where it differs from what writing it afresh would store: its header unapproved, its lines by NO.
    QStringList removed;
    // Value order has to match the column lists in `send`: new headers are ID, DATE, 單號; changed
    // headers put the key ID last; new and changed lines end with ID and NO.
    std::vector<db::Params> heads, lines, headChanges, lineChanges, linesGone;
    bool removedAny = false;
    auto send = [&] {
        // Has to be noted before `removed` is cleared. After a removal the series read at the
        // start no longer tells the next number, as it was read while the removed vouchers still
        // stood.
        if (!removed.isEmpty()) removedAny = true;
        // Deletions lead so that a voucher written afresh does not meet its old rows, and headers
        // are inserted ahead of their lines.
        std::vector<db::Command> writes = db::commandsIn(QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE ID IN (%1)"), removed);
        for (db::Command& w : db::commandsIn(QStringLiteral("DELETE FROM 轉帳傳票作業 WHERE ID IN (%1)"), removed)) writes.push_back(std::move(w));
        for (const db::Params& key : linesGone) writes.push_back({QStringLiteral("DELETE FROM 轉帳傳票作業明細 WHERE ID = ? AND NO = ?"), key});
        for (db::Command& w : db::updateRows(c.engine(), QStringLiteral("轉帳傳票作業"), {QStringLiteral("DATE"), QStringLiteral("單號"), QStringLiteral("審單")},
                                             {QStringLiteral("ID")}, headChanges))
            writes.push_back(std::move(w));
        for (db::Command& w : db::updateRowsAtOnce(c, QStringLiteral("轉帳傳票作業明細"), voucherLineColumns(), {QStringLiteral("ID"), QStringLiteral("NO")},
                                                   lineChanges))
            writes.push_back(std::move(w));
        for (db::Command& w : db::insertRows(c, QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID"), QStringLiteral("DATE"), QStringLiteral("單號")}, heads))
            writes.push_back(std::move(w));
        for (db::Command& w : db::insertRows(c, QStringLiteral("轉帳傳票作業明細"),
                                             voucherLineColumns() + QStringList{QStringLiteral("ID"), QStringLiteral("NO")}, lines))
            writes.push_back(std::move(w));
        db::execLater(c, writes);   // with the caller's next statement or the commit
        // Emptied after queuing, so that the next call does not write the same rows twice.
        for (auto* list : {&heads, &lines, &headChanges, &lineChanges, &linesGone}) list->clear();
        removed.clear();
    };
    std::vector<QString> ids;
    for (const AutomaticVoucher& v : vouchers) {
        const QString date = v.date.trimmed(), source = sourceOf(v);
        std::optional<StoredVoucher> kept;
        // The stored number is looked up first, so a renumbered document keeps its voucher: the
        // one under T1 is kept and gets 單號 T2, while another already under T2 is removed. Of
        // several under one source the lowest ID is kept. For a voucher without lines they are all
        // removed.
        for (const QString& from : {storedOf(v), source}) {
            const auto found = stored.find(from);
            if (found == stored.end()) continue;
            for (StoredVoucher& old : found->second) {
                if (!kept && !v.lines.empty()) kept = std::move(old);
                else removed << old.id;
            }
            // When both sources are equal, this makes the second round find nothing, so the kept
            // voucher is not handled again.
            stored.erase(found);
        }
        if (v.lines.empty()) {
            ids.emplace_back();
            continue;
        }
        QString id;
        if (kept && kept->id != kept->id.trimmed()) {   // written afresh under its ID as the voucher keeps it
            removed << kept->id;
            id = kept->id.trimmed();
            // Without `kept` there are no old lines to compare below, so the lines are all
            // inserted under the trimmed ID.
            kept.reset();
            heads.push_back({id, date, source});
        } else if (kept) {
            id = kept->id;
            // A voucher whose 審單 is set gets a header change even when date and source are the
            // same, which sets 審單 back to null.
            if (!storedAs(kept->date, date) || !storedAs(kept->source, source) || !kept->approved.isNull())
                headChanges.push_back({date, source, QVariant(), id});
        } else {
            send();
            std::optional<QString> next;
            // The series result is the last of the reads and was made for this one voucher's date.
            // If that voucher keeps its old ID the result goes unused, and later vouchers read the
            // series themselves.
            if (&v == numbered && seriesRead && !removedAny)
                next = SerialNumberFrom(got.back(), QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), kVoucherSerial, seriesDate);
            // This read comes after the writes queued by send(), so a second new voucher in the
            // same call sees the number the first one took.
            id = next ? *next
                      : NextSerialNumber(c, QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), kVoucherSerial,
                                         &v == numbered ? seriesDate : date.isEmpty() ? TodayRocDate() : date);
            heads.push_back({id, date, source});
        }
        std::map<qlonglong, db::Params> before;
        if (kept) before = std::move(kept->lines);
        qlonglong no = 0;
        for (const TransferLine& l : v.lines) {
            db::Params values;
            // Debit first, then credit, five values for a side, as voucherLineColumns lists them.
            for (const TransferSide* s : {&l.debit, &l.credit}) {
                const QString account = s->account.trimmed();
                QString name = s->name.trimmed();
                // A name given by the caller stays; a blank one is taken from the chart of
                // accounts.
                if (name.isEmpty() && !account.isEmpty()) name = accountNames.value(account);
                // An empty side stores null as its amount, not 0. A side with an account cannot
                // have amount 0 here, since the checks refused it.
                const bool unused = account.isEmpty() && isZero(s->amount);
                values.push_back(textOrNull(account));
                values.push_back(textOrNull(name));
                values.push_back(unused ? QVariant() : QVariant(s->amount));
                values.push_back(textOrNull(s->reference.trimmed()));
                values.push_back(textOrNull(s->text.trimmed()));
            }
            ++no;
            const auto was = before.find(no);
            const bool same = was != before.end() && storedAs(was->second, values);
            const bool stored = was != before.end();
            // Both flags are worked out first because erasing invalidates `was`. What stays in
            // `before` after the loop is the lines to delete.
            if (stored) before.erase(was);
            if (same) continue;
            values.insert(values.end(), {id, no});
            (stored ? lineChanges : lines).push_back(std::move(values));
        }
        for (const auto& [gone, values] : before) linesGone.push_back({id, gone});
        ids.push_back(id);
    }
    // Sends what has gathered since the last new number; without it the kept vouchers' changes and
    // the last voucher's lines would be lost.
    send();
    tx.commit();
    return ids;
}

// Books a voucher for each of `numbers` from the header rows that rule.headers selects, and
// returns the results of the `alongside` queries, which travel with the header reads. A number
// without a header row, or with a total of 0, ends up without lines, which makes
// WriteAutomaticVouchers remove its voucher.
std::vector<db::Rows> WritePricedVouchers(db::Connection& c, const PricedVoucherRule& rule, const QStringList& numbers,
                                          const QString& storedNumber, const std::vector<db::Command>& alongside,
                                          const std::optional<PricedVoucherExpected>& expected)
{
    std::vector<AutomaticVoucher> vouchers;
    for (const QString& number : numbers) vouchers.push_back({rule.tag, number, storedNumber, {}, {}});
    std::optional<VoucherReadsAhead> ahead;
    // The headers are not read yet, so date and accounts are the caller's forecast. It lets the
    // voucher reads go out together with the header reads. The accounts of the rule are added
    // because a header with a blank account falls back on them. A wrong forecast costs a second
    // read but does not change the result.
    if (expected) {
        QStringList accounts;
        for (const QString& a : expected->accounts) accounts << a.trimmed();
        accounts << rule.debit.account << rule.credit.account << rule.tax.account;
        const QString date = expected->date.trimmed();
        ahead.emplace(c, vouchers, accounts, date.isEmpty() ? TodayRocDate() : date);
    }
    // The order headers, reads ahead, alongside is what headReads and aheadEnd cut apart again
    // below.
    std::vector<db::Command> reads = db::commandsInAtOnce(c.engine(), rule.headers, numbers);
    const size_t headReads = reads.size();
    if (ahead) reads.insert(reads.end(), ahead->commands.begin(), ahead->commands.end());
    const size_t aheadEnd = reads.size();
    reads.insert(reads.end(), alongside.begin(), alongside.end());
    std::vector<db::Rows> got = reads.empty() ? std::vector<db::Rows>() : c.queryAll(reads);
    // This part is copied, not moved, and byNumber then points into the header part of `got`, so
    // `got` has to stay untouched until the vouchers are filled.
    if (ahead) ahead->take(std::vector<db::Rows>(got.begin() + std::ptrdiff_t(headReads), got.begin() + std::ptrdiff_t(aheadEnd)));
    std::map<QString, const db::Row*> byNumber;
    for (size_t i = 0; i < headReads; ++i)
        for (const db::Row& r : got[i]) byNumber.emplace(r.text(0), &r);
    for (AutomaticVoucher& v : vouchers) {
        const QString& number = v.number;
        const auto found = byNumber.find(number);
        // Positions in the header query: 0 number, 1 date, 2 text for the summary, 3 and 4 debit
        // account and name, 5 and 6 credit account and name, 8 tax, 9 total including tax. A query
        // given in a rule has to keep to them.
        if (found != byNumber.end() && found->second->number(9) != 0) {
            const db::Row& h = *found->second;
            const QString reference = rule.tag + number, text = number + QStringLiteral(",") + h.text(2).trimmed();
            TransferSide debit{h.text(3).trimmed(), h.text(4).trimmed(), 0, reference, text};
            TransferSide credit{h.text(5).trimmed(), h.text(6).trimmed(), 0, reference, text};
            // Account and name are replaced together, so a name from the header is not left beside
            // the account of the rule.
            if (debit.account.isEmpty()) std::tie(debit.account, debit.name) = std::pair{rule.debit.account, rule.debit.name};
            if (credit.account.isEmpty()) std::tie(credit.account, credit.name) = std::pair{rule.credit.account, rule.credit.name};
            const double total = h.number(9), tax = h.number(8);
            (rule.partyOnDebit ? debit : credit).amount = total;
            TransferSide& other = rule.partyOnDebit ? credit : debit;
            // The party's side bears the total, the other side the total less tax. For 1050 with
            // tax 50 and the party on the debit side: debit 1050 and credit 1000 here, then credit
            // 50 in the tax line, so both sides sum to 1050.
            other.amount = total - tax;
            // Returns that cancel the sales or purchases to the tax leave that side empty, as the
            // tax line's other side is.
            if (isZero(other.amount)) other = {};
            v.date = h.text(1).trimmed();
            v.lines.push_back({debit, credit});
            if (tax != 0) {
                const TransferSide taxSide{rule.tax.account, rule.tax.name, tax, reference, text};
                // The tax stands on the side opposite the party, in a line whose other side is
                // empty.
                v.lines.push_back(rule.partyOnDebit ? TransferLine{{}, taxSide} : TransferLine{taxSide, {}});
            }
        }
    }
    WriteAutomaticVouchers(c, vouchers, ahead ? &*ahead : nullptr);
    // The alongside results can be moved out now, as the vouchers are written and `got` is not
    // used again.
    return std::vector<db::Rows>(std::make_move_iterator(got.begin() + std::ptrdiff_t(aheadEnd)), std::make_move_iterator(got.end()));
}

// With noAutoVoucher set to 1, vouchers are neither created nor updated, but those whose document
// no longer exists are still removed. Otherwise this is a plain WritePricedVouchers.
void SettlePricedVouchers(db::Connection& c, const PricedVoucherRule& rule, const QStringList& numbers)
{
    if (login().switches.noAutoVoucher.trimmed() != QStringLiteral("1")) {
        WritePricedVouchers(c, rule, numbers);
        return;
    }
    if (numbers.isEmpty()) return;
    // The numbers whose documents still exist. They are compared trimmed on both sides, so padding
    // in a stored number does not make its document look deleted.
    QSet<QString> standing;
    for (const db::Rows& rows : c.queryAll(db::commandsInAtOnce(c.engine(), rule.headers, numbers)))
        for (const db::Row& r : rows) standing.insert(r.text(0).trimmed());
    QStringList gone;
    for (const QString& n : numbers)
        if (!standing.contains(n.trimmed())) gone << n;
    // These numbers have no header row, so they come out without lines and their vouchers are
    // removed.
    if (!gone.isEmpty()) WritePricedVouchers(c, rule, gone);
}

// Just builds the statement; the caller runs it. The voucher keeps its ID and its lines and gets a
// new 單號. Both numbers go in as given, so `from` has to be in the trimmed form that was stored.
db::Command RenumberAutomaticVoucher(const QString& tag, const QString& from, const QString& to)
{
    return {QStringLiteral("UPDATE 轉帳傳票作業 SET 單號 = ? WHERE 單號 = ?"), {tag + to, tag + from}};
}

void RemoveAutomaticVoucher(db::Connection& c, const QString& tag, const QString& number)
{
    db::Transaction tx(c, db::Writes::Declared);
    // The source is locked before the months are worked out from its stored vouchers. This is the
    // order VoucherReadsAhead takes them in, so two writers do not end up waiting for each other.
    db::lockKeys(c, QStringLiteral("傳票來源"), {tag + number.trimmed()});
    LockVoucherMonths(c, {}, db::Command{QStringLiteral("SELECT DATE FROM 轉帳傳票作業 WHERE 單號 = ?"), {tag + number.trimmed()}});
    removeVouchersOf(c, tag + number.trimmed());
    tx.commit();
}

// ---- transfer vouchers ---------------------------------------------------------------------------

const DocumentType& TransferVoucherType()
{
    static const TransferVoucherDocType t;
    return t;
}

void RemoveTransferVoucher(db::Connection& c, const QString& id)
{
    const DocumentType& type = TransferVoucherType();
    db::Transaction tx(c);
    // The header is read before the removal, because afterwards its 單號, which tells what the
    // voucher came from, is gone.
    const std::optional<db::Row> head = StoredHeader(c, type, id);
    const QString source = head ? head->text(QStringLiteral("單號")).trimmed() : QString();
    RemoveDocument(c, type, id);
    // Removing the voucher of a cashed receipt or payment sets that document's 已兌現 back to N in
    // the same transaction. mid(2) cuts off the tag, so both tags have to be two characters long.
    // Vouchers from other sources need nothing more.
    if (source.startsWith(kVoucherTagReceiptCashed))
        c.exec(QStringLiteral("UPDATE 收款銷帳資料 SET 已兌現 = 'N' WHERE 銷帳單號 = ?"), {source.mid(2)});
    else if (source.startsWith(kVoucherTagPaymentCashed))
        c.exec(QStringLiteral("UPDATE 付款銷帳資料 SET 已兌現 = 'N' WHERE 付款單號 = ?"), {source.mid(2)});
    tx.commit();
}

// ---- cash vouchers ---------------------------------------------------------------------------------

const DocumentType& CashVoucherType(CashVoucherKind kind)
{
    static const CashVoucherDocType payment(CashVoucherKind::Payment), receipt(CashVoucherKind::Receipt);
    return kind == CashVoucherKind::Payment ? payment : receipt;
}

// ---- approval ----------------------------------------------------------------------------------------

void RefuseApprovedSinceShown(db::Connection& c, const DocumentType& type, const QString& number, bool approvedWhenShown)
{
    // A voucher already approved when it was shown is not refused here, since its approval is no
    // news to the user. One that is no longer stored passes as well.
    if (approvedWhenShown) return;
    const std::optional<db::Row> stored = StoredHeader(c, type, number);
    if (stored && stored->text(QStringLiteral("審單")).trimmed() == QLatin1String("V"))
        throw RuleViolation(kApprovedVoucherText, kErrorTitle, RuleViolation::Icon::Stop);
}

void ApproveVouchers(db::Connection& c, const QString& fromMonth, const QString& toMonth)
{
    const QString from = fromMonth.trimmed(), to = toMonth.trimmed();
    // A month has five characters, such as 11304; adding 01 makes 1130401, which can be checked as
    // a day. The fixed length matters for the updates too, which compare months as text: 09912
    // sorts before 10001.
    for (const QString& m : {from, to})
        if (m.size() != 5 || CheckRocDate(m + QStringLiteral("01")) != 0)
            throw RuleViolation(QStringLiteral("「年月」日期輸入錯誤！"), kErrorTitle);
    // The three tables are approved together or not at all. Both end months are included, and a
    // first month after the last one matches no voucher.
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 轉帳傳票作業 SET 審單 = 'V' WHERE substr(DATE, 1, 5) BETWEEN ? AND ?"), {from, to});
    c.exec(QStringLiteral("UPDATE 現金收入資料 SET 審單 = 'V' WHERE substr(異動日期, 1, 5) BETWEEN ? AND ?"), {from, to});
    c.exec(QStringLiteral("UPDATE 現金支出資料 SET 審單 = 'V' WHERE substr(異動日期, 1, 5) BETWEEN ? AND ?"), {from, to});
    tx.commit();
}

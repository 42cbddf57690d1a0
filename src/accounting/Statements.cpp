/*
 * Turns a span of months into the figures of the income statement and the balance sheet. The
 * income side sums dated entries of 科目餘額表 between dateBounds, the balance side sums the month
 * totals of 各月餘額表 between monthBounds, and both look up an account's class in 會計科目資料.
 * ComputePeriodResult links the two: run it first, then hand its result to EquitySchedule and
 * ComputeBalanceTotals, which add the income to equity. Amounts leave the sums through
 * StatementRound, and nothing is kept between calls.
 */
#include "accounting/Statements.h"
#include "accounting/Accounts.h"
#include "accounting/LedgerFormat.h"
#include <algorithm>
#include <cmath>

namespace statement_sql {


// Entry dates of the period: a date lies in it when its month does.
db::Params dateBounds(const StatementPeriod& p)
{
    const QString to = p.to.trimmed();
    // "99" sorts after any day of the month: to = 11203 gives 1120399, above 1120331, while from =
    // 11201 sorts below 1120101 as its prefix. An empty last month must stay empty, because a bare
    // "99" would sort after ordinary dates and let everything from the first month on into the
    // period.
    return {p.from.trimmed(), to.isEmpty() ? QString() : to + QStringLiteral("99")};
}

// 年月 holds a month without a day, so the last month needs no suffix here. Use these bounds with 年月
// and dateBounds with 日期.
db::Params monthBounds(const StatementPeriod& p) { return {p.from.trimmed(), p.to.trimmed()}; }

// Parameters are bound by position, so the values of `a` must belong to the question marks that
// stand before those of `b`.
db::Params join(db::Params a, const db::Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A sum of an account's postings that cancel out (10.1 and 20.2 against 30.3) misses 0 by a
// hair in binary.
bool isZero(double v) { return SumWithoutNoise(v) == 0; }

} // namespace statement_sql


// Goes through text to drop binary noise: 0.1 + 0.2 comes back as 0.3. Digits count from the first
// non-zero one, so a leftover such as 3.6e-15 survives; test for zero with isZero instead.
double StatementRound(double v)
{
    // Infinity and NaN pass through unchanged, so the check at the end of ComputeIncomeStatement
    // still sees them.
    if (!std::isfinite(v)) return v;
    return QString::number(v, 'g', 15).toDouble();
}

// Compares the code exactly, without trimming; whatever is not 41 or 71 is treated as a debit
// class.
bool IncomeClassIsCredit(const QString& classCode) { return classCode == QStringLiteral("41") || classCode == QStringLiteral("71"); }

// A code outside the five classes yields 0, which can't be told from a class without postings.
double IncomeFigures::classAmount(const QString& classCode) const
{
    if (classCode == QStringLiteral("41")) return revenue;
    if (classCode == QStringLiteral("51")) return costOfSales;
    if (classCode == QStringLiteral("61")) return operatingExpenses;
    if (classCode == QStringLiteral("71")) return nonOperatingIncome;
    if (classCode == QStringLiteral("81")) return nonOperatingExpenses;
    return 0;
}

double IncomeClassAmount(db::Connection& c, const QString& classCode, const StatementPeriod& p)
{
    // The inner join drops entries whose account is not in the chart. The sum is debit - credit
    // whatever the class: debits of 100 and credits of 1000 give -900, returned as 900 for class
    // 41 and as -900 for class 51.
    const double debitMinusCredit = db::jetVal(
        c.scalar(QStringLiteral("SELECT SUM(e.借方金額 - e.貸方金額) FROM 科目餘額表 e JOIN 會計科目資料 a ON a.會計科目 = e.會計科目\n"
                   "WHERE a.分類代號 = ? AND e.日期 >= ? AND e.日期 <= ?"),
                 statement_sql::join({classCode}, statement_sql::dateBounds(p))));
    return StatementRound(IncomeClassIsCredit(classCode) ? -debitMinusCredit : debitMinusCredit);
}

void ComputeIncomeStatement(db::Connection& c, const StatementPeriod& p, IncomeFigures& f)
{
    // Cleared before the first query, so a failure part way leaves zeros and not figures of an
    // earlier call.
    f = IncomeFigures{};
    f.revenue = IncomeClassAmount(c, QStringLiteral("41"), p);
    f.costOfSales = IncomeClassAmount(c, QStringLiteral("51"), p);
    f.operatingExpenses = IncomeClassAmount(c, QStringLiteral("61"), p);
    f.nonOperatingIncome = IncomeClassAmount(c, QStringLiteral("71"), p);
    f.nonOperatingExpenses = IncomeClassAmount(c, QStringLiteral("81"), p);
    // Each result builds on the rounded one before it: revenue 1000, cost 600, operating expenses
    // 250, other income 30 and other expenses 10 give 400, then 150, then 170.
    f.grossProfit = StatementRound(f.revenue - f.costOfSales);
    f.operatingIncome = StatementRound(f.grossProfit - f.operatingExpenses);
    f.netIncome = StatementRound(f.operatingIncome + f.nonOperatingIncome - f.nonOperatingExpenses);
    // One check is enough: an infinite or NaN class sum carries through the subtractions into
    // netIncome. `f` keeps what was filled in when this throws.
    if (!std::isfinite(f.netIncome)) throw std::overflow_error("overflow");
}

// When a query fails the caller gets the exception and no partial figures; use the overload with
// `f` to keep the classes already read.
IncomeFigures ComputeIncomeStatement(db::Connection& c, const StatementPeriod& p)
{
    IncomeFigures f;
    ComputeIncomeStatement(c, p, f);
    return f;
}

QString MonthBefore(const QString& month)
{
    const QString m = month.trimmed();
    // January steps back to month 12 of the year before: 11301 gives 112 and 12. Both parts are
    // padded with zeros because months are compared as text. The month must be a full five-digit
    // YYYMM.
    if (m.right(2) == QStringLiteral("01")) return QStringLiteral("%1").arg(m.left(3).toInt() - 1, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    return m.left(3) + QStringLiteral("%1").arg(m.right(2).toInt() - 1, 2, 10, QLatin1Char('0'));
}

PeriodResult ComputePeriodResult(db::Connection& c, const StatementPeriod& p)
{
    PeriodResult r;
    // For 11201 to 11203 the earlier piece covers 11201 to 11202 and the last one 11203. A single
    // month has nothing before it, so the five queries are spared and `earlier` keeps its 0.
    if (p.from.trimmed() != p.to.trimmed())
        r.earlier = ComputeIncomeStatement(c, {p.from, MonthBefore(p.to)}).netIncome;
    r.lastMonth = ComputeIncomeStatement(c, {p.to, p.to}).netIncome;
    return r;
}

PeriodResult ComputePeriodResult(db::Connection& c, const StatementPeriod& p, const std::function<void(const std::exception&)>& failed)
{
    PeriodResult r;
    // `failed` is called inside the handler, once for each piece that fails, so it can run twice.
    // It must hold a function, since calling an empty std::function throws, and an exception from
    // it ends the whole computation.
    auto piece = [&](double& target, const StatementPeriod& span) {
        try {
            target = ComputeIncomeStatement(c, span).netIncome;
        } catch (const std::exception& e) {
            target = 0;
            failed(e);
        }
    };
    if (p.from.trimmed() != p.to.trimmed()) piece(r.earlier, {p.from, MonthBefore(p.to)});
    piece(r.lastMonth, {p.to, p.to});
    return r;
}

std::vector<ScheduleLine> IncomeSchedule(db::Connection& c, const QString& classCode, const StatementPeriod& p,
                                         bool classSign)
{
    const bool salesClass = classCode == QStringLiteral("41") || classCode == QStringLiteral("51");
    // Decides the sign per account. Take an account of class 41 whose side is 借方, with debits of
    // 50: on its own side it shows 50, with `classSign` it shows -50.
    const bool ownSide = salesClass && !classSign;
    // Classes 41 and 51 group by the name copied into the entries, so an account posted under two
    // names gives two lines; the other classes take the name from the chart.
    const QString names = salesClass ? QStringLiteral("e.會計科目, e.科目名稱") : QStringLiteral("a.會計科目, a.科目名稱");
    const db::Rows rows = c.query(
        QStringLiteral("SELECT %1, MIN(a.借貸) AS 借貸, SUM(e.借方金額) AS 借方, SUM(e.貸方金額) AS 貸方\n"
          "FROM 科目餘額表 e JOIN 會計科目資料 a ON a.會計科目 = e.會計科目\n"
          "WHERE a.分類代號 = ? AND e.日期 >= ? AND e.日期 <= ? AND e.借方金額 <> e.貸方金額\n"
          "GROUP BY %1 ORDER BY 1, %2")
            // One account under two names (as its entries copied it) by the names.
            .arg(names, db::nullsAsEmbedded({QStringLiteral("2")}, c.engine())),
        statement_sql::join({classCode}, statement_sql::dateBounds(p)));
    std::vector<ScheduleLine> out;
    for (const db::Row& r : rows) {
        const double debitMinusCredit = r.number(QStringLiteral("借方")) - r.number(QStringLiteral("貸方"));
        // The query drops entries whose two amounts are equal, but different entries of one
        // account can still cancel each other, and that shows only in the sums.
        if (statement_sql::isZero(debitMinusCredit)) continue;
        bool credit = IncomeClassIsCredit(classCode);
        // Any side other than 借方, a blank one included, counts as credit.
        if (ownSide) credit = r.text(QStringLiteral("借貸")).trimmed() != QStringLiteral("借方");
        ScheduleLine l;
        l.code = r.text(0);
        l.name = r.text(1);
        l.classCode = classCode;
        l.amount = StatementRound(credit ? -debitMinusCredit : debitMinusCredit);
        out.push_back(l);
    }
    return out;
}

namespace statement_sql {

// The accounts of the classes beginning with `digit` with their month totals over the period.
std::vector<ScheduleLine> postedAccounts(db::Connection& c, QChar digit, const StatementPeriod& p, bool creditPositive)
{
    const db::Rows rows = c.query(
        QStringLiteral("SELECT a.會計科目, a.科目名稱, a.分類代號, a.科目分類, SUM(m.借方金額) AS 借方, SUM(m.貸方金額) AS 貸方\n"
          "FROM 各月餘額表 m JOIN 會計科目資料 a ON a.會計科目 = m.會計科目\n"
          "WHERE substr(a.分類代號, 1, 1) = ? AND m.年月 >= ? AND m.年月 <= ?\n"
          "GROUP BY a.會計科目, a.科目名稱, a.分類代號, a.科目分類\n"
          "ORDER BY a.分類代號, a.會計科目"),
        join({QString(digit)}, monthBounds(p)));
    std::vector<ScheduleLine> out;
    for (const db::Row& r : rows) {
        const double debitMinusCredit = r.number(QStringLiteral("借方")) - r.number(QStringLiteral("貸方"));
        // Tested on the unrounded difference, so an account whose months cancel gives no line even
        // if the sum misses 0 slightly.
        if (isZero(debitMinusCredit)) continue;
        ScheduleLine l;
        l.code = r.text(0);
        l.name = r.text(1);
        l.classCode = r.text(2);
        l.className = r.text(3);
        l.amount = StatementRound(creditPositive ? -debitMinusCredit : debitMinusCredit);
        out.push_back(l);
    }
    return out;
}

// The class lines alone: every class of the chart beginning with `digit`.
std::vector<ScheduleLine> classList(db::Connection& c, QChar digit)
{
    std::vector<ScheduleLine> out;
    // A class copied without its name on one account first, as the embedded engine sorts it.
    for (const db::Row& r : c.query(QStringLiteral("SELECT DISTINCT 分類代號, 科目分類 FROM 會計科目資料 WHERE substr(分類代號, 1, 1) = ?\n"
                                      "ORDER BY 分類代號, %1")
                                        .arg(db::nullsAsEmbedded({QStringLiteral("科目分類")}, c.engine())),
                                    {QString(digit)})) {
        ScheduleLine l;
        // Code and name hold one space, so isEmpty() is false for them; hasAmount is what tells a
        // class line from an account line.
        l.code = l.name = QStringLiteral(" ");
        l.classCode = r.text(0);
        l.className = r.text(1);
        l.hasAmount = false;
        out.push_back(l);
    }
    return out;
}

bool chartHas(db::Connection& c, const char* account)
{
    return !c.query(QStringLiteral("SELECT 會計科目 FROM 會計科目資料 WHERE 會計科目 = ?"), {QString::fromUtf8(account)}).empty();
}

} // namespace statement_sql

std::vector<ScheduleLine> BalanceSchedule(db::Connection& c, QChar digit, const StatementPeriod& p)
{
    // Only '1' counts debit - credit; any other digit is taken as a credit side.
    std::vector<ScheduleLine> out = statement_sql::postedAccounts(c, digit, p, digit != QLatin1Char('1'));
    // The list can be empty although there are postings, namely when each account's totals cancel;
    // the class lines stand in then too.
    if (out.empty()) out = statement_sql::classList(c, digit);
    return out;
}

std::vector<ScheduleLine> EquitySchedule(db::Connection& c, const StatementPeriod& p, const PeriodResult& result)
{
    std::vector<ScheduleLine> out = statement_sql::postedAccounts(c, QLatin1Char('3'), p, true);
    auto computed = [&](double amount, const char* code, const char* name) {
        // Both tests come before the line is built, so a zero result or an account the chart lacks
        // adds nothing. The chart is asked only for a non-zero amount.
        if (statement_sql::isZero(amount) || !statement_sql::chartHas(c, code)) return;
        ScheduleLine l;
        l.code = QString::fromUtf8(code);
        l.name = QString::fromUtf8(name);
        l.classCode = QStringLiteral("31");
        l.className = QStringLiteral("股東權益");
        l.amount = StatementRound(amount);
        out.push_back(l);
    };
    computed(result.lastMonth, "3213", "本期損益");
    computed(result.earlier, "3211", "累積盈虧");
    // The computed lines were appended behind the sorted accounts, 3213 before 3211, and have to
    // be moved to their places by class and code. The sort is stable, so a posted line with the
    // same class and code stays in front of the computed one; the two are not merged.
    std::stable_sort(out.begin(), out.end(), [](const ScheduleLine& a, const ScheduleLine& b) {
        return a.classCode != b.classCode ? a.classCode < b.classCode : a.code < b.code;
    });
    if (out.empty()) out = statement_sql::classList(c, QLatin1Char('3'));
    return out;
}

double BalanceSideAmount(db::Connection& c, QChar digit, const StatementPeriod& p)
{
    const double debitMinusCredit = db::jetVal(
        c.scalar(QStringLiteral("SELECT SUM(m.借方金額 - m.貸方金額) FROM 各月餘額表 m JOIN 會計科目資料 a ON a.會計科目 = m.會計科目\n"
                   "WHERE substr(a.分類代號, 1, 1) = ? AND m.年月 >= ? AND m.年月 <= ?"),
                 statement_sql::join({QString(digit)}, statement_sql::monthBounds(p))));
    // Credits of 800 against debits of 300 on class 2 accounts sum to -500 and return as 500.
    return StatementRound(digit == QLatin1Char('1') ? debitMinusCredit : -debitMinusCredit);
}

void ComputeBalanceTotals(db::Connection& c, const StatementPeriod& p, const PeriodResult& result, BalanceTotals& t)
{
    t = BalanceTotals{};
    t.assets = BalanceSideAmount(c, QLatin1Char('1'), p);
    t.liabilities = BalanceSideAmount(c, QLatin1Char('2'), p);
    // Posted equity of 500 with a last month of 20 and earlier months of 30 makes 550. `result`
    // must come from the same period, or the two sides describe different months.
    t.equity = StatementRound(BalanceSideAmount(c, QLatin1Char('3'), p) + StatementRound(result.lastMonth) +
                              StatementRound(result.earlier));
    // Set last: when the equity query throws, liabilitiesAndEquity() stays 0 although the
    // liabilities are already filled in.
    t.equityRead = true;
}

BalanceTotals ComputeBalanceTotals(db::Connection& c, const StatementPeriod& p, const PeriodResult& result)
{
    BalanceTotals t;
    ComputeBalanceTotals(c, p, result, t);
    return t;
}

bool HasIncomeEntries(db::Connection& c, const StatementPeriod& p)
{
    // One row answers the question. Amounts are not looked at, so entries that cancel out count as
    // present as well.
    return !c.query(QStringLiteral("SELECT e.會計科目 FROM 科目餘額表 e JOIN 會計科目資料 a ON a.會計科目 = e.會計科目\n"
                      "WHERE a.分類代號 IN ('41', '51', '61', '71', '81') AND e.日期 >= ? AND e.日期 <= ? LIMIT 1"),
                    statement_sql::dateBounds(p))
                .empty();
}

bool HasBalanceEntries(db::Connection& c, const StatementPeriod& p)
{
    // Looks at the dated entries, not at the month totals from which the balance sheet takes its
    // amounts.
    return !c.query(QStringLiteral("SELECT e.會計科目 FROM 科目餘額表 e JOIN 會計科目資料 a ON a.會計科目 = e.會計科目\n"
                      "WHERE substr(a.分類代號, 1, 1) IN ('1', '2', '3') AND e.日期 >= ? AND e.日期 <= ? LIMIT 1"),
                    statement_sql::dateBounds(p))
                .empty();
}

bool ClassOnAStatement(const QString& classCode)
{
    const QString k = classCode.trimmed();
    // Classes 1 to 3 match by first character, so 11 and 31 pass; income classes must match in
    // full, so 41 passes and 42 does not. An empty code is on no statement.
    return k.startsWith(QLatin1Char('1')) || k.startsWith(QLatin1Char('2')) || k.startsWith(QLatin1Char('3')) || kIncomeClasses.contains(k);
}

std::vector<UncountedAccount> UncountedFixedAccounts(db::Connection& c, const StatementPeriod& p)
{
    const QStringList& codes = FixedAccountCodes();
    db::Params params(codes.begin(), codes.end());
    const db::Params months = statement_sql::monthBounds(p);
    // The codes fill the IN list, which stands before the month bounds in the query, so the months
    // go in after them. The list gets one question mark per code: three codes give "?, ?, ?".
    params.insert(params.end(), months.begin(), months.end());
    std::vector<UncountedAccount> out;
    // The month sums, by their key: the accounts with entries in the period.
    for (const db::Row& r : c.query(QStringLiteral("SELECT m.會計科目, MIN(a.科目名稱), MIN(a.分類代號), COUNT(a.會計科目) "
                                                   "FROM 會計科目月計 m LEFT JOIN 會計科目資料 a ON a.會計科目 = m.會計科目 "
                                                   "WHERE m.會計科目 IN (%1) AND m.年月 >= ? AND m.年月 <= ? AND m.筆數 > 0 "
                                                   "GROUP BY m.會計科目 ORDER BY m.會計科目")
                                        .arg(QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                    params)) {
        // The left join keeps accounts that the chart lacks. COUNT(a.會計科目) skips NULL and is 0 for
        // them, which makes `charted` false.
        UncountedAccount a{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.number(3) > 0};
        if (!a.charted || !ClassOnAStatement(a.classCode)) out.push_back(a);
    }
    return out;
}

QString UncountedAccountsText(const std::vector<UncountedAccount>& accounts)
{
    if (accounts.empty()) return {};
    QStringList lines{QStringLiteral("下列固定科目的本期金額未列入損益表及資產負債表:")};
    for (const UncountedAccount& a : accounts)
        lines << (a.charted ? QStringLiteral("%1 %2: 科目分類「%3」不是報表讀取的分類").arg(a.code, a.name, a.classCode)
                            : QStringLiteral("%1: 會計科目資料中沒有此科目").arg(a.code));
    lines << QStringLiteral("請以資料匯入的「會計科目」重設會計科目, 或洽系統管理者更正。");
    return lines.join(QLatin1Char('\n'));
}

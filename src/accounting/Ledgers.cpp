#include "accounting/Ledgers.h"
#include "accounting/LedgerFormat.h"
#include <QStringList>
#include <algorithm>
#include <functional>
#include "common/core/WorkTable.h"
#include "db/BookEntries.h"

namespace ledger_sql {


// The year start of a start date: its ROC year and 0101 ("" stays before every date).
QString yearStart(const QString& dateFrom) { return dateFrom.left(3) + QStringLiteral("0101"); }

// Entries up to this date take part: the opening window ends before the start date, the period at
// the end date, and an end date before the start date still leaves the opening window whole.
QString upperDate(const LedgerRange& r) { return r.dateTo > r.dateFrom ? r.dateTo : r.dateFrom; }

// A balance-sheet account (code beginning 1, 2 or 3) opens with every earlier entry.
bool balanceSheet(const QString& account) { return !account.isEmpty() && QStringLiteral("123").contains(account.front()); }

// "<column> >= ? AND <column> <= ?" over an account range with its bounds added to `params`; one
// account reads "<column> = ?", which the engines plan by the account's index.
QString accountRange(const QString& column, const LedgerRange& r, db::Params& params)
{
    if (r.accountFrom == r.accountTo) {
        params.push_back(r.accountFrom);
        return column + QStringLiteral(" = ?");
    }
    params.push_back(r.accountFrom);
    params.push_back(r.accountTo);
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(column);
}

} // namespace ledger_sql


LedgerRange MakeLedgerRange(const QString& dateFrom, const QString& dateTo, const QString& accountFrom,
                            const QString& accountTo)
{
    LedgerRange r;
    r.dateFrom = dateFrom.trimmed();
    r.dateTo = dateTo.trimmed().isEmpty() ? kLedgerDateEnd : dateTo.trimmed();
    r.accountFrom = accountFrom.trimmed();
    r.accountTo = accountTo.trimmed().isEmpty() ? kLedgerAccountEnd : accountTo.trimmed();
    return r;
}

PrintRequest LedgerPrintRequest(const LedgerRange& r)
{
    PrintRequest p;
    p.rptDateFrom = r.dateFrom;
    p.rptDateTo = r.dateTo;
    p.rptFrom = r.accountFrom;
    p.rptTo = r.accountTo;
    return p;
}

LedgerRange LedgerRangeOf(const PrintRequest& r) { return MakeLedgerRange(r.rptDateFrom, r.rptDateTo, r.rptFrom, r.rptTo); }

namespace ledger_sql {

// One side's sums per account: "<sums> FROM <side> WHERE <where>", grouped by the side's account
// column; the cash side, or a side whose `where` holds one account, is one sum, given only when it
// has an entry. `columns` names the sums.
QString sideSums(const db::BookEntrySide& s, const QString& sums, const QString& where, const QString& columns, bool oneAccount = false)
{
    if (s.account.startsWith(QLatin1String("d.")) && !oneAccount)
        return QStringLiteral("  %1\n  FROM %2\n  WHERE %3\n  GROUP BY %4\n").arg(sums, s.from, where, s.account);
    return QStringLiteral("  SELECT 會計科目, %1 FROM (%2, COUNT(*) AS n\n  FROM %3\n  WHERE %4) x WHERE x.n > 0\n")
        .arg(columns, sums, s.from, where);
}

// Per account of the range with an entry up to the end date, its opening balance as of the start
// date (0 when its opening window holds nothing): columns 會計科目, 期初餘額. Each side of the book
// entries (db/BookEntries.h) sums its account's amounts over all earlier years and over the start
// date's year by itself, reading its account's index in order (the cash side is one account: one
// sum), so that no entry is sorted; the class and side of the account then pick one. Its
// parameters are added to `params`.
QString openingBalances(const LedgerRange& r, db::Params& params)
{
    const QString ys = yearStart(r.dateFrom);
    QStringList arms;
    for (const db::BookEntrySide& s : db::BookEntrySides()) {
        params.insert(params.end(), {r.dateFrom, r.dateFrom, r.dateFrom, ys, r.dateFrom, ys});
        QString where = accountRange(s.account, r, params);
        params.push_back(upperDate(r));
        where += QStringLiteral(" AND %1 <= ?").arg(s.date);
        if (!s.condition.isEmpty()) where += QStringLiteral(" AND ") + s.condition;
        const QString sums = QStringLiteral("SELECT %1 AS 會計科目,\n"
                                            "         SUM(CASE WHEN %2 < ? THEN %3 ELSE 0 END) AS dr, SUM(CASE WHEN %2 < ? THEN %4 ELSE 0 END) AS cr,\n"
                                            "         SUM(CASE WHEN %2 < ? AND %2 >= ? THEN %3 ELSE 0 END) AS ydr,\n"
                                            "         SUM(CASE WHEN %2 < ? AND %2 >= ? THEN %4 ELSE 0 END) AS ycr")
                                 .arg(s.account, s.date, s.debit, s.credit);
        arms << sideSums(s, sums, where, QStringLiteral("dr, cr, ydr, ycr"));
    }
    return QStringLiteral(
        "SELECT o.會計科目 AS 會計科目,\n"
        "       CASE WHEN substr(o.會計科目, 1, 1) IN ('1', '2', '3') THEN\n"
        "                 CASE WHEN TRIM(a.借貸) = '借方' THEN o.dr - o.cr ELSE o.cr - o.dr END\n"
        "            ELSE CASE WHEN TRIM(a.借貸) = '借方' THEN o.ydr - o.ycr ELSE o.ycr - o.ydr END END AS 期初餘額\n"
        "FROM (SELECT e.會計科目 AS 會計科目, SUM(e.dr) AS dr, SUM(e.cr) AS cr, SUM(e.ydr) AS ydr, SUM(e.ycr) AS ycr\n"
        "      FROM (\n%1) e GROUP BY e.會計科目) o\n"
        "LEFT JOIN 會計科目資料 a ON a.會計科目 = o.會計科目")
        .arg(arms.join(QStringLiteral("  UNION ALL\n")));
}

// Per account of the range with an entry in its opening window, its opening balance as of the start
// date: columns 會計科目, 期初餘額. A balance-sheet account's whole months before the start date's
// month come from the kept month sums (db/AccountMonths.h) and only its entries from that month's
// first five characters up to the start date from the vouchers; any other account's window (from the
// year start) from the vouchers. Each side sums only its own amount and only those entries (the window
// decided here when the side's account is known: the cash side, or one account). Its parameters are
// added to `params`.
QString openingBalancesBefore(const LedgerRange& r, db::Params& params)
{
    const QString ys = yearStart(r.dateFrom), from5 = r.dateFrom.left(5);
    const bool one = r.accountFrom == r.accountTo;
    QStringList arms;
    if (!one || balanceSheet(r.accountFrom)) {
        QString where = accountRange(QStringLiteral("會計科目"), r, params);
        params.push_back(from5);
        where += QStringLiteral(" AND 年月 < ?");
        if (!one) where += QStringLiteral(" AND substr(會計科目, 1, 1) IN ('1', '2', '3')");
        arms << QStringLiteral("  SELECT 會計科目, SUM(借方金額) AS dr, SUM(貸方金額) AS cr\n  FROM 會計科目月計\n  WHERE %1\n  GROUP BY 會計科目\n")
                    .arg(where);
    }
    for (const db::BookEntrySide& s : db::BookEntrySides()) {
        const bool column = s.account.startsWith(QLatin1String("d."));
        QString where = accountRange(s.account, r, params);
        const QString known = !column ? QString::fromLatin1(db::kCashAccount) : one ? r.accountFrom : QString();
        params.push_back(r.dateFrom);
        where += QStringLiteral(" AND %1 < ?").arg(s.date);
        if (known.isNull()) {
            params.insert(params.end(), {std::min(from5, ys), from5, ys});
            where += QStringLiteral(" AND %2 >= ? AND CASE WHEN substr(%1, 1, 1) IN ('1', '2', '3') THEN %2 >= ? ELSE %2 >= ? END")
                         .arg(s.account, s.date);
        } else {
            params.push_back(balanceSheet(known) ? from5 : ys);
            where += QStringLiteral(" AND %1 >= ?").arg(s.date);
        }
        if (!s.condition.isEmpty()) where += QStringLiteral(" AND ") + s.condition;
        const bool debit = s.debit != QLatin1String("0");
        // One account's side is summed without a grouping, which would lead the embedded engine to
        // read every entry of the account in its index's order rather than the window's vouchers.
        const bool oneAccount = column && !known.isNull();
        const QString sums = QStringLiteral("SELECT %1 AS 會計科目, %2 AS dr, %3 AS cr")
                                 .arg(oneAccount ? QStringLiteral("MIN(%1)").arg(s.account) : s.account,
                                      debit ? QStringLiteral("SUM(%1)").arg(s.debit) : QStringLiteral("0"),
                                      debit ? QStringLiteral("0") : QStringLiteral("SUM(%1)").arg(s.credit));
        arms << sideSums(s, sums, where, QStringLiteral("dr, cr"), oneAccount);
    }
    return QStringLiteral(
        "SELECT o.會計科目 AS 會計科目, CASE WHEN TRIM(a.借貸) = '借方' THEN o.dr - o.cr ELSE o.cr - o.dr END AS 期初餘額\n"
        "FROM (SELECT e.會計科目 AS 會計科目, SUM(e.dr) AS dr, SUM(e.cr) AS cr FROM (\n%1) e GROUP BY e.會計科目) o\n"
        "LEFT JOIN 會計科目資料 a ON a.會計科目 = o.會計科目")
        .arg(arms.join(QStringLiteral("  UNION ALL\n")));
}

} // namespace ledger_sql

void BuildOpeningBalances(db::Connection& c, const LedgerRange& r)
{
    db::Params params{WorkSessionKey()};
    const QString opening = ledger_sql::openingBalances(r, params);
    FillWorkTable(c, QStringLiteral("科目餘額表_tmp"), {QStringLiteral("工作站"), QStringLiteral("會計科目"), QStringLiteral("期初餘額")},
                  QStringLiteral("SELECT ?, o.會計科目, o.期初餘額 FROM (\n%1) o").arg(opening), params);
}

void BuildGeneralLedgerTable(db::Connection& c, const LedgerRange& r)
{
    // Whole months come from the kept month sums (db/AccountMonths.h) and the edge months' entries
    // from the vouchers, each window written as the entries before one date less those before
    // another: the entries before a date are the months before its first five characters plus the
    // entries from those five characters up to it. A balance-sheet account opens with the entries
    // before the start date; any other with those from its year start (when that lies before the
    // start date); the period (none when the end date is before the start date) takes the entries up
    // to the end date less those before the start date. The counts (筆數) decide which accounts get a row.
    const QString from = r.dateFrom, to = r.dateTo, ys = ledger_sql::yearStart(from);
    const QString from5 = from.left(5), to5 = to.left(5), ys5 = ys.left(5);
    const bool period = to >= from, yearWindow = ys < from;
    auto balanceSheet = [](const QString& account) { return QStringLiteral("substr(%1, 1, 1) IN ('1', '2', '3')").arg(account); };
    db::Params params{WorkSessionKey()};
    // The months: opening before the start date's month (the others' from their year start's month,
    // or none), the period from it up to the end date's month.
    const QString monthsEnd = period ? to5 : from5;
    const QString opening = QStringLiteral("年月 < ? AND (%1 OR 年月 >= ?)").arg(balanceSheet(QStringLiteral("會計科目")));
    const QString inPeriod = QStringLiteral("年月 >= ? AND 年月 < ?");
    for (int i = 0; i < 3; ++i) params.insert(params.end(), {from5, yearWindow ? ys5 : from5});
    for (int i = 0; i < 3; ++i) params.insert(params.end(), {from5, monthsEnd});
    params.push_back(monthsEnd);
    QStringList arms{
        QStringLiteral("  SELECT 會計科目, CASE WHEN %1 THEN 借方金額 ELSE 0 END AS od, CASE WHEN %1 THEN 貸方金額 ELSE 0 END AS oc,\n"
                       "         CASE WHEN %1 THEN 筆數 ELSE 0 END AS n, CASE WHEN %2 THEN 借方金額 ELSE 0 END AS pd,\n"
                       "         CASE WHEN %2 THEN 貸方金額 ELSE 0 END AS pc, CASE WHEN %2 THEN 筆數 ELSE 0 END AS pn\n"
                       "  FROM 會計科目月計 WHERE 年月 < ? AND %3\n")
            .arg(opening, inPeriod, ledger_sql::accountRange(QStringLiteral("會計科目"), r, params))};
    // One edge: the entries dated from `low` up to `high` (`upTo`: that day included), counted in
    // the opening window by `openingSign` (an SQL factor, given the account) and in the period by
    // `periodSign`.
    auto edge = [&](const QString& low, const QString& high, bool upTo, const std::function<QString(const QString&)>& openingSign,
                    int periodSign) {
        arms << db::BookEntryArms(
            [&](const db::BookEntrySide& s) {
                const QString o = QStringLiteral("(%1)").arg(openingSign(s.account)), p = QString::number(periodSign);
                return QStringLiteral("%1 AS 會計科目, %2 * %3 AS od, %2 * %4 AS oc, %2 AS n, %5 * %3 AS pd, %5 * %4 AS pc, %5 AS pn")
                    .arg(s.account, o, s.debit, s.credit, p);
            },
            [&](const db::BookEntrySide& s) {
                // The account as a cast, so that the embedded engine reads the month's vouchers by
                // their date rather than every year's lines of the accounts by their index.
                params.insert(params.end(), {low, high});
                return QStringLiteral("%1 >= ? AND %1 %2 ? AND %3")
                    .arg(s.date, upTo ? QStringLiteral("<=") : QStringLiteral("<"),
                         ledger_sql::accountRange(QStringLiteral("CAST(%1 AS TEXT)").arg(s.account), r, params));
            });
    };
    // The start date's month before it: opening (every account's, or the balance sheet's alone), and
    // out of the period again.
    edge(from5, from, false,
         [&](const QString& account) {
             return yearWindow ? QStringLiteral("1") : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(balanceSheet(account));
         },
         period ? -1 : 0);
    // The end date's month up to it.
    if (period) edge(to5, to, true, [](const QString&) { return QStringLiteral("0"); }, 1);
    // The year start's month before it, out of the other accounts' opening again.
    if (yearWindow)
        edge(ys5, ys, false, [&](const QString& account) { return QStringLiteral("CASE WHEN %1 THEN 0 ELSE -1 END").arg(balanceSheet(account)); },
             0);
    // Planned for its dates each time, as the trial balance is.
    FillWorkTable(
        c, QStringLiteral("總分類帳_tmp"),
        {QStringLiteral("工作站"), QStringLiteral("會計科目"), QStringLiteral("期初餘額"), QStringLiteral("本期借方"), QStringLiteral("本期貸方")},
        QStringLiteral("SELECT ?, g.會計科目, CASE WHEN TRIM(a.借貸) = '借方' THEN g.od - g.oc ELSE g.oc - g.od END, g.pd, g.pc\n"
                       "FROM (SELECT 會計科目, SUM(od) AS od, SUM(oc) AS oc, SUM(pd) AS pd, SUM(pc) AS pc FROM (\n%1) x\n"
                       "      GROUP BY 會計科目 HAVING SUM(n) + SUM(pn) > 0) g\n"
                       "LEFT JOIN 會計科目資料 a ON a.會計科目 = g.會計科目")
            .arg(arms.join(QStringLiteral("  UNION ALL\n"))),
        params, true);
}

void BuildTrialBalanceTable(db::Connection& c, const LedgerRange& r)
{
    // Whole months come from the kept month sums (db/AccountMonths.h), the edge months' entries from
    // the vouchers: the entries before a date are the months before its first five characters plus
    // the entries from those five characters up to the date. The opening figures are the entries
    // before the start date; the period's (none when the end date is before the start date) those up
    // to the end date less the opening ones.
    const QString from5 = r.dateFrom.left(5), to5 = r.dateTo.left(5);
    const bool period = r.dateTo >= r.dateFrom;
    db::Params params{WorkSessionKey()};
    const QString periodEnd = period ? to5 : from5;
    params.insert(params.end(), {from5, from5, from5, periodEnd, from5, periodEnd, periodEnd});
    QString months = QStringLiteral(
        "  SELECT 會計科目, SUM(CASE WHEN 年月 < ? THEN 借方金額 ELSE 0 END) AS od, SUM(CASE WHEN 年月 < ? THEN 貸方金額 ELSE 0 END) AS oc,\n"
        "         SUM(CASE WHEN 年月 >= ? AND 年月 < ? THEN 借方金額 ELSE 0 END) AS pd,\n"
        "         SUM(CASE WHEN 年月 >= ? AND 年月 < ? THEN 貸方金額 ELSE 0 END) AS pc\n"
        "  FROM 會計科目月計 WHERE 年月 < ? AND ");
    months += ledger_sql::accountRange(QStringLiteral("會計科目"), r, params) + QStringLiteral(" GROUP BY 會計科目\n");
    // The start date's month before it: opening, and out of the period again.
    const QString before = db::BookEntryArms(
        [&](const db::BookEntrySide& s) {
            auto out = [&](const QString& amount) { return period ? QStringLiteral("-(%1)").arg(amount) : QStringLiteral("0"); };
            return QStringLiteral("%1 AS 會計科目, %2 AS od, %3 AS oc, %4 AS pd, %5 AS pc")
                .arg(s.account, s.debit, s.credit, out(s.debit), out(s.credit));
        },
        [&](const db::BookEntrySide& s) {
            params.insert(params.end(), {from5, r.dateFrom});
            return QStringLiteral("%1 >= ? AND %1 < ?").arg(s.date);
        });
    QStringList arms{months, before};
    // The end date's month up to it.
    if (period)
        arms << db::BookEntryArms(
            [](const db::BookEntrySide& s) {
                return QStringLiteral("%1 AS 會計科目, 0 AS od, 0 AS oc, %2 AS pd, %3 AS pc").arg(s.account, s.debit, s.credit);
            },
            [&](const db::BookEntrySide& s) {
                params.insert(params.end(), {to5, r.dateTo});
                return QStringLiteral("%1 >= ? AND %1 <= ?").arg(s.date);
            });
    const QString accounts = ledger_sql::accountRange(QStringLiteral("會計科目"), r, params);
    // Planned for its dates each time: kept prepared, the server turns after a few runs to one plan
    // for any range, which took a year's trial balance from 40 ms to half a second.
    FillWorkTable(c, QStringLiteral("試算表_tmp"),
                  {QStringLiteral("工作站"), QStringLiteral("會計科目"), QStringLiteral("期初借方"), QStringLiteral("期初貸方"), QStringLiteral("本期借方"),
                   QStringLiteral("本期貸方")},
                  QStringLiteral("SELECT ?, 會計科目, SUM(od), SUM(oc), SUM(pd), SUM(pc) FROM (\n%1) x\nWHERE %2 GROUP BY 會計科目")
                      .arg(arms.join(QStringLiteral("  UNION ALL\n")), accounts),
                  params, true);
}

LedgerStatement SubsidiaryLedgerStatement(const LedgerRange& r, db::Engine engine)
{
    // The entries of the dates, each side reading its account's index, beside their account's
    // opening balance, in one statement. A cash side takes every line of the dates' vouchers: on the
    // server it reads the vouchers by their date and each one's lines through the lines' voucher
    // index (kept apart by OFFSET 0), where the server would otherwise hash every line of every year
    // to meet them. So does a side of one account whose account index holds the voucher, taking
    // only the dates' vouchers found there: the account's lines of other years stay unread.
    const bool one = r.accountFrom == r.accountTo;
    const bool server = engine == db::Engine::Postgres;
    const auto byVoucher = [&](const db::BookEntrySide& s) { return server && one && !s.indexedVoucher.isEmpty(); };
    const auto from = [&](const db::BookEntrySide& s) {
        if (!server || (s.account.startsWith(QLatin1String("d.")) && !byVoucher(s))) return s.from;
        return QStringLiteral("%1 h CROSS JOIN LATERAL (SELECT * FROM %2 d WHERE %3 OFFSET 0) d").arg(s.header, s.lines, s.link);
    };
    db::Params params;
    const QString entries = db::BookEntryArms(
        [](const db::BookEntrySide& s) {
            return QStringLiteral("%1 AS 會計科目, %2 AS 科目名稱, %3 AS 日期, %4 AS 借方金額, %5 AS 貸方金額, %6 AS 傳票單號, "
                                  "%7 AS 類別, %8 AS 序, %9 AS 說明, %10 AS 貸方說明, %11 AS 邊")
                .arg(s.account, s.accountName, s.date, s.debit, s.credit, s.number, s.kind, s.line, s.text)
                .arg(s.creditText, QString::number(s.order));
        },
        [&](const db::BookEntrySide& s) {
            const QString range = ledger_sql::accountRange(s.account, r, params);
            params.push_back(r.dateFrom);
            params.push_back(r.dateTo);
            QString where = QStringLiteral("%1 AND %2 >= ? AND %2 <= ? AND %3 <> '' AND (%4 <> 0 OR %5 <> 0)")
                                .arg(range, s.date, s.account, s.debit, s.credit);
            if (byVoucher(s)) {
                params.push_back(r.accountFrom);
                where += QStringLiteral(" AND h.%1 IN (SELECT k.%1 FROM %2 k WHERE k.%3 = ?)")
                             .arg(s.indexedVoucher, s.lines, s.account.mid(2));
            }
            return where;
        },
        from);
    // One account's entries share their account: its chart row and opening balance are joined as
    // the account's own (once, not looked up for every entry), and the entries sorted from the date.
    const QString account = one ? QStringLiteral("?") : QStringLiteral("e.會計科目");
    if (one) params.push_back(r.accountFrom);
    const QString opening = ledger_sql::openingBalancesBefore(r, params);
    if (one) params.push_back(r.accountFrom);
    // The sort keys lead the row: the server's sort reads a key after a text column by walking the
    // columns before it, at every comparison. A line naming the account on both sides shows its
    // debit first.
    const QString keys = one ? QStringLiteral("e.日期, e.傳票單號, e.類別, e.序, e.邊")
                             : QStringLiteral("e.會計科目, e.日期, e.傳票單號, e.類別, e.序, e.邊");
    return {QStringLiteral("SELECT %4,%5 COALESCE(a.科目名稱, e.科目名稱) AS 科目名稱, COALESCE(o.期初餘額, 0) AS 期初餘額, "
                           "e.說明, e.貸方說明, e.借方金額, e.貸方金額, a.借貸 AS 借貸\n"
                           "FROM (\n%1) e\n"
                           "LEFT JOIN 會計科目資料 a ON a.會計科目 = %3\n"
                           "LEFT JOIN (\n%2) o ON o.會計科目 = %3\n"
                           "ORDER BY %4")
                .arg(entries, opening, account, keys, one ? QStringLiteral(" e.會計科目,") : QString()),
            params};
}

LedgerStatement GeneralLedgerStatement(const LedgerRange& r)
{
    return {QStringLiteral("SELECT * FROM 總分類帳 WHERE 工作站 = ? AND 會計科目 >= ? AND 會計科目 <= ? AND 會計科目 <> ''\n"
              "ORDER BY 會計科目"),
            {WorkSessionKey(), r.accountFrom, r.accountTo}};
}

LedgerStatement TrialBalanceStatement(const LedgerRange& r)
{
    return {QStringLiteral("SELECT * FROM 試算表 WHERE 工作站 = ? AND 會計科目 >= ? AND 會計科目 <= ? AND TRIM(會計科目) <> '3213'\n"
              "  AND (期初借方 <> 0 OR 期初貸方 <> 0 OR 本期借方 <> 0 OR 本期貸方 <> 0 OR 期末借方 <> 0 OR 期末貸方 <> 0)\n"
              "ORDER BY 會計科目"),
            {WorkSessionKey(), r.accountFrom, r.accountTo}};
}

LedgerStatement JournalStatement(const LedgerRange& r)
{
    return {QStringLiteral("SELECT * FROM 日記帳 WHERE 日期 >= ? AND 日期 <= ? ORDER BY 日期, 傳票單號, 類別, 序, 序1"),
            {r.dateFrom, r.dateTo}};
}

LedgerStatement CashMovementStatement(const LedgerRange& r)
{
    // A line of cash on both sides: its debit side (nothing debited to the other account) first.
    return {QStringLiteral("SELECT * FROM 現金帳 WHERE 日期 >= ? AND 日期 <= ? ORDER BY 日期, 類別, 傳票單號, 序, 借方金額, 貸方金額"),
            {r.dateFrom, r.dateTo}};
}

double CashOpeningBalance(db::Connection& c, const QString& dateFrom)
{
    return db::jetVal(c.scalar(QStringLiteral("SELECT SUM(貸方金額 - 借方金額) FROM 現金帳 WHERE 日期 < ?"), {dateFrom}));
}

bool HasRows(db::Connection& c, const LedgerStatement& st) { return !c.query(st.sql + QStringLiteral(" LIMIT 1"), st.params).empty(); }

db::Rows TrialBalanceRows(db::Connection& c, const LedgerRange& r)
{
    BuildTrialBalanceTable(c, r);
    const LedgerStatement st = TrialBalanceStatement(r);
    return c.query(st.sql, st.params);
}

db::Rows AccountLedgerRows(db::Connection& c, const QString& account, const QString& dateFrom, const QString& dateTo)
{
    const LedgerRange r = MakeLedgerRange(dateFrom, dateTo, account, account);
    const LedgerStatement st = SubsidiaryLedgerStatement(r, c.engine());
    return c.query(st.sql, st.params);
}

double LedgerMovement(const QString& side, double debit, double credit)
{
    return side.trimmed() == QStringLiteral("借方") ? debit - credit : credit - debit;
}

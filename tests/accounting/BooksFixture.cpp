/*
 * Seeds the voucher tables through one insert helper and keeps, beside the rows, a list of the
 * debits and credits they stand for. The calculations further down work on that list and the
 * in-memory chart alone, never on the database. A test that adds vouchers must therefore pass the
 * same list on, or the expected figures miss them. Dates are ROC digits compared as text
 * (1130210), and a month is their first five digits.
 */
#include "BooksFixture.h"
#include "db/Table.h"

namespace books {

// Names, marks and parameters grow in one loop, so the nth "?" belongs to the nth value. Only
// values can be bound; table and column names go into the SQL text through db::sqlName.
void insert(db::Connection& c, const char* table, const std::vector<std::pair<const char*, QVariant>>& values)
{
    QStringList cols, marks;
    db::Params params;
    for (const auto& [col, v] : values) {
        cols << db::sqlName(col);
        marks << QStringLiteral("?");
        params.push_back(v);
    }
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(db::sqlName(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
           params);
}

const std::vector<Account>& chart()
{
    // 4102 is a debit-side account inside the credit class 41, so its own balance and its share of
    // the class total have opposite signs.
    static const std::vector<Account> accounts = {
        {"1101", "現金", "11", "流動資產", "借方"},        {"1201", "應收帳款", "11", "流動資產", "借方"},
        {"1501", "運輸設備", "15", "固定資產", "借方"},    {"2101", "應付帳款", "21", "流動負債", "貸方"},
        {"3101", "股本", "31", "股東權益", "貸方"},        {"3211", "累積盈虧", "31", "股東權益", "貸方"},
        {"3213", "本期損益", "31", "股東權益", "貸方"},    {"4101", "銷貨收入", "41", "營業收入", "貸方"},
        {"4102", "銷貨退回", "41", "營業收入", "借方"},    {"5101", "銷貨成本", "51", "銷貨成本", "借方"},
        {"6101", "租金支出", "61", "營業費用", "借方"},    {"6102", "文具用品", "61", "營業費用", "借方"},
        {"7101", "利息收入", "71", "營業外收益", "貸方"},  {"8101", "利息費用", "81", "營業外費用", "借方"},
    };
    return accounts;
}

void writeChart(db::Connection& c)
{
    for (const Account& a : chart())
        insert(c, "會計科目資料",
               {{"會計科目", S(a.code)}, {"科目名稱", S(a.name)}, {"分類代號", S(a.classCode)}, {"科目分類", S(a.className)},
                {"借貸", S(a.side)}});
    insert(c, "公司基本資料", {{"公司名稱", S("測試紙業股份有限公司")}});
}

void transfer(db::Connection& c, std::vector<Entry>& entries, const QString& id, const QString& date,
              const std::vector<TransferLine>& lines)
{
    insert(c, "轉帳傳票作業", {{"ID", id}, {"DATE", date}});
    int no = 0;
    for (const TransferLine& l : lines) {
        std::vector<std::pair<const char*, QVariant>> v = {{"ID", id}, {"NO", ++no}, {"說明", S("借方說明")}, {"貸方說明", S("貸方說明")}};
        // An empty code, not a zero amount, marks a side as absent: its columns are left out of
        // the row and no entry is recorded. The pointer itself must not be null.
        if (*l.debit) {
            v.push_back({"借方代號", S(l.debit)});
            v.push_back({"借方科目", S("(line)")});
            v.push_back({"借方金額", l.debitAmount});
            entries.push_back({date, S(l.debit), l.debitAmount, 0, id});
        }
        if (*l.credit) {
            v.push_back({"貸方代號", S(l.credit)});
            v.push_back({"貸方科目", S("(line)")});
            v.push_back({"貸方金額", l.creditAmount});
            entries.push_back({date, S(l.credit), 0, l.creditAmount, id});
        }
        insert(c, "轉帳傳票作業明細", v);
    }
}

void cash(db::Connection& c, std::vector<Entry>& entries, bool receipt, const QString& number, const QString& date,
          const std::vector<std::pair<const char*, double>>& lines)
{
    double total = 0;
    // The header row is written before the details and already holds their sum.
    for (const auto& l : lines) total += l.second;
    insert(c, receipt ? "現金收入資料" : "現金支出資料", {{"傳票單號", number}, {"異動日期", date}, {"合計", total}});
    int no = 0;
    for (const auto& [account, amount] : lines) {
        insert(c, receipt ? "現金收入明細" : "現金支出明細",
               {{"傳票單號", number}, {"序", ++no}, {"會計科目", S(account)}, {"科目名稱", S("(line)")}, {"金額", amount},
                {"說明", S("現金說明")}});
        // Cash gets one entry per line, not one for the total: the payment of 5000 and 350.5 has a
        // header of 5350.5 but credits 1101 twice.
        if (receipt) {
            entries.push_back({date, S("1101"), amount, 0, number});
            entries.push_back({date, S(account), 0, amount, number});
        } else {
            entries.push_back({date, S(account), amount, 0, number});
            entries.push_back({date, S("1101"), 0, amount, number});
        }
    }
}

// Tests quote balances worked out from these amounts, such as 28000 for 1201 at the start of 113
// (50000 - 20000 - 2000), so a changed voucher changes them too.
std::vector<Entry> writeTwoYears(db::Connection& c)
{
    writeChart(c);
    std::vector<Entry> e;
    transfer(c, e, S("11201050001"), S("1120105"), {{"1101", 100000, "3101", 100000}});
    transfer(c, e, S("11202100001"), S("1120210"), {{"1201", 50000, "4101", 50000}, {"5101", 30000, "2101", 30000}});
    cash(c, e, true, S("11203010001"), S("1120301"), {{"1201", 20000}});
    cash(c, e, false, S("11203200001"), S("1120320"), {{"6101", 5000}, {"6102", 350.5}});
    transfer(c, e, S("11206300001"), S("1120630"), {{"1501", 60000, "1101", 60000}});
    transfer(c, e, S("11212150001"), S("1121215"), {{"4102", 2000, "1201", 2000}});
    cash(c, e, true, S("11212200001"), S("1121220"), {{"7101", 300}});
    transfer(c, e, S("11301100001"), S("1130110"), {{"1201", 40000, "4101", 40000}, {"5101", 25000, "2101", 25000}});
    cash(c, e, false, S("11301200001"), S("1130120"), {{"2101", 10000}});
    cash(c, e, false, S("11302050001"), S("1130205"), {{"8101", 200}});
    // One-sided lines: the cash credit on a line of its own.
    transfer(c, e, S("11302100001"), S("1130210"), {{"6101", 3000, "", 0}, {"", 0, "1101", 3000}});
    // A receipt and a payment under one number on one day.
    cash(c, e, true, S("11303010001"), S("1130301"), {{"4101", 1500}});
    cash(c, e, false, S("11303010001"), S("1130301"), {{"6102", 120}});
    transfer(c, e, S("11303150001"), S("1130315"), {{"1201", 8000, "4101", 8000}, {"4102", 500, "1201", 500}});
    return e;
}

QString sideOf(const QString& account)
{
    for (const Account& a : chart())
        if (S(a.code) == account) return S(a.side);
    return {};
}

double signedAmount(const QString& account, double debit, double credit)
{
    // An account missing from the chart has an empty side and takes the credit rule: 50 debited
    // and 80 credited give 30.
    return sideOf(account) == S("借方") ? debit - credit : credit - debit;
}

bool balanceSheet(const QString& account) { return account.startsWith('1') || account.startsWith('2') || account.startsWith('3'); }

double opening(const std::vector<Entry>& entries, const QString& account, const QString& start)
{
    double sum = 0;
    for (const Entry& e : entries) {
        // The start date itself is excluded. An empty start sorts before every date, so the
        // opening is 0; "11303" works like 1130301.
        if (e.account != account || e.date >= start) continue;
        // Other accounts restart each year: from 1130201, 4101 skips the 50000 of 112 and keeps
        // January's 40000.
        if (!balanceSheet(account) && e.date < start.left(3) + S("0101")) continue;
        sum += signedAmount(account, e.debit, e.credit);
    }
    return sum;
}

namespace {
QString classOf(const QString& account)
{
    for (const Account& a : chart())
        if (S(a.code) == account) return S(a.classCode);
    return {};
}
} // namespace

double classAmount(const std::vector<Entry>& entries, const QString& classCode, const QString& fromMonth, const QString& toMonth)
{
    // The sign follows the class, not the account, so a sales return in 4102 lowers class 41.
    const bool credit = classCode.startsWith('2') || classCode.startsWith('3') || classCode == S("41") || classCode == S("71");
    double sum = 0;
    for (const Entry& e : entries) {
        const QString month = e.date.left(5);
        if (month < fromMonth || month > toMonth) continue;
        // A one-digit code gathers every class beginning with it ("1" takes 11 and 15); a longer
        // one must match exactly.
        if (classCode.size() == 1 ? !classOf(e.account).startsWith(classCode) : classOf(e.account) != classCode) continue;
        sum += credit ? e.credit - e.debit : e.debit - e.credit;
    }
    return sum;
}

double periodResult(const std::vector<Entry>& entries, const QString& fromMonth, const QString& toMonth)
{
    auto a = [&](const char* k) { return classAmount(entries, S(k), fromMonth, toMonth); };
    // For 11301 to 11303: 49000 - 25000 - 3120 + 0 - 200 = 20680.
    return a("41") - a("51") - a("61") + a("71") - a("81");
}

double amountOf(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}

} // namespace books

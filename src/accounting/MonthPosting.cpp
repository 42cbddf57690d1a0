/*
 * Turns a month's account sums into proposed debit and credit lines, and handles the vouchers that
 * keep such lines: their document type, their search statement and their print rows. A voucher is
 * identified by its year-month, and the same month test guards both the proposal and the document
 * check. The proposal and the print each clear this workstation's rows of a work table, fill them
 * and read them back in order before the commit. The search only builds SQL text with its
 * parameters and runs nothing.
 */
#include "accounting/MonthPosting.h"
#include "accounting/LedgerFormat.h"
#include "accounting/VoucherPrint.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"
#include "db/Table.h"

namespace posting_detail {


class PostingType : public DocumentType {
public:
    PostingType() : DocumentType(db::table(QStringLiteral("過帳資料")), db::table(QStringLiteral("過帳明細")))
    {
        numberColumn = QStringLiteral("過帳年月");
        lineNumberColumn = QStringLiteral("序");
        dateColumn = QStringLiteral("日期");
        dateMessage = QStringLiteral("「日期」輸入錯誤!");
        series = kMonthlySerial;
    }

    // The date is refused only on result 9, while the number, which here is the year-month, must
    // pass the stricter IsPostingMonth test. Either failure throws, so a normal return means both
    // passed.
    void check(db::Connection&, const DocumentModel& d, const QString& number) const override
    {
        if (CheckRocDate(d.text(QStringLiteral("日期"))) == 9) throw RuleViolation(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
        if (!IsPostingMonth(number)) throw RuleViolation(QStringLiteral("「過帳年月」輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
    }
};

} // namespace posting_detail


const DocumentType& PostingVoucherType()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const posting_detail::PostingType type;
    return type;
}

bool IsPostingMonth(const QString& month)
{
    const QString m = month.trimmed();
    // The month is tested through its first day: "11305" becomes "1130501". The length is tested
    // as well, so that a longer or shorter text cannot form some other date once "01" is added.
    return m.size() == 5 && CheckRocDate(m + QStringLiteral("01")) == 0;
}

// Debits and credits are paired by position only; accounts on one line need not belong together.
// With debits 1101 for 500 and 5101 for 300 and a credit 4101 for 800, the first line holds 1101
// and 4101, the second 5101 and an empty credit side. The vouchers themselves are not written.
std::vector<PostingLine> ProposePostingLines(db::Connection& c, const QString& month)
{
    const QString m = month.trimmed();
    if (!IsPostingMonth(m)) throw RuleViolation(QStringLiteral("「過帳年月」輸入錯誤!"), QStringLiteral("錯誤"), RuleViolation::Icon::Exclamation);
    db::Transaction tx(c, db::Writes::WorkTables);
    const db::Rows totals = c.query(QStringLiteral("SELECT 會計科目, 科目名稱, 借方金額, 貸方金額 FROM 過帳查詢 WHERE 過帳年月 = ? ORDER BY 會計科目"), {m});
    // Each account's sums as its entries add up in decimals: entries that cancel out give no line,
    // and a line carries no binary noise.
    struct Side {
        // Points into totals, which must stay alive and unchanged while the two lists are in use.
        const db::Row* account;
        double amount;
    };
    std::vector<Side> debits, credits;
    for (const db::Row& r : totals) {
        // The sides are not netted: an account with 500 debit and 200 credit enters both lists.
        // Negative sums are kept too, as only zero is dropped.
        if (const double d = SumWithoutNoise(r.number(QStringLiteral("借方金額"))); d != 0) debits.push_back({&r, d});
        if (const double k = SumWithoutNoise(r.number(QStringLiteral("貸方金額"))); k != 0) credits.push_back({&r, k});
    }
    ClearWorkTable(c, QStringLiteral("過帳資料_暫存"));
    const size_t n = std::max(debits.size(), credits.size());
    for (size_t k = 0; k < n; ++k) {
        std::vector<std::pair<QString, QVariant>> v;
        // Once the shorter side runs out it gets empty texts and 0, so every row fills all six
        // columns.
        if (k < debits.size())
            v = {{QStringLiteral("借方代號"), debits[k].account->text(QStringLiteral("會計科目")).trimmed()},
                 {QStringLiteral("借方科目"), debits[k].account->text(QStringLiteral("科目名稱")).trimmed()}, {QStringLiteral("借方金額"), debits[k].amount}};
        else
            v = {{QStringLiteral("借方代號"), QString()}, {QStringLiteral("借方科目"), QString()}, {QStringLiteral("借方金額"), 0.0}};
        if (k < credits.size()) {
            v.push_back({QStringLiteral("貸方代號"), credits[k].account->text(QStringLiteral("會計科目")).trimmed()});
            v.push_back({QStringLiteral("貸方科目"), credits[k].account->text(QStringLiteral("科目名稱")).trimmed()});
            v.push_back({QStringLiteral("貸方金額"), credits[k].amount});
        } else {
            v.push_back({QStringLiteral("貸方代號"), QString()});
            v.push_back({QStringLiteral("貸方科目"), QString()});
            v.push_back({QStringLiteral("貸方金額"), 0.0});
        }
        InsertWorkRow(c, QStringLiteral("過帳資料_暫存"), v);
    }
    // The result is read by position below, so the column order here must match the indexes 0 to
    // 5. 序號 is not among the values passed to the inserts above.
    const db::Rows stored = c.query(QStringLiteral("SELECT 借方代號, 借方科目, 借方金額, 貸方代號, 貸方科目, 貸方金額 FROM 過帳資料_暫存 WHERE %1 "
                                      "ORDER BY 序號")
                                        .arg(WorkRowsCondition()),
                                    {WorkSessionKey()});
    tx.commit();
    std::vector<PostingLine> out;
    for (const db::Row& r : stored) {
        PostingLine l;
        l.debitCode = r.text(0).trimmed();
        l.debitName = r.text(1).trimmed();
        l.debitAmount = NumberToText(r.number(2));
        l.creditCode = r.text(3).trimmed();
        l.creditName = r.text(4).trimmed();
        l.creditAmount = NumberToText(r.number(5));
        out.push_back(l);
    }
    return out;
}

// Option 1 searches codes and names on both sides, any other option the year-month. The left join
// lets a month search show vouchers without lines; the account conditions drop them. Dates compare
// as text, so an empty end date matches no dated voucher and the caller must supply an upper
// bound.
PostingQuery PostingQueryStatement(int option, const QString& text, const QString& dateFrom, const QString& dateTo)
{
    const QString pattern = QStringLiteral("%") + LikeEscaped(text.trimmed()) + QStringLiteral("%");
    PostingQuery q;
    q.sql = QStringLiteral("SELECT h.過帳年月, h.日期, d.借方代號, d.借方科目, d.借方金額, d.貸方代號, d.貸方科目, d.貸方金額,\n"
              "       h.過帳年月 AS \"H過帳年月\"\n"
              "FROM 過帳資料 h LEFT JOIN 過帳明細 d ON d.過帳年月 = h.過帳年月\n");
    // Nothing typed asks nothing of the accounts, but the account option still asks for a line.
    if (option == 1 && text.trimmed().isEmpty()) {
        q.sql += QStringLiteral("WHERE d.過帳年月 IS NOT NULL");
    } else if (option == 1) {
        // The parentheses matter: AND binds tighter than OR, so without them the date range added
        // below would limit only the last of the four alternatives.
        q.sql += QStringLiteral("WHERE (d.借方代號 LIKE ? ESCAPE '!' OR d.借方科目 LIKE ? ESCAPE '!' OR d.貸方代號 LIKE ? ESCAPE '!' OR d.貸方科目 LIKE ? ESCAPE '!')");
        q.params = {pattern, pattern, pattern, pattern};
    } else {
        q.sql += QStringLiteral("WHERE h.過帳年月 LIKE ? ESCAPE '!'");
        q.params = {pattern};
    }
    q.sql += QStringLiteral(" AND h.日期 >= ? AND h.日期 <= ?\nORDER BY h.日期 DESC, h.過帳年月 DESC, d.序");
    // Placeholders are filled in order, so the dates must follow the patterns: six, three or two
    // parameters in all, depending on the branch.
    q.params.push_back(dateFrom.trimmed());
    q.params.push_back(dateTo.trimmed());
    return q;
}

db::Rows PreparePostingVoucherPrint(db::Connection& c, const PostingPrintSelection& s, int linesPerPage)
{
    // At least 1, because the fill below divides by it.
    const int pageLines = std::max(1, linesPerPage);
    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, QStringLiteral("傳票報表"));
    // When no voucher matches the selection this stays empty, and the work table is left cleared.
    db::Rows months;
    switch (s.kind) {
    case PostingPrintSelection::Single:
        months = c.query(QStringLiteral("SELECT 過帳年月 FROM 過帳資料 WHERE 過帳年月 = ?"), {s.month.trimmed()});
        break;
    case PostingPrintSelection::All:
        months = c.query(QStringLiteral("SELECT 過帳年月 FROM 過帳資料 ORDER BY 過帳年月"));
        break;
    case PostingPrintSelection::Range:
        months = c.query(QStringLiteral("SELECT 過帳年月 FROM 過帳資料 WHERE 過帳年月 >= ? AND 過帳年月 <= ? ORDER BY 過帳年月"),
                         {s.from.trimmed(), s.to.trimmed()});
        break;
    }
    for (const db::Row& m : months) {
        const QString month = m.text(0).trimmed();
        const db::Rows lines = c.query(QStringLiteral("SELECT * FROM 過帳明細 WHERE 過帳年月 = ? ORDER BY 序"), {month});
        // Credit rows are numbered past every debit row and blank rows past every credit row: from
        // 200 and 300, or past the voucher's own count of rows when it has more than 200.
        const PrintSideStarts starts = PrintSideStartsOf(lines, 200, 300);
        // Counts debit and credit rows together, so 序 has gaps but still sorts correctly. With
        // starts of 200 and 300, a full line followed by a debit-only line gives debits 1 and 3
        // and credit 202, printed as 1, 3, 202.
        int i = 0;
        for (const db::Row& line : lines) {
            // The code alone decides whether a side is printed; its amount is not looked at.
            if (!line.text(QStringLiteral("借方代號")).trimmed().isEmpty()) {
                ++i;
                InsertWorkRow(c, QStringLiteral("傳票報表"),
                              {{QStringLiteral("傳票號碼"), month}, {QStringLiteral("序"), i}, {QStringLiteral("會計科目"), line.text(QStringLiteral("借方代號")).trimmed()},
                               {QStringLiteral("科目名稱"), line.text(QStringLiteral("借方科目")).trimmed()}, {QStringLiteral("借方金額"), line.number(QStringLiteral("借方金額"))},
                               {QStringLiteral("摘要"), QString()}});
            }
            if (!line.text(QStringLiteral("貸方代號")).trimmed().isEmpty()) {
                ++i;
                InsertWorkRow(c, QStringLiteral("傳票報表"),
                              {{QStringLiteral("傳票號碼"), month}, {QStringLiteral("序"), i + starts.credits}, {QStringLiteral("會計科目"), line.text(QStringLiteral("貸方代號")).trimmed()},
                               {QStringLiteral("科目名稱"), line.text(QStringLiteral("貸方科目")).trimmed()}, {QStringLiteral("貸方金額"), line.number(QStringLiteral("貸方金額"))},
                               {QStringLiteral("摘要"), QString()}});
            }
        }
        // Fills the last page with blank rows. With 5 lines a page, 3 rows need 2 more, 5 need
        // none, 7 need (1 + 1) * 5 - 7 = 3, and a voucher without printed rows gets a whole blank
        // page.
        const int fill = i == 0 ? pageLines : (i % pageLines == 0 ? 0 : (i / pageLines + 1) * pageLines - i);
        for (int k = 0; k < fill; ++k) {
            ++i;
            InsertWorkRow(c, QStringLiteral("傳票報表"), {{QStringLiteral("傳票號碼"), month}, {QStringLiteral("序"), i + starts.blanks}});
        }
    }
    const db::Rows rows =
        c.query(QStringLiteral("SELECT * FROM 傳票查詢_轉帳 WHERE %1 ORDER BY 傳票單號, 序").arg(WorkRowsCondition()), {WorkSessionKey()});
    tx.commit();
    return rows;
}

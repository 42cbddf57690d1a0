#include "invoicing/Allowances.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "invoicing/UniformInvoice.h"
#include "common/core/Text.h"
#include <cmath>
#include <map>

namespace {

class AllowanceDocument : public DocumentType {
public:
    explicit AllowanceDocument(const PartySide& side)
        : DocumentType(db::table(side.allowanceTable()), db::table(side.allowanceLineTable())), m_side(side)
    {
        numberColumn = QStringLiteral("單號");
        series = kMonthlySerial;   // numbered in the month of the save, whatever the document's date
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        CheckAllowance(doc);
        const QString party = doc.text(m_side.codeColumn());
        if (!party.isEmpty() &&
            c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_side.codeColumn(), m_side.partyTable()), {party}).empty())
            throw RuleViolation(QStringLiteral("%1「%2」不存在, 請重新選擇%3!").arg(m_side.codeColumn(), party, m_side.word()),
                                QStringLiteral("錯誤"));
        checkWhatIsLeft(c, doc, number);
    }

private:
    // No invoice is allowed more than what is left of it: its amount in the register less what the
    // other allowances already took. An invoice not in the register is not checked.
    void checkWhatIsLeft(db::Connection& c, const DocumentModel& doc, const QString& number) const
    {
        std::map<std::pair<QString, QString>, double> asked;   // (invoice number, month) -> amount
        for (const DocumentLine& l : doc.lines()) {
            const QString invoice = l.text(QStringLiteral("發票號碼")).trimmed();
            if (!invoice.isEmpty()) asked[{invoice, l.text(QStringLiteral("發票年月")).trimmed()}] += l.amount(QStringLiteral("折讓金額"));
        }
        const QString stored = doc.storedNumber().isEmpty() ? number : doc.storedNumber();
        // Read in two rounds (one round trip each on a server): what each invoice bills, then what
        // the other allowances took of those in the register.
        struct Check {
            QString invoice, month;
            double amount = 0;
            QVariant invoiced;
            bool byMonth = false;
            double taken = 0;
        };
        std::vector<Check> checks;
        for (const auto& [key, amount] : asked)
            if (amount > 0.005) checks.push_back({key.first, key.second, amount});
        const auto firstCell = [](const db::Rows& r) { return r.empty() || r.front().size() == 0 ? QVariant() : r.front()[0]; };
        const QString sale = QStringLiteral("SELECT SUM(合計) FROM %1 WHERE 發票號碼 = ? AND COALESCE(單別, '') <> ?")
                                 .arg(m_side.registerTable());
        std::vector<db::Command> reads;
        for (const Check& k : checks) {
            reads.push_back({sale, {k.invoice, m_side.allowanceKind()}});
            // The invoice of that month when the line names one the register has; else by its number.
            if (!k.month.isEmpty()) reads.push_back({sale + QStringLiteral(" AND 發票月份 = ?"), {k.invoice, m_side.allowanceKind(), k.month}});
        }
        std::vector<db::Rows> got = c.queryAll(reads);
        size_t at = 0;
        reads.clear();
        for (Check& k : checks) {
            const QVariant byNumber = firstCell(got[at++]);
            if (!k.month.isEmpty()) k.invoiced = firstCell(got[at++]);
            k.byMonth = !k.invoiced.isNull();
            if (!k.byMonth) k.invoiced = byNumber;
            if (k.invoiced.isNull()) continue;
            db::Params params{k.invoice, stored, number};
            QString others = QStringLiteral("SELECT COALESCE(SUM(折讓金額), 0) FROM %1 WHERE 發票號碼 = ? AND 單號 <> ? AND 單號 <> ?")
                                 .arg(m_side.allowanceLineTable());
            if (k.byMonth) {
                others += QStringLiteral(" AND COALESCE(發票年月, '') = ?");
                params.push_back(k.month);
            }
            reads.push_back({others, params});
        }
        got = c.queryAll(reads);
        at = 0;
        for (const Check& k : checks) {
            if (k.invoiced.isNull()) continue;
            const double taken = firstCell(got[at++]).toDouble();
            const double left = k.invoiced.toDouble() - taken;
            if (k.amount > left + 0.005)
                throw RuleViolation(QStringLiteral("發票「%1」的折讓金額 %2 超過該發票尚可折讓的金額 %3 (發票金額 %4, 已折讓 %5)!")
                                        .arg(k.invoice, FormatGrouped(k.amount, 0), FormatGrouped(left, 0),
                                             FormatGrouped(k.invoiced.toDouble(), 0), FormatGrouped(taken, 0)),
                                    QStringLiteral("錯誤"));
        }
    }

    PartySide m_side;
};

} // namespace

const DocumentType& AllowanceType(const PartySide& side)
{
    static const AllowanceDocument output(kCustomerSide), input(kVendorSide);
    return side.customer ? static_cast<const DocumentType&>(output) : input;
}

AllowanceAmounts AllowanceFromQuantity(double quantity, double price) { return AllowanceFromAmount(quantity * price); }

AllowanceAmounts AllowanceFromAmount(double amount)
{
    AllowanceAmounts a;
    a.amount = RoundAmount(amount);
    a.tax = RoundAmount(a.amount * 0.05);
    a.total = a.amount + a.tax;
    return a;
}

void CompleteAllowance(DocumentModel& doc)
{
    double sums[3] = {};
    for (const DocumentLine& l : doc.lines()) {
        sums[0] += l.amount(QStringLiteral("折讓金額"));
        sums[1] += l.amount(QStringLiteral("營業稅額"));
        sums[2] += l.amount(QStringLiteral("營業金額"));
    }
    doc.header[QStringLiteral("合計")] = sums[0];
    doc.header[QStringLiteral("稅額")] = sums[1];
    doc.header[QStringLiteral("總計")] = sums[2];
}

void CheckAllowance(const DocumentModel& doc)
{
    const QString date = doc.text(QStringLiteral("作業日期"));
    if (!date.isEmpty() && (date.size() != 7 || CheckRocDate(date) != 0))
        throw RuleViolation(QStringLiteral("「作業日期」日期輸入錯誤!"), QStringLiteral("錯誤"));
}

QString SaveAllowance(db::Connection& c, const PartySide& side, DocumentModel doc)
{
    CompleteAllowance(doc);
    return SaveDocument(c, AllowanceType(side), doc);
}

void DeleteAllowance(db::Connection& c, const PartySide& side, const QString& number)
{
    RemoveDocument(c, AllowanceType(side), number);
}

ListQuery AllowanceInvoiceLinesQuery(const PartySide& side, const QString& number, bool numberPrefix, const QString& party)
{
    const QString n = number.trimmed();
    ListQuery q;
    q.add(QStringLiteral("SELECT 發票號碼, 發票月份 AS 發票年月, 發票日期, 產品代號, 產品名稱, 合計, 稅額, 總計 FROM %1 "
                         "WHERE %2 AND COALESCE(%3, '') LIKE ? ESCAPE '!' AND COALESCE(單別, '') <> ? "
                         "ORDER BY 發票號碼, 發票月份, 發票日期, 產品代號, 序")
              .arg(side.allowanceView(), numberPrefix ? QStringLiteral("發票號碼 LIKE ? ESCAPE '!'") : QStringLiteral("發票號碼 = ?"),
                   side.codeColumn()),
          db::Params{numberPrefix ? LikeEscaped(n) + QStringLiteral("%") : n, QStringLiteral("%") + LikeEscaped(party.trimmed()) + QStringLiteral("%"),
                     side.allowanceKind()});
    return q;
}

db::Rows AllowanceInvoiceLines(db::Connection& c, const PartySide& side, const QString& number, bool numberPrefix,
                               const QString& party)
{
    return ReadAll(c, AllowanceInvoiceLinesQuery(side, number, numberPrefix, party));
}

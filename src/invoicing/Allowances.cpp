#include "invoicing/Allowances.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"
#include "db/Table.h"
#include "invoicing/UniformInvoice.h"
#include "common/core/Text.h"
#include <cmath>
#include <map>

namespace {

const db::WrittenTables kAllowanceTables{"銷項折讓資料", "銷項折讓明細", "進項折讓資料", "進項折讓明細"};

class AllowanceDocument : public DocumentType {
public:
    explicit AllowanceDocument(const PartySide& side)
        : DocumentType(db::table(kAllowanceTables(side.allowanceTable())), db::table(kAllowanceTables(side.allowanceLineTable()))), m_side(side)
    {
        numberColumn = QStringLiteral("單號");
        series = kMonthlySerial;   // numbered in the month of the save, whatever the document's date
    }

    // The party and every invoice's sums read at once, judged in the order the user is told.
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        CheckAllowance(doc);
        const QString party = doc.text(m_side.codeColumn());
        std::vector<db::Command> reads;
        if (!party.isEmpty())
            reads.push_back({QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_side.codeColumn(), m_side.partyTable()), {party}});
        const size_t sums = reads.size();
        const WhatIsLeft left = whatIsLeft(doc, number, reads);
        const std::vector<db::Rows> got = reads.empty() ? std::vector<db::Rows>() : c.queryAll(reads);
        if (!party.isEmpty() && got[0].empty())
            throw FieldRuleViolation(QStringLiteral("%1「%2」不存在, 請重新選擇%3!").arg(m_side.codeColumn(), party, m_side.word()),
                                     m_side.codeColumn(), QStringLiteral("錯誤"));
        left.judge(std::vector<db::Rows>(got.begin() + std::ptrdiff_t(sums), got.end()));
    }

private:
    // No invoice is allowed more than what is left of it: its amount in the register less what the
    // other allowances already took. An invoice not in the register is not checked.
    struct Check {
        QString invoice, month;
        double amount = 0;
        int line = 0;   // the first line of the invoice and month: a refusal's cursor goes there
    };
    struct WhatIsLeft {
        std::vector<Check> checks;
        size_t billedReads = 0;   // of the reads given to judge: what the invoices bill, then what the others took
        void judge(const std::vector<db::Rows>& got) const;
    };

    // The checks of the lines' invoices, and their reads appended to `reads`: two (whatever the
    // number of invoices), what each invoice bills per month, then what the other allowances took
    // of each per month; the sums are made in judge().
    WhatIsLeft whatIsLeft(const DocumentModel& doc, const QString& number, std::vector<db::Command>& reads) const
    {
        std::map<std::pair<QString, QString>, double> asked;   // (invoice number, month) -> amount
        std::map<std::pair<QString, QString>, int> firstLine;
        for (const DocumentLine& l : doc.lines()) {
            const QString invoice = l.text(QStringLiteral("發票號碼")).trimmed();
            if (invoice.isEmpty()) continue;
            const std::pair<QString, QString> key{invoice, l.text(QStringLiteral("發票年月")).trimmed()};
            asked[key] += l.amount(QStringLiteral("折讓金額"));
            firstLine.emplace(key, l.number);
        }
        const QString stored = doc.storedNumber().isEmpty() ? number : doc.storedNumber();
        WhatIsLeft out;
        for (const auto& [key, amount] : asked)
            if (amount > 0.005) out.checks.push_back({key.first, key.second, amount, firstLine[key]});
        QStringList invoices;
        for (const Check& k : out.checks)
            if (!invoices.contains(k.invoice)) invoices << k.invoice;
        const std::vector<db::Command> billed =
            db::commandsIn(QStringLiteral("SELECT 發票號碼, 發票月份, SUM(合計) FROM %1 WHERE 發票號碼 IN (%2) "
                                          "AND COALESCE(單別, '') <> ? GROUP BY 發票號碼, 發票月份")
                               .arg(m_side.registerTable(), QStringLiteral("%1")),
                           invoices, {}, {m_side.allowanceKind()});
        const std::vector<db::Command> took =
            db::commandsIn(QStringLiteral("SELECT 發票號碼, COALESCE(發票年月, ''), SUM(折讓金額) FROM %1 WHERE 發票號碼 IN (%2) "
                                          "AND 單號 <> ? AND 單號 <> ? GROUP BY 發票號碼, COALESCE(發票年月, '')")
                               .arg(m_side.allowanceLineTable(), QStringLiteral("%1")),
                           invoices, {}, {stored, number});
        out.billedReads = billed.size();
        reads.insert(reads.end(), billed.begin(), billed.end());
        reads.insert(reads.end(), took.begin(), took.end());
        return out;
    }

    PartySide m_side;
};

void AllowanceDocument::WhatIsLeft::judge(const std::vector<db::Rows>& got) const
{
    // (invoice, month) -> sum; a sum of nulls alone stays null.
    std::map<std::pair<QString, QString>, QVariant> billed, took;
    for (size_t i = 0; i < got.size(); ++i)
        for (const db::Row& r : got[i]) {
            if (i < billedReads) billed[{r.text(0), r.isNull(1) ? QString() : r.text(1)}] = r[2];
            else took[{r.text(0), r.text(1)}] = r[2];
        }
    const auto sumOf = [](const std::map<std::pair<QString, QString>, QVariant>& sums, const QString& invoice, const QString* month) {
        QVariant out;
        for (const auto& [key, v] : sums)
            if (key.first == invoice && (!month || key.second == *month) && !v.isNull()) out = out.toDouble() + v.toDouble();
        return out;
    };
    for (const Check& k : checks) {
        // By the line's month when the register bills the invoice in it, else over all its months.
        QVariant invoiced = k.month.isEmpty() ? QVariant() : sumOf(billed, k.invoice, &k.month);
        const bool byMonth = !invoiced.isNull();
        if (!byMonth) invoiced = sumOf(billed, k.invoice, nullptr);
        if (invoiced.isNull()) continue;
        const double taken = sumOf(took, k.invoice, byMonth ? &k.month : nullptr).toDouble();
        const double left = invoiced.toDouble() - taken;
        if (k.amount > left + 0.005)
            throw LineRuleViolation(QStringLiteral("發票「%1」的折讓金額 %2 超過該發票尚可折讓的金額 %3 (發票金額 %4, 已折讓 %5)!")
                                        .arg(k.invoice, FormatGrouped(k.amount, 0), FormatGrouped(left, 0),
                                             FormatGrouped(invoiced.toDouble(), 0), FormatGrouped(taken, 0)),
                                    k.line, QStringLiteral("折讓金額"), QStringLiteral("錯誤"));
    }
}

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
    a.amount = RoundTo(amount, 0);
    a.tax = RoundTo(a.amount * 0.05, 0);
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
                         "ORDER BY 發票號碼, %4, 序, %5")
              .arg(side.allowanceView(), numberPrefix ? QStringLiteral("發票號碼 LIKE ? ESCAPE '!'") : QStringLiteral("發票號碼 = ?"),
                   side.codeColumn(),
                   // An entry without its month or date (converted), a line without its product, first.
                   db::nullsAsEmbedded({QStringLiteral("發票月份"), QStringLiteral("發票日期"), QStringLiteral("產品代號")}),
                   // Two entries of one number and kind (one converted) by what their lines show and total.
                   db::nullsAsEmbedded({QStringLiteral("產品名稱"), QStringLiteral("合計"), QStringLiteral("稅額"), QStringLiteral("總計")})),
          db::Params{numberPrefix ? LikeEscaped(n) + QStringLiteral("%") : n, QStringLiteral("%") + LikeEscaped(party.trimmed()) + QStringLiteral("%"),
                     side.allowanceKind()});
    return q;
}

db::Rows AllowanceInvoiceLines(db::Connection& c, const PartySide& side, const QString& number, bool numberPrefix,
                               const QString& party)
{
    return ReadAll(c, AllowanceInvoiceLinesQuery(side, number, numberPrefix, party));
}

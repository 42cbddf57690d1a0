#include "invoicing/Allowances.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "invoicing/UniformInvoice.h"
#include <cmath>

namespace {

class AllowanceDocument : public DocumentType {
public:
    explicit AllowanceDocument(const PartySide& side)
        : DocumentType(db::table(side.allowanceTable()), db::table(side.allowanceLineTable())), m_side(side)
    {
        numberColumn = QStringLiteral("單號");
        series = kMonthlySerial;   // numbered in the month of the save, whatever the document's date
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        CheckAllowance(doc);
        const QString party = doc.text(m_side.codeColumn());
        if (!party.isEmpty() &&
            c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_side.codeColumn(), m_side.partyTable()), {party}).empty())
            throw RuleViolation(QStringLiteral("%1「%2」不存在, 請重新選擇%3!").arg(m_side.codeColumn(), party, m_side.word()),
                                QStringLiteral("錯誤"));
        // The totals are the lines' sums: CompleteAllowance wrote them before every save.
    }

private:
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
                         "WHERE %2 AND COALESCE(%3, '') LIKE ? AND COALESCE(單別, '') <> ? "
                         "ORDER BY 發票號碼, 發票月份, 發票日期, 產品代號, 序")
              .arg(side.allowanceView(), numberPrefix ? QStringLiteral("發票號碼 LIKE ?") : QStringLiteral("發票號碼 = ?"),
                   side.codeColumn()),
          db::Params{numberPrefix ? n + QStringLiteral("%") : n, QStringLiteral("%") + party.trimmed() + QStringLiteral("%"),
                     side.allowanceKind()});
    return q;
}

db::Rows AllowanceInvoiceLines(db::Connection& c, const PartySide& side, const QString& number, bool numberPrefix,
                               const QString& party)
{
    return ReadAll(c, AllowanceInvoiceLinesQuery(side, number, numberPrefix, party));
}

/*
 * Fills in, checks and stores the entries of the sales and purchase invoice registers, and looks
 * up their keys and next numbers. One code path serves both registers: the PartySide passed in
 * supplies the tables, column names and kinds. Saving first derives the key, totals and signed
 * quantities, then hands the document to SaveDocument with the type of that side. The type's own
 * check compares those derived values with the entered ones, so completion has to come first.
 */
#include "invoicing/InvoiceRegister.h"
#include "common/core/Text.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/UniformInvoice.h"
#include <cmath>

namespace {

const QString kRegisterKey = QStringLiteral("單號");
const QString kRegisterNumber = QStringLiteral("發票號碼");
const QString kRegisterKind = QStringLiteral("單別");

// Rounds once, after adding: amounts 10.4 and 10.4 give 20.8 and so 21, where rounding each line
// would give 20. Completion and check share it so that their nets agree.
double registerLineSum(const DocumentModel& doc)
{
    double sum = 0;
    for (const DocumentLine& l : doc.lines()) sum += l.amount(QStringLiteral("金額"));
    return RoundTo(sum, 0);
}

const db::WrittenTables kRegisterTables{"銷項發票資料", "銷項發票明細", "進項發票資料", "進項發票明細"};

class RegisterDocument : public DocumentType {
public:
    explicit RegisterDocument(const PartySide& side)
        : DocumentType(db::table(kRegisterTables(side.registerTable())), db::table(kRegisterTables(side.registerLineTable()))), m_side(side)
    {
        numberColumn = kRegisterKey;
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        CheckRegisterEntry(m_side, doc);
        // The tolerance absorbs floating-point noise only; a net of 151 with tax 8 needs a total
        // of 159.
        if (number != doc.text(kRegisterNumber) + doc.text(kRegisterKind) || std::fabs(doc.amount(QStringLiteral("合計")) - registerLineSum(doc)) > 0.005 ||
            std::fabs(doc.amount(QStringLiteral("總計")) - doc.amount(QStringLiteral("合計")) - doc.amount(QStringLiteral("稅額"))) > 0.005)
            throw RuleViolation(QStringLiteral("單號、合計或總計與發票資料不符!"), QStringLiteral("錯誤"));
        const QString party = doc.text(m_side.codeColumn());
        // An entry may have no party, but a code that is given must exist in the party table.
        if (!party.isEmpty() &&
            c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(m_side.codeColumn(), m_side.partyTable()), {party}).empty())
            throw FieldRuleViolation(QStringLiteral("%1「%2」不存在, 請重新選擇%3!").arg(m_side.codeColumn(), party, m_side.word()),
                                     m_side.codeColumn(), QStringLiteral("錯誤"));
    }

private:
    PartySide m_side;
};

} // namespace

const DocumentType& RegisterType(const PartySide& side)
{
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for its holders.
    static const RegisterDocument output(kCustomerSide), input(kVendorSide);
    return side.customer ? static_cast<const DocumentType&>(output) : input;
}

void CompleteRegisterEntry(const PartySide& side, DocumentModel& doc)
{
    doc.header[kRegisterKey] = doc.text(kRegisterNumber) + doc.text(kRegisterKind);
    const double net = registerLineSum(doc);
    doc.header[QStringLiteral("合計")] = net;
    // The tax is kept as entered, not reckoned from a rate, so a tax typed by hand survives
    // saving.
    doc.header[QStringLiteral("稅額")] = doc.amount(QStringLiteral("稅額"));
    doc.header[QStringLiteral("總計")] = net + doc.amount(QStringLiteral("稅額"));
    const bool allowance = doc.text(kRegisterKind) == side.allowanceKind();
    for (const DocumentLine& l : doc.lines()) {
        const double q = l.amount(QStringLiteral("數量"));
        // On an allowance, a quantity of 3 is stored as -3 here, while 數量 itself stays 3.
        doc.line(l.number)->values[side.signedQuantityColumn()] = allowance ? -q : q;
    }
}

void CheckRegisterEntry(const PartySide& side, const DocumentModel& doc)
{
    const QString error = QStringLiteral("錯誤");
    // The first empty field ends the check, and the exception carries its column so that the form
    // can place the cursor there.
    for (const QString& f : {kRegisterNumber, QStringLiteral("發票日期"), QStringLiteral("發票月份")})
        if (doc.text(f).isEmpty()) throw FieldRuleViolation(QStringLiteral("「%1」欄位不可為空白!").arg(f), f, error);
    const QString date = doc.text(QStringLiteral("發票日期"));
    // Six characters such as 990105 are refused, so the form pads the date with zeros before
    // calling this.
    if (date.size() != 7 || CheckRocDate(date) != 0)
        throw FieldRuleViolation(QStringLiteral("「發票日期」日期輸入錯誤!"), QStringLiteral("發票日期"), error);
    // The number's and the period's form are the clerk's: a register keeps what was declared.
    const QString kind = doc.text(kRegisterKind);
    if (kind != side.saleKind() && kind != side.allowanceKind())
        throw FieldRuleViolation(QStringLiteral("「單別」輸入錯誤!"), kRegisterKind, error);
    // A model without lines passes this loop, which lets the form check its header alone.
    for (const DocumentLine& l : doc.lines())
        if (std::fabs(l.amount(side.signedQuantityColumn()) - (kind == side.allowanceKind() ? -1 : 1) * l.amount(QStringLiteral("數量"))) > 1e-9)
            throw RuleViolation(QStringLiteral("%1與數量不符!").arg(side.signedQuantityColumn()), error);
}

// Works on its own copy of the document, so the caller's model does not receive the derived
// values.
QString SaveRegisterEntry(db::Connection& c, const PartySide& side, DocumentModel doc)
{
    CompleteRegisterEntry(side, doc);
    return SaveDocument(c, RegisterType(side), doc);
}

void DeleteRegisterEntry(db::Connection& c, const PartySide& side, const QString& key)
{
    RemoveDocument(c, RegisterType(side), key);
}

db::KeyRange RegisterNavigation()
{
    db::KeyRange range;
    // The key comes last to give entries that share a number, one per kind, a fixed order.
    range.order = {QStringLiteral("發票月份"), QStringLiteral("發票日期"), kRegisterNumber, kRegisterKey};
    return range;
}

QString LatestRegisterKey(db::Connection& c, const PartySide& side, bool* found)
{
    const std::optional<QString> key = db::neighbourKey(c, side.registerTable(), kRegisterKey, {}, db::KeyStep::Last, RegisterNavigation());
    // Without found, a caller cannot tell an empty register from an entry whose key is empty.
    if (found) *found = key.has_value();
    return key.value_or(QString());
}

QString ProposeRegisterNumber(db::Connection& c, const PartySide& side, const QString& period)
{
    // An entry without a number (a converted one) names no serial, and the server would sort it first.
    const db::Rows rows = c.query(QStringLiteral("SELECT 發票號碼 FROM %1 WHERE 發票月份 = ? AND 發票號碼 IS NOT NULL ORDER BY 發票號碼 DESC LIMIT 1")
                                      .arg(side.registerTable()),
                                  {period.trimmed()});
    if (rows.empty()) return {};
    const QString last = rows.front().text(0).trimmed();
    // The first two characters are the letters, the rest the serial: AB00000099 gives 99 + 1 =
    // 100, padded below to AB00000100.
    const qlonglong serial = qlonglong(db::jetVal(last.mid(2))) + 1;
    if (serial > 99999999) return {};   // a ninth digit does not fit the number: the clerk types one
    return last.left(2) + QString::number(serial).rightJustified(8, QLatin1Char('0'));
}

bool InvoiceIssued(db::Connection& c, const QString& number)
{
    return !c.query(QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 發票號碼 = ?"), {number.trimmed()}).empty();
}

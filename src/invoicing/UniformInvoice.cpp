/*
 * Holds the rules by which an invoice is priced, dated, numbered, checked, stored and removed,
 * apart from any window. SaveInvoice runs CompleteInvoice, which fills in the derived header
 * values, and hands the model to SaveDocument together with the shared UniformInvoiceType object.
 * That object's overrides draw the number, repeat the checks and carry a changed number over to
 * the sales documents. CheckInvoiceInput is the common rule list: the invoice window calls it
 * before it asks for confirmation, and the save runs it again. A broken rule leaves as an
 * exception, so the steps after it are not reached.
 */
#include "invoicing/UniformInvoice.h"
#include "common/core/Text.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"
#include "common/core/Numbering.h"
#include "db/Table.h"
#include "invoicing/InvoiceNumbers.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <optional>

double InvoiceLineAmount(double quantity, double price) { return RoundTo(quantity * price, 0); }

// A sum of 1000 gives net 1000, tax 50 and total 1050 with tax added, and net 952, tax 48 and
// total 1000 with tax included, since 1000 / 1.05 is 952.38. The invoice window calls this same
// function for the totals it displays, so the screen and the saved header follow one rule.
InvoiceTotals ComputeInvoiceTotals(double lineSum, const QString& taxKind, bool taxIncluded)
{
    InvoiceTotals t;
    // Any text other than 應稅, an empty one included, ends here; `taxIncluded` then has no effect.
    if (taxKind.trimmed() != kTaxable) {
        t.net = lineSum;
        t.total = lineSum;
    } else if (!taxIncluded) {
        t.net = lineSum;
        t.tax = RoundTo(lineSum * 0.05, 0);
        t.total = t.net + t.tax;
    } else {
        t.total = lineSum;
        t.net = RoundTo(lineSum / 1.05, 0);
        // The tax is what is left of the sum after the rounded net, so net plus tax gives the line
        // sum whatever the rounding did.
        t.tax = lineSum - t.net;
    }
    return t;
}

// Adds the amounts as they stand in the lines and does not multiply quantity by price again, so an
// amount typed over by hand counts as typed.
double InvoiceLineSum(const DocumentModel& doc)
{
    double sum = 0;
    for (const DocumentLine& l : doc.lines()) sum += l.amount(QStringLiteral("金額"));
    return sum;
}

// Both accepted shapes are first brought to seven digits: "98-05-07" and "980507" each become
// "0980507", which is returned as "098-05-07". Text that is already in the stored form comes back
// unchanged.
QString InvoiceDateText(const QString& typed)
{
    static const QRegularExpression dashed(QStringLiteral("^(\\d{2,3})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression plain(QStringLiteral("^\\d{6,7}$"));
    const QString t = typed.trimmed();
    QString roc;
    // Only the year may lack its leading zero; with dashes, month and day need two digits each.
    if (const auto m = dashed.match(t); m.hasMatch()) roc = m.captured(1).rightJustified(3, QLatin1Char('0')) + m.captured(2) + m.captured(3);
    else if (plain.match(t).hasMatch()) roc = t.rightJustified(7, QLatin1Char('0'));
    // An empty result covers both text of the wrong shape and a well-shaped date that does not
    // exist, such as 113-02-30.
    if (roc.isEmpty() || !DateOfRocDate(roc).isValid()) return {};
    return roc.left(3) + QLatin1Char('-') + roc.mid(3, 2) + QLatin1Char('-') + roc.right(2);
}

namespace {

const QString kNumber = QStringLiteral("發票號碼");
const QString kPeriod = QStringLiteral("發票月份");

QString requiredMessage()
{
    return QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n(2)「發票明細」需至少有一筆資料!");
}

bool flag(const DocumentModel& doc, const QString& column) { return doc.amount(column) != 0; }

// A printed invoice offers no change of its header or lines, only of its void and write-off flags:
// what it was stored with (a tax kind the list lacks, a date or period that is no date, lines above
// today's stock) is kept as it is, so that it can still be saved (voided, written off).
struct PrintedInvoice {
    QString taxKind, created, period;
    bool linesUnchanged = false;
};

// Returns nothing for a new invoice, for one no longer stored and for one not flagged as printed;
// CheckInvoiceInput then applies its rules without exception. Otherwise it returns the stored
// values that may be kept.
std::optional<PrintedInvoice> printedInvoice(db::Connection& c, const DocumentModel& doc)
{
    if (doc.isNew()) return std::nullopt;
    // Both reads use the stored number, because the number in the model may just have been
    // changed. found[0] is the header, found[1] the lines in their stored order.
    const std::vector<db::Rows> found = c.queryAll(
        {{QStringLiteral("SELECT 列印, 課稅別, 建檔日期, 發票月份 FROM 發票列印作業 WHERE 發票號碼 = ?"), {doc.storedNumber()}},
         {QStringLiteral("SELECT 品名代號, 數量 FROM 發票明細 WHERE 發票號碼 = ? ORDER BY 序"), {doc.storedNumber()}}});
    const db::Rows& header = found[0];
    if (header.size() != 1 || header[0].text(0).trimmed() != QLatin1String("Y")) return std::nullopt;
    PrintedInvoice p{header[0].text(1).trimmed(), header[0].text(2).trimmed(), header[0].text(3).trimmed()};
    const db::Rows& lines = found[1];
    // A different line count settles the answer, and it also keeps the loop from indexing past the
    // end of the model's lines.
    p.linesUnchanged = lines.size() == doc.lines().size();
    for (std::size_t i = 0; p.linesUnchanged && i < lines.size(); ++i) {
        const DocumentLine& l = doc.lines()[i];
        // Product and quantity, compared position by position, are what the stock check depends
        // on; a changed price or description does not count as a change here.
        p.linesUnchanged = lines[i].text(0).trimmed() == l.text(QStringLiteral("品名代號")) && lines[i].number(1) == l.amount(QStringLiteral("數量"));
    }
    return p;
}

// Supplies the invoice's own steps to the general document save: which columns hold number and
// date, how a number is drawn, what is checked and what is updated afterwards.
class UniformInvoiceDocument : public DocumentType {
public:
    UniformInvoiceDocument() : DocumentType(db::table(QStringLiteral("發票列印作業")), db::table(QStringLiteral("發票明細")))
    {
        numberColumn = kNumber;
        dateColumn = QStringLiteral("建檔日期");
    }

    // The checks throw before NextInvoiceNumber is reached, so no number is drawn for an invoice
    // that would be refused.
    QString newNumber(db::Connection& c, const DocumentModel& doc) const override
    {
        CheckInvoiceInput(c, doc);   // the period decides the number
        return NextInvoiceNumber(c, doc.text(kPeriod));
    }

    // `number` is the number the invoice is to be stored under, while the model's own number
    // column holds what was typed and is empty when the save drew the number itself.
    void check(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        CheckInvoiceInput(c, doc);   // the totals are the lines' (SaveInvoice completes them first)
        // A new typed number, or one moved to another number or period, must lie in one of the
        // period's booklets; one this save handed out (none typed) was taken from them.
        bool checkNumber = !doc.text(kNumber).isEmpty() && (doc.isNew() || number != doc.storedNumber());
        // A stored invoice that keeps its number can still have been moved to another period,
        // whose booklets may not contain that number; the stored period is read to find out.
        if (!checkNumber && !doc.isNew()) {
            const std::optional<db::Row> stored = StoredHeader(c, *this, doc.storedNumber());
            checkNumber = stored && stored->text(kPeriod).trimmed() != doc.text(kPeriod);
        }
        const QString customer = doc.text(QStringLiteral("客戶代號"));
        // The customer read is result 0. The booklet read is appended only when the number is to
        // be checked, so found[1] may be used under that same condition only.
        std::vector<db::Command> reads{{QStringLiteral("SELECT 客戶代號 FROM 客戶資料 WHERE 客戶代號 = ?"), {customer}}};
        if (checkNumber) reads.push_back(BookletRangesRead(doc.text(kPeriod)));
        const std::vector<db::Rows> found = c.queryAll(reads);
        if (checkNumber) CheckInvoiceNumber(number, doc.text(kPeriod), BookletRangesOf(found[1]));
        if (found[0].empty())
            throw FieldRuleViolation(QStringLiteral("客戶代號「%1」不存在, 請重新選擇客戶!").arg(customer), QStringLiteral("客戶代號"),
                                     QStringLiteral("錯誤"));
    }

    // A new invoice has no earlier number for sales documents to carry, and an unchanged number
    // needs no update.
    void post(db::Connection& c, const DocumentModel& doc, const QString& number) const override
    {
        if (!doc.isNew() && number != doc.storedNumber())
            c.exec(QStringLiteral("UPDATE 銷貨資料 SET 發票號碼 = ? WHERE 發票號碼 = ?"), {number, doc.storedNumber()});
    }
};

} // namespace

const DocumentType& UniformInvoiceType()
{
    // Built on the first call rather than at program start, so the table descriptions are asked
    // for only then; later calls share the one object.
    static const UniformInvoiceDocument t;
    return t;
}

void CompleteInvoice(DocumentModel& doc)
{
    // A date that cannot be read stays as typed, which lets CheckInvoiceInput refuse it, or accept
    // it when a printed invoice already had it.
    const QString date = InvoiceDateText(doc.text(QStringLiteral("建檔日期")));
    if (!date.isEmpty()) doc.header[QStringLiteral("建檔日期")] = date;
    // A kind not listed (one a printed invoice keeps) gives no tax rule: its totals stay as stored.
    const QString kind = doc.text(QStringLiteral("課稅別"));
    if (kind == kTaxable || kind == kZeroRated || kind == kTaxExempt) {
        const InvoiceTotals t = ComputeInvoiceTotals(InvoiceLineSum(doc), kind, flag(doc, QStringLiteral("內稅")));
        doc.header[QStringLiteral("合計")] = t.net;
        doc.header[QStringLiteral("稅額")] = t.tax;
        doc.header[QStringLiteral("總計")] = t.total;
    }
    doc.header[QStringLiteral("列印")] = QStringLiteral("N");
    for (const QString& f : {QStringLiteral("內稅"), QStringLiteral("銷帳")}) doc.header[f] = flag(doc, f) ? 1 : 0;
}

// Every line with a product is compared by itself with the stock now recorded for that product.
QString ShortInvoiceLines(db::Connection& c, const DocumentModel& doc)
{
    QStringList shortLines;
    int position = 0;
    for (const DocumentLine& l : doc.lines()) {
        // Counted before lines without a product are skipped, so the positions named match the
        // document's lines.
        ++position;
        const QString product = l.text(QStringLiteral("品名代號"));
        if (product.isEmpty()) continue;
        const db::Rows rows = c.query(QStringLiteral("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?"), {product});
        // A product that is not found counts as having no stock, so a positive quantity of it is
        // reported as short.
        const double stock = rows.size() == 1 ? rows[0].number(0) : 0;
        if (l.amount(QStringLiteral("數量")) > stock) shortLines << QString::number(position);
    }
    return shortLines.join(QStringLiteral(" , "));
}

// The first broken rule throws, so the user sees one message at a time. Rules about a single field
// or line name it in the exception, which lets the window move the cursor there.
void CheckInvoiceInput(db::Connection& c, const DocumentModel& doc)
{
    const QString error = QStringLiteral("錯誤");
    if (doc.text(QStringLiteral("建檔日期")).isEmpty() || doc.text(kPeriod).isEmpty() || doc.text(QStringLiteral("客戶代號")).isEmpty() ||
        doc.lines().empty())
        throw RuleViolation(requiredMessage(), error);
    if (int(doc.lines().size()) > kInvoiceMaxLines)
        throw RuleViolation(QStringLiteral("一張發票最多只可有%1筆明細!").arg(kInvoiceMaxLines), error);
    const std::optional<PrintedInvoice> printed = printedInvoice(c, doc);
    if (login().switches.noShipWithoutStock == QLatin1String("1") && !(printed && printed->linesUnchanged)) {
        // Positions count from 1: for "2 , 5" the text before the first blank is 2, which selects
        // lines()[1].
        const QString shortLines = ShortInvoiceLines(c, doc);
        // The cursor goes to the quantity of the first line named.
        if (!shortLines.isEmpty())
            throw LineRuleViolation(QStringLiteral("第「%1」筆明細庫存數不足!").arg(shortLines),
                                    doc.lines()[size_t(shortLines.section(QLatin1Char(' '), 0, 0).toInt() - 1)].number, QStringLiteral("數量"),
                                    QCoreApplication::applicationName());
    }
    // Only these three columns must be filled; product code and unit may stay empty, as they do on
    // a line taken from a monthly billing.
    for (const DocumentLine& l : doc.lines())
        for (const QString& column : {QStringLiteral("發票品名"), QStringLiteral("數量"), QStringLiteral("單價")})
            if (l.text(column).isEmpty())
                throw LineRuleViolation(QStringLiteral("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"), l.number, column,
                                        QStringLiteral("訊息"));
    const QString created = doc.text(QStringLiteral("建檔日期"));
    if (InvoiceDateText(created).isEmpty() && !(printed && printed->created == created))
        throw FieldRuleViolation(QStringLiteral("「建檔日期」日期輸入錯誤!"), QStringLiteral("建檔日期"), error);
    if (!IsInvoicePeriod(doc.text(kPeriod)) && !(printed && printed->period == doc.text(kPeriod)))
        throw FieldRuleViolation(QStringLiteral("「發票月份」日期輸入錯誤!"), kPeriod, error);
    // The write-off date is optional, but when given it needs all seven digits: 980507 is refused,
    // 0980507 passes.
    const QString paidOn = doc.text(QStringLiteral("銷帳日期"));
    if (!paidOn.isEmpty() && (paidOn.size() != 7 || CheckRocDate(paidOn) != 0))
        throw FieldRuleViolation(QStringLiteral("「銷帳日期」日期輸入錯誤!"), QStringLiteral("銷帳日期"), error);
    const QString kind = doc.text(QStringLiteral("課稅別"));
    if (kind != kTaxable && kind != kZeroRated && kind != kTaxExempt && !(printed && printed->taxKind == kind))
        throw FieldRuleViolation(QStringLiteral("「課稅別」輸入錯誤!"), QStringLiteral("課稅別"), error);
    const QString voided = doc.text(QStringLiteral("作廢"));
    if (voided != QLatin1String("N") && voided != QLatin1String("Y"))
        throw FieldRuleViolation(QStringLiteral("「作廢」輸入錯誤!"), QStringLiteral("作廢"), error);
    // Reckoned from the lines and not read from the header, because the window calls this before
    // CompleteInvoice has filled the totals in. Lines that cancel each other out are refused as
    // well.
    const InvoiceTotals t = ComputeInvoiceTotals(InvoiceLineSum(doc), kind, flag(doc, QStringLiteral("內稅")));
    if (t.total == 0) throw RuleViolation(QStringLiteral("發票總金額不可為零!"), QStringLiteral("警告"));
}

// The model is taken by value, so the completed date, totals and print flag do not reach the
// caller's copy.
QString SaveInvoice(db::Connection& c, DocumentModel doc)
{
    CompleteInvoice(doc);
    return SaveDocument(c, UniformInvoiceType(), doc);
}

// The commit is reached only when the sales documents have been released and the invoice removed;
// an exception from either step skips it.
void DeleteInvoice(db::Connection& c, const QString& number)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("UPDATE 銷貨資料 SET 發票號碼 = '' WHERE 發票號碼 = ?"), {number});
    RemoveDocument(c, UniformInvoiceType(), number);
    tx.commit();
}

QString LastInvoiceNumber(db::Connection& c, bool* found)
{
    return HighestKey(c, QStringLiteral("發票列印作業"), kNumber, found);
}

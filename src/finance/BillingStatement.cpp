#include "finance/BillingStatement.h"
#include "common/core/RocDate.h"
#include "common/core/Text.h"
#include "db/OpenLines.h"
#include "master/PaperUnits.h"
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Whether a number's text (VariantText) reads back as the number itself: its shortest digits are
// at most fifteen, written without an exponent. Zero is left out (its text drops a minus sign).
bool readsBackExactly(double d)
{
    if (!std::isfinite(d) || d == 0) return false;
    if (d == std::trunc(d) && std::abs(d) < 1e15) return true;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (r.ec != std::errc()) return false;
    const char* const begin = buf;
    const char* e = std::find(begin, static_cast<const char*>(r.ptr), 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    const auto digits = std::count_if(begin, e, [](char c) { return c >= '0' && c <= '9'; });
    return digits <= 15 && exponent >= -4 && exponent < 15;
}

// The number a stored value's text (VariantText) reads as; false where the text ("" included) is
// no number, with the text, trimmed, in `text`.
bool storedNumber(const QVariant& v, double& d, QString& text)
{
    // A stored number is rounded as its text reads; most read back as themselves, without the text.
    if (v.typeId() == QMetaType::Double && !v.isNull() && readsBackExactly(v.toDouble())) {
        d = v.toDouble();
        return true;
    }
    text = VariantText(v).trimmed();
    if (text.isEmpty()) return false;
    bool ok = false;
    d = text.toDouble(&ok);
    return ok;
}

constexpr int kRoundedRoom = 400;

// The number rounded to `decimals` places into `out` (kRoundedRoom characters); -1 where Qt writes
// it (zero, whose sign Qt keeps, and what is not finite).
int roundedChars(double rounded, int decimals, char* out)
{
    if (!std::isfinite(rounded) || rounded == 0) return -1;
    if (const int n = WholeNumberChars(rounded, decimals, out)) return n;
    const auto r = std::to_chars(out, out + kRoundedRoom, rounded, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? int(r.ptr - out) : -1;
}

// NumberToText of a whole number below 10^15 (zero included) into `out` (48 characters); returns
// its length, 0 for any other number.
int wholeNumberText(double v, char* out)
{
    if (v == 0) {
        *out = '0';
        return 1;
    }
    return std::abs(v) < 1e15 ? WholeNumberChars(v, 0, out) : 0;
}

// A number already rounded (RoundTo) to `decimals` places.
QString roundedText(double rounded, int decimals)
{
    char buf[kRoundedRoom];
    const int n = roundedChars(rounded, decimals, buf);
    return n < 0 ? QString::number(rounded, 'f', decimals) : QString::fromLatin1(buf, n);
}

// A stored value shown with a fixed number of decimals; "" stays "", a text that is no number as it is.
QString fixedText(const QVariant& v, int decimals)
{
    double d = 0;
    QString text;
    return storedNumber(v, d, text) ? roundedText(RoundTo(d, decimals), decimals) : text;
}

QString textOf(const QVariant& v) { return VariantText(v).trimmed(); }

// The number the text of a stored number (db::Row::text: 15 digits) reads back as.
double numberAsItsText(double d)
{
    if (d == 0) return 0;
    return readsBackExactly(d) ? d : db::jetVal(QString::number(d, 'g', 15));
}

// The columns of 請款明細 the statement layouts print or total, and the line's own key.
const QString kStatementColumns = QStringLiteral(
    "出庫單號, 序, 請款年月, 客戶代號, 客戶全銜, 銷貨日期, 銷貨單號, 單別, 紙品名稱, 廠牌, 基重, 長, 寬, 令重, 令, 張, 單位, "
    "計價單位, 折扣前單價, 單價, 磅價, 折扣, 令價加價, 磅價加價, 絲向, 小計, 稅額, 合計, 銷貨說明, 廠商簡稱, 業務員名稱, "
    "通訊地址, 電話1, 傳真號碼, 聯絡人, 統一編號, 收款方式, 稅率別, 發票稅率, 現金折扣");

} // namespace

db::Rows BillingStatementSelection(db::Connection& c, const BillingStatementFilter& f)
{
    const QString high = f.bySalesDate ? QStringLiteral("9999999") : QStringLiteral("99999");
    // An open customer range is written so that no plan walks the customers' index from end to end to
    // find one month's documents.
    const bool anyCustomer = f.customerFrom.trimmed().isEmpty() && f.customerTo.trimmed().isEmpty();
    QString sql = QStringLiteral("SELECT ") + kStatementColumns + QStringLiteral(" FROM 請款明細 WHERE %1 BETWEEN ? AND ? AND %2 BETWEEN ? AND ?")
                                                         .arg(f.bySalesDate ? QStringLiteral("銷貨日期") : QStringLiteral("請款年月"),
                                                              anyCustomer ? QStringLiteral("客戶代號 || ''") : QStringLiteral("客戶代號"));
    const QString from = f.from.trimmed(), to = f.to.trimmed().isEmpty() ? high : f.to.trimmed();
    db::Params params{from, to, f.customerFrom.trimmed(),
                      f.customerTo.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzzz") : f.customerTo.trimmed()};
    if (f.bySalesDate) {
        // The sales of the dates drive the read: the view reaches 銷貨資料 only by an outer join.
        sql += QStringLiteral(" AND 銷貨單號 IN (SELECT 銷貨單號 FROM 銷貨資料 WHERE 銷貨日期 BETWEEN ? AND ?)");
        params.insert(params.end(), {from, to});
    }
    if (!f.salesman.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (業務員代號 LIKE ? ESCAPE '!' OR 業務員名稱 LIKE ? ESCAPE '!')");
        const QString pattern = QStringLiteral("%") + LikeEscaped(f.salesman.trimmed()) + QStringLiteral("%");
        params.push_back(pattern);
        params.push_back(pattern);
    }
    if (!f.address.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 通訊地址 LIKE ? ESCAPE '!'");
        params.push_back(QStringLiteral("%") + LikeEscaped(f.address.trimmed()) + QStringLiteral("%"));
    }
    if (f.unpaidOnly) sql += QStringLiteral(" AND jet_val(已收金額) = 0");
    if (!f.zeroAmounts) sql += QStringLiteral(" AND jet_val(小計) <> 0");
    if (!f.closingDay.isEmpty()) {
        sql += QStringLiteral(" AND 結帳日 = ?");
        params.push_back(f.closingDay);
    }
    // A line without a sale (or a document without its date or month) first, as the embedded engine
    // sorts a missing key.
    sql += QStringLiteral(" ORDER BY 客戶代號, ") +
           db::nullsAsEmbedded({QStringLiteral("請款年月"), QStringLiteral("出庫日期"), QStringLiteral("銷貨單號")}, c.engine()) +
           QStringLiteral(", 序, 出庫單號");
    // Planned for its range each time: a plan kept for any range reads one customer's year through
    // the months' index, every customer's documents of the year.
    return c.queryPlannedEachRun(sql, params);
}

int CheckStatementRange(bool bySalesDate, const QString& from, const QString& to)
{
    const QString bounds[2] = {from.trimmed(), to.trimmed()};
    for (int i = 0; i < 2; ++i) {
        if (CheckRocDate(bounds[i]) == 9) return i;
        if (bySalesDate && !bounds[i].isEmpty() && bounds[i].size() != 7) return i;
    }
    return -1;
}

StatementSheet ReadStatementSheet(db::Connection& c)
{
    StatementSheet s;
    const db::Rows remarks = c.query(QStringLiteral("SELECT 備註, 備註1, 備註2 FROM 請款備註預設 LIMIT 1"));
    if (!remarks.empty()) {
        s.remark1 = remarks[0].text(0).trimmed();
        s.remark2 = remarks[0].text(1).trimmed();
        s.remark3 = remarks[0].text(2).trimmed();
    }
    const db::Rows company = c.query(QStringLiteral("SELECT 公司名稱, 公司地址, 電話, 傳真 FROM 公司基本資料 LIMIT 1"));
    if (!company.empty()) {
        s.companyName = company[0].text(0).trimmed();
        s.companyAddress = company[0].text(1).trimmed();
        s.companyPhone = company[0].text(2).trimmed();
        s.companyFax = company[0].text(3).trimmed();
    }
    return s;
}

QString PriorUnpaidStatement(bool oneCustomer)
{
    // Read from the index of the open lines, which holds their amounts: ten years of documents and
    // write-offs are never summed. For a range of customers the open lines lead, summed per document
    // in the index's order before each document is looked up (the embedded engine would otherwise
    // probe every document of the customers); one customer's documents lead, each probing that index.
    const QString owed = QStringLiteral("SUM(CASE WHEN TRIM(d.單別) = '銷退' THEN -COALESCE(d.合計, 0) ELSE COALESCE(d.合計, 0) END "
                            "- COALESCE(d.已收金額, 0))");
    const QString where = QStringLiteral(" AND h.客戶代號 BETWEEN ? AND ? AND h.請款年月 < ? GROUP BY h.客戶代號, h.請款年月");
    if (oneCustomer)
        return QStringLiteral("SELECT h.客戶代號, h.請款年月, ") + owed + QStringLiteral(" FROM 銷貨出庫資料 h CROSS JOIN 銷貨出庫明細 d WHERE ") +
               db::SalesLineOpen(QStringLiteral("d.")) + QStringLiteral(" AND d.出庫單號 = h.出庫單號") + where;
    return QStringLiteral("SELECT h.客戶代號, h.請款年月, SUM(o.owed) FROM (SELECT d.出庫單號, ") + owed +
           QStringLiteral(" AS owed FROM 銷貨出庫明細 d WHERE ") + db::SalesLineOpen(QStringLiteral("d.")) +
           QStringLiteral(" GROUP BY d.出庫單號) o CROSS JOIN 銷貨出庫資料 h WHERE h.出庫單號 = o.出庫單號") + where;
}

PriorUnpaidAmounts PriorUnpaidAmounts::Read(db::Connection& c, const QString& customerFrom, const QString& customerTo,
                                            const QString& before, const QString& from)
{
    // 每月請款's open amount (billed less allowances, their tax and what was received) is what the
    // open lines still owe: the billing save totals each document from its lines and the receipts
    // keep on each line what they wrote off. The months before `from` come back summed as one,
    // under the month "".
    const QString first = std::min(from.trimmed(), before.trimmed());
    PriorUnpaidAmounts a;
    const db::Rows rows = c.query(PriorUnpaidStatement(customerFrom.trimmed() == customerTo.trimmed()),
                                  {customerFrom.trimmed(), customerTo.trimmed(), before.trimmed()});
    for (const db::Row& r : rows) {
        const QString month = r.text(1).trimmed();
        a.m_open[r.text(0).trimmed()][month < first ? QString() : month] += r.number(2);
    }
    return a;
}

double PriorUnpaidAmounts::before(const QString& customer, const QString& month) const
{
    const auto it = m_open.find(customer.trimmed());
    if (it == m_open.end()) return 0;
    double sum = 0;
    for (auto m = it->second.begin(); m != it->second.end() && m->first < month.trimmed(); ++m) sum += m->second;
    return sum;
}

StatementInvoices StatementInvoices::Read(db::Connection& c, const QString& customerFrom, const QString& customerTo,
                                          const QString& monthFrom, const QString& monthTo)
{
    // Codes and months taken trimmed, as the statement looks them up: converted data keeps blanks.
    StatementInvoices v;
    // A customer's month prints its first text: the lowest number, one without a number first, and of
    // two rows of one number the first by text, on either engine.
    const db::Rows rows = c.query(QStringLiteral("SELECT 客戶代號, 請款年月, 發票號碼, 說明 FROM 客戶發票資料 WHERE TRIM(客戶代號) BETWEEN ? AND ? "
                                                 "AND TRIM(請款年月) BETWEEN ? AND ? ORDER BY 客戶代號, 請款年月, %1")
                                      .arg(db::nullsAsEmbedded({QStringLiteral("發票號碼"), QStringLiteral("說明")}, c.engine())),
                                  {customerFrom.trimmed(), customerTo.trimmed(), monthFrom.trimmed(), monthTo.trimmed()});
    for (const db::Row& r : rows)
        v.m_text.try_emplace({r.text(0).trimmed(), r.text(1).trimmed()}, r.text(2).trimmed() + QStringLiteral("  ") + r.text(3).trimmed());
    return v;
}

QString StatementInvoices::text(const QString& customer, const QString& month) const
{
    const auto it = m_text.find({customer.trimmed(), month.trimmed()});
    return it == m_text.end() ? QString() : it->second;
}

QString StatementFixedText(const QVariant& value, int decimals) { return fixedText(value, decimals); }

QString StatementLayoutName(int family, bool wide, bool compact)
{
    QString name = QStringLiteral("rpt請款明細表");
    if (family == 1 || family == 2) name += QString::number(family);
    const int variant = (wide ? 2 : 0) + (compact ? 1 : 0);
    if (variant) name += QStringLiteral("_") + QString::number(variant);
    return name;
}

QString StatementDateText(const QString& salesDate)
{
    const QStringView d = QStringView(salesDate).trimmed();
    if (d.size() < 4) return d.toString();
    QString text;
    text.reserve(5);
    text.append(d.right(4).left(2)).append(u'/').append(d.right(2));
    return text;
}

QString StatementDocumentLabel(const QString& salesNumber, bool isReturn)
{
    const QStringView n = QStringView(salesNumber).trimmed();
    QString label;
    label.reserve(9);
    label.append(n.left(3)).append(u'-').append(n.right(3)).append(isReturn ? u" 退" : u" 銷");
    return label;
}

QString StatementSizeText(const QVariant& length, const QVariant& width)
{
    // Two numbers written into one text.
    double a = 0, b = 0;
    QString ignored;
    char buf[2 * kRoundedRoom + 1];
    if (storedNumber(length, a, ignored) && storedNumber(width, b, ignored)) {
        const int n = roundedChars(RoundTo(a, 2), 2, buf);
        if (n >= 0) {
            buf[n] = '*';
            const int m = roundedChars(RoundTo(b, 2), 2, buf + n + 1);
            if (m >= 0) return QString::fromLatin1(buf, n + 1 + m);
        }
    }
    return fixedText(length, 2) + QStringLiteral("*") + fixedText(width, 2);
}

QString StatementPriceText(const QVariant& price)
{
    if (price.isNull()) return {};
    if (price.typeId() == QMetaType::Double) return FormatGrouped(numberAsItsText(price.toDouble()), 1);
    const QString t = price.toString().trimmed();
    return t.isEmpty() ? QString() : FormatGrouped(db::jetVal(t), 1);
}

QString StatementAmountText(const QVariant& amount)
{
    if (amount.typeId() == QMetaType::Double && !amount.isNull()) return FormatAmountAuto(amount.toDouble());
    return FormatAmountAuto(VariantText(amount).trimmed());
}

QString StatementQuantityText(const QString& unit, const QVariant& reams, const QVariant& sheets, bool inReams)
{
    const QString u = unit.trimmed();
    const double r = db::jetVal(reams), s = db::jetVal(sheets);
    const auto withUnit = [](QString text, QStringView unit) { return text.append(unit); };
    if (u != u"令" && u != u"張") return withUnit(FormatAmountAuto(s), u);
    if (r == 0) {
        if (!inReams) return withUnit(FormatAmountAuto(s), u"張");
        return withUnit(FormatAmountAuto(ReamCount(0, s)), u"令");
    }
    if (!inReams) {
        // Whole numbers, as they mostly are, written straight into the text.
        char reams[48], sheets[48];
        const int n = wholeNumberText(r, reams), m = n ? wholeNumberText(s, sheets) : 0;
        if (m) {
            QString text(n + m + 2, Qt::Uninitialized);
            QChar* o = text.data();
            for (int i = 0; i < n; ++i) *o++ = QLatin1Char(reams[i]);
            *o++ = u'令';
            for (int i = 0; i < m; ++i) *o++ = QLatin1Char(sheets[i]);
            *o = u'張';
            return text;
        }
        const QString reamText = NumberToText(r), sheetText = NumberToText(s);
        QString text;
        text.reserve(reamText.size() + sheetText.size() + 2);
        return text.append(reamText).append(u'令').append(sheetText).append(u'張');
    }
    return withUnit(FormatAmountAuto(ReamCount(r, s)), u"令");
}

QString StatementRemarkText(const QString& grain, const QString& reamSurcharge, const QString& poundSurcharge,
                            const QString& remark)
{
    QString mark = grain.trimmed().left(1);
    if (!reamSurcharge.trimmed().isEmpty() || !poundSurcharge.trimmed().isEmpty()) mark += QStringLiteral("裁");
    return mark.isEmpty() ? remark : QStringLiteral("(") + mark + QStringLiteral(")") + remark;
}

QString StatementPoundOrDiscount(const QString& pricingUnit, const QVariant& poundPrice, const QVariant& discount)
{
    const QString u = pricingUnit.trimmed();
    if (u == QStringLiteral("磅")) {
        const double p = db::jetVal(poundPrice);
        return p == 0 ? QString() : FormatAmountAuto(p);
    }
    if (u == QStringLiteral("令") || u == QStringLiteral("張")) {
        const double d = db::jetVal(discount);
        return d == 0 ? QString() : NumberToText(d) + QStringLiteral(" ％");
    }
    return {};
}

QString StatementWeightOrListPrice(const QString& pricingUnit, const QVariant& reamWeight, const QVariant& listPrice,
                                   const QString& weightFormat)
{
    const QString u = pricingUnit.trimmed();
    if (u == QStringLiteral("磅")) {
        const int dot = weightFormat.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(weightFormat.size()) - dot - 1;
        double d = 0;
        QString text;
        if (!storedNumber(reamWeight, d, text)) return db::jetVal(text) == 0 ? QString() : text;
        // A number rounding to zero, or not finite, reads as zero.
        const double rounded = RoundTo(d, decimals);
        return rounded == 0 || !std::isfinite(rounded) ? QString() : roundedText(rounded, decimals);
    }
    if (u == QStringLiteral("令") || u == QStringLiteral("張")) return db::jetVal(listPrice) == 0 ? QString() : fixedText(listPrice, 2);
    return {};
}

StatementTotals ComputeStatementTotals(double net, double tax, double gross, const QString& cashDiscount,
                                       const QString& taxKind, const QString& taxRate, bool byMultiply)
{
    StatementTotals t;
    t.sales = net;
    t.net = net;
    t.tax = tax;
    t.gross = gross;
    const QString p = cashDiscount.trimmed();
    if (!byMultiply) return t;
    if (!p.isEmpty()) {
        t.discountShown = true;
        t.discount = RoundTo(db::jetVal(p) * net / 100, 0);
        t.discountRate = QStringLiteral("(") + p + QStringLiteral(" ％)");
        t.net = net - t.discount;
    }
    const double r = db::jetVal(taxRate);
    const QString k = taxKind.trimmed();
    if (k == QStringLiteral("外稅")) {
        t.tax = RoundTo(r * t.net / 100, 0);
        t.gross = t.net + t.tax;
    } else if (k == QStringLiteral("內稅")) {
        t.gross = t.net;
        // At -100% no amount is before tax, as the monthly billing summary has it.
        t.net = 1 + r / 100 == 0 ? 0 : RoundTo(t.gross / (1 + r / 100), 0);
        t.tax = t.gross - t.net;
    } else {
        t.tax = 0;
        t.gross = t.net;
    }
    return t;
}

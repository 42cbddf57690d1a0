/*
 * Reads a customer's unpriced sales lines, turns them into priced grid lines, and finds and lists
 * billing documents. A row from UnpricedSalesLines goes to PriceUnpricedLine, which hands it to
 * the pricing module and copies the result into grid columns; when the clerk changes a line, its
 * amounts are computed again by PriceBillingLine or PriceBillingReams, which both end in
 * TaxBillingLine. BillingQueryStatement only builds SQL and its parameters, leaving the caller to
 * run them. The SQL written here only selects, and user text reaches it as bound parameters.
 */
#include "sales/BillingLines.h"
#include "db/LineMarks.h"
#include "db/PeriodOrder.h"
#include "common/core/Text.h"
#include "common/core/NumberSearch.h"
#include "common/core/PricedDocument.h"
#include "master/PaperUnits.h"
#include "sales/SalesDialogs.h"

namespace {

// Every LIKE that takes this pattern must say ESCAPE '!'. Callers test for blank text first,
// because the resulting %% would still drop rows where the column is NULL.
QString billingContains(const QString& text) { return Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%"); }

bool billingCountedInReamsOrSheets(const QString& unit)
{
    const QString u = unit.trimmed();
    return u == Utf8("令") || u == Utf8("張");
}

} // namespace

const QStringList& UnpricedLineFields()
{
    // The order is a contract: UnpricedSalesLines replaces entry 0 and reads entries 2 and 3 by
    // position.
    static const QStringList fields = [] {
        QStringList f;
        for (const char* n : {"銷貨日", "單別", "銷貨單號", "序", "紙品代號", "紙品名稱", "基重", "長", "寬", "單位", "應出數量",
                              "已出數量", "單價", "說明", "規格單位", "令重", "每磅售價", "令", "張", "計價單位", "議價", "議價說明",
                              "折扣前銷貨牌價", "銷貨牌價折扣", "每磅加價", "令價加價", "磅價加價", "現金折扣", "小量加價", "基本量"})
            f << QString::fromUtf8(n);
        return f;
    }();
    return fields;
}

QString SalesLineKey(const QString& salesNumber, double line)
{
    return salesNumber.trimmed() + QString::number(qint64(line));
}

std::vector<db::Row> UnpricedSalesLines(db::Connection& c, const QString& customer, const QString& month, const QString& numberPart,
                            const QSet<QString>& onSheet)
{
    QStringList columns = UnpricedLineFields();
    // The alias lets the row be read under the name UnpricedLineFields uses, although the query's
    // column is 銷貨日期. Only this local copy of the list changes.
    columns[0] = Utf8("銷貨日期 AS 銷貨日");
    // An empty month or number asks nothing: sales without a billing month are listed too.
    QString sql = Utf8("SELECT %1 FROM 銷貨明細查詢 WHERE 客戶代號 = ? AND 單別 IN ('銷貨', '寄入', '銷退')").arg(columns.join(Utf8(", ")));
    // The customer fills the first placeholder; the loop then adds each condition and its
    // parameter together, which keeps both in the same order.
    db::Params params{customer.trimmed()};
    for (const auto& [column, text] : {std::pair{Utf8("請款年月"), month}, std::pair{Utf8("銷貨單號"), numberPart}}) {
        if (text.trimmed().isEmpty()) continue;
        sql += Utf8(" AND %1 LIKE ? ESCAPE '!'").arg(column);
        params.push_back(billingContains(text));
    }
    const db::Rows rows = c.query(sql + Utf8(" ORDER BY 銷貨單號, 序"), params);
    std::vector<db::Row> kept;
    // Lines already on the sheet are removed after the read, by the same key the caller built its
    // set with. Columns 2 and 3 are 銷貨單號 and 序.
    for (const db::Row& r : rows)
        if (!onSheet.contains(SalesLineKey(r.text(2), r.number(3)))) kept.push_back(r);
    return kept;
}

BillingGridLine PriceUnpricedLine(db::Connection& c, pricing::PricingPath path, const QString& customer, double taxRate,
                                  const db::Row& u, std::function<void(const std::exception&)> listReadFailed)
{
    const auto text = [&u](const char* column) { return u.text(QString::fromUtf8(column)).trimmed(); };
    pricing::PriceRequest r;
    r.party = customer.trimmed();
    r.product = text("紙品代號");
    r.pricingUnit = text("計價單位");
    r.lineUnit = text("單位");
    // Only the quantity still open is priced. Rounding to 3 decimals removes binary residue: 0.3 -
    // 0.1 comes out as 0.19999999999999998 and becomes 0.2.
    r.quantity = RoundTo(u.number(Utf8("應出數量")) - u.number(Utf8("已出數量")), 3);
    // The sheets go in as stored; 已出數量 is not taken off them.
    r.sheets = u.number(Utf8("張"));
    r.ownUnitPrice = u.number(Utf8("單價"));
    r.reamWeight = u.number(Utf8("令重"));
    r.surcharges = {text("令價加價"), text("磅價加價"), text("小量加價"), text("基本量")};
    r.taxRate = taxRate;
    r.listReadFailed = std::move(listReadFailed);
    const pricing::LinePrice p = pricing::PriceLine(c, path, r);

    BillingGridLine g;
    // A reference into g, so every assignment below fills the line that is returned.
    DocumentValues& v = g.values;
    // These columns are carried over as trimmed text. 單價 is left out on purpose of the copy, since
    // the grid must show the price PriceLine returns and not the one on the sales line.
    for (const char* column : {"銷貨單號", "單別", "紙品代號", "紙品名稱", "基重", "長", "寬", "令重", "規格單位", "令", "張", "單位",
                               "計價單位", "說明", "議價", "議價說明", "令價加價", "磅價加價", "現金折扣", "小量加價", "基本量"})
        v[QString::fromUtf8(column)] = text(column);
    // Together with 銷貨單號 this points back to the sales line; BillingQueryStatement joins on the
    // pair.
    v[Utf8("銷貨序")] = text("序");
    v[Utf8("令數")] = NumberToText(p.quantity);
    v[Utf8("磅價")] = NumberToText(p.poundPrice);
    v[Utf8("折扣前單價")] = NumberToText(p.listPrice);
    v[Utf8("折扣")] = NumberToText(p.discount);
    v[Utf8("單價")] = NumberToText(p.unitPrice);
    // For a pricing unit outside the pound family the key is not set at all, so readers of the
    // values must cope with its absence.
    if (pricing::FamilyOfUnit(r.pricingUnit) == pricing::PriceFamily::Pound) v[Utf8("每磅加價")] = NumberToText(p.productPoundSurcharge);
    v[Utf8("小計")] = NumberToText(p.subtotal);
    v[Utf8("稅額")] = NumberToText(p.tax);
    v[Utf8("合計")] = NumberToText(TotalAfterTax(p.subtotal, p.tax));
    g.surchargeMark = p.surchargeMark.value_or(false);
    g.returnMark = text("單別") == Utf8("銷退");
    return g;
}

std::optional<QStringList> FindCustomerWithUnpricedSales(db::Connection& c, const QString& key)
{
    // The key is bound once for each of the three columns and compared exactly, without trimming.
    const db::Command read = UnpricedCustomersRead(c.engine(), Utf8("(c.客戶代號 = ? OR c.客戶簡稱 = ? OR c.索引簡碼 = ?)"), {key, key, key});
    // Two rows are enough to tell a single match from several, so no more are read.
    const db::Rows rows = c.query(read.sql + Utf8(" LIMIT 2"), read.params);
    if (rows.size() != 1) return std::nullopt;
    QStringList out;
    for (int i = 0; i < 7; ++i) out << rows[0].text(i).trimmed();
    // The tax rate replaces its raw text, so that it is spelled the way NumberToText spells the
    // other numbers.
    out[4] = NumberToText(rows[0].number(4));
    return out;
}

QStringList PreviousVoucherAccounts(db::Connection& c)
{
    // The column order must stay that of the fallback below: debit code, debit name, credit code,
    // credit name.
    const db::Rows r = c.query(db::newestByDateSql(Utf8("借方會計科目, 借方科目名稱, 貸方會計科目, 貸方科目名稱"), Utf8("銷貨出庫資料"),
                                                   Utf8("出庫日期"), Utf8("出庫單號")));
    if (r.empty()) return {Utf8("1201"), Utf8("應收帳款"), Utf8("4101"), Utf8("銷貨收入")};
    QStringList out;
    for (int i = 0; i < 4; ++i) out << r[0].text(i).trimmed();
    return out;
}

namespace {

// Shared by opening and stepping, so that the first document shown and its neighbours follow one
// order.
const db::PeriodOrder kBillingOrder{Utf8("銷貨出庫資料"), Utf8("請款年月"), Utf8("客戶代號"), Utf8("出庫日期"), Utf8("出庫單號")};

} // namespace

std::optional<QString> InitialBillingDocument(db::Connection& c) { return db::OpeningDocument(c, kBillingOrder); }

std::optional<QString> NeighbourBillingDocument(db::Connection& c, const QString& current, db::KeyStep step)
{
    return db::NeighbourDocument(c, kBillingOrder, current, step);
}

std::optional<QString> QuickFindBillingDocument(db::Connection& c, const QString& billingNumber, const QString& salesNumber)
{
    const QString billing = billingNumber.trimmed(), sales = salesNumber.trimmed();
    db::Rows r;
    if (sales.isEmpty()) {
        r = c.query(Utf8("SELECT 出庫單號 FROM 銷貨出庫資料 WHERE 出庫單號 = ?"), {billing});
    } else {
        // The join yields a document once per line that prices the sales number; LIMIT 1 below
        // reduces that to one answer.
        QString sql = Utf8("SELECT h.出庫單號 FROM 銷貨出庫資料 h JOIN 銷貨出庫明細 d ON d.出庫單號 = h.出庫單號 WHERE d.銷貨單號 = ?");
        db::Params params{sales};
        if (!billing.isEmpty()) {
            sql += Utf8(" AND h.出庫單號 = ?");
            params.push_back(billing);
        }
        // The newest as the embedded engine takes it: an undated document only when no other is dated.
        r = c.query(sql + Utf8(" ORDER BY ") + db::nullsAsEmbedded({Utf8("h.出庫日期 DESC")}, c.engine()) + Utf8(", h.出庫單號 DESC LIMIT 1"),
                    params);
    }
    if (r.empty()) return std::nullopt;
    return r[0].text(0).trimmed();
}

std::optional<QStringList> AccountByCode(db::Connection& c, const QString& code)
{
    const db::Rows r = c.query(Utf8("SELECT 會計科目, 科目名稱 FROM 會計科目資料 WHERE 會計科目 = ?"), {code.trimmed()});
    if (r.empty()) return std::nullopt;
    return QStringList{r[0].text(0).trimmed(), r[0].text(1).trimmed()};
}

double ProductSalesListPrice(db::Connection& c, const QString& product)
{
    const db::Rows r = c.query(Utf8("SELECT 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 = ?"), {product.trimmed()});
    // A result of 0 does not tell a missing product from one whose list price is 0.
    return r.empty() ? 0.0 : r[0].number(0);
}

BillingLineAmounts TaxBillingLine(double subtotal, double taxRate)
{
    const LineTax t = TaxOfSubtotal(subtotal, taxRate);
    return {subtotal, t.tax, t.total};
}

BillingLineAmounts PriceBillingReams(double reams, double unitPrice, const pricing::LineSurcharges& s, double taxRate)
{
    // Of the surcharges only reamPercent and smallPercent count here; they are held as text and
    // converted by jetVal.
    return TaxBillingLine(PricedSubtotal(reams, unitPrice, db::jetVal(s.reamPercent), db::jetVal(s.smallPercent)), taxRate);
}

BillingLineAmounts PriceBillingLine(const QString& lineUnit, double quantity, double sheets, double unitPrice,
                                    const pricing::LineSurcharges& s, bool withSurcharges, double taxRate)
{
    // Other units are priced by sheets, and the surcharges are ignored even when withSurcharges is
    // set. With quantity 5, sheets 200 and price 3, the unit 令 multiplies 5 by 3, while a unit
    // other than 令 or 張 multiplies 200 by 3.
    if (!billingCountedInReamsOrSheets(lineUnit)) return TaxBillingLine(PricedSubtotal(sheets, unitPrice), taxRate);
    return PriceBillingReams(quantity, unitPrice, withSurcharges ? s : pricing::LineSurcharges{}, taxRate);
}

// Parameters are positional, so each condition must push its values in the order its placeholders
// appear in the final WHERE. The statement and firstSql share that WHERE, which is why one
// parameter list serves both.
BillingStatement BillingQueryStatement(const BillingQuery& q)
{
    BillingStatement st;
    // The 25 columns match BillingQueryWidths by position; adding or moving one means changing
    // both.
    const QString columns =
        Utf8("SELECT h.出庫日期 AS 日期, d.銷貨單號, d.銷貨序 AS 序, h.客戶簡稱 AS 客戶, h.請款年月 AS 請款月, d.紙品代號, d.紙品名稱, "
             "l.廠牌, d.基重, d.長, d.寬, d.計價單位 AS 計價, d.令, d.張, d.令數, d.單價, d.合計 AS 稅後金額, CASE WHEN ") +
        db::LineNegotiated(Utf8("d.")) + Utf8(" THEN 'Y' ELSE '' END AS 議, CASE WHEN ") + db::LineSurcharged(Utf8("d.")) +
        Utf8(" THEN 'Y' ELSE '' END AS 裁, "
             "d.發票號碼, d.說明, s.廠商簡稱 AS 送貨地址, d.單別, h.出庫單號 AS 批價單號, h.出庫單號 AS \"H出庫單號\" ");
    // These are inner joins: a priced line whose sales line or sales document no longer exists is
    // not listed.
    const QString lines = Utf8(" JOIN 銷貨出庫明細 d ON d.出庫單號 = h.出庫單號 "
                               "JOIN 銷貨明細 l ON l.銷貨單號 = d.銷貨單號 AND l.序 = d.銷貨序 JOIN 銷貨資料 s ON s.銷貨單號 = l.銷貨單號");
    QString where = Utf8(" WHERE ");
    bool onLines = false;   // a condition on the lines, not only on the documents
    const QString like = Utf8(" LIKE ? ESCAPE '!'");
    // A box left empty adds no condition: a line without the searched value is listed too.
    QStringList tests;
    // Each column gets its own placeholder and copy of the text. Several columns are joined with
    // OR inside parentheses, so that the AND conditions around them still apply to all of them. A
    // column of d. also marks the search as one on lines.
    const auto contains = [&](const QString& text, std::initializer_list<const char*> columns) {
        if (text.trimmed().isEmpty()) return;
        QStringList any;
        for (const char* column : columns) {
            onLines = onLines || QByteArray(column).startsWith("d.");
            any << Utf8(column) + like;
            st.params.push_back(billingContains(text));
        }
        tests << (any.size() == 1 ? any.front() : Utf8("(%1)").arg(any.join(Utf8(" OR "))));
    };
    // A whole month typed is found through the month's index.
    const auto month = [&](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        const NumberCondition m = MonthContains(Utf8("h.請款年月"), Utf8("銷貨出庫資料"), Utf8("請款年月"), text);
        tests << m.sql;
        st.params.insert(st.params.end(), m.params.begin(), m.params.end());
    };
    // Both ends are included, and a document without a date never matches. Unlike the text
    // conditions, this one is added even when its boxes are blank.
    const auto dated = [&] {
        tests << Utf8("h.出庫日期 >= ? AND h.出庫日期 <= ?");
        st.params.push_back(q.dateFrom.trimmed());
        st.params.push_back(q.dateTo.trimmed());
    };
    // Only entries 3 to 5 are read through this table; the other options have branches of their
    // own.
    static const char* const searched[] = {"h.出庫單號", "d.銷貨單號", "", "d.紙品代號", "d.紙品名稱", "d.發票號碼", "h.請款年月"};
    // Values outside the range are clamped: -1 searches as 0 and 9 as 6.
    const int option = qBound(0, q.option, 6);
    if (option == 2) {
        contains(q.text, {"h.客戶代號", "h.客戶簡稱"});
        dated();
        month(q.month);
        contains(q.product, {"d.紙品代號", "d.紙品名稱"});
    } else if (option <= 1) {
        const NumberCondition n = option == 0 ? NumberContains(Utf8("h.出庫單號"), Utf8("銷貨出庫資料"), Utf8("出庫單號"), q.text)
                                              : NumberContains(Utf8("d.銷貨單號"), Utf8("銷貨出庫明細"), Utf8("銷貨單號"), q.text);
        onLines = option == 1;
        tests << n.sql;
        // This replaces the list instead of appending, so it must stay the first condition of its
        // branch; dated() appends after it.
        st.params = n.params;
        dated();
    } else if (option == 6) {
        month(q.text);
    } else {
        contains(q.text, {searched[option]});
        // A search by invoice number ignores the date range.
        if (option < 5) dated();
    }
    // Must run before the tests are joined into the WHERE, and before the customer filter pushes
    // its parameters. With option 6 both months have to match.
    month(q.monthFilter);
    where += tests.isEmpty() ? Utf8("1 = 1") : tests.join(Utf8(" AND "));
    if (!q.customerFilter.trimmed().isEmpty()) {
        where += Utf8(" AND (h.客戶代號") + like + Utf8(" OR h.客戶簡稱") + like + Utf8(")");
        st.params.push_back(billingContains(q.customerFilter));
        st.params.push_back(billingContains(q.customerFilter));
    }
    // A document whose 審核 is NULL counts as unapproved.
    if (q.unapproved) where += Utf8(" AND COALESCE(h.審核, 0) = 0");
    if (q.negotiated) where += Utf8(" AND ") + db::LineNegotiated(Utf8("d."));
    if (q.surcharged) where += Utf8(" AND ") + db::LineSurcharged(Utf8("d."));
    if (q.noInvoice) where += Utf8(" AND COALESCE(d.發票號碼, '') = ''");
    // Unbilled means no billing month on the document or a line total that is zero or missing.
    if (q.unbilled) where += Utf8(" AND (COALESCE(h.請款年月, '') = '' OR COALESCE(d.合計, 0) = 0)");
    // These four read columns of the lines, which the document-only query of firstSql does not
    // have. The unapproved and customer filters read only h. columns and do not rule it out.
    onLines = onLines || q.negotiated || q.surcharged || q.noInvoice || q.unbilled;
    QString documentOrder;
    // Any order other than 0 or 1 leaves this empty, which selects the order by sales number and
    // rules out firstSql.
    if (q.order == 0) documentOrder = db::nullsAsEmbedded({Utf8("h.請款年月 DESC"), Utf8("h.客戶代號")}) + Utf8(", h.出庫單號 DESC");
    else if (q.order == 1) documentOrder = Utf8("h.出庫單號 DESC");
    // The qualified d.序 sorts by the billing line's own number, not by the selected column 序,
    // which is the sales line's.
    const QString order = Utf8(" ORDER BY ") + (documentOrder.isEmpty() ? Utf8("d.銷貨單號 DESC, h.出庫單號 DESC") : documentOrder) +
                          Utf8(", d.序");
    st.sql = columns + Utf8("FROM 銷貨出庫資料 h") + lines + where + order;
    // Where only the documents' own columns are searched, in an order of theirs: the first 100 lines
    // of the first 100 documents are the list's first rows, read without sorting every line of the
    // dates first (the server takes a month of two months' documents for a few dozen).
    if (!onLines && !documentOrder.isEmpty())
        st.firstSql = db::firstLinesOfFirstDocuments(columns, Utf8("SELECT h.出庫單號, h.出庫日期, h.客戶代號, h.客戶簡稱, h.請款年月 FROM 銷貨出庫資料 h"),
                                                     where, documentOrder, lines, order);
    return st;
}

QList<int> BillingQueryWidths()
{
    // Zero width falls on 日期, 令數 and H出庫單號, the last of which repeats the document number of 批價單號.
    return {0, 1000, 300, 900, 650, 1800, 1500, 700, 600, 600, 600, 450, 500, 500, 0, 700, 800, 300, 300, 1100, 1350, 800, 500, 1000, 0};
}

bool SalesmanLinesExist(db::Connection& c, const QString& dateFrom, const QString& dateTo, const QString& salesman)
{
    // An empty salesman applies no filter: lines of customers without a salesman count too.
    if (salesman.trimmed().isEmpty())
        return !c.query(Utf8("SELECT 1 FROM 請款明細 WHERE 銷貨日期 >= ? AND 銷貨日期 <= ? LIMIT 1"), {dateFrom.trimmed(), dateTo.trimmed()})
                    .empty();
    // The parentheses keep the date range in force for both the code and the name; the pattern is
    // bound once for each.
    return !c.query(Utf8("SELECT 1 FROM 請款明細 WHERE 銷貨日期 >= ? AND 銷貨日期 <= ? AND (業務員代號 LIKE ? ESCAPE '!' "
                       "OR 業務員名稱 LIKE ? ESCAPE '!') LIMIT 1"),
                    {dateFrom.trimmed(), dateTo.trimmed(), billingContains(salesman), billingContains(salesman)})
                .empty();
}

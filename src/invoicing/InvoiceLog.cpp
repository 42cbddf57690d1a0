/*
 * Holds the rules, statements and printed listing behind the hand-kept invoice logs of customers
 * and vendors. The side passed in picks the table and the party columns, so one body of code
 * serves both logs. Each statement carries its values as parameters in the order of its
 * placeholders, and conditions added later must append theirs in step. InvoiceLogListing takes its
 * rows from InvoiceLogListingStatement, then adds up count and sums while its detail lines are
 * formatted. The remaining reads find sales and purchase lines that can still be invoiced, leaving
 * out the ones a caller says it already holds.
 */
#include "invoicing/InvoiceLog.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/globals.h"
#include "db/OpenBillings.h"
#include "db/OpenLines.h"
#include "report/PageHeading.h"
#include <cmath>

QString InvoiceLogTable(const PartySide& side) { return side.word() + Utf8("發票登錄資料"); }

void CheckInvoiceLogEntry(const PartySide& side, Record& r)
{
    // The record itself is changed here, before the checks that throw, so the code stays dropped
    // in it even when the entry is then refused.
    if (r.text(side.nameColumn()).trimmed().isEmpty()) r.set(side.codeColumn(), QString());
    if (CheckRocDate(r.text(Utf8("發票日期")).trimmed()) == 9)
        throw FieldRuleViolation(Utf8("「發票日期」日期輸入錯誤!"), Utf8("發票日期"), Utf8("錯誤"), RuleViolation::Icon::Exclamation);
    // The loop order decides which field the violation names: with both blank it is 發票號碼.
    for (const char* column : {"發票號碼", "發票日期"})
        if (r.text(Utf8(column)).trimmed().isEmpty())
            throw FieldRuleViolation(Utf8("「發票號碼」、「發票日期」欄位不可為空白!"), Utf8(column), Utf8("錯誤"), RuleViolation::Icon::Stop);
}

// Multiplying before dividing keeps whole amounts at whole rates exact up to the one division:
// 1250 at 5 gives 6250, then 62.5, rounded to 63.
double InvoiceLogTax(double net, double ratePercent) { return RoundTo(net * ratePercent / 100, 0); }

InvoiceLogStatement InvoiceLogListingStatement(const PartySide& side, int choice, const PrintRequest& request)
{
    // A choice other than 2 or 3 falls back to the number. The column only filters; the order
    // below changes for choice 2 alone. It is one of three fixed names, so it can be put into the
    // text, while the typed values are bound.
    const QString column = choice == 2 ? Utf8("發票日期") : choice == 3 ? Utf8("入帳日期") : Utf8("發票號碼");
    // Every entry by date: a converted one without its date first, as the embedded engine sorts it.
    const QString order = choice == 2 ? Utf8(" ORDER BY ") + db::nullsAsEmbedded({Utf8("發票日期")}) + Utf8(", 發票號碼")
                                      : Utf8(" ORDER BY 發票號碼, 發票日期");
    InvoiceLogStatement st{Utf8("SELECT * FROM ") + InvoiceLogTable(side), {}};
    // A single record is looked up by rptTo, and rptFrom is not read.
    if (request.singleRecord()) {
        st.sql += Utf8(" WHERE %1 = ?").arg(column);
        st.params = {request.rptTo.trimmed()};
    } else if (!request.allRecords()) {
        // Both ends are included. An entry whose column is null meets neither comparison, so one
        // without a date is listed by that date only when all records are asked for.
        st.sql += Utf8(" WHERE %1 >= ? AND %1 <= ?").arg(column);
        st.params = {request.rptFrom.trimmed(), request.rptTo.trimmed()};
    }
    st.sql += order;
    return st;
}

// Placeholders come in this order: the customer, the billing filter, then three for each held
// line. An empty filter becomes "%%" and lets through each billing number of the customer.
db::Rows ReadUninvoicedLines(db::Connection& c, const QString& customer, const QString& billingFilter, const QStringList& held)
{
    // The customer's billing documents first, then their lines through the index of lines to invoice:
    // read from the lines' side, a customer with few documents cost a pass over every open line. The
    // server takes the documents as one array, so that no estimate can turn the order round.
    const QString documents = Utf8("SELECT h.出庫單號 FROM 銷貨出庫資料 h WHERE h.客戶代號 = ? AND h.出庫單號 LIKE ? ESCAPE '!'");
    QString sql = Utf8("SELECT d.出庫單號 AS 批價單號, d.銷貨單號, d.銷貨序 AS 序, d.單別, d.紙品代號, d.紙品名稱, d.基重, d.長, d.寬, d.單位, "
                     "d.令數, d.單價, d.小計, d.稅額, d.合計, d.發票號碼 FROM 銷貨出庫明細 d WHERE d.出庫單號 ") +
                  (c.engine() == db::Engine::Postgres ? Utf8("= ANY (ARRAY(%1))") : Utf8("IN (%1)")).arg(documents) + Utf8(" AND ") +
                  db::SalesLineUninvoiced(Utf8("d."));
    db::Params params{customer.trimmed(), Utf8("%") + LikeEscaped(billingFilter.trimmed()) + Utf8("%")};
    for (const QString& key : held) {
        const QStringList parts = key.split(QLatin1Char('|'));
        if (parts.size() != 3) continue;
        // Without the COALESCE, a line with a null 銷貨單號 would make the whole NOT null and vanish
        // from the list although nobody holds it. With it, such a line is held by a key with an
        // empty middle part.
        sql += Utf8(" AND NOT (d.出庫單號 = ? AND COALESCE(d.銷貨單號, '') = ? AND d.銷貨序 = ?)");
        params.push_back(parts[0].trimmed());
        params.push_back(parts[1].trimmed());
        params.push_back(int(db::jetVal(parts[2])));
    }
    // d.序 is the table's own column, not the result's 序, which carries 銷貨序.
    return c.query(sql + Utf8(" ORDER BY d.出庫單號, d.序"), params);
}

namespace {

// Customers with a line to invoice, among the documents kept as having one, that `match` (none when
// empty) finds. `from`: a condition ahead of the match (the customers after a code).
QString uninvoicedCustomers(const QString& match, const QString& from = {})
{
    // The brackets round the match are needed because callers pass alternatives joined by OR;
    // unbracketed, the condition on open lines would bind to the last alternative only. Since
    // `from` stands first, its parameter must come first too.
    return Utf8("SELECT k.客戶代號, k.客戶簡稱, k.電話1 AS 聯絡電話, k.送貨地址1 AS 送貨地址, k.統一編號, k.發票稅率, k.聯絡人 "
              "FROM 客戶資料 k WHERE ") +
           from + (match.isEmpty() ? QString() : Utf8("(") + match + Utf8(") AND ")) +
           db::CustomerHasMarkedBilling(Utf8("k.客戶代號"), db::kBillingUninvoiced, db::SalesLineUninvoiced(Utf8("d."))) +
           Utf8(" ORDER BY k.客戶代號");
}

} // namespace

ListQuery UninvoicedCustomersQuery(const QString& text)
{
    const QString pattern = Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%");
    // Nothing typed matches every code: the read without parameters, which the server plans once.
    const bool all = text.trimmed().isEmpty();
    // Two placeholders take the pattern and the third the bare text, so the index code has to be
    // equal while code and short name need only contain it.
    const QString match = all ? QString() : Utf8("k.客戶代號 LIKE ? ESCAPE '!' OR k.客戶簡稱 LIKE ? ESCAPE '!' OR k.索引簡碼 = ?");
    const db::Params params = all ? db::Params{} : db::Params{pattern, pattern, text.trimmed()};
    ListQuery q;
    q.add(uninvoicedCustomers(match), params);
    // Read in pages by code, each page a statement the server keeps prepared.
    q.reads.back().after = [match, params](const db::Row& last) {
        // The last row's first column, the customer code, is also the sort column, so after C020
        // the next page starts at the first code above it. It goes ahead of the match's parameters
        // because its condition does. The lambda holds copies of both, since it runs after this
        // function has returned.
        db::Params rest{last[0]};
        rest.insert(rest.end(), params.begin(), params.end());
        return ListQuery::Read{uninvoicedCustomers(match, Utf8("k.客戶代號 > ? AND ")), rest};
    };
    return q;
}

db::Rows ReadUninvoicedCustomers(db::Connection& c, const QString& text) { return ReadAll(c, UninvoicedCustomersQuery(text)); }

db::Rows FindCustomerWithUninvoicedLines(db::Connection& c, const QString& code)
{
    // Two rows are enough to tell a single match from several; a text that is one customer's code
    // and another's index code finds both and gives an empty result.
    db::Rows rows = c.query(uninvoicedCustomers(Utf8("k.客戶代號 = ? OR k.索引簡碼 = ?")) + Utf8(" LIMIT 2"), {code.trimmed(), code.trimmed()});
    return rows.size() == 1 ? rows : db::Rows{};
}

db::Rows ReadInvoiceableLines(db::Connection& c, const PartySide& side, const QString& party, const QString& filter,
                              const QStringList& held)
{
    // Both branches return their twelve columns in the same order, which lets callers address them
    // by position on either side. COALESCE makes a null 確認 count as not confirmed; compared
    // directly it would be null and drop the line.
    const QString sql = side.customer
        ? Utf8("SELECT 銷貨單號, 銷貨日期, 紙品代號, 紙品名稱, 基重, 長, 寬, jet_val(jet_format(小計, '0')) AS 金額, "
             "jet_val(jet_format(稅額, '0')) AS 稅金, jet_val(jet_format(合計, '0')) AS 稅後金額, 出庫單號, 銷貨序 FROM 銷貨銷項查詢 "
             "WHERE 客戶代號 = ? AND COALESCE(銷貨單號, '') LIKE ? ESCAPE '!' AND COALESCE(確認, '') <> 'Y'")
        : Utf8("SELECT 進貨單號 AS 採購單號, 進貨日期, 紙品代號, 紙品名稱, 基重, 長, 寬, 小計, 稅金, 稅後金額, 入庫單號, 進貨序 "
             "FROM 進貨進項查詢 WHERE 廠商代號 = ? AND COALESCE(進貨單號, '') LIKE ? ESCAPE '!' AND COALESCE(確認, '') <> 'Y'");
    db::Params params{party.trimmed(), Utf8("%") + LikeEscaped(filter.trimmed()) + Utf8("%")};
    // A line without a key cannot be named by a caller: never offered.
    QString exclusion = Utf8(" AND \"KEY\" IS NOT NULL");
    // An empty list adds no clause, since PostgreSQL rejects NOT IN with empty brackets.
    if (!held.isEmpty()) {
        QStringList marks;
        for (const QString& key : held) {
            marks << Utf8("?");
            params.push_back(key.trimmed());
        }
        exclusion += Utf8(" AND \"KEY\" NOT IN (%1)").arg(marks.join(Utf8(", ")));
    }
    // A document line priced on two documents by the pricing document, on two lines of one by product
    // and amounts.
    const QString order = side.customer
        ? Utf8(" ORDER BY 銷貨單號, 銷貨序, 出庫單號, ") + db::nullsAsEmbedded({Utf8("紙品代號"), Utf8("小計"), Utf8("合計")}, c.engine())
        : Utf8(" ORDER BY 進貨單號, 進貨序, 入庫單號, ") + db::nullsAsEmbedded({Utf8("紙品代號"), Utf8("小計"), Utf8("稅後金額")}, c.engine());
    return c.query(sql + exclusion + order, params);
}

// The heading lives in a group header repeated on each page, so the page's own header and footer
// have no height. Sums and count go in that group's footer.
InvoiceLogListing::InvoiceLogListing(const PartySide& side, int choice, const PrintRequest& request)
    : report::Layout(Utf8("rpt%1發票明細表").arg(side.word()), Utf8("發票明細表"))
{
    const InvoiceLogStatement st = InvoiceLogListingStatement(side, choice, request);
    setQuery(st.sql, st.params);
    defaultFont.family = Utf8("新細明體");
    defaultFont.size = 10;
    const int W = 10845;
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& h = addGroupHeader();
    h.repeatOnEveryPage = true;
    h.height = 1935;
    const report::PageHeading heading{.company = {180, 0, 10560, 540},
                                      .companyName = login().company.name,
                                      .companySize = 20,
                                      .title = {Utf8("lbl標題"), 0, 540, W, 540},
                                      .titleText = Utf8("發票明細表"),
                                      .titleSize = 18,
                                      .dateCaption = {Utf8("lbl印表日期"), 75, 1155, 1260, 300},
                                      .date = {Utf8("txt印表日期"), 1335, 1155, 1080, 300},
                                      .rule = {Utf8("lin表頭"), 0, 1530, W}};
    report::addPageHeading(h, heading);
    // Date columns have no column name: they are unbound and filled by the detail handler, which
    // turns the stored text into its display form.
    struct Col {
        const char *caption, *field;
        QString column;
        int left, width;
        int kind;   // 0 text, 1 date, 2 amount
    };
    const Col cols[] = {{"發 票 號 碼", "txt發票號碼", Utf8("發票號碼"), 75, 1425, 0},
                        {"發票日期", "txt發票日期", QString(), 1605, 1080, 1},
                        {side.customer ? "入帳日期" : "出帳日期", "txt入帳日期", QString(), 2790, 1080, 1},
                        {side.customer ? "客    　戶" : "廠    　商", side.customer ? "txt客戶簡稱" : "txt廠商簡稱", side.nameColumn(), 3975, 1185, 0},
                        {"金　額", "txt金額", Utf8("金額"), 5265, 1080, 2},
                        {"發票稅額", "txt稅額", Utf8("稅額"), 6405, 990, 2},
                        {"發 票 總 額", "txt總額", Utf8("總額"), 7500, 1260, 2},
                        {"說　　　　　明", "txt說明", Utf8("說明"), 8835, 1935, 0}};
    report::Section& d = detail();
    d.height = 435;
    report::Section& foot = groupFooter(1);
    foot.height = 450;
    foot.addLabel(Utf8("lbl合計"), 75, 60, 1260, 270, Utf8("合　　計："));
    foot.addField(Utf8("txt筆數"), 1335, 60, 630, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    foot.addLabel(Utf8("lbl筆"), 2000, 60, 300, 270, Utf8("筆"));
    foot.addLine(Utf8("lin合計"), 0, 390, W, 390);
    // Names are derived from the field's by replacing its first three letters: txt金額 gives lbl金額
    // and lin金額.
    for (const Col& c : cols) {
        report::Control& cap = h.addLabel(Utf8("lbl") + Utf8(c.field).mid(3), c.left, 1605, c.width, 270, Utf8(c.caption));
        h.addLine(Utf8("lin") + Utf8(c.field).mid(3), c.left, 1920, c.left + c.width, 1920);
        report::Control& f = d.addField(Utf8(c.field), c.left, 60, c.width, 270, c.column);
        if (c.kind == 1) f.setAlign(Qt::AlignHCenter | Qt::AlignTop);
        if (c.kind == 2) {
            cap.setAlign(Qt::AlignRight | Qt::AlignTop);
            f.setFormat(Utf8("#,##0")).setAlign(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // The sums sit in boxes of their own, not under their columns' boxes.
    const std::pair<const char*, std::pair<int, int>> sums[] = {
        {"txt金額_S", {5085, 1260}}, {"txt稅額_S", {6405, 960}}, {"txt總額_S", {7515, 1260}}};
    for (const auto& [name, at] : sums) foot.addField(Utf8(name), at.first, 60, at.second, 270).setAlign(Qt::AlignRight | Qt::AlignTop);
    d.addLine(Utf8("lin明細"), 0, 405, W, 405);
    // The heading is captured by value because the handler runs after the constructor has ended.
    h.onFormat = [this, heading] { report::fillPageHeading(*this, heading, 0); };
    d.onFormat = [this] {
        const db::Row& r = record();
        control(Utf8("txt發票日期")).text = RocDateDisplay(r.text(Utf8("發票日期")).trimmed());
        control(Utf8("txt入帳日期")).text = RocDateDisplay(r.text(Utf8("入帳日期")).trimmed());
        const char* amounts[] = {"金額", "稅額", "總額"};
        // The order of the amounts here must match that of the sum boxes in the footer handler, as
        // both go by index.
        for (int i = 0; i < 3; ++i) m_sums[i] += r.number(Utf8(amounts[i]));
        ++m_count;
    };
    foot.onFormat = [this] {
        const char* fields[] = {"txt金額_S", "txt稅額_S", "txt總額_S"};
        for (int i = 0; i < 3; ++i) control(Utf8(fields[i])).text = FormatGrouped(m_sums[i], 0);
        control(Utf8("txt筆數")).text = QString::number(m_count);
    };
}

void InvoiceLogListing::reportStart()
{
    // The detail handler only adds, so a second run of the same layout would print doubled sums
    // without this reset.
    for (double& s : m_sums) s = 0;
    m_count = 0;
    pageSetup().setPaper(report::Paper::A4);
    pageSetup().orientation = report::Orientation::Portrait;
    pageSetup().setMargins(400, 500, 400, 500);
}

#include "finance/Receivables.h"
#include "common/core/Text.h"

namespace {

QString receivableContains(const QString& text) { return Utf8("%") + LikeEscaped(text.trimmed()) + Utf8("%"); }
QString receivableBegins(const QString& text) { return LikeEscaped(text.trimmed()) + Utf8("%"); }

// " AND …": the customer's (c) salesman code or name contains the text; nothing for an empty one.
QString salesmanContains(const QString& text, db::Params& params)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    params.push_back(receivableContains(t));
    params.push_back(receivableContains(t));
    return Utf8(" AND (c.業務員代號 LIKE ? ESCAPE '!' OR c.業務員名稱 LIKE ? ESCAPE '!')");
}

// 每月請款 over the billing months from..to, as the view reads it (same columns, same order), with
// the months applied inside each grouped part: the view's embedded form finds each customer-month
// through its first document and cannot carry a month range to the documents' index. The cost,
// which reads every line of the months, is summed only where a caller asks for it (0 elsewhere).
QString monthlyBillingIn(const QString& from, const QString& to, db::Params& params, bool withCost)
{
    for (int i = 0; i < (withCost ? 3 : 2); ++i) params.insert(params.end(), {from, to});
    return Utf8(R"SQL((
SELECT b.客戶代號, b.請款年月, c.客戶簡稱, c.電話1, c.聯絡人, c.收款日期, c.月數, jet_val(c.授信額度) AS 授信額度,
       c.業務員代號, c.業務員名稱, b.合計, b.稅額, b.總計, )SQL") + (withCost ? Utf8("COALESCE(k.成本, 0)") : Utf8("0")) + Utf8(R"SQL( AS 成本,
       COALESCE(r.折讓, 0) AS 折讓, COALESCE(r.折讓稅額, 0) AS 折讓稅額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) AS 實收金額,
       COALESCE(r.已收金額, 0) AS 已收金額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) - COALESCE(r.已收金額, 0) AS 未收金額
FROM (SELECT 客戶代號, 請款年月, SUM(jet_val(總計)) AS 合計, SUM(jet_val(稅額)) AS 稅額,
             SUM(jet_val(稅後金額)) AS 總計
      FROM 銷貨出庫資料 WHERE 客戶代號 IS NOT NULL AND 請款年月 >= ? AND 請款年月 <= ? GROUP BY 客戶代號, 請款年月) b
LEFT JOIN 客戶資料 c ON c.客戶代號 = b.客戶代號
LEFT JOIN (SELECT h.客戶代號, h.請款年月, SUM(jet_val(d.折讓金額)) AS 折讓, SUM(jet_val(d.折讓稅額)) AS 折讓稅額,
                  SUM(jet_val(d.本次沖帳)) AS 已收金額
           FROM 銷貨出庫資料 h JOIN 收款銷帳明細 d ON d.出庫單號 = h.出庫單號
           WHERE h.請款年月 >= ? AND h.請款年月 <= ?
           GROUP BY h.客戶代號, h.請款年月) r ON r.客戶代號 = b.客戶代號 AND r.請款年月 = b.請款年月)SQL")
           + (withCost ? Utf8(R"SQL(
LEFT JOIN (SELECT h.客戶代號, h.請款年月,
                  SUM(CASE WHEN l.單別 = '銷退' THEN -1 ELSE 1 END * jet_val(l.令數) * jet_val(p.進貨牌價)
                      * CASE WHEN l.計價單位 = '磅' THEN jet_val(l.令重) ELSE 1 END) AS 成本
           FROM 銷貨出庫資料 h JOIN 銷貨出庫明細 l ON l.出庫單號 = h.出庫單號
           LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號
           WHERE h.請款年月 >= ? AND h.請款年月 <= ?
           GROUP BY h.客戶代號, h.請款年月) k ON k.客戶代號 = b.客戶代號 AND k.請款年月 = b.請款年月)SQL")
                        : QString())
           + Utf8(") m");
}

// One summed line of 每月請款 per customer over the billing months from..to (the salesman, the
// customer, 合計 … 未收金額, 成本 among them), each part summed per customer rather than per month:
// the sums of the months' lines are the months' sums summed.
QString billingPerCustomerIn(const QString& from, const QString& to, db::Params& params)
{
    for (int i = 0; i < 3; ++i) params.insert(params.end(), {from, to});
    return Utf8(R"SQL(
SELECT c.業務員代號, c.業務員名稱, b.客戶代號, c.客戶簡稱, b.合計, b.稅額, b.總計, COALESCE(k.成本, 0) AS 成本,
       COALESCE(r.折讓, 0) AS 折讓, COALESCE(r.折讓稅額, 0) AS 折讓稅額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) AS 實收金額,
       COALESCE(r.已收金額, 0) AS 已收金額,
       b.總計 - COALESCE(r.折讓, 0) - COALESCE(r.折讓稅額, 0) - COALESCE(r.已收金額, 0) AS 未收金額
FROM (SELECT 客戶代號, SUM(jet_val(總計)) AS 合計, SUM(jet_val(稅額)) AS 稅額, SUM(jet_val(稅後金額)) AS 總計
      FROM 銷貨出庫資料 WHERE 客戶代號 IS NOT NULL AND 請款年月 >= ? AND 請款年月 <= ? GROUP BY 客戶代號) b
LEFT JOIN 客戶資料 c ON c.客戶代號 = b.客戶代號
LEFT JOIN (SELECT h.客戶代號, SUM(jet_val(d.折讓金額)) AS 折讓, SUM(jet_val(d.折讓稅額)) AS 折讓稅額,
                  SUM(jet_val(d.本次沖帳)) AS 已收金額
           FROM 銷貨出庫資料 h JOIN 收款銷帳明細 d ON d.出庫單號 = h.出庫單號
           WHERE h.請款年月 >= ? AND h.請款年月 <= ? GROUP BY h.客戶代號) r ON r.客戶代號 = b.客戶代號
LEFT JOIN (SELECT h.客戶代號,
                  SUM(CASE WHEN l.單別 = '銷退' THEN -1 ELSE 1 END * jet_val(l.令數) * jet_val(p.進貨牌價)
                      * CASE WHEN l.計價單位 = '磅' THEN jet_val(l.令重) ELSE 1 END) AS 成本
           FROM 銷貨出庫資料 h JOIN 銷貨出庫明細 l ON l.出庫單號 = h.出庫單號
           LEFT JOIN 紙品資料 p ON p.紙品代號 = l.紙品代號
           WHERE h.請款年月 >= ? AND h.請款年月 <= ? GROUP BY h.客戶代號) k ON k.客戶代號 = b.客戶代號)SQL");
}

// 每月請款_用乘 over the billing months from..to: the tax computed on each month's total by the
// customer's tax rate type, on top of the month's sums read from the documents.
QString multipliedBillingIn(const QString& from, const QString& to, db::Params& params, bool withCost)
{
    // As the view: a tax included at -100% leaves no amount before tax.
    const QString net = Utf8("jet_val(jet_format(m.合計 / NULLIF(1 + jet_val(c.發票稅率) / 100, 0), '0'))");
    const QString tax = Utf8("jet_val(jet_format(m.合計 * jet_val(c.發票稅率) / 100, '0'))");
    const QString gross = Utf8("CASE WHEN TRIM(c.稅率別) = '外稅' THEN m.合計 + %1 ELSE m.合計 END").arg(tax);
    return Utf8(R"SQL((
SELECT m.客戶代號, m.請款年月, m.客戶簡稱, m.電話1, m.聯絡人, m.收款日期, m.月數, m.授信額度, m.業務員代號, m.業務員名稱,
       CASE WHEN TRIM(c.稅率別) = '內稅' THEN %1 ELSE m.合計 END AS 合計,
       CASE TRIM(c.稅率別) WHEN '外稅' THEN %2 WHEN '內稅' THEN m.合計 - %1 ELSE 0 END AS 稅額,
       %3 AS 總計, m.成本, m.折讓, m.折讓稅額, %3 - jet_val(m.折讓) - jet_val(m.折讓稅額) AS 實收金額,
       m.已收金額, m.未收金額
FROM )SQL").arg(net, tax, gross)
           + monthlyBillingIn(from, to, params, withCost) + Utf8(" LEFT JOIN 客戶資料 c ON c.客戶代號 = m.客戶代號) u");
}

// 每月付款 over the payment months from..to, as the view reads it (same columns, same values),
// with the months applied inside each grouped part: the view groups every month of every vendor.
QString monthlyPaymentsIn(const QString& from, const QString& to, db::Params& params)
{
    for (int i = 0; i < 2; ++i) params.insert(params.end(), {from, to});
    return Utf8(R"SQL((
SELECT m.廠商代號, m.付款年月, v.廠商簡稱, v.電話1, m.合計, m.稅額, m.總計,
       COALESCE(w.折讓, 0) AS 折讓, COALESCE(w.折讓稅額, 0) AS 折讓稅額,
       m.總計 - COALESCE(w.折讓, 0) - COALESCE(w.折讓稅額, 0) AS 實付金額,
       COALESCE(w.已付金額, 0) AS 已付金額,
       m.總計 - COALESCE(w.折讓, 0) - COALESCE(w.折讓稅額, 0) - COALESCE(w.已付金額, 0) AS 未付金額
FROM (SELECT 廠商代號, 付款年月, SUM(jet_val(總計)) AS 合計, SUM(jet_val(稅額)) AS 稅額, SUM(jet_val(稅後金額)) AS 總計
      FROM 進料入庫資料 WHERE 付款年月 >= ? AND 付款年月 <= ? GROUP BY 廠商代號, 付款年月) m
LEFT JOIN 廠商資料 v ON v.廠商代號 = m.廠商代號
LEFT JOIN (SELECT x.廠商代號, x.付款年月, SUM(jet_val(p.原折讓金額)) AS 折讓, SUM(jet_val(p.原折讓稅額)) AS 折讓稅額,
                  SUM(jet_val(p.原本次沖帳)) AS 已付金額
           FROM 進料入庫資料 x JOIN 付款銷帳明細 p ON p.入庫單號 = x.入庫單號
           WHERE x.付款年月 >= ? AND x.付款年月 <= ?
           GROUP BY x.廠商代號, x.付款年月) w ON w.廠商代號 = m.廠商代號 AND w.付款年月 = m.付款年月) p)SQL");
}

} // namespace

ReceivableStatement ReceivableAgingStatement(const ReceivableAgingRequest& r)
{
    ReceivableStatement s;
    const QString to = r.monthTo.trimmed();
    s.sql = Utf8("SELECT * FROM ") + monthlyBillingIn(r.monthFrom.trimmed(), to.isEmpty() ? Utf8("99999") : to, s.params, false) +
            Utf8(" WHERE 1 = 1");
    if (const QString c = r.customer.trimmed(); !c.isEmpty()) {
        s.sql += Utf8(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        s.params.push_back(receivableBegins(c));
        s.params.push_back(receivableBegins(c));
    }
    if (const QString m = r.salesman.trimmed(); !m.isEmpty()) {
        s.sql += Utf8(" AND 業務員名稱 LIKE ? ESCAPE '!'");
        s.params.push_back(receivableBegins(m));
    }
    // The month's sums taken to six decimals: a month whose figures cancel out has none.
    const auto given = [](const char* sum) { return Utf8(" AND %1 <> 0").arg(db::roundedSql(db::conn(), Utf8(sum), 6)); };
    if (r.allowancesOnly) s.sql += given("折讓");
    if (r.rowsKind == 1) s.sql += given("未收金額");
    else if (r.rowsKind == 2) s.sql += given("已收金額");
    s.sql += r.byCustomer ? Utf8(" ORDER BY 客戶代號, 請款年月") : Utf8(" ORDER BY 請款年月, 客戶代號");
    return s;
}

ReceivableStatement PayableAgingStatement(const PayableAgingRequest& r)
{
    ReceivableStatement s;
    const QString from = r.monthFrom.trimmed(), to = r.monthTo.trimmed().isEmpty() ? Utf8("9999999") : r.monthTo.trimmed();
    s.sql = Utf8("SELECT * FROM ") + monthlyPaymentsIn(from, to, s.params) + Utf8(" WHERE 1 = 1");
    if (const QString v = r.vendor.trimmed(); !v.isEmpty()) {
        s.sql += Utf8(" AND (廠商代號 LIKE ? ESCAPE '!' OR 廠商簡稱 LIKE ? ESCAPE '!')");
        s.params.push_back(receivableContains(v));
        s.params.push_back(receivableContains(v));
    }
    s.sql += Utf8(" ORDER BY ") + db::nullsAsEmbedded(r.byVendor ? QStringList{Utf8("廠商代號"), Utf8("付款年月")}
                                                                : QStringList{Utf8("付款年月"), Utf8("廠商代號")});
    return s;
}

db::Rows PriorOpenAmounts(db::Connection& c, bool payables, const QString& party)
{
    // A month's open amount is a difference of sums: taken to six decimals, a month whose documents
    // cancel out is none, and no month shows the noise of its binary fractions.
    const char* const month = payables ? "付款年月" : "請款年月";
    const char* const open = payables ? "未付金額" : "未收金額";
    const QString amount = db::roundedSql(c, Utf8(open), 6);
    return c.query(Utf8("SELECT %1, %2 AS %3 FROM %4 WHERE %5 = ? AND %2 <> 0 ORDER BY %1")
                       .arg(Utf8(month), amount, Utf8(open), payables ? Utf8("每月付款") : Utf8("每月請款"),
                            payables ? Utf8("廠商代號") : Utf8("客戶代號")),
                   {party.trimmed()});
}

QString HasReceivables(const QString& customer)
{
    return Utf8("TRIM(%1) <> '' AND EXISTS (SELECT 1 FROM 銷貨出庫資料 x WHERE x.客戶代號 = %1)").arg(customer);
}

ListQuery ReceivableCustomerLookupQuery(const QString& key)
{
    const QString source = Utf8("SELECT c.客戶代號, c.客戶簡稱, c.電話1 AS 聯絡電話 FROM 客戶資料 c WHERE ") +
                           HasReceivables(Utf8("c.客戶代號"));
    const QString k = key.trimmed();
    ListQuery q;
    if (!k.isEmpty())
        q.add(source + Utf8(" AND (c.客戶代號 LIKE ? ESCAPE '!' OR c.客戶簡稱 LIKE ? ESCAPE '!' OR c.索引簡碼 = ?) ORDER BY c.客戶代號"),
              {receivableContains(k), receivableContains(k), k});
    q.add(source + Utf8(" ORDER BY c.客戶代號"));
    return q;
}

db::Rows ReceivableCustomerLookup(db::Connection& c, const QString& key) { return ReadAll(c, ReceivableCustomerLookupQuery(key)); }

ReceivableStatement SalesmanReconciliationStatement(const SalesmanReconciliationRequest& r)
{
    ReceivableStatement s;
    // 請款明細's columns that the reconciliation prints and groups by, read from its tables with the
    // sales of the dates driving (the view reaches 銷貨資料 only by an outer join).
    s.sql = Utf8("SELECT c.業務員代號, c.業務員名稱, h.客戶代號, COALESCE(c.客戶簡稱, h.客戶簡稱) AS 客戶簡稱, s.銷貨日期, d.銷貨單號, d.銷貨序, "
               "d.單別, COALESCE(l.廠牌, p.廠牌) AS 廠牌, d.紙品名稱, d.基重, d.長, d.寬, d.規格單位, d.令重, d.令, d.張, d.令數, d.單位, "
               "d.計價單位, d.單價, d.磅價, d.折扣, d.議價, d.小計, s.廠商簡稱, d.說明 FROM 銷貨資料 s "
               "JOIN 銷貨出庫明細 d ON d.銷貨單號 = s.銷貨單號 JOIN 銷貨出庫資料 h ON h.出庫單號 = d.出庫單號 "
               "LEFT JOIN 客戶資料 c ON c.客戶代號 = h.客戶代號 LEFT JOIN 銷貨明細 l ON l.銷貨單號 = d.銷貨單號 AND l.序 = d.銷貨序 "
               "LEFT JOIN 紙品資料 p ON p.紙品代號 = d.紙品代號 WHERE s.銷貨日期 >= ? AND s.銷貨日期 <= ?");
    const QString from = r.dateFrom.trimmed(), to = r.dateTo.trimmed().isEmpty() ? Utf8("9999999") : r.dateTo.trimmed();
    s.params = {from, to};
    s.sql += salesmanContains(r.salesman, s.params);
    // Lines without a salesman come first on both engines; a sale's line shipped in parts by its
    // shipments' order.
    s.sql += Utf8(" ORDER BY COALESCE(c.業務員代號, ''), ") + db::nullsAsEmbedded({Utf8("h.客戶代號")}) +
             Utf8(", s.銷貨日期, d.銷貨單號, d.銷貨序, d.出庫單號, d.序");
    return s;
}

std::optional<BillingRemarks> ReadBillingRemarks(db::Connection& c)
{
    const db::Rows rows = c.query(Utf8("SELECT 備註, 備註1, 備註2 FROM 請款備註預設 LIMIT 1"));
    if (rows.empty()) return std::nullopt;
    BillingRemarks r;
    for (int i = 0; i < 3; ++i) r.lines[i] = rows[0].text(i).trimmed();
    return r;
}

void WriteBillingRemarks(db::Connection& c, const BillingRemarks& remarks)
{
    db::Transaction t(c);
    c.exec(Utf8("DELETE FROM 請款備註預設"));
    c.exec(Utf8("INSERT INTO 請款備註預設 (備註, 備註1, 備註2) VALUES (?, ?, ?)"),
           {remarks.lines[0], remarks.lines[1], remarks.lines[2]});
    t.commit();
}

ReceivableStatement MonthlyBillingStatement(const MonthlyBillingRequest& r)
{
    if (r.payables) return PayableAgingStatement({r.filter, r.monthFrom, r.monthTo, false});
    const QString to = r.monthTo.trimmed();
    ReceivableStatement s;
    const QString from = r.monthFrom.trimmed(), until = to.isEmpty() ? Utf8("9999999") : to;
    if (r.layout == 3 && !r.multiply) {
        s.sql = billingPerCustomerIn(from, until, s.params) + Utf8(" WHERE 1 = 1");
        s.sql += salesmanContains(r.filter, s.params);
        s.sql += Utf8(" ORDER BY COALESCE(c.業務員代號, ''), b.客戶代號");
        return s;
    }
    const QString source = r.multiply ? multipliedBillingIn(from, until, s.params, r.layout == 3)
                                      : monthlyBillingIn(from, until, s.params, r.layout == 3);
    s.params.insert(s.params.end(), {from, until});
    QString where = Utf8(" WHERE 請款年月 >= ? AND 請款年月 <= ?");
    if (const QString f = r.filter.trimmed(); !f.isEmpty()) {
        // The salesman layouts take a salesman's text; the others, the aging detail among them, a customer's.
        where += r.layout == 2 || r.layout == 3 ? Utf8(" AND (業務員代號 LIKE ? ESCAPE '!' OR 業務員名稱 LIKE ? ESCAPE '!')")
                               : Utf8(" AND (客戶代號 LIKE ? ESCAPE '!' OR 客戶簡稱 LIKE ? ESCAPE '!')");
        s.params.push_back(receivableContains(f));
        s.params.push_back(receivableContains(f));
    }
    switch (r.layout) {
    case 1: s.sql = Utf8("SELECT * FROM ") + source + where + Utf8(" ORDER BY 客戶代號, 請款年月"); break;
    case 2: s.sql = Utf8("SELECT * FROM ") + source + where + Utf8(" ORDER BY 請款年月, COALESCE(業務員代號, ''), 客戶代號"); break;
    case 3:
        s.sql = Utf8("SELECT 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱, SUM(合計) AS 合計, SUM(稅額) AS 稅額, SUM(總計) AS 總計, "
                   "SUM(成本) AS 成本, SUM(折讓) AS 折讓, SUM(折讓稅額) AS 折讓稅額, SUM(實收金額) AS 實收金額, "
                   "SUM(已收金額) AS 已收金額, SUM(未收金額) AS 未收金額 FROM ")
                + source + where
                + Utf8(" GROUP BY 業務員代號, 業務員名稱, 客戶代號, 客戶簡稱 ORDER BY COALESCE(業務員代號, ''), 客戶代號");
        break;
    default: s.sql = Utf8("SELECT * FROM ") + source + where + Utf8(" ORDER BY 請款年月, 客戶代號"); break;
    }
    return s;
}

ReceivableStatement PayablesRankingStatement(db::Engine engine, const QString& monthFrom, const QString& monthTo, const QString& vendor)
{
    // 每月付款's 合計 summed straight from the documents of the months (the view groups every month).
    // The column summed as it is (what jet_val would read of it): a missing total adds nothing, and a
    // vendor with none is left out as one summing to 0 is.
    ReceivableStatement s;
    const QString sum = db::roundedSql(engine, Utf8("SUM(h.總計)"), 6);
    s.sql = Utf8("SELECT h.廠商代號, v.廠商簡稱, v.電話1, %1 AS 合計 FROM 進料入庫資料 h ").arg(sum) + Utf8(
               "LEFT JOIN 廠商資料 v ON v.廠商代號 = h.廠商代號 WHERE h.付款年月 >= ? AND h.付款年月 <= ?");
    s.params = {monthFrom.trimmed(), monthTo.trimmed()};
    if (const QString v = vendor.trimmed(); !v.isEmpty()) {
        s.sql += Utf8(" AND (h.廠商代號 LIKE ? ESCAPE '!' OR v.廠商簡稱 LIKE ? ESCAPE '!')");
        s.params.push_back(receivableBegins(v));
        s.params.push_back(receivableContains(v));
    }
    // The documents without a vendor rank as a vendor of their own.
    s.sql += Utf8(" GROUP BY h.廠商代號, v.廠商簡稱, v.電話1 HAVING %1 <> 0 ORDER BY %1 DESC, %2").arg(sum, db::nullsAsEmbedded({Utf8("h.廠商代號")}, engine));
    return s;
}

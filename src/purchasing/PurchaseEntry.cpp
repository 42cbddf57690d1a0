#include "purchasing/PurchaseEntry.h"
#include "common/core/Numbering.h"
#include "common/core/NumberSearch.h"
#include "common/core/Text.h"
#include "db/LineMarks.h"
#include "master/StockPosting.h"

namespace {

QStringList trimmedRow(const db::Row& r, int columns)
{
    QStringList out;
    for (int i = 0; i < columns; ++i) out << VariantText(r[i]).trimmed();
    return out;
}

// The one row the statement gives, else nothing.
QStringList onlyRow(db::Connection& c, const QString& sql, const db::Params& params, int columns)
{
    const db::Rows rows = c.query(sql + Utf8(" LIMIT 2"), params);
    return rows.size() == 1 ? trimmedRow(rows.front(), columns) : QStringList{};
}

const char* const kPartyColumns = "%1, %2, 電話1, 傳真號碼, 聯絡人, 發票稅率, 統一編號, 通訊地址, 送貨地址1, 送貨地址2, 送貨地址3";

} // namespace

QStringList FindPurchaseProduct(db::Connection& c, const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty()) return {};
    const db::Rows rows = c.query(Utf8("SELECT 紙品代號, 性質, 紙品名稱, 長, 寬, 廠牌, 規格單位, 計價單位, 基重, 令重, 重量 "
                                     "FROM 紙品資料 WHERE 紙品代號 = ?"),
                                  {key});
    return rows.empty() ? QStringList{} : trimmedRow(rows.front(), 11);
}

QStringList FindVendorByKey(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    return onlyRow(c,
                   Utf8("SELECT ") + Utf8(kPartyColumns).arg(Utf8("廠商代號"), Utf8("廠商簡稱")) +
                       Utf8(" FROM 廠商資料 WHERE 廠商代號 = ? OR 廠商簡稱 = ? OR 索引簡碼 = ?"),
                   {k, k, k}, 11);
}

QStringList FindShipToByKey(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    return onlyRow(c,
                   Utf8("SELECT ") + Utf8(kPartyColumns).arg(Utf8("客戶代號"), Utf8("客戶簡稱")) +
                       Utf8(" FROM 客戶資料 WHERE (廠商 = 1 OR (COALESCE(客戶, 0) = 0 AND COALESCE(廠商, 0) = 0)) "
                          "AND (客戶代號 = ? OR 客戶簡稱 = ? OR 索引簡碼 = ?)"),
                   {k, k, k}, 11);
}

QStringList FindStaffByKey(db::Connection& c, const QString& key)
{
    const QString k = key.trimmed();
    // Staff who have left are still found by typing; of a name two share, the lower code.
    const db::Rows rows = c.query(Utf8("SELECT 人員代號, 姓名 FROM 人員資料 WHERE 人員代號 = ? OR 姓名 = ? ORDER BY 人員代號 LIMIT 1"), {k, k});
    return rows.empty() ? QStringList{} : trimmedRow(rows.front(), 2);
}

db::Command PurchaseIntakeStateRead(const QString& number)
{
    return {Utf8("SELECT d.進貨序, jet_val(d.令數), COALESCE(d.已付金額, 0), "
                 "CASE WHEN EXISTS (SELECT 1 FROM 付款銷帳明細 pay WHERE pay.單號 = d.進貨單號 "
                 "AND pay.入庫單號 = d.入庫單號 AND pay.進貨序 = d.進貨序) THEN 1 ELSE 0 END "
                 "FROM 進料入庫明細 d WHERE d.進貨單號 = ?"),
            {number.trimmed()}};
}

PurchaseIntakeState PurchaseIntakeStateOf(const db::Rows& rows)
{
    PurchaseIntakeState s;
    for (const db::Row& r : rows) {
        PurchaseLineIntake& l = s.lines[int(r.number(0))];
        l.priced = true;
        l.received = RoundStock(l.received + r.number(1));
        l.paid = l.paid || r.number(2) != 0 || r.number(3) != 0;
        s.received = RoundStock(s.received + r.number(1));
        s.paid += r.number(2);
    }
    // As the lines' figures add up: payments that cancel out are none.
    s.paid = SumWithoutNoise(s.paid);
    return s;
}

db::Command PurchaseVendorTaxRateRead(const QString& number)
{
    return {Utf8("SELECT v.發票稅率 FROM 進貨資料 h JOIN 廠商資料 v ON v.廠商代號 = TRIM(h.廠商代號) WHERE h.進貨單號 = ?"), {number.trimmed()}};
}

double TaxRateOf(const db::Rows& rows) { return rows.empty() ? 0 : db::jetVal(rows.front()[0]); }

double VendorTaxRate(db::Connection& c, const QString& vendor)
{
    return db::jetVal(c.scalar(Utf8("SELECT 發票稅率 FROM 廠商資料 WHERE 廠商代號 = ?"), {vendor.trimmed()}));
}

bool PurchaseExists(db::Connection& c, const QString& number)
{
    return !c.query(Utf8("SELECT 1 FROM 進貨資料 WHERE 進貨單號 = ?"), {number}).empty();
}

QString ProposePurchaseNumber(db::Connection& c, const QString& date)
{
    return NextSerialNumber(c, Utf8("進貨資料"), Utf8("進貨單號"), kDailySerial, date.trimmed());
}

int CheckVendorUnpaid(db::Connection& c, const QString& vendor)
{
    // Months that cancel out leave no binary residue behind.
    const double unpaid = SumWithoutNoise(db::jetVal(c.scalar(Utf8("SELECT SUM(未付金額) FROM 每月付款 WHERE 廠商代號 = ?"), {vendor.trimmed()})));
    return unpaid != 0 ? 1 : 0;
}

PurchaseListing PurchaseListingStatement(const PurchaseListingFilter& f)
{
    PurchaseListing out;
    out.widths = {1000, 0, 900, 2000, 1700, 700, 550, 550, 550, 450, 500, 500, 0, 0, 2000, 900, 300, 500, 0};
    const QString columns = Utf8("SELECT h.進貨單號 AS 採購單號, h.進貨日期 AS 採購日, h.廠商簡稱 AS 廠商, d.紙品代號, d.紙品名稱, d.廠牌, "
                                 "d.基重, d.長, d.寬, d.計價單位 AS 計價, d.令, d.張, h.發票號碼, h.鍵機人員, d.說明, h.送貨地址, "
                                 // A purchase without lines is marked too: its missing line has no blank price.
                                 "CASE WHEN d.進貨單號 IS NULL OR ") +
                            db::LineNegotiated(Utf8("d.")) +
                            Utf8(" THEN 'Y' ELSE '' END AS 議, "
                                 "h.單別, h.進貨單號 AS \"H進貨單號\" ");
    const QString lines = Utf8(" LEFT JOIN 進貨明細 d ON d.進貨單號 = h.進貨單號");
    QString sql = Utf8(" WHERE ");
    bool onLines = false;   // a condition on the lines, not only on the documents
    // What the clerk types is text: a % or _ in it is looked for as itself. A box left empty adds no
    // condition, so that a purchase or line without the searched value is listed too; a box searching
    // the lines still needs a line.
    const QString text = f.text.trimmed(), product = f.product.trimmed();
    QStringList tests;
    const auto contains = [&](const QString& value, std::initializer_list<const char*> columns, bool lineNeeded = false) {
        onLines = onLines || lineNeeded;
        if (value.isEmpty()) {
            if (lineNeeded) tests << Utf8("d.進貨單號 IS NOT NULL");
            return;
        }
        QStringList any;
        for (const char* column : columns) {
            any << Utf8("%1 LIKE ? ESCAPE '!'").arg(Utf8(column));
            out.params.push_back(Utf8("%") + LikeEscaped(value) + Utf8("%"));
        }
        tests << (any.size() == 1 ? any.front() : Utf8("(%1)").arg(any.join(Utf8(" OR "))));
    };
    const db::Params dates{f.from.trimmed(), f.to.trimmed()};
    switch (f.condition) {
    case 1:
        contains(text, {"h.廠商代號", "h.廠商簡稱"});
        contains(product, {"d.紙品代號", "d.紙品名稱"}, true);
        break;
    case 2: contains(text, {"d.紙品代號"}, true); break;
    case 3: contains(text, {"d.紙品名稱"}, true); break;
    case 4: contains(text, {"h.發票號碼"}); break;
    case 5: contains(text, {"h.鍵機人員代號", "h.鍵機人員"}); break;
    default: {
        const NumberCondition n = NumberContains(Utf8("h.進貨單號"), Utf8("進貨資料"), Utf8("進貨單號"), f.text);
        tests << n.sql;
        out.params = n.params;
        break;
    }
    }
    if (f.condition != 4) tests << Utf8("h.進貨日期 BETWEEN ? AND ?");
    sql += tests.isEmpty() ? Utf8("1 = 1") : tests.join(Utf8(" AND "));
    if (f.condition != 4) out.params.insert(out.params.end(), dates.begin(), dates.end());
    static const char* const kinds[] = {"進貨", "退貨", "寄存"};
    if (f.kind >= 0 && f.kind < 3) {
        sql += Utf8(" AND h.單別 = ?");
        out.params.push_back(Utf8(kinds[f.kind]));
    }
    if (f.negotiatedOnly) sql += Utf8(" AND ") + db::LineNegotiated(Utf8("d."));
    onLines = onLines || f.negotiatedOnly;
    const QString documentOrder = f.byVendor ? db::nullsAsEmbedded({Utf8("h.廠商代號")}) + Utf8(", h.進貨單號 DESC") : Utf8("h.進貨單號 DESC");
    const QString order = Utf8(" ORDER BY ") + documentOrder + Utf8(", d.序");
    out.sql = columns + Utf8("FROM 進貨資料 h") + lines + sql + order;
    // Where only the purchases' own columns are searched: the first 100 lines of the first 100
    // purchases are the list's first rows (a purchase without lines giving one), read without
    // sorting every line of the dates first.
    if (!onLines)
        out.firstSql = db::firstLinesOfFirstDocuments(
            columns, Utf8("SELECT h.進貨單號, h.進貨日期, h.廠商代號, h.廠商簡稱, h.發票號碼, h.鍵機人員, h.送貨地址, h.單別 FROM 進貨資料 h"), sql,
            documentOrder, lines, order);
    return out;
}

/*
 * Turns a direction, in or out, into what a stock adjustment needs: its table and column names,
 * the document type that posts it, and the SQL of its search and listing. AdjustmentNamesOf
 * supplies the names the rest is built on. AdjustmentType reads quantities through StockQuantityOf
 * in both check and post, so what is accepted and what is booked follow one rule, and multiplies
 * them by a sign that depends on the direction. Its reverse works from the stored rows, its post
 * from the document in hand.
 */
#include "stock/StockAdjustment.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "master/StockPosting.h"
#include "stock/StockLineProduct.h"
#include <cmath>

namespace {

// Apart from the kinds, the names are the direction's character set into fixed patterns: In gives
// 入, hence 入庫資料, 入庫單號 and frm入庫調整作業.
AdjustmentNames adjustmentNames(AdjustmentKind kind)
{
    const bool in = kind == AdjustmentKind::In;
    const QString dir = in ? QStringLiteral("入") : QStringLiteral("出");
    AdjustmentNames n;
    n.header = dir + QStringLiteral("庫資料");
    n.lines = dir + QStringLiteral("庫明細");
    n.number = dir + QStringLiteral("庫單號");
    n.date = dir + QStringLiteral("庫日期");
    n.kinds = in ? QStringList{QStringLiteral("入庫"), QStringLiteral("盈虧")}
                 : QStringList{QStringLiteral("出庫"), QStringLiteral("盤損")};
    n.form = QStringLiteral("frm%1庫調整作業").arg(dir);
    n.caption = QStringLiteral("%1庫調整作業").arg(dir);
    n.listing = QStringLiteral("rpt紙品%1庫明細表").arg(dir);
    n.listingTitle = QStringLiteral("紙品%1庫明細表").arg(dir);
    return n;
}

// The header and lines names that adjustmentNames builds have to stay among these four, since the
// constructor passes them through this list to reach the tables.
const db::WrittenTables kAdjustmentTables{"入庫資料", "入庫明細", "出庫資料", "出庫明細"};

class AdjustmentType : public DocumentType {
public:
    explicit AdjustmentType(AdjustmentKind kind)
        : DocumentType(db::table(kAdjustmentTables(AdjustmentNamesOf(kind).header)), db::table(kAdjustmentTables(AdjustmentNamesOf(kind).lines))),
          m_sign(kind == AdjustmentKind::In ? 1.0 : -1.0)
    {
        numberColumn = AdjustmentNamesOf(kind).number;
        // Numbered by the month of saving, whatever the document's date.
        dateColumn.clear();
        series = kMonthlySerial;
        locksShared = true;
        locksSharedAfterCheck = true;
    }

    // An edit can drop or replace a product, yet reverse still changes the stock of the stored
    // one. Lines stored as A and B and now holding A and C therefore need A, B and C locked.
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const override
    {
        QStringList items;
        for (const DocumentLine& l : doc.lines()) items << l.text(QStringLiteral("紙品代號"));
        LockStock(c, items, StoredLineColumn(*this, stored, QStringLiteral("紙品代號")));
    }

    // The warehouse comes from the stored header, since the document in hand may already name
    // another one. Quantities keep the sign post gave them; the final true is what sets these
    // moves apart from a posting. The stored header must exist, as it is dereferenced at once.
    void reverse(db::Connection& c, const QString& number) const override
    {
        const QString warehouse = StoredHeader(c, *this, number)->text(QStringLiteral("倉別"));
        std::vector<StockMove> moves;
        for (const db::Row& r : StoredLines(c, *this, number))
            moves.push_back({r.text(QStringLiteral("紙品代號")), warehouse, m_sign * r.number(QStringLiteral("數量")), true});
        MoveStock(c, moves);
    }

    void check(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        if (!IsStockWarehouse(c, doc.text(QStringLiteral("倉別"))))
            throw RuleViolation(QStringLiteral("「倉別」輸入錯誤!"), QStringLiteral("警告"), RuleViolation::Icon::Exclamation);
        // Counts from 1, so the message gives the line's number as a user would count it; the
        // first bad line ends the check.
        int n = 0;
        for (const DocumentLine& l : doc.lines()) {
            ++n;
            double q = 0;
            // Typed quantities are rounded in the cell; a converted line may hold more decimals.
            if (!StockQuantityOf(l.values.value(QStringLiteral("數量")), q))
                throw RuleViolation(QStringLiteral("第 [ %1 ] 行明細的數量輸入錯誤!").arg(n), QStringLiteral("警告"),
                                    RuleViolation::Icon::Exclamation);
        }
    }

    void post(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        const QString warehouse = doc.text(QStringLiteral("倉別"));
        std::vector<StockMove> moves;
        for (const DocumentLine& l : doc.lines()) {
            double q = 0;
            // The result is not tested because check refuses a bad quantity; q would be 0 for one.
            // A quantity of 2.5 moves as 2.5 for In and as -2.5 for Out.
            StockQuantityOf(l.values.value(QStringLiteral("數量")), q);
            moves.push_back({l.text(QStringLiteral("紙品代號")), warehouse, m_sign * q});
        }
        MoveStock(c, moves);
    }

private:
    double m_sign;
};

} // namespace

bool StockQuantityOf(const QVariant& value, double& quantity)
{
    quantity = 0;
    if (value.isNull()) return true;
    double q = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.isEmpty()) return true;
        bool ok = false;
        q = t.toDouble(&ok);
        if (!ok) return false;
    } else {
        bool ok = false;
        q = value.toDouble(&ok);
        if (!ok) return false;
    }
    if (!std::isfinite(q) || std::fabs(RoundStock(q) - q) > 1e-9) return false;
    quantity = q;
    return true;
}

const AdjustmentNames& AdjustmentNamesOf(AdjustmentKind kind)
{
    static const AdjustmentNames in = adjustmentNames(AdjustmentKind::In), out = adjustmentNames(AdjustmentKind::Out);
    return kind == AdjustmentKind::In ? in : out;
}

const DocumentType& AdjustmentDocument(AdjustmentKind kind)
{
    // Both objects are built on the first call and live until the program ends, so a caller may
    // keep the reference.
    static const AdjustmentType in(AdjustmentKind::In), out(AdjustmentKind::Out);
    return kind == AdjustmentKind::In ? in : out;
}

StockStatement AdjustmentSearchStatement(AdjustmentKind kind, int option, const QString& text, const QString& from,
                                         const QString& to)
{
    const AdjustmentNames& n = AdjustmentNamesOf(kind);
    static const char* const columns[] = {"", "h.倉別", "d.紙品代號", "d.紙品名稱"};
    // An option outside 0 to 3 falls back to the document number, which keeps the index within
    // columns.
    const int k = option >= 0 && option < 4 ? option : 0;
    const QString column = k == 0 ? QStringLiteral("h.") + n.number : QString::fromUtf8(columns[k]);
    StockStatement st;
    st.sql = QStringLiteral("SELECT h.%1, h.%2, h.單別, h.倉別, d.紙品代號, d.紙品名稱, d.長, d.寬, d.基重, d.數量, d.單位, "
                            "h.%1 AS \"H%1\" "
                            "FROM %3 h LEFT JOIN %4 d ON d.%1 = h.%1 "
                            "WHERE %5 AND h.%2 BETWEEN ? AND ? "
                            "ORDER BY h.%1 DESC, d.序")
                 .arg(n.number, n.date, n.header, n.lines,
                      StockSearchTest(column, text.trimmed(), QStringLiteral("d.") + n.number, st.params));
    // StockSearchTest has already filled st.params, and its condition stands before the date range
    // in the WHERE, so the dates must be appended after its values.
    st.params.insert(st.params.end(), {from.trimmed(), to.trimmed()});
    return st;
}

StockStatement AdjustmentListingStatement(AdjustmentKind kind, const AdjustmentListingFilter& f, db::Engine engine)
{
    const AdjustmentNames& n = AdjustmentNamesOf(kind);
    // On the server each of the dates' documents reads its lines through their own index (kept apart
    // by OFFSET 0): it would otherwise hash every line of every year to meet them.
    const QString lines = engine == db::Engine::Postgres
                              ? QStringLiteral("CROSS JOIN LATERAL (SELECT * FROM %1 d WHERE d.%2 = h.%2 OFFSET 0) d").arg(n.lines, n.number)
                              : QStringLiteral("LEFT JOIN %1 d ON d.%2 = h.%2").arg(n.lines, n.number);
    StockStatement st;
    // The range test on 紙品代號 is not true for null, so the LEFT JOIN form also drops a document
    // without lines and both engines select the same rows.
    st.sql = QStringLiteral("SELECT h.%1, h.%2, h.倉別, d.紙品代號, d.紙品名稱, d.數量, d.單位 FROM %3 h %4 "
                            "WHERE h.%2 BETWEEN ? AND ? AND d.紙品代號 BETWEEN ? AND ?")
                 .arg(n.number, n.date, n.header, lines);
    st.params = {f.dateFrom, f.dateTo, f.codeFrom, f.codeTo};
    AddStockContains(st, QStringLiteral("d.紙品名稱"), f.name);
    AddStockContains(st, QStringLiteral("h.倉別"), f.warehouse);
    // The sort comes last because the name and warehouse filters still extend the WHERE before it.
    st.sql += QStringLiteral(" ORDER BY h.%1, d.序").arg(n.number);
    return st;
}

/*
 * Supplies the document pattern with what is particular to a transfer between warehouses, and
 * builds the SQL of its search page and listing. A line becomes two stock moves, minus its 令數
 * where the paper leaves and plus the same where it enters, so the two cancel out in the product's
 * total. Saving relies on check having refused unreadable quantities before post reckons with
 * them. The two statements are independent of the saving and only return text and values to run.
 */
#include "stock/WarehouseTransfer.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include "master/StockPosting.h"
#include "stock/StockAdjustment.h"

namespace {

const QString kTransferTitle = QStringLiteral("揭示");

class TransferType : public DocumentType {
public:
    TransferType() : DocumentType(db::table(QStringLiteral("紙品撥入撥出資料")), db::table(QStringLiteral("紙品撥入撥出明細")))
    {
        numberColumn = QStringLiteral("單號");
        dateColumn.clear();   // numbered by the month of saving
        series = kMonthlySerial;
        locksShared = true;
        locksSharedAfterCheck = true;
    }

    // Both the new lines and the stored ones are covered, since an edit takes back the old lines
    // and posts the new. Changing a line from one product to another alters the stock of both.
    void lockShared(db::Connection& c, const DocumentModel& doc, const QString& stored) const override
    {
        QStringList items;
        for (const DocumentLine& l : doc.lines()) items << l.text(QStringLiteral("紙品代號"));
        LockStock(c, items, StoredLineColumn(*this, stored, QStringLiteral("紙品代號")));
    }

    // Works from the stored rows, not from the document being edited, because what was posted is
    // what has to be taken back. The moves have the same signs as in post; what sets them apart is
    // the trailing true.
    void reverse(db::Connection& c, const QString& number) const override
    {
        std::vector<StockMove> moves;
        for (const db::Row& r : StoredLines(c, *this, number)) {
            const QString product = r.text(QStringLiteral("紙品代號"));
            const double q = r.number(QStringLiteral("令數"));
            moves.push_back({product, r.text(QStringLiteral("撥出倉別")), -q, true});
            moves.push_back({product, r.text(QStringLiteral("撥入倉別")), q, true});
        }
        MoveStock(c, moves);
    }

    // Stops at the first line that fails, counting from 1 for the message. Within a line the
    // quantity is tested before the warehouses, so a line wrong in both is reported for its
    // quantity.
    void check(db::Connection&, const DocumentModel& doc, const QString&) const override
    {
        int n = 0;
        for (const DocumentLine& l : doc.lines()) {
            ++n;
            double q = 0;
            // The window reckons 令數 to three decimals; a converted line may hold more.
            if (!StockQuantityOf(l.values.value(QStringLiteral("令數")), q))
                throw RuleViolation(QStringLiteral("第 [ %1 ] 行明細的數量輸入錯誤!").arg(n), kTransferTitle, RuleViolation::Icon::Exclamation);
            if (q == 0)
                throw RuleViolation(QStringLiteral("第 [ %1 ] 行明細的數量不能為零!").arg(n), kTransferTitle, RuleViolation::Icon::Exclamation);
            if (l.text(QStringLiteral("撥出倉別")).isEmpty() || l.text(QStringLiteral("撥入倉別")).isEmpty())
                throw RuleViolation(QStringLiteral("第 [ %1 ] 行明細的撥出倉別或撥入倉別不能為空!").arg(n), kTransferTitle,
                                    RuleViolation::Icon::Exclamation);
        }
    }

    void post(db::Connection& c, const DocumentModel& doc, const QString&) const override
    {
        std::vector<StockMove> moves;
        for (const DocumentLine& l : doc.lines()) {
            double q = 0;
            // The result is not tested: post must run only after check, which refuses a line this
            // call cannot read. A 令數 of 2.5 then gives -2.5 at 撥出倉別 and 2.5 at 撥入倉別.
            StockQuantityOf(l.values.value(QStringLiteral("令數")), q);
            const QString product = l.text(QStringLiteral("紙品代號"));
            moves.push_back({product, l.text(QStringLiteral("撥出倉別")), -q});
            moves.push_back({product, l.text(QStringLiteral("撥入倉別")), q});
        }
        MoveStock(c, moves);
    }
};

} // namespace

// The one instance is built on the first call and lives until the program ends, so callers may
// keep the reference.
const DocumentType& TransferDocument()
{
    static const TransferType t;
    return t;
}

StockStatement TransferSearchStatement(int option, const QString& text, const QString& from, const QString& to)
{
    static const char* const columns[] = {"h.單號", "d.撥出倉別", "d.紙品代號", "d.紙品名稱", "d.撥入倉別"};
    // An option outside 0 to 4 falls back to the number. The options on a "d." column also drop
    // transfers without lines, even with nothing typed; option 0 keeps them.
    const QString column = QString::fromUtf8(columns[option >= 0 && option < 5 ? option : 0]);
    StockStatement st;
    st.sql = QStringLiteral("SELECT h.單號, h.日期, d.紙品代號, d.紙品名稱, d.令, d.張, d.單位, d.撥出倉別, d.撥入倉別, "
                            "h.單號 AS \"H單號\" "
                            "FROM 紙品撥入撥出資料 h LEFT JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號 "
                            "WHERE %1 AND h.日期 BETWEEN ? AND ? "
                            "ORDER BY h.單號 DESC, d.序")
                 .arg(StockSearchTest(column, text.trimmed(), QStringLiteral("d.單號"), st.params));
    // The dates go in last because the search test, which may have added its pattern already,
    // stands before them in the WHERE.
    st.params.insert(st.params.end(), {from.trimmed(), to.trimmed()});
    return st;
}

StockStatement TransferListingStatement(const QString& dateFrom, const QString& dateTo, const QString& codeFrom,
                                        const QString& codeTo, const QString& name, db::Engine engine)
{
    // On the server each of the dates' transfers reads its lines through their own index (kept apart
    // by OFFSET 0): it would otherwise hash every line of every year to meet them.
    const QString lines = engine == db::Engine::Postgres
                              ? QStringLiteral("CROSS JOIN LATERAL (SELECT * FROM 紙品撥入撥出明細 d WHERE d.單號 = h.單號 OFFSET 0) d")
                              : QStringLiteral("LEFT JOIN 紙品撥入撥出明細 d ON d.單號 = h.單號");
    StockStatement st;
    st.sql = QStringLiteral("SELECT h.單號, h.日期, d.紙品代號, d.紙品名稱, d.令, d.張, d.撥出倉別, d.撥入倉別 "
                            "FROM 紙品撥入撥出資料 h %1 "
                            "WHERE h.日期 BETWEEN ? AND ? AND d.紙品代號 BETWEEN ? AND ?")
                 .arg(lines);
    // The bounds are used as given, so the caller has to supply real upper limits; an empty codeTo
    // would shut out every product code. The code range also drops transfers without lines, whose
    // code is null after the LEFT JOIN, so both forms of the join list the same rows.
    st.params = {dateFrom, dateTo, codeFrom, codeTo};
    AddStockContains(st, QStringLiteral("d.紙品名稱"), name);
    // The order can only be added now, since AddStockContains extends the WHERE at the end of the
    // text.
    st.sql += QStringLiteral(" ORDER BY h.單號, d.序");
    return st;
}

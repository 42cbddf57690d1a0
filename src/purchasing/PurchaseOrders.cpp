/*
 * Turns the chosen purchase documents into print rows in two stages: one transaction clears and
 * refills the work table 進貨明細報表, then, after the commit, 採購單 is read back for this session. An
 * empty selection ends in the same RuleViolation from two places: a blank single number before any
 * write, an empty result after the commit, when the old work rows are already gone.
 */
#include "purchasing/PurchaseOrders.h"
#include "common/ReportDialog.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "common/core/WorkTable.h"

namespace {

const char* const kCopied[] = {"紙品代號", "性質", "紙品名稱", "廠牌", "基重", "長", "寬", "單位", "令", "張", "計價單位",
                               "單價", "小計", "重量", "公斤", "說明", "批價"};
// The numeric columns of the work table; the others take the line's text, a missing one as empty text.
const QStringList kNumeric{Utf8("基重"), Utf8("長"), Utf8("寬"), Utf8("令"), Utf8("張"), Utf8("單價"), Utf8("小計"), Utf8("重量"), Utf8("公斤")};

[[noreturn]] void nothingToPrint()
{
    throw RuleViolation(Utf8("資料庫中沒有符合條件的資料!"), Utf8("訊息"), RuleViolation::Icon::Information);
}

} // namespace

db::Rows FillPurchaseOrders(db::Connection& c, const PurchaseOrderSelection& s)
{
    QString where;
    db::Params params;
    switch (s.range) {
    case PurchaseOrderRange::Single:
        if (s.single.trimmed().isEmpty()) nothingToPrint();
        where = Utf8(" WHERE 進貨單號 = ?");
        params = {s.single.trimmed()};
        break;
    case PurchaseOrderRange::Range:
        where = Utf8(" WHERE 進貨單號 BETWEEN ? AND ?");
        params = {s.from.trimmed(), s.to.trimmed()};
        break;
    case PurchaseOrderRange::All: break;
    }
    // At least 1, since the padding below divides by it.
    const int n = std::max(1, s.linesPerPage);
    db::Transaction t(c, db::Writes::WorkTables);
    ClearWorkTable(c, Utf8("進貨明細報表"));
    QStringList columns;
    for (const char* col : kCopied) columns << Utf8(col);
    for (const db::Row& h : c.query(Utf8("SELECT 進貨單號 FROM 進貨資料") + where + Utf8(" ORDER BY 進貨單號"), params)) {
        const QString number = h.text(0).trimmed();
        // Numbered afresh from 1 for each document, so gaps in the stored 序 vanish and the filler
        // rows continue the count.
        int i = 0;
        for (const db::Row& l : c.query(Utf8("SELECT %1 FROM 進貨明細 WHERE 進貨單號 = ? ORDER BY 序").arg(columns.join(Utf8(", "))),
                                        {number})) {
            std::vector<std::pair<QString, QVariant>> values{{Utf8("進貨單號"), number}, {Utf8("序"), ++i}};
            for (int k = 0; k < columns.size(); ++k)
                values.emplace_back(columns[k], kNumeric.contains(columns[k]) ? l[k] : QVariant(l.text(k).trimmed()));
            InsertWorkRow(c, Utf8("進貨明細報表"), values);
        }
        // Rounds the line count up to whole pages: with n = 10, 23 lines give 32 / 10 * 10 = 30,
        // so seven blank rows follow, and 20 lines stay 20. A document without lines still gets
        // one full blank page.
        const int padded = i == 0 ? n : (i + n - 1) / n * n;
        while (i < padded) InsertWorkRow(c, Utf8("進貨明細報表"), {{Utf8("進貨單號"), number}, {Utf8("序"), ++i}});
    }
    t.commit();
    RefreshCompanyName(c);
    db::Params own{WorkSessionKey()};
    db::Rows rows = c.query(Utf8("SELECT * FROM 採購單 WHERE %1 ORDER BY 進貨單號, 序").arg(WorkRowsCondition()), own);
    if (rows.empty()) nothingToPrint();
    return rows;
}

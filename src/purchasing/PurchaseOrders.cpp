#include "purchasing/PurchaseOrders.h"
#include "common/core/RuleViolation.h"
#include "common/core/WorkTable.h"

namespace {

QString po(const char* s) { return QString::fromUtf8(s); }

const char* const kCopied[] = {"紙品代號", "性質", "紙品名稱", "廠牌", "基重", "長", "寬", "單位", "令", "張", "計價單位",
                               "單價", "小計", "重量", "公斤", "說明", "批價"};

[[noreturn]] void nothingToPrint()
{
    throw RuleViolation(po("資料庫中沒有符合條件的資料!"), po("訊息"), RuleViolation::Icon::Information);
}

} // namespace

db::Rows FillPurchaseOrders(db::Connection& c, const PurchaseOrderSelection& s)
{
    QString where;
    db::Params params;
    switch (s.range) {
    case PurchaseOrderRange::Single:
        if (s.single.trimmed().isEmpty()) nothingToPrint();
        where = po(" WHERE 進貨單號 = ?");
        params = {s.single.trimmed()};
        break;
    case PurchaseOrderRange::Range:
        where = po(" WHERE 進貨單號 BETWEEN ? AND ?");
        params = {s.from.trimmed(), s.to.trimmed()};
        break;
    case PurchaseOrderRange::All: break;
    }
    const int n = std::max(1, s.linesPerPage);
    db::Transaction t(c, db::Writes::WorkTables);
    ClearWorkTable(c, po("進貨明細報表"));
    QStringList columns;
    for (const char* col : kCopied) columns << po(col);
    for (const db::Row& h : c.query(po("SELECT 進貨單號 FROM 進貨資料") + where + po(" ORDER BY 進貨單號"), params)) {
        const QString number = h.text(0).trimmed();
        int i = 0;
        for (const db::Row& l : c.query(po("SELECT %1 FROM 進貨明細 WHERE 進貨單號 = ? ORDER BY 序").arg(columns.join(po(", "))),
                                        {number})) {
            std::vector<std::pair<QString, QVariant>> values{{po("進貨單號"), number}, {po("序"), ++i}};
            for (int k = 0; k < columns.size(); ++k) values.emplace_back(columns[k], l[k].typeId() == QMetaType::QString ? QVariant(l.text(k).trimmed()) : l[k]);
            InsertWorkRow(c, po("進貨明細報表"), values);
        }
        const int padded = i == 0 ? n : (i + n - 1) / n * n;
        while (i < padded) InsertWorkRow(c, po("進貨明細報表"), {{po("進貨單號"), number}, {po("序"), ++i}});
    }
    t.commit();
    db::Params own{WorkSessionKey()};
    db::Rows rows = c.query(po("SELECT * FROM 採購單 WHERE %1 ORDER BY 進貨單號, 序").arg(WorkRowsCondition()), own);
    if (rows.empty()) nothingToPrint();
    return rows;
}

#include "purchasing/PutAway.h"
#include "master/PaperUnits.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "master/StockPosting.h"

namespace {

const char* const kKey = " WHERE 入庫單號 = ? AND 紙品代號 = ? AND 進貨單號 = ? AND 進貨序 = ?";
// The row the purchase's save wrote for the line.
const char* const kOwnRow = " WHERE (入庫單號 IS NULL OR TRIM(入庫單號) = '') AND 紙品代號 = ? AND 進貨單號 = ? AND 進貨序 = ?";

db::Params keyParams(const PutAwayKey& k)
{
    return {k.intake.trimmed(), k.product.trimmed(), k.purchase.trimmed(), k.line};
}

double sign(const QString& kind) { return kind.trimmed() == Utf8("退貨") ? -1.0 : 1.0; }

// Converted rows have no 序: those first, by warehouse, on either engine.
QString putAwayOrder() { return db::nullsAsEmbedded({Utf8("序"), Utf8("倉別"), Utf8("日期")}); }

} // namespace

std::vector<PutAwayLine> ReadPutAway(db::Connection& c, const PutAwayKey& key)
{
    std::vector<PutAwayLine> out;
    for (const db::Row& r : c.query(Utf8("SELECT 日期, 紙品代號, 單位, 令, 張, 數量, 倉別, 時間 FROM 進貨加庫存記錄") + Utf8(kKey) +
                                        Utf8(" ORDER BY ") + putAwayOrder(),
                                    keyParams(key)))
        out.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed(), r.number(3), r.number(4), r.number(5),
                       r.text(6).trimmed(), r.text(7).trimmed()});
    return out;
}

void SavePutAway(db::Connection& c, const PutAwayKey& key, const std::vector<PutAwayLine>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].warehouse.trimmed().isEmpty())
            throw RuleViolation(Utf8("第 %1 筆尚未選擇倉別!").arg(i + 1), Utf8("警告"), RuleViolation::Icon::Exclamation);
    db::Transaction t(c);
    std::vector<StockMove> moves;
    // What the stored rows moved, each by the kind it was written with.
    // (Without an intake number those are among the line's own rows below.)
    const bool keyed = !key.intake.trimmed().isEmpty();
    if (keyed)
        for (const db::Row& r : c.query(Utf8("SELECT 紙品代號, 倉別, 數量, 單別 FROM 進貨加庫存記錄") + Utf8(kKey) + Utf8(" ORDER BY 序"), keyParams(key)))
            moves.push_back({r.text(0), r.text(1), sign(r.text(3)) * r.number(2), true});
    // The purchase line's own row (no intake number) goes with its stock: the put-away stands for
    // the line, which would otherwise count twice until the purchase is saved again. A put-away
    // saved with no rows leaves the line its own row.
    if (!lines.empty() || !keyed) {
        const db::Params own{key.product.trimmed(), key.purchase.trimmed(), key.line};
        for (const db::Row& r : c.query(Utf8("SELECT 紙品代號, 倉別, 數量, 單別 FROM 進貨加庫存記錄") + Utf8(kOwnRow) + Utf8(" ORDER BY 序"), own))
            moves.push_back({r.text(0), r.text(1), sign(r.text(3)) * r.number(2), true});
        c.exec(Utf8("DELETE FROM 進貨加庫存記錄") + Utf8(kOwnRow), own);
    }
    if (keyed) c.exec(Utf8("DELETE FROM 進貨加庫存記錄") + Utf8(kKey), keyParams(key));
    std::vector<db::Command> rows;
    // A put-away emptied that stood for the line gives it its own row back, as the purchase's save
    // writes it, or the line would count nothing until the purchase is saved again.
    if (keyed && lines.empty() &&
        db::jetVal(c.scalar(Utf8("SELECT COUNT(*) FROM 進貨加庫存記錄 WHERE 進貨單號 = ? AND 進貨序 = ?"), {key.purchase.trimmed(), key.line})) == 0) {
        const db::Rows line = c.query(Utf8("SELECT COALESCE(NULLIF(TRIM(d.紙品代號1), ''), d.紙品代號), d.令, d.張, d.令數, "
                                           "COALESCE(NULLIF(TRIM(d.紙品名稱1), ''), d.紙品名稱), d.計價單位, h.倉別, h.單別, h.進貨日期, "
                                           "(SELECT COUNT(*) FROM 進貨明細 x WHERE x.進貨單號 = d.進貨單號 AND x.序 <= d.序) "
                                           "FROM 進貨明細 d JOIN 進貨資料 h ON h.進貨單號 = d.進貨單號 WHERE d.進貨單號 = ? AND d.序 = ?"),
                                      {key.purchase.trimmed(), key.line});
        if (!line.empty() && line.front().text(0).trimmed() == key.product.trimmed()) {
            const db::Row& l = line.front();
            const double q = RoundStock(l.number(3));
            rows.push_back({Utf8("INSERT INTO 進貨加庫存記錄 (進貨單號, 紙品代號, 進貨序, 日期, 單位, 倉別, 時間, 單別, 序, 令, 張, 數量, 紙品名稱) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {key.purchase.trimmed(), l.text(0).trimmed(), key.line, l.text(8).trimmed(), l.text(5).trimmed(), l.text(6).trimmed(),
                             db::localNow().time().toString(Utf8("HH:mm:ss")), l.text(7).trimmed(), qlonglong(l.number(9)), l.number(1),
                             l.number(2), q, l.text(4).trimmed()}});
            moves.push_back({l.text(0).trimmed(), l.text(6).trimmed(), sign(l.text(7)) * q});
        }
    }
    int n = 0;
    for (const PutAwayLine& l : lines) {
        const double q = ReamCount(l.reams, l.sheets);
        rows.push_back({Utf8("INSERT INTO 進貨加庫存記錄 (日期, 紙品代號, 單位, 令, 張, 數量, 倉別, 時間, 單別, 進貨序, 進貨單號, 紙品名稱, "
                           "入庫單號, 序) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {l.date.trimmed(), key.product.trimmed(), l.unit.trimmed(), l.reams, l.sheets, q, l.warehouse.trimmed(),
                         l.time.trimmed(), key.kind.trimmed() == Utf8("退貨") ? Utf8("退貨") : Utf8("進貨"), key.line,
                         key.purchase.trimmed(), key.name.trimmed(), key.intake.trimmed(), ++n}});
        moves.push_back({key.product.trimmed(), l.warehouse.trimmed(), sign(key.kind) * q});
    }
    c.execAll(rows);
    MoveStock(c, moves);
    t.commit();
}

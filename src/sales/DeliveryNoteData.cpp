/*
 * Copies the lines of the requested sales documents into this workstation's work rows, pads them
 * to whole notes and reads them back for printing; it also loads and stores the print offsets.
 * PrepareDeliveryNotes has to run before DeliveryNoteRows with the same request, because the
 * second only reads what the first left in the work table. Both build their document filter with
 * noteRangeCondition, so they select the same range. The padding depends on NoteLines giving the
 * same row count as the layout that later breaks the pages.
 */
#include "sales/DeliveryNoteData.h"
#include "common/core/RuleViolation.h"
#include "common/core/WorkTable.h"
#include "master/PaperUnits.h"
#include <QRegularExpression>
#include <cmath>

namespace sales {

namespace {

const QString kNoteWorkTable = QStringLiteral("銷貨明細報表");

// "銷貨單號 ..." for the request's documents, with its parameters; "" selects every document.
QString noteRangeCondition(const DeliveryNotePrint& r, const QString& column, db::Params& params)
{
    // Parameters are appended in the order of the question marks, so whatever the caller has
    // already pushed must belong to placeholders earlier in its SQL.
    switch (r.range) {
    case NoteRange::Single:
        params.push_back(r.single.trimmed());
        return column + QStringLiteral(" = ?");
    case NoteRange::Range:
        params.push_back(r.from.trimmed());
        params.push_back(r.to.trimmed());
        return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    case NoteRange::All: break;
    }
    return {};
}

// Only texts are trimmed; numbers, dates and nulls keep their type on the way into the work table.
QVariant trimmedValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed();
    return v;
}

} // namespace

bool IsPrePrintedNote(int layout) { return layout == 0 || (layout >= 4 && layout <= 7); }
bool ListsStockItem(int layout) { return layout == 2 || layout == 3; }

int NoteLines(const DeliveryNotePrint& request)
{
    // The condition covers both tests: either one gives 5. DeliveryNoteLayout::linesPerNote must
    // give the same number, or pages would break in the middle of a document.
    return IsPrePrintedNote(request.layout) || request.thirdLetter ? 5 : 10;
}

int PrepareDeliveryNotes(db::Connection& c, const DeliveryNotePrint& request)
{
    // Each document is padded to a multiple of n. With n = 5, seven lines give (7 + 4) / 5 * 5 =
    // 10 rows, the last three blank.
    const int n = NoteLines(request);
    const bool stock = ListsStockItem(request.layout);
    db::Params params;
    const QString where = noteRangeCondition(request, QStringLiteral("銷貨單號"), params);
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;

    db::Transaction tx(c, db::Writes::WorkTables);
    ClearWorkTable(c, kNoteWorkTable);
    const db::Rows documents = c.query(QStringLiteral("SELECT 銷貨單號 FROM 銷貨資料") + filter + QStringLiteral(" ORDER BY 銷貨單號"), params);
    // The commit keeps the clearing even when nothing matches, so the rows of an earlier print
    // cannot be read back as this one's.
    if (documents.empty()) {
        tx.commit();
        return 0;
    }
    db::Params lineParams;
    const QString lineWhere = noteRangeCondition(request, QStringLiteral("d.銷貨單號"), lineParams);
    // Sorted by document number like the documents query, because the loop below walks both
    // results side by side.
    const db::Rows lines = c.query(QStringLiteral("SELECT d.* FROM 銷貨明細 d JOIN 銷貨資料 h ON h.銷貨單號 = d.銷貨單號") +
                                       (lineWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + lineWhere) +
                                       QStringLiteral(" ORDER BY d.銷貨單號, d.序"),
                                   lineParams);

    // The item columns of a row and the line columns they come from.
    static const char* const kItem[] = {"紙品代號", "紙品名稱", "廠牌", "基重", "長", "寬", "令重", "單位", "令", "張"};
    // One cursor runs through the lines of all documents and never goes back; each document takes
    // its own lines and leaves the cursor on the first line of the next.
    int next = 0;
    for (const db::Row& doc : documents) {
        const QString number = doc.text(0);
        int row = 0;
        for (; next < lines.size() && lines[next].text(QStringLiteral("銷貨單號")) == number; ++next) {
            const db::Row& l = lines[next];
            // The row number is counted afresh from 1, so gaps in the stored 序 disappear and the
            // blank rows continue the count.
            std::vector<std::pair<QString, QVariant>> values{{QStringLiteral("銷貨單號"), number}, {QStringLiteral("序"), ++row}};
            for (const char* column : kItem) {
                const QString name = QString::fromUtf8(column);
                // For a stock listing the value comes from the column with suffix 1 but is stored
                // under the plain name, so the layouts read the same columns either way.
                values.emplace_back(name, trimmedValue(l.value(stock ? name + QLatin1Char('1') : name)));
            }
            for (const char* column : {"令數", "說明", "令價加價", "磅價加價"})
                values.emplace_back(QString::fromUtf8(column), trimmedValue(l.value(QString::fromUtf8(column))));
            // A stock listing passes no price, weight or tonnage to its work rows.
            if (!stock) {
                for (const char* column : {"單價", "小計", "重量", "包裝方式", "紙品代號1"})
                    values.emplace_back(QString::fromUtf8(column), trimmedValue(l.value(QString::fromUtf8(column))));
                values.emplace_back(QStringLiteral("噸數"), LineTons(l.number(QStringLiteral("令數")), l.number(QStringLiteral("重量")),
                                                                 l.text(QStringLiteral("單位"))));
            }
            InsertWorkRow(c, kNoteWorkTable, values);
        }
        // Blank rows up to whole notes; a document without lines gets one note of them.
        const int filled = row == 0 ? n : (row + n - 1) / n * n;
        while (row < filled) InsertWorkRow(c, kNoteWorkTable, {{QStringLiteral("銷貨單號"), number}, {QStringLiteral("序"), ++row}});
    }
    tx.commit();
    return documents.size();
}

db::Rows DeliveryNoteRows(db::Connection& c, const DeliveryNotePrint& request)
{
    // The session key goes first because the workstation condition stands ahead of the range
    // condition in the SQL.
    db::Params params{WorkSessionKey()};
    QString sql = QStringLiteral("SELECT * FROM 送貨單 WHERE ") + WorkRowsCondition();
    if (const QString where = noteRangeCondition(request, QStringLiteral("銷貨單號"), params); !where.isEmpty())
        sql += QStringLiteral(" AND ") + where;
    return c.query(sql + QStringLiteral(" ORDER BY 銷貨單號, 序"), params);
}

void ReadStoredDeliveryNoteOffsets(db::Connection& c, QString& top, QString& left)
{
    top.clear();
    left.clear();
    const db::Rows rows = c.query(QStringLiteral("SELECT 上邊界, 左邊界 FROM 送貨單設定 LIMIT 1"));
    if (rows.empty()) return;
    top = rows.front().text(0).trimmed();
    left = rows.front().text(1).trimmed();
}

NoteOffsets ReadDeliveryNoteOffsets(db::Connection& c)
{
    QString top, left;
    ReadStoredDeliveryNoteOffsets(c, top, left);
    NoteOffsets o;
    // An empty text keeps the default, while a stored 0 is taken as a real offset of 0. Fractions
    // are cut off.
    if (!top.isEmpty()) o.top = int(db::jetVal(top));
    if (!left.isEmpty()) o.left = int(db::jetVal(left));
    return o;
}

void WriteDeliveryNoteOffsets(db::Connection& c, const QString& top, const QString& left)
{
    // At most five digits, so toInt cannot overflow; negative offsets are accepted.
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,5}$"));
    const auto offset = [](const QString& text, int fallback, const QString& caption) {
        const QString t = text.trimmed();
        if (t.isEmpty()) return fallback;
        if (!whole.match(t).hasMatch())
            throw FieldRuleViolation(QStringLiteral("「%1」欄位輸入錯誤!").arg(caption), caption + QStringLiteral("邊界"), QStringLiteral("錯誤"));
        return t.toInt();
    };
    const NoteOffsets defaults;
    // Both texts are checked before the transaction opens, so a bad entry leaves the stored
    // offsets untouched. If both are wrong, the top one is reported.
    const int t = offset(top, defaults.top, QStringLiteral("上")), l = offset(left, defaults.left, QStringLiteral("左"));
    db::Transaction tx(c);
    // Deleting and inserting in one transaction leaves a single row, which the LIMIT 1 read relies
    // on.
    c.exec(QStringLiteral("DELETE FROM 送貨單設定"));
    c.exec(QStringLiteral("INSERT INTO 送貨單設定 (上邊界, 左邊界) VALUES (?, ?)"), {t, l});
    tx.commit();
}

} // namespace sales

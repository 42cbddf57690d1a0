/*
 * Reads phrases by category through KeptRows and turns them into the texts of drop-down lists. The
 * calls for several categories meet in one overload, which reads them in a single query and parts
 * the rows again. Around it, the optional form gives up the caller's extra reads when they fail.
 * Proposing a code asks the database directly instead.
 */
#include "master/Phrases.h"
#include "common/core/ListCache.h"
#include "db/Database.h"

const QStringList& PhraseCategories()
{
    // The first three characters, such as "03-", are also the prefix ProposePhraseCode gives to
    // new codes.
    static const QStringList list = {
        QStringLiteral("01-計價單位"), QStringLiteral("03-倉別"),   QStringLiteral("04-包裝方式"),
        QStringLiteral("05-絲向"),     QStringLiteral("06-收款方式"), QStringLiteral("08-客戶等級"),
        QStringLiteral("10-車別"),     QStringLiteral("11-地區"),   QStringLiteral("12-分類"),
        QStringLiteral("14-客戶性質"), QStringLiteral("15-尺寸"),   QStringLiteral("16-基重"),
        QStringLiteral("17-部門"),     QStringLiteral("18-說明"),   QStringLiteral("19-小類"),
        QStringLiteral("20-議價說明"),
    };
    return list;
}

db::Rows PhraseRows(db::Connection& c, const QString& category)
{
    // The order of the columns matters: PhraseTextsOf takes 內容 by its index 2, and the grouping of
    // several categories takes 類別 by index 1.
    return KeptRows(c, QStringLiteral("片語資料"), QStringLiteral("SELECT 代號, 類別, 內容, 備註 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號"),
                    {category});
}

QStringList PhraseTextsOf(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows) out << r.text(2).trimmed();
    return out;
}

QStringList PhraseTexts(db::Connection& c, const QString& category) { return PhraseTextsOf(PhraseRows(c, category)); }

QList<db::Rows> PhraseRows(db::Connection& c, const QStringList& categories)
{
    std::vector<db::Rows> none;
    return PhraseRows(c, categories, {}, none);
}

QList<db::Rows> PhraseRows(db::Connection& c, const QStringList& categories, const std::vector<db::Command>& alongside,
                           std::vector<db::Rows>& alongsideRows)
{
    QList<db::Rows> out(categories.size());
    // Without categories the query would read IN (), so only the caller's own reads are sent.
    if (categories.isEmpty()) {
        alongsideRows = c.queryAll(alongside);
        return out;
    }
    QStringList marks;
    db::Params params;
    for (const QString& category : categories) {
        marks << QStringLiteral("?");
        params.push_back(category);
    }
    const db::Rows rows = KeptRows(c, QStringLiteral("片語資料"),
                                   QStringLiteral("SELECT 代號, 類別, 內容, 備註 FROM 片語資料 WHERE 類別 IN (%1) ORDER BY 代號")
                                       .arg(marks.join(QStringLiteral(", "))),
                                   params, alongside, alongsideRows);
    // The rows arrive in 代號 order over all categories; appending them one by one keeps that order
    // within each.
    std::vector<std::vector<db::Row>> of(size_t(categories.size()));
    for (const db::Row& r : rows) {
        // indexOf gives the first match, so a category named twice has its rows at the first place
        // only. A row that equals none of the names is dropped.
        const qsizetype i = categories.indexOf(r.text(1));
        if (i >= 0) of[size_t(i)].push_back(r);
    }
    // All parts share one column list, and a category without rows still gets it.
    const auto columns = std::make_shared<const QStringList>(rows.columns());
    for (size_t i = 0; i < of.size(); ++i) out[qsizetype(i)] = db::Rows(columns, std::move(of[i]));
    return out;
}

QList<db::Rows> PhraseRowsWithOptionalReads(db::Connection& c, const QStringList& categories,
                                            const std::vector<db::Command>& optional, std::vector<db::Rows>& alongsideRows)
{
    alongsideRows.clear();
    if (optional.empty()) return PhraseRows(c, categories);
    try {
        return PhraseRows(c, categories, optional, alongsideRows);
    } catch (const db::Error&) {
        // Drops whatever the failed call left behind. An error in the second read is not caught
        // and reaches the caller.
        alongsideRows.clear();
        return PhraseRows(c, categories);
    }
}

QStringList WarehouseTextsWith(db::Connection& c, const std::optional<db::Command>& optional, std::optional<db::Rows>& optionalRows)
{
    std::vector<db::Command> reads;
    if (optional) reads.push_back(*optional);
    std::vector<db::Rows> got;
    const QList<db::Rows> phrases = PhraseRowsWithOptionalReads(c, QStringList{QStringLiteral("03-倉別")}, reads, got);
    // Clears what an earlier call left, so a value afterwards means that this read succeeded.
    optionalRows.reset();
    if (!got.empty()) optionalRows = std::move(got[0]);
    return PhraseTextsOf(phrases[0]);
}

QList<QStringList> PhraseTexts(db::Connection& c, const QStringList& categories)
{
    QList<QStringList> out;
    for (const db::Rows& rows : PhraseRows(c, categories)) out << PhraseTextsOf(rows);
    return out;
}

QString ProposePhraseCode(db::Connection& c, const QString& category)
{
    const QString prefix = category.left(3);
    const db::Rows rows =
        c.query(QStringLiteral("SELECT 代號 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號 DESC LIMIT 1"), {category});
    if (rows.empty()) return prefix + QStringLiteral("001");
    const QString last = rows.front().text(0).trimmed().right(3);
    // isDigit also accepts digits of other scripts; the test against 128 keeps to ASCII 0 to 9.
    int digits = 0;
    while (digits < last.size() && last[digits].isDigit() && last[digits].unicode() < 128) ++digits;
    // A highest code "03-012" gives "012", then 13 and "03-013". With no leading digit the empty
    // text counts as 0, giving 001.
    const int n = last.left(digits).toInt() + 1;
    // The leading zeros make text order agree with number order, which the descending read above
    // relies on.
    return prefix + QString::number(n).rightJustified(3, QLatin1Char('0'));
}

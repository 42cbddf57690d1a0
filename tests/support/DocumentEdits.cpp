/*
 * Edits documents through their model and sets the stored result against a reference: the columns
 * as they stood before the edit, or a second database where the document was removed and saved as
 * new. The edits start from LoadDocument(), so they work on what was stored and not on the model
 * that was saved.
 */
#include "DocumentEdits.h"
#include "DbFixture.h"
#include "db/Database.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace test {

DocumentLine& LineOfProduct(DocumentModel& d, const char* product)
{
    for (const DocumentLine& l : d.lines())
        if (l.text(QStringLiteral("紙品代號")) == QString::fromUtf8(product)) return *d.line(l.number);
    // The loop reads the lines as const, so the changeable line is fetched by its number. With a
    // product on several lines the first one is returned.
    throw std::logic_error("no such line");
}

void SetReams(DocumentLine& l, double reams)
{
    l.values[QStringLiteral("令")] = reams;
    l.values[QStringLiteral("令數")] = reams;
}

std::pair<QString, QString> SavedAndEditedLineColumns(db::Connection& c, const DocumentType& type, const DocumentModel& d,
                                                      const QStringList& columns)
{
    const auto stored = [&](const QString& number) {
        const db::Rows rows = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                          .arg(columns.join(QStringLiteral(", ")), type.lineTable.qname(), type.numberColumn, type.lineNumberColumn),
                                      {number});
        if (rows.empty()) throw std::logic_error("no line stored");
        QStringList out;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& v = rows[0][i];
            // Numbers go through double with six significant digits, so a value reads alike
            // whatever numeric type the engine returns: 5.20 gives "5.2".
            out << (v.isNull() ? QStringLiteral("null")
                    : v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                        : QString::number(v.toDouble()));
        }
        return out.join(QLatin1Char(' '));
    };
    const QString number = SaveDocument(c, type, d);
    // Read before the edit below overwrites the row.
    const QString saved = stored(number);
    DocumentModel edited = *LoadDocument(c, type, number);
    DocumentLine& first = *edited.line(edited.lines().front().number);
    first.values[QStringLiteral("令")] = 5;
    first.values[QStringLiteral("令數")] = 5.2;
    SaveDocument(c, type, edited);
    return {saved, stored(number)};
}

void ExpectEditLeavesWhatAfreshLeaves(const EditAgainstAfresh& k)
{
    const DocumentType& type = *k.type;
    // Both runs take the same steps on a fresh database of their own, up to the save.
    const auto run = [&](bool edit) {
        const db::ConnectionInfo info = freshDatabase();
        std::pair<Balances, QStringList> out;
        {
            auto c = db::open(info);
            const QString number = k.start(*c);
            // Runs between storing and loading, so the edit meets whatever this changed.
            if (k.meanwhile) k.meanwhile(*c);
            DocumentModel d = *LoadDocument(*c, type, number);
            k.edit(d);
            if (edit) {
                SaveDocument(*c, type, d);
            } else {
                RemoveDocument(*c, type, number);
                SaveDocument(*c, type, AsNewDocument(d));
            }
            // StockBalances() and the caller's log rows are what the two runs are compared by; the
            // document's number is not.
            out = {StockBalances(*c), k.logRows(*c)};
            if (k.invariant) {
                const QString wrong = k.invariant(*c);
                EXPECT_TRUE(wrong.isEmpty()) << (edit ? "edit: " : "afresh: ") << wrong.toStdString();
            }
        }
        // The block above has closed the connection, without which a server database could not be
        // dropped.
        dropDatabase(info);
        return out;
    };
    const auto edited = run(true), afresh = run(false);
    EXPECT_EQ(edited.first, afresh.first);
    EXPECT_EQ(edited.second, afresh.second);
}

} // namespace test

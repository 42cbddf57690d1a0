// An edit of a sales document moves each stock balance once, by the difference between the stored
// document and the edited one: it must leave what deleting the stored document and saving the
// edited one afresh leaves, write nothing for balances it does not change, and check the stock a
// sale takes with the stored document's stock given back.
#include "SalesTestSupport.h"
#include "support/DocumentEdits.h"
#include "support/EditLogin.h"
#include "common/core/RuleViolation.h"
#include "db/Batch.h"

namespace sales_edit_stock_test {

// The deduction log of every document, without the number, the line number (an edit keeps its
// lines' numbers, a fresh save numbers them again) and the time it was written.
QStringList deductionRows(db::Connection& c)
{
    return test::RowTexts(c.query(S("SELECT k.單別, k.序, k.日期, k.紙品代號, k.倉別, k.令, k.張, k.數量 "
                                    "FROM 銷貨扣庫存記錄 k ORDER BY k.單別, k.序, k.倉別, k.數量")));
}

struct EditCase {
    const char* what;
    std::function<DocumentModel()> stored;
    // Done by hand between the save and the edit (a balance row removed); may be empty.
    std::function<void(db::Connection&)> meanwhile;
    std::function<void(DocumentModel&)> edit;
};

const std::vector<EditCase>& editCases()
{
    static const std::vector<EditCase> cases{
        {"a quantity raised", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) { test::SetReams(test::LineOfProduct(d, "P01"), 12.5); }},
        {"the document's warehouse changed", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) { d.header[S("倉別")] = S("B"); }},
        {"a line's product changed", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) {
             DocumentLine& l = test::LineOfProduct(d, "P02");
             for (const char* column : {"紙品代號", "紙品代號1"}) l.values[S(column)] = S("P03");
         }},
        {"a line removed and one of the same product added",
         [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}, {"P03", 1}}); }, {},
         [](DocumentModel& d) {
             d.removeLine(test::LineOfProduct(d, "P02").number);
             d.addLine(st::lineValues({"P02", 7}));
             d.addLine(st::lineValues({"P01", 0, 250}));
         }},
        {"a line split over two warehouses", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) { st::split(test::LineOfProduct(d, "P01"), {{"A", 4}, {"B", 6}}); }},
        {"a split line back in one warehouse",
         [] {
             DocumentModel d = st::sale("銷貨", {{"P01", 10}, {"P02", 5}});
             st::split(test::LineOfProduct(d, "P01"), {{"A", 3}, {"B", 7}});
             return d;
         },
         {}, [](DocumentModel& d) { test::LineOfProduct(d, "P01").choices.remove(kSplitChoice); }},
        {"a sale made a return", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) { d.header[S("單別")] = S("銷退"); }},
        {"a sale made an intake into consigned stock", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) { d.header[S("單別")] = S("寄入"); }},
        {"an intake into consigned stock made a sale", [] { return st::sale("寄入", {{"P01", 10}}); }, {},
         [](DocumentModel& d) { d.header[S("單別")] = S("銷貨"); }},
        // The stored document's row is not made again when taken back; the edited one's is.
        {"a balance row removed by hand since the save", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); },
         [](db::Connection& c) { c.exec(S("DELETE FROM 紙品倉別 WHERE 紙品代號 = 'P01' AND 倉別 = 'A'")); },
         [](DocumentModel& d) { test::SetReams(test::LineOfProduct(d, "P01"), 12); }},
        {"the number changed with the lines", [] { return st::sale("銷貨", {{"P01", 10}, {"P02", 5}}); }, {},
         [](DocumentModel& d) {
             d.header[S("銷貨單號")] = S("1131202999");
             test::SetReams(test::LineOfProduct(d, "P02"), 1);
         }},
    };
    return cases;
}

class SalesEditStockTest : public test::DbTest {};

// Each case on two databases from the same start: the stored document edited on one, deleted and
// the edited one saved afresh on the other.
TEST_F(SalesEditStockTest, AnEditLeavesWhatDeletingAndSavingAfreshLeaves)
{
    for (const EditCase& k : editCases()) {
        SCOPED_TRACE(k.what);
        test::ExpectEditLeavesWhatAfreshLeaves({
            .type = &SalesDocument(),
            .start =
                [&](db::Connection& c) {
                    st::prepare(c);
                    // Stock the documents take from, and a document beside them.
                    SaveDocument(c, SalesDocument(), st::sale("銷退", {{"P01", 20}, {"P02", 20}, {"P03", 20}}));
                    return SaveDocument(c, SalesDocument(), k.stored());
                },
            .meanwhile = k.meanwhile,
            .edit = k.edit,
            .logRows = deductionRows,
            // A balance row removed by hand leaves the stock apart from its movements.
            .invariant = k.meanwhile ? std::function<QString(db::Connection&)>() : st::stockEqualsMovements,
        });
    }
}

// The statements of a save that write a balance or a product's total.
class StockWrites {
public:
    explicit StockWrites(db::Connection& c) : m_c(c)
    {
        db::setStatementLog(c, [this](const QString& sql) {
            for (const QString& w : {S("INSERT INTO 紙品倉別"), S("UPDATE 紙品倉別"), S("UPDATE 紙品資料 SET 庫存數量")})
                if (sql.contains(w)) m_texts << sql;
        });
    }
    ~StockWrites() { db::setStatementLog(m_c, {}); }
    QStringList take() { return std::exchange(m_texts, {}); }

private:
    db::Connection& m_c;
    QStringList m_texts;
};

TEST_F(SalesEditStockTest, AnEditWritesOnlyTheBalancesItChanges)
{
    st::prepare(c());
    const QString number = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}, {"P03", 1}}));
    const test::Balances before = test::StockBalances(c());
    StockWrites writes(c());

    DocumentModel d = *LoadDocument(c(), SalesDocument(), number);
    d.header[S("備註1")] = S("只改備註");
    SaveDocument(c(), SalesDocument(), d);
    EXPECT_EQ(writes.take(), QStringList()) << "a remark changed wrote stock";
    EXPECT_EQ(test::StockBalances(c()), before);

    d = *LoadDocument(c(), SalesDocument(), number);
    test::SetReams(test::LineOfProduct(d, "P02"), 6);
    SaveDocument(c(), SalesDocument(), d);
    // One balance and its product's total (a statement each, or one of several rows on a server).
    const QStringList written = writes.take();
    EXPECT_GE(written.size(), 1);
    EXPECT_LE(written.size(), 2) << written.join(S("\n")).toStdString();
    test::Balances expected = before;
    expected[S("倉 P02 A")] = -6;
    expected[S("總 P02")] = -6;
    EXPECT_EQ(test::StockBalances(c()), expected);
}

// A line's deduction rows keep the time they were first written through every edit, a split
// line's in each warehouse it kept; a line added since is written at the time of its save.
TEST_F(SalesEditStockTest, AnEditKeepsTheTimeItsLinesWereFirstTakenFromStock)
{
    st::prepare(c());
    const QString number = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}, {"P02", 5}}));
    c().exec(S("UPDATE 銷貨扣庫存記錄 SET 時間 = '08:00:00' WHERE 銷貨單號 = ?"), {number});
    DocumentModel d = *LoadDocument(c(), SalesDocument(), number);
    test::SetReams(test::LineOfProduct(d, "P01"), 12);
    d.addLine(st::lineValues({"P03", 1}));
    SaveDocument(c(), SalesDocument(), d);
    d = *LoadDocument(c(), SalesDocument(), number);
    st::split(test::LineOfProduct(d, "P02"), {{"A", 2}, {"B", 3}});
    SaveDocument(c(), SalesDocument(), d);
    const db::Rows rows = c().query(S("SELECT 紙品代號, 倉別, 數量, 時間 FROM 銷貨扣庫存記錄 WHERE 銷貨單號 = ? ORDER BY 紙品代號, 倉別"), {number});
    ASSERT_EQ(rows.size(), 4u);
    const QStringList kept{S("P01|A|12|08:00:00"), S("P02|A|2|08:00:00")};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(QStringList({rows[i].text(0), rows[i].text(1), NumberToText(rows[i].number(2)), rows[i].text(3)}).join(S("|")), kept[i]);
    EXPECT_EQ(rows[2].text(1) + rows[2].text(3), S("B08:00:00"));   // the split's new warehouse: the line's time
    EXPECT_EQ(rows[3].text(0), S("P03"));
    EXPECT_NE(rows[3].text(3), S("08:00:00"));
    EXPECT_EQ(rows[3].text(3).size(), 8);
}

// With 無庫存不可出貨 an edit counts the stock the stored sale took as there again.
TEST_F(SalesEditStockTest, TheStockCheckOfAnEditGivesBackWhatTheStoredSaleTook)
{
    EditLogin([](LoginSettings& s) { s.switches.noShipWithoutStock = S("1"); });
    st::prepare(c());
    SaveDocument(c(), SalesDocument(), st::sale("銷退", {{"P01", 10}}));
    const QString number = SaveDocument(c(), SalesDocument(), st::sale("銷貨", {{"P01", 10}}));

    DocumentModel d = *LoadDocument(c(), SalesDocument(), number);
    d.header[S("備註1")] = S("全部賣出");
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), SalesDocument(), d); }), QString());

    d = *LoadDocument(c(), SalesDocument(), number);
    test::SetReams(*d.line(d.lines().front().number), 10.5);
    EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), SalesDocument(), d); }), S("第「1」筆明細庫存數不足!"));
    EXPECT_NEAR(test::StockBalances(c())[S("倉 P01 A")], 0, 1e-9);
}

} // namespace sales_edit_stock_test

// Each product's newest purchase batch kept in 紙品最近進價: whatever writes the intake documents
// (a statement of any connection, the intake save, edit, renumbering and delete, the purchase
// save's automatic pricing and repricing, the purchase delete) leaves there what a reading of
// every batch gives; and the invariant the kill and fuzzing tests check finds a wrong kept row.
#include "IntakeTestSupport.h"
#include "db/NewestBatches.h"
#include "purchasing/IntakeBilling.h"
#include "support/EditLogin.h"
#include "support/Invariants.h"
#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// Product -> "入庫單號/序 price" of its kept batch.
std::map<QString, QString> kept(db::Connection& c)
{
    // Keyed by product, so the order the rows come in does not matter. A price is printed as a
    // plain number, e.g. 360 over 4 reams as "90".
    std::map<QString, QString> out;
    for (const db::Row& r : c.query(S("SELECT 紙品代號, 入庫單號, 序, 進價 FROM 紙品最近進價")))
        out[r.text(0)] = S("%1/%2 %3").arg(r.text(1)).arg(r.number(2)).arg(r.number(3));
    return out;
}

// Writes rows straight into the intake tables without the document save, so nothing but the
// database itself can bring 紙品最近進價 up to date in these tests.
class NewestBatchTest : public test::DbTest {
protected:
    using Values = std::vector<std::pair<const char*, QVariant>>;
    // The date is a QVariant so that a test can store a document without one, as D4 below.
    void header(const char* no, const QVariant& date) { test::InsertRow(c(), S("進料入庫資料"), Values{{"入庫單號", S(no)}, {"入庫日期", date}}); }
    // The price counts only when reams is 0; otherwise the batch price is amount / reams. Its
    // default of 1 differs from the quotients used here, so a wrongly taken unit price shows up in
    // the expected text.
    void line(const char* no, int seq, const char* code, double reams, double amount, double price = 1, const char* kind = "進貨")
    {
        test::InsertRow(c(), S("進料入庫明細"), Values{{"入庫單號", S(no)}, {"序", seq}, {"單別", S(kind)}, {"紙品代號", S(code)},
                                                       {"令數", reams}, {"小計", amount}, {"單價", price}});
    }
    // The first check compares the kept rows with the stored batches, the second with the values
    // written in the test. The whole map is compared, so a row left over for another product fails
    // too.
    void expectKept(const std::map<QString, QString>& want)
    {
        EXPECT_EQ(it::newestBatchesKept(c()), QString());
        EXPECT_EQ(kept(c()), want);
    }
};

// Statements straight on the tables, as any connection or repair may write them; after each, the
// kept batch of every product.
TEST_F(NewestBatchTest, EveryWriteOfTheIntakeTablesKeepsIt)
{
    // kept is the whole table expected after the step, not just the row the step touches.
    struct Step {
        const char* what;
        std::function<void()> write;
        std::map<QString, QString> kept;
    };
    // The steps build on each other: each starts from the rows the earlier ones left, so none can
    // be moved or dropped alone. The newest batch is decided by date, then document number, then
    // line: R2 beats R1 on the same day with 220 / 2 = 110, while R5 loses in spite of its higher
    // number because its day is earlier.
    const Step steps[] = {
        {"a first batch", [&] { header("R1", S("1130101")); line("R1", 1, "A", 4, 360); }, {{S("A"), S("R1/1 90")}}},
        {"the same day, a higher number",
         [&] { header("R2", S("1130101")); line("R2", 1, "A", 2, 220); },
         {{S("A"), S("R2/1 110")}}},
        {"the same day, a lower number: older",
         [&] { header("R0", S("1130101")); line("R0", 1, "A", 1, 30); },
         {{S("A"), S("R2/1 110")}}},
        {"a later line of the same document", [&] { line("R2", 2, "A", 1, 100); }, {{S("A"), S("R2/2 100")}}},
        {"an earlier line of the same document", [&] { line("R2", 0, "A", 1, 70); }, {{S("A"), S("R2/2 100")}}},
        {"an earlier day, a higher number: older",
         [&] { header("R5", S("1121231")); line("R5", 1, "A", 1, 50); },
         {{S("A"), S("R2/2 100")}}},
        {"a return is no batch", [&] { header("R3", S("1130301")); line("R3", 1, "A", 9, 4500, 1, "退貨"); }, {{S("A"), S("R2/2 100")}}},
        {"a line before its document", [&] { line("R9", 1, "A", 1, 130); }, {{S("A"), S("R2/2 100")}}},
        {"then its document", [&] { header("R9", S("1130401")); }, {{S("A"), S("R9/1 130")}}},
        {"the document loses its date: the oldest",
         [&] { c().exec(S("UPDATE 進料入庫資料 SET 入庫日期 = NULL WHERE 入庫單號 = 'R9'")); },
         {{S("A"), S("R2/2 100")}}},
        {"the newest line deleted", [&] { c().exec(S("DELETE FROM 進料入庫明細 WHERE 入庫單號 = 'R2' AND 序 = 2")); }, {{S("A"), S("R2/1 110")}}},
        {"its amount changed", [&] { c().exec(S("UPDATE 進料入庫明細 SET 小計 = 250 WHERE 入庫單號 = 'R2' AND 序 = 1")); },
         {{S("A"), S("R2/1 125")}}},
        {"a line of its document renumbered after it",
         [&] { c().exec(S("UPDATE 進料入庫明細 SET 序 = 5 WHERE 入庫單號 = 'R2' AND 序 = 0")); },
         {{S("A"), S("R2/5 70")}}},
        {"and back before it", [&] { c().exec(S("UPDATE 進料入庫明細 SET 序 = 0 WHERE 入庫單號 = 'R2' AND 序 = 5")); },
         {{S("A"), S("R2/1 125")}}},
        {"its line renumbered before another", [&] { c().exec(S("UPDATE 進料入庫明細 SET 序 = -1 WHERE 入庫單號 = 'R2' AND 序 = 1")); },
         {{S("A"), S("R2/0 70")}}},
        {"and back", [&] { c().exec(S("UPDATE 進料入庫明細 SET 序 = 1 WHERE 入庫單號 = 'R2' AND 序 = -1")); },
         {{S("A"), S("R2/1 125")}}},
        {"its kind made a return",
         [&] { c().exec(S("UPDATE 進料入庫明細 SET 單別 = '退貨' WHERE 入庫單號 = 'R2' AND 序 = 1")); },
         {{S("A"), S("R2/0 70")}}},
        {"a return made a batch again",
         [&] { c().exec(S("UPDATE 進料入庫明細 SET 單別 = NULL WHERE 入庫單號 = 'R3'")); },
         {{S("A"), S("R3/1 500")}}},
        {"no reams: the unit price", [&] { header("R4", S("1130101")); line("R4", 1, "B", 0, 0, 70); },
         {{S("A"), S("R3/1 500")}, {S("B"), S("R4/1 70")}}},
        {"an older document dated later",
         [&] { c().exec(S("UPDATE 進料入庫資料 SET 入庫日期 = '1130501' WHERE 入庫單號 = 'R1'")); },
         {{S("A"), S("R1/1 90")}, {S("B"), S("R4/1 70")}}},
        {"a product code changed",
         [&] { c().exec(S("UPDATE 進料入庫明細 SET 紙品代號 = 'C' WHERE 入庫單號 = 'R1'")); },
         {{S("A"), S("R3/1 500")}, {S("B"), S("R4/1 70")}, {S("C"), S("R1/1 90")}}},
        {"a document renumbered with its lines",
         [&] {
             // Between the two statements the lines of R3 belong to no stored document, and A's
             // newest batch is then R2/0. Only the state after both is checked, where 4500 / 9 =
             // 500 is back under the new number.
             c().exec(S("UPDATE 進料入庫資料 SET 入庫單號 = 'R8' WHERE 入庫單號 = 'R3'"));
             c().exec(S("UPDATE 進料入庫明細 SET 入庫單號 = 'R8' WHERE 入庫單號 = 'R3'"));
         },
         {{S("A"), S("R8/1 500")}, {S("B"), S("R4/1 70")}, {S("C"), S("R1/1 90")}}},
        {"a document deleted before its lines",
         [&] { c().exec(S("DELETE FROM 進料入庫資料 WHERE 入庫單號 IN ('R8', 'R1')")); },
         {{S("A"), S("R2/0 70")}, {S("B"), S("R4/1 70")}}},
        {"every line deleted at once", [&] { c().exec(S("DELETE FROM 進料入庫明細")); }, {}},
    };
    // A failed expectation does not stop the loop, and a wrong row may carry over into later
    // steps, so the first step named in the output is the one to look at.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        expectKept(s.kept);
    }
}

// Several lines of one product written by one statement, each the newest in turn.
TEST_F(NewestBatchTest, ManyRowsOfOneStatementKeepIt)
{
    header("R1", S("1130101"));
    header("R2", S("1130102"));
    // The newest batch, R2/2, is neither the first nor the last row of the statement: keeping
    // whichever row was written last would give R1/2 with 40 instead of 30.
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 單別, 紙品代號, 令數, 小計, 單價) VALUES "
               "('R1', 1, '進貨', 'A', 1, 10, 1), ('R2', 1, '進貨', 'A', 1, 20, 1), ('R2', 2, '進貨', 'A', 1, 30, 1), "
               "('R1', 2, '進貨', 'A', 1, 40, 1)"));
    expectKept({{S("A"), S("R2/2 30")}});
    // Changes the kept line and all the older ones at once; R1/2 goes from 40 to 41, which the
    // delete below brings to light.
    c().exec(S("UPDATE 進料入庫明細 SET 小計 = 小計 + 1"));
    expectKept({{S("A"), S("R2/2 31")}});
    // Both lines of R2 go in one statement, so the kept batch must fall back past R2/1 to the last
    // line of R1.
    c().exec(S("DELETE FROM 進料入庫明細 WHERE 入庫單號 = 'R2'"));
    expectKept({{S("A"), S("R1/2 41")}});
}

// The reading the triggers and the first fill use finds, product by product, what sorting every
// batch of the product finds.
TEST_F(NewestBatchTest, TheReadingFindsWhatSortingEveryBatchFinds)
{
    // D5 is the newest day, D1 and D2 share one, D3 is older and D4 has none. D9, used by a line
    // below, is left without a header on purpose.
    header("D1", S("1130105"));
    header("D2", S("1130105"));
    header("D3", S("1130101"));
    header("D4", QVariant());
    header("D5", S("1130301"));
    line("D1", 1, "A", 2, 200);
    line("D2", 1, "A", 1, 90);                  // same day, higher number
    line("D2", 2, "A", 9, 900, 1, "退貨");       // a return after it in its document
    line("D3", 7, "B", 1, 50);                  // a higher number, an earlier day
    line("D2", 3, "B", 0, 0, 75);               // no reams: the unit price
    line("D4", 1, "C", 1, 30);                  // only in a document without a date
    line("D9", 1, "D", 1, 40);                  // only in a document not stored
    line("D5", 1, "E", 3, 300, 1, "退貨");       // only returns
    line("D5", 2, "F", 1, 10);
    line("D5", 5, "F", 1, 20);                  // the document's last line of the product
    // A higher line number in a document without a date does not beat D5, since the date is
    // compared first.
    line("D4", 9, "F", 1, 99);
    // G leaves out the kind, which must count as a batch and not as a return, and its NULL reams
    // give the unit price 6 rather than anything from the amount 12. The line without a product
    // must give no row.
    c().exec(S("INSERT INTO 進料入庫明細 (入庫單號, 序, 紙品代號, 令數, 小計, 單價) VALUES ('D5', 8, 'G', NULL, 12, 6), "
               "('D5', 9, NULL, 1, 1, 1)"));   // no kind, no reams; no product
    // The plain reading to compare with: for each product it sorts all lines that are no returns
    // and takes the first. Document number and line come from two subqueries, whose conditions and
    // order must stay identical or they could pick different rows. COALESCE puts a missing date
    // last in the descending order, the inner join drops lines without a stored document, and the
    // cast keeps the division from being cut to whole numbers.
    const QString everyBatchSorted = S(
        "SELECT b.紙品代號, COALESCE(h.入庫日期, '') AS 入庫日期, b.入庫單號, b.序, CASE WHEN COALESCE(b.令數, 0) <> 0 "
        "THEN CAST(COALESCE(b.小計, 0) AS DOUBLE PRECISION) / b.令數 ELSE COALESCE(b.單價, 0) END AS 進價 "
        "FROM (SELECT DISTINCT 紙品代號 FROM 進料入庫明細 WHERE 紙品代號 IS NOT NULL) p JOIN 進料入庫明細 b ON b.紙品代號 = p.紙品代號 "
        "AND b.入庫單號 = (SELECT x.入庫單號 FROM 進料入庫明細 x JOIN 進料入庫資料 xh ON xh.入庫單號 = x.入庫單號 WHERE x.紙品代號 = p.紙品代號 "
        "AND COALESCE(x.單別, '') <> '退貨' ORDER BY COALESCE(xh.入庫日期, '') DESC, x.入庫單號 DESC, x.序 DESC LIMIT 1) "
        "AND b.序 = (SELECT x.序 FROM 進料入庫明細 x JOIN 進料入庫資料 xh ON xh.入庫單號 = x.入庫單號 WHERE x.紙品代號 = p.紙品代號 "
        "AND COALESCE(x.單別, '') <> '退貨' ORDER BY COALESCE(xh.入庫日期, '') DESC, x.入庫單號 DESC, x.序 DESC LIMIT 1) "
        "JOIN 進料入庫資料 h ON h.入庫單號 = b.入庫單號");
    // Reads the columns by position, so both queries must give product, date, document number,
    // line and price in that order.
    auto rows = [&](const QString& sql) {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT * FROM (%1) t ORDER BY 紙品代號").arg(sql)))
            out << S("%1 %2 %3/%4 %5").arg(r.text(0), r.text(1), r.text(2)).arg(r.number(3)).arg(r.number(4));
        return out;
    };
    // The product codes are handed over as a query; it is the same one the plain reading starts
    // from, so both answer for the same products.
    const QStringList fresh =
        rows(db::NewestBatchesOf(S("SELECT DISTINCT 紙品代號 FROM 進料入庫明細 WHERE 紙品代號 IS NOT NULL")));
    EXPECT_EQ(fresh, rows(everyBatchSorted));
    // Literal values catch a mistake both queries share. C has two blanks because its date is
    // empty; D and E are absent, one having no stored document and the other only returns.
    EXPECT_EQ(fresh, (QStringList{S("A 1130105 D2/1 90"), S("B 1130105 D2/3 75"), S("C  D4/1 30"), S("F 1130301 D5/5 20"),
                                  S("G 1130301 D5/8 6")}));
    // The same batches must already stand in the table, kept row by row while the lines above were
    // written.
    expectKept({{S("A"), S("D2/1 90")}, {S("B"), S("D2/3 75")}, {S("C"), S("D4/1 30")}, {S("F"), S("D5/5 20")}, {S("G"), S("D5/8 6")}});
}

class NewestBatchWritersTest : public NewestBatchTest {
protected:
    void SetUp() override
    {
        NewestBatchTest::SetUp();
        it::prepare(c());
    }
    QString saveIntake(const DocumentModel& d) { return SaveDocument(c(), IntakeDocument(), d); }
    DocumentModel loadIntake(const QString& number) { return *LoadDocument(c(), IntakeDocument(), number); }
    // A product without a kept row gives an empty string.
    QString keptOf(const char* product) { return kept(c())[S(product)]; }
};

// The intake window's save, edit, renumbering and delete.
TEST_F(NewestBatchWritersTest, IntakeSavesEditsAndDeletesKeepIt)
{
    const QString first = saveIntake(it::intake({{"P01", 2, 900}, {"P02", 3, 170}}, "V01", S("1131201")));
    // Dated a day later, so P01 moves here from the first document; P04 is only returned and gets
    // no kept row.
    const QString second = saveIntake(it::intake({{"P01", 1, 880}, {"P04", 10, 12, "退貨"}}, "V01", S("1131202")));
    expectKept({{S("P01"), second + S("/1 880")}, {S("P02"), first + S("/2 170")}});

    DocumentModel d = loadIntake(second);
    d.line(d.lines().front().number)->values = it::lineValues({"P01", 2, 860}, 1);
    d.addLine(it::lineValues({"P04", 5, 11}, 3));
    saveIntake(d);
    expectKept({{S("P01"), second + S("/1 860")}, {S("P02"), first + S("/2 170")}, {S("P04"), second + S("/3 11")}});

    d = loadIntake(second);
    // The number and the date change in one save. The new day lies before the first document's, so
    // P01 goes back to that one, while P04, which has no other batch, follows to the new number.
    d.header[S("入庫單號")] = S("1131130999");
    d.header[S("入庫日期")] = S("1131130");
    saveIntake(d);
    expectKept({{S("P01"), first + S("/1 900")}, {S("P02"), first + S("/2 170")}, {S("P04"), S("1131130999/3 11")}});

    // A product twice in the newest document: its last line kept, its first when the last is dropped.
    const QString third = saveIntake(it::intake({{"P02", 4, 150}, {"P01", 1, 870}, {"P02", 2, 160}}, "V01", S("1131203")));
    expectKept({{S("P01"), third + S("/2 870")}, {S("P02"), third + S("/3 160")}, {S("P04"), S("1131130999/3 11")}});
    d = loadIntake(third);
    d.removeLine(d.lines().back().number);
    saveIntake(d);
    expectKept({{S("P01"), third + S("/2 870")}, {S("P02"), third + S("/1 150")}, {S("P04"), S("1131130999/3 11")}});
    // Not checked on its own: with the third and the first document both gone, P02 has no batch
    // left and P01 falls back to the renumbered one.
    RemoveDocument(c(), IntakeDocument(), third);

    RemoveDocument(c(), IntakeDocument(), first);
    expectKept({{S("P01"), S("1131130999/1 860")}, {S("P04"), S("1131130999/3 11")}});
    RemoveDocument(c(), IntakeDocument(), S("1131130999"));
    expectKept({});
}

// The purchase save's automatic pricing and repricing write intake lines, and its delete removes them.
TEST_F(NewestBatchWritersTest, PurchaseSavesAndDeletesKeepIt)
{
    // With automatic pricing on, saving the purchase writes the intake lines itself; the test
    // never saves an intake document.
    EditLogin([](LoginSettings& s) { s.switches.autoPricing = S("1"); });
    const QString p = SaveDocument(c(), PurchaseDocument(), pt::purchase("進貨", {{"P01", 5}, {"P03", 0, 1000, 2}}));
    const std::set<QString> intakes = IntakeDocumentsOfPurchase(c(), p);
    // Stops the test here if there is no intake document, since the set's first element is read
    // below.
    ASSERT_EQ(intakes.size(), 1u);
    EXPECT_EQ(it::newestBatchesKept(c()), QString());
    // Fixes only the document and line; that the price is right follows from the check before.
    EXPECT_TRUE(keptOf("P01").startsWith(*intakes.begin() + S("/1 ")));

    DocumentModel d = *LoadDocument(c(), PurchaseDocument(), p);
    // 令 and 令數 are changed together so that the line's two quantities agree.
    d.line(d.lines().front().number)->values[S("令")] = 7.0;
    d.line(d.lines().front().number)->values[S("令數")] = 7.0;
    SaveDocument(c(), PurchaseDocument(), d);
    // Shows that the save really rewrote the intake line; otherwise the check after it could pass
    // on untouched rows.
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT 令數 FROM 進料入庫明細 WHERE 進貨單號 = ? AND 紙品代號 = 'P01'"), {p})), 7) << "repriced";
    EXPECT_EQ(it::newestBatchesKept(c()), QString());

    RemoveDocument(c(), PurchaseDocument(), p);
    expectKept({});
}

// The check the kill and fuzzing tests run finds a kept row that is wrong, missing or left over.
TEST_F(NewestBatchTest, TheInvariantFindsAWrongKeptBatch)
{
    header("R1", S("1130101"));
    line("R1", 1, "A", 4, 360);
    header("R2", S("1130201"));
    line("R2", 1, "A", 2, 220);
    line("R2", 2, "B", 1, 50);
    // The start must be sound, or a message found below might not come from the damage.
    ASSERT_EQ(it::newestBatchesKept(c()), QString());
    // A kept row that is wrong or has no batch behind it is reported as differing, a lost one as
    // not kept. The older batch is a real line of A, so only comparing it with the newest one
    // finds it.
    const struct {
        const char* damage;
        const char* sql;
        const char* found;
    } cases[] = {
        {"price moved", "UPDATE 紙品最近進價 SET 進價 = 進價 + 1 WHERE 紙品代號 = 'A'", "kept newest batch differs from the batches: A"},
        {"an older batch kept", "UPDATE 紙品最近進價 SET 入庫單號 = 'R1', 入庫日期 = '1130101' WHERE 紙品代號 = 'A'",
         "kept newest batch differs from the batches: A"},
        {"row lost", "DELETE FROM 紙品最近進價 WHERE 紙品代號 = 'B'", "newest batch not kept: B"},
        {"a product without batches", "INSERT INTO 紙品最近進價 (紙品代號, 入庫日期, 入庫單號, 序, 進價) VALUES ('Z', '1130101', 'R1', 1, 9)",
         "kept newest batch differs from the batches: Z"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.damage);
        // Each damage is undone by the rollback, so every case starts from the same sound rows.
        // The check runs on the same connection and therefore sees the uncommitted change.
        db::Transaction tx(c());
        c().exec(S(k.sql));
        const QStringList found = test::CheckInvariants(c(), test::AllInvariants());
        // All invariants are run and others may report as well, so one message with the expected
        // beginning is enough.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const QString& f) { return f.startsWith(S(k.found)); }))
            << found.join(S("\n")).toStdString();
        tx.rollback();
    }
}

} // namespace

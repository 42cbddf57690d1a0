// Peer lending and borrowing documents without windows: the document templates for each of the
// four kinds, a lending with returns, edits and deletes against stock and what is still out, the
// line checks, numbering per kind, and the look-ups the windows use.
#include "LendingFixture.h"
#include "master/PaperUnits.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "common/core/globals.h"

namespace {

using lf::Line;

// ---- the three templates, for every kind ---------------------------------------------------------

test::DocumentCase peerCase(const PeerKind& kind)
{
    // Built anew for each test from a kind. The kind is captured by value in the callbacks, so
    // they do not depend on the reference passed in still being there when the test templates call
    // them.
    test::DocumentCase k;
    k.type = &PeerType(kind);
    k.prepare = [kind](db::Connection& c) {
        lf::addMasters(c);
        // Paper out with both peers, so that returns of lent paper have something to bring back.
        if (kind == PeerLendingReturn())
            SaveDocument(c, PeerType(PeerLending()),
                         lf::document(PeerLending(), {{"P01", "A", "V01", 500, 0},
                                                       {"P01", "B", "V01", 500, 0},
                                                       {"P02", "B", "V02", 500, 0},
                                                       {"P03", "A", "V01", 500, 0}}));
        // Both borrowed positions are the ones newDocument gives back. The borrowing return has no
        // upper limit as the lending return has: StockAndWhatIsOutFollowEveryDocument gives back 1
        // ream where 0.2 was borrowed, and it is saved.
        if (kind == PeerBorrowingReturn())
            SaveDocument(c, PeerType(PeerBorrowing()),
                         lf::document(PeerBorrowing(), {{"P01", "A", "V01", 500, 0}, {"P02", "B", "V02", 500, 0}}));
    };
    // The 250 sheets keep the first line above zero when i % 3 is 0, since a line of 0 reams is
    // refused on saving. The index gives 0.5, 1.5 or 2.5 reams, and the second line is 1.25, so
    // many saves together stay far below the 500 reams put out in prepare.
    k.newDocument = [kind](int i) {
        return lf::document(kind, {{"P01", "A", "V01", double(i % 3), 250}, {"P02", "B", "V02", 1, 125}});
    };
    // Changes quantity, warehouse, header and the set of lines in one edit. For a lending return
    // the edited lines need P01 in B and P03 in A to be out with V01, which is why prepare lends
    // those two positions as well.
    k.edit = [](DocumentModel& d) {
        DocumentLine& first = *d.line(d.lines().front().number);
        first.values[S("令")] = first.amount(S("令")) + 2;
        // The count is stored beside reams and sheets, so it has to be worked out again when
        // either changes. With i = 1 the line goes from 1 ream 250 sheets (1.5) to 3 reams 250
        // sheets (3.5).
        first.values[S("令數")] = ReamCount(first.amount(S("令")), first.amount(S("張")));
        first.values[S("倉別")] = S("B");   // the reversal must take the stored warehouse
        d.header[S("備註")] = S("改過");
        d.removeLine(d.lines().back().number);
        d.addLine(lf::lineValues({"P03", "A", "V01", 4, 0}));
    };
    k.balances = test::StockBalances;
    k.invariants = {[](db::Connection& c) { return test::StockMatchesMovements(c, lf::movementsSql()); },
                    lf::noLentPositionOverReturned};
    return k;
}

// The parameter is an index from 0 to 3 into the array in kind(). The names in kindName must stay
// in the same order, or a failure would be reported under the wrong kind.
class PeerTemplates : public test::DbTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The date is fixed because document numbers take their month from today. It is held by
        // pointer so that it starts after the base SetUp and ends before the base TearDown.
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
    }
    void TearDown() override
    {
        today.reset();
        DbTest::TearDown();
    }
    const PeerKind& kind() const
    {
        const PeerKind* kinds[] = {&PeerBorrowing(), &PeerBorrowingReturn(), &PeerLending(), &PeerLendingReturn()};
        return *kinds[GetParam()];
    }
    std::unique_ptr<ScopedToday> today;
};

TEST_P(PeerTemplates, EveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(peerCase(kind())); }
TEST_P(PeerTemplates, TenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(peerCase(kind())); }
TEST_P(PeerTemplates, EditAndDeleteRestoreEveryBalance) { test::ExpectEditAndDeleteRestoreBalances(peerCase(kind())); }
TEST_P(PeerTemplates, SavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(peerCase(kind())); }

std::string kindName(const ::testing::TestParamInfo<int>& info)
{
    const char* names[] = {"Borrowing", "BorrowingReturn", "Lending", "LendingReturn"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Kinds, PeerTemplates, ::testing::Values(0, 1, 2, 3), kindName);

// ---- documents against stock and what is still out ------------------------------------------------

class PeerLendingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        today = std::make_unique<ScopedToday>(QDate(2024, 12, 1));
        lf::addMasters(c());
    }
    void TearDown() override
    {
        today.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<ScopedToday> today;
};

// A lending, returns of part of it, edits and deletes of both, a borrowing under the same number
// and its return: after every step the stock of each warehouse and what is still out of each peer,
// product and warehouse are what the documents add up to; a refused step changes nothing.
TEST_F(PeerLendingTest, StockAndWhatIsOutFollowEveryDocument)
{
    // Stock is kept twice, as a balance for each warehouse and as a total on the product. Both
    // must start equal, because the loop below compares the total with the sum of the warehouses
    // after each step.
    st::setBalance(c(), S("P01"), S("A"), 10);
    st::setBalance(c(), S("P02"), S("B"), 5);
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 10 WHERE 紙品代號 = 'P01'"));
    c().exec(S("UPDATE 紙品資料 SET 庫存數量 = 5 WHERE 紙品代號 = 'P02'"));

    std::map<QString, QString> numbers;   // name in the table -> 單號
    // A refused save throws before the number is stored, so a name can be tried again: R2 is
    // refused three times before it gets through.
    auto save = [&](const QString& name, const PeerKind& kind, const std::vector<Line>& lines) {
        numbers[name] = SaveDocument(c(), PeerType(kind), lf::document(kind, lines));
    };
    // Loads the stored document, edits that and saves it under its own number, as a window would.
    // The name must have been saved by an earlier step, because the result of the load is
    // dereferenced unchecked.
    auto change = [&](const QString& name, const PeerKind& kind, const std::function<void(DocumentModel&)>& edit) {
        DocumentModel d = *LoadDocument(c(), PeerType(kind), numbers[name]);
        edit(d);
        SaveDocument(c(), PeerType(kind), d);
    };
    // Takes a position counted from 0 and turns it into the line's own number, which is what
    // d.line() expects. All three values are set together so that the count agrees with reams and
    // sheets.
    auto setQuantity = [](DocumentModel& d, int line, double reams, double sheets) {
        DocumentLine& l = *d.line(d.lines()[size_t(line)].number);
        l.values[S("令")] = reams;
        l.values[S("張")] = sheets;
        l.values[S("令數")] = ReamCount(reams, sheets);
    };
    // Removes by kind and number together; the kind matters once B1 has the same number as L1. The
    // returns in this test leave 原單號 unset, and L1 can be deleted while R2 is still stored.
    auto remove = [&](const QString& name, const PeerKind& kind) { RemoveDocument(c(), PeerType(kind), numbers[name]); };

    const PeerKind &lend = PeerLending(), &lentBack = PeerLendingReturn(), &borrow = PeerBorrowing(),
                   &borrowedBack = PeerBorrowingReturn();
    // Amounts are the whole state after the step, not the change, so a step inserted in the middle
    // shifts the figures of those after it. Stock is keyed product/warehouse and may go negative;
    // what is out is keyed peer/product/warehouse. Positions at zero are left out, and so is a
    // borrowed position given back beyond what was borrowed. First step: P01 in A goes 10 - 3.5 -
    // 1 = 5.5.
    struct Step {
        const char* what;
        std::function<void()> act;
        // The amount quoted is what the line could still take. Earlier lines of the same return
        // use it up: 2 out, 1 taken by the first line, so the second is told 1. An edited return
        // first gets its own stored amount back: R1 holds 2.5 with 1.5 still out, so the limit is
        // 4, and 4 reams 1 sheet (4.002) is refused.
        const char* refusal;   // nullptr: the step gets through
        lf::Amounts stock, lent, borrowed;
    } steps[] = {
        {"lend to two peers",
         [&] { save(S("L1"), lend, {{"P01", "A", "V01", 3, 250}, {"P02", "B", "V01", 2, 0}, {"P01", "A", "V02", 1, 0}}); },
         nullptr,
         {{S("P01/A"), 5.5}, {S("P02/B"), 3}},
         {{S("V01/P01/A"), 3.5}, {S("V01/P02/B"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"part of it back",
         [&] { save(S("R1"), lentBack, {{"P01", "A", "V01", 1, 250}}); },
         nullptr,
         {{S("P01/A"), 7}, {S("P02/B"), 3}},
         {{S("V01/P01/A"), 2}, {S("V01/P02/B"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"more back than is out",
         [&] { save(S("R2"), lentBack, {{"P02", "B", "V01", 2, 250}}); },
         "序「1」不可大於借出數量「2」令!",
         {{S("P01/A"), 7}, {S("P02/B"), 3}},
         {{S("V01/P01/A"), 2}, {S("V01/P02/B"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"two lines of one position together above what is out",
         [&] { save(S("R2"), lentBack, {{"P01", "A", "V01", 1, 0}, {"P01", "A", "V01", 1, 1}}); },
         "序「2」不可大於借出數量「1」令!",
         {{S("P01/A"), 7}, {S("P02/B"), 3}},
         {{S("V01/P01/A"), 2}, {S("V01/P02/B"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"a position never lent to that peer",
         [&] { save(S("R2"), lentBack, {{"P01", "A", "V02", 1, 0}, {"P02", "B", "V02", 0, 1}}); },
         "序「2」不可大於借出數量「0」令!",
         {{S("P01/A"), 7}, {S("P02/B"), 3}},
         {{S("V01/P01/A"), 2}, {S("V01/P02/B"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"all that is out of a position back",
         [&] { save(S("R2"), lentBack, {{"P02", "B", "V01", 2, 0}}); },
         nullptr,
         {{S("P01/A"), 7}, {S("P02/B"), 5}},
         {{S("V01/P01/A"), 2}, {S("V02/P01/A"), 1}},
         {}},
        {"the lending changed: more lent, one line into the other warehouse",
         [&] {
             // R1 has already brought back 1.5, so raising the first line from 3.5 to 4 leaves 2.5
             // out. Stock of P01 in A falls by 0.5 and regains the 1 ream of the third line, 7 -
             // 0.5 + 1 = 7.5, while B, which had none, goes to -1.
             change(S("L1"), lend, [&](DocumentModel& d) {
                 setQuantity(d, 0, 4, 0);
                 d.line(d.lines()[2].number)->values[S("倉別")] = S("B");
             });
         },
         nullptr,
         {{S("P01/A"), 7.5}, {S("P01/B"), -1}, {S("P02/B"), 5}},
         {{S("V01/P01/A"), 2.5}, {S("V02/P01/B"), 1}},
         {}},
        {"the return raised within what is out again",
         [&] { change(S("R1"), lentBack, [&](DocumentModel& d) { setQuantity(d, 0, 2, 250); }); },
         nullptr,
         {{S("P01/A"), 8.5}, {S("P01/B"), -1}, {S("P02/B"), 5}},
         {{S("V01/P01/A"), 1.5}, {S("V02/P01/B"), 1}},
         {}},
        {"the return raised above it",
         [&] { change(S("R1"), lentBack, [&](DocumentModel& d) { setQuantity(d, 0, 4, 1); }); },
         "序「1」不可大於借出數量「4」令!",
         {{S("P01/A"), 8.5}, {S("P01/B"), -1}, {S("P02/B"), 5}},
         {{S("V01/P01/A"), 1.5}, {S("V02/P01/B"), 1}},
         {}},
        {"the return deleted",
         [&] { remove(S("R1"), lentBack); },
         nullptr,
         {{S("P01/A"), 6}, {S("P01/B"), -1}, {S("P02/B"), 5}},
         {{S("V01/P01/A"), 4}, {S("V02/P01/B"), 1}},
         {}},
        {"a borrowing, numbered like the lending",
         [&] { save(S("B1"), borrow, {{"P01", "A", "V02", 6, 0}, {"P03", "B", "V02", 0, 100}}); },
         nullptr,
         {{S("P01/A"), 12}, {S("P01/B"), -1}, {S("P02/B"), 5}, {S("P03/B"), 0.2}},
         {{S("V01/P01/A"), 4}, {S("V02/P01/B"), 1}},
         {{S("V02/P01/A"), 6}, {S("V02/P03/B"), 0.2}}},
        {"borrowed paper given back, more than was borrowed of one",
         [&] { save(S("BR1"), borrowedBack, {{"P01", "A", "V02", 2, 0}, {"P03", "B", "V02", 1, 0}}); },
         nullptr,
         {{S("P01/A"), 10}, {S("P01/B"), -1}, {S("P02/B"), 5}, {S("P03/B"), -0.8}},
         {{S("V01/P01/A"), 4}, {S("V02/P01/B"), 1}},
         {{S("V02/P01/A"), 4}}},
        {"the lending deleted; the borrowing of the same number stays",
         [&] { remove(S("L1"), lend); },
         nullptr,
         {{S("P01/A"), 14}, {S("P02/B"), 7}, {S("P03/B"), -0.8}},
         {},
         {{S("V02/P01/A"), 4}}},
        {"the return of the same number as the deleted lending",
         [&] { save(S("R3"), lentBack, {{"P01", "A", "V01", 0, 1}}); },
         "序「1」不可大於借出數量「0」令!",
         {{S("P01/A"), 14}, {S("P02/B"), 7}, {S("P03/B"), -0.8}},
         {},
         {{S("V02/P01/A"), 4}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Taken before each step so that a refusal can be shown to leave the database contents as
        // they were.
        const QString before = test::DumpDatabase(c());
        try {
            s.act();
            EXPECT_EQ(s.refusal, nullptr) << "not refused";
        } catch (const RuleViolation& e) {
            // An unexpected refusal ends the test here, because the later steps build on the
            // documents this one should have stored.
            ASSERT_NE(s.refusal, nullptr) << e.what();
            EXPECT_EQ(e.text(), S(s.refusal));
            EXPECT_EQ(e.title(), S("錯誤"));
            EXPECT_EQ(test::DumpDatabase(c()), before);
        }
        // Checked after saved and refused steps alike: a transaction left open would carry over
        // into the next step.
        EXPECT_FALSE(c().inTransaction());
        // Lent and borrowed paper are read separately, so a document booked in the wrong direction
        // shows up even where the stock comes out right.
        const lf::Amounts stock = lf::stockOf(c()), lent = lf::outstandingOf(c(), S("借出")),
                          borrowed = lf::outstandingOf(c(), S("借入"));
        EXPECT_TRUE(lf::sameAmounts(stock, s.stock)) << lf::describe(stock) << " / expected " << lf::describe(s.stock);
        EXPECT_TRUE(lf::sameAmounts(lent, s.lent)) << lf::describe(lent) << " / expected " << lf::describe(s.lent);
        EXPECT_TRUE(lf::sameAmounts(borrowed, s.borrowed)) << lf::describe(borrowed) << " / expected " << lf::describe(s.borrowed);
        for (const char* p : {"P01", "P02", "P03"}) {
            double sum = 0;
            for (const auto& [k, v] : stock)
                if (k.startsWith(S(p) + S("/"))) sum += v;
            // The tolerance is needed because amounts such as 0.2 and -0.8 reams have no exact
            // binary form.
            EXPECT_NEAR(st::total(c(), S(p)), sum, 1e-9) << p;
        }
    }
    // Confirms that the borrowing and the lending really shared a number; otherwise the step that
    // deletes the lending would not show that the borrowing of that number survives.
    EXPECT_EQ(numbers[S("B1")], numbers[S("L1")]);
    // The number is the ROC year 113, the month 12 and a running number of four digits.
    EXPECT_EQ(numbers[S("L1")], S("113120001"));
}

// Ten workstations at once each bring back one ream of five that are out: what is out is read
// under the save's write lock, so exactly five returns get through and nothing comes back twice.
TEST_F(PeerLendingTest, WorkstationsReturningAtOnceNeverBringBackMoreThanIsOut)
{
    SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 5, 0}}));
    // Each workstation works on its own connection and reports 0 for saved, 1 for refused because
    // too little is out, and 3 for another rule. Only the start of the message is compared, so the
    // amount it quotes does not matter.
    const std::vector<int> statuses = test::RunWorkstations(10, [](db::Connection& own, int) {
        try {
            SaveDocument(own, PeerType(PeerLendingReturn()), lf::document(PeerLendingReturn(), {{"P01", "A", "V01", 1, 0}}));
            return 0;
        } catch (const RuleViolation& e) {
            return e.text().startsWith(S("序「1」不可大於借出數量「")) ? 1 : 3;
        }
    });
    int saved = 0, refused = 0;
    for (int status : statuses) {
        // A negative status ends the test. Status 3 falls into neither counter, so it makes the
        // two sums below come out wrong instead of passing as an expected refusal.
        ASSERT_GE(status, 0);
        if (status == 0) ++saved;
        else if (status == 1) ++refused;
    }
    EXPECT_EQ(saved, 5);
    EXPECT_EQ(refused, 5);
    EXPECT_TRUE(lf::outstandingOf(c(), S("借出")).empty());
    // Five reams out and five back bring the balance to 0. A return that was stored without its
    // stock movement, or moved stock twice, would show here or in the comparison with the
    // movements.
    EXPECT_EQ(st::balance(c(), S("P01"), S("A")), S("0"));
    EXPECT_EQ(test::StockMatchesMovements(c(), lf::movementsSql()), S(""));
}

TEST_F(PeerLendingTest, EachKindNumbersItsOwnSeriesByTodaysMonth)
{
    // A document dated in another month still takes today's month.
    DocumentModel lending = lf::document(PeerLending(), {{"P01", "A", "V01", 1, 0}});
    // ROC date for 15 October 2024. Were the number taken from the document's date, it would begin
    // with 11310.
    lending.header[S("日期")] = S("1131015");
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerLending()), lending), S("113120001"));
    // Documents without lines are accepted, which keeps the numbering checks free of stock and of
    // the limit on returns.
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {})), S("113120002"));
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerBorrowing()), lf::document(PeerBorrowing(), {})), S("113120001"));
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerBorrowingReturn()), lf::document(PeerBorrowingReturn(), {})), S("113120001"));

    // After 0999 comes 1000; a typed number of the kind in use is refused as a duplicate.
    DocumentModel typed = lf::document(PeerLending(), {});
    typed.header[S("單號")] = S("113120999");
    SaveDocument(c(), PeerType(PeerLending()), typed);
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {})), S("113121000"));
    try {
        // The model still carries the typed number 113120999. The refusal arrives as a database
        // error for a unique key, not as a RuleViolation, so callers have to handle both kinds of
        // exception.
        SaveDocument(c(), PeerType(PeerLending()), typed);
        ADD_FAILURE() << "a number in use was saved twice";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }

    // The series is full at 9999: refused, not repeated.
    typed.header[S("單號")] = S("113129999");
    SaveDocument(c(), PeerType(PeerLending()), typed);
    try {
        SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {}));
        ADD_FAILURE() << "a number after 9999";
    } catch (const RuleViolation&) {
    }
    // The full lending series does not hold up the other kinds; the first lending return still
    // starts at 0001.
    EXPECT_EQ(SaveDocument(c(), PeerType(PeerLendingReturn()), lf::document(PeerLendingReturn(), {})), S("113120001"));
}

TEST_F(PeerLendingTest, LineChecksNameTheFirstFailingLineInTheWordsOfTheKind)
{
    // Fills just the count, the peer's name and the warehouse. The name is what the cases leave
    // blank to provoke the message about the peer; no peer code is given at all, and lines without
    // one still pass.
    auto line = [](double reams, const char* peerName, const char* warehouse) {
        DocumentLine l;
        l.values = {{S("令數"), reams}, {S("同業名稱"), S(peerName)}, {S("倉別"), S(warehouse)}};
        return l;
    };
    // The first failing line wins, and within a line the zero count comes before a blank peer or
    // warehouse: a line with all three wrong reports the count. A warehouse of one space counts as
    // blank. Negative counts pass, as do 0.002 reams and an empty list. Line numbers start at 1,
    // and the borrowing return has its own wording and title.
    const struct {
        const PeerKind* kind;
        std::vector<DocumentLine> lines;
        const char* text;   // nullptr: passes
        const char* title;
        int line;
    } cases[] = {
        {&PeerBorrowing(), {line(1, "甲", "A"), line(0, "甲", "")}, "第 [ 2 ] 行明細的數量不能為零!", "揭示", 2},
        {&PeerBorrowing(), {line(1, "甲", ""), line(0, "甲", "A")}, "第 [ 1 ] 行明細的同業或借入倉別不能為空!", "揭示", 1},
        {&PeerLending(), {line(2, "", "A")}, "第 [ 1 ] 行明細的同業或借出倉別不能為空!", "揭示", 1},
        {&PeerLendingReturn(), {line(1, "甲", "A"), line(1, "甲", " ")}, "第 [ 2 ] 行明細的同業或歸還倉別不能為空!", "揭示", 2},
        {&PeerBorrowingReturn(), {line(0, "", "")}, "第 1 筆明細的數量不能為零!", "警告", 1},
        {&PeerBorrowingReturn(), {line(-1, "甲", "A"), line(3, "甲", "")}, "第 2 筆明細的同業或歸還倉別不能為空!", "警告", 2},
        {&PeerLending(), {line(0.002, "甲", "A"), line(-2, "乙", "B")}, nullptr, nullptr, 0},
        {&PeerLending(), {}, nullptr, nullptr, 0},
    };
    for (const auto& k : cases) {
        const std::optional<PeerLineProblem> p = CheckPeerLines(*k.kind, k.lines);
        if (!k.text) {
            EXPECT_FALSE(p) << p->text.toStdString();
            continue;
        }
        ASSERT_TRUE(p) << k.text;
        EXPECT_EQ(p->text, S(k.text));
        EXPECT_EQ(p->title, S(k.title));
        EXPECT_EQ(p->line, k.line);
    }
    // The save refuses them too, whatever the window checked.
    const QString before = test::DumpDatabase(c());
    try {
        SaveDocument(c(), PeerType(PeerLending()), lf::document(PeerLending(), {{"P01", "A", "V01", 0, 0}}));
        ADD_FAILURE() << "a line of 0 reams saved";
    } catch (const RuleViolation& e) {
        EXPECT_EQ(e.text(), S("第 [ 1 ] 行明細的數量不能為零!"));
        EXPECT_EQ(e.title(), S("揭示"));
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST(PeerReams, CountAndSplit)
{
    // A ream is 500 sheets: 3 reams 250 sheets make 3.5 and one sheet makes 0.002. Sheets may
    // exceed a ream, so 600 make 1.2, and reams may be negative.
    const struct {
        double reams, sheets, count;
    } counts[] = {{3, 250, 3.5}, {0, 1, 0.002}, {2, 100, 2.2}, {0, 600, 1.2}, {-2, 0, -2}, {0, 3, 0.006}};
    for (const auto& k : counts) EXPECT_DOUBLE_EQ(ReamCount(k.reams, k.sheets), k.count) << k.reams << " " << k.sheets;
    // Sheets are rounded to whole ones: 1.2345 leaves 117.25 sheets, giving 117, and 2.001 leaves
    // half a sheet, giving 1. The same is expected of 12.001, where the subtraction in binary need
    // not give exactly a half. Rounding does not carry into the reams: 9999.999 gives 9999 reams
    // and 500 sheets, not 10000 reams.
    const struct {
        double count, reams, sheets;
    } splits[] = {{2.25, 2, 125}, {2.5, 2, 250}, {0.006, 0, 3}, {1.2345, 1, 117}, {5, 5, 0}, {2.001, 2, 1}, {12.001, 12, 1}, {9999.999, 9999, 500}};
    for (const auto& k : splits) {
        // Starting at -1, which no case expects, shows up an output that was not written.
        double reams = -1, sheets = -1;
        SplitPeerReams(k.count, reams, sheets);
        EXPECT_DOUBLE_EQ(reams, k.reams) << k.count;
        EXPECT_DOUBLE_EQ(sheets, k.sheets) << k.count;
    }
}

TEST_F(PeerLendingTest, APeerIsFoundByCodeShortNameOrIndexCodeWhenOnlyOneMatches)
{
    lf::addVendor(c(), S("V03"), S("丙紙"), S("JA"));   // shares V01's index code
    lf::addVendor(c(), S("V04"), S("丁紙"), S(""));     // the only one without one
    // JA finds nothing because two vendors share it, and V0 because a part of a code is no match.
    // The empty key must find nothing although V04 has an empty index code that would equal it.
    const struct {
        const char* key;
        const char* code;   // nullptr: no single vendor
    } cases[] = {{"V01", "V01"}, {"乙紙業", "V02"}, {"YI", "V02"}, {"JA", nullptr}, {"V0", nullptr}, {"", nullptr}};
    for (const auto& k : cases) {
        const std::optional<db::Row> r = FindPeerVendor(c(), S(k.key));
        if (!k.code) {
            EXPECT_FALSE(r) << k.key;
            continue;
        }
        ASSERT_TRUE(r) << k.key;
        EXPECT_EQ(r->text(0), S(k.code));
        EXPECT_EQ(r->text(S("聯絡電話")), S("02-1234"));
    }
    ASSERT_TRUE(FindPeerProduct(c(), S("銅版紙")));
    EXPECT_EQ(FindPeerProduct(c(), S("銅版紙"))->text(S("紙品代號")), S("P02"));
    EXPECT_EQ(FindPeerProduct(c(), S("P03"))->text(S("紙品名稱")), S("模造紙"));
    EXPECT_FALSE(FindPeerProduct(c(), S("P0")));
    // Gives one product an empty name, so that a plain comparison with the empty key would find
    // exactly one row; the look-up still has to return nothing.
    c().exec(S("UPDATE 紙品資料 SET 紙品名稱 = '' WHERE 紙品代號 = 'P03'"));
    EXPECT_FALSE(FindPeerProduct(c(), S("")));
}

// A lending or borrowing that paper came back against: not deleted, not renumbered, and an edit
// keeps at least what came back of each position, so the returns never point at nothing; what
// was returned still shows in the open-line lookup after an allowed edit.
TEST_F(PeerLendingTest, ALendingWithReturnsKeyedAgainstItKeepsWhatCameBack)
{
    const struct {
        const PeerKind& out;
        const PeerKind& back;
    } kinds[] = {{PeerLending(), PeerLendingReturn()}, {PeerBorrowing(), PeerBorrowingReturn()}};
    // Both rounds use the same database, so the first has to delete its documents at the end for
    // the count of 0 in the second to hold.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.out.direction.toStdString());
        const PeerDocumentType& type = PeerType(k.out);
        const QString lent = SaveDocument(c(), type, lf::document(k.out, {{"P01", "A", "V01", 3, 0}, {"P02", "B", "V01", 2, 0}}));
        DocumentModel back = lf::document(k.back, {{"P01", "A", "V01", 1, 0}});
        // This ties the return to its document. The refusals below depend on it; returns without
        // it do not hold a lending back from being deleted.
        back.header[S("原單號")] = lent;
        const QString returned = SaveDocument(c(), PeerType(k.back), back);
        const QString before = test::DumpDatabase(c());

        EXPECT_EQ(test::RefusalOf([&] { RemoveDocument(c(), type, lent); }),
                  S("此單已有歸還資料 (歸還單號 %1), 不可刪除!").arg(returned));
        // One text serves all four edits, because what counts is the position of peer, product and
        // warehouse. Lowering the count leaves 0.5 of V01/P01/A, and removing or moving the line
        // leaves 0, both below the 1 ream that came back.
        const QString tooLittle = S("紙品「P01」(倉別「A」) 已歸還 1 令, 明細不可少於已歸還的數量!");
        const struct {
            const char* what;
            std::function<void(DocumentModel&)> edit;
        } refused[] = {
            {"less than came back", [](DocumentModel& d) { d.line(d.lines()[0].number)->values[S("令數")] = 0.5; }},
            {"the line removed", [](DocumentModel& d) { d.removeLine(d.lines()[0].number); }},
            {"into another warehouse", [](DocumentModel& d) { d.line(d.lines()[0].number)->values[S("倉別")] = S("B"); }},
            {"to another peer", [](DocumentModel& d) { d.line(d.lines()[0].number)->values[S("同業代號")] = S("V02"); }},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.what);
            // Loaded afresh for each case, so that an earlier refused edit does not add to the
            // next one.
            DocumentModel d = *LoadDocument(c(), type, lent);
            r.edit(d);
            EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), type, d); }), tooLittle);
        }
        DocumentModel renumbered = *LoadDocument(c(), type, lent);
        renumbered.header[S("單號")] = S("999999999");
        EXPECT_EQ(test::RefusalOf([&] { SaveDocument(c(), type, renumbered); }), S("此單已有歸還資料, 不可更改單號!"));
        // One comparison covers the refused deletion, the four refused edits and the refused
        // renumbering.
        EXPECT_EQ(test::DumpDatabase(c()), before);

        // An edit that keeps what came back goes through; the lookup still shows it returned.
        DocumentModel kept = *LoadDocument(c(), type, lent);
        // P01 goes from 3 to 2 with 1 returned, which leaves 1 open. P02 had nothing returned and
        // may be lowered freely.
        kept.line(kept.lines()[0].number)->values[S("令數")] = 2;
        kept.line(kept.lines()[1].number)->values[S("令數")] = 1;
        EXPECT_EQ(SaveDocument(c(), type, kept), lent);
        // Without this flag the test would pass if the look-up gave no row for warehouse A, since
        // the checks inside the loop would not run.
        bool shown = false;
        for (const db::Row& r : ReadOpenPeerLines(c(), k.out.direction, lent))
            if (r.text(S("倉別")) == S("A")) {
                shown = true;
                EXPECT_DOUBLE_EQ(r.number(S("應入令數")), 2);
                EXPECT_DOUBLE_EQ(r.number(S("已入令數")), 1);
                EXPECT_DOUBLE_EQ(r.number(S("未入令數")), 1);
            }
        EXPECT_TRUE(shown);
        // Without its return, the document may go.
        RemoveDocument(c(), PeerType(k.back), returned);
        RemoveDocument(c(), type, lent);
        EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 紙品借入借出資料")).toInt(), 0);
    }
}

// Typed search texts are taken literally: "%" and "_" match themselves only.
TEST_F(PeerLendingTest, SearchTextsMatchPercentAndUnderscoreAsThemselves)
{
    const QString lent = SaveDocument(c(), PeerType(PeerLending()),
                                      lf::document(PeerLending(), {{"P01", "A", "V01", 2, 0}, {"P02", "B", "V01", 1, 0}}));
    // Counts the rows the windows' query gives for one search option. The date range from 0000000
    // to 9999999 shuts out no document, so the count depends on the text alone.
    auto found = [&](int option, const QString& text) {
        const PeerStatement st = PeerQueryStatement(PeerLending(), option, text, S("0000000"), S("9999999"), S("倉別"));
        return int(c().query(st.sql, st.params).size());
    };
    EXPECT_EQ(found(4, S("A")), 1);
    // Taken as wildcards, these two would match both warehouses and give 2.
    EXPECT_EQ(found(4, S("%")), 0);
    EXPECT_EQ(found(4, S("_")), 0);
    EXPECT_EQ(found(3, S("紙")), 2);
    EXPECT_EQ(found(3, S("%紙")), 0);
    EXPECT_EQ(found(0, lent.left(5)), 2);
    // The number begins with 113, so an underscore standing for any character would find both
    // lines.
    EXPECT_EQ(found(0, S("1_3")), 0);
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借出"), S("_")).size(), 0u);
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借出"), lent.right(3)).size(), 2u);
}

// The open lines of lendings and borrowings a return can be keyed against: a line returned in full
// against its document is gone, one returned in part shows what is left.
TEST_F(PeerLendingTest, OpenLinesShowWhatReturnsKeyedAgainstTheirDocumentLeft)
{
    const QString lent = SaveDocument(c(), PeerType(PeerLending()),
                                      lf::document(PeerLending(), {{"P01", "A", "V01", 2, 0}, {"P02", "B", "V01", 1, 0}}));
    const QString borrowed = SaveDocument(c(), PeerType(PeerBorrowing()),
                                          lf::document(PeerBorrowing(), {{"P01", "A", "V02", 3, 0}, {"P02", "A", "V02", 1, 0}}));
    // Gives back 1.5 of the 3 reams of P01 and all of P02, so one borrowed line should stay open.
    DocumentModel back = lf::document(PeerBorrowingReturn(), {{"P01", "A", "V02", 1, 250}, {"P02", "A", "V02", 1, 0}});
    back.header[S("原單號")] = borrowed;
    SaveDocument(c(), PeerType(PeerBorrowingReturn()), back);

    const db::Rows open = ReadOpenPeerLines(c(), S("借入"), {});
    // Ends the test on a wrong count, because open[0] is read next.
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].text(S("原借入單號")), borrowed);
    EXPECT_EQ(open[0].text(S("借入日期")), S("1131201"));
    EXPECT_DOUBLE_EQ(open[0].number(S("應入令數")), 3);
    EXPECT_DOUBLE_EQ(open[0].number(S("已入令數")), 1.5);
    EXPECT_DOUBLE_EQ(open[0].number(S("未入令數")), 1.5);
    // The lending has the same number as the borrowing, as both are the first of their series. Its
    // two lines stay open, so a return counts against its own direction and not against the number
    // alone.
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借出"), {}).size(), 2);
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借出"), S("0002")).size(), 0);
    // Characters from the middle of the number, 1200 out of 113120001, are enough to find it.
    EXPECT_EQ(ReadOpenPeerLines(c(), S("借出"), lent.mid(3, 4)).size(), 2);
}

} // namespace

// Stock adjustments and warehouse transfers as documents: the three templates every document gets,
// sequences of saves, edits and deletes, refusals that leave nothing behind, numbering.
#include "StockTestSupport.h"
#include "master/PaperUnits.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"

namespace {

// Builds the case that the shared document templates run for one adjustment kind. In and out
// differ only in the document type and in the kind given to sk::adjustment, so both go through the
// same edit, balances and invariants.
test::DocumentCase adjustmentCase(AdjustmentKind kind)
{
    test::DocumentCase k;
    // The case keeps only the address, so AdjustmentDocument has to return a reference to an
    // object that outlives the case.
    k.type = &AdjustmentDocument(kind);
    k.prepare = sk::prepare;
    // The index varies quantity and warehouse: document 0 puts 1.25 of P01 into B, document 1 puts
    // 2.5 into A. A mix-up between two documents therefore shows in the balances instead of
    // cancelling out.
    k.newDocument = [kind](int i) {
        return sk::adjustment(kind, {{S("P01"), 1.25 * (i + 1)}, {S("P02"), 3}}, i % 2 ? S("A") : S("B"));
    };
    k.edit = [](DocumentModel& d) {
        // Into another warehouse: the reversal must take the stored one.
        d.header[S("倉別")] = S("C");
        d.header[S("備註")] = S("改過");
        // The line is fetched again by its number because line() gives the pointer that can be
        // written through. For document 0 the quantity goes from 1.25 to 3.75.
        DocumentLine* first = d.line(d.lines().front().number);
        first->values[S("數量")] = first->amount(S("數量")) + 2.5;
        // The last line goes before the new one is added; the other way round, back() would be the
        // new P03 line. One edit thus covers a changed line (P01), a removed one (P02) and an
        // added one (P03).
        d.removeLine(d.lines().back().number);
        d.addLine({{S("紙品代號"), S("P03")}, {S("數量"), 4}});
    };
    k.balances = test::StockBalances;
    k.invariants = sk::stockInvariants();
    return k;
}

// The transfer counterpart. Each line names its own source and target warehouse, so the edit
// changes warehouses on the lines and not in the header.
test::DocumentCase transferCase()
{
    test::DocumentCase k;
    k.type = &TransferDocument();
    k.prepare = sk::prepare;
    // Warehouse B receives P01 on the first line and gives P02 on the second, so within one
    // document the same warehouse is both a target and a source.
    k.newDocument = [](int i) {
        return sk::transfer({{S("P01"), S("A"), S("B"), 1.5 * (i + 1)}, {S("P02"), S("B"), S("C"), 2}});
    };
    k.edit = [](DocumentModel& d) {
        DocumentLine* first = d.line(d.lines().front().number);
        // Only the target changes, from B to C. Undoing the stored line must take the stock back
        // out of B, although the edited document no longer mentions B on that line.
        first->values[S("撥入倉別")] = S("C");
        first->values[S("令數")] = first->amount(S("令數")) + 1;
        d.removeLine(d.lines().back().number);
        d.addLine({{S("紙品代號"), S("P03")}, {S("撥出倉別"), S("C")}, {S("撥入倉別"), S("A")}, {S("令數"), 500}});
    };
    k.balances = test::StockBalances;
    k.invariants = sk::stockInvariants();
    return k;
}

class StockDocumentTest : public test::DbTest {};

// Four templates run on three cases: stock-in, stock-out and transfer. Each pair is a test of its
// own, so a failure names both the document type and the behaviour, and each test builds its case
// anew.
TEST_F(StockDocumentTest, StockInEveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(adjustmentCase(AdjustmentKind::In)); }
TEST_F(StockDocumentTest, StockInTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(adjustmentCase(AdjustmentKind::In)); }
TEST_F(StockDocumentTest, StockInEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(adjustmentCase(AdjustmentKind::In)); }
TEST_F(StockDocumentTest, StockInSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(adjustmentCase(AdjustmentKind::In)); }
TEST_F(StockDocumentTest, StockOutEveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(adjustmentCase(AdjustmentKind::Out)); }
TEST_F(StockDocumentTest, StockOutTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(adjustmentCase(AdjustmentKind::Out)); }
TEST_F(StockDocumentTest, StockOutEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(adjustmentCase(AdjustmentKind::Out)); }
TEST_F(StockDocumentTest, StockOutSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(adjustmentCase(AdjustmentKind::Out)); }
TEST_F(StockDocumentTest, TransferEveryFailedStatementLeavesNothing) { test::ExpectEveryFailedStatementLeavesNothing(transferCase()); }
TEST_F(StockDocumentTest, TransferTenWorkstationsSaveAtOnce) { test::ExpectConcurrentSavesKeepInvariants(transferCase()); }
TEST_F(StockDocumentTest, TransferEditAndDeleteRestoreBalances) { test::ExpectEditAndDeleteRestoreBalances(transferCase()); }
TEST_F(StockDocumentTest, TransferSavesAroundALostSession) { test::ExpectSavesAroundALostSessionStoreWhatTheyReport(transferCase()); }

// ---- sequences ----------------------------------------------------------------------------------------

// Saves, edits and deletes documents under labels of the test's own.
class Runner {
public:
    explicit Runner(db::Connection& c) : m_c(c) {}
    void in(const char* label, const std::vector<std::pair<QString, QVariant>>& lines, const char* warehouse)
    {
        save(label, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, lines, S(warehouse)));
    }
    void out(const char* label, const std::vector<std::pair<QString, QVariant>>& lines, const char* warehouse)
    {
        save(label, AdjustmentDocument(AdjustmentKind::Out), sk::adjustment(AdjustmentKind::Out, lines, S(warehouse)));
    }
    void move(const char* label, const std::vector<sk::TransferLine>& lines) { save(label, TransferDocument(), sk::transfer(lines)); }
    // Works on a copy loaded from the database, as a user's edit would, and not on the model that
    // was first saved. The label must belong to a document still stored: at() throws for an
    // unknown label, and the loaded document is used without a check.
    void edit(const char* label, const std::function<void(DocumentModel&)>& change)
    {
        const auto& [type, number] = m_docs.at(label);
        DocumentModel d = *LoadDocument(m_c, *type, number);
        change(d);
        // The number returned by the save replaces the one held, so later steps follow the
        // document even if saving gave it another number.
        m_docs[label].second = SaveDocument(m_c, *type, d);
    }
    void remove(const char* label)
    {
        // These names are references into the map entry, so the entry may be erased only after
        // RemoveDocument has used them.
        const auto& [type, number] = m_docs.at(label);
        RemoveDocument(m_c, *type, number);
        m_docs.erase(label);
    }

private:
    void save(const char* label, const DocumentType& type, const DocumentModel& d)
    {
        // Saving under a label already in use makes the label point to the new document; the
        // earlier one stays stored but can no longer be reached through the Runner.
        m_docs[label] = {&type, SaveDocument(m_c, type, d)};
    }
    db::Connection& m_c;
    // Keyed by std::string so that labels compare by their characters; const char* keys would
    // compare addresses, and two equal literals need not share one.
    std::map<std::string, std::pair<const DocumentType*, QString>> m_docs;
};

// Returns the number of the first line with the product, or 0 if there is none. Line numbers, not
// positions, are what line() and removeLine() take. The edits below use the result unchecked, so
// the product must be on the document.
int lineOf(const DocumentModel& d, const QString& product)
{
    for (const DocumentLine& l : d.lines())
        if (l.text(S("紙品代號")) == product) return l.number;
    return 0;
}

TEST_F(StockDocumentTest, AnySequenceLeavesStockEqualToTheMovements)
{
    using Steps = std::vector<std::function<void(Runner&)>>;
    // The last case traces as follows: 1.5 + 2.25 puts 3.75 of P02 into B, two transfer lines of
    // 1.25 leave 1.25 each in A, B and C, and saving X again without a change must take back and
    // post the same 3.75.
    const struct Case {
        const char* name;
        Steps steps;
        test::Balances expected;   // "倉 <product> <warehouse>" and "總 <product>"; absent = 0
    } cases[] = {
        {"in, then out of the same warehouse",
         {[](Runner& r) { r.in("X", {{S("P01"), 10}}, "A"); }, [](Runner& r) { r.out("Y", {{S("P01"), 4}}, "A"); }},
         {{S("倉 P01 A"), 6}, {S("總 P01"), 6}}},
        {"transfers between warehouses",
         {[](Runner& r) { r.in("X", {{S("P01"), 10}, {S("P02"), 5}}, "A"); },
          [](Runner& r) { r.move("T", {{S("P01"), S("A"), S("B"), 3}, {S("P02"), S("A"), S("C"), 2.5}}); }},
         {{S("倉 P01 A"), 7}, {S("倉 P01 B"), 3}, {S("倉 P02 A"), 2.5}, {S("倉 P02 C"), 2.5}, {S("總 P01"), 10}, {S("總 P02"), 5}}},
        {"an edit moves a document to another warehouse",
         {[](Runner& r) { r.in("X", {{S("P01"), 10}}, "A"); },
          [](Runner& r) {
              // Stock-in of 10 into A becomes 6 into B. The reversal has to empty A; taken from
              // the new warehouse instead, it would leave A at 10 and B at 6 - 10 = -4.
              r.edit("X", [](DocumentModel& d) {
                  d.header[S("倉別")] = S("B");
                  d.line(lineOf(d, S("P01")))->values[S("數量")] = 6;
              });
          }},
         {{S("倉 P01 B"), 6}, {S("總 P01"), 6}}},
        {"deletes take stock back",
         {[](Runner& r) { r.in("X", {{S("P01"), 10}}, "A"); }, [](Runner& r) { r.out("Y", {{S("P01"), 3}}, "A"); },
          [](Runner& r) { r.move("T", {{S("P01"), S("A"), S("B"), 2}}); }, [](Runner& r) { r.remove("Y"); },
          [](Runner& r) { r.remove("T"); }},
         {{S("倉 P01 A"), 10}, {S("總 P01"), 10}}},
        {"an edit swaps a transfer's warehouses",
         {[](Runner& r) { r.in("X", {{S("P01"), 10}}, "A"); }, [](Runner& r) { r.move("T", {{S("P01"), S("A"), S("B"), 4}}); },
          [](Runner& r) {
              // After the transfer A holds 6 and B holds 4. The edit first undoes that (10 and 0),
              // then moves 4 from B to A, which gives 14 and -4 while the total stays 10.
              r.edit("T", [](DocumentModel& d) {
                  DocumentLine* l = d.line(lineOf(d, S("P01")));
                  l->values[S("撥出倉別")] = S("B");
                  l->values[S("撥入倉別")] = S("A");
              });
          }},
         {{S("倉 P01 A"), 14}, {S("倉 P01 B"), -4}, {S("總 P01"), 10}}},
        {"out below zero, a line removed and one added in an edit",
         {[](Runner& r) { r.out("Z", {{S("P03"), 5}, {S("P04"), 2}}, "C"); },
          [](Runner& r) {
              // Nothing was in stock, so the balances go straight below zero, which a save
              // accepts. Removing the P04 line brings its -2 back to 0, and a zero balance is not
              // among the expected entries; the added P01 line takes 1 out of C.
              r.edit("Z", [](DocumentModel& d) {
                  d.removeLine(lineOf(d, S("P04")));
                  d.addLine({{S("紙品代號"), S("P01")}, {S("數量"), 1}});
              });
          }},
         {{S("倉 P03 C"), -5}, {S("倉 P01 C"), -1}, {S("總 P03"), -5}, {S("總 P01"), -1}}},
        {"one product on several lines",
         {[](Runner& r) { r.in("X", {{S("P02"), 1.5}, {S("P02"), 2.25}}, "B"); },
          [](Runner& r) { r.move("T", {{S("P02"), S("B"), S("A"), 1.25}, {S("P02"), S("B"), S("C"), 1.25}}); },
          [](Runner& r) { r.edit("X", [](DocumentModel&) {}); }},
         {{S("倉 P02 A"), 1.25}, {S("倉 P02 B"), 1.25}, {S("倉 P02 C"), 1.25}, {S("總 P02"), 3.75}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case has a database of its own, so the expected balances can be written as absolute
        // figures.
        const db::ConnectionInfo fresh = test::freshDatabase();
        {
            // The connection and the Runner that refers to it live in this inner block, so both
            // are gone before the database is dropped.
            auto c = db::open(fresh);
            sk::prepare(*c);
            Runner r(*c);
            int step = 0;
            for (const auto& s : k.steps) {
                ++step;
                s(r);
                // Checked after each step and not only at the end, because a later step, such as a
                // delete, could cancel an earlier error. An invariant returns an empty text when
                // it holds and otherwise says what is broken.
                for (const auto& invariant : sk::stockInvariants()) {
                    const QString broken = invariant(*c);
                    EXPECT_TRUE(broken.isEmpty()) << "after step " << step << ": " << broken.toStdString();
                }
            }
            // The whole map is compared, so a balance left in a warehouse that the case doesn't
            // mention fails as well.
            EXPECT_EQ(test::StockBalances(*c), k.expected);
        }
        test::dropDatabase(fresh);
    }
}

// ---- refusals -----------------------------------------------------------------------------------------

TEST_F(StockDocumentTest, ARefusedSaveLeavesStockAndDocumentsAsTheyWere)
{
    // Filled in by the loop before each case's save. The lambda that edits this document captures
    // it by reference, because the table is built before the number exists.
    QString stored;
    const struct Case {
        const char* name;
        // Changes the data behind the document's back, as another workstation might, between the
        // stored documents and the refused save. Null when the case needs no such change.
        std::function<void(db::Connection&)> meanwhile;
        std::function<void(db::Connection&)> save;
        const char* text;
        const char* title;
    } cases[] = {
        {"a product deleted meanwhile, second line", [](db::Connection& c) { c.exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P02'")); },
         [](db::Connection& c) {
             // P01 stands first and is valid, so the refusal comes at the second line and whatever
             // was already written for P01 must be undone too.
             SaveDocument(c, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}, {S("P02"), 2}}));
         },
         "紙品資料中沒有紙品代號「P02」, 無法異動庫存!", ""},
        {"an edit whose product was deleted meanwhile", [](db::Connection& c) { c.exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P04'")); },
         [&](db::Connection& c) {
             // This changes the quantity of the document stored by the loop, 7 of P04, to 9. Its
             // product row is gone by then, so the edit must be refused with the old document
             // still in place.
             DocumentModel d = *LoadDocument(c, AdjustmentDocument(AdjustmentKind::In), stored);
             d.line(d.lines().front().number)->values[S("數量")] = 9;
             SaveDocument(c, AdjustmentDocument(AdjustmentKind::In), d);
         },
         "紙品資料中沒有紙品代號「P04」, 無法異動庫存!", ""},
        {"a quantity that is not a number", nullptr,
         [](db::Connection& c) {
             // The second quantity is a digit followed by the letter O. The message counts lines
             // from 1, hence [ 2 ].
             SaveDocument(c, AdjustmentDocument(AdjustmentKind::Out),
                          sk::adjustment(AdjustmentKind::Out, {{S("P01"), 1}, {S("P03"), S("1O")}}));
         },
         "第 [ 2 ] 行明細的數量輸入錯誤!", "警告"},
        {"a quantity with four decimals", nullptr,
         [](db::Connection& c) {
             SaveDocument(c, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P01"), 1.2345}}));
         },
         "第 [ 1 ] 行明細的數量輸入錯誤!", "警告"},
        {"a warehouse that is no warehouse", nullptr,
         [](db::Connection& c) {
             SaveDocument(c, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P01"), 1}}, S("Z")));
         },
         "「倉別」輸入錯誤!", "警告"},
        {"a transfer line of no quantity", nullptr,
         [](db::Connection& c) {
             // Zero is refused under the title 揭示, unlike an unreadable quantity, which comes
             // under 警告.
             SaveDocument(c, TransferDocument(), sk::transfer({{S("P01"), S("A"), S("B"), 1}, {S("P02"), S("A"), S("B"), 0}}));
         },
         "第 [ 2 ] 行明細的數量不能為零!", "揭示"},
        {"a transfer line without its target", nullptr,
         [](db::Connection& c) { SaveDocument(c, TransferDocument(), sk::transfer({{S("P01"), S("A"), S(""), 1}})); },
         "第 [ 1 ] 行明細的撥出倉別或撥入倉別不能為空!", "揭示"},
        {"a transfer of a product deleted meanwhile", [](db::Connection& c) { c.exec(S("DELETE FROM 紙品資料 WHERE 紙品代號 = 'P03'")); },
         [](db::Connection& c) { SaveDocument(c, TransferDocument(), sk::transfer({{S("P03"), S("A"), S("B"), 1}})); },
         "紙品資料中沒有紙品代號「P03」, 無法異動庫存!", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const db::ConnectionInfo fresh = test::freshDatabase();
        {
            auto c = db::open(fresh);
            sk::prepare(*c);
            // An adjustment and a transfer are stored first so that the comparison below has
            // documents, lines and balances that a faulty refusal could disturb. They must precede
            // the deletion, which removes their product in one of the cases.
            stored = SaveDocument(*c, AdjustmentDocument(AdjustmentKind::In), sk::adjustment(AdjustmentKind::In, {{S("P04"), 7}}));
            SaveDocument(*c, TransferDocument(), sk::transfer({{S("P04"), S("A"), S("B"), 2}}));
            if (k.meanwhile) k.meanwhile(*c);
            // Taken after the deletion, so that the dump differs only by what the refused save
            // itself does.
            const QString before = test::DumpDatabase(*c);
            // Only a RuleViolation counts as a refusal. Another exception is not caught here and
            // fails the test.
            try {
                k.save(*c);
                ADD_FAILURE() << "saved";
            } catch (const RuleViolation& e) {
                EXPECT_EQ(e.text(), S(k.text));
                EXPECT_EQ(e.title(), S(k.title));
                // Input to correct (under 警告 or 揭示) shows the exclamation icon, not a failure's.
                if (S(k.title) == S("警告") || S(k.title) == S("揭示")) EXPECT_EQ(e.icon(), RuleViolation::Icon::Exclamation);
            }
            // Checked apart from the dump: a transaction left open without changes would give an
            // equal dump, yet would still hold the connection.
            EXPECT_FALSE(c->inTransaction());
            EXPECT_EQ(test::DumpDatabase(*c), before);
        }
        test::dropDatabase(fresh);
    }
}

// ---- numbers ------------------------------------------------------------------------------------------

TEST_F(StockDocumentTest, NumbersAreSerialsOfTheMonthOfSaving)
{
    // Here the cases share the fixture's database and are kept apart by a transaction each.
    sk::prepare(c());
    const struct Case {
        const char* name;
        const DocumentType* type;
        // Numbers are the year of the Republic of China calendar, the month and a four-digit
        // serial: 113 12 0001 is the first of December 2024. In the fourth case the document is
        // dated 1131130 and 113110007 is stored, but the save happens in December, so the serial
        // starts again at 0001.
        const char* storedNumber;   // a document stored before ("" none)
        const char* typed;          // typed into the number box
        const char* date;           // the document's date
        const char* expected;
    } cases[] = {
        {"the first of a month", &AdjustmentDocument(AdjustmentKind::In), "", "", "1131205", "113120001"},
        {"after 0999 comes 1000", &AdjustmentDocument(AdjustmentKind::In), "113120999", "", "1131205", "113121000"},
        {"after 1000 comes 1001", &AdjustmentDocument(AdjustmentKind::Out), "113121000", "", "1131205", "113121001"},
        {"an earlier month's date takes today's month", &AdjustmentDocument(AdjustmentKind::Out), "113110007", "", "1131130", "113120001"},
        {"a typed number is kept", &AdjustmentDocument(AdjustmentKind::In), "", "ABC", "1131205", "ABC"},
        {"transfers count on their own", &TransferDocument(), "113120041", "", "1131205", "113120042"},
    };
    // Fixes today at 5 December 2024 while the loop runs; without it the expected month would hold
    // only in that month.
    ScopedToday today(QDate(2024, 12, 5));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Rolled back at the end of the case, so its numbers don't count towards the next one's
        // serial. The saves therefore run inside a transaction that is already open.
        db::Transaction scenario(c());
        const DocumentType& type = *k.type;
        // Types are compared by address, which works because TransferDocument() refers to the same
        // object each time. For adjustments, the kind is read from the number column, whose name
        // begins with 入 for stock-in.
        DocumentModel d = &type == &TransferDocument() ? sk::transfer({{S("P01"), S("A"), S("B"), 1}})
                                                       : sk::adjustment(type.numberColumn.startsWith(S("入")) ? AdjustmentKind::In
                                                                                                               : AdjustmentKind::Out,
                                                                        {{S("P01"), 1}});
        if (*k.storedNumber) {
            // The earlier document is a copy made before the typed number is set, and it goes
            // through SaveDocument too, so its own typed number is kept just as in the "ABC" case.
            DocumentModel earlier = d;
            earlier.header[type.numberColumn] = S(k.storedNumber);
            SaveDocument(c(), type, earlier);
        }
        d.header[type.numberColumn] = S(k.typed);
        // The date column has a different name from type to type; the date goes into whichever of
        // these the header table has.
        for (const char* dateColumn : {"入庫日期", "出庫日期", "日期"})
            if (type.headerTable.column(S(dateColumn))) d.header[S(dateColumn)] = S(k.date);
        EXPECT_EQ(SaveDocument(c(), type, d), S(k.expected));
        scenario.rollback();
    }
}

// For 令 and 磅 the quantity is reams plus sheets / 500: 2 and 250 give 2.5, 1 and 333 give 1.666.
// For 張 and for an empty unit only the sheets count, so 5 reams and 1000 sheets give 1000, and 3
// reams without sheets give 0.
TEST(StockQuantities, ReamCountOfATransferLine)
{
    const struct {
        double reams, sheets;
        const char* unit;
        double expected;
    } cases[] = {
        {2, 250, "令", 2.5}, {2, 250, "磅", 2.5}, {0, 1, "令", 0.002}, {5, 1000, "張", 1000}, {3, 0, "", 0}, {1, 333, "令", 1.666},
    };
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(ReamCount(k.reams, k.sheets, S(k.unit)), k.expected) << k.unit << k.sheets;
}

// Empty input is a valid 0, surrounding blanks are ignored, and a minus sign is accepted. At most
// three decimals are allowed, for numbers as well as for text, and "12abc" is refused as a whole
// instead of being read as 12.
TEST(StockQuantities, WhatALineQuantityMayBe)
{
    const struct {
        QVariant value;
        bool ok;
        double quantity;
    } cases[] = {
        {QVariant(), true, 0},    {S(""), true, 0},       {S(" 12.5 "), true, 12.5}, {S("-3"), true, -3},
        {S("12.345"), true, 12.345}, {S("12.3456"), false, 0}, {S("abc"), false, 0},   {S("12abc"), false, 0},
        {7.25, true, 7.25},       {0.0001, false, 0},
    };
    for (const auto& k : cases) {
        // Starts at a value that no case expects, so the test also shows that the quantity is
        // written in each case, as 0 when the input is refused.
        double q = -1;
        EXPECT_EQ(StockQuantityOf(k.value, q), k.ok) << k.value.toString().toStdString();
        EXPECT_DOUBLE_EQ(q, k.quantity) << k.value.toString().toStdString();
    }
}

} // namespace

// The customer, ship-to, line-grid customer and vendor lookups driven from a field.
#include "common/WideScreen.h"
#include "LookupFixture.h"
#include "master/Lookups.h"
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace party_lookup_test {
using namespace lk;

namespace {

// Adds nothing to LookupTest, so the tables hold no parties until a test stores its own.
// ShipToLookup and LongPartyLookup below fill theirs in SetUp instead.
class PartyLookup : public LookupTest {};

TEST_F(PartyLookup, ACustomerChoiceFillsEighteenElementsInColumnOrder)
{
    addCustomer(c(), S("C001"), S("大同紙業"), S("DT"));
    addCustomer(c(), S("C002"), S("永豐餘"));
    // DT is stored with C001 alone, so the search has one customer to lead to. The assertion stops
    // the test here on failure, because the elements checked below exist only after a choice.
    ASSERT_TRUE(choose(S("frm客戶輔助視窗"), S("DT")));
    EXPECT_EQ(field->text(), S("C001"));
    // Pairs of element number and expected text. Elements left out of the list (4, 6, 11 to 14 and
    // 16) are not checked. The window has columns 0 to 17, so 18 and 50 lie past the last one and
    // must read as empty text rather than fail.
    const std::vector<std::pair<int, const char*>> expected{
        {0, "C001"}, {1, "大同紙業"}, {2, "02-C001"}, {3, ""}, {5, "0.05"}, {7, "25"}, {8, ""}, {9, "台北市大同紙業"},
        {10, ""}, {15, "1"}, {17, "大同紙業股份有限公司"}, {18, ""}, {50, ""}};
    for (const auto& [element, text] : expected) EXPECT_EQ(got(element), S(text)) << element;
}

TEST_F(PartyLookup, AnEmptyTableShowsTheHeadingAloneAndEnterHandsBackNothing)
{
    // Starting at -1, a value no grid reports, makes the checks below fail if the callback never
    // ran.
    int rows = -1, cols = -1;
    bool closedByEnter = false;
    EXPECT_FALSE(openFrom(S("frm客戶輔助視窗"), [&](QWidget* w) {
        rows = gridOf(w)->dataRows();
        cols = gridOf(w)->cols();
        ui::key(gridOf(w), Qt::Key_Return);
        closedByEnter = !w->isVisible();
        // Sent only when Enter left the window open, so that it does not stay up. closedByEnter
        // already holds the answer by then.
        if (!closedByEnter) ui::key(gridOf(w), Qt::Key_Escape);
    }));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 18);
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(PartyLookup, TheCloseBoxHandsBackNothingAndAReturnLoadsNothing)
{
    addCustomer(c(), S("C001"), S("大同紙業"));
    addCustomer(c(), S("C002"), S("永豐餘"));
    field->setText(S("old"));
    QStringList before, after;
    int rowAfter = 0;
    const bool chosen = openFrom(S("frm客戶輔助視窗"), [&](QWidget* w) {
        // Row 2 is chosen because a reload that put the cursor back on the first row would show in
        // rowAfter.
        gridOf(w)->setRow(2);
        before = listed(w);
        // Stored behind the open window's back: if coming back to the window read the table again,
        // C003 would turn up in the second list.
        addCustomer(c(), S("C003"), S("正隆"));
        // The user goes to another program and comes back.
        QWidget other;
        other.show();
        other.activateWindow();
        ui::settle();
        w->activateWindow();
        // activateWindow is only a request to the window system, which may not grant it. Sending
        // the event directly makes sure that the window's own handling of an activation runs.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        ui::settle();
        after = listed(w);
        rowAfter = gridOf(w)->row();
        w->close();
    });
    EXPECT_EQ(before, (QStringList{S("C001"), S("C002")}));
    EXPECT_EQ(after, before);
    EXPECT_EQ(rowAfter, 2);
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(picked.values.isEmpty());
    EXPECT_EQ(field->text(), S("old"));
}

TEST_F(PartyLookup, WithMoreThanTwoWindowsOpenTheLookupDocksAtTheRightEdge)
{
    addCustomer(c(), S("C001"), S("大同紙業"));
    struct Case {
        const char* window;
        bool thirdWindow, docked;
    };
    // The customer lookup is centred while no further window is shown and docks once there is one.
    // The bank lookup docks even without it, so its place does not depend on the number of
    // windows.
    for (const Case& k : {Case{"frm客戶輔助視窗", false, false}, Case{"frm客戶輔助視窗", true, true},
                          Case{"frm銀行輔助視窗", false, true}}) {
        // Declared inside the loop so that it is gone before the next case; left over, it would
        // count as an open window there.
        QWidget other;
        if (k.thirdWindow) other.show();
        QRect frame, screen;
        openFrom(S(k.window), [&](QWidget* w) {
            // The geometry must be read while the lookup is still open, before Escape ends it.
            frame = w->frameGeometry();
            screen = screen::WorkArea();
            ui::key(gridOf(w), Qt::Key_Escape);
        });
        if (k.docked) {
            // The divisions are whole-number ones: 160 / 15 gives 10 pixels from the right edge
            // and 1150 / 15 gives 76 from the top. Across, 2 pixels of difference are allowed; the
            // top must match exactly.
            EXPECT_NEAR(frame.right(), screen.right() - 160 / 15, 2) << k.window << k.thirdWindow;
            EXPECT_EQ(frame.top(), screen.top() + 1150 / 15) << k.window << k.thirdWindow;
        } else {
            EXPECT_NEAR(frame.center().x(), screen.center().x(), 2) << k.window << k.thirdWindow;
        }
    }
}

class ShipToLookup : public LookupTest {
protected:
    void SetUp() override
    {
        // The last two arguments run through all four combinations of 0 and 1. Only the pair 1, 0
        // keeps a party out of the ship-to list: S02 with 0, 0 is listed like those with 0, 1 and
        // 1, 1.
        LookupTest::SetUp();
        addCustomer(c(), S("S01"), S("甲紙行"), {}, 0, 1);
        addCustomer(c(), S("S02"), S("乙印刷"), {}, 0, 0);
        addCustomer(c(), S("S03"), S("丙紙行"), {}, 1, 1);
        addCustomer(c(), S("S04"), S("丁紙行"), {}, 0, 1);
        addCustomer(c(), S("S05"), S("戊紙業"), {}, 0, 1);
        addCustomer(c(), S("S06"), S("己紙行"), {}, 1, 0);   // a customer only: never a ship-to party
    }
};

TEST_F(ShipToLookup, TheFilterBoxSearchesAgainOnEnterOrConfirm)
{
    QStringList first, typed, entered, confirmed;
    // The starting text lets the last check tell a search text that was read and found empty from
    // one that was never read.
    QString filterAtStart, keyAfter = S("unset");
    int rowAfterEnter = 0, rowAfterConfirm = 0;
    const bool chosen = openFrom(S("frm客戶輔助視窗1"), [&](QWidget* w) {
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        EXPECT_EQ(ui::find<QLabel>(w, S("Label1"))->text(), S("篩選代號或名稱："));
        filterAtStart = filter->text();
        first = listed(w);
        // Row 4 of five is out of reach once the filter leaves S01, S03 and S04, so the cursor
        // must drop to row 3. The next filter leaves S02 alone and it drops to row 1.
        gridOf(w)->setRow(4);
        typeText(filter, S("紙行"));
        typed = listed(w);   // typing alone searches nothing
        ui::key(filter, Qt::Key_Return);
        entered = listed(w);
        rowAfterEnter = gridOf(w)->row();
        // The blanks around the text must be ignored: taken literally, they would match no name,
        // as 乙印刷 contains none.
        filter->setText(S(" 乙 "));
        ui::click(ui::find<QPushButton>(w, S("scmd確定")));
        confirmed = listed(w);
        rowAfterConfirm = gridOf(w)->row();
        keyAfter = test::lookupKey(w);
        ui::key(gridOf(w), Qt::Key_Return);
    });
    EXPECT_TRUE(filterAtStart.isEmpty());
    EXPECT_EQ(first, (QStringList{S("S01"), S("S02"), S("S03"), S("S04"), S("S05")}));
    EXPECT_EQ(typed, first);
    EXPECT_EQ(entered, (QStringList{S("S01"), S("S03"), S("S04")}));
    EXPECT_EQ(rowAfterEnter, 3) << "the last row when the list got shorter";
    EXPECT_EQ(confirmed, QStringList{S("S02")});
    EXPECT_EQ(rowAfterConfirm, 1);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(field->text(), S("S02"));
    EXPECT_TRUE(keyAfter.isEmpty()) << "the filter box leaves the search text alone";
    EXPECT_EQ(got(8), S("台北市乙印刷"));
    EXPECT_EQ(got(2), S("02-S02"));
    EXPECT_TRUE(got(11).isEmpty());
}

TEST_F(ShipToLookup, TheCurrentRowIsKeptWhenTheNewListReachesIt)
{
    int before = 0, after = 0;
    openFrom(S("frm客戶輔助視窗1"), [&](QWidget* w) {
        auto* filter = ui::find<QLineEdit>(w, S("txt篩選"));
        // The row number is kept, not the party. Row 2 is S02 at first; the filter 紙 drops S02 and
        // leaves S01, S03, S04 and S05, so row 2 is then S03.
        gridOf(w)->setRow(2);
        before = gridOf(w)->row();
        filter->setText(S("紙"));
        ui::key(filter, Qt::Key_Return);
        after = gridOf(w)->row();
        ui::key(gridOf(w), Qt::Key_Escape);
    });
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

TEST_F(PartyLookup, TheLineGridLookupLeavesOutTheCallersCustomers)
{
    addCustomer(c(), S("C001"), S("大同紙業"));
    addCustomer(c(), S("K100"), S("大華印刷"));
    // The blanks test that codes are compared trimmed. Both names begin with 大, so the search
    // matches both customers and only the exclusion can remove C001.
    request.exclude = {S(" C001 ")};
    QStringList shown;
    field->setText(S("大"));
    EXPECT_TRUE(openFrom(S("frm客戶輔助視窗2"), [&](QWidget* w) {
        shown = listed(w);
        ui::key(gridOf(w), Qt::Key_Return);
    }));
    EXPECT_EQ(shown, QStringList{S("K100")});
    EXPECT_EQ(field->text(), S("K100"));
    EXPECT_EQ(got(16), QString());
    EXPECT_EQ(got(9), S("台北市大華印刷"));

    // Every match already in the caller's list: an empty list, and Enter chooses nothing.
    request.exclude = {S("C001"), S("K100")};
    // The first choice left K100 in the field, so the search text has to be set again.
    field->setText(S("大"));
    bool closed = false;
    EXPECT_FALSE(openFrom(S("frm客戶輔助視窗2"), [&](QWidget* w) {
        shown = listed(w);
        ui::key(gridOf(w), Qt::Key_Return);
        closed = !w->isVisible();
    }));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(closed);
    // Element 0 held K100 after the first choice. A lookup closed without a choice must not leave
    // the earlier values standing.
    EXPECT_TRUE(got(0).isEmpty());
}

TEST_F(PartyLookup, AVendorChoiceFillsThirteenElements)
{
    addVendor(c(), S("V01"), S("正隆紙業"), S("ZL"));
    addVendor(c(), S("V02"), S("永豐"));
    // ZL is stored with V01 alone. The vendor's elements run from 0 to 12, so 13 is the first one
    // past the end and must be empty.
    ASSERT_TRUE(choose(S("frm廠商輔助視窗"), S("ZL")));
    EXPECT_EQ(got(0), S("V01"));
    EXPECT_EQ(got(1), S("正隆紙業"));
    EXPECT_EQ(got(11), S("30"));
    EXPECT_EQ(got(12), S("正隆紙業公司"));
    EXPECT_TRUE(got(13).isEmpty());
}


// A long party list shows its first rows at once and reads on as the user scrolls; what it shows
// and hands over stays what the whole read gives.
class LongPartyLookup : public LookupTest {
protected:
    // Must share no factor with the 7 in the code formula below. With 400, (i * 7) % 400 gives
    // each number from 0 to 399 once, so the codes are P1000 to P1399 without repeats; with 350, i
    // = 0 and i = 50 would both give P1000. The tests also name P1002 and P1399, and need more
    // than 150 parties.
    static constexpr int kParties = 400;

    void SetUp() override
    {
        LookupTest::SetUp();
        db::Transaction tx(c());
        for (const char* table : {"客戶資料", "廠商資料"}) {
            // The table and column prefix fill the statement's template; the two flag columns
            // exist in it for customers only. The first bound value ends the recursion at i = 399,
            // the second is the modulus: i = 1 gives P1007 and i = 57 gives P1399. Names alternate
            // between 紙業 and 印刷, so a search for either matches 200 parties. The blank in "i % 2"
            // matters, since arg would take %2 for a place marker.
            const QString t = S(table), party = t == S("客戶資料") ? S("客戶") : S("廠商");
            // Codes out of insertion order, every third one a ship-to party.
            c().exec(S("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO %1 (%2代號, %2簡稱, %2全銜%3) SELECT 'P' || CAST(1000 + (i * 7) % ? AS TEXT), "
                       "CASE i % 2 WHEN 0 THEN '紙業' ELSE '印刷' END || CAST(i AS TEXT), '全銜' || CAST(i AS TEXT)%4 FROM n")
                         .arg(t, party, t == S("客戶資料") ? S(", 客戶, 廠商") : QString(),
                              t == S("客戶資料") ? S(", CASE i % 3 WHEN 0 THEN 0 ELSE 1 END, CASE i % 3 WHEN 0 THEN 1 ELSE 0 END") : QString()),
                     {kParties - 1, kParties});
        }
        tx.commit();
    }
};

TEST_F(LongPartyLookup, ScrolledToTheEndTheListIsTheWholeRead)
{
    // The list stands in the request for all four windows, but only the line-grid lookup's
    // expected rows leave these codes out. The others must show them.
    request.exclude = {S("P1001"), S(" P1399 ")};
    struct Case {
        const char* window;
        std::function<db::Rows(const QString&)> whole;
    };
    const std::vector<Case> cases{
        {"frm客戶輔助視窗", [&](const QString& k) { return ReadCustomerLookup(c(), k); }},
        {"frm客戶輔助視窗1", [&](const QString& k) { return ReadShipToLookup(c(), k); }},
        {"frm客戶輔助視窗2", [&](const QString& k) { return ReadCustomerLookupExcluding(c(), k, request.exclude); }},
        {"frm廠商輔助視窗", [&](const QString& k) { return ReadVendorLookup(c(), k); }}};
    for (const Case& k : cases) {
        // Every party, a search matching many, and one matching none (most lists then show all).
        for (const char* key : {"", "紙業", "無此"}) {
            const db::Rows whole = k.whole(S(key));
            int firstShown = 0, rowAtEnd = 0;
            QStringList all;
            field->setText(S(key));
            openFrom(S(k.window), [&](QWidget* w) {
                // Counted before Ctrl+End, which makes the grid read the remaining rows.
                firstShown = gridOf(w)->dataRows();
                ui::key(gridOf(w), Qt::Key_End, Qt::ControlModifier);
                rowAtEnd = gridOf(w)->row();
                all = listed(w, 0) + listed(w, 1);
                ui::key(gridOf(w), Qt::Key_Escape);
            });
            const std::string at = std::string(k.window) + " '" + key + "'";
            // Only a result of more than 150 rows has to arrive in parts; a shorter one may be
            // complete at once.
            if (whole.size() > 150) EXPECT_LT(firstShown, whole.size()) << at;
            EXPECT_EQ(all, column(whole, 0) + column(whole, 1)) << at;
            // Rows count from 1, so the last row's number equals the size of the list, and an
            // empty list leaves the cursor at 0.
            EXPECT_EQ(rowAtEnd, whole.size()) << at;
        }
    }
}

TEST_F(LongPartyLookup, ARowBeyondTheFirstReadIsHandedOverWithItsHiddenColumns)
{
    const db::Rows whole = ReadCustomerLookup(c(), {});
    // Guards the indexing below, which reaches up to whole[kParties - 1].
    ASSERT_EQ(whole.size(), kParties);
    for (int row : {150, kParties}) {
        // The previous round left its chosen code here, and the lookup would search for it instead
        // of listing all parties.
        field->clear();
        ASSERT_TRUE(openFrom(S("frm客戶輔助視窗"), [&](QWidget* w) {
            if (row == kParties) ui::key(gridOf(w), Qt::Key_End, Qt::ControlModifier);
            else gridOf(w)->setRow(row);
            ui::key(gridOf(w), Qt::Key_Return);
        })) << row;
        EXPECT_EQ(field->text(), whole[row - 1].text(0)) << row;
        EXPECT_EQ(got(17), whole[row - 1].text(17)) << row;
    }
    // The connection is free again: the caller reads on.
    EXPECT_EQ(ReadVendorLookup(c(), S("P1002")).size(), 1);
}

} // namespace

} // namespace party_lookup_test

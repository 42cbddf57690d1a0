// The complaint records without a window: numbering, the checks before a save, writing in one
// transaction, the exact party fetches and the category shares.
#include "ComplaintFixture.h"
#include "FailingConnection.h"
#include "analysis/Complaints.h"
#include "common/core/RocDate.h"
#include <gtest/gtest.h>

using namespace ct;

namespace {

class ComplaintRules : public test::DbTest {};

TEST_F(ComplaintRules, NumbersRunPerMonthOfTodayIgnoringHandTypedOnes)
{
    struct Case {
        std::vector<const char*> numbers;
        const char* next;
    };
    // A number is the year in three digits, the month in two and a serial in four: 099 11 0001. In
    // the mixed case the letters of 09911ABCD and the ten digits of 0991100099 disqualify them, so
    // the highest serial is 9 and the next is 10.
    const Case cases[] = {
        {{}, "099110001"},
        {{"099110001", "099110002"}, "099110003"},
        {{"099100017"}, "099110001"},             // last month's series
        {{"099110009", "09911ABCD", "0991100099"}, "099110010"},   // other forms do not count
        {{"099119998"}, "099119999"},
    };
    for (const Case& k : cases) {
        // The cases share one database, and rows left by the case before would raise the next
        // serial.
        c().exec(S("DELETE FROM 客訴資料"));
        for (const char* n : k.numbers) addComplaint(c(), {n});
        EXPECT_EQ(NextComplaintNumber(c(), S("0991123")), S(k.next)) << k.next;
    }
    c().exec(S("DELETE FROM 客訴資料"));
    // Serial 9999 is the last of a month. Counting on would give 099120000, a number in December's
    // series, so the draw must throw instead.
    addComplaint(c(), {"099119999"});
    EXPECT_THROW(NextComplaintNumber(c(), S("0991123")), RuleViolation);
}

TEST_F(ComplaintRules, ChecksDatesAndAmountsAndDropsCodesWithoutAName)
{
    struct Case {
        const char* column;
        const char* value;
        bool editing;
        const char* message;   // "" = accepted
        const char* kept;      // the value after the check when accepted
    };
    // Six digits get a leading zero. 09911, year and month alone, passes for 日期 and is kept as
    // typed. A blank 單號 is refused only when editing, since an add draws its number.
    const Case cases[] = {
        {"日期", "991123", false, "", "0991123"},
        {"日期", "0991123", false, "", "0991123"},
        {"日期", "09911", false, "", "09911"},
        {"日期", "", false, "", ""},
        {"日期", "0991131", false, "「日期」日期輸入錯誤!", ""},
        {"日期", "99-1123", false, "「日期」日期輸入錯誤!", ""},
        {"上游理賠日期", "991301", false, "「上游理賠日期」日期輸入錯誤!", ""},
        {"下游理賠日期", "1", false, "「下游理賠日期」日期輸入錯誤!", ""},
        {"上游賠錢", "1234.5", false, "", "1234.5"},
        {"下游賠錢", "-300", false, "", "-300"},
        {"上游賠錢", "1.2.3", false, "「上游賠錢」輸入錯誤!", ""},
        {"下游賠錢", "-", false, "「下游賠錢」輸入錯誤!", ""},
        {"單號", " ", true, "「單號」欄位不可為空白!", ""},
        {"單號", "", false, "", ""},
    };
    for (const Case& k : cases) {
        Record r;
        // A valid number goes in first, so that only the column under test can be refused. For the
        // 單號 cases the next line overwrites it.
        r.set(S("單號"), S("099110001"));
        r.set(S(k.column), S(k.value));
        try {
            // The check also rewrites the record, which is why an accepted value is compared with
            // kept and not with what was set.
            CheckComplaint(r, k.editing);
            // Reached only when nothing was thrown. A case that expects a message therefore fails
            // here, while an unexpected refusal fails in the catch block.
            EXPECT_EQ(QString(), S(k.message)) << k.column << k.value;
            EXPECT_EQ(r.text(S(k.column)), S(k.kept)) << k.column << k.value;
        } catch (const ComplaintFieldError& v) {
            EXPECT_EQ(v.text(), S(k.message)) << k.column << k.value;
            EXPECT_EQ(v.column(), S(k.column));
            EXPECT_EQ(v.title(), S("錯誤"));
            EXPECT_EQ(v.icon(), S(k.column) == S("單號") ? RuleViolation::Icon::Stop : RuleViolation::Icon::Exclamation);
        }
    }
    // Three ways a code can stand: without any name, with its name, and with a name of blanks.
    // Just the second may survive, so that no code is stored whose party was never resolved.
    Record r;
    r.set(S("客戶代號"), S("C01"));
    r.set(S("鍵機人員代號"), S("A01"));
    r.set(S("鍵機人員"), S("王大明"));
    r.set(S("廠商代號"), S("V01"));
    r.set(S("廠商簡稱"), S(" "));
    CheckComplaint(r, false);
    EXPECT_EQ(r.text(S("客戶代號")), QString());
    EXPECT_EQ(r.text(S("鍵機人員代號")), S("A01"));
    EXPECT_EQ(r.text(S("廠商代號")), QString());
}

TEST_F(ComplaintRules, AddingDrawsTheNumberStoresTrimmedTextsAndBlankAmountsAsNull)
{
    Record r;
    r.set(S("單號"), S(""));
    r.set(S("日期"), S("0991020"));
    r.set(S("批號"), S("  B-1  "));
    r.set(S("上游賠錢"), S(" 1234.5 "));
    r.set(S("下游賠錢"), S(""));
    r.set(S("客訴情形1"), S("   "));
    // The empty third argument means an add, and the empty 單號 asks for a number to be drawn. It is
    // made from the date passed as today, 0991123, although the complaint is dated 0991020.
    const QString first = WriteComplaint(c(), r, {}, S("0991123"));
    EXPECT_EQ(first, S("099110001"));   // today's month, not the complaint's
    // The drawn number is only returned, not put into r. Its 單號 is still empty, so writing the
    // same record again draws the next number.
    EXPECT_EQ(WriteComplaint(c(), r, {}, S("0991123")), S("099110002"));
    EXPECT_EQ(stored(c(), "批號", first), S("B-1"));
    EXPECT_EQ(c().scalar(S("SELECT 上游賠錢 FROM 客訴資料 WHERE 單號 = ?"), {first}).toDouble(), 1234.5);
    // A blank amount must become NULL and not 0, so that reading it back gives an empty text.
    EXPECT_TRUE(c().scalar(S("SELECT 下游賠錢 FROM 客訴資料 WHERE 單號 = ?"), {first}).isNull());
    EXPECT_EQ(c().scalar(S("SELECT 客訴情形1 FROM 客訴資料 WHERE 單號 = ?"), {first}).toString(), QString());
    // The key is looked up without its surrounding blanks.
    const std::optional<Record> back = ReadComplaint(c(), S(" 099110001 "));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(S("上游賠錢")), S("1234.5"));
    EXPECT_EQ(back->text(S("下游賠錢")), QString());
    EXPECT_FALSE(ReadComplaint(c(), S("099110009")));

    // A typed number is stored as typed; one that exists is refused.
    r.set(S("單號"), S("X1"));
    EXPECT_EQ(WriteComplaint(c(), r, {}, S("0991123")), S("X1"));
    try {
        WriteComplaint(c(), r, {}, S("0991123"));
        ADD_FAILURE() << "duplicate stored";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    // Two drawn numbers and X1; the refused duplicate has added nothing.
    EXPECT_EQ(complaints(c()), 3);
}

TEST_F(ComplaintRules, AnEditRenumbersOnlyItsRowAndAGoneRowIsRefused)
{
    addComplaint(c(), {"099110001"});
    addComplaint(c(), {"099110002"});
    Record r = *ReadComplaint(c(), S("099110001"));
    r.set(S("單號"), S("099110002"));
    // The third argument is the key under which the row is stored, the record holds the number it
    // is to get. Moving onto the number of another row fails.
    EXPECT_THROW(WriteComplaint(c(), r, S("099110001"), S("0991123")), db::Error);
    r.set(S("單號"), S("099110005"));
    r.set(S("批號"), S("新"));
    EXPECT_EQ(WriteComplaint(c(), r, S("099110001"), S("0991123")), S("099110005"));
    EXPECT_EQ(stored(c(), "批號", S("099110005")), S("新"));
    // The neighbour keeps the fixture's B-7, which shows that the update was limited to the row of
    // the old key.
    EXPECT_EQ(stored(c(), "批號", S("099110002")), S("B-7"));
    EXPECT_EQ(complaints(c()), 2);
    // The same call that worked above. Its old key went away with the renumbering, so it now finds
    // no row and must be refused, not turned into an insert.
    try {
        WriteComplaint(c(), r, S("099110001"), S("0991123"));
        ADD_FAILURE() << "gone row written";
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.title(), S("更新錯誤"));
    }
    EXPECT_EQ(complaints(c()), 2);
}

TEST_F(ComplaintRules, AnAddFailingAtAnyStatementLeavesNothing)
{
    Record r;
    r.set(S("日期"), S("0991123"));
    // Lets the first statement fail, then the second and so on. After each failure the table must
    // be empty. The loop ends with the first pass that gets through before the failure point is
    // reached, and that pass leaves the one row checked below.
    for (int failAt = 1;; ++failAt) {
        test::FailingConnection fc(c(), failAt);
        try {
            WriteComplaint(fc, r, {}, S("0991123"));
        } catch (const db::Error&) {
        }
        if (!fc.failed()) break;
        EXPECT_EQ(complaints(c()), 0) << fc.lastStatement().toStdString();
    }
    EXPECT_EQ(complaints(c()), 1);
}

TEST_F(ComplaintRules, PartiesAreFetchedOnlyByOneExactMatch)
{
    addCustomer(c(), S("C01"), S("東信"), S("DX"), S("台北市南京東路"));
    // Two customers share the name 大同, so that key is ambiguous and must fetch nothing rather than
    // the first match.
    addCustomer(c(), S("C02"), S("大同"));
    addCustomer(c(), S("C03"), S("大同"));
    addVendor(c(), S("V01"), S("正隆"), S("ZL"));
    addStaff(c(), S("A01"), S("王大明"));
    addStaff(c(), S("A02"), S("李小華"), S("0990101"));
    struct Case {
        const char* key;
        const char* code;   // "" = nothing
    };
    // Code, name and index each match in full. A name's beginning is no match, and neither is a
    // code in small letters.
    for (const Case& k : {Case{"C01", "C01"}, Case{"東信", "C01"}, Case{"DX", "C01"}, Case{"大同", ""}, Case{"東", ""},
                          Case{"c01", ""}}) {
        const QStringList row = FetchCustomerByKey(c(), S(k.key));
        EXPECT_EQ(row.value(0), S(k.code)) << k.key;
        if (!row.isEmpty()) {
            EXPECT_EQ(row.size(), 14);
            // The window takes a customer's delivery address from this row, so the position of the
            // column matters as much as its value.
            EXPECT_EQ(row.value(9), S("台北市南京東路"));
        }
    }
    EXPECT_EQ(FetchVendorByKey(c(), S("ZL")).value(1), S("正隆"));
    EXPECT_EQ(FetchVendorByKey(c(), S("ZL")).size(), 11);
    EXPECT_TRUE(FetchVendorByKey(c(), S("正")).isEmpty());
    EXPECT_EQ(FetchStaffByKey(c(), S("李小華")), QStringList({S("A02"), S("李小華")}));   // has left
    EXPECT_TRUE(FetchStaffByKey(c(), S("A0")).isEmpty());
}

TEST_F(ComplaintRules, SharesCountEachCategoryOfTheRangeLargestFirst)
{
    const char* dates[] = {"0991101", "0991102", "0991103", "0991104", "0991105", "0991106", "0991107", "0991108"};
    int i = 0;
    // Elements in braces are evaluated left to right, so ++i is done before dates[i - 1] is read:
    // the first pass writes 099110001 with date 0991101.
    for (const char* cat : {"破損", "受潮", "破損", "破損", "受潮", "破損", "", "破損"})
        addComplaint(c(), {QString::asprintf("0991100%02d", ++i).toUtf8().constData(), dates[i - 1], cat});
    // Outside the range, and a complaint without a date.
    addComplaint(c(), {"099100001", "0991031", "受潮"});
    c().exec(S("UPDATE 客訴資料 SET 日期 = NULL WHERE 單號 = '099110008'"));
    // Eight rows were written in the range and the one that lost its date drops out, leaving 4 + 2
    // + 1 = 7. The shares follow: 4/7 is 57.14 and 1/7 is 14.29. Complaints with an empty category
    // form a line of their own.
    const ComplaintShares s = ReadComplaintShares(c(), S("0991101"), S("0991130"));
    EXPECT_EQ(s.total, 7);
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].category, S("破損"));
    EXPECT_EQ(s.lines[0].count, 4);
    EXPECT_EQ(s.lines[0].share, S("57.14 ％"));
    EXPECT_EQ(s.lines[1].category, S("受潮"));
    EXPECT_EQ(s.lines[2].category, QString());
    EXPECT_EQ(s.lines[2].share, S("14.29 ％"));
    EXPECT_TRUE(ReadComplaintShares(c(), S("0991130"), S("0991101")).lines.empty());
    // An empty start means no lower limit, so 0991031 and 0991101 both count. The row without a
    // date still does not.
    EXPECT_EQ(ReadComplaintShares(c(), S(""), S("0991101")).total, 2);

    struct Case {
        double count, total;
        const char* text;
    };
    // 1/32 is exactly 3.125 percent and must round up to 3.13; rounding halves to the even digit
    // would give 3.12. A total of 0 gives the short text without decimals.
    for (const Case& k : {Case{5, 8, "62.50 ％"}, Case{3, 8, "37.50 ％"}, Case{1, 32, "3.13 ％"}, Case{1, 3, "33.33 ％"},
                          Case{2, 3, "66.67 ％"}, Case{4, 0, "0 ％"}, Case{1, 1, "100.00 ％"}})
        EXPECT_EQ(ComplaintShareText(k.count, k.total), S(k.text)) << k.count << "/" << k.total;
}

} // namespace

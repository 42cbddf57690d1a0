// The generic record store over a table's description, on both engines.
#include "DbFixture.h"
#include "TestText.h"
#include "common/core/Record.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include <gtest/gtest.h>

namespace {

// The tests compare exact row counts and reuse the same bank codes, so each one relies on 銀行資料
// being empty when it starts.
class RecordStoreTest : public test::DbTest {
protected:
    const db::Table& banks = db::table(S("銀行資料"));

    Record bank(const char* code, const char* name)
    {
        Record r;
        r.set(S("銀行代號"), S(code));
        r.set(S("銀行名稱"), S(name));
        return r;
    }
    // Counts the whole table, not only the rows a test wrote, so a leftover row or a stray insert
    // shows up as a wrong total.
    int rows() { return c().scalar(S("SELECT COUNT(*) FROM 銀行資料")).toInt(); }
};

TEST_F(RecordStoreTest, WriteThenReadGivesTheTrimmedRecordWithEveryColumn)
{
    Record r = bank(" 0001 ", "  台灣銀行 ");
    r.set(S("通訊地址"), S(" 台北市 "));
    WriteRecord(c(), banks, r);
    // The key was written as " 0001 " and is looked up as "0001 ", so the row is found only if
    // both come down to 0001.
    const std::optional<Record> back = ReadRecord(c(), banks, S("0001 "));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(S("銀行代號")), S("0001"));
    EXPECT_EQ(back->text(S("銀行名稱")), S("台灣銀行"));
    EXPECT_EQ(back->text(S("通訊地址")), S("台北市"));
    // The record written carried three columns; the one read back has as many as the table's
    // description lists.
    EXPECT_EQ(back->columns().size(), qsizetype(banks.columns.size()));
    // A column the record did not carry is stored empty text or null, and read back as "".
    EXPECT_EQ(back->text(S("會計科目代號")), QString());
    EXPECT_FALSE(ReadRecord(c(), banks, S("0002")));
}

TEST_F(RecordStoreTest, AnUpdateKeepsTheColumnsTheRecordDoesNotCarry)
{
    Record r = bank("0001", "一銀");
    r.set(S("會計科目代號"), S("1102"));
    WriteRecord(c(), banks, r);
    // The last argument is the key the row has now, the record holds the new one: row 0001 becomes
    // 0005. The record carries no 會計科目代號, so 1102 must survive, and a count of 1 rules out an
    // insert beside the old row.
    WriteRecord(c(), banks, bank("0005", "一銀新名"), S("0001"));
    EXPECT_FALSE(ReadRecord(c(), banks, S("0001")));
    const std::optional<Record> moved = ReadRecord(c(), banks, S("0005"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->text(S("銀行名稱")), S("一銀新名"));
    EXPECT_EQ(moved->text(S("會計科目代號")), S("1102"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(RecordStoreTest, ADuplicateKeyThrowsAndChangesNothing)
{
    WriteRecord(c(), banks, bank("0001", "一銀"));
    WriteRecord(c(), banks, bank("0002", "二銀"));
    struct Case {
        const char* code;
        const char* oldKey;
    };
    // An empty old key means an insert, which collides with row 0001. With old key 0002 it is an
    // update that would rename 0002 to 0001 and collides with the same row.
    for (const Case& k : {Case{"0001", ""}, Case{"0001", "0002"}}) {
        try {
            WriteRecord(c(), banks, bank(k.code, "重複"), S(k.oldKey));
            ADD_FAILURE() << "no error for " << k.code << " over " << k.oldKey;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.isUniqueViolation()) << e.what();
        }
        // A transaction left open by the failure would take in the reads below and the next case.
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(ReadRecord(c(), banks, S("0001"))->text(S("銀行名稱")), S("一銀"));
        EXPECT_EQ(ReadRecord(c(), banks, S("0002"))->text(S("銀行名稱")), S("二銀"));
    }
}

TEST_F(RecordStoreTest, AnUpdateOfAVanishedRowAddsItAgain)
{
    // No row has the old key 0009, so the update matches nothing and the record is inserted under
    // its own key, 0003.
    WriteRecord(c(), banks, bank("0003", "三銀"), S("0009"));
    EXPECT_EQ(ReadRecord(c(), banks, S("0003"))->text(S("銀行名稱")), S("三銀"));
    RemoveRecord(c(), banks, S("0003"));
    // The row is already gone; removing it again must pass without an error.
    RemoveRecord(c(), banks, S("0003"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(RecordStoreTest, RequiredColumnsComeFromTheDescription)
{
    struct Case {
        const char* code;
        const char* name;
        bool refused;
    };
    // Blanks count as empty, so "   " is refused like "". The message names both required columns
    // even when just one of them is blank.
    for (const Case& k : {Case{"0001", "一銀", false}, Case{"", "一銀", true}, Case{"0001", "   ", true},
                          Case{" ", "", true}}) {
        try {
            CheckRequired(banks, bank(k.code, k.name));
            EXPECT_FALSE(k.refused) << k.code << "/" << k.name;
        } catch (const RuleViolation& v) {
            EXPECT_TRUE(k.refused) << k.code << "/" << k.name;
            EXPECT_EQ(v.text(), S("「銀行代號」、「銀行名稱」欄位不可為空白!"));
            EXPECT_EQ(v.title(), S("錯誤"));
            EXPECT_EQ(v.icon(), RuleViolation::Icon::Stop);
        }
    }
    // 類別 is never set here, and a column the record lacks is refused like a blank one.
    const db::Table& phrases = db::table(S("片語資料"));
    Record p;
    p.set(S("代號"), S("01-001"));
    try {
        CheckRequired(phrases, p);
        ADD_FAILURE();
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("「代號」、「類別」欄位不可為空白!"));
    }
}

TEST_F(RecordStoreTest, NumbersAreStoredAsNumbersAndUnknownColumnsRefused)
{
    const db::Table& staff = db::table(S("人員資料"));
    Record r;
    r.set(S("人員代號"), S("S001"));
    r.set(S("責任額"), S("30a000"));   // Jet's Val: the leading number
    WriteRecord(c(), staff, r);
    EXPECT_EQ(ReadRecord(c(), staff, S("S001"))->number(S("責任額")), 30.0);
    r.set(S("沒有這欄"), S("x"));
    // A column the table does not have is reported as std::logic_error, not as a db::Error, and
    // must leave no transaction open either.
    EXPECT_THROW(WriteRecord(c(), staff, r, S("S001")), std::logic_error);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace

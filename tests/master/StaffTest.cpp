// The staff rules and store called directly, without the window.
#include "MasterTest.h"
#include "admin/Permissions.h"
#include "common/core/RuleViolation.h"
#include "master/Staff.h"

namespace staff_test {
using namespace mt;

namespace {

// Builds the smallest record that CheckStaff lets through: a code, a name and the flag N. A test
// then sets only the field it is about.
Record staffRecord(const QString& code, const QString& name)
{
    Record r;
    r.set(S("人員代號"), code);
    r.set(S("姓名"), name);
    r.set(S("管理者"), S("N"));
    return r;
}

// The message CheckStaff refuses with, "" when it passes.
QString refusal(Record& r)
{
    try {
        CheckStaff(r);
        return {};
    } catch (const RuleViolation& v) {
        // Text, title and icon are folded into one string, with "!" for Exclamation and "x" for
        // any other icon, so a single comparison checks all three.
        return v.text() + S(" / ") + v.title() + (v.icon() == RuleViolation::Icon::Exclamation ? S(" !") : S(" x"));
    }
}

TEST(StaffRules, CheckPadsDatesAndNamesTheFirstFault)
{
    struct Case {
        const char* code;
        const char* name;
        const char* birth;
        const char* left;
        const char* expected;
    };
    // The fifth row has both dates wrong, month 13 and 30 February, and only the birth date is
    // reported. The sixth leaves the birth date blank so that the second check is reached. Six
    // digits are padded to seven, but five are refused.
    const Case cases[] = {
        {"S001", "王", "", "", ""},
        {"S001", "王", "650412", "", ""},                                              // padded to 0650412
        {"", "王", "0991301", "", "「人員代號」、「姓名」欄位不可為空白! / 錯誤 x"},   // blanks before dates
        {"S001", "  ", "", "", "「人員代號」、「姓名」欄位不可為空白! / 錯誤 x"},
        {"S001", "王", "0991301", "1000230", "「出生日期」日期輸入錯誤! / 錯誤 !"},   // first in date order
        {"S001", "王", "", "1000230", "「離職日期」日期輸入錯誤! / 錯誤 !"},
        {"S001", "王", "12345", "", "「出生日期」日期輸入錯誤! / 錯誤 !"},
    };
    for (const Case& k : cases) {
        Record r = staffRecord(S(k.code), S(k.name));
        r.set(S("出生日期"), S(k.birth));
        r.set(S("離職日期"), S(k.left));
        EXPECT_EQ(refusal(r), S(k.expected)) << k.code << " " << k.birth << " " << k.left;
        // CheckStaff pads inside the record it is given. This works only because refusal takes its
        // record by reference.
        if (QByteArray(k.birth) == "650412") EXPECT_EQ(r.text(S("出生日期")), S("0650412"));
    }
}

TEST(StaffRules, AnAdministratorShownIsNotRemovable)
{
    Record r = staffRecord(S("A001"), S("管理員"));
    EXPECT_NO_THROW(CheckStaffRemovable(r));
    // The blanks around Y are deliberate: the flag has to count as set after trimming.
    r.set(S("管理者"), S(" Y "));
    try {
        CheckStaffRemovable(r);
        ADD_FAILURE();
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("此使用者是系統管理者，故無法刪除!"));
        EXPECT_EQ(v.title(), S("無法刪除"));
        EXPECT_EQ(v.icon(), RuleViolation::Icon::Exclamation);
    }
}

// Gives the store tests the connection c(). The rule tests above need no database and use plain
// TEST.
class StaffStoreTest : public test::DbTest {};

TEST_F(StaffStoreTest, WriteThenReadKeepsPasswordsOutOfSight)
{
    Record r = staffRecord(S(" S001 "), S(" 王大明 "));
    r.set(S("責任額"), 30000.0);
    r.set(S("密碼"), S("typed"));   // never taken from a record
    WriteStaff(c(), r);
    const std::optional<Record> back = ReadStaff(c(), S("S001"));
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(S("姓名")), S("王大明"));
    EXPECT_EQ(back->number(S("責任額")), 30000.0);
    EXPECT_FALSE(back->has(S("密碼")));
    EXPECT_FALSE(back->has(S("確認密碼")));
    // Read with plain SQL because ReadStaff leaves the password out. The value is kept so that the
    // edit below can be shown to leave it unchanged.
    const QString hash = c().scalar(S("SELECT 密碼 FROM 人員資料 WHERE 人員代號 = 'S001'")).toString();
    EXPECT_TRUE(VerifyPassword(QString(), hash));
    EXPECT_TRUE(VerifyPassword(QString(), c().scalar(S("SELECT 密碼 FROM 使用者資料 WHERE 代號 = 'S001'")).toString()));

    // An edit ignores the record's password columns.
    Record edit = *back;
    edit.set(S("密碼"), S("x"));
    edit.set(S("確認密碼"), S("x"));
    // The third argument is the code the row is stored under, which makes this an edit instead of
    // a new row.
    WriteStaff(c(), edit, S("S001"));
    EXPECT_EQ(c().scalar(S("SELECT 密碼 FROM 人員資料 WHERE 人員代號 = 'S001'")).toString(), hash);
}

TEST_F(StaffStoreTest, ARefusedWriteOrRemoveChangesNothing)
{
    WriteStaff(c(), staffRecord(S("S001"), S("甲")));
    WriteStaff(c(), staffRecord(S("S002"), S("乙")));
    // The flag goes straight into the table. RemoveStaff gets only a code, so it has to read the
    // flag itself.
    c().exec(S("UPDATE 人員資料 SET 管理者 = 'Y' WHERE 人員代號 = 'S002'"));
    try {
        // Renames S001 to a code that S002 already holds, so the unique key refuses it. The new
        // name must not stay behind either.
        WriteStaff(c(), staffRecord(S("S002"), S("甲改")), S("S001"));
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    EXPECT_THROW(WriteStaff(c(), staffRecord(S("S003"), S(""))), RuleViolation);
    // The stored flag refuses too, whatever a caller shows.
    EXPECT_THROW(RemoveStaff(c(), S("S002")), RuleViolation);
    // A refusal must also close the transaction it opened, or later statements would run inside
    // it.
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar(S("SELECT 姓名 FROM 人員資料 WHERE 人員代號 = 'S001'")).toString(), S("甲"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 人員資料")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 使用者資料")).toInt(), 2);
    RemoveStaff(c(), S("S001"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 使用者資料明細")).toInt(), 1);
}

TEST_F(StaffStoreTest, ProposalFollowsTheHighestCode)
{
    EXPECT_EQ(ProposeStaffCode(c()), QString());
    addStaff(c(), S("A9"), S("甲"));
    addStaff(c(), S("A10"), S("乙"));
    EXPECT_EQ(ProposeStaffCode(c()), S("A10"));   // A9 is the highest as text
}

} // namespace

} // namespace staff_test

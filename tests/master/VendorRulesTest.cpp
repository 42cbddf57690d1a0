// The vendors' rules without the window: the code cascade (the peer trader of lending documents
// included), a new vendor's code and price lists, the copy, the delete guard and the sub-records.
#include <QRegularExpression>
#include "DbFixture.h"
#include "FailingConnection.h"
#include "PartyFixture.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "master/Vendors.h"

namespace vendor_rules_test {
using namespace party;

namespace {

// Calls the vendor functions directly on a test database, with no window between. The helpers give
// a record the shape a window would hand over, fill the tables that repeat a vendor's code, and
// name the tables to compare before and after a failure. Lists such as VendorCodeCopies() and
// VendorDeleteGuards() come from the rules themselves, so a table added there is tested without a
// change here.
class VendorRulesTest : public test::DbTest {
protected:
    // Starts from the stored record and replaces code and name, as an edit would, so the remaining
    // fields go back unchanged. A missing vendor is noted as a failure and the test goes on with
    // an empty record.
    Record shown(const QString& from, const QString& code, const QString& name)
    {
        std::optional<Record> r = ReadVendor(c(), from);
        EXPECT_TRUE(r.has_value());
        Record out = r.value_or(Record());
        out.set(S("廠商代號"), code);
        out.set(S("廠商簡稱"), name);
        return out;
    }
    // The party:: prefix is needed: inside the class this member hides the free function of the
    // same name, and the call would not compile without it.
    void referEverywhere(const QString& code, const QString& name) { party::referEverywhere(c(), VendorCodeCopies(), code, name); }
    QStringList cascadeTables() { return party::cascadeTables(S("廠商資料"), VendorCodeCopies()); }
    // A new vendor with the least it needs: the full name is filled because a blank one is
    // refused. The code may be blank, which leaves the choice to the save.
    static Record typed(const QString& code, const QString& name)
    {
        Record r;
        r.set(S("廠商代號"), code);
        r.set(S("廠商簡稱"), name);
        r.set(S("廠商全銜"), name + S("紙業"));
        r.set(S("付款天數"), S("90"));
        return r;
    }
};

TEST_F(VendorRulesTest, ARenameReachesEveryCopyAndThePeerTrader)
{
    addVendor(c(), S("V001"), S("舊名"), S("備註"), S("注意交期"));
    addVendor(c(), S("V002"), S("別家"));
    referEverywhere(S("V001"), S("舊名"));
    // The second vendor is the control. An update without its condition on the code would rename
    // these rows too, and the counts for V002 would drop.
    referEverywhere(S("V002"), S("別家"));
    // The record carries the new code and the last argument the code it is stored under; the
    // difference between the two is what makes this a rename.
    WriteVendor(c(), shown(S("V001"), S("V100"), S("新名")), S("V001"));
    for (const PartyCodeCopy& k : VendorCodeCopies()) {
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("V001")), 0) << k.table;
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("V100")), 1) << k.table;
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("V002")), 1) << k.table;
        // Some copies hold the code without a name and have a null name column; there is nothing
        // to compare in them beyond the code.
        if (k.nameColumn) {
            EXPECT_EQ(rowsWhere(c(), k.table, k.nameColumn, S("新名")), 1) << k.table;
            EXPECT_EQ(rowsWhere(c(), k.table, k.nameColumn, S("別家")), 1) << k.table;
        }
    }
    // The memo is the memo window's: a save keeps it.
    EXPECT_EQ(c().scalar(S("SELECT 備註 FROM 廠商資料 WHERE 廠商代號 = 'V100'")), S("注意交期"));
}

// The code unlocked and saved as it stands: every copy with a name takes the shown name again,
// where a save without the unlock leaves a stale one.
TEST_F(VendorRulesTest, AnUnlockedCodeSavedUnchangedRefreshesTheNamesOfTheCopies)
{
    addVendor(c(), S("V001"), S("甲"));
    // Plants a name that differs from the vendor's own 甲, so a refreshed copy can be told from an
    // untouched one.
    referEverywhere(S("V001"), S("舊甲"));
    // The order matters: the save without the unlock must run first, while the names are still
    // stale. After the unlocked save they would be right in either case.
    for (const bool unlocked : {false, true}) {
        WriteVendor(c(), shown(S("V001"), S("V001"), S("甲")), S("V001"), unlocked);
        for (const PartyCodeCopy& k : VendorCodeCopies()) {
            EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("V001")), 1) << k.table;
            if (k.nameColumn) EXPECT_EQ(rowsWhere(c(), k.table, k.nameColumn, unlocked ? S("甲") : S("舊甲")), 1) << k.table;
        }
    }
}

// Fails the rename in two ways: once by a code already taken, and then at one statement after
// another until it goes through. After each failure the tables must equal the snapshot, which
// holds only if the write is a single transaction.
TEST_F(VendorRulesTest, ARenameThatFailsAtAnyStatementLeavesNothingWritten)
{
    addVendor(c(), S("V001"), S("舊名"));
    addVendor(c(), S("V002"), S("別家"));
    referEverywhere(S("V001"), S("舊名"));
    const QStringList before = snapshot(c(), cascadeTables());
    try {
        WriteVendor(c(), shown(S("V001"), S("V002"), S("新名")), S("V001"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    ASSERT_EQ(snapshot(c(), cascadeTables()), before);
    const Record r = shown(S("V001"), S("V100"), S("新名"));
    int failAt = 1;
    // Round 1 fails at the first statement, round 2 at the second, and so on. The loop ends with
    // the first round in which the write finishes before its failing statement is reached.
    for (;; ++failAt) {
        // A new wrapper for each round, so the count of statements starts again while the data
        // stay in the same underlying connection.
        test::FailingConnection failing(c(), failAt);
        try {
            WriteVendor(failing, r, S("V001"));
        } catch (const db::Error&) {
            ASSERT_EQ(snapshot(c(), cascadeTables()), before) << failAt << failing.lastStatement().toStdString();
            continue;
        }
        break;
    }
    // Guards the loop itself. The rename needs at least one statement for each copy, so ending
    // earlier would mean that some table was never written and its failure never tried.
    EXPECT_GT(failAt, int(VendorCodeCopies().size()));
}

TEST_F(VendorRulesTest, ANewVendorWithoutCodeTakesTheNextAndGetsPurchasePriceLists)
{
    ScopedToday day(QDate(2024, 3, 5));
    // The last four figures are the purchase side. For a product sold by 磅 the first two of them,
    // 21 and 22, become 磅價 and 令價 in the vendor's list.
    addProduct(c(), {"P磅", S("磅"), 11, 12, 13, 14, 21, 22, 23, 24});
    addProduct(c(), {"P令", S("令"), 11, 12, 13, 95, 21, 22, 23, 90});
    // A product without a unit. It must not fall into the list 其它, which is expected to stay empty
    // below.
    addProduct(c(), {"P無", QVariant(), 11, 5, 8, 9, 21, 22, 23, 24});
    EXPECT_EQ(WriteVendor(c(), typed(QString(), S("甲"))), S("0001"));
    // A code of blanks counts as none and takes the next number; stored as it stands, it would be
    // a vendor that nobody could find.
    EXPECT_EQ(WriteVendor(c(), typed(S("  "), S("乙"))), S("0002"));
    EXPECT_EQ(WriteVendor(c(), typed(S("V0099"), S("丙"))), S("V0099"));
    // The proposal follows V0099, not 0002: the number after the last code in order is taken, with
    // its letter and width kept.
    EXPECT_EQ(ProposeVendorCode(c()), S("V0100"));
    EXPECT_EQ(c().scalar(S("SELECT 磅價 FROM 廠商牌價明細 WHERE 廠商代號 = '0001' AND 紙品代號 = 'P磅'")).toDouble(), 21.0);
    EXPECT_EQ(c().scalar(S("SELECT 令價 FROM 廠商牌價明細 WHERE 廠商代號 = '0001' AND 紙品代號 = 'P磅'")).toDouble(), 22.0);
    // A product sold by 令 reads the same four figures differently: the third, 23, is the price
    // before discount and the fourth, 90, the discount. The sales side holds 95 in that place, so
    // a mix-up would show.
    EXPECT_EQ(c().scalar(S("SELECT 折扣 FROM 廠商牌價明細_令 WHERE 廠商代號 = '0001'")).toDouble(), 90.0);
    EXPECT_EQ(c().scalar(S("SELECT 折扣前令價 FROM 廠商牌價明細_令 WHERE 廠商代號 = '0001'")).toDouble(), 23.0);
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 廠商牌價明細_令 WHERE 廠商代號 = '0001'")), S("1130305"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商牌價明細_其它")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 客戶牌價明細")).toInt(), 0);
}

TEST_F(VendorRulesTest, CheckRefusesABlankCodeOnlyWhenEditing)
{
    struct Case {
        const char* code;
        const char* name;
        const char* full;
        const char* date;
        bool editing;
        // Null where the record must pass; otherwise the exact text of the refusal.
        const char* message;
    };
    // The first two cases differ in editing alone: a new vendor may lack a code because the save
    // supplies one, while a stored one would lose its key. 990101 is a valid date of six digits,
    // as ROC year 99 has two.
    for (const Case& k : {Case{"", "甲", "甲紙業", "", false, nullptr}, Case{"", "甲", "甲紙業", "", true, "「廠商代號」欄位不可為空白!"},
                          Case{"V1", "", "甲紙業", "", false, "「廠商簡稱」、「廠商全銜」欄位不可為空白!"},
                          Case{"V1", "甲", "", "", true, "「廠商簡稱」、「廠商全銜」欄位不可為空白!"},
                          Case{"V1", "甲", "甲紙業", "1130230", false, "「建檔日期」日期輸入錯誤!"},
                          Case{"V1", "甲", "甲紙業", "990101", true, nullptr}}) {
        Record r;
        r.set(S("廠商代號"), S(k.code));
        r.set(S("廠商簡稱"), S(k.name));
        r.set(S("廠商全銜"), S(k.full));
        r.set(S("建檔日期"), S(k.date));
        try {
            CheckVendor(r, k.editing);
            // Reached only if the check let the record through, so a case that names a message
            // fails here.
            EXPECT_EQ(k.message, nullptr) << k.code << k.name << k.full << k.date;
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S(k.message ? k.message : ""));
            EXPECT_EQ(v.title(), S("錯誤"));
        }
    }
}

TEST_F(VendorRulesTest, ACopyTakesThePriceListsButNoSubRecordsOrMemo)
{
    addVendor(c(), S("V001"), S("甲"), S("備註"), S("小心"));
    c().exec(S("INSERT INTO 廠商牌價明細 (廠商代號, 紙品代號, 磅價, 令價, 日期) VALUES ('V001', 'P1', 1, 2, '1120101')"));
    c().exec(S("INSERT INTO 廠商明細 (廠商代號, 序, 聯絡人) VALUES ('V001', 1, '林')"));
    c().exec(S("INSERT INTO 廠商送貨地點 (廠商代號, 代號, 簡稱) VALUES ('V001', 'C001', '甲')"));
    c().exec(S("INSERT INTO 廠商紙類折扣 (廠商代號, 代號, 令折扣, 張折扣) VALUES ('V001', 'A1', 100, 100)"));
    // The record still carries the source's code; the last two arguments say where the price lists
    // come from and which code the new vendor gets.
    CopyVendor(c(), shown(S("V001"), S("V001"), S("甲")), S("V001"), S("V009"));
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 廠商牌價明細 WHERE 廠商代號 = 'V009'")), S("1120101"));
    // COALESCE makes a memo left null and one stored empty count the same, since both mean that
    // nothing was copied.
    EXPECT_EQ(c().scalar(S("SELECT COALESCE(備註, '') FROM 廠商資料 WHERE 廠商代號 = 'V009'")), QString());
    for (const char* t : {"廠商明細", "廠商送貨地點", "廠商紙類折扣"}) EXPECT_EQ(rowsWhere(c(), t, "廠商代號", S("V009")), 0) << t;
    // The same copy again, with V009 now in use. The rule lets the database refuse it and passes
    // the db::Error on, so a caller must be ready for that type and not just for a RuleViolation.
    EXPECT_THROW(CopyVendor(c(), shown(S("V001"), S("V001"), S("甲")), S("V001"), S("V009")), db::Error);
}

TEST_F(VendorRulesTest, EachReferenceRefusesTheDeleteAndOtherwiseTheOwnRowsGo)
{
    int n = 0;
    for (const PartyDeleteGuard& g : VendorDeleteGuards()) {
        // Each guard gets a vendor of its own, G1, G2 and so on. The refused vendors stay stored,
        // and a shared code would let the reference of an earlier guard cause the refusal.
        const QString code = S("G%1").arg(++n);
        addVendor(c(), code, S("廠%1").arg(n));
        // A guard of one kind of lending document gets a row of its kind.
        const QRegularExpression kind(S("借入借出 = '(.+)' AND 借還 = '(.+)'"));
        // Reads the kind out of the guard's own condition. Kinds of lending document can share a
        // table, and a row without the right kind would not trip the guard under test; a guard
        // without a condition gives no match and gets a plain row.
        const QRegularExpressionMatch m = kind.match(g.where ? S(g.where) : QString());
        if (m.hasMatch())
            insertRow(c(), g.table, {S(g.column), S("單號"), S("借入借出"), S("借還")},
                      {code, S("N%1").arg(n), m.captured(1), m.captured(2)});
        else
            insertRow(c(), g.table, {S(g.column)}, {code});
        try {
            RemoveVendor(c(), code);
            // Notes the failure and carries on, so one run names each guard that let a delete
            // through; a fatal failure would stop at the first.
            ADD_FAILURE() << g.table;
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S(g.feature) + S("中\r\n包含此筆相關資料, 故無法刪除資料!"));
            EXPECT_EQ(v.title(), S("刪除警告"));
        }
        EXPECT_EQ(rowsWhere(c(), "廠商資料", "廠商代號", code), 1) << g.table;
    }
    addVendor(c(), S("V001"), S("甲"));
    for (const char* t : {"廠商明細"}) insertRow(c(), t, {S("廠商代號"), S("序")}, {S("V001"), 1});
    for (const char* t : {"廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"})
        insertRow(c(), t, {S("廠商代號"), S("紙品代號")}, {S("V001"), S("P1")});
    insertRow(c(), "廠商紙類折扣", {S("廠商代號"), S("代號")}, {S("V001"), S("A1")});
    insertRow(c(), "廠商送貨地點", {S("廠商代號"), S("代號")}, {S("V001"), S("C001")});
    // Agreement A1 belongs to the vendor to be deleted and A2 to another, each with one line. The
    // pair shows that the lines follow their own head and are not cleared as a whole.
    insertRow(c(), "廠商價格資料", {S("流水單號"), S("廠商代號")}, {S("A1"), S("V001")});
    insertRow(c(), "廠商價格明細", {S("流水單號"), S("序"), S("紙品代號")}, {S("A1"), 1, S("P1")});
    insertRow(c(), "廠商價格資料", {S("流水單號"), S("廠商代號")}, {S("A2"), S("V002")});
    insertRow(c(), "廠商價格明細", {S("流水單號"), S("序"), S("紙品代號")}, {S("A2"), 1, S("P1")});
    // A lending document of V002. It must not hold back the delete of V001, which it would if the
    // guard looked for rows in the table without comparing the code.
    insertRow(c(), "紙品借入借出資料", {S("單號"), S("借入借出"), S("借還"), S("同業代號")},
              {S("L1"), S("借出"), S("借"), S("V002")});
    insertRow(c(), "廠商發票登錄資料", {S("發票號碼"), S("廠商代號")}, {S("AB12345678"), S("V002")});
    insertRow(c(), "廠商發票登錄資料", {S("發票號碼"), S("廠商代號")}, {S("AB12345679"), S("V001")});
    RemoveVendor(c(), S("V001"));
    EXPECT_EQ(rowsWhere(c(), "廠商發票登錄資料", "廠商代號", S("V001")), 1);   // a register no menu reaches: it stays
    for (const char* t : {"廠商資料", "廠商明細", "廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它",
                          "廠商紙類折扣", "廠商送貨地點"})
        EXPECT_EQ(rowsWhere(c(), t, "廠商代號", S("V001")), 0) << t;
    // Its price agreements go with their lines, another vendor's stay, as do another vendor's lending
    // documents and invoice log.
    EXPECT_EQ(rowsWhere(c(), "廠商價格資料", "廠商代號", S("V001")), 0);
    EXPECT_EQ(rowsWhere(c(), "廠商價格明細", "流水單號", S("A1")), 0);
    EXPECT_EQ(rowsWhere(c(), "廠商價格資料", "廠商代號", S("V002")), 1);
    EXPECT_EQ(rowsWhere(c(), "廠商價格明細", "流水單號", S("A2")), 1);
    EXPECT_EQ(rowsWhere(c(), "紙品借入借出資料", "同業代號", S("V002")), 1);
    EXPECT_EQ(rowsWhere(c(), "廠商發票登錄資料", "廠商代號", S("V002")), 1);
}

TEST_F(VendorRulesTest, MemoAndSubRecordsAreWrittenAsTheWindowsGiveThem)
{
    addVendor(c(), S("V001"), S("甲"));
    // Leading blanks and the line break must come back as given: the memo is free text and is not
    // trimmed, unlike the contact's 說明 further down.
    SaveVendorMemo(c(), S("V001"), S("  交期常延誤\n注意"));
    EXPECT_EQ(ReadVendorMemo(c(), S("V001")).value_or(QString()), S("  交期常延誤\n注意"));
    // Saving a memo for an unknown code neither fails nor creates a vendor; the count below stays
    // at 1.
    SaveVendorMemo(c(), S("V999"), S("無此廠商"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商資料")).toInt(), 1);
    SaveVendorContacts(c(), S("V001"), {{S("林"), S("02"), S(""), S("09"), S(" 說明 "), S("hidden"), S("9")}});
    EXPECT_EQ(c().scalar(S("SELECT 說明 FROM 廠商明細 WHERE 廠商代號 = 'V001' AND 序 = 1")), S("說明"));
    const QStringList before = snapshot(c(), {S("廠商送貨地點")});
    // The second row repeats the code C1 and breaks the key after the first was accepted. The
    // comparison that follows shows that the first row is taken back as well.
    EXPECT_THROW(SaveVendorDeliveryPoints(c(), S("V001"), {{S("C1"), S("甲"), S("")}, {S("C1"), S("甲"), S("")}}), db::Error);
    EXPECT_EQ(snapshot(c(), {S("廠商送貨地點")}), before);
    addCategory(c(), S("A1"), S("模造紙"));
    c().exec(S("INSERT INTO 廠商紙類折扣 (廠商代號, 代號, 令折扣, 張折扣) VALUES ('V001', 'A1', 100, 100)"));
    // Amounts arrive as the text shown in a grid, 97.50, and are read back as the number 97.5. The
    // row stored before with 100 is replaced, so a single row remains.
    SaveVendorCategoryDiscounts(c(), S("V001"), {{S("A1"), S("模造紙"), S("97.50"), S("100.00")}});
    const db::Rows rows = ReadVendorCategoryDiscounts(c(), S("V001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(1), S("模造紙"));
    EXPECT_EQ(rows[0].number(2), 97.5);
    EXPECT_EQ(rows[0].number(3), 100.0);
}

TEST_F(VendorRulesTest, QuickFindMatchesNameOrCodeAndThePhoneExactly)
{
    addVendor(c(), S("V001"), S("甲"), S("電話1"), S("02-1"));
    addVendor(c(), S("V002"), S("乙"), S("電話1"), S("02-2"));
    EXPECT_EQ(QuickFindVendor(c(), S("乙"), QString()), S("V002"));
    EXPECT_EQ(QuickFindVendor(c(), S("V001"), QString()), S("V001"));
    EXPECT_EQ(QuickFindVendor(c(), QString(), S("02-2")), S("V002"));
    // Name and phone given together must belong to the same vendor. 甲 is V001 and 02-2 is V002's,
    // so nobody is found and neither of them wins.
    EXPECT_EQ(QuickFindVendor(c(), S("甲"), S("02-2")), QString());
    // The start of a phone number is not enough here and the answer is an empty code, which tells
    // the caller that no exact match exists.
    EXPECT_EQ(QuickFindVendor(c(), QString(), S("02")), QString());
}

} // namespace

} // namespace vendor_rules_test

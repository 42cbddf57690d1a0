// The customers' rules without the window: the code cascade over every table that copies a
// customer's code, seeding and copying price lists, the delete guard, the code proposal, the
// duplicate warning and the sub-record saves.
#include "DbFixture.h"
#include "DocumentTemplates.h"
#include "FailingConnection.h"
#include "PartyFixture.h"
#include "common/core/RocDate.h"
#include "common/core/RuleViolation.h"
#include "master/Customers.h"
#include "master/Vendors.h"
#include <functional>
#include <set>

namespace customer_rules_test {
using namespace party;

namespace {

// Drives the customer functions against a test database and then looks at the tables directly with
// SQL, so a rule is judged by the rows it leaves behind. The fixture's helpers build the record a
// window would hand over and put one referring row in each table of the cascade list. Most tests
// take their customers and references from these helpers, make one call, and compare row counts or
// a text snapshot taken before it. The tests of failing saves and deletes repeat the same call
// through a connection that breaks one statement later each time, until a run gets through. Exact
// counts and whole-table reads rely on the tables holding nothing but what the test itself put
// there.
class CustomerRulesTest : public test::DbTest {
protected:
    // The stored customer `from` as the window holds it after the user typed `code` and `name`.
    Record shown(const QString& from, const QString& code, const QString& name)
    {
        // Reads the row back instead of building a record by hand, so fields the test does not
        // name keep their stored values. If the customer is missing, the expectation fails but the
        // helper goes on with an empty record rather than dereferencing nothing.
        std::optional<Record> r = ReadCustomer(c(), from);
        EXPECT_TRUE(r.has_value());
        Record out = r.value_or(Record());
        out.set(S("客戶代號"), code);
        out.set(S("客戶簡稱"), name);
        return out;
    }
    // One row per table of the cascade naming `code` (with `name` where the table keeps one).
    void referEverywhere(const QString& code, const QString& name) { party::referEverywhere(c(), CustomerCodeCopies(), code, name); }
    // The table names that the rename tests hand to snapshot(), built from the master table's name
    // and the same list the cascade works from, so a table added to the cascade is compared
    // without touching the tests.
    QStringList cascadeTables() { return party::cascadeTables(S("客戶資料"), CustomerCodeCopies()); }
};

// Every described table that holds a party's code is either rewritten by a cascade or has a reason
// not to be: a work table of one print, the designated-delivery customers' own code space.
TEST_F(CustomerRulesTest, TheCascadesCoverEveryTableHoldingAPartyCode)
{
    // Table and column are kept as a pair because one table can hold several party codes: covering
    // 客戶代號 in a table says nothing about 廠商代號 in the same table.
    std::set<std::pair<QString, QString>> covered;
    for (const auto* list : {&CustomerCodeCopies(), &VendorCodeCopies()})
        for (const PartyCodeCopy& k : *list) {
            const db::Table& t = db::table(S(k.table));
            // The lists name tables and columns as plain text, so a misspelt entry would otherwise
            // only show up when a rename runs its SQL. The code column is asserted, the name
            // column only where the entry has one.
            ASSERT_NE(t.column(S(k.codeColumn)), nullptr) << k.table << " " << k.codeColumn;
            if (k.nameColumn) EXPECT_NE(t.column(S(k.nameColumn)), nullptr) << k.table << " " << k.nameColumn;
            covered.insert({S(k.table), S(k.codeColumn)});
        }
    const std::set<std::pair<QString, QString>> exempt = {
        {S("客戶資料"), S("客戶代號")},   {S("廠商資料"), S("廠商代號")},   // the masters' own keys
        {S("指送客戶資料"), S("客戶代號")},                              // codes of its own
        {S("大宗郵件"), S("客戶代號")},                                  // rewritten by every mailing list print
        {S("銷貨出庫未結"), S("客戶代號")},                              // follows its billing header (triggers)
    };
    for (const db::Table* t : db::allTables()) {
        if (t->perSession || t->qname().endsWith(S("_tmp"))) continue;   // one workstation's work rows
        // A party's code is recognised by these three column names. A copy under another name,
        // such as 代號 in 客戶送貨地點, is not met by this scan, so it has to be put in the cascade list
        // without this test asking for it.
        for (const char* col : {"客戶代號", "廠商代號", "同業代號"}) {
            if (!t->column(S(col))) continue;
            const std::pair<QString, QString> ref{t->qname(), S(col)};
            // A new table with one of these columns fails here until its pair is added to a
            // cascade list or, with a reason, to the exempt set.
            EXPECT_TRUE(covered.count(ref) || exempt.count(ref)) << t->name << " " << col;
        }
    }
    // The delete guards are also plain text names; this only checks that they point at existing
    // columns, not that the guards are complete.
    for (const auto* guards : {&CustomerDeleteGuards(), &VendorDeleteGuards()})
        for (const PartyDeleteGuard& g : *guards) EXPECT_NE(db::table(S(g.table)).column(S(g.column)), nullptr) << g.table;
}

// C002 gets the same set of references as C001 and serves as the control: an update without a
// proper condition on the old code would change its rows too.
TEST_F(CustomerRulesTest, ARenameReachesEveryCopyAndNoOtherCustomer)
{
    addCustomer(c(), S("C001"), S("舊名"));
    addCustomer(c(), S("C002"), S("別家"));
    referEverywhere(S("C001"), S("舊名"));
    referEverywhere(S("C002"), S("別家"));
    // The last argument is the code the row is stored under, while the record already carries the
    // new one. The call needs both, since C001 finds the rows to change and C100 is what they get.
    WriteCustomer(c(), shown(S("C001"), S("C100"), S("新名")), S("C001"));
    for (const PartyCodeCopy& k : CustomerCodeCopies()) {
        // referEverywhere left one row per customer in each table, so after the rename the counts
        // must be 0 for C001, 1 for C100 and still 1 for C002.
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("C001")), 0) << k.table << " " << k.codeColumn;
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("C100")), 1) << k.table << " " << k.codeColumn;
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("C002")), 1) << k.table << " " << k.codeColumn;
        // Entries without a name column copy the code only, so there is no short name to compare.
        if (!k.nameColumn) continue;
        EXPECT_EQ(c().scalar(S("SELECT %1 FROM %2 WHERE %3 = 'C100'").arg(S(k.nameColumn), S(k.table), S(k.codeColumn))),
                  S("新名"))
            << k.table;
        EXPECT_EQ(c().scalar(S("SELECT %1 FROM %2 WHERE %3 = 'C002'").arg(S(k.nameColumn), S(k.table), S(k.codeColumn))),
                  S("別家"))
            << k.table;
    }
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C001")), 0);
    EXPECT_EQ(c().scalar(S("SELECT 客戶簡稱 FROM 客戶資料 WHERE 客戶代號 = 'C100'")), S("新名"));
}

// The cascade runs before the customer's own row is written, so by the time the master's key
// rejects C002 the copies have already been rewritten. Only a rollback of the whole call can make
// the two snapshots equal.
TEST_F(CustomerRulesTest, ARenameOntoAnotherCustomersCodeChangesNothing)
{
    addCustomer(c(), S("C001"), S("舊名"));
    addCustomer(c(), S("C002"), S("別家"));
    referEverywhere(S("C001"), S("舊名"));
    const QStringList before = snapshot(c(), cascadeTables());
    try {
        WriteCustomer(c(), shown(S("C001"), S("C002"), S("新名")), S("C001"));
        // FAIL() returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "the rename went through";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    EXPECT_EQ(snapshot(c(), cascadeTables()), before);
}

// A failure at any statement of a rename (the cascade runs before the row is written) leaves every
// table as it was.
TEST_F(CustomerRulesTest, ARenameThatFailsAtAnyStatementLeavesNothingWritten)
{
    addCustomer(c(), S("C001"), S("舊名"));
    referEverywhere(S("C001"), S("舊名"));
    const QStringList before = snapshot(c(), cascadeTables());
    const Record r = shown(S("C001"), S("C100"), S("新名"));
    int failAt = 1;
    // The loop has no upper bound: it ends when failAt lies past the last statement and the save
    // goes through. Every failed run must leave the starting state, which also lets the same
    // record be saved again in the next round without resetting anything.
    for (;; ++failAt) {
        test::FailingConnection failing(c(), failAt);
        try {
            WriteCustomer(failing, r, S("C001"));
        } catch (const db::Error&) {
            // Asserted, not expected: once a failed run has left something behind, later rounds
            // would start from changed tables and their results would mean nothing.
            ASSERT_EQ(snapshot(c(), cascadeTables()), before) << "failing at statement " << failAt << ": "
                                                              << failing.lastStatement().toStdString();
            continue;
        }
        break;
    }
    // When the save succeeds, failAt - 1 statements have each been made to fail. Being above the
    // number of cascade entries shows that the failures reached through the whole cascade and did
    // not stop at its first few updates.
    EXPECT_GT(failAt, int(CustomerCodeCopies().size()));
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C100")), 1);
}

// A new customer with its price lists, a copy, and the credit data: a failure at any statement
// leaves every table as it was.
TEST_F(CustomerRulesTest, SavesThatFailAtAnyStatementLeaveNothingWritten)
{
    addCustomer(c(), S("C001"), S("甲"));
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林'), ('C001', 2, '王')"));
    c().exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱) VALUES ('C001', 'C050', '乙')"));
    c().exec(S("INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, '舊')"));
    // One row in each of the four price lists, so the copy has something to insert into every list
    // and can be broken at each of them.
    for (const char* t : {"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它"})
        insertRow(c(), t, {S("客戶代號"), S("紙品代號")}, {S("C001"), S("P9")});
    // Products in two different units make the new customer's seeding write to more than one price
    // list.
    addProduct(c(), {"P磅", S("磅"), 1, 2, 3, 4, 5, 6, 7, 8});
    addProduct(c(), {"P張", S("張"), 1, 2, 3, 4, 5, 6, 7, 8});
    const QStringList tables = {S("客戶資料"), S("客戶明細"), S("客戶送貨地點"), S("客戶特性說明"), S("客戶牌價明細"),
                                S("客戶牌價明細_令"), S("客戶牌價明細_張"), S("客戶牌價明細_其它")};
    const QStringList before = snapshot(c(), tables);
    Record fresh;
    fresh.set(S("客戶代號"), S("C002"));
    fresh.set(S("客戶簡稱"), S("乙"));
    fresh.set(S("客戶全銜"), S("乙公司"));
    // The record still carries the source's own code; CopyCustomer gets the source and the new
    // code as separate arguments.
    const Record copy = shown(S("C001"), S("C001"), S("甲"));
    // Each save takes the connection as a parameter so that the loop can pass in the failing one.
    // The lambdas hold fresh and copy by reference, which is fine as both outlive the loop.
    const std::vector<std::pair<const char*, std::function<void(db::Connection&)>>> saves = {
        {"new", [&](db::Connection& k) { WriteCustomer(k, fresh); }},
        {"copy", [&](db::Connection& k) { CopyCustomer(k, copy, S("C001"), S("C009")); }},
        {"credit", [&](db::Connection& k) { SaveCustomerCredit(k, S("C001"), {S("1"), S("2"), S("3"), S("4")}, {{S("新")}, {S("再")}}); }},
    };
    for (const auto& [name, save] : saves) {
        int failAt = 1;
        for (;; ++failAt) {
            test::FailingConnection failing(c(), failAt);
            try {
                save(failing);
            } catch (const db::Error&) {
                ASSERT_EQ(snapshot(c(), tables), before) << name << " failing at " << failAt;
                continue;
            }
            break;
        }
        // At least three statements must have been broken, otherwise the save wrote too little for
        // the comparison to say much.
        EXPECT_GT(failAt, 3) << name;
        // Undo the successful run for the next save.
        c().exec(S("DELETE FROM 客戶資料 WHERE 客戶代號 <> 'C001'"));
        // The new customer C002 and the copy C009 are removed by keeping C001 alone. The credit
        // save changed C001 itself, so its four fields go back to NULL and its one 特性說明 line is
        // put back by the statements that follow.
        for (const QString& t : tables) c().exec(S("DELETE FROM %1 WHERE 客戶代號 NOT IN ('C001')").arg(t));
        c().exec(S("UPDATE 客戶資料 SET 員工人數 = NULL, 創立年份 = NULL, 資本額 = NULL, 客戶性質 = NULL"));
        c().exec(S("DELETE FROM 客戶特性說明"));
        c().exec(S("INSERT INTO 客戶特性說明 (客戶代號, 序, 特性說明) VALUES ('C001', 1, '舊')"));
        // Checks the undo itself. If a save starts writing another field or table, this fails
        // here, under that save's name, instead of making the next save look as if it had left
        // something behind.
        ASSERT_EQ(snapshot(c(), tables), before) << name;
    }
}

// The code stays C001 and only the short name differs, so the cascade has to be triggered by a
// change of either value, not just by a new code.
TEST_F(CustomerRulesTest, AChangedShortNameAloneReachesTheCopiesThatKeepIt)
{
    addCustomer(c(), S("C001"), S("舊名"));
    referEverywhere(S("C001"), S("舊名"));
    WriteCustomer(c(), shown(S("C001"), S("C001"), S("新名")), S("C001"));
    for (const PartyCodeCopy& k : CustomerCodeCopies()) {
        EXPECT_EQ(rowsWhere(c(), k.table, k.codeColumn, S("C001")), 1) << k.table;
        // The single row of each table must now carry the new name; tables that keep only the code
        // are passed over.
        if (k.nameColumn) EXPECT_EQ(rowsWhere(c(), k.table, k.nameColumn, S("新名")), 1) << k.table;
    }
    // Saved again unchanged: the copies are left alone, even one whose name was edited elsewhere.
    c().exec(S("UPDATE 銷貨出庫資料 SET 客戶簡稱 = '手改' WHERE 客戶代號 = 'C001'"));
    // The stored customer already has this name, so nothing differs and no copy is rewritten. A
    // cascade run on every save would turn 手改 back into 新名.
    WriteCustomer(c(), shown(S("C001"), S("C001"), S("新名")), S("C001"));
    EXPECT_EQ(rowsWhere(c(), "銷貨出庫資料", "客戶簡稱", S("手改")), 1);
}

// The record is read first and the row deleted afterwards, as when another workstation removes a
// customer that is still open in a window.
TEST_F(CustomerRulesTest, SavingACustomerDeletedMeanwhileIsRefusedAndWritesNothing)
{
    addCustomer(c(), S("C001"), S("甲"));
    const Record r = shown(S("C001"), S("C001"), S("甲"));
    c().exec(S("DELETE FROM 客戶資料"));
    try {
        WriteCustomer(c(), r, S("C001"));
        FAIL();
    } catch (const RuleViolation& v) {
        EXPECT_EQ(v.text(), S("依客戶代號顯示資料發生錯誤!"));
    }
    // The refused save must not bring the customer back by falling through to an insert.
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C001")), 0);
}

// The unit decides which one of the four lists a product goes to, and each list takes its own
// choice of the product's prices. The last four numbers of each product turn up in none of the
// expected rows.
TEST_F(CustomerRulesTest, ANewCustomerGetsOnePriceRowPerProductInTheListOfItsUnit)
{
    // Fixes the current date, which the seeded rows carry in ROC form: 2024 - 1911 = 113, hence
    // 1130305 below.
    ScopedToday day(QDate(2024, 3, 5));
    addProduct(c(), {"P磅", S("磅"), 11, 12, 13, 14, 21, 22, 23, 24});
    addProduct(c(), {"P令", S("令"), 11, 12, 13, 95, 21, 22, 23, 90});
    // The unit is stored with blanks around it and still has to land in the list for 張, so units
    // are compared trimmed.
    addProduct(c(), {"P張", S(" 張 "), 11, 1.5, 2, 75, 21, 22, 23, 24});
    addProduct(c(), {"P才", S("才"), 11, 7, 8, 9, 21, 22, 23, 24});
    addProduct(c(), {"P空", S(""), 11, 6, 8, 9, 21, 22, 23, 24});
    // A product whose unit is NULL gets no row in any list, unlike P空, which goes to 客戶牌價明細_其它.
    addProduct(c(), {"P無", QVariant(), 11, 5, 8, 9, 21, 22, 23, 24});
    Record r;
    r.set(S("客戶代號"), S("C001"));
    r.set(S("客戶簡稱"), S("甲"));
    r.set(S("客戶全銜"), S("甲公司"));
    WriteCustomer(c(), r);
    // Returns each row of a list as one comma-joined text. Column 0, the customer's code, is left
    // out; the others come in the table's own column order, so the expected texts depend on that
    // order.
    auto listed = [&](const char* table) {
        QStringList out;
        for (const db::Row& row : c().query(S("SELECT * FROM %1 WHERE 客戶代號 = 'C001' ORDER BY 紙品代號").arg(S(table)))) {
            QStringList cells;
            for (int i = 1; i < row.size(); ++i) cells << row.text(i);
            out << cells.join(S(","));
        }
        return out;
    };
    EXPECT_EQ(listed("客戶牌價明細"), QStringList{S("P磅,11,12,1130305")});
    // P令 was given 11, 12, 13, 95: the list takes 13 as the price before discount, 95 as the
    // discount and 12 as the price after it. P張 follows the same pattern with 2, 75 and 1.5.
    EXPECT_EQ(listed("客戶牌價明細_令"), QStringList{S("P令,13,95,12,1130305")});
    EXPECT_EQ(listed("客戶牌價明細_張"), QStringList{S("P張,2,75,1.5,1130305")});
    // This list holds a single price, the second number of the product: 7 for P才 and 6 for P空.
    EXPECT_EQ(listed("客戶牌價明細_其它"), QStringList({S("P才,7,1130305"), S("P空,6,1130305")}));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 廠商牌價明細")).toInt(), 0);
}

// The source has rows both in tables a copy takes over and in tables it leaves out, so the test
// shows each side of the line.
TEST_F(CustomerRulesTest, ACopyTakesTheSourcesContactsDeliveryPointsAndPriceListsOnly)
{
    addCustomer(c(), S("C001"), S("甲"));
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人, 電話) VALUES ('C001', 2, ' 王二 ', '02-2'), ('C001', 1, '林一', NULL)"));
    c().exec(S("INSERT INTO 客戶送貨地點 (客戶代號, 代號, 簡稱, 區域) VALUES ('C001', 'C050', ' 乙 ', '北區')"));
    c().exec(S("INSERT INTO 客戶牌價明細_令 (客戶代號, 紙品代號, 折扣前令價, 折扣, 折扣後令價, 日期) "
               "VALUES ('C001', 'P1', 100, 90, 90, '1120101')"));
    c().exec(S("INSERT INTO 客戶發票資料 (客戶代號, 請款年月, 發票號碼) VALUES ('C001', '11301', 'AB1')"));
    c().exec(S("INSERT INTO 客戶銀行明細 (客戶代號, 序, 銀行) VALUES ('C001', 1, '台銀')"));
    c().exec(S("INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C001', 'A1', 95, 100)"));
    // Rows the new code already had in the two copied sub-tables go.
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C009', 7, '舊')"));
    addProduct(c(), {"P2", S("磅"), 1, 2, 3, 4, 5, 6, 7, 8});   // a copy does not seed
    Record r = shown(S("C001"), S("C001"), S("甲"));
    r.set(S("客戶全銜"), S("改過的全銜"));
    // The main row comes from the record, including the full name changed after reading, whereas
    // the sub-records come from the tables under C001. The new code is trimmed: the queries below
    // find it as C009.
    CopyCustomer(c(), r, S("C001"), S(" C009 "));
    EXPECT_EQ(c().scalar(S("SELECT 客戶全銜 FROM 客戶資料 WHERE 客戶代號 = 'C009'")), S("改過的全銜"));
    QStringList contacts;
    for (const db::Row& row : c().query(S("SELECT 序, 聯絡人, 電話 FROM 客戶明細 WHERE 客戶代號 = 'C009' ORDER BY 序")))
        contacts << row.text(0) + S("/") + row.text(1) + S("/") + row.text(2);
    EXPECT_EQ(contacts, QStringList({S("1/林一/"), S("2/王二/02-2")}));
    const db::Rows points = c().query(S("SELECT 代號, 簡稱, 區域 FROM 客戶送貨地點 WHERE 客戶代號 = 'C009'"));
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].text(0), S("C050"));
    EXPECT_EQ(points[0].text(1), S("乙"));
    // Only code and short name of a delivery point are taken along; the 區域 that the source had is
    // left NULL.
    EXPECT_TRUE(points[0].isNull(2));
    // Copied price rows keep the source's date and are not stamped with the day of the copy.
    EXPECT_EQ(c().scalar(S("SELECT 日期 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C009' AND 紙品代號 = 'P1'")), S("1120101"));
    EXPECT_EQ(c().scalar(S("SELECT 折扣 FROM 客戶牌價明細_令 WHERE 客戶代號 = 'C009'")).toDouble(), 90.0);
    // The first list stays empty because C001 had no row there and P2, a product sold by 磅, was
    // not seeded. In the other three tables C001 does have a row, which a copy must not take over.
    for (const char* t : {"客戶牌價明細", "客戶發票資料", "客戶銀行明細", "客戶紙類折扣"})
        EXPECT_EQ(rowsWhere(c(), t, "客戶代號", S("C009")), 0) << t;
}

// A copy clears the contacts already filed under its target code, so a refused copy must also
// leave C002's own contact 王二 in place, not just its main row.
TEST_F(CustomerRulesTest, ACopyOntoAUsedCodeWritesNothing)
{
    addCustomer(c(), S("C001"), S("甲"));
    addCustomer(c(), S("C002"), S("乙"));
    c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES ('C001', 1, '林一'), ('C002', 1, '王二')"));
    const QStringList before = snapshot(c(), {S("客戶資料"), S("客戶明細")});
    try {
        CopyCustomer(c(), shown(S("C001"), S("C001"), S("甲")), S("C001"), S("C002"));
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(snapshot(c(), {S("客戶資料"), S("客戶明細")}), before);
    // A new code of blanks only is refused as a rule, before the question of a duplicate key can
    // arise.
    EXPECT_THROW(CopyCustomer(c(), shown(S("C001"), S("C001"), S("甲")), S("C001"), S("  ")), RuleViolation);
}

// Each reference alone refuses the delete with its feature's name; nothing is deleted.
TEST_F(CustomerRulesTest, EachReferenceRefusesTheDeleteWithItsFeature)
{
    int n = 0;
    // Every guard gets a customer of its own, G001, G002 and so on, so the refusal can come only
    // from the one reference inserted for it.
    for (const PartyDeleteGuard& g : CustomerDeleteGuards()) {
        const QString code = S("G%1").arg(++n, 3, 10, QLatin1Char('0'));
        addCustomer(c(), code, S("客%1").arg(n));
        c().exec(S("INSERT INTO 客戶明細 (客戶代號, 序, 聯絡人) VALUES (?, 1, '人')"), {code});
        insertRow(c(), g.table, {S(g.column)}, {code});
        try {
            RemoveCustomer(c(), code);
            // ADD_FAILURE records the miss and goes on, so one run reports every guard that does
            // not hold.
            ADD_FAILURE() << g.table << " " << g.column << " did not refuse";
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S(g.feature) + S("中\r\n包含此筆相關資料, 故無法刪除資料!")) << g.table;
            EXPECT_EQ(v.title(), S("刪除警告"));
            EXPECT_EQ(v.icon(), RuleViolation::Icon::Exclamation);
        }
        EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", code), 1) << g.table;
        // The contact line is there to show that a refusal comes before any sub-record is deleted,
        // or that such a delete is undone.
        EXPECT_EQ(rowsWhere(c(), "客戶明細", "客戶代號", code), 1) << g.table;
    }
}

// The complaint is inserted first, yet the refusal names the sales system: the order of the guard
// list decides, not the order or age of the rows.
TEST_F(CustomerRulesTest, TheFirstReferenceInOrderNamesTheRefusal)
{
    addCustomer(c(), S("C001"), S("甲"));
    insertRow(c(), "客訴資料", {S("客戶代號")}, {S("C001")});
    insertRow(c(), "銷貨資料", {S("廠商代號")}, {S("C001")});   // the customer as ship-to party
    try {
        RemoveCustomer(c(), S("C001"));
        FAIL();
    } catch (const RuleViolation& v) {
        EXPECT_TRUE(v.text().startsWith(S("『銷貨作業系統』中"))) << v.text().toStdString();
    }
}

// C001 appears in two roles, as the owner of sub-records and as a delivery point of others, and
// both kinds of rows have to go. C002 and V001 show what must stay.
TEST_F(CustomerRulesTest, ADeleteTakesTheSubRecordsPriceListsAndDeliveryEntriesAlong)
{
    addCustomer(c(), S("C001"), S("甲"));
    addCustomer(c(), S("C002"), S("乙"));
    for (const char* t : {"客戶明細", "客戶銀行明細", "客戶特性說明"})
        insertRow(c(), t, {S("客戶代號"), S("序")}, {S("C001"), 1});
    insertRow(c(), "客戶送貨地點", {S("客戶代號"), S("代號")}, {S("C001"), S("C002")});
    insertRow(c(), "客戶送貨地點", {S("客戶代號"), S("代號")}, {S("C002"), S("C001")});
    // A vendor ships to it and to another customer.
    insertRow(c(), "廠商送貨地點", {S("廠商代號"), S("代號")}, {S("V001"), S("C001")});
    insertRow(c(), "廠商送貨地點", {S("廠商代號"), S("代號")}, {S("V001"), S("C002")});
    insertRow(c(), "客戶發票資料", {S("客戶代號"), S("請款年月")}, {S("C001"), S("11301")});
    for (const char* t : {"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它"})
        insertRow(c(), t, {S("客戶代號"), S("紙品代號")}, {S("C001"), S("P1")});
    insertRow(c(), "客戶紙類折扣", {S("客戶代號"), S("代號")}, {S("C001"), S("A1")});
    // Its price agreements with their lines go too, and its invoice registrations; consignment items
    // kept for no customer or another stay.
    insertRow(c(), "客戶價格資料", {S("流水單號"), S("客戶代號")}, {S("A1"), S("C001")});
    // The price lines are tied to the customer only through 流水單號, so the delete has to reach them
    // by way of their header: A1 belongs to C001 and goes, A2 belongs to C002 and stays.
    insertRow(c(), "客戶價格明細", {S("流水單號"), S("序"), S("紙品代號")}, {S("A1"), 1, S("P1")});
    insertRow(c(), "客戶價格資料", {S("流水單號"), S("客戶代號")}, {S("A2"), S("C002")});
    insertRow(c(), "客戶價格明細", {S("流水單號"), S("序"), S("紙品代號")}, {S("A2"), 1, S("P1")});
    insertRow(c(), "紙品銷貨牌價", {S("客戶代號"), S("紙品代號")}, {S("C001"), S("P1")});
    // This row neither refuses the delete nor goes with it: C001 is still counted once here
    // afterwards.
    insertRow(c(), "客戶發票登錄資料", {S("發票號碼"), S("客戶代號")}, {S("AB00000001"), S("C001")});
    insertRow(c(), "客戶發票登錄資料", {S("發票號碼"), S("客戶代號")}, {S("AB00000002"), S("C002")});
    insertRow(c(), "寄庫庫存資料", {S("紙品代號"), S("客戶代號")}, {S("K1"), S("C002")});
    insertRow(c(), "寄庫庫存資料", {S("紙品代號"), S("客戶代號")}, {S("K2"), S("")});
    RemoveCustomer(c(), S("C001"));
    for (const char* t : {"客戶資料", "客戶明細", "客戶銀行明細", "客戶特性說明", "客戶送貨地點", "客戶發票資料", "客戶牌價明細",
                          "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它", "客戶紙類折扣"})
        EXPECT_EQ(rowsWhere(c(), t, "客戶代號", S("C001")), 0) << t;
    EXPECT_EQ(rowsWhere(c(), "客戶送貨地點", "代號", S("C001")), 0);
    // C002's only delivery point was C001, so its list ends up empty although C002 itself remains.
    EXPECT_EQ(rowsWhere(c(), "客戶送貨地點", "客戶代號", S("C002")), 0);
    EXPECT_EQ(rowsWhere(c(), "廠商送貨地點", "代號", S("C001")), 0);
    EXPECT_EQ(rowsWhere(c(), "廠商送貨地點", "代號", S("C002")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C002")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶價格資料", "客戶代號", S("C001")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶價格明細", "流水單號", S("A1")), 0);
    EXPECT_EQ(rowsWhere(c(), "紙品銷貨牌價", "客戶代號", S("C001")), 0);
    EXPECT_EQ(rowsWhere(c(), "客戶價格資料", "客戶代號", S("C002")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶價格明細", "流水單號", S("A2")), 1);
    EXPECT_EQ(rowsWhere(c(), "客戶發票登錄資料", "客戶代號", S("C001")), 1);   // a register no menu reaches: it stays
    EXPECT_EQ(rowsWhere(c(), "客戶發票登錄資料", "客戶代號", S("C002")), 1);
    EXPECT_EQ(db::jetVal(c().scalar(S("SELECT COUNT(*) FROM 寄庫庫存資料"))), 2);
}

// A customer's or a vendor's delete that fails at any of its statements (a guard's read, a delete of
// its rows, the commit) leaves every table as it was: the row and the sub-records deleted before the
// failure are back.
TEST_F(CustomerRulesTest, ADeleteThatFailsAtAnyStatementLeavesEveryTable)
{
    // The rows below cover the tables a delete clears and must include nothing a delete guard
    // looks for. With such a reference the delete would be refused each time and no round could
    // run to its end.
    addCustomer(c(), S("C001"), S("甲"));
    addCustomer(c(), S("C002"), S("乙"));
    for (const char* t : {"客戶明細", "客戶銀行明細", "客戶特性說明"})
        insertRow(c(), t, {S("客戶代號"), S("序")}, {S("C001"), 1});
    insertRow(c(), "客戶送貨地點", {S("客戶代號"), S("代號")}, {S("C002"), S("C001")});
    insertRow(c(), "客戶發票資料", {S("客戶代號"), S("請款年月")}, {S("C001"), S("11301")});
    insertRow(c(), "客戶紙類折扣", {S("客戶代號"), S("代號")}, {S("C001"), S("A1")});
    insertRow(c(), "客戶價格資料", {S("流水單號"), S("客戶代號")}, {S("A1"), S("C001")});
    insertRow(c(), "客戶價格明細", {S("流水單號"), S("序"), S("紙品代號")}, {S("A1"), 1, S("P1")});
    addVendor(c(), S("V001"), S("丙"));
    insertRow(c(), "廠商明細", {S("廠商代號"), S("序")}, {S("V001"), 1});
    insertRow(c(), "廠商紙類折扣", {S("廠商代號"), S("代號")}, {S("V001"), S("A1")});
    insertRow(c(), "廠商送貨地點", {S("廠商代號"), S("代號")}, {S("V001"), S("C002")});
    for (const char* t : {"客戶牌價明細", "客戶牌價明細_令", "客戶牌價明細_張", "客戶牌價明細_其它"})
        insertRow(c(), t, {S("客戶代號"), S("紙品代號")}, {S("C001"), S("P1")});
    for (const char* t : {"廠商牌價明細", "廠商牌價明細_令", "廠商牌價明細_張", "廠商牌價明細_其它"})
        insertRow(c(), t, {S("廠商代號"), S("紙品代號")}, {S("V001"), S("P1")});
    const std::vector<std::pair<const char*, std::function<void(db::Connection&)>>> deletes = {
        {"customer", [](db::Connection& k) { RemoveCustomer(k, S("C001")); }},
        {"vendor", [](db::Connection& k) { RemoveVendor(k, S("V001")); }},
    };
    for (const auto& [name, remove] : deletes) {
        // Dumps the whole database rather than chosen tables, and is taken anew for each delete
        // because the customer's successful run has already changed the data before the vendor's
        // turn.
        const QString before = test::DumpDatabase(c());
        int failAt = 1;
        for (;; ++failAt) {
            test::FailingConnection failing(c(), failAt);
            try {
                remove(failing);
            } catch (const db::Error&) {
                ASSERT_EQ(test::DumpDatabase(c()), before) << name << " failing at " << failAt << ": " << failing.lastStatement().toStdString();
                continue;
            }
            break;
        }
        EXPECT_GT(failAt, 8) << name;   // past every delete of its rows
        // Guards against a delete that gets through without doing anything, which would satisfy
        // every comparison above.
        EXPECT_NE(test::DumpDatabase(c()), before) << name;
    }
    EXPECT_EQ(rowsWhere(c(), "客戶資料", "客戶代號", S("C001")), 0);
    EXPECT_EQ(rowsWhere(c(), "廠商資料", "廠商代號", S("V001")), 0);
}

// With no customers there is nothing to count on from, and the proposal is empty.
TEST_F(CustomerRulesTest, TheProposalFollowsTheHighestCodeInTextOrder)
{
    EXPECT_EQ(ProposeCustomerCode(c()), QString());
    struct Case {
        QStringList stored;
        const char* next;
    };
    // C0099 gives C0100 with its zeros kept. C9 sorts above C10 as text, so counting goes on from
    // 9. C999 grows by a digit to C1000, ABC has no number and comes back unchanged, and A12B
    // becomes A013: 12 plus one, filled up to the old length.
    for (const Case& k : {Case{{S("C0099"), S("C0005")}, "C0100"}, Case{{S("C9"), S("C10")}, "C10"},
                          Case{{S("C999")}, "C1000"}, Case{{S("ABC")}, "ABC"}, Case{{S("A12B")}, "A013"}}) {
        // Each case starts from an empty table, as a higher code left over from the case before
        // would decide the result.
        c().exec(S("DELETE FROM 客戶資料"));
        for (const QString& code : k.stored) addCustomer(c(), code, code);
        EXPECT_EQ(ProposeCustomerCode(c()), S(k.next)) << k.stored.join(S(",")).toStdString();
    }
}

// Each column is compared with itself only: 222 is stored as 電話2, so a new customer with 222 as
// 電話1 is not reported.
TEST_F(CustomerRulesTest, AProbableDuplicateIsTheSameValueInTheSameColumn)
{
    addCustomer(c(), S("C001"), S("甲"));
    c().exec(S("UPDATE 客戶資料 SET 電話1 = '111', 電話2 = '222', 傳真號碼 = '333', 統一編號 = '444' WHERE 客戶代號 = 'C001'"));
    struct Case {
        const char* column;
        const char* value;
        bool duplicate;
    };
    for (const Case& k : {Case{"客戶簡稱", "甲", true}, Case{"電話1", "111", true}, Case{"電話2", "222", true},
                          Case{"傳真號碼", "333", true}, Case{"統一編號", "444", true}, Case{"電話1", "222", false},
                          Case{"電話2", "", false}}) {
        Record r;
        // Gives the record a short name no customer has, unless the short name is the column under
        // test, so that a hit can come only from the value being tried.
        r.set(S("客戶簡稱"), S(k.column) == S("客戶簡稱") ? S(k.value) : S("新"));
        r.set(S(k.column), S(k.value));
        EXPECT_EQ(HasProbableCustomerDuplicate(c(), r), k.duplicate) << k.column << "=" << k.value;
    }
}

// CheckCustomer works on the record it is given: a date of six digits is filled up in place,
// 990101 becoming 0990101, so callers must save the record after the check and not an earlier
// copy.
TEST_F(CustomerRulesTest, CheckNamesTheRequiredFieldsAndTheDate)
{
    struct Case {
        const char* code;
        const char* name;
        const char* full;
        const char* date;
        const char* message;   // nullptr: passes
        const char* stored;    // the date after the check
    };
    // The required fields count as missing when they hold only blanks, while the date may be left
    // out. 1131301 fails on month 13 and 12 is too short, but the five digits 11301 pass and stay
    // as typed.
    for (const Case& k : {Case{"C1", "甲", "甲公司", "1130101", nullptr, "1130101"},
                          Case{"C1", "甲", "甲公司", "990101", nullptr, "0990101"},
                          Case{"C1", "甲", "甲公司", "", nullptr, ""},
                          Case{" ", "甲", "甲公司", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", ""},
                          Case{"C1", "", "甲公司", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", ""},
                          Case{"C1", "甲", " ", "", "「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!", ""},
                          Case{"C1", "甲", "甲公司", "1131301", "「建檔日期」日期輸入錯誤!", "1131301"},
                          Case{"C1", "甲", "甲公司", "11301", nullptr, "11301"},
                          Case{"C1", "甲", "甲公司", "12", "「建檔日期」日期輸入錯誤!", "12"}}) {
        Record r;
        r.set(S("客戶代號"), S(k.code));
        r.set(S("客戶簡稱"), S(k.name));
        r.set(S("客戶全銜"), S(k.full));
        r.set(S("建檔日期"), S(k.date));
        try {
            CheckCustomer(r);
            // Reached only when nothing was thrown, so a case that expects a message fails here.
            EXPECT_EQ(k.message, nullptr) << k.date;
        } catch (const RuleViolation& v) {
            EXPECT_EQ(v.text(), S(k.message ? k.message : ""));
            EXPECT_EQ(v.title(), S("錯誤"));
            // The icon depends on the kind of fault: a wrong date shows an exclamation mark,
            // missing fields a stop sign. The case's own message tells which one applies.
            EXPECT_EQ(v.icon(), S(k.message).contains(S("日期")) ? RuleViolation::Icon::Exclamation : RuleViolation::Icon::Stop);
        }
        // Runs after both outcomes: a refused date must stay in the record exactly as the user
        // typed it.
        EXPECT_EQ(r.text(S("建檔日期")), S(k.stored));
    }
}

// Each save hands over the full list of lines, which takes the place of what was stored; a line
// left out is thereby deleted.
TEST_F(CustomerRulesTest, SubRecordSavesReplaceTheLinesInOneTransaction)
{
    addCustomer(c(), S("C001"), S("甲"));
    SaveCustomerContacts(c(), S("C001"), {{S(" 林一 "), S("台北"), S("02"), S(""), S(""), S("")}, {S(""), S(""), S(""), S(""), S(""), S("")}});
    SaveCustomerContacts(c(), S("C001"), {{S("王二"), S(""), S(""), S(""), S(""), S("")}, {S("林一"), S(""), S(""), S(""), S(""), S("")}});
    QStringList rows;
    for (const db::Row& r : ReadCustomerContacts(c(), S("C001"))) rows << r.text(0);
    EXPECT_EQ(rows, QStringList({S("王二"), S("林一")}));
    EXPECT_EQ(c().scalar(S("SELECT 序 FROM 客戶明細 WHERE 聯絡人 = '林一'")).toInt(), 2);

    SaveCustomerDeliveryPoints(c(), S("C001"), {{S("C050"), S("乙"), S("北區")}});
    const QStringList before = snapshot(c(), {S("客戶送貨地點")});
    try {
        // The same delivery point twice breaks the table's key at the second line. By then the old
        // lines have been replaced, so C050 is there afterwards only if delete and inserts share
        // one transaction.
        SaveCustomerDeliveryPoints(c(), S("C001"), {{S("C060"), S("丙"), S("")}, {S("C060"), S("丙"), S("")}});
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(snapshot(c(), {S("客戶送貨地點")}), before);

    addCategory(c(), S("A1"), S("模造紙"));
    addCategory(c(), S("B1"), S("銅版紙"));
    c().exec(S("INSERT INTO 客戶紙類折扣 (客戶代號, 代號, 令折扣, 張折扣) VALUES ('C001', 'B1', 100, 100), "
               "('C001', 'A1', 100, 100), ('C001', 'Z9', 100, 100)"));
    QStringList shownRows;
    for (const db::Row& r : ReadCustomerCategoryDiscounts(c(), S("C001"))) shownRows << r.text(0) + r.text(1);
    EXPECT_EQ(shownRows, QStringList({S("A1模造紙"), S("B1銅版紙")}));   // a gone category is not shown
    // Each line holds code, name and the two discounts as text. Afterwards two rows are left: Z9,
    // which the list above did not show, goes with the replaced lines.
    SaveCustomerCategoryDiscounts(c(), S("C001"), {{S("A1"), S("模造紙"), S("95.00"), S("")}, {S("B1"), S("銅版紙"), S("92.50"), S("x")}});
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 客戶紙類折扣 WHERE 客戶代號 = 'C001'")).toInt(), 2);
    EXPECT_EQ(c().scalar(S("SELECT 令折扣 FROM 客戶紙類折扣 WHERE 代號 = 'A1'")).toDouble(), 95.0);
    // A discount left blank reads back as 0, not as the 100 that was stored before.
    EXPECT_EQ(c().scalar(S("SELECT 張折扣 FROM 客戶紙類折扣 WHERE 代號 = 'A1'")).toDouble(), 0.0);
    EXPECT_EQ(c().scalar(S("SELECT 令折扣 FROM 客戶紙類折扣 WHERE 代號 = 'B1'")).toDouble(), 92.5);

    // The four values go by position, the first to 員工人數 and the last to 客戶性質, and are trimmed like
    // the description line that follows them.
    SaveCustomerCredit(c(), S("C001"), {S(" 12 "), S("1990"), S("500萬"), S("經銷")}, {{S(" 信用佳 ")}});
    EXPECT_EQ(c().scalar(S("SELECT 員工人數 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("12"));
    EXPECT_EQ(c().scalar(S("SELECT 客戶性質 FROM 客戶資料 WHERE 客戶代號 = 'C001'")), S("經銷"));
    EXPECT_EQ(c().scalar(S("SELECT 特性說明 FROM 客戶特性說明 WHERE 客戶代號 = 'C001' AND 序 = 1")), S("信用佳"));
    // The marks tell which sub-records a customer has: the line just saved sets creditNotes, while
    // no bank was ever entered for C001.
    EXPECT_TRUE(ReadCustomerMarks(c(), S("C001")).creditNotes);
    EXPECT_FALSE(ReadCustomerMarks(c(), S("C001")).banks);

    // Unlike the other entries this text is kept exactly, with its leading blanks and line break.
    // For a code without a customer the read returns no value at all.
    SaveCustomerExperience(c(), S("C001"), S("  第一行\n第二行"));
    EXPECT_EQ(ReadCustomerExperience(c(), S("C001")).value_or(QString()), S("  第一行\n第二行"));
    EXPECT_FALSE(ReadCustomerExperience(c(), S("C999")).has_value());
}

// An entry must equal the code, the short name or the index code in full, and exactly one customer
// may match: YI belongs to two, and C00 is only the beginning of a code.
TEST_F(CustomerRulesTest, EntriesFindTheOneCustomerByCodeNameOrIndexCode)
{
    addCustomer(c(), S("C001"), S("甲"), S("索引簡碼"), S("JIA"));
    addCustomer(c(), S("C002"), S("乙"), S("索引簡碼"), S("YI"));
    addCustomer(c(), S("C003"), S("丙"), S("索引簡碼"), S("YI"));
    EXPECT_EQ(FindCustomerByEntry(c(), S("C001")), std::make_optional(std::make_pair(S("C001"), S("甲"))));
    EXPECT_EQ(FindCustomerByEntry(c(), S("甲")), std::make_optional(std::make_pair(S("C001"), S("甲"))));
    EXPECT_EQ(FindCustomerByEntry(c(), S("JIA")), std::make_optional(std::make_pair(S("C001"), S("甲"))));
    EXPECT_FALSE(FindCustomerByEntry(c(), S("YI")).has_value());   // two match
    EXPECT_FALSE(FindCustomerByEntry(c(), S("C00")).has_value());
    EXPECT_EQ(QuickFindCustomer(c(), S("乙"), QString()), S("C002"));
    EXPECT_EQ(QuickFindCustomer(c(), S("乙"), S("C002")), S("C002"));
    // Name and code given together must belong to the same customer; 乙 is C002, so asking for it
    // with C003 finds nothing. An empty argument sets no condition, as the lines around this one
    // show.
    EXPECT_EQ(QuickFindCustomer(c(), S("乙"), S("C003")), QString());
    EXPECT_EQ(QuickFindCustomer(c(), QString(), S("C003")), S("C003"));
}

} // namespace

} // namespace customer_rules_test

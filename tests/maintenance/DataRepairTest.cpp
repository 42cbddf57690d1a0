// The data reorganisation: fixed repairs, the fix-up chain from its marker, each step whole or not
// at all, a failed step retried by the next run.
#include "MaintenanceFixture.h"
#include "admin/Company.h"
#include "maintenance/DataRepair.h"
#include "common/core/globals.h"
#include <QElapsedTimer>
#include <random>

using namespace maintenancetest;
using test::InsertRow;
using V = std::vector<std::pair<const char*, QVariant>>;

namespace {

// Fixture whose helpers write and read old-style rows through the test's own connection. The step
// hook belongs to no fixture object, so it has to be taken off after each test.
class DataRepair : public AdminTest {
protected:
    void TearDown() override
    {
        // The tests install lambdas that capture a local vector by reference; one left in place
        // would write to a dead vector when the next test runs the chain. It is cleared before the
        // base class takes the database down.
        SetFixupStepHook({});
        AdminTest::TearDown();
    }
    // Leaves exactly one company row, whose 選項 holds the given marker. A null QVariant stores a
    // null, which the chain must treat like an empty marker.
    void company(const QVariant& marker)
    {
        c().exec("DELETE FROM 公司基本資料");
        InsertRow(c(), "公司基本資料", V{{"公司名稱", "臺北紙業"}, {"選項", marker}});
    }
    QString marker() { return c().scalar("SELECT 選項 FROM 公司基本資料").toString(); }
    QVariant at(const QString& sql, const db::Params& p = {}) { return c().scalar(sql, p); }

    // Data that every step it names changes in a way a test can see.
    void seedOldData()
    {
        // The kill test seeds again in every round, so rows left by the round before must go
        // first. Otherwise the counts and single-value reads in effects() would see old and new
        // rows together.
        for (const char* t : {"系統資料", "片語資料", "客戶資料", "進貨資料", "進貨明細", "銷貨出庫明細", "紙品資料", "部門資料"})
            c().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        // Each setting starts at a value its step changes: 請款單合計用乘算 goes 0 to 1 in step 11, 令重小數位數
        // goes 3 to 2 in step 14, 廠商單價回填 goes 0 to 1 in step 18.
        InsertRow(c(), "系統資料", V{{"請款單合計用乘算", 0}, {"令重小數位數", 3}, {"客戶單價回填", 0}, {"廠商單價回填", 0}});
        InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"令重", 53.2}, {"計價單位", "磅"}});
        // Marked as taken in whole, by its wrong quantity.
        InsertRow(c(), "進貨資料", V{{"進貨單號", "A1"}, {"單別", "進貨"}, {"已入庫", 1}});
        // No intake line is seeded for A1, so the 99 has no support. Step 1 must bring 已入數量 to 0
        // and clear 已入庫 on the header with it.
        InsertRow(c(), "進貨明細", V{{"進貨單號", "A1"}, {"序", 1}, {"紙品代號", "P1"}, {"令數", 4}, {"已入數量", 99}});
        // 2.5 reams with 令 still 0: step 2 splits them, and effects() looks for 令 = 2.
        InsertRow(c(), "銷貨出庫明細", V{{"出庫單號", "B1"}, {"序", 1}, {"紙品代號", "P1"}, {"令數", 2.5}, {"令", 0}, {"張", 0}});
        // One old row under 01-計價單位; step 4 leaves nine there, so the count tells before from
        // after.
        InsertRow(c(), "片語資料", V{{"代號", "01-099"}, {"類別", "01-計價單位"}, {"內容", "舊"}});
        InsertRow(c(), "片語資料", V{{"代號", "09-001"}, {"類別", "09-品質等級"}, {"內容", "A"}});
        InsertRow(c(), "片語資料", V{{"代號", "07-001"}, {"類別", "07-廠商性質"}, {"內容", "B"}});
        InsertRow(c(), "客戶資料", V{{"客戶代號", "C1"}, {"電話1", QVariant()}});
    }
    // Which of the visible effects are there, by step.
    std::map<int, bool> effects()
    {
        // On freshly seeded data every entry is false, and after its step it is true, so the map
        // shows how far a chain got. Steps without an entry leave no effect that is checked here.
        // An entry must not turn true through another step, or the kill test would misjudge the
        // marker.
        return {
            {1, at("SELECT 已入數量 FROM 進貨明細").toDouble() == 0 && at("SELECT 已入庫 FROM 進貨資料").toInt() == 0},
            {2, at("SELECT 令 FROM 銷貨出庫明細").toDouble() == 2},
            {4, at("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = '01-計價單位'").toInt() == 9},
            {11, at("SELECT 請款單合計用乘算 FROM 系統資料").toInt() == 1},
            {14, at("SELECT 令重小數位數 FROM 系統資料").toInt() == 2},
            {16, !at("SELECT 電話1 FROM 客戶資料").isNull()},
            {18, at("SELECT 廠商單價回填 FROM 系統資料").toInt() == 1},
            {19, at("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = '09-品質等級'").toInt() == 0},
            {20, at("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = '07-廠商性質'").toInt() == 0},
            {21, at("SELECT 紙品代號1 FROM 進貨明細").toString() == "P1"},
        };
    }
};

// Runs the chain from several markers and checks the steps called, the first step reported and the
// marker left behind.
TEST_F(DataRepair, TheChainStartsAfterTheMarker)
{
    struct Case {
        QVariant marker;
        int first;        // 0: no step
        QString after;
    };
    const QString full = FixupMarker(21);
    // The marker holds one 2 per finished step, counted from the front. "22222" means five done,
    // so steps 6 to 21 run; "12" has no 2 in front, so the chain starts at 1. A marker longer than
    // 21 runs no step and is kept as it stands, not cut to 21.
    const Case cases[] = {
        {QVariant(), 1, full}, {"", 1, full}, {"22222", 6, full}, {"12", 1, full},
        {full, 0, full}, {QString(25, '2'), 0, QString(25, '2')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.marker.toString().toStdString());
        company(k.marker);
        std::vector<int> ran;
        SetFixupStepHook([&](int s) { ran.push_back(s); });
        const ReorganizeOutcome out = ReorganizeData(c());
        EXPECT_EQ(out.firstStep, k.first);
        EXPECT_EQ(out.failedStep, 0) << out.error.toStdString();
        std::vector<int> want;
        // A first step of 0 stops this loop at once, so the expected list is empty when no step is
        // due.
        for (int s = k.first; k.first && s <= 21; ++s) want.push_back(s);
        EXPECT_EQ(ran, want);
        EXPECT_EQ(marker(), k.after);
    }
}

// The marker lives in the company row. With no row there is nowhere to record progress, so the
// second run starts from step 1 again.
TEST_F(DataRepair, WithoutACompanyRowEveryRunDoesEveryStepAndWritesNoMarker)
{
    std::vector<int> ran;
    SetFixupStepHook([&](int s) { ran.push_back(s); });
    ReorganizeData(c());
    ReorganizeData(c());
    // Two runs of 21 steps each.
    EXPECT_EQ(ran.size(), 42u);
    EXPECT_EQ(at("SELECT COUNT(*) FROM 公司基本資料").toInt(), 0);
}

// Makes step 14 fail through the hook, then runs again without it. The marker, the data and the
// outcome must agree after both runs.
TEST_F(DataRepair, AFailedStepStopsTheChainLeavesNothingOfItselfAndIsRetried)
{
    seedOldData();
    company("2222222222222");   // steps 1-13 done
    // An exception from the hook counts as a failure of that step, and its text comes back in the
    // outcome instead of reaching the caller.
    SetFixupStepHook([](int s) {
        if (s == 14) throw std::runtime_error("disk full");
    });
    const ReorganizeOutcome out = ReorganizeData(c());
    EXPECT_EQ(out.firstStep, 14);
    EXPECT_EQ(out.failedStep, 14);
    EXPECT_EQ(out.error, "disk full");
    EXPECT_EQ(FixupStepTitle(out.failedStep), "修正資料14錯誤");
    // The marker moves together with a step's work, so a rolled back step 14 leaves it at 13. That
    // is what makes the retry start at the right step.
    EXPECT_EQ(marker(), FixupMarker(13));
    EXPECT_EQ(at("SELECT 令重小數位數 FROM 系統資料").toInt(), 3) << "the failed step's work is rolled back";
    EXPECT_EQ(at("SELECT 客戶單價回填 FROM 系統資料").toInt(), 0) << "no later step ran";

    // With the hook gone the cause of the failure is gone too; the second run has just the stored
    // marker to tell it where to go on.
    SetFixupStepHook({});
    const ReorganizeOutcome again = ReorganizeData(c());
    EXPECT_EQ(again.firstStep, 14);
    EXPECT_EQ(again.failedStep, 0);
    EXPECT_EQ(marker(), FixupMarker(21));
    EXPECT_EQ(at("SELECT 令重小數位數 FROM 系統資料").toInt(), 2);
    EXPECT_EQ(at("SELECT 客戶單價回填 FROM 系統資料").toInt(), 1);
}

TEST_F(DataRepair, ANewCompanyRowAndAnUpgradedDatabaseNeedNoStep)
{
    CompanyRecord rec;
    rec.公司名稱 = "新公司";
    // The record sets no marker, yet the row written for a new company carries the full one.
    // Without it the first reorganisation would run old repairs over new data.
    WriteCompany(c(), rec);
    EXPECT_EQ(marker(), FixupMarker(21));
    EXPECT_EQ(FixupStepsDone(c()), 21);
    std::vector<int> ran;
    SetFixupStepHook([&](int s) { ran.push_back(s); });
    // The hook list is checked as well as the outcome, so a step that ran without being reported
    // would show.
    EXPECT_EQ(ReorganizeData(c()).firstStep, 0);
    EXPECT_TRUE(ran.empty());
}

// Each repaired column gets a row that needs the default and, for most, a neighbour that already
// has a value, to show that stored data survives the repair.
TEST_F(DataRepair, FixedRepairsFillOnlyWhatIsEmpty)
{
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"規格單位", ""}});
    // For 規格單位 it is the empty text that is filled: P1 becomes 英吋, while the null of P2 stays
    // null. Other columns go by other rules, as the next test shows.
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P2"}, {"規格單位", QVariant()}});
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P3"}, {"規格單位", "公分"}});
    // The two accounts are judged one by one: the blank debit side takes 1201 and its name, the
    // credit side keeps 4999.
    InsertRow(c(), "銷貨出庫資料", V{{"出庫單號", "B1"}, {"借方會計科目", "  "}, {"貸方會計科目", "4999"}});
    InsertRow(c(), "銷貨出庫明細", V{{"出庫單號", "B1"}, {"序", 1}, {"小計", QVariant()}, {"稅額", 5}});
    InsertRow(c(), "客戶資料", V{{"客戶代號", "C1"}, {"客戶", QVariant()}, {"廠商", 1}});
    InsertRow(c(), "片語資料", V{{"代號", "02-001"}, {"類別", "02-規格單位"}, {"內容", "x"}});
    addUser("A", "管理", "Y");
    addUser("U", "職員", "N");
    addUser("B", "轉入管理", "Y ");   // converted data: an administrator all the same
    // No sales line S9 exists, so this deduction hangs on nothing and the repair deletes it.
    InsertRow(c(), "銷貨扣庫存記錄", V{{"銷貨單號", "S9"}, {"銷貨序", 1}, {"序", 1}});
    RunFixedRepairs(c());

    EXPECT_EQ(at("SELECT 規格單位 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toString(), "英吋");
    EXPECT_TRUE(at("SELECT 規格單位 FROM 紙品資料 WHERE 紙品代號 = 'P2'").isNull());
    EXPECT_EQ(at("SELECT 規格單位 FROM 紙品資料 WHERE 紙品代號 = 'P3'").toString(), "公分");
    EXPECT_EQ(at("SELECT 借方會計科目 FROM 銷貨出庫資料").toString(), "1201");
    EXPECT_EQ(at("SELECT 借方科目名稱 FROM 銷貨出庫資料").toString(), "應收帳款");
    EXPECT_EQ(at("SELECT 貸方會計科目 FROM 銷貨出庫資料").toString(), "4999");
    EXPECT_EQ(at("SELECT 小計 FROM 銷貨出庫明細").toDouble(), 0);
    EXPECT_FALSE(at("SELECT 小計 FROM 銷貨出庫明細").isNull());
    EXPECT_EQ(at("SELECT 稅額 FROM 銷貨出庫明細").toDouble(), 5);
    EXPECT_EQ(at("SELECT 客戶 FROM 客戶資料").toInt(), 0);
    EXPECT_EQ(at("SELECT 廠商 FROM 客戶資料").toInt(), 1);
    // The single phrase seeded under 02-規格單位 is deleted, not renamed or moved.
    EXPECT_EQ(at("SELECT COUNT(*) FROM 片語資料").toInt(), 0);
    EXPECT_EQ(at("SELECT 會計權限 FROM 使用者資料 WHERE 代號 = 'A'").toString(), "1");
    // Each of the ten characters is one right, and an administrator gets them all. The detail row
    // is checked apart from the summary flag because they are in different tables.
    EXPECT_EQ(at("SELECT 會計細部 FROM 使用者資料明細 WHERE 代號 = 'A'").toString(), "1111111111");
    EXPECT_EQ(at("SELECT 會計權限 FROM 使用者資料 WHERE 代號 = 'U'").toString(), "0");
    EXPECT_EQ(at("SELECT 生產權限 FROM 使用者資料 WHERE 代號 = 'B'").toString(), "1");
    EXPECT_EQ(at("SELECT 生產細部 FROM 使用者資料明細 WHERE 代號 = 'B'").toString(), "1111111111");
    EXPECT_EQ(at("SELECT COUNT(*) FROM 銷貨扣庫存記錄").toInt(), 0) << "a deduction of no sales line is removed";
}

// The kinds of the stock adjustments and the empty-text defaults fill a null only; a blank stays blank,
// while the account codes, the consignment's 運送 and the receipt's 外埠 take their default when blank too.
TEST_F(DataRepair, FixedRepairsTellNullFromBlankWhereTheyFillNullOnly)
{
    // One stored value of one column and what it must read after the repairs. The key column
    // differs from table to table, so it is named here too.
    struct Case {
        const char* table;
        const char* key;
        const char* column;
        const char* stored;   // nullptr: null
        QString after;
    };
    const Case cases[] = {
        {"入庫資料", "入庫單號", "單別", nullptr, "入庫"},        {"入庫資料", "入庫單號", "單別", "", ""},
        {"出庫資料", "出庫單號", "單別", nullptr, "出庫"},        {"出庫資料", "出庫單號", "單別", " ", " "},
        {"運送明細", "運送單號", "來源", " ", " "},              {"進料入庫明細", "入庫單號", "議價說明", nullptr, ""},
        {"進貨明細", "進貨單號", "議價說明", " ", " "},
        {"客戶資料", "客戶代號", "索引簡碼", " ", " "},          {"客戶資料", "客戶代號", "等級", nullptr, ""},
        {"銷貨出庫資料", "出庫單號", "借方會計科目", " ", "1201"}, {"寄庫出庫資料", "單號", "運送", "", "N"},
        {"收款銷帳資料", "銷帳單號", "外埠", " ", "0"},
    };
    int n = 0;
    for (const Case& k : cases) {
        // The keys run K1, K2 and so on in case order. The second loop sets n back to 0 and counts
        // the same way, so the cases must not be reordered between the loops.
        const QString key = QStringLiteral("K%1").arg(++n);
        // A nullptr is stored as a null, while "" is stored as an empty text. Mixing them up here
        // would make the null-only cases meaningless.
        V row{{k.key, key}, {k.column, k.stored ? QVariant(QString::fromUtf8(k.stored)) : QVariant()}};
        if (S(k.table).endsWith(S("明細"))) row.push_back({"序", 1});
        // This table's row gets a date and a customer besides its number; the other tables do with
        // the key and, for line tables, 序.
        if (S(k.table) == S("收款銷帳資料")) row.insert(row.end(), {{"日期", "1151217"}, {"客戶代號", "C1"}});
        InsertRow(c(), k.table, row);
    }
    RunFixedRepairs(c());
    n = 0;
    for (const Case& k : cases) {
        const QString key = QStringLiteral("K%1").arg(++n);
        SCOPED_TRACE(std::string(k.table) + "." + k.column + " " + (k.stored ? "'" + std::string(k.stored) + "'" : "null"));
        const QVariant v = at(S("SELECT %1 FROM %2 WHERE %3 = ?").arg(S(k.column), S(k.table), S(k.key)), {key});
        // A null would read as "" and pass the comparison below in the cases that expect an empty
        // text, so it is ruled out first.
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), k.after);
    }
}

// One run from step 2 to the end over rows that need several steps. Later steps see what earlier
// ones wrote, so the expected values are those after step 21, not after the step named beside the
// row.
TEST_F(DataRepair, StepsRepairWhatTheyName)
{
    company("2");   // step 1 done
    // Step 2: reams and sheets of each line, the ream weight from the product.
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"令重", 53.2}, {"計價單位", "磅"}, {"類別", "道林"}});
    // The category name is in no row of 紙品類別資料, so step 13 clears both the name and the code X.
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P2"}, {"類別", "沒有"}, {"類別代號", "X"}});
    // Line number, reams, then the expected 令 and 張. A ream has 500 sheets and the whole part is
    // cut toward zero: 2.5 gives 2 and 0.5 × 500 = 250; -1.2 gives -1 and -0.2 × 500 = -100, not
    // -2 and 400.
    const std::tuple<int, double, double, double> lines[] = {{1, 2.5, 2, 250}, {2, 3, 3, 0}, {3, -1.2, -1, -100}};
    // The prices are 501, 502 and 503, so the product's 銷貨牌價 shows which line was taken: the last
    // gives 503.
    for (const auto& [n, reams, r, s] : lines)
        InsertRow(c(), "銷貨出庫明細", V{{"出庫單號", "B1"}, {"序", n}, {"紙品代號", "P1"}, {"令數", reams}, {"計價單位", "令"},
                                      {"單價", 500 + n}});
    // Step 9: the product's prices from its last priced line.
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I1"}, {"序", 1}, {"紙品代號", "P1"}, {"計價單位", "令"}, {"單價", 500},
                                      {"單位", "張"}, {"進貨單號", "A1"}, {"進貨序", 1}});
    // Step 3: a purchase line of a product priced by the pound is priced by the ream; the intake line takes its unit.
    InsertRow(c(), "進貨明細", V{{"進貨單號", "A1"}, {"序", 1}, {"紙品代號", "P1"}, {"計價單位", "張"}});
    // I2 comes after I1, so its 560 must win over the 500 of I1 as list price, and its 3.2 becomes
    // the price per pound.
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I2"}, {"序", 1}, {"紙品代號", "P1"}, {"計價單位", "磅"}, {"磅價", 3.2}, {"單價", 560}});
    // Step 13: categories by name. Step 15: departments in code order. Step 17: one discount exists.
    InsertRow(c(), "紙品類別資料", V{{"代號", "B"}, {"類別", "道林"}});
    // Two codes share one name, and B is inserted first. P1 must end with A, so the choice follows
    // the code and not the order of insertion.
    InsertRow(c(), "紙品類別資料", V{{"代號", "A"}, {"類別", "道林"}});
    // Inserted out of order and with blanks around one name: the phrases must come out numbered by
    // department code, with the name trimmed.
    for (auto [code, name] : {std::pair{"03", "三"}, std::pair{"01", " 一 "}, std::pair{"02", "二"}})
        InsertRow(c(), "部門資料", V{{"代號", code}, {"部門", name}});
    InsertRow(c(), "客戶資料", V{{"客戶代號", "C1"}});
    InsertRow(c(), "客戶資料", V{{"客戶代號", "C2"}});
    // Two customers and two category codes make four pairs. This one exists, so three are added at
    // 100 and the 90 and 95 here stay.
    InsertRow(c(), "客戶紙類折扣", V{{"客戶代號", "C1"}, {"代號", "A"}, {"令折扣", 90}, {"張折扣", 95}});

    const ReorganizeOutcome out = ReorganizeData(c());
    ASSERT_EQ(out.failedStep, 0) << out.error.toStdString();

    for (const auto& [n, reams, r, s] : lines) {
        SCOPED_TRACE(reams);
        EXPECT_EQ(at("SELECT 令 FROM 銷貨出庫明細 WHERE 序 = ?", {n}).toDouble(), r);
        EXPECT_EQ(at("SELECT 張 FROM 銷貨出庫明細 WHERE 序 = ?", {n}).toDouble(), s);
        EXPECT_DOUBLE_EQ(at("SELECT 令重 FROM 銷貨出庫明細 WHERE 序 = ?", {n}).toDouble(), 53.2);
        EXPECT_EQ(at("SELECT 計價單位 FROM 銷貨出庫明細 WHERE 序 = ?", {n}).toString(), "磅") << "step 3: the product's unit";
    }
    EXPECT_EQ(at("SELECT 計價單位 FROM 進貨明細").toString(), "令");
    EXPECT_EQ(at("SELECT 單位 FROM 進料入庫明細 WHERE 入庫單號 = 'I1'").toString(), "令");
    // The 張 that stood in 單位 is not lost when 令 takes its place: it moves to 規格單位.
    EXPECT_EQ(at("SELECT 規格單位 FROM 進料入庫明細 WHERE 入庫單號 = 'I1'").toString(), "張");
    EXPECT_EQ(at("SELECT 計價單位 FROM 進料入庫明細 WHERE 入庫單號 = 'I1'").toString(), "磅");
    EXPECT_EQ(at("SELECT 紙品代號1 FROM 進貨明細").toString(), "P1") << "step 21";
    EXPECT_EQ(at("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toDouble(), 560);
    EXPECT_DOUBLE_EQ(at("SELECT 每磅進價 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toDouble(), 3.2);
    EXPECT_EQ(at("SELECT 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toDouble(), 503);
    EXPECT_EQ(at("SELECT 類別代號 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toString(), "A");
    EXPECT_TRUE(at("SELECT 類別 FROM 紙品資料 WHERE 紙品代號 = 'P2'").isNull());
    EXPECT_TRUE(at("SELECT 類別代號 FROM 紙品資料 WHERE 紙品代號 = 'P2'").isNull());
    QStringList phrases;
    for (const db::Row& r : c().query("SELECT 代號, 內容 FROM 片語資料 WHERE 類別 = '17-部門' ORDER BY 代號"))
        phrases << r.text(0) + "=" + r.text(1);
    EXPECT_EQ(phrases, (QStringList{"17-001=一", "17-002=二", "17-003=三"}));
    QStringList discounts;
    for (const db::Row& r : c().query("SELECT 客戶代號, 代號, 令折扣, 張折扣 FROM 客戶紙類折扣 ORDER BY 客戶代號, 代號"))
        discounts << QStringList{r.text(0), r.text(1), QString::number(r.number(2)), QString::number(r.number(3))}.join(",");
    EXPECT_EQ(discounts, (QStringList{"C1,A,90,95", "C1,B,100,100", "C2,A,100,100", "C2,B,100,100"}))
        << "only the missing pairs are added; an existing discount stays";
    EXPECT_EQ(at("SELECT COUNT(*) FROM 片語資料 WHERE 類別 = '01-計價單位'").toInt(), 9);
}

// Steps 8 to 10 one by one: a transfer line of a missing product keeps its unit, a null pricing unit
// gives an empty one; the purchase list price follows the last line of any unit and the per-pound
// price the last pound line, in either order; a balance is in minus out, unrounded.
TEST_F(DataRepair, StepsEightToTenOnTheirEdges)
{
    // The blanks around the unit are deliberate: the transfer line must get 令 without them. The
    // list prices of 1 are there to be replaced.
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"計價單位", " 令 "}, {"進貨牌價", 1}, {"每磅進價", 1}});
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P2"}, {"計價單位", QVariant()}, {"進貨牌價", 1}, {"每磅進價", 1}});
    // P3 has one intake line, with a null price, and no pound line. Its list price becomes 0, its
    // price per pound stays 7.
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P3"}, {"進貨牌價", 7}, {"每磅進價", 7}, {"銷貨牌價", 7}});
    // " P1" has a leading blank and must still find P1. GONE has no product row, so its 包 stays.
    const std::tuple<int, const char*, const char*> transfers[] = {{1, " P1", "張"}, {2, "P2", "張"}, {3, "GONE", "包"}};
    for (const auto& [n, product, unit] : transfers)
        InsertRow(c(), "紙品撥入撥出明細", V{{"單號", "T1"}, {"序", n}, {"紙品代號", product}, {"單位", unit}});
    // P1: ream 500 then pound 3.2 / 560; P2: the same two lines the other way round.
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I1"}, {"序", 1}, {"紙品代號", "P1"}, {"計價單位", "令"}, {"單價", 500}});
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I2"}, {"序", 1}, {"紙品代號", "P1"}, {"計價單位", "磅"}, {"磅價", 3.2}, {"單價", 560}});
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I1"}, {"序", 2}, {"紙品代號", "P2"}, {"計價單位", "磅"}, {"磅價", 3.2}, {"單價", 560}});
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I2"}, {"序", 2}, {"紙品代號", "P2"}, {"計價單位", "令"}, {"單價", 500}});
    InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I3"}, {"序", 1}, {"紙品代號", "P3"}, {"計價單位", "令"}, {"單價", QVariant()}});
    // C1 has 12.5 in and 3.25 out, so 9.25. C2 has 1.5 out and nothing in, so -1.5: a balance may
    // go below zero. C3 has no movement and gets 0.
    InsertRow(c(), "寄庫入庫資料", V{{"單號", "I1"}, {"客戶代號", "C1"}, {"紙品代號", "P9"}, {"令", 12.5}, {"張", 0}});
    InsertRow(c(), "寄庫出庫資料", V{{"單號", "O1"}, {"客戶代號", "C1"}, {"紙品代號", "P9"}, {"令", 3.25}, {"張", 0}});
    InsertRow(c(), "寄庫出庫資料", V{{"單號", "O2"}, {"客戶代號", "C2"}, {"紙品代號", "P9"}, {"令", 1.5}, {"張", 0}});
    // The old balance of 77 matches no expected result, so a row the step skipped would be
    // noticed.
    for (const char* customer : {"C1", "C2", "C3"})
        InsertRow(c(), "寄庫客戶庫存明細", V{{"客戶代號", customer}, {"紙品代號", "P9"}, {"令數", 77}});

    company(FixupMarker(7));
    // Steps are called directly here, so steps 11 to 21 cannot alter the results; step 12 would
    // recount the balances with rounding. Each call moves the marker on by one, hence 7 to 10.
    for (int step : {8, 9, 10}) RunFixupStep(c(), step);
    EXPECT_EQ(marker(), FixupMarker(10));

    const std::pair<int, const char*> units[] = {{1, "令"}, {2, ""}, {3, "包"}};
    for (const auto& [n, want] : units) EXPECT_EQ(at("SELECT 單位 FROM 紙品撥入撥出明細 WHERE 序 = ?", {n}).toString(), want) << n;
    const std::tuple<const char*, double, double> prices[] = {{"P1", 560, 3.2}, {"P2", 500, 3.2}, {"P3", 0, 7}};
    for (const auto& [product, list, pound] : prices) {
        SCOPED_TRACE(product);
        EXPECT_DOUBLE_EQ(at("SELECT 進貨牌價 FROM 紙品資料 WHERE 紙品代號 = ?", {product}).toDouble(), list);
        EXPECT_DOUBLE_EQ(at("SELECT 每磅進價 FROM 紙品資料 WHERE 紙品代號 = ?", {product}).toDouble(), pound);
    }
    EXPECT_DOUBLE_EQ(at("SELECT 銷貨牌價 FROM 紙品資料 WHERE 紙品代號 = 'P3'").toDouble(), 7) << "no sales line, no change";
    const std::pair<const char*, double> balances[] = {{"C1", 9.25}, {"C2", -1.5}, {"C3", 0}};
    for (const auto& [customer, want] : balances)
        EXPECT_DOUBLE_EQ(at("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ?", {customer}).toDouble(), want) << customer;
}

// Half a sheet over the whole reams rounds away from zero to a whole sheet, on both line tables.
TEST_F(DataRepair, HalfASheetOfALinesReamCountBecomesAWholeSheet)
{
    company("2");
    // 2.001 leaves 0.001 × 500 = 0.5 sheet, which becomes 1; 10.501 leaves 250.5, which becomes
    // 251; -1.001 leaves -0.5, which becomes -1. Binary fractions may put such a half slightly
    // under 0.5, so several whole parts are tried.
    const std::tuple<int, double, double, double> lines[] = {{1, 2.001, 2, 1}, {2, 12.001, 12, 1}, {3, -1.001, -1, -1}, {4, 10.501, 10, 251}};
    for (const auto& [n, reams, r, s] : lines) {
        InsertRow(c(), "銷貨出庫明細", V{{"出庫單號", "B1"}, {"序", n}, {"令數", reams}});
        InsertRow(c(), "進料入庫明細", V{{"入庫單號", "I1"}, {"序", n}, {"令數", reams}});
    }
    const ReorganizeOutcome out = ReorganizeData(c());
    ASSERT_EQ(out.failedStep, 0) << out.error.toStdString();
    for (const char* table : {"銷貨出庫明細", "進料入庫明細"})
        for (const auto& [n, reams, r, s] : lines) {
            SCOPED_TRACE(std::string(table) + " " + std::to_string(reams));
            EXPECT_EQ(at(S("SELECT 令 FROM %1 WHERE 序 = ?").arg(S(table)), {n}).toDouble(), r);
            EXPECT_EQ(at(S("SELECT 張 FROM %1 WHERE 序 = ?").arg(S(table)), {n}).toDouble(), s);
        }
}

TEST_F(DataRepair, ConsignedBalancesAreRecountedToThreeDecimals)
{
    company(FixupMarker(11));
    InsertRow(c(), "寄庫入庫資料", V{{"單號", "I1"}, {"客戶代號", "C1"}, {"紙品代號", "P9"}, {"令", 12.34567}, {"張", 0}});
    InsertRow(c(), "寄庫出庫資料", V{{"單號", "O1"}, {"客戶代號", "C1"}, {"紙品代號", "P9"}, {"令", 2}, {"張", 0}});
    InsertRow(c(), "寄庫出庫資料", V{{"單號", "O2"}, {"客戶代號", "C2"}, {"紙品代號", "P9"}, {"令", 1.5}, {"張", 0}});
    // 12.34567 - 2 = 10.34567, which step 12 rounds to 10.346; step 10 keeps all decimals.
    const std::pair<const char*, double> balances[] = {{"C1", 10.346}, {"C2", -1.5}, {"C3", 0}};
    for (const auto& [customer, want] : balances)
        InsertRow(c(), "寄庫客戶庫存明細", V{{"客戶代號", customer}, {"紙品代號", "P9"}, {"令數", 77}});
    const ReorganizeOutcome out = ReorganizeData(c());
    EXPECT_EQ(out.firstStep, 12);
    ASSERT_EQ(out.failedStep, 0) << out.error.toStdString();
    for (const auto& [customer, want] : balances)
        EXPECT_DOUBLE_EQ(at("SELECT 令數 FROM 寄庫客戶庫存明細 WHERE 客戶代號 = ?", {customer}).toDouble(), want) << customer;
}

// The repair recounts every product from nothing: stock that no movement gives is gone, the total
// of a product that nothing moved included.
TEST_F(DataRepair, TheRecountLeavesNoStockThatNoMovementGives)
{
    // Four steps done, so the chain starts at step 5 and the recount is part of the run.
    company(FixupMarker(4));
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P1"}, {"庫存數量", 99}});
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P2"}, {"庫存數量", 7}});
    InsertRow(c(), "紙品資料", V{{"紙品代號", "P3"}, {"庫存數量", QVariant()}});
    // P2 has its false stock in two places, the product total and the warehouse row. The total
    // must become 0 and the warehouse row must disappear.
    InsertRow(c(), "紙品倉別", V{{"紙品代號", "P2"}, {"倉別", "A"}, {"庫存數量", 7}});
    c().exec("INSERT INTO 入庫資料 (入庫單號, 入庫日期, 倉別, 備註, 單別) VALUES ('I1', '1151201', 'A', '', '入庫')");
    // The sole movement in the test: P1 must drop from 99 to these 2.5.
    c().exec("INSERT INTO 入庫明細 (紙品代號, 紙品名稱, 數量, 時間, 序, 入庫單號) VALUES ('P1', '', 2.5, '', 1, 'I1')");
    const ReorganizeOutcome out = ReorganizeData(c());
    EXPECT_EQ(out.firstStep, 5);
    ASSERT_EQ(out.failedStep, 0) << out.error.toStdString();
    EXPECT_DOUBLE_EQ(at("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = 'P1'").toDouble(), 2.5);
    for (const char* product : {"P2", "P3"}) {
        const QVariant total = at("SELECT 庫存數量 FROM 紙品資料 WHERE 紙品代號 = ?", {product});
        // P3 starts with a null total, which would read as 0 below even if the recount had passed
        // it over.
        EXPECT_FALSE(total.isNull()) << product;
        EXPECT_EQ(total.toDouble(), 0) << product;
    }
    EXPECT_EQ(at("SELECT COUNT(*) FROM 紙品倉別 WHERE 紙品代號 = 'P2'").toInt(), 0);
}

// The initialiser registers the work before any test runs; the variable itself has no other use.
// The name must match the one given to KillChildWhileRunning. The child opens its own connection,
// so a kill cannot harm the test's.
[[maybe_unused]] const bool kReorganizeWork = test::registerChildWork("reorganize", [](const db::ConnectionInfo& info, const QStringList&) {
    ReorganizeData(*db::open(info));
});

// SIGKILL anywhere in the chain: the database opens and checks, each step is there whole with its
// marker or not at all, and the next run resumes with the step the marker lacks.
TEST_F(DataRepair, KilledAtAnyPointTheChainResumes)
{
    const db::ConnectionInfo live = db::configured();
    // The finished state, and how long a whole run takes.
    seedOldData();
    company("");
    QElapsedTimer timer;
    timer.start();
    ReorganizeData(c());
    // The measured run sets the range of kill times. At least 20 ms are taken, so that a very
    // quick run does not press all the kills into the first moments.
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 20);
    const auto finished = effects();
    // Confirms that a full run shows every effect; otherwise comparing with this state later would
    // prove little.
    for (const auto& [step, seen] : finished) EXPECT_TRUE(seen) << step;

    // The fixed seed repeats the same random numbers, but the kill times still vary with the
    // measured run time.
    std::mt19937 rng(50);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        seedOldData();
        company("");
        // The delay is a random whole number of milliseconds from 0 to runMs, times 1000. It can
        // fall before the first step or after the last, and the checks below hold for both.
        ASSERT_TRUE(test::KillChildWhileRunning("reorganize", live, {}, unsigned(1000 * (rng() % (runMs + 1)))));

        auto again = db::open(live);
        if (live.engine == db::Engine::SQLite) EXPECT_EQ(again->scalar("PRAGMA integrity_check").toString(), "ok");
        const int done = FixupStepsDone(*again);
        // With a marker of 7, the effects of steps 1, 2 and 4 must be there and those from 11 on
        // must not. Work without its marker fails here, and so does a marker without its work.
        for (const auto& [step, seen] : effects()) EXPECT_EQ(seen, step <= done) << "step " << step << ", marker " << done;
        const ReorganizeOutcome resumed = ReorganizeData(*again);
        // After a marker of 7 the run starts at 8; after 21 there is nothing left and it reports
        // 0.
        EXPECT_EQ(resumed.firstStep, done < 21 ? done + 1 : 0);
        EXPECT_EQ(effects(), finished);
    }
}

} // namespace

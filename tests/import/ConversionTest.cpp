// The conversion of an older database (fed by an in-memory source), the chart-of-accounts reset
// and the price-list rebuild.
#include "ImportFixture.h"
#include "import/Conversion.h"
#include "import/Resets.h"
#include "common/core/RuleViolation.h"

using namespace importtest;

namespace {

// The fixture puts rows into the current database and, in src, describes an older one as tables of
// headers and rows. The Conversion tests change src.tables, run ConvertDatabase from src into c(),
// and then query c() to see what was replaced, kept, emptied or left alone. A failed run is
// checked against the seeded rows, so these have to differ from the older ones. The Resets tests
// do not use this fixture: they fill the current database themselves, then run the chart reset or
// the price-list rebuild on it.
class Conversion : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Exactly one company row is left, so the later count of 1 tells replacing from adding,
        // and its marker '222' must be seen to go.
        c().exec("DELETE FROM 公司基本資料");
        c().exec("INSERT INTO 公司基本資料 (公司名稱, 選項) VALUES ('現在公司', '222')");
        // Brand Q is not among the older rows: it must vanish when a conversion commits and still
        // be there when one does not.
        c().exec("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('Q', '現在')");
        // The older source has no bank table, so this row shows emptying on success (count 0) and
        // restoring on failure (count 1).
        c().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '現在銀行')");
        c().exec("INSERT INTO 會計科目預設值 (會計科目, 科目名稱) VALUES ('1101', '現金')");
        c().exec("INSERT INTO 客戶牌價明細_tmp (客戶代號, 紙品代號) VALUES ('C', 'P')");
        // One name has spaces to trim, the other is null; they are expected as "永豐" and as empty
        // text.
        src.tables["紙品廠牌資料"] = {{"代號", "名稱"}, {{"A", " 永豐 "}, {"B", QVariant()}}};
        src.tables["紙品類別資料"] = {{"代號", "舊欄"}, {{"A01", "x"}}};
        src.tables["客戶資料"] = {{"客戶代號", "客戶全銜", "發票稅率", "eMAIL", "建檔日期"},
                                  {{"C1", "甲公司", "5", "a@b", "2010-11-23 00:00:00"}}};
        // The code differs from the seeded 1101, so a copy of this table by mistake would show
        // both in the value and in the count.
        src.tables["會計科目預設值"] = {{"會計科目", "科目名稱"}, {{"9999", "舊的"}}};
        src.tables["只在舊檔"] = {{"甲"}, {{"1"}}};
    }
    // Flattens the brand table to "code=name" strings in code order, so a single list comparison
    // catches missing, extra and changed rows.
    QStringList brands()
    {
        QStringList out;
        for (const db::Row& r : c().query("SELECT 代號, 名稱 FROM 紙品廠牌資料 ORDER BY 代號")) out << r.text(0) + "=" + r.text(1);
        return out;
    }
    FakeSource src;
};

TEST_F(Conversion, TablesAreReplacedKeptOrEmptiedByName)
{
    int calls = 0;
    const ConversionReport r = ConvertDatabase(c(), src, [&](int, int, const QString&) { ++calls; });
    ASSERT_TRUE(r.committed);
    // A lower bound is enough here: it shows that progress is reported repeatedly without tying
    // the test to the number of tables.
    EXPECT_GT(calls, 10);
    EXPECT_EQ(brands(), (QStringList{"A=永豐", "B="}));
    // A column the older table lacks: empty text; a column differing in letter case is missing too.
    EXPECT_EQ(value("紙品類別資料", "代號", "A01", "類別"), "");
    EXPECT_EQ(value("客戶資料", "客戶代號", "C1", "發票稅率"), "5");
    EXPECT_EQ(value("客戶資料", "客戶代號", "C1", "EMAIL"), "");
    // This column is missing from the older table as well, yet 0 is expected and not empty text,
    // unlike the text columns above.
    EXPECT_EQ(value("客戶資料", "客戶代號", "C1", "授信額度"), "0");
    // Dates are turned into seven digits with the year counted from 1911: 2010 - 1911 = 99, padded
    // to 099, then 1123 for the month and day.
    EXPECT_EQ(value("客戶資料", "客戶代號", "C1", "建檔日期"), "0991123");
    // Kept, emptied, and a table the older database lacks.
    EXPECT_EQ(value("會計科目預設值", "會計科目", "1101", "科目名稱"), "現金");
    EXPECT_EQ(count("會計科目預設值"), 1);
    EXPECT_EQ(count("客戶牌價明細_tmp"), 0);
    EXPECT_EQ(count("銀行資料"), 0);
    // The company record stays when the older database holds none; the data being the older one's,
    // its fix-up marker starts again.
    EXPECT_EQ(value("公司基本資料", "公司名稱", "現在公司", "選項"), "");

    // The entry is looked up by table name, so the check does not depend on the order in which
    // tables are converted.
    for (const ConvertedTable& t : r.tables)
        if (t.table == "紙品廠牌資料") {
            EXPECT_EQ(t.read, 2);
            EXPECT_EQ(t.written, 2);
            EXPECT_EQ(t.refused, 0);
        }
    EXPECT_TRUE(r.lines().contains("紙品廠牌資料: 讀取 2 筆, 寫入 2 筆, 拒絕 0 筆"));
}

// Only the spaces at both ends go: a remark's full-width indent, its tab and its closing line break stay.
TEST_F(Conversion, TextLosesOnlyTheSpacesAtItsEnds)
{
    // QString::trimmed() would not do for this rule: it also takes tabs, line breaks and the
    // full-width space U+3000, which C2 to C4 expect to keep. In C4 the two ordinary spaces go and
    // the U+3000 between them stays.
    const struct {
        const char *code, *stored, *copied;
    } cases[] = {{"C1", "  甲公司  ", "甲公司"},
                 {"C2", "\u3000\u3000第一段\r\n第二段\r\n", "\u3000\u3000第一段\r\n第二段\r\n"},
                 {"C3", "\t備註\u3000", "\t備註\u3000"},
                 {"C4", " \u3000 ", "\u3000"}};
    FakeSource::Table& customers = src.tables["客戶資料"];
    // Assigning a whole table drops the fixture's customer C1 with its other columns; the rows
    // added next must follow this header order.
    customers = {{"客戶代號", "備註"}, {}};
    for (const auto& k : cases) customers.rows.push_back({k.code, QString::fromUtf8(k.stored)});
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    for (const auto& k : cases) EXPECT_EQ(value("客戶資料", "客戶代號", k.code, "備註"), QString::fromUtf8(k.copied)) << k.code;
}

// A value the older row lacks in a column the current table requires is the empty text, so the row
// is carried over; a row without its key is still refused (above).
TEST_F(Conversion, ARequiredTextTheOlderRowLacksIsEmptyText)
{
    src.tables["科目分類資料"] = {{"分類代號", "分類說明"}, {{"11", QVariant()}, {"12", "流動資產"}}};
    // The date is null too, and must come out as empty text instead of failing in the date
    // conversion.
    src.tables["收款銷帳資料"] = {{"銷帳單號", "日期", "客戶代號"}, {{"R1", QVariant(), QVariant()}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    EXPECT_EQ(value("科目分類資料", "分類代號", "11", "分類說明"), "");
    EXPECT_EQ(value("科目分類資料", "分類代號", "12", "分類說明"), "流動資產");
    EXPECT_EQ(value("收款銷帳資料", "銷帳單號", "R1", "日期"), "");
    EXPECT_EQ(value("收款銷帳資料", "銷帳單號", "R1", "客戶代號"), "");
}

// A number going into a whole-number column is rounded as the engine rounds it (half to even), not cut.
TEST_F(Conversion, AWholeNumberColumnTakesTheRoundedNumber)
{
    // S2 and S3 together pin down half to even: 2.5 gives 2 and 3.5 gives 4, where rounding halves
    // up would give 3 for S2 and cutting would give 3 for S3. S6 has an exponent, and S7 is text
    // that is no number and counts as 0.
    const struct {
        const char *doc, *flag;
        qlonglong stored;
    } cases[] = {{"S1", "2.6", 3}, {"S2", "2.5", 2}, {"S3", "3.5", 4}, {"S4", "-2.6", -3}, {"S5", "0.4", 0}, {"S6", "1e1", 10}, {"S7", "x", 0}};
    FakeSource::Table& sales = src.tables["銷貨資料"];
    sales = {{"銷貨單號", "不批價"}, {}};
    for (const auto& k : cases) sales.rows.push_back({k.doc, k.flag});
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    for (const auto& k : cases) EXPECT_EQ(value("銷貨資料", "銷貨單號", k.doc, "不批價"), QString::number(k.stored)) << k.flag;
}

TEST_F(Conversion, ProductsCopiedCanBeFoundByPartOfTheirCodeOrName)
{
    src.tables["紙品資料"] = {{"紙品代號", "紙品名稱"}, {{"P0001", "道林紙"}, {"Q0002", "銅版紙"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src, {}).committed);
    // The lookups find products through their fragments: every product copied has them, no other.
    EXPECT_EQ(c().scalar("SELECT COUNT(DISTINCT 紙品代號) FROM 紙品搜尋片段").toInt(), 2);
    // Exactly one fragment of this product may begin with 銅版; fragments that start further into
    // the name or come from the code do not match the pattern.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 紙品搜尋片段 WHERE 紙品代號 = 'Q0002' AND 片段 LIKE '銅版%'").toInt(), 1);
}

TEST_F(Conversion, TheOlderSalesLinesInSheetsWeighTheirSheetsInReams)
{
    // The older program weighed 500 sheets of a 0.043 t ream as 500 reams.
    src.tables["銷貨資料"] = {{"銷貨單號", "總噸數"}, {{"S1", "21.6075"}}};
    src.tables["銷貨明細"] = {{"銷貨單號", "序", "單位", "令數", "重量", "噸數"},
                              {{"S1", "1", "張", "500", "0.043", "21.5"}, {"S1", "2", "令", "2.5", "0.043", "0.1075"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 噸數 FROM 銷貨明細 WHERE 銷貨單號 = 'S1' AND 序 = 1").toDouble(), 0.043);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 噸數 FROM 銷貨明細 WHERE 銷貨單號 = 'S1' AND 序 = 2").toDouble(), 0.1075);
    // The header total has to follow the corrected lines: 0.043 + 0.1075 = 0.1505, no longer the
    // 21.6075 carried in.
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 總噸數 FROM 銷貨資料 WHERE 銷貨單號 = 'S1'").toDouble(), 0.1505);
}

TEST_F(Conversion, AnEmptyNegotiatedPriceOrSurchargeStaysEmptyAndAZeroStaysZero)
{
    // Both the empty string and the lone space must become NULL, while "0" must stay a real zero.
    src.tables["銷貨明細"] = {{"銷貨單號", "序", "議價", "令價加價", "小量加價"}, {{"S1", "1", "", " ", "0"}, {"S1", "2", "0", "5", ""}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    const db::Row first = c().query("SELECT 議價, 令價加價, 小量加價 FROM 銷貨明細 WHERE 序 = 1")[0];
    const db::Row second = c().query("SELECT 議價, 令價加價, 小量加價 FROM 銷貨明細 WHERE 序 = 2")[0];
    EXPECT_TRUE(first.isNull(0));
    EXPECT_TRUE(first.isNull(1));
    EXPECT_EQ(first.number(2), 0);
    // The null check stands beside the value check because a price of 0 and no price at all have
    // to remain distinguishable.
    EXPECT_FALSE(first.isNull(2));
    EXPECT_FALSE(second.isNull(0));
    EXPECT_EQ(second.number(1), 5);
    EXPECT_TRUE(second.isNull(2));
    // A column the older table lacks is empty too.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM 銷貨明細 WHERE 磅價加價 IS NULL AND 基本量 IS NULL").toInt(), 2);
}

TEST_F(Conversion, TheOlderPurchaseLinesInSheetsWeighTheirSheetsInReams)
{
    src.tables["進貨資料"] = {{"進貨單號", "總公斤"}, {{"P1", "43.886"}}};
    src.tables["進貨明細"] = {{"進貨單號", "序", "計價單位", "令數", "重量", "公斤"},
                              {{"P1", "1", "張", "1000", "0.043", "43"}, {"P1", "2", "令", "20.6047", "0.043", "0.886"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 公斤 FROM 進貨明細 WHERE 進貨單號 = 'P1' AND 序 = 1").toDouble(), 0.086);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 公斤 FROM 進貨明細 WHERE 進貨單號 = 'P1' AND 序 = 2").toDouble(), 0.886);
    // 0.086 + 0.886 = 0.972 replaces the older total of 43.886.
    EXPECT_DOUBLE_EQ(c().scalar("SELECT 總公斤 FROM 進貨資料 WHERE 進貨單號 = 'P1'").toDouble(), 0.972);
}

// The older purchases come marked as taken in whole or not, as their lines' received quantities say.
TEST_F(Conversion, TheOlderPurchasesTakenInWholeAreMarked)
{
    src.tables["進貨資料"] = {{"進貨單號", "單別"}, {{"P1", "進貨"}, {"P2", "進貨"}, {"P3", "退貨"}}};
    // P1 has received 2 of 2. P2 has one complete line and one with 1 of 3, and that single open
    // line keeps the whole purchase unmarked. P3, a return, is judged by the same comparison.
    src.tables["進貨明細"] = {{"進貨單號", "序", "令數", "已入數量"},
                              {{"P1", "1", "2", "2"}, {"P2", "1", "2", "2"}, {"P2", "2", "3", "1"}, {"P3", "1", "1", "1"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    EXPECT_EQ(c().query("SELECT 進貨單號, 已入庫 FROM 進貨資料 ORDER BY 進貨單號").size(), 3u);
    EXPECT_EQ(c().scalar("SELECT 已入庫 FROM 進貨資料 WHERE 進貨單號 = 'P1'").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT 已入庫 FROM 進貨資料 WHERE 進貨單號 = 'P2'").toInt(), 0) << "a line left to take in";
    EXPECT_EQ(c().scalar("SELECT 已入庫 FROM 進貨資料 WHERE 進貨單號 = 'P3'").toInt(), 1);
}

// Counterpart to the first test: when the older database does hold a company record, it replaces
// the current one and its marker is kept, not cleared.
TEST_F(Conversion, TheOlderCompanyRecordComesWithItsMarker)
{
    src.tables["公司基本資料"] = {{"公司名稱", "選項"}, {{"舊公司", "22222"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    EXPECT_EQ(count("公司基本資料"), 1);
    EXPECT_EQ(value("公司基本資料", "公司名稱", "舊公司", "選項"), "22222");
}

TEST_F(Conversion, IdentitiesGoOnAfterTheCarriedOverOnes)
{
    src.tables["檢驗資料"] = {{"序號", "業務員代號"}, {{"5", "S1"}}};
    ASSERT_TRUE(ConvertDatabase(c(), src).committed);
    // The row is inserted without a 序號, so the database assigns it; after the carried-over 5 the
    // next number must be 6.
    c().exec("INSERT INTO 檢驗資料 (業務員代號) VALUES ('S2')");
    EXPECT_EQ(value("檢驗資料", "業務員代號", "S2", "序號"), "6");
}

TEST_F(Conversion, RefusedRowsAreCountedAndNothingChanges)
{
    // Two kinds of refusal join the two good rows: a code already taken by A, and a null key. That
    // gives 4 read, 2 written and 2 refused.
    src.tables["紙品廠牌資料"].rows.push_back({"A", "重複"});
    src.tables["紙品廠牌資料"].rows.push_back({QVariant(), "沒有代號"});
    const ConversionReport r = ConvertDatabase(c(), src);
    // Refused rows do not throw: the report comes back with committed false, and the caller has to
    // look at it.
    EXPECT_FALSE(r.committed);
    EXPECT_EQ(r.refused(), 2);
    for (const ConvertedTable& t : r.tables)
        if (t.table == "紙品廠牌資料") {
            EXPECT_EQ(t.read, 4);
            // Rows accepted before the outcome is known still count as written, even though none
            // of them remain afterwards.
            EXPECT_EQ(t.written, 2);
            EXPECT_EQ(t.refused, 2);
            EXPECT_FALSE(t.firstRefusal.isEmpty());
        }
    EXPECT_EQ(brands(), QStringList{"Q=現在"});
    EXPECT_EQ(count("銀行資料"), 1);
    EXPECT_EQ(count("客戶牌價明細_tmp"), 1);
}

TEST_F(Conversion, AReadErrorLeavesTheDatabaseAsItWas)
{
    // Passes each table through to the in-memory source except the customers, where it throws, so
    // the error comes from within the conversion's own reading.
    struct Failing : FakeSource {
        void readRows(const QString& table, const std::function<void(const std::vector<QVariant>&)>& row) override
        {
            if (table == "客戶資料") throw std::runtime_error("read error");
            FakeSource::readRows(table, row);
        }
    } failing;
    failing.tables = src.tables;
    EXPECT_THROW(ConvertDatabase(c(), failing), std::runtime_error);
    // The exception reaches the caller, and both a table that would have been replaced and one
    // that would have been emptied still hold their seeded rows.
    EXPECT_EQ(brands(), QStringList{"Q=現在"});
    EXPECT_EQ(count("銀行資料"), 1);
}

TEST_F(Conversion, AFileThatIsNoDatabaseIsRefused)
{
    QFile f(file("old.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three cases must end in a RuleViolation: a file with content that is no database, a path
    // that does not exist, and a file of zero length.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(OpenMdbSource(file("old.mdb")), RuleViolation);
    EXPECT_THROW(OpenMdbSource(file("none.mdb")), RuleViolation);
    QFile empty(file("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_THROW(OpenMdbSource(file("empty.mdb")), RuleViolation);
}

// ---- the chart of accounts and the price lists ---------------------------------------------

class Resets : public ImportTest {};

TEST_F(Resets, ChartResetRefusedWhileTheDefaultsAreEmpty)
{
    c().exec("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號) VALUES ('9001', '使用者加的', '90')");
    c().exec("INSERT INTO 科目分類資料 (分類代號, 分類說明) VALUES ('90', '自訂')");
    // The refusal must come before anything is deleted, since the user's own account is still
    // counted afterwards.
    EXPECT_EQ(test::RefusalOf([&] { ResetChartOfAccounts(c()); }), "預設的會計科目或科目分類是空的, 無法重設會計科目!");
    EXPECT_EQ(count("會計科目資料"), 1);

    c().exec("INSERT INTO 會計科目預設值 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES ('1101', '現金', '11', '流動資產', '借方')");
    c().exec("INSERT INTO 科目分類預設值 (分類代號, 分類說明) VALUES ('11', '流動資產')");
    ResetChartOfAccounts(c());
    // The count is 1 before and after the reset, so it takes the value checks below to show that
    // 9001 gave way to 1101.
    EXPECT_EQ(count("會計科目資料"), 1);
    EXPECT_EQ(value("會計科目資料", "會計科目", "1101", "借貸"), "借方");
    EXPECT_EQ(value("科目分類資料", "分類代號", "11", "分類說明"), "流動資產");
    EXPECT_EQ(value("會計科目資料", "會計科目", "9001", "科目名稱"), "<none>");
}

TEST_F(Resets, PriceListsRebuiltFromTheProductsForEveryParty)
{
    // The products share the same prices and differ in code and unit, so the unit alone decides
    // which price list each one lands in.
    auto product = [&](const char* code, const QVariant& unit) {
        c().exec("INSERT INTO 紙品資料 (紙品代號, 計價單位, 每磅售價, 銷貨牌價, 折扣前銷貨牌價, 銷貨牌價折扣, 每磅進價, 進貨牌價, "
                 "折扣前進貨牌價, 進貨牌價折扣) VALUES (?, ?, 2.5, 900, 1000, 90, 2, 800, 850, 95)",
                 {QString::fromUtf8(code), unit});
    };
    product("P磅", "磅");
    product("P令", "令");
    product("P張", "張");
    product("P才", "才");
    product("P空", "");
    product("P無", QVariant());
    // Both have 客戶 0 and 廠商 1, yet they are expected in the customer lists and not in the supplier
    // ones: the table a party is stored in counts, not these flags.
    for (const char* code : {"C1", "C2"}) c().exec("INSERT INTO 客戶資料 (客戶代號, 客戶, 廠商) VALUES (?, 0, 1)", {QString(code)});
    c().exec("INSERT INTO 廠商資料 (廠商代號) VALUES ('V1')");
    // A leftover price for a product that no longer exists; the rebuild must clear it, not just
    // add to it.
    c().exec("INSERT INTO 客戶牌價明細_其它 (客戶代號, 紙品代號, 單價, 日期) VALUES ('C1', 'P舊', 1, '1000101')");
    RebuildPartyPriceLists(c(), "1151217");

    auto rows = [&](const QString& sql) {
        QStringList out;
        for (const db::Row& r : c().query(sql)) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join("|");
        }
        return out;
    };
    EXPECT_EQ(rows("SELECT 客戶代號, 紙品代號, 磅價, 令價, 日期 FROM 客戶牌價明細 ORDER BY 客戶代號"),
              (QStringList{"C1|P磅|2.5|900|1151217", "C2|P磅|2.5|900|1151217"}));
    EXPECT_EQ(rows("SELECT 客戶代號, 紙品代號, 折扣前令價, 折扣, 折扣後令價 FROM 客戶牌價明細_令 ORDER BY 客戶代號"),
              (QStringList{"C1|P令|1000|90|900", "C2|P令|1000|90|900"}));
    // An empty unit falls into the list for other units along with 才, but P無, whose unit is NULL,
    // is expected in neither this list nor the supplier one.
    EXPECT_EQ(rows("SELECT 紙品代號, 單價 FROM 客戶牌價明細_其它 WHERE 客戶代號 = 'C1' ORDER BY 紙品代號"),
              (QStringList{"P才|900", "P空|900"}));
    EXPECT_EQ(rows("SELECT 廠商代號, 紙品代號, 磅價, 令價 FROM 廠商牌價明細"), QStringList{"V1|P磅|2|800"});
    // The discounted price is the stored 800, not one worked out from the discount, which would be
    // 850 × 0.95 = 807.5.
    EXPECT_EQ(rows("SELECT 紙品代號, 折扣前張價, 折扣, 折扣後張價 FROM 廠商牌價明細_張"), QStringList{"P張|850|95|800"});
    EXPECT_EQ(rows("SELECT 紙品代號 FROM 廠商牌價明細_其它 ORDER BY 紙品代號"), (QStringList{"P才", "P空"}));
    // One product per unit gives one row per party: two customers here, one supplier below.
    EXPECT_EQ(count("客戶牌價明細_張"), 2);
    EXPECT_EQ(count("廠商牌價明細_令"), 1);
}

} // namespace

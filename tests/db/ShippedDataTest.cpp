// What a new installation's database holds before anyone types a thing, and what an older database
// gains from the same migrations: the chart of accounts with the classes the statements read, the
// standard phrases, the settings row and the company row.
#include "DbFixture.h"
#include "TestText.h"
#include "db/Schema.h"

using test::DbTest;

namespace shipped_data_test {

QStringList rows(db::Connection& c, const char* sql, const db::Params& params = {})
{
    return test::RowTexts(c.query(S(sql), params));
}

// The statement an account class shows on: the balance sheet's side by its first digit, the income
// statement's five classes by their code; "" for a class no statement reads.
QString statementOf(const QString& classCode)
{
    if (classCode.startsWith(S("1"))) return S("資產");
    if (classCode.startsWith(S("2"))) return S("負債");
    if (classCode.startsWith(S("3"))) return S("權益");
    for (const char* income : {"41", "51", "61", "71", "81"})
        if (classCode == S(income)) return S("損益") + classCode;
    return {};
}

class ShippedDataTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        startShipped();
    }
};

TEST_F(ShippedDataTest, EveryAccountTheDocumentsBookIsChartedUnderAClassItsStatementReads)
{
    struct Case {
        const char* code;
        const char* name;
        const char* statement;
        const char* side;
    } const cases[] = {
        {"1101", "現金", "資產", "借方"},           // cash of receipts, payments and cash vouchers (fixed)
        {"1102", "銀行存款", "資產", "借方"},       // a cashed cheque whose slip names no account
        {"1201", "應收帳款", "資產", "借方"},       // billing debit, receipt credit
        {"1202", "應收票據", "資產", "借方"},       // cheques received, cashed
        {"1301", "進項稅額", "資產", "借方"},       // intake tax, payment allowance tax
        {"2201", "應付帳款", "負債", "貸方"},       // intake credit, payment debit
        {"2203", "應付票據", "負債", "貸方"},       // cheques issued, cashed
        {"2301", "銷項稅額", "負債", "貸方"},       // billing tax, receipt allowance tax
        {"3211", "累積盈虧", "權益", "貸方"},       // the balance sheet's earlier result (fixed)
        {"3213", "本期損益", "權益", "貸方"},       // its last month's result (fixed)
        {"4101", "銷貨收入", "損益41", "貸方"},     // billing credit (fixed)
        {"4102", "銷貨退回折讓", "損益41", "借方"}, // receipt allowance (fixed)
        {"5201", "進貨", "損益51", "借方"},         // intake debit (fixed)
        {"5202", "進貨退出折讓", "損益51", "貸方"}, // payment allowance (fixed)
        {"5203", "進貨費用", "損益51", "借方"},     // fixed
    };
    QStringList expected;
    for (const Case& k : cases) expected << S("%1|%2|%3|%4").arg(S(k.code), S(k.name), S(k.statement), S(k.side));
    QStringList chart, defaults;
    for (const db::Row& r : c().query(S("SELECT 會計科目, 科目名稱, 分類代號, 借貸 FROM 會計科目資料 ORDER BY 會計科目")))
        chart << S("%1|%2|%3|%4").arg(r.text(0), r.text(1), statementOf(r.text(2)), r.text(3));
    for (const db::Row& r : c().query(S("SELECT 會計科目, 科目名稱, 分類代號, 借貸 FROM 會計科目預設值 ORDER BY 會計科目")))
        defaults << S("%1|%2|%3|%4").arg(r.text(0), r.text(1), statementOf(r.text(2)), r.text(3));
    EXPECT_EQ(chart, expected);
    EXPECT_EQ(defaults, expected);

    // The chart is the defaults, as the chart reset copies them; each account names its class as
    // the class table describes it.
    const char* const accounts = "SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM %1 ORDER BY 會計科目";
    EXPECT_EQ(test::RowTexts(c().query(S(accounts).arg(S("會計科目資料")))), test::RowTexts(c().query(S(accounts).arg(S("會計科目預設值")))));
    EXPECT_EQ(rows(c(), "SELECT 分類代號, 分類說明 FROM 科目分類資料 ORDER BY 分類代號"),
              rows(c(), "SELECT 分類代號, 分類說明 FROM 科目分類預設值 ORDER BY 分類代號"));
    EXPECT_EQ(rows(c(), "SELECT a.會計科目 FROM 會計科目資料 a LEFT JOIN 科目分類資料 k ON k.分類代號 = a.分類代號 "
                        "WHERE k.分類說明 IS NULL OR k.分類說明 <> a.科目分類"),
              QStringList());
    // Every class a statement reads is there for the accounts the users add.
    QStringList statements;
    for (const db::Row& r : c().query(S("SELECT 分類代號 FROM 科目分類資料 ORDER BY 分類代號"))) statements << statementOf(r.text(0));
    EXPECT_EQ(statements, (QStringList{S("資產"), S("負債"), S("權益"), S("損益41"), S("損益51"), S("損益61"), S("損益71"), S("損益81")}));
}

TEST_F(ShippedDataTest, ThePhrasesTheWindowsNeedAndTheSettingsAndCompanyRows)
{
    EXPECT_EQ(rows(c(), "SELECT 代號, 內容 FROM 片語資料 WHERE 類別 = '01-計價單位' ORDER BY 代號"),
              (QStringList{S("01-001|令"), S("01-002|磅"), S("01-003|張"), S("01-004|噸"), S("01-005|包"), S("01-006|束"),
                           S("01-007|支"), S("01-008|公斤"), S("01-009|KM")}));
    EXPECT_EQ(rows(c(), "SELECT 代號, 內容 FROM 片語資料 WHERE 類別 = '03-倉別'"), QStringList{S("03-001|A")});
    EXPECT_EQ(rows(c(), "SELECT COUNT(*) FROM 片語資料 WHERE 類別 NOT IN ('01-計價單位', '03-倉別')"), QStringList{S("0")});
    // The switches as a database without the row behaves: vouchers written, ream weights to two
    // decimals, the designated customers listed on their own.
    EXPECT_EQ(rows(c(), "SELECT 客戶單價回填, 廠商單價回填, 請款單合計用乘算, 不要自動產生會計傳票, 令重小數位數, 指送客戶獨立, "
                        "自動批價, 自動批價累加, 銷貨月流水號, 無庫存不可出貨 FROM 系統資料"),
              QStringList{S("0|0|0|0|2|1|0|0|0|0")});
    // The company row: nothing typed yet, the data repair's steps marked done.
    EXPECT_EQ(rows(c(), "SELECT COALESCE(公司名稱, ''), 選項 FROM 公司基本資料"), QStringList{S("|") + QString(21, QLatin1Char('2'))});
}

// A database from before the shipped rows, upgraded: the migrations that ship them left out first,
// the database given what its users typed, then brought up to date.
class UpgradedDataTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db::closeCached();
        test::dropDatabase(info);
        info = test::emptyDatabase();
        db::configure(info);
        std::vector<db::AreaSchema> older = db::allSchemas();
        const std::map<QString, int> shippedFrom{{S("accounting"), 10}, {S("master"), 6}, {S("admin"), 4}};
        for (db::AreaSchema& a : older)
            if (const auto it = shippedFrom.find(a.area); it != shippedFrom.end())
                std::erase_if(a.migrations, [&](const db::Migration& m) { return m.number >= it->second; });
        db::migrate(c(), older);
    }
    void upgrade() { db::migrate(c()); }
    void insert(const char* table, const char* columns, const std::vector<db::Params>& values)
    {
        const int n = int(S(columns).split(S(",")).size());
        for (const db::Params& p : values)
            c().exec(S("INSERT INTO %1 (%2) VALUES (%3)").arg(S(table), S(columns), QStringList(n, S("?")).join(S(", "))), p);
    }
};

TEST_F(UpgradedDataTest, AnEmptyChartTakesTheDefaultsAsANewOneDoes)
{
    // A class the users typed keeps its description; the accounts of that class take it.
    insert("科目分類資料", "分類代號, 分類說明", {{S("11"), S("流動資產類")}});
    upgrade();
    EXPECT_EQ(rows(c(), "SELECT COUNT(*) FROM 會計科目資料"), QStringList{S("15")});
    EXPECT_EQ(rows(c(), "SELECT 科目分類 FROM 會計科目資料 WHERE 會計科目 IN ('1101', '4101') ORDER BY 會計科目"),
              (QStringList{S("流動資產類"), S("營業收入")}));
    EXPECT_EQ(rows(c(), "SELECT 分類代號, 分類說明 FROM 科目分類資料 WHERE 分類代號 IN ('11', '81') ORDER BY 分類代號"),
              (QStringList{S("11|流動資產類"), S("81|營業外費用")}));
    EXPECT_EQ(rows(c(), "SELECT COUNT(*) FROM 會計科目預設值"), QStringList{S("15")});
}

TEST_F(UpgradedDataTest, AChartTheUsersKeepGainsOnlyTheFixedAccountsSomethingReliesOn)
{
    insert("科目分類資料", "分類代號, 分類說明", {{S("1"), S("資產")}, {S("40"), S("收入")}, {S("51"), S("成本")}});
    insert("會計科目資料", "會計科目, 科目名稱, 分類代號, 科目分類, 借貸",
           {{S("1101"), S("庫存現金"), S("1"), S("資產"), S("借方")},
            {S("4101"), S("營業收入"), S("40"), S("收入"), S("貸方")},
            {S("6101"), S("薪資支出"), S("61"), S("費用"), S("借方")}});
    const QStringList typed = rows(c(), "SELECT * FROM 會計科目資料 ORDER BY 會計科目");
    upgrade();
    // What was typed is as it was, a class on no statement included.
    EXPECT_EQ(rows(c(), "SELECT * FROM 會計科目資料 WHERE 會計科目 IN ('1101', '4101', '6101') ORDER BY 會計科目"), typed);
    // Added: the fixed accounts that are booked or printed by their code, under the users' own
    // description of a class they keep (51) and a shipped class where they have none (31, 41).
    EXPECT_EQ(rows(c(), "SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM 會計科目資料 "
                        "WHERE 會計科目 NOT IN ('1101', '4101', '6101') ORDER BY 會計科目"),
              (QStringList{S("3211|累積盈虧|31|股東權益|貸方"), S("3213|本期損益|31|股東權益|貸方"), S("4102|銷貨退回折讓|41|營業收入|借方"),
                           S("5201|進貨|51|成本|借方"), S("5202|進貨退出折讓|51|成本|貸方")}));
    EXPECT_EQ(rows(c(), "SELECT 分類代號, 分類說明 FROM 科目分類資料 ORDER BY 分類代號"),
              (QStringList{S("1|資產"), S("31|股東權益"), S("40|收入"), S("41|營業收入"), S("51|成本")}));
    // The defaults are there for a reset.
    EXPECT_EQ(rows(c(), "SELECT COUNT(*) FROM 會計科目預設值"), QStringList{S("15")});
    EXPECT_EQ(rows(c(), "SELECT COUNT(*) FROM 科目分類預設值"), QStringList{S("8")});
}

TEST_F(UpgradedDataTest, DefaultTablesAlreadyFilledAreKeptAndAnEmptyChartTakesThem)
{
    insert("會計科目預設值", "會計科目, 科目名稱, 分類代號, 科目分類, 借貸",
           {{S("1101"), S("現金"), S("11"), S("資產"), S("借方")}, {S("4101"), S("銷貨收入"), S("41"), S("收入"), S("貸方")}});
    insert("科目分類預設值", "分類代號, 分類說明", {{S("11"), S("資產")}, {S("41"), S("收入")}});
    upgrade();
    const char* const accounts = "SELECT 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 FROM %1 ORDER BY 會計科目";
    EXPECT_EQ(test::RowTexts(c().query(S(accounts).arg(S("會計科目預設值")))), (QStringList{S("1101|現金|11|資產|借方"), S("4101|銷貨收入|41|收入|貸方")}));
    EXPECT_EQ(test::RowTexts(c().query(S(accounts).arg(S("會計科目資料")))), test::RowTexts(c().query(S(accounts).arg(S("會計科目預設值")))));
    EXPECT_EQ(rows(c(), "SELECT 分類代號, 分類說明 FROM 科目分類資料 ORDER BY 分類代號"), (QStringList{S("11|資產"), S("41|收入")}));
}

TEST_F(UpgradedDataTest, PhrasesSettingsAndCompanyTheUsersKeepStayAndOnlyWhatIsMissingIsAdded)
{
    insert("片語資料", "代號, 類別, 內容, 備註", {{S("01-001"), S("01-計價單位"), S("令"), S("")}, {S("17-001"), S("17-部門"), S("業務"), S("")}});
    insert("系統資料", "客戶單價回填, 令重小數位數, 自動批價", {{1, 1, 1}});
    // A converted database's marker, emptied so that the data repair runs every step on it.
    insert("公司基本資料", "公司名稱, 選項", {{S("甲紙業"), S("")}});
    upgrade();
    EXPECT_EQ(rows(c(), "SELECT 代號, 類別, 內容 FROM 片語資料 ORDER BY 代號"),
              (QStringList{S("01-001|01-計價單位|令"), S("03-001|03-倉別|A"), S("17-001|17-部門|業務")}));
    EXPECT_EQ(rows(c(), "SELECT 客戶單價回填, 令重小數位數, 自動批價, COALESCE(不要自動產生會計傳票, -1) FROM 系統資料"),
              QStringList{S("1|1|1|-1")});
    EXPECT_EQ(rows(c(), "SELECT 公司名稱, 選項 FROM 公司基本資料"), QStringList{S("甲紙業|")});
}

} // namespace shipped_data_test

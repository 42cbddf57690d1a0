// The chart of accounts: proposed codes, the rename cascade into transfer voucher lines, the fixed
// accounts, and the window with its class look-ups, query and listing.
#include "AccountingFixture.h"
#include "ReportCapture.h"
#include "accounting/Accounts.h"
#include "accounting/rpt會計科目資料表.h"
#include "accounting/rpt摘要說明資料表.h"
#include "common/FormInput.h"
#include "common/core/RuleViolation.h"
#include "db/Table.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractButton>
#include <functional>

namespace {

using namespace at;

class AccountsTest : public test::DbTest {};

TEST_F(AccountsTest, ProposedCodesFollowTheHighestCodeInTextOrder)
{
    struct Case {
        std::vector<const char*> codes;
        const char* account;
        const char* summary;
    };
    const Case cases[] = {
        {{}, "0001", "00001"},
        {{"5203", "1101"}, "5204", "5204"},
        {{"9999"}, "10000", "10000"},
        {{"A099", "0100"}, "A100", "A100"},
        {{"ABCD"}, "ABCD", "ABCD"},
        {{"999", "1000"}, "1000", "1000"},   // 999 is the highest in text order: the proposal collides
        {{"00009", "9"}, "10", "10"},
    };
    for (const Case& k : cases) {
        c().exec(S("DELETE FROM 會計科目資料"));
        c().exec(S("DELETE FROM 摘要資料"));
        for (const char* code : k.codes) {
            addAccount(c(), S(code), S("科目"));
            addSummary(c(), S(code).left(5), S("摘要"));
        }
        EXPECT_EQ(ProposeAccountCode(c()), S(k.account));
        EXPECT_EQ(ProposeSummaryCode(c()), S(k.summary));
    }
}

TEST_F(AccountsTest, AnEditRenamesTheAccountInVoucherLines)
{
    seedChart(c());
    WriteAutomaticVoucher(c(), {kVoucherTagSales, S("S1"), {}, S("1131201"), {{{S("6105"), {}, 10}, {S("1101"), {}, 10}}}});
    WriteAutomaticVoucher(c(), {kVoucherTagSales, S("S2"), {}, S("1131201"), {{{S("1101"), {}, 5}, {S("6105"), {}, 5}}}});
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期, 合計) VALUES ('C1', '1131201', 7)"));
    c().exec(S("INSERT INTO 現金支出明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES ('6105', '文具用品', 7, 'C1', 1)"));

    WriteAccount(c(), {S("6106"), S("文具印刷"), S("61"), S("營業費用"), S("借方")}, S("6105"));
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE 借方代號 = '6106' AND 借方科目 = '文具印刷'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE 貸方代號 = '6106' AND 貸方科目 = '文具印刷'")).toInt(), 1);
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 轉帳傳票作業明細 WHERE 借方代號 = '6105' OR 貸方代號 = '6105'")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT 會計科目 || 科目名稱 FROM 現金支出明細")).toString(), S("6106文具印刷"));
    // The month sums the trial balance reads follow: nothing stays under the old code.
    EXPECT_EQ(c().scalar(S("SELECT COUNT(*) FROM 會計科目月計 WHERE 會計科目 = '6105'")).toInt(), 0);
    EXPECT_EQ(c().scalar(S("SELECT SUM(借方金額) FROM 會計科目月計 WHERE 會計科目 = '6106'")).toDouble(), 17);
    EXPECT_EQ(ReadAccount(c(), S("6106"))->name, S("文具印刷"));
    EXPECT_FALSE(ReadAccount(c(), S("6105")));

    // Into a code that exists: refused, and no voucher line keeps half a rename.
    const QString before = test::DumpDatabase(c());
    try {
        WriteAccount(c(), {S("1101"), S("別名"), S("61"), S("營業費用"), S("借方")}, S("6106"));
        ADD_FAILURE() << "a duplicate code was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// Every stored column that names an account, with its name column where it has one.
struct AccountNamed {
    const char* table;
    const char* code;
    const char* name;
};
const AccountNamed kNamingAnAccount[] = {
    {"轉帳傳票作業明細", "借方代號", "借方科目"},   {"轉帳傳票作業明細", "貸方代號", "貸方科目"},
    {"現金收入明細", "會計科目", "科目名稱"},       {"現金支出明細", "會計科目", "科目名稱"},
    {"銷貨出庫資料", "借方會計科目", "借方科目名稱"}, {"銷貨出庫資料", "貸方會計科目", "貸方科目名稱"},
    {"進料入庫資料", "借方會計科目", "借方科目名稱"}, {"進料入庫資料", "貸方會計科目", "貸方科目名稱"},
    {"收款銷帳資料", "會計科目代號", nullptr},       {"收款銷帳資料", "支票會計科目", "支票科目名稱"},
    {"收款銷帳資料", "現金會計科目", "現金科目名稱"}, {"收款銷帳資料", "折讓會計科目", "折讓科目名稱"},
    {"收款銷帳資料", "貸方會計科目", "貸方科目名稱"}, {"付款銷帳資料", "會計科目代號", nullptr},
    {"付款銷帳資料", "借方會計科目", "借方科目名稱"}, {"付款銷帳資料", "支票會計科目", "支票科目名稱"},
    {"付款銷帳資料", "現金會計科目", "現金科目名稱"}, {"付款銷帳資料", "折讓會計科目", "折讓科目名稱"},
    {"票據代收資料", "會計科目代號", nullptr},       {"銀行資料", "會計科目代號", nullptr},
};

// A row of `table` holding `values`, every other required column filled with a value no other row has.
void addNamingRow(db::Connection& c, const QString& table, std::vector<std::pair<QString, QVariant>> values)
{
    static int serial = 0;
    for (const db::Column& col : db::table(table).columns) {
        bool given = false;
        for (const auto& v : values) given = given || v.first == col.qname();
        if (given || !col.required) continue;
        ++serial;
        if (col.kind == db::Kind::Date) values.emplace_back(col.qname(), S("1131201"));
        else if (col.isText()) values.emplace_back(col.qname(), QStringLiteral("R%1").arg(serial).left(col.bytes ? col.bytes : 20));
        else values.emplace_back(col.qname(), serial);
    }
    test::InsertRow(c, table, values);
}

// A renamed account reaches every document and master row that names it, so no entry is left under
// a code the chart no longer has; the posted months keep the accounts they were posted with.
TEST_F(AccountsTest, AnEditCarriesTheCodeAndNameIntoEveryTableThatNamesTheAccount)
{
    seedChart(c());
    for (const AccountNamed& n : kNamingAnAccount) {
        std::vector<std::pair<QString, QVariant>> v = {{S(n.code), S("6105")}};
        if (n.name) v.emplace_back(S(n.name), S("文具用品"));
        addNamingRow(c(), S(n.table), v);
    }
    addNamingRow(c(), S("過帳資料"), {{S("過帳年月"), S("11312")}});
    addNamingRow(c(), S("過帳明細"), {{S("借方代號"), S("6105")}, {S("借方科目"), S("文具用品")}, {S("過帳年月"), S("11312")}});

    WriteAccount(c(), {S("6106"), S("文具印刷"), S("61"), S("營業費用"), S("借方")}, S("6105"));
    for (const AccountNamed& n : kNamingAnAccount) {
        SCOPED_TRACE(std::string(n.table) + "." + n.code);
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '6106'").arg(S(n.table), S(n.code))).toInt(), 1);
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '6105'").arg(S(n.table), S(n.code))).toInt(), 0);
        if (n.name)
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '6106'").arg(S(n.name), S(n.table), S(n.code))).toString(),
                      S("文具印刷"));
    }
    EXPECT_EQ(c().scalar(S("SELECT 借方代號 || 借方科目 FROM 過帳明細")).toString(), S("6105文具用品"));

    // A refused rename (onto a code that exists) leaves every one of them as it was.
    const QString before = test::DumpDatabase(c());
    EXPECT_THROW(WriteAccount(c(), {S("1101"), S("別名"), S("61"), S("營業費用"), S("借方")}, S("6106")), db::Error);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

TEST_F(AccountsTest, FixedAccountsAreNeitherChangedNorDeletedButCanBeAdded)
{
    for (const QString& code : FixedAccountCodes()) {
        if (code != S("5203")) addAccount(c(), code, S("固定"));
    }
    const QString before = test::DumpDatabase(c());
    for (const QString& code : FixedAccountCodes()) {
        if (code == S("5203")) continue;
        EXPECT_THROW(WriteAccount(c(), {code, S("改名"), S("11"), S("資產"), S("借方")}, code), RuleViolation);
        EXPECT_THROW(RemoveAccount(c(), code), RuleViolation);
    }
    EXPECT_EQ(test::DumpDatabase(c()), before);
    WriteAccount(c(), {S("5203"), S("進貨費用"), S("51"), S("銷貨成本"), S("借方")});
    EXPECT_THROW(RemoveAccount(c(), S("5203")), RuleViolation);
    addAccount(c(), S("1201"), S("應收帳款"));
    RemoveAccount(c(), S("1201"));   // an ordinary default account goes
    EXPECT_FALSE(ReadAccount(c(), S("1201")));
}

// ---- the window ---------------------------------------------------------------------------------------

class ChartWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addClass(c(), S("11"), S("流動資產"));
        addClass(c(), S("12"), S("基金及長期投資"));
        addClass(c(), S("61"), S("營業費用"));
        addAccount(c(), S("1101"), S("現金"));
        addAccount(c(), S("4101"), S("銷貨收入"), S("41"), S("營業收入"), S("貸方"));
        addAccount(c(), S("6105"), S("文具用品"), S("61"), S("營業費用"));
    }
    QLabel* className() { return child<QLabel>(S("lbl科目分類")); }
    QComboBox* side() { return child<QComboBox>(S("cbo借貸")); }
    void typeClassCode(const QString& code)
    {
        ui::retype(edit("txt分類代號"), code);
        ui::key(edit("txt分類代號"), Qt::Key_Return);
        ui::settle();
    }
};

TEST_F(ChartWindowTest, AddingTakesTheClassFromItsCodeAndStaysReadyForTheNext)
{
    open("frm會計科目資料");
    EXPECT_EQ(edit("txt會計科目")->text(), S("6105"));   // the highest code
    ui::click(tool("add"));
    EXPECT_EQ(edit("txt會計科目")->text(), S("6106"));
    EXPECT_EQ(side()->currentText(), S("借方"));
    edit("txt科目名稱")->setText(S("郵電費"));
    typeClassCode(S("61"));
    EXPECT_EQ(className()->text(), S("營業費用"));   // found without the lookup
    side()->setCurrentIndex(1);
    rec.clear();
    key(Qt::Key_F8);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_EQ(rec.lastTitle(), S("資料儲存"));
    const std::optional<AccountRecord> a = ReadAccount(c(), S("6106"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->className, S("營業費用"));
    EXPECT_EQ(a->side, S("貸方"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt會計科目")->text(), S("6107"));

    // A code that exists: refused under 儲存錯誤, nothing written, still adding.
    ui::retype(edit("txt會計科目"), S("1101"));
    edit("txt科目名稱")->setText(S("零用金"));
    typeClassCode(S("61"));
    const QString before = dump();
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList{S("會計科目重複!")});
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
}

// A code typed in lower case or with blanks around it is the stored account's: refused under
// 儲存錯誤 and nothing written.
TEST_F(ChartWindowTest, ACodeTypedInAnotherFormMeetsTheStoredAccount)
{
    addAccount(c(), S("A101"), S("零用金"));
    open("frm會計科目資料");
    ui::click(tool("add"));
    edit("txt科目名稱")->setText(S("另一個"));
    typeClassCode(S("61"));
    const QString before = dump();
    for (const char* typed : {"a101", " A101 "}) {
        SCOPED_TRACE(typed);
        ui::retype(edit("txt會計科目"), S(typed));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("會計科目重複!")});
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    }
}

TEST_F(ChartWindowTest, AClassCodeNoClassHasOpensTheClassLookup)
{
    open("frm會計科目資料");
    ui::click(tool("add"));
    edit("txt科目名稱")->setText(S("存出保證金"));
    QString searched;
    chooseInLookup(S("12"), &searched);
    typeClassCode(S("1"));
    EXPECT_EQ(searched, S("1"));
    EXPECT_EQ(edit("txt分類代號")->text(), S("12"));
    EXPECT_EQ(className()->text(), S("基金及長期投資"));

    // Closed without a choice: box and label stay as they were.
    chooseInLookup({});
    typeClassCode(S("9"));
    EXPECT_EQ(edit("txt分類代號")->text(), S("9"));
    EXPECT_EQ(className()->text(), QString());
    // A class code typed without a look-up leaves the class name blank: refused, the cursor in
    // the class code. A blank code or name takes the cursor first.
    const struct {
        const char* code;
        const char* name;
        const char* focus;
    } cases[] = {{"6106", "存出保證金", "txt分類代號"}, {"6106", " ", "txt科目名稱"}, {"", "", "txt會計科目"}};
    for (const auto& k : cases) {
        edit("txt會計科目")->setText(S(k.code));
        edit("txt科目名稱")->setText(S(k.name));
        ui::focus(ui::find<QComboBox>(form, S("cbo借貸")));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("所有欄位皆不可為空白!")}) << k.focus;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit(k.focus));
        EXPECT_FALSE(ReadAccount(c(), S("6106")));
    }
}

TEST_F(ChartWindowTest, FixedAccountsAreRefusedAndAnEditRenamesVoucherLines)
{
    WriteAutomaticVoucher(c(), {kVoucherTagSales, S("S1"), {}, S("1131201"), {{{S("6105"), {}, 10}, {S("1101"), {}, 10}}}});
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計) VALUES ('R1', '1131201', 3)"));
    c().exec(S("INSERT INTO 現金收入明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES ('6105', '文具用品', 3, 'R1', 1)"));
    open("frm會計科目資料");
    const QString before = dump();
    // 4101: even a new name is refused.
    ui::click(tool("first"));
    ui::click(tool("next"));
    ASSERT_EQ(edit("txt會計科目")->text(), S("4101"));
    edit("txt科目名稱")->setText(S("營業收入"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("固定科目不可修改!"));
    key(Qt::Key_F3);
    EXPECT_EQ(rec.lastText(), S("固定科目不可刪除!"));
    EXPECT_EQ(dump(), before);
    // Adding while 4101 is on show: the new account is saved as any other.
    ui::click(tool("add"));
    ui::retype(edit("txt會計科目"), S("4102"));
    edit("txt科目名稱")->setText(S("其他收入"));
    typeClassCode(S("61"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    ASSERT_TRUE(ReadAccount(c(), S("4102")));
    EXPECT_EQ(ReadAccount(c(), S("4102"))->name, S("其他收入"));
    ui::click(tool("edit"));

    // 6105 renamed to 6106: confirmed, saved, the voucher line follows, the window goes to the first account.
    ui::click(tool("last"));
    rec.clear();
    ui::click(edit("txt會計科目"));
    EXPECT_EQ(rec.lastText(), S("確定修改會計科目?"));
    ui::retype(edit("txt會計科目"), S("6106"));
    edit("txt科目名稱")->setText(S("文具印刷"));
    key(Qt::Key_F8);
    EXPECT_TRUE(rec.contains(S("確定更新此筆資料?")));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(c().scalar(S("SELECT 借方科目 FROM 轉帳傳票作業明細 WHERE 借方代號 = '6106'")).toString(), S("文具印刷"));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目 || 科目名稱 FROM 現金收入明細")).toString(), S("6106文具印刷"));
    EXPECT_EQ(edit("txt會計科目")->text(), S("1101"));

    // Renamed onto an existing code: refused, nothing moves.
    ui::click(tool("last"));
    const QString beforeClash = dump();
    rec.clear();
    ui::click(edit("txt會計科目"));
    ui::retype(edit("txt會計科目"), S("4101"));
    key(Qt::Key_F8);
    EXPECT_EQ(rec.lastText(), S("會計科目重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(dump(), beforeClash);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
}

// An account that a voucher line books is kept, so that its entries stay in the ledgers and
// statements: the delete asks, then names the voucher window and changes nothing. An account that
// only a bank or a document's default accounts name goes, and they keep its code.
TEST_F(ChartWindowTest, AnAccountThatAVoucherLineBooksIsNotDeleted)
{
    const struct {
        const char* reference;
        const char* feature;
    } cases[] = {
        {"INSERT INTO 轉帳傳票作業明細 (ID, NO, 借方代號, 借方科目, 借方金額) VALUES ('V1', 1, '6105', '文具用品', 10)", "『傳票輸入作業』"},
        {"INSERT INTO 轉帳傳票作業明細 (ID, NO, 貸方代號, 貸方科目, 貸方金額) VALUES ('V1', 1, '6105', '文具用品', 10)", "『傳票輸入作業』"},
        {"INSERT INTO 現金收入明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES ('6105', '文具用品', 3, 'R1', 1)", "『現金收入傳票』"},
        {"INSERT INTO 現金支出明細 (會計科目, 科目名稱, 金額, 傳票單號, 序) VALUES ('6105', '文具用品', 3, 'P1', 1)", "『現金支出傳票』"},
    };
    c().exec(S("INSERT INTO 轉帳傳票作業 (ID, DATE) VALUES ('V1', '1131201')"));
    c().exec(S("INSERT INTO 現金收入資料 (傳票單號, 異動日期, 合計) VALUES ('R1', '1131201', 3)"));
    c().exec(S("INSERT INTO 現金支出資料 (傳票單號, 異動日期, 合計) VALUES ('P1', '1131201', 3)"));
    open("frm會計科目資料");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reference);
        c().exec(S(k.reference));
        ui::click(tool("last"));
        ASSERT_EQ(edit("txt會計科目")->text(), S("6105"));
        const QString before = dump();
        rec.clear();
        key(Qt::Key_F3);
        EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S(k.feature) + S("中\r\n包含此筆相關資料, 故無法刪除資料!")}));
        EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
        EXPECT_EQ(edit("txt會計科目")->text(), S("6105"));
        for (const char* table : {"轉帳傳票作業明細", "現金收入明細", "現金支出明細"}) c().exec(S("DELETE FROM %1").arg(S(table)));
    }
    c().exec(S("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 會計科目代號) VALUES ('B1', '台銀', '6105')"));
    ui::click(tool("last"));
    rec.clear();
    key(Qt::Key_F3);
    EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
    EXPECT_FALSE(ReadAccount(c(), S("6105")));
    EXPECT_EQ(c().scalar(S("SELECT 會計科目代號 FROM 銀行資料")).toString(), S("6105"));
}

// An account another workstation deleted while it is shown here: the edit is refused under
// 更新錯誤, no voucher line takes its new code or name and no account is added.
TEST_F(ChartWindowTest, AnEditOfAnAccountDeletedElsewhereIsRefusedAndRenamesNoVoucherLine)
{
    WriteAutomaticVoucher(c(), {kVoucherTagSales, S("S1"), {}, S("1131201"), {{{S("6105"), {}, 10}, {S("1101"), {}, 10}}}});
    open("frm會計科目資料");
    ui::click(tool("last"));
    ASSERT_EQ(edit("txt會計科目")->text(), S("6105"));
    c().exec(S("DELETE FROM 會計科目資料 WHERE 會計科目 = '6105'"));
    const QString before = dump();
    ui::click(edit("txt會計科目"));
    ui::retype(edit("txt會計科目"), S("6106"));
    edit("txt科目名稱")->setText(S("文具印刷"));
    rec.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("會計科目「6105」的資料已不存在(可能已被其他工作站刪除), 無法更新!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt科目名稱")->text(), S("文具印刷"));
}

// A stored side the list lacks shows as stored and an edit of the name keeps it; an empty one
// stays empty. The list offers only the two sides again for the next account.
TEST_F(ChartWindowTest, AStoredSideTheListLacksShowsAsStoredAndIsKept)
{
    const struct {
        QVariant stored;
        const char* kept;
    } cases[] = {{S("借"), "借"}, {S("貸方  "), "貸方"}, {QVariant(), ""}};
    open("frm會計科目資料");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored.toString().toStdString());
        c().exec(S("UPDATE 會計科目資料 SET 借貸 = ?, 科目名稱 = '文具用品' WHERE 會計科目 = '6105'"), {k.stored});
        ui::click(tool("last"));
        ASSERT_EQ(edit("txt會計科目")->text(), S("6105"));
        EXPECT_EQ(side()->currentText(), S(k.kept));
        edit("txt科目名稱")->setText(S("文具印刷"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
        EXPECT_EQ(c().scalar(S("SELECT 科目名稱 FROM 會計科目資料 WHERE 會計科目 = '6105'")).toString(), S("文具印刷"));
        EXPECT_EQ(c().scalar(S("SELECT COALESCE(借貸, '') FROM 會計科目資料 WHERE 會計科目 = '6105'")).toString().trimmed(), S(k.kept));
        ui::click(tool("first"));
        EXPECT_EQ(ComboItems(*side()), QStringList({S("借方"), S("貸方")}));
    }
    ui::click(tool("add"));
    EXPECT_EQ(ComboItems(*side()), QStringList({S("借方"), S("貸方")}));
}

TEST_F(ChartWindowTest, QueryByClassAndPrintMarksSides)
{
    addAccount(c(), S("2101"), S("短期借款"), S("21"), S("流動負債"), S("貸方"));
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 借貸) VALUES ('1290', '暫付款', '借方')"));
    open("frm會計科目資料");
    key(Qt::Key_F2);
    EXPECT_EQ(rf()->panelText(2), S("5"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QRadioButton>(S("sopt查詢條件(2)")));
    edit("txt查詢內容(0)")->setText(S("1"));
    ui::click(child<QPushButton>(S("scmd確定")));
    ResultGrid* grid = child<ResultGrid>(S("MSHFlexGrid1"));
    ASSERT_EQ(grid->dataRows(), 1);   // class 11 only; 1290 has no class
    EXPECT_EQ(grid->textMatrix(1, 0), S("1101"));
    EXPECT_EQ(grid->textMatrix(1, 2), S("11  流動資產"));
    // Nothing typed adds no condition: the account without a class is listed too.
    edit("txt查詢內容(0)")->setText(QString());
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(grid->dataRows(), 5);
    EXPECT_EQ(grid->textMatrix(2, 0), S("1290"));
    EXPECT_EQ(grid->textMatrix(2, 2), QString());
    edit("txt查詢內容(0)")->setText(S("9"));
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(rf()->panelText(2), S("0"));
    EXPECT_FALSE(child<QPushButton>(S("scmd看此資料"))->isEnabled());
    // Nothing typed asks nothing of the class: 1290 is listed with the rest.
    edit("txt查詢內容(0)")->setText(QString());
    ui::click(child<QPushButton>(S("scmd查詢條件")));
    ui::click(child<QPushButton>(S("scmd確定")));
    EXPECT_EQ(rf()->panelText(2), S("5"));

    addCompany(c());
    ReportCapture cap;
    key(Qt::Key_F4);
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 1);
    const report::Document& doc = cap.last().doc;
    EXPECT_EQ(doc.name, S("rpt會計科目資料表"));
    // Empty conditions add none: every account, the one without a class too.
    EXPECT_EQ(doc.texts(S("txt會計科目")), QStringList({S("1101"), S("1290"), S("2101"), S("4101"), S("6105")}));
    EXPECT_EQ(doc.texts(S("fld借貸")), QStringList({S("借"), S("借"), S("貸"), S("貸"), S("借")}));
    const report::Page& page = doc.pages.front();
    const auto marks = page.find(S("fld借貸"));
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_LT(marks[0]->rect.left(), marks[2]->rect.left());   // 借 at 9630, 貸 at 10170
    EXPECT_DOUBLE_EQ(marks[2]->rect.left() - marks[0]->rect.left(), 10170 - 9630);
    EXPECT_EQ(page.text(S("txt筆數")), S("5"));
    EXPECT_EQ(page.text(S("txt公司名稱")), S("大華紙業股份有限公司"));
    // A class condition given leaves it out again (after a second capture the first page is gone).
    edit("txt列印範圍(2)")->setText(S("1"));
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt會計科目")), QStringList{S("1101")});
    edit("txt列印範圍(2)")->clear();
    cap.clear();

    edit("txt列印範圍(0)")->setText(S("9"));
    rec.clear();
    ui::click(child<QPushButton>(S("ssc預覽列印")));
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));
    EXPECT_EQ(cap.count(), 0);
}

// What is pressed while the print page's listing is made (預覽列印 again, 列印, 回前畫面, 離開, Esc, the
// close box) is dropped: one listing, and the window stays open on its print page.
TEST_F(ChartWindowTest, InputQueuedWhileTheListingIsMadeIsDropped)
{
    addCompany(c());
    struct Case {
        const char* name;
        std::function<void(QWidget* f)> queue;
    };
    auto pressed = [](QWidget* f, const char* name) { return ui::find<QAbstractButton>(f, S(name)); };
    const Case cases[] = {
        {"預覽列印 again", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc預覽列印")); }},
        {"列印", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc列印")); }},
        {"回前畫面", [&](QWidget* f) { ui::queueClick(pressed(f, "ssc回前畫面_列印")); }},
        {"離開", [&](QWidget* f) { ui::queueClick(pressed(f, "exit")); }},
        {"Esc", [&](QWidget* f) { ui::queueKey(pressed(f, "ssc預覽列印"), Qt::Key_Escape); }},
        {"the close box", [](QWidget* f) { ui::queueSystemClose(f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open("frm會計科目資料");
        key(Qt::Key_F4);
        ASSERT_EQ(rf()->currentMode(), RecordMode::Print);
        ReportCapture cap;
        rec.clear();
        k.queue(form);
        ui::click(child<QPushButton>(S("ssc預覽列印")));
        ui::settle(20);
        ASSERT_TRUE(form && form->isVisible()) << "the window stays open";
        EXPECT_EQ(cap.count(), 1) << rec.lastText().toStdString();
        EXPECT_EQ(rf()->currentMode(), RecordMode::Print);
        rec.answer(msg::Answer::Yes);
        delete form.data();
        ui::settle();
    }
}

// The chart's and the classes' query pages: nothing typed lists every row, an account without a
// value in the option's column too; a typed text lists the codes or texts beginning with it; no match
// leaves an empty list, 0 counted and 看此資料 off.
TEST_F(ChartWindowTest, TheQueryPagesListEveryRowWhenNothingIsTyped)
{
    c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱) VALUES ('1290', '暫付款')"));
    addClass(c(), S("41"), S("營業收入"));
    addClass(c(), S("42"), S("其他收入"));
    const struct {
        const char* window;
        int option;
        const char* text;
        QStringList listed;
    } cases[] = {
        {"frm會計科目資料", 2, "", {S("1101"), S("1290"), S("4101"), S("6105")}},
        {"frm會計科目資料", 3, "", {S("1101"), S("1290"), S("4101"), S("6105")}},
        {"frm會計科目資料", 2, "6", {S("6105")}},
        {"frm科目分類資料", 0, "", {S("11"), S("12"), S("41"), S("42"), S("61")}},
        {"frm科目分類資料", 1, "", {S("11"), S("12"), S("41"), S("42"), S("61")}},
        {"frm科目分類資料", 0, "4", {S("41"), S("42")}},
        {"frm科目分類資料", 1, "營業", {S("41"), S("61")}},
        {"frm科目分類資料", 0, "9", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + std::to_string(k.option) + " " + k.text);
        open(k.window);
        key(Qt::Key_F2);
        ui::click(child<QPushButton>(S("scmd查詢條件")));
        ui::click(child<QRadioButton>(S("sopt查詢條件(%1)").arg(k.option)));
        edit("txt查詢內容(0)")->setText(S(k.text));
        ui::click(child<QPushButton>(S("scmd確定")));
        ResultGrid* grid = child<ResultGrid>(S("MSHFlexGrid1"));
        QStringList listed;
        for (int r = 1; r <= grid->dataRows(); ++r) listed << grid->textMatrix(r, 0);
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(rf()->panelText(2), QString::number(k.listed.size()));
        EXPECT_EQ(child<QPushButton>(S("scmd看此資料"))->isEnabled(), !k.listed.isEmpty());
        delete form.data();
        ui::settle();
    }
}

// The account and summary listings over three pages and more: the heading with the page number
// 1, 2, 3 … on every page, each line once, the count under the last line only.
TEST_F(AccountsTest, TheListingsHeadEveryPageAndCountOnTheLast)
{
    for (int i = 1; i <= 150; ++i) {
        c().exec(S("INSERT INTO 會計科目資料 (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, '61', '營業費用', '借方')"),
                 {S("6%1").arg(i, 3, 10, QLatin1Char('0')), S("費用%1").arg(i)});
        c().exec(S("INSERT INTO 摘要資料 (代號, 摘要說明, 備註) VALUES (?, ?, '')"), {S("%1").arg(i, 3, 10, QLatin1Char('0')), S("說明%1").arg(i)});
    }
    rpt會計科目資料表 accounts{QString(), QString(), QString(), QString()};
    rpt摘要說明資料表 summaries(PrintRequest{.rptFrom = S("-9")});
    const struct {
        report::Layout* layout;
        const char* line;
        const char* title;
    } cases[] = {{&accounts, "txt會計科目", "會計科目資料表"}, {&summaries, "txt代號", "摘要說明資料表"}};
    for (const auto& k : cases) {
        const report::Document doc = k.layout->run();
        SCOPED_TRACE(doc.name.toStdString());
        ASSERT_GE(doc.pageCount(), 3);
        for (const report::Page& page : doc.pages) {
            SCOPED_TRACE(page.number);
            EXPECT_EQ(page.text(S("txt頁次")), QString::number(page.number));
            EXPECT_TRUE(page.containsText(S(k.title)));
            EXPECT_FALSE(page.texts(S(k.line)).isEmpty());
            EXPECT_EQ(page.find(S("txt筆數")).size(), page.number == doc.pageCount() ? 1u : 0u);
        }
        QStringList lines = doc.texts(S(k.line));
        const int printed = lines.size();
        lines.removeDuplicates();
        EXPECT_EQ(printed, lines.size());
        EXPECT_GE(printed, 150);
        EXPECT_EQ(doc.texts(S("txt筆數")), QStringList{QString::number(printed)});
    }
}

} // namespace

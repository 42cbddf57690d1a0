// The staff master: showing, proposing, saving with the user rows and the code cascade in one
// transaction, deleting with the reference guard, and the print rule for ordinary users.
#include "MasterTest.h"
#include "DocumentTemplates.h"
#include "support/EditLogin.h"
#include "RecordWindowTests.h"
#include "ReportCapture.h"
#include "admin/Permissions.h"
#include "common/FormInput.h"
#include "db/Table.h"
#include "master/Staff.h"
#include "master/frm人員管理系統.h"
#include <QRadioButton>

namespace staff_master_test {
using namespace mt;

namespace {

// The tables of other areas that copy a staff member's code and name.
struct CopyTable {
    const char* table;
    const char* code;
    const char* name;
};
const CopyTable kCopies[] = {
    {"客戶資料", "業務員代號", "業務員名稱"}, {"銷貨資料", "鍵機人員代號", "鍵機人員"},
    {"銷貨資料", "業務員代號", "業務員名稱"}, {"檢驗資料", "業務員代號", "業務員"},
    {"進貨資料", "鍵機人員代號", "鍵機人員"}, {"運送資料", "業務員代號", "業務員名稱"},
    {"客訴資料", "鍵機人員代號", "鍵機人員"},     {"指送客戶資料", "業務員代號", "業務員名稱"},
};

class StaffMasterTest : public FormTest<frm人員管理系統> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Areas not yet installed get a table with the columns these tests use; a stand-in
        // that lacks them gets them added.
        for (const char* t : {"客戶資料", "銷貨資料", "進貨資料", "運送資料", "客訴資料"}) {
            QStringList cols;
            for (const CopyTable& k : kCopies)
                if (S(k.table) == S(t)) cols << S(k.code) << S(k.name);
            if (!c().hasTable(S(t))) {
                c().execScript(S("CREATE TABLE %1 (%2)").arg(S(t), cols.join(S(" TEXT, ")) + S(" TEXT")));
                continue;
            }
            const QStringList have = c().columnsOf(S(t));
            for (const QString& col : cols)
                if (!have.contains(col, Qt::CaseInsensitive))
                    c().execScript(S("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(S(t), col));
        }
        EditLogin([&](LoginSettings& s) {
            s.user.isAdmin = S("Y");
            s.user.code = S("S001");
        });
    }
    // A row of `table` naming the staff member in the given code column (and name column).
    // A described table's required columns (its key) get a value of their own.
    void refer(const char* table, const char* codeColumn, const char* nameColumn, const QString& code,
               const QString& name)
    {
        QStringList cols{S(codeColumn), S(nameColumn)};
        db::Params p{code, name};
        // A described table's row also needs its key.
        if (const db::Table* t = db::findTable(S(table)))
            for (const db::Column& col : t->columns)
                if (col.required && col.kind != db::Kind::AutoId && !cols.contains(col.qname())) {
                    cols << col.qname();
                    ++keySerial;
                    p.push_back(col.isNumber() ? QVariant(keySerial) : QVariant(S("K%1").arg(keySerial)));
                }
        test::InsertRow(c(), S(table), cols, p);
    }
    int keySerial = 0;
    void referEverywhere(const QString& code, const QString& name)
    {
        for (const CopyTable& k : kCopies) refer(k.table, k.code, k.name, code, name);
    }
    int rowsNaming(const CopyTable& k, const QString& code, const QString& name)
    {
        return c().scalar(S("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?").arg(S(k.table), S(k.code), S(k.name)),
                          {code, name})
            .toInt();
    }
    void addUser(const QString& code, const QString& name, const QString& password, const QString& admin)
    {
        QStringList cols{S("代號"), S("姓名"), S("密碼"), S("管理者")};
        db::Params p{code, name, HashPassword(password), admin};
        for (const ModuleInfo& m : permissionModules()) {
            cols << m.rightColumn();
            p.push_back(S("1"));
        }
        c().exec(S("INSERT INTO 使用者資料 (%1) VALUES (%2)").arg(cols.join(S(", ")), QStringList(cols.size(), S("?")).join(S(", "))), p);
        c().exec(S("INSERT INTO 使用者資料明細 (代號, 銷貨, 銷貨細部) VALUES (?, '1', '1111111111')"), {code});
    }
    QString staffColumn(const QString& code, const char* column)
    {
        return c().scalar(S("SELECT %1 FROM 人員資料 WHERE 人員代號 = ?").arg(S(column)), {code}).toString();
    }
    QString userColumn(const char* table, const QString& code, const QString& column)
    {
        return c().scalar(S("SELECT %1 FROM %2 WHERE 代號 = ?").arg(column, S(table)), {code}).toString();
    }
};

TEST_F(StaffMasterTest, ShowsTheRecordWithoutPasswordsAndWithItsDepartment)
{
    addPhrase(c(), S("17-002"), S("17-部門"), S("業務部"));
    addPhrase(c(), S("17-001"), S("17-部門"), S("管理部"));
    addPhrase(c(), S("03-001"), S("03-倉別"), S("總倉"));
    addStaff(c(), S("S001"), S("王大明"));
    c().exec(S("UPDATE 人員資料 SET 密碼 = 'hash', 確認密碼 = 'hash', 部門 = '外包', 責任額 = NULL, 身份證字號 = 'A123' "
               "WHERE 人員代號 = 'S001'"));
    open();
    EXPECT_EQ(edit("txt人員代號")->text(), S("S001"));
    EXPECT_EQ(edit("txt姓名")->text(), S("王大明"));
    EXPECT_EQ(combo("cbo部門")->currentText(), S("外包"));
    EXPECT_EQ(edit("txt責任額")->text(), S("0"));
    EXPECT_EQ(edit("txt身份證字號")->text(), S("A123"));
    EXPECT_FALSE(edit("txt身份證字號")->isVisible());
    EXPECT_TRUE(edit("txt密碼")->text().isEmpty());
    EXPECT_TRUE(edit("txt確認密碼")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit("txt姓名"));
    // The department list: the 17-部門 phrases in code order, kept through mode changes.
    QStringList items;
    for (int i = 0; i < combo("cbo部門")->count(); ++i) items << combo("cbo部門")->itemText(i);
    EXPECT_EQ(items, QStringList({S("管理部"), S("業務部")}));
    ui::click(tool("add"));
    EXPECT_EQ(combo("cbo部門")->count(), 2);
    EXPECT_TRUE(combo("cbo部門")->currentText().isEmpty());
}

// The columns the page does not show ride through an edit in its hidden boxes.
TEST_F(StaffMasterTest, AnEditKeepsTheColumnsThePageDoesNotShow)
{
    addStaff(c(), S("S001"), S("王大明"));
    const std::pair<const char*, const char*> kept[] = {
        {"身份證字號", "A123456789"}, {"出生日期", "0650412"}, {"聯絡人", "王太太"},   {"行動電話", "0912345678"},
        {"電話1", "02-2345678"},      {"電話2", "03-1234567"}, {"到職日期", "0990101"}, {"離職日期", "1000105"},
        {"加保日期", "0990102"},      {"退保日期", "1000106"}, {"通訊地址", "台北市"},  {"EMAIL", "a@b.tw"},
    };
    for (const auto& [col, v] : kept)
        c().exec(S("UPDATE 人員資料 SET %1 = ? WHERE 人員代號 = 'S001'").arg(S(col)), {S(v)});
    open();
    edit("txt姓名")->setText(S("王小明"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(staffColumn(S("S001"), "姓名"), S("王小明"));
    for (const auto& [col, v] : kept) EXPECT_EQ(staffColumn(S("S001"), col), S(v)) << col;
    // A staff member without user rows gets none from an edit.
    EXPECT_EQ(count("使用者資料"), 0);
    EXPECT_EQ(count("使用者資料明細"), 0);
}

TEST_F(StaffMasterTest, AddingCreatesTheUserWithoutRights)
{
    addStaff(c(), S("S009"), S("甲"));
    open();
    ui::click(tool("add"));
    EXPECT_EQ(edit("txt人員代號")->text(), S("S010"));
    EXPECT_EQ(edit("txt管理者")->text(), S("N"));
    edit("txt姓名")->setText(S("林小華"));
    combo("cbo部門")->setEditText(S("業務部"));
    ui::type(edit("txt責任額"), S("30a000"));   // letters are dropped
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料儲存完畢!"));
    EXPECT_FALSE(rec.contains(S("確定更新此筆資料?")));
    EXPECT_EQ(staffColumn(S("S010"), "姓名"), S("林小華"));
    EXPECT_EQ(staffColumn(S("S010"), "部門"), S("業務部"));
    EXPECT_EQ(c().scalar(S("SELECT 責任額 FROM 人員資料 WHERE 人員代號 = 'S010'")).toDouble(), 30000.0);
    EXPECT_EQ(staffColumn(S("S010"), "管理者"), S("N"));
    EXPECT_TRUE(VerifyPassword(QString(), staffColumn(S("S010"), "密碼")));
    EXPECT_EQ(userColumn("使用者資料", S("S010"), S("姓名")), S("林小華"));
    EXPECT_EQ(userColumn("使用者資料", S("S010"), S("管理者")), S("N"));
    EXPECT_TRUE(VerifyPassword(QString(), userColumn("使用者資料", S("S010"), S("密碼"))));
    for (const ModuleInfo& m : permissionModules()) {
        EXPECT_EQ(userColumn("使用者資料", S("S010"), m.rightColumn()), S("0")) << m.key.toStdString();
        EXPECT_EQ(userColumn("使用者資料明細", S("S010"), m.key), S("0")) << m.key.toStdString();
        EXPECT_EQ(userColumn("使用者資料明細", S("S010"), m.featureColumn()), S("0000000000")) << m.key.toStdString();
    }
    // Back in add mode with the next code proposed.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Add);
    EXPECT_EQ(edit("txt人員代號")->text(), S("S011"));
}

TEST_F(StaffMasterTest, AUserCodeWithoutStaffRowIsADuplicateAndNothingStays)
{
    addUser(S("S002"), S("舊使用者"), S("pw"), S("N"));
    open();
    ui::click(tool("add"));
    EXPECT_TRUE(edit("txt人員代號")->text().isEmpty());   // empty table: no proposal
    edit("txt人員代號")->setText(S("S002"));
    edit("txt姓名")->setText(S("新人"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("人員代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    EXPECT_EQ(count("人員資料"), 0);
    EXPECT_EQ(userColumn("使用者資料", S("S002"), S("姓名")), S("舊使用者"));
}

TEST_F(StaffMasterTest, EditCarriesANewNameIntoEveryCopyAndKeepsTheUser)
{
    addStaff(c(), S("S001"), S("王大明"));
    addUser(S("S001"), S("王大明"), S("secret"), S("Y"));
    referEverywhere(S("S001"), S("王大明"));
    referEverywhere(S("S002"), S("別人"));
    open();
    edit("txt姓名")->setText(S("王小明"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    for (const CopyTable& k : kCopies) {
        EXPECT_EQ(rowsNaming(k, S("S001"), S("王小明")), 1) << k.table << k.code;
        EXPECT_EQ(rowsNaming(k, S("S002"), S("別人")), 1) << k.table << k.code;
    }
    EXPECT_EQ(userColumn("使用者資料", S("S001"), S("姓名")), S("王小明"));
    EXPECT_EQ(userColumn("使用者資料", S("S001"), S("管理者")), S("Y"));
    EXPECT_TRUE(VerifyPassword(S("secret"), userColumn("使用者資料", S("S001"), S("密碼"))));
    // The logged-in user's own record: the session follows.
    EXPECT_EQ(login().user.name, S("王小明"));
    EXPECT_EQ(login().user.code, S("S001"));
}

TEST_F(StaffMasterTest, CodeChangeMovesEveryCopyKeepingPasswordAndRights)
{
    addStaff(c(), S("S001"), S("王大明"));
    addUser(S("S001"), S("王大明"), S("secret"), S("N"));
    referEverywhere(S("S001"), S("王大明"));
    EditLogin([&](LoginSettings& s) {
        s.user.code = S("S001");
        s.user.isAdmin = S("Y");
    });
    open();
    ui::click(edit("txt人員代號"));
    EXPECT_EQ(rec.lastText(), S("確定修改人員代號?"));
    edit("txt人員代號")->setText(S("S100"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    for (const CopyTable& k : kCopies) EXPECT_EQ(rowsNaming(k, S("S100"), S("王大明")), 1) << k.table << k.code;
    EXPECT_TRUE(VerifyPassword(S("secret"), userColumn("使用者資料", S("S100"), S("密碼"))));
    EXPECT_EQ(userColumn("使用者資料", S("S100"), S("銷貨權限")), S("1"));
    EXPECT_EQ(userColumn("使用者資料明細", S("S100"), S("銷貨細部")), S("1111111111"));
    EXPECT_EQ(staffColumn(S("S100"), "姓名"), S("王大明"));
    EXPECT_EQ(rf()->currentKey(), S("S100"));
    EXPECT_EQ(login().user.code, S("S100"));
    EXPECT_EQ(login().user.isAdmin, S("N"));   // the record's stored flag
}

// Every described table that names a staff member as salesman or keying clerk is among the copies
// the tests above see renamed: none keeps the old code for a later staff member given it.
TEST_F(StaffMasterTest, TheCopiesCoverEveryTableHoldingAStaffCode)
{
    for (const db::Table* t : db::allTables()) {
        if (t->perSession || t->qname().endsWith(S("_tmp"))) continue;
        for (const char* col : {"業務員代號", "鍵機人員代號"}) {
            if (!t->column(S(col))) continue;
            bool listed = false;
            for (const CopyTable& k : kCopies) listed = listed || (S(k.table) == t->qname() && S(k.code) == S(col));
            EXPECT_TRUE(listed) << t->name << " " << col;
        }
    }
}

TEST_F(StaffMasterTest, AFailedCascadeLeavesNothingHalfWritten)
{
    addStaff(c(), S("S001"), S("王大明"));
    addUser(S("S001"), S("王大明"), S("pw"), S("N"));
    referEverywhere(S("S001"), S("王大明"));
    // A detail row already holds the new code: the cascade fails late, after most updates ran.
    c().exec(S("INSERT INTO 使用者資料明細 (代號) VALUES ('S009')"));
    open();
    ui::click(edit("txt人員代號"));
    edit("txt人員代號")->setText(S("S009"));
    edit("txt姓名")->setText(S("改名"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("人員代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    for (const CopyTable& k : kCopies) EXPECT_EQ(rowsNaming(k, S("S001"), S("王大明")), 1) << k.table << k.code;
    EXPECT_EQ(userColumn("使用者資料", S("S001"), S("姓名")), S("王大明"));
    EXPECT_EQ(staffColumn(S("S001"), "姓名"), S("王大明"));
    EXPECT_EQ(count("人員資料"), 1);
    // The window keeps what was typed.
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt人員代號")->text(), S("S009"));
    EXPECT_TRUE(rf()->codeEditConfirmed());
}

// Another user's record saved leaves the session's user alone; its code changed to another staff
// member's is refused with 人員代號重複! under 更新錯誤, every table as it was.
TEST_F(StaffMasterTest, AnotherUsersRecordLeavesTheSessionAndCannotTakeAnotherCode)
{
    addStaff(c(), S("S001"), S("甲"));
    addStaff(c(), S("S002"), S("乙"));
    addUser(S("S001"), S("甲"), S("pw"), S("N"));
    addUser(S("S002"), S("乙"), S("pw"), S("N"));
    referEverywhere(S("S001"), S("甲"));
    referEverywhere(S("S002"), S("乙"));
    open();
    ASSERT_EQ(edit("txt人員代號")->text(), S("S002"));
    // Another user's record saved: the session keeps its own user.
    EditLogin([&](LoginSettings& s) {
        s.user.code = S("S001");
        s.user.name = S("甲");
        s.user.isAdmin = S("Y");
    });
    edit("txt姓名")->setText(S("乙改"));
    ui::click(tool("save"));
    ASSERT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(login().user.code, S("S001"));
    EXPECT_EQ(login().user.name, S("甲"));
    EXPECT_EQ(login().user.isAdmin, S("Y"));
    edit("txt姓名")->setText(S("乙"));
    ui::click(tool("save"));
    ui::click(edit("txt人員代號"));
    edit("txt人員代號")->setText(S("S001"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("人員代號重複!"));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// A staff member another workstation deleted while shown here: the edit is refused under 更新錯誤,
// no copy takes the new code or name, no staff row is added and the session keeps its user.
TEST_F(StaffMasterTest, AnEditOfAStaffMemberDeletedElsewhereIsRefusedAndMovesNoCopy)
{
    addStaff(c(), S("S001"), S("王大明"));
    referEverywhere(S("S001"), S("王大明"));
    open();
    c().exec(S("DELETE FROM 人員資料"));
    ui::click(edit("txt人員代號"));
    edit("txt人員代號")->setText(S("S100"));
    edit("txt姓名")->setText(S("改名"));
    rec.clear();
    ui::click(tool("save"));
    EXPECT_EQ(rec.texts(), QStringList({S("確定更新此筆資料?"), S("人員代號「S001」的資料已不存在(可能已被其他工作站刪除), 無法更新!")}));
    EXPECT_EQ(rec.lastTitle(), S("更新錯誤"));
    for (const CopyTable& k : kCopies) EXPECT_EQ(rowsNaming(k, S("S001"), S("王大明")), 1) << k.table << k.code;
    EXPECT_EQ(count("人員資料"), 0);
    EXPECT_EQ(login().user.code, S("S001"));
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(edit("txt姓名")->text(), S("改名"));
}

// A blank code or name is refused with the cursor left where it was.
TEST_F(StaffMasterTest, ABlankCodeOrNameIsRefusedWithTheCursorLeftWhereItWas)
{
    addStaff(c(), S("S009"), S("甲"));
    open();
    for (const char* blank : {"txt人員代號", "txt姓名"}) {
        ui::click(tool("add"));
        edit("txt姓名")->setText(S("林小華"));
        edit(blank)->setText(S(" "));
        ui::focus(edit("txt責任額"));
        rec.clear();
        key(Qt::Key_F8);
        EXPECT_EQ(rec.texts(), QStringList{S("「人員代號」、「姓名」欄位不可為空白!")}) << blank;
        EXPECT_EQ(rec.lastTitle(), S("錯誤"));
        EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), edit("txt責任額")) << blank;
        EXPECT_EQ(count("人員資料"), 1);
    }
}

TEST_F(StaffMasterTest, StoredDatesArePaddedAndCheckedBeforeSaving)
{
    addStaff(c(), S("S001"), S("甲"));
    c().exec(S("UPDATE 人員資料 SET 出生日期 = '650412', 到職日期 = '' WHERE 人員代號 = 'S001'"));
    addStaff(c(), S("S002"), S("乙"));
    c().exec(S("UPDATE 人員資料 SET 離職日期 = '0991301' WHERE 人員代號 = 'S002'"));
    open();
    ASSERT_EQ(edit("txt人員代號")->text(), S("S002"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("「離職日期」日期輸入錯誤!"));
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_FALSE(rec.contains(S("確定更新此筆資料?")));

    ui::key(form, Qt::Key_PageUp);
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(staffColumn(S("S001"), "出生日期"), S("0650412"));
    EXPECT_EQ(staffColumn(S("S001"), "到職日期"), QString());
}

// A name stored longer than its box (an older database's) is saved back as it was read; the
// limit applies to what is typed, which may shorten it but not lengthen it. The box counts
// characters. The administrator the program creates fits its boxes.
TEST_F(StaffMasterTest, ANameLongerThanItsBoxIsSavedAsItWasRead)
{
    addStaff(c(), S("S001"), S("系統管理者甲乙丙丁"));   // 9 characters in a box of 8
    open();
    EXPECT_EQ(edit("txt姓名")->text(), S("系統管理者甲乙丙丁"));
    ui::click(tool("save"));
    EXPECT_EQ(rec.lastText(), S("資料更新完畢!"));
    EXPECT_EQ(staffColumn(S("S001"), "姓名"), S("系統管理者甲乙丙丁"));
    ui::focus(edit("txt姓名"));
    edit("txt姓名")->end(false);
    QTest::keyClick(edit("txt姓名"), Qt::Key_X);
    EXPECT_EQ(edit("txt姓名")->text(), S("系統管理者甲乙丙丁"));
    QTest::keyClick(edit("txt姓名"), Qt::Key_Backspace);
    QTest::keyClick(edit("txt姓名"), Qt::Key_Backspace);
    QTest::keyClick(edit("txt姓名"), Qt::Key_X);
    EXPECT_EQ(edit("txt姓名")->text(), S("系統管理者甲乙x"));

    createFirstAdministrator(c(), S("ADM"), S("pw"));
    for (const char* table : {"人員資料", "使用者資料"}) {
        const QString name = c().scalar(S("SELECT 姓名 FROM %1 WHERE %2 = 'ADM'")
                                            .arg(S(table), S(table) == S("人員資料") ? S("人員代號") : S("代號")))
                                 .toString();
        EXPECT_FALSE(name.isEmpty()) << table;
        EXPECT_LE(LenBytes(name), db::table(S(table)).column(S("姓名"))->bytes) << table;
    }
}

TEST_F(StaffMasterTest, AdministratorsAreNotDeletedAndQuestionsComeFirst)
{
    addStaff(c(), S("A001"), S("管理員"), S("Y"));
    open();
    ui::click(tool("del"));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), S("此使用者是系統管理者，故無法刪除!"));
    EXPECT_EQ(rec.lastTitle(), S("無法刪除"));
    EXPECT_EQ(count("人員資料"), 1);
}

TEST_F(StaffMasterTest, DeleteGuardNamesTheFirstFeatureInOrder)
{
    addStaff(c(), S("S001"), S("甲"));
    addStaff(c(), S("S002"), S("乙"));
    addUser(S("S002"), S("乙"), S("pw"), S("N"));
    refer("銷貨資料", "鍵機人員代號", "鍵機人員", S("S002"), S("乙"));
    refer("客戶資料", "業務員代號", "業務員名稱", S("S002"), S("乙"));
    open();
    ASSERT_EQ(edit("txt人員代號")->text(), S("S002"));
    ui::click(tool("del"));
    EXPECT_EQ(rec.lastText(), S("『客戶管理系統』中\r\n包含此筆相關資料, 故無法刪除資料!"));
    EXPECT_EQ(rec.lastTitle(), S("刪除警告"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(count("人員資料"), 2);
    EXPECT_EQ(count("使用者資料"), 1);

    c().exec(S("DELETE FROM 客戶資料"));
    ui::click(tool("del"));
    EXPECT_EQ(rec.lastText(), S("『銷貨作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!"));

    // Inspection records do not hold a staff member back; the user rows go with the staff row.
    // Nor may a designated-delivery customer keep naming a salesman who is gone.
    c().exec(S("DELETE FROM 銷貨資料"));
    refer("指送客戶資料", "業務員代號", "業務員名稱", S("S002"), S("乙"));
    ui::click(tool("del"));
    EXPECT_EQ(rec.lastText(), S("『指送客戶系統』中\r\n包含此筆相關資料, 故無法刪除資料!"));
    EXPECT_EQ(count("人員資料"), 2);

    c().exec(S("DELETE FROM 指送客戶資料"));
    refer("檢驗資料", "業務員代號", "業務員", S("S002"), S("乙"));
    rec.clear();
    ui::click(tool("del"));
    EXPECT_TRUE(rec.contains(S("資料刪除完畢!")));
    EXPECT_EQ(count("人員資料"), 1);
    EXPECT_EQ(count("使用者資料"), 0);
    EXPECT_EQ(count("使用者資料明細"), 0);
    EXPECT_EQ(count("檢驗資料"), 1);
    EXPECT_EQ(edit("txt人員代號")->text(), S("S001"));

    rec.clear();
    ui::click(tool("del"));
    EXPECT_EQ(rec.all()[1].text, S("資料刪除完畢!"));
    EXPECT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
}

// A delete the database fails after the staff row and the user row went (here the user detail
// table is missing): its words under 刪除錯誤 with the stop icon, every row back, the record still shown.
TEST_F(StaffMasterTest, ADeleteTheDatabaseFailsLeavesEveryRowAndTheRecord)
{
    addStaff(c(), S("S001"), S("甲"));
    addStaff(c(), S("S002"), S("乙"));
    addUser(S("S002"), S("乙"), S("pw"), S("N"));
    open();
    ASSERT_EQ(edit("txt人員代號")->text(), S("S002"));
    test::ExpectFailsWhileTableIsMissing(c(), rec, S("使用者資料明細"), S("刪除錯誤"), [&] { ui::click(tool("del")); });
    EXPECT_EQ(rec.count(), 2);
    EXPECT_EQ(rf()->currentMode(), RecordMode::Edit);
    EXPECT_EQ(rf()->currentKey(), S("S002"));
    EXPECT_EQ(edit("txt姓名")->text(), S("乙"));
}

TEST_F(StaffMasterTest, QueryByDepartmentUpperCasesTheCondition)
{
    addStaff(c(), S("S001"), S("甲"));
    addStaff(c(), S("S002"), S("乙"));
    c().exec(S("UPDATE 人員資料 SET 部門 = 'IT部' WHERE 人員代號 = 'S002'"));
    open();
    ui::key(form, Qt::Key_F2);
    EXPECT_EQ(ui::find<QWidget>(form, S("span查詢條件"))->isVisible(), false);
    ui::click(ui::find<QWidget>(form, S("scmd查詢條件")));
    ui::click(ui::find<QRadioButton>(form, S("sopt查詢條件(2)")));
    EXPECT_EQ(QApplication::focusWidget(), edit("txt查詢內容(0)"));
    EXPECT_EQ(edit("txt查詢內容(0)")->maxLength(), 8);
    ui::type(edit("txt查詢內容(0)"), S("it"));
    EXPECT_EQ(edit("txt查詢內容(0)")->text(), S("IT"));
    ui::click(ui::find<QWidget>(form, S("scmd確定")));
    EXPECT_EQ(rf()->panelText(2), S("1"));
}

TEST_F(StaffMasterTest, OrdinaryUsersPrintOnlyTheirOwnRecord)
{
    addStaff(c(), S("S001"), S("甲"));
    addStaff(c(), S("S002"), S("乙"));
    addStaff(c(), S("S003"), S("丙"));
    EditLogin([&](LoginSettings& s) {
        s.user.isAdmin = S("N");
        s.user.code = S("S002");
    });
    open();
    ui::key(form, Qt::Key_F4);
    EXPECT_EQ(edit("txt列印範圍(1)")->text(), S("zzzzz"));
    EXPECT_EQ(edit("txt列印範圍(1)")->maxLength(), 10);
    ReportCapture cap;
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));   // "列印全部" is chosen
    ASSERT_EQ(cap.count(), 1);
    EXPECT_EQ(cap.last().doc.texts(S("txt人員代號")), QStringList({S("S002")}));
    EXPECT_EQ(rf()->printRequest().rptFrom, S("-8"));

    EditLogin([&](LoginSettings& s) { s.user.code = S("S999"); });
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    EXPECT_EQ(cap.count(), 1);
    EXPECT_EQ(rec.lastText(), S("查無任何資料!"));

    EditLogin([&](LoginSettings& s) { s.user.isAdmin = S("Y"); });
    ui::click(ui::find<QWidget>(form, S("ssc預覽列印")));
    ASSERT_EQ(cap.count(), 2);
    EXPECT_EQ(cap.last().doc.texts(S("txt人員代號")).size(), 3);
}

} // namespace

} // namespace staff_master_test

RECORD_WINDOW_TESTS(Staff, frm人員管理系統)

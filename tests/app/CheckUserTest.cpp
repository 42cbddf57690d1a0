// Checking the password and loading the session's rights and switches.
#include "AppTestSupport.h"
#include "support/EditLogin.h"
#include "app/CheckUser.h"

using namespace apptest;

namespace {

// Runs CheckUser against tables the tests prepare, then compares what it left in the shared
// login() state and in gReamWeightFormat. It returns 0 when the login is accepted and 9 when it is
// refused or fails on an error. Loaded values outlive the call, so some tests plant marker values
// to see what was left alone, and others call resetGlobals() between logins on different data. An
// empty rec at the end means no message was shown.
const QStringList kSwitchColumns = {"客戶單價回填", "廠商單價回填", "請款單合計用乘算", "不要自動產生會計傳票", "令重小數位數",
                                    "指送客戶獨立", "自動批價", "自動批價累加", "銷貨月流水號", "無庫存不可出貨"};

class CheckUserTest : public ShellTest {
protected:
    // A 系統資料 of our own making: the given columns, text or numeric.
    void makeSettingsTable(const QStringList& columns, const QString& type = QStringLiteral("TEXT"))
    {
        // The schema already has this table, so it must go before the CREATE; a repeated call also
        // starts again with no rows.
        c().execScript(QStringLiteral("DROP TABLE IF EXISTS 系統資料"));
        QStringList defs;
        for (const QString& col : columns) defs << col + ' ' + type;
        c().execScript(QStringLiteral("CREATE TABLE 系統資料 (%1)").arg(defs.join(", ")));
    }
    // Builds one placeholder per column, so values must match columns in number and order. Values
    // are bound, which lets a null QVariant arrive as a database null.
    void insertSettings(const QStringList& columns, const db::Params& values)
    {
        c().exec(QStringLiteral("INSERT INTO 系統資料 (%1) VALUES (%2)")
                     .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                 values);
    }
    // The pointers lead into the live login state, not a copy. The list has nine entries against
    // ten columns, because 令重小數位數 ends up in gReamWeightFormat instead.
    std::vector<const QString*> switchVars()
    {
        const LoginSettings::Switches& s = login().switches;
        return {&s.custPriceWriteBack,     &s.vendPriceWriteBack, &s.billTotalByMultiply,
                &s.noAutoVoucher,          &s.designatedCustSeparate, &s.autoPricing,
                &s.autoPricingAccumulate, &s.monthlySalesSerial, &s.noShipWithoutStock};
    }
};

TEST_F(CheckUserTest, LoadsIdentityRightsAndFeatureStrings)
{
    // The blanks around the name and the flag must be gone after loading, as must those around the
    // right and the feature string set below.
    addUser(c(), {"U1", "pw", "  王小明 ", " Y "});
    c().exec(QStringLiteral("UPDATE 使用者資料 SET 銷貨權限 = ?, 會計權限 = ? WHERE 代號 = ?"), {" 2 ", QString(), "U1"});
    c().exec(QStringLiteral("UPDATE 使用者資料明細 SET 銷貨細部 = ?, 運送細部 = ? WHERE 代號 = ?"), {" 1011 ", QVariant(), "U1"});
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    EXPECT_EQ(login().user.name, "王小明");
    EXPECT_EQ(login().user.isAdmin, "Y");
    EXPECT_EQ(login().rights.sales, "2");
    EXPECT_EQ(login().rights.accounting, "");
    EXPECT_EQ(login().rights.production, "1");
    EXPECT_EQ(login().features.sales, "1011");
    EXPECT_EQ(login().features.dispatch, "");   // null column: empty
    EXPECT_EQ(login().features.maintenance, "1111111111");
    EXPECT_TRUE(login().user.code.isEmpty());  // the login window records the code, not the check
    EXPECT_TRUE(rec.empty());
}

TEST_F(CheckUserTest, UnknownCodeOrWrongPasswordChangesNothing)
{
    addUser(c(), {"U1", "pw", "王小明"});
    // Markers: a refused check that cleared or overwrote the session would lose them.
    EditLogin([&](LoginSettings& s) {
        s.user.name = "before";
        s.rights.sales = "x";
    });
    EXPECT_EQ(CheckUser("U2", "pw"), 9);
    EXPECT_EQ(CheckUser("U1", "PW"), 9);
    EXPECT_EQ(CheckUser("u1", "pw"), 9);
    EXPECT_EQ(login().user.name, "before");
    EXPECT_EQ(login().rights.sales, "x");
    EXPECT_TRUE(rec.empty());
}

TEST_F(CheckUserTest, APasswordStoredUnderHeavierLimitsIsStoredAgainAtLogin)
{
    // "pw" hashed at 64 MiB, as passwords were stored before.
    const QString older = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$Ma9JOoZ3rGhfK9j8De4dEw$d9pJ7w4Wh8/XskF46DefTXoP42owohg6XPuv6stVfOQ");
    addUser(c(), {"U1", "pw", "王小明"});
    c().exec(QStringLiteral("UPDATE 使用者資料 SET 密碼 = ? WHERE 代號 = 'U1'"), {older});
    auto stored = [&] { return c().query(QStringLiteral("SELECT 密碼 FROM 使用者資料 WHERE 代號 = 'U1'")).front().text(0); };

    EXPECT_EQ(CheckUser("U1", "PW"), 9);
    EXPECT_EQ(stored(), older);   // a refused login rewrites nothing

    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    const QString now = stored();
    EXPECT_NE(now, older);
    EXPECT_FALSE(PasswordNeedsRehash(now));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("pw"), now));
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    // A new hash of the same password would carry a new salt and so differ; equal text proves the
    // second login did not hash again.
    EXPECT_EQ(stored(), now);     // stored once
    EXPECT_TRUE(rec.empty());
}

TEST_F(CheckUserTest, UserWithoutDetailRowKeepsEmptyFeatureStrings)
{
    NewUser u{"U1", "pw", "王小明"};
    u.detailRow = false;
    addUser(c(), u);
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    EXPECT_EQ(login().rights.sales, "1");
    for (const ModuleInfo& m : permissionModules()) EXPECT_TRUE(featureString(m.module).isEmpty());
    // An empty feature string grants nothing, not even the first feature, although the module's
    // right is "1".
    EXPECT_FALSE(FeatureCheck(PermissionModule::銷貨, 1));
}

TEST_F(CheckUserTest, SwitchesAreReadAsNumbers)
{
    struct Case {
        QVariant stored;
        QString loaded;       // a switch
        QString reamFormat;   // 令重小數位數 holding the same value
    };
    // The leading number counts and the rest is dropped: " 1abc" loads as "1", while "abc", empty
    // and null load as "0". Fractions survive, as "0.5" shows. The ream format is "0.0" just for
    // the value 1; 2 gives "0.00".
    const Case cases[] = {
        {QStringLiteral("1"), "1", "0.0"},        {QStringLiteral("0"), "0", "0.00"},
        {QStringLiteral("2"), "2", "0.00"},       {QStringLiteral("1.0"), "1", "0.0"},
        {QStringLiteral(" 1abc"), "1", "0.0"},    {QStringLiteral(""), "0", "0.00"},
        {QVariant(), "0", "0.00"},                {QStringLiteral("abc"), "0", "0.00"},
        {QStringLiteral("0.5"), "0.5", "0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored.toString().toStdString() + (k.stored.isNull() ? "(null)" : ""));
        makeSettingsTable(kSwitchColumns);
        // The same value fills all ten columns, so one login checks every switch and the ream
        // format together.
        insertSettings(kSwitchColumns, db::Params(size_t(kSwitchColumns.size()), k.stored));
        if (c().query(QStringLiteral("SELECT 代號 FROM 使用者資料")).empty()) addUser(c(), {"U1", "pw", "王"});
        // Neighbouring cases expect the same result, such as "1.0" and " 1abc"; without the reset,
        // a login that loaded nothing would pass on the previous case's values.
        resetGlobals();
        ASSERT_EQ(CheckUser("U1", "pw"), 0);
        for (const QString* v : switchVars()) EXPECT_EQ(*v, k.loaded);
        EXPECT_EQ(gReamWeightFormat, k.reamFormat);
    }
}

TEST_F(CheckUserTest, LoadsTheInstallationsSettingsRow)
{
    // the table as the schema creates it: numeric switches, nulls where nothing was set
    c().exec(QStringLiteral("INSERT INTO 系統資料 (客戶單價回填, 令重小數位數, 自動批價, 指送客戶獨立) VALUES (?, ?, ?, ?)"),
             {1, 1, 0, 2});
    addUser(c(), {"U1", "pw", "王"});
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    EXPECT_EQ(login().switches.custPriceWriteBack, "1");
    EXPECT_EQ(login().switches.autoPricing, "0");
    EXPECT_EQ(login().switches.designatedCustSeparate, "2");
    // Not named in the insert: a null in an existing row becomes "0", unlike a missing row, which
    // leaves the switch as it was.
    EXPECT_EQ(login().switches.noShipWithoutStock, "0");
    EXPECT_EQ(gReamWeightFormat, "0.0");
}

TEST_F(CheckUserTest, WithoutSettingsRowTheSwitchesKeepTheirValues)
{
    makeSettingsTable(kSwitchColumns);
    addUser(c(), {"U1", "pw", "王"});
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    for (const QString* v : switchVars()) EXPECT_TRUE(v->isEmpty());
    EXPECT_EQ(gReamWeightFormat, "0.00");
}

TEST_F(CheckUserTest, MissingTablesAndColumnsAreSkippedSilently)
{
    addUser(c(), {"U1", "pw", "王"});
    // an older database: 系統資料 with two of the switches, 使用者資料明細 without most feature columns
    makeSettingsTable({"客戶單價回填", "自動批價"});
    insertSettings({"客戶單價回填", "自動批價"}, {QStringLiteral("1"), QStringLiteral("0")});
    c().execScript(QStringLiteral("DROP TABLE 使用者資料明細"));
    c().execScript(QStringLiteral("CREATE TABLE 使用者資料明細 (代號 TEXT, 銷貨細部 TEXT)"));
    c().exec(QStringLiteral("INSERT INTO 使用者資料明細 (代號, 銷貨細部) VALUES (?, ?)"), {"U1", "101"});
    // Both markers belong to columns the older tables lack; they must still read "start" after the
    // login.
    EditLogin([&](LoginSettings& s) {
        s.switches.noShipWithoutStock = "start";
        s.features.accounting = "start";
    });
    ASSERT_EQ(CheckUser("U1", "pw"), 0);
    EXPECT_EQ(login().switches.custPriceWriteBack, "1");
    EXPECT_EQ(login().switches.autoPricing, "0");
    EXPECT_EQ(login().switches.noShipWithoutStock, "start");
    EXPECT_EQ(login().features.sales, "101");
    EXPECT_EQ(login().features.accounting, "start");
    EXPECT_EQ(gReamWeightFormat, "0.00");

    // With both tables gone the login still succeeds, since the password and the rights come from
    // 使用者資料.
    c().execScript(QStringLiteral("DROP TABLE 系統資料"));
    c().execScript(QStringLiteral("DROP TABLE 使用者資料明細"));
    resetGlobals();
    EXPECT_EQ(CheckUser("U1", "pw"), 0);
    EXPECT_EQ(login().rights.sales, "1");
    EXPECT_TRUE(login().switches.custPriceWriteBack.isEmpty());
    EXPECT_TRUE(rec.empty());
}

TEST_F(CheckUserTest, ErrorWhileCheckingIsReportedAndRefuses)
{
    c().execScript(QStringLiteral("DROP TABLE 使用者資料"));
    EXPECT_EQ(CheckUser("U1", "pw"), 9);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastTitle(), "檢查使用者密碼錯誤");
    EXPECT_EQ(rec.last().icon, msg::Icon::Critical);
    // The error path must not leave a wait cursor behind.
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace

// The feature check, the derived module right and the stored form of passwords.
#include "admin/Permissions.h"
#include "support/EditLogin.h"
#include "MessageRecorder.h"
#include "common/core/globals.h"
#include <gtest/gtest.h>

namespace {

using M = PermissionModule;

struct FeatureCase {
    M module;
    const char* featureString;
    int position;
    bool allowed;
};

class FeatureCheckTest : public ::testing::TestWithParam<FeatureCase> {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_P(FeatureCheckTest, DecidesByTheLoadedFeatureString)
{
    const FeatureCase& c = GetParam();
    EditLogin([&](LoginSettings& s) { featureStringIn(s, c.module) = QString::fromUtf8(c.featureString); });
    EXPECT_EQ(FeatureCheck(c.module, c.position), c.allowed)
        << moduleInfo(c.module).key.toStdString() << " \"" << c.featureString << "\" position " << c.position;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureCheckTest,
    ::testing::Values(
        // An empty string refuses every position, 績效 included.
        FeatureCase{M::銷貨, "", 1, false}, FeatureCase{M::績效, "", 3, false}, FeatureCase{M::維護, "", 9, false},
        FeatureCase{M::客訴系統, "", 1, false},
        // Only spaces count as empty.
        FeatureCase{M::基本, "   ", 2, false},
        // 績效 "0" refuses every position; elsewhere "0" refuses position 1 only.
        FeatureCase{M::績效, "0", 1, false}, FeatureCase{M::績效, "0", 4, false}, FeatureCase{M::銷貨, "0", 1, false},
        FeatureCase{M::銷貨, "0", 2, true},
        // Positions beyond the end are allowed.
        FeatureCase{M::進貨, "1111", 7, true}, FeatureCase{M::應收, "1101", 3, false},
        FeatureCase{M::應收, "1101", 4, true}, FeatureCase{M::應收, "1101", 1, true},
        // Any character but "0" allows; the string is trimmed first.
        FeatureCase{M::會計, "1x01", 2, true}, FeatureCase{M::會計, " 0111", 1, false},
        FeatureCase{M::維護, "1111111111", 5, true}, FeatureCase{M::維護, "0000000000", 2, false}));

TEST(FeatureCheckOrRefuse, RefusalShowsTheMessage)
{
    resetGlobals();
    MessageRecorder rec;
    EditLogin([&](LoginSettings& s) { s.features.sales = QStringLiteral("1011"); });
    EXPECT_TRUE(FeatureCheckOrRefuse(M::銷貨, 1));
    EXPECT_TRUE(rec.empty());
    EXPECT_FALSE(FeatureCheckOrRefuse(M::銷貨, 2));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.lastText(), QStringLiteral("你的權限無法使用該項功能!"));
    EXPECT_EQ(rec.lastTitle(), QStringLiteral("訊息"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    resetGlobals();
}

TEST(ModuleRightOf, DerivesNoneAllOrSome)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "0"}, {"0000", "0"}, {"1111", "1"}, {"1", "1"}, {"1011", "2"}, {"0001", "2"}, {"x", "0"}, {"1x1", "1"},
        {"x0", "0"}};
    for (const auto& [s, right] : cases)
        EXPECT_EQ(ModuleRightOf(QString::fromUtf8(s)), QString::fromUtf8(right)) << "\"" << s << "\"";
}

TEST(Passwords, HashIsSaltedOneWayAndVerifies)
{
    const QString pw = QStringLiteral("紙業 Secret1");
    const QString a = HashPassword(pw), b = HashPassword(pw);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(pw));
    EXPECT_TRUE(VerifyPassword(pw, a));
    EXPECT_TRUE(VerifyPassword(pw, b));
    // Letter case and spaces count.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("紙業 secret1"), a));
    EXPECT_FALSE(VerifyPassword(QStringLiteral(" 紙業 Secret1"), a));
    EXPECT_FALSE(VerifyPassword(QString(), a));
}

TEST(Passwords, EmptyPasswordRules)
{
    EXPECT_TRUE(HashPassword(QString()).isEmpty());
    // No stored password: only the empty password logs in.
    EXPECT_TRUE(VerifyPassword(QString(), QString()));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString()));
    // A stored value that is not a hash never matches.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("abc"), QStringLiteral("abc")));
}

} // namespace

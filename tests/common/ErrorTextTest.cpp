// What a user reads when the database refuses: a Chinese sentence, the engine's own words under it.
#include "DbFixture.h"
#include "common/MessageConvention.h"
#include "common/core/RuleViolation.h"

namespace {

using ErrorTextTest = test::DbTest;

// The engine's message of a failing statement, as the engine under test words it.
db::Error failureOf(db::Connection& c, const QString& sql)
{
    try {
        c.execScript(sql);
    } catch (const db::Error& e) {
        return e;
    }
    ADD_FAILURE() << "went through: " << sql.toStdString();
    return db::Error({});
}

TEST_F(ErrorTextTest, AnEngineErrorReadsInChineseWithTheEnginesTextAsDetail)
{
    c().execScript(S("CREATE TABLE t_key (k TEXT PRIMARY KEY)"));
    c().exec(S("INSERT INTO t_key (k) VALUES ('A')"));
    const struct {
        const char* sql;
        const char* sentence;
    } cases[] = {
        {"INSERT INTO t_key (k) VALUES ('A')", "資料重複: 已有相同代號的資料。"},
        // A missing table, column or function reads alike on both engines.
        {"SELECT * FROM no_such_table", "資料庫缺少所需的資料表或欄位。"},
        {"SELECT no_such_column FROM t_key", "資料庫缺少所需的資料表或欄位。"},
        {"SELECT no_such_function(k) FROM t_key", "資料庫缺少所需的資料表或欄位。"},
        // A write names a missing column in words of its own on the embedded engine.
        {"INSERT INTO t_key (k, no_such_column) VALUES ('B', 1)", "資料庫缺少所需的資料表或欄位。"},
        {"UPDATE t_key SET no_such_column = 1", "資料庫缺少所需的資料表或欄位。"},
        {"INSERT INTO no_such_table (k) VALUES ('B')", "資料庫缺少所需的資料表或欄位。"},
        {"SELEKT 1", "資料庫作業失敗。"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sql);
        const db::Error e = failureOf(c(), S(k.sql));
        ASSERT_FALSE(e.message().isEmpty());
        EXPECT_EQ(msg::errorText(e), S(k.sentence) + S("\n\n詳細訊息: ") + e.message());
        // Through the error report, as every window shows it.
        rec.clear();
        msg::reportError(S("儲存錯誤"), e);
        EXPECT_EQ(rec.lastText(), msg::errorText(e));
        EXPECT_EQ(rec.lastTitle(), S("儲存錯誤"));
    }
}

TEST_F(ErrorTextTest, OurOwnTextsAndOtherErrorsStayAsTheyAre)
{
    EXPECT_EQ(msg::errorText(db::Error(S("無法連線資料庫: could not connect"))), S("無法連線資料庫: could not connect"));
    EXPECT_EQ(msg::errorText(std::runtime_error("disk full")), S("disk full"));
}

} // namespace

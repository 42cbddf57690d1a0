// The phrase lists kept for the session: a list read again runs no statement on 片語資料, and
// every write of the table, by this workstation or another, shows at the next reading.
#include "MasterTest.h"
#include "common/core/ListCache.h"
#include "db/Batch.h"
#include "master/Phrases.h"
#include "master/frm人員管理系統.h"
#include <QComboBox>

namespace phrase_list_cache_test {
using namespace mt;

namespace {

const QString kStores = S("03-倉別");

class PhraseListCacheTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ForgetKeptLists();
        addPhrase(c(), S("03-001"), kStores, S("總倉"));
        addPhrase(c(), S("03-002"), kStores, S("二倉"));
    }
    // The statements the connection sends while `act` runs.
    QStringList statementsOf(const std::function<void()>& act) { return test::StatementsSent(c(), act); }
};

TEST_F(PhraseListCacheTest, AListReadAgainLooksAtTheMarkAlone)
{
    EXPECT_EQ(PhraseTexts(c(), kStores), QStringList({S("總倉"), S("二倉")}));
    QStringList texts;
    const QStringList sent = statementsOf([&] { texts = PhraseTexts(c(), kStores); });
    EXPECT_EQ(texts, QStringList({S("總倉"), S("二倉")}));
    ASSERT_EQ(sent.size(), 1) << sent.join(S("\n")).toStdString();
    EXPECT_FALSE(sent.front().contains(S("FROM 片語資料")));
    // Another category is a list of its own.
    EXPECT_TRUE(PhraseTexts(c(), S("17-部門")).isEmpty());
}

// A list not kept yet is read with its table's mark, at once: one round trip on a server. A table
// without a mark is read so every time, and never served from an earlier reading.
TEST_F(PhraseListCacheTest, AListNotKeptIsReadWithItsMarkAtOnce)
{
    const QString phrases = S("SELECT 內容 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號");
    const QString brands = S("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號");
    ASSERT_TRUE(c().query(S("SELECT 1 FROM 資料異動 WHERE 資料表 = '紙品廠牌資料'")).empty());
    auto trips = [&](const std::function<void()>& act) {
        const db::Traffic before = db::traffic(c());
        act();
        return db::traffic(c()).roundTrips - before.roundTrips;
    };
    const bool server = c().engine() == db::Engine::Postgres;
    db::Rows rows;
    // Statements a server prepares once per connection: prepared by a first reading, then forgotten.
    KeptRows(c(), S("片語資料"), phrases, {kStores});
    KeptRows(c(), S("紙品廠牌資料"), brands);
    ForgetKeptLists();
    EXPECT_EQ(trips([&] { rows = KeptRows(c(), S("片語資料"), phrases, {kStores}); }), server ? 1u : 2u);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(trips([&] { rows = KeptRows(c(), S("片語資料"), phrases, {kStores}); }), 1u);   // the mark alone
    EXPECT_EQ(rows.size(), 2);
    for (const char* brand : {"", "正隆", "永豐餘"}) {
        SCOPED_TRACE(brand);
        if (*brand) c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES (?, ?)"), {S(brand), S(brand)});
        EXPECT_EQ(trips([&] { rows = KeptRows(c(), S("紙品廠牌資料"), brands); }), server ? 1u : 2u);
        EXPECT_EQ(rows.size(), *brand ? (S(brand) == S("正隆") ? 1 : 2) : 0);
    }
}

// A caller's own reads go with the look at the mark (one round trip on a server), whether the list
// is kept, read with them, or of a table without a mark; their rows come back in their order.
TEST_F(PhraseListCacheTest, ACallersReadsGoWithTheMark)
{
    c().exec(S("INSERT INTO 紙品廠牌資料 (代號, 名稱) VALUES ('B1', '正隆')"));
    const std::vector<db::Command> mine{{S("SELECT 名稱 FROM 紙品廠牌資料 WHERE 代號 = ?"), {S("B1")}},
                                        {S("SELECT 內容 FROM 片語資料 WHERE 代號 = ?"), {S("03-002")}}};
    const struct {
        const char* what;
        const char* table;
        const char* sql;
        db::Params params;
        QStringList list;
    } cases[] = {
        {"not kept", "片語資料", "SELECT 內容 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號", {kStores}, {S("總倉"), S("二倉")}},
        {"kept", "片語資料", "SELECT 內容 FROM 片語資料 WHERE 類別 = ? ORDER BY 代號", {kStores}, {S("總倉"), S("二倉")}},
        {"a table without a mark", "紙品廠牌資料", "SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號", {}, {S("正隆")}},
    };
    // Statements a server prepares once per connection: prepared by a first reading, then forgotten.
    for (const auto& k : cases) {
        std::vector<db::Rows> got;
        KeptRows(c(), S(k.table), S(k.sql), k.params, mine, got);
    }
    ForgetKeptLists();
    const bool server = c().engine() == db::Engine::Postgres;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<db::Rows> got;
        const db::Traffic before = db::traffic(c());
        const db::Rows rows = KeptRows(c(), S(k.table), S(k.sql), k.params, mine, got);
        const quint64 trips = db::traffic(c()).roundTrips - before.roundTrips;
        if (server) EXPECT_EQ(trips, 1u);
        QStringList list;
        for (const db::Row& r : rows) list << r.text(0);
        EXPECT_EQ(list, k.list);
        ASSERT_EQ(got.size(), 2u);
        ASSERT_EQ(got[0].size(), 1);
        EXPECT_EQ(got[0][0].text(0), S("正隆"));
        ASSERT_EQ(got[1].size(), 1);
        EXPECT_EQ(got[1][0].text(0), S("二倉"));
    }
}

// Reads that only save the caller a round trip: when one fails the phrases still come, alone, and
// the caller gets no rows of its own to mistake for an answer; when they succeed they come along.
TEST_F(PhraseListCacheTest, OptionalReadsThatFailLeaveThePhrasesReadAlone)
{
    const std::vector<db::Command> fine{{S("SELECT 內容 FROM 片語資料 WHERE 代號 = ?"), {S("03-002")}}};
    const std::vector<db::Command> broken{{S("SELECT 沒有這欄 FROM 片語資料"), {}}};
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "list kept" : "list not kept");
        if (!kept) ForgetKeptLists();
        std::vector<db::Rows> got{db::Rows()};
        QList<db::Rows> phrases = PhraseRowsWithOptionalReads(c(), QStringList{kStores}, broken, got);
        EXPECT_EQ(PhraseTextsOf(phrases[0]), QStringList({S("總倉"), S("二倉")}));
        EXPECT_TRUE(got.empty());
        if (!kept) ForgetKeptLists();
        phrases = PhraseRowsWithOptionalReads(c(), QStringList{kStores}, fine, got);
        EXPECT_EQ(PhraseTextsOf(phrases[0]), QStringList({S("總倉"), S("二倉")}));
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0].size(), 1);
        EXPECT_EQ(got[0][0].text(0), S("二倉"));
    }
}

// Several categories read at once: each its own texts in code order, an empty one empty.
TEST_F(PhraseListCacheTest, SeveralCategoriesAtOnceKeepEachItsOwnList)
{
    addPhrase(c(), S("17-002"), S("17-部門"), S(" 倉管部"));
    addPhrase(c(), S("17-001"), S("17-部門"), S("業務部"));
    const QList<QStringList> lists = PhraseTexts(c(), QStringList{S("17-部門"), S("05-絲向"), kStores});
    EXPECT_EQ(lists, (QList<QStringList>{{S("業務部"), S("倉管部")}, {}, {S("總倉"), S("二倉")}}));
}

// Each write by another workstation, the list as the next reading here shows it. The list is
// read (and kept) before each write.
TEST_F(PhraseListCacheTest, AnotherWorkstationsWriteShowsAtTheNextReading)
{
    struct Case {
        const char* what;
        const char* sql;
        db::Params params;
        QStringList expected;
    };
    const Case cases[] = {
        {"a new phrase", "INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('03-003', '03-倉別', '三倉', '')", {},
         {S("總倉"), S("二倉"), S("三倉")}},
        {"a content changed, the count the same", "UPDATE 片語資料 SET 內容 = ? WHERE 代號 = '03-002'", {S("北倉")},
         {S("總倉"), S("北倉"), S("三倉")}},
        {"a phrase deleted", "DELETE FROM 片語資料 WHERE 代號 = '03-001'", {}, {S("北倉"), S("三倉")}},
        {"a phrase moved to another category", "UPDATE 片語資料 SET 類別 = '17-部門' WHERE 代號 = '03-003'", {},
         {S("北倉")}},
        {"every phrase deleted", "DELETE FROM 片語資料", {}, {}},
    };
    auto other = db::open(info);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhraseTexts(c(), kStores);
        other->exec(S(k.sql), k.params);
        EXPECT_EQ(PhraseTexts(c(), kStores), k.expected);
    }
}

// A list read inside a write that is then rolled back is not served afterwards, not even once the
// table has been written again (a count of writes would stand where it stood inside the write).
TEST_F(PhraseListCacheTest, AListReadInsideARolledBackWriteIsNotKept)
{
    PhraseTexts(c(), kStores);
    {
        db::Transaction tx(c());
        addPhrase(c(), S("03-009"), kStores, S("暫倉"));
        EXPECT_EQ(PhraseTexts(c(), kStores), QStringList({S("總倉"), S("二倉"), S("暫倉")}));
        tx.rollback();
    }
    auto other = db::open(info);
    other->exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('03-003', '03-倉別', '三倉', '')"));
    EXPECT_EQ(PhraseTexts(c(), kStores), QStringList({S("總倉"), S("二倉"), S("三倉")}));
}

class StaffDepartmentListTest : public FormTest<frm人員管理系統> {
protected:
    QStringList departments()
    {
        QStringList items;
        for (int i = 0; i < combo("cbo部門")->count(); ++i) items << combo("cbo部門")->itemText(i);
        return items;
    }
};

// The window opened again shows a department another workstation added in between, and no
// longer offers one it deleted.
TEST_F(StaffDepartmentListTest, TheWindowOpenedAgainShowsAnotherWorkstationsChange)
{
    ForgetKeptLists();
    addPhrase(c(), S("17-001"), S("17-部門"), S("業務部"));
    addPhrase(c(), S("17-002"), S("17-部門"), S("倉管部"));
    open();
    EXPECT_EQ(departments(), QStringList({S("業務部"), S("倉管部")}));
    delete form.data();
    ui::settle();
    auto other = db::open(info);
    other->exec(S("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES ('17-003', '17-部門', '會計部', '')"));
    other->exec(S("DELETE FROM 片語資料 WHERE 代號 = '17-001'"));
    open();
    EXPECT_EQ(departments(), QStringList({S("倉管部"), S("會計部")}));
}

} // namespace
} // namespace phrase_list_cache_test

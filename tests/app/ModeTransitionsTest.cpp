// Every record window on three stored records: the record its edit mode opens on, a reload of the
// middle one, an add left by the edit key, and the record shown after deleting the middle record
// and then the last one.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/core/Record.h"
#include "common/core/Text.h"
#include "db/Table.h"
#include <QLineEdit>
#include <QToolButton>
#include <memory>

using namespace apptest;

namespace mode_transitions_test {

// A window on its table; `key` is the column its key box shows, `columns` are stored besides the
// sample values.
struct Window {
    const char *window, *table, *key;
    std::vector<std::pair<const char*, const char*>> columns = {};
};

// What a group of windows shows of K01..K03 ("" for none, the window in add mode): on opening, after
// the edit key, after deleting K02 and after then deleting K03.
struct TransitionRule {
    const char *rule, *opening, *editShows, *afterMiddle, *afterLast;
    std::vector<Window> windows;
};

const std::vector<std::pair<const char*, const char*>> kLent = {{"借入借出", "借出"}, {"借還", "借"}},
                                                       kLentBack = {{"借入借出", "借出"}, {"借還", "還"}},
                                                       kBorrowed = {{"借入借出", "借入"}, {"借還", "借"}},
                                                       kBorrowedBack = {{"借入借出", "借入"}, {"借還", "還"}};

const TransitionRule kRules[] = {
    // The dates of the documents are alike, so the newest is the highest number; the product after
    // the deleted one is the highest here too.
    {"the highest key, the newest document or the product after the deleted one", "K03", "K03", "K03", "K01",
     {{"frm片語基本資料", "片語資料", "代號"}, {"frm銀行基本資料", "銀行資料", "銀行代號"}, {"frm人員管理系統", "人員資料", "人員代號"},
      {"frm客戶管理系統", "客戶資料", "客戶代號"}, {"frm廠商管理系統", "廠商資料", "廠商代號"},
      {"frm指送客戶系統", "指送客戶資料", "客戶代號"}, {"frm紙類名稱設定", "紙品類別資料", "代號"},
      {"frm紙類價格設定", "紙品類別明細", "代號", {{"序", "1"}}}, {"frm客戶價格資料", "客戶價格資料", "流水單號"},
      {"frm廠商價格資料", "廠商價格資料", "流水單號"}, {"frm運費價格資料", "運費價格資料", "代號"},
      {"frm會計科目資料", "會計科目資料", "會計科目"}, {"frm科目分類資料", "科目分類資料", "分類代號"},
      {"frm摘要基本資料", "摘要資料", "代號"}, {"frm備忘錄", "備忘錄", "代號"}, {"frm寄庫庫存管理", "寄庫庫存資料", "紙品代號"},
      {"frm客訴作業系統", "客訴資料", "單號"}, {"frm月過帳作業", "過帳資料", "過帳年月"}, {"frm收支管理作業", "收支管理資料", "年月"},
      {"frm傳票輸入作業", "轉帳傳票作業", "ID"}, {"frm現金收入傳票", "現金收入資料", "傳票單號"},
      {"frm現金支出傳票", "現金支出資料", "傳票單號"}, {"frm收款銷帳作業", "收款銷帳資料", "銷帳單號", {{"代收單號", ""}}},
      {"frm付款銷帳作業", "付款銷帳資料", "付款單號"}, {"frm寄庫出庫作業", "寄庫出庫資料", "單號"},
      {"frm同業借出作業", "紙品借入借出資料", "單號", kLent}, {"frm同業借出歸還作業", "紙品借入借出資料", "單號", kLentBack},
      {"frm同業借入作業", "紙品借入借出資料", "單號", kBorrowed}, {"frm同業借入歸還作業", "紙品借入借出資料", "單號", kBorrowedBack},
      {"frm銷貨作業系統", "銷貨資料", "銷貨單號"}, {"frm銷貨作業系統1", "銷貨資料", "銷貨單號"}, {"frm進貨作業系統", "進貨資料", "進貨單號"},
      {"frm進貨作業系統1", "進貨資料", "進貨單號"}, {"frm紙品基本資料", "紙品資料", "紙品代號"}}},
    // A category's delete removes its price lines only: the category stays.
    {"the highest category, kept", "K03", "K03", "K03", "K03", {{"frm紙品類別設定", "紙品類別資料", "代號"}}},
    // The first registration; the opening document of the period order (newest month, then party,
    // date, number).
    {"the first registration or the opening document of the period order", "K01", "K01", "K01", "K01",
     {{"frm客戶發票登錄", "客戶發票登錄資料", "發票號碼"}, {"frm廠商發票登錄", "廠商發票登錄資料", "發票號碼"},
      {"frm銷貨出庫作業", "銷貨出庫資料", "出庫單號"}, {"frm銷貨出庫作業1", "銷貨出庫資料", "出庫單號"},
      {"frm進料入庫作業", "進料入庫資料", "入庫單號"}, {"frm進料入庫作業1", "進料入庫資料", "入庫單號"}}},
    {"a new document first, then the highest", "", "K03", "K03", "K01",
     {{"frm入庫調整作業", "入庫資料", "入庫單號"}, {"frm出庫調整作業", "出庫資料", "出庫單號"}, {"frm紙品撥入撥出", "紙品撥入撥出資料", "單號"},
      {"frm發票列印作業", "發票列印作業", "發票號碼"}, {"frm銷項發票作業", "銷項發票資料", "單號"}, {"frm進項發票作業", "進項發票資料", "單號"},
      {"frm銷項折讓作業", "銷項折讓資料", "單號"}, {"frm進項折讓作業", "進項折讓資料", "單號"}, {"frm補填發票號碼", "補填發票資料", "單號"},
      {"frm運送作業系統", "運送資料", "運送單號"}, {"frm票據代收作業", "票據代收資料", "代收單號"}}},
};

class ModeTransitions : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
    static QString keyOf(int i) { return S("K%1").arg(i, 2, 10, QLatin1Char('0')); }
    static Record sample(const db::Table& t, int i) { return SampleRow(t, i); }
    void insert(const db::Table& t, const Record& r) { InsertSampleRow(c(), t, r); }
    void seed(const Window& k)
    {
        for (const char* party : {"客戶資料", "廠商資料", "人員資料", "紙品資料", "紙品類別資料"}) {
            const db::Table& t = db::table(S(party));
            c().execScript(S("DELETE FROM ") + db::sqlName(t.name));
            for (int i = 1; i <= 3; ++i) insert(t, sample(t, i));
        }
        const db::Table& t = db::table(S(k.table));
        c().execScript(S("DELETE FROM ") + db::sqlName(t.name));
        for (int i = 1; i <= 3; ++i) {
            Record r = sample(t, i);
            r.set(S(k.key), keyOf(i));
            for (const auto& [column, value] : k.columns) r.set(S(column), S(value));
            insert(t, r);
        }
        // The price lines show under their category: K01..K03.
        if (S(k.table) == S("紙品類別明細")) {
            const db::Table& categories = db::table(S("紙品類別資料"));
            c().execScript(S("DELETE FROM 紙品類別資料"));
            for (int i = 1; i <= 3; ++i) {
                Record r = sample(categories, i);
                r.set(S("代號"), keyOf(i));
                insert(categories, r);
            }
        }
    }
};

TEST_F(ModeTransitions, EachWindowOnThreeRecordsShowsWhatItsTransitionsLeave)
{
    for (const TransitionRule& rule : kRules) {
        for (const Window& k : rule.windows) {
            SCOPED_TRACE(k.window);
            SCOPED_TRACE(rule.rule);
            seed(k);
            MessageRecorder rec;
            std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
            ASSERT_TRUE(w);
            auto click = [&](const char* key) {
                QToolButton* b = w->toolButton(S(key));
                ASSERT_TRUE(b && b->isEnabled()) << key;
                ui::click(b);
                ui::settle();
            };
            auto expectShown = [&](const char* key, const char* step) {
                SCOPED_TRACE(step);
                EXPECT_EQ(w->currentMode(), RecordMode::Edit);
                EXPECT_EQ(w->currentKey(), S(key));
                if (w->keyBox()) EXPECT_EQ(w->keyBox()->text(), S(key));
                for (const char* recordKey : {"reload", "del", "save", "first", "previous", "next", "last"})
                    EXPECT_TRUE(w->isToolKeyEnabled(S(recordKey))) << recordKey;
            };
            if (*rule.opening) expectShown(rule.opening, "opening");
            else EXPECT_EQ(w->currentMode(), RecordMode::Add);

            click("edit");
            expectShown(rule.editShows, "edit");
            click("first");
            click("next");
            expectShown("K02", "the middle record");
            // What is typed over the box the record is taken up at (not the grid some windows take
            // it up at) goes with the reload.
            auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (typed && typed->isReadOnly()) typed = nullptr;
            const QString stored = typed ? typed->text() : QString();
            if (typed) ui::retype(typed, stored == S("1") ? S("2") : S("1"));
            rec.clear();
            click("reload");
            EXPECT_EQ(rec.texts(), QStringList{S("確定要還原此筆資料?")});
            expectShown("K02", "reload");
            if (typed) EXPECT_EQ(typed->text(), stored) << typed->objectName().toStdString();

            click("add");
            EXPECT_EQ(w->currentMode(), RecordMode::Add);
            for (const char* recordKey : {"reload", "del", "first", "previous", "next", "last"})
                EXPECT_FALSE(w->isToolKeyEnabled(S(recordKey))) << recordKey;
            EXPECT_TRUE(w->isToolKeyEnabled(S("save")));
            click("edit");
            expectShown(rule.editShows, "an add left by the edit key");

            click("first");
            click("next");
            rec.clear();
            click("del");
            EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
            expectShown(rule.afterMiddle, "the middle record deleted");
            click("last");
            ASSERT_EQ(w->currentKey(), S("K03"));
            rec.clear();
            click("del");
            EXPECT_EQ(rec.texts(), QStringList({S("確定要刪除此筆資料?"), S("資料刪除完畢!")}));
            expectShown(rule.afterLast, "the last record deleted");
            w.reset();
            ui::settle();
        }
    }
}

} // namespace mode_transitions_test

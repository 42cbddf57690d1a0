// Previous and next whose read fails: the failure under "移動資料錯誤", then, in the windows whose
// steps take any failure for an end, the first- or last-record notice; the others say no more.
#include "AppTestSupport.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QToolButton>
#include <memory>

using namespace apptest;

namespace failed_step_test {

// Opens each record window, renames the table its steps read so that the query fails, and clicks
// previous and next. Both must report the failure; saysEnd tells whether the first- or last-record
// notice follows it. A second test walks all registered windows and demands an entry in the table
// for each RecordForm, so a new record window fails there until its behaviour is written down.
struct StepCase {
    const char *window, *table;   // the table the steps read
    bool saysEnd;
};

const StepCase kCases[] = {
    {"frm紙類名稱設定", "紙品類別資料", true},
    {"frm紙品類別設定", "紙品類別資料", true},
    {"frm紙類價格設定", "紙品類別明細", true},
    {"frm客戶價格資料", "客戶價格資料", true},
    {"frm廠商價格資料", "廠商價格資料", true},
    {"frm銷貨出庫作業", "銷貨出庫資料", true},
    {"frm銷貨出庫作業1", "銷貨出庫資料", true},
    {"frm進貨作業系統", "進貨資料", true},
    {"frm進貨作業系統1", "進貨資料", true},
    {"frm進料入庫作業", "進料入庫資料", true},
    {"frm進料入庫作業1", "進料入庫資料", true},
    {"frm入庫調整作業", "入庫資料", true},
    {"frm紙品撥入撥出", "紙品撥入撥出資料", true},
    {"frm收款銷帳作業", "收款銷帳資料", true},
    {"frm發票列印作業", "發票列印作業", true},
    {"frm銷項發票作業", "銷項發票資料", true},
    {"frm進項發票作業", "進項發票資料", true},
    {"frm銷項折讓作業", "銷項折讓資料", true},
    {"frm進項折讓作業", "進項折讓資料", true},
    {"frm客戶發票登錄", "客戶發票登錄資料", true},
    {"frm廠商發票登錄", "廠商發票登錄資料", true},
    {"frm補填發票號碼", "補填發票資料", true},
    {"frm寄庫庫存管理", "寄庫庫存資料", true},
    {"frm寄庫入庫作業", "寄庫入庫資料", true},
    {"frm同業借出作業", "紙品借入借出資料", true},
    {"frm同業借出歸還作業", "紙品借入借出資料", true},
    {"frm運送作業系統", "運送資料", true},
    {"frm票據代收作業", "票據代收資料", true},
    {"frm月過帳作業", "過帳資料", true},
    {"frm客訴作業系統", "客訴資料", true},
    {"frm片語基本資料", "片語資料", false},
    {"frm銀行基本資料", "銀行資料", false},
    {"frm人員管理系統", "人員資料", false},
    {"frm紙品基本資料", "紙品資料", false},
    {"frm紙品廠牌設定", "紙品廠牌資料", false},
    {"frm客戶管理系統", "客戶資料", false},
    {"frm廠商管理系統", "廠商資料", false},
    {"frm指送客戶系統", "指送客戶資料", false},
    {"frm銷貨作業系統", "銷貨資料", false},
    {"frm銷貨作業系統1", "銷貨資料", false},
    {"frm付款銷帳作業", "付款銷帳資料", false},
    {"frm出庫調整作業", "出庫資料", false},
    {"frm寄庫出庫作業", "寄庫出庫資料", false},
    {"frm同業借入作業", "紙品借入借出資料", false},
    {"frm同業借入歸還作業", "紙品借入借出資料", false},
    {"frm運費價格資料", "運費價格資料", false},
    {"frm會計科目資料", "會計科目資料", false},
    {"frm科目分類資料", "科目分類資料", false},
    {"frm摘要基本資料", "摘要資料", false},
    {"frm傳票輸入作業", "轉帳傳票作業", false},
    {"frm現金收入傳票", "現金收入資料", false},
    {"frm現金支出傳票", "現金支出資料", false},
    {"frm收支管理作業", "收支管理資料", false},
    {"frm備忘錄", "備忘錄", false},
};

class FailedStep : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(FailedStep, PreviousAndNextSayTheEndAfterAFailedReadOnlyWhereTheWindowDoes)
{
    // The notices are compared only for windows with saysEnd; for the others the message count of
    // one already rules them out.
    const std::pair<const char*, const char*> steps[] = {{"previous", "目前的資料錄位置在第一筆!"},
                                                         {"next", "目前的資料錄位置在最後一筆!"}};
    for (const StepCase& k : kCases) {
        SCOPED_TRACE(k.window);
        // Hides the fixture's recorder and starts empty for each window, so messages from one
        // window's opening or closing cannot count against the next.
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
        ASSERT_TRUE(w);
        // The keys a shown record has; then the table the steps read goes away.
        w->SetRecordKeysEnabled(true);
        const QString table = S(k.table), gone = table + S("_gone");
        // Renamed rather than dropped, so the table can be put back as it was: several windows
        // read the same one, as 紙品類別資料 serves two of the cases.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(table, gone));
        for (const auto& [key, notice] : steps) {
            SCOPED_TRACE(key);
            rec.clear();
            ui::click(ui::find<QToolButton>(w.get(), S(key)));
            ui::settle();
            const std::vector<RecordedMessage> said = rec.messages();
            // Must be an ASSERT: with fewer messages than expected, the indexing below would run
            // past the end of the vector.
            ASSERT_EQ(said.size(), k.saysEnd ? 2u : 1u) << rec.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(said[0].title, S("移動資料錯誤"));
            EXPECT_EQ(said[0].icon, msg::Icon::Critical);
            if (k.saysEnd) {
                EXPECT_EQ(said[1].text, S(notice));
                EXPECT_EQ(said[1].title, S("訊息"));
                EXPECT_EQ(said[1].icon, msg::Icon::Information);
            }
        }
        // Put back before the window closes and the next one opens, so that the only reads to fail
        // are those of the two steps.
        c().execScript(S("ALTER TABLE %1 RENAME TO %2").arg(gone, table));
        w.reset();
        ui::settle();
    }
}

// A record window added later says here what its failed steps say.
TEST_F(FailedStep, EveryRecordWindowIsAmongTheCases)
{
    QStringList listed;
    for (const StepCase& k : kCases) listed << S(k.window);
    MessageRecorder rec;
    // Windows are built but not shown, and each is destroyed before the next. Those that are not a
    // RecordForm give a null cast and are passed over. The check runs one way: it finds a window
    // without a case, not a case whose window is no longer registered.
    for (const QString& name : registeredFormNames()) {
        std::unique_ptr<QWidget> w(createForm(name));
        if (qobject_cast<RecordForm*>(w.get())) EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    }
}

} // namespace failed_step_test

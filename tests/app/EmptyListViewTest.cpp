// 看此資料 over an empty query list, turned on by 取消 of the condition frame in the windows that
// do so: it opens the blank key, whose display fails as any failed display does (or, where the
// window skips a blank key, nothing), and the save and the delete after that write nothing.
#include "AppTestSupport.h"
#include "DocumentTemplates.h"
#include "FormTest.h"
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QToolButton>
#include <memory>

using namespace apptest;

namespace empty_list_view_test {

// The display's failure and the number box it leaves locked; none: the blank key opens nothing.
struct ViewCase {
    const char *window, *failure, *numberBox;
};

const ViewCase kCases[] = {
    {"frm客戶管理系統", "依客戶代號顯示資料發生錯誤!", "txt客戶代號"},
    {"frm廠商管理系統", "依廠商代號顯示資料發生錯誤!", "txt廠商代號"},
    {"frm紙品基本資料", "依紙品代號顯示資料發生錯誤!", "txt紙品代號"},
    {"frm紙品廠牌設定", "依代號顯示資料發生錯誤!", "txt代號"},
    {"frm紙類名稱設定", "依代號顯示資料發生錯誤!", "txt代號"},
    {"frm紙類價格設定", "依代號顯示資料發生錯誤!", "txt代號"},
    {"frm紙品類別設定", "依代號顯示資料發生錯誤!", "txt代號"},
    {"frm客戶價格資料", "依流水單號顯示資料發生錯誤!", "txt流水單號"},
    {"frm廠商價格資料", "依流水單號顯示資料發生錯誤!", "txt流水單號"},
    {"frm銷貨作業系統", "依銷貨單號顯示資料發生錯誤!", "txt銷貨單號"},
    {"frm銷貨作業系統1", "依銷貨單號顯示資料發生錯誤!", "txt銷貨單號"},
    {"frm銷貨出庫作業", "依出庫單號顯示資料發生錯誤!", "txt出庫單號"},
    {"frm銷貨出庫作業1", "依出庫單號顯示資料發生錯誤!", "txt出庫單號"},
    {"frm補填發票號碼", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm收款銷帳作業", "依銷帳單號顯示資料發生錯誤!", "txt銷帳單號"},
    {"frm付款銷帳作業", "依付款單號顯示資料發生錯誤!", "txt付款單號"},
    {"frm發票列印作業", "依發票號碼顯示資料發生錯誤!", "txt發票號碼"},
    {"frm銷項發票作業", "依單號顯示資料發生錯誤!", "txt發票號碼"},
    {"frm進項發票作業", "依單號顯示資料發生錯誤!", "txt發票號碼"},
    {"frm銷項折讓作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm進項折讓作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm同業借入作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm同業借出作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm同業借入歸還作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm同業借出歸還作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm入庫調整作業", "依入庫單號顯示資料發生錯誤!", "txt入庫單號"},
    {"frm出庫調整作業", "依出庫單號顯示資料發生錯誤!", "txt出庫單號"},
    {"frm紙品撥入撥出", nullptr, nullptr},
    {"frm寄庫入庫作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm寄庫出庫作業", "依單號顯示資料發生錯誤!", "txt單號"},
    {"frm運送作業系統", "依運送單號顯示資料發生錯誤!", "txt運送單號"},
    {"frm票據代收作業", "依代收單號顯示資料發生錯誤!", "txt代收單號"},
    {"frm會計科目資料", "依會計科目顯示資料發生錯誤!", "txt會計科目"},
    {"frm科目分類資料", "依分類代號顯示資料發生錯誤!", "txt分類代號"},
    {"frm收支管理作業", "依年月顯示資料發生錯誤!", "txt年月"},
    {"frm傳票輸入作業", nullptr, nullptr},
    {"frm現金支出傳票", nullptr, nullptr},
    {"frm現金收入傳票", "依傳票單號顯示資料發生錯誤!", "txt傳票單號"},
    {"frm月過帳作業", "依過帳年月顯示資料發生錯誤!", "txt過帳年月"},
    {"frm客訴作業系統", nullptr, nullptr},
    {"frm備忘錄", "依代號顯示資料發生錯誤!", "txt代號"},
};

class EmptyListView : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
};

TEST_F(EmptyListView, TheViewButtonAfterCancelOpensTheBlankKeyAndSaveAndDeleteThenWriteNothing)
{
    for (const ViewCase& k : kCases) {
        SCOPED_TRACE(k.window);
        MessageRecorder rec;
        std::unique_ptr<RecordForm> w(showRecordForm(S(k.window)));
        ASSERT_TRUE(w);
        ui::click(ui::find<QToolButton>(w.get(), S("search")));
        ui::settle();
        test::ExpectViewOverAnEmptyListOpensTheBlankNumber(w.get(), rec, k.failure ? S(k.failure) : QString(), k.numberBox ? S(k.numberBox) : QString());
        test::ExpectSaveAndDeleteWriteNothing(w.get(), rec, [&] { return test::DumpDatabase(c()); });
        w.reset();
        ui::settle();
    }
}

} // namespace empty_list_view_test

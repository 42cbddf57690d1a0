// Every document window showing the one document of its kind, which another workstation then
// removes: the reload's failed display leaves the record page as the window shows the empty table,
// with no field, label, total or line of the removed document left on screen.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "PageText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "common/core/Document.h"
#include <QToolButton>
#include <memory>

namespace failed_display_test {

class FailedDisplay : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<const char*> {
protected:
    // The caller owns the window. A name that yields no DocumentForm gives a null pointer, so the
    // test asserts on the result before using it.
    std::unique_ptr<DocumentForm> openInEditMode(const QString& name)
    {
        std::unique_ptr<DocumentForm> w(dynamic_cast<DocumentForm*>(apptest::showRecordForm(name)));
        if (w) {
            ui::click(w->toolButton(S("edit")));
            ui::settle();
        }
        return w;
    }
};

TEST_P(FailedDisplay, LeavesThePageOfTheEmptyTable)
{
    const QString name = S(GetParam());
    SCOPED_TRACE(GetParam());
    QStringList empty;
    // Points into the static list behind Seeds(), so it stays valid after the window that supplied
    // the type is closed.
    const fuzzdocs::Seed* seed = nullptr;
    {
        std::unique_ptr<DocumentForm> w = openInEditMode(name);
        ASSERT_TRUE(w);
        // This message shows that the table held no rows, which makes the page read next a true
        // baseline for the last comparison.
        ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        empty = test::ShownOnPage(w.get());
        seed = fuzzdocs::SeedOf(w->documentType());
        ASSERT_TRUE(seed);
    }
    ui::settle();
    const QString number = seed->save(c(), seed->make(c(), 1));

    std::unique_ptr<DocumentForm> w = openInEditMode(name);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->currentMode(), RecordMode::Edit);
    // Without this check, a window that never showed the document would pass the final comparison
    // for nothing.
    ASSERT_NE(test::ShownOnPage(w.get()), empty) << "the document is not shown";
    RemoveDocument(c(), w->documentType(), number);
    // Messages from opening are dropped so that lastText() below can come only from the reload.
    // The Yes is set before the click that raises the question.
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(w->toolButton(S("reload")));
    ui::settle();
    ASSERT_TRUE(rec.lastText().endsWith(S("顯示資料發生錯誤!"))) << rec.lastText().toStdString();
    EXPECT_EQ(test::ShownOnPage(w.get()), empty);
}

const char* const kWindows[] = {
    "frm銷貨作業系統", "frm銷貨作業系統1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm收款銷帳作業", "frm紙品撥入撥出",
    "frm同業借出作業", "frm同業借入作業", "frm同業借出歸還作業", "frm同業借入歸還作業", "frm寄庫入庫作業", "frm寄庫出庫作業",
    "frm運送作業系統", "frm票據代收作業", "frm發票列印作業", "frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業",
    "frm進項折讓作業", "frm補填發票號碼", "frm傳票輸入作業", "frm現金收入傳票", "frm現金支出傳票", "frm月過帳作業",
    "frm客戶價格資料", "frm廠商價格資料",
};

// GoogleTest wants plain ASCII in test names and the window names are not, so the index is used:
// the first window runs as w0. Inserting a window shifts the names after it.
INSTANTIATE_TEST_SUITE_P(Windows, FailedDisplay, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

} // namespace failed_display_test

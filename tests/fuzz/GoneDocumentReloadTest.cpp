// Every document window showing a document that another workstation then removes: its reload
// (還原, answered Yes) fails and leaves the record page as the window shows the empty table: no box,
// label, tick or line of the removed document left on screen.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "PageText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include <QCheckBox>
#include <QToolButton>
#include <memory>

namespace gone_document_reload_test {

class GoneDocumentReload : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<const char*> {
protected:
    // The window belongs to the caller. The result is null when the name gives no DocumentForm,
    // and then no button is clicked.
    std::unique_ptr<DocumentForm> openInEditMode(const QString& name)
    {
        std::unique_ptr<DocumentForm> w(dynamic_cast<DocumentForm*>(apptest::showRecordForm(name)));
        if (w) {
            ui::click(w->toolButton(S("edit")));
            ui::settle();
        }
        return w;
    }
    // The page as ShownOnPage reads it, with its ticked boxes.
    static QStringList shown(DocumentForm* w)
    {
        QStringList out = test::ShownOnPage(w);
        // Ticks become entries of their own, so one left behind changes the list. A box without an
        // object name is skipped, as its entry couldn't say which box it was.
        for (QCheckBox* b : w->recordPage()->findChildren<QCheckBox*>())
            if (!b->objectName().isEmpty() && b->isVisibleTo(w->recordPage()) && b->isChecked()) out << b->objectName() + S(" ticked");
        // Sorted so that two readings differ only by what is shown, not by the order in which the
        // widgets are found.
        out.sort();
        return out;
    }
};

TEST_P(GoneDocumentReload, LeavesThePageOfTheEmptyTable)
{
    const QString name = S(GetParam());
    SCOPED_TRACE(GetParam());
    QStringList empty;
    const fuzzdocs::Seed* seed = nullptr;
    {
        // The block closes this window before the document is saved, so the window opened later
        // starts on a table that already holds it.
        std::unique_ptr<DocumentForm> w = openInEditMode(name);
        ASSERT_TRUE(w);
        ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
        empty = shown(w.get());
        seed = fuzzdocs::SeedOf(w->documentType());
        ASSERT_TRUE(seed);
    }
    ui::settle();
    const QString number = seed->save(c(), seed->make(c(), 1));
    std::unique_ptr<DocumentForm> w = openInEditMode(name);
    ASSERT_TRUE(w);
    // An unchanged page here would make the last comparison meaningless.
    ASSERT_NE(shown(w.get()), empty) << "the document is not shown";
    RemoveDocument(c(), w->documentType(), number);
    rec.clear();
    // The answer has to be in place before the click, because the reload asks its question while
    // the click is handled.
    rec.answer(msg::Answer::Yes);
    ui::click(w->toolButton(S("reload")));
    ui::settle();
    // The question and at least one further message are expected. The size is asserted first
    // because front() needs a list that isn't empty.
    ASSERT_GE(rec.texts().size(), 2);
    EXPECT_EQ(rec.texts().front(), S("確定要還原此筆資料?"));
    // The failed reload has to leave the window in edit mode, the mode the empty page was read in.
    EXPECT_EQ(w->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shown(w.get()), empty);
}

const char* const kWindows[] = {
    "frm銷貨作業系統", "frm銷貨作業系統1", "frm收款銷帳作業", "frm付款銷帳作業", "frm入庫調整作業", "frm出庫調整作業",
    "frm紙品撥入撥出", "frm同業借出作業", "frm同業借入作業", "frm同業借出歸還作業", "frm同業借入歸還作業", "frm寄庫入庫作業",
    "frm寄庫出庫作業", "frm票據代收作業", "frm發票列印作業", "frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業",
    "frm進項折讓作業", "frm傳票輸入作業", "frm現金收入傳票", "frm現金支出傳票", "frm月過帳作業", "frm客戶價格資料",
    "frm廠商價格資料",
};

// Tests are named by position, from w0, so reordering the list renames them.
INSTANTIATE_TEST_SUITE_P(Windows, GoneDocumentReload, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

} // namespace gone_document_reload_test

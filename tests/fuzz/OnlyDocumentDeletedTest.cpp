// Every document window on a database with one document of its kind: deleting that document leaves
// the record page as the window shows the empty table (its edit key pressed with no document):
// no field, label, total or line of the deleted document left on screen, the record keys off. The
// reload (還原, answered Yes) of a document another workstation removed fails and leaves the same
// page, without a tick of the removed document either.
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

namespace only_document_deleted_test {

class OnlyDocumentDeleted : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<const char*> {
protected:
    // The window opened, then its edit key pressed (some windows open on a new document): on an
    // empty table the page that says so, else the one document.
    std::unique_ptr<DocumentForm> openInEditMode(const QString& name)
    {
        std::unique_ptr<DocumentForm> w(dynamic_cast<DocumentForm*>(showRecordFormOrNull(name)));
        if (w) {
            ui::click(w->toolButton(S("edit")));
            ui::settle();
        }
        return w;
    }
    static RecordForm* showRecordFormOrNull(const QString& name) { return apptest::showRecordForm(name); }
    // The page as ShownOnPage reads it, with its ticked boxes when `ticks`.
    static QStringList shown(DocumentForm* w, bool ticks)
    {
        QStringList out = test::ShownOnPage(w);
        if (!ticks) return out;
        for (QCheckBox* b : w->recordPage()->findChildren<QCheckBox*>())
            if (!b->objectName().isEmpty() && b->isVisibleTo(w->recordPage()) && b->isChecked()) out << b->objectName() + S(" ticked");
        out.sort();
        return out;
    }
    // The window's page on the empty table, and the seed of its documents.
    void readEmptyPage(const QString& name, bool ticks, QStringList& empty, const fuzzdocs::Seed*& seed)
    {
        {
            std::unique_ptr<DocumentForm> w = openInEditMode(name);
            ASSERT_TRUE(w);
            ASSERT_EQ(w->currentMode(), RecordMode::Edit);
            ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
            empty = shown(w.get(), ticks);
            seed = fuzzdocs::SeedOf(w->documentType());
            ASSERT_TRUE(seed);
        }
        ui::settle();
    }
};

TEST_P(OnlyDocumentDeleted, LeavesThePageOfTheEmptyTable)
{
    const QString name = S(GetParam());
    SCOPED_TRACE(GetParam());
    QStringList empty;
    const fuzzdocs::Seed* seed = nullptr;
    ASSERT_NO_FATAL_FAILURE(readEmptyPage(name, false, empty, seed));
    // The second of the kind: its warehouse (B) is not the one a new document starts with.
    seed->save(c(), seed->make(c(), 1));

    std::unique_ptr<DocumentForm> w = openInEditMode(name);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->currentMode(), RecordMode::Edit);
    ASSERT_NE(test::ShownOnPage(w.get()), empty) << "the document is not shown";
    test::ExpectDeletingTheOnlyRecordLeaves(w.get(), rec, empty);
}

const char* const kWindows[] = {
    "frm銷貨作業系統", "frm銷貨作業系統1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm進貨作業系統", "frm進貨作業系統1",
    "frm進料入庫作業", "frm進料入庫作業1", "frm收款銷帳作業", "frm付款銷帳作業", "frm入庫調整作業", "frm出庫調整作業",
    "frm紙品撥入撥出", "frm同業借出作業", "frm同業借入作業", "frm同業借出歸還作業", "frm同業借入歸還作業", "frm寄庫入庫作業",
    "frm寄庫出庫作業", "frm運送作業系統", "frm票據代收作業", "frm發票列印作業", "frm銷項發票作業", "frm進項發票作業",
    "frm銷項折讓作業", "frm進項折讓作業", "frm補填發票號碼", "frm傳票輸入作業", "frm現金收入傳票", "frm現金支出傳票",
    "frm月過帳作業", "frm客戶價格資料", "frm廠商價格資料",
};

INSTANTIATE_TEST_SUITE_P(Windows, OnlyDocumentDeleted, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

class GoneDocumentReload : public OnlyDocumentDeleted {};

TEST_P(GoneDocumentReload, LeavesThePageOfTheEmptyTable)
{
    const QString name = S(GetParam());
    SCOPED_TRACE(GetParam());
    QStringList empty;
    const fuzzdocs::Seed* seed = nullptr;
    ASSERT_NO_FATAL_FAILURE(readEmptyPage(name, true, empty, seed));
    const QString number = seed->save(c(), seed->make(c(), 1));
    std::unique_ptr<DocumentForm> w = openInEditMode(name);
    ASSERT_TRUE(w);
    ASSERT_NE(shown(w.get(), true), empty) << "the document is not shown";
    RemoveDocument(c(), w->documentType(), number);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(w->toolButton(S("reload")));
    ui::settle();
    ASSERT_EQ(rec.texts().size(), 2) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.texts().front(), S("確定要還原此筆資料?"));
    EXPECT_TRUE(rec.lastText().endsWith(S("顯示資料發生錯誤!"))) << rec.lastText().toStdString();
    EXPECT_EQ(w->currentMode(), RecordMode::Edit);
    EXPECT_EQ(shown(w.get(), true), empty);
}

INSTANTIATE_TEST_SUITE_P(Windows, GoneDocumentReload, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

} // namespace only_document_deleted_test

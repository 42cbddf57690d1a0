// Every document window on a database with one document of its kind: deleting that document leaves
// the record page as the window shows the empty table (its edit key pressed with no document):
// no field, label, total or line of the deleted document left on screen, the record keys off. So
// does the reload's failed display when another workstation removed the document meanwhile.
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
    // The window's page on the empty table (`empty`), then the window opened again on one document
    // of its kind saved meanwhile (`w`, showing it), with the document's number.
    struct Opened {
        std::unique_ptr<DocumentForm> w;
        QStringList empty;
        QString number;
    };
    void openOnOneDocument(const char* window, Opened& o)
    {
        const QString name = S(window);
        QStringList& empty = o.empty;
        std::unique_ptr<DocumentForm>& w = o.w;
        const fuzzdocs::Seed* seed = nullptr;
        {
            std::unique_ptr<DocumentForm> first = openInEditMode(name);
            ASSERT_TRUE(first);
            ASSERT_EQ(first->currentMode(), RecordMode::Edit);
            ASSERT_EQ(rec.lastText(), S("資料庫無任何資料, 請先新增資料!"));
            empty = test::ShownOnPage(first.get());
            seed = fuzzdocs::SeedOf(first->documentType());
            ASSERT_TRUE(seed);
        }
        ui::settle();
        // The second of the kind: its warehouse (B) is not the one a new document starts with.
        o.number = seed->save(c(), seed->make(c(), 1));
        w = openInEditMode(name);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->currentMode(), RecordMode::Edit);
        ASSERT_NE(test::ShownOnPage(w.get()), empty) << "the document is not shown";
    }
};

TEST_P(OnlyDocumentDeleted, LeavesThePageOfTheEmptyTable)
{
    SCOPED_TRACE(GetParam());
    Opened o;
    openOnOneDocument(GetParam(), o);
    if (HasFatalFailure()) return;
    test::ExpectDeletingTheOnlyRecordLeaves(o.w.get(), rec, o.empty);
}

class FailedDisplay : public OnlyDocumentDeleted {};

TEST_P(FailedDisplay, LeavesThePageOfTheEmptyTable)
{
    SCOPED_TRACE(GetParam());
    Opened o;
    openOnOneDocument(GetParam(), o);
    if (HasFatalFailure()) return;
    RemoveDocument(c(), o.w->documentType(), o.number);
    rec.clear();
    rec.answer(msg::Answer::Yes);
    ui::click(o.w->toolButton(S("reload")));
    ui::settle();
    ASSERT_TRUE(rec.lastText().endsWith(S("顯示資料發生錯誤!"))) << rec.lastText().toStdString();
    EXPECT_EQ(test::ShownOnPage(o.w.get()), o.empty);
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

// The windows whose failed display leaves nothing of the document behind.
const char* const kFailedDisplayWindows[] = {
    "frm銷貨作業系統", "frm銷貨作業系統1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm收款銷帳作業", "frm紙品撥入撥出",
    "frm同業借出作業", "frm同業借入作業", "frm同業借出歸還作業", "frm同業借入歸還作業", "frm寄庫入庫作業", "frm寄庫出庫作業",
    "frm運送作業系統", "frm票據代收作業", "frm發票列印作業", "frm銷項發票作業", "frm進項發票作業", "frm銷項折讓作業",
    "frm進項折讓作業", "frm補填發票號碼", "frm傳票輸入作業", "frm現金收入傳票", "frm現金支出傳票", "frm月過帳作業",
    "frm客戶價格資料", "frm廠商價格資料",
};

INSTANTIATE_TEST_SUITE_P(Windows, FailedDisplay, ::testing::ValuesIn(kFailedDisplayWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

} // namespace only_document_deleted_test

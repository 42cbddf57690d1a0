// Every document window with a date box, on a stored document in edit mode: a year and month typed
// as the date (which the date check lets pass, as it names no day) is refused at the save in the
// words and under the title a new document's date gets, before anything is asked or written, the
// cursor back in the date; the same document then takes a day typed there.
#include "app/AppTestSupport.h"
#include "DocumentTemplates.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include "db/Table.h"
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace edited_document_date_test {

struct DateCase {
    const char* form;
    const char* dateBox;
    const char* column;
    const char* text;
    const char* title;
    bool focusInDate = true;   // the refusal puts the cursor back in the date
};

const DateCase kCases[] = {
    {"frm銷貨作業系統", "txt銷貨日期", "銷貨日期", "「銷貨日期」日期輸入錯誤!", "警告"},
    {"frm銷貨作業系統1", "txt銷貨日期", "銷貨日期", "「銷貨日期」日期輸入錯誤!", "警告"},
    {"frm銷貨出庫作業", "txt出庫日期", "出庫日期", "「出庫日期」日期輸入錯誤!", "錯誤"},
    {"frm銷貨出庫作業1", "txt出庫日期", "出庫日期", "「出庫日期」日期輸入錯誤!", "錯誤"},
    {"frm進貨作業系統", "txt進貨日期", "進貨日期", "「採購日期」日期輸入錯誤!", "錯誤"},
    {"frm進貨作業系統1", "txt進貨日期", "進貨日期", "「採購日期」日期輸入錯誤!", "錯誤"},
    {"frm進料入庫作業", "txt入庫日期", "入庫日期", "「入庫日期」日期輸入錯誤!", "錯誤"},
    {"frm進料入庫作業1", "txt入庫日期", "入庫日期", "「入庫日期」日期輸入錯誤!", "錯誤"},
    {"frm收款銷帳作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm付款銷帳作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm入庫調整作業", "txt入庫日期", "入庫日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm出庫調整作業", "txt出庫日期", "出庫日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm紙品撥入撥出", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm同業借出作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm同業借入作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm同業借出歸還作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm同業借入歸還作業", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm寄庫入庫作業", "txt日期", "日期", "「入庫日期」日期輸入錯誤!", "錯誤"},
    {"frm寄庫出庫作業", "txt日期", "日期", "「出庫日期」日期輸入錯誤!", "錯誤"},
    {"frm運送作業系統", "txt日期", "日期", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm票據代收作業", "txt代收日期", "代收日期", "「代收日期」日期輸入錯誤!", "錯誤"},
    {"frm發票列印作業", "txt建檔日期", "建檔日期", "「建檔日期」日期輸入錯誤!", "錯誤", false},
    {"frm銷項發票作業", "txt發票日期", "發票日期", "「發票日期」日期輸入錯誤!", "錯誤"},
    {"frm進項發票作業", "txt發票日期", "發票日期", "「發票日期」日期輸入錯誤!", "錯誤"},
    {"frm銷項折讓作業", "txt作業日期", "作業日期", "「作業日期」日期輸入錯誤!", "錯誤"},
    {"frm進項折讓作業", "txt作業日期", "作業日期", "「作業日期」日期輸入錯誤!", "錯誤"},
    {"frm補填發票號碼", "txt發票日期", "發票日期", "「發票日期」日期輸入錯誤!", "錯誤"},
    {"frm傳票輸入作業", "txt日期", "DATE", "「日期」日期輸入錯誤!", "錯誤"},
    {"frm現金收入傳票", "txt日期", "異動日期", "「日期」輸入錯誤!", "錯誤"},
    {"frm現金支出傳票", "txt日期", "異動日期", "「日期」輸入錯誤!", "錯誤"},
    {"frm月過帳作業", "txt日期", "日期", "「日期」輸入錯誤!", "錯誤"},
};

class EditedDocumentDate : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<DateCase> {
protected:

    QStringList storedDates(const db::Table& t)
    {
        QStringList out;
        for (const db::Row& r : c().query(S("SELECT %1 FROM %2").arg(db::sqlName(S(GetParam().column)), db::sqlName(t.qname()))))
            out << r.text(0).trimmed();
        return out;
    }
};

TEST_P(EditedDocumentDate, AYearAndMonthAloneIsRefusedAsANewDocumentsDateIs)
{
    const DateCase k = GetParam();
    const QString name = S(k.form);
    const fuzzdocs::Seed* seed = nullptr;
    {
        std::unique_ptr<DocumentForm> w(dynamic_cast<DocumentForm*>(apptest::showRecordForm(name)));
        ASSERT_TRUE(w);
        seed = fuzzdocs::SeedOf(w->documentType());
        ASSERT_TRUE(seed);
    }
    ui::settle();
    DocumentModel doc = seed->make(c(), 1);
    // What the windows' own checks ask of a stored header beyond the seed: a vendor's name shown, a bank.
    const db::Table& header = seed->type->headerTable;
    if (header.column(S("廠商簡稱")) && doc.text(S("廠商簡稱")).isEmpty()) doc.header[S("廠商簡稱")] = S("正隆紙業");
    if (header.column(S("銀行代號")) && doc.text(S("銀行代號")).isEmpty()) doc.header[S("銀行代號")] = S("001");
    seed->save(c(), doc);

    std::unique_ptr<DocumentForm> w(dynamic_cast<DocumentForm*>(apptest::showRecordForm(name)));
    ui::click(w->toolButton(S("edit")));
    ui::settle();
    ASSERT_EQ(w->currentMode(), RecordMode::Edit);
    auto* date = ui::find<QLineEdit>(w.get(), S(k.dateBox));
    const QStringList before = storedDates(header);
    const QString dump = test::DumpDatabase(c());

    ui::retype(date, S("11312"));
    ui::key(date, Qt::Key_Tab);
    ui::settle();
    rec.clear();
    ui::click(w->toolButton(S("save")));
    ui::settle();
    ASSERT_EQ(rec.texts(), QStringList{S(k.text)});
    EXPECT_EQ(rec.lastTitle(), S(k.title));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    if (k.focusInDate) EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(test::DumpDatabase(c()), dump);

    ui::retype(date, S("1131231"));
    ui::key(date, Qt::Key_Tab);
    ui::settle();
    rec.clear();
    ui::click(w->toolButton(S("save")));
    ui::settle();
    EXPECT_TRUE(rec.contains(S("資料更新完畢!"))) << rec.texts().join(S(" | ")).toStdString();
    const QStringList stored = storedDates(header);
    EXPECT_EQ(stored.size(), before.size());
    EXPECT_TRUE(stored.contains(S("1131231")) || stored.contains(S("113-12-31"))) << stored.join(S(",")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EditedDocumentDate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DateCase>& i) { return "w" + std::to_string(i.index); });

} // namespace edited_document_date_test

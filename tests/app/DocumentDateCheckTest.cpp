// The document windows whose date is their save's first check refuse a typed date that is no day
// in the words of their own document type, under its title, before anything is asked or written,
// and put the focus on the date.
#include "AppTestSupport.h"
#include "DocumentTemplates.h"
#include "TestText.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include <QLineEdit>
#include <QPointer>

using namespace apptest;

namespace document_date_check_test {

// Opens each listed window, starts a new record with its add button, types an impossible date and
// saves. The refusal must come first, in the text given for that window, and the database dump
// must be the same before and after. A window belongs in the table only if its save checks the
// date before anything else, because the rest of the new record is left as add made it.
struct DateCase {
    const char* form;
    const char* dateBox;
    const char* text;
};

const DateCase kDateCases[] = {
    {"frm進料入庫作業", "txt入庫日期", "「入庫日期」日期輸入錯誤!"},
    {"frm入庫調整作業", "txt入庫日期", "「日期」日期輸入錯誤!"},
    {"frm同業借出作業", "txt日期", "「日期」日期輸入錯誤!"},
    {"frm運送作業系統", "txt日期", "「日期」日期輸入錯誤!"},
    {"frm銷項折讓作業", "txt作業日期", "「作業日期」日期輸入錯誤!"},
    {"frm進項折讓作業", "txt作業日期", "「作業日期」日期輸入錯誤!"},
    {"frm同業借入作業", "txt日期", "「日期」日期輸入錯誤!"},
    {"frm同業借出歸還作業", "txt日期", "「日期」日期輸入錯誤!"},
    {"frm同業借入歸還作業", "txt日期", "「日期」日期輸入錯誤!"},
    {"frm出庫調整作業", "txt出庫日期", "「日期」日期輸入錯誤!"},
};

class DocumentDateCheckTest : public ShellTest, public ::testing::WithParamInterface<DateCase> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. The QPointer is null if the test
        // stopped before setting it, and deleting null does nothing.
        delete form.data();
        ShellTest::TearDown();
    }

    QPointer<RecordForm> form;
};

TEST_P(DocumentDateCheckTest, ADateThatIsNoDayIsRefusedInTheDocumentsOwnWords)
{
    auto* w = qobject_cast<RecordForm*>(createForm(S(GetParam().form)));
    ASSERT_NE(w, nullptr);
    form = w;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ui::settle();
    ui::click(w->toolButton(S("add")));
    ui::settle();
    auto* date = ui::find<QLineEdit>(w, S(GetParam().dateBox));
    // Year 113, month 13, day 01: the right length, but no such month.
    ui::retype(date, S("1131301"));
    const QString before = test::DumpDatabase(c());
    rec.clear();
    // Should the save wrongly get as far as a question, Yes lets it go on, so that the write shows
    // in the dump.
    rec.answer(msg::Answer::Yes);
    ui::click(w->toolButton(S("save")));
    ui::settle();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.texts().first(), S(GetParam().text)) << rec.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(rec.lastTitle(), S("錯誤"));
    EXPECT_EQ(rec.last().icon, msg::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(test::DumpDatabase(c()), before);
}

// Cases are named by their index, because test names must be plain letters, digits or underscores
// and the window names are not.
INSTANTIATE_TEST_SUITE_P(DocumentWindows, DocumentDateCheckTest, ::testing::ValuesIn(kDateCases),
                         [](const ::testing::TestParamInfo<DateCase>& i) { return std::to_string(i.index); });

} // namespace document_date_check_test

// Enter in the quick-find boxes of the customer and vendor masters: it runs the find, then moves on
// as it does in every box of these windows, from where the find left the focus.
#include "DbFixture.h"
#include "PartyFixture.h"
#include "PartyWindows.h"
#include "master/frm客戶管理系統.h"
#include "master/frm廠商管理系統.h"
#include <functional>
#include <memory>

namespace party_quick_find_enter_test {
namespace {

class PartyQuickFindEnterTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        party::registerWindows();
        party::addCustomer(c(), S("C001"), S("大同"));
        party::addCustomer(c(), S("C002"), S("大同紙業"));
        party::addVendor(c(), S("V001"), S("大同"));
        party::addVendor(c(), S("V002"), S("大同紙業"));
    }
};

QWidget* nextStop(QWidget* w)
{
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled());
    return w;
}

TEST_F(PartyQuickFindEnterTest, EnterRunsTheFindAndThenMovesOn)
{
    const struct {
        const char* name;
        std::function<RecordForm*()> make;
        const char* found;       // the code the exact short name finds
        const char* shortName;   // the record page's short-name box
    } windows[] = {
        {"customer", [] { return new frm客戶管理系統; }, "C001", "txt客戶簡稱"},
        {"vendor", [] { return new frm廠商管理系統; }, "V001", "txt廠商簡稱"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        MessageRecorder rec;
        std::unique_ptr<RecordForm> form(w.make());
        form->show();
        QApplication::setActiveWindow(form.get());
        ui::settle();
        auto* name = ui::find<QLineEdit>(form.get(), S("txt簡稱"));
        auto* other = ui::find<QLineEdit>(form.get(), S("txt電話"));
        const auto enterIn = [&](QLineEdit* box, const char* text) {
            name->clear();
            other->clear();
            box->setText(S(text));
            ui::focus(box);
            rec.clear();
            QTest::keyClick(box, Qt::Key_Return);
            ui::settle();
        };
        // Nothing to find: the message once, then on to the next box.
        for (QLineEdit* box : {name, other}) {
            enterIn(box, "");
            EXPECT_EQ(rec.texts(), QStringList{S("請輸入欲查詢資料!")});
            EXPECT_EQ(QApplication::focusWidget(), nextStop(box)) << box->objectName().toStdString();
        }
        // An exact short name: the record, and on from where its display put the cursor.
        enterIn(name, "大同");
        EXPECT_TRUE(rec.empty());
        EXPECT_EQ(form->currentMode(), RecordMode::Edit);
        EXPECT_EQ(form->currentKey(), S(w.found));
        EXPECT_EQ(QApplication::focusWidget(), nextStop(ui::find<QWidget>(form.get(), S(w.shortName))));
        // No exact match: the list searched, which Enter does not open.
        enterIn(name, "紙");
        EXPECT_EQ(form->currentMode(), RecordMode::Query);
        EXPECT_EQ(form->queryOption(), 1);
    }
}

} // namespace
} // namespace party_quick_find_enter_test

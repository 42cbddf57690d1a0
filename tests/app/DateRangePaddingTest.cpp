// The small print dialogs and the cost carry-forward pad both dates before they check either: a
// refused start date leaves the end date, set without being left, padded too, and the focus in the
// start box.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DateRangePaddingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
    }
};

TEST_F(DateRangePaddingTest, ARefusedStartLeavesTheEndPaddedToo)
{
    const struct {
        const char *window, *from, *to, *refused, *button;
    } cases[] = {
        {"frm客訴比重分析", "txt日期_起", "txt日期_末", "「日期」輸入錯誤!", "ssc預覽列印"},
        {"frm借出借入餘額表", "txt日期_起", "txt日期_末", "「日期」日期輸入錯誤!", "ssc預覽列印"},
        {"frm寄庫異動明細", "txt日期_起", "txt日期_末", "「日期」日期輸入錯誤!", "ssc預覽列印"},
        {"frm業務對帳明細", "txt日期_起", "txt日期_末", "「銷貨日期」輸入錯誤!", "ssc預覽列印"},
        {"frm紙品結轉成本", "txt日期(0)", "txt日期(1)", "「入庫日期」日期輸入錯誤!", "scmd確定"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        QPointer<QWidget> w = createForm(QString::fromUtf8(k.window));
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ui::settle();
        auto* from = ui::find<QLineEdit>(w, QString::fromUtf8(k.from));
        auto* to = ui::find<QLineEdit>(w, QString::fromUtf8(k.to));
        from->setText(QStringLiteral("1131132"));
        to->setText(QStringLiteral("991130"));
        ui::focus(from);
        rec.clear();
        ui::click(ui::find<QPushButton>(w, QString::fromUtf8(k.button)));
        EXPECT_EQ(rec.texts(), QStringList{QString::fromUtf8(k.refused)});
        EXPECT_EQ(to->text(), QStringLiteral("0991130"));
        EXPECT_EQ(QApplication::focusWidget(), from);
        delete w.data();
        ui::settle();
    }
}

} // namespace

// Windows and dialogs that open centred on the screen (in its work area, title bar included), not
// where the window system or their caller would put them; the put-away window docks right when
// more than two windows are open.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/WideScreen.h"
#include <QDialog>
#include <memory>

using namespace apptest;

namespace {

class WindowPlacementTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }

    // Shown by name, left open.
    static std::unique_ptr<QWidget> show(const char* name)
    {
        std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
        if (!w) return w;
        // Modeless here, so that the test goes on while it is open.
        if (auto* d = qobject_cast<QDialog*>(w.get())) d->setModal(false);
        w->show();
        ui::settle();
        return w;
    }

    // How far its frame lies from the middle of the work area, across and down.
    static QPoint offCentre(const QWidget& w)
    {
        const QRect area = screen::WorkArea();
        const QRect frame = w.frameGeometry();
        return {frame.left() - (area.left() + (area.width() - frame.width()) / 2),
                frame.top() - (area.top() + (area.height() - w.height() - screen::TitleBarPixels(w)) / 2)};
    }
};

TEST_F(WindowPlacementTest, TheseWindowsOpenCentredOnTheScreen)
{
    const char* const names[] = {
        "frm請款備註預設",   "frm大宗郵件明細", "frm發票金額",   "frm已採購未到貨", "frm進貨批價作業", "frm進貨批價作業_選",
        "frm進貨紙品入庫存", "frm紙品代號說明", "frm計算令價", "frm紙品特性",     "frm紙品入庫明細",
        "frm關於系統",       "frm發票列印作業_邊界設定", "frm送貨單_邊界設定",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> w = show(name);
        ASSERT_NE(w, nullptr);
        const QPoint off = offCentre(*w);
        // Placed before it was shown, the frame's own margins not yet known.
        const int slack = w->frameGeometry().width() - w->width() + 2;
        EXPECT_LE(std::abs(off.x()), slack) << off.x();
        EXPECT_LE(std::abs(off.y()), slack) << off.y();
    }
}

TEST_F(WindowPlacementTest, ThePutAwayWindowDocksRightBesideTwoOpenWindows)
{
    const std::unique_ptr<QWidget> first = show("frm計算令價"), second = show("frm紙品代號說明");
    const std::unique_ptr<QWidget> w = show("frm紙品入庫明細");
    ASSERT_NE(w, nullptr);
    const QRect area = screen::WorkArea();
    EXPECT_NEAR(w->frameGeometry().right(), area.right() - 160 / 15, 2);
    EXPECT_NEAR(w->frameGeometry().top(), area.top() + 1150 / 15, 2);
}

} // namespace

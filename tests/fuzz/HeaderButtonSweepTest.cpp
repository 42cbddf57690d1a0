// The "..." buttons beside a document window's header boxes, which open a lookup or a sub-dialog:
// three dots in every window, and a click never focuses them, as it does not the line grids' lookup buttons. The box being typed in
// keeps the cursor, so the lookup comes back to it and the box's own leaving runs only when the user
// leaves it. (The invoice windows' party button is a Tab stop all the same.)
#include "SweepShell.h"
#include "common/DocumentForm.h"
#include "common/FormRegistry.h"
#include <QPushButton>

namespace header_button_sweep_test {
namespace {

class HeaderButtonSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("keyfilters"));
        beginSweep();
    }
};

TEST_F(HeaderButtonSweepTest, TheHeaderLookupButtonsReadThreeDotsAndTakeNoFocusFromAClick)
{
    QStringList focused, captioned;
    int windows = 0, buttons = 0;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = openRecordWindow(name);
        if (!rf || !dynamic_cast<DocumentForm*>(rf) || !rf->recordPage()) continue;
        ++windows;
        pressModeKey(rf, "add");
        for (QPushButton* b : rf->recordPage()->findChildren<QPushButton*>()) {
            const QString caption = b->text().trimmed();
            if (caption != QStringLiteral("...") && caption != QStringLiteral("…")) continue;
            ++buttons;
            if (caption != QStringLiteral("...")) captioned << name + QStringLiteral(".") + b->objectName();
            if (b->focusPolicy() & Qt::ClickFocus) focused << name + QStringLiteral(".") + b->objectName();
        }
    }
    closeWindow();
    EXPECT_GT(windows, 10);
    EXPECT_GT(buttons, 10);
    EXPECT_EQ(focused, QStringList());
    EXPECT_EQ(captioned, QStringList()) << "captioned \"...\" as everywhere";
}

} // namespace
} // namespace header_button_sweep_test

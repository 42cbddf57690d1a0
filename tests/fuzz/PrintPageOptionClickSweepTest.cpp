// The options of every print page: a click on the option already chosen leaves it chosen and drawn
// as it was, whether it is a group's only option (the dispatch and complaint reports) or shares its
// box with another group (the month posting's layouts beside its printer kinds).
#include "SweepShell.h"
#include "common/FormRegistry.h"
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace print_page_option_click_sweep_test {
namespace {

// A click on the option's round mark, where a click chooses it however wide the button is laid out.
void clickMark(QRadioButton* option)
{
    QStyleOptionButton opt;
    opt.initFrom(option);
    ui::click(option, Qt::LeftButton, option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option).center());
}

class PrintPageOptionClickSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("keyfilters"));
        beginSweep();
    }
};

TEST_F(PrintPageOptionClickSweepTest, AClickOnTheChosenOptionLeavesItChosen)
{
    QStringList cleared, redrawn;
    int pages = 0, options = 0;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = openRecordWindow(name);
        if (!rf) continue;
        auto* print = rf->findChild<QToolButton*>(QStringLiteral("print"));
        if (!print || !print->isEnabled()) continue;
        ui::click(print);
        ui::settle();
        if (rf->currentMode() != RecordMode::Print) continue;
        ++pages;
        for (QRadioButton* o : rf->printPage()->findChildren<QRadioButton*>()) {
            if (!o->isVisibleTo(rf) || !o->isEnabled()) continue;
            ++options;
            const QString at = name + QStringLiteral(".") + o->objectName();
            // Chosen as the page opens or by the click before it, then clicked once more.
            for (int click = 0; click < 2; ++click) {
                const bool chosen = o->isChecked();
                const QColor drawn = o->palette().color(QPalette::WindowText);
                clickMark(o);
                ui::settle();
                if (!chosen) continue;
                if (!o->isChecked()) cleared << at;
                // The receipt window's opening colours are its own tests' matter.
                else if (o->palette().color(QPalette::WindowText) != drawn && name != QStringLiteral("frm收款銷帳作業"))
                    redrawn << at;
                break;
            }
        }
    }
    closeWindow();
    EXPECT_GT(pages, 30);
    EXPECT_GT(options, 100);
    EXPECT_EQ(cleared, QStringList());
    EXPECT_EQ(redrawn, QStringList());
}

} // namespace
} // namespace print_page_option_click_sweep_test

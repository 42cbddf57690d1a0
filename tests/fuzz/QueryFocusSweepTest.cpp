// Every record window's query page, entered from the toolbar and entered again after each of its
// conditions was run and the record page shown: the cursor is never left in a control the clerk
// cannot see (the condition frame hidden behind the list, or the record page behind the query
// page), so that what is typed next never lands unseen.
#include "SweepShell.h"
#include "common/RecordForm.h"
#include "common/RecordMode.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace query_focus_sweep_test {
namespace {

class QueryFocusSweepTest : public fuzzsweep::SweepShell {
protected:
    void SetUp() override
    {
        startSweep(QStringLiteral("queryfocus"));
        beginSweep();
    }
    static bool clickIfShown(QAbstractButton* b)
    {
        if (!b || !b->isVisible() || !b->isEnabled()) return false;
        ui::click(b);
        ui::settle();
        return true;
    }
    // What has the focus, when the clerk cannot see it; empty when it is seen or nothing has it.
    static QString hiddenFocus(RecordForm* rf)
    {
        QWidget* f = QApplication::focusWidget();
        if (!f || !rf->isAncestorOf(f) || f->isVisible()) return {};
        return f->objectName().isEmpty() ? QString::fromUtf8(f->metaObject()->className()) : f->objectName();
    }
};

TEST_F(QueryFocusSweepTest, TheQueryPageLeavesTheCursorInNoHiddenControl)
{
    int swept = 0;
    for (const QString& name : registeredFormNames()) {
        RecordForm* rf = openRecordWindow(name);
        if (!rf) continue;
        SCOPED_TRACE(name.toStdString());
        if (!clickIfShown(rf->toolButton(QStringLiteral("search"))) || rf->currentMode() != RecordMode::Query) continue;
        ++swept;
        EXPECT_EQ(hiddenFocus(rf), QString()) << "first entry";
        for (int option = 0; option < 10; ++option) {
            if (!window || !window->isVisible()) break;
            auto* opt = rf->findChild<QAbstractButton*>(QStringLiteral("sopt查詢條件(%1)").arg(option));
            if (!opt) break;
            if (rf->currentMode() != RecordMode::Query && !clickIfShown(rf->toolButton(QStringLiteral("search")))) break;
            clickIfShown(rf->findChild<QAbstractButton*>(QStringLiteral("scmd查詢條件")));
            if (!clickIfShown(opt)) continue;
            if (!clickIfShown(rf->findChild<QPushButton*>(QStringLiteral("scmd確定")))) continue;
            for (const char* mode : {"add", "edit"}) {
                if (!window || !window->isVisible()) break;
                if (!clickIfShown(rf->toolButton(QString::fromUtf8(mode)))) continue;
                if (!clickIfShown(rf->toolButton(QStringLiteral("search")))) continue;
                EXPECT_EQ(hiddenFocus(rf), QString()) << "entered again from " << mode << " after option " << option;
            }
        }
    }
    EXPECT_GT(swept, 40);
}

} // namespace
} // namespace query_focus_sweep_test

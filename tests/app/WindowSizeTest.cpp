// Every registered window fits a screen 1024 or 1366 pixels wide and 768 high with its title bar:
// no part of it lies beyond the screen or under a task bar.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/WideScreen.h"
#include <QPushButton>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

using namespace apptest;

namespace {

// A 768-pixel screen less a task bar of 40.
constexpr int kWorkHeight = 768 - 40;

class WindowSizeTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerAllForms();
        signInClerkWithEveryRight();
    }
    void TearDown() override
    {
        screen::SetWorkAreaFunction(ui::testWorkArea);
        ShellTest::TearDown();
    }
};

TEST_F(WindowSizeTest, EveryWindowFitsTheScreenWithItsTitleBarAtBothWidths)
{
    for (const int width : {1024, 1366}) {
        screenWidth = width;
        const QRect area(0, 0, width, kWorkHeight);
        screen::SetWorkAreaFunction([area] { return area; });
        QStringList off, scrolled;
        for (const QString& name : registeredFormNames()) {
            rec.clear();
            std::unique_ptr<QWidget> w(createForm(name));
            if (!w) continue;
            w->show();
            ui::settle();
            // The frame from its title bar (30 pixels at least, as desktops draw it) to its bottom edge.
            const QRect frame(w->frameGeometry().left(), w->y(), w->frameGeometry().width(),
                              std::max(w->frameGeometry().height() - w->height(), 30) + w->height());
            if (!area.contains(frame))
                off << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
            // Grids in which lines are typed show all their columns: typing never scrolls one away.
            for (SheetGrid* g : w->findChildren<SheetGrid*>())
                if (g->isVisibleTo(w.get()) && g->horizontalScrollBar()->maximum() > 0)
                    scrolled << QStringLiteral("%1 %2 (%3 px more)").arg(name, g->objectName()).arg(g->horizontalScrollBar()->maximum());
            w->hide();
        }
        EXPECT_TRUE(off.isEmpty()) << width << ": " << off.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(scrolled.isEmpty()) << width << ":\n" << scrolled.join(QStringLiteral("\n")).toStdString();
    }
}

// Texts that do not fit: captions, option and button captions and the text of boxes.
QStringList cutTexts(QWidget* page)
{
    QStringList out;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(page) || c->width() <= 0) continue;
        QString text;
        int room = 0;
        if (auto* s = dynamic_cast<SpacedCaption*>(c)) {
            // Spread over its width: its pieces need what it asks for at least.
            if (s->minimumSizeHint().width() > s->width())
                out << QStringLiteral("%1 \"%2\" %3>%4").arg(s->objectName(), s->text()).arg(s->minimumSizeHint().width()).arg(s->width());
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && l->textFormat() != Qt::RichText && !l->text().contains(QLatin1Char('<'))) {
            text = l->text();
            room = l->contentsRect().width() - 2 * l->margin() - 2 * l->indent() * (l->indent() > 0);
        } else if (auto* b = qobject_cast<QPushButton*>(c)) {
            text = b->text().remove(QLatin1Char('&'));
            room = b->width() - 4;
        } else if (auto* b = qobject_cast<QAbstractButton*>(c); b && !qobject_cast<QToolButton*>(c)) {
            text = b->text().remove(QLatin1Char('&'));
            room = b->width() - (b->sizeHint().width() - b->fontMetrics().horizontalAdvance(text));
        } else if (auto* e = qobject_cast<QLineEdit*>(c); e && e->echoMode() == QLineEdit::Normal) {
            text = e->text();
            room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
        }
        if (text.isEmpty() || text.contains(QLatin1Char('\n'))) continue;
        const int needed = c->fontMetrics().horizontalAdvance(text);
        if (needed > room + 1) out << QStringLiteral("%1 \"%2\" %3>%4").arg(c->objectName(), text).arg(needed).arg(room);
    }
    return out;
}

TEST_F(WindowSizeTest, PrintPagesShowTheirCaptionsAndBoxesWhole)
{
    screenWidth = 1024;
    QStringList cut;
    for (const QString& name : registeredFormNames()) {
        rec.clear();
        std::unique_ptr<QWidget> w(createForm(name));
        auto* rf = dynamic_cast<RecordForm*>(w.get());
        if (!rf) continue;
        w->show();
        ui::settle();
        QToolButton* print = w->findChild<QToolButton*>(QStringLiteral("print"));
        if (print && print->isEnabled()) {
            ui::click(print);
            ui::settle();
            if (rf->currentMode() == QStringLiteral("列印") && rf->printPage())
                for (const QString& c : cutTexts(rf->printPage())) cut << name + QLatin1Char(' ') + c;
        }
        w->hide();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

} // namespace

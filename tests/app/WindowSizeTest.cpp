// Every registered window fits a screen 1024 or 1366 pixels wide and 768 high with its title bar:
// no part of it lies beyond the screen or under a task bar, and its grids show their headings and
// the widest of their numbers, codes and dates whole.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/WideScreen.h"
#include <QPushButton>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

using namespace apptest;

namespace {

// A 768-pixel screen less a task bar of 40.
constexpr int kWorkHeight = 768 - 40;

// The widest value a grid column of document numbers, codes or dates holds, by its heading; none
// for the other columns (names, remarks and amounts may be cut).
QString widestValue(QString heading)
{
    heading.remove(QLatin1Char(' '));
    if (heading.startsWith(QLatin1Char('H'))) return {};   // a hidden key
    const auto has = [&](const char* part) { return heading.contains(QString::fromUtf8(part)); };
    if (has("傳票") && has("號")) return QStringLiteral("11512310001");
    if (has("單號")) return QStringLiteral("1151231001");
    if (has("發票號碼") || has("支票號碼")) return QStringLiteral("AB12345678");
    if (has("年月")) return QStringLiteral("11512");
    if (has("日期") || has("到期日")) return QStringLiteral("1151231");
    if (has("紙品代號") || has("產品代號")) return QStringLiteral("AB12345678901234567");
    if (has("客戶代號") || has("廠商代號")) return QStringLiteral("AB12345678");
    return {};
}

// Columns in sight whose heading, or widest value for a column of numbers, codes or dates, is cut.
QStringList cutColumns(QWidget* window, const QString& where)
{
    QStringList out;
    auto check = [&](QTableView* g, int c, const QString& heading) {
        if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) return;
        const int width = g->columnWidth(c);
        const int margin = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        for (const QString& line : g->model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            if (g->horizontalHeader()->fontMetrics().horizontalAdvance(line) + margin > width)
                out << QStringLiteral("%1 %2 heading \"%3\" in %4").arg(where, g->objectName(), line).arg(width);
        const QString value = widestValue(heading);
        if (!value.isEmpty() && g->fontMetrics().horizontalAdvance(value) + 8 > width)
            out << QStringLiteral("%1 %2:%3 \"%4\" in %5").arg(where, g->objectName(), heading, value).arg(width);
    };
    for (SheetGrid* g : window->findChildren<SheetGrid*>())
        if (g->isVisibleTo(window))
            for (int c = 1; c <= g->cols(); ++c) check(g, c - 1, g->heading(c));
    for (ResultGrid* g : window->findChildren<ResultGrid*>())
        if (g->isVisibleTo(window))
            for (int c = 0; c < g->cols(); ++c) check(g, c, g->heading(c));
    return out;
}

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
        QStringList off, scrolled, cut;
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
            // Grids show their headings, and their numbers, codes and dates whole; the query list too.
            cut += cutColumns(w.get(), name);
            auto* rf = dynamic_cast<RecordForm*>(w.get());
            QToolButton* search = w->findChild<QToolButton*>(QStringLiteral("search"));
            if (rf && search && search->isEnabled()) {
                ui::click(search);
                ui::settle();
                if (rf->currentMode() == RecordForm::kQuery) cut += cutColumns(w.get(), name + QStringLiteral(" query"));
            }
            w->hide();
        }
        EXPECT_TRUE(off.isEmpty()) << width << ": " << off.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(scrolled.isEmpty()) << width << ":\n" << scrolled.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(cut.isEmpty()) << width << ":\n" << cut.join(QStringLiteral("\n")).toStdString();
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

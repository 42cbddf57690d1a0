// Every registered window fits a screen 1024 or 1366 pixels wide and 768 high with its title bar:
// no part of it lies beyond the screen or under a task bar, and its grids show their headings and
// the widest of their numbers, codes, dates and figures whole, scrolling where they must.
#include "AppTestSupport.h"
#include "Ui.h"
#include "app/AppForms.h"
#include "common/FormRegistry.h"
#include "common/RecordForm.h"
#include "common/ResultGrid.h"
#include "common/SheetGrid.h"
#include "common/SpacedCaption.h"
#include "common/WideScreen.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace apptest;

namespace {

// A 768-pixel screen less a task bar of 40.
constexpr int kWorkHeight = 768 - 40;

// The widest value a grid column of document numbers, codes or dates holds, by its heading; none
// for the other columns.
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

// The widest figure a trading company's grids hold, by the column's heading: an amount, a price, a
// quantity, a weight or size; none for other columns.
QString widestFigure(QString heading)
{
    heading.remove(QLatin1Char(' '));
    const auto has = [&](const char* part) { return heading.contains(QString::fromUtf8(part)); };
    if (heading.startsWith(QLatin1Char('H')) || has("名") || has("單位") || heading.endsWith(QString::fromUtf8("別"))) return {};
    if (has("金額") || has("小計") || has("合計") || has("總計") || has("稅額") || has("沖帳") || has("付款")) return QStringLiteral("99,999,999.99");
    if (has("價")) return QStringLiteral("99,999.999");
    if (has("數量") || has("令") || has("張") || has("庫存")) return QStringLiteral("9,999.000");
    if (has("基重") || has("長") || has("寬") || has("重")) return QStringLiteral("999.99");
    return {};
}

// Names, descriptions and remarks: a grid short of room may cut these.
bool isNameColumn(const QString& heading)
{
    for (const char* part : {"名", "說明", "備註", "地址", "摘要", "簡稱", "全銜"})
        if (heading.contains(QString::fromUtf8(part))) return true;
    return false;
}

// Columns in sight whose heading, or widest value for a column of numbers, codes or dates, is cut.
// An entry grid is judged by the values it holds; a list by the widest of its kind.
QStringList cutColumns(QWidget* window, const QString& where)
{
    QStringList out;
    auto check = [&](QTableView* g, int c, const QString& heading, const QStringList& values) {
        if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) return;
        const int width = g->columnWidth(c);
        const int margin = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        for (const QString& line : g->model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            if (g->horizontalHeader()->fontMetrics().horizontalAdvance(line) + margin > width)
                out << QStringLiteral("%1 %2 heading \"%3\" in %4").arg(where, g->objectName(), line).arg(width);
        for (const QString& value : values)
            if (!value.isEmpty() && g->fontMetrics().horizontalAdvance(value) + 8 > width) {
                out << QStringLiteral("%1 %2:%3 \"%4\" cut in %5").arg(where, g->objectName(), heading, value).arg(width);
                break;
            }
    };
    for (SheetGrid* g : window->findChildren<SheetGrid*>())
        if (g->isVisibleTo(window))
            for (int c = 1; c <= g->cols(); ++c) {
                QStringList shown;
                for (int r = 1; r <= g->lastDataRow() && !isNameColumn(g->heading(c)); ++r) shown << g->displayTextRC(r, c);
                check(g, c - 1, g->heading(c), shown);
            }
    for (ResultGrid* g : window->findChildren<ResultGrid*>())
        if (g->isVisibleTo(window))
            for (int c = 0; c < g->cols(); ++c) check(g, c, g->heading(c), {widestValue(g->heading(c))});
    return out;
}

// The columns of an empty entry grid wider than they need: a name wider than five characters, or
// a column that holds no figure wider than its heading in two lines.
QStringList roomToGive(SheetGrid* g)
{
    QStringList out;
    const QHeaderView* header = g->horizontalHeader();
    const int margin = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    for (int c = 1; c <= g->cols(); ++c) {
        if (g->isColHidden(c)) continue;
        const QString h = g->heading(c);
        int need = 0;
        if (isNameColumn(h)) {
            need = g->fontMetrics().horizontalAdvance(QStringLiteral("紙紙紙紙紙")) + 8;
        } else if (widestFigure(h).isEmpty() && g->colFormat(c).isEmpty()) {
            const QString t = h.trimmed();
            for (const QString& line : {t.left((t.size() + 1) / 2), t.mid((t.size() + 1) / 2)})
                need = std::max(need, header->fontMetrics().horizontalAdvance(line) + margin);
        } else {
            continue;
        }
        if (g->columnWidth(c - 1) > need + 2) out << QStringLiteral("%1 (%2 px)").arg(h).arg(g->columnWidth(c - 1));
    }
    return out;
}

// Fills a window's entry grids as a long document fills them: three lines of the widest numbers,
// codes, dates and figures, and long names, written in one go as a document is loaded.
void fillWithWidestValues(QWidget* window)
{
    const QString longName = QStringLiteral("大華紙業股份有限公司台北分公司特級雪銅紙");
    for (SheetGrid* g : window->findChildren<SheetGrid*>()) {
        if (!g->isVisibleTo(window)) continue;
        const bool events = g->eventsEnabled();
        g->setEventsEnabled(false);
        for (int c = 1; c <= g->cols(); ++c) {
            if (g->isColHidden(c)) continue;
            QString value = widestValue(g->heading(c));
            if (value.isEmpty()) value = widestFigure(g->heading(c));
            // A figure in a column with a number pattern is stored as a plain number.
            if (!g->colFormat(c).isEmpty()) value.remove(QLatin1Char(','));
            if (value.isEmpty() && isNameColumn(g->heading(c))) value = longName;
            if (value.isEmpty()) continue;
            for (int r = 1; r <= 3; ++r) g->setTextRC(r, c, value);
        }
        g->setEventsEnabled(events);
    }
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
    // Every registered window opened and shown on a screen `width` pixels wide, then `look`ed at.
    void forEachWindowAt(int width, const std::function<void(const QString& name, QWidget& window)>& look)
    {
        screenWidth = width;
        const QRect area = workArea(width);
        screen::SetWorkAreaFunction([area] { return area; });
        for (const QString& name : registeredFormNames()) {
            rec.clear();
            std::unique_ptr<QWidget> w(createForm(name));
            if (!w) continue;
            w->show();
            ui::settle();
            look(name, *w);
            w->hide();
        }
    }
    static QRect workArea(int width) { return QRect(0, 0, width, kWorkHeight); }
};

TEST_F(WindowSizeTest, EveryWindowFitsTheScreenWithItsTitleBarAtBothWidths)
{
    for (const int width : {1024, 1366}) {
        QStringList off, scrolled, cut;
        forEachWindowAt(width, [&](const QString& name, QWidget& window) {
            QWidget* w = &window;
            // The frame from its title bar (30 pixels at least, as desktops draw it) to its bottom edge.
            const QRect frame(w->frameGeometry().left(), w->y(), w->frameGeometry().width(),
                              std::max(w->frameGeometry().height() - w->height(), 30) + w->height());
            if (!workArea(width).contains(frame))
                off << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
            // Grids in which lines are typed show all their columns (typing never scrolls one away)
            // unless their figures alone need more room: names and codes have given way first.
            for (SheetGrid* g : w->findChildren<SheetGrid*>())
                if (g->isVisibleTo(w) && g->horizontalScrollBar()->maximum() > 0) {
                    const QStringList spare = roomToGive(g);
                    if (!spare.isEmpty())
                        scrolled << QStringLiteral("%1 %2 scrolls, yet %3 could give way").arg(name, g->objectName(), spare.join(QStringLiteral(", ")));
                }
            // Grids show their headings whole; the query list its numbers, codes and dates too.
            cut += cutColumns(w, name);
            auto* rf = dynamic_cast<RecordForm*>(w);
            QToolButton* search = w->findChild<QToolButton*>(QStringLiteral("search"));
            if (rf && search && search->isEnabled()) {
                ui::click(search);
                ui::settle();
                if (rf->currentMode() == RecordMode::Query) cut += cutColumns(w, name + QStringLiteral(" query"));
            }
        });
        EXPECT_TRUE(off.isEmpty()) << width << ": " << off.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(scrolled.isEmpty()) << width << ":\n" << scrolled.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(cut.isEmpty()) << width << ":\n" << cut.join(QStringLiteral("\n")).toStdString();
    }
}

// Filled with the widest values, an entry grid cuts none of its numbers, codes, dates or figures
// (it once showed "⋯" for every amount of the billing grid at 1024); it scrolls instead.
TEST_F(WindowSizeTest, GridsShowTheirWidestFiguresCodesAndDatesWholeAtBothWidths)
{
    for (const int width : {1024, 1366}) {
        QStringList cut;
        int grids = 0;
        forEachWindowAt(width, [&](const QString& name, QWidget& w) {
            fillWithWidestValues(&w);
            ui::settle();
            grids += int(w.findChildren<SheetGrid*>().size());
            cut += cutColumns(&w, name);
        });
        EXPECT_GT(grids, 50);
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
        if (auto* g = qobject_cast<QGroupBox*>(c); g && !g->title().isEmpty()) {
            // A frame's title stands inside the frame's width.
            const int needed = g->fontMetrics().horizontalAdvance(g->title().remove(QLatin1Char('&')));
            if (needed > g->width() - 8) out << QStringLiteral("%1 title \"%2\" %3>%4").arg(g->objectName(), g->title()).arg(needed).arg(g->width() - 8);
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
            if (rf->currentMode() == RecordMode::Print && rf->printPage())
                for (const QString& c : cutTexts(rf->printPage())) cut << name + QLatin1Char(' ') + c;
        }
        w->hide();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

// Every window shows its captions, option and button captions and the text of its boxes whole at
// the size it opens with, on its first page and on its query page.
TEST_F(WindowSizeTest, EveryWindowShowsItsCaptionsWhole)
{
    QStringList cut;
    for (int width : {1024, 1366})
        forEachWindowAt(width, [&](const QString& name, QWidget& w) {
            const QString where = QStringLiteral("%1 at %2 ").arg(name).arg(width);
            for (const QString& c : cutTexts(&w)) cut << where + c;
            auto* rf = dynamic_cast<RecordForm*>(&w);
            QToolButton* search = rf ? w.findChild<QToolButton*>(QStringLiteral("search")) : nullptr;
            if (search && search->isEnabled()) {
                ui::click(search);
                ui::settle();
                rec.clear();
                if (rf->currentMode() == RecordMode::Query && rf->queryPage())
                    for (const QString& c : cutTexts(rf->queryPage())) cut << where + QStringLiteral("query ") + c;
            }
        });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

// The "～" of a range between two boxes stands midway between them: a "～" against the first box
// with the rest of a wide column after it reads as no range at all.
QStringList offCentreTildes(QWidget* page, QWidget* top)
{
    QStringList out;
    const auto rect = [top](QWidget* w) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); };
    QList<QWidget*> shown;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisibleTo(page) && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                     qobject_cast<QComboBox*>(w)))
            shown << w;
    for (QWidget* w : shown) {
        auto* tilde = qobject_cast<QLabel*>(w);
        if (!tilde || tilde->text() != QStringLiteral("～")) continue;
        const QRect t = rect(tilde);
        QWidget *left = nullptr, *right = nullptr;
        for (QWidget* o : shown) {
            const QRect r = rect(o);
            if (o == tilde || o->isAncestorOf(tilde) || std::abs(r.center().y() - t.center().y()) > t.height() / 2) continue;
            if (r.right() < t.center().x() && (!left || r.right() > rect(left).right())) left = o;
            if (r.left() > t.center().x() && (!right || r.left() < rect(right).left())) right = o;
        }
        if (!qobject_cast<QLineEdit*>(left) || !qobject_cast<QLineEdit*>(right)) continue;
        const int advance = tilde->fontMetrics().horizontalAdvance(tilde->text());
        const int textLeft = t.left() + QStyle::alignedRect(Qt::LeftToRight, tilde->alignment(), QSize(advance, 1), tilde->contentsRect()).left();
        const int before = textLeft - rect(left).right(), after = rect(right).left() - (textLeft + advance);
        if (std::abs(before - after) > 8)
            out << QStringLiteral("%1~%2 %3|%4").arg(left->objectName(), right->objectName()).arg(before).arg(after);
    }
    return out;
}

TEST_F(WindowSizeTest, RangesShowTheirTildeMidwayBetweenTheirBoxes)
{
    screenWidth = 1024;
    QStringList off;
    for (const QString& name : registeredFormNames()) {
        rec.clear();
        std::unique_ptr<QWidget> w(createForm(name));
        if (!w) continue;
        w->show();
        ui::settle();
        for (const QString& c : offCentreTildes(w.get(), w.get())) off << name + QLatin1Char(' ') + c;
        auto* rf = dynamic_cast<RecordForm*>(w.get());
        QToolButton* print = rf ? w->findChild<QToolButton*>(QStringLiteral("print")) : nullptr;
        if (print && print->isEnabled()) {
            ui::click(print);
            ui::settle();
            if (rf->currentMode() == RecordMode::Print && rf->printPage())
                for (const QString& c : offCentreTildes(rf->printPage(), w.get())) off << name + QStringLiteral(" print ") + c;
        }
        w->hide();
    }
    EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("\n")).toStdString();
}

// Every window shows every key of its toolbars at the size it opens with, none behind the arrow of
// a toolbar short of room.
TEST_F(WindowSizeTest, EveryWindowShowsEveryKeyOfItsToolbars)
{
    QStringList hidden;
    for (int width : {1024, 1366})
        forEachWindowAt(width, [&](const QString& name, QWidget& w) {
            for (QToolBar* bar : w.findChildren<QToolBar*>())
                if (bar->isVisibleTo(&w))
                    for (QAction* a : bar->actions())
                        if (QWidget* key = bar->widgetForAction(a); key && a->isVisible() && !a->isSeparator() && !key->isVisibleTo(&w))
                            hidden << QStringLiteral("%1 at %2: %3 hides \"%4\"").arg(name).arg(width).arg(bar->objectName(), a->text().trimmed());
        });
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QStringLiteral("\n")).toStdString();
}

// The header boxes of the document windows (sales, billing, purchase, intake, in both layouts)
// show whole the widest text each is given: a document number, date or month, a party's or staff
// member's code, a phone number, a short name of its column's full length, a total; with the
// panels they show for a return or a line, their toolbars keep every key in sight and the window
// stays on the screen. The sales window's ship-to boxes once showed two characters ("01") of a
// code in its wide layout, and the purchase window's sheets hint pushed it 37 pixels past a
// 1024-pixel screen.

// The widest text a header box or name label is given, by its name; empty for the boxes of long
// texts (remarks, addresses), which scroll. A box of a name not listed fails the test, so that a
// new box is given a width too.
QString widestTextOf(const QString& objectName, bool& known)
{
    known = true;
    QString name = objectName;
    name.remove(QRegularExpression(QStringLiteral("^(txt|lbl)"))).remove(QRegularExpression(QStringLiteral("\\(\\d\\)$")));
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QString::fromUtf8(n)) return true;
        return false;
    };
    if (name.startsWith(QStringLiteral("備註")) || is({"送貨地址", "交代"})) return {};
    if (is({"銷貨單號", "出庫單號", "進貨單號", "入庫單號", "原銷貨單號", "原進貨單號", "採購單號"})) return QStringLiteral("1151231001");
    if (is({"銷貨日期", "出庫日期", "進貨日期", "入庫日期", "預定日期", "確認日期"})) return QStringLiteral("1151231");
    if (is({"請款年月", "付款年月"})) return QStringLiteral("11512");
    if (is({"客戶代號", "廠商代號", "會計科目"})) return QStringLiteral("AB12345678");
    if (is({"業務員代號", "鍵機人員代號"})) return QStringLiteral("AB123");
    if (is({"發票號碼", "下單號碼"})) return QStringLiteral("AB12345678");
    if (is({"電話", "送貨電話", "聯絡電話", "傳真電話"})) return QStringLiteral("(02)2345-6789");
    // Short names of 20 bytes (customers, the sales window's ship-to places), of 15 (vendors);
    // staff names of 8.
    if (objectName == QStringLiteral("lbl廠商簡稱")) return QStringLiteral("大華紙業有限公");
    if (is({"客戶簡稱", "廠商簡稱", "客戶"})) return QStringLiteral("大華印刷紙業有限公司");
    if (is({"業務員名稱", "鍵機人員"})) return QStringLiteral("歐陽大明");
    if (is({"科目名稱"})) return QStringLiteral("應收帳款－關係人");
    if (is({"總噸數"})) return QStringLiteral("9999.9999");
    if (is({"總公斤"})) return QStringLiteral("9999999.9");
    if (is({"總計", "稅額", "稅後金額", "已收金額", "已付金額"})) return QStringLiteral("-99999999");
    if (is({"發票稅率"})) return QStringLiteral("0.05");
    known = false;
    return {};
}

// Boxes and name labels of the record page, outside its grids, in sight, that do not show the text
// they are given whole; and the names of boxes no text is known for.
QStringList cutBoxes(QWidget& window, const QString& where)
{
    QStringList out;
    auto* rf = dynamic_cast<RecordForm*>(&window);
    QWidget* page = rf ? rf->recordPage() : &window;
    const auto inGrid = [](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) return true;
        return false;
    };
    // A toolbar short of room puts its last keys behind an arrow.
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (bar->isVisibleTo(&window))
            for (QAction* a : bar->actions())
                if (QWidget* key = bar->widgetForAction(a); key && a->isVisible() && !key->isVisibleTo(&window))
                    out << QStringLiteral("%1 %2 hides \"%3\"").arg(where, bar->objectName(), a->text().trimmed());
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || inGrid(w) || w->objectName().isEmpty()) continue;
        int room = 0;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!w->objectName().startsWith(QStringLiteral("txt"))) continue;
            // Inside the frame, less the box's own margins of two pixels each side.
            QStyleOptionFrame option;
            option.initFrom(e);
            option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
            room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() - e->textMargins().left() -
                   e->textMargins().right() - 4;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!w->objectName().startsWith(QStringLiteral("lbl")) || !w->objectName().contains(QRegularExpression(QStringLiteral("名稱|簡稱|人員$"))))
                continue;
            room = l->contentsRect().width() - 2 * l->margin();
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            // A drop-down list shows each of its items whole.
            QStyleOptionComboBox option;
            option.initFrom(b);
            option.editable = b->isEditable();
            const int room = b->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, b).width() - 4;
            for (int i = 0; i < b->count(); ++i)
                if (b->fontMetrics().horizontalAdvance(b->itemText(i)) > room)
                    out << QStringLiteral("%1 %2 item \"%3\" in %4").arg(where, b->objectName(), b->itemText(i)).arg(room);
            continue;
        } else {
            continue;
        }
        bool known = false;
        const QString text = widestTextOf(w->objectName(), known);
        if (!known) {
            out << QStringLiteral("%1 %2: no widest text known").arg(where, w->objectName());
            continue;
        }
        if (text.isEmpty()) continue;
        const int needed = w->fontMetrics().horizontalAdvance(text);
        if (needed > room) out << QStringLiteral("%1 %2 \"%3\" needs %4, has %5").arg(where, w->objectName(), text).arg(needed).arg(room);
    }
    return out;
}

TEST_F(WindowSizeTest, DocumentWindowsShowTheirHeaderBoxesWholeOnEveryScreen)
{
    // The tests' work area, and 768-pixel screens less a task bar of 40.
    const QRect areas[] = {ui::testWorkArea(), QRect(0, 0, 1024, 728), QRect(0, 0, 1366, 728)};
    QStringList cut, off;
    for (const QRect& area : areas) {
        screenWidth = area.width();
        screen::SetWorkAreaFunction([area] { return area; });
        for (const char* name : {"frm銷貨作業系統", "frm銷貨作業系統1", "frm銷貨出庫作業", "frm銷貨出庫作業1", "frm進貨作業系統",
                                 "frm進貨作業系統1", "frm進料入庫作業", "frm進料入庫作業1"}) {
            const QString where = QStringLiteral("%1 at %2").arg(QString::fromUtf8(name)).arg(area.width());
            std::unique_ptr<QWidget> w(createForm(QString::fromUtf8(name)));
            ASSERT_NE(w, nullptr) << name;
            w->show();
            ui::settle();
            // The panels the window shows for a return, a converted sale, the line the cursor is on.
            for (const char* panel : {"pic原銷貨單號", "pic採購單號", "pic原進貨單號", "pic張訊息", "pic折扣單價", "pic加裁工"})
                if (auto* p = w->findChild<QWidget*>(QString::fromUtf8(panel))) p->show();
            ui::settle();
            cut += cutBoxes(*w, where);
            if (!area.contains(w->frameGeometry()))
                off << QStringLiteral("%1: %2x%3").arg(where).arg(w->frameGeometry().width()).arg(w->frameGeometry().height());
            w->hide();
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut:\n" << cut.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(off.isEmpty()) << off.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The program's style as every window gets it.
#include "Ui.h"
#include "common/AppStyle.h"
#include "common/GridColumns.h"
#include "common/SheetGrid.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <gtest/gtest.h>

namespace {

TEST(AppStyle, DropDownRowsHoldChineseTextWhole)
{
    const QStringList items = {QStringLiteral("業務部"), QStringLiteral("管理部門（總公司）"), QStringLiteral("01-計價單位")};
    for (bool editable : {true, false}) {
        QComboBox box;
        box.setEditable(editable);
        box.addItems(items);
        box.show();
        box.showPopup();
        ui::settle();
        QAbstractItemView* list = box.view();
        const QFontMetrics fm(list->font());
        for (int i = 0; i < items.size(); ++i) {
            const int ink = fm.tightBoundingRect(items[i]).height();
            EXPECT_GE(list->visualRect(list->model()->index(i, 0)).height(), std::max(ink, fm.height()) + 4)
                << items[i].toStdString() << (editable ? " editable" : " list");
        }
        box.hidePopup();
    }
}

// The style the program's own draws over, as it is without the program's additions.
std::unique_ptr<QStyle> BaseStyle()
{
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    return std::unique_ptr<QStyle>(proxy ? QStyleFactory::create(proxy->baseStyle()->name()) : nullptr);
}

// Each widget as the base style draws it, the second time as the first.
template <typename Widget>
void ExpectDrawnAsTheBaseStyleDoes(const QList<Widget*>& widgets)
{
    const std::unique_ptr<QStyle> base = BaseStyle();
    ASSERT_TRUE(base);
    for (int round = 0; round < 2; ++round)
        for (Widget* w : widgets) {
            const QImage ours = w->grab().toImage();
            w->setStyle(base.get());
            const QImage theirs = w->grab().toImage();
            w->setStyle(nullptr);
            EXPECT_TRUE(ours == theirs) << widgets.indexOf(w) << " round " << round;
        }
}

// A toolbar's extension arrow as the base style draws it, for either direction, however often it is asked for.
TEST(AppStyle, ToolbarExtensionArrowsAsTheBaseStyleDrawsThem)
{
    QStyle* app = QApplication::style();
    auto* proxy = qobject_cast<QProxyStyle*>(app);
    ASSERT_TRUE(proxy);
    std::unique_ptr<QStyle> base(QStyleFactory::create(proxy->baseStyle()->name()));
    ASSERT_TRUE(base);
    auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    for (QStyle::StandardPixmap arrow : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        QImage pictures[2];
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QImage expected = picture(base->standardIcon(arrow, &option));
            ASSERT_FALSE(expected.isNull());
            for (int round = 0; round < 2; ++round) EXPECT_EQ(picture(app->standardIcon(arrow, &option)), expected) << int(arrow) << " " << int(direction);
            pictures[direction == Qt::RightToLeft] = expected;
        }
        if (arrow == QStyle::SP_ToolBarHorizontalExtensionButton) EXPECT_NE(pictures[0], pictures[1]);
    }
    QToolBar bar;
    bar.show();
    ui::settle();
    auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_TRUE(extension);
    QStyleOption ltr;
    ltr.direction = Qt::LeftToRight;
    EXPECT_EQ(picture(extension->icon()), picture(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &ltr)));
}


// Text boxes look as the base style draws them, in every state, size and colour, the second time as the first.
TEST(AppStyle, TextBoxesAsTheBaseStyleDrawsThem)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QList<QLineEdit*> boxes;
    for (int i = 0; i < 8; ++i) {
        auto* box = new QLineEdit(QStringLiteral("紙品 A4-%1").arg(i), &window);
        box->setFixedWidth(60 + 17 * i);
        layout->addWidget(box);
        boxes << box;
    }
    boxes[1]->setEnabled(false);
    boxes[2]->setReadOnly(true);
    QPalette yellow = boxes[3]->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 192));
    boxes[3]->setPalette(yellow);
    boxes[4]->setFrame(false);
    // Boxes of one size, each with a palette of its own: the same colours, and another window colour.
    for (int i : {7, 8, 9}) {
        auto* box = new QLineEdit(QStringLiteral("客戶 %1").arg(i), &window);
        layout->addWidget(box);
        boxes << box;
    }
    for (int i : {7, 8}) {
        QPalette own = boxes[i]->palette();
        own.setColor(QPalette::Base, QColor(255, 255, 192));
        boxes[i]->setPalette(own);
    }
    QPalette darker = yellow;
    darker.setColor(QPalette::Window, QColor(96, 96, 160));
    boxes[9]->setPalette(darker);
    for (int i : {1, 3, 5, 6, 7, 8, 9}) boxes[i]->setFixedWidth(60);   // the first one's size in other states and colours
    window.show();
    ui::settle();
    boxes[6]->setFocus();
    ui::settle();
    ExpectDrawnAsTheBaseStyleDoes(boxes);
}

// Scroll bars look as the base style draws them: either way up, tall and short, at their ends and
// between, disabled, right to left, the second time as the first.
TEST(AppStyle, ScrollBarsAsTheBaseStyleDrawsThem)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    struct Case {
        Qt::Orientation orientation;
        int length, maximum, value, page;
        bool enabled;
        Qt::LayoutDirection direction;
    };
    const std::vector<Case> cases = {
        {Qt::Vertical, 420, 1000, 0, 20, true, Qt::LeftToRight},     {Qt::Vertical, 420, 1000, 1000, 20, true, Qt::LeftToRight},
        {Qt::Vertical, 420, 1000, 377, 20, true, Qt::LeftToRight},   {Qt::Vertical, 60, 5, 2, 1, true, Qt::LeftToRight},
        {Qt::Vertical, 420, 1000, 377, 20, false, Qt::LeftToRight},  {Qt::Vertical, 300, 0, 0, 10, true, Qt::LeftToRight},
        {Qt::Horizontal, 640, 2400, 900, 600, true, Qt::LeftToRight}, {Qt::Horizontal, 640, 2400, 900, 600, true, Qt::RightToLeft},
        {Qt::Horizontal, 640, 2400, 0, 600, false, Qt::LeftToRight},
    };
    QList<QScrollBar*> bars;
    for (const Case& c : cases) {
        auto* bar = new QScrollBar(c.orientation, &window);
        bar->setRange(0, c.maximum);
        bar->setPageStep(c.page);
        bar->setValue(c.value);
        bar->setEnabled(c.enabled);
        bar->setLayoutDirection(c.direction);
        if (c.orientation == Qt::Vertical) bar->setFixedHeight(c.length);
        else bar->setFixedWidth(c.length);
        layout->addWidget(bar);
        bars << bar;
    }
    window.show();
    ui::settle();
    ExpectDrawnAsTheBaseStyleDoes(bars);
    // Moved, a bar shows its new place.
    QScrollBar* moved = bars[2];
    const QImage before = moved->grab().toImage();
    moved->setValue(600);
    ui::settle();
    EXPECT_FALSE(moved->grab().toImage() == before);
}

// The windows' face lays out its text without shaping: in the ming and kai faces the windows and
// reports use, the texts they show come out as shaped text does, glyph for glyph and pixel for pixel.
TEST(AppStyle, ProgramFontDrawsAsShapedText)
{
    const QStringList texts = {QStringLiteral("銷貨作業系統"), QStringLiteral("紙品代號 A4-80g 道林紙"), QStringLiteral("1,234,567.89"),
                               QStringLiteral("Office fi fl AV To Wa"), QStringLiteral("客戶：台北市中正區 (02)2345-6789"),
                               QStringLiteral("ＡＢＣ１２３　全形"), QStringLiteral("115/12/29 「」、。，！？；："), QStringLiteral("ff ffi Té ñ")};
    EXPECT_EQ(QApplication::font().styleStrategy() & QFont::PreferNoShaping, QFont::PreferNoShaping);
    for (const QString& family : {QStringLiteral("新細明體"), QStringLiteral("標楷體")})
        for (int points : {9, 10, 12, 14}) {
            QFont plain = ProgramFont();
            plain.setFamily(family);
            plain.setPointSize(points);
            QFont shaped = plain;
            shaped.setStyleStrategy(QFont::PreferDefault);
            for (const QString& t : texts) {
                EXPECT_EQ(QFontMetrics(plain).horizontalAdvance(t), QFontMetrics(shaped).horizontalAdvance(t)) << family.toStdString() << points << t.toStdString();
                QImage a(480, 48, QImage::Format_ARGB32), b(480, 48, QImage::Format_ARGB32);
                for (auto [image, font] : {std::pair{&a, &plain}, std::pair{&b, &shaped}}) {
                    image->fill(Qt::white);
                    QPainter p(image);
                    p.setFont(*font);
                    p.drawText(4, 32, t);
                }
                EXPECT_TRUE(a == b) << family.toStdString() << points << t.toStdString();
            }
        }
}

// Grids look as the base style draws them: Chinese and Latin text, figures at the right, selected,
// current and disabled cells, texts cut short, alternating rows, filled and framed cells, cells
// with a check box or a picture; a list's rows.
TEST(AppStyle, GridsAsTheBaseStyleDrawsThem)
{
    const std::unique_ptr<QStyle> base = BaseStyle();
    ASSERT_TRUE(base);
    const QStringList names = {QStringLiteral("道林紙"), QStringLiteral("銅版紙 A4-80g 全開五百張裝大令"), QStringLiteral("Kraft paper, brown"),
                               QString(), QStringLiteral("ＡＢＣ１２３　全形")};
    const QStringList figures = {QStringLiteral("1,234,567.89"), QStringLiteral("0"), QStringLiteral("-12.50"), QString(), QStringLiteral("98,765,432,109.00")};

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableWidget(10, 4, &window);
    table->setHorizontalHeaderLabels({QStringLiteral("品名"), QStringLiteral("數量"), QStringLiteral("單價"), QStringLiteral("備註")});
    table->setAlternatingRowColors(true);
    table->setColumnWidth(0, 90);
    table->setColumnWidth(1, 40);
    for (int r = 0; r < 10; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(names[r % names.size()]));
        for (int c : {1, 2}) {
            auto* item = new QTableWidgetItem(figures[(r + c) % figures.size()]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
        auto* note = new QTableWidgetItem(names[(r + 2) % names.size()]);
        if (r % 3 == 0) note->setFlags(note->flags() & ~Qt::ItemIsEnabled);
        table->setItem(r, 3, note);
    }
    // Cells with a check box or a picture beside their text.
    table->item(6, 0)->setCheckState(Qt::Checked);
    table->item(8, 3)->setCheckState(Qt::Unchecked);
    QPixmap square(12, 12);
    square.fill(QColor(0, 128, 0));
    table->item(7, 0)->setIcon(QIcon(square));
    table->item(9, 3)->setIcon(QIcon(square));
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 4, 2), true);
    table->setCurrentCell(3, 1, QItemSelectionModel::NoUpdate);
    layout->addWidget(table);

    auto* sheet = new SheetGrid({QStringLiteral("品名"), QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("金額")}, 12, &window);
    sheet->setColFormat(2, QStringLiteral("#,##0.00"));
    sheet->setColFormat(4, QStringLiteral("#,##0.00"));
    for (int r = 1; r <= 10; ++r) {
        sheet->setTextRC(r, 1, names[r % names.size()]);
        sheet->setNumberRC(r, 2, 1234.5 * r);
        sheet->setTextRC(r, 3, r % 2 ? QStringLiteral("令") : QStringLiteral("ream"));
        sheet->setNumberRC(r, 4, 98765.25 * r * r);
    }
    SheetFormat framed;
    framed.fill = QColor(255, 255, 192);
    framed.textColor = QColor(0, 0, 160);
    framed.top = framed.bottom = SheetBorder{SheetBorder::Thin, Qt::black};
    framed.right = SheetBorder{SheetBorder::Thick, QColor(160, 0, 0)};
    sheet->formatRange(4, 1, 5, 4, framed);
    SheetFormat face;
    QFont kai = ProgramFont();
    kai.setFamily(QStringLiteral("標楷體"));
    kai.setPointSize(12);
    face.font = kai;
    sheet->formatRange(7, 1, 7, 2, face);
    sheet->setColWidthChars(1, 8);
    sheet->setActiveCell(2, 2);
    layout->addWidget(sheet);
    // A list, whose texts take only their own room in a row.
    auto* list = new QListWidget(&window);
    for (int r = 0; r < 6; ++r) {
        auto* item = new QListWidgetItem(r % 2 ? figures[r % figures.size()] : names[r % names.size()], list);
        item->setTextAlignment(r % 3 == 0 ? Qt::AlignRight | Qt::AlignVCenter : r % 3 == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    list->setCurrentRow(3);
    list->item(1)->setSelected(true);
    layout->addWidget(list);
    window.resize(520, 760);
    window.show();
    ui::settle();

    for (QWidget* grid : {static_cast<QWidget*>(table), static_cast<QWidget*>(sheet), static_cast<QWidget*>(list)})
        for (bool enabled : {true, false}) {
            grid->setEnabled(enabled);
            ui::settle();
            for (int round = 0; round < 2; ++round) {
                QAbstractItemView* view = qobject_cast<QAbstractItemView*>(grid);
                const QImage ours = view->viewport()->grab().toImage();
                view->viewport()->setStyle(base.get());
                view->setStyle(base.get());
                const QImage theirs = view->viewport()->grab().toImage();
                view->setStyle(nullptr);
                view->viewport()->setStyle(nullptr);
                EXPECT_TRUE(ours == theirs) << (grid == table ? "table" : grid == sheet ? "sheet" : "list") << (enabled ? "" : " disabled") << " round " << round;
            }
            grid->setEnabled(true);
        }
}

// A heading is as wide in the face its grid shows it in, however often and in whatever faces it was measured before.
TEST(AppStyle, HeadingRoomFollowsTheHeadersFace)
{
    QTableWidget table(1, 1);
    QHeaderView& header = *table.horizontalHeader();
    const QString heading = QStringLiteral("銷貨金額\nAmount");
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
    for (int points : {10, 14, 10, 9, 14}) {
        QFont font = ProgramFont();
        font.setPointSize(points);
        header.setFont(font);
        const QFontMetrics fm(header.font(), &header);
        const int expected = std::max(fm.horizontalAdvance(QStringLiteral("銷貨金額")), fm.horizontalAdvance(QStringLiteral("Amount"))) + margins;
        EXPECT_EQ(HeadingRoom(header, heading), expected) << points;
    }
}

// A toolbar key's button shows its caption with the blanks around it, when the bar is first shown
// and after the caption changes, also where the key was given its first caption as icon text; an
// icon text of its own stays.
TEST(AppStyle, ToolbarKeysShowTheirCaptionsWithTheirBlanks)
{
    const struct {
        const char *caption, *iconText, *changedTo, *shown, *shownAfter;
    } cases[] = {
        {"   離開   ", "", "", "   離開   ", "   離開   "},
        {"離開", "", "   離開   ", "離開", "   離開   "},
        {"  複製  ", "", "查詢1", "  複製  ", "查詢1"},
        {"新增  ", "新增  ", "    新增    ", "新增  ", "    新增    "},
        {"  複製  ", "複", "", "複", "複"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caption);
        QWidget window;
        auto* bar = new QToolBar(&window);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        (new QVBoxLayout(&window))->addWidget(bar);
        QAction* a = bar->addAction(QString::fromUtf8(k.caption));
        if (*k.iconText) a->setIconText(QString::fromUtf8(k.iconText));
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        ASSERT_TRUE(button);
        window.show();
        ui::settle();
        EXPECT_EQ(button->text(), QString::fromUtf8(k.shown));
        if (*k.changedTo) a->setText(QString::fromUtf8(k.changedTo));
        a->setEnabled(false);
        EXPECT_EQ(button->text(), QString::fromUtf8(k.shownAfter));
        // A key added to a bar already on show.
        QAction* later = bar->addAction(QString::fromUtf8(k.caption));
        ui::settle();
        auto* laterButton = qobject_cast<QToolButton*>(bar->widgetForAction(later));
        ASSERT_TRUE(laterButton);
        EXPECT_EQ(laterButton->text(), QString::fromUtf8(k.caption));
    }
}

} // namespace

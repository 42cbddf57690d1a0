// The program's style as every window gets it.
#include "Ui.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QProxyStyle>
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

} // namespace

// The program's style as every window gets it.
#include "Ui.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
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

} // namespace

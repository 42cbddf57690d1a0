// The real message boxes, as the user sees them.
#include "Ui.h"
#include "common/MessageConvention.h"
#include <QFontMetrics>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// The width of the box that shows `text` under `title`.
int boxWidth(const QString& text, const QString& title)
{
    int width = 0;
    ui::whenModal([&](QWidget* box) {
        width = box->frameGeometry().width();
        static_cast<QMessageBox*>(box)->accept();
    });
    msg::error(text, title);
    return width;
}

TEST(MessageBox, IsWideEnoughForItsWholeTitle)
{
    // A window manager's title bar also holds the window's icon and three buttons (about 110 px).
    for (const char* title : {"儲存錯誤", "錯誤", "取得所有人員代號錯誤", "依條件搜尋陣列錯誤"}) {
        const QString t = QString::fromUtf8(title);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(t) + 110;
        EXPECT_GE(boxWidth(QStringLiteral("!"), t), needed) << title;
    }
}

} // namespace

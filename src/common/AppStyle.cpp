#include "common/AppStyle.h"
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QProxyStyle>

namespace {

class ZelvoraStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem && widget && inComboList(widget))
            s.setHeight(std::max(s.height(), QFontMetrics(widget->font()).height() + 8));
        return s;
    }

private:
    static bool inComboList(const QWidget* view)
    {
        for (const QObject* p = view->parent(); p; p = p->parent())
            if (qobject_cast<const QComboBox*>(p)) return true;
        return false;
    }
};

} // namespace

void InstallAppStyle()
{
    if (dynamic_cast<ZelvoraStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ZelvoraStyle);
}

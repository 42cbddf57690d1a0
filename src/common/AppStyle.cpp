#include "common/AppStyle.h"
#include "common/TextProcs.h"
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class ZelvoraStyle : public QProxyStyle {
public:
    // Every widget passes here before it is first shown: text boxes learn to clean what users put in.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) CleanInsertedText(box);
    }
    using QProxyStyle::polish;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem && widget && inComboList(widget))
            s.setHeight(std::max(s.height(), QFontMetrics(widget->font()).height() + 8));
        return s;
    }

    // Every toolbar asks for its extension arrow, which the base style reads from its resources
    // each time: the same picture for a direction and icon theme, so it is read once.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QString key = QStringLiteral("%1/%2/%3").arg(int(icon)).arg(int(rtl)).arg(QIcon::themeName());
        auto it = m_icons.constFind(key);
        if (it == m_icons.constEnd()) it = m_icons.insert(key, QProxyStyle::standardIcon(icon, option, widget));
        return *it;
    }

private:
    static bool inComboList(const QWidget* view)
    {
        for (const QObject* p = view->parent(); p; p = p->parent())
            if (qobject_cast<const QComboBox*>(p)) return true;
        return false;
    }

    mutable QHash<QString, QIcon> m_icons;
};

} // namespace

QFont ProgramFont()
{
    QFont f(QStringLiteral("新細明體"), 10);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void InstallAppStyle()
{
    if (dynamic_cast<ZelvoraStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ZelvoraStyle);
}

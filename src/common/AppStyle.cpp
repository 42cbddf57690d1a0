#include "common/AppStyle.h"
#include "common/TextProcs.h"
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <memory>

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

    // A text box's panel and frame, drawn anti-aliased, cost a window with many boxes more than its
    // texts: each size, state and palette is drawn once into a picture, which every such box then shows.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit || !option || option->rect.isEmpty() || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->transform().type() > QTransform::TxTranslate ||
            !painter->device())
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("zelvora-box/%1x%2/%3/%4/%5/%6/%7")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(uint(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(frame ? frame->lineWidth : -1)
                                .arg(ratio)
                                .arg(int(option->direction));
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = QPixmap(option->rect.size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            std::unique_ptr<QStyleOption> at(frame ? new QStyleOptionFrame(*frame) : new QStyleOption(*option));
            at->rect.moveTopLeft(QPoint(0, 0));
            QProxyStyle::drawPrimitive(element, at.get(), &p, widget);
            p.end();
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(option->rect.topLeft(), picture);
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

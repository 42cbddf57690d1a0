#include "common/AppStyle.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include <QAbstractButton>
#include <QAction>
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
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// A toolbar key's button shows its action's caption as written, also after the caption changes: the
// text a button takes from its action drops the blanks around the caption, which widen the button.
// An icon text an action is given for its button stays.
void KeepToolKeyCaption(QToolButton* button)
{
    QAction* action = button->defaultAction();
    if (!action || !qobject_cast<QToolBar*>(button->parentWidget()) || button->property("zelvoraCaptionKept").toBool())
        return;
    button->setProperty("zelvoraCaptionKept", true);
    const auto show = [button, action] {
        if (button->defaultAction() == action && action->iconText().trimmed() == action->text().trimmed())
            button->setText(action->text());
    };
    // The button takes its action's change first; the signal follows.
    QObject::connect(action, &QAction::changed, button, show);
    show();
}

class ZelvoraStyle : public QProxyStyle {
public:
    // Every widget passes here before it is first shown: text boxes learn to clean what users put in,
    // a toolbar key keeps its caption's blanks, and a group of options keeps its one tab stop at its
    // chosen option.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) CleanInsertedText(box);
        else if (auto* option = qobject_cast<QAbstractButton*>(widget)) {
            if (auto* key = qobject_cast<QToolButton*>(option)) KeepToolKeyCaption(key);
            KeepOptionTabStop(option);
        }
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

    // A grid cell's parts: the base style lays out the cell's text to place them, though in a cell
    // whose text takes the whole room beside its check box and picture (a table's) they are where
    // they are whatever its text. Such a cell is placed without its text.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const auto* cell = element == SE_ItemViewItemCheckIndicator || element == SE_ItemViewItemDecoration ||
                                   element == SE_ItemViewItemText || element == SE_ItemViewItemFocusRect
                               ? qstyleoption_cast<const QStyleOptionViewItem*>(option)
                               : nullptr;
        if (!cell || !cell->showDecorationSelected || !(cell->features & QStyleOptionViewItem::HasDisplay))
            return QProxyStyle::subElementRect(element, option, widget);
        QStyleOptionViewItem placed(*cell);
        placed.text.clear();
        placed.features &= ~QStyleOptionViewItem::HasDisplay;
        return QProxyStyle::subElementRect(element, &placed, widget);
    }

    // A text box's panel and frame, drawn anti-aliased, cost a window with many boxes more than its
    // texts: each size, state and palette is drawn once into a picture, which every such box then shows.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit || !plainPainter(option, painter))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const QString key = QStringLiteral("zelvora-box/%1").arg(frame ? frame->lineWidth : -1);
        drawOnce(key, option, painter, [&](QPainter* p, const QRect& at) {
            std::unique_ptr<QStyleOption> moved(frame ? new QStyleOptionFrame(*frame) : new QStyleOption(*option));
            moved->rect = at;
            QProxyStyle::drawPrimitive(element, moved.get(), p, widget);
        });
    }

    // A scroll bar's groove and handle are filled line by line, and a tall one hands its lines to
    // worker threads and waits for them: each bar's size, range, position and state is drawn once
    // into a picture, which every such bar then shows.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
        if (!bar || !plainPainter(option, painter) || proxy()->styleHint(SH_ScrollBar_Transient, option, widget))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const QString key = QStringLiteral("zelvora-bar/%1/%2/%3/%4/%5/%6/%7/%8/%9")
                                .arg(int(bar->orientation))
                                .arg(bar->minimum)
                                .arg(bar->maximum)
                                .arg(bar->sliderPosition)
                                .arg(bar->sliderValue)
                                .arg(bar->pageStep)
                                .arg(bar->singleStep)
                                .arg(int(bar->upsideDown))
                                .arg(QStringLiteral("%1/%2").arg(uint(bar->subControls)).arg(uint(bar->activeSubControls)));
        drawOnce(key, option, painter, [&](QPainter* p, const QRect& at) {
            QStyleOptionSlider moved(*bar);
            moved.rect = at;
            QProxyStyle::drawComplexControl(control, &moved, p, widget);
        });
    }

private:
    // A painter that shows a picture as it would have drawn it: plain source-over at full opacity, moved at most.
    static bool plainPainter(const QStyleOption* option, const QPainter* painter)
    {
        return option && !option->rect.isEmpty() && painter->opacity() == 1.0 &&
               painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
               painter->transform().type() <= QTransform::TxTranslate && painter->device();
    }

    // The palette's colours, which are the same for the many boxes given a colour of their own
    // (each such box has a palette of its own); a palette with a patterned brush, itself.
    static QString colours(const QPalette& palette)
    {
        quint64 h = 1469598103934665603ull ^ quint64(palette.currentColorGroup());
        for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QBrush& b = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush) return QStringLiteral("p%1").arg(palette.cacheKey());
                for (quint64 v : {quint64(b.style()), quint64(b.color().rgba64())}) h = (h ^ v) * 1099511628211ull;
            }
        return QStringLiteral("c%1").arg(h, 0, 16);
    }

    // Shows the picture kept under the key for the option's size, state, palette and direction, drawn
    // first by draw (given the picture's painter and the option's rectangle moved to its corner).
    template <typename Draw>
    static void drawOnce(const QString& what, const QStyleOption* option, QPainter* painter, Draw draw)
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("%1/%2x%3/%4/%5/%6/%7")
                                .arg(what)
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(uint(option->state))
                                .arg(colours(option->palette))
                                .arg(ratio)
                                .arg(int(option->direction));
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = QPixmap(option->rect.size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            draw(&p, QRect(QPoint(0, 0), option->rect.size()));
            p.end();
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(option->rect.topLeft(), picture);
    }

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

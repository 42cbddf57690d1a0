/*
 * Builds the record pages' controls through small factories that set up name, focus and frame as
 * each kind needs, and leave placing and signals to the caller. MakeLookupButton starts from
 * MakePageButton and tightens its focus rule; FitBoxTo works on a box already made.
 */
#include "common/PageFields.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

QLineEdit* MakePageBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    // With 0 or less the box keeps Qt's own limit of 32767 characters.
    if (maxLength > 0) b->setMaxLength(maxLength);
    InstallSelectAllOnFocus(b);
    return b;
}

// The width holds for the font, margins and style the box has at the call; a later change of these
// needs another call.
void FitBoxTo(QLineEdit* box, const QString& widest)
{
    // As the box measures its own size: the text, its margins of two pixels each side, the frame.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins text = box->textMargins();
    // A text 60 pixels wide with no text margins gives 60 + 4 = 64; the style then adds the frame.
    const QSize inner(box->fontMetrics().horizontalAdvance(widest) + 4 + text.left() + text.right(), box->fontMetrics().height());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, box).width());
}

QLabel* MakePageCaption(QWidget* parent, const QString& text)
{
    auto* l = new SpacedCaption(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* MakeValueLabel(QWidget* parent, const QString& name, int minWidth)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(minWidth);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QPushButton* MakePageButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QPushButton* MakeLookupButton(QWidget* parent, const QString& name)
{
    QPushButton* b = MakePageButton(parent, name, QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

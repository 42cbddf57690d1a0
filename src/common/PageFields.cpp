#include "common/PageFields.h"
#include "common/SpacedCaption.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* MakePageBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    InstallSelectAllOnFocus(b);
    return b;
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

#include "sales/SalesDialogUi.h"
#include "common/TextProcs.h"
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

SalesDialog::SalesDialog(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
}

bool SalesDialog::event(QEvent* e)
{
    if (e->type() == QEvent::Show && m_dock && !m_placed) {
        m_placed = true;
        CenterOrDockRight(this);
    }
    if (e->type() == QEvent::WindowActivate) runFirstActivation();
    else if (e->type() == QEvent::Show && !m_activated)
        QTimer::singleShot(0, this, [this] { runFirstActivation(); });
    return QDialog::event(e);
}

void SalesDialog::runFirstActivation()
{
    if (m_activated) return;
    m_activated = true;
    setEnabled(false);
    firstActivation();
    setEnabled(true);
}

QPushButton* MakeDialogButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* MakeDialogLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* MakeDialogEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    layout->addLayout(row);
}

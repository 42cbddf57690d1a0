/*
 * Gives the sales windows a common dialog base and small factories for their buttons, labels and
 * edits. The base places a docking window once and puts off its loading work until the window has
 * been shown.
 */
#include "sales/SalesDialogUi.h"
#include "common/FirstActivation.h"
#include "common/TextProcs.h"
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

SalesDialog::SalesDialog(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent)
{
    // The dialog is disabled while firstActivation runs, so the user cannot type or click into a
    // half-loaded window.
    m_activation = new FirstActivation(this, [this] {
        setEnabled(false);
        firstActivation();
        setEnabled(true);
    });
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
}

bool SalesDialog::event(QEvent* e)
{
    // m_placed limits this to one show, so a window hidden and shown again stays where the user
    // moved it.
    if (e->type() == QEvent::Show && m_dock && !m_placed) {
        m_placed = true;
        CenterOrDockRight(this);
    }
    // The zero timer runs the activation from the event loop, after this show event has been
    // handled. With the dialog as context, the call is dropped if the dialog is destroyed first.
    if (e->type() == QEvent::Show && m_activation->pending()) QTimer::singleShot(0, this, [this] { m_activation->run(); });
    return QDialog::event(e);
}

QPushButton* MakeDialogButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in an edit would otherwise press one.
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
    // Typing is held to the length; a line's or a record's longer text is shown and handed back whole.
    InstallCharacterLimit(*e, maxLength);
    return e;
}

void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch takes the spare width and pushes the buttons to the right, in the order
    // given.
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    layout->addLayout(row);
}

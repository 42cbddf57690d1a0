#include "common/EditableCombo.h"
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace {

// Stands as the line edit's completer while the box takes the edit, so that the box makes none.
QCompleter* standIn()
{
    static QPointer<QCompleter> c;
    if (!c) c = new QCompleter(qApp);
    return c;
}

} // namespace

void MakeComboEditable(QComboBox* box)
{
    if (box->isEditable()) return;
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    edit->setCompleter(standIn());
    box->setLineEdit(edit);
    edit->setCompleter(nullptr);   // what is typed stays as typed: no item's end is completed into it
    box->setInsertPolicy(QComboBox::NoInsert);   // nor does Enter make it an item of the list
    if (!box->testAttribute(Qt::WA_Resized)) box->adjustSize();
}

void OnComboChangeOrPick(QComboBox* box, QObject* context, const std::function<void()>& handler)
{
    QObject::connect(box, &QComboBox::currentTextChanged, context, [handler] { handler(); });
    QObject::connect(box, qOverload<int>(&QComboBox::activated), context, [handler] { handler(); });
}

#include "common/EditableCombo.h"
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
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

// Gives the box the completer QComboBox::setLineEdit would have, at its first use.
class CompleterOnFirstUse : public QObject {
public:
    explicit CompleterOnFirstUse(QComboBox* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            make();
            break;
        default: break;
        }
        return false;
    }

private:
    void make()
    {
        QLineEdit* edit = m_box->lineEdit();
        if (edit && !edit->completer()) {   // not replaced, not given one of its own
            auto* completer = new QCompleter(m_box->model(), edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            completer->setCompletionColumn(m_box->modelColumn());
            m_box->setCompleter(completer);
        }
        deleteLater();   // once only; the filters go with it
        m_box->removeEventFilter(this);
        if (edit) edit->removeEventFilter(this);
    }

    QComboBox* m_box;
};

} // namespace

void MakeComboEditable(QComboBox* box)
{
    if (box->isEditable()) return;
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    edit->setCompleter(standIn());
    box->setLineEdit(edit);
    edit->setCompleter(nullptr);
    auto* first = new CompleterOnFirstUse(box);
    box->installEventFilter(first);
    edit->installEventFilter(first);   // keys typed into the edit itself
    if (!box->testAttribute(Qt::WA_Resized)) box->adjustSize();
}

void OnComboChangeOrPick(QComboBox* box, QObject* context, const std::function<void()>& handler)
{
    QObject::connect(box, &QComboBox::currentTextChanged, context, [handler] { handler(); });
    QObject::connect(box, qOverload<int>(&QComboBox::activated), context, [handler] { handler(); });
}

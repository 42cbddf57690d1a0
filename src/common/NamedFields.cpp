#include "common/NamedFields.h"
#include "common/FormInput.h"
#include <QCheckBox>
#include <QLabel>

QWidget* NamedFields::field(const QString& name) const
{
    if (!m_window) return nullptr;
    // A dialog may be the window's child: its own controls of the same names are not the window's.
    for (QWidget* w : m_window->findChildren<QWidget*>(name))
        if (w->window() == m_window->window()) return w;
    return nullptr;
}

QString NamedFields::fieldText(const QString& name) const
{
    QWidget* w = field(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return w ? ControlText(w) : QString();
}

void NamedFields::setFieldText(const QString& name, const QString& text)
{
    QWidget* w = field(name);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
    else if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(text.trimmed() == QStringLiteral("1"));   // "1" ticked, "0" not
    else if (w) SetControlText(w, text);
}

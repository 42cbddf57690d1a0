#pragma once
// The fields of a window as a dialog's host: its text boxes, lists, labels and check boxes ("1" ticked,
// "0" not) by objectName.
#include "common/FormRegistry.h"
#include <QPointer>
#include <QWidget>

class NamedFields : public FormHost {
public:
    explicit NamedFields(QWidget* window) : m_window(window) {}
    QString fieldText(const QString& name) const override;
    void setFieldText(const QString& name, const QString& text) override;

private:
    QWidget* field(const QString& name) const;
    QPointer<QWidget> m_window;
};

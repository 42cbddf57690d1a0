#include "common/LineDialog.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include <memory>

std::optional<QVariantMap> RunLineDialog(const QString& name, const QVariantMap& values, QWidget* parent)
{
    std::unique_ptr<QWidget> w(createForm(name));
    auto* dialog = dynamic_cast<LineDialog*>(w.get());
    if (!dialog) {
        msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, parent);
        return std::nullopt;
    }
    dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    dialog->setLine(values);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->line();
}

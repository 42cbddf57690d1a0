/*
 * Fills the named dialog before running it and reads its line only after acceptance; a dialog that
 * cannot be had and a cancelled one both give nullopt.
 */
#include "common/ModalChild.h"
#include "common/LineDialog.h"
#include "common/FormRegistry.h"
#include "common/MessageConvention.h"
#include <memory>

std::optional<QVariantMap> RunLineDialog(const QString& name, const QVariantMap& values, QWidget* parent)
{
    ModalChild dialog = ChildForm<LineDialog>(createForm(name), parent);
    if (!dialog.get()) {
        msg::info(QStringLiteral("此功能尚未提供"), msg::kInfo, parent);
        return std::nullopt;
    }
    dialog->setLine(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog->line();
}

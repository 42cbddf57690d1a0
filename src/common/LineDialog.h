#pragma once
// A modal dialog that edits a few values of one document line and hands them back to its window.
// The window opens it by name (createForm), gives it the line and its document's context, shows it
// and, when accepted, copies line() back into the line.
#include <QDialog>
#include <QVariantMap>
#include <optional>

class LineDialog : public QDialog {
public:
    using QDialog::QDialog;
    // Values keyed by the line table's column names, plus the document's own (e.g. 單別, 客戶代號).
    virtual void setLine(const QVariantMap& values) = 0;
    // The values the dialog changed, keyed by column name.
    virtual QVariantMap line() const = 0;
};

// Opens the line dialog registered as `name` over `parent` with `values`: the values it changed
// when accepted, nothing when cancelled. A dialog not built yet says "此功能尚未提供".
std::optional<QVariantMap> RunLineDialog(const QString& name, const QVariantMap& values, QWidget* parent);

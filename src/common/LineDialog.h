#pragma once
// A modal dialog that edits a few values of one document line and hands them back to its window.
// The window opens it by name (createForm), gives it the line and its document's context, shows it
// and, when accepted, copies line() back into the line.
#include <QDialog>
#include <QVariantMap>

class LineDialog : public QDialog {
public:
    using QDialog::QDialog;
    // Values keyed by the line table's column names, plus the document's own (e.g. 單別, 客戶代號).
    virtual void setLine(const QVariantMap& values) = 0;
    // The values the dialog changed, keyed by column name.
    virtual QVariantMap line() const = 0;
};

#pragma once
// The about window: banner, variant label, version and the notice against copying.
#include <QDialog>

class frm關於系統 : public QDialog {
public:
    explicit frm關於系統(QWidget* parent = nullptr, int major = -1, int minor = -1, int revision = -1);

    // The notice's four lines, joined by line breaks.
    static QString WarningText();
};

#pragma once
// Staff lookup: lists active staff whose code or name contains gLookupKey; the chosen row goes
// into gResult (0 code, 1 name). Shown modally; Esc closes with gResult empty.
#include <QDialog>

class QTableWidget;

class frm人員輔助視窗 : public QDialog {
public:
    explicit frm人員輔助視窗(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadList();
    void ChooseRow(int row);

    QTableWidget* m_list = nullptr;
    bool m_loaded = false;
};

// Registers the window under its name "frm人員輔助視窗" (the user settings window opens it by name).
void registerStaffLookupForm();

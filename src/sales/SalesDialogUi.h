#pragma once
// The common frame of the small windows around sales entry: name and caption, buttons made by
// name, and one read at the first activation (the window disabled while it runs).
#include <QDialog>

class FirstActivation;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Controls named as the windows' designs name them.
QPushButton* MakeDialogButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* MakeDialogLabel(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* MakeDialogEdit(QWidget* parent, const QString& name, int maxLength = 0);
// A row of the given buttons, right-aligned.
void AddButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons);

class SalesDialog : public QDialog {
public:
    SalesDialog(const QString& name, const QString& caption, QWidget* parent = nullptr);

protected:
    // Shown over more than two open windows, the window goes to the right edge (CenterOrDockRight).
    void dockWhenManyWindows() { m_dock = true; }
    // Runs once, when the window is first activated (or first shown, whichever comes first).
    virtual void firstActivation() {}
    bool event(QEvent* e) override;

    QPushButton* makeButton(const QString& name, const QString& caption) { return MakeDialogButton(this, name, caption); }
    QLabel* makeLabel(const QString& name, const QString& caption) { return MakeDialogLabel(this, name, caption); }
    QLineEdit* makeEdit(const QString& name, int maxLength = 0) { return MakeDialogEdit(this, name, maxLength); }
    void addButtonRow(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons) { AddButtonRow(layout, buttons); }

private:
    FirstActivation* m_activation = nullptr;
    bool m_dock = false, m_placed = false;
};

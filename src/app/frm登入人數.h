#pragma once
// The list of logged-in workstations (SYSUSER), read once per opening.
#include <QWidget>

class FirstActivation;
class QTreeWidget;

class frm登入人數 : public QWidget {
public:
    explicit frm登入人數(QWidget* parent = nullptr);
    bool filled() const;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fill();

    QTreeWidget* m_list = nullptr;   // ListView1
    FirstActivation* m_activation = nullptr;
};

#pragma once
// Edits the ten system switches of 系統資料; they take effect at the next login.
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;

class frm系統設定 : public QDialog {
public:
    explicit frm系統設定(QWidget* parent = nullptr);

private:
    void LoadSettings();
    void SaveSettings();

    // Order of systemSwitchColumns(); the entry of 令重小數位數 is null.
    std::vector<QCheckBox*> m_boxes;
    QComboBox* cbo令重小數位數 = nullptr;
};

#pragma once
// The six characteristic notes of the product in gOpenKey: 確定 saves them into the product and
// into the product master's boxes.
#include <QDialog>

class QLineEdit;

class frm紙品特性 : public QDialog {
public:
    explicit frm紙品特性(QWidget* parent = nullptr);
    // 0 saved, 9 failed (reported under "儲存錯誤").
    int SaveRecord();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowRecord();
    QLineEdit* m_notes[6] = {};
    bool m_firstActivation = true;
};

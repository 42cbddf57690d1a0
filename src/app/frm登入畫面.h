#pragma once
// The login window: user code, password, three attempts.
#include <QDialog>

class FirstActivation;
class QComboBox;
class QLabel;
class QLineEdit;

namespace app {
class PictureBox;
}

class frm登入畫面 : public QDialog {
public:
    explicit frm登入畫面(QWidget* parent = nullptr);

    int attempts() const { return m_attempts; }

    // The login action (the 確定 button, Enter in the password box).
    void LoginAction();
    // The cancel action (the 取消 button, Esc): closes the window and ends the program.
    void CancelAction();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillCodeList();
    void lookUpName();

    app::PictureBox* m_background = nullptr;   // pic登入畫面
    QComboBox* m_code = nullptr;               // cbo代號
    QLabel* m_name = nullptr;                  // lbl姓名
    QLineEdit* m_password = nullptr;           // txt密碼
    QLabel* m_okArea = nullptr;                // Label1
    QLabel* m_cancelArea = nullptr;            // Label2
    app::PictureBox* m_okImage = nullptr;      // Picture1
    app::PictureBox* m_cancelImage = nullptr;  // Picture2
    QLabel* m_version = nullptr;               // lbl版本
    int m_attempts = 0;
    FirstActivation* m_activation = nullptr;
};

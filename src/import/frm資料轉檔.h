#pragma once
// The conversion of an older database: after a verified backup, every table of the current
// database takes the older one's rows in one transaction, committed only when every row was
// written; the counts of each table are shown.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class frm資料轉檔 : public QDialog {
public:
    explicit frm資料轉檔(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Browse();
    void Start();

    QLineEdit* txt舊資料庫路徑 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbl總進度 = nullptr;
    QPushButton* scmd開始 = nullptr;
    QPushButton* scmd離開 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* m_table = nullptr;
    QLabel* m_percent = nullptr;
    bool m_running = false;
};

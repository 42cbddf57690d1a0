#pragma once
// The customer or vendor table exported to a text file.
#include <QDialog>

class QPushButton;
class QRadioButton;

class frm資料匯出 : public QDialog {
public:
    explicit frm資料匯出(QWidget* parent = nullptr);

private:
    QString ChooseExportFileName();
    void ExportPartyTable();

    QRadioButton* opt匯出資料[2] = {};
    QPushButton* scmd確定 = nullptr;
    QPushButton* scmd離開 = nullptr;
    QString m_path;
};

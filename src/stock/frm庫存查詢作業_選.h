#pragma once
// The stock query's option dialog: the brand and the stock sign ("庫存 <> 0", "庫存 < 0", "全部").
// 確 定 writes them back into the stock query window and is accepted; 取 消 leaves them.
#include <QDialog>

class QComboBox;
class QRadioButton;
class frm庫存查詢作業;

class frm庫存查詢作業_選 : public QDialog {
public:
    explicit frm庫存查詢作業_選(frm庫存查詢作業* stockWindow = nullptr, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    frm庫存查詢作業* m_window;
    QComboBox* m_brand = nullptr;
    QRadioButton* m_sign[3] = {};
    bool m_shown = false;
};

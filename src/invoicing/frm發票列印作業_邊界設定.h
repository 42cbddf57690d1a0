#pragma once
// 邊界設定: the top and left offsets (twips) by which the whole invoice print moves on the
// pre-printed form. Shows the stored values (600 and 200 in place of missing ones); 確定 stores
// both as the table's one row and closes, 取消 closes.
#include <QDialog>

class QLineEdit;

class frm發票列印作業_邊界設定 : public QDialog {
public:
    explicit frm發票列印作業_邊界設定(QWidget* parent = nullptr);
    void 取得資料();
    // True when stored.
    bool 儲存資料();

protected:

private:
    QLineEdit *m_top = nullptr, *m_left = nullptr;
};

#pragma once
// The lookup of the open lines of lending or borrowing documents (the request's kind: "借出" or "借入"):
// the lines that still have something to return, newest document first, whose number contains
// the filter txt篩選 (the request's key at first). The chosen line's values: 0 原借入單號,
// 1 借入日期, 2 令, 3 張, 4 同業名稱, 5 倉別, 6 應入令數, 7 已入令數, 8 未入令數.
#include "common/LookupWindow.h"

class QLineEdit;
class QPushButton;

class frm同業歸還輔助視窗 : public LookupWindow {
public:
    explicit frm同業歸還輔助視窗(QWidget* parent = nullptr);

protected:
    void LoadLookupList(const QString& key) override;

private:
    QLineEdit* m_filter = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_listed = false;   // the first list has been read
};

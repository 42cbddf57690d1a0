#pragma once
// The three remark lines the billing statements print (請款備註預設): loaded on every activation,
// saved as one row by 確定, which closes the window.
#include <QWidget>

class QLineEdit;

class frm請款備註預設 : public QWidget {
public:
    explicit frm請款備註預設(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void LoadRemarkDefaults();
    void SaveRemarkDefaults();

    QLineEdit* txt備註[3] = {};
    bool m_opened = false;   // activated once
};

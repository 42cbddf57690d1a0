#pragma once
// The option of purchase pricing by agreements (選): list the unpriced or the priced lines.
#include <QDialog>

class QRadioButton;

class frm進貨批價作業_選 : public QDialog {
public:
    explicit frm進貨批價作業_選(bool priced = false, QWidget* parent = nullptr);
    // After 確 定.
    bool priced() const;

private:
    QRadioButton* m_options[2] = {};
};

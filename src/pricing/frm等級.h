#pragma once
// The customer grade picker (frm等級, "等級") of the bulk adjustment windows: the grades of phrase
// category 08-客戶等級, or a typed one; 確定 writes the trimmed text into the opener's cbo等級
// (the host of the request) and closes, 取消 closes and writes nothing.
#include "common/FormRegistry.h"
#include <QDialog>

class QComboBox;

class frm等級 : public QDialog {
public:
    explicit frm等級(const OpenRequest& request = {}, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillGradeList();
    FormHost* m_host;
    QComboBox* cbo等級 = nullptr;
    bool m_firstActivation = true;
};

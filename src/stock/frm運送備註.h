#pragma once
// The trip's three remark lines, read from the host's txt備註1..3 and written back trimmed on 確定.
#include "common/FormRegistry.h"
#include <QDialog>

class QLineEdit;

class frm運送備註 : public QDialog {
public:
    explicit frm運送備註(const OpenRequest& request = {}, QWidget* parent = nullptr);

private:
    FormHost* m_host;
    QLineEdit* m_lines[3] = {};
};

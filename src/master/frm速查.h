#pragma once
// The product quick-code dialog: asks for one product code.
#include <QDialog>
#include <optional>

class QLineEdit;

class frm速查 : public QDialog {
public:
    explicit frm速查(QWidget* parent = nullptr);

    // The code typed (trimmed) once 確定 was pressed; nullopt otherwise.
    std::optional<QString> code() const { return m_code; }

private:
    QLineEdit* txt紙品代號 = nullptr;
    std::optional<QString> m_code;
};

#pragma once
// The six characteristic notes of a sales line, caption "特性說明及注意事項": 特性1..特性6, handed
// back trimmed on 確定. Nothing is stored.
#include "common/LineDialog.h"

class QLineEdit;

class frm銷貨紙品特性 : public LineDialog {
public:
    explicit frm銷貨紙品特性(QWidget* parent = nullptr);
    void setLine(const QVariantMap& values) override;
    // 特性1..特性6: as confirmed, or as given when the dialog was cancelled.
    QVariantMap line() const override;

private:
    QLineEdit* m_notes[6] = {};
    QVariantMap m_line;
};

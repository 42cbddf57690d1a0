#pragma once
// The negotiated price of a document line, caption "議價": 議價 and its reason 議價說明, with a pick
// of the standard reasons (phrases of "20-議價說明"). Sales entry, sales pricing, purchase entry and
// intake pricing open it on their lines; it reads setLine()'s 議價 and 議價說明 only and hands both
// back, trimmed, on 確定. Nothing is stored.
#include "common/LineDialog.h"

class QLineEdit;

class frm銷貨議價 : public LineDialog {
public:
    explicit frm銷貨議價(QWidget* parent = nullptr);
    void setLine(const QVariantMap& values) override;
    // 議價 and 議價說明: as confirmed, or as given when the dialog was cancelled.
    QVariantMap line() const override;

private:
    void pickReason();
    QLineEdit* txt議價 = nullptr;
    QLineEdit* txt議價說明 = nullptr;
    QVariantMap m_line;
};

#pragma once
// The quick find of a sales or purchase document, caption "速查": asks for one document number.
// Opened through RunLookup("frm速查_單號", LookupRequest{.kind = "銷貨" or "進貨"}, caller): the typed
// number (trimmed, upper-cased) comes back as the choice's code; nothing when the box was empty or
// the window cancelled. The caller looks the number up and reports one that does not exist.
#include "common/LookupWindow.h"

class QLabel;

class frm速查_單號 : public LookupWindow {
public:
    explicit frm速查_單號(QWidget* parent = nullptr);

protected:
    void LoadLookupList(const QString& key) override;
    // Esc closes nothing: 取 消 and the close box leave the window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void confirm();
    QLabel* lbl代號 = nullptr;
    QLineEdit* txt工單單號 = nullptr;
};

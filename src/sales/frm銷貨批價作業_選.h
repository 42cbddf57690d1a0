#pragma once
// The choice of batch pricing, caption "選": unpriced (opt批價(0) "未批價") or priced lines
// (opt批價(1) "已批價"). Opened on OpenRequest{arg = the current choice, "0" or "1"}; 確定 hands the
// choice back, 取消 leaves it.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"
#include <optional>

class QRadioButton;

class frm銷貨批價作業_選 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm銷貨批價作業_選(QWidget* parent = nullptr);

    // true: priced lines; set once 確定 was pressed.
    const std::optional<bool>& answer() const { return m_answer; }

protected:
    void firstActivation() override;

private:
    QRadioButton* m_unpriced = nullptr;
    QRadioButton* m_priced = nullptr;
    std::optional<bool> m_answer;
};

#pragma once
// The no-pricing flag of the sales document shown, caption "不批價". Opened on OpenRequest{key = the
// document's 銷貨單號 (empty while it is not saved), arg = the window's flag "1" or "0", host = the
// sales window}: for a stored document it shows and, on 確定, stores 不批價 at once in one
// transaction (no edit-log entry); for an unsaved one it only hands the choice back. Either way the
// host's schk不批價 follows.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"
#include <optional>

class QCheckBox;

class frm銷貨作業不批價 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm銷貨作業不批價(QWidget* parent = nullptr);

    // The flag confirmed with 確定.
    const std::optional<bool>& answer() const { return m_answer; }

    void ShowNoPricingFlag();
    void SaveNoPricingFlag();

protected:
    void firstActivation() override;

private:
    QCheckBox* schk不批價 = nullptr;
    std::optional<bool> m_answer;
};

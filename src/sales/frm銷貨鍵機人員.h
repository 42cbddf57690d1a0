#pragma once
// The keying clerk of the sales document shown, caption "鍵機人員". Opened on OpenRequest{host = the
// sales window}: it starts from the host's txt鍵機人員代號 / lbl鍵機人員; Enter in the code box finds
// the staff member by code or name (departed ones too), else opens the staff lookup; 確定 writes code
// and name back into the host. Nothing is stored: the document keeps the clerk when it is saved.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"
#include <optional>
#include <utility>

class frm銷貨鍵機人員 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm銷貨鍵機人員(QWidget* parent = nullptr);
    void openOn(const OpenRequest& request) override;

    // Code and name confirmed with 確定.
    const std::optional<std::pair<QString, QString>>& answer() const { return m_answer; }

private:
    void findClerk();
    void pickClerk();
    QLineEdit* txt鍵機人員代號 = nullptr;
    QLabel* lbl鍵機人員 = nullptr;
    std::optional<std::pair<QString, QString>> m_answer;
};

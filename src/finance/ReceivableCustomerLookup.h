#pragma once
// frm客戶輔助視窗_有帳: the customers that have receivables (code, short name, phone).
#include "common/LookupWindow.h"

class ReceivableCustomerLookupWindow : public LookupWindow {
public:
    explicit ReceivableCustomerLookupWindow(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};

#pragma once
// The vendor lookups of the payables: frm廠商輔助視窗_帳款 lists the vendors with unpaid priced
// lines (seven columns: code, short name, phone, fax, contact, tax rate, payment days);
// frm廠商輔助視窗_有帳 the vendors with payables at all (code, short name, phone). Code and short
// name are shown.
#include "common/LookupWindow.h"

class PayableVendorLookupWindow : public LookupWindow {
public:
    explicit PayableVendorLookupWindow(bool openOnly, QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;

private:
    bool m_openOnly;
};

#pragma once
// The cash book print dialog (LedgerPrintDialog): the dates only, account 1101 fixed.
#include "accounting/LedgerPrintDialog.h"

class frm現金帳 : public LedgerPrintDialog {
public:
    frm現金帳();

protected:
    LedgerRange PrintRange() const override;
    LedgerStatement Selection(const LedgerRange& r) const override;
    std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) override;
};

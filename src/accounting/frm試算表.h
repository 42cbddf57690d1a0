#pragma once
// The 試算表 print dialog (LedgerPrintDialog).
#include "accounting/LedgerPrintDialog.h"

class frm試算表 : public LedgerPrintDialog {
public:
    frm試算表();

protected:
    void RebuildWorkTable(db::Connection& c, const LedgerRange& r) override;
    LedgerStatement Selection(const LedgerRange& r) const override;
    std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) override;
};

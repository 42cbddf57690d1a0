/*
 * Fits one ledger into the shared print dialog by supplying its statement and its report layout.
 */
#pragma once
// The 普通日記帳 print dialog (LedgerPrintDialog).
#include "accounting/LedgerPrintDialog.h"

class frm普通日記帳 : public LedgerPrintDialog {
public:
    frm普通日記帳();

protected:

    LedgerStatement Selection(const LedgerRange& r) const override;
    std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) override;
};

/*
 * Declares the ledger dialog that supplies its own work table rebuild, selection and page layout
 * to the shared LedgerPrintDialog.
 */
#pragma once
// The 總分類帳 print dialog (LedgerPrintDialog).
#include "accounting/LedgerPrintDialog.h"

class frm總分類帳 : public LedgerPrintDialog {
public:
    frm總分類帳();

protected:
    void RebuildWorkTable(db::Connection& c, const LedgerRange& r) override;
    LedgerStatement Selection(const LedgerRange& r) const override;
    std::unique_ptr<report::Layout> CreateLayout(const PrintRequest& request) override;
};

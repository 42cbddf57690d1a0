// The vendor payables detail dialog.
#include "finance/frm廠商應付明細.h"
#include "common/core/Text.h"

frm廠商應付明細::frm廠商應付明細() : PayablesDialog(Utf8("frm廠商應付明細"), Utf8("廠商應付明細")) {}

// Both lambdas borrow the local f, so runReport must finish with them before print returns.
void frm廠商應付明細::print(bool preview)
{
    if (!checkMonths()) return;
    const PayablesFilter f = filter();
    runReport(
        preview,
        [&f](db::Connection& c) {
            const PartyListingStatement st = VendorPayablesStatement(f, false);
            // Goes on the end of the text, which must not close with its own LIMIT.
            return !c.query(st.sql + Utf8(" LIMIT 1"), st.params).empty();
        },
        [&f] { return std::make_unique<rpt廠商應付明細>(f); });
}

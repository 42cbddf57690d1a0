#pragma once
// Borrowed paper given back: documents of 借入 / 還, keyed from what is still borrowed from the peer;
// their lines take their 令數 out of their warehouse.
#include "stock/PeerLendingForm.h"

class frm同業借入歸還作業 : public PeerLendingForm {
public:
    frm同業借入歸還作業() : PeerLendingForm(PeerBorrowingReturn(), QStringLiteral("frm同業借入歸還作業"), QStringLiteral("同業借入歸還作業"))
    {
        setViewTakesBlankKey(true);
    }
};

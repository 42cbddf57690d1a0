#pragma once
// Paper borrowed from peers: documents of 借入 / 借, whose lines add their 令數 to their warehouse.
#include "stock/PeerLendingForm.h"

class frm同業借入作業 : public PeerLendingForm {
public:
    frm同業借入作業() : PeerLendingForm(PeerBorrowing(), QStringLiteral("frm同業借入作業"), QStringLiteral("同業借入作業"))
    {
        setViewTakesBlankKey(true);
    }
};

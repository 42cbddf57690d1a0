#pragma once
// Lent paper got back: documents of 借出 / 還, keyed from what is still out with the peer and never
// more than that; their lines add their 令數 to their warehouse.
#include "stock/PeerLendingForm.h"

class frm同業借出歸還作業 : public PeerLendingForm {
public:
    frm同業借出歸還作業() : PeerLendingForm(PeerLendingReturn(), QStringLiteral("frm同業借出歸還作業"), QStringLiteral("同業借出歸還作業"))
    {
        setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});
        setFailedStepSaysEnd(true);
        setViewTakesBlankKey(true);
    }
};

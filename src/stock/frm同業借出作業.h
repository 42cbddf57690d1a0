#pragma once
// Paper lent to peers: documents of 借出 / 借, whose lines take their 令數 out of their warehouse.
#include "stock/PeerLendingForm.h"

class frm同業借出作業 : public PeerLendingForm {
public:
    frm同業借出作業() : PeerLendingForm(PeerLending(), QStringLiteral("frm同業借出作業"), QStringLiteral("同業借出作業"))
    {
        setKeysRememberPrevious({Qt::Key_F2, Qt::Key_F4});
        setFailedStepSaysEnd(true);
        setViewTakesBlankKey(true);
    }
};

#pragma once
// The collection slip: each slip of the print range on pages of its own, its bank and account, its
// cheques and their count and total, and the signature captions; no print date or page number.
#include "report/PrintRequest.h"
#include "report/Report.h"

class rpt票據代收明細 : public report::Layout {
public:
    explicit rpt票據代收明細(const PrintRequest& request);

protected:
    void reportStart() override;
};

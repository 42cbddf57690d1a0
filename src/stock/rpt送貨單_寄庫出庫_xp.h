#pragma once
// The delivery note of consignment outbound documents on plain paper, one note per document (of
// the print range): company heading, customer, ship-to party, address and telephone, the item with
// its brand, basis weight, size and grain, and the quantity withdrawn. 中一刀 (rpt送貨單_寄庫出庫_xp)
// or 1/3 Letter (rpt送貨單_寄庫出庫1_xp).
#include "report/PrintRequest.h"
#include "report/Report.h"

class ConsignmentDeliveryNote : public report::Layout {
public:
    ConsignmentDeliveryNote(const QString& name, const PrintRequest& request, bool thirdLetter);

protected:
    void reportStart() override;

private:
    bool m_thirdLetter;
};

class rpt送貨單_寄庫出庫_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫_xp(const PrintRequest& r) : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫_xp"), r, false) {}
};
class rpt送貨單_寄庫出庫1_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫1_xp(const PrintRequest& r) : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫1_xp"), r, true) {}
};

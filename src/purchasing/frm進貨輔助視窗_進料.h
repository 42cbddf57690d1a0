#pragma once
// The purchase lines of a vendor still to be priced (進貨輔助視窗), for a line of intake pricing:
// request().partyCode the vendor, kind the document's kind, exclude the lines the document holds
// (進貨單號 + 序), key the search text (a part of the purchase number).
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm進貨輔助視窗_進料 : public LookupWindow {
public:
    explicit frm進貨輔助視窗_進料(QWidget* parent = nullptr);

protected:
    db::Rows ReadList(const QString& key) override;
};

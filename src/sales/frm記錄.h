#pragma once
// The edit log of a sales or purchase document, caption "記錄": who saved it and when, oldest first,
// the cursor on the newest entry. Opened on OpenRequest{key = the document number, arg = "銷貨" or
// "進貨"}; it only reads.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"

class SheetGrid;

class frm記錄 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm記錄(QWidget* parent = nullptr);

    void ShowEditLog();

protected:
    void firstActivation() override { ShowEditLog(); }

private:
    SheetGrid* fml明細 = nullptr;
    int m_rows = 0;
};

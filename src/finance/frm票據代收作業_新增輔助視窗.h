#pragma once
// The cheque picker of the collection window's 明細新增: the receipt cheques on no slip that can
// still be collected, the receipts of request().exclude (those on the grid) left out; by deposit
// bank, due date, receipt. Enter or the right mouse button chooses; a double click does not.
#include "common/LookupWindow.h"
#include "db/Database.h"

class frm票據代收作業_新增輔助視窗 : public LookupWindow {
public:
    explicit frm票據代收作業_新增輔助視窗(QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> ListStatements(const QString& key) override;
};

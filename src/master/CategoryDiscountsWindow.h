#pragma once
// The discounts per paper category of a customer or vendor (the one it is opened on): one line per
// stored row of a category that still exists, in category order. Only the two discounts can be
// changed and lines removed; no category can be added, and with none there is nothing to save.
#include "master/DetailSheetWindow.h"

class CategoryDiscountsWindow : public DetailSheetWindow {
protected:
    using Reader = std::function<db::Rows(db::Connection&, const QString&)>;
    using Writer = std::function<void(db::Connection&, const QString&, const SheetLines&)>;
    CategoryDiscountsWindow(const QString& name, const QString& partyHeading, QWidget* owner, Reader read, Writer write);

    void LoadLines() override;
    bool SaveLines() override;
    // F2 and Delete never reach the sheet, below a blank line either (by default they reach it there).
    void setEditKeysSwallowedEverywhere(bool on) { m_editKeysEverywhere = on; }

private:
    Reader m_read;
    Writer m_write;
    bool m_editKeysEverywhere = false;
};

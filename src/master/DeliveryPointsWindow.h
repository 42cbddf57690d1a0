#pragma once
// The delivery points of a customer or vendor (the one it is opened on): the customers goods go to,
// with their short names and areas. A code or short name typed in is resolved to the one customer
// it names (code, short name or index code), else the customer lookup opens with it; the area
// column offers the "11-地區" phrases in a list over the cell.
#include "master/DetailSheetWindow.h"

class DeliveryPointsWindow : public DetailSheetWindow {
protected:
    using Reader = std::function<db::Rows(db::Connection&, const QString&)>;
    using Writer = std::function<void(db::Connection&, const QString&, const SheetLines&)>;
    DeliveryPointsWindow(const QString& name, const QString& caption, QWidget* owner, Reader read, Writer write);

    void LoadLines() override;
    bool SaveLines() override;

private:
    void EndEdit(int row, int col, QString& text, bool& cancel);
    void Lookup();
    void fillCustomer(int row, const QString& code, const QString& shortName);

    Reader m_read;
    Writer m_write;
};

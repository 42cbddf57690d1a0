/*
 * Binds the shared delivery point window to the customer reader and writer.
 */
#include "master/frm客戶送貨地點.h"
#include "master/Customers.h"

frm客戶送貨地點::frm客戶送貨地點(QWidget* owner)
    : DeliveryPointsWindow(QStringLiteral("frm客戶送貨地點"), QStringLiteral("指送客戶"), owner, ReadCustomerDeliveryPoints, SaveCustomerDeliveryPoints)
{
}

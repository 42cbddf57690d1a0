/*
 * Plugs the vendor read and save functions into the shared delivery window.
 */
#include "master/frm廠商送貨地點.h"
#include "master/Vendors.h"

frm廠商送貨地點::frm廠商送貨地點(QWidget* owner)
    : DeliveryPointsWindow(QStringLiteral("frm廠商送貨地點"), QStringLiteral("送貨地點"), owner, ReadVendorDeliveryPoints, SaveVendorDeliveryPoints)
{
}

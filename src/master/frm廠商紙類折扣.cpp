/*
 * Hands the shared category discount window the vendor functions that read and save.
 */
#include "master/frm廠商紙類折扣.h"
#include "master/Vendors.h"

frm廠商紙類折扣::frm廠商紙類折扣(QWidget* owner)
    : CategoryDiscountsWindow(QStringLiteral("frm廠商紙類折扣"), QStringLiteral("廠商代號"), owner, ReadVendorCategoryDiscounts, SaveVendorCategoryDiscounts)
{
    setEditKeysSwallowedEverywhere(true);
}
